/*
 * Exercises the pause state that Pause, Play and Stop leave in an Animator, its size-derived
 * aspect ratio and filter flag, and the answers Animate gives through a minimal subclass.
 */
#include <gtest/gtest.h>

#include "interfaces/Animate.h"
#include "interfaces/Animator.h"

TEST(Animator, IsPausedForEveryPauseCountAndPlayResumes) {
    Animator animator;
    EXPECT_FALSE(animator.IsPaused());
    EXPECT_TRUE(animator.Pause());
    EXPECT_TRUE(animator.IsPaused());
    // A second Pause returns false but leaves the animator paused. The single Play below still
    // resumes it, so pauses need no matching number of plays.
    EXPECT_FALSE(animator.Pause());
    EXPECT_TRUE(animator.IsPaused());
    EXPECT_TRUE(animator.Play());
    EXPECT_FALSE(animator.IsPaused());
    EXPECT_TRUE(animator.Stop());
    EXPECT_TRUE(animator.IsPaused());
    animator.Play();
}

TEST(Animator, AspectRatioAndRenderTarget) {
    Animator animator;
    animator.SetSize(1024, 768);
    EXPECT_FLOAT_EQ(animator.GetAspectRatio(), 1.3333334f);
    animator.SetRenderTargetTexture(nullptr, true, true);
    EXPECT_TRUE(animator.IsLinearInterp());
}

TEST(Animate, ForceNextFrameIsAlwaysFalse) {
    struct Still : Animate {
        bool NextFrame(float) override { return true; }
    };
    Still still;
    EXPECT_FALSE(still.ForceNextFrame());
    EXPECT_FALSE(still.IsGolfer());  // no frame
    EXPECT_TRUE(still.AutoDelete());
    still.AutoDelete(false);
    EXPECT_FALSE(still.AutoDelete());
    EXPECT_FALSE(still.ForceDone(true));
    EXPECT_TRUE(still.Done());
}
