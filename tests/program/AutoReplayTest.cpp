// A shot worth seeing again is replayed by itself: in a round, a human golfer holes a long putt;
// the round keeps an automatically named replay of it, plays it back (the interface fades out
// and in around it) and then goes on to the hole's end. An ordinary putt is not replayed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/Body.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameManager.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/TriClickMeter.h"
#include "libs/engine/Clubs.h"
#include "libs/engine/GolfGame.h"
#include "libs/engine/SwingModel.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "program/ScreenDriver.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"
#include "shell/SaveFolder.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

// A spot of the green at about the distance from the pin (inches), with the putter's power
// that holes the putt from there, as the engine's shot model plays it.
struct AutoReplayPutt {
    Position Spot;
    float Aim = 0.0f;
    float Power = 0.0f;
};

std::optional<AutoReplayPutt> FindHoledPutt(CGolfGame& game, float distance) {
    const CCourseHole* layout = game.GetLayout(game.GetHoleNumber());
    if (!layout)
        return std::nullopt;
    const APosition pin = game.PinPosition();
    for (int direction = 0; direction < 16; ++direction) {
        const float heading = static_cast<float>(direction) * 3.14159265f / 8.0f;
        const float x = pin.x + std::sin(heading) * distance, z = pin.z + std::cos(heading) * distance;
        if ((engine::LieAt(*layout, x, z) & Lie_OnGreen) == 0)
            continue;
        AutoReplayPutt putt;
        putt.Spot = engine::PlaceOnHole(*layout, game.Course(), x, z);
        engine::ShotInput input;
        input.Greens = engine::ConditionsOf(game.Settings()).Greens;
        // The greens slope: aimed where the engine's read of the break says.
        float flat = 0.0f;
        engine::ReadPutt(*layout, putt.Spot.GetLocation(), pin, input.Greens, putt.Aim, flat);
        input.From = putt.Spot.GetLocation();
        input.FromLie = putt.Spot.m_LieFlags;
        input.Club = engine::Club_Putter;
        input.Aim = putt.Aim;
        // The middle of the powers that drop it: on a slope a firmer putt also breaks less.
        int least = 0, most = 0;
        for (int step = 1; step <= 1000 && (least == 0 || most == step - 1); ++step) {
            input.Power = static_cast<float>(step) / 1000.0f;
            if (engine::PlayShot(*layout, game.Course(), pin, input).Holed) {
                least = least == 0 ? step : least;
                most = step;
            }
        }
        if (least > 0) {
            putt.Power = static_cast<float>(least + most) / 2000.0f;
            return putt;
        }
    }
    return std::nullopt;
}

std::vector<std::string> AutoReplayFiles() {
    char folder[MAX_PATH] = {};
    GetSaveFolderPath(folder);
    std::string native;
    platform::ToNativePath(folder, native);
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(native, ec))
        names.push_back(entry.path().filename().string());
    return names;
}

class AutoReplayTest : public ScreenTest {
protected:
    GameLevelShell* Level() {
        auto* session = Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr;
        return session ? session->GetLevelShell() : nullptr;
    }
    PlayerControlShell* Control() {
        GameLevelShell* level = Level();
        return level && !level->GetGameList().empty() ? level->GetGameList().front()->GetPlayerControl(0) : nullptr;
    }

    // The human's putt on the hole from about the distance (inches) from the pin: while he
    // waits for his turn his ball is put on the green there, so that his turn starts at it;
    // with the putter in his hands aimed for the break and the power the engine's model needs to hole
    // it, the space bar over him swings and the meter is clicked as a good player clicks it.
    void PuttFrom(int hole, float distance) {
        ASSERT_TRUE(RunUntil([&] {
            PlayerControlShell* control = Control();
            return control && control->GetGameCommand().GetHoleNumber() == hole &&
                   control->GetPlayerCommand().GetPlayer()->GetStrokesThisHole() == 0 &&
                   (control->GetState() == PCSHELL_WAITTURN || control->FindState(PCSHELL_WAITTURN, false) >= 0);
        }, 5000));
        PlayerControlShell* control = Control();
        CPlayer* golfer = control->GetPlayerCommand().GetPlayer();
        CGolfGame* game = CGolfKernel::GetKernel()->GameManager()->GetGame(control->GetGameId());
        ASSERT_NE(game, nullptr);
        const std::optional<AutoReplayPutt> putt = FindHoledPutt(*game, distance);
        ASSERT_TRUE(putt.has_value()) << "no green spot at that distance that a putt holes from";
        PlayerCommand command;
        ASSERT_TRUE(command.Select(control->GetGameId(), 0));
        Position spot = putt->Spot;
        command.MoveBall(&spot);
        ASSERT_TRUE(RunUntil([&] { return IsReadyToSwingOnScreen(Level(), control); }, 5000));
        golfer->SetLastClub(static_cast<char>(engine::Club_Putter));
        golfer->SetAimAngleDontRotateBody(putt->Aim);
        const int strokes = golfer->GetStrokesThisHole();
        // The meter's clicks as the bar runs, in its own frames: the power where the putt
        // needs it, the direction on the mark as the bar comes back.
        const float target = putt->Power * 100.0f;
        bool powerClicked = false, directionClicked = false;
        float lastValue = -1.0f;
        OnFrame = [&](std::uint64_t) {
            TriClickMeter* meter = golfer->ClickMeter();
            if (!meter || meter->IsIdle())
                return;
            const float value = meter->CurrentValue();
            // On the frame nearest the target: the bar moves a step each frame.
            const float stepAhead = lastValue >= 0.0f && value > lastValue ? value - lastValue : 0.0f;
            lastValue = value;
            if (!meter->IsPowerSet() && !powerClicked && value + stepAhead * 0.5f >= target) {
                powerClicked = true;
                platform::InjectMouse(WM_LBUTTONDOWN, 500, 400);
            } else if (meter->IsPowerSet() && !directionClicked && value <= 0.8f) {
                directionClicked = true;
                platform::InjectMouse(WM_LBUTTONDOWN, 500, 400);
            }
        };
        // The swing cursor over him, then the space bar.
        for (int attempt = 0; attempt < 50 && golfer->GetStrokesThisHole() == strokes; ++attempt) {
            MoveMouse(golfer->GetBody()->GetMainDirtyRect().CenterPoint());
            RunFrames(2);
            if (Level()->GetCamera()->CanStartSwing())
                PressKey(VK_SPACE);
            RunFrames(1);
        }
        OnFrame = nullptr;
        ASSERT_GT(golfer->GetStrokesThisHole(), strokes)
            << "the putt was not played: state " << control->GetState() << ", swing cursor "
            << (GetCursor() == CameraShell::GetSwingCursor()) << ", at his ball " << command.AtBallPosition();
    }
};

} // namespace

TEST_F(AutoReplayTest, ALongPuttHoledIsReplayedAndKeptAndAShortOneIsNot) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 5000));
    SetUpLocalRound(TypeOfPlay_1, 1, 2, 0, {{PlayerType_Human, "Ash", 0, ControlMethod1024}});
    ASSERT_TRUE(StartRoundFromRoot());
    std::string replayName;
    ASSERT_TRUE(GetString(26539, replayName));
    auto replaying = [&] {
        PlayerControlShell* control = Control();
        return control && (control->GetState() == PCSHELL_REPLAYWAIT || control->FindState(PCSHELL_REPLAYWAIT, false) >= 0);
    };

    // Hole 1: holed from 12 yards. The replay is kept under an automatic name, and plays.
    PuttFrom(1, 12.0f * 36.0f);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_SaveRestore); }, 600)) << "no replay kept";
    ASSERT_TRUE(RunUntil(replaying, 600)) << "the replay never played";
    ASSERT_TRUE(RunUntil([&] { return !replaying(); }, 3000)) << "the replay never ended";
    const std::vector<std::string> files = AutoReplayFiles();
    EXPECT_EQ(std::count_if(files.begin(), files.end(),
                            [&](const std::string& name) { return name.rfind(replayName + " ", 0) == 0; }),
              1)
        << testing::PrintToString(files);

    // Then the hole ends as usual and the next starts; a putt from 5 feet is no replay.
    PuttFrom(2, 5.0f * 12.0f);
    ASSERT_FALSE(HasFatalFailure());
    bool replayed = false;
    RunUntil([&] {
        replayed = replayed || replaying();
        return false;
    }, 400);
    EXPECT_FALSE(replayed);
    EXPECT_EQ(std::count(ScreenIds.begin(), ScreenIds.end(), Screen_SaveRestore), 1);
}

} // namespace vxtest
