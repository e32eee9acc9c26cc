// Create-a-player's rules that need no screen: point prices, the name check, "sp.dat", the tab
// set by golfer kind, the golfer views' places and framing, and the random helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>

#include "common/TestSupport.h"
#include "createplayer/CharacterViewerAnim.h"
#include "createplayer/CreatePlayerShell.h"
#include "createplayer/tabs/BaseTabShell.h"
#include "createplayer/tabs/CreatePlayerAttributes.h"
#include "createplayer/tabs/CreatePlayerItemTabs.h"
#include "createplayer/tabs/CreatePlayerMorphTabs.h"
#include "interfaces/BigFile.h"
#include "interfaces/CreatePlayerEngine.h"
#include "interfaces/Language.h"
#include "interfaces/TextInfo.h"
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
        {"human", false, false, {1, 4, 3, 5, 6, 7, 2, 9, 10}, {1, 4, 3, 5, 6, 7, 2, 9, 10}},
        {"career", false, false, {1, 4, 3, 5, 6, 7, 2, 9, 10}, {1, 4, 3, 5, 6, 7, 2, 9, 10}},
        {"computer", true, false, {1, 4, 3, 5, 6, 7, 8, 9, 10}, {1, 4, 3, 5, 6, 7, 8, 9, 10}},
        {"shipped", false, true, {1, 4, 3, 5, 6, 7, 2, 9, 10}, {1, 2}},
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


// The item lists' rules by category: the hidden leading sub-category and the None line.
TEST(CreatePlayerLooks, ListRulesByCategory) {
    const struct {
        int Category, Hidden;
        bool None, NoneOf9;
    } cases[] = {{0, 1, true, true},   {1, 1, false, false}, {2, 1, false, false}, {7, 1, false, false},
                 {8, 1, true, true},   {12, 1, false, true}, {17, 0, true, true},  {19, 1, true, true},
                 {20, 1, true, true},  {23, 1, true, true},  {3, 0, false, false}, {27, 1, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(HiddenSubCategoryCount(c.Category), c.Hidden) << c.Category;
        EXPECT_EQ(HasNoneLine(c.Category, 1), c.None) << c.Category;
        EXPECT_EQ(HasNoneLine(c.Category, 9), c.NoneOf9) << c.Category;
    }
    const struct {
        int Asset;
        bool HiddenForMale, HiddenForFemale;
    } assets[] = {{2649, true, false}, {3776, true, true},  {3781, true, true}, {3839, true, false},
                  {3846, true, false}, {3847, false, true}, {3854, false, true}, {3855, false, false}, {12, false, false}};
    for (const auto& a : assets) {
        EXPECT_EQ(IsAssetHiddenForGender(true, a.Asset), a.HiddenForMale) << a.Asset;
        EXPECT_EQ(IsAssetHiddenForGender(false, a.Asset), a.HiddenForFemale) << a.Asset;
    }
}

// The sliders each page shows by sex, and the byte rounding of "sp.dat".
TEST(CreatePlayerLooks, SliderSetsBySexTabAndPage) {
    const struct {
        int Tab, Page;
        bool Second;
        std::size_t Male, Female;
    } cases[] = {{10, 31795, false, 13, 9}, {10, 31795, true, 4, 2},  {10, 31796, false, 5, 5},
                 {3, 31863, false, 8, 8},   {3, 31864, false, 11, 12}, {3, 31864, true, 2, 6},
                 {3, 31865, false, 12, 12}, {3, 31866, false, 9, 8},   {3, 31866, true, 7, 10},
                 {3, 31867, false, 4, 3},   {3, 31868, false, 6, 6},   {3, 31868, true, 6, 4},
                 {3, 31869, false, 11, 11}, {3, 31869, true, 4, 2},    {9, 31797, false, 7, 8},
                 {9, 31798, false, 4, 5},   {9, 31797, true, 7, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Tab << " " << c.Page << " " << c.Second);
        EXPECT_EQ(MorphPageSliders(c.Tab, c.Page, c.Second, true).size(), c.Male);
        EXPECT_EQ(MorphPageSliders(c.Tab, c.Page, c.Second, false).size(), c.Female);
    }
    // The female first body page starts with A 1 and has A 6 right below A 4.
    const auto female = MorphPageSliders(9, 31797, false, false);
    ASSERT_EQ(female.size(), 8u);
    EXPECT_EQ(female[0], (std::pair<int, int>{0, 1}));
    EXPECT_EQ(female[4], (std::pair<int, int>{0, 6}));

    EXPECT_EQ(MorphSaveByte(0.555f), 56);
    EXPECT_FLOAT_EQ(MorphRestorePosition(56), 0.56f);
    EXPECT_EQ(MorphSaveByte(1.7f), 100);
    EXPECT_EQ(MorphSaveByte(-0.2f), 0);
    // A damaged byte above 100 restores as the end of the slider.
    EXPECT_FLOAT_EQ(MorphRestorePosition(250), 1.0f);
}

// The head's age brackets: each draw is one of its bracket's bytes; a female golfer gets 75.
TEST(CreatePlayerLooks, HeadDefaultsByAge) {
    const struct {
        int Age;
        std::vector<int> Bytes;
    } cases[] = {{10, {89, 93, 97}}, {15, {17, 20, 34, 37, 40}}, {30, {100, 3, 7, 14}}, {60, {63, 67}}, {75, {0, 69}}};
    for (const auto& c : cases)
        for (unsigned seed = 1; seed < 40; ++seed) {
            randomize(seed);
            const int value = HeadAgeBasedDefault(c.Age, true);
            EXPECT_NE(std::find(c.Bytes.begin(), c.Bytes.end(), value), c.Bytes.end()) << c.Age << " " << value;
            EXPECT_EQ(HeadAgeBasedDefault(c.Age, false), 75);
        }
}

// A new golfer's head, face and body bytes from the golfer set-up's answers, over the engine's
// values: the height byte is the height scale exactly; the jittered bytes lie within 10 of their
// scale and in 0..100 (20..80 where limited); the face's byte 28 only for 13 to 17 year olds;
// every other byte keeps the engine's value.
TEST(CreatePlayerLooks, NewGolferDefaultsBySetupAnswers) {
    constexpr BYTE Engine = 0xEE; // what the engine gave: no default reaches this
    const struct {
        int Age, AgeScale, Height, Build;
        bool Male;
        std::vector<int> Head0; // the head's first byte: one of these
    } cases[] = {
        {10, 5, 0, 0, true, {89, 93, 97}},           {12, 10, 100, 100, true, {17, 20, 34, 37, 40}},
        {13, 12, 35, 65, true, {17, 20, 34, 37, 40}}, {15, 19, 40, 70, false, {75}},
        {17, 25, 50, 50, true, {17, 20, 34, 37, 40}}, {18, 27, 55, 30, false, {75}},
        {30, 50, 100, 0, true, {100, 3, 7, 14}},      {60, 85, 20, 95, true, {63, 67}},
        {80, 100, 70, 60, true, {0, 69}},
    };
    auto near = [](int byte, int scale) { return byte >= std::max(0, scale - 10) && byte <= std::min(100, scale + 10); };
    for (const auto& c : cases)
        for (unsigned seed = 1; seed <= 25; ++seed) {
            SCOPED_TRACE(testing::Message() << "age " << c.Age << " seed " << seed);
            randomize(seed);
            CreatePlayerSetupAnswers answers;
            answers.Male = c.Male;
            answers.Age = c.Age;
            answers.AgeScale = c.AgeScale;
            answers.HeightScale = c.Height;
            answers.BuildScale = c.Build;
            std::vector<BYTE> head(CapStateSliceSize, Engine), face(CapStateSliceSize, Engine),
                body(CapStateSliceSize, Engine);
            HeadDefaults(answers, c.Male, head.data());
            FaceDefaults(answers, face.data());
            BodyDefaults(answers, body.data());

            EXPECT_NE(std::find(c.Head0.begin(), c.Head0.end(), head[0]), c.Head0.end()) << int(head[0]);
            EXPECT_TRUE(near(head[7], c.AgeScale)) << int(head[7]);

            for (int at : {0, 3})
                EXPECT_TRUE(near(face[at], c.Build)) << at << ": " << int(face[at]);
            EXPECT_LE(face[27], 20);
            for (int at : {25, 26, 30, 56, 59, 102})
                EXPECT_TRUE(near(face[at], c.AgeScale)) << at << ": " << int(face[at]);
            for (int at : {75, 76, 79, 104}) {
                EXPECT_TRUE(near(face[at], c.AgeScale) || face[at] == 20 || face[at] == 80) << at << ": " << int(face[at]);
                EXPECT_GE(face[at], 20) << at;
                EXPECT_LE(face[at], 80) << at;
            }
            if (c.Age > 12 && c.Age < 18)
                EXPECT_TRUE(near(100 - face[28], c.AgeScale)) << int(face[28]);
            else
                EXPECT_EQ(face[28], Engine);
            EXPECT_GE(face[29], (100 - std::min(100, c.AgeScale + 10)) / 2);
            EXPECT_LE(face[29], (100 - std::max(0, c.AgeScale - 10)) / 2);

            EXPECT_EQ(body[4], c.Height);
            for (int at : {0, 1, 2, 3, 5, 6, 25, 26, 27, 28})
                EXPECT_TRUE(near(body[at], c.Build)) << at << ": " << int(body[at]);
            for (int at : {7, 8, 9})
                EXPECT_TRUE(near(body[at], c.AgeScale)) << at << ": " << int(body[at]);

            // Nothing else is written: the engine's values stay.
            const std::vector<int> headSet = {0, 7}, bodySet = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 25, 26, 27, 28};
            const std::vector<int> faceSet = {0, 3, 25, 26, 27, 28, 29, 30, 56, 59, 75, 76, 79, 102, 104};
            for (const auto& [slice, set] : {std::pair{&head, &headSet}, std::pair{&face, &faceSet}, std::pair{&body, &bodySet}})
                for (int at = 0; at < CapStateSliceSize; ++at) {
                    if (std::find(set->begin(), set->end(), at) == set->end()) {
                        EXPECT_EQ((*slice)[static_cast<std::size_t>(at)], Engine) << at;
                    }
                }
        }
}

// The chip club after a change of the clubs carried, and the equipment attribute words.
TEST(CreatePlayerLooks, ChipClubAndEquipmentTexts) {
    const struct {
        int Previous;
        std::vector<int> Carried;
        int Chip;
    } cases[] = {{12, {0, 3, 8, 10, 12, 15}, 12}, {13, {0, 3, 8, 10, 12, 15}, 12}, {12, {0, 3, 8, 10, 15}, 10},
                 {9, {10, 12}, 20},               {20, {8, 19}, 19},              {5, {0, 1, 2, 3, 4, 5, 6, 7}, 20}};
    for (const auto& c : cases) {
        bool carried[20] = {};
        for (int club : c.Carried)
            carried[club] = true;
        EXPECT_EQ(ChipClubAfter(c.Previous, carried), c.Chip) << c.Previous;
    }
    for (const char* name : {"ArmTattoos", "legtattoos", "SHIRTLOGOS", "HatLogos"})
        EXPECT_TRUE(IsLogoTexture(name)) << name;
    for (const char* name : {"irons", "HatLogo", ""})
        EXPECT_FALSE(IsLogoTexture(name)) << name;
    // The install's catalogue: upgrades by sub-category.
    ASSERT_TRUE(LookTablesLoaded());
    const struct {
        int Sub, Entry, Text;
    } texts[] = {{1, 0, 31336}, {1, 1, 31336}, {1, 2, 31337}, {5, 0, 0}, {9, 0, 0}};
    for (const auto& t : texts)
        EXPECT_EQ(EquipmentAttributeText(t.Sub, GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(12, t.Sub, t.Entry)), t.Text)
            << t.Sub << " " << t.Entry;
}

// The equipment's attribute words by sub-category, from each part's two upgrades (kind, value;
// kind -1 for none): drivers count the kinds 0 and 1, woods, irons and wedges and balls every
// value, bags weigh the kinds 0 and 1 against kind 10; putters and the rest say nothing.
TEST(CreatePlayerLooks, EquipmentAttributeTextsBySubCategory) {
    const struct {
        int Sub, Kind1, Value1, Kind2, Value2, Text;
    } cases[] = {
        {1, 0, 2, 1, 1, 31337},   {1, 0, 1, -1, 0, 31336}, {1, 1, 1, 3, 4, 31336}, {1, 2, 5, 0, 0, 31338},
        {1, -1, 0, -1, 0, 31338}, {2, 5, 1, 6, 0, 31328},  {2, 5, 0, 6, 0, 31329}, {2, 5, 2, 6, 0, 31327},
        {3, 2, 0, 3, 1, 31328},   {4, 3, 1, 4, 1, 31327},  {4, 3, 0, -1, 0, 31329}, {6, 0, 0, 1, 0, 31333},
        {6, 0, 1, -1, 0, 31334},  {6, 0, 1, 1, 1, 31335},  {7, 0, 2, 10, 1, 31332}, {7, 10, 1, 0, 1, 31331},
        {7, 1, 1, 10, 3, 31330},  {7, 5, 4, 10, 1, 31330}, {7, -1, 0, -1, 0, 31331}, {5, 0, 2, 1, 1, 0},
        {8, 0, 2, 1, 1, 0},       {9, 0, 1, -1, 0, 0},
    };
    std::string catalogue;
    for (int sub = 0; sub <= 9; ++sub)
        catalogue += "S|12|" + std::to_string(sub) + "|Part " + std::to_string(sub) + "\n";
    int asset = 500;
    for (const auto& c : cases)
        catalogue += "I|12|" + std::to_string(c.Sub) + "|" + std::to_string(asset++) + "|21|10|11|FFFFFF|1|" +
                     std::to_string(c.Kind1) + "|" + std::to_string(c.Value1) + "|" + std::to_string(c.Kind2) + "|" +
                     std::to_string(c.Value2) + "||Part\n";
    ASSERT_TRUE(ReadItemCatalogue(catalogue, "upgrades"));
    asset = 500;
    for (const auto& c : cases) {
        EXPECT_EQ(EquipmentAttributeText(c.Sub, asset), c.Text)
            << c.Sub << ": " << c.Kind1 << "/" << c.Value1 << ", " << c.Kind2 << "/" << c.Value2;
        ++asset;
    }
    ReloadLookTables();
    EXPECT_TRUE(LookTablesLoaded());
}

// The catalogue and feature readers take our own files as outside input: bad lines are
// skipped, a duplicate asset id is refused, and nothing usable keeps what was read before.
TEST(CreatePlayerLooks, CatalogueAndFeatureReadersSkipBadLines) {
    const std::string catalogue =
        "# comment\n"
        "S|1|0|Standard\n"
        "I|1|0|5|1|0|11|FF0000|1|-1|0|-1|0||R\xC3\xB6te shirt\n"
        "I|1|0|5|1|0|11|00FF00|1|-1|0|-1|0||Twice\n"          // duplicate id
        "I|1|0|6|1|-4|11|00FF00|1|-1|0|-1|0||Negative price\n" // price out of range
        "I|1|1|7|1|0|11|00FF00|1|-1|0|-1|0||No sub\n"         // sub-category not given
        "S|1|3|Out of order\n"
        "I|1|0|8|1|10|11|0000FF|2|0|1|1|1|gdlcrphl|Blue \xFF shirt\n" // bad UTF-8
        "I|1|0|9|1|10|11|0000FF|2|0|1|1|1|gdlcrphl|Blue shirt\n"
        "garbage\n";
    ASSERT_TRUE(ReadItemCatalogue(catalogue, "test catalogue"));
    EXPECT_EQ(GetNumberOfSubcategoryIndicesForCategory(1), 1);
    ASSERT_EQ(GetNumberOfEntriesForCategoryAndSubcategoryIndex(1, 0), 2);
    EXPECT_EQ(GetSubCatElementName(1, 0, 0), "R\xC3\xB6te shirt");
    EXPECT_EQ(GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(1, 0, 1), 9);
    EXPECT_EQ(GetAssetColour(9), static_cast<int>(RGB(0, 0, 0xFF)));
    EXPECT_EQ(GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(1, 0, 2), -1);
    EXPECT_FALSE(ReadItemCatalogue("nothing|at|all\n", "empty"));
    EXPECT_EQ(GetNumberOfEntriesForCategoryAndSubcategoryIndex(1, 0), 2);

    ASSERT_TRUE(ReadFeatureTable("F|1004|0|1|50|Short;Tall\nF|1004|0|0|50|Again\nF|1028|4|0|200|A\nF|999|0|0|1|X\n"
                                 "F|1028|4|0|0|Crop;Long\n",
                                 "test features"));
    EXPECT_TRUE(IsSlowSlider(1004, 0));
    EXPECT_EQ(GetNumCatStates(1028), 4);
    EXPECT_EQ(GetCRaPStateDesc(nullptr, 1004, 0, 0.2f), "Short");
    EXPECT_EQ(GetCRaPStateDesc(nullptr, 1004, 0, 0.9f), "Tall");
    EXPECT_EQ(GetCRaPStateDesc(nullptr, 1028, 0, 0.3f), "Long");
    EXPECT_EQ(GetCRaPStateDesc(nullptr, 1028, 0, 0.9f), "Long 4");
    EXPECT_EQ(GetNumCatStates(1029), 0);
    ReloadLookTables();
    EXPECT_TRUE(LookTablesLoaded());
}

// Every look slider has its name and a help text of its own: the help line tells the player what
// the slider changes.
TEST(CreatePlayerLooks, EverySliderHasANameAndAHelpText) {
    std::size_t sliders = 0;
    for (const std::vector<MorphGroupRow>* groups : {&HeadGroups(), &FaceGroups(), &BodyGroups()})
        for (const MorphGroupRow& row : *groups)
            for (int i = 0; i < row.Count; ++i, ++sliders) {
                const std::string name = TextOfId(static_cast<DWORD>(row.FirstName + i));
                const std::string help = TextOfId(static_cast<DWORD>(row.FirstHelp + i));
                EXPECT_NE(name.front(), '#') << row.FirstName + i;
                EXPECT_NE(help.front(), '#') << row.FirstHelp + i;
                EXPECT_EQ(help.rfind(name + ":", 0), 0u) << help;
                EXPECT_GT(help.size(), name.size() + 20) << help;
            }
    EXPECT_EQ(sliders, 128u);
}

// The accessories' view by equip slot, and the equipment's sponsor logo.
TEST(CreatePlayerLooks, AccessoryViewBySlotAndTheSponsorLogo) {
    const struct {
        int Slot;
        AccessoryView View;
    } views[] = {{5, AccessoryView::Hand180}, {7, AccessoryView::Hand180}, {6, AccessoryView::Hand0},
                 {8, AccessoryView::Hand0},   {11, AccessoryView::Head},   {12, AccessoryView::Head},
                 {13, AccessoryView::Head},   {16, AccessoryView::Head},   {14, AccessoryView::WideHead},
                 {1, AccessoryView::FullBody}, {15, AccessoryView::FullBody}, {-1, AccessoryView::FullBody}};
    for (const auto& v : views)
        EXPECT_EQ(AccessoryViewForSlot(v.Slot), v.View) << v.Slot;
    const struct {
        int Previous;
        bool Active, None;
        int Item, Logo;
    } logos[] = {
        {EquipmentNoLogo, true, false, 2974, 2974}, // the item's sponsor
        {2974, true, false, 0, 2974},               // an item without one keeps the logo before
        {2974, true, true, 0, EquipmentNoLogo},     // None takes the logo away
        {2974, false, false, 2980, EquipmentNoLogo}, // a tab not shown has none
    };
    for (const auto& l : logos)
        EXPECT_EQ(EquipmentLogoAfter(l.Previous, l.Active, l.None, l.Item), l.Logo) << l.Previous << " " << l.None;
}

// The thumbnail archives the build draws: a picture for every item of the catalogue and every
// tattoo design, read into the lines of a picture list; a line without one shows the stand-in.
TEST(CreatePlayerLooks, ThumbnailsForEveryItemAndTheStandIn) {
    ReloadLookTables();
    ASSERT_TRUE(LookTablesLoaded());
    for (const char* archive : {"\\Data\\Images\\Intro\\CreatePlayer\\thumbnails.tbf",
                                "\\Data\\Images\\Intro\\CreatePlayer\\fthumbnails.tbf"}) {
        SCOPED_TRACE(archive);
        BigFile* thumbnails = LoadThumbnailArchive(archive);
        ASSERT_NE(thumbnails, nullptr);
        ASSERT_TRUE(thumbnails->Loaded());
        GraphicListBoxInfo list(CRect(0, 0, 200, 400), 12, 0, 0xFFFFFF, 0xFFFFFFFF, 0, CPoint(0, 0));
        int lines = 0;
        for (int category : {0, 1, 2, 7, 8, 12, 19, 20, 23})
            for (int sub = 0; sub < GetNumberOfSubcategoryIndicesForCategory(category); ++sub)
                for (int entry = 0; entry < GetNumberOfEntriesForCategoryAndSubcategoryIndex(category, sub); ++entry) {
                    const int asset = GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(category, sub, entry);
                    const int line = list.AddPictureLine("x", (std::to_string(asset) + ".dds").c_str(), 11147, false,
                                                         thumbnails);
                    ++lines;
                    const ListLinePicture* picture = list.GetLinePicture(line);
                    ASSERT_NE(picture, nullptr);
                    ASSERT_NE(picture->Pixels, nullptr) << asset;
                    EXPECT_EQ(picture->Width, 40);
                    EXPECT_EQ(picture->Pixels->size(), 40u * 40u);
                }
        EXPECT_GT(lines, 100);
        for (int entry = 6; entry < GetNumberOfEntriesForCategoryAndSubcategoryIndex(17, 0); ++entry) {
            const std::string name = GetSubCatElementName(17, 0, entry) + "(" + std::to_string(entry) + ").dds";
            const ListLinePicture* picture = list.GetLinePicture(list.AddPictureLine("", name.c_str(), 11147, false, thumbnails));
            ASSERT_NE(picture, nullptr);
            EXPECT_NE(picture->Pixels, nullptr) << name;
        }
        // No such picture, or no archive: the stand-in bitmap; a plain bitmap line; a locked flag.
        for (const BigFile* from : {static_cast<const BigFile*>(thumbnails), static_cast<const BigFile*>(nullptr)}) {
            const ListLinePicture* missing = list.GetLinePicture(list.AddPictureLine("x", "99999.dds", 11147, true, from));
            ASSERT_NE(missing, nullptr);
            EXPECT_EQ(missing->Pixels, nullptr);
            EXPECT_EQ(missing->Bitmap, 11147u);
            EXPECT_TRUE(missing->Flag);
        }
        EXPECT_EQ(list.GetLinePicture(list.AddBitmapLine("None", 11147, false))->Bitmap, 11147u);
        EXPECT_EQ(list.GetLinePicture(list.AddString("plain", false)), nullptr);
        list.SetText("");
        EXPECT_EQ(list.GetNumLines(), 0);
        EXPECT_EQ(list.GetLinePicture(0), nullptr);
    }
    ReleaseThumbnailArchive();
}

// The thumbnail reader takes only what it can show, whatever the archive holds.
TEST(CreatePlayerLooks, TheThumbnailReaderRefusesWhatItCannotShow) {
    std::vector<BYTE> good(128 + 2 * 3 * 4, 0);
    auto put = [&](std::size_t at, DWORD v) {
        for (int i = 0; i < 4; ++i)
            good[at + i] = static_cast<BYTE>(v >> (8 * i));
    };
    std::memcpy(good.data(), "DDS ", 4);
    put(4, 124);
    put(12, 3); // height
    put(16, 2); // width
    put(80, 0x41);
    put(88, 32);
    put(92, 0x00FF0000);
    put(96, 0x0000FF00);
    put(100, 0x000000FF);
    put(104, 0xFF000000);
    put(128, 0x80102030);
    int width = 0, height = 0;
    auto pixels = ReadThumbnailPixels(good.data(), good.size(), width, height);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 3);
    EXPECT_EQ((*pixels)[0], 0x80102030u);
    const struct {
        const char* Damage;
        std::size_t At;
        DWORD Value;
        std::size_t Size;
    } cases[] = {{"short", 0, 0x20534444, good.size() - 1}, {"magic", 0, 0x20534445, good.size()},
                 {"header size", 4, 100, good.size()},       {"wide", 16, 5000, good.size()},
                 {"no width", 16, 0, good.size()},           {"compressed", 80, 0x4, good.size()},
                 {"16 bits", 88, 16, good.size()},           {"swapped colours", 92, 0x000000FF, good.size()},
                 {"header only", 0, 0x20534444, 100}};
    for (const auto& c : cases) {
        std::vector<BYTE> bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[c.At + i] = static_cast<BYTE>(c.Value >> (8 * i));
        EXPECT_EQ(ReadThumbnailPixels(bytes.data(), c.Size, width, height), nullptr) << c.Damage;
    }
    EXPECT_EQ(ReadThumbnailPixels(nullptr, 0, width, height), nullptr);
}

// List line <-> (sub-category, entry) by category: the None line first where there is one,
// entries hidden for one sex left out of a career golfer's list, gloves by hand.
TEST(CreatePlayerLooks, ItemListLinesByCategory) {
    ReloadLookTables();
    ASSERT_TRUE(LookTablesLoaded());
    const struct {
        int Category, Sub;
        bool Male, Career, Lefty;
        bool None;
        std::vector<int> Entries;
    } cases[] = {
        {1, 1, true, true, false, false, {0, 2, 3, 4, 5, 6, 7}},   // 2649 is not for men
        {1, 1, false, true, false, false, {0, 1, 2, 3, 4, 5, 6, 7}},
        {1, 1, true, false, false, false, {0, 1, 2, 3, 4, 5, 6, 7}}, // not a career golfer: every entry
        {1, 2, true, true, false, false, {0, 1, 3, 4, 5}},          // 3839
        {1, 3, false, true, false, false, {0, 1, 2, 3}},            // 3776, for neither
        {19, 1, false, true, false, true, {0, 2, 3, 4}},            // 3847 is not for women
        {19, 1, true, true, false, true, {0, 1, 2, 3, 4}},
        {0, 2, true, true, false, true, {0, 1, 2, 3, 4}},
        {12, 9, true, true, false, true, {0, 1, 2}},                // a right-hander's gloves
        {12, 9, true, true, true, true, {3, 4, 5}},                 // a left-hander's
        {12, 9, true, false, true, true, {0, 1, 2, 3, 4, 5}},
        {12, 1, true, true, false, false, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Category << "/" << c.Sub << (c.Male ? " male" : " female")
                                        << (c.Career ? " career" : "") << (c.Lefty ? " lefty" : ""));
        std::vector<std::pair<int, int>> expected;
        if (c.None)
            expected.emplace_back(c.Sub, -1);
        for (int entry : c.Entries)
            expected.emplace_back(c.Sub, entry);
        EXPECT_EQ(ItemListLines(c.Category, c.Sub, c.Male, c.Career, c.Lefty), expected);
    }
}
} // namespace
