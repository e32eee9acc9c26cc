// The course tuning: how its accessors address the 18 holes and 3 water zones, indexes outside
// them, and its file per course with damaged files giving the defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/TestSupport.h"
#include "interfaces/CourseSettings.h"
#include "interfaces/GUIDUtils.h"
#include "common/CourseTestSupport.h"

namespace {

// Checks the course tuning record by giving its entries distinct numbers and reading them back
// after writes, copies, saves and loads. FillDistinct and ExpectDistinct derive the numbers from
// the same Value formula, so both must walk tables, holes and zones in the same way.
// ExpectDefaults is the counterpart for a record that is new or whose load failed. The file tests
// work in the Settings folder of the test home, which their fixture removes before and after each
// test.
const GUID CourseA = Guid("{439FAB7F-8287-46C7-BFFA-8760E32E6666}");
const GUID CourseB = Guid("{00490633-A798-436C-9585-FEE03ECB4046}");

// Has to name the same path SaveForCourse writes to, because the damage test reads the good file
// from here and overwrites it in place.
std::filesystem::path FileOf(const GUID& course) {
    return vxtest::HomeDir() / "Settings" / "Courses" / (CGUIDUtils::StringFromGUID(course) + ".dat");
}

// The per-hole tables, each with its getter and setter.
struct Table {
    const char* Name;
    // Member function pointers let one loop run over the different tables, called as
    // (s.*table.Get)(hole).
    float (CCourseSettings::*Get)(int) const;
    void (CCourseSettings::*Set)(int, float);
};
// A row's position is the table number passed to Value. Numbers 0 to 5 are taken here and 7 by the
// water heights, so a row at position 7 would repeat water height values.
const Table kTables[] = {
    {"sun yaw", &CCourseSettings::GetSunYaw, &CCourseSettings::SetSunYaw},
    {"fog pan distance", &CCourseSettings::GetFogPanDistMult, &CCourseSettings::SetFogPanDistMult},
    {"fog sky distance", &CCourseSettings::GetFogSkyDistMult, &CCourseSettings::SetFogSkyDistMult},
    {"fog pan height", &CCourseSettings::GetFogPanHeightMult, &CCourseSettings::SetFogPanHeightMult},
    {"fog sky height", &CCourseSettings::GetFogSkyHeightMult, &CCourseSettings::SetFogSkyHeightMult},
    {"water zone size", &CCourseSettings::GetWaterZoneSize, &CCourseSettings::SetWaterZoneSize},
};

// A value of its own for every entry, so that any two entries sharing storage show.
float Value(int table, int hole, int zone = 0) { return 1000.0f * table + 10.0f * hole + zone + 0.5f; }

void FillDistinct(CCourseSettings& s) {
    int t = 0;
    for (const Table& table : kTables) {
        for (int h = 1; h <= 18; ++h)
            (s.*table.Set)(h, Value(t, h));
        ++t;
    }
    for (int h = 1; h <= 18; ++h)
        for (int z = 0; z < 3; ++z) {
            // Holes step by 10 and zones by 1, so the 3 zones never run into the next hole: hole
            // 18 zone 2 gets 7000 + 180 + 2 + 0.5 = 7182.5. Such halves are exact in a float,
            // which allows the comparison with ASSERT_EQ.
            s.SetWaterHeight(h, z, Value(7, h, z));
            // The flag alternates with hole plus zone, so entries next to each other differ, even
            // across holes: hole 1 zone 2 is off and hole 2 zone 0 is on. An index off by one
            // therefore shows.
            s.SetUsesWaterHeight(h, z, (h + z) % 2 == 0);
        }
}

// A failed ASSERT leaves only this helper, so one wrong entry does not flood the log and the
// calling test carries on.
void ExpectDistinct(const CCourseSettings& s, const std::string& where) {
    int t = 0;
    for (const Table& table : kTables) {
        for (int h = 1; h <= 18; ++h)
            ASSERT_EQ((s.*table.Get)(h), Value(t, h)) << where << ": " << table.Name << " hole " << h;
        ++t;
    }
    for (int h = 1; h <= 18; ++h)
        for (int z = 0; z < 3; ++z) {
            ASSERT_EQ(s.GetWaterHeight(h, z), Value(7, h, z)) << where << ": water hole " << h << " zone " << z;
            ASSERT_EQ(s.UsesWaterHeight(h, z), (h + z) % 2 == 0) << where << ": uses water " << h << "/" << z;
        }
}

// The fog multipliers default to 1 and the other values to 0 or off, so a record that was merely
// zeroed would fail here.
void ExpectDefaults(const CCourseSettings& s, const std::string& where) {
    for (int h = 1; h <= 18; ++h) {
        EXPECT_EQ(s.GetSunYaw(h), 0.0f) << where;
        EXPECT_EQ(s.GetFogPanDistMult(h), 1.0f) << where;
        EXPECT_EQ(s.GetFogSkyHeightMult(h), 1.0f) << where;
        EXPECT_EQ(s.GetWaterZoneSize(h), 0.0f) << where;
        for (int z = 0; z < 3; ++z) {
            EXPECT_EQ(s.GetWaterHeight(h, z), 0.0f) << where;
            EXPECT_FALSE(s.UsesWaterHeight(h, z)) << where;
        }
    }
}

class CourseSettingsFiles : public ::testing::Test {
protected:
    // Cleared beforehand as well, since a run that was cut short may have left files behind.
    void SetUp() override { std::filesystem::remove_all(vxtest::HomeDir() / "Settings"); }
    void TearDown() override { std::filesystem::remove_all(vxtest::HomeDir() / "Settings"); }
};

} // namespace

TEST(CourseSettings, EveryHoleAndZoneHasItsOwnEntry) {
    CCourseSettings s;
    ExpectDefaults(s, "new");
    FillDistinct(s);
    ExpectDistinct(s, "filled");

    // The first and last water entries, as the tuning tools address them.
    s.SetWaterHeight(1, 0, -7.0f);
    s.SetWaterHeight(18, 2, 9.0f);
    EXPECT_EQ(s.GetWaterHeight(1, 0), -7.0f);
    EXPECT_EQ(s.GetWaterHeight(18, 2), 9.0f);
    // The neighbours of the two changed entries must keep their filled values, 7011.5 and 7172.5.
    EXPECT_EQ(s.GetWaterHeight(1, 1), Value(7, 1, 1));
    EXPECT_EQ(s.GetWaterHeight(17, 2), Value(7, 17, 2));

    // Assignment copies the whole record.
    CCourseSettings copy;
    copy = s;
    EXPECT_EQ(copy.GetWaterHeight(18, 2), 9.0f);
    EXPECT_TRUE(copy.UsesWaterHeight(18, 2) == s.UsesWaterHeight(18, 2));
}

TEST(CourseSettings, HolesAndZonesOutsideTheCourseAreNeitherReadNorWritten) {
    CCourseSettings s;
    FillDistinct(s);
    // 0 and 19 lie just outside the range 1 to 18. The last value is the smallest int, for which
    // computing hole - 1 before the range check would overflow.
    const int badHoles[] = {0, 19, -1, 1000, -2147483647 - 1};
    for (int hole : badHoles) {
        for (const Table& t : kTables) {
            (s.*t.Set)(hole, -1.0f);
            // An outside hole reads as 0 in each table, even for the fog multipliers, whose
            // default is 1.
            EXPECT_EQ((s.*t.Get)(hole), 0.0f) << t.Name << " hole " << hole;
        }
        s.SetWaterHeight(hole, 0, -1.0f);
        s.SetUsesWaterHeight(hole, 0, true);
        EXPECT_EQ(s.GetWaterHeight(hole, 0), 0.0f);
        EXPECT_FALSE(s.UsesWaterHeight(hole, 0));
    }
    // The hole is valid here and only the zone is not. With three zones stored in a row per hole,
    // zone 3 of hole 1 would land on hole 2 zone 0, and zone -1 of hole 18 on hole 17 zone 2.
    for (int zone : {-1, 3, 100}) {
        s.SetWaterHeight(1, zone, -1.0f);
        s.SetUsesWaterHeight(18, zone, true);
        EXPECT_EQ(s.GetWaterHeight(1, zone), 0.0f);
        EXPECT_FALSE(s.UsesWaterHeight(18, zone));
    }
    // Finds a write that was not dropped but landed in some other entry.
    ExpectDistinct(s, "after writes outside");
}

TEST_F(CourseSettingsFiles, EachCourseKeepsItsOwnSettings) {
    CCourseSettings a;
    FillDistinct(a);
    ASSERT_TRUE(a.SaveForCourse(CourseA));
    CCourseSettings b;
    b.SetSunYaw(3, 1.25f);
    ASSERT_TRUE(b.SaveForCourse(CourseB));
    // A finished save must leave no temporary file beside the real one.
    EXPECT_FALSE(std::filesystem::exists(FileOf(CourseA).string() + ".tmp"));

    CCourseSettings loaded;
    ASSERT_TRUE(loaded.LoadForCourse(CourseA));
    ExpectDistinct(loaded, "course A");
    // Loads into the record that still holds course A, so anything the load does not replace would
    // show up.
    ASSERT_TRUE(loaded.LoadForCourse(CourseB));
    EXPECT_EQ(loaded.GetSunYaw(3), 1.25f);
    EXPECT_EQ(loaded.GetWaterHeight(5, 1), 0.0f) << "nothing of course A stays";

    // A course without saved settings, or no course at all, gets the defaults.
    loaded = a;
    EXPECT_FALSE(loaded.LoadForCourse(Guid("{1CBDE80A-5F0D-4C6A-AB3F-F67B4D185ECD}")));
    ExpectDefaults(loaded, "unsaved course");
    EXPECT_FALSE(loaded.SaveForCourse(GUID{}));
    // Filled again because the failed load above has reset the record; otherwise the defaults
    // would prove nothing.
    loaded = a;
    EXPECT_FALSE(loaded.LoadForCourse(GUID{}));
    ExpectDefaults(loaded, "no course");
}

TEST_F(CourseSettingsFiles, ADamagedFileGivesTheDefaults) {
    CCourseSettings saved;
    FillDistinct(saved);
    ASSERT_TRUE(saved.SaveForCourse(CourseA));
    const std::string good = vxtest::ReadFile(FileOf(CourseA));
    ASSERT_FALSE(good.empty());

    struct Damage {
        const char* name;
        std::string bytes;
    };
    std::string flipped = good;
    // Changes one bit and keeps the size, so a length check alone cannot notice it.
    flipped[good.size() / 2] ^= 0x20;
    std::string foreign = good;
    foreign[0] = 'Z';
    std::string newer = good;
    newer[4] = 2;
    // The rows cover wrong lengths in both directions, from an empty file to a single extra byte,
    // and altered content at full length.
    const Damage damages[] = {
        {"empty", ""},
        {"header only", good.substr(0, 16)},
        {"cut short", good.substr(0, good.size() - 3)},
        {"one byte more", good + "x"},
        {"flipped byte", flipped},
        {"foreign magic", foreign},
        {"newer version", newer},
        {"text", "[Course]\nSunYaw=3\n"},
    };
    for (const Damage& d : damages) {
        vxtest::WriteFile(FileOf(CourseA), d.bytes);
        // Starts from a filled copy, so the defaults expected below can only come from the failed
        // load itself.
        CCourseSettings loaded = saved;
        EXPECT_FALSE(loaded.LoadForCourse(CourseA)) << d.name;
        ExpectDefaults(loaded, d.name);
    }
}
