// Text, edit, password and cycle controls driven through their screen's routing: starting and
// ending editing, the editing keys, the selection, the clipboard keys, the limits the screen sets
// on the TextInfo, the password field's secrecy, the mouse cursor while typing, the command at
// every end of editing, and the cycle text's stepping.
#include <string>
#include <vector>

#include "interfaces/Animation.h"
#include "interfaces/Animator.h"
#include "platform/Clipboard.h"
#include "platform/Input.h"
#include "shell/controls/CycleTextShell.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/RecordingScreen.h"

namespace controltest {
namespace {

constexpr int kFieldCommand = 500;
constexpr int kPointSize = 12;
// The field's box: the text starts at its left edge.
const CRect kFieldRect(100, 100, 400, 120);

// A key or a character, as a step of a table case.
struct Step {
    int Message;
    int Key;
};
// Virtual-key codes and character codes overlap (VK_BACK and the backspace character are both 8),
// so a step carries its message as well as its number.
Step Down(int vk) { return Step{WM_KEYDOWN, vk}; }
Step Char(int c) { return Step{WM_CHAR, c}; }
std::vector<Step> Chars(const std::string& text) {
    std::vector<Step> steps;
    // The cast keeps bytes above 0x7F positive: 0xC3 goes in as 195, where a signed char would
    // give -61 and match no character.
    for (char c : text)
        steps.push_back(Char(static_cast<unsigned char>(c)));
    return steps;
}
// Joins key presses and typed text in one table row. The left operand has to be spelled
// std::vector<Step>{...}, because a bare braced list cannot stand beside an operator.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The text the clipboard holds ("<none>" without CF_TEXT).
std::string Clipboard() {
    // The marker tells a clipboard without text from one that holds an empty string, which would
    // come back as "".
    std::string text = "<none>";
    CAnimatedControlShell::PasteFromClipboard(text);
    return text;
}

// Puts one control at a time on the page, drives it by mouse and keys, and reads the outcome from
// three places: the TextInfo (what is drawn), the field's own state, and page->States (the
// commands that were run).
class EditFieldTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        platform::ResetInput(); // the cursor's display count at 0
    }

    // The field is added shown. The tests never delete the TextInfo they hand over; they get rid
    // of a field through RemoveControl(field, true), or delete it themselves when the page does
    // not hold it.
    CEditTextShell* AddField(const std::string& text, int command = kFieldCommand, CRect rect = kFieldRect) {
        auto* info = new TextInfo(text.c_str(), rect, kPointSize, 0, 0, 0xFFFFFFFF, false, 0.0f);
        auto* field = new CEditTextShell(page, info, command);
        page->AddControl(field, true);
        return field;
    }
    CEditPasswordShell* AddPassword(const std::string& text = "") {
        auto* info = new TextInfo(text.c_str(), kFieldRect, kPointSize, 0, 0, 0xFFFFFFFF, false, 0.0f);
        auto* field = new CEditPasswordShell(page, info, kFieldCommand);
        page->AddControl(field, true);
        return field;
    }
    // The x of the boundary before the index-th character of a field at kFieldRect.
    static int XAt(int index) { return kFieldRect.left + index * TextCharWidth(kPointSize); }
    // Fits only fields at kFieldRect: the click lands at y 105, inside the 100 to 120 box. The
    // first click on an idle field selects everything whatever the index; only a click during
    // editing places the caret there.
    void ClickField(int index = 0) { Click(XAt(index), kFieldRect.top + 5); }
    // Drops what KeyIn returns. EditingKeys loops over its steps itself because it also checks
    // that each one is taken.
    void Run(const std::vector<Step>& steps) {
        for (const Step& step : steps)
            KeyIn(step.Message, step.Key);
    }
    // This is the text as drawn. For a password field it is the asterisks, while GetText gives the
    // characters typed.
    static std::string Shown(CTextShell* field) { return field->GetTextInfo()->Text(); }
    static int Caret(CTextShell* field) { return field->GetTextInfo()->GetCursorIndex(); }
    static void SetClipboard(const std::string& text) { CAnimatedControlShell::CopyToClipboard(text); }
};

// The click is aimed at index 1 on purpose: the caret still goes to 3, the end of "abc", because
// starting an edit selects the whole text instead of placing the caret.
TEST_F(EditFieldTest, FirstClickSelectsEverythingWithTheCaretAtTheEnd) {
    CEditTextShell* field = AddField("abc");
    ClickField(1);
    EXPECT_TRUE(field->IsEditing());
    EXPECT_TRUE(field->IsAllSelected());
    EXPECT_TRUE(field->GetTextInfo()->IsHighlighted());
    EXPECT_EQ(Caret(field), 3);
    EXPECT_TRUE(field->GetCaret()->IsOn());
    EXPECT_EQ(page->GetFocusChild(), field);

    Type("x");
    EXPECT_EQ(Shown(field), "x");
    EXPECT_FALSE(field->IsAllSelected());
    EXPECT_FALSE(field->GetTextInfo()->IsHighlighted());
    EXPECT_TRUE(page->States.empty()) << "typing sends nothing";
}

// The first click starts the edit and selects all; the second finds the field editing, drops the
// selection and puts the caret between "go" and "lf", so X makes "goXlf".
TEST_F(EditFieldTest, ClickWhileEditingClearsTheSelectionAndPlacesTheCaret) {
    CEditTextShell* field = AddField("golf");
    ClickField();
    ClickField(2);
    EXPECT_FALSE(field->IsAllSelected());
    EXPECT_EQ(Caret(field), 2);
    Type("X");
    EXPECT_EQ(Shown(field), "goXlf");
}

// The second click clears the selection first, so the double click has to set it again rather than
// find it still set.
TEST_F(EditFieldTest, DoubleClickSelectsEverythingAgain) {
    CEditTextShell* field = AddField("golf");
    ClickField();
    ClickField(2);
    MouseAt(WM_LBUTTONDBLCLK, XAt(1), kFieldRect.top + 5, MK_LBUTTON);
    EXPECT_TRUE(field->IsAllSelected());
}

// Starting an edit on an empty text leaves the selection flag off. A cut is different: it empties
// the field and leaves the flag on.
TEST_F(EditFieldTest, EmptyFieldIsNeverSelected) {
    CEditTextShell* field = AddField("");
    ClickField();
    EXPECT_TRUE(field->IsEditing());
    EXPECT_FALSE(field->IsAllSelected());
    Type("a");
    EXPECT_EQ(Shown(field), "a");
}

struct KeyCase {
    const char* Name;
    bool SelectAll;  // editing begins with a click (all selected) instead of SetEditing (caret at the end)
    std::vector<Step> Steps;
    const char* Text;
    int CaretAfter;
};

TEST_F(EditFieldTest, EditingKeys) {
    // Editing starts in "golf" with the caret at 4. Two lefts bring it to 2: backspace then
    // removes the "o" before it ("glf", caret 1), while delete removes the "l" after it ("gof",
    // caret stays 2). The arrow keys do not clear the selection flag, so a character typed after a
    // left still replaces everything. Deleting belongs to the key-down; a real backspace press
    // also sends character 8, which must do nothing or each press would remove two characters.
    const std::vector<KeyCase> cases = {
        {"backspace at the end", false, {Down(VK_BACK)}, "gol", 3},
        {"backspace after two lefts", false, {Down(VK_LEFT), Down(VK_LEFT), Down(VK_BACK)}, "glf", 1},
        {"delete after two lefts", false, {Down(VK_LEFT), Down(VK_LEFT), Down(VK_DELETE)}, "gof", 2},
        {"left stops at the start", false,
         {Down(VK_LEFT), Down(VK_LEFT), Down(VK_LEFT), Down(VK_LEFT), Down(VK_LEFT), Down(VK_DELETE)}, "olf", 0},
        {"right stops at the end", false, std::vector<Step>{Down(VK_RIGHT)} + Chars("s"), "golfs", 5},
        {"typing at the caret", false, std::vector<Step>{Down(VK_LEFT)} + Chars("X"), "golXf", 4},
        {"delete at the end does nothing", false, {Down(VK_DELETE)}, "golf", 4},
        {"backspace past the start", false,
         {Down(VK_BACK), Down(VK_BACK), Down(VK_BACK), Down(VK_BACK), Down(VK_BACK)}, "", 0},
        {"backspace clears a selection", true, {Down(VK_BACK)}, "", 0},
        {"delete clears a selection", true, {Down(VK_DELETE)}, "", 0},
        {"a moved caret still replaces the selection", true, std::vector<Step>{Down(VK_LEFT)} + Chars("X"), "X", 1},
        {"the backspace character types nothing", false, {Char(8)}, "golf", 4},
        {"tab keeps a selection", true, std::vector<Step>{Char(9)} + Chars("Y"), "Y", 1},
        {"key-ups are taken and change nothing", false, {Step{WM_KEYUP, 'A'}}, "golf", 4},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CEditTextShell* field = AddField("golf");
        // A click leaves the whole text selected; SetEditing starts with nothing selected and the
        // caret at 4.
        if (c.SelectAll)
            ClickField();
        else
            field->SetEditing(true);
        for (const Step& step : c.Steps)
            EXPECT_TRUE(KeyIn(step.Message, step.Key)) << "an editing field takes every key but Enter and Escape";
        EXPECT_EQ(Shown(field), c.Text);
        EXPECT_EQ(Caret(field), c.CaretAfter);
        EXPECT_TRUE(field->IsEditing());
        // The field is still editing, so removing it ends the edit and runs its command on the
        // page. This test does not look at States, so that does no harm, and the next row starts
        // with a fresh field.
        page->RemoveControl(field, true);
    }
}

TEST_F(EditFieldTest, EnterAndEscapeEndEditingWithOneCommandAndPassTheKeyOn) {
    for (int key : {VK_RETURN, VK_ESCAPE}) {
        SCOPED_TRACE(key);
        // States would otherwise still hold the command from the pass before, and the check for
        // exactly one command would fail on the second key.
        page->States.clear();
        CEditTextShell* field = AddField("par");
        ClickField();
        Type("birdie");
        // Goes straight to the field to see its own answer, not that of the screen's routing.
        // False lets Enter or Escape also act on the screen after the edit has ended.
        KeyboardInput down = Key(WM_KEYDOWN, key);
        EXPECT_FALSE(field->OnKey(&down)) << "the key goes on to the screen";
        // Were this character still accepted, it would change "birdie" or send the command a
        // second time; the checks below cover both.
        KeyIn(WM_CHAR, key); // the character the key types reaches a field that no longer edits
        EXPECT_FALSE(field->IsEditing());
        EXPECT_EQ(Shown(field), "birdie") << "Escape does not restore the previous text";
        EXPECT_EQ(page->States, std::vector<int>{kFieldCommand});
        EXPECT_TRUE(platform::IsCursorShown());
        EXPECT_FALSE(field->GetCaret()->IsOn());
        EXPECT_FALSE(field->DrawEditMarker());
        page->RemoveControl(field, true);
    }
}

// Command 0 stands for no command: the edit ends as usual but nothing is run on the page.
TEST_F(EditFieldTest, FieldWithoutCommandEndsSilently) {
    CEditTextShell* field = AddField("x", 0);
    ClickField();
    Press(VK_RETURN, 13);
    EXPECT_FALSE(field->IsEditing());
    EXPECT_TRUE(page->States.empty());
    EXPECT_TRUE(Played().empty()) << "an edit field's click sound is none";
}

TEST_F(EditFieldTest, NotEditingTheFieldTakesNoKeys) {
    CEditTextShell* field = AddField("tee");
    EXPECT_FALSE(KeyIn(WM_CHAR, 'a'));
    EXPECT_FALSE(KeyIn(WM_KEYDOWN, VK_BACK));
    EXPECT_EQ(Shown(field), "tee");
}

// Different commands show which field ended. Leaving the first for the second sends 501 once.
// Typing "1" had replaced "one", since the first click selected it.
TEST_F(EditFieldTest, AnotherFieldTakingTheFocusEndsEditingOnce) {
    CEditTextShell* first = AddField("one", 501, CRect(100, 100, 300, 120));
    CEditTextShell* second = AddField("two", 502, CRect(100, 200, 300, 220));
    Click(110, 105);
    Type("1");
    Click(110, 205);
    EXPECT_FALSE(first->IsEditing());
    EXPECT_TRUE(second->IsEditing());
    EXPECT_EQ(page->States, std::vector<int>{501});
    EXPECT_EQ(Shown(first), "1");

    // The screen starting the first field takes the focus from the second.
    EXPECT_TRUE(first->SetEditing(true));
    // Starting one field in code ends the other through the focus, just as a click does, so 502
    // follows 501.
    EXPECT_FALSE(second->IsEditing());
    EXPECT_EQ(page->States, (std::vector<int>{501, 502}));
    // A second start reports false and adds no command. The result tells whether the call did
    // something, not whether the field is editing.
    EXPECT_FALSE(first->SetEditing(true)) << "already editing";
}

// SetEditing(true) returns true on a disabled field although no edit begins, so a caller who needs
// to know must ask IsEditing.
TEST_F(EditFieldTest, DisabledFieldIgnoresInputAndCannotStart) {
    CEditTextShell* field = AddField("locked");
    field->Disable();
    ClickField();
    EXPECT_FALSE(field->IsEditing());
    KeyboardInput typed = Key(WM_CHAR, 'a');
    EXPECT_FALSE(field->OnKey(&typed));
    EXPECT_TRUE(page->States.empty());

    // Asked to start, it ends instead: the command goes out, nothing is edited.
    EXPECT_TRUE(field->SetEditing(true));
    EXPECT_FALSE(field->IsEditing());
    EXPECT_EQ(page->States, std::vector<int>{kFieldCommand});
    EXPECT_EQ(Shown(field), "locked");
}

// The edit has to begin before Disable, because a disabled field does not start one. A focus call
// then ends it and sends the command, even though the call gives the focus rather than taking it.
TEST_F(EditFieldTest, DisabledFieldStopsEditingAtAFocusChange) {
    CEditTextShell* field = AddField("abc");
    ClickField();
    field->Disable();
    field->SetFocused(true);
    EXPECT_FALSE(field->IsEditing());
    EXPECT_EQ(page->States, std::vector<int>{kFieldCommand});
}

TEST_F(EditFieldTest, CopyAndCutNeedTheWholeTextSelected) {
    CEditTextShell* field = AddField("Eagle");
    SetClipboard("before");
    field->SetEditing(true);
    // The clipboard keys arrive as control characters: 3 is Ctrl+C, 0x16 is Ctrl+V and 0x18 is
    // Ctrl+X.
    Type("\x03");
    EXPECT_EQ(Clipboard(), "before") << "Ctrl+C without a selection does nothing";
    Type("\x18");
    EXPECT_EQ(Clipboard(), "before");
    EXPECT_EQ(Shown(field), "Eagle");

    field->SelectAll(true);
    Type("\x03");
    EXPECT_EQ(Clipboard(), "Eagle");
    EXPECT_EQ(Shown(field), "Eagle");

    // The copy above already left "Eagle" on the clipboard. Without putting "before" back, a cut
    // that copied nothing would pass the next check.
    SetClipboard("before");
    Type("\x18");
    EXPECT_EQ(Clipboard(), "Eagle");
    // The cut empties the text but keeps the selection flag, so the following Ctrl+C finds an
    // empty text marked as selected. It must leave "Eagle" on the clipboard instead of overwriting
    // it with nothing.
    EXPECT_EQ(Shown(field), "");
    EXPECT_TRUE(field->IsAllSelected()) << "the next character starts a new text";
    Type("\x03");
    EXPECT_EQ(Clipboard(), "Eagle") << "an emptied field copies nothing over the clipboard";
    Type("A");
    EXPECT_EQ(Shown(field), "A");
    EXPECT_FALSE(field->IsAllSelected());
    EXPECT_EQ(Shown(field).find_first_of("\x03\x16\x18"), std::string::npos);
}

// A MaxLength of 0 sets no limit, and SelectedAfter is the selection flag once the paste is done:
// a paste that puts in at least one character clears it, and one that puts in none leaves both
// text and selection as they were.
struct PasteCase {
    const char* Name;
    const char* Clipboard; // null: no text on the clipboard
    const char* Initial;
    bool SelectAll;
    int MaxLength;
    bool NumbersOnly;
    const char* Expected;
    bool SelectedAfter;
};

TEST_F(EditFieldTest, PasteGoesThroughTheFieldsLimits) {
    // With "ab" in a field limited to 5 there is room for three, so "123456789" gives "ab123". The
    // limit counts characters, not bytes: "abcd" plus one two-byte character is five characters in
    // six bytes, and the second one no longer fits. Filters work per character, so "12ab 34" gives
    // "1234" rather than being refused whole.
    const std::vector<PasteCase> cases = {
        {"replaces the selection", "Albatross", "Par", true, 0, false, "Albatross", false},
        {"inserts at the caret", "ie", "Brd", false, 0, false, "Brdie", false},
        {"stops at the maximum length", "123456789", "ab", false, 5, false, "ab123", false},
        {"a full field takes nothing", "zz", "abcde", false, 5, false, "abcde", false},
        {"numbers only keeps the digits", "12ab 34", "", false, 0, true, "1234", false},
        {"nothing acceptable keeps the selected text", "abc", "42", true, 0, true, "42", true},
        {"an empty clipboard keeps the selected text", "", "keep", true, 0, false, "keep", true},
        {"no text on the clipboard keeps the selected text", nullptr, "keep", true, 0, false, "keep", true},
        {"line breaks and tabs are dropped", "a\r\nb\tc", "", false, 0, false, "abc", false},
        {"a character is never cut in half at the limit", "\xC3\xA9\xC3\xA9", "abcd", false, 5, false,
         "abcd\xC3\xA9", false},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Leaves no text at all on the clipboard. Without it the row with a null Clipboard would
        // paste the text of the row before.
        platform::ResetClipboard();
        if (c.Clipboard)
            SetClipboard(c.Clipboard);
        CEditTextShell* field = AddField(c.Initial);
        // The limits come after the initial text and act on what is pasted; the page sets them on
        // the TextInfo, not on the field.
        field->GetTextInfo()->SetMaxLength(c.MaxLength);
        field->GetTextInfo()->NumbersOnly(c.NumbersOnly);
        if (c.SelectAll)
            ClickField();
        else
            field->SetEditing(true);
        Type("\x16");
        EXPECT_EQ(Shown(field), c.Expected);
        EXPECT_EQ(field->IsAllSelected(), c.SelectedAfter);
        page->RemoveControl(field, true);
    }
}

TEST_F(EditFieldTest, TheScreensLimitsApplyToTypedText) {
    struct LimitCase {
        const char* Name;
        void (*Setup)(TextInfo*);
        const char* Typed;
        const char* Expected;
    };
    // Refused characters are skipped and typing carries on: "1a2-3." leaves "123", so a sign or a
    // decimal point is refused as well. The limit of 9 keeps "Longfello" and drops the rest.
    // Folder names refuse the backslash as well as the full stop, which turns "..\my.dir" into
    // "mydir".
    const std::vector<LimitCase> cases = {
        {"maximum length", [](TextInfo* t) { t->SetMaxLength(9); }, "Longfellow Links", "Longfello"},
        {"numbers only", [](TextInfo* t) { t->NumbersOnly(true); }, "1a2-3.", "123"},
        {"file names refuse separators and reserved characters", [](TextInfo* t) { t->FileNamesOnly(true); },
         "a/b\\c:d*e?f\"g<h>i|j", "abcdefghij"},
        {"folder names refuse the full stop, so never ..", [](TextInfo* t) { t->DirNamesOnly(true); }, "..\\my.dir",
         "mydir"},
        {"no limits", [](TextInfo*) {}, "any text: 1/2", "any text: 1/2"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CEditTextShell* field = AddField("");
        c.Setup(field->GetTextInfo());
        ClickField();
        Type(c.Typed);
        EXPECT_EQ(Shown(field), c.Expected);
        page->RemoveControl(field, true);
    }
}

// A character has to be accepted before the selection is replaced. If the old text were cleared
// first, the refused "a" would wipe "123".
TEST_F(EditFieldTest, RefusedCharacterLeavesTheSelectedTextAlone) {
    CEditTextShell* field = AddField("123");
    field->GetTextInfo()->NumbersOnly(true);
    ClickField();
    Type("a");
    EXPECT_EQ(Shown(field), "123");
    EXPECT_TRUE(field->IsAllSelected());
    Type("9");
    EXPECT_EQ(Shown(field), "9");
}

TEST_F(EditFieldTest, TypingHidesTheMouseCursorAndMovingShowsIt) {
    AddField("abc");
    ClickField();
    // ShowCursor counts its calls. If each move raised the count, five moves would bring it to 5
    // and the single hide on typing would not take the cursor off the screen.
    for (int i = 0; i < 5; ++i)
        MouseAt(WM_MOUSEMOVE, 10 + i, 10, 0); // no drift of the display count
    EXPECT_TRUE(platform::IsCursorShown());
    Type("d");
    EXPECT_FALSE(platform::IsCursorShown());
    // A second key while the cursor is hidden must not hide it again, or the one move that follows
    // would not be enough to bring it back.
    Press(VK_BACK, 8);
    EXPECT_FALSE(platform::IsCursorShown());
    MouseAt(WM_MOUSEMOVE, 20, 20, 0);
    EXPECT_TRUE(platform::IsCursorShown());
    Type("e");
    Press(VK_RETURN, 13);
    EXPECT_TRUE(platform::IsCursorShown()) << "ending the edit shows it";
    // ShowCursor returns the new count, so -1 after one hide proves it stood at 0, with every hide
    // by the field matched by a show. The call after it undoes this probe.
    EXPECT_EQ(ShowCursor(FALSE), -1) << "the display count is back at 0";
    ShowCursor(TRUE);
}

// The field may only undo its own hiding. Here the count is -1 through another caller, and a field
// that is not editing must not raise it.
TEST_F(EditFieldTest, MovingTheMouseOverAnIdleFieldLeavesTheCursorAlone) {
    AddField("abc");
    ShowCursor(FALSE); // hidden by someone else
    MouseAt(WM_MOUSEMOVE, XAt(1), kFieldRect.top + 5, 0);
    EXPECT_FALSE(platform::IsCursorShown());
    // Puts back the count lowered above.
    ShowCursor(TRUE);
}

TEST_F(EditFieldTest, EditMarkerBlinksOnTheShellTimerWhileEditing) {
    CEditTextShell* field = AddField("abc");
    // The return value tells whether the timer is still wanted: false on an idle field, true on
    // each tick during an edit.
    EXPECT_FALSE(field->OnTimer(1)) << "idle: drop the timer";
    field->SetEditing(true);
    Type("d");
    EXPECT_TRUE(field->DrawEditMarker());
    // Each tick flips the marker, which was on after the typing: off here, on again at the next
    // one.
    EXPECT_TRUE(field->OnTimer(1));
    EXPECT_FALSE(field->DrawEditMarker());
    EXPECT_TRUE(field->OnTimer(1));
    EXPECT_TRUE(field->DrawEditMarker());
    field->SelectAll(true);
    EXPECT_TRUE(field->OnTimer(1));
    EXPECT_FALSE(field->DrawEditMarker()) << "off while everything is selected";
}

// Removal ends the edit first, so the command still reaches the page and the cursor hidden by
// typing comes back, although the field is deleted in the same call.
TEST_F(EditFieldTest, RemovingAnEditingFieldFromALiveScreenSendsItsCommand) {
    CEditTextShell* field = AddField("abc");
    ClickField();
    Type("z");
    page->RemoveControl(field, true);
    EXPECT_EQ(page->States, std::vector<int>{kFieldCommand});
    EXPECT_TRUE(platform::IsCursorShown());
}

TEST_F(EditFieldTest, ScreenTearingDownRunsNoCommandOnItself) {
    AddField("abc");
    ClickField();
    Type("z");
    bool ranWhileLeaving = false;
    // Notes the command as it runs, through a local flag that outlives the screen, so nothing has
    // to be read from the page after it has left the root.
    page->OnState = [&](int state) { ranWhileLeaving |= state == kFieldCommand; };
    root->RemoveChild(page); // exits the screen, which removes its controls
    EXPECT_FALSE(ranWhileLeaving);
    EXPECT_TRUE(platform::IsCursorShown());
    page = nullptr;
}

TEST_F(EditFieldTest, EndedScreenRunsNoCommandWhenItsFieldsLeave) {
    CEditTextShell* field = AddField("abc");
    ClickField();
    // The edit has to be under way before the screen ends, so that removing the field has an edit
    // to finish. States is then cleared so that it holds only what the removal runs.
    page->AddState(-1); // the screen has ended; its parent removes it next frame
    page->States.clear();
    // With false the page only unlinks the field, which is why the test can still ask it whether
    // it is editing and must delete it itself.
    page->RemoveControl(field, false); // unlinked: still ours to delete
    EXPECT_TRUE(page->States.empty());
    EXPECT_FALSE(field->IsEditing());
    delete field;
}

TEST_F(EditFieldTest, FramePictureAndCaretGoWithTheField) {
    auto* info = new TextInfo("abc", kFieldRect, kPointSize, 0, 0, 0xFFFFFFFF, false, 0.0f);
    // The last two arguments are the frame's picture and its x offset from the field. Left out, as
    // for the plain field further down, no frame is made.
    auto* field = new CEditTextShell(page, info, kFieldCommand, 2836, -10);
    ShowAnimate* frame = field->GetFramePicture();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->IsShown()) << "hidden until the field shows";
    EXPECT_EQ(frame->GetSortOrder(), 32);
    // The offset of -10 and a fixed 3 more are taken from the field's left edge: 100 - 10 - 3 =
    // 87.
    EXPECT_EQ(static_cast<int>(frame->CPos().x), kFieldRect.left - 10 - 3);
    EXPECT_EQ(static_cast<int>(frame->CPos().y), kFieldRect.top);
    page->AddControl(field, true);
    EXPECT_TRUE(frame->IsShown());
    ClickField();
    EXPECT_TRUE(field->GetCaret()->IsShown());
    page->HideControl(field);
    EXPECT_FALSE(frame->IsShown());
    EXPECT_FALSE(field->GetCaret()->IsShown()) << "no caret drawn for a hidden field";
    // The frame is a drawable of its own, so the field has to pass on its sort order and its
    // moves. The target keeps the same offset: 300 - 10 - 3 = 287.
    field->SetSortOrder(static_cast<SortOrder>(37));
    EXPECT_EQ(frame->GetSortOrder(), 37);
    field->MoveAnim(300, 50, 0, 0, CPoint(0, 0), boost::function<void()>());
    EXPECT_EQ(frame->GetFinalX(), 300 - 10 - 3);
    EXPECT_EQ(frame->GetFinalY(), 50);

    auto* plain = new CEditTextShell(page, new TextInfo("", kFieldRect, 12, 0, 0, 0xFFFFFFFF, false, 0.0f));
    EXPECT_EQ(plain->GetFramePicture(), nullptr);
    // This field was never added to the page, so nothing else deletes it.
    delete plain;
}

// --- Password fields --------------------------------------------------------------------------

struct PasswordCase {
    const char* Name;
    std::vector<Step> Steps;
    const char* Shown;
    const char* Typed;
};

TEST_F(EditFieldTest, PasswordFieldShowsOneAsteriskPerCharacter) {
    // Edits act on the end of the password only, so a left before "c" still gives "abc", and
    // delete acts like backspace. Asterisks count characters, not bytes: a two-byte character adds
    // one, and one backspace takes away both of its bytes. In new rows, mind that a hex escape
    // swallows every hex digit after it, so a letter from a to f cannot directly follow one.
    const std::vector<PasswordCase> cases = {
        {"a full stop is a character like any other", Chars("a.b"), "***", "a.b"},
        {"clipboard keys and tab type nothing", Chars("ab\x03\x16\x18\t"), "**", "ab"},
        {"backspace removes the last character", Chars("abc") + std::vector<Step>{Down(VK_BACK)}, "**", "ab"},
        {"delete removes the last character too", Chars("abc") + std::vector<Step>{Down(VK_DELETE)}, "**", "ab"},
        {"left and right move nothing", Chars("ab") + std::vector<Step>{Down(VK_LEFT)} + Chars("c"), "***", "abc"},
        {"a two-byte character is one asterisk", Chars("\xC3\xA9x"), "**", "\xC3\xA9x"},
        {"backspace removes a whole character", Chars("x\xC3\xA9") + std::vector<Step>{Down(VK_BACK)}, "*", "x"},
        {"backspace on nothing", {Down(VK_BACK)}, "", ""},
    };
    for (const PasswordCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CEditPasswordShell* field = AddPassword();
        ClickField();
        Run(c.Steps);
        EXPECT_EQ(Shown(field), c.Shown);
        EXPECT_STREQ(field->GetText(), c.Typed);
        page->RemoveControl(field, true);
    }
}

TEST_F(EditFieldTest, PasswordFieldKeepsItsMaximumLengthForBothTexts) {
    CEditPasswordShell* field = AddPassword();
    // The limit is set on the TextInfo, which holds only the asterisks, yet it must stop the typed
    // text too; otherwise GetText would return more characters than are shown.
    field->GetTextInfo()->SetMaxLength(3);
    ClickField();
    Type("abcde");
    EXPECT_EQ(Shown(field), "***");
    EXPECT_STREQ(field->GetText(), "abc");
}

TEST_F(EditFieldTest, PasswordEditsStayAtTheEndWhereverTheCaretWasPut) {
    CEditPasswordShell* field = AddPassword();
    ClickField();
    Type("abc");
    // The field is already editing, so this click really moves the caret. Backspace still takes
    // the "c" from the end and Z is added there: "abc", "ab", "abZ".
    ClickField(0); // the caret to the start of the asterisks
    Press(VK_BACK, 8);
    Type("Z");
    EXPECT_EQ(Shown(field), "***");
    EXPECT_STREQ(field->GetText(), "abZ");
}

TEST_F(EditFieldTest, SetPasswordShowsAsterisksOnly) {
    // The constructor drops the text that came with the TextInfo; a password set in code has to go
    // through SetPassword.
    CEditPasswordShell* field = AddPassword("visible");
    EXPECT_EQ(Shown(field), "") << "a text on the TextInfo is never shown in clear";
    field->SetPassword("1234567");
    EXPECT_EQ(Shown(field), "*******");
    EXPECT_STREQ(field->GetText(), "1234567");
    field->SetPassword("");
    EXPECT_EQ(Shown(field), "");
    EXPECT_STREQ(field->GetText(), "");
}

TEST_F(EditFieldTest, SelectedPasswordIsReplacedOrClearedButNeverCopied) {
    CEditPasswordShell* field = AddPassword();
    field->SetPassword("hunter2");
    SetClipboard("keep");
    // The field is idle here, so the double click both starts the edit and selects everything.
    MouseAt(WM_LBUTTONDBLCLK, XAt(1), kFieldRect.top + 5, MK_LBUTTON);
    ASSERT_TRUE(field->IsAllSelected());
    // With everything selected, a plain field would copy and then empty itself. A password field
    // ignores both keys, so neither the clipboard nor the password changes.
    Type("\x03\x18");
    EXPECT_EQ(Clipboard(), "keep");
    EXPECT_STREQ(field->GetText(), "hunter2");
    EXPECT_TRUE(animator::FindTexts("hunter2").empty()) << "the screen never shows it";

    Type("z");
    EXPECT_EQ(Shown(field), "*");
    EXPECT_STREQ(field->GetText(), "z");

    field->SetPassword("again");
    field->SelectAll(true);
    Press(VK_BACK, 8);
    EXPECT_EQ(Shown(field), "");
    EXPECT_STREQ(field->GetText(), "");
    // SetPassword, typing and clearing run no command; the only one comes from ending the edit.
    Press(VK_RETURN, 13);
    EXPECT_EQ(page->States, std::vector<int>{kFieldCommand});
}

// A paste would need the text to go into the password as well as the asterisks, so both are
// checked to be empty.
TEST_F(EditFieldTest, PasteIntoAPasswordFieldTypesNothing) {
    CEditPasswordShell* field = AddPassword();
    SetClipboard("secret");
    ClickField();
    Type("\x16");
    EXPECT_EQ(Shown(field), "");
    EXPECT_STREQ(field->GetText(), "");
}

// --- Cycle texts ------------------------------------------------------------------------------

constexpr int kCycleCommand = 600;
const CRect kCycleRect(100, 300, 200, 320);

class CycleTextTest : public ScreenFixture {
protected:
    // A text on the TextInfo becomes entry 0, ahead of the entries added here; an empty one adds
    // none, so the first AddString then gets index 0.
    CycleTextShell* AddCycle(const std::vector<std::string>& entries, const char* initial = "") {
        auto* info = new TextInfo(initial, kCycleRect, 12, 0, 0, 0xFFFFFFFF, false, 0.0f);
        auto* cycle = new CycleTextShell(page, info, kCycleCommand);
        for (const std::string& entry : entries)
            cycle->AddString(entry.c_str());
        page->AddControl(cycle, true);
        return cycle;
    }
    // Sends the single message and no button release: the control steps on the press.
    void ClickCycle(int message) { MouseAt(message, kCycleRect.left + 5, kCycleRect.top + 5, 0); }
    static std::string Shown(CycleTextShell* cycle) { return cycle->GetTextInfo()->Text(); }
};

TEST_F(CycleTextTest, ClicksStepBothWaysAndWrap) {
    struct ClickCase {
        int StartIndex;
        int Message;
        const char* Shown;
    };
    // Left steps forward and right steps back, both wrapping: right from 0 goes to "C", left from
    // 2 goes to "A". Windows sends a double-click message in place of the second press, so it has
    // to count as a step or fast clicking would skip every other one.
    const std::vector<ClickCase> cases = {
        {0, WM_RBUTTONDOWN, "C"}, {0, WM_LBUTTONDOWN, "B"},   {2, WM_LBUTTONDOWN, "A"},
        {1, WM_RBUTTONDOWN, "A"}, {1, WM_LBUTTONDBLCLK, "C"}, {2, WM_RBUTTONDBLCLK, "B"},
    };
    CycleTextShell* cycle = AddCycle({"A", "B", "C"});
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.StartIndex) + " " + std::to_string(c.Message));
        cycle->SetIndex(c.StartIndex);
        // Cleared after SetIndex, so the checks see only what the click itself runs and plays.
        page->States.clear();
        Sounds().ClearRequests();
        ClickCycle(c.Message);
        EXPECT_EQ(Shown(cycle), c.Shown);
        EXPECT_EQ(page->States, std::vector<int>{kCycleCommand});
        EXPECT_EQ(Played(), std::vector<int>{InterfaceSound_ButtonClick});
    }
}

// Steps like a left click, from 2 round to 0, but as a call from code it does not report back to
// the page.
TEST_F(CycleTextTest, NextWrapsWithoutACommand) {
    CycleTextShell* cycle = AddCycle({"A", "B", "C"});
    cycle->SetIndex(2);
    cycle->Next();
    EXPECT_EQ(Shown(cycle), "A");
    EXPECT_EQ(cycle->GetIndex(), 0);
    EXPECT_TRUE(page->States.empty());
}

TEST_F(CycleTextTest, AtMostFortyEntries) {
    CycleTextShell* cycle = AddCycle({});
    for (int i = 0; i < CycleTextShell::MaxEntries; ++i)
        EXPECT_EQ(cycle->AddString(std::to_string(i).c_str()), i);
    // A full list refuses the entry with -1 and keeps its count; the indexes handed out before run
    // from 0 to 39.
    EXPECT_EQ(cycle->AddString("41st"), -1);
    EXPECT_EQ(cycle->GetCount(), 40);
}

TEST_F(CycleTextTest, SetIndexIgnoresIndexesOutsideTheEntries) {
    CycleTextShell* cycle = AddCycle({"A", "B"});
    cycle->SetIndex(1);
    // 2 is the first index past the two entries. Indexes out of range are ignored, not clamped or
    // wrapped, so the choice stays at 1.
    for (int index : {-1, 2, 40})
        cycle->SetIndex(index);
    EXPECT_EQ(cycle->GetIndex(), 1);
    EXPECT_EQ(Shown(cycle), "B");
}

TEST_F(CycleTextTest, TextOfTheTextInfoIsTheFirstEntry) {
    CycleTextShell* cycle = AddCycle({"second"}, "first");
    EXPECT_EQ(cycle->GetCount(), 2);
    // Two entries: the click goes from 0 to 1, and the next one wraps back to the TextInfo's own
    // text at 0.
    ClickCycle(WM_LBUTTONDOWN);
    EXPECT_EQ(Shown(cycle), "second");
    ClickCycle(WM_LBUTTONDOWN);
    EXPECT_EQ(Shown(cycle), "first");
}

TEST_F(CycleTextTest, DisabledOrEmptyCycleDoesNothing) {
    CycleTextShell* cycle = AddCycle({"A", "B"});
    cycle->SetIndex(0);
    cycle->Disable();
    ClickCycle(WM_LBUTTONDOWN);
    cycle->Next();
    EXPECT_EQ(Shown(cycle), "A");
    EXPECT_EQ(cycle->GetIndex(), 0);

    // With no entries there is nothing to step to, so both directions leave the text empty. The
    // check of States at the end covers the disabled control as well: neither may run its command.
    CycleTextShell* empty = AddCycle({}, "");
    empty->Next();
    ClickCycle(WM_LBUTTONDOWN);
    ClickCycle(WM_RBUTTONDOWN);
    EXPECT_EQ(Shown(empty), "");
    EXPECT_TRUE(page->States.empty());
}

TEST_F(CycleTextTest, ClearEmptiesEntriesAndItemValues) {
    CycleTextShell* cycle = AddCycle({"A", "B"});
    cycle->SetItemValue(0, 10);
    cycle->SetItemValue(1, 20);
    cycle->SetIndex(1);
    EXPECT_EQ(cycle->GetSelectedValue(), 20);
    // Clearing also drops the chosen value: with no entry left, GetSelectedValue gives -1 instead
    // of the old 20, and numbering starts again at 0.
    cycle->Clear();
    EXPECT_EQ(cycle->GetCount(), 0);
    EXPECT_EQ(cycle->GetIndex(), 0);
    EXPECT_EQ(cycle->GetSelectedValue(), -1);
    EXPECT_EQ(cycle->AddString("C"), 0);
}

TEST_F(CycleTextTest, TextLightsUpWhileTheMouseIsOverIt) {
    CycleTextShell* cycle = AddCycle({"A"});
    EXPECT_FALSE(cycle->GetTextInfo()->IsOn());
    MouseAt(WM_MOUSEMOVE, kCycleRect.left + 5, kCycleRect.top + 5);
    EXPECT_TRUE(cycle->GetTextInfo()->IsOn());
    MouseAt(WM_MOUSEMOVE, 5, 5);
    EXPECT_FALSE(cycle->GetTextInfo()->IsOn());
}

// --- Static texts -----------------------------------------------------------------------------

TEST_F(EditFieldTest, StaticTextFollowsItsControl) {
    auto* text = new CTextShell(page, new TextInfo("Hole 7", CRect(10, 20, 110, 40), 12, 0, 0, 0xFFFFFFFF, false,
                                                   0.0f));
    // The control takes its rectangle from the TextInfo, and SetPosition later writes it back:
    // (50, 60) with size 100 by 20 gives (50, 60)-(150, 80).
    EXPECT_EQ(CRect(text->GetRect()), CRect(10, 20, 110, 40));
    page->AddControl(text, true);
    EXPECT_TRUE(text->IsControlShown());
    EXPECT_TRUE(text->IsShown());
    text->SetPosition(POINT{50, 60}, SIZE{100, 20});
    EXPECT_EQ(text->GetTextInfo()->GetRect(), CRect(50, 60, 150, 80));

    // Disabling or enabling while hidden is remembered and taken when shown again.
    page->HideControl(text);
    EXPECT_FALSE(text->IsShown());
    text->Disable();
    page->ShowControl(text);
    EXPECT_TRUE(text->IsDisabled());
    EXPECT_TRUE(text->GetTextInfo()->IsDisabled());
    page->HideControl(text);
    text->Enable();
    page->ShowControl(text);
    EXPECT_FALSE(text->IsDisabled());
    EXPECT_FALSE(text->GetTextInfo()->IsDisabled());
}

} // namespace
} // namespace controltest
