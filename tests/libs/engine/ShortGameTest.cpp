// The short game as a player plays it: the shipped golfer (a new career golfer) swings by a click
// on himself with the club and shot type the game proposed at each turn. From the fairway and
// from the rough, at pitching and chipping distances, the ball must go about as far as the
// proposal meant; the rough takes a little off, longer rough more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "common/CourseTestSupport.h"
#include "interfaces/Course.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Hole.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/Clubs.h"
#include "libs/engine/SwingModel.h"
#include "platform/Clock.h"

namespace {

constexpr float ShortGameYard = engine::InchesPerYard;

class ShortGameRecorder : public SwingMessageCallBackC {
public:
    void SendRemoteSwing(SWINGINFO_MSG*) override {}
};

class ShortGame : public ::testing::Test {
protected:
    void Start(int rough) {
        platform::UseVirtualClock(true, 5000);
        m_Kernel = std::make_unique<CGolfKernel>();
        m_Settings = CSystemCommand().GetGameSettings();
        m_Settings->CourseGuid(QuillonHeath);
        m_Settings->FirstHoleNumber(1);
        m_Settings->LastHoleNumber(18);
        m_Settings->TypeOfPlay(TypeOfPlay_1);
        m_Settings->WindSpeed(static_cast<WINDSPEED>(0));
        m_Settings->RoughLength(static_cast<ROUGHLENGTH>(rough));
        char path[MAX_PATH];
        CourseInfoC::GetStatsFile(path, &QuillonHeath);
        std::filesystem::remove(path);
        // The golfer the game ships: a career golfer as created, who swings by a click on himself.
        auto* ref = new PlayerReference(PlayerType_Career);
        m_Golfer = ref->GetPlayer();
        m_Golfer->SetName("Shipped");
        m_Golfer->SetControlMethod(DefaultControlMethod);
        m_Settings->GetSelectedPlayers()->push_back(ref);
        m_Settings->WatchGroup(0);
        m_Game = std::make_unique<CGameCommand>();
        m_Command = std::make_unique<PlayerCommand>();
        m_Game->Create(0);
        ASSERT_EQ(m_Game->StartGame(), 1);
        ASSERT_EQ(m_Game->StartHole(), 1);
        ASSERT_TRUE(m_Command->Select(0, 0));
        m_Course = m_Kernel->CourseManager()->GetCourse(-1);
        ASSERT_NE(m_Course, nullptr);
        m_Layout = m_Course->GetHoleLayout(1);
        ASSERT_NE(m_Layout, nullptr);
        m_Pin = *m_Golfer->GetCurrentHole()->PinPosition();
    }
    void TearDown() override {
        m_Command.reset();
        m_Game.reset();
        if (m_Settings)
            m_Settings->FlushSelectedPlayers();
        m_Kernel.reset();
        platform::UseVirtualClock(false);
    }

    // A spot of the lie at the distance from the pin (or up to a few yards beyond where the green
    // is larger), as near the way in from the tee as it can be; yards becomes its distance.
    bool SpotAt(DWORD lie, float& yards, Position& spot) const {
        const APosition tee = m_Layout->GetTee(2).Position;
        const float back = engine::HeadingTo(m_Pin, tee);
        for (float reach = yards; reach <= yards + 8.0f; reach += 1.0f)
            for (int step = 0; step <= 157; ++step)
                for (const float side : {1.0f, -1.0f}) {
                    const float heading = back + side * 0.02f * static_cast<float>(step);
                    const float x = m_Pin.x + std::sin(heading) * reach * ShortGameYard;
                    const float z = m_Pin.z + std::cos(heading) * reach * ShortGameYard;
                    if (engine::LieAt(*m_Layout, x, z) == lie) {
                        spot = engine::PlaceOnHole(*m_Layout, m_Course, x, z);
                        yards = reach;
                        return true;
                    }
                }
        return false;
    }

    // How far the ball goes, shot by shot, from the spot with what the game proposes there.
    std::vector<float> PlayFrom(const Position& spot, int shots) {
        std::vector<float> lengths;
        for (int i = 0; i < shots; ++i) {
            // The hole afresh each time: a hole ends at its stroke limit.
            EXPECT_EQ(m_Game->StartHole(), 1);
            Position start = spot;
            m_Command->MoveBall(&start);
            m_Command->StartTurn();
            randomize(1000 + i);
            ShortGameRecorder recorder;
            EXPECT_TRUE(m_Command->Swing(&recorder));
            m_Command->WaitForBall();
            lengths.push_back(engine::GroundDistance(spot.GetLocation(), m_Golfer->GetBallPosition()->GetLocation()) /
                              ShortGameYard);
        }
        return lengths;
    }

    std::unique_ptr<CGolfKernel> m_Kernel;
    CGameSettings* m_Settings = nullptr;
    CPlayer* m_Golfer = nullptr;
    std::unique_ptr<CGameCommand> m_Game;
    std::unique_ptr<PlayerCommand> m_Command;
    CCourse* m_Course = nullptr;
    const CCourseHole* m_Layout = nullptr;
    APosition m_Pin;
};

float Median(std::vector<float> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct ShortGameCase {
    const char* Name;
    DWORD Lie;
    int Rough;    // the round's rough: 1 short, 2 medium, 3 long
    float Yards;
};

TEST_F(ShortGame, ProposedPitchesAndChipsGoTheirDistance) {
    const ShortGameCase cases[] = {
        {"fairway 68 yd", Lie_InFairway, 2, 68.0f}, {"fairway 42 yd", Lie_InFairway, 2, 42.0f},
        {"fairway 25 yd", Lie_InFairway, 2, 25.0f}, {"short rough 68 yd", Lie_InRough, 1, 68.0f},
        {"short rough 34 yd", Lie_InRough, 1, 34.0f}, {"short rough 13 yd", Lie_InRough, 1, 13.0f},
        {"medium rough 68 yd", Lie_InRough, 2, 68.0f}, {"medium rough 42 yd", Lie_InRough, 2, 42.0f},
        {"medium rough 13 yd", Lie_InRough, 2, 13.0f},
    };
    for (const ShortGameCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        Start(c.Rough);
        Position spot;
        float yards = c.Yards;
        ASSERT_TRUE(SpotAt(c.Lie, yards, spot));
        const float median = Median(PlayFrom(spot, 151));
        EXPECT_NEAR(median, yards, 0.1f * yards);
    }
}

} // namespace
