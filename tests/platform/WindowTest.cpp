/*
 * Checks window behaviour through the Win32 calls, the state they report and the messages they
 * cause. A test typically creates windows, clears the log so that the creation messages do not mix
 * in, acts, and compares the recorded order. Sent messages are in the log when the call returns,
 * while queued ones get there once Drain has dispatched them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/WindowFixture.h"

using vxtest::PlatformTest;

namespace {

class Windows : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Registered after the base SetUp, which resets the windowing state. A second registration
        // under the same name would be refused.
        RegisterRecorder();
    }
};

} // namespace

TEST_F(Windows, CreatingAVisibleWindowSendsTheCreationAndActivationMessages) {
    const HWND hwnd = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 800, 600);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_ACTIVATEAPP,
                                             WM_ACTIVATE, WM_SETFOCUS}));
    const auto& log = Log();
    // The indexes follow the order checked above: 2 is WM_SIZE, with the width in the low word and
    // the height in the high word, 5 is WM_ACTIVATEAPP and 6 is WM_ACTIVATE.
    EXPECT_EQ(log[2].lParam, MAKELPARAM(800, 600));
    EXPECT_EQ(log[5].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(LOWORD(log[6].wParam), WA_ACTIVE);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_EQ(GetActiveWindow(), hwnd);
    EXPECT_EQ(GetForegroundWindow(), hwnd);
    EXPECT_EQ(GetFocus(), hwnd);
    EXPECT_TRUE(platform::IsAppActive());
    char title[16];
    // The returned length leaves out the terminating null.
    EXPECT_EQ(GetWindowText(hwnd, title, sizeof title), 5);
    EXPECT_STREQ(title, "title");
}

TEST_F(Windows, MinusOneFromCreateMakesCreationFail) {
    SetHandler([](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
        // False hands the message on to DefWindowProc, so only WM_CREATE gets a special answer.
        if (m != WM_CREATE)
            return false;
        *r = -1;
        return true;
    });
    EXPECT_EQ(MakeWindow(), nullptr);
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
    // MakeWindow returned null, so the log is the one place that still has the handle of the
    // failed window.
    EXPECT_FALSE(IsWindow(Log().front().hwnd));
    EXPECT_EQ(GetActiveWindow(), nullptr);
    // The cast gives access to the headless backend's window count, which shows that the failed
    // creation left no native window behind.
    auto* headless = dynamic_cast<platform::CHeadlessBackend*>(&platform::GetBackend());
    ASSERT_NE(headless, nullptr);
    EXPECT_EQ(headless->GetNativeWindowCount(), 0);

    // FALSE from WM_NCCREATE fails the creation too.
    ClearLog();
    SetHandler([](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_NCCREATE)
            return false;
        *r = FALSE;
        return true;
    });
    EXPECT_EQ(MakeWindow(), nullptr);
    // Refused this early, the window gets no WM_DESTROY, only WM_NCDESTROY.
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_NCCREATE, WM_NCDESTROY}));
}

TEST_F(Windows, ClassRegistrationRules) {
    WNDCLASSEX wc;
    wc.lpfnWndProc = DefWindowProc;
    // Clashes with the "Recorder" class that SetUp registered.
    wc.lpszClassName = "RECORDER";
    EXPECT_EQ(RegisterClassEx(&wc), 0) << "names compare without case";
    wc.lpszClassName = "Plain";
    // From here one field is wrong at a time, and it is put right before the next is broken, so
    // each refusal has a single cause.
    wc.cbSize = 0;
    EXPECT_EQ(RegisterClassEx(&wc), 0) << "the size field is checked";
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = nullptr;
    EXPECT_EQ(RegisterClassEx(&wc), 0) << "a class needs a procedure";
    WNDCLASS plain;
    plain.lpfnWndProc = DefWindowProc;
    plain.lpszClassName = "Plain";
    EXPECT_NE(RegisterClass(&plain), 0);
    EXPECT_EQ(CreateWindowEx(0, "Missing", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(CreateWindowEx(0, "plain", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr)
        << "a child needs a parent";
    // The lower-case name finds the class registered as "Plain", so lookup ignores case just as
    // registration does.
    const HWND hwnd = CreateWindowEx(0, "plain", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_FALSE(UnregisterClass("Plain", nullptr)) << "a class in use stays";
    DestroyWindow(hwnd);
    EXPECT_TRUE(UnregisterClass("Plain", nullptr));
}

TEST_F(Windows, DestroyingDeactivatesThenDestroysParentBeforeChildren) {
    const HWND parent = MakeWindow();
    const HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 5, 5, 10, 10, parent);
    // With the focus in the child, WM_KILLFOCUS goes to the child while the activation messages go
    // to the parent.
    SetFocus(child);
    ClearLog();
    EXPECT_TRUE(DestroyWindow(parent));
    // Handles are kept beside the numbers because the order between the windows matters:
    // WM_DESTROY runs from parent to child, WM_NCDESTROY from child to parent.
    std::vector<std::pair<HWND, UINT>> seen;
    for (const auto& r : Log())
        seen.emplace_back(r.hwnd, r.message);
    EXPECT_EQ(seen, (std::vector<std::pair<HWND, UINT>>{{parent, WM_ACTIVATE},
                                                         {parent, WM_ACTIVATEAPP},
                                                         {child, WM_KILLFOCUS},
                                                         {parent, WM_DESTROY},
                                                         {child, WM_DESTROY},
                                                         {child, WM_NCDESTROY},
                                                         {parent, WM_NCDESTROY}}));
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(DestroyWindow(parent));
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_FALSE(platform::IsAppActive());
}

TEST_F(Windows, DestroyingTheActiveWindowActivatesTheNextOne) {
    const HWND first = MakeWindow();
    const HWND second = MakeWindow();
    EXPECT_EQ(GetActiveWindow(), second);
    ClearLog();
    DestroyWindow(second);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetFocus(), first);
    // No WM_ACTIVATEAPP here: activation moves between two windows of the same program, which
    // stays active throughout.
    EXPECT_EQ(Messages(first), (std::vector<UINT>{WM_ACTIVATE, WM_SETFOCUS}));
    EXPECT_TRUE(platform::IsAppActive());
}

TEST_F(Windows, WmCloseDestroysThroughTheDefaultProcedure) {
    const HWND hwnd = MakeWindow();
    SendMessage(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(Windows, TheBackendSwitchesTheProgramAwayAndBack) {
    const HWND hwnd = MakeWindow();
    ClearLog();
    platform::InjectActivateApp(false);
    // Leaving tells the window before the program, and coming back, further down, tells the
    // program before the window.
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS}));
    EXPECT_EQ(LOWORD(Log()[0].wParam), WA_INACTIVE);
    EXPECT_EQ(Log()[1].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_FALSE(platform::IsAppActive());
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);

    // Away, the program cannot push itself to the front, and keys do not reach it.
    ClearLog();
    EXPECT_FALSE(SetForegroundWindow(hwnd));
    EXPECT_EQ(SetFocus(hwnd), nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    platform::InjectKey('A', true);
    platform::InjectKey('A', false);
    // Drain would return a key message if one had been queued; the empty log shows that the three
    // calls above sent nothing either.
    EXPECT_TRUE(Drain().empty());
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(platform::IsAppActive());

    platform::InjectActivateApp(true);
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_ACTIVATEAPP, WM_ACTIVATE, WM_SETFOCUS}));
    EXPECT_EQ(Log()[0].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(GetForegroundWindow(), hwnd);
    EXPECT_EQ(GetFocus(), hwnd);
}

TEST_F(Windows, ClosingFromOutsideAsksTheMainWindow) {
    const HWND main = MakeWindow();
    // A child beside the top-level windows; the request must go to its parent. It is destroyed
    // along with main, so it cannot be asked in the second round.
    MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, main);
    const HWND later = MakeWindow();
    ClearLog();
    platform::InjectClose();
    // The close request waits in the queue; dispatching it lets DefWindowProc destroy the window.
    Drain();
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(Messages(main).empty());
    EXPECT_EQ(Messages(main).front(), WM_CLOSE) << "the oldest top-level window is asked";
    EXPECT_FALSE(IsWindow(main)) << "and by default it closes";
    EXPECT_TRUE(IsWindow(later));
    ClearLog();
    platform::InjectClose();
    Drain();
    ASSERT_FALSE(Messages(later).empty());
    EXPECT_EQ(Messages(later).front(), WM_CLOSE) << "then the next oldest is the main window";
    platform::InjectClose(); // no window left: nothing to ask
    EXPECT_TRUE(Drain().empty());
}

TEST_F(Windows, MinimisingTheOnlyWindowHandsTheForegroundAway) {
    const HWND hwnd = MakeWindow();
    ClearLog();
    EXPECT_TRUE(ShowWindow(hwnd, SW_MINIMIZE));
    EXPECT_TRUE(IsIconic(hwnd));
    EXPECT_FALSE(platform::IsAppActive());
    // The size change comes first, and only then does the window lose activation and focus.
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_SIZE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS}));
    EXPECT_EQ(Log()[0].wParam, SIZE_MINIMIZED);
    // The user coming back restores it.
    ClearLog();
    platform::InjectActivateApp(true);
    EXPECT_FALSE(IsIconic(hwnd));
    // The window is restored before it is activated, so WM_SIZE leads again.
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_SIZE, WM_ACTIVATEAPP, WM_ACTIVATE, WM_SETFOCUS}));
    EXPECT_EQ(Log()[0].wParam, SIZE_RESTORED);
}

TEST_F(Windows, MaximiseAndRestore) {
    platform::SetScreenSize(800, 600);
    const HWND hwnd = MakeWindow(WS_POPUP | WS_VISIBLE, 10, 20, 100, 50);
    ShowWindow(hwnd, SW_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(hwnd));
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r, (RECT{0, 0, 800, 600}));
    ShowWindow(hwnd, SW_SHOWNORMAL);
    EXPECT_FALSE(IsZoomed(hwnd));
    GetWindowRect(hwnd, &r);
    // The rectangle from before maximising comes back: 10 + 100 = 110 and 20 + 50 = 70.
    EXPECT_EQ(r, (RECT{10, 20, 110, 70}));
}

TEST_F(Windows, EnableAndFocus) {
    const HWND top = MakeWindow();
    const HWND one = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top);
    const HWND two = MakeWindow(WS_CHILD | WS_VISIBLE, 20, 0, 10, 10, top);
    // Top got the focus when it was created, and making the two children did not take it away.
    EXPECT_EQ(SetFocus(one), top);
    ClearLog();
    EXPECT_EQ(SetFocus(two), one);
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[0].hwnd, one);
    EXPECT_EQ(Log()[0].message, WM_KILLFOCUS);
    // WM_KILLFOCUS names the window that gains the focus, and WM_SETFOCUS below names the one that
    // lost it.
    EXPECT_EQ(Log()[0].wParam, reinterpret_cast<WPARAM>(two));
    EXPECT_EQ(Log()[1].hwnd, two);
    EXPECT_EQ(Log()[1].message, WM_SETFOCUS);
    EXPECT_EQ(Log()[1].wParam, reinterpret_cast<WPARAM>(one));

    ClearLog();
    // EnableWindow returns whether the window was disabled before the call, not whether the call
    // worked.
    EXPECT_FALSE(EnableWindow(two, FALSE)) << "it was enabled";
    EXPECT_TRUE(EnableWindow(two, FALSE)) << "it was disabled";
    EXPECT_FALSE(IsWindowEnabled(two));
    EXPECT_EQ(GetFocus(), nullptr) << "a disabled window loses the focus";
    // One pair for two calls: disabling a window that is already disabled sends nothing more.
    EXPECT_EQ(Messages(two), (std::vector<UINT>{WM_KILLFOCUS, WM_ENABLE}));
    // Null because the window is disabled. The later call that succeeds also returns null, since
    // nothing had the focus before it, so GetFocus has to tell the two apart.
    EXPECT_EQ(SetFocus(two), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_TRUE(EnableWindow(two, TRUE));
    EXPECT_EQ(SetFocus(two), nullptr) << "returns the previous focus";
    EXPECT_EQ(GetFocus(), two);
    EXPECT_EQ(SetFocus(nullptr), two);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Windows, TextIsCutToTheCallersBuffer) {
    const HWND hwnd = MakeWindow();
    EXPECT_TRUE(SetWindowText(hwnd, "A longer title"));
    EXPECT_EQ(GetWindowTextLength(hwnd), 14);
    char small[6];
    // Six bytes hold five characters and the null, so "A longer title" is cut to "A lon".
    EXPECT_EQ(GetWindowText(hwnd, small, sizeof small), 5);
    EXPECT_STREQ(small, "A lon");
    // Filled beforehand to show that a bad handle still empties the buffer.
    char none[4] = "xyz";
    EXPECT_EQ(GetWindowText(reinterpret_cast<HWND>(0x42), none, sizeof none), 0);
    EXPECT_STREQ(none, "");
}

TEST_F(Windows, RectanglesMovesAndCoordinates) {
    const HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, 100, 50, 400, 300);
    const HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, top);
    RECT r;
    ASSERT_TRUE(GetClientRect(child, &r));
    EXPECT_EQ(r, (RECT{0, 0, 30, 40}));
    ASSERT_TRUE(GetWindowRect(child, &r));
    // The child's position is relative to its parent: 100 + 10 = 110 and 50 + 20 = 70, then 30 and
    // 40 more for the far edges.
    EXPECT_EQ(r, (RECT{110, 70, 140, 110}));
    POINT p{1, 2};
    ASSERT_TRUE(ClientToScreen(child, &p));
    EXPECT_EQ(p, (POINT{111, 72}));
    ASSERT_TRUE(ScreenToClient(top, &p));
    // Back from the screen into the parent: 111 - 100 = 11 and 72 - 50 = 22.
    EXPECT_EQ(p, (POINT{11, 22}));
    // x = 115 lies within the child's 110 to 140, 150 is past it but still on the parent, and (5,
    // 5) is outside both.
    EXPECT_EQ(WindowFromPoint(POINT{115, 75}), child);
    EXPECT_EQ(WindowFromPoint(POINT{150, 75}), top);
    EXPECT_EQ(WindowFromPoint(POINT{5, 5}), nullptr);

    ClearLog();
    MoveWindow(top, 0, 0, 400, 300, TRUE);
    // The size stays 400 x 300, so no WM_SIZE follows.
    EXPECT_EQ(Messages(top), (std::vector<UINT>{WM_MOVE}));
    ClearLog();
    SetWindowPos(top, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(Messages(top).empty());
    EXPECT_TRUE(GetWindowLong(top, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // SWP_NOMOVE makes the zero position count for nothing, so only the size changes.
    SetWindowPos(top, nullptr, 0, 0, 200, 100, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(Messages(top), (std::vector<UINT>{WM_SIZE}));
    EXPECT_EQ(Log().back().lParam, MAKELPARAM(200, 100));
}

TEST_F(Windows, WindowLongs) {
    const HWND hwnd = MakeWindow(WS_POPUP);
    // The setter returns the previous value, which is 0 for a slot not written yet.
    EXPECT_EQ(SetWindowLongPtr(hwnd, GWLP_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_USERDATA), 1234);
    // Both 32-bit halves are non-zero, so a value cut to 32 bits would not compare equal.
    const LONG_PTR big = static_cast<LONG_PTR>(0x1122334455667788LL);
    EXPECT_EQ(SetWindowLongPtr(hwnd, 8, big), 0);
    EXPECT_EQ(GetWindowLongPtr(hwnd, 8), big);
    // An eight-byte value at offset 9 would end at 17, and one at offset 12 would end at 20.
    EXPECT_EQ(GetWindowLongPtr(hwnd, 9), 0) << "past the class's 16 extra bytes";
    EXPECT_EQ(SetWindowLongPtr(hwnd, 12, 1), 0);
    EXPECT_EQ(GetWindowLong(hwnd, GWL_STYLE) & WS_VISIBLE, 0);
    ShowWindow(hwnd, SW_SHOW);
    EnableWindow(hwnd, FALSE);
    // The style reflects the current state: showing sets WS_VISIBLE and disabling sets
    // WS_DISABLED.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)), WS_POPUP | WS_VISIBLE | WS_DISABLED);
    EXPECT_EQ(GetWindowLongPtr(reinterpret_cast<HWND>(0x42), GWLP_USERDATA), 0);
}

TEST_F(Windows, ScreenMetricsComeFromTheBackend) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    platform::SetScreenSize(1280, 720);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 720);
    // With CW_USEDEFAULT for x and width, the zero height is not used either: the window covers
    // the whole screen.
    const HWND hwnd = CreateWindowEx(0, "Recorder", "", WS_POPUP, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr,
                                     nullptr, nullptr, nullptr);
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r, (RECT{0, 0, 1280, 720}));
}
