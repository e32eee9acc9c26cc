/*
 * Chains up to MaxPaths cubic Bezier segments and evaluates a point anywhere along the chain.
 * AddPath fills the next free slot of four control points and raises m_NumPaths; GetPoint reads
 * the filled slots. Neither checks that a segment starts where the previous one ended, so a gap
 * makes the point jump.
 */
#include "interfaces/BezierPath.h"

#include <algorithm>
#include <cmath>

namespace {

bool Finite(const APosition& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

APosition Lerp(const APosition& a, const APosition& b, float t) {
    return APosition(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}

} // namespace

BezierPath::BezierPath() = default;

void BezierPath::Clear() {
    for (auto& segment : m_Control)
        for (APosition& point : segment)
            point = APosition();
    m_NumPaths = 0;
}

bool BezierPath::AddPath(const APosition& start, const APosition& control1, const APosition& control2,
                         const APosition& end) {
    if (m_NumPaths < 0 || m_NumPaths >= MaxPaths)
        return false;
    // Tested before anything is written, so a failed call leaves the path as it was.
    if (!Finite(start) || !Finite(control1) || !Finite(control2) || !Finite(end))
        return false;
    APosition* segment = m_Control[m_NumPaths];
    segment[0] = start;
    segment[1] = control1;
    segment[2] = control2;
    segment[3] = end;
    ++m_NumPaths;
    return true;
}

bool BezierPath::AddLine(const APosition& a, const APosition& b) {
    // Inner points at the thirds make the cubic a straight line walked at constant speed.
    return AddPath(a, Lerp(a, b, 1.0f / 3.0f), Lerp(a, b, 2.0f / 3.0f), b);
}

APosition BezierPath::GetPoint(float t) const {
    const int count = std::clamp<int>(m_NumPaths, 0, MaxPaths);
    if (count == 0)
        return APosition();
    if (!(t > 0.0f))
        t = 0.0f; // also a NaN
    if (t > 1.0f)
        t = 1.0f;
    // Each segment takes an equal share of t; the last takes t = 1 itself.
    const float scaled = t * static_cast<float>(count);
    // With 2 segments, t = 0.75 gives scaled 1.5, index 1 and u 0.5; at t = 1 the minimum keeps
    // index at 1 and u becomes 1.
    int index = std::min(static_cast<int>(scaled), count - 1);
    const float u = scaled - static_cast<float>(index);
    const APosition* p = m_Control[index];
    // De Casteljau: stable for every u in [0, 1].
    const APosition a = Lerp(p[0], p[1], u), b = Lerp(p[1], p[2], u), c = Lerp(p[2], p[3], u);
    const APosition d = Lerp(a, b, u), e = Lerp(b, c, u);
    return Lerp(d, e, u);
}
