#pragma once
// The root class of every screen, pop-up, control and step of a round: a small state machine
// that its parent advances once per frame, that receives input and shell messages, and that
// ends by reporting an exit code to its parent.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/MfcTypes.h"
#include "platform/WinTypes.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"

class CGolfShell;

class CShell {
public:
    CShell();
    explicit CShell(const CRect& rect);
    // Leaves the parent's list, the focus stack and the timers if it is still there, so nothing
    // points at a shell that was destroyed without being removed.
    virtual ~CShell();
    CShell(const CShell&) = delete;
    CShell& operator=(const CShell&) = delete;

    // Called once when the shell joins a parent or is started as the root.
    virtual void Enter();
    // BeforeExit, leaves the focus stack and its timers, state -1, no parent; the exit code.
    virtual int Exit();
    virtual int GetExitCode();
    virtual void SetExitCode(int code);
    // Makes state the current state and runs Process once; Process's result.
    virtual unsigned RunState(int state);
    // The alive test: 0 once the shell has ended (current state or head of the queue -1), else 1.
    virtual unsigned Process();
    virtual bool OnSetCursor(MouseInput* input);
    virtual bool OnJoystick(JoystickInput* input);
    virtual bool OnMessage(MessageInput* input);
    virtual bool OnKey(KeyboardInput* input);
    virtual bool OnMouse(MouseInput* input);
    virtual void SetTag(std::intptr_t tag);
    // Keep the timer (true) or drop it (false).
    virtual bool OnTimer(int timerId);
    virtual bool CanFocus();
    virtual void SetPosition(POINT topLeft, SIZE size);
    virtual void OnParentResized(POINT parentTopLeft, SIZE parentSize);
    virtual void SetFocused(bool gained);
    virtual int GetState();
    // Takes the head of the queue as the current state (0 when the queue is empty).
    virtual int PopState();
    // Index of the first (last) queued entry equal to state, -1 when absent; removes it if asked.
    virtual int FindState(int state, bool remove);
    virtual int PeekState();
    virtual int FindStateFromBack(int state, bool remove);
    // Removes every queued copy of the state.
    void RemoveQueued(int state);
    // Appends a state; -1 instead ends the shell at once (see Shell.cpp).
    virtual void AddState(int state);
    virtual void AddStateFront(int state);
    virtual void ClearStates();
    virtual void SetRect(CRect rect);
    // The shell's own rect, in its parent's coordinates.
    virtual RECT* GetRect();
    virtual void BeforeExit();
    // Ordering key among siblings, compared unsigned: -1 sorts last.
    virtual unsigned GetLayer();
    virtual int QueryAtPoint(POINT point, int defaultValue);
    virtual bool GetToolTip(POINT point, std::string& text);
    virtual bool IsShellAt(POINT point, CShell* shell);
    virtual RECT* RectToLocal(RECT* rect);
    virtual POINT* PointToLocal(POINT* point);
    virtual RECT* RectToParent(RECT* rect);
    virtual POINT* PointToParent(POINT* point);
    // Point in parent coordinates; left and top inclusive, right and bottom exclusive.
    virtual bool HitTest(POINT point);

    // Conversions over the whole parent chain; the root's rect is in screen coordinates.
    RECT* RectFromScreen(RECT* rect);
    RECT* RectToScreen(RECT* rect);
    POINT* PointFromScreen(POINT* point);
    POINT* PointToScreen(POINT* point);

    CShell* GetParent() const { return m_Parent; }
    std::intptr_t GetTag() const { return m_Tag; }
    // Whether Enter has run since the shell joined its parent (cleared by Exit).
    bool IsEntered() const { return m_Entered; }

protected:
    std::intptr_t m_Tag = 0;    // opaque value handed down the tree
    CShell* m_Parent = nullptr; // the shell that advances this one; not owned
    CShellStatics m_Statics;    // root shell, focus stack and shell timers
    CRect m_Rect;               // in the parent's coordinates
    std::vector<int> m_States;  // pending states, head first
    int m_State = 0;            // the state of this frame; -1 once ended
    int m_ExitCode = 0;

private:
    friend class CGolfShell;
    bool m_Entered = false;
};
