#pragma once
// The screen as the platform draws it: each time the main animator draws to the screen, its
// drawables become the platform's drawing list (platform/DrawList.h), over what the display
// drew on the screen before them in that frame (its records of the back buffer: clears and
// pictures).
//
// How drawables look:
//  - pictures, backgrounds and buttons show the image file of their bitmap id: the path of the
//    id's record in the image library (interfaces/Image.h), else "data\bitmaps\<id>.png", under
//    the install folder. Without a file a picture is a flat panel of its size with a thin border,
//    a button a panel coloured by its state (up, down, disabled);
//  - texts are text runs in their box with their format, font, size and colour, over their
//    background colour and after their shadow; an edited text shows its caret;
//  - lists show their visible lines, the selected ones on a selection bar and the line under the
//    mouse lit; a closed drop-down list shows its selected line, an open one its lines on a panel;
//  - progress bars show the filled part of their picture (without a file: a filled bar in a
//    panel); carets are a bar;
//  - hidden and fully faded drawables, shapes (lines, weather, 3D overlays) and drawables with
//    nothing to show are left out; everything else is drawn at its fade;
//  - what the main animator draws into a render-target texture becomes that texture's drawing
//    list; a fast blit of the texture draws that list scaled from the texture's quad into the
//    screen quad (what lies outside the quad's part of the texture is cut off). A fast blit of a
//    texture with pixels of its own (a loaded picture) draws its pixels, of a picture id the
//    picture, each scaled into the quad.
#include <span>
#include <string>
#include <vector>

#include "interfaces/Animator.h"
#include "interfaces/Render3D.h"
#include "interfaces/Texture.h"
#include "platform/DrawList.h"

namespace animator {

// The drawing list of drawables (in draw order) over the display's records drawn before them.
platform::DrawList BuildDrawList(const std::vector<Drawable>& drawables, std::span<const CDrawRecord> before);
// The main animator's drawing list over those records, handed to the platform.
void PushDrawList(std::span<const CDrawRecord> before);

// The main animator has drawn into the render-target texture: its drawables become the
// texture's drawing list (the last few targets drawn are kept).
void RememberTargetDrawing(CachableTextureC& target);
// The drawing list kept for a texture (by its resource serial), null when none.
const platform::DrawList* FindTargetDrawing(UINT textureSerial);
// The drawing list of a render target drawn into the screen quad: texture quad and screen quad
// as CachableTextureC::GetFastBltQuadsFromRect gives them, the target's size in pixels.
void AppendTargetDrawing(platform::DrawList& out, const platform::DrawList& target, int width, int height,
                         const float* textureQuad, const float* screenQuad, float alpha);

// Image files are looked for once per picture (and install folder); after this, again.
void ForgetPictureFiles();

} // namespace animator
