#pragma once
// The installed courses: every folder under "Courses" in the install folder that holds a
// course file ("course.crs"). The engine's course manager builds its catalogue from it.
#include <memory>
#include <string>
#include <vector>

#include "interfaces/CourseInfo.h"
#include "platform/WinTypes.h"

// The name of the course file in each course folder.
constexpr const char* COURSE_FILE_NAME = "course.crs";

class CCourseCatalogue {
public:
    CCourseCatalogue() = default;
    CCourseCatalogue(const CCourseCatalogue&) = delete;
    CCourseCatalogue& operator=(const CCourseCatalogue&) = delete;

    // The native path of the installed courses: "Courses" in the install folder
    // (VERDANIX_INSTALL_DIR, else "install" beside the program).
    static std::string GetInstalledFolder();

    // Rescans a folder of course folders (the installed one by default), in folder-name order.
    // A folder whose course file is damaged, or whose GUID an earlier folder already has, is
    // left out and noted in GetErrors. Returns the number of courses and libraries found.
    int FindAll(const std::string& folder);
    int FindAll() { return FindAll(GetInstalledFolder()); }

    int GetCourseCount() const { return static_cast<int>(m_Courses.size()); }
    // Course index 0 to count - 1 in folder-name order, or by GUID; null when there is none.
    const CourseInfoC* GetCourseInfo(int index) const;
    const CourseInfoC* GetCourseInfo(const GUID& guid) const;
    int GetLibraryCount() const { return static_cast<int>(m_Libraries.size()); }
    const LibraryInfoC* GetLibraryInfo(int index) const;
    const LibraryInfoC* GetLibraryInfo(const GUID& guid) const;
    // One line per course folder that was left out by the last scan.
    const std::vector<std::string>& GetErrors() const { return m_Errors; }

private:
    std::vector<std::unique_ptr<CourseInfoC>> m_Courses;
    std::vector<std::unique_ptr<LibraryInfoC>> m_Libraries;
    std::vector<std::string> m_Errors;
};
