#pragma once
// The course-data records: the course header tagCourse, the position header, block
// descriptors, terrain patches and vertices, 3D object records and the panorama. They are file
// formats: byte-packed, and each Write emits every field in offset order through TFile, so in
// memory-order mode the bytes written equal the record's memory image.
//
// References inside tagCourse (descriptor array, position header, patch table) are 32-bit
// offsets from the header's first byte, on disk and in memory alike; the accessors resolve
// them against the header's address, so a header is only meaningful at the start of its
// course-data image. A reference of 0 is null (the header itself fills offset 0).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "interfaces/TFile.h"
#include "platform/WinTypes.h"

// Copies a name into a fixed field of size bytes: cut to size - 1 characters, zero-filled.
inline void CopyName(char* field, std::size_t size, const char* name) {
    std::memset(field, 0, size);
    std::size_t n = 0;
    while (name && n + 1 < size && name[n])
        ++n;
    if (n)
        std::memcpy(field, name, n);
}

#pragma pack(push, 1)

// Describes one block of course data and where a copy of it is held.
struct tagDescriptor {
    static constexpr BYTE StateOnHD = 0x01;  // location bit 0: held on the hard disk
    static constexpr BYTE StateInRam = 0x02; // location bit 1: held in memory

    LONG m_CDLocation = 0; // also the cache id
    LONG m_HDLocation = 0;
    LONG m_Location = 0; // 0: the descriptor is null
    LONG m_Size = 0;
    WORD m_LibraryWord = 0;
    BYTE m_State = 0; // bits 0-1 location bits, bits 2-7 the library's

    tagDescriptor() = default;
    tagDescriptor(const tagDescriptor&) = default;
    tagDescriptor& operator=(const tagDescriptor&) = default;

    bool IsNull() const { return m_Location == 0; }
    void SetLocations(int v) { m_CDLocation = m_HDLocation = m_Location = v; }
    void SetSize(int v) { m_Size = v; }
    void SetHDLocation(int v) { m_HDLocation = v; }
    void SetCacheId(int v) { m_CDLocation = v; }
    void SetCDLocation(int v) { m_CDLocation = v; }
    int GetCDLocation() const { return m_CDLocation; }
    bool IsInRam() const { return (m_State & StateInRam) != 0; }
    bool IsOnHD() const { return (m_State & StateOnHD) != 0; }
    bool IsOnCD() const { return (m_State & StateOnHD) == 0; }
    // Leaves memory; also leaves the hard disk unless HD location + n overflows past n.
    void SetToCD(int n) {
        m_State = static_cast<BYTE>(m_State & ~StateInRam);
        const auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_HDLocation) + static_cast<std::uint32_t>(n));
        if ((m_State & StateOnHD) && sum >= n)
            m_State = static_cast<BYTE>(m_State & ~StateOnHD);
    }
    void SetLocToRam() { m_State = static_cast<BYTE>(m_State | StateInRam); }
    void SetLocToCD() { m_State = static_cast<BYTE>(m_State & ~StateOnHD); }
    void SetLocToHD() { m_State = static_cast<BYTE>(m_State | StateOnHD); }
    void RemoveFromRam() { m_State = static_cast<BYTE>(m_State & ~StateInRam); }

    int Write(TFile& file) const {
        int n = WriteValue(file, m_CDLocation);
        n += WriteValue(file, m_HDLocation);
        n += WriteValue(file, m_Location);
        n += WriteValue(file, m_Size);
        n += WriteValue(file, m_LibraryWord);
        n += WriteValue(file, m_State);
        return n;
    }
    // Reads the record; on a short read it keeps its old value and returns false.
    bool Read(TFile& file) {
        tagDescriptor d;
        CRecordReader in(file);
        in.Value(&d.m_CDLocation, 4).Value(&d.m_HDLocation, 4).Value(&d.m_Location, 4).Value(&d.m_Size, 4);
        in.Value(&d.m_LibraryWord, 2).Value(&d.m_State, 1);
        if (in.Ok())
            *this = d;
        return in.Ok();
    }
};
static_assert(sizeof(tagDescriptor) == 19);
static_assert(offsetof(tagDescriptor, m_HDLocation) == 4 && offsetof(tagDescriptor, m_Location) == 8 &&
              offsetof(tagDescriptor, m_Size) == 12 && offsetof(tagDescriptor, m_LibraryWord) == 16 &&
              offsetof(tagDescriptor, m_State) == 18);

// The course's position header. The meaning of its words is the library's.
struct CourseInfoHeader2 {
    DWORD m_Word1 = 0;
    DWORD m_Word2 = 0;
    DWORD m_Word3 = 0;
    WORD m_Half1 = 0;
    WORD m_Half2 = 0;
    WORD m_Half3 = 0;
    DWORD m_Table[22] = {};
    DWORD m_Word4 = 0;
    DWORD m_Word5 = 0;

    CourseInfoHeader2() = default;
    CourseInfoHeader2(const CourseInfoHeader2&) = default;
    CourseInfoHeader2& operator=(const CourseInfoHeader2&) = default;

    // References stay offsets in memory here (see the top of this file): nothing to adjust.
    void FixupOffsets() { Fixup(0); }
    void UnFixupOffsets() { Fixup(0); }
    void Fixup(int) {}

    void Write(TFile& file) const {
        WriteValue(file, m_Word1);
        WriteValue(file, m_Word2);
        WriteValue(file, m_Word3);
        WriteValue(file, m_Half1);
        WriteValue(file, m_Half2);
        WriteValue(file, m_Half3);
        WriteValues<DWORD>(file, m_Table, 22);
        WriteValue(file, m_Word4);
        WriteValue(file, m_Word5);
    }
    bool Read(TFile& file) {
        CourseInfoHeader2 h;
        CRecordReader in(file);
        in.Value(&h.m_Word1, 4).Value(&h.m_Word2, 4).Value(&h.m_Word3, 4);
        in.Value(&h.m_Half1, 2).Value(&h.m_Half2, 2).Value(&h.m_Half3, 2);
        in.Values(h.m_Table, 4, 22).Value(&h.m_Word4, 4).Value(&h.m_Word5, 4);
        if (in.Ok())
            *this = h;
        return in.Ok();
    }
};
static_assert(sizeof(CourseInfoHeader2) == 114);
static_assert(offsetof(CourseInfoHeader2, m_Half1) == 12 && offsetof(CourseInfoHeader2, m_Half2) == 14 &&
              offsetof(CourseInfoHeader2, m_Half3) == 16 && offsetof(CourseInfoHeader2, m_Table) == 18 &&
              offsetof(CourseInfoHeader2, m_Word4) == 106 && offsetof(CourseInfoHeader2, m_Word5) == 110);

struct tagPanorama {
    SHORT m_Values[3] = {};

    tagPanorama() = default;
    tagPanorama(short a, short b, short c) : m_Values{a, b, c} {}
    tagPanorama(const tagPanorama&) = default;
    tagPanorama& operator=(const tagPanorama&) = default;

    int Write(TFile& file) const {
        return WriteValues<SHORT>(file, m_Values, 3);
    }
    bool Read(TFile& file) {
        tagPanorama p;
        CRecordReader in(file);
        in.Values(p.m_Values, 2, 3);
        if (in.Ok())
            *this = p;
        return in.Ok();
    }
};
static_assert(sizeof(tagPanorama) == 6);

// The header record of a course's data.
struct tagCourse {
    // Indexes into the table of 40 words at offset 108.
    static constexpr int RefFirstDesc = 0;    // offset 108
    static constexpr int RefLastDesc = 24;    // offset 204
    static constexpr int RefPositionInfo = 29; // offset 224
    static constexpr int ValueMaxX = 31;      // offsets 232, 236, 240
    static constexpr int ValueMaxY = 32;
    static constexpr int ValueMaxZ = 33;
    static constexpr int RefPatchTable = 38;  // offset 260
    static constexpr int NameLength = 40;
    static constexpr WORD ArchitectBit = 0x8000;

    SHORT m_Version = 0; // bits 0-14 format version, bit 15 made with the course architect
    GUID m_Guid{};
    DWORD m_Word18 = 0;
    char m_Name[NameLength] = {}; // written raw, never byte-swapped
    DWORD m_Word62 = 0;
    DWORD m_Word66 = 0;
    WORD m_PatchCount = 0;
    SHORT m_Num3DObjects = 0;
    WORD m_Half74[3] = {};
    SHORT m_NumTextures = 0;
    WORD m_Half82[10] = {};
    tagPanorama m_Panorama{0, 0, 0};
    DWORD m_Table[40] = {}; // references and values, see the indexes above
    GUID m_Guids[32] = {};
    BYTE m_Bytes[12] = {};
    float m_MinX = 0.0f;
    float m_MinY = 0.0f;
    float m_MinZ = 0.0f;

    tagCourse() = default;
    tagCourse(const tagCourse&) = default;
    tagCourse& operator=(const tagCourse&) = default;

    float MinX() const { return m_MinX; }
    float MinY() const { return m_MinY; }
    float MinZ() const { return m_MinZ; }
    float MaxX() const { return TableFloat(ValueMaxX); }
    float MaxY() const { return TableFloat(ValueMaxY); }
    float MaxZ() const { return TableFloat(ValueMaxZ); }
    void SetTableFloat(int index, float value) {
        if (index >= 0 && index < 40)
            std::memcpy(&m_Table[index], &value, 4);
    }

    tagDescriptor* GetFirstDesc() { return static_cast<tagDescriptor*>(GetReference(RefFirstDesc)); }
    tagDescriptor* GetLastDesc() { return static_cast<tagDescriptor*>(GetReference(RefLastDesc)); }
    // The address a reference word of the table stands for; null for a reference of 0 (and
    // for an index outside the table).
    void* GetReference(int tableIndex) {
        if (tableIndex < 0 || tableIndex >= 40)
            return nullptr;
        const DWORD offset = m_Table[tableIndex];
        return offset ? reinterpret_cast<BYTE*>(this) + offset : nullptr;
    }
    // Index of d in the descriptor array; -1 when the course has no descriptors.
    int GetDescNum(const tagDescriptor* d) {
        const tagDescriptor* first = GetFirstDesc();
        if (!first || !d)
            return -1;
        const auto distance = reinterpret_cast<std::intptr_t>(d) - reinterpret_cast<std::intptr_t>(first);
        return static_cast<int>(distance / static_cast<std::intptr_t>(sizeof(tagDescriptor)));
    }

    // References stay offsets in memory here (see the top of this file): nothing to adjust.
    void FixupOffsets() { Fixup(0); }
    void UnFixupOffsets() { Fixup(0); }
    void Fixup(int) {}

    int GetVersion() const { return static_cast<int>(m_Version) & 0x7FFF; }
    void SetVersion(int version, bool architect) {
        m_Version = static_cast<SHORT>(static_cast<WORD>(architect ? (version | ArchitectBit) : version));
    }
    bool IsArchitectCourse() const { return (static_cast<WORD>(m_Version) & ArchitectBit) != 0; }

    // Copies a name into the 40-byte field, cut to 39 characters and zero-filled.
    void SetName(const char* name) {
        CopyName(m_Name, sizeof(m_Name), name);
    }

    void Write(TFile& file) const {
        WriteValue(file, m_Version);
        file.WriteGuid(m_Guid);
        WriteValue(file, m_Word18);
        for (char c : m_Name) // raw: one byte at a time, so no byte order applies
            WriteValue(file, c);
        WriteValue(file, m_Word62);
        WriteValue(file, m_Word66);
        WriteValue(file, m_PatchCount);
        WriteValue(file, m_Num3DObjects);
        WriteValues<WORD>(file, m_Half74, 3);
        WriteValue(file, m_NumTextures);
        WriteValues<WORD>(file, m_Half82, 10);
        m_Panorama.Write(file);
        WriteValues<DWORD>(file, m_Table, 40);
        for (const GUID& g : m_Guids)
            file.WriteGuid(g);
        for (BYTE b : m_Bytes)
            WriteValue(file, b);
        WriteValue(file, m_MinX);
        WriteValue(file, m_MinY);
        WriteValue(file, m_MinZ);
    }
    bool Read(TFile& file) {
        tagCourse c;
        CRecordReader in(file);
        in.Value(&c.m_Version, 2).Guid(&c.m_Guid).Value(&c.m_Word18, 4).Raw(c.m_Name, NameLength);
        in.Value(&c.m_Word62, 4).Value(&c.m_Word66, 4).Value(&c.m_PatchCount, 2).Value(&c.m_Num3DObjects, 2);
        in.Values(c.m_Half74, 2, 3).Value(&c.m_NumTextures, 2).Values(c.m_Half82, 2, 10);
        if (in.Ok() && !c.m_Panorama.Read(file))
            return false;
        in.Values(c.m_Table, 4, 40);
        for (GUID& g : c.m_Guids)
            in.Guid(&g);
        in.Raw(c.m_Bytes, 12).Value(&c.m_MinX, 4).Value(&c.m_MinY, 4).Value(&c.m_MinZ, 4);
        if (in.Ok())
            *this = c;
        return in.Ok();
    }

private:
    float TableFloat(int index) const {
        float f;
        std::memcpy(&f, &m_Table[index], 4);
        return f;
    }
};
static_assert(sizeof(tagCourse) == 804);
static_assert(offsetof(tagCourse, m_Guid) == 2 && offsetof(tagCourse, m_Word18) == 18 &&
              offsetof(tagCourse, m_Name) == 22 && offsetof(tagCourse, m_Word62) == 62 &&
              offsetof(tagCourse, m_Word66) == 66 && offsetof(tagCourse, m_PatchCount) == 70 &&
              offsetof(tagCourse, m_Num3DObjects) == 72 && offsetof(tagCourse, m_Half74) == 74 &&
              offsetof(tagCourse, m_NumTextures) == 80 && offsetof(tagCourse, m_Half82) == 82 &&
              offsetof(tagCourse, m_Panorama) == 102 && offsetof(tagCourse, m_Table) == 108 &&
              offsetof(tagCourse, m_Guids) == 268 && offsetof(tagCourse, m_Bytes) == 780 &&
              offsetof(tagCourse, m_MinX) == 792 && offsetof(tagCourse, m_MinY) == 796 &&
              offsetof(tagCourse, m_MinZ) == 800);
static_assert(offsetof(tagCourse, m_Table) + 4 * tagCourse::RefFirstDesc == 108 &&
              offsetof(tagCourse, m_Table) + 4 * tagCourse::RefLastDesc == 204 &&
              offsetof(tagCourse, m_Table) + 4 * tagCourse::RefPositionInfo == 224 &&
              offsetof(tagCourse, m_Table) + 4 * tagCourse::ValueMaxX == 232 &&
              offsetof(tagCourse, m_Table) + 4 * tagCourse::ValueMaxZ == 240 &&
              offsetof(tagCourse, m_Table) + 4 * tagCourse::RefPatchTable == 260);

// One terrain patch.
struct tagPatch {
    static constexpr DWORD DefaultFlags = 0x00070420;

    // Load levels of a patch's layers; the library keeps the rest of the layer information.
    struct PatchLayerInfoS {
        DWORD m_LoadLevels = 0;
    };

    tagDescriptor m_Descriptor;
    DWORD m_Word19 = 0;
    DWORD m_Word23 = 0;
    WORD m_Half27 = 0;
    WORD m_Half29 = 0;
    DWORD m_Word31 = 0;
    DWORD m_Word35 = 0;
    WORD m_Half39[4] = {};
    SHORT m_Num3DTrees = 0;
    WORD m_Half49 = 0;
    WORD m_NumPoints[4] = {};
    WORD m_Half59[5] = {};
    DWORD m_Word69[7] = {};
    DWORD m_Flags = DefaultFlags; // written raw, never byte-swapped
    DWORD m_Word101[12] = {};      // those at 101, 105, 121-141 are references of the library
    BYTE m_View = 0;               // bit 0: in view
    WORD m_Table1[16] = {};
    WORD m_Table2[16] = {};
    WORD m_Table3[16] = {};
    WORD m_Table4[16] = {};
    WORD m_Table5[16] = {};

    tagPatch() = default;
    tagPatch(const tagPatch&) = default;
    tagPatch& operator=(const tagPatch&) = default;

    int GetNumPoints() const {
        WORD most = 0;
        for (int i = 0; i < 4; ++i)
            if (m_NumPoints[i] > most)
                most = m_NumPoints[i];
        return most;
    }
    void MakeInView(bool inView) { m_View = static_cast<BYTE>((m_View & ~1) | (inView ? 1 : 0)); }
    bool IsInView() const { return (m_View & 1) != 0; }
    short Num3DTrees() const { return m_Num3DTrees; }
    void SetNum3DTrees(short n) { m_Num3DTrees = n; }

    void Write(TFile& file) const {
        m_Descriptor.Write(file);
        WriteValue(file, m_Word19);
        WriteValue(file, m_Word23);
        WriteValue(file, m_Half27);
        WriteValue(file, m_Half29);
        WriteValue(file, m_Word31);
        WriteValue(file, m_Word35);
        WriteValues<WORD>(file, m_Half39, 4);
        WriteValue(file, m_Num3DTrees);
        WriteValue(file, m_Half49);
        WriteValues<WORD>(file, m_NumPoints, 4);
        WriteValues<WORD>(file, m_Half59, 5);
        WriteValues<DWORD>(file, m_Word69, 7);
        BYTE flags[4]; // raw: the four bytes in memory order, whatever the byte order
        std::memcpy(flags, &m_Flags, 4);
        for (BYTE b : flags)
            WriteValue(file, b);
        WriteValues<DWORD>(file, m_Word101, 12);
        WriteValue(file, m_View);
        WriteValues<WORD>(file, m_Table1, 16);
        WriteValues<WORD>(file, m_Table2, 16);
        WriteValues<WORD>(file, m_Table3, 16);
        WriteValues<WORD>(file, m_Table4, 16);
        WriteValues<WORD>(file, m_Table5, 16);
    }
    bool Read(TFile& file) {
        tagPatch p;
        if (!p.m_Descriptor.Read(file))
            return false;
        CRecordReader in(file);
        in.Value(&p.m_Word19, 4).Value(&p.m_Word23, 4).Value(&p.m_Half27, 2).Value(&p.m_Half29, 2);
        in.Value(&p.m_Word31, 4).Value(&p.m_Word35, 4).Values(p.m_Half39, 2, 4);
        in.Value(&p.m_Num3DTrees, 2).Value(&p.m_Half49, 2).Values(p.m_NumPoints, 2, 4).Values(p.m_Half59, 2, 5);
        in.Values(p.m_Word69, 4, 7).Raw(&p.m_Flags, 4).Values(p.m_Word101, 4, 12).Value(&p.m_View, 1);
        in.Values(p.m_Table1, 2, 16).Values(p.m_Table2, 2, 16).Values(p.m_Table3, 2, 16);
        in.Values(p.m_Table4, 2, 16).Values(p.m_Table5, 2, 16);
        if (in.Ok())
            *this = p;
        return in.Ok();
    }
};
static_assert(sizeof(tagPatch) == 310);
static_assert(offsetof(tagPatch, m_Word19) == 19 && offsetof(tagPatch, m_Word23) == 23 &&
              offsetof(tagPatch, m_Half27) == 27 && offsetof(tagPatch, m_Half29) == 29 &&
              offsetof(tagPatch, m_Word31) == 31 && offsetof(tagPatch, m_Word35) == 35 &&
              offsetof(tagPatch, m_Half39) == 39 && offsetof(tagPatch, m_Num3DTrees) == 47 &&
              offsetof(tagPatch, m_Half49) == 49 && offsetof(tagPatch, m_NumPoints) == 51 &&
              offsetof(tagPatch, m_Half59) == 59 && offsetof(tagPatch, m_Word69) == 69 &&
              offsetof(tagPatch, m_Flags) == 97 && offsetof(tagPatch, m_Word101) == 101 &&
              offsetof(tagPatch, m_View) == 149 && offsetof(tagPatch, m_Table1) == 150 &&
              offsetof(tagPatch, m_Table2) == 182 && offsetof(tagPatch, m_Table3) == 214 &&
              offsetof(tagPatch, m_Table4) == 246 && offsetof(tagPatch, m_Table5) == 278);

// The diffuse colour of a terrain vertex: one ARGB word.
struct DiffuseStruct {
    DWORD m_Color = 0;
};
static_assert(sizeof(DiffuseStruct) == 4);

// Float to integer, truncated toward zero; NaN gives 0 and the result saturates at the int range.
inline int TruncateToInt(double value) {
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

// One vertex of the terrain vertex buffer.
struct TerrainVertex {
    BYTE m_Library[12] = {};
    DWORD m_NormalOrDiffuse = 0; // packed normal or ARGB colour, as the vertex format chooses
    float m_TX1u = 0.0f;
    float m_TX1v = 0.0f;
    float m_TX2u = 0.0f;
    float m_TX2v = 0.0f;

    TerrainVertex() = default;
    TerrainVertex(const TerrainVertex&) = default;
    TerrainVertex& operator=(const TerrainVertex&) = default;

    void SetDiffuse(float r, float g, float b, float a) {
        auto channel = [](float c) { return static_cast<DWORD>(TruncateToInt(c * 255.0)) & 0xFF; };
        m_NormalOrDiffuse = channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
    }
    void SetDiffuse(float v) { SetDiffuse(v, v, v, 1.0f); }
    DiffuseStruct GetDiffuse() const { return DiffuseStruct{m_NormalOrDiffuse}; }
    void SetTX1(float u, float v) { m_TX1u = u, m_TX1v = v; }
    void SetTX2(float u, float v) { m_TX2u = u, m_TX2v = v; }
    void GetTX1(float& u, float& v) const { u = m_TX1u, v = m_TX1v; }
    void GetTX2(float& u, float& v) const { u = m_TX2u, v = m_TX2v; }
    // Components as signed bytes 0 (x), 1 (y) and 2 (z) of the word; byte 3 is kept.
    void GetNormal(float& x, float& y, float& z) const {
        signed char b[4];
        std::memcpy(b, &m_NormalOrDiffuse, 4);
        x = static_cast<float>(b[0] / 128.0);
        y = static_cast<float>(b[1] / 128.0);
        z = static_cast<float>(b[2] / 128.0);
    }
    void SetNormal(float x, float y, float z) {
        auto component = [](float c) {
            int v = TruncateToInt(c * 128.0);
            v = v < -128 ? -128 : (v > 127 ? 127 : v);
            return static_cast<BYTE>(v & 0xFF);
        };
        BYTE b[4];
        std::memcpy(b, &m_NormalOrDiffuse, 4);
        b[0] = component(x);
        b[1] = component(y);
        b[2] = component(z);
        std::memcpy(&m_NormalOrDiffuse, b, 4);
    }
};
static_assert(sizeof(TerrainVertex) == 32);
static_assert(offsetof(TerrainVertex, m_NormalOrDiffuse) == 12 && offsetof(TerrainVertex, m_TX1u) == 16 &&
              offsetof(TerrainVertex, m_TX1v) == 20 && offsetof(TerrainVertex, m_TX2u) == 24 &&
              offsetof(TerrainVertex, m_TX2v) == 28);

// One 3D object of the course: a 61-byte header and one or more 44-byte entries; the declared
// record holds one entry.
struct tagPolyObject {
    static constexpr int NameLength = 25;
    static constexpr int HeaderSize = 61;

    struct Entry {
        DWORD m_Word0 = 0;
        DWORD m_PolyOffset = 0;  // unsigned 16-bit polygon indices, from the object's first byte
        DWORD m_Word8 = 0;
        DWORD m_PointOffset = 0; // point data, from the object's first byte
        BYTE m_Library[12] = {};
        BYTE m_Cleared[16] = {};
    };

    float m_Min[3] = {};
    float m_Max[3] = {};
    DWORD m_Word24 = 0;
    DWORD m_Word28 = 0;
    DWORD m_Word32 = 0;
    char m_Name[NameLength] = {};
    Entry m_Entries[1];

    tagPolyObject() = default;
    tagPolyObject(const tagPolyObject&) = default;
    tagPolyObject& operator=(const tagPolyObject&) = default;

    void SetExtents(float x, float y, float z) {
        m_Min[0] = m_Max[0] = x;
        m_Min[1] = m_Max[1] = y;
        m_Min[2] = m_Max[2] = z;
    }
    void UpdateExtents(float x, float y, float z) {
        const float p[3] = {x, y, z};
        for (int i = 0; i < 3; ++i) {
            if (p[i] < m_Min[i])
                m_Min[i] = p[i];
            else if (p[i] > m_Max[i])
                m_Max[i] = p[i];
        }
    }
    const char* Name() const { return m_Name; }
    // Up to 24 characters, zero-padded; the 25th byte is always zero.
    void SetName(const char* name) {
        CopyName(m_Name, sizeof(m_Name), name);
    }
    float Width() const { return m_Max[0] - m_Min[0]; }
    float Height() const { return m_Max[1] - m_Min[1]; }
    float Depth() const { return m_Max[2] - m_Min[2]; }
    // The caller passes a valid entry index: entries after the first lie beyond the declared
    // record, in the object's own data.
    unsigned short* GetPolys(int entry) {
        return reinterpret_cast<unsigned short*>(reinterpret_cast<BYTE*>(this) + EntryAt(entry)->m_PolyOffset);
    }
    void* GetPoints(int entry) { return reinterpret_cast<BYTE*>(this) + EntryAt(entry)->m_PointOffset; }

private:
    Entry* EntryAt(int entry) {
        return reinterpret_cast<Entry*>(reinterpret_cast<BYTE*>(this) + HeaderSize + static_cast<std::ptrdiff_t>(entry) * 44);
    }
};
static_assert(sizeof(tagPolyObject::Entry) == 44);
static_assert(sizeof(tagPolyObject) == 105);
static_assert(offsetof(tagPolyObject, m_Max) == 12 && offsetof(tagPolyObject, m_Word24) == 24 &&
              offsetof(tagPolyObject, m_Word28) == 28 && offsetof(tagPolyObject, m_Word32) == 32 &&
              offsetof(tagPolyObject, m_Name) == 36 && offsetof(tagPolyObject, m_Entries) == 61);
static_assert(offsetof(tagPolyObject::Entry, m_PolyOffset) == 4 && offsetof(tagPolyObject::Entry, m_PointOffset) == 12 &&
              offsetof(tagPolyObject::Entry, m_Cleared) == 28);

// A CRC value holder; computing the value is the library's.
class CrcC {
public:
    CrcC() = default;
    explicit CrcC(DWORD value) : m_Val(value) {}
    CrcC(const CrcC&) = default;
    CrcC& operator=(const CrcC&) = default;
    DWORD GetVal() const { return m_Val; }

private:
    DWORD m_Val = 0;
};
static_assert(sizeof(CrcC) == 4);

// Helpers of the library whose words this interface does not show.
class TerrainVertexHelper {
public:
    TerrainVertexHelper() = default;
    TerrainVertexHelper(const TerrainVertexHelper&) = default;
    TerrainVertexHelper& operator=(const TerrainVertexHelper&) = default;

private:
    DWORD m_Words[3] = {};
};
static_assert(sizeof(TerrainVertexHelper) == 12);

class SurfaceStructureHelper {
public:
    SurfaceStructureHelper() = default;
    SurfaceStructureHelper(const SurfaceStructureHelper&) = default;
    SurfaceStructureHelper& operator=(const SurfaceStructureHelper&) = default;

private:
    DWORD m_Word = 0;
    BYTE m_Byte = 0;
};
static_assert(sizeof(SurfaceStructureHelper) == 5);

#pragma pack(pop)
