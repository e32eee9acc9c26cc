#pragma once
// Drawing a frame with an SDL renderer: one drawing for the window and for screenshots.
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/WinTypes.h"

namespace platform::sdl {

// The colour behind everything drawn when the drawing list names no other.
constexpr SDL_Color kBackground{0x14, 0x18, 0x20, 0xFF};

// Draws the current frame, the platform's drawing list (platform/DrawList.h), over the
// renderer's whole output of the given size. What it keeps for the next frames (textures of
// texts and images) belongs to the renderer: ForgetRenderer drops it, before the renderer goes.
// A software renderer's surface, when given, is drawn on directly where that is faster.
// With painted given, it receives the boxes of the output painted (a frame that changed only
// in places is painted only there).
void DrawFrame(SDL_Renderer* renderer, SIZE size, SDL_Surface* surface = nullptr,
               std::vector<SDL_Rect>* painted = nullptr);
void ForgetRenderer(SDL_Renderer* renderer);
// The renderer's surface no longer shows the last frame drawn: the next is drawn whole.
void ForgetDrawnFrame(SDL_Renderer* renderer);
// The display's gamma (platform/DrawList.h) laid over a drawn ARGB8888 surface.
void ApplyGammaRamp(SDL_Surface* surface);
// The window's gamma ramp from the display's gamma.
void ApplyWindowGamma(SDL_Window* window);

// Copies the frame last drawn with the renderer (DrawFrame, on the surface given there) scaled
// into the target box of another surface: CFramePainter::ScaleFrame of the renderer's painter,
// with its working memory. False (nothing written) when there is no such frame or it cannot be
// copied so: SDL_BlitScaled then.
bool ScaleFrame(SDL_Renderer* renderer, SDL_Surface* to, const SDL_Rect& target, const SDL_Rect& clip);
// The box of the target that shows a box of the source scaled into it (ScaleFrame), a pixel
// wider all round for the rounding of the pixels taken, within the target.
SDL_Rect ScaledBox(const SDL_Rect& box, SIZE from, const SDL_Rect& target);
// Whether ScaleFrame works eight pixels a step (where the processor has the registers for it,
// the default) or one; gives the setting before. For tests of both ways.
bool UseWideScale(bool wide);

// Draws the current frame off screen (a software renderer onto a surface, no video driver
// needed) and saves it as a PNG file; the file appears whole or not at all. False with the
// reason otherwise.
bool SaveFramePng(const std::string& path, SIZE size, std::string* error);

// How well a text run of a drawing list stands out from what is drawn under it.
struct TextContrast {
    std::size_t Item = 0;  // its place in the list
    // The contrast ratio (1 to 21, as accessibility guidelines measure it) of the text's colour,
    // at its fade, against the pixels under its lines that 95 in 100 of them reach.
    double Ratio = 21.0;
};
// Draws the list off screen at the size item by item and measures every text run with a colour
// against what is under it just before it is drawn.
std::vector<TextContrast> MeasureTextContrast(const DrawList& list, SIZE size);

// The places in the list of the text runs that do not show whole where they are drawn (see
// CFramePainter::IsTextCut).
std::vector<std::size_t> FindCutTexts(const DrawList& list);

} // namespace platform::sdl
