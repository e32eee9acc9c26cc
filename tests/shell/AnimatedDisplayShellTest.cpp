// Displayable and animated shells: the size limits kept when a shell is entered, moved and
// resized, the edge cursors, an edge drag with the cursor held back at the limits, the control
// helpers and the animated background's life.
#include "interfaces/AnimatedText.h"
#include "interfaces/Animator.h"
#include "interfaces/BackgroundFrame.h"
#include "platform/Input.h"
#include "shell/controls/ControlTestSupport.h"

namespace controltest {
namespace {

// Exercises displayable and animated shells under the fixture's root, from their geometry to the
// drawables they put in the animator. The geometry tests build a shell with a chosen rectangle,
// let AddChild or SetPosition apply the limits and read the rectangle back. The resize tests send
// a hover through OnSetCursor before the press, because the hover settles which edge, if any, the
// press will drag. The later tests use the fixture's screen to follow controls and backgrounds as
// they are hidden, removed or destroyed. CLimitShell exists to set the extra width, which has to
// be in place before the shell enters its parent.
class CLimitShell : public CAnimatedDisplayShell {
public:
    CLimitShell(const CRect& rect, DWORD flags, int extraWidth = 0)
        : CAnimatedDisplayShell(rect, flags) {
        m_ExtraWidth = extraWidth;
    }
};

// The animator's list is shared by all shells, so the drawables are filtered by kind and by the
// address of this shell's animated background. The cast serves the address comparison alone. The
// matches are copied, so they can be examined apart from the animator's own list.
std::vector<animator::Drawable> BackgroundsOf(const CAnimatedDisplayShell& shell) {
    std::vector<animator::Drawable> found;
    for (const animator::Drawable& d : animator::GetDrawables())
        if (d.Kind == animator::DrawableKind::Background &&
            d.Animation == reinterpret_cast<const Animate*>(shell.GetAnimatedBackground()))
            found.push_back(d);
    return found;
}

class AnimatedDisplayShellTest : public ControlFixture {};

// The root (and parent) is 800 x 600.
TEST_F(AnimatedDisplayShellTest, EnteringKeepsTheTopLeftCornerAndTheLimits) {
    struct Case {
        const char* name;
        CRect entered;
        int extraWidth;
        CRect expected;
    };
    // The smallest size is 150 x 100 and the widest is the root's 800 plus the extra width. A
    // shell that lies too far out is shifted at its full size: one at x 790 with a width of 210
    // moves to 750, so 50 pixels stay on the parent, and ends at 960. The top is stricter and may
    // not go above 0.
    const Case cases[] = {
        {"narrow: minimum width, left kept", CRect(100, 100, 110, 300), 0, CRect(100, 100, 250, 300)},
        {"short: minimum height, top kept", CRect(100, 100, 400, 150), 0, CRect(100, 100, 400, 200)},
        {"wider than the root", CRect(0, 0, 900, 300), 0, CRect(0, 0, 800, 300)},
        {"the extra width widens the limit", CRect(0, 0, 900, 300), 60, CRect(0, 0, 860, 300)},
        {"above the parent: moved down", CRect(100, -20, 400, 280), 0, CRect(100, 0, 400, 300)},
        {"right edge at 30: moved right by 20", CRect(-270, 100, 30, 300), 0, CRect(-250, 100, 50, 300)},
        {"past the parent's right: 50 stay on it", CRect(790, 100, 1000, 300), 0, CRect(750, 100, 960, 300)},
        {"past the parent's bottom", CRect(100, 580, 400, 700), 0, CRect(100, 550, 400, 670)},
        {"within the limits: unchanged", CRect(10, 20, 310, 220), 0, CRect(10, 20, 310, 220)},
    };
    for (const Case& c : cases) {
        auto* shell = new CLimitShell(c.entered, 0, c.extraWidth);
        root->AddChild(shell);
        EXPECT_EQ(CRect(shell->GetRect()), c.expected) << c.name;
        root->RemoveChild(shell);
    }
}

// SetPosition gets a corner and a size, not the name of the edge being moved, so the result
// depends on the old rectangle too. A proposal of 300 to 400 keeps the old right edge, so the left
// one gives way and stops at 400 - 150 = 250. Keeping the corner instead, as on entry, would make
// the shell slide along once it reached its smallest width.
TEST_F(AnimatedDisplayShellTest, MovingAnEdgePastTheLimitKeepsTheOtherEdge) {
    struct Case {
        const char* name;
        CRect proposed;
        CRect expected;
    };
    // From (100, 100, 400, 300).
    const Case cases[] = {
        {"left edge past the minimum", CRect(300, 100, 400, 300), CRect(250, 100, 400, 300)},
        {"right edge past the minimum", CRect(100, 100, 120, 300), CRect(100, 100, 250, 300)},
        {"top edge past the minimum", CRect(100, 280, 400, 300), CRect(100, 200, 400, 300)},
        {"left edge past the root's width", CRect(-600, 100, 400, 300), CRect(-400, 100, 400, 300)},
        {"a plain move", CRect(200, 150, 500, 350), CRect(200, 150, 500, 350)},
    };
    for (const Case& c : cases) {
        // A fresh shell for each row, because the limits are worked out against the rectangle held
        // before the move.
        auto* shell = new CLimitShell(CRect(100, 100, 400, 300), 0);
        root->AddChild(shell);
        shell->SetPosition(c.proposed.TopLeft(), c.proposed.Size());
        EXPECT_EQ(CRect(shell->GetRect()), c.expected) << c.name;
        root->RemoveChild(shell);
    }
}

TEST_F(AnimatedDisplayShellTest, EdgeCursorsFollowTheBandsOnlyForResizableShells) {
    struct Case {
        POINT point;
        LPCSTR cursor; // null: none
    };
    // The shell covers (100, 100)-(400, 300).
    const Case cases[] = {
        {{101, 101}, IDC_SIZENWSE}, {{101, 290}, IDC_SIZENESW}, {{101, 200}, IDC_SIZEWE},
        {{200, 101}, IDC_SIZENS},   {{110, 102}, IDC_SIZENWSE}, {{390, 101}, IDC_SIZENESW},
        {{399, 200}, IDC_SIZEWE},   {{399, 295}, IDC_SIZENWSE}, {{399, 105}, IDC_SIZENESW},
        {{200, 299}, IDC_SIZENS},   {{110, 299}, IDC_SIZENESW}, {{390, 299}, IDC_SIZENWSE},
        {{200, 200}, nullptr},      {{106, 200}, nullptr},      {{500, 200}, nullptr},
    };
    // DWORD{0} gives both entries the same type, which a braced list in a range for needs. The
    // second pass repeats all points on a shell that may not be resized and expects no cursor from
    // any of them.
    for (DWORD flags : {BackgroundFrame::Flag_Resizable, DWORD{0}}) {
        auto* shell = new CLimitShell(CRect(100, 100, 400, 300), flags);
        root->AddChild(shell);
        for (const Case& c : cases) {
            // Clears the cursor left by the previous point; otherwise a call that set nothing
            // could still appear to give the right cursor.
            SetCursor(nullptr);
            MouseInput input = Mouse(WM_MOUSEMOVE, c.point.x, c.point.y);
            const bool set = shell->OnSetCursor(&input);
            const bool expected = flags != 0 && c.cursor != nullptr;
            EXPECT_EQ(set, expected) << c.point.x << "," << c.point.y << " flags " << flags;
            EXPECT_EQ(GetCursor(), expected ? LoadCursor(nullptr, c.cursor) : nullptr)
                << c.point.x << "," << c.point.y << " flags " << flags;
        }
        root->RemoveChild(shell);
    }
}

TEST_F(AnimatedDisplayShellTest, DraggingTheLeftEdgeStopsAtTheMinimumAndWarpsTheCursorBack) {
    auto* shell = new CLimitShell(CRect(100, 100, 400, 300), BackgroundFrame::Flag_Resizable);
    root->AddChild(shell);
    // The press is taken one pixel to the right of the left edge at 100. That distance is kept for
    // the whole drag, which is why the expected edge below is one less than the mouse position.
    MouseInput hover = Mouse(WM_MOUSEMOVE, 101, 200);
    ASSERT_TRUE(shell->OnSetCursor(&hover));
    MouseInput press = Mouse(WM_LBUTTONDOWN, 101, 200, MK_LBUTTON);
    EXPECT_TRUE(shell->OnMouse(&press));
    EXPECT_TRUE(shell->IsResizing());
    // The shell holds the focus while it is dragged and has to give it back on release, or later
    // input would still go to it.
    EXPECT_EQ(GetFocusShell(), shell);

    // 50 pixels to the right: the left edge follows.
    MouseInput move = Mouse(WM_MOUSEMOVE, 151, 200, MK_LBUTTON);
    EXPECT_TRUE(shell->OnMouse(&move));
    EXPECT_EQ(CRect(shell->GetRect()), CRect(150, 100, 400, 300));

    // 150 more: the edge stops at right - 150 and the cursor goes back by the 50 it overshot.
    SetCursorPos(301, 200);
    // The edge would go to 300 but stops at 250, which leaves the shell 150 wide. The real cursor
    // was placed at 301 as well, because the correction is read back from it and not from the
    // input record.
    move = Mouse(WM_MOUSEMOVE, 301, 200, MK_LBUTTON);
    EXPECT_TRUE(shell->OnMouse(&move));
    EXPECT_EQ(CRect(shell->GetRect()), CRect(250, 100, 400, 300));
    POINT cursor{};
    GetCursorPos(&cursor);
    // 251 is the stopped edge at 250 plus the one pixel of the original grip. Without the step
    // back the mouse would have to cover the 50 pixels again before the edge followed.
    EXPECT_EQ(cursor.x, 251);
    EXPECT_EQ(cursor.y, 200);

    // From the warped point the drag goes on without a jump.
    move = Mouse(WM_MOUSEMOVE, 241, 200, MK_LBUTTON);
    EXPECT_TRUE(shell->OnMouse(&move));
    EXPECT_EQ(CRect(shell->GetRect()), CRect(240, 100, 400, 300));

    MouseInput release = Mouse(WM_LBUTTONUP, 241, 200);
    EXPECT_TRUE(shell->OnMouse(&release));
    EXPECT_FALSE(shell->IsResizing());
    EXPECT_EQ(shell->GetResizeFlags(), 0u);
    EXPECT_EQ(GetFocusShell(), nullptr);
    root->RemoveChild(shell);
}

TEST_F(AnimatedDisplayShellTest, AMoveWithoutTheButtonEndsTheDrag) {
    auto* shell = new CLimitShell(CRect(100, 100, 400, 300), BackgroundFrame::Flag_Resizable);
    root->AddChild(shell);
    MouseInput hover = Mouse(WM_MOUSEMOVE, 200, 299);
    ASSERT_TRUE(shell->OnSetCursor(&hover));
    MouseInput press = Mouse(WM_LBUTTONDOWN, 200, 299, MK_LBUTTON);
    ASSERT_TRUE(shell->OnMouse(&press));
    // The button mask is 0, as when the release went to another window. The move ends the drag and
    // is not applied itself, so the bottom stays at 300 although the mouse is at 350.
    MouseInput move = Mouse(WM_MOUSEMOVE, 200, 350, 0);
    EXPECT_TRUE(shell->OnMouse(&move));
    EXPECT_FALSE(shell->IsResizing());
    EXPECT_EQ(CRect(shell->GetRect()), CRect(100, 100, 400, 300));
    EXPECT_EQ(GetFocusShell(), nullptr);
    root->RemoveChild(shell);
}

TEST_F(AnimatedDisplayShellTest, APressAwayFromTheEdgesGoesToTheChildren) {
    auto* shell = new CLimitShell(CRect(100, 100, 400, 300), BackgroundFrame::Flag_Resizable);
    root->AddChild(shell);
    // The child's rectangle is relative to the shell at (100, 100), so it covers 150 to 250 on
    // both axes and contains the point (200, 200) used below.
    auto* child = Probe("child", 5, CRect(50, 50, 150, 150));
    child->TakeInput = true;
    shell->AddChild(child);
    MouseInput hover = Mouse(WM_MOUSEMOVE, 200, 200);
    EXPECT_TRUE(shell->OnSetCursor(&hover)); // no edge: the child under the cursor answers
    EXPECT_EQ(shell->GetResizeFlags(), 0u);
    MouseInput press = Mouse(WM_LBUTTONDOWN, 200, 200, MK_LBUTTON);
    EXPECT_TRUE(shell->OnMouse(&press));
    EXPECT_FALSE(shell->IsResizing());
    EXPECT_EQ(shelltest::Calls(L, ".Mouse"), std::vector<std::string>{"child"});
    root->RemoveChild(shell);
}

TEST_F(AnimatedDisplayShellTest, HiddenControlsComeBackInTheDisabledStateTheyHadOrWereGiven) {
    struct Case {
        const char* name;
        bool disabledBeforeHiding;
        // Runs between hiding and showing; null means the control is left alone. A hidden control
        // reports itself disabled in any case, so the state to return to has to be kept apart, and
        // Enable or Disable called meanwhile must change that kept state.
        std::function<void(CTestControl&)> whileHidden;
        bool disabledAfterShowing;
    };
    const Case cases[] = {
        {"enabled stays enabled", false, nullptr, false},
        {"disabled stays disabled", true, nullptr, true},
        {"disabled while hidden", false, [](CTestControl& c) { c.Disable(); }, true},
        {"enabled while hidden", true, [](CTestControl& c) { c.Enable(); }, false},
    };
    for (const Case& c : cases) {
        auto* control = new CTestControl(screen);
        screen->AddControl(control, true);
        ASSERT_TRUE(control->IsControlShown()) << c.name;
        if (c.disabledBeforeHiding)
            control->Disable();
        screen->HideControl(control);
        EXPECT_FALSE(control->IsControlShown()) << c.name;
        EXPECT_TRUE(control->IsDisabled()) << c.name << ": a hidden control takes no input";
        // Calling an empty std::function throws, so the rows without a step are skipped here.
        if (c.whileHidden)
            c.whileHidden(*control);
        screen->ShowControl(control);
        EXPECT_TRUE(control->IsControlShown()) << c.name;
        EXPECT_EQ(control->IsDisabled(), c.disabledAfterShowing) << c.name;
        screen->RemoveControl(control, true);
    }
}

TEST_F(AnimatedDisplayShellTest, RemovingControlsDestroysOrUnlinksOnlyEnteredOnes) {
    bool destroyed = false;
    // The control reports its destruction through the flag, which can still be read when the
    // pointer no longer can.
    auto* stray = new CTestControl(screen, CRect(), &destroyed);
    screen->RemoveControl(stray, true); // never added: nothing happens
    EXPECT_FALSE(destroyed);
    screen->RemoveControl(nullptr, true);

    // The second argument of AddControl decides whether the control is shown, and that of
    // RemoveControl whether it is destroyed. An entered control may be added again: the child
    // count stays 1 and the call just shows it.
    screen->AddControl(stray, false);
    EXPECT_EQ(stray->GetParent(), screen);
    EXPECT_FALSE(stray->IsControlShown());
    screen->AddControl(stray, true); // already entered: only shown
    EXPECT_EQ(screen->GetChildCount(), 1);
    EXPECT_TRUE(stray->IsControlShown());

    screen->RemoveControl(stray, false); // unlinked: hidden, out of the list, alive
    EXPECT_FALSE(destroyed);
    EXPECT_FALSE(stray->IsControlShown());
    EXPECT_FALSE(stray->IsControlEntered());
    EXPECT_EQ(screen->GetChildCount(), 0);

    // An unlinked control can be entered a second time, and this time it is destroyed on removal.
    // The pointer must not be used after that.
    screen->AddControl(stray, true);
    screen->RemoveControl(stray, true);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(screen->GetChildCount(), 0);
}

TEST_F(AnimatedDisplayShellTest, TheAnimatedBackgroundShowsTheScreensPictureUntilDestroyed) {
    ASSERT_NE(screen->GetAnimatedBackground(), nullptr);
    EXPECT_TRUE(screen->SetBackground(1002, 0));
    std::vector<animator::Drawable> backgrounds = BackgroundsOf(*screen);
    ASSERT_EQ(backgrounds.size(), 1u);
    EXPECT_EQ(backgrounds[0].PictureId, 1002u);

    // False takes down the animated background together with the frame; the next test passes true,
    // which deletes the frame alone.
    screen->DestroyBackground(false);
    EXPECT_EQ(screen->GetAnimatedBackground(), nullptr);
    EXPECT_EQ(screen->GetBackgroundFrame(), nullptr);
    for (const animator::Drawable& d : animator::GetDrawables())
        EXPECT_NE(d.Kind, animator::DrawableKind::Background);
    EXPECT_FALSE(screen->SetBackground(1003, 0)); // nothing left to show it on
    screen->DestroyBackground(false);              // twice is harmless
}

// Deleting only the frame while the animated background draws it must not leave the animated
// background with the deleted frame (it would be drawn, described and deleted again).
TEST_F(AnimatedDisplayShellTest, DestroyingOnlyTheFrameLeavesNoBackgroundOnADeletedFrame) {
    ASSERT_TRUE(screen->SetBackground(1002, 0));
    screen->DestroyBackground(true);
    EXPECT_EQ(screen->GetBackgroundFrame(), nullptr);
    ASSERT_NE(screen->GetAnimatedBackground(), nullptr);
    EXPECT_EQ(screen->GetAnimatedBackground()->GetFrame(), nullptr);

    // Runs an animation pass while there is no frame. The background must stay registered and
    // describe itself with picture 0 instead of following the old pointer.
    CAnimationCommand().UpdateAnimations();
    std::vector<animator::Drawable> backgrounds = BackgroundsOf(*screen);
    ASSERT_EQ(backgrounds.size(), 1u);
    EXPECT_EQ(backgrounds[0].PictureId, 0u);
    // The animated background is still alive, so it can take a new picture, unlike after a full
    // destruction, where SetBackground returns false.
    EXPECT_TRUE(screen->SetBackground(1003, 0));
    screen->RedrawBackground();
    EXPECT_EQ(screen->GetBackgroundFlags(), 0u);
    // The screen's end deletes the animated background once and nothing more.
    root->RemoveChild(screen);
    // The removal has ended the screen, so the fixture must not keep a pointer to it.
    screen = nullptr;
}

TEST_F(AnimatedDisplayShellTest, APlainDisplayableShellSwapsItsFrameAndReportsChanges) {
    auto* shell = new CDisplayableShell(CRect(0, 0, 200, 100), BackgroundFrame::Flag_Gameplay);
    root->AddChild(shell);
    EXPECT_EQ(shell->GetLayer(), 100u);
    EXPECT_EQ(shell->GetBackgroundFrame()->GetFlags(), BackgroundFrame::Flag_Gameplay);
    EXPECT_TRUE(shell->SetBackground(1002, 0));
    // The return value tells whether something changed: 1002 a second time gives false, and 1005
    // then gives true.
    EXPECT_FALSE(shell->SetBackground(1002, 0)); // the same picture and instance
    EXPECT_TRUE(shell->SetBackground(1005, 0));
    EXPECT_EQ(shell->GetBackgroundFrame()->CFrame(), 1005u);
    root->RemoveChild(shell);
}

TEST_F(AnimatedDisplayShellTest, DrawableHelpersPutDrawablesInAndOutOfTheAnimator) {
    Animator* animator = CAnimationCommand().GetAnimator();
    auto* text = new AnimatedText(new TextInfo("hello", CRect(0, 0, 100, 20), 10, 0, 0, 0xFFFFFFFF, false, 0.0f));
    // Without automatic deletion the text stays the test's own through all the removals, and the
    // test deletes it once it is out of the animator.
    text->AutoDelete(false);
    screen->AddAnimation(nullptr);
    screen->RestartAnimation(text, 0);
    EXPECT_TRUE(animator->IsRegistered(text));
    // Removing takes the text out and marks it done, while detaching further down takes it out and
    // leaves it unfinished. Adding it again clears the done mark.
    screen->RemoveAnimation(text);
    EXPECT_FALSE(animator->IsRegistered(text));
    EXPECT_TRUE(text->Done());
    screen->AddAnimation(text);
    EXPECT_TRUE(animator->IsRegistered(text));
    EXPECT_FALSE(text->Done());
    screen->DetachAnimation(text);
    EXPECT_FALSE(animator->IsRegistered(text));
    EXPECT_FALSE(text->Done());
    delete text;
}

} // namespace
} // namespace controltest
