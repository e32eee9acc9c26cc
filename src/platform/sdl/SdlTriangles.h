#pragma once
// Opaque triangles with blended corner colours filled straight into a 32-bit surface, pixel
// for pixel as SDL's software renderer fills them through SDL_RenderGeometry, but a row's run
// at a time with the colours stepped along it, instead of testing and weighing every pixel of
// each triangle's bounding box.
#include <SDL.h>

#include <cstddef>

#include "platform/DrawList.h"

namespace platform::sdl {

// Whether FillOpaqueTriangles can draw on the surface: 32 bits a pixel, eight bits a channel,
// pixels reachable without locking.
bool CanFillTriangles(const SDL_Surface* surface);

// Fills the triangles of the corners (count a multiple of three) in order, each later one over
// the earlier ones, inside the clip rectangle (and the surface), at full opacity. A triangle with a
// corner that IsDrawableTriangle refuses is left out.
void FillOpaqueTriangles(SDL_Surface* surface, const SDL_Rect& clip, const DrawVertex* corners, std::size_t count);

} // namespace platform::sdl
