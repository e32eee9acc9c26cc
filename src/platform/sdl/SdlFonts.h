#pragma once
// The fonts texts are drawn in: the program's font faces mapped to free fonts installed on the
// machine (Debian's fonts-dejavu-core), opened through SDL2_ttf once per face and size.
#include <SDL_ttf.h>

#include <string>

namespace platform::sdl {

// The font file a face is drawn with: "QVX Sans", and any face not known, is DejaVu Sans.
// Empty when no such file is installed.
std::string FontFileFor(const std::string& face);

// The font of the face at a size in pixels (clamped to 4 to 256), kept open for later calls;
// null when no font file can be opened (a warning on stderr, once).
TTF_Font* OpenFont(const std::string& face, int pixelSize);

} // namespace platform::sdl
