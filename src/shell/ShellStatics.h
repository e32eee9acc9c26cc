#pragma once
// The program-wide shell statics: the root shell, the focus stack (the shells that receive
// input before the root) and the shell timers that the main window's timer drives. Every shell
// reaches them through its statics member; other code through the free functions below.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/WinTypes.h"

class CShell;

// Shells that receive keyboard, mouse, cursor, joystick and tooltip requests instead of the
// root; the head is the top. It does not own them.
class FocusStack {
public:
    CShell* Top() const { return m_Shells.empty() ? nullptr : m_Shells.front(); }
    void Push(CShell* shell) { m_Shells.push_front(shell); }
    // Removes every entry that holds the shell; true when there was one.
    bool Remove(const CShell* shell);
    bool IsEmpty() const { return m_Shells.empty(); }
    int GetCount() const { return static_cast<int>(m_Shells.size()); }

private:
    std::deque<CShell*> m_Shells;
};

// An interval timer of a shell. The shell is null once the timer is removed.
class CShellTimer {
public:
    CShellTimer(CShell* shell, int id, UINT interval) : m_Shell(shell), m_Id(id), m_Interval(interval) {}

    CShell* m_Shell;
    int m_Id;
    UINT m_Interval; // milliseconds
    UINT m_Last = 0; // tick of the last firing
};

// No data; its operations are the statics. Static members, so shells can call them through
// their member as well as by class name.
class CShellStatics {
public:
    static CShell* GetRootShell();
    static void SetRootShell(CShell* root);

    static CShell* GetFocusShell();
    static void PushFocusShell(CShell* shell);
    static bool RemoveFocusShell(CShell* shell);

    // RemoveFocusShell, then RemoveShellTimers: what a shell does when it ends or exits.
    static void LeaveShellStatics(CShell* shell);

    // Fires every due timer: due when now - last (unsigned) exceeds the interval.
    static void ProcessShellTimers(UINT now);
    static void AddShellTimer(CShell* shell, int id, UINT interval);
    static void RemoveShellTimers(CShell* shell);

    // Whether the shell is the one at a screen point, asked of the root.
    static bool IsShellAtScreenPoint(POINT point, CShell* shell);

    // Drops every reference the statics hold to a shell that is being destroyed, without the
    // main-window calls that leaving the focus stack makes.
    static void ForgetShell(CShell* shell);
};

inline CShell* GetRootShell() { return CShellStatics::GetRootShell(); }
inline void SetRootShell(CShell* root) { CShellStatics::SetRootShell(root); }
inline CShell* GetFocusShell() { return CShellStatics::GetFocusShell(); }
inline void PushFocusShell(CShell* shell) { CShellStatics::PushFocusShell(shell); }
inline bool RemoveFocusShell(CShell* shell) { return CShellStatics::RemoveFocusShell(shell); }
inline void LeaveShellStatics(CShell* shell) { CShellStatics::LeaveShellStatics(shell); }
inline void ProcessShellTimers(UINT now) { CShellStatics::ProcessShellTimers(now); }
inline void AddShellTimer(CShell* shell, int id, UINT interval) { CShellStatics::AddShellTimer(shell, id, interval); }
inline void RemoveShellTimers(CShell* shell) { CShellStatics::RemoveShellTimers(shell); }
inline bool IsShellAtScreenPoint(POINT point, CShell* shell) { return CShellStatics::IsShellAtScreenPoint(point, shell); }
// Offers a message to the root shell, when there is one, inside a shell call (a shell removed
// meanwhile lives until the call returns); what the root answered, false without a root.
bool SendRootMessage(int code, std::intptr_t param = 0);
// The player's input during a nested loop that runs its own frames (the click meter): the
// waiting mouse and key messages go to their windows as the main loop sends them, so they
// reach the focus shell or the root (the main window's accelerators are not run). False when
// a quit waited: it is posted again for the main loop.
bool PassWaitingInput();
