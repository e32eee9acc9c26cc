/*
 * Checks the two ways of loading a course into CourseDataManager: by GUID from the installed
 * courses, and from a binary image in either byte order. Image builds a small valid image whose
 * records lie end to end, writes it through TFile and can cut the file short. The damage test
 * alters one header field or the file length at a time and expects a particular refusal.
 * TestManager skips loading altogether and plants a header or library directly, so that the
 * accessors can be tried alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/TestSupport.h"
#include "interfaces/CourseDataManager.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/GUIDUtils.h"
#include "common/CourseTestSupport.h"

namespace {

using vxtest::Field;

// Gives the tests a hand on the fields the library fills.
class TestManager : public CourseDataManager {
public:
    // The manager only borrows this header; the test that made it must keep it alive while the
    // accessors are called.
    void UseHeader(tagCourse* header) { m_Course = header; }
    void SetLibrary(int i, LibraryC* library) { m_Libraries[i] = library; }
};

// A course-data image: the header, three descriptors, the position header, two patches.
constexpr DWORD DescOffset = 804;
// Records follow each other without gaps: three descriptors of 19 bytes from 804 end at 861, the
// position header of 114 ends at 975, and two patches of 310 bring the image to 1595. The sizes
// are those in the file, so a changed record layout has to be changed here too.
constexpr DWORD PositionOffset = DescOffset + 3 * 19;
constexpr DWORD PatchOffset = PositionOffset + 114;
constexpr DWORD ImageSize = PatchOffset + 2 * 310;

struct Image {
    tagCourse Header;
    tagDescriptor Descriptors[3];
    CourseInfoHeader2 Position;
    tagPatch Patches[2];

    Image() {
        Header.SetVersion(7, true);
        Header.m_Guid = Guid("{0E83584A-91A8-4e5b-9D79-4EB81AD5EB76}");
        Header.SetName("Image Course");
        Header.m_PatchCount = 2;
        // A negative count shows that the field is read as signed.
        Header.m_NumTextures = -2;
        Header.m_Table[tagCourse::RefFirstDesc] = DescOffset;
        // The reference points at the start of the last descriptor, not past its end: 804 + 38 =
        // 842.
        Header.m_Table[tagCourse::RefLastDesc] = DescOffset + 2 * 19;
        Header.m_Table[tagCourse::RefPositionInfo] = PositionOffset;
        Header.m_Table[tagCourse::RefPatchTable] = PatchOffset;
        for (int i = 0; i < 3; ++i)
            Descriptors[i].SetSize(1000 + i);
        // Four different bytes, so a value read in the wrong byte order cannot pass for the right
        // one. The 300 points below serve the same end, as they need two bytes.
        Position.m_Word5 = 0x01020304;
        Patches[1].m_Num3DTrees = 12;
        Patches[1].m_NumPoints[1] = 300;
    }
    // Writes the records in the order that the offsets assume; swapping two of them would make the
    // table point at the wrong data. The assertions only leave this method, so after a failure the
    // calling test still goes on.
    void Write(const std::string& path, int mode, std::size_t keep = ImageSize) const {
        {
            // The inner block ends the file's life before the resize, so buffered bytes cannot
            // reach the file after it was cut.
            TFile file;
            ASSERT_TRUE(file.Open(path.c_str(), "wb", mode));
            Header.Write(file);
            for (const tagDescriptor& d : Descriptors)
                d.Write(file);
            Position.Write(file);
            for (const tagPatch& p : Patches)
                p.Write(file);
            ASSERT_TRUE(file.Close());
        }
        // With the default length this changes nothing; a smaller one cuts bytes off the end.
        std::filesystem::resize_file(path, keep);
    }
};

} // namespace

TEST(CourseDataManager, LoadsAnInstalledCourseByGuid) {
    CourseDataManager manager;
    std::string error;
    ASSERT_EQ(manager.LoadCourse(Guid("{439FAB7F-8287-46C7-BFFA-8760E32E6666}"), &error), CourseLoad_Ok) << error;
    ASSERT_TRUE(manager.IsLoaded());
    EXPECT_EQ(manager.GetCourseGUID(), Guid("{439FAB7F-8287-46C7-BFFA-8760E32E6666}"));
    EXPECT_STREQ(manager.GetCourseDataPtr()->m_Name, "Quillon Heath");
    // An installed course comes from a layout and not from an image, so it has a version of its
    // own, no patches, and null for the tables that only an image supplies.
    EXPECT_EQ(manager.GetVersion(), CourseDataManager::LayoutCourseVersion);
    EXPECT_EQ(manager.GetTerrainVertexFormat(), TerrainVertFormat_2);
    EXPECT_EQ(manager.PatchCount(), 0);
    EXPECT_EQ(manager.GetPatchTablePtr(), nullptr);
    EXPECT_EQ(manager.GetPositionInfo(), nullptr);
    EXPECT_EQ(manager.GetSmallObject(0), nullptr);
    ASSERT_NE(manager.GetCourseInfo(), nullptr);
    EXPECT_STREQ(manager.GetCourseInfo()->GetName(), "Quillon Heath");
    EXPECT_EQ(manager.GetLayout().Holes.size(), 18u);
    const tagCourse* header = manager.GetCourseDataPtr();
    // The header still gets real bounds, so code that reads only the header finds an area with
    // some extent.
    EXPECT_LT(header->MinX(), header->MaxX());
    EXPECT_LT(header->MinZ(), header->MaxZ());

    // Loading over a course that is already there must clear it first. The error names the GUID
    // asked for, and the old layout's 18 holes are gone.
    EXPECT_EQ(manager.LoadCourse(Guid(NotShippedGuid), &error), CourseLoad_NotFound);
    EXPECT_FALSE(manager.IsLoaded()) << "a failed load leaves nothing loaded";
    EXPECT_NE(error.find(NotShippedGuid), std::string::npos) << error;
    EXPECT_EQ(manager.GetLayout().Holes.size(), 0u);

    CourseInfoC composite;
    ASSERT_TRUE(composite.InitCustom("Mine", "mine.zcc", Guid("{00000000-0000-0000-0000-0000000000CC}")));
    // A composite course is refused even as a filled entry, with the same result as an unknown
    // GUID.
    EXPECT_EQ(manager.LoadCourse(composite), CourseLoad_NotFound);
}

TEST(CourseDataManager, HeaderAccessorsFollowTheVersionWord) {
    struct Case {
        int version;
        TerrainVertFormatType format;
        bool compressed;
        bool skirts;
    };
    // Each feature starts at a version and stays: compression from 6, skirts from 7, the last
    // vertex format from 8. The rows sit on both sides of those steps.
    const Case cases[] = {
        {5, TerrainVertFormat_0, false, false},
        {6, TerrainVertFormat_1, true, false},
        {7, TerrainVertFormat_1, true, true},
        {8, TerrainVertFormat_2, true, true},
    };
    TestManager manager;
    tagCourse header;
    manager.UseHeader(&header);
    for (const Case& c : cases)
        for (bool architect : {false, true}) {
            // SetVersion stores the number and the architect mark together, so each version is
            // tried with and without the mark to show that neither disturbs the other.
            header.SetVersion(c.version, architect);
            EXPECT_EQ(manager.GetTerrainVertexFormat(), c.format) << c.version << architect;
            EXPECT_EQ(manager.IsCompressed(), c.compressed) << c.version;
            EXPECT_EQ(manager.HasSkirtProps(), c.skirts) << c.version;
            EXPECT_EQ(manager.IsArchitectCourse(), architect);
        }
    // These two have opposite signs in mind: the texture count must stay -1, while the patch count
    // must come back as 65535 and not as -1.
    header.m_NumTextures = -1;
    header.m_PatchCount = 0xFFFF;
    EXPECT_EQ(manager.GetNumTextures(), -1);
    EXPECT_EQ(manager.PatchCount(), 0xFFFF);

    LibraryC last;
    // Slot 31 is the last one; 32 and -1 must give null instead of reading beside the table.
    manager.SetLibrary(31, &last);
    EXPECT_EQ(manager.GetLibrary(31), &last);
    EXPECT_EQ(manager.GetLibrary(32), nullptr);
    EXPECT_EQ(manager.GetLibrary(-1), nullptr);
    // The highest 16-bit index must have a place in the table.
    manager.SetRenderProps(0xFFFF, 5);
    EXPECT_EQ(manager.GetRenderProps(0xFFFF), 5u);

    // Before a course is loaded the accessors answer with zero or null, so callers need not check
    // for a header first.
    TestManager empty;
    EXPECT_EQ(empty.GetVersion(), 0);
    EXPECT_EQ(empty.GetCourseGUID(), GUID{});
    EXPECT_EQ(empty.GetPatchTablePtr(), nullptr);
    EXPECT_EQ(empty.PatchCount(), 0);
    // The header was declared after the manager and is therefore destroyed first, so the manager
    // must let go of it here.
    manager.UseHeader(nullptr);
}

TEST(CourseDataManager, ReadsACourseDataImageInBothByteOrders) {
    const auto dir = vxtest::MakeTempDir("image");
    const std::string path = (dir / "course.dat").string();
    const Image image;
    for (int mode : {TFile::ByteOrderMemory, TFile::ByteOrderReversed}) {
        SCOPED_TRACE(mode);
        image.Write(path, mode);
        CourseDataManager manager;
        // The reader is told the byte order and must get the one used for writing.
        ASSERT_EQ(manager.LoadCourseData(path, mode), CourseLoad_Ok);
        EXPECT_EQ(manager.GetImageSize(), ImageSize);
        tagCourse* header = manager.GetCourseDataPtr();
        // Whatever the order in the file, the header in memory must match the original byte for
        // byte, which also covers fields not tested by name.
        EXPECT_EQ(std::memcmp(header, &image.Header, sizeof(tagCourse)), 0);
        EXPECT_EQ(manager.GetVersion(), 7);
        EXPECT_TRUE(manager.IsArchitectCourse());
        EXPECT_EQ(manager.GetNumTextures(), -2);
        // The number comes from the distance between the references: (842 - 804) / 19 = 2, the
        // third descriptor, whose size was set to 1002.
        EXPECT_EQ(header->GetDescNum(header->GetLastDesc()), 2);
        EXPECT_EQ(Field(header->GetLastDesc()->m_Size), 1002);
        ASSERT_NE(manager.GetPositionInfo(), nullptr);
        EXPECT_EQ(Field(manager.GetPositionInfo()->m_Word5), 0x01020304u);
        ASSERT_NE(manager.GetPatchTablePtr(), nullptr);
        EXPECT_EQ(manager.GetPatchTablePtr()[1].Num3DTrees(), 12);
        EXPECT_EQ(manager.GetPatchTablePtr()[1].GetNumPoints(), 300);
        EXPECT_EQ(Field(manager.GetPatchTablePtr()[0].m_Flags), tagPatch::DefaultFlags);
        // An image opened by its path has no catalogue entry behind it.
        EXPECT_EQ(manager.GetCourseInfo(), nullptr);
    }
}

// Every table reference and count is checked against the file before it is used.
TEST(CourseDataManager, DamagedImagesAreRefused) {
    const auto dir = vxtest::MakeTempDir("image");
    const std::string path = (dir / "course.dat").string();
    struct Case {
        const char* name;
        std::function<void(Image&)> damage;
        std::size_t keep; // bytes of the file kept
        CourseLoadResult result;
    };
    // Data that would run past the end counts as truncated: three patches need 975 + 930 = 1905
    // bytes of 1595. References that fit in the file but make no sense are bad: 824 is 20 past the
    // first descriptor, not a multiple of 19. The position header at 0xFFFFFFF0 would end at 98 if
    // its 114 bytes were added in 32 bits, so the bounds check must not wrap around.
    const Case cases[] = {
        {"shorter than the header", [](Image&) {}, 803, CourseLoad_Truncated},
        {"cut in the last patch", [](Image&) {}, ImageSize - 1, CourseLoad_Truncated},
        {"more patches than the file holds", [](Image& i) { i.Header.m_PatchCount = 3; }, ImageSize, CourseLoad_Truncated},
        {"patch count 0xFFFF", [](Image& i) { i.Header.m_PatchCount = 0xFFFF; }, ImageSize, CourseLoad_Truncated},
        {"descriptors past the end", [](Image& i) { i.Header.m_Table[tagCourse::RefLastDesc] = DescOffset + 19 * 1000; },
         ImageSize, CourseLoad_Truncated},
        {"position header past the end", [](Image& i) { i.Header.m_Table[tagCourse::RefPositionInfo] = 0xFFFFFFF0u; },
         ImageSize, CourseLoad_Truncated},
        {"descriptors inside the header", [](Image& i) { i.Header.m_Table[tagCourse::RefFirstDesc] = 100; }, ImageSize,
         CourseLoad_BadReference},
        {"last descriptor between records", [](Image& i) { i.Header.m_Table[tagCourse::RefLastDesc] = DescOffset + 20; },
         ImageSize, CourseLoad_BadReference},
        {"last descriptor before the first", [](Image& i) { i.Header.m_Table[tagCourse::RefLastDesc] = DescOffset - 19; },
         ImageSize, CourseLoad_BadReference},
        {"only a first descriptor", [](Image& i) { i.Header.m_Table[tagCourse::RefLastDesc] = 0; }, ImageSize,
         CourseLoad_BadReference},
        {"position header over the descriptors",
         [](Image& i) { i.Header.m_Table[tagCourse::RefPositionInfo] = DescOffset + 19; }, ImageSize,
         CourseLoad_BadReference},
        {"patches without a table", [](Image& i) { i.Header.m_Table[tagCourse::RefPatchTable] = 0; }, ImageSize,
         CourseLoad_BadReference},
    };
    for (int mode : {TFile::ByteOrderMemory, TFile::ByteOrderReversed})
        for (const Case& c : cases) {
            // A fresh image for each row keeps one row's damage out of the next.
            Image image;
            c.damage(image);
            image.Write(path, mode, c.keep);
            CourseDataManager manager;
            EXPECT_EQ(manager.LoadCourseData(path, mode), c.result) << c.name << ", mode " << mode;
            // A refused image must leave nothing half loaded, whichever check stopped it.
            EXPECT_FALSE(manager.IsLoaded()) << c.name;
        }

    CourseDataManager manager;
    // A file that is not there is told apart from one that is too short.
    EXPECT_EQ(manager.LoadCourseData((dir / "missing.dat").string()), CourseLoad_NotFound);
}
