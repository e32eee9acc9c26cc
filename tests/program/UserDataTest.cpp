// First-run user data: "Default Files" copied into the user data folder once, and copied again
// at the next start when the first copy failed; the golfers' career files prepared and the
// custom courses registered.
#include "app/UserData.h"
#include "interfaces/CompositeCourseSettings.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/TBFile.h"
#include "interfaces/UtilFunctions.h"
#include "interfaces/Language.h"
#include "platform/Files.h"
#include "program/ProgramFixture.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

class UserDataTest : public ProgramTest {
protected:
    // An install folder of the test's own: the shipped one with the given default files.
    fs::path MakeInstall(bool withDefaults) {
        const fs::path install = Scratch / "install";
        fs::create_directories(install / "Bin");
        fs::copy_file(fs::path(std::getenv("VERDANIX_INSTALL_DIR")) / "Bin" / "KZ.ini", install / "Bin" / "KZ.ini",
                      fs::copy_options::overwrite_existing);
        if (withDefaults) {
            WriteFile(install / "Default Files" / "README.txt", "defaults\n");
            WriteFile(install / "Default Files" / "Career" / "Players" / "Ann Golfer.plr", "golfer");
        }
        return install;
    }

    // A text value of the current user's hive; empty when missing.
    static std::string RegistryText(const std::string& key, const char* value) {
        HKEY handle = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
            return "";
        char text[MAX_PATH] = {};
        DWORD size = sizeof text - 1;
        DWORD type = 0;
        const LONG result = RegQueryValueEx(handle, value, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
        RegCloseKey(handle);
        return result == ERROR_SUCCESS ? std::string(text) : std::string();
    }

    static std::string CurrentProfile() {
        char name[33] = {};
        GetCurrentProfile(name, sizeof name);
        return name;
    }
};

TEST_F(UserDataTest, FreshFolderIsFilledFromTheShippedDefaultsOnce) {
    ASSERT_FALSE(fs::exists(Home));
    ASSERT_TRUE(Start());
    const fs::path tour = Home / "Career" / "gcfs" / "Hack.gcf";
    EXPECT_TRUE(fs::is_regular_file(Home / "Career" / "Players" / (std::string(FeaturedGolferName) + ".plr")));
    EXPECT_TRUE(fs::is_regular_file(tour));
    EXPECT_TRUE(fs::is_regular_file(Home / UserDataReadyFile));
    EXPECT_EQ(CurrentProfile(), FeaturedGolferName);
    // Only the game's own files: nothing at the top of the folder but what the program writes
    // there itself (no note or placeholder of the install).
    for (const fs::directory_entry& entry : fs::directory_iterator(Home)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "Career" || name == UserDataReadyFile || name == "debug.log" ||
                    name.rfind("registry-", 0) == 0)
            << name;
    }

    // A second start copies nothing and leaves the profile the player chose.
    fs::remove(tour);
    ASSERT_TRUE(SetCurrentProfile("Someone Else"));
    ASSERT_TRUE(Start());
    EXPECT_FALSE(fs::exists(tour));
    EXPECT_EQ(CurrentProfile(), "Someone Else");
    EXPECT_TRUE(Boxes.empty());
}

// The first start copies the shipped install's hundred-odd default files and career files:
// each is renamed into place, but the disk is asked to sync a handful of times in all (once for
// the whole set-up, then the marker), not twice a file, which held the first frame back by over a
// second.
TEST_F(UserDataTest, FirstStartSyncsTheDiskAFewTimesNotOncePerFile) {
    ASSERT_FALSE(fs::exists(Home));
    const std::uint64_t before = platform::DiskSyncCount();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(RunFrames(1));
    const std::uint64_t syncs = platform::DiskSyncCount() - before;
    std::size_t copied = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Home))
        copied += entry.is_regular_file() ? 1 : 0;
    ASSERT_GT(copied, 100u) << "the shipped default files and career files";
    EXPECT_TRUE(fs::is_regular_file(Home / UserDataReadyFile));
    EXPECT_LE(syncs, 8u) << copied << " files";

    // A later start writes nothing that needs a sync before its first frame.
    const std::uint64_t again = platform::DiskSyncCount();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(RunFrames(1));
    EXPECT_LE(platform::DiskSyncCount() - again, 4u);
}

TEST_F(UserDataTest, CopiesTheWholeTreeIntoAFolderThatStartUpAlreadyMade) {
    // The debug log and the registry make the folder before the set-up runs: that is no sign
    // of an earlier set-up.
    ScopedEnv install("VERDANIX_INSTALL_DIR", MakeInstall(true).string());
    fs::create_directories(Home);
    WriteFile(Home / "debug.log", "old\n");
    ASSERT_TRUE(Start());
    EXPECT_EQ(ReadFile(Home / "README.txt"), "defaults\n");
    EXPECT_EQ(ReadFile(Home / "Career" / "Players" / "Ann Golfer.plr"), "golfer");
}

TEST_F(UserDataTest, ShippedGolfersGetTheirCareerFilesAndCustomCoursesAreRegistered) {
    const fs::path installDir = MakeInstall(true);
    ScopedEnv install("VERDANIX_INSTALL_DIR", installDir.string());
    const fs::path defaults = installDir / "Default Files";
    const std::string longest(32, 'a'), tooLong(33, 'b');
    WriteFile(defaults / "Career" / "Players" / (longest + ".plr"), "golfer");
    WriteFile(defaults / "Career" / "Players" / (tooLong + ".plr"), "golfer");
    WriteFile(defaults / "Career" / "gcfs" / "Tour.gcf", "tour");
    {
        CompositeCourseSettings course;
        course.SetName("Abc Links");
        fs::create_directories(defaults / "Courses");
        TBFile file((defaults / "Courses" / "abc.zcc").string().c_str(), "wb");
        ASSERT_TRUE(course.Serialize(file, false));
        ASSERT_TRUE(file.Close());
    }
    WriteFile(defaults / "Courses" / "broken.zcc", "not a course");

    ASSERT_TRUE(Start());
    EXPECT_EQ(ReadFile(Home / "Career" / "Players" / longest / "Tour.gcf"), "tour");
    EXPECT_TRUE(fs::exists(Home / "Career" / "Players" / "Ann Golfer" / "Tour.gcf"));
    EXPECT_FALSE(fs::exists(Home / "Career" / "Players" / tooLong));

    const std::string courses = COURSES_REGISTRY_KEY;
    EXPECT_EQ(RegistryText(courses + "\\abc", COURSE_VALUE_NAME), "Abc Links");
    char folder[MAX_PATH] = {};
    EXPECT_EQ(RegistryText(courses + "\\abc", COURSE_VALUE_FILENAME),
              std::string(GetUserDataPath(folder)) + "\\Courses\\abc.zcc");
    // A settings file that does not read is passed over. The stand-in golfer files are no real
    // golfers: the only word said is that they were left out of the golfer list.
    EXPECT_EQ(RegistryText(courses + "\\broken", COURSE_VALUE_NAME), "");
    std::string damaged;
    GetString(47003, damaged);
    damaged = damaged.substr(0, damaged.find('%'));
    for (const ShownBox& box : Boxes)
        EXPECT_EQ(box.Text.rfind(damaged, 0), 0u) << box.Text;
}

TEST_F(UserDataTest, FailedFirstCopyIsRetriedAtTheNextStart) {
    const fs::path installDir = MakeInstall(false);
    ScopedEnv install("VERDANIX_INSTALL_DIR", installDir.string());
    EXPECT_FALSE(Start());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "Severe Error.  Couldn't initialize user data.  Program terminated");
    EXPECT_EQ(Boxes[0].Title, "Verdanix");
    EXPECT_FALSE(fs::exists(Home / UserDataReadyFile));

    // The defaults are there now: the next start copies them.
    Boxes.clear();
    WriteFile(installDir / "Default Files" / "README.txt", "defaults\n");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(ReadFile(Home / "README.txt"), "defaults\n");
    EXPECT_TRUE(fs::exists(Home / UserDataReadyFile));
}

TEST_F(UserDataTest, RetryKeepsFilesTheFirstAttemptAlreadyCopied) {
    const fs::path installDir = MakeInstall(true);
    ScopedEnv install("VERDANIX_INSTALL_DIR", installDir.string());
    fs::create_directories(Home);
    WriteFile(Home / "README.txt", "kept\n");
    ASSERT_TRUE(SetInstallDir());
    ASSERT_TRUE(SetUpUserData());
    EXPECT_EQ(ReadFile(Home / "README.txt"), "kept\n");
    EXPECT_TRUE(fs::exists(Home / "Career" / "Players" / "Ann Golfer.plr"));
}

} // namespace
} // namespace vxtest
