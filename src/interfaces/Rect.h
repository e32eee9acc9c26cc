/*
 * Adds constructors, comparison and small helpers to the Windows records without adding any data,
 * so each object can be handed to code that takes the plain record. A rectangle is kept as four
 * edges; its size and corners are worked out from them on each call, and tests and moves go to the
 * Windows functions.
 */
#pragma once
// Minimal MFC-style rectangle, size and point values (CRect, CSize, CPoint) over the Windows
// records, for the display wrapper's signatures.
#include "platform/WinTypes.h"

class CPoint : public POINT {
public:
    CPoint() = default;
    CPoint(int px, int py) { x = px; y = py; }
    CPoint(const POINT& p) : POINT(p) {}
    bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const CPoint& other) const { return !(*this == other); }
};

class CSize : public SIZE {
public:
    CSize() = default;
    CSize(int width, int height) { cx = width; cy = height; }
    CSize(const SIZE& s) : SIZE(s) {}
    bool operator==(const CSize& other) const { return cx == other.cx && cy == other.cy; }
    bool operator!=(const CSize& other) const { return !(*this == other); }
};

class CRect : public RECT {
public:
    CRect() = default;
    CRect(int l, int t, int r, int b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    CRect(const RECT& r) : RECT(r) {}
    // Right and bottom lie one past the last pixel: left 10 with cx 30 gives right 40, and Width()
    // returns 30 again.
    CRect(const POINT& topLeft, const SIZE& size) {
        left = topLeft.x;
        top = topLeft.y;
        right = topLeft.x + size.cx;
        bottom = topLeft.y + size.cy;
    }

    // Negative when the edges are swapped; nothing here normalises them.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // The leading :: is needed, since the member's own name hides the Windows function.
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Points on the left or top edge count as inside, those on the right or bottom edge do not.
    BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }
    void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }

    // The pointer aims at this object, so writes through it change the rectangle.
    operator RECT*() { return this; }
    operator const RECT*() const { return this; }
    bool operator==(const CRect& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    bool operator!=(const CRect& other) const { return !(*this == other); }
};
