/*
 * Runs the D3DX colour functions on hand-worked inputs and compares the four channels. Each call
 * writes to its first argument and returns that pointer, so the result can be dereferenced inside
 * the expectation. Results may leave the range 0 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "interfaces/D3dxMath.h"

using namespace d3dx;

namespace {

// Passes when each channel is within 1e-6; a failure prints the whole colour beside the expected
// one.
testing::AssertionResult ColorNear(const D3DXCOLOR& c, float r, float g, float b, float a) {
    if (std::abs(c.r - r) > 1e-6f || std::abs(c.g - g) > 1e-6f || std::abs(c.b - b) > 1e-6f || std::abs(c.a - a) > 1e-6f)
        return testing::AssertionFailure() << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << "), expected ("
                                           << r << ", " << g << ", " << b << ", " << a << ")";
    return testing::AssertionSuccess();
}

} // namespace

TEST(D3dxColor, ChannelArithmetic) {
    const D3DXCOLOR c1 = {0.2f, 0.4f, 0.6f, 0.8f}, c2 = {0.5f, 0.5f, 1.0f, 0.5f};
    D3DXCOLOR out;
    EXPECT_TRUE(ColorNear(*D3DXColorNegative(&out, &c1), 0.8f, 0.6f, 0.4f, 0.8f));  // alpha kept
    EXPECT_TRUE(ColorNear(*D3DXColorAdd(&out, &c1, &c2), 0.7f, 0.9f, 1.6f, 1.3f));  // not clamped
    EXPECT_TRUE(ColorNear(*D3DXColorSubtract(&out, &c1, &c2), -0.3f, -0.1f, -0.4f, 0.3f));
    EXPECT_TRUE(ColorNear(*D3DXColorModulate(&out, &c1, &c2), 0.1f, 0.2f, 0.6f, 0.4f));
    EXPECT_TRUE(ColorNear(*D3DXColorScale(&out, &c1, 2.0f), 0.4f, 0.8f, 1.2f, 1.6f));
    // Halfway in red is 0.2 + 0.5 * (0.5 - 0.2) = 0.35; alpha is blended too.
    EXPECT_TRUE(ColorNear(*D3DXColorLerp(&out, &c1, &c2, 0.5f), 0.35f, 0.45f, 0.8f, 0.65f));
}

TEST(D3dxColor, SaturationAndContrastKeepAlpha) {
    const D3DXCOLOR c = {1.0f, 0.0f, 0.0f, 0.25f};
    D3DXCOLOR out;
    // Saturation 0 gives the grey level of pure red, 0.2125.
    EXPECT_TRUE(ColorNear(*D3DXColorAdjustSaturation(&out, &c, 0.0f), 0.2125f, 0.2125f, 0.2125f, 0.25f));
    EXPECT_TRUE(ColorNear(*D3DXColorAdjustSaturation(&out, &c, 1.0f), 1.0f, 0.0f, 0.0f, 0.25f));
    // Factors above 1 push away from the grey: 0.2125 + 2 * (1 - 0.2125) = 1.7875 for red.
    EXPECT_TRUE(ColorNear(*D3DXColorAdjustSaturation(&out, &c, 2.0f), 1.7875f, -0.2125f, -0.2125f, 0.25f));
    EXPECT_TRUE(ColorNear(*D3DXColorAdjustContrast(&out, &c, 0.0f), 0.5f, 0.5f, 0.5f, 0.25f));
    // Contrast pivots on 0.5, so red becomes 0.5 + 2 * 0.5 = 1.5.
    EXPECT_TRUE(ColorNear(*D3DXColorAdjustContrast(&out, &c, 2.0f), 1.5f, -0.5f, -0.5f, 0.25f));
}
