/*
 * Tests the registry calls on a registry that is held in memory and saved as one text file per
 * hive under VERDANIX_HOME. Changes stay in memory until a flush; ReloadRegistry saves what is
 * pending and drops the loaded state, and the files are read again at the next use. The tests rely
 * on this to show that keys and values survive a restart, and that damaged lines or a failed write
 * do not cost the good data. The fixture points VERDANIX_HOME at a fresh folder and remembers
 * opened handles so that it can close them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "platform/Registry.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own user data folder, so its own store files.
class RegistryTest : public testing::Test {
protected:
    // home must be declared before env: members are built in declaration order, and env takes its
    // value from home. Both exist before SetUp runs, so the reload there already looks in the new
    // folder.
    RegistryTest() : home(vxtest::MakeTempDir("registry")), env("VERDANIX_HOME", home.string()) {}
    void SetUp() override { platform::ReloadRegistry(); }
    void TearDown() override {
        // The results are ignored because a test may have closed a handle itself, and a second
        // close returns ERROR_INVALID_HANDLE.
        for (HKEY k : opened)
            RegCloseKey(k);
        // This runs while VERDANIX_HOME still names this test's folder, as env is destroyed after
        // TearDown. Pending changes are thus saved there and do not reach the next test's store.
        platform::ReloadRegistry();
    }

    // Opens the key if it exists, otherwise makes it with its missing parents. EXPECT is used
    // because a fatal ASSERT needs a function that returns void; if the call fails, the test goes
    // on with whatever key holds, null at the start.
    HKEY Create(const char* path, HKEY hive = HKEY_CURRENT_USER) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyEx(hive, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
        opened.push_back(key);
        return key;
    }
    // Returns the error code instead of checking it, since some tests expect a failure. Only a
    // handle that was really opened is kept for closing.
    LONG Open(const char* path, HKEY& key, HKEY hive = HKEY_CURRENT_USER) {
        LONG r = RegOpenKeyEx(hive, path, 0, KEY_READ, &key);
        if (r == ERROR_SUCCESS)
            opened.push_back(key);
        return r;
    }
    static void SetText(HKEY key, const char* name, const char* text) {
        ASSERT_EQ(RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), DWORD(std::strlen(text) + 1)),
                  ERROR_SUCCESS);
    }
    static void SetBinary(HKEY key, const char* name, const std::string& bytes) {
        ASSERT_EQ(RegSetValueEx(key, name, 0, REG_BINARY, reinterpret_cast<const BYTE*>(bytes.data()),
                                DWORD(bytes.size())),
                  ERROR_SUCCESS);
    }
    // Gives the raw bytes, embedded nulls included. Any error reads as <missing>, also a value
    // over 256 bytes, and typeOut is then left as it was.
    static std::string Query(HKEY key, const char* name, DWORD* typeOut = nullptr) {
        BYTE buffer[256];
        DWORD size = sizeof buffer, type = 0;
        if (RegQueryValueEx(key, name, nullptr, &type, buffer, &size) != ERROR_SUCCESS)
            return "<missing>";
        if (typeOut)
            *typeOut = type;
        return std::string(reinterpret_cast<char*>(buffer), size);
    }
    static std::vector<std::string> ValueNames(HKEY key) {
        std::vector<std::string> names;
        char name[64];
        for (DWORD i = 0;; ++i) {
            // RegEnumValue replaces size with the name's length, so it has to be set to the
            // buffer's size again for each index.
            DWORD size = sizeof name;
            LONG r = RegEnumValue(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
            if (r == ERROR_NO_MORE_ITEMS)
                break;
            EXPECT_EQ(r, ERROR_SUCCESS);
            EXPECT_EQ(size, std::strlen(name));
            names.push_back(name);
        }
        return names;
    }
    // What the store file holds after the frame's end (the flush).
    std::string StoreText() {
        platform::FlushRegistry();
        return vxtest::ReadFile(platform::RegistryStorePath(HKEY_CURRENT_USER)); }

    fs::path home;
    vxtest::ScopedEnv env;
    std::vector<HKEY> opened;
};

const char* const Interface = "Software\\Quorvane\\Verdanix\\Interface";

// A key path of that many "k" levels, each after a backslash.
std::string Deep(std::size_t levels) {
    // The leading backslash lets the result be appended to another path: Interface + Deep(2) ends
    // in \k\k. For a path of its own the caller cuts it off with substr(1).
    std::string path;
    for (std::size_t i = 0; i < levels; ++i)
        path += "\\k";
    return path;
}

} // namespace

TEST_F(RegistryTest, TextBinaryAndWordValuesRoundTrip) {
    HKEY key = Create(Interface);
    // The null inside the blob makes the explicit length 7 necessary; built from a plain C string
    // it would stop after the first byte.
    const std::string blob("\x01\x00\xff\x7f\n\t%", 7);
    SetBinary(key, "Panel", blob);
    SetText(key, "Host", "10.0.0.7");
    DWORD word = 0xA1B2C3D4;
    ASSERT_EQ(RegSetValueEx(key, "Count", 0, REG_DWORD, reinterpret_cast<BYTE*>(&word), 4), ERROR_SUCCESS);

    DWORD type = 0;
    EXPECT_EQ(Query(key, "panel", &type), blob); // value names ignore case
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(Query(key, "HOST", &type), std::string("10.0.0.7\0", 9));
    EXPECT_EQ(type, REG_SZ);
    DWORD read = 0, size = sizeof read;
    ASSERT_EQ(RegQueryValueEx(key, "Count", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size), ERROR_SUCCESS);
    EXPECT_EQ(read, word);
    EXPECT_EQ(type, REG_DWORD);

    // Overwrite keeps one value of that name.
    SetBinary(key, "PANEL", "ab");
    EXPECT_EQ(Query(key, "Panel"), "ab");
    // The value keeps its first spelling and its place in the list, although it was last written
    // as PANEL.
    EXPECT_EQ(ValueNames(key), (std::vector<std::string>{"Panel", "Host", "Count"}));

    // A key path matches ignoring case, and the default value has the empty name.
    HKEY again = nullptr;
    ASSERT_EQ(Open("SOFTWARE\\quorvane\\VERDANIX\\interface", again), ERROR_SUCCESS);
    EXPECT_EQ(Query(again, "Host"), std::string("10.0.0.7\0", 9));
    SetText(again, nullptr, "default");
    EXPECT_EQ(Query(key, ""), std::string("default\0", 8));
}

TEST_F(RegistryTest, QueryReportsSizesAndMissingValuesAsWindowsDoes) {
    HKEY key = Create(Interface);
    SetBinary(key, "Blob", std::string(10, 'z'));

    DWORD size = 0;
    // A null buffer makes this a size query, which succeeds. A buffer that is too small fails
    // below but reports the same needed size, 10.
    EXPECT_EQ(RegQueryValueEx(key, "Blob", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 10u);
    BYTE small[4];
    size = sizeof small;
    EXPECT_EQ(RegQueryValueEx(key, "Blob", nullptr, nullptr, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(RegQueryValueEx(key, "Blob", nullptr, nullptr, small, nullptr), ERROR_INVALID_PARAMETER);

    size = sizeof small;
    EXPECT_EQ(RegQueryValueEx(key, "Missing", nullptr, nullptr, small, &size), ERROR_FILE_NOT_FOUND);
    HKEY none = nullptr;
    EXPECT_EQ(Open("Software\\Quorvane\\Verdanix\\Nothing", none), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(RegSetValueEx(key, "x", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, EnumerationOfValuesAndSubKeys) {
    HKEY key = Create(Interface);
    EXPECT_TRUE(ValueNames(key).empty());
    for (const char* name : {"Zeta", "alpha", "Mid"})
        SetText(key, name, name);
    EXPECT_EQ(ValueNames(key), (std::vector<std::string>{"Zeta", "alpha", "Mid"}));

    char name[3];
    DWORD nameSize = sizeof name;
    EXPECT_EQ(RegEnumValue(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    char longName[16];
    BYTE data[2];
    DWORD dataSize = sizeof data, type = 0;
    nameSize = sizeof longName;
    // Here the name fits but the data does not: Mid is stored as 4 bytes with its terminator, and
    // data holds 2. The needed size comes back in dataSize.
    EXPECT_EQ(RegEnumValue(key, 2, longName, &nameSize, nullptr, &type, data, &dataSize), ERROR_MORE_DATA);
    EXPECT_EQ(dataSize, 4u);

    for (const char* sub : {"Camera", "beta", "Alpha"})
        Create((std::string(Interface) + "\\" + sub).c_str());
    std::vector<std::string> keys;
    for (DWORD i = 0;; ++i) {
        char buf[32];
        DWORD size = sizeof buf;
        LONG r = RegEnumKeyEx(key, i, buf, &size, nullptr, nullptr, nullptr, nullptr);
        if (r != ERROR_SUCCESS) {
            EXPECT_EQ(r, ERROR_NO_MORE_ITEMS);
            break;
        }
        keys.push_back(buf);
    }
    // Sub-keys come sorted without regard to case, unlike values, which keep the order they were
    // added in. A case-sensitive sort would put Camera before beta.
    EXPECT_EQ(keys, (std::vector<std::string>{"Alpha", "beta", "Camera"}));
}

TEST_F(RegistryTest, DeletingValuesAndKeys) {
    HKEY key = Create(Interface);
    SetText(key, "a", "1");
    SetText(key, "b", "2");
    EXPECT_EQ(RegDeleteValue(key, "A"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, "a"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ValueNames(key), (std::vector<std::string>{"b"}));

    HKEY camera = Create("Software\\Quorvane\\Verdanix\\Interface\\Camera");
    Create("Software\\Quorvane\\Verdanix\\Interface\\Camera\\Deep");
    SetText(camera, "0", "view");
    HKEY verdanix = Create("Software\\Quorvane\\Verdanix");
    // A key with sub-keys is not deleted by RegDeleteKey, only by RegDeleteTree.
    EXPECT_EQ(RegDeleteKey(verdanix, "Interface\\Camera"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKey(verdanix, "interface\\camera\\deep"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(verdanix, "Interface\\Camera\\Deep"), ERROR_FILE_NOT_FOUND);
    // The nested key is made again so that RegDeleteTree has more than one level to remove.
    Create("Software\\Quorvane\\Verdanix\\Interface\\Camera\\Deep");
    EXPECT_EQ(RegDeleteTree(verdanix, "Interface"), ERROR_SUCCESS);

    HKEY gone = nullptr;
    EXPECT_EQ(Open(Interface, gone), ERROR_FILE_NOT_FOUND);
    // Handles to a deleted key fail cleanly.
    EXPECT_EQ(Query(camera, "0"), "<missing>");
    EXPECT_EQ(RegSetValueEx(camera, "0", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2), ERROR_KEY_DELETED);
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED); // a hive's root stays
    // After the reload the deletion must still hold and the parent key must still be there, so the
    // saved store has to agree with memory.
    platform::ReloadRegistry();
    EXPECT_EQ(Open(Interface, gone), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Open("Software\\Quorvane\\Verdanix", gone), ERROR_SUCCESS);
}

TEST_F(RegistryTest, KeyHandlesAreNeverReused) {
    HKEY first = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, Interface, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &first, nullptr),
              ERROR_SUCCESS);
    SetText(first, "v", "1");
    EXPECT_EQ(RegCloseKey(first), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(first), ERROR_INVALID_HANDLE); // double close is harmless

    HKEY other = Create("Software\\Quorvane\\Verdanix\\Users");
    EXPECT_NE(other, first);
    // The stale copy reaches nothing, in particular not the key opened since.
    EXPECT_EQ(RegSetValueEx(first, "w", 0, REG_SZ, reinterpret_cast<const BYTE*>("2"), 2), ERROR_INVALID_HANDLE);
    EXPECT_TRUE(ValueNames(other).empty());
    // Closing a predefined hive handle succeeds but does not shut the hive: the create below still
    // works through it.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);

    DWORD disposition = 0;
    HKEY again = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, Interface, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &again, &disposition),
              ERROR_SUCCESS);
    opened.push_back(again);
    // Closing the handle did not delete the key, so the create call only opens it, under a new
    // handle.
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    EXPECT_NE(again, first);
}

TEST_F(RegistryTest, ValuesPersistAcrossAReloadInBothHives) {
    SetBinary(Create(Interface), "Shade", std::string("\x10\x20\x30", 3));
    SetText(Create("Software\\Quorvane\\Verdanix", HKEY_LOCAL_MACHINE), "InstallPath", "C:\\Games");
    Create("Software\\Quorvane\\Verdanix\\Empty");
    for (HKEY k : opened)
        RegCloseKey(k);
    opened.clear();

    // No flush is called first, so the changes must be saved by the time the reload drops the
    // state in memory.
    platform::ReloadRegistry();
    HKEY key = nullptr;
    ASSERT_EQ(Open(Interface, key), ERROR_SUCCESS);
    EXPECT_EQ(Query(key, "Shade"), std::string("\x10\x20\x30", 3));
    ASSERT_EQ(Open("Software\\Quorvane\\Verdanix", key, HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
    EXPECT_EQ(Query(key, "InstallPath"), std::string("C:\\Games\0", 9));
    EXPECT_EQ(Open("Software\\Quorvane\\Verdanix\\Empty", key), ERROR_SUCCESS); // an empty key is kept too
    EXPECT_EQ(Open(Interface, key, HKEY_LOCAL_MACHINE), ERROR_FILE_NOT_FOUND);   // hives are apart

    EXPECT_TRUE(fs::exists(home / "registry-hkcu.txt"));
    EXPECT_TRUE(fs::exists(home / "registry-hklm.txt"));
    // A leftover .tmp file would mean that a save did not finish its rename into place.
    for (const auto& entry : fs::directory_iterator(home))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(RegistryTest, DamagedStoreLinesAreSkippedAndTheRestKept) {
    // A V line holds, between tabs, the key path, the value name, the type, the byte count and the
    // data in hex; a K line holds only a key path. In good2, type 1 (REG_SZ) with the 4 bytes 42
    // 6f 62 00 reads as Bob and its terminator.
    const std::string good1 = "V\tSoftware\\Quorvane\\Verdanix\\Interface\tGood\t3\t2\tabcd\n";
    const std::string good2 = "V\tSoftware\\Quorvane\\Verdanix\\Users\tDefault\t1\t4\t426f6200\n";
    // Among the faults are data that is not hex, a count that does not match the data, missing
    // fields, a bad % escape, an empty path part, an overlong key name, a count of 2^63 and a null
    // inside a name. Interface is itself four levels deep, so adding REG_MAX_KEY_DEPTH levels goes
    // four past the limit. One good line stands before the damage and one after most of it, so a
    // bad line must not end the reading.
    std::string store = "VERDANIX-REGISTRY\t1\tHKEY_CURRENT_USER\n" + good1 +
                        "V\tSoftware\\Quorvane\\Verdanix\\Interface\tBadHex\t3\t2\tzz00\n"
                        "V\tSoftware\\Quorvane\\Verdanix\\Interface\tShort\t3\t4\tabcd\n"
                        "V\tSoftware\\Quorvane\\Verdanix\\Interface\tNoData\t3\n"
                        "V\tSoftware\\Quorvane\\Verdanix\\Interface\tBadType\tx\t1\t00\n"
                        "V\tSoftware\\Quorvane\\%Z1\tBadEscape\t3\t1\t00\n"
                        "V\tSoftware\\\\Double\tEmptyPart\t3\t1\t00\n"
                        "K\t" + std::string(300, 'k') + "\n"
                        "V\tSoftware\\Quorvane\\Verdanix\\Interface\tHuge\t3\t9223372036854775808\t\n"
                        "V\tSoftware\\Quorvane\\Verdanix\\Interface\tNul%00Name\t1\t1\t41\n"
                        "K\tSoftware\\Quorvane\\Verdanix\\Interface\\Nul%00Key\n"
                        "K\t" + Interface + Deep(REG_MAX_KEY_DEPTH) + "\n"
                        "Q\tnonsense\n" +
                        std::string("\x00\xff\xfe garbage\r\n", 13) + good2 +
                        "V\tSoftware\\Quorvane\\Verdanix\\Interface\tCut\t3\t8\t0102"; // cut mid-line at the end
    // No reload is needed here: after the one in SetUp the store is read at first use, which is
    // the Open below.
    vxtest::WriteFile(home / "registry-hkcu.txt", store);

    HKEY iface = nullptr, users = nullptr;
    ASSERT_EQ(Open(Interface, iface), ERROR_SUCCESS);
    ASSERT_EQ(Open("Software\\Quorvane\\Verdanix\\Users", users), ERROR_SUCCESS);
    EXPECT_EQ(Query(iface, "Good"), "\xab\xcd");
    EXPECT_EQ(Query(users, "Default"), std::string("Bob\0", 4));
    EXPECT_EQ(ValueNames(iface), (std::vector<std::string>{"Good"}));
    char name[300];
    DWORD nameSize = sizeof name;
    // The K lines with a null in the name or too many levels must leave no partial sub-keys
    // behind.
    EXPECT_EQ(RegEnumKeyEx(iface, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

    // The next write stores the surviving values cleanly.
    SetText(users, "Game", "g");
    platform::ReloadRegistry();
    opened.clear();
    ASSERT_EQ(Open(Interface, iface), ERROR_SUCCESS);
    ASSERT_EQ(Open("Software\\Quorvane\\Verdanix\\Users", users), ERROR_SUCCESS);
    EXPECT_EQ(Query(iface, "Good"), "\xab\xcd");
    EXPECT_EQ(ValueNames(users), (std::vector<std::string>{"Default", "Game"}));
    EXPECT_EQ(StoreText().find("garbage"), std::string::npos);
}

TEST_F(RegistryTest, EmptyOrBinaryJunkStoreReadsAsEmpty) {
    // Each turn ends by creating Interface, so the failed Open in the next turn shows that the
    // damaged file was read and not the old state.
    for (const std::string& junk : {std::string(), std::string("\0\0\0\0", 4), std::string(5000, '\t'),
                                   std::string("VERDANIX-REGISTRY\t99\n")}) {
        platform::FlushRegistry(); // the last run's key is on disk before the file is damaged
        vxtest::WriteFile(home / "registry-hkcu.txt", junk);
        platform::ReloadRegistry();
        HKEY key = nullptr;
        EXPECT_EQ(Open(Interface, key), ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(Create(Interface) != nullptr, true);
    }
}

TEST_F(RegistryTest, AFailedWriteIsReportedAndKeptForTheNextFlush) {
    HKEY key = Create(Interface);
    SetText(key, "Kept", "yes");
    ASSERT_TRUE(platform::FlushRegistry());
    // Put a folder where the store file goes: the rename into place cannot succeed.
    fs::remove(home / "registry-hkcu.txt");
    fs::create_directories(home / "registry-hkcu.txt");
    SetText(key, "Late", "x");
    // The unsaved changes now hold both an added and a deleted value, so the last check can tell a
    // full save from a partial one.
    EXPECT_EQ(RegDeleteValue(key, "Kept"), ERROR_SUCCESS);
    EXPECT_EQ(RegFlushKey(key), ERROR_WRITE_FAULT);
    EXPECT_FALSE(platform::FlushRegistry());
    // Nothing is lost: the change stays in memory and reaches the disk once it can.
    EXPECT_EQ(Query(key, "Late"), std::string("x\0", 2));
    fs::remove(home / "registry-hkcu.txt");
    // The frame's flush does not try a failed hive again every frame, only once it changes
    // again; an explicit flush (exit, a crash report, RegFlushKey) always tries.
    EXPECT_FALSE(platform::FlushRegistry(false));
    EXPECT_FALSE(fs::exists(home / "registry-hkcu.txt"));
    EXPECT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    platform::ReloadRegistry();
    opened.clear();
    ASSERT_EQ(Open(Interface, key), ERROR_SUCCESS);
    EXPECT_EQ(ValueNames(key), (std::vector<std::string>{"Late"}));
}

// Changes reach the store file at the next flush, once however many there were, and a change
// that puts back what the file holds writes nothing.
TEST_F(RegistryTest, StoreIsWrittenOncePerFlushAndOnlyWhenItsTextChanged) {
    HKEY key = Create(Interface);
    SetText(key, "Pos", "a");
    ASSERT_TRUE(platform::FlushRegistry());
    const std::string written = StoreText();
    struct Case {
        const char* Name;
        std::function<void()> Change;
        std::uint64_t Writes;
    };
    // The cases share one key and run in order: the first two rely on Pos being "a" in the file,
    // the fourth leaves it at "z" after 25 changes, and the last deletes it. Writes is how many
    // store writes the flush may make.
    const Case cases[] = {
        {"same value again", [&] { SetText(key, "Pos", "a"); }, 0},
        {"changed and put back", [&] { SetText(key, "Pos", "b"); SetText(key, "Pos", "a"); }, 0},
        {"a new key created and deleted", [&] {
             Create("Software\\Quorvane\\Verdanix\\Interface\\Tmp");
             EXPECT_EQ(RegDeleteKey(key, "Tmp"), ERROR_SUCCESS);
         }, 0},
        {"many changes in one frame", [&] {
             for (char c = 'b'; c <= 'z'; ++c) {
                 const char text[2] = {c, 0};
                 SetText(key, "Pos", text);
             }
         }, 1},
        {"a value deleted", [&] { EXPECT_EQ(RegDeleteValue(key, "Pos"), ERROR_SUCCESS); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::uint64_t before = platform::RegistryStoreWrites();
        c.Change();
        EXPECT_EQ(platform::RegistryStoreWrites(), before) << "written before the flush";
        EXPECT_TRUE(platform::FlushRegistry());
        EXPECT_EQ(platform::RegistryStoreWrites() - before, c.Writes);
        EXPECT_TRUE(platform::FlushRegistry());
        EXPECT_EQ(platform::RegistryStoreWrites() - before, c.Writes);
    }
    EXPECT_NE(StoreText(), written);
}

TEST_F(RegistryTest, KeysAsDeepAsAllowedSaveAndReloadAndDeeperOnesAreRefused) {
    // The deepest key allowed, made and written in one call, then read back from the store.
    const std::string deepest = Deep(REG_MAX_KEY_DEPTH).substr(1);
    HKEY key = Create(deepest.c_str());
    SetText(key, "Bottom", "b");
    HKEY deeper = nullptr;
    // Depth is counted from the hive's root and not from the handle, so one more level is refused
    // both through the deepest key's handle and by full path.
    EXPECT_EQ(RegCreateKeyEx(key, "one", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &deeper, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, (deepest + "\\one").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &deeper, nullptr),
              ERROR_INVALID_PARAMETER);
    platform::ReloadRegistry();
    opened.clear();
    ASSERT_EQ(Open(deepest.c_str(), key), ERROR_SUCCESS);
    EXPECT_EQ(Query(key, "Bottom"), std::string("b\0", 2));
    // Deleting the tree leaves the hive's root alone.
    EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "k"), ERROR_SUCCESS);
    EXPECT_EQ(Open("k", key), ERROR_FILE_NOT_FOUND);
}
