#pragma once
// The network session of a game joined by the host's address: its lobby step adds the
// direct-IP lobby.
#include "round/NetworkSessionShell.h"

class DirectIPSessionShell : public NetworkSessionShell {
public:
    DirectIPSessionShell() { m_ConnectionType = NetService_DirectIP; }
    void SessionOpenLobby() override { AddRegisteredLobby(); }
};
