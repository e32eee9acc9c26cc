// The set-up pages one by one in the running program: where back and cancel lead, the tour
// groups given back whichever way a page ends, the game set-up page's rows (opening, enabling,
// accept), who's playing's checks and golfer selection, and the course page's conditions.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ScreenFactory.h"
#include "frontend/FrontendScreens.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animator.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/UtilFunctions.h"
#include "platform/DrawList.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/MoviePlayback.h"
#include "program/ProgramFixture.h"
#include "setup/CourseSettingsShell.h"
#include "setup/GameSetupShell.h"
#include "setup/PlayerSelectTextInfo.h"
#include "setup/SetupScreens.h"
#include "setup/SkinsAdvancedTab.h"
#include "setup/StandardAdvancedTab.h"
#include "setup/StandardSettingsTab.h"
#include "setup/WhosPlayingShell.h"
#include "shell/TextIdLookup.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/CycleTextShell.h"
#include "shell/controls/GraphicListBoxShell.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"
#include "shell/controls/RadioButtonShell.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

std::string PageFormat(DWORD id, int number) {
    std::string text;
    FormatTextId(text, id, number);
    return text;
}

CGameSettings* PageSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

std::vector<std::string> PageNames(const PlayerReferenceArray& players) {
    std::vector<std::string> names;
    for (PlayerReference* entry : players)
        names.push_back(entry && entry->GetPlayer() ? entry->GetPlayer()->GetName() : "-");
    return names;
}

bool PageHolds(const PlayerReferenceArray& players, const std::string& name) {
    const std::vector<std::string> names = PageNames(players);
    return std::find(names.begin(), names.end(), name) != names.end();
}

class SetupPagesTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Install = Scratch / "install";
        fs::copy(fs::path(std::getenv("VERDANIX_INSTALL_DIR")), Install, fs::copy_options::recursive);
        m_InstallEnv = std::make_unique<ScopedEnv>("VERDANIX_INSTALL_DIR", Install.string());
        AddFrontendScreens(GetScreenFactory());
        AddSetupScreens(GetScreenFactory());
        platform::SetMoviePlaybackMaker([] { return platform::MakeMoviePlayback("instant"); });
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunFrames(3));
        // The user's golfer as the profile, as the main menu makes it after the pop-up.
        PlayerReference golfer(PlayerType_Career);
        golfer->SetName("Casey Vance");
        ASSERT_TRUE(golfer.SaveFile());
        SetCurrentProfile("Casey Vance");
        PageSettings()->FlushSelectedPlayers();
        PageSettings()->LoadAvailablePlayers();
        PlayerCommand profile;
        ASSERT_TRUE(profile.InitFEGolfer());
        Boxes.clear();
    }
    void TearDown() override {
        platform::SetMoviePlaybackMaker(nullptr);
        ProgramTest::TearDown();
        m_InstallEnv.reset();
    }

    void SetSoakTest(const std::string& value) {
        std::ofstream ini(Install / "Bin" / "KZ.ini", std::ios::trunc);
        ini << "[KZ]\nVersion=0.1.0\nSoakTest=" << value << "\n";
    }

    template <class T>
    T* Find() {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* shell = dynamic_cast<T*>(Root()->GetChildAt(i)))
                return shell;
        return nullptr;
    }
    bool Taken(int id) const { return std::find(ScreenIds.begin(), ScreenIds.end(), id) != ScreenIds.end(); }

    // The page of the screen id, opened by the root and slid in.
    template <class T>
    T* Open(int screen) {
        Root()->AddState(screen);
        if (!RunUntil([&] { return Find<T>() != nullptr; }, 200))
            return nullptr;
        RunFrames(40);
        ScreenIds.clear();
        return Find<T>();
    }
    // The screen the root takes after the page ends.
    int NextScreen() {
        RunUntil([&] { return !ScreenIds.empty(); }, 100);
        return ScreenIds.empty() ? 0 : ScreenIds.front();
    }
    // Picks a row of a drop-down list as a click on it does.
    void Pick(ComboBoxShell* box, int row) {
        box->SetSelection(row, true);
        box->GetCommandTarget()->AddState(box->GetCommandId());
        // A shell takes one queued state a frame: let the lists' own states pass too.
        RunFrames(6);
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
    std::optional<animator::Drawable> Drawn(Animate* animation) {
        for (const animator::Drawable& d : animator::GetDrawables())
            if (d.Animation == animation)
                return d;
        return std::nullopt;
    }

    fs::path Install;

private:
    std::unique_ptr<ScopedEnv> m_InstallEnv;
};

// Back and cancel on each page, and the tour group back in the golfer lists whichever way the
// page ended (the group sits among the available golfers of a new user).
TEST_F(SetupPagesTest, BackAndCancelLeadWhereThePagesSayAndTheGroupsComeBack) {
    struct Case {
        int Page;
        int Command;
        int Expected;
    };
    const Case cases[] = {
        {Screen_GameSetup, DialogCmd_Back, Screen_MainMenu},    {Screen_GameSetup, DialogCmd_Cancel, Screen_MainMenu},
        {Screen_GameSetup, DialogCmd_Accept, Screen_WhosPlaying}, {Screen_WhosPlaying, DialogCmd_Back, Screen_GameSetup},
        {Screen_WhosPlaying, DialogCmd_Cancel, Screen_MainMenu}, {Screen_CourseSettings, DialogCmd_Back, Screen_WhosPlaying},
        {Screen_CourseSettings, DialogCmd_Cancel, Screen_MainMenu},
    };
    ASSERT_TRUE(PageHolds(*PageSettings()->GetAvailablePlayers(), "Fenmoor Tour"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Page << " command " << c.Command);
        CDialogScreen* page = nullptr;
        if (c.Page == Screen_GameSetup) {
            GameSetupShell* setup = Open<GameSetupShell>(c.Page);
            ASSERT_NE(setup, nullptr);
            // While the page is open the group is held by the settings tab.
            EXPECT_FALSE(PageHolds(*PageSettings()->GetAvailablePlayers(), "Fenmoor Tour"));
            page = setup;
        } else if (c.Page == Screen_WhosPlaying) {
            CWhosPlayingShell* who = Open<CWhosPlayingShell>(c.Page);
            ASSERT_NE(who, nullptr);
            EXPECT_FALSE(PageHolds(*PageSettings()->GetAvailablePlayers(), "Fenmoor Tour"));
            page = who;
        } else {
            page = Open<CourseSettingsShell>(c.Page);
            ASSERT_NE(page, nullptr);
        }
        page->AddState(c.Command);
        EXPECT_EQ(NextScreen(), c.Expected);
        RunFrames(5);
        EXPECT_TRUE(Boxes.empty());
        // Whatever the page led to ends too (a set-up page holds the group while open).
        for (int i = Root()->GetChildCount() - 1; i >= 0; --i)
            if (auto* dialog = dynamic_cast<CDialogScreen*>(Root()->GetChildAt(i)))
                dialog->AddState(-1);
        RunFrames(5);
        const bool back = PageHolds(*PageSettings()->GetAvailablePlayers(), "Fenmoor Tour") ||
                          PageHolds(*PageSettings()->GetSelectedPlayers(), "Fenmoor Tour");
        EXPECT_TRUE(back);
        ScreenIds.clear();
    }
}

// Choosing the tour puts its group among the selected golfers on accept; back puts it where it
// was.
TEST_F(SetupPagesTest, TheTourListChoosesTheGroupOfTheField) {
    GameSetupShell* setup = Open<GameSetupShell>(Screen_GameSetup);
    ASSERT_NE(setup, nullptr);
    ComboBoxShell* tour = setup->GetSettingsTab()->GetList(CStandardSettingsTab::List_Tour);
    // "None" first, then the installed tours' groups, Fenmoor Tour among them.
    ASSERT_GE(tour->GetNumLines(), 2);
    int fenmoor = -1;
    for (int i = 1; i < tour->GetNumLines() && fenmoor < 0; ++i) {
        std::string line;
        tour->SetSelection(i, false);
        tour->GetSelectedText(line, 0);
        if (line == "Fenmoor Tour")
            fenmoor = i;
    }
    ASSERT_GT(fenmoor, 0);
    Pick(tour, fenmoor);
    EXPECT_TRUE(PageSettings()->Tournament());
    // A tournament has no side games.
    EXPECT_TRUE(setup->GetSideGamesButton()->IsDisabled());
    EXPECT_TRUE(setup->OnAccept());
    EXPECT_TRUE(PageHolds(*PageSettings()->GetSelectedPlayers(), "Fenmoor Tour"));
    EXPECT_FALSE(PageHolds(*PageSettings()->GetAvailablePlayers(), "Fenmoor Tour"));
    EXPECT_FALSE(PageSettings()->AllowSideBets());
    EXPECT_EQ(NextScreen(), Screen_WhosPlaying);

    // Who's playing keeps the group off its lists, then gives it back to the selection.
    CWhosPlayingShell* who = Find<CWhosPlayingShell>();
    ASSERT_TRUE(RunUntil([&] { return (who = Find<CWhosPlayingShell>()) != nullptr; }, 100));
    RunFrames(40);
    EXPECT_FALSE(PageHolds(*PageSettings()->GetSelectedPlayers(), "Fenmoor Tour"));
    ScreenIds.clear();
    who->AddState(DialogCmd_Back);
    EXPECT_EQ(NextScreen(), Screen_GameSetup);

    // Game set-up again: the chosen group is line 1; back gives it back to the selection.
    ASSERT_TRUE(RunUntil([&] { return (setup = Find<GameSetupShell>()) != nullptr; }, 100));
    RunFrames(40);
    tour = setup->GetSettingsTab()->GetList(CStandardSettingsTab::List_Tour);
    EXPECT_EQ(tour->GetSelection(0), 1);
    EXPECT_EQ(setup->GetSettingsTab()->GetChosenGroup()->GetPlayer()->GetName(), std::string("Fenmoor Tour"));
    Pick(tour, 0);
    EXPECT_TRUE(setup->OnBack());
    EXPECT_TRUE(PageHolds(*PageSettings()->GetSelectedPlayers(), "Fenmoor Tour"));
}

// Opening the page: the saved type of play picks its row, other codes and practice leave row 0;
// the first frame applies the row, keeping only the network game kinds.
TEST_F(SetupPagesTest, OpeningPicksTheRowOfTheSavedTypeOfPlay) {
    struct Case {
        PLAYGOLFTYPE Kind;
        int SavedPlay;
        int Row;
        PLAYGOLFTYPE KindAfter;
        int PlayAfter;
    };
    const Case cases[] = {
        {PlayGolf_Local, TypeOfPlay_Skins, 2, PlayGolf_Local, TypeOfPlay_Skins},
        {PlayGolf_Local, TypeOfPlay_6, 13, PlayGolf_Local, TypeOfPlay_6},
        {PlayGolf_Local, TypeOfPlay_ShotLesson, 0, PlayGolf_Local, TypeOfPlay_1},
        {PlayGolf_Local, TypeOfPlay_17, 0, PlayGolf_Local, TypeOfPlay_1},
        {PlayGolf_Local, 99, 0, PlayGolf_Local, TypeOfPlay_1},
        {PlayGolf_Practice, TypeOfPlay_5, 0, PlayGolf_Local, TypeOfPlay_1},
        {PlayGolf_Internet, TypeOfPlay_3, 5, PlayGolf_Internet, TypeOfPlay_3},
        {PlayGolf_LAN, TypeOfPlay_3, 5, PlayGolf_LAN, TypeOfPlay_3},
        {PlayGolf_LANClient, TypeOfPlay_3, 5, PlayGolf_Local, TypeOfPlay_3},
        {PlayGolf_DirectIP, TypeOfPlay_3, 5, PlayGolf_DirectIP, TypeOfPlay_3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind << " play " << c.SavedPlay);
        CGameSettings* settings = PageSettings();
        settings->TypeOfPlay(static_cast<TYPEOFPLAY>(c.SavedPlay));
        ASSERT_TRUE(settings->SaveDefaultSettings());
        settings->GameType(c.Kind);
        GameSetupShell* setup = Open<GameSetupShell>(Screen_GameSetup);
        ASSERT_NE(setup, nullptr);
        EXPECT_EQ(setup->GetSelectedRow(), c.Row);
        EXPECT_EQ(settings->GameType(), c.KindAfter);
        EXPECT_EQ(settings->TypeOfPlay(), c.PlayAfter);
        EXPECT_EQ(settings->GameOptionFlags.GetFlag(0x8),
                  c.PlayAfter != TypeOfPlay_Shootout && c.PlayAfter != TypeOfPlay_SkillsCompetition);
        setup->AddState(DialogCmd_Cancel);
        RunFrames(5);
        ScreenIds.clear();
        settings->GameType(PlayGolf_Local);
    }
}

// Which lists and buttons each row leaves usable, in a local and in a network game.
TEST_F(SetupPagesTest, EachRowEnablesItsListsAndButtons) {
    for (PLAYGOLFTYPE kind : {PlayGolf_Local, PlayGolf_LAN}) {
        SCOPED_TRACE(kind);
        PageSettings()->GameType(kind);
        GameSetupShell* setup = Open<GameSetupShell>(Screen_GameSetup);
        ASSERT_NE(setup, nullptr);
        const bool remote = kind != PlayGolf_Local;
        CStandardSettingsTab* tab = setup->GetSettingsTab();
        for (int row = 0; row < GameTypeRowCount; ++row) {
            SCOPED_TRACE(row);
            Pick(setup->GetGameTypeBox(), row);
            const GameTypeRow* entry = GetGameTypeRow(row);
            auto on = [&](CStandardSettingsTab::ListId list) { return !tab->GetList(list)->IsDisabled(); };
            EXPECT_EQ(on(CStandardSettingsTab::List_Tour), entry->Tour && !remote);
            EXPECT_EQ(on(CStandardSettingsTab::List_Holes), entry->Holes);
            EXPECT_EQ(on(CStandardSettingsTab::List_Mulligans), entry->Mulligans && !remote);
            EXPECT_EQ(on(CStandardSettingsTab::List_Gimme), entry->Gimme);
            EXPECT_EQ(setup->GetSideGamesButton()->IsDisabled(), !entry->SideGames);
            EXPECT_EQ(setup->GetActiveTab(), static_cast<TabShell*>(tab));
            EXPECT_EQ(PageSettings()->TypeOfPlay(), entry->Code);
            std::string description;
            tab->GetDescription()->GetText(description);
            EXPECT_EQ(description, TextOfId(entry->Description));
            if (entry->Code == TypeOfPlay_SkillsCompetition) {
                EXPECT_EQ(PageSettings()->SingleSkillType(), SkillType_All);
                EXPECT_EQ(PageSettings()->NumSkillAttempts(), 3);
            }
        }
        // A disabled list keeps the line it showed and gets it back.
        Pick(setup->GetGameTypeBox(), 0);
        Pick(tab->GetList(CStandardSettingsTab::List_Gimme), 3);
        EXPECT_EQ(PageSettings()->GimmieDistance(), 12);
        Pick(setup->GetGameTypeBox(), 3);
        EXPECT_EQ(PageSettings()->GimmieDistance(), 0);
        Pick(setup->GetGameTypeBox(), 0);
        EXPECT_EQ(tab->GetList(CStandardSettingsTab::List_Gimme)->GetSelection(0), 3);
        EXPECT_EQ(PageSettings()->GimmieDistance(), 12);
        setup->AddState(DialogCmd_Cancel);
        RunFrames(5);
    }
}

// Accept by type of play: pick-up, side bets, the hole ranges of the shootout and the skills
// competition, the handicap of the skills competition, the practice reset and the next screen.
TEST_F(SetupPagesTest, AcceptSetsWhatEachTypeOfPlayNeeds) {
    for (int row = 0; row < GameTypeRowCount; ++row) {
        SCOPED_TRACE(row);
        GameSetupShell* setup = Open<GameSetupShell>(Screen_GameSetup);
        ASSERT_NE(setup, nullptr);
        Pick(setup->GetGameTypeBox(), row);
        CGameSettings* settings = PageSettings();
        settings->UseHandicap(true);
        setup->AddState(DialogCmd_Accept);
        EXPECT_EQ(NextScreen(), Screen_WhosPlaying);
        const GameTypeRow* entry = GetGameTypeRow(row);
        EXPECT_EQ(settings->GameOptionFlags.GetFlag(0x20), entry->PickUp);
        EXPECT_EQ(settings->AllowSideBets(), entry->SideGames);
        EXPECT_EQ(settings->GameOptionFlags.GetFlag(0x1), entry->Code != TypeOfPlay_SkillsCompetition);
        if (entry->Code == TypeOfPlay_Shootout) {
            EXPECT_GE(settings->FirstHoleNumber(), 2);
            EXPECT_EQ(settings->LastHoleNumber(), settings->FirstHoleNumber() + 8);
            EXPECT_LE(settings->LastHoleNumber(), 18);
        } else if (entry->Code == TypeOfPlay_SkillsCompetition) {
            EXPECT_EQ(settings->FirstHoleNumber(), 1);
            EXPECT_EQ(settings->LastHoleNumber(), 18);
        }
        RunUntil([&] { return Find<CWhosPlayingShell>() != nullptr; }, 100);
        Find<CWhosPlayingShell>()->AddState(DialogCmd_Cancel);
        RunFrames(5);
        ScreenIds.clear();
    }
    // The shootout's nine holes never run past the 18th.
    for (unsigned seed = 1; seed <= 4; ++seed) {
        GameSetupShell* setup = Open<GameSetupShell>(Screen_GameSetup);
        ASSERT_NE(setup, nullptr);
        Pick(setup->GetGameTypeBox(), 4);
        randomize(seed);
        setup->AddState(DialogCmd_Accept);
        RunUntil([&] { return Find<CWhosPlayingShell>() != nullptr; }, 100);
        ASSERT_LE(PageSettings()->LastHoleNumber(), 18) << seed;
        ASSERT_EQ(PageSettings()->LastHoleNumber() - PageSettings()->FirstHoleNumber(), 8);
        Find<CWhosPlayingShell>()->AddState(DialogCmd_Cancel);
        RunFrames(5);
    }
}

// A practice game accepted from the page plays stroke play without gimmes, after the defaults
// were saved as chosen; a saved gimme of 7 shows as 6 and is written back as 6.
TEST_F(SetupPagesTest, PracticeAcceptAndAnOddGimme) {
    CGameSettings* settings = PageSettings();
    settings->GimmieDistance(7);
    ASSERT_TRUE(settings->SaveDefaultSettings());
    GameSetupShell* setup = Open<GameSetupShell>(Screen_GameSetup);
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->GetSettingsTab()->GetList(CStandardSettingsTab::List_Gimme)->GetSelection(0), 1);
    EXPECT_EQ(settings->GimmieDistance(), 6);
    Pick(setup->GetGameTypeBox(), 1);
    settings->GameType(PlayGolf_Practice);
    setup->AddState(DialogCmd_Accept);
    RunFrames(3);
    EXPECT_EQ(settings->GimmieDistance(), 0);
    EXPECT_EQ(settings->TypeOfPlay(), TypeOfPlay_1);
    CGameSettings saved;
    ASSERT_TRUE(saved.LoadDefaultSettings());
    EXPECT_EQ(saved.GimmieDistance(), 6);
    EXPECT_EQ(saved.TypeOfPlay(), TypeOfPlay_2);
}

// The advanced tab's boxes write their options at once; a golfer without a handicap finds the
// handicap box off and disabled.
TEST_F(SetupPagesTest, TheAdvancedTabSwitchesOptionsAtOnce) {
    GameSetupShell* setup = Open<GameSetupShell>(Screen_GameSetup);
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(ClickButton(GameSetupCmd_Advanced));
    RunFrames(40);
    EXPECT_EQ(setup->GetActiveTab(), static_cast<TabShell*>(setup->GetAdvancedTab()));
    EXPECT_TRUE(setup->GetGameTypeBox()->IsDisabled());
    ASSERT_TRUE(ClickButton(AdvancedCmd_Audio));
    RunFrames(2);
    EXPECT_TRUE(PageSettings()->TournamentAudio());
    ASSERT_TRUE(ClickButton(AdvancedCmd_Audio));
    RunFrames(2);
    EXPECT_FALSE(PageSettings()->TournamentAudio());
    EXPECT_FALSE(setup->GetAdvancedTab()->GetHandicapBox()->IsDisabled());

    // The skins row's advanced button shows the skins tab.
    ASSERT_TRUE(ClickButton(GameSetupCmd_Settings));
    RunFrames(40);
    Pick(setup->GetGameTypeBox(), 2);
    setup->AddState(GameSetupCmd_Advanced);
    RunFrames(40);
    EXPECT_EQ(setup->GetActiveTab(), static_cast<TabShell*>(setup->GetSkinsTab()));
    // No tab of the no-settings kind ever shows.
    EXPECT_FALSE(setup->GetNoSettingsTab()->IsActive());
    const std::vector<platform::DrawItem>& items = platform::GetDrawList().Items;
    EXPECT_TRUE(std::none_of(items.begin(), items.end(), [](const platform::DrawItem& item) {
        return item.Kind == platform::DrawItemKind::Text && item.Text == TextOfId(30081);
    }));
}

// Moves the named golfers from the available golfers to the selected ones.
void PageSelectGolfers(const std::vector<std::string>& names) {
    PlayerReferenceArray* available = PageSettings()->GetAvailablePlayers();
    for (const std::string& name : names) {
        for (auto it = available->begin(); it != available->end(); ++it) {
            if ((*it)->GetPlayer() && name == (*it)->GetPlayer()->GetName()) {
                PageSettings()->GetSelectedPlayers()->push_back(*it);
                available->erase(it);
                break;
            }
        }
    }
}

// Who's playing's accept: its checks in their order, each with its box, and the page kept.
TEST_F(SetupPagesTest, WhosPlayingAcceptChecksTheGolfersInOrder) {
    struct Case {
        const char* Name;
        int Play;
        std::vector<std::string> Others; // selected besides the profile's golfer
        bool Profile;                    // the profile's golfer is there
        DWORD Method;                    // the profile golfer's control method
        std::string Text;                // the box; empty: accepted
        DWORD Title;
    };
    const Case cases[] = {
        {"nobody", TypeOfPlay_1, {}, false, 512, TextOfId(29244), 0},
        {"joystick missing", TypeOfPlay_1, {"Orla Benwick"}, true, 4096, TextOfId(31537), 31536},
        {"joystick before count", TypeOfPlay_2, {}, true, 4096, TextOfId(31537), 31536},
        {"too few", TypeOfPlay_2, {}, true, 512, PageFormat(29242, 2), 0},
        {"too many", TypeOfPlay_2, {"Orla Benwick", "Bram Collard"}, true, 512, PageFormat(29243, 2), 0},
        {"pairs need two sides", TypeOfPlay_10, {"Orla Benwick"}, true, 512, PageFormat(29242, 4), 0},
        {"accepted", TypeOfPlay_2, {"Orla Benwick"}, true, 512, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PlayerCommand profile;
        if (c.Profile) {
            ASSERT_TRUE(profile.InitFEGolfer());
            profile.GetPlayerRefFromKernel(0)->GetPlayer()->SetControlMethod(c.Method);
        } else {
            profile.CleanupFEGolfer();
        }
        PageSettings()->FlushSelectedPlayers();
        PageSettings()->LoadAvailablePlayers();
        PageSettings()->TypeOfPlay(static_cast<TYPEOFPLAY>(c.Play));
        PageSelectGolfers(c.Others);
        CWhosPlayingShell* who = Open<CWhosPlayingShell>(Screen_WhosPlaying);
        ASSERT_NE(who, nullptr);
        Boxes.clear();
        who->AddState(DialogCmd_Accept);
        RunFrames(3);
        if (c.Text.empty()) {
            EXPECT_TRUE(Boxes.empty());
            EXPECT_TRUE(Taken(Screen_CourseSettings));
            if (CourseSettingsShell* course = Find<CourseSettingsShell>())
                course->AddState(DialogCmd_Cancel);
        } else {
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(Boxes[0].Text, c.Text);
            const DWORD title = c.Title ? c.Title : static_cast<DWORD>(GameTypeTextId(static_cast<TYPEOFPLAY>(c.Play)));
            EXPECT_EQ(Boxes[0].Title, TextOfId(title));
            EXPECT_EQ(Find<CWhosPlayingShell>(), who);
            who->AddState(DialogCmd_Cancel);
        }
        RunFrames(5);
        ScreenIds.clear();
        Boxes.clear();
    }
}

// Choosing golfers: the profile's golfer first and fixed there, Add up to the group size, the
// picture column switching a golfer between human and computer and saving it.
TEST_F(SetupPagesTest, WhosPlayingAddsRemovesAndSwitchesGolfers) {
    // The profile's golfer comes first even from among the available golfers.
    PageSelectGolfers({"Orla Benwick"});
    CWhosPlayingShell* who = Open<CWhosPlayingShell>(Screen_WhosPlaying);
    ASSERT_NE(who, nullptr);
    PlayerReferenceArray* chosen = PageSettings()->GetSelectedPlayers();
    PlayerReferenceArray* available = PageSettings()->GetAvailablePlayers();
    EXPECT_EQ(PageNames(*chosen), (std::vector<std::string>{"Casey Vance", "Orla Benwick"}));
    EXPECT_FALSE(PageHolds(*available, "Casey Vance"));
    EXPECT_EQ(who->GetChosenIndex(), 0);

    // The first chosen golfer can be neither removed nor switched to the computer.
    EXPECT_TRUE(who->GetHumanComputer()->IsDisabled());
    EXPECT_TRUE(who->GetRemoveButton()->IsDisabled());
    who->AddState(PlayerSelectCmd_Remove);
    RunFrames(2);
    EXPECT_EQ(PageNames(*chosen).front(), "Casey Vance");
    who->GetHumanComputer()->Next();
    EXPECT_EQ(who->GetHumanComputer()->GetIndex(), 0);

    // Add up to the group size of four, then the box that names it.
    for (const char* name : {"Bram Collard", "Ivo Pettigrew", "Tamsin Reedy"}) {
        int line = -1;
        for (int i = 0; i < static_cast<int>(available->size()); ++i)
            if (name == std::string((*available)[i]->GetPlayer()->GetName()))
                line = i;
        ASSERT_GE(line, 0) << name;
        who->GetAvailableList()->SetSelection(line, true);
        who->AddState(PlayerSelectCmd_Available);
        RunFrames(3);
        if (chosen->size() < 4u) {
            ASSERT_TRUE(ClickButton(PlayerSelectCmd_Add));
            RunFrames(3);
            EXPECT_TRUE(PageHolds(*chosen, name));
        } else {
            ASSERT_TRUE(ClickButton(PlayerSelectCmd_Add));
            RunFrames(3);
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(Boxes[0].Text, PageFormat(29214, 4));
            EXPECT_FALSE(PageHolds(*chosen, name));
        }
    }
    EXPECT_EQ(chosen->size(), 4u);

    // A click on the picture column of line 1 switches that computer golfer to a human and
    // saves its file.
    ASSERT_EQ((*chosen)[1]->GetPlayer()->GetPlayerType(), PlayerType_AI);
    CGraphicListBoxShell* list = who->GetChosenList();
    std::optional<animator::Drawable> drawn = Drawn(list);
    ASSERT_TRUE(drawn);
    const int lineHeight = drawn->Rect.Height() / std::max(drawn->VisibleLines, 1);
    const POINT column{list->GetPictureColumnX() + 8, drawn->Rect.top + lineHeight + lineHeight / 2};
    platform::InjectMouse(WM_MOUSEMOVE, column.x, column.y);
    platform::InjectMouse(WM_LBUTTONDOWN, column.x, column.y);
    platform::InjectMouse(WM_LBUTTONUP, column.x, column.y);
    RunFrames(3);
    CPlayer* switched = (*chosen)[1]->GetPlayer();
    EXPECT_TRUE(switched->IsLocalHuman());
    PlayerReference reloaded;
    std::string file;
    switched->MakeFileName(file);
    ASSERT_TRUE(reloaded.LoadFile(file.c_str()));
    EXPECT_TRUE(reloaded->IsLocalHuman());

    // Removing a golfer other than the first puts it back among the available golfers.
    who->GetChosenList()->SetSelection(2, true);
    who->AddState(PlayerSelectCmd_Chosen);
    RunFrames(3);
    const std::string removed = (*chosen)[2]->GetPlayer()->GetName();
    ASSERT_TRUE(ClickButton(PlayerSelectCmd_Remove));
    RunFrames(3);
    EXPECT_FALSE(PageHolds(*chosen, removed));
    EXPECT_TRUE(PageHolds(*available, removed));
}

// A selection left over from an earlier round (a quit quick round keeps its golfer chosen while
// the front end loads every golfer again) opens with each golfer once: a chosen golfer is not
// offered beside his line, and a golfer chosen twice is chosen once.
TEST_F(SetupPagesTest, WhosPlayingShowsEachGolferOnceAfterAnEarlierRound) {
    PlayerReferenceArray* chosen = PageSettings()->GetSelectedPlayers();
    PlayerReferenceArray* available = PageSettings()->GetAvailablePlayers();
    auto handleOf = [&](const char* name) -> PlayerReference* {
        for (PlayerReference* entry : *available)
            if (entry->GetPlayer() && name == std::string(entry->GetPlayer()->GetName()))
                return new PlayerReference(*entry);
        return nullptr;
    };
    PlayerReference* bram = handleOf("Bram Collard");
    ASSERT_NE(bram, nullptr);
    chosen->push_back(bram);
    chosen->push_back(handleOf("Bram Collard"));

    CWhosPlayingShell* who = Open<CWhosPlayingShell>(Screen_WhosPlaying);
    ASSERT_NE(who, nullptr);
    EXPECT_EQ(PageNames(*chosen), (std::vector<std::string>{"Casey Vance", "Bram Collard"}));
    EXPECT_FALSE(PageHolds(*available, "Bram Collard")) << "a chosen golfer is not offered again";
    // The available list's layout knows the array its lines show, line for entry.
    auto* layout = dynamic_cast<PlayerSelectTextInfo*>(who->GetAvailableList()->GetListInfo());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->GetPlayers(), available);
    EXPECT_EQ(layout->GetNumLines(), static_cast<int>(available->size()));
    EXPECT_EQ(layout->GetFormat(), 0u);
    who->AddState(DialogCmd_Cancel);
    RunFrames(3);
}

// The test keys work only with "SoakTest" on: typing over a list selects by name, Ctrl+H over
// the difficulty sets it and nothing else.
TEST_F(SetupPagesTest, TestKeysOnlyWithSoakTest) {
    for (const char* value : {"0", "abc", "1"}) {
        SCOPED_TRACE(value);
        SetSoakTest(value);
        const bool on = std::string(value) == "1";
        CWhosPlayingShell* who = Open<CWhosPlayingShell>(Screen_WhosPlaying);
        ASSERT_NE(who, nullptr);
        std::optional<animator::Drawable> list = Drawn(who->GetAvailableList());
        ASSERT_TRUE(list);
        const POINT over = list->Rect.CenterPoint();
        platform::InjectMouse(WM_MOUSEMOVE, over.x, over.y);
        RunFrames(2);
        platform::InjectKey('B', true);
        platform::InjectKey('B', false);
        RunFrames(3);
        const int index = who->GetAvailableIndex();
        if (on) {
            ASSERT_GE(index, 0);
            EXPECT_STREQ((*PageSettings()->GetAvailablePlayers())[index]->GetPlayer()->GetName(), "Bram Collard");
        } else {
            EXPECT_EQ(index, -1);
        }
        // Ctrl+H with the pointer over the difficulty control.
        who->AddState(PlayerSelectCmd_Available);
        RunFrames(2);
        std::optional<animator::Drawable> difficulty = Drawn(who->GetDifficulty());
        if (on) {
            ASSERT_TRUE(difficulty);
            const int before = who->GetHumanComputer()->GetIndex();
            const POINT point = difficulty->Rect.CenterPoint();
            platform::InjectMouse(WM_MOUSEMOVE, point.x, point.y);
            RunFrames(2);
            platform::InjectKey(VK_CONTROL, true);
            platform::InjectKey('H', true);
            platform::InjectKey('H', false);
            platform::InjectKey(VK_CONTROL, false);
            RunFrames(2);
            EXPECT_EQ(who->GetDifficulty()->GetIndex(), 2);
            EXPECT_EQ(who->GetHumanComputer()->GetIndex(), before);
        }
        who->AddState(DialogCmd_Cancel);
        RunFrames(40);
        ScreenIds.clear();
    }
}

// The course page: a course picked resets the conditions with its own time of day, keeps the
// tee and pins, offers four tees on our own courses; back leads by the kind of game.
TEST_F(SetupPagesTest, CoursePageConditionsAndWayBack) {
    CGameSettings* settings = PageSettings();
    settings->Tee(Tee_4);
    settings->SetPinPlacementDifficulty(Pin_Hard);
    CourseSettingsShell* course = Open<CourseSettingsShell>(Screen_CourseSettings);
    ASSERT_NE(course, nullptr);
    // The settings named no course: line 0's course is applied at once.
    ASSERT_NE(course->GetCurrentCourse(), nullptr);
    EXPECT_EQ(settings->GetCourseInfo(), course->GetCurrentCourse());
    EXPECT_EQ(course->GetCourseList()->GetSelection(0), 0);
    EXPECT_EQ(course->GetBox(CourseSettingsShell::Box_Tee)->GetNumLines(), 4);
    EXPECT_EQ(settings->Tee(), Tee_3);

    struct Expected {
        const char* Name;
        int TimeOfDay;
    };
    const Expected courses[] = {{"Brackenholm Downs", 0}, {"Larkspur Cove", 2}, {"Quillon Heath", 1}};
    for (const Expected& e : courses) {
        SCOPED_TRACE(e.Name);
        settings->GreenCond(static_cast<GREENCOND>(5));
        settings->WindSpeed(static_cast<WINDSPEED>(5));
        settings->RoughLength(RoughLength_Long);
        settings->WeatherSelection(static_cast<WEATHERTYPE>(7));
        ComboBoxShell* list = course->GetCourseList();
        int line = -1;
        for (int i = 0; i < list->GetNumLines(); ++i) {
            std::string text;
            list->SetSelection(i, false);
            list->GetSelectedText(text, 0);
            if (text == e.Name)
                line = i;
        }
        ASSERT_GE(line, 0);
        Pick(list, line);
        EXPECT_STREQ(settings->GetCourseInfo()->GetName(), e.Name);
        EXPECT_EQ(settings->GreenCond(), 3);
        EXPECT_EQ(settings->RoughLength(), 2);
        EXPECT_EQ(settings->WindSpeed(), 2);
        EXPECT_EQ(settings->WeatherSelection(), 2);
        EXPECT_EQ(settings->TimeOfDay(), e.TimeOfDay);
        EXPECT_EQ(settings->Tee(), Tee_3);
        EXPECT_EQ(settings->GetPinPlacementDifficulty(), Pin_Hard);
        EXPECT_EQ(course->GetBox(CourseSettingsShell::Box_TimeOfDay)->GetSelectedValue(), e.TimeOfDay);
    }
    course->AddState(DialogCmd_Cancel);
    RunFrames(5);

    struct Back {
        PLAYGOLFTYPE Kind;
        int UserMode;
        int Expected;
    };
    for (const Back& b : {Back{PlayGolf_Local, 0, Screen_WhosPlaying}, Back{PlayGolf_Practice, 0, Screen_MainMenu},
                          Back{PlayGolf_Local, 6, Screen_MainMenu}, Back{PlayGolf_LAN, 0, Screen_GameSetup}}) {
        SCOPED_TRACE(testing::Message() << "kind " << b.Kind << " mode " << b.UserMode);
        settings->GameType(b.Kind);
        settings->UserMode(static_cast<USERMODE>(b.UserMode));
        course = Open<CourseSettingsShell>(Screen_CourseSettings);
        ASSERT_NE(course, nullptr);
        course->AddState(DialogCmd_Back);
        EXPECT_EQ(NextScreen(), b.Expected);
        for (int i = Root()->GetChildCount() - 1; i >= 0; --i)
            if (auto* dialog = dynamic_cast<CDialogScreen*>(Root()->GetChildAt(i)))
                dialog->AddState(-1);
        RunFrames(5);
    }
}

// The warning before the hardest stock courses: career golfers below 50 in attribute 0,
// computer golfers below 9900.0 in average distance or above 78.0 in average score; in a
// practice game only the first golfer counts, in a network game nobody.
TEST_F(SetupPagesTest, TheHardCoursesWarnWeakGolfers) {
    CourseSettingsShell page(Root());
    CCourseLayout layout;
    ASSERT_EQ(CGUIDUtils::GUIDFromString("{2174F2E2-BB13-4405-AB6C-80A52258DB69}", &layout.Guid), 0);
    layout.Name = "Hard";
    CourseInfoC hard;
    hard.InitFromLayout(layout, true);
    CCourseLayout easyLayout = layout;
    ASSERT_EQ(CGUIDUtils::GUIDFromString("{A746265B-35FE-4B3A-B382-4D9A5E129EE0}", &easyLayout.Guid), 0);
    CourseInfoC easy;
    easy.InitFromLayout(easyLayout, true);

    auto career = [](int attribute) {
        auto* golfer = new PlayerReference(PlayerType_Career);
        dynamic_cast<CareerPlayer*>(golfer->GetPlayer())->SetAttributeVal(static_cast<AttributeType>(0), attribute);
        return golfer;
    };
    auto computer = [](float distance, int rounds, int strokes) {
        auto* golfer = new PlayerReference(PlayerType_AI);
        auto* ai = dynamic_cast<AIGolfer*>(golfer->GetPlayer());
        ai->GetAIAbility()->m_Values.Ability.AverageDistance = distance;
        for (int i = 0; i < rounds; ++i)
            ai->GetAIAbility()->AddRoundStats(static_cast<DWORD>(strokes));
        return golfer;
    };
    struct Case {
        const char* Name;
        std::function<std::vector<PlayerReference*>()> Golfers;
        PLAYGOLFTYPE Kind;
        bool Warned;
    };
    const Case cases[] = {
        {"attribute 50", [&] { return std::vector<PlayerReference*>{career(50)}; }, PlayGolf_Local, false},
        {"attribute 49", [&] { return std::vector<PlayerReference*>{career(49)}; }, PlayGolf_Local, true},
        {"distance 9900", [&] { return std::vector<PlayerReference*>{computer(9900.0f, 1, 78)}; }, PlayGolf_Local, false},
        {"distance below", [&] { return std::vector<PlayerReference*>{computer(9899.0f, 1, 70)}; }, PlayGolf_Local, true},
        {"score above 78", [&] { return std::vector<PlayerReference*>{computer(10000.0f, 2, 157)}; }, PlayGolf_Local, true},
        {"practice, first only", [&] { return std::vector<PlayerReference*>{career(80), career(10), career(10)}; },
         PlayGolf_Practice, false},
        {"network", [&] { return std::vector<PlayerReference*>{career(10)}; }, PlayGolf_LAN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PageSettings()->FlushSelectedPlayers();
        for (PlayerReference* golfer : c.Golfers())
            PageSettings()->GetSelectedPlayers()->push_back(golfer);
        PageSettings()->GameType(c.Kind);
        EXPECT_EQ(page.NeedsDifficultyWarning(&hard), c.Warned);
        EXPECT_FALSE(page.NeedsDifficultyWarning(&easy));
    }
    PageSettings()->FlushSelectedPlayers();
    PageSettings()->GameType(PlayGolf_Local);
}

// Without courses the page still opens, and forward asks for another course; a description
// whose file is missing says so.
TEST_F(SetupPagesTest, CoursePageWithoutCoursesOrDescriptions) {
    // A description that cannot be read.
    CourseSettingsShell* course = Open<CourseSettingsShell>(Screen_CourseSettings);
    ASSERT_NE(course, nullptr);
    ASSERT_NE(course->GetCurrentCourse(), nullptr);
    ASSERT_NE(std::string(course->GetCurrentCourse()->GetTextFile()), "");
    fs::remove(course->GetCurrentCourse()->GetTextFile());
    course->AddState(CourseCmd_Text);
    RunFrames(2);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, TextOfId(29763));
    EXPECT_EQ(Boxes[0].Title, std::string(course->GetCurrentCourse()->GetName()));
    course->AddState(DialogCmd_Cancel);
    RunFrames(5);
    Boxes.clear();

    fs::remove_all(fs::path(platform::InstallFolder()) / "Courses");
    course = Open<CourseSettingsShell>(Screen_CourseSettings);
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(course->GetCourseList()->GetNumLines(), 0);
    course->AddState(DialogCmd_Accept);
    RunFrames(3);
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Find<CourseSettingsShell>(), course);
    EXPECT_FALSE(Taken(Screen_Pairings));
}

} // namespace
} // namespace vxtest
