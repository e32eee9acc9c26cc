// Writes the golfer's packed file: verdanix-golfergen <file>
#include <cstdio>
#include <filesystem>

#include "golfergen/GolferGen.h"
#include "libs/engine/EngineFiles.h"

// Makes the target's parent folder, builds the golfer's files in memory and writes them there as
// one packed file; returns 2 for a wrong argument count, 1 when the write fails, otherwise 0.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: verdanix-golfergen <file>\n");
        return 2;
    }
    const std::filesystem::path path(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (!engine::WritePackedFile(path, golfergen::BuildGolferFiles(), "golfer")) {
        std::fprintf(stderr, "verdanix-golfergen: could not write %s\n", path.string().c_str());
        return 1;
    }
    return 0;
}
