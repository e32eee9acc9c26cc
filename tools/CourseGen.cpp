// Writes the generated stock courses into an install folder's Courses folder:
//   verdanix-coursegen <source>/install/Courses
// Run it by hand when the generator changes; a test checks that the installed files match.
#include <cstdio>
#include <string>

#include "libs/coursedata/CourseGenerator.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: verdanix-coursegen <Courses folder>\n");
        return 2;
    }
    std::string error;
    if (!coursedata::WriteStockCourses(argv[1], &error)) {
        std::fprintf(stderr, "verdanix-coursegen: %s\n", error.c_str());
        return 1;
    }
    std::printf("%zu courses written to %s\n", coursedata::GeneratedStockCourses().size(), argv[1]);
    return 0;
}
