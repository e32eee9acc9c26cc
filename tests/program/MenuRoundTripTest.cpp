// The way between the main menu and a round in the real program, front end included: a round
// quit from the tool bar lands on a working main menu; the online pages leave the layout of the
// menu and the set-up pages as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
#include "interfaces/UtilFunctions.h"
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

std::string PageText(DWORD id) {
    std::string text;
    GetString(id, text);
    return text;
}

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
            EXPECT_EQ(Boxes[0].Text, PageText(47012));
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

} // namespace vxtest
