#pragma once
// A computer golfer simulated on this machine.
#include "round/LocalControlShell.h"

class ComputerPlayerControl : public LocalControlShell {
public:
    ComputerPlayerControl(int gameId, int playerIndex);

    int GetControlType() override { return ControlType_Computer; }
    // A computer golfer is not moved to an ideal position.
    void CalculateIdealPosition(APosition position, bool moveBall, bool allowMove) override;
};
