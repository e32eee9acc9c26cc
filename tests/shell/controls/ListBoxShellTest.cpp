// List boxes driven through their screen's routing: filling, scrolling by the bar and the arrow
// keys, choosing by the mouse, double clicks, groups of lists, the clipboard, hiding and
// disabling with the bar following, and the graphic and icon lists' pictures per line.
#include <string>
#include <vector>

#include "interfaces/Animator.h"
#include "platform/Input.h"
#include "shell/controls/GraphicListBoxShell.h"
#include "shell/controls/IconListBoxShell.h"
#include "shell/controls/RecordingScreen.h"
#include "shell/controls/ScrollBarShell.h"

namespace controltest {
namespace {

// Builds real list boxes on a recording screen, feeds mouse and key input in at the root and
// checks what comes out: the selection, the top line, the item values, the commands noted in the
// page's States and the pictures the animator would draw. The fixtures create a list, add it to
// the page and then fill it; from there the page owns it, and a test that wants it gone early uses
// RemoveControl. Commands run during the input call itself, so counts are checked right after a
// click. A change the list learns by polling its bar needs a Frame first. The graphic and icon
// lists reuse the same fixture and compare pictures slot by slot.
constexpr int kListCommand = 700;
constexpr int kDoubleClickCommand = 701;
// 10 lines of 20 pixels in view; the bar stands right of it.
const CRect kListRect(100, 100, 400, 300);
// The list rectangle is 200 pixels high, so this step gives exactly 10 lines in view. The expected
// top lines, slot vectors and picture counts below all rest on that 10.
constexpr int kLineStep = 20;

// The y of the middle of the slot-th line in view.
int SlotY(int slot) { return kListRect.top + slot * kLineStep + kLineStep / 2; }

// Gives the list an explicit line step, so that SlotY's arithmetic and the list's own layout
// agree. The info is handed to the list's constructor and not deleted by the tests.
ListBoxInfo* MakeInfo(CRect rect = kListRect) {
    auto* info = new ListBoxInfo("", rect, 12, 0, 0xFFFFFF, 0xFFFFFFFF, false);
    info->SetLineOffset(kLineStep);
    return info;
}

// Registration with the animator and IsShown are separate conditions: a picture must meet both to
// be seen, which is why SlotPictures asks for each.
bool IsRegistered(const Animate* animation) { return animator::MainAnimator()->IsRegistered(animation); }

// The pictures of the id on screen (registered and shown), in draw order.
std::vector<animator::Drawable> ListBoxShellPicturesOnScreen(DWORD pictureId) {
    // The drawables are copied into the result, so a vector kept by a test still describes the
    // moment it was taken, whatever the list does afterwards.
    std::vector<animator::Drawable> found;
    for (const animator::Drawable& d : animator::GetDrawables())
        if (d.Kind == animator::DrawableKind::Picture && d.PictureId == pictureId && d.IsOnScreen())
            found.push_back(d);
    return found;
}

class ListBoxTest : public ScreenFixture {
protected:
    CListBoxShell* AddList(int lines, ControlGroupCell* group = nullptr, CRect rect = kListRect) {
        auto* list = new CListBoxShell(page, MakeInfo(rect), kListCommand, 1052, group, 1.0f, 1.0f, 0, 1.0f);
        page->AddControl(list, true);
        for (int i = 0; i < lines; ++i) {
            list->AddString(("line " + std::to_string(i)).c_str());
            list->SetItemValue(i, 100 + i);
        }
        return list;
    }
    // One frame of the screen: the list polls its bar.
    void Frame() { root->Process(); }
    // Moves the pointer without pressing, which is what lets the list take keys. Slot 0 is used
    // because it lies inside the list whatever its scroll position.
    void HoverList() { MouseAt(WM_MOUSEMOVE, 200, SlotY(0)); }
    // The qualified call goes straight to AnimatedList's version and passes by any override in the
    // list box. The result is the chosen line's index, or -1 when nothing is chosen.
    static int Selected(CListBoxShell* list) { return list->AnimatedList::GetSelection(0); }

    ControlGroupCell cell = nullptr; // a screen's variable: it outlives the screen's lists
};

TEST_F(ListBoxTest, IsALayerFourControlWhoseRectIsItsTextAndWhoseBarStandsRightOfIt) {
    CListBoxShell* list = AddList(3);
    EXPECT_EQ(list->GetLayer(), 4u);
    EXPECT_EQ(list->GetClickSound(), InterfaceSound_ListClick);
    EXPECT_EQ(CRect(list->GetRect()), kListRect);
    CScrollBarShell* bar = list->GetScrollBar();
    // An ASSERT and not an EXPECT, because the checks after it go through the pointer.
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetParent(), page);
    EXPECT_EQ(CRect(bar->GetRect()).left, kListRect.right);
    EXPECT_TRUE(bar->IsControlShown());
    EXPECT_EQ(bar->GetCommandTarget(), list);
    EXPECT_TRUE(IsRegistered(list));
}

// With 30 lines and 10 in view the top line runs from 0 to 20, so one line is 1/20 of the bar's
// range. The steps build on each other: each expected top line starts from where the step before
// left the list.
TEST_F(ListBoxTest, FilledScrolledAndChosenReportsItsSelectionCommand) {
    CListBoxShell* list = AddList(30);
    Frame();

    // The arrow keys scroll while the mouse is over the list.
    HoverList();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(KeyIn(WM_KEYDOWN, VK_DOWN));
    EXPECT_EQ(list->GetTopLine(), 3);
    // Three lines down out of 20 possible gives 0.15: the keys move the bar along with the text.
    EXPECT_FLOAT_EQ(list->GetScrollBar()->GetScrollPosition(), 3.0f / 20.0f);
    EXPECT_TRUE(KeyIn(WM_KEYDOWN, VK_UP));
    EXPECT_EQ(list->GetTopLine(), 2);

    // A press below the thumb scrolls one line through the bar.
    CScrollBarShell* bar = list->GetScrollBar();
    const CRect barRect(bar->GetRect());
    // The bar ends at y 300, so this press lands at 290, over the down arrow. No Frame follows
    // before the check: the bar's command reaches the list during the press.
    MouseAt(WM_LBUTTONDOWN, barRect.left + 5, barRect.bottom - 10, MK_LBUTTON);
    MouseAt(WM_LBUTTONUP, barRect.left + 5, barRect.bottom - 10);
    EXPECT_EQ(list->GetTopLine(), 3);

    // The second line in view is line 4: chosen, its command and its value.
    Sounds().ClearRequests();
    Click(200, SlotY(1));
    EXPECT_EQ(Selected(list), 4);
    EXPECT_EQ(page->Count(kListCommand), 1);
    EXPECT_EQ(list->GetSelectedValue(), 104);
    EXPECT_EQ(Played(), std::vector<int>{InterfaceSound_ListClick});
    EXPECT_EQ(page->GetFocusChild(), list);

    // The last line by dragging the thumb to the bottom, then chosen.
    const CRect thumb(bar->GetThumbRect());
    MouseAt(WM_LBUTTONDOWN, thumb.left + 2, thumb.top + 2, MK_LBUTTON);
    MouseAt(WM_MOUSEMOVE, thumb.left + 2, barRect.bottom, MK_LBUTTON);
    MouseAt(WM_LBUTTONUP, thumb.left + 2, barRect.bottom);
    EXPECT_EQ(list->GetTopLine(), 20);
    Click(200, SlotY(9));
    EXPECT_EQ(list->GetSelectedValue(), 129);
    EXPECT_EQ(page->Count(kListCommand), 2);
}

TEST_F(ListBoxTest, KeysScrollOnlyWhileTheMouseIsOverAndTheWheelNever) {
    CListBoxShell* list = AddList(30);
    EXPECT_FALSE(KeyIn(WM_KEYDOWN, VK_DOWN));
    EXPECT_EQ(list->GetTopLine(), 0);
    HoverList();
    EXPECT_TRUE(list->IsMouseOver());
    // The input is built by hand because MouseAt has no parameter for the wheel delta. -120 is one
    // notch towards the user, a scroll down in other Windows lists; here the root reports it as
    // not taken.
    MouseInput wheel = Mouse(WM_MOUSEWHEEL, 200, SlotY(0));
    wheel.WheelDelta = -120;
    EXPECT_FALSE(root->OnMouse(&wheel));
    EXPECT_EQ(list->GetTopLine(), 0);
    // This point is outside both the list and its bar, which ends at x 421, so the list loses the
    // mouse and the same key is refused again.
    MouseAt(WM_MOUSEMOVE, 600, 500);
    EXPECT_FALSE(list->IsMouseOver());
    EXPECT_FALSE(KeyIn(WM_KEYDOWN, VK_DOWN));
    EXPECT_EQ(list->GetTopLine(), 0);
}

TEST_F(ListBoxTest, PressesThatChooseNothingSendNothing) {
    struct Case {
        const char* Name;
        bool SelectionEnabled;
        int Lines;
        int Slot;
    };
    // The first case presses on a line that exists, so just the switch can stop the choice. The
    // second presses at y 230 while three lines fill the list down to y 160: inside the rectangle,
    // but on no line.
    for (const Case& c : {Case{"selection disabled", false, 5, 1}, Case{"below the last line", true, 3, 6}}) {
        SCOPED_TRACE(c.Name);
        page->States.clear();
        CListBoxShell* list = AddList(c.Lines);
        list->EnableSelection(c.SelectionEnabled);
        Click(200, SlotY(c.Slot));
        EXPECT_EQ(Selected(list), -1);
        EXPECT_EQ(list->GetSelectedValue(), -1);
        EXPECT_EQ(page->Count(kListCommand), 0);
        // Removing the list before the next round matters: both cases use the same rectangle, and
        // a list left behind would take part in the next click.
        page->RemoveControl(list, true);
    }
}

// The first click sends the list command once. The double click with its own command set adds
// nothing to that count, so the final 2 is made up of the first click and the last double click.
TEST_F(ListBoxTest, DoubleClickSendsItsCommandWithoutMovingTheSelection) {
    CListBoxShell* list = AddList(5);
    Click(200, SlotY(1));
    list->SetDoubleClickCommand(kDoubleClickCommand);
    MouseAt(WM_LBUTTONDBLCLK, 200, SlotY(3), MK_LBUTTON);
    EXPECT_EQ(page->Count(kDoubleClickCommand), 1);
    EXPECT_EQ(Selected(list), 1);

    // Without one a double click chooses like a press.
    list->SetDoubleClickCommand(0);
    MouseAt(WM_LBUTTONDBLCLK, 200, SlotY(3), MK_LBUTTON);
    EXPECT_EQ(Selected(list), 3);
    EXPECT_EQ(page->Count(kListCommand), 2);
}

// Both lists get the address of the same cell, and it holds the list that has the selection.
// Choosing in one list clears the other through it. The second list starts at x 450, clear of the
// first one's bar, so each click meets one list.
TEST_F(ListBoxTest, ListsOfAGroupKeepOneSelection) {
    CListBoxShell* first = AddList(5, &cell);
    CListBoxShell* second = AddList(5, &cell, CRect(450, 100, 700, 300));
    Click(200, SlotY(2));
    EXPECT_EQ(cell, first);
    Click(500, SlotY(4));
    EXPECT_EQ(Selected(first), -1);
    EXPECT_EQ(Selected(second), 4);
    EXPECT_EQ(cell, second);

    // The cell never holds a list that has gone.
    page->RemoveControl(second, true);
    EXPECT_EQ(cell, nullptr);
    Click(200, SlotY(1));
    EXPECT_EQ(cell, first);
}

TEST_F(ListBoxTest, CtrlCCopiesTheSelectedLineWhileTheMouseIsOver) {
    CListBoxShell* list = AddList(5);
    Click(200, SlotY(2));
    HoverList();
    KeyIn(WM_CHAR, 3);
    std::string copied = "<none>";
    CAnimatedControlShell::PasteFromClipboard(copied);
    EXPECT_EQ(copied, "line 2");
    (void)list;
}

// Hiding and disabling are kept apart. Showing a hidden list leaves it enabled when it was enabled
// before, but a list disabled while out of sight has to remember that and come back disabled.
TEST_F(ListBoxTest, HiddenOrDisabledListTakesNoInputAndItsBarFollows) {
    CListBoxShell* list = AddList(30);
    CScrollBarShell* bar = list->GetScrollBar();
    page->HideControl(list);
    EXPECT_FALSE(list->IsShown());
    EXPECT_FALSE(bar->IsControlShown());
    Click(200, SlotY(1));
    EXPECT_EQ(page->Count(kListCommand), 0);

    page->ShowControl(list);
    EXPECT_TRUE(list->IsShown());
    EXPECT_TRUE(bar->IsControlShown());
    EXPECT_FALSE(list->IsDisabled());
    EXPECT_FALSE(bar->IsDisabled());

    list->Disable();
    EXPECT_TRUE(bar->IsDisabled());
    Click(200, SlotY(1));
    // The pointer is put over the list first, so that the refused key is due to the disabling and
    // not to the mouse being elsewhere.
    HoverList();
    EXPECT_FALSE(KeyIn(WM_KEYDOWN, VK_DOWN));
    EXPECT_EQ(page->Count(kListCommand), 0);

    // Disabled while hidden: it comes back disabled.
    list->Enable();
    page->HideControl(list);
    list->Disable();
    page->ShowControl(list);
    EXPECT_TRUE(list->IsDisabled());
}

// EnableScrollBar is followed by a Frame each time, because the bar is hidden or shown when the
// list polls it and the check would otherwise depend on the moment of the call.
TEST_F(ListBoxTest, SwitchedOffBarHidesAtTheNextPoll) {
    CListBoxShell* list = AddList(30);
    Frame();
    list->EnableScrollBar(false);
    Frame();
    EXPECT_FALSE(list->GetScrollBar()->IsControlShown());
    list->EnableScrollBar(true);
    Frame();
    EXPECT_TRUE(list->GetScrollBar()->IsControlShown());
}

TEST_F(ListBoxTest, OnlyTheEmptyTextClearsLinesAndValues) {
    CListBoxShell* list = AddList(5);
    list->SetSelection(3, true);
    list->SetText("other");
    EXPECT_EQ(list->GetNumLines(), 5);
    EXPECT_EQ(list->GetSelectedValue(), 103);
    list->SetText("");
    EXPECT_EQ(list->GetNumLines(), 0);
    EXPECT_EQ(list->GetItemValueCount(), 0);
    EXPECT_EQ(list->GetSelectedValue(), -1);
}

TEST_F(ListBoxTest, SetPositionMovesTheListAndItsBar) {
    CListBoxShell* list = AddList(5);
    list->SetPosition(POINT{50, 60}, SIZE{300, 200});
    EXPECT_EQ(CRect(list->GetRect()), CRect(50, 60, 350, 260));
    EXPECT_EQ(CRect(list->GetScrollBar()->GetRect()).left, 350);
    EXPECT_EQ(CRect(list->GetScrollBar()->GetRect()).top, 60);
    Click(100, 60 + kLineStep + 5);
    EXPECT_EQ(Selected(list), 1);
}

TEST_F(ListBoxTest, ScreenThatGoesTakesItsListsAndBarsAlong) {
    // Every order in which a screen and its lists can go leaves nothing behind (the sanitizers
    // see a second delete).
    CListBoxShell* list = AddList(30);
    page->RemoveControl(list, true);
    EXPECT_FALSE(animator::FindButton(ScrollCmd_Up).has_value()); // the bar went too

    AddList(30);
    AddList(30, nullptr, CRect(450, 100, 700, 300));
    // Two lists with their bars are still on the page here. Removing the page destroys them with
    // it, and the pointer is cleared so that nothing reaches the deleted screen through the
    // fixture.
    root->RemoveChild(page);
    page = nullptr;
}

TEST_F(ListBoxTest, ListRemovedWhileItsCommandRunsGoesSafely) {
    CListBoxShell* list = AddList(5);
    // The page runs OnState inside the click, so the list is deleted while its own press is still
    // being handled and must not touch its members on the way back. The null check keeps a
    // repeated command from removing it twice. The state is noted before OnState runs, hence the
    // count of 1.
    page->OnState = [&](int state) {
        if (state == kListCommand && list) {
            page->RemoveControl(list, true);
            list = nullptr;
        }
    };
    Click(200, SlotY(1));
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(page->Count(kListCommand), 1);
}

// --- Graphic list -----------------------------------------------------------------------------

constexpr int kFirstPicture = 3001;  // flag 1
constexpr int kSecondPicture = 3002; // flag 0
// On the right side the pictures take x 370 to 400 of the list's rectangle; on the left side the
// text moves over by this width instead.
constexpr int kColumnWidth = 30;

class GraphicListTest : public ListBoxTest {
protected:
    // The line step goes to the constructor here, so the info is built without SetLineOffset. New
    // lines start with the first picture, flag 1.
    CGraphicListBoxShell* AddGraphic(int lines, bool right = true) {
        auto* info = new ListBoxInfo("", kListRect, 12, 0, 0xFFFFFF, 0xFFFFFFFF, false);
        auto* list = new CGraphicListBoxShell(page, info, kListCommand, kFirstPicture, kSecondPicture, kColumnWidth,
                                              kLineStep, right ? 1 : 0, 1052, nullptr, 1.0f, 1.0f);
        page->AddControl(list, true);
        for (int i = 0; i < lines; ++i)
            list->AddLine(("player " + std::to_string(i)).c_str());
        return list;
    }
    // The picture each slot in view shows: 1 first, 0 second, -1 none.
    static std::vector<int> SlotPictures(CGraphicListBoxShell* list) {
        std::vector<int> shown;
        // Walks the slots in view and not the lines, so after scrolling entry 0 belongs to the top
        // line. With 4 lines the last 6 of the 10 entries are -1.
        for (int slot = 0; slot < list->GetVisibleLines(); ++slot) {
            Animate* picture = list->GetShownPicture(slot);
            if (!picture || !picture->IsShown() || !IsRegistered(picture))
                shown.push_back(-1);
            else {
                animator::Drawable drawn;
                picture->Describe(drawn);
                shown.push_back(drawn.PictureId == static_cast<DWORD>(kFirstPicture) ? 1 : 0);
            }
        }
        return shown;
    }
    static int ColumnX() { return kListRect.right - kColumnWidth + 5; }
};

TEST_F(GraphicListTest, PressInThePictureColumnTogglesThatLineAndReportsTwice) {
    CGraphicListBoxShell* list = AddGraphic(4);
    list->EnableImageToggle(true);
    EXPECT_EQ(SlotPictures(list), (std::vector<int>{1, 1, 1, 1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(ListBoxShellPicturesOnScreen(kFirstPicture).size(), 4u);
    EXPECT_EQ(ListBoxShellPicturesOnScreen(kFirstPicture)[0].Rect.left, kListRect.right - kColumnWidth);

    Click(ColumnX(), SlotY(2));
    EXPECT_EQ(Selected(list), 2);
    EXPECT_EQ(page->Count(kListCommand), 2);
    EXPECT_EQ(list->GetLineImage(2), 0);
    EXPECT_EQ(SlotPictures(list), (std::vector<int>{1, 1, 0, 1, -1, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(list->TakeImageToggled());
    EXPECT_FALSE(list->TakeImageToggled());

    // A press on the text chooses without toggling; a double click in the column is not the list's.
    Click(150, SlotY(1));
    EXPECT_EQ(list->GetLineImage(1), 1);
    EXPECT_FALSE(list->TakeImageToggled());
    EXPECT_FALSE(MouseAt(WM_LBUTTONDBLCLK, ColumnX(), SlotY(1), MK_LBUTTON));
}

TEST_F(GraphicListTest, PressesThatDoNotPickALineToggleNothing) {
    CGraphicListBoxShell* list = AddGraphic(3);
    Click(ColumnX(), SlotY(1)); // toggling off
    EXPECT_EQ(list->GetLineImage(1), 1);
    list->EnableImageToggle(true);
    Click(ColumnX(), SlotY(0));
    EXPECT_EQ(list->GetLineImage(0), 0);
    Click(ColumnX(), SlotY(5)); // below the last line: line 0 stays as it is
    EXPECT_EQ(list->GetLineImage(0), 0);
    list->EnableSelection(false);
    Click(ColumnX(), SlotY(0));
    EXPECT_EQ(list->GetLineImage(0), 0);
}

TEST_F(GraphicListTest, ScrollingSwapsThePicturesToTheLinesInView) {
    CGraphicListBoxShell* list = AddGraphic(15);
    EXPECT_TRUE(list->SetLineSecondImage(12));
    EXPECT_TRUE(list->SetLineSecondImage(3));
    EXPECT_EQ(SlotPictures(list), (std::vector<int>{1, 1, 1, 0, 1, 1, 1, 1, 1, 1}));
    HoverList();
    for (int i = 0; i < 3; ++i)
        KeyIn(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(list->GetTopLine(), 3);
    EXPECT_EQ(SlotPictures(list), (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(ListBoxShellPicturesOnScreen(kSecondPicture).size(), 2u);
    EXPECT_EQ(ListBoxShellPicturesOnScreen(kFirstPicture).size(), 8u);
}

TEST_F(GraphicListTest, ClearedAndRefilledShowsNoStaleMarks) {
    CGraphicListBoxShell* list = AddGraphic(6);
    list->SetLineSecondImage(1);
    list->SetLineSecondImage(4);
    list->SetText("");
    EXPECT_EQ(list->GetLineCount(), 0);
    EXPECT_TRUE(ListBoxShellPicturesOnScreen(kFirstPicture).empty());
    EXPECT_TRUE(ListBoxShellPicturesOnScreen(kSecondPicture).empty());
    for (int i = 0; i < 6; ++i)
        list->AddLine("again");
    EXPECT_EQ(list->GetLineImage(1), 1);
    EXPECT_EQ(list->GetLineImage(4), 1);
    EXPECT_EQ(SlotPictures(list), (std::vector<int>{1, 1, 1, 1, 1, 1, -1, -1, -1, -1}));
    EXPECT_TRUE(ListBoxShellPicturesOnScreen(kSecondPicture).empty());
}

// Setting and toggling go by the number of lines, but reading goes by the room for flags: with 2
// lines, index 5 answers 1 and 100 answers -1. Once there are 150 lines the room has grown to 200,
// so 199 answers and 200 does not.
TEST_F(GraphicListTest, LinesOutsideTheListAreRefusedAndTheFlagsGrow) {
    CGraphicListBoxShell* list = AddGraphic(2);
    EXPECT_FALSE(list->SetLineFirstImage(-1));
    EXPECT_FALSE(list->SetLineSecondImage(2));
    list->ToggleLineImage(5);
    EXPECT_EQ(list->GetLineImage(5), 1);
    EXPECT_EQ(list->GetLineImage(-1), -1);
    EXPECT_EQ(list->GetLineImage(100), -1);
    for (int i = 2; i < 150; ++i)
        list->AddLine("more");
    EXPECT_TRUE(list->SetLineSecondImage(149));
    EXPECT_EQ(list->GetLineImage(149), 0);
    EXPECT_EQ(list->GetLineImage(199), 1);
    EXPECT_EQ(list->GetLineImage(200), -1);
}

TEST_F(GraphicListTest, PicturesFollowTheListHiddenShownAndMoved) {
    CGraphicListBoxShell* list = AddGraphic(3, false);
    // Pictures on the left: the text starts right of the column.
    EXPECT_EQ(CRect(list->GetRect()).left, kListRect.left + kColumnWidth);
    EXPECT_EQ(ListBoxShellPicturesOnScreen(kFirstPicture)[0].Rect.left, kListRect.left);
    page->HideControl(list);
    EXPECT_TRUE(ListBoxShellPicturesOnScreen(kFirstPicture).empty());
    list->AddLine("while hidden");
    EXPECT_TRUE(ListBoxShellPicturesOnScreen(kFirstPicture).empty());
    page->ShowControl(list);
    EXPECT_EQ(ListBoxShellPicturesOnScreen(kFirstPicture).size(), 4u);

    // The text moves to (140, 120), and the pictures must follow to x 110, one column width left
    // of it. The line added afterwards checks that a new picture is placed by the moved list and
    // not by the old rectangle.
    list->MoveAnim(kListRect.left + kColumnWidth + 10, kListRect.top + 20, 0, 0, CPoint(0, 0),
                   boost::function<void()>());
    list->AddLine("after the move");
    const std::vector<animator::Drawable> moved = ListBoxShellPicturesOnScreen(kFirstPicture);
    ASSERT_EQ(moved.size(), 5u);
    for (std::size_t i = 0; i < moved.size(); ++i) {
        EXPECT_EQ(moved[i].Rect.left, kListRect.left + 10);
        EXPECT_EQ(moved[i].Rect.top, kListRect.top + 22 + static_cast<int>(i) * kLineStep);
    }
}

// --- Icon list --------------------------------------------------------------------------------

constexpr int kFirstIcon = 4000;
constexpr int kLastIcon = 4009;

TEST_F(ListBoxTest, IconListShowsEachLinesIconOrNone) {
    auto* info = new ListBoxInfo("", kListRect, 12, 0, 0xFFFFFF, 0xFFFFFFFF, false);
    auto* list = new CIconListBoxShell(page, info, kListCommand, kFirstIcon, kLastIcon, 24, kLineStep, 1052, nullptr,
                                       1.0f, 1.0f);
    page->AddControl(list, true);
    EXPECT_EQ(CRect(list->GetRect()).left, kListRect.left + 24);
    EXPECT_EQ(list->AddLine("no icon", 0), 0);
    EXPECT_EQ(list->AddLine("three", 4003), 1);
    list->AddString("plain");
    for (int i = 3; i < 12; ++i)
        list->AddLine("five", 4005);
    EXPECT_FALSE(IsRegistered(list->GetIconSlot(0)));
    EXPECT_FALSE(IsRegistered(list->GetIconSlot(2)));
    ASSERT_EQ(ListBoxShellPicturesOnScreen(4003).size(), 1u);
    EXPECT_EQ(ListBoxShellPicturesOnScreen(4003)[0].Rect.left, kListRect.left);
    EXPECT_EQ(ListBoxShellPicturesOnScreen(4003)[0].Rect.top, kListRect.top + kLineStep);
    EXPECT_EQ(ListBoxShellPicturesOnScreen(4005).size(), 7u);

    // Two lines down: the slots show lines 2 to 11.
    HoverList();
    KeyIn(WM_KEYDOWN, VK_DOWN);
    KeyIn(WM_KEYDOWN, VK_DOWN);
    EXPECT_TRUE(ListBoxShellPicturesOnScreen(4003).empty());
    EXPECT_FALSE(IsRegistered(list->GetIconSlot(0)));
    EXPECT_EQ(ListBoxShellPicturesOnScreen(4005).size(), 9u);

    page->HideControl(list);
    EXPECT_TRUE(ListBoxShellPicturesOnScreen(4005).empty());
    // Clearing while hidden empties the slots too, so showing the list again cannot bring back an
    // old icon.
    list->SetText("");
    EXPECT_EQ(list->GetIconSlot(1), nullptr);
    page->ShowControl(list);
    list->AddLine("again", 0);
    EXPECT_FALSE(IsRegistered(list->GetIconSlot(0)));
}

} // namespace
} // namespace controltest
