// The rules of the set-up pages that need no page: the game-type rows and their codes, the
// holes lines, the group size of the pairings, the refusal boxes of the golfer count, the time
// of day of the stock courses and the scale of a course picture.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "interfaces/GUIDUtils.h"
#include "interfaces/UtilFunctions.h"
#include "setup/CourseSettingsShell.h"
#include "setup/GameSetupShell.h"
#include "setup/PairingShell.h"
#include "setup/StandardSettingsTab.h"
#include "setup/WhosPlayingShell.h"

TEST(SetupRules, GameTypeRowsAndTypeOfPlayCodesMapBothWays) {
    // Row -> code, and back; every code 1 to 14 has one row.
    const int codes[GameTypeRowCount] = {1, 2, 7, 14, 13, 3, 10, 11, 12, 8, 9, 4, 5, 6};
    std::set<int> seen;
    for (int row = 0; row < GameTypeRowCount; ++row) {
        SCOPED_TRACE(row);
        const GameTypeRow* entry = GetGameTypeRow(row);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Code, codes[row]);
        EXPECT_EQ(GameTypeRowOf(codes[row]), row);
        seen.insert(entry->Code);
    }
    EXPECT_EQ(seen.size(), 14u);
    // The box texts and descriptions skip 30046 and 29706.
    EXPECT_EQ(GetGameTypeRow(4)->BoxText, 30047u);
    EXPECT_EQ(GetGameTypeRow(4)->Description, 29707u);
    EXPECT_EQ(GetGameTypeRow(3)->BoxText, 30045u);
    // Codes no row offers, and rows outside the box.
    for (int code : {0, 15, 16, 17, -1, 255})
        EXPECT_EQ(GameTypeRowOf(code), -1) << code;
    for (int row : {-1, 14, 100})
        EXPECT_EQ(GetGameTypeRow(row), nullptr) << row;
}

TEST(SetupRules, TheTourIsOfferedByRowNeverInANetworkGame) {
    const bool offered[GameTypeRowCount] = {true, false, false, false, false, true, false,
                                            false, false, true, true, true, false, true};
    for (int row = 0; row < GameTypeRowCount; ++row) {
        EXPECT_EQ(CStandardSettingsTab::OffersTourChoice(row, false), offered[row]) << row;
        EXPECT_FALSE(CStandardSettingsTab::OffersTourChoice(row, true)) << row;
    }
    EXPECT_TRUE(CStandardSettingsTab::OffersTourChoice(-1, false));
}

TEST(SetupRules, HolesLinesGiveTheirRangesAndRandomLinesStayOnTheCourse) {
    struct Case {
        int Line;
        int First, Last;
    };
    for (const Case& c : {Case{0, 1, 18}, Case{1, 1, 9}, Case{2, 10, 18}}) {
        int first = 0, last = 0;
        ASSERT_TRUE(CStandardSettingsTab::HoleRangeOfLine(c.Line, first, last));
        EXPECT_EQ(first, c.First);
        EXPECT_EQ(last, c.Last);
    }
    int first = 0, last = 0;
    EXPECT_FALSE(CStandardSettingsTab::HoleRangeOfLine(5, first, last));
    EXPECT_FALSE(CStandardSettingsTab::HoleRangeOfLine(-1, first, last));
    std::set<int> singles, starts;
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        randomize(seed);
        ASSERT_TRUE(CStandardSettingsTab::HoleRangeOfLine(3, first, last));
        ASSERT_EQ(first, last);
        ASSERT_GE(first, 1);
        ASSERT_LE(first, 18);
        singles.insert(first);
        ASSERT_TRUE(CStandardSettingsTab::HoleRangeOfLine(4, first, last));
        ASSERT_EQ(last, first + 2);
        ASSERT_GE(first, 1);
        ASSERT_LE(last, 18);
        starts.insert(first);
    }
    // Every hole can come up.
    EXPECT_EQ(singles.size(), 18u);
    EXPECT_EQ(starts.size(), 16u);
}

TEST(SetupRules, GroupSizeOfThePairings) {
    struct Case {
        int Golfers, TeamSize, Humans, Minimum, Maximum;
        int Expected;
    };
    const Case cases[] = {
        {5, 1, 1, 2, 4, 3},   // 5 mod 2 and 5 mod 4 leave a single golfer
        {12, 1, 1, 1, 6, 4},  // every size allowed: the largest of 4 or less
        {8, 2, 1, 2, 4, 4},   // pairs: 2 and 4 allowed
        {20, 1, 1, 1, 2, 2},  // a maximum of 2
        {30, 1, 1, 1, 8, 4},  // more than 8 counts as 8 for the bound
        {1, 1, 1, 1, 4, 1},
        {7, 1, 1, 4, 4, 4},   // nothing allowed: the upper bound
        {2, 1, 0, 1, 4, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PairingGroupSize(c.Golfers, c.TeamSize, c.Humans, c.Minimum, c.Maximum), c.Expected)
            << c.Golfers << " golfers, teams of " << c.TeamSize << ", sizes " << c.Minimum << "-" << c.Maximum;
}

TEST(SetupRules, RefusedCountsNameTheirNumber) {
    struct Case {
        int Count;
        DWORD Text;
        int Number;
    };
    for (const Case& c : {Case{-1, 29242, 1}, Case{-3, 29242, 3}, Case{-10, 29242, 10}, Case{-11, 29243, 1},
                          Case{-13, 29243, 3}}) {
        DWORD text = 0;
        int number = 0;
        ASSERT_TRUE(PlayerCountRefusal(c.Count, text, number)) << c.Count;
        EXPECT_EQ(text, c.Text) << c.Count;
        EXPECT_EQ(number, c.Number) << c.Count;
    }
    DWORD text = 0;
    int number = 0;
    EXPECT_FALSE(PlayerCountRefusal(0, text, number));
    EXPECT_FALSE(PlayerCountRefusal(4, text, number));
}

TEST(SetupRules, StockCoursesStartAtTheirTimeOfDay) {
    struct Case {
        const char* Guid;
        int TimeOfDay;
    };
    for (const Case& c : {Case{"{2D41E4CD-370D-48CB-87AF-E1B2A784A42E}", 1},
                          Case{"{D1E9B71F-D81A-4B5E-8644-2D66EC352FCA}", 0},
                          Case{"{A746265B-35FE-4B3A-B382-4D9A5E129EE0}", 2},
                          Case{"{0e83584a-91a8-4e5b-9d79-4eb81ad5eb76}", 0},
                          Case{"{1CBDE80A-5F0D-4C6A-AB3F-F67B4D185ECD}", 2},
                          Case{"{439FAB7F-8287-46C7-BFFA-8760E32E6666}", 1}}) {
        GUID guid{};
        ASSERT_EQ(CGUIDUtils::GUIDFromString(c.Guid, &guid), 0) << c.Guid;
        EXPECT_EQ(CourseSettingsShell::StockTimeOfDay(guid), c.TimeOfDay) << c.Guid;
    }
    EXPECT_EQ(CourseSettingsShell::StockTimeOfDay(GUID{}), 1);
}

TEST(SetupRules, CoursePicturesFitTheFrame) {
    EXPECT_FLOAT_EQ(CourseSettingsShell::PictureScale(512, 512), 1.0f);
    EXPECT_FLOAT_EQ(CourseSettingsShell::PictureScale(1024, 512), 433.0f / 1024.0f);
    EXPECT_FLOAT_EQ(CourseSettingsShell::PictureScale(256, 300), 433.0f / 300.0f);
    EXPECT_FLOAT_EQ(CourseSettingsShell::PictureScale(0, 0), 1.0f);
}
