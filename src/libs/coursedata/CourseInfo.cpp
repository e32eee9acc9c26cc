// Catalogue entries: filled from the installed courses, from a course file or from the
// registration of a custom course.
#include "interfaces/CourseInfo.h"

#include <algorithm>
#include <filesystem>

#include "interfaces/CourseCatalogue.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/GUIDUtils.h"
#include "libs/coursedata/CourseFolders.h"
#include "platform/Registry.h"
#include "platform/Strings.h"

// Looks up a course or library by GUID in a freshly scanned catalogue and copies the match into
// the caller's object, or builds an entry field by field on top of a default one. A registered
// custom course goes through CourseRegEntry::ReadText and then InitCustom, while a registration
// that is not open falls back to the catalogue lookup. The in-house and composite marks share the
// m_State array, and the query methods read them from there.
CourseInfoC::CourseInfoC() = default;

CourseInfoC::~CourseInfoC() = default;

CourseInfoC& CourseInfoC::operator=(const CourseInfoC& other) {
    if (this == &other)
        return *this;
    m_Name = other.m_Name;
    m_FileName = other.m_FileName;
    m_PictureFile = other.m_PictureFile;
    m_FlagFile = other.m_FlagFile;
    m_MusicFile = other.m_MusicFile;
    m_AVIFile = other.m_AVIFile;
    m_TextFile = other.m_TextFile;
    m_AudioPath = other.m_AudioPath;
    m_CourseLogoPath = other.m_CourseLogoPath;
    m_Guid = other.m_Guid;
    m_FullSwap = other.m_FullSwap;
    m_State[0] = other.m_State[0];
    m_State[1] = other.m_State[1];
    m_SwapSize = other.m_SwapSize;
    return *this;
}

// The stored GUID must parse and equal the one asked for, and a zero GUID is refused. The entry
// keeps its old contents on these failures, because InitCustom runs only after all three values
// have been read.
bool CourseInfoC::Init(CourseRegEntry& entry, GUID guid) {
    // Our installed courses are found by folder, not by registration.
    if (!entry.IsOpen())
        return Init(guid);
    std::string guidText, name, file;
    GUID stored{};
    if (guid == GUID{} || !entry.ReadText(COURSE_VALUE_GUID, guidText, CGUIDUtils::GuidTextLength) ||
        CGUIDUtils::GUIDFromString(guidText.c_str(), &stored) != S_OK || stored != guid)
        return false;
    // ReadText counts characters without the terminating zero, so MAX_PATH - 1 leaves room for it
    // in a MAX_PATH buffer.
    if (!entry.ReadText(COURSE_VALUE_NAME, name, MAX_CUSTOM_COURSE_NAME) ||
        !entry.ReadText(COURSE_VALUE_FILENAME, file, MAX_PATH - 1))
        return false;
    return InitCustom(name.c_str(), file.c_str(), guid);
}

// The catalogue is local and scans again on each call, so the entry is copied out before it goes
// away. An unknown GUID leaves this object as it was.
bool CourseInfoC::Init(GUID guid) {
    CCourseCatalogue catalogue;
    catalogue.FindAll();
    const CourseInfoC* found = catalogue.GetCourseInfo(guid);
    if (!found)
        return false;
    *this = *found;
    return true;
}

// An empty name is accepted, an empty settings file is not. Assigning a default entry first clears
// pictures, music and other paths left from an earlier use.
bool CourseInfoC::InitCustom(const char* name, const char* settingsFile, const GUID& guid) {
    if (!name || !settingsFile || !*settingsFile)
        return false;
    *this = CourseInfoC();
    m_Name = name;
    m_FileName = settingsFile;
    m_Guid = guid;
    m_State[StateInHouse] = 0;
    m_State[StateComposite] = 1;
    return true;
}

void CourseInfoC::InitFromLayout(const CCourseLayout& layout, bool inHouse) {
    *this = CourseInfoC();
    m_Name = layout.Name;
    m_FileName = layout.FileName;
    m_PictureFile = layout.PictureFile;
    m_FlagFile = layout.FlagFile;
    m_MusicFile = layout.MusicFile;
    m_AVIFile = layout.MovieFile;
    m_TextFile = layout.TextFile;
    m_AudioPath = layout.AudioPath;
    m_CourseLogoPath = layout.LogoFile;
    m_Guid = layout.Guid;
    m_State[StateInHouse] = inHouse ? 1 : 0;
}

bool CourseInfoC::InHouseCourse() const {
    return m_State[StateInHouse] != 0;
}

bool CourseInfoC::IsCompositeCourse() const {
    return m_State[StateComposite] != 0;
}

void CourseInfoC::SetCompositeCourse(bool composite) {
    m_State[StateComposite] = composite ? 1 : 0;
}

// Backslashes are turned first because only Windows path handling treats them as separators.
// "Courses\Pine\course.crs" gives "Pine", and a bare file name gives an empty string.
std::string CourseInfoC::GetCourseFolderName() const {
    std::string path = m_FileName;
    std::replace(path.begin(), path.end(), '\\', '/');
    return std::filesystem::path(path).parent_path().filename().string();
}

// The buffer must hold MAX_PATH characters. A null buffer returns null, and a null GUID returns
// the buffer holding an empty string.
const char* CourseInfoC::GetStatsFile(char* buffer, const GUID* guid) {
    if (!buffer)
        return nullptr;
    buffer[0] = '\0';
    if (!guid)
        return buffer;
    const std::string path = coursedata::UserDataFolder() + "/Course Stats/" + CGUIDUtils::StringFromGUID(*guid) + ".sts";
    // A path that does not fit is left empty rather than cut into another file's name.
    if (path.size() < MAX_PATH)
        CopyToBuffer(buffer, MAX_PATH, path);
    return buffer;
}

// Libraries are never registered: they are found by folder.
bool LibraryInfoC::Init(CourseRegEntry&, GUID guid) {
    return Init(guid);
}

bool LibraryInfoC::Init(GUID guid) {
    CCourseCatalogue catalogue;
    catalogue.FindAll();
    const LibraryInfoC* found = catalogue.GetLibraryInfo(guid);
    if (!found)
        return false;
    *this = *found;
    return true;
}

// The first query asks for type and size, the second for the bytes. The size normally counts the
// terminating zero, hence maxLength + 1: with a limit of 38, up to 39 bytes pass. The caller's
// text changes only on success.
bool CourseRegEntry::ReadText(const char* name, std::string& text, DWORD maxLength) {
    if (!IsOpen() || !name)
        return false;
    DWORD type = REG_NONE, size = 0;
    if (RegQueryValueEx(GetKey(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ ||
        size == 0 || size > maxLength + 1)
        return false;
    std::string bytes(size, '\0');
    if (RegQueryValueEx(GetKey(), name, nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size) != ERROR_SUCCESS)
        return false;
    bytes.resize(std::min<std::size_t>(size, bytes.size()));
    // The text ends at its terminating zero.
    const std::size_t end = bytes.find('\0');
    if (end != std::string::npos)
        bytes.resize(end);
    // Catches a value stored without its zero: 39 bytes of plain text pass the size test for a
    // limit of 38 but are one character too long here.
    if (bytes.empty() || bytes.size() > maxLength)
        return false;
    text = bytes;
    return true;
}
