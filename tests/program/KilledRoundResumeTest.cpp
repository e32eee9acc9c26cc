// A round the program was killed in (nothing tidied up, nothing written at the end) is offered
// at the next start, and Yes takes it up where its backup left it, whichever way the backup was
// written: as a new round loaded, as a hole began during play, as a resumed round loaded again
// or as a restored saved game loaded. The round stands on that hole with the cards, totals and
// drops the backup holds, each golfer at his ball or tee on the course, the next swing is an
// ordinary shot of that hole, and a second kill holds as well. A hole left unfinished starts
// again from its tee when the backup was written as it began. Each start of the program here is
// a new program instance on the same user data folder; the real process killed by SIGKILL is
// the last test.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/CourseTestSupport.h"
#include "interfaces/Body.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/CareerKernel.h"
#include "libs/engine/SavedGolfers.h"
#include "libs/engine/SwingModel.h"
#include "platform/Backend.h"
#include "program/ProgramProcess.h"
#include "program/ScreenDriver.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"

// Its own namespace: the program's tests are built in batches.
namespace vxtest::killedround {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr const char* CareerGolfer = "Casey";
// A golfer addressing his ball stands within this of it (inches; his stance puts him beside it).
constexpr float BesideTheBall = 3.0f * 36.0f;

CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }

// What a golfer of the round has: his card over the round's holes, his total (to par, or the
// match's standing), the hole he plays and its strokes, where his ball lies and a due drop.
struct GolferState {
    std::string Name;
    std::vector<DWORD> Card;
    int Total = 0;
    int Running = 0;
    int Strokes = 0;
    Position Ball;
    bool DropDue = false;
};

struct RoundState {
    int Hole = 0;
    std::vector<GolferState> Golfers;
};

// The round's game (there is one pairing here) as the engine holds it.
RoundState StateOfRound(int firstHole, int lastHole) {
    RoundState state;
    CGameCommand game;
    if (!game.Select(0))
        return state;
    state.Hole = game.GetHoleNumber();
    for (int i = 0; i < game.GetNumPlayers(); ++i) {
        CPlayer* golfer = game.GetPlayer(i);
        GolferState g;
        g.Name = golfer->GetName();
        for (int hole = firstHole; hole <= lastHole; ++hole)
            g.Card.push_back(golfer->GetStrokesEntry(hole));
        g.Total = golfer->TotalScore();
        g.Running = golfer->RunningHoleNumber(-1);
        g.Strokes = golfer->GetStrokesThisHole();
        g.Ball = *golfer->GetBallPosition();
        g.DropDue = golfer->MustDrop();
        state.Golfers.push_back(g);
    }
    return state;
}

void ExpectSameRound(const RoundState& resumed, const RoundState& expected) {
    EXPECT_EQ(resumed.Hole, expected.Hole) << "the hole";
    ASSERT_EQ(resumed.Golfers.size(), expected.Golfers.size());
    for (std::size_t i = 0; i < expected.Golfers.size(); ++i) {
        const GolferState& was = expected.Golfers[i];
        const GolferState& is = resumed.Golfers[i];
        SCOPED_TRACE(was.Name);
        EXPECT_EQ(is.Name, was.Name);
        EXPECT_EQ(is.Card, was.Card) << "the card";
        EXPECT_EQ(is.Total, was.Total) << "the total";
        EXPECT_EQ(is.Running, was.Running) << "the hole he plays";
        EXPECT_EQ(is.Strokes, was.Strokes) << "the strokes of the hole";
        EXPECT_EQ(is.DropDue, was.DropDue) << "the drop due";
        // On the course where his ball lay: a ball off the hole has no lie.
        EXPECT_NE(is.Ball.m_LieFlags, 0u) << "a ball with no lie";
        EXPECT_EQ(is.Ball.m_LieFlags, was.Ball.m_LieFlags) << "the lie";
        EXPECT_NEAR(is.Ball.x, was.Ball.x, 1.0f);
        EXPECT_NEAR(is.Ball.y, was.Ball.y, 1.0f);
        EXPECT_NEAR(is.Ball.z, was.Ball.z, 1.0f);
    }
}

// The backup on disk as a name for this write of it: each write replaces the file.
std::pair<ino_t, std::int64_t> FileStamp(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return {0, 0};
    return {info.st_ino, static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// A kind of round the backup is written for: its type of play, holes and golfers (one pairing,
// watched), and whether it is a career tournament's round.
struct KindGolfer {
    BYTE Kind;
    const char* Name;
};
struct RoundKind {
    const char* Name;
    TYPEOFPLAY Type;
    int FirstHole;
    int LastHole;
    bool Career;
    std::vector<KindGolfer> Golfers;
};

void PrintTo(const RoundKind& kind, std::ostream* out) { *out << kind.Name; }

const RoundKind RoundKinds[] = {
    // The set-up's random hole, as it leaves it: one hole, first and last.
    {"OneRandomHole", TypeOfPlay_1, 5, 5, false, {{PlayerType_Human, "Ash"}, {PlayerType_AI, "Birch"}}},
    {"Holes10To18", TypeOfPlay_1, 10, 18, false, {{PlayerType_AI, "Ash"}, {PlayerType_AI, "Birch"}}},
    {"EighteenHoles", TypeOfPlay_1, 1, 18, false, {{PlayerType_Human, "Ash"}, {PlayerType_AI, "Birch"}}},
    {"CareerEvent",
     TypeOfPlay_1,
     1,
     18,
     true,
     {{PlayerType_Career, CareerGolfer}, {PlayerType_AI, "Ash"}, {PlayerType_AI, "Birch"}, {PlayerType_AI, "Cedar"}}},
    // Two sides of two: their totals are the match's standing.
    {"TeamMatch",
     TypeOfPlay_10,
     1,
     18,
     false,
     {{PlayerType_AI, "Ash"}, {PlayerType_AI, "Birch"}, {PlayerType_AI, "Cedar"}, {PlayerType_AI, "Dale"}}},
};

class KilledRoundFixture : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Answer = [](const ShownBox& box) { return box.Text == TextOfId(24127) ? MessageBoxResult_Yes : 1; };
        // The local humans play as a player does: a click on the golfer when he may swing.
        OnFrame = [this](std::uint64_t) {
            if (!m_HumansPlay)
                return;
            GameLevelShell* level = RoundLevel();
            if (!level || level->GetGameList().empty() || GetTickCount() - m_LastClick < 500)
                return;
            for (PlayerControlShell* control : level->GetGameList().front()->GetControls()) {
                CPlayer* golfer = control->GetPlayerCommand().GetPlayer();
                if (!golfer || !golfer->IsLocalHuman() || !IsReadyToSwingOnScreen(level, control))
                    continue;
                if (PointThenClick(golfer->GetBody()->GetMainDirtyRect().CenterPoint(), m_Moved))
                    m_LastClick = GetTickCount();
                return;
            }
        };
    }
    void TearDown() override {
        OnFrame = nullptr;
        if (CSystemCommand().GetGameSettings())
            Settings().FlushSelectedPlayers();
        ScreenTest::TearDown();
    }

    const RoundKind& Kind() const { return *m_Kind; }
    RoundState State() const { return StateOfRound(Kind().FirstHole, Kind().LastHole); }
    fs::path Backup() const { return Home / "Settings" / "GameBackup.dat"; }

    static bool HoleTakenUp() {
        CGameCommand game;
        return game.Select(0) && game.HasStartedFirstHole();
    }
    static PlayerControlShell* ControlOf(GameLevelShell* level, int index) {
        return level && !level->GetGameList().empty() ? level->GetGameList().front()->GetPlayerControl(index) : nullptr;
    }

    // A tour of one event of one eighteen-hole round on our course, its current event.
    void WriteCareerTour() {
        engine::CareerData tour;
        tour.Name = "Quorvane Tour";
        tour.Started = true;
        engine::CareerEvent event;
        event.Name = "Heath Open";
        event.Year = 2026;
        event.Purse = 100000;
        engine::CareerRound round;
        ASSERT_EQ(CGUIDUtils::GUIDFromString(QuillonHeathGuid, &round.Course), S_OK);
        round.TypeOfPlay = Kind().Type;
        round.NumHoles = NumHoles_18;
        event.Rounds.push_back(round);
        tour.Events.push_back(event);
        tour.CurrentEvent = 0;
        const fs::path file = Home / "Career" / "Players" / CareerGolfer / "ZOR.gcf";
        fs::create_directories(file.parent_path());
        ASSERT_TRUE(engine::SaveCareerFile(file, tour));
    }

    void StartTheRound() {
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
        if (Kind().Career) {
            ASSERT_NO_FATAL_FAILURE(WriteCareerTour());
            SetCurrentProfile(CareerGolfer);
        }
        SetUpLocalRound(Kind().Type, Kind().FirstHole, Kind().LastHole, 0, {});
        for (const KindGolfer& golfer : Kind().Golfers) {
            auto* entry = new PlayerReference(golfer.Kind);
            entry->GetPlayer()->SetName(golfer.Name);
            entry->GetPlayer()->Pairing(0);
            Settings().GetSelectedPlayers()->push_back(entry);
        }
        if (Kind().Career) {
            Settings().UserMode(UserMode_Career);
            Settings().TourName((std::string("Players\\") + CareerGolfer + "\\ZOR").c_str());
        }
        ASSERT_TRUE(StartRoundFromRoot());
        ASSERT_TRUE(RunUntil(HoleTakenUp));
    }

    // The program killed and started again on the same folder; Yes to the offer. The round is
    // the expected one, and the golfer to play addresses his ball on the course in view.
    void KillAndResume(const std::string& when, const RoundState& expected) {
        SCOPED_TRACE("killed " + when);
        m_HumansPlay = false;
        Boxes.clear();
        ASSERT_TRUE(Start(""));
        ASSERT_TRUE(BoxShown(TextOfId(24127))) << "the unfinished round was not offered";
        ASSERT_TRUE(RunUntil(HoleTakenUp)) << "the round was not taken up";
        m_ShotsAtResume = engine::RoundShots().size();
        EXPECT_EQ(ScreenIds.front(), Screen_ResumeRound);
        ExpectSameRound(State(), expected);
        GameLevelShell* level = RoundLevel();
        CGameCommand game;
        ASSERT_TRUE(game.Select(0));
        // The golfer to play comes to address his ball, standing beside it.
        PlayerControlShell* next = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] {
                next = ControlOf(level, game.GetPlayerId());
                if (!next || next->GetState() != PCSHELL_PRESHOT)
                    return false;
                CPlayer* golfer = next->GetPlayerCommand().GetPlayer();
                return golfer->GetBody() && engine::GroundDistance(golfer->GetBody()->GetPosition()->GetLocation(),
                                                           golfer->GetBallPosition()->GetLocation()) <= BesideTheBall;
            },
            8000))
            << "nobody came to address his ball";
        CPlayer* golfer = next->GetPlayerCommand().GetPlayer();
        EXPECT_TRUE(BallInRoundView(golfer).has_value()) << golfer->GetName() << "'s ball is not in the view";
        if (golfer->IsLocalHuman()) {
            EXPECT_TRUE(RunUntil([&] { return IsReadyToSwingOnScreen(level, next); }, 600))
                << golfer->GetName() << " cannot swing";
        }
        // The picture once the camera's fly-by of the hole has come down to him.
        RunFrames(80);
        Picture(when);
    }

    // The next stroke is played from where the round stood, as a stroke of its hole.
    void ExpectOrdinaryShot(const RoundState& from) {
        SCOPED_TRACE("the first stroke after the resume");
        m_HumansPlay = true;
        ASSERT_TRUE(RunUntil([&] { return engine::RoundShots().size() > m_ShotsAtResume; }, 60000)) << "nobody swung";
        const engine::RoundShot shot = engine::RoundShots()[m_ShotsAtResume];
        EXPECT_EQ(shot.Game, 0);
        EXPECT_EQ(shot.Hole, from.Hole) << "the stroke was booked to another hole";
        ASSERT_GE(shot.Golfer, 0);
        ASSERT_LT(static_cast<std::size_t>(shot.Golfer), from.Golfers.size());
        const GolferState& was = from.Golfers[static_cast<std::size_t>(shot.Golfer)];
        SCOPED_TRACE(was.Name);
        CGameCommand game;
        ASSERT_TRUE(game.Select(0));
        CPlayer* golfer = game.GetPlayer(shot.Golfer);
        EXPECT_EQ(golfer->RunningHoleNumber(-1), from.Hole);
        EXPECT_GT(golfer->GetStrokesThisHole(), was.Strokes) << "not counted as his next stroke of the hole";
        if (!was.DropDue) {
            EXPECT_NEAR(shot.Swing.SwingX, was.Ball.x, 1.0f) << "not played from his ball";
            EXPECT_NEAR(shot.Swing.SwingZ, was.Ball.z, 1.0f) << "not played from his ball";
        }
        for (int hole = Kind().FirstHole; hole <= Kind().LastHole; ++hole)
            if (hole != from.Hole) {
                EXPECT_EQ(golfer->GetStrokesEntry(hole), was.Card[static_cast<std::size_t>(hole - Kind().FirstHole)])
                    << "hole " << hole;
            }
    }

    // Play goes on until the next hole begins and its backup has been written.
    void PlayIntoTheNextHole(RoundState& begun) {
        const int next = State().Hole + 1;
        const auto written = FileStamp(Backup());
        m_HumansPlay = true;
        ASSERT_TRUE(RunUntil([&] { return State().Hole == next && FileStamp(Backup()) != written; }, 400000))
            << "hole " << next << " never began with its backup";
        m_HumansPlay = false;
        begun = State();
    }

    // Play goes on until every golfer has played the hole and the next addresses his ball; one
    // who is not to play then has a drop due (his ball to be dropped again where it lies).
    void PlayIntoTheHoleAndDueADrop(RoundState& saved) {
        CGameCommand game;
        ASSERT_TRUE(game.Select(0));
        GameLevelShell* level = RoundLevel();
        m_HumansPlay = true;
        ASSERT_TRUE(RunUntil(
            [&] {
                for (int i = 0; i < game.GetNumPlayers(); ++i) {
                    PlayerCommand golfer;
                    golfer.Select(0, i);
                    if (game.GetPlayer(i)->GetStrokesThisHole() == 0 || golfer.IsBallInFlight())
                        return false;
                }
                PlayerControlShell* next = ControlOf(level, game.GetPlayerId());
                return next && next->GetState() == PCSHELL_PRESHOT;
            },
            200000))
            << "the hole was not played into";
        m_HumansPlay = false;
        const int toPlay = game.GetPlayerId();
        for (int i = 0; i < game.GetNumPlayers(); ++i) {
            CPlayer* golfer = game.GetPlayer(i);
            if (i == toPlay || golfer->GetBallPosition()->InTheHole())
                continue;
            PlayerCommand dropping;
            dropping.Select(0, i);
            APosition at = golfer->GetBallPosition()->GetLocation();
            ASSERT_EQ(dropping.Redrop(&at), 1);
            break;
        }
        saved = State();
        ASSERT_TRUE(std::any_of(saved.Golfers.begin(), saved.Golfers.end(),
                                [](const GolferState& golfer) { return golfer.DropDue; }));
    }

    // The round saved in the middle of a hole with a drop due, then restored from the record book.
    void SaveMidHoleAndRestore(RoundState& saved) {
        ASSERT_NO_FATAL_FAILURE(PlayIntoTheHoleAndDueADrop(saved));
        const fs::path file = Scratch / "midhole.zsg";
        ASSERT_TRUE(Settings().SaveToFile(file.string().c_str(), true));
        Settings().SaveFile(file.string().c_str());
        ScreenIds.clear();
        Root()->AddState(Screen_LoadGameFromRecordBook);
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_ResumeRound) && HoleTakenUp(); }));
    }

    void Picture(const std::string& when) {
        std::string name = std::string(Kind().Name) + "-" + when;
        for (char& c : name)
            if (c == ' ' || c == '\'')
                c = '-';
        const fs::path shots = Scratch / "shots";
        fs::create_directories(shots);
        EXPECT_TRUE(platform::SaveScreenshot((shots / (name + ".png")).string()));
        if (const char* keep = std::getenv("VERDANIX_TEST_SHOTS"); keep && *keep)
            platform::SaveScreenshot((fs::path(keep) / ("killed-round-" + name + ".png")).string());
    }

    const RoundKind* m_Kind = &RoundKinds[0];
    std::size_t m_ShotsAtResume = 0; // the round's shots when it was last taken up
    bool m_HumansPlay = false;
    bool m_Moved = false;
    DWORD m_LastClick = 0;
};

class KilledRoundTest : public KilledRoundFixture, public testing::WithParamInterface<RoundKind> {
protected:
    void SetUp() override {
        m_Kind = &GetParam();
        KilledRoundFixture::SetUp();
    }
};

TEST_P(KilledRoundTest, EveryKillResumesTheRoundItsBackupHolds) {
    ASSERT_NO_FATAL_FAILURE(StartTheRound());
    // On the first hole: the backup was written as the new round loaded.
    const RoundState firstTee = State();
    ASSERT_EQ(firstTee.Hole, Kind().FirstHole);
    ASSERT_NO_FATAL_FAILURE(KillAndResume("on the first hole", firstTee));
    // Again at once: the backup now is the one the resume wrote as it loaded.
    ASSERT_NO_FATAL_FAILURE(KillAndResume("on the hole it resumed to", firstTee));
    ASSERT_NO_FATAL_FAILURE(ExpectOrdinaryShot(firstTee));

    // A round of one hole has no hole to reach by play.
    if (Kind().LastHole > Kind().FirstHole) {
        RoundState nextTee;
        ASSERT_NO_FATAL_FAILURE(PlayIntoTheNextHole(nextTee));
        EXPECT_NE(nextTee.Golfers.front().Card.front(), 0u) << "the first hole is on the card";
        // Killed after a stroke of the hole: the hole starts again from its tee.
        m_HumansPlay = true;
        ASSERT_TRUE(RunUntil([&] { return !engine::RoundShots().empty() && engine::RoundShots().back().Hole == nextTee.Hole; },
                             60000));
        ASSERT_NO_FATAL_FAILURE(KillAndResume("on a hole reached by play", nextTee));
        ASSERT_NO_FATAL_FAILURE(ExpectOrdinaryShot(nextTee));
    }

    // A game saved in the middle of a hole, restored from the record book, then killed.
    RoundState saved;
    ASSERT_NO_FATAL_FAILURE(SaveMidHoleAndRestore(saved));
    ExpectSameRound(State(), saved);
    ASSERT_NO_FATAL_FAILURE(KillAndResume("on a restored game's hole", saved));
    ASSERT_NO_FATAL_FAILURE(KillAndResume("again on the restored game's hole", saved));
    ASSERT_NO_FATAL_FAILURE(ExpectOrdinaryShot(saved));
}

INSTANTIATE_TEST_SUITE_P(Kinds, KilledRoundTest, testing::ValuesIn(RoundKinds),
                         [](const testing::TestParamInfo<RoundKind>& info) { return std::string(info.param.Name); });

// A round started afresh from a restored one (as a play-off is) is a new round at the next start:
// the state the golfers brought from the restored game is not taken up again.
TEST_F(KilledRoundFixture, ARoundStartedAgainAfterARestoredOneResumesAsTheNewRound) {
    m_Kind = &RoundKinds[1];
    ASSERT_NO_FATAL_FAILURE(StartTheRound());
    RoundState saved;
    ASSERT_NO_FATAL_FAILURE(SaveMidHoleAndRestore(saved));

    ScreenIds.clear();
    Root()->AddState(Screen_RestartAfterSession);
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_RestartAfterSession) && HoleTakenUp(); }));
    const RoundState fresh = State();
    ASSERT_EQ(fresh.Hole, Kind().FirstHole);
    for (const GolferState& golfer : fresh.Golfers) {
        EXPECT_EQ(golfer.Strokes, 0) << golfer.Name;
        EXPECT_EQ(golfer.Card.front(), 0u) << golfer.Name;
    }
    ASSERT_NO_FATAL_FAILURE(KillAndResume("on the first hole of the round started again", fresh));
}

#ifdef VX_PROGRAM_FILE

// The built program itself, killed by SIGKILL: a quick round from a fresh user data folder,
// killed on its first hole, then resumed and killed twice more, each time once the resume had
// written its backup. The start after that, in this process, finds the round on its first tee.
class KilledProcessTest : public ScreenTest {
protected:
    // The program starts only when the test says so, after the processes.
    void SetUp() override { ProgramTest::SetUp(); }
};

TEST_F(KilledProcessTest, ARoundKilledAgainAndAgainIsTakenUpOnItsTeeEachTime) {
    const fs::path backup = Home / "Settings" / "GameBackup.dat";
    // Enter answers the offer to resume (its Yes), once the box is up: the start's frames run on
    // the replay's virtual clock until then, and in real time after.
    const fs::path yes = Scratch / "answer-yes.txt";
    std::ofstream(yes) << "verdanix-input 1\n120 0 key 13 down\n120 0 key 13 up\n";
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const fs::path scratch = Scratch / ("run-" + std::to_string(run));
        fs::create_directories(scratch);
        ProgramProcess::Options options;
        if (run == 1)
            options.Arguments = {"/QUICKSTART"};
        else
            options.Environment = {{"VERDANIX_REPLAY", yes.string()}};
        const auto before = FileStamp(backup);
        ProgramProcess program(VX_PROGRAM_FILE, Home, scratch, options);
        ASSERT_TRUE(program.Started());
        // The round's load writes the backup (a new one, or again the one resumed).
        const auto until = std::chrono::steady_clock::now() + WallLimit(milliseconds(60000));
        while (FileStamp(backup) == before && program.Running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(milliseconds(10));
        ASSERT_NE(FileStamp(backup), before) << "the round never wrote its backup\n" << program.Output();
        std::this_thread::sleep_for(milliseconds(500));
        ASSERT_TRUE(program.Running()) << program.Output();
        const int status = program.End(SIGKILL);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }

    Answer = [](const ShownBox& box) { return box.Text == TextOfId(24127) ? MessageBoxResult_Yes : 1; };
    ASSERT_TRUE(Start(""));
    ASSERT_TRUE(BoxShown(TextOfId(24127)));
    ASSERT_TRUE(RunUntil([] {
        CGameCommand game;
        return game.Select(0) && game.HasStartedFirstHole();
    }));
    const std::size_t shots = engine::RoundShots().size();
    CGameCommand game;
    ASSERT_TRUE(game.Select(0));
    EXPECT_EQ(game.GetHoleNumber(), 1);
    GameLevelShell* level = RoundLevel();
    PlayerControlShell* control = level && !level->GetGameList().empty()
                                      ? level->GetGameList().front()->GetPlayerControl(game.GetPlayerId())
                                      : nullptr;
    ASSERT_NE(control, nullptr);
    CPlayer* golfer = control->GetPlayerCommand().GetPlayer();
    ASSERT_TRUE(golfer->IsLocalHuman());
    EXPECT_EQ(golfer->GetStrokesThisHole(), 0);
    EXPECT_EQ(golfer->GetStrokesEntry(1), 0u);
    const Position tee = *golfer->GetBallPosition();
    EXPECT_TRUE(tee.OnTeeBox()) << "his ball is not on the tee";
    ASSERT_TRUE(RunUntil([&] { return IsReadyToSwingOnScreen(level, control); }, 8000)) << "he cannot swing";
    EXPECT_LE(engine::GroundDistance(golfer->GetBody()->GetPosition()->GetLocation(), tee.GetLocation()), BesideTheBall);
    RunFrames(80);
    if (const char* keep = std::getenv("VERDANIX_TEST_SHOTS"); keep && *keep)
        platform::SaveScreenshot((fs::path(keep) / "killed-process-resumed.png").string());

    // His click swings: the first stroke of hole 1, from his tee.
    bool moved = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (engine::RoundShots().size() > shots)
                return true;
            if (IsReadyToSwingOnScreen(level, control))
                PointThenClick(golfer->GetBody()->GetMainDirtyRect().CenterPoint(), moved);
            return false;
        },
        8000));
    const engine::RoundShot& shot = engine::RoundShots()[shots];
    EXPECT_EQ(shot.Hole, 1);
    EXPECT_NEAR(shot.Swing.SwingX, tee.x, 1.0f);
    EXPECT_NEAR(shot.Swing.SwingZ, tee.z, 1.0f);
    EXPECT_EQ(golfer->GetStrokesThisHole(), 1);
}

#endif // VX_PROGRAM_FILE

} // namespace
} // namespace vxtest::killedround
