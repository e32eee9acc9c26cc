#include "round/ComputerPlayerControl.h"

ComputerPlayerControl::ComputerPlayerControl(int gameId, int playerIndex) : LocalControlShell(gameId, playerIndex) {}

void ComputerPlayerControl::CalculateIdealPosition(APosition, bool, bool) {}
