// The utilities library's binary file. It lives with the course library, whose custom course
// settings files are its one user.
#include "interfaces/TBFile.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Files.h"

namespace {

// Checks a C mode text and turns it into the fopen mode of a binary file: the kind of access
// ('r', 'w' or 'a') and whether the file is also read or written ('+').
bool ParseMode(const char* mode, char& access, bool& update) {
    if (!mode || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a'))
        return false;
    access = mode[0];
    update = false;
    bool binary = false, text = false;
    // Each of '+', 'b' and 't' may come once, in either order, but 'b' and 't' exclude each other:
    // "r+b" and "rb+" both pass, "rbt" does not. 't' is accepted yet changes nothing, since Open
    // always uses binary mode.
    for (const char* c = mode + 1; *c; ++c) {
        if (*c == '+' && !update)
            update = true;
        else if (*c == 'b' && !binary && !text)
            binary = true;
        else if (*c == 't' && !binary && !text)
            text = true;
        else
            return false;
    }
    return true;
}

bool IsRegularFile(const std::string& native) {
    struct stat info;
    return ::stat(native.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

// Closing here also puts a written file in place, but the result is lost; a caller who must know
// whether the save worked calls Close itself.
TBFile::~TBFile() { Close(); }

bool TBFile::Open(const char* path, const char* mode) {
    // Finishes the previous file first, even if the new arguments turn out to be bad.
    Close();
    char access;
    bool update;
    std::string native;
    if (!path || !*path || !ParseMode(mode, access, update) || !platform::ToNativePath(path, native))
        return false;
    struct stat info;
    // fopen can succeed on a folder for reading, and only the later reads would fail.
    if (::stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return false; // a folder is not a file
    const std::string cmode = std::string(1, access) + (update ? "+b" : "b");
    m_Failed = false;
    if (access != 'w') {
        // Reading or appending works on the file itself.
        m_File = std::fopen(native.c_str(), cmode.c_str());
        return m_File != nullptr;
    }
    // Written through the platform's atomic writer: its temporary file takes the mode of the
    // file it replaces (or the usual one) and is renamed into place by Close.
    std::string temp;
    // Until Close, the new content exists only in the temporary file, and the old file under the
    // target name stays whole.
    const int fd = platform::OpenAtomicTemp(native, temp);
    if (fd < 0)
        return false;
    m_File = ::fdopen(fd, cmode.c_str());
    // fdopen takes over the descriptor only on success, so here it must be closed by hand and the
    // empty temporary file removed.
    if (!m_File) {
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    // Set only once the stream exists: a non-empty m_Temp is what tells Close to commit or
    // discard.
    m_Target = native;
    m_Temp = temp;
    return true;
}

// Returns true if nothing was open. Otherwise true means that each step worked: no short write,
// flush, close and, for a file opened with 'w', the sync and the rename.
bool TBFile::Close() {
    if (!m_File)
        return true;
    bool ok = !m_Failed && std::fflush(m_File) == 0 && !std::ferror(m_File);
    // The data must reach the disk before the rename, or a power cut could leave the target name
    // on incomplete content.
    if (!m_Temp.empty() && ok)
        ok = ::fsync(::fileno(m_File)) == 0;
    // fclose stands first so that it runs even when ok is already false.
    ok = std::fclose(m_File) == 0 && ok;
    m_File = nullptr;
    // After a failure the temporary file is deleted and the file it was to replace keeps its old
    // content.
    if (!m_Temp.empty()) {
        if (ok)
            ok = platform::CommitAtomicTemp(m_Temp, m_Target);
        else
            ::unlink(m_Temp.c_str());
        m_Temp.clear();
        m_Target.clear();
    }
    m_Failed = false;
    return ok;
}

bool TBFile::Exist(const char* path) {
    std::string native;
    return path && *path && platform::ToNativePath(path, native) && IsRegularFile(native);
}

// Takes origin 0, 1 or 2 for start, current position and end, and returns the new position from
// the start, or -1 on failure or if it does not fit in 31 bits.
LONG TBFile::Seek(LONG offset, int origin) {
    static const int origins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (!m_File || origin < 0 || origin > 2 || std::fseek(m_File, offset, origins[origin]) != 0)
        return -1;
    const long position = std::ftell(m_File);
    return position < 0 || position > 0x7FFFFFFFL ? -1 : static_cast<LONG>(position);
}

LONG TBFile::GetLength() {
    // Bytes still in the stream's buffer are not in the size that fstat reports, so they are
    // flushed first. The file position does not move.
    if (!m_File || std::fflush(m_File) != 0)
        return -1;
    struct stat info;
    if (::fstat(::fileno(m_File), &info) != 0 || info.st_size > 0x7FFFFFFF)
        return -1;
    return static_cast<LONG>(info.st_size);
}

int TBFile::Read(void* buffer, unsigned int size) {
    if (!m_File || !buffer || size == 0)
        return 0;
    return static_cast<int>(std::fread(buffer, 1, size, m_File));
}

// A short write is remembered in m_Failed until Close, so a caller may write many fields unchecked
// and test only the result of Close.
int TBFile::Write(const void* data, unsigned int size) {
    if (!m_File || !data || size == 0)
        return 0;
    const std::size_t written = std::fwrite(data, 1, size, m_File);
    if (written != size)
        m_Failed = true;
    return static_cast<int>(written);
}

// Reads 1 to 4 bytes, lowest first, whatever the machine's own byte order. A short read gives 0,
// which looks the same as a stored 0.
std::uint32_t TBFile::ReadLittle(int bytes) {
    unsigned char b[4] = {};
    if (Read(b, static_cast<unsigned int>(bytes)) != bytes)
        return 0;
    std::uint32_t value = 0;
    // Starts at the highest byte and shifts it up: 34 12 gives 0x12, then 0x1234.
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | b[i];
    return value;
}

// The reverse of ReadLittle: 0x1234 in two bytes is written as 34 12. Returns the bytes written,
// so success equals the width.
int TBFile::WriteLittle(std::uint32_t value, int bytes) {
    unsigned char b[4];
    for (int i = 0; i < bytes; ++i)
        b[i] = static_cast<unsigned char>(value >> (8 * i));
    return Write(b, static_cast<unsigned int>(bytes));
}

// The signed readers narrow to their own width, which brings the sign back: FF is read as -1 here,
// and FE FF as -2 by ReadInt16.
std::int8_t TBFile::ReadInt8() { return static_cast<std::int8_t>(ReadLittle(1)); }
std::uint8_t TBFile::ReadUint8() { return static_cast<std::uint8_t>(ReadLittle(1)); }
std::int16_t TBFile::ReadInt16() { return static_cast<std::int16_t>(ReadLittle(2)); }
std::uint16_t TBFile::ReadUint16() { return static_cast<std::uint16_t>(ReadLittle(2)); }
std::int32_t TBFile::ReadInt32() { return static_cast<std::int32_t>(ReadLittle(4)); }
std::uint32_t TBFile::ReadUint32() { return ReadLittle(4); }

// The signed writers first cast to the unsigned type of the same width, so -1 goes out as the
// single byte FF.
int TBFile::WriteInt8(std::int8_t value) { return WriteLittle(static_cast<std::uint8_t>(value), 1); }
int TBFile::WriteUint8(std::uint8_t value) { return WriteLittle(value, 1); }
int TBFile::WriteInt16(std::int16_t value) { return WriteLittle(static_cast<std::uint16_t>(value), 2); }
int TBFile::WriteUint16(std::uint16_t value) { return WriteLittle(value, 2); }
int TBFile::WriteInt32(std::int32_t value) { return WriteLittle(static_cast<std::uint32_t>(value), 4); }
int TBFile::WriteUint32(std::uint32_t value) { return WriteLittle(value, 4); }
