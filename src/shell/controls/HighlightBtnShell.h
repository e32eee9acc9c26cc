#pragma once
// The buttons that light up under the mouse. CHighlightBtnShell is the standard screen button:
// it lights up (sound 4) when the mouse or the keyboard focus reaches it, becomes its group's
// selected button, and fires on every press. Its kin: CContinuousActionBtn repeats its command
// once per frame while held, C2StageBtnShell sends an enter and a leave command as it lights up
// and goes out, CScaleBtnShell enlarges an extra picture while lit, CBlinkHighlightBtnShell
// flips its state twice a second, and CSlideHighlightBtnShell slides from its place to an end
// point as its animation runs.
#include "interfaces/Clock.h"
#include "shell/controls/ButtonShell.h"

class ShowAnimate;

class CHighlightBtnShell : public CButtonShell {
public:
    CHighlightBtnShell(CAnimatedDisplayShell* owner, ButtonInfo* info, ControlGroupCell* groupCell, TextInfo* label,
                       bool flag, float scaleX, float scaleY, int hotKey);

    // Gaining the focus lights an enabled button that is up (sound 4, state 0); losing it
    // changes nothing.
    void SetFocused(bool gained) override;
    // Moves light the button inside and put out a lit button of no group outside; a press
    // (or a double click) fires.
    bool OnMouse(MouseInput* input) override;
    // Fires, whatever the state.
    void Click() override;
};

class CContinuousActionBtn : public CHighlightBtnShell {
public:
    // Silent: no click sound.
    CContinuousActionBtn(CAnimatedDisplayShell* owner, ButtonInfo* info, ControlGroupCell* groupCell,
                         TextInfo* label, bool flag, float scaleX, float scaleY, int hotKey);

    // A press holds the button (it does not click); the release lets go.
    bool OnMouse(MouseInput* input) override;
    // While held and lit the command runs once per frame; otherwise the hold ends. A frame
    // that the command itself runs (its target being the owner) does not fire again.
    unsigned Process() override;

    bool IsHeld() const { return m_Held; }

protected:
    bool m_Held = false;
    bool m_Firing = false; // inside its own command
};

class C2StageBtnShell : public CButtonShell {
public:
    C2StageBtnShell(CAnimatedDisplayShell* owner, int enterCommand, int leaveCommand, ButtonInfo* info,
                    ControlGroupCell* groupCell, TextInfo* label, bool flag, float scaleX, float scaleY,
                    int hotKey);

    // Lights up as the standard button, then sends the enter command.
    void SetFocused(bool gained) override;
    // As the standard button while shown and enabled; a lit button of no group that the mouse
    // leaves sends the leave command before it goes up.
    bool OnMouse(MouseInput* input) override;
    void LiftHighlight() override;
    void Click() override;

protected:
    int m_EnterCommand;
    int m_LeaveCommand;
};

class CBlinkHighlightBtnShell : public CButtonShell {
public:
    CBlinkHighlightBtnShell(CAnimatedDisplayShell* owner, ButtonInfo* info, ControlGroupCell* groupCell,
                            TextInfo* label, bool flag, float scaleX, float scaleY, int hotKey);

    // More than 500 ms after the last flip the state flips (down to up, anything else to down).
    unsigned Process() override;

protected:
    StampClock m_Clock;
};

class CScaleBtnShell : public CButtonShell {
public:
    // A button without pictures of its own at the position over the rectangle, and an extra
    // picture (0: none) that moves to the hover point at the hover scale while lit.
    CScaleBtnShell(CAnimatedDisplayShell* owner, HINSTANCE bitmapInstance, int commandId, CPoint position, CRect rect,
                   DWORD extraPicture, float hoverScale, CPoint hoverPoint, ControlGroupCell* groupCell,
                   TextInfo* label, bool flag, float scaleX, float scaleY, int hotKey);
    ~CScaleBtnShell() override;

    void SetFocused(bool gained) override;
    bool OnMouse(MouseInput* input) override;
    void LiftHighlight() override;
    void Click() override;
    void Show() override;
    void Hide() override;

    ShowAnimate* GetPicture() const { return m_Picture; }

protected:
    ShowAnimate* m_Picture = nullptr; // owned
    CPoint m_Position;
    CPoint m_HoverPoint;
    float m_HoverScale;
    float m_ScaleX;
};

class CSlideHighlightBtnShell : public CHighlightBtnShell {
public:
    // No label, no hot key. The drawable restarts with the restart value and slides from the
    // ButtonInfo's position to the end point; at the end it restarts with the ButtonInfo's
    // third picture value.
    CSlideHighlightBtnShell(CAnimatedDisplayShell* owner, CPoint endPoint, ButtonInfo* info, DWORD restartValue,
                            ControlGroupCell* groupCell, float scaleX, float scaleY);

    bool Done() override;
    bool IsSliding() const { return m_Sliding; }

protected:
    // t from 0 to 1 places the button between its home and the end point.
    bool NextFrame(float t) override;

    CPoint m_Home;
    CPoint m_End;
    bool m_Sliding = true;
    DWORD m_EndRestart;
};
