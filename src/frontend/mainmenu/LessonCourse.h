#pragma once
// The course of a shot lesson: from the install folder's "LessonPositions.ini" when it is
// there, else from a fixed table by the game settings' lesson type.
#include "platform/WinTypes.h"

// The course of the lesson (a section of "LessonPositions.ini", key "Course", 0 to 11); a
// missing file, section or key gives course 0, and so does a number outside the table.
GUID LessonCourseGuid(int lesson);
// The course of the game settings' lesson type when there is no "LessonPositions.ini".
GUID DefaultLessonCourseGuid();
