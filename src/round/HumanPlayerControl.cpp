#include "round/HumanPlayerControl.h"

HumanPlayerControl::HumanPlayerControl(int gameId, int playerIndex) : LocalControlShell(gameId, playerIndex) {}
