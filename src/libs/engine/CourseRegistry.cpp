/*
 * Stores custom courses as registry entries with a name, a file path and a GUID, and reads them
 * back. Registration checks its arguments first, then settles the GUID: the one already in the
 * entry, else one hashed from the key name and refused if another entry holds it. Listing collects
 * the key names, then keeps the entries whose GUID parses; lookup by GUID searches that list. No
 * state is held between calls, so each call reads the registry as it is then.
 */
#include "libs/engine/CourseRegistry.h"

#include <cctype>
#include <cstdint>

#include "interfaces/CourseInfo.h"
#include "interfaces/GUIDUtils.h"
#include "platform/Registry.h"
#include "platform/Strings.h"

namespace engine {

namespace {

bool SetText(HKEY key, const char* name, const std::string& text) {
    // The size includes the terminating zero, which belongs to the data of a REG_SZ value.
    return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

// The GUID an entry holds; false when it holds none that parses.
bool EntryGuid(const std::string& keyPath, GUID& guid) {
    CourseRegEntry entry(HKEY_CURRENT_USER, keyPath.c_str(), GUID{});
    std::string text;
    return entry.ReadText(COURSE_VALUE_GUID, text, CGUIDUtils::GuidTextLength) &&
           CGUIDUtils::GUIDFromString(text.c_str(), &guid) == S_OK && guid != GUID{};
}

// The 64-bit FNV-1a hash: each byte is XORed in, then multiplied, with overflow wrapping modulo
// 2^64. The loop variable is unsigned so that bytes above 127 are not sign-extended into the upper
// bits.
std::uint64_t Fnv1a(const std::string& text, std::uint64_t basis) {
    std::uint64_t hash = basis;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001B3ull;
    }
    return hash;
}

} // namespace

// Registry key names ignore case, so the name is lowered first: "MyCourse" and "MYCOURSE" give the
// same GUID. Any change to the prefix, the hash or the bit layout would give the same file a
// different GUID when it is registered anew.
GUID CustomCourseGuid(const std::string& keyName) {
    std::string lower = "verdanix custom course:";
    for (unsigned char c : keyName)
        lower += static_cast<char>(std::tolower(c));
    const std::uint64_t high = Fnv1a(lower, 0xCBF29CE484222325ull);
    // Seeded from the first hash, so that the second half of the GUID is not a repeat of the
    // first.
    const std::uint64_t low = Fnv1a(lower, high ^ 0x9E3779B97F4A7C15ull);
    GUID guid;
    guid.Data1 = static_cast<DWORD>(high >> 32);
    guid.Data2 = static_cast<WORD>(high >> 16);
    // Version 8 (made by its own rule) and the standard variant.
    guid.Data3 = static_cast<WORD>((high & 0x0FFF) | 0x8000);
    // Stores the second hash from its highest byte down: i = 0 shifts by 56 and i = 7 by 0.
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = static_cast<BYTE>(low >> (56 - 8 * i));
    // Keeps the lower six bits and sets the top two to binary 10, so 0xFF becomes 0xBF.
    guid.Data4[0] = static_cast<BYTE>((guid.Data4[0] & 0x3F) | 0x80);
    return guid;
}

bool RegisterCustomCourse(const char* key, const char* name, const char* path) {
    if (!key || !name || !path)
        return false;
    // Only a direct entry of the courses key: a file name never reaches any other key.
    const std::string prefix = std::string(COURSES_REGISTRY_KEY) + "\\";
    const std::string keyPath = key;
    // The size test also turns away the bare prefix with no key name after it. The prefix is
    // compared without regard to case, as the registry does.
    if (keyPath.size() <= prefix.size() || CompareNoCase(keyPath.substr(0, prefix.size()), prefix) != 0)
        return false;
    const std::string keyName = keyPath.substr(prefix.size());
    // A backslash would make the registry create a nested key below the entry, so separators are
    // refused.
    if (keyName.size() > REG_MAX_KEY_NAME || keyName.find_first_of("\\/") != std::string::npos ||
        keyName == "." || keyName == "..")
        return false;
    const std::string courseName = name, file = path;
    // The path must be shorter than MAX_PATH, because that limit counts the terminating zero.
    if (courseName.empty() || courseName.size() > MAX_CUSTOM_COURSE_NAME || file.empty() || file.size() >= MAX_PATH)
        return false;

    GUID guid{};
    if (!EntryGuid(keyPath, guid)) {
        guid = CustomCourseGuid(keyName);
        // Another entry already holding that GUID would make the two one course.
        const std::string holder = FindCustomCourseKey(COURSES_REGISTRY_KEY, guid);
        if (!holder.empty() && CompareNoCase(holder, keyPath) != 0)
            return false;
    }
    HKEY handle = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                       nullptr, &handle, nullptr) != ERROR_SUCCESS)
        return false;
    // The GUID is written last and each step needs the one before. If a new entry fails part way
    // it has no GUID, so ListCustomCourseKeys passes it over.
    const bool ok = SetText(handle, COURSE_VALUE_NAME, courseName) && SetText(handle, COURSE_VALUE_FILENAME, file) &&
                    SetText(handle, COURSE_VALUE_GUID, CGUIDUtils::StringFromGUID(guid));
    RegCloseKey(handle);
    return ok;
}

std::vector<CustomCourseKey> ListCustomCourseKeys(const char* coursesKey) {
    std::vector<CustomCourseKey> keys;
    HKEY handle = nullptr;
    if (!coursesKey || RegOpenKeyEx(HKEY_CURRENT_USER, coursesKey, 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return keys;
    std::vector<std::string> names;
    for (DWORD index = 0;; ++index) {
        char name[REG_MAX_KEY_NAME + 1];
        // Set again on every pass, because RegEnumKeyEx replaces it with the length of the name it
        // returned, without the terminating zero.
        DWORD size = sizeof(name);
        const LONG result = RegEnumKeyEx(handle, index, name, &size, nullptr, nullptr, nullptr, nullptr);
        // A name too long for the buffer is skipped, and the loop moves on to the next index.
        if (result == ERROR_MORE_DATA)
            continue;
        if (result != ERROR_SUCCESS)
            break;
        names.emplace_back(name, size);
    }
    RegCloseKey(handle);
    for (const std::string& name : names) {
        CustomCourseKey key;
        key.KeyPath = std::string(coursesKey) + "\\" + name;
        if (EntryGuid(key.KeyPath, key.Guid))
            keys.push_back(key);
    }
    return keys;
}

std::string FindCustomCourseKey(const char* coursesKey, const GUID& guid) {
    // The list is searched in order, so if two entries held the same GUID the first would be
    // returned.
    for (const CustomCourseKey& key : ListCustomCourseKeys(coursesKey))
        if (key.Guid == guid)
            return key.KeyPath;
    return {};
}

} // namespace engine
