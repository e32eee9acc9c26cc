// The loading screen: progress inside its range, what a report draws, opening and closing as a
// modal box, the close corner that aborts, the course picture and the eased status timer.
#include <cmath>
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
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Window.h"
#include "shell/LoadStatusShell.h"
#include "shell/ShellTestSupport.h"

namespace {

struct Note {
    int Code;
    std::intptr_t Param;
    bool operator==(const Note& other) const { return Code == other.Code && Param == other.Param; }
};

class CNotingRoot : public CGolfShell {
public:
    CNotingRoot() : CGolfShell(CRect(0, 0, 1024, 768)) {}
    bool OnMessage(MessageInput* input) override {
        Messages.push_back(Note{input->Code, input->Param});
        return CGolfShell::OnMessage(input);
    }
    int Count(int code) const {
        int n = 0;
        for (const Note& note : Messages)
            n += note.Code == code ? 1 : 0;
        return n;
    }
    std::vector<Note> Messages;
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
    std::vector<std::function<void()>> Queue;
    int Pumped = 0;
    int Flushes = 0;
};

class LoadStatusShellTest : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        shelltest::ShellFixture::SetUp();
        SetAppServices(&Services);
        ASSERT_NE(kernel.BootStrap(&Manager), 0);
        display = new CDisplay;
        SetScreen(ScreenMode_1024x768);
        root = new CNotingRoot;
        SetRootShell(root);
        kernel.SoundManager()->ClearRequests();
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
    CNotingRoot* root = nullptr;
};

GUID Guid(const char* text) {
    GUID guid{};
    EXPECT_EQ(CGUIDUtils::GUIDFromString(text, &guid), S_OK);
    return guid;
}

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
        if (box.GetProgress() > 0.0f)
            EXPECT_NEAR(BarRight(), 363.0f + 300.0f * box.GetProgress(), 1e-3) << c.name;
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
        {"{1CBDE80A-5F0D-4C6A-AB3F-F67B4D185ECD}", 11160}, // no such course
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

    Tick(499);
    EXPECT_EQ(gpRenderer->GetPresentCount(), presented);
    Tick(1);
    EXPECT_EQ(gpRenderer->GetPresentCount(), presented + 1);
    EXPECT_FLOAT_EQ(box->GetShownProgress(), 0.075f);
    EXPECT_NEAR(BarRight(), 363.0f + 300.0f * 0.075f, 1e-3);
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
