// The generated stock courses: the same files every time, installed as generated, and shaped
// as the course settings page and the round expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <set>
#include <sstream>
#include <string>

#include "common/TestSupport.h"
#include "interfaces/CourseCatalogue.h"
#include "interfaces/CourseLayout.h"
#include "libs/coursedata/CourseGenerator.h"

namespace {

CCourseLayout ReadText(const std::string& text, const std::filesystem::path& folder) {
    vxtest::WriteFile(folder / "course.crs", text);
    CCourseLayout layout;
    std::string error;
    EXPECT_EQ(layout.Read((folder / "course.crs").string(), &error), CourseLoad_Ok) << error;
    return layout;
}

float MinimumFairwayWidth(const CCourseLayout& layout) {
    float width = 1e9f;
    for (const CCourseHole& hole : layout.Holes)
        if (!hole.Fairway.empty())
            width = std::min(width, hole.FairwayWidth);
    return width;
}

} // namespace

// Generating again, here or in a fresh folder, gives the same bytes, and the installed files are
// exactly what the generator writes (verdanix-coursegen install/Courses rewrites them).
TEST(CourseGenerator, IsDeterministicAndMatchesTheInstalledFiles) {
    const auto first = coursedata::GenerateStockCourses();
    const auto second = coursedata::GenerateStockCourses();
    ASSERT_EQ(first.size(), coursedata::GeneratedStockCourses().size());
    ASSERT_EQ(first.size(), second.size());
    const std::filesystem::path written = vxtest::MakeTempDir("generated");
    ASSERT_TRUE(coursedata::WriteStockCourses(written.string()));
    const std::filesystem::path installed = CCourseCatalogue::GetInstalledFolder();
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(first[i].Name);
        EXPECT_EQ(first[i].Text, second[i].Text);
        EXPECT_EQ(vxtest::ReadFile(written / first[i].Folder / "course.crs"), first[i].Text);
        EXPECT_EQ(vxtest::ReadFile(installed / first[i].Folder / "course.crs"), first[i].Text)
            << "run verdanix-coursegen install/Courses";
        EXPECT_EQ(vxtest::ReadFile(installed / first[i].Folder / "about.txt"), first[i].About);
    }
}

// Every course reads back as an 18-hole course of par 70 to 72 with par 3s, 4s and 5s, a name
// of its own, stroke indexes once each (the reader checks), and tee lengths that fit the par and
// run from the front tee to the back tee.
TEST(CourseGenerator, MakesPlayableEighteenHoleCourses) {
    const std::filesystem::path root = vxtest::MakeTempDir("shapes");
    std::set<std::string> names = {"Brackenholm Downs", "Larkspur Cove", "Quillon Heath", "Tarrowby Pines"};
    const auto courses = coursedata::GenerateStockCourses();
    for (std::size_t i = 0; i < courses.size(); ++i) {
        SCOPED_TRACE(courses[i].Name);
        EXPECT_TRUE(names.insert(courses[i].Name).second) << "name used twice";
        EXPECT_EQ(courses[i].Folder.find(' '), std::string::npos);
        const CCourseLayout layout = ReadText(courses[i].Text, root / courses[i].Folder);
        ASSERT_EQ(layout.Holes.size(), 18u);
        EXPECT_GE(layout.GetPar(), 70);
        EXPECT_LE(layout.GetPar(), 72);
        std::set<int> pars;
        for (const CCourseHole& hole : layout.Holes) {
            pars.insert(hole.Par);
            ASSERT_EQ(hole.Tees.size(), 4u);
            for (int t = 1; t < 4; ++t)
                EXPECT_GT(hole.TotalYards(t), hole.TotalYards(t - 1)) << "hole " << hole.Number;
            const DWORD back = hole.TotalYards(3);
            const auto [low, high] = hole.Par == 3 ? std::pair(120u, 230u)
                                     : hole.Par == 4 ? std::pair(300u, 470u)
                                                     : std::pair(480u, 600u);
            EXPECT_GE(back, low) << "hole " << hole.Number;
            EXPECT_LE(back, high) << "hole " << hole.Number;
            EXPECT_EQ(hole.Fairway.empty(), hole.Par == 3);
            EXPECT_FALSE(hole.Hazards.empty());
            // Every green slopes; the fairways roll gently.
            EXPECT_GE(hole.Slope.Percent, 0.8f) << "hole " << hole.Number;
            EXPECT_LE(hole.Slope.Percent, 2.2f) << "hole " << hole.Number;
            EXPECT_EQ(hole.Undulation > 0.0f, hole.Par != 3) << "hole " << hole.Number;
        }
        EXPECT_EQ(pars, (std::set<int>{3, 4, 5}));
    }
}

// A hole is cut only where the green is gentle: every tier and ridge the generator writes keeps
// its distance from each pin along the green's fall, as the file gives it (the loader would move
// it otherwise), and enough of them stay for the greens to have some.
TEST(CourseGenerator, WritesItsTiersAndRidgesClearOfThePins) {
    int features = 0, holes = 0;
    for (const coursedata::GeneratedCourse& course : coursedata::GenerateStockCourses()) {
        SCOPED_TRACE(course.Name);
        std::istringstream in(course.Text);
        std::string line;
        double green[2] = {}, pins[4][2] = {};
        int hole = 0;
        while (std::getline(in, line)) {
            double y = 0.0, radius = 0.0;
            int pin = 0;
            char kind[8] = {};
            double heading = 0.0, percent = 0.0, offset = 0.0, height = 0.0;
            if (line.rfind("[Hole ", 0) == 0) {
                ++hole;
                ++holes;
            } else if (std::sscanf(line.c_str(), "Green=%lf, %lf, %lf, %lf", &green[0], &y, &green[1], &radius) == 4) {
            } else if (double x = 0.0, z = 0.0; std::sscanf(line.c_str(), "Pin%d=%lf, %lf, %lf", &pin, &x, &y, &z) == 4) {
                pins[pin & 3][0] = x;
                pins[pin & 3][1] = z;
            } else if (std::sscanf(line.c_str(), "GreenSlope=%lf, %lf, %7[a-z], %lf, %lf", &heading, &percent, kind, &offset,
                                   &height) == 5) {
                ++features;
                const double clear = std::string(kind) == "tier" ? 2.5 : 6.0;
                const double a = heading * std::numbers::pi / 180.0;
                for (const auto& p : pins) {
                    const double along = (p[0] - green[0]) * std::sin(a) + (p[1] - green[1]) * std::cos(a);
                    EXPECT_GE(std::fabs(along - offset), clear - 1e-3) << "hole " << hole << ": a " << kind << " under a pin";
                }
            }
        }
    }
    EXPECT_EQ(holes, 18 * static_cast<int>(coursedata::GeneratedStockCourses().size()));
    EXPECT_GT(features, holes / 5);
}

// Every installed course, hand-made or generated, measures what a real course does from each
// tee: the front tees 4,800 to 6,000 yards, the back tees 6,300 to 7,500; its greens slope,
// a tier or a ridge on some.
TEST(CourseGenerator, EveryInstalledCourseHasRealLengthsByTeeAndSlopedGreens) {
    CCourseCatalogue catalogue;
    catalogue.FindAll();
    int courses = 0, features = 0;
    for (int i = 0; i < catalogue.GetCourseCount(); ++i) {
        CCourseLayout layout;
        ASSERT_EQ(layout.Read(catalogue.GetCourseInfo(i)->GetFileName()), CourseLoad_Ok);
        if (layout.Holes.empty())
            continue;
        SCOPED_TRACE(layout.Name);
        ++courses;
        EXPECT_GE(layout.GetTotalYards(0), 4800u);
        EXPECT_LE(layout.GetTotalYards(0), 6000u);
        EXPECT_GE(layout.GetTotalYards(3), 6300u);
        EXPECT_LE(layout.GetTotalYards(3), 7500u);
        for (const CCourseHole& hole : layout.Holes) {
            EXPECT_GT(hole.Slope.Percent, 0.0f) << "hole " << hole.Number;
            features += hole.Slope.Feature != GreenFeature_None;
        }
    }
    EXPECT_GE(courses, 30);
    EXPECT_GT(features, courses * 3);
}

// The two courses the course settings page warns about are longer from the back tees, and
// narrower in their narrowest fairway, than every other course of ours.
TEST(CourseGenerator, TheWarnedCoursesAreTheLongestAndTightest) {
    CCourseCatalogue catalogue;
    catalogue.FindAll();
    DWORD longestOther = 0;
    float tightestOther = 1e9f;
    DWORD shortestWarned = ~0u;
    float widestWarned = 0.0f;
    std::set<std::string> warned;
    for (const coursedata::StockCourseEntry& entry : coursedata::GeneratedStockCourses())
        if (entry.LongAndTight)
            warned.insert(entry.Guid);
    ASSERT_EQ(warned.size(), 2u);
    EXPECT_TRUE(warned.count("{1CBDE80A-5F0D-4C6A-AB3F-F67B4D185ECD}"));
    EXPECT_TRUE(warned.count("{2174F2E2-BB13-4405-AB6C-80A52258DB69}"));
    for (int i = 0; i < catalogue.GetCourseCount(); ++i) {
        CCourseLayout layout;
        ASSERT_EQ(layout.Read(catalogue.GetCourseInfo(i)->GetFileName()), CourseLoad_Ok);
        const bool isWarned = layout.Guid == GUID{0x1CBDE80A, 0x5F0D, 0x4C6A, {0xAB, 0x3F, 0xF6, 0x7B, 0x4D, 0x18, 0x5E, 0xCD}} ||
                              layout.Guid == GUID{0x2174F2E2, 0xBB13, 0x4405, {0xAB, 0x6C, 0x80, 0xA5, 0x22, 0x58, 0xDB, 0x69}};
        if (isWarned) {
            shortestWarned = std::min(shortestWarned, layout.GetTotalYards(3));
            widestWarned = std::max(widestWarned, MinimumFairwayWidth(layout));
        } else {
            longestOther = std::max(longestOther, layout.GetTotalYards(3));
            tightestOther = std::min(tightestOther, MinimumFairwayWidth(layout));
        }
    }
    ASSERT_GT(longestOther, 0u);
    EXPECT_GT(shortestWarned, longestOther);
    EXPECT_LT(widestWarned, tightestOther);
}
