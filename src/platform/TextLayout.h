#pragma once
// DrawText's layout of a text run in a box, apart from the font: which lines the text makes and
// where each goes. The measure gives the width in pixels of a piece of one line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WinTypes.h"

namespace platform {

using TextMeasure = std::function<int(std::string_view)>;

// The text as valid UTF-8: each byte that does not belong to a well-formed character (a stray
// continuation byte, a cut-off sequence, an overlong form, a surrogate, a code past U+10FFFF)
// becomes the replacement character U+FFFD.
std::string ToValidUtf8(std::string_view text);

// The lines of a text (made valid UTF-8 first) for a box of the width. Line breaks ("\n", "\r\n") break lines unless the
// format is single line (they become spaces); tabs become four spaces. With word break a line
// wraps at spaces to the width, a word wider than the box standing alone on its line. With end
// ellipsis a line wider than the box is cut at a whole character and ends in "…".
std::vector<std::string> LayoutTextLines(std::string_view text, UINT format, int width, const TextMeasure& measure);

// The top-left corner of each line of the widths, lines lineHeight apart: left, centred or
// right-aligned across the box; a single line at the top, centred down the box or against its
// bottom; several lines from the top.
std::vector<POINT> PlaceTextLines(const RECT& box, UINT format, int lineHeight, const std::vector<int>& widths);

} // namespace platform
