#ifdef VERDANIX_HAVE_SDL
// Kept out of the unity batches: the X11 headers that SDL_syswm.h brings define names (None,
// Bool, Status, Window) that other sources use for their own.
#include "platform/sdl/SdlWindowShow.h"

#include <SDL_syswm.h>

#include <string>

namespace platform::sdl {

void* X11Function(const char* name) {
    static void* library = SDL_LoadObject("libX11.so.6");
    return library ? SDL_LoadFunction(library, name) : nullptr;
}

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
using MapRaisedFn = int (*)(Display*, ::Window);
using FlushFn = int (*)(Display*);
using DefaultScreenFn = int (*)(Display*);
using InternAtomFn = Atom (*)(Display*, const char*, Bool);
using GetSelectionOwnerFn = ::Window (*)(Display*, Atom);

// The window's X display and window; false on another video driver.
bool X11WindowOf(SDL_Window* window, Display*& display, ::Window& xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
}

// Whether a window manager holds the screen: the owner of its WM_Sn selection.
bool HasWindowManager(Display* display) {
    auto defaultScreen = reinterpret_cast<DefaultScreenFn>(X11Function("XDefaultScreen"));
    auto internAtom = reinterpret_cast<InternAtomFn>(X11Function("XInternAtom"));
    auto selectionOwner = reinterpret_cast<GetSelectionOwnerFn>(X11Function("XGetSelectionOwner"));
    if (!defaultScreen || !internAtom || !selectionOwner)
        return true;
    const std::string name = "WM_S" + std::to_string(defaultScreen(display));
    const Atom selection = internAtom(display, name.c_str(), False);
    return selection != 0 && selectionOwner(display, selection) != 0;
}
#endif

} // namespace

bool IsWindowShown(SDL_Window* window) { return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0; }

void AskToShowWindow(SDL_Window* window) {
    if (!window || IsWindowShown(window))
        return;
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (X11WindowOf(window, display, xwindow)) {
        auto mapRaised = reinterpret_cast<MapRaisedFn>(X11Function("XMapRaised"));
        auto flush = reinterpret_cast<FlushFn>(X11Function("XFlush"));
        if (mapRaised && flush) {
            // SDL takes the window as shown (and makes it full screen) when it hears of the map.
            mapRaised(display, xwindow);
            flush(display);
            return;
        }
    }
#endif
    SDL_ShowWindow(window);
}

void WindowFirstShown(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (X11WindowOf(window, display, xwindow) && !HasWindowManager(display))
        SDL_SetWindowInputFocus(window);
#else
    (void)window;
#endif
}

bool ShowNewWindow(SDL_Window* window, Uint32 waitMs) {
    const Uint32 start = SDL_GetTicks();
    Uint32 asked = start;
    AskToShowWindow(window);
    for (;;) {
        SDL_PumpEvents(); // the map's notice
        if (IsWindowShown(window))
            break;
        const Uint32 now = SDL_GetTicks();
        if (now - start >= waitMs)
            return false;
        if (now - asked >= WindowShowAgainMs) {
            AskToShowWindow(window);
            asked = now;
        }
        SDL_Delay(5);
    }
    WindowFirstShown(window);
    return true;
}

} // namespace platform::sdl
#endif
