/*
 * Checks the Windows-style profile calls (GetPrivateProfileString, GetPrivateProfileInt and
 * WritePrivateProfileString) against real ini files in a temporary folder. The fixture writes the
 * same sample text before each test, so one test's changes do not reach the next. Values are read
 * through the profile calls, while the effect of a write is mostly compared with the raw text on
 * disk, which shows that untouched lines keep their spelling, order and line endings. Files are
 * made through the host path but handed to the calls in the form ToWindowsPath gives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "common/TestSupport.h"
#include "platform/Files.h"
#include "platform/Profile.h"
#include "platform/System.h"

namespace fs = std::filesystem;

namespace {

// The tests depend on this exact text. It holds a repeated key (framerate), a repeated section
// ([kz]), a line without an equals sign and a blank line before [Other], so that lookups must take
// the first match and inserts must find the right place.
const char* const Sample =
    "; settings of the game\n"
    "[KZ]\n"
    "Version = 1.2.3  \n"
    "FrameRate=60\n"
    "Quoted=\"  spaced out  \"\n"
    "Single='x'\n"
    "Empty=\n"
    "Hex=0x1F\n"
    "Negative= -5\n"
    "Trailing=12abc\n"
    "Words=abc\n"
    "framerate=99\n"
    "no equals sign here\n"
    "\n"
    "[Other]\n"
    "Key=other\n"
    "[kz]\n"
    "Version=second section\n";

class ProfileTest : public testing::Test {
protected:
    void SetUp() override {
        dir = vxtest::MakeTempDir("profile");
        file = platform::ToWindowsPath((dir / "KZ.ini").string());
        vxtest::WriteFile(dir / "KZ.ini", Sample);
    }
    // The default <def> tells a missing key from an empty value, which reads as an empty string.
    // The returned count must equal the text's length, so it leaves out the terminator.
    std::string Get(const char* section, const char* key, const char* def = "<def>") {
        char buffer[128];
        DWORD n = GetPrivateProfileString(section, key, def, buffer, sizeof buffer, file.c_str());
        EXPECT_EQ(n, std::string(buffer).size());
        return buffer;
    }
    std::string Text() { return vxtest::ReadFile(dir / "KZ.ini"); }

    fs::path dir;
    std::string file;
};

} // namespace

TEST_F(ProfileTest, ReadsValuesIgnoringCaseBlanksAndQuotes) {
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"KZ", "Version", "1.2.3"},            {"kz", "VERSION", "1.2.3"}, // first section of the name wins
        {" KZ ", " FrameRate ", "60"},         {"KZ", "framerate", "60"},  // first key of the name wins
        {"KZ", "Quoted", "  spaced out  "},    {"KZ", "Single", "x"},
        {"KZ", "Empty", ""},                   {"KZ", "Missing", "<def>"},
        {"Nope", "Version", "<def>"},          {"Other", "key", "other"},
        {"KZ", "no equals sign here", "<def>"}, {"KZ", "; settings of the game", "<def>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get(c.section, c.key), c.expected) << c.section << "/" << c.key;

    EXPECT_EQ(Get("KZ", "Missing", "dflt   "), "dflt"); // the default loses trailing blanks
    EXPECT_EQ(Get("KZ", "Missing", nullptr), "");
    // A file that does not exist also gives the default, and the count is then the default's
    // length, 1 for "d".
    std::string missingFile = platform::ToWindowsPath((dir / "none.ini").string());
    char buffer[16];
    EXPECT_EQ(GetPrivateProfileString("KZ", "Version", "d", buffer, sizeof buffer, missingFile.c_str()), 1u);
    EXPECT_STREQ(buffer, "d");
}

TEST_F(ProfileTest, CutsLongValuesAndListsAsWindowsCounts) {
    char buffer[4];
    // Four bytes hold three characters and the terminator, so 1.2.3 is cut to 1.2 and the count is
    // 3, not the full length 5.
    EXPECT_EQ(GetPrivateProfileString("KZ", "Version", "", buffer, sizeof buffer, file.c_str()), 3u);
    EXPECT_STREQ(buffer, "1.2");
    EXPECT_EQ(GetPrivateProfileString("KZ", "Version", "", buffer, 0, file.c_str()), 0u);

    char list[128];
    // A null section asks for the section names, each ended by a null and the list by one more. KZ
    // and Other take 3 + 6 = 9 bytes, which is the count; n + 1 takes in the closing null. The
    // second [kz] is not listed again.
    DWORD n = GetPrivateProfileString(nullptr, nullptr, "", list, sizeof list, file.c_str());
    EXPECT_EQ(std::string(list, n + 1), std::string("KZ\0Other\0\0", 10));
    n = GetPrivateProfileString("Other", nullptr, "", list, sizeof list, file.c_str());
    EXPECT_EQ(std::string(list, n + 1), std::string("Key\0\0", 5));
    // A null key lists the section's key names. The repeated framerate and the line without an
    // equals sign are left out, which gives 66 bytes with the nulls.
    n = GetPrivateProfileString("KZ", nullptr, "", list, sizeof list, file.c_str());
    EXPECT_EQ(std::string(list, n), std::string("Version\0FrameRate\0Quoted\0Single\0Empty\0Hex\0Negative\0"
                                                "Trailing\0Words\0", 66));

    char small[7];
    // A cut list still ends in two nulls: of 7 bytes only 5 hold names, so Other is cut to Ot and
    // the count is the size minus 2.
    n = GetPrivateProfileString(nullptr, nullptr, "", small, sizeof small, file.c_str());
    EXPECT_EQ(n, 5u);
    EXPECT_EQ(std::string(small, 7), std::string("KZ\0Ot\0\0", 7));
    n = GetPrivateProfileString("Nope", nullptr, "", small, sizeof small, file.c_str());
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(std::string(small, 2), std::string("\0\0", 2));
}

TEST_F(ProfileTest, ReadsIntegersAsWindowsDoes) {
    // An absent or empty value gives the default 77, but Words has text without a number and gives
    // 0. Parsing stops at the first character that does not fit, so 12abc gives 12 and 1.2.3 gives
    // 1, and -5 wraps to 4294967291.
    struct Case {
        const char* key;
        UINT expected;
    } cases[] = {
        {"FrameRate", 60},         {"Hex", 31},      {"Negative", static_cast<UINT>(-5)},
        {"Trailing", 12},          {"Words", 0},     {"Empty", 77},
        {"Missing", 77},           {"Version", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPrivateProfileInt("KZ", c.key, 77, file.c_str()), c.expected) << c.key;
    // A number too big for 32 bits is held at the largest UINT instead of wrapping.
    EXPECT_EQ(platform::ProfileIntFromText("99999999999", 0), 0xFFFFFFFFu);
    EXPECT_EQ(GetPrivateProfileInt("KZ", "FrameRate", 3, nullptr), 3u);
}

TEST_F(ProfileTest, WritesChangeOnlyTheirLine) {
    ASSERT_TRUE(WritePrivateProfileString("kz", "FRAMERATE", "30", file.c_str()));
    std::string expected = Sample;
    // The line takes the caller's spelling of the key, while the [KZ] header and the later
    // framerate=99 stay as they were.
    expected.replace(expected.find("FrameRate=60"), 12, "FRAMERATE=30");
    EXPECT_EQ(Text(), expected);
    EXPECT_EQ(GetPrivateProfileInt("KZ", "FrameRate", 0, file.c_str()), 30u);

    // A new key goes after the section's last line that is not blank.
    ASSERT_TRUE(WritePrivateProfileString("KZ", "SoakTest", "1", file.c_str()));
    // The offset 20 is the length of that line with its newline, so the new key lands before the
    // blank line that parts [KZ] from [Other].
    expected.replace(expected.find("no equals sign here\n") + 20, 0, "SoakTest=1\n");
    EXPECT_EQ(Text(), expected);

    // A new section goes at the end.
    ASSERT_TRUE(WritePrivateProfileString("New", "A", "b", file.c_str()));
    EXPECT_EQ(Text(), expected + "[New]\nA=b\n");

    // A null value deletes the key, a null key the section.
    ASSERT_TRUE(WritePrivateProfileString("Other", "Key", nullptr, file.c_str()));
    EXPECT_EQ(Get("Other", "Key"), "<def>");
    ASSERT_TRUE(WritePrivateProfileString("New", nullptr, nullptr, file.c_str()));
    EXPECT_EQ(Text().find("[New]"), std::string::npos);
    EXPECT_TRUE(WritePrivateProfileString("Absent", "x", nullptr, file.c_str())); // nothing to delete
    EXPECT_EQ(Get("KZ", "Version"), "1.2.3");
}

TEST_F(ProfileTest, CreatesFilesKeepsLineEndingsAndRefusesBrokenLines) {
    std::string fresh = platform::ToWindowsPath((dir / "fresh.ini").string());
    ASSERT_TRUE(WritePrivateProfileString("S", "K", "v", fresh.c_str()));
    EXPECT_EQ(vxtest::ReadFile(dir / "fresh.ini"), "[S]\nK=v\n");

    vxtest::WriteFile(dir / "dos.ini", "[S]\r\nA=1\r\n");
    std::string dos = platform::ToWindowsPath((dir / "dos.ini").string());
    ASSERT_TRUE(WritePrivateProfileString("S", "B", "2", dos.c_str()));
    EXPECT_EQ(vxtest::ReadFile(dir / "dos.ini"), "[S]\r\nA=1\r\nB=2\r\n");

    std::string before = Text();
    // These would not read back as written: a line break starts a new line, ] ends the header
    // early, a=b would split at its equals sign, and a key starting with [ looks like a header.
    // The call must refuse them and leave the file as it was.
    for (auto [section, key, value] : {std::tuple{"KZ", "Key", "two\nlines"}, std::tuple{"K]Z", "Key", "v"},
                                       std::tuple{"KZ", "a=b", "v"}, std::tuple{"KZ", "[x", "v"},
                                       std::tuple{"KZ", "", "v"}, std::tuple{"K\rZ", "Key", "v"}}) {
        EXPECT_FALSE(WritePrivateProfileString(section, key, value, file.c_str())) << key;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    EXPECT_EQ(Text(), before);

    std::string noFolder = platform::ToWindowsPath((dir / "missing" / "x.ini").string());
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", noFolder.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", nullptr));
}

TEST_F(ProfileTest, DamagedFileIsReadAndItsOtherLinesSurviveAWrite) {
    using namespace std::string_literals;
    // The s suffix keeps the bytes after the embedded null. The text starts with a UTF-8 byte
    // order mark and ends without a newline; both must survive the write below.
    std::string junk = "\xEF\xBB\xBF[S]\nA=1\n\x01\x02\xff=\xfe\n[unclosed\nB\0=2\n=novalue\n[S\nC=3"s;
    vxtest::WriteFile(dir / "bad.ini", junk);
    std::string bad = platform::ToWindowsPath((dir / "bad.ini").string());
    char buffer[32];
    GetPrivateProfileString("S", "A", "", buffer, sizeof buffer, bad.c_str());
    EXPECT_STREQ(buffer, "1");
    GetPrivateProfileString("unclosed", "C", "none", buffer, sizeof buffer, bad.c_str());
    EXPECT_STREQ(buffer, "none");
    GetPrivateProfileString("S", "C", "none", buffer, sizeof buffer, bad.c_str());
    EXPECT_STREQ(buffer, "none"); // the second "[S" section is shadowed by the first

    ASSERT_TRUE(WritePrivateProfileString("S", "A", "9", bad.c_str()));
    std::string after = vxtest::ReadFile(dir / "bad.ini");
    std::string expected = junk;
    expected.replace(expected.find("A=1"), 3, "A=9");
    EXPECT_EQ(after, expected);

    // A folder in place of the file is not overwritten.
    fs::create_directories(dir / "folder.ini");
    std::string folder = platform::ToWindowsPath((dir / "folder.ini").string());
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", folder.c_str()));
    EXPECT_TRUE(fs::is_directory(dir / "folder.ini"));
}

TEST_F(ProfileTest, StrayCarriageReturnsSurviveRewrites) {
    struct Case {
        const char* Before;
        const char* After; // once B=2 is added
    };
    // In each case the added line ends as the header line does, and the extra carriage returns on
    // A's line are kept.
    const Case cases[] = {
        {"[S]\nA=1\r\r\nZ=z\n", "[S]\nA=1\r\r\nZ=z\nB=2\n"},
        {"[S]\r\nA=1\r\r\nZ=z\r\n", "[S]\r\nA=1\r\r\nZ=z\r\nB=2\r\n"},
        {"[S]\nA=1\r\nZ=z\n", "[S]\nA=1\r\nZ=z\nB=2\n"},
        {"[S]\r\nA=1\r\r\r\n\r\nZ=z\r\n", "[S]\r\nA=1\r\r\r\n\r\nZ=z\r\nB=2\r\n"},
    };
    const std::string path = platform::ToWindowsPath((dir / "cr.ini").string());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.Before)));
        vxtest::WriteFile(dir / "cr.ini", c.Before);
        ASSERT_TRUE(WritePrivateProfileString("S", "B", "2", path.c_str()));
        EXPECT_EQ(vxtest::ReadFile(dir / "cr.ini"), c.After);
        // Rewriting a value leaves the other lines as they were, every time.
        ASSERT_TRUE(WritePrivateProfileString("S", "B", "2", path.c_str()));
        EXPECT_EQ(vxtest::ReadFile(dir / "cr.ini"), c.After);
        char buffer[16];
        GetPrivateProfileString("S", "A", "", buffer, sizeof buffer, path.c_str());
        // The extra carriage returns stay in the file but are not part of the value.
        EXPECT_STREQ(buffer, "1");
    }
}
