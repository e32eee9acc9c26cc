// Draws the program's picture set: every line of a picture table as a PNG under a folder, and
// the program's cursors.
//   verdanix-artgen <picture table> <output folder>
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "artgen/ArtSet.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <picture table> <output folder>\n", argv[0]);
        return 2;
    }
    std::vector<artgen::PictureLine> lines;
    std::string error;
    if (!artgen::ReadPictureTable(argv[1], lines, &error) || !artgen::WriteArtSet(lines, argv[2], &error) ||
        !artgen::WriteCursorSet(argv[2], &error)) {
        std::fprintf(stderr, "verdanix-artgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
