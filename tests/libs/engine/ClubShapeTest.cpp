// The club the equipment views show on its own: its kind by the club of the bag, the catalogue
// slot of its kind, and its shape: standing on its sole at the place, as long as asked, a head
// of its kind in the item's colour, the other hand's club its mirror image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "libs/engine/ClubShape.h"

namespace {

using namespace engine::golfer;

struct Extent {
    V3 Low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    V3 High{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    void Take(V3 p) {
        Low = {std::min(Low.x, p.x), std::min(Low.y, p.y), std::min(Low.z, p.z)};
        High = {std::max(High.x, p.x), std::max(High.y, p.y), std::max(High.z, p.z)};
    }
};

// The extent of the corners below the height (the head, when low), or of all.
Extent ExtentOf(const std::vector<BodyTriangle>& triangles, float below = std::numeric_limits<float>::max()) {
    Extent e;
    for (const BodyTriangle& t : triangles)
        for (const V3& p : t.P)
            if (p.y < below)
                e.Take(p);
    return e;
}

// Whether a colour is a lit shade of pure red (the test's item colour).
bool RedShade(std::uint32_t colour) { return (colour & 0xFF) > 40 && (colour & 0xFFFF00) == 0; }

TEST(ClubShape, KindsAndSlotsByClub) {
    const struct {
        int Club;
        ClubKind Kind;
        short Slot;
    } cases[] = {{-1, ClubKind::Driver, 21}, {0, ClubKind::Driver, 21}, {1, ClubKind::Wood, 22},   {4, ClubKind::Wood, 22},
                 {5, ClubKind::Iron, 23},    {13, ClubKind::Iron, 23},  {14, ClubKind::Wedge, 24}, {17, ClubKind::Wedge, 24},
                 {18, ClubKind::Putter, 25}, {20, ClubKind::Putter, 25}};
    for (const auto& c : cases) {
        EXPECT_EQ(ClubKindOf(c.Club), c.Kind) << c.Club;
        EXPECT_EQ(ClubSlotOf(ClubKindOf(c.Club)), c.Slot) << c.Club;
    }
}

TEST(ClubShape, EachKindStandsAtItsPlaceWithAHeadOfItsOwn) {
    struct Head {
        ClubKind Kind;
        float Width;
    };
    std::vector<Head> heads;
    const V3 at{3.0f, -2.0f, 50.0f};
    for (ClubKind kind : {ClubKind::Driver, ClubKind::Wood, ClubKind::Iron, ClubKind::Wedge, ClubKind::Putter}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ClubShape club;
        club.Kind = kind;
        club.Length = ClubLengthOf(kind);
        club.Head = 0x0000FF;
        std::vector<BodyTriangle> triangles;
        BuildClubTriangles(club, at, 0.0f, triangles);
        ASSERT_GT(triangles.size(), 50u);
        const Extent all = ExtentOf(triangles);
        // Standing at the place (its lowest point within an inch above it); the grip end up the
        // club's length, leaned toward the camera.
        EXPECT_GE(all.Low.y, at.y - 0.05f);
        EXPECT_LE(all.Low.y, at.y + 1.0f);
        EXPECT_GT(all.High.y - at.y, 0.85f * club.Length);
        EXPECT_LT(all.High.y - at.y, club.Length);
        EXPECT_LT(all.Low.z, at.z - 0.3f * club.Length);
        // The item's colour is on the head, and nowhere up the shaft.
        bool headColoured = false;
        for (const BodyTriangle& t : triangles)
            if (RedShade(t.Colour)) {
                headColoured = true;
                for (const V3& p : t.P)
                    EXPECT_LT(p.y, at.y + 5.0f);
            }
        EXPECT_TRUE(headColoured);
        // The head's width along the sole, seen square (the club's own quarter turn undone).
        std::vector<BodyTriangle> square;
        BuildClubTriangles(club, at, 0.45f, square);
        const Extent head = ExtentOf(square, at.y + 3.5f);
        heads.push_back({kind, head.High.x - head.Low.x});
        // A longer club reaches higher.
        std::vector<BodyTriangle> longer;
        club.Length += 4.0f;
        BuildClubTriangles(club, at, 0.0f, longer);
        EXPECT_GT(ExtentOf(longer).High.y, all.High.y + 3.0f);
    }
    // The driver's head is wider than a wood's, a wood's than an iron's; the putter's is longer
    // than the blades'.
    EXPECT_GT(heads[0].Width, heads[1].Width + 0.5f);
    EXPECT_GT(heads[1].Width, heads[2].Width + 0.3f);
    EXPECT_GT(heads[4].Width, heads[2].Width + 0.8f);
    EXPECT_GT(heads[4].Width, heads[3].Width + 0.8f);
}

TEST(ClubShape, TheOtherHandsClubIsItsMirrorAndTurningSpinsIt) {
    ClubShape right;
    right.Kind = ClubKind::Iron;
    ClubShape left = right;
    left.LeftHanded = true;
    std::vector<BodyTriangle> r, l, turned, bad;
    BuildClubTriangles(right, V3{0, 0, 40}, 0.3f, r);
    BuildClubTriangles(left, V3{0, 0, 40}, -0.3f, l);
    ASSERT_EQ(r.size(), l.size());
    const Extent er = ExtentOf(r, 2.0f), el = ExtentOf(l, 2.0f);
    EXPECT_NEAR(er.Low.x, -el.High.x, 1e-3f);
    EXPECT_NEAR(er.High.x, -el.Low.x, 1e-3f);
    EXPECT_NEAR(er.High.z, el.High.z, 1e-3f);
    BuildClubTriangles(right, V3{0, 0, 40}, 1.8f, turned);
    const Extent et = ExtentOf(turned, 2.0f);
    EXPECT_GT(std::fabs(et.High.x - er.High.x) + std::fabs(et.Low.z - er.Low.z), 0.5f);
    // Nothing for a place or turn that is not a number.
    BuildClubTriangles(right, V3{std::nanf(""), 0, 40}, 0.0f, bad);
    BuildClubTriangles(right, V3{0, 0, 40}, std::numeric_limits<float>::infinity(), bad);
    EXPECT_TRUE(bad.empty());
}

} // namespace
