/*
 * Pins down the matrix conventions of the D3DX functions: row vectors, translation in the fourth
 * row, and products that apply the left matrix first. Matrices are built by the library or written
 * out with Rows, then either compared element by element or used to move a known point through
 * TransformPoint. The point checks show what a matrix does, the element checks fix its exact
 * layout. Left-handed and right-handed variants are run on the same inputs to show where they
 * differ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "interfaces/D3dxMath.h"
#include "libs/utils/D3dxTestSupport.h"

using namespace d3dx;

namespace {

// Fills the matrix row by row: value 5 in the list (index 4) goes to row 1, column 0. The list
// must hold exactly sixteen values, because nothing here counts them.
D3DXMATRIX Rows(std::initializer_list<float> values) {
    D3DXMATRIX m;
    int i = 0;
    for (float v : values) {
        m.m[i / 4][i % 4] = v;
        ++i;
    }
    return m;
}

// Treats p as a point with w = 1 and divides by the resulting w, so it also suits projections.
D3DXVECTOR3 TransformPoint(const D3DXMATRIX& m, const D3DXVECTOR3& p) {
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &p, &m);
    return out;
}

} // namespace

TEST(D3dxMatrix, MultiplyAppliesTheFirstMatrixFirst) {
    D3DXMATRIX translate, scale, product;
    D3DXMatrixTranslation(&translate, 1, 2, 3);
    D3DXMatrixScaling(&scale, 2, 2, 2);

    D3DXMatrixMultiply(&product, &translate, &scale);
    EXPECT_TRUE(VectorNear(TransformPoint(product, V3(1, 1, 1)), 4, 6, 8));  // translated, then scaled
    D3DXMatrixMultiply(&product, &scale, &translate);
    EXPECT_TRUE(VectorNear(TransformPoint(product, V3(1, 1, 1)), 3, 4, 5));  // scaled, then translated

    const D3DXMATRIX a = Rows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    D3DXMatrixMultiply(&product, &a, &translate);
    // Each row gains its fourth element times (1, 2, 3): the first row becomes 1 + 4, 2 + 8, 3 +
    // 12, with 4 unchanged.
    EXPECT_TRUE(MatrixNear(product, Rows({5, 10, 15, 4, 13, 22, 31, 8, 21, 34, 47, 12, 29, 46, 63, 16})));
    // The output may be one of the inputs.
    D3DXMATRIX inPlace = a;
    D3DXMatrixMultiply(&inPlace, &inPlace, &translate);
    EXPECT_TRUE(MatrixNear(inPlace, product));

    D3DXMatrixMultiplyTranspose(&product, &a, &translate);
    // The same product with rows and columns swapped, so the old fourth column 4, 8, 12, 16 is now
    // the last row.
    EXPECT_TRUE(MatrixNear(product, Rows({5, 13, 21, 29, 10, 22, 34, 46, 15, 31, 47, 63, 4, 8, 12, 16})));
}

TEST(D3dxMatrix, InverseAndDeterminant) {
    const D3DXMATRIX scaleThenMove = Rows({2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 1, 2, 3, 1});
    D3DXMATRIX inverse;
    float determinant = 0;
    ASSERT_EQ(D3DXMatrixInverse(&inverse, &determinant, &scaleThenMove), &inverse);
    // The scale factors alone count here: 2 * 4 * 8 = 64.
    EXPECT_FLOAT_EQ(determinant, 64.0f);
    // The inverse must undo the move before the scale, so its translation is divided as well:
    // -1/2, -2/4 and -3/8.
    EXPECT_TRUE(MatrixNear(inverse, Rows({0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, -0.5f, -0.5f, -0.375f, 1})));

    const D3DXMATRIX general = Rows({1, 2, 3, 4, 5, 6, 7, 8, 2, 6, 4, 8, 3, 1, 1, 2});
    EXPECT_FLOAT_EQ(D3DXMatrixfDeterminant(&general), 72.0f);
    D3DXMATRIX inPlace = general, product, identity;
    // The determinant pointer is optional, and source and output may be the same matrix. The
    // assertion stops the test here because the product below needs a real inverse.
    ASSERT_NE(D3DXMatrixInverse(&inPlace, nullptr, &inPlace), nullptr);
    D3DXMatrixMultiply(&product, &general, &inPlace);
    EXPECT_TRUE(MatrixNear(product, *D3DXMatrixIdentity(&identity), 1e-5f));

    // A singular matrix leaves the output alone and reports the zero determinant.
    const D3DXMATRIX singular = Rows({1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 0, 0, 0, 0, 1});
    D3DXMATRIX untouched = general;
    // Starts from a nonzero value, so the 0 below can only have been written by the call.
    determinant = 5;
    EXPECT_EQ(D3DXMatrixInverse(&untouched, &determinant, &singular), nullptr);
    EXPECT_EQ(determinant, 0.0f);
    // Tolerance 0 demands that no element changed at all.
    EXPECT_TRUE(MatrixNear(untouched, general, 0));
}

TEST(D3dxMatrix, RotationDirections) {
    struct Case {
        const char* name;
        // A function pointer lets one loop run the three axis rotations, which share this
        // signature.
        D3DXMATRIX* (*rotate)(D3DXMATRIX*, float);
        D3DXVECTOR3 from;
        D3DXVECTOR3 to;
    };
    const Case cases[] = {
        {"x takes y to z", D3DXMatrixRotationX, V3(0, 1, 0), V3(0, 0, 1)},
        {"y takes z to x", D3DXMatrixRotationY, V3(0, 0, 1), V3(1, 0, 0)},
        {"y takes x to -z", D3DXMatrixRotationY, V3(1, 0, 0), V3(0, 0, -1)},
        {"z takes x to y", D3DXMatrixRotationZ, V3(1, 0, 0), V3(0, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D3DXMATRIX m;
        c.rotate(&m, kPi / 2);
        EXPECT_TRUE(VectorNear(TransformPoint(m, c.from), c.to.x, c.to.y, c.to.z));
    }

    // The axis is normalised; about z it is RotationZ.
    D3DXMATRIX byAxis, byZ;
    // Length 2 on purpose: an axis used without normalising would distort the matrix.
    const D3DXVECTOR3 axis = V3(0, 0, 2);
    D3DXMatrixRotationAxis(&byAxis, &axis, 0.7f);
    EXPECT_TRUE(MatrixNear(byAxis, *D3DXMatrixRotationZ(&byZ, 0.7f)));

    // Roll, then pitch, then yaw: pitching y up to z and yawing z to x takes y to x.
    D3DXMATRIX ypr;
    D3DXMatrixRotationYawPitchRoll(&ypr, kPi / 2, kPi / 2, 0);
    EXPECT_TRUE(VectorNear(TransformPoint(ypr, V3(0, 1, 0)), 1, 0, 0));
    // With yaw and pitch at 0, what remains is the roll, a turn about z.
    D3DXMatrixRotationYawPitchRoll(&ypr, 0, 0, kPi / 2);
    EXPECT_TRUE(MatrixNear(ypr, *D3DXMatrixRotationZ(&byZ, kPi / 2)));
}

TEST(D3dxMatrix, LookAtPutsTheTargetOnTheViewAxis) {
    D3DXMATRIX view;
    const D3DXVECTOR3 eye = V3(0, 0, -5), origin = V3(0, 0, 0), up = V3(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &origin, &up);
    // The eye's offset is projected on the view axes and negated, so an eye at z = -5 gives +5 in
    // the last row.
    EXPECT_TRUE(MatrixNear(view, Rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1})));
    D3DXMatrixLookAtRH(&view, &eye, &origin, &up);
    // The right-handed view axis points from the target back to the eye, which flips x and z; the
    // target now lies at z = -5.
    EXPECT_TRUE(MatrixNear(view, Rows({-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, -5, 1})));

    // Looking along (3, 4, 0) with z up: the target lies 5 ahead, straight on.
    const D3DXVECTOR3 eye2 = V3(1, 2, 3), at2 = V3(4, 6, 3), zUp = V3(0, 0, 1);
    D3DXMatrixLookAtLH(&view, &eye2, &at2, &zUp);
    // The view axes stand in the columns: right (-0.8, 0.6, 0), up (0, 0, 1), forward (0.6, 0.8,
    // 0). The last row is minus the eye along each; for forward, -(0.6 * 1 + 0.8 * 2) = -2.2.
    EXPECT_TRUE(MatrixNear(view, Rows({-0.8f, 0, 0.6f, 0, 0.6f, 0, 0.8f, 0, 0, 1, 0, 0, -0.4f, -3, -2.2f, 1})));
    EXPECT_TRUE(VectorNear(TransformPoint(view, at2), 0, 0, 5));
}

TEST(D3dxMatrix, ProjectionsMapTheNearAndFarPlanes) {
    D3DXMATRIX m;
    D3DXMatrixPerspectiveFovLH(&m, kPi / 2, 2.0f, 1, 101);
    // A 90 degree vertical field gives a y scale of 1 / tan(45 degrees) = 1, and aspect 2 halves
    // it for x. Depth uses 101 / (101 - 1) = 1.01, and the 1 in the last column copies z into w.
    EXPECT_TRUE(MatrixNear(m, Rows({0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.01f, 1, 0, 0, -1.01f, 0})));
    EXPECT_TRUE(VectorNear(TransformPoint(m, V3(0, 0, 1)), 0, 0, 0));
    // At the far plane (101 * 1.01 - 1.01) / 101 = 1, while at the near plane the numerator is 0.
    EXPECT_TRUE(VectorNear(TransformPoint(m, V3(0, 0, 101)), 0, 0, 1));

    D3DXMatrixPerspectiveFovRH(&m, kPi / 2, 2.0f, 1, 101);
    // Here visible points have negative z, so w must be -z to stay positive for the divide.
    EXPECT_TRUE(MatrixNear(m, Rows({0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1.01f, -1, 0, 0, -1.01f, 0})));
    EXPECT_TRUE(VectorNear(TransformPoint(m, V3(0, 0, -101)), 0, 0, 1));

    D3DXMATRIX offCenter, centred;
    D3DXMatrixPerspectiveLH(&centred, 2, 2, 1, 101);
    D3DXMatrixPerspectiveOffCenterLH(&offCenter, -1, 1, -1, 1, 1, 101);
    // A box from -1 to 1 is the centred 2 by 2 window, so both forms must give one matrix.
    EXPECT_TRUE(MatrixNear(offCenter, centred));
    D3DXMatrixPerspectiveRH(&centred, 2, 2, 1, 101);
    D3DXMatrixPerspectiveOffCenterRH(&offCenter, -1, 1, -1, 1, 1, 101);
    EXPECT_TRUE(MatrixNear(offCenter, centred));

    // A screen-style box: (0, 0) top left to (800, 600) bottom right.
    D3DXMatrixOrthoOffCenterLH(&m, 0, 800, 600, 0, 0, 1);
    // Bottom is passed as 600 and top as 0, which turns y over: screen y 0 becomes +1.
    EXPECT_TRUE(VectorNear(TransformPoint(m, V3(0, 0, 0)), -1, 1, 0));
    EXPECT_TRUE(VectorNear(TransformPoint(m, V3(800, 600, 1)), 1, -1, 1));
    D3DXMatrixOrthoLH(&m, 4, 2, 0, 10);
    // The scales are 2 / 4, 2 / 2 and 1 / (10 - 0), and w stays 1 since nothing copies depth into
    // it.
    EXPECT_TRUE(MatrixNear(m, Rows({0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 1})));
    D3DXMatrixOrthoRH(&m, 4, 2, 0, 10);
    EXPECT_TRUE(VectorNear(TransformPoint(m, V3(2, 1, -10)), 1, 1, 1));
}

TEST(D3dxMatrix, TransformKeepsWAndTransformCoordDividesByIt) {
    D3DXMATRIX projection;
    D3DXMatrixPerspectiveFovLH(&projection, kPi / 2, 2.0f, 1, 101);
    const D3DXVECTOR3 p = V3(1, 1, 2);
    D3DXVECTOR4 full;
    D3DXVec3Transform(&full, &p, &projection);
    EXPECT_FLOAT_EQ(full.x, 0.5f);
    EXPECT_FLOAT_EQ(full.y, 1.0f);
    EXPECT_FLOAT_EQ(full.z, 1.01f);
    // w is the view depth 2; dividing (0.5, 1, 1.01) by it gives the coordinates expected next.
    EXPECT_FLOAT_EQ(full.w, 2.0f);
    EXPECT_TRUE(VectorNear(TransformPoint(projection, p), 0.25f, 0.5f, 0.505f));

    D3DXMATRIX move;
    D3DXMatrixTranslation(&move, 10, 20, 30);
    D3DXVECTOR3 normal;
    D3DXVec3TransformNormal(&normal, &p, &move);
    EXPECT_TRUE(VectorNear(normal, 1, 1, 2));  // directions ignore the translation
}

TEST(D3dxMatrix, ComposedTransformations) {
    // Scale by 2 about (1, 0, 0), turn a quarter about z around (0, 1, 0), then move by (0, 0, 5).
    const D3DXVECTOR3 scalingCenter = V3(1, 0, 0), scaling = V3(2, 2, 2), rotationCenter = V3(0, 1, 0),
                      translation = V3(0, 0, 5);
    D3DXQUATERNION quarter;
    const D3DXVECTOR3 zAxis = V3(0, 0, 1);
    D3DXQuaternionRotationAxis(&quarter, &zAxis, kPi / 2);
    D3DXMATRIX m;
    D3DXMatrixTransformation(&m, &scalingCenter, nullptr, &scaling, &rotationCenter, &quarter, &translation);
    // (2, 0, 0) scales to (3, 0, 0); about (0, 1, 0) a quarter turn gives (1, 4, 0); then +5 in z.
    EXPECT_TRUE(VectorNear(TransformPoint(m, V3(2, 0, 0)), 1, 4, 5));
    // Each null part counts as no change, which leaves the identity.
    D3DXMatrixTransformation(&m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    D3DXMATRIX identity;
    EXPECT_TRUE(MatrixNear(m, *D3DXMatrixIdentity(&identity)));

    D3DXMatrixAffineTransformation(&m, 2, &rotationCenter, &quarter, &translation);
    // (1, 0, 0) scales about the origin to (2, 0, 0), turns about (0, 1, 0) to (1, 3, 0), then
    // moves to z = 5.
    EXPECT_TRUE(VectorNear(TransformPoint(m, V3(1, 0, 0)), 1, 3, 5));
}

TEST(D3dxMatrix, ShadowAndReflection) {
    // A point light at (0, 10, 0) casts (1, 5, 0) onto the ground at (2, 0, 0).
    const D3DXVECTOR4 pointLight = {0, 10, 0, 1};
    const D3DXPLANE ground = {0, 2, 0, 0};  // normalised by the function
    D3DXMATRIX shadow;
    D3DXMatrixShadow(&shadow, &pointLight, &ground);
    EXPECT_TRUE(VectorNear(TransformPoint(shadow, V3(1, 5, 0)), 2, 0, 0));
    // A light from straight above drops points vertically.
    const D3DXVECTOR4 sun = {0, 1, 0, 0};
    // The w of the light picks its kind: 1 is a position, 0 a direction toward the light.
    D3DXMatrixShadow(&shadow, &sun, &ground);
    EXPECT_TRUE(VectorNear(TransformPoint(shadow, V3(3, 7, -4)), 3, 0, -4));

    const D3DXPLANE yIsOne = {0, 1, 0, -1};
    D3DXMATRIX mirror;
    D3DXMatrixReflect(&mirror, &yIsOne);
    // Height 4 lies 3 above the mirror at y = 1, so it lands 3 below it, at -2.
    EXPECT_TRUE(VectorNear(TransformPoint(mirror, V3(3, 4, 5)), 3, -2, 5));
}

TEST(D3dxMatrix, IdentityIsExact) {
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    EXPECT_TRUE(D3DXMatrixIsIdentity(&m));
    // Far smaller than the tolerance used elsewhere, yet enough to make the answer false.
    m._43 = 1e-7f;
    EXPECT_FALSE(D3DXMatrixIsIdentity(&m));
}
