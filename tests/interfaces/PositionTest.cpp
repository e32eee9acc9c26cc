/*
 * Checks when a Position counts as valid and what its lie bits mean for play. Validity comes from
 * being placed at finite coordinates. The lie is a bit mask, so the compound questions are tried
 * on a table of masks, with and without a place, while single-bit changes are told apart from
 * replacing the whole mask. Render properties are read from a separate flags field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "interfaces/Position.h"

TEST(Position, ValidOnlyOncePlacedAtFiniteCoordinates) {
    EXPECT_FALSE(Position().IsValid());
    EXPECT_TRUE(Position(0.0f, 0.0f, 0.0f).IsValid());
    EXPECT_TRUE(Position(APosition(1.0f, 2.0f, 3.0f)).IsValid());
    EXPECT_FALSE(Position(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f).IsValid());
    EXPECT_FALSE(Position(0.0f, 0.0f, std::numeric_limits<float>::infinity()).IsValid());

    Position placed(4.0f, 5.0f, 6.0f);
    placed.SetAttribute(Lie_InRough);
    // Copying through a pointer has to carry the lie bits as well as the coordinates.
    Position copy(&placed);
    EXPECT_TRUE(copy.IsValid());
    EXPECT_TRUE(copy.InRough());
    EXPECT_EQ(copy.GetLocation(), APosition(4.0f, 5.0f, 6.0f));
    // The cast selects the pointer constructor; a null source gives an invalid position.
    EXPECT_FALSE(Position(static_cast<const Position*>(nullptr)).IsValid());
}

TEST(Position, CompoundLieTests) {
    struct Case {
        bool placed;
        DWORD lie;
        bool playable;
        bool disappears;
        bool allowsDrop;
    };
    const Case cases[] = {
        {true, Lie_InFairway, true, false, false},
        {false, Lie_InFairway, false, false, false}, // an invalid position is never playable
        {true, Lie_Unplayable, false, false, false},
        {true, Lie_OutOfBounds, false, false, false},
        {true, Lie_InHazard, false, false, false},
        {true, Lie_InWater, false, true, false},
        {true, Lie_InTheHole, true, true, false},    // in the hole even when not in water
        {true, Lie_Lost, true, true, false},
        {true, Lie_DropArea, true, false, true},
        {true, Lie_DropArea | Lie_OnGreen, true, false, false},
        {true, Lie_DropArea | Lie_OnFringe, true, false, false},
    };
    for (const Case& c : cases) {
        Position p = c.placed ? Position(1.0f, 1.0f, 1.0f) : Position();
        p.SetAttributes(c.lie);
        EXPECT_EQ(p.Playable(), c.playable) << std::hex << c.lie << " placed " << c.placed;
        EXPECT_EQ(p.BallDisappears(), c.disappears) << std::hex << c.lie;
        EXPECT_EQ(p.AllowsDrop(), c.allowsDrop) << std::hex << c.lie;
    }
}

TEST(Position, AttributesAndRenderProperties) {
    Position p(0.0f, 0.0f, 0.0f);
    p.SetAttribute(Lie_InBunker | Lie_InWeedRough);
    p.UnsetAttribute(Lie_InBunker);
    EXPECT_FALSE(p.InBunker());
    EXPECT_TRUE(p.InWeedRough());
    // SetAttributes replaces the whole mask, so the weed rough bit left from the calls above is
    // gone, whereas SetAttribute only adds bits.
    p.SetAttributes(Lie_OnTheTee);
    EXPECT_FALSE(p.InWeedRough());
    EXPECT_TRUE(p.OnTheTee());

    p.m_RenderFlags = 0x10000 | 0x80;
    EXPECT_TRUE(p.OnStructure());
    EXPECT_TRUE(p.IsSkirt());
    EXPECT_FALSE(p.IsFirstCut());
    // One shared bit is enough: only 0x80 of this mask is set in the flags, and the answer is
    // still true.
    EXPECT_TRUE(p.IsRenderPropSet(0x80000 | 0x80));
    EXPECT_FALSE(p.IsRenderPropSet(0x80000));
}
