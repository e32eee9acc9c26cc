/*
 * Turns right-button mouse messages into a drag that moves the control itself, while DragOwnerTo
 * moves the owner in the same way. A press that CanDrag and CanDragAt accept stores a starting
 * point, and each later move shifts the rectangle by the distance from the last stored point.
 * OnMouse converts points with ToOwnerParent first, so BeginDrag and DragTo always compare the
 * same coordinates.
 */
#include "ingame/MoveShell.h"

#include "platform/Input.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ProgramCursor.h"

CMoveShell::CMoveShell(CShell* owner)
    : CAnimatedControlShell(dynamic_cast<CAnimatedDisplayShell*>(owner)), m_MoveOwner(owner) {}

POINT CMoveShell::ToOwnerParent(POINT point) {
    if (m_MoveOwner)
        m_MoveOwner->PointToParent(&point);
    return point;
}

bool CMoveShell::OnMouse(MouseInput* input) {
    if (m_Disabled)
        return false;
    switch (input->Message) {
    case WM_MOUSEMOVE:
        if (m_Dragging) {
            // A move without the right button held means the release never arrived here, so the
            // drag ends instead of sticking to the mouse.
            if (input->Buttons & MK_RBUTTON) {
                const POINT point = ToOwnerParent(input->Point);
                DragTo(point.x, point.y);
            } else {
                EndDrag();
            }
            return true;
        }
        break;
    case WM_RBUTTONDOWN:
        if (CanDrag() && CanDragAt(input->Point.x, input->Point.y)) {
            POINT point = ToOwnerParent(input->Point);
            BeginDrag(point);
            return true;
        }
        break;
    case WM_RBUTTONUP:
        EndDrag();
        return true;
    default:
        break;
    }
    return CAnimatedControlShell::OnMouse(input);
}

bool CMoveShell::OnSetCursor(MouseInput*) {
    SetCursor(LoadProgramCursor());
    return true;
}

unsigned CMoveShell::Process() { return CShell::Process(); }

void CMoveShell::BeginDrag(POINT& point) {
    m_Dragging = true;
    m_LastPoint = CPoint(point.x, point.y);
}

void CMoveShell::DragTo(int x, int y) {
    if (!m_Dragging)
        return;
    const CRect rect(*GetRect());
    // With left 100, last x 40 and new x 47, left becomes 107; storing 47 afterwards keeps the
    // next step from counting those 7 pixels again.
    const POINT topLeft{rect.left + x - m_LastPoint.x, rect.top + y - m_LastPoint.y};
    SetPosition(topLeft, SIZE{rect.Width(), rect.Height()});
    m_LastPoint = CPoint(x, y);
}

void CMoveShell::DragOwnerTo(int x, int y) {
    if (!m_Dragging || !m_MoveOwner)
        return;
    const CRect rect(*m_MoveOwner->GetRect());
    const POINT topLeft{rect.left + x - m_LastPoint.x, rect.top + y - m_LastPoint.y};
    m_MoveOwner->SetPosition(topLeft, SIZE{rect.Width(), rect.Height()});
    m_LastPoint = CPoint(x, y);
}

void CMoveShell::EndDrag() { m_Dragging = false; }

bool CMoveShell::CanDragAt(int, int) { return true; }

bool CMoveShell::CanDrag() { return true; }
