// The computer-golfer ability editor: bounds, the birdies and scoring pair, the difficulty
// estimate, random abilities and the statistics of the per-round calculator.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "interfaces/AIAbility.h"
#include "interfaces/GameSettings.h"
#include "interfaces/UtilFunctions.h"

namespace {

// A record that passes the bounds check unchanged, used as the starting point for spoiling one
// field at a time. Distances are in units of 36 to the yard, so 250 yards are stored as 9000.
// Birdies and scoring agree as well: 76 - 1.5 x 3 = 71.5, half a stroke from 72.
AIAbilityVal Sensible() {
    AIAbilityVal a;
    a.AverageDistance = 250.0f * 36.0f;
    a.Rate26402 = 0.5f;
    a.Rate26404 = 0.6f;
    a.Rate26464 = 0.7f;
    a.Rate26465 = 0.8f;
    a.Value26416 = 1.8f;
    a.Birdies = 3.0f;
    a.Scoring = 72.0f;
    a.Learning = 1;
    return a;
}

// The pair is consistent: scoring within 4 of 76 - 1.5 x birdies.
bool Consistent(float birdies, float scoring) {
    // Reconciling can leave the pair exactly on the limit of 4, so a small allowance absorbs float
    // rounding.
    return std::fabs(scoring - (76.0f - 1.5f * birdies)) <= 4.0f + 1e-4f;
}

} // namespace

TEST(AIAbility, BoundsCorrectOnlyWhatIsOutOfRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The record is packed: its fields are read and written by value.
    struct Case {
        const char* name;
        // Plain function pointers are enough because the lambdas capture nothing. A pointer or
        // reference to the field itself could be misaligned in a packed record.
        void (*set)(AIAbilityVal&, float);
        float (*get)(const AIAbilityVal&);
        float value;
        float corrected;
    };
// Expands to two initialisers, the setter and the getter, so one use fills two members of Case.
#define VX_FIELD(f) [](AIAbilityVal& a, float v) { a.f = v; }, [](const AIAbilityVal& a) -> float { return a.f; }
    // Values are clamped, not rescaled: 40 putts become 3, the upper limit. The not-a-number row
    // matters because every ordered comparison with NaN is false, so a simple test for too small
    // or too large would let it through.
    const Case cases[] = {
        {"short drive", VX_FIELD(AverageDistance), 100.0f * 36.0f, AIAbilityCreator::MinAverageDistance},
        {"long drive", VX_FIELD(AverageDistance), 400.0f * 36.0f, AIAbilityCreator::MaxAverageDistance},
        {"rate above one", VX_FIELD(Rate26402), 6.5f, 1.0f},
        {"negative rate", VX_FIELD(Rate26465), -0.2f, 0.0f},
        {"rate not a number", VX_FIELD(Rate26404), nan, 0.0f},
        {"putts per hole as a 0-100 rating", VX_FIELD(Value26416), 40.0f, 3.0f},
        {"no putts per hole", VX_FIELD(Value26416), 0.0f, 1.0f},
        {"birdies", VX_FIELD(Birdies), 12.0f, AIAbilityCreator::MaxBirdies},
        {"scoring", VX_FIELD(Scoring), 40.0f, AIAbilityCreator::MinScoring},
    };
#undef VX_FIELD
    AIAbilityCreator editor;
    // The editor is nothing but its working record: the screens read it at the editor's address.
    EXPECT_EQ(static_cast<void*>(&editor.GetAbility()), static_cast<void*>(&editor));
    editor.SetAbility(Sensible());
    // The baseline has to pass first; otherwise a failure in the loop would say nothing about the
    // field being spoiled.
    EXPECT_TRUE(editor.CheckBounds());
    EXPECT_FALSE(editor.HasChanged(Sensible()));
    for (const Case& c : cases) {
        // Each row starts from the sensible record again, so only one field is wrong. CheckBounds
        // returns false when it had to correct something, and the second call returns true because
        // the correction is already in the record.
        editor.SetAbility(Sensible());
        c.set(editor.GetAbility(), c.value);
        EXPECT_FALSE(editor.CheckBounds()) << c.name;
        EXPECT_FLOAT_EQ(c.get(editor.GetAbility()), c.corrected) << c.name;
        EXPECT_TRUE(editor.CheckBounds()) << c.name;
    }
    editor.SetAbility(Sensible());
    editor.GetAbility().Learning = 7;
    EXPECT_FALSE(editor.CheckBounds());
    EXPECT_EQ(editor.GetAbility().Learning, 1);
}

TEST(AIAbility, BirdiesAndScoringAreReconciled) {
    struct Case {
        float birdies, scoring;
        float wantBirdies, wantScoring;
    };
    // After birdies were typed: birdies kept (within bounds), scoring moved.
    const Case birdieCases[] = {
        {3.0f, 72.0f, 3.0f, 72.0f}, {6.0f, 80.0f, 6.0f, 71.0f}, {0.0f, 60.0f, 0.0f, 72.0f}, {14.0f, 70.0f, 10.0f, 65.0f},
    };
    for (const Case& c : birdieCases) {
        float b = c.birdies, s = c.scoring;
        // The value just typed goes first and decides. With 6 birdies the centre is 76 - 9 = 67,
        // so 80 is pulled to the nearest allowed score, 71. With 14, birdies are first cut to 10,
        // and the centre of 61 allows at most 65.
        AIAbilityCreator::CheckBirdies(b, s);
        EXPECT_FLOAT_EQ(b, c.wantBirdies) << c.birdies << " " << c.scoring;
        EXPECT_FLOAT_EQ(s, c.wantScoring) << c.birdies << " " << c.scoring;
        EXPECT_TRUE(Consistent(b, s));
    }
    // After scoring was typed: scoring kept (within bounds), birdies moved.
    const Case scoringCases[] = {
        {3.0f, 72.0f, 3.0f, 72.0f}, {0.0f, 66.0f, 4.0f, 66.0f}, {8.0f, 78.0f, 4.0f / 3.0f, 78.0f}, {2.0f, 120.0f, 0.0f, 99.0f},
    };
    for (const Case& c : scoringCases) {
        float b = c.birdies, s = c.scoring;
        // The arguments are swapped compared with CheckBirdies. A score of 66 allows birdies from
        // (76 - 66 - 4) / 1.5 = 4 upwards, so 0 becomes 4. A score of 120 is cut to 99, where even
        // 0 birdies lie outside the limit of 4; that is why consistency is not checked in this
        // loop.
        AIAbilityCreator::CheckScoring(s, b);
        EXPECT_FLOAT_EQ(s, c.wantScoring) << c.birdies << " " << c.scoring;
        EXPECT_FLOAT_EQ(b, c.wantBirdies) << c.birdies << " " << c.scoring;
    }
}

TEST(AIAbility, DifficultyFollowsScoring) {
    struct Case {
        float scoring;
        int level;
    };
    // The rows sit on both sides of the steps: 80 is still level 0 and 79.9 is level 1, 75 is
    // still level 1, and 71 is still level 2 while 70.9 is level 3. A lower score means a harder
    // opponent.
    const Case cases[] = {{85.0f, 0}, {80.0f, 0}, {79.9f, 1}, {75.0f, 1}, {74.0f, 2}, {71.0f, 2}, {70.9f, 3}, {60.0f, 3}};
    AIAbilityCreator editor;
    for (const Case& c : cases) {
        editor.GetAbility().Scoring = c.scoring;
        EXPECT_EQ(editor.EstimateDifficulty(), c.level) << c.scoring;
    }
}

TEST(AIAbility, RandomAbilitiesAreSensibleAndRepeatable) {
    AIAbilityCreator first, second;
    // These are set before randomizing so that the end of the test can tell whether
    // RandomizeAbility left them alone.
    first.GetAbility().Engine[10] = 0x77;
    first.ComputerLearning(true);
    randomize(1234u);
    first.RandomizeAbility();
    // The generator is shared, so it must be seeded again right before the second editor draws.
    // The loop below carries on with the same sequence, which makes its fifty abilities the same
    // on every run.
    randomize(1234u);
    second.RandomizeAbility();
    for (int i = 0; i < 50; ++i) {
        AIAbilityCreator editor;
        editor.RandomizeAbility();
        AIAbilityVal a = editor.GetAbility();
        EXPECT_TRUE(editor.CheckBounds()) << i;
        EXPECT_TRUE(Consistent(a.Birdies, a.Scoring)) << i;
        EXPECT_EQ(std::fmod(a.AverageDistance, 36.0f), 0.0f) << i; // whole yards
    }
    const float firstDistance = first.GetAbility().AverageDistance; // packed: read by value
    const float secondDistance = second.GetAbility().AverageDistance;
    const float firstScoring = first.GetAbility().Scoring;
    const float secondScoring = second.GetAbility().Scoring;
    // Equal seeds must give identical values, so the comparison is exact and not approximate.
    EXPECT_EQ(firstDistance, secondDistance);
    EXPECT_EQ(firstScoring, secondScoring);
    EXPECT_EQ(first.GetAbility().Engine[10], 0x77); // the engine's bytes stay
    EXPECT_TRUE(first.ComputerLearning());
    first.ComputerLearning(false);
    EXPECT_EQ(first.GetAbility().Learning, 0);
}

TEST(AIAbility, CalculatorStatisticsAndRounds) {
    AICalcAbility calc;
    calc.m_Values.Ability = Sensible();
    calc.AddRoundStats(72);
    calc.AddRoundStats(70);
    EXPECT_EQ(calc.RoundsPlayed(), 2u);
    // The strokes are summed over the rounds: 72 + 70 = 142.
    EXPECT_EQ(calc.StrokesPlayed(), 142u);
    // Shot records and swing finder are dirtied first, so that the zeros after InitNewRound prove
    // a reset and not just an untouched start.
    calc.m_Shots[1].Words[3] = 9;
    calc.m_SwingFinder.Data[0] = 1;
    calc.InitNewRound();
    const DWORD word = calc.m_Shots[1].Words[3]; // packed: read by value
    EXPECT_EQ(word, 0u);
    EXPECT_EQ(calc.m_SwingFinder.Data[0], 0);
    EXPECT_EQ(calc.RoundsPlayed(), 2u); // a new round keeps the statistics
    calc.SetDifficulty(static_cast<AIDIFFICULTY>(2));
    EXPECT_EQ(calc.GetDifficulty(), 2);
    calc.ClearStats();
    EXPECT_EQ(calc.RoundsPlayed(), 0u);
    const AIAbilityVal ability = Sensible();
    // Compares the whole record byte by byte, which works because a packed record has no padding.
    // Neither the new round, the difficulty nor the cleared statistics may change the ability.
    EXPECT_EQ(std::memcmp(&calc.m_Values.Ability, &ability, sizeof(AIAbilityVal)), 0);
    EXPECT_FALSE(AIValues::AcceleratePlay());
}
