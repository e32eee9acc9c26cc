#pragma once
// How front-end pages change: the transition modes of a page (CFwdBkScreen), and the one
// 1024x1024 render-target texture that passes a leaving page's picture to the next page.
//
// A leaving page draws itself into the shared texture; the next page's constructor takes it
// over (ExchangeSharedTexture (null)) as its own page texture and fades it out over itself. The
// texture lives between pages only: the application frees it when the root goes, when the
// display mode changes, when a session ends and at shutdown.
#include "platform/WinTypes.h"

class CachableTextureC;

enum PageTransition : int {
    PageTransition_None = 0,
    PageTransition_ControlsInSequence = 1, // the listed controls are brought in one by one
    PageTransition_ZoomIn = 2,
    PageTransition_ZoomOut = 3,
    PageTransition_FadeIn = 4,
    PageTransition_FadeOut = 5,            // the previous page's picture fades out
    PageTransition_FadeOutZoomIn = 6,
    PageTransition_ZoomOutFadeIn = 7,
    PageTransition_Pulse = 8,              // a copy of one listed control's picture pulses
};

// Puts a texture (or null) in place of the shared one; the previous one goes to the caller.
CachableTextureC* ExchangeSharedTexture(CachableTextureC* texture);
// Deletes the shared texture; harmless when there is none.
void FreeSharedTexture();
// The shared texture, null when there is none; it stays where it is.
CachableTextureC* GetSharedTexture();
// Draws every animation once into the shared texture (the flag goes to the render-target
// switch), then draws to the screen again; nothing when there is no shared texture.
void RenderToSharedTexture(bool renderFlag);
