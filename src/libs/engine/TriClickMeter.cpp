#include "interfaces/TriClickMeter.h"

#include <algorithm>
#include <cmath>

#include "interfaces/Animator.h"
#include "platform/Clock.h"

namespace {

constexpr DWORD Flag_PowerSet = 0x1;
constexpr DWORD Flag_DirectionSet = 0x2;
constexpr DWORD Flag_PowerMissed = 0x4;
constexpr DWORD Flag_DirectionMissed = 0x8;

// Percent per millisecond of the bar.
constexpr float Rate = 100.0f / TriClickMeter::RiseMilliseconds;
constexpr float PeakMilliseconds = TriClickMeter::MaxPower / Rate;

} // namespace

TriClickMeter::TriClickMeter(const CRect* area, float size, CPoint position) {
    if (area && area->right > area->left && area->bottom > area->top) {
        m_Area[0] = static_cast<DWORD>(area->left);
        m_Area[1] = static_cast<DWORD>(area->top);
        m_AreaSize[0] = static_cast<DWORD>(area->right - area->left);
        m_AreaSize[1] = static_cast<DWORD>(area->bottom - area->top);
    }
    m_Size = std::isfinite(size) && size > 0.0f ? size : 0.0f;
    MoveInRect(position);
    // Over the round's other drawings, with the HUD.
    m_SortOrder = static_cast<SortOrder>(38);
}

TriClickMeter::~TriClickMeter() = default;

float TriClickMeter::ValueAt(DWORD now) const {
    switch (m_Phase) {
    case Phase_Rising: {
        const float elapsed = static_cast<float>(now - m_StartTick);
        return elapsed <= PeakMilliseconds ? elapsed * Rate : MaxPower - (elapsed - PeakMilliseconds) * Rate;
    }
    case Phase_Returning:
        return m_Power - static_cast<float>(now - m_PowerTick) * Rate;
    case Phase_Finished:
        return m_Power;
    default:
        return 0.0f;
    }
}

void TriClickMeter::Advance(DWORD now) {
    if (m_Phase == Phase_Rising && static_cast<float>(now - m_StartTick) > PeakMilliseconds && ValueAt(now) <= 0.0f) {
        // The bar came back without a power click.
        m_MeterFlags |= Flag_PowerMissed;
        m_Power = 0.0f;
        m_Phase = Phase_Finished;
    } else if (m_Phase == Phase_Returning && ValueAt(now) < MissLimit) {
        // The bar ran past the mark without a direction click.
        m_MeterFlags |= Flag_DirectionMissed;
        m_Direction = MissLimit;
        m_Phase = Phase_Finished;
    }
}

bool TriClickMeter::Click() {
    const DWORD now = GetTickCount();
    Advance(now);
    switch (m_Phase) {
    case Phase_Idle:
        m_Phase = Phase_Rising;
        m_StartTick = now;
        m_MeterFlags = 0;
        m_Power = m_Direction = 0.0f;
        return true;
    case Phase_Rising:
        m_Power = std::clamp(ValueAt(now), 0.0f, MaxPower);
        m_MeterFlags |= Flag_PowerSet;
        if (m_TwoClick) {
            m_Direction = 0.0f;
            m_MeterFlags |= Flag_DirectionSet;
            m_Phase = Phase_Finished;
        } else {
            m_Phase = Phase_Returning;
            m_PowerTick = now;
        }
        return true;
    case Phase_Returning:
        m_Direction = ValueAt(now);
        m_MeterFlags |= Flag_DirectionSet;
        m_Phase = Phase_Finished;
        return true;
    default:
        return false;
    }
}

float TriClickMeter::CurrentValue() {
    const DWORD now = GetTickCount();
    Advance(now);
    return ValueAt(now);
}

void TriClickMeter::AddTo(Animator* animator) {
    Animate::AddTo(animator);
    Advance(GetTickCount());
    Touch(true);
}

bool TriClickMeter::ForceDone(bool done) {
    const bool wasFinished = IsFinished();
    if (done)
        FinishMeter();
    return wasFinished;
}

bool TriClickMeter::NextFrame(float) {
    Advance(GetTickCount());
    m_Angle = ComputeNewAngle();
    return true;
}

void TriClickMeter::Describe(animator::Drawable& out) {
    Animate::Describe(out);
    out.Kind = animator::DrawableKind::Shape;
    out.Rect = GetRect();
    out.Rotation = m_Angle;
    // The bar's share of a full swing.
    out.Value = std::clamp(m_Phase == Phase_Finished ? m_Power : CurrentValue(), 0.0f, MaxPower) / 100.0f;
}

void TriClickMeter::SetNewSwing(MouseC* mouse, CPlayer* player) {
    m_Mouse = mouse;
    m_Player = player;
    ClearSwing();
}

void TriClickMeter::ClearSwing() {
    m_Phase = Phase_Idle;
    m_MeterFlags = 0;
    m_Power = m_Direction = 0.0f;
    m_Angle = 0.0f;
}

void TriClickMeter::FinishMeter() {
    if (m_Phase == Phase_Rising) {
        m_MeterFlags |= Flag_PowerMissed;
        m_Power = 0.0f;
    } else if (m_Phase == Phase_Returning) {
        m_MeterFlags |= Flag_DirectionMissed;
        m_Direction = MissLimit;
    }
    if (m_Phase != Phase_Idle)
        m_Phase = Phase_Finished;
}

void TriClickMeter::ResetMeter() {
    ClearSwing();
    m_OverrideSet = false;
    m_OverridePower = m_OverrideDirection = 0.0f;
}

// Every answer is the meter's at the present moment: a click missed meanwhile counts.
bool TriClickMeter::MissedPower() {
    Advance(GetTickCount());
    return (m_MeterFlags & Flag_PowerMissed) != 0;
}
bool TriClickMeter::MissedDirection() {
    Advance(GetTickCount());
    return (m_MeterFlags & Flag_DirectionMissed) != 0;
}
bool TriClickMeter::IsPowerSet() { return (m_MeterFlags & Flag_PowerSet) != 0; }
bool TriClickMeter::IsDirectionSet() { return (m_MeterFlags & Flag_DirectionSet) != 0; }
float TriClickMeter::GetPowerPercent() {
    Advance(GetTickCount());
    return m_Power;
}
float TriClickMeter::GetDirectionPercent() {
    Advance(GetTickCount());
    return m_Direction;
}

bool TriClickMeter::IsFinished() {
    Advance(GetTickCount());
    return m_Phase == Phase_Finished;
}

bool TriClickMeter::IsIdle() {
    Advance(GetTickCount());
    return m_Phase == Phase_Idle || m_Phase == Phase_Finished;
}

void TriClickMeter::SetToTwoClick(bool twoClick) {
    m_TwoClick = twoClick ? 1 : 0;
}

void TriClickMeter::MoveInRect(CPoint point) {
    LONG left = point.x, top = point.y;
    const LONG size = static_cast<LONG>(m_Size);
    if (m_AreaSize[0] > 0) {
        const LONG minX = static_cast<LONG>(m_Area[0]);
        const LONG maxX = std::max(minX, minX + static_cast<LONG>(m_AreaSize[0]) - size);
        left = std::clamp(left, minX, maxX);
    }
    if (m_AreaSize[1] > 0) {
        const LONG minY = static_cast<LONG>(m_Area[1]);
        const LONG maxY = std::max(minY, minY + static_cast<LONG>(m_AreaSize[1]) - size);
        top = std::clamp(top, minY, maxY);
    }
    m_Left = left;
    m_Top = top;
    Touch(true);
}

bool TriClickMeter::PtInRect(const CPoint& point) {
    const LONG size = static_cast<LONG>(m_Size);
    return point.x >= m_Left && point.x < m_Left + size && point.y >= m_Top && point.y < m_Top + size;
}

CRect TriClickMeter::GetRect() const {
    const int size = static_cast<int>(m_Size);
    return CRect(m_Left, m_Top, m_Left + size, m_Top + size);
}

float TriClickMeter::ComputeNewAngle() {
    const float value = m_Phase == Phase_Finished ? m_Direction : ValueAt(GetTickCount());
    return value / 100.0f * 1.5f * 3.14159265f;
}
