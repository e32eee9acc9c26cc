// Loading a course: from our course file, or from a binary course-data image whose every
// reference and count is checked against the file before it is used.
#include "interfaces/CourseDataManager.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <utility>

#include "interfaces/CourseCatalogue.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/GUIDUtils.h"
#include "platform/Strings.h"

namespace {

// Larger than any course; a bigger file is refused before it is read into memory.
constexpr std::int64_t MaxImageBytes = std::int64_t(256) << 20;

// Byte offsets in the file, half open: End is one past the last byte.
struct Range {
    std::int64_t Begin;
    std::int64_t End;
};

// Ranges that only touch do not overlap: for 0 to 8 and 8 to 16 the test 8 < 8 fails.
bool Overlap(const Range& a, const Range& b) {
    return a.Begin < b.End && b.Begin < a.End;
}

} // namespace

CourseDataManager::CourseDataManager() : m_RenderProps(0x10000, 0) {}

CourseDataManager::~CourseDataManager() {
    Unload();
}

// Returns to the empty state that each load starts from. m_Course points into m_Image and
// m_CourseInfo at m_OwnedInfo, so each pointer is cleared along with its storage.
void CourseDataManager::Unload() {
    m_Course = nullptr;
    m_Image.clear();
    // clear() alone keeps the capacity, which for an image can be many megabytes.
    m_Image.shrink_to_fit();
    m_Layout.Clear();
    m_CourseInfo = nullptr;
    m_OwnedInfo.reset();
    m_PatchIndex = 0;
    m_MaxObjectCount = 0;
    m_MaxPointsCount = 0;
}

// Scans the installed courses afresh on each call. The catalogue is local and info dies with it,
// which is why the other overload stores a copy.
CourseLoadResult CourseDataManager::LoadCourse(const GUID& guid, std::string* error) {
    Unload();
    CCourseCatalogue catalogue;
    catalogue.FindAll();
    const CourseInfoC* info = catalogue.GetCourseInfo(guid);
    if (!info) {
        if (error)
            *error = "no installed course has the GUID " + CGUIDUtils::StringFromGUID(guid);
        return CourseLoad_NotFound;
    }
    return LoadCourse(*info, error);
}

CourseLoadResult CourseDataManager::LoadCourse(const CourseInfoC& info, std::string* error) {
    Unload();
    if (info.IsCompositeCourse()) {
        if (error)
            *error = std::string(info.GetName()) + " is a composite course: its holes come from other courses";
        return CourseLoad_NotFound;
    }
    // Read into a local, so that a failure below leaves the manager unloaded and not half filled.
    CCourseLayout layout;
    const CourseLoadResult result = layout.Read(info.GetFileName(), error);
    if (result != CourseLoad_Ok)
        return result;
    // The file may have been replaced since the info was made, so its GUID is compared again.
    if (layout.Guid != info.GetGuid()) {
        if (error)
            *error = FormatString("%s no longer holds the course %s", info.GetFileName(),
                                  CGUIDUtils::StringFromGUID(info.GetGuid()).c_str());
        return CourseLoad_BadValue;
    }

    // A course header made from the holes: no blocks, patches or objects, the course's extents.
    m_Image.assign(sizeof(tagCourse), 0);
    // Built in place inside m_Image, which owns the bytes: the header is never deleted by itself,
    // and resizing m_Image would leave m_Course dangling.
    auto* header = new (m_Image.data()) tagCourse();
    header->SetVersion(LayoutCourseVersion, false);
    header->m_Guid = layout.Guid;
    header->SetName(layout.Name.c_str());
    APosition low, high;
    layout.GetExtents(low, high);
    header->m_MinX = low.x;
    header->m_MinY = low.y;
    header->m_MinZ = low.z;
    header->SetTableFloat(tagCourse::ValueMaxX, high.x);
    header->SetTableFloat(tagCourse::ValueMaxY, high.y);
    header->SetTableFloat(tagCourse::ValueMaxZ, high.z);

    m_Course = header;
    m_Layout = std::move(layout);
    // A copy, because the caller's info may not outlive this call.
    m_OwnedInfo = std::make_unique<CourseInfoC>(info);
    m_CourseInfo = m_OwnedInfo.get();
    return CourseLoad_Ok;
}

// Works in three steps: read the header, check every table range against the file size and the
// other tables, then build the image with converted records. Members are set only at the end, so
// any failure leaves the manager unloaded.
CourseLoadResult CourseDataManager::LoadCourseData(const std::string& path, int byteOrder) {
    Unload();
    TFile file;
    if (!file.Open(path.c_str(), "rb", byteOrder))
        return errno == ENOENT ? CourseLoad_NotFound : CourseLoad_ReadError;
    const std::int64_t size = file.Size();
    if (size < 0)
        return CourseLoad_ReadError;
    // The limit also keeps the size within an int, which the ReadBytes call below needs: 256 MiB
    // is 268435456.
    if (size > MaxImageBytes)
        return CourseLoad_BadCount;

    tagCourse header;
    if (!header.Read(file))
        return CourseLoad_Truncated;

    // Each table must lie after the header, inside the file, apart from the others.
    const std::int64_t headerEnd = sizeof(tagCourse);
    std::vector<Range> tables;
    const std::int64_t first = header.m_Table[tagCourse::RefFirstDesc];
    const std::int64_t last = header.m_Table[tagCourse::RefLastDesc];
    std::int64_t descriptors = 0;
    // Both zero means no descriptors. If just one is zero, the next test refuses it: a zero first
    // lies before headerEnd, a zero last lies before first.
    if (first != 0 || last != 0) {
        if (first < headerEnd || last < first || (last - first) % std::int64_t(sizeof(tagDescriptor)) != 0)
            return CourseLoad_BadReference;
        // last is the offset of the final descriptor itself, not the end of the table, hence the 1
        // added: last equal to first is one descriptor, and two descriptor sizes further on makes
        // three.
        descriptors = (last - first) / std::int64_t(sizeof(tagDescriptor)) + 1;
        tables.push_back({first, last + std::int64_t(sizeof(tagDescriptor))});
    }
    const std::int64_t position = header.m_Table[tagCourse::RefPositionInfo];
    if (position != 0) {
        if (position < headerEnd)
            return CourseLoad_BadReference;
        tables.push_back({position, position + std::int64_t(sizeof(CourseInfoHeader2))});
    }
    const std::int64_t patches = header.m_PatchCount;
    const std::int64_t patchTable = header.m_Table[tagCourse::RefPatchTable];
    // A table offset with no patches is accepted and gives an empty range.
    if (patchTable == 0 && patches > 0)
        return CourseLoad_BadReference;
    if (patchTable != 0) {
        if (patchTable < headerEnd)
            return CourseLoad_BadReference;
        tables.push_back({patchTable, patchTable + patches * std::int64_t(sizeof(tagPatch))});
    }
    // Each table is compared with those before it, so every pair is tested once. Empty ranges are
    // left out because Overlap would count one lying inside another table: 5 to 5 within 0 to 10
    // passes both of its tests.
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (tables[i].End > size)
            return CourseLoad_Truncated;
        for (std::size_t j = 0; j < i; ++j)
            if (tables[i].Begin < tables[i].End && tables[j].Begin < tables[j].End && Overlap(tables[i], tables[j]))
                return CourseLoad_BadReference;
    }

    // The image is the file's bytes, with the header and its tables in the machine's byte order.
    std::vector<BYTE> image(static_cast<std::size_t>(size));
    // The whole file is copied unconverted first; byteOrder is then restored for the record reads
    // that follow.
    file.SetByteOrder(TFile::ByteOrderMemory);
    if (!file.Seek(0) || file.ReadBytes(image.data(), static_cast<int>(size)) != static_cast<int>(size))
        return CourseLoad_ReadError;
    file.SetByteOrder(byteOrder);
    // Puts the converted header over its raw bytes.
    std::memcpy(image.data(), &header, sizeof(header));
    if (descriptors > 0 && !file.Seek(first))
        return CourseLoad_ReadError;
    for (std::int64_t i = 0; i < descriptors; ++i) {
        tagDescriptor d;
        if (!d.Read(file))
            return CourseLoad_Truncated;
        // Stays inside the image because the range check above covered all the descriptors up to
        // the file's size.
        std::memcpy(image.data() + first + i * std::int64_t(sizeof(tagDescriptor)), &d, sizeof(d));
    }
    if (position != 0) {
        CourseInfoHeader2 info;
        if (!file.Seek(position) || !info.Read(file))
            return CourseLoad_Truncated;
        std::memcpy(image.data() + position, &info, sizeof(info));
    }
    // With no patches there is nothing to read, and patchTable may be 0.
    if (patches > 0 && !file.Seek(patchTable))
        return CourseLoad_ReadError;
    for (std::int64_t i = 0; i < patches; ++i) {
        tagPatch patch;
        if (!patch.Read(file))
            return CourseLoad_Truncated;
        std::memcpy(image.data() + patchTable + i * std::int64_t(sizeof(tagPatch)), &patch, sizeof(patch));
    }

    m_Image = std::move(image);
    // The image mirrors the file, so an offset in the header's table is also an offset from
    // m_Image.data().
    m_Course = reinterpret_cast<tagCourse*>(m_Image.data());
    return CourseLoad_Ok;
}

tagPolyObject* CourseDataManager::Get3DObjectBySize(int, ObjectSizeE) {
    return nullptr;
}
