/*
 * Checks string helpers, word packing and rectangle geometry, mostly at their limits.
 */
#include <gtest/gtest.h>

#include "platform/Strings.h"
#include "platform/WinTypes.h"

TEST(Strings, FormatAndCopyKeepTheBufferTerminated) {
    EXPECT_EQ(FormatString("%s:%d", "a", 7), "a:7");
    char buf[4];
    // Four bytes hold three characters and the null, so the count returned is 3.
    EXPECT_EQ(CopyToBuffer(buf, sizeof buf, "abcdef"), 3u);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(CopyToBuffer(buf, 0, "x"), 0u);
    EXPECT_EQ(CompareNoCase("KZ.ini", "kz.INI"), 0);
    EXPECT_LT(CompareNoCase("a", "B"), 0);
}

TEST(WinTypes, WordsAndSignedCoordinates) {
    EXPECT_EQ(LOWORD(0x12345678u), 0x5678);
    EXPECT_EQ(HIWORD(0x12345678u), 0x1234);
    // As a WORD -5 is 65531; GET_X_LPARAM must read it back as signed.
    LPARAM lp = MAKELPARAM(static_cast<WORD>(-5), 20);
    EXPECT_EQ(GET_X_LPARAM(lp), -5);
    EXPECT_EQ(GET_Y_LPARAM(lp), 20);
    RECT a{0, 0, 10, 10}, b{5, 5, 20, 20}, out;
    EXPECT_TRUE(IntersectRect(&out, &a, &b));
    EXPECT_EQ(out, (RECT{5, 5, 10, 10}));
    // The right edge is outside: x runs from 0 to 9.
    EXPECT_FALSE(PtInRect(&a, POINT{10, 5}));
}

#include "platform/MfcTypes.h"

TEST(MfcTypes, RectGeometry) {
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
    EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(110, 20)));
    r.OffsetRect(-10, -20);
    EXPECT_EQ(r, CRect(0, 0, 100, 50));
    // Left and top exceed right and bottom until NormalizeRect swaps them.
    CRect flipped(5, 5, 0, 0);
    flipped.NormalizeRect();
    EXPECT_EQ(flipped, CRect(0, 0, 5, 5));
}
