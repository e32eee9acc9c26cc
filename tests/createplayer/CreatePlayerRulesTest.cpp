// Create-a-player's rules that need no screen: point prices, the name check, "sp.dat", the tab
// set by golfer kind, the golfer views' places and framing, and the random helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "common/TestSupport.h"
#include "createplayer/CharacterViewerAnim.h"
#include "createplayer/CreatePlayerShell.h"
#include "createplayer/tabs/BaseTabShell.h"
#include "createplayer/tabs/CreatePlayerAttributes.h"
#include "interfaces/UtilFunctions.h"

namespace fs = std::filesystem;

namespace {

TEST(CreatePlayerRules, PointCostByValueReached) {
    const struct {
        int Value, Cost;
    } cases[] = {{1, 250},    {20, 250},   {21, 500},   {40, 500},   {41, 750}, {60, 750},
                 {61, 1000},  {80, 1000},  {81, 1500},  {100, 1500}, {101, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(AttributeBarShell::PointCost(c.Value), c.Cost) << c.Value;
}

TEST(CreatePlayerRules, NameCheckAgainstTheOpeningNameAndTheFiles) {
    const fs::path home = vxtest::HomeDir();
    fs::create_directories(home / "Career" / "Players");
    fs::create_directories(home / "Ability");
    vxtest::WriteFile(home / "Career" / "Players" / "Taken Golfer.plr", "x");
    vxtest::WriteFile(home / "Ability" / "Robot Pro.aia", "x");
    const struct {
        const char* Name;
        const char* Opening;
        CapNameCheck Expected;
    } cases[] = {
        {"", "Casey", CapName_Empty},
        {"Casey", "Casey", CapName_Ok},
        {"casey", "Casey", CapName_Ok},           // a case-only change is the same golfer
        {"Taken Golfer", "Casey", CapName_Taken}, // another golfer's file
        {"taken golfer", "Casey", CapName_Taken},
        {"Robot Pro", "Casey", CapName_Taken},    // a computer golfer's ability file
        {"Taken Golfer", "Taken Golfer", CapName_Ok},
        {"Fresh Name", "", CapName_Ok},
        {"a/b", "Casey", CapName_NotPlain},
        {"..\\x", "Casey", CapName_NotPlain},
        {"C:x", "Casey", CapName_NotPlain},
        {"..", "Casey", CapName_NotPlain},
        {".", "Casey", CapName_NotPlain},
        {"bad\x01name", "Casey", CapName_NotPlain},
        {"123456789012345678901234567890123", "Casey", CapName_NotPlain},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckGolferName(c.Name, c.Opening), c.Expected) << c.Name;
}

TEST(CreatePlayerRules, StateFileMissingShortLongAndSaved) {
    const fs::path folder = vxtest::MakeTempDir("spdat");
    const std::string path = (folder / "golfer" / "sp.dat").string();
    BYTE buffer[CapStateFileSize];
    std::fill(std::begin(buffer), std::end(buffer), BYTE{0xAA});
    // Missing: no file mode and every byte zero.
    EXPECT_EQ(ReadCreatePlayerState(path, buffer), CapState_NoFile);
    EXPECT_TRUE(std::all_of(std::begin(buffer), std::end(buffer), [](BYTE b) { return b == 0; }));
    // Short: the start filled, the rest zero, loaded.
    fs::create_directories(folder / "golfer");
    vxtest::WriteFile(path, std::string(100, '\x07'));
    EXPECT_EQ(ReadCreatePlayerState(path, buffer), CapState_Load);
    EXPECT_EQ(buffer[99], 7);
    EXPECT_EQ(buffer[100], 0);
    EXPECT_EQ(buffer[CapStateFileSize - 1], 0);
    // Longer: its first bytes.
    std::string longer(CapStateFileSize + 500, '\0');
    for (std::size_t i = 0; i < longer.size(); ++i)
        longer[i] = static_cast<char>(i % 251);
    vxtest::WriteFile(path, longer);
    EXPECT_EQ(ReadCreatePlayerState(path, buffer), CapState_Load);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), CapStateFileSize), longer.substr(0, CapStateFileSize));
    // Written whole, into a folder made when missing; slices no tab owns keep their bytes.
    const std::string other = (folder / "new golfer" / "sp.dat").string();
    ASSERT_TRUE(WriteCreatePlayerState(other, buffer));
    EXPECT_EQ(vxtest::ReadFile(other), longer.substr(0, CapStateFileSize));
    for (int slice : {0, 1, 2, 8, 11, 12, 13, 14})
        EXPECT_EQ(vxtest::ReadFile(other).substr(slice * CapStateSliceSize, CapStateSliceSize),
                  longer.substr(slice * CapStateSliceSize, CapStateSliceSize))
            << slice;
    // A folder that cannot be made: reported, nothing written.
    vxtest::WriteFile(folder / "blocker", "file");
    EXPECT_FALSE(WriteCreatePlayerState((folder / "blocker" / "sp.dat").string(), buffer));
}

TEST(CreatePlayerRules, TabSetByGolferKind) {
    const struct {
        const char* Kind;
        bool Computer;
        bool Shipped;
        std::vector<int> Keys;
        std::vector<int> Open; // the buttons that can be pressed
    } cases[] = {
        {"human", false, false, {1, 2}, {1, 2}},
        {"career", false, false, {1, 2}, {1, 2}},
        {"computer", true, false, {1, 8}, {1, 8}},
        {"shipped", false, true, {1, 2}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        EXPECT_EQ(CreatePlayerTabKeys(c.Computer), c.Keys);
        std::vector<int> open;
        for (int key : c.Keys)
            if (!c.Shipped || IsCreatePlayerTabOpenToShipped(key))
                open.push_back(key);
        EXPECT_EQ(open, c.Open);
    }
    for (int key : {3, 4, 5, 6, 7, 9, 10})
        EXPECT_FALSE(IsCreatePlayerTabOpenToShipped(key)) << key;
    for (int key = 1; key <= 10; ++key)
        EXPECT_EQ(CreatePlayerTabKey(CreatePlayerTabCommand(key)), key);
    EXPECT_EQ(CreatePlayerTabCommand(CapTab_Ability), 31774);
    EXPECT_EQ(CreatePlayerTabCommand(CapTab_Attributes), 31773);
}

TEST(CreatePlayerRules, ClubViewPlaceByClubType) {
    const struct {
        int Type;
        float Y, Z;
    } cases[] = {{0, 46, 50}, {1, 46, 50}, {2, 40, 50}, {3, 40, 50}, {4, 37, 50}, {5, 35, 50}, {-1, 40, 40}, {6, 40, 40}};
    for (const auto& c : cases) {
        float y = 0, z = 0;
        ClubViewPlace(c.Type, 10, y, z);
        EXPECT_EQ(y, c.Y) << c.Type;
        EXPECT_EQ(z, c.Z) << c.Type;
    }
}

TEST(CreatePlayerRules, FramingOfTheViewsStaysInTheViewerAndDiffersByView) {
    const CRect viewer(0, 0, 1024, 768);
    const float front = std::numbers::pi_v<float> / 2.0f;
    const GolferViewFrame full = FrameGolferView(viewer, 50, -60, 250, front, 70, false, true, true);
    const GolferViewFrame head = FrameGolferView(viewer, 8, -0.93f * 70 - 5, 39, front, 70, false, true, true);
    for (const GolferViewFrame* frame : {&full, &head}) {
        EXPECT_FALSE(frame->Figure.IsRectEmpty());
        EXPECT_GE(frame->Figure.left, viewer.left);
        EXPECT_LE(frame->Figure.right, viewer.right);
        EXPECT_GE(frame->Figure.top, viewer.top);
        EXPECT_LE(frame->Figure.bottom, viewer.bottom);
    }
    EXPECT_NE(full.Figure, head.Figure);
    // The whole golfer stands in the full view; the head view is larger than the screen.
    EXPECT_LT(full.Figure.Height(), viewer.Height());
    EXPECT_GT(full.Figure.left, viewer.Width() / 2);
    // A left-handed golfer is mirrored, his club on the other side.
    const GolferViewFrame lefty = FrameGolferView(viewer, 50, -60, 250, front + std::numbers::pi_v<float>, 70, true,
                                                  true, true);
    EXPECT_TRUE(lefty.Mirrored);
    EXPECT_FALSE(full.Mirrored);
    EXPECT_NE(lefty.ClubTo.x, full.ClubTo.x);
    // Nothing in front of the camera: nothing drawn.
    EXPECT_TRUE(FrameGolferView(viewer, 0, 0, 0, front, 70, false, true, true).Figure.IsRectEmpty());
}

TEST(CreatePlayerRules, RandomFunctionsKeepTheirRanges) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        randomize(seed);
        for (int v : {0, 5, 50, 95, 100}) {
            const int j = JitterPercent(v);
            EXPECT_GE(j, std::max(0, v - 10));
            EXPECT_LE(j, std::min(100, v + 10));
        }
        const float p = RandomPercent(100);
        EXPECT_GE(p, 0.0f);
        EXPECT_LT(p, 1.0f);
        for (int a : {1, 30, 99}) {
            const float r = RandomPercentAround(a);
            EXPECT_GE(r, 0.0f);
            EXPECT_LT(r, 1.0f);
        }
    }
}

} // namespace
