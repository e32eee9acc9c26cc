// Catalogue entries: filled from the installed courses, from a course file or from the
// registration of a custom course.
#include "interfaces/CourseInfo.h"

#include <algorithm>
#include <filesystem>

#include "interfaces/CourseCatalogue.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/GUIDUtils.h"
#include "libs/coursedata/CourseFolders.h"
#include "platform/Strings.h"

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

// Our installed courses are found by folder, not by registration: the GUID names the course.
bool CourseInfoC::Init(CourseRegEntry&, GUID guid) {
    return Init(guid);
}

bool CourseInfoC::Init(GUID guid) {
    CCourseCatalogue catalogue;
    catalogue.FindAll();
    const CourseInfoC* found = catalogue.GetCourseInfo(guid);
    if (!found)
        return false;
    *this = *found;
    return true;
}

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

std::string CourseInfoC::GetCourseFolderName() const {
    std::string path = m_FileName;
    std::replace(path.begin(), path.end(), '\\', '/');
    return std::filesystem::path(path).parent_path().filename().string();
}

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
