// The HUD's creation, layout, persistence and focus.
#include "ingame/InterfaceControlShell.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ingame/ClubIndicatorShell.h"
#include "ingame/DistanceIndicatorShell.h"
#include "ingame/GolfToolBar.h"
#include "ingame/LieIndicatorShell.h"
#include "ingame/MenuIndicatorShell.h"
#include "ingame/OverheadViewShell.h"
#include "ingame/RotateBtnShell.h"
#include "ingame/MiniScoreShell.h"
#include "ingame/HoleClockShell.h"
#include "ingame/ShotRiskMeterShell.h"
#include "ingame/TCSFeedbackShell.h"
#include "shell/HudAccess.h"
#include "ingame/ShotSetupIndicatorShell.h"
#include "ingame/SwingToggleIndicator.h"
#include "ingame/WindIndicatorShell.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/Body.h"
#include "interfaces/Course.h"
#include "interfaces/CourseLifeManager.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfBall.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferData.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/UtilFunctions.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/RegEntry.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/TextInfo.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {

// Returned by LoadShadeColor when the registry holds no usable shade value.
constexpr DWORD HudDefaultShade = 0x00400000;

// Ties a panel id to its corner on a 1024 by 768 screen, the size DefaultPoint scales from. A
// panel without a row here gets (0, 0) as its default point.
struct HudDefault {
    int Id;
    int X;
    int Y;
};
// The panels' default top-left corners in design units.
constexpr HudDefault HudDefaults[] = {
    {IndicatorId_Distance, 599, 730},     {IndicatorId_Lie, 925, 730},         {IndicatorId_Wind, 815, 730},
    {IndicatorId_ShotSetup, 57, 730},     {IndicatorId_Menu, 3, 730},          {IndicatorId_Club, 483, 730},
    {IndicatorId_OverheadView, 620, 195}, {IndicatorId_ShotRiskMeter, 1, 35},  {IndicatorId_TCSFeedback, 560, 560},
    {IndicatorId_MiniScore, 564, 11},     {IndicatorId_HoleClock, 480, 3},
};

// The kernel is tested before the settings are asked for, so the result is null while there is no
// kernel. Callers have to test it.
CGameSettings* HudGameSettings() {
    CSystemCommand system;
    return system.Kernel() ? system.GetGameSettings() : nullptr;
}

// Null without a kernel. ShowAllIndicators and HideAllIndicators treat that like dynamic cameras
// being off and drop the fade time to 0.
CRenderSettings* HudRenderSettings() {
    CSystemCommand system;
    return system.Kernel() ? system.GetRenderSettings() : nullptr;
}

// A 4-byte value of the HUD's key; 0 when it is missing or not exactly 4 bytes.
LONG ReadHudLong(const char* name, bool& present) {
    BYTE bytes[8] = {};
    RegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryKey);
    // The length GetValue returns has to be exactly 4, so a value of another size counts as
    // missing instead of being read in part.
    present = entry.IsOpen() && entry.GetValue(name, bytes, sizeof bytes) == 4;
    if (!present)
        return 0;
    LONG value;
    // Copying the bytes avoids reading a LONG through a pointer to a byte buffer, which could
    // break alignment and aliasing rules.
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Stores the four raw bytes of the LONG, the exact length ReadHudLong insists on when it reads the
// value back.
void WriteHudLong(const char* name, LONG value) {
    CreateRegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryKey);
    entry.SetValue(name, &value, sizeof value, REG_BINARY);
}

} // namespace

// Indices run from 1 to 8 and the order is not straight: index 4 gives type 7, index 5 gives type
// 4 and index 8 gives type 9. Anything outside that range gives 0.
int ShotSetupIndexToShotType(int index) {
    static constexpr int Types[] = {1, 2, 3, 7, 4, 5, 6, 9};
    return index >= 1 && index <= 8 ? Types[index - 1] : 0;
}

// Reverses ShotSetupIndexToShotType, except that types 8 and 9 share index 8. Type 8 therefore
// becomes index 8 and comes back as type 9. Types outside 1 to 9 give 0. The two tables have to be
// changed together.
int ShotTypeToShotSetupIndex(int type) {
    static constexpr int Indices[] = {1, 2, 3, 5, 6, 7, 4, 8, 8};
    return type >= 1 && type <= 9 ? Indices[type - 1] : 0;
}

// Each axis is scaled on its own and the fraction is cut off. On a 1280 by 960 screen both factors
// are 1.25, so the lie panel's (925, 730) becomes (1156, 912). An id without a row gives (0, 0).
CPoint InterfaceControlShell::DefaultPoint(int id, int screenWidth, int screenHeight) {
    const double sx = screenWidth / 1024.0;
    const double sy = screenHeight / 768.0;
    for (const HudDefault& row : HudDefaults)
        if (row.Id == id)
            return CPoint(static_cast<int>(row.X * sx), static_cast<int>(row.Y * sy));
    return CPoint(0, 0);
}

CPoint InterfaceControlShell::GetDefaultPoint(int id) const { return DefaultPoint(id, m_ScreenWidth, m_ScreenHeight); }

// The HUD as the save screens reach it.
class InterfaceHudAccess : public CHudAccess {
public:
    // The adapter only borrows the HUD. The HUD holds the adapter in m_HudAccess, so the pointer
    // stays valid for as long as the adapter exists.
    explicit InterfaceHudAccess(InterfaceControlShell* hud) : m_Hud(hud) {}
    int GetHudGame() override { return m_Hud->GetGame(); }
    int GetHudPlayer() override { return m_Hud->GetPlayer(); }
    // Both flags are true, so the overhead view, the swing feedback and the grid go away together
    // with the other panels.
    void HideHud(int milliseconds) override { m_Hud->HideAllIndicators(milliseconds, true, true); }
    void ShowHud(int milliseconds) override { m_Hud->ShowAllIndicators(milliseconds); }

private:
    InterfaceControlShell* m_Hud;
};

// Every panel of the HUD once, in the order of its fades, with the parts it takes: placed at
// its default point when the screen size changes, added as the HUD's child when it enters
// (the shot set-up is a control and the swing toggle comes and goes with shot lessons), and
// enabled with the others when the HUD shows. The overhead view fades on its own.
struct InterfaceControlShell::PanelRole {
    // Also the panel's index in m_Panels, which is how PanelsIn gets from a row to the live panel.
    IndicatorId Id;
    // Reaches further than fading: Panels() is built from this flag, so it also decides which
    // panels hear of a new game or player, are disabled on hiding and are searched by
    // FindIndicator. The overhead view lacks it and is handled by name in those places.
    bool Faded;
    bool Placed;
    bool AddedOnEnter;
    bool EnabledOnShow;
};

// PanelsIn returns panels in the order of these rows, and a panel without a row is skipped by
// every loop built on it. The swing toggle is not marked as placed, in keeping with its having no
// row in HudDefaults.
const InterfaceControlShell::PanelRole InterfaceControlShell::HudPanelRoles[] = {
    {IndicatorId_Menu, true, true, true, true},
    {IndicatorId_Distance, true, true, true, true},
    {IndicatorId_Lie, true, true, true, true},
    {IndicatorId_ShotRiskMeter, true, true, true, true},
    {IndicatorId_Wind, true, true, true, true},
    {IndicatorId_Club, true, true, true, false},
    {IndicatorId_ShotSetup, true, true, false, false},
    {IndicatorId_SwingToggle, true, false, false, true},
    {IndicatorId_HoleClock, true, true, true, false},
    {IndicatorId_TCSFeedback, true, true, true, false},
    {IndicatorId_MiniScore, true, true, true, true},
    {IndicatorId_OverheadView, false, true, true, false},
};

// The order of the steps matters. The screen size has to be known before the first panel is made,
// because GetDefaultPoint reads it, and the panels have to exist before CheckScreenSize can move
// them. Panels that do not yet have the HUD as their parent are attached later, in Enter.
InterfaceControlShell::InterfaceControlShell(CShell* owner)
    : CAnimatedDisplayShell(owner ? CRect(*owner->GetRect()) : hud::FullScreen(), 0), m_Owner(owner) {
    // The HUD is drawn with the round, under every box or pop-up opened over it.
    SetDrawLayer(DrawLayer_Round);
    const CRect ownerRect = owner ? CRect(*owner->GetRect()) : hud::FullScreen();
    OnParentResized(POINT{ownerRect.left, ownerRect.top}, SIZE{ownerRect.Width(), ownerRect.Height()});
    // -1 stands for no golfer. FocusGolfer returns null for it, and selecting player 0 for the
    // first time still counts as a change.
    m_TurnPlayer = -1;
    m_FocusPlayer = -1;

    // The box is 49 wide and starts at x = -50, so the button begins just left of the origin, out
    // of view until it is moved.
    auto* aimInfo = new ButtonInfo(GetBmpInstance(), State_AimButton, CPoint(-50, 0), CRect(0, 0, 49, 36), 0xFFFF,
                                   0xFFFF, 0, ButtonState_Up);
    m_AimButton = new RotateBtnShell(this, aimInfo);
    m_AimButton->SetCommandTarget(this);

    // Scaling follows the full screen and not the owner's rectangle, so default points do not
    // depend on the size of the owner.
    const CRect screen = hud::FullScreen();
    m_ScreenWidth = screen.Width();
    m_ScreenHeight = screen.Height();
    m_ScaleX = static_cast<float>(m_ScreenWidth / 1024.0);
    m_ScaleY = static_cast<float>(m_ScreenHeight / 768.0);

    // The panels of the shot set-up, club, overhead view, swing feedback, hole clock, shot risk
    // and mini score join here in their places of this order.
    m_Panels[IndicatorId_OverheadView] = new OverheadViewShell(this, GetDefaultPoint(IndicatorId_OverheadView));
    m_Panels[IndicatorId_Menu] = new MenuIndicatorShell(this, GetDefaultPoint(IndicatorId_Menu));
    GetMenu()->Show();
    m_Panels[IndicatorId_Distance] = new DistanceIndicatorShell(this, GetDefaultPoint(IndicatorId_Distance));
    m_Panels[IndicatorId_Lie] = new LieIndicatorShell(this, GetDefaultPoint(IndicatorId_Lie));
    m_Panels[IndicatorId_Wind] = new WindIndicatorShell(this, GetDefaultPoint(IndicatorId_Wind));
    m_Panels[IndicatorId_Club] = new ClubIndicatorShell(this, GetDefaultPoint(IndicatorId_Club));
    // Naming the base class runs IndicatorShell's Show directly and bypasses any override in the
    // club panel.
    GetClub()->IndicatorShell::Show();
    m_Panels[IndicatorId_ShotSetup] = new ShotSetupIndicatorShell(this, GetDefaultPoint(IndicatorId_ShotSetup));
    m_Panels[IndicatorId_HoleClock] = new HoleClockShell(this, GetDefaultPoint(IndicatorId_HoleClock));
    m_Panels[IndicatorId_ShotRiskMeter] = new ShotRiskMeterShell(this, GetDefaultPoint(IndicatorId_ShotRiskMeter));
    m_Panels[IndicatorId_MiniScore] = new MiniScoreShell(this, GetDefaultPoint(IndicatorId_MiniScore));
    m_Panels[IndicatorId_TCSFeedback] = new TCSFeedbackShell(this, GetDefaultPoint(IndicatorId_TCSFeedback));

    CGameSettings* settings = HudGameSettings();
    // The team mate button is made only for this type of play and only outside replays, which is
    // why the other methods test its pointer before using it.
    if (settings && settings->TypeOfPlay() == TypeOfPlay_17 && !settings->IsReplayRunning() && !settings->IsLoadedReplay()) {
        std::string label;
        GetString(static_cast<DWORD>(State_TeamMate), label);
        // Only ASCII bytes are raised to upper case. Bytes from 0x80 up pass unchanged, so
        // accented or multibyte characters in a translated label are not damaged, and taking an
        // unsigned char keeps negative values away from toupper.
        std::transform(label.begin(), label.end(), label.begin(), [](unsigned char c) {
            return static_cast<char>(c < 0x80 ? std::toupper(c) : c);
        });
        // Position and size are scaled by hand here because the button has no row in HudDefaults.
        // At a scale of 1.25 the box is 143 by 40.
        const CRect box(0, 0, static_cast<int>(115 * m_ScaleX), static_cast<int>(32 * m_ScaleY));
        auto* text = new TextInfo(label.c_str(), box, static_cast<int>(10 * m_ScaleX), 5, 0xFFFFFF, 0xFFFFFFFF,
                                  false, 0.0f);
        text->SetFormat(37);
        text->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
        text->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
        // The font size never drops below 8. A screen 640 wide would give 10 * 0.625 = 6, which is
        // raised to 8.
        text->SetFont(std::max(8, static_cast<int>(10 * m_ScaleX)), "QVX Sans", false, true, -1);
        auto* info = new ButtonInfo(GetBmpInstance(), State_TeamMate,
                                    CPoint(static_cast<int>(475 * m_ScaleX), static_cast<int>(695 * m_ScaleY)), box,
                                    12021, 12020, 0, ButtonState_Up);
        m_TeamMateButton = new CHighlightBtnShell(this, info, nullptr, text, true, m_ScaleX, 1.0f, 0);
        m_TeamMateButton->SetSortOrder(static_cast<SortOrder>(36));
        // Faded out at once, so the button starts hidden until ShowAllIndicators finds a local
        // human in focus.
        m_TeamMateButton->Animate::FadeOut(0);
        AddControl(m_TeamMateButton, true);
    }

    CheckScreenSize();
    OnParentResized(POINT{ownerRect.left, ownerRect.top}, SIZE{ownerRect.Width(), ownerRect.Height()});
    m_HudAccess = std::make_unique<InterfaceHudAccess>(this);
    // Registered last, so a caller that hides or shows the HUD through the adapter finds all the
    // panels built.
    SetRunningHud(m_HudAccess.get());
}

// Runs before the members are destroyed, so the adapter still exists while it is being withdrawn.
InterfaceControlShell::~InterfaceControlShell() { ForgetRunningHud(m_HudAccess.get()); }

// Sends the placed panels back to their default points when the stored screen size differs from
// the present one, since positions chosen for another size may no longer fit. A missing value
// reads as 0, which matches no real screen, so a first run takes this path too.
void InterfaceControlShell::CheckScreenSize() {
    bool present = false;
    const LONG width = ReadHudLong("ScreenWidth", present);
    const LONG height = ReadHudLong("ScreenHeight", present);
    if (width == m_ScreenWidth && height == m_ScreenHeight)
        return;
    // Storing the new size lets the next start at the same size return early and leave the panels
    // where they are.
    WriteHudLong("ScreenWidth", m_ScreenWidth);
    WriteHudLong("ScreenHeight", m_ScreenHeight);
    for (IndicatorShell* panel : PanelsIn(&PanelRole::Placed))
        if (panel)
            panel->SetPosition(GetDefaultPoint(panel->GetId()));
}

// The parent tests keep a panel that already belongs to the HUD from being added a second time.
void InterfaceControlShell::Enter() {
    CGolfShell::Enter();
    AddControl(m_AimButton, true);
    if (GetShotSetup() && GetShotSetup()->GetParent() != this)
        AddControl(GetShotSetup(), true);
    for (IndicatorShell* panel : PanelsIn(&PanelRole::AddedOnEnter))
        if (panel && panel->GetParent() != this)
            AddChild(panel);
    if (GetLie())
        GetLie()->IndicatorShell::Show();
    if (GetWind())
        GetWind()->IndicatorShell::Show();
}

// The HUD keeps plain pointers to its children, so a removed child must be cleared from every
// place that holds it. The null tests throughout the class rely on this.
void InterfaceControlShell::OnChildRemoved(CShell* child) {
    for (IndicatorShell*& panel : m_Panels)
        if (panel == child)
            panel = nullptr;
    if (child == m_AimButton)
        m_AimButton = nullptr;
    if (child == m_TeamMateButton)
        m_TeamMateButton = nullptr;
    CAnimatedDisplayShell::OnChildRemoved(child);
}

// Turns a corner and a size into a rectangle: a corner at (100, 50) with a size of 800 by 600
// gives (100, 50, 900, 650).
void InterfaceControlShell::OnParentResized(POINT parentTopLeft, SIZE parentSize) {
    m_Rect = CRect(parentTopLeft.x, parentTopLeft.y, parentTopLeft.x + parentSize.cx, parentTopLeft.y + parentSize.cy);
    CGolfShell::SetPosition(parentTopLeft, parentSize);
}

unsigned InterfaceControlShell::GetLayer() { return 10; }

// Gives 0 for every point, so the HUD's full-screen rectangle does not itself count as something
// under the mouse.
int InterfaceControlShell::QueryAtPoint(POINT, int) { return 0; }

// Goes straight to CGolfShell and so passes over any handling in CAnimatedDisplayShell.
bool InterfaceControlShell::OnSetCursor(MouseInput* input) { return CGolfShell::OnSetCursor(input); }


// Takes a pointer to one of the PanelRole flags and collects the slots of the rows where it is
// set. Empty slots come back as null, so callers test each entry. The result is a copy, and later
// changes to m_Panels do not show in it.
std::vector<IndicatorShell*> InterfaceControlShell::PanelsIn(bool PanelRole::*role) const {
    std::vector<IndicatorShell*> panels;
    for (const PanelRole& panel : HudPanelRoles)
        if (panel.*role)
            panels.push_back(m_Panels[panel.Id]);
    return panels;
}

// The eleven panels that fade together. The overhead view is left out, so callers that need it
// must deal with it separately.
std::vector<IndicatorShell*> InterfaceControlShell::Panels() const { return PanelsIn(&PanelRole::Faded); }

// This getter and those below return null for an empty slot. The cast is unchecked and relies on
// the constructor or AddSwingToggle having put the right class there.
MenuIndicatorShell* InterfaceControlShell::GetMenu() const { return static_cast<MenuIndicatorShell*>(m_Panels[IndicatorId_Menu]); }
DistanceIndicatorShell* InterfaceControlShell::GetDistance() const { return static_cast<DistanceIndicatorShell*>(m_Panels[IndicatorId_Distance]); }
LieIndicatorShell* InterfaceControlShell::GetLie() const { return static_cast<LieIndicatorShell*>(m_Panels[IndicatorId_Lie]); }
WindIndicatorShell* InterfaceControlShell::GetWind() const { return static_cast<WindIndicatorShell*>(m_Panels[IndicatorId_Wind]); }
ClubIndicatorShell* InterfaceControlShell::GetClub() const { return static_cast<ClubIndicatorShell*>(m_Panels[IndicatorId_Club]); }
ShotSetupIndicatorShell* InterfaceControlShell::GetShotSetup() const { return static_cast<ShotSetupIndicatorShell*>(m_Panels[IndicatorId_ShotSetup]); }
ShotRiskMeterShell* InterfaceControlShell::GetShotRisk() const { return static_cast<ShotRiskMeterShell*>(m_Panels[IndicatorId_ShotRiskMeter]); }
HoleClockShell* InterfaceControlShell::GetHoleClock() const { return static_cast<HoleClockShell*>(m_Panels[IndicatorId_HoleClock]); }
TCSFeedbackShell* InterfaceControlShell::GetSwingFeedback() const { return static_cast<TCSFeedbackShell*>(m_Panels[IndicatorId_TCSFeedback]); }
SwingToggleIndicator* InterfaceControlShell::GetSwingToggle() const { return static_cast<SwingToggleIndicator*>(m_Panels[IndicatorId_SwingToggle]); }
MiniScoreShell* InterfaceControlShell::GetMiniScore() const { return static_cast<MiniScoreShell*>(m_Panels[IndicatorId_MiniScore]); }
OverheadViewShell* InterfaceControlShell::GetOverheadView() const { return static_cast<OverheadViewShell*>(m_Panels[IndicatorId_OverheadView]); }

// Compares the id each panel reports for itself, then tries the overhead view, which Panels()
// leaves out. Null means the panel does not exist at the moment.
IndicatorShell* InterfaceControlShell::FindIndicator(int id) const {
    for (IndicatorShell* panel : Panels())
        if (panel && panel->GetId() == id)
            return panel;
    if (GetOverheadView() && GetOverheadView()->GetId() == id)
        return GetOverheadView();
    return nullptr;
}

// Does nothing if the toggle already exists. A new toggle has missed the earlier SelectGame and
// SelectPlayer calls, so it is given the current game and focused player here.
void InterfaceControlShell::AddSwingToggle() {
    if (GetSwingToggle())
        return;
    m_Panels[IndicatorId_SwingToggle] = new SwingToggleIndicator(this, CPoint(0, 0));
    AddChild(GetSwingToggle());
    GetSwingToggle()->SelectGame(GetGame());
    GetSwingToggle()->SelectPlayer(m_FocusPlayer);
}

void InterfaceControlShell::RemoveSwingToggle() {
    if (!GetSwingToggle())
        return;
    SwingToggleIndicator* toggle = GetSwingToggle();
    // The slot is emptied before the removal, so nothing that runs during RemoveChild can reach
    // the toggle through the HUD.
    m_Panels[IndicatorId_SwingToggle] = nullptr;
    RemoveChild(toggle);
}

void InterfaceControlShell::SelectGame(int game) {
    // The HUD's own command is switched first, since FocusGolfer and RenderGolferPortrait look
    // players up through it.
    m_GameCommand.Select(game);
    if (GetOverheadView())
        GetOverheadView()->SelectGame(game);
    for (IndicatorShell* panel : Panels())
        if (panel)
            panel->SelectGame(game);
}

void InterfaceControlShell::SelectPlayer(int player) {
    // The shot types depend on where the ball lies: the same golfer's next shot may allow others.
    if (GetShotSetup())
        GetShotSetup()->SelectPlayer(player);
    // For an unchanged player only the shot set-up above is refreshed, and the rest is skipped.
    if (player == m_FocusPlayer)
        return;
    m_FocusPlayer = player;
    if (GetOverheadView())
        GetOverheadView()->SelectPlayer(player);
    for (IndicatorShell* panel : Panels())
        if (panel && panel != GetShotSetup())
            panel->SelectPlayer(player);
    UpdateControlsForPlayer();
    CSystemCommand system;
    // Hands the focus on to the course life manager. Any missing link in the chain skips this
    // step, while the HUD's own change of focus stands.
    if (CGolfKernel* kernel = system.Kernel())
        if (CCourseManager* courses = kernel->CourseManager())
            if (CCourse* course = courses->GetCourse(-1))
                if (CourseLifeManager* life = course->GetCourseLifeManager())
                    life->SetFocusPlayerID(player);
}

// The state is added only when the player really changes, so repeated calls with the same player
// have no effect.
void InterfaceControlShell::SetTurnPlayer(int player) {
    if (player == m_TurnPlayer)
        return;
    m_TurnPlayer = player;
    AddState(State_TurnPlayer);
}

// Null before any player has been focused, so callers must test the result.
CPlayer* InterfaceControlShell::FocusGolfer() {
    return m_FocusPlayer >= 0 ? m_GameCommand.GetPlayer(m_FocusPlayer) : nullptr;
}

// Lets only a local human work the aim button, shot set-up and club. Without a golfer, a ball or
// the aim button it returns early and leaves all three as they were.
void InterfaceControlShell::UpdateControlsForPlayer() {
    CPlayer* golfer = FocusGolfer();
    if (!golfer || !golfer->GetGolfBall() || !m_AimButton)
        return;
    IndicatorShell* golferPanels[] = {GetShotSetup(), GetClub()};
    if (golfer->IsLocalHuman()) {
        // Being a local human is not enough for the aim button: aiming must be allowed at this
        // moment too. The shot set-up and club are enabled either way.
        if (CanLocalPlayerAim())
            m_AimButton->Enable();
        else
            m_AimButton->Disable();
        for (IndicatorShell* panel : golferPanels)
            if (panel)
                panel->Enable();
    } else {
        m_AimButton->SetSlopeVisible(false, false);
        m_AimButton->Disable();
        for (IndicatorShell* panel : golferPanels)
            if (panel)
                panel->Disable();
    }
}

// Fades the panels in and then enables them, but does nothing once a replay has started. The club
// and shot set-up are missing from the enabling loop because they depend on who is in focus, which
// UpdateControlsForPlayer settles afterwards.
void InterfaceControlShell::ShowAllIndicators(int milliseconds) {
    CGameSettings* settings = HudGameSettings();
    if (settings && settings->IsReplayStarted())
        return;
    CRenderSettings* render = HudRenderSettings();
    // Without dynamic cameras the panels appear at once, whatever time the caller asked for.
    if (!render || !render->DynamicCameras())
        milliseconds = 0;
    // Negative times are raised to 0 before the cast. Otherwise -1 would become 4294967295
    // milliseconds.
    const DWORD ms = static_cast<DWORD>(std::max(0, milliseconds));
    for (IndicatorShell* panel : Panels())
        if (panel)
            panel->FadeIn(ms);
    if (GetOverheadView())
        GetOverheadView()->FadeIn(ms);
    for (IndicatorShell* panel : PanelsIn(&PanelRole::EnabledOnShow))
        if (panel)
            panel->Enable();
    UpdateControlsForPlayer();
    if (GetOverheadView()) {
        GetOverheadView()->Enable();
        GetOverheadView()->FadeIn(ms);
    }
    CPlayer* golfer = FocusGolfer();
    // The button belongs to a local human's turn, so it is not faded in while another golfer has
    // the focus.
    if (m_TeamMateButton && golfer && golfer->IsLocalHuman())
        m_TeamMateButton->Animate::FadeIn(ms);
    // The grid is shown only before the shot and with the golfer standing less than one unit from
    // the ball, so it does not appear while the golfer is still elsewhere.
    if (golfer && golfer->GetBodyPosition() && golfer->GetGolfBall() && golfer->Preshot()) {
        const APosition ball = golfer->GetGolfBall()->GetPosition().GetLocation();
        if (golfer->GetBodyPosition()->GetLocation().DistanceFrom(&ball) < 1.0f)
            CAnimationCommand().SetGridVisible(true, false);
    }
}

// Fades and disables the panels. The two flags decide whether the overhead view with the swing
// feedback, and the grid, go as well. The overhead view is disabled in either case, even when it
// stays visible.
void InterfaceControlShell::HideAllIndicators(int milliseconds, bool withOverhead, bool withGrid) {
    CRenderSettings* render = HudRenderSettings();
    if (!render || !render->DynamicCameras())
        milliseconds = 0;
    const DWORD ms = static_cast<DWORD>(std::max(0, milliseconds));
    const std::vector<IndicatorShell*> panels = Panels();
    for (IndicatorShell* panel : panels)
        if (panel && panel != GetSwingFeedback())
            panel->FadeOut(ms);
    if (m_TeamMateButton)
        m_TeamMateButton->Animate::FadeOut(ms);
    if (m_AimButton)
        m_AimButton->SetSlopeVisible(false, false);
    for (IndicatorShell* panel : panels)
        if (panel)
            panel->Disable();
    if (GetOverheadView())
        GetOverheadView()->Disable();
    CAnimationCommand animations;
    // The grid is switched off only if it is showing, so a hidden grid gets no needless command.
    if (withGrid && animations.GetGridVisible())
        animations.SetGridVisible(false, true);
    // The overhead view and the swing feedback stay through the swing's fade and go with the others'.
    if (withOverhead && GetOverheadView())
        GetOverheadView()->FadeOut(ms);
    if (withOverhead && GetSwingFeedback())
        GetSwingFeedback()->SlideOut(ms);
}

// Sets one fade level on the panels directly, with no duration, and leaves the overhead view
// alone. During a running replay it does nothing. The slope display and the grid are switched off
// whatever the level.
void InterfaceControlShell::FadeAllIndicators(float level) {
    CGameSettings* settings = HudGameSettings();
    if (settings && settings->IsReplayRunning())
        return;
    for (IndicatorShell* panel : Panels())
        if (panel)
            panel->Fade(level);
    if (m_AimButton)
        m_AimButton->SetSlopeVisible(false, false);
    CAnimationCommand().SetGridVisible(false, false);
}

// Unlike ReadHudLong, this gives a default colour when the value is missing or has the wrong
// length. A stored 0 is valid and is returned as it is.
DWORD InterfaceControlShell::LoadShadeColor() {
    BYTE bytes[8] = {};
    RegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryKey);
    if (!entry.IsOpen() || entry.GetValue("ShadeColor", bytes, sizeof bytes) != 4)
        return HudDefaultShade;
    DWORD color;
    std::memcpy(&color, bytes, sizeof color);
    return color;
}

// Writes four bytes of binary data, the length LoadShadeColor accepts.
void InterfaceControlShell::SaveShadeColor(DWORD color) {
    CreateRegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryKey);
    entry.SetValue("ShadeColor", &color, sizeof color, REG_BINARY);
}

namespace {

// Only the first FrameCount entries of Frames are meant to be used. The rest of the six are zero,
// so the count must match the frames listed.
struct PortraitPose {
    const char* File;
    int Frames[6];
    int FrameCount;
};
// RenderGolferPortrait draws from this table with a literal 11, so adding or removing a row means
// changing that number too.
constexpr PortraitPose MalePoses[] = {
    {"gplrx+33.x", {21, 30}, 2},  {"gplrx+67.x", {30, 39}, 2},  {"gplrx+03.x", {24}, 1},
    {"gplrx+117.x", {18, 42}, 2}, {"gplrx+119.x", {33}, 1},     {"gplrx+56.x", {36}, 1},
    {"gplrx+83.x", {18}, 1},      {"gplrx+05.x", {15, 27, 33, 48, 51, 57}, 6},
    {"g7lrx+07.x", {27, 39}, 2},  {"gdlrx+01.x", {27, 30}, 2},  {"gdlrx+52.x", {30, 78}, 2},
};
// The matching literal for this table is 8.
constexpr PortraitPose FemalePoses[] = {
    {"fdlrx+55.ska", {15}, 1},  {"fdlrx+56.ska", {33}, 1},  {"fplrx+106.ska", {24}, 1},
    {"fplrx+74.ska", {33}, 1},  {"fplrx+71.ska", {21}, 1},  {"fplrx+118.ska", {30}, 1},
    {"fplrx+62.ska", {18}, 1},  {"fplrx+66.ska", {72}, 1},
};

} // namespace

// Finds the career golfer who carries the current profile's name, puts the body into a random pose
// and renders it to an image in that player's folder. It acts on the golfer's live body, so the
// club and motion set here are not restored by this method.
void InterfaceControlShell::RenderGolferPortrait() {
    char profile[33] = {};
    GetCurrentProfile(profile, sizeof profile);
    CPlayer* golfer = nullptr;
    const int count = m_GameCommand.GetNumPlayers();
    // The search does not stop at the first match, so if several career players share the name the
    // last one is used.
    for (int i = 0; i < count; ++i) {
        CPlayer* candidate = m_GameCommand.GetPlayer(i);
        if (candidate && candidate->IsCareerPlayer() && candidate->GetName() &&
            std::strcmp(candidate->GetName(), profile) == 0)
            golfer = candidate;
    }
    // Casting a null golfer gives null, so the test below covers both no match and a player who is
    // not a CareerPlayer.
    auto* career = dynamic_cast<CareerPlayer*>(golfer);
    if (!career || !golfer->GetBody())
        return;
    const bool male = golfer->IsMale();
    // 11 and 8 are the row counts of the two tables.
    const PortraitPose& pose = male ? MalePoses[random(11)] : FemalePoses[random(8)];
    const int frame = pose.Frames[random(pose.FrameCount)];
    CSystemCommand system;
    CGolfKernel* kernel = system.Kernel();
    CGolferData* data = kernel ? kernel->GolferData() : nullptr;
    // The motion is looked up by file name together with the low 16 bits of the body table's
    // flags. Without golfer data the number is -1.
    const int motion =
        data ? data->FindMotionNumber(pose.File, static_cast<WORD>(golfer->GetBodyTable().Flags & 0xFFFF)) : -1;
    BodyC* body = golfer->GetBody();
    body->ChangeClub(20);
    golfer->PlayMotion(motion, 6, 0, frame);
    // The pose is brought up to date before it is drawn.
    body->WaitForIdle();
    std::string folder;
    career->GetRootPlayerDirectory(folder);
    // With no folder there is nowhere to write, so no image is made, although the pose has already
    // been applied.
    if (folder.empty())
        return;
    // The file name is appended directly, so the folder must end with its own separator.
    const std::string path = folder + "InGameGolfer.tga";
    RenderGolferToTexture(body, path.c_str(), 512, 512, 1.0f, true, false, false, 0);
}
