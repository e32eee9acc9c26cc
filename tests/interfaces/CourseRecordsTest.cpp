/*
 * Checks the course file records: the bytes their writers emit through a TFile, and the accessors
 * that pack flags, normals, colours and offsets into their fields. The layout test fills each
 * record with a pattern, writes it to a temporary file in both byte orders and compares the result
 * with the record's memory image, reversing the listed values for the second order. The offset
 * lists thus spell out each layout and have to change together with the record and its writer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/TestSupport.h"
#include "interfaces/CourseRecords.h"

namespace {

using vxtest::Field;

// Writes through a TFile in the given byte order and returns the bytes of the file.
std::string Written(int byteOrder, const std::function<void(TFile&)>& write) {
    const auto path = vxtest::MakeTempDir("records") / "out.bin";
    TFile file;
    EXPECT_TRUE(file.Open(path.string().c_str(), "wb", byteOrder));
    write(file);
    // Closing comes before the read, so that buffered bytes have reached the file.
    EXPECT_TRUE(file.Close());
    return vxtest::ReadFile(path);
}

// Takes the object's raw bytes. Comparing them with a file also shows that the writer left out no
// byte of the record and added none.
template <typename T>
std::string Image(const T& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof(T));
}

// Fills a record with a byte pattern in which neighbouring bytes always differ.
template <typename T>
void Fill(T& record) {
    unsigned char bytes[sizeof(T)];
    // The pattern starts 11, 48, 85, 122. Because 37 is odd it repeats only after 256 bytes, so a
    // value written from a nearby wrong offset shows up.
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<unsigned char>(i * 37 + 11);
    std::memcpy(static_cast<void*>(&record), bytes, sizeof(T));
}

using Fields = std::vector<std::pair<int, int>>; // offset, width of each swapped value

// The memory image with every listed value's bytes reversed: what byte-order mode 1 writes.
std::string Reversed(std::string image, const Fields& fields) {
    // The ranges must not overlap: a value listed twice would be reversed back to memory order.
    for (auto [offset, width] : fields)
        std::reverse(image.begin() + offset, image.begin() + offset + width);
    return image;
}

// A GUID is 16 bytes, of which the first three members are swapped as 4, 2 and 2 bytes. The last
// eight are a byte array and keep their order.
void AddGuid(Fields& f, int at) {
    f.push_back({at, 4});
    f.push_back({at + 4, 2});
    f.push_back({at + 6, 2});
}
// Lists adjacent values of one width: a run at 62 with width 4 and count 2 adds offsets 62 and 66.
void AddRun(Fields& f, int at, int width, int count) {
    for (int i = 0; i < count; ++i)
        f.push_back({at + i * width, width});
}

// Four 4-byte values and a 2-byte one cover bytes 0 to 17. Byte 18, the last of the descriptor's
// 19, stands alone and needs no swap.
Fields DescriptorFields(int at) {
    Fields f;
    AddRun(f, at, 4, 4);
    f.push_back({at + 16, 2});
    return f;
}

} // namespace

// Memory order writes each record's memory image; mode 1 reverses every value except the raw
// name and flags, which pins down the writer's field order and widths against the layouts.
TEST(CourseRecords, WritersEmitTheLayoutInBothByteOrders) {
    tagDescriptor descriptor;
    Fill(descriptor);
    CourseInfoHeader2 position;
    Fill(position);
    tagPanorama panorama;
    Fill(panorama);
    tagCourse course;
    Fill(course);
    tagPatch patch;
    Fill(patch);

    // Gaps between the runs are bytes that must come out unchanged: the raw name at 22 to 61, and
    // 780 to 791 after the 32 GUIDs. The last run ends at 804, the size of the record.
    Fields courseFields{{0, 2}};
    AddGuid(courseFields, 2);
    courseFields.push_back({18, 4});
    AddRun(courseFields, 62, 4, 2);
    AddRun(courseFields, 70, 2, 16);
    AddRun(courseFields, 102, 2, 3);
    AddRun(courseFields, 108, 4, 40);
    for (int i = 0; i < 32; ++i)
        AddGuid(courseFields, 268 + 16 * i);
    AddRun(courseFields, 792, 4, 3);

    Fields patchFields = DescriptorFields(0);
    for (auto [at, width] : Fields{{19, 4}, {23, 4}, {27, 2}, {29, 2}, {31, 4}, {35, 4}})
        patchFields.push_back({at, width});
    AddRun(patchFields, 39, 2, 15); // 39 to 67: half-words, trees and point counts
    AddRun(patchFields, 69, 4, 7);
    // The previous run ends at 96 and the raw flags take 97 to 100, so the list resumes at 101.
    // Byte 149 needs no swap, and the final 80 half-words fill 150 to 309, the end of the record.
    AddRun(patchFields, 101, 4, 12);
    AddRun(patchFields, 150, 2, 80);

    Fields positionFields;
    AddRun(positionFields, 0, 4, 3);
    AddRun(positionFields, 12, 2, 3);
    AddRun(positionFields, 18, 4, 24);

    struct Case {
        const char* name;
        std::string image;
        Fields fields;
        std::function<int(TFile&)> write; // returns the writer's count, or -1 for a void writer
    };
    const std::vector<Case> cases = {
        {"tagDescriptor", Image(descriptor), DescriptorFields(0), [&](TFile& f) { return descriptor.Write(f); }},
        {"CourseInfoHeader2", Image(position), positionFields, [&](TFile& f) { position.Write(f); return -1; }},
        {"tagPanorama", Image(panorama), Fields{{0, 2}, {2, 2}, {4, 2}}, [&](TFile& f) { return panorama.Write(f); }},
        {"tagCourse", Image(course), courseFields, [&](TFile& f) { course.Write(f); return -1; }},
        {"tagPatch", Image(patch), patchFields, [&](TFile& f) { patch.Write(f); return -1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int mode : {TFile::ByteOrderMemory, TFile::ByteOrderReversed}) {
            int count = 0;
            const std::string bytes = Written(mode, [&](TFile& f) { count = c.write(f); });
            EXPECT_EQ(bytes, mode == TFile::ByteOrderMemory ? c.image : Reversed(c.image, c.fields)) << "mode " << mode;
            if (count != -1) {
                EXPECT_EQ(count, static_cast<int>(c.image.size()));
            }
        }
    }
}

TEST(CourseRecords, RawFieldsKeepTheirByteOrder) {
    tagCourse course;
    std::memcpy(course.m_Name, "ABC", 3);
    const tagPatch patch;
    for (int mode : {TFile::ByteOrderMemory, TFile::ByteOrderReversed}) {
        SCOPED_TRACE(mode);
        const std::string c = Written(mode, [&](TFile& f) { course.Write(f); });
        ASSERT_EQ(c.size(), 804u);
        EXPECT_EQ(c.substr(22, 40), std::string("ABC") + std::string(37, '\0'));

        const std::string p = Written(mode, [&](TFile& f) { patch.Write(f); });
        ASSERT_EQ(p.size(), 310u);
        // The default flags 0x00070420 lie in little-endian memory as 20 04 07 00. The explicit
        // length 4 is needed because the string would otherwise stop before the zero byte.
        EXPECT_EQ(p.substr(97, 4), std::string("\x20\x04\x07\x00", 4));
    }
}

TEST(CourseRecords, DescriptorLocationBits) {
    tagDescriptor d;
    d.m_State = 0xFC; // the library's six bits, set
    d.SetLocToHD();
    d.SetLocToRam();
    EXPECT_TRUE(d.IsOnHD());
    EXPECT_FALSE(d.IsOnCD());
    EXPECT_TRUE(d.IsInRam());
    d.RemoveFromRam();
    d.SetLocToCD();
    // Bit 0 means on disk and bit 1 in memory. Both are clear again here, so what remains must be
    // the six upper bits as they were set.
    EXPECT_EQ(Field(d.m_State), 0xFC);
    EXPECT_TRUE(d.IsOnCD());

    struct Case {
        BYTE state;
        LONG hd;
        int n;
        BYTE expected;
    };
    const Case cases[] = {
        {0x03, 10, 5, 0x00},          // sum 15 >= 5: leaves memory and disk
        {0x01, -10, 5, 0x01},         // sum -5 < 5: stays on disk
        {0x03, 0x7FFFFFFF, 1, 0x01},  // the sum wraps negative: stays on disk
        {0x02, 10, 5, 0x00},          // only in memory
        {0xFF, 0, 0, 0xFC},           // bits 2-7 untouched
    };
    for (const Case& c : cases) {
        tagDescriptor t;
        t.m_State = c.state;
        t.m_HDLocation = c.hd;
        t.SetToCD(c.n);
        EXPECT_EQ(Field(t.m_State), c.expected) << "state " << int(c.state) << " hd " << c.hd << " n " << c.n;
        // SetToCD changes the state bits alone: the stored disk location survives even when the
        // disk bit is cleared.
        EXPECT_EQ(Field(t.m_HDLocation), c.hd);
    }

    tagDescriptor s;
    s.SetLocations(42);
    EXPECT_EQ(s.GetCDLocation(), 42);
    EXPECT_FALSE(s.IsNull());
    s.SetCacheId(7);
    // SetLocations gave both locations the value 42. SetCacheId replaces the CD location and
    // leaves the disk one.
    EXPECT_EQ(s.GetCDLocation(), 7);
    EXPECT_EQ(Field(s.m_HDLocation), 42);
}

TEST(CourseRecords, VersionWordAndDescriptorArray) {
    tagCourse c;
    c.SetVersion(7, true);
    EXPECT_EQ(c.GetVersion(), 7);
    EXPECT_TRUE(c.IsArchitectCourse());
    c.SetVersion(7, false);
    EXPECT_FALSE(c.IsArchitectCourse());
    // The largest 15-bit version leaves one bit of the two-byte word for the architect flag, which
    // must not leak into GetVersion.
    c.SetVersion(0x7FFF, true);
    EXPECT_EQ(c.GetVersion(), 0x7FFF);

    // A header at the start of its image, with three descriptors after it.
    std::vector<BYTE> image(sizeof(tagCourse) + 3 * sizeof(tagDescriptor));
    // Built in place inside the vector, so that table offsets counted from the header reach the
    // descriptors behind it.
    auto* header = new (image.data()) tagCourse();
    EXPECT_EQ(header->GetFirstDesc(), nullptr);
    // While the table entries are still zero there is no first descriptor, so even a pointer to
    // the right place has no number.
    EXPECT_EQ(header->GetDescNum(reinterpret_cast<tagDescriptor*>(image.data() + 804)), -1);
    header->m_Table[tagCourse::RefFirstDesc] = 804;
    header->m_Table[tagCourse::RefLastDesc] = 804 + 2 * 19;
    EXPECT_EQ(reinterpret_cast<BYTE*>(header->GetFirstDesc()), image.data() + 804);
    // The index is the byte distance divided by the descriptor size: 38 / 19 = 2.
    EXPECT_EQ(header->GetDescNum(header->GetLastDesc()), 2);
    EXPECT_EQ(header->GetDescNum(header->GetFirstDesc()), 0);

    header->SetTableFloat(tagCourse::ValueMaxY, 12.5f);
    EXPECT_EQ(header->MaxY(), 12.5f);
    // The table starts at byte 108, so 236 is its entry 32. The float's bits are stored
    // unconverted: 12.5 is 0x41480000, low byte first.
    EXPECT_EQ(std::memcmp(image.data() + 236, "\x00\x00\x48\x41", 4), 0);
}

TEST(CourseRecords, TerrainVertexPacking) {
    struct Case {
        float x, y, z;
        float ex, ey, ez;
    };
    // Each component is kept as value * 128 in a signed byte: 0.3 gives 38.4, stored as 38 and
    // read back as 38 / 128 = 0.296875.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.9921875f}, // 128 is limited to 127
        {0.0f, -1.0f, 0.0f, 0.0f, -1.0f, 0.0f},
        {0.5f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f},
        {-0.999f, 0.3f, 2.0f, -0.9921875f, 0.296875f, 0.9921875f}, // truncation toward zero
    };
    for (const Case& c : cases) {
        TerrainVertex v;
        v.m_NormalOrDiffuse = 0xAB000000;
        v.SetNormal(c.x, c.y, c.z);
        float x, y, z;
        v.GetNormal(x, y, z);
        EXPECT_FLOAT_EQ(x, c.ex);
        EXPECT_FLOAT_EQ(y, c.ey);
        EXPECT_FLOAT_EQ(z, c.ez);
        EXPECT_EQ(v.m_NormalOrDiffuse >> 24, 0xABu) << "byte 3 must keep its value";
    }

    TerrainVertex d;
    d.SetDiffuse(1.0f, 0.5f, 0.0f, 1.0f);
    // Channels are scaled by 255 and truncated, so 0.5 gives 127, or 0x7F. Alpha is the top byte,
    // and the one-argument form below sets it too.
    EXPECT_EQ(Field(d.GetDiffuse().m_Color), 0xFFFF7F00u);
    d.SetDiffuse(0.5f);
    EXPECT_EQ(Field(d.GetDiffuse().m_Color), 0xFF7F7F7Fu);
}

TEST(CourseRecords, PatchAccessors) {
    tagPatch p;
    EXPECT_EQ(Field(p.m_Flags), 0x00070420u);
    EXPECT_TRUE(p.m_Descriptor.IsNull());
    p.m_NumPoints[0] = 3;
    p.m_NumPoints[2] = 0xFFFF; // read unsigned
    p.m_NumPoints[3] = 9;
    // The largest of the counts is returned. Read as signed, 0xFFFF would be -1 and 9 would win.
    EXPECT_EQ(p.GetNumPoints(), 0xFFFF);
    p.m_View = 0xF0;
    p.MakeInView(true);
    EXPECT_TRUE(p.IsInView());
    EXPECT_EQ(Field(p.m_View), 0xF1);
    p.MakeInView(false);
    EXPECT_EQ(Field(p.m_View), 0xF0);
}

TEST(CourseRecords, PolyObjectExtentsNameAndEntries) {
    tagPolyObject o;
    // A new object's extents are all zero, so they include the origin: this point raises the x
    // maximum and lowers the y minimum, giving 5 for both sizes.
    o.UpdateExtents(5.0f, -5.0f, 0.0f);
    EXPECT_EQ(Field(o.m_Max[0]), 5.0f);
    EXPECT_EQ(Field(o.m_Min[1]), -5.0f);
    EXPECT_EQ(Field(o.m_Min[0]), 0.0f);
    EXPECT_EQ(Field(o.m_Max[1]), 0.0f);
    EXPECT_EQ(Field(o.m_Min[2]), 0.0f);
    EXPECT_EQ(Field(o.m_Max[2]), 0.0f);
    EXPECT_EQ(o.Width(), 5.0f);
    EXPECT_EQ(o.Height(), 5.0f);

    // The name field has 25 bytes. This mark in the last one shows that a name cut to 24 letters
    // still gets its terminator.
    o.m_Name[24] = 'x';
    o.SetName("ABCDEFGHIJKLMNOPQRSTUVWXYZabcd");
    EXPECT_STREQ(o.Name(), "ABCDEFGHIJKLMNOPQRSTUVWX");
    o.SetName("pin");
    EXPECT_EQ(std::string(o.m_Name, 25), std::string("pin") + std::string(22, '\0'));

    // Two entries: the second lies after the declared record, in the object's own data.
    std::vector<BYTE> data(400);
    auto* object = new (data.data()) tagPolyObject();
    object->m_Entries[0].m_PolyOffset = 200;
    object->m_Entries[0].m_PointOffset = 300;
    const DWORD secondPolys = 250;
    // Entries start at byte 61 and take 44 bytes each, with the polygon offset 4 bytes in. The
    // resulting address is not aligned for a DWORD, hence memcpy.
    std::memcpy(data.data() + 61 + 44 + 4, &secondPolys, 4);
    EXPECT_EQ(reinterpret_cast<BYTE*>(object->GetPolys(0)), data.data() + 200);
    EXPECT_EQ(static_cast<BYTE*>(object->GetPoints(0)), data.data() + 300);
    EXPECT_EQ(reinterpret_cast<BYTE*>(object->GetPolys(1)), data.data() + 250);
}
