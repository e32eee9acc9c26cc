/*
 * Turns a golfer into the bytes of its file and back. The layout is a 20-byte header, a
 * checksummed body (size-prefixed records, the counted lists of a career golfer, the look) and
 * then a statistics part with a checksum of its own. Encoding builds the body first, because the
 * header holds its size and checksum. Decoding checks size, magic, version, checksum and kind
 * before it creates a player and parses the body. Reader and Writer mirror each other, so a write
 * function and its read function must keep the same order of fields.
 */
#include "libs/engine/PlayerFile.h"

#include "libs/engine/EngineFiles.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <typeinfo>

#include "interfaces/CreatePlayerEngine.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GolferLook.h"
#include "interfaces/Stats.h"
#include "libs/engine/PlayerKinds.h"

namespace {

constexpr char FileMagic[4] = {'V', 'X', 'P', 'L'};
// Version 2 adds the golfer's look; version 1 files read with the default look. Version 3 adds
// the golfer's lifetime statistics after the checked body, in a part with a check of its own:
// statistics that do not read are empty and cost nothing else of the golfer. Older files read
// with empty statistics.
constexpr DWORD FileVersion = 3;
// A version 1 body ends after the records of the golfer's kind, so the look is read only from this
// version on.
constexpr DWORD FirstLookVersion = 2;
constexpr DWORD FirstStatsVersion = 3;
constexpr char StatsPartMagic[4] = {'V', 'X', 'S', 'T'};
constexpr std::size_t StatsPartHeaderSize = 12; // magic, size, CRC-32 of the counts
// Lies outside the stored range of 0 to 10000, so it cannot be mistaken for a feature value; it
// reads back as -1.0.
constexpr WORD LookDefaultValue = 0xFFFF;
// Reader::Count refuses a larger count before anything is allocated for it.
constexpr DWORD MaxListCount = 4096;
// Longest career text that is read, in bytes; the length is checked before the string is
// allocated.
constexpr DWORD MaxTextLength = 4096;

#pragma pack(push, 1)
// Packed, so the struct is exactly the first 20 bytes of the file: 4 + 4 + 1 + 3 + 4 + 4. Moving a
// field changes the offset of BodyCrc and with it the bytes that FileChecksum covers.
struct FileHeader {
    char Magic[4];
    DWORD Version;
    BYTE Kind;
    // Zero in files written here, since the encoder value-initializes the header. The checksum
    // covers these bytes, but reading does not look at their value.
    BYTE Reserved[3];
    DWORD BodySize;
    DWORD BodyCrc; // covers the fields above and the body
};

// An image of the saved HumanPlayer fields, written byte for byte. Its size precedes it in the
// file, so after adding or resizing a field Reader::Record refuses files that carry the old size.
struct HumanSection {
    DWORD Word1;
    DWORD Word2;
    Position HumanPosition;
    HumanPlayerRecord Record;
    float MagnetSwingPower;
};

// The fixed-size part of a career golfer; the lists of varying length follow it in the file.
struct CareerSection {
    CareerRecord Record;
    FlagHandler LessonFlags;
    FlagHandler Flags2;
    FlagHandler ProgressFlags;
    INT TrophyJustWon = 0;
    DWORD Word9 = 0;
};

struct AISection {
    AIValues Values;
    char Group[33];
};
#pragma pack(pop)
static_assert(sizeof(FileHeader) == 20);
// These sizes are part of the file format. If one of them changes, files already on disk no longer
// match the size that Reader::Record expects.
static_assert(sizeof(HumanSection) == 512 && sizeof(CareerSection) == 253 && sizeof(AISection) == 164);

// CRC-32 of the header (all but the checksum itself) and the body.
DWORD FileChecksum(const FileHeader& header, const BYTE* body, std::size_t size) {
    // One running CRC covers the 16 bytes before BodyCrc and then the body; the complement is
    // taken once, at the end. Every other header field must therefore have its final value before
    // this is called.
    DWORD crc = engine::Crc32Update(0xFFFFFFFFu, reinterpret_cast<const BYTE*>(&header), offsetof(FileHeader, BodyCrc));
    return ~engine::Crc32Update(crc, body, size);
}

// True when a zero byte lies within the field, which must hold before a fixed-size text from a
// file is used as a C string.
bool Terminated(const char* text, std::size_t size) {
    return std::memchr(text, 0, size) != nullptr;
}

// Appends raw bytes to a vector that it refers to but does not own, so the vector must outlive it.
// Values go out in the byte order of the machine.
class Writer {
public:
    explicit Writer(std::vector<BYTE>& out) : m_Out(out) {}
    void Bytes(const void* data, std::size_t size) {
        const BYTE* p = static_cast<const BYTE*>(data);
        m_Out.insert(m_Out.end(), p, p + size);
    }
    void Word(DWORD value) { Bytes(&value, sizeof(value)); }
    // A record, after its size so that a reader can tell a record of another layout.
    template <class T>
    void Record(const T& record) {
        Word(static_cast<DWORD>(sizeof(T)));
        Bytes(&record, sizeof(T));
    }

private:
    std::vector<BYTE>& m_Out;
};

// Reads within the bytes given and remembers the first failure.
class Reader {
public:
    Reader(const BYTE* data, std::size_t size) : m_Data(data), m_Size(size) {}
    bool Bytes(void* out, std::size_t size) {
        // m_Pos never exceeds m_Size, so the subtraction cannot wrap, while a sum of m_Pos and
        // size could. With 10 bytes of which 8 are read, a request for 4 fails, and so does every
        // read after it.
        if (!m_Ok || size > m_Size - m_Pos)
            return m_Ok = false;
        if (size == 0)
            return true;
        std::memcpy(out, m_Data + m_Pos, size);
        m_Pos += size;
        return true;
    }
    bool Word(DWORD& value) { return Bytes(&value, sizeof(value)); }
    template <class T>
    bool Record(T& record) {
        DWORD size = 0;
        if (!Word(size) || size != sizeof(T))
            return m_Ok = false;
        return Bytes(&record, sizeof(T));
    }
    bool Count(DWORD& count, DWORD entrySize) {
        // The count is held against the bytes that remain, so a short file cannot cause a large
        // allocation. With 10 bytes left after the count, 3 entries of 4 bytes need 12 and are
        // refused.
        if (!Word(count) || count > MaxListCount || std::size_t(count) * entrySize > m_Size - m_Pos)
            return m_Ok = false;
        return true;
    }
    bool Ok() const { return m_Ok; }
    bool AtEnd() const { return m_Ok && m_Pos == m_Size; }

private:
    const BYTE* m_Data;
    std::size_t m_Size;
    std::size_t m_Pos = 0;
    bool m_Ok = true;
};

void WriteHuman(Writer& w, const HumanPlayer& human) {
    auto section = std::make_unique<HumanSection>();
    section->Word1 = human.m_HumanWord1;
    section->Word2 = human.m_HumanWord2;
    section->HumanPosition = human.m_HumanPosition;
    section->Record = human.m_HumanRecord;
    section->MagnetSwingPower = human.m_MagnetSwingPower;
    w.Record(*section);
}

// Reads into a temporary section first, so a record that does not fit leaves the golfer's human
// fields as they were.
bool ReadHuman(Reader& r, HumanPlayer& human) {
    auto section = std::make_unique<HumanSection>();
    if (!r.Record(*section))
        return false;
    human.m_HumanWord1 = section->Word1;
    human.m_HumanWord2 = section->Word2;
    human.m_HumanPosition = section->HumanPosition;
    human.m_HumanRecord = section->Record;
    human.m_MagnetSwingPower = section->MagnetSwingPower;
    return true;
}

// After the fixed section come four lists in a set order, each behind its count. Texts carry their
// own length and no terminator; the entries of m_CareerList10 are 16 bytes each and carry none.
void WriteCareer(Writer& w, const CareerPlayer& career) {
    CareerSection section;
    section.Record = career.m_CareerRecord;
    section.LessonFlags = career.m_LessonFlags;
    section.Flags2 = career.m_CareerFlags2;
    section.ProgressFlags = career.m_ProgressFlags;
    section.TrophyJustWon = static_cast<INT>(career.m_TrophyJustWon);
    section.Word9 = career.m_CareerWord9;
    w.Record(section);
    w.Word(static_cast<DWORD>(career.m_TrophyBallsJustWon.size()));
    for (TROPHYBALLS ball : career.m_TrophyBallsJustWon)
        w.Word(static_cast<DWORD>(ball));
    w.Word(static_cast<DWORD>(career.m_CareerList7.size()));
    for (DWORD value : career.m_CareerList7)
        w.Word(value);
    w.Word(static_cast<DWORD>(career.m_CareerTexts8.size()));
    for (const std::string& text : career.m_CareerTexts8) {
        w.Word(static_cast<DWORD>(text.size()));
        w.Bytes(text.data(), text.size());
    }
    w.Word(static_cast<DWORD>(career.m_CareerList10.size()));
    for (const auto& entry : career.m_CareerList10)
        w.Bytes(entry.data(), entry.size());
}

// Assigns to the golfer while it reads, so on false the object may be partly filled.
// DecodePlayerFile throws such an object away, and ReloadPlayerFile gets here only with bytes that
// have already been read successfully once.
bool ReadCareer(Reader& r, CareerPlayer& career) {
    CareerSection section;
    if (!r.Record(section))
        return false;
    career.m_CareerRecord = section.Record;
    career.m_LessonFlags = section.LessonFlags;
    career.m_CareerFlags2 = section.Flags2;
    career.m_ProgressFlags = section.ProgressFlags;
    career.m_TrophyJustWon = static_cast<TROPHIES>(section.TrophyJustWon);
    career.m_CareerWord9 = section.Word9;

    DWORD count = 0;
    if (!r.Count(count, 4))
        return false;
    career.m_TrophyBallsJustWon.clear();
    for (DWORD i = 0; i < count; ++i) {
        DWORD value = 0;
        // Count has shown that the bytes of all entries are there, so the result is not tested
        // here. A failure would stay in the reader and come out in the final Ok().
        r.Word(value);
        career.m_TrophyBallsJustWon.push_back(static_cast<TROPHYBALLS>(value));
    }
    if (!r.Count(count, 4))
        return false;
    career.m_CareerList7.assign(count, 0);
    for (DWORD& value : career.m_CareerList7)
        r.Word(value);
    // A text takes at least the 4 bytes of its length, so 4 is the smallest possible entry; the
    // characters are checked text by text below.
    if (!r.Count(count, 4))
        return false;
    career.m_CareerTexts8.clear();
    for (DWORD i = 0; i < count; ++i) {
        DWORD length = 0;
        if (!r.Word(length) || length > MaxTextLength)
            return false;
        std::string text(length, '\0');
        if (!r.Bytes(text.data(), length))
            return false;
        career.m_CareerTexts8.push_back(std::move(text));
    }
    if (!r.Count(count, 16))
        return false;
    career.m_CareerList10.assign(count, {});
    for (auto& entry : career.m_CareerList10)
        r.Bytes(entry.data(), entry.size());
    return r.Ok();
}

void WriteLook(Writer& w, const GolferLookData& look) {
    w.Word(static_cast<DWORD>(look.Features.size()));
    for (float value : look.Features) {
        // Features are stored in steps of 1/10000: 0.25 becomes 2500. A value outside 0 to 1, or a
        // NaN, fails the comparisons and is stored as the default marker.
        const WORD stored = value >= 0.0f && value <= 1.0f ? static_cast<WORD>(std::lround(value * 10000.0f)) : LookDefaultValue;
        w.Bytes(&stored, sizeof(stored));
    }
    w.Word(static_cast<DWORD>(look.Worn.size()));
    for (const auto& [slot, asset] : look.Worn) {
        // Copies of fixed width: an entry takes 2 + 4 = 6 bytes, the entry size that ReadLook
        // gives to Count.
        const short s = slot;
        const INT a = asset;
        w.Bytes(&s, sizeof(s));
        w.Bytes(&a, sizeof(a));
    }
    const BYTE glove = look.CanSwapGlove ? 1 : 0;
    w.Bytes(&glove, 1);
    w.Word(static_cast<DWORD>(look.Textures.size()));
    for (const GolferLookData::ModelTexture& texture : look.Textures) {
        const BYTE length = static_cast<BYTE>(texture.Model.size());
        w.Bytes(&length, 1);
        w.Bytes(texture.Model.data(), length);
        for (int value : texture.Values) {
            const INT v = value;
            w.Bytes(&v, sizeof(v));
        }
        const BYTE logo = texture.Logo ? 1 : 0;
        w.Bytes(&logo, 1);
    }
}

// The look part: counts against the bytes, features and assets the tables know.
bool ReadLook(Reader& r, GolferLookData& look) {
    DWORD count = 0;
    // The number of features comes from GolferLookData itself; a file with more or fewer is
    // refused, not partly applied.
    if (!r.Word(count) || count != look.Features.size())
        return false;
    for (float& value : look.Features) {
        WORD stored = 0;
        if (!r.Bytes(&stored, sizeof(stored)) || (stored > 10000 && stored != LookDefaultValue))
            return false;
        value = stored == LookDefaultValue ? -1.0f : static_cast<float>(stored) / 10000.0f;
    }
    if (!r.Count(count, 6) || count > LookMaxWorn)
        return false;
    // Without the loaded tables an asset cannot be matched to its slot, so then only the ranges
    // and duplicate slots are checked.
    const bool catalogue = LookTablesLoaded();
    for (DWORD i = 0; i < count; ++i) {
        short slot = 0;
        INT asset = 0;
        // A slot may occur once. A second entry for it fails the look and with it the whole body.
        if (!r.Bytes(&slot, sizeof(slot)) || !r.Bytes(&asset, sizeof(asset)) || slot < 0 || slot > LookMaxSlot ||
            asset <= 0 || look.Worn.count(slot))
            return false;
        int category = 0, sub = 0, entry = 0;
        // The asset must be known to the tables, and the slot they derive from its category and
        // entry must be the slot it is stored under.
        if (catalogue && (!GetSubCatIndexAndCatAndEntryNumFromAssetID(asset, category, sub, entry) ||
                          GetSlotFromCatSubCatIndexEntryNum(category, sub, entry) != slot))
            return false;
        look.Worn[slot] = asset;
    }
    BYTE glove = 0;
    if (!r.Bytes(&glove, 1) || glove > 1)
        return false;
    look.CanSwapGlove = glove != 0;
    if (!r.Count(count, 14) || count > LookMaxTextures)
        return false;
    for (DWORD i = 0; i < count; ++i) {
        BYTE length = 0;
        GolferLookData::ModelTexture texture;
        if (!r.Bytes(&length, 1) || length == 0 || length > LookMaxTextureName)
            return false;
        texture.Model.assign(length, '\0');
        if (!r.Bytes(texture.Model.data(), length))
            return false;
        // Model names hold printable ASCII only, 0x20 to 0x7E; a byte such as 0x0A or 0xE9 fails
        // the look.
        for (char c : texture.Model)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
                return false;
        for (int& value : texture.Values) {
            INT v = 0;
            if (!r.Bytes(&v, sizeof(v)) || v < -1000 || v > 1000)
                return false;
            value = v;
        }
        BYTE logo = 0;
        if (!r.Bytes(&logo, 1) || logo > 1)
            return false;
        texture.Logo = logo != 0;
        look.Textures.push_back(std::move(texture));
    }
    return true;
}

} // namespace

bool EncodePlayerFile(const CPlayer& player, std::vector<BYTE>& out) {
    out.clear();
    BYTE kind = player.GetPlayerType();
    // The four kinds that have a file. Any other kind, the remote ones included, leaves here with
    // out already emptied.
    if (kind != PlayerType_Human && kind != PlayerType_AI && kind != PlayerType_AIGroup && kind != PlayerType_Career)
        return false;

    std::vector<BYTE> body;
    Writer w(body);
    w.Record(*player.GetBase());
    // A CareerPlayer is also a HumanPlayer, so it has to be tested first; the other way round its
    // career section and lists would be left out. ReadPlayerBody tests in the same order.
    if (auto career = dynamic_cast<const CareerPlayer*>(&player)) {
        WriteHuman(w, *career);
        WriteCareer(w, *career);
    } else if (auto human = dynamic_cast<const HumanPlayer*>(&player)) {
        WriteHuman(w, *human);
    } else if (auto ai = dynamic_cast<const AIGolfer*>(&player)) {
        AISection section{ai->m_Ability.m_Values, {}};
        std::memcpy(section.Group, ai->m_Group, sizeof(section.Group));
        w.Record(section);
    }
    // A golfer without look data is written with a default look, so the look part is present in
    // each file and ReadLook can count on it.
    const GolferLookData* look = FindGolferLookData(&player);
    WriteLook(w, look ? *look : GolferLookData());

    FileHeader header{};
    std::memcpy(header.Magic, FileMagic, sizeof(FileMagic));
    header.Version = FileVersion;
    header.Kind = kind;
    header.BodySize = static_cast<DWORD>(body.size());
    header.BodyCrc = FileChecksum(header, body.data(), body.size());
    out.resize(sizeof(header));
    std::memcpy(out.data(), &header, sizeof(header));
    out.insert(out.end(), body.begin(), body.end());

    // A golfer without a statistics object still gets the 12-byte part header, with a length of
    // zero. The part lies outside BodySize, so the body's checksum does not cover it.
    const std::string counts = player.GetStats() ? player.GetStats()->SaveCounts() : std::string();
    std::vector<BYTE> part;
    Writer p(part);
    p.Bytes(StatsPartMagic, sizeof(StatsPartMagic));
    p.Word(static_cast<DWORD>(counts.size()));
    p.Word(~engine::Crc32Update(0xFFFFFFFFu, reinterpret_cast<const BYTE*>(counts.data()), counts.size()));
    p.Bytes(counts.data(), counts.size());
    out.insert(out.end(), part.begin(), part.end());
    return true;
}

namespace {

// The statistics part after the body; false (the golfer's statistics left empty) when it does
// not read.
bool ReadStatsPart(const BYTE* part, std::size_t size, CPlayer& into) {
    PlayerStats* stats = into.GetStats();
    // Without a statistics object there is nowhere to put the counts, which is not an error.
    if (!stats)
        return true;
    // Cleared before the checks, so a part they refuse leaves empty statistics and not the ones
    // from before a reload.
    stats->Clear();
    DWORD length = 0, crc = 0;
    if (size < StatsPartHeaderSize || std::memcmp(part, StatsPartMagic, sizeof(StatsPartMagic)) != 0)
        return false;
    std::memcpy(&length, part + 4, 4);
    std::memcpy(&crc, part + 8, 4);
    // The length must account for every byte after the part header: a part of 112 bytes has to
    // announce 100. Trailing bytes are refused as well as missing ones.
    if (length != size - StatsPartHeaderSize ||
        ~engine::Crc32Update(0xFFFFFFFFu, part + StatsPartHeaderSize, length) != crc)
        return false;
    return stats->LoadCounts(std::string(reinterpret_cast<const char*>(part + StatsPartHeaderSize), length));
}

// The golfer's records from a checked body into the player; false for a malformed body.
bool ReadPlayerBody(const BYTE* body, std::size_t bodySize, DWORD version, CPlayer& into) {
    CPlayer* player = &into;
    Reader r(body, bodySize);
    auto base = std::make_unique<BasePlayer>();
    // The base record is checked in a temporary and copied to the player only when its name, alias
    // and mug shot texts all end within their fields.
    if (!r.Record(*base) || !Terminated(base->m_Name, sizeof(base->m_Name)) ||
        !Terminated(base->m_Alias, sizeof(base->m_Alias)) || !Terminated(base->m_MugShot, sizeof(base->m_MugShot)))
        return false;
    *player->GetBase() = *base;

    bool ok = true;
    if (auto career = dynamic_cast<CareerPlayer*>(player)) {
        ok = ReadHuman(r, *career) && ReadCareer(r, *career);
    } else if (auto human = dynamic_cast<HumanPlayer*>(player)) {
        ok = ReadHuman(r, *human);
    } else if (auto ai = dynamic_cast<AIGolfer*>(player)) {
        AISection section{};
        ok = r.Record(section) && Terminated(section.Group, sizeof(section.Group));
        if (ok) {
            ai->m_Ability.m_Values = section.Values;
            std::memcpy(ai->m_Group, section.Group, sizeof(ai->m_Group));
        }
    }
    // A golfer of version 1 has the default look.
    if (ok && version >= FirstLookVersion) {
        // Starts from a fresh look, because ReadLook adds to the worn assets and textures and
        // refuses a slot that is already filled.
        GolferLookData look;
        ok = ReadLook(r, look);
        if (ok && HasGolferLook(look))
            GetGolferLookData(player) = std::move(look);
    }
    // The body must be used up exactly; bytes left over make it malformed even when every record
    // was read.
    return ok && r.AtEnd();
}

// The golfer's statistics from the part after a checked body: empty for a file older than
// the part, and empty with a log line for a part that does not read.
void ReadStats(const BYTE* data, std::size_t size, const FileHeader& header, CPlayer& into) {
    // DecodePlayerFile has already held BodySize against size, so the subtraction below cannot
    // wrap. A version 3 file that ends with its body passes a part of 0 bytes, which ReadStatsPart
    // does not accept for a golfer with statistics.
    const std::size_t at = sizeof(FileHeader) + header.BodySize;
    if (header.Version < FirstStatsVersion) {
        if (PlayerStats* stats = into.GetStats())
            stats->Clear();
        return;
    }
    if (!ReadStatsPart(data + at, size - at, into))
        TypedDebugStrings::GetInstance()->Log(0, "Golfer \"%s\": the statistics did not read and start empty\n",
                                              into.GetName());
}

} // namespace

// The cheap tests on size and header come first, and out is filled only at the very end, so every
// early return leaves it null. The version is checked before the sizes because it decides whether
// bytes may follow the body.
PlayerFileResult DecodePlayerFile(const BYTE* data, std::size_t size, std::unique_ptr<CPlayer>& out) {
    out.reset();
    if (size > MaxPlayerFileSize)
        return PlayerFileResult::TooLarge;
    if (!data || size < sizeof(FileHeader))
        return PlayerFileResult::Truncated;
    FileHeader header;
    std::memcpy(&header, data, sizeof(header));
    if (std::memcmp(header.Magic, FileMagic, sizeof(FileMagic)) != 0)
        return PlayerFileResult::BadMagic;
    if (header.Version < 1 || header.Version > FileVersion)
        return PlayerFileResult::BadVersion;
    std::size_t bodySize = size - sizeof(FileHeader);
    // With 100 bytes in all, 80 follow the header; a BodySize of 81 means that the end of the file
    // is absent.
    if (header.BodySize > bodySize)
        return PlayerFileResult::Truncated;
    // Only the statistics part may follow the body.
    if (header.BodySize != bodySize && header.Version < FirstStatsVersion)
        return PlayerFileResult::BadRecord;
    bodySize = header.BodySize;
    const BYTE* body = data + sizeof(FileHeader);
    if (FileChecksum(header, body, bodySize) != header.BodyCrc)
        return PlayerFileResult::BadChecksum;
    // Tested after the checksum, so a damaged kind byte is reported as damage and not as an
    // unsupported kind.
    if (header.Kind != PlayerType_Human && header.Kind != PlayerType_AI && header.Kind != PlayerType_AIGroup &&
        header.Kind != PlayerType_Career)
        return PlayerFileResult::BadKind;

    std::unique_ptr<CPlayer> player(CreatePlayerOfType(header.Kind));
    if (!player)
        return PlayerFileResult::BadKind;
    if (!ReadPlayerBody(body, bodySize, header.Version, *player))
        return PlayerFileResult::BadRecord;
    // Gives no result: statistics that do not read are logged and left empty, and the golfer still
    // loads with Ok.
    ReadStats(data, size, header, *player);
    out = std::move(player);
    return PlayerFileResult::Ok;
}

// Decodes into a separate golfer first. Only when that succeeds are the same bytes read again into
// the caller's golfer, which parsing could otherwise leave half overwritten.
PlayerFileResult ReloadPlayerFile(const BYTE* data, std::size_t size, CPlayer& into) {
    std::unique_ptr<CPlayer> checked;
    const PlayerFileResult result = DecodePlayerFile(data, size, checked);
    if (result != PlayerFileResult::Ok)
        return result;
    // Compares the exact types: the file of a career golfer is refused for a plain HumanPlayer,
    // although the one derives from the other.
    if (typeid(*checked) != typeid(into))
        return PlayerFileResult::BadKind;
    // The whole file was read once already: reading it into the golfer cannot stop half-way.
    FileHeader header;
    std::memcpy(&header, data, sizeof(header));
    ReadPlayerBody(data + sizeof(FileHeader), header.BodySize, header.Version, into);
    ReadStats(data, size, header, into);
    return PlayerFileResult::Ok;
}
