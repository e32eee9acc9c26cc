// The club the game proposes follows the golfer's own carries: for golfers of every strength,
// with a bag of their own or without, the proposed club swung as proposed carries the distance,
// the next shorter club would have come up short, and the club's carry is the golfer's.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "interfaces/Caddy.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"
#include "libs/engine/Clubs.h"
#include "libs/engine/SwingModel.h"
#include "common/CourseTestSupport.h"

using namespace engine;

namespace {

// A long par 3 along +z: a wide green 240 yards out and fairway all the way to it.
CCourseHole ClubChoiceHole() {
    CCourseHole hole;
    hole.Number = 1;
    hole.Par = 3;
    hole.Handicap = 1;
    for (int t = 0; t < 4; ++t)
        hole.Tees.push_back(CourseTee{APosition(0.0f, 0.0f, 0.0f), 240u});
    hole.GreenCentre = APosition(0.0f, 0.0f, 240 * Yard);
    hole.GreenRadius = 16 * Yard;
    hole.Pins = {hole.GreenCentre, hole.GreenCentre, hole.GreenCentre, hole.GreenCentre};
    hole.Fairway = {APosition(0.0f, 0.0f, 20 * Yard), APosition(0.0f, 0.0f, 220 * Yard)};
    hole.FairwayWidth = 60 * Yard;
    return hole;
}

struct ClubChoiceGolfer {
    const char* Name;
    BYTE Kind;
    float Scoring; // computer golfers
    bool Bag;      // a bag of its own: every club but the one iron and two iron
};

} // namespace

TEST(ClubChoice, TheProposedClubCarriesTheDistanceForEveryGolfer) {
    const CCourseHole hole = ClubChoiceHole();
    const APosition pin = hole.GreenCentre;
    const ClubChoiceGolfer golfers[] = {
        {"best computer golfer", PlayerType_AI, 55.0f, false},
        {"scratch computer golfer with a bag", PlayerType_AI, 72.0f, true},
        {"weak computer golfer", PlayerType_AI, 94.0f, false},
        {"weakest computer golfer with a bag", PlayerType_AI, 99.0f, true},
        {"new career golfer", PlayerType_Career, 0.0f, false},
        {"human with a bag", PlayerType_Human, 0.0f, true},
    };
    for (const ClubChoiceGolfer& g : golfers) {
        SCOPED_TRACE(g.Name);
        PlayerReference ref(g.Kind);
        CPlayer* golfer = ref.GetPlayer();
        if (auto* ai = dynamic_cast<AIGolfer*>(golfer))
            ai->GetAIAbility()->m_Values.Ability.Scoring = g.Scoring;
        if (g.Bag)
            for (int club = 0; club < Club_Count; ++club)
                golfer->MarkClubExists(club, club != 5 && club != 6);
        golfer->Initialize();
        // The golfer's own carries: those of its ability (a computer golfer's from its profile).
        const float factor = dynamic_cast<AIGolfer*>(golfer) ? ProfileOf(golfer).CarryFactor : golfer->GetAbilityFactor();
        EXPECT_NEAR(FullCarry(golfer, 9) / Yard, NominalClubYards(9) * factor, 1.0f) << "the five iron";
        EXPECT_NEAR(static_cast<float>(golfer->GetCaddie()->GetMaxClubDistance(9)), NominalClubYards(9) * factor, 1.0f);

        for (const float yards : {95.0f, 125.0f, 150.0f, 176.0f}) {
            SCOPED_TRACE(yards);
            Position ball(0.0f, 0.0f, 240 * Yard - yards * Yard);
            ball.SetAttributes(yards == 176.0f ? (Lie_OnTeeBox | Lie_OnTheTee) : Lie_InFairway);
            const ShotPlan plan = PlanShot(hole, nullptr, pin, golfer, ball, 0.0f, 0.0f);
            const float carry = FullCarry(golfer, plan.Club);
            if (carry * 1.05f < yards * Yard)
                continue; // nothing in the bag reaches: the longest club is all there is
            ShotInput in;
            in.From = ball.GetLocation();
            in.FromLie = ball.m_LieFlags;
            in.Club = plan.Club;
            in.Aim = plan.Aim;
            in.Power = plan.Power;
            in.FullCarry = carry;
            const ShotResult shot = PlayShot(hole, nullptr, pin, in);
            EXPECT_NEAR(GroundDistance(in.From, shot.Rest.GetLocation()) / Yard, yards, 0.04f * yards);
            // The next shorter club in the bag would not have got there.
            for (int shorter = plan.Club + 1; shorter < Club_Putter; ++shorter)
                if (CarriesClub(golfer, shorter)) {
                    EXPECT_LT(FullCarry(golfer, shorter), yards * Yard) << "club " << plan.Club << " is too long";
                    break;
                }
        }
    }
}

namespace {

// A par 4 of 430 yards straight along +z, its fairway 30 yards wide; with pinched, fairway bunkers
// squeeze the fairway where the best golfers' drives come down (265 to 300 yards out).
CCourseHole LandingHole(bool pinched) {
    CCourseHole hole;
    hole.Number = 1;
    hole.Par = 4;
    hole.Handicap = 1;
    for (int t = 0; t < 4; ++t)
        hole.Tees.push_back(CourseTee{APosition(0.0f, 0.0f, 0.0f), 430u});
    hole.GreenCentre = APosition(0.0f, 0.0f, 430 * Yard);
    hole.GreenRadius = 15 * Yard;
    hole.Pins = {hole.GreenCentre, hole.GreenCentre, hole.GreenCentre, hole.GreenCentre};
    hole.Fairway = {APosition(0.0f, 0.0f, 30 * Yard), APosition(0.0f, 0.0f, 405 * Yard)};
    hole.FairwayWidth = 30 * Yard;
    if (pinched)
        for (const float side : {-1.0f, 1.0f})
            for (const float along : {268.0f, 285.0f, 302.0f})
                hole.Hazards.push_back(
                    CourseHazard{CourseHazard_Bunker, APosition(side * 17.0f * Yard, 0.0f, along * Yard), 9.0f * Yard});
    return hole;
}

} // namespace

TEST(ClubChoice, TheDriverIsLaidUpWhereItsLandingIsNarrow) {
    PlayerReference best(PlayerType_AI);
    dynamic_cast<AIGolfer*>(best.GetPlayer())->GetAIAbility()->m_Values.Ability.Scoring = 55.0f;
    best->Initialize();
    Position tee(0.0f, 0.0f, 0.0f);
    tee.SetAttributes(Lie_OnTeeBox | Lie_OnTheTee);
    const CCourseHole open = LandingHole(false), narrow = LandingHole(true);
    EXPECT_EQ(PlanShot(open, nullptr, open.GreenCentre, best.GetPlayer(), tee, 0.0f, 0.0f).Club, Club_Driver);
    const ShotPlan layUp = PlanShot(narrow, nullptr, narrow.GreenCentre, best.GetPlayer(), tee, 0.0f, 0.0f);
    EXPECT_NE(layUp.Club, Club_Driver);
    EXPECT_LT(GroundDistance(tee.GetLocation(), layUp.Target), 262.0f * Yard) << "short of the bunkers";
}
