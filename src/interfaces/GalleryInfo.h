#pragma once
// Gallery records of the course-data library: a section count followed by that many 116-byte
// sections of thirteen words and eight rows. File formats, written through TFile in its byte
// order. The meaning of the words is the library's.
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "interfaces/TFile.h"
#include "platform/WinTypes.h"

namespace CourseData {

#pragma pack(push, 1)

struct GalleryRow {
    DWORD m_First = 0;
    DWORD m_Second = 0;

    GalleryRow() = default;
    GalleryRow(const GalleryRow&) = default;
    GalleryRow& operator=(const GalleryRow&) = default;

    int Write(TFile& file) const {
        int n = WriteValue(file, m_First);
        n += WriteValue(file, m_Second);
        return n;
    }
    bool Read(TFile& file) {
        GalleryRow r;
        CRecordReader in(file);
        in.Value(&r.m_First, 4).Value(&r.m_Second, 4);
        if (in.Ok())
            *this = r;
        return in.Ok();
    }
};
static_assert(sizeof(GalleryRow) == 8);

class GallerySection {
public:
    static constexpr int NumWords = 13;
    static constexpr int NumRows = 8;

    GallerySection() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }
    GallerySection(const GallerySection&) = default;
    GallerySection& operator=(const GallerySection&) = default;

    // Row i for 0 <= i < 8; any other index gives a scratch row that belongs to no section.
    GalleryRow& GetRow(int i) {
        if (i < 0 || i >= NumRows) {
            static GalleryRow scratch;
            scratch = GalleryRow();
            return scratch;
        }
        return m_Rows[i];
    }
    DWORD GetWord(int i) const { return i >= 0 && i < NumWords ? m_Words[i] : 0; }
    void SetWord(int i, DWORD value) {
        if (i >= 0 && i < NumWords)
            m_Words[i] = value;
    }

    void Write(TFile& file) const {
        WriteValues<DWORD>(file, m_Words, NumWords);
        for (const GalleryRow& row : m_Rows)
            row.Write(file);
    }
    bool Read(TFile& file) {
        GallerySection s;
        CRecordReader in(file);
        in.Values(s.m_Words, 4, NumWords);
        bool ok = in.Ok();
        for (GalleryRow& row : s.m_Rows)
            ok = ok && row.Read(file);
        if (ok)
            *this = s;
        return ok;
    }

private:
    DWORD m_Words[NumWords];
    GalleryRow m_Rows[NumRows];

    friend struct GalleryLayoutCheck;
};
static_assert(sizeof(GallerySection) == 116);

// A gallery of n sections occupies 4 + 116 x n bytes; the declared class holds one section.
// Galleries come from Create or Read, which allocate the room for every section; Destroy (or
// the Ptr deleter) frees them.
class GalleryInfo {
public:
    struct Deleter {
        void operator()(GalleryInfo* gallery) const { Destroy(gallery); }
    };
    using Ptr = std::unique_ptr<GalleryInfo, Deleter>;

    // A gallery of that many zeroed sections (a negative count makes an empty one); null when
    // the count is beyond any gallery's size.
    static Ptr Create(int sections);
    // Reads a gallery: the count is checked against the bytes left in the file before any
    // room is made; null when the file is short, damaged or the count is out of range.
    static Ptr Read(TFile& file);
    static void Destroy(GalleryInfo* gallery);
    // A gallery holding copies of all of this one's sections.
    Ptr Clone() const;

    // Copies the sections both galleries hold and keeps this gallery's count, which is also its
    // room (see Create): between galleries of one size everything is copied.
    GalleryInfo& operator=(const GalleryInfo& other) {
        if (this != &other) {
            const int n = other.GetNumSections() < GetNumSections() ? other.GetNumSections() : GetNumSections();
            std::memmove(static_cast<void*>(SectionAt(0)), static_cast<const void*>(other.SectionAt(0)),
                         static_cast<std::size_t>(n) * sizeof(GallerySection));
        }
        return *this;
    }
    GalleryInfo(const GalleryInfo&) = delete;

    int Size() const { return Size(GetNumSections()); }
    static int Size(int sections) { return static_cast<int>(sizeof(GallerySection)) * sections + 4; }
    int GetNumSections() const { return static_cast<int>(m_NumSections); }

    // Section i for 0 <= i < count and row r of it for 0 <= r < 8; any other index gives a
    // scratch record that belongs to no section.
    GallerySection& GetSection(int i) {
        if (i < 0 || i >= GetNumSections()) {
            static GallerySection scratch;
            scratch = GallerySection();
            return scratch;
        }
        return *SectionAt(i);
    }
    GalleryRow& GetRow(int section, int row) { return GetSection(section).GetRow(row); }

    void Write(TFile& file) const {
        WriteValue(file, m_NumSections);
        for (int i = 0; i < GetNumSections(); ++i)
            SectionAt(i)->Write(file);
    }

protected:
    // Zeroes the declared section and makes a gallery of one section.
    GalleryInfo() : m_NumSections(0) {
        new (static_cast<void*>(m_Section)) GallerySection();
        Init(1);
    }
    // Sets the count and zeroes that many sections; the object must have room for them.
    void Init(int sections);

private:
    GallerySection* SectionAt(int i) {
        return reinterpret_cast<GallerySection*>(reinterpret_cast<BYTE*>(this) + 4 + sizeof(GallerySection) * i);
    }
    const GallerySection* SectionAt(int i) const {
        return reinterpret_cast<const GallerySection*>(reinterpret_cast<const BYTE*>(this) + 4 + sizeof(GallerySection) * i);
    }
    static GalleryInfo* Allocate(int sections);

    DWORD m_NumSections;
    BYTE m_Section[sizeof(GallerySection)]; // section 0; the others follow it in the same block

    friend struct GalleryLayoutCheck;
};
static_assert(sizeof(GalleryInfo) == 120);

struct GalleryLayoutCheck {
    static_assert(offsetof(GallerySection, m_Rows) == 52);
    static_assert(offsetof(GalleryInfo, m_Section) == 4);
};

#pragma pack(pop)

} // namespace CourseData
