// The control of a golfer played on another machine: a peer's swing waits for the camera and an
// idle body and is played once, synchronise records keep the golfer in step, hole-out records
// wait for their hole, a reset keeps only the newest record, and unusable records are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "interfaces/GameCommand.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "platform/Clock.h"
#include "round/GameShell.h"
#include "round/RemotePlayerControl.h"
#include "round/RoundTestFixture.h"

using namespace roundtest;

namespace {

class RemoteControlTest : public RoundTest {
protected:
    // A watched game on hole 1 whose first golfer is played on another machine (id 7); a local
    // human follows when asked.
    void StartRemote(bool withHuman = false) {
        m_Settings->WatchGroup(0);
        CPlayer* cedar = AddGolfer(PlayerType_RemoteHuman, "Cedar");
        cedar->SetRemoteID(7);
        if (withHuman)
            AddGolfer(PlayerType_Human, "Ash");
        m_Game = StartGameShell(new GameShell(0));
        ASSERT_EQ(m_Game->GetGameCommand().StartHole(), 1);
        for (PlayerControlShell* control : m_Game->GetControls())
            control->ClearStates();
        m_Remote = dynamic_cast<RemotePlayerControl*>(m_Game->GetPlayerControl(0));
        ASSERT_NE(m_Remote, nullptr);
        m_Player = m_Remote->GetPlayerCommand().GetPlayer();
        ASSERT_NE(m_Player, nullptr);
    }
    int Step() {
        platform::AdvanceClock(20);
        m_Game->ProcessChild(m_Remote);
        return m_Remote->GetState();
    }
    bool Queued(int state) { return m_Remote->FindState(state, false) >= 0; }
    APosition Ball() { return m_Player->GetBallPosition()->GetLocation(); }

    // A swing record from where the ball lies, with a club the golfer carries.
    SWINGINFO_MSG SwingAtBall(float dx = 0.0f) {
        SWINGINFO_MSG swing;
        const APosition ball = Ball();
        swing.SwingX = ball.x + dx;
        swing.SwingY = ball.y;
        swing.SwingZ = ball.z;
        swing.Club = m_Player->GetLastClub();
        swing.AimAngle = m_Player->AimAngle();
        return swing;
    }
    PlayerInformation Record(int hole, int strokes, float x) {
        PlayerInformation record;
        record.HoleNumber = static_cast<SHORT>(hole);
        record.Strokes = static_cast<SHORT>(strokes);
        record.PlayerPosition = Position(x, 0.0f, 10.0f);
        record.BodyPosition = Position(x, 0.0f, 10.0f);
        return record;
    }
    template <class T>
    bool Offer(int code, DWORD subType, const T& payload, int game = 0, int player = 0) {
        NetworkPacket packet(static_cast<DWORD>(code), PacketFlags_Event, sizeof payload,
                             reinterpret_cast<const unsigned char*>(&payload));
        packet.SetSubType(subType);
        packet.SetGameID(static_cast<DWORD>(game));
        packet.SetPlayerID(static_cast<DWORD>(player));
        MessageInput message;
        message.Code = code;
        message.Param = reinterpret_cast<std::intptr_t>(&packet);
        return m_Remote->OnMessage(&message);
    }
    void Focus(int index) {
        MessageInput message;
        message.Code = GM_CAMERAFOCUSED;
        message.Param = reinterpret_cast<std::intptr_t>(&index);
        m_Remote->OnMessage(&message);
    }

    GameShell* m_Game = nullptr;
    RemotePlayerControl* m_Remote = nullptr;
    CPlayer* m_Player = nullptr;
};

// The peer's shot: 171 waits for the camera and an idle body, then 103 plays the record once;
// a 103 without a record waits and moves nothing.
TEST_F(RemoteControlTest, SwingWaitsForTheCameraThenPlaysTheRecordOnce) {
    StartRemote();
    const APosition tee = Ball();
    EXPECT_TRUE(Offer(PKT_SWING, 0, SwingAtBall()));
    EXPECT_EQ(m_Remote->GetNumQueuedSwings(), 1u);
    EXPECT_TRUE(Queued(PCSHELL_WAITSWING));

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Step(), PCSHELL_WAITSWING) << "no camera yet, frame " << i;
    EXPECT_EQ(m_Remote->GetNumQueuedSwings(), 1u);
    EXPECT_EQ(Ball(), tee);

    Focus(0);
    EXPECT_TRUE(m_Remote->IsReady());
    bool swung = false;
    for (int i = 0; i < 600 && !swung; ++i)
        swung = Step() == PCSHELL_SWING;
    ASSERT_TRUE(swung);
    EXPECT_EQ(m_Remote->GetNumQueuedSwings(), 0u);
    EXPECT_FALSE(m_Remote->IsReady());
    EXPECT_TRUE(Queued(PCSHELL_WAITBALL));
    EXPECT_EQ(m_Player->GetSwing(), nullptr) << "the record is used once";

    // Another swing step without a record waits for one.
    m_Remote->ClearStates();
    m_Remote->AddState(PCSHELL_SWING);
    EXPECT_EQ(Step(), PCSHELL_SWING);
    EXPECT_EQ(Step(), PCSHELL_SWING);
    EXPECT_FALSE(Queued(PCSHELL_WAITBALL));
}

// The camera reaction prepares the swing: a record within 0.1 of the ball leaves the ball where
// it is, one farther away puts the ball at the record's place.
TEST_F(RemoteControlTest, CameraMovesTheBallOnlyForARecordAwayFromIt) {
    StartRemote();
    struct Case {
        float Offset;
        bool Moves;
    };
    for (const Case& c : {Case{0.05f, false}, Case{40.0f, true}}) {
        m_Remote->ResetStates();
        const APosition before = Ball();
        ASSERT_TRUE(Offer(PKT_SWING, 0, SwingAtBall(c.Offset)));
        Focus(0);
        const APosition now = Ball();
        if (c.Moves) {
            EXPECT_NEAR(now.x, before.x + c.Offset, 0.01f);
        } else {
            EXPECT_EQ(now, before) << "offset " << c.Offset;
        }
    }
}

// 167 waits for the peer's synchronise record and applies it; under ready play with one local
// human the records are dropped unapplied.
TEST_F(RemoteControlTest, ShotCompleteWaitsForTheSynchronizeRecord) {
    StartRemote(true);
    CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    ASSERT_NE(machine, nullptr);
    machine->ReadyPlay(ReadyPlay_Off);
    m_Remote->AddState(PCSHELL_SHOTCOMPLETE);
    EXPECT_EQ(Step(), PCSHELL_SHOTCOMPLETE);
    EXPECT_EQ(Step(), PCSHELL_SHOTCOMPLETE);
    Offer(PKT_SYNCHRONIZE, SUB_SYNCHRONIZE, Record(1, 1, 123.0f));
    EXPECT_EQ(m_Remote->GetNumQueuedSynchronize(), 1u);
    EXPECT_EQ(Step(), PCSHELL_SHOTCOMPLETE);
    EXPECT_EQ(m_Remote->PeekState(), PCSHELL_BALLATREST);
    EXPECT_FLOAT_EQ(m_Player->GetPosition()->GetLocation().x, 123.0f);
    EXPECT_EQ(m_Remote->GetNumQueuedSynchronize(), 0u);

    machine->ReadyPlay(ReadyPlay_On);
    m_Remote->ClearStates();
    Offer(PKT_SYNCHRONIZE, SUB_SYNCHRONIZE, Record(1, 2, 456.0f));
    ASSERT_EQ(m_Remote->GetNumQueuedSynchronize(), 1u);
    m_Remote->AddState(PCSHELL_SHOTCOMPLETE);
    EXPECT_EQ(Step(), PCSHELL_SHOTCOMPLETE);
    EXPECT_EQ(m_Remote->PeekState(), PCSHELL_BALLATREST);
    EXPECT_EQ(m_Remote->GetNumQueuedSynchronize(), 0u);
    EXPECT_FLOAT_EQ(m_Player->GetPosition()->GetLocation().x, 123.0f) << "dropped, not applied";
    machine->ReadyPlay(ReadyPlay_Off);
}

// Hole-out records: the pre-shot step takes one for the current hole once the strokes are there;
// the hole-out step applies it and keeps one for a later hole; without a record 145 waits.
TEST_F(RemoteControlTest, HoleOutRecordsMatchTheHoleAndStrokes) {
    StartRemote();
    const int hole = m_Player->RunningHoleNumber(-1);
    m_Remote->AddState(PCSHELL_HOLEOUT);
    EXPECT_EQ(Step(), PCSHELL_HOLEOUT);
    EXPECT_EQ(Step(), PCSHELL_HOLEOUT) << "145 waits for the record";

    m_Remote->ClearStates();
    m_Remote->RequestHoleOut(Record(hole, 3, 1.0f));
    m_Remote->RequestHoleOut(Record(hole + 1, 4, 2.0f));
    m_Remote->ClearStates();
    m_Remote->SetReady(false);
    m_Remote->AddState(PCSHELL_PRESHOT);
    EXPECT_EQ(Step(), PCSHELL_PRESHOT);
    EXPECT_EQ(m_Remote->PeekState(), PCSHELL_PRESHOT) << "strokes not reached: waits for the camera";
    m_Player->SetStrokesThisHole(3);
    EXPECT_EQ(Step(), PCSHELL_PRESHOT);
    EXPECT_EQ(m_Remote->PeekState(), PCSHELL_HOLEOUT);

    m_Remote->ClearStates();
    m_Remote->AddState(PCSHELL_FINISHTURN);
    m_Remote->AddStateFront(PCSHELL_HOLEOUT);
    EXPECT_EQ(Step(), PCSHELL_HOLEOUT);
    EXPECT_EQ(m_Remote->GetNumQueuedHoleOuts(), 1u) << "the later hole's record stays";
    EXPECT_FALSE(Queued(PCSHELL_FINISHTURN));
    EXPECT_TRUE(Queued(PCSHELL_HOLEDOUT));
}

// A reset frees swings and drops and applies only the newest synchronise record; the hole-out
// records wait on.
TEST_F(RemoteControlTest, ResetAppliesOnlyTheNewestSynchronizeRecord) {
    StartRemote();
    ASSERT_TRUE(Offer(PKT_SWING, 0, SwingAtBall()));
    Position drop(1.0f, 0.0f, 1.0f);
    ASSERT_TRUE(Offer(PKT_DROP, SUB_DROP_POSITION, drop));
    for (float x : {10.0f, 20.0f, 30.0f}) {
        PlayerInformation record = Record(1, 2, x);
        record.BaseFlags = x == 30.0f ? static_cast<DWORD>(PlayerFlag_MustDrop) : 0u;
        m_Remote->QueueSynchronize(record);
    }
    m_Remote->RequestHoleOut(Record(2, 4, 0.0f));
    m_Remote->ResetStates();
    EXPECT_EQ(m_Remote->GetNumQueuedSwings(), 0u);
    EXPECT_EQ(m_Remote->GetNumQueuedDrops(), 0u);
    EXPECT_EQ(m_Remote->GetNumQueuedSynchronize(), 0u);
    EXPECT_EQ(m_Remote->GetNumQueuedHoleOuts(), 1u);
    EXPECT_FLOAT_EQ(m_Player->GetPosition()->GetLocation().x, 30.0f);
    EXPECT_TRUE(m_Player->MustDrop());
    EXPECT_EQ(m_Player->GetStrokesThisHole(), 2);
    EXPECT_EQ(m_Remote->PeekState(), 0) << "nothing queued";
}

// A drop step without the peer's position waits; with it the golfer drops there.
TEST_F(RemoteControlTest, DropWaitsForThePeersPosition) {
    StartRemote();
    m_Remote->AddState(PCSHELL_DROPBALL);
    EXPECT_EQ(Step(), PCSHELL_DROPBALL);
    EXPECT_EQ(m_Remote->PeekState(), PCSHELL_DROPBALL);
    const APosition ball = Ball();
    Position drop(ball.x + 12.0f, ball.y, ball.z);
    m_Remote->ClearStates();
    ASSERT_TRUE(Offer(PKT_DROP, SUB_DROP_POSITION, drop));
    EXPECT_EQ(Step(), PCSHELL_DROPBALL);
    EXPECT_EQ(m_Remote->GetNumQueuedDrops(), 0u);
    EXPECT_EQ(m_Remote->GetDropPosition().GetLocation(), drop.GetLocation());
}

// Records a peer cannot mean are refused before they reach a queue.
TEST_F(RemoteControlTest, UnusableRecordsAreRefused) {
    StartRemote();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct SwingCase {
        const char* Name;
        void (*Spoil)(SWINGINFO_MSG&, float, float);
        int Game;
        int Player;
    };
    const SwingCase swings[] = {
        {"nan aim", [](SWINGINFO_MSG& s, float n, float) { s.AimAngle = n; }, 0, 0},
        {"infinite position", [](SWINGINFO_MSG& s, float, float i) { s.SwingZ = i; }, 0, 0},
        {"unknown club", [](SWINGINFO_MSG& s, float, float) { s.Club = 99; }, 0, 0},
        {"negative club", [](SWINGINFO_MSG& s, float, float) { s.Club = -1; }, 0, 0},
        {"another golfer", [](SWINGINFO_MSG&, float, float) {}, 0, 1},
        {"another game", [](SWINGINFO_MSG&, float, float) {}, 1, 0},
    };
    for (const SwingCase& c : swings) {
        SWINGINFO_MSG swing = SwingAtBall();
        c.Spoil(swing, nan, inf);
        EXPECT_FALSE(Offer(PKT_SWING, 0, swing, c.Game, c.Player)) << c.Name;
    }
    const char shortSwing[100] = {};
    EXPECT_FALSE(Offer(PKT_SWING, 0, shortSwing)) << "short record";
    EXPECT_EQ(m_Remote->GetNumQueuedSwings(), 0u);

    EXPECT_FALSE(Offer(PKT_HOLEOUT, SUB_HOLEOUT, Record(73, 1, 0.0f))) << "hole out of range";
    EXPECT_FALSE(Offer(PKT_HOLEOUT, SUB_HOLEOUT, Record(1, -2, 0.0f))) << "negative strokes";
    EXPECT_FALSE(Offer(PKT_HOLEOUT, SUB_GOTOHOLE, Record(1, 1, 0.0f))) << "not a hole-out";
    EXPECT_EQ(m_Remote->GetNumQueuedHoleOuts(), 0u);
    Offer(PKT_SYNCHRONIZE, SUB_SYNCHRONIZE, Record(1, 1, inf));
    EXPECT_EQ(m_Remote->GetNumQueuedSynchronize(), 0u);
    EXPECT_FALSE(Offer(PKT_DROP, SUB_DROP_POSITION, Position(nan, 0.0f, 0.0f)));
    EXPECT_EQ(m_Remote->GetNumQueuedDrops(), 0u);
}

} // namespace
