/*
 * Pins down the results of the colour, vector, matrix and quaternion types where rounding, operand
 * order or sign is easy to get wrong. Named operations overwrite the object they are called on,
 * and many hand back a pointer to it, which is why results are dereferenced and operands are
 * created afresh. Points are row vectors: in a product the left factor acts first, and the last
 * matrix row carries the translation. Exact comparison is used where the very bits matter, a
 * tolerance where trigonometry is involved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "interfaces/Color.h"
#include "interfaces/Matrix.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The tolerance is an absolute limit for each component. A tolerance of 0 asks for equal values,
// since only a larger difference fails.
testing::AssertionResult VectorNear(const CVector3& v, float x, float y, float z, float tolerance = 1e-5f) {
    if (std::fabs(v.x - x) > tolerance || std::fabs(v.y - y) > tolerance || std::fabs(v.z - z) > tolerance)
        return testing::AssertionFailure() << "(" << v.x << ", " << v.y << ", " << v.z << "), expected (" << x << ", "
                                           << y << ", " << z << ")";
    return testing::AssertionSuccess();
}

} // namespace

TEST(ColorConversion, FloatColourToWordIsClampedAndRounded) {
    struct Case {
        float r, g, b, a;
        DWORD expected;
    };
    // The word holds alpha, red, green and blue from the top byte down. In the first case 0.5
    // scales to 127.5 and rounds to 128 (0x80), and 0.25 scales to 63.75 and rounds to 64 (0x40).
    // A NaN channel must become 0.
    const Case cases[] = {
        {1.0f, 0.5f, 0.25f, 0.0f, 0x00FF8040u},
        {1.7f, -0.2f, 0.0f, 1.0f, 0xFFFF0000u},  // clamped, not wrapped
        {0.998f, 0.999f, 0.002f, 0.5f, 0x80FEFF01u},  // 254.99 -> 254, 255.2 -> 255, 1.01 -> 1
        {NAN, 0.0f, 0.0f, 1.0f, 0xFF000000u},
    };
    for (const Case& c : cases) {
        const CColorDWORD word(CColorFloat(c.r, c.g, c.b, c.a));
        EXPECT_EQ(static_cast<DWORD>(word), c.expected) << std::hex << c.expected;
    }
}

// Packing floats directly neither clamps nor rounds, unlike the path through CColorFloat: the
// scaled value is truncated and its low byte kept. For 1.5 that is 382 - 256 = 126 (0x7E).
TEST(ColorConversion, FloatChannelsWrapWhenPackedDirectly) {
    EXPECT_EQ(static_cast<DWORD>(CColorDWORD(1.5f, 0.0f, 0.0f, 1.0f)), 0xFF7E0000u);  // 382 -> 126
    EXPECT_EQ(static_cast<DWORD>(CColorDWORD(-0.5f, 0.0f, 0.0f, 1.0f)), 0xFF810000u);  // -127 -> 129
    EXPECT_EQ(static_cast<DWORD>(CColorDWORD(0.999f, 0.5f, 0.25f)), 0xFFFE7F3Fu);  // truncated; alpha 255
    EXPECT_EQ(static_cast<DWORD>(CColorDWORD(1e20f, 0.0f, 0.0f, 1.0f)), 0xFF000000u);  // no low byte to keep
    // Byte channels are stored unscaled. They are passed as red, green, blue, alpha, while the
    // word has alpha on top.
    const CColorDWORD bytes(BYTE(0x12), BYTE(0x34), BYTE(0x56), BYTE(0x78));
    EXPECT_EQ(static_cast<DWORD>(bytes), 0x78123456u);
    EXPECT_EQ(bytes.Alpha(), 0x78);
    EXPECT_EQ(bytes.Blue(), 0x56);
    EXPECT_EQ(static_cast<DWORD>(CColorDWORD(BYTE(1), BYTE(2), BYTE(3))), 0xFF010203u);
}

TEST(ColorConversion, WordsSurviveTheRoundTripThroughFloats) {
    const CColorFloat black(DWORD(0xFF000000u));
    EXPECT_EQ(black.r, 0.0f);
    EXPECT_EQ(black.g, 0.0f);
    EXPECT_EQ(black.b, 0.0f);
    EXPECT_EQ(black.a, 1.0f);
    EXPECT_EQ(CColorFloat(DWORD(0x00FF0000u)).r, 1.0f);

    // Each channel takes every byte value once over the loop, because multiplying by the odd
    // numbers 7 and 13 only reorders the values modulo 256. For v = 1 the word is 0x01FE0712.
    for (DWORD v = 0; v < 256; ++v) {
        const DWORD word = (v << 24) | ((255 - v) << 16) | (((v * 7) & 0xFF) << 8) | ((v * 13 + 5) & 0xFF);
        EXPECT_EQ(static_cast<DWORD>(CColorDWORD(CColorFloat(word))), word) << std::hex << word;
    }
}

TEST(ColorConversion, NegativeOverwritesTheObjectNotTheSource) {
    const CColorFloat source(0.25f, 0.5f, 1.0f, 0.75f);
    // The odd starting values show that all four channels are overwritten. Colour becomes one
    // minus the source, 1 - 0.25 = 0.75, but alpha is copied.
    CColorFloat target(9.0f, 9.0f, 9.0f, 9.0f);
    target.D3DXColorNegative(&source);
    EXPECT_EQ(target.r, 0.75f);
    EXPECT_EQ(target.g, 0.5f);
    EXPECT_EQ(target.b, 0.0f);
    EXPECT_EQ(target.a, 0.75f);
    EXPECT_EQ(source.r, 0.25f);
    EXPECT_EQ(source.a, 0.75f);
}

TEST(VectorArithmetic, DivisionMultipliesByTheSingleFloatReciprocal) {
    EXPECT_TRUE(VectorNear(CVector3(1, 2, 4) / 2.0f, 0.5f, 1, 2, 0));
    // 5 / 3 rounds to 1.66666663, 5 times the float 1/3 to 1.66666675.
    const float viaReciprocal = 5.0f * static_cast<float>(1.0 / 3.0);
    // Makes sure the two ways of dividing really differ for these numbers; if they agreed, the
    // checks below would prove nothing.
    ASSERT_NE(viaReciprocal, 5.0f / 3.0f);
    CVector3 v(5, 5, 5);
    v /= 3.0f;
    EXPECT_EQ(v.x, viaReciprocal);
    EXPECT_EQ((CVector4(5, 0, 0, 5) / 3.0f).w, viaReciprocal);
    EXPECT_EQ((CQuaternion(0, 5, 0, 0) / 3.0f).y, viaReciprocal);
    CQuaternion q(0, 0, 5, 0);
    q /= 3.0f;
    EXPECT_EQ(q.z, viaReciprocal);
}

TEST(VectorArithmetic, OperatorsWorkComponentByComponent) {
    CVector3 a(1, 2, 3);
    const CVector3 b(4, -5, 6);
    EXPECT_TRUE(VectorNear(a + b, 5, -3, 9, 0));
    EXPECT_TRUE(VectorNear(a - b, -3, 7, -3, 0));
    EXPECT_TRUE(VectorNear(-a, -1, -2, -3, 0));
    EXPECT_TRUE(VectorNear(+a, 1, 2, 3, 0));
    // Step by step: (5, -3, 9), doubled to (10, -6, 18), less one to (9, -7, 17).
    a += b;
    a *= 2.0f;
    a -= CVector3(1, 1, 1);
    EXPECT_TRUE(VectorNear(a, 9, -7, 17, 0));

    const CVector4 v = CVector4(1, 2, 3, 4) * 2.0f - CVector4(1, 1, 1, 1);
    EXPECT_EQ(v.w, 7.0f);
    const CQuaternion q = -(CQuaternion(1, 2, 3, 4) + CQuaternion(1, 1, 1, 1));
    EXPECT_EQ(q.x, -2.0f);
    EXPECT_EQ(q.w, -5.0f);
}

TEST(VectorArithmetic, NormalizeAndSafeNormalizeAgreeForEveryInput) {
    // Besides ordinary vectors there is a zero one, one whose squared length of 1e-40 is below the
    // normal float range, and one whose squared length exceeds the largest float.
    const CVector3 inputs[] = {{3, 0, 4}, {0, 0, 0}, {-1e-20f, 0, 0}, {1e20f, 1e20f, 0}, {0, -2, 0}};
    for (const CVector3& input : inputs) {
        CVector3 normalized(input), safe(input);
        normalized.Normalize();
        safe.SafeNormalize();
        // Comparing bytes also tells -0.0 from 0.0, which == would not. Two identical NaNs would
        // pass, so they are excluded separately.
        EXPECT_EQ(std::memcmp(&normalized, &safe, sizeof(CVector3)), 0);
        EXPECT_FALSE(std::isnan(safe.x) || std::isnan(safe.y) || std::isnan(safe.z));
        const CVector3 copy = SafeNormalize(input);
        EXPECT_EQ(std::memcmp(&copy, &safe, sizeof(CVector3)), 0);
    }
    EXPECT_TRUE(VectorNear(SafeNormalize(CVector3(0, 0, 0)), 0, 0, 0, 0));
}

TEST(VectorArithmetic, NamedOperationsWorkOnTheObject) {
    CVector3 x(1, 0, 0);
    const CVector3 y(0, 1, 0);
    EXPECT_TRUE(VectorNear(*x.Cross(y), 0, 0, 1, 0));  // an object converts to its own pointer
    CVector3 sum(1, 2, 3);
    EXPECT_EQ(sum.Add(&y)->y, 3.0f);
    EXPECT_FLOAT_EQ(CVector3(3, 4, 12).Length(), 13.0f);

    CVector2 flat(3, 4);
    flat.Normalize();
    EXPECT_FLOAT_EQ(flat.x, 0.6f);
}

TEST(MatrixValue, DefaultIsIdentityAndRowThreeIsTheTranslation) {
    // The integer argument has no effect on the matrix, and a null source pointer gives the
    // identity too.
    const CMatrix4 byDefault, fromInt(7);
    EXPECT_TRUE(byDefault.IsIdentity());
    EXPECT_TRUE(fromInt.IsIdentity());
    EXPECT_TRUE(CMatrix4(static_cast<const CMatrix4*>(nullptr)).IsIdentity());

    CMatrix4 m;
    m.Translation(1, 2, 3);
    EXPECT_EQ(m[3].x, 1.0f);
    EXPECT_EQ(m[3].y, 2.0f);
    EXPECT_EQ(m[3].z, 3.0f);
    EXPECT_EQ(m[3].w, 1.0f);

    // A rotation keeps its rotation rows when the translation row is filled.
    CMatrix4 turn;
    turn.RotationZ(kPi / 2);
    turn.CopyTransFromVec3(CVector3(10, 20, 30));
    // This element has to stay 1, because TransformCoord divides by the w it produces.
    EXPECT_FLOAT_EQ(turn._44, 1.0f);
    CVector3 origin(0, 0, 0), unitX(1, 0, 0);
    EXPECT_TRUE(VectorNear(*origin.TransformCoord(turn), 10, 20, 30));
    // The quarter turn takes (1, 0, 0) to (0, 1, 0), and the translation is added afterwards.
    EXPECT_TRUE(VectorNear(*unitX.TransformCoord(turn), 10, 21, 30));

    // Rows are views of the matrix itself.
    m[1].Set(5, 6, 7, 8);
    // Row indexes count from 0 and element names from 1, so m[1] covers _21 to _24.
    EXPECT_EQ(m._21, 5.0f);
    EXPECT_EQ(m._24, 8.0f);
}

// The name tells which side the object itself takes in the product. With the scale on the left, 1
// becomes 1 * 2 + 1 = 3; with the move on the left, (1 + 1) * 2 = 4.
TEST(MatrixValue, MultiplyLeftAppendsAndMultiplyRightPrepends) {
    CMatrix4 scale, move;
    scale.Scaling(2, 2, 2);
    move.Translation(1, 0, 0);

    CMatrix4 appended(scale);
    appended.MultiplyLeft(move);  // scale, then move
    CVector3 p(1, 0, 0);
    EXPECT_TRUE(VectorNear(*p.TransformCoord(appended), 3, 0, 0));

    CMatrix4 prepended(scale);
    prepended.MultiplyRight(move);  // move, then scale
    CVector3 q(1, 0, 0);
    EXPECT_TRUE(VectorNear(*q.TransformCoord(prepended), 4, 0, 0));

    // Translate and Scale append to the matrix in the same way.
    CMatrix4 built;
    built.Scale(2.0f);
    built.Translate(CVector3(1, 0, 0));
    // The temporary vector lives until the end of the full expression, so the pointer returned by
    // TransformCoord may be dereferenced here.
    EXPECT_TRUE(VectorNear(*CVector3(1, 0, 0).TransformCoord(built), 3, 0, 0));

    CMatrix4 inverse(appended);
    float determinant = 0;
    inverse.Inverse(&determinant);
    // Scaling by 2 on three axes gives 2 * 2 * 2 = 8; the translation adds nothing.
    EXPECT_FLOAT_EQ(determinant, 8.0f);
    EXPECT_TRUE(VectorNear(*CVector3(3, 0, 0).TransformCoord(inverse), 1, 0, 0));
}

TEST(MatrixValue, TransformDropsWWhereTransformCoordDividesByIt) {
    CMatrix4 projection;
    // A 90 degree view with aspect 2 scales x by 0.5 and y by 1. Depth becomes 2 * 1.01 - 1.01 =
    // 1.01 and w is the old z, 2. Transform leaves out w; TransformCoord halves all three values.
    projection.PerspectiveFovLH(kPi / 2, 2.0f, 1, 101);
    CVector3 dropped(1, 1, 2), divided(1, 1, 2);
    dropped.Transform(projection);
    divided.TransformCoord(projection);
    EXPECT_TRUE(VectorNear(dropped, 0.5f, 1, 1.01f));
    EXPECT_TRUE(VectorNear(divided, 0.25f, 0.5f, 0.505f));
}

// The left quaternion turns first, as with matrices. Both orders give components of size 0.5, and
// the sign of y tells them apart: positive for x then z, negative for z then x.
TEST(QuaternionValue, ProductOrderMatchesTheMatrices) {
    CQuaternion quarterX, quarterZ;
    quarterX.RotationAxis(CVector3(1, 0, 0), kPi / 2);
    quarterZ.RotationAxis(CVector3(0, 0, 1), kPi / 2);
    const CQuaternion xThenZ = quarterX * quarterZ;
    EXPECT_NEAR(xThenZ.x, 0.5f, 1e-6f);
    EXPECT_NEAR(xThenZ.y, 0.5f, 1e-6f);
    EXPECT_NEAR(xThenZ.z, 0.5f, 1e-6f);
    EXPECT_NEAR(xThenZ.w, 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(quarterX.y, 0.0f);  // operands unchanged
    EXPECT_FLOAT_EQ(quarterZ.x, 0.0f);

    CQuaternion left(quarterX), right(quarterX);
    left.MultiplyLeft(&quarterZ);  // quarterX, then quarterZ
    right.MultiplyRight(&quarterZ);  // quarterZ, then quarterX
    EXPECT_NEAR(left.y, 0.5f, 1e-6f);
    EXPECT_NEAR(right.y, -0.5f, 1e-6f);

    // y goes to z under x, and z stays under z.
    CMatrix4 m;
    m.RotationQuaternion(&xThenZ);
    EXPECT_TRUE(VectorNear(*CVector3(0, 1, 0).TransformCoord(m), 0, 0, 1));

    CQuaternion from, to;
    from.Identity();
    to.RotationAxis(CVector3(0, 1, 0), 2.0f);
    CQuaternion halfway(from);
    // The full turn is 2 radians, and a quaternion stores the sine of half the angle. A quarter of
    // the way is 0.5 radians, hence sin(0.25). SlerpFrom runs from its argument towards the
    // object, so 0.75 gives 1.5 radians and sin(0.75).
    halfway.SlerpTo(&to, 0.25f);
    CQuaternion other(to);
    other.SlerpFrom(&from, 0.75f);
    EXPECT_NEAR(halfway.y, std::sin(0.25f), 1e-6f);
    EXPECT_NEAR(other.y, std::sin(0.75f), 1e-6f);
}
