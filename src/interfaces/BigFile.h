#pragma once
// The engine's packed file of many files: an index of named entries over one block of data,
// read whole by Load. The file is an engine record file (magic "VXBF") whose payload holds
// the entry count, the entries (name, folder, offset and size in the data) and the data.
#include <string>
#include <vector>

#include "platform/WinTypes.h"

// One file inside a packed file: its name and the folder it was packed from.
struct BigFileEntryS {
    std::string Name;
    std::string Folder;
};

class BigFile {
public:
    BigFile();
    ~BigFile();
    BigFile(const BigFile&) = default;
    BigFile& operator=(const BigFile&) = default;

    // Reads the packed file (a Windows-style path; relative paths count from the install
    // folder). False, with the file emptied, when it is missing or any entry lies outside the
    // data.
    bool Load(const std::string& path);
    // Makes the read buffer that size (its old contents are dropped).
    void NewBuffer(DWORD size);

    void Reset() {
        NewBuffer(0);
        m_Loaded = false;
        m_Name.clear();
        m_Entries.clear();
        m_Offsets.clear();
        m_Sizes.clear();
    }
    bool Loaded() const { return m_Loaded; }
    int NumFiles() const { return m_Entries.empty() ? 0 : static_cast<int>(m_Entries.size()); }
    const std::string& GetName() const { return m_Name; }
    const BigFileEntryS& GetEntry(int i) const { return m_Entries.at(static_cast<std::size_t>(i)); }
    // The number of the entry of that name (case-insensitive, with or without its extension),
    // -1 when the file has none.
    int FindFile(const std::string& name) const;
    // The bytes of entry i inside the data block (Load checked that they lie within it); false
    // for an entry the file does not have.
    bool GetFileData(int i, const BYTE*& data, DWORD& size) const {
        if (i < 0 || static_cast<std::size_t>(i) >= m_Offsets.size())
            return false;
        data = m_Buffer.data() + m_Offsets[static_cast<std::size_t>(i)];
        size = m_Sizes[static_cast<std::size_t>(i)];
        return true;
    }

private:
    bool m_Loaded = false;
    std::vector<BYTE> m_Buffer; // the data block of the loaded file
    std::string m_Name;
    std::vector<BigFileEntryS> m_Entries;
    std::vector<DWORD> m_Offsets;
    std::vector<DWORD> m_Sizes;
    BYTE m_Byte = 0;
};
