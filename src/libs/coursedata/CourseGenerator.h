#pragma once
// Stock courses made by rule: an 18-hole course in our course file format (see
// install/Courses/README.txt), the same text every time for the same GUID. The game names more
// course GUIDs than we have hand-made courses for; the courses behind the others are generated
// here and installed beside the hand-made ones (verdanix-coursegen writes them).
#include <string>
#include <vector>

#include "platform/WinTypes.h"

namespace coursedata {

// A course GUID the game names and no hand-made course has. A long and tight course has the
// longest holes and the narrowest fairways of all our courses.
struct StockCourseEntry {
    const char* Guid;
    bool LongAndTight;
};
const std::vector<StockCourseEntry>& GeneratedStockCourses();

struct GeneratedCourse {
    std::string Name;   // a made-up place
    std::string Folder; // the name without spaces
    std::string Text;   // the course file
    std::string About;  // its description (about.txt)
};

// The course of the GUID as the generator makes it; the GUID's text is written as given.
// nameAttempt picks another name for the same course when the first one is taken.
GeneratedCourse GenerateCourse(const std::string& guidText, bool longAndTight, int nameAttempt = 0);
// Every stock course of the list, each with a name no other course of ours has.
std::vector<GeneratedCourse> GenerateStockCourses();
// Writes every stock course to coursesFolder/<Folder>/ (course.crs and about.txt); false (and why) on failure.
bool WriteStockCourses(const std::string& coursesFolder, std::string* error = nullptr);

} // namespace coursedata
