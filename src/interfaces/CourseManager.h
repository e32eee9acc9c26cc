#pragma once
// The engine's catalogue of the installed courses (ours, found by their folders, and the custom
// courses registered under COURSES_REGISTRY_KEY) and the course that is loaded. The kernel owns
// it (CGolfKernel::CourseManager).
#include <list>
#include <memory>
#include <string>

#include "interfaces/Course.h"
#include "interfaces/CourseInfo.h"

class CCourseSettings;
class CGameSettings;

// The catalogue's list: owned entries, walked from head to tail; the position in it is a
// course's index.
using CourseInfoList = std::list<CourseInfoC*>;

class CCourseManager {
public:
    // The loaded course's tuning is read into courseSettings and the course plays with
    // gameSettings (both the kernel's; either may be null). Scans the courses once.
    explicit CCourseManager(CCourseSettings* courseSettings = nullptr, CGameSettings* gameSettings = nullptr);
    ~CCourseManager();
    CCourseManager(const CCourseManager&) = delete;
    CCourseManager& operator=(const CCourseManager&) = delete;

    CourseInfoList& GetCourseInfoList() { return m_CourseInfoList; }

    // The loaded course for -1 (or 0); null for any other index and while none is loaded.
    CCourse* GetCourse(int index);
    // The course at that position of the catalogue; null outside it.
    CourseInfoC* GetCourseInfo(int index);
    // The catalogued course with that GUID; null for any other GUID.
    CourseInfoC* GetCourseInfo(const _GUID& guid);
    // The course a hole of a custom course comes from.
    CourseInfoC* GetCourseInfo(const CompositeHoleSettings& hole);
    // Rebuilds the catalogue: our installed courses in folder order, then, with includeCustom,
    // the registered custom courses in key order. includePracticeRanges would add courses made
    // only for practice; we ship none. An entry whose course is still catalogued stays the same
    // object, so pointers to it stay good.
    void FindAllCourses(bool includePracticeRanges, bool includeCustom);

    // Engine-side: loads the catalogued course with that GUID as the current course (a custom
    // course with every hole's course), reads its tuning into the course settings and returns
    // it. On failure the course loaded before stays and error says why.
    CCourse* LoadCourse(const _GUID& guid, std::string* error = nullptr);
    void UnloadCourse();

private:
    std::unique_ptr<CCourse> LoadPlainCourse(const CourseInfoC& info, std::string* error);
    std::unique_ptr<CCourse> LoadCompositeCourse(const CourseInfoC& info, std::string* error);

    CCourseSettings* m_CourseSettings = nullptr;
    CGameSettings* m_GameSettings = nullptr;
    std::unique_ptr<CCourse> m_Current;
    CourseInfoList m_CourseInfoList;
};
