/*
 * Checks binary input and output through TFile on real files in a temporary directory. Values,
 * GUIDs and whole records are written in memory order or byte-reversed, the file is closed, and a
 * second TFile opened in the same mode reads it back. Some tests also compare the raw bytes on
 * disk. Failures are observed through the return value of a call, the error state that stays on
 * the file, and the result of Close. Damaged input is made by cutting or patching the bytes of a
 * good file.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "common/TestSupport.h"
#include "interfaces/CourseRecords.h"
#include "interfaces/GalleryInfo.h"
#include "interfaces/TFile.h"

namespace {

using vxtest::Field;

// gtest builds a new fixture for each test and runs SetUp first, so m_Dir is set before PathOf is
// used. PathOf returns a temporary string: its c_str() lives to the end of the full expression,
// which is enough for an Open call but not for a stored pointer.
class TFileTest : public ::testing::Test {
protected:
    void SetUp() override { m_Dir = vxtest::MakeTempDir("tfile"); }
    std::string PathOf(const char* name) const { return (m_Dir / name).string(); }

    std::filesystem::path m_Dir;
};

// All sixteen bytes differ and none is zero, so a swapped or misplaced byte shows up in a
// comparison.
const GUID SampleGuid = {0x11223344, 0x5566, 0x7788, {0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xF0, 0x01}};

} // namespace

TEST_F(TFileTest, ValuesAndGuidsInBothByteOrders) {
    // guid holds the first eight bytes, which are the three integer fields. The other eight are a
    // byte array that no mode swaps, so the expected tail is written once, in the comparison
    // below.
    struct Case {
        int mode;
        const char* value;
        const char* guid;
    };
    const Case cases[] = {
        {TFile::ByteOrderMemory, "\x44\x33\x22\x11", "\x44\x33\x22\x11\x66\x55\x88\x77"},
        {TFile::ByteOrderReversed, "\x11\x22\x33\x44", "\x11\x22\x33\x44\x55\x66\x77\x88"},
        {7, "\x44\x33\x22\x11", "\x44\x33\x22\x11\x66\x55\x88\x77"}, // any mode but 1 is memory order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TFile file;
        ASSERT_TRUE(file.Open(PathOf("values.bin").c_str(), "wb", c.mode));
        const DWORD value = 0x11223344;
        EXPECT_EQ(file.WriteBytes(&value, 4), 4);
        EXPECT_EQ(file.WriteGuid(SampleGuid), 16);
        EXPECT_TRUE(file.Close());
        // Looking at the raw bytes catches a mistake that the writer and the reader share, which a
        // round trip alone would hide. Reversed mode must store 0x11223344 as 11 22 33 44.
        const std::string bytes = vxtest::ReadFile(PathOf("values.bin"));
        EXPECT_EQ(bytes, std::string(c.value, 4) + std::string(c.guid, 8) + "\x99\xAA\xBB\xCC\xDD\xEE\xF0\x01");

        TFile in;
        ASSERT_TRUE(in.Open(PathOf("values.bin").c_str(), "rb", c.mode));
        DWORD back = 0;
        GUID guid;
        EXPECT_EQ(in.ReadBytes(&back, 4), 4);
        EXPECT_EQ(in.ReadGuid(guid), 16);
        EXPECT_EQ(back, value);
        EXPECT_EQ(guid, SampleGuid);
        EXPECT_EQ(in.Remaining(), 0);
    }
}

// A write that fails is never counted as written: the sum falls short and the error sticks
// until Close reports it.
TEST_F(TFileTest, FailedWritesAreReported) {
    // /dev/full opens normally but refuses writes for lack of space. GTEST_SKIP returns from the
    // test, so the checks after the loop are skipped too.
    if (::access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    for (int mode : {TFile::ByteOrderMemory, TFile::ByteOrderReversed}) {
        SCOPED_TRACE(mode);
        TFile file;
        ASSERT_TRUE(file.Open("/dev/full", "wb", mode));
        const DWORD value = 1;
        EXPECT_LT(file.WriteBytes(&value, 4), 0);
        EXPECT_TRUE(file.HasError());
        tagCourse course;
        course.Write(file); // a void writer: the failure is left on the file
        EXPECT_FALSE(file.Close());
    }

    // Never opened: the write must return a negative value and set the error state.
    TFile closed;
    const DWORD value = 1;
    EXPECT_LT(closed.WriteBytes(&value, 4), 0) << "no descriptor";
    EXPECT_TRUE(closed.HasError());

    TFile readOnly;
    EXPECT_FALSE(readOnly.Open(PathOf("missing.bin").c_str(), "rb"));
    EXPECT_FALSE(readOnly.Open(PathOf("x.bin").c_str(), "qq"));
}

TEST_F(TFileTest, DescriptorOfTheCallerIsNotClosed) {
    const int fd = ::open(PathOf("shared.bin").c_str(), O_CREAT | O_RDWR, 0644);
    ASSERT_GE(fd, 0);
    {
        // The TFile borrows fd. Its destructor runs at the end of this block and must leave the
        // descriptor open for the caller.
        TFile file(fd, TFile::ByteOrderReversed);
        const WORD value = 0x0102;
        EXPECT_EQ(file.WriteBytes(&value, 2), 2);
    }
    // Both writes share the descriptor's offset, so z lands after the two bytes. Reversed order
    // stores 0x0102 as 01 02.
    EXPECT_EQ(::write(fd, "z", 1), 1) << "the descriptor must still be open";
    ::close(fd);
    EXPECT_EQ(vxtest::ReadFile(PathOf("shared.bin")), "\x01\x02z");
}

// Every record read back in both byte orders equals what was written; a file cut anywhere
// inside a record fails the read and leaves the record as it was.
TEST_F(TFileTest, RecordsRoundTripAndTruncationIsDetected) {
    tagCourse course;
    course.SetVersion(8, true);
    course.m_Guid = SampleGuid;
    course.SetName("Round Trip Links");
    course.m_PatchCount = 0x1234;
    course.m_Num3DObjects = -3;
    course.m_Panorama = tagPanorama(-1, 2, -3);
    // The index sits in the top byte: entry 1 is 0x01000007 and entry 39 is 0x27000007. A missed
    // swap or a shift by one entry therefore changes the result.
    for (int i = 0; i < 40; ++i)
        course.m_Table[i] = 0x01000000u * static_cast<DWORD>(i) + 7u;
    course.m_Guids[31] = SampleGuid;
    course.m_Bytes[11] = 0xEE;
    course.m_MinZ = -123.5f;
    tagPatch patch;
    patch.m_Descriptor.SetLocations(0x0A0B0C0D);
    patch.m_Descriptor.m_State = 0x81;
    patch.m_Num3DTrees = -7;
    patch.m_Word101[11] = 0xCAFEBABE;
    patch.m_Table5[15] = 0xBEEF;
    CourseInfoHeader2 position;
    position.m_Table[21] = 0x55667788;
    position.m_Word5 = 9;

    for (int mode : {TFile::ByteOrderMemory, TFile::ByteOrderReversed}) {
        SCOPED_TRACE(mode);
        const std::string path = PathOf("records.bin");
        TFile out;
        ASSERT_TRUE(out.Open(path.c_str(), "wb", mode));
        // The records are read back below in this same order: course, patch, header.
        course.Write(out);
        patch.Write(out);
        position.Write(out);
        ASSERT_TRUE(out.Close());

        TFile in;
        ASSERT_TRUE(in.Open(path.c_str(), "rb", mode));
        tagCourse c2;
        tagPatch p2;
        CourseInfoHeader2 h2;
        ASSERT_TRUE(c2.Read(in));
        ASSERT_TRUE(p2.Read(in));
        ASSERT_TRUE(h2.Read(in));
        // memcmp compares whole objects, so fields not set above must also come out equal.
        EXPECT_EQ(std::memcmp(&c2, &course, sizeof(course)), 0);
        EXPECT_EQ(std::memcmp(&p2, &patch, sizeof(patch)), 0);
        EXPECT_EQ(std::memcmp(&h2, &position, sizeof(position)), 0);

        const std::string bytes = vxtest::ReadFile(path);
        for (std::size_t cut : {std::size_t(0), std::size_t(1), std::size_t(21), std::size_t(803)}) {
            vxtest::WriteFile(PathOf("cut.bin"), bytes.substr(0, cut));
            TFile part;
            ASSERT_TRUE(part.Open(PathOf("cut.bin").c_str(), "rb", mode));
            // 77 is a marker. It must survive the failed read, so a record may not be left half
            // overwritten when the data runs out.
            tagCourse untouched;
            untouched.m_Word18 = 77;
            EXPECT_FALSE(untouched.Read(part)) << "cut at " << cut;
            EXPECT_EQ(Field(untouched.m_Word18), 77u);
            EXPECT_TRUE(part.HasError());
        }
    }
}

TEST_F(TFileTest, GalleryReadChecksItsCount) {
    using CourseData::GalleryInfo;
    auto gallery = GalleryInfo::Create(2);
    // Sections count from zero, so this row lies in the second of two; finding it again shows that
    // reading got past the first.
    gallery->GetRow(1, 3).m_First = 0x12345678;
    const std::string path = PathOf("gallery.bin");
    for (int mode : {TFile::ByteOrderMemory, TFile::ByteOrderReversed}) {
        SCOPED_TRACE(mode);
        TFile out;
        ASSERT_TRUE(out.Open(path.c_str(), "wb", mode));
        gallery->Write(out);
        ASSERT_TRUE(out.Close());
        TFile in;
        ASSERT_TRUE(in.Open(path.c_str(), "rb", mode));
        auto back = GalleryInfo::Read(in);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetNumSections(), 2);
        EXPECT_EQ(Field(back->GetRow(1, 3).m_First), 0x12345678u);
    }

    // A count larger than the sections present, or beyond any gallery, is refused before any
    // room is made; so is a file cut inside a section.
    const std::string good = vxtest::ReadFile(path); // written last in mode 1
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The count is the first four bytes, most significant first in this mode, so 00 00 00 03
    // claims three sections while good.substr(4) supplies two. The explicit length 4 is needed
    // because a plain literal would end at its first zero byte.
    const Case cases[] = {
        {"count 3, two sections", std::string("\x00\x00\x00\x03", 4) + good.substr(4)},
        {"count 0xFFFFFFFF", std::string("\xFF\xFF\xFF\xFF", 4) + good.substr(4)},
        {"cut inside section 2", good.substr(0, good.size() - 1)},
        {"no count", good.substr(0, 3)},
    };
    for (const Case& c : cases) {
        vxtest::WriteFile(path, c.bytes);
        TFile in;
        ASSERT_TRUE(in.Open(path.c_str(), "rb", TFile::ByteOrderReversed));
        EXPECT_FALSE(GalleryInfo::Read(in)) << c.name;
    }
}
