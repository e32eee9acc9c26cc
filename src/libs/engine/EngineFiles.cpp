/*
 * Builds and checks framed record files on top of the platform's path mapping and atomic writing.
 * WriteRecordFile puts four 32-bit words ahead of the payload, and ReadRecordFile verifies them
 * before it touches the caller's buffer. Both rely on Crc32, which runs the table-driven
 * Crc32Update over the payload.
 */
#include "libs/engine/EngineFiles.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include "platform/Files.h"
#include "platform/System.h"

namespace engine {

namespace {

// Four 32-bit words, magic, version, payload size and checksum: a payload of 10 bytes makes a file
// of 26.
constexpr std::size_t FileHeaderSize = 16;
// No settings file of the engine comes near this; anything larger is not ours.
constexpr std::uintmax_t MaxRecordFile = 16u * 1024u * 1024u;

} // namespace

std::filesystem::path UserDataFolder() { return platform::UserDataFolder(); }

std::filesystem::path InstallFolder() { return platform::InstallFolder(); }

std::filesystem::path SettingsFolder() { return UserDataFolder() / "Settings"; }

std::filesystem::path NativePath(const std::string& windowsPath) {
    std::string native;
    if (!platform::ToNativePath(windowsPath.c_str(), native))
        return {};
    return native;
}

std::uint32_t Crc32Update(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
    // Entry i holds byte i after eight shift steps, so the loop below handles a whole byte with
    // one lookup. The table is built once, on first use.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

// With size 0 the data is not touched and the result is 0.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) { return ~Crc32Update(0xFFFFFFFFu, data, size); }

bool WriteRecordFile(const std::filesystem::path& path, std::uint32_t magic, std::uint32_t version,
                     const std::vector<std::uint8_t>& payload) {
    ByteWriter frame;
    frame.U32(magic);
    frame.U32(version);
    frame.U32(static_cast<std::uint32_t>(payload.size()));
    frame.U32(Crc32(payload.data(), payload.size()));
    frame.Bytes(payload.data(), payload.size());

    std::error_code ec;
    // The error code only keeps this from throwing; its value is not tested, and the atomic write
    // reports the outcome.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    const auto& bytes = frame.Data();
    return platform::WriteNativeFileAtomic(
        path.string(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool ReadRecordFile(const std::filesystem::path& path, std::uint32_t magic, std::uint32_t version,
                    std::vector<std::uint8_t>& payload) {
    // A file that is there but cannot be taken is logged with its name and the reason; a
    // missing file is no fault (nothing was saved yet).
    auto refuse = [&](const char* reason) {
        OutputDebugString(("engine: " + path.string() + " is not read: " + reason + "\n").c_str());
        return false;
    };
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // This covers a missing file, so it returns without a log line.
    if (ec)
        return false;
    if (size < FileHeaderSize)
        return refuse("shorter than its header");
    // Checked before the buffer is allocated, so a huge file cannot claim memory of its size.
    if (size > MaxRecordFile)
        return refuse("larger than any file of the engine");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return refuse("cannot be opened");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<std::uintmax_t>(in.gcount()) != size)
        return refuse("cannot be read whole");
    ByteReader header(bytes.data(), FileHeaderSize);
    std::uint32_t fileMagic = 0, fileVersion = 0, length = 0, crc = 0;
    header.U32(fileMagic);
    header.U32(fileVersion);
    header.U32(length);
    header.U32(crc);
    if (fileMagic != magic)
        return refuse("not a file of this kind");
    if (fileVersion != version)
        return refuse("a version this program does not read");
    // The lower bound tested above keeps this subtraction from wrapping: a file of 26 bytes must
    // carry a length of 10.
    if (length != size - FileHeaderSize)
        return refuse("cut short or extended");
    if (Crc32(bytes.data() + FileHeaderSize, length) != crc)
        return refuse("damaged (checksum)");
    // Assigned only after every check, so a refused file leaves the caller's payload unchanged.
    payload.assign(bytes.begin() + FileHeaderSize, bytes.end());
    return true;
}

} // namespace engine
