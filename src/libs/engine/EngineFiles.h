#pragma once
// The engine's files: where they live, and the record-file frame every one of them uses
// (magic word, version, payload size and checksum, checked on read; written through a
// temporary file and a rename so a crash never leaves half a file).
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The platform's user data and install folders (native paths).
std::filesystem::path UserDataFolder();
std::filesystem::path InstallFolder();
// The engine's settings folder inside the user data folder.
std::filesystem::path SettingsFolder();
// A Windows-style path as a native one, through the platform's path mapping.
std::filesystem::path NativePath(const std::string& windowsPath);

// Little-endian payload writing.
class ByteWriter {
public:
    void U8(std::uint8_t v) { m_Bytes.push_back(v); }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            m_Bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        m_Bytes.insert(m_Bytes.end(), p, p + size);
    }
    // A length-prefixed text.
    void Text(const std::string& text) {
        U32(static_cast<std::uint32_t>(text.size()));
        Bytes(text.data(), text.size());
    }
    const std::vector<std::uint8_t>& Data() const { return m_Bytes; }

private:
    std::vector<std::uint8_t> m_Bytes;
};

// Little-endian payload reading; every read checks the bytes left, and a failed read leaves
// the reader failed for good.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : m_Data(data), m_Size(size) {}
    bool U8(std::uint8_t& v) { return Bytes(&v, 1); }
    bool U32(std::uint32_t& v) {
        std::uint8_t b[4];
        if (!Bytes(b, 4))
            return false;
        v = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        return true;
    }
    bool I32(std::int32_t& v) {
        std::uint32_t u;
        if (!U32(u))
            return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool F32(float& v) {
        std::uint32_t u;
        if (!U32(u))
            return false;
        std::memcpy(&v, &u, 4);
        return true;
    }
    bool Bytes(void* out, std::size_t size) {
        if (m_Failed || size > m_Size - m_Pos) {
            m_Failed = true;
            return false;
        }
        if (size == 0)
            return true; // an empty block: out and the data may both be null
        std::memcpy(out, m_Data + m_Pos, size);
        m_Pos += size;
        return true;
    }
    // A length-prefixed text of at most maxLength bytes.
    bool Text(std::string& text, std::size_t maxLength) {
        std::uint32_t length;
        if (!U32(length) || length > maxLength || length > m_Size - m_Pos) {
            m_Failed = true;
            return false;
        }
        text.assign(reinterpret_cast<const char*>(m_Data + m_Pos), length);
        m_Pos += length;
        return true;
    }
    bool AtEnd() const { return !m_Failed && m_Pos == m_Size; }
    // The bytes not read yet (none once failed).
    std::size_t Remaining() const { return m_Failed ? 0 : m_Size - m_Pos; }
    bool Failed() const { return m_Failed; }

private:
    const std::uint8_t* m_Data;
    std::size_t m_Size;
    std::size_t m_Pos = 0;
    bool m_Failed = false;
};

// Four-character magic words of the engine's files.
constexpr std::uint32_t MakeMagic(char a, char b, char c, char d) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(a)) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b)) << 8) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(c)) << 16) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(d)) << 24);
}

// CRC-32 (the zip polynomial). Crc32Update continues a running value that starts at
// 0xFFFFFFFF and is inverted at the end; Crc32 does both for one block.
std::uint32_t Crc32Update(std::uint32_t crc, const std::uint8_t* data, std::size_t size);
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);

// Writes magic, version, payload size, checksum and payload atomically; false on any failure
// (the old file, if any, is then left as it was).
bool WriteRecordFile(const std::filesystem::path& path, std::uint32_t magic, std::uint32_t version,
                     const std::vector<std::uint8_t>& payload);
// Reads a record file back; false when missing, short, oversized or when the magic, version,
// size or checksum does not match.
bool ReadRecordFile(const std::filesystem::path& path, std::uint32_t magic, std::uint32_t version,
                    std::vector<std::uint8_t>& payload);

// Files by name, packed under one folder name in the payload BigFile reads (the generators write
// them); WritePackedFile frames that payload as a packed file.
using PackedFiles = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;
std::vector<std::uint8_t> PackFiles(const PackedFiles& files, const std::string& folder);
bool WritePackedFile(const std::filesystem::path& path, const PackedFiles& files, const std::string& folder);

} // namespace engine
