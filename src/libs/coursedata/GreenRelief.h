#pragma once
// A hole's green relief (CCourseHole::GreenRelief and ReliefGradient are made of it) with what
// every point shares worked out once: the fall's direction, the feature's height at the centre
// and the reach. A roll asks for the fall at every step of its way, so it keeps one of these.
#include <algorithm>
#include <cmath>

#include "interfaces/CourseLayout.h"

namespace coursedata {

// The green's relief is full on the green and its fringe (3 yards) and fades out over 6 yards
// beyond; a tier's step is spread over about 3 yards, a ridge's crest is about 3.5 wide.
constexpr float ReliefFringeYards = 3.0f;
constexpr float ReliefFadeYards = 6.0f;
constexpr float TierWidthYards = 3.0f;
constexpr float RidgeWidthYards = 3.5f;

class GreenReliefField {
public:
    explicit GreenReliefField(const CCourseHole& hole)
        : m_CentreX(hole.GreenCentre.x), m_CentreZ(hole.GreenCentre.z),
          m_Full(hole.GreenRadius + ReliefFringeYards * COURSE_UNITS_PER_YARD),
          m_Reach(m_Full + ReliefFadeYards * COURSE_UNITS_PER_YARD),
          m_Flat(hole.Slope.Percent <= 0.0f && hole.Slope.Feature == GreenFeature_None),
          m_Fall(-hole.Slope.Percent / 100.0f), m_Feature(hole.Slope.Feature), m_Offset(hole.Slope.FeatureOffset),
          m_FeatureHeight(hole.Slope.FeatureHeight), m_TierSlope(hole.Slope.FeatureHeight * 6.0f) {
        if (m_Flat)
            return;
        m_AlongX = std::sin(hole.Slope.Heading);
        m_AlongZ = std::cos(hole.Slope.Heading);
        m_FeatureAtCentre = Feature(0.0f);
    }

    // The ground distance of (x, z) from the green's centre, which the gradient takes.
    float Distance(float x, float z) const {
        const float gx = x - m_CentreX, gz = z - m_CentreZ;
        return std::sqrt(gx * gx + gz * gz);
    }
    // Whether the relief reaches that far from the centre (never on a flat green).
    bool Reaches(float distance) const { return distance < m_Reach && !m_Flat; }

    // The height over or under the green's centre at (x, z).
    float Height(float x, float z) const {
        const float r = Distance(x, z);
        if (!Reaches(r))
            return 0.0f;
        // Distance from the centre along the fall.
        const float s = (x - m_CentreX) * m_AlongX + (z - m_CentreZ) * m_AlongZ;
        float height = m_Fall * s;
        if (m_Feature != GreenFeature_None)
            height += Feature(s) - m_FeatureAtCentre;
        if (r > m_Full) {
            const float t = 1.0f - (r - m_Full) / (ReliefFadeYards * COURSE_UNITS_PER_YARD);
            height *= t * t * (3.0f - 2.0f * t);
        }
        return height;
    }

    // The rise per unit of ground along x and z at (x, z), whose distance from the centre is
    // given (Distance).
    void Gradient(float x, float z, float distance, float& dx, float& dz) const {
        dx = dz = 0.0f;
        if (!Reaches(distance))
            return;
        if (distance > m_Full) {
            // Where the relief fades out: by differences, an inch either way.
            const float h = 1.0f;
            dx = (Height(x + h, z) - Height(x - h, z)) / (2.0f * h);
            dz = (Height(x, z + h) - Height(x, z - h)) / (2.0f * h);
            return;
        }
        // On the green and its fringe the relief changes only along the fall.
        const float rise = RiseAlong((x - m_CentreX) * m_AlongX + (z - m_CentreZ) * m_AlongZ);
        dx = rise * m_AlongX;
        dz = rise * m_AlongZ;
    }

    // Whether Gradient at that distance from the centre is RiseAlong times the fall's direction
    // (on the green and its fringe of a green that is not flat).
    bool RisesAlongFall(float distance) const { return Reaches(distance) && !(distance > m_Full); }
    // The unit direction of the fall.
    float AlongX() const { return m_AlongX; }
    float AlongZ() const { return m_AlongZ; }
    // The rise per unit of ground along the fall at a distance from the centre along it:
    // (x - centre.x) * AlongX + (z - centre.z) * AlongZ. (Always inline: a roll asks at every
    // step, and a call there would spill everything the step holds in registers.)
    [[gnu::always_inline]] float RiseAlong(float s) const {
        const float beyond = s - m_Offset;
        if (m_Feature == GreenFeature_Tier) {
            const float width = TierWidthYards * COURSE_UNITS_PER_YARD;
            const float t = 0.5f - beyond / width;
            if (t > 0.0f && t < 1.0f)
                return m_Fall + m_TierSlope * t * (1.0f - t) * (-1.0f / width);
        } else if (m_Feature == GreenFeature_Ridge) {
            return m_Fall + RidgeRise(beyond);
        }
        return m_Fall;
    }

private:
    // What a ridge adds to the rise at a distance beyond its line (kept out of RiseAlong, which a
    // roll asks at every step).
    [[gnu::noinline]] float RidgeRise(float beyond) const {
        const float width = RidgeWidthYards * COURSE_UNITS_PER_YARD;
        const float u = beyond / width;
        return m_FeatureHeight * std::exp(-u * u) * (-2.0f * u / width);
    }
    // The tier or ridge at a distance along the fall.
    float Feature(float along) const {
        const float beyond = along - m_Offset;
        if (m_Feature == GreenFeature_Tier) {
            // The part uphill of the line stands higher: a smooth step across it.
            const float t = std::clamp(0.5f - beyond / (TierWidthYards * COURSE_UNITS_PER_YARD), 0.0f, 1.0f);
            return m_FeatureHeight * t * t * (3.0f - 2.0f * t);
        }
        if (m_Feature == GreenFeature_Ridge) {
            const float u = beyond / (RidgeWidthYards * COURSE_UNITS_PER_YARD);
            return m_FeatureHeight * std::exp(-u * u);
        }
        return 0.0f;
    }

    float m_CentreX, m_CentreZ;
    float m_Full;  // the green and its fringe
    float m_Reach; // and the fade beyond
    bool m_Flat;
    float m_Fall; // height per unit of ground along the fall, from the slope alone
    GreenFeatureKind m_Feature;
    float m_Offset, m_FeatureHeight, m_TierSlope;
    float m_AlongX = 0.0f, m_AlongZ = 1.0f; // the unit direction of the fall
    float m_FeatureAtCentre = 0.0f;
};

} // namespace coursedata
