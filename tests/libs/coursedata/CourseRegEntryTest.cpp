// Catalogue entries of custom courses read from their registry entries, and the installed
// courses taken when there is no entry.
#include <gtest/gtest.h>

#include <string>

#include "interfaces/CourseInfo.h"
#include "interfaces/GUIDUtils.h"
#include "platform/Registry.h"
#include "common/CourseTestSupport.h"

namespace {

const char* const KeyPath = "Software\\Quorvane\\Verdanix\\Courses\\regtest";
const char* const CustomGuidText = "{5D2C7E10-0B0A-4C1F-9A55-0123456789AB}";

class CourseRegEntryTest : public ::testing::Test {
protected:
    // Cleared before each test as well as after, so that an entry left by an interrupted run
    // cannot be found. The result is not checked, because there may be nothing to delete.
    void SetUp() override { RegDeleteTree(HKEY_CURRENT_USER, COURSES_REGISTRY_KEY); }
    void TearDown() override { RegDeleteTree(HKEY_CURRENT_USER, COURSES_REGISTRY_KEY); }

    // Writes a value; text values with their terminating zero, as the registry keeps them.
    static void Set(const char* name, const std::string& text, DWORD type = REG_SZ, bool terminate = true) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, KeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueEx(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>(text.size() + (terminate ? 1 : 0))),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    // The complete entry that the reading test accepts and from which each damaged case starts.
    static void SetWholeEntry() {
        Set(COURSE_VALUE_NAME, "Harbour Links");
        Set(COURSE_VALUE_FILENAME, "C:\\Users\\me\\Courses\\regtest.zcc");
        Set(COURSE_VALUE_GUID, CustomGuidText);
    }
};

} // namespace

TEST_F(CourseRegEntryTest, ACustomCourseComesFromItsEntry) {
    SetWholeEntry();
    CourseRegEntry entry(HKEY_CURRENT_USER, KeyPath, Guid(CustomGuidText));
    ASSERT_TRUE(entry.IsOpen());
    CourseInfoC info;
    // The GUID goes in twice: once to open the entry and once to Init, which refuses an entry that
    // belongs to another course.
    ASSERT_TRUE(info.Init(entry, Guid(CustomGuidText)));
    EXPECT_STREQ(info.GetName(), "Harbour Links");
    EXPECT_STREQ(info.GetFileName(), "C:\\Users\\me\\Courses\\regtest.zcc");
    EXPECT_EQ(info.GetGuid(), Guid(CustomGuidText));
    EXPECT_TRUE(info.IsCompositeCourse());
    EXPECT_FALSE(info.InHouseCourse());
}

TEST_F(CourseRegEntryTest, ADamagedEntryGivesNothing) {
    struct Case {
        const char* what;
        // Runs after SetWholeEntry and changes the stored values; an empty function leaves the
        // entry whole, so that only the GUID asked for is wrong.
        void (*damage)();
        const char* askedGuid;
    };
    // The first case asks for an installed course, yet an existing entry does not fall back to it.
    // An overlong name without its zero takes MAX_CUSTOM_COURSE_NAME + 1 bytes, just as many as
    // the longest allowed name with its zero, so the stored size alone cannot tell them apart. The
    // zero GUID is also the one asked for, so it is refused for being zero and not for a mismatch.
    const Case cases[] = {
        {"another course's GUID asked", [] {}, QuillonHeathGuid},
        {"no name", [] { RegDeleteTree(HKEY_CURRENT_USER, KeyPath); Set(COURSE_VALUE_FILENAME, "x.zcc"); Set(COURSE_VALUE_GUID, CustomGuidText); }, CustomGuidText},
        {"empty name", [] { Set(COURSE_VALUE_NAME, ""); }, CustomGuidText},
        {"name stored as bytes", [] { Set(COURSE_VALUE_NAME, "Harbour", REG_BINARY); }, CustomGuidText},
        {"overlong name", [] { Set(COURSE_VALUE_NAME, std::string(MAX_CUSTOM_COURSE_NAME + 1, 'n')); }, CustomGuidText},
        {"overlong name without its zero", [] { Set(COURSE_VALUE_NAME, std::string(MAX_CUSTOM_COURSE_NAME + 1, 'n'), REG_SZ, false); }, CustomGuidText},
        {"path too long", [] { Set(COURSE_VALUE_FILENAME, std::string(MAX_PATH, 'p')); }, CustomGuidText},
        {"GUID that is no GUID", [] { Set(COURSE_VALUE_GUID, "{not-a-guid}"); }, CustomGuidText},
        {"zero GUID", [] { Set(COURSE_VALUE_GUID, "{00000000-0000-0000-0000-000000000000}"); }, "{00000000-0000-0000-0000-000000000000}"},
    };
    for (const Case& c : cases) {
        SetWholeEntry();
        c.damage();
        CourseRegEntry entry(HKEY_CURRENT_USER, KeyPath, Guid(c.askedGuid));
        CourseInfoC info;
        EXPECT_FALSE(info.Init(entry, Guid(c.askedGuid))) << c.what;
        EXPECT_STREQ(info.GetName(), "") << c.what << ": the entry stays as it was";
        // Removes the whole key, so no value of this case reaches the next one.
        RegDeleteTree(HKEY_CURRENT_USER, KeyPath);
    }
}

TEST_F(CourseRegEntryTest, WithoutAnEntryTheInstalledCourseIsTaken) {
    CourseRegEntry missing(HKEY_CURRENT_USER, KeyPath, Guid(QuillonHeathGuid));
    // SetUp has removed the key, so the entry is not open and Init can only go by the GUID.
    ASSERT_FALSE(missing.IsOpen());
    CourseInfoC info;
    ASSERT_TRUE(info.Init(missing, Guid(QuillonHeathGuid)));
    EXPECT_STREQ(info.GetName(), "Quillon Heath");
    EXPECT_TRUE(info.InHouseCourse());

    CourseInfoC unknown;
    // With neither an entry nor an installed course of this GUID, Init fails.
    EXPECT_FALSE(unknown.Init(missing, Guid(CustomGuidText)));
}
