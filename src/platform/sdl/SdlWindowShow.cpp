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

bool IsShown(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0; }

#if defined(SDL_VIDEO_DRIVER_X11)
// A map request lost is asked for again after this long.
constexpr Uint32 MapAgainMs = 500;

using MapRaisedFn = int (*)(Display*, ::Window);
using FlushFn = int (*)(Display*);
using DefaultScreenFn = int (*)(Display*);
using InternAtomFn = Atom (*)(Display*, const char*, Bool);
using GetSelectionOwnerFn = ::Window (*)(Display*, Atom);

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

bool ShowX11Window(SDL_Window* window, Display* display, ::Window xwindow, Uint32 waitMs) {
    auto mapRaised = reinterpret_cast<MapRaisedFn>(X11Function("XMapRaised"));
    auto flush = reinterpret_cast<FlushFn>(X11Function("XFlush"));
    if (!mapRaised || !flush) {
        SDL_ShowWindow(window);
        return IsShown(window);
    }
    const Uint32 start = SDL_GetTicks();
    Uint32 asked = 0;
    for (bool first = true; !IsShown(window); first = false) {
        const Uint32 now = SDL_GetTicks();
        if (now - start >= waitMs)
            return false;
        if (first || now - asked >= MapAgainMs) {
            mapRaised(display, xwindow);
            flush(display);
            asked = now;
        }
        // The map's notice makes SDL take the window as shown (and make it full screen).
        SDL_PumpEvents();
        SDL_Delay(5);
    }
    // With no window manager nobody gives the window the keyboard: SDL's own show takes it.
    if (!HasWindowManager(display))
        SDL_SetWindowInputFocus(window);
    return true;
}
#endif

} // namespace

bool ShowNewWindow(SDL_Window* window, Uint32 waitMs) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        return ShowX11Window(window, info.info.x11.display, info.info.x11.window, waitMs);
#endif
    (void)waitMs;
    SDL_ShowWindow(window);
    return IsShown(window);
}

} // namespace platform::sdl
#endif
