#pragma once
// The software renderer's blend of pixels of their own alpha over an ARGB8888 or XRGB8888 surface
// at full opacity, pixel for pixel as its blitter makes it when a picture keeps its size (a
// picture copied unscaled, a see-through triangle drawn by the renderer).
#include <SDL.h>

namespace platform::sdl {

// One pixel: source channels red, green, blue and alpha over the destination pixel. The colours'
// two weighed parts are each cut down and their sum kept within a byte (ARGB8888 pictures), or
// the difference weighed and cut down is added to the destination (ABGR8888 pictures: abgr).
Uint32 BlendKeptSize(Uint32 r, Uint32 g, Uint32 b, Uint32 a, Uint32 d, bool abgr);

// A row of count pixels (ARGB8888, or ABGR8888 when abgr) blended over the row out.
void BlendRowKeptSize(const Uint32* in, Uint32* out, int count, bool abgr);

// Whether rows are blended eight pixels a step (where the processor has the registers for it, the
// default) or one; gives the setting before. For tests of both ways.
bool UseWideBlend(bool wide);

} // namespace platform::sdl
