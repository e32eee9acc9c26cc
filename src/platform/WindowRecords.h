#pragma once
// The window and class records the window functions share (Window.cpp, WindowClasses.cpp); not
// for the program.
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

} // namespace platform::windowrec
