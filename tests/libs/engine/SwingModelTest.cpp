// The engine's shot model on a hole laid out for the test: where shots land and rest by club,
// power, aim, wind and lie; lies from the hole's areas; putts and chips into the cup.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

#include "interfaces/CourseCatalogue.h"
#include "interfaces/CourseLayout.h"
#include "libs/engine/Clubs.h"
#include "libs/engine/SwingModel.h"
#include "common/CourseTestSupport.h"
#include "common/TestSupport.h"

using namespace engine;

namespace {

constexpr float HalfPi = 1.5707963f;

// A straight hole along +z: tee at the origin, fairway from 40 to 400 yards (40 wide), green
// at 430 yards (radius 15), a pond left of the fairway at 250 yards and a bunker right of the
// green.
CCourseHole StraightHole() {
    CCourseHole hole;
    hole.Number = 1;
    hole.Par = 4;
    hole.Handicap = 1;
    for (int t = 0; t < 4; ++t)
        hole.Tees.push_back(CourseTee{APosition(0.0f, 0.0f, -10.0f * Yard * t), 430u});
    hole.GreenCentre = APosition(0.0f, 0.0f, 430 * Yard);
    hole.GreenRadius = 15 * Yard;
    hole.Pins = {APosition(0.0f, 0.0f, 430 * Yard), APosition(5 * Yard, 0.0f, 425 * Yard),
                 APosition(-5 * Yard, 0.0f, 435 * Yard), APosition(0.0f, 0.0f, 438 * Yard)};
    hole.Fairway = {APosition(0.0f, 0.0f, 40 * Yard), APosition(0.0f, 0.0f, 400 * Yard)};
    hole.FairwayWidth = 40 * Yard;
    hole.Hazards.push_back(CourseHazard{CourseHazard_Water, APosition(-45 * Yard, 0.0f, 250 * Yard), 15 * Yard});
    hole.Hazards.push_back(CourseHazard{CourseHazard_Bunker, APosition(22 * Yard, 0.0f, 430 * Yard), 5 * Yard});
    return hole;
}

const APosition Pin(0.0f, 0.0f, 430 * Yard);

ShotInput Drive(float power = 1.0f) {
    ShotInput in;
    in.From = APosition(0.0f, 0.0f, 0.0f);
    in.FromLie = Lie_OnTeeBox | Lie_OnTheTee;
    in.Club = Club_Driver;
    in.Aim = 0.0f;
    in.Power = power;
    in.FullCarry = 250 * Yard;
    in.RollRandom = 0.5f;
    return in;
}

} // namespace

struct ShotCase {
    const char* Name;
    int Club;
    float Power;
    float Aim;
    float WindDirection;
    float WindSpeed;
    DWORD Lie;
    // Where the ball lands, in yards from the tee (x across, z along).
    float LandX;
    float LandZ;
    DWORD LandingLie;
};

// Cases print as their names.
void PrintTo(const ShotCase& c, std::ostream* os) {
    *os << c.Name;
}

class ShotTable : public ::testing::TestWithParam<ShotCase> {};

TEST_P(ShotTable, LandsWhereTheModelSays) {
    const ShotCase& c = GetParam();
    const CCourseHole hole = StraightHole();
    ShotInput in = Drive(c.Power);
    in.Club = c.Club;
    in.Aim = c.Aim;
    in.WindDirection = c.WindDirection;
    in.WindSpeed = c.WindSpeed;
    in.FromLie = c.Lie;
    in.FullCarry = 200 * Yard;
    const ShotResult result = PlayShot(hole, nullptr, Pin, in);
    EXPECT_NEAR(result.Landing.x / Yard, c.LandX, 0.05f);
    EXPECT_NEAR(result.Landing.z / Yard, c.LandZ, 0.05f);
    EXPECT_EQ(DWORD{result.Landing.m_LieFlags} & GroundLies, c.LandingLie);
    EXPECT_FALSE(result.Putt);
    // The ball rolls on from the landing along the way it flew, never backwards.
    const float dx = result.Landing.x - in.From.x, dz = result.Landing.z - in.From.z;
    const float rx = result.Rest.x - result.Landing.x, rz = result.Rest.z - result.Landing.z;
    EXPECT_GE(dx * rx + dz * rz, -1e-3f);
    // Flight, roll and rest come within bounded time.
    EXPECT_GT(result.FlightMilliseconds, 0.0f);
    EXPECT_LE(result.FlightMilliseconds, 6000.0f);
}

// Carry = full carry x power x lie factor x wind multiplier; wind: +0.6 % per mph behind,
// -0.9 % per mph against, and 0.35 % of the carry per mph across.
INSTANTIATE_TEST_SUITE_P(
    Shots, ShotTable,
    ::testing::Values(
        ShotCase{"full", Club_Driver, 1.0f, 0.0f, 0.0f, 0.0f, Lie_OnTheTee, 0.0f, 200.0f, Lie_InFairway},
        ShotCase{"half", Club_Driver, 0.5f, 0.0f, 0.0f, 0.0f, Lie_OnTheTee, 0.0f, 100.0f, Lie_InFairway},
        ShotCase{"tailwind", Club_Driver, 1.0f, 0.0f, 0.0f, 10.0f, Lie_OnTheTee, 0.0f, 212.0f, Lie_InFairway},
        ShotCase{"headwind", Club_Driver, 1.0f, 0.0f, 3.1415927f, 10.0f, Lie_OnTheTee, 0.0f, 182.0f, Lie_InFairway},
        ShotCase{"crosswind", Club_Driver, 1.0f, 0.0f, HalfPi, 10.0f, Lie_OnTheTee, 7.0f, 200.0f, Lie_InFairway},
        ShotCase{"aimed left", Club_Driver, 1.0f, -0.09f, 0.0f, 0.0f, Lie_OnTheTee, -17.976f, 199.19f, Lie_InFairway},
        ShotCase{"from rough", Club_Driver, 1.0f, 0.0f, 0.0f, 0.0f, Lie_InRough, 0.0f, 170.0f, Lie_InFairway},
        ShotCase{"iron from sand", 6, 1.0f, 0.0f, 0.0f, 0.0f, Lie_InBunker, 0.0f, 120.0f, Lie_InFairway},
        ShotCase{"wedge from sand", Club_SandWedge, 1.0f, 0.0f, 0.0f, 0.0f, Lie_InBunker, 0.0f, 190.0f,
                 Lie_InFairway},
        ShotCase{"left rough", Club_Driver, 1.0f, -0.18f, 0.0f, 0.0f, Lie_OnTheTee, -35.805f, 196.77f, Lie_InRough},
        ShotCase{"far left", Club_Driver, 1.0f, -0.6f, 0.0f, 0.0f, Lie_OnTheTee, -112.9f, 165.1f,
                 Lie_OutOfBounds}),
    [](const ::testing::TestParamInfo<ShotCase>& info) {
        std::string name = info.param.Name;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

TEST(SwingModel, RollDependsOnTheLandingLie) {
    const CCourseHole hole = StraightHole();
    // Onto the fairway a driver rolls 8 % of its carry (at the middle roll draw).
    const ShotResult fairway = PlayShot(hole, nullptr, Pin, Drive());
    EXPECT_NEAR(fairway.Roll, 0.08f * fairway.Carry, 1.0f);
    EXPECT_EQ(DWORD{fairway.Rest.m_LieFlags} & GroundLies, DWORD(Lie_InFairway));
    // Into water the ball stays where it landed; the roll draw changes the roll by +-20 %.
    ShotInput pond = Drive();
    pond.Aim = std::atan2(-45.0f, 250.0f);
    pond.FullCarry = std::sqrt(45.0f * 45.0f + 250.0f * 250.0f) * Yard;
    const ShotResult water = PlayShot(hole, nullptr, Pin, pond);
    EXPECT_TRUE(water.Rest.InWater());
    EXPECT_EQ(water.Roll, 0.0f);
    ShotInput longRoll = Drive();
    longRoll.RollRandom = 1.0f;
    EXPECT_NEAR(PlayShot(hole, nullptr, Pin, longRoll).Roll, 1.2f * fairway.Roll, 1.0f);
}

TEST(SwingModel, WindPushesTheWayItBlows) {
    float multiplier = 0.0f, drift = 0.0f;
    WindEffect(0.0f, 1000.0f, 0.0f, 20.0f, multiplier, drift); // behind the shot
    EXPECT_GT(multiplier, 1.0f);
    EXPECT_NEAR(drift, 0.0f, 1e-3f);
    WindEffect(0.0f, 1000.0f, 3.1415927f, 20.0f, multiplier, drift); // against it
    EXPECT_LT(multiplier, 1.0f);
    WindEffect(0.0f, 1000.0f, HalfPi, 20.0f, multiplier, drift); // blowing to the right
    EXPECT_GT(drift, 0.0f);
    EXPECT_NEAR(multiplier, 1.0f, 1e-4f);
    WindEffect(HalfPi, 1000.0f, HalfPi, 20.0f, multiplier, drift); // a shot along +x, wind too
    EXPECT_GT(multiplier, 1.0f);
    WindEffect(0.0f, 1000.0f, -HalfPi, 20.0f, multiplier, drift); // to the left
    EXPECT_LT(drift, 0.0f);
}

struct PuttCase {
    const char* Name;
    float DistanceFeet; // from the pin, straight along -z
    float RollInches;   // the length the putt rolls
    float Aim;
    bool Holed;
    bool Touched;
};

void PrintTo(const PuttCase& c, std::ostream* os) {
    *os << c.Name;
}

class PuttTable : public ::testing::TestWithParam<PuttCase> {};

TEST_P(PuttTable, DropsWithinTheCupAtTheRightSpeed) {
    const PuttCase& c = GetParam();
    const CCourseHole hole = StraightHole();
    ShotInput in;
    in.From = APosition(0.0f, 0.0f, Pin.z - c.DistanceFeet * 12.0f);
    in.FromLie = Lie_OnGreen;
    in.Club = Club_Putter;
    in.Aim = c.Aim;
    in.Power = PuttPowerFor(c.RollInches);
    const ShotResult result = PlayShot(hole, nullptr, Pin, in);
    EXPECT_TRUE(result.Putt);
    EXPECT_EQ(result.Holed, c.Holed);
    EXPECT_EQ(result.Rest.InTheHole(), c.Holed);
    EXPECT_EQ(result.Rest.TouchedTheHole(), c.Touched);
    if (c.Holed) {
        EXPECT_NEAR(GroundDistance(result.Rest.GetLocation(), Pin), 0.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Putts, PuttTable,
                         ::testing::Values(PuttCase{"firm", 10.0f, 130.0f, 0.0f, true, false},
                                           PuttCase{"dying_at_the_lip", 10.0f, 119.0f, 0.0f, true, false},
                                           PuttCase{"short", 10.0f, 110.0f, 0.0f, false, false},
                                           PuttCase{"too_fast", 10.0f, 200.0f, 0.0f, false, true},
                                           PuttCase{"pulled", 10.0f, 130.0f, 0.05f, false, false},
                                           PuttCase{"grazing_the_edge", 10.0f, 130.0f, 0.02f, true, false}),
                         [](const ::testing::TestParamInfo<PuttCase>& info) { return std::string(info.param.Name); });

// A putt's roll on a flat green follows its power down to inches: the lightest strokes roll a
// few inches, the fullest the longest putt; a putt struck away from the hole rolls exactly that far.
TEST(SwingModel, APuttsRollFollowsItsPowerDownToInches) {
    // A green wide enough that every roll stays on it (off the green the ball rolls shorter).
    CCourseHole hole = StraightHole();
    hole.GreenRadius = 60 * Yard;
    struct Case {
        float Power;
        float RollInches;
    };
    for (const Case& c : {Case{0.03f, 1.296f}, Case{0.05f, 3.6f}, Case{0.1f, 14.4f}, Case{0.25f, 90.0f},
                          Case{0.5f, 360.0f}, Case{1.0f, MaxPuttInches}}) {
        SCOPED_TRACE(c.Power);
        ShotInput in;
        in.From = APosition(0.0f, 0.0f, Pin.z - 600.0f);
        in.FromLie = Lie_OnGreen;
        in.Club = Club_Putter;
        in.Aim = 3.14159265f; // away from the hole
        in.Power = c.Power;
        const ShotResult result = PlayShot(hole, nullptr, Pin, in);
        EXPECT_NEAR(result.Roll, c.RollInches, 0.01f + c.RollInches * 1e-4f);
        EXPECT_NEAR(PuttPowerFor(c.RollInches), c.Power, 1e-4f);
    }
    // A three-inch putt struck for three inches drops; struck for a foot it rolls through, the
    // ball a few inches past, not feet.
    ShotInput tap;
    tap.From = APosition(0.0f, 0.0f, Pin.z - 3.0f);
    tap.FromLie = Lie_OnGreen;
    tap.Club = Club_Putter;
    tap.Power = PuttPowerFor(3.0f);
    EXPECT_TRUE(PlayShot(hole, nullptr, Pin, tap).Holed);
    tap.Aim = 1.2f; // off line: it passes the cup
    tap.Power = PuttPowerFor(12.0f);
    const ShotResult missed = PlayShot(hole, nullptr, Pin, tap);
    EXPECT_FALSE(missed.Holed);
    EXPECT_LT(GroundDistance(missed.Rest.GetLocation(), Pin), 12.0f);
}

// A green falling toward +x at a few percent: a putt aimed straight at the hole breaks to the
// low side, more on a steeper green and less when struck firmer; the computer's read of the
// slope (aim and pace) holes it, and a ball off the green rolls on no slope.
TEST(SwingModel, PuttsBreakToTheLowSideByTheSlopeAndTheSpeed) {
    struct Case {
        float Percent;
        float PastInches; // how far the flat roll would run past the cup
    };
    auto breakAtTheHole = [](const Case& c, float& rest) {
        CCourseHole hole = StraightHole();
        hole.Slope.Heading = HalfPi;
        hole.Slope.Percent = c.Percent;
        ShotInput in;
        in.From = APosition(0.0f, 0.0f, Pin.z - 20.0f * 12.0f);
        in.FromLie = Lie_OnGreen;
        in.Club = Club_Putter;
        in.Power = PuttPowerFor(20.0f * 12.0f + c.PastInches);
        const ShotResult result = PlayShot(hole, nullptr, Pin, in);
        rest = result.Rest.x;
        // Where the path crosses the cup's line across the green.
        const RollOutcome roll = RollBall(hole, in.From, 0.0f, 1.0f, 20.0f * 12.0f + c.PastInches, Pin, 3, false);
        for (std::size_t i = 0; i + 1 < roll.Path.size(); ++i)
            if (roll.Path[i + 1].z >= Pin.z) {
                const float t = (Pin.z - roll.Path[i].z) / std::max(1e-3f, roll.Path[i + 1].z - roll.Path[i].z);
                return roll.Path[i].x + (roll.Path[i + 1].x - roll.Path[i].x) * t;
            }
        return roll.Rest.x;
    };
    float rest = 0.0f;
    float previous = 0.0f;
    for (float percent : {1.0f, 2.0f, 3.0f}) {
        SCOPED_TRACE(percent);
        const float lateral = breakAtTheHole(Case{percent, 12.0f}, rest);
        EXPECT_GT(lateral, previous + 1.0f); // to the low side (+x), growing with the slope
        EXPECT_GT(rest, lateral);
        previous = lateral;
        // Struck to run six feet past, the same putt breaks less by the hole.
        const float firm = breakAtTheHole(Case{percent, 72.0f}, rest);
        EXPECT_GT(firm, 0.0f);
        EXPECT_LT(firm, lateral * 0.8f);
    }
    EXPECT_GT(previous, 6.0f); // a 20-footer on a 3% green breaks half a foot and more

    // The read: aimed above the hole and struck for its pace, the putt drops, from near and
    // far, on every slope and with a tier or a ridge between ball and hole.
    for (GreenFeatureKind feature : {GreenFeature_None, GreenFeature_Tier, GreenFeature_Ridge}) {
        for (float percent : {0.0f, 1.5f, 3.0f}) {
          for (float yards : {4.0f, 8.0f, 14.0f}) {
            // (A crest a foot high is read from near, not from afar.)
            if (feature == GreenFeature_Ridge && yards > 10.0f)
                continue;
            SCOPED_TRACE(testing::Message() << "feature " << feature << " slope " << percent << " yards " << yards);
            CCourseHole hole = StraightHole();
            hole.Slope.Heading = 2.0f;
            hole.Slope.Percent = percent;
            hole.Slope.Feature = feature;
            hole.Slope.FeatureOffset = -2.0f * Yard;
            hole.Slope.FeatureHeight = 0.3f * Yard;
            const Position ball = PlaceOnHole(hole, nullptr, 3.0f * Yard, Pin.z - yards * Yard);
            const ShotPlan plan = PlanShotWith(hole, Pin, CarriesFor(1.0f), ball, 0.0f, 0.0f, PlayConditions());
            ASSERT_EQ(plan.Club, Club_Putter);
            ShotInput in;
            in.From = ball.GetLocation();
            in.FromLie = ball.m_LieFlags;
            in.Club = plan.Club;
            in.Aim = plan.Aim;
            in.Power = plan.Power;
            EXPECT_TRUE(PlayShot(hole, nullptr, Pin, in).Holed);
            if (percent > 0.0f && feature == GreenFeature_None) {
                // Aimed off the straight line, up the slope.
                EXPECT_GT(std::fabs(plan.Aim - HeadingTo(ball.GetLocation(), Pin)), 0.01f);
            }
          }
        }
    }
}

// Off the tee the driver is taken where it pays: on an open hole by the best (the weakest may
// keep a wild driver clear of out of bounds); short of water across its landing by nobody;
// with a pond beside its landing by the best but not by the weakest, whose spread brings the
// pond into play. Nobody's lay-up is a longer club than the best golfer's.
// The planner remembers how it weighed a tee shot, by the hole's layout: a hole changed where it
// lies (the same object) is weighed again, and one changed back gets the first weighing again.
TEST(SwingModel, ATeeShotIsWeighedAgainWhenItsHoleChanges) {
    const CourseHazard across{CourseHazard_Water, APosition(0.0f, 0.0f, 262 * Yard), 16 * Yard};
    const CourseHazard open{CourseHazard_Water, APosition(-200 * Yard, 0.0f, 100 * Yard), 5 * Yard};
    CCourseHole hole = StraightHole();
    Position tee(APosition(0.0f, 0.0f, 0.0f));
    tee.SetAttributes(Lie_OnTeeBox | Lie_OnTheTee);
    // The pond moves back and forth between the landing and far off the line; the hole's
    // hazards keep their count, so only what they hold tells the layouts apart.
    struct Step {
        CourseHazard Pond;
        bool Drives;
    };
    const Step steps[] = {{open, true}, {across, false}, {open, true}, {across, false}, {open, true}};
    for (const Step& step : steps) {
        hole.Hazards = {step.Pond};
        const ShotPlan plan = PlanShotWith(hole, Pin, CarriesFor(1.0f), tee, 0.0f, 0.0f, PlayConditions(), 1.0f);
        EXPECT_EQ(plan.Club == Club_Driver, step.Drives) << plan.Club;
    }
}

TEST(SwingModel, TeeShotsLayUpWhereTheDriverBringsTroubleIn) {
    struct Case {
        const char* Name;
        CourseHazard Pond;
        bool BestDrives;
        int WeakestDrives; // 1 yes, 0 no, -1 either
    };
    const Case cases[] = {
        {"open", CourseHazard{CourseHazard_Water, APosition(-200 * Yard, 0.0f, 100 * Yard), 5 * Yard}, true, -1},
        {"water across the landing", CourseHazard{CourseHazard_Water, APosition(0.0f, 0.0f, 262 * Yard), 16 * Yard},
         false, 0},
        {"pond beside the landing", CourseHazard{CourseHazard_Water, APosition(-36 * Yard, 0.0f, 262 * Yard), 14 * Yard},
         true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CCourseHole hole = StraightHole();
        hole.Hazards = {c.Pond};
        Position tee(APosition(0.0f, 0.0f, 0.0f));
        tee.SetAttributes(Lie_OnTeeBox | Lie_OnTheTee);
        const ShotPlan best = PlanShotWith(hole, Pin, CarriesFor(1.0f), tee, 0.0f, 0.0f, PlayConditions(), 1.0f);
        const ShotPlan weakest = PlanShotWith(hole, Pin, CarriesFor(1.0f), tee, 0.0f, 0.0f, PlayConditions(), 0.0f);
        EXPECT_EQ(best.Club == Club_Driver, c.BestDrives) << best.Club;
        if (c.WeakestDrives >= 0) {
            EXPECT_EQ(weakest.Club == Club_Driver, c.WeakestDrives == 1) << weakest.Club;
        }
        EXPECT_GE(weakest.Club, best.Club);
        // A lay-up stops short of the water.
        for (const ShotPlan& plan : {best, weakest})
            EXPECT_FALSE(LieAt(hole, plan.Target.x, plan.Target.z) & Lie_InWater);
    }
}

namespace {
std::string Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char text[12];
    std::snprintf(text, sizeof text, "%08x", bits);
    return text;
}
} // namespace

// Putts read and rolled on greens of every kind (flat, one plane, a tier, a ridge), from the
// green, its fringe, the relief's fading edge and the rough, at three green speeds, give to the
// bit what they gave when the golden file was written: a change in how a roll is worked out
// that moves any of them shows here (the cards of whole rounds may hide it).
TEST(SwingModel, PuttReadsAndRollsAreAsTheGoldenFileHasThem) {
    struct Green {
        const char* Name;
        float Percent;
        GreenFeatureKind Feature;
    };
    const Green greens[] = {{"flat", 0.0f, GreenFeature_None},
                            {"plane", 2.0f, GreenFeature_None},
                            {"tier", 1.5f, GreenFeature_Tier},
                            {"ridge", 1.0f, GreenFeature_Ridge}};
    // From the pin: yards back along the hole and across it (the green's radius is 15, its fringe
    // three more, the relief fades out over six beyond).
    const float starts[][2] = {{3, 0}, {12, 4}, {-9, -6}, {17, 2}, {20, -3}, {26, 5}, {40, 0}};
    std::string text;
    for (const Green& green : greens) {
        CCourseHole hole = StraightHole();
        hole.Slope.Heading = 2.0f;
        hole.Slope.Percent = green.Percent;
        hole.Slope.Feature = green.Feature;
        hole.Slope.FeatureOffset = -2.0f * Yard;
        hole.Slope.FeatureHeight = 0.3f * Yard;
        for (const auto& start : starts)
            for (int greensSpeed : {1, 3, 5}) {
                const APosition from(start[1] * Yard, 0.0f, Pin.z - start[0] * Yard);
                float aim = 0.0f, length = 0.0f;
                ReadPutt(hole, from, Pin, greensSpeed, aim, length);
                text += std::string(green.Name) + " " + std::to_string(static_cast<int>(start[0])) + "," +
                        std::to_string(static_cast<int>(start[1])) + " greens " + std::to_string(greensSpeed) +
                        ": read " + Bits(aim) + " " + Bits(length);
                // Struck as read, a little off it, and too firm; the cup taking it or not.
                for (const float off : {0.0f, 0.03f, -0.08f})
                    for (const bool capture : {true, false}) {
                        const float firm = off < 0.0f ? 1.4f : 1.0f;
                        const RollOutcome roll = RollBall(hole, from, std::sin(aim + off), std::cos(aim + off),
                                                          length * firm, Pin, greensSpeed, capture);
                        text += " | " + Bits(roll.Rest.x) + " " + Bits(roll.Rest.z) + " " + Bits(roll.Length) + " " +
                                Bits(roll.Seconds) + " " + (roll.Holed ? "H" : "-") + (roll.TouchedCup ? "T" : "-") +
                                std::to_string(roll.Path.size());
                        if (roll.Path.size() > 2)
                            text += " " + Bits(roll.Path[roll.Path.size() / 2].x) + " " +
                                    Bits(roll.Path[roll.Path.size() / 2].z);
                    }
                text += "\n";
            }
    }
    vxtest::ExpectGolden("rolls/putt-reads-and-rolls.txt", text);
}

TEST(SwingModel, AChipThatLandsInTheCupIsHoled) {
    const CCourseHole hole = StraightHole();
    ShotInput in;
    in.From = APosition(0.0f, 0.0f, Pin.z - 30 * Yard);
    in.FromLie = Lie_InFairway;
    in.Club = Club_LobWedge;
    in.FullCarry = 30 * Yard;
    in.Power = 1.0f;
    const ShotResult result = PlayShot(hole, nullptr, Pin, in);
    EXPECT_TRUE(result.Holed);
    EXPECT_TRUE(result.Rest.InTheHole());
    EXPECT_TRUE(result.Flight.CupCollisions());
}

TEST(SwingModel, SameInputSameShot) {
    const CCourseHole hole = StraightHole();
    ShotInput in = Drive(0.93f);
    in.Aim = 0.04f;
    in.DirectionError = -0.01f;
    in.WindDirection = 1.0f;
    in.WindSpeed = 7.0f;
    in.RollRandom = 0.3f;
    const ShotResult a = PlayShot(hole, nullptr, Pin, in);
    const ShotResult b = PlayShot(hole, nullptr, Pin, in);
    // Positions are packed records: their fields are compared by value.
    EXPECT_EQ(a.Rest.GetLocation(), b.Rest.GetLocation());
    EXPECT_EQ(DWORD{a.Rest.m_LieFlags}, DWORD{b.Rest.m_LieFlags});
    ASSERT_EQ(a.Flight.GetLastValidIndex(), b.Flight.GetLastValidIndex());
}

TEST(SwingModel, LiesComeFromTheHolesAreas) {
    const CCourseHole hole = StraightHole();
    struct LieCase {
        float X, Z;
        DWORD Lie;
    } cases[] = {
        {-45, 250, Lie_InWater},    {22, 430, Lie_InBunker},  {0, 430, Lie_OnGreen},
        {0, 446.5f, Lie_OnFringe},  {10, 200, Lie_InFairway}, {0, -20, Lie_OnTeeBox},
        {30, 200, Lie_InRough},     {150, 200, Lie_OutOfBounds},
    };
    for (const LieCase& c : cases)
        EXPECT_EQ(LieAt(hole, c.X * Yard, c.Z * Yard), c.Lie) << c.X << ", " << c.Z;
}

TEST(SwingModel, LiesOfAShippedCourse) {
    CCourseCatalogue catalogue;
    catalogue.FindAll();
    const CourseInfoC* info = catalogue.GetCourseInfo(0);
    ASSERT_NE(info, nullptr);
    CCourseLayout layout;
    ASSERT_EQ(layout.Read(info->GetFileName()), CourseLoad_Ok);
    int water = 0, bunkers = 0;
    for (const CCourseHole& hole : layout.Holes) {
        EXPECT_TRUE(LieAt(hole, hole.GreenCentre.x, hole.GreenCentre.z) & Lie_OnGreen);
        for (const CourseHazard& hazard : hole.Hazards) {
            const DWORD lie = LieAt(hole, hazard.Centre.x, hazard.Centre.z);
            if (hazard.Kind == CourseHazard_Water) {
                EXPECT_EQ(lie, DWORD(Lie_InWater));
                ++water;
            } else {
                EXPECT_EQ(lie, DWORD(Lie_InBunker));
                ++bunkers;
            }
        }
        if (!hole.Fairway.empty()) {
            EXPECT_TRUE(LieAt(hole, hole.Fairway[0].x, hole.Fairway[0].z) & (Lie_InFairway | Lie_InBunker | Lie_InWater));
        }
    }
    EXPECT_GT(bunkers, 0);
    EXPECT_GT(water + bunkers, 0);
}

TEST(SwingModel, ThePlannerReachesLaysUpAndPutts) {
    const CCourseHole hole = StraightHole();
    // From the tee the pin is out of reach: a wood along the line of play (an average golfer
    // keeps short of the pond that a wild driver could find).
    Position tee(0.0f, 0.0f, 0.0f);
    tee.SetAttributes(Lie_OnTheTee | Lie_OnTeeBox);
    ShotPlan plan = PlanShot(hole, nullptr, Pin, nullptr, tee, 0.0f, 0.0f);
    EXPECT_LE(plan.Club, 4);
    EXPECT_NEAR(plan.Aim, 0.0f, 0.05f);
    EXPECT_GT(plan.Power, 0.95f);

    // 140 yards out on the fairway: a club that reaches, swung less than full, at the pin.
    Position approach(0.0f, 0.0f, Pin.z - 140 * Yard);
    approach.SetAttributes(Lie_InFairway);
    plan = PlanShot(hole, nullptr, Pin, nullptr, approach, 0.0f, 0.0f);
    EXPECT_GT(plan.Club, Club_Driver);
    EXPECT_LT(plan.Club, Club_Putter);
    EXPECT_NEAR(plan.Aim, 0.0f, 1e-3f);
    EXPECT_LE(plan.Power, 1.0f);
    ShotInput in;
    in.From = approach.GetLocation();
    in.FromLie = approach.m_LieFlags;
    in.Club = plan.Club;
    in.Aim = plan.Aim;
    in.Power = plan.Power;
    in.FullCarry = FullCarry(nullptr, plan.Club);
    EXPECT_TRUE(PlayShot(hole, nullptr, Pin, in).Rest.OnGreen());

    // Against a crosswind the aim is turned into it.
    plan = PlanShot(hole, nullptr, Pin, nullptr, approach, HalfPi, 15.0f);
    EXPECT_LT(plan.Aim, 0.0f);

    // On the green: the putter, a little past the hole.
    Position green(0.0f, 0.0f, Pin.z - 240.0f);
    green.SetAttributes(Lie_OnGreen);
    plan = PlanShot(hole, nullptr, Pin, nullptr, green, 0.0f, 0.0f);
    EXPECT_EQ(plan.Club, Club_Putter);
    EXPECT_NEAR(PuttLength(plan.Power), 252.0f, 0.5f);
}
