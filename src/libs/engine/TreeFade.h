#pragma once
// The fading of trees near the camera: a tree that the eye stands in or near, or that stands
// between the eye and what the player must see (his golfer, his ball, the ball in flight), is
// drawn see-through, so that no view loses them in a crown or behind a trunk. Trees clear of the
// eye and of those sight lines are drawn as they are.
#include <vector>

#include "interfaces/APosition.h"
#include "platform/WinTypes.h"

namespace engine {

// A tree as the fading sees it: a trunk from its base up to its crown, and the crown up to its
// top, each an upright cylinder (inches; heights above the base).
struct TreeVolume {
    APosition Base;
    float CrownBottom = 0.0f;
    float Top = 0.0f;
    float Radius = 0.0f;      // the crown's
    float TrunkRadius = 0.0f; // 0: no trunk (a shrub)
};

// Something the player must see: a thing standing from its foot up so many inches (0: a point,
// a ball).
struct TreeFadeTarget {
    APosition Foot;
    float Height = 0.0f;
};

class CTreeFade {
public:
    // How much of a tree shows when it is faded the most.
    static constexpr float Least = 0.3f;
    // An eye this near a tree (inches from its trunk or crown) fades it the most; farther off less,
    // and from NearReach on not at all.
    static constexpr float NearFull = 36.0f;
    static constexpr float NearReach = 5.0f * 36.0f;
    // A sight line passing this near a tree fades it the most, farther off less, and from
    // SightReach on not at all; the margins narrow to nothing at the thing seen, so that a tree
    // beside or beyond it stays as it is.
    static constexpr float SightFull = 36.0f;
    static constexpr float SightReach = 2.5f * 36.0f;

    CTreeFade(const APosition& eye, std::vector<TreeFadeTarget> targets);

    // How much of the tree shows: 1 as it is, down to Least.
    float Opacity(const TreeVolume& tree) const;
    // The clearness of a corner's colour (platform::SeeThrough) for an opacity.
    static BYTE ClearnessFor(float opacity);

private:
    APosition m_Eye;
    std::vector<TreeFadeTarget> m_Targets;
    bool m_Usable = false;
    // Across the ground, the box of the eye and the targets widened by the reaches: a tree whose
    // crown lies outside it fades nothing (most trees, passed over at once).
    float m_Left = 0.0f, m_Right = 0.0f, m_Near = 0.0f, m_Far = 0.0f;
};

} // namespace engine
