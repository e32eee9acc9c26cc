#pragma once
// The utilities library's binary file over a C FILE: raw reads and writes, and typed values of
// 8, 16 and 32 bits stored little-endian. Paths are Windows-style (mapped by the platform).
// A file opened for writing from scratch ("w" modes) is written beside its target and put in
// place when it is closed without error, so a failed write never leaves half a file.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/WinTypes.h"

class TBFile {
public:
    TBFile() = default;
    // Opens at once; IsOpen() tells whether that worked.
    TBFile(const char* path, const char* mode) { Open(path, mode); }
    // Closes the file (and puts a new file in place, see Close).
    ~TBFile();
    // Two objects would close one FILE twice: a TBFile is never copied.
    TBFile(const TBFile&) = delete;
    TBFile& operator=(const TBFile&) = delete;

    // mode: "r", "w" or "a", then optionally "+" and "b" in either order ("t" is ignored;
    // the file is always binary). False for a missing or unreadable file or a bad mode.
    bool Open(const char* path, const char* mode);
    // False when anything written could not be stored; a "w" file is then discarded and the
    // file that was there before is left as it was.
    bool Close();
    bool IsOpen() const { return m_File != nullptr; }
    FILE* GetFile() { return m_File; }
    // True when a file (not a folder) of that name exists.
    static bool Exist(const char* path);

    // origin 0 from the start, 1 from the current position, 2 from the end; the new position,
    // or -1 when the file is not open or the move fails.
    LONG Seek(LONG offset, int origin);
    LONG Rewind() { return Seek(0, 0); }
    // Size of the file in bytes; -1 when it is not open.
    LONG GetLength();

    // Bytes read or written (0 when the file is not open).
    int Read(void* buffer, unsigned int size);
    int Write(const void* data, unsigned int size);

    // Typed reads give 0 when the value is not all there (at the end of the file).
    std::int8_t ReadInt8();
    std::uint8_t ReadUint8();
    std::int16_t ReadInt16();
    std::uint16_t ReadUint16();
    std::int32_t ReadInt32();
    std::uint32_t ReadUint32();
    // Typed writes return the bytes written.
    int WriteInt8(std::int8_t value);
    int WriteUint8(std::uint8_t value);
    int WriteInt16(std::int16_t value);
    int WriteUint16(std::uint16_t value);
    int WriteInt32(std::int32_t value);
    int WriteUint32(std::uint32_t value);

    void Read(std::int8_t& out) { out = ReadInt8(); }
    void Read(std::uint8_t& out) { out = ReadUint8(); }
    void Read(std::int16_t& out) { out = ReadInt16(); }
    void Read(std::uint16_t& out) { out = ReadUint16(); }
    void Read(std::int32_t& out) { out = ReadInt32(); }
    void Read(std::uint32_t& out) { out = ReadUint32(); }
    int Write(std::int8_t& value) { return WriteInt8(value); }
    int Write(std::uint8_t& value) { return WriteUint8(value); }
    int Write(std::int16_t& value) { return WriteInt16(value); }
    int Write(std::uint16_t& value) { return WriteUint16(value); }
    int Write(std::int32_t& value) { return WriteInt32(value); }
    int Write(std::uint32_t& value) { return WriteUint32(value); }

private:
    std::uint32_t ReadLittle(int bytes);
    int WriteLittle(std::uint32_t value, int bytes);

    FILE* m_File = nullptr;
    std::string m_Target; // native path of a "w" file, put in place by Close
    std::string m_Temp;   // native path the "w" file is written to meanwhile
    bool m_Failed = false; // a write came up short
};

// The library's compression choices; no data.
class TBFileCompressionMethods {
public:
    TBFileCompressionMethods() = default;
    TBFileCompressionMethods(const TBFileCompressionMethods&) = default;
    TBFileCompressionMethods& operator=(const TBFileCompressionMethods&) { return *this; }
};
