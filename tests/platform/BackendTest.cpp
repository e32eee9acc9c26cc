#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "platform/Clock.h"
#include "platform/HeadlessBackend.h"
#include "platform/WindowFixture.h"

using vxtest::PlatformTest;

namespace {

class Backend : public PlatformTest {};

} // namespace

TEST_F(Backend, HeadlessIsChosenUnlessTheEnvironmentNamesAnother) {
    EXPECT_STREQ(platform::GetBackend().GetName(), "headless");
    EXPECT_FALSE(platform::GetBackend().ShowsWindow()) << "nothing is shown, nobody looks";
    {
        vxtest::ScopedEnv env("VERDANIX_BACKEND", "no-such-backend");
        platform::SetBackend(nullptr);
        EXPECT_STREQ(platform::GetBackend().GetName(), "headless") << "an unknown name falls back";
    }
}

TEST_F(Backend, AnSdlBackendThatCannotStartFallsBackToHeadlessAndSaysSo) {
    // Without SDL in the build, or with a video driver SDL does not have. The program asks
    // whether the window it wanted was refused, and ends when it was.
    vxtest::ScopedEnv backend("VERDANIX_BACKEND", "sdl");
    vxtest::ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
    platform::SetBackend(nullptr);
    EXPECT_STREQ(platform::GetBackend().GetName(), "headless");
    EXPECT_TRUE(platform::WindowBackendRefused());
    platform::SetBackend(std::make_unique<platform::CHeadlessBackend>());
    EXPECT_FALSE(platform::WindowBackendRefused());
}

// A display set and no backend named: headless, as every test runs, unless the program's own
// start prefers a window there; then it is the window's backend, refused as a named one is
// when it cannot open (here SDL has no such driver).
TEST_F(Backend, ADisplayChoosesTheWindowOnlyWhenTheProgramPrefersIt) {
    vxtest::ScopedEnv backend("VERDANIX_BACKEND", "");
    vxtest::ScopedEnv display("DISPLAY", ":99");
    vxtest::ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
    platform::SetBackend(nullptr);
    EXPECT_STREQ(platform::GetBackend().GetName(), "headless");
    EXPECT_FALSE(platform::WindowBackendRefused());

    platform::PreferWindowWhereDisplayed();
    platform::SetBackend(nullptr);
    EXPECT_STREQ(platform::GetBackend().GetName(), "headless");
#ifdef VERDANIX_HAVE_SDL
    EXPECT_TRUE(platform::WindowBackendRefused()) << "the window was tried";
#else
    EXPECT_FALSE(platform::WindowBackendRefused()) << "no window support: headless is all there is";
#endif
    platform::PreferWindowWhereDisplayed(false);
    platform::SetBackend(std::make_unique<platform::CHeadlessBackend>());
}

// With no frame step the headless backend keeps the pace of a window: on the virtual clock
// each frame comes a frame's time after the last, and a frame late already waits no longer.
TEST_F(Backend, HeadlessFramesWaitForTheirTime) {
    std::vector<std::uint64_t> times;
    platform::SetFrameStep(0);
    platform::SetFrameHook([&](std::uint64_t) { times.push_back(platform::ClockMicros()); });
    platform::PresentFrame(nullptr);
    platform::PresentFrame(nullptr);
    platform::AdvanceClock(40); // a slow frame
    platform::PresentFrame(nullptr);
    platform::PresentFrame(nullptr);
    ASSERT_EQ(times.size(), 4u);
    EXPECT_EQ(times[1] - times[0], platform::HeadlessFrameMicros);
    EXPECT_EQ(times[2] - times[1], 40'000u);
    EXPECT_EQ(times[3] - times[2], platform::HeadlessFrameMicros);
}

TEST_F(Backend, TopLevelWindowsHaveANativeSideAndChildrenDoNot) {
    RegisterRecorder();
    auto* headless = dynamic_cast<platform::CHeadlessBackend*>(&platform::GetBackend());
    ASSERT_NE(headless, nullptr);
    const HWND top = MakeWindow();
    MakeWindow(WS_CHILD, 0, 0, 5, 5, top);
    EXPECT_EQ(headless->GetNativeWindowCount(), 1);
    DestroyWindow(top);
    EXPECT_EQ(headless->GetNativeWindowCount(), 0);
}

TEST_F(Backend, PresentedFramesAreCountedSteppedAndHooked) {
    std::vector<std::pair<std::uint64_t, DWORD>> seen;
    platform::SetFrameStep(16);
    platform::SetFrameHook([&](std::uint64_t frame) { seen.emplace_back(frame, GetTickCount()); });
    for (int i = 0; i < 3; ++i)
        platform::PresentFrame(nullptr);
    EXPECT_EQ(platform::GetPresentedFrames(), 3u);
    EXPECT_EQ(seen, (std::vector<std::pair<std::uint64_t, DWORD>>{{1, 1016}, {2, 1032}, {3, 1048}}));
}

TEST_F(Backend, AFrameHookCanDriveAnIdleLoopToItsEnd) {
    // The shape of the program's loop: frames while no message waits, messages when they do.
    RegisterRecorder();
    const HWND hwnd = MakeWindow();
    platform::SetFrameStep(10);
    platform::SetFrameHook([](std::uint64_t frame) {
        if (frame == 3)
            platform::InjectKey(VK_ESCAPE, true);
        if (frame == 5)
            PostQuitMessage(1);
    });
    SetHandler([](HWND h, UINT m, WPARAM w, LPARAM, LRESULT*) {
        if (m == WM_KEYDOWN && w == static_cast<WPARAM>(VK_ESCAPE))
            PostMessage(h, WM_USER, 0, 0);
        return false;
    });
    int exitCode = -1;
    MSG msg;
    for (;;) {
        while (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
            platform::PresentFrame(hwnd);
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            exitCode = static_cast<int>(msg.wParam);
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(platform::GetPresentedFrames(), 5u);
    EXPECT_EQ(GetTickCount(), 1050u);
    const auto received = Messages(hwnd);
    EXPECT_NE(std::find(received.begin(), received.end(), WM_USER), received.end());
}
