// The mini scorecard in a quick round: a line per golfer with strokes and score, the arrows step
// the modes, and the length of a shot played shows on the strip for seven seconds, the strip then
// fades over 600 ms and the text clears 600 ms later; a new hole clears it at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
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
#include "platform/Backend.h"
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
        SetUpLocalRound(TypeOfPlay_1, 1, 2, 0, {{PlayerType_Human, "Ash"}, {PlayerType_Human, "Birch"}}, MiniCourse);
        if (!StartRoundFromRoot())
            return nullptr;
        if (!RunUntil([&] { return Hud() != nullptr; }, 5000))
            return nullptr;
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
    EXPECT_EQ(panel->GetPoint(), CPoint(564, 11));
    CGameCommand game(hud->GetGame());
    ASSERT_EQ(game.GetNumPlayers(), 2);

    // The first turn slides the HUD in and the level has the list filled.
    ASSERT_TRUE(RunUntil([&] { return panel->IsOpen() && Lines(panel).size() == 2; }, 3000));
    EXPECT_TRUE(panel->IsShown());
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    std::vector<std::string> lines = Lines(panel);
    for (int i = 0; i < 2; ++i) {
        CPlayer* golfer = game.GetPlayer(i);
        std::string score;
        settings->GetScoreText(score, golfer->TotalScore(), true);
        EXPECT_EQ(lines[static_cast<size_t>(i)], std::string(golfer->GetAlias()) + "\t" +
                                                     std::to_string(golfer->GetStrokesThisHole()) + "\t" + score);
    }
    EXPECT_EQ(Text(panel->GetTitle()), TextOfId(25302));
    EXPECT_EQ(Text(panel->GetHoleText()), MiniScoreShell::HoleText(1));
    EXPECT_NE(Text(panel->GetParText()), "PAR");

    // The arrows: next to the longest drives, previous back to the scores.
    Click(panel->GetNextArrowRect().CenterPoint());
    RunFrames(1);
    EXPECT_EQ(panel->GetMode(), 1);
    EXPECT_EQ(Text(panel->GetTitle()), TextOfId(25303));
    EXPECT_EQ(Lines(panel).size(), 2u);
    Click(panel->GetPreviousArrowRect().CenterPoint());
    RunFrames(1);
    EXPECT_EQ(panel->GetMode(), 0);

    // The golfer in focus plays his tee shot with a click on the ball.
    GameShell* shell = Level()->GetGameList().front();
    PlayerControlShell* control = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            control = shell->GetPlayerControl(hud->GetPlayer());
            return IsReadyToSwingOnScreen(Level(), control);
        },
        5000));
    CPlayer* golfer = control->GetPlayerCommand().GetPlayer();
    const int shooter = hud->GetPlayer();
    golfer->SetControlMethod(ControlMethod256);
    const APosition tee = golfer->GetBallPosition()->GetLocation();
    const POINT on = golfer->GetBody()->GetMainDirtyRect().CenterPoint();
    MoveMouse(on);
    RunFrames(1);
    Click(on);
    ASSERT_TRUE(RunUntil([&] { return control->GetPlayerCommand().IsBallInFlight(); }, 50));
    ASSERT_TRUE(RunUntil([&] { return !control->GetPlayerCommand().IsBallInFlight(); }, 5000));
    const APosition rest = golfer->GetBallPosition()->GetLocation();
    std::string distance, expected;
    PrintLongDistance(distance, tee.DistanceFrom(&rest), false);
    ASSERT_TRUE(FormatTextId(expected, 24108, distance.c_str()));
    std::transform(expected.begin(), expected.end(), expected.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });

    // The length of the shot is on the strip once the HUD is back for the next turn.
    ASSERT_TRUE(RunUntil(
        [&] { return panel->IsOpen() && !panel->IsDistancePending() && !Text(panel->GetDistanceText()).empty(); },
        3000));
    const DWORD shown = GetTickCount();
    EXPECT_EQ(Text(panel->GetDistanceText()), expected);
    // The turn's end had the list filled again: the stroke is counted on the golfer's line.
    lines = Lines(panel);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[static_cast<size_t>(shooter)].rfind(std::string(golfer->GetAlias()) + "\t1\t", 0), 0u)
        << lines[static_cast<size_t>(shooter)];
    ASSERT_TRUE(RunUntil([&] { return GetTickCount() - shown >= 300; }));
    EXPECT_GT(panel->GetStrip()->GetAlpha(), 0.2f);
    EXPECT_LT(panel->GetStrip()->GetAlpha(), 0.8f);
    ASSERT_TRUE(RunUntil([&] { return GetTickCount() - shown >= 700; }));
    EXPECT_FLOAT_EQ(panel->GetStrip()->GetAlpha(), 1.0f);

#ifdef VERDANIX_HAVE_SDL
    const std::filesystem::path shot = Scratch / "hud-mini-score.png";
    ASSERT_TRUE(platform::SaveScreenshot(shot.string()));
    if (const char* keep = std::getenv("VERDANIX_TEST_SHOTS"); keep && *keep)
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / "hud-mini-score.png",
                                   std::filesystem::copy_options::overwrite_existing);
#endif

    // Seven seconds in all: the strip starts to fade, the text stays until 600 ms later.
    ASSERT_TRUE(RunUntil([&] { return GetTickCount() - shown >= 6950; }));
    EXPECT_FLOAT_EQ(panel->GetStrip()->GetAlpha(), 1.0f);
    ASSERT_TRUE(RunUntil([&] { return GetTickCount() - shown >= 7050; }));
    EXPECT_EQ(panel->GetStrip()->GetFadeState(), FadeState_Out);
    ASSERT_TRUE(RunUntil([&] { return GetTickCount() - shown >= 7550; }));
    EXPECT_EQ(Text(panel->GetDistanceText()), expected);
    ASSERT_TRUE(RunUntil([&] { return GetTickCount() - shown >= 7700; }));
    EXPECT_FLOAT_EQ(panel->GetStrip()->GetAlpha(), 0.0f);
    EXPECT_EQ(Text(panel->GetDistanceText()), "");

    // A length again, then a new hole: it is cleared at once.
    panel->ShowShotDistance(golfer);
    RunFrames(2);
    ASSERT_FALSE(Text(panel->GetDistanceText()).empty());
    MessageInput started;
    started.Code = GM_HOLESTARTED;
    Root()->OnMessage(&started);
    EXPECT_EQ(Text(panel->GetDistanceText()), "");
    EXPECT_FLOAT_EQ(panel->GetStrip()->GetAlpha(), 0.0f);
    RunFrames(2);
    EXPECT_EQ(Text(panel->GetDistanceText()), "");

    // Without a watched game no length is shown.
    settings->WatchGroup(-1);
    panel->ShowShotDistance(golfer);
    EXPECT_EQ(Text(panel->GetDistanceText()), "");
    EXPECT_FALSE(panel->IsDistancePending());
    settings->WatchGroup(0);

    // A putt's length reads in feet and inches, not yards.
    Position from(*golfer->GetBallPosition());
    from.SetAttributes(Lie_OnGreen);
    Position putt(from);
    putt.SetLocation(APosition(from.x + 30.0f, from.y, from.z));
    golfer->UpdatePosition(&from);
    golfer->UpdateBallPosition(&putt);
    panel->ShowShotDistance(golfer);
    ASSERT_TRUE(FormatTextId(expected, 24108, "30 in"));
    std::transform(expected.begin(), expected.end(), expected.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EXPECT_EQ(Text(panel->GetDistanceText()), expected);
}

} // namespace
} // namespace vxtest
