// The text-id lookups: enum values to text ids with their fallbacks, the sponsor name and the
// career record values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/TestSupport.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Language.h"
#include "shell/TextIdLookup.h"

namespace {

// The engine's sponsor names, as a test sets them: what the last call asked for.
struct SponsorEngine {
    std::string Name = "Sponsor";
    // The ids asked for, in order; an empty list shows that a lookup did not reach the engine.
    std::vector<int> Ids;
    // The buffer size passed in the last call.
    int LastSize = 0;
};
// The sponsor source is a plain function, so what it answers and records has to be global. SetUp
// replaces it with a new one to keep tests apart.
SponsorEngine gSponsors;
// Declared early because the fixture's SetUp installs it before its definition.
void RecordingSponsorName(int id, char* buffer, int size);

using Case = std::pair<int, int>; // value, text id

// Runs a table of cases through a lookup that takes an enum (or int) made from the value.
template <typename Enum, typename Lookup>
void ExpectTable(const char* name, const std::vector<Case>& cases, Lookup lookup) {
    // The cast lets a table hold numbers that have no enumerator, such as -1 or 99, which is how
    // the fallbacks are reached.
    for (const auto& [value, id] : cases)
        EXPECT_EQ(lookup(static_cast<Enum>(value)), id) << name << "(" << value << ")";
}

// Texts of a small table for one test, the program's table put back afterwards.
class TextIdLookupTexts : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before the small table is loaded, as loading changes the path.
        m_Original = GetTextTablePath();
        const auto dir = vxtest::MakeTempDir("texts");
        // A line is an id, a tab and the text. C2 A6 is the broken bar in UTF-8, which the lookups
        // turn into a trademark sign.
        vxtest::WriteFile(dir / "Texts.txt",
                          "24090\tNo Sponsor\xC2\xA6\n"
                          "25697\t%d over par\n"
                          "25698\t%d putts\n"
                          "25699\t%d events\n");
        // An assertion and not an expectation, because the text tests would mean nothing without
        // the table.
        ASSERT_TRUE(LoadTextTable((dir / "Texts.txt").string().c_str()));
        gSponsors = SponsorEngine();
        engine::SetSponsorNameSource(RecordingSponsorName);
    }
    void TearDown() override {
        // Taken out first, so that later tests do not end up in this recorder.
        engine::SetSponsorNameSource(nullptr);
        // The path is empty when no table had been loaded before, and then there is nothing to put
        // back.
        if (!m_Original.empty())
            LoadTextTable(m_Original.c_str());
    }

private:
    std::string m_Original;
};

// The engine's side of SponsorNameText for these tests.
void RecordingSponsorName(int id, char* buffer, int size) {
    gSponsors.Ids.push_back(id);
    gSponsors.LastSize = size;
    // strncpy writes no terminator when the name fills the size. For "Sponsorship" and size 6 it
    // leaves "Sponso" unterminated, so the lookup has to end the text itself. A shorter name is
    // padded with zeros up to the size.
    std::strncpy(buffer, gSponsors.Name.c_str(), static_cast<std::size_t>(size));
}

} // namespace

// Exactly 0x7F gives the text for all seven. Otherwise the pairs are tried in order: 0x02 or 0x10,
// then 0x04 or 0x08, then 0x20 or 0x40. So 0x50 gives 25943 through its 0x10 bit, although 0x40 is
// set too, and 0xFF falls to the first pair because it is not equal to 0x7F. Bits 0x01 and 0x80
// alone give 0.
TEST(TextIdLookup, SpecialAbilitiesNameAllSevenOrTheFirstPairFound) {
    ExpectTable<DWORD>("SpecialAbilityTextId",
                       {{0x00, 0},     {0x01, 0},     {0x02, 25943}, {0x03, 25943}, {0x10, 25943},
                        {0x04, 25944}, {0x08, 25944}, {0x0C, 25944}, {0x20, 25945}, {0x40, 25945},
                        {0x61, 25945}, {0x24, 25944}, {0x48, 25944}, {0x50, 25943}, {0x7E, 25943},
                        {0x7F, 25936}, {0xFF, 25943}, {0x80, 0},     {0x81, 0}},
                       SpecialAbilityTextId);
}

// Without a kernel, and with one whose game is an ordinary game, the type alone decides.
TEST(TextIdLookup, GameTypesByTypeOfPlay) {
    // Values without an entry of their own fall back to 30042, among them 0, 1, 15 and 16; 17 does
    // have its own text.
    const std::vector<Case> cases = {
        {2, 30043},  {3, 30048},  {4, 30054},  {5, 30055},  {6, 30056},  {7, 30044},
        {8, 30052},  {9, 30053},  {10, 30049}, {11, 30050}, {12, 30051}, {13, 30047},
        {14, 30045}, {17, 25990}, {0, 30042},  {1, 30042},  {15, 30042}, {16, 30042},
        {18, 30042}, {-1, 30042}, {255, 30042}};
    // The first run is meant to be without a kernel, so one left over from elsewhere must stop the
    // test.
    ASSERT_EQ(CGolfKernel::GetKernel(), nullptr);
    ExpectTable<TYPEOFPLAY>("GameTypeTextId", cases, GameTypeTextId);

    CGolfKernel kernel;
    // Makes sure the second run really has settings to look at; their initial values must not
    // override the type.
    ASSERT_NE(CSystemCommand().GetGameSettings(), nullptr);
    ExpectTable<TYPEOFPLAY>("GameTypeTextId", cases, GameTypeTextId);
}

TEST(TextIdLookup, SeasonPracticeAndLessonGamesOverrideTheType) {
    CGolfKernel kernel;
    CGameSettings& settings = *CSystemCommand().GetGameSettings();

    // Both conditions are set at once to show which one wins.
    settings.GameType(PlayGolf_Practice);
    settings.TypeOfPlay(TypeOfPlay_ShotLesson);
    EXPECT_EQ(GameTypeTextId(TypeOfPlay_Skins), 30041); // practice before lessons

    settings.GameType(PlayGolf_Local);
    // The lesson comes from the settings, where the type of play is still TypeOfPlay_ShotLesson
    // from above. The argument says skins and is overridden.
    EXPECT_EQ(GameTypeTextId(TypeOfPlay_Skins), 30030); // a lesson by its type of play
    // The type of play is taken off the lesson first, so that the next result can come from the
    // game kind alone.
    settings.TypeOfPlay(TypeOfPlay_Skins);
    settings.GameType(PlayGolf_ShotLesson);
    EXPECT_EQ(GameTypeTextId(TypeOfPlay_17), 30030);    // a lesson by its game kind

    settings.GameType(PlayGolf_Local);
    settings.UserMode(UserMode_Career);
    settings.Tournament(true);
    // Career mode together with the tournament flag makes a season game. This is checked first so
    // that a failure below points to the lookup and not to the setup.
    ASSERT_TRUE(settings.IsSeasonGame());
    // Includes 17, which otherwise has its own text, and 99, which is no known type: a season game
    // overrides them too.
    for (int type : {2, 7, 14, 17, 99})
        EXPECT_EQ(GameTypeTextId(static_cast<TYPEOFPLAY>(type)), 30040) << type;

    // Career mode is still set, but without the tournament flag the game is no season game and the
    // type decides again.
    settings.Tournament(false);
    EXPECT_EQ(GameTypeTextId(TypeOfPlay_17), 25990);
}

TEST(TextIdLookup, GameDescriptions) {
    const std::vector<Case> plain = {
        {2, 29703},  {3, 29708},  {4, 29714},  {5, 29715},  {6, 29716},  {7, 29704},
        {8, 29712},  {9, 29713},  {10, 29709}, {11, 29710}, {12, 29711}, {13, 29707},
        {14, 29705}, {1, 29702},  {0, 29702},  {15, 29702}, {17, 29702}, {-5, 29702}};
    ExpectTable<TYPEOFPLAY>("GameDescriptionTextId", plain, GameDescriptionTextId);

    // The second lookup differs from the first in three types, 1, 3 and 13, so its table is
    // derived from the plain one. Type 0 keeps 29702 even though type 1 changes.
    std::vector<Case> ex;
    for (const auto& [type, id] : plain)
        ex.push_back({type, type == 1 ? 29717 : type == 3 ? 29719 : type == 13 ? 29718 : id});
    ExpectTable<TYPEOFPLAY>("GameDescriptionTextIdEx", ex, GameDescriptionTextIdEx);
}

// The defaults differ from table to table. Career levels fall back to the text of value 0 and
// event types to that of value 1, mode ranges have a separate text for values outside 19 to 21,
// and the remaining three give 0.
TEST(TextIdLookup, SmallTablesAndTheirDefaults) {
    ExpectTable<int>("ModeRangeTextId",
                     {{19, 29630}, {20, 29631}, {21, 29632}, {18, 29633}, {22, 29633}, {0, 29633}, {-19, 29633}},
                     ModeRangeTextId);
    ExpectTable<DifficultyLevel>("CareerLevelTextId",
                                 {{0, 29314}, {1, 29315}, {2, 29316}, {3, 29317}, {4, 29314}, {-1, 29314}},
                                 CareerLevelTextId);
    ExpectTable<TourStatus>("EventTypeTextId",
                            {{0, 29204}, {1, 29205}, {2, 29206}, {3, 29207}, {4, 29208}, {5, 29209},
                             {6, 29210}, {7, 29211}, {8, 29212}, {9, 29205}, {-1, 29205}, {1000, 29205}},
                            EventTypeTextId);
    ExpectTable<int>("ModeCategoryTextId",
                     {{0, 31816}, {1, 31815}, {2, 31814}, {3, 31817}, {4, 31818}, {5, 0}, {-1, 0}},
                     ModeCategoryTextId);
    ExpectTable<NATIONALITY>("NationalityTextId", {{0, 29283}, {1, 29284}, {2, 0}, {-1, 0}}, NationalityTextId);
    ExpectTable<int>("CareerRecordTextId",
                     {{0, 25710}, {1, 25700}, {2, 25701}, {3, 25702}, {4, 25703}, {5, 25704}, {6, 25705},
                      {7, 25706}, {8, 25707}, {9, 25708}, {10, 25709}, {11, 25711}, {12, 0}, {-1, 0}},
                     CareerRecordTextId);
}

// The ids do not run on evenly with the type: 7 is 31500, 8 jumps to 31924 and 9 is back at 31502.
// An offset from the first id would therefore give wrong texts.
TEST(TextIdLookup, ShotTypes) {
    ExpectTable<int>("ShotTypeTextId",
                     {{1, 31494},  {2, 31495},  {3, 31496},  {4, 31497},  {5, 31498},  {6, 31499},
                      {7, 31500},  {8, 31924},  {9, 31502},  {10, 31503}, {11, 31504}, {12, 31912},
                      {13, 31914}, {14, 31916}, {15, 31918}, {16, 31920}, {17, 31922}, {18, 31926},
                      {19, 31928}, {20, 31930}, {21, 31932}, {22, 31934}, {23, 31936}, {24, 31506},
                      {0, 0},      {25, 0},     {-1, 0}},
                     ShotTypeTextId);
}

// Sponsor 11 gives 0, meaning no text, whereas values outside the table, negative ones included,
// give 2972, the same as 5, 6 and 23.
TEST(TextIdLookup, PartSponsorsAsSigned16BitValues) {
    ExpectTable<short>("PartSponsorTextId",
                       {{0, 2973},  {1, 2974},  {2, 2989},  {3, 2975},  {4, 2976},  {5, 2972},
                        {6, 2972},  {7, 2977},  {8, 2990},  {9, 2978},  {10, 2979}, {11, 0},
                        {12, 2980}, {13, 2981}, {14, 2982}, {15, 2987}, {16, 2986}, {17, 2984},
                        {18, 2988}, {19, 2985}, {20, 2991}, {21, 2994}, {22, 2995}, {23, 2972},
                        {-1, 2972}, {-32768, 2972}, {32767, 2972}},
                       PartSponsorTextId);
    // A sponsor number past 16 bits is taken by its low 16 bits: 0x10001 is sponsor 1.
    EXPECT_EQ(PartSponsorTextId(static_cast<short>(0x10001)), 2974);
}

// The flag chooses the wording: false for the round, true for the scorecard. Values out of range
// are handled differently by the three lookups: wind gives 0, length takes the text of value 2 and
// green takes that of value 3.
TEST(TextIdLookup, CourseConditionsInRoundAndScorecardWording) {
    struct Row {
        int value;
        int inRound;
        int scorecard;
    };
    const Row wind[] = {{1, 29751, 29918}, {2, 29752, 29919}, {3, 29753, 29920}, {4, 29754, 29921},
                        {5, 29755, 29922}, {0, 0, 0},         {6, 0, 0},         {-1, 0, 0}};
    for (const Row& r : wind) {
        EXPECT_EQ(WindSpeedTextId(static_cast<WINDSPEED>(r.value), false), r.inRound) << "wind " << r.value;
        EXPECT_EQ(WindSpeedTextId(static_cast<WINDSPEED>(r.value), true), r.scorecard) << "wind " << r.value;
    }
    const Row length[] = {{1, 29747, 29915}, {2, 29748, 29916}, {3, 29749, 29917},
                          {0, 29748, 29916}, {4, 29748, 29916}, {-1, 29748, 29916}};
    for (const Row& r : length) {
        EXPECT_EQ(CourseLengthTextId(static_cast<ROUGHLENGTH>(r.value), false), r.inRound) << "length " << r.value;
        EXPECT_EQ(CourseLengthTextId(static_cast<ROUGHLENGTH>(r.value), true), r.scorecard) << "length " << r.value;
    }
    // Values 3 to 5 have one text for both wordings; just 1 and 2 differ.
    const Row green[] = {{1, 29735, 29910}, {2, 29736, 29911}, {3, 29912, 29912}, {4, 29913, 29913},
                         {5, 29914, 29914}, {0, 29912, 29912}, {6, 29912, 29912}, {-1, 29912, 29912}};
    for (const Row& r : green) {
        EXPECT_EQ(GreenConditionTextId(static_cast<GREENCOND>(r.value), false), r.inRound) << "green " << r.value;
        EXPECT_EQ(GreenConditionTextId(static_cast<GREENCOND>(r.value), true), r.scorecard) << "green " << r.value;
    }
}

TEST_F(TextIdLookupTexts, SponsorIdsOutsideTheSponsorsGetTheNoSponsorText) {
    // 11 lies in the middle of the sponsor range but counts as no sponsor, like the values below 0
    // and above 23.
    for (short id : {short(11), short(-1), short(24), short(-32768), short(32767)}) {
        char buffer[32];
        // Filled with a visible character so that a missing terminator shows up in the comparison.
        std::memset(buffer, 'x', sizeof(buffer));
        EXPECT_EQ(SponsorNameText(id, buffer, sizeof(buffer)), buffer);
        // E2 84 A2 is the trademark sign. The table holds a broken bar, so the replacement applies
        // to table texts as well as to engine names.
        EXPECT_STREQ(buffer, "No Sponsor\xE2\x84\xA2") << id;
    }
    EXPECT_TRUE(gSponsors.Ids.empty());
}

TEST_F(TextIdLookupTexts, SponsorIdsZeroToTwentyThreeAskTheEngine) {
    gSponsors.Name = "Quill\xC2\xA6 Golf\xC2\xA6";
    // The two ends of the range and the neighbours of 11, which is left out because it does not
    // reach the engine.
    for (short id : {short(0), short(10), short(12), short(23)}) {
        char buffer[32];
        SponsorNameText(id, buffer, sizeof(buffer));
        // Only the first broken bar becomes the trademark sign.
        EXPECT_STREQ(buffer, "Quill\xE2\x84\xA2 Golf\xC2\xA6") << id;
    }
    EXPECT_EQ(gSponsors.Ids, (std::vector<int>{0, 10, 12, 23}));
    // The engine is given the caller's full buffer size.
    EXPECT_EQ(gSponsors.LastSize, 32);

    // A broken-bar byte that belongs to another character is left alone.
    gSponsors.Name = "B\xC3\xA6r\xC2\xA6";
    // In this name the first A6 follows C3 and is the second byte of another letter. The search
    // has to match C2 and A6 together, or it would break that letter.
    char buffer[16];
    EXPECT_STREQ(SponsorNameText(3, buffer, sizeof(buffer)), "B\xC3\xA6r\xE2\x84\xA2");
}

// Names are cut to the buffer, never past it and never inside a character.
TEST_F(TextIdLookupTexts, SponsorNamesStayInsideTheBuffer) {
    struct Row {
        short id;
        const char* engineName;
        int size;
        const char* expected;
    };
    // Sizes count bytes and include the terminator. "No Sponsor" is 10 bytes and the trademark
    // sign 3, so 14 is the smallest size that holds both; at 13 the sign is dropped whole. The
    // sign is one byte longer than the bar it replaces, so "Ab" with a bar fits in 5 bytes but
    // needs 6 after the replacement.
    const Row rows[] = {
        {11, "", 5, "No S"},
        {11, "", 1, ""},
        {11, "", 13, "No Sponsor"},   // the trademark sign does not fit whole
        {11, "", 14, "No Sponsor\xE2\x84\xA2"},
        {4, "Sponsorship", 6, "Spons"},
        {4, "Ab\xC2\xA6", 5, "Ab"},   // the bar fits, the longer trademark sign does not
        {4, "Ab\xC2\xA6", 6, "Ab\xE2\x84\xA2"},
        {4, "Tee\xC2\xA6Time", 5, "Tee"}, // cut inside the bar, which is dropped whole
    };
    for (const Row& r : rows) {
        gSponsors.Name = r.engineName;
        // Larger than the sizes in the table, which leaves bytes behind the stated end for the
        // overrun check below.
        char buffer[24];
        std::memset(buffer, 'x', sizeof(buffer));
        SponsorNameText(r.id, buffer, r.size);
        EXPECT_STREQ(buffer, r.expected) << r.id << " size " << r.size;
        for (int i = r.size; i < static_cast<int>(sizeof(buffer)); ++i)
            ASSERT_EQ(buffer[i], 'x') << "written past size " << r.size;
    }

    char untouched = 'x';
    // With size 0 there is no room even for a terminator, so nothing is written and the pointer
    // comes back as it was.
    EXPECT_EQ(SponsorNameText(11, &untouched, 0), &untouched);
    EXPECT_EQ(untouched, 'x');
    EXPECT_EQ(SponsorNameText(11, nullptr, 10), nullptr);
}

TEST_F(TextIdLookupTexts, CareerRecordValuesByRecord) {
    struct Row {
        int index;
        float value;
        const char* expected;
    };
    // Money and counts drop the fraction towards zero: -50.7 gives -$50, 12.9 gives 12 and -2.5
    // gives -2. The remaining records keep one decimal and are rounded, so 71.46 gives 71.5; -1.25
    // lies exactly halfway and goes to the even digit, -1.2. Not a number counts as 0, and an
    // index outside 0 to 11 gives an empty string.
    const Row rows[] = {
        {2, 1234567.9f, "$1,234,567"},
        {2, -50.7f, "-$50"},
        {2, 3.0e9f, "$2,147,483,647"}, // past the int range: saturated, not undefined
        {2, NAN, "$0"},
        {6, 12.9f, "12 events"},
        {7, 3.0f, "3 events"},
        {10, -2.5f, "-2 events"},
        {8, 4.99f, "4 over par"},
        {9, 27.2f, "27 putts"},
        {0, 71.46f, "71.5"},
        {1, 3.0f, "3.0"},
        {3, 0.0f, "0.0"},
        {4, 250.04f, "250.0"},
        {5, -1.25f, "-1.2"},
        {11, 18.0f, "18.0"},
        {12, 5.0f, ""},
        {-1, 5.0f, ""},
    };
    for (const Row& r : rows) {
        char out[32];
        std::memset(out, 'x', sizeof(out));
        EXPECT_EQ(FormatCareerRecordValue(r.index, r.value, out), out);
        EXPECT_STREQ(out, r.expected) << "record " << r.index;
    }
}

TEST_F(TextIdLookupTexts, CareerRecordValuesStayInsideTheBuffer) {
    char out[8];
    std::memset(out, 'x', sizeof(out));
    // The stated size, 5, is less than the array: four characters and the terminator fit, and the
    // byte at index 5 must stay as it was.
    FormatCareerRecordValue(2, 1234567.0f, out, 5);
    EXPECT_STREQ(out, "$1,2");
    EXPECT_EQ(out[5], 'x');

    char small[6];
    // No size is given, so the limit comes from the array itself. "12345 events" is cut to the
    // five characters that fit in front of the terminator.
    FormatCareerRecordValue(6, 12345.0f, small);
    EXPECT_STREQ(small, "12345");

    char untouched = 'x';
    // As with the sponsor names, size 0 writes nothing, and a null buffer below is handed back as
    // null.
    EXPECT_EQ(FormatCareerRecordValue(2, 1.0f, &untouched, 0), &untouched);
    EXPECT_EQ(untouched, 'x');
    EXPECT_EQ(FormatCareerRecordValue(2, 1.0f, nullptr, 10), nullptr);
}
