/*
 * Acts on windows of an X display over a connection of its own, held in m_Display. When that
 * connection did not open, each operation gives up at once with 0 or false. X requests are queued
 * and their errors come back later, through a handler shared by the whole process. Methods that
 * expect refusals therefore swap in their own handler, wait for the server's answer, and then
 * restore the previous one. Without VX_HAVE_X11, stubs give the same answers as a connection that
 * failed.
 */
#include "program/XDesktop.h"

#include <chrono>
#include <thread>

#include "common/TestSupport.h"

#ifdef VX_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace vxtest {

#ifdef VX_HAVE_X11

namespace {

// The header keeps the connection as void* so that its users need no X headers.
Display* Dpy(void* display) { return static_cast<Display*>(display); }

::Window FindTitled(Display* display, ::Window window, const std::string& title) {
    // The title's bytes, whatever their encoding (SDL's boxes give theirs in UTF-8).
    XTextProperty name{};
    // The window itself is tested before its children, so a parent with the same title wins. The
    // match is exact and over the whole title.
    if (XGetWMName(display, window, &name) && name.value) {
        const bool same = name.format == 8 && title == std::string(reinterpret_cast<const char*>(name.value), name.nitems);
        XFree(name.value);
        if (same)
            return window;
    }
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    // Fails when the window has gone since its parent was listed; the search then goes on with the
    // next sibling.
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    ::Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = FindTitled(display, children[i], title);
    if (children)
        XFree(children);
    return found;
}

// A request the server refuses (a window gone meanwhile) is the test's to judge from what follows,
// not a reason for the X library to end the test's process.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// An X error handler receives no caller data, so the result travels through this flag. Clear it
// before each use.
bool g_XErrorSeen = false;
int NoteXError(Display*, XErrorEvent*) {
    g_XErrorSeen = true;
    return 0;
}

} // namespace

CXDesktop::CXDesktop(const std::string& display) : m_Display(XOpenDisplay(display.c_str())) {}

CXDesktop::~CXDesktop() {
    if (!m_Display)
        return;
    // Has to come before XCloseDisplay, which ends the connection the request needs.
    if (m_Own)
        XDestroyWindow(Dpy(m_Display), m_Own);
    XCloseDisplay(Dpy(m_Display));
}

unsigned long CXDesktop::FindWindow(const std::string& title) {
    if (!m_Display)
        return 0;
    XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    const ::Window found = FindTitled(Dpy(m_Display), DefaultRootWindow(Dpy(m_Display)), title);
    XSync(Dpy(m_Display), False);
    XSetErrorHandler(previous);
    return found;
}

bool CXDesktop::FocusAnotherWindow() {
    if (!m_Display)
        return false;
    Display* display = Dpy(m_Display);
    // The window is made on the first call and kept in m_Own; later calls just raise and focus it
    // again.
    if (!m_Own) {
        m_Own = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 240, 120, 0, 0, 0xFFFFFF);
        XStoreName(display, m_Own, "another program");
        // Selected before mapping, or the MapNotify awaited below could be missed.
        XSelectInput(display, m_Own, StructureNotifyMask);
        XMapRaised(display, m_Own);
        // Focus goes only to a window that is shown: wait for it to be.
        const auto until = std::chrono::steady_clock::now() + WallLimit(std::chrono::seconds(5));
        bool mapped = false;
        while (!mapped && std::chrono::steady_clock::now() < until) {
            XEvent event;
            // Does not block, so the deadline holds. Other structure events, such as a move or a
            // reparenting, are taken off the queue and the wait goes on.
            if (XCheckWindowEvent(display, m_Own, StructureNotifyMask, &event))
                mapped = event.type == MapNotify;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!mapped)
            return false;
    }
    XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    XRaiseWindow(display, m_Own);
    XSetInputFocus(display, m_Own, RevertToParent, CurrentTime);
    XSync(display, False);
    XSetErrorHandler(previous);
    return true;
}

bool CXDesktop::Minimize(unsigned long window) {
    if (!m_Display || !window)
        return false;
    // This sends a message to the root window for the window manager to act on. True means it was
    // sent, not that the window is minimized yet.
    const Status sent = XIconifyWindow(Dpy(m_Display), window, DefaultScreen(Dpy(m_Display)));
    XFlush(Dpy(m_Display));
    return sent != 0;
}

bool CXDesktop::DestroyWindow(unsigned long window) {
    if (!m_Display || !window)
        return false;
    g_XErrorSeen = false;
    XErrorHandler previous = XSetErrorHandler(NoteXError);
    XDestroyWindow(Dpy(m_Display), window);
    // Waits until the server has handled the request, so a refusal, for instance for a window
    // already gone, has set the flag before it is read.
    XSync(Dpy(m_Display), False);
    XSetErrorHandler(previous);
    return !g_XErrorSeen;
}

bool CXDesktop::HoldWindowsUnmapped() {
    if (!m_Display)
        return false;
    Display* display = Dpy(m_Display);
    g_XErrorSeen = false;
    XErrorHandler previous = XSetErrorHandler(NoteXError);
    // The server grants this mask on the root to one client at a time and refuses a second. While
    // it is held, other programs' map requests arrive here as events instead of being carried out,
    // and nothing here answers them.
    XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask);
    XSync(display, False);
    XSetErrorHandler(previous);
    return !g_XErrorSeen;
}

bool CXDesktop::IsShownOnScreen(unsigned long window) {
    if (!m_Display || !window)
        return false;
    XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    XWindowAttributes attributes{};
    // This call waits for its reply, so an error arrives while the handler is in place and no
    // XSync is needed.
    const bool known = XGetWindowAttributes(Dpy(m_Display), window, &attributes) != 0;
    XSetErrorHandler(previous);
    // IsViewable requires every ancestor to be mapped too, so a window inside an unmapped frame
    // does not count. One merely covered by others does.
    return known && attributes.map_state == IsViewable;
}

#else

// m_Display keeps its null default, so Opened() is false and a test can tell that there is no
// desktop to drive.
CXDesktop::CXDesktop(const std::string&) {}
CXDesktop::~CXDesktop() = default;
unsigned long CXDesktop::FindWindow(const std::string&) { return 0; }
bool CXDesktop::FocusAnotherWindow() { return false; }
bool CXDesktop::Minimize(unsigned long) { return false; }
bool CXDesktop::DestroyWindow(unsigned long) { return false; }
bool CXDesktop::HoldWindowsUnmapped() { return false; }
bool CXDesktop::IsShownOnScreen(unsigned long) { return false; }

#endif

} // namespace vxtest
