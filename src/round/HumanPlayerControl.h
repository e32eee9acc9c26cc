#pragma once
// A human golfer playing on this machine.
#include "round/LocalControlShell.h"

class HumanPlayerControl : public LocalControlShell {
public:
    HumanPlayerControl(int gameId, int playerIndex);

    int GetControlType() override { return ControlType_Human; }

protected:
    POINT m_DragStart{};     // the cursor when a drag of the golfer began
    std::int32_t m_WalkSideways = 0;
    std::int32_t m_WalkForward = 0;
};
