#pragma once
// What a player does to the program's window on an X desktop, from a test: another window takes
// the focus, the window is minimized, or taken from its program; or a window manager that never
// shows it. Built where the X library is (VX_HAVE_X11); elsewhere
// nothing opens.
#include <string>

namespace vxtest {

class CXDesktop {
public:
    // Connects to the X server of the display (":N").
    explicit CXDesktop(const std::string& display);
    ~CXDesktop();
    CXDesktop(const CXDesktop&) = delete;
    CXDesktop& operator=(const CXDesktop&) = delete;

    bool Opened() const { return m_Display != nullptr; }
    // The window with the title (at any depth below the root: a window manager's frame holds the
    // program's window); 0 when there is none.
    unsigned long FindWindow(const std::string& title);
    // A window of the test's own, shown and given the keyboard focus, as a player clicks on
    // another program; false when it could not be shown.
    bool FocusAnotherWindow();
    // Asks the window manager to minimize the window, as its minimize button does.
    bool Minimize(unsigned long window);
    // Destroys the window from outside its program, as a window manager or the X server can;
    // false when the server refused.
    bool DestroyWindow(unsigned long window);
    // Takes the window manager's place and never maps a window asked for, as a window manager
    // that lost the request does (one still starting can); false when another one holds it.
    bool HoldWindowsUnmapped();
    // Whether the window is mapped and shown on the screen.
    bool IsShownOnScreen(unsigned long window);

private:
    void* m_Display = nullptr;
    unsigned long m_Own = 0;
};

} // namespace vxtest
