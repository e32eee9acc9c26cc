#pragma once
// The base of every button: a control that is also its own button drawable (AnimatedButton,
// which owns the ButtonInfo and the label). It sends the ButtonInfo's command id to its command
// target when pressed, keeps the four button states (a disabled button shows 2 and 3 at half
// fade), selects itself in a radio group (its group cell) and gives itself the owner's focus
// when it goes down, answers a hot key (down, then up) and may send another command on a double
// click.
#include "interfaces/AnimatedButton.h"
#include "shell/controls/AnimatedControlShell.h"

class CButtonShell : public CAnimatedControlShell, public AnimatedButton {
public:
    // The button takes the info and the label. With a group cell and an initial state of 0
    // (down) the cell takes this button. The label is laid over the button's rectangle.
    CButtonShell(CAnimatedDisplayShell* owner, ButtonInfo* info, ControlGroupCell* groupCell, TextInfo* label,
                 bool flag, float scaleX, float scaleY, int hotKey);
    ~CButtonShell() override;

    // A button that leaves its screen is no longer its group's selected button.
    int Exit() override;
    unsigned Process() override;
    bool OnMessage(MessageInput* input) override;
    // The hot key: its key-down is noted (and passed on), its key-up presses the button.
    bool OnKey(KeyboardInput* input) override;
    // A press clicks; a double click sends the double-click command (when set) or clicks.
    bool OnMouse(MouseInput* input) override;
    // The control's rectangle, and the drawable moves there at once.
    void SetPosition(POINT topLeft, SIZE size) override;
    void Redisplay() override;
    void ShowControl(DWORD restartFrame = 0) override;
    void HideControl(bool removing) override;
    void Disable() override;
    void Enable() override;
    bool AutoDelete() override;
    using Animate::AutoDelete;
    // Sends the ButtonInfo's command id.
    void Activate() override;

    // Maps the state to its disabled or enabled form and shows it; going down (0) also sets
    // the group's previous button up, takes the group cell and the owner's focus.
    virtual void SetButtonState(ButtonState state);
    // The press: see ButtonShell.cpp.
    virtual void Click();

    // The drawable: showing puts it back into the owner's animator (half faded when disabled).
    void Show() override;
    void Hide() override;
    // The control's rectangle moves at once; the drawable moves as asked.
    void MoveAnim2(int x, int y, int z, DWORD milliseconds, const CPoint& start, MovingState state, int delay,
                   const boost::function<void()>& done) override;
    using Animate::MoveAnim;

    void SetGroupCell(ControlGroupCell* groupCell);
    ControlGroupCell* GetGroupCell() const { return m_GroupCell; }
    void SetDoubleClickCommand(int commandId) { m_DoubleClickCommand = commandId; }
    void SetCheckable(bool checkable) { m_Checkable = checkable; }
    void SetIgnorePressWhileDown(bool ignore) { m_IgnorePressWhileDown = ignore; }
    void SetToggle(bool toggle) { m_Toggle = toggle; }
    // Down, enabled or disabled.
    bool IsSelected();
    // Shown: disabled (enabled), the label greyed (restored), half faded (faded in); hidden:
    // only the remembered disabled state. Then the state.
    void DisableInState(ButtonState state);
    void EnableInState(ButtonState state);
    void SetLabelText(const char* text);
    void MoveTo(int x, int y);
    int GetHotKey() const { return m_HotKey; }

protected:
    // The highlight buttons' mouse: a move onto the button focuses it, a move off it (outside a
    // group) lifts it (LiftHighlight); a press or double click clicks it.
    bool HoverAndPress(MouseInput* input);
    // Sets a highlighted button up again as the mouse leaves it.
    virtual void LiftHighlight() { SetButtonState(ButtonState_Up); }

    bool m_Toggle = false;
    ControlGroupCell* m_GroupCell;     // not owned: the group's selected-button variable
    bool m_Checkable = false;
    bool m_IgnorePressWhileDown = false;
    int m_DoubleClickCommand = 0;
    int m_HotKey;
    bool m_HotKeyDown = false;
};
