/*
 * Checks the editing, caret, colour, clipping and list behaviour of on-screen text. Keystrokes go
 * through an AnimatedText or AnimatedList, while rules, caret and geometry are set on the TextInfo
 * or ListBoxInfo that it was built on, so one test drives two objects sharing the same text.
 * Strings are UTF-8 and caret indexes count bytes, but limits and caret steps work in whole
 * characters. Expected positions come from TextPixelWidth instead of fixed pixel numbers, so they
 * hold for whatever font is measured.
 */
#include "libs/animator/AnimatorTestSupport.h"

#include "interfaces/AnimatedText.h"

namespace {

// Builds a field in a box 200 wide and 20 high with its corner at (100, 100); the caret tests
// compute from those numbers. The unique_ptr owns the field, so the field's own deletion is
// switched off.
std::unique_ptr<AnimatedText> Field(const char* text) {
    auto field = std::make_unique<AnimatedText>(
        new TextInfo(text, CRect(100, 100, 300, 120), 12, 0x24, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f));
    field->AutoDelete(false);
    return field;
}

std::string TextOf(AnimatedText& field) {
    std::string text;
    field.GetText(text);
    return text;
}

} // namespace

TEST(TextInfo, EditRulesRejectCharactersAndLengthsAsTheRecordSays) {
    struct Case {
        const char* Name;
        int MaxLength;
        bool Numbers, FileNames, DirNames;
        std::string Typed;
        std::string Expected;
    };
    // Refused characters are dropped and typing goes on: with numbers only, "12a3.4-5 " loses the
    // letter, stop, minus and space and leaves 12345. Length counts characters: with a limit of 3,
    // é, t, é fill the field in five bytes and the s is refused.
    const Case cases[] = {
        {"no rules take printable text", 0, false, false, false, "Ann Lee-2", "Ann Lee-2"},
        {"control characters never", 0, false, false, false, "a\bb\tc\x7f\r", "abc"},
        {"maximum length in characters", 9, false, false, false, "Geraldine Smith", "Geraldine"},
        {"numbers only", 0, true, false, false, "12a3.4-5 ", "12345"},
        {"numbers and length", 3, true, false, false, "98765", "987"},
        {"file names", 0, false, true, false, "a\\b/c:d*e?f\"g<h>i|j.k", "abcdefghij.k"},
        {"folder names also refuse the full stop", 0, false, false, true, "../Jo.Bo\\", "JoBo"},
        {"a UTF-8 character is one character", 3, false, false, false, "\xC3\xA9t\xC3\xA9s", "\xC3\xA9t\xC3\xA9"},
        {"a stray continuation byte is refused", 0, false, false, false, "a\xA9" "b", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto field = Field("");
        TextInfo* info = field->GetTextInfo();
        info->SetMaxLength(c.MaxLength);
        info->NumbersOnly(c.Numbers);
        info->FileNamesOnly(c.FileNames);
        info->DirNamesOnly(c.DirNames);
        // Typing is fed one byte at a time, so é arrives as two calls and the lead byte must be
        // accepted before its continuation. Results are ignored because many rows contain
        // characters that are meant to be refused.
        for (char ch : c.Typed)
            field->AddChar(ch);
        EXPECT_EQ(TextOf(*field), c.Expected);
    }
}

TEST(TextInfo, TheCaretEditsAtItsPlace) {
    auto field = Field("golf");
    TextInfo* info = field->GetTextInfo();
    // The caret starts behind the initial text, at 4 for "golf". Two steps back put it at 2, so X
    // lands between o and l.
    EXPECT_EQ(info->GetCursorIndex(), 4);
    info->CursorBack();
    info->CursorBack();
    field->AddChar('X');
    EXPECT_EQ(TextOf(*field), "goXlf");
    // Typing left the caret behind the X, so Backspace takes the X and Delete then takes the l,
    // giving "gof".
    EXPECT_TRUE(field->RemoveChar());   // Backspace: before the caret
    EXPECT_TRUE(field->DeleteChar());   // Delete: after it
    EXPECT_EQ(TextOf(*field), "gof");
    // An index far past the end acts as the end, where Delete has nothing to remove; at 0 the same
    // holds for Backspace.
    info->SetCursorIndex(0x7FFFFFFF);
    EXPECT_FALSE(field->DeleteChar());
    info->SetCursorIndex(0);
    EXPECT_FALSE(field->RemoveChar());
    // The caret moves over a whole UTF-8 character.
    field->SetText("\xC3\xA9" "a");
    // Index 1 lies between the two bytes of é, so the caret falls back to 0. One step forward then
    // reaches 2, and Backspace removes both bytes together.
    info->SetCursorIndex(1);
    EXPECT_EQ(info->GetCursorIndex(), 0);
    info->CursorForward();
    EXPECT_EQ(info->GetCursorIndex(), 2);
    EXPECT_TRUE(field->RemoveChar());
    EXPECT_EQ(TextOf(*field), "a");
    // A full field takes nothing more, wherever the caret is.
    info->SetMaxLength(1);
    info->SetCursorIndex(0);
    EXPECT_FALSE(field->AddChar('b'));
}

TEST(TextInfo, TheCaretRectangleFollowsTheTextAndAClickPlacesIt) {
    auto field = Field("abcd");
    TextInfo* info = field->GetTextInfo();
    // Widths by the library's measure (the drawn font's where there is one).
    const std::string& face = info->GetFontFace();
    const int a = TextPixelWidth("a", 12, face), ab = TextPixelWidth("ab", 12, face);
    const int abcd = TextPixelWidth("abcd", 12, face);
    // The click below needs a "b" of some width; without it the two caret places would coincide
    // and the test would prove nothing.
    ASSERT_LT(a, ab);
    EXPECT_EQ(info->GetCursorRect().left, 100 + abcd);
    // The point is one pixel past the middle of the "b", so the caret goes to that letter's right
    // side, index 2, and not to its left.
    info->SetCursorIndex(CPoint(100 + (a + ab) / 2 + 1, 110));
    EXPECT_EQ(info->GetCursorIndex(), 2);
    // Move takes the new top left corner and keeps the size, 200 by 20. The caret index stays at
    // 2, so its rectangle shifts along with the box.
    info->Move(200, 300);
    EXPECT_EQ(info->GetRect(), CRect(200, 300, 400, 320));
    EXPECT_EQ(info->GetCursorRect().left, 200 + ab);
    // Centred text puts its caret from the centred start.
    info->SetFormat(0x25);
    // At index 0 the caret stands where the text begins, which is the box's left edge plus half
    // the width that "abcd" leaves free.
    info->SetCursorIndex(0);
    EXPECT_EQ(info->GetCursorRect().left, 200 + (200 - abcd) / 2);
}

TEST(TextInfo, ColoursFollowOnOffAndDisabled) {
    TextInfo info("x", CRect(0, 0, 10, 10), 10, 0, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    info.SetTextColorOn(0, 0xFFFFFF);
    info.SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    // A new TextInfo is off and so shows the off colour. TurnOn reports whether the state changed,
    // which is why the second identical call returns false.
    EXPECT_EQ(info.GetTextColor(), 0xFFFFFFu);
    EXPECT_TRUE(info.TurnOn(true));
    EXPECT_FALSE(info.TurnOn(true));
    EXPECT_EQ(info.GetTextColor(), 0u);
    EXPECT_EQ(info.GetBackColor(), 0xFFFFFFu);
    info.DisabledColor(0x808080);
    EXPECT_TRUE(info.Disable(true));
    // The text is still on here, so the disabled colour has to win over the on colour when
    // drawing.
    EXPECT_EQ(info.GetDrawColor(), 0x808080u);
    info.CenterText(0, 0);
    EXPECT_EQ(info.GetFormat(), 0x20u);
    info.AddTabStop(15);
    info.AddTabStop(40);
    EXPECT_EQ(info.GetTabStops(), (std::vector<unsigned>{15, 40}));
}

TEST(TextInfo, ClampToPixWidthShortensAtAWholeCharacter) {
    TextInfo info("", CRect(0, 0, 10, 10), 12, 0, 0, 0xFFFFFFFF, false, 0.0f);
    // Room for "abé" and part of the "c" after it.
    const int room = (TextPixelWidth("ab\xC3\xA9", 12, info.GetFontFace()) +
                      TextPixelWidth("ab\xC3\xA9" "c", 12, info.GetFontFace())) / 2;
    // The text is shortened in place, so it must be a writable array and not a literal. The room
    // ends midway through the "c", and the cut must leave both bytes of é.
    char text[] = "ab\xC3\xA9" "cd";
    info.ClampToPixWidth(text, room);
    EXPECT_STREQ(text, "ab\xC3\xA9");
    char fits[] = "ab";
    info.ClampToPixWidth(fits, 183);
    EXPECT_STREQ(fits, "ab");
}

TEST(ListBoxInfo, LinesScrollAndSelect) {
    // Three lines fit in the box.
    auto* info = new ListBoxInfo("", CRect(0, 0, 200, 60), 12, 0, 0xFFFFFF, 0xFFFFFFFF, false);
    info->SetLineOffset(20);
    AnimatedList list(info);
    list.AutoDelete(false);
    for (const char* line : {"one", "two", "three", "four", "five"})
        list.AddString(line);
    EXPECT_EQ(list.GetNumLines(), 5);
    EXPECT_EQ(list.GetLastLine(), 2);
    EXPECT_TRUE(list.SetSelection(4, true));
    EXPECT_EQ(list.GetTopLine(), 2);
    EXPECT_EQ(list.GetLastLine(), 4);
    EXPECT_FLOAT_EQ(list.ScrollPos(), 1.0f);
    std::string text;
    EXPECT_STREQ(list.GetSelectedText(text, 0), "five");
    EXPECT_FALSE(list.SetSelection(5, true));
    EXPECT_EQ(list.GetSelection(0), 4);
    list.Scroll(-10);
    EXPECT_EQ(list.GetTopLine(), 0);
    list.SetScrollPos(0.5f);
    EXPECT_EQ(list.GetTopLine(), 1);

    // Multiple selection keeps the lines in order; a single-line list keeps one.
    info->MultiSelect(true);
    EXPECT_TRUE(list.Select(1, 1));
    EXPECT_TRUE(list.Select(3, 1));
    EXPECT_EQ(list.TotalSelected(), 3);
    EXPECT_EQ(list.GetSelection(0), 1);
    EXPECT_EQ(list.GetSelection(2), 4);
    EXPECT_TRUE(list.Select(3, 1));  // again: leaves the selection
    EXPECT_EQ(list.TotalSelected(), 2);
    info->MultiSelect(false);
    EXPECT_EQ(list.TotalSelected(), 1);

    // Drawing visits the visible lines, telling which line is drawn.
    struct Recorder : ListBoxInfo {
        using ListBoxInfo::ListBoxInfo;
        void DrawLine(char* text, CRect rect) override {
            Drawn.emplace_back(GetCurrentLine(), text, rect.top);
        }
        std::vector<std::tuple<int, std::string, int>> Drawn;
    };
    Recorder recorder("a\nb\nc\nd", CRect(0, 0, 100, 40), 12, 0, 0, 0xFFFFFFFF, false);
    recorder.SetLineOffset(20);
    recorder.TopLine(1);
    EXPECT_FALSE(recorder.HasDrawn());
    recorder.DrawTextA();
    EXPECT_TRUE(recorder.HasDrawn());
    using Line = std::tuple<int, std::string, int>;
    EXPECT_EQ(recorder.Drawn, (std::vector<Line>{Line(1, "b", 0), Line(2, "c", 20)}));
    // Empty text counts as no lines, not as one empty line.
    recorder.SetText("");
    EXPECT_EQ(recorder.GetNumLines(), 0);
}
