// Saving and restoring as a player does it: in a round the tool bar's save game opens the save
// panel over the paused round, a name is typed and saved; from the main menu the record book
// finds the game again and restores it where it was left, and its replays tab plays and deletes
// replays. The record book's tabs and the career-passed dialog are looked at in screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <fstream>

#include "app/ScreenFactory.h"
#include "frontend/FrontendScreens.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "ingame/GolfToolBar.h"
#include "ingame/IndicatorShell.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/MenuIndicatorShell.h"
#include "interfaces/Animate.h"
#include "interfaces/Animation.h"
#include "interfaces/Animator.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "program/ScreenDriver.h"
#include "records/PassedCareerShell.h"
#include "records/RecordTabs.h"
#include "records/TourneyTab.h"
#include "records/TrophyBallTab.h"
#include "records/TrophyDetailShells.h"
#include "records/RecordBookShell.h"
#include "records/SaveShotShell.h"
#include "records/SavedTabs.h"
#include "interfaces/Body.h"
#include "interfaces/CareerTypes.h"
#include "interfaces/CourseDataManager.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/Hole.h"
#include "libs/engine/CareerKernel.h"
#include "libs/engine/PlayerAccess.h"
#include "interfaces/Stats.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"
#include "setup/CourseSettingsShell.h"
#include "setup/GameSetupShell.h"
#include "setup/StandardSettingsTab.h"
#include "setup/WhosPlayingShell.h"
#include "shell/SaveFolder.h"
#include "shell/TextIdLookup.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/RadioButtonShell.h"
#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"
#endif

namespace vxtest {
namespace {

namespace fs = std::filesystem;

constexpr const char* RecordCourse = QuillonHeathGuid;
constexpr int BoxYes = 6;
constexpr int BoxNo = 7;

class RecordBookTest : public ScreenTest {
protected:
    SessionShell* Session() { return Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr; }
    GameLevelShell* Level() { return Session() ? Session()->GetLevelShell() : nullptr; }
    InterfaceControlShell* Hud() { return Level() ? Level()->GetInterfaceControl() : nullptr; }
    GolfToolBar* Bar() { return Hud() && Hud()->GetMenu() ? Hud()->GetMenu()->GetToolBar() : nullptr; }

    template <class T>
    T* OnRoot() {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* screen = dynamic_cast<T*>(Root()->GetChildAt(i)))
                return screen;
        return nullptr;
    }



    // A one-hole round of one human at his ball, the bar built for his turn, for the golfer of
    // a profile.
    bool StartAtBall() {
        if (!RunUntil([&] { return Took(Screen_MainMenu); }))
            return false;
        MakeProfile("Casey");
        SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash"}}, RecordCourse);
        if (!StartRoundFromRoot())
            return false;
        return RunUntil([&] { return Bar() && Bar()->FindButton(28285) && Level()->AreCommandsAllowed(); }, 8000);
    }

    // The profile's golfer in a one-hole quick game set up through the pages by clicks, at his
    // ball with the tool bar ready.
    bool StartByPages() {
        if (!RunUntil([&] { return Took(Screen_MainMenu); }))
            return false;
        MakeProfile("Casey");
        AddFrontendScreens(GetScreenFactory());
        Root()->AddState(Screen_MainMenu);
        if (!RunUntil([&] { return ButtonRect(MainMenuCmd_PlayPage).has_value(); }, 600) || !RunFrames(60) ||
            !ClickButton(MainMenuCmd_PlayPage) || !RunFrames(40) || !ClickButton(MainMenuCmd_QuickGame))
            return false;
        if (!RunUntil([&] { return OnRoot<GameSetupShell>() != nullptr; }, 200) || !RunFrames(60))
            return false;
        // The Holes list's fourth line: one random hole, drawn again until it is past the first,
        // so that a restore that starts on hole 1 is seen.
        GameSetupShell* setup = OnRoot<GameSetupShell>();
        ComboBoxShell* holes = setup->GetSettingsTab()->GetList(CStandardSettingsTab::List_Holes);
        for (int draw = 0; draw < 10 && Settings().FirstHoleNumber() <= 1; ++draw)
            if ((draw > 0 && !Choose(holes, 0)) || !Choose(holes, 3))
                return false;
        if (Settings().FirstHoleNumber() != Settings().LastHoleNumber())
            return false;
        if (!ClickButton(29005) || !RunUntil([&] { return OnRoot<CWhosPlayingShell>() != nullptr; }, 200) ||
            !RunFrames(60))
            return false;
        if (!ClickButton(29005) || !RunUntil([&] { return OnRoot<CourseSettingsShell>() != nullptr; }, 200) ||
            !RunFrames(60))
            return false;
        if (!ClickButton(29005))
            return false;
        return RunUntil([&] { return ReadyAtBall(); }, 8000);
    }
    // The golfer at his ball, the tool bar offered and the round's commands allowed.
    bool ReadyAtBall() {
        GameLevelShell* level = Level();
        PlayerControlShell* control = level && !level->GetGameList().empty()
                                          ? level->GetGameList().front()->GetPlayerControl(0)
                                          : nullptr;
        return Bar() && Bar()->FindButton(28285) && level->AreCommandsAllowed() &&
               IsReadyToSwingOnScreen(level, control);
    }

    // The HUD's menu panel as drawn: 1 shown, 0 faded out.
    float HudAlpha() {
        IndicatorShell* menu = Hud() ? Hud()->GetMenu() : nullptr;
        if (!menu || menu->GetFadedDrawables().empty())
            return -1.0f;
        return menu->GetFadedDrawables().front()->GetAlpha();
    }

    // The tool bar opened from the HUD's menu panel, one of its pages (the game menu unless
    // said), then the button.
    bool ClickMenuCommand(int command, int page = 28285) {
        Click(CRect(*Hud()->GetMenu()->GetRect()).CenterPoint());
        if (!RunUntil([&] { return Bar()->IsLevelShown(0) && Bar()->FindButton(page) != nullptr; }, 200) ||
            !ClickButton(static_cast<DWORD>(page)))
            return false;
        if (!RunUntil([&] { return Bar()->FindButton(command) != nullptr; }, 200))
            return false;
        RunFrames(5);
        return ClickButton(static_cast<DWORD>(command));
    }

    // Clicks the save panel's name field and types into it.
    void TypeName(SaveRestoreShell* panel, const std::string& name) {
        Click(CRect(*panel->GetNameField()->GetRect()).CenterPoint());
        RunFrames(2);
        TypeText(name);
        RunFrames(2);
    }

    void ClickLine(CListBoxShell* list, int line) {
        Click(list->GetListInfo()->GetLineRect(line).CenterPoint());
        RunFrames(3);
    }

    // Opens the drop-down with a click on it and clicks the line.
    bool Choose(ComboBoxShell* box, int line) {
        Click(CRect(*box->GetRect()).CenterPoint());
        RunFrames(3);
        if (!box->IsExpanded())
            return false;
        ClickLine(box, line);
        return box->GetSelection(0) == line;
    }

    std::vector<std::string> Lines(CListBoxShell* list) {
        std::vector<std::string> lines;
        for (int i = 0; i < list->GetListInfo()->GetNumLines(); ++i)
            lines.push_back(list->GetListInfo()->Line(i));
        return lines;
    }

    CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }

    // Start-up reached the main menu and let it settle.
    bool SettleAtMainMenu() { return RunUntil([&] { return Took(Screen_MainMenu); }) && RunFrames(10); }

    // The root asked for the record book (as the main menu's button asks), and the book settled
    // on its first tab; null when it never came.
    CRecordBookShell* OpenRecordBook() {
        Root()->AddState(Screen_RecordBook);
        if (!RunUntil([&] { return OnRoot<CRecordBookShell>() != nullptr; }, 300))
            return nullptr;
        RunFrames(30);
        return OnRoot<CRecordBookShell>();
    }

    // A course's length (the booking tees, 3) as the course tab prints it, and its par, from
    // the course's own layout.
    struct LayoutFigures {
        std::string Length;
        int Par = 0;
    };
    static LayoutFigures LayoutOf(int catalogueIndex) {
        LayoutFigures figures;
        CourseInfoC* info = CGolfKernel::GetKernel()->CourseManager()->GetCourseInfo(catalogueIndex);
        CourseDataManager data;
        if (!info || data.LoadCourse(*info) != CourseLoad_Ok)
            return figures;
        figures.Par = data.GetLayout().GetPar();
        PrintPositiveNumber(figures.Length,
                            static_cast<int>(StandardizeDistance(
                                                 static_cast<float>(data.GetLayout().GetTotalYards(3)) * 36.0f,
                                                 InMetric()) +
                                             0.5f));
        return figures;
    }

    // Every text whole and readable on what it is drawn on, and every frame and ball a tab lays
    // on the page's panel (1477) inside that panel.
    void ExpectTabDrawnWell() {
        const platform::DrawList& list = platform::GetDrawList();
#ifdef VERDANIX_HAVE_SDL
        for (const platform::sdl::TextContrast& c : platform::sdl::MeasureTextContrast(list, SIZE{1024, 768})) {
            const platform::DrawItem& item = list.Items[c.Item];
            EXPECT_GE(c.Ratio, 4.5) << "\"" << item.Text << "\" colour 0x" << std::hex << item.Color << std::dec
                                    << " at (" << item.Rect.left << ", " << item.Rect.top << ")";
        }
#endif
        for (std::size_t cut : platform::FindCutTexts(list))
            ADD_FAILURE() << "cut: \"" << list.Items[cut].Text << "\"";
        const auto isImage = [](const platform::DrawItem& i, DWORD id) {
            return i.Kind == platform::DrawItemKind::Image && i.ImageId == id;
        };
        const auto panel = std::find_if(list.Items.begin(), list.Items.end(),
                                        [&](const platform::DrawItem& i) { return isImage(i, 1477); });
        ASSERT_NE(panel, list.Items.end()) << "the page's panel";
        const RECT outer = panel->Rect;
        const std::vector<DWORD> frames = {12188, 12189, 12191, 12174, 12192, 12170, 12169, 12184, 12185, 1719};
        for (const platform::DrawItem& item : list.Items) {
            const bool frame = std::any_of(frames.begin(), frames.end(), [&](DWORD id) { return isImage(item, id); });
            const bool ball = item.Kind == platform::DrawItemKind::Image && item.ImageId >= 1720 && item.ImageId <= 1759;
            if (!frame && !ball)
                continue;
            EXPECT_TRUE(item.Rect.left >= outer.left && item.Rect.top >= outer.top && item.Rect.right <= outer.right &&
                        item.Rect.bottom <= outer.bottom)
                << "picture " << item.ImageId << " (" << item.Rect.left << ", " << item.Rect.top << ")-("
                << item.Rect.right << ", " << item.Rect.bottom << ") past the panel (" << outer.left << ", " << outer.top
                << ")-(" << outer.right << ", " << outer.bottom << ")";
        }
        // A left-aligned line that starts over a list's or a table's frame stands clear of its
        // left edge rather than on it.
        const std::vector<DWORD> wells = {12188, 12174, 12170, 12169, 12184, 12185};
        for (const platform::DrawItem& well : list.Items) {
            if (!std::any_of(wells.begin(), wells.end(), [&](DWORD id) { return isImage(well, id); }))
                continue;
            for (const platform::DrawItem& text : list.Items) {
                if (text.Kind != platform::DrawItemKind::Text || text.Text.empty() || (text.Format & 0x3) != 0)
                    continue;
                const bool starts = text.Rect.left >= well.Rect.left - 2 && text.Rect.left < well.Rect.right &&
                                    text.Rect.top >= well.Rect.top && text.Rect.top < well.Rect.bottom;
                if (starts) {
                    EXPECT_GE(text.Rect.left - well.Rect.left, 6)
                        << "\"" << text.Text << "\" at x " << text.Rect.left << " on the edge of picture " << well.ImageId;
                }
            }
        }
    }

    // The drawn frame as a picture: under VERDANIX_TEST_SHOTS when set, else the test's folder.
    void Shoot(const std::string& name) {
        RunFrames(2);
        const char* shots = std::getenv("VERDANIX_TEST_SHOTS");
        const fs::path folder = shots && *shots ? fs::path(shots) : Scratch;
        EXPECT_TRUE(platform::SaveScreenshot((folder / (name + ".png")).string())) << name;
    }

    // A loaded replay on screen: only its own buttons on the tool bar, no swing from a click on
    // the golfer, and Replay, Replay Shot fly the shot again (the picture moves over the
    // replay's time); the replay then waits for the next choice.
    void ExpectReplayShowsItsShot(const std::string& shots) {
        EXPECT_TRUE(Settings().IsLoadedReplay());
        ASSERT_TRUE(RunUntil([&] { return Bar() && Bar()->FindButton(28247) && Level()->AreCommandsAllowed(); }, 8000));
        RunFrames(30);
        std::vector<int> offered;
        for (int level = 0; level < GolfToolBar::LevelCount; ++level)
            for (int i = 0; i < Bar()->GetButtonCount(level); ++i)
                offered.push_back(Bar()->GetButton(level, i)->GetCommandId());
        EXPECT_EQ(offered, (std::vector<int>{28209, 28247}));
        PlayerControlShell* control = Level()->GetGameList().front()->GetPlayerControl(0);
        CPlayer* golfer = control->GetPlayerCommand().GetPlayer();
        const int strokes = golfer->GetStrokesThisHole();
        ASSERT_NE(golfer->GetBody(), nullptr);
        const POINT onGolfer = golfer->GetBody()->GetMainDirtyRect().CenterPoint();
        MoveMouse(onGolfer);
        RunFrames(3);
        EXPECT_NE(GetCursor(), CameraShell::GetSwingCursor()) << "no swing is taken in a replay";
        Click(onGolfer);
        RunFrames(30);
        EXPECT_EQ(golfer->GetStrokesThisHole(), strokes);

        // The click closed the tool bar: the menu panel opens it again.
        if (!Bar()->IsLevelShown(0))
            Click(CRect(*Hud()->GetMenu()->GetRect()).CenterPoint());
        ASSERT_TRUE(RunUntil([&] { return Bar()->IsLevelShown(0); }, 200));
        RunFrames(5);
        ASSERT_TRUE(ClickButton(28209));
        ASSERT_TRUE(RunUntil([&] { return Bar()->FindButton(28221) != nullptr; }, 200));
        RunFrames(5);
        Shoot(shots + "-buttons");
        const std::vector<std::uint32_t> before = FramePixels();
        ASSERT_TRUE(ClickButton(28221));
        const DWORD clicked = GetTickCount();
        bool flew = false;
        auto at = [&](DWORD milliseconds) {
            RunUntil([&] {
                flew = flew || control->GetPlayerCommand().IsBallInFlight();
                return GetTickCount() - clicked >= milliseconds;
            }, 2000);
            return FramePixels();
        };
        const std::vector<std::uint32_t> second = at(1000);
        Shoot(shots + "-1s");
        const std::vector<std::uint32_t> third = at(2000);
        EXPECT_TRUE(flew) << "the ball never flew";
        if (!before.empty()) {
            EXPECT_TRUE(second != before) << "nothing changed on screen";
            EXPECT_TRUE(third != second) << "the picture stood still a second into the replay";
        }
        ASSERT_TRUE(RunUntil([&] { return !Settings().IsReplayRunning() && Bar()->FindButton(28247); }, 3000));
        EXPECT_EQ(golfer->GetStrokesThisHole(), strokes);
        EXPECT_TRUE(Settings().IsLoadedReplay());
    }

    // The panel's title, the name typed in its field and the caret stand out from what they are
    // drawn on.
    void ExpectSavePanelReadable(SaveRestoreShell* panel, DWORD titleId) {
#ifdef VERDANIX_HAVE_SDL
        std::string typed;
        panel->GetNameField()->GetText(typed);
        const std::vector<std::string> texts = {TextOfId(titleId), typed};
        const platform::DrawList& list = platform::GetDrawList();
        std::vector<std::string> measured;
        for (const platform::sdl::TextContrast& c : platform::sdl::MeasureTextContrast(list, SIZE{1024, 768})) {
            const platform::DrawItem& item = list.Items[c.Item];
            if (std::find(texts.begin(), texts.end(), item.Text) == texts.end())
                continue;
            measured.push_back(item.Text);
            EXPECT_GE(c.Ratio, 4.5) << c.Ratio << " \"" << item.Text << "\" colour 0x" << std::hex << item.Color;
        }
        for (const std::string& text : texts)
            EXPECT_NE(std::find(measured.begin(), measured.end(), text), measured.end()) << text << " not drawn";

        // The caret against the field just after it.
        TextCursor* caret = panel->GetNameField()->GetCaret();
        ASSERT_TRUE(caret && caret->IsOn()) << "the field is being typed in";
        const CRect at = *caret->GetRect();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        platform::sdl::DrawFrame(renderer, SIZE{1024, 768});
        SDL_RenderFlush(renderer);
        auto luminance = [surface](int x, int y) {
            Uint32 value = 0;
            std::memcpy(&value, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
            Uint8 rgb[3], alpha;
            SDL_GetRGBA(value, surface->format, &rgb[0], &rgb[1], &rgb[2], &alpha);
            double light[3];
            for (int i = 0; i < 3; ++i) {
                const double v = rgb[i] / 255.0;
                light[i] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            }
            return 0.2126 * light[0] + 0.7152 * light[1] + 0.0722 * light[2];
        };
        const int middle = (at.top + at.bottom) / 2;
        const double a = luminance(at.left, middle), b = luminance(at.right + 4, middle);
        EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5) << "caret at " << at.left << "," << middle;
        platform::sdl::ForgetRenderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
#else
        (void)panel;
        (void)titleId;
#endif
    }

    // Plays the round to its end as the player does: a click on the golfer starts each swing
    // (a move onto him first), and a ball to drop is dropped. True once the round's end shows.
    bool PlayRoundByClicks(CPlayer* golfer) {
        return SwingByClicksUntil(golfer, [&] { return Took(Screen_EndGameDisplay); });
    }
    bool SwingByClicksUntil(CPlayer* golfer, const std::function<bool()>& done) {
        bool mouseOnGolfer = false;
        std::uint64_t lastFrame = 0;
        return RunUntil(
            [&] {
                GameLevelShell* level = Level();
                if (done())
                    return true;
                if (!level || level->GetGameList().empty() || platform::GetPresentedFrames() == lastFrame)
                    return false;
                lastFrame = platform::GetPresentedFrames();
                for (PlayerControlShell* control : level->GetGameList().front()->GetControls())
                    if (control->GetState() == PCSHELL_WAITDROP && control->FindState(PCSHELL_DROPBALL, false) < 0)
                        control->AddStateFront(PCSHELL_DROPBALL);
                CameraShell* camera = level->GetCamera();
                if (!camera || !camera->CanStartSwing())
                    return false;
                for (PlayerControlShell* control : level->GetGameList().front()->GetControls()) {
                    BodyC* body = golfer->GetBody();
                    if (control->GetState() != PCSHELL_PRESHOT || !body || body->GetMainDirtyRect().IsRectEmpty())
                        continue;
                    const POINT on = body->GetMainDirtyRect().CenterPoint();
                    if (!mouseOnGolfer) {
                        platform::InjectMouse(WM_MOUSEMOVE, on.x, on.y);
                    } else {
                        platform::InjectMouse(WM_LBUTTONDOWN, on.x, on.y);
                        platform::InjectMouse(WM_LBUTTONUP, on.x, on.y);
                    }
                    mouseOnGolfer = !mouseOnGolfer;
                    break;
                }
                return false;
            },
            200000);
    }

    void PressWith(int modifier, int key) {
        platform::InjectKey(modifier, true);
        PressKey(key);
        platform::InjectKey(modifier, false);
    }
};

// --- Saved games ---------------------------------------------------------------------------------

// Save in a round, find the game in the record book, restore it on its hole with its golfers,
// and come back to the saved games when it ends.
TEST_F(RecordBookTest, AGameSavedInARoundIsRestoredFromTheRecordBook) {
    ASSERT_TRUE(StartByPages());
    const fs::path folder = SaveFolderNative();
    ASSERT_FALSE(fs::exists(folder)) << "a new profile has no save folder yet";
    // One swing by a click on the golfer: the game is saved with a stroke on its hole.
    const int hole = Settings().FirstHoleNumber();
    ASSERT_GT(hole, 1);
    CPlayer* casey = Settings().GetSelectedPlayers()->front()->GetPlayer();
    ASSERT_STREQ(casey->GetName(), "Casey");
    ASSERT_TRUE(SwingByClicksUntil(casey, [&] { return casey->GetStrokesThisHole() >= 1 && ReadyAtBall(); }))
        << "hole " << hole << ", strokes " << casey->GetStrokesThisHole();
    const int strokes = casey->GetStrokesThisHole();
    char holeLine[16];
    std::snprintf(holeLine, sizeof holeLine, "Hole: %02d", hole);

    ASSERT_TRUE(ClickMenuCommand(28258));
    ASSERT_TRUE(RunUntil([&] { return OnRoot<SaveGameShell>() != nullptr; }, 200));
    RunFrames(3);
    SaveGameShell* panel = OnRoot<SaveGameShell>();
    EXPECT_FLOAT_EQ(HudAlpha(), 0.0f) << "the HUD hides under the panel";
    EXPECT_EQ(panel->GetDetailLine(1), holeLine);
    EXPECT_EQ(panel->GetDetailLine(3), "Golfers: 1");
    // No name: the panel asks for one in its own words, and stays.
    for (const char* name : {"", "   "}) {
        SCOPED_TRACE(std::string("\"") + name + "\"");
        panel->GetNameField()->SetText("");
        TypeName(panel, name);
        Boxes.clear();
        ASSERT_TRUE(ClickButton(SaveCmd_Accept));
        ASSERT_TRUE(RunUntil([&] { return !Boxes.empty(); }, 200));
        EXPECT_EQ(Boxes[0].Text, TextOfId(47311));
        EXPECT_EQ(Boxes[0].Text, "Please give the saved game a name.");
        RunFrames(2);
        ASSERT_EQ(OnRoot<SaveGameShell>(), panel) << "the panel stays";
    }
    panel->GetNameField()->SetText("");
    TypeName(panel, "  Sunday Round  ");
    Shoot("save-game");
    ExpectSavePanelReadable(panel, 29451);
    ASSERT_TRUE(ClickButton(SaveCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return OnRoot<SaveGameShell>() == nullptr; }, 200));
    EXPECT_TRUE(fs::is_regular_file(folder / "Sunday Round.zsg"));
    RunFrames(3);
    EXPECT_FLOAT_EQ(HudAlpha(), 1.0f) << "the HUD comes back";

    // The same name again asks first; No keeps the panel with the name.
    Answer = [](const ShownBox&) { return BoxNo; };
    ASSERT_TRUE(ClickMenuCommand(28258));
    ASSERT_TRUE(RunUntil([&] { return OnRoot<SaveGameShell>() != nullptr; }, 200));
    RunFrames(3);
    panel = OnRoot<SaveGameShell>();
    TypeName(panel, "Sunday Round");
    Boxes.clear();
    ASSERT_TRUE(ClickButton(SaveCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return !Boxes.empty(); }, 200));
    RunFrames(3);
    EXPECT_EQ(Boxes[0].Text, TextOfId(29462));
    ASSERT_EQ(OnRoot<SaveGameShell>(), panel) << "No keeps the panel";
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return OnRoot<SaveGameShell>() == nullptr; }, 200));

    // To the main menu, then the record book's saved games.
    Answer = [](const ShownBox& box) { return box.Title == "Quit Round" ? BoxYes : 1; };
    ScreenIds.clear();
    PressWith(VK_CONTROL, 'Q');
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 3000));
    ASSERT_TRUE(RunUntil([&] { return Session() == nullptr; }, 3000));
    RunFrames(20);
    // The book's tab column glides in, each button down from the place of the one above it.
    ASSERT_TRUE(RunUntil([&] { return ButtonRect(MainMenuCmd_RecordBook).has_value(); }, 600));
    ASSERT_TRUE(ClickButton(MainMenuCmd_RecordBook));
    ASSERT_TRUE(RunUntil([&] { return OnRoot<CRecordBookShell>() != nullptr && ButtonRect(RecordBookCmd_Replays); }, 300));
    const int replaysTop = ButtonRect(RecordBookCmd_Replays)->top;
    RunFrames(30);
    EXPECT_LT(replaysTop, 334) << "still gliding";
    EXPECT_EQ(ButtonRect(RecordBookCmd_Replays)->top, 334);
    CRecordBookShell* book = OnRoot<CRecordBookShell>();
    EXPECT_EQ(book->GetCurrentIndex(), RecordBookTab_TrophyBalls);
    ASSERT_TRUE(ClickButton(RecordBookCmd_SavedGames));
    RunFrames(5);
    auto* saved = dynamic_cast<SavedTab*>(book->GetCurrentTab());
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(Lines(saved->GetList()), std::vector<std::string>{"Sunday Round"});
    ClickLine(saved->GetList(), 0);
    Shoot("record-book-saved-games");
    EXPECT_NE(saved->GetDetailLine(0).find("Course: "), std::string::npos);
    EXPECT_NE(saved->GetDetailLine(0), "Course: " + TextOfId(24103)) << "the course is named";
    EXPECT_EQ(saved->GetDetailLine(1), holeLine);
    EXPECT_EQ(saved->GetDetailLine(2), "Game: " + TextOfId(30042));
    EXPECT_EQ(saved->GetDetailLine(3), "Golfers: 1");

    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(SavedTabCmd_Restore));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_LoadGameFromRecordBook); }, 300));
    ASSERT_TRUE(RunUntil([&] { return ReadyAtBall(); }, 8000));
    CGameCommand game;
    ASSERT_TRUE(game.Select(0));
    EXPECT_EQ(game.GetHoleNumber(), hole);
    ASSERT_EQ(game.GetNumPlayers(), 1);
    casey = game.GetPlayer(0);
    EXPECT_STREQ(casey->GetName(), "Casey");
    EXPECT_EQ(casey->GetStrokesThisHole(), strokes) << "the stroke taken before the save";

    // The restored game is played to its end: its Continue leads back to the record book's
    // saved games.
    ASSERT_TRUE(PlayRoundByClicks(casey));
    ASSERT_TRUE(RunUntil([&] { return ButtonRect(25467).has_value(); }, 600));
    RunFrames(30);
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(25467));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_ReturnFromLoadedGame); }, 3000));
    ASSERT_TRUE(RunUntil([&] { return OnRoot<CRecordBookShell>() != nullptr; }, 300));
    EXPECT_EQ(OnRoot<CRecordBookShell>()->GetCurrentIndex(), RecordBookTab_SavedGames);
    // Back leads to the main menu.
    RunFrames(30);
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(DialogCmd_Back));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 300));
}

// Saved games and replays opened from the main menu: the lists and details, the restore's
// marks, a file whose course is missing, a damaged file.
TEST_F(RecordBookTest, TheSavedGamesAndReplaysTabsRestoreOnlyWhatCanBePlayed) {
    ASSERT_TRUE(SettleAtMainMenu());
    char folderPath[MAX_PATH] = {};
    GetSaveFolderPath(folderPath);
    ASSERT_TRUE(MakeFolderPath(folderPath));
    const fs::path folder = SaveFolderNative();
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash"}, {PlayerType_AI, "Birch"}}, RecordCourse);
    Settings().SetHoleNumber(-1);
    const std::string folderText = folderPath;
    ASSERT_TRUE(Settings().SaveToFile((folderText + "\\Spring.ZSG").c_str(), true));
    ASSERT_TRUE(Settings().SaveToFile((folderText + "\\Spring.rpl").c_str(), true));
    Settings().CourseGuid(Guid(NotShippedGuid));
    ASSERT_TRUE(Settings().SaveToFile((folderText + "\\Lost.zsg").c_str(), true));
    { std::ofstream(folder / "Broken.zsg", std::ios::binary) << "not a saved game"; }
    Settings().SaveFile("");
    Settings().FlushSelectedPlayers();

    auto* book = Open(new CRecordBookShell(Root(), Screen_MainMenu, RecordBookTab_SavedGames));
    RunFrames(30);
    auto* saved = dynamic_cast<SavedTab*>(book->GetCurrentTab());
    ASSERT_NE(saved, nullptr);
    std::vector<std::string> lines = Lines(saved->GetList());
    std::sort(lines.begin(), lines.end());
    ASSERT_EQ(lines, (std::vector<std::string>{"Broken", "Lost", "Spring"})) << "\".ZSG\" is listed too";
    auto lineOf = [&](const std::string& name) {
        const std::vector<std::string> shown = Lines(saved->GetList());
        return static_cast<int>(std::find(shown.begin(), shown.end(), name) - shown.begin());
    };
    EXPECT_FALSE(saved->GetRestoreButton()->IsSelected());
    {
        SCOPED_TRACE("saved games, Delete and Restore greyed");
        ExpectTabDrawnWell();
    }

    // A damaged file: the load error, empty details, nothing restored.
    Boxes.clear();
    ClickLine(saved->GetList(), lineOf("Broken"));
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(saved->GetDetailLine(0), "Course: " + TextOfId(24103));
    EXPECT_EQ(saved->GetDetailLine(3), "Golfers: ");
    // A course that is not installed: named in the box, nothing starts.
    Boxes.clear();
    ClickLine(saved->GetList(), lineOf("Lost"));
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(saved->GetDetailLine(1), "Hole: " + TextOfId(Settings().GetHoleString()));
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(SavedTabCmd_Restore));
    RunFrames(3);
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_FALSE(Took(Screen_LoadGameFromRecordBook));
    EXPECT_FALSE(Settings().IsLoadedGame());

    // A saved game under a capital extension: its details, then restored and marked as loaded.
    ClickLine(saved->GetList(), lineOf("Spring"));
    EXPECT_EQ(saved->GetDetailLine(3), "Golfers: 2");
    ASSERT_TRUE(ClickButton(SavedTabCmd_Restore));
    RunFrames(1);
    EXPECT_TRUE(Settings().IsLoadedGame());
    EXPECT_TRUE(Settings().IsGameJustLoaded());
    EXPECT_NE(std::string(Settings().SaveFile(nullptr)).find("\\Spring."), std::string::npos);
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_LoadGameFromRecordBook); }, 300));
}

// Delete takes the file whose details are shown, under the name it has on disk: a game saved
// as "Spring.ZSG" goes on Yes and the other stays; a file gone meanwhile is logged, and the list
// follows the folder. A replay saved as "Eagle.RPL" is listed and deleted too.
TEST_F(RecordBookTest, DeleteRemovesTheShownFileUnderItsOwnNameAndLogsAFailure) {
    ASSERT_TRUE(SettleAtMainMenu());
    char folderPath[MAX_PATH] = {};
    GetSaveFolderPath(folderPath);
    ASSERT_TRUE(MakeFolderPath(folderPath));
    const fs::path folder = SaveFolderNative();
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash"}}, RecordCourse);
    const std::string folderText = folderPath;
    ASSERT_TRUE(Settings().SaveToFile((folderText + "\\Spring.ZSG").c_str(), true));
    ASSERT_TRUE(Settings().SaveToFile((folderText + "\\Autumn.zsg").c_str(), true));
    ASSERT_TRUE(Settings().SaveToFile((folderText + "\\Eagle.RPL").c_str(), true));
    // A name that ends in the extension itself lists as such and stays its own file.
    ASSERT_TRUE(Settings().SaveToFile((folderText + "\\Twin.zsg").c_str(), true));
    ASSERT_TRUE(Settings().SaveToFile((folderText + "\\Twin.zsg.zsg").c_str(), true));
    Settings().SaveFile("");
    Settings().FlushSelectedPlayers();

    auto* book = Open(new CRecordBookShell(Root(), Screen_MainMenu, RecordBookTab_SavedGames));
    RunFrames(30);
    auto* saved = dynamic_cast<SavedTab*>(book->GetCurrentTab());
    ASSERT_NE(saved, nullptr);
    auto lineOf = [&](const std::string& name) {
        const std::vector<std::string> shown = Lines(saved->GetList());
        return static_cast<int>(std::find(shown.begin(), shown.end(), name) - shown.begin());
    };
    ClickLine(saved->GetList(), lineOf("Spring"));
    EXPECT_EQ(saved->GetDetailLine(3), "Golfers: 1");
    Answer = [](const ShownBox&) { return BoxYes; };
    Boxes.clear();
    ASSERT_TRUE(ClickButton(SavedTabCmd_DeleteGame));
    RunFrames(5);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, TextOfId(29241));
    EXPECT_FALSE(fs::exists(folder / "Spring.ZSG"));
    EXPECT_TRUE(fs::exists(folder / "Autumn.zsg"));
    auto sorted = [&] {
        std::vector<std::string> shown = Lines(saved->GetList());
        std::sort(shown.begin(), shown.end());
        return shown;
    };
    EXPECT_EQ(sorted(), (std::vector<std::string>{"Autumn", "Twin", "Twin.zsg"}));
    // "Twin.zsg" is the file "Twin.zsg.zsg": its details, and Delete removes it, not "Twin.zsg".
    ClickLine(saved->GetList(), lineOf("Twin.zsg"));
    EXPECT_EQ(saved->GetDetailLine(3), "Golfers: 1");
    ASSERT_TRUE(ClickButton(SavedTabCmd_DeleteGame));
    RunFrames(5);
    EXPECT_FALSE(fs::exists(folder / "Twin.zsg.zsg"));
    EXPECT_TRUE(fs::exists(folder / "Twin.zsg"));
    EXPECT_EQ(sorted(), (std::vector<std::string>{"Autumn", "Twin"}));

    // The file goes behind the book's back: the delete fails, says so in the log, and the list
    // is read again.
    ClickLine(saved->GetList(), lineOf("Autumn"));
    ASSERT_TRUE(fs::remove(folder / "Autumn.zsg"));
    ASSERT_TRUE(ClickButton(SavedTabCmd_DeleteGame));
    RunFrames(5);
    const std::string logged = TypedDebugStrings::GetInstance()->LastLine(0);
    EXPECT_NE(logged.find("was not deleted"), std::string::npos) << logged;
    EXPECT_NE(logged.find("Autumn"), std::string::npos) << logged;
    EXPECT_EQ(Lines(saved->GetList()), std::vector<std::string>{"Twin"});

    // A replay under a capital extension is listed and deleted as well.
    ASSERT_TRUE(ClickButton(RecordBookCmd_Replays));
    RunFrames(5);
    auto* replays = dynamic_cast<ReplaysTab*>(book->GetCurrentTab());
    ASSERT_NE(replays, nullptr);
    ASSERT_EQ(Lines(replays->GetList()), std::vector<std::string>{"Eagle"});
    ClickLine(replays->GetList(), 0);
    EXPECT_EQ(replays->GetDetailLine(3), "Golfers: 1");
    ASSERT_TRUE(ClickButton(SavedTabCmd_DeleteReplay));
    RunFrames(5);
    EXPECT_FALSE(fs::exists(folder / "Eagle.RPL"));
    EXPECT_TRUE(Lines(replays->GetList()).empty());
    Answer = nullptr;
}

// The details of a game saved without a round's HUD (no focus golfer): the hole is noted as
// none, and the hole line names the holes chosen instead of a number.
TEST_F(RecordBookTest, SaveDetailsWithoutAHudNameTheHolesChosen) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpLocalRound(TypeOfPlay_1, 1, 9, 0, {{PlayerType_Human, "Ash"}}, RecordCourse);
    Settings().SetHoleNumber(4);
    EXPECT_EQ(RecordFocusHole(Settings()), -1);
    EXPECT_EQ(Settings().GetHoleNumber(), -1);
    const DWORD formats[4] = {29458, 29459, 29460, 29461};
    const SaveDetailLines details = DescribeSave(&Settings(), formats);
    std::string hole;
    FormatTextId(hole, 29459, TextOfId(Settings().GetHoleString()));
    EXPECT_EQ(details.Lines[1], hole);
    EXPECT_EQ(TextOfId(Settings().GetHoleString()), TextOfId(29178)) << "holes 1 to 9: the front nine";
    Settings().FlushSelectedPlayers();
}

// In a round on its fourth hole the save details record the focus golfer's hole, not the first.
TEST_F(RecordBookTest, SaveDetailsInARoundRecordTheFocusGolfersHole) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    MakeProfile("Casey");
    SetUpLocalRound(TypeOfPlay_1, 4, 4, 0, {{PlayerType_Human, "Ash"}}, RecordCourse);
    ASSERT_TRUE(StartRoundFromRoot());
    ASSERT_TRUE(RunUntil([&] { return Bar() && Bar()->FindButton(28285) && Level()->AreCommandsAllowed(); }, 8000));
    Settings().SetHoleNumber(1);
    EXPECT_EQ(RecordFocusHole(Settings()), 4);
    EXPECT_EQ(Settings().GetHoleNumber(), 4);
    const DWORD formats[4] = {29458, 29459, 29460, 29461};
    std::string hole;
    FormatTextId(hole, 29459, "04");
    EXPECT_EQ(DescribeSave(&Settings(), formats).Lines[1], hole);
}

// The name rules of the save screens.
TEST(SaveNames, NamesAreTrimmedCheckedAndGivenTheirExtension) {
    struct Case {
        const char* typed;
        bool usable;
        const char* path; // of a saved game in folder "F"
    };
    const Case cases[] = {
        {"  Sunday Round  ", true, "F\\Sunday Round.zsg"},
        {"", false, ""},
        {"   ", false, ""},
        {".", false, ""},
        {"..", false, ""},
        {" ... ", false, ""},
        {"Name.ZSG", true, "F\\Name.ZSG"},
        {"Name.zs", true, "F\\Name.zs.zsg"},
        {".hidden", true, "F\\.hidden.zsg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string name = savenames::Trim(c.typed);
        EXPECT_EQ(savenames::IsUsable(name), c.usable);
        if (c.usable) {
            EXPECT_EQ(savenames::PathFor("F", name, ".zsg"), c.path);
        }
    }
    // The quick replays' names, with and without their extension, exactly.
    for (const char* quick : {"Best Shot", "Best Putt", "Best Shot.rpl", "Best Putt.rpl"})
        EXPECT_TRUE(savenames::IsQuickReplay(quick)) << quick;
    for (const char* own : {"best shot", "Best Shot.RPL", "Best Shots", "Best"})
        EXPECT_FALSE(savenames::IsQuickReplay(own)) << own;
    EXPECT_EQ(savenames::PathFor("F", "Hole.RPL", ".rpl"), "F\\Hole.RPL");
}

// --- Replays -------------------------------------------------------------------------------------

// The save-replay panel refuses the quick replays' names and takes a name of its own; the
// replays tab pins the quick replays first, plays a replay and deletes one only on Yes.
TEST_F(RecordBookTest, ReplaysAreSavedListedPlayedAndDeleted) {
    ASSERT_TRUE(StartAtBall());
    const fs::path folder = SaveFolderNative();
    // A stroke by a click on the golfer gives the round a replay; the tool bar's replay page
    // then offers to save it.
    CPlayer* ash = Settings().GetSelectedPlayers()->front()->GetPlayer();
    ASSERT_TRUE(SwingByClicksUntil(ash, [&] { return ash->GetStrokesThisHole() == 1 && ReadyAtBall(); }));
    ASSERT_TRUE(ClickMenuCommand(28210, 28209));
    ASSERT_TRUE(RunUntil([&] { return OnRoot<SaveShotShell>() != nullptr; }, 200));
    RunFrames(3);
    SaveShotShell* panel = OnRoot<SaveShotShell>();
    EXPECT_TRUE(Settings().IsInSaveShot());

    // The field takes 32 characters that a file name may hold.
    TypeName(panel, "Par?ty*<1234567890123456789012345678901234567890");
    std::string typed;
    panel->GetNameField()->GetText(typed);
    EXPECT_EQ(typed, "Party123456789012345678901234567");

    for (const char* quick : {"Best Shot", "Best Putt.rpl"}) {
        SCOPED_TRACE(quick);
        panel->GetNameField()->SetText("");
        TypeName(panel, quick);
        Boxes.clear();
        ASSERT_TRUE(ClickButton(SaveCmd_Accept));
        ASSERT_TRUE(RunUntil([&] { return !Boxes.empty(); }, 200));
        EXPECT_EQ(Boxes[0].Text, TextOfId(47312)) << "the replay's own words";
        RunFrames(2);
        ASSERT_EQ(OnRoot<SaveShotShell>(), panel) << "the panel stays";
    }
    EXPECT_FALSE(Settings().IsInSaveShot()) << "cleared by Save even when the name is refused";
    panel->GetNameField()->SetText("");
    TypeName(panel, "Hole in One");
    Shoot("save-replay");
    ExpectSavePanelReadable(panel, 29453);
    ASSERT_TRUE(ClickButton(SaveCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return OnRoot<SaveShotShell>() == nullptr; }, 200));
    ASSERT_TRUE(fs::is_regular_file(folder / "Hole in One.rpl"));
    // The round's own quick replays: its best shot kept by the stroke, a best putt as a putt
    // holed would keep it.
    EXPECT_TRUE(fs::is_regular_file(folder / "Best Shot.rpl")) << "kept by the round";
    fs::copy_file(folder / "Hole in One.rpl", folder / "Best Putt.rpl");

    Answer = [](const ShownBox& box) { return box.Title == "Quit Round" ? BoxYes : 1; };
    ScreenIds.clear();
    PressWith(VK_CONTROL, 'Q');
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 3000));
    ASSERT_TRUE(RunUntil([&] { return Session() == nullptr; }, 3000));
    RunFrames(20);
    // The main menu's record book button queues this screen (the menu's own test clicks it).
    CRecordBookShell* book = OpenRecordBook();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(ClickButton(RecordBookCmd_Replays));
    RunFrames(5);
    auto* replays = dynamic_cast<ReplaysTab*>(book->GetCurrentTab());
    ASSERT_NE(replays, nullptr);
    std::vector<std::string> lines = Lines(replays->GetList());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "Hole in One") << "the quick replays first";
    EXPECT_EQ(static_cast<CLineListBoxShell*>(replays->GetList())->GetSeparatorIndex(), 1);
    Shoot("record-book-replays");

    // Delete asks: No keeps file and line, Yes removes both.
    ClickLine(replays->GetList(), 2);
    EXPECT_EQ(replays->GetDetailLine(3), "Golfers: 1");
    Answer = [](const ShownBox&) { return BoxNo; };
    Boxes.clear();
    ASSERT_TRUE(ClickButton(SavedTabCmd_DeleteReplay));
    ASSERT_TRUE(RunUntil([&] { return !Boxes.empty(); }, 200));
    RunFrames(3);
    EXPECT_EQ(Boxes[0].Text, TextOfId(29241));
    EXPECT_TRUE(fs::exists(folder / "Hole in One.rpl"));
    EXPECT_EQ(Lines(replays->GetList()).size(), 3u);
    Answer = [](const ShownBox&) { return BoxYes; };
    ASSERT_TRUE(ClickButton(SavedTabCmd_DeleteReplay));
    RunFrames(5);
    EXPECT_FALSE(fs::exists(folder / "Hole in One.rpl"));
    EXPECT_EQ(Lines(replays->GetList()).size(), 2u);

    // Play: the replay goes to the root's load screen, marked only as just loaded.
    Answer = nullptr;
    ClickLine(replays->GetList(), 0);
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(SavedTabCmd_Restore));
    RunFrames(1);
    EXPECT_FALSE(Settings().IsLoadedGame()) << "a replay is no saved game to go on with";
    EXPECT_TRUE(Settings().IsGameJustLoaded());
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_LoadGameFromRecordBook); }, 300));
    EXPECT_NE(std::string(Settings().SaveFile(nullptr)).find("Best "), std::string::npos);
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_ResumeRound); }, 300));

    ExpectReplayShowsItsShot("loaded-replay");
    ASSERT_FALSE(HasFatalFailure());

    // Leave Replay goes back to the record book's replays, with the pointer.
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(28247));
    ASSERT_TRUE(RunUntil([&] { return OnRoot<CRecordBookShell>() != nullptr && Session() == nullptr; }, 3000));
    RunFrames(30);
    MoveMouse(POINT{500, 400});
    RunFrames(3);
    EXPECT_NE(GetCursor(), CameraShell::GetSwingCursor());
}

// A replay named on the command line is shown as the record book shows it.
TEST_F(RecordBookTest, AReplayNamedOnTheCommandLineShowsItsShot) {
    ASSERT_TRUE(StartAtBall());
    CPlayer* ash = Settings().GetSelectedPlayers()->front()->GetPlayer();
    ASSERT_TRUE(SwingByClicksUntil(ash, [&] { return ash->GetStrokesThisHole() == 1 && ReadyAtBall(); }));
    ASSERT_TRUE(ClickMenuCommand(28210, 28209));
    ASSERT_TRUE(RunUntil([&] { return OnRoot<SaveShotShell>() != nullptr; }, 200));
    RunFrames(3);
    TypeName(OnRoot<SaveShotShell>(), "Drive");
    ASSERT_TRUE(ClickButton(SaveCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return OnRoot<SaveShotShell>() == nullptr; }, 200));
    const fs::path file = Scratch / "Drive.rpl";
    fs::copy_file(SaveFolderNative() / "Drive.rpl", file);
    Settings().RemoveBackup();

    ASSERT_TRUE(Start(file.string()));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_ResumeRound); }, 600));
    ExpectReplayShowsItsShot("command-line-replay");
}

// The round's Best Shot replay kept on an earlier evening: the holing stroke of hole 1 (a holed
// shot is always the round's best), saved as the round goes on to hole 2. After a restart it
// opens on the hole it names, from the record book and from the command line, and its shot
// flies; the golfer stands still at the spot.
TEST_F(RecordBookTest, ABestShotReplayOfAnEarlierRunOpensOnItsHoleAndFlies) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    MakeProfile("Casey");
    SetUpLocalRound(TypeOfPlay_1, 1, 2, 0, {{PlayerType_Human, "Ash"}}, RecordCourse);
    ASSERT_TRUE(StartRoundFromRoot());
    CPlayer* ash = Settings().GetSelectedPlayers()->front()->GetPlayer();
    ASSERT_TRUE(SwingByClicksUntil(ash, [&] {
        PlayerControlShell* control = Level() && !Level()->GetGameList().empty()
                                          ? Level()->GetGameList().front()->GetPlayerControl(0)
                                          : nullptr;
        return control && control->GetGameCommand().GetHoleNumber() == 2 && ReadyAtBall();
    }));
    const fs::path best = SaveFolderNative() / "Best Shot.rpl";
    ASSERT_TRUE(fs::is_regular_file(best)) << "the round kept no Best Shot replay";
    const fs::path file = Scratch / "Best Shot.rpl";
    fs::copy_file(best, file);
    Answer = [](const ShownBox& box) { return box.Title == "Quit Round" ? BoxYes : 1; };
    PressWith(VK_CONTROL, 'Q');
    ASSERT_TRUE(RunUntil([&] { return Session() == nullptr; }, 3000));
    Answer = nullptr;

    auto opensOnItsHole = [&](const std::string& shots) {
        ASSERT_TRUE(RunUntil([&] { return Level() && !Level()->GetGameList().empty(); }, 3000));
        PlayerControlShell* control = Level()->GetGameList().front()->GetPlayerControl(0);
        EXPECT_EQ(control->GetGameCommand().GetHoleNumber(), 1) << "the replay names hole 1";
        ExpectReplayShowsItsShot(shots);
        ASSERT_FALSE(HasFatalFailure());
        // The golfer stands where he played the shot, still.
        RunFrames(120);
        EXPECT_FALSE(control->GetPlayerCommand().IsBodyMoving()) << "the golfer walks on the spot";
    };

    // The next evening: the record book's replays tab.
    ASSERT_TRUE(Start(""));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 5000));
    RunFrames(20);
    CRecordBookShell* book = OpenRecordBook();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(ClickButton(RecordBookCmd_Replays));
    RunFrames(5);
    auto* replays = dynamic_cast<ReplaysTab*>(book->GetCurrentTab());
    ASSERT_NE(replays, nullptr);
    const std::vector<std::string> lines = Lines(replays->GetList());
    const auto line = std::find(lines.begin(), lines.end(), "Best Shot");
    ASSERT_NE(line, lines.end()) << testing::PrintToString(lines);
    ClickLine(replays->GetList(), static_cast<int>(line - lines.begin()));
    EXPECT_EQ(replays->GetDetailLine(1), "Hole: 01");
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(SavedTabCmd_Restore));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_ResumeRound); }, 600));
    ASSERT_NO_FATAL_FAILURE(opensOnItsHole("earlier-replay"));

    // Another evening: the replay named on the command line.
    Settings().RemoveBackup();
    ASSERT_TRUE(Start(file.string()));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_ResumeRound); }, 600));
    ASSERT_NO_FATAL_FAILURE(opensOnItsHole("earlier-command-line-replay"));
}

// A replay saved during a career, season or team event is written as a plain local game of
// user mode 1, so that playing it never takes up the event; the running event keeps its game
// type, user mode and save-file name, also when the write fails.
TEST_F(RecordBookTest, AReplaySavedInAnEventIsWrittenAsALocalGame) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash"}}, RecordCourse);
    char data[MAX_PATH] = {};
    GetUserDataPath(data);
    // A file where the replay's folder would be: the write cannot succeed.
    std::string blocker;
    ASSERT_TRUE(platform::ToNativePath((std::string(data) + "\\Blocker").c_str(), blocker));
    std::ofstream(blocker) << "not a folder";
    struct Case {
        const char* name;
        USERMODE mode;
        bool season;
        bool writable;
    };
    const Case cases[] = {
        {"a career event", UserMode_Career, false, true},
        {"a season event", UserMode_Career, true, true},
        {"a team tour event", UserMode_TeamTour, false, true},
        {"a write that fails", UserMode_Career, true, false},
    };
    SaveShotShell writer(Root());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string(data) + (c.writable ? "\\" : "\\Blocker\\") + "Event.rpl";
        Settings().GameType(PlayGolf_LAN);
        Settings().UserMode(c.mode);
        Settings().Tournament(c.season);
        ASSERT_EQ(Settings().IsSeasonGame(), c.season);
        Settings().SaveFile("Event Save");
        EXPECT_EQ(writer.SaveAs(path.c_str()), c.writable);
        EXPECT_EQ(Settings().GameType(), PlayGolf_LAN);
        EXPECT_EQ(Settings().UserMode(), c.mode);
        EXPECT_EQ(Settings().Tournament(), c.season);
        EXPECT_EQ(std::string(Settings().SaveFile(nullptr)), "Event Save");
        if (!c.writable)
            continue;
        CGameSettings written;
        written.SaveFile(path.c_str());
        ASSERT_TRUE(written.LoadFromFile(nullptr, true));
        EXPECT_EQ(written.GameType(), PlayGolf_Local);
        EXPECT_EQ(static_cast<int>(written.UserMode()), 1);
    }
    Settings().UserMode(UserMode_Normal);
    Settings().GameType(PlayGolf_Local);
    Settings().Tournament(false);
    Settings().SaveFile("");
}

// --- The book's tabs -----------------------------------------------------------------------------

// The record book opened from who's playing: no saved games or replays to choose, the tab
// column laid out by the tab chosen, every tab drawn, the career-passed dialog over it, and
// back to who's playing.
TEST_F(RecordBookTest, TheRecordBooksTabsAreLaidOutAndDrawn) {
    ASSERT_TRUE(SettleAtMainMenu());
    auto* book = Open(new CRecordBookShell(Root(), Screen_WhosPlaying, RecordBookTab_Overall));
    RunFrames(30);
    EXPECT_EQ(book->GetCurrentIndex(), RecordBookTab_Overall);
    EXPECT_FALSE(book->OffersSavedGames());
    for (int tab : {RecordBookTab_SavedGames, RecordBookTab_Replays}) {
        EXPECT_FALSE(book->GetTabButton(tab)->IsControlShown()) << tab;
        EXPECT_FALSE(animator::FindButton(static_cast<DWORD>(tab == RecordBookTab_Replays ? RecordBookCmd_Replays : RecordBookCmd_SavedGames))->IsOnScreen()) << tab;
    }
    Shoot("record-book-overall");
    {
        SCOPED_TRACE("overall");
        ExpectTabDrawnWell();
    }

    struct Case {
        const char* name;
        int command;
        int index;
        int courseTop; // where the course records' button stands after the choice
    };
    const Case cases[] = {
        {"tourney", RecordBookCmd_Tourney, RecordBookTab_Tourney, 446},
        {"course", RecordBookCmd_Course, RecordBookTab_Course, 208},
        {"trophy-balls", RecordBookCmd_TrophyBalls, RecordBookTab_TrophyBalls, 208},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ClickButton(static_cast<DWORD>(c.command)));
        RunFrames(30);
        EXPECT_EQ(book->GetCurrentIndex(), c.index);
        ASSERT_TRUE(ButtonRect(RecordBookCmd_Course).has_value());
        EXPECT_EQ(ButtonRect(RecordBookCmd_Course)->top, c.courseTop);
        Shoot(std::string("record-book-") + c.name);
        ExpectTabDrawnWell();
    }

    // The career-passed dialog: nothing opens it, so it is hung under the record book here.
    auto* passed = new PassedCareerShell(book);
    book->AddChild(passed);
    RunFrames(5);
    Shoot("career-passed");
    ASSERT_TRUE(ClickButton(PassedCareerCmd_Close));
    RunFrames(3);
    for (int i = 0; i < book->GetChildCount(); ++i)
        EXPECT_EQ(dynamic_cast<PassedCareerShell*>(book->GetChildAt(i)), nullptr) << "the close button ends it";
    EXPECT_EQ(book->GetExitCode(), Screen_WhosPlaying);

    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(DialogCmd_Back));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_WhosPlaying); }, 300));
}

// The tab column's backdrop glides down with the buttons at the opening, and up to make room
// when the tourney buttons open.
TEST_F(RecordBookTest, TheTabColumnsBackdropGlidesWithTheButtons) {
    ASSERT_TRUE(SettleAtMainMenu());
    Root()->AddState(Screen_RecordBook);
    ASSERT_TRUE(RunUntil([&] { return OnRoot<CRecordBookShell>() != nullptr; }, 300));
    CRecordBookShell* book = OnRoot<CRecordBookShell>();
    ShowAnimate* backdrop = book->GetDecoration(1);
    ASSERT_NE(backdrop, nullptr);
    auto at = [&] { return CPoint(static_cast<int>(backdrop->CPos().x), static_cast<int>(backdrop->CPos().y)); };
    RunFrames(2);
    EXPECT_LT(at().y, book->ScaleY(-255)) << "still on its way down";
    RunFrames(60);
    EXPECT_EQ(at(), CPoint(book->ScaleX(1), book->ScaleY(-255)));
    ASSERT_TRUE(ClickButton(RecordBookCmd_Tourney));
    RunFrames(60);
    EXPECT_EQ(at(), CPoint(book->ScaleX(1), book->ScaleY(-19)));
}

// Where the tab buttons go: one under the other, or with the tourney tab's views below its
// button.
TEST(RecordBookLayout, TabButtonsAreArrangedByMode) {
    const int plain[6] = {124, 166, 208, 250, 292, 334};
    const int tourney[6] = {124, 166, 446, 488, 530, 572};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        for (int mode : {0, 1})
            EXPECT_EQ(RecordBookTabTarget(mode, i), CPoint(13, plain[i]));
        EXPECT_EQ(RecordBookTabTarget(2, i), CPoint(13, tourney[i]));
    }
}

// --- Trophy balls --------------------------------------------------------------------------------

// The trophy balls of a prepared career (earned through the engine before the book opens): the
// earned balls show their own pictures; a ball whose replay file is missing says so and starts
// nothing; the next ball still opens, and its replay button plays the kept replay (113).
TEST_F(RecordBookTest, APreparedCareersTrophyBallsOpenAndPlayTheirReplays) {
    ASSERT_TRUE(SettleAtMainMenu());
    // The balls of the drives over 300 and 350 yards (both with a replay) and of the first win.
    constexpr int Kept = 4, Missing = 5, FirstWin = 11;
    {
        PlayerReference golfer(PlayerType_Career);
        golfer->SetName("Casey");
        auto* career = dynamic_cast<CareerPlayer*>(golfer.GetPlayer());
        ASSERT_NE(career, nullptr);
        for (CareerAchievement achievement : {Achievement_FirstWin, Achievement_Drive300, Achievement_Drive350})
            career->SetEarned(achievement, true);
        ASSERT_TRUE(golfer.SaveFile());
    }
    ASSERT_TRUE(SetCurrentProfile("Casey"));
    Settings().FlushSelectedPlayers();
    Settings().LoadAvailablePlayers();
    PlayerCommand().InitFEGolfer();
    // The replay kept for the first of the two drives, where the ball's replay button looks.
    char data[MAX_PATH] = {};
    GetUserDataPath(data);
    const std::string replays = std::string(data) + "\\Career\\Players\\Casey\\Replays";
    ASSERT_TRUE(MakeFolderPath(replays.c_str()));
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Casey"}}, RecordCourse);
    ASSERT_TRUE(Settings().SaveToFile((replays + "\\" + TrophyBallTab::GetReplayName(Kept) + ".rpl").c_str(), true));
    Settings().SaveFile("");
    Settings().FlushSelectedPlayers();

    CRecordBookShell* book = OpenRecordBook();
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetCurrentIndex(), RecordBookTab_TrophyBalls);
    // An earned ball shows its own picture; one still to earn a locked ball where its earned
    // picture would stand, which opens nothing.
    std::vector<CPoint> locked;
    for (const platform::DrawItem& item : platform::GetDrawList().Items)
        if (item.Kind == platform::DrawItemKind::Image && item.ImageId == TrophyBallLockedPicture)
            locked.emplace_back(item.Rect.left, item.Rect.top);
    EXPECT_EQ(locked.size(), static_cast<std::size_t>(TrophyBallCount - 3));
    auto* tab = dynamic_cast<TrophyBallTab*>(book->GetTab(RecordBookTab_TrophyBalls));
    ASSERT_NE(tab, nullptr);
    for (int ball = 0; ball < TrophyBallCount; ++ball) {
        SCOPED_TRACE(ball);
        const bool earned = ball == FirstWin || ball == Kept || ball == Missing;
        EXPECT_EQ(animator::FindButton(static_cast<DWORD>(TrophyBallTab::EarnedPicture(ball))).has_value(), earned);
        const CRect at(*tab->GetBall(ball)->GetRect());
        EXPECT_EQ(at.TopLeft(), TrophyBallTab::GetBallPosition(TrophyBallTab::EarnedPicture(ball)));
        EXPECT_EQ(std::count(locked.begin(), locked.end(), at.TopLeft()), earned ? 0 : 1);
    }
    Shoot("record-book-trophy-balls-earned");

    // Each pop-up's replay button, pressed from inside its loop.
    int opened = -1;
    OnFrame = [&](std::uint64_t) {
        auto* ball = dynamic_cast<TrophyBallDetailShell*>(GetFocusShell());
        if (!ball || opened != -1)
            return;
        opened = ball->GetAchievement();
        ClickButton(TrophyCmd_Replay);
    };
    Boxes.clear();
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(static_cast<DWORD>(TrophyBallTab::EarnedPicture(Missing))));
    ASSERT_TRUE(RunUntil([&] { return opened != -1 && !Boxes.empty(); }, 600));
    EXPECT_EQ(opened, Missing);
    EXPECT_EQ(Boxes[0].Text, TextOfId(31569));
    RunFrames(10);
    EXPECT_FALSE(Took(Screen_LoadGameFromRecordBook));
    EXPECT_EQ(OnRoot<CRecordBookShell>(), book);

    opened = -1;
    ASSERT_TRUE(ClickButton(static_cast<DWORD>(TrophyBallTab::EarnedPicture(Kept))));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_LoadGameFromRecordBook); }, 600));
    OnFrame = nullptr;
    EXPECT_EQ(opened, Kept);
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_NE(std::string(Settings().SaveFile(nullptr)).find(TrophyBallTab::GetReplayName(Kept)), std::string::npos);
}

// A shot achievement earned in a played round: the ball is marked on the golfer's file, the
// round's replay is kept under his folder, and in the record book the ball opens and its replay
// button plays that replay (113).
TEST_F(RecordBookTest, AShotAchievementEarnedInPlayBecomesATrophyBallWhoseReplayPlays) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    MakeProfile("Casey");
    // The par 3 and the par 4 after it.
    SetUpLocalRound(TypeOfPlay_1, 2, 3, 0, {{PlayerType_Career, "Casey"}}, RecordCourse);
    CPlayer* casey = Settings().GetSelectedPlayers()->front()->GetPlayer();
    // A golfer at the top of every attribute, so that his clicks make his score.
    for (int attribute = 0; attribute < NumAttributeTypes; ++attribute)
        dynamic_cast<CareerPlayer*>(casey)->SetAttributeVal(static_cast<AttributeType>(attribute), MaxAttributeValue);
    ASSERT_TRUE(StartRoundFromRoot());
    ASSERT_TRUE(PlayRoundByClicks(casey));
    const std::string strokes = std::to_string(casey->GetStrokesEntry(2)) + " and " +
                                std::to_string(casey->GetStrokesEntry(3));

    // The trophy balls of the shot achievements, each with the golfer's query.
    struct Shot {
        int ball;
        int (CareerPlayer::*earned)() const;
    };
    const Shot shots[] = {{4, &CareerPlayer::EarnedDrive300},   {5, &CareerPlayer::EarnedDrive350},
                          {6, &CareerPlayer::EarnedFirstAce},   {7, &CareerPlayer::EarnedFirstAlbatross},
                          {8, &CareerPlayer::EarnedFirstBirdie}, {9, &CareerPlayer::EarnedFirstEagle},
                          {10, &CareerPlayer::EarnedFirstPar},  {13, &CareerPlayer::EarnedPar4Green},
                          {15, &CareerPlayer::EarnedPutt20},    {16, &CareerPlayer::EarnedPutt50}};
    PlayerReference saved(PlayerType_Career);
    char data[MAX_PATH] = {};
    GetUserDataPath(data);
    ASSERT_TRUE(saved.LoadFile((std::string(data) + "\\Career\\Players\\Casey.plr").c_str()));
    auto* career = dynamic_cast<CareerPlayer*>(saved.GetPlayer());
    ASSERT_NE(career, nullptr);
    const fs::path replays = Home / "Career" / "Players" / "Casey" / "Replays";
    int played = -1;
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.ball);
        const bool earned = (career->*shot.earned)() != 0;
        EXPECT_EQ(fs::exists(replays / (TrophyBallTab::GetReplayName(shot.ball) + ".rpl")), earned)
            << "a replay is kept for each ball earned, and only for those";
        if (earned && played < 0)
            played = shot.ball;
    }
    ASSERT_GE(played, 0) << "holes of " << strokes << " strokes on a par 3 and a par 4";

    // From the main menu the record book opens on the trophy balls; the ball opens and its
    // replay button plays.
    RunFrames(5);
    ASSERT_TRUE(ClickButton(25467));
    ASSERT_TRUE(RunUntil([&] { return Session() == nullptr; }, 3000));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 3000));
    Settings().LoadAvailablePlayers();
    PlayerCommand().InitFEGolfer();
    ASSERT_NE(OpenRecordBook(), nullptr);
    ASSERT_EQ(OnRoot<CRecordBookShell>()->GetCurrentIndex(), RecordBookTab_TrophyBalls);
    ASSERT_TRUE(animator::FindButton(static_cast<DWORD>(TrophyBallTab::EarnedPicture(played))).has_value());
    Shoot("record-book-trophy-ball-earned-in-play");
    int opened = -1;
    std::string rewardValue;
    OnFrame = [&](std::uint64_t) {
        auto* ball = dynamic_cast<TrophyBallDetailShell*>(GetFocusShell());
        if (!ball || opened != -1)
            return;
        opened = ball->GetAchievement();
        rewardValue = ball->GetRewardValue();
        Shoot("trophy-ball-earned-in-play");
        ClickButton(TrophyCmd_Replay);
    };
    Boxes.clear();
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(static_cast<DWORD>(TrophyBallTab::EarnedPicture(played))));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_LoadGameFromRecordBook); }, 600));
    OnFrame = nullptr;
    EXPECT_EQ(opened, played);
    // The pop-up tells what the ball was earned with: the drive's yards, the putt's feet, the
    // holing shot's yards, as the engine kept them.
    const int least = played == 4 ? 300 : played == 5 ? 350 : played == 15 ? 20 : played == 16 ? 50 : 1;
    const int figure = std::atoi(rewardValue.c_str());
    EXPECT_GE(figure, least) << rewardValue;
    for (const Shot& shot : shots)
        if (shot.ball == played) {
            EXPECT_EQ((career->*shot.earned)(), figure);
        }
    EXPECT_TRUE(Boxes.empty());
    EXPECT_NE(std::string(Settings().SaveFile(nullptr)).find(TrophyBallTab::GetReplayName(played) + ".rpl"),
              std::string::npos);
}

// The trophy balls: pictures and positions of earned balls, the unearned ball opening nothing,
// and the root screen a replay is loaded through by the tab's origin.
TEST(TrophyBalls, BallsAndOriginsFollowTheirTables) {
    EXPECT_EQ(TrophyBallTab::EarnedPicture(0), 1749);
    EXPECT_EQ(TrophyBallTab::EarnedPicture(18), 1757);
    EXPECT_EQ(TrophyBallTab::EarnedPicture(19), -1);
    EXPECT_EQ(TrophyBallTab::GetBallPosition(1749), CPoint(436, 169));
    EXPECT_EQ(TrophyBallTab::GetBallPosition(1757), CPoint(778, 569));
    EXPECT_EQ(TrophyBallTab::GetBallPosition(TrophyBallUnearnedCommand), CPoint(0, 0));
    EXPECT_EQ(TrophyBallTab::IndexOfCommand(1727), 8);
    EXPECT_EQ(TrophyBallTab::IndexOfCommand(TrophyBallUnearnedCommand), -1) << "an unearned ball opens nothing";
    EXPECT_EQ(TrophyBallTab::GetReplayName(8), TextOfId(31511));
    EXPECT_EQ(TrophyBallTab::GetReplayName(40), TextOfId(31511));
    const int origins[4][2] = {{0, 140}, {1, 141}, {2, 113}, {5, 113}};
    for (const auto& origin : origins)
        EXPECT_EQ(TrophyBallTab::ExitCodeFor(origin[0]), origin[1]) << origin[0];
}

// --- The overall tab -----------------------------------------------------------------------------

// A one-hole round of a golfer of the user's, played by clicks on the golfer to its end, is
// booked into his lifetime statistics and saved with him: the record book's overall tab shows
// the round's figures, for the golfer of the round and for the golfer read back from his file.
TEST_F(RecordBookTest, ARoundPlayedToItsEndShowsInTheOverallRecords) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    MakeProfile("Casey");
    {
        PlayerReference ash(PlayerType_Human);
        ash->SetName("Ash");
        ASSERT_TRUE(ash.SaveFile());
    }
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash"}}, RecordCourse);
    CPlayer* ash = Settings().GetSelectedPlayers()->front()->GetPlayer();
    ASSERT_TRUE(StartRoundFromRoot());
    ASSERT_TRUE(PlayRoundByClicks(ash));
    const int strokes = static_cast<int>(ash->GetStrokesEntry(1));
    ASSERT_GT(strokes, 0);
    std::string shownDrive;

    // Continue ends the round; back in the main menu the record book opens on the overall tab.
    RunFrames(5);
    ASSERT_TRUE(ClickButton(25467));
    ASSERT_TRUE(RunUntil([&] { return Session() == nullptr; }, 3000));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 3000));
    Settings().LoadAvailablePlayers(); // the golfers as their files hold them now
    CRecordBookShell* book = OpenRecordBook();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(ClickButton(RecordBookCmd_Overall));
    RunFrames(5);
    auto* overall = dynamic_cast<OverallTab*>(book->GetCurrentTab());
    ASSERT_NE(overall, nullptr);
    char average[16];
    std::snprintf(average, sizeof average, "%.1f", static_cast<float>(strokes));
    int shown = 0;
    for (int line = 0; line < overall->GetGolferList()->GetListInfo()->GetNumLines(); ++line) {
        if (overall->GetGolferList()->GetListInfo()->Line(line) != "Ash")
            continue;
        SCOPED_TRACE(line);
        ++shown;
        overall->GetGolferList()->SetSelection(line, true);
        overall->ShowStats(line);
        const std::vector<std::string> left = Lines(overall->GetList(1));
        const std::vector<std::string> right = Lines(overall->GetList(3));
        ASSERT_EQ(left.size(), 12u);
        ASSERT_EQ(right.size(), 12u);
        EXPECT_EQ(left[11], "1") << "one hole played";
        EXPECT_EQ(left[1], average) << "the average score is the round's strokes";
        int kinds = 0;
        for (int row = 1; row <= 8; ++row)
            kinds += std::atoi(right[static_cast<std::size_t>(row)].c_str());
        EXPECT_EQ(kinds, 1) << "the hole counts once among the score kinds";
        // Shares are shown as percents of at most 100, one of them (scrambling or greens) above 0.
        double shares = 0.0;
        for (const std::vector<std::string>* column : {&left, &right})
            for (const std::string& value : *column)
                if (value.find('%') != std::string::npos) {
                    EXPECT_LE(std::atof(value.c_str()), 100.0) << value;
                    shares += std::atof(value.c_str());
                }
        EXPECT_GT(shares, 0.0);
        shownDrive = left[2];
        RunFrames(3);
        Shoot("record-book-overall-after-a-round");
    }
    // The round's golfer leaves the game's list with the round: the line is the golfer as
    // read back from his file.
    EXPECT_EQ(shown, 1);
    PlayerReference saved(PlayerType_Human);
    char data[MAX_PATH] = {};
    GetUserDataPath(data);
    ASSERT_TRUE(saved.LoadFile((std::string(data) + "\\Career\\Players\\Ash.plr").c_str()));
    ASSERT_NE(saved.GetPlayer()->GetStats(), nullptr);
    EXPECT_EQ(saved.GetPlayer()->GetStats()->NumHoles(), 1);
    EXPECT_EQ(saved.GetPlayer()->GetStats()->NumStrokes(), strokes);
    std::string drive;
    PrintDistance(drive, saved.GetPlayer()->GetStats()->AverageDistance() * 36.0f, false);
    EXPECT_GT(saved.GetPlayer()->GetStats()->AverageDistance(), 100.0f) << "the tee shot of a par 4";
    EXPECT_EQ(shownDrive, drive) << "the average drive in the player's units";

    // The course tab shows the played course's own length and par, never a false 0.
    ASSERT_TRUE(ClickButton(RecordBookCmd_Course));
    RunFrames(5);
    auto* courses = dynamic_cast<CourseTab*>(book->GetCurrentTab());
    ASSERT_NE(courses, nullptr);
    CCourseManager* catalogue = CGolfKernel::GetKernel()->CourseManager();
    const GUID playedGuid = Guid(RecordCourse);
    int played = -1;
    for (int line = 0; line < courses->GetCourseList()->GetListInfo()->GetNumLines(); ++line)
        if (CourseInfoC* info = catalogue->GetCourseInfo(courses->GetCourseList()->GetItemValue(line));
            info && IsEqualGuid(&info->GetGuid(), &playedGuid))
            played = line;
    ASSERT_GE(played, 0);
    // The line may lie below the list's shown lines: chosen as a click on it would.
    courses->GetCourseList()->SetSelection(played, true);
    courses->ShowCourseStats(courses->GetCourseList()->GetSelectedValue());
    const std::vector<std::string> values = Lines(courses->GetValueList());
    ASSERT_EQ(values.size(), 13u);
    // A round of one hole books no course figures: the layout's length and par show.
    const LayoutFigures layout = LayoutOf(courses->GetCourseList()->GetItemValue(played));
    EXPECT_EQ(values[0], layout.Length);
    EXPECT_EQ(values[1], std::to_string(layout.Par));
    std::string digits = values[0];
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    EXPECT_GT(std::atoi(digits.c_str()), 4000) << values[0];
    EXPECT_GE(std::atoi(values[1].c_str()), 54) << values[1];
    EXPECT_LE(std::atoi(values[1].c_str()), 80) << values[1];
    Shoot("record-book-course-after-a-round");
}

// The overall tab's golfer lines: a remote golfer with an alias of its own as "alias / name",
// every other golfer by name; the preferred line is the last line naming the preferred golfer,
// in any letters.
TEST_F(RecordBookTest, TheOverallTabNamesRemoteGolfersByAliasAndPrefersTheLastMatch) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    struct Golfer {
        BYTE type;
        const char* name;
        const char* alias;
        const char* line;
    };
    const Golfer golfers[] = {
        {PlayerType_Human, "Casey", "", "Casey"},
        {PlayerType_Human, "Birch", "Bee", "Birch"},
        {static_cast<BYTE>(PlayerType_Human + PlayerType_RemoteOffset), "Ash", "Ace", "Ace / Ash"},
        {static_cast<BYTE>(PlayerType_Human + PlayerType_RemoteOffset), "Dale", "", "Dale"},
        {static_cast<BYTE>(PlayerType_Human + PlayerType_RemoteOffset), "casey", "", "casey"},
    };
    Settings().FlushSelectedPlayers();
    for (const Golfer& g : golfers) {
        auto* ref = new PlayerReference(g.type);
        ref->GetPlayer()->SetName(g.name);
        CopyNameToField(ref->GetPlayer()->m_Alias, sizeof ref->GetPlayer()->m_Alias, g.alias);
        Settings().GetSelectedPlayers()->push_back(ref);
        EXPECT_EQ(OverallTab::GolferLine(ref->GetPlayer()), g.line) << g.name;
    }
    auto* book = Open(new CRecordBookShell(Root(), Screen_MainMenu, RecordBookTab_Overall));
    RunFrames(10);
    auto* tab = dynamic_cast<OverallTab*>(book->GetTab(RecordBookTab_Overall));
    ASSERT_NE(tab, nullptr);
    const std::vector<std::string> lines = Lines(tab->GetGolferList());
    std::vector<int> named;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (lines[i] == "Casey" || lines[i] == "casey")
            named.push_back(i);
    ASSERT_GE(named.size(), 2u) << "both golfers of that name are listed";
    OverallTab preferring(book, CRect(0, 0, 1024, 768), "CASEY");
    EXPECT_EQ(preferring.GetPreferredLine(), named.back());
    Settings().FlushSelectedPlayers();
}

// Money in the overall records: the full amount up to 1000, in thousands above.
TEST(OverallRecords, MoneyIsShownInThousandsAbove1000) {
    std::string thousand, one;
    PrintAmericanMoney(thousand, 1000);
    PrintAmericanMoney(one, 1);
    EXPECT_EQ(RecordMoneyText(1000.0f), thousand);
    EXPECT_EQ(RecordMoneyText(1001.0f), one + "K");
}

// --- The course tab ------------------------------------------------------------------------------

// The course tab of a prepared course (a round booked through the engine while the book is
// open, before the course is chosen): chosen by a click, its shares show as percents of the
// engine's figures, not times 100 again.
TEST_F(RecordBookTest, TheCourseTabShowsABookedCoursesSharesAsPercents) {
    ASSERT_TRUE(SettleAtMainMenu());
    Settings().CourseGuid(Guid(NotShippedGuid)); // no course chosen beforehand: the first line is
    CRecordBookShell* book = OpenRecordBook();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(ClickButton(RecordBookCmd_Course));
    RunFrames(30);
    auto* courses = dynamic_cast<CourseTab*>(book->GetCurrentTab());
    ASSERT_NE(courses, nullptr);
    ASSERT_GT(Lines(courses->GetCourseList()).size(), 3u);
    constexpr int Line = 2;
    CourseInfoC* course =
        CGolfKernel::GetKernel()->CourseManager()->GetCourseInfo(courses->GetCourseList()->GetItemValue(Line));
    ASSERT_NE(course, nullptr);
    {
        // Eighteen par 4s in par: 12 drives of 18 on the fairway, 6 greens of 18 in regulation.
        PlayerReference golfer(PlayerType_Human);
        CHole hole;
        PlayerAccess::SetCurrentHole(*golfer.GetPlayer(), &hole);
        PlayerStats round(golfer.GetPlayer());
        for (int h = 0; h < 18; ++h) {
            hole = CHole(h + 1, 4, 1);
            round.BeginHole();
            for (int stroke = 0; stroke < 4; ++stroke)
                round.AfterStrokeStats(stroke >= 2);
            round.NoteDrive(h < 12, 280.0f * 36.0f);
            if (h % 3 == 0)
                round.NoteGreenInRegulation();
            golfer->SetStrokesThisHole(4);
            round.InHoleStats(true);
        }
        round.CountRound();
        PlayerAccess::SetCurrentHole(*golfer.GetPlayer(), nullptr);
        CStatsManager* stats = CGolfKernel::GetKernel()->StatsManager();
        ASSERT_TRUE(stats->RecordRound(course->GetGuid(), round, 72, 6800));
        ASSERT_TRUE(stats->SaveRecorded());
    }
    ClickLine(courses->GetCourseList(), Line);
    EXPECT_EQ(courses->GetCourseList()->GetSelection(0), Line);
    const std::vector<std::string> values = Lines(courses->GetValueList());
    ASSERT_EQ(values.size(), 13u);
    EXPECT_EQ(values[2], "72") << "the best round";
    EXPECT_EQ(values[3], "72.0") << "the average score";
    EXPECT_EQ(values[4], "66.7%") << "driving accuracy";
    EXPECT_EQ(values[5], "2.0") << "putts per hole";
    EXPECT_EQ(values[6], "33.3%") << "greens in regulation";
    EXPECT_EQ(values[10], "18") << "pars";
    Shoot("record-book-course-booked");

    // In metres, the length is the course's, converted and rounded to a whole number.
    SetMetric(true);
    ClickLine(courses->GetCourseList(), Line + 1);
    ClickLine(courses->GetCourseList(), Line);
    std::string metres;
    PrintPositiveNumber(metres, static_cast<int>(StandardizeDistance(6800 * 36.0f, true) + 0.5f));
    EXPECT_EQ(Lines(courses->GetValueList())[0], metres);
    SetMetric(false);
    // A course nothing was booked on shows cleared statistics, but its own length and par.
    ClickLine(courses->GetCourseList(), Line + 1);
    const std::vector<std::string> cleared = Lines(courses->GetValueList());
    ASSERT_EQ(cleared.size(), 13u);
    EXPECT_EQ(cleared[4], "0.0%");
    EXPECT_EQ(cleared[10], "0");
    const LayoutFigures unplayed = LayoutOf(courses->GetCourseList()->GetItemValue(Line + 1));
    ASSERT_GT(unplayed.Par, 0);
    EXPECT_EQ(cleared[0], unplayed.Length);
    EXPECT_EQ(cleared[1], std::to_string(unplayed.Par));
}

// The course tab lists a composite course only for a career golfer who has unlocked it; each
// line's value is the course's place in the catalogue, so the values skip the courses left out.
TEST_F(RecordBookTest, TheCourseTabListsCompositeCoursesOnlyWhenUnlocked) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    MakeProfile("Casey");
    auto* golfer = dynamic_cast<CareerPlayer*>(PlayerCommand().GetPlayer());
    ASSERT_NE(golfer, nullptr);
    CourseInfoList& catalogue = CGolfKernel::GetKernel()->CourseManager()->GetCourseInfoList();
    ASSERT_GE(catalogue.size(), 4u);
    // Two composite courses, the second of them unlocked.
    auto at = [&](int index) { return *std::next(catalogue.begin(), index); };
    at(1)->SetCompositeCourse(true);
    at(2)->SetCompositeCourse(true);
    golfer->UnlockCourse(at(2)->GetGuid());
    Settings().CourseGuid(at(1)->GetGuid()); // the current course is a locked one
    auto* book = Open(new CRecordBookShell(Root(), Screen_MainMenu, RecordBookTab_Course));
    RunFrames(30);
    auto* tab = dynamic_cast<CourseTab*>(book->GetTab(RecordBookTab_Course));
    ASSERT_NE(tab, nullptr);
    CListBoxShell* list = tab->GetCourseList();
    std::vector<int> values;
    for (int line = 0; line < list->GetListInfo()->GetNumLines(); ++line)
        values.push_back(list->GetItemValue(line));
    std::vector<int> expected;
    for (int index = 0; index < static_cast<int>(catalogue.size()); ++index)
        if (index != 1)
            expected.push_back(index);
    EXPECT_EQ(values, expected);
    EXPECT_EQ(list->GetSelectedValue(), 0) << "the locked current course: the first line";
    at(1)->SetCompositeCourse(false);
    at(2)->SetCompositeCourse(false);
}

// --- The tourney tab -----------------------------------------------------------------------------

// The tourney tab of a prepared tour (an amateur golfer's tour file of two years): the tour and
// year lists, the golfer's summary and results event by event (rounds from the first column
// on), and the money ranking with its tie.
TEST_F(RecordBookTest, APreparedToursFiguresShowOnTheTourneyTab) {
    ASSERT_TRUE(SettleAtMainMenu());
    {
        PlayerReference golfer(PlayerType_Career);
        golfer->SetName("Casey");
        dynamic_cast<CareerPlayer*>(golfer.GetPlayer())->SetTourStatus(static_cast<TourStatus>(1));
        ASSERT_TRUE(golfer.SaveFile());
    }
    ASSERT_TRUE(SetCurrentProfile("Casey"));
    Settings().FlushSelectedPlayers();
    Settings().LoadAvailablePlayers();
    PlayerCommand().InitFEGolfer();
    engine::CareerData tour;
    tour.Name = "Amateur";
    tour.Valid = true;
    tour.Started = true;
    for (const char* name : {"Casey", "Alex Moor", "Blair Quinn", "Drew Hart"}) {
        engine::CareerGolfer golfer;
        golfer.Name = name;
        tour.Players.push_back(golfer);
    }
    // An event of two stroke rounds: who played, his place, money and strokes by round.
    struct Finish {
        int player, position;
        bool tie;
        int money;
        std::vector<std::int32_t> strokes;
    };
    auto event = [&](const char* name, int year, const std::vector<Finish>& field) {
        engine::CareerEvent e;
        e.Name = name;
        e.Year = year;
        e.Month = 5;
        e.Day = 10;
        e.Status = TournamentStatus_Completed;
        for (int r = 0; r < 2; ++r) {
            engine::CareerRound round;
            CGUIDUtils::GUIDFromString(RecordCourse, &round.Course);
            round.TypeOfPlay = 1;
            round.NumHoles = 1;
            round.Completed = true;
            e.Rounds.push_back(round);
        }
        for (const Finish& f : field) {
            engine::CareerResult result;
            result.Player = f.player;
            result.Position = f.position;
            result.Tie = f.tie;
            result.Money = f.money;
            result.Strokes = f.strokes;
            for (std::int32_t strokes : f.strokes)
                result.Scores.push_back(strokes - 72);
            e.Results.push_back(result);
        }
        tour.Events.push_back(e);
    };
    event("Spring Open", 2010,
          {{1, 1, false, 9000, {69, 70}}, {0, 2, true, 4000, {72, 68}}, {2, 2, true, 4000, {70, 70}},
           {3, 4, false, 1000, {75, 76}}});
    event("Autumn Classic", 2011, {{0, 1, false, 12000, {66, 67}}, {1, 2, false, 5000, {70, 68}}});
    std::string file;
    PlayerCommand().GetCareerPlayer()->GetCareerTourneyFilePath(file, static_cast<TourStatus>(1));
    ASSERT_TRUE(engine::SaveCareerFile(Home / "Career" / "Players" / "Casey" / "Amateur.gcf", tour)) << file;

    CRecordBookShell* book = OpenRecordBook();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(ClickButton(RecordBookCmd_Tourney));
    RunFrames(40);
    auto* tourney = dynamic_cast<TourneyTab*>(book->GetCurrentTab());
    ASSERT_NE(tourney, nullptr);
    EXPECT_EQ(Lines(tourney->GetTourList()), (std::vector<std::string>{TextOfId(26555), TextOfId(26556)}));
    EXPECT_EQ(tourney->GetTourList()->GetSelection(0), 1) << "the golfer's own tour";
    EXPECT_EQ(Lines(tourney->GetYearList()), (std::vector<std::string>{"2010", "2011", TextOfId(24099)}));
    EXPECT_EQ(tourney->GetYearList()->GetSelection(0), 2) << "all years";
    EXPECT_EQ(Lines(tourney->GetGolferList()),
              (std::vector<std::string>{"Alex Moor", "Blair Quinn", "Casey", "Drew Hart"}));
    EXPECT_EQ(tourney->GetGolferList()->GetSelection(0), 2);
    // Every column stands inside its list: the stops are the columns' widths.
    for (int i = 0; i < 4; ++i) {
        CListBoxShell* list = tourney->GetLineList(i);
        unsigned right = 0;
        for (unsigned width : list->GetListInfo()->GetTabStops())
            right += width;
        EXPECT_LE(static_cast<int>(right), CRect(*list->GetRect()).Width()) << "list " << i;
    }
    const std::vector<std::string> summary = Lines(tourney->GetLineList(2));
    ASSERT_EQ(summary.size(), 6u);
    EXPECT_EQ(summary[0].substr(summary[0].rfind('\t') + 1), "2") << "two top-ten finishes";
    EXPECT_NE(summary[1].find("16K"), std::string::npos) << summary[1];
    Shoot("record-book-tourney-summary");

    // The results by event: the first round's strokes in the first round column.
    ASSERT_TRUE(ClickButton(TourneyCmd_FirstView + 2 * 5));
    RunFrames(20);
    EXPECT_EQ(tourney->GetCurrentView(), 5);
    const std::vector<std::string> results = Lines(tourney->GetLineList(0));
    ASSERT_EQ(results.size(), 2u);
    auto fields = [](const std::string& line) {
        std::vector<std::string> out(1);
        for (char c : line) {
            if (c == '\t')
                out.emplace_back();
            else
                out.back().push_back(c);
        }
        return out;
    };
    const std::vector<std::string> spring = fields(results[0]);
    ASSERT_EQ(spring.size(), 10u) << results[0];
    EXPECT_EQ(spring[0], "Spring Open");
    EXPECT_EQ(spring[1], TextOfId(24419) + "2") << "a shared second place";
    EXPECT_EQ(spring[2], "72");
    EXPECT_EQ(spring[3], "68");
    EXPECT_EQ(spring[4], "") << "no third round";
    EXPECT_EQ(spring[9], "$4,000");
    const std::vector<std::string> autumn = fields(results[1]);
    ASSERT_EQ(autumn.size(), 10u);
    EXPECT_EQ(autumn[1], "1");
    EXPECT_EQ(autumn[2] + " " + autumn[3], "66 67");
    Shoot("record-book-tourney-results");

    // The money ranking of 2010: the golfers of equal money share their place.
    ASSERT_TRUE(Choose(tourney->GetYearList(), 0));
    ASSERT_TRUE(ClickButton(TourneyCmd_FirstView + 2 * 3));
    RunFrames(20);
    std::string shared;
    FormatTextId(shared, 24059, 2);
    EXPECT_EQ(Lines(tourney->GetLineList(1)),
              (std::vector<std::string>{"1\tAlex Moor\t1\t$9,000", shared + "\tCasey\t1\t$4,000",
                                        shared + "\tBlair Quinn\t1\t$4,000", "4\tDrew Hart\t1\t$1,000"}));
    Shoot("record-book-tourney-money");
}

// The ranking views' places: a run of equal figures shares the first place of the run, and the
// line after it takes its own number.
TEST(TourneyRecords, TiedFiguresShareThePlaceOfTheirFirstLine) {
    const std::string t1 = [] {
        std::string out;
        FormatTextId(out, 24059, 1);
        return out;
    }();
    const std::string t3 = [] {
        std::string out;
        FormatTextId(out, 24059, 3);
        return out;
    }();
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        std::vector<std::string> places;
    };
    const Case cases[] = {
        {"no tie", {"3", "2", "1"}, {"1", "2", "3"}},
        {"equal money at 3 and 4", {"900", "800", "500", "500", "100"}, {"1", "2", t3, t3, "5"}},
        {"70.04 and 70.01 both print 70.0", {"70.0", "70.0", "71.2"}, {t1, t1, "3"}},
        {"nobody", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TourneyRankPositions(c.keys), c.places);
    }
}

// The tour list offers the tours up to the golfer's status (the fifth tour from status 4), the
// highest selected; a tour of one year has no all-years line, a tour of two has it, selected;
// the records view lists the records the chosen tour keeps.
TEST_F(RecordBookTest, TheTourneyTabListsToursByStatusYearsAndTheChosenToursRecords) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    MakeProfile("Casey");
    CareerPlayer* casey = PlayerCommand().GetCareerPlayer();
    ASSERT_NE(casey, nullptr);
    casey->SetTourStatus(static_cast<TourStatus>(1));
    auto writeTour = [&](const std::vector<int>& years) {
        engine::CareerData tour;
        tour.Name = "Amateur";
        tour.Valid = true;
        tour.Started = true;
        engine::CareerGolfer golfer;
        golfer.Name = "Casey";
        tour.Players.push_back(golfer);
        for (int year : years) {
            engine::CareerEvent e;
            e.Name = "Open";
            e.Year = year;
            e.Month = 5;
            e.Day = 10;
            e.Status = TournamentStatus_Completed;
            tour.Events.push_back(e);
        }
        return engine::SaveCareerFile(Home / "Career" / "Players" / "Casey" / "Amateur.gcf", tour);
    };
    ASSERT_TRUE(writeTour({2010}));
    ASSERT_NE(OpenRecordBook(), nullptr);
    ASSERT_TRUE(ClickButton(RecordBookCmd_Tourney));
    RunFrames(40);
    auto* tourney = dynamic_cast<TourneyTab*>(OnRoot<CRecordBookShell>()->GetCurrentTab());
    ASSERT_NE(tourney, nullptr);

    struct TourCase {
        int status;
        std::vector<DWORD> texts;
        std::vector<int> values;
    };
    const TourCase tours[] = {
        {0, {26555}, {0}},
        {1, {26555, 26556}, {0, 1}},
        {2, {26555, 26556, 26557}, {0, 1, 2}},
        {3, {26555, 26556, 26557}, {0, 1, 2}},
        {4, {26555, 26556, 26557, 26558}, {0, 1, 2, 5}},
        {5, {26555, 26556, 26557, 26558}, {0, 1, 2, 5}},
    };
    for (const TourCase& c : tours) {
        SCOPED_TRACE(c.status);
        casey->SetTourStatus(static_cast<TourStatus>(c.status));
        tourney->FillTourList();
        ComboBoxShell* list = tourney->GetTourList();
        std::vector<std::string> texts;
        for (DWORD id : c.texts)
            texts.push_back(TextOfId(id));
        EXPECT_EQ(Lines(list), texts);
        std::vector<int> values;
        for (int i = 0; i < list->GetItemValueCount(); ++i)
            values.push_back(list->GetItemValue(i));
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(list->GetSelection(0), static_cast<int>(c.texts.size()) - 1) << "the highest tour";
    }

    struct YearCase {
        std::vector<int> years;
        std::vector<std::string> lines;
        int selected;
    };
    const YearCase yearCases[] = {
        {{2010}, {"2010"}, 0},
        {{2010, 2010, 2012}, {"2010", "2012", TextOfId(24099)}, 2},
    };
    for (const YearCase& c : yearCases) {
        SCOPED_TRACE(c.lines.size());
        ASSERT_TRUE(writeTour(c.years));
        ASSERT_TRUE(tourney->LoadTour(1));
        EXPECT_EQ(Lines(tourney->GetYearList()), c.lines);
        EXPECT_EQ(tourney->GetYearList()->GetSelection(0), c.selected);
    }

    // The records view by the chosen tour's value: none for the first tour, records 1 to 11 for
    // the tour of value 2, and record 0 too for the tour of value 5.
    ASSERT_TRUE(ClickButton(TourneyCmd_FirstView + 2 * 6));
    RunFrames(20);
    ASSERT_EQ(tourney->GetCurrentView(), 6);
    struct RecordCase {
        int line, value;
        std::vector<int> records; // empty: the no-records line
    };
    const RecordCase recordCases[] = {
        {0, 0, {}},
        {2, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {3, 5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const RecordCase& c : recordCases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(Choose(tourney->GetTourList(), c.line));
        ASSERT_EQ(tourney->GetTourList()->GetSelectedValue(), c.value);
        RunFrames(5);
        const std::vector<std::string> lines = Lines(tourney->GetLineList(3));
        std::vector<std::string> labels;
        for (const std::string& line : lines)
            labels.push_back(line.substr(0, line.find('\t')));
        std::vector<std::string> expected;
        for (int record : c.records)
            expected.push_back(TextOfId(static_cast<DWORD>(CareerRecordTextId(record))));
        if (c.records.empty())
            expected.push_back(TextOfId(26459));
        EXPECT_EQ(labels, expected);
    }
}

// The ranking views of a prepared tour, each by a click on its button: rounds played, wins and
// scoring average order the field, leave out the golfers without a figure, and share a place
// among equal figures: equal counts, and for the averages equal printed values (70.17 and
// 70.20 both read 70.2).
TEST_F(RecordBookTest, TheRankingViewsOrderTheFieldAndShareTiedPlaces) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    MakeProfile("Casey");
    PlayerCommand().GetCareerPlayer()->SetTourStatus(static_cast<TourStatus>(1));
    engine::CareerData tour;
    tour.Name = "Amateur";
    tour.Valid = true;
    tour.Started = true;
    for (const char* name : {"Alex", "Blair", "Casey", "Drew", "Erin"}) {
        engine::CareerGolfer golfer;
        golfer.Name = name;
        tour.Players.push_back(golfer);
    }
    // Stroke rounds: each finisher's place and strokes by round (0: not played).
    auto event = [&](const char* name, int day, std::size_t rounds,
                     const std::vector<std::pair<int, std::vector<std::int32_t>>>& field) {
        engine::CareerEvent e;
        e.Name = name;
        e.Year = 2010;
        e.Month = 5;
        e.Day = day;
        e.Status = TournamentStatus_Completed;
        for (std::size_t r = 0; r < rounds; ++r) {
            engine::CareerRound round;
            CGUIDUtils::GUIDFromString(RecordCourse, &round.Course);
            round.Completed = true;
            e.Rounds.push_back(round);
        }
        int place = 0;
        for (const auto& [player, strokes] : field) {
            engine::CareerResult result;
            result.Player = player;
            result.Position = ++place;
            result.Money = 1000;
            result.Strokes = strokes;
            result.Scores.assign(strokes.size(), 0);
            e.Results.push_back(result);
        }
        tour.Events.push_back(e);
    };
    // Alex: 6 rounds, 421 strokes (70.17), a win; Blair: 5 rounds, 351 (70.20); Casey: 2 rounds,
    // 144 (72.0); Drew: 2 rounds over two events, 148 (74.0), a win; Erin plays nothing.
    // The first event's name runs far past its column, in two-byte letters.
    std::string spring = "Sp\xC3\xA9" "cial";
    for (int i = 0; i < 40; ++i)
        spring += " \xC3\x89t\xC3\xA9";
    event(spring.c_str(), 10, 6,
          {{0, {70, 70, 70, 70, 70, 71}}, {1, {70, 70, 70, 70, 71, 0}}, {2, {72, 72, 0, 0, 0, 0}},
           {3, {75, 0, 0, 0, 0, 0}}});
    event("Autumn", 20, 1, {{3, {73}}});
    const fs::path file = Home / "Career" / "Players" / "Casey" / "Amateur.gcf";
    ASSERT_TRUE(engine::SaveCareerFile(file, tour));
    ASSERT_NE(OpenRecordBook(), nullptr);
    ASSERT_TRUE(ClickButton(RecordBookCmd_Tourney));
    RunFrames(40);
    auto* tourney = dynamic_cast<TourneyTab*>(OnRoot<CRecordBookShell>()->GetCurrentTab());
    ASSERT_NE(tourney, nullptr);
    ASSERT_EQ(Lines(tourney->GetYearList()), std::vector<std::string>{"2010"});

    auto tied = [](int place) {
        std::string out;
        FormatTextId(out, 24059, place);
        return out;
    };
    struct ViewCase {
        const char* name;
        int view;
        std::vector<std::string> lines;
    };
    const ViewCase cases[] = {
        {"rounds played: Casey and Drew share third, Erin has none",
         1,
         {"1\tAlex\t6\t", "2\tBlair\t5\t", tied(3) + "\tCasey\t2\t", tied(3) + "\tDrew\t2\t"}},
        {"wins: the two winners share first", 2, {tied(1) + "\tAlex\t1.0\t", tied(1) + "\tDrew\t1.0\t"}},
        {"scoring average: 70.17 and 70.20 both read 70.2",
         4,
         {tied(1) + "\tAlex\t70.2\t", tied(1) + "\tBlair\t70.2\t", "3\tCasey\t72.0\t", "4\tDrew\t74.0\t"}},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ClickButton(static_cast<DWORD>(TourneyCmd_FirstView + 2 * c.view)));
        RunFrames(20);
        ASSERT_EQ(tourney->GetCurrentView(), c.view);
        EXPECT_EQ(Lines(tourney->GetLineList(1)), c.lines);
    }

    // Casey's results: the long name is cut for its column at a whole letter.
    ASSERT_TRUE(ClickButton(static_cast<DWORD>(TourneyCmd_FirstView + 2 * 5)));
    RunFrames(20);
    const std::vector<std::string> results = Lines(tourney->GetLineList(0));
    ASSERT_EQ(results.size(), 1u);
    const std::string shown = results[0].substr(0, results[0].find('\t'));
    EXPECT_GT(shown.size(), 7u);
    EXPECT_LT(shown.size(), spring.size());
    EXPECT_EQ(spring.compare(0, shown.size(), shown), 0) << shown;
    EXPECT_NE(static_cast<unsigned char>(spring[shown.size()]) & 0xC0, 0x80) << "cut inside a letter: " << shown;

    // A tour file that no longer reads leaves the drop-downs as they were.
    const std::vector<std::string> golfers = Lines(tourney->GetGolferList());
    { std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a tour"; }
    EXPECT_FALSE(tourney->LoadTour(1));
    EXPECT_EQ(Lines(tourney->GetYearList()), std::vector<std::string>{"2010"});
    EXPECT_EQ(Lines(tourney->GetGolferList()), golfers);
}

// Without golfers in the lists and without a career golfer, the overall tab shows no values and
// the tourney tab no tour, figures or lines in any view; nothing breaks.
TEST_F(RecordBookTest, WithoutGolfersTheOverallAndTourneyTabsShowEmptyValues) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    {
        PlayerReference golfer(PlayerType_Human);
        golfer->SetName("Ash");
        ASSERT_TRUE(golfer.SaveFile());
    }
    ASSERT_TRUE(SetCurrentProfile("Ash"));
    Settings().FlushSelectedPlayers();
    Settings().FlushAvailablePlayers();
    PlayerCommand().InitFEGolfer();
    ASSERT_EQ(PlayerCommand().GetCareerPlayer(), nullptr);
    auto* book = Open(new CRecordBookShell(Root(), Screen_MainMenu, RecordBookTab_Overall));
    RunFrames(30);
    auto* overall = dynamic_cast<OverallTab*>(book->GetCurrentTab());
    ASSERT_NE(overall, nullptr);
    EXPECT_TRUE(Lines(overall->GetGolferList()).empty());
    EXPECT_TRUE(Lines(overall->GetList(1)).empty());
    EXPECT_TRUE(Lines(overall->GetList(3)).empty());

    ASSERT_TRUE(ClickButton(RecordBookCmd_Tourney));
    RunFrames(40);
    auto* tourney = dynamic_cast<TourneyTab*>(book->GetCurrentTab());
    ASSERT_NE(tourney, nullptr);
    EXPECT_TRUE(Lines(tourney->GetTourList()).empty());
    EXPECT_TRUE(Lines(tourney->GetGolferList()).empty());
    for (int view = 0; view < TourneyViewCount; ++view) {
        SCOPED_TRACE(view);
        ASSERT_TRUE(ClickButton(static_cast<DWORD>(TourneyCmd_FirstView + 2 * view)));
        RunFrames(20);
        ASSERT_EQ(tourney->GetCurrentView(), view);
        for (int list = 0; list < 3; ++list)
            EXPECT_TRUE(Lines(tourney->GetLineList(list)).empty()) << "list " << list;
        EXPECT_EQ(Lines(tourney->GetLineList(3)),
                  view == 6 ? std::vector<std::string>{TextOfId(26459)} : std::vector<std::string>{});
    }
}

// The golfer list sorts by bytes (capitals first) and selects the last line naming the career
// golfer without regard to case; a tour without players says so in the golfer and year lists; the
// results view fills its round and total columns by the event's format.
TEST_F(RecordBookTest, TheTourneyTabSortsItsGolfersAndFillsEachFormatsResults) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    MakeProfile("Casey");
    CareerPlayer* casey = PlayerCommand().GetCareerPlayer();
    ASSERT_NE(casey, nullptr);
    casey->SetTourStatus(static_cast<TourStatus>(1));
    const fs::path file = Home / "Career" / "Players" / "Casey" / "Amateur.gcf";
    auto tourOf = [](const std::vector<const char*>& names) {
        engine::CareerData tour;
        tour.Name = "Amateur";
        tour.Valid = true;
        tour.Started = true;
        for (const char* name : names) {
            engine::CareerGolfer golfer;
            golfer.Name = name;
            tour.Players.push_back(golfer);
        }
        return tour;
    };
    ASSERT_TRUE(engine::SaveCareerFile(file, tourOf({"Casey"})));
    ASSERT_NE(OpenRecordBook(), nullptr);
    ASSERT_TRUE(ClickButton(RecordBookCmd_Tourney));
    RunFrames(40);
    auto* tourney = dynamic_cast<TourneyTab*>(OnRoot<CRecordBookShell>()->GetCurrentTab());
    ASSERT_NE(tourney, nullptr);

    struct GolferCase {
        const char* name;
        std::vector<const char*> players;
        std::vector<std::string> lines;
        int selected; // -1 none
    };
    const GolferCase golferCases[] = {
        {"byte order, the last match kept", {"casey", "Drew", "Casey", "alice", "Bob"},
         {"Bob", "Casey", "Drew", "alice", "casey"}, 4},
        {"no career golfer among them: none selected", {"Drew", "Bob"}, {"Bob", "Drew"}, -1},
        {"no players", {}, {TextOfId(24431)}, -1},
    };
    for (const GolferCase& c : golferCases) {
        SCOPED_TRACE(c.name);
        engine::CareerData tour = tourOf(c.players);
        engine::CareerEvent e;
        e.Name = "Open";
        e.Year = 2010;
        e.Status = TournamentStatus_Completed;
        tour.Events.push_back(e);
        ASSERT_TRUE(engine::SaveCareerFile(file, tour));
        ASSERT_TRUE(tourney->LoadTour(1));
        EXPECT_EQ(Lines(tourney->GetGolferList()), c.lines);
        EXPECT_EQ(tourney->GetGolferList()->GetSelection(0), c.selected);
        const std::vector<std::string> years =
            c.players.empty() ? std::vector<std::string>{TextOfId(24431)} : std::vector<std::string>{"2010"};
        EXPECT_EQ(Lines(tourney->GetYearList()), years);
        EXPECT_EQ(tourney->GetYearList()->GetSelection(0), 0);
    }

    // One event of each format for Casey. The cup is played by Casey and Bob (nationality 0)
    // against Drew and Erin, each match won by its holes whatever the strokes: round 1 singles
    // (Casey beats Drew one up, Bob halves with Erin: 1.5 to 0.5), round 2 two-a-side (Drew and
    // Erin win: 0 to 1), round 3 Casey two up on Drew (1 to 0), round 4 not played; the total is
    // 2.5 to 1.5.
    engine::CareerData tour = tourOf({"Casey", "Bob", "Drew", "Erin"});
    tour.Players[2].Nationality = 1;
    tour.Players[3].Nationality = 1;
    auto event = [&](const char* name, int format, std::vector<int> typesOfPlay,
                     std::vector<std::vector<std::int32_t>> strokes, std::vector<std::int32_t> scores, int money) {
        engine::CareerEvent e;
        e.Name = name;
        e.Format = format;
        e.Year = 2010;
        e.Month = 5;
        e.Day = 10 + static_cast<int>(tour.Events.size());
        e.Status = TournamentStatus_Completed;
        for (int typeOfPlay : typesOfPlay) {
            engine::CareerRound round;
            CGUIDUtils::GUIDFromString(RecordCourse, &round.Course);
            round.TypeOfPlay = typeOfPlay;
            round.NumHoles = 1;
            round.Completed = true;
            e.Rounds.push_back(round);
        }
        for (std::size_t player = 0; player < strokes.size(); ++player) {
            engine::CareerResult result;
            result.Player = static_cast<int>(player);
            result.Position = 1;
            result.Money = money;
            result.Strokes = strokes[player];
            result.Scores = scores;
            e.Results.push_back(result);
        }
        tour.Events.push_back(e);
    };
    event("Stroke", CarFormat_StrokePlay, {1, 1}, {{70, 68}}, {-2, -4}, 5000);
    event("Points", CarFormat_StrokePlay, {3, 3}, {{71, 73}}, {36, 30}, 2000);
    event("Match", CarFormat_MatchChampionship, {2, 2, 2}, {{70, 71, 0}}, {1, 0, 0}, 3000);
    event("Cup", CarFormat_CupEvenYears, {2, 10, 2, 2},
          {{70, 69, 71, 0}, {72, 74, 0, 0}, {71, 70, 73, 0}, {72, 68, 0, 0}}, {}, 0);
    tour.Events.back().Rounds[3].Completed = false;
    const std::vector<std::vector<std::int32_t>> holesUp = {{1, -1, 2, 0}, {0, -1, 0, 0}, {-1, 1, -2, 0}, {0, 1, 0, 0}};
    for (std::size_t player = 0; player < holesUp.size(); ++player) {
        engine::CareerResult& result = tour.Events.back().Results[player];
        result.Scores = holesUp[player];
        for (std::int32_t strokes : result.Strokes)
            result.Order.push_back(strokes > 0 ? 1 : 0); // a match against the other side
    }
    ASSERT_TRUE(engine::SaveCareerFile(file, tour));
    ASSERT_TRUE(tourney->LoadTour(1));
    ASSERT_TRUE(ClickButton(TourneyCmd_FirstView + 2 * 5));
    RunFrames(20);
    ASSERT_EQ(tourney->GetCurrentView(), 5);

    auto text = [](auto print, auto value) {
        std::string out;
        print(out, value);
        return out;
    };
    auto points = [&](float value) {
        return text([](std::string& o, float v) { PrintIntOrFloat(o, "%.1f", v); }, value);
    };
    auto cupTotal = [&](float value) { return text([](std::string& o, float v) { PrintCupPlayScore(o, v); }, value); };
    std::string matchRecord;
    FormatTextId(matchRecord, 24434, 1, 1);
    struct ResultCase {
        const char* name;
        std::vector<std::string> rounds; // the round columns from the first
        std::string total, money;
    };
    auto fieldsOf = [](const std::string& line) {
        std::vector<std::string> fields(1);
        for (char ch : line) {
            if (ch == '\t')
                fields.emplace_back();
            else
                fields.back().push_back(ch);
        }
        return fields;
    };
    auto check = [&](const std::vector<std::string>& results, const std::vector<ResultCase>& cases) {
        ASSERT_EQ(results.size(), cases.size());
        for (std::size_t i = 0; i < results.size(); ++i) {
            const ResultCase& c = cases[i];
            SCOPED_TRACE(c.name);
            const std::vector<std::string> fields = fieldsOf(results[i]);
            ASSERT_EQ(fields.size(), 10u) << results[i];
            EXPECT_EQ(fields[1], "1");
            for (std::size_t r = 0; r < c.rounds.size(); ++r)
                EXPECT_EQ(fields[2 + r], c.rounds[r]) << "round " << r + 1;
            EXPECT_EQ(fields[8], c.total);
            EXPECT_EQ(fields[9], c.money);
        }
    };
    check(Lines(tourney->GetLineList(0)),
          {
              {"stroke play: strokes by round, the score against par", {"70", "68", ""},
               text([](std::string& o, int v) { PrintStrokeScore(o, v); }, -6), "$5,000"},
              {"stableford: its points", {"71", "73", ""},
               text([](std::string& o, int v) { PrintStablefordScore(o, v); }, 66), "$2,000"},
              {"match championship: a win, a loss, an unplayed round", {TextOfId(24432), TextOfId(24433), ""},
               matchRecord, "$3,000"},
              {"cup: each round's points of the golfer's side, nothing for rounds not played",
               {points(1.5f), points(0.0f), points(1.0f), "", "", ""}, cupTotal(2.5f), "$0"},
          });
    // The other side's golfer reads his side's points of the same rounds.
    const std::vector<std::string> golfers = Lines(tourney->GetGolferList());
    const auto drew = std::find(golfers.begin(), golfers.end(), "Drew");
    ASSERT_NE(drew, golfers.end());
    ASSERT_TRUE(Choose(tourney->GetGolferList(), static_cast<int>(drew - golfers.begin())));
    RunFrames(5);
    check(Lines(tourney->GetLineList(0)),
          {{"cup, the other side", {points(0.5f), points(1.0f), points(0.0f), "", "", ""}, cupTotal(1.5f), "$0"}});
}

} // namespace
} // namespace vxtest
