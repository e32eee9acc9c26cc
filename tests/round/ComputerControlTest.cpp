// The computer golfer's control: its turn when a camera shows it or after the walk limit, the
// swing finder's answers (gimme by force, pick-up), ready play, the unseen hole-out, accelerated
// play and the idle step's dice; with the packets it sends to the other players.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "interfaces/AIAbility.h"
#include "interfaces/Body.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Hole.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/ModelManager.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/RemoteMessage.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Clock.h"
#include "round/ComputerPlayerControl.h"
#include "round/GameShell.h"
#include "round/RoundTestFixture.h"

using namespace roundtest;

namespace {

// Values copied out of a packet while the watcher runs, so a test can still check them long after
// the send has finished.
struct SentPacket {
    DWORD Type;
    DWORD SubType;
    int Player;
    DWORD Size;
};

// Fixture that starts a shell with computer golfers and records the packets reported to the
// watcher. Time moves by hand through Step, so the waits of many seconds checked below cost no
// real time and come out the same on every run.
class ComputerControlTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        // Tests with several cases call TearDown and SetUp again on the same fixture object, so
        // packets of the previous case would otherwise remain in the list.
        m_Sent.clear();
        PlayerControlShell::SetPacketWatcher([this](const NetworkPacket& packet) {
            m_Sent.push_back(SentPacket{packet.GetType(), packet.GetSubType(), static_cast<int>(packet.GetPlayerID()),
                                        packet.GetDataSize()});
        });
    }
    void TearDown() override {
        // The watcher is static and its lambda holds this fixture's address, so it has to be
        // replaced before the fixture is destroyed. The acceleration flag is static too; clearing
        // it here covers a test that stops at a failed ASSERT while it is on.
        PlayerControlShell::SetPacketWatcher({});
        AIValues::SetAcceleratePlay(false);
        RoundTest::TearDown();
    }
    // Starts the hole with count golfers and leaves their state queues empty. The names array has
    // two entries, so count must not exceed 2. A failed ASSERT in here returns from this helper
    // but does not stop the calling test.
    void StartComputers(int count, bool viewed) {
        // Group -1 leaves the golfers unwatched; the test of the unseen golfer confirms this
        // through IsViewed.
        m_Settings->WatchGroup(viewed ? 0 : -1);
        const char* names[] = {"Ash", "Birch"};
        for (int i = 0; i < count; ++i)
            AddGolfer(PlayerType_AI, names[i]);
        m_Game = StartGameShell(new GameShell(0));
        ASSERT_EQ(m_Game->GetGameCommand().StartHole(), 1);
        // States queued by the start of the hole are dropped, so the first state a test adds is
        // the first one the control runs.
        for (PlayerControlShell* control : m_Game->GetControls())
            control->ClearStates();
    }
    PlayerControlShell* Control(int index) { return m_Game->GetPlayerControl(index); }
    // One frame of the control, then 16 ms pass; the state it ran.
    int Step(PlayerControlShell* control) {
        m_Game->ProcessChild(control);
        platform::AdvanceClock(16);
        return control->GetState();
    }
    // Tells the control that the camera has moved. Param carries the address of this function's
    // own argument, so the value can be read only until OnMessage returns.
    void Focus(PlayerControlShell* control, int viewed) {
        MessageInput focus;
        focus.Code = GM_CAMERAFOCUSED;
        focus.Param = reinterpret_cast<std::intptr_t>(&viewed);
        EXPECT_FALSE(control->OnMessage(&focus));
    }
    // Keeps the order of sending, so tests can compare whole sequences and not just counts.
    std::vector<DWORD> SentTypes(int player) const {
        std::vector<DWORD> types;
        for (const SentPacket& p : m_Sent)
            if (p.Player == player)
                types.push_back(p.Type);
        return types;
    }
    // Moves the ball along x alone, so its distance from the pin is exactly the given number of
    // inches. The lie is set to green along with the position.
    void PutBallNearPin(PlayerControlShell* control, float inches) {
        CPlayer* golfer = control->GetPlayerCommand().GetPlayer();
        const APosition* pin = golfer->GetCurrentHole()->PinPosition();
        ASSERT_NE(pin, nullptr);
        Position near(pin->x + inches, pin->y, pin->z);
        near.SetAttributes(Lie_OnGreen);
        control->GetPlayerCommand().MoveBall(&near);
    }

    // Null until StartComputers runs. After a repeated SetUp it must be started again, and
    // controls or golfers fetched from the earlier shell must be fetched anew.
    GameShell* m_Game = nullptr;
    // Holds the packets of all golfers in one list, so a direct index is meaningful only where a
    // single golfer sends.
    std::vector<SentPacket> m_Sent;
};

} // namespace

TEST_F(ComputerControlTest, SwingsAtItsBallAfterTheCameraShowsItOrTheWalkLimit) {
    struct Case {
        const char* name;
        bool focused;
    };
    for (const Case& c : {Case{"shown by the camera", true}, Case{"never shown", false}}) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp once and will call TearDown at the end, so this
        // reversed pair keeps the calls balanced and gives the case a fresh round.
        TearDown();
        SetUp();
        StartComputers(1, true);
        PlayerControlShell* control = Control(0);
        ASSERT_EQ(control->GetControlType(), ControlType_Computer);
        EXPECT_FALSE(control->IsReady());
        control->AddState(PCSHELL_NEXTTURN);
        const DWORD start = GetTickCount();
        DWORD atBall = 0, swung = 0;
        // 3000 frames of 16 ms are 48 s, enough for the 20 s walk limit and the pause before the
        // swing. Zero in swung or atBall means not seen yet.
        for (int frame = 0; frame < 3000 && swung == 0; ++frame) {
            // The camera message comes after two frames of the turn have run, not before the turn
            // starts.
            if (c.focused && frame == 2)
                Focus(control, 0);
            if (Step(control) == PCSHELL_SWING)
                swung = GetTickCount();
            // The first stamp in slot 8 is taken as the moment the golfer stands at his ball.
            if (atBall == 0 && control->GetClock().NumStamps(8) > 0)
                atBall = GetTickCount();
        }
        ASSERT_NE(swung, 0u) << "the golfer swung";
        ASSERT_NE(atBall, 0u);
        if (c.focused)
            EXPECT_LT(atBall - start, 20000u) << "ready as soon as the camera showed it";
        else
            EXPECT_GT(atBall - start, 20000u) << "forced to its ball after the walk limit";
        // The pause at the ball is 1.5 s. As time moves in 16 ms frames, up to three frames of
        // slack are allowed, which gives a range of 1500 to 1548 ms.
        EXPECT_GE(swung - atBall, 1500u);
        EXPECT_LE(swung - atBall, 1500u + 3 * 16u);
        EXPECT_FALSE(control->IsReady()) << "each swing clears the ready flag";
        EXPECT_EQ(control->GetPlayerCommand().GetPlayer()->GetStrokesThisHole(), 1);
        EXPECT_EQ(SentTypes(0), (std::vector<DWORD>{PKT_NEWTURN, PKT_SWING}));

        // The shot goes on to the end of the turn; the state after it goes to the others.
        std::vector<int> trace;
        // Repeats of a state and frames with state 0 are left out, so the trace shows the order of
        // states and not how long each one lasted.
        for (int frame = 0; frame < 2000; ++frame) {
            const int state = Step(control);
            if (state != 0 && (trace.empty() || trace.back() != state))
                trace.push_back(state);
            if (state == PCSHELL_WAITTURN || state == PCSHELL_HOLEDOUT)
                break;
        }
        const std::vector<int> road = {PCSHELL_WAITBALL, PCSHELL_SHOTCOMPLETE, PCSHELL_BALLATREST,
                                       PCSHELL_POSTSHOT, PCSHELL_FINISHTURN, PCSHELL_WAITTURN};
        EXPECT_EQ(trace, road);
        // The list was not cleared after the swing, so this is the complete traffic of the turn,
        // with the first two packets checked above.
        EXPECT_EQ(SentTypes(0), (std::vector<DWORD>{PKT_NEWTURN, PKT_SWING, PKT_SYNCHRONIZE, PKT_FINISHTURN}));
        // The comparison above does not stop the test when it fails, so the size is asserted
        // before elements 1 and 2 are read.
        ASSERT_GE(m_Sent.size(), 3u);
        EXPECT_EQ(m_Sent[1].Size, sizeof(SWINGINFO_MSG));
        EXPECT_EQ(m_Sent[2].SubType, static_cast<DWORD>(SUB_SYNCHRONIZE));
        EXPECT_EQ(m_Sent[2].Size, sizeof(PlayerInformation));
    }
}

// A watched golfer whose ball must be dropped while he stands at his next shot (a miss that
// brought him back to his preshot) drops it and does not wait for a swing that cannot come.
TEST_F(ComputerControlTest, AGolferAtHisPreshotWithADropDueDropsFirst) {
    StartComputers(1, true);
    PlayerControlShell* control = Control(0);
    Focus(control, 0);
    control->AddState(PCSHELL_PRESHOT);
    control->GetPlayerCommand().GetPlayer()->SetMustDrop(true);
    ASSERT_TRUE(control->GetPlayerCommand().IsDropRequired());
    bool dropped = false;
    // The swing is ruled out in each frame up to the drop, and the loop ends there because a later
    // swing would be legitimate.
    for (int frame = 0; frame < 3000 && !dropped; ++frame) {
        const int state = Step(control);
        EXPECT_NE(state, PCSHELL_SWING) << "frame " << frame;
        dropped = state == PCSHELL_FINISHDROP;
    }
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(control->GetPlayerCommand().IsDropRequired());
}

TEST_F(ComputerControlTest, NoSwingFoundTakesAForcedGimmeOrPicksUp) {
    struct Case {
        const char* name;
        PLAYGOLFTYPE type;
        float inches; // from the pin
        bool gimme;
    };
    // With the gimme distance set to 3, a ball at 2 inches lies within it and one at 40 inches
    // beyond it. The third case repeats the 2 inches in a LAN game, where no gimme is expected, so
    // the game type alone decides it.
    const Case cases[] = {
        {"within the gimme distance", PlayGolf_Local, 2.0f, true},
        {"beyond the gimme distance", PlayGolf_Local, 40.0f, false},
        {"within it in a remote game", PlayGolf_LAN, 2.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StartComputers(1, true);
        m_Settings->GimmieDistance(3);
        PlayerControlShell* control = Control(0);
        CPlayer* golfer = control->GetPlayerCommand().GetPlayer();
        control->AddState(PCSHELL_NEXTTURN);
        // Two frames start the turn while the golfer may still play; the ball position, stroke
        // count and game type that rule out a swing are put in place afterwards.
        Step(control);
        Step(control);
        PutBallNearPin(control, c.inches);
        // At the hole's stroke limit the engine has no swing for the golfer.
        golfer->SetStrokesThisHole(12);
        m_Settings->GameType(c.type);
        Focus(control, 0);
        // Drops the packets from the start of the turn, so the counts below cover just the way it
        // ends.
        m_Sent.clear();
        std::vector<int> trace;
        for (int frame = 0; frame < 2000 && control->GetState() != PCSHELL_HOLEDOUT; ++frame)
            trace.push_back(Step(control));
        EXPECT_EQ(control->GetState(), PCSHELL_HOLEDOUT) << "the turn never waits for ever";
        // Holed by force with the gimme's notice; else the ball is picked up.
        bool gimmeNotice = false;
        // The notice is recognised by its exact text, which contains the name StartComputers gives
        // to golfer 0.
        for (std::size_t i = 0; i < RemoteMessage::Count(); ++i)
            gimmeNotice = gimmeNotice || RemoteMessage::Get(i)->GetText() == "Ash takes the gimme.";
        EXPECT_EQ(gimmeNotice, c.gimme);
        EXPECT_TRUE(control->GetPlayerCommand().IsBallInCup());
        const std::vector<DWORD> sent = SentTypes(0);
        // Both endings look alike to the other players: no swing, one notice and one hole-out.
        EXPECT_EQ(std::count(sent.begin(), sent.end(), PKT_SWING), 0);
        EXPECT_EQ(std::count(sent.begin(), sent.end(), PKT_HOLEOUT_NOTICE), 1);
        EXPECT_EQ(std::count(sent.begin(), sent.end(), PKT_HOLEOUT), 1);
        m_Settings->GameType(PlayGolf_Local);
    }
}

// The limit is exclusive: at exactly 10000 ms nothing is queued, while one 16 ms frame later, at
// 10016, the wait to swing is.
TEST_F(ComputerControlTest, ReadyPlayQueuesTheSwingWaitAfterTenSeconds) {
    struct Case {
        const char* name;
        ReadyPlayOptions readyPlay;
        DWORD waited;
        bool waitsToSwing;
    };
    const Case cases[] = {
        {"ready play after 10 s", ReadyPlay_On, 10016, true},
        {"ready play at 10 s", ReadyPlay_On, 10000, false},
        {"no ready play", ReadyPlay_Off, 20000, false},
    };
    StartComputers(2, true);
    CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    ASSERT_NE(machine, nullptr);
    PlayerControlShell* control = Control(1);
    // The cases share one control, so each clears its states and stamps the clock afresh before
    // time is advanced.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        machine->ReadyPlay(c.readyPlay);
        control->ClearStates();
        // Slot 7 marks the start of the wait; the ten seconds are counted from this stamp.
        control->GetClock().Stamp(7);
        platform::AdvanceClock(c.waited);
        control->AddState(PCSHELL_WAITTURN);
        m_Game->ProcessChild(control);
        // FindState gives a position in the queue, or -1 when the state is absent, so 0 already
        // counts as found.
        EXPECT_EQ(control->FindState(PCSHELL_WAITSWING, false) >= 0, c.waitsToSwing);
        EXPECT_GE(control->FindState(PCSHELL_WAITTURN, false), 0) << "the wait goes on";
    }
    // The wait to swing lasts while the golfer is not ready.
    control->ClearStates();
    control->AddState(PCSHELL_WAITSWING);
    m_Game->ProcessChild(control);
    EXPECT_EQ(control->PeekState(), PCSHELL_WAITSWING);
    control->SetReady(true);
    m_Game->ProcessChild(control);
    // A peek of 0 means the queue is empty: once the golfer is ready, the wait removes itself and
    // puts nothing in its place.
    EXPECT_EQ(control->PeekState(), 0);
    machine->ReadyPlay(ReadyPlay_Off);
}

TEST_F(ComputerControlTest, UnseenGolferPlaysTheHoleOutInOneStep) {
    struct Case {
        const char* name;
        int strokesBefore;
    };
    // Starting from 11 strokes, the first stroke reaches the limit of 12, so the hole must end
    // there whether or not the ball went in.
    for (const Case& c : {Case{"from the tee", 0}, Case{"one short of the stroke limit", 11}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StartComputers(2, false);
        PlayerControlShell* control = Control(0);
        CPlayer* golfer = control->GetPlayerCommand().GetPlayer();
        ASSERT_FALSE(control->IsViewed());
        golfer->SetStrokesThisHole(c.strokesBefore);
        control->AddState(PCSHELL_NEXTTURN);
        EXPECT_EQ(Step(control), PCSHELL_NEXTTURN);
        EXPECT_EQ(Step(control), PCSHELL_NEWTURN);
        // The whole hole was played inside the NEWTURN step: the ball is in the cup and the score
        // entered before the HOLEDOUT state has run.
        EXPECT_EQ(control->PeekState(), PCSHELL_HOLEDOUT);
        EXPECT_TRUE(control->GetPlayerCommand().IsBallInCup());
        EXPECT_EQ(golfer->GetAdjustedStrokes(1, false), static_cast<DWORD>(golfer->GetStrokesThisHole()))
            << "the hole is on the card";
        EXPECT_TRUE(golfer->FinishedTurn());
        EXPECT_FALSE(golfer->Preshot());
        if (c.strokesBefore == 11)
            EXPECT_EQ(golfer->GetStrokesThisHole(), 12) << "the stroke limit ends the hole";
        else
            EXPECT_GE(golfer->GetStrokesThisHole(), 1);
        // No new-turn or swing packet goes out for the unseen golfer; the others hear just of the
        // result.
        EXPECT_EQ(SentTypes(0), (std::vector<DWORD>{PKT_HOLEOUT_NOTICE, PKT_HOLEOUT}));
        EXPECT_EQ(m_Sent.back().SubType, static_cast<DWORD>(SUB_HOLEOUT));
        EXPECT_EQ(Step(control), PCSHELL_HOLEDOUT);
        EXPECT_EQ(Control(1)->PeekState(), 0) << "the other golfer is untouched";
    }
}

TEST_F(ComputerControlTest, AcceleratedPlayFlushesMotionsAndEndsPostShotAtOnce) {
    StartComputers(1, true);
    PlayerControlShell* control = Control(0);
    CModelManager* models = CGolfKernel::GetKernel()->ModelManager();
    ASSERT_NE(models, nullptr);
    BodyC* body = control->GetPlayerCommand().GetPlayer()->GetBody();
    ASSERT_NE(body, nullptr);
    AIValues::SetAcceleratePlay(true);

    // Address: the motions are flushed instead of played, once.
    control->RunState(PCSHELL_UNADDRESS); // clears the address mark of the last turn
    // Flushes are counted from this baseline, because the setup and the call above may have added
    // some.
    const int flushes = models->GetFlushCount();
    // The opposite state is queued on purpose: addressing has to remove a pending step back, and
    // further down stepping back has to remove a pending address.
    control->AddState(PCSHELL_UNADDRESS);
    control->RunState(PCSHELL_ADDRESS);
    EXPECT_EQ(models->GetFlushCount(), flushes + 1);
    EXPECT_EQ(control->FindState(PCSHELL_UNADDRESS, false), -1);
    EXPECT_TRUE(body->IsIdle()) << "no address motion plays";
    control->RunState(PCSHELL_ADDRESS);
    EXPECT_EQ(models->GetFlushCount(), flushes + 1) << "already addressed";
    // Stepping back flushes again, without waiting 2 seconds.
    control->AddState(PCSHELL_ADDRESS);
    control->RunState(PCSHELL_UNADDRESS);
    EXPECT_EQ(models->GetFlushCount(), flushes + 2);
    EXPECT_EQ(control->FindState(PCSHELL_ADDRESS, false), -1);

    // Post-shot ends at once, even while the body moves.
    control->ClearStates();
    // Keeps the body busy, so that post-shot ending at once cannot be put down to a body that was
    // idle anyway.
    body->SetUpdatable(new BodyMotion(body, 3, false), true);
    ASSERT_FALSE(body->IsIdle());
    control->RunState(PCSHELL_POSTSHOT);
    EXPECT_EQ(control->PeekState(), PCSHELL_FINISHTURN);

    // Without acceleration the address is the common one: the motion plays.
    AIValues::SetAcceleratePlay(false);
    // The motion started for the post-shot check must finish first, so that the address begins
    // with an idle body.
    body->WaitForIdle();
    control->ClearStates();
    control->RunState(PCSHELL_ADDRESS);
    // Still the two flushes from the accelerated part, so the common address added none.
    EXPECT_EQ(models->GetFlushCount(), flushes + 2);
}

TEST_F(ComputerControlTest, IdleWhileInPreShotRunsOnlyOnSeventyOrMore) {
    StartComputers(1, true);
    PlayerControlShell* control = Control(0);
    BodyC* body = control->GetPlayerCommand().GetPlayer()->GetBody();
    ASSERT_NE(body, nullptr);
    constexpr int Rolls = 40;
    // Seeding twice with the same number replays the same series: the first pass records the
    // rolls, the second lets the control use them. This holds only while each pass of the loop
    // below draws exactly one random number, so an extra draw in the idle step would shift the
    // later rolls.
    randomize(23);
    std::vector<int> dice;
    for (int i = 0; i < Rolls; ++i)
        dice.push_back(random(100));
    randomize(23);
    int ran = 0;
    for (int i = 0; i < Rolls; ++i) {
        SCOPED_TRACE(i);
        control->ClearStates();
        control->AddState(PCSHELL_PRESHOT);
        // The queued motion serves as a probe: an idle step that runs takes it off the queue, and
        // one that is skipped leaves it there.
        control->QueueMotion(5, 0);
        body->WaitForIdle();
        control->RunState(PCSHELL_IDLE);
        const bool played = control->GetNumQueuedMotions() == 0;
        // A roll of 69 leaves the motion waiting and a roll of 70 plays it.
        EXPECT_EQ(played, dice[i] >= 70);
        ran += played ? 1 : 0;
        // The check needs an empty queue at the start of each roll, as a motion left by a roll
        // below 70 would keep the count above 0.
        control->ResetStates();
    }
    // Makes sure the seed gave rolls on both sides of 70; otherwise the loop would have tested one
    // outcome alone.
    EXPECT_GT(ran, 0);
    EXPECT_LT(ran, Rolls);
    // Without 107 queued the idle step always runs.
    control->ClearStates();
    control->QueueMotion(5, 0);
    body->WaitForIdle();
    control->RunState(PCSHELL_IDLE);
    EXPECT_EQ(control->GetNumQueuedMotions(), 0u);
}
