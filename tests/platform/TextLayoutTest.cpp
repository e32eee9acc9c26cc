/*
 * Runs line breaking, line placement and UTF-8 repair over tables of cases and compares the
 * results with fixed values. The breaking cases pass Measure as the width function, so every
 * wanted break follows from counting characters and needs no font. Failed rows print their name or
 * input, and the loops go on to the next row unless a size check stops the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/TextLayout.h"

namespace {

// Ten pixels for every character (a UTF-8 sequence counts once).
int Measure(std::string_view text) {
    // Continuation bytes (10xxxxxx) are skipped, so "\xC3\xA9" measures 10 and not 20. The
    // three-byte ellipsis also takes 10.
    int characters = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++characters;
    return characters * 10;
}

using Lines = std::vector<std::string>;

struct LayoutCase {
    const char* Name;
    const char* Text;
    UINT Format;
    int Width;
    Lines Want;
};

} // namespace

TEST(TextLayout, LinesFollowTheFormatFlags) {
    using namespace platform;
    // A line exactly as wide as the box still fits: "alpha beta" is 10 characters, 100 pixels, in
    // a box of 100. For the ellipsis, "abcdefghij" in 50 pixels keeps 40 for text and 10 for the
    // mark, which gives four letters. In "abc   defgh" at 60, five characters would fit before the
    // mark, but the two spaces at the cut are dropped.
    const std::vector<LayoutCase> cases = {
        {"line breaks break lines", "one\ntwo\r\nthree", 0, 100, {"one", "two", "three"}},
        {"a single line ignores them", "one\ntwo\r\nthree", kFormatSingleLine, 100, {"one two three"}},
        {"no word break: no wrapping", "alpha beta gamma", 0, 60, {"alpha beta gamma"}},
        {"word break wraps at spaces", "alpha beta gamma", kFormatWordBreak, 100, {"alpha beta", "gamma"}},
        {"a long word stands alone", "a extraordinary b", kFormatWordBreak, 50, {"a", "extraordinary", "b"}},
        {"wrapping keeps line breaks", "ab cd\nef", kFormatWordBreak, 30, {"ab", "cd", "ef"}},
        {"word break does not wrap a single line", "alpha beta", kFormatWordBreak | kFormatSingleLine, 40,
         {"alpha beta"}},
        {"a box of no width does not wrap", "alpha beta", kFormatWordBreak, 0, {"alpha beta"}},
        {"tabs are four spaces", "a\tb", kFormatSingleLine, 100, {"a    b"}},
        {"an ellipsis ends a line too wide", "abcdefghij", kFormatSingleLine | kFormatEndEllipsis, 50,
         {"abcd\xE2\x80\xA6"}},
        {"the ellipsis drops trailing spaces", "abc   defgh", kFormatSingleLine | kFormatEndEllipsis, 60,
         {"abc\xE2\x80\xA6"}},
        {"the cut falls between characters", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", kFormatEndEllipsis, 30,
         {"\xC3\xA9\xC3\xA9\xE2\x80\xA6"}},
        {"a line that fits keeps its end", "abc", kFormatEndEllipsis, 30, {"abc"}},
        {"empty text is one empty line", "", 0, 100, {""}},
    };
    for (const LayoutCase& c : cases)
        EXPECT_EQ(LayoutTextLines(c.Text, c.Format, c.Width, Measure), c.Want) << c.Name;
}

TEST(TextLayout, LinesArePlacedInTheBoxByTheFormatFlags) {
    using namespace platform;
    const RECT box{100, 50, 300, 110};  // 200 x 60
    struct PlaceCase {
        const char* Name;
        UINT Format;
        std::vector<int> Widths;
        std::vector<POINT> Want;
    };
    // The line height is 16, so a second line starts at 50 + 16 = 66. Centring puts a width of 80
    // at 100 + (200 - 80) / 2 = 160, and a width of 240 at 100 - 20 = 80. Centring down gives 50 +
    // (60 - 16) / 2 = 72, and the bottom gives 110 - 16 = 94.
    const std::vector<PlaceCase> cases = {
        {"left and top", 0, {80, 40}, {{100, 50}, {100, 66}}},
        {"centred across", kFormatCenter, {80, 40}, {{160, 50}, {180, 66}}},
        {"right-aligned", kFormatRight, {80}, {{220, 50}}},
        {"single line centred down", kFormatSingleLine | kFormatVCenter, {80}, {{100, 72}}},
        {"single line at the bottom", kFormatSingleLine | kFormatBottom, {80}, {{100, 94}}},
        {"centring down needs a single line", kFormatVCenter, {80, 40}, {{100, 50}, {100, 66}}},
        {"centred both ways", kFormatSingleLine | kFormatVCenter | kFormatCenter, {80}, {{160, 72}}},
        {"wider than the box: overflows both sides", kFormatCenter, {240}, {{80, 50}}},
    };
    for (const PlaceCase& c : cases) {
        const std::vector<POINT> got = PlaceTextLines(box, c.Format, 16, c.Widths);
        // Fatal, because the loop below indexes Want by the size of got.
        ASSERT_EQ(got.size(), c.Want.size()) << c.Name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, c.Want[i].x) << c.Name << " line " << i;
            EXPECT_EQ(got[i].y, c.Want[i].y) << c.Name << " line " << i;
        }
    }
}

// Bytes that are no well-formed UTF-8 become U+FFFD, one per byte; good text stays as it is.
TEST(TextLayout, InvalidUtf8BecomesReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string In;
        std::string Out;
    };
    // The literal "\xE7\x8E" "b" is split because a hex escape takes every hex digit that follows,
    // and the b would become part of it.
    const Case cases[] = {
        {"Plain", "Plain"},
        {"Zo\xC3\xAB \xE7\x8E\x8B \xF0\x9F\x8F\x8C", "Zo\xC3\xAB \xE7\x8E\x8B \xF0\x9F\x8F\x8C"},
        {"a\x80z", "a" + r + "z"},                 // a stray continuation byte
        {"a\xC3", "a" + r},                        // cut off at the end
        {"\xE7\x8E" "b", r + r + "b"},             // cut off before another character
        {"\xC0\xAF", r + r},                       // an overlong form
        {"\xED\xA0\x80", r + r + r},               // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},       // past U+10FFFF
        {"\xFF\xFE", r + r},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ToValidUtf8(c.In), c.Out) << c.In;
    // Laid-out lines are valid too, also when an ellipsis cuts them.
    const auto lines = platform::LayoutTextLines("\xFF\xFF\xFF\xFF wide", platform::kFormatSingleLine |
                                                 platform::kFormatEndEllipsis, 5, [](std::string_view s) {
                                                     // One unit for every byte here, so an ellipsis
                                                     // measures 3 of the 5 available.
                                                     return static_cast<int>(s.size());
                                                 });
    ASSERT_EQ(lines.size(), 1u);
    // Valid text comes back unchanged, so equality shows that the line was valid already.
    EXPECT_EQ(platform::ToValidUtf8(lines[0]), lines[0]);
}
