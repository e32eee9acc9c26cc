/*
 * Holds the one root pointer, focus stack and timer list that the shells share, and passes
 * messages and waiting input on to them. Removing a timer only clears its shell pointer; the
 * object is deleted when no timer pass is walking the list. That lets OnTimer add or remove
 * timers, end its shell or start a nested pass.
 */
#include "shell/ShellStatics.h"

#include <algorithm>

#include "platform/Messages.h"
#include "shell/AppServices.h"
#include "shell/Shell.h"
#include "shell/ShellCallScope.h"
#include "shell/ShellInput.h"

namespace {

struct Statics {
    CShell* Root = nullptr;
    FocusStack Focus;
    std::vector<CShellTimer*> Timers; // owned; removed ones have a null shell until purged
    int TimerWalks = 0;               // ProcessShellTimers passes under way (they nest)
};

// Created on first use and kept to the end, so shells destroyed late still find it.
Statics& S() {
    static Statics* statics = new Statics;
    return *statics;
}

// Deletes removed timers once no pass is walking the list.
void PurgeTimers() {
    Statics& s = S();
    if (s.TimerWalks > 0)
        return;
    // The partition keeps the live timers in firing order and the removed pointers intact at the
    // tail, where the loop below can delete them.
    auto dead = std::stable_partition(s.Timers.begin(), s.Timers.end(),
                                      [](const CShellTimer* t) { return t->m_Shell != nullptr; });
    for (auto it = dead; it != s.Timers.end(); ++it)
        delete *it;
    s.Timers.erase(dead, s.Timers.end());
}

void DropTimers(const CShell* shell) {
    for (CShellTimer* t : S().Timers)
        if (t->m_Shell == shell)
            t->m_Shell = nullptr;
    PurgeTimers();
}

} // namespace

bool FocusStack::Remove(const CShell* shell) {
    auto end = std::remove(m_Shells.begin(), m_Shells.end(), shell);
    bool removed = end != m_Shells.end();
    m_Shells.erase(end, m_Shells.end());
    return removed;
}

CShell* CShellStatics::GetRootShell() {
    return S().Root;
}

void CShellStatics::SetRootShell(CShell* root) {
    S().Root = root;
}

CShell* CShellStatics::GetFocusShell() {
    return S().Focus.Top();
}

// A shell pushed twice has two entries, and a single RemoveFocusShell takes out both.
void CShellStatics::PushFocusShell(CShell* shell) {
    if (!shell)
        return;
    GetAppServices().ActivateMainWindow(true);
    S().Focus.Push(shell);
}

bool CShellStatics::RemoveFocusShell(CShell* shell) {
    bool removed = S().Focus.Remove(shell);
    CAppServices& app = GetAppServices();
    // Depends on the stack being empty, not on whether this call removed something, so it also
    // applies to a shell that never had the focus.
    if (S().Focus.IsEmpty() && !app.IsInFrontEnd())
        app.ActivateMainWindow(false);
    return removed;
}

void CShellStatics::LeaveShellStatics(CShell* shell) {
    RemoveFocusShell(shell);
    RemoveShellTimers(shell);
}

void CShellStatics::ProcessShellTimers(UINT now) {
    Statics& s = S();
    ++s.TimerWalks;
    // Timers added while firing wait for the next pass; removed ones are skipped.
    const std::size_t count = s.Timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Fetched by index, since a timer added in OnTimer may reallocate the vector. The timer
        // object itself stays valid because the raised walk count holds off purging.
        CShellTimer* timer = s.Timers[i];
        // The unsigned difference survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32
        // ms. An interval of 100 fires at 101, not at 100. As the last tick starts at 0, a new
        // timer's first firing is measured from tick 0, not from when it was added.
        if (!timer->m_Shell || static_cast<UINT>(now - timer->m_Last) <= timer->m_Interval)
            continue;
        // Stamped before the call, so a nested pass inside OnTimer does not find the same timer
        // due again at once.
        timer->m_Last = now;
        CShellCallScope scope; // the shell may be removed from inside its own OnTimer
        if (!timer->m_Shell->OnTimer(timer->m_Id))
            timer->m_Shell = nullptr;
    }
    --s.TimerWalks;
    PurgeTimers();
}

void CShellStatics::AddShellTimer(CShell* shell, int id, UINT interval) {
    if (shell)
        S().Timers.push_back(new CShellTimer(shell, id, interval));
}

void CShellStatics::RemoveShellTimers(CShell* shell) {
    DropTimers(shell);
}

bool CShellStatics::IsShellAtScreenPoint(POINT point, CShell* shell) {
    CShell* root = S().Root;
    if (!root)
        return false;
    root->PointFromScreen(&point);
    // The first conversion leaves the point relative to the root's corner, but IsShellAt takes
    // parent coordinates, so the root's offset is added back: with the root at (10, 20), (15, 30)
    // becomes (5, 10) and then (15, 30).
    root->PointToParent(&point);
    return root->IsShellAt(point, shell);
}

void CShellStatics::ForgetShell(CShell* shell) {
    Statics& s = S();
    s.Focus.Remove(shell);
    DropTimers(shell);
    if (s.Root == shell)
        s.Root = nullptr;
}

bool SendRootMessage(int code, std::intptr_t param) {
    CShell* root = GetRootShell();
    if (!root)
        return false;
    MessageInput message;
    message.Code = code;
    message.Param = param;
    CShellCallScope scope;
    return root->OnMessage(&message);
}

bool PassWaitingInput() {
    bool quit = false;
    int quitCode = 0;
    MSG msg;
    // A filtered removal also hands out a waiting quit (once the range is empty).
    auto pass = [&](UINT first, UINT last) {
        while (!quit && PeekMessage(&msg, nullptr, first, last, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = true;
                quitCode = static_cast<int>(msg.wParam);
                break;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    };
    pass(WM_MOUSEFIRST, WM_MOUSELAST);
    // Does nothing if the mouse pass met a quit. Characters that TranslateMessage posts for a key
    // fall in this range too, so the same pass delivers them.
    pass(WM_KEYFIRST, WM_KEYLAST);
    if (quit)
        PostQuitMessage(quitCode);
    return !quit;
}
