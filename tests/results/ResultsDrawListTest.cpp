// The results screens as the drawing list shows them: pictures, buttons and list lines at their
// layout rectangles, and the golfer lines' scores coloured against par.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "interfaces/AnimationCommand.h"
#include "interfaces/AnimationManager.h"
#include "interfaces/Course.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/GameCommand.h"
#include "interfaces/Language.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "platform/HeadlessBackend.h"
#include "results/ResultsFixture.h"
#include "results/boards/LeaderBoardShell.h"
#include "results/endgame/GenericEndGameShell.h"
#include "results/scorecard/ScoreShell.h"

namespace {

using platform::DrawItem;
using platform::DrawItemKind;
using resultstest::ResultsFixture;
using resultstest::TextOf;

// Compares what the results screens draw with fixed pixel rectangles, using a headless backend.
// Each test prepares golfers and, where needed, their strokes, adds one screen to the root and
// calls Draw, which moves the clock on, updates the animations and hands out the drawing list. The
// lookups then search that list by image id or by exact text, and position tells equal strings
// apart. They return pointers into the list itself, so a test draws once and keeps to that list.
bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string ShowRect(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

class ResultsDrawListTest : public ResultsFixture {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        platform::SetBackend(std::make_unique<platform::CHeadlessBackend>());
    }
    void TearDown() override {
        // The fixture's screens and the animations go before the backend does, so whatever they
        // release still finds one set.
        ResultsFixture::TearDown();
        CAnimationManager::Get()->CleanUp();
        platform::SetBackend(nullptr);
    }
    // Moves the clock 600 ms in one step before the single update, so the rectangles the tests
    // expect are those the screens have 600 ms after they were added.
    const std::vector<DrawItem>& Draw() {
        platform::AdvanceClock(600);
        CAnimationCommand().UpdateAnimations();
        return platform::GetDrawList().Items;
    }
    static const DrawItem* Picture(const std::vector<DrawItem>& items, DWORD id) {
        for (const DrawItem& item : items)
            if (item.Kind == DrawItemKind::Image && item.ImageId == id)
                return &item;
        return nullptr;
    }
    // index picks among equal strings in drawing order. The countdown stands last in the condition
    // and so runs only on a full match: asking for the second "Ash" turns 1 into 0 at the first
    // match and returns the next one.
    static const DrawItem* Text(const std::vector<DrawItem>& items, const std::string& text, int index = 0) {
        for (const DrawItem& item : items)
            if (item.Kind == DrawItemKind::Text && item.Text == text && index-- == 0)
                return &item;
        return nullptr;
    }
    struct Placed {
        DWORD Id;
        RECT Rect;
    };
    // A picture that is not drawn ends this helper, not the test calling it: the pictures after it
    // go unchecked, while the caller's own checks still run.
    void ExpectPictures(const std::vector<DrawItem>& items, const std::vector<Placed>& pictures) {
        for (const Placed& p : pictures) {
            SCOPED_TRACE(p.Id);
            const DrawItem* item = Picture(items, p.Id);
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(SameRect(item->Rect, p.Rect)) << ShowRect(item->Rect);
        }
    }
};

TEST_F(ResultsDrawListTest, TheEndOfRoundScreen) {
    settings->Tournament(true);
    AddGolfer("Ash", -1, 1);
    AddGolfer("Birch", 2, 2);
    root->AddChild(new GenericEndGameShell(root));
    const std::vector<DrawItem>& items = Draw();
    ExpectPictures(items, {{13301, {115, 110, 909, 630}}, {21050, {153, 150, 871, 190}}, {21057, {254, 246, 400, 566}},
                           {1430, {725, 589, 809, 609}}, {1433, {555, 589, 720, 609}}});
    for (const char* label : {"Continue", "Scorecard", "Leaderboard"})
        EXPECT_NE(Text(items, label), nullptr) << label;
    // The golfer list: its lines 22 apart from (278, 279); the selected golfer's name above.
    EXPECT_TRUE(SameRect(Text(items, "Ash", 0)->Rect, {617, 269, 763, 281})) << "the shown golfer";
    // The first "Ash" drawn is the name above, for the selected golfer, and the second is his line
    // in the list; Birch is not selected and is looked up without an index.
    const DrawItem* ash = Text(items, "Ash", 1);
    ASSERT_NE(ash, nullptr);
    EXPECT_EQ(ash->Rect.left, 278);
    EXPECT_EQ(ash->Rect.top, 279);
    const DrawItem* birch = Text(items, "Birch");
    ASSERT_NE(birch, nullptr);
    EXPECT_EQ(birch->Rect.top, 279 + 22);
}

TEST_F(ResultsDrawListTest, TheScorecardOnTheBackNineColoursScoresAgainstPar) {
    CCourse* course = LoadCourse();
    ASSERT_NE(course, nullptr);
    CPlayer* ash = AddGolfer("Ash", 0, 1);
    // A current hole of 12 makes the card open on the back nine, so its first hole column is hole
    // 10.
    ash->RunningHoleNumber(12);
    const int par10 = course->GetHoleLayout(10)->Par, par11 = course->GetHoleLayout(11)->Par;
    ash->SetStrokesEntry(10, par10 - 1);
    ash->SetStrokesEntry(11, par11 + 1);
    ash->SetStrokesEntry(12, course->GetHoleLayout(12)->Par);
    root->AddChild(new CScoreShell(course, ash, false));
    const std::vector<DrawItem>& items = Draw();
    ExpectPictures(items, {{12102, {0, 0, 1024, 768}}, {12100, {50, 270, 974, 640}}, {12103, {50, 48, 974, 208}}});
    EXPECT_NE(Text(items, TextOf(24079)), nullptr) << "the front-nine button on the back nine";
    EXPECT_EQ(Text(items, TextOf(24080)), nullptr);

    // The golfer line: name from 67, then the score and hole columns at the tab stops.
    const DrawItem* name = Text(items, "Ash");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Rect.left, 62 + 5);
    EXPECT_EQ(name->Rect.top, 416);
    struct Cell {
        std::string Text;
        COLORREF Colour;
        LONG Left;
        LONG Right;
    };
    // Left edge of hole 10's column: the list edge 62, a margin of 5, 208 for the name and 97 for
    // the score make 372. Hole 10 then runs from 372 to 415 and hole 11 from 415 to 457.
    const int left10 = 62 + 5 + 208 + 97;
    const Cell cells[] = {
        {std::to_string(par10 - 1), ScoreColor_UnderPar, left10, left10 + 43},
        {std::to_string(par11 + 1), ScoreColor_OverPar, left10 + 43, left10 + 43 + 42},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.Text);
        const DrawItem* cell = nullptr;
        // The same digits can stand in other rows and columns, so the cell is found by its text,
        // row and left edge together.
        for (const DrawItem& item : items)
            if (item.Kind == DrawItemKind::Text && item.Text == c.Text && item.Rect.top == 416 &&
                item.Rect.left == c.Left)
                cell = &item;
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Color, c.Colour);
        EXPECT_EQ(cell->Rect.left, c.Left);
        EXPECT_EQ(cell->Rect.right, c.Right);
    }
}

// Each heading stands over its column: the hole numbers over the tee lengths of their holes, the
// nine's and the round's headings over the two sums; a hole not played yet shows no score.
TEST_F(ResultsDrawListTest, TheScorecardsHeadingsStandOverTheirColumns) {
    CCourse* course = LoadCourse();
    ASSERT_NE(course, nullptr);
    CPlayer* ash = AddGolfer("Ash", 0, 1);
    ash->RunningHoleNumber(2);
    ash->SetStrokesEntry(1, course->GetHoleLayout(1)->Par);
    root->AddChild(new CScoreShell(course, ash, false));
    const std::vector<DrawItem>& items = Draw();
    auto centre = [](const DrawItem* item) { return (item->Rect.left + item->Rect.right) / 2; };
    // The first tee row (the longest tees): the nine holes, then the nine's and the round's sums.
    auto yards = [&](int hole) {
        // TotalYards times 36 gives inches, which StandardizeDistance turns into the displayed
        // unit; adding 0.5 before the cast rounds to the nearest whole number, so 400.6 becomes
        // 401. Each hole is rounded before it is added up, so the expected sums are those of the
        // lengths shown.
        return static_cast<int>(
            StandardizeDistance(static_cast<float>(course->GetHoleLayout(hole)->TotalYards(3)) * 36.0f, InMetric()) +
            0.5f);
    };
    int nine = 0, all = 0;
    for (int hole = 1; hole <= 18; ++hole) {
        all += yards(hole);
        nine += hole <= 9 ? yards(hole) : 0;
    }
    const LONG teeRowTop = 275;
    auto cell = [&](const std::string& text, LONG top) -> const DrawItem* {
        for (const DrawItem& item : items)
            if (item.Kind == DrawItemKind::Text && item.Text == text && item.Rect.top == top)
                return &item;
        return nullptr;
    };
    struct Column {
        std::string Heading;
        std::string Value;
    };
    std::vector<Column> columns;
    for (int hole = 1; hole <= 9; ++hole)
        columns.push_back({std::to_string(hole), std::to_string(yards(hole))});
    columns.push_back({TextOf(24063), std::to_string(nine)});
    columns.push_back({TextOf(24067), std::to_string(all)});
    for (const Column& c : columns) {
        SCOPED_TRACE(c.Heading);
        const DrawItem* heading = cell(c.Heading, 254);
        const DrawItem* value = cell(c.Value, teeRowTop);
        ASSERT_NE(heading, nullptr) << "the heading is a text of its own";
        ASSERT_NE(value, nullptr);
        EXPECT_LE(std::abs(centre(heading) - centre(value)), 12) << "heading at " << centre(heading) << ", value at "
                                                                 << centre(value);
    }
    // Hole 1 is played, hole 2 not yet: no "0" stands in Ash's line.
    EXPECT_NE(cell(std::to_string(course->GetHoleLayout(1)->Par), 416), nullptr);
    // Zeros are fine in the sum columns, so a "0" in Ash's line may stand from the Out column on
    // but not left of it. The 12 is the same tolerance as above, and the loop has already shown
    // that this heading is drawn.
    const LONG outColumn = centre(cell(TextOf(24063), 254)) - 12;
    for (const DrawItem& item : items)
        if (item.Kind == DrawItemKind::Text && item.Rect.top == 416 && item.Text == "0") {
            EXPECT_GE(centre(&item), outColumn) << "a hole not played yet reads 0";
        }
}

TEST_F(ResultsDrawListTest, TheLeaderboard) {
    AddGolfer("Ash", -1, 1);
    AddGolfer("Birch", 2, 2);
    auto* board = new CLeaderBoardShell(false);
    for (const auto& [name, score] : {std::pair<const char*, int>{"Ash", -1}, {"Birch", 2}}) {
        // The braces value-initialise the row, so no field left out here holds garbage. The board
        // is given its rows through AddEntry, and they are in place before it goes onto the root.
        auto* row = new LeaderboardData{};
        CLeaderBoardShell::SetRowName(*row, name);
        row->totalScore = score;
        row->holeOrMoney = 18;
        board->AddEntry(row);
    }
    root->AddChild(board);
    const std::vector<DrawItem>& items = Draw();
    ExpectPictures(items, {{12130, {247, 121, 739, 681}}, {13300, {207, 18, 817, 121}}, {13302, {381, 70, 817, 95}}});
    EXPECT_NE(Text(items, TextOf(24057)), nullptr) << "the close button";
    // Position, name, holes, strokes, score in columns from the list's left edge.
    const DrawItem* position = Text(items, "1");
    const DrawItem* name = Text(items, "Ash");
    ASSERT_NE(position, nullptr);
    ASSERT_NE(name, nullptr);
    // The position column starts at 247 + 6 = 253 and the name column 50 further right at 303; the
    // first row lies 155 below the board's top of 121, at 276.
    EXPECT_EQ(position->Rect.left, 247 + 6);
    EXPECT_EQ(name->Rect.left, 247 + 6 + 50);
    EXPECT_EQ(name->Rect.top, position->Rect.top);
    EXPECT_EQ(name->Rect.top, 121 + 155);
}

} // namespace
