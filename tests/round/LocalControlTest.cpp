// What the controls of golfers played on this machine tell the other players about drops and
// gimmes, the missed ball's wait for the body, and the computer golfer's drop to the fairway.
#include <gtest/gtest.h>

#include <vector>

#include "interfaces/Body.h"
#include "interfaces/Course.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Hole.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "platform/Clock.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/RoundTestFixture.h"

using namespace roundtest;

namespace {

struct Sent {
    DWORD Type;
    DWORD SubType;
    DWORD Size;
    // Read from the payload of a PKT_COMMAND packet; stays 0 for the other types.
    std::int32_t Command;
};

class LocalControlTest : public RoundTest {
protected:
    // Also called by hand between the rows of a test, so the packets noted for the row before are
    // cleared here.
    void SetUp() override {
        RoundTest::SetUp();
        m_Sent.clear();
        // The watcher is static and captures this fixture, so TearDown() has to take it off before
        // the fixture goes away. The packet comes by reference, and what the tests need is copied
        // out.
        PlayerControlShell::SetPacketWatcher([this](const NetworkPacket& packet) {
            std::int32_t command = 0;
            if (packet.GetType() == PKT_COMMAND)
                packet.GetPayload(command);
            m_Sent.push_back(Sent{packet.GetType(), packet.GetSubType(), packet.GetDataSize(), command});
        });
    }
    void TearDown() override {
        PlayerControlShell::SetPacketWatcher({});
        RoundTest::TearDown();
    }
    // Starts the hole for a single golfer and then empties the control's queue, so the first state
    // is the one the test adds.
    PlayerControlShell* Start(BYTE type) {
        m_Settings->WatchGroup(0);
        AddGolfer(type, "Ash");
        m_Game = StartGameShell(new GameShell(0));
        EXPECT_EQ(m_Game->GetGameCommand().StartHole(), 1);
        PlayerControlShell* control = m_Game->GetPlayerControl(0);
        control->ClearStates();
        return control;
    }
    // Gives the control one frame through its game and then moves the clock by 16. The result is
    // the state that is current, not the one queued next.
    int Step(PlayerControlShell* control) {
        m_Game->ProcessChild(control);
        platform::AdvanceClock(16);
        return control->GetState();
    }
    // Gives the first packet of the type, or null. The pointer leads into m_Sent, so a packet
    // noted later may invalidate it.
    const Sent* Find(DWORD type) const {
        for (const Sent& sent : m_Sent)
            if (sent.Type == type)
                return &sent;
        return nullptr;
    }

    GameShell* m_Game = nullptr;
    std::vector<Sent> m_Sent;
};

} // namespace

TEST_F(LocalControlTest, DropsAndCancelledDropsGoToTheOthers) {
    struct Case {
        const char* name;
        int command;
        DWORD subType;
        DWORD size;
    };
    const Case cases[] = {
        {"dropped", PCSHELL_DROPBALL, SUB_DROP_POSITION, sizeof(Position)},
        {"cancelled", PCSHELL_CANCELDROP, SUB_CANCEL_DROP, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each row, as a drop packet left from the first row would satisfy the
        // second. The framework's own TearDown() closes the last one.
        TearDown();
        SetUp();
        PlayerControlShell* control = Start(PlayerType_Human);
        // This mark is what leads the new turn to PCSHELL_WAITDROP.
        control->GetPlayerCommand().GetPlayer()->SetMustDrop(true);
        control->AddState(PCSHELL_NEWTURN);
        for (int frame = 0; frame < 20 && control->GetState() != PCSHELL_WAITDROP; ++frame)
            Step(control);
        ASSERT_EQ(control->GetState(), PCSHELL_WAITDROP);
        // Waiting for the golfer's decision sends nothing yet; the packet must come from the
        // command below.
        EXPECT_EQ(Find(PKT_DROP), nullptr);
        // Goes in at the head, so that it comes before anything the wait has queued for itself.
        control->AddStateFront(c.command);
        Step(control);
        const Sent* drop = Find(PKT_DROP);
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->SubType, c.subType);
        EXPECT_EQ(drop->Size, c.size);
    }
}

TEST_F(LocalControlTest, BallAtRestWithinTheGimmeDistanceAsksForTheGimme) {
    struct Case {
        const char* name;
        float inches;
        bool asks;
    };
    for (const Case& c : {Case{"within", 20.0f, true}, Case{"beyond", 60.0f, false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        PlayerControlShell* control = Start(PlayerType_Human);
        m_Settings->GimmieDistance(3);
        CPlayer* golfer = control->GetPlayerCommand().GetPlayer();
        // The ball is moved along x alone, so its distance from the pin is exactly the row's 20 or
        // 60.
        const APosition* pin = golfer->GetCurrentHole()->PinPosition();
        Position near(pin->x + c.inches, pin->y, pin->z);
        near.SetAttributes(Lie_OnGreen);
        control->GetPlayerCommand().MoveBall(&near);
        control->RunState(PCSHELL_BALLATREST);
        const Sent* command = Find(PKT_COMMAND);
        EXPECT_EQ(command != nullptr, c.asks);
        if (command) {
            // The same id that CommandToPlayerState() turns into PCSHELL_GIMMIE.
            EXPECT_EQ(command->Command, 28208);
        }
    }
}

TEST_F(LocalControlTest, MissedBallWaitsForTheBody) {
    PlayerControlShell* control = Start(PlayerType_Human);
    BodyC* body = control->GetPlayerCommand().GetPlayer()->GetBody();
    ASSERT_NE(body, nullptr);
    // Gives the body a motion to be busy with; without it the missed ball would have nothing to
    // wait for.
    body->SetUpdatable(new BodyMotion(body, 2, false), true);
    control->AddState(PCSHELL_MISSEDBALL);
    EXPECT_EQ(Step(control), PCSHELL_MISSEDBALL);
    // While the body moves, the state queues itself again, so each frame looks once more. After
    // WaitForIdle() one more frame queues PCSHELL_PRESHOT instead.
    EXPECT_EQ(control->PeekState(), PCSHELL_MISSEDBALL) << "the body still moves";
    body->WaitForIdle();
    EXPECT_EQ(Step(control), PCSHELL_MISSEDBALL);
    EXPECT_EQ(control->PeekState(), PCSHELL_PRESHOT);
}

// Follows the computer golfer from the mark to the wait for the next turn, with no command from
// outside.
TEST_F(LocalControlTest, ComputerGolferDropsOnTheFairway) {
    PlayerControlShell* control = Start(PlayerType_AI);
    auto* golfer = dynamic_cast<AIGolfer*>(control->GetPlayerCommand().GetPlayer());
    ASSERT_NE(golfer, nullptr);
    golfer->MustDropNextSwing(true);
    control->AddState(PCSHELL_NEWTURN);
    std::vector<int> trace;
    bool reliefChecked = false;
    for (int frame = 0; frame < 40; ++frame) {
        const int state = Step(control);
        // Repeats of a state on successive frames count once and 0 is left out, so the trace does
        // not depend on how long a state lasts.
        if (state != 0 && (trace.empty() || trace.back() != state))
            trace.push_back(state);
        if (state == PCSHELL_WAITDROP && !reliefChecked) {
            // The drop wait moved the ball to the fairway, on the ground, and drops at once.
            reliefChecked = true;
            EXPECT_FALSE(golfer->MustDropNextSwing()) << "the mark is used up";
            const Position* ball = golfer->GetBallPosition();
            EXPECT_TRUE(ball->InFairway());
            CCourse* course = CGolfKernel::GetKernel()->CourseManager()->GetCourse(-1);
            ASSERT_NE(course, nullptr);
            // The height is asked of the course at the ball's new x and z, since the test does not
            // know which spot was chosen.
            EXPECT_FLOAT_EQ(ball->y, course->GetTerrainHeight(ball->x, ball->z, 0, static_cast<FlagOp>(0), 0,
                                                              nullptr, nullptr));
            EXPECT_EQ(control->PeekState(), PCSHELL_DROPBALL);
        }
        if (state == PCSHELL_WAITTURN)
            break;
    }
    // The relief checks sit inside a condition; this one fails if the drop wait was never reached.
    EXPECT_TRUE(reliefChecked);
    EXPECT_EQ(trace, (std::vector<int>{PCSHELL_NEWTURN, PCSHELL_WAITDROP, PCSHELL_DROPBALL, PCSHELL_FINISHDROP,
                                       PCSHELL_WAITTURN}));
    EXPECT_EQ(control->GetDropAttempts(), 0);
    ASSERT_NE(Find(PKT_DROP), nullptr);
}
