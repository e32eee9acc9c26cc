/*
 * Measures the golfer's career against a fixed table of goals and shows the result as text lines
 * with check boxes. ReadCounts gathers the numbers through m_Command, and the static functions
 * GoalStateOf and GoalLineText combine them with the table without touching the page. The
 * constructor creates the drawables in one of two looks and picks the boxes, then calls ShowGoals,
 * which needs the texts to exist. The first two entries of m_Texts are the title and the level
 * name; goal n has entry 2 + n.
 */
#include "career/ZORGoalsTab.h"

#include <algorithm>

#include "frontend/PageDrawables.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/TextInfo.h"

namespace goalspage {

constexpr int Text_GoalsTitle = 26727;
constexpr int Text_NoTourney = 26734;
constexpr DWORD GoalsWhite = RGB(255, 255, 255);

enum GoalRule {
    Rule_Events,       // events played
    Rule_WinsAll,      // wins, all years
    Rule_WinsYear,     // wins this year
    Rule_TopTensAll,   // top-ten finishes, all years
    Rule_TopTensYear,  // top-ten finishes this year
    Rule_Scoring,      // the scoring statistic within the limit
    Rule_Tourney,      // never met: win the end-of-level tourney
    Rule_Plain,        // never met, a plain line
    Rule_MajorWins,    // wins in events of type 2 in the career event's year
};

// Target is a least count for the counted rules but a highest value for Rule_Scoring; the rules
// that are never met leave it 0.
struct GoalRow {
    int Level, Goal; // goal from 0
    GoalRule Rule;
    int Target;      // count or scoring limit
    int TextId;
};

// Rows are found by level and goal, so their order is free, and a pair without a row means no
// goal: level 3 has just goal 0, and level 8 has a name but no rows. The text ids follow the level
// names as 26730 + 10 * level + goal + 1, so level 1, goal 3 uses 26744.
constexpr GoalRow GoalRows[] = {
    {0, 0, Rule_Events, 4, 26731},      {0, 1, Rule_Scoring, 82, 26732},    {0, 2, Rule_Tourney, 0, 26733},
    {1, 0, Rule_Events, 6, 26741},      {1, 1, Rule_WinsAll, 2, 26742},     {1, 2, Rule_Scoring, 78, 26743},
    {1, 3, Rule_Tourney, 0, 26744},     {2, 0, Rule_TopTensYear, 7, 26751}, {2, 1, Rule_WinsYear, 3, 26752},
    {2, 2, Rule_Scoring, 74, 26753},    {3, 0, Rule_Plain, 0, 26761},       {4, 0, Rule_Plain, 0, 26771},
    {5, 0, Rule_WinsAll, 3, 26781},     {5, 1, Rule_TopTensAll, 6, 26782},  {6, 0, Rule_Plain, 0, 26791},
    {7, 0, Rule_MajorWins, 4, 26801},
};

const GoalRow* FindGoalRow(int level, int goal) {
    for (const GoalRow& row : GoalRows)
        if (row.Level == level && row.Goal == goal)
            return &row;
    return nullptr;
}

// A new counted rule needs a case here, or it counts as 0 and a positive target is never reached.
// The rules that end in the default are settled by the callers before they ask.
int CountOf(GoalRule rule, const GoalCounts& c) {
    switch (rule) {
    case Rule_Events: return c.Events;
    case Rule_WinsAll: return c.WinsAllYears;
    case Rule_WinsYear: return c.WinsThisYear;
    case Rule_TopTensAll: return c.TopTensAllYears;
    case Rule_TopTensYear: return c.TopTensThisYear;
    case Rule_MajorWins: return c.MajorWinsEventYear;
    default: return 0;
    }
}

// The lower bound keeps a golfer without a score, whose value is 0, from passing. The limit itself
// counts: 82.00 meets a limit of 82, 82.25 does not.
bool ScoringMet(float scoring, int limit) {
    return scoring >= 0.01f && scoring <= static_cast<float>(limit);
}

} // namespace goalspage

using namespace goalspage;

// Levels 0 to 8 have names ten ids apart, so level 4 gives 26770. Outside that range the 0 tells
// ShowGoals to leave the name text alone.
int ZORGoalsTab::LevelNameTextId(int level) {
    return level >= 0 && level <= 8 ? 26730 + 10 * level : 0;
}

// A state other than met and not met gets 2961 in both looks, so comparing with this picture is
// enough to recognise a line without a goal.
int ZORGoalsTab::CheckPicture(bool tourLook, int state) {
    if (state == Goal_Met)
        return tourLook ? 2957 : 2959;
    if (state == Goal_NotMet)
        return tourLook ? 2958 : 2960;
    return 2961;
}

int ZORGoalsTab::GoalStateOf(int level, int goal, const GoalCounts& counts) {
    const GoalRow* row = FindGoalRow(level, goal);
    if (!row)
        return Goal_None;
    switch (row->Rule) {
    case Rule_Scoring: return ScoringMet(counts.Scoring, row->Target) ? Goal_Met : Goal_NotMet;
    case Rule_Tourney:
    case Rule_Plain: return Goal_NotMet;
    default: return CountOf(row->Rule, counts) >= row->Target ? Goal_Met : Goal_NotMet;
    }
}

std::string ZORGoalsTab::GoalLineText(int level, int goal, const GoalCounts& counts) {
    const GoalRow* row = FindGoalRow(level, goal);
    if (!row)
        return "";
    std::string text;
    switch (row->Rule) {
    case Rule_Scoring: {
        std::string scoring = "--";
        if (counts.Scoring >= 0.01f)
            PrintFloat(scoring, "%.2f", counts.Scoring);
        FormatTextId(text, static_cast<DWORD>(row->TextId), row->Target, scoring);
        break;
    }
    case Rule_Tourney: FormatTextId(text, static_cast<DWORD>(row->TextId), counts.TourneyName); break;
    case Rule_Plain:
    // This rule is counted for its box, but its line carries no numbers.
    case Rule_MajorWins: text = TextOfId(static_cast<DWORD>(row->TextId)); break;
    default: {
        // A negative count shows as 0, and the progress stops at the target. For the four events
        // of level 0, one event played gives 4, 1, 3 and six give 4, 4, 0.
        const int count = std::max(0, CountOf(row->Rule, counts));
        const int shown = std::min(count, row->Target);
        const int left = std::max(0, row->Target - count);
        FormatTextId(text, static_cast<DWORD>(row->TextId), row->Target, shown, left);
        break;
    }
    }
    return text;
}

ZORGoalsTab::ZORGoalsTab(ZORTourShell* owner, const CRect& rect, int level)
    : ZORTourTab(owner, rect), m_Tour(owner), m_Command() {
    m_Command.Select(0);
    if (CareerPlayer* golfer = PlayerCommand().GetCareerPlayer())
        m_Command.SelectPlayer(golfer->GetName());
    m_TourLook = level >= 4;
    // The texts start as a single space and get their words from ShowGoals at the end of the
    // constructor.
    const auto text = [&](int left, int top, int right, int bottom, int size, unsigned format, DWORD color) {
        return pagedraw::MakeText(
            *owner, pagedraw::MakeTextInfo(*owner, 0, " ", CRect(left, top, right, bottom), size, format, color), 32);
    };
    // The lower tour's lines are single lines from a point; they run to the page's right.
    if (m_TourLook) {
        m_Texts[0] = text(340, 150, 647, 172, 20, 0x20, GoalsWhite);
        m_Texts[1] = text(340, 200, 647, 240, 12, 0x10, GoalsWhite);
        for (int n = 0; n < Goals; ++n)
            m_Texts[2 + n] = text(370, 250 + 50 * n, 647, 290 + 50 * n, 12, 0x10, GoalsWhite);
    } else {
        m_Texts[0] = text(202, 304, 900, 330, 20, 0x20, 0);
        m_Texts[1] = text(202, 354, 900, 372, 12, 0x20, 0);
        for (int n = 0; n < Goals; ++n)
            m_Texts[2 + n] = text(242, 404 + 50 * n, 900, 422 + 50 * n, 12, 0x20, 0);
    }
    const GoalCounts counts = ReadCounts();
    for (int n = 0; n < Goals; ++n) {
        m_CheckPictures[n] = CheckPicture(m_TourLook, GoalStateOf(level, n, counts));
        // Each box stands left of its line, level with the line's text.
        m_Checks[n] = pagedraw::MakePicture(*owner, static_cast<DWORD>(m_CheckPictures[n]), m_TourLook ? 340 : 212,
                                            (m_TourLook ? 246 : 401) + 50 * n, 32);
        // A line without a goal has no box: the no-goal picture is a large plain panel.
        if (m_CheckPictures[n] == CheckPicture(m_TourLook, Goal_None)) {
            m_Checks[n]->ScaleAnim(24.0f / 256.0f);
            m_Checks[n]->Hide();
        }
        m_Checks[n]->FixedFade(0.7f);
        m_Texts[2 + n]->FixedFade(0.7f);
    }
    // Under the lines and boxes, which share its level in the page otherwise.
    m_Background = pagedraw::MakePicture(*owner, m_TourLook ? 2952 : 2944, 0, 0, 31);
    ShowGoals(level);
}

ZORGoalsTab::~ZORGoalsTab() {
    for (AnimatedText* text : m_Texts)
        delete text;
    for (ShowAnimate* check : m_Checks)
        delete check;
    delete m_Background;
}

// Reads the career afresh, whereas m_CheckPictures holds the pictures chosen in the constructor.
int ZORGoalsTab::GetGoalState(int level, int goal) {
    return GoalStateOf(level, goal, ReadCounts());
}

// Searches with a command of its own, so m_Command is not used for the loop. The first matching
// event wins. On false, name still holds a text fit to show, which is why ReadCounts need not look
// at the result.
bool ZORGoalsTab::GetEOLTourneyName(std::string& name) {
    CareerCommand lookup(0);
    for (int event = 0; event < lookup.NumEvents(); ++event) {
        lookup.SelectEvent(event);
        if (lookup.IsEventEOLTourney()) {
            name = lookup.EventName() ? lookup.EventName() : "";
            return true;
        }
    }
    name = TextOfId(Text_NoTourney);
    TypedDebugStrings::GetInstance()->Log(0, "ZORGoalsTab: the career has no end-of-level tourney\n");
    return false;
}

// Without a golfer the counts keep their zeros, which meet no goal in the table. A win is a
// top-one finish, and year 0 asks for all years.
GoalCounts ZORGoalsTab::ReadCounts() {
    GoalCounts counts;
    CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
    if (!golfer)
        return counts;
    char* name = const_cast<char*>(golfer->GetName());
    // The statistics calls below take no name and go by the player selected here.
    m_Command.SelectPlayer(name);
    int month = 1, day = 1, year = 0;
    golfer->GetCurrentDate(month, day, year);
    counts.Events = m_Command.PlayerStatsEvents(true, 0);
    counts.Scoring = m_Command.PlayerStats(static_cast<STATTYPE>(5), 0);
    counts.WinsAllYears = m_Command.GetNumTopXFinishes(name, 1, 0, EventType_Any);
    counts.WinsThisYear = m_Command.GetNumTopXFinishes(name, 1, year, EventType_Any);
    counts.TopTensAllYears = m_Command.GetNumTopXFinishes(name, 10, 0, EventType_Any);
    counts.TopTensThisYear = m_Command.GetNumTopXFinishes(name, 10, year, EventType_Any);
    // The year here is that of the event in m_Command, not the golfer's current year.
    counts.MajorWinsEventYear = m_Command.GetNumTopXFinishes(name, 1, m_Command.EventDateYear(), EventType_Major);
    GetEOLTourneyName(counts.TourneyName);
    return counts;
}

void ZORGoalsTab::ShowGoals(int level) {
    m_Texts[0]->SetText(static_cast<DWORD>(Text_GoalsTitle));
    if (const int name = LevelNameTextId(level))
        m_Texts[1]->SetText(static_cast<DWORD>(name));
    const GoalCounts counts = ReadCounts();
    for (int n = 0; n < Goals; ++n) {
        // A line the level has no goal for is blank, not the goal of the level shown before.
        const std::string line = GoalLineText(level, n, counts);
        m_Texts[2 + n]->SetText(line.empty() ? " " : line.c_str());
    }
}

unsigned ZORGoalsTab::Process() {
    return CGolfShell::Process();
}

bool ZORGoalsTab::ActivateTab() {
    if (!TabShell::ActivateTab())
        return false;
    ShowDrawable(m_Background);
    for (AnimatedText* text : m_Texts) {
        ShowDrawable(text);
        text->FixedFade(0.7f);
    }
    for (int n = 0; n < Goals; ++n) {
        // These boxes were hidden in the constructor and must not come back on activation.
        if (m_CheckPictures[n] == CheckPicture(m_TourLook, Goal_None))
            continue;
        ShowDrawable(m_Checks[n]);
        m_Checks[n]->FixedFade(0.7f);
    }
    return true;
}

bool ZORGoalsTab::DeactivateTab() {
    if (!TabShell::DeactivateTab())
        return false;
    HideDrawable(m_Background);
    for (AnimatedText* text : m_Texts)
        HideDrawable(text);
    for (ShowAnimate* check : m_Checks)
        HideDrawable(check);
    return true;
}
