// Render parts: the top-view draw, the render data's patch lists and occlusion counters, and
// the vegetation renderer's tree index and copies.
#include <gtest/gtest.h>

#include <vector>

#include "interfaces/RVegetation.h"

namespace {

// A part that overrides only Draw and notes how it was called.
class DrawOnlyPart : public CRBase {
public:
    LONG Draw(bool a, bool b, bool c) override {
        Calls.push_back({a, b, c});
        // A recognisable result, so the test can tell that DrawTopview hands back what Draw
        // returned.
        return 7;
    }
    std::vector<std::vector<bool>> Calls;
};

// Writes the inherited counters and motion flags directly, so the answers derived from them can be
// tested without issuing queries or running frames.
class TestRenderData : public CRData {
public:
    void SetOcclusion(int issued, int answered) {
        m_OcclusionQueries = issued;
        m_OcclusionAnswers = answered;
    }
    void SetMotion(bool still, bool moved) {
        m_Still = still;
        m_MovedThisFrame = moved;
    }
};

class TestVegetation : public CRVegetation {
public:
    TestVegetation() = default;
    // The source is a non-const reference because copying takes the owned helpers out of it.
    TestVegetation(TestVegetation& other) : CRVegetation(other) {}
    TestVegetation& operator=(TestVegetation& other) {
        CRVegetation::operator=(other);
        return *this;
    }
    using CRVegetation::GetTreeIndex;
};

// Counts live helper objects.
class CountedPart : public CVegetationPart {
public:
    // The counter is held by reference, so it must outlive each part that counts in it.
    explicit CountedPart(int& live) : m_Live(live) { ++m_Live; }
    ~CountedPart() override { --m_Live; }

private:
    int& m_Live;
};

class RenderPartsTest : public testing::Test {
protected:
    // Render parts share the engine's render data, made on first use.
    void TearDown() override { DeleteCourseRender(); }
};

} // namespace

TEST_F(RenderPartsTest, TopViewDrawGoesThroughTheOverriddenDraw) {
    DrawOnlyPart part;
    CRBase& base = part;
    // The call goes through the base class: its argument becomes the first one of Draw and the
    // other two are false.
    EXPECT_EQ(base.DrawTopview(true), 7);
    EXPECT_EQ(base.DrawTopview(false), 7);
    ASSERT_EQ(part.Calls.size(), 2u);
    EXPECT_EQ(part.Calls[0], (std::vector<bool>{true, false, false}));
    EXPECT_EQ(part.Calls[1], (std::vector<bool>{false, false, false}));
}

TEST_F(RenderPartsTest, OcclusionQueryCountIsIssuedMinusAnswered) {
    struct Case {
        int Issued, Answered, Count;
        bool Supported;
    };
    // Queries count as supported only when the difference is above zero: 5 - 7 = -2 and 3 - 3 = 0
    // both say no. The last row takes 1 from the lowest int, which wraps round to 2147483647. That
    // lowest value is spelled as a subtraction because 2147483648 does not fit an int literal.
    for (const Case& c : {Case{5, 7, -2, false}, Case{7, 5, 2, true}, Case{3, 3, 0, false},
                          Case{-2147483647 - 1, 1, 2147483647, true}}) {
        TestRenderData data;
        data.SetOcclusion(c.Issued, c.Answered);
        EXPECT_EQ(data.GetOcclusionQueryCount(), c.Count) << c.Issued << " " << c.Answered;
        EXPECT_EQ(data.OcclusionQuerySupported(), c.Supported) << c.Issued << " " << c.Answered;
    }
}

TEST_F(RenderPartsTest, FirstStillFrameNeedsStillAndUnmoved) {
    TestRenderData data;
    for (bool still : {false, true})
        for (bool moved : {false, true}) {
            data.SetMotion(still, moved);
            EXPECT_EQ(data.IsFirstStillFrame(), still && !moved) << still << moved;
        }
}

TEST_F(RenderPartsTest, PatchListsRefuseToOverflow) {
    CRData data;
    PatchInfoS a, b, c;
    EXPECT_FALSE(data.AddVisiblePatch(&a)); // no room before the lists are sized
    // The size holds for each list on its own: the underwater list below still takes two patches
    // after the visible list has been filled.
    data.InitPatchLists(2);
    EXPECT_TRUE(data.AddVisiblePatch(&a));
    EXPECT_TRUE(data.AddVisiblePatch(&b));
    EXPECT_FALSE(data.AddVisiblePatch(&c));
    EXPECT_EQ(data.GetNumVisPatches(), 2);
    EXPECT_EQ(data.GetVisPatch(1), &b);
    // Valid indices stop below the count, so index 2 of two patches gives null.
    EXPECT_EQ(data.GetVisPatch(2), nullptr);

    data.ResetVisPatches();
    // After the reset, filling starts again at slot 0, so c takes the place of a.
    EXPECT_TRUE(data.AddVisiblePatch(&c));
    EXPECT_EQ(data.GetVisPatches()[0], &c);
    EXPECT_EQ(data.GetNumVisPatches(), 1);
    EXPECT_EQ(data.GetVisPatch(1), nullptr); // b is past the count now

    EXPECT_TRUE(data.AddUnderwaterPatch(&a));
    EXPECT_TRUE(data.AddUnderwaterPatch(&b));
    EXPECT_FALSE(data.AddUnderwaterPatch(&c));
    // The loaded list has room but nothing was added to it, so even index 0 is null.
    EXPECT_EQ(data.GetLoadedPatch(0), nullptr);
}

TEST_F(RenderPartsTest, RenderDataCopiesKeepTheirOwnLists) {
    CRData data;
    data.InitPatchLists(1);
    PatchInfoS a;
    ASSERT_TRUE(data.AddOverlayPatch(&a));
    data.SetSunIntensity(0.75f);
    CRData copy(data);
    // Emptying the copy's list must leave the original's count at 1, which would fail if both
    // shared one list or counter.
    copy.ResetOverlayPatches();
    EXPECT_EQ(data.GetNumOverlayPatches(), 1);
    EXPECT_EQ(copy.GetSunIntensity(), 0.75f);
    // The effect object is not shared between the copies either.
    EXPECT_NE(copy.GetSimpleEffect(), data.GetSimpleEffect());
}

TEST_F(RenderPartsTest, TreeIndexIsTheRecordNumber) {
    std::vector<tagTreeS> trees(4);
    TestVegetation vegetation;
    vegetation.SetTreeTable(trees.data());
    EXPECT_EQ(vegetation.GetTreeIndex(&trees[0]), 0);
    const auto* bytes = reinterpret_cast<const BYTE*>(trees.data());
    // The index is the byte distance divided by the record size and rounded down. The two offsets
    // pin that size at 275 bytes: 550 / 275 = 2, while 549, one byte short, still belongs to
    // record 1.
    EXPECT_EQ(vegetation.GetTreeIndex(reinterpret_cast<const tagTreeS*>(bytes + 550)), 2);
    EXPECT_EQ(vegetation.GetTreeIndex(reinterpret_cast<const tagTreeS*>(bytes + 549)), 1);
    EXPECT_EQ(vegetation.GetTreeIndex(&trees[3]), 3);
}

TEST_F(RenderPartsTest, VegetationCopiesMoveTheirOwnedHelpers) {
    // Declared outside the inner block so that it can be read after every vegetation object there
    // has been destroyed.
    int live = 0;
    {
        TestVegetation source;
        auto* first = new CountedPart(live);
        auto* second = new CountedPart(live);
        // From here the vegetation owns both parts; the test never deletes them itself.
        source.SetOwnedParts(first, second);
        source.GetBuffers(0).Allocate(4);
        source.GetBuffers(0).GetBuffer()[3] = 1.5f;
        source.GetTextures().Add(nullptr);
        source.SetFrontFade(true);

        // The helpers change owner, leaving null in the source, while the float buffer is
        // duplicated and the texture list and fade switch are copied.
        TestVegetation copy(source);
        EXPECT_EQ(source.GetOwnedPart(0), nullptr);
        EXPECT_EQ(source.GetOwnedPart(1), nullptr);
        EXPECT_EQ(copy.GetOwnedPart(0), first);
        EXPECT_EQ(copy.GetOwnedPart(1), second);
        EXPECT_NE(copy.GetBuffers(0).GetBuffer(), source.GetBuffers(0).GetBuffer());
        EXPECT_EQ(copy.GetBuffers(0).GetBuffer()[3], 1.5f);
        EXPECT_EQ(copy.GetTextures().GetCount(), 1);
        EXPECT_TRUE(copy.IsFrontFade());

        // Moving the helpers out of the source and then clearing it would lose them here, where
        // source and target are the same object.
        copy = copy; // keeps its helpers
        EXPECT_EQ(copy.GetOwnedPart(0), first);
        EXPECT_EQ(live, 2);

        TestVegetation other;
        other.SetOwnedParts(new CountedPart(live), nullptr);
        EXPECT_EQ(live, 3);
        // The count drops from 3 to 2: the part other held is destroyed, and the two moved from
        // copy stay alive.
        other = copy; // other's own helper goes, copy's move over
        EXPECT_EQ(live, 2);
        EXPECT_EQ(other.GetOwnedPart(0), first);
        EXPECT_EQ(copy.GetOwnedPart(0), nullptr);
    }
    // Both parts were destroyed exactly once, although they passed through three owners; a second
    // destruction would take the count below zero.
    EXPECT_EQ(live, 0);
}

TEST_F(RenderPartsTest, VegetationSwitches) {
    CRVegetation vegetation;
    EXPECT_FALSE(vegetation.IsUpdateForced());
    vegetation.ForceUpdate();
    EXPECT_TRUE(vegetation.IsUpdateForced());
    vegetation.SetLowLODSwitchMode(LowLODSwitchMode_Never);
    EXPECT_EQ(vegetation.GetLowLODSwitchMode(), LowLODSwitchMode_Never);
    // Render parts and the course renderer share the engine's render data.
    EXPECT_EQ(GetCourseRender()->GetCRData(), GetCRDataPtr());
}
