/*
 * Reads and writes small INI files through a plain profile and a cached one, and checks where the
 * two agree and where they part. The fixture writes a fresh game.ini for each test and keeps its
 * folder, for rewriting the file, and its Windows path, for the profile classes. The plain profile
 * sees a change on disk at once, while the cached one answers from what it has read until it
 * writes itself. The last test reads the KZ.ini of the install folder instead.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "interfaces/Profile.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"

namespace {

class ProfileCTest : public testing::Test {
protected:
    void SetUp() override {
        dir = vxtest::MakeTempDir("profilec");
        // The KZ section comes twice, the second time in lower case, yet the section list is
        // expected to be just KZ and Other.
        vxtest::WriteFile(dir / "game.ini", "[KZ]\nVersion=2.5\nFrameRate=60\nBlank=\n[Other]\nX=1\n[kz]\nY=2\n");
        file = platform::ToWindowsPath((dir / "game.ini").string());
    }
    static std::vector<std::string> Sections(ProfileC& profile) {
        std::vector<std::string> names;
        char buffer[32];
        for (bool more = profile.FindFirstSection(buffer, sizeof buffer); more;
             more = profile.FindNextSection(buffer, sizeof buffer))
            names.emplace_back(buffer);
        return names;
    }
    std::filesystem::path dir;
    std::string file;
};

} // namespace

TEST_F(ProfileCTest, IntegersStringsAndDefaults) {
    for (ProfileC* profile : {new ProfileC(file.c_str()), static_cast<ProfileC*>(new CachedProfileC(file.c_str()))}) {
        EXPECT_EQ(profile->GetInt("KZ", "FrameRate", 30), 60);
        EXPECT_EQ(profile->GetInt("kz", "SoakTest", 0), 0);
        // An empty value is no number, so GetInt gives the default of -1, although GetString below
        // reports the same key as present.
        EXPECT_EQ(profile->GetInt("KZ", "Blank", -1), -1);
        char buffer[8] = "junk";
        EXPECT_TRUE(profile->GetString("KZ", "Version", buffer, sizeof buffer));
        EXPECT_STREQ(buffer, "2.5");
        EXPECT_TRUE(profile->GetString("KZ", "Blank", buffer, sizeof buffer)); // present, empty
        EXPECT_STREQ(buffer, "");
        // The buffer is filled again so that the empty result shows that a failed read clears it.
        std::strcpy(buffer, "junk");
        EXPECT_FALSE(profile->GetString("KZ", "Missing", buffer, sizeof buffer));
        EXPECT_STREQ(buffer, "");
        EXPECT_EQ(Sections(*profile), (std::vector<std::string>{"KZ", "Other"}));
        delete profile;
    }
    ProfileC missing((file + ".none").c_str());
    EXPECT_EQ(missing.GetInt("KZ", "FrameRate", 30), 30);
    char buffer[4];
    EXPECT_FALSE(missing.FindFirstSection(buffer, sizeof buffer));
    EXPECT_FALSE(missing.FindNextSection(buffer, sizeof buffer));
}

TEST_F(ProfileCTest, CachedProfileAnswersFromItsCopyUntilItWritesItself) {
    CachedProfileC cached(file.c_str());
    ProfileC plain(file.c_str());
    vxtest::WriteFile(dir / "game.ini", "[KZ]\nFrameRate=15\n");
    EXPECT_EQ(plain.GetInt("KZ", "FrameRate", 0), 15);
    EXPECT_EQ(cached.GetInt("KZ", "FrameRate", 0), 60); // read once, at construction

    EXPECT_TRUE(cached.WriteString("KZ", "SoakTest", "1"));
    EXPECT_EQ(cached.GetInt("KZ", "SoakTest", 0), 1);
    EXPECT_EQ(cached.GetInt("KZ", "FrameRate", 0), 15); // its write re-read the file
    EXPECT_EQ(plain.GetInt("KZ", "SoakTest", 0), 1);

    CachedProfileC copy = cached;
    EXPECT_EQ(copy.GetInt("KZ", "SoakTest", 0), 1);
}

TEST(ShippedIni, InstallFolderKZIniHasItsKeys) {
    char dir[MAX_PATH];
    std::string path = std::string(GetInstallDir(dir)) + "Bin\\KZ.ini";
    CachedProfileC profile(path.c_str());
    char version[16];
    EXPECT_TRUE(profile.GetString("KZ", "Version", version, sizeof version));
    EXPECT_NE(version[0], '\0');
    // The default of -1 differs from the expected 0, so a missing key fails here too.
    EXPECT_EQ(profile.GetInt("KZ", "DisableHST", -1), 0);
    EXPECT_GT(profile.GetInt("KZ", "ServerTimeout", 0), 0);
}
