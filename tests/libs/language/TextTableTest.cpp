// Texts by id: the table file, the "#id" fallback, and formats filled only when their
// conversions are exactly the arguments given.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/TestSupport.h"
#include "interfaces/Language.h"

TEST(TextTable, TextsByIdAndTheFallback) {
    std::string text = "stale";
    EXPECT_TRUE(GetString(129, text));
    EXPECT_EQ(text, "Verdanix");
    EXPECT_FALSE(GetString(99999, text));
    EXPECT_EQ(text, "#99999");

    std::string joined = "A: ";
    EXPECT_TRUE(CatString(40004, joined));
    EXPECT_EQ(joined, "A: Quit Game");
    EXPECT_FALSE(CatString(7, joined));
    EXPECT_EQ(joined, "A: Quit Game#7");
}

TEST(TextTable, FileFormatEscapesCommentsAndBadLines) {
    const auto dir = vxtest::MakeTempDir("texts");
    vxtest::WriteFile(dir / "Texts.txt",
                      "# comment\n"
                      "1\tLine one\\nLine two\\tTabbed \\\\ slash \\q kept\r\n"
                      "2\tfirst\n"
                      "2\tsecond\n"
                      "x3\tnot a number\n"
                      "4 no tab\n"
                      "\n"
                      "99999999999\ttoo large\n"
                      "5\t\n");
    const std::string original = GetTextTablePath();
    ASSERT_TRUE(LoadTextTable((dir / "Texts.txt").string().c_str()));
    std::string text;
    EXPECT_TRUE(GetString(1, text));
    EXPECT_EQ(text, "Line one\nLine two\tTabbed \\ slash \\q kept");
    EXPECT_TRUE(GetString(2, text));
    EXPECT_EQ(text, "first");
    EXPECT_FALSE(HasString(3));
    EXPECT_FALSE(HasString(4));
    EXPECT_TRUE(GetString(5, text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(HasString(129)); // the table was replaced

    EXPECT_FALSE(LoadTextTable((dir / "missing.txt").string().c_str()));
    EXPECT_TRUE(HasString(1)); // a failed load keeps the table
    ASSERT_TRUE(LoadTextTable(original.c_str()));
    EXPECT_TRUE(HasString(129));
}

// Every format text of the table parses, so none of them can read an argument it was not given.
TEST(TextTable, EveryTableTextIsASafeFormat) {
    std::ifstream in(GetTextTablePath());
    ASSERT_TRUE(in) << GetTextTablePath();
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const DWORD id = static_cast<DWORD>(std::stoul(line.substr(0, line.find('\t'))));
        std::string text, out;
        ASSERT_TRUE(GetString(id, text));
        if (text.find('%') == std::string::npos)
            continue;
        // One argument of some kind must fit every format text of the table, or a few texts
        // (the scorecard's conditions line, the side-bet lines, the skins notices of a hole, the
        // match board's states).
        const bool fits = FormatTextArgs(out, text, {TextArg(1)}) || FormatTextArgs(out, text, {TextArg(1.5)}) ||
                          FormatTextArgs(out, text, {TextArg("x")}) ||
                          FormatTextArgs(out, text, {TextArg("x"), TextArg("y")}) ||
                          FormatTextArgs(out, text, {TextArg("x"), TextArg("y"), TextArg("z")}) ||
                          FormatTextArgs(out, text, {TextArg(1), TextArg("x")}) || // the skins notices
                          FormatTextArgs(out, text, {TextArg("x"), TextArg(1)}) || // a match in play
                          FormatTextArgs(out, text, {TextArg(1), TextArg(1)}) ||   // a match won early
                          FormatTextArgs(out, text, {TextArg("x"), TextArg("y"), TextArg("z"), TextArg("w")}); // a challenge's outcome
        // The newspaper stories and their lines take many arguments of mixed kinds; the app's
        // story tests fill each one with the kinds its screen passes.
        const bool story = id >= 29770 && id <= 29898;
        // The career calendar's longer texts, each with the arguments its caller passes.
        const auto careerFits = [&] {
            const TextArg s("x"), d(1), f(1.5);
            switch (id) {
            case 31115: return FormatTextArgs(out, text, {s, d, d, f, d});
            case 31116: return FormatTextArgs(out, text, {s, d, d, d, d, f, d});
            case 31117: return FormatTextArgs(out, text, {d, d, d, d, f, d, d});
            case 31132: return FormatTextArgs(out, text, {s, d, d, d, d});
            case 32806: return FormatTextArgs(out, text, {s, s, s, s, s});
            case 31135: return FormatTextArgs(out, text, {d, d, d, d});
            case 31121:
            case 31122: return FormatTextArgs(out, text, {d, d, d});
            default: return false;
            }
        };
        EXPECT_TRUE(fits || story || careerFits()) << id << ": " << text;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(TextFormat, ConversionsMustMatchTheArguments) {
    struct Case {
        const char* Format;
        std::vector<TextArg> Args;
        bool Filled;
        const char* Result;
    };
    const Case cases[] = {
        {"%s scored %d", {TextArg("Ann"), TextArg(3)}, true, "Ann scored 3"},
        {"%5.1f%%", {TextArg(2.25)}, true, "  2.2%"},
        {"%+d ft", {TextArg(-4)}, true, "-4 ft"},
        {"%ld and %hd", {TextArg(7), TextArg(8)}, true, "7 and 8"},
        {"%-4s|", {TextArg("ab")}, true, "ab  |"},
        {"%.2s", {TextArg("abcdef")}, true, "ab"},
        {"no conversions", {}, true, "no conversions"},
        {"%s", {}, false, "%s"},
        {"%s %s", {TextArg("one")}, false, "%s %s"},
        {"%d", {TextArg("text")}, false, "%d"},
        {"%s", {TextArg(5)}, false, "%s"},
        {"%f", {TextArg(5)}, false, "%f"},
        {"%n", {TextArg(5)}, false, "%n"},
        {"%*d", {TextArg(5), TextArg(5)}, false, "%*d"},
        {"%p", {TextArg(5)}, false, "%p"},
        {"100%", {}, false, "100%"},
        {"%d", {TextArg(1), TextArg(2)}, false, "%d"},
        // Widths and precisions are bounded, so a text cannot make a huge or endless result.
        {"%.256s", {TextArg("ab")}, true, "ab"},
        {"%999999999d", {TextArg(1)}, false, "%999999999d"},
        {"%.999999999f", {TextArg(1.5)}, false, "%.999999999f"},
        {"%257s", {TextArg("a")}, false, "%257s"},
        {"%99999999999999999999999c", {TextArg(65)}, false, "%99999999999999999999999c"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(FormatTextArgs(out, c.Format, c.Args), c.Filled) << c.Format;
        EXPECT_EQ(out, c.Result) << c.Format;
    }
}

TEST(TextFormat, PlayerTextIsAnArgumentNeverAFormat) {
    std::string out;
    EXPECT_TRUE(FormatTextId(out, 40005, "Links %s%s%n%d"));
    EXPECT_EQ(out, "The course \"Links %s%s%n%d\" cannot be used. Please choose another course.");
    EXPECT_FALSE(FormatTextId(out, 40005, 12)); // the text wants a string
    EXPECT_FALSE(FormatTextId(out, 424242, "x"));
    EXPECT_EQ(out, "#424242");
}

TEST(MessageBoxes, TextsByIdReachTheHandler) {
    std::string seen;
    SetMBHandler([&](const std::string& text, const std::string& title, DWORD style) {
        seen = title + "|" + text + "|" + std::to_string(style);
        return 7;
    });
    EXPECT_EQ(MB(40001, 40004, 4), 7);
    EXPECT_EQ(seen, "Quit Game|Are you sure you want to quit this game?|4");
    EXPECT_EQ(MB("Saved.", 123456, 0), 7);
    EXPECT_EQ(seen, "#123456|Saved.|0");
    SetMBHandler(MessageBoxHandler());
    testing::internal::CaptureStderr();
    EXPECT_EQ(MB("nobody answers", 129, 0), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nobody answers"), std::string::npos);
}
