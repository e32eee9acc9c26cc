// The character viewer: the preview exists from Enter on, a place or turn asked for earlier is
// kept for it, and the viewer takes the golfer out of the drawing list before deleting it.
#include <gtest/gtest.h>

#include "createplayer/CharacterViewerAnim.h"
#include "createplayer/CharacterViewerShell.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/Animator.h"
#include "shell/ShellTestSupport.h"

namespace {

class CharacterViewerTest : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        owner = new CGolfShell(CRect(0, 0, 1024, 768));
    }
    void TearDown() override {
        delete owner;
        ShellFixture::TearDown();
    }
    static bool Drawn(Animate* animation) {
        return animation && animator::MainAnimator()->IsRegistered(animation);
    }

    CGolfShell* owner = nullptr;
};

TEST_F(CharacterViewerTest, PlaceAndTurnBeforeEnterReachThePreviewWhenItIsMade) {
    auto* viewer = new CharacterViewerShell(CRect(10, 20, 310, 420));
    // Asked for before the owner added it: nothing to act on yet, and no crash.
    viewer->SetCharacterPosition(1.5f, 0.0f, -2.0f);
    viewer->SetCharacterRotation(0.75f);
    viewer->AddAnimation();
    viewer->RemoveAnimation();
    EXPECT_EQ(viewer->GetAnimation(), nullptr);

    owner->AddChild(viewer);
    CharacterViewerAnim* preview = viewer->GetAnimation();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetScreenRect(), CRect(10, 20, 310, 420));
    EXPECT_EQ(preview->GetSortOrder(), 29);
    EXPECT_EQ(preview->GetArgument(), 0);
    EXPECT_FLOAT_EQ(preview->GetX(), 1.5f);
    EXPECT_FLOAT_EQ(preview->GetZ(), -2.0f);
    EXPECT_FLOAT_EQ(preview->GetRotation(), 0.75f);
    EXPECT_FALSE(Drawn(preview)); // drawn only once added

    // From now on the calls go straight to the preview.
    viewer->SetCharacterRotation(3.0f);
    viewer->SetCharacterPosition(0.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(preview->GetRotation(), 3.0f);
    EXPECT_FLOAT_EQ(preview->GetY(), 1.0f);
    EXPECT_FLOAT_EQ(preview->GetX(), 0.0f);
}

TEST_F(CharacterViewerTest, DrawnBetweenAddAndRemoveAndNeverAfterItIsDeleted) {
    auto* viewer = new CharacterViewerShell(CRect(0, 0, 200, 300));
    owner->AddChild(viewer);
    CharacterViewerAnim* preview = viewer->GetAnimation();
    viewer->AddAnimation();
    EXPECT_TRUE(Drawn(preview));
    viewer->RemoveAnimation();
    EXPECT_FALSE(Drawn(preview));

    // Deleted while drawn (its tab still active): the golfer leaves the drawing list.
    viewer->AddAnimation();
    const animator::AnimationRef ref(preview);
    owner->RemoveChild(viewer);
    EXPECT_FALSE(ref);
    for (Animate* drawn : animator::MainAnimator()->GetAnimations())
        EXPECT_NE(drawn, static_cast<Animate*>(preview));
    animator::MainAnimator()->Update(); // a frame after it is gone draws nothing of it
}

TEST_F(CharacterViewerTest, EnteringAgainKeepsTheSamePreview) {
    auto* viewer = new CharacterViewerShell(CRect(0, 0, 200, 300));
    owner->AddChild(viewer);
    CharacterViewerAnim* preview = viewer->GetAnimation();
    owner->UnlinkChild(viewer);
    owner->AddChild(viewer);
    EXPECT_EQ(viewer->GetAnimation(), preview);
}

} // namespace
