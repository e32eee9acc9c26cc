#pragma once
// A memory-mapped file of the utilities library. A copy shares the file and the mapping with
// the object it was copied from; they stay open until the last of them is destroyed.
#include <memory>

#include "platform/WinTypes.h"

class FileMapperC {
public:
    FileMapperC() = default;
    // Maps the whole file, for reading or (writeMode) for reading and writing; IsFileMapped
    // tells whether it worked.
    explicit FileMapperC(const char* name, bool writeMode = false);
    FileMapperC(const FileMapperC& other)
        : m_File(other.m_File),
          m_Shared(other.m_Shared),
          m_Mem(other.m_Mem),
          m_Size(other.m_Size),
          m_LibraryWord(other.m_LibraryWord),
          m_Name(other.m_Name),
          m_WriteMode(other.m_WriteMode) {}
    FileMapperC& operator=(const FileMapperC&) = delete;
    virtual ~FileMapperC();

    bool Map(const char* name, bool writeMode = false);
    // Lets go of this object's share of the file and the mapping.
    void Unmap();

    unsigned char* GetMem() { return m_Mem; }
    // Null while nothing is mapped.
    unsigned char* GetPointer(int offset) { return m_Mem ? m_Mem + offset : nullptr; }
    bool IsFileMapped() const { return m_Mem != nullptr; }
    bool IsInWriteMode() const { return m_WriteMode; }
    int Size() const { return m_Size; }
    const char* GetName() const { return m_Name; }
    // The position of the file handle (a move of 0 from the current position); -1 when none.
    int Position() const;

private:
    struct Mapping;

    HANDLE m_File = INVALID_HANDLE_VALUE; // the open file (its descriptor held as a handle value)
    std::shared_ptr<Mapping> m_Shared;    // keeps the file, mapping and name alive for every copy
    unsigned char* m_Mem = nullptr;
    int m_Size = 0;
    DWORD m_LibraryWord = 0;
    const char* m_Name = nullptr;
    bool m_WriteMode = false;
};
