// Writes the speed test's benchmark game into an install folder:
//   make_benchmark_game <install folder>
#include <cstdio>
#include <filesystem>

#include "libs/engine/BenchmarkGame.h"

// Makes the folder absolute, lets the engine write the game there and prints the full path on
// standard output; wrong usage returns 2, a failed write 1.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_benchmark_game <install folder>\n");
        return 2;
    }
    const std::filesystem::path path = std::filesystem::absolute(argv[1]) / engine::BenchmarkGameFile;
    std::error_code ec;
    // Passing ec keeps a file system error from throwing; the write below decides success.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (!engine::WriteBenchmarkGame(path.string())) {
        std::fprintf(stderr, "make_benchmark_game: could not write %s\n", path.string().c_str());
        return 1;
    }
    std::printf("%s\n", path.string().c_str());
    return 0;
}
