/*
 * Exercises Windows-style file calls against a real directory tree on a case-sensitive native file
 * system. The fixture tests mostly prepare and inspect files through native paths while handing
 * Windows paths to the calls under test, so each result is checked from the other side. Error
 * codes are read straight after the failing call, since a later call may replace the last error.
 * Wildcard matching and the choice of data and install folders are tested without a tree, the
 * latter by setting environment variables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "common/TestSupport.h"
#include "platform/Files.h"
#include "platform/System.h"

namespace fs = std::filesystem;

namespace {

std::string Win(const fs::path& p) { return platform::ToWindowsPath(p.string()); }

// A failed conversion is recorded without stopping the test; the caller then compares whatever is
// left in out.
std::string Native(const std::string& windowsPath) {
    std::string out;
    EXPECT_TRUE(platform::ToNativePath(windowsPath.c_str(), out)) << windowsPath;
    return out;
}

// A small tree whose names carry mixed case: Root/Data/Players/Bob.PLR, Root/Bin/KZ.ini.
class FilesTest : public testing::Test {
protected:
    // Runs before each FilesTest case. Nothing else creates Data/Players or Bin, so the tests
    // depend on WriteFile making missing parent folders.
    void SetUp() override {
        root = vxtest::MakeTempDir("files");
        vxtest::WriteFile(root / "Data" / "Players" / "Bob.PLR", "bob");
        vxtest::WriteFile(root / "Bin" / "KZ.ini", "[KZ]\n");
    }
    fs::path root;
};

// Returns names in the order the search delivers them, which lets callers check sorting too. An
// empty result means the search could not be opened.
std::vector<std::string> FindAll(const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATA data;
    HANDLE h = FindFirstFile(pattern.c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFile has already filled data with the first match, so it is stored before asking
    // for the next one.
    do
        names.push_back(data.cFileName);
    while (FindNextFile(h, &data));
    // Tells a normal end of the listing from a failure midway, and is read before FindClose can
    // change the last error.
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(h));
    return names;
}

} // namespace

TEST_F(FilesTest, WindowsPathsMapToExistingNativeNamesIgnoringCase) {
    // Relative paths resolve against the install folder, so pointing it at root makes
    // "bin\\kz.INI" land on Root/Bin/KZ.ini.
    vxtest::ScopedEnv install("VERDANIX_INSTALL_DIR", root.string());
    std::string base = Win(root);
    // In the case with "\\data\\x\\..\\.\\players", x does not exist on disk, yet ".." cancels it
    // and "." vanishes, leaving data\\players.
    struct Case {
        std::string windowsPath;
        fs::path expected;
    } cases[] = {
        {base + "\\Data\\Players\\Bob.PLR", root / "Data/Players/Bob.PLR"},  // exact
        {base + "\\data\\PLAYERS\\bob.plr", root / "Data/Players/Bob.PLR"},  // each component by case
        {base + "\\\\data//players\\bob.plr", root / "Data/Players/Bob.PLR"}, // mixed and repeated separators
        {base + "\\data\\x\\..\\.\\players\\bob.plr", root / "Data/Players/Bob.PLR"},
        {"C:" + base + "\\DATA\\players", root / "Data/Players"}, // a drive prefix is dropped
        {"bin\\kz.INI", root / "Bin/KZ.ini"},                     // relative to the install folder
        {base + "\\DATA\\new folder\\New.txt", root / "Data/new folder/New.txt"}, // missing parts as written
        {base + "\\data\\players\\", root / "Data/Players"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Native(c.windowsPath), c.expected.string()) << c.windowsPath;
}

TEST_F(FilesTest, ExactNameWinsOverACaseVariant) {
    // Data now holds both Players and players. A lookup that took the first name equal but for
    // case could enter the wrong one, and each file exists in just one of them.
    vxtest::WriteFile(root / "Data" / "players" / "x.txt", "lower");
    EXPECT_EQ(Native(Win(root) + "\\Data\\players\\x.txt"), (root / "Data/players/x.txt").string());
    EXPECT_EQ(Native(Win(root) + "\\Data\\Players\\Bob.PLR"), (root / "Data/Players/Bob.PLR").string());
}

TEST_F(FilesTest, OverLongPathsFailClearly) {
    // The last component alone has MAX_PATH characters, so the path is too long however short the
    // temporary root is.
    std::string longPath = Win(root) + "\\" + std::string(MAX_PATH, 'a');
    std::string out = "unchanged";
    EXPECT_FALSE(platform::ToNativePath(longPath.c_str(), out));
    EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
    // A failed conversion leaves the output string as it was.
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(GetFileAttributes(longPath.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(CreateDirectory(longPath.c_str(), nullptr));
    EXPECT_FALSE(PathFileExists(longPath.c_str()));
    WIN32_FIND_DATA data;
    EXPECT_EQ(FindFirstFile((longPath + "\\*").c_str(), &data), INVALID_HANDLE_VALUE);
    std::string bytes;
    EXPECT_FALSE(platform::ReadWholeFile(longPath, bytes));
    EXPECT_FALSE(platform::WriteFileAtomic(longPath, "x"));
    EXPECT_FALSE(platform::ToNativePath(nullptr, out));

    // One character below the limit is still a path.
    std::string fits = "\\" + std::string(MAX_PATH - 2, 'b');
    EXPECT_TRUE(platform::ToNativePath(fits.c_str(), out));
}

TEST_F(FilesTest, FolderCalls) {
    std::string base = Win(root);
    std::string folder = base + "\\Saves";
    EXPECT_TRUE(CreateDirectory(folder.c_str(), nullptr));
    // Differs from Saves only in case, so it must collide instead of creating a second folder
    // beside it.
    EXPECT_FALSE(CreateDirectory((base + "\\saves").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // Only the last component is ever created; the missing parent No makes the call fail.
    EXPECT_FALSE(CreateDirectory((base + "\\No\\Such").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    EXPECT_EQ(GetFileAttributes(folder.c_str()), FILE_ATTRIBUTE_DIRECTORY);
    // INVALID_FILE_ATTRIBUTES has all bits set, including the directory bit, so a failed lookup
    // would not pass here either.
    EXPECT_EQ(GetFileAttributes((base + "\\bin\\kz.ini").c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_NE(GetFileAttributes((base + "\\bin\\kz.ini").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributes((base + "\\missing").c_str()), INVALID_FILE_ATTRIBUTES);

    // One file inside is enough to block RemoveDirectory; it has to be deleted before the removal
    // further down can succeed.
    vxtest::WriteFile(root / "Saves" / "a.zsg", "a");
    EXPECT_FALSE(RemoveDirectory(folder.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
    EXPECT_FALSE(DeleteFile(folder.c_str())); // a folder is not a file
    EXPECT_TRUE(DeleteFile((folder + "\\A.ZSG").c_str()));
    EXPECT_FALSE(DeleteFile((folder + "\\a.zsg").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(RemoveDirectory(folder.c_str()));
    EXPECT_FALSE(PathFileExists(folder.c_str()));
}

TEST_F(FilesTest, CopyAndMoveKeepOrReplaceTargetsAsAsked) {
    std::string base = Win(root);
    std::string source = base + "\\data\\players\\bob.plr";
    std::string target = base + "\\Data\\copy.plr";
    // TRUE as the last argument means fail if the target exists; FALSE allows overwriting.
    EXPECT_TRUE(CopyFile(source.c_str(), target.c_str(), TRUE));
    EXPECT_EQ(vxtest::ReadFile(root / "Data/copy.plr"), "bob");

    // Content unlike the source shows whether a refused copy touched the target.
    vxtest::WriteFile(root / "Data/copy.plr", "keep");
    EXPECT_FALSE(CopyFile(source.c_str(), target.c_str(), TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(vxtest::ReadFile(root / "Data/copy.plr"), "keep");
    EXPECT_TRUE(CopyFile(source.c_str(), target.c_str(), FALSE));
    EXPECT_EQ(vxtest::ReadFile(root / "Data/copy.plr"), "bob");
    EXPECT_FALSE(CopyFile((base + "\\missing").c_str(), target.c_str(), FALSE));

    std::string moved = base + "\\Data\\moved.plr";
    EXPECT_TRUE(MoveFile(target.c_str(), moved.c_str()));
    EXPECT_FALSE(PathFileExists(target.c_str()));
    // The move took the target away, so it is copied again to have both names present for the
    // refused move.
    EXPECT_TRUE(CopyFile(source.c_str(), target.c_str(), TRUE));
    EXPECT_FALSE(MoveFile(target.c_str(), moved.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(MoveFileEx(target.c_str(), moved.c_str(), MOVEFILE_REPLACE_EXISTING));

    // Renaming to a change of case renames the entry.
    EXPECT_TRUE(MoveFile(moved.c_str(), (base + "\\Data\\MOVED.PLR").c_str()));
    // These checks use exact native names. The lookup ignoring case finds moved.plr itself as the
    // destination, which must not count as an existing file in the way.
    EXPECT_TRUE(fs::exists(root / "Data/MOVED.PLR"));
    EXPECT_FALSE(fs::exists(root / "Data/moved.plr"));
}

TEST_F(FilesTest, FindListsMatchesLikeWindows) {
    fs::path dir = root / "Find";
    // Each file contains its own name, so c.dat is 5 bytes long, as the size check below expects.
    for (const char* name : {"a.txt", "B.TXT", "noext", "c.dat"})
        vxtest::WriteFile(dir / name, name);
    fs::create_directories(dir / "Sub");
    std::string base = Win(dir);

    // "*.*" also matches names without a dot. The dot entries come first and the rest sort
    // ignoring case: by byte value B.TXT would precede a.txt.
    EXPECT_EQ(FindAll(base + "\\*.*"), (std::vector<std::string>{".", "..", "a.txt", "B.TXT", "c.dat", "noext", "Sub"}));
    EXPECT_EQ(FindAll(base + "\\*.txt"), (std::vector<std::string>{"a.txt", "B.TXT"}));
    EXPECT_EQ(FindAll(base + "\\?.T*"), (std::vector<std::string>{"a.txt", "B.TXT"}));
    // A pattern without wildcards reports the name as stored on disk, not as asked for.
    EXPECT_EQ(FindAll(base + "\\SUB"), (std::vector<std::string>{"Sub"}));

    WIN32_FIND_DATA data;
    HANDLE h = FindFirstFile((base + "\\c.dat").c_str(), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_FALSE(FindNextFile(h, &data));
    EXPECT_TRUE(FindClose(h));
    EXPECT_FALSE(FindClose(h)); // a closed handle stays closed
    EXPECT_FALSE(FindNextFile(h, &data));

    // No match in an existing folder gives ERROR_FILE_NOT_FOUND, while a missing folder gives
    // ERROR_PATH_NOT_FOUND.
    EXPECT_EQ(FindFirstFile((base + "\\*.zsg").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(FindFirstFile((base + "\\Nowhere\\*.*").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

// A "?" needs exactly one character, so "a?c" rejects "ac". A trailing ".*" may match nothing at
// all: "name.*" accepts "name" but not "names".
TEST(FilePattern, WildcardsMatchIgnoringCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.*", "noext", true},       {"*.*", "a.b.c", true},      {"*", "", true},
        {"*.txt", "A.TXT", true},     {"*.txt", "a.txt.bak", false}, {"a?c", "abc", true},
        {"a?c", "ac", false},         {"*b*", "abc", true},        {"save*.zsg", "Save12.ZSG", true},
        {"save*.zsg", "save.zs", false}, {"name.*", "name", true}, {"name.*", "names", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::MatchFilePattern(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

TEST_F(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporaryFile) {
    std::string file = Win(root) + "\\Data\\store.bin";
    ASSERT_TRUE(platform::WriteFileAtomic(file, "first version"));
    // The explicit length keeps the bytes after the embedded null. Being 3 bytes against the
    // earlier 13, the new content would also reveal leftovers of the old.
    ASSERT_TRUE(platform::WriteFileAtomic(file, std::string("x\0y", 3)));
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(file, bytes));
    EXPECT_EQ(bytes, std::string("x\0y", 3));
    for (const auto& entry : fs::directory_iterator(root / "Data"))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    // The writer does not create missing folders.
    EXPECT_FALSE(platform::WriteFileAtomic(Win(root) + "\\NoFolder\\x.bin", "x"));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(platform::ReadWholeFile(Win(root) + "\\Data\\none.bin", bytes));
    EXPECT_FALSE(platform::ReadWholeFile(Win(root) + "\\Data", bytes)); // a folder
    // The file holds 3 bytes and the limit is 2, so the read is refused rather than cut short.
    EXPECT_FALSE(platform::ReadWholeFile(file, bytes, 2));               // larger than allowed
}

TEST(Folders, UserDataAndInstallFoldersFollowTheEnvironment) {
    // The trailing slash is dropped from the result.
    vxtest::ScopedEnv home("VERDANIX_HOME", "/srv/vx-home/");
    EXPECT_EQ(platform::UserDataFolder(), "/srv/vx-home");
    {
        // An empty value counts as unset, so the lookup falls from VERDANIX_HOME to XDG_DATA_HOME
        // and then to HOME, adding the verdanix subfolder in the last two cases.
        vxtest::ScopedEnv noHome("VERDANIX_HOME", "");
        vxtest::ScopedEnv xdg("XDG_DATA_HOME", "/srv/xdg");
        EXPECT_EQ(platform::UserDataFolder(), "/srv/xdg/verdanix");
        vxtest::ScopedEnv noXdg("XDG_DATA_HOME", "");
        vxtest::ScopedEnv user("HOME", "/home/someone");
        EXPECT_EQ(platform::UserDataFolder(), "/home/someone/.local/share/verdanix");
    }
    vxtest::ScopedEnv install("VERDANIX_INSTALL_DIR", "/opt/vx/install");
    EXPECT_EQ(platform::InstallFolder(), "/opt/vx/install");
    // With no install folder set, the fallback is "install" beside the running executable.
    vxtest::ScopedEnv noInstall("VERDANIX_INSTALL_DIR", "");
    EXPECT_EQ(platform::InstallFolder(), (fs::path(platform::ExecutablePath()).parent_path() / "install").string());
}

TEST_F(FilesTest, LeftoversOfKilledSavesAreRemovedOnceOldBeforeTheFirstWriteThere) {
    const fs::path saves = root / "Saves";
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(10);
    // Old backdates the file before the write; Stays is whether it must still exist afterwards.
    struct Entry {
        const char* Name;
        bool Old;
        bool Stays;
    };
    // A leftover is removed only if it is old and its name is a dot, the target name, ".tmp-",
    // digits, a dash and digits. The kept entries each break one of these conditions, apart from
    // the plain save.
    const Entry entries[] = {
        {".game.zsg.tmp-4242-7", true, false},  // a killed save's temporary file
        {".KZ.ini.tmp-17-0", true, false},
        {".game.zsg.tmp-4242-8", false, true},  // young: a save may still be running
        {"game.zsg.tmp-4242-9", true, true},    // not the writer's name
        {".game.zsg.tmp-x-9", true, true},
        {".game.zsg.tmp-4242-", true, true},
        {"game.zsg", true, true},
    };
    for (const Entry& e : entries) {
        vxtest::WriteFile(saves / e.Name, "left");
        // Writing sets a fresh modification time, so backdating has to follow it.
        if (e.Old)
            fs::last_write_time(saves / e.Name, old);
    }
    // Writing an unrelated file in the folder sets off the cleaning, so all entries must be in
    // place by now.
    ASSERT_TRUE(platform::WriteFileAtomic(Win(saves / "other.bin"), "new"));
    for (const Entry& e : entries)
        EXPECT_EQ(fs::exists(saves / e.Name), e.Stays) << e.Name;
}

TEST_F(FilesTest, AtomicWritesKeepTheModeOfTheFileTheyReplace) {
    const fs::path file = root / "Data" / "mode.bin";
    // The umask is process-wide and fixed here so that a new file gets 0666 without 022, which is
    // 0644, whatever the caller's setting.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(platform::WriteFileAtomic(Win(file), "new"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0644));
    // 0640 differs from the 0644 a new file would get, so it survives only if the mode is carried
    // over to the replacement.
    fs::permissions(file, fs::perms(0640));
    ASSERT_TRUE(platform::WriteFileAtomic(Win(file), "again"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
    ::umask(mask);
}
