// Every committed seed and crash reproducer goes through its reader's entry under the
// sanitizers: a crash, a sanitizer report or a broken round trip fails the run, and so does an
// input that takes far longer than any reader should.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "entries/FuzzTargets.h"

namespace fs = std::filesystem;

TEST(FuzzReplay, EveryCorpusAndRegressionInputIsReadWithoutFault) {
    const fs::path root = VX_FUZZ_DIR;
    for (const char* kind : {"corpus", "regressions"}) {
        if (!fs::is_directory(root / kind))
            continue;
        std::vector<fs::path> folders;
        for (const auto& entry : fs::directory_iterator(root / kind))
            if (entry.is_directory())
                folders.push_back(entry.path());
        std::sort(folders.begin(), folders.end());
        for (const fs::path& folder : folders) {
            const fuzz::FuzzTarget* target = fuzz::FindTarget(folder.filename().string());
            EXPECT_NE(target, nullptr) << folder << " is named after no fuzz target";
            if (!target)
                continue;
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            for (const fs::path& file : files) {
                SCOPED_TRACE(file.string());
                const std::string bytes = vxtest::ReadFile(file);
                const auto start = std::chrono::steady_clock::now();
                target->Entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
                // A reader that loops or crawls on a small input; the ceiling is real time, so scaled.
                EXPECT_LT(std::chrono::steady_clock::now() - start, vxtest::WallLimit(std::chrono::seconds(10))) << "too slow";
            }
        }
    }
    // Each target has its seeds, so that the replay covers every reader.
    for (const fuzz::FuzzTarget& target : fuzz::AllTargets())
        EXPECT_TRUE(fs::is_directory(root / "corpus" / target.Name)) << target.Name << " has no seed corpus";
}
