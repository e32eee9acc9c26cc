// The headless loop's pace and the size of its log: left idle on the menu, the program runs
// about 60 frames a second, each at or after its time, and the lines said every frame go to
// the debug log once.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ImagePreCacheShell.h"
#include "app/ScreenFactory.h"
#include "frontend/FrontendScreens.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/Animator.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/Clock.h"
#include "platform/HeadlessBackend.h"
#include "platform/MoviePlayback.h"
#include "program/ProgramFixture.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

class PacingTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        AddFrontendScreens(GetScreenFactory());
        platform::SetMoviePlaybackMaker([] { return platform::MakeMoviePlayback("instant"); });
        // No step of the test's own: the backend keeps the pace.
        platform::SetFrameStep(0);
    }
    void TearDown() override {
        platform::SetMoviePlaybackMaker(nullptr);
        ProgramTest::TearDown();
    }
    // A watched hole on one of our courses, up to the first golfer's turn: his control.
    PlayerControlShell* StartPacedHole(std::initializer_list<RoundGolfer> golfers) {
        // The menu goes, as it does when the player goes on from it, and takes its hold on the
        // keys with it.
        for (int i = 0; i < Root()->GetChildCount(); ++i)
            if (auto* menu = dynamic_cast<CMainMenuShell*>(Root()->GetChildAt(i))) {
                Root()->RemoveChild(menu);
                break;
            }
        SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, golfers);
        if (!StartRoundFromRoot())
            return nullptr;
        auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
        PlayerControlShell* control = nullptr;
        RunUntil([&] {
            GameLevelShell* level = session ? session->GetLevelShell() : nullptr;
            if (level && !level->GetGameList().empty())
                control = level->GetGameList().front()->GetPlayerControl(0);
            return control && control->GetState() == PCSHELL_WAITTURN;
        });
        return control;
    }
};

TEST_F(PacingTest, AnIdleMinuteRunsFramesAtTheirTimeAndLogsLittle) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    // The pre-cache beside the idle menu: once its lists are loaded it speaks every frame.
    Root()->StartImagePreCache();
    ASSERT_TRUE(RunFrames(200));
    ASSERT_NE(Root()->GetImagePreCacheShell(), nullptr);

    const fs::path log = Home / "debug.log";
    const std::uintmax_t logBefore = fs::file_size(log);
    const std::uint64_t shownBefore = platform::GetShownFrames();
    std::vector<std::uint64_t> frameTimes;
    std::uint64_t shown = shownBefore;
    std::size_t lastShown = 0;
    OnFrame = [&](std::uint64_t) {
        frameTimes.push_back(platform::ClockMicros());
        if (platform::GetShownFrames() != shown)
            lastShown = frameTimes.size();
        shown = platform::GetShownFrames();
    };
    constexpr int Minute = 60 * 60;
    ASSERT_TRUE(RunFrames(Minute));
    OnFrame = nullptr;

    ASSERT_EQ(frameTimes.size(), static_cast<std::size_t>(Minute));
    int early = 0;
    for (std::size_t i = 1; i < frameTimes.size(); ++i)
        early += frameTimes[i] - frameTimes[i - 1] < platform::HeadlessFrameMicros ? 1 : 0;
    EXPECT_EQ(early, 0);
    const std::uint64_t span = frameTimes.back() - frameTimes.front();
    EXPECT_GE(span, (Minute - 1) * platform::HeadlessFrameMicros);
    // Timers and messages may take a frame's time now and then, but not many.
    EXPECT_LT(span, 62'000'000u);

    // Nothing changes on the idle menu once the golfer has played his idle motion and holds
    // still: after the first seconds no frame is shown again.
    EXPECT_LE(lastShown, 8u * 60u) << "frame of the minute last shown";
    EXPECT_LE(platform::GetShownFrames() - shownBefore, 8u * 60u);

    const std::uintmax_t added = fs::file_size(log) - logBefore;
    EXPECT_LT(added, 100u * 1024u);
    const std::string text = ReadFile(log);
    EXPECT_NE(text.find("Doing PreCache of semi-common took: "), std::string::npos);
}

// What the player does on the menu shows at once: a frame is drawn for each change (a hover
// lights a button, a click goes on to the next page, the golfer moves again), and the menu left
// alone, its golfer's idle motion played, draws nothing.
TEST_F(PacingTest, TheMenuDrawsAFrameForEachChangeAndNoneWhileNothingChanges) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    const std::optional<animator::Drawable> button = animator::FindButton(MainMenuCmd_QuickGame);
    ASSERT_TRUE(button.has_value());
    const POINT on = CRect(button->Rect).CenterPoint();
    auto shownOver = [&](int frames, const std::function<void(int)>& each) {
        const std::uint64_t before = platform::GetShownFrames();
        int frame = 0;
        OnFrame = [&](std::uint64_t) { each(frame++); };
        EXPECT_TRUE(RunFrames(frames));
        OnFrame = nullptr;
        return platform::GetShownFrames() - before;
    };
    // Frames until a second passes with none shown: the golfer's idle motion played out.
    auto settle = [&] {
        int frame = 0, last = 0;
        std::uint64_t shown = platform::GetShownFrames();
        OnFrame = [&](std::uint64_t) {
            ++frame;
            if (platform::GetShownFrames() != shown)
                last = frame;
            shown = platform::GetShownFrames();
        };
        EXPECT_TRUE(RunUntil([&] { return frame - last >= 60 || frame >= 12 * 60; }));
        OnFrame = nullptr;
        return last;
    };
    // The golfer shown with the menu plays his idle motion, then holds still.
    EXPECT_GE(settle(), 60) << "the golfer moved at first";
    EXPECT_EQ(shownOver(120, [](int) {}), 0u) << "idle";
    // The mouse moves onto the button: the hover shows, and the golfer comes to life again.
    EXPECT_GE(shownOver(30, [&](int f) {
                  if (f == 0)
                      platform::InjectMouse(WM_MOUSEMOVE, on.x, on.y);
              }),
              25u);
    EXPECT_LE(settle(), 8 * 60) << "the golfer holds still again";
    EXPECT_EQ(shownOver(120, [](int) {}), 0u) << "idle over the button";
    // A click on the play button: the menu turns to its play page.
    const std::optional<animator::Drawable> play = animator::FindButton(MainMenuCmd_PlayPage);
    ASSERT_TRUE(play.has_value());
    const POINT at = CRect(play->Rect).CenterPoint();
    EXPECT_GE(shownOver(30, [&](int f) {
                  if (f == 0) {
                      platform::InjectMouse(WM_MOUSEMOVE, at.x, at.y);
                      platform::InjectMouse(WM_LBUTTONDOWN, at.x, at.y);
                      platform::InjectMouse(WM_LBUTTONUP, at.x, at.y);
                  }
              }),
              2u);
    settle();
    EXPECT_EQ(shownOver(120, [](int) {}), 0u) << "idle on the play page";
}

// A round draws a frame when something on it moves: none while the golfer's shot waits, one
// for each frame of the ball's flight.
TEST_F(PacingTest, ARoundDrawsNothingWhileTheShotWaitsAndEveryFrameOfTheFlight) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    PlayerControlShell* ash = StartPacedHole({{PlayerType_Human, "Ash"}});
    ASSERT_NE(ash, nullptr);
    // The turn comes at once, as the round's scene test gives it.
    ASSERT_TRUE(RunUntil([&] {
        if (ash->GetState() == PCSHELL_WAITTURN && ash->FindState(PCSHELL_NEXTTURN, true) < 0)
            ash->AddStateFront(PCSHELL_NEXTTURN);
        return ash->GetState() == PCSHELL_PRESHOT;
    }));
    ASSERT_TRUE(RunFrames(180)); // the camera comes to rest
    ASSERT_EQ(ash->GetState(), PCSHELL_PRESHOT);
    const std::uint64_t waiting = platform::GetShownFrames();
    ASSERT_TRUE(RunFrames(300));
    EXPECT_LE(platform::GetShownFrames() - waiting, 2u) << "while the shot waits";

    // The player steers the camera forward with a held key. The key reaches the camera, which
    // moves; the scene is drawn through the camera, so the picture moves with it and every
    // frame that differs from the one last shown is shown; once the key is let go the picture
    // stands still again.
    CCameraCommand camera;
    camera.Select(0);
    const APosition before = *camera.GetPosition();
    int steered = 0, changed = 0, mismatched = 0;
    platform::DrawList lastShown = platform::GetDrawList();
    std::uint64_t shown = platform::GetShownFrames();
    OnFrame = [&](std::uint64_t) {
        const std::uint64_t now = platform::GetShownFrames();
        const bool differs = !(platform::GetDrawList() == lastShown);
        ++steered;
        changed += differs ? 1 : 0;
        mismatched += differs != (now != shown) ? 1 : 0;
        if (now != shown)
            lastShown = platform::GetDrawList();
        shown = now;
    };
    platform::InjectKey('W', true);
    ASSERT_TRUE(RunFrames(40));
    platform::InjectKey('W', false);
    OnFrame = nullptr;
    const APosition after = *camera.GetPosition();
    EXPECT_GT(std::hypot(after.x - before.x, after.z - before.z), 36.0f) << "the camera went forward";
    EXPECT_EQ(steered, 40);
    EXPECT_GT(changed, steered / 2) << "the view moves with the camera";
    EXPECT_EQ(mismatched, 0) << changed << " of " << steered << " frames changed the picture";
    ASSERT_TRUE(RunFrames(30));
    const std::uint64_t still = platform::GetShownFrames();
    ASSERT_TRUE(RunFrames(60));
    EXPECT_LE(platform::GetShownFrames() - still, 2u) << "the camera at rest again";
    ASSERT_EQ(ash->GetState(), PCSHELL_PRESHOT);

    int flying = 0, drawn = 0;
    shown = platform::GetShownFrames();
    OnFrame = [&](std::uint64_t) {
        const std::uint64_t now = platform::GetShownFrames();
        if (ash->GetPlayerCommand().IsBallInFlight()) {
            ++flying;
            drawn += now != shown ? 1 : 0;
        }
        shown = now;
    };
    ash->RunState(PCSHELL_SWING);
    ASSERT_TRUE(RunUntil([&] { return flying > 0 && !ash->GetPlayerCommand().IsBallInFlight(); }, 4000));
    OnFrame = nullptr;
    EXPECT_GT(flying, 30);
    EXPECT_GE(drawn, flying - 1) << "every frame of the flight is drawn";
}

// A watched hole of computer golfers says what it must in the log and no more: the lines its
// cameras say in turn every frame are counted, not written.
TEST_F(PacingTest, AWatchedComputerHoleAddsAFewKilobytesToTheLog) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    const fs::path log = Home / "debug.log";
    PlayerControlShell* first = StartPacedHole({{PlayerType_AI, "Ada"}, {PlayerType_AI, "Bo"}});
    ASSERT_NE(first, nullptr);
    TypedDebugStrings::GetInstance()->Flush();
    const std::uintmax_t before = fs::file_size(log);
    const int gameId = first->GetGameId();
    ASSERT_TRUE(RunUntil([&] { return CGameCommand(gameId).IsEndOfRound(); }, 30000));
    TypedDebugStrings::GetInstance()->Flush();
    // About a kilobyte a shot (its telemetry and turns); the camera's lines said in turn every
    // frame of each swing (some 40 KB for this hole) are counted in a line a swing.
    EXPECT_LT(fs::file_size(log) - before, 12u * 1024u) << ReadFile(log).substr(before);
}

} // namespace
} // namespace vxtest
