#pragma once
// Keeps removed shells alive while the framework is inside a shell call. Nested loops (message
// boxes, modal pop-ups, the loading screen) run whole frames from inside a handler, so a shell
// that is removed there may still have one of its own operations on the call stack. While any
// scope is open, a removed shell is exited at once but deleted only when the last scope closes.
class CShell;

class CShellCallScope {
public:
    CShellCallScope();
    ~CShellCallScope();
    CShellCallScope(const CShellCallScope&) = delete;
    CShellCallScope& operator=(const CShellCallScope&) = delete;

    // True while at least one scope is open.
    static bool IsOpen();
};

// Deletes a shell that has left the tree: now when no scope is open, else when the last one closes.
void DestroyShell(CShell* shell);
// A shell being destroyed by other means drops its pending deletion (so it is not deleted twice).
void ForgetPendingDestroy(CShell* shell);
