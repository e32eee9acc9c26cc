/*
 * Checks how long animations live in the main animator, in what order it draws them and what it
 * reports about them. A test adds animations, calls Frame to move the virtual clock and run one
 * Update, and then looks at the animator's list, at the drawables or, with a display, at the
 * renderer's records. An animation that a test holds in a unique_ptr has AutoDelete turned off
 * first, since otherwise both the animator and the test would delete it once it ended.
 */
#include "libs/animator/AnimatorTestSupport.h"

#include "interfaces/AnimatedText.h"
#include "interfaces/Display.h"
#include "interfaces/Texture.h"

TEST_F(AnimationTest, AFinishedAnimationIsDeletedByTheAnimatorUnlessItKeepsItself) {
    int autoDeleted = 0, kept = 0;
    // CountedFrame adds to the counter through a pointer into this test's stack, so both
    // animations have to be gone before the test returns.
    auto* deleting = new ShowAnimate(new CountedFrame(&autoDeleted), static_cast<SortOrder>(35), 1, 0);
    auto* keeping = new ShowAnimate(new CountedFrame(&kept), static_cast<SortOrder>(35), 1, 0);
    keeping->AutoDelete(false);
    // The references are taken while both objects live; later they tell whether an object still
    // exists without touching it.
    const animator::AnimationRef deletingRef(deleting), keepingRef(keeping);
    Main()->AddAnimation(deleting);
    Main()->AddAnimation(keeping);

    // Running animations stay, whatever their flags.
    Frame(1000);
    EXPECT_EQ(Main()->GetAnimations().size(), 2u);

    deleting->ForceDone(true);
    keeping->ForceDone(true);
    Frame(16);
    EXPECT_EQ(deletingRef.Get(), nullptr);
    EXPECT_EQ(autoDeleted, 1);
    EXPECT_FALSE(animator::IsLive(deleting));
    // The one that keeps itself left the list, alive, and can come back.
    EXPECT_EQ(keepingRef.Get(), keeping);
    EXPECT_EQ(kept, 0);
    EXPECT_TRUE(Main()->GetAnimations().empty());
    EXPECT_FALSE(keeping->InUse());
    // Added again it runs again: its old end no longer counts.
    Main()->AddAnimation(keeping);
    Frame(16);
    EXPECT_TRUE(keeping->InUse());

    // ForceAutoDelete ends it and hands it to the animator.
    keeping->ForceAutoDelete();
    Frame(16);
    EXPECT_EQ(kept, 1);
    EXPECT_FALSE(keepingRef);
}

TEST_F(AnimationTest, DeletingAnAnimationTakesItOutOfItsAnimator) {
    // No unique_ptr here: the test deletes the picture itself while the animator still lists it.
    // The frame afterwards shows that nothing of it is left to draw.
    ShowAnimate* picture = ShownPicture(0, 0);
    Main()->AddAnimation(picture);
    ASSERT_TRUE(picture->InUse());
    delete picture;
    EXPECT_TRUE(Main()->GetAnimations().empty());
    Frame(16);
    EXPECT_TRUE(animator::GetDrawables().empty());
}

#ifndef NDEBUG
// Built only without NDEBUG, because the checks that stop the program are expected in debug
// builds.
TEST_F(AnimationTest, APointerKeptToADeletedAnimationIsCaughtWhenHandedBack) {
    ShowAnimate* picture = ShownPicture(0, 0);
    Main()->AddAnimation(picture);
    picture->ForceDone(true);
    Frame(16);  // the animator deletes it; the pointer now dangles
    // EXPECT_DEATH runs its statement in a child process, so the test survives the first call and
    // makes the second from the same state.
    EXPECT_DEATH(Main()->AddAnimation(picture), "deleted animation");
    EXPECT_DEATH(Main()->RemoveAnimation(picture), "deleted animation");
}
#endif

TEST_F(AnimationTest, SortOrderDecidesTheDrawOrder) {
    // The left edges 0, 10, 20 and 30 serve as names: order() returns them in draw order, which
    // tells the pictures apart although they share one image.
    std::unique_ptr<ShowAnimate> back(ShownPicture(0, 0, 32));
    std::unique_ptr<ShowAnimate> front(ShownPicture(10, 0, 38));
    std::unique_ptr<ShowAnimate> middleFirst(ShownPicture(20, 0, 35));
    std::unique_ptr<ShowAnimate> middleSecond(ShownPicture(30, 0, 35));
    // Added as 38, 35, 32, 35, so the order of adding cannot pass for the sort order.
    for (ShowAnimate* animation : {front.get(), middleFirst.get(), back.get(), middleSecond.get()}) {
        animation->AutoDelete(false);
        Main()->AddAnimation(animation);
    }
    // Adding again keeps the place.
    Main()->AddAnimation(middleFirst.get());
    auto order = [] {
        std::vector<int> lefts;
        for (const animator::Drawable& drawable : animator::GetDrawables())
            lefts.push_back(drawable.Rect.left);
        return lefts;
    };
    EXPECT_EQ(order(), (std::vector<int>{0, 20, 30, 10}));
    const std::vector<animator::Drawable> drawables = animator::GetDrawables();
    EXPECT_EQ(drawables[0].SortOrder, 32);
    EXPECT_EQ(drawables[3].SortOrder, 38);

    // A new sort order counts once the animation is sorted again; it goes after its equals.
    back->SetSortOrder(static_cast<SortOrder>(35));
    Main()->SortAnimation(back.get());
    // The picture at left edge 0 moves from first place to behind 20 and 30, which have 35 too,
    // and stays before 10 with its 38.
    EXPECT_EQ(order(), (std::vector<int>{20, 30, 0, 10}));
}

TEST_F(AnimationTest, TheDrawablesSayWhatIsOnScreen) {
    std::unique_ptr<ShowAnimate> picture(ShownPicture(12, 34, 36));
    auto* text = new TextInfo("Hello", CRect(100, 200, 300, 220), 12, 0x25, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    std::unique_ptr<AnimatedText> label(new AnimatedText(text));
    picture->AutoDelete(false);
    label->AutoDelete(false);
    label->SetSortOrder(static_cast<SortOrder>(37));
    Main()->AddAnimation(picture.get());
    Main()->AddAnimation(label.get());
    // Hiding does not take a drawable out of the list: two are still expected, the picture with
    // Visible false.
    picture->Hide();
    label->FixedFade(0.5f);
    Frame(16);

    const std::vector<animator::Drawable> drawables = animator::GetDrawables();
    ASSERT_EQ(drawables.size(), 2u);
    EXPECT_EQ(drawables[0].Kind, animator::DrawableKind::Picture);
    EXPECT_EQ(drawables[0].PictureId, 11144u);
    // The picture is 400 x 200 at scale 1, so 12 + 400 = 412 and 34 + 200 = 234.
    EXPECT_EQ(drawables[0].Rect, CRect(12, 34, 412, 234));
    EXPECT_FALSE(drawables[0].Visible);
    EXPECT_FALSE(drawables[0].IsOnScreen());
    EXPECT_EQ(drawables[1].Kind, animator::DrawableKind::Text);
    EXPECT_EQ(drawables[1].Text, "Hello");
    EXPECT_EQ(drawables[1].Rect, CRect(100, 200, 300, 220));
    EXPECT_EQ(drawables[1].SortOrder, 37);
    EXPECT_TRUE(drawables[1].Visible);
    EXPECT_FLOAT_EQ(drawables[1].Fade, 0.5f);
    EXPECT_EQ(drawables[1].Format, 0x25u);
    EXPECT_EQ(drawables[1].TextColor, 0xFFFFFFu);
    EXPECT_EQ(animator::FindTexts("Hello").size(), 1u);
    EXPECT_TRUE(animator::FindTexts("Goodbye").empty());
    // Drawing laid the text out.
    EXPECT_TRUE(text->HasBeenDrawn());
}

// With a display, one update draws the shown pictures in draw order through the renderer and
// presents the frame.
class AnimationDrawTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        m_Display = std::make_unique<CDisplay>();
    }
    // The animations go first, then the cached textures while the display still exists, and the
    // display last.
    void TearDown() override {
        AnimationTest::TearDown();
        DeleteTextureCache();
        m_Display.reset();
    }
    std::unique_ptr<CDisplay> m_Display;
};

TEST_F(AnimationDrawTest, UpdateAnimationsDrawsOneFrameThroughTheDisplay) {
    std::unique_ptr<ShowAnimate> front(ShownPicture(100, 50, 37));
    std::unique_ptr<ShowAnimate> back(ShownPicture(0, 0, 33));
    std::unique_ptr<ShowAnimate> hidden(ShownPicture(0, 0, 34));
    for (ShowAnimate* animation : {front.get(), back.get(), hidden.get()}) {
        animation->AutoDelete(false);
        Main()->AddAnimation(animation);
    }
    hidden->Hide();
    front->Fade(0.25f);
    const int presented = gpRenderer->GetPresentCount();
    Frame(16);
    EXPECT_EQ(gpRenderer->GetPresentCount(), presented + 1);
    const std::vector<CDrawRecord>& frame = gpRenderer->GetPresentedRecords();
    // Three animations but two records: the hidden one is not drawn, and order 33 comes before 37.
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].Kind, DrawKind::FastBlt);
    EXPECT_EQ(frame[0].PictureId, 11144u);
    EXPECT_FLOAT_EQ(frame[0].ScreenQuad[2], 0.0f);
    EXPECT_FLOAT_EQ(frame[1].ScreenQuad[2], 100.0f);   // top-left x of the front picture
    EXPECT_FLOAT_EQ(frame[1].ScreenQuad[3], 50.0f);
    EXPECT_FLOAT_EQ(frame[1].ScreenQuad[4], 500.0f);   // bottom-right x
    EXPECT_FLOAT_EQ(frame[1].Alpha, 0.25f);

    // Without presenting, and into a texture instead of the screen.
    Main()->SetPresent(false);
    Frame(16);
    EXPECT_EQ(gpRenderer->GetPresentCount(), presented + 1);
    EXPECT_EQ(gpRenderer->GetDrawRecords().size(), 2u);
    Main()->SetPresent(true);
    // Presenting by hand empties the records left by the unpresented frame; otherwise they would
    // add to the two expected for the texture.
    gpRenderer->Present(nullptr, nullptr, nullptr, nullptr);
    CachableTextureC* page = nullptr;
    ASSERT_EQ(gpRenderer->D3DXCreateTexture(1024, 1024, page, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8,
                                            D3DPOOL_DEFAULT),
              D3D_OK);
    Main()->SetRenderTargetTexture(page, true, false);
    Frame(16);
    const std::vector<CDrawRecord>& intoPage = gpRenderer->GetDrawRecords();
    ASSERT_EQ(intoPage.size(), 2u);
    EXPECT_NE(intoPage[0].TargetId, 0u);
    EXPECT_EQ(gpRenderer->GetRenderTargetId(), 0u);  // back to the screen afterwards
    // The animator has to let go of the page before it is deleted, or it would keep a pointer to
    // freed memory.
    Main()->SetRenderTargetTexture(nullptr, false, true);
    delete page;
}
