#pragma once
// Showing the program's new window. On X11, SDL's own show waits for the window manager to map
// the window, and waits without end: a window manager that never maps it (one still starting
// may lose the request) holds the program there, drawing nothing. Here the map is asked for, and
// asked again while it does not come, for a while; then the program goes on without it, asking
// again now and then (CSdlBackend::PumpEvents), and the window shows when it is mapped. Elsewhere
// SDL shows the window.
#include <SDL.h>

namespace platform::sdl {

// How long the program waits for its window to be shown before it goes on without.
constexpr Uint32 WindowShowWaitMs = 4000;
// A map request that did not come through is asked for again after this long.
constexpr Uint32 WindowShowAgainMs = 500;

// Shows a window made hidden: true once it is shown, false when the wait ran out first.
bool ShowNewWindow(SDL_Window* window, Uint32 waitMs);
// Asks the window system once more to show a window not shown yet, without waiting.
void AskToShowWindow(SDL_Window* window);
// Whether the window system shows the window (SDL has heard of its map).
bool IsWindowShown(SDL_Window* window);
// What follows the first show: without a window manager nobody gives the window the keyboard,
// and it takes it, as SDL's own show does.
void WindowFirstShown(SDL_Window* window);

// A function of the X library that SDL has loaded, looked up so that the program needs no link
// to it; null without one.
void* X11Function(const char* name);

} // namespace platform::sdl
