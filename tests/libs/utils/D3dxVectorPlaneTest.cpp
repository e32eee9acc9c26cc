/*
 * Exercises the vector and plane functions of D3DX on values that can be worked out by hand. A
 * plane (a, b, c, d) holds the points where ax + by + cz + d = 0, so for a unit normal d is minus
 * the plane's distance from the origin along it. The cases fix sign and winding conventions first,
 * then the degenerate inputs: zero vectors, a plane without a normal, and a line parallel to its
 * plane.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "interfaces/D3dxMath.h"
#include "libs/utils/D3dxTestSupport.h"

using namespace d3dx;

namespace {

// Compares coefficients, not planes: the same plane with its normal reversed does not pass.
testing::AssertionResult PlaneNear(const D3DXPLANE& p, float a, float b, float c, float d) {
    if (std::fabs(p.a - a) > 1e-5f || std::fabs(p.b - b) > 1e-5f || std::fabs(p.c - c) > 1e-5f || std::fabs(p.d - d) > 1e-5f)
        return testing::AssertionFailure() << "(" << p.a << ", " << p.b << ", " << p.c << ", " << p.d << "), expected ("
                                           << a << ", " << b << ", " << c << ", " << d << ")";
    return testing::AssertionSuccess();
}

} // namespace

TEST(D3dxVector, ProductsAndNormalisation) {
    D3DXVECTOR3 out;
    const D3DXVECTOR3 x = V3(1, 0, 0), y = V3(0, 1, 0);
    // x cross y gives +z, and swapping the operands reverses the sign.
    EXPECT_TRUE(VectorNear(*D3DXVec3Cross(&out, &x, &y), 0, 0, 1));
    EXPECT_TRUE(VectorNear(*D3DXVec3Cross(&out, &y, &x), 0, 0, -1));

    const D3DXVECTOR2 u = {1, 0}, v = {0, 1};
    // Computed as u.x * v.y - u.y * v.x = 1.
    EXPECT_EQ(D3DXVec2CCW(&u, &v), 1.0f);  // v lies counter-clockwise of u
    EXPECT_EQ(D3DXVec2CCW(&v, &u), -1.0f);

    const D3DXVECTOR3 threeFour = V3(0, 3, 4);
    EXPECT_TRUE(VectorNear(*D3DXVec3Normalize(&out, &threeFour), 0, 0.6f, 0.8f));
    // The zero vector normalises to zero, never to NaN, in every dimension.
    const D3DXVECTOR3 zero3 = V3(0, 0, 0);
    EXPECT_TRUE(VectorNear(*D3DXVec3Normalize(&out, &zero3), 0, 0, 0, 0));
    const D3DXVECTOR2 zero2 = {0, 0};
    D3DXVECTOR2 out2;
    D3DXVec2Normalize(&out2, &zero2);
    EXPECT_TRUE(out2.x == 0 && out2.y == 0);
    const D3DXVECTOR4 zero4 = {0, 0, 0, 0};
    D3DXVECTOR4 out4;
    D3DXVec4Normalize(&out4, &zero4);
    EXPECT_TRUE(out4.x == 0 && out4.y == 0 && out4.z == 0 && out4.w == 0);

    const D3DXVECTOR3 a = V3(1, 5, -2), b = V3(3, -1, -2);
    // Each component is chosen on its own, so the result can mix both inputs.
    EXPECT_TRUE(VectorNear(*D3DXVec3Minimize(&out, &a, &b), 1, -1, -2));
    EXPECT_TRUE(VectorNear(*D3DXVec3Maximize(&out, &a, &b), 3, 5, -2));
}

TEST(D3dxVector, TwoDimensionalTransformsUseZeroZ) {
    // Row 3 (z) must not contribute; row 4 is the translation and w.
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    // Large values in the z row, so any share of it in the result would be obvious.
    m._31 = 100;
    m._32 = 100;
    m._41 = 1;
    m._42 = 2;
    m._44 = 2;
    const D3DXVECTOR2 v = {3, 4};
    D3DXVECTOR2 out;
    D3DXVec2TransformCoord(&out, &v, &m);
    EXPECT_FLOAT_EQ(out.x, 2.0f);  // (3 + 1) / 2
    EXPECT_FLOAT_EQ(out.y, 3.0f);  // (4 + 2) / 2
    // A direction takes neither the translation nor the division by w, so (3, 4) comes back
    // unchanged.
    D3DXVec2TransformNormal(&out, &v, &m);
    EXPECT_FLOAT_EQ(out.x, 3.0f);
    EXPECT_FLOAT_EQ(out.y, 4.0f);
}

TEST(D3dxPlane, FromPointsFollowsTheWindingOfTheEdges) {
    D3DXPLANE p;
    const D3DXVECTOR3 origin = V3(0, 0, 0), x = V3(1, 0, 0), y = V3(0, 1, 0);
    EXPECT_TRUE(PlaneNear(*D3DXPlaneFromPoints(&p, &origin, &x, &y), 0, 0, 1, 0));
    EXPECT_TRUE(PlaneNear(*D3DXPlaneFromPoints(&p, &origin, &y, &x), 0, 0, -1, 0));

    // The plane z = 5, wound the other way and with edges of length 2: normal (0, 0, -1).
    const D3DXVECTOR3 p1 = V3(0, 0, 5), p2 = V3(0, 2, 5), p3 = V3(2, 0, 5);
    D3DXPlaneFromPoints(&p, &p1, &p2, &p3);
    // The edges (0, 2, 0) and (2, 0, 0) cross to (0, 0, -4), which is normalised to length 1; d is
    // then minus the normal times p1, which is 5.
    EXPECT_TRUE(PlaneNear(p, 0, 0, -1, 5));
    const D3DXVECTOR3 above = V3(7, -3, 8);
    // -8 + 5 = -3: the point lies 3 from the plane, on the side away from the normal.
    EXPECT_FLOAT_EQ(D3DXPlaneDotCoord(&p, &above), -3.0f);
    // Treats the vector as a direction, so d is left out.
    EXPECT_FLOAT_EQ(D3DXPlaneDotNormal(&p, &above), -8.0f);
    const D3DXVECTOR4 direction = {0, 0, 2, 0};
    // The fourth component multiplies d; being 0 here, it drops it.
    EXPECT_FLOAT_EQ(D3DXPlaneDot(&p, &direction), -2.0f);

    const D3DXVECTOR3 normal = V3(0, 1, 0), point = V3(4, 2, 9);
    // d is minus the normal times the point: -(1 * 2) = -2.
    EXPECT_TRUE(PlaneNear(*D3DXPlaneFromPointNormal(&p, &point, &normal), 0, 1, 0, -2));
}

TEST(D3dxPlane, IntersectNormaliseAndTransform) {
    const D3DXPLANE zIsFive = {0, 0, 1, -5};
    const D3DXVECTOR3 from = V3(0, 0, 0), diagonal = V3(1, 1, 1), flat = V3(1, 1, 0);
    D3DXVECTOR3 hit;
    ASSERT_EQ(D3DXPlaneIntersectLine(&hit, &zIsFive, &from, &diagonal), &hit);
    EXPECT_TRUE(VectorNear(hit, 5, 5, 5));  // the whole line, not only the segment
    // The line keeps z = 0 and never meets z = 5, which is reported by a null result.
    EXPECT_EQ(D3DXPlaneIntersectLine(&hit, &zIsFive, &from, &flat), nullptr);

    D3DXPLANE p;
    const D3DXPLANE unnormalised = {0, 3, 4, 10};
    // The normal has length 5, and d is divided with it: 10 / 5 = 2.
    EXPECT_TRUE(PlaneNear(*D3DXPlaneNormalize(&p, &unnormalised), 0, 0.6f, 0.8f, 2));
    const D3DXPLANE degenerate = {0, 0, 0, 1};
    // Without a normal there is no length to divide by, so d is cleared as well.
    EXPECT_TRUE(PlaneNear(*D3DXPlaneNormalize(&p, &degenerate), 0, 0, 0, 0));

    // Moving the plane z = 0 up by 2 takes the inverse transpose of the move.
    D3DXMATRIX move, inverse, inverseTranspose;
    D3DXMatrixTranslation(&move, 0, 0, 2);
    // Invert first, then transpose. Using the move itself would leave this plane at (0, 0, 1, 0),
    // because a plane is multiplied as a row and the translation row is scaled by its d of 0.
    D3DXMatrixInverse(&inverse, nullptr, &move);
    D3DXMatrixTranspose(&inverseTranspose, &inverse);
    const D3DXPLANE ground = {0, 0, 1, 0};
    EXPECT_TRUE(PlaneNear(*D3DXPlaneTransform(&p, &ground, &inverseTranspose), 0, 0, 1, -2));
}
