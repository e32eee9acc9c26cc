/*
 * Runs a screen area whose drawables go through one animation command and whose edges can be
 * dragged. OnSetCursor finds the edges under the pointer and leaves them in m_ResizeFlags; a
 * button press in OnMouse turns them into a drag, each move goes through DragTo to SetPosition,
 * and ClampToParent settles the final rect. The controls' show and hide helpers keep their
 * disabled state across hiding. The background frame passes to the animated background once that
 * is made.
 */
#include "shell/AnimatedDisplayShell.h"

#include <algorithm>
#include <climits>

#include "interfaces/Animate.h"
#include "interfaces/BackgroundFrame.h"
#include "interfaces/Render3D.h"
#include "platform/Input.h"
#include "shell/controls/AnimatedControlShell.h"

namespace {

constexpr int EdgeBand = 5;    // pixels from an edge that grab it
constexpr int CornerBand = 15; // pixels from a corner that grab both of its edges
constexpr int KeepVisible = 50; // pixels of the shell that stay on its parent

} // namespace

CAnimatedDisplayShell::CAnimatedDisplayShell(const CRect& rect, DWORD frameFlags)
    : CDisplayableShell(rect, frameFlags) {
    m_DragAnchor = POINT{0, 0};
}

CAnimatedDisplayShell::~CAnimatedDisplayShell() {
    // The controls' drawables and their exits may still reach this screen.
    RemoveAllChildren();
    DestroyBackground(false);
}

void CAnimatedDisplayShell::Enter() {
    // The wanted rect is copied before the collapse below overwrites m_Rect. The collapse names
    // CShell's SetPosition directly, because this class's own would clamp the empty rect up to the
    // minimum size. Afterwards m_Rect has the same left and top as the copy, so ClampToParent
    // takes those edges as unmoved.
    CRect proposed = m_Rect;
    CShell::SetPosition(proposed.TopLeft(), SIZE{0, 0});
    ClampToParent(proposed);
    CGolfShell::SetPosition(proposed.TopLeft(), proposed.Size());
    CDisplayableShell::Enter();
    CreateAnimatedBackground();
}

unsigned CAnimatedDisplayShell::GetLayer() {
    return 100;
}

void CAnimatedDisplayShell::SetPosition(POINT topLeft, SIZE size) {
    CRect rect(topLeft, size);
    ClampToParent(rect);
    CDisplayableShell::SetPosition(rect.TopLeft(), rect.Size());
}

// Settles the size first and the place second, so the final shifts never change the size. It
// compares the proposal with m_Rect to see which edge moved, so m_Rect must still hold the old
// rect when this is called.
void CAnimatedDisplayShell::ClampToParent(CRect& rect) {
    int maxWidth = INT_MAX, maxHeight = INT_MAX;
    // Without a root shell the largest size stays unlimited.
    if (CShell* root = GetRootShell()) {
        const CRect rootRect(root->GetRect());
        maxWidth = rootRect.Width() + m_ExtraWidth;
        maxHeight = rootRect.Height() + m_ExtraHeight;
    }
    // The edge that did not move stays; the one that moved gives way.
    auto fitWidth = [&](int width) {
        // With an old rect from 100 to 400 and the left edge dragged to 300, the width of 100 is
        // below 150: left has moved, so it becomes 400 - 150 = 250 and right stays at 400. If both
        // edges moved, the right one holds.
        if (rect.left == m_Rect.left)
            rect.right = rect.left + width;
        else
            rect.left = rect.right - width;
    };
    auto fitHeight = [&](int height) {
        if (rect.top == m_Rect.top)
            rect.bottom = rect.top + height;
        else
            rect.top = rect.bottom - height;
    };
    // The maximum is applied after the minimum, so on a root smaller than the minimum size the
    // maximum wins.
    if (rect.Width() < m_MinWidth)
        fitWidth(m_MinWidth);
    if (rect.Width() > maxWidth)
        fitWidth(maxWidth);
    if (rect.Height() < m_MinHeight)
        fitHeight(m_MinHeight);
    if (rect.Height() > maxHeight)
        fitHeight(maxHeight);
    // Keeps 50 pixels visible at the parent's left side and the top edge on the parent: a right
    // edge at 20 shifts the rect 30 to the right, and a top of -10 shifts it 10 down.
    rect.OffsetRect(std::max(0, KeepVisible - static_cast<int>(rect.right)), std::max(0, -static_cast<int>(rect.top)));
    if (m_Parent) {
        const CRect parent(m_Parent->GetRect());
        // In a parent 800 wide, left may be at most 750; a left of 780 gives a shift of 30 back.
        const int left = std::max(0, static_cast<int>(rect.left) - (parent.Width() - KeepVisible));
        const int up = std::max(0, static_cast<int>(rect.top) - (parent.Height() - KeepVisible));
        rect.OffsetRect(-left, -up);
    }
}

void CAnimatedDisplayShell::RedrawBackground() {
    if (m_AnimatedBackground)
        m_AnimatedBackground->ForceRedraw();
}

bool CAnimatedDisplayShell::SetBackground(WORD bitmapId, DWORD frameFlags, HINSTANCE module) {
    // Until CreateAnimatedBackground has run, the plain frame takes the bitmap; afterwards the
    // animated background swaps it.
    if (!m_AnimatedBackground)
        return CDisplayableShell::SetBackground(bitmapId, frameFlags, module);
    m_AnimatedBackground->SwapAnim(bitmapId, module, frameFlags);
    return true;
}

void CAnimatedDisplayShell::CreateAnimatedBackground() {
    if (m_AnimatedBackground)
        return;
    // The frame's ownership passes on here. m_BackgroundFrame goes on pointing to it for its
    // flags, but must not be deleted while the animated background exists.
    m_AnimatedBackground = new AnimatedBackground(m_BackgroundFrame);
    m_AnimatedBackground->SetDrawLayer(m_DrawLayer);
    m_AnimatedBackground->SetAnimator(m_AnimationCommand.GetAnimator());
}

void CAnimatedDisplayShell::DestroyBackground(bool frameOnly) {
    if (m_AnimatedBackground && !frameOnly) {
        delete m_AnimatedBackground; // with the frame it owns
        m_AnimatedBackground = nullptr;
    } else if (m_AnimatedBackground) {
        // The frame belongs to the animated background: it lets go of it (and deletes it), so
        // it never draws a frame that is gone.
        m_AnimatedBackground->SetFirstFrame(nullptr, 0);
    } else {
        delete m_BackgroundFrame;
    }
    // The frame is gone in all three cases. GetBackgroundFlags answers 0 from here on, which also
    // turns edge dragging off in OnSetCursor.
    m_BackgroundFrame = nullptr;
}

DWORD CAnimatedDisplayShell::GetBackgroundFlags() {
    return m_BackgroundFrame ? m_BackgroundFrame->GetFlags() : 0;
}

bool CAnimatedDisplayShell::IsResizing() {
    return (m_ResizeFlags & Resize_InProgress) != 0;
}

void CAnimatedDisplayShell::BeginResize() {
    // Added to the edge bits, which say what DragTo moves. While this bit is set, OnSetCursor
    // leaves them as they are, even when the pointer runs off the edge.
    m_ResizeFlags |= Resize_InProgress;
    PushFocusShell(this);
}

void CAnimatedDisplayShell::EndResize() {
    // Cleared first, so that whatever asks IsResizing while the rect is applied again already
    // hears that the drag is over.
    m_ResizeFlags = 0;
    SetPosition(m_Rect.TopLeft(), m_Rect.Size());
    m_AnimationCommand.Play();
    RemoveFocusShell(this);
}

HCURSOR CAnimatedDisplayShell::LoadResizeCursor() {
    const DWORD f = m_ResizeFlags;
    LPCSTR cursor = nullptr;
    // A corner carries two edge bits and is settled by the first one tested: left with top gives
    // the NW-SE arrow, left with bottom the NE-SW one. The in-progress bit plays no part, so the
    // cursor stays the same through a drag.
    if (f & ResizeEdge_Left)
        cursor = (f & ResizeEdge_Top) ? IDC_SIZENWSE : (f & ResizeEdge_Bottom) ? IDC_SIZENESW : IDC_SIZEWE;
    else if (f & ResizeEdge_Top)
        cursor = (f & ResizeEdge_Right) ? IDC_SIZENESW : IDC_SIZENS;
    else if (f & ResizeEdge_Right)
        cursor = (f & ResizeEdge_Bottom) ? IDC_SIZENWSE : IDC_SIZEWE;
    else if (f & ResizeEdge_Bottom)
        cursor = IDC_SIZENS;
    return cursor ? LoadCursor(nullptr, cursor) : nullptr;
}

bool CAnimatedDisplayShell::OnSetCursor(MouseInput* input) {
    if (!input || !(GetBackgroundFlags() & BackgroundFrame::Flag_Resizable) || !HitTest(input->Point))
        return CGolfShell::OnSetCursor(input);
    if (!IsResizing()) {
        const POINT p = input->Point;
        const int fromLeft = p.x - m_Rect.left, fromTop = p.y - m_Rect.top;
        const int fromRight = m_Rect.right - p.x, fromBottom = m_Rect.bottom - p.y;
        DWORD flags = 0;
        // The narrow band picks the edge and the wider one extends it to a corner: 3 pixels from
        // the left and 10 from the top gives left and top, while 20 from the top gives left alone.
        // A rect's right and bottom lie one past its last pixel, so distances there start at 1,
        // not 0; "< 5" and "<= 5" therefore both cover five pixels.
        if (fromLeft < EdgeBand) {
            flags = ResizeEdge_Left | (fromTop < CornerBand      ? ResizeEdge_Top
                                       : fromBottom <= CornerBand ? ResizeEdge_Bottom
                                                                  : 0);
        } else if (fromTop < EdgeBand) {
            flags = ResizeEdge_Top | (fromLeft < CornerBand      ? ResizeEdge_Left
                                      : fromRight <= CornerBand ? ResizeEdge_Right
                                                                : 0);
        } else if (fromRight <= EdgeBand) {
            flags = ResizeEdge_Right | (fromTop < CornerBand      ? ResizeEdge_Top
                                        : fromBottom <= CornerBand ? ResizeEdge_Bottom
                                                                   : 0);
        } else if (fromBottom <= EdgeBand) {
            flags = ResizeEdge_Bottom | (fromLeft < CornerBand      ? ResizeEdge_Left
                                         : fromRight <= CornerBand ? ResizeEdge_Right
                                                                   : 0);
        }
        // Stored even when 0, so moving inward from an edge forgets it and a later press is an
        // ordinary click.
        m_ResizeFlags = flags;
    }
    if (HCURSOR cursor = LoadResizeCursor()) {
        SetCursor(cursor);
        return true;
    }
    return CGolfShell::OnSetCursor(input);
}

bool CAnimatedDisplayShell::OnMouse(MouseInput* input) {
    if (!input)
        return false;
    switch (input->Message) {
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click, and it must be able to grab an
    // edge as well.
    case WM_LBUTTONDBLCLK:
        if (m_ResizeFlags & ResizeEdge_All) {
            m_DragAnchor = input->Point;
            // A press during a drag just resets the anchor; the shell is not pushed onto the focus
            // stack a second time.
            if (!IsResizing())
                BeginResize();
            return true;
        }
        break;
    case WM_MOUSEMOVE:
        if (IsResizing()) {
            // A move without the left button means the release never got here, for instance
            // because it happened outside the window, so the drag ends now.
            if (input->Buttons & MK_LBUTTON)
                DragTo(input->Point);
            else
                EndResize();
            return true;
        }
        break;
    case WM_LBUTTONUP:
        if (m_ResizeFlags) {
            EndResize();
            return true;
        }
        break;
    default:
        break;
    }
    return CGolfShell::OnMouse(input);
}

// Moves the grabbed edges by the distance since the last step, lets SetPosition clamp the result,
// and then reads from m_Rect how much of the request was refused.
void CAnimatedDisplayShell::DragTo(POINT point) {
    const int dx = point.x - m_DragAnchor.x, dy = point.y - m_DragAnchor.y;
    CRect requested = m_Rect;
    if (m_ResizeFlags & ResizeEdge_Left)
        requested.left += dx;
    if (m_ResizeFlags & ResizeEdge_Right)
        requested.right += dx;
    if (m_ResizeFlags & ResizeEdge_Top)
        requested.top += dy;
    if (m_ResizeFlags & ResizeEdge_Bottom)
        requested.bottom += dy;
    SetPosition(requested.TopLeft(), requested.Size());
    m_DragAnchor = point;
    // Where the limits kept the edges back, the cursor goes back with them.
    const int backX = (m_Rect.left - requested.left) + (m_Rect.right - requested.right);
    // With edges at 100 and 260 and a minimum width of 150, dragging left by 30 asks for 130 but
    // gets 110: backX is 110 - 130 = -20, so the cursor returns 20 pixels to stay on the edge.
    const int backY = (m_Rect.top - requested.top) + (m_Rect.bottom - requested.bottom);
    if (backX == 0 && backY == 0)
        return;
    // PointToScreen changes its argument, so a copy is converted and the anchor stays in parent
    // coordinates.
    POINT screen = m_DragAnchor;
    if (m_Parent)
        m_Parent->PointToScreen(&screen);
    SetCursorPos(screen.x + backX, screen.y + backY);
    // The anchor must follow the cursor: the mouse move that SetCursorPos brings about then has a
    // distance of 0 and does not shift the edge again.
    m_DragAnchor.x += backX;
    m_DragAnchor.y += backY;
}

void CAnimatedDisplayShell::AddControl(CAnimatedControlShell* control, bool show) {
    if (!control)
        return;
    if (!control->IsControlEntered())
        AddChild(control);
    if (show)
        ShowControl(control);
    else
        HideControl(control);
}

void CAnimatedDisplayShell::RemoveControl(CAnimatedControlShell* control, bool destroy) {
    if (!control || !control->IsControlEntered())
        return;
    control->HideControl(true);
    if (destroy)
        RemoveChild(control);
    else
        UnlinkChild(control);
}

void CAnimatedDisplayShell::ShowControl(CAnimatedControlShell* control) {
    if (!control || control->IsControlShown())
        return;
    control->ShowControl(0);
    if (control->GetRememberedDisabled())
        control->Disable();
    else
        control->Enable();
}

void CAnimatedDisplayShell::HideControl(CAnimatedControlShell* control) {
    // A second hide must stop here: it would remember the disabled state that the first hide set
    // itself, and the control would come back disabled.
    if (!control || !control->IsControlShown())
        return;
    // Read before Disable, which would otherwise be what is remembered.
    control->SetRememberedDisabled(control->IsDisabled());
    control->Disable();
    control->HideControl(false);
}

void CAnimatedDisplayShell::AddAnimation(Animate* drawable) {
    if (!drawable)
        return;
    // Takes back the done mark that RemoveAnimation sets, so a removed drawable can be added
    // again.
    drawable->ForceDone(false);
    drawable->SetDrawLayer(m_DrawLayer);
    m_AnimationCommand.AddAnimation(drawable);
}

void CAnimatedDisplayShell::RestartAnimation(Animate* drawable, DWORD startFrame) {
    if (!drawable)
        return;
    drawable->Restart(startFrame != 0 ? startFrame : 0xFFFFFFFFu);
    drawable->ForceDone(false);
    drawable->SetDrawLayer(m_DrawLayer);
    m_AnimationCommand.AddAnimation(drawable);
}

void CAnimatedDisplayShell::RemoveAnimation(Animate* drawable) {
    if (!drawable)
        return;
    drawable->ForceDone(true);
    m_AnimationCommand.RemoveAnimation(drawable);
}

void CAnimatedDisplayShell::DetachAnimation(Animate* drawable) {
    if (drawable)
        m_AnimationCommand.RemoveAnimation(drawable);
}

void CAnimatedDisplayShell::SortAnimation(Animate* drawable) {
    if (drawable)
        m_AnimationCommand.SortAnimation(drawable);
}

bool CAnimatedDisplayShell::PlayAnimations() {
    return m_AnimationCommand.Play();
}

bool CAnimatedDisplayShell::PlayAnimationsOk() {
    // Unlike PlayAnimations, this drops the result of Play and always reports success.
    m_AnimationCommand.Play();
    return true;
}

bool CAnimatedDisplayShell::PauseAnimations() {
    m_AnimationCommand.Pause();
    return true;
}

bool CAnimatedDisplayShell::StopAnimations() {
    return m_AnimationCommand.Stop();
}

bool CAnimatedDisplayShell::StopAnimationsAlt() {
    return m_AnimationCommand.Stop();
}

void CAnimatedDisplayShell::EmptyHook() {}

Render3D* CAnimatedDisplayShell::GetRenderer() {
    return gpRenderer;
}
