/*
 * Checks a gallery record of variable size by the bytes it writes and by access at and past its
 * limits. A gallery is created for a number of sections, filled through its sections and rows,
 * written to a file in one of two byte orders and read back as a string. Comparing that string
 * covers the whole record at once, including parts that no accessor was asked for.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/TestSupport.h"
#include "interfaces/GalleryInfo.h"

using CourseData::GalleryInfo;
using CourseData::GallerySection;

namespace {

using vxtest::Field;

// The file is closed before it is read back, so that buffered bytes have reached it.
std::string Written(int byteOrder, const GalleryInfo& gallery) {
    const auto path = vxtest::MakeTempDir("gallery") / "gallery.bin";
    TFile file;
    EXPECT_TRUE(file.Open(path.string().c_str(), "wb", byteOrder));
    gallery.Write(file);
    EXPECT_TRUE(file.Close());
    return vxtest::ReadFile(path);
}

} // namespace

TEST(GalleryInfo, SizesAndWrittenBytes) {
    // A gallery takes 4 bytes for the count and 116 for each section: 4 + 3 * 116 = 352.
    EXPECT_EQ(GalleryInfo::Size(3), 352);
    auto gallery = GalleryInfo::Create(2);
    ASSERT_TRUE(gallery);
    EXPECT_EQ(gallery->Size(), 236);
    gallery->GetSection(1).SetWord(0, 0x01020304);
    gallery->GetRow(1, 7).m_Second = 0x0A0B0C0D;

    const std::string little = Written(TFile::ByteOrderMemory, *gallery);
    ASSERT_EQ(little.size(), 236u);
    EXPECT_EQ(little.substr(0, 4), std::string("\x02\x00\x00\x00", 4));
    EXPECT_EQ(little.substr(4, 116), std::string(116, '\0')) << "a new section is all zero";
    // Section 1 starts at 4 + 116 = 120.
    EXPECT_EQ(little.substr(120, 4), "\x04\x03\x02\x01");
    // The rows start 52 bytes into a section and take 8 bytes each, with m_Second in the last
    // four. Row 7 of section 1 therefore ends at byte 236, the end of the record.
    EXPECT_EQ(little.substr(120 + 52 + 7 * 8 + 4, 4), "\x0D\x0C\x0B\x0A");

    const std::string big = Written(TFile::ByteOrderReversed, *gallery);
    ASSERT_EQ(big.size(), 236u);
    EXPECT_EQ(big.substr(0, 4), std::string("\x00\x00\x00\x02", 4));
    EXPECT_EQ(big.substr(120, 4), "\x01\x02\x03\x04");
    EXPECT_EQ(big.substr(120 + 52 + 7 * 8 + 4, 4), "\x0A\x0B\x0C\x0D");
}

// Indexes outside the gallery reach a scratch record instead of memory past the block.
TEST(GalleryInfo, IndexesAreChecked) {
    auto gallery = GalleryInfo::Create(1);
    for (int bad : {-1, 1, 1000}) {
        GallerySection& scratch = gallery->GetSection(bad);
        EXPECT_NE(&scratch, &gallery->GetSection(0));
        scratch.SetWord(0, 99);
    }
    EXPECT_EQ(gallery->GetSection(0).GetWord(0), 0u);
    // Rows run from 0 to 7, so both writes must miss the gallery, as the bytes compared below
    // confirm.
    gallery->GetRow(0, 8).m_First = 5;
    gallery->GetRow(0, -1).m_First = 5;
    EXPECT_EQ(gallery->GetSection(1).GetWord(0), 0u) << "the scratch section is cleared before each use";
    EXPECT_EQ(Written(TFile::ByteOrderMemory, *gallery), std::string("\x01\x00\x00\x00", 4) + std::string(116, '\0'));
}

TEST(GalleryInfo, CopiesKeepEverySection) {
    auto source = GalleryInfo::Create(3);
    for (int s = 0; s < 3; ++s)
        source->GetRow(s, 2).m_First = 100u + static_cast<DWORD>(s);

    auto clone = source->Clone();
    ASSERT_EQ(clone->GetNumSections(), 3);
    EXPECT_EQ(Written(TFile::ByteOrderMemory, *clone), Written(TFile::ByteOrderMemory, *source));

    // Same size: every section; smaller destination: what fits, its own count kept.
    auto same = GalleryInfo::Create(3);
    *same = *source;
    EXPECT_EQ(Field(same->GetRow(2, 2).m_First), 102u);
    auto small = GalleryInfo::Create(2);
    *small = *source;
    EXPECT_EQ(small->GetNumSections(), 2);
    EXPECT_EQ(Field(small->GetRow(1, 2).m_First), 101u);
    auto large = GalleryInfo::Create(4);
    *large = *source;
    // A larger destination gets the three source sections, and its fourth stays zero.
    EXPECT_EQ(Field(large->GetRow(2, 2).m_First), 102u);
    EXPECT_EQ(Field(large->GetRow(3, 2).m_First), 0u);
}
