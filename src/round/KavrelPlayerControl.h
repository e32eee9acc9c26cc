#pragma once
// A computer golfer whose swing the engine's alternative swing model makes. Nothing creates it.
#include "round/ComputerPlayerControl.h"

class KavrelPlayerControl : public ComputerPlayerControl {
public:
    KavrelPlayerControl(int gameId, int playerIndex);

    int GetControlType() override { return ControlType_Kavrel; }
    void PlayerSwing() override;
};
