#pragma once
// The course of a shot lesson: from the install folder's "LessonPositions.ini" when it is
// there, else from a fixed table by the game settings' lesson type.
#include <boost/function.hpp>

#include "interfaces/GameSettings.h"
#include "platform/WinTypes.h"

// The course of the lesson (a section of "LessonPositions.ini", key "Course", 0 to 11); a
// missing file, section or key gives course 0, and so does a number outside the table.
GUID LessonCourseGuid(int lesson);
// The course of the game settings' lesson type when there is no "LessonPositions.ini".
GUID DefaultLessonCourseGuid();

class CGameSettings;

// The guide's lesson by the golfer's control method: 11 for 1024 and 2048, 24 for 4096, else 1.
int GuideLessonForControlMethod(DWORD controlMethod);

// The launch of a lesson game whose type of play and lesson type are set: the course of the
// lesson ("LessonPositions.ini" when the install folder has one, else the built-in table) must
// be installed, or the select-another-course box is shown and false returned with nothing else
// done. Then pay() runs (the lesson's fee; false stops the launch too), the pins, the tee, the
// new-game mark and the front-end golfer go into the settings, and true: the caller leaves for the pairings (107).
bool LaunchLessonGame(CGameSettings& settings, TeeType tee, const boost::function<bool()>& pay);
