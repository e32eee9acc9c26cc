// Two machines play one network round on 127.0.0.1: the host in this process, the client in a
// second process of this executable. The test plays the lobby's and set-up screens' part with
// the messages and engine calls they use; each machine has one computer golfer, one group, two
// holes (one in the LAN case), accelerated play. Both finish with the same cards, the client
// plays in the host's wind, swings, synchronise and hole-out records cross both ways, and each
// machine sends its final result after the game is scored.
#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ScreenIds.h"
#include "interfaces/AIAbility.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerReference.h"
#include "program/ProgramFixture.h"
#include "program/TwoMachines.h"
#include "round/NetworkSessionShell.h"
#include "round/PlayerControlShell.h"

namespace vxtest {
namespace {

using namespace std::chrono_literals;

class TwoMachineRoundTest : public ProgramTest {
protected:
    void TearDown() override {
        PlayerControlShell::SetPacketWatcher({});
        NetworkSessionShell::SetDrainWatcher({});
        AIValues::SetAcceleratePlay(false);
        ProgramTest::TearDown();
    }

    static CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }
    NetworkSessionShell* Session() { return dynamic_cast<NetworkSessionShell*>(Root()->GetSessionShell()); }

    // One computer golfer of this machine on our course, holes 1 and 2, watched; the session of
    // the game type started and pointed at the host (or hosting).
    bool OpenSession(PLAYGOLFTYPE type, const char* golfer, bool host, DWORD port) {
        SetUpLocalRound(TypeOfPlay_1, 1, m_LastHole, 0, {{PlayerType_AI, golfer}});
        Settings()->GameType(type);
        Settings()->Login(golfer);
        AIValues::SetAcceleratePlay(true);
        Root()->StartSession();
        NetworkSessionShell* session = Session();
        if (!session)
            return false;
        session->GetNetwork().SetHostMode(host ? 1 : 0);
        session->GetNetwork().SetServerAddress("127.0.0.1");
        session->GetNetwork().SetServerPort(port);
        PlayerControlShell::SetPacketWatcher([this](const NetworkPacket& packet) { ++m_Sent[packet.GetType()]; });
        NetworkSessionShell::SetDrainWatcher([this](const MessageInput& message) { ++m_Received[message.Code]; });
        return RunUntil([&] { return Session() && Session()->GetState() == NETSESSION_LOBBY; }, 2000);
    }
    // Frames with a little real time for the sockets.
    bool RunNetworkUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (done())
                return true;
            if (!RunFrames(1))
                return false;
            NoteFrame();
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
    // What this machine saw: the session's final result after the scoring, the packets that
    // arrived, the cards once the game is over.
    void NoteFrame() {
        NetworkSessionShell* session = Session();
        if (session && session->GetState() == NETSESSION_GAMEFINAL && RootMessageCount(GM_GAMESCORED) > 0)
            m_FinalAfterScore = true;
        if (m_Cards.empty() && Took(Screen_EndOfGame)) {
            for (PlayerReference* golfer : *Settings()->GetSelectedPlayers()) {
                CPlayer* player = golfer->GetPlayer();
                std::ostringstream card;
                for (int hole = 1; hole <= m_LastHole; ++hole)
                    card << (hole > 1 ? "," : "") << player->GetAdjustedStrokes(hole, false);
                m_Cards[player->GetName()] = card.str();
            }
            // The wind the round ended in.
            CGameCommand game(0);
            game.Select(0);
            float direction = 0.0f, speed = 0.0f;
            game.GetWind(direction, speed);
            std::ostringstream wind;
            wind << direction << ":" << speed;
            m_Wind = wind.str();
        }
    }
    TwoMachines::Values Report() {
        TwoMachines::Values values;
        for (const auto& [name, card] : m_Cards)
            values["card." + name] = card;
        for (DWORD type : {PKT_SWING, PKT_SYNCHRONIZE, PKT_HOLEOUT}) {
            values["sent." + std::to_string(type)] = std::to_string(m_Sent[type]);
            values["received." + std::to_string(type)] = std::to_string(m_Received[static_cast<int>(type)]);
        }
        values["final"] = m_FinalAfterScore ? "1" : "0";
        values["wind"] = m_Wind;
        values["received.wind"] = std::to_string(m_Received[PKT_WIND]);
        return values;
    }

    // The client: joins the host's game, sends its golfers, waits for the host's settings and
    // golfers, starts the round and plays it to its end.
    void RunClient(PLAYGOLFTYPE type) {
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunFrames(3));
        AddProbe();
        ASSERT_TRUE(OpenSession(type, "Cy", false, static_cast<DWORD>(TwoMachines::IntValue("port"))));
        Root()->DeliverSessionMessage(GM_PLAYERLISTSENT, 0);
        ASSERT_TRUE(RunNetworkUntil([&] { return m_Received[GM_NET_GAMESETTINGS] > 0 && Settings()->GetSelectedPlayers()->size() == 2; },
                                    20s));
        Root()->AddState(Screen_BeginRound);
        RunNetworkUntil([&] { return Took(Screen_EndOfGame) && !m_Cards.empty() && m_FinalAfterScore; }, 90s);
        TwoMachines::WriteReport(Report());
    }

    // The host: hosts, creates the game, starts the client, takes its golfers, sends the settings
    // and the golfers, starts the round and plays it to its end while the client does.
    void RunHost(PLAYGOLFTYPE hostType, PLAYGOLFTYPE clientType) {
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunFrames(3));
        AddProbe();
        ASSERT_TRUE(OpenSession(hostType, "Hal", true, 0));
        Root()->DeliverSessionMessage(GM_COURSESETTINGSDONE, 0);
        const DWORD port = Session()->GetNetwork().GetListeningPort();
        ASSERT_NE(port, 0u);
        TwoMachines client;
        ASSERT_TRUE(client.StartClient({{"port", std::to_string(port)}, {"type", std::to_string(clientType)}}));
        ASSERT_TRUE(RunNetworkUntil([&] { return Session()->GetPlayersReceived() >= 1; }, 60s));
        ASSERT_EQ(Settings()->GetSelectedPlayers()->size(), 2u);
        NetworkCommand& network = Session()->GetNetwork();
        network.SendGameSettings(-1);
        network.SendPlayerList(-1);
        Root()->AddState(Screen_BeginRound);
        RunNetworkUntil([&] { return Took(Screen_EndOfGame) && !m_Cards.empty() && m_FinalAfterScore; }, 90s);
        // The client ends by itself; the host's frames run on while it does.
        const bool ended = client.WaitClient([&] {
            RunFrames(1);
            std::this_thread::sleep_for(1ms);
        }, 30s);
        ASSERT_TRUE(ended) << "the client overran and was ended";
        EXPECT_EQ(client.ClientExitCode(), 0);
        const TwoMachines::Values mine = Report();
        const TwoMachines::Values theirs = client.ReadReport();
        ASSERT_FALSE(theirs.empty()) << "the client wrote no report";
        for (const char* name : {"Hal", "Cy"}) {
            const std::string key = std::string("card.") + name;
            ASSERT_TRUE(mine.count(key)) << key;
            EXPECT_EQ(mine.at(key), theirs.count(key) ? theirs.at(key) : "") << key;
        }
        for (DWORD type : {PKT_SWING, PKT_SYNCHRONIZE, PKT_HOLEOUT}) {
            const std::string sent = "sent." + std::to_string(type), received = "received." + std::to_string(type);
            EXPECT_GT(std::stoi(mine.at(sent)), 0) << sent;
            EXPECT_GT(std::stoi(mine.at(received)), 0) << received;
            EXPECT_GT(std::stoi(theirs.count(sent) ? theirs.at(sent) : "0"), 0) << "client " << sent;
            EXPECT_GT(std::stoi(theirs.count(received) ? theirs.at(received) : "0"), 0) << "client " << received;
        }
        EXPECT_EQ(mine.at("final"), "1");
        EXPECT_EQ(theirs.count("final") ? theirs.at("final") : "", "1");
        EXPECT_EQ(theirs.count("wind") ? theirs.at("wind") : "", mine.at("wind")) << "the client plays in the host's wind";
        EXPECT_GT(std::stoi(theirs.count("received.wind") ? theirs.at("received.wind") : "0"), 0);
        EXPECT_EQ(mine.at("received.wind"), "0") << "nobody sends the host a wind";
    }

    void Run(PLAYGOLFTYPE hostType, PLAYGOLFTYPE clientType, int lastHole) {
        m_LastHole = lastHole;
        if (TwoMachines::IsClient())
            RunClient(static_cast<PLAYGOLFTYPE>(TwoMachines::IntValue("type", clientType)));
        else
            RunHost(hostType, clientType);
    }

    std::map<DWORD, int> m_Sent;
    std::map<int, int> m_Received;
    std::map<std::string, std::string> m_Cards;
    std::string m_Wind;
    int m_LastHole = 2;
    bool m_FinalAfterScore = false;
};

TEST_F(TwoMachineRoundTest, DirectIP) {
    Run(PlayGolf_DirectIP, PlayGolf_DirectIP, 2);
}

// The LAN host and client sessions; one hole keeps the case short.
TEST_F(TwoMachineRoundTest, LAN) {
    Run(PlayGolf_LAN, PlayGolf_LANClient, 1);
}

} // namespace
} // namespace vxtest
