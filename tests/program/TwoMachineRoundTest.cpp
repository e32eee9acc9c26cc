// Two machines play one network round on 127.0.0.1: the host in this process, the client in a
// second process of this executable. By direct IP each machine logs in by clicks on the login
// page (alias, direct IP, host or join at the host's address) and so reaches its lobby; the test
// plays the rest of the lobby's and the set-up screens' part (and, on a LAN, the login's) with
// the messages and engine calls they use; each machine has one computer golfer, one group, two
// holes (one in the LAN case), accelerated play. Both finish with the same cards, the client
// plays in the host's wind, swings, synchronise and hole-out records cross both ways, and each
// machine sends its final result after the game is scored.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility> // before boost.asio, which uses std::exchange without including it
#include <vector>
#include <utility>


#include "app/ScreenIds.h"
#include "ingame/ChatShell.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animator.h"
#include "interfaces/AIAbility.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Body.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/RegEntry.h"
#include "interfaces/RemoteMessage.h"
#include "interfaces/Stats.h"
#include "lobby/LoginShell.h"
#include "lobby/NetworkLobbies.h"
#include "platform/Backend.h"
#include "platform/HeadlessBackend.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "program/ProgramFixture.h"
#include "program/RemoteGolfer.h"
#include "program/TwoMachines.h"
#include "round/CameraShell.h"
#include "round/NetworkSessionShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "shell/DialogScreen.h"
#include "shell/MessageBox.h"
#include "shell/controls/EditTextShell.h"

namespace vxtest {
namespace {

using namespace std::chrono_literals;

class TwoMachineRoundTest : public ProgramTest {
protected:
    void TearDown() override {
        platform::SetIdleHook({});
        PlayerControlShell::SetPacketWatcher({});
        NetworkSessionShell::SetDrainWatcher({});
        AIValues::SetAcceleratePlay(false);
        ProgramTest::TearDown();
    }

    static CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }
    NetworkSessionShell* Session() { return dynamic_cast<NetworkSessionShell*>(Root()->GetSessionShell()); }

    // One golfer of this machine (a computer unless a case says otherwise) on our course, holes 1
    // and 2, watched; the session of the game type started and pointed at the host (or hosting).
    // By direct IP the login page starts it, by clicks; a host's port 0 is one of its choosing.
    bool OpenSession(PLAYGOLFTYPE type, const char* golfer, bool host, DWORD port) {
        // A game after the first of a sitting has the golfers the last one left.
        if (!m_KeepGolfers)
            SetUpLocalRound(m_Play, 1, m_LastHole, 0, {{m_Kind, golfer}});
        AIValues::SetAcceleratePlay(true);
        if (type == PlayGolf_DirectIP) {
            if (!LogInByClicks(golfer, host, host && port == 0 ? ReservePort() : port))
                return false;
        } else {
            Settings()->GameType(type);
            Settings()->Login(golfer);
            Root()->StartSession();
            NetworkSessionShell* session = Session();
            if (!session)
                return false;
            session->GetNetwork().SetHostMode(host ? 1 : 0);
            session->GetNetwork().SetServerAddress("127.0.0.1");
            session->GetNetwork().SetServerPort(port);
        }
        PlayerControlShell::SetPacketWatcher([this](const NetworkPacket& packet) { ++m_Sent[packet.GetType()]; });
        NetworkSessionShell::SetDrainWatcher([this](const MessageInput& message) { ++m_Received[message.Code]; });
        // A joiner's lobby comes when the other machine's program answers, in real time.
        return RunNetworkUntil([&] { return Session() && Session()->GetState() == NETSESSION_LOBBY; }, 20s);
    }
    // The login page, by clicks: the alias, direct IP, host or join at 127.0.0.1, forward; true
    // once the session has its lobby page.
    bool LogInByClicks(const char* alias, bool host, DWORD port) {
        {
            CreateRegEntry network(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
            network.SetValue("HostPort", &port, sizeof(port), REG_DWORD);
        }
        Root()->AddState(Screen_Login);
        CLoginShell* login = nullptr;
        auto findLogin = [&] {
            for (int i = 0; i < Root()->GetChildCount(); ++i)
                if ((login = dynamic_cast<CLoginShell*>(Root()->GetChildAt(i))))
                    return true;
            return false;
        };
        if (!RunUntil(findLogin, 2000) || !RunFrames(40))
            return false;
        Type(alias);
        ClickCommand(LoginCmd_DirectIP);
        RunFrames(3);
        ClickCommand(host ? LoginCmd_Host : LoginCmd_Join);
        RunFrames(3);
        if (!host) {
            const RECT* field = login->GetAddressField()->GetRect();
            ClickAt(POINT{(field->left + field->right) / 2, (field->top + field->bottom) / 2});
            RunFrames(2);
            Type("127.0.0.1");
        }
        ClickCommand(DialogCmd_Accept);
        return ProgramTest::RunNetworkUntil(
            [&] {
                NetworkSessionShell* session = Session();
                for (int i = 0; session && i < session->GetChildCount(); ++i)
                    if (dynamic_cast<DirectIPLobbyShell*>(session->GetChildAt(i)))
                        return true;
                return false;
            },
            20s);
    }
    // Network frames that note what this machine saw after each.
    bool RunNetworkUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        return ProgramTest::RunNetworkUntil(done, limit, [this] { NoteFrame(); });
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
    void ClientUntilRound(PLAYGOLFTYPE type) {
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunFrames(3));
        AddProbe();
        ASSERT_TRUE(OpenSession(type, "Cy", false, static_cast<DWORD>(TwoMachines::IntValue("port"))));
        Root()->DeliverSessionMessage(GM_PLAYERLISTSENT, 0);
        ASSERT_TRUE(RunNetworkUntil([&] { return m_Received[GM_NET_GAMESETTINGS] > 0 && Settings()->GetSelectedPlayers()->size() == 2; },
                                    20s));
        Root()->AddState(Screen_BeginRound);
    }
    void RunClient(PLAYGOLFTYPE type) {
        ClientUntilRound(type);
        if (HasFatalFailure())
            return;
        // The report is written either way; a failed wait fails the client's exit code too.
        EXPECT_TRUE(RunNetworkUntil([&] { return Took(Screen_EndOfGame) && !m_Cards.empty() && m_FinalAfterScore; }, 90s))
            << "the client's round did not end with its cards";
        // Stay until the host has its cards too: leaving earlier would make the client's golfer a
        // leaver on a host still replaying his last shots.
        EXPECT_TRUE(RunNetworkUntil([&] { return m_Received[GM_NET_TEXTMESSAGE] > 0; }, 60s))
            << "the host never said it had its cards";
        TwoMachines::WriteReport(Report());
    }

    // The host: hosts, creates the game, starts the client, takes its golfers, sends the settings
    // and the golfers, starts the round and plays it to its end while the client does.
    void HostUntilRound(TwoMachines& client, PLAYGOLFTYPE hostType, PLAYGOLFTYPE clientType,
                        TwoMachines::Values values = {}) {
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunFrames(3));
        AddProbe();
        ASSERT_TRUE(OpenSession(hostType, "Hal", true, 0));
        Root()->DeliverSessionMessage(GM_COURSESETTINGSDONE, 0);
        const DWORD port = Session()->GetNetwork().GetListeningPort();
        EXPECT_STREQ(Settings()->Login(), "Hal");
        ASSERT_NE(port, 0u);
        values["port"] = std::to_string(port);
        values["type"] = std::to_string(clientType);
        ASSERT_TRUE(client.StartClient(values));
        ASSERT_TRUE(RunNetworkUntil([&] { return Session()->GetPlayersReceived() >= 1; }, 60s));
        ASSERT_EQ(Settings()->GetSelectedPlayers()->size(), 2u);
        NetworkCommand& network = Session()->GetNetwork();
        network.SendGameSettings(-1);
        network.SendPlayerList(-1);
        Root()->AddState(Screen_BeginRound);
    }
    void RunHost(PLAYGOLFTYPE hostType, PLAYGOLFTYPE clientType) {
        TwoMachines client;
        HostUntilRound(client, hostType, clientType);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(RunNetworkUntil([&] { return Took(Screen_EndOfGame) && !m_Cards.empty() && m_FinalAfterScore; }, 90s))
            << "the host's round did not end with its cards";
        // The host's cards are in: the client may leave.
        char over[] = "over";
        Session()->GetNetwork().SendChat(-1, over);
        // The client ends by itself; the host's frames run on while it does.
        const bool ended = client.WaitClient([&] {
            RunFrames(1);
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

    // The chat box open under the root, if any.
    ChatShell* ChatBox() {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* chat = dynamic_cast<ChatShell*>(Root()->GetChildAt(i)))
                return chat;
        return nullptr;
    }
    static void TapKey(int key) {
        platform::InjectKey(key, true);
        platform::InjectKey(key, false);
    }
    static std::string Notices() {
        std::string all;
        for (std::size_t i = 0; i < RemoteMessage::Count(); ++i)
            if (const RemoteMessage* notice = RemoteMessage::Get(i))
                all += notice->GetText() + "|";
        return all;
    }

    // The chat's far end: plays until the host's line shows as a notice, runs on a little (an
    // empty line sent before it would have arrived first), reports, then quits mid-round.
    void RunChatClient(PLAYGOLFTYPE type) {
        ClientUntilRound(type);
        if (HasFatalFailure())
            return;
        const std::string line = TwoMachines::Value("line");
        std::string seen;
        EXPECT_TRUE(RunNetworkUntil([&] {
            seen = Notices();
            return seen.find(line) != std::string::npos;
        }, 30s)) << "the line never showed";
        // A moment more in which a second copy of the line would arrive (the report counts them).
        EXPECT_FALSE(RunNetworkUntil([&] { return m_Received[GM_NET_TEXTMESSAGE] > 1; }, 300ms))
            << "more chat arrived than was typed";
        TwoMachines::WriteReport({{"chats", std::to_string(m_Received[GM_NET_TEXTMESSAGE])},
                                  {"notices", seen},
                                  {"over", Took(Screen_EndOfGame) ? "1" : "0"}});
    }

    // The chat cases' host: starts the round with the client and waits until its level takes
    // commands; false when it could not.
    bool HostChatRound(TwoMachines& client, const std::string& line) {
        HostUntilRound(client, PlayGolf_DirectIP, PlayGolf_DirectIP, {{"line", line}});
        if (HasFatalFailure())
            return false;
        return RunNetworkUntil([&] {
            GameLevelShell* level = Session() ? Session()->GetLevelShell() : nullptr;
            return level && level->GetInterfaceControl() && level->AreCommandsAllowed();
        }, 30s);
    }

    // The chat client's report once it has ended by itself (the host's frames run on meanwhile);
    // empty when it overran, failed or wrote none.
    TwoMachines::Values ChatClientReport(TwoMachines& client) {
        const bool ended = client.WaitClient([&] {
            RunFrames(1);
        }, 60s);
        if (!ended || client.ClientExitCode() != 0)
            return {};
        return client.ReadReport();
    }

    // One game of a sitting of LAN games: this machine hosts on its port, or joins the other's
    // (its "hosting" signal waited for first); the golfers are those the last game left; both
    // play the hole to its end. Each machine says it has its cards (a file of the folder) and
    // leaves for the menu once the other has said so too. What it had goes into the report
    // under "<game>.".
    void PlayASittingGame(int game, bool host, DWORD port, const std::filesystem::path& signals, const std::string& me,
                          const std::string& other, TwoMachines::Values& report) {
        const std::string key = std::to_string(game) + ".";
        m_Cards.clear();
        m_FinalAfterScore = false;
        m_Received.clear();
        ScreenIds.clear();
        Boxes.clear();
        if (!host) {
            ASSERT_TRUE(RunNetworkUntil([&] { return std::filesystem::exists(signals / (key + "hosting")); }, 60s))
                << "the other machine never hosted";
        }
        ASSERT_TRUE(OpenSession(host ? PlayGolf_LAN : PlayGolf_LANClient, me.c_str(), host, port));
        NetworkSessionShell* session = Session();
        if (host) {
            Root()->DeliverSessionMessage(GM_COURSESETTINGSDONE, 0);
            std::ofstream(signals / (key + "hosting")) << "1";
            ASSERT_TRUE(RunNetworkUntil([&] { return Session() && Session()->GetPlayersReceived() >= 1; }, 60s))
                << "the other machine's golfers never came";
            session->GetNetwork().SendGameSettings(-1);
            session->GetNetwork().SendPlayerList(-1);
        } else {
            Root()->DeliverSessionMessage(GM_PLAYERLISTSENT, 0);
            ASSERT_TRUE(RunNetworkUntil([&] { return Session() && Session()->HasHostSettings() && Session()->HasHostList(); }, 60s))
                << "the host's settings and golfers never came";
        }
        std::string golfers;
        for (PlayerReference* entry : *Settings()->GetSelectedPlayers())
            golfers += (golfers.empty() ? "" : "|") + std::string(entry && entry->GetPlayer() ? entry->GetPlayer()->GetName() : "-");
        report[key + "golfers"] = golfers;
        Root()->AddState(Screen_BeginRound);
        report[key + "ended"] =
            RunNetworkUntil([&] { return Took(Screen_EndOfGame) && !m_Cards.empty() && m_FinalAfterScore; }, 90s) ? "1" : "0";
        std::string cards;
        for (const auto& [name, card] : m_Cards)
            cards += name + ":" + card + "|";
        report[key + "cards"] = cards;
        std::string boxes;
        for (const ShownBox& box : Boxes)
            boxes += box.Text + "|";
        report[key + "boxes"] = boxes;
        std::ofstream(signals / (key + me)) << "1";
        report[key + "waited"] = RunNetworkUntil([&] { return std::filesystem::exists(signals / (key + other)); }, 90s) ? "1" : "0";
        Root()->AddState(Screen_RoundFinished);
        report[key + "left"] =
            RunNetworkUntil([&] { return Root()->GetSessionShell() == nullptr && Took(Screen_MainMenu); }, 30s) ? "1" : "0";
    }
    // The sitting: three games, this process hosting the first and the third, the other machine
    // the second; each game on a port of its own.
    static constexpr int SittingGames = 3;
    void PlayTheSitting(bool firstHost, const std::filesystem::path& signals, const std::string& me,
                        const std::string& other, const std::vector<DWORD>& ports, TwoMachines::Values& report) {
        for (int game = 1; game <= SittingGames; ++game) {
            PlayASittingGame(game, (game % 2 == 1) == firstHost, ports[static_cast<std::size_t>(game - 1)], signals, me, other,
                             report);
            if (HasFatalFailure())
                return;
        }
    }

    std::map<DWORD, int> m_Sent;
    std::map<int, int> m_Received;
    std::map<std::string, std::string> m_Cards;
    std::string m_Wind;
    int m_LastHole = 2;
    bool m_FinalAfterScore = false;
    TYPEOFPLAY m_Play = TypeOfPlay_1;
    BYTE m_Kind = PlayerType_AI;
    bool m_KeepGolfers = false;
};

TEST_F(TwoMachineRoundTest, DirectIP) {
    Run(PlayGolf_DirectIP, PlayGolf_DirectIP, 2);
}

// The LAN host and client sessions; one hole keeps the case short.
TEST_F(TwoMachineRoundTest, LAN) {
    Run(PlayGolf_LAN, PlayGolf_LANClient, 1);
}

// Two machines play three one-hole LAN games in a row without restarting, the host's part going
// to the other machine for the second and back for the third; each game's golfers are those its
// players chose, as the last game left them. Every game has exactly the two golfers, in the same
// order on both machines, and each is played to its end with the same cards on both.
TEST_F(TwoMachineRoundTest, ThreeLANGamesOfASittingEachHaveTheirTwoGolfersWhoeverHosts) {
    m_LastHole = 1;
    if (TwoMachines::IsClient()) {
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunFrames(3));
        AddProbe();
        SetUpLocalRound(m_Play, 1, m_LastHole, 0, {{m_Kind, "Cy"}});
        // The one-hole game is the player's own choice, kept for every game he hosts.
        ASSERT_TRUE(Settings()->SaveDefaultSettings());
        m_KeepGolfers = true;
        TwoMachines::Values report;
        const std::vector<DWORD> ports{static_cast<DWORD>(TwoMachines::IntValue("port1")),
                                       static_cast<DWORD>(TwoMachines::IntValue("port2")),
                                       static_cast<DWORD>(TwoMachines::IntValue("port3"))};
        PlayTheSitting(false, TwoMachines::Value("signals"), "Cy", "Hal", ports, report);
        TwoMachines::WriteReport(report);
        return;
    }
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    AddProbe();
    SetUpLocalRound(m_Play, 1, m_LastHole, 0, {{m_Kind, "Hal"}});
    ASSERT_TRUE(Settings()->SaveDefaultSettings());
    m_KeepGolfers = true;
    const std::filesystem::path signals = Scratch / "signals";
    std::filesystem::create_directories(signals);
    const std::vector<DWORD> ports{ReservePort(), ReservePort(), ReservePort()};
    TwoMachines client;
    ASSERT_TRUE(client.StartClient({{"signals", signals.string()},
                                    {"port1", std::to_string(ports[0])},
                                    {"port2", std::to_string(ports[1])},
                                    {"port3", std::to_string(ports[2])}}));
    TwoMachines::Values mine;
    PlayTheSitting(true, signals, "Hal", "Cy", ports, mine);
    ASSERT_TRUE(client.WaitClient([&] { RunFrames(1); }, 120s)) << "the other machine overran and was ended";
    EXPECT_EQ(client.ClientExitCode(), 0);
    const TwoMachines::Values theirs = client.ReadReport();
    ASSERT_FALSE(theirs.empty()) << "the other machine wrote no report";
    for (int game = 1; game <= SittingGames; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        const std::string key = std::to_string(game) + ".";
        const std::string golfers = game % 2 == 1 ? "Hal|Cy" : "Cy|Hal";
        for (const bool hal : {true, false}) {
            SCOPED_TRACE(hal ? "Hal's machine" : "Cy's machine");
            const TwoMachines::Values& values = hal ? mine : theirs;
            EXPECT_EQ(TwoMachines::Reported(values, key + "golfers"), golfers);
            EXPECT_EQ(TwoMachines::Reported(values, key + "ended"), "1") << "the round did not end";
            EXPECT_EQ(TwoMachines::Reported(values, key + "boxes"), "");
            EXPECT_EQ(TwoMachines::Reported(values, key + "waited"), "1");
            EXPECT_EQ(TwoMachines::Reported(values, key + "left"), "1");
        }
        // Both golfers' holes on both machines, alike: "Cy:n|Hal:m|".
        const std::string cards = TwoMachines::Reported(mine, key + "cards");
        EXPECT_EQ(TwoMachines::Reported(theirs, key + "cards"), cards);
        EXPECT_EQ(cards.rfind("Cy:", 0), 0u) << cards;
        EXPECT_NE(cards.find("|Hal:"), std::string::npos) << cards;
        EXPECT_EQ(std::count(cards.begin(), cards.end(), '|'), 2) << cards;
        EXPECT_EQ(cards.find(":0|"), std::string::npos) << "a golfer without a stroke: " << cards;
    }
}

// The joiner's window loses the focus once its golfers are with the host and before the host
// begins (the host's Play); the host's golfer plays the first shot while it is away, and it comes
// back only once the round waits on its golfer. The host's shot came before its round was loaded:
// it is kept and played there, and both machines play the hole to its end with the same cards.
TEST_F(TwoMachineRoundTest, AShotThatComesBeforeTheJoinersRoundIsPlayedThere) {
    m_LastHole = 1;
    if (TwoMachines::IsClient()) {
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunFrames(3));
        AddProbe();
        ASSERT_TRUE(OpenSession(PlayGolf_DirectIP, "Cy", false, static_cast<DWORD>(TwoMachines::IntValue("port"))));
        Root()->DeliverSessionMessage(GM_PLAYERLISTSENT, 0);
        const std::filesystem::path listed = TwoMachines::Value("listed"), away = TwoMachines::Value("away"),
                                    swung = TwoMachines::Value("swung");
        ASSERT_TRUE(RunNetworkUntil([&] { return std::filesystem::exists(listed); }, 60s)) << "the host never had the golfers";
        // Away: the inactive loop serves the link; its clock kept to the real time the host's
        // machine goes on in. Back once the host's shot is played and the bytes are read in.
        const auto realStart = std::chrono::steady_clock::now();
        const DWORD clockStart = GetTickCount();
        platform::SetIdleHook([&] {
            if (!std::filesystem::exists(away))
                std::ofstream(away) << "1";
            const auto real = [&] {
                return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - realStart).count();
            };
            const auto limit = std::chrono::steady_clock::now() + WallLimit(1s);
            while (static_cast<long long>(GetTickCount() - clockStart) > real() && std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(1ms);
            if (std::filesystem::exists(swung) || real() > WallLimit(60s).count()) {
                NetworkCommand().ServeConnections();
                platform::InjectActivateApp(true);
            }
        });
        platform::InjectActivateApp(false);
        ASSERT_TRUE(RunFrames(1));
        platform::SetIdleHook({});
        ASSERT_TRUE(std::filesystem::exists(swung)) << "back before the host's shot";
        std::size_t held = 0;
        ASSERT_TRUE(RunNetworkUntil(
            [&] {
                held = std::max(held, Session()->GetHeldPacketCount());
                return m_Received[GM_NET_GAMESETTINGS] > 0 && Session()->HasHostList();
            },
            20s));
        Root()->AddState(Screen_BeginRound);
        const bool ended = RunNetworkUntil(
            [&] {
                held = std::max(held, Session() ? Session()->GetHeldPacketCount() : 0);
                return Took(Screen_EndOfGame) && !m_Cards.empty() && m_FinalAfterScore;
            },
            90s);
        EXPECT_TRUE(ended) << "the client's round did not end";
        EXPECT_TRUE(RunNetworkUntil([&] { return m_Received[GM_NET_TEXTMESSAGE] > 0; }, 60s))
            << "the host never said it had its cards";
        TwoMachines::Values report = Report();
        report["held"] = std::to_string(held);
        report["ended"] = ended ? "1" : "0";
        TwoMachines::WriteReport(report);
        return;
    }
    const std::filesystem::path listed = Scratch / "listed", away = Scratch / "away", swung = Scratch / "swung";
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    AddProbe();
    ASSERT_TRUE(OpenSession(PlayGolf_DirectIP, "Hal", true, 0));
    Root()->DeliverSessionMessage(GM_COURSESETTINGSDONE, 0);
    const DWORD port = Session()->GetNetwork().GetListeningPort();
    ASSERT_NE(port, 0u);
    TwoMachines client;
    ASSERT_TRUE(client.StartClient(
        {{"port", std::to_string(port)}, {"listed", listed.string()}, {"away", away.string()}, {"swung", swung.string()}}));
    ASSERT_TRUE(RunNetworkUntil([&] { return Session()->GetPlayersReceived() >= 1 || !client.ClientRunning(); }, 60s));
    ASSERT_EQ(Settings()->GetSelectedPlayers()->size(), 2u);
    std::ofstream(listed) << "1";
    ASSERT_TRUE(RunNetworkUntil([&] { return std::filesystem::exists(away) || !client.ClientRunning(); }, 60s))
        << "the other window never went away";
    // Play: the settings and the golfers, and the round.
    NetworkCommand& network = Session()->GetNetwork();
    network.SendGameSettings(-1);
    network.SendPlayerList(-1);
    Root()->AddState(Screen_BeginRound);
    ASSERT_TRUE(RunNetworkUntil([&] { return m_Sent[PKT_SWING] > 0 && IsRemoteGolfersTurn(Session()); }, 60s))
        << "the host's golfer did not play first";
    EXPECT_EQ(m_Received[PKT_SWING], 0) << "the other golfer played first";
    std::ofstream(swung) << "1";
    EXPECT_TRUE(RunNetworkUntil([&] { return Took(Screen_EndOfGame) && !m_Cards.empty() && m_FinalAfterScore; }, 90s))
        << "the host's round did not end";
    char over[] = "over";
    Session()->GetNetwork().SendChat(-1, over);
    ASSERT_TRUE(client.WaitClient([&] { RunFrames(1); }, 60s)) << "the client overran and was ended";
    EXPECT_EQ(client.ClientExitCode(), 0);
    const TwoMachines::Values mine = Report();
    const TwoMachines::Values theirs = client.ReadReport();
    ASSERT_FALSE(theirs.empty()) << "the client wrote no report";
    const auto value = [&](const char* key) { return TwoMachines::Reported(theirs, key); };
    EXPECT_EQ(value("ended"), "1");
    EXPECT_NE(value("held"), "0") << "the host's shot did not come before the client's round";
    for (const char* name : {"Hal", "Cy"}) {
        const std::string key = std::string("card.") + name;
        ASSERT_TRUE(mine.count(key)) << key;
        EXPECT_NE(mine.at(key), "0") << key;
        EXPECT_EQ(value(key.c_str()), mine.at(key)) << key;
    }
    EXPECT_GT(std::stoi(mine.at("received.10")), 0);
    EXPECT_GT(std::stoi(value("received.10")), 0);
}

// In a remote game the level's Enter opens the chat box (Ctrl: to everybody); an empty line
// sends nothing, a typed line reaches the other machine as a notice. The client then quits
// mid-round and the host shows who left.
TEST_F(TwoMachineRoundTest, ChatCrossesAndTheHostShowsWhoLeft) {
    m_LastHole = 1;
    const std::string line = "Nice drive";
    if (TwoMachines::IsClient()) {
        RunChatClient(PlayGolf_DirectIP);
        return;
    }
    TwoMachines client;
    ASSERT_TRUE(HostChatRound(client, line));
    ChatShell::ResetRecipient();

    TapKey(VK_RETURN);
    ASSERT_TRUE(RunNetworkUntil([&] { return ChatBox() != nullptr; }, 5s)) << "Enter opens the chat in a remote game";
    TapKey(VK_RETURN);
    ASSERT_TRUE(RunNetworkUntil([&] { return ChatBox() == nullptr; }, 5s)) << "Enter on an empty line closes the box";

    ChatShell::SetDefaultRecipient(ChatShell::Mode_Team);
    platform::InjectKey(VK_CONTROL, true);
    TapKey(VK_RETURN);
    ASSERT_TRUE(RunNetworkUntil([&] { return ChatBox() != nullptr; }, 5s));
    platform::InjectKey(VK_CONTROL, false);
    EXPECT_EQ(ChatShell::GetRecipientMode(), ChatShell::Mode_Everybody) << "Ctrl+Enter writes to everybody";
    for (char c : line)
        platform::InjectChar(static_cast<unsigned char>(c));
    TapKey(VK_RETURN);
    ASSERT_TRUE(RunNetworkUntil([&] { return ChatBox() == nullptr; }, 5s));
    // The sender sees his own line too, under his name as the others see it.
    EXPECT_NE(Notices().find("Hal:  " + line + "|"), std::string::npos) << Notices();

    // The host's window while the box of the player who left is up, taken a few passes into it.
    int passes = 0;
    SetMessageBoxPassHook([&](CMessageBox& box) {
        std::string text, title;
        ShownBox shown{box.GetText() ? box.GetText()->GetText(text) : "",
                       box.GetCaption() ? box.GetCaption()->GetText(title) : "", box.GetFlags()};
        if (shown.Text.find("has left the game") != std::string::npos && ++passes < 3)
            return;
        if (passes == 3) {
            if (const char* shots = std::getenv("VERDANIX_TEST_SHOTS"); shots && *shots)
                platform::SaveScreenshot((std::filesystem::path(shots) / "player-left.png").string());
        }
        Boxes.push_back(shown);
        box.SetExitCode(1);
    });
    const TwoMachines::Values theirs = ChatClientReport(client);
    ASSERT_FALSE(theirs.empty()) << "the client overran, failed or wrote no report";
    EXPECT_EQ(theirs.count("chats") ? theirs.at("chats") : "", "1") << "only the typed line was sent";
    EXPECT_NE((theirs.count("notices") ? theirs.at("notices") : "").find(line), std::string::npos);
    EXPECT_EQ(theirs.count("over") ? theirs.at("over") : "", "0") << "the client left mid-round";

    ASSERT_TRUE(RunNetworkUntil([&] { return passes >= 3; }, 10s)) << "no box for the player who left";
    const auto left = std::find_if(Boxes.begin(), Boxes.end(), [](const ShownBox& box) {
        return box.Text.find("has left the game") != std::string::npos;
    });
    ASSERT_NE(left, Boxes.end());
    EXPECT_EQ(left->Text.rfind("Cy has left the game.", 0), 0u) << left->Text;
}

// A team game across the machines: each machine has one human golfer and the two form the one
// team. On the host's box Up and Down wrap the recipient list (everybody, the team, the client's
// golfer); a team line goes out once, to the team-mate's machine, and arrives there once.
TEST_F(TwoMachineRoundTest, ChatRecipientsWrapAndATeamLineReachesTheTeamMateOnce) {
    m_LastHole = 1;
    m_Play = TypeOfPlay_10;
    m_Kind = PlayerType_Human;
    const std::string line = "Read the break";
    if (TwoMachines::IsClient()) {
        RunChatClient(PlayGolf_DirectIP);
        return;
    }
    TwoMachines client;
    ASSERT_TRUE(HostChatRound(client, line));
    CGameCommand game(0);
    ASSERT_EQ(game.GetNumPlayers(), 2);
    CPlayer* mate = game.GetPlayer(1);
    ASSERT_TRUE(mate && mate->IsRemote() && !mate->IsRemoteAIGolfer());
    ASSERT_EQ(game.GetPlayer(0)->GetTeamNumber(), mate->GetTeamNumber()) << "the two golfers form one team";
    const std::vector<ChatShell::Recipient> rows = ChatShell::RecipientRows(0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].Value, ChatShell::TeamValue);
    EXPECT_EQ(rows[2].Text, "Cy");

    // Shift+Enter in a team game opens the box on the team row.
    ChatShell::ResetRecipient();
    platform::InjectKey(VK_SHIFT, true);
    TapKey(VK_RETURN);
    ASSERT_TRUE(RunNetworkUntil([&] { return ChatBox() != nullptr; }, 5s)) << "Shift+Enter opens the chat";
    platform::InjectKey(VK_SHIFT, false);
    ASSERT_TRUE(RunNetworkUntil([&] { return ChatBox()->GetRecipientList() != nullptr; }, 1s));
    EXPECT_EQ(ChatBox()->GetSelectedRow(), 1);

    // Each key, then the row and the mode it leaves: past either end the list wraps.
    const struct {
        int key;
        int row;
        int mode;
    } steps[] = {
        {VK_UP, 0, ChatShell::Mode_Everybody}, {VK_UP, 2, ChatShell::Mode_Player},
        {VK_DOWN, 0, ChatShell::Mode_Everybody}, {VK_DOWN, 1, ChatShell::Mode_Team},
    };
    for (const auto& step : steps) {
        TapKey(step.key);
        ASSERT_TRUE(RunNetworkUntil([&] { return ChatBox() && ChatBox()->GetSelectedRow() == step.row; }, 2s))
            << (step.key == VK_UP ? "Up" : "Down") << " did not reach row " << step.row;
        ASSERT_NE(ChatBox(), nullptr);
        EXPECT_EQ(ChatBox()->GetSelectedRow(), step.row) << (step.key == VK_UP ? "Up" : "Down");
        EXPECT_EQ(ChatShell::GetRecipientMode(), step.mode) << "row " << step.row;
    }

    NetworkCommand::ClearSentChats();
    for (char c : line)
        platform::InjectChar(static_cast<unsigned char>(c));
    TapKey(VK_RETURN);
    ASSERT_TRUE(RunNetworkUntil([&] { return ChatBox() == nullptr; }, 5s));
    const std::vector<NetworkCommand::SentChat> sent = NetworkCommand::SentChats();
    EXPECT_EQ(sent.size(), 1u) << "one send for the one team-mate";
    // The sender's own screen shows the line once.
    const std::string shown = Notices(), own = "Hal:  " + line + "|";
    EXPECT_NE(shown.find(own), std::string::npos) << shown;
    EXPECT_EQ(shown.find(own, shown.find(own) + 1), std::string::npos) << "shown twice: " << shown;
    for (const NetworkCommand::SentChat& chat : sent) {
        EXPECT_EQ(chat.Target, mate->GetRemoteID());
        EXPECT_EQ(chat.Text, line);
    }

    const TwoMachines::Values theirs = ChatClientReport(client);
    ASSERT_FALSE(theirs.empty()) << "the client overran, failed or wrote no report";
    EXPECT_EQ(theirs.count("chats") ? theirs.at("chats") : "", "1") << "the team line arrives once";
    EXPECT_NE((theirs.count("notices") ? theirs.at("notices") : "").find(line), std::string::npos);
}

// A finished one-hole round: both machines reach their results and send their final results; the
// host presses Continue and goes back to the menu. The client, still on its results, hears that
// the host left and that the connection is gone, and shows no box for it: the game was over.
TEST_F(TwoMachineRoundTest, AFinishedRoundsEndShowsNoLeaversBox) {
    m_LastHole = 1;
    if (TwoMachines::IsClient()) {
        ClientUntilRound(PlayGolf_DirectIP);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(RunNetworkUntil([&] { return Took(Screen_EndOfGame) && !m_Cards.empty() && m_FinalAfterScore; }, 90s))
            << "the client's round did not end";
        char done[] = "done";
        Session()->GetNetwork().SendChat(-1, done);
        Boxes.clear();
        const bool heard = RunNetworkUntil(
            [&] { return m_Received[GM_NET_PLAYERLEAVING] > 0 && m_Received[GM_NET_CONNECTIONLOST] > 0; }, 60s);
        RunFrames(30);
        std::string boxes;
        for (const ShownBox& box : Boxes)
            boxes += box.Text + "|";
        TwoMachines::WriteReport({{"heard", heard ? "1" : "0"},
                                  {"boxes", boxes},
                                  {"finished", Took(Screen_RoundFinished) ? "1" : "0"}});
        return;
    }
    TwoMachines client;
    HostUntilRound(client, PlayGolf_DirectIP, PlayGolf_DirectIP);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunNetworkUntil([&] { return Took(Screen_EndOfGame) && m_FinalAfterScore; }, 90s)) << "the host's round did not end";
    ASSERT_TRUE(RunNetworkUntil([&] { return m_Received[GM_NET_TEXTMESSAGE] > 0; }, 90s)) << "the client never reached its results";
    // Continue on the results: the round ends and the host goes back to the menu.
    Root()->AddState(Screen_RoundFinished);
    const bool ended = client.WaitClient([&] { RunFrames(1); }, 60s);
    ASSERT_TRUE(ended) << "the client overran and was ended";
    EXPECT_EQ(client.ClientExitCode(), 0);
    EXPECT_EQ(Root()->GetSessionShell(), nullptr) << "the host's session went on";
    const TwoMachines::Values theirs = client.ReadReport();
    ASSERT_FALSE(theirs.empty()) << "the client wrote no report";
    EXPECT_EQ(theirs.count("heard") ? theirs.at("heard") : "", "1") << "the client never heard the host go";
    EXPECT_EQ(theirs.count("boxes") ? theirs.at("boxes") : "?", "") << "a box at the game's end";
    EXPECT_EQ(theirs.count("finished") ? theirs.at("finished") : "", "0") << "the client's results were cut short";
}

namespace {

namespace fs = std::filesystem;

// Every file of the user data folder that keeps something of the player's, with its bytes: not
// the run's log, the registry the run rewrites, nor the video settings a round's hardware test
// may choose anew.
std::map<std::string, std::string> KeptFiles(const fs::path& home) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home)) {
        const std::string name = fs::relative(entry.path(), home).generic_string();
        if (!entry.is_regular_file() || name == "debug.log" || name.rfind("registry-", 0) == 0 ||
            name == "Settings/RenderSettings.dat")
            continue;
        files[name] = ReadFile(entry.path());
    }
    return files;
}

// The lifetime counts of the golfer as his file keeps them: rounds, holes, strokes.
std::string LifetimeCounts(const std::string& golferFile) {
    PlayerReference saved(static_cast<BYTE>(PlayerType_Human));
    if (!saved.LoadFile(golferFile.c_str()) || !saved->GetStats())
        return "unreadable";
    const PlayerStats& stats = *saved->GetStats();
    return std::to_string(stats.NumRounds()) + "/" + std::to_string(stats.NumHoles()) + "/" +
           std::to_string(stats.NumStrokes());
}

} // namespace

// The leaver's own machine: the client's player plays his golfer (the profile's own, read from
// its file) by clicks, leaves the eighteen-hole round with Ctrl+Q after his first stroke and goes
// back to the menu. Nothing of the round he left is kept there: his golfer's file and its
// lifetime counts, the course's statistics, the backup and every other stored file are as they
// were before it (no hole he did not finish, no stroke a hole for the holes he never played).
TEST_F(TwoMachineRoundTest, TheLeaversMachineKeepsNothingOfTheRoundHeLeftMidHole) {
    constexpr const char* Golfer = "Zeltu Harvo"; // the golfer a fresh install plays
    m_LastHole = 18; // a whole round, whose course records the record book would keep
    if (TwoMachines::IsClient()) {
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunFrames(3));
        AddProbe();
        std::string golferFile;
        {
            PlayerReference named(static_cast<BYTE>(PlayerType_Human));
            named->SetName(Golfer);
            named->MakeFileName(golferFile);
        }
        ASSERT_TRUE(OpenSession(PlayGolf_DirectIP, "Cy", false, static_cast<DWORD>(TwoMachines::IntValue("port"))));
        const std::map<std::string, std::string> before = KeptFiles(Home);
        const std::string countsBefore = LifetimeCounts(golferFile);
        Settings()->FlushSelectedPlayers();
        auto* mine = new PlayerReference(static_cast<BYTE>(PlayerType_Human));
        ASSERT_TRUE(mine->LoadFile(golferFile.c_str()));
        mine->GetPlayer()->Pairing(0);
        mine->GetPlayer()->SetControlMethod(ControlMethod256); // a click on him swings
        Settings()->GetSelectedPlayers()->push_back(mine);
        Root()->DeliverSessionMessage(GM_PLAYERLISTSENT, 0);
        ASSERT_TRUE(RunNetworkUntil(
            [&] { return m_Received[GM_NET_GAMESETTINGS] > 0 && Settings()->GetSelectedPlayers()->size() == 2; }, 20s));
        Root()->AddState(Screen_BeginRound);

        // His first stroke on the first hole, by a click on him when his turn has come.
        CPlayer* golfer = nullptr;
        PlayerControlShell* control = nullptr;
        bool pointed = false;
        auto swingOnce = [&] {
            GameLevelShell* level = Session() ? Session()->GetLevelShell() : nullptr;
            if (!level || level->GetGameList().empty())
                return false;
            for (PlayerControlShell* each : level->GetGameList().front()->GetControls())
                if (each && each->GetPlayerCommand().GetPlayer() && each->GetPlayerCommand().GetPlayer()->IsLocalHuman())
                    control = each;
            golfer = control ? control->GetPlayerCommand().GetPlayer() : nullptr;
            if (!golfer)
                return false;
            if (golfer->GetStrokesThisHole() > 0)
                return true;
            BodyC* body = golfer->GetBody();
            CameraShell* camera = level->GetCamera();
            if (control->GetState() != PCSHELL_PRESHOT || !camera || !camera->CanStartSwing() || !body ||
                body->GetMainDirtyRect().IsRectEmpty())
                return false;
            const POINT on = body->GetMainDirtyRect().CenterPoint();
            if (!pointed) {
                platform::InjectMouse(WM_MOUSEMOVE, on.x, on.y);
            } else {
                platform::InjectMouse(WM_LBUTTONDOWN, on.x, on.y);
                platform::InjectMouse(WM_LBUTTONUP, on.x, on.y);
            }
            pointed = !pointed;
            return false;
        };
        ASSERT_TRUE(RunNetworkUntil(swingOnce, 90s)) << "his first stroke was never played";
        // The ball at rest and his turn over, the hole not finished.
        ASSERT_TRUE(RunNetworkUntil([&] {
            const int state = control->GetState();
            return state == PCSHELL_FINISHTURN || state == PCSHELL_WAITTURN || state == PCSHELL_PRESHOT;
        }, 60s)) << "his turn never ended";
        const int strokes = golfer->GetStrokesThisHole();
        const bool holed = control->GetPlayerCommand().IsHoledOut();

        // Ctrl+Q once the round takes commands (not while a shot flies), and Yes to the question:
        // the round ends and he is back on the menu.
        Answer = [](const ShownBox&) { return 6; };
        ScreenIds.clear();
        bool controlHeld = false;
        const bool asked = RunNetworkUntil([&] {
            if (controlHeld) {
                platform::InjectKey(VK_CONTROL, false);
                controlHeld = false;
            }
            if (!Boxes.empty())
                return true;
            GameLevelShell* level = Session() ? Session()->GetLevelShell() : nullptr;
            if (level && level->AreCommandsAllowed()) {
                platform::InjectKey(VK_CONTROL, true);
                TapKey('Q');
                controlHeld = true;
            }
            return false;
        }, 60s);
        const bool menu = asked && RunNetworkUntil([&] {
            return Took(Screen_RoundFinished) && Took(Screen_MainMenu) && Root()->GetSessionShell() == nullptr;
        }, 30s);

        const std::map<std::string, std::string> after = KeptFiles(Home);
        std::string changed;
        for (const auto& [name, bytes] : after)
            if (!before.count(name) || before.at(name) != bytes)
                changed += name + "|";
        for (const auto& [name, bytes] : before)
            if (!after.count(name))
                changed += "-" + name + "|";
        TwoMachines::WriteReport({{"strokes", std::to_string(strokes)},
                                  {"holed", holed ? "1" : "0"},
                                  {"menu", menu ? "1" : "0"},
                                  {"counts.before", countsBefore},
                                  {"counts.after", LifetimeCounts(golferFile)},
                                  {"changed", changed}});
        return;
    }
    TwoMachines client;
    HostUntilRound(client, PlayGolf_DirectIP, PlayGolf_DirectIP);
    ASSERT_FALSE(HasFatalFailure());
    // The host plays on while the client plays his stroke and leaves.
    const bool ended = client.WaitClient([&] { RunFrames(1); }, 180s);
    ASSERT_TRUE(ended) << "the client overran and was ended";
    EXPECT_EQ(client.ClientExitCode(), 0);
    const TwoMachines::Values theirs = client.ReadReport();
    ASSERT_FALSE(theirs.empty()) << "the client wrote no report";
    const auto value = [&](const char* key) { return TwoMachines::Reported(theirs, key); };
    EXPECT_EQ(value("strokes"), "1") << "he left after his first stroke";
    EXPECT_EQ(value("holed"), "0") << "he left the hole unfinished";
    EXPECT_EQ(value("menu"), "1") << "the quit did not bring him back to the menu";
    EXPECT_EQ(value("counts.before"), "0/0/0");
    EXPECT_EQ(value("counts.after"), value("counts.before")) << "his golfer's lifetime counts took the round";
    EXPECT_EQ(value("changed"), "") << "stored by the round he left";
}

} // namespace
} // namespace vxtest
