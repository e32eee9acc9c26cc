#pragma once
// Ini-file profiles of the utilities library. The program opens "Bin\KZ.ini" of the install
// folder, section "KZ"; a missing key yields the default.
#include <string>
#include <vector>

#include "platform/Profile.h"
#include "platform/WinTypes.h"

class ProfileC {
public:
    explicit ProfileC(const char* iniFile);
    ProfileC(const ProfileC& other) = default;
    ProfileC& operator=(const ProfileC& other) = default;
    virtual ~ProfileC();

    // Section enumeration: copies a section name into the buffer; false after the last.
    virtual bool FindFirstSection(char* buffer, int size);
    virtual bool FindNextSection(char* buffer, int size);

    int GetInt(const char* section, const char* key, int defaultValue);
    // Copies the value into the buffer (cut to fit); false (and an empty buffer) when the key
    // is missing.
    bool GetString(const char* section, const char* key, char* buffer, int size);
    bool WriteString(const char* section, const char* key, const char* value);

    const std::string& FileName() const { return m_FileName; }

protected:
    virtual UINT GetPrivateProfileIntA(const char* section, const char* key, int defaultValue, const char* file);
    virtual DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                                           char* buffer, DWORD size, const char* file);
    virtual int WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                           const char* file);

    std::string m_FileName;      // the ini file given to the constructor (Windows-style path)
    std::string m_SectionCursor; // the last section handed out by FindFirst/NextSection
    char m_Buffer[2048] = {};
    DWORD m_Word = 0;
};

// A profile that reads the file once and answers from memory; its own writes go to the file
// and refresh the copy.
class CachedProfileC : public ProfileC {
public:
    explicit CachedProfileC(const char* iniFile);
    CachedProfileC(const CachedProfileC& other) = default;
    CachedProfileC& operator=(const CachedProfileC& other) = default;
    ~CachedProfileC() override;

    bool FindFirstSection(char* buffer, int size) override;
    bool FindNextSection(char* buffer, int size) override;

protected:
    UINT GetPrivateProfileIntA(const char* section, const char* key, int defaultValue, const char* file) override;
    DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                                   DWORD size, const char* file) override;
    int WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                   const char* file) override;

private:
    void Load();
    bool IsOwnFile(const char* file) const;
    DWORD m_Loaded = 0;
    platform::CIniDocument m_Cache;
};

// Declared for completeness; the program never constructs one.
class SaveProfileC {
public:
    SaveProfileC() = default;
    virtual ~SaveProfileC() = default;
    DWORD m_Word = 0;
};
