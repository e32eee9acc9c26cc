#pragma once
// A direct-IP game this process's program hosts for another machine: a peer on a socket of the
// test's own signs in, joins the open game and sends its golfer; then the round starts.
#include <cstring>
#include <functional>
#include <thread>

#include "app/ScreenIds.h"
#include "interfaces/AIAbility.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/PlayerRecords.h"
#include "program/ProgramFixture.h"
#include "program/RawPeer.h"
#include "round/NetworkSessionShell.h"

namespace vxtest {

class HostedGameTest : public ProgramTest {
protected:
    void TearDown() override {
        AIValues::SetAcceleratePlay(false);
        ProgramTest::TearDown();
    }

    static CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }
    NetworkSessionShell* Session() { return dynamic_cast<NetworkSessionShell*>(Root()->GetSessionShell()); }

    // What the peer's waits run: one frame of the host's program.
    std::function<void()> HostFrame() {
        return [this] {
            RunFrames(1);
            std::this_thread::sleep_for(1ms);
        };
    }

    // The program started, hosting a one-hole stroke game in its direct-IP lobby (its player
    // signed in as host, its computer golfer hostGolfer, computer play sped up); the peer
    // connects, signs in as peerName, joins the open game and sends its human golfer peerGolfer,
    // which the host takes.
    void HostAGameThePeerJoins(const char* host, const char* hostGolfer, RawPeer& peer, const char* peerName,
                               const char* peerGolfer) {
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunFrames(3));
        SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_AI, hostGolfer}});
        Settings()->GameType(PlayGolf_DirectIP);
        Settings()->Login(host);
        AIValues::SetAcceleratePlay(true);
        Root()->StartSession();
        ASSERT_NE(Session(), nullptr);
        NetworkCommand& network = Session()->GetNetwork();
        network.SetHostMode(1);
        network.SetServerAddress("127.0.0.1");
        network.SetServerPort(0);
        ASSERT_TRUE(RunUntil([&] { return Session() && Session()->GetState() == NETSESSION_LOBBY; }, 2000));
        Root()->DeliverSessionMessage(GM_COURSESETTINGSDONE, 0);
        const DWORD port = network.GetListeningPort();
        ASSERT_NE(port, 0u);

        ASSERT_TRUE(peer.Connect(port) && peer.Login(peerName) && peer.JoinTheOpenGame());
        RemotePlayerInfo record;
        record.m_Byte0 = PlayerType_Human;
        record.m_Player.m_RemoteID = peer.Id;
        std::strncpy(record.m_Player.m_Name, peerGolfer, 32);
        ASSERT_TRUE(peer.Write(WireFrame({3, peer.Id}, &record, sizeof record)));
        ASSERT_TRUE(peer.Until([&] { return Session()->GetPlayersReceived() >= 1; }));
    }

    // The host sends the settings and the golfers to every machine and begins the round.
    void BeginTheHostedRound() {
        NetworkCommand& network = Session()->GetNetwork();
        network.SendGameSettings(-1);
        network.SendPlayerList(-1);
        Root()->AddState(Screen_BeginRound);
    }
};

} // namespace vxtest
