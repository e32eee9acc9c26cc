// A network player whose window loses the input focus for longer than the network's time-outs
// stays in his game: the inactive loop still serves the session's link (keep-alives answered,
// what comes read in), in the lobby as a client of a hub that hears nothing else from him, and in
// a round as the host whose hub the other machine hears from. So does one who leaves a blocking
// box (a join question) waiting that long, while another player leaves and signs in again. One virtual clock runs the program
// and the other end, so the time-outs pass as they would on the machines' clocks.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/ScreenIds.h"
#include "interfaces/AIAbility.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "libs/engine/Hub.h"
#include "platform/Clock.h"
#include "platform/HeadlessBackend.h"
#include "program/HostedGame.h"
#include "program/RemoteGolfer.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/NetworkSessionShell.h"
#include "round/PlayerControlShell.h"

namespace vxtest {
namespace {

using namespace std::chrono_literals;

// Longer than every time-out of a link: the hub's and a client's silence (30 s) and the hub's
// unread bytes (30 s).
constexpr DWORD AwayMs = 45000;

class InactiveNetworkTest : public HostedGameTest {
protected:
    void TearDown() override {
        platform::SetIdleHook({});
        NetworkSessionShell::SetDrainWatcher({});
        HostedGameTest::TearDown();
    }

    // The window loses the focus for AwayMs of the clock; whileAway runs each time the inactive
    // loop waits (the other machine's turn). Returns once a frame ran again.
    bool StayAway(const std::function<void()>& whileAway) {
        const DWORD start = GetTickCount();
        platform::SetIdleHook([=] {
            whileAway();
            if (static_cast<DWORD>(GetTickCount() - start) >= AwayMs)
                platform::InjectActivateApp(true);
        });
        platform::InjectActivateApp(false);
        const bool ran = RunFrames(1);
        platform::SetIdleHook({});
        return ran && Frame()->IsActive() && GetTickCount() - start >= AwayMs;
    }
    // The session's lost connections and leavers, and the boxes, as the player would see them.
    void ExpectStillInTheGame(const char* where) {
        SCOPED_TRACE(where);
        EXPECT_TRUE(Boxes.empty()) << Boxes.front().Text;
        EXPECT_EQ(m_Received[GM_NET_CONNECTIONLOST], 0) << "the connection was lost";
        EXPECT_EQ(m_Received[GM_NET_PLAYERLEAVING], 0) << "a player was dropped";
        EXPECT_FALSE(Took(Screen_RoundFinished));
        ASSERT_NE(Session(), nullptr);
        EXPECT_TRUE(Session()->GetNetwork().IsValidConnection());
    }

    // The program started, Cy signed in as the client of a hub on loopback that holds the host's
    // own member Hal, and in its lobby; what the session drains is counted.
    void EnterTheLobbyOf(engine::net::Hub& hub) {
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunFrames(3));
        ASSERT_TRUE(hub.Listen("127.0.0.1", 0));
        hub.AddLocalMember("Hal", [](std::unique_ptr<NetworkPacket>) {});

        SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_AI, "Cy"}});
        Settings()->GameType(PlayGolf_DirectIP);
        Settings()->Login("Cy");
        Root()->StartSession();
        ASSERT_NE(Session(), nullptr);
        NetworkCommand& network = Session()->GetNetwork();
        network.SetHostMode(0);
        network.SetServerAddress("127.0.0.1");
        network.SetServerPort(hub.Port());
        NetworkSessionShell::SetDrainWatcher([this](const MessageInput& message) { ++m_Received[message.Code]; });
        ASSERT_TRUE(RunNetworkUntil([&] { return Session() && Session()->GetState() == NETSESSION_LOBBY; }, 10s,
                                    [&] { hub.Poll(); }));
    }

    std::map<int, int> m_Received;
};

// In the lobby, as the client of a hub that is served all along (the host's machine): the hub
// hears the inactive program answer its keep-alives and keeps him; back in front, the lobby
// takes what came meanwhile.
TEST_F(InactiveNetworkTest, AClientAwayLongerThanTheHubsTimeOutStaysInTheLobby) {
    engine::net::Hub hub(engine::net::Hub::Options{});
    ASSERT_NO_FATAL_FAILURE(EnterTheLobbyOf(hub));
    ASSERT_TRUE(RunNetworkUntil([&] { return hub.MemberCount() == 2 && Session()->GetNetwork().GetNumberOfPlayersInRoom(nullptr) == 2; },
                                10s, [&] { hub.Poll(); }));

    ASSERT_TRUE(StayAway([&] { hub.Poll(); }));
    ASSERT_EQ(hub.MemberCount(), 2) << "the hub dropped the inactive player";
    // Back in front, the lobby goes on: a newcomer is listed.
    RawPeer ola([&] {
        RunFrames(1);
        hub.Poll();
        std::this_thread::sleep_for(1ms);
    });
    ASSERT_TRUE(ola.Connect(static_cast<DWORD>(hub.Port())) && ola.Login("Ola"));
    EXPECT_TRUE(ola.Until([&] { return Session() && Session()->GetNetwork().GetNumberOfPlayersInRoom(nullptr) == 3; }));
    ASSERT_NE(Session(), nullptr) << "the session ended";
    EXPECT_LT(Session()->FindState(NETSESSION_ERROR, false), 0);
    EXPECT_LT(Session()->FindState(NETSESSION_DISCONNECT, false), 0);
    ExpectStillInTheGame("the lobby");
}

// In a round, as the host: the other machine (a peer on a socket of the test's own) waits for
// its golfer's turn while the host's window is elsewhere. It keeps hearing the host within its
// silence limit and its own keep-alives are answered; back in front, the round goes on with it.
TEST_F(InactiveNetworkTest, AHostAwayLongerThanTheClientsTimeOutKeepsTheRound) {
    NetworkSessionShell::SetDrainWatcher([this](const MessageInput& message) { ++m_Received[message.Code]; });
    RawPeer peer(HostFrame());
    ASSERT_NO_FATAL_FAILURE(HostAGameThePeerJoins("Hal", "Hal", peer, "Mal", "Mal"));
    NetworkCommand& network = Session()->GetNetwork();
    BeginTheHostedRound();
    // The round waits on Mal's turn (his machine says nothing) once Hal has teed off.
    auto malsTurn = [&] { return network.IsGameInProgress() && vxtest::IsRemoteGolfersTurn(Session()); };
    ASSERT_TRUE(peer.Until(malsTurn, 30s)) << "Mal's turn never came";

    // Away: the peer reads what the host sends (answering its asks), asks the host for a word
    // each 10 s of the clock, and notes the longest span it heard nothing.
    const std::vector<BYTE> ask = WireFrame({Wire_KeepAlive, peer.Id, 1}, nullptr, 0);
    std::size_t heard = peer.Types().size();
    DWORD lastHeard = GetTickCount(), lastAsked = GetTickCount(), longestSilence = 0;
    int asks = 0;
    ASSERT_TRUE(StayAway([&] {
        const DWORD now = GetTickCount();
        const std::size_t frames = peer.Types().size();
        if (frames > heard) {
            heard = frames;
            lastHeard = now;
        }
        longestSilence = std::max<DWORD>(longestSilence, now - lastHeard);
        if (now - lastAsked >= 10000) {
            EXPECT_TRUE(peer.Write(ask));
            lastAsked = now;
            ++asks;
        }
    }));
    EXPECT_GE(asks, 4);
    EXPECT_LT(longestSilence, engine::net::PeerTimeoutMs) << "the other machine would have dropped the host";
    EXPECT_FALSE(peer.Closed()) << "the host's hub dropped the peer";

    // Back in front: still Mal's turn, and his machine is still in the game.
    ASSERT_TRUE(RunFrames(20));
    EXPECT_TRUE(malsTurn());
    PlayerCommand golfer;
    ASSERT_TRUE(golfer.SelectRemotePlayer(peer.Id));
    EXPECT_FALSE(golfer.IsSuspended());
    EXPECT_FALSE(golfer.IsGone());
    ExpectStillInTheGame("the round");
}

// The names of the players in this machine's room, as its lobby page lists them.
std::vector<std::string> InactiveLobbyNames(NetworkCommand& network) {
    std::vector<std::string> names;
    char name[64] = {};
    for (int i = 0; network.GetRoomPlayerName(name, i); ++i)
        names.emplace_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

// A blocking box in the lobby (the join question a host is asked) that the player leaves
// waiting for longer than the hub's time-out, while another player leaves the lobby and signs in
// again: the hub keeps hearing this machine, and once the box is answered both lists agree.
TEST_F(InactiveNetworkTest, APlayerWhoLeavesABlockingBoxWaitingStaysListedWhileAnotherSignsInAgain) {
    engine::net::Hub hub(engine::net::Hub::Options{});
    ASSERT_NO_FATAL_FAILURE(EnterTheLobbyOf(hub));
    NetworkCommand& network = Session()->GetNetwork();
    const auto hubOnly = [&] {
        hub.Poll();
        std::this_thread::sleep_for(1ms);
    };
    auto ola = std::make_unique<RawPeer>(hubOnly);
    ASSERT_TRUE(ola->Connect(static_cast<DWORD>(hub.Port())) && ola->Login("Ola"));
    const std::vector<std::string> all = {"Cy", "Hal", "Ola"};
    ASSERT_TRUE(RunNetworkUntil([&] { return InactiveLobbyNames(network) == all; }, 10s, [&] {
        hub.Poll();
        ola->Read();
    }));

    // The box waits while the clock runs past the time-out; meanwhile Ola leaves and comes back.
    const std::string question = "Ola would like to join your game.";
    const DWORD start = GetTickCount();
    bool left = false, back = false;
    Answer = [&](const ShownBox& box) {
        if (box.Text != question)
            return 1;
        platform::AdvanceClock(50);
        hub.Poll();
        const DWORD waited = GetTickCount() - start;
        if (!left && waited >= 5000) {
            ola.reset();
            left = true;
        } else if (left && !back && waited >= 10000) {
            ola = std::make_unique<RawPeer>(hubOnly);
            back = ola->Connect(static_cast<DWORD>(hub.Port())) && ola->Login("Ola");
            EXPECT_TRUE(back) << "Ola could not sign in again";
        }
        if (ola)
            ola->Read();
        return waited >= AwayMs ? 6 : 0;
    };
    bool asked = false;
    OnFrame = [&](std::uint64_t) {
        if (!asked) {
            asked = true;
            CErrorCommand().ShowBlocked(question.c_str(), 32100, 4);
        }
    };
    ASSERT_TRUE(RunFrames(1));
    OnFrame = {};
    Answer = {};
    ASSERT_TRUE(asked && back);
    EXPECT_GE(GetTickCount() - start, AwayMs);
    EXPECT_EQ(hub.MemberCount(), 3) << "the hub dropped the player whose box waited";

    // The lobby goes on: both machines list the three players.
    EXPECT_TRUE(RunNetworkUntil([&] { return InactiveLobbyNames(network) == all; }, 10s, [&] {
        hub.Poll();
        ola->Read();
    })) << InactiveLobbyNames(network).size() << " listed";
    ASSERT_NE(Session(), nullptr) << "the session ended";
    EXPECT_TRUE(network.IsValidConnection());
    EXPECT_EQ(m_Received[GM_NET_CONNECTIONLOST], 0) << "the connection was lost";
    EXPECT_LT(Session()->FindState(NETSESSION_ERROR, false), 0);
    EXPECT_LT(Session()->FindState(NETSESSION_DISCONNECT, false), 0);
    EXPECT_TRUE(std::all_of(Boxes.begin(), Boxes.end(), [&](const ShownBox& box) { return box.Text == question; }))
        << Boxes.back().Text;
}

} // namespace
} // namespace vxtest
