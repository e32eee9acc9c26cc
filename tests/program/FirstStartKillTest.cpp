// A first start of the built program killed at any moment, then started again, leaves a whole
// user data folder: every default file, the golfers' career files, the current profile and the
// online pages' component version in the registry.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/UserData.h"
#include "common/TestSupport.h"
#include "interfaces/Language.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Registry.h"
#include "program/ProgramFixture.h"
#include "program/ProgramProcess.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

#ifdef VX_PROGRAM_FILE

// The built program, headless, in a user data folder of its own.
class ProgramRun : public ProgramProcess {
public:
    ProgramRun(const fs::path& home, const fs::path& scratch) : ProgramProcess(VX_PROGRAM_FILE, home, scratch) {}
};

class FirstStartKillTest : public testing::Test {
protected:
    void SetUp() override {
        m_Install = std::getenv("VERDANIX_INSTALL_DIR");
        m_Scratch = MakeTempDir("first-start-kill");
    }

    // A fresh user data folder (absent, as before a first start).
    fs::path NewHome(int index) { return m_Scratch / ("home-" + std::to_string(index)); }

    // Starts the program until its set-up has marked the folder, then closes it as Ctrl+C does.
    void StartToTheEnd(const fs::path& home) {
        ProgramRun run(home, m_Scratch);
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.WaitForFile(home / UserDataReadyFile, WallLimit(milliseconds(30000))))
            << "the program never marked its user data folder ready:\n" << run.Output();
        std::this_thread::sleep_for(milliseconds(200));
        run.End(SIGTERM);
    }

    // What a finished first start leaves, read the program's way.
    void ExpectComplete(const fs::path& home) {
        const fs::path defaults = m_Install / "Default Files";
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(defaults)) {
            if (!entry.is_regular_file())
                continue;
            const fs::path copy = home / fs::relative(entry.path(), defaults);
            EXPECT_EQ(ReadFile(copy), ReadFile(entry.path())) << copy;
        }
        EXPECT_TRUE(fs::exists(home / UserDataReadyFile));
        for (const fs::directory_entry& golfer : fs::directory_iterator(defaults / "Career" / "Players")) {
            if (golfer.path().extension() != ".plr")
                continue;
            for (const fs::directory_entry& career : fs::directory_iterator(defaults / "Career" / "gcfs"))
                EXPECT_TRUE(fs::exists(home / "Career" / "Players" / golfer.path().stem() / career.path().filename()))
                    << golfer.path().stem() << " " << career.path().filename();
        }

        ScopedEnv env("VERDANIX_HOME", home.string());
        platform::ReloadRegistry();
        char profile[33] = {};
        GetCurrentProfile(profile, sizeof profile);
        EXPECT_STREQ(profile, FeaturedGolferName);
        std::string keyName, valueName;
        GetString(PageComponentKeyText, keyName);
        GetString(PageComponentValueText, valueName);
        HKEY key = nullptr;
        char version[16] = {};
        DWORD size = sizeof version - 1;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, (std::string(PageComponentKeyRoot) + keyName).c_str(), 0, KEY_READ,
                         &key) == ERROR_SUCCESS) {
            RegQueryValueEx(key, valueName.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(version), &size);
            RegCloseKey(key);
        }
        EXPECT_STREQ(version, PageComponentVersion) << "the online pages' component is not recorded";
        platform::ReloadRegistry();
    }

    fs::path m_Install;
    fs::path m_Scratch;
};

TEST_F(FirstStartKillTest, KilledFirstStartEndsCompleteAfterTheNextStart) {
    // An undisturbed first start: how long its set-up takes, and what it leaves.
    const fs::path calm = NewHome(0);
    const auto begun = Clock::now();
    Clock::duration setUp{};
    {
        ProgramRun run(calm, m_Scratch);
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.WaitForFile(calm / UserDataReadyFile, WallLimit(milliseconds(30000))))
            << "the program never marked its user data folder ready:\n" << run.Output();
        setUp = Clock::now() - begun;
        std::this_thread::sleep_for(milliseconds(200));
        run.End(SIGTERM);
    }
    ExpectComplete(calm);

    // Kills at seeded moments over the start, most of them around the end of the set-up, where
    // the files are done but the registry may not be; each followed by an ordinary start.
    const int span = static_cast<int>(std::chrono::duration_cast<milliseconds>(setUp).count()) + 150;
    std::mt19937 random(73);
    std::uniform_int_distribution<int> anywhere(0, span);
    std::uniform_int_distribution<int> late(std::max(0, span - 400), span);
    const auto budget = Clock::now() + std::chrono::seconds(90);
    for (int round = 1; round <= 14 && Clock::now() < budget && !HasFailure(); ++round) {
        const int moment = round % 3 == 0 ? anywhere(random) : late(random);
        SCOPED_TRACE("killed after " + std::to_string(moment) + " ms");
        const fs::path home = NewHome(round);
        {
            ProgramRun run(home, m_Scratch);
            ASSERT_TRUE(run.Started());
            std::this_thread::sleep_for(milliseconds(moment));
            run.End(SIGKILL);
        }
        StartToTheEnd(home);
        ExpectComplete(home);
    }
}

#endif // VX_PROGRAM_FILE

// A folder marked by an older start that ended before its registry was written gets the online
// pages' component version at the next start.
using UserDataMendTest = ProgramTest;

TEST_F(UserDataMendTest, MarkedFolderWithoutTheComponentVersionIsMended) {
    ASSERT_TRUE(Start());
    std::string keyName, valueName;
    GetString(PageComponentKeyText, keyName);
    GetString(PageComponentValueText, valueName);
    const std::string path = std::string(PageComponentKeyRoot) + keyName;
    auto version = [&] {
        HKEY key = nullptr;
        char text[16] = {};
        DWORD size = sizeof text - 1;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
            RegQueryValueEx(key, valueName.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
            RegCloseKey(key);
        }
        return std::string(text);
    };
    ASSERT_EQ(version(), PageComponentVersion);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteValue(key, valueName.c_str()), ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_TRUE(platform::FlushRegistry());
    ASSERT_TRUE(fs::exists(Home / UserDataReadyFile));

    ASSERT_TRUE(Start());
    EXPECT_EQ(version(), PageComponentVersion);
}

} // namespace
} // namespace vxtest
