// The way between the main menu and a round in the real program, front end included: a round
// quit from the tool bar lands on a working main menu; the online pages leave the layout of the
// menu and the set-up pages as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenFactory.h"
#include "app/ScreenIds.h"
#include "frontend/FrontendScreens.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "frontend/mainmenu/ProfilePopup.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/RotateBtnShell.h"
#include "interfaces/TerrainSlopeAnimate.h"
#include "interfaces/TextureFrame3D.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/Camera.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/Scene3D.h"
#include "libs/engine/SceneDraw.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/MoviePlayback.h"
#include "program/ScreenDriver.h"
#include "interfaces/Body.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"
#include "shell/DialogScreen.h"
#include "setup/GameSetupShell.h"

namespace vxtest {
namespace {

class MenuRoundTripTest : public ScreenTest {
protected:
    // The real main menu is there (the other program tests leave it out).
    void SetUp() override {
        ProgramTest::SetUp();
        AddFrontendScreens(GetScreenFactory());
        platform::SetMoviePlaybackMaker([] { return platform::MakeMoviePlayback("instant"); });
    }
    void TearDown() override {
        platform::SetMoviePlaybackMaker(nullptr);
        ProgramTest::TearDown();
    }

    SessionShell* Session() { return Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr; }
    GameLevelShell* Level() { return Session() ? Session()->GetLevelShell() : nullptr; }
    PlayerControlShell* Control() {
        return Level() && !Level()->GetGameList().empty() ? Level()->GetGameList().front()->GetPlayerControl(0) : nullptr;
    }
    InterfaceControlShell* Hud() { return Level() ? Level()->GetInterfaceControl() : nullptr; }

    // The menu leaves for a round of the golfers, as the set-up pages' last step does.
    bool PlayFromTheMenu(std::initializer_list<RoundGolfer> golfers) {
        if (!RunUntil([&] { return Menu() != nullptr; }, 400))
            return false;
        RunFrames(5);
        SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, golfers);
        ScreenIds.clear();
        Menu()->AcceptWith(Screen_StartRound);
        if (!RunUntil([&] { return Took(Screen_Pairings); }, 400))
            return false;
        if (!RunUntil([&] { return Took(Screen_BeginRound); }, 20))
            Root()->AddState(Screen_BeginRound);
        return RunUntil([&] { return Hud() && Level()->AreCommandsAllowed(); }, 8000);
    }

    // Alt opens the tool bar, its menu page, Quit Round; the question is answered with answer.
    bool QuitRoundFromTheToolBar(int answer) {
        Answer = [answer](const ShownBox& box) { return box.Title == "Quit Round" ? answer : 1; };
        PressKey(VK_MENU);
        if (!RunUntil([&] { return ButtonRect(28285).has_value(); }, 200) || !ClickButton(28285))
            return false;
        if (!RunUntil([&] { return ButtonRect(28254).has_value(); }, 200) || !ClickButton(28254))
            return false;
        return RunFrames(2);
    }
    // The tool bar's key for Quit Round: Ctrl+Q.
    bool QuitRoundWithItsKey(int answer) {
        Answer = [answer](const ShownBox& box) { return box.Title == "Quit Round" ? answer : 1; };
        platform::InjectKey(VK_CONTROL, true);
        PressKey('Q');
        platform::InjectKey(VK_CONTROL, false);
        return RunFrames(2);
    }

    // The control of the golfer of that name in the first game.
    PlayerControlShell* ControlOf(const char* name) {
        if (!Level() || Level()->GetGameList().empty())
            return nullptr;
        for (PlayerControlShell* control : Level()->GetGameList().front()->GetControls())
            if (CPlayer* player = control->GetPlayerCommand().GetPlayer(); player && std::strcmp(player->GetName(), name) == 0)
                return control;
        return nullptr;
    }
    // Where the camera and the golfers stand, for a failure's message.
    std::string Describe() {
        std::string out;
        CCameraCommand cameras;
        cameras.Select(0);
        if (Camera* c = cameras.GetCamera())
            out += " following " + std::to_string(c->GetFollowingGame()) + "/" + std::to_string(c->GetFollowingPlayer()) +
                   " attach " + std::to_string(c->GetAttachType()) + " target " + std::to_string(c->GetTargetType());
        for (PlayerControlShell* control : Level()->GetGameList().front()->GetControls()) {
            CPlayer* p = control->GetPlayerCommand().GetPlayer();
            const APosition body = p->GetBody()->GetPosition()->GetLocation();
            const APosition ball = p->GetBallPosition()->GetLocation();
            out += std::string(" | ") + p->GetName() + " #" + std::to_string(control->GetPlayerIndex()) + " state " +
                   std::to_string(control->GetState()) + " body " + std::to_string(body.x) + "," + std::to_string(body.z) +
                   " ball " + std::to_string(ball.x) + "," + std::to_string(ball.z);
        }
        return out;
    }
    // The view once it holds still for a few frames: within a few yards of the golfer's ball,
    // behind him and looking his way (the view he shoots from).
    bool ViewOpensOnTheGolfer(PlayerControlShell* control) {
        std::optional<engine::CSceneCamera> camera;
        CMatrix4 last;
        int still = 0;
        if (!RunUntil([&] {
                camera = engine::CSceneCamera::FromRenderer();
                if (!camera)
                    return false;
                still = std::memcmp(&last, &camera->ViewProjection(), sizeof(CMatrix4)) == 0 ? still + 1 : 0;
                last = camera->ViewProjection();
                return still >= 3;
            }, 600))
            return false;
        engine::SceneContent content;
        if (!engine::GetSceneContent(control->GetGameId(), control->GetPlayerIndex(), content))
            return false;
        for (const engine::SceneGolfer& golfer : content.Golfers) {
            if (!golfer.Focus)
                continue;
            const APosition& eye = camera->Eye();
            const float dx = golfer.Ball.x - eye.x, dz = golfer.Ball.z - eye.z;
            const bool near = std::hypot(dx, dz) < 12.0f * 36.0f;
            const bool facing = camera->Forward().x * dx + camera->Forward().z * dz > 0.0f;
            EXPECT_TRUE(near) << "the view stands " << std::hypot(dx, dz) / 36.0f << " yards from the golfer";
            EXPECT_TRUE(facing) << "the view looks his way: eye " << eye.x << "," << eye.y << "," << eye.z << " forward "
                                << camera->Forward().x << "," << camera->Forward().y << "," << camera->Forward().z << " ball "
                                << golfer.Ball.x << "," << golfer.Ball.y << "," << golfer.Ball.z << Describe();
            return near && facing;
        }
        return false;
    }

    // What the screen shows once it has settled: each drawn item's kind, place and text.
    std::vector<std::string> Layout() {
        RunFrames(60);
        std::vector<std::string> items;
        for (const platform::DrawItem& item : platform::GetDrawList().Items) {
            const CRect rect(item.Rect);
            if (item.Alpha <= 0.0f || (item.Kind != platform::DrawItemKind::Text && rect.IsRectEmpty()))
                continue;
            std::string line = std::to_string(static_cast<int>(item.Kind)) + " " + std::to_string(item.Rect.left) + "," +
                               std::to_string(item.Rect.top) + "," + std::to_string(item.Rect.right) + "," +
                               std::to_string(item.Rect.bottom) + " " + item.Text;
            items.push_back(line);
        }
        return items;
    }
    // The main menu, its profile pop-up and the quick game's set-up pages, each as it lays out,
    // walked by clicks from the menu and back to it.
    std::vector<std::vector<std::string>> MenuAndSetUpLayouts() {
        std::vector<std::vector<std::string>> pages;
        EXPECT_TRUE(RunUntil([&] { return Menu() != nullptr; }, 400));
        pages.push_back(Layout());
        EXPECT_TRUE(ClickButton(MainMenuCmd_Profile));
        pages.push_back(Layout());
        EXPECT_TRUE(ClickButton(ProfileCmd_Close));
        RunFrames(40);
        EXPECT_TRUE(ClickButton(MainMenuCmd_PlayPage));
        RunFrames(40);
        EXPECT_TRUE(ClickButton(MainMenuCmd_QuickGame));
        for (int page = 0; page < 3; ++page) {
            EXPECT_TRUE(RunUntil([&] { return ButtonRect(DialogCmd_Accept).has_value(); }, 400));
            pages.push_back(Layout());
            if (page < 2) {
                EXPECT_TRUE(ClickButton(DialogCmd_Accept));
            }
        }
        // Back page by page to the menu.
        EXPECT_TRUE(RunUntil([&] { return Menu() != nullptr || (ClickButton(DialogCmd_Back) && !RunFrames(30)); }, 400));
        RunFrames(40);
        return pages;
    }
};

} // namespace

// The online pages (Play Online and the start option alike), left by their Quit link, go back
// through the front end's defaults to the menu: every page then looks as after a fresh start.
TEST_F(MenuRoundTripTest, PlayOnlineLeavesTheMenuAndSetUpPagesAsTheyWere) {
    // The pages' Quit, clicked where the page draws it; then the menu again.
    auto quitThePages = [&] {
        if (!RunUntil([&] { return Root()->IsOnlineBrowserOpen(); }, 400) || !RunFrames(10))
            return false;
        for (const platform::DrawItem& item : platform::GetDrawList().Items)
            if (item.Kind == platform::DrawItemKind::Text && item.Text == "Quit") {
                const POINT centre{(item.Rect.left + item.Rect.right) / 2, (item.Rect.top + item.Rect.bottom) / 2};
                platform::InjectMouse(WM_MOUSEMOVE, centre.x, centre.y);
                platform::InjectMouse(WM_LBUTTONDOWN, centre.x, centre.y);
                platform::InjectMouse(WM_LBUTTONUP, centre.x, centre.y);
                return RunUntil([&] { return !Root()->IsOnlineBrowserOpen() && Menu() != nullptr; }, 400);
            }
        return false;
    };
    ASSERT_TRUE(Start("/NOINTRO"));
    // The first walk is a fresh start's; it leaves what the pages keep (the golfer chosen in a
    // list), and the second walk shows that. The front end's defaults load the available golfers
    // again, so after the online pages the walk is the fresh one.
    const std::vector<std::vector<std::string>> fresh = MenuAndSetUpLayouts();
    const std::vector<std::vector<std::string>> before = MenuAndSetUpLayouts();
    ASSERT_EQ(before.size(), 5u);

    ASSERT_TRUE(ClickButton(MainMenuCmd_OnlinePage));
    RunFrames(40);
    Boxes.clear();
    ASSERT_TRUE(ClickButton(MainMenuCmd_OnlinePlay));
    ASSERT_TRUE(quitThePages());
    EXPECT_TRUE(Boxes.empty());
    const std::vector<std::vector<std::string>> afterButton = MenuAndSetUpLayouts();
    ASSERT_EQ(afterButton.size(), fresh.size());
    for (std::size_t page = 0; page < fresh.size(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(afterButton[page], fresh[page]);
    }

    Boxes.clear();
    ASSERT_TRUE(Start("/ONLINE"));
    ASSERT_TRUE(quitThePages());
    EXPECT_TRUE(Boxes.empty());
    MenuAndSetUpLayouts();
    const std::vector<std::vector<std::string>> afterOption = MenuAndSetUpLayouts();
    ASSERT_EQ(afterOption.size(), before.size());
    for (std::size_t page = 0; page < before.size(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(afterOption[page], before[page]);
    }
}

// The quick start plays a round of the profile's golfer with the saved (or built-in) settings,
// which name no golfer; without a golfer it says why and stays at the main menu.
TEST_F(MenuRoundTripTest, QuickStartPlaysTheProfilesGolferOrSaysWhyNot) {
    struct Case {
        const char* Name;
        bool WithoutGolfers; // an install whose defaults hold no golfer
        bool SavedSettings;  // a set-up was accepted in an earlier run
        bool Plays;
    };
    const Case cases[] = {
        {"fresh home folder", false, false, true},
        {"saved game settings", false, true, true},
        {"no golfer anywhere", true, false, false},
        {"no golfer, saved game settings", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove_all(Home);
        if (c.WithoutGolfers && !std::filesystem::exists(Scratch / "install"))
            UseInstallWithoutGolfers();
        if (c.SavedSettings) {
            ASSERT_TRUE(Start("/NOINTRO"));
            ASSERT_TRUE(RunFrames(3));
            CGameSettings* settings = CSystemCommand().GetGameSettings();
            settings->FirstHoleNumber(1);
            settings->LastHoleNumber(1);
            ASSERT_TRUE(settings->SaveDefaultSettings());
        }
        Boxes.clear();
        ASSERT_TRUE(Start("/QUICKSTART"));
        if (c.Plays) {
            char profile[33] = {};
            GetCurrentProfile(profile, sizeof profile);
            ASSERT_STRNE(profile, "");
            ASSERT_TRUE(RunUntil([&] { return Control() && Control()->GetState() == PCSHELL_PRESHOT; }, 6000));
            ASSERT_EQ(Level()->GetGameList().front()->GetControls().size(), 1u);
            EXPECT_STREQ(Control()->GetPlayerCommand().GetPlayer()->GetName(), profile);
            if (c.SavedSettings) {
                EXPECT_EQ(CSystemCommand().GetGameSettings()->LastHoleNumber(), 1) << "the saved settings' holes";
            }
            EXPECT_TRUE(Boxes.empty());
        } else {
            ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }, 400));
            RunFrames(10);
            ASSERT_FALSE(Boxes.empty());
            EXPECT_EQ(Boxes[0].Text, TextOfId(47012));
            EXPECT_FALSE(Took(Screen_StartRound));
            EXPECT_EQ(Session(), nullptr);
        }
    }
}

// The round's pictures go with the round; the menu that follows draws only its own.
TEST_F(MenuRoundTripTest, QuittingARoundFromTheToolBarLandsOnAWorkingMainMenu) {
    ASSERT_TRUE(Start("/NOINTRO"));
    for (bool key : {false, true, false}) {
        SCOPED_TRACE(key ? "Ctrl+Q" : "the tool bar's Quit Round");
        ASSERT_TRUE(PlayFromTheMenu({{PlayerType_Human, "Ash"}}));
        // The mouse onto the golfer at his ball: the swing cursor, and the aiming arrow on the ground.
        ASSERT_TRUE(RunUntil([&] { return IsReadyToSwingOnScreen(Level(), Control()); }, 4000));
        MoveMouse(Control()->GetPlayerCommand().GetPlayer()->GetBody()->GetMainDirtyRect().CenterPoint());
        ASSERT_TRUE(RunUntil([&] { return Hud()->GetAimButton()->GetArrow()->GetFrame3D()->Visible(); }, 200));
        ASSERT_TRUE(key ? QuitRoundWithItsKey(MessageBoxResult_Yes) : QuitRoundFromTheToolBar(MessageBoxResult_Yes));
        ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr && Session() == nullptr; }, 3000));
        ASSERT_TRUE(RunFrames(60)) << "the menu keeps drawing";
        EXPECT_TRUE(std::any_of(Boxes.begin(), Boxes.end(), [](const ShownBox& box) { return box.Title == "Quit Round"; }));
        Boxes.clear();
    }
}

// A round quit with the pointer resting on the golfer: the next round's first turn begins with
// no mouse move at all (a computer golfer's first, then the player's, who stands at his ball in
// the view he shoots from); and after his shot, with the pointer still, his next turn opens on
// him again, not on the view that followed the ball.
TEST_F(MenuRoundTripTest, AfterAQuitRoundTheNextRoundsTurnsBeginWithoutAMouseMove) {
    ASSERT_TRUE(Start("/NOINTRO"));
    for (bool key : {true, false}) {
        SCOPED_TRACE(key ? "Ctrl+Q" : "the tool bar's Quit Round");
        ASSERT_TRUE(PlayFromTheMenu({{PlayerType_Human, "Ash"}}));
        ASSERT_TRUE(RunUntil([&] { return IsReadyToSwingOnScreen(Level(), Control()); }, 4000));
        const POINT onGolfer = Control()->GetPlayerCommand().GetPlayer()->GetBody()->GetMainDirtyRect().CenterPoint();
        MoveMouse(onGolfer);
        ASSERT_TRUE(RunFrames(5));
        ASSERT_TRUE(key ? QuitRoundWithItsKey(MessageBoxResult_Yes) : QuitRoundFromTheToolBar(MessageBoxResult_Yes));
        ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr && Session() == nullptr; }, 3000));
        // Back to where the golfer stands on the screen, and no mouse message after this.
        MoveMouse(onGolfer);
        ASSERT_TRUE(RunFrames(5));

        ASSERT_TRUE(PlayFromTheMenu({{PlayerType_AI, "Birch"}, {PlayerType_Human, "Ash"}}));
        PlayerControlShell* ash = ControlOf("Ash");
        PlayerControlShell* birch = ControlOf("Birch");
        ASSERT_TRUE(ash && birch);
        ASSERT_TRUE(RunUntil([&] { return IsReadyToSwingOnScreen(Level(), ash); }, 8000)) << "Ash's turn begins";
        EXPECT_TRUE(ViewOpensOnTheGolfer(ash));

        // His swing by a click on him; the ball flies, lands and rests; Birch may play between.
        CPlayer* golfer = ash->GetPlayerCommand().GetPlayer();
        const POINT on = golfer->GetBody()->GetMainDirtyRect().CenterPoint();
        MoveMouse(on);
        ASSERT_TRUE(RunFrames(2));
        Click(on);
        ASSERT_TRUE(RunUntil([&] { return ash->GetState() == PCSHELL_WAITBALL || ash->FindState(PCSHELL_WAITBALL, false) >= 0; }, 600))
            << "the swing started";
        ASSERT_TRUE(RunUntil([&] { return ash->GetState() != PCSHELL_WAITBALL && ash->FindState(PCSHELL_WAITBALL, false) < 0; }, 6000));
        ASSERT_TRUE(RunUntil([&] { return IsReadyToSwingOnScreen(Level(), ash); }, 12000)) << "his next turn begins";
        EXPECT_TRUE(ViewOpensOnTheGolfer(ash));

        ASSERT_TRUE(QuitRoundWithItsKey(MessageBoxResult_Yes));
        ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr && Session() == nullptr; }, 3000));
        Boxes.clear();
    }
}

} // namespace vxtest
