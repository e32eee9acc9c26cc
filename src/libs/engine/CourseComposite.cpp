// Custom courses: their holes and their settings file. The file is the engine's record-file
// frame (magic, version, payload size, checksum) followed by the payload, written and read
// through TBFile at the file's current position.
#include "interfaces/CompositeCourseSettings.h"

#include <cmath>
#include <cstring>

#include "interfaces/CourseInfo.h"
#include "interfaces/TBFile.h"
#include "libs/engine/EngineFiles.h"

namespace {

constexpr std::uint32_t CustomCourseMagic = engine::MakeMagic('V', 'X', 'C', 'C');
constexpr std::uint32_t CustomCourseVersion = 1;
// The four 32-bit words of the frame, 4 x 4 bytes; it has to match the header fields Serialize
// writes and reads.
constexpr std::size_t FrameSize = 16;
// Far above any real custom course; a larger payload is not ours.
constexpr std::uint32_t MaxPayload = 4u << 20;
// Trees a hole may carry a colour or a difficulty for.
constexpr std::uint32_t MaxTreeEntries = 4096;

// Gives GetHoleSettings something to refer to for an index out of range. It is one shared object
// that lives until the program ends, so the reference stays valid.
const CompositeHoleSettings& UnsetHole() {
    static const CompositeHoleSettings unset;
    return unset;
}

} // namespace

// Zeroed words read back as an all-zero GUID and hole 0, which is how a hole with no source looks.
CompositeHoleSettings::CompositeHoleSettings() : m_Words{} {}

CompositeHoleSettings::~CompositeHoleSettings() = default;

// The first four words hold the 16 bytes of the GUID and the fifth the hole number. Copying the
// bytes avoids reading the word array through a pointer of another type.
GUID CompositeHoleSettings::GetCourseGuid() const {
    GUID guid;
    std::memcpy(&guid, m_Words, sizeof(guid));
    return guid;
}

int CompositeHoleSettings::GetCourseHole() const { return static_cast<int>(m_Words[4]); }

// Hole numbers count from 1, so 0 is free to mean none. A number out of range is stored as 0, but
// the GUID is stored all the same.
void CompositeHoleSettings::SetCourseHole(const GUID& course, int hole) {
    std::memcpy(m_Words, &course, sizeof(course));
    m_Words[4] = hole >= 1 && hole <= CompositeCourseSettings::NumHoles ? static_cast<DWORD>(hole) : 0;
}

CompositeCourseSettings::CompositeCourseSettings() : m_Holes(NumHoles) {}

CompositeCourseSettings::~CompositeCourseSettings() = default;

// The index counts from 0, unlike the hole number kept inside the settings: the first hole is
// index 0.
const CompositeHoleSettings& CompositeCourseSettings::GetHoleSettings(int hole) const {
    if (hole < 0 || hole >= static_cast<int>(m_Holes.size()))
        return UnsetHole();
    return m_Holes[static_cast<std::size_t>(hole)];
}

// Out of range gives null here, not the shared unset hole, because a caller could write through
// the result. A successful read in Serialize replaces the holes, so fetch the pointer again after
// one.
CompositeHoleSettings* CompositeCourseSettings::EditHoleSettings(int hole) {
    if (hole < 0 || hole >= static_cast<int>(m_Holes.size()))
        return nullptr;
    return &m_Holes[static_cast<std::size_t>(hole)];
}

// Both directions go through the same fields in the same order, so a new field belongs in both
// halves, with a new version. A failed read leaves these settings unchanged, though the file
// position may have moved.
bool CompositeCourseSettings::Serialize(TBFile& file, bool reading) {
    if (!file.IsOpen())
        return false;

    if (!reading) {
        if (m_Name.size() > MAX_CUSTOM_COURSE_NAME)
            return false; // no reader would take it back
        engine::ByteWriter w;
        w.Text(m_Name);
        w.F32(m_Wind);
        w.F32(m_WeatherLevel);
        w.F32(m_TimeOfDayLevel);
        w.U32(m_Word);
        w.U32(static_cast<std::uint32_t>(m_Holes.size()));
        for (const CompositeHoleSettings& hole : m_Holes) {
            // No word count is written, so the length of m_Words is part of the file format.
            for (DWORD word : hole.m_Words)
                w.U32(word);
            w.U32(static_cast<std::uint32_t>(hole.m_TreeColors.size()));
            for (const auto& [tree, colour] : hole.m_TreeColors) {
                w.I32(tree);
                w.F32(colour.r);
                w.F32(colour.g);
                w.F32(colour.b);
                w.F32(colour.a);
            }
            w.U32(static_cast<std::uint32_t>(hole.m_TreeDifficulties.size()));
            for (const auto& [tree, difficulty] : hole.m_TreeDifficulties) {
                w.I32(tree);
                w.F32(difficulty);
            }
        }
        // The payload is finished first because the header in front of it carries its size and
        // checksum.
        const std::vector<std::uint8_t>& payload = w.Data();
        engine::ByteWriter frame;
        frame.U32(CustomCourseMagic);
        frame.U32(CustomCourseVersion);
        frame.U32(static_cast<std::uint32_t>(payload.size()));
        frame.U32(engine::Crc32(payload.data(), payload.size()));
        frame.Bytes(payload.data(), payload.size());
        const auto& bytes = frame.Data();
        return file.Write(bytes.data(), static_cast<unsigned int>(bytes.size())) == static_cast<int>(bytes.size());
    }

    // The frame, then a payload that the file really holds.
    const LONG position = file.Seek(0, 1);
    const LONG length = file.GetLength();
    // The order matters: only once the length is known to reach the position can the difference be
    // cast to an unsigned size without wrapping.
    if (position < 0 || length < position || static_cast<std::size_t>(length - position) < FrameSize)
        return false;
    std::uint8_t header[FrameSize];
    if (file.Read(header, FrameSize) != static_cast<int>(FrameSize))
        return false;
    engine::ByteReader frame(header, FrameSize);
    std::uint32_t magic = 0, version = 0, size = 0, crc = 0;
    frame.U32(magic);
    frame.U32(version);
    frame.U32(size);
    frame.U32(crc);
    // The size is held to what is left in the file before room is taken for it. With a length of
    // 100 and a position of 20, 80 bytes remain and the payload may have at most 64.
    if (magic != CustomCourseMagic || version != CustomCourseVersion || size > MaxPayload ||
        size > static_cast<std::size_t>(length - position) - FrameSize)
        return false;
    std::vector<std::uint8_t> payload(size);
    if (size > 0 && file.Read(payload.data(), size) != static_cast<int>(size))
        return false;
    if (engine::Crc32(payload.data(), payload.size()) != crc)
        return false;

    engine::ByteReader r(payload.data(), payload.size());
    // A fresh object already has NumHoles holes, so the loop below fills exactly as many as the
    // count check accepts.
    CompositeCourseSettings read;
    std::uint32_t holes = 0;
    // The results of these single reads are not tested one by one; the Failed() check at the end
    // of each hole stands for them.
    r.Text(read.m_Name, MAX_CUSTOM_COURSE_NAME);
    r.F32(read.m_Wind);
    r.F32(read.m_WeatherLevel);
    r.F32(read.m_TimeOfDayLevel);
    r.U32(read.m_Word);
    if (!r.U32(holes) || holes != NumHoles)
        return false;
    for (CompositeHoleSettings& hole : read.m_Holes) {
        for (DWORD& word : hole.m_Words)
            r.U32(word);
        std::uint32_t count = 0;
        // The limit bounds the loop before the count is used. A colour entry takes 4 + 4 x 4 = 20
        // bytes, so a hole's colours need at most 81,920.
        if (!r.U32(count) || count > MaxTreeEntries)
            return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::int32_t tree = 0;
            float c[4] = {};
            r.I32(tree);
            for (float& v : c)
                r.F32(v);
            // emplace leaves an existing key alone and reports false, which is how a repeated tree
            // number is noticed.
            if (!hole.m_TreeColors.emplace(tree, CColorFloat(c[0], c[1], c[2], c[3])).second)
                return false;
        }
        if (!r.U32(count) || count > MaxTreeEntries)
            return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::int32_t tree = 0;
            float difficulty = 0.0f;
            r.I32(tree);
            r.F32(difficulty);
            if (!hole.m_TreeDifficulties.emplace(tree, difficulty).second)
                return false;
        }
        if (r.Failed())
            return false;
    }
    // Trees listed twice (above), a name with a zero in it or a level that is not a number
    // are not something we wrote.
    if (!r.AtEnd() || read.m_Name.find('\0') != std::string::npos ||
        !std::isfinite(read.m_Wind) || !std::isfinite(read.m_WeatherLevel) || !std::isfinite(read.m_TimeOfDayLevel))
        return false;
    *this = std::move(read);
    return true;
}
