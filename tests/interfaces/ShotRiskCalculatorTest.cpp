/*
 * Checks how the risk of a shot is rated from a golfer's lie and last club. Each row sets both on
 * a fresh player and compares the lie, club and combined ratings; without a golfer all three are
 * zero.
 */
#include <gtest/gtest.h>

#include <memory>

#include "interfaces/GolferKinds.h"
#include "interfaces/ShotRiskCalculator.h"

TEST(ShotRiskCalculator, RatesTheLieTheClubAndBothTogether) {
    struct Case {
        const char* Name;
        DWORD Lie;
        int Club;
        float Lie_, Club_, Shot;
    };
    // Shot = 1 - (1 - lie) x (1 - club); club c of 0 to 19 is 0.7 x (20 - c) / 20.
    const Case cases[] = {
        {"driver off the tee", Lie_OnTheTee, 0, 0.0f, 0.7f, 0.7f},
        {"iron from the fairway", Lie_InFairway, 10, 0.1f, 0.35f, 0.415f},
        {"wedge from a bunker", Lie_InBunker, 18, 0.7f, 0.07f, 0.721f},
        {"rough with a chipping variant of club 19", Lie_InRough, 32, 0.4f, 0.035f, 0.421f},
        {"putter on the green", Lie_OnGreen, 20, 0.0f, 0.0f, 0.0f},
        {"water outweighs the bunker", Lie_InWater | Lie_InBunker, 20, 1.0f, 0.0f, 1.0f},
        {"no lie, an unknown club", 0, 63, 0.2f, 0.0f, 0.2f},
    };
    // For the iron, the club gives 0.7 x 10 / 20 = 0.35 and the shot 1 - 0.9 x 0.65 = 0.415. Club
    // 32 rates like club 19: 0.7 x 1 / 20 = 0.035.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<CPlayer> golfer(new HumanPlayer());
        golfer->UpdateBallPosition(c.Lie);
        golfer->SetLastClub(static_cast<char>(c.Club));
        // The calculator gets a plain pointer, so the golfer is declared first and outlives it.
        ShotRiskCalculator risk(golfer.get());
        EXPECT_NEAR(risk.LieRisk(), c.Lie_, 1e-6);
        EXPECT_NEAR(risk.ClubRisk(), c.Club_, 1e-6);
        EXPECT_NEAR(risk.ShotRisk(), c.Shot, 1e-6);
    }
}

TEST(ShotRiskCalculator, WithoutAGolferEveryRatingIsZero) {
    ShotRiskCalculator risk(nullptr);
    EXPECT_FLOAT_EQ(risk.ShotRisk(), 0.0f);
    EXPECT_FLOAT_EQ(risk.LieRisk(), 0.0f);
    EXPECT_FLOAT_EQ(risk.ClubRisk(), 0.0f);
}
