#pragma once
// What the results screens need of the running round: its HUD (hide and show every panel), found
// as the in-round pop-ups find it, and the game in focus, as the round's level has it.
// Without a round the HUD steps are skipped and the focus game is the watched group.
namespace results {
// Every panel of the HUD hidden at once, the overhead view and the grid with them.
void HideHud();
// Every panel shown again at once.
void ShowHud();
// True while the round has a HUD (the scorecard's fade messages go only then).
bool HasHud();
int FocusGameId();
} // namespace results
