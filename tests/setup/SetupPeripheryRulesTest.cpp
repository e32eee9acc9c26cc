// The rules of the set-up periphery that need no page: the skins purse spread over the holes,
// the skills share, the side games' rows (flag bit and cap), the golfer set-up's body scales and
// the ability editor's entries and displays.
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <string>

#include "interfaces/AIAbility.h"
#include "interfaces/GameSettings.h"
#include "setup/AIAbilityScreen.h"
#include "setup/SetupGolferShell.h"
#include "setup/SideGamesTab.h"
#include "setup/SkillsAdvancedTab.h"
#include "setup/SkinsAdvancedTab.h"

namespace {

// Table-driven checks of pure set-up functions, with no page or shell involved. The tests list
// inputs beside expected results and walk the list in one loop; where a row could be hard to find,
// a trace names it. Holes builds the expected skins array from four numbers: one value for the
// first six holes, one for the next six, one for the five after that, and a separate last hole.
// Typed text goes through the capping functions first, so several rows also check that a cap and
// the calculation behind it work together. The ability test is the exception in carrying state: it
// writes a record, reads it back and watches the bytes beside it.
std::array<int, 18> Holes(int a, int b, int c, int last) {
    std::array<int, 18> holes{};
    for (int i = 0; i < 17; ++i)
        holes[i] = i < 6 ? a : i < 12 ? b : c;
    holes[17] = last;
    return holes;
}

} // namespace

TEST(SetupPeripheryRules, SkinsPursesSpreadOverTheHolesAndAddUp) {
    struct Case {
        int Purse;
        SkinsDistribution Distribution;
        std::array<int, 18> Expected;
    };
    // Shares are cut down to whole amounts and the last hole takes what is left. Tiered with 100
    // gives 6 x 2 + 6 x 5 + 5 x 7 = 77, so hole 18 gets 23. Thirds gives 12 + 30 + 40 = 82 and
    // leaves 18.
    const Case cases[] = {
        {0, SkinsDist_Tiered, Holes(0, 0, 0, 0)},
        {0, SkinsDist_Even, Holes(0, 0, 0, 0)},
        {0, SkinsDist_Thirds, Holes(0, 0, 0, 0)},
        {100, SkinsDist_Tiered, Holes(2, 5, 7, 23)},
        {100, SkinsDist_Even, Holes(5, 5, 5, 15)},
        {100, SkinsDist_Thirds, Holes(2, 5, 8, 18)},
        {18000, SkinsDist_Tiered, Holes(450, 900, 1260, 18000 - 2700 - 5400 - 6300)},
        {18000, SkinsDist_Even, Holes(1000, 1000, 1000, 1000)},
        {18000, SkinsDist_Thirds, Holes(500, 1000, 1500, 18000 - 3000 - 6000 - 7500)},
        // An entry above the largest wager of 40,000 is spread as 40,000.
        {CappedPurse("99999", 40000), SkinsDist_Even, Holes(2222, 2222, 2222, 40000 - 17 * 2222)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Purse << " row " << c.Distribution);
        const std::array<int, 18> holes = SkinsHoleValues(c.Purse, c.Distribution);
        EXPECT_EQ(holes, c.Expected);
        // The exact arrays already imply this sum, but it states the rule a new distribution must
        // also keep: no part of the purse is lost to rounding. For the capped row the total is
        // 40000, not the 99999 typed.
        EXPECT_EQ(std::accumulate(holes.begin(), holes.end(), 0), c.Purse);
    }
    // The currency sign and the commas are skipped before the number is compared with the cap, and
    // empty text counts as 0.
    EXPECT_EQ(CappedPurse("$40,001", 40000), 40000);
    EXPECT_EQ(CappedPurse("", 40000), 0);
    EXPECT_EQ(CappedPurse("12,500", 40000), 12500);
}

TEST(SetupPeripheryRules, TheSkillsShareIsATenthOfThePurse) {
    const struct {
        int Purse;
        // The tenth is rounded down: 45 gives 4 and 9 gives 0. The last row caps 60000 to 50000
        // before the share is taken.
        int Share;
    } cases[] = {{0, 0}, {9, 0}, {45, 4}, {50000, 5000}, {CappedPurse("60000", 50000), 5000}};
    for (const auto& c : cases)
        EXPECT_EQ(SkillsShare(c.Purse), c.Share) << c.Purse;
}

TEST(SetupPeripheryRules, EverySideGameHasItsFlagBitAndCap) {
    struct Case {
        BET_TYPES Bet;
        DWORD Flag;
        int Label;
        // Marks the three games whose cap is half of the amount passed in; the other ten get a
        // tenth. With 4500 that is 2250 against 450.
        bool Half;
    };
    const Case cases[] = {
        {BetType_Front9, 0x400, 30015, true},    {BetType_Back9, 0x800, 30014, true},     {BetType_FullRound, 0x1000, 30016, true},
        {BetType_Ace, 0x4, 30004, false},        {BetType_LowBall, 0x1, 30005, false},    {BetType_Greenies, 0x8, 30006, false},
        {BetType_Sandies, 0x40, 30007, false},   {BetType_Birdies, 0x10, 30008, false},   {BetType_LowPutt, 0x2, 30009, false},
        {BetType_UpAndDowns, 0x20, 30010, false}, {BetType_Splashies, 0x80, 30011, false}, {BetType_LongDrive, 0x100, 30012, false},
        {BetType_ChipIns, 0x200, 30013, false},
    };
    DWORD bits = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Bet));
        // The loop variable has to stay a reference, because its address minus the start of the
        // array is the row's index.
        EXPECT_EQ(static_cast<int>(c.Bet), &c - cases) << "the values run 0 to 12 in this order";
        EXPECT_EQ(SideGameFlagOf(c.Bet), c.Flag);
        const SideGameRow* row = GetSideGameRow(c.Bet);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Command, c.Label);
        EXPECT_EQ(SideGameCap(*row, 40000), c.Half ? 20000 : 4000);
        EXPECT_EQ(SideGameCap(*row, 4500), c.Half ? 2250 : 450);
        // Typed amounts: above the cap cut to it, within kept, empty as 0.
        EXPECT_EQ(SideGameAmount("99999", SideGameCap(*row, 40000)), c.Half ? 20000 : 4000);
        // 1000 lies under the half cap of 2250 and is kept, but is above the tenth cap of 450 and
        // is cut.
        EXPECT_EQ(SideGameAmount("$1,000", SideGameCap(*row, 4500)), c.Half ? 1000 : 450);
        EXPECT_EQ(SideGameAmount("", SideGameCap(*row, 40000)), 0);
        bits |= c.Flag;
    }
    // Thirteen rows with one bit apiece can fill all thirteen low bits only if no two share a bit.
    // The value 13 below is the first one past the table and must give no row and no flag.
    EXPECT_EQ(bits, 0x1FFFu) << "every bit has one game";
    EXPECT_EQ(GetSideGameRow(static_cast<BET_TYPES>(13)), nullptr);
    EXPECT_EQ(SideGameFlagOf(static_cast<BET_TYPES>(13)), 0u);
}

TEST(SetupPeripheryRules, GolferSetupScalesFromBodyMeasures) {
    struct Case {
        const char* Name;
        // Major and Minor are feet and inches, or metres and centimetres when Metric is set. The
        // expected heights fit a line from 48 inches at 0 to 90 inches at 100: 5 ft 10 is 70
        // inches, 22 / 42 gives 52 after truncation. Ages fit 12 to 80 the same way, so 30 gives
        // 18 / 68, or 26, and values outside are held at 0 or 100.
        int Major, Minor, Weight, Age;
        bool Metric;
        GolferScales Expected;
    };
    const Case cases[] = {
        {"imperial start", 5, 10, 180, 30, false, {52, 36, 26}},
        {"metric start", 1, 75, 80, 30, true, {49, 36, 26}},
        {"4 ft 0 in", 4, 0, 100, 12, false, {0, 49, 0}},
        {"7 ft 6 in", 7, 6, 300, 80, false, {100, 36, 100}},
        {"age 999", 5, 10, 180, 999, false, {52, 36, 100}},
        {"age 5", 5, 10, 180, 5, false, {52, 36, 0}},
        {"inches of 12 and more count as typed", 5, 15, 180, 30, false, {64, 26, 26}},
        // No height: no division by zero and nothing undefined turned into a number.
        {"height 0", 0, 0, 180, 30, false, {0, 0, 26}},
        {"height and weight 0", 0, 0, 0, 30, true, {0, 0, 26}},
        {"largest entries", 9, 99, 999, 999, true, {100, 0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const GolferScales s = ComputeGolferScales(c.Major, c.Minor, c.Weight, c.Age, c.Metric);
        EXPECT_EQ(s.HeightScale, c.Expected.HeightScale);
        EXPECT_EQ(s.BuildScale, c.Expected.BuildScale);
        EXPECT_EQ(s.AgeScale, c.Expected.AgeScale);
    }
}

TEST(SetupPeripheryRules, AbilityEntriesAreStoredAndShownBack) {
    struct Case {
        AbilityField Field;
        const char* Typed;
        bool Metric;
        float Stored;
        const char* Shown;
    };
    // Distances are stored in inches whatever the unit typed, so 250 yards become 250 x 36 = 9000.
    // The rates are stored as fractions, 65 as 0.65, and shown multiplied back with two decimals.
    const Case cases[] = {
        {AbilityField_AverageDistance, "250", false, 9000.0f, "250"},
        {AbilityField_AverageDistance, "", false, 0.0f, "0"},
        {AbilityField_AverageDistance, "230", true, 230.0f * AbilityInchesPerMetre, "230"},
        {AbilityField_AverageDistance, "137", true, 137.0f * AbilityInchesPerMetre, "137"},
        {AbilityField_Rate26402, "65", false, 0.65f, "65.00"},
        {AbilityField_Rate26464, "", false, 0.0f, "0.00"},
        {AbilityField_Rate26465, "100", false, 1.0f, "100.00"},
        {AbilityField_Rate26404, "7", false, 0.07f, "7.00"},
        {AbilityField_Value26416, "2", false, 2.0f, "2.00"},
        {AbilityField_Birdies, "3", false, 3.0f, "3.00"},
        {AbilityField_Scoring, "72", false, 72.0f, "72.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << AbilityFieldCommand(c.Field) << " \"" << c.Typed << "\"");
        AIAbilityVal ability;
        // A known pattern in the neighbouring bytes makes a write that strays out of its field
        // visible after the entry.
        for (BYTE& b : ability.Engine)
            b = 0xA5;
        EnterAbilityText(ability, c.Field, c.Typed, c.Metric);
        EXPECT_FLOAT_EQ(GetAbilityValue(ability, c.Field), c.Stored);
        EXPECT_EQ(ShowAbilityText(ability, c.Field, c.Metric), c.Shown);
        for (BYTE b : ability.Engine)
            ASSERT_EQ(b, 0xA5) << "the engine's bytes are never touched";
    }
    // Every field sits at its own offset of the packed record.
    AIAbilityVal ability;
    // Giving the fields the values 1 to 8 and reading them through the named members shows an
    // overlap or a swapped mapping, which a round trip through the same accessor pair would miss.
    for (int f = 0; f < AbilityField_Count; ++f)
        SetAbilityValue(ability, static_cast<AbilityField>(f), static_cast<float>(f + 1));
    // The braces copy the member into a temporary, since EXPECT_EQ takes references and a packed
    // member may not be aligned for one.
    EXPECT_EQ(float{ability.AverageDistance}, 1.0f);
    EXPECT_EQ(float{ability.Rate26402}, 2.0f);
    EXPECT_EQ(float{ability.Value26416}, 3.0f);
    EXPECT_EQ(float{ability.Rate26464}, 4.0f);
    EXPECT_EQ(float{ability.Rate26465}, 5.0f);
    EXPECT_EQ(float{ability.Rate26404}, 6.0f);
    EXPECT_EQ(float{ability.Birdies}, 7.0f);
    EXPECT_EQ(float{ability.Scoring}, 8.0f);
}
