#pragma once
// A golfer played on another machine of a network game: his turn is replayed from the packets
// that machine sends.
#include "round/PlayerControlShell.h"

class RemotePlayerControl : public PlayerControlShell {
public:
    RemotePlayerControl(int gameId, int playerIndex);

    int GetControlType() override { return ControlType_Remote; }
    // Keeps a copy of the record until the synchronise step applies it.
    void QueueSynchronize(const PlayerInformation& information) override;
    // Discards the queued records, then the common reset.
    void ResetStates() override;
    // A remote golfer is placed by his own machine.
    void CalculateIdealPosition(APosition position, bool moveBall, bool allowMove) override;
};
