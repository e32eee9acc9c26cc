#pragma once
// The engine's three-click swing meter of a human golfer. The first click starts the swing and
// the power bar rises (RiseMilliseconds to 100 percent, on to MaxPower, then back down); the
// second click sets the power; the bar then runs back through the accuracy mark at 0 and the
// third click sets the direction there (positive: early, negative: late). Missing the power
// click until the bar is back at 0, or the direction click until the bar passes MissLimit,
// ends the swing missed. In two-click mode the direction is set with the power. Time is the
// platform clock's. The meter is an animation: in an animator it advances each frame and shows
// as a shape over its square.
#include <cstdint>
#include <vector>

#include "interfaces/Animate.h"
#include "platform/MfcTypes.h"
#include "platform/WinTypes.h"

class BodyC;
class CPlayer;
class MouseC;
namespace platform {
struct DrawItem;
}

class TriClickMeter : public Animate {
public:
    static constexpr float RiseMilliseconds = 1000.0f; // 0 to 100 percent
    static constexpr float MaxPower = 110.0f;          // the bar turns back here
    static constexpr float MissLimit = -15.0f;         // the direction click is missed past this

    // A meter of the size (the side of its square) with its top-left corner at the position,
    // kept within the area (null: anywhere).
    TriClickMeter(const CRect* area, float size, CPoint position);
    // The meter is owned by the panel that created it: never copied.
    TriClickMeter(const TriClickMeter&) = delete;
    TriClickMeter& operator=(const TriClickMeter&) = delete;
    ~TriClickMeter() override;

    // The animation library's slots: the meter is never deleted by the animator (its panel
    // owns it); forcing it done ends the swing as it stands (the meter stays on show) and
    // answers whether the swing had ended before.
    void AddTo(Animator* animator) override;
    bool ForceDone(bool done) override;
    using Animate::AutoDelete;
    bool AutoDelete() override { return false; }
    void Describe(animator::Drawable& out) override;

    // A new swing of the golfer, read from the mouse (null: clicks come through Click).
    virtual void SetNewSwing(MouseC* mouse, CPlayer* player);
    virtual void ClearSwing();
    // Ends the swing as it stands (clicks still missing are missed).
    virtual void FinishMeter();
    // Back to idle: no swing, no override.
    virtual void ResetMeter();
    virtual bool MissedPower();
    virtual bool MissedDirection();
    virtual bool IsPowerSet();
    virtual bool IsDirectionSet();
    // Percent of full power (0 to MaxPower) and the direction (0 is perfect).
    virtual float GetPowerPercent();
    virtual float GetDirectionPercent();
    virtual bool IsFinished();
    // True while no swing input is in progress (before the first click and after the end).
    virtual bool IsIdle();
    virtual void SetToTwoClick(bool twoClick);
    // Puts the meter's top-left corner at the point, kept within the area.
    virtual void MoveInRect(CPoint point);
    virtual bool PtInRect(const CPoint& point);

    // The next click of the swing: starts it, sets the power or sets the direction. False when
    // the click does nothing (the swing has ended).
    bool Click();
    // The bar's value now, in percent.
    float CurrentValue();
    // Sets the swing's power and direction for the next swing, whatever the clicks say.
    void SetSwingOverride(float power, float direction) {
        m_OverridePower = power;
        m_OverrideDirection = direction;
        m_OverrideSet = true;
    }
    bool HasSwingOverride() const { return m_OverrideSet; }
    float GetOverridePower() const { return m_OverridePower; }
    float GetOverrideDirection() const { return m_OverrideDirection; }
    void SetBody(BodyC* body) { m_Body = body; }
    BodyC* GetBody() const { return m_Body; }
    CPlayer* GetMeterPlayer() const { return m_Player; }
    CRect GetRect() const;

protected:
    // A frame brings the meter to the present moment (a missed click ends the swing).
    bool NextFrame(float elapsed) override;
    // The needle's angle on the meter's arc for the bar's value (radians, 0 at the accuracy
    // mark, a full bar at three quarters of a turn).
    virtual float ComputeNewAngle();

private:
    enum Phase : DWORD { Phase_Idle = 0, Phase_Rising, Phase_Returning, Phase_Finished };
    float ValueAt(DWORD now) const;
    void Advance(DWORD now);
    // The meter as drawn over its square.
    void DrawMeter(std::vector<platform::DrawItem>& items);

    DWORD m_Phase = Phase_Idle;
    DWORD m_Area[2] = {};        // the area's left and top
    DWORD m_AreaSize[2] = {};    // the area's width and height (0: no area)
    DWORD m_StartTick = 0;       // the first click
    DWORD m_PowerTick = 0;       // the second click
    DWORD m_MeterFlags = 0;      // 1 power set, 2 direction set, 4 power missed, 8 direction missed
    BYTE m_TwoClick = 0;
    LONG m_Left = 0;
    LONG m_Top = 0;
    float m_Size = 0.0f;
    float m_OverridePower = 0.0f;
    float m_OverrideDirection = 0.0f;
    bool m_OverrideSet = false;
    BYTE m_Byte16 = 0;
    float m_Power = 0.0f;
    float m_Direction = 0.0f;
    float m_Angle = 0.0f;
    DWORD m_Words[3] = {};
    BYTE m_Bytes[3] = {};
    BodyC* m_Body = nullptr;
    BYTE m_Bytes2[2] = {};
    CPlayer* m_Player = nullptr;
    MouseC* m_Mouse = nullptr;
};
