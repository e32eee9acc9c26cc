/*
 * Wraps one registry key: opens or creates it, reads, writes and deletes its values, and steps
 * through its value and subkey names. Open leaves m_Key null on failure, and the other methods
 * test it and report failure, so a caller may skip checking the opening itself. The forms that
 * take an index only build a numbered value name and pass it to the plain forms. The destructor
 * closes the key.
 */
#include "interfaces/RegEntry.h"

#include <cstring>
#include <string>

#include "platform/Registry.h"
#include "platform/Strings.h"

namespace {

// Index 0 is the bare name, so a single value and the first of a series share it: "Name",
// "Name#1", "Name#2". A null name counts as empty.
std::string IndexedName(const char* name, int index) {
    std::string base = name ? name : "";
    return index == 0 ? base : base + "#" + std::to_string(index);
}

} // namespace

void MakeIndexedValueName(char* out, DWORD size, const char* name, int index) {
    CopyToBuffer(out, size, IndexedName(name, index));
}

RegEntry::RegEntry(HKEY root, const char* keyPath) { Open(root, keyPath, false); }

RegEntry::~RegEntry() { Close(); }

void RegEntry::Open(HKEY root, const char* keyPath, bool create) {
    HKEY key = nullptr;
    // Both ways ask for full access, so a key the user may only read does not open.
    LONG result = create ? RegCreateKeyEx(root, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                          nullptr, &key, nullptr)
                         : RegOpenKeyEx(root, keyPath, 0, KEY_ALL_ACCESS, &key);
    m_Key = result == ERROR_SUCCESS ? key : nullptr;
    m_Flag = m_Key ? 1 : 0;
    m_Index = 0;
}

// Returns the number of bytes read. A result of 0 stands for a missing value, a buffer too small,
// a closed key or a value with no data. The stored type is not reported.
DWORD RegEntry::GetValue(const char* name, void* buffer, DWORD size) {
    if (!m_Key || !buffer)
        return 0;
    DWORD read = size;
    if (RegQueryValueEx(m_Key, name, nullptr, nullptr, static_cast<BYTE*>(buffer), &read) != ERROR_SUCCESS)
        return 0;
    return read;
}

DWORD RegEntry::GetValue(const char* name, int index, void* buffer, DWORD size) {
    return GetValue(IndexedName(name, index).c_str(), buffer, size);
}

bool RegEntry::SetValue(const char* name, const void* data, DWORD size, DWORD type) {
    if (!m_Key)
        return false;
    return RegSetValueEx(m_Key, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

bool RegEntry::SetValue(const char* name, int index, const void* data, DWORD size, DWORD type) {
    return SetValue(IndexedName(name, index).c_str(), data, size, type);
}

bool RegEntry::DoesValueExist(const char* name) {
    DWORD size = 0;
    // With no data buffer the call only asks for the size, so nothing is read.
    return m_Key && RegQueryValueEx(m_Key, name, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS;
}

bool RegEntry::DeleteValue(const char* name) { return m_Key && RegDeleteValue(m_Key, name) == ERROR_SUCCESS; }

// Hands out one value name per call and remembers its place in m_Index, until it returns false
// with an empty buffer.
bool RegEntry::NextValue(char* buffer, DWORD size) {
    if (!m_Key || !buffer || size == 0)
        return false;
    for (;;) {
        // The call overwrites this with the length of the name, so it has to be set to the full
        // size again on each round.
        DWORD nameSize = size;
        LONG result = RegEnumValue(m_Key, m_Index, buffer, &nameSize, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_MORE_DATA) {
            ++m_Index; // a name longer than the buffer: pass over it rather than hand out a cut one
            continue;
        }
        // The end of the list and real errors both land here. The index does not move, so a later
        // call asks for the same place again.
        if (result != ERROR_SUCCESS) {
            buffer[0] = '\0';
            return false;
        }
        ++m_Index;
        return true;
    }
}

// Works as NextValue does but counts in m_KeyIndex, so the two listings can run side by side.
bool RegEntry::NextKey(char* buffer, DWORD size) {
    if (!m_Key || !buffer || size == 0)
        return false;
    for (;;) {
        DWORD nameSize = size;
        LONG result = RegEnumKeyEx(m_Key, m_KeyIndex, buffer, &nameSize, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_MORE_DATA) {
            ++m_KeyIndex; // a name longer than the buffer: passed over, never cut
            continue;
        }
        if (result != ERROR_SUCCESS) {
            buffer[0] = '\0';
            return false;
        }
        ++m_KeyIndex;
        return true;
    }
}

bool RegEntry::DeleteKey(const char* name) {
    // The name check matters: RegDeleteTree without a subkey name would empty the open key itself.
    if (!m_Key || !name || !*name)
        return false;
    return RegDeleteTree(m_Key, name) == ERROR_SUCCESS;
}

bool RegEntry::Close() {
    if (!m_Key)
        return false;
    LONG result = RegCloseKey(m_Key);
    // The handle is dropped even if closing failed, so that the destructor does not close it a
    // second time.
    m_Key = nullptr;
    m_Flag = 0;
    return result == ERROR_SUCCESS;
}

// Differs from RegEntry only in that a missing key is created.
CreateRegEntry::CreateRegEntry(HKEY root, const char* keyPath) { Open(root, keyPath, true); }
