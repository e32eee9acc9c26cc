#pragma once
// The pictures and texts of the round's pop-up screens: made at a pixel point or rectangle,
// owned by the screen (not auto-deleted), drawn at the given order and shown on the screen.
#include <string>

#include "platform/MfcTypes.h"
#include "platform/WinTypes.h"

class AnimatedText;
class CDialogScreen;
class CHighlightBtnShell;
class ShowAnimate;
class TextInfo;

namespace popups {

// A picture of the image library at the pixel point, scaled (sx, sy).
ShowAnimate* ShowPicture(CDialogScreen* screen, unsigned id, const CPoint& at, float sx, float sy, int order);
// A text record shown by a kept text drawable.
AnimatedText* ShowText(CDialogScreen* screen, TextInfo* info, int order);
// A text of the id (0: the string given) in the pixel rectangle.
AnimatedText* ShowText(CDialogScreen* screen, unsigned textId, const CRect& box, int size, unsigned format,
                       DWORD colour, int order);
AnimatedText* ShowText(CDialogScreen* screen, const std::string& text, const CRect& box, int size, unsigned format,
                       DWORD colour, int order);
// A picture button of the screen at the pixel rectangle: the command's label (text labelId) in
// labelBox, colour 0 normally and lit, the highlighted colour when lit; added as a control.
CHighlightBtnShell* AddButton(CDialogScreen* screen, int command, unsigned labelId, const CRect& at,
                              const CRect& labelBox, DWORD upPicture, DWORD downPicture, int labelSize, DWORD offColour,
                              DWORD onColour, int order);

} // namespace popups
