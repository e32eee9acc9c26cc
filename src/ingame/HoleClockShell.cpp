/*
 * Gives a golfer in an Internet game a time budget for the hole, shows what is left, and counts
 * and announces overruns. Messages start and stop it: Arm works out the limits and queues a tick,
 * and each tick redraws the text and queues either another tick or the time-up or stroke-limit
 * step, both of which lead back to ticking. Finished intervals are summed per golfer in m_TimeUsed
 * while m_Clock measures the running one, so an interval must be added before the clock is stamped
 * again. The steps act on the golfer selected in m_PlayerCommand, which can differ from the one
 * the panel shows. Clock and warning box point at each other, and each tells the other when it
 * goes.
 */
#include "ingame/HoleClockShell.h"

#include <algorithm>
#include <climits>

#include "interfaces/AnimatedText.h"
#include "interfaces/Animation.h"
#include "interfaces/Animator.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Hole.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/TextInfo.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {
// The hole for which the stroke limit was last set, and the golfer the last score board named;
// they outlive the HUD, which is rebuilt for every round.
int g_ClockStrokeLimitHole = 0;
int g_ClockScoreboardGolfer = -1;

// The control method decides which swing message stops the clock: the first group stops on
// GM_SWINGSTARTED, the second on GM_FADEOUTSWING.
constexpr DWORD ClockSwingStopMethods = ControlMethod4096 | ControlMethod512 | ControlMethod256;
constexpr DWORD ClockFadeStopMethods = ControlMethod1024 | ControlMethod2048;

// Null while there is no kernel, so callers test the result.
CGameSettings* ClockGameSettings() {
    CSystemCommand system;
    return system.Kernel() ? system.GetGameSettings() : nullptr;
}

int ClockFullScreenWidth() { return hud::FullScreen().Width(); }
} // namespace

// ---- the warning box ----

HoleClockViolationShell::HoleClockViolationShell(CShell* owner, HoleClockShell* clock)
    : CPopUpScreen(owner, CRect(0, 0, 380, 180)), m_Clock(clock) {}

// m_Clock is already null after Close, so the clock is not told twice. The drawables are null if
// Enter never ran; otherwise they were created with automatic deletion off and have to leave the
// animator before they are deleted.
HoleClockViolationShell::~HoleClockViolationShell() {
    if (m_Clock)
        m_Clock->OnBoxClosed(this);
    for (Animate* drawable : std::initializer_list<Animate*>{m_Picture, m_Caption, m_Message}) {
        if (!drawable)
            continue;
        RemoveAnimation(drawable);
        delete drawable;
    }
}

CButtonShell* HoleClockViolationShell::GetOkButton() const { return m_Ok; }

void HoleClockViolationShell::Enter() {
    CPopUpScreen::Enter();
    InitDialog(0, true);
    const float a = static_cast<float>(ClockFullScreenWidth()) / 1024.0f;
    const CPoint o(static_cast<int>(637 * a / 2), static_cast<int>(582 * a / 2));
    // Turns design coordinates into screen ones: scale first, then shift by the origin. On a
    // screen 1024 wide the origin is (318, 291), so the button's corner (260, 163) lands at (578,
    // 454).
    auto box = [&](int l, int t, int r, int b) {
        return CRect(static_cast<int>(l * a) + o.x, static_cast<int>(t * a) + o.y, static_cast<int>(r * a) + o.x,
                     static_cast<int>(b * a) + o.y);
    };
    m_Picture = new ShowAnimate(new SurfaceFrame(11144, o, a, GetBmpInstance(), nullptr), static_cast<SortOrder>(37),
                                1, 0);
    m_Picture->AutoDelete(false);

    auto makeText = [&](DWORD textId, const CRect& rect, unsigned format, DWORD colour, int size) {
        TextInfo* info = textId ? new TextInfo(textId, rect, size, format, colour, 0xFFFFFFFF, false, 0.0f)
                                : new TextInfo("", rect, size, format, colour, 0xFFFFFFFF, false, 0.0f);
        info->SetFormat(format);
        info->SetTextColorOn(colour, 0xFFFFFFFF);
        info->SetFont(std::max(1, size), "QVX Sans", false, true, -1);
        auto* text = new AnimatedText(info);
        text->AutoDelete(false);
        text->SetSortOrder(static_cast<SortOrder>(38));
        return text;
    };
    m_Caption = makeText(25535, box(115, 28, 395, 44), 6, 0x000000, static_cast<int>(12 * a));
    m_Message = makeText(0, box(30, 55, 370, 155), 0x14, 0xFFFFFF, static_cast<int>(10 * a));
    // Applies a message that was set before the text object existed.
    if (m_MessageId)
        m_Message->SetText(m_MessageId);

    const CRect button = box(260, 163, 331, 184);
    auto* label = new TextInfo(static_cast<DWORD>(CommandOk), CRect(0, 0, button.Width(), button.Height()),
                               static_cast<int>(10 * a), 5, 0, 0xFFFFFFFF, false, 0.0f);
    label->SetFormat(5);
    auto* info = new ButtonInfo(GetBmpInstance(), CommandOk, button.TopLeft(),
                                CRect(0, 0, button.Width(), button.Height()), 1359, 1360, 0, ButtonState_Up);
    m_Ok = new CHighlightBtnShell(this, info, nullptr, label, true, 1.0f, 1.0f, 0);
    m_Ok->SetSortOrder(static_cast<SortOrder>(37));
    // The box is its own command target, so a click on the button arrives as the state CommandOk
    // that Process looks for.
    m_Ok->SetCommandTarget(this);

    for (Animate* drawable : std::initializer_list<Animate*>{m_Picture, m_Caption, m_Message})
        ShowAnimation(drawable);
    AddControl(m_Ok); // the root heard of the modal box from InitDialog
}

// Works before and after Enter: the id is kept, and the text is changed at once if it already
// exists.
void HoleClockViolationShell::SetMessage(DWORD textId) {
    m_MessageId = textId;
    if (m_Message)
        m_Message->SetText(textId);
}

// The clock is told first and then dropped, so it can open a new box while this one is still
// ending, and the destructor does not report a second time.
void HoleClockViolationShell::Close() {
    if (m_Clock)
        m_Clock->OnBoxClosed(this);
    m_Clock = nullptr;
    OnAccept();
}

bool HoleClockViolationShell::OnMessage(MessageInput* input) {
    if (input->Code == GM_CLOSEWAITBOXES)
        Close();
    return CPopUpScreen::OnMessage(input);
}

unsigned HoleClockViolationShell::Process() {
    if (GetState() == CommandOk)
        Close();
    return CPopUpScreen::Process();
}

// ---- the clock ----

HoleClockShell::HoleClockShell(CAnimatedDisplayShell* owner, CPoint position)
    : IndicatorShell(owner, position, IndicatorId_HoleClock) {
    const CRect box(0, 0, 75, 20);
    auto* info = new TextInfo("", box, 20, 0x25, 0x00FFFF, 0xFFFFFFFF, false, 0.0f);
    info->SetFormat(0x25);
    info->SetTextColorOn(0x00FFFF, 0xFFFFFFFF);
    info->SetFont(std::max(1, static_cast<int>(12 * ClockFullScreenWidth() / 1024)), "QVX Sans", false, true, -1);
    m_Text = new AnimatedText(info);
    m_Text->AutoDelete(false);
    m_Text->SetSortOrder(static_cast<SortOrder>(38));
    if (CGameSettings* settings = ClockGameSettings()) {
        m_SecondsPerStroke = settings->QVNTClockTimePerStroke();
        m_MaxViolations = settings->QVNTClockMaxViolations();
    }
    m_TimeUsed.clear();
    SetPosition(m_Point);
}

// An open box would otherwise call back into a deleted clock. The text must leave the owner's
// animator before it is deleted, since automatic deletion is off.
HoleClockShell::~HoleClockShell() {
    if (m_Box)
        m_Box->ForgetClock();
    if (m_PanelOwner)
        m_PanelOwner->RemoveAnimation(m_Text);
    delete m_Text;
}

// Without this, a new round that starts on the recorded hole number would get no stroke limit,
// because Arm sets one only when the number differs.
void HoleClockShell::ResetProgramWide() {
    g_ClockStrokeLimitHole = 0;
    g_ClockScoreboardGolfer = -1;
}

void HoleClockShell::Enter() {}

// The text is a drawable of its own and has to be moved along with the indicator. The size passed
// in is ignored.
void HoleClockShell::SetPosition(POINT topLeft, SIZE) {
    m_Point = CPoint(topLeft.x, topLeft.y);
    hud::MoveTo(m_Text, m_Point);
    IndicatorShell::SetPosition(m_Point, SIZE{0, 0});
}

bool HoleClockShell::Show() {
    const bool shown = IndicatorShell::Show();
    if (shown && m_PanelOwner)
        m_PanelOwner->RestartAnimation(m_Text, 0);
    return shown;
}

bool HoleClockShell::Hide() {
    const bool hidden = IndicatorShell::Hide();
    if (hidden && m_PanelOwner)
        m_PanelOwner->RemoveAnimation(m_Text);
    return hidden;
}

void HoleClockShell::SelectPlayer(int player) {
    m_PanelGolfer = player;
    IndicatorShell::SelectPlayer(player);
}

void HoleClockShell::FadeIn(DWORD milliseconds) { m_Text->FadeIn(milliseconds); }
void HoleClockShell::FadeOut(DWORD milliseconds) { m_Text->FadeOut(milliseconds); }
void HoleClockShell::Fade(float level) { m_Text->Fade(level); }

// With a maximum of 7, violations 1 to 4 have their own texts, 5 repeats the fourth and 6 gives
// the last warning; 7 gives 0. With a maximum of 2 the first violation is already the last
// warning.
DWORD HoleClockShell::WarningText(int violations, int maximum) {
    if (violations < 1 || violations >= maximum)
        return 0;
    if (violations == maximum - 1)
        return Text_LastWarning;
    // The first four warnings have texts of their own; later ones repeat the fourth.
    return violations <= 4 ? Text_FirstWarning + static_cast<DWORD>(violations - 1) : Text_LaterWarning;
}

// A limit of 125 seconds with 60 used shows 1:05. Once the limit is passed the display stays at
// 0:00.
std::string HoleClockShell::ClockText(std::int64_t limitSeconds, std::int64_t usedSeconds) {
    const std::int64_t left = std::max<std::int64_t>(0, limitSeconds - usedSeconds);
    std::string caption;
    GetString(Text_Caption, caption);
    const std::int64_t seconds = left % 60;
    return caption + " " + std::to_string(left / 60) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

// Looks the golfer up without creating an entry; an unknown golfer has 0.
int HoleClockShell::GetViolations(int golfer) const {
    const auto it = m_Violations.find(golfer);
    return it == m_Violations.end() ? 0 : it->second;
}

std::int64_t HoleClockShell::GetTimeUsed(int golfer) const {
    const auto it = m_TimeUsed.find(golfer);
    return it == m_TimeUsed.end() ? 0 : it->second;
}

// The running interval counts only for the golfer being timed; for others the stored sum is the
// whole answer.
std::int64_t HoleClockShell::UsedMilliseconds(int golfer) const {
    std::int64_t used = GetTimeUsed(golfer);
    if (m_Ticking && golfer == m_TimedGolfer)
        used += m_Clock.LastStamp(0);
    return used;
}

std::string HoleClockShell::GetClockText() {
    std::string text;
    m_Text->GetText(text);
    return text;
}

int HoleClockShell::ActiveGolfers() {
    return m_GameCommand.GetNumActivePlayers();
}

void HoleClockShell::OnBoxClosed(HoleClockViolationShell* box) {
    if (m_Box == box)
        m_Box = nullptr;
}

// An open box is reused and only its text changes, so warnings do not pile up. Without a panel
// owner nothing opens.
void HoleClockShell::OpenBox(DWORD textId) {
    if (!m_Box && m_PanelOwner) {
        m_Box = new HoleClockViolationShell(m_PanelOwner, this);
        m_PanelOwner->AddChild(m_Box);
    }
    if (m_Box)
        m_Box->SetMessage(textId);
}

// Starts or restarts timing for the selected golfer. With force the local-golfer, practice and
// more-than-one-golfer tests are skipped, but an Internet game and a positive limit are still
// required.
void HoleClockShell::Arm(bool force) {
    CPlayer* golfer = m_PlayerCommand.GetPlayer();
    if (!golfer)
        return;
    CGameSettings* settings = ClockGameSettings();
    const bool internet = settings && settings->IsInternetGame();
    const int id = m_PlayerCommand.GetPlayerId();
    if (internet) {
        CHole* hole = golfer->GetCurrentHole();
        const std::int64_t par = hole ? hole->Par() : 0;
        // Host settings of 0 or below mean no clock; a huge product is held to what fits.
        const std::int64_t limit = HostSettingsValid() ? par * m_SecondsPerStroke : 0;
        // Par 4 at 30 seconds per stroke gives 120 seconds. Without a current hole par is 0, so
        // the limit is 0 and the clock does not run.
        m_TimeLimit = static_cast<int>(std::min<std::int64_t>(limit, INT_MAX / 1000));
        const int holeNumber = golfer->CurrentHoleNumber();
        // StrokeLimit sets the value back to 0 when it fires; the recorded hole number then keeps
        // a later Arm on the same hole from setting it again.
        if (m_TimeLimit > 0 && m_StrokeLimit == 0 && holeNumber != g_ClockStrokeLimitHole) {
            m_StrokeLimit = static_cast<int>(std::min<std::int64_t>(par * StrokeLimitFactor, SHRT_MAX));
            g_ClockStrokeLimitHole = holeNumber;
        }
    }
    // Noted even when the clock does not start, since the closing score board and the inactive
    // heartbeat return to this golfer.
    if (golfer->IsLocalHuman())
        m_LocalGolfer = id;
    // The test for internet comes first because it also proves that settings is not null.
    const bool runs = internet && m_TimeLimit > 0 && HostSettingsValid() &&
                      (force || (golfer->IsLocalHuman() && !settings->IsPracticeGame() && ActiveGolfers() > 1));
    if (!runs)
        return;
    // A clock already running keeps what its golfer used so far.
    if (m_Ticking && m_TimedGolfer >= 0)
        m_TimeUsed[m_TimedGolfer] += m_Clock.LastStamp(0);
    // If the panel shows another golfer the clock still runs, but this call does not bring it into
    // view.
    if (m_LocalGolfer == m_PanelGolfer)
        Show();
    m_Clock.Stamp(0);
    m_TimedGolfer = id;
    m_Ticking = true;
    // One queued tick is enough, as a tick queues its own successor; a second would start a
    // parallel chain.
    if (FindState(StateTick, false) < 0)
        AddState(StateTick);
}

// Whole seconds are compared, so with a limit of 120 a use of 119,999 ms still ticks and 120,000
// ms is time up. The stroke limit is checked only while time remains.
void HoleClockShell::Tick() {
    const int id = m_PlayerCommand.GetPlayerId();
    const std::int64_t used = UsedMilliseconds(id) / 1000;
    m_Text->SetText(ClockText(m_TimeLimit, used).c_str());
    if (used < m_TimeLimit) {
        CPlayer* golfer = m_PlayerCommand.GetPlayer();
        if (m_StrokeLimit > 0 && golfer && golfer->GetStrokesThisHole() >= m_StrokeLimit)
            AddState(StateStrokeLimit);
        else
            AddState(StateTick);
    } else if (FindState(StateTimeUp, false) < 0) {
        AddState(StateTimeUp);
    }
    m_Text->FadeIn(0);
}

// The golfer's sum is kept, so the next Arm continues the same budget until a new hole clears it
// or TimeUp replaces it.
void HoleClockShell::Stop() {
    // Only a running interval adds time: a second stop must not count it again.
    if (m_Ticking && m_TimedGolfer >= 0)
        m_TimeUsed[m_TimedGolfer] += m_Clock.LastStamp(0);
    m_Ticking = false;
    RemoveQueued(StateTick);
    Hide();
}

void HoleClockShell::TimeUp() {
    // A golfer left alone is not charged with a violation; the clock just stops.
    if (ActiveGolfers() < 2) {
        Stop();
        return;
    }
    const int id = m_PlayerCommand.GetPlayerId();
    int& violations = m_Violations[id];
    if (violations < INT_MAX)
        ++violations;
    // A new budget starts; what ran over the old one, in milliseconds, carries into it.
    const std::int64_t over = UsedMilliseconds(id) - static_cast<std::int64_t>(m_TimeLimit) * 1000;
    // With a limit of 120 seconds and 121,500 ms used, 1,500 ms count against the new budget. The
    // overrun has to be read before the stamp below, which restarts the running interval.
    m_TimeUsed[id] = std::max<std::int64_t>(0, over);
    m_Clock.Stamp(0);
    m_TimedGolfer = id;
    m_Ticking = true;
    m_Text->FadeIn(700);
    // With a maximum of 3, the first two overruns only warn; the third and any later one send the
    // network command.
    if (violations < m_MaxViolations) {
        OpenBox(WarningText(violations, m_MaxViolations));
    } else {
        NetworkCommand().SendPlayerShotClockStart(id);
        m_Text->SetText(ClockText(0, 0).c_str());
        OpenBox(Text_MaxReached);
    }
    if (FindState(StateTick, false) < 0)
        AddState(StateTick);
}

// The golfer may have changed since the tick queued this step, so the command and the box depend
// on who is selected now.
void HoleClockShell::StrokeLimit() {
    CPlayer* golfer = m_PlayerCommand.GetPlayer();
    if (golfer && golfer->IsLocalHuman() && ActiveGolfers() > 1) {
        NetworkCommand().SendPlayerShotClockStart(m_PlayerCommand.GetPlayerId());
        OpenBox(Text_StrokeLimit);
    }
    // Once per hole, whoever it fired for.
    m_StrokeLimit = 0;
    // The tick that led here queued this step instead of another tick, so ticking has to be
    // resumed or the display would stand still.
    if (FindState(StateTick, false) < 0)
        AddState(StateTick);
}

// Arm's unforced conditions without the Internet test, which the positive limit stands for, since
// Arm sets it only in an Internet game.
bool HoleClockShell::StillNeeded() {
    CPlayer* golfer = m_PlayerCommand.GetPlayer();
    CGameSettings* settings = ClockGameSettings();
    return golfer && golfer->IsLocalHuman() && m_TimeLimit > 0 && settings && !settings->IsPracticeGame() &&
           ActiveGolfers() >= 2;
}

// Runs the arm, tick and time-up steps directly instead of through Process. They read the selected
// golfer, so the local one is selected for the duration and the panel's golfer is put back at the
// end.
void HoleClockShell::InactiveTick() {
    const int previous = m_PanelGolfer;
    m_PlayerCommand.Select(m_GameCommand.GetGameID(), m_LocalGolfer);
    if (FindState(StateTick, true) < 0) {
        Arm(false);
    } else {
        // The queued tick goes first because Tick queues its own successor.
        RemoveQueued(StateTick);
        UpdateGlobalClock();
        Tick();
    }
    // Tick may have queued this state a moment ago, so an overrun is handled within the same
    // heartbeat.
    if (FindState(StateTimeUp, true) >= 0)
        TimeUp();
    m_PlayerCommand.Select(m_GameCommand.GetGameID(), previous);
}

bool HoleClockShell::OnMessage(MessageInput* input) {
    // The golfer's control method, read only for the swing messages that need it.
    auto method = [this] {
        CPlayer* golfer = m_PlayerCommand.GetPlayer();
        return golfer ? golfer->GetControlMethod(true) : 0;
    };
    switch (input->Code) {
    case GM_NET_PLAYERLEAVING:
        if (m_Ticking && ActiveGolfers() <= 1)
            Stop();
        break;
    case GM_SWINGSTARTED:
        if (method() & ClockSwingStopMethods)
            Stop();
        break;
    case GM_FADEOUTSWING:
        if (method() & ClockFadeStopMethods)
            Stop();
        break;
    case GM_CAMERAFOCUSED:
        // Arming is left to the next Process call instead of being done inside the message.
        AddState(StateArm);
        break;
    case GM_CLOSESCOREBOARD:
        // The golfer on the panel is noted before SelectPlayer replaces it; GM_HOLECLOCKRESET
        // switches back to this one.
        g_ClockScoreboardGolfer = m_PanelGolfer;
        SelectPlayer(m_LocalGolfer);
        Arm(true);
        break;
    case GM_HOLESTARTED:
        // A new hole clears the time used but not the violations, which go on adding up.
        m_TimeUsed.clear();
        break;
    case GM_APPACTIVATED:
        // Arm may have been forced for a golfer who fails the usual conditions; such a clock ends
        // here.
        if (m_Ticking && !StillNeeded())
            Stop();
        break;
    case GM_INACTIVEHEARTBEAT:
        InactiveTick();
        break;
    case GM_HOLECONCEDED:
        // The parameter points at the conceding golfer's id.
        if (const auto* conceding = reinterpret_cast<const int*>(input->Param))
            if (*conceding == m_PanelGolfer)
                Stop();
        break;
    case GM_HOLECLOCKRESET:
        Stop();
        SelectPlayer(g_ClockScoreboardGolfer);
        break;
    default:
        break;
    }
    return IndicatorShell::OnMessage(input);
}

// Handles one state per call. The steps queue what comes next themselves, and the base class then
// does its own processing whatever the state was.
unsigned HoleClockShell::Process() {
    switch (GetState()) {
    case StateArm:
        Arm(false);
        break;
    case StateStop:
        Stop();
        break;
    case StateTimeUp:
        TimeUp();
        break;
    case StateStrokeLimit:
        StrokeLimit();
        break;
    case StateTick:
        Tick();
        break;
    default:
        break;
    }
    return IndicatorShell::Process();
}
