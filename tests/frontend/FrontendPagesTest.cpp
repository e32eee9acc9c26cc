// The tables of the single front-end pages: the lesson table and the guide's lesson, the name
// order of the lobby, the credits schedule, the newspaper's texture centring and zoom centre, the
// lounge's places and button order, and the trailer buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/ScreenIds.h"
#include "frontend/CreditShell.h"
#include "frontend/ExtraPages.h"
#include "frontend/LessonsShell.h"
#include "frontend/LoungeShell.h"
#include "frontend/NewspaperShell.h"
#include "frontend/mainmenu/LessonCourse.h"
#include "interfaces/CareerTypes.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "shell/ShotTypeUnlock.h"

namespace {

// The lookups are keyed by shot type, not by line in the list. Types 0, 10, 24 and -3 pin the
// fallback for a type that has no lesson: fee 0, text 30299 and Tee_2, so a caller gets a usable
// answer even for a negative type.
TEST(LessonTableTest, FeesDescriptionsAndTeesByShotType) {
    struct Case {
        int Type, Fee;
        unsigned Description;
        TeeType Tee;
    };
    const Case cases[] = {
        {4, 300, 31903, Tee_2},   {7, 400, 31906, Tee_2},   {12, 750, 31913, Tee_0},  {23, 5000, 31937, Tee_1},
        {22, 5000, 31935, Tee_2}, {9, 1550, 31908, Tee_2},  {16, 1750, 31921, Tee_2}, {0, 0, 30299, Tee_2},
        {10, 0, 30299, Tee_2},    {24, 0, 30299, Tee_2},    {-3, 0, 30299, Tee_2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LessonFee(c.Type), c.Fee) << c.Type;
        EXPECT_EQ(LessonDescription(c.Type), c.Description) << c.Type;
        EXPECT_EQ(LessonTee(c.Type), c.Tee) << c.Type;
    }
    // The list's order: every lesson type once, bump first and monster drive last.
    std::set<int> types;
    // A set drops duplicates, so its size equals LessonCount only if no two lines teach the same
    // shot type.
    for (int line = 0; line < LessonCount; ++line)
        types.insert(LessonRowAt(line).ShotType);
    EXPECT_EQ(types.size(), static_cast<std::size_t>(LessonCount));
    EXPECT_EQ(LessonRowAt(0).ShotType, 4);
    EXPECT_EQ(LessonRowAt(0).NameText, 31497u);
    EXPECT_EQ(LessonRowAt(LessonCount - 1).ShotType, 23);
}

// Each description says what its lesson needs: the shot mastery of its unlock level, and the
// lessons it builds on by name, exactly those (learned, they meet the rule; any one missing
// fails it).
TEST(LessonTableTest, EachDescriptionSaysWhatItsLessonNeeds) {
    // Yields the bare lesson name, because descriptions mention other lessons without the "Lesson:
    // " prefix. Searching with rfind from position 0 matches the prefix only at the very start; a
    // name without it comes back whole.
    auto nameOf = [](int line) {
        std::string name;
        GetString(LessonRowAt(line).NameText, name);
        const std::string prefix = "Lesson: ";
        return name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
    };
    for (int line = 0; line < LessonCount; ++line) {
        const int type = LessonRowAt(line).ShotType;
        SCOPED_TRACE(nameOf(line));
        std::string text;
        GetString(LessonDescription(type), text);
        const std::string level = "Needs shot mastery " + std::to_string(ShotTypeUnlockLevel(type));
        const std::size_t needs = text.find(level);
        // These have to be ASSERTs: the index and the substr below are computed from needs, which
        // would be meaningless if the phrase were not found.
        ASSERT_NE(needs, std::string::npos) << text;
        // The character after the number must end it, otherwise a lesson of level 1 would also
        // accept "shot mastery 10". The size test comes first so that the index stays inside the
        // text.
        ASSERT_TRUE(text.size() > needs + level.size() &&
                    (text[needs + level.size()] == '.' || text[needs + level.size()] == ' '))
            << text;
        // Only the part behind the level is searched, so lesson names mentioned earlier in the
        // description do not count as requirements.
        const std::string after = text.substr(needs + level.size());
        std::vector<int> named;
        for (int other = 0; other < LessonCount; ++other)
            if (other != line && after.find(" " + nameOf(other)) != std::string::npos)
                named.push_back(LessonRowAt(other).ShotType);
        // This golfer has learned just the lessons the text names. If the rule needed one more
        // that the text leaves out, the check would fail here; if the text names none, a golfer
        // with no lessons must pass.
        CareerPlayer golfer;
        for (int learned : named)
            golfer.HasShotType(static_cast<LESSONTYPE>(learned), true);
        EXPECT_TRUE(HasShotTypePrerequisites(type, &golfer)) << text;
        // Each named lesson is left out in turn. With A and B named, a golfer knowing only B must
        // fail, then one knowing only A. This catches a text that names a lesson the rule does not
        // ask for.
        for (int missing : named) {
            CareerPlayer lacking;
            for (int learned : named)
                if (learned != missing)
                    lacking.HasShotType(static_cast<LESSONTYPE>(learned), true);
            EXPECT_FALSE(HasShotTypePrerequisites(type, &lacking)) << text << ": " << missing << " not needed";
        }
    }
}

TEST(LessonTableTest, GuideLessonByControlMethod) {
    // The method is compared as a whole value, not tested bit by bit: 3072 is 1024 + 2048, yet it
    // gets the default lesson 1 and not 11.
    const std::pair<DWORD, int> cases[] = {{1024, 11}, {2048, 11}, {4096, 24}, {0, 1}, {512, 1}, {8192, 1}, {3072, 1}};
    for (const auto& [method, lesson] : cases)
        EXPECT_EQ(GuideLessonForControlMethod(method), lesson) << method;
}

// Names that differ only in case are not less than each other in either direction, which a sort
// needs to treat them as equal. A name that is the start of another comes first, so "Al" precedes
// "alan" and the empty name precedes "a".
TEST(NameOrderTest, CaseDoesNotCount) {
    EXPECT_TRUE(NameLessNoCase("alice", "Bob"));
    EXPECT_FALSE(NameLessNoCase("Bob", "alice"));
    EXPECT_FALSE(NameLessNoCase("CASEY", "casey"));
    EXPECT_FALSE(NameLessNoCase("casey", "CASEY"));
    EXPECT_TRUE(NameLessNoCase("", "a"));
    EXPECT_TRUE(NameLessNoCase("Al", "alan"));
}

TEST(CreditScheduleTest, PagesKindsIdsAndLogos) {
    struct Case {
        int Page;
        CreditPageKind Kind;
        DWORD Heading, First, Second;
        bool LogoA;
    };
    // From page 101 to 115 each page takes 51 text ids: the heading is 35000 + 51 * (page - 101),
    // so page 110 gives 35000 + 459 = 35459. The first list starts one id after the heading and
    // the second column 25 ids after that; centred pages have no second column. Paragraph ids
    // follow no even step, and pages outside the schedule, such as 100 and 136, report End.
    const Case cases[] = {
        {101, CreditPageKind::Columns, 35000, 35001, 35026, false},
        {102, CreditPageKind::Columns, 35051, 35052, 35077, false},
        {103, CreditPageKind::Columns, 35102, 35103, 35128, true},
        {104, CreditPageKind::Columns, 35153, 35154, 35179, true},
        {109, CreditPageKind::Columns, 35408, 35409, 35434, false},
        {110, CreditPageKind::Centred, 35459, 35460, 0, false},
        {114, CreditPageKind::Centred, 35663, 35664, 0, false},
        {115, CreditPageKind::Columns, 35714, 35715, 35740, false},
        {116, CreditPageKind::Paragraph, 30872, 0, 0, false},
        {120, CreditPageKind::Paragraph, 30880, 0, 0, false},
        {132, CreditPageKind::Paragraph, 30893, 0, 0, false},
        {135, CreditPageKind::Paragraph, 30894, 0, 0, false},
        {136, CreditPageKind::End, 0, 0, 0, false},
        {100, CreditPageKind::End, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        const CreditPage page = CreditPageAt(c.Page);
        EXPECT_EQ(page.Kind, c.Kind) << c.Page;
        EXPECT_EQ(page.Heading, c.Heading) << c.Page;
        EXPECT_EQ(page.First, c.First) << c.Page;
        EXPECT_EQ(page.Second, c.Second) << c.Page;
        EXPECT_EQ(page.LogoA, c.LogoA) << c.Page;
    }
    // Twenty paragraph pages, each with a text of its own.
    std::set<DWORD> paragraphs;
    // The last page is included. Running on to page 136 would add its heading 0 and make
    // twenty-one entries.
    for (int page = 116; page <= CreditLastPage; ++page)
        paragraphs.insert(CreditPageAt(page).Heading);
    EXPECT_EQ(paragraphs.size(), 20u);
}

TEST(NewspaperGeometryTest, CentredTextureCoordinates) {
    struct Case {
        float In[8];
        float Out[8];
    };
    // Corners A, B, C, D: bottom-left, top-left, bottom-right, top-right.
    const Case cases[] = {
        // A 0.5 x 0.25 part at the top-left moves to the middle.
        {{0.0f, 0.25f, 0.0f, 0.0f, 0.5f, 0.25f, 0.5f, 0.0f}, {0.25f, 0.625f, 0.25f, 0.375f, 0.75f, 0.625f, 0.75f, 0.375f}},
        // The whole texture stays whole.
        {{0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f}},
        // Sizes beyond the texture are held to it; inverted corners give an empty part in the middle.
        {{0.0f, 3.0f, 0.0f, 0.0f, 2.0f, 3.0f, 2.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f}},
        {{0.5f, 0.0f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        float coords[8];
        // The function rewrites the coordinates in place, so it works on a copy of the constant
        // case. The eight floats are u, v pairs: a part 0.5 wide ends up from 0.5 - 0.25 to 0.5 +
        // 0.25, and one 0.25 high from 0.375 to 0.625.
        std::copy(c.In, c.In + 8, coords);
        CentreTextureCoords(coords);
        for (int i = 0; i < 8; ++i)
            EXPECT_FLOAT_EQ(coords[i], c.Out[i]) << i;
    }
}

TEST(NewspaperGeometryTest, ZoomCentreKeepsItsPointWhileTheStoryComesToTheMiddle) {
    float cx = 0.0f, cy = 0.0f;
    // The centre solves c + (p - c) * scale = middle, hence c = (p * scale - middle) / (scale -
    // 1), with 512, 384 as the middle. Horizontally the point lies 25.69 right of the centre, and
    // magnifying stretches that to 57.69, which reaches 512.
    NewspaperZoomCentre(NewspaperZoomScale, 480.0f, 400.0f, cx, cy);
    EXPECT_NEAR(cx, 454.31f, 0.01f);
    EXPECT_NEAR(cy, 412.85f, 0.01f);
    // Magnified about the centre, the page point lands in the middle of the screen.
    EXPECT_NEAR(cx + (480.0f - cx) * NewspaperZoomScale, 512.0f, 0.01f);
    EXPECT_NEAR(cy + (400.0f - cy) * NewspaperZoomScale, 384.0f, 0.01f);
    // At scale 1 no centre can move the point and the division would be by zero, so the middle of
    // the screen is expected instead.
    NewspaperZoomCentre(1.0f, 480.0f, 400.0f, cx, cy);
    EXPECT_FLOAT_EQ(cx, 512.0f);
    EXPECT_FLOAT_EQ(cy, 384.0f);
}

TEST(LoungeTableTest, PlacesAndButtonOrder) {
    struct Case {
        int Trophy;
        bool Placed;
        DWORD Picture;
        int PictureX, PictureY, ButtonX, ButtonY, Width, Height;
        DWORD Up, Down;
        int Help;
    };
    // Trophy 2 has no place although its neighbours do, so a caller must check the result and not
    // just the range. The zeros in unplaced rows are fillers that are never compared.
    const Case cases[] = {
        {0, true, 4155, 539, 225, 593, 316, 81, 85, 4121, 4120, 20803},
        {1, true, 4156, 899, 210, 899, 246, 75, 157, 4124, 4123, 20802},
        {2, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {3, true, 4157, 899, 425, 916, 506, 67, 140, 4126, 4125, 20807},
        {11, true, 4165, 0, 457, 47, 502, 51, 112, 4142, 4141, 20818},
        {16, true, 4170, 288, 416, 337, 418, 118, 151, 4152, 4151, 20823},
        {17, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {-1, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TrophyPlace place{};
        ASSERT_EQ(LoungeShell::GetTrophyPlace(c.Trophy, place), c.Placed) << c.Trophy;
        if (!c.Placed)
            continue;
        EXPECT_EQ(place.Picture, c.Picture);
        EXPECT_EQ(place.PictureX, c.PictureX);
        EXPECT_EQ(place.PictureY, c.PictureY);
        EXPECT_EQ(place.ButtonX, c.ButtonX);
        EXPECT_EQ(place.ButtonY, c.ButtonY);
        EXPECT_EQ(place.ButtonWidth, c.Width);
        EXPECT_EQ(place.ButtonHeight, c.Height);
        EXPECT_EQ(place.ButtonUp, c.Up);
        EXPECT_EQ(place.ButtonDown, c.Down);
        EXPECT_EQ(place.HelpText, c.Help);
    }
    int count = 0;
    // The call fills count with the length of the returned array, so it must come before the
    // vector is built. The sixteen entries are the numbers 0 to 16 without 2, the trophy that has
    // no place; their sequence is checked as well.
    const int* order = LoungeShell::ButtonOrder(count);
    EXPECT_EQ(std::vector<int>(order, order + count),
              (std::vector<int>{15, 13, 14, 12, 16, 9, 10, 11, 0, 7, 8, 1, 6, 5, 4, 3}));
}

// Language 0 gets four buttons, in this order, language 1 gets none, and the other languages tried
// get only 29112.
TEST(TrailerTableTest, ButtonsByLanguageAndTheirScreens) {
    EXPECT_EQ(TrailerButtonsFor(0), (std::vector<int>{29112, 29110, 29111, 29114}));
    EXPECT_TRUE(TrailerButtonsFor(1).empty());
    for (int language : {2, 3, 4, 9})
        EXPECT_EQ(TrailerButtonsFor(language), std::vector<int>{29112}) << language;
    // Screens cannot be computed from the command by an offset: 29111 leads to 201 but 29112 to
    // 200. Commands without a trailer, even 29113 in the middle of the range, give 0.
    const std::pair<int, int> screens[] = {{29110, 199}, {29111, 201}, {29112, 200}, {29114, 203}, {29113, 0}, {29000, 0}};
    for (const auto& [command, screen] : screens)
        EXPECT_EQ(TrailerScreenFor(command), screen) << command;
}

} // namespace
