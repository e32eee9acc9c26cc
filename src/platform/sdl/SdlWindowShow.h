#pragma once
// Showing the program's new window. On X11, SDL's own show waits for the window manager to map
// the window, and waits without end: a window manager that never maps it (one still starting
// may lose the request) holds the program there, drawing nothing. Here the map is asked for, and
// asked again while it does not come, for a while; then the program goes on without it (the
// window shows when the window manager gets to it). Elsewhere SDL shows the window.
#include <SDL.h>

namespace platform::sdl {

// How long the program waits for its window to be shown before it goes on without.
constexpr Uint32 WindowShowWaitMs = 4000;

// Shows a window made hidden: true once it is shown, false when the wait ran out first.
bool ShowNewWindow(SDL_Window* window, Uint32 waitMs);

// A function of the X library that SDL has loaded, looked up so that the program needs no link
// to it; null without one.
void* X11Function(const char* name);

} // namespace platform::sdl
