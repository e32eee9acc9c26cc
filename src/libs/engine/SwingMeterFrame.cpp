// The swing meter picture.
#include "interfaces/SwingMeterFrame.h"

#include "interfaces/Animator.h"

// Holds the swing meter's place and size, marks it changed when either is set, and derives a
// whole-number rectangle from them for drawing and describing.
SwingMeterFrame::SwingMeterFrame() : m_First(0), m_Second(0) {}

bool SwingMeterFrame::Move(int x, int y, int) {
    m_X = x;
    m_Y = y;
    m_Changed = 1;
    return true;
}

bool SwingMeterFrame::Size(float width, float height) {
    m_Width = width;
    m_Height = height;
    m_Changed = 1;
    return true;
}

CRect& SwingMeterFrame::Draw(Animator*) {
    // The cast drops fractions: x 10 with width 20.9 ends at 30.
    m_DrawnRect = CRect(m_X, m_Y, m_X + static_cast<int>(m_Width), m_Y + static_cast<int>(m_Height));
    DrawFastBlt();
    m_WasDrawn = true;
    m_Changed = 0;
    return m_DrawnRect;
}

void SwingMeterFrame::DescribeFrame(animator::Drawable& out) {
    AnimFrame::DescribeFrame(out);
    // Set after the base call so that this rectangle is the one that stands.
    out.Rect = CRect(m_X, m_Y, m_X + static_cast<int>(m_Width), m_Y + static_cast<int>(m_Height));
}
