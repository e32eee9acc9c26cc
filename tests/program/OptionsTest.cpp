// The options screen as a player uses it: from the main menu by clicks, saved by forward and
// put back by back, kept over a fresh start; over a running round as a dialog from the tool bar;
// and screenshots of each page with the items where the layouts put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "app/ScreenFactory.h"
#include "app/AppShell.h"
#include "app/ScreenIds.h"
#include "frontend/FrontendScreens.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "frontend/options/OptionShell.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/OverheadViewShell.h"
#include "ingame/RoundInterface.h"
#include "interfaces/Animator.h"
#include "interfaces/Course.h"
#include "interfaces/Display.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/RManager.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/SoundCommand.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/MoviePlayback.h"
#include "platform/Window.h"
#include "program/ScreenDriver.h"
#include "shell/ShellInput.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/RadioButtonShell.h"
#include "shell/controls/ScrollBarShell.h"

#ifdef VERDANIX_HAVE_SDL
#include <SDL_image.h>

#include "platform/sdl/SdlFrame.h"
#endif

namespace vxtest {
namespace {

namespace fs = std::filesystem;

// Drives the options screen with injected mouse and key input, then checks the result in three
// places: the settings held by the running program, a fresh copy loaded from the registry, and
// what the last frame drew. OptionsTest holds the steps the tests share: save a golfer, bring up
// that golfer's menu, press the options button, then work the lists and sliders of the pages.
// OptionsRoundTest adds a local round and opens the same pages over it as a dialog. Input is
// injected first and frames are run before a result is read. Answer, Boxes and ScreenIds are
// shared with these steps, so tests clear them before relying on them.
constexpr const char* OptionsCourse = "{439FAB7F-8287-46C7-BFFA-8760E32E6666}";

class OptionsTest : public ScreenTest {
protected:
    // The movie maker is set outside the fixture object, so it stays in place after a test until
    // TearDown takes it out again.
    void SetUp() override {
        ScreenTest::SetUp();
        platform::SetMoviePlaybackMaker([] { return platform::MakeMoviePlayback("instant"); });
    }
    void TearDown() override {
        // Taken out before the base class tears down, the reverse of the order in SetUp.
        platform::SetMoviePlaybackMaker(nullptr);
        // The unit is held for the whole process: the tests after these start in yards again.
        SetMetric(false);
        ScreenTest::TearDown();
    }

    // Looks through the direct children of the root and returns the first that is a T, or null
    // when there is none or no root. Shells nested deeper are not found. The tests use a null
    // result to tell that a screen has gone, so they call this again in their waits and do not
    // keep an old pointer.
    template <class T>
    T* Find() {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* shell = dynamic_cast<T*>(Root()->GetChildAt(i)))
                return shell;
        return nullptr;
    }
    OptionShell* Options() { return Find<OptionShell>(); }

    // Writes a career player to file under this name. It must be the name OpenFromMenu passes as
    // the profile, "Casey Vance". The assertion leaves only this helper; the caller carries on,
    // and a golfer that was not saved shows up later as a missing menu or button.
    void MakeGolfer(const std::string& name) {
        PlayerReference golfer(PlayerType_Career);
        golfer->SetName(name.c_str());
        ASSERT_TRUE(golfer.SaveFile());
    }
    // The menu of the golfer of the profile.
    CMainMenuShell* MenuFor(const std::string& profile) {
        // The order matters: the profile is chosen first, then the selected players are flushed
        // and the available ones loaded, and the front end golfer is set up last, from what was
        // just loaded.
        SetCurrentProfile(profile.c_str());
        CSystemCommand system;
        system.GetGameSettings()->FlushSelectedPlayers();
        system.GetGameSettings()->LoadAvailablePlayers();
        PlayerCommand golfer;
        golfer.InitFEGolfer();
        // A menu already on screen is told to leave for the main menu again, so that the next one
        // comes up with the new profile. Adding a state while it stands would leave two menus
        // under the root, and Find would return the first.
        if (CMainMenuShell* menu = Find<CMainMenuShell>())
            menu->AcceptWith(Screen_MainMenu);
        else
            Root()->AddState(Screen_MainMenu);
        // Boxes shown on the way here are dropped between the two runs, so the count in
        // OpenFromMenu's failure text starts with this menu. The menu is then looked up afresh,
        // since the one found above may have been replaced.
        RunFrames(3);
        Boxes.clear();
        RunFrames(40);
        return Find<CMainMenuShell>();
    }
    // From a fresh start with our golfer and dynamic cameras, the options and their course detail
    // tab, its automatic detail turned off (Yes to its question) so that each list can be chosen.
    void OpenCustomCourseDetail(OptionShell*& options, CourseOptions*& course) {
        // The results come back through the reference parameters because the fatal assertions used
        // here need a function that returns void. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE, without which they would go on with null pointers.
        AddFrontendScreens(GetScreenFactory());
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunFrames(3));
        MakeGolfer("Casey Vance");
        Render()->DynamicCameras(true);
        options = OpenFromMenu();
        ASSERT_NE(options, nullptr);
        // Tabs are fetched by position: 0 is video, 1 course detail, 2 game and 3 sound. A changed
        // order makes the cast give null, which the next line catches.
        course = dynamic_cast<CourseOptions*>(options->GetTab(1));
        ASSERT_NE(course, nullptr);
        // The click toggles the box, so it is made only when the box is on; otherwise it would
        // turn automatic detail back on. The answer has to be in place before the click raises the
        // question, and is removed afterwards so that later boxes do not get a Yes from here.
        if (course->GetAutoBox()->IsSelected()) {
            Answer = [](const ShownBox&) { return MessageBoxResult_Yes; };
            ASSERT_TRUE(ClickButton(29566));
            RunFrames(3);
            Answer = nullptr;
        }
    }
    // Start-up to the menu of our golfer, then its options button.
    OptionShell* OpenFromMenu() {
        // This function returns a value, so it cannot use the fatal assertions. It records a
        // failure and returns null, and the callers have to test for that before using the screen.
        if (!MenuFor("Casey Vance")) {
            ADD_FAILURE() << "no menu";
            return nullptr;
        }
        if (!ClickButton(MainMenuCmd_Options)) {
            ADD_FAILURE() << "no options button";
            return nullptr;
        }
        // The wait is bounded. When it runs out, the screen ids taken so far and the number of
        // boxes shown go into the failure text, which tells a wrong turn from a question that held
        // the screen up.
        if (!RunUntil([&] { return Options() != nullptr; }, 300)) {
            std::string taken;
            for (int id : ScreenIds)
                taken += std::to_string(id) + " ";
            ADD_FAILURE() << "no options screen; took " << taken << " boxes " << Boxes.size();
            return nullptr;
        }
        RunFrames(40);
        return Options();
    }
    // Matches by the address of the animation and returns a copy of its drawable. The copy does
    // not follow later frames, so it must be fetched again after anything that changes the layout,
    // such as a list opening.
    std::optional<animator::Drawable> Drawn(Animate* animation) {
        for (const animator::Drawable& d : animator::GetDrawables())
            if (d.Animation == animation)
                return d;
        return std::nullopt;
    }
    // The pointer is moved first so that press and release both fall on the point. No frame is run
    // here; callers run some before they look at the result.
    void ClickAt(POINT point) {
        MoveMouse(point);
        platform::InjectMouse(WM_LBUTTONDOWN, point.x, point.y);
        platform::InjectMouse(WM_LBUTTONUP, point.x, point.y);
    }
    // Opens the drop-down list with a click and clicks the row.
    bool ChooseRow(ComboBoxShell* box, int row) {
        // The row is an index into the whole list, not a place on screen. The function does not
        // scroll: a row outside the lines in view gives false, as does a list that is not drawn or
        // does not open.
        std::optional<animator::Drawable> d = Drawn(box);
        if (!d || !d->Visible)
            return false;
        ClickAt(d->Rect.CenterPoint());
        RunFrames(2);
        if (!box->IsExpanded())
            return false;
        // Fetched again because the copy from before the click does not describe the open list.
        // The test for visible lines also keeps the division below from dividing by zero.
        d = Drawn(box);
        if (!d || d->VisibleLines <= 0)
            return false;
        // With an open list 160 pixels high showing 8 lines, a line is 20 high. If the top line is
        // 2 and row 5 is wanted, the slot is 3 and the click lands 3 * 20 + 10 = 70 pixels below
        // the top, in the middle of that line.
        const int height = d->ExpandedRect.Height() / d->VisibleLines;
        const int slot = row - d->TopLine;
        if (slot < 0 || slot >= d->VisibleLines)
            return false;
        ClickAt(POINT{d->ExpandedRect.left + 8, d->ExpandedRect.top + slot * height + height / 2});
        RunFrames(3);
        // The list's own selection decides the result, so a click that landed but chose nothing,
        // or chose another row, counts as a failure.
        return box->GetSelection(0) == row;
    }
    // Drags a slider's thumb with the mouse to the position.
    void DragTo(CScrollBarShell* bar, float position) {
        const CRect thumb(bar->GetThumbRect());
        ASSERT_FALSE(thumb.IsRectEmpty());
        const POINT from = thumb.CenterPoint();
        // The slider is asked what position each pixel stands for, from 1200 left of the thumb's
        // centre to 1199 right of it, and the closest is kept. This spares the test from knowing
        // the track's size. The comparison is strict, so on a tie the pixel found earlier stays.
        int best = from.x;
        for (int x = from.x - 1200; x < from.x + 1200; ++x)
            if (std::fabs(bar->PositionFromPoint(x, from.y) - position) <
                std::fabs(bar->PositionFromPoint(best, from.y) - position))
                best = x;
        // The mouse holds the thumb by its centre, while the pixel found is meant for its left
        // edge, so the grab distance is added. With the left edge at 100, the centre at 110 and a
        // best pixel of 300, the pointer goes to 310.
        const int to = best + (from.x - thumb.left);
        MoveMouse(from);
        platform::InjectMouse(WM_LBUTTONDOWN, from.x, from.y);
        // The move comes between press and release, which makes it a drag and not a click. The
        // release is at the same point, so it does not shift the thumb further.
        platform::InjectMouse(WM_MOUSEMOVE, to, from.y);
        platform::InjectMouse(WM_LBUTTONUP, to, from.y);
        RunFrames(2);
    }
    // Fills a new object from the registry, so it shows what has been stored and not what the
    // running program holds. Each call reads again.
    static CMachineSettings SavedMachine() {
        CMachineSettings saved;
        saved.LoadFromRegistry();
        return saved;
    }
    // The stored counterpart of Render(), read again on each call. Comparing the two tells a
    // change that is only live from one that was saved.
    static CRenderSettings SavedRender() {
        CRenderSettings saved;
        saved.LoadFromRegistry();
        return saved;
    }
    // Puts the four levels into one array so that a single comparison covers them. Index 3 is the
    // level moved by gamma slider 3.
    static std::array<float, 4> Gamma(const CRenderSettings& render) {
        std::array<float, 4> levels{};
        render.GetGammaLevels(levels[0], levels[1], levels[2], levels[3]);
        return levels;
    }
    // The settings in use, not the saved ones. The pages change them as soon as a control is
    // moved: the tests see a new ambient volume, video mode and gamma here before anything is
    // accepted, and back has to undo exactly that.
    CMachineSettings* Machine() { return CGolfKernel::GetKernel()->MachineSettings(); }
    CRenderSettings* Render() { return CGolfKernel::GetKernel()->RenderSettings(); }
};

// 1380 opens the page on course detail; the game and sound tabs' changes are saved by forward
// and shown again after a fresh start; back puts every change of a second visit back.
TEST_F(OptionsTest, ForwardSavesWhatWasChangedAndBackPutsItBack) {
    AddFrontendScreens(GetScreenFactory()); // the main menu too
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer("Casey Vance");
    // The unit outlives a test, so it is set to a known start; the metric box must be off for the
    // click below to turn it on.
    SetMetric(false);
    OptionShell* options = OpenFromMenu();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->IsFrontEnd());
    EXPECT_EQ(options->GetCurrentIndex(), OptionsTab_Course);
    EXPECT_EQ(options->GetSelectedTabButton(), options->GetTabButton(1));
    EXPECT_TRUE(options->GetTabButton(1)->IsSelected());

    // Game: metric ticked, overhead unticked, the fourth chipping entry (20 yards).
    ASSERT_TRUE(ClickButton(OptionsCmd_GameTab));
    RunFrames(3);
    ASSERT_EQ(options->GetCurrentIndex(), OptionsTab_Game);
    auto* game = dynamic_cast<GameOptions*>(options->GetTab(2));
    ASSERT_NE(game, nullptr);
    // Clicks toggle the boxes, so the state before them is asserted. From another start the same
    // clicks would save the opposite values.
    ASSERT_FALSE(game->GetBox(29539)->IsSelected());
    ASSERT_TRUE(game->GetBox(29516)->IsSelected());
    ASSERT_TRUE(ClickButton(29539));
    RunFrames(2);
    ASSERT_TRUE(ClickButton(29516));
    RunFrames(2);
    ASSERT_TRUE(ChooseRow(game->GetList(1), 3));
    // Sound: music down to 5 %.
    ASSERT_TRUE(ClickButton(OptionsCmd_SoundTab));
    RunFrames(3);
    auto* sound = dynamic_cast<SoundOptions*>(options->GetTab(3));
    ASSERT_NE(sound, nullptr);
    DragTo(sound->GetSlider(1), 0.05f);
    // Compared as a whole percent, because the drag moves in pixels and will seldom hit 0.05
    // exactly.
    EXPECT_EQ(SoundPercentOf(sound->GetSlider(1)->GetScrollPosition()), 5);
    CSoundManager* sounds = CGolfKernel::GetKernel()->SoundManager();
    // Cleared so that the main menu seen on the way in cannot pass for the return to it after
    // forward.
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Options() == nullptr; }, 300));
    // The music is stopped and silent.
    EXPECT_EQ(sounds->GetMusicState(), MusicState_None);
    ASSERT_TRUE(RunUntil([&] { return Find<CMainMenuShell>() != nullptr; }, 300));
    EXPECT_TRUE(Took(Screen_MainMenu));
    EXPECT_FLOAT_EQ(sounds->GetVolume(), 0.0f);
    {
        // The chipping distance is saved as 20 although metric was ticked before the entry was
        // chosen, so the stored number is not converted. The music slider at 5 % is saved as
        // volume 0: silence begins above the slider's very end.
        const CMachineSettings saved = SavedMachine();
        EXPECT_EQ(saved.ChippingDistance(), 20u);
        EXPECT_FALSE(saved.ShowOverhead());
        EXPECT_EQ(saved.MusicVolume(), 0);
    }

    // A fresh start shows the boxes as they were left.
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    options = OpenFromMenu();
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(ClickButton(OptionsCmd_GameTab));
    RunFrames(3);
    game = dynamic_cast<GameOptions*>(options->GetTab(2));
    EXPECT_TRUE(game->GetBox(29539)->IsSelected());
    EXPECT_FALSE(game->GetBox(29516)->IsSelected());
    EXPECT_EQ(game->GetList(1)->GetSelection(0), 3);

    // Second visit: metric off, ambient dragged, another mode, a gamma slider moved; back.
    const CMachineSettings machineBefore = *Machine();
    const CRenderSettings renderBefore = *Render();
    ASSERT_TRUE(ClickButton(29539));
    RunFrames(2);
    // The unit has changed with the click alone, before forward or back, so back has something to
    // undo.
    ASSERT_FALSE(InMetric());
    ASSERT_TRUE(ClickButton(OptionsCmd_SoundTab));
    RunFrames(3);
    sound = dynamic_cast<SoundOptions*>(options->GetTab(3));
    DragTo(sound->GetSlider(0), 0.3f);
    // Makes sure the drag really changed the volume. Otherwise the check after back would pass
    // without anything having been put back.
    ASSERT_NE(Machine()->AmbientVolume(), machineBefore.AmbientVolume());
    ASSERT_TRUE(ClickButton(OptionsCmd_VideoTab));
    RunFrames(3);
    auto* video = dynamic_cast<VideoOptions*>(options->GetTab(0));
    ASSERT_NE(video, nullptr);
    // A list row and its index in this vector are the same, while the value there is the mode
    // number. The two must not be mixed up when choosing a row.
    const std::vector<int>& modes = video->GetModes();
    const int limit = VideoModeLimit(gpDisplay->GetTotalVRAM());
    // Looks for a row whose mode is within the video memory limit and is not the current one. The
    // loop runs to the end, so the last match wins: modes 0, 1, 2, 3 with limit 2 and current mode
    // 1 give row 2. With no match it stays -1 and the assertion stops the test.
    int other = -1;
    for (int i = 0; i < static_cast<int>(modes.size()); ++i)
        if (modes[i] <= limit && modes[i] != static_cast<int>(Render()->VideoMode()))
            other = i;
    ASSERT_GE(other, 0);
    ASSERT_TRUE(ChooseRow(video->GetModeList(), other));
    ASSERT_EQ(static_cast<int>(Render()->VideoMode()), modes[other]);
    DragTo(video->GetGammaSlider(3), 0.2f);
    ASSERT_NE(Gamma(*Render())[3], Gamma(renderBefore)[3]);
    ASSERT_TRUE(ClickButton(DialogCmd_Cancel));
    // Waits for both, since the options can be gone some frames before the menu has taken their
    // place.
    ASSERT_TRUE(RunUntil([&] { return Options() == nullptr && Find<CMainMenuShell>() != nullptr; }, 300));

    // Metric is on again because the first visit saved it on; the untick of this visit is what
    // back undid. Music volume and bit depth were not changed directly here and must come through
    // unaltered as well.
    EXPECT_TRUE(InMetric());
    EXPECT_EQ(Machine()->AmbientVolume(), machineBefore.AmbientVolume());
    EXPECT_EQ(Machine()->MusicVolume(), machineBefore.MusicVolume());
    EXPECT_EQ(Render()->VideoMode(), renderBefore.VideoMode());
    EXPECT_EQ(Render()->BitDepth(), renderBefore.BitDepth());
    EXPECT_EQ(Gamma(*Render()), Gamma(renderBefore));
    // The registry is checked besides the live settings, so that a value put back on screen but
    // left changed in storage would still be caught.
    const CMachineSettings savedMachine = SavedMachine();
    const CRenderSettings savedRender = SavedRender();
    EXPECT_EQ(savedMachine.AmbientVolume(), machineBefore.AmbientVolume());
    EXPECT_EQ(savedRender.VideoMode(), renderBefore.VideoMode());
    EXPECT_EQ(savedRender.BitDepth(), renderBefore.BitDepth());
    EXPECT_EQ(Gamma(savedRender), Gamma(renderBefore));
}

// A course detail change (custom detail, other galleries and fog entries) accepted with the video tab shown is
// saved, and a fresh start shows it on the course detail tab.
TEST_F(OptionsTest, CourseDetailChangeAcceptedFromAnotherTabIsKept) {
    OptionShell* options = nullptr;
    CourseOptions* course = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenCustomCourseDetail(options, course));
    ASSERT_FALSE(course->IsAutomatic());
    // Galleries (0) and fog (15): each list's entry after the one shown.
    constexpr int Galleries = 0, Fog = 15;
    int chosen[2] = {};
    for (int i = 0; i < 2; ++i) {
        ComboBoxShell* list = course->GetList(i == 0 ? Galleries : Fog);
        ASSERT_FALSE(list->IsDisabled());
        // Gives a row that differs from the one shown: 1 becomes 2, anything else becomes 1.
        // Choosing the same row again would prove nothing about saving.
        chosen[i] = list->GetSelection(0) == 1 ? 2 : 1;
        ASSERT_TRUE(ChooseRow(list, chosen[i]));
    }
    // Read while the page is still there, since the course pointer is of no use once the options
    // have closed. Fog gives a number here but is saved as a switch, so above zero has to mean on.
    const float gallery = course->GetSelectedValue(Galleries), fog = course->GetSelectedValue(Fog);

    ASSERT_TRUE(ClickButton(OptionsCmd_VideoTab));
    RunFrames(3);
    ASSERT_EQ(options->GetCurrentIndex(), OptionsTab_Video);
    ASSERT_TRUE(ClickButton(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Options() == nullptr && Find<CMainMenuShell>() != nullptr; }, 300));
    EXPECT_FALSE(SavedRender().UseAllAutoSettings());
    EXPECT_FLOAT_EQ(SavedRender().GalleryDensity(), gallery);
    EXPECT_EQ(SavedRender().AllowFog(), fog > 0);

    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    options = OpenFromMenu();
    ASSERT_NE(options, nullptr);
    course = dynamic_cast<CourseOptions*>(options->GetTab(1));
    ASSERT_NE(course, nullptr);
    // The automatic box is checked along with the lists, because custom choices count only while
    // automatic detail stays off.
    EXPECT_FALSE(course->GetAutoBox()->IsSelected());
    EXPECT_EQ(course->GetList(Galleries)->GetSelection(0), chosen[0]);
    EXPECT_EQ(course->GetList(Fog)->GetSelection(0), chosen[1]);
}

// The help line names what the pointer is on: moving from one list to another, over the tab
// buttons and onto the page, it follows.
TEST_F(OptionsTest, HelpLineFollowsThePointer) {
    OptionShell* options = nullptr;
    CourseOptions* course = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenCustomCourseDetail(options, course));
    auto helpLine = [&] {
        std::string text;
        options->GetHelpLine()->GetText(text);
        return text;
    };
    // Takes the middle of what is drawn at the time of the call. Something not drawn gives the
    // corner 0, 0.
    auto centre = [&](Animate* animation) {
        std::optional<animator::Drawable> d = Drawn(animation);
        return d ? d->Rect.CenterPoint() : POINT{0, 0};
    };
    struct Step {
        const char* Name;
        POINT Point;
        DWORD Help; // 0: the line is empty
    };
    // The points are worked out once, before the pointer moves, so the layout has to hold still
    // during the steps. The lists appear more than once to show that their text comes back after
    // another item or the empty page. The page point is in layout units and is scaled to the
    // frame.
    const Step steps[] = {
        {"galleries", centre(course->GetList(0)), 20071},
        {"fog", centre(course->GetList(15)), 20101},
        {"galleries again", centre(course->GetList(0)), 20071},
        {"the page between the lists", POINT{options->ScaleX(640), options->ScaleY(300)}, 0},
        {"the video tab button", centre(options->GetTabButton(0)), 20076},
        {"fog from the tab button", centre(course->GetList(15)), 20101},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        MoveMouse(step.Point);
        RunFrames(2);
        EXPECT_EQ(helpLine(), step.Help ? TextOfId(step.Help) : std::string());
    }
    // A list chosen from and closed again leaves its own text, then the next one's.
    ASSERT_TRUE(ChooseRow(course->GetList(0), 2));
    MoveMouse(centre(course->GetList(15)));
    RunFrames(2);
    EXPECT_EQ(helpLine(), TextOfId(20101));
}

#ifdef VERDANIX_HAVE_SDL
// Each tab's screenshot: the tab buttons and the page items where the layouts put them; the
// overall gamma moved down darkens the frame.
TEST_F(OptionsTest, ScreenshotsShowEachTabAsLaidOut) {
    AddFrontendScreens(GetScreenFactory()); // the main menu too
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer("Casey Vance");
    OptionShell* options = OpenFromMenu();
    ASSERT_NE(options, nullptr);
    // The variable names a folder for the pictures. Unset or empty, they go to the test's scratch
    // folder.
    const char* dir = std::getenv("VERDANIX_TEST_SHOTS");
    auto shoot = [&](const std::string& name) {
        const fs::path png = (dir && *dir ? fs::path(dir) : Scratch) / (name + ".png");
        EXPECT_TRUE(platform::SaveScreenshot(png.string()));
        return png;
    };
    struct Item {
        DWORD Picture;
        int X, Y;
    };
    // Searches the last frame's draw list, so frames must have been run since the page changed.
    // The first image with the picture number is taken, and its left and top must match the scaled
    // layout position exactly.
    auto expectAt = [&](const Item& e) {
        SCOPED_TRACE(e.Picture);
        const std::vector<platform::DrawItem>& items = platform::GetDrawList().Items;
        auto item = std::find_if(items.begin(), items.end(), [&](const platform::DrawItem& i) {
            return i.Kind == platform::DrawItemKind::Image && i.ImageId == e.Picture;
        });
        ASSERT_NE(item, items.end());
        EXPECT_EQ(item->Rect.left, options->ScaleX(e.X));
        EXPECT_EQ(item->Rect.top, options->ScaleY(e.Y));
    };
    struct Tab {
        int Command;
        const char* Name;
        std::vector<Item> Items;
    };
    // Picture 2039 is expected at the same place on the four tabs. On course detail, sound and
    // video a second picture belongs to that page and shows that the page itself was drawn.
    const Tab tabs[] = {
        {OptionsCmd_CourseTab, "options-course", {{2039, 223, 65}, {2040, 244, 165}}},
        {OptionsCmd_GameTab, "options-game", {{2039, 223, 65}}},
        {OptionsCmd_SoundTab, "options-sound", {{2039, 223, 65}, {2050, 244, 194}}},
        {OptionsCmd_VideoTab, "options-video", {{2039, 223, 65}, {2037, 306, 413}}},
    };
    // Every text whole and readable against what it is drawn on.
    auto expectLegible = [&] {
        // The contrast results and the cut texts refer to items by index in this same list, so no
        // frame may be run while they are being looked up. The size given must be that of the
        // front end's frame.
        const platform::DrawList& list = platform::GetDrawList();
        for (const platform::sdl::TextContrast& c : platform::sdl::MeasureTextContrast(list, SIZE{1024, 768})) {
            const platform::DrawItem& item = list.Items[c.Item];
            EXPECT_GE(c.Ratio, 4.5) << "\"" << item.Text << "\" colour 0x" << std::hex << item.Color << std::dec
                                    << " at (" << item.Rect.left << ", " << item.Rect.top << ")";
        }
        for (std::size_t cut : platform::FindCutTexts(list))
            ADD_FAILURE() << "cut: \"" << list.Items[cut].Text << "\"";
    };
    for (const Tab& tab : tabs) {
        SCOPED_TRACE(tab.Name);
        ASSERT_TRUE(ClickButton(tab.Command));
        RunFrames(20);
        shoot(tab.Name);
        expectLegible();
        for (const Item& e : tab.Items)
            expectAt(e);
        // The four tab buttons, the chosen one lit, in their column.
        for (Item button : {Item{2043, 32, 135}, Item{2045, 33, 214}, Item{2047, 31, 293}, Item{2049, 31, 372}}) {
            const std::vector<platform::DrawItem>& items = platform::GetDrawList().Items;
            // A button is drawn with one of two neighbouring pictures, depending on whether it is
            // lit: for 2043 either 2043 or 2042 will do. Unlike the page items, the position may
            // be up to two pixels off in each direction.
            const bool drawn = std::any_of(items.begin(), items.end(), [&](const platform::DrawItem& i) {
                return i.Kind == platform::DrawItemKind::Image &&
                       (i.ImageId == button.Picture || i.ImageId == button.Picture - 1) &&
                       std::abs(i.Rect.left - options->ScaleX(button.X)) <= 2 &&
                       std::abs(i.Rect.top - options->ScaleY(button.Y)) <= 2;
            });
            EXPECT_TRUE(drawn) << button.Picture;
        }
    }

    // Course detail in custom detail with the galleries list open: its lines clear of its bar.
    {
        ASSERT_TRUE(ClickButton(OptionsCmd_CourseTab));
        RunFrames(3);
        auto* course = dynamic_cast<CourseOptions*>(options->GetTab(1));
        ASSERT_NE(course, nullptr);
        Render()->DynamicCameras(true);
        if (course->GetAutoBox()->IsSelected()) {
            Answer = [](const ShownBox&) { return MessageBoxResult_Yes; };
            ASSERT_TRUE(ClickButton(29566));
            RunFrames(3);
            Answer = nullptr;
        }
        ComboBoxShell* galleries = course->GetList(0);
        std::optional<animator::Drawable> d = Drawn(galleries);
        ASSERT_TRUE(d);
        ClickAt(d->Rect.CenterPoint());
        RunFrames(5);
        ASSERT_TRUE(galleries->IsExpanded());
        shoot("options-course-open");
        for (std::size_t cut : platform::FindCutTexts(platform::GetDrawList()))
            ADD_FAILURE() << "cut: \"" << platform::GetDrawList().Items[cut].Text << "\"";
        // A click away from the list closes it. Left open, it could take the next click, which is
        // meant for the video tab button.
        ClickAt(POINT{5, 5});
        RunFrames(3);
        // The gamma slider dragged below is on the video page, and its thumb has to be on screen
        // for DragTo to take hold of it.
        ASSERT_TRUE(ClickButton(OptionsCmd_VideoTab));
        RunFrames(3);
    }

    // The overall gamma moved down: a sampled pixel is darker.
    auto video = dynamic_cast<VideoOptions*>(options->GetTab(0));
    ASSERT_NE(video, nullptr);
    // Adds up red, green and blue of one pixel, giving 0 to 765. A picture that does not load is
    // recorded as a failure and gives 0, since the lambda has to return a number.
    auto sample = [&](const fs::path& png) {
        SDL_Surface* loaded = IMG_Load(png.string().c_str());
        EXPECT_NE(loaded, nullptr);
        if (!loaded)
            return 0;
        // Converted to a fixed format of four bytes in the order red, green, blue, alpha, so the
        // first three bytes are the colours whatever the file held. The row offset uses the
        // surface's pitch, because a row can be longer than its width times four.
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        const auto* p = static_cast<const Uint8*>(shot->pixels) + options->ScaleY(100) * shot->pitch +
                        options->ScaleX(600) * 4;
        const int sum = p[0] + p[1] + p[2];
        SDL_FreeSurface(shot);
        return sum;
    };
    const int before = sample(shoot("options-gamma-before"));
    DragTo(video->GetGammaSlider(3), 0.15f);
    // The screenshot shows the last frame drawn, so frames are run after the drag; without them
    // the second picture could still have the old gamma.
    RunFrames(3);
    const int after = sample(shoot("options-gamma-after"));
    EXPECT_LT(after, before);
}
#endif

// Starts a round directly with one human player, without going through the front end's set-up
// screens. The dialog is a child of the root like the front end screen, so Options() and the page
// helpers of the base class work for both.
class OptionsRoundTest : public OptionsTest {
protected:
    InterfaceControlShell* Hud() { return FindRoundInterface(); }
    bool StartRound() {
        SetUpLocalRound(TypeOfPlay_1, 1, 2, 0, {{PlayerType_Human, "Ash"}}, OptionsCourse);
        if (!StartRoundFromRoot())
            return false;
        // Waits for the overhead view as well as the HUD, because the test reads the view at once.
        // The HUD is looked up on each pass, as it does not exist when the wait begins.
        return RunUntil([&] { return Hud() != nullptr && Hud()->GetOverheadView() != nullptr; }, 8000) &&
               RunFrames(30);
    }
    // Tool bar 28252 as the round's command.
    OptionShell* OpenInRound() {
        // The command is sent to the frame without a click on the bar. If no dialog comes up, null
        // is returned without recording a failure, so callers have to assert on it.
        Frame()->SendToolBarCommand(28252);
        if (!RunUntil([&] { return Options() != nullptr; }, 300))
            return nullptr;
        RunFrames(10);
        return Options();
    }
};

TEST_F(OptionsRoundTest, TheRoundDialogAcceptsCancelsAndClosesAtTheHolesEnd) {
    // The start-up must have reached the main menu before the front end's screens are added and
    // its menu is driven.
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    // A mode chosen and accepted in the front end (800 x 600) is the display's, the screen's and
    // the main window's once the round starts.
    {
        AddFrontendScreens(GetScreenFactory());
        MakeGolfer("Casey Vance");
        OptionShell* front = OpenFromMenu();
        ASSERT_NE(front, nullptr);
        ASSERT_TRUE(ClickButton(OptionsCmd_VideoTab));
        RunFrames(3);
        auto* video = dynamic_cast<VideoOptions*>(front->GetTab(0));
        ASSERT_NE(video, nullptr);
        const std::vector<int>& modes = video->GetModes();
        // Mode 1 is searched for by its number, and the distance from the start gives the row to
        // click. With modes 0, 2, 1 that would be row 2.
        const auto at = std::find(modes.begin(), modes.end(), 1);
        ASSERT_NE(at, modes.end());
        ASSERT_TRUE(ChooseRow(video->GetModeList(), static_cast<int>(at - modes.begin())));
        ASSERT_TRUE(ClickButton(DialogCmd_Accept));
        ASSERT_TRUE(RunUntil([&] { return Options() == nullptr && Find<CMainMenuShell>() != nullptr; }, 300));
        // The front end keeps its own size until the round sets the mode.
        EXPECT_EQ(platform::GetBackend().GetScreenSize().cx, 1024);
    }
    ASSERT_TRUE(StartRound());
    // The new size is checked at each place that holds it: the display, the backend, the system
    // metrics and the window. One left at the old size would put drawing and mouse positions out
    // of step.
    EXPECT_EQ(static_cast<int>(gpDisplay->GetScreenMode()), 1);
    EXPECT_EQ(gpDisplay->FullScreenRect(), CRect(0, 0, 800, 600));
    const SIZE screen = platform::GetBackend().GetScreenSize();
    EXPECT_EQ(CSize(screen.cx, screen.cy), CSize(800, 600));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    RECT window{};
    ASSERT_TRUE(GetWindowRect(Frame()->GetWindow(), &window));
    EXPECT_EQ(CRect(window), CRect(0, 0, 800, 600));

    // Added before the dialog opens so that its fade-out is counted. The fade-in counts below are
    // running totals over the test: 1 after accept, 2 after Escape and 3 after the finished hole.
    AddProbe();
    const bool overheadShownBefore = Hud()->GetOverheadView()->IsShown();
    OptionShell* options = OpenInRound();
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->IsFrontEnd());
    EXPECT_EQ(RootMessageCount(GM_FADEOUT), 1);
    EXPECT_EQ(options->GetBackButton(), nullptr);
    // In a round the dialog has its own accept and cancel commands. The front end's accept must be
    // absent, so clicks here use the OptionsCmd values.
    EXPECT_FALSE(animator::FindButton(DialogCmd_Accept));
    EXPECT_TRUE(animator::FindButton(OptionsCmd_Accept));
    // The dialog's buttons where its layout puts them, over the course.
    ASSERT_TRUE(ButtonRect(OptionsCmd_Accept));
    EXPECT_EQ(ButtonRect(OptionsCmd_Accept)->left, options->ScaleX(550));
    EXPECT_EQ(ButtonRect(OptionsCmd_Accept)->top, options->ScaleY(666));
    EXPECT_EQ(ButtonRect(OptionsCmd_Cancel)->left, options->ScaleX(668));
#ifdef VERDANIX_HAVE_SDL
    {
        const char* dir = std::getenv("VERDANIX_TEST_SHOTS");
        EXPECT_TRUE(platform::SaveScreenshot(((dir && *dir ? fs::path(dir) : Scratch) / "options-round.png").string()));
    }
#endif
    ASSERT_TRUE(ClickButton(OptionsCmd_VideoTab));
    RunFrames(3);
    auto* video = dynamic_cast<VideoOptions*>(options->GetTab(0));
    // The screen mode and colour depth cannot be changed while a round is running, so both lists
    // have to be there but refuse input.
    EXPECT_TRUE(video->GetModeList()->IsDisabled());
    EXPECT_TRUE(video->GetDepthList()->IsDisabled());
    ASSERT_TRUE(ClickButton(OptionsCmd_GameTab));
    RunFrames(3);
    auto* game = dynamic_cast<GameOptions*>(options->GetTab(2));
    EXPECT_TRUE(game->GetList(3)->IsDisabled()) << "ready play";

    // Overhead unticked and accepted: the overhead panel hides, the HUD fades back in.
    ASSERT_TRUE(Machine()->ShowOverhead());
    ASSERT_TRUE(overheadShownBefore);
    ASSERT_TRUE(ClickButton(29516));
    RunFrames(2);
    ASSERT_TRUE(ClickButton(OptionsCmd_Accept));
    // The text after the assertion is built only if the wait fails. The dialog is then normally
    // still open, which is why it can be asked whether it was accepted.
    ASSERT_TRUE(RunUntil([&] { return Options() == nullptr; }, 200))
        << options->IsAccepted() << " boxes " << Boxes.size() << (Boxes.empty() ? "" : Boxes.back().Text);
    RunFrames(5);
    EXPECT_FALSE(Hud()->GetOverheadView()->IsShown());
    EXPECT_EQ(RootMessageCount(GM_FADEIN), 1);
    EXPECT_FALSE(SavedMachine().ShowOverhead());

    // Escape cancels.
    options = OpenInRound();
    ASSERT_NE(options, nullptr);
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return Options() == nullptr; }, 200));
    EXPECT_EQ(RootMessageCount(GM_FADEIN), 2);

    // A finished hole closes the dialog as a cancel.
    options = OpenInRound();
    ASSERT_NE(options, nullptr);
    // The message goes straight to the root, so no hole has to be played out to reach this case.
    MessageInput finished;
    finished.Code = GM_HOLEFINISHED;
    Root()->OnMessage(&finished);
    ASSERT_TRUE(RunUntil([&] { return Options() == nullptr; }, 200));
    EXPECT_EQ(RootMessageCount(GM_FADEIN), 3);

    // Course detail: turning automatic off asks; No keeps it on; Yes, another grass entry and
    // accept rebuild the grass grids once and turn the camera off.
    Render()->DynamicCameras(true);
    // Set before the dialog opens, so that its page starts with automatic detail on and there is
    // something to turn off.
    Render()->SetUseAllAutoSettings(true);
    options = OpenInRound();
    ASSERT_NE(options, nullptr);
    auto* course = dynamic_cast<CourseOptions*>(options->GetTab(1));
    ASSERT_NE(course, nullptr);
    ASSERT_TRUE(course->IsAutomatic());
    // Cleared once for the two questions that follow: the first wait needs any box, the second
    // needs exactly two, which proves that the question was asked again after the No.
    Boxes.clear();
    // 7 is the Windows message box result for No; the 6 further down is Yes.
    Answer = [](const ShownBox&) { return 7; };
    ASSERT_TRUE(ClickButton(29566));
    ASSERT_TRUE(RunUntil([&] { return !Boxes.empty(); }, 100));
    RunFrames(2);
    EXPECT_TRUE(course->IsAutomatic());
    EXPECT_TRUE(course->GetAutoBox()->IsSelected());
    Answer = [](const ShownBox&) { return 6; };
    ASSERT_TRUE(ClickButton(29566));
    ASSERT_TRUE(RunUntil([&] { return Boxes.size() == 2; }, 100));
    RunFrames(2);
    ASSERT_FALSE(course->IsAutomatic());
    ComboBoxShell* grass = course->GetList(13);
    ASSERT_FALSE(grass->IsDisabled());
    const int current = grass->GetSelection(0);
    const int another = current == 1 ? 2 : 1;
    ASSERT_TRUE(ChooseRow(grass, another));
    CCourse* played = GetCourseRender()->GetCourse();
    ASSERT_NE(played, nullptr);
    // Both counts are taken just before accept, and the checks look at the increase. Grids built
    // and cameras turned off earlier in the round therefore do not matter.
    const int builds = played->GetGrassGridBuilds();
    const int cameraOffs = RootMessageCount(GM_CAMERAOFF);
    ASSERT_TRUE(ClickButton(OptionsCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Options() == nullptr; }, 200));
    // Once by the options, once more by the hole-load settings test that the camera-off starts.
    EXPECT_EQ(played->GetGrassGridBuilds(), builds + 2);
    EXPECT_EQ(RootMessageCount(GM_CAMERAOFF), cameraOffs + 1);
    // Removed so that a box raised after this point is not answered with Yes by the last lambda.
    Answer = nullptr;
}

} // namespace
} // namespace vxtest
