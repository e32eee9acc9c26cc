#pragma once
// The utilities library's Bezier path: up to MaxPaths cubic segments laid end to end, each
// given by its four control points, then the count of segments in use. Camera moves follow
// one (TransitionPath, ApproachPath). Member arithmetic is the library's (libs/utils).
#include <cstdint>

#include "interfaces/APosition.h"

class BezierPath {
public:
    static constexpr int MaxPaths = 8;

    // An empty path (no segments).
    BezierPath();
    BezierPath(const BezierPath&) = default;
    // Copies the whole record as one block.
    BezierPath& operator=(const BezierPath&) = default;

    int GetNumPaths() const { return m_NumPaths; }

    // Library side.
    void Clear();
    // Appends a cubic segment; false (nothing added) when the path is full or a point is not
    // finite.
    bool AddPath(const APosition& start, const APosition& control1, const APosition& control2, const APosition& end);
    // Appends a straight segment from a to b (controls at a third and two thirds).
    bool AddLine(const APosition& a, const APosition& b);
    // The point at t from 0 (start of the first segment) to 1 (end of the last); each segment
    // takes an equal share of t, and t outside [0, 1] is clamped. The origin for an empty path.
    APosition GetPoint(float t) const;
    APosition GetStart() const { return GetPoint(0.0f); }
    APosition GetEnd() const { return GetPoint(1.0f); }

protected:
    APosition m_Control[MaxPaths][4];
    std::int32_t m_NumPaths = 0;
};
static_assert(sizeof(BezierPath) == BezierPath::MaxPaths * 4 * 12 + 4);
