#pragma once
// A control the user drags with the right mouse button: it moves itself (or its owner) by the
// mouse movement between two steps.
#include "shell/controls/AnimatedControlShell.h"

class CMoveShell : public CAnimatedControlShell {
public:
    // The owner is also the control's screen and first command target.
    explicit CMoveShell(CShell* owner);

    bool OnMouse(MouseInput* input) override;
    bool OnSetCursor(MouseInput* input) override;
    unsigned Process() override;

    virtual void BeginDrag(POINT& point);
    virtual void DragTo(int x, int y);
    virtual void DragOwnerTo(int x, int y);
    virtual void EndDrag();
    virtual bool CanDragAt(int x, int y);
    virtual bool CanDrag();

    bool IsDragging() const { return m_Dragging; }
    CShell* GetMoveOwner() const { return m_MoveOwner; }

protected:
    // The point in the coordinates of the owner's parent.
    POINT ToOwnerParent(POINT point);

    bool m_Dragging = false;
    CPoint m_LastPoint;
    CShell* m_MoveOwner;
};
