// The tournament level turns the states of the session, the focus game and the focus golfer into
// comment events on its commentary, at the back or at the front of the commentary's queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interfaces/CameraCommand.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/ScriptCommand.h"
#include "platform/Clock.h"
#include "round/CameraShell.h"
#include "round/CommentaryShell.h"
#include "round/LocalSessionShell.h"
#include "round/PlayerControlShell.h"
#include "round/RoundTestFixture.h"
#include "round/TournamentLevelShell.h"
#include "shell/ShellCallScope.h"

namespace roundtest {
namespace {

constexpr int FocusGame = 7;
constexpr int FocusPlayer = 0;

class StateSession : public LocalSessionShell {
public:
    int GetState() override { return Forced; }
    int Forced = 0;
};

class StateControl : public PlayerControlShell {
public:
    StateControl() : PlayerControlShell(FocusGame, FocusPlayer) {}
    int GetControlType() override { return ControlType_Computer; }
    int GetState() override { return Forced; }
    int Forced = 0;
};

class StateGame : public GameShell {
public:
    explicit StateGame(StateControl* control, int gameId = FocusGame) : GameShell(0) {
        m_GameId = gameId;
        m_Controls.push_back(control);
        AddChild(control);
    }
    int GetState() override { return Forced; }
    int Forced = 0;
};

class ProbeTournament : public TournamentLevelShell {
public:
    using GameLevelShell::m_GameList;
    using TournamentLevelShell::TournamentLevelShell;
};

class TournamentCommentTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        m_Settings->TournamentAudio(true);
        m_Settings->WatchGroup(0);
        AddGolfer(PlayerType_AI, "Ash");
        m_Session = new StateSession;
        m_Root->AddChild(m_Session);
        m_Level = new ProbeTournament(m_Session);
        m_Session->AddChild(m_Level);
        ASSERT_EQ(m_Level->LoadLevel(false), 0);
        m_Control = new StateControl;
        m_Game = new StateGame(m_Control);
        m_Level->AddChild(m_Game);
        m_Level->m_GameList.push_back(m_Game);
        ASSERT_NE(m_Level->GetCommentary(), nullptr);
    }

    // Where the comment went in a queue that held one marker: 0 at the front, 1 at the back,
    // -1 nowhere.
    int Placed(int comment) {
        CommentaryShell* commentary = m_Level->GetCommentary();
        const int at = commentary->FindState(comment, false);
        commentary->ClearStates();
        return at;
    }
    void Mark() {
        m_Level->GetCommentary()->ClearStates();
        m_Level->GetCommentary()->AddState(COMMENT_STATE104);
    }

    StateSession* m_Session = nullptr;
    ProbeTournament* m_Level = nullptr;
    StateGame* m_Game = nullptr;
    StateControl* m_Control = nullptr;
};

TEST_F(TournamentCommentTest, StatesOfTheFocusGameAndGolferBecomeCommentEvents) {
    struct Case {
        const char* name;
        int game;
        int control;
        int comment;
        int at; // 0 front, 1 back
    };
    const Case cases[] = {
        {"hole after the speed test", GAMESHELL_AFTER_SPEED_TEST, 0, COMMENT_BEGINHOLE, 1},
        {"hole finishing", GAMESHELL_FINISHHOLE, 0, COMMENT_ENDHOLE, 0},
        {"swing", GAMESHELL_PLAYHOLE, PCSHELL_SWING, COMMENT_SWING, 1},
        {"mulligan", GAMESHELL_PLAYHOLE, PCSHELL_MULLIGAN, COMMENT_CANCELSHOT, 0},
        {"ball in flight", GAMESHELL_PLAYHOLE, PCSHELL_WAITBALL, COMMENT_BALLINFLIGHT, 1},
        {"ball at rest", GAMESHELL_PLAYHOLE, PCSHELL_BALLATREST, COMMENT_ENDSHOT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mark();
        m_Game->Forced = c.game;
        m_Control->Forced = c.control;
        m_Level->CommentOnFocus(FocusGame, FocusPlayer);
        EXPECT_EQ(Placed(c.comment), c.at);
    }
    // Other states say nothing; the commentary is told whom it talks about.
    Mark();
    m_Game->Forced = GAMESHELL_PLAYHOLE;
    m_Control->Forced = PCSHELL_HOLEOUT;
    m_Level->CommentOnFocus(FocusGame, FocusPlayer);
    EXPECT_EQ(m_Level->GetCommentary()->FindState(COMMENT_STATE104, false), 0);
    EXPECT_EQ(m_Level->GetCommentary()->GetChildCount(), 0);
    EXPECT_EQ(m_Level->GetCommentary()->GetGameId(), FocusGame);
    EXPECT_EQ(m_Level->GetCommentary()->GetGolferIndex(), FocusPlayer);

    // A hole starting has the crowd's script begin the hole for the focus golfer.
    CScriptManager* scripts = CGolfKernel::GetKernel()->ScriptManager();
    scripts->ClearEvents();
    m_Game->Forced = GAMESHELL_STARTHOLE;
    m_Control->Forced = 0;
    m_Level->CommentOnFocus(FocusGame, FocusPlayer);
    ASSERT_FALSE(scripts->GetEvents().empty());
    EXPECT_EQ(scripts->GetEvents().front().Situation, "BeginHole");
    EXPECT_EQ(scripts->GetEvents().front().Game, FocusGame);
    EXPECT_TRUE(scripts->GetEvents().front().Voice.empty());
}

TEST_F(TournamentCommentTest, SessionStartAndEndQueueTheTournamentComments) {
    struct Case {
        int session;
        int comment;
    };
    for (const Case& c : {Case{SESSION_STARTROUND, COMMENT_BEGINTOURNAMENT}, Case{SESSION_ENDROUND, COMMENT_STATE104}}) {
        SCOPED_TRACE(c.session);
        m_Level->GetCommentary()->ClearStates();
        m_Session->Forced = c.session;
        m_Level->BeginHoleCommentary();
        EXPECT_NE(m_Level->GetCommentary()->FindState(c.comment, false), -1);
    }
    // Nobody watched: the level's frame gives the commentary nothing.
    m_Level->GetCommentary()->ClearStates();
    m_Settings->WatchGroup(-1);
    m_Session->Forced = SESSION_STARTROUND;
    m_Level->Process();
    EXPECT_EQ(m_Level->GetCommentary()->FindState(COMMENT_BEGINTOURNAMENT, false), -1);
}

// The hole fly-by of a tournament: only when its focus game reaches the end of the speed test on
// the round's first hole, never in a skills competition or a shot lesson; the tee view the base
// rules queue in the same frame waits behind the flight.
TEST_F(TournamentCommentTest, OnlyTheFirstHoleIsFlownOverAndTheTeeViewFollowsTheFlight) {
    CameraShell* camera = m_Level->GetCamera();
    ASSERT_NE(camera, nullptr);
    const int gameId = m_Level->GetFocusGameId();
    auto* control = new StateControl;
    auto* game = new StateGame(control, gameId);
    m_Level->AddChild(game);
    m_Level->m_GameList.clear();
    m_Level->m_GameList.push_back(game);
    CScriptManager* scripts = CGolfKernel::GetKernel()->ScriptManager();
    struct Case {
        const char* name;
        TYPEOFPLAY type;
        int holeIndex; // the game's hole, from 0
        bool flyBy;
    };
    const Case cases[] = {
        {"first hole", TypeOfPlay_1, 0, true},
        {"second hole", TypeOfPlay_1, 1, false},
        {"skills competition", TypeOfPlay_SkillsCompetition, 0, false},
        {"shot lesson", TypeOfPlay_ShotLesson, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Settings->TypeOfPlay(c.type);
        CGameCommand(gameId).SetHoleNumber(c.holeIndex, false);
        platform::AdvanceClock(120000); // an earlier flight has ended
        camera->ClearStates();
        scripts->ClearEvents();
        game->Forced = GAMESHELL_AFTER_SPEED_TEST;
        EXPECT_TRUE(m_Level->UpdateCameras());
        CCameraCommand main;
        main.Select(0);
        EXPECT_EQ(main.HasHoleFlybyTransition(), c.flyBy);
        bool teeViewed = false;
        for (const ScriptEvent& event : scripts->GetEvents())
            teeViewed = teeViewed || event.Situation == "ViewTee";
        EXPECT_EQ(teeViewed, !c.flyBy);
        EXPECT_EQ(camera->FindState(CAMERA_VIEWTEE, false) >= 0, c.flyBy);
    }
}

} // namespace
} // namespace roundtest
