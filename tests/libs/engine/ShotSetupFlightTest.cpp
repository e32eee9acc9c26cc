// The shot set-up a human golfer's swing is played with: the same swing from the same spot
// lands shorter or longer as the carry trim says, rolls on farther with more release, and the
// swing record carries the set-up so that a replay of it rests where the swing did.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "common/CourseTestSupport.h"
#include "interfaces/Body.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolfShot.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/TriClickMeter.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/Clubs.h"
#include "libs/engine/SwingModel.h"
#include "platform/Clock.h"

namespace {

class SetupSwingRecorder : public SwingMessageCallBackC {
public:
    void SendRemoteSwing(SWINGINFO_MSG* swing) override { Last = *swing; }
    SWINGINFO_MSG Last;
};

class ShotSetupFlight : public ::testing::Test {
protected:
    void SetUp() override {
        platform::UseVirtualClock(true, 5000);
        m_Kernel = std::make_unique<CGolfKernel>();
        m_Settings = CSystemCommand().GetGameSettings();
        m_Settings->CourseGuid(QuillonHeath);
        m_Settings->FirstHoleNumber(1);
        m_Settings->LastHoleNumber(18);
        m_Settings->TypeOfPlay(TypeOfPlay_1);
        m_Settings->WindSpeed(static_cast<WINDSPEED>(0));
        char path[MAX_PATH];
        CourseInfoC::GetStatsFile(path, &QuillonHeath);
        std::filesystem::remove(path);
        auto* ref = new PlayerReference(PlayerType_Human);
        m_Golfer = ref->GetPlayer();
        m_Golfer->SetName("Casey");
        m_Settings->GetSelectedPlayers()->push_back(ref);
        m_Golfer->ClickMeter(&m_Meter);
        m_Settings->WatchGroup(0);
        m_Game = std::make_unique<CGameCommand>();
        m_Command = std::make_unique<PlayerCommand>();
        m_Game->Create(0);
        ASSERT_EQ(m_Game->StartGame(), 1);
        ASSERT_EQ(m_Game->StartHole(), 1);
        ASSERT_TRUE(m_Command->Select(0, 0));
        m_Start = *m_Golfer->GetBallPosition();
    }
    void TearDown() override {
        m_Golfer->ClickMeter(nullptr);
        m_Command.reset();
        m_Game.reset();
        m_Settings->FlushSelectedPlayers();
        m_Kernel.reset();
        platform::UseVirtualClock(false);
    }

    struct Outcome {
        float Carry;
        float Roll;
        APosition Rest;
        SWINGINFO_MSG Record;
    };
    // A seven iron at half power straight down the hole from the tee, with the set-up.
    Outcome SwingWith(const GolfShotC& shot) {
        Position start = m_Start;
        m_Command->MoveBall(&start);
        m_Command->StartTurn();
        m_Golfer->SetLastClub(11);
        m_Golfer->SetAimAngleDontRotateBody(0.0f);
        m_Golfer->GetBody()->GetSkeleton()->SetShot(shot);
        m_Meter.SetSwingOverride(0.5f, 0.0f);
        // The same draw for the roll every time.
        randomize(17);
        SetupSwingRecorder recorder;
        EXPECT_TRUE(m_Command->Swing(&recorder));
        m_Command->WaitForBall();
        const SWINGINFO_MSG& kept = *m_Golfer->GetLastSwing();
        return Outcome{kept.Telemetry[5], kept.Telemetry[6], m_Golfer->GetBallPosition()->GetLocation(), recorder.Last};
    }

    std::unique_ptr<CGolfKernel> m_Kernel;
    CGameSettings* m_Settings = nullptr;
    CPlayer* m_Golfer = nullptr;
    TriClickMeter m_Meter{nullptr, 100.0f, CPoint(0, 0)};
    std::unique_ptr<CGameCommand> m_Game;
    std::unique_ptr<PlayerCommand> m_Command;
    Position m_Start;
};

TEST_F(ShotSetupFlight, TheCarryTrimAndTheReleaseMoveWhereTheBallLands) {
    const Outcome neutral = SwingWith(GolfShotC());
    ASSERT_GT(neutral.Carry, 0.0f);
    ASSERT_GT(neutral.Roll, 0.0f);

    struct Case {
        const char* name;
        ShotSetupType type;
        float value;
        float carryRatio; // carry / neutral carry
        float rollRatio;  // roll / carry, against the neutral one
    };
    const Case cases[] = {
        {"trim -0.05 (slider at 0)", ShotSetup_CarryTrim, -0.05f, 0.95f, 1.0f},
        {"trim +0.05 (slider at 1)", ShotSetup_CarryTrim, 0.05f, 1.05f, 1.0f},
        {"strength 0.75", ShotSetup_Strength, 0.75f, 0.75f, 1.0f},
        {"release 3 (chip)", ShotSetup_Release, 3.0f, 1.0f, 3.0f},
        {"spin 1.15", ShotSetup_Spin, 1.15f, 1.0f, 1.0f / 1.15f},
        {"lift only", ShotSetup_Lift, 0.5f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GolfShotC shot;
        shot.Adjust(c.type, c.value);
        const Outcome out = SwingWith(shot);
        EXPECT_NEAR(out.Carry / neutral.Carry, c.carryRatio, 0.01f);
        EXPECT_NEAR((out.Roll / out.Carry) / (neutral.Roll / neutral.Carry), c.rollRatio, 0.03f);
    }
}

TEST_F(ShotSetupFlight, TheSwingRecordReplaysTheSetUpAndOutsideValuesAreBounded) {
    GolfShotC chip;
    chip.Adjust(ShotSetup_Release, 3.0f);
    const Outcome played = SwingWith(chip);
    EXPECT_GT(played.Record.Telemetry2[1], 0.0f);

    // On another machine the golfer is remote and has no set-up of his own: his swing comes
    // from the record and rests at the same place.
    m_Golfer->ClickMeter(nullptr);
    m_Settings->FlushSelectedPlayers();
    auto* ref = new PlayerReference(PlayerType_RemoteHuman);
    m_Golfer = ref->GetPlayer();
    m_Golfer->SetName("Casey");
    m_Golfer->SetRemoteID(7);
    m_Settings->GetSelectedPlayers()->push_back(ref);
    CGameCommand game;
    game.Create(0);
    ASSERT_EQ(game.StartGame(), 1);
    ASSERT_EQ(game.StartHole(), 1);
    m_Golfer->SetSwing(&played.Record);
    PlayerCommand remote;
    ASSERT_TRUE(remote.SelectRemotePlayer(7));
    ASSERT_TRUE(remote.Swing(nullptr));
    remote.WaitForBall();
    EXPECT_NEAR(engine::GroundDistance(m_Golfer->GetBallPosition()->GetLocation(), played.Rest), 0.0f, 1.0f);

    // Values from outside stay within the model's bounds; not-a-number is ignored.
    GolfShotC wild;
    wild.Adjust(ShotSetup_Strength, 1e9f);
    wild.Adjust(ShotSetup_Spin, std::nanf(""));
    wild.Adjust(static_cast<ShotSetupType>(42), 3.0f);
    EXPECT_FLOAT_EQ(wild.Get(ShotSetup_Spin), 1.0f);
    EXPECT_LE(wild.CarryScale(), 5.0f);
    wild.Adjust(ShotSetup_Spin, 0.0f);
    EXPECT_LE(wild.RollScale(), 5.0f);
}

} // namespace
