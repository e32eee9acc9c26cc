#include "round/KavrelPlayerControl.h"

KavrelPlayerControl::KavrelPlayerControl(int gameId, int playerIndex) : ComputerPlayerControl(gameId, playerIndex) {}
