// Test entry: every test process gets its own empty user data folder, so tests never touch
// the real one and can run in parallel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

#include "common/TestShards.h"
#include "common/TestSupport.h"
#include "platform/LeakSuppressions.h"

// What the system's libraries keep until the process ends is theirs, not ours.
extern "C" const char* __lsan_default_suppressions() { return platform::SystemLibraryLeaks; }

// The tests build and drop whole drawing lists every frame; the default quarantine (256 MB of
// freed memory held back) turns that churn into page faults that cost a third of the run. A
// smaller one still catches a use after free within the frame and the next few. Each
// allocation records eight frames of its caller's stack instead of thirty: a report still
// names the code that allocated or freed, and the program tests run about a tenth faster.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16:malloc_context_size=8"; }

int main(int argc, char** argv) {
#ifdef VX_INSTALL_DIR
    // Run by hand (not by CTest), a test executable still finds the installed files.
    setenv("VERDANIX_INSTALL_DIR", VX_INSTALL_DIR, 0);
#endif
    std::string tmpl = (std::filesystem::temp_directory_path() / "verdanix-test-XXXXXX").string();
    char* home = mkdtemp(tmpl.data());
    if (home)
        setenv("VERDANIX_HOME", home, 1);
    testing::InitGoogleTest(&argc, argv);
    if (int checked = 0; vxtest::CheckTestCosts(checked)) {
        std::error_code ec;
        if (home)
            std::filesystem::remove_all(home, ec);
        return checked;
    }
    if (!vxtest::ApplyCostShard())
        return 1;
    // The install folder is read, never written: in a build it is the source tree's own.
    const char* installDir = std::getenv("VERDANIX_INSTALL_DIR");
    const std::string install = installDir ? installDir : "";
    const std::vector<std::string> installBefore = vxtest::ListTree(install);
    int result = RUN_ALL_TESTS();
    if (!install.empty() && vxtest::ListTree(install) != installBefore) {
        std::cerr << "The tests changed the install folder " << install << ":\n";
        const std::vector<std::string> after = vxtest::ListTree(install);
        std::vector<std::string> changed;
        std::set_symmetric_difference(installBefore.begin(), installBefore.end(), after.begin(), after.end(),
                                      std::back_inserter(changed));
        for (const std::string& line : changed)
            std::cerr << "  " << line << "\n";
        result = 1;
    }
    if (home && !std::getenv("VERDANIX_KEEP_TEST_HOME")) {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    return result;
}
