/*
 * Maps small files through FileMapperC and checks reading, writing through the mapping, the state
 * after a failed mapping and the sharing of one mapping between copies. Scopes and a unique_ptr
 * decide when a mapper is destroyed, as the checks depend on which one is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/TestSupport.h"
#include "interfaces/FileMapper.h"

TEST(FileMapper, MapsReadsAndWrites) {
    const auto dir = vxtest::MakeTempDir("mapper");
    const std::string path = (dir / "data.bin").string();
    vxtest::WriteFile(path, "course data");

    FileMapperC reader(path.c_str());
    ASSERT_TRUE(reader.IsFileMapped());
    EXPECT_EQ(reader.Size(), 11);
    EXPECT_FALSE(reader.IsInWriteMode());
    EXPECT_STREQ(reader.GetName(), path.c_str());
    EXPECT_EQ(reader.Position(), 0);
    // "course " takes 7 bytes, so offset 7 is where "data" starts. The length is given because
    // mapped bytes have no terminating zero.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(reader.GetPointer(7)), 4), "data");

    {
        // The scope ends the writer before the file is read back, while the reader stays mapped
        // and must see the change.
        FileMapperC writer(path.c_str(), true);
        ASSERT_TRUE(writer.IsInWriteMode());
        writer.GetMem()[0] = 'C';
    }
    EXPECT_EQ(vxtest::ReadFile(path), "Course data");
    EXPECT_EQ(reader.GetMem()[0], 'C') << "both map the same file";

    // An empty file gives nothing to map and ends in the same state as a missing one: size 0 and
    // position -1.
    for (const std::string& bad : {(dir / "missing.bin").string(), (dir / "empty.bin").string()}) {
        vxtest::WriteFile(dir / "empty.bin", "");
        FileMapperC none(bad.c_str());
        EXPECT_FALSE(none.IsFileMapped()) << bad;
        EXPECT_EQ(none.Size(), 0);
        EXPECT_EQ(none.Position(), -1);
    }
}

// A copy shares the mapping; whichever goes first, the other can still use it.
TEST(FileMapper, CopiesShareTheMapping) {
    const auto dir = vxtest::MakeTempDir("mapper");
    const std::string path = (dir / "shared.bin").string();
    vxtest::WriteFile(path, "abcdef");

    auto source = std::make_unique<FileMapperC>(path.c_str());
    FileMapperC copy(*source);
    EXPECT_EQ(copy.GetMem(), source->GetMem());
    EXPECT_EQ(copy.Size(), 6);
    // Destroys the source first; the copy's memory and name must outlive it.
    source.reset();
    EXPECT_EQ(std::string(reinterpret_cast<char*>(copy.GetMem()), 6), "abcdef");
    EXPECT_STREQ(copy.GetName(), path.c_str());
    copy.Unmap();
    EXPECT_FALSE(copy.IsFileMapped());
}
