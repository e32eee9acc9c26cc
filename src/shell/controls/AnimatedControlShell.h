#pragma once
// The base of every UI control shell: a shell without children that lives in a screen (its
// owner), shows itself through drawables in the owner's animator, receives input from the owner
// and reports what the user did by running a command id as a state of its command target (the
// owner unless set otherwise). It keeps whether it is entered, shown, disabled and hovered, the
// help text the dialog shows while the mouse is over it, its click sound, and one integer value
// per item (a line of a list, an entry of a cycle text).
//
// Text, list and button controls are also their own drawable (a second base from the animation
// library); their drawable's AutoDelete answers false, so the animator never deletes a control:
// its owner does, by removing it.
#include <string>
#include <vector>

#include "interfaces/SoundCommand.h"
#include "shell/Shell.h"

class CAnimatedDisplayShell;

// A screen's pointer-sized variable that holds the selected control of a radio or check group;
// the buttons of the group are given its address.
using ControlGroupCell = CShell*;

class CAnimatedControlShell : public CShell {
public:
    // An empty rect; the owner is also the command target; no sound, layer 5, no help text.
    explicit CAnimatedControlShell(CAnimatedDisplayShell* owner);
    ~CAnimatedControlShell() override;

    // entered = true, then the shell's entry.
    void Enter() override;
    // A help line the control brought up goes (the pointer may still be on it); entered =
    // false, then the shell's exit.
    int Exit() override;
    unsigned Process() override;
    // While shown: the program's cursor, true.
    bool OnSetCursor(MouseInput* input) override;
    bool OnJoystick(JoystickInput* input) override;
    bool OnMessage(MessageInput* input) override;
    bool OnKey(KeyboardInput* input) override;
    // The hover help (GM_CONTROLHOVER on entering, GM_CONTROLLEAVE on leaving); never takes
    // the event, so the owner goes on offering it.
    bool OnMouse(MouseInput* input) override;
    // Only a shown control that is not disabled takes the focus.
    bool CanFocus() override;
    void SetPosition(POINT topLeft, SIZE size) override;
    unsigned GetLayer() override;
    bool GetToolTip(POINT point, std::string& text) override;

    // Subclasses put their drawables back into the owner's animator.
    virtual void Redisplay();
    // Subclasses show their drawables (restart frame 0: as they are); the owner's ShowControl
    // calls it.
    virtual void ShowControl(DWORD restartFrame = 0);
    // Subclasses hide their drawables; removing is true when the owner removes the control.
    virtual void HideControl(bool removing);
    virtual void SetCommandTarget(CShell* target);
    // Makes the dialog's help line show this control's text at once (leave, then hover).
    virtual void ShowHelpText();
    virtual void Disable();
    virtual void Enable();
    // Called by the drawable's Hide and Show overrides; a hovered control that hides sends its
    // leave message.
    virtual void OnHidden();
    virtual void OnShown();
    // Index of the first item value equal to value, searching from index; -1 when none is.
    virtual int FindItemValue(int value, int index = 0);
    // false: a control is never deleted by the animator.
    virtual bool AutoDelete();
    virtual void Activate();
    // Plays the click sound, then runs the command id (0: none) on the command target; a
    // target that ends in that run gets -1 queued.
    virtual void SendCommand(int commandId);
    virtual void PlayClickSound();
    virtual void PlaySound(InterfaceSounds sound);

    // Grows the values with zeros until the index exists; a negative index is ignored.
    void SetItemValue(int index, int value);
    // -1 for an index outside the values.
    int GetItemValue(int index) const;
    int GetItemValueCount() const { return static_cast<int>(m_ItemValues.size()); }
    // -1 switches the hover messages off.
    void SetHelpTextId(int textId) { m_HelpTextId = textId; }
    int GetHelpTextId() const { return m_HelpTextId; }
    void SetTextId(int textId) { m_TextId = textId; }
    int GetTextId() const { return m_TextId; }

    // The text as CF_TEXT on the clipboard, for the main window; nothing when no block can be
    // had, and the data is not set when the clipboard cannot be opened.
    static void CopyToClipboard(const std::string& text);
    // The clipboard's CF_TEXT into text; text stays as it is when there is none.
    static void PasteFromClipboard(std::string& text);

    CAnimatedDisplayShell* GetOwner() const { return m_Owner; }
    CShell* GetCommandTarget() const { return m_CommandTarget; }
    InterfaceSounds GetClickSound() const { return m_ClickSound; }
    void SetClickSound(InterfaceSounds sound) { m_ClickSound = sound; }
    bool IsDisabled() const { return m_Disabled; }
    bool GetRememberedDisabled() const { return m_RememberedDisabled; }
    void SetRememberedDisabled(bool disabled) { m_RememberedDisabled = disabled; }
    bool IsHovered() const { return m_Hovered; }
    // Tells the screen that the pointer left this control (its help text goes).
    void LeaveHelpText();
    bool IsControlShown() const { return m_Shown; }
    bool IsControlEntered() const { return m_ControlEntered; }

protected:

    CAnimatedDisplayShell* m_Owner;  // not owned: the screen that contains the control
    CShell* m_CommandTarget;         // not owned: receives the command ids
    InterfaceSounds m_ClickSound = InterfaceSound_None;
    int m_Layer = 5;                 // list boxes use 4, scroll bars 2
    int m_TextId = 0;                // kept for the in-round interface; nothing reads it
    bool m_Disabled = false;
    bool m_RememberedDisabled = false; // taken again when the owner shows the control
    bool m_Hovered = false;
    int m_HelpTextId = -1;
    bool m_Shown = false;
    bool m_ControlEntered = false;
    std::vector<int> m_ItemValues;
};
