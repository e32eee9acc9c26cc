#include "libs/animator/AnimatorTestSupport.h"

#include "interfaces/AnimContainer.h"
#include "interfaces/AnimatedText.h"

namespace {

// A page's group: a picture at the group's point and a text 20 right and 30 below it.
struct Group {
    Group() {
        picture.reset(ShownPicture(261, 65));
        text.reset(new AnimatedText(
            new TextInfo("Purse", CRect(281, 95, 381, 110), 10, 0x24, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f)));
        picture->AutoDelete(false);
        text->AutoDelete(false);
        container.SetPoint(CPoint(261, 65));
        container.AddAnimation(picture.get());
        container.AddAnimation(text.get());
        container.AddAnimation(text.get());  // once only
    }
    std::unique_ptr<ShowAnimate> picture;
    std::unique_ptr<AnimatedText> text;
    AnimContainer container;
};

} // namespace

TEST_F(AnimationTest, AContainerMovesItsChildrenTogetherAndCallsBackOnce) {
    Group group;
    Main()->AddAnimation(group.picture.get());
    Main()->AddAnimation(group.text.get());
    int done = 0;
    // Slide out from the point to (1024, 768) over 500 ms.
    group.container.MoveAnim(1024, 768, 0, 500, CPoint(261, 65), [&]() { ++done; }, false);
    EXPECT_TRUE(group.container.IsMoving());
    EXPECT_EQ(group.container.GetPoint(), CPoint(1024, 768));
    Frame(250);
    // Half way, each child keeps its offset from the group's point.
    const APosition picture = group.picture->CPos(), text = group.text->CPos();
    EXPECT_NEAR(picture.x, 261 + (1024 - 261) / 2.0f, 1.0f);
    EXPECT_NEAR(text.x - picture.x, 20.0f, 1.0f);
    EXPECT_NEAR(text.y - picture.y, 30.0f, 1.0f);
    EXPECT_EQ(done, 0);
    Frame(250);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(group.container.IsMoving());
    EXPECT_EQ(group.picture->CPos(), APosition(1024, 768));
    EXPECT_EQ(group.text->GetTextInfo()->GetRect(), CRect(1044, 798, 1144, 813));
    Frame(1000);
    EXPECT_EQ(done, 1);

    // Back in, turned round half way: the children end at their places and only the second
    // callback runs.
    int out = 0, in = 0;
    group.container.MoveAnim(261, 65, 0, 500, CPoint(1024, 768), [&]() { ++out; }, false);
    Frame(100);
    group.container.MoveAnim(1024, 768, 0, 500, CPoint(261, 65), [&]() { ++in; }, false);
    Frame(500);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(in, 1);
    EXPECT_EQ(group.text->GetTextInfo()->GetRect(), CRect(1044, 798, 1144, 813));
}

TEST_F(AnimationTest, AContainerSkipsDeletedChildrenAndADestroyedOneNeverCallsBack) {
    int done = 0;
    {
        Group group;
        group.picture.reset();  // deleted while the group still lists it
        group.container.MoveAnim(0, 0, 0, 300, CPoint(261, 65), [&]() { ++done; }, false);
        EXPECT_EQ(group.container.GetChildren().size(), 1u);
        Frame(100);
    }
    Frame(500);
    EXPECT_EQ(done, 0);

    // A group without children still calls back at the end of its move.
    AnimContainer empty;
    empty.MoveAnim(5, 5, 0, 0, CPoint(0, 0), [&]() { ++done; }, false);
    Frame(0);
    EXPECT_EQ(done, 1);
}
