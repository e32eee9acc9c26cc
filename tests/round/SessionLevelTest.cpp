// The round session and its course level without the program: the level class for the kind of
// round, the start of a round and what each load answer leads to, the games and the focus, the
// playing out of unwatched games, the best shot and putt of earlier replays, the crowd and
// gallery scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ScreenIds.h"
#include "common/TestSupport.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GolferBody.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/ScriptCommand.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "round/AmbientSoundShell.h"
#include "round/CommentaryShell.h"
#include "round/ColorMapShell.h"
#include "round/GameLevelShell.h"
#include "round/LocalSessionShell.h"
#include "round/PracticeLevelShell.h"
#include "round/RecreationalLevelShell.h"
#include "round/ShotLessonLevelShell.h"
#include "round/RoundTestFixture.h"
#include "round/TournamentLevelShell.h"
#include "shell/LoadStatusShell.h"
#include "shell/SaveFolder.h"
#include "shell/ShellCallScope.h"

namespace roundtest {
namespace {

namespace fs = std::filesystem;
using vxtest::MakeTempDir;
using vxtest::ScopedEnv;
using vxtest::WriteFile;

// A recreational level that notes how it was loaded: the resume flag and the state each game
// starts in.
class NotingLevel : public RecreationalLevelShell {
public:
    using RecreationalLevelShell::RecreationalLevelShell;
    // The base load runs first because it fills the game list. The states are read with PeekState
    // before LoadLevel returns, so they are the ones the games will start in, not ones they have
    // moved on to.
    int LoadLevel(bool resume) override {
        const int result = RecreationalLevelShell::LoadLevel(resume);
        Resumed.push_back(resume);
        for (GameShell* game : GetGameList())
            FirstStates.push_back(game->PeekState());
        return result;
    }
    std::vector<bool> Resumed;
    std::vector<int> FirstStates;
};

// A session that shows what it chose and what it was handed.
class ProbeSession : public LocalSessionShell {
public:
    using SessionShell::CreateLevelShell;
    // The load text is copied before a level is chosen because the load box is gone once the start
    // is over. NoLevel is tested first, so it wins over UseNotingLevel; with both off the
    // session's own choice runs.
    GameLevelShell* CreateLevelShell(LoadStatusShell* loadBox) override {
        LoadText = loadBox ? loadBox->GetMessageText() : "";
        if (NoLevel)
            return nullptr;
        if (UseNotingLevel)
            return Noting = new NotingLevel(this);
        return SessionShell::CreateLevelShell(loadBox);
    }
    bool UseNotingLevel = false;
    bool NoLevel = false; // as for a kind of round whose level is missing
    NotingLevel* Noting = nullptr;
    bool OnMessage(MessageInput* input) override {
        Codes.push_back(input->Code);
        return SessionShell::OnMessage(input);
    }
    std::string LoadText;
    std::vector<int> Codes;
};

// A level whose protected parts the tests reach.
class ProbeLevel : public RecreationalLevelShell {
public:
    using GameLevelShell::FinishComputerGames;
    using GameLevelShell::GetInitialFocus;
    using GameLevelShell::m_GameList;
    using RecreationalLevelShell::RecreationalLevelShell;
};

// A game whose holes never move on, whatever is run on it.
class StuckGame : public GameShell {
public:
    StuckGame() : GameShell(0) {}
    // Any state but GAMESHELL_ENDROUND becomes GAMESHELL_PLAYHOLE, so running GAMESHELL_STARTHOLE,
    // for instance, leaves the game playing the same hole. Code that plays it out can finish only
    // by giving up and running GAMESHELL_ENDROUND on it.
    unsigned RunState(int state) override {
        m_State = state == GAMESHELL_ENDROUND ? state : GAMESHELL_PLAYHOLE;
        return 1;
    }
};

class SessionLevelTest : public RoundTest {
protected:
    // The home folder is changed and the registry read again before the base set-up, which deletes
    // the interface key; in the other order the delete would act on the registry of the earlier
    // home. The load log is cleared last because the script manager comes from the kernel that
    // RoundTest::SetUp creates.
    void SetUp() override {
        m_Scratch = MakeTempDir("round-level");
        m_HomeEnv = std::make_unique<ScopedEnv>("VERDANIX_HOME", (m_Scratch / "user").string());
        platform::ReloadRegistry();
        RoundTest::SetUp();
        ScriptManager()->ClearLoadLog();
    }
    // Undone in reverse: the round is taken down under the scratch home, then the environment
    // variable is restored, and the registry is read again last so that it follows the restored
    // value.
    void TearDown() override {
        RoundTest::TearDown();
        m_HomeEnv.reset();
        platform::ReloadRegistry();
    }

    static CScriptManager* ScriptManager() { return CGolfKernel::GetKernel()->ScriptManager(); }
    std::vector<std::string> LoadLog() const { return ScriptManager()->GetLoadLog(); }

    ProbeSession* AddSession() {
        auto* session = new ProbeSession;
        m_Root->AddChild(session);
        return session;
    }
    bool RootQueued(int state) { return m_Root->FindState(state, false) != -1; }

    // The flag is set or cleared outright in AddMan and AddWoman, so the crowd script test does
    // not depend on a computer golfer's default body. The other body flags are kept.
    CPlayer* AddWoman(const char* name, int pairing = 0) {
        CPlayer* golfer = AddGolfer(PlayerType_AI, name, pairing);
        golfer->GetBodyTable().Flags &= ~tagGolferBody::MaleFlag;
        return golfer;
    }
    CPlayer* AddMan(const char* name, int pairing = 0) {
        CPlayer* golfer = AddGolfer(PlayerType_AI, name, pairing);
        golfer->GetBodyTable().Flags |= tagGolferBody::MaleFlag;
        return golfer;
    }

    fs::path m_Scratch;
    std::unique_ptr<ScopedEnv> m_HomeEnv;
};

// Each row is tried against all five level classes, so a level has to be the expected class and
// none of the other four. The practice row carries 0x2000, the flag that makes a local round a
// tournament, and still expects the practice level: the kind of round outranks the flags.
TEST_F(SessionLevelTest, LevelClassFollowsTheKindOfRound) {
    enum Expect { ColorMap, Practice, Lesson, Recreational, Tournament };
    struct Case {
        const char* name;
        PLAYGOLFTYPE type;
        DWORD flags; // game option flags
        Expect level;
    };
    const Case cases[] = {
        {"colour map", PlayGolf_ColorMap, 0, ColorMap},
        {"practice", PlayGolf_Practice, 0x2000, Practice},
        {"shot lessons", PlayGolf_ShotLesson, 0, Lesson},
        {"tournament", PlayGolf_Local, 0x2000, Tournament},
        {"tournament ambience", PlayGolf_Local, 0x8000, Tournament},
        {"tournament audio", PlayGolf_Local, 0x40000, Tournament},
        {"ordinary round", PlayGolf_Local, 0, Recreational},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Settings->GameType(c.type);
        // All three flags are written in every row, so one set by the row before is cleared. The
        // ordinary round follows the 0x40000 row and would otherwise come out as a tournament.
        for (DWORD flag : {0x2000u, 0x8000u, 0x40000u})
            m_Settings->GameOptionFlags.SetFlag(flag, (c.flags & flag) != 0);
        ProbeSession session;
        std::unique_ptr<GameLevelShell> level(session.CreateLevelShell(nullptr));
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(dynamic_cast<ColorMapShell*>(level.get()) != nullptr, c.level == ColorMap);
        EXPECT_EQ(dynamic_cast<PracticeLevelShell*>(level.get()) != nullptr, c.level == Practice);
        EXPECT_EQ(dynamic_cast<ShotLessonLevelShell*>(level.get()) != nullptr, c.level == Lesson);
        EXPECT_EQ(dynamic_cast<TournamentLevelShell*>(level.get()) != nullptr, c.level == Tournament);
        EXPECT_EQ(dynamic_cast<RecreationalLevelShell*>(level.get()) != nullptr, c.level == Recreational);
    }
}

TEST_F(SessionLevelTest, KindOfRoundWithoutItsLevelEndsTheStartOnTheRoundFinishedScreen) {
    AddMan("Ash");
    ProbeSession* session = AddSession();
    session->NoLevel = true;
    session->AddState(SESSION_STARTROUND);
    // One frame is enough: the queued start runs, finds no level and sends the root on. The child
    // count of 0 below also shows that the load box was removed on this path.
    m_Root->Process();
    EXPECT_TRUE(RootQueued(Screen_RoundFinished));
    EXPECT_EQ(session->GetLevelShell(), nullptr);
    EXPECT_EQ(session->GetChildCount(), 0);
}

// UseGame leaves the watched group at -1, so nobody watches and the whole round is played within
// the single Process call. The start therefore leads straight to the end of the game instead of to
// SESSION_PLAYROUND.
TEST_F(SessionLevelTest, UnwatchedRoundIsPlayedOutAtTheStartAndGoesToTheEndOfTheGame) {
    UseGame(TypeOfPlay_1, 1, 3);
    AddMan("Ash");
    AddMan("Birch");
    ProbeSession* session = AddSession();
    session->AddState(SESSION_STARTROUND);
    m_Root->Process();

    std::string simulating;
    GetString(25288, simulating);
    EXPECT_EQ(session->LoadText, simulating);
    EXPECT_EQ(session->GetLoadBox(), nullptr) << "the load box ends with the start";
    EXPECT_TRUE(RootQueued(Screen_EndOfGame));
    EXPECT_FALSE(RootQueued(Screen_RoundFinished));
    GameLevelShell* level = session->GetLevelShell();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->GetGameList().size(), 1u);
    GameShell* game = level->GetGameList().front();
    EXPECT_EQ(game->PeekState(), GAMESHELL_ENDROUND);
    CGameCommand command(game->GetGameId());
    EXPECT_EQ(command.GetHoleNumber(), 3);
    for (int i = 0; i < 2; ++i)
        for (int hole = 1; hole <= 3; ++hole)
            EXPECT_GT(command.GetPlayer(i)->GetAdjustedStrokes(hole, false), 0u) << "golfer " << i << " hole " << hole;
    // Nobody watches: no ambient sound.
    EXPECT_EQ(level->GetAmbientSound(), nullptr);
}

// The GUID parses correctly but names no course, so the failure comes from starting the game and
// not from reading the GUID. Pairings 0 and 1 give two games, and both must be gone afterwards,
// while the session keeps the emptied level itself.
TEST_F(SessionLevelTest, GameThatCannotStartRemovesEveryGameAndSendsTheRootToRoundFinished) {
    GUID nowhere{};
    ASSERT_EQ(CGUIDUtils::GUIDFromString("{00000000-1111-2222-3333-444444444444}", &nowhere), S_OK);
    m_Settings->CourseGuid(nowhere);
    AddMan("Ash", 0);
    AddMan("Birch", 1);
    ProbeSession* session = AddSession();
    session->AddState(SESSION_STARTROUND);
    m_Root->Process();
    EXPECT_TRUE(RootQueued(Screen_RoundFinished));
    EXPECT_FALSE(RootQueued(Screen_EndOfGame));
    ASSERT_NE(session->GetLevelShell(), nullptr);
    EXPECT_EQ(session->GetLevelShell()->GetChildCount(), 0);
    EXPECT_TRUE(session->GetLevelShell()->GetGameList().empty());
}

TEST_F(SessionLevelTest, WatchedRoundPlaysFromStateTwoHundredTwoUntilTheFocusGameEnds) {
    UseGame(TypeOfPlay_1, 1, 2);
    m_Settings->WatchGroup(0);
    AddMan("Ash");
    ProbeSession* session = AddSession();
    session->AddState(SESSION_STARTROUND);
    m_Root->Process();
    GameLevelShell* level = session->GetLevelShell();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(session->PeekState(), SESSION_PLAYROUND);
    EXPECT_NE(level->GetAmbientSound(), nullptr);
    EXPECT_NE(std::find(session->Codes.begin(), session->Codes.end(), GM_LEVELFINISHED), session->Codes.end());

    // The focus game reaching the end of its round ends the round on the level, then the root
    // goes to the end of the game.
    GameShell* game = level->GetGameShell(level->GetFocusGameId());
    ASSERT_NE(game, nullptr);
    // Queued states are dropped first, so nothing is left to run ahead of the end state. The end
    // then takes two frames to reach the root: the first moves the session to SESSION_ENDROUND,
    // the second runs that state and queues Screen_EndOfGame.
    game->ClearStates();
    game->RunState(GAMESHELL_ENDROUND);
    m_Root->Process();
    EXPECT_EQ(session->PeekState(), SESSION_ENDROUND);
    EXPECT_FALSE(RootQueued(Screen_EndOfGame));
    m_Root->Process();
    EXPECT_TRUE(RootQueued(Screen_EndOfGame));
}

TEST_F(SessionLevelTest, LevelFinishedIsSentOnlyForOneRoundOfAnEventAndNeverInSuddenDeath) {
    struct Case {
        const char* name;
        bool fourRounds;
        int round;
        bool suddenDeath;
        bool sent;
    };
    const Case cases[] = {
        {"single round", false, 0, false, true},
        {"first of four rounds", true, 1, false, true},
        {"second of four rounds", true, 2, false, false},
        {"sudden death", false, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseGame(TypeOfPlay_1, 1, 3);
        // UseGame sets the watched group to -1, so this has to follow it; an unwatched round would
        // be played out at the start.
        m_Settings->WatchGroup(0);
        m_Settings->FlushSelectedPlayers();
        AddMan("Ash");
        m_Settings->FourRounds(c.fourRounds);
        m_Settings->TournamentRound(c.round);
        m_Settings->InSuddenDeath(c.suddenDeath);
        ProbeSession* session = AddSession();
        ASSERT_TRUE(session->StartRound(false));
        EXPECT_EQ(std::count(session->Codes.begin(), session->Codes.end(), GM_LEVELFINISHED), c.sent ? 1 : 0);
        CShellCallScope scope;
        m_Root->RemoveChild(session);
    }
}

// A new session and level per pass keep the noted vectors to a single load. With golfers in
// pairings 0 and 1 two games are made, and both have to wait on GAMESHELL_RESUMEHOLE when
// resuming, on GAMESHELL_STARTHOLE otherwise.
TEST_F(SessionLevelTest, ResumingStartsEveryGameOnItsResumeState) {
    UseGame(TypeOfPlay_1, 1, 3);
    m_Settings->WatchGroup(0);
    AddMan("Ash", 0);
    AddMan("Birch", 1);
    for (bool resume : {true, false}) {
        SCOPED_TRACE(resume);
        ProbeSession* session = AddSession();
        session->UseNotingLevel = true;
        session->AddState(resume ? SESSION_RESUMEROUND : SESSION_STARTROUND);
        m_Root->Process();
        ASSERT_NE(session->Noting, nullptr);
        ASSERT_EQ(session->GetLevelShell(), session->Noting);
        EXPECT_EQ(session->Noting->Resumed, std::vector<bool>{resume});
        const int first = resume ? GAMESHELL_RESUMEHOLE : GAMESHELL_STARTHOLE;
        EXPECT_EQ(session->Noting->FirstStates, (std::vector<int>{first, first}));
        CShellCallScope scope;
        m_Root->RemoveChild(session);
    }
}

TEST_F(SessionLevelTest, LevelThatEndsItselfIsForgottenBySession) {
    UseGame(TypeOfPlay_1, 1, 3);
    m_Settings->WatchGroup(0);
    AddMan("Ash");
    ProbeSession* session = AddSession();
    ASSERT_TRUE(session->StartRound(false));
    ASSERT_NE(session->GetLevelShell(), nullptr);
    // State -1 makes a shell end itself, so the level goes while the session still has a pointer
    // to it. GetLevelShell has to return null afterwards, as the frames below would otherwise run
    // on a level that is gone.
    session->GetLevelShell()->AddState(-1);
    m_Root->Process();
    EXPECT_EQ(session->GetLevelShell(), nullptr);
    // 202 goes on without a level.
    for (int frame = 0; frame < 4; ++frame)
        m_Root->Process();
    EXPECT_TRUE(session->GetState() == SESSION_PLAYROUND || session->FindState(SESSION_PLAYROUND, false) != -1);
}

// The number of games follows the highest pairing, not the number of golfers or of distinct
// pairings: pairings 0, 0 and 2 give indexes 0 to 2, so three games, with nobody in game 1.
TEST_F(SessionLevelTest, OneGamePerPairingAndTheFocusOfTheLocalHumans) {
    struct Case {
        const char* name;
        std::vector<int> pairings;
        std::size_t games;
    };
    const Case cases[] = {
        {"pairings 0, 0 and 2", {0, 0, 2}, 3},
        {"one golfer", {0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Settings->FlushSelectedPlayers();
        int n = 0;
        for (int pairing : c.pairings)
            AddMan(("G" + std::to_string(n++)).c_str(), pairing);
        auto* level = new ProbeLevel(nullptr);
        m_Parent->AddChild(level);
        EXPECT_EQ(level->LoadLevel(false), LoadLevel_Unwatched);
        ASSERT_EQ(level->GetGameList().size(), c.games);
        for (std::size_t i = 0; i < c.games; ++i)
            EXPECT_NE(level->GetGameShell(static_cast<int>(i)), nullptr) << "game " << i;
        CShellCallScope scope;
        m_Parent->RemoveChild(level);
    }

    // Two local humans in pairings 1 and 3: the round starts on the lower index, the focus before
    // any camera is the higher one.
    m_Settings->FlushSelectedPlayers();
    AddMan("Ash", 0);
    AddGolfer(PlayerType_Human, "Hazel", 1);
    AddMan("Birch", 2);
    AddGolfer(PlayerType_Human, "Holly", 3);
    m_Settings->WatchGroup(0);
    // This level is not loaded, so it has no games or camera, and both focus calls work from the
    // settings alone. Hazel is the single golfer of pairing 1, which makes her player 0 there,
    // while the focus falls on Holly's pairing 3.
    ProbeLevel level(nullptr);
    int game = -1, player = -1;
    level.GetInitialFocus(game, player);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(player, 0);
    EXPECT_EQ(level.GetFocusGameId(), 3);
    // Without humans the watched group is the focus, or the last golfer's game when nobody watches.
    m_Settings->FlushSelectedPlayers();
    AddMan("Ash", 0);
    AddMan("Birch", 2);
    EXPECT_EQ(level.GetFocusGameId(), 0);
    m_Settings->WatchGroup(-1);
    EXPECT_EQ(level.GetFocusGameId(), 2);
}

TEST_F(SessionLevelTest, EndRoundPlaysOutComputerGamesOnlyAndEndsAGameThatDoesNotMoveOn) {
    UseGame(TypeOfPlay_1, 1, 2);
    AddMan("Ash", 0);
    AddGolfer(PlayerType_Human, "Hazel", 1);
    auto* level = new ProbeLevel(nullptr);
    m_Parent->AddChild(level);
    ASSERT_EQ(level->LoadLevel(false), LoadLevel_Unwatched);
    // Added as a child, so it goes with the level, and put in the game list beside the games
    // LoadLevel made. It stays in GAMESHELL_PLAYHOLE whatever is run on it, so EndRound has to
    // stop trying at some point and end it; without such a limit the call would not return.
    auto* stuck = new StuckGame;
    level->AddChild(stuck);
    level->m_GameList.push_back(stuck);

    EXPECT_EQ(level->EndRound(), 0);
    GameShell* computer = level->GetGameShell(0);
    GameShell* human = level->GetGameShell(1);
    ASSERT_NE(computer, nullptr);
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(computer->PeekState(), GAMESHELL_ENDROUND);
    EXPECT_EQ(CGameCommand(computer->GetGameId()).GetHoleNumber(), 2);
    EXPECT_NE(human->PeekState(), GAMESHELL_ENDROUND);
    EXPECT_LE(CGameCommand(human->GetGameId()).GetHoleNumber(), 1);
    EXPECT_EQ(stuck->PeekState(), GAMESHELL_ENDROUND);
    CShellCallScope scope;
    m_Parent->RemoveChild(level);
}

TEST_F(SessionLevelTest, GameThatEndsLeavesTheGameList) {
    AddMan("Ash", 0);
    AddMan("Birch", 1);
    auto* level = new ProbeLevel(nullptr);
    m_Parent->AddChild(level);
    ASSERT_EQ(level->LoadLevel(false), LoadLevel_Unwatched);
    ASSERT_EQ(level->GetGameList().size(), 2u);
    GameShell* first = level->GetGameShell(0);
    first->AddState(-1);
    // The game removes itself during this call, so first must not be used after it. GetGameShell
    // looks a game up by its index rather than its place in the list: with one game left, 1 still
    // finds it and 0 gives null.
    level->ProcessChild(first);
    EXPECT_EQ(level->GetGameList().size(), 1u);
    EXPECT_EQ(level->GetGameShell(0), nullptr);
    EXPECT_NE(level->GetGameShell(1), nullptr);
    CShellCallScope scope;
    m_Parent->RemoveChild(level); // no second removal of the game that went
}

TEST_F(SessionLevelTest, BestShotAndPuttOfEarlierReplaysReplaceTheResetValuesWhenLarger) {
    char folder[MAX_PATH] = {};
    GetSaveFolderPath(folder);
    std::string native;
    // The save folder comes in the game's own path form, joined with backslashes, which SaveToFile
    // takes. The file system calls need the native form, so both are kept.
    ASSERT_TRUE(platform::ToNativePath(folder, native));
    const fs::path saves = native;
    fs::create_directories(saves);
    std::string shotName, puttName;
    GetString(26544, shotName);
    GetString(26545, puttName);

    struct Case {
        const char* name;
        const char* shotFile; // "" none, "damaged" bytes that are no settings file, else a value
        float shot;
        float expectedShot;
    };
    const Case cases[] = {
        {"a best shot of 250 replaces 0", "value", 250.0f, 250.0f},
        {"no replay leaves 0", "", 0.0f, 0.0f},
        {"a damaged replay counts as 0", "damaged", 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are removed first, as the replay written by the 250 row would otherwise still
        // be there for the row that expects none.
        fs::remove(saves / (shotName + ".rpl"));
        fs::remove(saves / (puttName + ".rpl"));
        if (std::string(c.shotFile) == "value") {
            CGameSettings replay;
            replay.SetBestShotVal(c.shot);
            ASSERT_TRUE(replay.SaveToFile((std::string(folder) + "\\" + shotName + ".rpl").c_str(), true));
        } else if (std::string(c.shotFile) == "damaged") {
            WriteFile(saves / (shotName + ".rpl"), "not a replay at all");
        }
        // Starting from 99 shows that the load resets the values: a row without a usable replay
        // has to end on 0, which a leftover 0 could not prove. In the first row the reset gives 0
        // and the stored 250 is larger, so it stands. No putt replay is written, so the putt ends
        // on 0 in all three rows.
        m_Settings->SetBestShotVal(99.0f);
        m_Settings->SetBestPuttVal(99.0f);
        m_Settings->SetIsLoadedReplay(false);
        m_Settings->SetGameJustLoaded(false);
        m_Settings->WatchGroup(0);
        m_Settings->FlushSelectedPlayers();
        AddMan("Ash");
        auto* level = new ProbeLevel(nullptr);
        m_Parent->AddChild(level);
        ASSERT_EQ(level->LoadLevel(false), 0);
        EXPECT_FLOAT_EQ(m_Settings->GetBestShotVal(), c.expectedShot);
        EXPECT_FLOAT_EQ(m_Settings->GetBestPuttVal(), 0.0f);
        CShellCallScope scope;
        m_Parent->RemoveChild(level);
    }
}

// In these rows the number in a script name follows the golfers in the game, and the letters
// follow the sexes present. One man loads cm1; a man and a woman are two golfers, so numbers 1 and
// 2 are loaded for both sexes, man first, four scripts in all. The order counts, as the vectors
// are compared element by element.
TEST_F(SessionLevelTest, CrowdScriptsFollowTheMenAndWomenOfTheFocusGame) {
    struct Case {
        const char* name;
        int men;
        int women;
        std::vector<std::string> scripts;
    };
    const Case cases[] = {
        {"one man", 1, 0, {"cm1"}},
        {"a man and a woman", 1, 1, {"cm1", "cf1", "cm2", "cf2"}},
        {"two women", 0, 2, {"cf1", "cf2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Settings->FlushSelectedPlayers();
        for (int i = 0; i < c.men; ++i)
            AddMan(("M" + std::to_string(i)).c_str());
        for (int i = 0; i < c.women; ++i)
            AddWoman(("W" + std::to_string(i)).c_str());
        m_Settings->WatchGroup(0);
        auto* level = new RecreationalLevelShell(nullptr);
        m_Parent->AddChild(level);
        // Cleared after the level is built and added, so the log holds what LoadLevel itself asks
        // for.
        ScriptManager()->ClearLoadLog();
        ASSERT_EQ(level->LoadLevel(false), 0);
        // Keeps the names that begin with cm or cf, in load order; rfind with position 0 matches
        // only at the start of the name.
        std::vector<std::string> crowd;
        for (const std::string& name : LoadLog())
            if (name.rfind("cm", 0) == 0 || name.rfind("cf", 0) == 0)
                crowd.push_back(name);
        EXPECT_EQ(crowd, c.scripts);
        const std::vector<std::string> log = LoadLog();
        EXPECT_EQ(std::count(log.begin(), log.end(), "basic"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "animation"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "gallery"), 0);
        CShellCallScope scope;
        m_Parent->RemoveChild(level);
    }
}

TEST_F(SessionLevelTest, TournamentLoadsTheGalleryOnlyWithAmbienceOrAudioAndAlwaysHasItsCommentary) {
    struct Case {
        const char* name;
        DWORD flag;
        bool gallery;
    };
    const Case cases[] = {
        {"tournament only", 0x2000, false},
        {"ambience", 0x8000, true},
        {"audio", 0x40000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One flag at a time, with the other two cleared. The table thus shows that 0x2000 alone
        // brings no gallery, while 0x8000 or 0x40000 does so without it.
        for (DWORD flag : {0x2000u, 0x8000u, 0x40000u})
            m_Settings->GameOptionFlags.SetFlag(flag, flag == c.flag);
        m_Settings->FlushSelectedPlayers();
        AddMan("Ash");
        m_Settings->WatchGroup(0);
        // A value other than 0, so the check below shows that loading the level sets the round
        // back to 0.
        m_Settings->TournamentRound(3);
        auto* level = new TournamentLevelShell(nullptr);
        m_Parent->AddChild(level);
        ScriptManager()->ClearLoadLog();
        ASSERT_EQ(level->LoadLevel(false), 0);
        const std::vector<std::string> log = LoadLog();
        EXPECT_EQ(std::count(log.begin(), log.end(), "gallery"), c.gallery ? 1 : 0);
        if (c.gallery) {
            EXPECT_LT(std::find(log.begin(), log.end(), "gallery") - log.begin(),
                      std::find(log.begin(), log.end(), "basic") - log.begin());
        }
        EXPECT_NE(level->GetCommentary(), nullptr);
        EXPECT_EQ(m_Settings->TournamentRound(), 0);
        CShellCallScope scope;
        m_Parent->RemoveChild(level);
    }
}

} // namespace
} // namespace roundtest
