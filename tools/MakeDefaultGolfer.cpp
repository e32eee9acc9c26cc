// Writes the golfer of the featured profile into an install folder's default files:
//   make_default_golfer <install folder>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "libs/engine/DefaultGolfer.h"

// Encodes the golfer in memory first, then replaces any file of that name under the folder's
// Default Files and prints its path; an empty encoding returns 1 before the disk is touched.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_default_golfer <install folder>\n");
        return 2;
    }
    const std::vector<BYTE> bytes = engine::EncodeDefaultGolfer();
    if (bytes.empty()) {
        std::fprintf(stderr, "make_default_golfer: the golfer could not be encoded\n");
        return 1;
    }
    const std::filesystem::path path = std::filesystem::path(argv[1]) / "Default Files" / engine::DefaultGolferFile;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the check after it covers a failed open, a failed
    // write and a failed flush alike.
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_default_golfer: could not write %s\n", path.string().c_str());
        return 1;
    }
    std::printf("%s\n", path.string().c_str());
    return 0;
}
