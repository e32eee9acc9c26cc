#pragma once
// The base of the golfers played on this machine (human and computer): it takes no swing from
// the network and is the engine's swing callback, through which the swing goes to the other
// players; after each shot, drop and hole-out it tells them the golfer's state, and it asks
// the user before conceding.
#include "interfaces/NetworkPacket.h"
#include "round/PlayerControlShell.h"

class LocalControlShell : public PlayerControlShell, public SwingMessageCallBackC {
public:
    LocalControlShell(int gameId, int playerIndex);

    // A golfer played here takes no swing from the network: the record is ignored.
    void RequestSwing(const SWINGINFO_MSG& swing) override;
    // The golfer's current swing record to the other players (packet 10), during the swing.
    void SendRemoteSwing(SWINGINFO_MSG* swing) override;
    // The golfer's state after a shot to the other players (packet 37).
    void SendSynchronize() override;

    void PlayerStartHole() override;
    void PlayerNewTurn() override;
    void PlayerConcede() override;
    void PlayerHoleOut() override;
    void PlayerMissedBall() override;
    void PlayerDropBall() override;
    void PlayerCancelDrop() override;
    void PlayerBallAtRest() override;
    void PlayerShotComplete() override;

protected:
    // Waits for the golfer's body and ball to come to rest.
    void WaitForBodyAndBall();
};
