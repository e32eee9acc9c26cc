#pragma once
// Small builders shared by the set-up pages: a picture of the image library and a text, both
// at design-unit places scaled to the screen, owned by the page (not auto-deleted).
#include <string>

#include <boost/function.hpp>

#include "platform/MfcTypes.h"
#include "platform/WinTypes.h"

class AnimContainer;
class AnimatedText;
class CEditTextShell;
class CDialogScreen;
class ShowAnimate;

namespace setupui {

// Picture id at the design-unit point, drawn at the order.
ShowAnimate* MakePicture(CDialogScreen* screen, DWORD pictureId, int x, int y, int order);
// A text by id (or the given text when text is not null) in the design-unit rectangle.
AnimatedText* MakeText(CDialogScreen* screen, DWORD textId, const char* text, const CRect& rect, int size,
                       unsigned format, DWORD colour, int order);
// The rectangle scaled to the screen.
CRect Scaled(CDialogScreen* screen, const CRect& rect);
CPoint Scaled(CDialogScreen* screen, int x, int y);

// A digits-only field of at most maxLength characters on the screen, white on the page and
// black on white while edited, that runs the command when editing ends. frameBitmap 0xFFFF: no
// frame picture.
CEditTextShell* MakeNumberField(CDialogScreen* screen, const char* text, const CRect& rect, int size, unsigned format,
                                int maxLength, int command, unsigned frameBitmap, int frameOffset, int help,
                                int order);
// The field's text ("" when there is none).
std::string FieldText(CEditTextShell* field);

// A tab's group slides in from the screen's bottom right corner to the design-unit point, and
// back out to that corner, where done runs.
void SlideTabIn(CDialogScreen* screen, AnimContainer& group, CPoint at, DWORD milliseconds);
void SlideTabOut(CDialogScreen* screen, AnimContainer& group, CPoint from, DWORD milliseconds,
                 const boost::function<void()>& done);

} // namespace setupui
