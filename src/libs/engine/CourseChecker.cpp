#include "interfaces/CourseChecker.h"

#include "interfaces/CompositeCourseSettings.h"
#include "interfaces/CourseCatalogue.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/TBFile.h"

namespace {

// The course file reads and is a course (not a library) or a library, as asked.
bool ReadsAs(const CourseInfoC& info, bool library) {
    CCourseLayout layout;
    if (!info.GetFileName()[0] || layout.Read(info.GetFileName()) != CourseLoad_Ok)
        return false;
    return layout.IsLibrary == library && layout.Guid == info.GetGuid() && (library || !layout.Holes.empty());
}

} // namespace

bool CCourseChecker::LibraryExists(LibraryInfoC& library) {
    return ReadsAs(library, true);
}

bool CCourseChecker::CourseExists(CourseInfoC& course) {
    if (!course.IsCompositeCourse())
        return ReadsAs(course, false);
    // A custom course: its settings file, and every installed course its holes come from.
    CompositeCourseSettings settings;
    TBFile file(course.GetFileName(), "rb");
    if (!file.IsOpen() || !settings.Serialize(file, true))
        return false;
    CCourseCatalogue catalogue;
    catalogue.FindAll();
    for (int i = 0; i < CompositeCourseSettings::NumHoles; ++i) {
        const CompositeHoleSettings& hole = settings.GetHoleSettings(i);
        const CourseInfoC* source = catalogue.GetCourseInfo(hole.GetCourseGuid());
        if (!source || hole.GetCourseHole() < 1 || hole.GetCourseHole() > 18)
            return false;
    }
    return true;
}
