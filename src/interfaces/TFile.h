#pragma once
// The course-data library's binary file: every value goes through WriteBytes / ReadBytes, in
// memory order (little-endian) or, in byte-order mode 1, last byte first (big-endian).
#include <cstdint>
#include <cstring>

#include "platform/WinTypes.h"

class TFile {
public:
    // Byte-order modes: 1 reverses every value; any other value keeps memory order.
    static constexpr int ByteOrderMemory = 0;
    static constexpr int ByteOrderReversed = 1;

    TFile() = default;
    // Works on a descriptor that the caller opened and keeps (it is not closed here).
    explicit TFile(int descriptor, int byteOrder = ByteOrderMemory)
        : m_Descriptor(descriptor), m_ByteOrder(byteOrder) {}
    // Closes the descriptor when this object opened it.
    ~TFile();
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    // mode "rb" reads an existing file, "wb" creates or empties one, "r+b" reads and writes.
    bool Open(const char* path, const char* mode, int byteOrder = ByteOrderMemory);
    // False when the descriptor could not be closed cleanly (the data may not be written).
    bool Close();
    bool IsOpen() const { return m_Descriptor >= 0; }
    int GetDescriptor() const { return m_Descriptor; }
    int GetByteOrder() const { return m_ByteOrder; }
    void SetByteOrder(int byteOrder) { m_ByteOrder = byteOrder; }

    // Set once any write or read has failed or come up short; the void record writers leave
    // their failures here.
    bool HasError() const { return m_Error != 0; }
    void ClearError() { m_Error = 0; }

    // Size of the file in bytes, the current position, and a move to an absolute position;
    // -1 / false on failure.
    std::int64_t Size() const;
    std::int64_t Tell() const;
    bool Seek(std::int64_t position);
    // Bytes from the current position to the end of the file (0 when unknown).
    std::int64_t Remaining() const;

    // Writes one value of length bytes; returns the sum of the low-level write results (a
    // failed write counts -1), so anything but length means a failure.
    int WriteBytes(const void* data, int length);
    // Data1, Data2 and Data3 through WriteBytes, then the eight Data4 bytes one at a time.
    int WriteGuid(const GUID& guid);

    // Reads one value of length bytes in the file's byte order. Returns length when the whole
    // value was read; otherwise the value is left untouched and fewer (or -1) is returned.
    int ReadBytes(void* data, int length);
    int ReadGuid(GUID& guid);

private:
    int WriteRaw(const void* data, int length);

    DWORD m_Owned = 0;    // set when Open made the descriptor (and so closes it)
    int m_Descriptor = -1; // C runtime low-level descriptor all reads and writes use
    DWORD m_Error = 0;     // sticky failure flag
    int m_ByteOrder = ByteOrderMemory;
};

// Reads the fields of a record in order; after the first short read every further read is
// skipped and Ok() stays false. Fields of packed records are passed by address.
class CRecordReader {
public:
    explicit CRecordReader(TFile& file) : m_File(file) {}
    CRecordReader(const CRecordReader&) = delete;
    CRecordReader& operator=(const CRecordReader&) = delete;

    // One value of size bytes in the file's byte order.
    CRecordReader& Value(void* field, int size) {
        if (m_Ok)
            m_Ok = m_File.ReadBytes(field, size) == size;
        return *this;
    }
    // count values of size bytes each, one after the other.
    CRecordReader& Values(void* first, int size, int count) {
        for (int i = 0; i < count; ++i)
            Value(static_cast<BYTE*>(first) + i * size, size);
        return *this;
    }
    // Bytes stored as they are, whatever the byte order.
    CRecordReader& Raw(void* first, int count) { return Values(first, 1, count); }
    CRecordReader& Guid(GUID* guid) {
        if (m_Ok)
            m_Ok = m_File.ReadGuid(*guid) == 16;
        return *this;
    }
    bool Ok() const { return m_Ok; }

private:
    TFile& m_File;
    bool m_Ok = true;
};

// Writes one value of a record field through a local of the field's width.
template <typename T>
inline int WriteValue(TFile& file, T value) {
    return file.WriteBytes(&value, static_cast<int>(sizeof(T)));
}

// Writes count values of type T stored one after the other from first. Arrays of packed
// records are passed by address, since their elements may be misaligned.
template <typename T>
inline int WriteValues(TFile& file, const void* first, int count) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        T value;
        std::memcpy(&value, static_cast<const BYTE*>(first) + static_cast<std::size_t>(i) * sizeof(T), sizeof(T));
        n += WriteValue(file, value);
    }
    return n;
}
