// The binary file of the custom course settings: typed values little-endian, the end of the
// file, modes, and a new file that replaces the old one only when it was written whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include <sys/stat.h>

#include "common/TestSupport.h"
#include "interfaces/TBFile.h"

namespace {

class TBFileTest : public ::testing::Test {
protected:
    void SetUp() override { m_Dir = vxtest::MakeTempDir("tbfile"); }
    std::string PathOf(const char* name) const { return (m_Dir / name).string(); }
    // Counts the entries of the test folder, which shows whether a temporary file stayed beside
    // the finished one.
    int FilesInDir() const {
        int n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_Dir))
            ++n;
        return n;
    }

    std::filesystem::path m_Dir;
};

} // namespace

TEST_F(TBFileTest, TypedValuesAreLittleEndianAndReadBack) {
    const std::string path = PathOf("values.bin");
    {
        TBFile file(path.c_str(), "wb");
        ASSERT_TRUE(file.IsOpen());
        std::int8_t i8 = -2;
        std::uint16_t u16 = 0xBEEF;
        EXPECT_EQ(file.Write(i8), 1);
        EXPECT_EQ(file.WriteUint8(0xA5), 1);
        EXPECT_EQ(file.WriteInt16(-3), 2);
        EXPECT_EQ(file.Write(u16), 2);
        EXPECT_EQ(file.WriteInt32(-123456789), 4);
        EXPECT_EQ(file.WriteUint32(0x11223344u), 4);
        EXPECT_TRUE(file.Close());
    }
    // The sizes add up to 1 + 1 + 2 + 2 + 4 + 4 = 14 bytes, low byte first: -3 is 0xFFFD and
    // stands as FD FF, and -123456789 is 0xF8A432EB and stands as EB 32 A4 F8.
    EXPECT_EQ(vxtest::ReadFile(path), std::string("\xFE\xA5\xFD\xFF\xEF\xBE\xEB\x32\xA4\xF8\x44\x33\x22\x11", 14));

    TBFile file(path.c_str(), "rb");
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetLength(), 14);
    std::int8_t i8 = 0;
    std::uint8_t u8 = 0;
    std::int16_t i16 = 0;
    std::uint16_t u16 = 0;
    // The file holds no types or names, so the reads must follow the order and widths of the
    // writes.
    file.Read(i8);
    file.Read(u8);
    file.Read(i16);
    file.Read(u16);
    EXPECT_EQ(i8, -2);
    EXPECT_EQ(u8, 0xA5);
    EXPECT_EQ(i16, -3);
    EXPECT_EQ(u16, 0xBEEF);
    EXPECT_EQ(file.ReadInt32(), -123456789);
    EXPECT_EQ(file.ReadUint32(), 0x11223344u);
    // At the end a typed read gives 0; a value cut short too.
    EXPECT_EQ(file.ReadUint32(), 0u);
    // Origin 2 counts from the end, so -2 lands on 12. Only two bytes remain for the four-byte
    // read, which gives 0 and not a value made of the bytes it found.
    EXPECT_EQ(file.Seek(-2, 2), 12);
    EXPECT_EQ(file.ReadUint32(), 0u);
    EXPECT_EQ(file.Rewind(), 0);
    EXPECT_EQ(file.ReadInt8(), -2);
}

TEST_F(TBFileTest, OpensOnlyWhatItShould) {
    vxtest::WriteFile(m_Dir / "present.zcc", "abc");
    struct Case {
        const char* name;
        const char* mode;
        bool opens;
    };
    // The order matters for missing.zcc: it is tried with "rb" before "wb" creates it. The '+' may
    // stand before or after the 'b', but a repeated letter or sign, an unknown mode, an empty one
    // and null are refused.
    const Case cases[] = {
        {"present.zcc", "rb", true},
        {"present.zcc", "r", true},
        {"present.zcc", "r+b", true},
        {"present.zcc", "rb+", true},
        {"present.zcc", "ab", true},
        {"missing.zcc", "rb", false},
        {"missing.zcc", "wb", true},
        {"present.zcc", "xb", false},
        {"present.zcc", "rbb", false},
        {"present.zcc", "r++", false},
        {"present.zcc", "", false},
        {"present.zcc", nullptr, false},
        {"", "rb", false},
        {"no folder/new.zcc", "wb", false},
        {".", "rb", false}, // the folder itself
    };
    for (const Case& c : cases) {
        // An empty name is passed on as an empty path; joined to the folder it would name the
        // folder, which the "." case covers.
        const std::string path = c.name[0] ? PathOf(c.name) : std::string();
        TBFile file;
        EXPECT_EQ(file.Open(path.c_str(), c.mode), c.opens) << c.name << " " << (c.mode ? c.mode : "(null)");
        EXPECT_EQ(file.GetFile() != nullptr, c.opens);
    }
    EXPECT_TRUE(TBFile::Exist(PathOf("present.zcc").c_str()));
    // A name that no case above opened, since the "wb" case makes missing.zcc.
    EXPECT_FALSE(TBFile::Exist(PathOf("absent.zcc").c_str()));
    EXPECT_FALSE(TBFile::Exist(m_Dir.string().c_str()));
    EXPECT_FALSE(TBFile::Exist(nullptr));

    // A closed file reads and writes nothing.
    TBFile closed;
    // Transfers on a closed file report 0 bytes, while Seek and GetLength report -1, because 0
    // would be a valid position or length.
    char byte = 0;
    EXPECT_EQ(closed.Read(&byte, 1), 0);
    EXPECT_EQ(closed.Write(&byte, 1), 0);
    EXPECT_EQ(closed.Seek(0, 0), -1);
    EXPECT_EQ(closed.GetLength(), -1);
}

TEST_F(TBFileTest, ANewFileReplacesTheOldOneOnlyWhenClosed) {
    const std::string path = PathOf("course.zcc");
    vxtest::WriteFile(path, "old contents");
    {
        TBFile file(path.c_str(), "wb");
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(file.Write("new", 3), 3);
        // Meanwhile a reader still finds the whole old file.
        EXPECT_EQ(vxtest::ReadFile(path), "old contents");
        // Here the new contents take the old file's place. Close reports whether that worked,
        // which a file closed only by its destructor cannot tell.
        EXPECT_TRUE(file.Close());
    }
    EXPECT_EQ(vxtest::ReadFile(path), "new");
    EXPECT_EQ(FilesInDir(), 1) << "no temporary file is left behind";

    // Appending and updating work on the file itself.
    {
        // No explicit Close here: the end of the scope closes the file, so the bytes are there
        // when it is read back.
        TBFile file(path.c_str(), "ab");
        EXPECT_EQ(file.Write("er", 2), 2);
    }
    EXPECT_EQ(vxtest::ReadFile(path), "newer");
    {
        TBFile file(path.c_str(), "r+b");
        // Origin 0 counts from the start; the write overwrites the one byte at offset 1 and keeps
        // the rest, so "newer" becomes "nEwer".
        EXPECT_EQ(file.Seek(1, 0), 1);
        EXPECT_EQ(file.Write("E", 1), 1);
    }
    EXPECT_EQ(vxtest::ReadFile(path), "nEwer");
}

TEST_F(TBFileTest, WindowsStylePathsReachTheFile) {
    vxtest::WriteFile(m_Dir / "Courses" / "abc.zcc", "x");
    // Both the separator and the case of the folder differ from the real path, COURSES against
    // Courses, so the lookup has to settle both.
    const std::string windows = m_Dir.string() + "\\COURSES\\abc.zcc";
    EXPECT_TRUE(TBFile::Exist(windows.c_str()));
    TBFile file(windows.c_str(), "rb");
    EXPECT_EQ(file.ReadUint8(), 'x');
}

TEST_F(TBFileTest, ANewFileHasTheUsualModeOrThatOfTheFileItReplaces) {
    namespace fs = std::filesystem;
    const std::string path = PathOf("custom.zcc");
    // The umask belongs to the whole process. It is fixed here so that the expected mode does not
    // depend on the environment, and the old one is put back at the end.
    const mode_t mask = ::umask(022);
    // perms::none stands for no old file: the usual 0666 less the mask 022 gives 0644. The last
    // pair shows that a replaced file's mode is kept past the mask, which would cut 0664 to 0644.
    for (auto [before, expected] : {std::pair{fs::perms::none, fs::perms(0644)},
                                    std::pair{fs::perms(0640), fs::perms(0640)},
                                    std::pair{fs::perms(0664), fs::perms(0664)}}) {
        // Without this the file from the previous round would hand its mode on to the next.
        fs::remove(path);
        if (before != fs::perms::none) {
            vxtest::WriteFile(path, "old");
            fs::permissions(path, before);
        }
        {
            // The destructor closes the file at the end of this scope and puts it in place, so the
            // mode is checked only after that.
            TBFile file(path.c_str(), "wb");
            ASSERT_TRUE(file.IsOpen());
            EXPECT_EQ(file.Write("new", 3), 3);
        }
        EXPECT_EQ(vxtest::ReadFile(path), "new");
        EXPECT_EQ(fs::status(path).permissions(), expected) << static_cast<int>(before);
    }
    ::umask(mask);
}
