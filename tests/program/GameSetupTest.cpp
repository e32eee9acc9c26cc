// The game set-up pages in the running program: from the main menu's quick game through game
// set-up (156), who's playing (106) and the course settings (155) to the pairing step (107) and
// the round (131), by clicks and typing; the ways back and out of each page; screenshots of the
// pages with their pictures, lists and buttons where the layouts put them.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ScreenFactory.h"
#include "frontend/FrontendScreens.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "frontend/mainmenu/ProfilePopup.h"
#include "interfaces/Animate.h"
#include "interfaces/Animator.h"
#include "interfaces/Course.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/MugShots.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/MoviePlayback.h"
#ifdef VERDANIX_HAVE_SDL
#include <SDL.h>

#include "platform/sdl/SdlFrame.h"
#include "platform/sdl/SdlPainter.h"
#endif
#include "program/ScreenDriver.h"
#include "lobby/CreateGameShell.h"
#include "setup/CourseSettingsShell.h"
#include "setup/GameSetupShell.h"
#include "setup/PlayerSelectShell.h"
#include "setup/SetupScreens.h"
#include "setup/StandardAdvancedTab.h"
#include "setup/StandardSettingsTab.h"
#include "setup/WhosPlayingShell.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/CycleTextShell.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/GraphicListBoxShell.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"
#include "shell/controls/RadioButtonShell.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

CGameSettings* RoadSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

std::vector<std::string> RoadNames(const PlayerReferenceArray& players) {
    std::vector<std::string> names;
    for (PlayerReference* entry : players)
        names.push_back(entry && entry->GetPlayer() ? entry->GetPlayer()->GetName() : "-");
    return names;
}

class GameSetupTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // An install of the test's own, so that the test keys can be switched on.
        Install = Scratch / "install";
        fs::copy(fs::path(std::getenv("VERDANIX_INSTALL_DIR")), Install, fs::copy_options::recursive);
        // Without the shipped golfer of the first profile: the first run asks for a golfer.
        std::error_code ec;
        fs::remove(Install / "Default Files" / "Career" / "Players" / "Zeltu Harvo.plr", ec);
        m_InstallEnv = std::make_unique<ScopedEnv>("VERDANIX_INSTALL_DIR", Install.string());
        AddFrontendScreens(GetScreenFactory());
        AddSetupScreens(GetScreenFactory());
        platform::SetMoviePlaybackMaker([] { return platform::MakeMoviePlayback("instant"); });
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

    // The user's golfer, made through the engine as create-a-player would.
    void MakeGolfer(const std::string& name) {
        PlayerReference golfer(PlayerType_Career);
        golfer->SetName(name.c_str());
        ASSERT_TRUE(golfer.SaveFile());
    }

    // The drawable of an animation as the screen shows it.
    std::optional<animator::Drawable> Drawn(Animate* animation) {
        for (const animator::Drawable& d : animator::GetDrawables())
            if (d.Animation == animation)
                return d;
        return std::nullopt;
    }
    void MoveTo(POINT point) { platform::InjectMouse(WM_MOUSEMOVE, point.x, point.y); }
    void ClickAt(POINT point) {
        MoveTo(point);
        platform::InjectMouse(WM_LBUTTONDOWN, point.x, point.y);
        platform::InjectMouse(WM_LBUTTONUP, point.x, point.y);
    }
    bool ClickButton(DWORD command) {
        std::optional<animator::Drawable> button = animator::FindButton(command);
        if (!button || !button->Visible)
            return false;
        ClickAt(button->Rect.CenterPoint());
        return true;
    }
    // The middle of a list's line on screen.
    std::optional<POINT> LinePoint(CListBoxShell* list, int line, bool expanded) {
        std::optional<animator::Drawable> d = Drawn(list);
        if (!d || d->VisibleLines <= 0)
            return std::nullopt;
        const CRect rect = expanded ? d->ExpandedRect : d->Rect;
        const int height = rect.Height() / d->VisibleLines;
        const int slot = line - d->TopLine;
        if (slot < 0 || slot >= d->VisibleLines)
            return std::nullopt;
        return POINT{rect.left + 8, rect.top + slot * height + height / 2};
    }
    // Opens the drop-down list with a click and clicks the row.
    bool ChooseRow(ComboBoxShell* box, int row) {
        std::optional<animator::Drawable> d = Drawn(box);
        if (!d || !d->Visible)
            return false;
        ClickAt(d->Rect.CenterPoint());
        RunFrames(2);
        if (!box->IsExpanded())
            return false;
        std::optional<POINT> point = LinePoint(box, row, true);
        if (!point)
            return false;
        ClickAt(*point);
        RunFrames(2);
        return box->GetSelection(0) == row;
    }
    bool ClickLine(CListBoxShell* list, int line) {
        std::optional<POINT> point = LinePoint(list, line, false);
        if (!point)
            return false;
        ClickAt(*point);
        return true;
    }
    // Start-up, the user's golfer chosen in the profile pop-up of a first run, and the play
    // page's quick game: game set-up is open and slid in.
    GameSetupShell* OpenGameSetup() {
        if (!Start("/NOINTRO") || !RunFrames(3))
            return nullptr;
        MakeGolfer("Casey Vance");
        CSystemCommand system;
        system.GetGameSettings()->FlushSelectedPlayers();
        system.GetGameSettings()->LoadAvailablePlayers();
        CMainMenuShell* menu = Find<CMainMenuShell>();
        CProfilePopup* popup = nullptr;
        for (int i = 0; menu && i < menu->GetChildCount(); ++i)
            if (auto* p = dynamic_cast<CProfilePopup*>(menu->GetChildAt(i)))
                popup = p;
        if (!popup)
            return nullptr;
        popup->FillGolferList();
        RunFrames(40);
        // The install's computer golfers are listed too: the user's golfer is found by name.
        int line = 0;
        while (line < static_cast<int>(popup->GetGolfers().size()) &&
               std::string(popup->GetGolfers()[static_cast<std::size_t>(line)]->GetPlayer()->GetName()) != "Casey Vance")
            ++line;
        if (!ClickLine(popup->GetGolferList(), line) || !RunFrames(2) || !ClickButton(ProfileCmd_Select))
            return nullptr;
        if (!RunUntil([&] { return Find<CProfilePopup>() == nullptr && menu->GetChildCount() >= 0; }, 200))
            return nullptr;
        RunFrames(60);
        if (!ClickButton(MainMenuCmd_PlayPage) || !RunFrames(40) || !ClickButton(MainMenuCmd_QuickGame))
            return nullptr;
        if (!RunUntil([&] { return Find<GameSetupShell>() != nullptr; }, 200))
            return nullptr;
        RunFrames(60);
        // The first run's notice that there is no golfer yet.
        Boxes.clear();
        return Find<GameSetupShell>();
    }

    fs::path Install;

private:
    std::unique_ptr<ScopedEnv> m_InstallEnv;
};

// The main road: the quick game's pages chosen by clicks and typing lead to the round with the
// golfers, holes, course and conditions chosen, saved as the next set-up's defaults.
TEST_F(GameSetupTest, TheMainRoadLeadsFromQuickGameToTheRound) {
    SetSoakTest("1");
    GameSetupShell* setup = OpenGameSetup();
    ASSERT_NE(setup, nullptr);
    char profile[33] = {};
    GetCurrentProfile(profile, sizeof profile);
    ASSERT_STREQ(profile, "Casey Vance");

    // 156: a type of play (row 1) and the front nine.
    ASSERT_TRUE(ChooseRow(setup->GetGameTypeBox(), 1));
    EXPECT_EQ(RoadSettings()->TypeOfPlay(), TypeOfPlay_2);
    ComboBoxShell* holes = setup->GetSettingsTab()->GetList(CStandardSettingsTab::List_Holes);
    ASSERT_TRUE(ChooseRow(holes, 1));
    EXPECT_EQ(RoadSettings()->FirstHoleNumber(), 1);
    EXPECT_EQ(RoadSettings()->LastHoleNumber(), 9);
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(29005));
    ASSERT_TRUE(RunUntil([&] { return Find<CWhosPlayingShell>() != nullptr; }, 200));
    EXPECT_TRUE(Taken(Screen_WhosPlaying));
    RunFrames(60);

    // 106: the profile's golfer comes first; typing over the available list finds a stock
    // computer golfer, which Add puts in the round.
    CWhosPlayingShell* who = Find<CWhosPlayingShell>();
    ASSERT_NE(who, nullptr);
    EXPECT_EQ(RoadNames(*RoadSettings()->GetSelectedPlayers()), (std::vector<std::string>{"Casey Vance"}));
    std::optional<animator::Drawable> available = Drawn(who->GetAvailableList());
    ASSERT_TRUE(available);
    MoveTo(available->Rect.CenterPoint());
    RunFrames(2);
    // Keys an earlier test typed within the pause on its own clock are not part of this name.
    CPlayerSelectShell::TypeAheadBuffer().clear();
    platform::InjectKey('T', true);
    platform::InjectKey('T', false);
    platform::InjectKey('A', true);
    platform::InjectKey('A', false);
    RunFrames(3);
    ASSERT_GE(who->GetAvailableIndex(), 0);
    EXPECT_STREQ((*RoadSettings()->GetAvailablePlayers())[who->GetAvailableIndex()]->GetPlayer()->GetName(),
                 "Tamsin Reedy");
    ASSERT_TRUE(ClickButton(PlayerSelectCmd_Add));
    RunFrames(3);
    EXPECT_EQ(RoadNames(*RoadSettings()->GetSelectedPlayers()), (std::vector<std::string>{"Casey Vance", "Tamsin Reedy"}));
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(29005));
    ASSERT_TRUE(RunUntil([&] { return Find<CourseSettingsShell>() != nullptr; }, 200));
    for (const ShownBox& box : Boxes)
        ADD_FAILURE() << box.Text;
    Boxes.clear();
    RunFrames(60);

    // 155: another course and another wind.
    CourseSettingsShell* course = Find<CourseSettingsShell>();
    ASSERT_NE(course, nullptr);
    const int courseRow = course->GetCourseList()->GetSelection(0) == 0 ? 1 : 0;
    ASSERT_TRUE(ChooseRow(course->GetCourseList(), courseRow));
    const GUID chosen = RoadSettings()->GetCourseInfo()->GetGuid();
    ASSERT_TRUE(ChooseRow(course->GetBox(CourseSettingsShell::Box_Wind), 3));
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(29005));
    ASSERT_TRUE(RunUntil([&] { return Taken(Screen_BeginRound); }, 200));
    EXPECT_TRUE(Taken(Screen_Pairings));
    for (const ShownBox& box : Boxes)
        ADD_FAILURE() << box.Text;
    Boxes.clear();

    CGameSettings* settings = RoadSettings();
    EXPECT_EQ(settings->TypeOfPlay(), TypeOfPlay_2);
    EXPECT_EQ(settings->GameType(), PlayGolf_Local);
    EXPECT_EQ(settings->FirstHoleNumber(), 1);
    EXPECT_EQ(settings->LastHoleNumber(), 9);
    EXPECT_TRUE(CGUIDUtils::IsEqualGuid(&settings->CourseGuid(), &chosen));
    EXPECT_EQ(settings->WindSpeed(), 4);
    EXPECT_EQ(settings->GreenCond(), 3);
    EXPECT_EQ(settings->RoughLength(), 2);
    EXPECT_EQ(RoadNames(*settings->GetSelectedPlayers()), (std::vector<std::string>{"Casey Vance", "Tamsin Reedy"}));
    for (PlayerReference* entry : *settings->GetSelectedPlayers())
        EXPECT_EQ(entry->GetPlayer()->Pairing(), 0);
    EXPECT_EQ(settings->WatchGroup(), 0);

    // The saved defaults hold the same options.
    CGameSettings saved;
    ASSERT_TRUE(saved.LoadDefaultSettings());
    EXPECT_EQ(saved.TypeOfPlay(), TypeOfPlay_2);
    EXPECT_EQ(saved.FirstHoleNumber(), 1);
    EXPECT_EQ(saved.LastHoleNumber(), 9);
    EXPECT_TRUE(CGUIDUtils::IsEqualGuid(&saved.CourseGuid(), &chosen));
    EXPECT_EQ(saved.WindSpeed(), 4);
}

// The tees a golfer plays from, as the course page's tee box and the golfers chosen give them:
// one golfer plays the tees chosen (they become his own); with others each plays his own tees,
// and the page says so under the box. Casey's own tees are the forward ones (a new golfer's).
struct TeeCase {
    const char* Name;
    bool WithComputerGolfer;
    int TeeRow;           // the tee box's line chosen: 0 Forward, 1 Middle, 2 Back, 3 Championship
    int CaseyPlays;       // the tee (a TeeType) Casey's ball starts on
    bool NoteShown;       // "each plays his or her own tees" under the box
};

class CourseTeesTest : public GameSetupTest, public testing::WithParamInterface<TeeCase> {
protected:
    // The tee of the first hole nearest the golfer's ball.
    static int TeeUnder(CPlayer* golfer) {
        CSystemCommand system;
        CCourse* course = system.Kernel()->CourseManager()->GetCourse(-1);
        const CCourseHole* hole = course ? course->GetHoleLayout(golfer->CurrentHoleNumber()) : nullptr;
        const Position* ball = golfer->GetBallPosition();
        if (!hole || !ball)
            return -1;
        int nearest = -1;
        float best = 0.0f;
        for (std::size_t t = 0; t < hole->Tees.size(); ++t) {
            const float dx = hole->Tees[t].Position.x - ball->x, dz = hole->Tees[t].Position.z - ball->z;
            if (nearest < 0 || dx * dx + dz * dz < best) {
                nearest = static_cast<int>(t);
                best = dx * dx + dz * dz;
            }
        }
        return nearest;
    }
};

TEST_P(CourseTeesTest, OneGolferPlaysTheChosenTeesSeveralPlayTheirOwnAndThePageSaysSo) {
    const TeeCase& c = GetParam();
    GameSetupShell* setup = OpenGameSetup();
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(ClickButton(29005));
    ASSERT_TRUE(RunUntil([&] { return Find<CWhosPlayingShell>() != nullptr; }, 200));
    RunFrames(60);
    CWhosPlayingShell* who = Find<CWhosPlayingShell>();
    ASSERT_NE(who, nullptr);
    if (c.WithComputerGolfer) {
        // The first computer golfer of the available list, clicked, then Add.
        ASSERT_TRUE(ClickLine(who->GetAvailableList(), 0));
        RunFrames(3);
        ASSERT_TRUE(ClickButton(PlayerSelectCmd_Add));
        RunFrames(3);
    }
    const std::size_t golfers = c.WithComputerGolfer ? 2u : 1u;
    ASSERT_EQ(RoadSettings()->GetSelectedPlayers()->size(), golfers);
    ASSERT_TRUE(ClickButton(29005));
    ASSERT_TRUE(RunUntil([&] { return Find<CourseSettingsShell>() != nullptr; }, 200));
    RunFrames(60);
    CourseSettingsShell* course = Find<CourseSettingsShell>();
    ASSERT_NE(course, nullptr);
    // With several golfers the box would change nothing: it is greyed and takes no choice.
    ComboBoxShell* tees = course->GetBox(CourseSettingsShell::Box_Tee);
    const int teeBefore = static_cast<int>(RoadSettings()->Tee());
    EXPECT_EQ(tees->IsDisabled(), c.NoteShown);
    EXPECT_EQ(ChooseRow(tees, c.TeeRow), !c.NoteShown);
    RunFrames(2);
    const std::string note = TextOfId(47731);
    ASSERT_EQ(note.find('#'), std::string::npos) << "the note has its words";
    std::optional<animator::Drawable> shown = Drawn(course->GetOwnTeesNote());
    EXPECT_EQ(shown && shown->IsOnScreen(), c.NoteShown);
    EXPECT_EQ(!animator::FindTexts(note).empty(), c.NoteShown);
    if (const char* shots = std::getenv("VERDANIX_TEST_SHOTS"); shots && *shots)
        platform::SaveScreenshot((fs::path(shots) / (std::string("setup-tees-") + c.Name + ".png")).string());
#ifdef VERDANIX_HAVE_SDL
    if (c.NoteShown) {
        const platform::DrawList& list = platform::GetDrawList();
        for (std::size_t index : platform::FindCutTexts(list))
            ADD_FAILURE() << "cut short: \"" << list.Items[index].Text << "\"";
        bool measured = false;
        for (const platform::sdl::TextContrast& contrast : platform::sdl::MeasureTextContrast(list, SIZE{1024, 768}))
            if (list.Items[contrast.Item].Text == note) {
                measured = true;
                EXPECT_GE(contrast.Ratio, 4.5) << "at (" << list.Items[contrast.Item].Rect.left << ", " << list.Items[contrast.Item].Rect.top << ")";
            }
        EXPECT_TRUE(measured) << "the note is drawn";
    }
#endif

    ASSERT_TRUE(ClickButton(29005));
    ASSERT_TRUE(RunUntil([&] { return Taken(Screen_BeginRound); }, 200));
    Boxes.clear();
    PlayerReferenceArray& selected = *RoadSettings()->GetSelectedPlayers();
    ASSERT_EQ(selected.size(), golfers);
    ASSERT_TRUE(RunUntil(
        [&] {
            for (PlayerReference* entry : selected)
                if (!entry->GetPlayer()->GetBallPosition() || !entry->GetPlayer()->GetBallPosition()->OnTheTee())
                    return false;
            return true;
        },
        2000))
        << "the golfers stand on the first tee";
    CPlayer* casey = selected.front()->GetPlayer();
    ASSERT_STREQ(casey->GetName(), "Casey Vance");
    EXPECT_EQ(static_cast<int>(RoadSettings()->Tee()), c.NoteShown ? teeBefore : c.TeeRow);
    EXPECT_EQ(TeeUnder(casey), c.CaseyPlays);
    EXPECT_EQ(static_cast<int>(casey->GetTee(false)), c.CaseyPlays) << "the tees Casey plays are his own";
    if (c.WithComputerGolfer) {
        // The computer golfer plays his own tees too: those his record names, else his ability's.
        CPlayer* other = selected.back()->GetPlayer();
        EXPECT_TRUE(other->IsAIGolfer());
        const int own = static_cast<int>(other->GetTee(false));
        const int plays = TeeUnder(other);
        EXPECT_GE(plays, 0);
        if (own != 0) {
            EXPECT_EQ(plays, own);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tees, CourseTeesTest,
    testing::Values(TeeCase{"alone-middle", false, 1, 1, false}, TeeCase{"alone-back", false, 2, 2, false},
                    TeeCase{"alone-forward", false, 0, 0, false},
                    TeeCase{"with-computer-middle", true, 1, 0, true}),
    [](const testing::TestParamInfo<TeeCase>& info) {
        std::string name = info.param.Name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

#ifdef VERDANIX_HAVE_SDL
// The Create Game page, where a hosted game's set-up begins: a name typed into its field leaves
// the caret where the drawn letters end, or, moved back with the arrow key, where the drawn
// letters before it end; as the screen's painter draws them, whatever the letters' widths.
TEST_F(GameSetupTest, OnTheCreateGamePageTheCaretStandsWhereTheTypedLettersEnd) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    Root()->AddState(Screen_CreateGame);
    CCreateGameShell* page = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (page = Find<CCreateGameShell>()) != nullptr && page->GetState() != -1; }, 200));
    ASSERT_TRUE(RunUntil([&] { return !page->IsTransitionBusy(); }, 200));
    RunFrames(2);
    CEditTextShell* field = page->GetNameField();
    ASSERT_NE(field, nullptr);
    struct Case {
        const char* Name;
        const char* Typed;
        int Back; // presses of the left arrow after typing
    };
    const Case cases[] = {
        {"a game name", "Hal's Game 7", 0},
        {"wide and narrow letters", "WWWMMMiiill", 0},
        {"a name with accents", "Ren\xC3\xA9" "e M\xC3\xBC" "ller", 0},
        {"the caret moved back", "Heathside Fourball", 8},
    };
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        field->SetEditing(true);
        field->SelectAll(true);
        platform::InjectKey(VK_DELETE, true);
        platform::InjectKey(VK_DELETE, false);
        RunFrames(2);
        for (const char* at = c.Typed; *at; ++at)
            platform::InjectChar(static_cast<unsigned char>(*at));
        for (int i = 0; i < c.Back; ++i) {
            platform::InjectKey(VK_LEFT, true);
            platform::InjectKey(VK_LEFT, false);
        }
        RunFrames(2);
        std::string shown;
        field->GetText(shown);
        ASSERT_EQ(shown, c.Typed);
        const platform::DrawItem* text = nullptr;
        for (const platform::DrawItem& item : platform::GetDrawList().Items)
            if (item.Kind == platform::DrawItemKind::Text && item.Text == shown)
                text = &item;
        ASSERT_NE(text, nullptr) << "the name is drawn";
        if (const char* keep = std::getenv("VERDANIX_TEST_SHOTS"); keep && *keep)
            platform::SaveScreenshot((fs::path(keep) / ("create-game-caret-" + std::to_string(&c - cases) + ".png")).string());
        // Where the painter puts the letters: the whole name, and the part before the caret
        // drawn from the same start.
        platform::sdl::CFramePainter painter(renderer, surface);
        const std::vector<RECT> whole = painter.TextLineRects(*text);
        ASSERT_EQ(whole.size(), 1u);
        platform::DrawItem before = *text;
        before.Text = shown.substr(0, shown.size() - static_cast<std::size_t>(c.Back));
        before.Format = text->Format & ~(platform::kFormatCenter | platform::kFormatRight);
        before.Rect.left = whole[0].left;
        const std::vector<RECT> drawn = painter.TextLineRects(before);
        ASSERT_EQ(drawn.size(), 1u);
        const CRect caret = field->GetTextInfo()->GetCursorRect();
        EXPECT_NEAR(caret.left, drawn[0].right, 1)
            << "the caret at x " << caret.left << ", the letters before it end at x " << drawn[0].right;
        EXPECT_GE(caret.top, whole[0].top - 4);
        EXPECT_LE(caret.bottom, whole[0].bottom + 4);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
#endif

// What a screenshot of a page holds, read back from the drawing list: pictures by id, and
// buttons and lists by their drawables, at their layout rectangles (design units scaled).
class SetupScreenshot {
public:
    explicit SetupScreenshot(CDialogScreen* page) : m_Page(page) {}

    void ExpectPicture(DWORD id, int x, int y, int width, int height) {
        SCOPED_TRACE(testing::Message() << "picture " << id);
        const std::vector<platform::DrawItem>& items = platform::GetDrawList().Items;
        auto item = std::find_if(items.begin(), items.end(), [&](const platform::DrawItem& i) {
            return i.Kind == platform::DrawItemKind::Image && i.ImageId == id;
        });
        ASSERT_NE(item, items.end());
        EXPECT_EQ(item->Rect, Want(x, y, width, height));
    }
    void ExpectButton(DWORD command, int x, int y, int width, int height) {
        SCOPED_TRACE(testing::Message() << "button " << command);
        std::optional<animator::Drawable> button = animator::FindButton(command);
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->IsOnScreen());
        EXPECT_EQ(button->Rect, Want(x, y, width, height));
    }
    void ExpectListAt(Animate* list, int x, int y) {
        for (const animator::Drawable& d : animator::GetDrawables()) {
            if (d.Animation != list)
                continue;
            EXPECT_TRUE(d.IsOnScreen());
            EXPECT_EQ(d.Rect.TopLeft(), CPoint(m_Page->ScaleX(x), m_Page->ScaleY(y)));
            return;
        }
        ADD_FAILURE() << "list not drawn at " << x << "," << y;
    }

private:
    CRect Want(int x, int y, int width, int height) const {
        return CRect(m_Page->ScaleX(x), m_Page->ScaleY(y), m_Page->ScaleX(x) + width, m_Page->ScaleY(y) + height);
    }
    CDialogScreen* m_Page;
};

// Screenshots of game set-up (settings and advanced tabs), who's playing with a golfer shown and
// the course page.
TEST_F(GameSetupTest, ScreenshotsShowThePagesAsLaidOut) {
    GameSetupShell* setup = OpenGameSetup();
    ASSERT_NE(setup, nullptr);
    const fs::path png = Scratch / "setup.png";
    // Each page is kept under VERDANIX_TEST_SHOTS when that is set, to be looked at.
    auto keep = [](const char* name) {
        if (const char* shots = std::getenv("VERDANIX_TEST_SHOTS"); shots && *shots)
            platform::SaveScreenshot((fs::path(shots) / name).string());
    };
    keep("setup-settings.png");
    // The labels stand out from the dark panels they are written on.
    auto expectReadable = [](const std::vector<std::string>& texts) {
#ifdef VERDANIX_HAVE_SDL
        const platform::DrawList& list = platform::GetDrawList();
        std::vector<std::string> measured;
        for (const platform::sdl::TextContrast& c : platform::sdl::MeasureTextContrast(list, SIZE{1024, 768})) {
            const platform::DrawItem& item = list.Items[c.Item];
            if (std::find(texts.begin(), texts.end(), item.Text) == texts.end())
                continue;
            measured.push_back(item.Text);
            EXPECT_GE(c.Ratio, 4.5) << "\"" << item.Text << "\" colour 0x" << std::hex << item.Color;
        }
        for (const std::string& text : texts)
            EXPECT_NE(std::find(measured.begin(), measured.end(), text), measured.end()) << text << " not drawn";
#else
        (void)texts;
#endif
    };
    expectReadable({TextOfId(GameSetupCmd_GameType), TextOfId(SettingsCmd_Tour), TextOfId(SettingsCmd_Tour + 1)});
#ifdef VERDANIX_HAVE_SDL
    ASSERT_TRUE(platform::SaveScreenshot(png.string()));
#endif
    {
        SetupScreenshot shot(setup);
        shot.ExpectPicture(1491, 0, 0, 260, 466);
        shot.ExpectPicture(1477, 261, 65, 712, 640);
        shot.ExpectPicture(1489, 298, 393, 660, 225);
        shot.ExpectButton(GameSetupCmd_Settings, 34, 160, 114, 21);
        shot.ExpectButton(GameSetupCmd_Advanced, 34, 239, 120, 21);
        shot.ExpectButton(GameSetupCmd_SideGames, 34, 319, 139, 21);
        shot.ExpectListAt(setup->GetGameTypeBox(), 533, 132);
        for (int i = 0; i < CStandardSettingsTab::List_Count; ++i)
            shot.ExpectListAt(setup->GetSettingsTab()->GetList(static_cast<CStandardSettingsTab::ListId>(i)), 533,
                              182 + 50 * i);
        EXPECT_FALSE(animator::FindTexts(TextOfId(29640)).empty());
    }

    ASSERT_TRUE(ClickButton(GameSetupCmd_Advanced));
    RunFrames(60);
    {
        SetupScreenshot shot(setup);
        shot.ExpectPicture(1477, 261, 65, 712, 640);
        CheckBoxShell* handicap = setup->GetAdvancedTab()->GetHandicapBox();
        for (const animator::Drawable& d : animator::GetDrawables())
            if (d.Animation == static_cast<Animate*>(handicap)) {
                EXPECT_TRUE(d.IsOnScreen());
                EXPECT_EQ(d.Rect.TopLeft(), CPoint(setup->ScaleX(534), setup->ScaleY(300)));
            }
        EXPECT_FALSE(animator::FindTexts(TextOfId(29648)).empty());
        keep("setup-advanced.png");
        expectReadable({TextOfId(AdvancedCmd_Handicap)});
        // The shown tab's button stands out from the others, its words still readable on it.
        const std::vector<platform::DrawItem>& items = platform::GetDrawList().Items;
        auto drawn = [&](DWORD id) {
            return std::any_of(items.begin(), items.end(), [&](const platform::DrawItem& i) {
                return i.Kind == platform::DrawItemKind::Image && i.ImageId == id;
            });
        };
        EXPECT_TRUE(drawn(2066));
        EXPECT_FALSE(drawn(2067));
        EXPECT_TRUE(drawn(2070));
        EXPECT_FALSE(drawn(2069));
        expectReadable({TextOfId(GameSetupCmd_Settings), TextOfId(GameSetupCmd_Advanced)});
        // The settings tab slid out and its lists went with it.
        EXPECT_TRUE(setup->GetSettingsTab()->GetList(CStandardSettingsTab::List_Holes)->IsDisabled());
    }

    ASSERT_TRUE(ClickButton(29005));
    ASSERT_TRUE(RunUntil([&] { return Find<CWhosPlayingShell>() != nullptr; }, 200));
    RunFrames(60);
    CWhosPlayingShell* who = Find<CWhosPlayingShell>();
    {
        ASSERT_NE(who->GetCurrentPlayer(), nullptr);
        SetupScreenshot shot(who);
        shot.ExpectPicture(1554, 0, 2, 1024, 400);
        shot.ExpectPicture(1552, 185, 414, 600, 260);
        shot.ExpectButton(PlayerSelectCmd_Remove, 349, 229, 289, 96);
        shot.ExpectButton(PlayerSelectCmd_PreviousPicture, 243, 618, 36, 31);
        shot.ExpectButton(PlayerSelectCmd_NextPicture, 372, 618, 36, 31);
        shot.ExpectListAt(who->GetAvailableList(), 35, 110);
        shot.ExpectListAt(who->GetChosenList(), 703, 110);
        // The golfer shown: its name in the chosen list and its details.
        EXPECT_FALSE(animator::FindTexts("Casey Vance").empty());
        EXPECT_FALSE(animator::FindTexts(TextOfId(29269)).empty());
        keep("setup-whos-playing.png");
        expectReadable({TextOfId(29263), TextOfId(29265), TextOfId(29266), TextOfId(29267), TextOfId(29269)});
        // A value under the mouse turns red, and still reads on the dark panel.
        for (CycleTextShell* value : {who->GetDifficulty(), who->GetControlMethod()}) {
            std::optional<animator::Drawable> drawn = Drawn(value);
            ASSERT_TRUE(drawn && !drawn->Text.empty());
            MoveTo(drawn->Rect.CenterPoint());
            RunFrames(3);
            keep("setup-whos-playing-hover.png");
#ifdef VERDANIX_HAVE_SDL
            const platform::DrawList& list = platform::GetDrawList();
            bool measured = false;
            for (const platform::sdl::TextContrast& c : platform::sdl::MeasureTextContrast(list, SIZE{1024, 768})) {
                const platform::DrawItem& item = list.Items[c.Item];
                if (item.Text != drawn->Text)
                    continue;
                measured = true;
                EXPECT_GT(platform::RedOf(item.Color), 2 * platform::GreenOf(item.Color)) << drawn->Text << " is red";
                EXPECT_GE(c.Ratio, 4.5) << drawn->Text << " colour 0x" << std::hex << item.Color;
            }
            EXPECT_TRUE(measured) << drawn->Text << " drawn";
#endif
        }
        // The golfer's values are not cut short: a value's run fits the panel.
        for (const platform::DrawItem& item : platform::GetDrawList().Items)
            if (item.Kind == platform::DrawItemKind::Text && item.Text == TextOfId(29269)) {
                EXPECT_GE(item.Rect.right - item.Rect.left, who->ScaleX(775 - 638)) << "the value column's width";
            }
        // The picture arrows page through the install folder's pictures and the ones the build
        // drew of the golfer body, one list; the golfer takes the picture shown.
        const std::vector<std::string> names = who->GetPictureNames();
        ASSERT_GE(names.size(), 2u);
        EXPECT_NE(std::find(names.begin(), names.end(), "zeltu_harvo.dds"), names.end());
        EXPECT_NE(std::find(names.begin(), names.end(), "generic_qv_pic.dds"), names.end());
        const int first = who->GetCurrentPicture();
        ASSERT_GE(first, 0);
        const int count = static_cast<int>(names.size());
        for (const auto& [button, index] : {std::pair{PlayerSelectCmd_NextPicture, (first + 1) % count},
                                            std::pair{PlayerSelectCmd_PreviousPicture, first}}) {
            ASSERT_TRUE(ClickButton(button));
            RunFrames(2);
            const std::string& name = names[static_cast<std::size_t>(index)];
            EXPECT_EQ(who->GetCurrentPicture(), index);
            EXPECT_EQ(who->GetShownPicturePath(), MugShotFile(name));
            EXPECT_EQ(who->GetCurrentPlayer()->GetPlayer()->GetMugShot(), name);
        }
    }

    ASSERT_TRUE(ClickButton(29005));
    ASSERT_TRUE(RunUntil([&] { return Find<CourseSettingsShell>() != nullptr; }, 200));
    RunFrames(60);
    CourseSettingsShell* course = Find<CourseSettingsShell>();
    {
        SetupScreenshot shot(course);
        shot.ExpectPicture(1523, 0, 0, 1024, 101);
        shot.ExpectPicture(1525, 580, 60, 444, 560);
        shot.ExpectButton(CourseCmd_Text, 746, 567, 155, 20);
        shot.ExpectListAt(course->GetCourseList(), 640, 140);
        for (int box = 0; box < CourseSettingsShell::Box_Count; ++box)
            shot.ExpectListAt(course->GetBox(static_cast<CourseSettingsShell::Box>(box)), 740, 190 + 50 * box);
        EXPECT_FALSE(animator::FindTexts(TextOfId(29750)).empty());
        keep("setup-course.png");
        // Each row's label ends clear of its box.
        for (int box = 0; box < CourseSettingsShell::Box_Count; ++box) {
            const CRect frame(*course->GetBox(static_cast<CourseSettingsShell::Box>(box))->GetRect());
            for (const platform::DrawItem& item : platform::GetDrawList().Items)
                if (item.Kind == platform::DrawItemKind::Text && item.Rect.top < frame.bottom &&
                    item.Rect.bottom > frame.top && item.Rect.right <= frame.left + 2) {
                    EXPECT_LE(item.Rect.right, frame.left - 6) << "\"" << item.Text << "\" touches its box";
                }
        }
    }
#ifdef VERDANIX_HAVE_SDL
    ASSERT_TRUE(platform::SaveScreenshot(png.string()));
    EXPECT_GT(fs::file_size(png), 0u);
#endif
}

} // namespace
} // namespace vxtest
