// Start-up, the single instance, the start-up failures and a normal end.
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

#include "app/AutomationTypeLib.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Language.h"
#include "interfaces/UtilFunctions.h"
#include "platform/ComTypeLib.h"
#include "program/ProgramFixture.h"
#include "shell/AnimationShell.h"
#include "shell/ShellStatics.h"

namespace vxtest {
namespace {

using StartupTest = ProgramTest;

TEST_F(StartupTest, StartsHeadlessWithTheRootEnteredAndTheIntroQueued) {
    ASSERT_TRUE(Start());
    CAppShell* root = Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(GetRootShell(), root);
    EXPECT_TRUE(root->IsEntered());
    EXPECT_TRUE(root->IsInFrontEnd());
    EXPECT_EQ(root->GetTag(), reinterpret_cast<std::intptr_t>(App().GetCommand()));

    // The animation child comes first and animates.
    ASSERT_GE(root->GetChildCount(), 1);
    auto* animation = dynamic_cast<AnimationShell*>(root->GetChildAt(root->GetChildCount() - 1));
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation, root->GetAnimationShell());
    EXPECT_EQ(animation->GetTag(), root->GetTag());

    // The full-screen window, titled by text 129, bound to the message boxes and the display.
    HWND window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetWindowLong(window, GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);
    char title[64] = {};
    GetWindowText(window, title, sizeof title);
    EXPECT_STREQ(title, "Verdanix");
    EXPECT_EQ(GetMBWindow(), window);
    EXPECT_EQ(GetMainHWND(), window);
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.right - rect.left, 1024);
    EXPECT_EQ(rect.bottom - rect.top, 768);
    ASSERT_NE(CGolfKernel::GetKernel(), nullptr);
    EXPECT_NE(CGolfKernel::GetKernel()->MessageManager(), nullptr);
    EXPECT_TRUE(Boxes.empty());

    // The first frame takes the intro movie's id; the root fills the display.
    ASSERT_TRUE(RunFrames(3));
    ASSERT_FALSE(ScreenIds.empty());
    EXPECT_EQ(ScreenIds.front(), Screen_IntroMovie);
    const CRect rootRect(root->GetRect());
    EXPECT_EQ(rootRect.Width(), 1024);
    EXPECT_EQ(rootRect.Height(), 768);
}

TEST_F(StartupTest, DisplayFollowsTheBackendScreenSize) {
    platform::SetScreenSize(1280, 800);
    CMainFrame::SetDisplaySetup([](CDisplay& display) {
        EXPECT_EQ(display.Width(), 1280u);
        EXPECT_EQ(display.Height(), 800u);
    });
    ASSERT_TRUE(Start());
    // Then the front end sets its display mode (1024 x 768): the screen and the window take it.
    RECT rect;
    GetWindowRect(Window(), &rect);
    EXPECT_EQ(rect.right, 1024);
    EXPECT_EQ(rect.bottom, 768);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
}

TEST_F(StartupTest, QuitRequestEndsTheRealLoopWithExitCode1) {
    ASSERT_TRUE(Start());
    Answer = [](const ShownBox&) { return MessageBoxResult_Yes; };
    OnFrame = [this](std::uint64_t frame) {
        if (frame == 5)
            PostMessage(Window(), WM_CLOSE, 0, 0);
    };
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_EQ(Root(), nullptr);
    EXPECT_EQ(Frame(), nullptr);
    EXPECT_EQ(GetRootShell(), nullptr);
    EXPECT_TRUE(BoxShown("Are you sure you want to quit this game?"));
    // Messages after the main frame is gone are answered with 0.
    EXPECT_EQ(MainWndProc(nullptr, WM_CLOSE, 0, 0), 0);
}

TEST_F(StartupTest, AutomationIsUpWhileTheProgramRunsAndEndsWithIt) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(platform::ComInitCount(), 1);
    EXPECT_NE(CComModule::Active(), nullptr);
    const ComTypeLibDesc* lib = nullptr;
    ASSERT_EQ(LoadRegTypeLib(LIBID_ZeltuLib, 1, 0, 1033, &lib), S_OK);
    EXPECT_EQ(lib, &ZeltuTypeLib());

    Answer = [](const ShownBox&) { return MessageBoxResult_Yes; };
    OnFrame = [this](std::uint64_t frame) {
        if (frame == 3)
            PostMessage(Window(), WM_CLOSE, 0, 0);
    };
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_EQ(platform::ComInitCount(), 0);
    EXPECT_EQ(CComModule::Active(), nullptr);
}

TEST_F(StartupTest, AppMainReturnsZeroWhenStartUpFails) {
    CMainFrame::SetDisplaySetup([](CDisplay& display) { display.SetTotalVRAM(CDisplay::_12MB); });
    CGolfApp app;
    EXPECT_EQ(AppMain(nullptr, ""), 0);
    EXPECT_TRUE(BoxShown(TextOfId(25295)));
}

// Video memory: 12 MB or less refuses to start with text 25295; one byte more starts.
TEST_F(StartupTest, VideoMemoryOfTwelveMegabytesOrLessEndsStartUp) {
    struct Case {
        DWORD Bytes;
        bool Starts;
    };
    for (const Case& c : {Case{CDisplay::_12MB, false}, Case{CDisplay::_12MB / 2, false}, Case{0, false},
                          Case{CDisplay::_12MB + 1, true}}) {
        SCOPED_TRACE(c.Bytes);
        Boxes.clear();
        CMainFrame::SetDisplaySetup([&c](CDisplay& display) { display.SetTotalVRAM(c.Bytes); });
        EXPECT_EQ(Start(), c.Starts);
        EXPECT_EQ(BoxShown(TextOfId(25295)), !c.Starts);
        if (!c.Starts) {
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(Boxes[0].Title, "Verdanix");
            EXPECT_EQ(Boxes[0].Style, MessageBoxStyle_OK);
        }
    }
}

TEST_F(StartupTest, NoHardwareAccelerationWarnsAndStarts) {
    CMainFrame::SetDisplaySetup([](CDisplay& display) { display.SetHardware(false); });
    ASSERT_TRUE(Start());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, TextOfId(25296));
    EXPECT_TRUE(RunFrames(2));
}

TEST_F(StartupTest, MissingInstallFolderEndsWithItsMessage) {
    ScopedEnv install("VERDANIX_INSTALL_DIR", (Scratch / "no-install").string());
    EXPECT_FALSE(Start());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, TextOfId(24138) + "Verdanix");
    EXPECT_EQ(Boxes[0].Title, "Verdanix");
}

TEST_F(StartupTest, DisplayModeThatFailsTwiceEndsTheProcessWithExitCode1) {
    EXPECT_EXIT(
        {
            CMainFrame::SetDisplaySetup([](CDisplay& display) { display.FailNextSetModes(2); });
            Answer = [](const ShownBox& box) {
                std::fprintf(stderr, "box %s\n", box.Text.c_str());
                return 1;
            };
            Start();
            std::_Exit(7);
        },
        testing::ExitedWithCode(1), "box The display mode could not be set");
}

// A second start while an instance runs ends at once, saying on the terminal that the game is
// already running: no box, which would wait for an answer under the running copy's window. The
// user data folder (debug log included) is not touched.
TEST_F(StartupTest, SecondInstanceSaysTheGameIsRunningAndEnds) {
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The running instance: holds the guard until told to go.
        close(ready[0]);
        close(release[1]);
        HANDLE guard = CreateMutex(nullptr, TRUE, SingleInstanceMutexName);
        char byte = guard && GetLastError() != ERROR_ALREADY_EXISTS ? 'y' : 'n';
        if (write(ready[1], &byte, 1) != 1)
            _exit(2);
        if (read(release[0], &byte, 1) < 0)
            _exit(2);
        _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'y');

    testing::internal::CaptureStderr();
    EXPECT_FALSE(Start());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Boxes.empty()) << Boxes.front().Text;
    EXPECT_EQ(said, "verdanix: Verdanix is already running.\n");
    EXPECT_FALSE(std::filesystem::exists(Home));
    EXPECT_EQ(GetRootShell(), nullptr);

    close(release[1]);
    close(ready[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // With the first instance gone, the program starts; the refused start ended the automation
    // it had begun.
    EXPECT_TRUE(Start());
    EXPECT_EQ(platform::ComInitCount(), 1);
}

} // namespace
} // namespace vxtest
