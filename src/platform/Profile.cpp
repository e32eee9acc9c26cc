/*
 * Answers and edits ini files by loading the whole file into a list of lines on each call; nothing
 * is kept between calls. Parse stores the raw text of each line beside the name and value drawn
 * from it: lookups use the drawn parts, while Text joins the raw ones again. The read calls parse
 * and answer. The write call checks its arguments, edits the document and rewrites the file only
 * when the edit counts as a change.
 */
#include "platform/Profile.h"

#include <algorithm>
#include <cstring>

#include "platform/Files.h"
#include "platform/Strings.h"
#include "platform/System.h"

namespace {

// Removes spaces and tabs only. Blank text has to return early, as there is no first character to
// cut from.
std::string Trim(std::string_view text) {
    std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return {};
    std::size_t end = text.find_last_not_of(" \t");
    return std::string(text.substr(begin, end - begin + 1));
}

std::string TrimRight(std::string_view text) {
    std::size_t end = text.find_last_not_of(" \t");
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

// Strips one pair, and only when both ends are the same quote character. The length check leaves a
// lone quote alone.
std::string Unquote(const std::string& value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool Same(const std::string& a, const std::string& b) { return CompareNoCase(a, b) == 0; }

// Expects a buffer of at least one byte, which Answer checks. Names A and BC make five bytes with
// their nulls. Size 6 takes them all and returns 5; size 5 copies the first three, ends with two
// nulls and returns 3.
DWORD CopyList(const std::vector<std::string>& names, char* buffer, DWORD size) {
    std::string list;
    for (const std::string& name : names) {
        list += name;
        list += '\0';
    }
    if (list.size() + 1 <= size) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        // An empty list still ends with two nulls where there is room, so a reader looking for the
        // double null stops.
        if (list.empty() && size >= 2)
            buffer[1] = '\0';
        return static_cast<DWORD>(list.size());
    }
    // Only a one-byte buffer with a list that is not empty gets here; size - 2 below would wrap
    // around.
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Reads the file into doc; a missing file is an empty document, any other failure is false.
bool LoadDocument(const char* file, platform::CIniDocument& doc) {
    std::string bytes;
    if (!platform::ReadWholeFile(file, bytes)) {
        // Read at once, before another call can replace the error code.
        DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    doc.Parse(bytes);
    return true;
}

} // namespace

namespace platform {

void CIniDocument::Parse(std::string_view text) {
    m_Lines.clear();
    m_Bom.clear();
    // The byte order mark is set aside, or the first line would not start with its '[' or key
    // name. Text puts it back.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        m_Bom = "\xEF\xBB\xBF";
        text.remove_prefix(3);
    }
    std::size_t firstBreak = text.find('\n');
    // The first line break decides which kind Text writes; a file without one gets a plain LF.
    m_Eol = (firstBreak != std::string_view::npos && firstBreak > 0 && text[firstBreak - 1] == '\r') ? "\r\n" : "\n";
    m_FinalEol = text.empty() || text.back() == '\n';
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        // Only the CR of the file's own CR LF line break goes; any other CR stays in the line,
        // so that a rewrite gives the line back as it was.
        if (m_Eol == "\r\n" && end < text.size() && !raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        Line line;
        line.text = std::string(raw);
        std::string_view body = raw;
        // Leftover CRs are dropped from the part that is interpreted, so that they do not end up
        // in a name or value; line.text still has them.
        while (!body.empty() && body.back() == '\r')
            body.remove_suffix(1);
        std::string trimmed = Trim(body);
        if (!trimmed.empty() && trimmed[0] == '[') {
            line.kind = Kind::Section;
            std::size_t close = trimmed.find(']');
            // Text after the ']' is ignored, so "[ Video ] x" is named "Video". Without a ']' the
            // rest of the line is the name.
            line.name = Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
        } else if (!trimmed.empty() && trimmed[0] != ';') {
            std::size_t eq = trimmed.find('=');
            // The first '=' splits the line, so "a = b=c" gives name "a" and value "b=c". A line
            // without '=', or starting with it, stays Other: lookups pass over it and Text still
            // writes it.
            if (eq != std::string::npos && eq > 0) {
                line.kind = Kind::Entry;
                line.name = Trim(std::string_view(trimmed).substr(0, eq));
                line.value = Unquote(Trim(std::string_view(trimmed).substr(eq + 1)));
            }
        }
        m_Lines.push_back(std::move(line));
        // A line break at the very end adds no empty line here; m_FinalEol remembers it instead.
        pos = end + 1;
    }
}

std::string CIniDocument::Text() const {
    std::string out = m_Bom;
    for (std::size_t i = 0; i < m_Lines.size(); ++i) {
        out += m_Lines[i].text;
        if (i + 1 < m_Lines.size() || m_FinalEol)
            out += m_Eol;
    }
    return out;
}

std::size_t CIniDocument::SectionStart(const std::string& section) const {
    for (std::size_t i = 0; i < m_Lines.size(); ++i)
        if (m_Lines[i].kind == Kind::Section && Same(m_Lines[i].name, section))
            return i;
    return m_Lines.size();
}

// Takes the index of a section header and returns the index just past its last line, which is the
// next header or the end of the document.
std::size_t CIniDocument::SectionEnd(std::size_t start) const {
    std::size_t i = start + 1;
    while (i < m_Lines.size() && m_Lines[i].kind != Kind::Section)
        ++i;
    return i;
}

// The pointer leads into m_Lines and holds only until the document is changed or destroyed.
// Entries above the first section header are never found, as the search starts from a header.
const std::string* CIniDocument::Find(const std::string& section, const std::string& key) const {
    std::size_t start = SectionStart(Trim(section));
    if (start >= m_Lines.size())
        return nullptr;
    std::string name = Trim(key);
    for (std::size_t i = start + 1, end = SectionEnd(start); i < end; ++i)
        if (m_Lines[i].kind == Kind::Entry && Same(m_Lines[i].name, name))
            return &m_Lines[i].value;
    return nullptr;
}

bool CIniDocument::HasSection(const std::string& section) const { return SectionStart(Trim(section)) < m_Lines.size(); }

// A section that appears again, even in other case, is listed once in its first spelling.
std::vector<std::string> CIniDocument::SectionNames() const {
    std::vector<std::string> names;
    for (const Line& line : m_Lines)
        if (line.kind == Kind::Section &&
            std::none_of(names.begin(), names.end(), [&](const std::string& n) { return Same(n, line.name); }))
            names.push_back(line.name);
    return names;
}

std::vector<std::string> CIniDocument::KeyNames(const std::string& section) const {
    std::vector<std::string> names;
    std::size_t start = SectionStart(Trim(section));
    if (start >= m_Lines.size())
        return names;
    for (std::size_t i = start + 1, end = SectionEnd(start); i < end; ++i)
        if (m_Lines[i].kind == Kind::Entry &&
            std::none_of(names.begin(), names.end(), [&](const std::string& n) { return Same(n, m_Lines[i].name); }))
            names.push_back(m_Lines[i].name);
    return names;
}

void CIniDocument::Set(const std::string& sectionName, const std::string& keyName, const std::string& value) {
    std::string section = Trim(sectionName), key = Trim(keyName);
    Line entry;
    entry.kind = Kind::Entry;
    entry.name = key;
    entry.text = key + "=" + value;
    // Stored as Parse would store it, so that Find gives the same answer before and after the file
    // is written and read back.
    entry.value = Unquote(Trim(value));
    std::size_t start = SectionStart(section);
    if (start >= m_Lines.size()) {
        Line header;
        header.kind = Kind::Section;
        header.name = section;
        header.text = "[" + section + "]";
        m_Lines.push_back(std::move(header));
        m_Lines.push_back(std::move(entry));
        // The new last line gets a line break even if the file had none at its end.
        m_FinalEol = true;
        return;
    }
    std::size_t end = SectionEnd(start);
    // A new key goes after the last line of the section that is not blank, so blank lines before
    // the next section stay below it. With "[A]", "x=1", "", "[B]" it lands between "x=1" and the
    // blank line.
    std::size_t insertAt = start + 1;
    for (std::size_t i = start + 1; i < end; ++i) {
        if (m_Lines[i].kind == Kind::Entry && Same(m_Lines[i].name, key)) {
            // Only the first match is replaced, the one Find reads. The line takes the caller's
            // spelling of the key.
            m_Lines[i] = std::move(entry);
            return;
        }
        if (!Trim(m_Lines[i].text).empty())
            insertAt = i + 1;
    }
    if (insertAt == m_Lines.size())
        m_FinalEol = true;
    m_Lines.insert(m_Lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(entry));
}

bool CIniDocument::DeleteKey(const std::string& section, const std::string& keyName) {
    std::size_t start = SectionStart(Trim(section));
    if (start >= m_Lines.size())
        return false;
    std::string key = Trim(keyName);
    bool any = false;
    // Runs backward so that erasing a line does not shift those still to be visited, and stops
    // before the header. Every duplicate in the section goes, or a later one would become the
    // value.
    for (std::size_t i = SectionEnd(start); i-- > start + 1;) {
        if (m_Lines[i].kind == Kind::Entry && Same(m_Lines[i].name, key)) {
            m_Lines.erase(m_Lines.begin() + static_cast<std::ptrdiff_t>(i));
            any = true;
        }
    }
    return any;
}

bool CIniDocument::DeleteSection(const std::string& sectionName) {
    std::string section = Trim(sectionName);
    bool any = false;
    // Each round removes the first section of that name with all its lines, comments included,
    // then searches again, so repeated sections go too.
    for (std::size_t start = SectionStart(section); start < m_Lines.size(); start = SectionStart(section)) {
        m_Lines.erase(m_Lines.begin() + static_cast<std::ptrdiff_t>(start),
                      m_Lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(start)));
        any = true;
    }
    return any;
}

// A null section lists the sections whatever the key is. A key that exists with an empty value
// answers with the empty text, not the default.
DWORD CIniDocument::Answer(const char* section, const char* key, const char* defaultValue, char* buffer,
                           DWORD size) const {
    if (!buffer || size == 0)
        return 0;
    if (!section)
        return CopyList(SectionNames(), buffer, size);
    if (!key)
        return CopyList(KeyNames(section), buffer, size);
    const std::string* value = Find(section, key);
    std::string text = value ? *value : TrimRight(defaultValue ? defaultValue : "");
    return static_cast<DWORD>(CopyToBuffer(buffer, size, text));
}

// The default is for blank text only; text without leading digits, such as "abc", gives 0. "12px"
// gives 12 and "-0x10" gives 0xFFFFFFF0.
UINT ProfileIntFromText(const std::string& raw, int defaultValue) {
    std::string text = Trim(raw);
    if (text.empty())
        return static_cast<UINT>(defaultValue);
    std::size_t i = 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-')
        negative = text[i++] == '-';
    unsigned base = 10;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            break;
        // Capping at every digit keeps the 64-bit product from overflowing on long input:
        // "5000000000" ends as 4294967295.
        value = std::min<std::uint64_t>(value * base + digit, 0xFFFFFFFFull);
    }
    std::uint32_t word = static_cast<std::uint32_t>(value);
    // Negation wraps in 32 bits, so "-1" comes back as 4294967295, which reads as -1 once cast to
    // int.
    return negative ? static_cast<UINT>(0u - word) : static_cast<UINT>(word);
}

} // namespace platform

DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                              DWORD size, const char* file) {
    platform::CIniDocument doc;
    // The result is not looked at: a file that cannot be read leaves the document empty, and the
    // request then gets the default or an empty list.
    if (file)
        LoadDocument(file, doc);
    return doc.Answer(section, key, defaultValue, buffer, size);
}

UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file) {
    // A null section or key has no list to ask for here, so it gives the default.
    if (!section || !key || !file)
        return static_cast<UINT>(defaultValue);
    platform::CIniDocument doc;
    LoadDocument(file, doc);
    const std::string* value = doc.Find(section, key);
    return value ? platform::ProfileIntFromText(*value, defaultValue) : static_cast<UINT>(defaultValue);
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
    if (!section) {
        // All null is the request to flush the (absent) cache.
        if (!key && !value)
            return TRUE;
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string sectionName = section, keyName = key ? key : "", text = value ? value : "";
    // Leading blanks are removed to see the first character Parse would see. A key starting with
    // '[' or ';' would be read back as a section or a comment, and a blank key would not be read
    // as an entry.
    std::string trimmedKey = keyName.find_first_not_of(" \t") == std::string::npos ? "" : keyName.substr(keyName.find_first_not_of(" \t"));
    bool badSection = HasLineBreak(sectionName) || sectionName.find(']') != std::string::npos;
    bool badKey = key && (HasLineBreak(keyName) || keyName.find('=') != std::string::npos || trimmedKey.empty() ||
                          trimmedKey[0] == '[' || trimmedKey[0] == ';');
    if (!file || badSection || badKey || HasLineBreak(text)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    platform::CIniDocument doc;
    if (!LoadDocument(file, doc))
        return FALSE; // unreadable for another reason than absence: leave it alone
    // Set always counts as a change. Deleting something that is not there succeeds without
    // writing, so it does not create a missing file.
    bool changed = true;
    if (!key)
        changed = doc.DeleteSection(sectionName);
    else if (!value)
        changed = doc.DeleteKey(sectionName, keyName);
    else
        doc.Set(sectionName, keyName, text);
    if (!changed)
        return TRUE;
    return platform::WriteFileAtomic(file, doc.Text()) ? TRUE : FALSE;
}
