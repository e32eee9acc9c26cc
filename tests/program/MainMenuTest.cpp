// The main menu (102) in the running program: reached from start-up, its buttons leaving with
// their screen ids, its pages, the profile pop-up that creates, chooses and deletes golfers
// (and refuses names that would reach outside the golfers' folder), the saved-event question of
// the career, and a screenshot with the buttons where the layout puts them.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/ScreenFactory.h"
#include "frontend/FrontendScreens.h"
#include "frontend/NewbieShell.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "frontend/mainmenu/ProfilePopup.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animator.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/MugShots.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/CareerKernel.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/MoviePlayback.h"
#include "libs/engine/GolferDraw.h"
#include "program/ScreenDriver.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"

#ifdef VERDANIX_HAVE_SDL
#include <SDL_image.h>
#endif

namespace vxtest {
namespace {

namespace fs = std::filesystem;

std::string FormatText(DWORD id, const std::string& value) {
    std::string text;
    FormatTextId(text, id, value.c_str());
    return text;
}

// Texts of the boxes that say what is missing or failed.
constexpr DWORD Text_NotAvailableYet = 47000;
constexpr DWORD Text_NotSaved = 47001;
constexpr DWORD Text_NotDeleted = 47002;
constexpr DWORD Text_ReallyDelete = 47004;

class MainMenuTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        AddFrontendScreens(GetScreenFactory());
        platform::SetMoviePlaybackMaker([] { return platform::MakeMoviePlayback("instant"); });
    }
    void TearDown() override {
        CMainMenuShell::SetGolferSetupMaker({});
        platform::SetMoviePlaybackMaker(nullptr);
        ProgramTest::TearDown();
        // A new golfer's road ends in create-a-player, which starts the newbie guide.
        NewbieShell::EndGuide();
    }

    CProfilePopup* Popup() {
        CMainMenuShell* menu = Menu();
        for (int i = 0; menu && i < menu->GetChildCount(); ++i)
            if (auto* popup = dynamic_cast<CProfilePopup*>(menu->GetChildAt(i)))
                return popup;
        return nullptr;
    }
    bool Taken(int id) const { return std::find(ScreenIds.begin(), ScreenIds.end(), id) != ScreenIds.end(); }

    fs::path PlayersDir() const { return Home / "Career" / "Players"; }
    // A golfer saved in the user data folder, with its career folder and ability files.
    void MakeGolfer(const std::string& name, BYTE type = PlayerType_Career, bool shipped = false) {
        PlayerReference golfer(type);
        ASSERT_NE(golfer.GetPlayer(), nullptr);
        golfer->SetName(name.c_str());
        if (shipped)
            golfer->m_TraitFlags |= PlayerTrait_Shipped;
        ASSERT_TRUE(golfer.SaveFile());
        fs::create_directories(PlayersDir() / name);
        WriteFile(PlayersDir() / name / "sp.dat", "state");
        fs::create_directories(Home / "Ability");
        for (const char* ext : {".aia", ".cal", ".hal"})
            WriteFile(Home / "Ability" / (name + ext), "ability");
    }
    void ReloadAvailable() {
        CSystemCommand system;
        system.GetGameSettings()->FlushSelectedPlayers();
        system.GetGameSettings()->LoadAvailablePlayers();
    }
    // The menu of a golfer of the profile: the old menu leaves for a new one.
    CMainMenuShell* MenuFor(const std::string& profile) {
        SetCurrentProfile(profile.c_str());
        ReloadAvailable();
        PlayerCommand golfer;
        golfer.InitFEGolfer();
        if (CMainMenuShell* menu = Menu())
            menu->AcceptWith(Screen_MainMenu);
        else
            Root()->AddState(Screen_MainMenu);
        RunFrames(3);
        Boxes.clear();
        return Menu();
    }
    // Selects the golfer's line in the pop-up's list as a click on it would.
    void SelectLine(CProfilePopup* popup, const std::string& name) {
        CListBoxShell* list = popup->GetGolferList();
        for (int i = 0; i < list->GetNumLines(); ++i) {
            list->SetSelection(i, true);
            std::string text;
            list->GetSelectedText(text, 0);
            if (text == name) {
                popup->AddState(ProfileCmd_ListChanged);
                return;
            }
        }
        ADD_FAILURE() << "no line " << name;
    }
    std::vector<std::string> Lines(CProfilePopup* popup) {
        std::vector<std::string> lines;
        CListBoxShell* list = popup->GetGolferList();
        const int selected = list->GetSelection(0);
        for (int i = 0; i < list->GetNumLines(); ++i) {
            list->SetSelection(i, false);
            std::string text;
            list->GetSelectedText(text, 0);
            lines.push_back(text);
        }
        list->SetSelection(selected, false);
        return lines;
    }
    bool ClickButton(DWORD command) {
        std::optional<animator::Drawable> button = animator::FindButton(command);
        if (!button || !button->Visible)
            return false;
        const POINT centre = button->Rect.CenterPoint();
        platform::InjectMouse(WM_MOUSEMOVE, centre.x, centre.y);
        platform::InjectMouse(WM_LBUTTONDOWN, centre.x, centre.y);
        platform::InjectMouse(WM_LBUTTONUP, centre.x, centre.y);
        return true;
    }
};

// Start-up without switches goes through the intro, the notice and the title to the menu; on
// a first run from an install without a golfer of its own there is no golfer, so the pop-up
// opens by itself and cannot be closed.
TEST_F(MainMenuTest, StartUpReachesTheMenuAndAFirstRunWithoutGolfersOpensTheProfilePopup) {
    UseInstallWithoutGolfers();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }));
    std::vector<int> wayIn;
    for (int id : ScreenIds)
        if (id == Screen_IntroMovie || id == Screen_Legal || id == Screen_Title || id == Screen_MainMenu)
            wayIn.push_back(id);
    EXPECT_EQ(wayIn, (std::vector<int>{Screen_IntroMovie, Screen_Legal, Screen_Title, Screen_MainMenu}));

    // The first run names the featured golfer, who has no file yet: the menu says so and
    // opens the pop-up, which cannot be closed while there is no golfer.
    CMainMenuShell* menu = Menu();
    EXPECT_FALSE(menu->HasNoProfile());
    ASSERT_TRUE(RunFrames(2));
    CProfilePopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(menu->GetCurrentPage(), 2);
    EXPECT_TRUE(popup->GetCloseButton()->IsDisabled());
    EXPECT_TRUE(popup->GetDeleteButton()->IsDisabled());
    EXPECT_EQ(popup->GetGolferList()->GetNumLines(), 0);
    // Menu texts come from the text table.
    EXPECT_FALSE(animator::FindTexts(Text(29074)).empty());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, Text(29076));
    Boxes.clear();

    // Selecting with nothing listed says so and keeps the pop-up.
    ASSERT_TRUE(RunFrames(40));
    ASSERT_TRUE(ClickButton(ProfileCmd_Select));
    ASSERT_TRUE(RunFrames(2));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, Text(29079));
    EXPECT_EQ(Popup(), popup);
}

// Each button leaves with the screen id of its mode (sub-page buttons after their page is
// open), and the page buttons open their pages.
TEST_F(MainMenuTest, EachButtonQueuesItsScreen) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer("Casey Vance");
    struct Case {
        int Page; // the page button pressed first (0: none)
        int Button;
        int Screen; // 0: the menu stays
        int ExpectPage;
    };
    const Case cases[] = {
        {0, MainMenuCmd_CreatePlayer, Screen_CreatePlayer1, 0},
        {0, MainMenuCmd_RecordBook, Screen_RecordBook, 0},
        {0, MainMenuCmd_Options, Screen_Options, 0},
        {0, MainMenuCmd_PlayPage, 0, 3},
        {0, MainMenuCmd_OnlinePage, 0, 4},
        {0, MainMenuCmd_ExtrasPage, 0, 5},
        {MainMenuCmd_PlayPage, MainMenuCmd_TeamTour, Screen_Movie1289, 0},
        {MainMenuCmd_PlayPage, MainMenuCmd_Career, Screen_Movie1297, 0},
        {MainMenuCmd_PlayPage, MainMenuCmd_QuickGame, Screen_GameSetup, 0},
        {MainMenuCmd_PlayPage, MainMenuCmd_Lessons, Screen_Lessons, 0},
        {MainMenuCmd_PlayPage, MainMenuCmd_Practice, Screen_CourseSettings, 0},
        {MainMenuCmd_OnlinePage, MainMenuCmd_Login, Screen_Login, 0},
        {MainMenuCmd_OnlinePage, MainMenuCmd_OnlinePlay, Screen_OnlinePlay, 0},
        {MainMenuCmd_ExtrasPage, MainMenuCmd_Credits, Screen_Credits, 0},
        {MainMenuCmd_ExtrasPage, MainMenuCmd_CrossSell, Screen_CrossSell, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        CMainMenuShell* menu = MenuFor("Casey Vance");
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(Popup(), nullptr);
        ASSERT_TRUE(RunFrames(40));
        if (c.Page) {
            ASSERT_TRUE(ClickButton(c.Page));
            ASSERT_TRUE(RunFrames(40));
        }
        ScreenIds.clear();
        Boxes.clear();
        ASSERT_TRUE(ClickButton(c.Button));
        ASSERT_TRUE(RunFrames(2));
        if (c.Screen) {
            EXPECT_TRUE(Taken(c.Screen));
            EXPECT_NE(Menu(), menu);
        } else {
            EXPECT_EQ(Menu(), menu);
            EXPECT_EQ(menu->GetCurrentPage(), c.ExpectPage);
        }
        // Let movies and what follows them settle before the next menu.
        ASSERT_TRUE(RunFrames(5));
        // The online pages stay over the menu until their Quit link, clicked where it is drawn.
        if (c.Button == MainMenuCmd_OnlinePlay) {
            ASSERT_TRUE(RunUntil([&] { return Root()->IsOnlineBrowserOpen(); }, 100));
            ASSERT_TRUE(RunFrames(10));
            for (const platform::DrawItem& item : platform::GetDrawList().Items)
                if (item.Kind == platform::DrawItemKind::Text && item.Text == "Quit") {
                    const POINT centre{(item.Rect.left + item.Rect.right) / 2, (item.Rect.top + item.Rect.bottom) / 2};
                    platform::InjectMouse(WM_MOUSEMOVE, centre.x, centre.y);
                    platform::InjectMouse(WM_LBUTTONDOWN, centre.x, centre.y);
                    platform::InjectMouse(WM_LBUTTONUP, centre.x, centre.y);
                }
            ASSERT_TRUE(RunUntil([&] { return !Root()->IsOnlineBrowserOpen() && Menu() != nullptr; }, 400));
        }
        // The only boxes are the word that a screen is not there yet; the menu is back then.
        for (const ShownBox& box : Boxes)
            EXPECT_EQ(box.Text, Text(Text_NotAvailableYet));
        if (!Boxes.empty()) {
            EXPECT_NE(Menu(), nullptr);
        }
        // Practice set the game up for one practice hole. (The online pages, when they go back,
        // load the front end's default settings, so this is checked here.)
        if (c.Button == MainMenuCmd_Practice) {
            CGameSettings* settings = CSystemCommand().GetGameSettings();
            EXPECT_EQ(settings->GameType(), PlayGolf_Practice);
            EXPECT_EQ(settings->PracticeHole(), 1);
        }
    }

    // Return starts the quick-game set-up; the quit page button ends the program.
    ASSERT_NE(MenuFor("Casey Vance"), nullptr);
    ScreenIds.clear();
    platform::InjectKey(VK_RETURN, true);
    platform::InjectKey(VK_RETURN, false);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(Taken(Screen_GameSetup));
    ASSERT_NE(MenuFor("Casey Vance"), nullptr);
    ASSERT_TRUE(RunFrames(40));
    ASSERT_TRUE(ClickButton(MainMenuCmd_Quit));
    RunFrames(5);
    EXPECT_TRUE(Ended());
}

// A left press on empty space collapses an open sub-page on the next frame; choosing the page
// already shown changes nothing.
TEST_F(MainMenuTest, PressOutsideCollapsesTheSubPage) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer("Casey Vance");
    CMainMenuShell* menu = MenuFor("Casey Vance");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(RunFrames(40));
    ASSERT_TRUE(ClickButton(MainMenuCmd_PlayPage));
    ASSERT_TRUE(RunFrames(40));
    ASSERT_EQ(menu->GetCurrentPage(), 3);
    const CRect career = animator::FindButton(MainMenuCmd_Career)->Rect;
    ASSERT_TRUE(ClickButton(MainMenuCmd_PlayPage));
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(menu->GetCurrentPage(), 3);
    EXPECT_EQ(animator::FindButton(MainMenuCmd_Career)->Rect, career);

    platform::InjectMouse(WM_LBUTTONDOWN, menu->ScaleX(600), menu->ScaleY(300));
    platform::InjectMouse(WM_LBUTTONUP, menu->ScaleX(600), menu->ScaleY(300));
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(menu->GetCurrentPage(), 2);
    EXPECT_FALSE(animator::FindButton(MainMenuCmd_Career)->Visible);
}

// The pop-up lists the golfers, makes the chosen one current (the menu reloads and shows it),
// asks the menu for a new golfer, and deletes golfers the player made with their files.
TEST_F(MainMenuTest, ProfilePopupCreatesChoosesAndDeletesProfiles) {
    UseInstallWithoutGolfers();
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer("Casey Vance");
    MakeGolfer("ann lowe");
    MakeGolfer("Bo Marsh", PlayerType_Career, true);
    ReloadAvailable();
    CMainMenuShell* menu = Menu();
    ASSERT_NE(menu, nullptr);
    // The first-run pop-up (the install has no golfer of its own); reopened so that it lists
    // the golfers now on disk.
    ASSERT_NE(Popup(), nullptr);
    Popup()->FillGolferList();
    CProfilePopup* popup = Popup();
    EXPECT_EQ(Lines(popup), (std::vector<std::string>{"ann lowe", "Bo Marsh", "Casey Vance"}));
    ASSERT_TRUE(RunFrames(40));

    // Choose: the profile changes, the pop-up slides out, the menu reloads its golfer.
    SelectLine(popup, "Casey Vance");
    ASSERT_TRUE(RunFrames(1));
    ASSERT_TRUE(ClickButton(ProfileCmd_Select));
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(popup->IsClosing());
    ASSERT_TRUE(RunUntil([&] { return Popup() == nullptr; }, 100));
    ASSERT_TRUE(RunFrames(3));
    char profile[33] = {};
    GetCurrentProfile(profile, sizeof profile);
    EXPECT_STREQ(profile, "Casey Vance");
    EXPECT_EQ(menu->GetProfileName(), "Casey Vance");
    std::string name;
    menu->GetInfoLine(0)->GetText(name);
    EXPECT_EQ(name, "CASEY VANCE");

    // The same golfer chosen again, in other letter case, changes nothing.
    SetCurrentProfile("CASEY VANCE");
    ASSERT_TRUE(RunFrames(40)); // the panel with the profile button slides back in
    ASSERT_TRUE(ClickButton(MainMenuCmd_Profile));
    ASSERT_TRUE(RunFrames(40));
    popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->GetCloseButton()->IsDisabled());
    ASSERT_TRUE(ClickButton(ProfileCmd_Select));
    ASSERT_TRUE(ClickButton(ProfileCmd_Select)); // twice quickly: one close
    ASSERT_TRUE(RunFrames(2));
    EXPECT_FALSE(popup->IsProfileChanged());
    ASSERT_TRUE(RunUntil([&] { return Popup() == nullptr; }, 100));
    GetCurrentProfile(profile, sizeof profile);
    EXPECT_STREQ(profile, "CASEY VANCE");

    // Delete a golfer the player made: its file, ability files and folder go.
    ASSERT_TRUE(RunFrames(40));
    ASSERT_TRUE(ClickButton(MainMenuCmd_Profile));
    ASSERT_TRUE(RunFrames(40));
    popup = Popup();
    SelectLine(popup, "ann lowe");
    ASSERT_TRUE(RunFrames(1));
    Boxes.clear();
    Answer = [](const ShownBox&) { return 6; };
    ASSERT_TRUE(ClickButton(ProfileCmd_Delete));
    ASSERT_TRUE(RunFrames(2));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, FormatText(Text_ReallyDelete, "ann lowe"));
    EXPECT_EQ(Boxes[0].Style, 36u);
    EXPECT_FALSE(fs::exists(PlayersDir() / "ann lowe.plr"));
    EXPECT_FALSE(fs::exists(PlayersDir() / "ann lowe"));
    EXPECT_FALSE(fs::exists(Home / "Ability" / "ann lowe.aia"));
    EXPECT_FALSE(fs::exists(Home / "Ability" / "ann lowe.hal"));
    EXPECT_EQ(Lines(popup), (std::vector<std::string>{"Bo Marsh", "Casey Vance"}));

    // A golfer that came with the game cannot be deleted.
    SelectLine(popup, "Bo Marsh");
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(popup->GetDeleteButton()->IsDisabled());
    Boxes.clear();
    popup->DeleteGolfer("Bo Marsh");
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, Text(29081));
    EXPECT_TRUE(fs::exists(PlayersDir() / "Bo Marsh.plr"));
    EXPECT_TRUE(fs::exists(PlayersDir() / "Bo Marsh"));

    // Deleting the current golfer (named in other case) empties the profile and locks the pop-up.
    SelectLine(popup, "Casey Vance");
    ASSERT_TRUE(RunFrames(1));
    ASSERT_TRUE(ClickButton(ProfileCmd_Delete));
    ASSERT_TRUE(RunFrames(2));
    GetCurrentProfile(profile, sizeof profile);
    EXPECT_STREQ(profile, "");
    EXPECT_TRUE(popup->GetCloseButton()->IsDisabled());
    EXPECT_FALSE(fs::exists(PlayersDir() / "Casey Vance"));
    EXPECT_EQ(Lines(popup), (std::vector<std::string>{"Bo Marsh"}));
    PlayerCommand frontEnd;
    EXPECT_EQ(frontEnd.GetPlayer(), nullptr);

    // New golfer: the pop-up leaves 32136 on the menu, whose golfer set-up, once accepted,
    // leads to create-a-player (215).
    struct CSetupStub : CDialogScreen {
        explicit CSetupStub(CShell* owner) : CDialogScreen(owner, CRect(0, 0, 10, 10)) {}
        unsigned Process() override {
            if (!IsAccepted()) {
                SetExitCode(MainMenuCmd_GolferSetupDone);
                OnAccept();
            }
            return CDialogScreen::Process();
        }
    };
    CMainMenuShell::SetGolferSetupMaker([](CShell* owner) -> CShell* { return new CSetupStub(owner); });
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(ProfileCmd_NewGolfer));
    ASSERT_TRUE(RunFrames(5));
    EXPECT_TRUE(Taken(Screen_CreatePlayer0));
}

// Names that are no plain file name, or whose folder is a link out of the golfers' folder,
// are refused with a message and nothing anywhere is deleted.
TEST_F(MainMenuTest, DeletingRefusesNamesThatLeaveTheGolfersFolder) {
    UseInstallWithoutGolfers();
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    CProfilePopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // Something that must survive: beside the golfers' folder, above it, and outside.
    fs::create_directories(PlayersDir());
    WriteFile(Home / "Career" / "keep.txt", "keep");
    const fs::path outside = Scratch / "outside";
    fs::create_directories(outside);
    WriteFile(outside / "keep.txt", "keep");
    fs::create_directory_symlink(outside, PlayersDir() / "Linked");
    for (const std::string& name : {std::string(".."), std::string("."), std::string("..\\.."),
                                    std::string("a/b"), std::string("C:x"), std::string("bad\x01name"),
                                    std::string(""), std::string("Linked")}) {
        SCOPED_TRACE(name);
        Boxes.clear();
        popup->DeleteGolfer(name);
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Text, Text(29082));
    }
    EXPECT_TRUE(fs::exists(Home / "Career" / "keep.txt"));
    EXPECT_TRUE(fs::exists(PlayersDir()));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    EXPECT_TRUE(CProfilePopup::IsPlainGolferName("Casey Vance"));
    EXPECT_FALSE(CProfilePopup::IsPlainGolferName("x\x7f"));
}

// A career whose first tour file does not load still finds the event saved mid-round in a
// later status's file; the failed load is reported on the log, and the player chooses.
TEST_F(MainMenuTest, CareerFindsAMidRoundSaveBehindAFileThatDoesNotLoad) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    {
        PlayerReference golfer(PlayerType_Career);
        golfer->SetName("Casey");
        dynamic_cast<CareerPlayer*>(golfer.GetPlayer())->SetTourStatus(static_cast<TourStatus>(1));
        ASSERT_TRUE(golfer.SaveFile());
    }
    fs::create_directories(PlayersDir() / "Casey");
    WriteFile(PlayersDir() / "Casey" / "Hack.gcf", "not a career file");
    engine::CareerData saved;
    saved.Name = "Amateur Tour";
    saved.Valid = true;
    saved.Events.emplace_back();
    saved.Events[0].Name = "Open";
    saved.Events[0].Rounds.emplace_back();
    saved.SavedMidRound = true;
    saved.MidRoundEvent = 0;
    saved.MidRoundRound = 0;
    ASSERT_TRUE(engine::SaveCareerFile(PlayersDir() / "Casey" / "Amateur.gcf", saved));

    struct Case {
        int First;  // answer to 29251
        int Second; // answer to 29252 (0: not asked)
        int Screen; // 0: the menu stays
    };
    for (const Case& c : {Case{2, 0, 0}, Case{7, 7, 0}, Case{6, 0, Screen_ResumeRound}}) {
        SCOPED_TRACE(c.First);
        CMainMenuShell* menu = MenuFor("Casey");
        ASSERT_NE(menu, nullptr);
        Boxes.clear();
        Answer = [&](const ShownBox& box) {
            if (box.Text == Text(29251))
                return c.First;
            return box.Text == Text(29252) ? c.Second : 1;
        };
        ScreenIds.clear();
        menu->AddState(MainMenuCmd_Career);
        ASSERT_TRUE(RunFrames(2));
        ASSERT_GE(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Text, Text(29251));
        EXPECT_EQ(Boxes[0].Style, 3u);
        // A resumed round that does not exist yet brings the menu back with a box of its own.
        const auto asked = std::count_if(Boxes.begin(), Boxes.end(),
                                         [](const ShownBox& box) { return box.Text != Text(Text_NotAvailableYet); });
        EXPECT_EQ(asked, c.Second ? 2 : 1);
        if (c.Screen) {
            EXPECT_TRUE(Taken(c.Screen));
            CSystemCommand system;
            EXPECT_TRUE(system.GetGameSettings()->IsLoadedGame());
        } else {
            EXPECT_EQ(Menu(), menu);
            EXPECT_FALSE(Taken(Screen_ZORTour));
            EXPECT_FALSE(Taken(Screen_Movie1297));
        }
        ASSERT_TRUE(RunFrames(3));
    }
}

// Lessons and the team tour are refused to golfers that came with the game and to created
// pros; without a career golfer nothing happens.
TEST_F(MainMenuTest, LessonsAndTeamTourAreForTheUsersOwnCareerGolfers) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer("Bo Marsh", PlayerType_Career, true);
    MakeGolfer("Human", PlayerType_Human);
    for (const char* who : {"Bo Marsh", "Human"}) {
        for (int command : {MainMenuCmd_Lessons, MainMenuCmd_TeamTour}) {
            SCOPED_TRACE(std::string(who) + " " + std::to_string(command));
            CMainMenuShell* menu = MenuFor(who);
            ASSERT_NE(menu, nullptr);
            Boxes.clear();
            ScreenIds.clear();
            menu->AddState(command);
            ASSERT_TRUE(RunFrames(2));
            EXPECT_EQ(Menu(), menu);
            if (std::string(who) == "Bo Marsh") {
                ASSERT_EQ(Boxes.size(), 1u);
                EXPECT_EQ(Boxes[0].Text, Text(29080));
            } else {
                EXPECT_TRUE(Boxes.empty());
            }
        }
    }
}

// A first run starts with the golfer that came with the game: the featured profile has its
// file, so no box asks for a golfer and the pop-up lists it (it cannot be deleted) with his picture.
TEST_F(MainMenuTest, AFirstRunStartsWithTheGolferThatCameWithTheGame) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    CMainMenuShell* menu = Menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(RunFrames(40));
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(menu->GetProfileName(), "Zeltu Harvo");
    ASSERT_TRUE(ClickButton(MainMenuCmd_Profile));
    ASSERT_TRUE(RunFrames(40));
    CProfilePopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // With the computer golfers that came with the game: they too can be chosen and edited.
    EXPECT_EQ(Lines(popup), (std::vector<std::string>{"Bram Collard", "Ivo Pettigrew", "Orla Benwick", "Tamsin Reedy",
                                                      "Zeltu Harvo"}));
    EXPECT_FALSE(popup->GetCloseButton()->IsDisabled());
    EXPECT_TRUE(popup->GetDeleteButton()->IsDisabled());
    // His picture is the one the build drew of his own look.
    EXPECT_EQ(popup->GetMugShotPath(), MugShotFile("zeltu_harvo.dds"));
}

// The menu's golfer, once he holds his last pose, is drawn once: frame after frame the menu shows
// the triangles made before. A change of his look (a new shirt) is drawn on the next frame.
TEST_F(MainMenuTest, TheIdleMenuGolferIsDrawnOnceAndAgainWhenHisLookChanges) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }, 400));
    CPlayer* golfer = PlayerCommand().GetPlayer();
    ASSERT_NE(golfer, nullptr);
    auto golferItems = [] {
        std::shared_ptr<const std::vector<platform::DrawItem>> items;
        for (const animator::Drawable& d : animator::GetDrawables())
            if (d.Visible && d.SharedSceneItems)
                items = d.SharedSceneItems;
        return items;
    };
    // He plays his idle motion to its end.
    ASSERT_TRUE(RunFrames(12 * 60));
    const auto still = golferItems();
    ASSERT_TRUE(still && !still->empty());
    ASSERT_TRUE(RunFrames(30));
    EXPECT_EQ(golferItems(), still) << "the same drawing while he holds still";

    constexpr COLORREF shirt = RGB(20, 210, 40);
    engine::golfer::Look look = engine::golfer::LookOf(golfer->GetBodyTable(), golfer->IsMale(), false);
    ASSERT_NE(look.Colours[engine::golfer::PartShirt], shirt);
    look.Colours[engine::golfer::PartShirt] = shirt;
    engine::golfer::PutLook(look, golfer->GetBodyTable());
    ASSERT_TRUE(RunFrames(1));
    const auto changed = golferItems();
    ASSERT_TRUE(changed && changed != still) << "drawn again for his new shirt";
    std::size_t shirtCorners = 0;
    for (const platform::DrawItem& item : *changed)
        for (const platform::DrawVertex& v : item.Corners())
            shirtCorners += platform::GreenOf(v.Color) > 2 * platform::RedOf(v.Color) + 40 &&
                            platform::GreenOf(v.Color) > 2 * platform::BlueOf(v.Color) + 40;
    EXPECT_GT(shirtCorners, 30u);
}

// A button whose screen is not there leaves the player on the menu: the menu comes back
// (a movie on the way is not played again), a box says that part is not there yet, and once it
// is answered the menu takes clicks again. The screens are taken out of this test's factory, so
// the case runs whichever screens the program has by now.
TEST_F(MainMenuTest, AScreenThatDoesNotExistYetLeavesThePlayerOnTheMenu) {
    GetScreenFactory().RemoveScreen(Screen_Options);
    GetScreenFactory().RemoveScreen(Screen_ZORTour);
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer("Casey Vance");
    struct Case {
        int Page; // the page button pressed first (0: none)
        int Button;
        int Missing; // the screen that is not there
        int Movie;   // a movie played on the way (0: none)
    };
    const Case cases[] = {{0, MainMenuCmd_Options, Screen_Options, 0},
                          {MainMenuCmd_PlayPage, MainMenuCmd_Career, Screen_ZORTour, Screen_Movie1297}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        ASSERT_FALSE(GetScreenFactory().HasScreen(c.Missing));
        CMainMenuShell* menu = MenuFor("Casey Vance");
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(RunFrames(40));
        if (c.Page) {
            ASSERT_TRUE(ClickButton(c.Page));
            ASSERT_TRUE(RunFrames(40));
        }
        ScreenIds.clear();
        Boxes.clear();
        bool menuUnderTheBox = false;
        Answer = [&](const ShownBox&) {
            menuUnderTheBox = Menu() != nullptr;
            return 1;
        };
        ASSERT_TRUE(ClickButton(c.Button));
        ASSERT_TRUE(RunUntil([&] { return !Boxes.empty(); }, 3000));
        ASSERT_TRUE(RunFrames(3));
        Answer = nullptr;
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Text, Text(Text_NotAvailableYet));
        EXPECT_TRUE(menuUnderTheBox);
        const auto missing = std::find(ScreenIds.begin(), ScreenIds.end(), c.Missing);
        ASSERT_NE(missing, ScreenIds.end());
        EXPECT_NE(std::find(missing, ScreenIds.end(), Screen_MainMenu), ScreenIds.end());
        if (c.Movie) {
            EXPECT_EQ(std::count(ScreenIds.begin(), ScreenIds.end(), c.Movie), 1);
        }

        CMainMenuShell* back = Menu();
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(RunFrames(40));
        ASSERT_TRUE(ClickButton(MainMenuCmd_ExtrasPage));
        ASSERT_TRUE(RunFrames(40));
        EXPECT_EQ(back->GetCurrentPage(), 5);
        EXPECT_EQ(Boxes.size(), 1u);
    }
}

// Delete waits for a chosen line: with none selected it is disabled, and asked anyway it only
// asks for a selection; a selected golfer of the user's own enables it.
TEST_F(MainMenuTest, DeleteWaitsForASelectedLine) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer("Casey Vance");
    ASSERT_NE(MenuFor(""), nullptr);
    ASSERT_TRUE(RunFrames(40));
    CProfilePopup* popup = Popup();
    ASSERT_NE(popup, nullptr); // no profile: the pop-up opens by itself
    popup->FillGolferList();
    ASSERT_EQ(popup->GetGolferList()->GetSelection(0), -1);
    EXPECT_TRUE(popup->GetDeleteButton()->IsDisabled());
    Boxes.clear();
    popup->AddState(ProfileCmd_Delete);
    ASSERT_TRUE(RunFrames(2));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, Text(29079));
    EXPECT_TRUE(fs::exists(PlayersDir() / "Casey Vance.plr"));

    SelectLine(popup, "Casey Vance");
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(popup->GetDeleteButton()->IsDisabled());
}

// Every file below the folder but the debug log, with its bytes.
std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename() != "debug.log")
            files[fs::relative(entry.path(), folder).string()] = ReadFile(entry.path());
    return files;
}

// With a user data folder that cannot be written, choosing and deleting a golfer say what
// failed and where; nothing is shown as done and no file changes.
TEST_F(MainMenuTest, AReadOnlyUserDataFolderSaysWhatFailedAndChangesNothing) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer("Casey Vance");
    MakeGolfer("ann lowe");
    CMainMenuShell* menu = MenuFor("Casey Vance");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(RunFrames(40));
    ASSERT_TRUE(ClickButton(MainMenuCmd_Profile));
    ASSERT_TRUE(RunFrames(40));
    CProfilePopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    const std::vector<std::string> lines = Lines(popup);
    const auto before = FilesBelow(Home);
    platform::SetReadOnlyFolder(Home.string());
    struct Writable {
        ~Writable() { platform::SetReadOnlyFolder(""); }
    } writable;

    // Choosing another golfer: the profile cannot be saved, so the pop-up stays as it was.
    SelectLine(popup, "ann lowe");
    ASSERT_TRUE(RunFrames(1));
    Boxes.clear();
    ASSERT_TRUE(ClickButton(ProfileCmd_Select));
    ASSERT_TRUE(RunFrames(2));
    ASSERT_EQ(Boxes.size(), 1u);
    const std::string registry = platform::LastFailedWritePath();
    EXPECT_EQ(registry.rfind(Home.string(), 0), 0u);
    EXPECT_EQ(Boxes[0].Text, FormatText(Text_NotSaved, registry));
    EXPECT_EQ(Popup(), popup);
    EXPECT_FALSE(popup->IsClosing());
    char profile[33] = {};
    GetCurrentProfile(profile, sizeof profile);
    EXPECT_STREQ(profile, "Casey Vance");

    // Deleting: asked with the golfer's name, then told which file could not be removed.
    Boxes.clear();
    Answer = [](const ShownBox& box) { return box.Style == 36u ? 6 : 1; };
    ASSERT_TRUE(ClickButton(ProfileCmd_Delete));
    ASSERT_TRUE(RunFrames(2));
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[0].Text, FormatText(Text_ReallyDelete, "ann lowe"));
    EXPECT_EQ(Boxes[1].Text, FormatText(Text_NotDeleted, (PlayersDir() / "ann lowe.plr").string()));
    EXPECT_EQ(Lines(popup), lines);
    ASSERT_TRUE(RunFrames(10));
    EXPECT_EQ(FilesBelow(Home), before);
}

// A golfer file that does not load is left out of the list, named on the debug log with the
// reason, and in a box once a run.
TEST_F(MainMenuTest, ADamagedGolferFileIsNamedOnTheLogAndOnceInABox) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer("Casey Vance");
    WriteFile(PlayersDir() / "Stranger.plr", std::string(256, 'x'));
    std::string flipped = ReadFile(PlayersDir() / "Casey Vance.plr");
    // A byte of the checked body (the golfer's name) damaged.
    flipped[24] = static_cast<char>(flipped[24] ^ 0x55);
    WriteFile(PlayersDir() / "Flipped.plr", flipped);
    Boxes.clear();
    ReloadAvailable();
    ReloadAvailable();
    ASSERT_EQ(Boxes.size(), 1u);
    TypedDebugStrings::GetInstance()->Flush(); // as the frame's end does
    const std::string log = ReadFile(Home / "debug.log");
    struct Damage {
        const char* File;
        const char* Reason;
    };
    for (const Damage& d : {Damage{"Stranger.plr", "it is not a golfer file"}, Damage{"Flipped.plr", "its contents are damaged"}}) {
        const std::string path = (PlayersDir() / d.File).string();
        EXPECT_NE(Boxes[0].Text.find(path + " (" + d.Reason + ")"), std::string::npos) << Boxes[0].Text;
        EXPECT_NE(log.find(path + ": " + d.Reason), std::string::npos) << d.File;
    }

    ASSERT_NE(MenuFor("Casey Vance"), nullptr);
    ASSERT_TRUE(RunFrames(40));
    ASSERT_TRUE(ClickButton(MainMenuCmd_Profile));
    ASSERT_TRUE(RunFrames(40));
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Lines(Popup()), (std::vector<std::string>{"Bram Collard", "Casey Vance", "Ivo Pettigrew", "Orla Benwick",
                                                        "Tamsin Reedy", "Zeltu Harvo"}));
}

#ifdef VERDANIX_HAVE_SDL

// A screenshot of the menu shows the six main buttons at their first-page places.
TEST_F(MainMenuTest, AScreenshotShowsTheButtonsWhereTheLayoutPutsThem) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer("Casey Vance");
    CMainMenuShell* menu = MenuFor("Casey Vance");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(RunFrames(60));
    const fs::path png = Scratch / "menu.png";
    ASSERT_TRUE(platform::SaveScreenshot(png.string()));
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    auto at = [&](int x, int y) {
        const auto* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
        return RGB(p[0], p[1], p[2]);
    };

    struct Expected {
        DWORD Picture;
        int X, Y, Width, Height;
    };
    const Expected column[] = {{1364, 131, 185, 242, 43}, {1362, 113, 239, 403, 43}, {1386, 95, 293, 287, 43},
                               {1373, 83, 347, 204, 43},  {1366, 71, 401, 414, 43},  {1380, 66, 455, 220, 43}};
    const std::vector<platform::DrawItem>& items = platform::GetDrawList().Items;
    for (const Expected& e : column) {
        SCOPED_TRACE(e.Picture);
        const RECT want{menu->ScaleX(e.X), menu->ScaleY(e.Y), menu->ScaleX(e.X) + e.Width,
                        menu->ScaleY(e.Y) + e.Height};
        auto item = std::find_if(items.begin(), items.end(), [&](const platform::DrawItem& i) {
            return i.Kind == platform::DrawItemKind::Image && i.ImageId == e.Picture;
        });
        ASSERT_NE(item, items.end());
        EXPECT_EQ(item->Rect.left, want.left);
        EXPECT_EQ(item->Rect.top, want.top);
        EXPECT_EQ(item->Rect.right, want.right);
        EXPECT_EQ(item->Rect.bottom, want.bottom);
        // Nothing drawn later covers the middle of the button, so the picture shows there.
        const POINT mid{(want.left + want.right) / 2, (want.top + want.bottom) / 2};
        bool covered = false;
        for (auto later = item + 1; later != items.end(); ++later)
            if (later->Alpha > 0.0f && mid.x >= later->Rect.left && mid.x < later->Rect.right &&
                mid.y >= later->Rect.top && mid.y < later->Rect.bottom)
                covered = true;
        if (!covered && item->ImagePath.empty()) {
            const COLORREF got = at(mid.x, mid.y);
            EXPECT_NEAR(platform::RedOf(got), platform::RedOf(item->Fill), 2);
            EXPECT_NEAR(platform::GreenOf(got), platform::GreenOf(item->Fill), 2);
            EXPECT_NEAR(platform::BlueOf(got), platform::BlueOf(item->Fill), 2);
        }
    }
    // Hidden sub-page buttons are not drawn.
    EXPECT_TRUE(std::none_of(items.begin(), items.end(), [](const platform::DrawItem& i) {
        return i.Kind == platform::DrawItemKind::Image && i.ImageId == 1382;
    }));
    SDL_FreeSurface(shot);
}

#endif

} // namespace
} // namespace vxtest
