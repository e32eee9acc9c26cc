// Triangles whose corners are made when asked (a round's 3D frame): two frames compare by what
// they are made of, so a frame that nobody paints is never projected, and the corners are made
// once, when a painter or a test asks for them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/DrawList.h"

namespace {

class CCountingCorners final : public platform::DrawCornerSource {
public:
    CCountingCorners(int key, int& made) : m_Key(key), m_Made(made) {}
    const std::vector<platform::DrawVertex>& Corners() const override {
        if (!m_Done) {
            ++m_Made;
            m_Done = true;
            const float x = static_cast<float>(m_Key) * 10.0f;
            m_Corners = {{x, 0, 1, RGB(1, 2, 3)}, {x + 5, 0, 1, RGB(1, 2, 3)}, {x, 5, 1, RGB(1, 2, 3)}};
        }
        return m_Corners;
    }
    bool SameCorners(const platform::DrawCornerSource& other) const override {
        const auto* same = dynamic_cast<const CCountingCorners*>(&other);
        return same ? same->m_Key == m_Key : Corners() == other.Corners();
    }

private:
    int m_Key;
    int& m_Made;
    mutable bool m_Done = false;
    mutable std::vector<platform::DrawVertex> m_Corners;
};

platform::DrawItem MadeWhenAsked(int key, int& made) {
    platform::DrawItem item;
    item.Kind = platform::DrawItemKind::Triangles;
    item.CornerSource = std::make_shared<CCountingCorners>(key, made);
    return item;
}

platform::DrawList ListOf(platform::DrawItem item) {
    platform::DrawList list;
    list.Items.push_back(std::move(item));
    return list;
}

} // namespace

TEST(DrawCornerSource, FramesCompareByWhatTheyAreMadeOfAndCornersAreMadeOnceWhenAsked) {
    int made = 0;
    const platform::DrawItem first = MadeWhenAsked(1, made), again = MadeWhenAsked(1, made), other = MadeWhenAsked(2, made);
    EXPECT_TRUE(first == again);
    EXPECT_FALSE(first == other);

    // The frame shown again is not shown, a changed one is; neither is projected for it.
    platform::RequestRedraw();
    platform::SetDrawList(ListOf(first));
    ASSERT_TRUE(platform::FrameNeedsShowing());
    platform::MarkFrameShown();
    platform::SetDrawList(ListOf(again));
    EXPECT_FALSE(platform::FrameNeedsShowing());
    platform::SetDrawList(ListOf(other));
    EXPECT_TRUE(platform::FrameNeedsShowing());
    EXPECT_EQ(made, 0) << "nothing was made to compare or show frames";

    // Asked, the corners are made once; a copy of the item shares them.
    const platform::DrawItem copy = first;
    ASSERT_TRUE(platform::IsDrawableShape(first));
    EXPECT_EQ(first.Corners().size(), 3u);
    EXPECT_EQ(&copy.Corners(), &first.Corners());
    EXPECT_EQ(made, 1);

    // An item of plain corners compares with a made-when-asked one corner by corner.
    platform::DrawItem plain;
    plain.Kind = platform::DrawItemKind::Triangles;
    plain.Vertices = first.Corners();
    EXPECT_TRUE(plain == first);
    EXPECT_FALSE(plain == other);
    platform::ClearDrawList();
    platform::RequestRedraw();
}
