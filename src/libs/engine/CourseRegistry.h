#pragma once
// The registry entries of the installed custom courses (under COURSES_REGISTRY_KEY in the
// current user's hive): their registration, listing and lookup by GUID.
#include <string>
#include <vector>

#include "platform/WinTypes.h"

namespace engine {

struct CustomCourseKey {
    std::string KeyPath; // full key path, from the hive
    GUID Guid{};
};

// Records a custom course: key must be COURSES_REGISTRY_KEY, a backslash and one key name
// (the stem of the course's settings file); the name is the course's (1 to
// MAX_CUSTOM_COURSE_NAME bytes) and path the full path of its settings file. The entry keeps
// the GUID it already has, else gets one made from its key name, so the same file always
// registers as the same course. False, with nothing written, for anything else.
bool RegisterCustomCourse(const char* key, const char* name, const char* path);
// The GUID a custom course registered under that key name gets.
GUID CustomCourseGuid(const std::string& keyName);
// The entries under coursesKey that hold a GUID, in key-name order.
std::vector<CustomCourseKey> ListCustomCourseKeys(const char* coursesKey);
// The key path of the entry under coursesKey that holds that GUID; empty when none does.
std::string FindCustomCourseKey(const char* coursesKey, const GUID& guid);

} // namespace engine
