/*
 * Shared helpers: folder paths, the current profile in the registry, copying and deleting folder
 * trees, tick counts, random numbers and small conversions. The install paths are built on
 * InstallDirText, which uses the folder stored by SetInstallDir and asks the platform layer again
 * on each call until that has succeeded. Path getters write into the caller's buffer, which must
 * hold MAX_PATH characters. The random state, frame ticks, language and window are plain variables
 * without locking.
 */
#include "interfaces/UtilFunctions.h"

#include <numbers>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "interfaces/RegEntry.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Strings.h"
#include "platform/System.h"

namespace {

const char* const UsersKey = "Software\\Quorvane\\Verdanix\\Users";
const char* const CurrentProfileValue = "CurrentProfile";
constexpr std::size_t MaxProfileName = 32;
// Counted from 0 at the top folder, so a tree that reaches depth 32 still has the matching files
// of that level copied, but the whole copy then reports false.
constexpr int MaxCopyDepth = 32;

std::string gInstallDir; // Windows-style, with the trailing backslash, once SetInstallDir found it
HWND gMainWindow = nullptr;
bool gShowAsserts = true;
DWORD gFrameTicks = 0;

std::string InstallDirText() {
    return gInstallDir.empty() ? platform::ToWindowsPath(platform::InstallFolder()) + "\\" : gInstallDir;
}

// Copies a folder path into a MAX_PATH buffer; a longer one is cut at MAX_PATH - 1 so that any
// name appended to it makes an over-long path that the file calls refuse.
char* CopyFolder(char* buffer, const std::string& folder) {
    if (!buffer)
        return nullptr;
    if (folder.size() >= MAX_PATH)
        OutputDebugString(("folder path too long: " + folder + "\n").c_str());
    CopyToBuffer(buffer, MAX_PATH, folder);
    return buffer;
}

// Either kind of slash at the end of the folder counts as a separator, so "A\" and "A" joined with
// "b" both give "A\b".
std::string Join(const std::string& folder, const std::string& name) {
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        return folder + name;
    return folder + "\\" + name;
}

bool IsFolder(const std::string& path) {
    DWORD attributes = GetFileAttributes(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would
    // pass as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool MakeFolders(const std::string& path) {
    if (IsFolder(path))
        return true;
    std::string native;
    if (!platform::ToNativePath(path.c_str(), native))
        return false;
    std::error_code ec;
    std::filesystem::create_directories(native, ec);
    // The answer comes from looking at the path again, not from the error code, so a folder that
    // exists by now counts as success whoever made it.
    return IsFolder(path);
}

// Copies the matching files of one folder, then calls itself for the subfolders. A failed file or
// subfolder is remembered in the result but does not stop the rest. The destination is made before
// the search, so folders without a matching file are still created.
bool CopyTree(const std::string& source, const std::string& destination, const std::string& pattern, bool recursive,
              int depth) {
    if (!IsFolder(source) || !MakeFolders(destination))
        return false;
    bool ok = true;
    WIN32_FIND_DATA data;
    // A search that finds nothing leaves the result true: no matching file is not a failure.
    HANDLE find = FindFirstFile(Join(source, pattern).c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                continue;
            std::string target = Join(destination, data.cFileName);
            if (PathFileExists(target.c_str()))
                continue; // what is already there is the user's
            // TRUE makes CopyFile refuse an existing target, which covers a file that appears
            // after the check above.
            if (!CopyFile(Join(source, data.cFileName).c_str(), target.c_str(), TRUE))
                ok = false;
        } while (FindNextFile(find, &data));
        FindClose(find);
    }
    if (!recursive)
        return ok;
    if (depth >= MaxCopyDepth)
        return false;
    // Subfolders need a search of their own with "*", since a pattern such as "*.bmp" would miss
    // folders without that ending.
    find = FindFirstFile(Join(source, "*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = data.cFileName;
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == "." || name == "..")
                continue;
            if (!CopyTree(Join(source, name), Join(destination, name), pattern, true, depth + 1))
                ok = false;
        } while (FindNextFile(find, &data));
        FindClose(find);
    }
    return ok;
}

// The one generator behind random, randomize and rn (splitmix64: small, fast and the same on
// every platform).
std::uint64_t gRandomState = 0x5EED5EED12345678ull;

std::uint64_t NextRandom() {
    // The sum wraps at 64 bits, and because the step is odd the state takes each 64-bit value once
    // before it repeats.
    std::uint64_t z = (gRandomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

bool SetInstallDir() {
    std::string folder = platform::InstallFolder();
    std::string text = platform::ToWindowsPath(folder) + "\\";
    // A length equal to MAX_PATH is refused too, as the terminator needs the last place.
    // gInstallDir changes only after both checks, so a failure keeps the earlier value.
    if (text.size() >= MAX_PATH) {
        OutputDebugString(("install folder path too long: " + folder + "\n").c_str());
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        OutputDebugString(("install folder missing: " + folder + "\n").c_str());
        return false;
    }
    gInstallDir = text;
    return true;
}

char* GetInstallDir(char* buffer) { return CopyFolder(buffer, InstallDirText()); }

char* GetMovieInstallDir(char* buffer) { return CopyFolder(buffer, InstallDirText() + "Movies\\"); }

char* GetImagePath(char* buffer, int imageId) {
    return CopyFolder(buffer, InstallDirText() + FormatString("Images\\%d.bmp", imageId));
}

// No backslash is added here, unlike in GetInstallDir, so a caller must supply one before a file
// name.
char* GetUserDataPath(char* buffer) { return CopyFolder(buffer, platform::ToWindowsPath(platform::UserDataFolder())); }

void GetCurrentProfile(char* buffer, int size) {
    if (!buffer || size <= 0)
        return;
    // Emptied first, so that each early return below leaves an empty string, which means no
    // profile.
    buffer[0] = '\0';
    RegEntry users(HKEY_CURRENT_USER, UsersKey);
    char name[MaxProfileName + 2] = {};
    DWORD read = users.GetValue(CurrentProfileValue, name, sizeof name - 1);
    // Registry text need not end in a zero, so the search stops at the bytes read. A 32-character
    // name needs a size of at least 33; with 32 the result is empty.
    std::size_t length = ::strnlen(name, read);
    // A stored name that does not fit is no profile rather than a cut name (another profile's).
    if (read == 0 || length > MaxProfileName || length >= static_cast<std::size_t>(size))
        return;
    std::memcpy(buffer, name, length);
    buffer[length] = '\0';
}

bool SetCurrentProfile(const char* name) {
    if (!name || std::strlen(name) > MaxProfileName)
        return false;
    CreateRegEntry users(HKEY_CURRENT_USER, UsersKey);
    if (!users.IsOpen())
        return false;
    char before[MAX_PATH] = {};
    const DWORD held = users.GetValue(CurrentProfileValue, before, sizeof before);
    if (!users.SetValue(CurrentProfileValue, name, static_cast<DWORD>(std::strlen(name) + 1), REG_SZ))
        return false;
    // The player's choice is on disk at once, or not made: a failed write puts the profile
    // held before back, so the caller can say so and carry on with it.
    if (RegFlushKey(users.GetKey()) == ERROR_SUCCESS)
        return true;
    // Zero bytes read counts as no earlier value, so the new one is removed instead of being
    // overwritten.
    if (held > 0)
        users.SetValue(CurrentProfileValue, before, held, REG_SZ);
    else
        users.DeleteValue(CurrentProfileValue);
    return false;
}

bool CopyDirectory(const char* source, const char* destination, const char* pattern, bool recursive) {
    if (!source || !destination)
        return false;
    return CopyTree(source, destination, pattern && *pattern ? pattern : "*.*", recursive, 0);
}

// Deletes a folder with all its contents, after resolving the path so that links and ".." cannot
// hide which folder is meant. A file system root, the user data folder, the install folder and the
// home folder themselves are refused, as is a path that is not an existing folder.
bool DeleteDirecory(const char* path) {
    std::string native;
    if (!path || !*path || !platform::ToNativePath(path, native))
        return false;
    std::error_code ec;
    std::filesystem::path target = std::filesystem::weakly_canonical(native, ec);
    if (ec)
        return false;
    auto same = [&](const std::string& other) {
        std::error_code e;
        return !other.empty() && std::filesystem::weakly_canonical(other, e) == target;
    };
    const char* home = std::getenv("HOME");
    if (target == target.root_path() || same(platform::UserDataFolder()) || same(platform::InstallFolder()) ||
        (home && same(home)))
        return false;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(target, ec)))
        return false;
    if (platform::IsInReadOnlyFolder(target.string()))
        return false;
    // On an error remove_all returns the largest count, which is above zero, so the error code
    // must be tested as well.
    return std::filesystem::remove_all(target, ec) > 0 && !ec;
}

namespace {
GAMELANGUAGE g_InstallLanguage = LANGUAGE_ENGLISH;
} // namespace

GAMELANGUAGE GetInstallLanguage() { return g_InstallLanguage; }

void SetInstallLanguage(GAMELANGUAGE language) { g_InstallLanguage = language; }

bool IsEnglishInstall() { return GetInstallLanguage() == LANGUAGE_ENGLISH; }

DWORD GetAccurateTickCount() { return GetTickCount(); }

// Raw counter units, not a time: divide a difference by GetNSecHz, which gives counts per second,
// to get seconds.
ULONGLONG GetVeryAccurateTickCount() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<ULONGLONG>(counter.QuadPart);
}

ULONGLONG GetNSecHz() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<ULONGLONG>(frequency.QuadPart);
}

DWORD GetGlobalFrameTickCount() { return gFrameTicks; }

void SetGlobalFrameTickCount(DWORD ticks) { gFrameTicks = ticks; }

int random(int n) {
    if (n <= 0)
        return 0;
    // Scales the upper 32 bits to 0 to n - 1 without a division: for n = 6 an upper half of
    // 0x80000000 gives 3. The product stays below 2^63, so it cannot overflow.
    return static_cast<int>(((NextRandom() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
}

void randomize() { randomize(GetTickCount()); }

// The same seed repeats the same sequence for both random and rn, as they draw from one state.
void randomize(unsigned seed) { gRandomState = 0x5EED5EED00000000ull ^ seed; }

// Keeps 24 bits, which a float holds exactly, and divides by 2^24, so the result runs from 0 up to
// but not including 1.
float rn() { return static_cast<float>(NextRandom() >> 40) * (1.0f / 16777216.0f); }

// Angle in radians from 0 up to but not including a full turn, with a as the y and b as the x of
// atan2: (-1, 0) gives -pi/2, which becomes 3pi/2.
float Angle360(float a, float b) {
    float angle = std::atan2(a, b);
    if (angle < 0.0f)
        angle += (2.0f * std::numbers::pi_v<float>);
    // A tiny negative angle plus a full turn rounds to the full turn itself, which has to come out
    // as 0.
    return angle >= (2.0f * std::numbers::pi_v<float>) ? 0.0f : angle;
}

HWND GetMainHWND() { return gMainWindow; }

void SetMainHWND(HWND window) { gMainWindow = window; }

void SetDisplayAssertShouldShow(bool show) { gShowAsserts = show; }

bool GetDisplayAssertShouldShow() { return gShowAsserts; }

// Decodes UTF-8. A byte that starts no valid sequence becomes U+FFFD and only that byte is
// skipped, so decoding picks up again at the next one. The bytes C3 A9 give 3 shifted left by 6,
// plus 0x29, which is 0xE9.
std::wstring StringToWString(const std::string& text) {
    std::wstring out;
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::uint32_t code = 0xFFFD;
        std::size_t length = 1;
        if (c < 0x80) {
            code = c;
        } else {
            std::size_t extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 0;
            bool valid = extra > 0 && i + extra < text.size();
            std::uint32_t value = extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
            for (std::size_t k = 1; valid && k <= extra; ++k) {
                unsigned char next = static_cast<unsigned char>(text[i + k]);
                if ((next & 0xC0) != 0x80)
                    valid = false;
                value = (value << 6) | (next & 0x3F);
            }
            // Smallest value allowed for each count of extra bytes: C0 80 decodes to 0, below
            // 0x80, and is refused as an overlong form. Surrogate values are refused below as
            // well.
            static const std::uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
            if (valid && value >= minimum[extra] && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF)) {
                code = value;
                length = extra + 1;
            }
        }
        out += static_cast<wchar_t>(code);
        i += length;
    }
    return out;
}

// Two null pointers count as equal, a null and a real GUID as different.
bool IsEqualGuid(const GUID* a, const GUID* b) {
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    return std::memcmp(a, b, sizeof(GUID)) == 0;
}
