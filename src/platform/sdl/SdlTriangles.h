#pragma once
// Triangles with blended corner colours filled straight into a 32-bit surface, pixel for pixel
// as SDL's software renderer fills them through SDL_RenderGeometry (opaque, or see-through and
// blended over what is there), but a row's run at a time with the colours stepped along it,
// instead of testing and weighing every pixel of each triangle's bounding box (and blending
// that box from a picture of its own, as the renderer does for a see-through one).
#include <SDL.h>

#include <cstddef>
#include <vector>

#include "platform/DrawList.h"

namespace platform::sdl {

// Whether FillOpaqueTriangles can draw on the surface: 32 bits a pixel, eight bits a channel,
// pixels reachable without locking.
bool CanFillTriangles(const SDL_Surface* surface);

// Whether blended runs are filled eight pixels a step (where the processor has the registers for
// it, the default) or four; gives the setting before. For tests of both ways.
bool UseWideRuns(bool wide);

// Fills the triangles of the corners (count a multiple of three) in order, each later one over
// the earlier ones, inside the clip rectangle (and the surface), at full opacity. A triangle with a
// corner that IsDrawableTriangle refuses is left out.
void FillOpaqueTriangles(SDL_Surface* surface, const SDL_Rect& clip, const DrawVertex* corners, std::size_t count);

// A corner's alpha in an item at the alpha: what its clearness leaves of the item's, rounded.
inline Uint8 CornerAlpha(COLORREF color, Uint8 alpha) {
    return static_cast<Uint8>((alpha * (255 - ClearnessOf(color)) + 127) / 255);
}

// Blends the triangles of the corners (count a multiple of three) in order over what the surface
// shows, inside the clip rectangle (and the surface), pixel for pixel as SDL's software renderer
// blends them when each is drawn by SDL_RenderGeometry with SDL_BLENDMODE_BLEND, each corner at
// its CornerAlpha of the alpha. A triangle with a corner that IsDrawableTriangle refuses is left
// out. The surface as for FillOpaqueTriangles.
void FillBlendedTriangles(SDL_Surface* surface, const SDL_Rect& clip, const DrawVertex* corners, std::size_t count,
                          Uint8 alpha);

// Whether the first triangles of the corners, opaque pairs that make upright rectangles across the
// whole width (a sky and the ground beyond), fill every pixel of the rectangle by themselves,
// so that what was there before them is never seen.
bool TrianglesCoverRect(const DrawVertex* corners, std::size_t count, const SDL_Rect& rect);

// Where two runs of triangles, filled in order over the same picture, can leave different pixels:
// boxes (a few, kept apart where that saves pixels) around every triangle of one that is not
// matched, in order, by an equal one of the other; added to those already in boxes. Outside them
// each pixel is covered by the same triangles in the same order, so it comes out the same. False
// when the boxes would be most of the clip rectangle (or the triangles were put in another
// order), which is as good as painting everything again. The boxes lie within clip.
bool ChangedTriangleBoxes(const std::vector<DrawVertex>& before, const std::vector<DrawVertex>& after,
                          const SDL_Rect& clip, std::vector<SDL_Rect>& boxes);
// Adds a box to a few kept apart (see ChangedTriangleBoxes), joining it to those it is near.
void AddChangedBox(std::vector<SDL_Rect>& boxes, SDL_Rect box);

} // namespace platform::sdl
