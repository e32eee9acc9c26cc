// The loading screen: progress inside its range, what a report draws (with the renderer and in
// the window), opening and closing as a modal box, the close corner that aborts, the course
// picture and the eased status timer.
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "interfaces/Display.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Language.h"
#include "interfaces/MessageManager.h"
#include "interfaces/Render3D.h"
#include "interfaces/SoundCommand.h"
#include "interfaces/TextInfo.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/DrawList.h"
#include "platform/HeadlessBackend.h"
#include "platform/Messages.h"
#include "platform/Window.h"
#include "shell/LoadStatusShell.h"
#include "shell/ShellTestSupport.h"

#ifdef VERDANIX_HAVE_SDL
#include <SDL_image.h>
#endif
#include "common/CourseTestSupport.h"

namespace fs = std::filesystem;
using platform::DrawItem;
using platform::DrawItemKind;

namespace {

struct LoadNote {
    int Code;
    std::intptr_t Param;
    bool operator==(const LoadNote& other) const { return Code == other.Code && Param == other.Param; }
};

class CLoadStatusShellNotingRoot : public CGolfShell {
public:
    CLoadStatusShellNotingRoot() : CGolfShell(CRect(0, 0, 1024, 768)) {}
    bool OnMessage(MessageInput* input) override {
        Messages.push_back(LoadNote{input->Code, input->Param});
        return CGolfShell::OnMessage(input);
    }
    int Count(int code) const {
        int n = 0;
        for (const LoadNote& note : Messages)
            n += note.Code == code ? 1 : 0;
        return n;
    }
    std::vector<LoadNote> Messages;
};

// Answers every box with Answer and counts the boxes asked for.
class CAnsweringManager : public CMessageManager {
public:
    int Show(DWORD textId, DWORD, DWORD) override {
        Asked.push_back(textId);
        if (OnAsk)
            OnAsk();
        return Answer;
    }
    int Answer = MessageBoxResult_Yes;
    std::vector<DWORD> Asked;
    std::function<void()> OnAsk;
};

// A message queue of functions: each pending one is run by the pump; a null one is a quit,
// which stays pending.
class CQueueServices : public shelltest::CFakeAppServices {
public:
    bool HasPendingMessage() override { return !Queue.empty(); }
    bool PumpOneMessage() override {
        ++Pumped;
        if (!Queue.front())
            return false;
        std::function<void()> message = Queue.front();
        Queue.erase(Queue.begin());
        message();
        return true;
    }
    bool FlushInputMessages() override {
        ++Flushes;
        return false;
    }
    // The window shows the drawing list as it is when the frame is presented.
    void PresentFrame() override {
        ++Presented;
        Shown = platform::GetDrawList();
    }
    std::vector<std::function<void()>> Queue;
    int Pumped = 0;
    int Flushes = 0;
    int Presented = 0;
    platform::DrawList Shown;
};

class LoadStatusShellTest : public shelltest::ShellFixture {
protected:
    // Only the test's own pictures (none, unless a test installs some), not the drawn set.
    vxtest::ScopedEnv m_NoArt{"VERDANIX_ART_DIR", (std::filesystem::temp_directory_path() / "verdanix-no-art").string()};

    void SetUp() override {
        shelltest::ShellFixture::SetUp();
        SetAppServices(&Services);
        ASSERT_NE(kernel.BootStrap(&Manager), 0);
        display = new CDisplay;
        SetScreen(ScreenMode_1024x768);
        root = new CLoadStatusShellNotingRoot;
        SetRootShell(root);
        kernel.SoundManager()->ClearRequests();
        platform::ClearDrawList();
    }
    void TearDown() override {
        delete root;
        root = nullptr;
        delete display;
        display = nullptr;
        DeleteTextureCache();
        shelltest::ShellFixture::TearDown();
    }
    void SetScreen(ScreenModeE mode) {
        ASSERT_EQ(display->SetMode(mode, BitDepth_32, false, false, D3DSWAPEFFECT_DISCARD), D3D_OK);
        if (root) {
            const CRect full = display->FullScreenRect();
            root->SetPosition(full.TopLeft(), full.Size());
        }
    }
    // The fast blits of the last presented frame.
    static std::vector<CDrawRecord> Blits() {
        std::vector<CDrawRecord> blits;
        for (const CDrawRecord& r : gpRenderer->GetPresentedRecords())
            if (r.Kind == DrawKind::FastBlt)
                blits.push_back(r);
        return blits;
    }
    // The right edge of the drawn progress bar, in screen pixels.
    static float BarRight() {
        for (const CDrawRecord& r : Blits())
            if (r.PictureId == 11164)
                return r.ScreenQuad[4];
        return NAN;
    }
    std::vector<int> Played() {
        std::vector<int> played;
        for (const SoundRequest& r : kernel.SoundManager()->GetRequests())
            if (r.What == SoundRequest::PlayInterface)
                played.push_back(r.Value);
        return played;
    }
    MouseInput Press(int x, int y) {
        MouseInput input;
        input.Message = WM_LBUTTONDOWN;
        input.Buttons = MK_LBUTTON;
        input.Point = POINT{x, y};
        return input;
    }

    CGolfKernel kernel;
    CAnsweringManager Manager;
    CQueueServices Services;
    CDisplay* display = nullptr;
    CLoadStatusShellNotingRoot* root = nullptr;
};

TEST_F(LoadStatusShellTest, ProgressFollowsTheReportsInsideTheRange) {
    enum Op { Range, Report };
    struct Step {
        Op op;
        float a, b;
        float progress;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"absolute in a range", {{Range, 0.2f, 0.6f, 0.0f}, {Report, 0.5f, 0, 0.4f}, {Report, 0.1f, 0, 0.4f}}},
        {"range from the current progress", {{Report, 0.4f, 0, 0.4f}, {Range, -1.0f, 1.0f, 0.4f},
                                             {Report, 0.5f, 0, 0.7f}}},
        {"relative steps", {{Report, 0.3f, 0, 0.3f}, {Report, -0.1f, 0, 0.4f}, {Report, -1.0f, 0, 1.0f}}},
        // A step is a share of the range and never leaves it.
        {"relative step in a range", {{Range, 0.2f, 0.6f, 0}, {Report, 0.5f, 0, 0.4f}, {Report, -0.1f, 0, 0.44f},
                                      {Report, -0.5f, 0, 0.6f}, {Report, -0.5f, 0, 0.6f}}},
        {"a step below the range starts at the range", {{Range, 0.5f, 0.6f, 0}, {Report, -0.1f, 0, 0.5f}}},
        {"absolute beyond the range", {{Range, 0.0f, 0.5f, 0}, {Report, 1.5f, 0, 0.5f}}},
        {"never backwards", {{Report, 0.8f, 0, 0.8f}, {Range, 0.0f, 1.0f, 0.8f}, {Report, 0.2f, 0, 0.8f}}},
        {"nothing from not a number", {{Report, 0.3f, 0, 0.3f}, {Report, NAN, 0, 0.3f}}},
    };
    for (const Case& c : cases) {
        LoadStatusShell box;
        for (const Step& s : c.steps) {
            if (s.op == Range)
                box.SetRange(s.a, s.b);
            else
                EXPECT_TRUE(box.Update(s.a, ".\\Test", 1)) << c.name;
            EXPECT_NEAR(box.GetProgress(), s.progress, 1e-6) << c.name;
        }
        EXPECT_LE(box.GetProgress(), 1.0f) << c.name;
        // The bar drawn last shows the progress (300 design pixels when full).
        if (box.GetProgress() > 0.0f) {
            EXPECT_NEAR(BarRight(), 363.0f + 300.0f * box.GetProgress(), 1e-3) << c.name;
        }
    }
}

TEST_F(LoadStatusShellTest, AReportDrawsTheScreenScaledToTheDisplay) {
    SetScreen(ScreenMode_800x600);
    LoadStatusShell box("Loading the course");
    box.SetRange(0.0f, 1.0f);
    const int presented = gpRenderer->GetPresentCount();
    ASSERT_TRUE(box.Update(0.5f, ".\\Test", 2));
    EXPECT_EQ(gpRenderer->GetPresentCount(), presented + 1);

    const auto& frame = gpRenderer->GetPresentedRecords();
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(frame[0].Kind, DrawKind::Clear);
    EXPECT_EQ(frame[0].ClearFlags, 3u);
    const std::vector<CDrawRecord> blits = Blits();
    const DWORD order[] = {1011, 11160, 1022, 1023, 11165, 11168, 11169, 11166, 11167, 11164};
    ASSERT_EQ(blits.size(), std::size(order));
    const float xs = 800.0f / 1024.0f, ys = 600.0f / 768.0f;
    for (size_t i = 0; i < blits.size(); ++i) {
        EXPECT_EQ(blits[i].PictureId, order[i]) << i;
        EXPECT_EQ(blits[i].Count, 6) << i;
        EXPECT_EQ(blits[i].DestinationBlend, 6u) << i;
        // The course picture fades in with the progress.
        EXPECT_FLOAT_EQ(blits[i].Alpha, order[i] == 11160 ? 0.5f : 1.0f) << i;
    }
    // The bar: left 363, top 371, bottom 411, right 363 + 150, in screen pixels.
    const CDrawRecord& bar = blits.back();
    EXPECT_FLOAT_EQ(bar.ScreenQuad[0], 363.0f * xs);
    EXPECT_FLOAT_EQ(bar.ScreenQuad[1], 411.0f * ys);
    EXPECT_FLOAT_EQ(bar.ScreenQuad[3], 371.0f * ys);
    EXPECT_FLOAT_EQ(bar.ScreenQuad[4], 513.0f * xs);
    // The message, centred over the bar.
    TextInfo* text = box.GetProgressText();
    std::string shown;
    EXPECT_STREQ(text->GetText(shown), "Loading the course");
    EXPECT_EQ(text->GetRect(), CRect(283, 273, 503, 285));

    // Drawing is off, or a scene is open: the frame is skipped and drawn at the next report.
    box.SetFlag(0);
    EXPECT_TRUE(box.Update(0.6f, ".\\Test", 3));
    EXPECT_EQ(gpRenderer->GetPresentCount(), presented + 1);
    box.SetFlag(1);
    ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
    EXPECT_TRUE(box.Update(0.7f, ".\\Test", 4));
    gpRenderer->EndScene();
    EXPECT_EQ(gpRenderer->GetPresentCount(), presented + 1);
    EXPECT_TRUE(box.Update(0.8f, ".\\Test", 5));
    EXPECT_EQ(gpRenderer->GetPresentCount(), presented + 2);
    EXPECT_NEAR(BarRight(), (363.0f + 240.0f) * xs, 1e-3);
}

// A design rectangle on a screen of the scale, rounded as the window's list has it.
RECT OnScreen(float left, float top, float right, float bottom, float xs, float ys) {
    return RECT{static_cast<LONG>(std::lround(left * xs)), static_cast<LONG>(std::lround(top * ys)),
                static_cast<LONG>(std::lround(right * xs)), static_cast<LONG>(std::lround(bottom * ys))};
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Show(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

// The pictures under the bar, in drawing order: id, design rectangle, fade (negative: the progress).
struct ShownPicture {
    DWORD Id;
    float Left, Top, Right, Bottom;
    float Fade;
};
constexpr ShownPicture ShownPictures[] = {
    {1011, 0, 0, 1024, 768, 1.0f},    {11160, 0, 0, 1024, 768, -1.0f},  {1022, 0, 0, 1024, 128, 1.0f},
    {1023, 0, 640, 1024, 774, 1.0f},  {11165, 116, 106, 909, 186, 1.0f}, {11168, 314, 323, 709, 458, 1.0f},
    {11169, 351, 348, 685, 374, 1.0f}, {11166, 360, 369, 663, 412, 1.0f}, {11167, 359, 368, 666, 415, 1.0f},
};

// Each drawn report also shows the screen in the window: the pictures by id at their rectangles
// and fades over the frame's clear, the bar (no picture file here: a panel filled to the
// progress), the message where the renderer wrote it, in its colour; then a frame is presented.
TEST_F(LoadStatusShellTest, AReportShowsTheSameScreenInTheWindow) {
    struct Case {
        ScreenModeE mode;
        float width, height;
    };
    for (const Case& c : {Case{ScreenMode_1024x768, 1024, 768}, Case{ScreenMode_800x600, 800, 600}}) {
        SetScreen(c.mode);
        const float xs = c.width / 1024.0f, ys = c.height / 768.0f;
        Services.Presented = 0;
        LoadStatusShell box("Loading the course");
        int presented = 0;
        for (const float progress : {0.25f, 0.5f, 1.0f}) {
            const std::string at = std::to_string(c.width) + " at " + std::to_string(progress);
            ASSERT_TRUE(box.Update(progress, ".\\Test", 1));
            EXPECT_EQ(Services.Presented, ++presented) << at;
            // What was presented is what the window keeps.
            const platform::DrawList& list = Services.Shown;
            ASSERT_EQ(list.Items.size(), platform::GetDrawList().Items.size()) << at;
            EXPECT_EQ(list.Background, RGB(0, 0, 0)) << at << ": the renderer's clear";

            ASSERT_EQ(list.Items.size(), std::size(ShownPictures) + 3) << at;
            for (size_t i = 0; i < std::size(ShownPictures); ++i) {
                const ShownPicture& p = ShownPictures[i];
                const DrawItem& item = list.Items[i];
                EXPECT_EQ(item.Kind, DrawItemKind::Image) << at << " " << p.Id;
                EXPECT_EQ(item.ImageId, p.Id) << at << " " << i;
                const RECT want = OnScreen(p.Left, p.Top, p.Right, p.Bottom, xs, ys);
                EXPECT_TRUE(SameRect(item.Rect, want)) << at << " " << p.Id << ": " << Show(item.Rect);
                EXPECT_FLOAT_EQ(item.Alpha, p.Fade < 0.0f ? progress : p.Fade) << at << " " << p.Id;
            }
            // The bar: its panel, and the part the progress fills.
            const DrawItem& panel = list.Items[std::size(ShownPictures)];
            const DrawItem& filled = list.Items[std::size(ShownPictures) + 1];
            EXPECT_EQ(panel.Kind, DrawItemKind::Rectangle) << at;
            EXPECT_TRUE(SameRect(panel.Rect, OnScreen(363, 371, 663, 411, xs, ys))) << at << ": " << Show(panel.Rect);
            EXPECT_EQ(filled.Kind, DrawItemKind::Rectangle) << at;
            EXPECT_TRUE(SameRect(filled.Rect, OnScreen(363, 371, 363 + 300 * progress, 411, xs, ys)))
                << at << ": " << Show(filled.Rect);
            EXPECT_NE(filled.Fill, panel.Fill) << at;
            // The message, centred above the bar, black, in the screen's point size.
            const DrawItem& text = list.Items.back();
            EXPECT_EQ(text.Kind, DrawItemKind::Text) << at;
            EXPECT_EQ(text.Text, "Loading the course") << at;
            const RECT textRect{static_cast<LONG>(363 * xs), static_cast<LONG>(350 * ys), static_cast<LONG>(645 * xs),
                                static_cast<LONG>(366 * ys)};
            EXPECT_TRUE(SameRect(text.Rect, textRect)) << at << ": " << Show(text.Rect);
            EXPECT_EQ(text.Format, 0x25u) << at;
            EXPECT_EQ(text.Color, RGB(0, 0, 0)) << at;
            EXPECT_EQ(text.PointSize, static_cast<int>(12.0f * ys)) << at;
            EXPECT_EQ(text.Font, "QVX Sans") << at;
        }
    }
}

TEST_F(LoadStatusShellTest, AtTheStartTheCourseIsNotShownAndTheBarIsEmpty) {
    LoadStatusShell box("Starting");
    ASSERT_TRUE(box.Update(0.0f, ".\\Test", 1));
    ASSERT_EQ(Services.Presented, 1);
    const std::vector<DrawItem>& items = Services.Shown.Items;
    for (const DrawItem& item : items)
        EXPECT_NE(item.ImageId, 11160u) << "the course picture at fade 0";
    // The pictures but the course's, the bar's panel without a filled part, the message.
    ASSERT_EQ(items.size(), std::size(ShownPictures) - 1 + 2);
    EXPECT_TRUE(SameRect(items[items.size() - 2].Rect, RECT{363, 371, 663, 411}));
    EXPECT_EQ(items.back().Text, "Starting");
}

TEST_F(LoadStatusShellTest, AReportThatDrawsNothingPresentsNothing) {
    LoadStatusShell box("Loading");
    ASSERT_TRUE(box.Update(0.3f, ".\\Test", 1));
    ASSERT_EQ(Services.Presented, 1);
    const size_t shown = platform::GetDrawList().Items.size();
    box.SetFlag(0);
    EXPECT_TRUE(box.Update(0.5f, ".\\Test", 2));
    box.SetFlag(1);
    ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
    EXPECT_TRUE(box.Update(0.6f, ".\\Test", 3));
    gpRenderer->EndScene();
    EXPECT_TRUE(box.Update(0.2f, ".\\Test", 4)) << "behind the progress: nothing to draw";
    box.SetQuiet(true);
    EXPECT_TRUE(box.Update(0.7f, ".\\Test", 5));
    EXPECT_EQ(Services.Presented, 1);
    EXPECT_EQ(platform::GetDrawList().Items.size(), shown);
}

TEST_F(LoadStatusShellTest, TheFirstReportOpensTheScreenAndOnlyAnOpenedScreenSaysItCloses) {
    {
        LoadStatusShell box;
        EXPECT_FALSE(box.IsOpened());
        EXPECT_EQ(root->GetChildCount(), 0);
    }
    EXPECT_EQ(root->Count(GM_MODALOPENED), 0);
    EXPECT_EQ(root->Count(GM_MODALCLOSED), 0) << "a screen never shown closed";

    auto* box = new LoadStatusShell;
    box->SetQuiet(true);
    const int presented = gpRenderer->GetPresentCount();
    EXPECT_TRUE(box->Update(0.5f, ".\\Test", 1));
    EXPECT_FALSE(box->IsOpened());
    EXPECT_FLOAT_EQ(box->GetProgress(), 0.0f);
    EXPECT_EQ(gpRenderer->GetPresentCount(), presented);

    box->SetQuiet(false);
    EXPECT_TRUE(box->Update(0.5f, ".\\Test", 2));
    EXPECT_TRUE(box->IsOpened());
    EXPECT_EQ(GetFocusShell(), box);
    ASSERT_EQ(root->GetChildCount(), 1);
    EXPECT_EQ(root->GetFirstChild(), box);
    EXPECT_EQ(box->GetLayer(), 10u);
    EXPECT_EQ(root->Count(GM_MODALOPENED), 1);
    EXPECT_TRUE(box->Update(0.6f, ".\\Test", 3));
    EXPECT_EQ(root->Count(GM_MODALOPENED), 1);
    EXPECT_FALSE(box->OnKey(nullptr));

    // Deleted through the reporter interface, as its creators do.
    LoadStatus* status = box;
    delete status;
    EXPECT_EQ(root->Count(GM_MODALCLOSED), 1);
    EXPECT_EQ(root->Count(GM_NET_POLLNOW), 1);
    EXPECT_EQ(GetFocusShell(), nullptr);
    EXPECT_EQ(root->GetChildCount(), 0);
}

TEST_F(LoadStatusShellTest, BeginWithMessageOpensSetsTheMessageAndHandlesTheWaitingMessages) {
    LoadStatusShell box;
    int handled = 0;
    Services.Queue = {[&] { ++handled; }, [&] { ++handled; }};
    EXPECT_TRUE(box.BeginWithMessage(24235));
    EXPECT_TRUE(box.IsOpened());
    EXPECT_EQ(handled, 2);
    std::string text;
    GetString(24235, text);
    EXPECT_EQ(box.GetMessageText(), text);
    EXPECT_TRUE(box.BeginWithMessage(24236));
    EXPECT_EQ(root->Count(GM_MODALOPENED), 1);

    // The next report shows the message.
    box.SetText("STARTING COLOR MAP GENERATION");
    EXPECT_TRUE(box.Update(-0.02f, ".\\SessionShell", 96));
    std::string shown;
    EXPECT_STREQ(box.GetProgressText()->GetText(shown), "STARTING COLOR MAP GENERATION");

    // A quit taken while pumping stops the pump; it stays for the outer loop.
    Services.Queue = {nullptr, [&] { ++handled; }};
    EXPECT_TRUE(box.Update(0.5f, ".\\Test", 1));
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(Services.Queue.size(), 2u);
    Services.Queue.clear();
}

TEST_F(LoadStatusShellTest, TheCloseCornerOfTheRealScreenAsksAndAborts) {
    struct Case {
        ScreenModeE mode;
        int fromRight, fromTop;
        int answer;
        bool asked, aborted;
    };
    const Case cases[] = {
        {ScreenMode_1024x768, 10, 10, MessageBoxResult_Yes, true, true},
        {ScreenMode_1024x768, 10, 10, MessageBoxResult_No, true, false},
        {ScreenMode_1024x768, 30, 10, MessageBoxResult_Yes, false, false},
        {ScreenMode_1024x768, 10, 30, MessageBoxResult_Yes, false, false},
        {ScreenMode_1024x768, 0, 10, MessageBoxResult_Yes, false, false}, // off the screen
        // The corner is the screen's, not the 1024 x 768 design's.
        {ScreenMode_1600x1200, 10, 10, MessageBoxResult_Yes, true, true},
        {ScreenMode_800x600, 10, 10, MessageBoxResult_Yes, true, true},
    };
    for (const Case& c : cases) {
        SetScreen(c.mode);
        const CRect screen = display->FullScreenRect();
        Manager.Asked.clear();
        Manager.Answer = c.answer;
        Services.Flushes = 0;
        kernel.SoundManager()->ClearRequests();
        LoadStatusShell box;
        ASSERT_TRUE(box.Update(0.1f, ".\\Test", 1));
        MouseInput press = Press(screen.right - c.fromRight, screen.top + c.fromTop);
        const bool taken = box.OnMouse(&press);
        EXPECT_EQ(taken, c.asked) << c.mode << " " << c.fromRight << "," << c.fromTop;
        EXPECT_EQ(Manager.Asked.size(), c.asked ? 1u : 0u) << c.mode;
        EXPECT_EQ(box.IsAborted(), c.aborted) << c.mode;
        EXPECT_EQ(box.Update(0.2f, ".\\Test", 2), !c.aborted) << c.mode;
        if (c.asked) {
            EXPECT_EQ(Played(), std::vector<int>{InterfaceSound_ButtonClick});
            EXPECT_EQ(Services.Flushes, 1);
        }
    }
    // Other mouse events and buttons do not ask.
    SetScreen(ScreenMode_1024x768);
    LoadStatusShell box;
    Manager.Asked.clear();
    MouseInput up = Press(1014, 10);
    up.Message = WM_LBUTTONUP;
    box.OnMouse(&up);
    MouseInput right = Press(1014, 10);
    right.Message = WM_RBUTTONDOWN;
    box.OnMouse(&right);
    EXPECT_TRUE(Manager.Asked.empty());
}

TEST_F(LoadStatusShellTest, AnAbortOnceChosenStays) {
    LoadStatusShell box;
    ASSERT_TRUE(box.Update(0.1f, ".\\Test", 1));
    MouseInput press = Press(1014, 10);
    Manager.Answer = MessageBoxResult_Yes;
    box.OnMouse(&press);
    Manager.Answer = MessageBoxResult_No;
    box.OnMouse(&press);
    EXPECT_EQ(Manager.Asked.size(), 2u);
    EXPECT_TRUE(box.IsAborted());
    EXPECT_FALSE(box.Update(0.5f, ".\\Test", 2));
    EXPECT_FALSE(box.BeginWithMessage(24235));
    // The load still moves the bar; it is the load's own code that stops.
    EXPECT_FLOAT_EQ(box.GetProgress(), 0.5f);
}

TEST_F(LoadStatusShellTest, TheCoursePictureComesFromTheSelectedCourse) {
    struct Case {
        const char* guid;
        DWORD picture;
    };
    const Case cases[] = {
        {"{439FAB7F-8287-46C7-BFFA-8760E32E6666}", 11182}, // shipped, in the table
        {"{00490633-A798-436C-9585-FEE03ECB4046}", 11183},
        {"{0E83584A-91A8-4e5b-9D79-4EB81AD5EB76}", 11160}, // shipped, not in the table
        {NotShippedGuid, 11160}, // no such course
    };
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    ASSERT_NE(settings, nullptr);
    for (const Case& c : cases) {
        settings->CourseGuid(Guid(c.guid));
        LoadStatusShell box;
        EXPECT_EQ(box.GetPictureId(LoadStatusShell::Picture_Course), c.picture) << c.guid;
    }
    // Every row of the table, in either case of letters.
    EXPECT_EQ(LoadStatusShell::CoursePicture(nullptr), 11160u);
    const GUID last = Guid("{e98413ec-6fc9-44F6-a69e-de822ff1328c}");
    EXPECT_EQ(LoadStatusShell::CoursePicture(&last), 11191u);
    const GUID first = Guid("{CCCD0860-29D9-43D4-9017-910A38D9EEE9}");
    EXPECT_EQ(LoadStatusShell::CoursePicture(&first), 11180u);
}

TEST(LoadStatusShellNoKernel, WithoutAnEngineTheScreenShowsTheDefaultPicture) {
    LoadStatusShell box;
    EXPECT_EQ(box.GetPictureId(LoadStatusShell::Picture_Course), 11160u);
    EXPECT_FALSE(box.IsStatusThreadOn());
    // No display: reports go on without drawing.
    EXPECT_TRUE(box.Update(0.5f, ".\\Test", 1));
    EXPECT_FLOAT_EQ(box.GetProgress(), 0.5f);
    SetRootShell(nullptr);
}

constexpr COLORREF BarColour = RGB(200, 40, 40);

// An install folder of its own with an image file for the bar picture (11164) and none for the
// others, and the headless backend, which can take screenshots.
class LoadStatusWindowTest : public LoadStatusShellTest {
protected:
    void SetUp() override {
        const fs::path install = vxtest::MakeTempDir("install");
        fs::create_directories(install / "data" / "bitmaps");
        WriteBarPicture(install / "data" / "bitmaps" / "11164.png");
        m_Install = std::make_unique<vxtest::ScopedEnv>("VERDANIX_INSTALL_DIR", install.string());
        platform::SetBackend(std::make_unique<platform::CHeadlessBackend>());
        LoadStatusShellTest::SetUp();
    }
    void TearDown() override {
        LoadStatusShellTest::TearDown();
        platform::SetBackend(nullptr);
        m_Install.reset();
    }
    // A solid picture smaller than the bar: it is scaled to it.
    static void WriteBarPicture(const fs::path& path) {
#ifdef VERDANIX_HAVE_SDL
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 30, 4, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(image, nullptr);
        SDL_FillRect(image, nullptr,
                     SDL_MapRGBA(image->format, platform::RedOf(BarColour), platform::GreenOf(BarColour),
                                 platform::BlueOf(BarColour), 255));
        ASSERT_EQ(IMG_SavePNG(image, path.string().c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(image);
#else
        vxtest::WriteFile(path, "png");
#endif
    }
    std::unique_ptr<vxtest::ScopedEnv> m_Install;
};

#ifdef VERDANIX_HAVE_SDL
// The colour of a pixel of a PNG file (black when it cannot be read).
COLORREF PixelOf(const fs::path& png, int x, int y) {
    COLORREF colour = RGB(0, 0, 0);
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded)
        return colour;
    if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
        if (x >= 0 && y >= 0 && x < rgba->w && y < rgba->h) {
            const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            colour = RGB(p[0], p[1], p[2]);
        }
        SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(loaded);
    return colour;
}
#endif

// With its image file the bar is that picture over the filled part only, the part of the
// picture the progress fills; on a screenshot the bar's pixels follow the progress.
TEST_F(LoadStatusWindowTest, TheBarPictureShowsTheFilledPartAndTheScreenshotFollowsIt) {
    struct Case {
        float progress;
        bool middleFilled; // x = 513, the middle of the bar
    };
    const fs::path shots = vxtest::MakeTempDir("shots");
    for (const Case& c : {Case{0.25f, false}, Case{0.75f, true}}) {
        const std::string at = "at " + std::to_string(c.progress);
        LoadStatusShell box("Loading the course");
        const int presented = Services.Presented;
        ASSERT_TRUE(box.Update(c.progress, ".\\Test", 1));
        ASSERT_EQ(Services.Presented, presented + 1) << at;
        const std::vector<DrawItem>& items = platform::GetDrawList().Items;
        ASSERT_EQ(items.size(), std::size(ShownPictures) + 2) << at << ": the pictures, the bar, the message";
        const DrawItem& bar = items[std::size(ShownPictures)];
        EXPECT_EQ(bar.Kind, DrawItemKind::Image) << at;
        EXPECT_EQ(bar.ImageId, 11164u) << at;
        EXPECT_FALSE(bar.ImagePath.empty()) << at;
        const LONG right = std::lround(363.0f + 300.0f * c.progress);
        EXPECT_TRUE(SameRect(bar.Rect, RECT{363, 371, right, 411})) << at << ": " << Show(bar.Rect);
        EXPECT_FLOAT_EQ(bar.SourceLeft, 0.0f) << at;
        EXPECT_NEAR(bar.SourceRight, c.progress, 1e-2) << at;
        EXPECT_FLOAT_EQ(bar.SourceTop, 0.0f) << at;
        EXPECT_FLOAT_EQ(bar.SourceBottom, 1.0f) << at;
        EXPECT_EQ(items.back().Text, "Loading the course") << at;

#ifdef VERDANIX_HAVE_SDL
        const fs::path png = shots / ("load-" + std::to_string(static_cast<int>(c.progress * 100)) + ".png");
        ASSERT_TRUE(platform::SaveScreenshot(png.string())) << at;
        EXPECT_EQ(PixelOf(png, 370, 391), BarColour) << at << ": the start of the bar";
        EXPECT_EQ(PixelOf(png, 513, 391) == BarColour, c.middleFilled) << at << ": the middle of the bar";
        EXPECT_NE(PixelOf(png, right + 2, 391), BarColour) << at << ": past the filled part";
        EXPECT_NE(PixelOf(png, 655, 391), BarColour) << at << ": the end of the bar";
#endif
    }
}

// "EnableStatusThread" = 1: a timer on the main thread eases the bar toward relative progress.
class LoadStatusTimerTest : public LoadStatusShellTest {
protected:
    void SetUp() override {
        const auto install = vxtest::MakeTempDir("install");
        vxtest::WriteFile(install / "Bin" / "KZ.ini", "[KZ]\nEnableStatusThread=1\n");
        m_Install = std::make_unique<vxtest::ScopedEnv>("VERDANIX_INSTALL_DIR", install.string());
        platform::ResetWindowing();
        platform::UseVirtualClock(true, 1000);
        LoadStatusShellTest::SetUp();
    }
    void TearDown() override {
        LoadStatusShellTest::TearDown();
        platform::UseVirtualClock(false);
        platform::ResetWindowing();
        m_Install.reset();
    }
    // Lets the clock run and the main thread look at its queue, which runs the due timers.
    static void Tick(int ms) {
        platform::AdvanceClock(ms);
        MSG msg;
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    }
    std::unique_ptr<vxtest::ScopedEnv> m_Install;
};

TEST_F(LoadStatusTimerTest, RelativeReportsAreEasedByTheTimerAndAbsoluteOnesShowAtOnce) {
    auto* box = new LoadStatusShell;
    ASSERT_TRUE(box->IsStatusThreadOn());
    const int presented = gpRenderer->GetPresentCount();
    ASSERT_TRUE(box->Update(-0.5f, ".\\GameShell.cpp", 10));
    EXPECT_FLOAT_EQ(box->GetProgress(), 0.5f);
    EXPECT_FLOAT_EQ(box->GetShownProgress(), 0.0f);
    EXPECT_EQ(gpRenderer->GetPresentCount(), presented) << "a relative report leaves the drawing to the timer";
    EXPECT_EQ(Services.Presented, 0);

    Tick(499);
    EXPECT_EQ(gpRenderer->GetPresentCount(), presented);
    Tick(1);
    EXPECT_EQ(gpRenderer->GetPresentCount(), presented + 1);
    EXPECT_FLOAT_EQ(box->GetShownProgress(), 0.075f);
    EXPECT_NEAR(BarRight(), 363.0f + 300.0f * 0.075f, 1e-3);
    // The window shows the eased bar too (without a message its filled part comes last).
    ASSERT_EQ(Services.Presented, 1);
    ASSERT_FALSE(Services.Shown.Items.empty());
    const DrawItem& filled = Services.Shown.Items.back();
    EXPECT_EQ(filled.Kind, DrawItemKind::Rectangle);
    EXPECT_TRUE(SameRect(filled.Rect, OnScreen(363, 371, 363 + 300 * 0.075f, 411, 1, 1))) << Show(filled.Rect);
    Tick(500);
    EXPECT_FLOAT_EQ(box->GetShownProgress(), 0.075f + 0.425f * 0.15f);

    ASSERT_TRUE(box->Update(0.8f, ".\\Test", 11));
    EXPECT_FLOAT_EQ(box->GetShownProgress(), 0.8f);
    EXPECT_NEAR(BarRight(), 363.0f + 240.0f, 1e-3);
    const int drawn = gpRenderer->GetPresentCount();
    Tick(500);
    EXPECT_EQ(gpRenderer->GetPresentCount(), drawn + 1);
    EXPECT_FLOAT_EQ(box->GetShownProgress(), 0.8f);

    // Deleting the screen stops its timer.
    delete box;
    Tick(2000);
    EXPECT_EQ(gpRenderer->GetPresentCount(), drawn + 1);
}

} // namespace
