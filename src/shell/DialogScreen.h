#pragma once
// The base of every screen and dialog: it fills its owner's rectangle, keeps its buttons in focus
// order (Tab and the arrow keys move the focus of a modal dialog), shows a one-line help text for
// the control under the mouse, turns the four dialog commands (accept, back, help, cancel) into
// overridable operations, can run modal (on the focus stack, cursor shown, the other shells told),
// scales the 1024 x 768 design space to the display, and keeps per-user values in the registry
// key of the interface settings.
#include <vector>

#include "shell/AnimatedDisplayShell.h"
#include "shell/controls/AnimatedControlShell.h"

class AnimatedText;
class CButtonShell;

// The dialog commands, delivered as states by the buttons.
constexpr int DialogCmd_Back = 29000;
constexpr int DialogCmd_Cancel = 29001;
constexpr int DialogCmd_Help = 29002;
constexpr int DialogCmd_Accept = 29005;

// The registry key (current user) of the dialogs' values.
constexpr const char* DialogInterfaceKey = "Software\\Quorvane\\Verdanix\\Interface";

class CDialogScreen : public CAnimatedDisplayShell {
public:
    // The dialog takes its owner as parent link now and its rectangle when it starts
    // (InitDialog); the scales come from the display's full-screen rectangle.
    CDialogScreen(CShell* owner, const CRect& rect);
    ~CDialogScreen() override;

    // Leaves the focus stack, enables the script events again and, when modal, tells the root
    // (GM_MODALCLOSED); the exit code.
    int Exit() override;
    // Runs a current dialog command once (further queued copies are dropped), then the children.
    unsigned Process() override;
    // The program's cursor; no edge cursors and no cursor requests for the controls.
    bool OnSetCursor(MouseInput* input) override;
    // The help line: GM_CONTROLHOVER shows (or remembers) a text, GM_CONTROLLEAVE restores.
    bool OnMessage(MessageInput* input) override;
    // The children first; then a modal dialog moves the focus with Tab, Shift+Tab and the arrows.
    bool OnKey(KeyboardInput* input) override;
    // The dialog always fills its parent.
    void OnParentResized(POINT parentTopLeft, SIZE parentSize) override;
    // 49 while modal (input before the screens), else 100.
    unsigned GetLayer() override;
    bool AppendsWithinLayer() override;
    // Through the listed controls, wrapping to the first (last).
    bool FocusNextChild() override;
    bool FocusPrevChild() override;
    bool SetBackground(WORD bitmapId, DWORD frameFlags, HINSTANCE module = nullptr) override;
    // A listed control that leaves the dialog leaves its list and focus.
    void OnChildRemoved(CShell* child) override;

    // Called by the screens from their Enter: takes the owner's rectangle, goes modal if asked,
    // makes the help line, enters, shows the background; the background's result.
    virtual bool InitDialog(WORD backgroundId, bool modal);
    // A value under the interface key, used only when its size is exactly size (the buffer is
    // untouched otherwise); false when missing or of another size.
    virtual bool ReadInterfaceValue(const char* name, void* buffer, DWORD size);
    virtual bool WriteInterfaceValue(const char* name, const void* data, DWORD size);
    // Accepted, and the dialog ends.
    virtual bool OnAccept();
    // Cancelled; the dialog goes on (screens decide).
    virtual bool OnBack();
    // Context help from the session (GM_CONTEXTHELP); its answer.
    virtual int OnHelp();
    // Cancelled, and the dialog ends.
    virtual bool OnCancel();

    // A button in the focus order: it joins the dialog's group (the focused-control field).
    void AddListedControl(CButtonShell* button);
    // A shown child outside the focus order.
    void AddControl(CAnimatedControlShell* control);
    using CAnimatedDisplayShell::AddControl;
    void ShowAnimation(Animate* drawable);

    // Design units to display pixels, truncated toward zero.
    int ScaleX(int x) const { return static_cast<int>(static_cast<float>(x) * m_ScaleX); }
    int ScaleY(int y) const { return static_cast<int>(static_cast<float>(y) * m_ScaleY); }
    float GetScaleX() const { return m_ScaleX; }
    float GetScaleY() const { return m_ScaleY; }
    bool IsAccepted() const { return m_Accepted; }
    bool IsCancelled() const { return m_Cancelled; }
    bool IsModal() const { return m_Modal; }
    CShell* GetOwner() const { return m_Owner; }
    CShell* GetFocusedControl() const { return m_FocusedControl; }
    AnimatedText* GetHelpLine() const { return m_HelpLine; }
    const std::vector<CShell*>& GetControlList() const { return m_ControlList; }

protected:
    bool m_Accepted = false;
    bool m_Cancelled = false;
    ControlGroupCell m_FocusedControl = nullptr; // the listed buttons keep it up to date
    AnimatedText* m_HelpLine = nullptr;          // owned
    float m_ScaleX;
    float m_ScaleY;
    CShell* m_Owner;
    std::vector<CShell*> m_ControlList; // not owned: the children, in focus order
    bool m_Modal = false;
    int m_RememberedHelpText = 0;
    int m_ShownHelpText = 0; // the help line's text id (0: empty or not a control's)
};
