#include "interfaces/WavingFlag.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float PinRadius = 0.5f; // inches
}

WavingFlag2::~WavingFlag2() = default;

void WavingFlag2::ScaleUpAndDown(float factor) {
    if (std::isfinite(factor) && factor > 0.0f)
        m_Scale = std::min(factor, 100.0f);
}

bool WavingFlag2::DetectObjectCollision(CollisionInfoS& info) {
    if (!IsPinInHole()) {
        info.Hit = false;
        return false;
    }
    const float abx = info.To.x - info.From.x, abz = info.To.z - info.From.z;
    const float length2 = abx * abx + abz * abz;
    float t = length2 > 0.0f ? ((m_Pin.x - info.From.x) * abx + (m_Pin.z - info.From.z) * abz) / length2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float px = info.From.x + abx * t - m_Pin.x, pz = info.From.z + abz * t - m_Pin.z;
    info.Hit = std::sqrt(px * px + pz * pz) <= PinRadius + info.Radius;
    if (info.Hit)
        info.Where = m_Pin;
    return info.Hit;
}
