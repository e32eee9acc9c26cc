/*
 * Finds the round's HUD by a depth-first search of the shell tree from the session shell,
 * returning the first match or null.
 */
#include "ingame/RoundInterface.h"

#include "app/AppShell.h"
#include "ingame/InterfaceControlShell.h"

namespace {

// The HUD hangs a few levels below the session (session, level, interface).
InterfaceControlShell* FindInterfaceBelow(CShell* shell, int depth) {
    // The session shell is depth 0, so nine levels are looked at; a deeper HUD is not found.
    if (!shell || depth > 8)
        return nullptr;
    if (auto* hud = dynamic_cast<InterfaceControlShell*>(shell))
        return hud;
    auto* parent = dynamic_cast<CGolfShell*>(shell);
    if (!parent)
        return nullptr;
    for (int i = 0; i < parent->GetChildCount(); ++i)
        if (InterfaceControlShell* hud = FindInterfaceBelow(parent->GetChildAt(i), depth + 1))
            return hud;
    return nullptr;
}

} // namespace

InterfaceControlShell* FindRoundInterface() {
    CAppShell* root = GetAppShell();
    return root ? FindInterfaceBelow(root->GetSessionShell(), 0) : nullptr;
}
