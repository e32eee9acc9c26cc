// The control base: hover help, focus eligibility, command delivery with the click sound, item
// values, the cursor and the clipboard.
#include <algorithm>
#include <cstring>

#include "platform/Input.h"
#include "shell/ProgramCursor.h"
#include "shell/controls/ControlTestSupport.h"

namespace controltest {
namespace {

// The tests build controls owned by the fixture's screen, send them mouse moves and compare the
// messages they post with whole expected lists, so an extra or repeated message fails as surely as
// a missing one.
class ControlBaseTest : public ControlFixture {
protected:
    // A shown control at (100, 100)-(200, 150) of the screen with help text 777.
    CTestControl* Shown(CRect rect = CRect(100, 100, 200, 150), int helpText = 777) {
        auto* control = new CTestControl(screen, rect);
        control->SetHelpTextId(helpText);
        screen->AddControl(control, true);
        return control;
    }
    // The event goes straight to the given shell's OnMouse. Given a control, only that control
    // sees it; given the screen, it passes through the screen's routing to its children.
    bool Move(CShell* shell, int x, int y) {
        MouseInput input = Mouse(WM_MOUSEMOVE, x, y);
        return shell->OnMouse(&input);
    }
};

TEST_F(ControlBaseTest, HoverHelpIsSentOnceOnEnteringAndOnceOnLeaving) {
    struct Step {
        POINT point;
        std::vector<Note> sent; // by this step
    };
    // The steps run in order on one control, and each depends on the hover state left by the one
    // before. (150, 120) and (199, 149) expect nothing because the hover was already announced at
    // (100, 100).
    const Step steps[] = {
        {{50, 50}, {}},
        {{100, 100}, {{GM_CONTROLHOVER, 777}}}, // the top-left corner is inside
        {{150, 120}, {}},
        {{199, 149}, {}},
        {{200, 120}, {{GM_CONTROLLEAVE, 777}}}, // the right edge is outside; the leave names the text
        {{300, 300}, {}},
        {{120, 120}, {{GM_CONTROLHOVER, 777}}},
    };
    CTestControl* control = Shown();
    // HelpMessages returns everything sent since the test began, so this index marks where the
    // current step's messages start.
    std::size_t seen = 0;
    for (const Step& s : steps) {
        EXPECT_FALSE(Move(control, s.point.x, s.point.y)) << "the control never takes the event";
        std::vector<Note> all = HelpMessages();
        std::vector<Note> now(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
        EXPECT_EQ(now, s.sent) << s.point.x << "," << s.point.y;
        seen = all.size();
    }
    EXPECT_TRUE(control->IsHovered());
}

TEST_F(ControlBaseTest, NoHoverMessagesWithoutHelpTextOrWhileDisabled) {
    CTestControl* silent = Shown(CRect(100, 100, 200, 150), -1);
    CTestControl* disabled = Shown(CRect(300, 100, 400, 150));
    disabled->Disable();
    // Both controls get all four points, so each is entered and left once: x = 150 lies in the
    // first and x = 350 in the second. Neither the enter nor the leave may send anything.
    for (POINT p : {POINT{50, 50}, POINT{150, 120}, POINT{350, 120}, POINT{500, 500}}) {
        EXPECT_FALSE(Move(silent, p.x, p.y));
        EXPECT_FALSE(Move(disabled, p.x, p.y));
    }
    EXPECT_TRUE(HelpMessages().empty());
    EXPECT_FALSE(disabled->IsHovered());
}

// Overlapping controls: the move reaches both, and the one entered last has the help line (the
// first is told to leave).
TEST_F(ControlBaseTest, TheMoveStillReachesTheNextControlThroughTheScreen) {
    CTestControl* first = Shown(CRect(100, 100, 200, 150), 777);
    CTestControl* second = Shown(CRect(150, 100, 250, 150), 888);
    // x = 170 lies in both rectangles, 100-200 and 150-250, and the result is false, so the first
    // control asked does not stop the event.
    EXPECT_FALSE(Move(screen, 170, 120));
    const std::vector<Note> sent = HelpMessages();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].Code, GM_CONTROLHOVER);
    // The test does not fix which control is asked first. It only requires that the leave names
    // whatever text the first hover named, that the second hover names the other one, and that
    // exactly one control ends up hovered.
    EXPECT_EQ(sent[1], (Note{GM_CONTROLLEAVE, sent[0].Param}));
    EXPECT_EQ(sent[2].Code, GM_CONTROLHOVER);
    EXPECT_NE(sent[2].Param, sent[0].Param);
    EXPECT_NE(first->IsHovered(), second->IsHovered());
}

// A move taken by one control goes no further: the control the pointer came from leaves when
// the next is entered. A control disabled under the pointer leaves when the pointer goes.
TEST_F(ControlBaseTest, ThePointerLeavesTheControlItCameFrom) {
    CTestControl* a = Shown(CRect(100, 100, 200, 150), 777);
    CTestControl* b = Shown(CRect(300, 100, 400, 150), 888);
    // The moves go to each control directly, as if the other had never been asked. When b is
    // entered, a must get its leave although its own OnMouse is not called again.
    Move(a, 150, 120);
    Move(b, 350, 120); // a never sees this move
    std::vector<Note> expected = {{GM_CONTROLHOVER, 777}, {GM_CONTROLLEAVE, 777}, {GM_CONTROLHOVER, 888}};
    EXPECT_EQ(HelpMessages(), expected);
    EXPECT_FALSE(a->IsHovered());

    // b announced its hover while enabled, so it still owes a leave. Disabling must not drop that,
    // or help text 888 would stay on display after the pointer had gone.
    b->Disable();
    Move(b, 360, 120); // still inside: nothing
    Move(b, 500, 500);
    expected.push_back({GM_CONTROLLEAVE, 888});
    EXPECT_EQ(HelpMessages(), expected);
    EXPECT_FALSE(b->IsHovered());
}

TEST_F(ControlBaseTest, HidingAHoveredControlSendsOneLeave) {
    CTestControl* control = Shown();
    Move(control, 150, 120);
    screen->HideControl(control);
    screen->HideControl(control); // hidden already: nothing more
    const std::vector<Note> expected = {{GM_CONTROLHOVER, 777}, {GM_CONTROLLEAVE, 777}};
    EXPECT_EQ(HelpMessages(), expected);
    EXPECT_FALSE(control->IsHovered());
}

TEST_F(ControlBaseTest, ShowHelpTextSendsLeaveThenHover) {
    CTestControl* control = Shown();
    // No mouse move comes first. The leave carries 0 because no control was hovered before, and
    // the hover then marks the control as if the pointer had entered it.
    control->ShowHelpText();
    const std::vector<Note> expected = {{GM_CONTROLLEAVE, 0}, {GM_CONTROLHOVER, 777}};
    EXPECT_EQ(HelpMessages(), expected);
    EXPECT_TRUE(control->IsHovered());
}

TEST_F(ControlBaseTest, OnlyAShownEnabledControlTakesTheFocus) {
    struct Case {
        bool shown;
        bool disabled;
        bool focusable;
    };
    const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        auto* control = new CTestControl(screen, CRect(0, 0, 10, 10));
        screen->AddControl(control, c.shown);
        if (c.disabled)
            control->Disable();
        // On failure the two flags print as digits: 10 is shown and enabled, 01 is hidden and
        // disabled.
        EXPECT_EQ(control->CanFocus(), c.focusable) << c.shown << c.disabled;
        // The screen has to refuse a control that cannot take the focus, so asking for it must not
        // make it the focus child.
        screen->SetFocusChild(control);
        EXPECT_EQ(screen->GetFocusChild() == control, c.focusable) << c.shown << c.disabled;
        // The control is destroyed with its removal, so no focus child is left over to affect the
        // next case.
        screen->RemoveControl(control, true);
    }
}

TEST_F(ControlBaseTest, CommandsRunOnTheTargetAfterTheClickSound) {
    struct Case {
        const char* name;
        InterfaceSounds sound;
        int command;
        int endOn;                 // the target ends when it runs this state
        std::vector<int> played;
        std::vector<int> ran;
        bool targetEnded;
    };
    const Case cases[] = {
        {"a command with the button click", InterfaceSound_ButtonClick, 42, 0, {5}, {42}, false},
        {"command 0 only plays the sound", InterfaceSound_ListClick, 0, 0, {1}, {}, false},
        {"sound 0 is silent", InterfaceSound_None, 43, 0, {}, {43}, false},
        {"a target that ends gets -1 queued", InterfaceSound_ButtonClick, 44, 44, {5}, {44}, true},
    };
    for (const Case& c : cases) {
        // Played lists the requests since the last clear; without this, each case would also see
        // the sounds of the cases before it.
        Sounds().ClearRequests();
        auto* target = new CTargetShell;
        // The target hangs under the root and not under the screen that owns the control, so a
        // command reaches it only through SetCommandTarget.
        root->AddChild(target);
        auto* control = new CTestControl(screen);
        screen->AddControl(control, true);
        control->SetCommandTarget(target);
        control->SetClickSound(c.sound);
        target->EndOn = c.endOn;
        control->SendCommand(c.command);
        EXPECT_EQ(Played(), c.played) << c.name;
        EXPECT_EQ(target->States, c.ran) << c.name;
        // Ending leaves -1 waiting as the target's next state. The target is still there after
        // SendCommand, and the test takes it out of the root itself.
        EXPECT_EQ(target->PeekState() == -1, c.targetEnded) << c.name;
        screen->RemoveControl(control, true);
        root->RemoveChild(target);
    }
}

TEST_F(ControlBaseTest, TheOwnerIsTheDefaultTarget) {
    auto* control = new CTestControl(screen);
    screen->AddControl(control, true);
    EXPECT_EQ(control->GetCommandTarget(), screen);
    EXPECT_EQ(control->GetOwner(), screen);
    int ran = 0;
    // The hook counts the sender's own frames. SendCommand(7) runs the screen in state 7, the
    // screen runs its children, and the sending control is one of them, so it is re-entered before
    // SendCommand returns.
    control->OnProcess = [&] { ++ran; };
    control->SendCommand(7);
    EXPECT_EQ(screen->GetState(), 7);
    EXPECT_EQ(ran, 1) << "running the command runs the screen's whole frame";
}

TEST_F(ControlBaseTest, ItemValuesGrowWithZerosAndAnswerMinusOneOutside) {
    auto* control = new CTestControl(screen);
    screen->AddControl(control, true);
    // Writing index 5 of an empty list makes it six long, with indices 0 to 4 filled with 0. A
    // negative index neither grows the list nor changes a value.
    control->SetItemValue(5, 9);
    control->SetItemValue(-1, 3); // ignored
    ASSERT_EQ(control->GetItemValueCount(), 6);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(control->GetItemValue(i), 0) << i;
    EXPECT_EQ(control->GetItemValue(5), 9);
    EXPECT_EQ(control->GetItemValue(6), -1);
    EXPECT_EQ(control->GetItemValue(-1), -1);

    // The list is now 0, 0, 9, 0, 0, 9. A search from the start finds 9 at index 2, and one
    // starting at index 3 finds it at 5. A value that is absent gives -1.
    control->SetItemValue(2, 9);
    EXPECT_EQ(control->FindItemValue(9), 2) << "the first of two equal values";
    EXPECT_EQ(control->FindItemValue(9, 3), 5);
    EXPECT_EQ(control->FindItemValue(4), -1);
    EXPECT_EQ(control->FindItemValue(0), 0);
}

TEST_F(ControlBaseTest, AShownControlSetsTheProgramCursor) {
    auto* control = new CTestControl(screen, CRect(0, 0, 10, 10));
    screen->AddControl(control, false);
    MouseInput input = Mouse(WM_MOUSEMOVE, 5, 5);
    // With the cursor cleared first, a hidden control that set it anyway would be noticed by the
    // check below.
    SetCursor(nullptr);
    EXPECT_FALSE(control->OnSetCursor(&input));
    EXPECT_EQ(GetCursor(), nullptr);
    screen->ShowControl(control);
    EXPECT_TRUE(control->OnSetCursor(&input));
    EXPECT_EQ(GetCursor(), LoadProgramCursor());
    EXPECT_NE(LoadProgramCursor(), nullptr);
}

TEST_F(ControlBaseTest, ControlsAreDrawnByTheirOwnerAndNeverAutoDeleted) {
    // This control is never added to the screen, so no removal will destroy it and the test
    // deletes it itself. What it reports are the values a new control starts with.
    auto* control = new CTestControl(screen);
    EXPECT_FALSE(control->AutoDelete());
    EXPECT_EQ(control->GetLayer(), 5u);
    EXPECT_EQ(control->GetHelpTextId(), -1);
    EXPECT_EQ(control->GetClickSound(), InterfaceSound_None);
    delete control;
}

TEST_F(ControlBaseTest, TextGoesToTheClipboardAndBack) {
    // The text starts with a value so that a paste that finds nothing can be told from one that
    // writes an empty string.
    std::string text = "unchanged";
    CAnimatedControlShell::PasteFromClipboard(text);
    EXPECT_EQ(text, "unchanged") << "an empty clipboard leaves the text";

    CAnimatedControlShell::CopyToClipboard("Par 3, 142 yards");
    CAnimatedControlShell::PasteFromClipboard(text);
    EXPECT_EQ(text, "Par 3, 142 yards");

    // An empty string is copied as real text: the paste replaces the old words with it, unlike the
    // empty clipboard above.
    CAnimatedControlShell::CopyToClipboard("");
    CAnimatedControlShell::PasteFromClipboard(text);
    EXPECT_EQ(text, "");

    // Someone else holds the clipboard open: the copy changes nothing there.
    CAnimatedControlShell::CopyToClipboard("first");
    ASSERT_TRUE(OpenClipboard(nullptr));
    CAnimatedControlShell::CopyToClipboard("second");
    // The clipboard has to be closed again before the paste, which needs to open it for itself.
    CloseClipboard();
    CAnimatedControlShell::PasteFromClipboard(text);
    EXPECT_EQ(text, "first");
}

TEST_F(ControlBaseTest, PasteStopsAtTheBlockEndWhenTheZeroIsMissing) {
    // The three bytes are filled by "abc" with no room for an ending zero, so a paste that looked
    // only for the zero would read past the block. Clipboard data must be in movable memory, hence
    // the flag.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 3);
    std::memcpy(GlobalLock(block), "abc", 3);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    // Once this call succeeds the system owns the block, so the test must not free it.
    ASSERT_EQ(SetClipboardData(CF_TEXT, block), block);
    CloseClipboard();
    std::string text;
    CAnimatedControlShell::PasteFromClipboard(text);
    EXPECT_EQ(text, "abc");
}

} // namespace
} // namespace controltest
