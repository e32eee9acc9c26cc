#pragma once
// Process-wide system calls: the calling thread's last error, user and machine names,
// debugger output, the process id and the program's own file name.
#include <string>
#include <vector>

#include "platform/WinTypes.h"

// Further error codes of the calls in this layer.
constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
constexpr DWORD ERROR_WRITE_FAULT = 29;
constexpr DWORD ERROR_READ_FAULT = 30;
constexpr DWORD ERROR_BUFFER_OVERFLOW = 111;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_INVALID_NAME = 123;
constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
constexpr DWORD ERROR_BAD_PATHNAME = 161;
constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
constexpr DWORD ERROR_KEY_DELETED = 1018;

constexpr DWORD MAX_COMPUTERNAME_LENGTH = 15;
constexpr DWORD UNLEN = 256;

DWORD GetLastError();
void SetLastError(DWORD error);

// Fills the buffer with the login name. *size is the buffer size in; out, the characters
// copied including the terminating null, or the size needed (ERROR_INSUFFICIENT_BUFFER).
BOOL GetUserName(char* buffer, DWORD* size);
// Fills the buffer with the host name. *size is the buffer size in; out, the characters
// copied without the null, or the size needed with it (ERROR_BUFFER_OVERFLOW).
BOOL GetComputerName(char* buffer, DWORD* size);

// Debugger output: kept in a small ring that tests read, and written to stderr when
// VERDANIX_DEBUG_OUTPUT is set (to anything but "" or "0").
void OutputDebugString(const char* text);

DWORD GetCurrentProcessId();
// The program's own path as a Windows-style path (backslashes); module is ignored (one
// module here). Returns the characters copied without the null; on a short buffer the
// path is cut, terminated, and the result is size with ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileName(HMODULE module, char* buffer, DWORD size);

namespace platform {

// The most recent OutputDebugString texts, oldest first (at most DebugOutputCapacity).
constexpr std::size_t DebugOutputCapacity = 64;
std::vector<std::string> RecentDebugOutput();
void ClearDebugOutput();

// A fresh handle value for kernel-style objects (sync objects, find handles). Values are
// never reused, never null and never INVALID_HANDLE_VALUE, so a stale or doubly closed
// handle can never reach another object.
HANDLE NewHandleValue();

// The program's own path, native.
std::string ExecutablePath();

// An environment switch: set, not empty and not "0".
bool EnvironmentFlag(const char* name);

// Whether a block of this many bytes could be had now. The block is asked of the system and
// given back untouched, as a large allocation would be made, but without the allocator's own
// bookkeeping (which, under the sanitizers, marks all of it twice).
bool CanAllocate(std::size_t bytes);

} // namespace platform
