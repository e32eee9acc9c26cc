// Statistics bookkeeping: a golfer's round and hole views counting strokes, putts, drives and
// greens as holes close; course statistics files; copies of views.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "common/TestSupport.h"
#include "interfaces/AIAbility.h"
#include "interfaces/Hole.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Stats.h"
#include "libs/engine/PlayerAccess.h"

namespace {

class GolferStats : public ::testing::Test {
protected:
    void SetUp() override {
        m_Golfer = std::make_unique<PlayerReference>(static_cast<BYTE>(PlayerType_Human));
        PlayerAccess::SetCurrentHole(*Golfer(), &m_Hole);
    }
    void TearDown() override { PlayerAccess::SetCurrentHole(*Golfer(), nullptr); }

    CPlayer* Golfer() { return m_Golfer->GetPlayer(); }

    // Plays a hole of the par into the view: strokes, of which putts, with the details.
    void PlayHole(PlayerStats& stats, int par, int strokes, int putts, bool fairway, bool greenInRegulation,
                  bool sand = false) {
        m_Hole = CHole(1, static_cast<unsigned>(par), 1);
        stats.BeginHole();
        for (int i = 0; i < strokes; ++i) {
            stats.AfterStrokeStats(i >= strokes - putts);
            if (i == 0 && par > 3)
                stats.NoteDrive(fairway, 270.0f * 36.0f);
        }
        if (greenInRegulation)
            stats.NoteGreenInRegulation();
        if (sand)
            stats.NoteSandShot();
        stats.NoteFinishFromOffGreen(putts == 0);
        Golfer()->SetStrokesThisHole(strokes);
        stats.InHoleStats(true);
    }

    std::unique_ptr<PlayerReference> m_Golfer;
    CHole m_Hole;
};

} // namespace

TEST_F(GolferStats, HolesCloseIntoTheRoundsCounts) {
    PlayerStats stats(Golfer());
    PlayHole(stats, 4, 4, 2, true, true);            // par
    PlayHole(stats, 5, 4, 1, false, true);           // birdie
    PlayHole(stats, 3, 5, 2, false, false, true);    // double bogey from the sand
    PlayHole(stats, 5, 3, 0, true, true);            // eagle, holed from off the green
    PlayHole(stats, 3, 1, 0, false, false);          // hole in one
    EXPECT_EQ(stats.NumHoles(), 5);
    EXPECT_EQ(stats.NumStrokes(), 17);
    EXPECT_EQ(stats.NumPutts(), 5);
    EXPECT_EQ(stats.NumPars(), 1);
    EXPECT_EQ(stats.NumBirdies(), 1);
    EXPECT_EQ(stats.NumEagles(), 1);
    EXPECT_EQ(stats.NumHolesInOne(), 1);
    EXPECT_EQ(stats.NumberDoubleBogeys(), 1);
    EXPECT_EQ(stats.NumDrives(), 3);
    EXPECT_EQ(stats.NumFairwayDrives(), 2);
    EXPECT_NEAR(stats.DriveAccuracy(), 200.0f / 3.0f, 1e-3f);
    EXPECT_EQ(stats.NumRegulationGreens(), 3);
    EXPECT_EQ(stats.NumRegPutts(), 3);
    EXPECT_NEAR(stats.GreensInReg(), 60.0f, 1e-3f);
    EXPECT_NEAR(stats.PuttsPerHole(), 1.0f, 1e-5f);
    EXPECT_NEAR(stats.AverageDistance(), 270.0f, 1e-3f);
    EXPECT_EQ(stats.NumChipIns(), 2);
    EXPECT_NEAR(stats.SandSaves(), 0.0f, 1e-5f);
    EXPECT_NEAR(stats.Par3(), 3.0f, 1e-5f);
    EXPECT_NEAR(stats.Par4(), 4.0f, 1e-5f);
    EXPECT_NEAR(stats.Par5(), 3.5f, 1e-5f);
    // Two missed greens, of which the hole in one came in par or better.
    EXPECT_NEAR(stats.Scramble(), 50.0f, 1e-3f);
    EXPECT_NEAR(stats.Birdies(), 1.0f, 1e-5f); // one birdie, no round completed yet
    EXPECT_NEAR(stats.AverageScore(), 17.0f, 1e-5f);
    EXPECT_EQ(stats.CalHandicap(), 0); // not nine holes yet
    stats.CountRound();
    EXPECT_NEAR(stats.AverageScore(), 17.0f, 1e-5f);

    // A hole never started counts nothing; the pending strokes do not leak into the next one.
    stats.AfterStrokeStats(true);
    stats.BeginHole();
    PlayHole(stats, 4, 5, 2, false, false);
    EXPECT_EQ(stats.NumPutts(), 7);
    EXPECT_EQ(stats.NumberBogeys(), 1);
}

TEST_F(GolferStats, HandicapFromNineHolesOnAndClamped) {
    PlayerStats stats(Golfer());
    for (int i = 0; i < 9; ++i)
        PlayHole(stats, 4, 5, 2, false, false);
    // Nine over in nine holes: 18 per round, times 0.96, rounded.
    EXPECT_EQ(stats.CalHandicap(), 17);
    for (int i = 0; i < 9; ++i)
        PlayHole(stats, 4, 12, 3, false, false);
    EXPECT_EQ(stats.CalHandicap(), 36);
}

TEST_F(GolferStats, AHoleViewKeepsItsShotsAndStartsOverWhenReplayed) {
    HoleStats hole(Golfer(), 7);
    EXPECT_EQ(hole.GetHole(), 7);
    HoleShotRecord shot;
    shot.Club = 0;
    shot.Distance = 9000.0f;
    hole.NoteShot(shot);
    PlayHole(hole, 4, 3, 1, true, true);
    EXPECT_EQ(hole.NumStrokes(), 3);
    EXPECT_EQ(hole.NumBirdies(), 1);
    EXPECT_NEAR(hole.Birdies(), 1.0f, 1e-5f);
    ASSERT_EQ(hole.GetShots().size(), 1u);
    // The hole is counted once, however often it is closed.
    hole.InHoleStats(true);
    EXPECT_EQ(hole.NumHoles(), 1);
    // Played again, it counts only the new play.
    PlayHole(hole, 4, 5, 2, false, false);
    EXPECT_EQ(hole.NumHoles(), 1);
    EXPECT_EQ(hole.NumStrokes(), 5);
    EXPECT_TRUE(hole.GetShots().empty());
}

TEST_F(GolferStats, CopiesOfViewsAreIndependent) {
    PlayerStats stats(Golfer());
    PlayHole(stats, 4, 4, 2, true, true);
    PlayerStats copy(stats);
    PlayHole(stats, 4, 4, 2, true, true);
    EXPECT_EQ(stats.NumHoles(), 2);
    EXPECT_EQ(copy.NumHoles(), 1);
    copy = stats;
    EXPECT_EQ(copy.NumHoles(), 2);
    stats.Clear();
    EXPECT_EQ(copy.NumHoles(), 2);
    EXPECT_EQ(stats.NumHoles(), 0);
    EXPECT_EQ(copy.GetPlayer(), Golfer());
}

TEST_F(GolferStats, CourseStatisticsFilesRoundTripAndRejectDamage) {
    PlayerStats round(Golfer());
    for (int i = 0; i < 18; ++i)
        PlayHole(round, 4, i < 9 ? 4 : 5, 2, i % 2 == 0, i < 9);
    CourseStatsData data;
    CourseStats course(&data);
    course.AddRound(round, 72, 6800);
    course.AddRound(round, 72, 6800);
    EXPECT_EQ(course.NumRounds(), 2);
    EXPECT_EQ(course.BestRound(), 81);
    EXPECT_NEAR(course.TotalAverageScore(), 81.0f, 1e-4f);
    EXPECT_EQ(course.TotalPar(), 72);
    EXPECT_EQ(course.TotalYards(), 6800);
    EXPECT_EQ(course.TotalPars(), 18);
    EXPECT_EQ(course.TotalBogeys(), 18);
    EXPECT_NEAR(course.TotalGreensInReg(), 50.0f, 1e-4f);
    EXPECT_NEAR(course.TotalPuttsPerHole(), 2.0f, 1e-5f);

    const std::string path = (vxtest::MakeTempDir("stats") / "course.sts").string();
    ASSERT_TRUE(course.Save(path.c_str()));
    CourseStatsData readData;
    CourseStats read(&readData);
    ASSERT_TRUE(read.Load(path.c_str()));
    EXPECT_EQ(std::memcmp(&readData, &data, sizeof(data)), 0);

    // A file of another size or kind is no statistics file: the record stays empty.
    for (const std::string& bytes : {std::string("VXCS"), vxtest::ReadFile(path).substr(0, 100),
                                     std::string("XXXX") + vxtest::ReadFile(path).substr(4)}) {
        vxtest::WriteFile(path, bytes);
        EXPECT_FALSE(read.Load(path.c_str()));
        EXPECT_EQ(read.NumRounds(), 0);
    }
    EXPECT_FALSE(read.Load("/no/such/file.sts"));
    EXPECT_FALSE(read.Load(nullptr));
}

// Finished rounds booked into a golfer's lifetime statistics: each count adds up, the
// averages are over every round booked, and the pending hole of the round stays out.
TEST_F(GolferStats, RoundsBookIntoTheLifetimeTotalsAndAverages) {
    PlayerStats first(Golfer()), second(Golfer());
    PlayHole(first, 4, 4, 2, true, true);          // par
    PlayHole(first, 5, 4, 1, false, true);         // birdie
    PlayHole(first, 3, 4, 2, false, false, true);  // bogey from the sand
    first.CountRound();
    first.SaveSkinsWinnings(700);
    PlayHole(second, 4, 6, 3, false, false);       // double bogey
    PlayHole(second, 3, 1, 0, false, false);       // hole in one
    second.CountRound();
    second.SaveSkillsWinnings(400);
    second.AfterStrokeStats(false);                // a stroke of a hole never finished
    PlayerStats lifetime(Golfer());
    struct Row {
        const char* name;
        float (*value)(const PlayerStats&);
        float afterFirst;
        float afterBoth;
    };
    const Row rows[] = {
        {"rounds", [](const PlayerStats& s) { return float(s.NumRounds()); }, 1, 2},
        {"holes", [](const PlayerStats& s) { return float(s.NumHoles()); }, 3, 5},
        {"strokes", [](const PlayerStats& s) { return float(s.NumStrokes()); }, 12, 19},
        {"average score per round", [](const PlayerStats& s) { return s.AverageScore(); }, 12, 9.5f},
        {"putts per hole", [](const PlayerStats& s) { return s.PuttsPerHole(); }, 5.0f / 3, 8.0f / 5},
        {"greens in regulation", [](const PlayerStats& s) { return s.GreensInReg(); }, 200.0f / 3, 40},
        {"drive accuracy", [](const PlayerStats& s) { return s.DriveAccuracy(); }, 50, 100.0f / 3},
        {"average drive", [](const PlayerStats& s) { return s.AverageDistance(); }, 270, 270},
        {"par 3 average", [](const PlayerStats& s) { return s.Par3(); }, 4, 2.5f},
        {"par 4 average", [](const PlayerStats& s) { return s.Par4(); }, 4, 5},
        {"sand saves", [](const PlayerStats& s) { return s.SandSaves(); }, 0, 0},
        {"scrambles", [](const PlayerStats& s) { return s.Scramble(); }, 0, 100.0f / 3},
        {"holes in one", [](const PlayerStats& s) { return float(s.NumHolesInOne()); }, 0, 1},
        {"birdies", [](const PlayerStats& s) { return float(s.NumBirdies()); }, 1, 1},
        {"double bogeys", [](const PlayerStats& s) { return float(s.NumberDoubleBogeys()); }, 0, 1},
        {"par breakers", [](const PlayerStats& s) { return s.ParBreakers(); }, 100.0f / 3, 40},
        {"skins and skills money", [](const PlayerStats& s) { return float(s.SkinsWinnings() + s.SkillsWinnings()); }, 700, 1100},
    };
    lifetime.BookRound(first);
    for (const Row& row : rows)
        EXPECT_NEAR(row.value(lifetime), row.afterFirst, 1e-3f) << "after the first round: " << row.name;
    lifetime.BookRound(second);
    for (const Row& row : rows)
        EXPECT_NEAR(row.value(lifetime), row.afterBoth, 1e-3f) << "after both rounds: " << row.name;
    EXPECT_EQ(lifetime.GetRecord()->PendingStrokes, 0) << "an unfinished hole is not booked";
    // Booked into itself, nothing doubles.
    lifetime.BookRound(lifetime);
    EXPECT_EQ(lifetime.NumHoles(), 5);
}

TEST(ComputerStats, AverageDistanceAndScoreFromTheAbility) {
    struct Reader : AIStatsInterp {
        explicit Reader(AIStats* stats) { SetStats(stats); }
    };
    AIValues values;
    values.Ability.AverageDistance = 270.0f * 36.0f;
    values.Ability.Scoring = 71.5f;
    const Reader reader(&values);
    EXPECT_NEAR(reader.AverageDistance(), 270.0f, 1e-3f);
    EXPECT_NEAR(reader.AverageScore(), 71.5f, 1e-5f);
    const Reader none(nullptr);
    EXPECT_EQ(none.AverageDistance(), 0.0f);
}
