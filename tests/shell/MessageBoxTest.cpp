// The message boxes through the program's manager: the buttons of every style and the result
// each returns through the nested loop (frames and messages going on meanwhile), the result
// gate, hot keys, layouts, nested boxes, the blocking box, the voice tip, and the faults: a quit
// taken inside a box, and a box on its caller's stack that the root lets go of.
#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>

#include "interfaces/AnimatedText.h"
#include "interfaces/Animator.h"
#include "interfaces/Language.h"
#include "interfaces/TextInfo.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Window.h"
#include "shell/MessageBox.h"
#include "shell/MessageShell.h"
#include "shell/ShellCallScope.h"
#include "shell/controls/ControlTestSupport.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {

using controltest::ControlFixture;
using controltest::Key;
using controltest::Mouse;

// Every other pass of a box's loop finds a message waiting; pumping it runs the test's script
// for the box on top (as a dispatched input message would reach it) after 50 ms have passed.
class CLoopServices : public shelltest::CFakeAppServices {
public:
    // The count goes up before the test, so the first ask says no and the second yes. A loop that
    // pumps for as long as something is pending thus gets one message at a time and still comes
    // round to its own frame.
    bool HasPendingMessage() override { return (++m_Asks % 2) == 0; }
    // The only place where the virtual clock moves during a box's loop, so all ages in these tests
    // are multiples of 50 ms: 600 ms take 12 pumps and no real waiting. The clock moves before the
    // script runs, so the script sees the new time.
    bool PumpOneMessage() override {
        ++Pumped;
        platform::AdvanceClock(50);
        // Works once: the flag is cleared before the pump reports the quit, so later pumps behave
        // normally again. The script does not run in this pump.
        if (Quit) {
            Quit = false;
            return false;
        }
        // The script gets whichever box is on top at that moment. When a script or a shell opens
        // another box, the inner loop pumps here too and calls the same function again from inside
        // itself, so scripts must cope with being re-entered.
        if (Script)
            if (CMessageBox* box = GetTopMessageBox())
                Script(*box);
        return true;
    }
    std::function<void(CMessageBox&)> Script;
    bool Quit = false; // the next pump takes a WM_QUIT
    int Pumped = 0;

private:
    // Not reset between boxes, so a new box may meet its first message on its first ask or its
    // second. Tests therefore count pumps or elapsed time, not asks.
    int m_Asks = 0;
};

// Installs the scripted loop as the program's services and keeps a probe shell in the root. The
// probe shows whether the tree's frames go on while a box waits, and its hook notes when the box
// opened; the scripts measure a box's age from that tick.
class MessageBoxTest : public ControlFixture {
protected:
    // The base comes first because it provides the root that the probe is added to. The clock is
    // started at 1000 and not at 0, since a zero in "opened" means that no box has been seen yet.
    void SetUp() override {
        ControlFixture::SetUp();
        platform::ResetWindowing();
        platform::UseVirtualClock(true, 1000);
        SetAppServices(&Loop);
        probe = Probe("probe");
        root->AddChild(probe);
    }
    void TearDown() override {
        platform::UseVirtualClock(false);
        platform::ResetWindowing();
        ControlFixture::TearDown();
    }

    // The button's centre, as the main window hands a click to the box on the focus stack.
    static void ClickButton(CMessageBox& box, MessageBoxSlot slot) {
        ASSERT_NE(box.GetButton(slot), nullptr);
        ASSERT_EQ(GetFocusShell(), &box);
        const CRect rect(box.GetButton(slot)->GetRect());
        const POINT centre = rect.CenterPoint();
        for (int message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) {
            // As in real Windows input, the button flag goes with the press but not with the
            // release, because the button is already up when WM_LBUTTONUP arrives.
            MouseInput input = Mouse(message, centre.x, centre.y, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0);
            box.OnMouse(&input);
        }
    }
    // Sends the full stroke, down and then up, straight to the box. Unlike ClickButton it does not
    // check the focus.
    static void PressKey(CMessageBox& box, int key) {
        for (int message : {WM_KEYDOWN, WM_KEYUP}) {
            KeyboardInput input = Key(message, key);
            box.OnKey(&input);
        }
    }
    // A script that clicks the slot's button once the box has been open for 600 ms.
    std::function<void(CMessageBox&)> ClickWhenOpen(MessageBoxSlot slot) {
        // Needs NoteOpening to be in place, as the age is counted from "opened". The returned
        // script keeps no record of having clicked: it clicks again on each pump from 600 ms on,
        // until the box closes.
        return [this, slot](CMessageBox& box) {
            if (GetTickCount() - opened >= 600)
                ClickButton(box, slot);
        };
    }
    // Notes the time the box opened (in the first frame of its loop).
    void NoteOpening() {
        // The hook stays on the probe for the rest of the test and records only while "opened" is
        // zero. A test that shows several boxes has to set it back to zero before each one, or the
        // next box's age would be counted from the first box.
        probe->OnProcess = [this](shelltest::CProbeShell&) {
            ++frames;
            if (GetTopMessageBox() && opened == 0)
                opened = GetTickCount();
        };
    }

    // Handed out by address in SetUp, so it has to stay a member of the fixture that outlives each
    // box shown.
    CLoopServices Loop;
    CMessageShell manager;
    shelltest::CProbeShell* probe = nullptr;
    DWORD opened = 0;
    int frames = 0;
};

// What one slot is expected to hold. Result serves twice: it is the id the button must carry and
// the value Show must return when that button is clicked.
struct SlotButton {
    int Result; // 0: no button
    DWORD Label;
    int HotKey;
};

TEST_F(MessageBoxTest, EachStyleHasItsButtonsAndEachButtonReturnsItsResult) {
    const SlotButton none{0, 0, 0};
    const SlotButton ok{1, 29004, VK_RETURN}, cancel{2, 29001, VK_ESCAPE}, yes{6, 29007, VK_RETURN};
    // The same button can carry a different key in different styles. No takes Esc only where there
    // is no Cancel to take it (style 4), and Retry takes Enter in style 5 but not in style 9,
    // where Yes already has it.
    const SlotButton no{7, 29008, 0}, noEsc{7, 29008, VK_ESCAPE}, retry{4, 29013, VK_RETURN}, retryNoKey{4, 29013, 0};
    struct Case {
        DWORD Flags;
        SlotButton Slots[3];
    };
    // Slots are listed left, middle, right. Buttons fill from the right: a single one stands in
    // the right slot, two take the middle and the right. 0x13 must give the same buttons as 3, and
    // 0xFFFF0004 the same as 4.
    const Case cases[] = {
        {0, {none, none, ok}},         {1, {none, ok, cancel}},        {3, {yes, no, cancel}},
        {4, {none, yes, noEsc}},       {5, {none, retry, cancel}},     {6, {none, none, cancel}},
        {9, {yes, retryNoKey, cancel}}, {0x13, {yes, no, cancel}}, // higher bits are ignored
        {0xFFFF0004, {none, yes, noEsc}},
    };
    NoteOpening();
    for (const Case& c : cases) {
        // Each style is shown once for every button it has, so that each result is really returned
        // through the loop: style 3 opens three boxes, style 0 one, and the table as a whole 19.
        for (int slot = 0; slot < 3; ++slot) {
            if (c.Slots[slot].Result == 0)
                continue;
            SCOPED_TRACE(testing::Message() << "flags " << c.Flags << " slot " << slot);
            // Forgets the previous box, so that the probe notes the opening time of this one and
            // the counters cover this box alone.
            opened = 0;
            frames = 0;
            Loop.Pumped = 0;
            // The button checks run on every pump while the box waits, and the click is tried
            // after them, so the buttons are also checked right before the box closes.
            Loop.Script = [&](CMessageBox& box) {
                for (int s = 0; s < 3; ++s) {
                    CHighlightBtnShell* button = box.GetButton(static_cast<MessageBoxSlot>(s));
                    ASSERT_EQ(button != nullptr, c.Slots[s].Result != 0) << "slot " << s;
                    if (!button)
                        continue;
                    EXPECT_EQ(static_cast<int>(button->GetId()), c.Slots[s].Result);
                    EXPECT_EQ(button->GetLabel()->GetTextId(), c.Slots[s].Label);
                    EXPECT_EQ(button->GetHotKey(), c.Slots[s].HotKey);
                    EXPECT_EQ(button->GetParent(), &box);
                }
                // Builds a click script and calls it at once for this pump; it does nothing until
                // the box is 600 ms old.
                ClickWhenOpen(static_cast<MessageBoxSlot>(slot))(box);
            };
            EXPECT_EQ(manager.Show("Text", "Caption", c.Flags), c.Slots[slot].Result);
            EXPECT_GT(frames, 2) << "the tree kept running";
            // Reaching 600 ms at 50 ms a pump takes about 12 pumps, so a loop that works passes
            // this limit with plenty to spare.
            EXPECT_GT(Loop.Pumped, 2) << "messages kept being handled";
            EXPECT_EQ(GetTopMessageBox(), nullptr);
            EXPECT_EQ(GetFocusShell(), nullptr);
            // The two that remain are the probe and the child that the root had before the probe
            // was added; a third would be the box.
            EXPECT_EQ(root->GetChildCount(), 2) << "the box left the root";
        }
    }
}

TEST_F(MessageBoxTest, StylesWithoutButtonsCloseOnlyThroughCloseWaitBoxes) {
    for (DWORD flags : {2u, 7u, 8u, 10u, 15u}) {
        SCOPED_TRACE(flags);
        int passes = 0;
        Loop.Script = [&](CMessageBox& box) {
            for (int s = 0; s < 3; ++s)
                EXPECT_EQ(box.GetButton(static_cast<MessageBoxSlot>(s)), nullptr);
            // By this pump 20 x 50 ms = 1 s has gone by with the box still open. The count stays
            // at exactly 20 only if nothing closed the box earlier and the message closed it
            // without a further pump.
            if (++passes == 20) {
                MessageInput close;
                close.Code = GM_CLOSEWAITBOXES;
                // A message box lets the message pass, so the root reports it as not taken. The
                // please-wait box differs: it takes the same message and the root returns true.
                EXPECT_FALSE(root->OnMessage(&close)) << "the message goes on to every shell";
            }
        };
        // Cancel is the result although these styles have no Cancel button.
        EXPECT_EQ(manager.ShowBig(1u, 2u, flags), MessageBoxResult_Cancel);
        EXPECT_EQ(passes, 20);
    }
}

TEST_F(MessageBoxTest, AResultBeforeHalfASecondIsLostAndALaterOneClosesTheBox) {
    NoteOpening();
    std::vector<DWORD> clicks;
    Loop.Script = [&](CMessageBox& box) {
        // Before the probe has seen the box, the age would come out as the whole tick count, 1000
        // or more, and the second condition would click at once.
        if (opened == 0)
            return;
        const DWORD age = GetTickCount() - opened;
        // With pumps 50 ms apart this clicks at 100 ms, stays quiet while the list holds that
        // click, and clicks again at 700 ms. If the first click closed the box the list would hold
        // one entry; if the later one were lost too, each further pump would add another.
        if ((age >= 100 && clicks.empty()) || age >= 700) {
            clicks.push_back(age);
            ClickButton(box, MessageBoxSlot_Right);
        }
    };
    EXPECT_EQ(manager.Show("Text", "Caption", MessageBoxStyle_OK), MessageBoxResult_OK);
    ASSERT_EQ(clicks.size(), 2u) << "the early click did not close the box";
    EXPECT_LT(clicks[0], 500u);
}

TEST_F(MessageBoxTest, EnterAndEscPressTheButtonsThatCarryThem) {
    struct Case {
        DWORD Flags;
        int Key;
        int Result;
    };
    // Esc goes to No in a Yes/No box but to Cancel once there is a Cancel button, and Enter goes
    // to Yes or Retry where there is no OK.
    const Case cases[] = {
        {MessageBoxStyle_OK, VK_RETURN, MessageBoxResult_OK},
        {MessageBoxStyle_OKCancel, VK_ESCAPE, MessageBoxResult_Cancel},
        {MessageBoxStyle_YesNo, VK_RETURN, MessageBoxResult_Yes},
        {MessageBoxStyle_YesNo, VK_ESCAPE, MessageBoxResult_No},
        {MessageBoxStyle_YesNoCancel, VK_ESCAPE, MessageBoxResult_Cancel},
        {5, VK_RETURN, MessageBoxResult_Retry},
    };
    NoteOpening();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Flags << " key " << c.Key);
        opened = 0;
        Loop.Script = [&](CMessageBox& box) {
            // The key is sent only after the half second in which results are lost, and again on
            // each pump until the box closes. The test for zero keeps the age from being worked
            // out before the box was seen.
            if (opened != 0 && GetTickCount() - opened >= 600)
                PressKey(box, c.Key);
        };
        EXPECT_EQ(manager.Show(1u, "Caption", c.Flags), c.Result);
    }
}

TEST_F(MessageBoxTest, ShortTextsTakeTheSmallPanelAndLongOnesTheLargeOneCentredForTheBigBox) {
    struct Case {
        // The lengths 100 and 101 stand on either side of the change from the small panel to the
        // large one. The third case mixes the two: ShowBig places the box where a large one goes,
        // yet 100 characters still get the small panel.
        size_t Length;
        bool Big;
        DWORD Panel;
        CPoint Origin;
        // The text rectangle and the button corner are in screen coordinates and move with the
        // origin. For the small panel the button is always at +260, +163: 186 + 260 = 446 and 175
        // + 163 = 338, or 381 and 289 from the origin (121, 126).
        CRect Text;
        CPoint RightButton;
    };
    // The root is 800 x 600: a 427 x 250 box sits at (186, 175), a 558 x 348 one at (121, 126).
    const Case cases[] = {
        {100, false, 11144, CPoint(186, 175), CRect(216, 230, 556, 330), CPoint(446, 338)},
        {101, false, 11142, CPoint(121, 126), CRect(155, 198, 645, 418), CPoint(529, 411)},
        {100, true, 11144, CPoint(121, 126), CRect(151, 181, 491, 281), CPoint(381, 289)},
        {0, false, 11144, CPoint(186, 175), CRect(216, 230, 556, 330), CPoint(446, 338)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Length << (c.Big ? " big" : ""));
        const std::string text(c.Length, 'x');
        // The checks live in the script, so a Show that returned OK without a single pump would
        // have checked nothing; this flag shows that they ran.
        bool seen = false;
        Loop.Script = [&](CMessageBox& box) {
            seen = true;
            EXPECT_EQ(box.GetOrigin(), c.Origin);
            ASSERT_NE(box.GetPanel(), nullptr);
            animator::Drawable panel;
            box.GetPanel()->Describe(panel);
            EXPECT_EQ(panel.PictureId, c.Panel);
            EXPECT_EQ(panel.Rect.TopLeft(), c.Origin);
            EXPECT_TRUE(animator::MainAnimator()->IsRegistered(box.GetPanel()));
            EXPECT_EQ(box.GetText()->GetTextInfo()->GetRect(), c.Text);
            std::string shown;
            EXPECT_EQ(std::string(box.GetText()->GetText(shown)), text);
            EXPECT_EQ(std::string(box.GetCaption()->GetText(shown)), "Caption");
            EXPECT_EQ(CRect(box.GetButton(MessageBoxSlot_Right)->GetRect()).TopLeft(), c.RightButton);
            for (Animate* drawable : {static_cast<Animate*>(box.GetText()), static_cast<Animate*>(box.GetCaption())})
                EXPECT_EQ(drawable->GetSortOrder(), box.GetPanel()->GetSortOrder());
            // A code set straight on the box ends it without a click, so this test has no need to
            // wait for the opening time.
            box.SetExitCode(MessageBoxResult_OK);
        };
        if (c.Big)
            EXPECT_EQ(manager.ShowBig(text.c_str(), "Caption", MessageBoxStyle_OK), MessageBoxResult_OK);
        else
            EXPECT_EQ(manager.Show(text.c_str(), "Caption", MessageBoxStyle_OK), MessageBoxResult_OK);
        EXPECT_TRUE(seen);
    }
}

TEST_F(MessageBoxTest, ShowingTellsTheRootAndTheBoxSortsBeforeTheScreens) {
    // Drops what the root noted during set-up, so that the codes collected below belong to this
    // box.
    root->Messages.clear();
    Loop.Script = [&](CMessageBox& box) {
        EXPECT_EQ(root->GetFirstChild(), &box) << "layer 10 comes before the screens";
        EXPECT_EQ(box.GetLayer(), 10u);
        box.SetExitCode(MessageBoxResult_No);
    };
    EXPECT_EQ(manager.Show("Text", 5u, MessageBoxStyle_YesNo), MessageBoxResult_No);
    std::vector<int> codes;
    // The root notes other messages as well, so only the three of interest are kept. Comparing the
    // whole list then checks their order and that each came exactly once.
    for (const controltest::Note& n : root->Messages)
        if (n.Code == GM_MODALOPENED || n.Code == GM_MODALCLOSED || n.Code == GM_NET_POLLNOW)
            codes.push_back(n.Code);
    EXPECT_EQ(codes, (std::vector<int>{GM_MODALOPENED, GM_MODALCLOSED, GM_NET_POLLNOW}));
}

// A shell of the tree asks for a second box while the first waits: the inner one is on top, and
// GM_CLOSEWAITBOXES closes both.
// Where each drawable of the box stands in the main animator's drawing order (-1 when absent).
int DrawnAt(const Animate* drawable) {
    // The list runs from back to front, so a larger index means drawn later and therefore on top.
    // It is fetched anew on each call, because adding or removing a drawable shifts the positions.
    const std::vector<animator::Drawable> drawn = animator::GetDrawables();
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i].Animation == drawable)
            return static_cast<int>(i);
    return -1;
}
// Panel, text and caption come first, then the buttons that exist, so the list has 3 entries plus
// one per button: 4 for an OK box, 5 for OK and Cancel. The places hold only for the moment of the
// call.
std::vector<int> BoxDrawnAt(CMessageBox& box) {
    std::vector<int> at{DrawnAt(box.GetPanel()), DrawnAt(box.GetText()), DrawnAt(box.GetCaption())};
    for (MessageBoxSlot slot : {MessageBoxSlot_Left, MessageBoxSlot_Middle, MessageBoxSlot_Right})
        if (box.GetButton(slot))
            at.push_back(DrawnAt(dynamic_cast<Animate*>(box.GetButton(slot))));
    return at;
}

// A box is drawn over whatever is shown when it opens, whatever its depth (a modal dialog of the
// lobby stands at 39 to 41, and others may stand higher), and above a drawable at the page's
// highest depth that is added while it waits; a box opened inside it is drawn over it in turn.
TEST_F(MessageBoxTest, ABoxIsDrawnOverEverythingShownAndABoxInsideItOverIt) {
    auto* dialog = new AnimatedText(new TextInfo("dialog", CRect(0, 0, 800, 600), 10, 0, 0, 0xFFFFFFFF, false, 0.0f));
    // The animator must not delete these two drawables; the test keeps them and deletes them
    // itself at the end.
    dialog->AutoDelete(false);
    dialog->SetSortOrder(static_cast<SortOrder>(60));
    animator::MainAnimator()->AddAnimation(dialog);
    // Created now but added to the animator only from the script, when the outer box is already
    // waiting.
    auto* later = new AnimatedText(new TextInfo("later", CRect(0, 0, 800, 600), 10, 0, 0, 0xFFFFFFFF, false, 0.0f));
    later->AutoDelete(false);
    later->SetSortOrder(static_cast<SortOrder>(41));
    std::vector<int> outer, inner;
    int dialogAt = -1, laterAt = -1;
    // Hides the fixture's tick count of the same name; here it is a plain flag that tells the
    // outer box's first pump from the inner box's.
    bool opened = false;
    Loop.Script = [&](CMessageBox& box) {
        if (!opened) {
            // Set before the nested Show, whose loop calls this same script for the inner box.
            // That call has to take the other branch, or each box would open one more inside it.
            opened = true;
            animator::MainAnimator()->AddAnimation(later);
            outer = BoxDrawnAt(box);
            dialogAt = DrawnAt(dialog);
            laterAt = DrawnAt(later);
            EXPECT_EQ(manager.Show("Inner", "Caption", MessageBoxStyle_OK), MessageBoxResult_OK);
            box.SetExitCode(MessageBoxResult_OK);
        } else if (inner.empty()) {
            inner = BoxDrawnAt(box);
            // Set once, on the inner box's first pump, as the list is no longer empty afterwards.
            // The test so relies on a code set directly not being lost in the first half second,
            // as a click is.
            box.SetExitCode(MessageBoxResult_OK);
        }
    };
    EXPECT_EQ(manager.Show("Outer", "Caption", MessageBoxStyle_OKCancel), MessageBoxResult_OK);
    // Panel, text and caption with OK and Cancel make 5; the inner box has only OK and makes 4.
    ASSERT_EQ(outer.size(), 5u);
    ASSERT_EQ(inner.size(), 4u);
    // A drawable that is missing has place -1, which every box would beat, so the comparisons
    // below mean something only once both places are known to be real.
    ASSERT_GE(dialogAt, 0);
    ASSERT_GE(laterAt, 0);
    for (int at : outer) {
        EXPECT_GT(at, dialogAt) << "the outer box under what was shown";
        EXPECT_GT(at, laterAt) << "the outer box under what the page added while it waited";
    }
    // The inner box has to clear the highest part of the outer one, its buttons included, and not
    // just its panel.
    const int outerTop = *std::max_element(outer.begin(), outer.end());
    for (int at : inner)
        EXPECT_GT(at, outerTop) << "the inner box under the outer one";
    // Taken out of the animator before they are deleted, so that it is never left holding a
    // pointer to a deleted drawable.
    animator::MainAnimator()->RemoveAnimation(dialog);
    animator::MainAnimator()->RemoveAnimation(later);
    delete dialog;
    delete later;
}

TEST_F(MessageBoxTest, ABoxOpenedInsideAnotherIsOnTopAndCloseWaitBoxesEndsBoth) {
    CMessageBox* outer = nullptr;
    CMessageBox* inner = nullptr;
    std::optional<int> innerResult;
    int countAfterInner = -1;
    probe->OnProcess = [&](shelltest::CProbeShell&) {
        if (innerResult || !GetTopMessageBox())
            return;
        outer = GetTopMessageBox();
        // Marks the inner box as asked for before Show is called. The inner loop runs the tree's
        // frames, and with them this same hook, which would otherwise open another box on every
        // pass.
        innerResult = -1;
        innerResult = manager.Show("Inner", "Caption", MessageBoxStyle_OK);
        countAfterInner = GetMessageBoxCount();
        EXPECT_EQ(GetTopMessageBox(), outer);
    };
    Loop.Script = [&](CMessageBox& box) {
        // The outer box is left alone on purpose: it has to end through the message that was sent
        // while the inner one was on top.
        if (&box == outer)
            return;
        inner = &box;
        EXPECT_EQ(GetMessageBoxCount(), 2);
        EXPECT_EQ(GetFocusShell(), &box);
        MessageInput close;
        close.Code = GM_CLOSEWAITBOXES;
        root->OnMessage(&close);
    };
    // The outer box ends only after the inner Show has returned into the probe's hook, so both
    // results and the count of one box in between are known by now.
    EXPECT_EQ(manager.Show("Outer", "Caption", MessageBoxStyle_OKCancel), MessageBoxResult_Cancel);
    EXPECT_NE(inner, nullptr);
    EXPECT_EQ(innerResult, MessageBoxResult_Cancel);
    EXPECT_EQ(countAfterInner, 1) << "after the inner box closed only the outer one was left";
    EXPECT_EQ(GetMessageBoxCount(), 0);
}

TEST_F(MessageBoxTest, TheBlockingBoxRunsNoShellButDrawsAndTakesItsButtons) {
    NoteOpening();
    const int before = animator::MainAnimator()->GetFrameCount();
    // No shell runs here, so the probe cannot note the opening time and the script counts pumps
    // instead. The 20th comes at 1 s, past the half second in which a click is lost.
    int passes = 0;
    // Starts at -1 so that the expected 0 can only come from a script that ran.
    int framesSeen = -1;
    Loop.Script = [&](CMessageBox& box) {
        ++passes;
        framesSeen = frames;
        if (passes == 20)
            ClickButton(box, MessageBoxSlot_Right); // 1 s has passed: pumps advance the clock
    };
    EXPECT_EQ(manager.ShowBlocked("Text", 7u, MessageBoxStyle_YesNo), MessageBoxResult_No);
    EXPECT_EQ(passes, 20);
    EXPECT_EQ(framesSeen, 0) << "no shell ran while the box waited";
    EXPECT_GE(animator::MainAnimator()->GetFrameCount() - before, 20);
}

// A quit taken by the pump inside a box: nothing more can be pumped, so the box ends (Cancel);
// the quit is posted again for the loop outside.
TEST_F(MessageBoxTest, AQuitTakenInsideABoxEndsItAndIsPostedAgain) {
    for (bool blocking : {false, true}) {
        SCOPED_TRACE(blocking ? "blocking" : "plain");
        // Each round starts with fresh windowing, so the quit found below was posted by this
        // round's box.
        platform::ResetWindowing();
        Loop.Quit = true;
        // With no script, the quit is the only thing that can end the box.
        Loop.Script = nullptr;
        const int result = blocking ? manager.ShowBlocked(1u, 2u, MessageBoxStyle_OK)
                                    : manager.Show(1u, 2u, MessageBoxStyle_OK);
        EXPECT_EQ(result, MessageBoxResult_Cancel);
        MSG msg;
        ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, WM_QUIT);
    }
}

// The box lives on the manager's stack while the root holds it: a root that lets go of it (by
// removing it, or by removing it as a child that ended) must not delete it.
TEST_F(MessageBoxTest, ABoxTheRootLetsGoOfIsNeverDeletedAndEndsWithCancel) {
    // Each way leaves the box without its parent while its loop is still running on the stack
    // above: removed directly, marked as ended, or swept out together with all the other children.
    const std::function<void(CMessageBox&)> ways[] = {
        [this](CMessageBox& box) { root->RemoveChild(&box); },
        [](CMessageBox& box) { box.AddState(-1); }, // the next frame of the root removes it
        [this](CMessageBox&) { root->RemoveAllChildren(); },
    };
    for (const auto& letGo : ways) {
        if (!probe->GetParent()) {
            probe = Probe("probe");
            root->AddChild(probe);
        }
        bool done = false;
        Loop.Script = [&](CMessageBox& box) {
            // Lets go only once: should the loop pump again, the box may no longer be a child of
            // the root.
            if (!done) {
                done = true;
                letGo(box);
            }
        };
        // The style has only an OK button, so Cancel here comes from losing the root and not from
        // a press.
        EXPECT_EQ(manager.Show("Text", "Caption", MessageBoxStyle_OK), MessageBoxResult_Cancel);
        EXPECT_EQ(GetMessageBoxCount(), 0);
        EXPECT_EQ(GetFocusShell(), nullptr);
    }
}

TEST_F(MessageBoxTest, TheVoiceTipPlaysOnlyAFileOfTheTipsFolder) {
    struct Case {
        const char* Tip;
        bool Played;
    };
    // Only a bare file name gets through. A path separator, a drive, a lone "..", an empty name
    // and a null are each refused, and the box must still open and return its result.
    const Case cases[] = {
        {"putting.wav", true}, {"..\\..\\secret.wav", false}, {"../x.wav", false},
        {"C:\\x.wav", false},  {"", false},                    {nullptr, false},
        {"..", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Tip ? c.Tip : "(null)");
        Sounds().ClearRequests();
        Loop.Script = [](CMessageBox& box) { box.SetExitCode(MessageBoxResult_OK); };
        // Declared before the box, so it is destroyed after it and still in force while the box on
        // this stack goes away.
        CShellCallScope keepAlive;
        CMessageBox box(427, 250);
        EXPECT_EQ(box.ShowWithVoiceTip(c.Tip, "Text", "Caption", MessageBoxStyle_OK), MessageBoxResult_OK);
        std::vector<SoundRequest> files;
        // Other kinds of sound request may be made as well; only those that play a file count
        // here.
        for (const SoundRequest& r : Sounds().GetRequests())
            if (r.What == SoundRequest::PlayFile)
                files.push_back(r);
        ASSERT_EQ(files.size(), c.Played ? 1u : 0u);
        if (c.Played) {
            const std::string tail = "Data\\CaddieBook\\Tips\\putting.wav";
            // Checked first because the subtraction below is unsigned: with a shorter path it
            // would wrap to a huge position and substr would throw.
            ASSERT_GE(files[0].Path.size(), tail.size());
            EXPECT_EQ(files[0].Path.substr(files[0].Path.size() - tail.size()), tail);
            EXPECT_TRUE(files[0].Flag);
        }
    }
}

TEST(MessageShellWithoutRoot, FallsBackToTheEnginesOwnBox) {
    // Without a root there is no tree to put a box in, so both calls have to reach the handler and
    // hand its answer back unchanged.
    SetRootShell(nullptr);
    std::vector<std::string> shown;
    SetMBHandler([&](const std::string& text, const std::string& title, DWORD) {
        shown.push_back(text + "/" + title);
        return MessageBoxResult_Yes;
    });
    CMessageShell manager;
    EXPECT_EQ(manager.Show("Text", "Title", MessageBoxStyle_YesNo), MessageBoxResult_Yes);
    EXPECT_EQ(manager.ShowBlocked("Blocked", "Title", MessageBoxStyle_YesNo), MessageBoxResult_Yes);
    // The handler refers to the local list, so it is replaced by an empty one before that list
    // goes out of scope.
    SetMBHandler(MessageBoxHandler());
    EXPECT_EQ(shown, (std::vector<std::string>{"Text/Title", "Blocked/Title"}));
    EXPECT_EQ(GetMessageBoxCount(), 0);
}

} // namespace
