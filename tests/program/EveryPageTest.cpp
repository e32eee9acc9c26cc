// Every screen the screen factory builds, opened on its own at 1024 x 768 and read as a player
// sees it: every text whole, none a raw text id, none below 4.5:1 against what it is drawn on;
// and each of its tabs and the pop-ups one click away read the same way. A page that no road
// test visits is read here all the same, and a screen added to the factory without a line in
// the table below fails until it gets one. The network pages are read again behind a live
// session, as a player reaches them: each lobby, its dialogs, a box over it and Create Game,
// with every entry field on its box and every control with its help line; and the online
// login's dialog with the boxes it opens, each drawn over it and answered first.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>


#include "ScreenSources.h"
#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "common/TestCertificates.h"
#include "frontend/FrontendScreens.h"
#include "interfaces/Display.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Language.h"
#include "interfaces/RegEntry.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/NetworkServer.h"
#include "lobby/CreateGameShell.h"
#include "lobby/LobbyDialogs.h"
#include "lobby/NetworkLobbies.h"
#include "lobby/OnlinePageBrowser.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"
#endif
#include "platform/MoviePlayback.h"
#include "records/RecordsScreens.h"
#include "program/ScreenDriver.h"
#include "shell/SaveTarget.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "frontend/options/OptionShell.h"
#include "records/RecordBookShell.h"
#include "round/NetworkSessionShell.h"
#include "setup/GameSetupShell.h"
#include "shell/MessageBox.h"
#include "shell/controls/ButtonShell.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/GraphicListBoxShell.h"
#include "shell/controls/ScrollBarShell.h"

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

    // Nothing but the box itself is drawn over the open box: no drawable that reaches onto its
    // panel comes after the panel in the drawing order, the box's words and buttons apart.
    static void ExpectNothingOverTheBox(CMessageBox* box) {
        ASSERT_NE(box, nullptr) << "no box open";
        std::set<const Animate*> own{box->GetPanel(), box->GetText(), box->GetCaption()};
        for (MessageBoxSlot slot : {MessageBoxSlot_Left, MessageBoxSlot_Middle, MessageBoxSlot_Right})
            own.insert(dynamic_cast<const Animate*>(box->GetButton(slot)));
        bool afterPanel = false;
        for (const animator::Drawable& d : animator::GetDrawables()) {
            if (d.Animation == box->GetPanel()) {
                afterPanel = true;
                continue;
            }
            CRect both;
            if (!afterPanel || own.count(d.Animation) || !d.Visible || d.Fade <= 0.0f || d.Rect.IsRectEmpty() ||
                !both.IntersectRect(&d.Rect, &Drawn(box->GetPanel())->Rect))
                continue;
            ADD_FAILURE() << "\"" << d.Text << "\" (picture " << d.PictureId << ") at (" << d.Rect.left << ", "
                          << d.Rect.top << ") is drawn over the box";
        }
        EXPECT_TRUE(afterPanel) << "the box's panel is not drawn";
    }
    // The box's own words (those drawn after its panel) read at 4.5:1 or more; what lies under
    // the box is not read.
    static void ExpectTheBoxReadable(CMessageBox* box) {
        const std::optional<animator::Drawable> panel = box && box->GetPanel() ? Drawn(box->GetPanel()) : std::nullopt;
        ASSERT_TRUE(panel) << "no box drawn";
#ifdef VERDANIX_HAVE_SDL
        const platform::DrawList& list = platform::GetDrawList();
        std::size_t after = list.Items.size();
        for (std::size_t i = 0; i < list.Items.size(); ++i)
            if (list.Items[i].Kind == platform::DrawItemKind::Image && list.Items[i].ImageId == panel->PictureId &&
                CRect(list.Items[i].Rect).TopLeft() == panel->Rect.TopLeft())
                after = i;
        ASSERT_LT(after, list.Items.size()) << "the box's panel is not in the drawing list";
        int read = 0;
        for (const platform::sdl::TextContrast& c : platform::sdl::MeasureTextContrast(list, SIZE{1024, 768}))
            if (c.Item > after && !list.Items[c.Item].Text.empty()) {
                ++read;
                EXPECT_GE(c.Ratio, 4.5) << "\"" << list.Items[c.Item].Text << "\" on the box";
            }
        EXPECT_GE(read, 3) << "the caption, the words and a button's label";
#endif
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

// The online login's dialog and the boxes it opens, from the online page's Play online as a
// player meets them: OK with no name ("Please type a name"), then a name and a password with no
// hub address, and again with nothing answering at the address. Each box is drawn over the
// dialog (nothing of the dialog or the page over it), takes the click on its own OK first, and
// leaves the dialog usable, or, once the dialog has been answered, the online page again.
TEST_F(EveryPageTest, TheLoginsDialogShowsItsBoxesOverItAndIsUsableAfterThem) {
    OfferOnlinePageBrowser();
    CSystemCommand().GetGameSettings()->Login("");
    const auto shot = [&](const std::string& name) { LookAt("login-" + name); };
    // The player's click on a drawn animation.
    const auto clickOn = [&](const Animate* animation) {
        const std::optional<animator::Drawable> drawn = Drawn(animation);
        if (!drawn || !drawn->Visible)
            return false;
        ClickAt(drawn->Rect.CenterPoint());
        return true;
    };
    // The dialog, a step at a time, each a few drawn frames after the last (the player looks
    // before he acts): on the first try the name taken out of its field and OK (its box), then
    // the name typed (when asked for), Tab, the password, and OK.
    std::string name, password = "links-of-hal";
    enum class Step { Look, EmptyName, OkWithoutName, Answer, Answered };
    Step step = Step::Look;
    bool firstTry = true;
    std::uint64_t since = 0; // the frame the last step was taken at
    int dialogPasses = 0;
    std::vector<std::string> seen; // the boxes, in the order they opened
    const auto waited = [&](std::uint64_t frames) { return platform::GetPresentedFrames() >= since + frames; };
    const auto next = [&](Step to) {
        step = to;
        since = platform::GetPresentedFrames();
    };
    RoomPasswordShell::SetPassHook([&](RoomPasswordShell& dialog) {
        if (++dialogPasses > 5000) {
            if (dialogPasses == 5001)
                ADD_FAILURE() << "the dialog never took its OK";
            dialog.AddState(LobbyDialogCmd_Cancel);
            return;
        }
        switch (step) {
        case Step::Look:
            if (!waited(20))
                return;
            shot(firstTry ? "dialog-fresh" : "dialog");
            next(firstTry ? Step::EmptyName : Step::Answer);
            return;
        case Step::EmptyName:
            // As on a fresh start: a name typed at an earlier login of this run is taken out of
            // its field (the click selects it, Backspace takes it away).
            if (!dialog.GetName().empty()) {
                ClickAt(Centre(dialog.GetNameField()));
                PressKey(VK_BACK);
            }
            next(Step::OkWithoutName);
            return;
        case Step::OkWithoutName:
            if (!waited(10))
                return;
            EXPECT_EQ(dialog.GetName(), "");
            if (const std::optional<CRect> ok = ButtonRect(LobbyDialogCmd_Ok))
                ClickAt(ok->CenterPoint());
            else
                ADD_FAILURE() << "the dialog's OK is not drawn";
            firstTry = false;
            next(Step::Answer);
            return;
        case Step::Answer:
            // After the box the dialog takes the name and the password, and its OK.
            if (!waited(20))
                return;
            if (!name.empty()) {
                ClickAt(Centre(dialog.GetNameField()));
                PressKey(VK_BACK);
                TypeText(name);
                PressKey(VK_TAB);
            }
            TypeText(password);
            if (const std::optional<CRect> ok = ButtonRect(LobbyDialogCmd_Ok))
                ClickAt(ok->CenterPoint());
            else
                ADD_FAILURE() << "the dialog's OK is not drawn";
            next(Step::Answered);
            return;
        case Step::Answered:
            return;
        }
    });
    // Boxes live on the stack: one box follows another at the same place, with a panel of its own.
    const CMessageBox* current = nullptr;
    const Animate* currentPanel = nullptr;
    std::uint64_t boxOpened = 0;
    bool boxChecked = false;
    int boxPasses = 0;
    std::uint64_t clicked = 0;
    SetMessageBoxPassHook([&](CMessageBox& box) {
        platform::AdvanceClock(16); // the box's loop runs on the virtual clock's time
        if (&box != current || box.GetPanel() != currentPanel) {
            current = &box;
            currentPanel = box.GetPanel();
            boxOpened = platform::GetPresentedFrames();
            boxChecked = false;
            boxPasses = 0;
            std::string text;
            seen.push_back(box.GetText() ? box.GetText()->GetText(text) : "");
        }
        if (++boxPasses > 5000) {
            ADD_FAILURE() << "the box never took its OK";
            box.SetExitCode(MessageBoxResult_Cancel);
            return;
        }
        const std::uint64_t open = platform::GetPresentedFrames() - boxOpened;
        if (!boxChecked && open >= 20) {
            boxChecked = true;
            LookAt("login-box-" + std::to_string(seen.size()), false);
            ExpectNothingOverTheBox(&box);
            ExpectTheBoxReadable(&box);
            // A dialog answered is gone from the screen, under the box too.
            if (step == Step::Answered) {
                EXPECT_FALSE(DrawnText(TextOfId(27379))) << "the answered dialog is drawn under the box";
            }
        }
        // The player clicks the box's own OK (again a while later, should it still be open).
        if (boxChecked && open >= 30 && (clicked < boxOpened || platform::GetPresentedFrames() >= clicked + 40)) {
            clicked = platform::GetPresentedFrames();
            if (!clickOn(box.GetButton(MessageBoxSlot_Right)))
                ADD_FAILURE() << "the box's OK is not drawn";
        }
    });
    const auto playOnline = [&](const std::string& as) {
        ASSERT_TRUE(RunUntil([&] { return Root()->IsOnlineBrowserOpen() && DrawnText("Play online"); }, 400)) << as;
        RunFrames(10);
        current = nullptr;
        dialogPasses = 0;
        next(Step::Look);
        ASSERT_TRUE(ClickText("Play online")) << as;
        ASSERT_TRUE(RunNetworkUntil([&] { return step == Step::Answered && Root()->GetSessionShell() == nullptr && Root()->IsOnlineBrowserOpen(); },
                                    std::chrono::seconds(20)))
            << as << ": back on the online page";
        EXPECT_EQ(FindChild<RoomPasswordShell>(Root()), nullptr) << as << ": the dialog is gone";
    };

    // A fresh start, no hub address: OK with the name empty, then a name and a password.
    Root()->AddState(Screen_OnlinePlay);
    name = "Hal";
    ASSERT_NO_FATAL_FAILURE(playOnline("no address"));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], TextOfId(27380));
    EXPECT_NE(seen[1].find("no address of the host"), std::string::npos) << seen[1];

    // An address where nothing answers: the dialog comes with the name typed before.
    {
        CreateRegEntry network(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
        network.SetValue("HostIPAddress", "127.0.0.1", 10, REG_SZ);
        const DWORD port = ReservePort();
        network.SetValue("HostPort", &port, sizeof port, REG_DWORD);
    }
    name.clear();
    ASSERT_NO_FATAL_FAILURE(playOnline("nothing answering"));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NE(seen[2].find("127.0.0.1"), std::string::npos) << seen[2];
    RoomPasswordShell::SetPassHook({});
    SetMessageBoxPassHook({});
}

// ---------------------------------------------------------------------------------------
// Every panel inside the screen

// A picture meant to meet the screen's edges: a backdrop or a band, whose ink spans the screen's
// whole width or height.
bool SpansTheScreen(const RECT& ink, SIZE screen) {
    return (ink.left <= 0 && ink.right >= screen.cx) || (ink.top <= 0 && ink.bottom >= screen.cy);
}

std::string Where(const DrawnPicture& picture) {
    return "picture " + std::to_string(picture.Id) + " has ink in (" + std::to_string(picture.Ink.left) + ", " +
           std::to_string(picture.Ink.top) + ")-(" + std::to_string(picture.Ink.right) + ", " +
           std::to_string(picture.Ink.bottom) + ")";
}

// The lessons, the team tour's headquarters and the career tour (an amateur's on his first visit,
// with its welcome panel, and a tour member's): every panel stands inside the screen and clear
// of its left and right edges, its frame whole with the page showing beyond it. The front end is
// drawn at 1024x768 whatever screen size the options give rounds (a window of another size shows
// it scaled whole), so this holds at every size.
TEST_F(EveryPageTest, TheLessonsHeadquartersAndTourPanelsStandInsideTheScreen) {
    constexpr LONG kClear = 4;
    const SIZE screen{1024, 768};
    AddFrontendScreens(GetScreenFactory());
    MakeGolfer();
    struct Case {
        const char* Name;
        int Screen;
        std::vector<int> Values;
        int TourStatus;
    };
    const Case cases[] = {
        {"lessons", Screen_Lessons, {}, 0},
        {"headquarters", Screen_TeamMode0, {0}, 0},
        {"career tour of an amateur", Screen_ZORTour, {8}, 0},
        {"career tour of a member", Screen_ZORTour, {8}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
        ASSERT_NE(golfer, nullptr);
        golfer->SetTourStatus(static_cast<TourStatus>(c.TourStatus));
        const std::set<CShell*> before = RootChildren();
        ASSERT_NE(OpenPage(PageCase{c.Name, c.Screen, 0, c.Values, Around::Golfer, {}}), nullptr);
        int panels = 0;
        for (const DrawnPicture& picture : DrawnPictures()) {
            if (SpansTheScreen(picture.Ink, screen))
                continue;
            ++panels;
            EXPECT_TRUE(picture.Ink.left >= kClear && picture.Ink.right <= screen.cx - kClear && picture.Ink.top >= 0 &&
                        picture.Ink.bottom <= screen.cy)
                << Where(picture);
        }
        EXPECT_GT(panels, 0) << "no panel drawn";
        ClosePages(before);
    }
}

// The pages over a round at every screen size the options' video tab offers for rounds: the
// pictures each page draws over the round (its card, its panels) lie inside the screen, a
// backdrop covers it whole, and the page's words show whole. At 800x600 the scorecard's card and the boards ran past its right and
// bottom edges; at 1280x1024 the end of the round's backdrop covered only its top left part.
class RoundPagesAtEverySizeTest : public EveryPageTest, public testing::WithParamInterface<ScreenModeE> {};

TEST_P(RoundPagesAtEverySizeTest, EachPageStandsWholeInsideTheScreen) {
    CSystemCommand().GetRenderSettings()->SetVideoMode(GetParam());
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash"}, {PlayerType_AI, "Hacks"}});
    ASSERT_TRUE(StartRoundFromRoot());
    RunFrames(100);
    UINT width = 0, height = 0;
    ASSERT_TRUE(CDisplay::GetModeSize(GetParam(), width, height));
    const SIZE screen = platform::GetBackend().GetScreenSize();
    ASSERT_EQ(screen.cx, static_cast<LONG>(width));
    ASSERT_EQ(screen.cy, static_cast<LONG>(height));
    const auto key = [](const DrawnPicture& p) {
        return std::make_tuple(p.Id, p.Rect.left, p.Rect.top, p.Rect.right, p.Rect.bottom);
    };
    for (const PageCase& page : Pages()) {
        if (page.Needs != Around::Round)
            continue;
        SCOPED_TRACE(page.Name);
        // The round's own pictures (its HUD) are not the page's.
        std::set<std::tuple<DWORD, LONG, LONG, LONG, LONG>> round;
        for (const DrawnPicture& picture : DrawnPictures())
            round.insert(key(picture));
        const std::set<CShell*> before = RootChildren();
        ASSERT_NE(OpenPage(page), nullptr);
        const std::string on = " on a screen of " + std::to_string(screen.cx) + "x" + std::to_string(screen.cy);
        for (const DrawnPicture& picture : DrawnPictures()) {
            if (round.count(key(picture)))
                continue;
            if (picture.Ink.left <= 0 && picture.Ink.top <= 0) {
                // A backdrop, from the top left corner: it covers the whole screen.
                EXPECT_TRUE(picture.Ink.right >= screen.cx && picture.Ink.bottom >= screen.cy) << Where(picture) << on;
                continue;
            }
            if (SpansTheScreen(picture.Ink, screen))
                continue;
            EXPECT_TRUE(picture.Ink.left >= 0 && picture.Ink.top >= 0 && picture.Ink.right <= screen.cx &&
                        picture.Ink.bottom <= screen.cy)
                << Where(picture) << on;
        }
#ifdef VERDANIX_HAVE_SDL
        // And its words show whole in them.
        const platform::DrawList& list = platform::GetDrawList();
        for (std::size_t index : platform::sdl::FindCutTexts(list))
            ADD_FAILURE() << "cut text \"" << list.Items[index].Text << "\"" << on;
#endif
        ClosePages(before);
    }
}

std::string ScreenSizeName(const testing::TestParamInfo<ScreenModeE>& info) {
    UINT width = 0;
    UINT height = 0;
    CDisplay::GetModeSize(info.param, width, height);
    return "Screen" + std::to_string(width) + "x" + std::to_string(height);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, RoundPagesAtEverySizeTest,
                         testing::Values(ScreenMode_800x600, ScreenMode_1024x768, ScreenMode_1280x1024,
                                         ScreenMode_1600x1200, ScreenMode_1280x768, ScreenMode_1280x800,
                                         ScreenMode_1440x900),
                         ScreenSizeName);

// ---------------------------------------------------------------------------------------
// The network pages behind a live session

// The lobbies a player reaches, each behind its session on loopback: a LAN game this machine
// hosts once no other answers, a direct-IP game it hosts, and the online lobby of a hub in this
// process.
enum class LobbyKind { LAN, DirectIP, Online };

constexpr const char* LobbyAlias = "Hal";
constexpr const char* LobbyPassword = "links-of-hal";

class LobbyPagesTest : public EveryPageTest, public testing::WithParamInterface<LobbyKind> {
protected:
    void TearDown() override {
        RoomPasswordShell::SetPassHook({});
        Answer = {};
        if (Root() && Root()->GetSessionShell())
            Root()->AddState(Screen_RoundFinished);
        RunNetworkUntil([&] { return !Root() || !Root()->GetSessionShell(); }, std::chrono::seconds(5));
        EveryPageTest::TearDown();
        m_Server.reset();
    }


    CLobbyShell* Lobby() {
        auto* session = dynamic_cast<CGolfShell*>(Root()->GetSessionShell());
        for (int i = 0; session && i < session->GetChildCount(); ++i)
            if (auto* lobby = dynamic_cast<CLobbyShell*>(session->GetChildAt(i)); lobby && lobby->GetState() != -1)
                return lobby;
        return nullptr;
    }
    template <class T>
    T* LobbyDialog(CLobbyShell* lobby) {
        for (int i = 0; lobby && i < lobby->GetChildCount(); ++i)
            if (auto* dialog = dynamic_cast<T*>(lobby->GetChildAt(i)); dialog && dialog->GetState() != -1 && typeid(*dialog) == typeid(T))
                return dialog;
        return nullptr;
    }

    // The session of the kind started as its login starts it (the alias and the game type in the
    // settings, the address in the registry), up to its lobby come in.
    CLobbyShell* OpenLobby(LobbyKind kind) {
        MakeGolfer();
        CreateRegEntry network(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
        const DWORD lanPort = UnusedUdpPort();
        network.SetValue("LANPort", &lanPort, sizeof lanPort, REG_DWORD);
        network.SetValue("LANBroadcastAddress", "127.0.0.1", 10, REG_SZ);
        CGameSettings* settings = CSystemCommand().GetGameSettings();
        settings->Login(LobbyAlias);
        DWORD port = ReservePort();
        switch (kind) {
        case LobbyKind::LAN:
            settings->GameType(PlayGolf_LAN);
            break;
        case LobbyKind::DirectIP:
            settings->GameType(PlayGolf_DirectIP);
            network.SetValue("HostIPAddress", "", 1, REG_SZ); // this machine hosts
            break;
        case LobbyKind::Online: {
            m_Certificates = std::make_unique<TestHubCertificates>(MakeTempDir("lobbyhub"));
            m_Server = std::make_unique<CNetworkServer>();
            if (!m_Server->SetCertificate(m_Certificates->Certificate.c_str(), m_Certificates->Key.c_str()) ||
                !m_Server->Start("127.0.0.1", 0))
                return nullptr;
            m_Server->SetHashIterations(1);
            m_Server->AddAccount(LobbyAlias, LobbyPassword);
            m_Certificates->Trust();
            port = m_Server->GetPort();
            network.SetValue("HostIPAddress", "127.0.0.1", 10, REG_SZ);
            settings->GameType(PlayGolf_Internet);
            // The account's password, typed into the login's dialog.
            RoomPasswordShell::SetPassHook([passes = 0](RoomPasswordShell& dialog) mutable {
                if (!dialog.GetNameField() || ++passes != 5)
                    return;
                for (const char* c = LobbyPassword; *c; ++c)
                    platform::InjectChar(static_cast<unsigned char>(*c));
                platform::InjectKey(VK_RETURN, true);
                platform::InjectKey(VK_RETURN, false);
            });
            break;
        }
        }
        network.SetValue("HostPort", &port, sizeof port, REG_DWORD);
        Root()->AddState(Screen_StartSession);
        CLobbyShell* lobby = nullptr;
        if (!RunNetworkUntil([&] { return (lobby = Lobby()) != nullptr; }, std::chrono::seconds(20)))
            return nullptr;
        RoomPasswordShell::SetPassHook({});
        if (!RunNetworkUntil([&] { return Lobby() == lobby && !lobby->IsTransitionBusy() && lobby->GetPlayerList()->GetNumLines() > 0; },
                             std::chrono::seconds(10)))
            return nullptr;
        RunFrames(30);
        return lobby;
    }

    // The controls of the screen a player points at: shown, enabled, not a list's scroll bar
    // and not a page's own Back or Continue button (no page gives those a help line).
    static std::vector<CAnimatedControlShell*> PointedControls(CDialogScreen* screen) {
        std::vector<CAnimatedControlShell*> controls;
        for (int i = 0; i < screen->GetChildCount(); ++i) {
            auto* control = dynamic_cast<CAnimatedControlShell*>(screen->GetChildAt(i));
            if (!control || dynamic_cast<CScrollBarShell*>(control) || !control->IsControlShown() || control->IsDisabled() ||
                CRect(*control->GetRect()).IsRectEmpty())
                continue;
            if (auto* button = dynamic_cast<CButtonShell*>(control); button && button->GetButtonInfo()) {
                const DWORD command = button->GetButtonInfo()->GetCommandId();
                if (command == DialogCmd_Accept || command == DialogCmd_Back || command == DialogCmd_Cancel)
                    continue;
            }
            controls.push_back(control);
        }
        return controls;
    }

    // Every entry field of the screen stands on a drawn box: a picture under its words, smaller
    // than the page's background, that holds the field's whole line.
    void ExpectFieldsBoxed(CDialogScreen* screen) {
        const std::vector<platform::DrawItem>& items = platform::GetDrawList().Items;
        for (CAnimatedControlShell* control : PointedControls(screen)) {
            auto* field = dynamic_cast<CEditTextShell*>(control);
            if (!field)
                continue;
            const CRect place(*field->GetRect());
            const bool boxed = std::any_of(items.begin(), items.end(), [&](const platform::DrawItem& item) {
                return item.Kind == platform::DrawItemKind::Image && !item.ImagePath.empty() &&
                       CRect(item.Rect).Width() < 1000 && item.Rect.left <= place.left && item.Rect.right >= place.right &&
                       item.Rect.top <= place.top + 2 && item.Rect.bottom >= place.bottom - 2;
            });
            EXPECT_TRUE(boxed) << "the field at (" << place.left << ", " << place.top << ") has no box";
        }
    }

    // Each control the screen's player points at says what it does on the help line at the
    // page's foot (a dialog's own, or that of the page under it), drawn while the pointer is on it.
    void ExpectHelpLines(CDialogScreen* screen) {
        bool measured = false;
        for (CAnimatedControlShell* control : PointedControls(screen)) {
            const CRect place(*control->GetRect());
            SCOPED_TRACE(testing::Message() << typeid(*control).name() << " at (" << place.left << ", " << place.top << ")");
            ASSERT_NE(control->GetHelpTextId(), -1) << "no help line";
            const std::string help = TextOfId(static_cast<DWORD>(control->GetHelpTextId()));
            EXPECT_FALSE(help.empty() || help[0] == '#') << help;
            const POINT centre = place.CenterPoint();
            platform::InjectMouse(WM_MOUSEMOVE, centre.x, centre.y);
            RunFrames(3);
            const std::optional<RECT> shown = DrawnText(help);
            EXPECT_TRUE(shown) << help << " is not drawn";
            if (shown) {
                EXPECT_GT(shown->top, screen->ScaleY(700)) << help << " is not on the help line";
            }
#ifdef VERDANIX_HAVE_SDL
            // The line reads where it stands (once a screen: it stands in one place).
            if (shown && !measured) {
                measured = true;
                const platform::DrawList& list = platform::GetDrawList();
                for (const platform::sdl::TextContrast& c : platform::sdl::MeasureTextContrast(list, SIZE{1024, 768})) {
                    if (list.Items[c.Item].Text == help) {
                        EXPECT_GE(c.Ratio, 4.5) << help;
                    }
                }
            }
#endif
            platform::InjectMouse(WM_MOUSEMOVE, 2, 2);
            RunFrames(2);
            EXPECT_FALSE(DrawnText(help)) << help << " stays after the pointer left";
        }
    }

    // The words drawn on the lobby dialogs' panels (2742, 2743) stand inside the panel's frame:
    // their ink at least 10 design units from its edges.
    void ExpectWordsInsidePanels(CDialogScreen* screen) {
        const std::vector<platform::DrawItem>& items = platform::GetDrawList().Items;
        const int margin = screen->ScaleX(10);
        for (const platform::DrawItem& panel : items) {
            if (panel.Kind != platform::DrawItemKind::Image || (panel.ImageId != 2742 && panel.ImageId != 2743))
                continue;
            for (const platform::DrawItem& words : items) {
                if (words.Kind != platform::DrawItemKind::Text || words.Text.empty())
                    continue;
                const CRect box(words.Rect);
                if (!CRect(panel.Rect).PtInRect(box.CenterPoint()))
                    continue;
                const int width = platform::MeasureTextWidth(words.Font, words.PointSize, words.Text);
                if (width < 0)
                    return; // no fonts to measure with
                const int left = (words.Format & 1) ? box.CenterPoint().x - width / 2 : (words.Format & 2) ? box.right - width : box.left;
                EXPECT_GE(left, panel.Rect.left + margin) << "\"" << words.Text << "\" runs into its panel's left edge";
                EXPECT_LE(left + width, panel.Rect.right - margin) << "\"" << words.Text << "\" runs into its panel's right edge";
            }
        }
    }

    // A message box over the page covers the page's controls: none that reaches under the box is
    // drawn above it.
    void ExpectControlsUnderTheBox(CDialogScreen* page) {
        CMessageBox* box = GetTopMessageBox();
        const std::optional<animator::Drawable> panel = box && box->GetPanel() ? Drawn(box->GetPanel()) : std::nullopt;
        ASSERT_TRUE(panel) << "no box drawn";
        for (int i = 0; i < page->GetChildCount(); ++i) {
            auto* drawable = dynamic_cast<Animate*>(page->GetChildAt(i));
            const std::optional<animator::Drawable> drawn = drawable ? Drawn(drawable) : std::nullopt;
            CRect both;
            if (!drawn || !drawn->Visible || !both.IntersectRect(&drawn->Rect, &panel->Rect))
                continue;
            EXPECT_LT(drawn->SortOrder, panel->SortOrder)
                << typeid(*page->GetChildAt(i)).name() << " \"" << drawn->Text << "\" at (" << drawn->Rect.left << ", "
                << drawn->Rect.top << ") is drawn over the box";
        }
    }

    // A page or dialog read as the player sees it: the page's look, its fields' boxes, and its
    // help lines.
    void ReadScreen(const std::string& name, CDialogScreen* screen) {
        SCOPED_TRACE(name);
        RunFrames(20);
        LookAt("lobby-" + name);
        ExpectWordsInsidePanels(screen);
        ExpectFieldsBoxed(screen);
        ExpectHelpLines(screen);
    }

    std::unique_ptr<TestHubCertificates> m_Certificates;
    std::unique_ptr<CNetworkServer> m_Server;
};

const char* LobbyKindName(LobbyKind kind) {
    return kind == LobbyKind::LAN ? "lan" : kind == LobbyKind::DirectIP ? "direct-ip" : "online";
}

// The lobby, its dialogs (search, its results, the contacts, a room's password), a box it shows,
// and Create Game from its button, with the last game's name stored. The lobby's help lines
// follow the pointer again once the dialogs are closed.
TEST_P(LobbyPagesTest, TheLobbyItsDialogsAndCreateGameAreReadable) {
    const std::string kind = LobbyKindName(GetParam());
    {
        CreateRegEntry users(HKEY_CURRENT_USER, "Software\\Quorvane\\Verdanix\\Users");
        char game[33] = "Ann's Game";
        users.SetValue("DEFAULTGAME", game, sizeof game, REG_BINARY);
    }
    CLobbyShell* lobby = OpenLobby(GetParam());
    ASSERT_NE(lobby, nullptr) << "no lobby";
    ReadScreen(kind, lobby);

    ASSERT_TRUE(Press(LobbyCmd_Search));
    CSearchShell* search = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (search = LobbyDialog<CSearchShell>(lobby)) != nullptr; }, 50));
    ReadScreen(kind + "-search", search);
    TypeText(LobbyAlias);
    // The dialogs are closed as a player closes them, the pointer on their buttons.
    ASSERT_TRUE(ClickButton(LobbyDialogCmd_Ok));
    SearchResultsShell* results = nullptr;
    ASSERT_TRUE(RunNetworkUntil([&] { return (results = LobbyDialog<SearchResultsShell>(lobby)) && !results->GetLines().empty(); },
                                std::chrono::seconds(10)));
    ReadScreen(kind + "-search-results", results);
    ASSERT_TRUE(ClickButton(LobbyDialogCmd_Close));
    RunFrames(10);
    // Back on the lobby, its help lines follow the pointer again.
    ExpectHelpLines(lobby);

    ASSERT_TRUE(Press(LobbyCmd_Contacts));
    BuddiesShell* contacts = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (contacts = LobbyDialog<BuddiesShell>(lobby)) != nullptr; }, 50));
    ReadScreen(kind + "-contacts", contacts);
    ASSERT_TRUE(ClickButton(LobbyDialogCmd_Close));
    RunFrames(10);
    ExpectHelpLines(lobby);

    // A room's password, asked over the lobby.
    bool asked = false;
    RoomPasswordShell::SetPassHook([&](RoomPasswordShell& dialog) {
        if (asked)
            return;
        asked = true;
        ReadScreen(kind + "-room-password", &dialog);
        dialog.AddState(LobbyDialogCmd_Cancel);
    });
    std::string password;
    EXPECT_FALSE(lobby->AskRoomPassword(password));
    RoomPasswordShell::SetPassHook({});
    EXPECT_TRUE(asked);
    RunFrames(10);

    // A box over the lobby: the hub refuses a room that is not there.
    int passes = 0;
    Answer = [&](const ShownBox&) {
        if (++passes < 10)
            return 0;
        if (passes == 10) {
            LookAt("lobby-" + kind + "-box");
            ExpectControlsUnderTheBox(lobby);
        }
        return 1;
    };
    ASSERT_EQ(lobby->GetNetwork().JoinRoom("Nowhere", "", true), 1u);
    ASSERT_TRUE(RunNetworkUntil([&] { return passes >= 10; }, std::chrono::seconds(10))) << "the refusal's box";
    Answer = {};
    RunFrames(10);

    // Create Game, from the lobby's button, with the last game's name in its box.
    ASSERT_TRUE(Press(LobbyCmd_CreateOrLeave));
    CCreateGameShell* create = nullptr;
    ASSERT_TRUE(RunNetworkUntil([&] { return (create = FindChild<CCreateGameShell>(Root())) && !create->IsTransitionBusy(); },
                                std::chrono::seconds(10)));
    ReadScreen(kind + "-create-game", create);
}

INSTANTIATE_TEST_SUITE_P(Lobbies, LobbyPagesTest, testing::Values(LobbyKind::LAN, LobbyKind::DirectIP, LobbyKind::Online),
                         [](const testing::TestParamInfo<LobbyKind>& info) {
                             std::string name = LobbyKindName(info.param);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace vxtest
