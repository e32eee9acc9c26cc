/*
 * Draws the risk meter and keeps its bar moving towards the engine's current risk. Messages drive
 * it: a camera focus or refresh shows or hides the panel by the kind of golfer and queues
 * StateNewValue, and Process then notes the old risk, has a new one calculated and repeats
 * StateGlide until the bar arrives. The machine setting and a loaded replay can both keep the
 * panel off. Showing and hiding also pass the tips button to the owner and back, and m_ButtonAdded
 * records who must delete it.
 */
#include "ingame/ShotRiskMeterShell.h"

#include "interfaces/AnimatedText.h"
#include "interfaces/Animation.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Image.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/TextInfo.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {
constexpr DWORD Bitmap_RiskBack = 12310;
constexpr DWORD Bitmap_RiskButton = 12311;
constexpr DWORD Bitmap_RiskButtonLit = 12312;
constexpr DWORD Bitmap_RiskBar = 12313;
constexpr DWORD Text_RiskUpper = 25450;
constexpr DWORD Text_RiskLower = 25451;
constexpr DWORD Text_RiskTips = 25452;
} // namespace

// Without a kernel there are no settings to ask, so the answer is false and the meter stays off.
bool ShotRiskMeterShell::SettingOn() {
    CSystemCommand system;
    CMachineSettings* machine = system.Kernel() ? system.GetMachineSettings() : nullptr;
    return machine && machine->ShowShotRisk();
}

bool ShotRiskMeterShell::LoadedReplay() {
    CSystemCommand system;
    CGameSettings* settings = system.Kernel() ? system.GetGameSettings() : nullptr;
    return settings && settings->IsLoadedReplay();
}

// Linear blend over GlideMilliseconds. From 0.2 to 0.8 after 375 ms the fraction is 0.5 and the
// result 0.5; from 750 ms on it is exactly the current value, so a late call cannot overshoot.
float ShotRiskMeterShell::GlideValue(float previous, float current, DWORD elapsed) {
    if (elapsed >= GlideMilliseconds)
        return current;
    return previous + (static_cast<float>(elapsed) / GlideMilliseconds) * (current - previous);
}

ShotRiskMeterShell::ShotRiskMeterShell(CAnimatedDisplayShell* owner, CPoint position)
    : IndicatorShell(owner, position, IndicatorId_ShotRiskMeter) {
    m_Width = ScaleX(62);
    m_Height = ScaleY(277);
    m_Background = new ShowAnimate(new SurfaceFrame(Bitmap_RiskBack, m_Point, m_ScaleX, m_ScaleY, GetBmpInstance(),
                                                    nullptr),
                                   static_cast<SortOrder>(32), 1, 0);
    // The destructor deletes this picture, so it must not delete itself when its animation ends.
    m_Background->AutoDelete(false);
    const CRect heading(0, 0, ScaleX(40), ScaleY(17));
    m_Lower = hud::MakeText(Text_RiskLower, heading, ScaleY(8), ScaleY(8), 0x11);
    m_Lower->GetTextInfo()->SetFormat(0x11);
    m_Upper = hud::MakeText(Text_RiskUpper, heading, ScaleY(8), ScaleY(8), 0x11);
    m_Upper->GetTextInfo()->SetFormat(0x11);
    CRect bar(m_Point.x + ScaleX(25), m_Point.y + ScaleY(60), m_Point.x + ScaleX(40), m_Point.y + ScaleY(221));
    m_Bar = new ProgressBarVertical(Bitmap_RiskBar, bar, 0.0f, 1.0f, 0.0f, 161);
    m_Bar->SetSortOrder(static_cast<SortOrder>(33));
    m_Bar->AutoDelete(false);
    const CRect box(0, 0, ScaleX(28), ScaleY(20));
    // One line, centred both ways on the button, clear of its dark rim.
    auto* label = new TextInfo(Text_RiskTips, box, ScaleY(8), 0x25, 0, 0xFFFFFFFF, false, 0.0f);
    label->SetFormat(0x25);
    auto* info = new ButtonInfo(GetBmpInstance(), CommandTips, CPoint(0, 0), box, Bitmap_RiskButton,
                                Bitmap_RiskButtonLit, 0, ButtonState_Up);
    m_Button = new CHighlightBtnShell(owner, info, nullptr, label, true, m_ScaleX, m_ScaleY, 0);
    m_Button->SetSortOrder(static_cast<SortOrder>(33));
    m_Button->SetCommandTarget(owner);
    // All parts exist by now, which Show and SetPosition rely on because they use them without
    // null checks. SetPosition comes last so that the parts end up where m_Point finally lies.
    KeepOnScreen();
    Show();
    SetPosition(m_Point);
}

ShotRiskMeterShell::~ShotRiskMeterShell() {
    delete m_Background;
    delete m_Lower;
    delete m_Upper;
    if (m_Bar)
        m_Bar->Show(false);
    delete m_Bar;
    // A button the owner holds is the owner's to delete (it may be gone already); one it does
    // not hold is ours.
    if (!m_ButtonAdded)
        delete m_Button;
}

// Moves every part by its own offset from the panel's top left corner. The bar's offsets (25, 60
// to 40, 221) repeat those in the constructor and must change together with them.
void ShotRiskMeterShell::SetPosition(POINT topLeft, SIZE size) {
    m_Point = CPoint(topLeft.x, topLeft.y);
    hud::MoveTo(m_Background, m_Point);
    hud::MoveTo(m_Upper, CPoint(m_Point.x + ScaleX(10), m_Point.y + ScaleY(26)));
    hud::MoveTo(m_Lower, CPoint(m_Point.x + ScaleX(10), m_Point.y + ScaleY(39)));
    m_Bar->Reposition(m_Point.x + ScaleX(25), m_Point.y + ScaleY(60), m_Point.x + ScaleX(40),
                      m_Point.y + ScaleY(221));
    // The button keeps its present size; only its corner moves.
    const CRect button(*m_Button->GetRect());
    m_Button->SetPosition(POINT{m_Point.x + ScaleX(16), m_Point.y + ScaleY(231)}, SIZE{button.Width(), button.Height()});
    IndicatorShell::SetPosition(m_Point, SizeOr(size));
}

// Refuses in a loaded replay or with the setting off, so callers need not test either first.
// Calling it again while shown is expected, as each camera focus does so.
bool ShotRiskMeterShell::Show() {
    if (LoadedReplay() || !SettingOn())
        return false;
    const bool shown = IndicatorShell::Show();
    if (shown && m_PanelOwner) {
        m_PanelOwner->AddAnimation(m_Background);
        m_PanelOwner->RestartAnimation(m_Upper, 0);
        m_PanelOwner->RestartAnimation(m_Lower, 0);
        // Adds the button once only, however often Show runs before the next Hide.
        if (!m_ButtonAdded)
            m_PanelOwner->AddControl(m_Button, true);
        m_ButtonAdded = true;
        m_Button->Animate::Show();
        m_Bar->Show(true);
    }
    return shown;
}

bool ShotRiskMeterShell::Hide() {
    const bool hidden = IndicatorShell::Hide();
    if (hidden && m_PanelOwner) {
        m_PanelOwner->RemoveAnimation(m_Background);
        m_PanelOwner->RemoveAnimation(m_Upper);
        m_PanelOwner->RemoveAnimation(m_Lower);
        if (m_ButtonAdded) {
            m_PanelOwner->RemoveControl(m_Button, false);
            m_PanelOwner->HideControl(m_Button);
        }
        // The owner has let go of the button, so from here the destructor deletes it unless Show
        // hands it over again.
        m_ButtonAdded = false;
        m_Bar->Show(false);
    }
    return hidden;
}

void ShotRiskMeterShell::FadeIn(DWORD milliseconds) {
    if (!m_Shown || !SettingOn())
        return;
    for (Animate* a : std::initializer_list<Animate*>{m_Background, m_Upper, m_Lower, m_Bar, m_Button})
        a->FadeIn(milliseconds);
}

// Unlike FadeIn, this does not ask for the setting, so a panel still on screen can fade out after
// the setting was turned off.
void ShotRiskMeterShell::FadeOut(DWORD milliseconds) {
    if (!m_Shown)
        return;
    for (Animate* a : std::initializer_list<Animate*>{m_Background, m_Upper, m_Lower, m_Bar, m_Button})
        a->FadeOut(milliseconds);
}

// Sets a level for the background and heading only; the bar and the button are left as they are.
void ShotRiskMeterShell::Fade(float level) {
    if (!m_Shown || !SettingOn())
        return;
    for (Animate* a : std::initializer_list<Animate*>{m_Background, m_Upper, m_Lower})
        a->Fade(level);
}

bool ShotRiskMeterShell::OnMessage(MessageInput* input) {
    switch (input->Code) {
    case GM_CAMERAFOCUSED:
    case GM_REFRESHINDICATORS: {
        CPlayer* golfer = m_PlayerCommand.GetPlayer();
        if (golfer && (golfer->IsRemote() || golfer->IsAIGolfer()))
            Hide();
        else
            Show();
        // Queued even when the panel was just hidden, so the risk is recalculated for every golfer
        // in focus.
        AddState(StateNewValue);
        break;
    }
    case GM_RISKMETERSETTING:
        // Acts only when the panel and the setting disagree, so a repeated message changes
        // nothing.
        if (m_Shown && !SettingOn())
            Hide();
        else if (!m_Shown && SettingOn())
            Show();
        break;
    default:
        break;
    }
    return IndicatorShell::OnMessage(input);
}

unsigned ShotRiskMeterShell::Process() {
    switch (GetState()) {
    case StateNewValue:
        m_Clock.Stamp(0);
        // The old risk must be read before the calculation, or the glide would start at its own
        // end.
        m_Previous = m_PlayerCommand.GetShotRisk();
        m_PlayerCommand.CalculateShotRisk();
        AddState(StateGlide);
        break;
    case StateGlide: {
        const DWORD elapsed = m_Clock.LastStamp(0);
        m_Bar->Update(GlideValue(m_Previous, m_PlayerCommand.GetShotRisk(), elapsed));
        // Queues itself until the time is up. The step that finds 750 ms or more has already set
        // the bar to the final value, so no further step is needed.
        if (elapsed < GlideMilliseconds)
            AddState(StateGlide);
        break;
    }
    default:
        break;
    }
    return IndicatorShell::Process();
}
