/*
 * Builds an 18-hole course as text, writes it to a file and checks what CCourseLayout makes of it:
 * the values, the geometry in course units, the shape of the greens and the refusal of damaged
 * text. HoleText and CourseText make the one good course, and the tests that need another change
 * pieces of it with Replace, so a failure points at a known difference. The fixture's Write puts
 * the text in its folder and returns the path that Read takes. The last test uses no fixture: it
 * reads the courses the catalogue finds and checks them with the same distance helper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "common/TestSupport.h"
#include "interfaces/CourseCatalogue.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/GUIDUtils.h"
#include "platform/Strings.h"

namespace {

// A small valid course: hole n is played along x at z = 100 n, its back tee at x = 0.
std::string HoleText(int n) {
    // Four par 3s, four par 5s and ten par 4s: 12 + 20 + 40 = 72, the course par the first test
    // expects.
    const int par = (n == 3 || n == 7 || n == 12 || n == 16) ? 3 : (n == 2 || n == 9 || n == 11 || n == 17) ? 5 : 4;
    const int back = par == 3 ? 180 : par == 4 ? 400 : 520;
    // 19 - n gives the holes the stroke indexes 18 down to 1 without a repeat, as a second hole
    // with the same index makes the file invalid.
    std::string text = FormatString("[Hole %d]\nPar=%d\nHandicap=%d\n", n, par, 19 - n);
    // Tee 3 is the back tee. On hole 1 tee 0 stands at x = 90 with 310 yards and tee 3 at x = 0
    // with 400, so the stated yards match the distance to the green.
    for (int t = 0; t < 4; ++t)
        text += FormatString("Tee%d=%d, 1, %d, %d\n", t, 30 * (3 - t), 100 * n, back - 30 * (3 - t));
    text += FormatString("Green=%d, 2, %d, 15\n", back, 100 * n);
    // The pins stand at -10, -5, 0 and +5 yards from the green's centre along x, all within its 15
    // yard radius. The slope tests rely on these offsets.
    for (int p = 0; p < 4; ++p)
        text += FormatString("Pin%d=%d, 2, %d\n", p, back - 10 + 5 * p, 100 * n);
    // A par 3 gets no fairway. The two points lie on the straight line from tee to green, so they
    // add nothing to the length measured through them.
    if (par > 3)
        text += FormatString("Fairway=150, 1, %d; 300, 1, %d\nFairwayWidth=30\n", 100 * n, 100 * n);
    // The second line differs in case on purpose, "hazard" and "Water", so the good file also
    // shows that keys and hazard kinds are read in either case.
    if (n == 1)
        text += "Hazard=bunker, 250, 1, 120, 8\nhazard=Water, 380, 0, 80, 12\n";
    return text;
}

// The comment line at the top and the blank line before each hole belong to the good file, so
// reading it also shows that both are passed over.
std::string CourseText() {
    std::string text = "; test course\n[Course]\nName=Testwood\nGuid={12345678-9ABC-DEF0-1234-56789ABCDEF0}\n"
                       "Holes=18\nDescription=about.txt\n";
    for (int n = 1; n <= 18; ++n)
        text += "\n" + HoleText(n);
    return text;
}

// Changes the first occurrence only, so "Par=4" means hole 1. The text is taken by value and the
// caller's stays whole. A piece that is not found fails the test, as otherwise a case would go on
// with the undamaged course and mislead.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

class CourseLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { m_Dir = vxtest::MakeTempDir("layout"); }
    // Every call writes the same course.crs, so a path returned earlier leads to the latest text.
    // The refusal test looks for this file name in the error message.
    std::string Write(const std::string& text) {
        const auto path = m_Dir / "course.crs";
        vxtest::WriteFile(path, text);
        return path.string();
    }
    std::filesystem::path m_Dir;
};

// Distance over the ground only: the height y is left out, and course units are turned back into
// yards to compare with the file's numbers.
float Yards(const APosition& a, const APosition& b) {
    return std::hypot(a.x - b.x, a.z - b.z) / COURSE_UNITS_PER_YARD;
}

// The length of a hole from a tee along the fairway's centre line to the green's centre.
float PathYards(const CCourseHole& hole, int tee) {
    // Adds up tee to first fairway point, point to point, then last point to green. With no
    // fairway the loop is skipped and the straight line from tee to green remains.
    APosition at = hole.GetTee(tee).Position;
    float yards = 0.0f;
    for (const APosition& p : hole.Fairway) {
        yards += Yards(at, p);
        at = p;
    }
    return yards + Yards(at, hole.GreenCentre);
}

} // namespace

TEST_F(CourseLayoutTest, ReadsAValidCourse) {
    const std::string path = Write(CourseText());
    CCourseLayout layout;
    std::string error;
    ASSERT_EQ(layout.Read(path, &error), CourseLoad_Ok) << error;
    EXPECT_EQ(layout.Name, "Testwood");
    EXPECT_EQ(CGUIDUtils::StringFromGUID(layout.Guid), "{12345678-9ABC-DEF0-1234-56789ABCDEF0}");
    // The file gives a bare name; the layout returns it joined to the folder of the course file. A
    // picture that is not given stays empty.
    EXPECT_EQ(layout.TextFile, (m_Dir / "about.txt").string());
    EXPECT_EQ(layout.PictureFile, "");
    ASSERT_EQ(layout.Holes.size(), 18u);
    EXPECT_EQ(layout.GetPar(), 72);
    // Holes are numbered from 1, so 0 and 19 are the nearest numbers outside the range and both
    // give null.
    EXPECT_EQ(layout.GetHole(0), nullptr);
    EXPECT_EQ(layout.GetHole(19), nullptr);

    const CCourseHole& first = *layout.GetHole(1);
    EXPECT_EQ(first.Handicap, 18);
    EXPECT_EQ(first.TotalYards(3), 400u);
    EXPECT_EQ(first.TotalYards(0), 310u);
    EXPECT_EQ(first.TotalYards(4), 400u) << "a four-tee hole answers tee 4 with its back tee";
    EXPECT_EQ(first.GetTee(3).Position.z, 100.0f * COURSE_UNITS_PER_YARD);
    // A pin number past the end answers with the last pin, as the tee number does above, so
    // callers get a position even for an index out of range.
    EXPECT_EQ(first.GetPin(9).x, first.GetPin(3).x);
    // From tee 0 at x = 90: 60 yards to 150, 150 to 300 and 100 to the green at 400 make 310.
    EXPECT_FLOAT_EQ(PathYards(first, 0), 310.0f);
    ASSERT_EQ(first.Hazards.size(), 2u);
    EXPECT_EQ(first.Hazards[1].Kind, CourseHazard_Water);
    EXPECT_EQ(first.Hazards[1].Radius, 12.0f * COURSE_UNITS_PER_YARD);

    const float u = COURSE_UNITS_PER_YARD;
    // The fairway is 30 yards wide about z = 100, so 15 to each side: z = 110 is 10 off the line
    // and inside, z = 130 is 30 off and outside.
    EXPECT_TRUE(first.IsOnFairway(200 * u, 110 * u));
    EXPECT_FALSE(first.IsOnFairway(200 * u, 130 * u));
    EXPECT_TRUE(first.IsOnGreen(395 * u, 105 * u));
    // (252, 118) is about 2.8 yards from the bunker's centre at (250, 120), whose radius is 8. The
    // point tried last, (200, 100), is outside both hazards.
    ASSERT_NE(first.FindHazard(252 * u, 118 * u), nullptr);
    EXPECT_EQ(first.FindHazard(252 * u, 118 * u)->Kind, CourseHazard_Bunker);
    EXPECT_EQ(first.FindHazard(200 * u, 100 * u), nullptr);

    EXPECT_EQ(layout.GetTotalYards(3), 4u * 180 + 4u * 520 + 10u * 400);
    APosition low, high;
    layout.GetExtents(low, high);
    // The back tees at x = 0 set the low side. The high side reaches 15 yards beyond hole 18's
    // line at z = 1800, so the extents cover more than the centre points.
    EXPECT_EQ(low.x, 0.0f);
    EXPECT_EQ(high.z, (1800.0f + 15.0f) * u);
}

// A green's slope from its file: the fall, a tier whose upper side stands higher, the centre
// at the file's height; without one the green falls gently toward the way in. The gradient the
// roll uses agrees with the heights.
TEST_F(CourseLayoutTest, GreensSlopeAsTheirFilesSay) {
    // Only hole 1 gets the extra lines, since Replace stops at the first match; hole 2 keeps the
    // default slope that the end of this test checks.
    std::string text = Replace(CourseText(), "FairwayWidth=30\n", "FairwayWidth=30\nGreenSlope=90, 2, tier, 7.5, 0.4\nUndulation=1\n");
    CCourseLayout layout;
    std::string error;
    ASSERT_EQ(layout.Read(Write(text), &error), CourseLoad_Ok) << error;
    const float u = COURSE_UNITS_PER_YARD;
    const CCourseHole& sloped = *layout.GetHole(1);
    EXPECT_EQ(sloped.Slope.Feature, GreenFeature_Tier);
    EXPECT_FLOAT_EQ(sloped.Undulation, 1.0f * u);
    const APosition& c = sloped.GreenCentre;
    EXPECT_NEAR(sloped.GreenRelief(c.x, c.z), 0.0f, 1e-3f);
    // Falling toward +x: the -x side higher, and across the tier's line (7.5 yards along) a step.
    EXPECT_FLOAT_EQ(sloped.Slope.FeatureOffset, 7.5f * u);
    // A fall of 2 percent over these 6 yards gives 0.12 yards, well over the 0.05 asked for.
    EXPECT_GT(sloped.GreenRelief(c.x - 5 * u, c.z), sloped.GreenRelief(c.x + 1 * u, c.z) + 0.05f * u);
    // The plane alone drops 0.06 yards over these 3 yards, so a difference above 0.3 is reached
    // only with the tier's step between the two points.
    EXPECT_GT(sloped.GreenRelief(c.x + 6 * u, c.z) - sloped.GreenRelief(c.x + 9 * u, c.z), 0.3f * u);
    EXPECT_EQ(sloped.GreenRelief(c.x + 40 * u, c.z), 0.0f) << "nothing far off the green";
    // The gradient is the relief's own; on the green and its fringe (18 yards out) it runs along
    // the fall alone, beyond it the relief fades out toward every side.
    for (float along : {-10.0f, 0.0f, 7.0f, 7.5f, 8.5f, 14.0f, 19.0f, 22.0f}) {
        float dx = 0.0f, dz = 0.0f;
        // The samples lie 2 yards off the centre's z, so that beyond the fringe the fading relief
        // can show in dz as well as in dx.
        const float x = c.x + along * u, z = c.z + 2 * u;
        sloped.ReliefGradient(x, z, dx, dz);
        // A central difference over half a course unit to each side serves as the reference for
        // ReliefGradient.
        const float h = 0.5f;
        const float nx = (sloped.GreenRelief(x + h, z) - sloped.GreenRelief(x - h, z)) / (2 * h);
        const float nz = (sloped.GreenRelief(x, z + h) - sloped.GreenRelief(x, z - h)) / (2 * h);
        EXPECT_NEAR(dx, nx, 2e-3f) << along;
        EXPECT_NEAR(dz, nz, 2e-3f) << along;
        if (std::hypot(along, 2.0f) < 18.0f) {
            EXPECT_NEAR(dz, 0.0f, 2e-3f) << along;
        }
    }
    // The second hole gives none: it falls toward its fairway's end.
    const CCourseHole& plain = *layout.GetHole(2);
    EXPECT_FLOAT_EQ(plain.Slope.Percent, 1.5f);
    const APosition& g = plain.GreenCentre;
    // Hole 2's green is at x = 520 and its fairway ends at 300, so it falls toward -x: 1.5 percent
    // over 10 yards is 0.15 yards, above the 0.1 required.
    EXPECT_LT(plain.GreenRelief(g.x - 5 * u, g.z), plain.GreenRelief(g.x + 5 * u, g.z) - 0.1f * u);
}

// A hole is cut only where the green is gentle: a tier or ridge the file lays under a pin is
// moved along the fall to the nearest line clear of every pin (a ridge's crest needs more room
// than a tier's step), and left out where the pins leave no such line. The first hole's pins
// stand 10 and 5 yards short of the green's centre, at it and 5 yards past it.
TEST_F(CourseLayoutTest, ATierOrRidgeNeverRunsUnderAPin) {
    struct Case {
        const char* Name;
        const char* Slope;
        bool Crowded; // the last pin 10 yards past the centre, the green 10 yards across
        GreenFeatureKind Feature;
        float Offset; // yards
    };
    // A tier at 7.5 stays, 2.5 yards from the pin at +5. One at 3 lies between the pins at 0 and
    // +5 and goes to 8; a ridge from the same place goes on to 11, 6 yards past the last pin. In
    // the crowded case the widest gap is from 0 to +10, whose middle is only 5 yards from either
    // pin, and the green ends at 10.
    const Case cases[] = {
        {"a tier clear of the pins stays", "90, 2, tier, 7.5, 0.4", false, GreenFeature_Tier, 7.5f},
        {"a tier under a pin moves", "90, 2, tier, 3, 0.4", false, GreenFeature_Tier, 8.0f},
        {"a ridge needs more room", "90, 2, ridge, 3, 0.3", false, GreenFeature_Ridge, 11.0f},
        {"no line is clear", "90, 2, ridge, 3, 0.3", true, GreenFeature_None, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string text = Replace(CourseText(), "FairwayWidth=30\n", std::string("FairwayWidth=30\nGreenSlope=") + c.Slope + "\n");
        // Both changes are needed: the smaller green takes away the room beyond the last pin, and
        // that pin moves to its very edge at 410, which still counts as on the green.
        if (c.Crowded)
            text = Replace(Replace(text, "Green=400, 2, 100, 15\n", "Green=400, 2, 100, 10\n"), "Pin3=405, 2, 100\n",
                           "Pin3=410, 2, 100\n");
        CCourseLayout layout;
        std::string error;
        ASSERT_EQ(layout.Read(Write(text), &error), CourseLoad_Ok) << error;
        const CCourseHole& hole = *layout.GetHole(1);
        EXPECT_EQ(hole.Slope.Feature, c.Feature);
        EXPECT_FLOAT_EQ(hole.Slope.FeatureOffset, c.Offset * COURSE_UNITS_PER_YARD);
        EXPECT_FLOAT_EQ(hole.Slope.Percent, 2.0f) << "the plane stays";
        // Every pin stands where the green falls gently, about as its plane does.
        for (const APosition& pin : hole.Pins) {
            float dx = 0.0f, dz = 0.0f;
            hole.ReliefGradient(pin.x, pin.z, dx, dz);
            // The plane's own gradient is 0.02, so the limit leaves a feature no more than a small
            // share at a pin.
            EXPECT_LT(std::hypot(dx, dz), 0.03f);
        }
    }
}

// A damaged file is refused as a whole, with a result and a message naming the line.
TEST_F(CourseLayoutTest, DamagedFilesAreRefused) {
    // Each case changes one thing in this text. BadSyntax is expected for lines that cannot be
    // read as a section or a key in a section, BadCount for a wrong number of holes or points, and
    // BadValue for readable lines with unacceptable content.
    const std::string good = CourseText();
    struct Case {
        const char* name;
        std::string text;
        CourseLoadResult result;
    };
    const Case cases[] = {
        {"no name", Replace(good, "Name=Testwood\n", ""), CourseLoad_BadValue},
        {"name too long", Replace(good, "Testwood", std::string(40, 'n')), CourseLoad_BadValue},
        {"bad guid", Replace(good, "{12345678-9ABC", "{1234567X-9ABC"), CourseLoad_BadValue},
        {"zero guid", Replace(good, "{12345678-9ABC-DEF0-1234-56789ABCDEF0}", "{00000000-0000-0000-0000-000000000000}"),
         CourseLoad_BadValue},
        {"seventeen holes", Replace(good, "Holes=18", "Holes=17"), CourseLoad_BadCount},
        {"hole repeated", Replace(good, "[Hole 18]", "[Hole 3]"), CourseLoad_BadValue},
        {"hole out of range", Replace(good, "[Hole 18]", "[Hole 19]"), CourseLoad_BadValue},
        {"two course sections", good + "[Course]\n", CourseLoad_BadValue},
        {"par 7", Replace(good, "Par=4", "Par=7"), CourseLoad_BadValue},
        {"par not a number", Replace(good, "Par=4", "Par=four"), CourseLoad_BadValue},
        {"stroke index twice", Replace(good, "Handicap=17", "Handicap=18"), CourseLoad_BadValue},
        {"tee missing", Replace(good, "Tee2=30, 1, 100, 370\n", ""), CourseLoad_BadValue},
        {"tee short of numbers", Replace(good, "Tee2=30, 1, 100, 370", "Tee2=30, 1, 100"), CourseLoad_BadValue},
        {"tee yards fractional", Replace(good, "Tee2=30, 1, 100, 370", "Tee2=30, 1, 100, 370.5"), CourseLoad_BadValue},
        {"key twice", Replace(good, "Par=4", "Par=4\nPar=4"), CourseLoad_BadValue},
        {"pin off the green", Replace(good, "Pin3=405, 2, 100", "Pin3=450, 2, 100"), CourseLoad_BadValue},
        {"fairway without width", Replace(good, "FairwayWidth=30\n", ""), CourseLoad_BadValue},
        {"unknown hazard", Replace(good, "Hazard=bunker", "Hazard=lava"), CourseLoad_BadValue},
        {"unknown key", Replace(good, "Holes=18", "Holes=18\nLength=7000"), CourseLoad_BadValue},
        {"unknown section", good + "[Clubhouse]\n", CourseLoad_BadValue},
        {"green too steep", Replace(good, "FairwayWidth=30\n", "FairwayWidth=30\nGreenSlope=90, 9\n"), CourseLoad_BadValue},
        {"green feature unknown", Replace(good, "FairwayWidth=30\n", "FairwayWidth=30\nGreenSlope=90, 2, bump, 0, 0.3\n"),
         CourseLoad_BadValue},
        {"green feature short", Replace(good, "FairwayWidth=30\n", "FairwayWidth=30\nGreenSlope=90, 2, tier\n"),
         CourseLoad_BadValue},
        {"undulation too high", Replace(good, "FairwayWidth=30\n", "FairwayWidth=30\nUndulation=5\n"),
         CourseLoad_BadValue},
        {"not a number", Replace(good, "Green=400, 2, 100, 15", "Green=400, nan, 100, 15"), CourseLoad_BadValue},
        {"far away", Replace(good, "Green=400, 2, 100, 15", "Green=400, 2, 1e9, 15"), CourseLoad_BadValue},
        {"line without a key", Replace(good, "Holes=18", "Holes 18"), CourseLoad_BadSyntax},
        {"open section", Replace(good, "[Hole 2]", "[Hole 2"), CourseLoad_BadSyntax},
        {"key before a section", "Name=x\n" + good, CourseLoad_BadSyntax},
        {"description outside the folder", Replace(good, "about.txt", "../../secret.txt"), CourseLoad_BadValue},
        {"description absolute", Replace(good, "about.txt", "/etc/hostname"), CourseLoad_BadValue},
        {"library with holes", Replace(good, "Holes=18", "Holes=18\nType=Library"), CourseLoad_BadCount},
        {"too many fairway points",
         Replace(good, "Fairway=150, 1, 100;", "Fairway=" + [] {
             // Sixteen points go in front of the 300 yard point that the replacement leaves in the
             // line, which makes 17.
             std::string points;
             for (int i = 0; i < 16; ++i)
                 points += "1, 1, 100; ";
             return points;
         }()), CourseLoad_BadCount},
        {"too large", good + std::string(1 << 20, ';'), CourseLoad_ReadError},
    };
    for (const Case& c : cases) {
        // A fresh layout for each case, so the check for empty Holes and Name below shows that
        // this Read left nothing of a partly read course.
        CCourseLayout layout;
        std::string error;
        EXPECT_EQ(layout.Read(Write(c.text), &error), c.result) << c.name << ": " << error;
        EXPECT_NE(error.find("course.crs"), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(layout.Holes.empty() && layout.Name.empty()) << c.name;
    }

    CCourseLayout layout;
    // Called without an error string, which is optional; the result alone tells that the file is
    // absent.
    EXPECT_EQ(layout.Read((m_Dir / "none.crs").string()), CourseLoad_NotFound);
}

// Our installed courses: whole, sane, and consistent with their own geometry.
TEST(InstalledCourses, EveryCourseIsPlayable) {
    CCourseCatalogue catalogue;
    ASSERT_GE(catalogue.FindAll(), 2);
    // The message is evaluated only when the check fails, so front() is called only on a list that
    // has an entry.
    EXPECT_TRUE(catalogue.GetErrors().empty()) << catalogue.GetErrors().front();
    for (int i = 0; i < catalogue.GetCourseCount(); ++i) {
        const CourseInfoC* info = catalogue.GetCourseInfo(i);
        SCOPED_TRACE(info->GetName());
        CCourseLayout layout;
        std::string error;
        ASSERT_EQ(layout.Read(info->GetFileName(), &error), CourseLoad_Ok) << error;
        ASSERT_EQ(layout.Holes.size(), 18u);
        EXPECT_GE(layout.GetPar(), 70);
        EXPECT_LE(layout.GetPar(), 73);
        EXPECT_GE(layout.GetTotalYards(3), 6200u);
        EXPECT_LE(layout.GetTotalYards(3), 8200u); // the two long stock courses run past 8,000
        EXPECT_TRUE(std::filesystem::is_regular_file(info->GetTextFile()));
        for (const CCourseHole& hole : layout.Holes) {
            SCOPED_TRACE(hole.Number);
            EXPECT_GE(hole.Par, 3);
            EXPECT_LE(hole.Par, 5);
            // The bounds depend on par and overlap: 255 yards can be a long par 3 or a short par
            // 4, and 480 a par 4 or a par 5.
            const DWORD low = hole.Par == 3 ? 100 : hole.Par == 4 ? 250 : 450;
            const DWORD high = hole.Par == 3 ? 260 : hole.Par == 4 ? 500 : 650;
            EXPECT_GE(hole.TotalYards(3), low);
            EXPECT_LE(hole.TotalYards(3), high);
            for (int tee = 0; tee < 4; ++tee) {
                if (tee > 0) {
                    // Each tee must be strictly longer than the one before it; equal lengths fail
                    // too.
                    EXPECT_LT(hole.TotalYards(tee - 1), hole.TotalYards(tee)) << "tee " << tee;
                }
                // The stated yards are whole numbers while the path is measured from coordinates,
                // so up to one yard of difference is allowed.
                EXPECT_NEAR(PathYards(hole, tee), static_cast<float>(hole.TotalYards(tee)), 1.0f) << "tee " << tee;
                const APosition& at = hole.GetTee(tee).Position;
                EXPECT_EQ(hole.FindHazard(at.x, at.z), nullptr) << "tee " << tee << " in a hazard";
            }
            for (int pin = 0; pin < 4; ++pin) {
                const APosition& at = hole.GetPin(pin);
                const CourseHazard* hazard = hole.FindHazard(at.x, at.z);
                EXPECT_TRUE(hazard == nullptr) << "pin " << pin << " in a hazard";
            }
            // Holds in both directions: a par 4 or 5 must have a fairway and a par 3 must not.
            EXPECT_EQ(hole.Par > 3, !hole.Fairway.empty());
        }
    }
}
