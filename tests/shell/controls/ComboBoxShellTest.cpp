// Drop-down lists built by CreateComboBox, driven as the main window drives them: input goes to
// the top of the focus stack while a list is open, else through the root. Opening, choosing by
// the mouse and after scrolling by the keys, closing without a choice, the focus stack, closing
// when disabled, hidden or removed, the drop button's hover state, moving, and the builder's
// sizes and refusal of unknown styles.
#include <string>

#include "interfaces/AnimatedButton.h"
#include "interfaces/Animator.h"
#include "platform/Input.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/RecordingScreen.h"
#include "shell/controls/ScrollBarShell.h"

namespace controltest {
namespace {

constexpr int kComboCommand = 640;
// Style 0 at (100, 100), scales 1.0: closed (100, 100)-(244, 141), open (100, 100)-(199, 267),
// lines 15 apart, 11 of them in view while open.
constexpr int kLeft = 100;
constexpr int kTop = 100;
constexpr int kComboBoxShellLineStep = 15;
constexpr int kOpenLines = 11;

int LineY(int slot) { return kTop + slot * kComboBoxShellLineStep + kComboBoxShellLineStep / 2; }

bool ComboBoxShellOnScreen(const Animate* animation) {
    return animation && animator::MainAnimator()->IsRegistered(animation) && animation->IsShown();
}

class ComboBoxTest : public ScreenFixture {
protected:
    void TearDown() override {
        // Nothing may stay on the focus stack once the screen is gone.
        delete root;
        root = nullptr;
        EXPECT_EQ(GetFocusShell(), nullptr);
        platform::ResetClipboard();
        shelltest::ShellFixture::TearDown();
    }

    ComboBoxShell* AddCombo(int lines, unsigned style = 0, bool upward = false, int x = kLeft, int y = kTop) {
        ComboBoxShell* combo = CreateComboBox(page, style, 0, kComboCommand, x, y, 1.0f, 1.0f, upward, true);
        EXPECT_NE(combo, nullptr);
        page->AddControl(combo, true);
        for (int i = 0; i < lines; ++i) {
            combo->AddString(("choice " + std::to_string(i)).c_str());
            combo->SetItemValue(i, 100 + i);
        }
        return combo;
    }
    // As the main window routes them: the open list on the focus stack takes everything.
    bool Route(int message, int x, int y, int buttons = 0) {
        MouseInput input = Mouse(message, x, y, buttons);
        if (CShell* focus = GetFocusShell()) {
            focus->PointFromScreen(&input.Point);
            focus->PointToParent(&input.Point);
            return focus->OnMouse(&input);
        }
        return root->OnMouse(&input);
    }
    void Press(int x, int y) {
        Route(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        Route(WM_LBUTTONUP, x, y);
    }
    void KeyDown(int vk) {
        KeyboardInput input = Key(WM_KEYDOWN, vk);
        if (CShell* focus = GetFocusShell())
            focus->OnKey(&input);
        else
            root->OnKey(&input);
    }
    static int Selected(ComboBoxShell* combo) { return combo->AnimatedList::GetSelection(0); }
};

TEST_F(ComboBoxTest, OpensTakesAChoiceByTheMouseReportsItAndCloses) {
    ComboBoxShell* combo = AddCombo(5);
    CScrollBarShell* bar = combo->GetScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(combo->IsExpanded());
    EXPECT_FALSE(bar->IsControlShown()) << "a closed box shows no bar";
    EXPECT_TRUE(ComboBoxShellOnScreen(combo->GetDropButton()));
    EXPECT_TRUE(ComboBoxShellOnScreen(combo->GetDecoration()));
    EXPECT_FALSE(ComboBoxShellOnScreen(combo->GetFramePicture()));

    Press(150, LineY(0));
    EXPECT_TRUE(combo->IsExpanded());
    EXPECT_EQ(GetFocusShell(), combo);
    EXPECT_EQ(Played(), std::vector<int>{InterfaceSound_ListClick});
    EXPECT_TRUE(page->States.empty()) << "opening chooses nothing";
    EXPECT_TRUE(ComboBoxShellOnScreen(combo->GetFramePicture()));
    const CRect open = combo->GetComboInfo()->GetExpandedRect();
    EXPECT_EQ(open, CRect(100, 100, 244, 267)) << "as wide as the box";
    EXPECT_FALSE(bar->IsControlShown()) << "every line shows: nothing to scroll";

    Press(150, LineY(3));
    EXPECT_EQ(page->States, std::vector<int>{kComboCommand});
    EXPECT_EQ(combo->GetSelectedValue(), 103);
    EXPECT_FALSE(combo->IsExpanded());
    EXPECT_EQ(GetFocusShell(), nullptr);
    EXPECT_FALSE(ComboBoxShellOnScreen(combo->GetFramePicture()));
    EXPECT_FALSE(bar->IsControlShown());
    EXPECT_EQ(CRect(combo->CShell::GetRect()), CRect(100, 100, 244, 141)) << "the closed box again";

    // Open again and press beside the list, level with one of its lines: it closes without a
    // choice.
    page->States.clear();
    Press(150, LineY(0));
    ASSERT_EQ(GetFocusShell(), combo);
    Press(600, LineY(2));
    EXPECT_FALSE(combo->IsExpanded());
    EXPECT_EQ(GetFocusShell(), nullptr);
    EXPECT_TRUE(page->States.empty());
    EXPECT_EQ(combo->GetSelectedValue(), 103);
    // A press on the open list below its last line closes it and keeps the choice as well.
    Press(150, LineY(0));
    Press(150, LineY(8));
    EXPECT_FALSE(combo->IsExpanded());
    EXPECT_TRUE(page->States.empty());
    EXPECT_EQ(combo->GetSelectedValue(), 103);
}

TEST_F(ComboBoxTest, OpenedByItsCommandScrolledByTheKeysAndChosen) {
    ComboBoxShell* combo = AddCombo(30);
    for (int command : {ComboBoxShell::DropCommand, ComboBoxShell::OpenCommand}) {
        combo->RunState(command);
        EXPECT_TRUE(combo->IsExpanded()) << command;
        EXPECT_EQ(GetFocusShell(), combo) << command;
        combo->RunState(command); // opening an open list changes nothing
        combo->SetExpanded(false);
        EXPECT_EQ(GetFocusShell(), nullptr) << command << ": one entry on the focus stack";
    }

    combo->RunState(ComboBoxShell::DropCommand);
    // A list longer than the open box has its bar inside the box's right edge, as high as it.
    {
        const CRect open = combo->GetComboInfo()->GetExpandedRect();
        CScrollBarShell* bar = combo->GetScrollBar();
        EXPECT_TRUE(bar->IsControlShown());
        const CRect barRect(bar->GetRect());
        EXPECT_LT(barRect.left, open.right);
        EXPECT_GE(barRect.left, open.left);
        EXPECT_EQ(barRect.top, open.top);
        EXPECT_EQ(barRect.Height(), open.Height());
    }
    // The arrow keys scroll the open list while the mouse is over it.
    KeyDown(VK_DOWN);
    EXPECT_EQ(combo->GetComboInfo()->GetTopLine(), 0) << "the mouse is not over it yet";
    Route(WM_MOUSEMOVE, 150, LineY(5));
    EXPECT_TRUE(combo->IsMouseOver());
    for (int i = 0; i < 4; ++i)
        KeyDown(VK_DOWN);
    KeyDown(VK_UP);
    EXPECT_EQ(combo->GetComboInfo()->GetTopLine(), 3);
    EXPECT_TRUE(combo->IsExpanded()) << "keys do not close it";
    for (int i = 0; i < 40; ++i)
        KeyDown(VK_DOWN);
    EXPECT_EQ(combo->GetComboInfo()->GetTopLine(), 30 - kOpenLines);

    Press(150, LineY(kOpenLines - 1));
    EXPECT_EQ(page->States, std::vector<int>{kComboCommand});
    EXPECT_EQ(Selected(combo), 29);
    EXPECT_EQ(combo->GetSelectedValue(), 129);
    EXPECT_FALSE(combo->IsExpanded());
}

TEST_F(ComboBoxTest, LosingTheFocusClosesAnOpenList) {
    ComboBoxShell* combo = AddCombo(5);
    auto* other = new CTestControl(page, CRect(500, 100, 600, 130));
    page->AddControl(other, true);
    Press(150, LineY(0));
    ASSERT_EQ(GetFocusShell(), combo);
    ASSERT_EQ(page->GetFocusChild(), combo);

    page->SetFocusChild(other);
    EXPECT_FALSE(combo->IsExpanded());
    EXPECT_EQ(GetFocusShell(), nullptr);
    EXPECT_FALSE(ComboBoxShellOnScreen(combo->GetFramePicture()));
    EXPECT_TRUE(page->States.empty());
}

// Disabling, hiding or removing an open list closes it: the focus stack no longer holds it and
// the screen's other controls get their input again.
TEST_F(ComboBoxTest, AnOpenListThatIsDisabledHiddenOrRemovedLeavesTheFocusStack) {
    struct Case {
        const char* name;
        void (*act)(CAnimatedDisplayShell* page, ComboBoxShell* combo);
    };
    const Case cases[] = {
        {"disabled", [](CAnimatedDisplayShell*, ComboBoxShell* c) { c->Disable(); }},
        {"hidden by the screen", [](CAnimatedDisplayShell* p, ComboBoxShell* c) { p->HideControl(c); }},
        {"drawable hidden", [](CAnimatedDisplayShell*, ComboBoxShell* c) { c->Hide(); }},
        {"removed and kept", [](CAnimatedDisplayShell* p, ComboBoxShell* c) { p->RemoveControl(c, false); }},
        {"removed and deleted", [](CAnimatedDisplayShell* p, ComboBoxShell* c) { p->RemoveControl(c, true); }},
    };
    for (const Case& c : cases) {
        ComboBoxShell* combo = AddCombo(5);
        auto* other = new CTestControl(page, CRect(500, 400, 600, 430));
        other->SetCommandTarget(page);
        page->AddControl(other, true);
        Press(150, LineY(0));
        ASSERT_EQ(GetFocusShell(), combo) << c.name;

        c.act(page, combo);
        EXPECT_EQ(GetFocusShell(), nullptr) << c.name;
        if (std::string(c.name) != "removed and deleted") {
            EXPECT_FALSE(combo->IsExpanded()) << c.name;
            EXPECT_FALSE(ComboBoxShellOnScreen(combo->GetFramePicture())) << c.name;
            EXPECT_FALSE(combo->GetScrollBar()->IsControlShown()) << c.name;
        }
        // A press elsewhere reaches the screen's other control.
        Route(WM_LBUTTONDOWN, 550, 410, MK_LBUTTON);
        EXPECT_EQ(page->GetFocusChild(), other) << c.name;

        if (std::string(c.name) == "removed and kept")
            delete combo;
        else if (std::string(c.name) != "removed and deleted")
            page->RemoveControl(combo, true);
        page->RemoveControl(other, true);
        page->States.clear();
    }
}

TEST_F(ComboBoxTest, ADisabledListNeitherOpensNorChoosesAndOpensAgainOnceEnabled) {
    ComboBoxShell* combo = AddCombo(5);
    combo->Disable();
    EXPECT_TRUE(combo->GetComboInfo()->IsDisabled()) << "the text is greyed";
    Press(150, LineY(0));
    combo->RunState(ComboBoxShell::DropCommand);
    EXPECT_FALSE(combo->IsExpanded());
    EXPECT_EQ(GetFocusShell(), nullptr);

    // Hidden, only the remembered state changes; a hidden list does not open by its command.
    page->HideControl(combo);
    combo->Enable();
    EXPECT_FALSE(combo->GetRememberedDisabled());
    combo->RunState(ComboBoxShell::DropCommand);
    EXPECT_FALSE(combo->IsExpanded());
    EXPECT_EQ(GetFocusShell(), nullptr);

    page->ShowControl(combo);
    EXPECT_FALSE(combo->IsDisabled());
    EXPECT_FALSE(combo->GetComboInfo()->IsDisabled());
    EXPECT_FLOAT_EQ(combo->GetDropButton()->GetAlpha(), 1.0f);
    Press(150, LineY(0));
    EXPECT_TRUE(combo->IsExpanded());
    Press(150, LineY(1));
    EXPECT_EQ(combo->GetSelectedValue(), 101);
}

TEST_F(ComboBoxTest, TheDropButtonIsDownWhileTheMouseIsOverTheBox) {
    ComboBoxShell* combo = AddCombo(3);
    AnimatedButton* button = combo->GetDropButton();
    EXPECT_EQ(button->GetButtonState(), ButtonState_Up);
    Route(WM_MOUSEMOVE, 150, 120);
    EXPECT_EQ(button->GetButtonState(), ButtonState_Down);
    Route(WM_MOUSEMOVE, 150, 300);
    EXPECT_EQ(button->GetButtonState(), ButtonState_Up);
}

TEST_F(ComboBoxTest, MovesWithItsOpenListUnlessItOpensUpward) {
    ComboBoxShell* combo = AddCombo(5);
    combo->SetPosition(POINT{300, 200}, SIZE{144, 41});
    EXPECT_EQ(combo->GetComboInfo()->GetRect(), CRect(300, 200, 444, 241));
    EXPECT_EQ(combo->GetComboInfo()->GetExpandedRect(), CRect(300, 200, 444, 367));
    Press(350, 210);
    ASSERT_TRUE(combo->IsExpanded());
    Press(350, 200 + 2 * kComboBoxShellLineStep + 7);
    EXPECT_EQ(combo->GetSelectedValue(), 102);

    ComboBoxShell* upward = AddCombo(5, 2, true, 10, 500);
    const CRect closed = upward->GetComboInfo()->GetRect();
    const CRect open = upward->GetComboInfo()->GetExpandedRect();
    upward->MoveAnim(300, 100, 0, 0, CPoint(0, 0), boost::function<void()>());
    EXPECT_EQ(upward->GetComboInfo()->GetRect(), closed);
    EXPECT_EQ(upward->GetComboInfo()->GetExpandedRect(), open);
}

TEST_F(ComboBoxTest, TheBuilderSizesEachStyleAndRefusesUnknownOnes) {
    struct Case {
        unsigned style;
        bool upward;
        CPoint at;
        float scale;
        CRect closed;
        CRect open; // after the list takes 10 pixels off its right edge
        DWORD up, down, frame;
    };
    const Case cases[] = {
        // A list that would open narrower than its box opens as wide as it; style 4 opens wider.
        {0, false, {100, 100}, 1.0f, {100, 100, 244, 141}, {100, 100, 244, 267}, 2053, 2052, 2054},
        {4, false, {100, 100}, 1.0f, {100, 100, 412, 141}, {100, 100, 485, 375}, 1543, 1542, 1544},
        // Upward: from y + 39 - 223 to y + 223 - 2 x 39.
        {2, true, {10, 690}, 1.0f, {10, 690, 215, 731}, {10, 506, 215, 835}, 1536, 1535, 1537},
        {6, false, {0, 0}, 1.0f, {0, 0, 340, 41}, {0, 0, 340, 272}, 1533, 1532, 1538},
        {5, false, {64, 32}, 0.5f, {32, 16, 204, 36}, {32, 16, 204, 196}, 1533, 1532, 1534},
    };
    for (const Case& c : cases) {
        ComboBoxShell* combo =
            CreateComboBox(page, c.style, 0, kComboCommand, c.at.x, c.at.y, c.scale, c.scale, c.upward, false);
        ASSERT_NE(combo, nullptr) << c.style;
        EXPECT_EQ(combo->GetComboInfo()->GetRect(), c.closed) << c.style;
        EXPECT_EQ(combo->GetComboInfo()->GetExpandedRect(), c.open) << c.style;
        EXPECT_EQ(combo->GetComboInfo()->ExpandsUp(), c.upward) << c.style;
        EXPECT_EQ(combo->GetComboInfo()->GetLineOffset(), static_cast<int>(15 * c.scale)) << c.style;
        EXPECT_EQ(combo->GetDropButton()->GetButtonInfo()->UpPicture, c.up) << c.style;
        EXPECT_EQ(combo->GetDropButton()->GetButtonInfo()->DownPicture, c.down) << c.style;
        EXPECT_EQ(combo->GetDropButton()->GetId(), static_cast<DWORD>(ComboBoxShell::DropCommand));
        animator::Drawable frame;
        combo->GetFramePicture()->Describe(frame);
        EXPECT_EQ(frame.PictureId, c.frame) << c.style;
        EXPECT_EQ(combo->GetDecoration(), nullptr);
        EXPECT_EQ(combo->GetLayer(), 4u);
        delete combo;
    }
    for (unsigned style : {7u, 8u, 1000u, 0xFFFFFFFFu})
        EXPECT_EQ(CreateComboBox(page, style, 0, kComboCommand, 0, 0, 1.0f, 1.0f, false, false), nullptr) << style;
}

} // namespace
} // namespace controltest
