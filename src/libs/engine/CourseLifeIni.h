#pragma once
// Reading course-life ini values: numbers, lists and names of the manager's sections. A
// missing key or a value that does not read as a number gives the default.
#include <cmath>
#include <cstdlib>
#include <string>
#include <strings.h>
#include <vector>

#include "interfaces/FlagHandler.h"
#include "interfaces/Profile.h"

namespace engine::courselife {

inline bool ReadText(ProfileC* profile, const char* section, const char* key, std::string& text) {
    char buffer[1024];
    if (!profile->GetString(section, key, buffer, sizeof buffer))
        return false;
    text = buffer;
    return true;
}

inline std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A finite number, the whole text read.
inline bool ParseFloat(const std::string& text, float& value) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty())
        return false;
    char* end = nullptr;
    const float parsed = std::strtof(trimmed.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

inline float ReadFloat(ProfileC* profile, const char* section, const char* key, float defaultValue) {
    std::string text;
    float value = defaultValue;
    if (ReadText(profile, section, key, text) && ParseFloat(text, value))
        return value;
    return defaultValue;
}

inline int ReadInt(ProfileC* profile, const char* section, const char* key, int defaultValue) {
    return profile->GetInt(section, key, defaultValue);
}

inline bool ReadBool(ProfileC* profile, const char* section, const char* key, bool defaultValue) {
    return profile->GetInt(section, key, defaultValue ? 1 : 0) != 0;
}

// The comma-separated items of a value, trimmed; empty items are dropped.
inline std::vector<std::string> ReadList(ProfileC* profile, const char* section, const char* key) {
    std::vector<std::string> items;
    std::string text;
    if (!ReadText(profile, section, key, text))
        return items;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string item = Trim(text.substr(start, comma - start));
        if (!item.empty())
            items.push_back(item);
        start = comma + 1;
    }
    return items;
}

// The numbers of a list; items that are not numbers are dropped.
inline std::vector<float> ReadFloats(ProfileC* profile, const char* section, const char* key) {
    std::vector<float> values;
    for (const std::string& item : ReadList(profile, section, key)) {
        float value = 0.0f;
        if (ParseFloat(item, value))
            values.push_back(value);
    }
    return values;
}

// A list of numbers 1 to 32 as the bits 0 to 31 of a flag word.
inline void ReadNumberFlags(ProfileC* profile, const char* section, const char* key, FlagHandler& flags) {
    DWORD word = 0;
    for (float value : ReadFloats(profile, section, key))
        if (value >= 1.0f && value <= 32.0f && value == std::floor(value))
            word |= 1u << (static_cast<int>(value) - 1);
    flags.Set(word);
}

// The section of that name (case-insensitive) among the manager's, null when none.
template <typename T>
T* FindByName(const std::vector<T*>& sections, const std::string& name) {
    for (T* section : sections)
        if (section && strcasecmp(section->GetName().c_str(), name.c_str()) == 0)
            return section;
    return nullptr;
}

} // namespace engine::courselife
