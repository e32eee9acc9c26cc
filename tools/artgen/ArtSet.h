#pragma once
// The program's own picture set: every line of the picture table drawn at its size in one golf
// look (night greens, linen panels, gold rules) and written as a PNG under an output folder at the
// line's path. The drawing is plain arithmetic on pixels, so the same table always gives the same
// bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// One line of the picture table: "id<TAB>module<TAB>width<TAB>height<TAB>path[<TAB>caption[<TAB>size]]".
struct PictureLine {
    std::uint32_t Id = 0;
    int Width = 0;
    int Height = 0;
    std::string Path;  // relative, Windows-style
};

// The lines of a table file; malformed lines are left out. False when the file can't be read.
bool ReadPictureTable(const std::string& path, std::vector<PictureLine>& lines, std::string* error);

// An image: straight (not premultiplied) RGBA, row by row.
struct Canvas {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;  // 4 bytes a pixel: r, g, b, a
};

// The picture of an id at a size.
Canvas DrawPicture(std::uint32_t id, int width, int height);

// The picture of one of the program's cursors (resources/Cursors.h) at a size.
Canvas DrawCursor(int id, int width, int height);
// Writes the program's cursors under the folder at their paths.
bool WriteCursorSet(const std::string& outFolder, std::string* error);

// Writes every line's picture under the folder; false with the reason on the first failure.
bool WriteArtSet(const std::vector<PictureLine>& lines, const std::string& outFolder, std::string* error);

} // namespace artgen
