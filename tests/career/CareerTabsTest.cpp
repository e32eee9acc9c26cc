// The tour screen's tabs as tables: statistics paging and lines, the goal table by level, the
// standings fill (ties, previous places, the own line and its marker, headlines, the earlier
// date) and the card's photograph crop.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "career/ZORCardTab.h"
#include "career/ZORGoalsTab.h"
#include "career/ZORRankTab.h"
#include "career/ZORStatsTab.h"
#include "interfaces/Language.h"

namespace {

std::string Fmt(int id, const std::string& value) {
    std::string out;
    FormatTextId(out, static_cast<DWORD>(id), value);
    return out;
}

TEST(CareerStatsTab, PagingStopsAtTheLastPageAndTheFirst) {
    struct Case {
        int First, Step, Next;
    };
    const Case cases[] = {{0, 3, 3}, {3, 3, 6}, {6, 3, 9}, {9, 3, -1}, {9, -3, 6}, {0, -3, 0}, {3, -3, 0}, {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ZORStatsTab::NextFirstLine(c.First, c.Step), c.Next) << c.First << " " << c.Step;
}

TEST(CareerStatsTab, LineFormats) {
    std::string money;
    struct Case {
        int Line;
        float Value;
        std::string Text;
    };
    const Case cases[] = {
        {0, 71.26f, Fmt(26472, "71.3")},
        {0, 0.0f, Fmt(26472, "--")},                       // no round played yet
        {1, 1.0f, Fmt(26473, "1")},                        // counts are whole numbers
        {2, 0.0f, Fmt(26474, "0")},
        {3, 2.0f, Fmt(26475, "2")},
        {4, 3456.0f, Fmt(26476, PrintAmericanMoney(money, 3456))},
        {5, 0.456f, Fmt(26477, "45.6")},                     // a share shown as a percentage
        {6, 4.0f, Fmt(26478, "4")},
        {7, 1234.5f, Fmt(26479, PrintAmericanMoney(money, 1235))}, // half up to a whole amount
        {7, 1234.49f, Fmt(26479, PrintAmericanMoney(money, 1234))},
        {7, 5e12f, Fmt(26479, PrintAmericanMoney(money, 2147483647))},
        {8, 12.0f, Fmt(26480, "12")},
        {9, 3.0f, Fmt(26481, "3")},
        {9, 0.0f, Fmt(26481, "--")},                       // not on the money list
        // Values from a damaged file show as none.
        {0, -5.0f, Fmt(26472, "--")},
        {7, std::numeric_limits<float>::quiet_NaN(), Fmt(26479, PrintAmericanMoney(money, 0))},
        {1, std::numeric_limits<float>::infinity(), Fmt(26473, "0")},
        {10, 1.0f, " "},
        {11, 1.0f, " "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZORStatsTab::LineText(c.Line, c.Value), c.Text) << c.Line << " " << c.Value;
    int type = 0;
    EXPECT_EQ(ZORStatsTab::LineSource(9, type), 1);
    EXPECT_EQ(type, 7);
    EXPECT_EQ(ZORStatsTab::LineSource(6, type), 2);
    EXPECT_EQ(ZORStatsTab::LineSource(10, type), -1);
}

std::string Goal(int id, int a, int b, int c) {
    std::string out;
    FormatTextId(out, static_cast<DWORD>(id), a, b, c);
    return out;
}
std::string Scoring(int id, int limit, const char* value) {
    std::string out;
    FormatTextId(out, static_cast<DWORD>(id), limit, std::string(value));
    return out;
}

TEST(CareerGoalsTab, TheGoalTableByLevel) {
    GoalCounts counts;
    counts.TourneyName = "Quillon Club Championship";
    counts.Events = 2;
    // Level 0: counts shown up to the target, what is left never below 0.
    EXPECT_EQ(ZORGoalsTab::GoalStateOf(0, 0, counts), Goal_NotMet);
    EXPECT_EQ(ZORGoalsTab::GoalLineText(0, 0, counts), Goal(26731, 4, 2, 2));
    counts.Events = 6;
    EXPECT_EQ(ZORGoalsTab::GoalStateOf(0, 0, counts), Goal_Met);
    EXPECT_EQ(ZORGoalsTab::GoalLineText(0, 0, counts), Goal(26731, 4, 4, 0));
    std::string tourney;
    FormatTextId(tourney, 26733, counts.TourneyName);
    EXPECT_EQ(ZORGoalsTab::GoalLineText(0, 2, counts), tourney);
    EXPECT_EQ(ZORGoalsTab::GoalStateOf(0, 2, counts), Goal_NotMet);
    EXPECT_EQ(ZORGoalsTab::GoalStateOf(0, 3, counts), Goal_None);
    EXPECT_EQ(ZORGoalsTab::GoalLineText(0, 3, counts), "");

    // Scoring: met from 0.01 up to the limit; no score yet shows "--".
    struct ScoringCase {
        float Scoring;
        int State;
        const char* Shown;
    };
    const ScoringCase scoring[] = {{82.0f, Goal_Met, "82.00"}, {82.01f, Goal_NotMet, "82.01"},
                                   {0.0f, Goal_NotMet, "--"},  {0.01f, Goal_Met, "0.01"},
                                   {75.5f, Goal_Met, "75.50"}};
    for (const ScoringCase& c : scoring) {
        counts.Scoring = c.Scoring;
        EXPECT_EQ(ZORGoalsTab::GoalStateOf(0, 1, counts), c.State) << c.Scoring;
        EXPECT_EQ(ZORGoalsTab::GoalLineText(0, 1, counts), Scoring(26732, 82, c.Shown)) << c.Scoring;
    }
    counts.Scoring = 78.0f;
    EXPECT_EQ(ZORGoalsTab::GoalStateOf(1, 2, counts), Goal_Met);
    EXPECT_EQ(ZORGoalsTab::GoalStateOf(2, 2, counts), Goal_NotMet); // limit 74

    // Level 1 counts wins of every year; level 2 only this year's.
    counts.WinsAllYears = 3;
    counts.WinsThisYear = 1;
    counts.TopTensAllYears = 9;
    counts.TopTensThisYear = 2;
    EXPECT_EQ(ZORGoalsTab::GoalStateOf(1, 1, counts), Goal_Met);
    EXPECT_EQ(ZORGoalsTab::GoalLineText(1, 1, counts), Goal(26742, 2, 2, 0));
    EXPECT_EQ(ZORGoalsTab::GoalStateOf(2, 0, counts), Goal_NotMet);
    EXPECT_EQ(ZORGoalsTab::GoalLineText(2, 0, counts), Goal(26751, 7, 2, 5));
    EXPECT_EQ(ZORGoalsTab::GoalStateOf(2, 1, counts), Goal_NotMet);
    EXPECT_EQ(ZORGoalsTab::GoalLineText(2, 1, counts), Goal(26752, 3, 1, 2));
    EXPECT_EQ(ZORGoalsTab::GoalStateOf(2, 3, counts), Goal_None);
    // Level 5: all years.
    EXPECT_EQ(ZORGoalsTab::GoalStateOf(5, 0, counts), Goal_Met);
    EXPECT_EQ(ZORGoalsTab::GoalStateOf(5, 1, counts), Goal_Met);
    EXPECT_EQ(ZORGoalsTab::GoalStateOf(5, 2, counts), Goal_None);
    // Level 7: wins in events of type 2 in the career event's year.
    counts.MajorWinsEventYear = 3;
    EXPECT_EQ(ZORGoalsTab::GoalStateOf(7, 0, counts), Goal_NotMet);
    counts.MajorWinsEventYear = 4;
    EXPECT_EQ(ZORGoalsTab::GoalStateOf(7, 0, counts), Goal_Met);
    EXPECT_EQ(ZORGoalsTab::GoalLineText(7, 0, counts), TextOfId(26801));
    // Always open: 3, 4, 6; level 8 has only its name.
    for (int level : {3, 4, 6})
        EXPECT_EQ(ZORGoalsTab::GoalStateOf(level, 0, counts), Goal_NotMet) << level;
    for (int goal = 0; goal < 4; ++goal) {
        EXPECT_EQ(ZORGoalsTab::GoalStateOf(8, goal, counts), Goal_None);
        EXPECT_EQ(ZORGoalsTab::GoalStateOf(9, goal, counts), Goal_None);
    }
    EXPECT_EQ(ZORGoalsTab::LevelNameTextId(8), 26810);
    EXPECT_EQ(ZORGoalsTab::LevelNameTextId(9), 0);
    EXPECT_EQ(ZORGoalsTab::CheckPicture(false, Goal_Met), 2959);
    EXPECT_EQ(ZORGoalsTab::CheckPicture(true, Goal_NotMet), 2958);
    EXPECT_EQ(ZORGoalsTab::CheckPicture(true, Goal_None), 2961);
}

StandingsRow Row(const char* name, float total, float points = -1.0f) {
    StandingsRow row;
    row.Name = name;
    row.Events = 4;
    row.TotalPoints = total;
    row.Points = points < 0.0f ? total : points;
    return row;
}
std::vector<StandingsRow> Field(int count, const char* prefix, float top) {
    std::vector<StandingsRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(Row((std::string(prefix) + std::to_string(i + 1)).c_str(), top - static_cast<float>(i)));
    return rows;
}
std::string FirstColumn(const std::string& line) {
    return line.substr(0, line.find('\t'));
}
std::string Column(const std::string& line, int n) {
    std::size_t at = 0;
    for (int i = 0; i < n; ++i)
        at = line.find('\t', at) + 1;
    return line.substr(at, line.find('\t', at) - at);
}
std::string Tie(int position) {
    std::string out;
    FormatTextId(out, 24059, position);
    return out;
}

TEST(CareerStandings, TieLabels) {
    const StandingsKind& rank = StandingsKinds[Standings_WorldRanking];
    // Places 4 to 6 equal; 8 equal only to 9; 3 alone.
    std::vector<StandingsRow> current = {Row("A", 90), Row("B", 80), Row("C", 70), Row("D", 60), Row("E", 60),
                                         Row("F", 60), Row("G", 50), Row("H", 40), Row("I", 40), Row("J", 30)};
    const StandingsFill fill = FillStandings(rank, current, current, "Z");
    ASSERT_EQ(fill.Lines.size(), 10u);
    const std::string expected[10] = {"1", "2", "3", Tie(4), Tie(4), Tie(4), "7", Tie(8), Tie(8), "10"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(FirstColumn(fill.Lines[static_cast<std::size_t>(i)]), expected[i]) << i;
    EXPECT_EQ(fill.Lines[0], "1\t1\tA\t4\t90.00\t90.00");

    // An own line below the top shares the place of its tie group, even when the group's first
    // member is not shown.
    std::vector<StandingsRow> longer = Field(12, "G", 100);
    longer[11].TotalPoints = longer[10].TotalPoints;
    const StandingsFill own = FillStandings(rank, longer, longer, "G12");
    ASSERT_EQ(own.Lines.size(), 11u);
    EXPECT_EQ(FirstColumn(own.Lines[10]), Tie(11));

    // Cup points tie on the points themselves: 12.9 and 12.5 are not tied, and show as 12.
    const StandingsKind& cup = StandingsKinds[Standings_CupPoints];
    const StandingsFill points = FillStandings(cup, {Row("A", 0, 12.9f), Row("B", 0, 12.5f)}, {}, "A");
    ASSERT_EQ(points.Lines.size(), 2u);
    EXPECT_EQ(points.Lines[0], "1\t-\tA\t12");
    EXPECT_EQ(points.Lines[1], "2\t-\tB\t12");
    // Values from a damaged file: negative or not a number show as 0.
    const StandingsFill bad = FillStandings(
        rank, {Row("A", std::numeric_limits<float>::quiet_NaN()), Row("B", -3.0f)}, {}, "A");
    EXPECT_EQ(bad.Lines[0], Tie(1) + "\t-\tA\t4\t0.00\t0.00");
}

TEST(CareerStandings, PreviousPlacesOwnLineAndHeadlines) {
    const StandingsKind& rank = StandingsKinds[Standings_WorldRanking];
    std::vector<StandingsRow> earlier = Field(60, "G", 100);
    std::vector<StandingsRow> current = earlier;
    // G2 is the new number one; G12 climbed into the top ten; a newcomer is fifth.
    std::swap(current[0], current[1]);
    std::swap(current[9], current[11]);
    current.insert(current.begin() + 4, Row("New", 0));
    for (std::size_t i = 0; i < current.size(); ++i)
        current[i].TotalPoints = current[i].Points = 200.0f - static_cast<float>(i);
    StandingsFill fill = FillStandings(rank, current, earlier, "g57");
    ASSERT_EQ(fill.Lines.size(), 11u);
    EXPECT_EQ(Column(fill.Lines[0], 1), "2");
    EXPECT_EQ(Column(fill.Lines[4], 1), "-");
    EXPECT_EQ(fill.OwnPosition, 58);
    EXPECT_TRUE(fill.Gap);
    EXPECT_EQ(FirstColumn(fill.Lines[10]), "58");
    EXPECT_EQ(Column(fill.Lines[10], 2), "G57");
    EXPECT_EQ(fill.HeadlineKind, 0);
    std::string headline, expected;
    ASSERT_TRUE(StandingsHeadline(rank, fill, headline));
    FormatTextId(expected, 26704, std::string("G2"), std::string("G1"));
    EXPECT_EQ(headline, expected);

    // The number one stays: the entrants make the headline (a newcomer counts, as the earlier
    // list's length stands for his place).
    current = earlier;
    std::swap(current[9], current[11]);
    fill = FillStandings(rank, current, earlier, "G3");
    EXPECT_FALSE(fill.Gap);
    EXPECT_EQ(fill.Lines.size(), 10u);
    EXPECT_EQ(fill.HeadlineKind, 1);
    ASSERT_TRUE(StandingsHeadline(rank, fill, headline));
    FormatTextId(expected, 26705, std::string("G12"));
    EXPECT_EQ(headline, expected);
    std::swap(current[8], current[12]);
    fill = FillStandings(rank, current, earlier, "G3");
    ASSERT_TRUE(StandingsHeadline(rank, fill, headline));
    EXPECT_EQ(headline, TextOfId(26708));
    // No change: the headline keeps its text.
    fill = FillStandings(rank, earlier, earlier, "G3");
    EXPECT_EQ(fill.HeadlineKind, 3);
    EXPECT_FALSE(StandingsHeadline(rank, fill, headline));

    // An empty earlier ranking: every previous place "-", a new number one without a former.
    fill = FillStandings(rank, earlier, {}, "G3");
    for (const std::string& line : fill.Lines)
        EXPECT_EQ(Column(line, 1), "-");
    ASSERT_TRUE(StandingsHeadline(rank, fill, headline));
    FormatTextId(expected, 26704, std::string("G1"), std::string());
    EXPECT_EQ(headline, expected);
}

TEST(CareerStandings, CupAndPlayoffKinds) {
    std::vector<StandingsRow> earlier = Field(50, "P", 100);
    std::vector<StandingsRow> current = earlier;
    std::swap(current[0], current[1]); // no number-one headline on these pages
    std::swap(current[29], current[40]);
    std::swap(current[28], current[41]);
    for (std::size_t i = 0; i < current.size(); ++i)
        current[i].Points = 200.0f - static_cast<float>(i);
    const StandingsKind& playoff = StandingsKinds[Standings_PlayoffPoints];
    StandingsFill fill = FillStandings(playoff, current, earlier, "P45");
    ASSERT_EQ(fill.Lines.size(), 31u);
    EXPECT_TRUE(fill.Gap);
    EXPECT_EQ(FirstColumn(fill.Lines[30]), "45");
    std::string headline;
    ASSERT_TRUE(StandingsHeadline(playoff, fill, headline));
    EXPECT_EQ(headline, TextOfId(26725));
    std::swap(current[28], current[41]);
    fill = FillStandings(playoff, current, earlier, "P45");
    ASSERT_TRUE(StandingsHeadline(playoff, fill, headline));
    std::string expected;
    FormatTextId(expected, 26724, std::string("P41"));
    EXPECT_EQ(headline, expected);

    const StandingsKind& cup = StandingsKinds[Standings_CupPoints];
    fill = FillStandings(cup, current, earlier, "P45");
    EXPECT_EQ(fill.Lines.size(), 11u);
    EXPECT_EQ(fill.HeadlineKind, 3); // P2 on top is no headline here
    // A golfer back in the top N has no marker.
    fill = FillStandings(cup, current, earlier, "P5");
    EXPECT_EQ(fill.Lines.size(), 10u);
    EXPECT_FALSE(fill.Gap);
    // Standings of any length: N lines plus the own line.
    fill = FillStandings(cup, {}, {}, "P5");
    EXPECT_TRUE(fill.Lines.empty());
    fill = FillStandings(cup, Field(3, "P", 10), {}, "P3");
    EXPECT_EQ(fill.Lines.size(), 3u);
}

TEST(CareerStandings, TheDayBeforeTheLastEvent) {
    struct Case {
        int Month, Day, Year, BMonth, BDay, BYear;
    };
    const Case cases[] = {{1, 1, 2010, 12, 31, 2009}, {3, 1, 2012, 2, 29, 2012}, {3, 1, 2011, 2, 28, 2011},
                          {5, 1, 2010, 4, 30, 2010},  {7, 15, 2010, 7, 14, 2010}};
    for (const Case& c : cases) {
        const CalendarDate d = StandingsDayBefore(c.Month, c.Day, c.Year);
        EXPECT_EQ(d.Month, c.BMonth);
        EXPECT_EQ(d.Day, c.BDay);
        EXPECT_EQ(d.Year, c.BYear);
    }
}

TEST(CareerCardTab, PhotoQuadAndCrop) {
    PhotoQuad quad;
    BuildPhotoQuad(634, 186, 823, 413, quad);
    EXPECT_FLOAT_EQ(quad[0].X, 634);
    EXPECT_FLOAT_EQ(quad[0].Y, 413);
    EXPECT_FLOAT_EQ(quad[1].Y, 186);
    EXPECT_FLOAT_EQ(quad[3].X, 823);
    float uv[8];
    FitPhotoCrop(0.5f, 0.5f, 0.82421875f, quad, uv);
    const float hh = 0.82421875f * 227.0f / 189.0f / 2.0f; // 0.495: 99 percent of the height
    const float expected[8] = {0.5f - 0.412109375f, 0.5f + hh, 0.5f - 0.412109375f, 0.5f - hh,
                               0.5f + 0.412109375f, 0.5f + hh, 0.5f + 0.412109375f, 0.5f - hh};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(uv[i], expected[i], 1e-5f) << i;
    // A crop that would leave the texture at the top or the bottom keeps to it, narrower.
    FitPhotoCrop(0.5f, 0.2f, 0.82421875f, quad, uv);
    EXPECT_NEAR(uv[3], 0.0f, 1e-6f);
    EXPECT_NEAR(uv[1], 0.4f, 1e-6f);
    EXPECT_NEAR(uv[4] - uv[0], 2.0f * 0.2f * 189.0f / 227.0f, 1e-5f);
    FitPhotoCrop(0.5f, 0.9f, 0.82421875f, quad, uv);
    EXPECT_NEAR(uv[1], 1.0f, 1e-6f);
    EXPECT_NEAR(uv[3], 0.8f, 1e-6f);
    EXPECT_NEAR(uv[4] - uv[0], 2.0f * 0.1f * 189.0f / 227.0f, 1e-5f);
}

} // namespace
