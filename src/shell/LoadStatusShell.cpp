/*
 * Draws a loading screen with a progress bar and lets the user stop the load. The loading code
 * sets a range and a message and calls Update, which places the bar in that range, opens the
 * screen at the first accepted step, redraws and pumps waiting messages. Those messages can bring
 * a click to OnMouse, which sets the abort flag that Update and BeginWithMessage report. With the
 * status timer on, redraws also come from its callback, and RedrawBackground takes a lock so that
 * two of them do not overlap. Each drawing goes to the renderer first and then, from the same
 * table of quads, to the window.
 */
#include "shell/LoadStatusShell.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "interfaces/Animator.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/Display.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/Profile.h"
#include "interfaces/Render3D.h"
#include "interfaces/ScreenDrawList.h"
#include "interfaces/SoundCommand.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "shell/AppServices.h"

namespace {

constexpr float LoadDesignWidth = 1024.0f;
constexpr float LoadDesignHeight = 768.0f;
constexpr WORD ModalBackground = 11142;
constexpr int CloseCorner = 22;        // pixels of the top-right corner that abort
constexpr UINT StatusTimerDelay = 500; // ms
constexpr UINT StatusTimerResolution = 100;
constexpr float EaseShare = 0.15f;     // of the gap closed per timer tick
constexpr float BarLeft = 363.0f;
constexpr float BarWidth = 300.0f;
constexpr DWORD NoCoursePicture = 11160;
constexpr const char* DefaultCourseGuid = "{A746265B-35FE-4B3A-B382-4D9A5E129EE0}";
constexpr unsigned TextFormatSingleLine = 0x20;
constexpr unsigned TextFormatCentredLine = 0x25;
constexpr unsigned short TextureCategory = 7;

struct CourseRow {
    const char* Guid;
    DWORD Picture;
};

// Compared in this order; the first match wins.
constexpr CourseRow CoursePictures[] = {
    {"{CCCD0860-29D9-43D4-9017-910A38D9EEE9}", 11180}, {"{68476C36-F4B2-40FB-ADFB-8156B59150BA}", 11181},
    {"{439FAB7F-8287-46C7-BFFA-8760E32E6666}", 11182}, {"{00490633-A798-436C-9585-FEE03ECB4046}", 11183},
    {"{502B5428-0F6C-4177-93FF-89CA2E3C2BAD}", 11184}, {"{3BBFAAA7-FB12-4C2A-9D45-DE7C4556434F}", 11185},
    {"{E7ADE1C6-3972-43EB-AA16-0AEF021CFB32}", 11186}, {"{9E25F42E-5FF7-44A8-A996-A126538D8405}", 11187},
    {"{BCA496E2-92F3-41ae-B5FE-450590DA1D44}", 11188}, {"{D6CA56E1-4A90-41dd-9F92-EAD232661BCA}", 11189},
    {"{E5360CF6-E9F2-4524-9221-97F6274D7A0B}", 11190}, {"{E98413EC-6FC9-44f6-A69E-DE822FF1328C}", 11191},
};

// One quad of the screen: the picture, its rectangle in the design space, the blend value
// (negative: the progress).
struct Quad {
    LoadStatusShell::Picture Picture;
    float Left, Top, Right, Bottom;
    float Blend;
};

// Marks a quad whose blend is the progress itself, so the course picture fades in as the bar
// fills.
constexpr float BlendProgress = -1.0f;

// In drawing order; the bar's right edge follows the progress.
constexpr Quad Quads[] = {
    {LoadStatusShell::Picture_Base, 0, 0, 1024, 768, 1.0f},
    {LoadStatusShell::Picture_Course, 0, 0, 1024, 768, BlendProgress},
    {LoadStatusShell::Picture_TopBand, 0, 0, 1024, 128, 1.0f},
    {LoadStatusShell::Picture_BottomBand, 0, 640, 1024, 774, 1.0f},
    {LoadStatusShell::Picture_Title, 116, 106, 909, 186, 1.0f},
    {LoadStatusShell::Picture_Panel, 314, 323, 709, 458, 1.0f},
    {LoadStatusShell::Picture_PanelLine, 351, 348, 685, 374, 1.0f},
    {LoadStatusShell::Picture_BarBack, 360, 369, 663, 412, 1.0f},
    {LoadStatusShell::Picture_BarFrame, 359, 368, 666, 415, 1.0f},
    {LoadStatusShell::Picture_Bar, BarLeft, 371, BarLeft, 411, 1.0f},
};

} // namespace

LoadStatusShell::LoadStatusShell(const char* message)
    : CDisplayBox(CRect(0, 0, 1024, 768)), m_Lock{} {
    m_Flag = 1;
    // Scales the text to the display height: at 1080 the factor is 1.40625, and 12 points become
    // 16.875, cut to 16.
    const float ys = gpDisplay ? static_cast<float>(gpDisplay->FullScreenRect().Height()) / LoadDesignHeight : 1.0f;

    char installDir[MAX_PATH] = {};
    GetInstallDir(installDir);
    {
        CachedProfileC profile((std::string(installDir) + "Bin\\KZ.ini").c_str());
        // Without the key the value is 0: no timer and no lock are made, and the picture changes
        // only when something asks for a redraw.
        m_StatusThread = profile.GetInt("KZ", "EnableStatusThread", 0) != 0;
    }

    GUID course{};
    CourseInfoC* info = nullptr;
    if (CGameSettings* settings = CurrentGameSettings())
        info = settings->GetCourseInfo();
    // With no settings or no course info the default identifier is used. It has no row in
    // CoursePictures, so CoursePicture gives 11160 for it.
    if (info)
        course = info->GetGuid();
    else
        CGUIDUtils::GUIDFromString(DefaultCourseGuid, &course);

    m_PictureIds[Picture_Title] = 11165;
    m_PictureIds[Picture_Base] = 1011;
    m_PictureIds[Picture_Course] = CoursePicture(&course);
    m_PictureIds[Picture_Bar] = 11164;
    m_PictureIds[Picture_BarBack] = 11166;
    m_PictureIds[Picture_BarFrame] = 11167;
    m_PictureIds[Picture_Panel] = 11168;
    m_PictureIds[Picture_PanelLine] = 11169;
    m_PictureIds[Picture_TopBand] = 1022;
    m_PictureIds[Picture_BottomBand] = 1023;
    for (int i = 0; i < Picture_Count; ++i)
        if (CDirect3DTexture* texture = m_Pictures[i])
            texture->Load(TextureCategory, static_cast<int>(m_PictureIds[i]), TextureLoad_Screen);

    m_ProgressText = new TextInfo("", m_Rect, static_cast<int>(12.0f * ys), TextFormatSingleLine, 0, 0xFFFFFFFF, false,
                                  0.0f);
    if (message) {
        m_Message = message;
        m_ProgressText->AddString(message);
    }
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));

    if (m_StatusThread) {
        // The lock, the pictures and the text must exist before the timer starts, because its
        // callback runs on another thread and draws with all of them.
        InitializeCriticalSection(&m_Lock);
        m_TimerId = timeSetEvent(StatusTimerDelay, StatusTimerResolution, &LoadStatusTimerProc,
                                 reinterpret_cast<DWORD_PTR>(this), TIME_PERIODIC);
    }
}

LoadStatusShell::~LoadStatusShell() {
    if (m_StatusThread) {
        if (m_TimerId != 0)
            timeKillEvent(m_TimerId);
        DeleteCriticalSection(&m_Lock);
    }
    // Only a screen that was shown tells the others that it closes.
    if (m_Opened)
        CloseModal();
    delete m_ProgressText;
    m_ProgressText = nullptr;
}

// Finds the picture by a linear search; a null or unlisted course gets the general picture, so the
// result can always be loaded as an id.
DWORD LoadStatusShell::CoursePicture(const GUID* courseGuid) {
    if (!courseGuid)
        return NoCoursePicture;
    for (const CourseRow& row : CoursePictures)
        if (CGUIDUtils::IsEqualGuid(courseGuid, row.Guid))
            return row.Picture;
    return NoCoursePicture;
}

void CALLBACK LoadStatusShell::LoadStatusTimerProc(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    // The user value is the pointer that the constructor gave to timeSetEvent.
    if (auto* screen = reinterpret_cast<LoadStatusShell*>(user))
        screen->RedrawBackground();
}

bool LoadStatusShell::BeginWithMessage(unsigned textId) {
    if (!m_Opened) {
        ShowModal(ModalBackground);
        m_Opened = true;
    }
    // Only stored here. The drawn text changes when Update next accepts a step, which copies
    // m_Message into m_ProgressText; SetText and SetMessage work the same way.
    m_Message = TextOfId(textId);
    PumpMessages();
    return !m_Aborted;
}

void LoadStatusShell::SetText(const char* text) { m_Message = text ? text : ""; }

void LoadStatusShell::SetMessage(int textId) { m_Message = TextOfId(static_cast<unsigned>(textId)); }

// Moves no bar by itself. A from of -1 starts the range where the bar stands: at 0.3, SetRange(-1,
// 0.6) followed by Update(0.5) gives 0.3 + 0.3 * 0.5 = 0.45.
void LoadStatusShell::SetRange(float from, float to) {
    m_RangeFrom = from == -1.0f ? m_Progress : from;
    m_RangeTo = to;
}

bool LoadStatusShell::IsAborted() { return m_Aborted; }

BYTE LoadStatusShell::GetFlag() { return m_Flag; }

void LoadStatusShell::SetFlag(BYTE flag) { m_Flag = flag; }

bool LoadStatusShell::Update(float fraction, const char*, int) {
    // In quiet mode nothing is drawn or pumped, and the answer is true whatever the abort flag
    // holds.
    if (m_Quiet)
        return true;
    // NaN leaves the bar and the text alone and still pumps messages, so a caller can use it just
    // to keep the screen responsive.
    if (!std::isnan(fraction)) {
        // A negative fraction is a step: with the range 0.3 to 0.6 and the bar at 0.45,
        // Update(-0.1) gives 0.45 + 0.03 = 0.48.
        const bool relative = fraction < 0.0f;
        const float span = m_RangeTo - m_RangeFrom;
        // A step is a share of the range added to where the bar stands; an absolute fraction
        // is a position in the range. Either way the bar stays inside the range.
        float target = relative ? m_Progress + span * -fraction : m_RangeFrom + span * fraction;
        // std::clamp needs low <= high, which a reversed range or one beyond 1 would break. For
        // 0.8 to 0.5 both limits become 0.8; for a start of 1.2 both become 1.
        const float high = std::min(std::max(m_RangeFrom, m_RangeTo), 1.0f);
        const float low = std::min(m_RangeFrom, high);
        target = std::clamp(target, low, high);
        // The bar never runs backwards: a lower target is dropped together with its new text. An
        // equal one passes, so a message can be refreshed without progress.
        if (target >= m_Progress) {
            m_Progress = target;
            m_ProgressText->SetText(m_Message.c_str());
            if (!m_Opened) {
                ShowModal(ModalBackground);
                m_Opened = true;
            }
            // With the timer on, a step only sets the goal and the timer's redraws ease towards
            // it. An absolute position is shown at once, so the shown value is set before the
            // redraw.
            if (!m_StatusThread) {
                RedrawBackground();
            } else if (!relative) {
                m_ShownProgress = m_Progress;
                RedrawBackground();
            }
        }
    }
    PumpMessages();
    return !m_Aborted;
}

void LoadStatusShell::PumpMessages() {
    CAppServices& app = GetAppServices();
    while (app.HasPendingMessage())
        if (!app.PumpOneMessage())
            break; // a quit waits for the outer loop
}

bool LoadStatusShell::OnKey(KeyboardInput*) { return false; }

// Prefers the root shell's size, moved to (0, 0), then the display's rectangle, then this shell's
// own.
CRect LoadStatusShell::ScreenRect() {
    if (CShell* root = GetRootShell()) {
        const CRect rootRect(root->GetRect());
        return CRect(0, 0, rootRect.Width(), rootRect.Height());
    }
    if (gpDisplay)
        return gpDisplay->FullScreenRect();
    return CRect(m_Rect);
}

bool LoadStatusShell::OnMouse(MouseInput* input) {
    if (input && input->Message == WM_LBUTTONDOWN) {
        const CRect screen = ScreenRect();
        const POINT p = input->Point;
        // PtInRect leaves out the right edge, so on a 1024-wide screen the corner is x 1003 to
        // 1023 and y 0 to 21.
        if (screen.PtInRect(p) && p.x > screen.right - CloseCorner && p.y < screen.top + CloseCorner) {
            CSoundCommand sound;
            sound.Play(InterfaceSound_ButtonClick);
            // Waiting input is dropped before the question opens, so earlier clicks and keys do
            // not answer it.
            GetAppServices().FlushInputMessages();
            CGameSettings* settings = CurrentGameSettings();
            CErrorCommand error;
            // Once the user has chosen to stop, the load stays aborted.
            if (error.ReallyQuit(false, false, settings && settings->IsRemoteGame()))
                m_Aborted = true;
            // The click counts as handled whether or not the user chose to stop.
            return true;
        }
    }
    return CAnimatedDisplayShell::OnMouse(input);
}

void LoadStatusShell::RedrawBackground() {
    if (m_StatusThread) {
        EnterCriticalSection(&m_Lock);
        Draw();
        LeaveCriticalSection(&m_Lock);
    } else {
        Draw();
    }
}

void LoadStatusShell::Draw() {
    float t = std::max(m_Progress, 0.0f);
    if (!m_Flag || !gpRenderer || !gpDisplay)
        return;
    // Drawing is skipped while another scene is open, since scenes do not nest, and when
    // BeginScene fails. Both tests stand before the easing, so a skipped frame does not move the
    // shown value.
    if (gpRenderer->getBeginSceneCalledValue() >= 1 || gpRenderer->BeginScene() < 0)
        return;
    const CRect full = gpDisplay->FullScreenRect();
    const float xs = static_cast<float>(full.Width()) / LoadDesignWidth;
    const float ys = static_cast<float>(full.Height()) / LoadDesignHeight;
    // Each drawing closes 15 percent of the gap: from 0 towards 0.4 the shown value goes to 0.06,
    // then to 0.111. From here on t is the shown value, also for the blend and the window.
    if (m_StatusThread && t > m_ShownProgress) {
        m_ShownProgress += (t - m_ShownProgress) * EaseShare;
        t = m_ShownProgress;
    }
    gpRenderer->Clear(nullptr, 3);
    for (const Quad& quad : Quads) {
        CachableTextureC& texture = m_Pictures[quad.Picture];
        // The bar grows from its fixed left edge: at t = 0.5 the right edge is 363 + 150 = 513 in
        // the design space.
        const float right = quad.Picture == Picture_Bar ? BarLeft + BarWidth * t : quad.Right;
        float textureQuad[8], screenQuad[8];
        texture.GetFastBltQuadsFromRect(quad.Left, quad.Top, right, quad.Bottom, textureQuad, screenQuad);
        // Even entries are x and odd ones y. Only the screen corners are scaled to the display;
        // the texture coordinates stay as they are.
        for (int i = 0; i < 8; i += 2) {
            screenQuad[i] *= xs;
            screenQuad[i + 1] *= ys;
        }
        const float blend = quad.Blend == BlendProgress ? t : quad.Blend;
        gpRenderer->FastBlt(texture, textureQuad, screenQuad, blend, 0.0f, 0.0f, 6, true, 0xFFFFFFFF, 3, 6);
    }
    // Set at each drawing because the scale follows the display's current size, and before
    // ShowInWindow, which reads this rectangle back for its own text.
    m_ProgressText->GetRect() = CRect(static_cast<int>(363.0f * xs), static_cast<int>(350.0f * ys),
                                      static_cast<int>(645.0f * xs), static_cast<int>(366.0f * ys));
    m_ProgressText->SetFormat(TextFormatCentredLine);
    m_ProgressText->DrawTextA();
    gpRenderer->EndScene();
    gpRenderer->Present(nullptr, nullptr, nullptr, nullptr);
    // Must follow Present, because it reads the records of the presented frame.
    ShowInWindow(t, xs, ys);
}

void LoadStatusShell::ShowInWindow(float t, float xs, float ys) {
    auto onScreen = [xs, ys](float left, float top, float right, float bottom) {
        // Each edge is scaled and rounded by itself: a top of 371 at a scale of 1.40625 is 521.7
        // and becomes 522.
        return CRect(static_cast<int>(std::lround(left * xs)), static_cast<int>(std::lround(top * ys)),
                     static_cast<int>(std::lround(right * xs)), static_cast<int>(std::lround(bottom * ys)));
    };
    std::vector<animator::Drawable> drawables;
    for (const Quad& quad : Quads) {
        // The reference holds only until the next emplace_back, which may move the vector's
        // contents, so each entry is filled before another is added.
        animator::Drawable& drawable = drawables.emplace_back();
        drawable.PictureId = m_PictureIds[quad.Picture];
        drawable.Fade = quad.Blend == BlendProgress ? t : quad.Blend;
        if (quad.Picture == Picture_Bar) {
            // The whole bar, of which the progress fills the left part.
            drawable.Kind = animator::DrawableKind::ProgressBar;
            // Unlike the renderer's quad, Rect keeps the full width and Source carries the filled
            // part. At t = 0.5 and a horizontal scale of 1.875, Rect runs from 681 to 1243 and
            // Source ends at 962.
            drawable.Rect = onScreen(BarLeft, quad.Top, BarLeft + BarWidth, quad.Bottom);
            drawable.Source = onScreen(BarLeft, quad.Top, BarLeft + BarWidth * t, quad.Bottom);
            drawable.Value = t;
        } else {
            drawable.Kind = animator::DrawableKind::Picture;
            drawable.Rect = onScreen(quad.Left, quad.Top, quad.Right, quad.Bottom);
        }
    }
    // The message where the renderer wrote it.
    TextInfo& text = *m_ProgressText;
    animator::Drawable& message = drawables.emplace_back();
    message.Kind = animator::DrawableKind::Text;
    message.Rect = text.GetRect();
    message.Text = text.Text();
    message.Font = text.GetFontFace();
    message.PointSize = text.GetPointSize();
    message.Format = text.GetFormat();
    message.TextColor = text.GetDrawColor();
    message.BackColor = text.GetBackColor();
    message.ShadowColor = text.GetShadowColor();
    message.ShadowOffset = text.GetShadowOffset();

    // The frame's clear gives the background behind the pictures.
    std::vector<CDrawRecord> clears;
    // Only the clears are taken over; the pictures and the text are already in drawables and would
    // otherwise appear twice.
    for (const CDrawRecord& record : gpRenderer->GetPresentedRecords())
        if (record.Kind == DrawKind::Clear)
            clears.push_back(record);
    // The list has to be in place before PresentFrame is asked to show it.
    platform::SetDrawList(animator::BuildDrawList(drawables, clears));
    GetAppServices().PresentFrame();
}
