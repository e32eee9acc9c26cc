// Every screen the screen factory builds, opened on its own at 1024 x 768 and read as a player
// sees it: every text whole, none a raw text id, none below 4.5:1 against what it is drawn on;
// and each of its tabs and the pop-ups one click away read the same way. A page that no road
// test visits is read here all the same, and a screen added to the factory without a line in
// the table below fails until it gets one.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ScreenSources.h"
#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "frontend/FrontendScreens.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/UtilFunctions.h"
#include "platform/MoviePlayback.h"
#include "records/RecordsScreens.h"
#include "program/ScreenDriver.h"
#include "shell/SaveTarget.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "frontend/options/OptionShell.h"
#include "records/RecordBookShell.h"
#include "setup/GameSetupShell.h"

namespace vxtest {
namespace {

// What a page needs around it: nothing (the front end), a career golfer on the profile, or a
// round in play under it.
enum class Around { FrontEnd, Golfer, Round };

struct PageCase {
    const char* Name;
    int Screen;
    int Variant;
    std::vector<int> Values;
    Around Needs;
    // The commands of the page's tabs and pop-ups, each clicked on the page freshly opened.
    std::vector<DWORD> Clicks;
    // Why the page is not read (it is only pictured); empty when it is read.
    const char* NotRead = "";
};

// Each screen of the factory with the arguments its rows give it.
const std::vector<PageCase>& Pages() {
    static const std::vector<PageCase> pages = {
        {"legal", Screen_Legal, 0, {}, Around::FrontEnd, {}},
        {"title", Screen_Title, 0, {}, Around::FrontEnd, {}},
        {"main-menu", Screen_MainMenu, 0, {}, Around::FrontEnd, {MainMenuCmd_Profile}},
        {"options", Screen_Options, 0, {1}, Around::FrontEnd,
         {OptionsCmd_VideoTab, OptionsCmd_GameTab, OptionsCmd_SoundTab}},
        {"lessons", Screen_Lessons, 0, {}, Around::Golfer, {}},
        // Without a story the page holds only its filler columns, drawn faint on purpose as newsprint
        // behind the story; the story itself is read by the newspaper's own tests.
        {"newspaper", Screen_Newspaper, 0, {}, Around::Golfer, {}, "only faint filler columns"},
        {"lounge", Screen_Lounge, 0, {0}, Around::Golfer, {}},
        {"lounge-career", Screen_Lounge2, 0, {1}, Around::Golfer, {}},
        {"credits", Screen_Credits, 0, {}, Around::FrontEnd, {}},
        {"extras", Screen_InsideQv, 0, {}, Around::FrontEnd, {}},
        {"trailers", Screen_CrossSell, 0, {}, Around::FrontEnd, {}},
        {"demo-exit", Screen_DemoExit, 0, {}, Around::FrontEnd, {}},
        {"game-setup", Screen_GameSetup, 0, {}, Around::FrontEnd, {GameSetupCmd_Advanced, GameSetupCmd_SideGames}},
        {"whos-playing", Screen_WhosPlaying, 0, {}, Around::FrontEnd, {}},
        {"network-golfers", Screen_WhosPlaying, 1, {}, Around::FrontEnd, {}},
        {"course-settings", Screen_CourseSettings, 0, {}, Around::FrontEnd, {}},
        {"pairings", Screen_Pairings, 0, {}, Around::Round, {}},
        {"wait-game-setup", Screen_WaitForGameSetup, 0, {}, Around::FrontEnd, {}},
        {"wait-lobby", Screen_NetworkConnect, 0, {}, Around::FrontEnd, {}},
        {"connection-status", Screen_NetworkConnect, 1, {}, Around::FrontEnd, {}},
        {"wait-course-setup", Screen_WaitForCourseSetup, 0, {}, Around::FrontEnd, {}},
        {"login", Screen_Login, 0, {}, Around::FrontEnd, {}},
        {"online-play", Screen_OnlinePlay, 0, {}, Around::FrontEnd, {}},
        {"create-game", Screen_CreateGame, 0, {}, Around::FrontEnd, {}},
        {"record-book", Screen_RecordBook, 0, {Screen_MainMenu, RecordBookTab_Overall}, Around::FrontEnd,
         {RecordBookCmd_Tourney, RecordBookCmd_Course, RecordBookCmd_TrophyBalls}},
        {"record-book-menu", Screen_RecordBookFromMenu, 0, {Screen_WhosPlaying, RecordBookTab_Overall}, Around::FrontEnd, {}},
        {"save-game", Screen_SaveGame, 0, {}, Around::Round, {}},
        {"save-game-2", Screen_SaveGame2, 0, {}, Around::Round, {}},
        {"save-shot", Screen_SaveShot, 0, {}, Around::Round, {}},
        {"save-shot-only", Screen_SaveShot, SaveScreenVariant_SaveOnly, {}, Around::Round, {}},
        {"create-player", Screen_CreatePlayer0, 0, {0}, Around::FrontEnd, {}},
        {"create-player-edit", Screen_CreatePlayer1, 0, {1}, Around::Golfer, {}},
        {"create-player-2", Screen_CreatePlayer2, 0, {2}, Around::Golfer, {}},
        {"career-tour", Screen_ZORTour, 0, {8}, Around::Golfer, {}},
        {"ai-challenge", Screen_AIChallenge, 0, {}, Around::Golfer, {}},
        {"team-ui", Screen_TeamUI, 0, {}, Around::Golfer, {}},
        {"team-mode", Screen_TeamMode0, 0, {0}, Around::Golfer, {}},
        {"team-mode-1", Screen_TeamMode1, 0, {1}, Around::Golfer, {}},
        {"team-map", Screen_TeamTourMap, 0, {}, Around::Golfer, {}},
        {"team-face", Screen_TeamFace0, 0, {0, 1}, Around::Golfer, {}},
        {"team-face-1", Screen_TeamFace1, 0, {1, 1}, Around::Golfer, {}},
        {"team-face-2", Screen_TeamFace2, 0, {2, 1}, Around::Golfer, {}},
        {"team-face-3", Screen_TeamFace3, 0, {3, 1}, Around::Golfer, {}},
        {"team-face-no-flag", Screen_TeamFace0NoFlag, 0, {0, 0}, Around::Golfer, {}},
        {"skills-detail", Screen_SkillsDetail, 0, {}, Around::Round, {}},
        {"skills", Screen_HoleScore, 0, {}, Around::Round, {}},
        {"score-card", Screen_HoleScore, 1, {}, Around::Round, {}},
        {"results-board", Screen_ResultsBoard, 0, {}, Around::Round, {}},
        {"practice-wait", Screen_ResultsBoard, 1, {}, Around::Round, {}},
        {"skills-results", Screen_ResultsBoard, 2, {}, Around::Round, {}},
        {"hole-load-wait", Screen_HoleLoadWait, 0, {}, Around::Round, {}},
        {"text-display", Screen_TextDisplay, 0, {}, Around::Round, {}},
        {"shot-risk-tip", Screen_ShotRiskTip, 0, {}, Around::Round, {}},
        {"caddie-book", Screen_CaddieBook, 0, {}, Around::Round, {}},
        {"chat", Screen_Chat, 0, {}, Around::Round, {}},
        {"camera-edit", Screen_CameraEdit, 0, {}, Around::Round, {}},
        {"leader-board", Screen_LeaderBoard, LeaderBoardVariant_Plain, {}, Around::Round, {}},
        {"leader-board-online", Screen_LeaderBoard, LeaderBoardVariant_Online, {1, 0, 0}, Around::Round, {}},
        {"cup-board", Screen_LeaderBoard, LeaderBoardVariant_Cup, {}, Around::Round, {}},
        {"match-board", Screen_LeaderBoard, LeaderBoardVariant_Match, {}, Around::Round, {}},
        {"end-game", Screen_EndGameDisplay, EndGameVariant_Generic, {}, Around::Round, {}},
        {"end-game-career", Screen_EndGameDisplay, EndGameVariant_Career, {}, Around::Round, {}},
        {"end-game-team", Screen_EndGameDisplay, EndGameVariant_TeamTour, {}, Around::Round, {}},
    };
    return pages;
}

constexpr const char* PageGolfer = "Casey Vance";

class EveryPageTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        platform::SetMoviePlaybackMaker([] { return platform::MakeMoviePlayback("instant"); });
    }
    void TearDown() override {
        platform::SetMoviePlaybackMaker(nullptr);
        if (CGameSettings* settings = CSystemCommand().GetGameSettings())
            settings->FlushSelectedPlayers();
        ScreenTest::TearDown();
    }

    // A career golfer of the defaults on the profile, as the front end loads him.
    void MakeGolfer() {
        PlayerReference golfer(static_cast<BYTE>(PlayerType_Career));
        ASSERT_NE(golfer.GetPlayer(), nullptr);
        golfer->SetName(PageGolfer);
        ASSERT_TRUE(golfer.SaveFile());
        ASSERT_TRUE(PlayerReference::CopyCareerFiles(PageGolfer));
        SetCurrentProfile(PageGolfer);
        CSystemCommand().GetGameSettings()->FlushSelectedPlayers();
        CSystemCommand().GetGameSettings()->LoadAvailablePlayers();
        PlayerCommand().InitFEGolfer();
    }

    // The page built by the factory and hung under the root, settled; null when it built none.
    CShell* OpenPage(const PageCase& page) {
        CScreenArgs args;
        args.Values = page.Values;
        CShell* shell = GetScreenFactory().MakeScreen(*Root(), page.Screen, args, page.Variant);
        if (!shell)
            return nullptr;
        Root()->AddChild(shell);
        RunFrames(60); // slid or faded in
        return shell;
    }

    // Every child the root took since the page opened ends, and what their ends queued is dropped.
    void ClosePages(const std::set<CShell*>& before) {
        for (int round = 0; round < 3; ++round) {
            for (int i = Root()->GetChildCount() - 1; i >= 0; --i)
                if (CShell* child = Root()->GetChildAt(i); !before.count(child))
                    child->AddState(-1);
            RunFrames(10);
            Root()->ClearStates();
            RunFrames(2);
        }
    }

    std::set<CShell*> RootChildren() {
        std::set<CShell*> children;
        for (int i = 0; i < Root()->GetChildCount(); ++i)
            children.insert(Root()->GetChildAt(i));
        return children;
    }

    // The page read as it opens, then with each of its clicks.
    void ReadPage(const PageCase& page) {
        SCOPED_TRACE(page.Name);
        const bool measure = *page.NotRead == '\0';
        const std::set<CShell*> before = RootChildren();
        CShell* shell = OpenPage(page);
        ASSERT_NE(shell, nullptr) << "the factory built no screen";
        LookAt(std::string("page-") + page.Name, measure);
        ClosePages(before);
        for (DWORD command : page.Clicks) {
            SCOPED_TRACE(command);
            ASSERT_NE(OpenPage(page), nullptr);
            EXPECT_TRUE(Press(command)) << "no button " << command;
            RunFrames(60);
            LookAt(std::string("page-") + page.Name + "-" + std::to_string(command), measure);
            ClosePages(before);
        }
    }

    void ReadAll(Around needs) {
        for (const PageCase& page : Pages())
            if (page.Needs == needs)
                ReadPage(page);
    }
};

// The table names every screen the program's factory builds.
TEST_F(EveryPageTest, TheTableHoldsEveryScreenOfTheFactory) {
    AddProgramScreens(GetScreenFactory()); // the fixture takes the main menu out
    std::set<std::pair<int, int>> listed;
    for (const PageCase& page : Pages())
        listed.insert({page.Screen, page.Variant});
    for (const auto& key : GetScreenFactory().GetScreenKeys())
        EXPECT_TRUE(listed.count(key)) << "screen " << key.first << " variant " << key.second << " is not read";
    for (const auto& key : listed)
        EXPECT_TRUE(GetScreenFactory().HasScreen(key.first, key.second)) << "no screen " << key.first;
}

// Each front-end page in a program of its own, so that nothing another page left behind is read
// with it.
class OnePageTest : public EveryPageTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(OnePageTest, IsReadable) {
    const PageCase& page = Pages()[GetParam()];
    AddFrontendScreens(GetScreenFactory()); // the main menu's maker, which the fixture takes out
    if (page.Needs == Around::Golfer)
        MakeGolfer();
    ReadPage(page);
}

std::vector<std::size_t> FrontEndPages() {
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < Pages().size(); ++i)
        if (Pages()[i].Needs != Around::Round)
            indices.push_back(i);
    return indices;
}

INSTANTIATE_TEST_SUITE_P(Pages, OnePageTest, testing::ValuesIn(FrontEndPages()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             std::string name = Pages()[info.param].Name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The pages over a round, one after the other in the same round.
TEST_F(EveryPageTest, PagesOverARoundAreReadable) {
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash"}, {PlayerType_AI, "Hacks"}});
    ASSERT_TRUE(StartRoundFromRoot());
    RunFrames(100);
    ReadAll(Around::Round);
}

} // namespace
} // namespace vxtest
