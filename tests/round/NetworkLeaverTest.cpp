// A player who leaves a network game takes his golfers with him: before the round his golfers
// and his lists go (a player who comes back brings one list), and in the round a golfer whose
// machine is no longer in the game is passed as a leaver, and the player is told.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/TestSupport.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/PlayerReference.h"
#include "libs/engine/NetworkServer.h"
#include "platform/Clock.h"
#include "round/DirectIPSessionShell.h"
#include "round/NetworkSessionShell.h"
#include "round/RoundTestFixture.h"

using namespace roundtest;

namespace {

constexpr int JoinRequestCode = 1069;

// A session whose round is under way here (the level's part is not what these tests look at).
class RoundHereSession : public DirectIPSessionShell {
public:
    bool IsRoundHere() const override { return RoundHere; }
    bool RoundHere = false;
};

class NetworkLeaverTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        NetworkCommand::SetSessionIds(-1, -1);
        ASSERT_TRUE(m_Server.Start("127.0.0.1", 0));
        m_Server.SetHashIterations(1);
        for (const char* login : {"Hal", "Cy"})
            m_Server.AddAccount(login, "");
    }
    void TearDown() override {
        for (auto& machine : m_Machines)
            machine->DestroyConnection();
        if (m_Session)
            m_Root->RemoveChild(m_Session);
        NetworkCommand::SetSessionIds(-1, -1);
        RoundTest::TearDown();
    }
    // Real time for the sockets until done holds (scaled by WallLimit).
    static bool WaitFor(const std::function<bool()>& done, int milliseconds = 3000) {
        const auto end = std::chrono::steady_clock::now() + vxtest::WallLimit(std::chrono::milliseconds(milliseconds));
        while (std::chrono::steady_clock::now() < end) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Hal's session, logged in to the hub, hosting the game "Links".
    void HostTheGame() {
        m_Settings->Login("Hal");
        m_Session = new RoundHereSession;
        m_Root->AddChild(m_Session);
        NetworkCommand& network = m_Session->GetNetwork();
        network.SetHostMode(0);
        network.SetServerAddress("127.0.0.1");
        network.SetServerPort(m_Server.GetPort());
        ASSERT_TRUE(WaitFor([&] {
            m_Root->ProcessChild(m_Session);
            return m_Session->GetState() == NETSESSION_LOBBY;
        })) << "the session reached the lobby";
        ASSERT_EQ(network.CreateGame("Links", "", 0), 1u);
        ASSERT_TRUE(WaitFor([&] { return m_Session->IsHost() && network.GetNumberOfPlayers() == 1; }));
    }
    // Another machine logs in as Cy, asks to join and is let in: its id.
    int CyJoins() {
        auto machine = std::make_unique<NetworkCommand>();
        machine->CreateConnection(static_cast<NETSERVICE>(NetService_DirectIP));
        machine->SetHostMode(0);
        machine->SetServerAddress("127.0.0.1");
        machine->SetServerPort(m_Server.GetPort());
        EXPECT_EQ(machine->Connect(nullptr, 0), 1);
        machine->Login("Cy", "", 0);
        EXPECT_TRUE(WaitFor([&] { return machine->IsAuthenticated(); }));
        const int asked = m_Root->Count(JoinRequestCode);
        EXPECT_EQ(machine->SendGameJoin(), 1u);
        const int id = machine->GetClientId(-1);
        NetworkCommand& host = m_Session->GetNetwork();
        EXPECT_TRUE(Drain([&] { return m_Root->Count(JoinRequestCode) > asked; })) << "Hal was asked";
        EXPECT_EQ(host.JoinAccept(id), 1u);
        EXPECT_TRUE(WaitFor([&] { return host.GetNumberOfPlayers() == 2 && machine->GetNumberOfPlayers() == 2; }));
        m_Machines.push_back(std::move(machine));
        return id;
    }
    NetworkCommand& Cy() { return *m_Machines.back(); }
    // The session drains its messages until done holds.
    bool Drain(const std::function<bool()>& done) {
        return WaitFor([&] {
            m_Session->DrainNetworkMessages();
            return done();
        });
    }
    // Cy's list of golfers (this process's own golfers, sent as his) reaches Hal's session.
    bool CySendsHisList() {
        const int before = m_Root->Count(GM_NET_PLAYERLIST);
        return Cy().SendPlayerList(m_Session->GetNetwork().GetHostId()) == 1 &&
               Drain([&] { return m_Root->Count(GM_NET_PLAYERLIST) > before; });
    }
    // The golfers of the list that are another machine's: "name@machine|", in order.
    static std::string RemoteGolfers(PlayerReferenceArray* golfers) {
        std::string text;
        for (PlayerReference* entry : *golfers)
            if (CPlayer* golfer = entry ? entry->GetPlayer() : nullptr; golfer && golfer->IsRemote())
                text += std::string(golfer->GetName()) + "@" + std::to_string(golfer->GetRemoteID()) + "|";
        return text;
    }

    CNetworkServer m_Server;
    RoundHereSession* m_Session = nullptr;
    std::vector<std::unique_ptr<NetworkCommand>> m_Machines;
};

// Cy joins and his list comes; he leaves before the round (one of his golfers among the
// available ones, as a full page puts them): his golfers and his list go with him, without a
// word. He comes back on a new connection and brings one list: his golfers once, counted once.
TEST_F(NetworkLeaverTest, AMachineThatLeavesBeforeTheRoundTakesItsGolfersAndListsWithIt) {
    AddGolfer(PlayerType_Human, "Cy Marsh");
    ASSERT_NO_FATAL_FAILURE(HostTheGame());
    const int first = CyJoins();
    ASSERT_TRUE(CySendsHisList());
    ASSERT_TRUE(CySendsHisList()) << "his page's list, after the one the join asked for";
    EXPECT_EQ(m_Session->GetPlayersReceived(), 2);
    auto* aside = new PlayerReference(PlayerType_RemoteHuman);
    aside->GetPlayer()->SetName("Cy Marsh");
    aside->GetPlayer()->SetRemoteID(first);
    m_Settings->GetAvailablePlayers()->push_back(aside);
    const std::string his = "Cy Marsh@" + std::to_string(first) + "|";
    ASSERT_EQ(RemoteGolfers(m_Settings->GetSelectedPlayers()), his);

    const int leaving = m_Root->Count(GM_NET_PLAYERLEAVING);
    Cy().Disconnect();
    ASSERT_TRUE(Drain([&] { return m_Root->Count(GM_NET_PLAYERLEAVING) > leaving; }));
    EXPECT_EQ(RemoteGolfers(m_Settings->GetSelectedPlayers()), "");
    EXPECT_EQ(RemoteGolfers(m_Settings->GetAvailablePlayers()), "");
    EXPECT_EQ(m_Session->GetPlayersReceived(), 0);
    EXPECT_TRUE(m_Boxes.empty()) << m_Boxes.front().Text;
    ASSERT_EQ(m_Settings->GetSelectedPlayers()->size(), 1u) << "Hal's own golfer stays";

    const int second = CyJoins();
    ASSERT_NE(second, first);
    ASSERT_TRUE(CySendsHisList());
    EXPECT_EQ(RemoteGolfers(m_Settings->GetSelectedPlayers()), "Cy Marsh@" + std::to_string(second) + "|");
    EXPECT_EQ(m_Session->GetPlayersReceived(), 1);
}

// In the round, a golfer whose machine is not a player of the game (his golfers came from a
// connection that is gone) holds the round only for the grace: then he is passed as a leaver,
// quit and gone, and the player is told with the golfer's name (his machine has none). A golfer
// whose machine is in the game is never touched.
TEST_F(NetworkLeaverTest, InTheRoundAGolferWhoseMachineIsNotInTheGameIsPassedAfterTheGrace) {
    AddGolfer(PlayerType_Human, "Hal Brody");
    ASSERT_NO_FATAL_FAILURE(HostTheGame());
    const int cy = CyJoins();
    CPlayer* present = AddGolfer(PlayerType_RemoteHuman, "Cy Marsh");
    present->SetRemoteID(cy);
    CPlayer* ghost = AddGolfer(PlayerType_RemoteHuman, "Zeltu Harvo");
    ghost->SetRemoteID(cy + 4242);
    NetworkCommand& network = m_Session->GetNetwork();
    network.SendGameValidate();
    ASSERT_TRUE(WaitFor([&] { return network.IsGameInProgress(); }));

    // Not before the round is here, nor within the grace.
    m_Session->SessionUpdate();
    platform::AdvanceClock(NetworkSessionShell::GoneMachineGrace * 2);
    m_Session->SessionUpdate();
    EXPECT_TRUE(m_Boxes.empty());
    m_Session->RoundHere = true;
    m_Session->SessionUpdate();
    platform::AdvanceClock(NetworkSessionShell::GoneMachineGrace - 1);
    m_Session->SessionUpdate();
    EXPECT_TRUE(m_Boxes.empty()) << m_Boxes.front().Text;
    EXPECT_FALSE(ghost->GoneFromGame());

    platform::AdvanceClock(1);
    m_Session->SessionUpdate();
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_EQ(m_Boxes[0].Text, "Zeltu Harvo " + TextOfId(27430));
    EXPECT_EQ(m_Boxes[0].Title, TextOfId(27402));
    EXPECT_TRUE(ghost->GoneFromGame());
    EXPECT_TRUE(ghost->IsQuitter());
    EXPECT_FALSE(present->GoneFromGame());
    EXPECT_FALSE(m_Session->IsPresenceRequired());

    // Once passed, he is not passed again.
    platform::AdvanceClock(NetworkSessionShell::GoneMachineGrace * 2);
    m_Session->SessionUpdate();
    EXPECT_EQ(m_Boxes.size(), 1u);
    EXPECT_FALSE(present->GoneFromGame());
}

} // namespace
