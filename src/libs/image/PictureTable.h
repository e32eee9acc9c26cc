#pragma once
// One line of the picture table (resources/Bitmaps.txt), read the one way the image library
// and the build's picture generator both use:
//   id<TAB>module<TAB>width<TAB>height<TAB>path[<TAB>caption[<TAB>caption size]]
// It depends on nothing but the standard library, so the generator can build it in.
#include <cstdint>
#include <string>

namespace image {

struct PictureTableLine {
    std::uint32_t Id = 0;
    std::string Module; // "image" or "language" in the shipped table
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    std::string Path;    // relative, Windows-style
    std::string Caption; // its "\n" escapes made line breaks
    int CaptionSize = 0; // 0 when the line gives none
};

// False for a blank line, a comment ('#') and a malformed line (a field missing or extra, a
// number that is not one, a size above 65535, a caption size outside 4..256, no path).
bool ParsePictureTableLine(std::string line, PictureTableLine& out);

} // namespace image
