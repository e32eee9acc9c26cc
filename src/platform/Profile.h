#pragma once
// Ini files through the Windows profile calls, on Windows-style paths. Section and key names
// match ignoring case; values lose surrounding blanks and one pair of enclosing quotes.
// Writes keep every other line of the file as it was and go to a temporary file renamed
// into place.
#include <string>
#include <string_view>
#include <vector>

#include "platform/WinTypes.h"

// Copies the value of section/key into buffer (at most size - 1 characters, then a null) and
// returns the characters copied; a missing key or file copies the default (null = "", its
// trailing blanks dropped). With key null, the section's key names are copied, with section
// null the file's section names: each name followed by a null and the list by one more; a
// list that does not fit is cut and ends with two nulls, and the result is then size - 2.
DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                              DWORD size, const char* file);
// The value as an integer (decimal, or hexadecimal after "0x", with an optional sign; parsing
// stops at the first other character); the default when the key is missing or empty.
UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file);
// Sets section/key to value, creating the file, the section or the key as needed. A null
// value deletes the key; a null key deletes the whole section. A section, key or value that
// holds a line break (or a section with ']', a key with '=') is refused with
// ERROR_INVALID_PARAMETER, as it would break the file.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file);

namespace platform {

// An ini file in memory, line by line, so that an edit keeps the rest of the file intact.
class CIniDocument {
public:
    void Parse(std::string_view text);
    std::string Text() const;

    // The value of the first key of that name in the first section of that name.
    const std::string* Find(const std::string& section, const std::string& key) const;
    bool HasSection(const std::string& section) const;
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(const std::string& section) const;

    void Set(const std::string& section, const std::string& key, const std::string& value);
    // Both return false when there was nothing to delete.
    bool DeleteKey(const std::string& section, const std::string& key);
    bool DeleteSection(const std::string& section);

    // Answers a profile-string request the way GetPrivateProfileString does.
    DWORD Answer(const char* section, const char* key, const char* defaultValue, char* buffer, DWORD size) const;

private:
    enum class Kind { Other, Section, Entry };
    struct Line {
        Kind kind = Kind::Other;
        std::string text;  // the line as read or written, without its line break
        std::string name;  // section or key name
        std::string value; // an entry's value, blanks and quotes removed
    };
    // The first line of the first section of that name (size() when missing) and the end of it.
    std::size_t SectionStart(const std::string& section) const;
    std::size_t SectionEnd(std::size_t start) const;

    std::vector<Line> m_Lines;
    std::string m_Bom;
    std::string m_Eol = "\n";
    bool m_FinalEol = true;
};

// The integer reading of GetPrivateProfileInt applied to a value.
UINT ProfileIntFromText(const std::string& text, int defaultValue);

} // namespace platform
