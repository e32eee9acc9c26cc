/*
 * Reads and writes ini files, either through the profile calls on each request or from a parsed
 * copy in memory. ProfileC's public getters and WriteString go through overridable profile calls,
 * and CachedProfileC replaces those to answer from its cache when the file asked for is its own.
 * Both classes list sections with a cursor that holds the name of the last section handed out, so
 * FindFirstSection has to come before FindNextSection. A write goes to the file first, and the
 * cache is then read again from it.
 */
#include "interfaces/Profile.h"

#include <cstring>

#include "platform/Files.h"
#include "platform/Strings.h"

namespace {

// A default no ini value can hold (values never contain line breaks), so that GetString can
// tell a missing key from an empty value through the virtual profile call.
constexpr const char* MissingMark = "\n<missing>\n";

// Hands out the section that follows the cursor, or the first one if the cursor is empty. The
// cursor is a name and not an index, so it stays valid when sections before it are added or
// removed between calls.
bool NextSectionAfter(const std::vector<std::string>& names, const std::string& cursor, char* buffer, int size,
                      std::string& newCursor) {
    if (!buffer || size <= 0)
        return false;
    std::size_t next = 0;
    if (!cursor.empty()) {
        // Starting at the end means that a cursor whose section has since vanished ends the
        // listing instead of restarting it.
        next = names.size();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (CompareNoCase(names[i], cursor) == 0)
                next = i + 1;
    }
    if (next >= names.size())
        return false;
    CopyToBuffer(buffer, static_cast<std::size_t>(size), names[next]);
    // Callers pass the same string as cursor and newCursor, so it may change only after the
    // search. It keeps the full name even if the buffer took a shortened one.
    newCursor = names[next];
    return true;
}

// Reads and parses the file anew on each call, so a listing sees changes made between two steps. A
// file that can't be read leaves the document unparsed.
std::vector<std::string> SectionsOf(const std::string& file) {
    platform::CIniDocument doc;
    std::string bytes;
    if (platform::ReadWholeFile(file, bytes))
        doc.Parse(bytes);
    return doc.SectionNames();
}

} // namespace

ProfileC::ProfileC(const char* iniFile) : m_FileName(iniFile ? iniFile : "") {}

ProfileC::~ProfileC() = default;

bool ProfileC::FindFirstSection(char* buffer, int size) {
    m_SectionCursor.clear();
    return NextSectionAfter(SectionsOf(m_FileName), "", buffer, size, m_SectionCursor);
}

bool ProfileC::FindNextSection(char* buffer, int size) {
    // An empty cursor means that FindFirstSection has not run or found nothing. At the end of the
    // list the cursor stays on the last section, so further calls keep returning false.
    if (m_SectionCursor.empty())
        return false;
    return NextSectionAfter(SectionsOf(m_FileName), m_SectionCursor, buffer, size, m_SectionCursor);
}

int ProfileC::GetInt(const char* section, const char* key, int defaultValue) {
    return static_cast<int>(GetPrivateProfileIntA(section, key, defaultValue, m_FileName.c_str()));
}

bool ProfileC::GetString(const char* section, const char* key, char* buffer, int size) {
    if (!buffer || size <= 0)
        return false;
    // Emptied before the other checks, so that the caller has a valid empty string whenever a
    // usable buffer comes back with false.
    buffer[0] = '\0';
    if (!section || !key)
        return false;
    // Goes through m_Buffer and not the caller's buffer: a small one would cut MissingMark short,
    // and the comparison below would take the rest for a value.
    GetPrivateProfileStringA(section, key, MissingMark, m_Buffer, sizeof m_Buffer, m_FileName.c_str());
    if (std::strcmp(m_Buffer, MissingMark) == 0)
        return false;
    CopyToBuffer(buffer, static_cast<std::size_t>(size), m_Buffer);
    return true;
}

bool ProfileC::WriteString(const char* section, const char* key, const char* value) {
    return WritePrivateProfileStringA(section, key, value, m_FileName.c_str()) != 0;
}

UINT ProfileC::GetPrivateProfileIntA(const char* section, const char* key, int defaultValue, const char* file) {
    return ::GetPrivateProfileInt(section, key, defaultValue, file);
}

DWORD ProfileC::GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                                         char* buffer, DWORD size, const char* file) {
    return ::GetPrivateProfileString(section, key, defaultValue, buffer, size, file);
}

int ProfileC::WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* file) {
    return ::WritePrivateProfileString(section, key, value, file);
}

CachedProfileC::CachedProfileC(const char* iniFile) : ProfileC(iniFile) { Load(); }

CachedProfileC::~CachedProfileC() = default;

void CachedProfileC::Load() {
    std::string bytes;
    // Starts from a fresh document, so that entries deleted from the file, or a file that no
    // longer opens, leave nothing old behind.
    m_Cache = platform::CIniDocument();
    m_Loaded = platform::ReadWholeFile(m_FileName, bytes) ? 1 : 0;
    if (m_Loaded)
        m_Cache.Parse(bytes);
}

// Compares the exact text, so the same file under another spelling of its path counts as foreign
// and goes to the uncached calls of ProfileC.
bool CachedProfileC::IsOwnFile(const char* file) const { return file && m_FileName == file; }

bool CachedProfileC::FindFirstSection(char* buffer, int size) {
    m_SectionCursor.clear();
    return NextSectionAfter(m_Cache.SectionNames(), "", buffer, size, m_SectionCursor);
}

bool CachedProfileC::FindNextSection(char* buffer, int size) {
    if (m_SectionCursor.empty())
        return false;
    return NextSectionAfter(m_Cache.SectionNames(), m_SectionCursor, buffer, size, m_SectionCursor);
}

UINT CachedProfileC::GetPrivateProfileIntA(const char* section, const char* key, int defaultValue, const char* file) {
    if (!IsOwnFile(file))
        return ProfileC::GetPrivateProfileIntA(section, key, defaultValue, file);
    const std::string* value = (section && key) ? m_Cache.Find(section, key) : nullptr;
    // A negative default wraps to unsigned here and GetInt casts it back: -1 travels as
    // 0xFFFFFFFF.
    return value ? platform::ProfileIntFromText(*value, defaultValue) : static_cast<UINT>(defaultValue);
}

DWORD CachedProfileC::GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                                               char* buffer, DWORD size, const char* file) {
    if (!IsOwnFile(file))
        return ProfileC::GetPrivateProfileStringA(section, key, defaultValue, buffer, size, file);
    return m_Cache.Answer(section, key, defaultValue, buffer, size);
}

int CachedProfileC::WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                               const char* file) {
    int result = ProfileC::WritePrivateProfileStringA(section, key, value, file);
    // Reloads whether or not the write succeeded, so the cache follows what the file really holds.
    if (IsOwnFile(file))
        Load();
    return result;
}
