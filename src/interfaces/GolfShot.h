#pragma once
// The set-up of a golfer's next shot: adjustments the HUD hands to the golfer's swing (through
// SkeletonC::SetShot). What each value does to the flight in our engine:
//   0  carry trim: the carry is multiplied by (1 + value)                     (neutral 0)
//   5  spin: the roll after the landing is divided by the value               (neutral 1)
//   6  strength: the carry is multiplied by the value                         (neutral 1)
//   7  release: the roll after the landing is multiplied by the value        (neutral 1)
//   8  height: a high flight gives up part of its carry, times (1 - value/2)  (neutral 0)
//   1, 2, 3, 4  kept for the shot's record; the flight model does not use them.
// Values are kept within [-2, 8]; a value that is not a number is ignored.
#include <cmath>

enum ShotSetupType : int {
    ShotSetup_CarryTrim = 0,
    ShotSetup_Lift = 1,
    ShotSetup_Side = 2,
    ShotSetup_Unused = 3,
    ShotSetup_Break = 4,
    ShotSetup_Spin = 5,
    ShotSetup_Strength = 6,
    ShotSetup_Release = 7,
    ShotSetup_Height = 8,
    ShotSetup_Count = 9,
};

class GolfShotC {
public:
    GolfShotC() { Reset(); }

    void Reset() {
        for (int i = 0; i < ShotSetup_Count; ++i)
            m_Values[i] = 0.0f;
        m_Values[ShotSetup_Spin] = m_Values[ShotSetup_Strength] = m_Values[ShotSetup_Release] = 1.0f;
    }
    void Adjust(ShotSetupType type, float value) {
        if (type < 0 || type >= ShotSetup_Count || !std::isfinite(value))
            return;
        m_Values[type] = value < -2.0f ? -2.0f : (value > 8.0f ? 8.0f : value);
    }
    float Get(ShotSetupType type) const { return type >= 0 && type < ShotSetup_Count ? m_Values[type] : 0.0f; }

    // The carry's multiplier and the roll's multiplier the set-up gives, each within [0.1, 5].
    float CarryScale() const {
        const float scale = (1.0f + m_Values[ShotSetup_CarryTrim]) * m_Values[ShotSetup_Strength] *
                            (1.0f - 0.5f * m_Values[ShotSetup_Height]);
        return Bound(scale);
    }
    float RollScale() const {
        const float spin = m_Values[ShotSetup_Spin];
        return Bound(spin > 0.01f ? m_Values[ShotSetup_Release] / spin : m_Values[ShotSetup_Release] * 100.0f);
    }
    static float Bound(float v) { return std::isfinite(v) ? (v < 0.1f ? 0.1f : (v > 5.0f ? 5.0f : v)) : 1.0f; }

private:
    float m_Values[ShotSetup_Count];
};
