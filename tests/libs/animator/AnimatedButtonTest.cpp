/*
 * Checks that a button can be looked up by its command id with the data it shows on screen, and
 * that its label follows its moves and fades. Buttons are added to the main animator, changed
 * through their own methods and looked up again. When several share an id, one that is shown wins
 * over hidden or faded-out ones, and among equals the highest sort order decides.
 */
#include "libs/animator/AnimatorTestSupport.h"

#include "interfaces/AnimatedButton.h"

namespace {

// An accept button at (400, 500), 71 x 21, pictures 1360 (up) and 1359 (down), with a label
// over it.
std::unique_ptr<AnimatedButton> AcceptButton(ButtonState state = ButtonState_Up) {
    auto* info = new ButtonInfo(GetBmpInstance(), 29005, CPoint(400, 500), CRect(0, 0, 71, 21), 1360, 1359, 0, state);
    auto* label = new TextInfo("OK", CRect(400, 500, 471, 520), 10, 37, 0, 0xFFFFFFFF, false, 0.0f);
    auto button = std::make_unique<AnimatedButton>(info, label, true, 1.0f, 1.0f);
    // The returned unique_ptr is the owner, so the button must not delete itself.
    button->AutoDelete(false);
    return button;
}

} // namespace

TEST_F(AnimationTest, AButtonIsFoundByItsCommandIdWithItsRectangleStateAndLabel) {
    auto button = AcceptButton();
    Main()->AddAnimation(button.get());
    Frame(16);
    const std::optional<animator::Drawable> found = animator::FindButton(29005);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Kind, animator::DrawableKind::Button);
    EXPECT_EQ(found->Animation, button.get());
    // The rectangle is the position plus the button's size: 400 + 71 = 471 and 500 + 21 = 521.
    EXPECT_EQ(found->Rect, CRect(400, 500, 471, 521));
    EXPECT_EQ(found->State, ButtonState_Up);
    EXPECT_EQ(found->PictureId, 1360u);
    EXPECT_EQ(found->Text, "OK");
    EXPECT_EQ(animator::FindButtonAnimation(29005), button.get());
    // An id that no button carries gives an empty result.
    EXPECT_FALSE(animator::FindButton(29001));

    // The state picks the picture.
    button->SetButtonState(ButtonState_DisabledDown);
    EXPECT_EQ(animator::FindButton(29005)->PictureId, 1359u);
    EXPECT_TRUE(animator::FindButton(29005)->Disabled);
    button->SetButtonState(ButtonState_DisabledUp);
    EXPECT_EQ(animator::FindButton(29005)->PictureId, 1360u);
}

TEST_F(AnimationTest, TheTopmostShownButtonOfACommandWins) {
    auto hidden = AcceptButton();
    auto below = AcceptButton();
    auto above = AcceptButton();
    below->MoveAnim(APosition(10, 10));
    above->MoveAnim(APosition(20, 20));
    // Hidden is given the highest order, so the lookup must pass over it first and still fall back
    // to it at the end.
    hidden->SetSortOrder(static_cast<SortOrder>(38));
    above->SetSortOrder(static_cast<SortOrder>(37));
    for (AnimatedButton* button : {hidden.get(), below.get(), above.get()})
        Main()->AddAnimation(button);
    hidden->Hide();
    EXPECT_EQ(animator::FindButton(29005)->Animation, above.get());
    // Fading to zero takes a button out of the choice just as hiding does.
    above->FadeOut(0);
    EXPECT_EQ(animator::FindButton(29005)->Animation, below.get());
    below->Hide();
    // None on screen: the topmost registered one.
    EXPECT_EQ(animator::FindButton(29005)->Animation, hidden.get());
}

TEST_F(AnimationTest, AMovingButtonTakesItsLabelAlong) {
    auto button = AcceptButton();
    Main()->AddAnimation(button.get());
    // The callback is empty, so the end of the move must not call it: an empty boost::function
    // throws when called.
    button->MoveAnim(500, 600, 0, 200, CPoint(400, 500), boost::function<void()>());
    Frame(100);
    EXPECT_EQ(button->GetScreenRect(), CRect(450, 550, 521, 571));
    // Half way, the label has moved by the same (50, 50) and keeps its own height of 20, one less
    // than the button's.
    EXPECT_EQ(button->GetLabel()->GetRect(), CRect(450, 550, 521, 570));
    Frame(100);
    // The move writes the place back into the button's data, which the lookup then reports.
    EXPECT_EQ(button->GetButtonInfo()->Position, CPoint(500, 600));
    EXPECT_EQ(animator::FindButton(29005)->Rect, CRect(500, 600, 571, 621));
    EXPECT_EQ(button->GetLabel()->GetRect(), CRect(500, 600, 571, 620));
    EXPECT_EQ(button->GetFrame()->GetScreenRect().TopLeft(), CPoint(500, 600));
}

TEST_F(AnimationTest, FadingAButtonFadesItsLabel) {
    auto button = AcceptButton();
    button->Fade(0.4f);
    EXPECT_FLOAT_EQ(button->GetLabel()->GetFade(), 0.4f);
    EXPECT_FLOAT_EQ(button->GetAlpha(), 0.4f);
    // Without a label only the button fades.
    auto* info = new ButtonInfo(GetBmpInstance(), 1, CPoint(0, 0), CRect(0, 0, 10, 10), 2, 1, 0, ButtonState_Up);
    AnimatedButton bare(info, nullptr, true, 1.0f, 1.0f);
    bare.Fade(0.3f);
    EXPECT_FLOAT_EQ(bare.GetAlpha(), 0.3f);
}
