// Saved games, backups, replays and the benchmark keep their golfers, so each of them starts a
// real round: a game saved in the middle of a round and the automatic replay load back from the
// command line; a backup left by an interrupted round is taken up at its hole; the speed test
// plays the shipped benchmark to its end. The root's direct replay saves name their files as
// the player expects and never lose a failure.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AppShell.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "program/ProgramFixture.h"
#include "program/ScreenDriver.h"
#include "ingame/GolfToolBar.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/HSTSampleTable.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"
#include "shell/SaveFolder.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

CGameSettings& Settings() {
    return *CSystemCommand().GetGameSettings();
}


std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What a golfer of the round has done: his name, his card and the strokes of the hole he plays.
struct GolferState {
    std::string Name;
    std::vector<DWORD> Card; // holes 1 to 3
    int Running = 0;
    int StrokesThisHole = 0;
    bool operator==(const GolferState& other) const {
        return Name == other.Name && Card == other.Card && Running == other.Running &&
               StrokesThisHole == other.StrokesThisHole;
    }
};

std::vector<GolferState> GameState(int gameId) {
    std::vector<GolferState> states;
    CGameCommand game;
    if (!game.Select(gameId))
        return states;
    for (int i = 0; i < game.GetNumPlayers(); ++i) {
        CPlayer* golfer = game.GetPlayer(i);
        if (!golfer)
            continue;
        GolferState state;
        state.Name = golfer->GetName();
        for (int hole = 1; hole <= 3; ++hole)
            state.Card.push_back(golfer->GetStrokesEntry(hole));
        state.Running = golfer->RunningHoleNumber(-1);
        state.StrokesThisHole = golfer->GetStrokesThisHole();
        states.push_back(state);
    }
    return states;
}

class SavedGameRoadTest : public ScreenTest {
protected:
    // Two computer golfers of the watched group on holes 1 to 3, played until the second hole
    // has begun and a stroke of it was played.
    void PlayIntoTheSecondHole() {
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
        SetUpLocalRound(TypeOfPlay_1, 1, 3, 0, {{PlayerType_AI, "Ash"}, {PlayerType_AI, "Birch"}});
        ASSERT_TRUE(StartRoundFromRoot());
        ASSERT_TRUE(RunUntil(
            [&] {
                CGameCommand game;
                if (!game.Select(0) || game.GetHoleNumber() != 2)
                    return false;
                for (const GolferState& golfer : GameState(0))
                    if (golfer.StrokesThisHole > 0)
                        return true;
                return false;
            },
            200000));
    }
    // Starts the program on the line and runs until the round's game has taken up its hole.
    std::vector<GolferState> ResumedState(const std::string& line) {
        Boxes.clear();
        EXPECT_TRUE(Start(line));
        std::vector<GolferState> resumed;
        EXPECT_TRUE(RunUntil([&] {
            CGameCommand game;
            if (!game.Select(0) || !game.HasStartedFirstHole())
                return false;
            resumed = GameState(0);
            return true;
        }));
        return resumed;
    }
};

TEST_F(SavedGameRoadTest, AGameSavedMidRoundAndItsReplayGoOnWithTheirGolfersFromTheCommandLine) {
    PlayIntoTheSecondHole();
    const std::vector<GolferState> saved = GameState(0);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_GT(saved[0].Card[0], 0u) << "the first hole is on the card";

    const fs::path game = Scratch / "midround.zsg";
    ASSERT_TRUE(Settings().SaveToFile(game.string().c_str(), true));
    // The automatic replay, under the virtual clock's local time.
    platform::SetVirtualLocalTime(1299334029); // 5 March 2011, 14:07:09
    Root()->AddState(Screen_SaveRestore);
    ASSERT_TRUE(RunFrames(1));
    const fs::path replay = SaveFolderNative() / "Replay 2011-03-05 02_07_09PM.rpl";
    ASSERT_TRUE(fs::is_regular_file(replay)) << testing::PrintToString(FilesIn(SaveFolderNative()));

    for (const fs::path& file : {game, replay}) {
        SCOPED_TRACE(file.filename().string());
        // No backup of the round running now waits to be offered: the file alone decides.
        Settings().RemoveBackup();
        const std::vector<GolferState> resumed = ResumedState(file.string());
        EXPECT_EQ(ScreenIds.front(), Screen_LoadGameFromRecordBook);
        EXPECT_TRUE(Took(Screen_ResumeRound));
        EXPECT_TRUE(Boxes.empty()) << (Boxes.empty() ? "" : Boxes[0].Text);
        CGameCommand round;
        ASSERT_TRUE(round.Select(0));
        EXPECT_EQ(round.GetHoleNumber(), 2);
        ASSERT_EQ(resumed.size(), saved.size());
        for (std::size_t i = 0; i < saved.size(); ++i) {
            SCOPED_TRACE(saved[i].Name);
            EXPECT_EQ(resumed[i].Name, saved[i].Name);
            EXPECT_EQ(resumed[i].Card, saved[i].Card);
            EXPECT_EQ(resumed[i].Running, saved[i].Running);
            EXPECT_EQ(resumed[i].StrokesThisHole, saved[i].StrokesThisHole);
        }
        EXPECT_EQ(Settings().IsLoadedReplay(), file == replay);
        if (file == replay) {
            // The replay shows the last stroke's golfer (a round of computer golfers names none
            // in its file); the golfer with the honour is another.
            const int replayPlayer = Settings().GetReplayPlayerID();
            const int honour = round.GetPlayerId();
            ASSERT_GE(replayPlayer, 0);
            ASSERT_GE(honour, 0);
            ASSERT_NE(honour, replayPlayer) << "the other golfer has the honour";
            auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
            GameLevelShell* level = session ? session->GetLevelShell() : nullptr;
            ASSERT_TRUE(level && level->GetGameShell(0));
            // A replay, not a round to play on: no swing, and the tool bar holds only the
            // replay's buttons (Replay, Leave).
            ASSERT_TRUE(RunFrames(6));
            EXPECT_FALSE(level->GetCamera() && level->GetCamera()->CanStartSwing());
            if (GolfToolBar* bar = gpToolBar) {
                std::vector<int> buttons;
                for (int i = 0; i < bar->GetButtonCount(0); ++i)
                    buttons.push_back(bar->GetButton(0, i)->GetCommandId());
                EXPECT_EQ(buttons, (std::vector<int>{28209, 28247}));
                if (const char* keep = std::getenv("VERDANIX_TEST_SHOTS"); keep && *keep) {
                    bar->ShowAll();
                    RunFrames(30);
                    platform::SaveScreenshot((fs::path(keep) / "replay-loaded.png").string());
                }
            } else {
                ADD_FAILURE() << "no tool bar";
            }
            // The golfer with the honour waits: in a replay no turn comes to him, so he plays no
            // shot the round never had, before the shot is shown again or after.
            PlayerControlShell* waiting = level->GetGameShell(0)->GetPlayerControl(honour);
            ASSERT_NE(waiting, nullptr);
            ASSERT_TRUE(RunFrames(600));
            EXPECT_EQ(waiting->GetState(), PCSHELL_WAITTURN) << "he waits";
            // Replay, then Replay Shot, shows the shot again.
            Frame()->SendToolBarCommand(28209);
            ASSERT_TRUE(RunFrames(3));
            Frame()->SendToolBarCommand(28221);
            EXPECT_TRUE(RunUntil([&] { return Settings().IsReplayRunning(); }, 300)) << "the shot plays again";
            EXPECT_TRUE(RunUntil([&] { return !Settings().IsReplayRunning(); }, 3000)) << "and ends";
            ASSERT_TRUE(RunFrames(300));
            EXPECT_EQ(waiting->GetState(), PCSHELL_WAITTURN) << "he still waits";
            EXPECT_TRUE(GameState(0) == resumed) << "a golfer played on in the replay";
        }
    }
}

TEST_F(SavedGameRoadTest, ARoundInterruptedMidHoleIsOfferedAndTakenUpAtItsHole) {
    PlayIntoTheSecondHole();
    // The backup the round wrote when its second hole began; the program ends without tidying up.
    ASSERT_TRUE(Settings().BackUpExists());
    {
        CGameSettings backup;
        ASSERT_TRUE(backup.LoadBackUp());
        ASSERT_EQ(backup.GetSelectedPlayers()->size(), 2u);
    }
    const std::vector<GolferState> before = GameState(0);
    Answer = [](const ShownBox& box) { return box.Text == TextOfId(24127) ? MessageBoxResult_Yes : 1; };
    const std::vector<GolferState> resumed = ResumedState("");
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, TextOfId(24127));
    EXPECT_EQ(ScreenIds.front(), Screen_ResumeRound);
    CGameCommand round;
    ASSERT_TRUE(round.Select(0));
    EXPECT_EQ(round.GetHoleNumber(), 2) << "the hole being played when the program ended";
    ASSERT_EQ(resumed.size(), before.size());
    for (std::size_t i = 0; i < resumed.size(); ++i) {
        SCOPED_TRACE(before[i].Name);
        EXPECT_EQ(resumed[i].Name, before[i].Name);
        EXPECT_EQ(resumed[i].Card, before[i].Card) << "the holes played";
        EXPECT_EQ(resumed[i].Running, 2);
    }
}

// 192 stamps its file with the local time in the install's format and never overwrites another
// replay of the same second; 162 and 163 keep their fixed names and save nothing in practice.
TEST_F(SavedGameRoadTest, TheRootsReplaySavesNameTheirFilesAndSkipPractice) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    const fs::path folder = SaveFolderNative();
    ASSERT_FALSE(fs::exists(folder)) << "made by the first save";
    platform::SetVirtualLocalTime(1299334029); // 5 March 2011, 14:07:09
    auto run = [&](int screen) {
        Root()->AddState(screen);
        return RunFrames(1);
    };
    ASSERT_TRUE(run(Screen_SaveRestore));
    ASSERT_TRUE(run(Screen_SaveRestore));
    const GAMELANGUAGE language = GetInstallLanguage();
    SetInstallLanguage(LANGUAGE_GERMAN);
    ASSERT_TRUE(run(Screen_SaveRestore));
    SetInstallLanguage(language);
    Settings().GameType(PlayGolf_Practice);
    ASSERT_TRUE(run(Screen_SaveReplay));
    ASSERT_TRUE(run(Screen_SaveReplay2));
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"Replay 2011-03-05 02_07_09PM (2).rpl",
                                                          "Replay 2011-03-05 02_07_09PM.rpl",
                                                          "Replay 2011-03-05 14_07_09.rpl"}));
    Settings().GameType(PlayGolf_Local);
    ASSERT_TRUE(run(Screen_SaveReplay));
    ASSERT_TRUE(run(Screen_SaveReplay2));
    ASSERT_TRUE(run(Screen_SaveReplay)); // the quick replay is replaced, not numbered
    EXPECT_EQ(FilesIn(folder).size(), 5u);
    EXPECT_TRUE(fs::is_regular_file(folder / "Best Shot.rpl"));
    EXPECT_TRUE(fs::is_regular_file(folder / "Best Putt.rpl"));
    EXPECT_TRUE(Boxes.empty());
    // The replay reads back as a saved game.
    CGameSettings trial;
    EXPECT_TRUE(trial.LoadFromFile((folder / "Best Shot.rpl").string().c_str(), false));

    // A save that fails is shown with the engine's save error, and nothing is written.
    fs::remove_all(folder);
    fs::create_directories(folder.parent_path());
    WriteFile(folder, "a file where the folder should be");
    ASSERT_TRUE(run(Screen_SaveReplay));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_NE(Boxes[0].Text.find("Best Shot.rpl"), std::string::npos) << Boxes[0].Text;
    EXPECT_EQ(Boxes[0].Title, "Save Error");
    EXPECT_TRUE(fs::is_regular_file(folder));
}

// "-speedtest" with an install folder of its own: the shipped benchmark game is played to the
// speed test's end, which closes the program normally and leaves 55 means, cheaper levels
// faster, in the user data folder; without "Version" in "Bin\KZ.ini" the file is named with the
// build stamp. The install folder is left as it was (it may be read-only, or the source tree).
TEST_F(SavedGameRoadTest, TheSpeedTestPlaysTheShippedBenchmarkAndWritesItsMeans) {
    const fs::path install = Scratch / "install";
    fs::copy(fs::path(std::getenv("VERDANIX_INSTALL_DIR")), install, fs::copy_options::recursive);
    ScopedEnv installEnv("VERDANIX_INSTALL_DIR", install.string());
    struct Case {
        const char* Ini;
        std::string Version;
    };
    const Case cases[] = {
        {"[KZ]\nVersion=7.3\n", "7.3"},
        {"[KZ]\nFrameRate=0\n", HSTSampleTable::BuildStamp()},
    };
    // The reference machine of the frame cost model.
    CAnimationCommand::SetMachineSpeed(1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ini);
        WriteFile(install / "Bin" / "KZ.ini", c.Ini);
        const std::vector<std::string> installBefore = ListTree(install);
        const fs::path results = Home / "Benchmarks" / "speedtest" / ("hst_" + c.Version + ".txt");
        ASSERT_TRUE(Start("-speedtest"));
        EXPECT_EQ(RunToEnd(), 1);
        EXPECT_TRUE(Boxes.empty());
        std::vector<double> means;
        std::istringstream lines(ReadFile(results));
        for (std::string line; std::getline(lines, line);)
            means.push_back(std::stod(line));
        ASSERT_EQ(means.size(), 55u) << results;
        for (std::size_t level = 1; level < means.size(); ++level)
            EXPECT_LT(means[level], means[level - 1]) << "level " << level << " is cheaper";
        EXPECT_EQ(ListTree(install), installBefore) << "the speed test wrote into the install folder";
    }
    CAnimationCommand::SetMachineSpeed(0.0);
}

} // namespace
} // namespace vxtest
