/*
 * Buttons that react to the mouse by lighting up, where "lit" is the state ButtonState_Down. Most
 * mouse input runs through the shared HoverAndPress, which turns a move or a press into calls of
 * SetFocused, LiftHighlight and Click; the button classes differ mainly in how they override
 * these. Two classes work by time instead: one repeats its command from Process while it is held,
 * the other flips its state there. The sliding button gets its place from the animation's progress
 * until it reaches the end point.
 */
#include "shell/controls/HighlightBtnShell.h"

#include <cmath>

#include "interfaces/AnimFrame.h"
#include "shell/AnimatedDisplayShell.h"

// --- CHighlightBtnShell ---------------------------------------------------------------------

CHighlightBtnShell::CHighlightBtnShell(CAnimatedDisplayShell* owner, ButtonInfo* info, ControlGroupCell* groupCell,
                                       TextInfo* label, bool flag, float scaleX, float scaleY, int hotKey)
    : CButtonShell(owner, info, groupCell, label, flag, scaleX, scaleY, hotKey) {
    m_IgnorePressWhileDown = true;
}

void CHighlightBtnShell::SetFocused(bool gained) {
    // Only a button that is up lights, so a repeated call on a lit one plays no second sound.
    if (!gained || m_Disabled || GetButtonState() != ButtonState_Up)
        return;
    PlaySound(InterfaceSound_Highlight);
    SetButtonState(ButtonState_Down);
}

bool CButtonShell::HoverAndPress(MouseInput* input) {
    switch (input->Message) {
    case WM_MOUSEMOVE:
        if (HitTest(input->Point)) {
            if (GetButtonState() != ButtonState_Down)
                SetFocused(true);
        } else if (!m_GroupCell && GetButtonState() == ButtonState_Down) {
            // Only a button without a group goes out when the mouse leaves; one in a group stays
            // lit here.
            LiftHighlight();
        }
        return CAnimatedControlShell::OnMouse(input);
    case WM_LBUTTONDOWN:
    // Windows sends the second press of a quick pair as a double click instead of a button-down
    // message, so without this case fast clicking would lose every other press.
    case WM_LBUTTONDBLCLK:
        Click();
        return true;
    default:
        return CAnimatedControlShell::OnMouse(input);
    }
}

bool CHighlightBtnShell::OnMouse(MouseInput* input) {
    if (m_Disabled || !input)
        return false;
    return HoverAndPress(input);
}

void CHighlightBtnShell::Click() {
    Activate();
}

// --- CContinuousActionBtn -------------------------------------------------------------------

CContinuousActionBtn::CContinuousActionBtn(CAnimatedDisplayShell* owner, ButtonInfo* info,
                                           ControlGroupCell* groupCell, TextInfo* label, bool flag, float scaleX,
                                           float scaleY, int hotKey)
    : CHighlightBtnShell(owner, info, groupCell, label, flag, scaleX, scaleY, hotKey) {
    m_ClickSound = InterfaceSound_None;
}

bool CContinuousActionBtn::OnMouse(MouseInput* input) {
    if (m_Disabled || !input) {
        // A mouse message that finds the button disabled also ends the hold, so it cannot carry on
        // once the button is enabled again.
        m_Held = false;
        return false;
    }
    switch (input->Message) {
    case WM_LBUTTONDOWN:
        m_Held = true;
        return true;
    case WM_LBUTTONUP:
        m_Held = false;
        return true;
    default:
        return CHighlightBtnShell::OnMouse(input);
    }
}

unsigned CContinuousActionBtn::Process() {
    // The command runs the target's whole frame; when the target is the owner that frame comes
    // back here, where it must not fire again (it would never end).
    if (!m_Firing) {
        // Once a frame finds the button unlit the hold is dropped for good: moving back onto it
        // lights it again, but the command needs a new press.
        if (m_Held && GetButtonState() == ButtonState_Down) {
            m_Firing = true;
            Activate();
            m_Firing = false;
        } else {
            m_Held = false;
        }
    }
    return CHighlightBtnShell::Process();
}

// --- C2StageBtnShell ------------------------------------------------------------------------

C2StageBtnShell::C2StageBtnShell(CAnimatedDisplayShell* owner, int enterCommand, int leaveCommand, ButtonInfo* info,
                                 ControlGroupCell* groupCell, TextInfo* label, bool flag, float scaleX, float scaleY,
                                 int hotKey)
    : CButtonShell(owner, info, groupCell, label, flag, scaleX, scaleY, hotKey), m_EnterCommand(enterCommand),
      m_LeaveCommand(leaveCommand) {
    m_IgnorePressWhileDown = true;
}

void C2StageBtnShell::SetFocused(bool gained) {
    if (!gained || m_Disabled || GetButtonState() != ButtonState_Up)
        return;
    PlaySound(InterfaceSound_Highlight);
    SetButtonState(ButtonState_Down);
    // Sent last, so whoever handles the command finds the button already lit.
    SendCommand(m_EnterCommand);
}

bool C2StageBtnShell::OnMouse(MouseInput* input) {
    if (!m_Shown || m_Disabled || !input)
        return false;
    return HoverAndPress(input);
}

void C2StageBtnShell::LiftHighlight() {
    // Sent before the state changes, so the handler still finds the button lit.
    SendCommand(m_LeaveCommand);
    SetButtonState(ButtonState_Up);
}

void C2StageBtnShell::Click() {
    Activate();
}

// --- CBlinkHighlightBtnShell ----------------------------------------------------------------

CBlinkHighlightBtnShell::CBlinkHighlightBtnShell(CAnimatedDisplayShell* owner, ButtonInfo* info,
                                                 ControlGroupCell* groupCell, TextInfo* label, bool flag,
                                                 float scaleX, float scaleY, int hotKey)
    : CButtonShell(owner, info, groupCell, label, flag, scaleX, scaleY, hotKey) {
    // The first flip is timed from the creation of the button.
    m_Clock.Stamp(0);
}

unsigned CBlinkHighlightBtnShell::Process() {
    if (m_Clock.LastStamp(0) > 500) {
        // The count starts again from the frame that flips, not from the 500 ms mark. With frames
        // 200 ms apart the flip comes at 600 ms and the next one at 1200 ms.
        m_Clock.ClearStamps(0);
        SetButtonState(GetButtonState() == ButtonState_Down ? ButtonState_Up : ButtonState_Down);
        m_Clock.Stamp(0);
    }
    // Goes straight to CShell, passing over any Process of the classes between.
    return CShell::Process();
}

// --- CScaleBtnShell -------------------------------------------------------------------------

CScaleBtnShell::CScaleBtnShell(CAnimatedDisplayShell* owner, HINSTANCE bitmapInstance, int commandId,
                               CPoint position, CRect rect, DWORD extraPicture, float hoverScale, CPoint hoverPoint,
                               ControlGroupCell* groupCell, TextInfo* label, bool flag, float scaleX, float scaleY,
                               int hotKey)
    : CButtonShell(owner,
                   new ButtonInfo(bitmapInstance, commandId, position, rect, 0, 0, 0, ButtonState_Up),
                   groupCell, label, flag, scaleX, scaleY, hotKey),
      m_Position(position), m_HoverPoint(hoverPoint), m_HoverScale(hoverScale), m_ScaleX(scaleX) {
    m_IgnorePressWhileDown = true;
    if (extraPicture != 0) {
        m_Picture = new ShowAnimate(new SurfaceFrame(extraPicture, position, scaleX, scaleY, bitmapInstance, nullptr),
                                    static_cast<SortOrder>(32), 1, 0);
        // The destructor deletes the picture, so it must not delete itself when its animation
        // ends.
        m_Picture->AutoDelete(false);
    }
}

CScaleBtnShell::~CScaleBtnShell() {
    delete m_Picture;
}

void CScaleBtnShell::SetFocused(bool gained) {
    if (!gained || m_Disabled || GetButtonState() != ButtonState_Up)
        return;
    PlaySound(InterfaceSound_Highlight);
    SetButtonState(ButtonState_Down);
    if (m_Picture) {
        m_Picture->MoveAnim(APosition(m_HoverPoint.x, m_HoverPoint.y));
        m_Picture->ScaleAnim(m_HoverScale);
    }
}

bool CScaleBtnShell::OnMouse(MouseInput* input) {
    if (m_Disabled || !input)
        return false;
    return HoverAndPress(input);
}

void CScaleBtnShell::LiftHighlight() {
    SetButtonState(ButtonState_Up);
    if (m_Picture) {
        m_Picture->MoveAnim(APosition(m_Position.x, m_Position.y));
        // At rest the picture has the horizontal scale it was built with; m_ScaleX serves for both
        // directions.
        m_Picture->ScaleAnim(m_ScaleX);
    }
}

void CScaleBtnShell::Click() {
    Activate();
}

void CScaleBtnShell::Show() {
    CButtonShell::Show();
    if (m_Picture && m_Owner) {
        // Hide takes the picture out of the owner's animations, so each Show has to put it back
        // before making it visible.
        m_Owner->RestartAnimation(m_Picture, 0);
        m_Picture->Show();
    }
}

void CScaleBtnShell::Hide() {
    CButtonShell::Hide();
    if (m_Picture && m_Owner)
        m_Owner->RemoveAnimation(m_Picture);
}

// --- CSlideHighlightBtnShell ----------------------------------------------------------------

CSlideHighlightBtnShell::CSlideHighlightBtnShell(CAnimatedDisplayShell* owner, CPoint endPoint, ButtonInfo* info,
                                                 DWORD restartValue, ControlGroupCell* groupCell, float scaleX,
                                                 float scaleY)
    : CHighlightBtnShell(owner, info, groupCell, nullptr, false, scaleX, scaleY, 0), m_Home(m_Info->Position),
      m_End(endPoint), m_EndRestart(m_Info->ThirdPicture) {
    Restart(restartValue);
}

bool CSlideHighlightBtnShell::Done() {
    // Not even the end of the slide counts as done: the button lives on with the ordinary frames
    // of AnimatedButton.
    return false;
}

bool CSlideHighlightBtnShell::NextFrame(float t) {
    if (!m_Sliding)
        return AnimatedButton::NextFrame(t);
    if (!(t >= 0.0f)) // also a NaN: no int conversion of it below
        t = 0.0f;
    if (t >= 1.0f) {
        // Cleared before the restart, so frames of the new run go to AnimatedButton and do not
        // start the slide over. Setting t to 1 makes this last frame land on the end point even if
        // the progress overshot.
        m_Sliding = false;
        Restart(m_EndRestart);
        t = 1.0f;
    }
    // A straight line from home to end: from x 100 to x 300, t 0.25 gives 100 - 0.25 * (100 - 300)
    // = 150. The conversion to int drops the fraction.
    MoveTo(static_cast<int>(m_Home.x - t * static_cast<float>(m_Home.x - m_End.x)),
           static_cast<int>(m_Home.y - t * static_cast<float>(m_Home.y - m_End.y)));
    return true;
}
