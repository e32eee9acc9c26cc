/*
 * Joins a control shell, which takes input, with an animated button, which draws the state. A
 * mouse press or hot key leads to Click, which sets the state first and then sends the button's id
 * as a command. Buttons of a group share one cell that points to the selected button, and
 * SetButtonState keeps it so that the previous one goes up when another goes down. The disabled
 * flag also picks the drawn state, so it must be set before the state is.
 */
#include "shell/controls/ButtonShell.h"

#include "shell/AnimatedDisplayShell.h"

CButtonShell::CButtonShell(CAnimatedDisplayShell* owner, ButtonInfo* info, ControlGroupCell* groupCell,
                           TextInfo* label, bool flag, float scaleX, float scaleY, int hotKey)
    : CAnimatedControlShell(owner), AnimatedButton(info, label, flag, scaleX, scaleY), m_GroupCell(groupCell),
      m_HotKey(hotKey) {
    const CRect size = m_Info->Rect;
    CButtonShell::SetPosition(m_Info->Position, SIZE{size.Width(), size.Height()});
    // A button that starts down enters itself as the group's selection; if several do, the last
    // one constructed holds the cell.
    if (m_GroupCell && m_Info->InitialState == ButtonState_Down)
        *m_GroupCell = this;
    if (m_Label) {
        // The label takes the button's rect moved to its position: a rect of 0, 0, 80, 20 at 100,
        // 50 becomes 100, 50, 180, 70.
        m_Label->GetRect() = m_Info->Rect;
        m_Label->GetRect().OffsetRect(m_Info->Position.x, m_Info->Position.y);
    }
    m_ClickSound = InterfaceSound_ButtonClick;
}

CButtonShell::~CButtonShell() {
    // The cell belongs to the screen and may outlive the button, so it must not keep a pointer to
    // it. A cell that already names another button is left alone.
    if (m_GroupCell && *m_GroupCell == this)
        *m_GroupCell = nullptr;
}

int CButtonShell::Exit() {
    if (m_GroupCell && *m_GroupCell == this)
        *m_GroupCell = nullptr;
    return CAnimatedControlShell::Exit();
}

unsigned CButtonShell::Process() {
    return CShell::Process();
}

bool CButtonShell::OnMessage(MessageInput* input) {
    return CShell::OnMessage(input);
}

bool CButtonShell::OnKey(KeyboardInput* input) {
    if (m_Disabled || !input)
        return false;
    if (m_HotKey != 0 && input->Key == m_HotKey) {
        if (input->Message == WM_KEYDOWN) {
            m_HotKeyDown = true;
            return false; // the key goes on to the others
        }
        // The click comes on release, and only if this button saw the key go down; a release whose
        // press went elsewhere does nothing.
        if (input->Message == WM_KEYUP && m_HotKeyDown) {
            m_HotKeyDown = false;
            Click();
            return true;
        }
    }
    return CShell::OnKey(input);
}

bool CButtonShell::OnMouse(MouseInput* input) {
    if (m_Disabled || !input)
        return false;
    switch (input->Message) {
    case WM_LBUTTONDOWN:
        // The button fires on the press, not on the release.
        Click();
        return true;
    case WM_LBUTTONDBLCLK:
        // Windows sends a normal press before the double-click message, so Click has already run
        // once. Without a double-click command the second press counts as another click.
        if (m_DoubleClickCommand != 0)
            SendCommand(m_DoubleClickCommand);
        else
            Click();
        return true;
    default:
        return CAnimatedControlShell::OnMouse(input);
    }
}

void CButtonShell::SetPosition(POINT topLeft, SIZE size) {
    CAnimatedControlShell::SetPosition(topLeft, size);
    // The drawable has to follow the shell's rect, or the picture and the area that takes clicks
    // would part.
    MoveAnim(topLeft.x, topLeft.y, 0, 0, CPoint(0, 0), boost::function<void()>());
}

void CButtonShell::MoveAnim2(int x, int y, int z, DWORD milliseconds, const CPoint& start, MovingState state,
                             int delay, const boost::function<void()>& done) {
    // The shell's rect takes the end position at once and keeps its size, while the drawable is
    // still on its way.
    CAnimatedControlShell::SetPosition(POINT{x, y}, SIZE{m_Rect.Width(), m_Rect.Height()});
    Animate::MoveAnim2(x, y, z, milliseconds, start, state, delay, done);
}

void CButtonShell::Redisplay() {
    Show();
}

void CButtonShell::ShowControl(DWORD) {
    Show();
}

void CButtonShell::HideControl(bool) {
    Hide();
}

void CButtonShell::Disable() {
    DisableInState(GetButtonState());
}

void CButtonShell::Enable() {
    EnableInState(GetButtonState());
}

bool CButtonShell::AutoDelete() {
    return false;
}

void CButtonShell::Activate() {
    SendCommand(static_cast<int>(GetId()));
}

void CButtonShell::Show() {
    OnShown();
    if (m_Owner)
        m_Owner->RestartAnimation(this, 0);
    Animate::Show();
    // The half fade of a disabled button is applied again on each show, after the drawable is
    // shown.
    if (m_Disabled)
        FixedFade(0.5f);
}

void CButtonShell::Hide() {
    OnHidden();
    Animate::Hide();
}

void CButtonShell::SetButtonState(ButtonState state) {
    ButtonState mapped = state;
    // The caller may pass either form of a state. Down on a disabled button becomes DisabledDown,
    // and DisabledDown on an enabled one becomes Down.
    if (m_Disabled) {
        if (state == ButtonState_Up)
            mapped = ButtonState_DisabledUp;
        else if (state == ButtonState_Down)
            mapped = ButtonState_DisabledDown;
    } else {
        if (state == ButtonState_DisabledUp)
            mapped = ButtonState_Up;
        else if (state == ButtonState_DisabledDown)
            mapped = ButtonState_Down;
    }
    AnimatedButton::SetButtonState(mapped);
    // Only an enabled button that goes down takes the group cell and the focus; DisabledDown
    // leaves both as they are.
    if (mapped != ButtonState_Down)
        return;
    if (m_GroupCell) {
        // The old selection is raised before the cell is overwritten. The nested call asks for up,
        // so it returns before reaching the cell and goes no deeper.
        if (*m_GroupCell && *m_GroupCell != this)
            if (auto* previous = dynamic_cast<CButtonShell*>(*m_GroupCell))
                previous->SetButtonState(ButtonState_Up);
        *m_GroupCell = this;
    }
    if (m_Owner)
        m_Owner->SetFocusChild(this);
}

// A button that is up, a check box outside a group or a toggle changes its state and fires: a
// down check box goes up, anything else goes down. A button that stays down (or is disabled)
// fires again unless it ignores presses while down.
void CButtonShell::Click() {
    const ButtonState state = GetButtonState();
    if (state == ButtonState_Up || (m_Checkable && !m_GroupCell) || m_Toggle) {
        // The state changes before the command runs, so the command's handler already sees the new
        // one. A check box inside a group does not go up when pressed again, unless it is a
        // toggle.
        SetButtonState(m_Checkable && state == ButtonState_Down ? ButtonState_Up : ButtonState_Down);
        Activate();
    } else if (!m_IgnorePressWhileDown) {
        Activate();
    }
}

void CButtonShell::SetGroupCell(ControlGroupCell* groupCell) {
    m_GroupCell = groupCell;
    // The test reads the initial state from the button's info, not its present state.
    if (m_GroupCell && m_Info->InitialState == ButtonState_Down)
        *m_GroupCell = this;
}

bool CButtonShell::IsSelected() {
    const ButtonState state = GetButtonState();
    return state == ButtonState_Down || state == ButtonState_DisabledDown;
}

void CButtonShell::DisableInState(ButtonState state) {
    // A hidden button only notes the wish in m_RememberedDisabled; m_Disabled stays as it was, so
    // the state set below is still mapped by the old flag.
    if (m_Shown) {
        m_Disabled = true;
        if (m_Label)
            m_Label->Disable(true);
        FixedFade(0.5f);
        TouchAnim();
    } else {
        m_RememberedDisabled = true;
    }
    SetButtonState(state);
}

void CButtonShell::EnableInState(ButtonState state) {
    if (m_Shown) {
        // Cleared before SetButtonState, so that a DisabledDown state passed in by Enable turns
        // into Down, which also takes the group cell and the focus again.
        m_Disabled = false;
        if (m_Label)
            m_Label->Disable(false);
        FadeIn(0);
        TouchAnim();
    } else {
        m_RememberedDisabled = false;
    }
    SetButtonState(state);
}

void CButtonShell::SetLabelText(const char* text) {
    if (m_Label)
        m_Label->SetText(text);
    Touch(true);
}

void CButtonShell::MoveTo(int x, int y) {
    SetPosition(POINT{x, y}, SIZE{m_Rect.Width(), m_Rect.Height()});
}
