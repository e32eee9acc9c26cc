/*
 * Shows a window of three lines over a table of ten career statistics. Each table row names the
 * query that supplies the value and how it is printed, and ShowStatLines joins the two through
 * LineSource and LineText. Process plays the arrow reveal by the clock, then turns the arrow
 * commands into steps of three lines. ActivateTab starts the reveal and DeactivateTab ends it, and
 * the mouse is held back in between.
 */
#include "career/ZORStatsTab.h"

#include <cmath>

#include "frontend/PageDrawables.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/TextInfo.h"
#include "shell/ShellInput.h"
#include "shell/controls/HighlightBtnShell.h"

namespace statspage {

constexpr unsigned Text_NoCareerGolferStats = 31541;
constexpr unsigned Title_CareerStats = 24000;
constexpr int Text_StatsFirstFormat = 26472;
constexpr int Text_StatsInitial = 26400;
constexpr DWORD RevealStepMs = 400;
// The black lines are softened, but only as far as they still read (4.5:1) on the light paper
// of the page (at half strength they fell to about 3.8:1).
constexpr float StatsLineFade = 0.75f;

enum StatsSource { Source_None = -1, Source_Stat = 0, Source_Ranking = 1, Source_TopTens = 2 };

// Type means something to Source_Stat and Source_Ranking rows; the top-ten query ignores it. Scale
// is applied before printing, so a share of 0.734 with scale 100 reads 73.4.
struct StatsLine {
    int Source;
    int Type;
    const char* Format; // "" for money
    float Scale;
    bool DashWhenNone;  // "--" until there is a value (no round, no place on a list)
};
// Lines 0 to 9: the scoring average, top tens, wins and cuts made (counts), career earnings, a
// share shown as a percentage, top-ten finishes, money, events played and the money ranking.
constexpr StatsLine StatsLines[ZORStatsTab::StatCount] = {
    {Source_Stat, 5, "%.1f", 1.0f, true}, {Source_Stat, 2, "%d", 1.0f, false},  {Source_Stat, 1, "%d", 1.0f, false},
    {Source_Stat, 3, "%d", 1.0f, false},  {Source_Stat, 4, "", 1.0f, false},    {Source_Stat, 8, "%.1f", 100.0f, false},
    {Source_TopTens, 0, "%d", 1.0f, false}, {Source_Stat, 7, "", 1.0f, false}, {Source_Stat, 9, "%d", 1.0f, false},
    {Source_Ranking, 7, "%d", 1.0f, true},
};

// A statistic read from a file may be anything: negative or not a number shows as 0.
float ShownStat(float value) {
    // Infinity would pass the test against zero, hence the finite check as well.
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

} // namespace statspage

using namespace statspage;

ZORStatsTab::ZORStatsTab(ZORTourShell* owner, const CRect& rect, int tourStatus)
    : ZORTourTab(owner, rect), m_Tour(owner), m_Command() {
    m_Command.Select(0);
    const bool tour = tourStatus >= 4;
    // Under the lines and arrows, which share its level in the page otherwise.
    m_Background = pagedraw::MakePicture(*owner, tour ? 2953 : 2943, 0, 0, 31);
    m_Up = pagedraw::MakeButton(*owner, StatsCmd_Up, 275, 471, 70, 70, tour ? 2964 : 2939, tour ? 2963 : 2938, nullptr);
    m_Down =
        pagedraw::MakeButton(*owner, StatsCmd_Down, 691, 471, 70, 70, tour ? 2966 : 2941, tour ? 2965 : 2940, nullptr);
    for (CHighlightBtnShell* button : {m_Up, m_Down}) {
        button->SetSortOrder(static_cast<SortOrder>(32));
        AddControl(button);
    }
    for (int i = 0; i < Lines; ++i) {
        m_Texts[i] = pagedraw::MakeText(
            *owner,
            pagedraw::MakeTextInfo(*owner, Text_StatsInitial, nullptr, CRect(390, 230 + 30 * i, 620, 242 + 30 * i), 16,
                                   0x20, 0),
            32);
        ShowDrawable(m_Texts[i]);
        m_Texts[i]->FixedFade(StatsLineFade);
    }
    m_FirstLine = 0;
    // A step of 0 fills the lines from the first statistic; the three texts must exist by now
    // because each is written.
    ShowStatLines(0);
}

ZORStatsTab::~ZORStatsTab() {
    delete m_Background;
    for (AnimatedText* text : m_Texts)
        delete text;
    for (CHighlightBtnShell* button : {m_Up, m_Down}) {
        RemoveControl(button);
        delete button;
    }
}

// Paging down goes 0, 3, 6, 9; from 9 the step gives 12, past the ten lines, so the answer is -1.
// The page at 9 holds one statistic and two blanks. Up from 0 gives -3, which becomes 0.
int ZORStatsTab::NextFirstLine(int first, int step) {
    if (first + step >= StatCount)
        return -1;
    return first + step < 0 ? 0 : first + step;
}

int ZORStatsTab::LineSource(int line, int& type) {
    if (line < 0 || line >= StatCount) {
        type = 0;
        return Source_None;
    }
    type = StatsLines[line].Type;
    return StatsLines[line].Source;
}

std::string ZORStatsTab::LineText(int line, float value) {
    if (line < 0 || line >= StatCount)
        return " ";
    const StatsLine& entry = StatsLines[line];
    const float shown = ShownStat(value) * entry.Scale;
    std::string number;
    if (entry.DashWhenNone && shown < 0.01f) {
        number = "--";
    } else if (!*entry.Format) {
        // Whole money, rounded half up; past the int range it is the largest amount.
        const double money = std::floor(static_cast<double>(shown) + 0.5);
        // The limit is tested in double before the cast, since casting a value beyond int is
        // undefined and a float cannot hold 2147483647 exactly. An amount of 1234.5 becomes 1235.
        PrintAmericanMoney(number, money >= 2147483647.0 ? 2147483647 : static_cast<int>(money));
    } else if (entry.Format[1] == 'd') {
        // The second character alone decides, so a format with a width such as "%3d" would be
        // taken for a float format.
        PrintIntOrFloat(number, entry.Format, shown);
    } else {
        PrintFloat(number, entry.Format, shown);
    }
    std::string text;
    FormatTextId(text, static_cast<DWORD>(Text_StatsFirstFormat + line), number);
    return text;
}

void ZORStatsTab::ShowStatLines(int step) {
    const int next = NextFirstLine(m_FirstLine, step);
    if (next < 0)
        return;
    CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
    if (!golfer) {
        CErrorCommand().Show(Text_NoCareerGolferStats, Title_CareerStats, 0);
        return;
    }
    m_Command.SelectPlayer(golfer->GetName());
    // Stored after the golfer is found, so a failed step leaves both the lines and the position as
    // they were.
    m_FirstLine = next;
    for (int i = 0; i < Lines; ++i) {
        const int line = m_FirstLine + i;
        int type = 0;
        float value = 0.0f;
        switch (LineSource(line, type)) {
        case Source_Stat:
            value = m_Command.PlayerStats(static_cast<STATTYPE>(type), 0);
            break;
        case Source_Ranking:
            value = static_cast<float>(m_Command.PlayerStatsRanking(static_cast<STATTYPE>(type), 0));
            break;
        case Source_TopTens:
            value = static_cast<float>(
                m_Command.GetNumTopXFinishes(const_cast<char*>(golfer->GetName()), 10, 0, EventType_Any));
            break;
        // Lines past the table keep the value 0, and LineText makes them blank.
        default:
            break;
        }
        m_Texts[i]->SetText(LineText(line, value).c_str());
    }
}

unsigned ZORStatsTab::Process() {
    // Up goes down, then up is released as down goes down, then down is released. Each change
    // waits more than 400 ms after the last stamp, so the reveal takes at least 1.2 seconds.
    while (m_RevealStage != 3 && m_Clock.LastStamp(0) > RevealStepMs) {
        if (m_RevealStage == 0) {
            m_Up->SetButtonState(ButtonState_Down);
            m_Clock.Stamp(0);
            m_RevealStage = 1;
        } else if (m_RevealStage == 1) {
            m_Up->SetButtonState(ButtonState_Up);
            m_Down->SetButtonState(ButtonState_Down);
            m_Clock.Stamp(0);
            m_RevealStage = 2;
        } else {
            m_Down->SetButtonState(ButtonState_Up);
            m_RevealStage = 3;
        }
    }
    const int state = GetState();
    if (state == StatsCmd_Up)
        ShowStatLines(-3);
    else if (state == StatsCmd_Down)
        ShowStatLines(3);
    return CGolfShell::Process();
}

bool ZORStatsTab::OnMouse(MouseInput* input) {
    if (m_RevealStage != 3)
        return true;
    return CGolfShell::OnMouse(input);
}

bool ZORStatsTab::ActivateTab() {
    if (!TabShell::ActivateTab())
        return false;
    ShowDrawable(m_Background);
    for (AnimatedText* text : m_Texts) {
        ShowDrawable(text);
        text->FixedFade(StatsLineFade);
    }
    AddControl(m_Up);
    AddControl(m_Down);
    m_RevealStage = 0;
    // Without a new stamp the time since an earlier opening would count, and the first stage would
    // pass at once.
    m_Clock.Stamp(0);
    return true;
}

bool ZORStatsTab::DeactivateTab() {
    if (!TabShell::DeactivateTab())
        return false;
    // ZORTourShell::OnMouse asks RevealFinished even when this page is closed, so a page closed
    // during its reveal must count as finished or the whole screen would take no clicks.
    m_RevealStage = 3;
    HideDrawable(m_Background);
    for (AnimatedText* text : m_Texts)
        HideDrawable(text);
    HideControl(m_Up);
    HideControl(m_Down);
    return true;
}
