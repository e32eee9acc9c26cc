// The team tour as a new player meets it: a new career golfer, the main menu's team tour, the
// hub with its help page and walk-through, the world map (help, details, choosing an opponent),
// the line-up and the start of the event; and the hub's tabs, the face page and the tables of
// the team screens. Clicks and typing only, on the virtual clock.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/NewspaperStories.h"
#include "app/ScreenFactory.h"
#include "career/CupLeaderBoardShell.h"
#include "career/TeamFaceShell.h"
#include "career/TeamModeShell.h"
#include "career/TeamTabs.h"
#include "career/TeamTourGameSetup.h"
#include "career/TeamTourMapShell.h"
#include "career/TeamTourNewbieShell.h"
#include "createplayer/CreatePlayerShell.h"
#include "createplayer/tabs/CreatePlayerVitals.h"
#include "frontend/FrontendScreens.h"
#include "frontend/LoungeShell.h"
#include "frontend/NewbieShell.h"
#include "frontend/NewspaperShell.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "frontend/mainmenu/ProfilePopup.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animation.h"
#include "interfaces/Animator.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/MoviePlayback.h"
#include "program/ScreenDriver.h"
#include "program/ProgramFixture.h"
#include "records/TrophyDetailShells.h"
#include "resources/ResourceFolder.h"
#include "results/boards/InvitePlayerShell.h"
#include "results/endgame/EndGameShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"
#include "frontend/NewspaperShell.h"
#include "interfaces/GameCommand.h"
#include "libs/engine/CareerKernel.h"
#include "setup/SetupGolferShell.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"
#include "shell/controls/RadioButtonShell.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

constexpr const char* TeamGolfer = "Robin Hale";

class TeamTourTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        GolferSetupResult::Reset();
        AddFrontendScreens(GetScreenFactory());
        platform::SetMoviePlaybackMaker([] { return platform::MakeMoviePlayback("instant"); });
        Answer = [](const ShownBox& box) { return box.Style == 4 || box.Style == 36 ? 6 : 1; };
    }
    void TearDown() override {
        ClipCursor(nullptr);
        platform::SetScreenSize(1024, 768);
        if (CGameSettings* settings = CSystemCommand().GetGameSettings())
            settings->FlushSelectedPlayers();
        platform::SetMoviePlaybackMaker(nullptr);
        ProgramTest::TearDown();
        GolferSetupResult::Reset();
        NewbieShell::EndGuide();
    }

    template <class T>
    static T* FindChild(CShell* parent) {
        return FindDirectChild<T>(parent);
    }
    TeamModeShell* Hub() { return FindChild<TeamModeShell>(Root()); }
    CTeamTourMapShell* Map() { return FindChild<CTeamTourMapShell>(Root()); }
    CTeamFaceShell* Face() { return FindChild<CTeamFaceShell>(Root()); }

    void ClickAt(POINT point) {
        platform::InjectMouse(WM_MOUSEMOVE, point.x, point.y);
        platform::InjectMouse(WM_LBUTTONDOWN, point.x, point.y);
        platform::InjectMouse(WM_LBUTTONUP, point.x, point.y);
        RunFrames(3);
    }
    bool Press(DWORD command) {
        std::optional<animator::Drawable> button = animator::FindButton(command);
        if (!button || !button->Visible || button->Disabled)
            return false;
        ClickAt(button->Rect.CenterPoint());
        return true;
    }
    std::optional<animator::Drawable> Drawn(Animate* animation) {
        for (const animator::Drawable& d : animator::GetDrawables())
            if (d.Animation == animation)
                return d;
        return std::nullopt;
    }
    POINT Centre(Animate* animation) {
        if (std::optional<animator::Drawable> d = Drawn(animation))
            return d->Rect.CenterPoint();
        ADD_FAILURE() << "not drawn";
        return POINT{0, 0};
    }
    void TypeInto(CEditTextShell* field, const std::string& text) {
        ASSERT_NE(field, nullptr);
        ClickAt(Centre(field));
        platform::InjectKey(VK_BACK, true);
        platform::InjectKey(VK_BACK, false);
        Type(text);
        platform::InjectKey(VK_RETURN, true);
        platform::InjectKey(VK_RETURN, false);
        RunFrames(4);
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("VERDANIX_TEST_SHOTS");
        const fs::path png = (dir && *dir ? fs::path(dir) : Scratch) / (name + ".png");
#ifdef VERDANIX_HAVE_SDL
        EXPECT_TRUE(platform::SaveScreenshot(png.string()));
#endif
    }
    std::string TextShown(AnimatedText* text) {
        std::optional<animator::Drawable> d = Drawn(text);
        return d ? d->Text : std::string();
    }

    // A first start and a new career golfer by clicks and typing; back on the main menu.
    void NewCareerGolfer() {
        UseInstallWithoutGolfers();
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunUntil([&] { return Menu() && FindChild<CProfilePopup>(Menu()); }, 400));
        RunFrames(40);
        ASSERT_TRUE(Press(ProfileCmd_NewGolfer));
        SetupGolferShell* setup = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (setup = FindChild<SetupGolferShell>(Menu())) != nullptr; }, 100));
        RunFrames(5);
        TypeInto(setup->GetAgeField(), "30");
        TypeInto(setup->GetHeightMajorField(), "6");
        TypeInto(setup->GetHeightMinorField(), "0");
        TypeInto(setup->GetWeightField(), "180");
        ASSERT_TRUE(Press(SetupGolferCmd_Ok));
        CreatePlayerShell* screen = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (screen = FindChild<CreatePlayerShell>(Root())) != nullptr; }, 300));
        RunFrames(10);
        if (FindChild<NewbieShell>(screen)) {
            ASSERT_TRUE(Press(NewbieCmd_Quit));
            RunFrames(10);
        }
        auto* vitals = dynamic_cast<CreatePlayerVitals*>(screen->GetTab(CapTab_Vitals));
        ASSERT_NE(vitals, nullptr);
        TypeInto(vitals->GetNameField(), TeamGolfer);
        ASSERT_TRUE(Press(DialogCmd_Accept));
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu) && Menu() != nullptr; }, 400));
        RunFrames(40);
    }
    // The team tour file of the golfer, as the engine reads it.
    TeamTourCommand Tour() { return SavedTeamTour(PlayerCommand().GetCareerPlayer()); }
    // A golfer who has seen the hub before, alone in a new team at the foot of the ladder, with
    // an opening balance and one payment; the program started and the golfer the profile's.
    void PrepareTeamGolfer(int opening = 10000) {
        ASSERT_TRUE(Start("/NOINTRO"));
        RunFrames(20);
        PlayerReference golfer(static_cast<BYTE>(PlayerType_Career));
        golfer->SetName(TeamGolfer);
        auto* career = dynamic_cast<CareerPlayer*>(golfer.GetPlayer());
        career->ViewedTTWelcome(true);
        career->StartedRivalry(true); // the walk-through was seen
        career->ViewedTTTeamFace(true);
        ASSERT_TRUE(golfer.SaveFile());
        ASSERT_TRUE(PlayerReference::CopyCareerFiles(TeamGolfer));
        SetCurrentProfile(TeamGolfer);
        PlayerCommand().InitFEGolfer();
        std::string path;
        PlayerCommand().GetCareerPlayer()->GetCareerTeamTourFilePath(path);
        TeamTourCommand tour(0);
        tour.RemoveAll();
        tour.LoadFromFile(path.c_str());
        tour.TeamAdd();
        tour.SelectPlayer(TeamGolfer);
        tour.TeamAddPlayer(TeamGolfer);
        tour.TeamAddToLadder();
        tour.TeamPlayerSetHomeTeamId();
        tour.TeamFinanceAddEntry("Opening balance", opening);
        tour.TeamFinanceAddEntry("Travel", -2500);
        ASSERT_EQ(tour.SaveToFile(), 1);
    }
    // Moves golfers of the top team into the player's team (inactive, played by a person); their
    // names in team order.
    static std::vector<std::string> AddTeamMates(engine::CareerData& tour, int count) {
        std::vector<std::string> names;
        const int own = tour.Ladder.back();
        engine::CareerTeam& top = tour.Teams[static_cast<std::size_t>(tour.Ladder.front())];
        std::vector<std::int32_t>& members = tour.Teams[static_cast<std::size_t>(own)].Players;
        for (int k = 0; k < count && top.Players.size() > 1; ++k) {
            const int id = top.Players.back();
            top.Players.pop_back();
            engine::CareerGolfer& golfer = tour.Players[static_cast<std::size_t>(id)];
            golfer.HomeTeam = own;
            golfer.Active = 0;
            golfer.ControlType = 10;
            names.push_back(golfer.Name);
            members.push_back(id);
        }
        return names;
    }
    // The team just above the player's on the ladder.
    static engine::CareerTeam& TeamAbove(engine::CareerData& tour) {
        return tour.Teams[static_cast<std::size_t>(tour.Ladder[tour.Ladder.size() - 2])];
    }
    // The menu of the golfer, its play page and the team tour: straight to the hub.
    // The menu of the start leaves for the golfer's own, as the menu itself leaves for a page.
    void OpenHubFromMenu() {
        CMainMenuShell* start = Menu();
        if (start)
            start->AcceptWith(Screen_MainMenu);
        else
            Root()->AddState(Screen_MainMenu);
        ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr && Menu() != start; }, 300));
        RunFrames(40);
        ASSERT_TRUE(Press(MainMenuCmd_PlayPage));
        RunFrames(40);
        ScreenIds.clear();
        ASSERT_TRUE(Press(MainMenuCmd_TeamTour));
        ASSERT_TRUE(RunUntil([&] { return Hub() != nullptr; }, 300));
    }
    // A help page over the page, closed by its button.
    void CloseHelp(CShell* page) {
        if (FindChild<TeamTourNewbieShell>(page)) {
            ASSERT_TRUE(Press(1));
            RunFrames(5);
        }
    }
    bool Settle(CFwdBkScreen* page) {
        return RunFrames(3) && RunUntil([&] { return !page->IsTransitionBusy(); }, 600) && RunFrames(2);
    }
    // The hub from the menu, settled, and its map opened.
    void OpenMapFromMenu(CTeamTourMapShell*& map) {
        ASSERT_NO_FATAL_FAILURE(OpenHubFromMenu());
        ASSERT_TRUE(Settle(Hub()));
        ASSERT_NO_FATAL_FAILURE(OpenPage(5106, map));
    }
    // The button pressed and the page it leads to there (`page`), its help closed and its
    // transition run to its end.
    template <class Page>
    void OpenPage(DWORD button, Page*& page) {
        ASSERT_TRUE(Press(button));
        ASSERT_TRUE(RunUntil([&] { return FindChild<Page>(Root()) != nullptr; }, 600));
        page = FindChild<Page>(Root());
        RunFrames(20);
        ASSERT_NO_FATAL_FAILURE(CloseHelp(page));
        ASSERT_TRUE(Settle(page));
    }
};

// The main road: menu, team tour, hub (help page 0 closed by Enter, the walk-through), map (help
// page 1, a pin's details, the legend back, the opponent chosen), line-up (help page 6) and the
// start of the event with its fee.
TEST_F(TeamTourTest, FromTheMenuToTheFirstTeamEvent) {
    NewCareerGolfer();
    ASSERT_TRUE(Press(MainMenuCmd_PlayPage));
    RunFrames(40);
    ScreenIds.clear();
    ASSERT_TRUE(Press(MainMenuCmd_TeamTour));
    ASSERT_TRUE(RunUntil([&] { return Hub() != nullptr; }, 600));
    EXPECT_TRUE(Took(Screen_Movie1289));
    TeamModeShell* hub = Hub();
    RunFrames(20);
    TeamTourNewbieShell* help = FindChild<TeamTourNewbieShell>(hub);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->GetPage(), 0);
    EXPECT_EQ(TextShown(help->GetBodyText()), TextOfId(34004));
    Shot("team-hub-help");
    platform::InjectKey(VK_RETURN, true);
    platform::InjectKey(VK_RETURN, false);
    RunFrames(5);
    EXPECT_EQ(FindChild<TeamTourNewbieShell>(hub), nullptr);
    ASSERT_TRUE(Settle(hub));
    EXPECT_EQ(hub->GetTourStepNumber(), 1);
    Shot("team-hub-tour");

    // Six clicks: the cursor glides to each target and is held there; the last leaves for the map.
    // No button works meanwhile: a click on Back is one more step of the walk-through.
    std::optional<animator::Drawable> back = animator::FindButton(DialogCmd_Back);
    ASSERT_TRUE(back.has_value());
    for (int step = 2; step <= 6; ++step) {
        ClickAt(step == 2 ? back->Rect.CenterPoint() : POINT{500, 300});
        ASSERT_NE(Hub(), nullptr);
        ASSERT_EQ(hub->GetTourStepNumber(), step);
        RunUntil([&] { return hub->GetGlide().HasArrived(); }, 200);
        POINT at{};
        GetCursorPos(&at);
        const TeamModeShell::TourStep* expected = TeamModeShell::GetTourStep(step);
        EXPECT_EQ(at.x, expected->Target.x) << step;
        EXPECT_EQ(at.y, expected->Target.y) << step;
        EXPECT_EQ(TextShown(hub->GetTourHeadline()), TextOfId(static_cast<DWORD>(expected->Headline)));
    }
    ScreenIds.clear();
    ClickAt(POINT{500, 300});
    ASSERT_TRUE(RunUntil([&] { return Map() != nullptr; }, 600));
    EXPECT_TRUE(Took(Screen_TeamTourMap));

    CTeamTourMapShell* map = Map();
    RunFrames(20);
    TeamTourNewbieShell* mapHelp = FindChild<TeamTourNewbieShell>(map);
    ASSERT_NE(mapHelp, nullptr);
    EXPECT_EQ(mapHelp->GetPage(), 1);
    ASSERT_TRUE(Press(1));
    RunFrames(5);
    EXPECT_EQ(FindChild<TeamTourNewbieShell>(map), nullptr);
    ASSERT_TRUE(Settle(map));
    // The pins of the events; the first playable one.
    int pick = -1;
    for (int i = 0; map->GetPin(i); ++i)
        if (!map->GetPin(i)->IsDisabled() && pick < 0)
            pick = i;
    ASSERT_GE(pick, 0);
    EXPECT_TRUE(map->GetPlayButton()->IsDisabled());
    // Pointing at the pin shows the event's details; leaving it brings the legend back later.
    const POINT pin = Centre(map->GetPin(pick));
    platform::InjectMouse(WM_MOUSEMOVE, pin.x, pin.y);
    RunFrames(40);
    EXPECT_EQ(map->GetSelectedEvent(), pick);
    EXPECT_NE(TextShown(map->GetDetailText(8)).find("TOTAL COST"), std::string::npos);
    Shot("team-map-details");
    platform::InjectMouse(WM_MOUSEMOVE, 10, 740);
    RunFrames(5);
    ClickAt(pin);
    RunFrames(60);
    EXPECT_TRUE(map->IsOpponentChosen());
    EXPECT_FALSE(map->GetPlayButton()->IsDisabled());
    EXPECT_FALSE(map->GetOpponentPictures().empty());
    EXPECT_NE(TextShown(map->GetBannerName(0)), "");
    Shot("team-map-banner");

    ScreenIds.clear();
    ASSERT_TRUE(Press(31633));
    ASSERT_TRUE(RunUntil([&] { return Face() != nullptr; }, 600));
    EXPECT_TRUE(Took(Screen_TeamFace0));
    CTeamFaceShell* face = Face();
    RunFrames(20);
    TeamTourNewbieShell* faceHelp = FindChild<TeamTourNewbieShell>(face);
    ASSERT_NE(faceHelp, nullptr);
    EXPECT_EQ(faceHelp->GetPage(), 6);
    ASSERT_TRUE(Press(1));
    ASSERT_TRUE(Settle(face));
    // The golfer's own column: both boxes checked and disabled; the bars of his attributes.
    ASSERT_NE(face->GetActiveBox(0), nullptr);
    EXPECT_TRUE(face->GetActiveBox(0)->IsSelected());
    EXPECT_TRUE(face->GetActiveBox(0)->IsDisabled());
    EXPECT_TRUE(face->GetControlBox(0)->IsDisabled());
    ASSERT_NE(face->GetAttributeBar(0), nullptr);
    Shot("team-lineup");

    TeamTourCommand before(0);
    ASSERT_TRUE(before.SelectTeamWithPlayer(TeamGolfer));
    const int recordsBefore = before.TeamNumFinanceRecords();
    EXPECT_EQ(recordsBefore, 1); // the opening balance
    ScreenIds.clear();
    ASSERT_TRUE(Press(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 600))
        << (Boxes.empty() ? "" : Boxes.back().Text);
    // The fee and the travel as one entry of the team's register, saved.
    TeamTourCommand tour = Tour();
    ASSERT_TRUE(tour.SelectTeamWithPlayer(TeamGolfer));
    ASSERT_EQ(tour.TeamNumFinanceRecords(), recordsBefore + 1);
    EXPECT_LE(tour.TeamGetFinanceRecCost(recordsBefore), 0);
    // The round: user mode 7 on the team tour file, the tee of the event, the golfer first.
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    EXPECT_EQ(static_cast<int>(settings->UserMode()), 7);
    EXPECT_EQ(static_cast<int>(settings->Tee()), static_cast<int>(TeamTourGameSetup::TeeForEventId(pick)));
    ASSERT_GE(settings->GetSelectedPlayers()->size(), 2u);
    EXPECT_STREQ(settings->GetSelectedPlayers()->front()->GetPlayer()->GetName(), TeamGolfer);
}

// A golfer who has seen the hub before: the ladder and finance tabs open and close, back with a
// tab open only closes it; the team button leads to the team page (254), its text button to
// create-a-player and back, and its back to 253.
TEST_F(TeamTourTest, TheHubsTabsAndTheTeamPage) {
    ASSERT_NO_FATAL_FAILURE(PrepareTeamGolfer());
    ASSERT_NO_FATAL_FAILURE(OpenHubFromMenu());
    EXPECT_FALSE(Took(Screen_Movie1289));
    TeamModeShell* hub = Hub();
    ASSERT_TRUE(Settle(hub));
    EXPECT_EQ(hub->GetTourStepNumber(), 0);
    EXPECT_EQ(FindChild<TeamTourNewbieShell>(hub), nullptr);

    ASSERT_TRUE(Press(5108));
    ASSERT_TRUE(Settle(hub));
    EXPECT_EQ(hub->GetOpenTab(), hub->GetLadderTab());
    // Every team with a captain's file, numbered by its ladder place; the new team last.
    const std::vector<std::string>& ladder = hub->GetLadderTab()->GetLines(0);
    ASSERT_GE(ladder.size(), 2u);
    EXPECT_EQ(ladder.front().substr(0, 2), "1\t");
    EXPECT_NE(ladder.back().find("ROBIN HALE"), std::string::npos);
    EXPECT_TRUE(hub->GetLadderTab()->GetLines(1).empty()); // fewer than 26 teams
    // The team column is headed for every team it lists, not for the golfer's own.
    const auto shownText = [](const char* text) {
        const std::vector<animator::Drawable> found = animator::FindTexts(text);
        return std::count_if(found.begin(), found.end(), [](const animator::Drawable& d) { return d.Visible; });
    };
    EXPECT_EQ(shownText("TEAM"), 2);
    EXPECT_EQ(shownText("MY TEAM"), 0);
    Shot("team-ladder");
    ASSERT_TRUE(Press(DialogCmd_Back));
    ASSERT_TRUE(Settle(hub));
    EXPECT_EQ(hub->GetOpenTab(), nullptr);
    EXPECT_EQ(Hub(), hub);

    ASSERT_TRUE(Press(5110));
    ASSERT_TRUE(Settle(hub));
    // The register from 1028: payments in the fourth column, income in the fifth, the balance.
    const std::vector<std::string>& register_ = hub->GetFinanceTab()->GetLines();
    ASSERT_EQ(register_.size(), 2u);
    EXPECT_NE(register_[0].find("\t1028\tOpening balance\t\t$10,000\t$10,000"), std::string::npos) << register_[0];
    EXPECT_NE(register_[1].find("\t1029\tTravel\t-$2,500\t\t$7,500"), std::string::npos) << register_[1];
    Shot("team-finances");
    ASSERT_TRUE(Press(DialogCmd_Back));
    ASSERT_TRUE(Settle(hub));

    ScreenIds.clear();
    ASSERT_TRUE(Press(5114));
    ASSERT_TRUE(RunUntil([&] { return Face() != nullptr; }, 300));
    EXPECT_TRUE(Took(Screen_TeamFace3));
    CTeamFaceShell* face = Face();
    ASSERT_TRUE(Settle(face));
    EXPECT_EQ(face->GetMode(), 3);
    EXPECT_NE(face->GetTextButton(), nullptr);
    Shot("team-face");

    // Its text button opens create-a-player for the career golfer (214), who has just gone up a
    // level: the level box, no cancel; OK comes back to the team page.
    PlayerCommand().GetCareerPlayer()->m_CareerRecord.JustAdvanced = 1;
    const std::size_t shown = Boxes.size();
    ScreenIds.clear();
    ASSERT_TRUE(Press(31200));
    CreatePlayerShell* create = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (create = FindChild<CreatePlayerShell>(Root())) != nullptr; }, 300));
    RunFrames(20);
    EXPECT_TRUE(Took(Screen_CreatePlayer2));
    EXPECT_EQ(create->GetMode(), 2);
    ASSERT_GT(Boxes.size(), shown);
    EXPECT_NE(Boxes[shown].Text.find(TextOfId(31784).substr(0, 8)), std::string::npos) << Boxes[shown].Text;
    std::optional<animator::Drawable> cancel = animator::FindButton(DialogCmd_Cancel);
    ASSERT_TRUE(cancel.has_value());
    EXPECT_TRUE(cancel->Disabled);
    EXPECT_FALSE(Press(DialogCmd_Cancel));
    ScreenIds.clear();
    ASSERT_TRUE(Press(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_TeamFace3) && Face() != nullptr; }, 400));
    EXPECT_FALSE(Took(Screen_MainMenu));
    EXPECT_FALSE(PlayerCommand().GetCareerPlayer()->JustAdvancedLevel());
    face = Face();
    ASSERT_TRUE(Settle(face));
    EXPECT_EQ(face->GetMode(), 3);

    ScreenIds.clear();
    ASSERT_TRUE(Press(DialogCmd_Back));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_TeamTourNewspaper); }, 300));
}

// A team event played to its end: the map's pin of a one-a-side, one-round event against the
// computer, the line-up's forward, the round played out hole by hole; Continue on the end
// screen, the event's result and the story lead back to the hub, whose ladder and register
// show the event.
TEST_F(TeamTourTest, ATeamRoundPlayedToItsEndComesBackToTheHub) {
    ASSERT_NO_FATAL_FAILURE(PrepareTeamGolfer(500000));
    ASSERT_NO_FATAL_FAILURE(OpenHubFromMenu());
    TeamModeShell* hub = Hub();
    ASSERT_TRUE(Settle(hub));
    ScreenIds.clear();
    CTeamTourMapShell* map = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenPage(5106, map));
    // The shortest event the tour offers: one golfer a side, one round.
    TeamTourCommand events = Tour();
    int pick = -1;
    for (int i = 0; map->GetPin(i) && pick < 0; ++i)
        if (!map->GetPin(i)->IsDisabled() && events.SelectEvent(i) && events.EventNumOpponents() == 1 &&
            events.EventNumRounds() == 1)
            pick = i;
    ASSERT_GE(pick, 0);
    ClickAt(Centre(map->GetPin(pick)));
    RunFrames(60);
    ASSERT_TRUE(map->IsOpponentChosen());
    CTeamFaceShell* face = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenPage(31633, face));
    int ladderBefore = -1, recordsBefore = -1;
    {
        TeamTourCommand tour = Tour();
        ASSERT_TRUE(tour.SelectTeamWithPlayer(TeamGolfer));
        ladderBefore = tour.TeamGetLadderPos();
        recordsBefore = tour.TeamNumFinanceRecords();
    }
    ScreenIds.clear();
    ASSERT_TRUE(Press(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 600)) << (Boxes.empty() ? "" : Boxes.back().Text);

    // The pairings begin the round; each hole is played out as the level plays a computer game's.
    auto level = [&]() -> GameLevelShell* {
        auto* session = Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr;
        return session ? session->GetLevelShell() : nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return level() && !level()->GetGameList().empty(); }, 8000));
    OnFrame = [&](std::uint64_t) {
        CShell* focus = GetFocusShell();
        if (dynamic_cast<TrophyBallDetailShell*>(focus) || dynamic_cast<TrophyCaseDetailShell*>(focus))
            Press(TrophyCmd_Close);
    };
    {
        GameShell* game = level()->GetGameList().front();
        CGameCommand command(game->GetGameId());
        ASSERT_TRUE(RunUntil([&] { return command.GetHoleNumber() == 1; }, 2000));
        bool ended = false;
        for (int hole = 0; hole < 18 && !ended; ++hole) {
            const std::vector<PlayerControlShell*> controls(game->GetControls());
            for (PlayerControlShell* control : controls)
                control->RunState(PCSHELL_HOLEOUT);
            game->RunState(GAMESHELL_FINISHHOLE);
            ended = command.IsEndOfRound();
            if (!ended) {
                game->ClearStates();
                game->RunState(GAMESHELL_STARTHOLE);
            }
        }
        ASSERT_TRUE(ended) << "the round never ended";
    }
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_EndGameDisplay); }, 4000));
    RunFrames(40);
    ScreenIds.clear();
    ASSERT_TRUE(Press(EndGameCmd_Continue));
    // The event's result, the won golfer's page (when won) and the story, each left by its button.
    for (int guard = 0; guard < 600 && !Hub(); ++guard) {
        ASSERT_TRUE(RunFrames(5));
        if (CTeamFaceShell* won = Face(); won && !won->IsTransitionBusy())
            Press(DialogCmd_Back) || Press(DialogCmd_Accept);
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* paper = dynamic_cast<NewspaperShell*>(Root()->GetChildAt(i)); paper && !paper->IsTransitionBusy()) {
                Press(DialogCmd_Accept);
                break;
            }
    }
    ASSERT_NE(Hub(), nullptr);
    OnFrame = nullptr;
    EXPECT_TRUE(Took(Screen_RoundFinished));
    EXPECT_TRUE(Took(Screen_TeamTourEventMovie));
    EXPECT_TRUE(Took(Screen_TeamTourNewspaper));
    hub = Hub();
    ASSERT_TRUE(Settle(hub));

    TeamTourCommand tour = Tour();
    ASSERT_TRUE(tour.SelectTeamWithPlayer(TeamGolfer));
    EXPECT_EQ(tour.GetNumEventsPlayed(), 1);
    // The ladder tab: the team's line at its place after the event.
    ASSERT_TRUE(Press(5108));
    ASSERT_TRUE(Settle(hub));
    const int ladderAfter = tour.TeamGetLadderPos();
    EXPECT_LE(ladderAfter, ladderBefore) << "an upper challenge never costs a place";
    const std::vector<std::string>& ladder = hub->GetLadderTab()->GetLines(0);
    ASSERT_GT(static_cast<int>(ladder.size()), ladderAfter);
    EXPECT_NE(ladder[static_cast<std::size_t>(ladderAfter)].find("ROBIN HALE"), std::string::npos);
    EXPECT_EQ(ladder[static_cast<std::size_t>(ladderAfter)].substr(0, std::to_string(ladderAfter + 1).size() + 1),
              std::to_string(ladderAfter + 1) + "\t");
    Shot("team-ladder-after-event");
    ASSERT_TRUE(Press(DialogCmd_Back));
    ASSERT_TRUE(Settle(hub));
    // The register: the fee and travel, and what the event brought, one line each.
    ASSERT_TRUE(Press(5110));
    ASSERT_TRUE(Settle(hub));
    const std::vector<std::string>& register_ = hub->GetFinanceTab()->GetLines();
    ASSERT_GT(tour.TeamNumFinanceRecords(), recordsBefore);
    ASSERT_EQ(static_cast<int>(register_.size()), tour.TeamNumFinanceRecords());
    // The event's entry, numbered on from the register's first cheque.
    EXPECT_NE(register_[static_cast<std::size_t>(recordsBefore)].find("\t" + std::to_string(1028 + recordsBefore) +
                                                                      "\tEntry fee and travel: "),
              std::string::npos)
        << register_[static_cast<std::size_t>(recordsBefore)];
    // Dated the day it was made: a team golfer has no career date of his own.
    EXPECT_EQ(register_[static_cast<std::size_t>(recordsBefore)].find("00/00/0000"), std::string::npos)
        << register_[static_cast<std::size_t>(recordsBefore)];
    Shot("team-finances-after-event");
}

// A team match quit on its first tee leaves nobody of its field in the next game's selection:
// the opponent does not join the next quick round or network game.
TEST_F(TeamTourTest, AMatchQuitOnItsFirstTeeLeavesNoOpponentSelected) {
    ASSERT_NO_FATAL_FAILURE(PrepareTeamGolfer(500000));
    CTeamTourMapShell* map = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenMapFromMenu(map));
    TeamTourCommand events = Tour();
    int pick = -1;
    for (int i = 0; map->GetPin(i) && pick < 0; ++i)
        if (!map->GetPin(i)->IsDisabled() && events.SelectEvent(i) && events.EventNumOpponents() == 1)
            pick = i;
    ASSERT_GE(pick, 0);
    ClickAt(Centre(map->GetPin(pick)));
    RunFrames(60);
    CTeamFaceShell* face = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenPage(31633, face));
    ASSERT_TRUE(Press(DialogCmd_Accept));
    auto level = [&]() -> GameLevelShell* {
        auto* session = Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr;
        return session ? session->GetLevelShell() : nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return level() && !level()->GetGameList().empty(); }, 8000));
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_GE(settings->GetSelectedPlayers()->size(), 2u) << "the match has its two sides";
    RunFrames(30);
    Answer = [](const ShownBox& box) { return box.Style == 4 ? 6 : 1; };
    ASSERT_TRUE(level()->QuitRound(true));
    ASSERT_TRUE(RunUntil([&] { return Root()->GetSessionShell() == nullptr && Took(Screen_RoundFinished); }, 4000));
    RunFrames(60);
    for (PlayerReference* entry : *settings->GetSelectedPlayers()) {
        CPlayer* golfer = entry ? entry->GetPlayer() : nullptr;
        ASSERT_NE(golfer, nullptr);
        EXPECT_EQ(std::string(golfer->GetName()), TeamGolfer) << "left selected after the quit match";
    }
}

// The ladder tab's two columns: places 1 to 25 on the left, the rest on the right. A team whose
// captain's file does not load keeps its place but shows no line.
TEST_F(TeamTourTest, TheLadderSplitsAfterPlace25) {
    ASSERT_NO_FATAL_FAILURE(PrepareTeamGolfer());
    const fs::path file = Home / "Career" / "Players" / TeamGolfer / "TeamTour.gcf";
    engine::CareerData prepared;
    ASSERT_TRUE(engine::LoadCareerFile(file, prepared)) << file;
    struct Case {
        int Teams;
        int Missing; // the ladder place (from 0) of the team without a captain's file, or -1
        std::size_t Left, Right;
    };
    const Case cases[] = {{25, -1, 25, 0}, {26, 25, 25, 0}, {27, 2, 24, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Teams);
        engine::CareerData tour = prepared;
        // More teams, each led by a golfer of the tour who has a file.
        for (std::size_t golfer = 1; static_cast<int>(tour.Ladder.size()) < c.Teams; ++golfer) {
            ASSERT_LT(golfer, prepared.Players.size());
            engine::CareerTeam team;
            team.Name = "Extra " + std::to_string(golfer);
            team.Nationality = 5;
            team.Players = {static_cast<int>(golfer)};
            tour.Ladder.push_back(static_cast<int>(tour.Teams.size()));
            tour.Teams.push_back(team);
        }
        if (c.Missing >= 0) {
            engine::CareerGolfer nobody;
            nobody.Name = "Nobody Onfile";
            tour.Players.push_back(nobody);
            tour.Teams[static_cast<std::size_t>(tour.Ladder[static_cast<std::size_t>(c.Missing)])].Players = {
                static_cast<int>(tour.Players.size()) - 1};
        }
        ASSERT_TRUE(engine::SaveCareerFile(file, tour));
        ASSERT_NO_FATAL_FAILURE(OpenHubFromMenu());
        TeamModeShell* hub = Hub();
        ASSERT_TRUE(Settle(hub));
        ASSERT_TRUE(Press(5108));
        ASSERT_TRUE(Settle(hub));
        const std::vector<std::string>& left = hub->GetLadderTab()->GetLines(0);
        const std::vector<std::string>& right = hub->GetLadderTab()->GetLines(1);
        ASSERT_EQ(left.size(), c.Left);
        ASSERT_EQ(right.size(), c.Right);
        // Numbered by ladder place, the missing place skipped; the right column starts at 26.
        if (c.Missing == 2) {
            EXPECT_EQ(left[2].substr(0, 2), "4\t");
        }
        if (c.Left == 25) {
            EXPECT_EQ(left[24].substr(0, 3), "25\t");
        }
        if (!right.empty()) {
            EXPECT_EQ(right.front().substr(0, 3), "26\t");
        }
        if (c.Teams == 27)
            Shot("team-ladder-two-columns");
        ASSERT_TRUE(Press(DialogCmd_Back));
        ASSERT_TRUE(Settle(hub));
        ASSERT_TRUE(Press(DialogCmd_Back));
        ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr && Hub() == nullptr; }, 300));
        RunFrames(40);
    }
}

// The walk-through's cursor on a page drawn larger than 1024x768 (the display keeps the size of
// the last round): each target is a point of the page, scaled as the page is, so the cursor
// lands on the part of the page it explains.
TEST_F(TeamTourTest, TheWalkThroughCursorScalesWithThePage) {
    platform::SetScreenSize(1600, 1200);
    NewCareerGolfer();
    Root()->SetDisplayMode(ScreenMode_1600x1200, 0, false, false);
    RunFrames(5);
    ASSERT_TRUE(Press(MainMenuCmd_PlayPage));
    RunFrames(40);
    ASSERT_TRUE(Press(MainMenuCmd_TeamTour));
    ASSERT_TRUE(RunUntil([&] { return Hub() != nullptr; }, 600));
    TeamModeShell* hub = Hub();
    RunFrames(20);
    ASSERT_NO_FATAL_FAILURE(CloseHelp(hub));
    ASSERT_TRUE(Settle(hub));
    ASSERT_EQ(hub->GetTourStepNumber(), 1);
    ASSERT_GT(hub->GetScaleX(), 1.5f);
    for (int step = 2; step <= 6; ++step) {
        ClickAt(POINT{800, 600});
        ASSERT_EQ(hub->GetTourStepNumber(), step);
        RunUntil([&] { return hub->GetGlide().HasArrived(); }, 200);
        POINT at{};
        GetCursorPos(&at);
        const POINT target = TeamModeShell::GetTourStep(step)->Target;
        EXPECT_EQ(at.x, static_cast<LONG>(static_cast<float>(target.x) * hub->GetScaleX())) << step;
        EXPECT_EQ(at.y, static_cast<LONG>(static_cast<float>(target.y) * hub->GetScaleY())) << step;
    }
    ClickAt(POINT{800, 600});
}

// The event details show the logo of the event's course when the course names one, and none
// when its file is missing: here every course of the install names a logo, and one course's
// file is taken away.
TEST_F(TeamTourTest, TheEventDetailsShowTheCourseLogo) {
    const fs::path real = platform::InstallFolder();
    const fs::path copy = Scratch / "install";
    fs::create_directories(copy);
    for (const fs::directory_entry& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "Courses")
            fs::create_symlink(entry.path(), copy / entry.path().filename());
    const fs::path logo = fs::path(GetArtFolder()) / "data" / "players" / "golfer_m1.dds";
    ASSERT_TRUE(fs::exists(logo)) << logo;
    for (const fs::directory_entry& course : fs::directory_iterator(real / "Courses")) {
        if (!course.is_directory())
            continue;
        fs::create_directories(copy / "Courses" / course.path().filename());
        for (const fs::directory_entry& file : fs::directory_iterator(course.path())) {
            const fs::path to = copy / "Courses" / course.path().filename() / file.path().filename();
            if (file.path().extension() != ".crs") {
                fs::copy(file.path(), to);
                continue;
            }
            std::ifstream in(file.path(), std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::size_t course_ = text.find("[Course]");
            ASSERT_NE(course_, std::string::npos);
            text.insert(text.find('\n', course_) + 1, "Logo=logo.dds\n");
            std::ofstream(to, std::ios::binary) << text;
        }
        fs::copy_file(logo, copy / "Courses" / course.path().filename() / "logo.dds");
    }
    ScopedEnv install("VERDANIX_INSTALL_DIR", copy.string());
    ASSERT_NO_FATAL_FAILURE(PrepareTeamGolfer());
    CTeamTourMapShell* map = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenMapFromMenu(map));
    TeamTourCommand events = Tour();
    int pick = -1;
    for (int i = 0; map->GetPin(i) && pick < 0; ++i)
        if (!map->GetPin(i)->IsDisabled())
            pick = i;
    ASSERT_GE(pick, 0);
    // Pointed at: the logo slides in with the details, at the panel's corner.
    platform::InjectMouse(WM_MOUSEMOVE, Centre(map->GetPin(pick)).x, Centre(map->GetPin(pick)).y);
    RunFrames(60);
    ASSERT_NE(map->GetCourseLogo(), nullptr);
    EXPECT_NE(map->GetCourseLogoFile().find("logo.dds"), std::string::npos);
    std::optional<animator::Drawable> drawn = Drawn(map->GetCourseLogo());
    ASSERT_TRUE(drawn && drawn->Visible);
    EXPECT_EQ(drawn->Rect.left, 147);
    EXPECT_EQ(drawn->Rect.top, 555);
    Shot("team-map-logo");
    // Its file gone: no logo for that course the next time its details show.
    const std::string file = map->GetCourseLogoFile();
    platform::InjectMouse(WM_MOUSEMOVE, 10, 740);
    RunFrames(5);
    fs::remove(fs::path(file));
    platform::InjectMouse(WM_MOUSEMOVE, Centre(map->GetPin(pick)).x, Centre(map->GetPin(pick)).y);
    RunFrames(60);
    EXPECT_EQ(map->GetCourseLogo(), nullptr);
}

// The results screens' opponent picker: it opens with the team tour's help page on choosing an
// opponent; closed, the picker lists the other teams in ladder order (the golfer's own left
// out), OK takes the line clicked, and Cancel takes none.
TEST_F(TeamTourTest, TheOpponentPickerExplainsItselfAndTakesTheTeamClicked) {
    ASSERT_NO_FATAL_FAILURE(PrepareTeamGolfer());
    TeamTourCommand tour = Tour();
    ASSERT_TRUE(tour.SelectTeamWithPlayer(TeamGolfer));
    const int own = tour.GetTeamId();
    std::vector<int> others;
    for (int place = 0; place < tour.NumTeamsInLadder(); ++place)
        if (tour.GetTeamIdAtLadderPos(place) != own)
            others.push_back(tour.GetTeamIdAtLadderPos(place));
    ASSERT_GE(others.size(), 2u);
    // The picker's answer, kept as it goes (the root deletes it when it ends).
    struct Answer {
        bool Ended = false, Accepted = false;
        int Chosen = -2;
    };
    struct Picker : CInvitePlayerShell {
        Picker(CShell* owner, Answer& answer) : CInvitePlayerShell(owner), Out(answer) {}
        ~Picker() override { Out = {true, IsAccepted(), GetChosenTeam()}; }
        Answer& Out;
    };
    for (const bool take : {true, false}) {
        SCOPED_TRACE(take ? "OK" : "Cancel");
        Answer answer;
        auto* picker = new Picker(Root(), answer);
        Root()->AddChild(picker);
        RunFrames(5);
        auto* help = dynamic_cast<TeamTourNewbieShell*>(picker->GetHelp());
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->GetPage(), 5);
        EXPECT_EQ(TextShown(help->GetBodyText()), TextOfId(34009));
        if (take)
            Shot("team-picker-help");
        ASSERT_TRUE(Press(1));
        RunFrames(5);
        EXPECT_EQ(picker->GetHelp(), nullptr);
        ASSERT_EQ(picker->GetTeams(), others);
        if (take) {
            // The second line: the second team of the ladder once the golfer's own is left out.
            const CRect line = picker->GetList()->GetListInfo()->GetLineRect(1);
            ClickAt(POINT{line.left + 20, (line.top + line.bottom) / 2});
            Shot("team-picker");
        }
        ASSERT_TRUE(Press(take ? DialogCmd_Accept : CInvitePlayerShell::CancelCommand));
        ASSERT_TRUE(RunUntil([&] { return answer.Ended; }, 100));
        EXPECT_EQ(answer.Accepted, take);
        EXPECT_EQ(answer.Chosen, take ? others[1] : -1);
    }
}

// The world map's help shows on the first visit only, even when the golfer goes back to the
// headquarters (which reads him from disk again) before anything else is saved.
TEST_F(TeamTourTest, TheMapsHelpIsShownOnce) {
    ASSERT_NO_FATAL_FAILURE(PrepareTeamGolfer());
    ASSERT_NO_FATAL_FAILURE(OpenHubFromMenu());
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first visit" : "second visit");
        ASSERT_TRUE(Settle(Hub()));
        ASSERT_TRUE(Press(5106));
        ASSERT_TRUE(RunUntil([&] { return Map() != nullptr; }, 600));
        CTeamTourMapShell* map = Map();
        RunFrames(20);
        EXPECT_EQ(FindChild<TeamTourNewbieShell>(map) != nullptr, first);
        ASSERT_NO_FATAL_FAILURE(CloseHelp(map));
        ASSERT_TRUE(Settle(map));
        ASSERT_TRUE(Press(DialogCmd_Back));
        ASSERT_TRUE(RunUntil([&] { return Hub() != nullptr && Map() == nullptr; }, 600));
    }
}

// The hub's lounge: the hub's cabinet shows the team trophies won; its button opens the trophy
// lounge with the golfer's trophies, and back returns to the hub.
TEST_F(TeamTourTest, TheLoungeFromTheHubAndBack) {
    ASSERT_NO_FATAL_FAILURE(PrepareTeamGolfer());
    {
        CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
        ASSERT_NE(golfer, nullptr);
        golfer->AwardTrophy(static_cast<TROPHIES>(9));
        golfer->AwardTrophy(static_cast<TROPHIES>(4));
        PlayerReference::SavePlayer(golfer);
    }
    ASSERT_NO_FATAL_FAILURE(OpenHubFromMenu());
    TeamModeShell* hub = Hub();
    ASSERT_TRUE(Settle(hub));
    // Trophy 9 stands in the hub's cabinet; trophy 10, not won, does not.
    ASSERT_NE(hub->GetTrophy(0), nullptr);
    EXPECT_TRUE(hub->GetTrophy(0)->IsShown());
    EXPECT_FALSE(hub->GetTrophy(1)->IsShown());
    Shot("team-hub");
    ScreenIds.clear();
    ASSERT_TRUE(Press(5112));
    ASSERT_TRUE(RunUntil([&] { return FindChild<LoungeShell>(Root()) != nullptr; }, 300));
    EXPECT_TRUE(Took(Screen_Lounge));
    LoungeShell* lounge = FindChild<LoungeShell>(Root());
    ASSERT_TRUE(Settle(lounge));
    EXPECT_NE(lounge->GetTrophyButton(4), nullptr);
    EXPECT_NE(lounge->GetTrophyButton(9), nullptr);
    EXPECT_EQ(lounge->GetTrophyButton(10), nullptr);
    ScreenIds.clear();
    ASSERT_TRUE(Press(DialogCmd_Back));
    ASSERT_TRUE(RunUntil([&] { return Hub() != nullptr; }, 300));
    EXPECT_TRUE(Took(Screen_TeamMode1));
}

// A team of three against a side of two: the bars follow the picture clicked; a team-mate
// ticked active and left to the computer; one too few and one too many are refused with the
// difference; the right count leads to the pairings, and the field holds the active team-mates
// in team order.
TEST_F(TeamTourTest, ATeamOfThreeSetsItsLineUp) {
    ASSERT_NO_FATAL_FAILURE(PrepareTeamGolfer(500000));
    const fs::path file = Home / "Career" / "Players" / TeamGolfer / "TeamTour.gcf";
    std::vector<std::string> mates;
    int eventId = -1;
    {
        engine::CareerData tour;
        ASSERT_TRUE(engine::LoadCareerFile(file, tour)) << file;
        ASSERT_GE(tour.Ladder.size(), 3u);
        mates = AddTeamMates(tour, 2);
        ASSERT_EQ(mates.size(), 2u);
        // The team just above plays two a side.
        eventId = TeamAbove(tour).AssociatedEvent;
        ASSERT_GE(eventId, 0);
        tour.Events[static_cast<std::size_t>(eventId)].NumOpponents = 2;
        // Played as the top teams play their two a side, in cup format.
        tour.Events[static_cast<std::size_t>(eventId)].Rounds.front().TypeOfPlay =
            tour.Events[static_cast<std::size_t>(tour.Teams[static_cast<std::size_t>(tour.Ladder.front())].AssociatedEvent)]
                .Rounds.front()
                .TypeOfPlay;
        tour.Events[static_cast<std::size_t>(eventId)].Format = CarFormat_CupEvenYears;
        ASSERT_TRUE(engine::SaveCareerFile(file, tour));
    }
    CTeamTourMapShell* map = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenMapFromMenu(map));
    ASSERT_NE(map->GetPin(eventId), nullptr);
    ASSERT_FALSE(map->GetPin(eventId)->IsDisabled());
    ClickAt(Centre(map->GetPin(eventId)));
    RunFrames(60);
    ASSERT_TRUE(map->IsOpponentChosen());
    CTeamFaceShell* face = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenPage(31633, face));

    // The bars show the golfer whose picture was clicked last.
    ASSERT_EQ(face->GetRosterSize(), 3);
    for (int column : {1, 2, 0}) {
        SCOPED_TRACE(column);
        ASSERT_NE(face->GetPicture(column), nullptr);
        ClickAt(Centre(face->GetPicture(column)));
        RunFrames(30);
        auto* golfer = dynamic_cast<CareerPlayer*>(face->GetRosterGolfer(column));
        ASSERT_NE(golfer, nullptr);
        for (int k = 0; k < 5; ++k)
            EXPECT_FLOAT_EQ(face->GetAttributeBar(k)->GetShownFraction(),
                            golfer->GetAttributeVal(static_cast<AttributeType>(k)) / 100.0f)
                << k;
        if (column == 1) {
            // A team-mate of the tour plays as strong as his file says: never an empty bar.
            EXPECT_GT(golfer->GetAttributeVal(static_cast<AttributeType>(0)), 0);
            // Each team-mate has a picture of his own, drawn by the build.
            for (const std::string& mate : mates)
                EXPECT_NE(CTeamFaceShell::TeamPicture("Players\\TeamTour\\" + mate + ".dds").find(mate + ".dds"),
                          std::string::npos)
                    << mate;
            Shot("team-lineup-three");
        }
    }

    // One active against two: one too few.
    std::size_t shown = Boxes.size();
    ASSERT_TRUE(Press(DialogCmd_Accept));
    RunFrames(10);
    ASSERT_GT(Boxes.size(), shown);
    std::string expected;
    FormatTextId(expected, 29242, 1);
    EXPECT_EQ(Boxes.back().Text, expected);
    // Both team-mates ticked: one too many.
    ClickAt(Centre(face->GetActiveBox(1)));
    ClickAt(Centre(face->GetActiveBox(2)));
    EXPECT_TRUE(face->GetActiveBox(1)->IsSelected());
    EXPECT_TRUE(face->GetActiveBox(2)->IsSelected());
    shown = Boxes.size();
    ASSERT_TRUE(Press(DialogCmd_Accept));
    RunFrames(10);
    ASSERT_GT(Boxes.size(), shown);
    FormatTextId(expected, 29243, 1);
    EXPECT_EQ(Boxes.back().Text, expected);
    EXPECT_EQ(Face(), face);
    // The first team-mate left out, the second left to the computer: the right count.
    ClickAt(Centre(face->GetActiveBox(1)));
    EXPECT_FALSE(face->GetActiveBox(1)->IsSelected());
    ASSERT_TRUE(face->GetControlBox(2)->IsSelected());
    ClickAt(Centre(face->GetControlBox(2)));
    EXPECT_FALSE(face->GetControlBox(2)->IsSelected());
    // Cup play: the board of the two sides comes up before the pairings and holds the start
    // (its own loop) until its button closes it. Its rows are read and its button clicked from
    // inside that loop; a board never closed ends the run instead of waiting for ever.
    std::vector<std::string> left, right;
    int boardFrames = 0;
    bool closed = false;
    OnFrame = [&](std::uint64_t) {
        CCupLeaderBoardShell* board = Face() ? FindChild<CCupLeaderBoardShell>(Face()) : nullptr;
        if (!board || closed)
            return;
        if (++boardFrames > 2000) {
            ADD_FAILURE() << "the cup board stayed open";
            closed = true;
            PostQuitMessage(0);
            return;
        }
        if (boardFrames < 30)
            return;
        for (int row = 0; row < 2; ++row) {
            left.push_back(TextShown(board->GetLeftName(row)));
            right.push_back(TextShown(board->GetRightName(row)));
        }
        Shot("team-cup-board");
        const POINT close = Centre(board->GetCloseButton());
        platform::InjectMouse(WM_MOUSEMOVE, close.x, close.y);
        platform::InjectMouse(WM_LBUTTONDOWN, close.x, close.y);
        platform::InjectMouse(WM_LBUTTONUP, close.x, close.y);
        closed = true;
    };
    ScreenIds.clear();
    ASSERT_TRUE(Press(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 600)) << (Boxes.empty() ? "" : Boxes.back().Text);
    OnFrame = nullptr;
    EXPECT_TRUE(closed) << "no cup board before the pairings";

    // The field: the player, then his active team-mate, then the opponents; the board showed
    // the player's side on the left.
    TeamTourCommand tour = Tour();
    ASSERT_TRUE(tour.SelectTeamWithPlayer(mates[1].c_str()));
    ASSERT_TRUE(tour.SelectPlayer(mates[1].c_str()));
    EXPECT_EQ(tour.PlayerGetActiveStatus(), 1);
    EXPECT_EQ(tour.PlayerGetControlType(), 11);
    const PlayerReferenceArray& field = *CSystemCommand().GetGameSettings()->GetSelectedPlayers();
    ASSERT_EQ(field.size(), 4u);
    EXPECT_STREQ(field[0]->GetPlayer()->GetName(), TeamGolfer);
    EXPECT_STREQ(field[1]->GetPlayer()->GetName(), mates[1].c_str());
    EXPECT_EQ(left, (std::vector<std::string>{field[0]->GetPlayer()->GetName(), field[1]->GetPlayer()->GetName()}));
    EXPECT_EQ(right, (std::vector<std::string>{field[2]->GetPlayer()->GetName(), field[3]->GetPlayer()->GetName()}));
}

// An event left in progress is offered again on the map: No goes back to the hub; Yes goes
// straight to the line-up, and forward takes up the event without charging its fee again.
TEST_F(TeamTourTest, AnEventInProgressIsOfferedForResumption) {
    ASSERT_NO_FATAL_FAILURE(PrepareTeamGolfer(500000));
    const fs::path file = Home / "Career" / "Players" / TeamGolfer / "TeamTour.gcf";
    {
        engine::CareerData tour;
        ASSERT_TRUE(engine::LoadCareerFile(file, tour)) << file;
        const engine::CareerTeam& above = TeamAbove(tour);
        ASSERT_GE(above.AssociatedEvent, 0);
        tour.CurrentEvent = above.AssociatedEvent;
        tour.Events[static_cast<std::size_t>(above.AssociatedEvent)].Status = TournamentStatus_InProgress;
        ASSERT_TRUE(engine::SaveCareerFile(file, tour));
    }
    const std::string offer = TextOfId(31661);
    ASSERT_NO_FATAL_FAILURE(OpenHubFromMenu());
    ASSERT_TRUE(Settle(Hub()));
    Answer = [](const ShownBox& box) { return box.Style == 4 ? 7 : 1; };
    std::size_t shown = Boxes.size();
    ASSERT_TRUE(Press(5106));
    ASSERT_TRUE(RunUntil([&] { return Boxes.size() > shown; }, 600));
    EXPECT_EQ(Boxes.back().Text, offer);
    ASSERT_TRUE(RunUntil([&] { return Hub() != nullptr && Map() == nullptr; }, 600));
    ASSERT_TRUE(Settle(Hub()));

    Answer = [](const ShownBox& box) { return box.Style == 4 ? 6 : 1; };
    shown = Boxes.size();
    ScreenIds.clear();
    ASSERT_TRUE(Press(5106));
    ASSERT_TRUE(RunUntil([&] { return Face() != nullptr; }, 600));
    ASSERT_GT(Boxes.size(), shown);
    EXPECT_EQ(Boxes[shown].Text, offer);
    EXPECT_TRUE(Took(Screen_TeamFace0));
    CTeamFaceShell* face = Face();
    RunFrames(20);
    ASSERT_NO_FATAL_FAILURE(CloseHelp(face));
    ASSERT_TRUE(Settle(face));
    int records = -1;
    {
        TeamTourCommand tour = Tour();
        ASSERT_TRUE(tour.SelectTeamWithPlayer(TeamGolfer));
        records = tour.TeamNumFinanceRecords();
    }
    ScreenIds.clear();
    ASSERT_TRUE(Press(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 600)) << (Boxes.empty() ? "" : Boxes.back().Text);
    TeamTourCommand tour = Tour();
    ASSERT_TRUE(tour.SelectTeamWithPlayer(TeamGolfer));
    EXPECT_EQ(tour.TeamNumFinanceRecords(), records) << "a resumed event is not paid for twice";
}

// After a won event the beaten team's captain is on offer (251): a team with a scrub golfer
// offers nobody and the page leaves for the story at once; to a team of three the captain
// joins by himself (the joined page, box 31636); a full team trades a team-mate for him.
TEST_F(TeamTourTest, AWonEventBringsTheBeatenCaptain) {
    ASSERT_NO_FATAL_FAILURE(PrepareTeamGolfer(500000));
    const fs::path file = Home / "Career" / "Players" / TeamGolfer / "TeamTour.gcf";
    engine::CareerData prepared;
    ASSERT_TRUE(engine::LoadCareerFile(file, prepared)) << file;
    const std::vector<std::string> mates = AddTeamMates(prepared, 2);
    ASSERT_EQ(mates.size(), 2u);
    engine::CareerTeam& above = TeamAbove(prepared);
    ASSERT_GE(above.AssociatedEvent, 0);
    prepared.LastCompletedEvent = above.AssociatedEvent;
    prepared.Events[static_cast<std::size_t>(above.AssociatedEvent)].Status = TournamentStatus_Completed;
    ASSERT_GE(above.Players.size(), 2u);
    const std::string captain = prepared.Players[static_cast<std::size_t>(above.Players.front())].Name;
    struct Case {
        bool Scrub;
        bool Joins;
    };
    // The joining first: the story after the scrub case goes on to the hub, which reads the tour again.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.Scrub);
        engine::CareerData tour = prepared;
        engine::CareerTeam& beaten = TeamAbove(tour);
        tour.Players[static_cast<std::size_t>(beaten.Players.back())].Attributes = c.Scrub ? 5u : 60u;
        ASSERT_TRUE(engine::SaveCareerFile(file, tour));
        Tour(); // the engine's tour, as the result screens leave it
        ScreenIds.clear();
        const std::size_t shown = Boxes.size();
        CTeamFaceShell* before = Face();
        Root()->AddState(Screen_TeamFace2);
        ASSERT_TRUE(RunUntil(
            [&] { return Took(Screen_TeamTourNewspaper) || (Face() && Face() != before && Face()->GetMode() == 1); }, 600));
        if (!c.Joins) {
            EXPECT_TRUE(Took(Screen_TeamTourNewspaper));
            TeamTourCommand after = Tour();
            ASSERT_TRUE(after.SelectTeamWithPlayer(TeamGolfer));
            EXPECT_EQ(after.TeamGetNumPlayers(), 3);
            continue;
        }
        CTeamFaceShell* face = Face();
        ASSERT_TRUE(Settle(face));
        std::string joined;
        FormatTextId(joined, 31636, captain, captain);
        EXPECT_TRUE(std::any_of(Boxes.begin() + static_cast<std::ptrdiff_t>(shown), Boxes.end(),
                                [&](const ShownBox& box) { return box.Text == joined; }));
        EXPECT_EQ(face->GetRosterSize(), 4);
        EXPECT_EQ(TextShown(face->GetNameHeader(3)), captain);
        // Leaving the page keeps the captain in the team.
        {
            TeamTourCommand now(0);
            ASSERT_TRUE(now.SelectTeamWithPlayer(TeamGolfer));
            EXPECT_EQ(now.TeamGetNumPlayers(), 4);
        }
        ASSERT_TRUE(Press(DialogCmd_Back) || Press(DialogCmd_Accept));
        ASSERT_TRUE(RunUntil([&] { return Face() == nullptr; }, 600));
        TeamTourCommand after = Tour();
        ASSERT_TRUE(after.SelectTeamWithPlayer(TeamGolfer));
        EXPECT_EQ(after.TeamGetNumPlayers(), 4);
        EXPECT_TRUE(after.SelectTeamWithPlayer(captain.c_str()));
        EXPECT_EQ(after.GetTeamId(), prepared.Ladder.back());
    }

    // A full team chooses on the won golfer's page: a pick button under each team-mate (none
    // under the captain himself). No changes nothing; Yes trades that team-mate for the captain,
    // costs cohesion and leaves for the story.
    engine::CareerData full = prepared;
    ASSERT_EQ(AddTeamMates(full, 1).size(), 1u);
    // The team-mates came from the top team, as won golfers keep the team they came from.
    for (engine::CareerGolfer& golfer : full.Players)
        if (golfer.Name == mates[0])
            golfer.HomeTeam = full.Ladder.front();
    full.Players[static_cast<std::size_t>(TeamAbove(full).Players.back())].Attributes = 60u;
    ASSERT_TRUE(engine::SaveCareerFile(file, full));
    Tour();
    CTeamFaceShell* before = Face();
    Root()->AddState(Screen_TeamFace2);
    ASSERT_TRUE(RunUntil([&] { return Face() && Face() != before && Face()->GetMode() == 2; }, 600));
    CTeamFaceShell* face = Face();
    ASSERT_TRUE(Settle(face));
    const int own = prepared.Ladder.back();
    int cohesion = -1;
    {
        TeamTourCommand now(0);
        ASSERT_TRUE(now.SelectTeamWithPlayer(TeamGolfer));
        ASSERT_EQ(now.TeamGetNumPlayers(), 4);
        cohesion = now.TeamGetCohesion();
        ASSERT_GT(cohesion, now.GetTeamChangeCohesion());
    }
    EXPECT_FALSE(Press(4000));
    std::string trade;
    FormatTextId(trade, 31656, captain);
    Answer = [](const ShownBox& box) { return box.Style == 4 ? 7 : 1; };
    std::size_t shown = Boxes.size();
    ASSERT_TRUE(Press(4001));
    RunFrames(10);
    ASSERT_GT(Boxes.size(), shown);
    EXPECT_EQ(Boxes.back().Text, trade);
    EXPECT_EQ(Face(), face);
    {
        TeamTourCommand now(0);
        ASSERT_TRUE(now.SelectTeamWithPlayer(TeamGolfer));
        EXPECT_EQ(now.TeamGetCohesion(), cohesion);
        ASSERT_TRUE(now.SelectTeamWithPlayer(mates[0].c_str()));
        EXPECT_EQ(now.GetTeamId(), own);
        ASSERT_TRUE(now.SelectTeamWithPlayer(captain.c_str()));
        EXPECT_NE(now.GetTeamId(), own);
    }
    Answer = [](const ShownBox& box) { return box.Style == 4 ? 6 : 1; };
    shown = Boxes.size();
    ScreenIds.clear();
    ASSERT_TRUE(Press(4001));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_TeamTourNewspaper); }, 600));
    ASSERT_GT(Boxes.size(), shown);
    EXPECT_EQ(Boxes[shown].Text, trade);
    TeamTourCommand after = Tour();
    ASSERT_TRUE(after.SelectTeamWithPlayer(TeamGolfer));
    EXPECT_EQ(after.TeamGetNumPlayers(), 4);
    EXPECT_EQ(after.TeamGetCohesion(), cohesion - after.GetTeamChangeCohesion());
    ASSERT_TRUE(after.SelectTeamWithPlayer(captain.c_str()));
    EXPECT_EQ(after.GetTeamId(), own);
    ASSERT_TRUE(after.SelectTeamWithPlayer(mates[0].c_str()));
    EXPECT_EQ(after.GetTeamId(), full.Ladder.front()) << "the traded team-mate went home";
    // The story of the first trade reaches the team tour's newspaper: after the event's own
    // story, if it has one, then on to the hub.
    std::string story, headline;
    FormatTextId(story, 29855, TeamGolfer);
    FormatTextId(headline, 29895, TeamGolfer);
    auto newspaper = [&]() -> NewspaperShell* {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* page = dynamic_cast<NewspaperShell*>(Root()->GetChildAt(i)))
                return page;
        return nullptr;
    };
    bool traded = false;
    for (int page = 0; page < 3 && !traded; ++page) {
        ASSERT_TRUE(RunUntil([&] { return newspaper() && !newspaper()->IsTransitionBusy(); }, 600)) << page;
        traded = NewspaperStory.Story == story;
        if (traded) {
            EXPECT_EQ(NewspaperStory.Headline, headline);
            EXPECT_EQ(NewspaperStory.NextScreen, Screen_TeamMode1);
        }
        NewspaperShell* read = newspaper();
        ASSERT_TRUE(Press(DialogCmd_Accept));
        ASSERT_TRUE(RunUntil([&] { return newspaper() != read; }, 600));
    }
    EXPECT_TRUE(traded) << "the trade's story was never on the newspaper";
    EXPECT_TRUE(PendingTeamStory.Story.empty());
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_TeamMode1); }, 600));
}

// A tour won (the team at the top of the ladder) says so on every visit to the hub.
TEST_F(TeamTourTest, ACompletedTourIsAnnouncedOnEveryVisit) {
    ASSERT_NO_FATAL_FAILURE(PrepareTeamGolfer());
    {
        const fs::path file = Home / "Career" / "Players" / TeamGolfer / "TeamTour.gcf";
        engine::CareerData tour;
        ASSERT_TRUE(engine::LoadCareerFile(file, tour)) << file;
        ASSERT_GE(tour.Ladder.size(), 2u);
        std::rotate(tour.Ladder.begin(), tour.Ladder.end() - 1, tour.Ladder.end()); // the new team first
        ASSERT_TRUE(engine::SaveCareerFile(file, tour));
    }
    const std::string won = TextOfId(31668);
    const auto announced = [&] {
        return std::count_if(Boxes.begin(), Boxes.end(), [&](const ShownBox& box) { return box.Text == won; });
    };
    ASSERT_NO_FATAL_FAILURE(OpenHubFromMenu());
    ASSERT_TRUE(Settle(Hub()));
    EXPECT_EQ(announced(), 1);
    // Back to the menu and into the team tour again.
    ASSERT_TRUE(Press(DialogCmd_Back));
    ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr && Hub() == nullptr; }, 300));
    RunFrames(40);
    ASSERT_TRUE(Press(MainMenuCmd_PlayPage));
    RunFrames(40);
    ASSERT_TRUE(Press(MainMenuCmd_TeamTour));
    ASSERT_TRUE(RunUntil([&] { return Hub() != nullptr; }, 300));
    ASSERT_TRUE(Settle(Hub()));
    EXPECT_EQ(announced(), 2);
    // The map offers no pin to play, only a challenge from below, here declined.
    Answer = [](const ShownBox& box) { return box.Style == 4 || box.Style == 36 ? 7 : 1; };
    const std::size_t shown = Boxes.size();
    ASSERT_TRUE(Press(5106));
    ASSERT_TRUE(RunUntil([&] { return Map() != nullptr; }, 600));
    RunFrames(20);
    ASSERT_NO_FATAL_FAILURE(CloseHelp(Map()));
    ASSERT_NE(Map(), nullptr);
    ASSERT_NE(Map()->GetPin(0), nullptr);
    for (int i = 0; Map()->GetPin(i); ++i)
        EXPECT_TRUE(Map()->GetPin(i)->IsDisabled()) << i;
    ASSERT_GT(Boxes.size(), shown);
    EXPECT_EQ(Boxes.back().Style, 4);
}

// A team out of money is offered a challenge on the map; Yes leads to the line-up without a fee.
TEST_F(TeamTourTest, ABankruptTeamIsOfferedAChallengeWithoutAFee) {
    ASSERT_NO_FATAL_FAILURE(PrepareTeamGolfer(2000)); // less than the payment after it
    ASSERT_NO_FATAL_FAILURE(OpenHubFromMenu());
    ASSERT_TRUE(Settle(Hub()));
    int recordsBefore = -1;
    {
        TeamTourCommand tour = Tour();
        ASSERT_TRUE(tour.SelectTeamWithPlayer(TeamGolfer));
        ASSERT_TRUE(tour.TeamIsBankrupt());
        recordsBefore = tour.TeamNumFinanceRecords();
    }
    const std::size_t shown = Boxes.size();
    ScreenIds.clear();
    ASSERT_TRUE(Press(5106));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_TeamTourMap) && Face() != nullptr; }, 600));
    EXPECT_TRUE(Took(Screen_TeamFace0NoFlag));
    EXPECT_FALSE(Took(Screen_TeamFace0));
    ASSERT_GT(Boxes.size(), shown);
    EXPECT_TRUE(std::any_of(Boxes.begin() + static_cast<std::ptrdiff_t>(shown), Boxes.end(), [&](const ShownBox& box) {
        return box.Style == 4 && box.Text.find("RUN OUT OF MONEY") != std::string::npos;
    })) << Boxes.back().Text;
    CTeamFaceShell* face = Face();
    RunFrames(20);
    ASSERT_NO_FATAL_FAILURE(CloseHelp(face));
    ASSERT_TRUE(Settle(face));
    EXPECT_EQ(face->GetMode(), 0);
    // Accepting the challenge took nothing from the team.
    {
        TeamTourCommand tour = Tour();
        ASSERT_TRUE(tour.SelectTeamWithPlayer(TeamGolfer));
        EXPECT_EQ(tour.TeamNumFinanceRecords(), recordsBefore);
    }
    // Forward plays it, though the purse is below nothing: the challenge costs nothing.
    ScreenIds.clear();
    ASSERT_TRUE(Press(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 600)) << (Boxes.empty() ? "" : Boxes.back().Text);
    TeamTourCommand tour = Tour();
    ASSERT_TRUE(tour.SelectTeamWithPlayer(TeamGolfer));
    EXPECT_LT(tour.TeamGetPurseBalance(), 0) << "nothing was charged and nothing paid in";
}

} // namespace
} // namespace vxtest

