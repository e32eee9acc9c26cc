#pragma once
// A clean platform for each test (no windows, empty queue, virtual clock at 1000 ms, headless
// backend) and a window class whose procedure records what it receives.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/HeadlessBackend.h"
#include "platform/Windows.h"

namespace vxtest {

struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class PlatformTest : public testing::Test {
public:
    // What the recording procedure received (WM_SETCURSOR and WM_GETTEXT* left out unless asked).
    static std::vector<Received>& Log();

protected:
    void SetUp() override;
    void TearDown() override;

    // Registers "Recorder" (CS_DBLCLKS) once per test.
    static void RegisterRecorder();
    // A window of the recording class; WS_POPUP | WS_VISIBLE unless style says otherwise.
    static HWND MakeWindow(DWORD style = WS_POPUP | WS_VISIBLE, int x = 0, int y = 0, int w = 640, int h = 480,
                           HWND parent = nullptr);

    static std::vector<UINT> Messages(HWND only = nullptr);
    static void ClearLog() { Log().clear(); }
    static void RecordCursorQueries(bool on);
    // Lets a test answer a message instead of DefWindowProc: return true when handled.
    static void SetHandler(std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> handler);

    // Takes every waiting message with PeekMessage and returns their numbers (dispatching them).
    static std::vector<UINT> Drain(HWND filter = nullptr, UINT min = 0, UINT max = 0);
};

} // namespace vxtest
