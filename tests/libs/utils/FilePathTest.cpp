/*
 * Checks how a Windows path string is taken apart, rebuilt and looked up on disk. The first two
 * tests work on text alone, while the last writes a real file into a temporary folder and asks for
 * it by its Windows-style path. The splitting test edits a single object step by step, so its
 * later expectations depend on the replacements made before them.
 */
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "interfaces/FilePath.h"
#include "platform/Files.h"

TEST(CFilePath, IsFullPathLooksOnlyForASeparator) {
    struct Case {
        const char* path;
        bool full;
    } cases[] = {
        {"photo.tga", false},          {"Players\\photo.tga", true}, {"Players/photo.tga", true},
        {"C:photo.tga", false},        {"C:\\photo.tga", true},      {"", false},
        {"a.b.c", false},              {"\\", true},
    };
    // A drive letter alone does not make a path full: "C:photo.tga" has no slash of either kind
    // and gives false, while a lone backslash gives true.
    for (const Case& c : cases)
        EXPECT_EQ(CFilePath(c.path).IsFullPath(), c.full) << c.path;
}

TEST(CFilePath, SplitsAndRebuildsFromItsParts) {
    CFilePath path("C:\\Games\\Career\\Players\\Ann.Lee.plr");
    EXPECT_EQ(path.Drive(), "C:");
    EXPECT_EQ(path.Path(), "\\Games\\Career\\Players\\");
    EXPECT_EQ(path.Name(), "Ann.Lee");
    EXPECT_EQ(path.Ext(), ".plr");
    EXPECT_EQ(path.GetFileName(), "Ann.Lee.plr");
    EXPECT_EQ(path.GetPathName(), "C:\\Games\\Career\\Players\\");

    EXPECT_EQ(path.ReplaceExt(".aia"), "C:\\Games\\Career\\Players\\Ann.Lee.aia");
    EXPECT_EQ(path.FullPath(), "C:\\Games\\Career\\Players\\Ann.Lee.aia");
    EXPECT_EQ(path.ReplaceName("Bo"), "C:\\Games\\Career\\Players\\Bo.aia");
    EXPECT_EQ(path.ReplacePath("\\Saves"), "C:\\Saves\\Bo.aia"); // the missing backslash is added
    EXPECT_EQ(path.ReplaceNameExt("photo", "tga"), "C:\\Saves\\photo.tga");
    EXPECT_EQ(path.ReplaceNameExt(nullptr, nullptr), "C:\\Saves\\");

    // The folder already ends in a forward slash, which counts as a separator, so no backslash is
    // added; the drive does get its colon.
    EXPECT_EQ(CFilePath::Make("D", "dir/", "n", ".e"), "D:dir/n.e");
    EXPECT_EQ(CFilePath::Make(nullptr, nullptr, nullptr, nullptr), "");
    EXPECT_EQ(CFilePath::Make("", "", "name", ""), "name");
}

TEST(CFilePath, DoesFileExistAsksTheFileSystem) {
    auto dir = vxtest::MakeTempDir("filepath");
    vxtest::WriteFile(dir / "Course.zcn", "notes");
    std::string base = platform::ToWindowsPath(dir.string());
    EXPECT_TRUE(CFilePath(base + "\\course.ZCN").DoesFileExist());
    EXPECT_FALSE(CFilePath(base + "\\other.zcn").DoesFileExist());
}
