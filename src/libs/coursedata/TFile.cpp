// The course-data binary file over a C runtime low-level descriptor.
#include "interfaces/TFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

TFile::~TFile() {
    Close();
}

// Any file already open is closed first, even if the new open then fails. The letters b and t are
// dropped wherever they stand, so "rb+" and "r+b" both mean "r+". Other modes, such as "a", are
// refused.
bool TFile::Open(const char* path, const char* mode, int byteOrder) {
    Close();
    m_Error = 0;
    if (!path || !mode)
        return false;
    std::string kind;
    for (const char* c = mode; *c; ++c)
        if (*c != 'b' && *c != 't')
            kind += *c;
    int flags;
    if (kind == "r")
        flags = O_RDONLY;
    else if (kind == "w")
        flags = O_WRONLY | O_CREAT | O_TRUNC;
    else if (kind == "r+")
        flags = O_RDWR;
    else if (kind == "w+")
        flags = O_RDWR | O_CREAT | O_TRUNC;
    else
        return false;
    const int fd = ::open(path, flags | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    m_Descriptor = fd;
    m_Owned = 1;
    m_ByteOrder = byteOrder;
    return true;
}

// A descriptor that is not owned is let go without being closed. The result also reports errors
// from earlier reads and writes, so a caller can check once at the end; Open clears the flag.
bool TFile::Close() {
    bool closed = true;
    if (m_Descriptor >= 0 && m_Owned)
        closed = ::close(m_Descriptor) == 0;
    m_Descriptor = -1;
    m_Owned = 0;
    return closed && !HasError();
}

std::int64_t TFile::Size() const {
    struct stat st {};
    if (m_Descriptor < 0 || ::fstat(m_Descriptor, &st) != 0)
        return -1;
    return static_cast<std::int64_t>(st.st_size);
}

std::int64_t TFile::Tell() const {
    if (m_Descriptor < 0)
        return -1;
    return static_cast<std::int64_t>(::lseek(m_Descriptor, 0, SEEK_CUR));
}

// A position past the end is accepted by lseek on a regular file; Remaining then answers 0.
bool TFile::Seek(std::int64_t position) {
    if (m_Descriptor < 0 || position < 0)
        return false;
    return ::lseek(m_Descriptor, static_cast<off_t>(position), SEEK_SET) == static_cast<off_t>(position);
}

// Failure to get the size or the position also gives 0, so callers that check for enough data
// before reading simply find none.
std::int64_t TFile::Remaining() const {
    const std::int64_t size = Size();
    const std::int64_t at = Tell();
    if (size < 0 || at < 0 || at > size)
        return 0;
    return size - at;
}

// One low-level write of the whole buffer, resumed after interruptions and short writes:
// length when it all went out, -1 (and the error flag) otherwise.
int TFile::WriteRaw(const void* data, int length) {
    const auto* p = static_cast<const BYTE*>(data);
    int done = 0;
    while (done < length) {
        const ssize_t n = ::write(m_Descriptor, p + done, static_cast<std::size_t>(length - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_Error = 1;
            return -1;
        }
        done += static_cast<int>(n);
    }
    return done;
}

// In reversed order the bytes go out last first: 01 00 00 00 in memory becomes 00 00 00 01 in the
// file. Pass one value per call, because a whole array or struct would be reversed end to end.
int TFile::WriteBytes(const void* data, int length) {
    if (!data || length <= 0)
        return 0;
    const auto* p = static_cast<const BYTE*>(data);
    if (m_ByteOrder != ByteOrderReversed)
        return WriteRaw(p, length);
    int sum = 0;
    for (int i = length - 1; i >= 0; --i)
        sum += WriteRaw(p + i, 1);
    return sum;
}

// Each field is written on its own so that byte reversal stays within it. The Data4 bytes go
// singly and keep their order either way. A full write returns 16.
int TFile::WriteGuid(const GUID& guid) {
    DWORD data1 = guid.Data1;
    WORD data2 = guid.Data2;
    WORD data3 = guid.Data3;
    int sum = WriteBytes(&data1, 4);
    sum += WriteBytes(&data2, 2);
    sum += WriteBytes(&data3, 2);
    for (BYTE b : guid.Data4)
        sum += WriteBytes(&b, 1);
    return sum;
}

// Bytes are gathered in a local buffer first, so the caller's data stays untouched when the read
// fails or falls short. Values of up to 16 bytes need no heap allocation.
int TFile::ReadBytes(void* data, int length) {
    if (!data || length <= 0)
        return 0;
    BYTE small[16];
    std::vector<BYTE> large;
    BYTE* buffer = small;
    if (length > static_cast<int>(sizeof(small))) {
        large.resize(static_cast<std::size_t>(length));
        buffer = large.data();
    }
    int done = 0;
    while (done < length) {
        const ssize_t n = ::read(m_Descriptor, buffer + done, static_cast<std::size_t>(length - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_Error = 1;
            return -1;
        }
        if (n == 0)
            break;
        done += static_cast<int>(n);
    }
    // Reaching the end of the file early counts as an error too, but returns the number of bytes
    // got instead of -1.
    if (done < length) {
        m_Error = 1;
        return done;
    }
    if (m_ByteOrder == ByteOrderReversed)
        std::reverse(buffer, buffer + length);
    std::memcpy(data, buffer, static_cast<std::size_t>(length));
    return length;
}

// The caller's GUID is replaced once all 16 bytes have been read; otherwise it keeps its old value
// and -1 is returned.
int TFile::ReadGuid(GUID& guid) {
    GUID g;
    CRecordReader in(*this);
    in.Value(&g.Data1, 4).Value(&g.Data2, 2).Value(&g.Data3, 2).Raw(g.Data4, 8);
    if (!in.Ok())
        return -1;
    guid = g;
    return 16;
}
