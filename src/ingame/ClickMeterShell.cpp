/*
 * Keeps a shell rectangle and the engine's swing meter at the same place and lets the right mouse
 * button drag them. Every move goes through SetPosition, which updates the frame, m_Point and the
 * meter together. OnMouse turns points into the owner's parent coordinates before BeginDrag and
 * DragTo see them, so successive points can be subtracted. The meter object is created and deleted
 * here.
 */
#include "ingame/ClickMeterShell.h"

#include <algorithm>

#include "interfaces/TriClickMeter.h"
#include "platform/Input.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ProgramCursor.h"

ClickMeterShell::ClickMeterShell(CAnimatedDisplayShell* owner, float meterSize, CPoint topLeft)
    : IndicatorShell(owner, topLeft, IndicatorId_ClickMeter), m_MeterSize(meterSize) {
    const CRect* area = owner ? reinterpret_cast<const CRect*>(owner->GetRect()) : nullptr;
    m_Meter = new TriClickMeter(area, meterSize, m_Point);
    m_Shown = true;
    SetPosition(m_Point, MeterSize());
}

ClickMeterShell::~ClickMeterShell() {
    delete m_Meter;
    m_Meter = nullptr;
}

// The meter is square, its side cut to whole pixels.
SIZE ClickMeterShell::MeterSize() const {
    const int side = static_cast<int>(m_MeterSize);
    return SIZE{side, side};
}

void ClickMeterShell::SetPosition(POINT topLeft, SIZE size) {
    // A negative size means keep the present one.
    if (size.cx < 0 || size.cy < 0)
        size = SIZE{m_Width, m_Height};
    IndicatorShell::SetPosition(topLeft, size);
    m_Point = CPoint(topLeft.x, topLeft.y);
    if (m_Meter)
        m_Meter->MoveInRect(m_Point);
}

// The meter decides what counts as a hit, not the frame's rectangle.
bool ClickMeterShell::HitTest(POINT point) { return m_Meter && m_Meter->PtInRect(CPoint(point.x, point.y)); }

bool ClickMeterShell::OnSetCursor(MouseInput*) {
    if (!m_Dragging)
        return false;
    SetCursor(LoadProgramCursor());
    return true;
}

bool ClickMeterShell::OnMouse(MouseInput* input) {
    if (m_Disabled)
        return false;
    switch (input->Message) {
    case WM_MOUSEMOVE:
        if (!m_Dragging)
            break;
        // Only the right button alone keeps the drag going (Shift or Ctrl end it).
        if (input->Buttons == static_cast<int>(MK_RBUTTON)) {
            const POINT point = ToOwnerParent(input->Point);
            DragTo(point.x, point.y);
        } else {
            EndDrag();
        }
        return true;
    case WM_RBUTTONDOWN:
        if (CanDrag() && CanDragAt(input->Point.x, input->Point.y)) {
            POINT point = ToOwnerParent(input->Point);
            BeginDrag(point);
        }
        // The press is consumed even where no drag begins.
        return true;
    case WM_RBUTTONUP:
        EndDrag();
        return true;
    default:
        break;
    }
    return CAnimatedControlShell::OnMouse(input);
}

// Goes straight to CShell, passing over the Process of the classes between.
unsigned ClickMeterShell::Process() { return CShell::Process(); }

void ClickMeterShell::BeginDrag(POINT& point) {
    CMoveShell::BeginDrag(point);
    SetCursor(LoadProgramCursor());
}

void ClickMeterShell::DragTo(int x, int y) {
    if (!m_Dragging)
        return;
    // Moves by the distance since the last point: left 100, last x 50 and new x 45 give 95. A
    // result below 0 becomes 0, with no limit at the right or bottom.
    const CRect rect(*GetRect());
    const POINT topLeft{std::max(0, static_cast<int>(rect.left + x - m_LastPoint.x)),
                        std::max(0, static_cast<int>(rect.top + y - m_LastPoint.y))};
    SetPosition(topLeft, MeterSize());
    // Taken even when the edge held the meter back, so moving the other way shifts it at once.
    m_LastPoint = CPoint(x, y);
}

void ClickMeterShell::EndDrag() {
    const bool dropped = m_Dragging;
    // Cleared before SetPosition, so the final placement no longer counts as a step of the drag.
    m_Dragging = false;
    // The drop stores where the meter was left (the steps of the drag stored nothing).
    if (dropped)
        SetPosition(m_Point, MeterSize());
    SetCursor(LoadCursor(GetProgramInstance(), MAKEINTRESOURCE(Cursor_Swing)));
}

void ClickMeterShell::ResetMeter() {
    if (m_Meter)
        m_Meter->ResetMeter();
}

void ClickMeterShell::FadeIn(DWORD milliseconds) {
    if (m_Meter)
        m_Meter->FadeIn(milliseconds);
}

void ClickMeterShell::FadeOut(DWORD milliseconds) {
    if (m_Meter)
        m_Meter->FadeOut(milliseconds);
}
