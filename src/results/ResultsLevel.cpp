/*
 * Finds the round's HUD and focus game anew at each call, so no pointer is kept that could outlast
 * the round.
 */
#include "results/ResultsLevel.h"

#include "app/AppShell.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/RoundInterface.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "round/GameLevelShell.h"
#include "round/SessionShell.h"

namespace results {

void HideHud() {
    if (InterfaceControlShell* hud = FindRoundInterface())
        hud->HideAllIndicators(0, true, true);
}

void ShowHud() {
    if (InterfaceControlShell* hud = FindRoundInterface())
        hud->ShowAllIndicators(0);
}

bool HasHud() { return FindRoundInterface() != nullptr; }

int FocusGameId() {
    CAppShell* root = GetAppShell();
    auto* session = root ? dynamic_cast<SessionShell*>(root->GetSessionShell()) : nullptr;
    // A missing root, session or level falls through to the watched group; without settings
    // either, the answer is -1.
    if (GameLevelShell* level = session ? session->GetLevelShell() : nullptr)
        return level->GetFocusGameId();
    CSystemCommand system;
    CGameSettings* settings = system.GetGameSettings();
    return settings ? settings->WatchGroup() : -1;
}

} // namespace results
