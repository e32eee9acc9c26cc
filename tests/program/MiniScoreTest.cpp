// The mini scorecard in a quick round: a line per golfer with strokes and score, the arrows step
// the modes, and the length of a shot played shows on the strip for seven seconds, the strip then
// fades over 600 ms and the text clears 600 ms later; a new hole clears it at once.
#include <gtest/gtest.h>

#include <string>

#include "app/ScreenIds.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/MiniScoreShell.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Body.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/TextInfo.h"
#include "platform/Clock.h"
#include "program/ScreenDriver.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"
#include "shell/controls/ListBoxShell.h"

namespace vxtest {
namespace {

constexpr const char* MiniCourse = "{439FAB7F-8287-46C7-BFFA-8760E32E6666}";

class MiniScoreTest : public ScreenTest {
protected:
    GameLevelShell* Level() {
        auto* session = Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr;
        return session ? session->GetLevelShell() : nullptr;
    }
    InterfaceControlShell* Hud() {
        GameLevelShell* level = Level();
        InterfaceControlShell* hud = level ? level->GetInterfaceControl() : nullptr;
        return hud && hud->IsEntered() ? hud : nullptr;
    }
    InterfaceControlShell* StartRound() {
        if (!RunUntil([&] { return Took(Screen_MainMenu); }, 5000))
            return nullptr;
        SetUpLocalRound(TypeOfPlay_1, 1, 2, 0, {{PlayerType_Human, "Ash"}, {PlayerType_AI, "Birch"}}, MiniCourse);
        if (!StartRoundFromRoot())
            return nullptr;
        OnFrame = [this](std::uint64_t) {
            if (GameLevelShell* level = Level(); level && Hud())
                level->ProcessChild(Hud());
        };
        if (!RunUntil([&] { return Hud() != nullptr; }, 5000))
            return nullptr;
        RunFrames(3);
        MessageInput fadeIn;
        fadeIn.Code = GM_FADEIN;
        Root()->OnMessage(&fadeIn);
        RunFrames(2);
        return Hud();
    }
    static std::vector<std::string> Lines(MiniScoreShell* panel) {
        return panel->GetList()->GetListInfo()->Lines();
    }
    static std::string Text(AnimatedText* text) {
        std::string out;
        text->GetText(out);
        return out;
    }
};

TEST_F(MiniScoreTest, LinesPerGolferArrowsAndTheShotLengthOnItsClock) {
    InterfaceControlShell* hud = StartRound();
    ASSERT_NE(hud, nullptr);
    MiniScoreShell* panel = hud->GetMiniScore();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(hud->FindIndicator(IndicatorId_MiniScore), panel);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->GetPoint(), CPoint(564, 11));

    // A line per golfer in the game's order: alias, strokes on this hole, score.
    hud->QueueState(InterfaceControlShell::State_MiniScore);
    RunFrames(2);
    CGameCommand game(hud->GetGame());
    ASSERT_EQ(game.GetNumPlayers(), 2);
    std::vector<std::string> lines = Lines(panel);
    ASSERT_EQ(lines.size(), 2u);
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    for (int i = 0; i < 2; ++i) {
        CPlayer* golfer = game.GetPlayer(i);
        std::string score;
        settings->GetScoreText(score, golfer->TotalScore(), true);
        EXPECT_EQ(lines[static_cast<size_t>(i)], std::string(golfer->GetAlias()) + "\t" +
                                                     std::to_string(golfer->GetStrokesThisHole()) + "\t" + score);
    }
    EXPECT_EQ(Text(panel->GetTitle()), TextOfId(25302));
    EXPECT_EQ(Text(panel->GetHoleText()), MiniScoreShell::HoleText(1));

    // The arrows: next to the longest drives, previous back to the scores.
    Click(panel->GetNextArrowRect().CenterPoint());
    RunFrames(1);
    EXPECT_EQ(panel->GetMode(), 1);
    EXPECT_EQ(Text(panel->GetTitle()), TextOfId(25303));
    EXPECT_EQ(Lines(panel).size(), 2u);
    Click(panel->GetPreviousArrowRect().CenterPoint());
    RunFrames(1);
    EXPECT_EQ(panel->GetMode(), 0);

    // The human plays his tee shot; when the ball rests the level runs the shot-done state.
    PlayerControlShell* control = Level()->GetGameList().front()->GetPlayerControl(0);
    ASSERT_NE(control, nullptr);
    CPlayer* golfer = control->GetPlayerCommand().GetPlayer();
    ASSERT_TRUE(golfer && golfer->IsLocalHuman());
    golfer->SetControlMethod(ControlMethod256);
    ASSERT_TRUE(RunUntil(
        [&] {
            return control->GetState() == PCSHELL_PRESHOT && hud->CanLocalPlayerAim() && Level()->GetCamera() &&
                   Level()->GetCamera()->CanStartSwing() && golfer->GetBody() &&
                   !golfer->GetBody()->GetMainDirtyRect().IsRectEmpty();
        },
        5000));
    const Position tee = *golfer->GetPosition();
    const POINT on = golfer->GetBody()->GetMainDirtyRect().CenterPoint();
    MoveMouse(on);
    RunFrames(1);
    Click(on);
    ASSERT_TRUE(RunUntil([&] { return control->GetPlayerCommand().IsBallInFlight(); }, 50));
    ASSERT_TRUE(RunUntil([&] { return !control->GetPlayerCommand().IsBallInFlight(); }, 5000));
    // The length is measured from where the golfer played; our engine moves his position to the
    // ball at once when it rests, so the shot's start is put back for the measure.
    golfer->UpdatePosition(&tee);
    hud->SelectPlayer(0);
    // The HUD slid out for the flight comes back as at the next turn.
    hud->ShowAllIndicators(0);
    RunFrames(1);
    ASSERT_TRUE(panel->IsOpen());
    hud->QueueState(InterfaceControlShell::State_ShotDone);
    RunFrames(2);
    const std::string length = Text(panel->GetDistanceText());
    ASSERT_FALSE(length.empty());
    EXPECT_EQ(length.find('#'), std::string::npos) << length;
    EXPECT_FALSE(panel->IsDistancePending());
    // Fading in over 600 ms.
    platform::AdvanceClock(300);
    RunFrames(1);
    EXPECT_GT(panel->GetStrip()->GetAlpha(), 0.2f);
    EXPECT_LT(panel->GetStrip()->GetAlpha(), 0.8f);
    platform::AdvanceClock(400);
    RunFrames(1);
    EXPECT_FLOAT_EQ(panel->GetStrip()->GetAlpha(), 1.0f);

    // Seven seconds in all: the strip starts to fade, the text stays until 600 ms later.
    platform::AdvanceClock(6200);
    RunFrames(1);
    EXPECT_FLOAT_EQ(panel->GetStrip()->GetAlpha(), 1.0f);
    platform::AdvanceClock(200);
    RunFrames(1);
    EXPECT_EQ(panel->GetStrip()->GetFadeState(), FadeState_Out);
    platform::AdvanceClock(500);
    RunFrames(1);
    EXPECT_EQ(Text(panel->GetDistanceText()), length);
    platform::AdvanceClock(200);
    RunFrames(1);
    EXPECT_FLOAT_EQ(panel->GetStrip()->GetAlpha(), 0.0f);
    EXPECT_EQ(Text(panel->GetDistanceText()), "");

    // A new length, then a new hole: it is cleared at once.
    golfer->UpdatePosition(&tee);
    panel->ShowShotDistance(golfer);
    RunFrames(2);
    ASSERT_EQ(Text(panel->GetDistanceText()), length);
    MessageInput started;
    started.Code = GM_HOLESTARTED;
    panel->OnMessage(&started);
    EXPECT_EQ(Text(panel->GetDistanceText()), "");
    EXPECT_FLOAT_EQ(panel->GetStrip()->GetAlpha(), 0.0f);
    platform::AdvanceClock(8000);
    RunFrames(1);
    EXPECT_EQ(Text(panel->GetDistanceText()), "");

    // Without a watched game no length is shown.
    settings->WatchGroup(-1);
    panel->ShowShotDistance(golfer);
    RunFrames(2);
    EXPECT_EQ(Text(panel->GetDistanceText()), "");
    EXPECT_FALSE(panel->IsDistancePending());
    settings->WatchGroup(0);
}

} // namespace
} // namespace vxtest
