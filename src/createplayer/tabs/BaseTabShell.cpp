/*
 * Builds the scaled pictures, texts and buttons of the create-a-player tabs, keeps them for the
 * tab's life and places the golfer in the tab's viewer. A tab collects drawables and controls,
 * shows them on activation, hides them on deactivation and gives them up in Exit and the
 * destructor. The viewing tab turns button commands into views in Process; the views go through
 * ApplyView, which moves the viewer, aims the skeleton and refills the page's idle motion list.
 * View mode and angle are globals shared between tabs. Enter makes the viewer, so it must run
 * before a view can move anything.
 */
#include "createplayer/tabs/BaseTabShell.h"

#include <algorithm>
#include <numbers>

#include "createplayer/CharacterViewerShell.h"
#include "createplayer/CreatePlayerShell.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/Body.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/CreatePlayerEngine.h"
#include "interfaces/Image.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/DialogScreen.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/RadioButtonShell.h"

// The view last applied, 0 for none yet. Several views return early when their own number stands
// here, so it must go back to 0 whenever another viewer takes over.
int GolferViewMode = 0;
// In radians. A quarter turn is the starting angle; full-body views add half a turn for a
// left-handed golfer, giving 3/2 pi.
float GolferViewAngle = std::numbers::pi_v<float> / 2.0f;

namespace capui {

namespace {
// Falls back to the unscaled coordinate when the screen is no CDialogScreen.
int CapScaleX(CAnimatedDisplayShell* screen, int x) {
    auto* dialog = dynamic_cast<CDialogScreen*>(screen);
    return dialog ? dialog->ScaleX(x) : x;
}
int CapScaleY(CAnimatedDisplayShell* screen, int y) {
    auto* dialog = dynamic_cast<CDialogScreen*>(screen);
    return dialog ? dialog->ScaleY(y) : y;
}
} // namespace

CRect Scaled(CAnimatedDisplayShell* screen, const CRect& rect) {
    return CRect(CapScaleX(screen, rect.left), CapScaleY(screen, rect.top), CapScaleX(screen, rect.right),
                 CapScaleY(screen, rect.bottom));
}

ShowAnimate* Picture(CAnimatedDisplayShell* screen, DWORD pictureId, int x, int y, int order) {
    const CPoint at(CapScaleX(screen, x), CapScaleY(screen, y));
    auto* picture = new ShowAnimate(new SurfaceFrame(pictureId, at, 1.0f, GetBmpInstance(), nullptr),
                                    static_cast<SortOrder>(order), 1, 0);
    // The tab deletes its drawables itself, so the picture must not also delete itself.
    picture->AutoDelete(false);
    return picture;
}

// A non-null text wins over textId, and an empty string counts as text: passing 0 and "" gives a
// blank label whose wording can be set later.
AnimatedText* Text(CAnimatedDisplayShell* screen, DWORD textId, const char* text, const CRect& rect, int size,
                   unsigned format, DWORD colour, int order) {
    const CRect place = Scaled(screen, rect);
    TextInfo* info = text ? new TextInfo(text, place, size, format, colour, 0xFFFFFFFF, false, 0.0f)
                          : new TextInfo(textId, place, size, format, colour, 0xFFFFFFFF, false, 0.0f);
    info->SetFont(size, "QVX Sans", false, true, -1);
    auto* drawable = new AnimatedText(info);
    drawable->AutoDelete(false);
    drawable->SetSortOrder(static_cast<SortOrder>(order));
    return drawable;
}

} // namespace capui

// The position is used as given, unlike in Picture and Text, so the caller scales it. textId
// serves both as the label's text and as the button's command.
CRadioButtonShell* CreateTabRadioButton(CAnimatedDisplayShell* owner, int textId, POINT position,
                                        ControlGroupCell* group) {
    auto* label = new TextInfo(static_cast<DWORD>(textId), CRect(0, 0, 108, 26), 10, 0x25, 0xFFFFFF, 0xFFFFFFFF,
                               false, 0.0f);
    auto* info = new ButtonInfo(GetBmpInstance(), textId, CPoint(position.x, position.y), CRect(0, 0, 108, 26), 2834,
                                2833, 0, ButtonState_Up);
    return new CRadioButtonShell(owner, info, group, label, 1.0f, 1.0f, 0);
}

// Shifts v by up to 10 either way and stays within 0 to 100: v = 95 with a draw of 18 makes 103,
// cut to 100.
int JitterPercent(int v) { return std::clamp(v + random(21) - 10, 0, 100); }

float RandomPercent(int n) { return static_cast<float>(random(n)) / 100.0f; }

// Draws below a or from a upwards with even odds, so a splits the results in half wherever it
// lies: a = 80 spreads one half over 0 to 79 and the other over 80 to 99. Needs a from 1 to 99, or
// one of the two draws has an empty range.
float RandomPercentAround(int a) {
    const int value = random(2) == 0 ? random(a) : a + random(100 - a);
    return static_cast<float>(value) / 100.0f;
}

// Raises the viewer by h plus an amount per club type. Other types, and the -1 ShowClub passes
// without a body, ignore h and get a fixed 40 and 40.
void ClubViewPlace(int clubType, int h, float& y, float& z) {
    z = 50.0f;
    switch (clubType) {
    case 0: case 1: y = static_cast<float>(h + 36); break;
    case 2: case 3: y = static_cast<float>(h + 30); break;
    case 4: y = static_cast<float>(h + 27); break;
    case 5: y = static_cast<float>(h + 25); break;
    default: y = 40.0f; z = 40.0f; break;
    }
}

// ---------------------------------------------------------------------------------------
// BaseTabShell

BaseTabShell::BaseTabShell(CreatePlayerShell* owner, const CRect& rect) : TabShell(owner, rect), m_Screen(owner) {}

// After Exit the control list is already empty. Otherwise controls that were entered are left
// alone here, since the screen still holds them, and the rest are deleted.
BaseTabShell::~BaseTabShell() {
    for (CAnimatedControlShell* control : m_Controls)
        if (!control->IsControlEntered())
            delete control;
    m_Controls.clear();
    for (Animate* drawable : m_Drawables) {
        // Off the screen before the delete, so that it is not left with a dangling pointer.
        if (m_Screen)
            m_Screen->RemoveAnimation(drawable);
        delete drawable;
    }
    m_Drawables.clear();
}

void BaseTabShell::Enter() { CGolfShell::Enter(); }

int BaseTabShell::Exit() {
    // The controls leave the screen and are deleted with the tab.
    std::list<CAnimatedControlShell*> controls;
    // The member is emptied before anything is deleted, so the destructor finds no control to
    // delete a second time.
    controls.swap(m_Controls);
    for (CAnimatedControlShell* control : controls) {
        // A control of a tab never opened was never added to the screen.
        if (m_Screen && control->IsControlEntered())
            m_Screen->RemoveControl(control, true);
        else
            delete control;
    }
    return CGolfShell::Exit();
}

// When the base refuses the activation, nothing is shown and the refusal is passed on.
bool BaseTabShell::ActivateTab() {
    if (!TabShell::ActivateTab())
        return false;
    for (Animate* drawable : m_Drawables)
        ShowDrawable(drawable);
    for (CAnimatedControlShell* control : m_Controls)
        AddControl(control);
    return true;
}

bool BaseTabShell::DeactivateTab() {
    if (!TabShell::DeactivateTab())
        return false;
    for (Animate* drawable : m_Drawables)
        HideDrawable(drawable);
    // Hidden, not removed: the controls stay entered until Exit takes them off the screen.
    for (CAnimatedControlShell* control : m_Controls)
        HideControl(control);
    return true;
}

// Takes ownership and keeps the drawable hidden until the next ActivateTab. Null is passed through
// without being stored, and returning the pointer lets the caller build, add and keep it in one
// expression.
Animate* BaseTabShell::AddDrawable(Animate* drawable) {
    if (drawable) {
        drawable->Hide();
        m_Drawables.push_back(drawable);
    }
    return drawable;
}

// Takes ownership, but the screen learns of the control only in ActivateTab.
CAnimatedControlShell* BaseTabShell::AddTabControl(CAnimatedControlShell* control) {
    if (control)
        m_Controls.push_back(control);
    return control;
}

// ---------------------------------------------------------------------------------------
// CharacterViewTabShell

CharacterViewTabShell::CharacterViewTabShell(CreatePlayerShell* owner, const CRect& rect) : BaseTabShell(owner, rect) {
    GolferViewMode = 0;
    m_ShowsGolferView = true;
}

CharacterViewTabShell::~CharacterViewTabShell() = default;

void CharacterViewTabShell::Enter() {
    BaseTabShell::Enter();
    m_Viewer = new CharacterViewerShell(capui::Scaled(m_Screen, CRect(0, 0, 1024, 768)));
    AddChild(m_Viewer);
    m_Viewer->SetCharacterPosition(0.0f, 0.0f, 0.0f);
    m_Viewer->SetCharacterRotation(GolferViewAngle);
    // The panel picture must be chosen before Enter; with an id of 0 the tab gets neither panel
    // nor heading, and m_PanelHeading is not set here.
    if (m_PanelPictureId) {
        AddDrawable(capui::Picture(m_Screen, static_cast<DWORD>(m_PanelPictureId), 0, 0, 32));
        m_PanelHeading = static_cast<AnimatedText*>(
            AddDrawable(capui::Text(m_Screen, 0, "", CRect(193, 122, 429, 143), 10, 0x26, 0xFFFFFF)));
    }
    // Drops any turn left by another tab, so the golfer starts out facing the same way for his
    // handedness.
    GolferViewAngle = std::numbers::pi_v<float> / 2.0f;
    if (m_Golfer.IsLeftHanded())
        GolferViewAngle += std::numbers::pi_v<float>;
    m_Viewer->SetCharacterRotation(GolferViewAngle);
    m_Viewer->SetCharacterPosition(0.0f, -50.0f, 182.0f);
    AddDrawable(capui::Text(m_Screen, 31806, nullptr, CRect(688, 130, 882, 158), 12, 0x25, 0xFFFFFF));
    for (const auto& [command, x, up, down] : {std::tuple{CapCmd_RotateLeft, 660, 2807, 2806},
                                               std::tuple{CapCmd_RotateRight, 871, 2809, 2808}}) {
        auto* label = new TextInfo(29016u, CRect(0, 0, 39, 35), 15, 4, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
        auto* info = new ButtonInfo(GetBmpInstance(), command, CPoint(m_Screen->ScaleX(x), m_Screen->ScaleY(130)),
                                    CRect(0, 0, 39, 35), static_cast<DWORD>(up), static_cast<DWORD>(down), 0,
                                    ButtonState_Up);
        AddTabControl(new CContinuousActionBtn(m_Screen, info, nullptr, label, false, 1.0f, 1.0f, 0));
    }
    // A short label of its own: the longer wording of the set-up's ability screen does not fit.
    auto* label = new TextInfo(38174u, CRect(0, 0, 51, 45), 10, 0x25, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    label->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    label->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    auto* info = new ButtonInfo(GetBmpInstance(), CapCmd_Randomize, CPoint(m_Screen->ScaleX(45), m_Screen->ScaleY(582)),
                                CRect(0, 0, 51, 45), 2800, 2799, 0, ButtonState_Up);
    m_RandomizeButton = new CHighlightBtnShell(m_Screen, info, nullptr, label, true, 1.0f, 1.0f, 0);
    m_RandomizeButton->SetSortOrder(static_cast<SortOrder>(35));
    CPlayer* golfer = m_Golfer.GetPlayer();
    // A shipped golfer's looks may not be randomized; with no golfer the button stays enabled.
    if (golfer && golfer->IsShippedPlayer())
        m_RandomizeButton->Disable();
    AddTabControl(m_RandomizeButton);
}

unsigned CharacterViewTabShell::Process() {
    // Randomize comes from the vitals tab for every other tab, shown or not; the views and
    // turns belong to the tab on show.
    if (GetState() == CapCmd_Randomize)
        Randomize();
    else if (IsActive()) {
        switch (GetState()) {
        case CapCmd_RotateLeft: RotateLeft(); break;
        case CapCmd_RotateRight: RotateRight(); break;
        case CapCmd_FullBody: ShowFullBody(); break;
        case CapCmd_HeadCloseUp: ShowHeadCloseUp(); break;
        default: break;
        }
    }
    return CGolfShell::Process();
}

bool CharacterViewTabShell::ActivateTab() {
    // Each tab has a viewer of its own: the view the tab sets next places it, even when the
    // tab before showed the same view.
    GolferViewMode = 0;
    // There is no viewer until Enter has run.
    if (m_Viewer)
        m_Viewer->AddAnimation();
    return BaseTabShell::ActivateTab();
}

bool CharacterViewTabShell::DeactivateTab() {
    if (m_Viewer)
        m_Viewer->RemoveAnimation();
    return BaseTabShell::DeactivateTab();
}

void CharacterViewTabShell::SetViewAngle(float angle) { GolferViewAngle = angle; }

// Keeps three places in step: the skeleton's aim, the viewer's rotation and GolferViewAngle, from
// which ShowWideHead takes its angle. Does nothing without a body or a viewer.
void CharacterViewTabShell::Rotate(float step) {
    CPlayer* golfer = m_Golfer.GetPlayer();
    BodyC* body = golfer ? golfer->GetBody() : nullptr;
    if (!body || !m_Viewer)
        return;
    // From the golfer's aim as it stands, which the viewer's turn follows.
    const float angle = body->GetSkeleton()->GetAimAngle() + step;
    body->GetSkeleton()->SetAimAngle(angle);
    m_Viewer->SetCharacterRotation(angle);
    SetViewAngle(angle);
    // In the head close-up the stance is played again after the turn.
    if (GolferViewMode == 2)
        ReplayHeadStance();
}

void CharacterViewTabShell::RotateLeft() { Rotate(CapRotateStep); }
void CharacterViewTabShell::RotateRight() { Rotate(-CapRotateStep); }

// Applies to male golfers with a motion already begun; others are left as they are. Motion 8 is
// missing from the full-body idle list.
void CharacterViewTabShell::ReplayHeadStance() {
    CPlayer* golfer = m_Golfer.GetPlayer();
    BodyC* body = golfer ? golfer->GetBody() : nullptr;
    if (!body || !golfer->IsMale() || body->GetSkeleton()->GetMostRecentMotionBegun() == 0)
        return;
    for (int motion : {8, 0, 0})
        golfer->PlayMotion(motion, 0, 0, -1);
}

// With a segment of 0 or more, the view is centred on that body part's measured height and yOffset
// is added to it; with -1, yOffset is the height itself. A missing golfer or viewer skips the
// steps that need it, but the mode and idle list are still set.
void CharacterViewTabShell::ApplyView(int mode, bool pose, int segment, float x, float yOffset, float z,
                                      bool setRotation, float rotation, bool drawBody, bool drawClub,
                                      const std::initializer_list<int>& idle) {
    CPlayer* golfer = m_Golfer.GetPlayer();
    BodyC* body = golfer ? golfer->GetBody() : nullptr;
    GolferViewMode = mode;
    EnablePreviewPose(pose);
    // Stays empty until the view is complete, then takes the new view's motions.
    CreatePlayerShell::IdleMotionList.clear();
    float y = yOffset;
    if (segment >= 0 && m_Viewer) {
        // Measured from the origin, or the previous view's offset would be counted in the part's
        // position.
        m_Viewer->SetCharacterPosition(0.0f, 0.0f, 0.0f);
        m_Viewer->SetCharacterRotation(rotation);
        // Motion 0 gives the measurement a known pose, whatever was playing before.
        if (golfer)
            golfer->PlayMotion(0, 0, 0, -1);
        dx81::D3DXVECTOR3 at{};
        if (body)
            body->GetSkeleton()->GetBodyPartWorldPos(segment, at, true, nullptr);
        // Brings the part to the viewer's level: a head at height 70 with an offset of -5 gives y
        // = -75. Without a body, at stays zero and y is just yOffset.
        y = -at.y + yOffset;
    }
    if (m_Viewer) {
        m_Viewer->SetCharacterPosition(x, y, z);
        if (setRotation || segment >= 0)
            m_Viewer->SetCharacterRotation(rotation);
    }
    if (body) {
        body->SetDrawBodyFlag(drawBody);
        body->SetDrawClubFlag(drawClub);
        // Set even when the viewer's rotation is not, because Rotate starts its next step from
        // this angle.
        body->GetSkeleton()->SetAimAngle(rotation);
    }
    CreatePlayerShell::IdleMotionList.assign(idle.begin(), idle.end());
}

// Has no early return, so asking for it again undoes any turn.
void CharacterViewTabShell::ShowFullBody() {
    GolferViewAngle = std::numbers::pi_v<float> / 2.0f;
    if (m_Golfer.IsLeftHanded())
        GolferViewAngle += std::numbers::pi_v<float>;
    ApplyView(1, false, -1, 50.0f, -60.0f, 250.0f, true, GolferViewAngle, true, true,
              {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21});
}

void CharacterViewTabShell::ShowHeadCloseUp() {
    // A repeated request keeps the turn the user has made.
    if (GolferViewMode == 2)
        return;
    GolferViewAngle = std::numbers::pi_v<float> / 2.0f;
    ApplyView(2, true, 6, 8.0f, -5.0f, 39.0f, true, GolferViewAngle, true, true, {0});
}

// Shares mode 3 with the other hand view and ShowClub, so the mode cannot tell whether the view is
// already right, and it is applied on every call.
void CharacterViewTabShell::ShowHandView0(bool near) {
    CPlayer* golfer = m_Golfer.GetPlayer();
    const float turn = golfer && golfer->IsLefty() ? std::numbers::pi_v<float> : 0.0f;
    ApplyView(3, false, 54, near ? -10.0f : 20.0f, -1.5f, near ? 60.0f : 100.0f, true, turn, true, true, {0});
}

void CharacterViewTabShell::ShowHandView180(bool near) {
    CPlayer* golfer = m_Golfer.GetPlayer();
    // Half a turn on from ShowHandView0: pi for a right-handed golfer, and for a left-handed one 2
    // pi, a full circle.
    const float turn = std::numbers::pi_v<float> + (golfer && golfer->IsLefty() ? std::numbers::pi_v<float> : 0.0f);
    ApplyView(3, false, 54, near ? -10.0f : 15.0f, -1.5f, near ? 60.0f : 100.0f, true, turn, true, true, {0});
}

void CharacterViewTabShell::ShowWideHead() {
    if (GolferViewMode == 8)
        return;
    CPlayer* golfer = m_Golfer.GetPlayer();
    // Takes GolferViewAngle as it stands, so an earlier turn carries over into this view.
    ApplyView(8, false, 6, golfer && golfer->IsLefty() ? 20.0f : 15.0f, 0.0f, 75.0f, true, GolferViewAngle, true, true,
              {0});
}

void CharacterViewTabShell::ShowClub() {
    CPlayer* golfer = m_Golfer.GetPlayer();
    BodyC* body = golfer ? golfer->GetBody() : nullptr;
    float y = 40.0f, z = 40.0f;
    // The slider adds up to a fifth of its value to the height: a value of 50 gives h = 10, and
    // club type 2 then stands at y = 40, z = 50.
    ClubViewPlace(body ? body->GetSkeleton()->GetClubType() : -1, GetCRAPSlider(50) * 20 / 100, y, z);
    // The body is not drawn, which leaves the club alone in view.
    ApplyView(3, true, -1, -5.0f, y, z, true, 0.0f, false, true, {0});
}

// Unlike ShowClub, the place is fixed and does not depend on club type or slider, so a repeated
// call has nothing to update.
void CharacterViewTabShell::ShowSecondClub() {
    if (GolferViewMode == 5)
        return;
    ApplyView(5, true, -1, -13.0f, 30.0f, 80.0f, true, 0.0f, false, true, {0});
}

void CharacterViewTabShell::ShowThirdClub() {
    if (GolferViewMode == 6)
        return;
    ApplyView(6, true, -1, -8.0f, 5.0f, 50.0f, true, 0.0f, false, true, {0});
}
