#pragma once
// The aim button: no picture of its own; its visible part is the aiming arrow drawn at the
// golfer's ball. Pressing the left button on the arrow and moving the mouse sideways turns the
// aim: each step runs the button's command (124) on the HUD, which applies the new aim; the
// cursor is hidden and held at the press point meanwhile.
#include "shell/controls/ButtonShell.h"

class AimingArrow;
class Position;

class RotateBtnShell : public CButtonShell {
public:
    static constexpr int StepLimit = 30;
    static constexpr float PixelsPerStep = 20.0f;

    RotateBtnShell(CAnimatedDisplayShell* owner, ButtonInfo* info);
    ~RotateBtnShell() override;

    // The arrow is drawn while the button is in a tree: it leaves the animator with the button,
    // before the round's pictures go (the deletion of a shell may wait for its caller).
    void Enter() override;
    int Exit() override;

    bool OnSetCursor(MouseInput* input) override;
    bool HitTest(POINT point) override;
    bool OnMouse(MouseInput* input) override;
    bool OnMessage(MessageInput* input) override;

    void PlaceArrow(const Position& ball, float angle);
    // The turn of the last mouse step in radians: a full 600-pixel step turns by -pi.
    float GetRotation() const;
    void SetAimAngle(float angle) { m_AimAngle = angle; }
    float GetAimAngle() const { return m_AimAngle; }
    // Shows or hides the arrow; an arrow shown less than 500 ms ago stays unless forced.
    void SetSlopeVisible(bool show, bool force);
    // Ends a turn under way: the final aim is sent and the cursor shown again.
    void EndRotation();

    bool IsRotating() const { return m_Rotating; }
    bool IsArrowShown() const { return m_ArrowShown; }
    int GetRotationOffset() const { return m_RotationOffset; }
    AimingArrow* GetArrow() const { return m_Arrow; }

private:
    AimingArrow* m_Arrow = nullptr;
    bool m_Rotating = false;
    bool m_ArrowShown = false;
    int m_StepLimit = StepLimit;
    float m_PixelsPerStep = PixelsPerStep;
    int m_RotationOffset = 0;
    CPoint m_Anchor;
    float m_AimAngle = 0.0f;
};
