#pragma once
// The results screens' pictures and texts: shown on their screen at one depth, owned by it (not
// auto-deleted).
#include <string>

class AnimatedText;
class CDialogScreen;
class ShowAnimate;
class TextInfo;

namespace results {
// The picture at the design-unit point, itself scaled by the screen's x and y scales, so that
// a card made for 1024x768 fits the screen at every size.
ShowAnimate* ShowPicture(CDialogScreen* screen, unsigned id, int x, int y, int depth);
AnimatedText* ShowText(CDialogScreen* screen, TextInfo* info, int depth);

// A golfer's name as it fits the width in pixels at the size and face: whole when it fits;
// else shortened to an ellipsis, and where another machine's golfer is told apart by his
// player's name after his own ("Zeltu Harvo (Ann)"), his own name gives way and the player's
// stays whole.
std::string FitName(const std::string& name, int width, int pointSize, const std::string& face);
} // namespace results
