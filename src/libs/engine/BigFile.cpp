// Packed files: an engine record file whose payload is the entry count, the entries and one
// block of data. Every count, length, offset and size is checked against the bytes present.
#include "interfaces/BigFile.h"

#include <strings.h>

#include "libs/engine/EngineFiles.h"

namespace {

constexpr std::uint32_t BigFileMagic = engine::MakeMagic('V', 'X', 'B', 'F');
constexpr std::uint32_t BigFileVersion = 1;
constexpr std::size_t MaxEntryText = 260;
// The smallest entry: two empty texts, an offset and a size.
constexpr std::size_t MinEntryBytes = 16;

// A dot counts only after the last slash: "dir/pic.tga" becomes "dir/pic", while "a.b/pic" stays
// whole.
std::string WithoutExtension(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    const std::size_t slash = name.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return name;
    return name.substr(0, dot);
}

} // namespace

BigFile::BigFile() = default;

BigFile::~BigFile() = default;

void BigFile::NewBuffer(DWORD size) {
    // Swapping with an empty vector frees the old block before the new one is allocated, so the
    // two are not held at once.
    std::vector<BYTE>().swap(m_Buffer);
    m_Buffer.resize(size);
}

// Reads into local variables and fills the members only after the last check, so a failed load
// leaves the object as Reset left it, with no half-read entries.
bool BigFile::Load(const std::string& path) {
    Reset();
    std::vector<std::uint8_t> payload;
    const std::filesystem::path native = engine::NativePath(path);
    if (native.empty() || !engine::ReadRecordFile(native, BigFileMagic, BigFileVersion, payload))
        return false;

    engine::ByteReader reader(payload.data(), payload.size());
    std::uint32_t count = 0;
    // Bounds the count before the vectors are sized by it: a payload of 160 bytes can hold at most
    // 10 entries.
    if (!reader.U32(count) || count > payload.size() / MinEntryBytes)
        return false;
    std::vector<BigFileEntryS> entries(count);
    std::vector<DWORD> offsets(count), sizes(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!reader.Text(entries[i].Name, MaxEntryText) || !reader.Text(entries[i].Folder, MaxEntryText) ||
            !reader.U32(offsets[i]) || !reader.U32(sizes[i]))
            return false;
    }
    std::uint32_t dataSize = 0;
    if (!reader.U32(dataSize))
        return false;
    std::vector<BYTE> data(0);
    if (dataSize > payload.size())
        return false;
    data.resize(dataSize);
    // Bytes left over after the data block make the whole file invalid.
    if (!reader.Bytes(data.data(), dataSize) || !reader.AtEnd())
        return false;
    // The sum is made in 64 bits: in 32 bits an offset of 0xFFFFFFFF plus a size of 2 would wrap
    // to 1 and pass.
    for (std::uint32_t i = 0; i < count; ++i)
        if (static_cast<std::uint64_t>(offsets[i]) + sizes[i] > dataSize)
            return false;

    m_Buffer = std::move(data);
    m_Entries = std::move(entries);
    m_Offsets = std::move(offsets);
    m_Sizes = std::move(sizes);
    m_Name = path;
    m_Loaded = true;
    return true;
}

// Ignores case and returns the first match, or -1. The extension is dropped from the entry, not
// from the name asked for: "logo" finds "Logo.tga", but "logo.png" does not.
int BigFile::FindFile(const std::string& name) const {
    for (std::size_t i = 0; i < m_Entries.size(); ++i) {
        const std::string& entry = m_Entries[i].Name;
        if (strcasecmp(entry.c_str(), name.c_str()) == 0 ||
            strcasecmp(WithoutExtension(entry).c_str(), name.c_str()) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

namespace engine {

// Writes the fields in the order Load reads them. Offsets are running sums: sizes 10, 5 and 7 give
// offsets 0, 10 and 15 and a data size of 22. Both loops must visit the files in the same order,
// or the offsets would point at other files' bytes.
std::vector<std::uint8_t> PackFiles(const PackedFiles& files, const std::string& folder) {
    ByteWriter w;
    w.U32(static_cast<std::uint32_t>(files.size()));
    std::uint32_t offset = 0;
    for (const auto& [name, bytes] : files) {
        w.Text(name);
        w.Text(folder);
        w.U32(offset);
        w.U32(static_cast<std::uint32_t>(bytes.size()));
        offset += static_cast<std::uint32_t>(bytes.size());
    }
    w.U32(offset);
    for (const auto& file : files)
        w.Bytes(file.second.data(), file.second.size());
    return w.Data();
}

bool WritePackedFile(const std::filesystem::path& path, const PackedFiles& files, const std::string& folder) {
    return WriteRecordFile(path, BigFileMagic, BigFileVersion, PackFiles(files, folder));
}

} // namespace engine
