// The kernel's course manager: our shipped courses by GUID, loading the current course and its
// tuning, and custom courses registered in the registry and loaded from their settings files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/TestSupport.h"
#include "interfaces/CourseCatalogue.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/CourseManager.h"
#include "interfaces/CourseSettings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/RManager.h"
#include "interfaces/TBFile.h"
#include "platform/Registry.h"
#include "common/CourseTestSupport.h"

namespace {

// Takes a whole kernel through finding, loading, registering and releasing courses, with files
// under the home folder and keys in the registry. The fixture clears that outside state around a
// test and hands out the kernel's course manager. A custom course needs three steps in order:
// WriteCustomCourse writes its settings file, CreateCustomCourseRegEntry registers it under the
// courses key, and FindAllCourses with true as second argument brings it into the catalogue, after
// which LoadCourse can find its GUID. LayoutOf reads course files without the manager, which gives
// the tests figures to compare the loaded course with.
const GUID BrackenholmDowns = Guid("{0E83584A-91A8-4e5b-9D79-4EB81AD5EB76}");
const GUID LarkspurCove = Guid("{A746265B-35FE-4B3A-B382-4D9A5E129EE0}");
const GUID NotShipped = Guid(NotShippedGuid);

// The tee whose lengths a course's statistics count (a protected engine operation).
struct StatsTeeOf : CCourse {
    // A derived class may name the protected operation, but only through itself. The member
    // pointer then has the type of the class that declares the operation, so it applies to a plain
    // CCourse without casting the object, and a composite course can still give its own answer (4
    // against 3).
    static int Of(CCourse& course) { return (course.*(&StatsTeeOf::GetStatsTee))(); }
};

// Uses a catalogue of its own, so its figures do not come from the course under test. The checks
// are the non-fatal kind, since a function that returns a value cannot use ASSERT; the caller gets
// a layout even after a failure.
CCourseLayout LayoutOf(const GUID& guid) {
    CCourseCatalogue catalogue;
    catalogue.FindAll();
    CCourseLayout layout;
    const CourseInfoC* info = catalogue.GetCourseInfo(guid);
    EXPECT_NE(info, nullptr);
    if (info) {
        EXPECT_EQ(layout.Read(info->GetFileName()), CourseLoad_Ok);
    }
    return layout;
}

std::string CoursesKey(const std::string& stem) { return std::string(COURSES_REGISTRY_KEY) + "\\" + stem; }

class CourseManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registry keys and folders outlive the process, so they are cleared before the kernel
        // starts as well as after the test: a run that was cut short must not leave courses for
        // the next one.
        Clean();
        m_Kernel = std::make_unique<CGolfKernel>();
        m_Manager = m_Kernel->CourseManager();
        ASSERT_NE(m_Manager, nullptr);
    }
    void TearDown() override {
        // The kernel goes first, while its files and keys still exist. For a test that has already
        // released it this does nothing.
        m_Kernel.reset();
        Clean();
    }
    static void Clean() {
        RegDeleteTree(HKEY_CURRENT_USER, COURSES_REGISTRY_KEY);
        std::filesystem::remove_all(vxtest::HomeDir() / "Courses");
        std::filesystem::remove_all(vxtest::HomeDir() / "Settings");
    }

    // A custom course settings file in the user data folder, as the program names it: the
    // front nine of Quillon Heath, then the back nine of Tarrowby Pines (or of holeCourse).
    static std::string WriteCustomCourse(const std::string& stem, const char* name, const GUID& backNine = TarrowbyPines) {
        std::filesystem::create_directories(vxtest::HomeDir() / "Courses");
        // Written with Windows separators, as this text also goes into the registry as the
        // course's file name and is compared with what comes back.
        const std::string path = vxtest::HomeDir().string() + "\\Courses\\" + stem + ".zcc";
        CompositeCourseSettings settings;
        settings.SetName(name);
        settings.SetWind(8.0f);
        for (int i = 0; i < 18; ++i)
            settings.EditHoleSettings(i)->SetCourseHole(i < 9 ? QuillonHeath : backNine, i + 1);
        TBFile file(path.c_str(), "wb");
        EXPECT_TRUE(settings.Serialize(file, false));
        // Closed before the path is handed out, so the course manager reads a complete file.
        EXPECT_TRUE(file.Close());
        return path;
    }

    std::unique_ptr<CGolfKernel> m_Kernel;
    // Obtained from m_Kernel, so not to be used once that is reset.
    CCourseManager* m_Manager = nullptr;
};

} // namespace

TEST_F(CourseManagerTest, FindsOurCoursesByGuidAndNoOthers) {
    const struct {
        GUID guid;
        const char* name;
    } shipped[] = {
        {BrackenholmDowns, "Brackenholm Downs"},
        {LarkspurCove, "Larkspur Cove"},
        {QuillonHeath, "Quillon Heath"},
        {TarrowbyPines, "Tarrowby Pines"},
    };
    const int count = InstalledCourseCount;
    ASSERT_EQ(m_Manager->GetCourseInfoList().size(), static_cast<std::size_t>(count));
    for (const auto& course : shipped) {
        CourseInfoC* info = m_Manager->GetCourseInfo(course.guid);
        ASSERT_NE(info, nullptr) << course.name;
        EXPECT_STREQ(info->GetName(), course.name);
        EXPECT_TRUE(info->InHouseCourse());
    }
    for (int index = 1; index < count; ++index)
        EXPECT_LT(m_Manager->GetCourseInfo(index - 1)->GetCourseFolderName(),
                  m_Manager->GetCourseInfo(index)->GetCourseFolderName())
            << "the catalogue is in folder order";
    EXPECT_EQ(m_Manager->GetCourseInfo(NotShipped), nullptr);
    EXPECT_EQ(m_Manager->GetCourseInfo(GUID{}), nullptr);
    // Here -1 finds no entry, while GetCourse(-1) gives the current course. Valid indexes run from
    // 0 to count - 1.
    EXPECT_EQ(m_Manager->GetCourseInfo(-1), nullptr);
    EXPECT_EQ(m_Manager->GetCourseInfo(count), nullptr);

    // The game settings name their course through the manager.
    CGameSettings* game = CSystemCommand().GetGameSettings();
    EXPECT_EQ(game->GetCourseInfo(), nullptr);
    game->CourseGuid(LarkspurCove);
    EXPECT_EQ(game->GetCourseInfo(), m_Manager->GetCourseInfo(LarkspurCove));
    // The settings accept an unknown GUID; it is the lookup that then gives null, so its result
    // has to be checked before use.
    game->CourseGuid(NotShipped);
    EXPECT_EQ(game->GetCourseInfo(), nullptr);

    CErrorCommand error;
    EXPECT_TRUE(error.IsCourseInfoValid(m_Manager->GetCourseInfo(QuillonHeath), COURSES_REGISTRY_KEY, COURSE_VALUE_FILENAME));
    EXPECT_FALSE(error.IsCourseInfoValid(nullptr, COURSES_REGISTRY_KEY, COURSE_VALUE_FILENAME));
}

TEST_F(CourseManagerTest, LoadsAShippedCourseAndRefusesUnknownOnes) {
    EXPECT_EQ(m_Manager->GetCourse(-1), nullptr);
    std::string error;
    EXPECT_EQ(m_Manager->LoadCourse(NotShipped, &error), nullptr);
    EXPECT_NE(error.find(CGUIDUtils::StringFromGUID(NotShipped)), std::string::npos) << error;

    CCourse* course = m_Manager->LoadCourse(QuillonHeath);
    ASSERT_NE(course, nullptr);
    // Index -1 stands for the current course and 0 reaches the same one; 1 is empty, as one course
    // is loaded at a time.
    EXPECT_EQ(m_Manager->GetCourse(-1), course);
    EXPECT_EQ(m_Manager->GetCourse(0), course);
    EXPECT_EQ(m_Manager->GetCourse(1), nullptr);
    EXPECT_EQ(course->GetGuid(), QuillonHeath);
    EXPECT_STREQ(course->GetCourseInfo()->GetName(), "Quillon Heath");
    // The cast is made on the object, not on a pointer, so it goes through the course's conversion
    // operator, which must lead back to the same object.
    EXPECT_EQ(static_cast<CourseDataManager*>(*course), course);
    EXPECT_EQ(course->GetCourseGUID(), QuillonHeath);
    EXPECT_FALSE(course->IsComposite());
    EXPECT_EQ(StatsTeeOf::Of(*course), 3);
    // The course refers to the game's settings instead of holding a copy, so a later change of tee
    // or hole range affects its answers without a reload.
    EXPECT_EQ(&course->GetSettings(), CSystemCommand().GetGameSettings());

    // An unknown course leaves the loaded one in place.
    EXPECT_EQ(m_Manager->LoadCourse(NotShipped), nullptr);
    EXPECT_EQ(m_Manager->GetCourse(-1), course);

    // The end of the session releases it.
    m_Kernel->CleanUpSession(nullptr);
    EXPECT_EQ(m_Manager->GetCourse(-1), nullptr);
}

TEST_F(CourseManagerTest, TheLoadedCourseAnswersFromItsHoles) {
    const CCourseLayout layout = LayoutOf(QuillonHeath);
    CCourse* course = m_Manager->LoadCourse(QuillonHeath);
    ASSERT_NE(course, nullptr);
    CGameSettings* game = CSystemCommand().GetGameSettings();

    // The effective par counts the holes from first to last, so 1 to 18 must match the layout's
    // total and 1 to 9 the sum of the front nine.
    game->FirstHoleNumber(1);
    game->LastHoleNumber(18);
    EXPECT_EQ(course->GetEffectiveCoursePar(), static_cast<float>(layout.GetPar()));
    int frontNine = 0;
    for (int n = 1; n <= 9; ++n)
        frontNine += layout.GetHole(n)->Par;
    game->LastHoleNumber(9);
    EXPECT_EQ(course->GetEffectiveCoursePar(), static_cast<float>(frontNine));

    // Longer tees make a steeper course, within the slope's range.
    game->LastHoleNumber(18);
    game->Tee(Tee_0);
    const float front = course->GetCourseScoreVelocity();
    game->Tee(Tee_3);
    const float back = course->GetCourseScoreVelocity();
    EXPECT_LT(front, back);
    // As front is below back, one bound on each is enough to hold both within 55 to 155.
    EXPECT_GE(front, 55.0f);
    EXPECT_LE(back, 155.0f);

    // The ground passes through the heights the course file gives.
    for (int n : {1, 9, 18}) {
        const CCourseHole* hole = layout.GetHole(n);
        const APosition& tee = hole->GetTee(3).Position;
        // The two calls pass opposite masks, all bits here and none for the green, and both must
        // give the height on file.
        EXPECT_FLOAT_EQ(course->GetTerrainHeight(tee.x, tee.z, 0xFFFFFFFFu, FlagOp{}, 0, nullptr, nullptr), tee.y) << n;
        EXPECT_FLOAT_EQ(course->GetTerrainHeight(hole->GreenCentre.x, hole->GreenCentre.z, 0, FlagOp{}, 0, nullptr, nullptr),
                        hole->GreenCentre.y)
            << n;
        ASSERT_NE(course->GetHoleLayout(n), nullptr);
        EXPECT_EQ(course->GetHoleLayout(n)->Par, hole->Par);
    }
    // Hole numbers count from 1, so 0 and 19 are the first ones outside.
    EXPECT_EQ(course->GetHoleLayout(0), nullptr);
    EXPECT_EQ(course->GetHoleLayout(19), nullptr);
}

// CheckDataLoad answers 1 when the game's course is loaded, whether it loaded it just now or found
// it there, and 0 when the game names no course or an unknown one.
TEST_F(CourseManagerTest, CheckDataLoadLoadsTheGamesCourse) {
    CGameSettings* game = CSystemCommand().GetGameSettings();
    EXPECT_EQ(CourseCommand().CheckDataLoad(), 0) << "the game names no course";
    game->CourseGuid(NotShipped);
    EXPECT_EQ(CourseCommand().CheckDataLoad(), 0);
    EXPECT_EQ(m_Manager->GetCourse(-1), nullptr);

    game->CourseGuid(TarrowbyPines);
    EXPECT_EQ(CourseCommand().CheckDataLoad(), 1);
    CCourse* course = m_Manager->GetCourse(-1);
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(course->GetGuid(), TarrowbyPines);
    EXPECT_EQ(CourseCommand().CheckDataLoad(), 1);
    EXPECT_EQ(m_Manager->GetCourse(-1), course) << "a loaded course is not loaded again";
}

TEST_F(CourseManagerTest, LoadingACourseBringsItsTuning) {
    // Saved before the course is loaded, since loading is what brings the stored tuning into the
    // current settings.
    CCourseSettings tuned;
    tuned.SetSunYaw(4, 2.5f);
    tuned.SetUsesWaterHeight(18, 2, true);
    ASSERT_TRUE(tuned.SaveForCourse(LarkspurCove));

    // One settings object serves the courses loaded below: a load changes its contents in place,
    // so the pointer stays good while the values behind it change.
    CCourseSettings* settings = CSystemCommand().GetCourseSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings, CSystemCommand().GetCourseSettings());
    ASSERT_NE(m_Manager->LoadCourse(LarkspurCove), nullptr);
    EXPECT_EQ(settings->GetSunYaw(4), 2.5f);
    EXPECT_TRUE(settings->UsesWaterHeight(18, 2));

    // Another course without saved tuning has the defaults, as has no course at all.
    ASSERT_NE(m_Manager->LoadCourse(BrackenholmDowns), nullptr);
    EXPECT_EQ(settings->GetSunYaw(4), 0.0f);
    // Loaded again to bring 2.5 back; otherwise the 0 after unloading could be left over from
    // Brackenholm Downs.
    ASSERT_NE(m_Manager->LoadCourse(LarkspurCove), nullptr);
    m_Manager->UnloadCourse();
    EXPECT_EQ(settings->GetSunYaw(4), 0.0f);
    EXPECT_FALSE(settings->UsesWaterHeight(18, 2));
}

TEST_F(CourseManagerTest, ACustomCourseRegistersAndLoads) {
    const std::string path = WriteCustomCourse("harbour", "Harbour Links");
    CSystemCommand system;
    ASSERT_TRUE(system.CreateCustomCourseRegEntry(CoursesKey("harbour").c_str(), "Harbour Links", path.c_str()));

    // The entry holds the name, the file and a GUID.
    CourseRegEntry entry(HKEY_CURRENT_USER, CoursesKey("harbour").c_str(), GUID{});
    ASSERT_TRUE(entry.IsOpen());
    std::string name, file, guidText;
    EXPECT_TRUE(entry.ReadText(COURSE_VALUE_NAME, name, 255));
    // The limits follow from the values: 259 is MAX_PATH less the terminator, and 38 is a GUID's
    // 32 digits, 4 hyphens and 2 braces.
    EXPECT_TRUE(entry.ReadText(COURSE_VALUE_FILENAME, file, 259));
    ASSERT_TRUE(entry.ReadText(COURSE_VALUE_GUID, guidText, 38));
    EXPECT_EQ(name, "Harbour Links");
    EXPECT_EQ(file, path);
    GUID guid{};
    ASSERT_EQ(CGUIDUtils::GUIDFromString(guidText.c_str(), &guid), S_OK);

    // Catalogued after our courses once the custom courses are asked for.
    EXPECT_EQ(m_Manager->GetCourseInfo(guid), nullptr) << "not before a rescan";
    m_Manager->FindAllCourses(false, true);
    ASSERT_EQ(m_Manager->GetCourseInfoList().size(), static_cast<std::size_t>(InstalledCourseCount + 1));
    // Shipped courses take the indexes 0 to InstalledCourseCount - 1, so the first custom one sits
    // right here.
    CourseInfoC* info = m_Manager->GetCourseInfo(InstalledCourseCount);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(m_Manager->GetCourseInfo(guid), info);
    EXPECT_STREQ(info->GetName(), "Harbour Links");
    EXPECT_STREQ(info->GetFileName(), path.c_str());
    EXPECT_TRUE(info->IsCompositeCourse());
    EXPECT_FALSE(info->InHouseCourse());
    CErrorCommand error;
    EXPECT_TRUE(error.IsCourseInfoValid(info, COURSES_REGISTRY_KEY, COURSE_VALUE_FILENAME));

    // Registering the same file again keeps the course's GUID.
    ASSERT_TRUE(system.CreateCustomCourseRegEntry(CoursesKey("HARBOUR").c_str(), "Harbour Links II", path.c_str()));
    m_Manager->FindAllCourses(true, true);
    ASSERT_EQ(m_Manager->GetCourseInfo(guid), info);
    EXPECT_STREQ(info->GetName(), "Harbour Links II");

    // Loaded, it is a composite course made of the holes it names.
    CCourse* course = m_Manager->LoadCourse(guid);
    ASSERT_NE(course, nullptr);
    EXPECT_TRUE(course->IsComposite());
    EXPECT_EQ(StatsTeeOf::Of(*course), 4);
    EXPECT_EQ(course->GetGuid(), guid);
    EXPECT_EQ(course->GetWindMagnitude(), 8.0f);
    auto* composite = dynamic_cast<CompositeCourse*>(course);
    ASSERT_NE(composite, nullptr);
    // This name comes from the settings file and is still the first one; the new registration
    // changed the name in the registry and the catalogue.
    EXPECT_STREQ(composite->GetCompositeCourseSettings().GetName(), "Harbour Links");
    const CCourseLayout quillon = LayoutOf(QuillonHeath), tarrowby = LayoutOf(TarrowbyPines);
    int par = 0;
    for (int n = 1; n <= 18; ++n) {
        // A hole keeps the number it has on its own course: hole 12 here is Tarrowby Pines 12.
        const CCourseHole* expected = n <= 9 ? quillon.GetHole(n) : tarrowby.GetHole(n);
        ASSERT_NE(course->GetHoleLayout(n), nullptr);
        EXPECT_EQ(course->GetHoleLayout(n)->Par, expected->Par) << n;
        EXPECT_EQ(course->GetHoleLayout(n)->TotalYards(3), expected->TotalYards(3)) << n;
        EXPECT_EQ(course->GetHoleLayout(n)->Number, n);
        par += expected->Par;
    }
    CSystemCommand().GetGameSettings()->LastHoleNumber(18);
    EXPECT_EQ(course->GetEffectiveCoursePar(), static_cast<float>(par));
    // Hole settings count from 0, so 12 is hole 13, which lies on the back nine.
    EXPECT_EQ(m_Manager->GetCourseInfo(composite->GetCompositeCourseSettings().GetHoleSettings(12)),
              m_Manager->GetCourseInfo(TarrowbyPines));

    // Without the custom courses the catalogue is ours alone; without its file the course is
    // no longer valid and does not load.
    m_Manager->FindAllCourses(false, false);
    EXPECT_EQ(m_Manager->GetCourseInfoList().size(), static_cast<std::size_t>(InstalledCourseCount));
    EXPECT_EQ(m_Manager->GetCourse(-1), course) << "the loaded course keeps its own entry";
    m_Manager->FindAllCourses(true, true);
    // The file is removed after the rescan, so the entry was catalogued while it existed and the
    // refusal is due to the missing file.
    std::filesystem::remove(vxtest::HomeDir() / "Courses" / "harbour.zcc");
    EXPECT_FALSE(error.IsCourseInfoValid(m_Manager->GetCourseInfo(guid), COURSES_REGISTRY_KEY, COURSE_VALUE_FILENAME));
    std::string why;
    EXPECT_EQ(m_Manager->LoadCourse(guid, &why), nullptr);
    EXPECT_FALSE(why.empty());
}

TEST_F(CourseManagerTest, ACustomCourseNeedsEveryHolesCourse) {
    // Indexes 0 to 8 name a shipped course; index 9, hole 10, is the first to name the unknown
    // one. Registering and cataloguing still succeed, as a missing hole course is reported when
    // the course is loaded.
    const std::string path = WriteCustomCourse("broken", "Broken Links", NotShipped);
    ASSERT_TRUE(CSystemCommand().CreateCustomCourseRegEntry(CoursesKey("broken").c_str(), "Broken Links", path.c_str()));
    m_Manager->FindAllCourses(true, true);
    ASSERT_EQ(m_Manager->GetCourseInfoList().size(), static_cast<std::size_t>(InstalledCourseCount + 1));
    const GUID guid = m_Manager->GetCourseInfo(InstalledCourseCount)->GetGuid();
    std::string why;
    EXPECT_EQ(m_Manager->LoadCourse(guid, &why), nullptr);
    EXPECT_NE(why.find("hole 10"), std::string::npos) << why;

    // A settings file that is not one does not load either.
    vxtest::WriteFile(vxtest::HomeDir() / "Courses" / "broken.zcc", "not a course");
    EXPECT_EQ(m_Manager->LoadCourse(guid), nullptr);
    EXPECT_EQ(m_Manager->GetCourse(-1), nullptr);
}

TEST_F(CourseManagerTest, RegistrationsOutsideTheCoursesKeyAreRefused) {
    const std::string path = WriteCustomCourse("ok", "Fine Links");
    // These strings have to outlive the table, which keeps bare pointers to two of them. Each is
    // one too long: a path of MAX_PATH characters leaves no room for the terminator.
    const std::string longName(MAX_CUSTOM_COURSE_NAME + 1, 'n');
    const std::string longPath(MAX_PATH, 'p');
    const std::string longStem(REG_MAX_KEY_NAME + 1, 's');
    struct Case {
        const char* what;
        // Held as a string because CoursesKey returns a temporary; a bare pointer into it would
        // dangle once the table is built.
        std::string key;
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {"another key", "Software\\Quorvane\\Verdanix\\Interface\\x", "Fine Links", path.c_str()},
        {"the courses key itself", COURSES_REGISTRY_KEY, "Fine Links", path.c_str()},
        {"an empty stem", CoursesKey(""), "Fine Links", path.c_str()},
        {"a key below an entry", CoursesKey("a\\b"), "Fine Links", path.c_str()},
        {"a stem with a slash", CoursesKey("a/b"), "Fine Links", path.c_str()},
        {"a stem of dots", CoursesKey(".."), "Fine Links", path.c_str()},
        {"an overlong stem", CoursesKey(longStem), "Fine Links", path.c_str()},
        {"no name", CoursesKey("ok"), nullptr, path.c_str()},
        {"an empty name", CoursesKey("ok"), "", path.c_str()},
        {"an overlong name", CoursesKey("ok"), longName.c_str(), path.c_str()},
        {"no path", CoursesKey("ok"), "Fine Links", nullptr},
        {"an empty path", CoursesKey("ok"), "Fine Links", ""},
        {"an overlong path", CoursesKey("ok"), "Fine Links", longPath.c_str()},
    };
    CSystemCommand system;
    for (const Case& c : cases) {
        EXPECT_FALSE(system.CreateCustomCourseRegEntry(c.key.c_str(), c.name, c.file)) << c.what;
        HKEY key = nullptr;
        // The courses key itself must still be missing, so a refused registration may not even
        // create the parent key.
        EXPECT_NE(RegOpenKeyEx(HKEY_CURRENT_USER, COURSES_REGISTRY_KEY, 0, KEY_READ, &key), ERROR_SUCCESS)
            << c.what << ": nothing was written";
        RegCloseKey(key);
    }
    EXPECT_FALSE(system.CreateCustomCourseRegEntry(nullptr, "Fine Links", path.c_str()));
    // The same stem, name and path as in the refused cases go through once they come together.
    EXPECT_TRUE(system.CreateCustomCourseRegEntry(CoursesKey("ok").c_str(), "Fine Links", path.c_str()));
}

// Callers may hold on to CourseInfoC pointers, so a rescan has to reuse the entries of courses it
// finds again. The first rescan adds the custom course beside the shipped ones; the second finds
// nothing new and must move neither.
TEST_F(CourseManagerTest, ARescanKeepsTheEntriesOfCoursesStillThere) {
    CourseInfoC* quillon = m_Manager->GetCourseInfo(QuillonHeath);
    ASSERT_NE(quillon, nullptr);
    const std::string path = WriteCustomCourse("keep", "Keep Links");
    ASSERT_TRUE(CSystemCommand().CreateCustomCourseRegEntry(CoursesKey("keep").c_str(), "Keep Links", path.c_str()));
    m_Manager->FindAllCourses(true, true);
    EXPECT_EQ(m_Manager->GetCourseInfo(QuillonHeath), quillon);
    CourseInfoC* custom = m_Manager->GetCourseInfo(InstalledCourseCount);
    ASSERT_NE(custom, nullptr);
    m_Manager->FindAllCourses(true, true);
    EXPECT_EQ(m_Manager->GetCourseInfo(InstalledCourseCount), custom);
    EXPECT_EQ(m_Manager->GetCourseInfo(QuillonHeath), quillon);
    EXPECT_STREQ(quillon->GetName(), "Quillon Heath");
}

TEST_F(CourseManagerTest, TheCourseRendererFollowsTheLoadedCourse) {
    // The renderer is not released with the kernel: it is asked again after the kernel has gone,
    // and must hold no course by then.
    CRManager* render = GetCourseRender();
    EXPECT_FALSE(render->IsCourseLoaded());
    EXPECT_FALSE(render->IsReady());
    CCourse* course = m_Manager->LoadCourse(QuillonHeath);
    ASSERT_NE(course, nullptr);
    EXPECT_TRUE(render->IsCourseLoaded());
    EXPECT_TRUE(render->IsReady());
    EXPECT_EQ(render->GetCourse(), course);

    // A failed load keeps the course; another course takes its place.
    EXPECT_EQ(m_Manager->LoadCourse(NotShipped), nullptr);
    EXPECT_EQ(render->GetCourse(), course);
    CCourse* next = m_Manager->LoadCourse(LarkspurCove);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(render->GetCourse(), next);

    // Once the course goes, so does the renderer's, also when the kernel goes with it.
    m_Manager->UnloadCourse();
    EXPECT_FALSE(render->IsCourseLoaded());
    EXPECT_FALSE(render->IsReady());
    EXPECT_EQ(render->GetCourse(), nullptr);
    // A course is loaded again so that resetting the kernel has one to release.
    ASSERT_NE(m_Manager->LoadCourse(QuillonHeath), nullptr);
    m_Kernel.reset();
    EXPECT_FALSE(render->IsCourseLoaded());
    EXPECT_EQ(render->GetCourse(), nullptr);
    // The kernel's end leaves the shared renderer in place, so the test deletes it here.
    DeleteCourseRender();
}
