// The player control: its queue discipline, requests and their record copies, the messages it
// acts on, the packets of its golfer, the drop steps with the engine, tee placement and the
// per-shot telemetry lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "interfaces/Body.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "round/CaddieShell.h"
#include "round/GameShell.h"
#include "round/HoleLoadTestsRunning.h"
#include "round/PlayerControlShell.h"
#include "round/RoundTestFixture.h"

using namespace roundtest;

namespace {

// Fixture that lets a test drive one player control by hand. StartGolfers builds the game and
// empties each control's state queue, so the states a test later finds come from its own calls.
// Step passes a frame through the game, Offer hands a message straight to a shell, and tests call
// RunState when they want one state's step without going through the queue.
class PlayerControlTest : public RoundTest {
protected:
    // A started game of the golfers (computer kind unless human) on hole 1; the control of
    // golfer index.
    PlayerControlShell* Control(int index) { return m_Game->GetPlayerControl(index); }
    // Must run before Control, which reads m_Game. The names array holds three entries, so count
    // may be at most 3. The golfer index used in the tests follows the order of adding: 0 is Ash,
    // 1 is Birch, 2 is Cedar.
    void StartGolfers(int count, bool viewed, BYTE type = PlayerType_AI) {
        // Group 0 is watched for a viewed game and -1 for none. This decides whether requests such
        // as a hole-out act at once or only queue their record.
        m_Settings->WatchGroup(viewed ? 0 : -1);
        const char* names[] = {"Ash", "Birch", "Cedar"};
        for (int i = 0; i < count; ++i)
            AddGolfer(type, names[i]);
        m_Game = StartGameShell(new GameShell(0));
        ASSERT_EQ(m_Game->GetGameCommand().StartHole(), 1);
        for (PlayerControlShell* control : m_Game->GetControls())
            control->ClearStates();
    }
    // One frame of the control as its game gives it; the state it ran.
    int Step(PlayerControlShell* control) {
        // The frame goes through the game rather than straight to the control, so whatever the
        // game does around a child's frame is part of the test.
        m_Game->ProcessChild(control);
        return control->GetState();
    }
    // Runs count frames in a row and returns the state of each in order, so a test can compare a
    // whole sequence at once.
    std::vector<int> Steps(PlayerControlShell* control, int count) {
        std::vector<int> trace;
        for (int i = 0; i < count; ++i)
            trace.push_back(Step(control));
        return trace;
    }
    // Builds a packet as the network would deliver it. The constructor takes only type, sender
    // value and payload, so subtype, game and player are set afterwards. size is passed on
    // unchecked against data, which lets a case announce a payload that is too short or too long.
    static std::unique_ptr<NetworkPacket> Packet(DWORD type, DWORD subType, int game, int player, const void* data,
                                                 DWORD size) {
        auto packet = std::make_unique<NetworkPacket>(type, 0x41, size, static_cast<const unsigned char*>(data));
        packet->SetSubType(subType);
        packet->SetGameID(static_cast<DWORD>(game));
        packet->SetPlayerID(static_cast<DWORD>(player));
        return packet;
    }
    // Calls OnMessage directly, so only this shell sees the message. The message lives on the
    // stack and param often holds an address, so both are good only for the length of the call.
    // Returns the shell's own answer.
    static bool Offer(CShell* shell, int code, std::intptr_t param) {
        MessageInput message;
        message.Code = code;
        message.Param = param;
        return shell->OnMessage(&message);
    }

    // Null until StartGolfers has run.
    GameShell* m_Game = nullptr;
};

} // namespace

// One frame takes at most one state off the front of the queue, and the motions have a queue of
// their own that the idle step works off.
TEST_F(PlayerControlTest, QueueDiscipline) {
    StartGolfers(1, true);
    PlayerControlShell* control = Control(0);

    // An empty queue runs no step; the caddie still gets its frame.
    control->GetCaddie()->AddState(CADDIE_STATE103);
    EXPECT_EQ(Step(control), 0);
    EXPECT_EQ(control->PeekState(), 0);
    EXPECT_EQ(control->GetCaddie()->PeekState(), 0) << "the caddie's state was taken";
    EXPECT_EQ(CaddieShell::GetCaddieBody(), nullptr) << "the caddie switch is off";

    // A state without a step passes a frame; the next runs on the following frame.
    control->AddState(164);
    // Both states are queued before the first frame, so the check after it shows that 164 used up
    // its whole frame and did not fall through to the next state.
    control->AddState(PCSHELL_SHOTTYPE2);
    EXPECT_EQ(Step(control), 164);
    EXPECT_EQ(control->PeekState(), PCSHELL_SHOTTYPE2);
    EXPECT_EQ(Step(control), PCSHELL_SHOTTYPE2);
    EXPECT_EQ(control->PeekState(), 0);

    // Three motions, one per idle step, oldest first; none while a hole-load test runs.
    control->QueueMotion(7, 2);
    // The second argument counts repeats after the first motion: QueueMotion(7, 2) queues 1 + 2 =
    // 3. It also puts the idle state in the queue, which is what plays them.
    EXPECT_EQ(control->GetNumQueuedMotions(), 3u);
    EXPECT_EQ(control->PeekState(), PCSHELL_IDLE);
    BodyC* body = control->GetPlayerCommand().GetPlayer()->GetBody();
    ASSERT_NE(body, nullptr);
    // The body has to be idle before the frame below. Otherwise a busy body, and not the running
    // hole-load test, could be the reason that no motion is taken.
    body->WaitForIdle();
    // This is a global, so it must go back to 0 before the loop below; while it is set, the idle
    // step runs but the count stays at 3.
    HoleLoadTestsRunning = 1;
    EXPECT_EQ(Step(control), PCSHELL_IDLE);
    EXPECT_EQ(control->GetNumQueuedMotions(), 3u);
    HoleLoadTestsRunning = 0;
    for (std::size_t left : {2u, 1u, 0u}) {
        // Runs the idle step directly, whatever the queue holds. The count goes 3, 2, 1, 0, and
        // the wait after each step lets the body finish before the next motion is due.
        control->RunState(PCSHELL_IDLE);
        EXPECT_EQ(control->GetNumQueuedMotions(), left);
        body->WaitForIdle();
    }
}

// Each request is given a record that the caller changes or destroys right afterwards, so the
// control can't rely on the caller's memory. The golfer is not viewed, which makes the hole-out
// act at once.
TEST_F(PlayerControlTest, RequestsKeepCopiesOfTheirRecords) {
    StartGolfers(2, false);
    PlayerControlShell* control = Control(1);
    CGameCommand& game = m_Game->GetGameCommand();

    // A drop request: the control keeps its own copy and drops there.
    APosition ball;
    control->GetPlayerCommand().GetBallPosition(ball);
    Position drop(ball.x + 120.0f, ball.y, ball.z + 36.0f);
    control->RequestDrop(drop);
    // Overwrites the caller's position before the step runs. Had the control kept only a pointer,
    // the drop would go to x = 0 and the check on ball.x + 120 would fail.
    drop = Position(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(control->GetNumQueuedDrops(), 1u);
    EXPECT_EQ(control->PeekState(), PCSHELL_DROPBALL);
    Step(control);
    EXPECT_EQ(control->GetNumQueuedDrops(), 0u) << "freed by its step";
    EXPECT_FLOAT_EQ(control->GetDropPosition().x, ball.x + 120.0f);

    // A hole-out record for another hole is kept all the same; a golfer not viewed holes out
    // at once.
    control->ClearStates();
    control->AddState(PCSHELL_WAITTURN);
    PlayerInformation info;
    info.HoleNumber = static_cast<SHORT>(game.GetHoleNumber() + 5);
    control->RequestHoleOut(info);
    info.HoleNumber = 0;
    EXPECT_EQ(control->GetNumQueuedHoleOuts(), 1u);
    // The hole-out state stands ahead of the waiting state that was queued first, so the very next
    // frame runs it.
    EXPECT_EQ(control->PeekState(), PCSHELL_HOLEOUT);

    // A local golfer takes no swing from the network; the base keeps no synchronise record.
    control->RequestSwing(SWINGINFO_MSG());
    control->QueueSynchronize(PlayerInformation());
    EXPECT_EQ(control->GetNumQueuedSwings(), 0u);
    EXPECT_EQ(control->GetNumQueuedSynchronize(), 0u);

    // A reset empties the motions and the states; the destructor frees what is left.
    control->QueueMotion(3, 1);
    control->ResetStates();
    EXPECT_EQ(control->GetNumQueuedMotions(), 0u);
    EXPECT_EQ(control->PeekState(), 0);
    // Left in the queue on purpose: the test ends with one drop record still held, so the
    // control's destructor has something to free.
    control->RequestDrop(Position(1.0f, 2.0f, 3.0f));
}

// Counterpart of the hole-out for a golfer not viewed: the record is stored, but the state queue
// is left as it was. FindState gives the index in the queue, or -1 when the state is not there.
TEST_F(PlayerControlTest, HoleOutRequestForAViewedGolferOnlyQueuesTheRecord) {
    StartGolfers(1, true);
    PlayerControlShell* control = Control(0);
    ASSERT_TRUE(control->IsViewed());
    control->AddState(PCSHELL_WAITTURN);
    PlayerInformation info;
    info.HoleNumber = 1;
    control->RequestHoleOut(info);
    EXPECT_EQ(control->GetNumQueuedHoleOuts(), 1u);
    EXPECT_EQ(control->PeekState(), PCSHELL_WAITTURN);
    EXPECT_EQ(control->FindState(PCSHELL_HOLEOUT, false), -1);
}

// The waiting step itself notices the ball in the cup. It drops the states queued behind it, here
// the pre-shot, and puts the holed-out state in their place, which the second frame then runs.
TEST_F(PlayerControlTest, WaitingGolferWithHisBallInTheCupHolesOut) {
    StartGolfers(2, true);
    PlayerControlShell* control = Control(0);
    PlayerCommand& golfer = control->GetPlayerCommand();
    Position cup(*golfer.GetPlayer()->GetBallPosition());
    // The lie attribute marks the ball as holed; its coordinates stay those of the ball's current
    // place.
    cup.SetAttribute(Lie_InTheHole);
    golfer.MoveBall(&cup);
    control->AddState(PCSHELL_WAITTURN);
    control->AddState(PCSHELL_PRESHOT);
    EXPECT_EQ(Steps(control, 2), (std::vector<int>{PCSHELL_WAITTURN, PCSHELL_HOLEDOUT}));
    EXPECT_TRUE(golfer.IsHoledOut());
    EXPECT_EQ(control->FindState(PCSHELL_PRESHOT, false), -1);
    EXPECT_EQ(control->FindState(PCSHELL_WAITTURN, false), -1);
    EXPECT_EQ(control->PeekState(), PCSHELL_HOLEDOUT) << "it stays holed out until the next hole";
    // The next hole's start takes it back to waiting.
    control->AddStateFront(PCSHELL_STARTHOLE);
    EXPECT_EQ(Step(control), PCSHELL_STARTHOLE);
    EXPECT_EQ(control->PeekState(), PCSHELL_WAITTURN);
    EXPECT_EQ(control->FindState(PCSHELL_HOLEDOUT, false), -1);
}

// Time comes from the platform clock, moved by hand, so the test needs no real waiting. Calls fall
// at 0, 300 and 600 ms: the second is too early and the third acts. The refused call does not
// restart the interval, or the third, only 300 ms after it, would be refused too.
TEST_F(PlayerControlTest, CameraFocusActsOnceIn500Milliseconds) {
    StartGolfers(1, true);
    PlayerControlShell* control = Control(0);
    int viewed = 0;
    MessageInput focus;
    focus.Code = GM_CAMERAFOCUSED;
    focus.Param = reinterpret_cast<std::intptr_t>(&viewed);
    EXPECT_TRUE(control->OnCameraViewsPlayer(&focus));
    platform::AdvanceClock(300);
    EXPECT_FALSE(control->OnCameraViewsPlayer(&focus)) << "300 ms later nothing changes";
    platform::AdvanceClock(300);
    EXPECT_TRUE(control->OnCameraViewsPlayer(&focus));
}

// Three golfers cover the three outcomes: Ash concedes and is left alone, Birch is reset and sent
// to his next turn, and Cedar is left alone because his ball is in the cup.
TEST_F(PlayerControlTest, ConcededHoleResetsEveryOtherGolferNotInTheCup) {
    StartGolfers(3, false);
    CGameCommand& game = m_Game->GetGameCommand();
    // Cedar's ball is in the cup.
    Position holed(*game.GetPlayer(2)->GetBallPosition());
    holed.SetAttribute(Lie_InTheHole);
    Control(2)->GetPlayerCommand().MoveBall(&holed);
    for (PlayerControlShell* control : m_Game->GetControls()) {
        control->AddState(PCSHELL_WAITTURN);
        // Gives each control something a reset would remove. Queueing a motion also puts the idle
        // state in front of the waiting state, so idle at the front later means that the control
        // was not reset.
        control->QueueMotion(4, 0);
    }
    // The concession must be on record in the game before the message goes out, because Birch's
    // next-turn step below leads to taking it.
    ASSERT_TRUE(Control(0)->GetPlayerCommand().ConcedesHole());
    ASSERT_TRUE(game.IsHoleConceded(-1));
    int conceder = 0;
    for (PlayerControlShell* control : m_Game->GetControls())
        Offer(control, GM_HOLECONCEDED, reinterpret_cast<std::intptr_t>(&conceder));
    EXPECT_EQ(Control(0)->PeekState(), PCSHELL_IDLE) << "never the conceder";
    EXPECT_EQ(Control(0)->GetNumQueuedMotions(), 1u);
    EXPECT_EQ(Control(1)->PeekState(), PCSHELL_NEXTTURN);
    EXPECT_EQ(Control(1)->FindState(PCSHELL_WAITTURN, false), -1) << "reset";
    EXPECT_EQ(Control(1)->GetNumQueuedMotions(), 0u);
    EXPECT_EQ(Control(2)->PeekState(), PCSHELL_IDLE) << "in the cup";
    // The golfer's turn then takes the concession.
    EXPECT_EQ(Step(Control(1)), PCSHELL_NEXTTURN);
    EXPECT_EQ(Control(1)->PeekState(), PCSHELL_TAKECONCESSION);
}

// Table of packets offered to golfer 1's control. A packet acts only if game, player and payload
// size all fit; otherwise both queues stay empty and no refresh is sent.
TEST_F(PlayerControlTest, PacketsOfTheGolferActOnceAndAreChecked) {
    StartGolfers(2, false);
    PlayerControlShell* control = Control(1);
    CGameCommand& game = m_Game->GetGameCommand();
    const int id = game.GetGameID();
    const float aim = 1.25f;
    const std::int32_t motion = 9;
    const std::int32_t club = 4;

    struct Case {
        const char* name;
        DWORD type;
        DWORD subType;
        int game;
        int player;
        const void* data;
        DWORD size;
        std::size_t aims, motions; // queued afterwards
        int refreshes;             // GM_REFRESHINDICATORS
    };
    // Eight bytes are twice the four that an aim or a club change carries, and still too few for a
    // synchronise record.
    const char wrong[8] = {};
    // An aim needs exactly 4 bytes, so 2 and 8 are both refused. Game id + 1 and player 0 are
    // refused even though their payload is right.
    const Case cases[] = {
        {"aim", PKT_PLAYER, SUB_AIM_ANGLE_A, id, 1, &aim, 4, 1, 0, 0},
        {"aim B", PKT_PLAYER, SUB_AIM_ANGLE_B, id, 1, &aim, 4, 1, 0, 0},
        {"aim of a short payload", PKT_PLAYER, SUB_AIM_ANGLE_A, id, 1, &aim, 2, 0, 0, 0},
        {"aim of a long payload", PKT_PLAYER, SUB_AIM_ANGLE_A, id, 1, wrong, 8, 0, 0, 0},
        {"aim of another golfer", PKT_PLAYER, SUB_AIM_ANGLE_A, id, 0, &aim, 4, 0, 0, 0},
        {"aim of another game", PKT_PLAYER, SUB_AIM_ANGLE_A, id + 1, 1, &aim, 4, 0, 0, 0},
        {"motion", PKT_PLAYER, SUB_MOTION, id, 1, &motion, 4, 0, 1, 0},
        {"motion without payload", PKT_PLAYER, SUB_MOTION, id, 1, nullptr, 0, 0, 0, 0},
        {"club change", PKT_PLAYER, SUB_CHANGE_CLUB, id, 1, &club, 4, 0, 0, 1},
        {"club change of a long payload", PKT_PLAYER, SUB_CHANGE_CLUB, id, 1, wrong, 8, 0, 0, 0},
        {"unknown subtype", PKT_PLAYER, 4242, id, 1, &aim, 4, 0, 0, 0},
        {"synchronise of a short record", PKT_SYNCHRONIZE, SUB_SYNCHRONIZE, id, 1, wrong, 8, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset clears states and motions; queued aims are worked off separately by running
        // their step until none is left. Without this, a case would count what the one before it
        // had queued.
        control->ResetStates();
        while (control->GetNumQueuedAims() > 0)
            control->RunState(PCSHELL_APPLYAIM);
        // The root records the messages it gets, so the list must be empty for the refresh count
        // to belong to this case alone.
        m_Root->Codes.clear();
        auto packet = Packet(c.type, c.subType, c.game, c.player, c.data, c.size);
        Offer(control, static_cast<int>(c.type), reinterpret_cast<std::intptr_t>(packet.get()));
        packet.reset(); // nothing of the packet is kept after its delivery
        EXPECT_EQ(control->GetNumQueuedAims(), c.aims);
        EXPECT_EQ(control->GetNumQueuedMotions(), c.motions);
        EXPECT_EQ(m_Root->Count(GM_REFRESHINDICATORS), c.refreshes);
        if (c.aims) {
            // Index 0 means that the apply-aim state is at the front and would run on the next
            // frame. Running it carries the packet's 1.25 over to the golfer.
            EXPECT_EQ(control->FindState(PCSHELL_APPLYAIM, false), 0);
            control->RunState(PCSHELL_APPLYAIM);
            EXPECT_FLOAT_EQ(game.GetPlayer(1)->AimAngle(), aim);
        }
        if (c.refreshes) {
            EXPECT_EQ(game.GetPlayer(1)->GetLastClub(), club);
        }
    }

    // A drop position: the golfer and the ball go there, once.
    APosition ball;
    control->GetPlayerCommand().GetBallPosition(ball);
    // Differs from the ball's place by 200 in x, so the later comparison can tell a moved ball
    // from one left alone.
    Position target(ball.x + 200.0f, ball.y, ball.z);
    auto drop = Packet(PKT_PLAYER, SUB_DROP_POSITION, id, 1, &target, sizeof(Position));
    Offer(control, PKT_PLAYER, reinterpret_cast<std::intptr_t>(drop.get()));
    APosition after;
    control->GetPlayerCommand().GetBallPosition(after);
    EXPECT_NE(after, ball);
    EXPECT_EQ(Control(0)->GetNumQueuedAims(), 0u) << "the other golfer is untouched";
}

// Follows a golfer who must drop from his new turn to the end of the drop, and compares the order
// of the states with each case's trace. The loop plays the user's part at the drop decision and
// the ground's part by giving the ball an unplayable lie.
TEST_F(PlayerControlTest, RequiredDropRunsItsStepsWithTheEngine) {
    struct Case {
        const char* name;
        int unplayable;    // how many drops come to rest unplayable
        int command;       // the user's command at the drop decision
        std::vector<int> trace;
    };
    // Each re-drop repeats the group 125, 113, 124, 116. One and two unplayable drops give the
    // same trace, because after the second the ball is placed and no third drop follows; only the
    // attempt counter tells them apart, 1 against 0.
    const Case cases[] = {
        {"dropped", 0, PCSHELL_DROPBALL, {109, 125, 113, 124, 116, 117}},
        {"re-dropped once", 1, PCSHELL_DROPBALL, {109, 125, 113, 124, 116, 125, 113, 124, 116, 117}},
        {"placed after a second unplayable drop", 2, PCSHELL_DROPBALL, {109, 125, 113, 124, 116, 125, 113, 124, 116, 117}},
        {"cancelled", 0, PCSHELL_CANCELDROP, {109, 125, 113, 148, 117}},
        {"re-hit", 0, PCSHELL_REHIT, {109, 125, 113, 162, 169}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is set up once per test, so each case rebuilds it by hand. Otherwise the
        // strokes, the drop attempts and the ball's place would carry over into the next case.
        TearDown();
        SetUp();
        StartGolfers(1, true);
        PlayerControlShell* control = Control(0);
        PlayerCommand& golfer = control->GetPlayerCommand();
        golfer.GetPlayer()->SetMustDrop(true);
        control->AddState(PCSHELL_NEWTURN);
        std::vector<int> trace;
        int unplayable = c.unplayable;
        int last = 0;
        // The limit of 30 frames ends the loop even if the steps never reach a waiting or
        // next-turn state; the trace comparison then shows where they stopped.
        for (int frame = 0; frame < 30; ++frame) {
            // Looks at the state about to run, since the bad lie must be on the ball before the
            // finish step examines it. The check on last gives one bad lie per drop, even when the
            // finish state stays for several frames.
            const int next = control->PeekState();
            // Each drop comes to rest unplayable, as many times as the case says.
            if (next == PCSHELL_FINISHDROP && last != PCSHELL_FINISHDROP && unplayable > 0) {
                --unplayable;
                Position bad(*golfer.GetPlayer()->GetBallPosition());
                bad.SetAttribute(Lie_Unplayable);
                golfer.MoveBall(&bad);
            }
            const int state = Step(control);
            last = state;
            // Repeated frames of one state count once, and empty and pre-shot frames are left out,
            // so the trace depends on the order of the states and not on how long each one lasts.
            if (state != PCSHELL_PRESHOT && state != 0 && (trace.empty() || trace.back() != state))
                trace.push_back(state);
            // Stands in for the user's choice. It goes to the front so that it runs next, and the
            // search keeps it from being queued a second time while the control is still waiting.
            if (state == PCSHELL_WAITDROP && control->FindState(c.command, false) < 0)
                control->AddStateFront(c.command);
            if (state == PCSHELL_WAITTURN || state == PCSHELL_NEXTTURN)
                break;
        }
        EXPECT_EQ(trace, c.trace);
        // A re-drop that comes to rest playable counts until the next shot; a placed drop resets.
        EXPECT_EQ(control->GetDropAttempts(), c.unplayable == 1 ? 1 : 0);
        if (c.command == PCSHELL_DROPBALL) {
            EXPECT_FALSE(golfer.IsDropRequired());
            EXPECT_TRUE(golfer.GetPlayer()->FinishedTurn()) << "the drop ends the turn";
        }
        // Lifting the ball for the drop never plays the golfer's hole out.
        EXPECT_FALSE(golfer.IsHoledOut());
        EXPECT_NE(m_Game->GetGameCommand().PlayHole(), 0);
    }
}

// Switching tee placement on or off shows in four places: the camera message, the control's flag,
// the cursor and the state queue. A refused request must leave the first three untouched.
TEST_F(PlayerControlTest, TeePlacementOnlyForTheHonourGolfersBallOnTheTee) {
    StartGolfers(2, true, PlayerType_Human);
    // ShowCursor returns the display count after its change, so the count can only be read by
    // changing it: from 0, TRUE gives 1, less 1 is 0, and the FALSE that follows takes the count
    // back. The cursor is visible while the count is 0 or more.
    const int cursor = ShowCursor(TRUE) - 1;
    ShowCursor(FALSE);

    // Not the honours, or a ball off the tee: nothing.
    PlayerControlShell* second = Control(1);
    second->SetTeePlacement(true);
    PlayerControlShell* first = Control(0);
    Position off(*first->GetPlayerCommand().GetPlayer()->GetBallPosition());
    // Takes away the tee attribute as well as moving the ball, so this golfer is refused for his
    // ball's lie, while the second is refused for not having the honours.
    off.UnsetAttribute(Lie_OnTheTee);
    off.x += 500.0f;
    first->GetPlayerCommand().MoveBall(&off);
    first->SetTeePlacement(true);
    EXPECT_EQ(m_Root->Count(GM_CAMERADEFAULTVIEW), 0);
    EXPECT_FALSE(second->GetControlFlags().GetFlag(PCFLAG_TEEPLACEMENT));
    EXPECT_FALSE(first->GetControlFlags().GetFlag(PCFLAG_TEEPLACEMENT));
    EXPECT_EQ(ShowCursor(TRUE) - 1, cursor);
    ShowCursor(FALSE);

    // The honour golfer with his ball on the tee.
    ASSERT_EQ(m_Game->GetGameCommand().StartHole(), 1); // back on the tee
    first->ClearStates();
    first->AddState(PCSHELL_PRESHOT);
    // Placement is switched on through its state's step this time, not by calling
    // SetTeePlacement(true).
    first->RunState(PCSHELL_TEEPLACEMENT);
    EXPECT_EQ(m_Root->Count(GM_CAMERADEFAULTVIEW), 1);
    // The camera message carries 1 when placement begins and 0 when it ends; back() is the
    // parameter of the latest message.
    EXPECT_EQ(m_Root->Params.back(), 1);
    EXPECT_TRUE(first->GetControlFlags().GetFlag(PCFLAG_TEEPLACEMENT));
    EXPECT_EQ(first->FindState(PCSHELL_PRESHOT, false), -1);
    EXPECT_LT(ShowCursor(TRUE) - 1, 0) << "hidden";
    ShowCursor(FALSE);
    first->SetTeePlacement(false);
    EXPECT_EQ(m_Root->Count(GM_CAMERADEFAULTVIEW), 2);
    EXPECT_EQ(m_Root->Params.back(), 0);
    EXPECT_FALSE(first->GetControlFlags().GetFlag(PCFLAG_TEEPLACEMENT));
    EXPECT_GE(ShowCursor(TRUE) - 1, 0) << "shown";
    ShowCursor(FALSE);
    // Ending placement queues the ball's move first and brings back the pre-shot state that the
    // start had removed, so the golfer goes on with his shot from the new place.
    EXPECT_EQ(first->PeekState(), PCSHELL_MOVEBALLPOSITION);
    EXPECT_GE(first->FindState(PCSHELL_PRESHOT, false), 0);
    while (ShowCursor(TRUE) < cursor) {
    }
    while (ShowCursor(FALSE) > cursor) {
    }
}

// Checks the exact text of both lines, first without a last swing and then with one. Fields are
// parted by three colons and each line ends with a newline.
TEST_F(PlayerControlTest, SwingAndShotLines) {
    StartGolfers(1, false);
    CPlayer* ash = m_Game->GetGameCommand().GetPlayer(0);
    // Without a last swing, the swing line holds just the name and the shot line stops after the
    // aim angle.
    ash->SetLastSwing(nullptr);
    ash->SetStrokesThisHole(2);
    ash->SetLastClub(5);
    ash->SetAimAngleDontRotateBody(0.5f);
    EXPECT_EQ(PlayerControlShell::MakeSwingLine(ash), "SWING:::Ash\n");
    const std::string shot = PlayerControlShell::MakeShotLine(ash);
    EXPECT_EQ(shot, "SHOT:::Ash:::1:::2:::5:::" + std::to_string(static_cast<int>(ash->GetShotType())) + ":::0.500\n");

    SWINGINFO_MSG swing;
    swing.Club = 7;
    // The values differ from field to field, so a swapped pair would show in the text. The swing
    // line does not follow the array order: Telemetry[10] comes right after the club, then the
    // code, Telemetry2[2] and Telemetry[3] to [9].
    swing.Telemetry[10] = 1.5f;   // 0x58
    swing.TelemetryCode = -3;     // 0x5C
    swing.Telemetry2[2] = 2.25f;  // 0x68
    for (int i = 3; i <= 9; ++i)  // 0x3C to 0x54
        swing.Telemetry[i] = static_cast<float>(i);
    swing.Telemetry2[0] = 0.125f; // 0x60
    swing.Telemetry2[1] = -1.0f;  // 0x64
    swing.Telemetry3[0] = 10.0f;  // 0x70
    swing.Telemetry3[1] = 11.5f;  // 0x74
    // These six go into the shot line as whole numbers, cut towards zero and not rounded: 100.9
    // becomes 100, -2.7 becomes -2 and 4.99 becomes 4.
    swing.SwingX = 100.9f;
    swing.SwingY = -2.7f;
    swing.SwingZ = 3.2f;
    swing.Telemetry[0] = 4.99f;
    swing.Telemetry[1] = -5.5f;
    swing.Telemetry[2] = 6.0f;
    ash->SetLastSwing(&swing);
    EXPECT_EQ(PlayerControlShell::MakeSwingLine(ash),
              "SWING:::Ash:::7:::1.500:::-3:::2.250:::3.000:::4.000:::5.000:::6.000:::7.000:::8.000:::9.000:::0.125:::"
              "-1.000:::10.000:::11.500\n");
    // The earlier line loses its newline and gains the six numbers. Its start is unchanged, so the
    // club there is still the golfer's 5, while the swing line shows the swing's own 7.
    EXPECT_EQ(PlayerControlShell::MakeShotLine(ash), shot.substr(0, shot.size() - 1) + ":::100:::-2:::3:::4:::-5:::6\n");
}
