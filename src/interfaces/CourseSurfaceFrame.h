#pragma once
// Frames drawn from the course's pictures: CourseSurfaceFrame (the course picture) and
// LieSurfaceFrame (the picture of the ball's lie). Until a course is set they show the picture
// id they were made with, as a SurfaceFrame does.
#include "interfaces/AnimFrame.h"

class CCourse;

class CourseSurfaceFrame : public SurfaceFrame {
public:
    using SurfaceFrame::SurfaceFrame;
    ~CourseSurfaceFrame() override {}

    void SetCourse(CCourse* course);
    CCourse* GetCourse() const { return m_Course; }

protected:
    bool GetImageData() override;

    CCourse* m_Course = nullptr;
};

class LieSurfaceFrame : public CourseSurfaceFrame {
public:
    using CourseSurfaceFrame::CourseSurfaceFrame;
};
