#pragma once
// Registry keys of the utilities library. The program keeps its values under
// "Software\Quorvane\Verdanix" in HKEY_CURRENT_USER, and a few in HKEY_LOCAL_MACHINE.
#include "platform/Registry.h"
#include "platform/WinTypes.h"

// The registry path every program key lives under.
constexpr const char* VERDANIX_REGISTRY_ROOT = "Software\\Quorvane\\Verdanix";
// The network values: host and hub addresses and ports, the LAN's, the hub's authority, the login.
constexpr const char* NETWORK_REGISTRY_KEY = "Software\\Quorvane\\Verdanix\\Network";

class RegEntry {
public:
    // Opens the key; IsOpen() tells whether it exists.
    RegEntry(HKEY root, const char* keyPath);
    // The copy shares the key handle. Platform key handles are never reused, so closing a
    // handle twice is harmless and a stale copy can never reach another key.
    RegEntry(const RegEntry& other) = default;
    RegEntry& operator=(const RegEntry& other) = default;
    virtual ~RegEntry();

    bool IsOpen() const { return m_Key != nullptr; }
    HKEY GetKey() const { return m_Key; }

    // Number of bytes read; 0 when the value is missing or does not fit.
    DWORD GetValue(const char* name, void* buffer, DWORD size);
    DWORD GetValue(const char* name, int index, void* buffer, DWORD size);
    // type is the Windows registry value type: 3 binary, 1 text.
    bool SetValue(const char* name, const void* data, DWORD size, DWORD type);
    bool SetValue(const char* name, int index, const void* data, DWORD size, DWORD type);
    bool DoesValueExist(const char* name);
    bool DeleteValue(const char* name);
    // Copies the name of the key's next value into the buffer; false after the last. Names
    // that do not fit the buffer are passed over.
    bool NextValue(char* buffer, DWORD size);
    // The same over the key's sub-keys.
    bool NextKey(char* buffer, DWORD size);
    // Deletes a sub-key with everything below it.
    bool DeleteKey(const char* name);
    bool Close();

protected:
    RegEntry() = default;
    void Open(HKEY root, const char* keyPath, bool create);

    HKEY m_Key = nullptr;
    BYTE m_Flag = 0;  // set when this object opened the key (and so must close it)
    DWORD m_Index = 0; // the enumeration position of NextValue
    DWORD m_KeyIndex = 0; // the enumeration position of NextKey
};

// Creates the key when it does not exist, then opens it.
class CreateRegEntry : public RegEntry {
public:
    CreateRegEntry(HKEY root, const char* keyPath);
};

// The library's own; never constructed by the program.
class LibraryRegEntry : public RegEntry {
public:
    LibraryRegEntry(HKEY root, const char* keyPath) : RegEntry(root, keyPath) {}
};

// The name an indexed value is stored under: "name" for index 0, "name#<index>" else (the
// '#' keeps "View" index 1 apart from a plain value "View1").
void MakeIndexedValueName(char* out, DWORD size, const char* name, int index);
