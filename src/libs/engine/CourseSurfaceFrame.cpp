// Frames of the course's pictures.
#include "interfaces/CourseSurfaceFrame.h"

void CourseSurfaceFrame::SetCourse(CCourse* course) {
    m_Course = course;
    m_Changed = 1;
    GetImageData();
}

bool CourseSurfaceFrame::GetImageData() {
    // The course's own pictures are not drawn yet: the frame shows its picture id.
    return SurfaceFrame::GetImageData();
}
