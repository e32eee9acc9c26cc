// The golfer data: golfers and motions registered and found by name, the motion library file,
// the assets golfers wear; and the packed files it reads.
#include <gtest/gtest.h>

#include <string>

#include "common/TestSupport.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferData.h"
#include "libs/engine/EngineFiles.h"
#include "platform/Files.h"

namespace {

// One row of the packed file's table. Offset counts from the start of the data block, not of the
// file, and WritePacked writes it and Size unchecked, so a test can describe ranges that the data
// does not hold.
struct PackedEntry {
    std::string Name;
    std::string Folder;
    std::uint32_t Offset;
    std::uint32_t Size;
};

// A packed file as the engine writes it; the data block is given separately so that broken
// files can be made.
std::string WritePacked(const std::string& stem, const std::vector<PackedEntry>& entries, const std::string& data,
                        std::uint32_t declaredCount = 0xFFFFFFFFu) {
    const auto path = vxtest::MakeTempDir(stem) / "pack.big";
    engine::ByteWriter writer;
    // 0xFFFFFFFF stands for the true number of entries; any other value is written as given, so
    // the header can promise more rows than follow.
    writer.U32(declaredCount == 0xFFFFFFFFu ? static_cast<std::uint32_t>(entries.size()) : declaredCount);
    for (const PackedEntry& entry : entries) {
        writer.Text(entry.Name);
        writer.Text(entry.Folder);
        writer.U32(entry.Offset);
        writer.U32(entry.Size);
    }
    // The length written is always the real one, so a broken file is wrong only in its count or
    // its rows.
    writer.U32(static_cast<std::uint32_t>(data.size()));
    writer.Bytes(data.data(), data.size());
    EXPECT_TRUE(engine::WriteRecordFile(path, engine::MakeMagic('V', 'X', 'B', 'F'), 1, writer.Data()));
    return platform::ToWindowsPath(path.string());
}

} // namespace

TEST(GolferData, TheKernelHoldsOne) {
    CGolfKernel kernel;
    // ASSERT rather than EXPECT, because the next lines go through this pointer.
    ASSERT_NE(kernel.GolferData(), nullptr);
    ASSERT_NE(kernel.GolferData()->GetGolferShadowMap(), nullptr);
    EXPECT_FALSE(kernel.GolferData()->IsUsingShader());
}

TEST(GolferData, GolfersAreRegisteredOnceByName) {
    CGolferData data;
    tagGolferBody body;
    body.Flags = tagGolferBody::MaleFlag;
    const int first = data.RegisterGolfer("pro_m", &body);
    EXPECT_GE(first, 0);
    // A golfer can be registered by name alone, with a null body, and still gets a number of his
    // own.
    EXPECT_NE(data.RegisterGolfer("pro_f", nullptr), first);
    body.Flags = 0;
    EXPECT_EQ(data.RegisterGolfer("pro_m", &body), first);
    // The number returned is also the index into GetGolfers(). The flag was cleared before the
    // second call, so a body still male here would mean the repeat had been ignored.
    EXPECT_FALSE(data.GetGolfers()[static_cast<std::size_t>(first)].Body.IsMale()); // the body was updated
    EXPECT_EQ(data.RegisterGolfer("", &body), -1);
}

TEST(GolferData, MotionsAreFoundByFileAndBodyType) {
    CGolferData data;
    // A successful call returns the motion number it was given, 0 included; an empty file name or
    // a negative number gives -1.
    EXPECT_EQ(data.RegisterMotion(1, "m_idle", 0), 0);
    EXPECT_EQ(data.RegisterMotion(1, "m_wave", 24), 24);
    EXPECT_EQ(data.RegisterMotion(2, "m_wave", 3), 3);
    EXPECT_EQ(data.RegisterMotion(1, "", 5), -1);
    EXPECT_EQ(data.RegisterMotion(1, "m_bad", -1), -1);

    // The arguments run the other way round from RegisterMotion: the file first, then the body
    // type.
    EXPECT_EQ(data.FindMotionNumber("M_WAVE", 1), 24); // file names ignore case
    EXPECT_EQ(data.FindMotionNumber("m_wave", 2), 3);
    EXPECT_EQ(data.FindMotionNumber("m_idle", 2), -1);
    EXPECT_EQ(data.FindMotionNumber("m_none", 1), -1);

    // A number registered again takes the new file.
    EXPECT_EQ(data.RegisterMotion(1, "m_idle2", 0), 0);
    EXPECT_EQ(data.FindMotionNumber("m_idle", 1), -1);
    EXPECT_EQ(data.FindMotionNumber("m_idle2", 1), 0);
}

TEST(GolferData, MotionsExistWhenRegisteredOrInTheLibrary) {
    CGolferData data;
    data.RegisterMotion(1, "m_wave", 24);
    EXPECT_TRUE(data.DoesMotionExist("m_wave"));
    EXPECT_FALSE(data.DoesMotionExist("m_wave_i"));
    EXPECT_FALSE(data.DoesMotionExist(""));

    // The two entries split the eight data bytes evenly, 0 to 3 and 4 to 7. The name m_wave_i was
    // refused just above, so finding it afterwards can only come from the library.
    const std::string library =
        WritePacked("motions", {{"m_wave_i.ska", "motions", 0, 4}, {"f_wave.ska", "motions", 4, 4}}, "abcdefgh");
    ASSERT_TRUE(data.LoadMotionLibrary(library));
    // Library entries carry an extension, yet they are found with or without it and in either
    // case.
    EXPECT_TRUE(data.DoesMotionExist("m_wave_i"));
    EXPECT_TRUE(data.DoesMotionExist("F_WAVE.ska"));
    EXPECT_FALSE(data.DoesMotionExist("m_swing"));
}

TEST(GolferData, AssetsWornPerGolfer) {
    CGolferData data;
    data.EquipAsset(7, 50, 1200);
    data.EquipAsset(7, 12, 300);
    // The same slot on another golfer: asset 999 must not show up for golfer 7.
    data.EquipAsset(8, 50, 999);
    EXPECT_TRUE(data.CheckFEUserForAppliedAsset(7, 1200));
    EXPECT_TRUE(data.CheckFEUserForAppliedAsset(7, 300));
    EXPECT_FALSE(data.CheckFEUserForAppliedAsset(7, 999));
    EXPECT_FALSE(data.CheckFEUserForAppliedAsset(9, 1200));

    // GetAssetInEquipSlot takes no golfer, so the one to ask about is set first.
    data.SetFEUser(7);
    EXPECT_EQ(data.GetAssetInEquipSlot(50), 1200);
    EXPECT_EQ(data.GetAssetInEquipSlot(13), -1);
    data.EquipAsset(7, 50, 1300); // a slot holds one asset
    EXPECT_EQ(data.GetAssetInEquipSlot(50), 1300);
    EXPECT_FALSE(data.CheckFEUserForAppliedAsset(7, 1200));
    // An asset of -1 empties the slot, and an empty slot reads back as -1.
    data.EquipAsset(7, 50, -1);
    EXPECT_EQ(data.GetAssetInEquipSlot(50), -1);

    data.PreloadCAPData(3);
    data.CommitCrAPSetting(11);
    EXPECT_EQ(data.GetCAPGolfer(), 3u);
    EXPECT_EQ(data.GetCommittedModel(), 11u);
}

TEST(BigFileTest, LoadsEntriesAndResets) {
    BigFile file;
    EXPECT_EQ(file.NumFiles(), 0);
    // The second entry is empty and starts exactly where the data ends (2 + 0 = 2), which is still
    // within bounds and must load.
    const std::string path = WritePacked("big", {{"a.dds", "thumbs", 0, 2}, {"b.dds", "thumbs", 2, 0}}, "xy");
    ASSERT_TRUE(file.Load(path));
    EXPECT_TRUE(file.Loaded());
    EXPECT_EQ(file.NumFiles(), 2);
    EXPECT_EQ(file.GetEntry(1).Name, "b.dds");
    EXPECT_EQ(file.GetEntry(0).Folder, "thumbs");
    EXPECT_EQ(file.FindFile("A"), 0);

    // Copied before the reset, so the copy has to keep its entries when the original drops its
    // own.
    BigFile copy(file);
    file.Reset();
    EXPECT_EQ(file.NumFiles(), 0);
    EXPECT_FALSE(file.Loaded());
    EXPECT_EQ(copy.NumFiles(), 2);
}

TEST(BigFileTest, BrokenFilesAreRejected) {
    struct Case {
        const char* What;
        std::vector<PackedEntry> Entries;
        std::string Data;
        std::uint32_t Count;
    };
    // In the first case the entry ends at 1 + 4 = 5, past four bytes of data. In the third the
    // header promises two rows but one is written, so a reader meets the data length where the
    // second row should be.
    const std::vector<Case> cases = {
        {"entry past the data", {{"a", "", 1, 4}}, "abcd", 0xFFFFFFFFu},
        {"offset overflow", {{"a", "", 0xFFFFFFF0u, 0x20}}, "abcd", 0xFFFFFFFFu},
        {"more entries than written", {{"a", "", 0, 1}}, "abcd", 2},
        {"absurd count", {}, "", 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        BigFile file;
        EXPECT_FALSE(file.Load(WritePacked("broken", c.Entries, c.Data, c.Count))) << c.What;
        EXPECT_EQ(file.NumFiles(), 0) << c.What;
        EXPECT_FALSE(file.Loaded()) << c.What;
    }
    BigFile missing;
    EXPECT_FALSE(missing.Load("data\\no such file.big"));

    const auto garbage = vxtest::MakeTempDir("garbage") / "pack.big";
    // The text opens with the same letters WritePacked uses for its magic, but no record follows
    // them.
    vxtest::WriteFile(garbage, "VXBF but not a record file");
    BigFile bad;
    EXPECT_FALSE(bad.Load(platform::ToWindowsPath(garbage.string())));
}
