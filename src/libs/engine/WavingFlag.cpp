/*
 * Keeps a flag's pin position, scale and wave phase, and tests moving objects against the pin.
 * Move and ScaleUpAndDown change the placing, NextFrame the phase, and Draw records the screen box
 * that results.
 */
#include "interfaces/WavingFlag.h"

#include <numbers>
#include <algorithm>
#include <cmath>

#include "interfaces/Animator.h"
#include "libs/engine/WorldDraw.h"

namespace {
constexpr float PinRadius = 0.5f;     // inches
constexpr float PinHeight = 84.0f;    // inches at a scale of 1
constexpr float FlagWidth = 20.0f;    // inches at a scale of 1
constexpr float WavesPerSecond = 0.8f;
} // namespace

WavingFlag2::~WavingFlag2() = default;

bool WavingFlag2::Done() { return Animation::Done(); }

bool WavingFlag2::Move(const APosition& position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        return false;
    m_Pin = position;
    Touch(true);
    return true;
}

bool WavingFlag2::NextFrame(float) {
    // The cloth waves on the animation clock, so that it stands still while the clock does.
    const double seconds = static_cast<double>(animator::ClockNow()) / 1000.0;
    // The remainder is taken in double before narrowing, so a long-running clock does not make the
    // wave coarse. At 0.8 waves a second the phase repeats every 1.25 seconds.
    const float wave = static_cast<float>(std::fmod(seconds * WavesPerSecond * (2.0f * std::numbers::pi_v<float>), static_cast<double>((2.0f * std::numbers::pi_v<float>))));
    const bool changed = wave != m_Wave;
    m_Wave = wave;
    return changed;
}

CRect& WavingFlag2::Draw(Animator*) {
    m_DrawnRect = engine::ProjectBox(m_Pin, FlagWidth * m_Scale, PinHeight * m_Scale);
    m_WasDrawn = true;
    m_Changed = 0;
    return m_DrawnRect;
}

void WavingFlag2::ScaleUpAndDown(float factor) {
    if (std::isfinite(factor) && factor > 0.0f) {
        // The factor replaces the scale instead of multiplying it: 2 given twice stays 2.
        m_Scale = std::min(factor, 100.0f);
        Touch(true);
    }
}

bool WavingFlag2::DetectObjectCollision(CollisionInfoS& info) {
    if (!IsPinInHole()) {
        info.Hit = false;
        return false;
    }
    const float abx = info.To.x - info.From.x, abz = info.To.z - info.From.z;
    const float length2 = abx * abx + abz * abz;
    // Finds the path's nearest point to the pin across the ground; heights are ignored. A path
    // without length tests its start.
    float t = length2 > 0.0f ? ((m_Pin.x - info.From.x) * abx + (m_Pin.z - info.From.z) * abz) / length2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float px = info.From.x + abx * t - m_Pin.x, pz = info.From.z + abz * t - m_Pin.z;
    // A radius of 1 hits within 1.5 inches of the pin's axis.
    info.Hit = std::sqrt(px * px + pz * pz) <= PinRadius + info.Radius;
    if (info.Hit)
        info.Where = m_Pin;
    return info.Hit;
}
