#pragma once
// What the results screens need of the running level: its HUD (hide and show every panel) and
// the game in focus. The round's level shell supplies them once it runs (SetResultsLevel);
// without a level the HUD steps are skipped and the focus game is the watched group.
#include <boost/function.hpp>

struct CResultsLevel {
    // Null members: no HUD.
    boost::function<void(int milliseconds)> HideAllIndicators;
    boost::function<void(int milliseconds)> ShowAllIndicators;
    // Empty: no level; the watched group stands in.
    boost::function<int()> GetFocusGameId;
    // True while the level has a HUD (the scorecard's fade messages go only then).
    boost::function<bool()> HasInterface;
};

void SetResultsLevel(const CResultsLevel& level);
const CResultsLevel& GetResultsLevel();

namespace results {
void HideHud();
void ShowHud();
bool HasHud();
int FocusGameId();
} // namespace results

