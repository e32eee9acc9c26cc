#pragma once
// The pictures, texts and buttons that the single front-end pages make on the 1024x768 design
// space: not auto-deleted (the page deletes them), at their sort order.
#include <string>

#include "platform/WinTypes.h"

class AnimatedText;
class CDialogScreen;
class CHighlightBtnShell;
class ShowAnimate;
class TextInfo;

namespace pagedraw {

constexpr const char* PageFace = "QVX Sans";

// A picture of the image library at the design point, scale 1.
ShowAnimate* MakePicture(CDialogScreen& page, DWORD pictureId, int x, int y, int sortOrder);
// A text (a text id, or the literal when textId is 0) in the design rectangle.
TextInfo* MakeTextInfo(CDialogScreen& page, DWORD textId, const char* literal, const CRect& design, int size,
                       unsigned format, DWORD color, const char* face = PageFace);
AnimatedText* MakeText(CDialogScreen& page, TextInfo* info, int sortOrder);
// A highlight button over pictures up and down at the design point, of the design size, with
// an optional label (owned by the button).
CHighlightBtnShell* MakeButton(CDialogScreen& page, int command, int x, int y, int width, int height, DWORD up,
                               DWORD down, TextInfo* label);

} // namespace pagedraw
