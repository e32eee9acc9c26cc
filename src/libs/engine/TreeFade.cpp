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

// How far along the line from the eye to the point (0 to 1) trees count: the whole line, or
// so far as reach across the ground.
float SightEnd(const APosition& eye, const APosition& seen, float reach) {
    if (!(reach > 0.0f))
        return 1.0f;
    const float flat = std::hypot(seen.x - eye.x, seen.z - eye.z);
    return flat > reach ? reach / flat : 1.0f;
}

// How near the sight line from the eye to the point passes the cylinder, as the least of its
// distance from the cylinder over the margin's share there: the margin is whole along the line
// and narrows to nothing over the last SightReach before the point. The distance is convex along
// the line and the share concave, so their ratio has one valley, found by narrowing in on it.
// Only the line's part up to end counts.
float SightCloseness(const FadeCylinder& c, const APosition& eye, const APosition& seen, float end) {
    const float dx = seen.x - eye.x, dy = seen.y - eye.y, dz = seen.z - eye.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Across the ground the line passes no nearer than this: far off, it need not be walked.
    const float flat = dx * dx + dz * dz;
    float t = 0.0f;
    if (flat > 1.0e-6f)
        t = std::clamp(((c.X - eye.x) * dx + (c.Z - eye.z) * dz) / flat, 0.0f, end);
    if (std::hypot(eye.x + dx * t - c.X, eye.z + dz * t - c.Z) - c.Radius >= CTreeFade::SightReach)
        return CTreeFade::SightReach;
    const auto ratio = [&](float s) {
        const float distance = FadeDistance(c, eye.x + dx * s, eye.y + dy * s, eye.z + dz * s);
        if (distance <= 0.0f)
            return 0.0f;
        const float share = std::min(1.0f, (1.0f - s) * length / CTreeFade::SightReach);
        return share > 1.0e-6f ? distance / share : CTreeFade::SightReach * 1.0e6f;
    };
    float low = 0.0f, high = end;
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
        if (FadeFinite(target.Foot) && std::isfinite(target.Height) && target.Height >= 0.0f && std::isfinite(target.Reach))
            m_Targets.push_back(target);
    constexpr float reach = std::max(NearReach, SightReach);
    m_Left = m_Eye.x - reach;
    m_Right = m_Eye.x + reach;
    m_Near = m_Eye.z - reach;
    m_Far = m_Eye.z + reach;
    for (const TreeFadeTarget& target : m_Targets) {
        // The line's counted part ends here.
        const float end = m_Usable ? SightEnd(m_Eye, target.Foot, target.Reach) : 1.0f;
        const float x = m_Eye.x + (target.Foot.x - m_Eye.x) * end, z = m_Eye.z + (target.Foot.z - m_Eye.z) * end;
        m_Left = std::min(m_Left, x - reach);
        m_Right = std::max(m_Right, x + reach);
        m_Near = std::min(m_Near, z - reach);
        m_Far = std::max(m_Far, z + reach);
    }
}

float CTreeFade::Opacity(const TreeVolume& tree, float* near) const {
    if (near)
        *near = 1.0f;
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
    float nearShows = 1.0f;
    for (int i = 0; i < count; ++i)
        nearShows = std::min(nearShows, FadeRamp(FadeDistance(parts[i], m_Eye.x, m_Eye.y, m_Eye.z), NearFull, NearReach));
    float shows = nearShows;
    for (int i = 0; i < count && shows > 0.0f; ++i) {
        for (const TreeFadeTarget& target : m_Targets) {
            const float end = SightEnd(m_Eye, target.Foot, target.Reach);
            shows = std::min(shows, FadeRamp(SightCloseness(parts[i], m_Eye, target.Foot, end), SightFull, SightReach));
            if (target.Height > 0.0f) {
                const APosition head(target.Foot.x, target.Foot.y + target.Height, target.Foot.z);
                shows = std::min(shows, FadeRamp(SightCloseness(parts[i], m_Eye, head, end), SightFull, SightReach));
            }
        }
    }
    if (near)
        *near = Least + (1.0f - Least) * nearShows;
    return Least + (1.0f - Least) * shows;
}

BYTE CTreeFade::ClearnessFor(float opacity) {
    if (!std::isfinite(opacity))
        return 0;
    return static_cast<BYTE>(std::lround((1.0f - std::clamp(opacity, 0.0f, 1.0f)) * 255.0f));
}

} // namespace engine

namespace engine {

void CTreeFadeFrames::Advance(const APosition& eye, const std::vector<float>& wanted, const std::vector<float>& near,
                              std::vector<float>& shown) {
    const bool cut = !m_Has || m_Eased.size() != wanted.size() || !FadeFinite(eye) || !FadeFinite(m_Eye) ||
                     std::hypot(eye.x - m_Eye.x, eye.y - m_Eye.y, eye.z - m_Eye.z) > CutDistance;
    m_Has = true;
    m_Eye = eye;
    shown.resize(wanted.size());
    if (cut)
        m_Eased.assign(wanted.begin(), wanted.end());
    m_Settled = true;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const float goal = std::isfinite(wanted[i]) ? wanted[i] : 1.0f;
        float& eased = m_Eased[i];
        eased = std::clamp(goal, eased - Step, eased + Step);
        m_Settled = m_Settled && eased == goal;
        // The eye's own nearness shows at once: an eye moving into a crown never sees it opaque.
        const float atEye = i < near.size() && std::isfinite(near[i]) ? near[i] : 1.0f;
        shown[i] = std::min(eased, atEye);
    }
}

void CTreeFadeFrames::Reset() {
    m_Has = false;
    m_Settled = true;
    m_Eased.clear();
}

} // namespace engine
