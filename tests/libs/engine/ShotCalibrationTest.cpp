// The engine's golf scores like golf: computer golfers of each scoring ability average what
// the ability says over seeded rounds on our four courses, with the statistics of golfers of
// that level, and the conditions of a round move the mean the way and by the amount real golf
// does. Rounds are simulated with the shot model alone (the swings of a game nobody watches).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "interfaces/Course.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"
#include "libs/engine/Clubs.h"
#include "libs/engine/RoundSimulation.h"

namespace {

using engine::GolferProfile;
using engine::PlayConditions;

// The holes of the calibration courses, read once.
const std::vector<std::vector<const CCourseHole*>>& Courses() {
    static std::vector<CCourseLayout> layouts;
    static std::vector<std::vector<const CCourseHole*>> courses;
    if (courses.empty()) {
        CCourseManager manager;
        for (CourseInfoC* info : manager.GetCourseInfoList()) {
            if (!info || info->IsCompositeCourse() || !engine::IsCalibrationCourse(info->GetGuid()))
                continue;
            CCourseLayout layout;
            if (layout.Read(info->GetFileName()) == CourseLoad_Ok && layout.GetPar() == 72)
                layouts.push_back(std::move(layout));
        }
        for (const CCourseLayout& layout : layouts) {
            std::vector<const CCourseHole*> holes;
            for (const CCourseHole& hole : layout.Holes)
                holes.push_back(&hole);
            courses.push_back(holes);
        }
    }
    return courses;
}

struct Summary {
    double Mean = 0, Spread = 0, Greens = 0, Putts = 0, ThreePutts = 0, Birdies = 0, Bogeys = 0, Doubles = 0;
    double Penalties = 0;
    double Fairways = 0; // share of the chances
    double Drive = 0;    // yards, the driver's tee shots that stayed in play
};

// Rounds a course on every course we install, each golfer's dice seeded from the round.
Summary Play(const GolferProfile& golfer, const PlayConditions& conditions, int roundsPerCourse,
             int tee = engine::CalibrationTee, unsigned seed = 1) {
    Summary s;
    double squares = 0, chances = 0, drives = 0;
    int rounds = 0;
    for (const auto& holes : Courses()) {
        for (int r = 0; r < roundsPerCourse; ++r) {
            engine::CShotDice dice(seed * 100003u + static_cast<unsigned>(rounds));
            const engine::SimulatedCard card = engine::SimulateRound(holes, tee, golfer, conditions, dice);
            ++rounds;
            s.Mean += card.Total;
            squares += static_cast<double>(card.Total) * card.Total;
            s.Greens += card.Greens;
            s.Putts += card.Putts;
            s.ThreePutts += card.ThreePutts;
            s.Penalties += card.Penalties;
            s.Fairways += card.Fairways;
            chances += card.FairwayChances;
            drives += card.Drives;
            s.Drive += card.DriveInches / 36.0;
            for (std::size_t h = 0; h < card.Strokes.size(); ++h) {
                const int over = card.Strokes[h] - holes[h]->Par;
                s.Birdies += over < 0;
                s.Bogeys += over == 1;
                s.Doubles += over >= 2;
            }
        }
    }
    for (double* value : {&s.Mean, &s.Greens, &s.Putts, &s.ThreePutts, &s.Birdies, &s.Bogeys, &s.Doubles, &s.Penalties})
        *value /= rounds;
    s.Spread = std::sqrt(std::max(0.0, squares / rounds - s.Mean * s.Mean));
    s.Fairways = chances > 0 ? s.Fairways / chances : 0;
    s.Drive = drives > 0 ? s.Drive / drives : 0;
    return s;
}

} // namespace

TEST(ShotCalibration, OurCoursesAreThereToPlay) {
    ASSERT_EQ(Courses().size(), 4u);
}

// The range spreads as real golf does, each level in its band and in order: the best near a
// tour professional (68 to 70, two thirds of the greens, 29 to 32 putts and a third of a
// three-putt a round, drives of 270 to 295 yards), a scratch golfer, the default golfer, a 10 and
// a 20 handicap, and a beginner well over 110 from this tee with many three-putts, who mostly
// lays the driver up (0: no drive with it).
TEST(ShotCalibration, EachScoringAbilityAveragesItsBandInOrder) {
    ASSERT_FALSE(Courses().empty());
    struct Band {
        const char* Name;
        float Scoring;
        double Low, High;             // mean
        double GreensLow, GreensHigh; // greens in regulation
        double PuttsLow, PuttsHigh;
        double ThreeLow, ThreeHigh;   // three-putt holes
        double DriveLow, DriveHigh;   // yards
    };
    const Band bands[] = {
        {"best", 55, 66.5, 70.5, 11.5, 16.0, 29.0, 32.0, 0.1, 0.8, 270.0, 295.0},
        {"scratch", 72, 70.5, 74.5, 10.0, 14.0, 30.0, 33.5, 0.2, 1.2, 248.0, 280.0},
        {"default", 78, 77.0, 81.0, 7.0, 11.0, 31.5, 34.5, 0.3, 1.4, 229.0, 258.0},
        {"10 handicap", 84, 82.5, 86.5, 4.5, 8.5, 32.5, 35.5, 0.5, 1.8, 212.0, 240.0},
        {"20 handicap", 92, 91.5, 97.0, 1.5, 4.5, 33.5, 37.0, 1.0, 2.8, 185.0, 210.0},
        {"beginner", 99, 115.0, 132.0, 0.0, 2.0, 35.5, 40.0, 1.5, 4.5, 0.0, 168.0},
    };
    std::vector<Summary> results;
    for (const Band& band : bands) {
        SCOPED_TRACE(band.Name);
        const Summary s = Play(engine::ProfileForScoring(band.Scoring), PlayConditions(), 8);
        EXPECT_GE(s.Mean, band.Low);
        EXPECT_LE(s.Mean, band.High);
        EXPECT_GE(s.Greens, band.GreensLow);
        EXPECT_LE(s.Greens, band.GreensHigh);
        EXPECT_GE(s.Putts, band.PuttsLow);
        EXPECT_LE(s.Putts, band.PuttsHigh);
        EXPECT_GE(s.ThreePutts, band.ThreeLow);
        EXPECT_LE(s.ThreePutts, band.ThreeHigh);
        EXPECT_GE(s.Drive, band.DriveLow);
        EXPECT_LE(s.Drive, band.DriveHigh);
        results.push_back(s);
    }
    for (std::size_t i = 1; i < results.size(); ++i)
        EXPECT_GT(results[i].Mean, results[i - 1].Mean + 1.0) << bands[i].Name;

    // The best golfers: birdies and few penalties, rounds a few strokes apart.
    const Summary& best = results[0];
    EXPECT_GE(best.Birdies, 3.5);
    EXPECT_LT(best.Penalties, 0.8);
    EXPECT_GE(best.Spread, 2.0);
    EXPECT_LE(best.Spread, 4.5);
    EXPECT_GE(results[2].Spread, 2.5);
    EXPECT_LE(results[2].Spread, 5.5);
    // Weaker golfers hit fewer greens and fairways, and take more putts, doubles and penalties.
    for (std::size_t i : {2u, 4u}) {
        const Summary& stronger = results[i - 2];
        const Summary& weaker = results[i];
        EXPECT_LT(weaker.Greens, stronger.Greens - 2.0) << bands[i].Name;
        EXPECT_LT(weaker.Fairways, stronger.Fairways) << bands[i].Name;
        EXPECT_GT(weaker.Putts, stronger.Putts + 1.0) << bands[i].Name;
        EXPECT_GT(weaker.Doubles, stronger.Doubles + 0.5) << bands[i].Name;
        EXPECT_GT(weaker.Penalties, stronger.Penalties) << bands[i].Name;
    }
}

// Water and out of bounds: the best golfers pay a penalty about once in four rounds, as tour
// players do (their drives seldom fly wild), the default golfer now and then, and the weakest
// several times a round.
TEST(ShotCalibration, PenaltiesFallToTourLevelsWithAbility) {
    ASSERT_FALSE(Courses().empty());
    struct PenaltyCase {
        const char* Name;
        float Scoring;
        double Low, High; // penalty strokes a round
    };
    const PenaltyCase cases[] = {
        {"best", 55, 0.12, 0.4},
        {"default", 78, 0.5, 1.2},
        {"beginner", 99, 2.5, 5.5},
    };
    for (const PenaltyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Summary s = Play(engine::ProfileForScoring(c.Scoring), PlayConditions(), 50);
        EXPECT_GE(s.Penalties, c.Low);
        EXPECT_LE(s.Penalties, c.High);
    }
}

// Off the tees of the par 4s and 5s of our courses the best take the driver on most (not on
// every one: some landings are narrow or run into trouble), and the weaker a golfer the more
// often he lays it up, step by step down the range, as his drives spray wider and trouble
// costs him more.
TEST(ShotCalibration, TheWeakerTheGolferTheFewerDriversFromTheTee) {
    ASSERT_FALSE(Courses().empty());
    const PlayConditions conditions;
    const float scorings[] = {55, 64, 72, 78, 84, 92, 99};
    std::vector<double> shares;
    for (const float scoring : scorings) {
        const GolferProfile golfer = engine::ProfileForScoring(scoring);
        const engine::ClubCarries carries = engine::CarriesFor(golfer.CarryFactor);
        int tees = 0, drivers = 0;
        for (const auto& holes : Courses())
            for (const CCourseHole* hole : holes) {
                if (hole->Par < 4 || hole->Pins.empty())
                    continue;
                Position tee = engine::PlaceOnHole(*hole, nullptr, hole->GetTee(engine::CalibrationTee).Position.x,
                                                   hole->GetTee(engine::CalibrationTee).Position.z);
                tee.SetAttributes(Lie_OnTeeBox | Lie_OnTheTee);
                const engine::ShotPlan plan =
                    engine::PlanShotWith(*hole, hole->Pins.front(), carries, tee, 0.0f, 0.0f, conditions, golfer.Skill);
                ++tees;
                drivers += plan.Club == engine::Club_Driver;
            }
        ASSERT_GT(tees, 40);
        shares.push_back(static_cast<double>(drivers) / tees);
    }
    EXPECT_GE(shares.front(), 0.65) << "the best";
    EXPECT_LE(shares.front(), 0.85) << "the best";
    for (std::size_t i = 1; i < shares.size(); ++i)
        EXPECT_LE(shares[i], shares[i - 1] + 0.03) << "scoring " << scorings[i];
    EXPECT_LE(shares[4], shares.front() - 0.3) << "a 10 handicap";
    EXPECT_LE(shares.back(), 0.25) << "the beginner";
}

// The computer's read of a putt (aim and pace, with no error in the stroke) holes it from near
// and far around every pin of our courses: a hole is cut where the green is gentle, never on
// a tier's face or a ridge's crest, where no read could stop the ball by the cup.
TEST(ShotCalibration, TheReadHolesPuttsAroundEveryPin) {
    const PlayConditions conditions;
    const engine::ClubCarries carries = engine::CarriesFor(1.0f);
    int putts = 0, holed = 0;
    for (const auto& holes : Courses())
        for (const CCourseHole* hole : holes)
            for (const APosition& pin : hole->Pins)
                for (int k = 0; k < 8; ++k)
                    for (float yards : {2.0f, 6.0f, 12.0f}) {
                        const float heading = static_cast<float>(k) * 0.785398f + 0.3f;
                        const float x = pin.x + std::sin(heading) * yards * 36.0f, z = pin.z + std::cos(heading) * yards * 36.0f;
                        if (!(engine::LieAt(*hole, x, z) & Lie_OnGreen))
                            continue;
                        const Position ball = engine::PlaceOnHole(*hole, nullptr, x, z);
                        const engine::ShotPlan plan = engine::PlanShotWith(*hole, pin, carries, ball, 0.0f, 0.0f, conditions, 1.0f);
                        engine::ShotInput in;
                        in.From = ball.GetLocation();
                        in.FromLie = ball.m_LieFlags;
                        in.Club = plan.Club;
                        in.Aim = plan.Aim;
                        in.Power = plan.Power;
                        ++putts;
                        holed += engine::PlayShot(*hole, nullptr, pin, in).Holed ? 1 : 0;
                    }
    ASSERT_GT(putts, 1000);
    EXPECT_GE(static_cast<double>(holed) / putts, 0.97) << holed << " of " << putts;
}

namespace {

struct PuttingRates {
    double Holed = 0;       // share holed with the first putt
    double ThreeOrMore = 0; // share that took three putts or more
};

// Putts from a distance around the pins of our courses (each course loaded, as a round plays
// it), in seeded directions, each putted out by the golfer with its errors; the green's lie only.
PuttingRates PuttFrom(const GolferProfile& golfer, float feet, int attempts) {
    const PlayConditions conditions;
    const engine::ClubCarries carries = engine::CarriesFor(golfer.CarryFactor);
    engine::CShotDice dice(7u + static_cast<unsigned>(feet));
    CCourseManager manager;
    std::vector<GUID> guids;
    for (CourseInfoC* info : manager.GetCourseInfoList())
        if (info && !info->IsCompositeCourse() && engine::IsCalibrationCourse(info->GetGuid()))
            guids.push_back(info->GetGuid());
    int done = 0, holed = 0, three = 0;
    for (int pass = 0; done < attempts && pass < attempts && !guids.empty(); ++pass) {
        CCourse* course = manager.LoadCourse(guids[static_cast<std::size_t>(pass) % guids.size()]);
        for (int number = 1; course && number <= 18 && done < attempts; ++number) {
            const CCourseHole* hole = course->GetHoleLayout(number);
            if (!hole || hole->Pins.empty())
                continue;
            const APosition pin = hole->Pins[static_cast<std::size_t>(pass + number) % hole->Pins.size()];
            const float heading = dice.Uniform() * 6.2831853f;
            const float x = pin.x + std::sin(heading) * feet * 12.0f, z = pin.z + std::cos(heading) * feet * 12.0f;
            if (!(engine::LieAt(*hole, x, z) & Lie_OnGreen))
                continue;
            Position ball = engine::PlaceOnHole(*hole, course, x, z);
            int putts = 0;
            for (bool in = false; !in && putts < 8;) {
                const engine::ShotInput input =
                    engine::ComputerShot(*hole, pin, carries, golfer, ball, 0.0f, 0.0f, conditions, dice);
                const engine::ShotResult result = engine::PlayShot(*hole, course, pin, input);
                ++putts;
                in = result.Holed;
                ball = result.Rest;
            }
            ++done;
            holed += putts == 1;
            three += putts >= 3;
        }
    }
    EXPECT_EQ(done, attempts);
    return {static_cast<double>(holed) / std::max(done, 1), static_cast<double>(three) / std::max(done, 1)};
}

} // namespace

// Putting as golfers of the level putt: the best near a tour professional (three in four from
// five feet, about two in five from ten, one in seven from twenty, rarely three putts from
// forty), the weakest near a beginner (about half, a fifth and one in twenty, and a quarter
// three-putting from forty feet).
TEST(ShotCalibration, PuttsAreHoledAsOftenAsByGolfersOfTheLevel) {
    ASSERT_FALSE(Courses().empty());
    struct PuttingCase {
        const char* Name;
        float Scoring;
        float Feet;
        double HoledLow, HoledHigh;
        double ThreeLow, ThreeHigh;
    };
    const PuttingCase cases[] = {
        {"best from 5 ft", 55, 5, 0.70, 0.82, 0.0, 0.01},   {"best from 10 ft", 55, 10, 0.31, 0.45, 0.0, 0.02},
        {"best from 20 ft", 55, 20, 0.10, 0.17, 0.0, 0.04}, {"best from 40 ft", 55, 40, 0.0, 0.10, 0.01, 0.10},
        {"weakest from 5 ft", 99, 5, 0.48, 0.62, 0.0, 0.03}, {"weakest from 10 ft", 99, 10, 0.16, 0.28, 0.0, 0.08},
        {"weakest from 20 ft", 99, 20, 0.03, 0.10, 0.02, 0.15}, {"weakest from 40 ft", 99, 40, 0.0, 0.08, 0.18, 0.33},
    };
    for (const PuttingCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const PuttingRates rates = PuttFrom(engine::ProfileForScoring(c.Scoring), c.Feet, 1000);
        EXPECT_GE(rates.Holed, c.HoledLow);
        EXPECT_LE(rates.Holed, c.HoledHigh);
        EXPECT_GE(rates.ThreeOrMore, c.ThreeLow);
        EXPECT_LE(rates.ThreeOrMore, c.ThreeHigh);
    }
}

// No plateau: every step of the scoring moves the mean, from the best to the weakest.
TEST(ShotCalibration, EveryAbilityStepMovesTheMean) {
    double previous = 0.0;
    for (float scoring = 55.0f; scoring <= 99.0f; scoring += 4.0f) {
        const double mean = engine::MeanForScoring(scoring);
        EXPECT_GT(mean, previous + 0.5) << scoring;
        if (scoring + 4.0f <= 99.0f) {
            EXPECT_LT(engine::SkillForScoring(scoring + 4.0f), engine::SkillForScoring(scoring)) << scoring;
        }
        previous = mean;
    }
}

TEST(ShotCalibration, WindCostsStrokesByItsBand) {
    const GolferProfile golfer = engine::ProfileForScoring(78);
    const double calm = Play(golfer, PlayConditions(), 40).Mean;
    struct Row {
        int Band;
        double Least, Most; // strokes over the calm mean
    };
    const Row rows[] = {{1, -0.5, 1.5}, {3, 1.5, 5.0}, {5, 4.0, 10.0}};
    double previous = calm;
    for (const Row& row : rows) {
        PlayConditions windy;
        windy.WindBand = row.Band;
        const double mean = Play(golfer, windy, 40).Mean;
        EXPECT_GE(mean - calm, row.Least) << "band " << row.Band;
        EXPECT_LE(mean - calm, row.Most) << "band " << row.Band;
        EXPECT_GT(mean, previous) << "band " << row.Band;
        previous = mean;
    }
}

TEST(ShotCalibration, RoughGreensTeesAndPinsRaiseTheMean) {
    const GolferProfile golfer = engine::ProfileForScoring(78);
    const double normal = Play(golfer, PlayConditions(), 10).Mean;
    struct Row {
        const char* Name;
        PlayConditions Conditions;
        int Tee;
        double Least, Most;
    };
    auto with = [](int greens, int rough, bool hardPins) {
        PlayConditions c;
        c.Greens = greens;
        c.Rough = rough;
        c.HardPins = hardPins;
        return c;
    };
    const Row rows[] = {
        {"long rough", with(3, 3, false), 2, 1.0, 6.5},
        {"short rough", with(3, 1, false), 2, -3.0, -0.2},
        {"firm greens", with(5, 2, false), 2, 1.0, 7.0},
        {"slow greens", with(1, 2, false), 2, -1.5, 3.0},
        {"hard pins", with(3, 2, true), 2, 0.5, 3.5},
        {"back tees", with(3, 2, false), 3, 1.0, 5.0},
        {"front tees", with(3, 2, false), 0, -8.0, -2.0},
    };
    for (const Row& row : rows) {
        const double mean = Play(golfer, row.Conditions, 10, row.Tee).Mean;
        EXPECT_GE(mean - normal, row.Least) << row.Name;
        EXPECT_LE(mean - normal, row.Most) << row.Name;
    }
}

TEST(ShotCalibration, TheSameDiceGiveTheSameCard) {
    const auto& holes = Courses().front();
    const GolferProfile golfer = engine::ProfileForScoring(82);
    PlayConditions windy;
    windy.WindBand = 3;
    engine::CShotDice first(77), again(77), other(78);
    const engine::SimulatedCard a = engine::SimulateRound(holes, 2, golfer, windy, first);
    const engine::SimulatedCard b = engine::SimulateRound(holes, 2, golfer, windy, again);
    const engine::SimulatedCard c = engine::SimulateRound(holes, 2, golfer, windy, other);
    EXPECT_EQ(a.Strokes, b.Strokes);
    EXPECT_EQ(a.Putts, b.Putts);
    EXPECT_NE(a.Strokes, c.Strokes);
    ASSERT_EQ(a.Strokes.size(), 18u);
    for (int strokes : a.Strokes) {
        EXPECT_GE(strokes, 1);
        EXPECT_LE(strokes, engine::MaxHoleStrokes);
    }
}

// A computer golfer plays the tee its record names; one created without a tee (0) plays the
// tee of its ability: the back tee for the best, the calibration tee for the middle, forward
// tees for the weakest (and a value that is not a number as the default golfer).
TEST(ShotCalibration, AComputerGolferPlaysTheNamedTeeElseTheTeeOfItsAbility) {
    struct Case {
        float Scoring;
        int Named;
        int Plays;
    };
    for (const Case& c : {Case{60, 0, 3}, Case{72, 0, 3}, Case{78, 0, engine::CalibrationTee}, Case{90, 0, 2},
                          Case{94, 0, 1}, Case{99, 0, 0}, Case{std::nanf(""), 0, engine::CalibrationTee},
                          Case{99, 3, 3}, Case{60, 1, 1}, Case{78, 4, 4}}) {
        SCOPED_TRACE(testing::Message() << "scoring " << c.Scoring << " named " << c.Named);
        PlayerReference ref(static_cast<BYTE>(PlayerType_AI));
        CPlayer* golfer = ref.GetPlayer();
        dynamic_cast<AIGolfer*>(golfer)->GetAIAbility()->m_Values.Ability.Scoring = c.Scoring;
        golfer->GetPlayerTraits()->m_Tee = static_cast<BYTE>(c.Named);
        EXPECT_EQ(engine::TeeFor(golfer), c.Plays);
    }
    // A human plays the tee his record names, the front tee included.
    PlayerReference human(static_cast<BYTE>(PlayerType_Human));
    EXPECT_EQ(engine::TeeFor(human.GetPlayer()), 0);
}

TEST(ShotCalibration, AbilitiesFromFilesAndPeersAreClampedBeforeTheyPlay) {
    const float nan = std::nanf(""), inf = INFINITY;
    struct Case {
        const char* Name;
        float Scoring;
        float Drive; // inches
        int Difficulty;
        float SameAsScoring; // the ability it must play as
        float SameAsDrive;
        int SameAsDifficulty;
    };
    const Case cases[] = {
        {"no scoring", nan, 0, 0, engine::DefaultScoringAbility, 0, 0},
        {"infinite scoring", inf, 0, 0, engine::DefaultScoringAbility, 0, 0},
        {"unset scoring", 0, 0, 0, engine::DefaultScoringAbility, 0, 0},
        {"scoring too high", 250, 0, 0, engine::MaxScoringAbility, 0, 0},
        {"scoring too low", 20, 0, 0, engine::MinScoringAbility, 0, 0},
        {"drive not a number", 75, nan, 0, 75, 0, 0},
        {"drive infinite", 75, -inf, 0, 75, 0, 0},
        {"drive too long", 75, 5000 * 36.0f, 0, 75, 350 * 36.0f, 0},
        {"difficulty too high", 80, 0, 9, 80, 0, 2},
        {"difficulty negative", 80, 0, -4, 80, 0, 0},
    };
    for (const Case& c : cases) {
        PlayerReference ref(static_cast<BYTE>(PlayerType_AI));
        auto* golfer = dynamic_cast<AIGolfer*>(ref.GetPlayer());
        ASSERT_NE(golfer, nullptr);
        AICalcAbility* ability = golfer->GetAIAbility();
        ability->m_Values.Ability.Scoring = c.Scoring;
        ability->m_Values.Ability.AverageDistance = c.Drive;
        ability->SetDifficulty(static_cast<AIDIFFICULTY>(c.Difficulty));
        const GolferProfile played = engine::ProfileOf(golfer);
        const GolferProfile expected = engine::ProfileForScoring(c.SameAsScoring, c.SameAsDrive, c.SameAsDifficulty);
        EXPECT_FLOAT_EQ(played.Skill, expected.Skill) << c.Name;
        EXPECT_FLOAT_EQ(played.Putting, expected.Putting) << c.Name;
        EXPECT_FLOAT_EQ(played.CarryFactor, expected.CarryFactor) << c.Name;
        EXPECT_TRUE(std::isfinite(golfer->GetAbilityFactor())) << c.Name;
    }
    // A computer golfer playing up a difficulty level is a stronger golfer.
    EXPECT_GT(engine::ProfileForScoring(80, 0, 2).Skill, engine::ProfileForScoring(80, 0, 1).Skill);
    EXPECT_GT(engine::ProfileForScoring(80, 0, 1).Skill, engine::ProfileForScoring(80, 0, 0).Skill);

    // Conditions out of their ranges play as the normal ones.
    const PlayConditions odd = engine::MakeConditions(9, 0, -1, 7);
    EXPECT_EQ(odd.WindBand, 0);
    EXPECT_EQ(odd.Greens, 3);
    EXPECT_EQ(odd.Rough, 2);
    EXPECT_FALSE(odd.HardPins);

    // A profile made of values that are not numbers still plays a whole, finite round.
    GolferProfile broken;
    broken.Skill = nan;
    broken.Putting = inf;
    broken.CarryFactor = nan;
    engine::CShotDice dice(3);
    const engine::SimulatedCard card = engine::SimulateRound(Courses().front(), 2, broken, PlayConditions(), dice);
    ASSERT_EQ(card.Strokes.size(), 18u);
    for (int strokes : card.Strokes) {
        EXPECT_GE(strokes, 1);
        EXPECT_LE(strokes, engine::MaxHoleStrokes);
    }
}

