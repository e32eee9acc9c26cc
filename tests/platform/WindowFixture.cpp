/*
 * Puts the platform into a known state around each test and logs what the test's windows receive.
 * RecorderProc writes to the log, then offers the message to g_handler, and falls back to
 * DefWindowProc. The log, the handler and the cursor switch are static and outlive a test, so
 * SetUp resets all three. RegisterRecorder has to run before MakeWindow, which names that class.
 */
#include "platform/WindowFixture.h"

namespace vxtest {

namespace {

bool g_recordCursor = false;
std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> g_handler;

LRESULT CALLBACK RecorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool noise = message == WM_GETTEXT || message == WM_GETTEXTLENGTH ||
                       (message == WM_SETCURSOR && !g_recordCursor);
    if (!noise)
        PlatformTest::Log().push_back(Received{hwnd, message, wParam, lParam});
    LRESULT result = 0;
    // Logged above already, so a message the handler answers still shows in the log.
    if (g_handler && g_handler(hwnd, message, wParam, lParam, &result))
        return result;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

void PlatformTest::SetUp() {
    platform::ResetWindowing();
    platform::SetBackend(nullptr);
    platform::UseVirtualClock(true, 1000);
    g_recordCursor = false;
    g_handler = nullptr;
    // Cleared last, so nothing logged during the reset reaches the test.
    Log().clear();
}

void PlatformTest::TearDown() {
    platform::ResetWindowing();
    platform::SetBackend(nullptr);
    g_handler = nullptr;
    platform::UseVirtualClock(false);
}

void PlatformTest::RegisterRecorder() {
    WNDCLASSEX wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = RecorderProc;
    // Room for two eight-byte values, at offsets 0 and 8.
    wc.cbWndExtra = 16;
    wc.hCursor = LoadCursor(nullptr, IDC_CROSS);
    wc.lpszClassName = "Recorder";
    ASSERT_NE(RegisterClassEx(&wc), 0);
}

HWND PlatformTest::MakeWindow(DWORD style, int x, int y, int w, int h, HWND parent) {
    return CreateWindowEx(0, "Recorder", "title", style, x, y, w, h, parent, nullptr, nullptr, nullptr);
}

std::vector<Received>& PlatformTest::Log() {
    static std::vector<Received> log;
    return log;
}

std::vector<UINT> PlatformTest::Messages(HWND only) {
    std::vector<UINT> out;
    for (const Received& r : Log())
        if (!only || r.hwnd == only)
            out.push_back(r.message);
    return out;
}

void PlatformTest::RecordCursorQueries(bool on) { g_recordCursor = on; }

void PlatformTest::SetHandler(std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> handler) {
    g_handler = std::move(handler);
}

std::vector<UINT> PlatformTest::Drain(HWND filter, UINT min, UINT max) {
    std::vector<UINT> out;
    MSG msg;
    while (PeekMessage(&msg, filter, min, max, PM_REMOVE)) {
        out.push_back(msg.message);
        // WM_QUIT is returned but not dispatched, and what waits behind it stays queued.
        if (msg.message == WM_QUIT)
            break;
        DispatchMessage(&msg);
    }
    return out;
}

} // namespace vxtest
