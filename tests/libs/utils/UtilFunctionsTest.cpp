/*
 * Exercises shared helpers for the install and user folders, the current profile, copying and
 * deleting folders, random numbers, headings, text conversion and GUID comparison. Tests that
 * touch the user folder or the registry use a fixture that sets VERDANIX_HOME to a temporary
 * folder and reloads the registry. They build their trees with native paths, hand the functions
 * Windows paths and look at the result natively again. The other tests compare against fixed
 * values or, for random numbers, against a second run from the same seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "interfaces/RegEntry.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Clock.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

class UtilFolders : public testing::Test {
protected:
    UtilFolders() : home(vxtest::MakeTempDir("utilhome")), env("VERDANIX_HOME", home.string()) {}
    void SetUp() override { platform::ReloadRegistry(); }
    void TearDown() override { platform::ReloadRegistry(); }
    // Must stay declared before env: members are initialised in this order, and env takes its
    // value from home.
    fs::path home;
    vxtest::ScopedEnv env;
};

std::string Win(const fs::path& p) { return platform::ToWindowsPath(p.string()); }

} // namespace

TEST_F(UtilFolders, InstallDirEndsInABackslashAndUserDataPathDoesNot) {
    auto install = vxtest::MakeTempDir("install");
    vxtest::ScopedEnv installEnv("VERDANIX_INSTALL_DIR", install.string());
    // The folder comes from VERDANIX_INSTALL_DIR, so the variable has to be set before this call.
    ASSERT_TRUE(SetInstallDir());
    char buffer[MAX_PATH];
    EXPECT_EQ(std::string(GetInstallDir(buffer)), Win(install) + "\\");
    EXPECT_EQ(std::string(GetMovieInstallDir(buffer)), Win(install) + "\\Movies\\");
    EXPECT_EQ(std::string(GetUserDataPath(buffer)), Win(home));
    EXPECT_EQ(std::string(GetImagePath(buffer, 12551)), Win(install) + "\\Images\\12551.bmp");

    // Callers append "Bin\KZ.ini" to the one and "\Career\Players" to the other.
    vxtest::WriteFile(install / "Bin" / "KZ.ini", "[KZ]\n");
    EXPECT_TRUE(PathFileExists((std::string(GetInstallDir(buffer)) + "Bin\\KZ.ini").c_str()));
    fs::create_directories(home / "Career" / "Players");
    EXPECT_TRUE(PathFileExists((std::string(GetUserDataPath(buffer)) + "\\Career\\Players").c_str()));

    vxtest::ScopedEnv missing("VERDANIX_INSTALL_DIR", (install / "none").string());
    EXPECT_FALSE(SetInstallDir());
    // A slash and MAX_PATH more characters are too long even before the terminator is counted.
    vxtest::ScopedEnv tooLong("VERDANIX_INSTALL_DIR", "/" + std::string(MAX_PATH, 'x'));
    EXPECT_FALSE(SetInstallDir());
}

TEST_F(UtilFolders, AnOverLongUserDataFolderIsCutSoThatPathsOnItFail) {
    // The two folder names alone come to 290 characters, more than the 260 of MAX_PATH, while each
    // is short enough to be a single file name.
    vxtest::ScopedEnv deep("VERDANIX_HOME", (home / std::string(250, 'd') / std::string(40, 'e')).string());
    char buffer[MAX_PATH];
    GetUserDataPath(buffer);
    EXPECT_EQ(std::strlen(buffer), MAX_PATH - 1);
    // The cut path already fills the buffer with 259 characters, so adding a subfolder goes over
    // the limit. The call then fails instead of creating a folder in the wrong place.
    EXPECT_FALSE(CreateDirectory((std::string(buffer) + "\\Career").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
}

TEST_F(UtilFolders, CurrentProfileLivesInTheUsersKey) {
    // Holds 32 characters and a terminator, the longest name SetCurrentProfile accepts below.
    char name[33] = "junk";
    GetCurrentProfile(name, sizeof name);
    EXPECT_STREQ(name, ""); // no profile yet

    ASSERT_TRUE(SetCurrentProfile("Ann"));
    GetCurrentProfile(name, sizeof name);
    EXPECT_STREQ(name, "Ann");
    RegEntry users(HKEY_CURRENT_USER, "Software\\Quorvane\\Verdanix\\Users");
    char stored[8];
    EXPECT_EQ(users.GetValue("CurrentProfile", stored, sizeof stored), 4u);

    std::string longest(32, 'n');
    EXPECT_TRUE(SetCurrentProfile(longest.c_str()));
    GetCurrentProfile(name, sizeof name);
    EXPECT_EQ(std::string(name), longest);
    EXPECT_FALSE(SetCurrentProfile(std::string(33, 'n').c_str()));
    EXPECT_FALSE(SetCurrentProfile(nullptr));

    char small[4];
    GetCurrentProfile(small, sizeof small); // a name that does not fit is no name, not a cut one
    EXPECT_STREQ(small, "");

    // A damaged stored value (too long, no terminator) reads as no profile.
    std::string junk(40, 'j');
    // Written straight to the registry, since SetCurrentProfile would refuse a name of 40
    // characters.
    ASSERT_TRUE(users.SetValue("CurrentProfile", junk.data(), DWORD(junk.size()), REG_SZ));
    GetCurrentProfile(name, sizeof name);
    EXPECT_STREQ(name, "");
    ASSERT_TRUE(SetCurrentProfile(""));
    GetCurrentProfile(name, sizeof name);
    EXPECT_STREQ(name, "");
}

TEST_F(UtilFolders, CopyDirectoryCopiesMatchesAndKeepsWhatIsThere) {
    fs::path from = home / "Install" / "Default Files";
    vxtest::WriteFile(from / "Settings.ini", "new");
    vxtest::WriteFile(from / "readme", "r");
    vxtest::WriteFile(from / "Career" / "gcfs" / "tour.gcf", "tour");
    fs::path to = home / "Data";
    vxtest::WriteFile(to / "settings.ini", "mine");

    // The pattern *.* also takes readme, which has no dot, as Windows patterns do. The existing
    // settings.ini differs from its source only in case, so it counts as the same file and is
    // kept.
    ASSERT_TRUE(CopyDirectory(Win(from).c_str(), Win(to).c_str(), "*.*", true));
    EXPECT_EQ(vxtest::ReadFile(to / "settings.ini"), "mine");
    // Where case matters, a second Settings.ini beside settings.ini would be a separate file and
    // fail this. Where case is ignored, both names reach one file and the check passes.
    EXPECT_FALSE(fs::exists(to / "Settings.ini") && fs::equivalent(to / "Settings.ini", to / "settings.ini") == false);
    EXPECT_EQ(vxtest::ReadFile(to / "readme"), "r");
    EXPECT_EQ(vxtest::ReadFile(to / "Career" / "gcfs" / "tour.gcf"), "tour");

    fs::path flat = home / "Flat";
    // The source may end in a backslash and the target folder need not exist yet. With false as
    // the last argument, subfolders are left out.
    ASSERT_TRUE(CopyDirectory((Win(from) + "\\").c_str(), Win(flat).c_str(), "*.ini", false));
    EXPECT_TRUE(fs::exists(flat / "Settings.ini"));
    EXPECT_FALSE(fs::exists(flat / "readme"));
    EXPECT_FALSE(fs::exists(flat / "Career"));

    EXPECT_FALSE(CopyDirectory(Win(home / "Nothing").c_str(), Win(flat).c_str(), "*.*", true));
}

TEST_F(UtilFolders, DeleteDirecoryRemovesAFolderButNeverAProtectedOne) {
    vxtest::WriteFile(home / "Saves" / "Ann" / "a.zsg", "a");
    EXPECT_TRUE(DeleteDirecory(Win(home / "saves").c_str()));
    EXPECT_FALSE(fs::exists(home / "Saves"));
    EXPECT_FALSE(DeleteDirecory(Win(home / "Saves").c_str()));

    EXPECT_FALSE(DeleteDirecory("\\"));
    EXPECT_FALSE(DeleteDirecory("C:\\"));
    EXPECT_FALSE(DeleteDirecory(""));
    EXPECT_FALSE(DeleteDirecory(nullptr));
    char buffer[MAX_PATH];
    EXPECT_FALSE(DeleteDirecory(GetUserDataPath(buffer)));
    // This names the user data folder by a detour through "..", so comparing the text alone would
    // not recognise it as protected.
    EXPECT_FALSE(DeleteDirecory((std::string(GetUserDataPath(buffer)) + "\\Saves\\..").c_str()));
    EXPECT_TRUE(fs::exists(home));
}

TEST(Random, OneSeededGeneratorGivesRepeatableValuesInRange) {
    randomize(1234);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(random(6));
    // Drawn after the same 50 values in both runs. It shares its generator with random, so it
    // repeats only when the sequence stands at the same point.
    float f1 = rn();
    randomize(1234);
    std::vector<int> second;
    for (int i = 0; i < 50; ++i)
        second.push_back(random(6));
    EXPECT_EQ(first, second);
    EXPECT_EQ(rn(), f1);

    std::set<int> seen(first.begin(), first.end());
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5}));
    for (int i = 0; i < 1000; ++i) {
        float f = rn();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
    EXPECT_EQ(random(0), 0);
    EXPECT_EQ(random(-3), 0);
    EXPECT_EQ(random(1), 0);

    // Seeding from a virtual clock repeats too.
    const vxtest::VirtualClock virtualTime(777);
    randomize();
    int a = random(1000000);
    randomize();
    EXPECT_EQ(random(1000000), a);
}

TEST(Angle360, HeadingInRadiansFromZeroToTwoPi) {
    const float Pi = 3.14159265f;
    // The heading grows from b towards a, as atan2(a, b) does: (0, 1) is 0 and (1, 0) is a quarter
    // turn. The tiny negative a is the hard case: adding a full turn to about -1e-9 rounds in
    // float to two pi itself, which the upper bound below forbids, so 0 is expected.
    struct Case {
        float a, b, expected;
    } cases[] = {{0, 1, 0}, {1, 0, Pi / 2}, {0, -1, Pi}, {-1, 0, 3 * Pi / 2}, {-1e-9f, 1, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        float angle = Angle360(c.a, c.b);
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 2 * Pi);
        EXPECT_NEAR(angle, c.expected, 1e-5f) << c.a << "," << c.b;
    }
}

TEST(Conversions, Utf8ToWideAndGuids) {
    EXPECT_EQ(StringToWString("Golf"), L"Golf");
    // Sequences of two, three and four bytes each become one wide character. The last lies beyond
    // 16 bits, so this needs a 32-bit wchar_t, as on Linux.
    EXPECT_EQ(StringToWString("Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\x8C"), std::wstring(L"Caf\u00E9 \u20AC ") + wchar_t(0x1F3CC));
    // A lead byte cut off by the end of the text gives one replacement character.
    EXPECT_EQ(StringToWString("bad\xC3"), L"bad\uFFFD");
    EXPECT_EQ(StringToWString("\xC0\xAF"), L"\uFFFD\uFFFD"); // an overlong form is refused

    GUID a{0x12345678, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}}, b = a, c = a;
    c.Data4[7] = 9;
    EXPECT_TRUE(IsEqualGuid(&a, &b));
    EXPECT_FALSE(IsEqualGuid(&a, &c));
    EXPECT_FALSE(IsEqualGuid(&a, nullptr));
    EXPECT_TRUE(IsEqualGuid(nullptr, nullptr));
}
