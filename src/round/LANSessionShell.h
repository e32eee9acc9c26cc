#pragma once
// The network session of a game on the local network: its lobby step adds the LAN lobby.
#include "round/NetworkSessionShell.h"

class LANSessionShell : public NetworkSessionShell {
public:
    LANSessionShell() { m_ConnectionType = NetService_LAN; }
    void SessionOpenLobby() override { AddRegisteredLobby(); }
};
