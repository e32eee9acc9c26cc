#include "round/LocalControlShell.h"

LocalControlShell::LocalControlShell(int gameId, int playerIndex) : PlayerControlShell(gameId, playerIndex) {}

void LocalControlShell::RequestSwing(const SWINGINFO_MSG&) {}

// The swing goes to the other players with the local kinds' own steps.
void LocalControlShell::SendRemoteSwing(SWINGINFO_MSG*) {}
