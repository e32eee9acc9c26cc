#pragma once
// A displayable shell whose drawables live in the engine's animator: an animated background over
// the background frame, an animation command through which the shell adds and removes its
// drawables, the helpers that show, hide, add and remove its UI controls, and, when the frame
// flags carry 0x10, resizing by dragging the edges. Every dialog screen, message box and camera
// shell derives from it.
#include "interfaces/Animate.h"
#include "interfaces/AnimationCommand.h"
#include "shell/DisplayableShell.h"

class AnimatedBackground;
class Animate;
class CAnimatedControlShell;
class Render3D;

// Resize flags: the edges under the cursor, and a drag under way.
constexpr DWORD ResizeEdge_Left = 0x1;
constexpr DWORD ResizeEdge_Top = 0x2;
constexpr DWORD ResizeEdge_Right = 0x4;
constexpr DWORD ResizeEdge_Bottom = 0x8;
constexpr DWORD ResizeEdge_All = 0xF;
constexpr DWORD Resize_InProgress = 0x10;

class CAnimatedDisplayShell : public CDisplayableShell {
public:
    CAnimatedDisplayShell(const CRect& rect, DWORD frameFlags);
    // Destroys the controls first (while the whole screen still stands), then the background.
    ~CAnimatedDisplayShell() override;

    // Collapses the rect to its top-left corner and applies the clamped rect, so the corner
    // stays and the right and bottom edges follow the limits; then the children and the
    // animated background.
    void Enter() override;
    bool OnSetCursor(MouseInput* input) override;
    bool OnMouse(MouseInput* input) override;
    // Clamps the rect (ClampToParent), then applies it and tells the children.
    void SetPosition(POINT topLeft, SIZE size) override;
    unsigned GetLayer() override;

    void RedrawBackground() override;
    bool SetBackground(WORD bitmapId, DWORD frameFlags, HINSTANCE module = nullptr) override;
    // Builds the animated background over the frame, once.
    virtual void CreateAnimatedBackground();
    // Without frameOnly the animated background goes (with the frame it owns); with it only the
    // frame goes, and an animated background stays, showing nothing.
    virtual void DestroyBackground(bool frameOnly);
    virtual bool IsResizing();
    // Starts a drag: the shell takes every mouse event through the focus stack.
    virtual void BeginResize();
    // Ends a drag: the rect is applied once more, the animations play, the focus stack is left.
    virtual void EndResize();

    DWORD GetBackgroundFlags();
    AnimatedBackground* GetAnimatedBackground() const { return m_AnimatedBackground; }
    DWORD GetResizeFlags() const { return m_ResizeFlags; }

    // Keeps a proposed rect (parent coordinates) inside the size limits and on the parent.
    void ClampToParent(CRect& rect);
    // The size cursor for the resize flags (null for none).
    HCURSOR LoadResizeCursor();

    // Controls. AddControl adds a control that is not yet entered as a child, then shows or
    // hides it; RemoveControl hides an entered control and removes it (destroy) or unlinks it.
    void AddControl(CAnimatedControlShell* control, bool show);
    void RemoveControl(CAnimatedControlShell* control, bool destroy);
    // Shows a hidden control and gives it back the disabled state it had (or was given) while
    // hidden; hiding keeps that state and disables the control so it takes no input.
    void ShowControl(CAnimatedControlShell* control);
    void HideControl(CAnimatedControlShell* control);

    // Drawables (each ignores null).
    void AddAnimation(Animate* drawable);
    // Restarts the drawable at the frame (0: as it is) and puts it into the animator.
    void RestartAnimation(Animate* drawable, DWORD startFrame);
    void RemoveAnimation(Animate* drawable);
    // Takes the drawable out of the animator without ending it.
    void DetachAnimation(Animate* drawable);
    void SortAnimation(Animate* drawable);
    bool PlayAnimations();
    bool PlayAnimationsOk();
    bool PauseAnimations();
    bool StopAnimations();
    bool StopAnimationsAlt();
    void EmptyHook();
    Render3D* GetRenderer();

    CAnimationCommand& GetAnimationCommand() { return m_AnimationCommand; }
    // The layer the shell's drawables (its controls' too) are drawn in from now on: the round's
    // (its view and HUD) or, by default, the screens' over it. Set before the shell makes them.
    void SetDrawLayer(DrawLayer layer) { m_DrawLayer = layer; }
    DrawLayer GetDrawLayer() const { return m_DrawLayer; }

protected:
    // One step of an edge drag to the point (parent coordinates).
    void DragTo(POINT point);

    AnimatedBackground* m_AnimatedBackground = nullptr; // owned; owns the frame once made
    int m_MinWidth = 150;
    int m_MinHeight = 100;
    int m_ExtraWidth = 0;   // added to the root's width for the largest width
    int m_ExtraHeight = 0;
    CAnimationCommand m_AnimationCommand;
    DWORD m_ResizeFlags = 0;
    POINT m_DragAnchor;     // parent coordinates of the last drag step
    DrawLayer m_DrawLayer = DrawLayer_Screens;
};
