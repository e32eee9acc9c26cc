#pragma once
// Drawing a frame with an SDL renderer: one drawing for the window and for screenshots.
#include <SDL.h>

#include <string>

#include "platform/WinTypes.h"

namespace platform::sdl {

// The colour behind everything drawn.
constexpr SDL_Color kBackground{0x14, 0x18, 0x20, 0xFF};

// Draws the current frame over the renderer's whole output of the given size.
void DrawFrame(SDL_Renderer* renderer, SIZE size);

// Draws the current frame off screen (a software renderer onto a surface, no video driver
// needed) and saves it as a PNG file; the file appears whole or not at all. False with the
// reason otherwise.
bool SaveFramePng(const std::string& path, SIZE size, std::string* error);

} // namespace platform::sdl
