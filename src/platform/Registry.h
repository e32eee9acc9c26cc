#pragma once
// The registry: two hives, each kept in memory and stored as one text file in the user data
// folder ("registry-hkcu.txt", "registry-hklm.txt"). A change is made in memory and written
// atomically by the next flush: the main loop flushes at the end of every frame, and at exit,
// before a crash report and wherever another process must read the value at once
// (RegFlushKey, platform::FlushRegistry). Setting a value to what it holds writes nothing.
// A damaged line of a store file is skipped and the rest is kept. Key and value names are
// matched ignoring case. Key handles are never reused: a stale or doubly closed handle is
// harmless, and any call on it fails with ERROR_INVALID_HANDLE (or ERROR_KEY_DELETED once
// its key has been deleted).
#include <string>

#include "platform/System.h"
#include "platform/WinTypes.h"

using REGSAM = DWORD;
using PHKEY = HKEY*;

#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<std::intptr_t>(static_cast<LONG>(0x80000001u))))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<std::intptr_t>(static_cast<LONG>(0x80000002u))))

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Deepest key path, in levels below the hive: deeper keys are refused (and skipped in a store).
constexpr DWORD REG_MAX_KEY_DEPTH = 512;
// Longest key name component and value name, in characters.
constexpr DWORD REG_MAX_KEY_NAME = 255;
constexpr DWORD REG_MAX_VALUE_NAME = 16383;

// Access rights, classes and security attributes are accepted and ignored. A sub-key path
// of several components separated by backslashes is allowed; empty components are skipped.
LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD reserved, char* keyClass, DWORD options, REGSAM access,
                    const void* securityAttributes, HKEY* result, DWORD* disposition);
LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY* result);
// With data null, *dataSize receives the size. A buffer too small gives ERROR_MORE_DATA with
// the size needed in *dataSize. A null or empty name is the key's default value.
LONG RegQueryValueEx(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* dataSize);
LONG RegSetValueEx(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize);
// Values in the order they were first set. *nameSize: buffer size in characters in, the
// name's length without the null out. ERROR_NO_MORE_ITEMS past the last.
LONG RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved, DWORD* type, BYTE* data,
                  DWORD* dataSize);
// Sub-keys sorted by name ignoring case.
LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved, char* keyClass,
                  DWORD* classSize, FILETIME* lastWriteTime);
LONG RegDeleteValue(HKEY key, const char* name);
// Deletes a key that has no sub-keys (ERROR_ACCESS_DENIED otherwise).
LONG RegDeleteKey(HKEY key, const char* subKey);
// Deletes a key with everything below it; with subKey null, empties the key itself.
LONG RegDeleteTree(HKEY key, const char* subKey);
LONG RegCloseKey(HKEY key);
// Writes the key's hive to its store file now if it changed; ERROR_WRITE_FAULT when it cannot
// (the change stays in memory and the next flush tries again).
LONG RegFlushKey(HKEY key);

namespace platform {

// Writes every hive changed since its last write (one atomic file write each); false when one
// could not be written (logged; it stays changed and is tried again by the next flush). The
// frame's flush passes retryFailed false: a hive whose write failed is not tried again until
// it changes again, so a read-only folder costs a try per change, not one every frame.
bool FlushRegistry(bool retryFailed = true);
// Store files written so far, for tests and benchmarks.
std::uint64_t RegistryStoreWrites();
// Writes what changed, then drops the hives held in memory; the next call reads the store
// files again.
void ReloadRegistry();
// The store file of a hive (native path), for tests and diagnostics.
std::string RegistryStorePath(HKEY hive);

} // namespace platform
