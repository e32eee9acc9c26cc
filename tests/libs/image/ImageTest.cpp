// Pictures by id: records from the table, per module, with their size and path.
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "resources/ResourceFolder.h"

// Looks up picture records by module and id, first in the shipped table and then in one written by
// the test. The table is shared by the whole process and LoadBitmapTable replaces it as a whole,
// so the second test must load the shipped table again before it ends. The size and path helpers
// answer from the same records, with false and an empty path for an unknown id.
TEST(Image, RecordsOfTheShippedTable) {
    const BitmapRecord* panel = FindBitmap(GetBmpInstance(), 11144);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Id, 11144u);
    EXPECT_GT(panel->Width, 0);
    EXPECT_GT(panel->Height, 0);
    EXPECT_EQ(FindBitmap(nullptr, 11144), panel); // null means the image library's module

    // The large panel is listed under both modules: each module's line is its own record.
    const BitmapRecord* textPanel = FindBitmap(GetTxtInstance(), 11142);
    const BitmapRecord* imagePanel = FindBitmap(GetBmpInstance(), 11142);
    ASSERT_NE(textPanel, nullptr);
    ASSERT_NE(imagePanel, nullptr);
    EXPECT_NE(textPanel, imagePanel);
    EXPECT_EQ(textPanel->Module, GetTxtInstance());
    EXPECT_EQ(imagePanel->Module, GetBmpInstance());
    EXPECT_NE(GetTxtInstance(), GetBmpInstance());

    SIZE size;
    EXPECT_FALSE(GetBitmapSize(GetBmpInstance(), 1, &size));
    EXPECT_EQ(GetBitmapPath(GetBmpInstance(), 1), "");
}

TEST(Image, TableLinesAreCheckedAndAFailedLoadKeepsTheRecords) {
    const auto dir = vxtest::MakeTempDir("bitmaps");
    vxtest::WriteFile(dir / "Bitmaps.txt",
                      "# id module width height path\n"
                      "10\timage\t64\t32\tdata\\bitmaps\\ten.png\r\n"
                      "11\tlanguage\t8\t8\tdata\\bitmaps\\eleven.png\n"
                      "12\tsound\t8\t8\tdata\\x.png\n"
                      "13\timage\t-8\t8\tdata\\x.png\n"
                      "14\timage\t8\t99999999\tdata\\x.png\n"
                      "15\timage\t8\t8\n"
                      "16\timage\t8\t8\t\n"
                      "abc\timage\t8\t8\tdata\\x.png\n"
                      "20\timage\t8\t8\tdata\\x.png\tPlay a round\n"
                      "21\timage\t8\t8\tdata\\x.png\tFirst line\\nSecond\t30\n"
                      "22\timage\t8\t8\tdata\\x.png\tBig\t999\n"
                      "23\timage\t8\t8\tdata\\x.png\tTiny\t2\n"
                      "24\timage\t8\t8\tdata\\x.png\tToo\t12\tmany\n");
    // Bad lines are skipped one by one and do not fail the load.
    ASSERT_TRUE(LoadBitmapTable((dir / "Bitmaps.txt").string().c_str()));
    SIZE size;
    ASSERT_TRUE(GetBitmapSize(GetBmpInstance(), 10, &size));
    EXPECT_EQ(size.cx, 64);
    EXPECT_EQ(size.cy, 32);
    // This line ends in CR LF, and the CR must not stay on the path.
    EXPECT_EQ(GetBitmapPath(GetBmpInstance(), 10), "data\\bitmaps\\ten.png");
    EXPECT_NE(FindBitmap(GetTxtInstance(), 11), nullptr);
    EXPECT_EQ(FindBitmap(GetBmpInstance(), 11), nullptr); // a language picture only under its module
    // In order: an unknown module, a negative width, a height too large, no path, an empty path.
    for (DWORD id = 12; id <= 16; ++id)
        EXPECT_EQ(FindBitmap(GetBmpInstance(), id), nullptr) << id;
    EXPECT_EQ(FindBitmap(GetBmpInstance(), 10)->Caption, ""); // the old five fields stay valid
    ASSERT_NE(FindBitmap(GetBmpInstance(), 20), nullptr);
    EXPECT_EQ(FindBitmap(GetBmpInstance(), 20)->Caption, "Play a round");
    // A caption without a size is valid and reports 0.
    EXPECT_EQ(FindBitmap(GetBmpInstance(), 20)->CaptionSize, 0);
    ASSERT_NE(FindBitmap(GetBmpInstance(), 21), nullptr);
    EXPECT_EQ(FindBitmap(GetBmpInstance(), 21)->Caption, "First line\nSecond");
    EXPECT_EQ(FindBitmap(GetBmpInstance(), 21)->CaptionSize, 30);
    for (DWORD id = 22; id <= 24; ++id) // a caption size out of range, or a field too many
        EXPECT_EQ(FindBitmap(GetBmpInstance(), id), nullptr) << id;
    // Loading replaces the old records and does not merge with them.
    EXPECT_EQ(FindBitmap(GetBmpInstance(), 11144), nullptr);

    EXPECT_FALSE(LoadBitmapTable((dir / "missing.txt").string().c_str()));
    // The failed load must leave the previous table usable.
    EXPECT_NE(FindBitmap(GetBmpInstance(), 10), nullptr);
    // Puts the shipped table back for later tests.
    ASSERT_TRUE(LoadBitmapTable((GetResourceFolder() + "/Bitmaps.txt").c_str()));
    EXPECT_NE(FindBitmap(GetBmpInstance(), 11144), nullptr);
}
