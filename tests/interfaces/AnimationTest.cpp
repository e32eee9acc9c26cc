/*
 * Exercises animated pictures, arrows, bars, the caret and the background, largely through the
 * Drawable that Describe fills in and the list GetDrawables returns. Showing a bar or giving a
 * background its animator puts it into that list, while glides and the caret's place advance only
 * when the main animator updates. The list is shared: one test expects exactly one entry and the
 * last expects none, so each test must leave nothing behind.
 */
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "interfaces/Animation.h"
#include "interfaces/AnimationManager.h"
#include "interfaces/Animator.h"
#include "interfaces/BackgroundFrame.h"
#include "interfaces/Image.h"
#include "interfaces/TerrainSlopeAnimate.h"
#include "interfaces/TextInfo.h"
#include "platform/Clock.h"

TEST(RotateScaleAnimate, EachChangeIsStoredAndMarkedForRedraw) {
    RotateScaleAnimate picture(12310);
    picture.TouchAnim();
    EXPECT_TRUE(picture.IsTouched());
    // The current angle changes nothing.
    struct Untouch : RotateScaleAnimate {
        using RotateScaleAnimate::RotateScaleAnimate;
        // Resets the mark between steps, so that each later check proves that the call just made
        // has set it.
        void Clear() { Touch(false); }
    };
    Untouch marked(12310);
    marked.Clear();
    EXPECT_FALSE(marked.Rotate(0.0f));
    EXPECT_FALSE(marked.IsTouched());
    EXPECT_TRUE(marked.Rotate(1.5f));
    EXPECT_FLOAT_EQ(marked.CRotate(), 1.5f);
    EXPECT_TRUE(marked.IsTouched());

    marked.Clear();
    // The pivot is cut toward zero: -2.9 becomes -2, where rounding down would give -3.
    marked.Pivot(2.9f, -2.9f);
    EXPECT_EQ(marked.GetPivot(), CPoint(2, -2));
    EXPECT_TRUE(marked.IsTouched());
    marked.Clear();
    // The third coordinate does not show in the position, which has only two.
    EXPECT_TRUE(marked.Move(10, 20, 99));
    EXPECT_EQ(marked.CPos(), APosition(10.0f, 20.0f));
    EXPECT_TRUE(marked.IsTouched());
    marked.Clear();
    EXPECT_TRUE(marked.Scale(2.0f, 0.5f));
    EXPECT_FLOAT_EQ(marked.CScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(marked.CScaleY(), 0.5f);
    EXPECT_TRUE(marked.IsTouched());
    marked.Clear();
    marked.Flip(true);
    EXPECT_TRUE(marked.IsFlipped());
    EXPECT_TRUE(marked.IsTouched());
}

TEST(RotateScaleAnimate, TheDrawnPlaceTurnsAboutThePivot) {
    // A picture of 400 x 200 with its pivot at its centre, at (500, 300), turned a quarter.
    RotateScaleAnimate picture(11144);
    picture.Pivot(200.0f, 100.0f);
    picture.Move(500, 300, 0);
    picture.Rotate(1.5707964f);
    animator::Drawable drawable;
    picture.Describe(drawable);
    // The pivot is the picture's centre, so (500, 300) stays put while 400 x 200 turns into 200 x
    // 400: 200 to each side becomes 100, and 100 above and below becomes 200.
    EXPECT_EQ(drawable.Rect, CRect(400, 100, 600, 500));
    EXPECT_EQ(drawable.PictureId, 11144u);
    // An animation's slide places it as Move does.
    picture.MoveAnim(APosition(50, 60));
    EXPECT_EQ(picture.CPos(), APosition(50.0f, 60.0f));
}

TEST(Animation, AFadeOverrideSharedByBothBasesRunsOnce) {
    // Fade (float) is a slot of both bases; an override takes both, and the animation's fade
    // must reach the frame part without running the override again.
    struct Glow : Animation {
        using Animation::Fade;
        void Fade(float level) override {
            ++Calls;
            // The qualified call goes straight to the base; a plain one would come back to this
            // override without end.
            Animate::Fade(level);
        }
        int Calls = 0;
    };
    Glow glow;
    // Called through one base, the override runs once, and the level still arrives in both alpha
    // values.
    static_cast<Animate&>(glow).Fade(0.25f);
    EXPECT_EQ(glow.Calls, 1);
    EXPECT_FLOAT_EQ(glow.GetAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(static_cast<AnimFrame&>(glow).GetAlpha(), 0.25f);
    // FadeOut sets the frame's alpha without passing through Fade (float), so the count stays at
    // 1.
    glow.FadeOut(0);
    EXPECT_EQ(glow.Calls, 1);
    EXPECT_FLOAT_EQ(static_cast<AnimFrame&>(glow).GetAlpha(), 0.0f);
}

TEST(TextureFrame3D, SetVisibleFalseLeavesItInvisibleAndChanged) {
    ArrowFrame arrow(nullptr);
    EXPECT_TRUE(arrow.Visible());
    // Drawing clears the changed mark; without it the check after SetVisible would prove nothing.
    arrow.Draw(nullptr);
    EXPECT_FALSE(arrow.HasChanged());
    arrow.SetVisible(false);
    EXPECT_FALSE(arrow.Visible());
    EXPECT_TRUE(arrow.HasChanged());
    // The aiming arrow hands visibility and aim to its frame.
    AimingArrow aim(nullptr);
    aim.SetVisible(false);
    aim.SetAimAngle(0.5f);
    EXPECT_FALSE(aim.GetFrame3D()->Visible());
    EXPECT_FLOAT_EQ(aim.GetFrame3D()->GetAngle(), 0.5f);
    EXPECT_TRUE(aim.GetBoundingRect().IsRectEmpty());
}

TEST(ProgressBar, ShowsTheFractionOfItsRangeWhileShown) {
    ProgressBar bar(5124, 70, 473, 326, 505, 0, 100, 25);
    EXPECT_FALSE(bar.AutoDelete());
    EXPECT_FALSE(bar.InUse());
    bar.Show(true);
    EXPECT_TRUE(bar.InUse());
    const std::vector<animator::Drawable> drawables = animator::GetDrawables();
    ASSERT_EQ(drawables.size(), 1u);
    animator::Drawable drawable = drawables[0];
    EXPECT_TRUE(drawable.Visible);
    EXPECT_EQ(drawable.Kind, animator::DrawableKind::ProgressBar);
    EXPECT_FLOAT_EQ(drawable.Value, 0.25f);
    EXPECT_EQ(drawable.Rect, CRect(70, 473, 326, 505));
    // The source is the filled part: a quarter of the 256 pixel width is 64, so it ends at 70 + 64
    // = 134.
    EXPECT_EQ(drawable.Source, CRect(70, 473, 134, 505));
    // A value above the range is held at its end, so 150 of 100 shows as 1 and not 1.5.
    bar.Update(150);
    EXPECT_FLOAT_EQ(bar.GetShownFraction(), 1.0f);
    bar.Show(false);
    EXPECT_FALSE(bar.InUse());
    bar.Describe(drawable);
    EXPECT_FALSE(drawable.Visible);
    bar.Reposition(0, 0, 100, 10);
    EXPECT_EQ(bar.GetBarRect(), CRect(0, 0, 100, 10));

    // The vertical bar fills up from its bottom.
    CRect rect(25, 60, 40, 221);
    ProgressBarVertical risk(12313, rect, 0.0f, 1.0f, 0.0f, 161);
    risk.Update(0.25f);
    risk.Describe(drawable);
    // A quarter of the height 161 is 40.25, cut to 40, so the filled part starts at 221 - 40 = 181
    // and the bottom edge stays fixed.
    EXPECT_EQ(drawable.Source, CRect(25, 181, 40, 221));
}

TEST(ProgressBar, AGlideStepMovesTheBarTowardItsValue) {
    // Time moves only through AdvanceClock, which makes the length of each glide step exact.
    const vxtest::VirtualClock virtualTime(5000);
    ProgressBar bar(5124, 0, 0, 100, 10, 0.0f, 1.0f, 0.0f);
    // The bar is a local variable, so the animator must not delete it.
    bar.AutoDelete(false);
    bar.SetOODeltaVal(0.01f);
    Animator* main = animator::MainAnimator();
    bar.Show(true);
    bar.Update(0.5f);
    platform::AdvanceClock(20);
    main->Update();
    // The bar moves 0.01 per unit of clock time: 20 units bring it from 0 to 0.2. The next 100
    // would carry it past 0.5, and it stops there instead.
    EXPECT_NEAR(bar.GetShownFraction(), 0.2f, 1e-5);
    platform::AdvanceClock(100);
    main->Update();
    EXPECT_FLOAT_EQ(bar.GetShownFraction(), 0.5f);
}

TEST(TextCursor, FollowsItsTextsCaretAndBelongsToTheEditField) {
    TextInfo text("abc", CRect(10, 10, 200, 30), 12, 0x24, 0, 0xFFFFFFFF, false, 0.0f);
    TextCursor caret(&text);
    EXPECT_FALSE(caret.AutoDelete());
    caret.TurnOn(true);
    text.SetCursorIndex(1);
    Animator* main = animator::MainAnimator();
    main->AddAnimation(&caret);
    // The caret was made before the index changed; the update is what brings its rectangle to the
    // text's current caret place.
    main->Update();
    EXPECT_EQ(*caret.GetRect(), text.GetCursorRect());
    animator::Drawable drawable;
    caret.Describe(drawable);
    EXPECT_EQ(drawable.Kind, animator::DrawableKind::Caret);
    EXPECT_TRUE(drawable.Visible);
    caret.TurnOn(false);
    caret.Describe(drawable);
    EXPECT_FALSE(drawable.Visible);
    // Caret and text are locals, so the caret leaves the animator before they are destroyed.
    main->RemoveAnimation(&caret);
}

TEST(AnimatedBackground, DrawsItsFrameBelowEverythingWhileItHasAnAnimator) {
    auto* frame = new BackgroundFrame;
    frame->SetFlags(BackgroundFrame::Flag_Resizable);
    EXPECT_EQ(frame->GetFlags(), 0x10u);
    // An animation number of 0 is refused, and 8 is accepted.
    EXPECT_FALSE(frame->SetInstance(GetBmpInstance(), 0));
    EXPECT_TRUE(frame->SetInstance(GetBmpInstance(), 8));
    {
        // The background takes over the frame, so the test never deletes it. The inner block ends
        // the background's life before the list is checked again.
        AnimatedBackground background(frame);
        Animator* main = animator::MainAnimator();
        background.SetAnimator(main);
        EXPECT_TRUE(background.InUse());
        background.SwapAnim(11144, GetBmpInstance(), 0);
        const std::vector<animator::Drawable> drawables = animator::GetDrawables();
        ASSERT_FALSE(drawables.empty());
        // The front entry is drawn first and so lies below the rest.
        EXPECT_EQ(drawables.front().Kind, animator::DrawableKind::Background);
        EXPECT_EQ(drawables.front().PictureId, 11144u);
        EXPECT_EQ(drawables.front().Rect, CRect(0, 0, 400, 200));
    }
    // Deleting it took it out (and its frame went with it).
    EXPECT_TRUE(animator::GetDrawables().empty());
}
