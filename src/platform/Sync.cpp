/*
 * Provides Windows critical sections, mutexes and events on top of the C++ standard library.
 * Handles map to shared objects in one table, whose lock guards the handle and name maps, while
 * each object's own lock guards its state. Create and open calls work under the table lock; waits,
 * releases and event changes look the object up, let go of the table and then lock the object. A
 * named mutex also tries to hold a lock file, through which other processes of the user learn that
 * the name is taken. The object and its file go with the last reference.
 */
#include "platform/Sync.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/Clock.h"
#include "platform/Strings.h"
#include "platform/System.h"

// Critical sections -----------------------------------------------------------------------

namespace {

std::recursive_mutex* SectionLock(CRITICAL_SECTION* section) {
    if (!section)
        return nullptr;
    // Recursive, as a Windows critical section may be entered again by the thread that holds it,
    // with one leave for each entry.
    if (!section->Impl)
        section->Impl = new std::recursive_mutex;
    return static_cast<std::recursive_mutex*>(section->Impl);
}

} // namespace

void InitializeCriticalSection(CRITICAL_SECTION* section) {
    if (section)
        section->Impl = new std::recursive_mutex;
}

void EnterCriticalSection(CRITICAL_SECTION* section) {
    if (auto* lock = SectionLock(section))
        lock->lock();
}

BOOL TryEnterCriticalSection(CRITICAL_SECTION* section) {
    auto* lock = SectionLock(section);
    return lock && lock->try_lock() ? TRUE : FALSE;
}

void LeaveCriticalSection(CRITICAL_SECTION* section) {
    if (section && section->Impl)
        static_cast<std::recursive_mutex*>(section->Impl)->unlock();
}

void DeleteCriticalSection(CRITICAL_SECTION* section) {
    if (!section)
        return;
    delete static_cast<std::recursive_mutex*>(section->Impl);
    // A null Impl makes a second delete harmless and lets a later enter make a new lock.
    section->Impl = nullptr;
}

// Mutexes and events -----------------------------------------------------------------------

namespace {

enum class Kind { Mutex, Event };

// Serves both kinds, with kind telling which fields count. The state fields change under lock, and
// changed is notified when a waiter may be able to go on.
struct SyncObject {
    Kind kind;
    std::string name;
    std::mutex lock;
    std::condition_variable changed;
    // Event state.
    bool manualReset = false;
    bool signaled = false;
    // Mutex state: the owning thread and its recursion count.
    std::thread::id owner;
    // At 0 the mutex is free and owner means nothing, even if it still names a thread.
    int ownCount = 0;
    // The lock file that makes a named mutex visible to other processes (-1 when none).
    int lockFd = -1;
    std::string lockPath;

    explicit SyncObject(Kind k) : kind(k) {}
    ~SyncObject() {
        // Only an object that won the lock file has a descriptor, so one that found it held
        // elsewhere leaves the other's file in place.
        if (lockFd >= 0) {
            // Unlink while still holding the lock, so that a process that opened the old file
            // sees, after winning the lock, that it no longer is the file of that name.
            ::unlink(lockPath.c_str());
            ::close(lockFd);
        }
    }
};

// Handles own their objects; names hold weak references, so a name alone does not keep an object
// alive.
struct SyncTable {
    std::mutex lock;
    std::map<HANDLE, std::shared_ptr<SyncObject>> handles;
    std::map<std::string, std::weak_ptr<SyncObject>> names;
};

SyncTable& Table() {
    static SyncTable table;
    return table;
}

// Hands out a shared reference, so an object stays alive through a wait even if its handle is
// closed meanwhile.
std::shared_ptr<SyncObject> Lookup(HANDLE handle) {
    SyncTable& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.handles.find(handle);
    return it == t.handles.end() ? nullptr : it->second;
}

// The caller holds t.lock. Opening an existing object adds a new handle to it, so each one is
// closed on its own.
HANDLE AddHandle(SyncTable& t, std::shared_ptr<SyncObject> object) {
    HANDLE h = platform::NewHandleValue();
    t.handles.emplace(h, std::move(object));
    return h;
}

// The lock file of a mutex name: in the user's runtime folder (else /tmp), one per user and
// name; characters outside a safe set are written as %XX and long names are hashed.
std::string LockFilePath(const std::string& name) {
    std::string folder = "/tmp";
    // Used only when it is an absolute path to a folder that exists.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
        struct stat st {};
        if (::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode))
            folder = runtime;
    }
    std::string encoded;
    // "Global\App" becomes "Global%5CApp". A slash is written as %2F and so cannot lead into
    // another folder, and % itself as %25, so two names do not meet in one encoding.
    for (unsigned char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.')
            encoded += static_cast<char>(c);
        else
            encoded += FormatString("%%%02X", c);
    }
    // Shortened to 100 characters, a ~ and 16 hex digits, 117 in all, which stays well within the
    // usual limit of 255 for a file name. The hash covers the whole name, to tell apart names with
    // the same beginning.
    if (encoded.size() > 160) {
        std::uint64_t hash = 1469598103934665603ull; // FNV-1a
        for (unsigned char c : name)
            hash = (hash ^ c) * 1099511628211ull;
        encoded = encoded.substr(0, 100) + FormatString("~%016llx", static_cast<unsigned long long>(hash));
    }
    return folder + "/verdanix-" + std::to_string(::getuid()) + "-mutex-" + encoded + ".lock";
}

enum class LockResult { Owned, HeldElsewhere, Unavailable };

// Takes the named mutex's lock file for this process.
LockResult TakeLockFile(const std::string& path, int& fdOut) {
    // Another round is needed only when the file was replaced between open and lock; after 20 the
    // lock counts as unavailable.
    for (int attempt = 0; attempt < 20; ++attempt) {
        // O_CLOEXEC keeps the descriptor out of programs started later, which would otherwise hold
        // the lock on after this process lets go.
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return LockResult::Unavailable;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Saved first, since close may change errno.
            int e = errno;
            ::close(fd);
            return e == EWOULDBLOCK ? LockResult::HeldElsewhere : LockResult::Unavailable;
        }
        // The lock is worth something only if the path still leads to the locked file. Device and
        // inode are compared because the last holder may have unlinked it after our open.
        struct stat mine {}, current {};
        if (::fstat(fd, &mine) == 0 && ::stat(path.c_str(), &current) == 0 && mine.st_dev == current.st_dev &&
            mine.st_ino == current.st_ino) {
            fdOut = fd;
            return LockResult::Owned;
        }
        ::close(fd); // the file was removed by its last holder in between: try the new one
    }
    return LockResult::Unavailable;
}

// Opens an existing object of that name and kind, or reports why not.
std::shared_ptr<SyncObject> FindNamed(SyncTable& t, const std::string& name, bool& wrongKind, Kind kind) {
    // Tells the two null results apart: no such object, or one of the other kind under that name.
    wrongKind = false;
    auto it = t.names.find(name);
    if (it == t.names.end())
        return nullptr;
    std::shared_ptr<SyncObject> object = it->second.lock();
    // The object is gone but its name was left behind; clear it so the name can be used anew.
    if (!object) {
        t.names.erase(it);
        return nullptr;
    }
    if (object->kind != kind) {
        wrongKind = true;
        return nullptr;
    }
    return object;
}

// Does not wait. The owner may take it again, which raises the count and calls for as many
// releases.
bool TryAcquireMutex(SyncObject& m) {
    std::thread::id self = std::this_thread::get_id();
    if (m.ownCount == 0 || m.owner == self) {
        m.owner = self;
        ++m.ownCount;
        return true;
    }
    return false;
}

// Tests and takes in one step, so call it under the object's lock and only when the result will be
// used. Success clears an auto-reset event, letting one waiter through, and leaves a manual-reset
// event set for the others.
bool TryTake(SyncObject& o) {
    if (o.kind == Kind::Mutex)
        return TryAcquireMutex(o);
    if (!o.signaled)
        return false;
    if (!o.manualReset)
        o.signaled = false;
    return true;
}

} // namespace

HANDLE CreateMutex(void*, BOOL initialOwner, const char* name) {
    SyncTable& t = Table();
    // Held to the end, so two threads asking for the same name cannot both find it missing and
    // make two objects.
    std::lock_guard<std::mutex> guard(t.lock);
    if (name && *name) {
        bool wrongKind = false;
        // An existing mutex is only opened: initialOwner is not applied, and the caller learns of
        // it from the last error.
        if (auto existing = FindNamed(t, name, wrongKind, Kind::Mutex)) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return AddHandle(t, existing);
        }
        if (wrongKind) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
    }
    auto object = std::make_shared<SyncObject>(Kind::Mutex);
    DWORD result = ERROR_SUCCESS;
    if (name && *name) {
        object->name = name;
        object->lockPath = LockFilePath(name);
        switch (TakeLockFile(object->lockPath, object->lockFd)) {
        case LockResult::Owned:
            break;
        case LockResult::HeldElsewhere:
            // The caller still gets a handle, with ERROR_ALREADY_EXISTS as the sign that another
            // process has the name. It cannot start as owner, since the mutex was not created here
            // first.
            result = ERROR_ALREADY_EXISTS;
            initialOwner = FALSE;
            break;
        case LockResult::Unavailable:
            OutputDebugString(("CreateMutex: no lock file for \"" + object->name + "\"; seen in this process only\n").c_str());
            break;
        }
        t.names[object->name] = object;
    }
    // Taken without the object's own lock: no other thread can reach the object while the table
    // lock is held.
    if (initialOwner)
        TryAcquireMutex(*object);
    HANDLE h = AddHandle(t, object);
    // Written on plain success too, so a caller testing for ERROR_ALREADY_EXISTS does not see an
    // older value.
    SetLastError(result);
    return h;
}

BOOL ReleaseMutex(HANDLE mutex) {
    auto object = Lookup(mutex);
    if (!object || object->kind != Kind::Mutex) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(object->lock);
    if (object->ownCount == 0 || object->owner != std::this_thread::get_id()) {
        SetLastError(288); // ERROR_NOT_OWNER
        return FALSE;
    }
    // Waiters are woken only by the last release: a mutex taken twice stays owned after the first.
    if (--object->ownCount == 0)
        object->changed.notify_all();
    return TRUE;
}

HANDLE CreateEvent(void*, BOOL manualReset, BOOL initialState, const char* name) {
    SyncTable& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    if (name && *name) {
        bool wrongKind = false;
        // For an existing event manualReset and initialState are ignored. Event names have no lock
        // file, so they are known in this process only.
        if (auto existing = FindNamed(t, name, wrongKind, Kind::Event)) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return AddHandle(t, existing);
        }
        if (wrongKind) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
    }
    auto object = std::make_shared<SyncObject>(Kind::Event);
    object->manualReset = manualReset != FALSE;
    object->signaled = initialState != FALSE;
    if (name && *name) {
        object->name = name;
        t.names[object->name] = object;
    }
    HANDLE h = AddHandle(t, object);
    SetLastError(ERROR_SUCCESS);
    return h;
}

HANDLE OpenEvent(DWORD, BOOL, const char* name) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    SyncTable& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    bool wrongKind = false;
    auto existing = FindNamed(t, name, wrongKind, Kind::Event);
    if (!existing) {
        // Mutexes and events share one set of names, so a mutex of that name gives the invalid
        // handle error rather than not found.
        SetLastError(wrongKind ? ERROR_INVALID_HANDLE : ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    return AddHandle(t, existing);
}

static BOOL SetEventState(HANDLE event, bool signaled) {
    auto object = Lookup(event);
    if (!object || object->kind != Kind::Event) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(object->lock);
    object->signaled = signaled;
    // Wakes all waiters even for an auto-reset event; the first to run TryTake clears it and the
    // rest go on waiting.
    if (signaled)
        object->changed.notify_all();
    return TRUE;
}

BOOL SetEvent(HANDLE event) { return SetEventState(event, true); }

BOOL ResetEvent(HANDLE event) { return SetEventState(event, false); }

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    auto object = Lookup(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    std::unique_lock<std::mutex> guard(object->lock);
    // Tried before the timeout is looked at, so a wait of 0 works as a poll and a ready object
    // costs no time.
    if (TryTake(*object))
        return WAIT_OBJECT_0;
    if (milliseconds == 0)
        return WAIT_TIMEOUT;
    if (platform::IsVirtualClock() && milliseconds != INFINITE) {
        // Nothing else moves virtual time: the wait would run out, so it does at once.
        guard.unlock();
        // Called with the object unlocked, so a SetEvent or ReleaseMutex on it while the clock
        // moves would not block. One more try then decides between success and timeout.
        platform::AdvanceClock(milliseconds);
        guard.lock();
        return TryTake(*object) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
    }
    // Runs under the lock at each wake-up, so a false wake-up, or another thread taking the object
    // first, just leads back to waiting.
    auto ready = [&] { return TryTake(*object); };
    if (milliseconds == INFINITE) {
        object->changed.wait(guard, ready);
        return WAIT_OBJECT_0;
    }
    return object->changed.wait_for(guard, std::chrono::milliseconds(milliseconds), ready) ? WAIT_OBJECT_0
                                                                                           : WAIT_TIMEOUT;
}

BOOL CloseHandle(HANDLE handle) {
    // Declared outside the block so that, if this was the last reference, the destructor and its
    // file calls run after the table lock is released.
    std::shared_ptr<SyncObject> last;
    {
        SyncTable& t = Table();
        std::lock_guard<std::mutex> guard(t.lock);
        auto it = t.handles.find(handle);
        if (it == t.handles.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        last = std::move(it->second);
        t.handles.erase(it);
        // A count of 1 means no other handle or running wait holds the object, so its name goes
        // too. Otherwise the name stays, and FindNamed clears it once the object is gone.
        if (last.use_count() == 1 && !last->name.empty())
            t.names.erase(last->name);
    }
    return TRUE; // the object (and its lock file) goes with the last handle
}
