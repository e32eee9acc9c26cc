#include "libs/engine/TreeFade.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

bool FadeFinite(const APosition& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// An upright cylinder: its axis at (x, z), from bottom to top.
struct FadeCylinder {
    float X = 0.0f, Z = 0.0f, Bottom = 0.0f, Top = 0.0f, Radius = 0.0f;
};

// How far a point lies from the cylinder (0 inside it).
float FadeDistance(const FadeCylinder& c, float x, float y, float z) {
    const float across = std::max(std::hypot(x - c.X, z - c.Z) - c.Radius, 0.0f);
    const float up = std::max({c.Bottom - y, y - c.Top, 0.0f});
    return std::hypot(across, up);
}

// 0 at full or nearer, 1 at reach or farther, smoothly between.
float FadeRamp(float distance, float full, float reach) {
    if (distance <= full)
        return 0.0f;
    if (distance >= reach)
        return 1.0f;
    const float t = (distance - full) / (reach - full);
    return t * t * (3.0f - 2.0f * t);
}

// How near the sight line from the eye to the point passes the cylinder, as the least of its
// distance from the cylinder over the margin's share there: the margin is whole along the line
// and narrows to nothing over the last SightReach before the point. The distance is convex along
// the line and the share concave, so their ratio has one valley, found by narrowing in on it.
float SightCloseness(const FadeCylinder& c, const APosition& eye, const APosition& seen) {
    const float dx = seen.x - eye.x, dy = seen.y - eye.y, dz = seen.z - eye.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Across the ground the line passes no nearer than this: far off, it need not be walked.
    const float flat = dx * dx + dz * dz;
    float t = 0.0f;
    if (flat > 1.0e-6f)
        t = std::clamp(((c.X - eye.x) * dx + (c.Z - eye.z) * dz) / flat, 0.0f, 1.0f);
    if (std::hypot(eye.x + dx * t - c.X, eye.z + dz * t - c.Z) - c.Radius >= CTreeFade::SightReach)
        return CTreeFade::SightReach;
    const auto ratio = [&](float s) {
        const float distance = FadeDistance(c, eye.x + dx * s, eye.y + dy * s, eye.z + dz * s);
        if (distance <= 0.0f)
            return 0.0f;
        const float share = std::min(1.0f, (1.0f - s) * length / CTreeFade::SightReach);
        return share > 1.0e-6f ? distance / share : CTreeFade::SightReach * 1.0e6f;
    };
    float low = 0.0f, high = 1.0f;
    for (int step = 0; step < 40 && high - low > 1.0e-5f; ++step) {
        const float a = low + (high - low) / 3.0f, b = high - (high - low) / 3.0f;
        if (ratio(a) <= ratio(b))
            high = b;
        else
            low = a;
    }
    return std::min({ratio(low), ratio(high), ratio(0.0f), ratio((low + high) * 0.5f)});
}

} // namespace

CTreeFade::CTreeFade(const APosition& eye, std::vector<TreeFadeTarget> targets) : m_Eye(eye), m_Usable(FadeFinite(eye)) {
    for (const TreeFadeTarget& target : targets)
        if (FadeFinite(target.Foot) && std::isfinite(target.Height) && target.Height >= 0.0f)
            m_Targets.push_back(target);
    constexpr float reach = std::max(NearReach, SightReach);
    m_Left = m_Eye.x - reach;
    m_Right = m_Eye.x + reach;
    m_Near = m_Eye.z - reach;
    m_Far = m_Eye.z + reach;
    for (const TreeFadeTarget& target : m_Targets) {
        m_Left = std::min(m_Left, target.Foot.x - reach);
        m_Right = std::max(m_Right, target.Foot.x + reach);
        m_Near = std::min(m_Near, target.Foot.z - reach);
        m_Far = std::max(m_Far, target.Foot.z + reach);
    }
}

float CTreeFade::Opacity(const TreeVolume& tree) const {
    if (!m_Usable || !FadeFinite(tree.Base) || !std::isfinite(tree.Top) || !std::isfinite(tree.Radius))
        return 1.0f;
    const float radius = std::max(tree.Radius, tree.TrunkRadius);
    if (tree.Base.x + radius < m_Left || tree.Base.x - radius > m_Right || tree.Base.z + radius < m_Near ||
        tree.Base.z - radius > m_Far)
        return 1.0f;
    FadeCylinder parts[2];
    int count = 0;
    if (tree.TrunkRadius > 0.0f && tree.CrownBottom > 0.0f)
        parts[count++] = FadeCylinder{tree.Base.x, tree.Base.z, tree.Base.y, tree.Base.y + tree.CrownBottom, tree.TrunkRadius};
    parts[count++] = FadeCylinder{tree.Base.x, tree.Base.z, tree.Base.y + std::max(tree.CrownBottom, 0.0f),
                                  tree.Base.y + tree.Top, std::max(tree.Radius, 0.0f)};
    float shows = 1.0f;
    for (int i = 0; i < count && shows > 0.0f; ++i) {
        shows = std::min(shows, FadeRamp(FadeDistance(parts[i], m_Eye.x, m_Eye.y, m_Eye.z), NearFull, NearReach));
        for (const TreeFadeTarget& target : m_Targets) {
            shows = std::min(shows, FadeRamp(SightCloseness(parts[i], m_Eye, target.Foot), SightFull, SightReach));
            if (target.Height > 0.0f) {
                const APosition head(target.Foot.x, target.Foot.y + target.Height, target.Foot.z);
                shows = std::min(shows, FadeRamp(SightCloseness(parts[i], m_Eye, head), SightFull, SightReach));
            }
        }
    }
    return Least + (1.0f - Least) * shows;
}

BYTE CTreeFade::ClearnessFor(float opacity) {
    if (!std::isfinite(opacity))
        return 0;
    return static_cast<BYTE>(std::lround((1.0f - std::clamp(opacity, 0.0f, 1.0f)) * 255.0f));
}

} // namespace engine
