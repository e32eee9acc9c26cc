/*
 * Answers process-wide queries in the Windows calling style on top of POSIX calls. A failing query
 * records its reason in a slot of the calling thread, so GetLastError must be asked on that same
 * thread before another call replaces the value. Debug text goes through OutputDebugString into
 * one ring shared by the threads, which the platform functions copy out or clear under the same
 * lock.
 */
#include "platform/System.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <pwd.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/Files.h"
#include "platform/Strings.h"

namespace {

thread_local DWORD tLastError = ERROR_SUCCESS;

struct DebugRing {
    std::mutex lock;
    std::deque<std::string> lines;
};

// The ring is built on first use, so text put out while other static objects are still being
// constructed finds it ready.
DebugRing& Ring() {
    static DebugRing ring;
    return ring;
}

bool DebugToStderr() {
    const char* v = std::getenv("VERDANIX_DEBUG_OUTPUT");
    return v && *v && std::string(v) != "0";
}

// The account database comes first, then USER, then a fixed word, so the result is never empty.
// The found name lies in buf and has to be copied into the returned string before buf goes away.
std::string LoginName() {
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buf[4096];
    if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_name && *found->pw_name)
        return found->pw_name;
    if (const char* user = std::getenv("USER"); user && *user)
        return user;
    return "user";
}

} // namespace

DWORD GetLastError() { return tLastError; }

void SetLastError(DWORD error) { tLastError = error; }

BOOL GetUserName(char* buffer, DWORD* size) {
    if (!size) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string name = LoginName();
    DWORD needed = static_cast<DWORD>(name.size() + 1);
    // A null buffer serves as a size query. For "anna" needed is 5, so a buffer of 4 receives
    // nothing and *size becomes 5.
    if (!buffer || *size < needed) {
        *size = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    CopyToBuffer(buffer, *size, name);
    *size = needed;
    return TRUE;
}

BOOL GetComputerName(char* buffer, DWORD* size) {
    if (!size) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The array starts zeroed and its last byte is withheld from gethostname, so a name cut to fit
    // is still terminated.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0 || !host[0])
        CopyToBuffer(host, sizeof host, "localhost");
    std::string name = host;
    // Failure counts the null and success does not: "box" reports 4 when the buffer is short and 3
    // once copied.
    DWORD needed = static_cast<DWORD>(name.size() + 1);
    if (!buffer || *size < needed) {
        *size = needed;
        SetLastError(ERROR_BUFFER_OVERFLOW);
        return FALSE;
    }
    CopyToBuffer(buffer, *size, name);
    *size = needed - 1;
    return TRUE;
}

void OutputDebugString(const char* text) {
    if (!text)
        return;
    if (DebugToStderr())
        std::fputs(text, stderr);
    // The lock is taken only after the write to stderr, so a slow stderr does not hold up other
    // threads at the ring.
    DebugRing& ring = Ring();
    std::lock_guard<std::mutex> guard(ring.lock);
    ring.lines.emplace_back(text);
    while (ring.lines.size() > platform::DebugOutputCapacity)
        ring.lines.pop_front();
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

DWORD GetModuleFileName(HMODULE, char* buffer, DWORD size) {
    if (!buffer || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::string path = platform::ToWindowsPath(platform::ExecutablePath());
    CopyToBuffer(buffer, size, path);
    // Equality is already too short, because the null needs a place: a path of 10 characters needs
    // a size of 11, and a size of 10 returns 10 with the error set. A result below size therefore
    // means the whole path was copied.
    if (path.size() >= size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}

namespace platform {

std::vector<std::string> RecentDebugOutput() {
    DebugRing& ring = Ring();
    std::lock_guard<std::mutex> guard(ring.lock);
    return {ring.lines.begin(), ring.lines.end()};
}

void ClearDebugOutput() {
    DebugRing& ring = Ring();
    std::lock_guard<std::mutex> guard(ring.lock);
    ring.lines.clear();
}

HANDLE NewHandleValue() {
    // Multiples of four from 0x1000 up, as kernel handles look; 64-bit, so never exhausted.
    static std::atomic<std::uintptr_t> next{0x1000};
    // fetch_add gives back the value before the addition, so the first handle is 0x1000 and the
    // next 0x1004, and two threads can't draw the same one.
    return reinterpret_cast<HANDLE>(next.fetch_add(4));
}

bool EnvironmentFlag(const char* name) {
    const char* value = std::getenv(name);
    return value && *value && std::strcmp(value, "0") != 0;
}

std::string ExecutablePath() {
    // The process's executable does not change while it runs; asked every frame (through the
    // install folder), it is read from the kernel once.
    static const std::string kept = [] {
        char path[4096];
        ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
        // readlink writes no terminating null, so the string is built from the returned length. A
        // failure gives an empty string, which is then kept like a real path.
        return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
    }();
    return kept;
}

bool CanAllocate(std::size_t bytes) {
    // mmap refuses a length of zero, so an empty request is answered before it gets there. For
    // other sizes the answer holds only for the moment, as the block is released again before
    // returning.
    if (bytes == 0)
        return true;
    // Readable and writable, with its pages reserved, as a large malloc maps them.
    void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return false;
    ::munmap(block, bytes);
    return true;
}

} // namespace platform
