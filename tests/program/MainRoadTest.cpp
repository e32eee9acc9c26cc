// A round played as a player plays it: started as the pairing step starts it, a human golfer's
// shots made by moving the mouse onto him and clicking, a computer golfer playing by itself, the
// end-of-round screen's Continue back to the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/ScreenFactory.h"
#include "ingame/GolfToolBar.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/MiniScoreShell.h"
#include "ingame/ShotSetupIndicatorShell.h"
#include "frontend/FrontendScreens.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "interfaces/Body.h"
#include "interfaces/Caddy.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/ScriptCommand.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/MugShots.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Position.h"
#include "libs/engine/Scene3D.h"
#include "libs/engine/SceneDraw.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/Joystick.h"
#include "interfaces/DirectMouse.h"
#include "interfaces/Language.h"
#include "platform/MoviePlayback.h"
#include "program/ProgramFixture.h"
#include "program/ScreenDriver.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"
#include "setup/GameSetupShell.h"
#include "setup/PlayerSelectShell.h"
#include "setup/SetupScreens.h"
#include "setup/WhosPlayingShell.h"
#include "shell/controls/CycleTextShell.h"
#include "interfaces/PlayerReference.h"

namespace vxtest {
namespace {

class MainRoadTest : public ScreenTest {
protected:
    // One hole of stroke play, watched: a human golfer swinging by the method and a computer
    // golfer, both in the first group.
    void SetUpRound(DWORD method = ControlMethod256) {
        SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash", 0, method}, {PlayerType_AI, "Birch"}});
    }

    // A click on a golfer as a player gives it: the mouse onto his drawn rectangle on one frame,
    // the click on the next step.
    struct GolferClicks {
        bool Moved = false;
        DWORD LastClick = 0;
    };
    void ClickOnGolfer(GolferClicks& clicks, CPlayer* golfer) {
        const CRect drawn = golfer->GetBody()->GetMainDirtyRect();
        if (drawn.IsRectEmpty())
            return;
        if (!clicks.Moved) {
            MoveMouse(drawn.CenterPoint());
            clicks.Moved = true;
            return;
        }
        clicks.Moved = false;
        Click(drawn.CenterPoint());
        clicks.LastClick = GetTickCount();
    }

    template <class T>
    T* Find() {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* shell = dynamic_cast<T*>(Root()->GetChildAt(i)))
                return shell;
        return nullptr;
    }

    // Where the focus golfer's ball is drawn in the round's view: the ball under the lit marker.
    // Where the player sees the golfer's ball: through the round's 3D view, else on the map
    // from above (the focus marker's ball).
    static POINT FocusBallOnScreen(const CPlayer* golfer) {
        if (const std::optional<POINT> inView = BallInRoundView(golfer))
            return *inView;
        const std::vector<platform::DrawItem>& items = platform::GetDrawList().Items;
        bool marker = false;
        for (const platform::DrawItem& item : items) {
            if (item.Kind == platform::DrawItemKind::Polygon)
                marker = item.Fill == engine::SceneFocusMarkerColour;
            else if (marker && item.Kind == platform::DrawItemKind::Circle && item.Fill == engine::SceneBallColour &&
                     !item.Points.empty())
                return POINT{static_cast<LONG>(std::lround(item.Points[0].X)), static_cast<LONG>(std::lround(item.Points[0].Y))};
        }
        return POINT{-1, -1};
    }

    static DWORD MethodTextId(DWORD method) {
        switch (method) {
        case ControlMethod512: return 29277;
        case ControlMethod256: return 29278;
        case ControlMethod1024: return 29279;
        case ControlMethod2048: return 29280;
        default: return 29281;
        }
    }
    // The rectangle of the first text run on screen that reads exactly the text.
    static std::optional<CRect> TextOnScreen(const std::string& text) {
        for (const platform::DrawItem& item : platform::GetDrawList().Items)
            if (item.Kind == platform::DrawItemKind::Text && item.Text == text)
                return CRect(item.Rect);
        return std::nullopt;
    }

    GameLevelShell* Level() {
        auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
        return session ? session->GetLevelShell() : nullptr;
    }
};

// A first start from a fresh home folder with the install as shipped, the front end's screens
// registered as the program registers them.
class FirstRoundTest : public MainRoadTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        AddFrontendScreens(GetScreenFactory());
        AddSetupScreens(GetScreenFactory());
        platform::SetMoviePlaybackMaker([] { return platform::MakeMoviePlayback("instant"); });
        ASSERT_TRUE(Start("/NOINTRO"));
    }
    void TearDown() override {
        platform::SetMoviePlaybackMaker(nullptr);
        MainRoadTest::TearDown();
    }
};

enum class Way { ClickOnBall, SpaceBar, Joystick };
struct SwingCase {
    DWORD Method;
    Way How;
    int Marks; // the meter's presses after the start
};
class FirstSwingTest : public FirstRoundTest, public testing::WithParamInterface<SwingCase> {};

} // namespace

TEST_F(MainRoadTest, AHumanAndAComputerPlayTheirHoleByMouseAndTheRoundEndsAtTheMainMenu) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpRound();
    ASSERT_TRUE(StartRoundFromRoot());

    // Each frame: when the human may swing, the mouse goes onto him and clicks, as a player does
    // once the camera shows him at his ball.
    int clicks = 0;
    int swingCursors = 0;
    CPlayer* ash = nullptr;
    CPlayer* birch = nullptr;
    DWORD lastClick = 0;
    bool moved = false;
    OnFrame = [&](std::uint64_t) {
        GameLevelShell* level = Level();
        CameraShell* camera = level ? level->GetCamera() : nullptr;
        if (!camera || level->GetGameList().empty())
            return;
        GameShell* game = level->GetGameList().front();
        PlayerControlShell* human = game->GetPlayerControl(0);
        if (!human)
            return;
        ash = human->GetPlayerCommand().GetPlayer();
        if (PlayerControlShell* computer = game->GetPlayerControl(1))
            birch = computer->GetPlayerCommand().GetPlayer();
        if (!camera->CanStartSwing() || !ash || !ash->GetBody() || GetTickCount() - lastClick < 500)
            return;
        const CRect drawn = ash->GetBody()->GetMainDirtyRect();
        if (drawn.IsRectEmpty())
            return;
        // The mouse goes onto him first; the click follows once the cursor has shown it.
        const POINT on = drawn.CenterPoint();
        if (!moved) {
            MoveMouse(on);
            moved = true;
            return;
        }
        moved = false;
        if (GetCursor() == CameraShell::GetSwingCursor() && ++swingCursors == 2) {
            EXPECT_TRUE(platform::SaveScreenshot((Scratch / "second-shot.png").string()));
        }
        Click(on);
        lastClick = GetTickCount();
        ++clicks;
    };
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_EndGameDisplay); }, 60000));
    OnFrame = nullptr;
    ASSERT_NE(ash, nullptr);
    ASSERT_NE(birch, nullptr);
    const DWORD humanStrokes = ash->GetStrokesEntry(1);
    const DWORD computerStrokes = birch->GetStrokesEntry(1);
    EXPECT_GT(humanStrokes, 0u);
    EXPECT_GT(computerStrokes, 0u);
    EXPECT_LE(humanStrokes, 12u);
    EXPECT_LE(computerStrokes, 12u);
    // Every stroke of the human's came from a click on him.
    EXPECT_GE(static_cast<DWORD>(clicks), humanStrokes);
    EXPECT_GT(swingCursors, 0) << "the cursor over the golfer at his ball is the swing cursor";
    EXPECT_TRUE(std::filesystem::exists(Scratch / "second-shot.png"));

    // The end-of-round screen: Continue goes back to the main menu.
    ASSERT_TRUE(RunUntil([&] { return ClickButton(25467); }, 600));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu) && Root()->GetSessionShell() == nullptr; }, 600));
}

// A golfer alone plays his hole by mouse: once his ball lies on the green, the shot-type bar he
// opens for his next shot offers the types allowed there, without the lob (25006).
TEST_F(MainRoadTest, TheShotTypeBarFollowsTheGolfersBallOntoTheGreen) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash", 0, ControlMethod256}});
    ASSERT_TRUE(StartRoundFromRoot());

    CPlayer* ash = nullptr;
    bool offTheGreenBar = false;
    GolferClicks clicks;
    auto readyOnGreen = [&] {
        GameLevelShell* level = Level();
        CameraShell* camera = level ? level->GetCamera() : nullptr;
        PlayerControlShell* control = camera && !level->GetGameList().empty() ? level->GetGameList().front()->GetPlayerControl(0) : nullptr;
        ash = control ? control->GetPlayerCommand().GetPlayer() : nullptr;
        return ash && camera->CanStartSwing() && ash->GetBallPosition() && ash->GetBallPosition()->IsThis(Lie_OnGreen);
    };
    OnFrame = [&](std::uint64_t) {
        if (readyOnGreen() || !ash || !ash->GetBody() || !Level()->GetCamera()->CanStartSwing() ||
            GetTickCount() - clicks.LastClick < 500)
            return;
        if (InterfaceControlShell* hud = Level()->GetInterfaceControl(); hud && hud->GetShotSetup())
            offTheGreenBar = offTheGreenBar || hud->GetShotSetup()->GetButtonBar()->FindButton(25006) != nullptr;
        ClickOnGolfer(clicks, ash);
    };
    ASSERT_TRUE(RunUntil(readyOnGreen, 30000)) << "his ball comes to rest on the green";
    OnFrame = nullptr;
    EXPECT_TRUE(offTheGreenBar) << "off the green the lob is offered";
    ASSERT_TRUE(RunFrames(2));
    ShotSetupIndicatorShell* setup = Level()->GetInterfaceControl()->GetShotSetup();
    ASSERT_NE(setup, nullptr);
    const CPoint at = setup->GetPoint();
    Click(POINT{at.x + 30, at.y + 10});
    ASSERT_TRUE(RunFrames(1));
    ASSERT_TRUE(setup->GetButtonBar()->IsAnyLevelShown());
    EXPECT_NE(setup->GetButtonBar()->FindButton(25001), nullptr);
    EXPECT_EQ(setup->GetButtonBar()->FindButton(25006), nullptr) << "no lob from the green";
}

// Two local humans in groups of their own (made by hand; the pairing step keeps them): the game
// the round watches is the one on screen all along, its golfer plays by mouse, and the round
// ends once that game has finished.
TEST_F(MainRoadTest, TwoHumansInTwoGroupsWatchTheGameOnScreenToTheRoundsEnd) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0,
                    {{PlayerType_Human, "Ash", 0, ControlMethod256}, {PlayerType_Human, "Birch", 1, ControlMethod256}});
    CSystemCommand().GetGameSettings()->NewGame(false);
    ASSERT_TRUE(StartRoundFromRoot());
    ASSERT_NE(Level(), nullptr);
    ASSERT_EQ(Level()->GetGameList().size(), 2u);

    int frames = 0, elsewhere = 0;
    std::vector<int> shown;
    GolferClicks clicks;
    OnFrame = [&](std::uint64_t) {
        GameLevelShell* level = Level();
        InterfaceControlShell* hud = level ? level->GetInterfaceControl() : nullptr;
        CameraShell* camera = level ? level->GetCamera() : nullptr;
        if (!hud || !camera)
            return;
        ++frames;
        if (level->GetFocusGameId() != hud->GetGame())
            ++elsewhere;
        if (shown.empty() || shown.back() != hud->GetGame())
            shown.push_back(hud->GetGame());
        GameShell* game = level->GetGameShell(hud->GetGame());
        PlayerControlShell* control = game ? game->GetPlayerControl(hud->GetPlayer()) : nullptr;
        CPlayer* golfer = control ? control->GetPlayerCommand().GetPlayer() : nullptr;
        if (!golfer || !golfer->GetBody() || !camera->CanStartSwing() || GetTickCount() - clicks.LastClick < 500)
            return;
        ClickOnGolfer(clicks, golfer);
    };
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_EndOfGame); }, 30000)) << "the round comes to its end";
    OnFrame = nullptr;
    EXPECT_GT(frames, 0);
    EXPECT_EQ(elsewhere, 0) << "frames in which the round watched another game than the one on screen";
    EXPECT_EQ(shown, (std::vector<int>{0})) << "the first human's group is on screen";
    CGameCommand first(0);
    CPlayer* ash = first.GetPlayer(0);
    ASSERT_NE(ash, nullptr);
    EXPECT_STREQ(ash->GetName(), "Ash");
    EXPECT_GT(ash->GetStrokesEntry(1), 0u) << "he played his hole by mouse";
}

// The click meter: the mouse onto the golfer, the space bar starts the swing, a click on the way
// up sets the power for the distance left with the club he holds, a click as the bar comes back
// sets the direction; the first swing's direction click never comes, a missed shot.
TEST_F(MainRoadTest, AMeterGolferSwingsWithTheSpaceBarAndTwoClicks) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpRound(ControlMethod1024);
    ASSERT_TRUE(StartRoundFromRoot());

    int starts = 0;
    bool moved = false;
    std::uint64_t startFrame = 0;
    int powerFrame = -1, directionFrame = -1;
    CPlayer* ash = nullptr;
    DWORD lastStart = 0;
    OnFrame = [&](std::uint64_t frame) {
        // The marks, counted in frames from the swing's start.
        if (startFrame != 0 && frame > startFrame) {
            const std::uint64_t at = frame - startFrame;
            if (at == static_cast<std::uint64_t>(powerFrame) ||
                (directionFrame > 0 && at == static_cast<std::uint64_t>(directionFrame)))
                platform::InjectMouse(WM_LBUTTONDOWN, 500, 400);
            if (at > static_cast<std::uint64_t>(2 * powerFrame + 10))
                startFrame = 0;
            return;
        }
        GameLevelShell* level = Level();
        CameraShell* camera = level ? level->GetCamera() : nullptr;
        if (!camera || level->GetGameList().empty())
            return;
        PlayerControlShell* human = level->GetGameList().front()->GetPlayerControl(0);
        ash = human ? human->GetPlayerCommand().GetPlayer() : nullptr;
        if (!ash || !ash->GetBody() || !camera->CanStartSwing() || GetTickCount() - lastStart < 500)
            return;
        const CRect drawn = ash->GetBody()->GetMainDirtyRect();
        if (drawn.IsRectEmpty())
            return;
        if (!moved) {
            MoveMouse(drawn.CenterPoint());
            moved = true;
            return;
        }
        moved = false;
        ClubCaddie* caddie = ash->GetCaddie();
        const float yards = ash->GetDistanceFromHole(false) / 36.0f;
        const int carry = caddie ? caddie->GetMaxClubDistance(ash->GetLastClub()) : 0;
        const float power = carry > 0 ? std::clamp(yards / static_cast<float>(carry), 0.05f, 1.0f) : 1.0f;
        powerFrame = std::max(1, static_cast<int>(std::lround(power * 100.0f / 1.6f)));
        directionFrame = starts == 0 ? -1 : 2 * powerFrame;
        platform::InjectKey(VK_SPACE, true);
        platform::InjectKey(VK_SPACE, false);
        startFrame = frame + 1;
        lastStart = GetTickCount();
        ++starts;
    };
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_EndGameDisplay); }, 60000));
    OnFrame = nullptr;
    ASSERT_NE(ash, nullptr);
    const DWORD strokes = ash->GetStrokesEntry(1);
    EXPECT_GT(strokes, 0u);
    EXPECT_LE(strokes, 12u);
    // Each swing with both marks is a stroke; the first, without its direction mark, counted none.
    EXPECT_EQ(static_cast<DWORD>(starts), strokes + 1);
}

// The hole's views: once the hole has loaded the camera turns on, takes the tee view and then the
// pre-shot view, the engine's camera moving to them, and tells the round it has the golfer in
// view, after which he may swing.
TEST_F(MainRoadTest, TheCameraTurnsOnAtTheTeeAndShowsTheGolferBeforeHisSwing) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash"}});
    CScriptManager* scripts = CGolfKernel::GetKernel()->ScriptManager();
    ASSERT_NE(scripts, nullptr);
    scripts->ClearEvents();
    AddProbe();
    RootMessages.clear();
    ASSERT_TRUE(StartRoundFromRoot());
    std::vector<APosition> cameraAt;
    ASSERT_TRUE(RunUntil([&] {
        CCameraCommand engineCamera;
        engineCamera.Select(0);
        if (const APosition* at = engineCamera.GetPosition())
            cameraAt.push_back(*at);
        GameLevelShell* level = Level();
        return level && level->GetCamera() && level->GetCamera()->CanStartSwing();
    }));

    auto firstOf = [&](int code) {
        const auto it = std::find_if(RootMessages.begin(), RootMessages.end(),
                                     [&](const CProbeShell::Note& n) { return n.Code == code; });
        return it - RootMessages.begin();
    };
    const auto on = firstOf(GM_CAMERAON), focused = firstOf(GM_CAMERAFOCUSED);
    const auto end = static_cast<long>(RootMessages.size());
    ASSERT_LT(on, end) << "the camera turned on";
    ASSERT_LT(focused, end) << "the camera told the round it shows the golfer";
    EXPECT_LT(on, focused);
    EXPECT_LT(firstOf(GM_STARTANIMATING), end);

    std::vector<std::string> views;
    for (const ScriptEvent& event : scripts->GetEvents())
        if (event.Situation.rfind("View", 0) == 0 && (views.empty() || views.back() != event.Situation))
            views.push_back(event.Situation);
    const auto tee = std::find(views.begin(), views.end(), "ViewTee");
    ASSERT_NE(tee, views.end());
    EXPECT_NE(std::find(tee, views.end(), "ViewPreshot"), views.end()) << "the pre-shot view after the tee view";
    // The engine's camera moved to the views.
    ASSERT_GE(cameraAt.size(), 2u);
    const APosition& first = cameraAt.front();
    const APosition& last = cameraAt.back();
    EXPECT_GT(std::hypot(last.x - first.x, last.y - first.y, last.z - first.z), 1.0f);
}

// The player steers the camera at the tee: W held moves it every frame and it stops on release;
// '=' and '-' keep the speed within its bounds; a right-button drag turns the view about the
// golfer with the cursor hidden meanwhile and shown again after.
TEST_F(MainRoadTest, ThePlayerSteersTheCameraWithKeysAndTheRightButton) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash"}});
    ASSERT_TRUE(StartRoundFromRoot());
    ASSERT_TRUE(RunUntil([&] {
        GameLevelShell* level = Level();
        return level && level->GetCamera() && level->GetCamera()->CanStartSwing();
    }));
    // The scripted view's move ends first.
    ASSERT_TRUE(RunFrames(200));
    auto cameraAt = [] {
        CCameraCommand camera;
        camera.Select(0);
        const APosition* at = camera.GetPosition();
        return at ? *at : APosition();
    };
    auto apart = [](const APosition& a, const APosition& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); };

    const APosition still = cameraAt();
    platform::InjectKey('W', true);
    ASSERT_TRUE(RunFrames(10));
    const APosition moved = cameraAt();
    EXPECT_GT(apart(moved, still), 1.0f) << "held, W moves the camera";
    ASSERT_TRUE(RunFrames(5));
    EXPECT_GT(apart(cameraAt(), moved), 0.1f) << "every frame";
    platform::InjectKey('W', false);
    ASSERT_TRUE(RunFrames(2));
    const APosition released = cameraAt();
    ASSERT_TRUE(RunFrames(10));
    EXPECT_LT(apart(cameraAt(), released), 0.01f) << "released, it stops";

    for (int i = 0; i < 80; ++i)
        PressKey(187); // '='
    ASSERT_TRUE(RunFrames(2));
    EXPECT_FLOAT_EQ(CameraShell::GetSpeedMultiplier(), CameraShell::MaxSpeedMultiplier);
    for (int i = 0; i < 80; ++i)
        PressKey(189); // '-'
    ASSERT_TRUE(RunFrames(2));
    EXPECT_FLOAT_EQ(CameraShell::GetSpeedMultiplier(), CameraShell::MinSpeedMultiplier);
    CameraShell::SetSpeedMultiplier(2.0f);

    // The right-button drag turns the view about the golfer.
    const APosition beforeTurn = cameraAt();
    platform::InjectMouse(WM_MOUSEMOVE, 300, 300);
    platform::InjectMouse(WM_RBUTTONDOWN, 300, 300);
    ASSERT_TRUE(RunFrames(2));
    const int shownDuring = ShowCursor(TRUE) - 1;
    ShowCursor(FALSE);
    EXPECT_LT(shownDuring, 0) << "the cursor is hidden while the view turns";
    for (int step = 1; step <= 10; ++step) {
        platform::InjectMouse(WM_MOUSEMOVE, 512 + 20 * step, 384);
        ASSERT_TRUE(RunFrames(1));
    }
    platform::InjectMouse(WM_RBUTTONUP, 712, 384);
    ASSERT_TRUE(RunFrames(3));
    EXPECT_GT(apart(cameraAt(), beforeTurn), 1.0f) << "the view turned about the golfer";
    const int shownAfter = ShowCursor(TRUE) - 1;
    ShowCursor(FALSE);
    EXPECT_GE(shownAfter, 0) << "the cursor is shown again";
}

// The shipped golfer as a new player meets him: the set-up page names his swing; for each
// method the page offers, chosen there by clicks on the Swing value, the golfer's first swing
// starts with the input of that method: a click on the ball he stands at (on the round's view),
// the space bar and the meter's marks, a joystick button.
TEST_P(FirstSwingTest, TheSetUpPagesMethodStartsTheSwingWithItsInput) {
    const SwingCase& c = GetParam();
    {
        if (c.How == Way::Joystick) {
            JOYINFOEX rest;
            rest.dwXpos = rest.dwYpos = rest.dwZpos = rest.dwRpos = 32767;
            rest.dwPOV = JOY_POVCENTERED;
            platform::SetJoystickState(rest);
            // The display library's word that a stick is there (nothing in the program sets it).
            GlobalDirectMouseC::SetJoystickState(true, false);
        }
        if (c.How == Way::Joystick) {
            // The window polls a joystick plugged in before it opened.
            FreshPlatform();
            ASSERT_TRUE(Start("/NOINTRO"));
        }
        ASSERT_TRUE(RunUntil([&] { return Find<CMainMenuShell>() != nullptr; }, 600));
        RunFrames(60);
        ASSERT_TRUE(ClickButton(MainMenuCmd_PlayPage));
        RunFrames(40);
        ASSERT_TRUE(ClickButton(MainMenuCmd_QuickGame));
        ASSERT_TRUE(RunUntil([&] { return Find<GameSetupShell>() != nullptr; }, 200));
        RunFrames(60);
        ASSERT_TRUE(ClickButton(29005));
        ASSERT_TRUE(RunUntil([&] { return Find<CWhosPlayingShell>() != nullptr; }, 200));
        RunFrames(60);

        // The Swing value names the golfer's method; clicks on it step to the case's.
        std::string shown;
        for (DWORD id : {29277u, 29278u, 29279u, 29280u, 29281u})
            if (TextOnScreen(TextOfId(id)))
                shown = TextOfId(id);
        if (c.Method == ControlMethod512) {
            EXPECT_EQ(shown, TextOfId(29277)) << "the shipped golfer's swing is named";
        }
        ASSERT_FALSE(shown.empty()) << "the Swing value shows a method";
        const std::string wanted = TextOfId(MethodTextId(c.Method));
        for (int clicks = 0; shown != wanted && clicks < 5; ++clicks) {
            const std::optional<CRect> at = TextOnScreen(shown);
            ASSERT_TRUE(at);
            // Apart by more than the double-click time.
            RunFrames(45);
            Click(at->CenterPoint());
            RunFrames(3);
            shown.clear();
            for (DWORD id : {29277u, 29278u, 29279u, 29280u, 29281u})
                if (TextOnScreen(TextOfId(id)))
                    shown = TextOfId(id);
        }
        ASSERT_EQ(shown, wanted);
        ASSERT_TRUE(ClickButton(29005));
        RunFrames(100);
        ASSERT_TRUE(ClickButton(29005));
        ASSERT_TRUE(RunUntil([&] { return Level() != nullptr; }, 2000));
        for (const ShownBox& box : Boxes)
            ADD_FAILURE() << box.Text;
        Boxes.clear();

        GameLevelShell* level = Level();
        PlayerControlShell* control = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] {
                control = level->GetGameList().empty() ? nullptr : level->GetGameList().front()->GetPlayerControl(0);
                return IsReadyToSwingOnScreen(level, control);
            },
            5000));
        CPlayer* golfer = control->GetPlayerCommand().GetPlayer();
        ASSERT_NE(golfer, nullptr);
        EXPECT_STREQ(golfer->GetName(), "Zeltu Harvo");
        EXPECT_EQ(golfer->GetControlMethod(false), c.Method);
        if (c.Method == ControlMethod512) {
            // The HUD's mug shot is the picture the build drew of his own look, not the generic one.
            InterfaceControlShell* hud = level->GetInterfaceControl();
            MiniScoreShell* panel = hud ? hud->GetMiniScore() : nullptr;
            ASSERT_NE(panel, nullptr);
            ASSERT_TRUE(RunUntil([&] { return panel->IsOpen() && panel->GetPicture() != nullptr; }, 200));
            EXPECT_STREQ(golfer->GetMugShot(), "zeltu_harvo.dds");
            const std::string drawn = MugShotFile("zeltu_harvo.dds");
            EXPECT_NE(drawn.find("zeltu_harvo.dds"), std::string::npos);
            EXPECT_EQ(panel->GetPictureFile(), drawn);
#ifdef VERDANIX_HAVE_SDL
            RunFrames(30);
            const std::filesystem::path shot = Scratch / "hud-mug-shot.png";
            ASSERT_TRUE(platform::SaveScreenshot(shot.string()));
            if (const char* keep = std::getenv("VERDANIX_TEST_SHOTS"); keep && *keep)
                std::filesystem::copy_file(shot, std::filesystem::path(keep) / "hud-mug-shot.png",
                                           std::filesystem::copy_options::overwrite_existing);
#endif
        }
        const DWORD strokes = golfer->GetStrokesThisHole();

        // The meter's marks come a while after the start, as a player presses them.
        std::uint64_t startFrame = 0, current = 0;
        OnFrame = [&](std::uint64_t frame) {
            current = frame;
            if (startFrame == 0 || frame <= startFrame)
                return;
            const std::uint64_t at = frame - startFrame;
            if (at == 20 || (c.Marks == 2 && at == 40))
                platform::InjectMouse(WM_LBUTTONDOWN, 500, 300);
        };
        RunFrames(1);
        const POINT ball = FocusBallOnScreen(golfer);
        switch (c.How) {
        case Way::ClickOnBall:
            MoveMouse(ball);
            RunFrames(2);
            EXPECT_EQ(GetCursor(), CameraShell::GetSwingCursor()) << "the cursor over the ball is the swing cursor";
            startFrame = current;
            Click(ball);
            break;
        case Way::SpaceBar:
            startFrame = current;
            PressKey(VK_SPACE);
            break;
        case Way::Joystick: {
            JOYINFOEX press;
            press.dwXpos = press.dwYpos = press.dwZpos = press.dwRpos = 32767;
            press.dwPOV = JOY_POVCENTERED;
            press.dwButtons = 0x2;
            press.dwButtonNumber = 1;
            platform::SetJoystickState(press);
            RunFrames(4);
            press.dwButtons = 0;
            press.dwButtonNumber = 0;
            platform::SetJoystickState(press);
            break;
        }
        }
        EXPECT_TRUE(RunUntil([&] { return golfer->GetStrokesThisHole() > static_cast<int>(strokes); }, 400)) << "a swing was made";
        OnFrame = nullptr;
        platform::UnplugJoystick();
        GlobalDirectMouseC::SetJoystickState(false, false);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMethod, FirstSwingTest,
                         testing::Values(SwingCase{ControlMethod512, Way::ClickOnBall, 0}, // the shipped golfer's own
                                         SwingCase{ControlMethod256, Way::ClickOnBall, 0},
                                         SwingCase{ControlMethod1024, Way::SpaceBar, 2},
                                         SwingCase{ControlMethod1024, Way::ClickOnBall, 2},
                                         SwingCase{ControlMethod2048, Way::SpaceBar, 1},
                                         SwingCase{ControlMethod4096, Way::Joystick, 0}));

} // namespace vxtest
