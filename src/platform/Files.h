#pragma once
// Files and folders through Windows-style paths. This is the one place where a path the
// program holds becomes a native one:
//  - backslashes become slashes, repeated separators collapse, "." and ".." are resolved;
//  - a path beginning with a separator is absolute; a drive prefix ("C:") is dropped, so
//    "C:\x" is "/x" (GetInstallDir and GetUserDataPath hand out absolute paths without one);
//  - any other path is relative to the install folder, the working folder of the game;
//  - each component is taken as written when it exists, else the first entry of its folder
//    that matches it ignoring case (ASCII), else as written (a name about to be created).
// A Windows-style path of MAX_PATH characters or more fails with ERROR_FILENAME_EXCED_RANGE.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/System.h"
#include "platform/WinTypes.h"

constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x2;
constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;

struct WIN32_FIND_DATA {
    DWORD dwFileAttributes = 0;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh = 0;
    DWORD nFileSizeLow = 0;
    DWORD dwReserved0 = 0;
    DWORD dwReserved1 = 0;
    char cFileName[MAX_PATH] = {};
    char cAlternateFileName[14] = {};
};
using LPWIN32_FIND_DATA = WIN32_FIND_DATA*;

// Fails with ERROR_ALREADY_EXISTS when the folder exists, ERROR_PATH_NOT_FOUND when its parent
// does not. The security attributes are ignored.
BOOL CreateDirectory(const char* path, void* securityAttributes);
// The folder must be empty (ERROR_DIR_NOT_EMPTY).
BOOL RemoveDirectory(const char* path);
// FILE_ATTRIBUTE_DIRECTORY for a folder; FILE_ATTRIBUTE_NORMAL (or READONLY) for a file;
// INVALID_FILE_ATTRIBUTES when nothing is there.
DWORD GetFileAttributes(const char* path);
BOOL DeleteFile(const char* path);
// Copies a file (written to a temporary file and renamed into place); with failIfExists an
// existing target fails with ERROR_FILE_EXISTS.
BOOL CopyFile(const char* existing, const char* target, BOOL failIfExists);
// Renames a file or folder; an existing target fails with ERROR_ALREADY_EXISTS.
BOOL MoveFile(const char* existing, const char* target);
BOOL MoveFileEx(const char* existing, const char* target, DWORD flags);
// Wildcards '*' and '?' in the last component, matched ignoring case; "*.*" matches every
// name, also names without a dot; "." and ".." are listed as Windows lists them. Fails with
// ERROR_FILE_NOT_FOUND when nothing matches, ERROR_PATH_NOT_FOUND when the folder is missing.
HANDLE FindFirstFile(const char* pattern, WIN32_FIND_DATA* data);
// ERROR_NO_MORE_FILES after the last entry.
BOOL FindNextFile(HANDLE find, WIN32_FIND_DATA* data);
BOOL FindClose(HANDLE find);
BOOL PathFileExists(const char* path);

namespace platform {

// Maps a Windows-style path to a native one as described above; false (with the last error
// set) for a null or over-long path.
bool ToNativePath(const char* windowsPath, std::string& nativePath);
// A native path as the program holds paths: slashes become backslashes.
std::string ToWindowsPath(const std::string& nativePath);

// The install folder, native, without a trailing slash: VERDANIX_INSTALL_DIR, else "install"
// beside the program.
std::string InstallFolder();
// The user data folder, native, without a trailing slash: VERDANIX_HOME, else
// $XDG_DATA_HOME/verdanix, else ~/.local/share/verdanix. Not created here.
std::string UserDataFolder();
// Creates the user data folder (and its parents) when missing; false when that fails.
bool EnsureUserDataFolder();

// Whole-file helpers for the companion libraries (Windows-style paths). ReadWholeFile fails
// for a missing file, a folder, or a file larger than maxBytes.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes = 256u << 20);
// Writes to a temporary file beside the target, flushes it and renames it into place, so
// a reader sees the old or the new content, never a mix. The folder must exist.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);
// The same on native paths, for the platform's own stores.
bool WriteNativeFileAtomic(const std::string& nativePath, std::string_view bytes);

// A run of writes made durable at once. While one lives, this thread's copies (CopyFile) and
// atomic writes still go through a temporary file renamed into place, so that a killed process
// leaves each file whole or absent, but are not synced one by one; Sync then syncs the file
// system that holds the folder (native) once, after which all of them are on disk.
class CBatchedSync {
public:
    CBatchedSync();
    ~CBatchedSync();
    CBatchedSync(const CBatchedSync&) = delete;
    CBatchedSync& operator=(const CBatchedSync&) = delete;
    bool Sync(const std::string& nativeFolder);
};
// How many times these functions have asked the disk to sync (a file, a folder, a file
// system) in this process: what a run of writes costs in waits for the disk.
std::uint64_t DiskSyncCount();

// A folder (native) treated as read-only, as the user data folder is when the user may not
// write it: every write, delete, rename or new folder inside it fails with
// ERROR_ACCESS_DENIED (it matters where the process may write anywhere, as root may). Empty:
// none.
void SetReadOnlyFolder(const std::string& nativeFolder);
bool IsInReadOnlyFolder(const std::string& nativePath);
// The native path of the last file that a write, a delete or a rename of these functions
// failed on, so that a message can say where; empty before any.
std::string LastFailedWritePath();

// The same in steps, for writers that stream: OpenAtomicTemp creates the temporary file beside
// the target (with the target's mode, or the usual one) and gives its descriptor (-1 on
// failure); the caller writes, flushes, syncs and closes it, then CommitAtomicTemp renames it
// into place and syncs the folder (or removes it and fails).
int OpenAtomicTemp(const std::string& nativePath, std::string& tempPath);
bool CommitAtomicTemp(const std::string& tempPath, const std::string& nativePath);

// Temporary files of the atomic writer that a killed save left behind are removed from a
// folder before the first write there in a process, once they are this old.
constexpr int StaleTempAgeSeconds = 5 * 60;
// Removes such files older than that from a folder (native); the number removed.
int RemoveStaleTempFiles(const std::string& nativeFolder, int olderThanSeconds);

// Case-insensitive wildcard match ('*', '?') of a file name, with the Windows rule that a
// pattern ending in ".*" also matches names without an extension.
bool MatchFilePattern(std::string_view pattern, std::string_view name);

} // namespace platform
