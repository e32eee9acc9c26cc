#pragma once
// The fading of trees near the camera: a tree that the eye stands in or near, or that stands
// between the eye and what the view is for (the golfer to play, his ball, the ball in flight,
// where the view looks), is drawn see-through, so that no view loses them in a crown or behind a
// trunk. Every other tree is drawn as it is, however much of the view it fills: a crown in the
// sky or beside the view hides nothing.
#include <cstddef>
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

// Something the view must show: a thing standing from its foot up so many inches (0: a point,
// a ball). Reach: how far from the eye (inches, across the ground) a tree on the sight line to
// it counts; 0: the whole line.
struct TreeFadeTarget {
    APosition Foot;
    float Height = 0.0f;
    float Reach = 0.0f;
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
    // Where the view looks counts this far from the eye: a tree farther off covers little of the
    // view, and a tee view down a dogleg would otherwise show the trees of its corner see-through.
    static constexpr float ViewTargetReach = 40.0f * 36.0f;

    CTreeFade(const APosition& eye, std::vector<TreeFadeTarget> targets);

    // How much of the tree shows: 1 as it is, down to Least. near: how much of it would show
    // for the eye's nearness alone (that part follows the eye at once, Opacity itself may be
    // eased from frame to frame: CTreeFadeFrames).
    float Opacity(const TreeVolume& tree, float* near = nullptr) const;
    // The clearness of a corner's colour (platform::SeeThrough) for an opacity.
    static BYTE ClearnessFor(float opacity);

    const APosition& Eye() const { return m_Eye; }
    const std::vector<TreeFadeTarget>& Targets() const { return m_Targets; }

private:
    APosition m_Eye;
    std::vector<TreeFadeTarget> m_Targets;
    bool m_Usable = false;
    // Across the ground, the box of the eye and the targets widened by the reaches: a tree whose
    // crown lies outside it fades nothing (most trees, passed over at once).
    float m_Left = 0.0f, m_Right = 0.0f, m_Near = 0.0f, m_Far = 0.0f;
};

// The trees' opacities from one frame to the next: each moves toward what the fading asks by at
// most Step a frame, so that no tree jumps when what the view is for changes (a ball that stops
// flying becomes a golfer standing at it); only the eye's own nearness to a tree fades it at
// once, as the eye moves into it. A cut (another hole, the eye moved far in one frame) takes
// the new opacities at once. Frames are counted, not timed: the same frames give the same fading.
class CTreeFadeFrames {
public:
    static constexpr float Step = 0.1f;
    // The eye moving farther than this (inches) from one frame to the next is a cut.
    static constexpr float CutDistance = 10.0f * 36.0f;

    // The next frame: wanted and near per tree, as CTreeFade::Opacity gives them. Writes the
    // opacities shown.
    void Advance(const APosition& eye, const std::vector<float>& wanted, const std::vector<float>& near,
                 std::vector<float>& shown);
    void Reset();
    // Whether the last frame showed every tree as it was asked for.
    bool Settled() const { return m_Settled; }

private:
    bool m_Has = false;
    bool m_Settled = true;
    APosition m_Eye;
    std::vector<float> m_Eased;
};

} // namespace engine
