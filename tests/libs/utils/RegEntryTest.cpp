/*
 * Checks registry access through RegEntry, which opens a key that exists, and CreateRegEntry,
 * which also makes a missing one. The fixture points VERDANIX_HOME at a new temporary folder and
 * reloads the registry around each test, so that no test sees another's keys. Values are set,
 * read, listed and deleted through an entry, and some tests open a second entry on the same key to
 * see what was stored. Copies of an entry share one handle, so closing one affects the others.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "interfaces/RegEntry.h"

namespace {

class RegEntryTest : public testing::Test {
protected:
    // The variable is set before SetUp runs and restored after TearDown, so both reloads happen
    // while it names the temporary folder.
    RegEntryTest() : env("VERDANIX_HOME", vxtest::MakeTempDir("regentry").string()) {}
    void SetUp() override { platform::ReloadRegistry(); }
    void TearDown() override { platform::ReloadRegistry(); }

    // Goes on from wherever the entry's walk stands and leaves it at the end, so a second call on
    // the same entry finds nothing. The buffer size limits which names can come back.
    static std::vector<std::string> Names(RegEntry& entry, DWORD bufferSize = 64) {
        std::vector<std::string> names;
        std::vector<char> buffer(bufferSize);
        while (entry.NextValue(buffer.data(), bufferSize))
            names.emplace_back(buffer.data());
        return names;
    }

    vxtest::ScopedEnv env;
};

const char* const Interface = "Software\\Quorvane\\Verdanix\\Interface";

} // namespace

TEST_F(RegEntryTest, GetValueCountsBytesAndGivesZeroWhenMissingOrTooBig) {
    CreateRegEntry entry(HKEY_CURRENT_USER, Interface);
    ASSERT_TRUE(entry.IsOpen());
    int shade = 0x00336699;
    ASSERT_TRUE(entry.SetValue("Shade", &shade, sizeof shade, REG_BINARY));
    BYTE flag = 1;
    ASSERT_TRUE(entry.SetValue("Flag", &flag, 1, REG_BINARY));
    const char host[] = "192.168.1.9";
    ASSERT_TRUE(entry.SetValue("Host", host, sizeof host, REG_SZ));

    int read = 0;
    EXPECT_EQ(entry.GetValue("Shade", &read, sizeof read), 4u);
    EXPECT_EQ(read, shade);
    EXPECT_EQ(entry.GetValue("Flag", &read, sizeof read), 1u); // a caller wanting 4 bytes sees 1
    EXPECT_EQ(entry.GetValue("Missing", &read, sizeof read), 0u);
    char small[4];
    EXPECT_EQ(entry.GetValue("Host", small, sizeof small), 0u); // does not fit
    char text[32];
    // Value names match without regard to case. The count includes the terminator, because the
    // value was stored with its full array size: 11 characters and a zero make 12 bytes.
    EXPECT_EQ(entry.GetValue("host", text, sizeof text), sizeof host);
    EXPECT_STREQ(text, host);
    EXPECT_TRUE(entry.DoesValueExist("HOST"));
    EXPECT_FALSE(entry.DoesValueExist("Missing"));
    EXPECT_TRUE(entry.DeleteValue("Host"));
    EXPECT_FALSE(entry.DoesValueExist("Host"));
}

TEST_F(RegEntryTest, MissingKeyIsClosedAndHarmless) {
    RegEntry entry(HKEY_CURRENT_USER, "Software\\Quorvane\\Verdanix\\Nowhere");
    EXPECT_FALSE(entry.IsOpen());
    int value = 7;
    EXPECT_EQ(entry.GetValue("x", &value, sizeof value), 0u);
    EXPECT_FALSE(entry.SetValue("x", &value, sizeof value, REG_BINARY));
    char name[16];
    EXPECT_FALSE(entry.NextValue(name, sizeof name));
    EXPECT_FALSE(entry.DeleteKey("y"));
    EXPECT_FALSE(entry.Close());
    // Opening never creates the key.
    RegEntry again(HKEY_CURRENT_USER, "Software\\Quorvane\\Verdanix\\Nowhere");
    EXPECT_FALSE(again.IsOpen());
}

TEST_F(RegEntryTest, IndexedValuesStayApartFromPlainNames) {
    CreateRegEntry entry(HKEY_CURRENT_USER, Interface);
    int a = 1, b = 2, c = 3;
    ASSERT_TRUE(entry.SetValue("View", 0, &a, 4, REG_BINARY));
    ASSERT_TRUE(entry.SetValue("View", 1, &b, 4, REG_BINARY));
    // Index 1 of View and the plain name View1 must be different values. If the index were simply
    // appended to the name, this write would replace b, and reading index 1 below would give 3
    // instead of 2.
    ASSERT_TRUE(entry.SetValue("View1", &c, 4, REG_BINARY));
    int read = 0;
    EXPECT_EQ(entry.GetValue("View", &read, 4), 4u);
    EXPECT_EQ(read, 1); // index 0 is the plain name
    EXPECT_EQ(entry.GetValue("View", 1, &read, 4), 4u);
    EXPECT_EQ(read, 2);
    EXPECT_EQ(entry.GetValue("View1", &read, 4), 4u);
    EXPECT_EQ(read, 3);
    EXPECT_EQ(entry.GetValue("View", 2, &read, 4), 0u);
}

TEST_F(RegEntryTest, NextValueWalksTheNamesOnce) {
    CreateRegEntry empty(HKEY_CURRENT_USER, "Software\\Quorvane\\Verdanix\\Contacts");
    char name[32];
    EXPECT_FALSE(empty.NextValue(name, sizeof name)); // false at once

    CreateRegEntry entry(HKEY_CURRENT_USER, Interface);
    BYTE one = 1;
    for (const char* n : {"First", "AVeryLongValueNameIndeed", "Last"})
        ASSERT_TRUE(entry.SetValue(n, &one, 1, REG_BINARY));
    EXPECT_EQ(Names(entry), (std::vector<std::string>{"First", "AVeryLongValueNameIndeed", "Last"}));
    EXPECT_FALSE(entry.NextValue(name, sizeof name)); // stays at the end

    RegEntry fresh(HKEY_CURRENT_USER, Interface); // a fresh entry starts at the first
    // Eight bytes hold First and Last with their terminators but not the 24-character name between
    // them. Skipping it must not end the walk, or Last would be lost.
    EXPECT_EQ(Names(fresh, 8), (std::vector<std::string>{"First", "Last"})); // too long to fit: passed over
}

TEST_F(RegEntryTest, DeleteKeyRemovesASubKeyWithItsContents) {
    CreateRegEntry camera(HKEY_CURRENT_USER, "Software\\Quorvane\\Verdanix\\Interface\\Camera");
    BYTE view[58] = {};
    ASSERT_TRUE(camera.SetValue("0", view, sizeof view, REG_BINARY));
    CreateRegEntry deeper(HKEY_CURRENT_USER, "Software\\Quorvane\\Verdanix\\Interface\\Camera\\Old");
    camera.Close();
    deeper.Close();

    RegEntry iface(HKEY_CURRENT_USER, Interface);
    EXPECT_TRUE(iface.DeleteKey("CAMERA"));
    EXPECT_FALSE(iface.DeleteKey("Camera"));
    // An empty name must not be taken to mean the key itself, which is why iface is checked to be
    // still open at the end.
    EXPECT_FALSE(iface.DeleteKey(""));
    EXPECT_FALSE(RegEntry(HKEY_CURRENT_USER, "Software\\Quorvane\\Verdanix\\Interface\\Camera").IsOpen());
    EXPECT_TRUE(iface.IsOpen());
}

TEST_F(RegEntryTest, CopiesShareTheKeyAndAStaleCopyIsHarmless) {
    CreateRegEntry original(HKEY_CURRENT_USER, Interface);
    int value = 5;
    {
        // The copy holds the same handle and its destructor closes it. After this scope the
        // original is left with a closed key although nobody closed it directly, so its reads give
        // 0 and its writes fail.
        RegEntry copy = original;
        EXPECT_EQ(copy.GetKey(), original.GetKey());
        EXPECT_TRUE(copy.SetValue("FromCopy", &value, 4, REG_BINARY));
    } // the copy closes the shared key
    int read = 0;
    EXPECT_EQ(original.GetValue("FromCopy", &read, 4), 0u);
    EXPECT_FALSE(original.SetValue("Late", &value, 4, REG_BINARY));

    // A key opened since gets a handle of its own, never the one closed.
    CreateRegEntry other(HKEY_CURRENT_USER, "Software\\Quorvane\\Verdanix\\Users");
    // If the closed handle were given out again, the stale original would reach the Users key, and
    // the close on the next line would shut it under its new owner.
    EXPECT_NE(other.GetKey(), original.GetKey());
    EXPECT_FALSE(original.Close()); // a second close on the shared handle fails quietly
    EXPECT_TRUE(other.Close());

    // The value outlives the handle it was written through, so a new entry on the same key reads
    // it back.
    RegEntry reopened(HKEY_CURRENT_USER, Interface);
    EXPECT_EQ(reopened.GetValue("FromCopy", &read, 4), 4u);
    EXPECT_EQ(read, 5);
}
