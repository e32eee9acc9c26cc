// The level's frame with real games and controls: which groups play (pacing), the stagger of
// computer groups before the first tee, the holes of the unviewed games, the camera views that
// follow the game and control states, the hole load, the focus of the interface and the rows of
// the focused golfer's states.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "interfaces/GameCommand.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/PlayerRecords.h"
#include "platform/Clock.h"
#include "round/GameLevelShell.h"
#include "round/LocalSessionShell.h"
#include "round/PlayerControlShell.h"
#include "round/RecreationalLevelShell.h"
#include "round/RenderSettingsShell.h"
#include "round/RoundTestFixture.h"
#include "shell/ShellCallScope.h"
#include "shell/ShellInput.h"

namespace roundtest {
namespace {

// A shell that stands in for the interface or the camera: it notes the states posted on it and
// the states run on it.
class NotingShell : public CGolfShell {
public:
    // Notes the state and still queues it through the base class, so the queue can be read as on
    // any shell while Posted keeps the order of the calls.
    void AddState(int state) override {
        Posted.push_back(state);
        CGolfShell::AddState(state);
    }
    // Takes the place of the base class's handling: the state becomes current and nothing else
    // happens. Run therefore lists the states that were run directly, Posted those that were
    // queued.
    unsigned RunState(int state) override {
        Run.push_back(state);
        m_State = state;
        return 1;
    }
    // Takes nothing from the queue, so a posted state stays queued however many frames the level
    // gives.
    unsigned Process() override {
        ++Frames;
        return 1;
    }
    std::vector<int> Posted;
    std::vector<int> Run;
    int Frames = 0;
};

// A level whose interface and camera are noting shells, and which notes (and may hold back)
// the frames it gives its children.
class FrameLevel : public RecreationalLevelShell {
public:
    using GameLevelShell::m_GameList;
    using RecreationalLevelShell::RecreationalLevelShell;

    // The child is noted before the choice, so Frames() also counts a frame that was held back.
    // With PassFrames off the child does not run, its states stay as the test set them, and the
    // caller gets 1.
    int ProcessChild(CShell* child) override {
        Processed.push_back(child);
        return PassFrames ? GameLevelShell::ProcessChild(child) : 1;
    }
    CShell* InterfaceShell() override { return Interface; }
    int InterfaceGame() override { return FocusGame; }
    int InterfacePlayer() override { return FocusPlayer; }
    // Notes the choice and also applies it, so the next InterfacePlayer() answers with the golfer
    // just selected.
    void InterfaceSelectPlayer(int player) override {
        Selected.push_back(player);
        FocusPlayer = player;
    }
    CShell* CameraAsShell() override { return Camera; }
    void CameraFocusTarget(int game, int player) override { Targets.push_back({game, player}); }

    // Counts since Processed was last cleared. Loading a round already gives frames, so a test
    // that wants an exact number clears the list first.
    int Frames(CShell* child) const { return static_cast<int>(std::count(Processed.begin(), Processed.end(), child)); }

    bool PassFrames = true;
    std::vector<CShell*> Processed;
    // Null until Load(true) or a test sets it; InterfaceShell() and CameraAsShell() then report a
    // level that has no such shell.
    NotingShell* Interface = nullptr;
    NotingShell* Camera = nullptr;
    int FocusGame = 0;
    int FocusPlayer = 0;
    std::vector<int> Selected;
    std::vector<std::pair<int, int>> Targets;
};

class FrameSession : public LocalSessionShell {
public:
    // Called by the session while it starts the round; the pointer is kept so that Load can hand
    // the level to the test.
    GameLevelShell* CreateLevelShell(LoadStatusShell*) override { return Level = new FrameLevel(this); }
    FrameLevel* Level = nullptr;
};

class LevelFrameTest : public RoundTest {
protected:
    // Ready play lives in the machine settings and not in the round's m_Settings, and the focus
    // test leaves it on after its last row. It is turned off here so that the next test does not
    // inherit it.
    void TearDown() override {
        if (CMachineSettings* machine = CSystemCommand().GetMachineSettings())
            machine->ReadyPlay(ReadyPlay_Off);
        RoundTest::TearDown();
    }

    // A round of one game per pairing, loaded by a session under the root; the level's
    // interface and camera are noting shells when asked for.
    FrameLevel* Load(bool withInterface) {
        auto* session = new FrameSession;
        m_Root->AddChild(session);
        // A fatal assertion cannot be used in a function that returns a value, so the callers
        // check the returned level with ASSERT_NE.
        EXPECT_TRUE(session->StartRound(false));
        FrameLevel* level = session->Level;
        // The noting shells are attached after StartRound, so the first frame, which the start
        // itself gives, leaves no notes on them.
        if (level && withInterface) {
            level->Interface = new NotingShell;
            level->Camera = new NotingShell;
            level->AddChild(level->Interface);
            level->AddChild(level->Camera);
        }
        return level;
    }
    // The index follows the order of m_GameList and must be below its size, as nothing here checks
    // it.
    GameShell* Game(FrameLevel* level, int index) {
        auto it = level->m_GameList.begin();
        std::advance(it, index);
        return *it;
    }
    // The tests count holes from 1, as GetHoleNumber() does, and the setter takes one less:
    // SetHole(game, 6) passes 5.
    static void SetHole(GameShell* game, int hole) { game->GetGameCommand().SetHoleNumber(hole - 1, false); }
    static int Hole(GameShell* game) { return game->GetGameCommand().GetHoleNumber(); }
    // Makes the state current without running it.
    static void SetCurrent(CShell* shell, int state) {
        // The state goes in at the head and is taken off at once, so states already queued stay
        // queued. Tests that need an empty queue call ClearStates() first.
        shell->AddStateFront(state);
        shell->PopState();
    }
};

// Puts three groups of one golfer each on chosen holes by hand, runs a single ProcessGames() and
// reads from the noted frames which games were let through.
TEST_F(LevelFrameTest, GroupsBehindAndAheadOfTheFocusWaitForEachOtherUnlessAHumanPlays) {
    struct Case {
        const char* name;
        bool humanBehind; // the group behind the focus has a human golfer
        int holes[3];     // group ahead, focus group, group behind
        bool focusEnded;
        bool aheadPlays;
        bool behindPlays;
    };
    // A computer group behind needs a gap of two holes: at 5 it waits while the focus is on 6 (gap
    // 1) and plays when the focus is on 7 (gap 2). A group ahead waits while its hole is past the
    // focus group's (6 against 5), and plays when both are on the same hole or the focus group has
    // ended its round. In the last row the human behind plays although the gap is 1.
    const Case cases[] = {
        {"behind at 5, focus at 6: waits", false, {7, 6, 5}, false, false, false},
        {"behind at 5, focus at 7: plays", false, {8, 7, 5}, false, false, true},
        {"ahead at 6, focus at 5: waits", false, {6, 5, 4}, false, false, false},
        {"ahead at 6, focus at 6: plays", false, {6, 6, 5}, false, true, false},
        {"ahead at 7, focus ended: plays", false, {7, 5, 4}, true, true, false},
        {"human behind at 5, focus at 6: plays", true, {6, 6, 5}, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseGame(TypeOfPlay_1, 1, 9);
        // Every row builds a new round inside one test, so the golfers of the row before must go
        // first.
        m_Settings->FlushSelectedPlayers();
        // Watching the middle pairing gives the focus one group on either side; the check on
        // GetFocusGameId() below confirms it.
        m_Settings->WatchGroup(1);
        // With a human behind, the focus group has one too (the first local human's group is
        // the one on screen, and so the focus).
        AddGolfer(PlayerType_AI, "Ash", 0);
        AddGolfer(c.humanBehind ? PlayerType_Human : PlayerType_AI, "Birch", 1);
        AddGolfer(c.humanBehind ? PlayerType_Human : PlayerType_AI, "Cedar", 2);
        FrameLevel* level = Load(false);
        ASSERT_NE(level, nullptr);
        // With frames noted but not passed on, no game can change its hole or state while the
        // level is still deciding about the others.
        level->PassFrames = false;
        ASSERT_EQ(level->m_GameList.size(), 3u);
        GameShell* ahead = Game(level, 0);
        GameShell* focus = Game(level, 1);
        GameShell* behind = Game(level, 2);
        ASSERT_EQ(level->GetFocusGameId(), focus->GetGameId());
        for (int i = 0; i < 3; ++i)
            SetHole(Game(level, i), c.holes[i]);
        for (GameShell* game : {ahead, focus, behind})
            SetCurrent(game, GAMESHELL_PLAYHOLE);
        // Must come after the loop above, which makes GAMESHELL_PLAYHOLE current on all three
        // games and would overwrite the ended state.
        if (c.focusEnded)
            SetCurrent(focus, GAMESHELL_ENDROUND);
        level->Processed.clear();
        EXPECT_EQ(level->ProcessGames(), 1);
        EXPECT_EQ(level->Frames(focus), c.focusEnded ? 0 : 1);
        EXPECT_EQ(level->Frames(ahead), c.aheadPlays ? 1 : 0);
        EXPECT_EQ(level->Frames(behind), c.behindPlays ? 1 : 0);
        // The session goes before the next row loads another under the same root. The scope object
        // lives to the end of the loop body and so spans the removal.
        CShellCallScope scope;
        m_Root->RemoveChild(level->GetSession());
    }
}

// Nothing is moved by hand here: the load's first frame does the staggering, and the test reads
// where each group ended up.
TEST_F(LevelFrameTest, ComputerGroupsBehindTheFocusAreStaggeredOneTwoThreeHolesCappedByTheRound) {
    struct Case {
        int last;                   // holes 1 to last
        std::vector<int> holes;     // hole of each staggered group afterwards
        std::vector<bool> finished; // whether it played every hole (end of round queued)
    };
    // Group k belongs on hole 1 + k, held to the last hole. Over 9 holes groups 1, 2 and 3 land on
    // 2, 3 and 4. Over 2 holes they all stop at 2: group 1 still has that hole to play, while
    // groups 2 and 3 would be past it, so their end of round is queued.
    const Case cases[] = {
        {9, {2, 3, 4}, {false, false, false}},
        {2, {2, 2, 2}, {false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        UseGame(TypeOfPlay_1, 1, c.last);
        m_Settings->FlushSelectedPlayers();
        m_Settings->WatchGroup(0);
        for (int pairing = 0; pairing < 4; ++pairing)
            AddGolfer(PlayerType_AI, ("G" + std::to_string(pairing)).c_str(), pairing);
        // The session's start gives the level its first frame, before anybody has teed off.
        FrameLevel* level = Load(false);
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->m_GameList.size(), 4u);
        EXPECT_EQ(Hole(Game(level, 0)), 1);
        EXPECT_TRUE(Game(level, 0)->GetGameCommand().HasStartedFirstHole());
        // Started now, the stagger does not come again.
        level->ProcessGames();
        // Group 0 is the watched one and is not staggered, so k starts at 1 and the expected
        // values sit at k - 1.
        for (int k = 1; k <= 3; ++k) {
            GameShell* game = Game(level, k);
            EXPECT_EQ(Hole(game), c.holes[static_cast<std::size_t>(k - 1)]) << "group " << k;
            // FindState() gives -1 for a state that is not queued. Together with the next check,
            // each group must have exactly one of the two queued: the end of the round or the play
            // of its hole.
            EXPECT_EQ(game->FindState(GAMESHELL_ENDROUND, false) != -1, c.finished[static_cast<std::size_t>(k - 1)])
                << "group " << k;
            EXPECT_EQ(game->FindState(GAMESHELL_PLAYHOLE, false) != -1, !c.finished[static_cast<std::size_t>(k - 1)])
                << "group " << k << " plays its hole";
        }
        CShellCallScope scope;
        m_Root->RemoveChild(level->GetSession());
    }
}

// Takes the watched game over a hole boundary by hand, then looks at how far ProcessGames() alone
// moves the other game.
TEST_F(LevelFrameTest, UnviewedGamesFinishTheirHoleOnceWhenTheWatchedGameStartsALaterHole) {
    UseGame(TypeOfPlay_1, 1, 9);
    m_Settings->WatchGroup(0);
    AddGolfer(PlayerType_AI, "Ash", 0);
    AddGolfer(PlayerType_AI, "Birch", 1);
    FrameLevel* level = Load(false);
    ASSERT_NE(level, nullptr);
    GameShell* watched = Game(level, 0);
    GameShell* other = Game(level, 1);
    // The level's first frame started the watched game's first hole (and staggered the other).
    ASSERT_EQ(Hole(watched), 1);
    // Read from the game and not written as a number, because the stagger has already chosen this
    // hole; the checks below are relative to it.
    const int otherHole = Hole(other);
    // The watched game finishes hole 1 and starts hole 2.
    HoleOutAll(watched->GetGameCommand());
    watched->RunState(GAMESHELL_FINISHHOLE);
    // Drops whatever the finish queued, so that the start of the hole is what the level finds on
    // the watched game.
    watched->ClearStates();
    watched->RunState(GAMESHELL_STARTHOLE);
    ASSERT_EQ(Hole(watched), 2);
    ASSERT_EQ(watched->GetState(), GAMESHELL_STARTHOLE);
    // From here the games get no frames of their own, so any progress of the other game is the
    // level's doing.
    level->PassFrames = false;
    level->ProcessGames();
    EXPECT_EQ(Hole(other), otherHole + 1) << "the unviewed game finished its hole and started the next";
    EXPECT_EQ(other->GetState(), GAMESHELL_STARTHOLE);
    // The watched game stays in its start through the hole load: nothing more is completed.
    level->ProcessGames();
    // The watched game is still in GAMESHELL_STARTHOLE, so this guards against finishing one more
    // hole on each frame for as long as that state lasts.
    EXPECT_EQ(Hole(other), otherHole + 1);
}

// Sets one game and its control to a pair of states, calls UpdateCameras() once and compares the
// views posted on the camera.
TEST_F(LevelFrameTest, CameraViewsFollowTheGameAndTheFocusedControl) {
    struct Case {
        const char* name;
        int queuedOnGame; // 0: none
        int gameState;
        int controlState;
        int controlHead; // queued at the head of the control; 0: none
        bool human;
        std::vector<int> camera;
    };
    // A start or resume queued on the game gives view 102 even though the current state is
    // GAMESHELL_PLAYHOLE. With nothing queued the game's current state is looked at, and during
    // GAMESHELL_PLAYHOLE the control's state picks the view. A drop gives 110 for a human and no
    // view for a computer golfer.
    const Case cases[] = {
        {"start hole queued", GAMESHELL_STARTHOLE, GAMESHELL_PLAYHOLE, 0, 0, false, {102}},
        {"resume queued", GAMESHELL_RESUMEHOLE, GAMESHELL_PLAYHOLE, 0, 0, false, {102}},
        {"after the speed test", 0, GAMESHELL_AFTER_SPEED_TEST, 0, 0, false, {200}},
        {"finish hole", 0, GAMESHELL_FINISHHOLE, 0, 0, false, {205}},
        {"human starts a drop", 0, GAMESHELL_PLAYHOLE, PCSHELL_STARTDROP, 0, true, {110}},
        {"human begins a drop", 0, GAMESHELL_PLAYHOLE, PCSHELL_BEGINDROP, 0, true, {110}},
        {"computer drops", 0, GAMESHELL_PLAYHOLE, PCSHELL_BEGINDROP, 0, false, {}},
        {"new turn", 0, GAMESHELL_PLAYHOLE, PCSHELL_NEWTURN, 0, false, {213}},
        {"ball at rest", 0, GAMESHELL_PLAYHOLE, PCSHELL_BALLATREST, 0, false, {204}},
        {"waiting for the turn", 0, GAMESHELL_PLAYHOLE, PCSHELL_WAITBALL, PCSHELL_WAITTURN, false, {}},
        {"waiting for the ball", 0, GAMESHELL_PLAYHOLE, PCSHELL_WAITBALL, 0, false, {203}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseGame(TypeOfPlay_1, 1, 9);
        m_Settings->FlushSelectedPlayers();
        m_Settings->WatchGroup(0);
        AddGolfer(c.human ? PlayerType_Human : PlayerType_AI, "Ash", 0);
        FrameLevel* level = Load(true);
        ASSERT_NE(level, nullptr);
        GameShell* game = Game(level, 0);
        // The load may have left states queued, and a queued start of hole would give view 102 in
        // rows that expect another.
        game->ClearStates();
        SetCurrent(game, c.gameState);
        if (c.queuedOnGame)
            game->AddState(c.queuedOnGame);
        PlayerControlShell* control = game->GetPlayerControl(0);
        ASSERT_NE(control, nullptr);
        control->ClearStates();
        SetCurrent(control, c.controlState);
        // The two waiting rows share the current state PCSHELL_WAITBALL. PCSHELL_WAITTURN at the
        // head of the queue is what suppresses view 203 in the first of them.
        if (c.controlHead)
            control->AddStateFront(c.controlHead);
        level->Camera->Posted.clear();
        level->Processed.clear();
        EXPECT_TRUE(level->UpdateCameras());
        EXPECT_EQ(level->Camera->Posted, c.camera);
        // Holds for the rows without a view too: the camera gets its frame whether or not
        // something was posted.
        EXPECT_EQ(level->Frames(level->Camera), 1) << "the camera runs a frame";
        CShellCallScope scope;
        m_Root->RemoveChild(level->GetSession());
    }
}

// Takes one level through the three situations in turn. A missing camera makes UpdateCameras()
// return false, while the delay and the missing watcher return true and leave the camera without
// posts or frames.
TEST_F(LevelFrameTest, CamerasAreLeftAloneWithoutAWatcherACameraOrDuringTheEndOfHoleDelay) {
    UseGame(TypeOfPlay_1, 1, 9);
    m_Settings->WatchGroup(0);
    AddGolfer(PlayerType_AI, "Ash", 0);
    FrameLevel* level = Load(false);
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->UpdateCameras()) << "no camera";
    level->Camera = new NotingShell;
    level->AddChild(level->Camera);
    // This state posts view 205 in the table of the test above, so an empty list here is owed to
    // the delay and not to a state without a view.
    SetCurrent(Game(level, 0), GAMESHELL_FINISHHOLE);
    m_Settings->SetEndHoleDelay(true);
    EXPECT_TRUE(level->UpdateCameras());
    // The delay is taken off before the watcher, so the second call has the missing watcher as its
    // one reason to do nothing.
    m_Settings->SetEndHoleDelay(false);
    m_Settings->WatchGroup(-1);
    EXPECT_TRUE(level->UpdateCameras());
    EXPECT_TRUE(level->Camera->Posted.empty());
    EXPECT_EQ(level->Frames(level->Camera), 0);
}

// Runs the same start of a hole twice; the passes differ in whether a RenderSettingsShell hangs
// under the root.
TEST_F(LevelFrameTest, TheStartOfAHoleLoadsItBehindTheTestOrAtOnceWithoutOne) {
    for (bool withTest : {true, false}) {
        SCOPED_TRACE(withTest ? "with the hardware settings test" : "without it");
        UseGame(TypeOfPlay_1, 1, 9);
        m_Settings->FlushSelectedPlayers();
        m_Settings->WatchGroup(0);
        AddGolfer(PlayerType_AI, "Ash", 0);
        RenderSettingsShell* test = nullptr;
        if (withTest) {
            test = new RenderSettingsShell(0);
            m_Root->AddChild(test);
        }
        FrameLevel* level = Load(true);
        ASSERT_NE(level, nullptr);
        GameShell* game = Game(level, 0);
        game->ClearStates();
        SetCurrent(game, GAMESHELL_STARTHOLE);
        // Forgets the codes sent during the load, so the counts below cover what UpdateCameras()
        // sends.
        m_Root->Codes.clear();
        level->UpdateCameras();
        EXPECT_EQ(m_Root->Count(GM_CAMERAOFF), 1);
        if (withTest) {
            // The test shell takes the load; the level waits and runs no game meanwhile.
            EXPECT_TRUE(level->IsHoleLoading());
            EXPECT_TRUE(level->IsHoleLoadWithTest());
            EXPECT_EQ(test->PeekState(), RENDERSET_STARTHOLELOADHST);
            level->Processed.clear();
            // A whole frame of the level while the load is pending: neither the game nor the
            // camera may be given one, and the level may not report the hole as loaded by itself.
            level->Process();
            EXPECT_EQ(level->Frames(game), 0);
            EXPECT_EQ(level->Frames(level->Camera), 0);
            EXPECT_EQ(m_Root->Count(GM_HOLELOADED), 0);
            // Plays the end of the load. The message enters at the root, and the cleared flags and
            // the queued state below show that it reached the level.
            MessageInput loaded;
            loaded.Code = GM_HOLELOADED;
            m_Root->OnMessage(&loaded);
        } else {
            // Without the test shell the load began and ended inside UpdateCameras(), so no
            // message has to be sent by hand before the common checks.
            EXPECT_EQ(m_Root->Count(GM_HOLELOADED), 1);
        }
        EXPECT_FALSE(level->IsHoleLoading());
        EXPECT_FALSE(level->IsHoleLoadWithTest());
        EXPECT_NE(game->FindState(GAMESHELL_AFTER_SPEED_TEST, false), -1) << "the game goes on to the tee view";
        CShellCallScope scope;
        m_Root->RemoveChild(level->GetSession());
        // The test shell hangs beside the session and does not go with it. Left in place, it would
        // still be under the root in the second pass, which is meant to run without it.
        if (test)
            m_Root->RemoveChild(test);
    }
}

// Speaks to the level directly, without the root, so the start and the end of the load can be
// looked at one at a time.
TEST_F(LevelFrameTest, HoleLoadedWithoutTheTestTurnsTheCameraOn) {
    UseGame(TypeOfPlay_1, 1, 9);
    m_Settings->WatchGroup(0);
    AddGolfer(PlayerType_AI, "Ash", 0);
    FrameLevel* level = Load(true);
    ASSERT_NE(level, nullptr);
    // Param carries the address of this byte and not its value, so the byte has to outlive the
    // OnMessage() call. Its 0 announces a load without the test.
    BYTE noTest = 0;
    MessageInput start;
    start.Code = GM_CAMERAOFF;
    start.Param = reinterpret_cast<std::intptr_t>(&noTest);
    level->OnMessage(&start);
    EXPECT_TRUE(level->IsHoleLoading());
    MessageInput loaded;
    loaded.Code = GM_HOLELOADED;
    level->OnMessage(&loaded);
    EXPECT_EQ(level->Camera->Posted, std::vector<int>{101});
    // The camera is posted 101 instead, and the game is not sent on to the state that follows the
    // test.
    EXPECT_EQ(Game(level, 0)->FindState(GAMESHELL_AFTER_SPEED_TEST, false), -1);
    EXPECT_FALSE(level->IsHoleLoading());
}

// Shows the golfer who is not next, queues a state on that golfer's control and checks whether
// UpdateInterfaceFocus() selects someone else, aims the camera and begins the chosen golfer's
// turn.
TEST_F(LevelFrameTest, FocusMovesToTheGolferWithTheHonourOrUnderReadyPlayToTheOneLocalHuman) {
    struct Case {
        const char* name;
        bool readyPlay;
        int waitingState; // queued on the focused control
        bool moves;
    };
    // The focus may leave a golfer who waits for the turn or has holed out; one who still waits
    // for the ball keeps it, and then nothing is selected at all.
    const Case cases[] = {
        {"waiting for the turn", false, PCSHELL_WAITTURN, true},
        {"holed out", false, PCSHELL_HOLEDOUT, true},
        {"still busy", false, PCSHELL_WAITBALL, false},
        {"ready play", true, PCSHELL_WAITTURN, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseGame(TypeOfPlay_1, 1, 9);
        m_Settings->FlushSelectedPlayers();
        m_Settings->WatchGroup(0);
        AddGolfer(PlayerType_AI, "Ash", 0);
        AddGolfer(PlayerType_Human, "Birch", 0);
        // Written for both values, so that a row does not depend on what the row before it left in
        // the machine settings.
        CSystemCommand().GetMachineSettings()->ReadyPlay(c.readyPlay ? ReadyPlay_On : ReadyPlay_Off);
        FrameLevel* level = Load(true);
        ASSERT_NE(level, nullptr);
        GameShell* game = Game(level, 0);
        game->RunState(GAMESHELL_STARTHOLE);
        // Asked of the game after the hole has started, because the test does not fix which of the
        // two tees off first.
        const int honour = game->GetGameCommand().GetPlayerId();
        ASSERT_GE(honour, 0);
        // Birch is added second and so has index 1.
        const int human = 1;
        // The interface shows the golfer who is not next.
        level->FocusPlayer = honour == 0 ? 1 : 0;
        for (PlayerControlShell* control : game->GetControls())
            control->ClearStates();
        PlayerControlShell* focused = game->GetPlayerControl(level->FocusPlayer);
        focused->AddState(c.waitingState);
        // The others wait for their turn, which leaves them free to be chosen; the row's own state
        // goes to the focused golfer alone.
        for (PlayerControlShell* control : game->GetControls())
            if (control != focused)
                control->AddState(PCSHELL_WAITTURN);
        level->UpdateInterfaceFocus();
        if (!c.moves) {
            EXPECT_TRUE(level->Selected.empty());
        } else {
            // Ready play passes over the honour. If the honour is golfer 0, the interface already
            // shows golfer 1, and selecting golfer 1 is still expected.
            const int expected = c.readyPlay ? human : honour;
            EXPECT_EQ(level->Selected, std::vector<int>{expected});
            // Fatal, because the next line reads the first element.
            ASSERT_EQ(level->Targets.size(), 1u);
            EXPECT_EQ(level->Targets[0], std::make_pair(game->GetGameId(), expected));
            PlayerControlShell* chosen = game->GetPlayerControl(expected);
            // The new state must stand ahead of the waiting state queued above, or the golfer
            // would go on waiting.
            EXPECT_EQ(chosen->PeekState(), PCSHELL_NEXTTURN) << "the chosen golfer's turn begins";
        }
        CShellCallScope scope;
        m_Root->RemoveChild(level->GetSession());
    }
}

// Makes one state current on the focused control, calls UpdateFocusPlayer() once and compares what
// the interface was told to run, what was queued on it and whether it got a frame.
TEST_F(LevelFrameTest, TheFocusedGolfersStateDrivesTheInterface) {
    struct Case {
        const char* name;
        int state;
        std::vector<int> run;
        std::vector<int> posted;
        int rootCode; // sent to the root, 0: nothing
        int interfaceFrames;
    };
    // The lists are compared in order, so a beginning drop must run 128 before 101. The interface
    // gets an ordinary frame in the last row alone; a taken concession runs and posts nothing, yet
    // gives no frame either.
    const Case cases[] = {
        {"new turn", PCSHELL_NEWTURN, {103}, {109}, GM_FADEIN, 0},
        {"turn finished", PCSHELL_FINISHTURN, {102}, {109}, 0, 0},
        {"gimme", PCSHELL_GIMMIE, {102}, {}, 0, 0},
        {"drop begins", PCSHELL_BEGINDROP, {128, 101}, {}, 0, 0},
        {"ball at rest", PCSHELL_BALLATREST, {104}, {}, 0, 0},
        {"step back", PCSHELL_UNADDRESS, {128}, {}, 0, 0},
        {"concession taken", PCSHELL_TAKECONCESSION, {}, {}, 0, 0},
        {"anything else", PCSHELL_WAITTURN, {}, {}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseGame(TypeOfPlay_1, 1, 9);
        m_Settings->FlushSelectedPlayers();
        m_Settings->WatchGroup(0);
        AddGolfer(PlayerType_AI, "Ash", 0);
        FrameLevel* level = Load(true);
        ASSERT_NE(level, nullptr);
        // The frame has to reach NotingShell::Process(), since the count compared below is the
        // interface's own and not the level's list.
        level->PassFrames = true;
        PlayerControlShell* control = Game(level, 0)->GetPlayerControl(0);
        SetCurrent(control, c.state);
        m_Root->Codes.clear();
        level->UpdateFocusPlayer();
        EXPECT_EQ(level->Interface->Run, c.run);
        EXPECT_EQ(level->Interface->Posted, c.posted);
        EXPECT_EQ(level->Interface->Frames, c.interfaceFrames);
        if (c.rootCode) {
            EXPECT_EQ(m_Root->Count(c.rootCode), 1);
        }
        // The level remembers a begun drop, and no other state in the table may set that mark.
        EXPECT_EQ(level->IsDropBegun(), c.state == PCSHELL_BEGINDROP);
        CShellCallScope scope;
        m_Root->RemoveChild(level->GetSession());
    }
}

TEST_F(LevelFrameTest, ALocalHumansBallAtRestOutOfBoundsIsReportedUnplayableOnce) {
    for (bool outOfBounds : {true, false}) {
        SCOPED_TRACE(outOfBounds);
        UseGame(TypeOfPlay_1, 1, 9);
        m_Settings->FlushSelectedPlayers();
        m_Settings->WatchGroup(0);
        AddGolfer(PlayerType_Human, "Ash", 0);
        FrameLevel* level = Load(true);
        ASSERT_NE(level, nullptr);
        GameShell* game = Game(level, 0);
        // The hole is started before the ball is placed, so nothing the start does can replace the
        // position under test.
        game->RunState(GAMESHELL_STARTHOLE);
        CPlayer* player = game->GetGameCommand().GetPlayer(0);
        ASSERT_NE(player, nullptr);
        Position ball(100.0f, 0.0f, 100.0f);
        // Both passes use the same coordinates; the lie travels in the position's attributes, and
        // that alone separates them.
        ball.SetAttributes(outOfBounds ? static_cast<DWORD>(Lie_OutOfBounds) : 0u);
        player->UpdateBallPosition(&ball);
        PlayerControlShell* control = game->GetPlayerControl(0);
        SetCurrent(control, PCSHELL_BALLATREST);
        m_Root->Codes.clear();
        level->UpdateFocusPlayer();
        EXPECT_EQ(m_Root->Count(GM_BALLUNPLAYABLE), outOfBounds ? 1 : 0);
        CShellCallScope scope;
        m_Root->RemoveChild(level->GetSession());
    }
}

// Plays a whole round of two holes with the level setting the pace, while the test stands in for
// the pending hole load, the swing and the clock.
TEST_F(LevelFrameTest, AWatchedComputerRoundPlaysTurnAfterTurnThroughTheLevelsFrame) {
    UseGame(TypeOfPlay_1, 1, 2);
    m_Settings->WatchGroup(0);
    AddGolfer(PlayerType_AI, "Ash", 0);
    AddGolfer(PlayerType_AI, "Birch", 0);
    FrameLevel* level = Load(true);
    ASSERT_NE(level, nullptr);
    level->PassFrames = true;
    GameShell* game = Game(level, 0);
    // The camera and interface stand-ins keep the focus on the interface's golfer; the camera
    // answers each view at once.
    std::map<int, int> turns;
    // The bound turns a stalled round into a failed check instead of an endless loop: 20000 frames
    // of 20 advance the clock by 400000. The game is looked up in the level's list before its
    // state is read.
    for (int frame = 0; frame < 20000 && level->FindGameNode(game->GetGameId()) != level->m_GameList.end() &&
                        game->GetState() != GAMESHELL_ENDROUND;
         ++frame) {
        level->Process();
        // A load left pending would keep the level from running any game, and the round would
        // stand still.
        if (level->IsHoleLoading()) {
            MessageInput loaded;
            loaded.Code = GM_HOLELOADED;
            m_Root->OnMessage(&loaded);
        }
        // Counts before the swings below, so it sees the states as the level's frame left them.
        for (PlayerControlShell* control : game->GetControls())
            if (control->GetState() == PCSHELL_NEWTURN)
                ++turns[control->GetPlayerIndex()];
        // The order of the conditions matters: Swing() is called for a control in PCSHELL_PRESHOT
        // and no other, and the swing state runs if the call succeeds.
        for (PlayerControlShell* control : game->GetControls())
            if (control->GetState() == PCSHELL_PRESHOT && control->GetPlayerCommand().Swing(nullptr))
                control->RunState(PCSHELL_SWING);
        // The clock is moved by hand, so the round does not depend on how fast the machine runs
        // the loop.
        platform::AdvanceClock(20);
    }
    EXPECT_EQ(game->GetState(), GAMESHELL_ENDROUND);
    EXPECT_GE(turns[0], 2) << "a turn on each hole at least";
    EXPECT_GE(turns[1], 2);
}

} // namespace
} // namespace roundtest
