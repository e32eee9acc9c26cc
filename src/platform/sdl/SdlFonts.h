#pragma once
// The fonts texts are drawn in: the program's font faces mapped to free fonts installed on the
// machine (Debian's fonts-dejavu-core), opened through SDL2_ttf once per face and size. A
// character the face lacks is drawn in the first fallback face that has it (Debian's
// fonts-droid-fallback for Chinese and Japanese, fonts-nanum for Korean).
#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform::sdl {

// The font file a face is drawn with: "QVX Sans", and any face not known, is DejaVu Sans (the
// text face); "Fairway Display", the face of picture captions, is DejaVu Serif Bold. Empty when
// no such file is installed.
std::string FontFileFor(const std::string& face);

// The font of the face at a size in pixels (clamped to 4 to 256), kept open for later calls;
// null when no font file can be opened (a warning on stderr, once).
TTF_Font* OpenFont(const std::string& face, int pixelSize);
// The fallback faces at a size, those installed (none is no error: texts then show the face's
// own missing-glyph box).
std::vector<TTF_Font*> OpenFallbackFonts(int pixelSize);

// A piece of a line drawn in one font.
struct FontRun {
    TTF_Font* Font = nullptr;
    std::string Text;  // valid UTF-8
};
// A line of valid UTF-8 cut into runs: each character in the face's font when it has the
// glyph, else in the first fallback font that has it, else in the face's font.
std::vector<FontRun> SplitIntoFontRuns(std::string_view line, TTF_Font* font, const std::vector<TTF_Font*>& fallbacks);
// The width in pixels of a line drawn in the font, each character in the font that draws it.
int MeasureLine(std::string_view line, TTF_Font* font, const std::vector<TTF_Font*>& fallbacks);
// The same for a face at a size (clamped to 4 to 256); -1 when no font can be opened.
int MeasureFaceLine(const std::string& face, int pixelSize, const std::string& line);
// The characters of the line that no font has (shown as missing-glyph boxes).
std::vector<char32_t> MissingGlyphs(std::string_view line, TTF_Font* font, const std::vector<TTF_Font*>& fallbacks);

} // namespace platform::sdl
