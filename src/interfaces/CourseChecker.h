#pragma once
// The engine's presence check of courses and course libraries: screens build one on the stack
// before they offer or use a course.
#include "interfaces/CourseInfo.h"

class CCourseChecker : public CourseChecker {
public:
    CCourseChecker() = default;
    CCourseChecker(const CCourseChecker& other) : CourseChecker(other) {}
    // Copies nothing.
    CCourseChecker& operator=(const CCourseChecker&) { return *this; }
    ~CCourseChecker() override = default;

    // True when the library's course file is present and reads as a library.
    bool LibraryExists(LibraryInfoC& library) override;
    // True when the course's file is present and reads as a course with its holes; for a
    // custom course, when its settings file is present and every course its holes come from
    // exists.
    bool CourseExists(CourseInfoC& course) override;
};
