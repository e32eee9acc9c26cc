/*
 * Implements Windows-style file calls, plus helpers for whole-file reads and replacing writes, on
 * top of POSIX. A Windows path first goes through ToNativePath, which settles separators, the base
 * folder and letter case; the native call follows, and its errno is turned into a last-error code.
 * File content is written to a temporary file beside the target and then renamed over it, so a
 * reader of the target sees the old bytes or the new ones. Searches take a snapshot of matching
 * names and keep it in a locked table by handle. The read-only folder, the last failed write path
 * and the sync counter are shared by the process, while batch depth belongs to a thread.
 */
#include "platform/Files.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <ctime>
#include <map>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/Strings.h"
#include "platform/System.h"

namespace {

namespace fs = std::filesystem;

// Folds only A to Z (65 becomes 97), whatever the locale; bytes of 128 and above pass unchanged,
// so accented letters in UTF-8 names must match exactly.
int FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(static_cast<unsigned char>(a[i])) != FoldAscii(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Several errno values share one code, and an errno not listed here also comes out as
// ERROR_ACCESS_DENIED, so a caller cannot tell that code's causes apart.
DWORD ErrorFromErrno(int error) {
    switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    default: return ERROR_ACCESS_DENIED;
    }
}

// Returns false so that a caller can set the error and leave in one statement; in a BOOL function
// the false becomes FALSE.
bool Fail(DWORD error) {
    SetLastError(error);
    return false;
}

// Reads errno at the moment of the call, so a clean-up call that may change errno must not come
// between the failure and this; where one does, the callers save errno first.
bool FailErrno() { return Fail(ErrorFromErrno(errno)); }

std::string& ReadOnlyFolder() {
    static std::string folder;
    return folder;
}

// Holds the native path given to the latest FailedWrite. A later successful write does not clear
// it, so it says where the last failure was, not whether the last write failed.
std::string& LastWriteFailure() {
    static std::string path;
    return path;
}

// Notes where a write failed; false for the caller to return.
bool FailedWrite(const std::string& native) {
    LastWriteFailure() = native;
    return false;
}

// True, with the failure noted and ERROR_ACCESS_DENIED, when the path lies in the read-only folder.
bool DeniedWrite(const std::string& native) {
    if (!platform::IsInReadOnlyFolder(native))
        return false;
    FailedWrite(native);
    SetLastError(ERROR_ACCESS_DENIED);
    return true;
}

// "/a/b/c" -> "/a/b"; "/a" -> "/".
std::string ParentOf(const std::string& native) {
    std::size_t slash = native.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return native.substr(0, slash);
}

std::string LastComponent(const std::string& native) {
    std::size_t slash = native.find_last_of('/');
    return slash == std::string::npos ? native : native.substr(slash + 1);
}

// Uses stat, so a link to a directory counts as a directory; Exists below uses lstat, so a link
// whose target is gone still counts as an existing entry.
bool IsDirectory(const std::string& native) {
    struct stat st {};
    return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& native) {
    struct stat st {};
    return ::lstat(native.c_str(), &st) == 0;
}

// Looks in folder for an entry equal to name ignoring case; the smallest such name wins so
// that the choice does not depend on the folder's order.
bool FindNoCase(const std::string& folder, const std::string& name, std::string& found) {
    DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir)
        return false;
    bool any = false;
    while (struct dirent* e = ::readdir(dir)) {
        std::string_view entry = e->d_name;
        if (entry == "." || entry == "..")
            continue;
        // With both "DATA" and "Data" in the folder, a search for "data" gives "DATA", since 'A'
        // sorts before 'a' by byte value.
        if (EqualNoCase(entry, name) && (!any || entry < found)) {
            found = entry;
            any = true;
        }
    }
    ::closedir(dir);
    return any;
}

std::string Absolute(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(path), ec);
    if (ec)
        p = fs::path(path);
    std::string out = p.lexically_normal().string();
    // Normalising "/a/b/" keeps the trailing slash. It is dropped here so that ParentOf and
    // LastComponent split the path at its last real name; a lone "/" stays.
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

std::string EnvValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// FILETIME counts 100 ns steps since 1601-01-01.
FILETIME ToFileTime(const struct timespec& ts) {
    constexpr std::uint64_t epochDelta = 11644473600ull; // seconds from 1601 to 1970
    // A time of 0 gives 116444736000000000 ticks. A time before 1970 is negative and wraps in the
    // unsigned cast, and adding the 1601 offset wraps it back to the right count.
    std::uint64_t ticks = (static_cast<std::uint64_t>(ts.tv_sec) + epochDelta) * 10000000ull +
                          static_cast<std::uint64_t>(ts.tv_nsec) / 100;
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(ticks);
    ft.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return ft;
}

// A file is read-only when this process may not write it, as access reports, rather than by
// looking at its mode bits. Directories are reported as such without that test.
DWORD AttributesOf(const std::string& native, const struct stat& st) {
    if (S_ISDIR(st.st_mode))
        return FILE_ATTRIBUTE_DIRECTORY;
    return ::access(native.c_str(), W_OK) == 0 ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

// One write may take fewer bytes than asked, so the loop moves on by what was taken until nothing
// is left. An interrupted call is repeated; on another error errno is left for the caller.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Opens a fresh temporary file beside target; returns its descriptor (or -1) and its path.
// Temporary files of the atomic writer are named ".<target>.tmp-<pid>-<n>" beside the target.
bool IsWriterTemp(const std::string& name) {
    if (name.size() < 2 || name[0] != '.')
        return false;
    std::size_t tag = name.rfind(".tmp-");
    if (tag == std::string::npos || tag < 2)
        return false;
    std::size_t dash = name.find('-', tag + 5);
    auto digits = [&](std::size_t from, std::size_t to) {
        return to > from && std::all_of(name.begin() + static_cast<std::ptrdiff_t>(from),
                                        name.begin() + static_cast<std::ptrdiff_t>(to),
                                        [](char c) { return c >= '0' && c <= '9'; });
    };
    return dash != std::string::npos && digits(tag + 5, dash) && digits(dash + 1, name.size());
}

// Removes temporary files that a killed save left in a folder; done once per folder and
// process, before the first write there. Files younger than the age limit may belong to a
// save still running in another process and stay.
void SweepStaleTemps(const std::string& folder) {
    static std::mutex lock;
    static std::vector<std::string> swept;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (std::find(swept.begin(), swept.end(), folder) != swept.end())
            return;
        swept.push_back(folder);
    }
    platform::RemoveStaleTempFiles(folder, platform::StaleTempAgeSeconds);
}

// Process id and counter make the name unique among running writers, and O_EXCL refuses a name
// that is already there, for instance one left by an earlier process with the same id. Such a
// clash takes the next number, up to 100 times. On -1 errno tells why, and on success the caller
// owns both the descriptor and the file at tempPath.
int OpenTempBeside(const std::string& target, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    std::string folder = ParentOf(target);
    SweepStaleTemps(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "/." + LastComponent(target) + ".tmp-" + std::to_string(::getpid()) + "-" +
                   std::to_string(counter++);
        // Created with the usual mode (less the umask), or the mode of the file it replaces.
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            struct stat st {};
            if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                ::fchmod(fd, st.st_mode & 07777);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// The syncs these functions asked of the disk, and the depth of this thread's batches of
// writes that are synced once at their end (platform::CBatchedSync).
std::atomic<std::uint64_t> gDiskSyncs{0};
// Being per thread, a batch on one thread leaves the syncs of writes on other threads in place. It
// is a depth and not a flag so that batches can nest.
thread_local int tBatchDepth = 0;

int SyncDescriptor(int fd) {
    ++gDiskSyncs;
    return ::fsync(fd);
}

// Makes a rename in a folder durable.
void SyncFolder(const std::string& folder) {
    if (tBatchDepth > 0)
        return;
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        SyncDescriptor(dir);
        ::close(dir);
    }
}

// Renames a finished temporary file over the target and syncs the folder; removes the
// temporary file on failure.
bool RenameTemp(const std::string& tempPath, const std::string& target) {
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        // The unlink may overwrite errno, so the rename's error is kept and put back for the
        // caller to translate.
        int savedErrno = errno;
        ::unlink(tempPath.c_str());
        errno = savedErrno;
        return false;
    }
    SyncFolder(ParentOf(target));
    return true;
}

// Finishes a temporary file: flush, close, rename over the target; removes it on failure.
bool CommitTemp(int fd, const std::string& tempPath, const std::string& target) {
    bool ok = tBatchDepth > 0 || SyncDescriptor(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        errno = savedErrno;
        return false;
    }
    return RenameTemp(tempPath, target);
}

// Copies content through a temporary file, so a copy that fails halfway leaves an existing target
// as it was. Sets the last error itself; callers only pass on the result.
bool CopyNative(const std::string& from, const std::string& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return FailErrno();
    std::string temp;
    int out = OpenTempBeside(to, temp);
    if (out < 0) {
        int e = errno;
        ::close(in);
        return Fail(ErrorFromErrno(e));
    }
    char buf[64 * 1024];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || (n > 0 && !WriteAll(out, buf, static_cast<std::size_t>(n)))) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
    }
    // Saved before the closes and the unlink below, which may change it. It is used only when the
    // copy loop failed.
    int e = errno;
    ::close(in);
    if (!ok) {
        ::close(out);
        ::unlink(temp.c_str());
        return Fail(ErrorFromErrno(e));
    }
    if (!CommitTemp(out, temp, to))
        return FailErrno();
    return true;
}

// The names are collected once by FindFirstFile. Entries created later do not show up in the
// search, and entries deleted meanwhile are passed over by NextFound.
struct FindState {
    std::string folder;                  // native
    std::deque<std::string> names;       // entries still to hand out
};

// The lock covers the map and also the states in it, since FindNextFile takes names out of a state
// in place.
struct FindTable {
    std::mutex lock;
    std::map<HANDLE, FindState> open;
};

FindTable& Finds() {
    static FindTable table;
    return table;
}

bool FillFindData(const std::string& folder, const std::string& name, WIN32_FIND_DATA* data) {
    std::string full = folder == "/" ? "/" + name : folder + "/" + name;
    struct stat st {};
    // Describes the file a link points to; when that is gone, lstat describes the link itself, so
    // that a dangling link is still listed. The caller's record is not touched until one of the
    // two succeeds.
    if (::stat(full.c_str(), &st) != 0 && ::lstat(full.c_str(), &st) != 0)
        return false;
    *data = WIN32_FIND_DATA{};
    data->dwFileAttributes = AttributesOf(full, st);
    // This is the time of the last status change, as POSIX stat carries no creation time.
    data->ftCreationTime = ToFileTime(st.st_ctim);
    data->ftLastAccessTime = ToFileTime(st.st_atim);
    data->ftLastWriteTime = ToFileTime(st.st_mtim);
    std::uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::uint64_t>(st.st_size);
    // The 64-bit size is split into two words: 5368709120 bytes (5 GiB) give 1 in the high word
    // and 1073741824 in the low one.
    data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(size);
    CopyToBuffer(data->cFileName, sizeof data->cFileName, name);
    return true;
}

// Hands out the next entry that can still be described; false when none is left.
bool NextFound(FindState& state, WIN32_FIND_DATA* data) {
    while (!state.names.empty()) {
        std::string name = std::move(state.names.front());
        state.names.pop_front();
        if (FillFindData(state.folder, name, data))
            return true;
    }
    return false;
}

// For "a*c" against "abcc", the star is noted at pattern 1 with mark 1. 'b' is not 'c', so the
// star takes it and matching resumes at name 2. That 'c' matches but a letter is left over, so the
// star takes one more and the last 'c' ends both. Only the latest star need be retried, because an
// earlier one taking more could not help.
bool MatchAt(std::string_view p, std::string_view n) {
    // Iterative wildcard match with one backtrack point for the last '*'.
    std::size_t pi = 0, ni = 0, star = std::string_view::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || FoldAscii(static_cast<unsigned char>(p[pi])) ==
                                                   FoldAscii(static_cast<unsigned char>(n[ni])))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ni;
        } else if (star != std::string_view::npos) {
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    // The name is used up, so what remains of the pattern must be stars, which can match nothing.
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

} // namespace

namespace platform {

// "*.*" against "readme" fails the first match for want of a dot; as the name has none, ".*" is
// cut off and "*" matches. A name with a dot gets no second try.
bool MatchFilePattern(std::string_view pattern, std::string_view name) {
    if (MatchAt(pattern, name))
        return true;
    // "name.*" also matches "name", and "*.*" every name.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" && name.find('.') == std::string_view::npos)
        return MatchAt(pattern.substr(0, pattern.size() - 2), name);
    return false;
}

// Resolves the path against the disk, so the result can change as entries come and go. On failure
// the last error is set and nativePath is left alone. The length limit applies to the path as
// passed, before any install folder is put in front.
bool ToNativePath(const char* windowsPath, std::string& nativePath) {
    if (!windowsPath)
        return Fail(ERROR_INVALID_PARAMETER);
    std::size_t length = ::strnlen(windowsPath, MAX_PATH);
    if (length >= MAX_PATH)
        return Fail(ERROR_FILENAME_EXCED_RANGE);
    std::string path(windowsPath, length);
    if (path.empty())
        return Fail(ERROR_PATH_NOT_FOUND);
    std::replace(path.begin(), path.end(), '\\', '/');
    // The drive is dropped, not mapped: "C:\data" becomes "/data", while "C:data" becomes "data"
    // and so is taken from the install folder.
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
        path.erase(0, 2);

    std::vector<std::string> parts;
    auto append = [&parts](const std::string& text) {
        std::size_t pos = 0;
        while (pos <= text.size()) {
            std::size_t next = text.find('/', pos);
            if (next == std::string::npos)
                next = text.size();
            std::string part = text.substr(pos, next - pos);
            // Dots are resolved on the text alone, without following links, and ".." at the root
            // stays at the root. Empty parts from doubled or trailing slashes vanish.
            if (part == "..") {
                if (!parts.empty())
                    parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(std::move(part));
            }
            pos = next + 1;
        }
    };
    if (path.empty() || path[0] != '/')
        append(InstallFolder());
    append(path);

    std::string current;
    bool parentExists = true;
    for (const std::string& part : parts) {
        std::string candidate = current + "/" + part;
        // An exact name wins over one that differs in case. After the first part that is not found
        // the rest is kept as written, so new files get the caller's spelling: "Save\New.txt" with
        // only "save" on disk gives "save/New.txt" under the install folder.
        if (parentExists && !Exists(candidate)) {
            std::string found;
            if (FindNoCase(current.empty() ? "/" : current, part, found))
                candidate = current + "/" + found;
            else
                parentExists = false;
        }
        current = std::move(candidate);
    }
    nativePath = current.empty() ? "/" : current;
    return true;
}

std::string ToWindowsPath(const std::string& nativePath) {
    std::string out = nativePath;
    std::replace(out.begin(), out.end(), '/', '\\');
    return out;
}

// The environment variable comes first, then "install" beside the executable, then "install" in
// the working folder when the executable's path is unknown.
std::string InstallFolder() {
    std::string configured = EnvValue("VERDANIX_INSTALL_DIR");
    if (configured.empty()) {
        std::string exe = ExecutablePath();
        configured = exe.empty() ? std::string("install") : ParentOf(exe) + "/install";
    }
    // Asked every frame: an absolute folder is normalised once (a relative one depends on the
    // working folder and is made absolute each time).
    thread_local std::string keptFrom, kept;
    if (configured.front() != '/')
        return Absolute(configured);
    if (configured != keptFrom) {
        kept = Absolute(configured);
        keptFrom = configured;
    }
    return kept;
}

// Takes the first that is set: VERDANIX_HOME, an absolute XDG_DATA_HOME (a relative one is
// ignored), HOME, the home in the user database, and last /tmp. The last three get
// "/.local/share/verdanix" added.
std::string UserDataFolder() {
    std::string home = EnvValue("VERDANIX_HOME");
    if (!home.empty())
        return Absolute(home);
    std::string xdg = EnvValue("XDG_DATA_HOME");
    if (!xdg.empty() && xdg[0] == '/')
        return Absolute(xdg + "/verdanix");
    std::string userHome = EnvValue("HOME");
    if (userHome.empty()) {
        struct passwd pw {};
        struct passwd* found = nullptr;
        char buf[4096];
        if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir)
            userHome = found->pw_dir;
    }
    if (userHome.empty())
        userHome = "/tmp";
    return Absolute(userHome + "/.local/share/verdanix");
}

bool EnsureUserDataFolder() {
    std::error_code ec;
    std::string folder = UserDataFolder();
    fs::create_directories(folder, ec);
    // Judged by whether the folder is there afterwards, not by ec.
    return IsDirectory(folder);
}

// On failure bytes keeps its old content, because the data is gathered in a local string and moved
// over only at the end. A file of exactly maxBytes is accepted.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes) {
    std::string native;
    if (!ToNativePath(path.c_str(), native))
        return false;
    int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return FailErrno();
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    }
    std::string out;
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            int e = errno;
            ::close(fd);
            return Fail(ErrorFromErrno(e));
        }
        if (n == 0)
            break;
        // Checked again while reading, since the file may have grown after fstat, or may report a
        // size smaller than what it yields.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return Fail(ERROR_NOT_ENOUGH_MEMORY);
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    bytes = std::move(out);
    return true;
}

CBatchedSync::CBatchedSync() { ++tBatchDepth; }

// Ends the batch without syncing anything: whoever opened it must call Sync for the writes made in
// it to be durable. The object has to be destroyed on the thread that made it, as the depth is per
// thread.
CBatchedSync::~CBatchedSync() { --tBatchDepth; }

// syncfs flushes the whole file system that holds the folder, so one call covers all files a batch
// wrote there; writes on another file system need a call of their own. It counts as one sync.
bool CBatchedSync::Sync(const std::string& nativeFolder) {
    const int fd = ::open(nativeFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ++gDiskSyncs;
    const bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok;
}

std::uint64_t DiskSyncCount() { return gDiskSyncs.load(); }

bool WriteNativeFileAtomic(const std::string& nativePath, std::string_view bytes) {
    if (DeniedWrite(nativePath))
        return false;
    // FailedWrite notes the path and returns false, so the right side of || always runs and sets
    // the error. The same form is used below.
    if (IsDirectory(nativePath))
        return FailedWrite(nativePath) || Fail(ERROR_ACCESS_DENIED);
    if (!IsDirectory(ParentOf(nativePath)))
        return FailedWrite(nativePath) || Fail(ERROR_PATH_NOT_FOUND);
    std::string temp;
    int fd = OpenTempBeside(nativePath, temp);
    if (fd < 0)
        return FailedWrite(nativePath) || FailErrno();
    if (!WriteAll(fd, bytes.data(), bytes.size())) {
        int e = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return FailedWrite(nativePath) || Fail(ErrorFromErrno(e));
    }
    if (!CommitTemp(fd, temp, nativePath))
        return FailedWrite(nativePath) || FailErrno();
    return true;
}

void SetReadOnlyFolder(const std::string& nativeFolder) {
    std::string folder = nativeFolder;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    ReadOnlyFolder() = folder;
}

bool IsInReadOnlyFolder(const std::string& nativePath) {
    const std::string& folder = ReadOnlyFolder();
    if (folder.empty() || nativePath.compare(0, folder.size(), folder) != 0)
        return false;
    // The character after the prefix must end a name: with "/opt/game" set, "/opt/game/a" is
    // inside but "/opt/gamedata" is not. The root needs its own test, as its slash is already part
    // of the prefix.
    return nativePath.size() == folder.size() || nativePath[folder.size()] == '/' || folder == "/";
}

std::string LastFailedWritePath() { return LastWriteFailure(); }

// For a caller that writes the content itself. The caller must finish and close the descriptor,
// then call CommitAtomicTemp with the same pair of paths, or remove the temporary file.
int OpenAtomicTemp(const std::string& nativePath, std::string& tempPath) {
    if (IsDirectory(nativePath)) {
        Fail(ERROR_ACCESS_DENIED);
        return -1;
    }
    if (!IsDirectory(ParentOf(nativePath))) {
        Fail(ERROR_PATH_NOT_FOUND);
        return -1;
    }
    int fd = OpenTempBeside(nativePath, tempPath);
    if (fd < 0)
        FailErrno();
    return fd;
}

// Only renames and syncs the folder; the content is not synced here, so a caller who needs it
// durable does that before closing its descriptor. On failure the temporary file is gone.
bool CommitAtomicTemp(const std::string& tempPath, const std::string& nativePath) {
    return RenameTemp(tempPath, nativePath) ? true : FailErrno();
}

int RemoveStaleTempFiles(const std::string& nativeFolder, int olderThanSeconds) {
    DIR* dir = ::opendir(nativeFolder.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    const time_t now = ::time(nullptr);
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (!IsWriterTemp(name))
            continue;
        std::string path = nativeFolder + "/" + name;
        struct stat st {};
        // Only regular files old enough go. With a limit of 60, one changed 59 seconds ago stays
        // and one changed 60 seconds ago goes; a time in the future gives a negative age and stays
        // too.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || now - st.st_mtime < olderThanSeconds)
            continue;
        if (::unlink(path.c_str()) == 0)
            ++removed;
    }
    ::closedir(dir);
    if (removed > 0)
        OutputDebugString(FormatString("files: removed %d temporary file(s) left by an unfinished save in %s\n",
                                       removed, nativeFolder.c_str()).c_str());
    return removed;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
    std::string native;
    if (!ToNativePath(path.c_str(), native))
        return false;
    return WriteNativeFileAtomic(native, bytes);
}

} // namespace platform

BOOL CreateDirectory(const char* path, void*) {
    std::string native;
    if (!platform::ToNativePath(path, native))
        return FALSE;
    if (Exists(native))
        return Fail(ERROR_ALREADY_EXISTS);
    if (!IsDirectory(ParentOf(native)))
        return Fail(ERROR_PATH_NOT_FOUND);
    if (DeniedWrite(native))
        return FALSE;
    if (::mkdir(native.c_str(), 0777) != 0)
        return FailErrno();
    return TRUE;
}

BOOL RemoveDirectory(const char* path) {
    std::string native;
    if (!platform::ToNativePath(path, native))
        return FALSE;
    struct stat st {};
    if (::lstat(native.c_str(), &st) != 0)
        return FailErrno();
    if (!S_ISDIR(st.st_mode))
        return Fail(ERROR_INVALID_NAME);
    if (DeniedWrite(native))
        return FALSE;
    if (::rmdir(native.c_str()) != 0)
        return FailErrno();
    return TRUE;
}

DWORD GetFileAttributes(const char* path) {
    std::string native;
    if (!platform::ToNativePath(path, native))
        return INVALID_FILE_ATTRIBUTES;
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) {
        SetLastError(ErrorFromErrno(errno));
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesOf(native, st);
}

BOOL DeleteFile(const char* path) {
    std::string native;
    if (!platform::ToNativePath(path, native))
        return FALSE;
    struct stat st {};
    // lstat looks at the entry itself, so a link to a directory is not refused as a directory and
    // the unlink below removes the link, not what it points to.
    if (::lstat(native.c_str(), &st) != 0)
        return FailErrno();
    if (S_ISDIR(st.st_mode))
        return FailedWrite(native) || Fail(ERROR_ACCESS_DENIED);
    if (DeniedWrite(native))
        return FALSE;
    if (::unlink(native.c_str()) != 0)
        return FailedWrite(native) || FailErrno();
    return TRUE;
}

BOOL CopyFile(const char* existing, const char* target, BOOL failIfExists) {
    std::string from, to;
    if (!platform::ToNativePath(existing, from) || !platform::ToNativePath(target, to))
        return FALSE;
    struct stat st {};
    if (::stat(from.c_str(), &st) != 0)
        return FailErrno();
    if (S_ISDIR(st.st_mode))
        return Fail(ERROR_ACCESS_DENIED);
    if (Exists(to)) {
        if (failIfExists)
            return Fail(ERROR_FILE_EXISTS);
        if (IsDirectory(to))
            return Fail(ERROR_ACCESS_DENIED);
    }
    if (!IsDirectory(ParentOf(to)))
        return Fail(ERROR_PATH_NOT_FOUND);
    if (DeniedWrite(to))
        return FALSE;
    return CopyNative(from, to) ? TRUE : FALSE;
}

BOOL MoveFileEx(const char* existing, const char* target, DWORD flags) {
    std::string from, to;
    if (!platform::ToNativePath(existing, from) || !platform::ToNativePath(target, to))
        return FALSE;
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0)
        return FailErrno();
    // The source is checked as well, because a move takes the entry out of its folder and so
    // changes that folder too.
    if (DeniedWrite(from) || DeniedWrite(to))
        return FALSE;
    // ToNativePath finds existing entries ignoring case, so moving "save.dat" to "SAVE.DAT" gives
    // the same path twice. The wanted spelling is therefore taken from the caller's text; without
    // this, the rename would do nothing. It comes before the Exists test, which would refuse the
    // move.
    if (from == to) {
        // A change of case only: the target names the same entry; rename to the name as written.
        std::string written = target;
        std::replace(written.begin(), written.end(), '\\', '/');
        std::string wanted = ParentOf(to) + "/" + LastComponent(written);
        if (wanted != from && ::rename(from.c_str(), wanted.c_str()) != 0)
            return FailErrno();
        return TRUE;
    }
    if (Exists(to)) {
        if (!(flags & MOVEFILE_REPLACE_EXISTING))
            return Fail(ERROR_ALREADY_EXISTS);
        if (IsDirectory(to) || S_ISDIR(st.st_mode))
            return Fail(ERROR_ACCESS_DENIED);
    }
    if (!IsDirectory(ParentOf(to)))
        return Fail(ERROR_PATH_NOT_FOUND);
    if (::rename(from.c_str(), to.c_str()) == 0)
        return TRUE;
    // rename cannot cross file systems. A regular file is then copied if the flag allows it, and
    // the source is removed only once the copy stands under its final name.
    if (errno == EXDEV && (flags & MOVEFILE_COPY_ALLOWED) && S_ISREG(st.st_mode)) {
        if (!CopyNative(from, to))
            return FALSE;
        ::unlink(from.c_str());
        return TRUE;
    }
    return FailErrno();
}

BOOL MoveFile(const char* existing, const char* target) { return MoveFileEx(existing, target, 0); }

HANDLE FindFirstFile(const char* pattern, WIN32_FIND_DATA* data) {
    if (!pattern || !data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string text = pattern;
    if (text.size() >= MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return INVALID_HANDLE_VALUE;
    }
    std::replace(text.begin(), text.end(), '\\', '/');
    std::size_t slash = text.find_last_of('/');
    std::string folderPart = slash == std::string::npos ? std::string(".") : text.substr(0, slash + 1);
    std::string namePattern = slash == std::string::npos ? text : text.substr(slash + 1);
    std::string folder;
    if (namePattern.empty() || !platform::ToNativePath(folderPart.c_str(), folder)) {
        if (namePattern.empty())
            SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::vector<std::string> names;
    while (struct dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if ((name == "." || name == "..") && folder == "/")
            continue;
        if (name.size() < MAX_PATH && platform::MatchFilePattern(namePattern, name))
            names.push_back(std::move(name));
    }
    ::closedir(dir);
    // "." and ".." first, then by name ignoring case, as an NTFS folder lists them.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        bool da = a == "." || a == "..", db = b == "." || b == "..";
        if (da != db)
            return da;
        int c = CompareNoCase(a, b);
        // Names that differ only in case fall back to byte order, so the listing does not depend
        // on the order readdir gave.
        return c != 0 ? c < 0 : a < b;
    });
    FindState state{folder, std::deque<std::string>(names.begin(), names.end())};
    // The first entry is filled in before a handle exists, so a search that finds nothing leaves
    // nothing to close.
    if (!NextFound(state, data)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE handle = platform::NewHandleValue();
    FindTable& table = Finds();
    std::lock_guard<std::mutex> guard(table.lock);
    table.open.emplace(handle, std::move(state));
    return handle;
}

BOOL FindNextFile(HANDLE find, WIN32_FIND_DATA* data) {
    if (!data)
        return Fail(ERROR_INVALID_PARAMETER);
    FindTable& table = Finds();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.open.find(find);
    if (it == table.open.end())
        return Fail(ERROR_INVALID_HANDLE);
    // The lock is held while the entry is looked up, so a FindClose on another thread cannot drop
    // the state in use. A search that has run out keeps its handle until FindClose.
    if (!NextFound(it->second, data))
        return Fail(ERROR_NO_MORE_FILES);
    return TRUE;
}

BOOL FindClose(HANDLE find) {
    FindTable& table = Finds();
    std::lock_guard<std::mutex> guard(table.lock);
    if (table.open.erase(find) == 0)
        return Fail(ERROR_INVALID_HANDLE);
    return TRUE;
}

// Follows links through GetFileAttributes, so a dangling link counts as missing here, although
// CreateDirectory would find its name taken. A missing path also sets the last error.
BOOL PathFileExists(const char* path) { return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES ? TRUE : FALSE; }
