/*
 * Drives the platform's keyboard, mouse and cursor emulation with injected device events and Win32
 * calls, and checks what windows, state queries and the backend get to see. Injection changes the
 * asynchronous key state at once and queues messages; Pump then dispatches the queue to the
 * recording window procedure and returns what arrived, and taking the messages is also what brings
 * GetKeyState up to date. Tests that watch the backend put in a small subclass of CHeadlessBackend
 * that notes the calls it gets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/WindowFixture.h"

using vxtest::PlatformTest;

namespace {

class Input : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        RegisterRecorder();
        // A popup without a border has no frame, so client coordinates are screen coordinates
        // minus (10, 20). The window covers x from 10 to 409 and y from 20 to 319.
        hwnd = MakeWindow(WS_POPUP | WS_VISIBLE, 10, 20, 400, 300);
        ASSERT_NE(hwnd, nullptr);
        ClearLog();
    }
    // Takes every queued message and returns the ones the window procedure received.
    std::vector<vxtest::Received> Pump() {
        // Clearing first means that messages sent straight to the window since the last call are
        // dropped too. A test that wants those has to read the log before it pumps.
        ClearLog();
        Drain();
        return Log();
    }
    HWND hwnd = nullptr;
};

} // namespace

TEST_F(Input, ShowCursorKeepsADisplayCount) {
    struct Step {
        BOOL show;
        int count;
        bool shown;
    };
    // The count starts at 0 and the cursor shows while it is 0 or more, so two hides need two
    // shows. ShowCursor returns the count after the change.
    const Step steps[] = {{FALSE, -1, false}, {FALSE, -2, false}, {TRUE, -1, false},
                          {TRUE, 0, true},    {TRUE, 1, true},    {FALSE, 0, true}};
    EXPECT_TRUE(platform::IsCursorShown());
    for (const Step& s : steps) {
        EXPECT_EQ(ShowCursor(s.show), s.count);
        EXPECT_EQ(platform::IsCursorShown(), s.shown);
    }
    // The program's idiom: hide until negative, show until not negative.
    while (ShowCursor(FALSE) >= 0) {
    }
    // The table ends at a count of 0, so one hide gives -1 and ends the first loop, and one show
    // gives 0 and ends the second. The last hide then returns -1 again.
    EXPECT_FALSE(platform::IsCursorShown());
    while (ShowCursor(TRUE) < 0) {
    }
    EXPECT_EQ(ShowCursor(FALSE), -1);
}

TEST_F(Input, KeyStateFollowsInjectionAndTheQueue) {
    platform::InjectKey(VK_RSHIFT, true);
    // A key that is down sets the high bit, which makes the SHORT negative. Testing the sign
    // therefore ignores the low bit, which has a meaning of its own.
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
    EXPECT_LT(GetAsyncKeyState(VK_RSHIFT), 0);
    EXPECT_GE(GetAsyncKeyState(VK_LSHIFT), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0) << "the message state moves when the message is taken";
    auto got = Pump();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_KEYDOWN);
    EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(VK_SHIFT)) << "sides are reported by their generic key";
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_LT(GetKeyState(VK_RSHIFT), 0);

    // Auto-repeat and release flags.
    platform::InjectKey(VK_RSHIFT, true);
    platform::InjectKey(VK_RSHIFT, false);
    got = Pump();
    ASSERT_EQ(got.size(), 2u);
    // The key was still down from the first part when it was pressed again, and that makes this
    // press a repeat. The flags sit in the upper word of lParam: KF_REPEAT is bit 30 of the whole
    // and KF_UP bit 31.
    EXPECT_TRUE(HIWORD(static_cast<std::uintptr_t>(got[0].lParam)) & KF_REPEAT);
    EXPECT_EQ(got[1].message, WM_KEYUP);
    EXPECT_TRUE(HIWORD(static_cast<std::uintptr_t>(got[1].lParam)) & KF_UP);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetAsyncKeyState(VK_SHIFT), 0);

    // The low bit of GetKeyState toggles with each press; GetAsyncKeyState's low bit reports
    // a press since the last call.
    for (int press = 1; press <= 2; ++press) {
        platform::InjectKey(VK_CAPITAL, true);
        platform::InjectKey(VK_CAPITAL, false);
        Pump();
        // The toggle is on after the first press and off after the second. Pump has to come before
        // it, since GetKeyState follows the messages taken.
        EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, press % 2);
    }
    // Exactly 1 means that the key is up now but was pressed since the last query. Asking clears
    // that bit, so the second call gives 0; the GetKeyState calls in the loop did not use it up.
    EXPECT_EQ(GetAsyncKeyState(VK_CAPITAL), 1);
    EXPECT_EQ(GetAsyncKeyState(VK_CAPITAL), 0);
}

TEST_F(Input, AltMakesSystemKeysAndAltF4Closes) {
    // Alt stays down until the end of the test, so the later keys are all judged against it.
    platform::InjectKey(VK_MENU, true);
    platform::InjectKey(VK_TAB, true);
    platform::InjectKey(VK_TAB, false);
    auto got = Pump();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].message, WM_SYSKEYDOWN);
    EXPECT_EQ(got[1].message, WM_SYSKEYDOWN);
    EXPECT_EQ(got[1].wParam, static_cast<WPARAM>(VK_TAB));
    EXPECT_TRUE(HIWORD(static_cast<std::uintptr_t>(got[1].lParam)) & KF_ALTDOWN);
    EXPECT_EQ(got[2].message, WM_SYSKEYUP);
    platform::InjectKey(VK_CONTROL, true);
    platform::InjectKey('B', true);
    got = Pump();
    EXPECT_EQ(got.back().message, WM_KEYDOWN) << "with Ctrl, Alt does not make a system key";
    // 'B' and Ctrl are let go before F4, because with Ctrl held the press would not count as a
    // system key.
    platform::InjectKey('B', false);
    platform::InjectKey(VK_CONTROL, false);
    platform::InjectKey(VK_F4, true);
    // The window closes while the F4 press is dispatched, so hwnd names no window after this.
    Pump();
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(Input, MouseEventsMoveTheCursorAndReachTheWindowUnderIt) {
    platform::InjectKey(VK_SHIFT, true);
    platform::InjectMouse(WM_LBUTTONDOWN, 100, 50);
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p, (POINT{100, 50}));
    EXPECT_LT(GetAsyncKeyState(VK_LBUTTON), 0);
    platform::InjectMouse(WM_LBUTTONUP, 100, 50);
    auto got = Pump();
    // Shift, press and release make three: the cursor's jump to the place of the press brings no
    // WM_MOUSEMOVE of its own.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].message, WM_LBUTTONDOWN);
    // The window's origin is taken off: 100 - 10 = 90 and 50 - 20 = 30.
    EXPECT_EQ(got[1].lParam, MAKELPARAM(90, 30)) << "client coordinates";
    // The flags show the state after the event, so a press includes its own button and the release
    // below no longer does.
    EXPECT_EQ(got[1].wParam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(got[2].message, WM_LBUTTONUP);
    EXPECT_EQ(got[2].wParam, MK_SHIFT);
    EXPECT_GE(GetAsyncKeyState(VK_LBUTTON), 0);
    platform::InjectKey(VK_SHIFT, false);
    Pump();

    // Outside every window the cursor moves, but no window hears of it.
    platform::InjectMouse(WM_MOUSEMOVE, 1000, 700);
    EXPECT_TRUE(Pump().empty());
    // Off the screen the cursor stops at its edge.
    platform::InjectMouse(WM_MOUSEMOVE, 5000, -20);
    GetCursorPos(&p);
    // Each axis is limited by itself: 5000 becomes 1023, the last column of a screen 1024 wide,
    // and -20 becomes 0.
    EXPECT_EQ(p, (POINT{1023, 0}));
}

TEST_F(Input, ASecondQuickPressNearbyIsADoubleClick) {
    struct Case {
        const char* name;
        std::uint64_t waitMs;
        int dx;
        UINT second;
    };
    // Both limits are inclusive: 500 ms and 2 pixels still make a pair, 501 ms or 3 pixels do not.
    // Each failing row breaks one limit and keeps the other, so it is clear which one decided.
    const Case cases[] = {
        {"quick and close", 200, 1, WM_LBUTTONDBLCLK},
        {"at the limit", 500, 2, WM_LBUTTONDBLCLK},
        {"too slow", 501, 0, WM_LBUTTONDOWN},
        {"too far", 100, 3, WM_LBUTTONDOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ten seconds keep the first press of a case from pairing with the last press of the case
        // before.
        platform::AdvanceClock(10000);
        platform::InjectMouse(WM_LBUTTONDOWN, 100, 100);
        platform::InjectMouse(WM_LBUTTONUP, 100, 100);
        platform::AdvanceClock(c.waitMs);
        platform::InjectMouse(WM_LBUTTONDOWN, 100 + c.dx, 100);
        platform::InjectMouse(WM_LBUTTONUP, 100 + c.dx, 100);
        std::vector<UINT> clicks;
        // The second press can lie some pixels away, so moves are left out and the button messages
        // compared.
        for (const auto& r : Pump())
            if (r.message != WM_MOUSEMOVE)
                clicks.push_back(r.message);
        EXPECT_EQ(clicks, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, c.second, WM_LBUTTONUP}));
    }
    // A third press starts a new pair.
    platform::AdvanceClock(10000);
    // The clock stands still and the place is the same, so time and distance would allow each
    // press to pair. The double click uses up the first two, which leaves the third as a plain
    // press.
    for (int i = 0; i < 3; ++i) {
        platform::InjectMouse(WM_RBUTTONDOWN, 50, 50);
        platform::InjectMouse(WM_RBUTTONUP, 50, 50);
    }
    std::vector<UINT> downs;
    for (const auto& r : Pump())
        if (r.message == WM_RBUTTONDOWN || r.message == WM_RBUTTONDBLCLK)
            downs.push_back(r.message);
    EXPECT_EQ(downs, (std::vector<UINT>{WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_RBUTTONDOWN}));
}

TEST_F(Input, WindowsWithoutDoubleClickStyleGetPlainPresses) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "NoDouble";
    RegisterClass(&wc);
    const HWND plain = CreateWindowEx(0, "NoDouble", "", WS_POPUP | WS_VISIBLE, 500, 500, 50, 50, nullptr, nullptr,
                                      nullptr, nullptr);
    // Two presses at one place while the clock stands still are well within the double click
    // limits, so only the missing CS_DBLCLKS style keeps the second one plain.
    for (int i = 0; i < 2; ++i)
        platform::InjectMouse(WM_LBUTTONDOWN, 510, 510);
    MSG msg;
    std::vector<UINT> got;
    // Reads the queue directly, since this window's procedure is DefWindowProc and the recorder's
    // log would not show its messages.
    while (PeekMessage(&msg, plain, 0, 0, PM_REMOVE))
        got.push_back(msg.message);
    EXPECT_EQ(got, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
}

TEST_F(Input, ADoubleClickTheDeviceReportsReachesOnlyClassesThatAskForIt) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "NoDouble";
    RegisterClass(&wc);
    const HWND plain = CreateWindowEx(0, "NoDouble", "", WS_POPUP | WS_VISIBLE, 500, 500, 50, 50, nullptr, nullptr,
                                      nullptr, nullptr);
    struct Case {
        POINT at;
        HWND target;
        UINT delivered;
    };
    // (20, 30) lies in the fixture window, whose class asks for double clicks, and (510, 510) in
    // the plain one, where the same event has to arrive as an ordinary press.
    for (const Case& c : {Case{{20, 30}, hwnd, WM_RBUTTONDBLCLK}, Case{{510, 510}, plain, WM_RBUTTONDOWN}}) {
        // The device itself reports the double click here, with no earlier press, so the
        // platform's own pairing by time and distance plays no part.
        platform::InjectMouse(WM_RBUTTONDBLCLK, c.at.x, c.at.y);
        MSG msg;
        ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.hwnd, c.target);
        EXPECT_EQ(msg.message, c.delivered);
        // PM_REMOVE has just taken the message, which is what moves the state GetKeyState reports.
        EXPECT_LT(GetKeyState(VK_RBUTTON), 0) << "either way the button is down";
        // Lets the button go and empties the queue, so the next PeekMessage finds the next case's
        // message first.
        platform::InjectMouse(WM_RBUTTONUP, c.at.x, c.at.y);
        Drain();
    }
}

TEST_F(Input, MovesCoalesceAndTheCaptureTakesTheMouseEverywhere) {
    platform::InjectMouse(WM_MOUSEMOVE, 30, 30);
    platform::InjectMouse(WM_MOUSEMOVE, 40, 40);
    auto got = Pump();
    // Two moves that nobody has taken yet become one message with the latest place: (40, 40) on
    // the screen is (30, 20) in the window.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].lParam, MAKELPARAM(30, 20));

    const HWND other = MakeWindow(WS_POPUP | WS_VISIBLE, 600, 400, 100, 100);
    // SetCapture returns the window that held the capture before, and there was none.
    EXPECT_EQ(SetCapture(hwnd), nullptr);
    platform::InjectMouse(WM_LBUTTONDOWN, 650, 450);
    got = Pump();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().hwnd, hwnd);
    // The press lies over the other window but is measured from the capturing one: 650 - 10 = 640
    // and 450 - 20 = 430, well outside its 400 by 300 client area.
    EXPECT_EQ(got.back().lParam, MAKELPARAM(640, 430));
    // ReleaseCapture sends WM_CAPTURECHANGED straight to the window, so the log is cleared before
    // the call and read without pumping; Pump would throw the message away.
    ClearLog();
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(Messages(hwnd), (std::vector<UINT>{WM_CAPTURECHANGED}));
    platform::InjectMouse(WM_LBUTTONUP, 650, 450);
    got = Pump();
    ASSERT_FALSE(got.empty());
    // With the capture gone, the release goes to the window under the cursor again, although the
    // press went to the other one.
    EXPECT_EQ(got.back().hwnd, other);
}

TEST_F(Input, DisabledWindowsGetNoMouseMessages) {
    EnableWindow(hwnd, FALSE);
    platform::InjectMouse(WM_LBUTTONDOWN, 50, 50);
    platform::InjectMouse(WM_LBUTTONUP, 50, 50);
    EXPECT_TRUE(Pump().empty());
    // The button state follows the device even when no window hears of the events; otherwise the
    // button would seem stuck down.
    EXPECT_GE(GetAsyncKeyState(VK_LBUTTON), 0);
}

TEST_F(Input, TheWheelGoesToTheFocusWindowInScreenCoordinates) {
    platform::InjectMouse(WM_MOUSEWHEEL, 100, 200, platform::kAutoMouseKeys, -WHEEL_DELTA);
    auto got = Pump();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].hwnd, hwnd);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(got[0].wParam), -WHEEL_DELTA);
    // Unlike the button messages, the wheel keeps screen coordinates: client coordinates would be
    // (90, 180).
    EXPECT_EQ(got[0].lParam, MAKELPARAM(100, 200));
}

TEST_F(Input, SetCursorPosMovesWithinScreenAndClip) {
    EXPECT_TRUE(SetCursorPos(50, 60));
    auto got = Pump();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_MOUSEMOVE) << "the system reports the move";
    EXPECT_TRUE(SetCursorPos(50, 60));
    EXPECT_TRUE(Pump().empty()) << "no move, no message";

    const RECT clip{100, 100, 200, 150};
    ClipCursor(&clip);
    SetCursorPos(0, 500);
    POINT p;
    GetCursorPos(&p);
    // The right and bottom edges of a clip are exclusive, so y stops at 149 and not at 150, while
    // x is raised from 0 to 100.
    EXPECT_EQ(p, (POINT{100, 149}));
    ClipCursor(nullptr);
    SetCursorPos(0, 500);
    GetCursorPos(&p);
    EXPECT_EQ(p, (POINT{0, 500}));
}

TEST_F(Input, TheBackendHearsOfCursorMovesAndVisibility) {
    struct CCursorBackend : platform::CHeadlessBackend {
        std::vector<POINT> moves;
        std::vector<bool> shown;
        void MoveCursorTo(POINT p) override { moves.push_back(p); }
        void SetCursorShown(bool on) override { shown.push_back(on); }
    };
    auto owned = std::make_unique<CCursorBackend>();
    // SetBackend takes over ownership, so a plain pointer is kept to read the notes. It holds only
    // until another backend is set.
    CCursorBackend* backend = owned.get();
    platform::SetBackend(std::move(owned));
    SetCursorPos(50, 60);
    SetCursorPos(50, 60); // already there
    SetCursorPos(5000, 70); // kept on the screen
    platform::InjectMouse(WM_MOUSEMOVE, 80, 90); // the device's own moves need no telling
    // Three calls give two entries: the repeated place is left out, and 5000 is passed on as the
    // 1023 it was limited to.
    EXPECT_EQ(backend->moves, (std::vector<POINT>{{50, 60}, {1023, 70}}));
    // The count runs -1, -2, -1, 0, 1, 0, -1. It crosses between shown and hidden at the first,
    // fourth and last call, and those are the three the backend hears.
    for (BOOL show : {FALSE, FALSE, TRUE, TRUE, TRUE, FALSE, FALSE})
        ShowCursor(show);
    EXPECT_EQ(backend->shown, (std::vector<bool>{false, true, false})) << "only as the count crosses 0 and -1";
}

// A module's cursor resource is a picture with a hot spot; the backend hears of every change of
// cursor and finds the picture (or the system cursor) behind the handle.
TEST_F(Input, TheBackendHearsOfCursorShapesAndFindsTheirPictures) {
    struct CShapeBackend : platform::CHeadlessBackend {
        std::vector<HCURSOR> shapes;
        void SetCursorShape(HCURSOR cursor) override { shapes.push_back(cursor); }
    };
    auto owned = std::make_unique<CShapeBackend>();
    CShapeBackend* backend = owned.get();
    platform::SetBackend(std::move(owned));
    const HINSTANCE module = reinterpret_cast<HINSTANCE>(0x500000);
    platform::SetCursorPicture(module, 11008, {"/art/cursors/11008.png", POINT{15, 15}});
    const HCURSOR pictured = LoadCursor(module, MAKEINTRESOURCE(11008));
    // This resource has no picture registered but still gets a handle of its own, so it can be set
    // like the others.
    const HCURSOR plain = LoadCursor(module, MAKEINTRESOURCE(11009));
    const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    SetCursor(pictured);
    SetCursor(pictured); // the same cursor again: nothing to tell
    SetCursor(wait);
    SetCursor(plain);
    // Four calls give three entries, because setting the current cursor again is not passed on.
    EXPECT_EQ(backend->shapes, (std::vector<HCURSOR>{pictured, wait, plain}));

    platform::CursorPicture picture;
    ASSERT_TRUE(platform::GetCursorPicture(pictured, &picture));
    EXPECT_EQ(picture.Path, "/art/cursors/11008.png");
    EXPECT_EQ(picture.HotSpot.x, 15);
    EXPECT_EQ(picture.HotSpot.y, 15);
    EXPECT_EQ(platform::SystemCursorOf(pictured), 0);
    EXPECT_FALSE(platform::GetCursorPicture(plain, &picture)) << "a resource without a picture";
    EXPECT_FALSE(platform::GetCursorPicture(wait, &picture));
    // 32514 is the resource number behind IDC_WAIT. A module's own cursor and a null handle both
    // give 0, so 0 means that there is no system cursor to show.
    EXPECT_EQ(platform::SystemCursorOf(wait), 32514);
    EXPECT_EQ(platform::SystemCursorOf(nullptr), 0);
    EXPECT_FALSE(platform::GetCursorPicture(nullptr, &picture));

    // Pictures belong to the module's resources: they outlast a reset of the input state, and the
    // reset's arrow reaches the backend.
    platform::ResetInput();
    EXPECT_EQ(backend->shapes.back(), LoadCursor(nullptr, IDC_ARROW));
    ASSERT_TRUE(platform::GetCursorPicture(LoadCursor(module, MAKEINTRESOURCE(11008)), &picture));
    EXPECT_EQ(picture.Path, "/art/cursors/11008.png");
}

// A clip holds the real pointer through the backend, and the program going to the background
// frees it (the cursor is the user's again).
TEST_F(Input, TheClipReachesTheBackendAndEndsWithTheForeground) {
    struct CClipBackend : platform::CHeadlessBackend {
        std::vector<RECT> clips;
        int releases = 0;
        // A null rectangle frees the pointer. Counting it apart from the clips shows that the
        // release comes exactly once.
        void ConfineCursor(const RECT* rect) override {
            if (rect)
                clips.push_back(*rect);
            else
                ++releases;
        }
    };
    auto owned = std::make_unique<CClipBackend>();
    CClipBackend* backend = owned.get();
    platform::SetBackend(std::move(owned));
    // The clip is set with the program in the foreground, so that going to the background below is
    // a real change.
    platform::InjectActivateApp(true);
    const RECT pixel{300, 200, 301, 201};
    ClipCursor(&pixel);
    ASSERT_EQ(backend->clips.size(), 1u);
    EXPECT_EQ(backend->clips[0].left, 300);
    EXPECT_EQ(backend->clips[0].bottom, 201);
    platform::InjectActivateApp(false);
    EXPECT_EQ(backend->releases, 1);
    RECT now{};
    GetClipCursor(&now);
    // Going to the background resets the clip itself as well as the backend's hold: GetClipCursor
    // reports the full screen width of 1024 and not the one pixel.
    EXPECT_EQ(now.right - now.left, 1024);
    ClipCursor(nullptr); // nothing held: the backend hears nothing more
    EXPECT_EQ(backend->releases, 1);
}

TEST_F(Input, CursorShapes) {
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    ASSERT_NE(arrow, nullptr);
    EXPECT_NE(wait, arrow);
    EXPECT_EQ(LoadCursorA(nullptr, IDC_WAIT), wait);
    // Without a module the number must belong to a system cursor, and 1 does not. With a module,
    // as below, number 150 gets a handle although no picture was registered for it.
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(1)), nullptr);
    const HINSTANCE module = reinterpret_cast<HINSTANCE>(0x400000);
    const HCURSOR own = LoadCursor(module, MAKEINTRESOURCE(150));
    EXPECT_NE(own, nullptr);
    EXPECT_EQ(LoadCursor(module, MAKEINTRESOURCE(150)), own);
    // Loading the same resource again gives the same handle, while a resource known by name gets a
    // different one. Code may therefore compare cursors by handle.
    EXPECT_NE(LoadCursor(module, "HAND"), own);

    // SetCursor returns the cursor it replaces, which also shows that the arrow is the one in
    // place at the start.
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_EQ(SetCursor(own), wait);
    EXPECT_EQ(GetCursor(), own);

    // Taking a mouse message asks the window for its cursor; the default sets the class cursor.
    RecordCursorQueries(true);
    platform::InjectMouse(WM_MOUSEMOVE, 20, 30);
    auto got = Pump();
    ASSERT_EQ(got.size(), 2u);
    // The query comes before the mouse message it belongs to. Its lParam carries the hit test
    // result in the low word and that mouse message in the high word.
    EXPECT_EQ(got[0].message, WM_SETCURSOR);
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(got[0].lParam)), HTCLIENT);
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(got[0].lParam)), WM_MOUSEMOVE);
    EXPECT_EQ(got[1].message, WM_MOUSEMOVE);
    // IDC_CROSS is the cursor of the recorder's window class, so the default handling of the query
    // has replaced the module cursor set above.
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_CROSS));
}
