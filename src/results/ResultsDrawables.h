#pragma once
// The results screens' pictures and texts: shown on their screen at one depth, owned by it (not
// auto-deleted).
class AnimatedText;
class CDialogScreen;
class ShowAnimate;
class TextInfo;

namespace results {
// The picture at the design-unit point, itself scaled by the screen's x and y scales, so that
// a card made for 1024x768 fits the screen at every size.
ShowAnimate* ShowPicture(CDialogScreen* screen, unsigned id, int x, int y, int depth);
AnimatedText* ShowText(CDialogScreen* screen, TextInfo* info, int depth);
} // namespace results
