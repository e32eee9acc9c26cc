/*
 * Counts the shell calls under way and holds back deletions until the outermost one ends.
 * DestroyShell deletes or queues depending on that count, and the last scope's destructor empties
 * the queue.
 */
#include "shell/ShellCallScope.h"

#include <algorithm>
#include <vector>

#include "shell/Shell.h"

namespace {
int g_depth = 0;
std::vector<CShell*> g_pending;
} // namespace

CShellCallScope::CShellCallScope() {
    ++g_depth;
}

CShellCallScope::~CShellCallScope() {
    if (--g_depth > 0)
        return;
    // Destructors may remove further shells; they join the list and go in this same loop.
    while (g_depth == 0 && !g_pending.empty()) {
        CShell* shell = g_pending.front();
        // Taken off the list before the delete, because the shell's destructor edits this same
        // list through ForgetPendingDestroy.
        g_pending.erase(g_pending.begin());
        delete shell;
    }
}

bool CShellCallScope::IsOpen() {
    return g_depth > 0;
}

void DestroyShell(CShell* shell) {
    if (!shell)
        return;
    if (g_depth == 0) {
        delete shell;
        return;
    }
    // A shell handed over twice is queued once, so it is deleted once.
    if (std::find(g_pending.begin(), g_pending.end(), shell) == g_pending.end())
        g_pending.push_back(shell);
}

void ForgetPendingDestroy(CShell* shell) {
    if (g_pending.empty())
        return;
    g_pending.erase(std::remove(g_pending.begin(), g_pending.end(), shell), g_pending.end());
}
