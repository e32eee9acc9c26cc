/*
 * Drives the swing rating panel by requests that Process handles frame by frame. A practice result
 * message or a ball taking flight asks for an update; Process then fetches the swing trace and
 * calls UpdateClubIcon, UpdatePathDiagram and UpdateFeedbackTexts in that order, because the first
 * fills m_Eval and the other two read it. The arithmetic sits in static functions, with Evaluate
 * turning six trace values into panel offsets and text ids. The constructor builds the pictures
 * and texts once, and ForEachElement is the common route for restarting, moving, fading and
 * deleting them. m_Visible records whether the panel is slid in and gates both slides.
 */
#include "ingame/TCSFeedbackShell.h"

#include <algorithm>
#include <cmath>

#include "interfaces/AnimatedText.h"
#include "interfaces/Animation.h"
#include "interfaces/Camera.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfBall.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/TextInfo.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"

namespace {
constexpr DWORD TcsBackground = 12550;
constexpr DWORD TcsMarker = 12554;
constexpr DWORD TcsScale = 12549;
constexpr int TcsArrow1 = 12564;
constexpr int TcsArrow2 = 12565;
constexpr int TcsWood = 12551;
constexpr int TcsIron = 12552;
constexpr int TcsOther = 12553;
constexpr DWORD TcsGreen = 0x64B964;
constexpr DWORD TcsRed = 0x0A0ADC;
constexpr int TcsScreenTextDisplay = 198;

std::string TcsText(int id) {
    std::string text;
    GetString(static_cast<DWORD>(id), text);
    return text;
}

// A format text with one argument; the format is used only when its conversion matches.
template <typename T> std::string TcsFormat(int id, const T& argument) {
    std::string out;
    FormatTextId(out, static_cast<DWORD>(id), argument);
    return out;
}

// A nonzero id takes the text from the string table; id 0 uses the literal instead. The caller
// owns the result, since AutoDelete is switched off.
AnimatedText* TcsMakeText(DWORD id, const char* literal, int width, int height, DWORD colour, float sx, float sy) {
    const CRect box(0, 0, static_cast<int>(width * sx), static_cast<int>(height * sy));
    const int size = static_cast<int>(11 * sy);
    TextInfo* info = id ? new TextInfo(id, box, size, 0x20, colour, 0xFFFFFFFF, false, 0.0f)
                        : new TextInfo(literal, box, size, 0x20, colour, 0xFFFFFFFF, false, 0.0f);
    info->SetFormat(0x20);
    info->SetTextColorOn(colour, 0xFFFFFFFF);
    // The font has a floor of 8 so small screens stay readable: sy 0.5 would give 5 and is raised
    // to 8, while sy 1.5 gives 15.
    info->SetFont(std::max(8, static_cast<int>(10 * sy)), "QVX Sans", false, true, -1);
    auto* text = new AnimatedText(info);
    text->AutoDelete(false);
    return text;
}

ShowAnimate* TcsPicture(DWORD id, float sx, float sy) {
    auto* picture = new ShowAnimate(new SurfaceFrame(id, CPoint(0, 0), sx, sy, GetBmpInstance(), nullptr),
                                    static_cast<SortOrder>(35), 1, 0);
    picture->AutoDelete(false);
    return picture;
}

// The divisor is a hair above pi, so an angle of pi comes out only about 180. The rounding in
// PathAngle makes it exactly 180, the one size PathBand rates as ideal.
float TcsDegrees(float radians) {
    const float scaled = radians * (180.0f / 3.14159298f);
    return scaled;
}
} // namespace

// Offsets are written in unscaled panel units and scaled once here, relative to the panel's top
// left corner. The position argument goes only to the base class; m_Point starts in the bottom
// right corner of the screen.
TCSFeedbackShell::TCSFeedbackShell(CAnimatedDisplayShell* owner, CPoint position)
    : IndicatorShell(owner, position, IndicatorId_TCSFeedback) {
    SetIndicatorHidden(false);
    m_Width = ScaleX(471);
    m_Height = ScaleY(265);
    m_Point = CPoint(m_ScreenWidth - m_Width, m_ScreenHeight - m_Height);
    const float sx = m_ScaleX, sy = m_ScaleY;
    auto at = [&](int x, int y) { return CPoint(ScaleX(x), ScaleY(y)); };
    m_Background = TcsPicture(TcsBackground, sx, sy);
    m_ScalePicture = TcsPicture(TcsScale, sx, sy);
    m_ScaleOffset = at(269, 24);
    m_Marker = TcsPicture(TcsMarker, sx, sy);
    m_MarkerOffset = at(352, 97);
    m_Arrow1 = new RotateScaleAnimate(TcsArrow1);
    m_Arrow1->AutoDelete(false);
    m_Arrow1Offset = at(365, 123);
    m_Arrow2 = new RotateScaleAnimate(TcsArrow2);
    m_Arrow2->AutoDelete(false);
    m_Arrow2Offset = at(363, 123);
    m_ClubIcon = new RotateScaleAnimate(TcsWood);
    m_ClubIcon->AutoDelete(false);
    m_ClubIcon->Scale(sx, sy);
    m_IconOffset = at(284, 128);
    const int labelIds[5] = {25239, 25268, 25269, 25270, 25271};
    const CPoint labelAt[5] = {at(34, 145), at(34, 105), at(34, 65), at(34, 125), at(34, 85)};
    for (int i = 0; i < 5; ++i) {
        m_Labels[i] = TcsMakeText(static_cast<DWORD>(labelIds[i]), nullptr, 260, 21, 0xFFFFFF, sx, sy);
        m_LabelOffsets[i] = labelAt[i];
    }
    // The literal only fills the text until the first UpdateFeedbackTexts call replaces it through
    // SetValue.
    m_PercentValue = TcsMakeText(0, "Placeholder", 260, 21, TcsRed, sx, sy);
    m_PercentOffset = at(125, 65);
    m_FaceValue = TcsMakeText(0, "Placeholder", 261, 21, TcsRed, sx, sy);
    m_FaceOffset = at(125, 85);
    m_PathValue = TcsMakeText(0, "Placeholder", 262, 21, TcsRed, sx, sy);
    m_PathOffset = at(125, 105);
    m_ThirdValue = TcsMakeText(0, "Placeholder", 260, 21, TcsRed, sx, sy);
    m_ThirdOffset = at(125, 125);
    // The advice goes under its label, across the panel's left part (the scale's drawing is to
    // its right), wrapped: it can hold two pieces of advice, one to a line.
    m_Advice = TcsMakeText(0, "Placeholder", 231, 60, 0xD27928, sx, sy);
    m_Advice->GetTextInfo()->SetFormat(0x10);
    m_AdviceOffset = at(34, 166);
    m_ScaleLabels[0] = TcsMakeText(25275, nullptr, 22, 9, 0x000000, sx, sy);
    m_ScaleLabelOffsets[0] = at(320, 55);
    m_ScaleLabels[1] = TcsMakeText(25272, nullptr, 29, 9, 0x000000, sx, sy);
    m_ScaleLabelOffsets[1] = at(370, 55);
    m_PathStartY = ScaleY(108);
    m_PathStartX = ScaleX(363);
    m_Radius = ScaleX(85);
    m_CentreX = ScaleX(365);
    m_CentreY = ScaleY(121);
    // Negative, so adding it to a y coordinate raises the panel during a practice swing.
    m_PracticeLift = ScaleY(-30);
    // Must start true: Enter calls SlideOut, which returns at once when this is false and would
    // leave the new panel on screen.
    m_Visible = true;
    m_Armed = false;
}

TCSFeedbackShell::~TCSFeedbackShell() {
    // The elements were made with AutoDelete(false), so this shell has to delete them itself.
    ForEachElement([](Animate* a, const CPoint&, bool) { delete a; });
}

// Calls f with each element, its offset and a flag that is true for the two scale labels, which
// SlideIn fades without moving. A new element must be listed here, or it will be neither shown,
// moved nor deleted with the rest. The pointers are passed on unchecked, so the constructor has to
// set them all.
template <typename F> void TCSFeedbackShell::ForEachElement(F f) {
    f(m_Background, CPoint(0, 0), false);
    f(m_ScalePicture, m_ScaleOffset, false);
    f(m_ScaleLabels[0], m_ScaleLabelOffsets[0], true);
    f(m_ScaleLabels[1], m_ScaleLabelOffsets[1], true);
    f(m_ClubIcon, m_IconOffset, false);
    f(m_Marker, m_MarkerOffset, false);
    f(m_Labels[0], m_LabelOffsets[0], false);
    f(m_Advice, m_AdviceOffset, false);
    f(m_Labels[1], m_LabelOffsets[1], false);
    f(m_PathValue, m_PathOffset, false);
    f(m_Labels[2], m_LabelOffsets[2], false);
    f(m_PercentValue, m_PercentOffset, false);
    f(m_Labels[3], m_LabelOffsets[3], false);
    f(m_ThirdValue, m_ThirdOffset, false);
    f(m_Labels[4], m_LabelOffsets[4], false);
    f(m_FaceValue, m_FaceOffset, false);
    f(m_Arrow1, m_Arrow1Offset, false);
    f(m_Arrow2, m_Arrow2Offset, false);
}

void TCSFeedbackShell::Enter() {
    IndicatorShell::Enter();
    Show();
    SetPosition(m_Point);
    SlideOut(0);
}

bool TCSFeedbackShell::Show() {
    if (!IndicatorShell::Show())
        return false;
    if (m_PanelOwner)
        ForEachElement([this](Animate* a, const CPoint&, bool) { m_PanelOwner->RestartAnimation(a, 0); });
    return true;
}

bool TCSFeedbackShell::Hide() {
    if (!IndicatorShell::Hide())
        return false;
    if (m_PanelOwner)
        ForEachElement([this](Animate* a, const CPoint&, bool) { m_PanelOwner->RemoveAnimation(a); });
    return true;
}

// The size argument is ignored, as the panel keeps the size computed in its constructor. Elements
// jump to their places with a zero duration.
void TCSFeedbackShell::SetPosition(POINT topLeft, SIZE) {
    IndicatorShell::SetPosition(topLeft, SIZE{m_Width, m_Height});
    m_Point = CPoint(topLeft.x, topLeft.y);
    ForEachElement([this](Animate* a, const CPoint& offset, bool) {
        const CPoint to(m_Point.x + offset.x, m_Point.y + offset.y);
        // These three pointers are the RotateScaleAnimate elements, which makes the downcast below
        // valid. Another element of that type would have to be added to this test to be moved the
        // same way.
        if (a == m_Arrow1 || a == m_Arrow2 || a == m_ClubIcon)
            static_cast<RotateScaleAnimate*>(a)->Move(to.x, to.y, 0);
        else
            a->MoveAnim(to.x, to.y, 0, 0, to, {});
    });
}

// SlideOut moves the elements but leaves m_Point alone, so this flag is what stops a hidden panel
// from being hit.
bool TCSFeedbackShell::HitTest(POINT point) { return m_Visible && CShell::HitTest(point); }

// Only queues a state; the work is done when Process next sees it. The message still goes on to
// CShell.
bool TCSFeedbackShell::OnMessage(MessageInput* input) {
    if (input->Code == GM_PRACTICESWINGRESULT)
        AddState(StateUpdate);
    else if (input->Code == GM_PRACTICESWINGOFF)
        AddState(StateSlideOut);
    return CShell::OnMessage(input);
}

bool TCSFeedbackShell::OnKey(KeyboardInput* input) {
    if (m_Visible && input->Message == WM_KEYUP && input->Key == 0x70) {
        CShell* root = GetRootShell();
        // A negative index means the root shell does not hold this state yet, so releasing the key
        // again does not add it twice.
        if (root && root->FindState(TcsScreenTextDisplay, false) < 0)
            root->AddState(TcsScreenTextDisplay);
    }
    return false;
}

// Missing settings or a running replay count as a refusal, but a missing camera does not: only a
// camera with a letterbox amount above zero blocks the panel.
bool TCSFeedbackShell::ConditionsHold() {
    CSystemCommand system;
    if (!system.Kernel())
        return false;
    CMachineSettings* machine = system.GetMachineSettings();
    CGameSettings* game = system.GetGameSettings();
    if (!machine || !machine->ShowSwingFeedback() || !game || game->IsReplayRunning())
        return false;
    if (!m_PlayerCommand.IsSwingTracePlayer(false) || !m_PlayerCommand.IsLocalHuman())
        return false;
    CCameraCommand cameras;
    cameras.Select(0);
    Camera* camera = cameras.GetCamera();
    return !(camera && camera->GetLetterBoxAmount() > 0.0f);
}

int TCSFeedbackShell::ShotTypeNow() {
    CPlayer* golfer = m_PlayerCommand.GetPlayer();
    // Without a golfer the type is 0, which matches none of the special cases in Evaluate and
    // FaceBand.
    return golfer ? static_cast<int>(golfer->GetShotType()) : 0;
}

unsigned TCSFeedbackShell::Process() {
    // Checked before the state, so an update request is not evaluated in a frame where the
    // conditions fail, and a visible panel goes away at once.
    if (!ConditionsHold()) {
        if (m_Visible)
            SlideOut(0);
        return IndicatorShell::Process();
    }
    CSystemCommand system;
    CRenderSettings* render = system.GetRenderSettings();
    const DWORD slide = render && render->DynamicCameras() ? 600 : 0;
    switch (GetState()) {
    case StateUpdate:
        m_SwingInfo = m_PlayerCommand.GetSwingTraceInfo();
        // Without a trace nothing is drawn or slid in. If the panel is hidden and the ball is
        // still flying, the test below asks again next frame. EvaluateNow dereferences the
        // pointer, so this check has to come first.
        if (m_SwingInfo) {
            UpdateClubIcon();
            UpdatePathDiagram();
            UpdateFeedbackTexts();
            SlideIn(slide);
        }
        break;
    case StateSlideOut:
        SlideOut(0);
        break;
    default:
        break;
    }
    const bool flying = m_PlayerCommand.IsBallInFlight();
    // Gives one refresh per flight. A hidden panel asks for an update as soon as the ball flies. A
    // visible one is armed while the ball is at rest, asks when the next flight begins, and is
    // disarmed here so later frames of that flight do not repeat it.
    if ((!m_Visible || m_Armed) && flying) {
        m_Armed = false;
        AddState(StateUpdate);
    } else if (!flying && m_Visible) {
        m_Armed = true;
    }
    return IndicatorShell::Process();
}

void TCSFeedbackShell::SlideIn(DWORD ms) {
    // An update of a panel already on screen changes its contents in place without a second slide.
    if (m_Visible)
        return;
    CPoint base = m_Point;
    CPlayer* golfer = m_PlayerCommand.GetPlayer();
    if (golfer && golfer->IsPracticeSwing())
        base.y += m_PracticeLift;
    m_Visible = true;
    ForEachElement([&](Animate* a, const CPoint& offset, bool fadeOnly) {
        const CPoint to(base.x + offset.x, base.y + offset.y);
        // Moving elements start one panel width to the right of their target; the scale labels
        // start on it and only fade.
        const CPoint from = fadeOnly ? to : CPoint(to.x + m_Width, to.y);
        a->MoveAnim(to.x, to.y, 0, ms, from, {});
        a->FadeIn(ms);
    });
}

void TCSFeedbackShell::SlideOut(DWORD ms) {
    // Repeated calls, such as those from Process while its conditions fail, must not restart the
    // movement.
    if (!m_Visible)
        return;
    CPoint base = m_Point;
    CPlayer* golfer = m_PlayerCommand.GetPlayer();
    if (golfer && golfer->IsPracticeSwing())
        base.y += m_PracticeLift;
    m_Visible = false;
    ForEachElement([&](Animate* a, const CPoint& offset, bool) {
        const CPoint from(base.x + offset.x, base.y + offset.y);
        a->MoveAnim(from.x + m_Width, from.y, 0, ms, from, {});
        a->FadeOut(ms);
    });
    // A drag in progress is ended, since the panel being dragged is now hidden.
    if (IsDragging())
        EndDrag();
}

// Horizontal pixels for one unit of a trace value, by club kind and sign, truncated after scaling.
// For a wood at sx 1.5, a positive value uses 40 (27 * 1.5 = 40.5).
int TCSFeedbackShell::PixelsPerUnitFor(int clubKind, bool negative, float sx) {
    const int n = clubKind == 0 ? (negative ? 28 : 27) : clubKind == 1 ? (negative ? 23 : 25) : (negative ? 14 : 15);
    return static_cast<int>(n * sx);
}

int TCSFeedbackShell::PixelsPerUnit(bool negative) {
    const int kind = m_PlayerCommand.IsUsingWood() ? 0 : m_PlayerCommand.IsUsingIronTypeClub() ? 1 : 2;
    return PixelsPerUnitFor(kind, negative, m_ScaleX);
}

// f holds sideways path, forward path, face, height, ratio and third value, in the order
// EvaluateNow packs them. The function reads no member state, so it gives the same result for the
// same arguments. Its points are relative to the panel's corner.
TCSFeedbackShell::Evaluation TCSFeedbackShell::Evaluate(const float f[6], int kind, bool left, int shotType,
                                                        const float rotation[2], float sx, float sy) {
    Evaluation out;
    auto scaleY = [sy](double v) { return static_cast<int>(v * sy); };
    auto scaleX = [sx](double v) { return static_cast<int>(v * sx); };
    // Club icon.
    int xBase = kind == 0 ? (left ? 304 : 298) : kind == 1 ? (left ? 304 : 295) : 298;
    out.IconOffset.y = kind == 0 ? scaleY(103) : kind == 1 ? scaleY(106) : scaleY(116);
    // At scale 1, a right-handed wood with f[2] = 0.5 gives 298 + 27 * 0.5 = 311.5, cut to 311.
    out.IconOffset.x = static_cast<int>(scaleX(xBase) + PixelsPerUnitFor(kind, f[2] < 0.0f, sx) * f[2]);
    out.ShowScale = shotType == 8 || shotType == 9;
    // For shot types 8 and 9 the icon's height follows f[3] instead of the club kind: 0.5 gives
    // 135 - 35 = 100 and -0.5 gives 170, so larger values stand higher.
    if (out.ShowScale)
        out.IconOffset.y = scaleY(ScaleHeight(f[3]));
    // Path diagram.
    const int radius = scaleX(85);
    const CPoint centre(scaleX(365), scaleY(121));
    // The path starts at A, shifted sideways by the face value, and B is placed relative to A. The
    // sign test picks the pixel factor; at exactly zero the choice does not matter because the
    // product is zero.
    const int ax = static_cast<int>(scaleX(363) + PixelsPerUnitFor(kind, f[2] <= 0.0f, sx) * f[2]);
    const int ay = scaleY(108);
    const int bx = static_cast<int>(ax + PixelsPerUnitFor(kind, f[0] <= 0.0f, sx) * f[0]);
    const int by = static_cast<int>(ay + radius * f[1]);
    out.A = CPoint(ax, ay);
    out.B = CPoint(bx, by);
    const double dx = bx - centre.x, dy = by - centre.y;
    const bool inside = static_cast<int>(std::sqrt(dx * dx + dy * dy)) < radius;
    // Only the drawn end is clipped. The angle below uses the unclipped B, so the rating does not
    // depend on the circle.
    out.E = inside ? out.B : ClipToCircle(out.B, out.A, centre, radius);
    out.PathAngle = PathAngle(out.A, out.B);
    // Texts.
    if (left)
        out.PathAngle = -out.PathAngle;
    // The band is taken after the sign change, so a left-handed golfer with a diagram angle of
    // -178 is rated as 178 and gets 25250, not 25248.
    out.PathBand = PathBand(out.PathAngle);
    out.Percent = static_cast<int>(f[4] * 100.0f);
    out.ThirdBand = ThirdBand(static_cast<int>(f[5]));
    out.ThirdEmpty = shotType == 6;
    // Truncated before the sign change, so both hands round the same way. A face of 0.125 becomes
    // 12 and band 25266; for a left-handed golfer it becomes -12 and band 25262.
    int face = static_cast<int>(f[2] * 100.0f);
    if (left)
        face = -face;
    out.FaceBand = FaceBand(face, shotType, f[3]);
    // These shot types take their advice from the ball's face rotation, entry 1 for type 6 and
    // entry 0 otherwise. The other types get advice on whichever of face and path is off, face
    // first when both are.
    if (shotType == 3 || shotType == 5 || shotType == 6) {
        out.RotationAdvice = true;
        out.Rotation = rotation[shotType == 6 ? 1 : 0];
        out.AdviceIds[0] = FaceRotationAdviceId(out.Rotation);
    } else if (out.PathBand == TextIdeal && out.FaceBand == TextFaceIdeal) {
        out.AdviceIds[0] = TextIdeal;
    } else if (out.PathBand == TextIdeal) {
        out.AdviceIds[0] = FaceAdviceId(out.FaceBand);
    } else if (out.FaceBand == TextFaceIdeal) {
        out.AdviceIds[0] = PathAdviceId(out.PathBand);
    } else {
        out.AdviceIds[0] = FaceAdviceId(out.FaceBand);
        out.AdviceIds[1] = PathAdviceId(out.PathBand);
    }
    return out;
}

// The distance is truncated before the strict comparison, as in Evaluate: with radius 85, a
// distance of 84.9 is inside and 85.3 is outside.
bool TCSFeedbackShell::IsInCircle(int x, int y) const {
    const double dx = x - m_CentreX, dy = y - m_CentreY;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy)) < m_Radius;
}

// Needs a non-null m_SwingInfo. Without a golfer or ball both rotations stay 0, which
// FaceRotationAdviceId rates as ideal.
TCSFeedbackShell::Evaluation TCSFeedbackShell::EvaluateNow() {
    const SwingTraceInfo& t = *m_SwingInfo;
    const float f[6] = {t.PathSideways, t.PathForward, t.Face, t.Height, t.Ratio, t.Third};
    float rotation[2] = {0.0f, 0.0f};
    CPlayer* golfer = m_PlayerCommand.GetPlayer();
    if (golfer && golfer->GetGolfBall()) {
        rotation[0] = golfer->GetGolfBall()->GetFaceDirection(0).Rotate();
        rotation[1] = golfer->GetGolfBall()->GetFaceDirection(1).Rotate();
    }
    const int kind = m_PlayerCommand.IsUsingWood() ? 0 : m_PlayerCommand.IsUsingIronTypeClub() ? 1 : 2;
    return Evaluate(f, kind, m_PlayerCommand.IsLeftHanded(), ShotTypeNow(), rotation, m_ScaleX, m_ScaleY);
}

// Has to run first in an update: it refreshes m_Eval and resets the icon's offset, pivot and
// rotation, so a turn made by FaceRotationAdvice for the previous swing does not carry over.
void TCSFeedbackShell::UpdateClubIcon() {
    m_Eval = EvaluateNow();
    const int kind = m_PlayerCommand.IsUsingWood() ? 0 : m_PlayerCommand.IsUsingIronTypeClub() ? 1 : 2;
    m_ClubIcon->Flip(m_PlayerCommand.IsLeftHanded());
    m_ClubIcon->SetTexture(kind == 0 ? TcsWood : kind == 1 ? TcsIron : TcsOther);
    m_IconOffset = m_Eval.IconOffset;
    Animate* scaleParts[] = {m_ScalePicture, m_ScaleLabels[0], m_ScaleLabels[1]};
    // The scale and its two labels are on display only for shot types 8 and 9; otherwise they are
    // taken off the owner again.
    for (Animate* a : scaleParts) {
        if (m_Eval.ShowScale)
            a->SetSortOrder(static_cast<SortOrder>(32));
        if (m_PanelOwner && m_Eval.ShowScale)
            m_PanelOwner->RestartAnimation(a, 0);
        else if (m_PanelOwner)
            m_PanelOwner->RemoveAnimation(a);
    }
    m_ClubIcon->Move(m_Point.x + m_IconOffset.x, m_Point.y + m_IconOffset.y + m_PracticeLift, 0);
    m_ClubIcon->Pivot(0, 0);
    m_ClubIcon->Rotate(0);
}

// The cast truncates toward zero, so half a degree is added away from zero first: 176.5 becomes
// 177 and -176.5 becomes -177.
int TCSFeedbackShell::PathAngle(CPoint a, CPoint b) {
    const APosition from(static_cast<float>(b.x), 0.0f, static_cast<float>(b.y));
    const APosition to(static_cast<float>(a.x), 0.0f, static_cast<float>(a.y));
    const float degrees = TcsDegrees(from.Angle180(&to));
    return static_cast<int>(degrees + (degrees < 0.0f ? -0.5f : 0.5f));
}

CPoint TCSFeedbackShell::ClipToCircle(CPoint b, CPoint a, CPoint centre, int radius) {
    const double cx = centre.x, cy = centre.y, r = radius;
    double x1, y1, x2, y2;
    bool meets;
    // Puts y = m * (x - b.x) + b.y into the circle's equation and solves the quadratic for x. A
    // vertical line has no slope, so the other branch works from x directly.
    if (a.x != b.x) {
        const double m = static_cast<double>(a.y - b.y) / (a.x - b.x);
        const double q = b.y - m * b.x - cy;
        const double qa = 1 + m * m, qb = 2 * m * q - 2 * cx, qc = cx * cx + q * q - r * r;
        const double disc = qb * qb - 4 * qa * qc;
        meets = disc >= 0.0;
        // A negative discriminant is replaced by 0 to keep sqrt from returning NaN; the points
        // computed from it are discarded below.
        const double root = meets ? std::sqrt(disc) : 0.0;
        x1 = (-qb + root) / (2 * qa);
        x2 = (-qb - root) / (2 * qa);
        y1 = m * x1 - m * b.x + b.y;
        y2 = m * x2 - m * b.x + b.y;
    } else {
        // With A (363, 108), B (363, 208), centre (365, 121) and radius 85, under is 7225 - 4 =
        // 7221 and root about 84.98. The candidates are y 205.98 and 36.02, and the result is
        // (363, 205).
        const double dx = a.x - cx;
        const double under = r * r - dx * dx;
        meets = under >= 0.0;
        const double root = meets ? std::sqrt(under) : 0.0;
        x1 = x2 = a.x;
        y1 = cy + root;
        y2 = cy - root;
    }
    if (!meets) {
        // The line misses the circle: end on the circle where it comes nearest to B.
        const double dx = b.x - cx, dy = b.y - cy;
        const double d = std::sqrt(dx * dx + dy * dy);
        // Guards the division by d when B lies on the centre; the circle's lowest point is
        // returned instead.
        if (!(d > 0.0))
            return CPoint(static_cast<int>(cx), static_cast<int>(cy + r));
        return CPoint(static_cast<int>(cx + dx / d * r), static_cast<int>(cy + dy / d * r));
    }
    // Screen y grows downward, so the larger y is the lower point.
    if (static_cast<int>(y1) <= static_cast<int>(y2))
        return CPoint(static_cast<int>(x2), static_cast<int>(y2));
    return CPoint(static_cast<int>(x1), static_cast<int>(y1));
}

void TCSFeedbackShell::UpdatePathDiagram() {
    const CPoint a = m_Eval.A, e = m_Eval.E;
    // The stored angle is the diagram's; the texts change its sign for a left-handed golfer.
    m_PathAngle = PathAngle(a, m_Eval.B);
    // Stretches an arrow to the distance between its two points, where 91 pixels mean a scale of 1
    // and 45.5 mean 0.5, and turns it along that line.
    auto aim = [](RotateScaleAnimate* arrow, CPoint p, CPoint end, float sx) {
        const APosition from(static_cast<float>(p.x), 0.0f, static_cast<float>(p.y));
        const APosition to(static_cast<float>(end.x), 0.0f, static_cast<float>(end.y));
        arrow->Rotate(0.0f);
        arrow->Scale(sx, from.DistanceFrom(to) / 91.0f);
        arrow->Rotate(-from.Angle180(&to));
    };
    // Both arrows end at the clipped point E. The first starts from its fixed offset, the second
    // from the path start A, which changes with the face value.
    aim(m_Arrow1, m_Arrow1Offset, e, m_ScaleX);
    m_Arrow2Offset = a;
    aim(m_Arrow2, a, e, m_ScaleX);
    m_Arrow1->Move(m_Point.x + m_Arrow1Offset.x, m_Point.y + m_Arrow1Offset.y + m_PracticeLift, 0);
    m_Arrow2->Move(m_Point.x + a.x, m_Point.y + a.y + m_PracticeLift, 0);
}

// Works on whole degrees, with both 180 and -180 ideal. The sign picks the side: 178 gives 25250,
// -178 gives 25248, 175 gives 25251, and sizes below 174 take the outermost bands.
int TCSFeedbackShell::PathBand(int angle) {
    const int a = std::abs(angle);
    const bool nonNegative = angle >= 0;
    if (a == 180)
        return TextIdeal;
    if (a >= 177)
        return nonNegative ? 25250 : 25248;
    if (a >= 174)
        return nonNegative ? 25251 : 25247;
    return nonNegative ? 25253 : 25244;
}

// The bands are symmetric about zero: -6 to 6 is ideal, 7 gives 25256 and -7 gives 25258.
int TCSFeedbackShell::ThirdBand(int v) {
    if (v <= -50)
        return 25260;
    if (v <= -25)
        return 25259;
    if (v <= -7)
        return 25258;
    if (v < 7)
        return 25257;
    if (v < 25)
        return 25256;
    if (v < 50)
        return 25255;
    return 25254;
}

int TCSFeedbackShell::FaceBand(int v, int shotType, float height) {
    // Shot types 8 and 9 are rated by height alone and ignore v; a height from -0.01 to 0.01 is
    // ideal.
    if (shotType == 8 || shotType == 9) {
        if (height > 0.2f)
            return 25272;
        if (height > 0.01f)
            return 25273;
        if (height < -0.2f)
            return 25275;
        if (height < -0.01f)
            return 25274;
        return TextFaceIdeal;
    }
    // Here v is the face value in hundredths, and only -1, 0 and 1 are ideal.
    if (v <= -45)
        return 25261;
    if (v <= -12)
        return 25262;
    if (v <= -2)
        return 25263;
    if (v < 2)
        return TextFaceIdeal;
    if (v < 12)
        return 25265;
    if (v < 45)
        return 25266;
    return 25267;
}

int TCSFeedbackShell::FaceAdviceId(int band) {
    switch (band) {
    case 25261: return 25237;
    case 25262: return 25236;
    case 25263: return 25235;
    case 25265: return 25234;
    case 25266: return 25233;
    case 25267: return 25232;
    default: return TextIdeal;
    }
}

int TCSFeedbackShell::PathAdviceId(int band) {
    switch (band) {
    case 25244: return 25226;
    case 25247: return 25227;
    case 25248: return 25228;
    case 25250: return 25229;
    case 25251: return 25230;
    case 25253: return 25231;
    default: return TextIdeal;
    }
}

// The limits mirror each other around zero: 0.03 gives 25234, -0.03 gives 25235, and anything from
// -0.0155 to 0.0155 is ideal.
int TCSFeedbackShell::FaceRotationAdviceId(float r) {
    if (r > 0.074f)
        return 25232;
    if (r > 0.0455f)
        return 25233;
    if (r > 0.0155f)
        return 25234;
    if (r >= -0.0155f)
        return TextIdeal;
    if (r >= -0.0455f)
        return 25235;
    if (r >= -0.074f)
        return 25236;
    return 25237;
}

std::string TCSFeedbackShell::FaceAdviceText(int band) { return TcsText(FaceAdviceId(band)); }
std::string TCSFeedbackShell::PathAdviceText(int band) { return TcsText(PathAdviceId(band)); }

// Besides returning the advice text, this turns the club icon by the ball's face rotation. It
// shifts m_IconOffset, so it relies on UpdateClubIcon having reset that offset. A second call
// without the reset would compute a pivot of 0, 0 and lose the turning point.
std::string TCSFeedbackShell::FaceRotationAdvice(bool second) {
    float r = 0.0f;
    CPlayer* golfer = m_PlayerCommand.GetPlayer();
    if (golfer && golfer->GetGolfBall())
        r = golfer->GetGolfBall()->GetFaceDirection(second ? 1 : 0).Rotate();
    // The club head turns about a point 12 units right of and below the marker.
    const double d12 = 12.0 * m_ScaleY;
    // At scale 1 the turning point is (364, 109). A right-handed wood with a face value of 0 has
    // its icon at (298, 103), giving a pivot of (66, 6), and the offset below moves by the same
    // amount.
    const int dx = static_cast<int>(m_MarkerOffset.x + d12 - m_IconOffset.x);
    const int dy = static_cast<int>(m_MarkerOffset.y + d12 - m_IconOffset.y);
    m_ClubIcon->Pivot(static_cast<float>(dx), static_cast<float>(dy));
    m_ClubIcon->Rotate(r);
    m_IconOffset.x += dx;
    m_IconOffset.y += dy;
    m_ClubIcon->Move(m_Point.x + m_IconOffset.x, m_Point.y + m_IconOffset.y + m_PracticeLift, 0);
    return TcsText(FaceRotationAdviceId(r));
}

void TCSFeedbackShell::SetValue(AnimatedText* text, const std::string& value, bool ideal) {
    text->SetText(value.c_str());
    text->GetTextInfo()->SetTextColorOn(ideal ? TcsGreen : TcsRed, 0xFFFFFFFF);
}

void TCSFeedbackShell::UpdateFeedbackTexts() {
    const Evaluation& ev = m_Eval;
    // Replaces the diagram's angle stored by UpdatePathDiagram, so after a full update
    // GetPathAngle returns the value with the left-handed sign change.
    m_PathAngle = ev.PathAngle;
    SetValue(m_PathValue, TcsFormat(25240, TcsText(ev.PathBand)), ev.PathBand == TextIdeal);
    // The ratio was truncated to whole percent, so 99.9 shows as 99 in red; only exactly 100 is
    // green.
    SetValue(m_PercentValue, TcsFormat(25241, ev.Percent), ev.Percent == 100);
    // Shot type 6 leaves this row blank, though its band is still computed.
    SetValue(m_ThirdValue, ev.ThirdEmpty ? std::string() : TcsFormat(25242, TcsText(ev.ThirdBand)),
             ev.ThirdBand == TextThirdIdeal);
    SetValue(m_FaceValue, TcsFormat(25243, TcsText(ev.FaceBand)), ev.FaceBand == TextFaceIdeal);
    std::string advice;
    if (ev.RotationAdvice)
        advice = FaceRotationAdvice(ShotTypeNow() == 6);
    else if (ev.AdviceIds[1])
        advice = TcsText(ev.AdviceIds[0]) + "\n" + TcsText(ev.AdviceIds[1]);
    else
        advice = TcsText(ev.AdviceIds[0]);
    m_AdviceText = advice;
    const std::string ideal = TcsText(TextIdeal);
    // The advice is green when it contains the ideal text. The empty check matters because find
    // reports a match for an empty string in any advice, which would turn every line green.
    SetValue(m_Advice, advice, !ideal.empty() && advice.find(ideal) != std::string::npos);
}
