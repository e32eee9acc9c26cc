#pragma once
// The base of the golfers played on this machine (human and computer): it takes no swing from
// the network and is the engine's swing callback, through which the swing goes to the other
// players.
#include "interfaces/NetworkPacket.h"
#include "round/PlayerControlShell.h"

class LocalControlShell : public PlayerControlShell, public SwingMessageCallBackC {
public:
    LocalControlShell(int gameId, int playerIndex);

    // A golfer played here takes no swing from the network: the record is ignored.
    void RequestSwing(const SWINGINFO_MSG& swing) override;
    void SendRemoteSwing(SWINGINFO_MSG* swing) override;
};
