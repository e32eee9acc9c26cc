/*
 * Checks the position type's distances, headings and updates on small hand-worked points. Height
 * is y, so headings and the two-number distance use x and z alone. A null argument is accepted: it
 * measures as distance 0 and leaves a position unchanged on update.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "interfaces/APosition.h"

namespace {
constexpr float Pi = 3.14159265f;
}

TEST(APosition, DistancesUseHeightAsY) {
    APosition ball(3.0f, 10.0f, 4.0f);
    APosition pin(0.0f, 12.0f, 0.0f);
    // The differences are 3, -2 and 4, so the squares add up to 9 + 4 + 16 = 29.
    EXPECT_FLOAT_EQ(ball.DistanceFrom(pin), std::sqrt(29.0f));
    EXPECT_FLOAT_EQ(ball.DistanceFrom(&pin), std::sqrt(29.0f));
    EXPECT_FLOAT_EQ(ball.DistanceFrom(nullptr), 0.0f);
    EXPECT_FLOAT_EQ(ball.DistanceFrom(0.0f, 0.0f), 5.0f); // ground plane only
    EXPECT_FLOAT_EQ(ball.DistanceAbove(&pin), -2.0f);      // below the pin
    EXPECT_FLOAT_EQ(pin.DistanceAbove(&ball), 2.0f);
}

TEST(APosition, AnglesAreHeadingsInRadians) {
    APosition origin(0.0f, 0.0f, 0.0f);
    struct Case {
        APosition target;
        float heading;
    } cases[] = {
        {{0.0f, 5.0f, 1.0f}, 0.0f},      {{1.0f, 0.0f, 0.0f}, Pi / 2},
        {{-1.0f, 0.0f, 0.0f}, -Pi / 2},  {{1.0f, 0.0f, 1.0f}, Pi / 4},
        {{0.0f, 0.0f, -1.0f}, Pi},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(origin.Angle180(&c.target), c.heading, 1e-6f) << c.target.x << "," << c.target.z;
        // From the origin, a point's own x and z are already the direction to it, so both calls
        // must agree.
        EXPECT_NEAR(c.target.Rotate(), c.heading, 1e-6f);
    }
    // Path angle of the swing diagram: points (x, 0, y), B toward A.
    APosition a(100.0f, 0.0f, 200.0f), b(110.0f, 0.0f, 190.0f);
    // From b to a is -10 in x and +10 in z, an eighth turn to the negative side.
    EXPECT_NEAR(b.Angle180(&a) * 180.0f / Pi, -45.0f, 1e-4f);
}

TEST(APosition, NormalizeUpdateAndCompare) {
    APosition v(0.0f, 3.0f, 4.0f);
    v.SafeNormalize();
    EXPECT_FLOAT_EQ(v.y, 0.6f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
    APosition zero;
    zero.SafeNormalize();
    EXPECT_EQ(zero, APosition(0.0f, 0.0f, 0.0f));

    APosition p;
    p.UpdatePosition(1, 2, 3);
    EXPECT_EQ(p, APosition(1, 2, 3));
    p.UpdatePosition(nullptr);
    EXPECT_EQ(p, APosition(1, 2, 3));
    p.UpdatePosition(&v);
    EXPECT_EQ(p, v);
    EXPECT_NE(p, zero);
}
