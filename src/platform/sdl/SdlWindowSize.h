#pragma once
// The size a window really has on the screen. SDL takes a full-screen request as done at once,
// but with no window manager to carry it out an X11 window keeps the size it was made at; SDL
// then reports the desktop's size while the window shows less. The X server knows the truth.
#include <SDL.h>

#include "platform/WinTypes.h"

namespace platform::sdl {

// The window's size in pixels as the display system has it; SDL's own idea of it where the
// video driver offers nothing better. {0, 0} for no window.
SIZE ShownWindowSize(SDL_Window* window);

} // namespace platform::sdl
