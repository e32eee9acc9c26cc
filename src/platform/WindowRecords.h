#pragma once
// The window and class records the window functions share (Window.cpp, WindowActivation.cpp,
// WindowLifetime.cpp, WindowPlacement.cpp, WindowClasses.cpp), and their helpers; not for the
// program.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Window.h"

namespace platform::windowrec {

struct WindowClassRec {
    std::string name;
    WNDCLASSEX wc;
    ATOM atom = 0;
};

struct WindowRec {
    HWND hwnd = nullptr;
    WindowClassRec* cls = nullptr;
    WNDPROC proc = nullptr;
    std::string title;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect;        // screen coordinates, or the parent's client coordinates for a child
    RECT restoreRect; // the rectangle to go back to from maximised
    HWND parent = nullptr;
    HMENU menu = nullptr;
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::vector<BYTE> extra;
    std::vector<HWND> children; // the last one is on top
    bool visible = false;
    bool enabled = true;
    bool minimized = false;
    bool maximized = false;
    bool destroying = false;
};

struct WindowState {
    std::vector<std::unique_ptr<WindowClassRec>> classes;
    ATOM nextAtom = 0xC000;
    std::map<HWND, std::unique_ptr<WindowRec>> windows;
    std::vector<HWND> zorder; // top-level windows, the topmost first
    std::uintptr_t nextHandle = 0x10000;
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND lastActive = nullptr;
    bool appActive = false;
    // Set once the user has switched to another application: until the backend brings the
    // program back, it cannot take the foreground itself.
    bool foregroundLocked = false;
};

// The one set of windows and classes.
WindowState& W();
// The window or class of the handle or name; nullptr when there is none.
WindowRec* Find(HWND hwnd);
WindowClassRec* FindClass(LPCSTR name);
// The window's style with its visible, enabled, minimised and maximised state.
DWORD StyleOf(const WindowRec* w);

bool IsTopLevel(const WindowRec* w);
LONG Width(const RECT& r);
LONG Height(const RECT& r);
// WM_SIZE's size parameter for the rectangle.
LPARAM SizeParam(const RECT& r);
// The window and every parent of it are enabled.
bool EnabledWithAncestors(HWND hwnd);

// Activation (WindowActivation.cpp).
bool CanActivate(const WindowRec* w);
// Topmost windows stay in front of the others; a window moved to the top goes to the top of its band.
void PlaceInZOrder(HWND hwnd, HWND insertAfter);
// Makes a top-level window the active one, the program becoming the foreground application.
void Activate(HWND hwnd);
// The program stops being the foreground application (lock: the user switched away).
void Deactivate(bool lock);
// The active window goes away: the next window in line takes over, else the program loses the
// foreground.
void ActivateNext(HWND leaving, bool lock);
// Activates the window when it can be, or keeps it as the one to activate when the program
// comes back.
void TryActivate(HWND hwnd);

// Placement (WindowPlacement.cpp).
void ShowIfHidden(WindowRec* w);
void SetRectAndNotify(HWND hwnd, const RECT& r, WPARAM sizeKind);

} // namespace platform::windowrec
