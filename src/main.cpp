// Process entry. Until the application object exists, this registers the main window class,
// opens the main window through the backend, says there is nothing to show and closes again.
#include <cstdio>

#include "platform/Windows.h"

namespace {

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

int main(int, char**) {
    WNDCLASSEX wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = MainWndProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "KZ Wnd Class";
    if (!RegisterClassEx(&wc)) {
        std::fprintf(stderr, "verdanix: could not register the window class\n");
        return 1;
    }
    HWND hwnd = CreateWindowEx(0, "KZ Wnd Class", "Verdanix", WS_POPUP | WS_VISIBLE, 0, 0,
                               GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                               nullptr, nullptr);
    if (!hwnd) {
        std::fprintf(stderr, "verdanix: could not open the main window\n");
        return 1;
    }
    std::fprintf(stderr, "verdanix: window opened (%s backend, %dx%d); nothing to show yet, closing\n",
                 platform::GetBackend().GetName(), GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    DestroyWindow(hwnd);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    return 0;
}
