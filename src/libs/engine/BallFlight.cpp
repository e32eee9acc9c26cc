/*
 * Holds a ball's flight as a list of timed points and tells where the ball is at a given moment.
 * AddPoint and ClearPath keep the count in m_Data equal to the path's size. PointAt relies on
 * points added in rising time, since it stops at the first one not earlier than the moment asked
 * for. The cup test does not use the path: it works on the single step it is given.
 */
#include "interfaces/BallFlight.h"

#include <cmath>

CollidableObjectC::~CollidableObjectC() = default;

CBallFlight::~CBallFlight() {
    m_Path.clear();
}

bool CBallFlight::DetectObjectCollision(CollisionInfoS& info) {
    // The nearest the moving point comes to the cup, in the ground plane.
    const float abx = info.To.x - info.From.x, abz = info.To.z - info.From.z;
    const float length2 = abx * abx + abz * abz;
    // t is the place of the nearest point along the step, held within its ends. From (0, 0) to
    // (10, 0) with the cup at (12, 1), t is 1.2, cut to 1, and the distance is about 2.24. A step
    // of no length uses its start.
    float t = length2 > 0.0f ? ((info.Where.x - info.From.x) * abx + (info.Where.z - info.From.z) * abz) / length2 : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float px = info.From.x + abx * t - info.Where.x, pz = info.From.z + abz * t - info.Where.z;
    info.Hit = std::sqrt(px * px + pz * pz) <= info.Radius;
    if (info.Hit)
        MarkCollision(true);
    return info.Hit;
}

void CBallFlight::ClearPath() {
    m_Path.clear();
    m_Data.PathCount = 0;
}

void CBallFlight::AddPoint(const BallFIFOEntry& point) {
    m_Path.push_back(point);
    m_Data.PathCount = static_cast<std::int32_t>(m_Path.size());
}

APosition CBallFlight::PointAt(float milliseconds) const {
    if (m_Path.empty())
        return APosition();
    // Written as a negation so that a NaN time also gives the first point.
    if (!(milliseconds > m_Path.front().Time))
        return APosition(m_Path.front().X, m_Path.front().Y, m_Path.front().Z);
    for (std::size_t i = 1; i < m_Path.size(); ++i) {
        const BallFIFOEntry& a = m_Path[i - 1];
        const BallFIFOEntry& b = m_Path[i];
        if (milliseconds <= b.Time) {
            const float span = b.Time - a.Time;
            const float t = span > 0.0f ? (milliseconds - a.Time) / span : 1.0f;
            return APosition(a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, a.Z + (b.Z - a.Z) * t);
        }
    }
    const BallFIFOEntry& last = m_Path.back();
    return APosition(last.X, last.Y, last.Z);
}

float CBallFlight::Duration() const {
    return m_Path.empty() ? 0.0f : m_Path.back().Time;
}

void CBallFlight::MarkCollision(bool cup) {
    m_Data.HadCollision = 1;
    if (cup)
        m_Data.CupCollisions = 1;
}
