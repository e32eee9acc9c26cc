#pragma once
// Critical sections, named mutexes and named events. A named mutex is seen across processes
// (a lock file held with flock), which is what the single-instance check needs; events are
// seen within the process.
#include "platform/System.h"
#include "platform/WinTypes.h"

// A recursive lock. Initialize before use and Delete after; an Enter on a section that was
// never initialized initializes it first.
struct CRITICAL_SECTION {
    void* Impl = nullptr;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(CRITICAL_SECTION* section);
void EnterCriticalSection(CRITICAL_SECTION* section);
BOOL TryEnterCriticalSection(CRITICAL_SECTION* section);
void LeaveCriticalSection(CRITICAL_SECTION* section);
void DeleteCriticalSection(CRITICAL_SECTION* section);

constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_ABANDONED = 0x80;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;

constexpr DWORD SYNCHRONIZE = 0x00100000;
constexpr DWORD EVENT_MODIFY_STATE = 0x0002;
constexpr DWORD EVENT_ALL_ACCESS = 0x001F0003;
constexpr DWORD MUTEX_ALL_ACCESS = 0x001F0001;

// Creates or opens a mutex. When a mutex of that name already exists, in this process or in
// another one of the same user, the result is a handle to it and GetLastError gives
// ERROR_ALREADY_EXISTS; initialOwner is then ignored. Mutexes and events share one name
// space: a name taken by an event fails with ERROR_INVALID_HANDLE.
HANDLE CreateMutex(void* securityAttributes, BOOL initialOwner, const char* name);
BOOL ReleaseMutex(HANDLE mutex);

// Creates or opens an event (ERROR_ALREADY_EXISTS when the name exists; the flags are then
// those of the existing event).
HANDLE CreateEvent(void* securityAttributes, BOOL manualReset, BOOL initialState, const char* name);
// Null with ERROR_FILE_NOT_FOUND when no event has that name.
HANDLE OpenEvent(DWORD access, BOOL inheritHandle, const char* name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// Waits for an event to be signalled (an auto-reset event is reset by the wait) or for a
// mutex to be free. Under the virtual clock a timed wait that would block moves the clock
// on by the time-out instead of sleeping.
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
BOOL CloseHandle(HANDLE object);
