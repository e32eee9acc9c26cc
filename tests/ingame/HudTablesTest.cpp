// The HUD's fixed numbers: where a dropped panel snaps, the wind arrow's sectors, the shot-type
// maps, the stepping through shot types and the panels' default places.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ingame/IndicatorShell.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/OverheadInfoShell.h"
#include "ingame/OverheadViewShell.h"
#include "ingame/WindIndicatorShell.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"

namespace {

// Feeds tables of inputs to the HUD's static functions and compares the numbers that come back,
// with no screen or started game. The tests share nothing and can run in any order; where a
// function needs a golfer, the test builds one. Many rows sit on either side of a limit, so a
// change in rounding or in a comparison shows up at once.
TEST(HudTablesTest, DroppedPanelsSnapToAnOddXAndTheRowLines) {
    struct Case {
        const char* name;
        int width, height;
        POINT dropped;
        POINT snapped;
    };
    // A point up to 8 below a line goes up to it, and from 9 on it goes down to the next. At 768
    // high, 700 lies 4 below 696 and goes there, while 705 lies 9 below and goes to 713. The 8
    // does not grow with the step: at 1024 high, 961 is nearer to 952 but still goes to 973.
    const Case cases[] = {
        // 1024 x 768: rows 17 high, lines at 730 - 17k.
        {"even x moves right, on a line stays", 1024, 768, {100, 730}, {101, 730}},
        {"odd x stays", 1024, 768, {101, 730}, {101, 730}},
        {"4 below a line moves up", 1024, 768, {101, 700}, {101, 696}},
        {"1 below a line moves up", 1024, 768, {101, 697}, {101, 696}},
        {"8 below a line moves up", 1024, 768, {101, 704}, {101, 696}},
        {"9 below a line moves down", 1024, 768, {101, 705}, {101, 713}},
        {"16 below a line moves down", 1024, 768, {101, 712}, {101, 713}},
        {"below the bottom: one row above it", 1024, 768, {101, 800}, {101, 751}},
        {"above the top: trunc(sx)", 1024, 768, {101, -40}, {101, 1}},
        {"just above the top line moves above the screen: trunc(sx)", 1024, 768, {0, 5}, {1, 1}},
        {"near the top moves down to the first line", 1024, 768, {0, 10}, {1, 16}},
        // 1280 x 1024: step 21, r0 = 973 % 21 = 7; lines at 973 - 21k.
        {"1280: on a line", 1280, 1024, {11, 973}, {11, 973}},
        {"1280: 8 below a line moves up", 1280, 1024, {11, 960}, {11, 952}},
        {"1280: 9 below a line moves down", 1280, 1024, {11, 961}, {11, 973}},
        {"1280: 20 below a line moves down", 1280, 1024, {11, 972}, {11, 973}},
        {"1280: above the top, down to the first line", 1280, 1024, {11, -5}, {11, 7}},
        {"1280: far above the top", 1280, 1024, {11, -40}, {11, 1}},
    };
    for (const Case& c : cases) {
        // The scale comes from the width alone, 1.25 for 1280, while the height is passed
        // unscaled.
        const POINT p = IndicatorShell::SnapPoint(c.dropped, static_cast<float>(c.width / 1024.0), c.height);
        EXPECT_EQ(p.x, c.snapped.x) << c.name;
        EXPECT_EQ(p.y, c.snapped.y) << c.name;
    }
}

TEST(HudTablesTest, WindArrowSectors) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float angle;
        DWORD bitmap;
    };
    // Sixteen sectors of about 0.3927 rad, each centred on its direction, so the angle is rounded
    // to the nearest step. 0.19 is 0.48 steps and gives the first bitmap, 0.2 is 0.51 and gives
    // the second. 6.1 is 15.53 steps, which rounds to 16 and comes round to the first again.
    const Case cases[] = {
        {"along the view", 0.0f, 12975},
        {"0.19 rad", 0.19f, 12975},
        {"0.2 rad: the next sector", 0.2f, 12976},
        {"a quarter turn", 1.5707964f, 12979},
        {"half a turn", 3.1415927f, 12983},
        {"last sector", 5.9f, 12990},
        {"from 15.5 steps up to 2 pi: the first again", 6.1f, 12975},
        {"minus 0.2 rad is the last sector", -0.2f, 12990},
        {"many turns", 1000.0f * 6.2831855f + 0.3f, 12976},
        {"a huge heading: 3e30 rad is 0.6244 rad past whole turns", 3.0e30f, 12977},
        {"not a number", nan, 12975},
        {"infinite", inf, 12975},
        {"minus infinite", -inf, 12975},
    };
    for (const Case& c : cases) {
        const float normal = WindIndicatorShell::NormalizeAngle(c.angle);
        // Together the two checks ask for a finite angle from 0 up to but not including a full
        // turn. A result that is not a number would fail both, since each comparison with it is
        // false.
        EXPECT_GE(normal, 0.0f) << c.name;
        EXPECT_LT(normal, 6.2831855f) << c.name;
        EXPECT_EQ(WindIndicatorShell::ArrowBitmap(normal), c.bitmap) << c.name;
    }
}

TEST(HudTablesTest, ShotTypeMapsBothWays) {
    struct Case {
        int index;
        int type;
    };
    // The order differs between the two numberings: index 4 is type 7, and indexes 5 to 7 are
    // types 4 to 6. Indexes outside the panel, here 9 and -1, fall back to type 0.
    const Case toType[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 7}, {5, 4}, {6, 5}, {7, 6}, {8, 9}, {9, 0}, {-1, 0}};
    for (const Case& c : toType)
        EXPECT_EQ(ShotSetupIndexToShotType(c.index), c.type) << "index " << c.index;
    // The type is the input here and the index the expected result. Types 8 and 9 share index 8,
    // so the way back from type 8 ends at 9; only the round trip that starts from an index holds.
    const Case toIndex[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 4}, {6, 5}, {7, 6}, {4, 7}, {8, 8}, {8, 9}, {0, 10}};
    for (const Case& c : toIndex)
        EXPECT_EQ(ShotTypeToShotSetupIndex(c.type), c.index) << "type " << c.type;
    // Every index of the panel comes back from its type.
    for (int index = 1; index <= 8; ++index)
        EXPECT_EQ(ShotTypeToShotSetupIndex(ShotSetupIndexToShotType(index)), index) << "index " << index;
}

// A golfer of the tour whose shot types and difficulty the case sets.
struct CareerCase {
    const char* name;
    int difficulty;
    bool onGreen;
    // Lesson numbers, not shot types; each one listed is switched on for the golfer, and an empty
    // list leaves the golfer without any.
    std::vector<int> lessons;
    bool forward;
    // Shot types are given here as 25000 plus the type, both where the step starts and where it
    // ends.
    int from;
    int expected;
};

TEST(HudTablesTest, StepShotTypeForCareerGolfers) {
    const std::vector<int> all = {5, 6, 7, 9};
    // Without lessons the step passes over 25000, 25002, 25005 and 25006. So from 25004 with an
    // empty list, 5 and 6 are skipped and the step ends at 25007; from 25007 it wraps, skips 25000
    // and ends at 25001. 25008 lies outside the cycle and stays.
    const CareerCase cases[] = {
        {"forward from 25001", 1, false, all, true, 25001, 25002},
        {"wrap forward past 25007 to the first allowed", 1, false, all, true, 25007, 25000},
        {"wrap forward without the power shot", 1, false, {}, true, 25007, 25001},
        {"backward below 25000 wraps to 25007", 1, false, all, false, 25000, 25007},
        {"backward skips a type not learnt", 1, false, {}, false, 25003, 25001},
        {"difficulty 3 never reaches 0", 3, false, all, false, 25001, 25007},
        {"difficulty 3 never reaches 2", 3, false, all, true, 25001, 25003},
        {"6 is skipped on the green", 1, true, all, true, 25005, 25007},
        {"6 off the green", 1, false, all, true, 25005, 25006},
        {"5 needs its lesson", 1, false, {}, true, 25004, 25007},
        {"25008 stays", 1, false, all, true, 25008, 25008},
    };
    for (const CareerCase& c : cases) {
        // A new golfer for each case, because lessons are only ever switched on here and would
        // otherwise pile up.
        CareerPlayer golfer;
        golfer.SetDifficultyLevel(static_cast<DifficultyLevel>(c.difficulty));
        for (int lesson : c.lessons)
            golfer.HasShotType(static_cast<LESSONTYPE>(lesson), true);
        if (c.onGreen)
            golfer.UpdateBallPosition(Lie_OnGreen);
        EXPECT_EQ(InterfaceControlShell::StepShotTypeFor(&golfer, c.forward, c.from), c.expected) << c.name;
    }
}

// Any golfer who is not a career golfer, here a HumanPlayer, gets a plain step of one with no
// check of the lower end: 25000 goes back to 24999. Forward from 25007 gives 25008, where a career
// golfer would wrap round.
TEST(HudTablesTest, StepShotTypeForOtherGolfersDoesNotWrap) {
    struct Case {
        const char* name;
        bool forward;
        int from;
        int expected;
    };
    const Case cases[] = {
        {"back from 25000", false, 25000, 24999},
        {"on from 25007", true, 25007, 25008},
        {"25008 stays", true, 25008, 25008},
        {"on from 25003", true, 25003, 25004},
    };
    HumanPlayer golfer;
    for (const Case& c : cases)
        EXPECT_EQ(InterfaceControlShell::StepShotTypeFor(&golfer, c.forward, c.from), c.expected) << c.name;
}

TEST(HudTablesTest, DefaultPanelPlacesFollowTheScreen) {
    struct Case {
        int id;
        int width, height;
        CPoint expected;
    };
    // Places are set for 1024 x 768, scaled by width and height and cut to whole pixels: 599 * 800
    // / 1024 is 467.97 and gives 467, and 730 * 600 / 768 is 570.3 and gives 570. The bottom rows,
    // 730 and 973, lie on the lines to which dropped panels snap.
    const Case cases[] = {
        {IndicatorId_Distance, 1024, 768, CPoint(599, 730)}, {IndicatorId_Distance, 800, 600, CPoint(467, 570)},
        {IndicatorId_Lie, 800, 600, CPoint(722, 570)},       {IndicatorId_Wind, 800, 600, CPoint(636, 570)},
        {IndicatorId_Menu, 800, 600, CPoint(2, 570)},        {IndicatorId_Menu, 1280, 1024, CPoint(3, 973)},
        {IndicatorId_HoleClock, 1024, 768, CPoint(480, 3)},  {IndicatorId_ClickMeter, 1024, 768, CPoint(0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InterfaceControlShell::DefaultPoint(c.id, c.width, c.height), c.expected)
            << "id " << c.id << " at " << c.width << " x " << c.height;
}

// The overhead view's ball marker grows with the ball's height above the ground, from 2 on it
// to 6 at 600 inches and above; the info panel shows a column's values only within its limits.
TEST(HudTablesTest, OverheadBallMarkerSizeAndInfoLimits) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Between the ends the size is 2 + height / 150, so 150 gives 3 and 599 gives 5.993. Heights
    // below the ground and a height that is not a number take the smallest size.
    const struct {
        float Height;
        float Size;
    } sizes[] = {{0.0f, 2.0f}, {-40.0f, 2.0f}, {150.0f, 3.0f}, {300.0f, 4.0f}, {599.0f, 5.99f},
                 {600.0f, 6.0f}, {5000.0f, 6.0f}, {nan, 2.0f}};
    for (const auto& c : sizes)
        EXPECT_NEAR(OverheadViewShell::BallMarkerSize(c.Height), c.Size, 0.01f) << c.Height;

    // Both limits are exclusive, and the height is checked in both directions. One value out of
    // range blanks both texts: a distance of 1200 is fine in itself but shows dashes beside a
    // height of 3600.
    const struct {
        float Distance;
        float Height;
        bool Shown;
    } columns[] = {{0.0f, 0.0f, true},        {35999.0f, 3599.0f, true}, {1200.0f, -3599.0f, true},
                   {36000.0f, 0.0f, false},   {1200.0f, 3600.0f, false}, {1200.0f, -3600.0f, false},
                   {nan, 0.0f, false},        {1200.0f, nan, false}};
    for (const auto& c : columns) {
        std::string distance, height;
        OverheadInfoShell::FormatColumn(c.Distance, c.Height, distance, height);
        if (!c.Shown) {
            EXPECT_EQ(distance, "---") << c.Distance << " " << c.Height;
            EXPECT_EQ(height, "---") << c.Distance << " " << c.Height;
            continue;
        }
        std::string wantDistance, wantHeight;
        // The expected text comes from the same formatter, so the test does not fix the units or
        // the wording, only which value is formatted and with which flag: false for the distance,
        // true for the height.
        PrintShortDistance(wantDistance, c.Distance, false);
        PrintShortDistance(wantHeight, c.Height, true);
        EXPECT_EQ(distance, wantDistance);
        EXPECT_EQ(height, wantHeight);
        // Without this, a formatter that itself gave dashes would make a shown column look the
        // same as a blank one.
        EXPECT_NE(distance, "---");
    }
}

} // namespace
