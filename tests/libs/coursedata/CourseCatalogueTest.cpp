/*
 * Checks how course folders become catalogue entries and how single entries are filled by GUID.
 * FindAll scans a folder, sorts what it reads into courses and libraries, and keeps an error for a
 * course that it refuses; lookups then go by index or GUID. One test reads the really installed
 * courses, while the fixture tests write small course files to a temporary install folder. The
 * last test covers entries made without a catalogue and the building of stats file paths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/TestSupport.h"
#include "interfaces/CourseCatalogue.h"
#include "interfaces/GUIDUtils.h"
#include "common/CourseTestSupport.h"

namespace {

// The smallest course file the reader takes, with the given name and GUID.
std::string CourseText(const std::string& name, const std::string& guid, bool library = false) {
    // A library ends after its type line and has no holes. A course needs the eighteen sections
    // that follow.
    std::string text = "[Course]\nName=" + name + "\nGuid=" + guid + "\n";
    if (library)
        return text + "Type=Library\n";
    text += "Holes=18\n";
    // The hole number doubles as the handicap, which gives 1 to 18 once each. The last number of a
    // tee line runs from 300 to 303, and the four pins lie 0 to 3 from the green's centre, well
    // inside its radius of 10.
    for (int n = 1; n <= 18; ++n) {
        text += "[Hole " + std::to_string(n) + "]\nPar=4\nHandicap=" + std::to_string(n) + "\n";
        for (int t = 0; t < 4; ++t)
            text += "Tee" + std::to_string(t) + "=0, 0, 0, " + std::to_string(300 + t) + "\n";
        text += "Green=300, 0, 0, 10\nPin0=300, 0, 0\nPin1=301, 0, 0\nPin2=302, 0, 0\nPin3=303, 0, 0\n";
    }
    return text;
}

class CourseCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Install = vxtest::MakeTempDir("install");
        m_Courses = m_Install / "Courses";
    }
    // The folder name matters to the tests: it fixes the order of scanning and shows up at the
    // front of error messages.
    void AddFolder(const std::string& folder, const std::string& text) {
        vxtest::WriteFile(m_Courses / folder / COURSE_FILE_NAME, text);
    }
    std::filesystem::path m_Install;
    std::filesystem::path m_Courses;
};

} // namespace

// The courses we ship, under the GUIDs that the program's tables use: the four hand-made ones
// and the generated stock courses, in folder order.
TEST(CourseCatalogue, ListsTheInstalledCourses) {
    CCourseCatalogue catalogue;
    constexpr int Shipped = InstalledCourseCount;
    // Without an argument FindAll scans the installed folder. Its result counts courses and
    // libraries together, so the library count of 0 below is needed to show that they are all
    // courses. A failure prints the first reading error.
    ASSERT_EQ(catalogue.FindAll(), Shipped) << (catalogue.GetErrors().empty() ? "" : catalogue.GetErrors().front());
    EXPECT_EQ(catalogue.GetCourseCount(), Shipped);
    EXPECT_EQ(catalogue.GetLibraryCount(), 0);

    for (int i = 0; i < Shipped; ++i) {
        const CourseInfoC* info = catalogue.GetCourseInfo(i);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->InHouseCourse());
        EXPECT_FALSE(info->IsCompositeCourse());
        EXPECT_TRUE(std::filesystem::is_regular_file(info->GetFileName()));
        // Looking up by GUID must give the very same entry as the index, not an equal copy; a GUID
        // used twice would fail here.
        EXPECT_EQ(catalogue.GetCourseInfo(info->GetGuid()), info);
        if (i > 0) {
            // Strictly less, so the order is by folder name and no folder is listed twice.
            EXPECT_LT(catalogue.GetCourseInfo(i - 1)->GetCourseFolderName(), info->GetCourseFolderName());
        }
    }
    EXPECT_EQ(catalogue.GetCourseInfo(-1), nullptr);
    EXPECT_EQ(catalogue.GetCourseInfo(Shipped), nullptr);

    struct Case {
        const char* guid;
        const char* name; // null when the program refers to a course we do not ship
    };
    const Case cases[] = {
        {"{0E83584A-91A8-4e5b-9D79-4EB81AD5EB76}", "Brackenholm Downs"}, // the default home course
        {"{A746265B-35FE-4B3A-B382-4D9A5E129EE0}", "Larkspur Cove"},     // the loading screen's default
        {"{439FAB7F-8287-46C7-BFFA-8760E32E6666}", "Quillon Heath"},     // most lessons
        {"{00490633-A798-436C-9585-FEE03ECB4046}", "Tarrowby Pines"},    // the other lessons
        {"{1CBDE80A-5F0D-4C6A-AB3F-F67B4D185ECD}", "Quennacombe Vale"}, // generated, long and tight
        {NotShippedGuid, nullptr},
    };
    // A null name means that the lookup itself must come back empty, so adding that course to the
    // install would fail this row.
    for (const Case& c : cases) {
        const CourseInfoC* info = catalogue.GetCourseInfo(Guid(c.guid));
        if (c.name) {
            ASSERT_NE(info, nullptr) << c.guid;
            EXPECT_STREQ(info->GetName(), c.name);
        } else {
            EXPECT_EQ(info, nullptr) << c.guid;
        }
    }
}

TEST_F(CourseCatalogueTest, DamagedAndRepeatedCoursesAreLeftOut) {
    AddFolder("A", CourseText("Alder", "{00000000-0000-0000-0000-00000000000A}"));
    // B has no GUID and no holes, so it cannot be read. C is sound in itself but carries A's GUID,
    // and A wins because its folder comes first.
    AddFolder("B", "[Course]\nName=Broken\n");
    AddFolder("C", CourseText("Copy of Alder", "{00000000-0000-0000-0000-00000000000A}"));
    AddFolder("D", CourseText("Dell Library", "{00000000-0000-0000-0000-00000000000D}", true));
    // A folder without a course file and a loose file beside the folders are passed over without
    // an error, which is why only B and C are reported below.
    std::filesystem::create_directories(m_Courses / "E");
    vxtest::WriteFile(m_Courses / "README.txt", "not a course");

    CCourseCatalogue catalogue;
    // The two found are Alder and the library; refused folders do not count.
    EXPECT_EQ(catalogue.FindAll(m_Courses.string()), 2);
    ASSERT_EQ(catalogue.GetCourseCount(), 1);
    EXPECT_STREQ(catalogue.GetCourseInfo(0)->GetName(), "Alder");
    ASSERT_EQ(catalogue.GetLibraryCount(), 1);
    EXPECT_STREQ(catalogue.GetLibraryInfo(0)->GetName(), "Dell Library");
    // A library keeps its GUID out of the course lookup, even though it was read successfully.
    EXPECT_EQ(catalogue.GetCourseInfo(Guid("{00000000-0000-0000-0000-00000000000D}")), nullptr);
    ASSERT_EQ(catalogue.GetErrors().size(), 2u);
    EXPECT_EQ(catalogue.GetErrors()[0].rfind("B: ", 0), 0u) << catalogue.GetErrors()[0];
    EXPECT_NE(catalogue.GetErrors()[1].find("already installed"), std::string::npos) << catalogue.GetErrors()[1];

    // A second scan starts afresh: the courses and both errors of the first are gone, and the
    // missing folder itself is the one error.
    EXPECT_EQ(catalogue.FindAll((m_Install / "nowhere").string()), 0);
    EXPECT_EQ(catalogue.GetCourseCount(), 0);
    EXPECT_EQ(catalogue.GetErrors().size(), 1u);
}

TEST_F(CourseCatalogueTest, EntriesFillFromTheInstalledCourses) {
    AddFolder("Alder", CourseText("Alder", "{00000000-0000-0000-0000-00000000000A}"));
    AddFolder("Dell", CourseText("Dell Library", "{00000000-0000-0000-0000-00000000000D}", true));
    // Init takes a GUID and no folder, so the variable has to point at the temporary install
    // before the first Init below.
    vxtest::ScopedEnv install("VERDANIX_INSTALL_DIR", m_Install.string());
    EXPECT_EQ(CCourseCatalogue::GetInstalledFolder(), m_Courses.string());

    CourseInfoC course;
    ASSERT_TRUE(course.Init(Guid("{00000000-0000-0000-0000-00000000000A}")));
    EXPECT_STREQ(course.GetName(), "Alder");
    EXPECT_EQ(course.GetCourseFolderName(), "Alder");
    EXPECT_FALSE(course.Init(Guid("{00000000-0000-0000-0000-00000000000D}"))) << "a library is not a course";
    EXPECT_STREQ(course.GetName(), "Alder") << "a failed Init leaves the entry as it was";

    LibraryInfoC library;
    EXPECT_TRUE(library.Init(Guid("{00000000-0000-0000-0000-00000000000D}")));
    EXPECT_STREQ(library.GetName(), "Dell Library");
    // Called through the base class, Init must still be the library's version, which refuses the
    // GUID of an ordinary course. A non-virtual Init would accept it.
    CourseInfoC& asCourse = library;
    EXPECT_FALSE(asCourse.Init(Guid("{00000000-0000-0000-0000-00000000000A}"))) << "Init is the library's own";

    const CourseInfoC copy(course);
    EXPECT_STREQ(copy.GetName(), course.GetName());
    EXPECT_STREQ(copy.GetFileName(), course.GetFileName());
    EXPECT_EQ(copy.GetGuid(), course.GetGuid());
    EXPECT_EQ(copy.InHouseCourse(), course.InHouseCourse());
}

TEST(CourseInfo, CustomCoursesAndStatsFiles) {
    CourseInfoC custom;
    const GUID guid = Guid("{00000000-0000-0000-0000-0000000000CC}");
    // A custom course needs a name; with a null one the entry is refused.
    EXPECT_FALSE(custom.InitCustom(nullptr, "x.zcc", guid));
    ASSERT_TRUE(custom.InitCustom("My Course", "C:\\Users\\me\\Courses\\mine.zcc", guid));
    EXPECT_TRUE(custom.IsCompositeCourse());
    EXPECT_FALSE(custom.InHouseCourse());
    // The folder name is the last directory in the path, and backslashes must count as separators
    // for this to work. The text file is an empty string, not null, so callers can use it
    // directly.
    EXPECT_EQ(custom.GetCourseFolderName(), "Courses");
    EXPECT_STREQ(custom.GetTextFile(), "");
    custom.SetCompositeCourse(false);
    EXPECT_FALSE(custom.IsCompositeCourse());

    const std::string home = vxtest::HomeDir().string();
    char buffer[MAX_PATH];
    // The return value is the caller's own buffer, so the call can be used inside an expression. A
    // null GUID leaves an empty string in it.
    EXPECT_EQ(CourseInfoC::GetStatsFile(buffer, &guid), buffer);
    EXPECT_EQ(std::string(buffer), home + "/Course Stats/{00000000-0000-0000-0000-0000000000CC}.sts");
    EXPECT_STREQ(CourseInfoC::GetStatsFile(buffer, nullptr), "");

    // A user data folder so deep that the path cannot fit gives no path, not a cut one.
    vxtest::ScopedEnv deep("VERDANIX_HOME", "/" + std::string(250, 'd'));
    // The folder alone takes 251 characters and "/Course Stats/", the GUID and ".sts" add 56, so
    // the path would need 307, more than MAX_PATH holds.
    EXPECT_STREQ(CourseInfoC::GetStatsFile(buffer, &guid), "");
}
