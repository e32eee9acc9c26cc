#pragma once
// Window classes, windows and their state (visible, enabled, focus, activation, text,
// rectangles, user data), window timers and multimedia timers.
//
// Windows have no frame: the client area is the whole window rectangle. A top-level window's
// rectangle is in screen coordinates, a child's in its parent's client coordinates. Handles
// are never reused, so a stale handle is simply invalid. Main thread only.
//
// Activation: the program is the foreground application until the backend says otherwise
// (platform::InjectActivateApp). Showing a top-level window activates it while the program
// may take the foreground (WM_ACTIVATEAPP to every top-level window when the program becomes
// active, WM_ACTIVATE to the old and new active window, then the focus through
// DefWindowProc's WM_ACTIVATE). Once the backend has deactivated the program, only the
// backend activates it again: SetForegroundWindow then fails, as under Windows' foreground
// lock.
#include <string>

#include "platform/Messages.h"

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using MMRESULT = UINT;
using LPTIMECALLBACK = void (*)(UINT timerId, UINT msg, DWORD_PTR user, DWORD_PTR dw1, DWORD_PTR dw2);

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCSTR lpszMenuName = nullptr;
    LPCSTR lpszClassName = nullptr;
};
using WNDCLASSA = WNDCLASS;

struct WNDCLASSEX {
    UINT cbSize = sizeof(WNDCLASSEX);
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCSTR lpszMenuName = nullptr;
    LPCSTR lpszClassName = nullptr;
    HICON hIconSm = nullptr;
};
using WNDCLASSEXA = WNDCLASSEX;

// lParam of WM_NCCREATE and WM_CREATE.
struct CREATESTRUCT {
    LPVOID lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    LPCSTR lpszName = nullptr;
    LPCSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};
using CREATESTRUCTA = CREATESTRUCT;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_CLASSDC = 0x0040;
constexpr UINT CS_PARENTDC = 0x0080;
constexpr UINT CS_NOCLOSE = 0x0200;
constexpr UINT CS_SAVEBITS = 0x0800;
constexpr UINT CS_GLOBALCLASS = 0x4000;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;
constexpr int SW_FORCEMINIMIZE = 11;

// SetWindowPos.
#define HWND_TOP (reinterpret_cast<HWND>(static_cast<std::intptr_t>(0)))
#define HWND_BOTTOM (reinterpret_cast<HWND>(static_cast<std::intptr_t>(1)))
#define HWND_TOPMOST (reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1)))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(static_cast<std::intptr_t>(-2)))
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOCOPYBITS = 0x0100;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;
constexpr UINT SWP_NOSENDCHANGING = 0x0400;

// Window long indexes; non-negative indexes address the class's cbWndExtra bytes.
constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_HINSTANCE = -6;
constexpr int GWLP_HWNDPARENT = -8;
constexpr int GWLP_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_USERDATA = -21;
constexpr int GWL_WNDPROC = GWLP_WNDPROC;
constexpr int GWL_ID = GWLP_ID;
constexpr int GWL_USERDATA = GWLP_USERDATA;

// System metrics.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_MOUSEPRESENT = 19;
constexpr int SM_SWAPBUTTON = 23;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CMOUSEBUTTONS = 43;
constexpr int SM_MOUSEWHEELPRESENT = 75;
constexpr int SM_CXVIRTUALSCREEN = 78;
constexpr int SM_CYVIRTUALSCREEN = 79;
constexpr int SM_CMONITORS = 80;

// Window timers: intervals are clamped to 10 ms .. 0x7FFFFFFF ms.
constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// Multimedia timers.
constexpr UINT TIME_ONESHOT = 0x0000;
constexpr UINT TIME_PERIODIC = 0x0001;
constexpr UINT TIME_CALLBACK_FUNCTION = 0x0000;
constexpr UINT TIME_CALLBACK_EVENT_SET = 0x0010;
constexpr UINT TIME_CALLBACK_EVENT_PULSE = 0x0020;
constexpr UINT TIME_KILL_SYNCHRONOUS = 0x0100;
constexpr MMRESULT TIMERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;

// Classes: names compare without case; a second class of the same name fails (0).
ATOM RegisterClass(const WNDCLASS* wc);
ATOM RegisterClassEx(const WNDCLASSEX* wc);
inline ATOM RegisterClassA(const WNDCLASS* wc) { return RegisterClass(wc); }
inline ATOM RegisterClassExA(const WNDCLASSEX* wc) { return RegisterClassEx(wc); }
// Fails while a window of the class exists.
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);

// Sends WM_NCCREATE, WM_CREATE (-1 from it destroys the window, with WM_DESTROY and
// WM_NCDESTROY, and returns null), then WM_SIZE and WM_MOVE; WS_VISIBLE then shows the
// window as ShowWindow(SW_SHOW) does. CW_USEDEFAULT places at 0,0 with the screen's size.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
inline HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                            LPVOID param) {
    return CreateWindowEx(exStyle, className, windowName, style, x, y, width, height, parent, menu,
                          instance, param);
}
// Deactivates and unfocuses the window, sends WM_DESTROY (the window, then its children)
// and WM_NCDESTROY (children first), kills its timers and drops its queued messages.
BOOL DestroyWindow(HWND hwnd);

// Default handling: WM_NCCREATE stores the title; WM_CLOSE destroys the window; WM_SETTEXT,
// WM_GETTEXT, WM_GETTEXTLENGTH; WM_ACTIVATE gives the focus to the window being activated;
// WM_SETCURSOR in the client area sets the class cursor; WM_SYSCOMMAND close, minimise and
// restore; Alt+F4 closes. Everything else answers 0.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Returns whether the window was visible before.
BOOL ShowWindow(HWND hwnd, int command);
// Windows paints nothing here: TRUE for a valid window.
BOOL UpdateWindow(HWND hwnd);
// Returns whether the window was disabled before; WM_ENABLE on a change.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsWindow(HWND hwnd);
// Visible when the window and all its ancestors are.
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
HWND GetParent(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);

// Focus: WM_KILLFOCUS to the old window, WM_SETFOCUS to the new; returns the old focus, or
// null (nothing changed) for an invalid or disabled window.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);
// The active window while the program is the foreground application, else null.
HWND GetForegroundWindow();

BOOL SetWindowText(HWND hwnd, LPCSTR text);
inline BOOL SetWindowTextA(HWND hwnd, LPCSTR text) { return SetWindowText(hwnd, text); }
// Copies at most maxCount - 1 characters and a terminator; returns the characters copied.
int GetWindowText(HWND hwnd, LPSTR buffer, int maxCount);
inline int GetWindowTextA(HWND hwnd, LPSTR buffer, int maxCount) { return GetWindowText(hwnd, buffer, maxCount); }
int GetWindowTextLength(HWND hwnd);

BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
// WM_MOVE and WM_SIZE follow a change of place or size.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// The deepest visible window under a screen point, topmost windows first; null for none.
HWND WindowFromPoint(POINT point);

// SM_CXSCREEN and SM_CYSCREEN come from the backend; double-click box 4 x 4; 3 mouse
// buttons, not swapped; one monitor. 0 for anything else.
int GetSystemMetrics(int index);

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
inline LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) { return SetWindowLongPtr(hwnd, index, value); }
inline LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) { return GetWindowLongPtr(hwnd, index); }
LONG SetWindowLong(HWND hwnd, int index, LONG value);
LONG GetWindowLong(HWND hwnd, int index);

// Window timers. With a window, the id names the timer (setting it again restarts it) and
// the result is nonzero; without one, a new id is made and returned. WM_TIMER carries the
// id in wParam and the TIMERPROC (if any) in lParam; DispatchMessage calls that TIMERPROC.
// A due timer gives one WM_TIMER however many periods were missed, and keeps its phase.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Multimedia timers: the callback runs on the main thread, from PeekMessage and GetMessage,
// once the delay has passed (periodic: every delay ms, missed periods are not repeated).
// Only TIME_CALLBACK_FUNCTION; a zero delay or missing callback fails (0).
MMRESULT timeSetEvent(UINT delayMs, UINT resolutionMs, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags);
MMRESULT timeKillEvent(UINT timerId);

namespace platform {

// The user switching to (true) or away from (false) the program: WM_ACTIVATE, WM_ACTIVATEAPP
// and the focus change are sent at once.
void InjectActivateApp(bool active);
// The user closing the program's window: WM_CLOSE is posted to the main window, the oldest
// top-level window there is.
void InjectClose();
// Whether the program is the foreground application.
bool IsAppActive();

// Forgets every window, class, timer and multimedia timer without sending messages, and
// resets the queue and the input state: a clean start for each test.
void ResetWindowing();

} // namespace platform
