// Writes each target's seed corpus (fuzz/corpus/<target>/seed-<n>) from the program's own
// writers. Usage: vx_fuzz_seeds <fuzz folder> [target...] (every target when none is named).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "entries/FuzzTargets.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <fuzz folder> [target...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path corpus = std::filesystem::path(argv[1]) / "corpus";
    // Seeds made from the install's files (the shipped schedules, the look tables) read them from
    // the source tree's install folder, where the seeds are written from.
    std::error_code ec;
    if (!std::getenv("VERDANIX_INSTALL_DIR") && std::filesystem::is_directory("install", ec))
        ::setenv("VERDANIX_INSTALL_DIR", std::filesystem::absolute("install", ec).c_str(), 1);
    int failures = 0;
    for (const fuzz::FuzzTarget& target : fuzz::AllTargets()) {
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i)
            wanted = wanted || target.Name == std::string(argv[i]);
        if (!wanted)
            continue;
        const auto seeds = target.Seeds();
        if (seeds.empty()) {
            std::fprintf(stderr, "%s: no seeds\n", target.Name);
            ++failures;
            continue;
        }
        const std::filesystem::path folder = corpus / target.Name;
        std::filesystem::create_directories(folder);
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            std::ofstream out(folder / ("seed-" + std::to_string(i + 1)), std::ios::binary | std::ios::trunc);
            out.write(seeds[i].data(), static_cast<std::streamsize>(seeds[i].size()));
        }
        std::printf("%s: %zu seed(s)\n", target.Name, seeds.size());
    }
    return failures ? 1 : 0;
}
