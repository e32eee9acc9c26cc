// Memory-mapped files. The file, the mapping and the name live in one shared block, so a copy
// never unmaps or closes what another copy still uses.
#include "interfaces/FileMapper.h"

#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

struct FileMapperC::Mapping {
    int Descriptor = -1;
    void* Memory = nullptr;
    std::size_t Size = 0;
    std::string Name;

    ~Mapping() {
        if (Memory)
            ::munmap(Memory, Size);
        if (Descriptor >= 0)
            ::close(Descriptor);
    }
};

FileMapperC::FileMapperC(const char* name, bool writeMode) {
    Map(name, writeMode);
}

FileMapperC::~FileMapperC() {
    Unmap();
}

bool FileMapperC::Map(const char* name, bool writeMode) {
    Unmap();
    if (!name)
        return false;
    auto mapping = std::make_shared<Mapping>();
    mapping->Name = name;
    mapping->Descriptor = ::open(name, (writeMode ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (mapping->Descriptor < 0)
        return false;
    struct stat st {};
    // An empty file has nothing to map, and a file beyond the int size cannot be reported.
    if (::fstat(mapping->Descriptor, &st) != 0 || st.st_size <= 0 || st.st_size > INT_MAX)
        return false;
    mapping->Size = static_cast<std::size_t>(st.st_size);
    void* memory = ::mmap(nullptr, mapping->Size, PROT_READ | (writeMode ? PROT_WRITE : 0), MAP_SHARED,
                          mapping->Descriptor, 0);
    if (memory == MAP_FAILED)
        return false;
    mapping->Memory = memory;

    m_Shared = mapping;
    m_File = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(mapping->Descriptor));
    m_Mem = static_cast<unsigned char*>(memory);
    m_Size = static_cast<int>(mapping->Size);
    m_Name = mapping->Name.c_str();
    m_WriteMode = writeMode;
    return true;
}

void FileMapperC::Unmap() {
    m_Shared.reset();
    m_File = INVALID_HANDLE_VALUE;
    m_Mem = nullptr;
    m_Size = 0;
    m_Name = nullptr;
    m_WriteMode = false;
}

int FileMapperC::Position() const {
    if (!m_Shared || m_Shared->Descriptor < 0)
        return -1;
    return static_cast<int>(::lseek(m_Shared->Descriptor, 0, SEEK_CUR));
}
