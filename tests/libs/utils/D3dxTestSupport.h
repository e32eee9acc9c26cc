/*
 * Supplies pi, a vector builder and tolerant comparisons that return an assertion result, so a
 * failing expectation prints the numbers. The functions are inline because several test sources
 * include this header.
 */
#pragma once
// Values and comparisons the D3DX maths tests share.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "interfaces/D3dxMath.h"

constexpr float kPi = std::numbers::pi_v<float>;

inline D3DXVECTOR3 V3(float x, float y, float z) {
    D3DXVECTOR3 v;
    v.x = x;
    v.y = y;
    v.z = z;
    return v;
}

// Stops at the first element that is off and names its row and column, counted from 0. Tolerance 0
// asks for exact equality.
inline testing::AssertionResult MatrixNear(const D3DXMATRIX& a, const D3DXMATRIX& b, float tolerance = 1e-5f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(a.m[r][c] - b.m[r][c]) > tolerance)
                return testing::AssertionFailure() << "element [" << r << "][" << c << "] is " << a.m[r][c]
                                                   << ", expected " << b.m[r][c];
    return testing::AssertionSuccess();
}

// Takes the expected vector as plain numbers and prints both vectors whole when one component is
// off.
inline testing::AssertionResult VectorNear(const D3DXVECTOR3& actual, float x, float y, float z, float tolerance = 1e-5f) {
    if (std::fabs(actual.x - x) > tolerance || std::fabs(actual.y - y) > tolerance || std::fabs(actual.z - z) > tolerance)
        return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
                                           << x << ", " << y << ", " << z << ")";
    return testing::AssertionSuccess();
}
