/*
 * Finds the course of a shot lesson and prepares the game settings for playing it. A lesson number
 * becomes a table index, through the ini file or the built-in switch, and CourseOfValue turns that
 * index into a GUID after the course list has been refreshed. LaunchLessonGame ties this together:
 * it picks the source, checks that the course exists, takes the fee and only then fills in the
 * rest of the settings.
 */
#include "frontend/mainmenu/LessonCourse.h"

#include <string>

#include "interfaces/CourseChecker.h"
#include "interfaces/CourseManager.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"
#include "platform/Profile.h"
#include "platform/Strings.h"

namespace {

// The position in this table is the number that the ini file's "Course" key and the switch in
// DefaultLessonCourseGuid refer to, so reordering the entries changes the course of existing
// lessons.
constexpr const char* LessonCourses[12] = {
    "{CCCD0860-29D9-43D4-9017-910A38D9EEE9}", "{68476C36-F4B2-40FB-ADFB-8156B59150BA}",
    "{439FAB7F-8287-46C7-BFFA-8760E32E6666}", "{00490633-A798-436C-9585-FEE03ECB4046}",
    "{502B5428-0F6C-4177-93FF-89CA2E3C2BAD}", "{3BBFAAA7-FB12-4C2A-9D45-DE7C4556434F}",
    "{E7ADE1C6-3972-43EB-AA16-0AEF021CFB32}", "{9E25F42E-5FF7-44A8-A996-A126538D8405}",
    "{BCA496E2-92F3-41ae-B5FE-450590DA1D44}", "{D6CA56E1-4A90-41dd-9F92-EAD232661BCA}",
    "{E5360CF6-E9F2-4524-9221-97F6274D7A0B}", "{E98413EC-6FC9-44f6-A69E-DE822FF1328C}",
};

GUID CourseOfValue(int value) {
    if (value < 0 || value >= 12)
        value = 0;
    GUID guid{};
    CGUIDUtils::GUIDFromString(LessonCourses[value], &guid);
    return guid;
}

void RefreshCourses(bool practiceRanges) {
    if (CGolfKernel* kernel = CGolfKernel::GetKernel())
        if (CCourseManager* courses = kernel->CourseManager())
            courses->FindAllCourses(practiceRanges, true);
}

} // namespace

GUID LessonCourseGuid(int lesson) {
    RefreshCourses(false);
    char folder[MAX_PATH] = {};
    const std::string ini = std::string(GetInstallDir(folder)) + "LessonPositions.ini";
    const int value = static_cast<int>(
        GetPrivateProfileInt(FormatString("%d", lesson).c_str(), "Course", 0, ini.c_str()));
    return CourseOfValue(value);
}

GUID DefaultLessonCourseGuid() {
    RefreshCourses(true);
    CSystemCommand system;
    CGameSettings* settings = system.GetGameSettings();
    const int lesson = settings ? static_cast<int>(settings->CareerLessonType()) : 0;
    // Examples: lesson 14 gives 5, the sixth GUID of the table; lessons 10 and 19, which have no
    // case, give 3. Missing settings count as lesson 0 and so give 3 too.
    int value;
    switch (lesson) {
    case 1: case 2: case 3: case 6: case 11: case 13: case 22: case 24:
        value = 2;
        break;
    case 4:
        value = 6;
        break;
    case 5: case 14: case 20:
        value = 5;
        break;
    case 7:
        value = 1;
        break;
    case 8: case 15: case 23:
        value = 11;
        break;
    case 9:
        value = 8;
        break;
    case 12: case 18:
        value = 0;
        break;
    case 16: case 21:
        value = 7;
        break;
    case 17:
        value = 4;
        break;
    default:
        value = 3;
        break;
    }
    return CourseOfValue(value);
}

int GuideLessonForControlMethod(DWORD controlMethod) {
    // The values are compared whole and not as bits: 3072, which is 1024 and 2048 together, gives
    // lesson 1.
    if (controlMethod == 1024 || controlMethod == 2048)
        return 11;
    if (controlMethod == 4096)
        return 24;
    return 1;
}

bool LaunchLessonGame(CGameSettings& settings, TeeType tee, const boost::function<bool()>& pay) {
    char folder[MAX_PATH] = {};
    const std::string ini = std::string(GetInstallDir(folder)) + "LessonPositions.ini";
    settings.CourseGuid(PathFileExists(ini.c_str()) ? LessonCourseGuid(static_cast<int>(settings.CareerLessonType()))
                                                   : DefaultLessonCourseGuid());
    // Asked for after the lesson's GUID has gone into the settings, because it is the lesson's
    // course that has to be checked. That GUID stays in the settings even when the launch stops
    // below.
    CourseInfoC* course = settings.GetCourseInfo();
    CCourseChecker checker;
    if (!course || !checker.CourseExists(*course)) {
        CErrorCommand error;
        error.SelectAnotherCourse(course ? course->GetName() : "");
        return false;
    }
    // The fee comes after the course check, so nobody pays for a lesson that cannot start. An
    // empty function means that there is no fee.
    if (pay && !pay())
        return false;
    settings.SetAllPins(0);
    settings.Tee(tee);
    // A lesson is always a new game: the pairings then put the golfer in the watched group.
    // Left as it was (off at the program's start, for one), the pairings would keep the old
    // groups, nobody would be watched and the lesson would be played out at once.
    settings.NewGame(true);
    PlayerCommand golfer;
    golfer.AddFEGolferToSelList(true);
    return true;
}
