#pragma once
// Key, button and cursor state, the cursor's shape and display count, mouse capture and
// coordinate conversion; and the injection of input, through which the backend (and tests)
// feed key strokes and mouse events into the queue as a real keyboard and mouse would.
//
// Two key states, as on Windows: the asynchronous state (GetAsyncKeyState) changes when the
// input is injected; the message state (GetKeyState, used by TranslateMessage) changes when
// the injected key or button message is taken from the queue. Main thread only.
#include <string>

#include "platform/Window.h"

#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCEA(id) (reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(id))))
#define MAKEINTRESOURCE(id) MAKEINTRESOURCEA(id)
#define IS_INTRESOURCE(p) ((reinterpret_cast<std::uintptr_t>(p) >> 16) == 0)
#endif

// System cursors for LoadCursor(null, ...). Their handles equal their numbers.
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)

// High bit (negative) while the key is down; low bit when it was pressed since the last call.
SHORT GetAsyncKeyState(int vk);
// High bit (negative) while down, low bit toggled (each press flips it), as of the last key
// message taken from the queue.
SHORT GetKeyState(int vk);
// The message key state of all 256 keys: 0x80 down, 0x01 toggled.
BOOL GetKeyboardState(BYTE* state);

BOOL GetCursorPos(POINT* point);
// Moves the cursor (kept on the screen and in the clip rectangle); a real move posts
// WM_MOUSEMOVE to the window under the cursor, as the system does.
BOOL SetCursorPos(int x, int y);
// Confines the cursor to a screen rectangle; null frees it.
BOOL ClipCursor(const RECT* rect);
BOOL GetClipCursor(RECT* rect);

// The cursor shows while the display count is 0 or more; returns the new count. Starts at 0.
int ShowCursor(BOOL show);
// Returns the previous cursor.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// System cursors (null instance and an IDC_ number) give a handle equal to the number; a
// cursor of a module gives a stable handle per instance and name; null for a null name.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
inline HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) { return LoadCursor(instance, name); }

BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);

// Mouse messages go to the capture window wherever the cursor is; returns the previous one.
// A window losing the capture gets WM_CAPTURECHANGED.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

UINT GetDoubleClickTime();

// When the player last did something: the tick (GetTickCount) of the last key, character or
// mouse event from outside (the backend, a replay, a test), the program's own cursor moves not
// counted; 0 before any. cbSize must be sizeof(LASTINPUTINFO).
struct LASTINPUTINFO {
    UINT cbSize;
    DWORD dwTime;
};
using PLASTINPUTINFO = LASTINPUTINFO*;
BOOL GetLastInputInfo(PLASTINPUTINFO info);

namespace platform {

// The cursor's display count is 0 or more.
bool IsCursorShown();

// A cursor resource of a module drawn from a picture file (a PNG, native path) with its hot
// spot, as a cursor of the module's resources would be. A window shows it while it is the
// cursor (SetCursor); a cursor without a picture shows as the arrow.
struct CursorPicture {
    std::string Path;
    POINT HotSpot{};
};
void SetCursorPicture(HINSTANCE module, int id, CursorPicture picture);
// The picture of a cursor handle; false for system cursors and cursors without one.
bool GetCursorPicture(HCURSOR cursor, CursorPicture* picture);
// The system cursor a handle stands for (its IDC_ number), or 0.
int SystemCursorOf(HCURSOR cursor);

// A key pressed or released. Left and right shift, control and alt are reported as
// VK_SHIFT, VK_CONTROL and VK_MENU (the generic codes press the left key). The message goes
// to the focus window, else as a system key to the active window; none while the program is
// inactive (the key state still changes). Alt held without Ctrl, Alt itself and F10 give
// WM_SYSKEYDOWN/WM_SYSKEYUP. A press of a key already down is an auto-repeat (KF_REPEAT).
void InjectKey(int vk, bool down);
// A typed character (WM_CHAR) for the focus window, for text a key code cannot express.
void InjectChar(WPARAM ch);
// Follow the mouse button and modifier state when the caller passes no flags.
constexpr WPARAM kAutoMouseKeys = ~static_cast<WPARAM>(0);
// A mouse event at a screen point: the cursor moves there (clipped), button messages
// change the button state, and the message goes to the capture window or the window under
// the point with client coordinates (WM_MOUSEWHEEL: to the focus window, screen coordinates,
// wheelDelta in the high word of wParam). A second press within the double-click time and
// box on a window whose class has CS_DBLCLKS becomes the double-click message. A move that
// follows a queued move to the same window replaces it, as Windows coalesces moves. Disabled
// windows get no mouse messages. A press while another application is in front brings the
// program back first (InjectActivateApp).
void InjectMouse(UINT message, int x, int y, WPARAM keys = kAutoMouseKeys, SHORT wheelDelta = 0);
// Back to the start: no key down or toggled, cursor at 0,0, shown (count 0), arrow cursor,
// no capture, no clip. ResetWindowing calls it.
void ResetInput();

} // namespace platform
