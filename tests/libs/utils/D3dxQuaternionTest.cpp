/*
 * Checks quaternion products, conversions, interpolation, logarithms and normalising against
 * hand-worked values and against the matrix functions. Rotations are mostly built with AxisAngle,
 * whose parts are the axis times the sine of half the angle, and the cosine of that half angle.
 * QuatNear compares the components as they stand; SameRotation also accepts the opposite sign, for
 * results where either sign is a correct answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "interfaces/D3dxMath.h"
#include "libs/utils/D3dxTestSupport.h"

using namespace d3dx;

namespace {

// Sine and cosine of 45 degrees, the half angle of a quarter turn.
const float kHalfRoot2 = std::sqrt(0.5f);

D3DXQUATERNION AxisAngle(float x, float y, float z, float angle) {
    D3DXQUATERNION q;
    const D3DXVECTOR3 axis = V3(x, y, z);
    D3DXQuaternionRotationAxis(&q, &axis, angle);
    return q;
}

// Compares signs too, so it suits only results whose sign is fixed.
testing::AssertionResult QuatNear(const D3DXQUATERNION& q, float x, float y, float z, float w, float tolerance = 1e-5f) {
    if (std::fabs(q.x - x) > tolerance || std::fabs(q.y - y) > tolerance || std::fabs(q.z - z) > tolerance ||
        std::fabs(q.w - w) > tolerance)
        return testing::AssertionFailure() << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << "), expected ("
                                           << x << ", " << y << ", " << z << ", " << w << ")";
    return testing::AssertionSuccess();
}

// Equal as rotations: q and -q turn alike.
testing::AssertionResult SameRotation(const D3DXQUATERNION& a, const D3DXQUATERNION& b, float tolerance = 1e-5f) {
    if (QuatNear(a, b.x, b.y, b.z, b.w, tolerance) || QuatNear(a, -b.x, -b.y, -b.z, -b.w, tolerance))
        return testing::AssertionSuccess();
    // Neither sign matched, so this comparison is made once more for its failure message.
    return QuatNear(a, b.x, b.y, b.z, b.w, tolerance);
}

} // namespace

TEST(D3dxQuaternion, MultiplyIsTheFirstRotationFollowedByTheSecond) {
    const D3DXQUATERNION quarterX = AxisAngle(1, 0, 0, kPi / 2);
    const D3DXQUATERNION quarterZ = AxisAngle(0, 0, 1, kPi / 2);
    struct Case {
        const char* name;
        D3DXQUATERNION first, second;
        float x, y, z, w;
    };
    // Swapping the two quarter turns changes only the sign of y, which is enough to catch a
    // reversed order.
    const Case cases[] = {
        {"x then z", quarterX, quarterZ, 0.5f, 0.5f, 0.5f, 0.5f},
        {"z then x", quarterZ, quarterX, 0.5f, -0.5f, 0.5f, 0.5f},
        {"identity first", {0, 0, 0, 1}, quarterZ, 0, 0, kHalfRoot2, kHalfRoot2},
        {"x then its inverse", quarterX, {-kHalfRoot2, 0, 0, kHalfRoot2}, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D3DXQUATERNION product;
        // Functions of this name exist both in d3dx and in the global namespace, so each call
        // spells out which one it means.
        d3dx::D3DXQuaternionMultiply(&product, &c.first, &c.second);
        EXPECT_TRUE(QuatNear(product, c.x, c.y, c.z, c.w));
        // The D3DX function that the program calls itself gives the same product.
        D3DXQUATERNION direct;
        ::D3DXQuaternionMultiply(&direct, &c.first, &c.second);
        EXPECT_TRUE(QuatNear(direct, c.x, c.y, c.z, c.w));

        // The same order as matrix products: first, then second.
        D3DXMATRIX m1, m2, matrixProduct, fromQuaternion;
        D3DXMatrixRotationQuaternion(&m1, &c.first);
        D3DXMatrixRotationQuaternion(&m2, &c.second);
        D3DXMatrixMultiply(&matrixProduct, &m1, &m2);
        // Converting the product must equal multiplying the converted matrices; this ties the
        // quaternion order to the matrix order.
        EXPECT_TRUE(MatrixNear(*D3DXMatrixRotationQuaternion(&fromQuaternion, &product), matrixProduct));
    }

    // Output aliasing an input.
    D3DXQUATERNION inPlace = quarterX;
    // The function has to read its inputs fully before it writes, or later components would use
    // changed values.
    d3dx::D3DXQuaternionMultiply(&inPlace, &inPlace, &quarterZ);
    EXPECT_TRUE(QuatNear(inPlace, 0.5f, 0.5f, 0.5f, 0.5f));
}

TEST(D3dxQuaternion, RotationsAgreeWithTheMatrices) {
    D3DXMATRIX fromQuaternion, expected;
    // An axis of length 3 must still give a unit quaternion.
    const D3DXQUATERNION quarterZ = AxisAngle(0, 0, 3, kPi / 2);
    EXPECT_TRUE(QuatNear(quarterZ, 0, 0, kHalfRoot2, kHalfRoot2));
    EXPECT_TRUE(MatrixNear(*D3DXMatrixRotationQuaternion(&fromQuaternion, &quarterZ),
                           *D3DXMatrixRotationZ(&expected, kPi / 2)));

    D3DXQUATERNION ypr;
    // Three different angles with mixed signs, so exchanged arguments or a wrong order would show
    // up in the matrix.
    D3DXQuaternionRotationYawPitchRoll(&ypr, 0.3f, -0.7f, 1.1f);
    EXPECT_TRUE(MatrixNear(*D3DXMatrixRotationQuaternion(&fromQuaternion, &ypr),
                           *D3DXMatrixRotationYawPitchRoll(&expected, 0.3f, -0.7f, 1.1f)));

    // Back from the matrix, in every branch of the extraction (half turns have a zero or
    // negative trace).
    const D3DXQUATERNION samples[] = {ypr, AxisAngle(1, 1, 0, kPi), AxisAngle(0, 1, 1, kPi), AxisAngle(1, 0, 1, kPi),
                                      AxisAngle(1, 0, 0, 3.0f), AxisAngle(0, 1, 0, 3.0f), AxisAngle(0, 0, 1, 3.0f),
                                      AxisAngle(1, 2, 3, 0.01f)};
    // The trace is 1 + 2 * cos(angle): -1 for a half turn, about -0.98 at 3 radians and nearly 3
    // at 0.01. The different axes change which diagonal element is largest. The way back may yield
    // q or -q, hence SameRotation.
    for (const D3DXQUATERNION& q : samples) {
        D3DXMATRIX m;
        D3DXMatrixRotationQuaternion(&m, &q);
        D3DXQUATERNION back;
        D3DXQuaternionRotationMatrix(&back, &m);
        EXPECT_TRUE(SameRotation(back, q));
    }
}

TEST(D3dxQuaternion, SlerpTakesTheShorterArc) {
    const D3DXQUATERNION identity = {0, 0, 0, 1};
    const D3DXQUATERNION twoRadians = AxisAngle(0, 0, 1, 2.0f);
    D3DXQUATERNION q;
    // Halfway to 2 radians is a turn of 1 radian, stored with its half angle 0.5.
    EXPECT_TRUE(QuatNear(*D3DXQuaternionSlerp(&q, &identity, &twoRadians, 0.5f), 0, 0, std::sin(0.5f), std::cos(0.5f)));
    EXPECT_TRUE(QuatNear(*D3DXQuaternionSlerp(&q, &identity, &twoRadians, 0.0f), 0, 0, 0, 1));
    EXPECT_TRUE(QuatNear(*D3DXQuaternionSlerp(&q, &identity, &twoRadians, 1.0f), twoRadians.x, twoRadians.y,
                         twoRadians.z, twoRadians.w));

    // -(a quarter turn) is the same quarter turn: halfway is an eighth turn, not three eighths
    // the other way round.
    const D3DXQUATERNION negativeQuarter = {0, 0, -kHalfRoot2, -kHalfRoot2};
    // The dot product with the identity is negative here, the sign that one end must be negated to
    // take the short way.
    D3DXQuaternionSlerp(&q, &identity, &negativeQuarter, 0.5f);
    EXPECT_TRUE(SameRotation(q, AxisAngle(0, 0, 1, kPi / 4)));

    // Nearly equal ends interpolate without dividing by a vanishing sine.
    const D3DXQUATERNION tiny = AxisAngle(0, 1, 0, 1e-4f);
    D3DXQuaternionSlerp(&q, &identity, &tiny, 0.5f);
    EXPECT_TRUE(std::isfinite(q.w));
    // The expected y is about 2.5e-5, more than the tolerance away from both ends, so returning
    // either end unchanged would fail.
    EXPECT_TRUE(SameRotation(q, AxisAngle(0, 1, 0, 5e-5f)));
}

TEST(D3dxQuaternion, InverseLogExpAndAxisAngle) {
    const D3DXQUATERNION q = AxisAngle(1, 2, 2, 1.2f);
    D3DXQUATERNION inverse, product;
    D3DXQuaternionInverse(&inverse, &q);
    // A rotation followed by its inverse is no rotation.
    EXPECT_TRUE(QuatNear(*d3dx::D3DXQuaternionMultiply(&product, &q, &inverse), 0, 0, 0, 1));
    const D3DXQUATERNION doubled = {0, 0, 0, 2};
    // The conjugate is divided by the squared length: 2 / 4 = 0.5. A plain conjugate would give 2.
    EXPECT_TRUE(QuatNear(*D3DXQuaternionInverse(&inverse, &doubled), 0, 0, 0, 0.5f));

    D3DXQUATERNION logarithm, back;
    const D3DXQUATERNION quarterZ = AxisAngle(0, 0, 1, kPi / 2);
    // The logarithm holds the axis times half the angle, pi / 4 here, with w = 0; the exponential
    // undoes it.
    EXPECT_TRUE(QuatNear(*D3DXQuaternionLn(&logarithm, &quarterZ), 0, 0, kPi / 4, 0));
    D3DXQuaternionLn(&logarithm, &q);
    EXPECT_TRUE(QuatNear(*D3DXQuaternionExp(&back, &logarithm), q.x, q.y, q.z, q.w));
    const D3DXQUATERNION identity = {0, 0, 0, 1};
    // With no rotation the sine is 0 and there is no axis to recover, so the edge case must yield
    // a zero vector.
    EXPECT_TRUE(QuatNear(*D3DXQuaternionLn(&logarithm, &identity), 0, 0, 0, 0));
    EXPECT_TRUE(QuatNear(*D3DXQuaternionExp(&back, &logarithm), 0, 0, 0, 1));

    D3DXVECTOR3 axis;
    float angle = 0;
    D3DXQuaternionToAxisAngle(&quarterZ, &axis, &angle);
    EXPECT_NEAR(angle, kPi / 2, 1e-6f);
    // The axis therefore has length sin(pi / 4), not 1; normalise it where a unit axis is needed.
    EXPECT_NEAR(axis.z, kHalfRoot2, 1e-6f);  // the vector part as it stands
    EXPECT_EQ(axis.x, 0.0f);

    D3DXQUATERNION zero = {0, 0, 0, 0}, normalised;
    // Length 0 cannot be divided by; the result must be exactly zero, as tolerance 0 demands.
    EXPECT_TRUE(QuatNear(*D3DXQuaternionNormalize(&normalised, &zero), 0, 0, 0, 0, 0));
    EXPECT_TRUE(D3DXQuaternionIsIdentity(D3DXQuaternionIdentity(&normalised)));
}
