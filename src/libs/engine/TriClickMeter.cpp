/*
 * Runs a swing meter whose bar is worked out from the clock: the ticks of the first click and of
 * the power click are stored, and ValueAt derives the bar from the phase and the time since. Click
 * leads from idle through rising and returning to finished, or straight from rising to finished
 * with two clicks. A click that never comes is noticed only when Advance runs, so code that
 * depends on the phase must call it first. Results stay until ClearSwing, and drawing reads the
 * same state.
 */
#include "interfaces/TriClickMeter.h"

#include <numbers>
#include <algorithm>
#include <cmath>

#include "interfaces/Animator.h"
#include "platform/Clock.h"
#include "platform/DrawList.h"

namespace {

// The bits combine: a power click with no direction click after it ends as 0x1 | 0x8 = 0x9. A
// missed power click ends the swing with neither direction bit.
constexpr DWORD Flag_PowerSet = 0x1;
constexpr DWORD Flag_DirectionSet = 0x2;
constexpr DWORD Flag_PowerMissed = 0x4;
constexpr DWORD Flag_DirectionMissed = 0x8;

// Percent per millisecond of the bar.
constexpr float Rate = 100.0f / TriClickMeter::RiseMilliseconds;
// When the bar turns back. It falls as fast as it rose, so it is at the mark again after twice
// this time.
constexpr float PeakMilliseconds = TriClickMeter::MaxPower / Rate;

// The meter's look: a dark square with a ring whose track runs from the miss limit round to the
// turn-back point; the accuracy zone about the mark, the full-power tick, the bar filled from the
// mark to its value, the power mark once set and a needle at the bar's value.
constexpr COLORREF MeterPanelFill = RGB(0x10, 0x16, 0x1C);
constexpr COLORREF MeterPanelBorder = RGB(0xC8, 0xC8, 0xC8);
constexpr COLORREF MeterTrack = RGB(0x50, 0x58, 0x60);
constexpr COLORREF MeterAccuracy = RGB(0x30, 0xD0, 0x40);
constexpr COLORREF MeterFull = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF MeterBar = RGB(0xFF, 0xB0, 0x20);
constexpr COLORREF MeterPowerMark = RGB(0xE0, 0x30, 0x30);
constexpr COLORREF MeterNeedle = RGB(0xFF, 0xFF, 0xFF);
// Only the drawing uses this: a direction clicked inside the zone is still reported as it was, not
// rounded to the mark.
constexpr float MeterAccuracyHalfWidth = 3.0f; // percent each side of the mark

// The point of the ring at a bar value: the mark (0) at the left, the bar sweeping clockwise over
// the top, a full bar at the bottom.
platform::DrawPoint MeterRingPoint(float cx, float cy, float radius, float value) {
    // A full bar is three quarters of a turn: 0 lies at the left, 33.3 at the top, 66.7 at the
    // right and 100 at the bottom. Negative values continue below the left point, since y grows
    // downward.
    const float angle = value / 100.0f * 1.5f * std::numbers::pi_v<float>;
    return platform::DrawPoint{cx - radius * std::cos(angle), cy - radius * std::sin(angle)};
}

void MeterArc(std::vector<platform::DrawItem>& items, float cx, float cy, float radius, float from, float to,
              float width, COLORREF colour) {
    // An empty range draws nothing, so callers pass the lower value first.
    if (!(to > from))
        return;
    platform::DrawItem& item = items.emplace_back();
    item.Kind = platform::DrawItemKind::Line;
    item.Fill = colour;
    item.Width = width;
    // About one segment for every 2 percent, and at least two: the accuracy zone from -3 to 3 gets
    // 4 segments, so 5 points.
    const int steps = std::max(2, static_cast<int>((to - from) / 2.0f) + 1);
    for (int i = 0; i <= steps; ++i)
        item.Points.push_back(MeterRingPoint(cx, cy, radius, from + (to - from) * static_cast<float>(i) / steps));
}

// A straight line along the radius at one bar value; an inner radius of 0 starts it at the centre,
// which makes the needle.
void MeterTick(std::vector<platform::DrawItem>& items, float cx, float cy, float inner, float outer, float value,
               float width, COLORREF colour) {
    platform::DrawItem& item = items.emplace_back();
    item.Kind = platform::DrawItemKind::Line;
    item.Fill = colour;
    item.Width = width;
    item.Points = {MeterRingPoint(cx, cy, inner, value), MeterRingPoint(cx, cy, outer, value)};
}

} // namespace

TriClickMeter::TriClickMeter(const CRect* area, float size, CPoint position) {
    if (area && area->right > area->left && area->bottom > area->top) {
        m_Area[0] = static_cast<DWORD>(area->left);
        m_Area[1] = static_cast<DWORD>(area->top);
        m_AreaSize[0] = static_cast<DWORD>(area->right - area->left);
        m_AreaSize[1] = static_cast<DWORD>(area->bottom - area->top);
    }
    // An unusable size becomes 0, which leaves the rectangle empty and nothing drawn. Size and
    // area must both be set before MoveInRect, which clamps by them.
    m_Size = std::isfinite(size) && size > 0.0f ? size : 0.0f;
    MoveInRect(position);
    // Over the round's other drawings, with the HUD (under the boxes opened over the round).
    m_SortOrder = static_cast<SortOrder>(38);
    m_DrawLayer = DrawLayer_Round;
}

TriClickMeter::~TriClickMeter() = default;

// Changes no state and does not stop at the ends: the value may fall below 0 or MissLimit, which
// is how Advance notices a miss. The unsigned tick difference stays right when the counter wraps:
// from 0xFFFFFFF0 to 0x10 is 32 milliseconds. A finished swing gives its power, not its direction.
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
    // The time test is needed because the bar is also at 0 when the swing starts; without it the
    // swing would end as missed on its first tick.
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

// True when the click was used. Advance comes first, so a click after the miss point finds the
// swing finished and is refused instead of counting late.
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
        // The click counts on the way up and on the way back alike, and the return then starts
        // from this value.
        m_Power = std::clamp(ValueAt(now), 0.0f, MaxPower);
        m_MeterFlags |= Flag_PowerSet;
        // With two clicks the direction is taken as exactly on the mark, and the swing ends here.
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
        // Positive is early, negative late and 0 on the mark: a click while the bar still shows 5
        // gives 5. Advance has already ruled out values below MissLimit.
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

// Returns whether the swing was over before this call, so forcing a running swing to its end still
// gives false. An idle meter stays idle.
bool TriClickMeter::ForceDone(bool done) {
    const bool wasFinished = IsFinished();
    if (done)
        FinishMeter();
    return wasFinished;
}

// The frame time is ignored: the bar follows the ticks, so slow frames do not slow the swing.
bool TriClickMeter::NextFrame(float) {
    Advance(GetTickCount());
    m_Angle = ComputeNewAngle();
    return true;
}

// Value cannot show a bar past the mark, as negative values become 0; the drawn items do show it.
// CurrentValue also settles a due miss before DrawMeter, which does not call Advance, reads the
// phase.
void TriClickMeter::Describe(animator::Drawable& out) {
    Animate::Describe(out);
    out.Kind = animator::DrawableKind::Shape;
    out.Rect = GetRect();
    out.Rotation = m_Angle;
    // The bar's share of a full swing.
    out.Value = std::clamp(m_Phase == Phase_Finished ? m_Power : CurrentValue(), 0.0f, MaxPower) / 100.0f;
    DrawMeter(out.SceneItems);
}

void TriClickMeter::DrawMeter(std::vector<platform::DrawItem>& items) {
    const CRect rect = GetRect();
    if (rect.IsRectEmpty())
        return;
    const float size = static_cast<float>(rect.Width());
    const float cx = static_cast<float>(rect.left) + size / 2.0f;
    const float cy = static_cast<float>(rect.top) + size / 2.0f;
    // At a size of 100 the radius is 36 and the width 7, so ticks reach 43 from the centre and
    // stay inside the panel's 50.
    const float radius = size * 0.36f;
    const float width = std::max(2.0f, size * 0.07f);

    platform::DrawItem& panel = items.emplace_back();
    panel.Kind = platform::DrawItemKind::Rectangle;
    panel.Rect = RECT{rect.left, rect.top, rect.right, rect.bottom};
    panel.Fill = MeterPanelFill;
    panel.Border = MeterPanelBorder;
    panel.BorderWidth = std::max(1, static_cast<int>(size / 90.0f));
    panel.Alpha = 0.85f;

    MeterArc(items, cx, cy, radius, MissLimit, MaxPower, width, MeterTrack);
    MeterArc(items, cx, cy, radius, -MeterAccuracyHalfWidth, MeterAccuracyHalfWidth, width, MeterAccuracy);
    MeterTick(items, cx, cy, radius - width, radius + width, 100.0f, std::max(1.0f, width / 3.0f), MeterFull);

    // The bar: from the mark to the value, rising or coming back; a finished swing shows its power.
    const DWORD now = GetTickCount();
    const float value = m_Phase == Phase_Finished ? m_Power : (m_Phase == Phase_Idle ? 0.0f : ValueAt(now));
    // The clock is read anew here, so the bar may have passed its limit since Advance last ran.
    const float shown = std::clamp(value, MissLimit, MaxPower);
    if (shown > 0.0f)
        MeterArc(items, cx, cy, radius, 0.0f, shown, width * 0.6f, MeterBar);
    else if (shown < 0.0f)
        MeterArc(items, cx, cy, radius, shown, 0.0f, width * 0.6f, MeterBar);
    if (m_MeterFlags & Flag_PowerSet)
        MeterTick(items, cx, cy, radius - width, radius + width, m_Power, std::max(2.0f, width / 2.0f), MeterPowerMark);
    if (m_Phase != Phase_Idle) {
        // Once the direction is set, the needle stays there while the bar goes on showing the
        // power.
        const float needle = m_Phase == Phase_Finished && (m_MeterFlags & Flag_DirectionSet) ? m_Direction : shown;
        MeterTick(items, cx, cy, 0.0f, radius + width, std::clamp(needle, MissLimit, MaxPower),
                  std::max(1.0f, width / 4.0f), MeterNeedle);
    }
}

void TriClickMeter::SetNewSwing(MouseC* mouse, CPlayer* player) {
    m_Mouse = mouse;
    m_Player = player;
    ClearSwing();
}

// Clears one swing only: the two-click setting, the override and the position stay. The ticks need
// no clearing, since Click sets each before the phase that reads it.
void TriClickMeter::ClearSwing() {
    m_Phase = Phase_Idle;
    m_MeterFlags = 0;
    m_Power = m_Direction = 0.0f;
    m_Angle = 0.0f;
}

// Ends the swing as if the awaited click had been missed: while rising the power becomes 0, while
// returning the power is kept and the direction becomes MissLimit. A finished swing keeps its
// results.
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
// These two need no Advance, which adds only missed bits; the set bits come from Click alone.
bool TriClickMeter::IsPowerSet() { return (m_MeterFlags & Flag_PowerSet) != 0; }
bool TriClickMeter::IsDirectionSet() { return (m_MeterFlags & Flag_DirectionSet) != 0; }
float TriClickMeter::GetPowerPercent() {
    Advance(GetTickCount());
    return m_Power;
}
// 0 may mean no direction click yet as well as a perfect one; IsDirectionSet tells them apart.
float TriClickMeter::GetDirectionPercent() {
    Advance(GetTickCount());
    return m_Direction;
}

bool TriClickMeter::IsFinished() {
    Advance(GetTickCount());
    return m_Phase == Phase_Finished;
}

// Also true after a swing, though Click starts a new one only once ClearSwing has run.
bool TriClickMeter::IsIdle() {
    Advance(GetTickCount());
    return m_Phase == Phase_Idle || m_Phase == Phase_Finished;
}

// Click reads this at the power click, so a change still counts while the bar rises.
void TriClickMeter::SetToTwoClick(bool twoClick) {
    m_TwoClick = twoClick ? 1 : 0;
}

// Keeps the whole meter inside the area: with a left edge of 100, a width of 200 and a size of 50,
// left stays within 100 to 250. A meter larger than the area sits at its left or top edge; the max
// keeps the clamp's bounds in order.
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

// Cuts the size to whole pixels as GetRect does, so the clickable square matches the drawn one.
bool TriClickMeter::PtInRect(const CPoint& point) {
    const LONG size = static_cast<LONG>(m_Size);
    return point.x >= m_Left && point.x < m_Left + size && point.y >= m_Top && point.y < m_Top + size;
}

CRect TriClickMeter::GetRect() const {
    const int size = static_cast<int>(m_Size);
    return CRect(m_Left, m_Top, m_Left + size, m_Top + size);
}

// The same scale as MeterRingPoint, in radians. A finished swing turns to its direction, where
// ValueAt would give its power.
float TriClickMeter::ComputeNewAngle() {
    const float value = m_Phase == Phase_Finished ? m_Direction : ValueAt(GetTickCount());
    return value / 100.0f * 1.5f * std::numbers::pi_v<float>;
}
