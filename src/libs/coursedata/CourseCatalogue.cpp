// The installed courses, found folder by folder.
#include "interfaces/CourseCatalogue.h"

#include <algorithm>
#include <filesystem>

#include "interfaces/CourseLayout.h"
#include "interfaces/GUIDUtils.h"
#include "libs/coursedata/CourseFolders.h"
#include "platform/Strings.h"

std::string CCourseCatalogue::GetInstalledFolder() {
    return (std::filesystem::path(coursedata::InstallFolder()) / "Courses").string();
}

// Rebuilds both lists from nothing, so pointers handed out by the Get functions before this call
// dangle afterwards. A folder that fails to load adds a line to m_Errors and the scan goes on; the
// result counts courses and libraries together.
int CCourseCatalogue::FindAll(const std::string& folder) {
    m_Courses.clear();
    m_Libraries.clear();
    m_Errors.clear();

    std::error_code ec;
    std::vector<std::filesystem::path> folders;
    // The error_code forms report a missing or unreadable folder through ec, where a range-based
    // loop would throw.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec))
            folders.push_back(it->path());
    if (ec) {
        m_Errors.push_back(folder + ": " + ec.message());
        return 0;
    }
    // Directory order is unspecified. Sorting makes the indexes repeatable, and also which of two
    // folders with the same GUID is kept.
    std::sort(folders.begin(), folders.end());

    // Looks in both lists as filled so far, so a library cannot share a GUID with a course either.
    auto known = [this](const GUID& guid) { return GetCourseInfo(guid) || GetLibraryInfo(guid); };
    for (const std::filesystem::path& dir : folders) {
        const std::filesystem::path file = dir / COURSE_FILE_NAME;
        if (!std::filesystem::is_regular_file(file, ec))
            continue; // not a course folder
        CCourseLayout layout;
        std::string error;
        if (layout.Read(file.string(), &error) != CourseLoad_Ok) {
            m_Errors.push_back(dir.filename().string() + ": " + error);
            continue;
        }
        // The first folder in sorted order keeps the GUID; later ones are reported and left out.
        if (known(layout.Guid)) {
            m_Errors.push_back(FormatString("%s: GUID %s is already installed", dir.filename().string().c_str(),
                                            CGUIDUtils::StringFromGUID(layout.Guid).c_str()));
            continue;
        }
        if (layout.IsLibrary) {
            auto info = std::make_unique<LibraryInfoC>();
            info->InitFromLayout(layout, true);
            m_Libraries.push_back(std::move(info));
        } else {
            auto info = std::make_unique<CourseInfoC>();
            info->InitFromLayout(layout, true);
            m_Courses.push_back(std::move(info));
        }
    }
    return GetCourseCount() + GetLibraryCount();
}

// The catalogue keeps ownership of the result; an index out of range gives null.
const CourseInfoC* CCourseCatalogue::GetCourseInfo(int index) const {
    if (index < 0 || index >= GetCourseCount())
        return nullptr;
    return m_Courses[static_cast<std::size_t>(index)].get();
}

// A linear search, null if nothing matches. FindAll also calls it while the list is still being
// filled.
const CourseInfoC* CCourseCatalogue::GetCourseInfo(const GUID& guid) const {
    for (const auto& info : m_Courses)
        if (info->GetGuid() == guid)
            return info.get();
    return nullptr;
}

const LibraryInfoC* CCourseCatalogue::GetLibraryInfo(int index) const {
    if (index < 0 || index >= GetLibraryCount())
        return nullptr;
    return m_Libraries[static_cast<std::size_t>(index)].get();
}

const LibraryInfoC* CCourseCatalogue::GetLibraryInfo(const GUID& guid) const {
    for (const auto& info : m_Libraries)
        if (info->GetGuid() == guid)
            return info.get();
    return nullptr;
}
