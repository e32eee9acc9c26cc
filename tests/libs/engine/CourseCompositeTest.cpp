// Custom course settings: tree maps, whole copies, hole indexes, and the settings file written
// and read back, with damaged files refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/TestSupport.h"
#include "interfaces/CompositeCourseSettings.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/TBFile.h"
#include "common/CourseTestSupport.h"

namespace {


// Checks that custom course settings survive copying, assignment and a trip through a file, and
// that bad input leaves them alone. Sample fills an object with values that differ from hole to
// hole, and ExpectSame compares two objects field by field, so a value lost or moved to another
// hole shows up. The file tests write with Serialize(file, false) and read with Serialize(file,
// true) in a temporary folder. The damage test alters the bytes of a good file and expects the
// load to fail.
CompositeCourseSettings Sample() {
    CompositeCourseSettings s;
    s.SetName("Harbour Links");
    s.SetWind(12.5f);
    s.SetWeatherLevel(0.75f);
    s.SetTimeOfDayLevel(0.25f);
    for (int i = 0; i < 18; ++i) {
        CompositeHoleSettings* hole = s.EditHoleSettings(i);
        // Holes run backwards while the courses alternate: index 0 gets Quillon Heath 18, index 17
        // gets Tarrowby Pines 1.
        hole->SetCourseHole(i % 2 ? TarrowbyPines : QuillonHeath, 18 - i);
        hole->SetTreeColor(i, CColorFloat(0.1f * i, 0.5f, 0.25f, 1.0f));
        hole->SetTreeColor(100 + i, CColorFloat(1.0f, 0.0f, 0.0f, 0.5f));
        // Tree numbers go below zero here, so they must keep their sign in the file: index 3 holds
        // 3.5 for tree -3.
        hole->SetTreeDifficulty(-i, 0.5f + i);
    }
    return s;
}

void ExpectSame(const CompositeCourseSettings& a, const CompositeCourseSettings& b, const std::string& where) {
    EXPECT_STREQ(a.GetName(), b.GetName()) << where;
    EXPECT_EQ(a.GetWind(), b.GetWind()) << where;
    EXPECT_EQ(a.GetWeatherLevel(), b.GetWeatherLevel()) << where;
    EXPECT_EQ(a.GetTimeOfDayLevel(), b.GetTimeOfDayLevel()) << where;
    for (int i = 0; i < 18; ++i) {
        const CompositeHoleSettings& x = a.GetHoleSettings(i);
        const CompositeHoleSettings& y = b.GetHoleSettings(i);
        EXPECT_EQ(x.GetCourseGuid(), y.GetCourseGuid()) << where << " hole " << i;
        EXPECT_EQ(x.GetCourseHole(), y.GetCourseHole()) << where << " hole " << i;
        // Ends this helper when the sizes differ, though the calling test goes on. With equal
        // sizes, finding each key of x in y proves that both hold the same trees.
        ASSERT_EQ(x.GetTreeColors().size(), y.GetTreeColors().size()) << where << " hole " << i;
        for (const auto& [tree, colour] : x.GetTreeColors()) {
            const CColorFloat& other = y.GetTreeColors().at(tree);
            EXPECT_EQ(colour.r, other.r);
            EXPECT_EQ(colour.g, other.g);
            EXPECT_EQ(colour.b, other.b);
            EXPECT_EQ(colour.a, other.a);
        }
        EXPECT_EQ(x.GetTreeDifficulties(), y.GetTreeDifficulties()) << where << " hole " << i;
    }
}

class CustomCourseFile : public ::testing::Test {
protected:
    void SetUp() override { m_Dir = vxtest::MakeTempDir("zcc"); }
    std::string PathOf(const char* name) const { return (m_Dir / name).string(); }
    std::filesystem::path m_Dir;
};

} // namespace

TEST(CompositeHoleSettings, ATreeKeepsOneColourAndOneDifficulty) {
    CompositeHoleSettings hole;
    hole.SetTreeColor(7, CColorFloat(0.1f, 0.2f, 0.3f, 0.4f));
    hole.SetTreeColor(7, CColorFloat(0.9f, 0.8f, 0.7f, 0.6f));
    hole.SetTreeDifficulty(7, 0.2f);
    hole.SetTreeDifficulty(7, 0.8f);
    ASSERT_EQ(hole.GetTreeColors().size(), 1u);
    EXPECT_EQ(hole.GetTreeColors().at(7).r, 0.9f);
    EXPECT_EQ(hole.GetTreeColors().at(7).a, 0.6f);
    ASSERT_EQ(hole.GetTreeDifficulties().size(), 1u);
    EXPECT_EQ(hole.GetTreeDifficulties().at(7), 0.8f);

    // Where the hole comes from; a hole number outside the course is not kept.
    hole.SetCourseHole(QuillonHeath, 18);
    EXPECT_EQ(hole.GetCourseGuid(), QuillonHeath);
    EXPECT_EQ(hole.GetCourseHole(), 18);
    hole.SetCourseHole(QuillonHeath, 19);
    EXPECT_EQ(hole.GetCourseHole(), 0);
}

TEST(CompositeCourseSettings, ACopyIsWholeAndOnItsOwn) {
    const CompositeCourseSettings original = Sample();
    CompositeCourseSettings copy(original);
    ExpectSame(copy, original, "copy");
    CompositeCourseSettings assigned;
    assigned = original;
    ExpectSame(assigned, original, "assignment");

    copy.SetName("Changed");
    // Sample gives index 17 the trees 17 and 117, so tree 5 could reach the original only through
    // storage shared with the copy.
    copy.EditHoleSettings(17)->SetTreeColor(5, CColorFloat(0, 0, 0, 0));
    EXPECT_STREQ(original.GetName(), "Harbour Links");
    EXPECT_EQ(original.GetHoleSettings(17).GetTreeColors().count(5), 0u);
}

TEST(CompositeCourseSettings, HoleIndexesOutsideTheCourseGiveAnUnsetHole) {
    CompositeCourseSettings s = Sample();
    // Just below the range, just past it and far past it. Reading gives an unset hole but
    // EditHoleSettings gives null, so a caller that edits must check the pointer.
    for (int index : {-1, 18, 1000}) {
        EXPECT_EQ(s.GetHoleSettings(index).GetCourseGuid(), GUID{}) << index;
        EXPECT_EQ(s.GetHoleSettings(index).GetCourseHole(), 0) << index;
        EXPECT_TRUE(s.GetHoleSettings(index).GetTreeColors().empty()) << index;
        EXPECT_EQ(s.EditHoleSettings(index), nullptr) << index;
    }
    EXPECT_EQ(s.GetHoleSettings(0).GetCourseHole(), 18);
    EXPECT_EQ(s.GetHoleSettings(17).GetCourseHole(), 1);
}

TEST_F(CustomCourseFile, WrittenSettingsReadBackWhole) {
    const std::string path = PathOf("harbour.zcc");
    const CompositeCourseSettings saved = Sample();
    {
        TBFile file(path.c_str(), "wb");
        ASSERT_TRUE(CompositeCourseSettings(saved).Serialize(file, false));
        // Closed before the same path is opened for reading, so that buffered bytes have reached
        // the file.
        ASSERT_TRUE(file.Close());
    }
    TBFile file(path.c_str(), "rb");
    CompositeCourseSettings loaded;
    ASSERT_TRUE(loaded.Serialize(file, true));
    ExpectSame(loaded, saved, "read back");

    // A name no reader would take is not written.
    CompositeCourseSettings overlong;
    overlong.SetName(std::string(MAX_CUSTOM_COURSE_NAME + 1, 'x').c_str());
    TBFile out(PathOf("overlong.zcc").c_str(), "wb");
    EXPECT_FALSE(overlong.Serialize(out, false));
    TBFile closed;
    EXPECT_FALSE(overlong.Serialize(closed, true));
}

TEST_F(CustomCourseFile, ADamagedFileIsRefusedAndTheSettingsStay) {
    const std::string path = PathOf("good.zcc");
    {
        TBFile file(path.c_str(), "wb");
        ASSERT_TRUE(Sample().Serialize(file, false));
    }
    const std::string good = vxtest::ReadFile(path);
    std::string flipped = good;
    // One bit changes and the length stays the same, so the refusal has to come from the payload's
    // content.
    flipped[good.size() - 10] ^= 0x01;
    std::string foreign = good;
    foreign[1] = 'Q';
    std::string newer = good;
    newer[4] = 7;
    // The frame claims one payload byte more than the file holds.
    std::string oversized = good;
    // The frame takes 16 bytes, so a file of 116 bytes holds a payload of 100 and this claims 101.
    const std::uint32_t claimed = static_cast<std::uint32_t>(good.size() - 16 + 1);
    // Stores the size at offsets 8 to 11, lowest byte first: 0x1234 becomes 34 12 00 00.
    for (int i = 0; i < 4; ++i)
        oversized[8 + i] = static_cast<char>(claimed >> (8 * i));
    struct Damage {
        const char* name;
        std::string bytes;
    };
    // The cuts leave 9 of the frame's 16 bytes, then a payload one byte short. The plain text has
    // 19 bytes, enough to fill a frame, so its length alone does not give it away.
    const Damage damages[] = {
        {"empty", ""},
        {"cut in the frame", good.substr(0, 9)},
        {"cut in the payload", good.substr(0, good.size() - 1)},
        {"flipped payload byte", flipped},
        {"foreign magic", foreign},
        {"newer version", newer},
        {"size beyond the file", oversized},
        {"text", "Name=Harbour Links\n"},
    };
    for (const Damage& d : damages) {
        const std::string damaged = PathOf("damaged.zcc");
        vxtest::WriteFile(damaged, d.bytes);
        TBFile file(damaged.c_str(), "rb");
        // The file must open, or the refusal below would say nothing about its content.
        ASSERT_TRUE(file.IsOpen()) << d.name;
        CompositeCourseSettings settings;
        // A marker set before the load: a reader that stored fields as it went could overwrite it
        // before meeting the damage.
        settings.SetName("Before");
        EXPECT_FALSE(settings.Serialize(file, true)) << d.name;
        EXPECT_STREQ(settings.GetName(), "Before") << d.name;
    }
}
