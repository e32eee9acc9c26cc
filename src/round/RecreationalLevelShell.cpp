/*
 * Extends the base level load with up to four script files picked from the focus game's player
 * counts.
 */
#include "round/RecreationalLevelShell.h"

#include "interfaces/GameCommand.h"
#include "interfaces/ScriptCommand.h"

RecreationalLevelShell::RecreationalLevelShell(SessionShell* owner) : GameLevelShell(owner) {}

int RecreationalLevelShell::LoadLevel(bool resume) {
    const int result = GameLevelShell::LoadLevel(resume);
    if (result != 0)
        return result;
    CGameCommand game;
    game.Select(GetFocusGameId());
    const int men = game.GetNumMalePlayers();
    const int women = game.GetNumPlayers() - men;
    ScriptCommand script;
    script.Select(0);
    if (men != 0)
        script.LoadFromFile("cm1", nullptr);
    if (women != 0)
        script.LoadFromFile("cf1", nullptr);
    // The second files need two or more golfers in all, not two of one sex: one man and one woman
    // load all four files.
    if (men + women > 1) {
        if (men != 0)
            script.LoadFromFile("cm2", nullptr);
        if (women != 0)
            script.LoadFromFile("cf2", nullptr);
    }
    return 0;
}
