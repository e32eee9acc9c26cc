#pragma once
// The shell with children: it keeps its child shells in a list ordered by layer, advances every
// child once per frame (tail first), removes the children that end and turns their exit codes
// into its own next states, offers input and shell messages to its children (head first), and
// tracks one focus child.
//
// Re-entrancy: nested loops run frames from inside handlers, so every walk over the children
// sees them as they were when it began and skips any that leave meanwhile; a removed child is
// exited at once and deleted when the outermost shell call has returned (CShellCallScope).
#include "shell/LockingShellList.h"
#include "shell/Shell.h"

class CGolfShell : public CShell {
public:
    CGolfShell();
    explicit CGolfShell(const CRect& rect);
    explicit CGolfShell(std::intptr_t tag);
    CGolfShell(std::intptr_t tag, const CRect& rect);
    // Removes (exits and deletes) every child.
    ~CGolfShell() override;

    // Enters itself and every child not entered yet, clears the focus child and stands at the
    // front of its layer in the parent's list.
    void Enter() override;
    // Removes every child, then the shell's own exit.
    int Exit() override;
    unsigned RunState(int state) override;
    // One frame: every child from the tail to the head pops a state and runs Process; a child
    // that answers 0 is removed and its exit code queued here. Then the alive test.
    unsigned Process() override;
    bool OnSetCursor(MouseInput* input) override;
    bool OnJoystick(JoystickInput* input) override;
    bool OnMessage(MessageInput* input) override;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;
    // Sets the rect, then tells every child (tail first), also when nothing changed.
    void SetPosition(POINT topLeft, SIZE size) override;
    void BeforeExit() override;
    unsigned GetLayer() override;
    int QueryAtPoint(POINT point, int defaultValue) override;
    bool GetToolTip(POINT point, std::string& text) override;
    bool IsShellAt(POINT point, CShell* shell) override;

    // Inserts the child by layer and enters it (once).
    virtual void AddChild(CShell* child);
    // Unlinks, exits and deletes a child; its exit code. A shell that is not a child is left
    // alone and gives 0.
    virtual int RemoveChild(CShell* child);
    // Places the child by layer (newest first within a layer unless AppendsWithinLayer), makes
    // this its parent and hands it this shell's tag. Does not enter it.
    virtual void InsertChild(CShell* child);
    virtual void RemoveAllChildren();
    virtual bool AppendsWithinLayer();
    // Moves the child to the front of its layer in list; its position, null when not there.
    virtual POSITION BringChildToFront(CShell* child, CLockingShellList* list);
    // Focuses the child (null clears the focus); its position, null when nothing changed.
    virtual POSITION SetFocusChild(CShell* child);
    virtual bool FocusNextChild();
    virtual bool FocusPrevChild();
    // A child has just left the list (removed, unlinked or taken by another parent); its exit
    // follows. Screens drop what they keep about it here.
    virtual void OnChildRemoved(CShell* child);

    // Takes the child out of the list and exits it without deleting it; its exit code, 0 (and
    // no exit) when it is not a child.
    int UnlinkChild(CShell* child);
    // One frame of one child now; false when it ended (it is then removed and its exit code
    // queued here) or is not a child.
    bool ProcessChild(CShell* child);

    CShell* GetFirstChild() const { return m_Children.GetHead(); }
    CShell* GetChildAt(int index) const { return CLockingShellList::GetAt(m_Children.FindIndex(index)); }
    int GetChildCount() const { return m_Children.GetCount(); }
    CShell* GetFocusChild() const { return m_FocusChild; }
    CLockingShellList* GetChildList() { return &m_Children; }

protected:
    CLockingShellList m_Children; // owned, head receives input first
    CShell* m_FocusChild = nullptr; // also the capture child of the left button

private:
    friend class CShell;
    bool HasChild(const CShell* child) const { return child && m_Children.Find(child); }
    // Removes the node, exits the shell and, when asked, destroys it.
    int DetachAt(POSITION pos, bool destroy);
    // Takes a child out of its parent's list without exiting it (it is being destroyed or
    // moves to another parent).
    static void ForgetChild(CShell* parent, CShell* child);
};
