// verdanix-golfstats: plays seeded rounds of computer golfers per scoring ability and prints
// what they averaged, so anyone can see how the engine's golf is calibrated.
//
//   verdanix-golfstats [--rounds N] [--seed S] [--tee T] [--wind B] [--greens G] [--rough R]
//                      [--pins P] [--simulate] [--courses] [scoring ...]
//
// Each round is a foursome of one ability on one of our four hand-made courses in turn (a game nobody
// watches, played through the engine's commands); --simulate plays the same golfers with the
// career simulation instead; --courses prints a table for every installed course, then the
// mean by course and ability. Beside the rounds, each golfer putts on the greens of those
// courses: the share holed in one from 5, 10 and 20 feet and of three putts or more from 40
// feet. The table also gives the mean from the golfer's own tee (the tee of its ability), and
// the share of par-4 and par-5 tees played with the driver. Putts are counted as golf's
// statistics count them, on the green; strokes with the putter from the fringe have their own
// column (the simulation does not tell them apart: there they are among the putts). The user
// data goes to a fresh temporary folder unless VERDANIX_HOME names one.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "interfaces/Course.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Stats.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/RoundSimulation.h"
#include "libs/engine/SwingModel.h"
#include "platform/Clock.h"


namespace {

// The defaults hold for options that are not given. Parse checks the ranges, and main later casts
// wind, greens, rough and pins to the engine's enums without checking again.
struct Options {
    int Rounds = 25;
    unsigned Seed = 1;
    int Tee = 2;
    int Wind = 0;
    int Greens = 3;
    int Rough = 2;
    int Pins = 0;
    bool Simulate = false;
    bool EveryCourse = false;
    std::vector<float> Abilities;
};

// Sums over the rounds of one ability on one table's courses. PlayRounds or SimulateRounds fills
// them, and main divides by Rounds, which counts golfer rounds: 25 rounds of a foursome make 100.
struct Totals {
    int Rounds = 0;
    // The squares let main work out the deviation without keeping the scores. Rounds of 70 and 74
    // give 10376; half of that is 5188, less the squared mean 5184 leaves 4, so the deviation is
    // 2.
    double Strokes = 0, Squares = 0;
    // Both start beyond what a round can score, so the first round replaces them.
    int Best = 1000, Worst = 0;
    double Greens = 0, Putts = 0, FringePutts = 0, ThreePutts = 0, Eagles = 0, Birdies = 0, Pars = 0, Bogeys = 0;
    double Doubles = 0;
    double Penalties = 0, Fairways = 0, FairwayChances = 0, Drives = 0, DriveInches = 0;
    double DriverTees = 0, LongTees = 0; // par-4 and par-5 tee shots: with the driver, all
    // Kept apart from Strokes and Rounds so that the second pass, from the golfer's own tee, does
    // not shift the other columns. They stay zero when that tee is already the chosen one.
    double OwnTeeStrokes = 0, OwnTeeRounds = 0;

    void AddRound(int strokes) {
        ++Rounds;
        Strokes += strokes;
        Squares += static_cast<double>(strokes) * strokes;
        Best = std::min(Best, strokes);
        Worst = std::max(Worst, strokes);
    }
};

// Accepts the text only if all of it is a number within the limits, so "12x" fails at its leftover
// character. Empty text needs its own test, because strtol would read it as 0 with nothing left
// over. On failure the value is untouched.
bool ReadInt(const char* text, int low, int high, int& value) {
    char* end = nullptr;
    const long read = std::strtol(text, &end, 10);
    if (!text[0] || *end || read < low || read > high)
        return false;
    value = static_cast<int>(read);
    return true;
}

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Captures the loop index by reference and moves it on to the value, so the loop does not
        // read that value again as an argument. An option at the end of the line fails before argv
        // is read past its last argument.
        auto value = [&](int low, int high, int& out) { return i + 1 < argc && ReadInt(argv[++i], low, high, out); };
        int seed = 0;
        if (arg == "--rounds") {
            if (!value(1, 100000, options.Rounds))
                return false;
        } else if (arg == "--seed") {
            if (!value(0, 2000000000, seed))
                return false;
            options.Seed = static_cast<unsigned>(seed);
        } else if (arg == "--tee") {
            if (!value(0, 4, options.Tee))
                return false;
        } else if (arg == "--wind") {
            if (!value(0, engine::MaxWindBand, options.Wind))
                return false;
        } else if (arg == "--greens") {
            if (!value(1, 5, options.Greens))
                return false;
        } else if (arg == "--rough") {
            if (!value(1, 3, options.Rough))
                return false;
        } else if (arg == "--pins") {
            if (!value(0, 1, options.Pins))
                return false;
        } else if (arg == "--simulate") {
            options.Simulate = true;
        } else if (arg == "--courses") {
            options.EveryCourse = true;
        } else {
            // Whatever is not a known option must be an ability, so a misspelt option fails here
            // as text that is not a number. Fractions such as 72.5 pass. The negated range test
            // also refuses NaN, for which both comparisons are false.
            char* end = nullptr;
            const float scoring = std::strtof(argv[i], &end);
            if (!argv[i][0] || *end || !(scoring >= 55.0f && scoring <= 99.0f))
                return false;
            options.Abilities.push_back(scoring);
        }
    }
    if (options.Abilities.empty())
        options.Abilities = {55, 60, 64, 68, 72, 76, 78, 82, 86, 90, 94, 99};
    return true;
}

// What a golfer's shot records say: penalty strokes (shots that came to rest in water or out of
// bounds), holes of three putts or more, and the drives (tee shots with the driver on a par 4
// or 5) with their length.
void CountShots(CPlayer* golfer, CCourse* course, Totals& totals) {
    for (int hole = 1; hole <= 18; ++hole) {
        HoleStats* stats = static_cast<HoleStats*>(golfer->GetHoleStats(hole));
        if (!stats)
            continue;
        int putts = 0;
        const std::vector<HoleShotRecord>& shots = stats->GetShots();
        for (const HoleShotRecord& shot : shots) {
            // The lies are bit flags, so one mask tests for both, and a shot adds one penalty at
            // the most.
            totals.Penalties += (shot.ToLie & (Lie_InWater | Lie_OutOfBounds)) ? 1 : 0;
            putts += shot.Putt ? 1 : 0;
            // Putts are counted as golf counts them, on the green; the putter from the fringe apart.
            totals.FringePutts += shot.Putt && !(shot.FromLie & Lie_OnGreen) ? 1 : 0;
        }
        totals.ThreePutts += putts >= 3 ? 1 : 0;
        const CCourseHole* layout = course ? course->GetHoleLayout(hole) : nullptr;
        // The first record of a hole is its tee shot, and club 0 is the driver. Par 3s are left
        // out, since the driver share is over par-4 and par-5 tees.
        if (layout && layout->Par >= 4 && !shots.empty()) {
            totals.LongTees += 1;
            totals.DriverTees += shots.front().Club == 0 ? 1 : 0;
        }
        // Narrower than the count above: a drive into water or out of bounds still counts as a use
        // of the driver, but its distance does not enter the mean length.
        if (layout && layout->Par >= 4 && !shots.empty() && shots.front().Club == 0 &&
            !(shots.front().ToLie & (Lie_InWater | Lie_OutOfBounds))) {
            totals.Drives += 1;
            totals.DriveInches += shots.front().Distance;
        }
    }
}

// Plays the rounds through the engine with four computer golfers of the same ability and adds
// their statistics to the totals. The own-tee pass adds strokes and rounds only to the two own-tee
// sums. The selected players are flushed before and after, so golfers of one ability do not join
// the next one's game.
void PlayRounds(const Options& options, CGameSettings* settings, const std::vector<GUID>& courses, float scoring,
                Totals& totals, bool ownTee = false) {
    settings->FlushSelectedPlayers();
    for (const char* name : {"Ash", "Birch", "Cedar", "Douglas"}) {
        auto* ref = new PlayerReference(static_cast<BYTE>(PlayerType_AI));
        CPlayer* golfer = ref->GetPlayer();
        golfer->SetName(name);
        golfer->Pairing(0);
        golfer->GetPlayerTraits()->m_Tee = static_cast<BYTE>(ownTee ? 0 : options.Tee);
        // The ability exists only on AIGolfer, so this relies on the PlayerType_AI reference above
        // having made one; the cast is not checked.
        dynamic_cast<AIGolfer*>(golfer)->GetAIAbility()->m_Values.Ability.Scoring = scoring;
        settings->GetSelectedPlayers()->push_back(ref);
    }
    for (int round = 0; round < options.Rounds; ++round) {
        // The courses take turns: with four of them, 25 rounds put seven on the first and six on
        // each of the others. The list must not be empty, which main sees to.
        settings->CourseGuid(courses[static_cast<std::size_t>(round) % courses.size()]);
        // Seeding afresh for each round ties its random numbers to the seed and the round number,
        // not to what was played before. With seed 1, round 3 starts from 4 for each ability, so
        // the rows of the table compare like with like.
        randomize(options.Seed + static_cast<unsigned>(round));
        CGameCommand game;
        game.Create(0);
        if (!game.StartGame()) {
            std::fprintf(stderr, "verdanix-golfstats: the course did not load\n");
            std::exit(1);
        }
        while (!game.IsEndOfRound()) {
            game.StartHole();
            for (int i = 0; i < game.GetNumPlayers(); ++i) {
                PlayerCommand golfer;
                // The command acts on the selected golfer, so Select has to come before
                // PickupBall.
                golfer.Select(game.GetGameID(), i);
                golfer.PickupBall();
            }
            game.FinishHole();
        }
        game.EndGame();
        // The statistics are read once the game has ended but while it is still in scope, because
        // the golfers are reached through it.
        for (int i = 0; i < game.GetNumPlayers(); ++i) {
            CPlayer* golfer = game.GetPlayer(i);
            PlayerStats* stats = golfer->GetRoundStats();
            // The own-tee pass stops here, so greens, putts and the rest describe only play from
            // the chosen tee.
            if (ownTee) {
                totals.OwnTeeStrokes += stats->NumStrokes();
                totals.OwnTeeRounds += 1;
                continue;
            }
            totals.AddRound(stats->NumStrokes());
            totals.Greens += stats->NumRegulationGreens();
            totals.Putts += stats->NumPutts();
            // A double eagle goes in with the eagles, just as scores worse than a double bogey go
            // in with the doubles below. The simulation groups its holes the same way.
            totals.Eagles += stats->NumEagles() + stats->NumDoubleEagles();
            totals.Birdies += stats->NumBirdies();
            totals.Pars += stats->NumPars();
            totals.Bogeys += stats->NumberBogeys();
            totals.Doubles += stats->NumberDoubleBogeys() + stats->NumberOther();
            totals.Fairways += stats->NumFairwayDrives();
            totals.FairwayChances += stats->NumDrives();
            CountShots(golfer, CGolfKernel::GetKernel()->CourseManager()->GetCourse(-1), totals);
        }
    }
    settings->FlushSelectedPlayers();
}

// Fills the same totals as PlayRounds, but from the engine's simulated cards, without a game or
// selected players. The conditions are passed in directly instead of being read from the game
// settings.
void SimulateRounds(const Options& options, CCourseManager* manager, const std::vector<GUID>& courses, float scoring,
                    Totals& totals, bool ownTee = false) {
    const engine::PlayConditions conditions =
        engine::MakeConditions(options.Wind, options.Greens, options.Rough, options.Pins);
    const engine::GolferProfile golfer = engine::ProfileForScoring(scoring);
    for (int round = 0; round < options.Rounds; ++round) {
        CCourse* course = manager->LoadCourse(courses[static_cast<std::size_t>(round) % courses.size()]);
        std::vector<const CCourseHole*> holes;
        for (int hole = 1; hole <= 18 && course; ++hole)
            holes.push_back(course->GetHoleLayout(hole));
        for (int g = 0; g < 4; ++g) {
            // Each golfer of each round has dice of its own: with seed 1, golfer 3 of round 2 gets
            // 7919 + 11 = 7930. The factor keeps neighbouring seeds from sharing dice until a run
            // passes 1979 rounds, where the round and golfer number reaches 7919. Unsigned
            // arithmetic wraps for large seeds, which does no harm to a seed.
            engine::CShotDice dice(options.Seed * 7919u + static_cast<unsigned>(round * 4 + g));
            const int tee = ownTee ? engine::TeeForScoring(scoring) : options.Tee;
            const engine::SimulatedCard card = engine::SimulateRound(holes, tee, golfer, conditions, dice);
            if (ownTee) {
                totals.OwnTeeStrokes += card.Total;
                totals.OwnTeeRounds += 1;
                continue;
            }
            totals.AddRound(card.Total);
            totals.Greens += card.Greens;
            totals.Putts += card.Putts;
            totals.ThreePutts += card.ThreePutts;
            totals.Penalties += card.Penalties;
            totals.Fairways += card.Fairways;
            totals.FairwayChances += card.FairwayChances;
            totals.Drives += card.Drives;
            totals.DriverTees += card.Drives; // the simulation counts only drives kept in play
            totals.LongTees += card.FairwayChances;
            totals.DriveInches += card.DriveInches;
            for (std::size_t h = 0; h < card.Strokes.size(); ++h) {
                // Strokes and holes are matched by index, so the card has to list the holes in the
                // order they were passed. Each comparison adds 0 or 1: a 3 on a par 5 is 2 under
                // and counts as an eagle.
                const int over = card.Strokes[h] - holes[h]->Par;
                totals.Eagles += over <= -2;
                totals.Birdies += over == -1;
                totals.Pars += over == 0;
                totals.Bogeys += over == 1;
                totals.Doubles += over >= 2;
            }
        }
    }
}


// Putts on the greens of the courses from a distance, in every direction from every pin: the
// share holed with the first putt, and of holes that took three putts or more.
struct PuttingDrill {
    // Putts counts the holes tried, not the strokes, and is the divisor for both shares.
    double Putts = 0, Holed = 0, ThreeOrMore = 0;
};

// Places balls at a fixed distance from the pins and plays them out with the engine's computer
// golfer. It goes round the courses hole by hole until enough tries are done. The main table takes
// its 5, 10, 20 and 40 foot columns from four separate calls.
PuttingDrill DrillPutts(const Options& options, CCourseManager* manager, const std::vector<GUID>& courses,
                        float scoring, float feet, int attempts) {
    // The wind is 0 here whatever --wind says, so the putting columns do not change with that
    // option.
    const engine::PlayConditions conditions =
        engine::MakeConditions(0, options.Greens, options.Rough, options.Pins);
    const engine::GolferProfile golfer = engine::ProfileForScoring(scoring);
    const engine::ClubCarries carries = engine::CarriesFor(golfer.CarryFactor);
    // The seed varies with the distance but not with the ability, so each ability starts a given
    // distance from the same dice. Seed 1 at 5 feet gives 104729 + 5 = 104734.
    engine::CShotDice dice(options.Seed * 104729u + static_cast<unsigned>(feet));
    PuttingDrill drill;
    int done = 0;
    // Spots off the green are skipped without counting as tries, so the bound on rounds is what
    // ends the loop when too few spots fit. For 400 attempts it stops after 1600 rounds, possibly
    // with fewer tries done.
    for (int round = 0; done < attempts && round < attempts * 4; ++round) {
        CCourse* course = manager->LoadCourse(courses[static_cast<std::size_t>(round) % courses.size()]);
        for (int number = 1; number <= 18 && course && done < attempts; ++number) {
            const CCourseHole* hole = course->GetHoleLayout(number);
            if (!hole || hole->Pins.empty())
                continue;
            const APosition pin = hole->Pins[static_cast<std::size_t>(round + number) % hole->Pins.size()];
            // A full turn in radians. Heading 0 points along +z, and the factor 12 below turns
            // feet into the course's inches.
            const float heading = dice.Uniform() * 6.2831853f;
            const float x = pin.x + std::sin(heading) * feet * 12.0f, z = pin.z + std::cos(heading) * feet * 12.0f;
            // At 40 feet many spots can miss a small green. The heading drawn for a skipped spot
            // is used up, so the next hole gets a new one.
            if (!hole->IsOnGreen(x, z))
                continue;
            Position ball = engine::PlaceOnHole(*hole, course, x, z);
            int putts = 0;
            // The cap ends a hole that is never holed; it then counts 8 putts and so falls under
            // three or more. A ball holed at the first stroke leaves the loop with the counter
            // raised to 1, the value the holed share looks for.
            for (; putts < 8; ++putts) {
                const engine::ShotInput input =
                    engine::ComputerShot(*hole, pin, carries, golfer, ball, 0.0f, 0.0f, conditions, dice);
                const engine::ShotResult result = engine::PlayShot(*hole, course, pin, input);
                if (result.Holed) {
                    ++putts;
                    break;
                }
                ball = result.Rest;
            }
            ++done;
            drill.Putts += 1;
            drill.Holed += putts == 1 ? 1 : 0;
            drill.ThreeOrMore += putts >= 3 ? 1 : 0;
        }
    }
    return drill;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: verdanix-golfstats [--rounds N] [--seed S] [--tee 0-4] [--wind 0-5] [--greens 1-5] "
                     "[--rough 1-3] [--pins 0-1] [--simulate] [--courses] [scoring 55-99 ...]\n");
        return 2;
    }
    // The folder has to be named before the kernel is created, so that user data goes there from
    // the start. The process number in its name keeps runs side by side apart.
    if (!std::getenv("VERDANIX_HOME")) {
        const std::filesystem::path home =
            std::filesystem::temp_directory_path() / ("verdanix-golfstats-" + std::to_string(::getpid()));
        std::filesystem::create_directories(home);
        ::setenv("VERDANIX_HOME", home.string().c_str(), 1);
    }
    // Switched on before the kernel exists and off after it is destroyed, so the engine never sees
    // the clock change under it.
    platform::UseVirtualClock(true, 0);
    auto kernel = std::make_unique<CGolfKernel>();
    CSystemCommand system;
    CGameSettings* settings = system.GetGameSettings();
    // The full 18 holes are set because CountShots and the simulation both go through holes 1 to
    // 18.
    settings->FirstHoleNumber(1);
    settings->LastHoleNumber(18);
    settings->WatchGroup(-1);
    // These settings act on the played rounds; SimulateRounds and DrillPutts build their
    // conditions from the same options.
    settings->WindSpeed(static_cast<WINDSPEED>(options.Wind));
    settings->GreenCond(static_cast<GREENCOND>(options.Greens));
    settings->RoughLength(static_cast<ROUGHLENGTH>(options.Rough));
    settings->SetPinPlacementDifficulty(static_cast<PinType>(options.Pins));

    CCourseManager* manager = kernel->CourseManager();
    std::vector<GUID> courses;
    for (CourseInfoC* info : manager->GetCourseInfoList())
        if (info && !info->IsCompositeCourse() && engine::IsCalibrationCourse(info->GetGuid()))
            courses.push_back(info->GetGuid());
    // This also ends a run with --courses, even if other courses are installed, because the check
    // comes before the tables are chosen.
    if (courses.empty()) {
        std::fprintf(stderr, "verdanix-golfstats: no course is installed\n");
        return 1;
    }

    std::printf("%d rounds a golfer x 4 golfers, tee %d, wind band %d, greens %d, rough %d, %s pins, %s\n",
                options.Rounds, options.Tee, options.Wind, options.Greens, options.Rough,
                options.Pins ? "hard" : "easy", options.Simulate ? "simulated" : "played");
    // Each table is a title with the courses its rounds rotate over: one course each with
    // --courses, otherwise a single table of all the calibration courses.
    std::vector<std::pair<std::string, std::vector<GUID>>> tables;
    if (options.EveryCourse) {
        for (CourseInfoC* info : manager->GetCourseInfoList())
            if (info && !info->IsCompositeCourse()) {
                // Course libraries have no holes to play.
                CCourse* course = manager->LoadCourse(info->GetGuid());
                if (course && course->GetHoleLayout(1))
                    tables.push_back({info->GetName(), {info->GetGuid()}});
            }
    } else {
        tables.push_back({"our four par-72 courses in turn", courses});
    }
    // Indexed by table and then by ability, in the same order as tables and options.Abilities; the
    // summary at the end depends on that match.
    std::vector<std::vector<double>> means;
    for (const auto& [name, played] : tables) {
        std::printf("\n%s\n", name.c_str());
        std::printf("| scoring | mean | sd | best | worst | own tee | greens | putts | fringe putts | 3-putts | "
                    "1 putt 5 ft | 10 ft | 20 ft | 3 putts 40 ft | eagles | birdies | doubles+ | penalties | fairways | driver | drive |\n");
        std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
        means.emplace_back();
        for (float scoring : options.Abilities) {
            Totals totals;
            // When the ability's own tee is the chosen one, a second pass would only repeat the
            // first, so the own-tee column shows the mean instead.
            const bool ownTee = engine::TeeForScoring(scoring) != options.Tee;
            if (options.Simulate) {
                SimulateRounds(options, manager, played, scoring, totals);
                if (ownTee)
                    SimulateRounds(options, manager, played, scoring, totals, true);
            } else {
                PlayRounds(options, settings, played, scoring, totals);
                if (ownTee)
                    PlayRounds(options, settings, played, scoring, totals, true);
            }
            // A short run still gets enough putts for a steady percentage: 25 rounds give 400
            // attempts, 100 rounds give 1000.
            const int attempts = std::max(400, options.Rounds * 10);
            const PuttingDrill five = DrillPutts(options, manager, played, scoring, 5.0f, attempts);
            const PuttingDrill ten = DrillPutts(options, manager, played, scoring, 10.0f, attempts);
            const PuttingDrill twenty = DrillPutts(options, manager, played, scoring, 20.0f, attempts);
            const PuttingDrill forty = DrillPutts(options, manager, played, scoring, 40.0f, attempts);
            // A whole of zero gives 0 instead of a division by zero, for example when no putting
            // spot was on a green.
            auto share = [](double part, double whole) { return whole > 0 ? 100.0 * part / whole : 0.0; };
            const double n = totals.Rounds;
            const double mean = totals.Strokes / n;
            // Rounding can take the difference just below zero when all scores are equal, and the
            // square root would then print as NaN.
            const double sd = std::sqrt(std::max(0.0, totals.Squares / n - mean * mean));
            means.back().push_back(mean);
            // The played putt count includes strokes with the putter from the fringe, so these are
            // taken off for the putts column; in a simulation they are zero. The drive is turned
            // from inches to yards by 36 and shows "-" when there was none. Its temporary string
            // lives until printf returns, so the pointer stays valid for the call.
            std::printf("| %.0f | %.1f | %.1f | %d | %d | %.1f | %.1f | %.1f | %.1f | %.2f | %.0f%% | %.0f%% | %.0f%% | "
                        "%.0f%% | %.2f | %.1f | %.1f | %.2f | %.0f%% | %.0f%% | %s |\n",
                        scoring, mean, sd, totals.Best, totals.Worst,
                        totals.OwnTeeRounds > 0 ? totals.OwnTeeStrokes / totals.OwnTeeRounds : mean, totals.Greens / n,
                        (totals.Putts - totals.FringePutts) / n, totals.FringePutts / n, totals.ThreePutts / n,
                        share(five.Holed, five.Putts), share(ten.Holed, ten.Putts), share(twenty.Holed, twenty.Putts),
                        share(forty.ThreeOrMore, forty.Putts), totals.Eagles / n, totals.Birdies / n,
                        totals.Doubles / n, totals.Penalties / n, share(totals.Fairways, totals.FairwayChances),
                        share(totals.DriverTees, totals.LongTees),
                        totals.Drives > 0 ? std::to_string(static_cast<int>(std::lround(totals.DriveInches /
                                                                                          totals.Drives / 36.0)))
                                                .c_str()
                                          : "-");
            // The model's skill of the scoring: what the calibration table in SwingModel.cpp is made of.
            std::fprintf(stderr, "scoring %.0f: skill %.4f, mean %.2f\n", scoring, engine::SkillForScoring(scoring), mean);
            // Rows can take long to compute, and output to a pipe or file is buffered, so each row
            // is pushed out as soon as it is ready.
            std::fflush(stdout);
        }
    }
    // With one table the summary would only repeat its mean column.
    if (tables.size() > 1) {
        std::printf("\nMean by course\n| course |");
        for (float scoring : options.Abilities)
            std::printf(" %.0f |", scoring);
        std::printf("\n|---|");
        for (std::size_t i = 0; i < options.Abilities.size(); ++i)
            std::printf("---:|");
        std::printf("\n");
        for (std::size_t t = 0; t < tables.size(); ++t) {
            std::printf("| %s |", tables[t].first.c_str());
            for (double mean : means[t])
                std::printf(" %.1f |", mean);
            std::printf("\n");
        }
    }
    // The course manager was obtained from the kernel, so it must not be used from here on.
    kernel.reset();
    platform::UseVirtualClock(false);
    return 0;
}
