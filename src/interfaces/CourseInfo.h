#pragma once
// Catalogue entries of the course-data library: one CourseInfoC per installed course, one
// LibraryInfoC per course library; the registry entry of an installed course; and the
// presence check that the engine's CCourseChecker implements.
#include <string>

#include "interfaces/RegEntry.h"
#include "platform/WinTypes.h"

class CCourseLayout;
class CourseRegEntry;

class CourseInfoC {
public:
    CourseInfoC();
    CourseInfoC(const CourseInfoC& other)
        : m_Name(other.m_Name),
          m_FileName(other.m_FileName),
          m_PictureFile(other.m_PictureFile),
          m_FlagFile(other.m_FlagFile),
          m_MusicFile(other.m_MusicFile),
          m_AVIFile(other.m_AVIFile),
          m_TextFile(other.m_TextFile),
          m_AudioPath(other.m_AudioPath),
          m_CourseLogoPath(other.m_CourseLogoPath),
          m_Guid(other.m_Guid),
          m_FullSwap(other.m_FullSwap),
          m_State{other.m_State[0], other.m_State[1]},
          m_SwapSize(other.m_SwapSize) {}
    CourseInfoC& operator=(const CourseInfoC& other);
    // Virtual here so that an entry is always destroyed whole, whatever pointer deletes it.
    virtual ~CourseInfoC();

    // Fills the entry from the registry entry of a custom course (its "Name", "Filename" and
    // "Guid" values; the GUID stored there must be guid). The courses we ship are found by
    // their folders and have no entry: for an entry that does not exist, the installed course
    // with that GUID is taken. False, with the entry unchanged, when neither works.
    virtual bool Init(CourseRegEntry& entry, GUID guid);
    virtual bool Init(GUID guid);
    // Fills the entry of a custom course from its registration: its name and its composite
    // settings file. The entry becomes composite and not in-house.
    bool InitCustom(const char* name, const char* settingsFile, const GUID& guid);
    // Fills the entry from a course read from its file.
    void InitFromLayout(const CCourseLayout& layout, bool inHouse);

    const GUID& GetGuid() const { return m_Guid; }
    const char* GetName() const { return m_Name.c_str(); }
    const char* GetFileName() const { return m_FileName.c_str(); }
    const char* GetPictureFile() const { return m_PictureFile.c_str(); }
    const char* GetFlagFile() const { return m_FlagFile.c_str(); }
    const char* GetMusicFile() const { return m_MusicFile.c_str(); }
    const char* GetAVIFile() const { return m_AVIFile.c_str(); }
    const char* GetTextFile() const { return m_TextFile.c_str(); }
    const char* GetAudioPath() const { return m_AudioPath.c_str(); }
    const char* GetCourseLogoPath() const { return m_CourseLogoPath.c_str(); }
    int IsFullSwap() const { return m_FullSwap; }
    DWORD SwapSize() const { return m_SwapSize; }

    // True for a course that comes with the game (installed under "Courses" in the install
    // folder).
    bool InHouseCourse() const;
    bool IsCompositeCourse() const;
    void SetCompositeCourse(bool composite);
    // The name of the folder that holds the course file.
    std::string GetCourseFolderName() const;
    // Builds the path of the statistics file of the course with that GUID into buffer (which
    // holds MAX_PATH characters) and returns buffer; an empty path for a null GUID.
    static const char* GetStatsFile(char* buffer, const GUID* guid);

protected:
    static constexpr int StateInHouse = 0;
    static constexpr int StateComposite = 1;

    std::string m_Name;
    std::string m_FileName;
    std::string m_PictureFile;
    std::string m_FlagFile;
    std::string m_MusicFile;
    std::string m_AVIFile;
    std::string m_TextFile;
    std::string m_AudioPath;
    std::string m_CourseLogoPath;
    GUID m_Guid{};
    int m_FullSwap = 0;
    BYTE m_State[2] = {}; // in-house flag, composite flag
    DWORD m_SwapSize = 0;
};

// Catalogue entry of a course library: a course folder whose file declares a library.
class LibraryInfoC : public CourseInfoC {
public:
    LibraryInfoC() = default;
    LibraryInfoC(const LibraryInfoC& other) : CourseInfoC(other) {}
    LibraryInfoC& operator=(const LibraryInfoC& other) {
        CourseInfoC::operator=(other);
        return *this;
    }

    bool Init(CourseRegEntry& entry, GUID guid) override;
    bool Init(GUID guid) override;
};

// The installed custom courses: one key each under this key of the current user's hive, named
// by the stem of the course's settings file, holding these text values.
constexpr const char* COURSES_REGISTRY_KEY = "Software\\Quorvane\\Verdanix\\Courses";
constexpr const char* COURSE_VALUE_NAME = "Name";         // the course's name
constexpr const char* COURSE_VALUE_FILENAME = "Filename"; // full path of its settings file
constexpr const char* COURSE_VALUE_GUID = "Guid";         // its GUID in braced text
// Longest course name a custom course entry holds, in bytes.
constexpr DWORD MAX_CUSTOM_COURSE_NAME = 255;

// Registry entry of one installed course.
class CourseRegEntry : public RegEntry {
public:
    CourseRegEntry(HKEY root, const char* keyPath, const GUID& guid) : RegEntry(root, keyPath), m_CourseGuid(guid) {}
    CourseRegEntry(const CourseRegEntry&) = default;
    CourseRegEntry& operator=(const CourseRegEntry&) = default;
    ~CourseRegEntry() override = default;

    const GUID& GetCourseGuid() const { return m_CourseGuid; }
    // Reads a text value of at most maxLength bytes; false when it is missing, empty, longer,
    // or not text.
    bool ReadText(const char* name, std::string& text, DWORD maxLength);

private:
    GUID m_CourseGuid{};
};

// Tells whether the files of a course or library are present.
class CourseChecker {
public:
    CourseChecker() = default;
    CourseChecker(const CourseChecker&) = default;
    CourseChecker& operator=(const CourseChecker&) { return *this; }
    virtual ~CourseChecker() = default;

    virtual bool LibraryExists(LibraryInfoC& library) = 0;
    virtual bool CourseExists(CourseInfoC& course) = 0;
};
