#pragma once
// The network session of a game on the local network: before connecting it looks for the LAN's
// hub (a frame at a time, so the program goes on meanwhile) and joins it, or becomes the hub
// when none answers; its lobby step adds the LAN lobby.
#include "round/NetworkSessionShell.h"

class LANSessionShell : public NetworkSessionShell {
public:
    LANSessionShell() { m_ConnectionType = NetService_LAN; }
    void SessionConnect() override {
        if (!m_Network.FindLanHub()) {
            AddState(NETSESSION_CONNECT);
            return;
        }
        NetworkSessionShell::SessionConnect();
    }
    void SessionOpenLobby() override { AddRegisteredLobby(); }
};
