#include "results/ResultsLevel.h"

#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"

namespace {
CResultsLevel& LevelHooks() {
    static CResultsLevel level;
    return level;
}
} // namespace

void SetResultsLevel(const CResultsLevel& level) { LevelHooks() = level; }
const CResultsLevel& GetResultsLevel() { return LevelHooks(); }

namespace results {

void HideHud() {
    if (LevelHooks().HideAllIndicators)
        LevelHooks().HideAllIndicators(0);
}

void ShowHud() {
    if (LevelHooks().ShowAllIndicators)
        LevelHooks().ShowAllIndicators(0);
}

bool HasHud() { return LevelHooks().HasInterface && LevelHooks().HasInterface(); }

int FocusGameId() {
    if (LevelHooks().GetFocusGameId)
        return LevelHooks().GetFocusGameId();
    CSystemCommand system;
    CGameSettings* settings = system.GetGameSettings();
    return settings ? settings->WatchGroup() : -1;
}

} // namespace results
