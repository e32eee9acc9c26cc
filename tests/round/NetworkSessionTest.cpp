// The network session without a peer: what goes out (the outgoing rule), chat lines, the states
// of a failed connection, login failures, lost connections, the host's settings, the players'
// lists, the internet session's leader board, final result and disqualification questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "app/ScreenIds.h"
#include "common/TestCertificates.h"
#include "common/TestSupport.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/RegEntry.h"
#include "interfaces/RemoteMessage.h"
#include "libs/engine/NetworkLink.h"
#include "libs/engine/NetworkServer.h"
#include "platform/Clock.h"
#include "program/RawPeer.h"
#include "round/DirectIPSessionShell.h"
#include "round/InternetSessionShell.h"
#include "round/LANSessionShell.h"
#include "round/NetworkSessionShell.h"
#include "round/RoundTestFixture.h"

using namespace roundtest;

namespace {

class NetworkSessionTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        NetworkCommand::SetSessionIds(-1, -1);
    }
    void TearDown() override {
        NetworkCommand::SetSessionIds(-1, -1);
        NetworkCommand::SetLeaderboard({});
        RoundTest::TearDown();
    }
    // The session as the root adds it (entered), its queue as the root finds it.
    template <class T>
    T* AddSession() {
        auto* session = new T;
        m_Root->AddChild(session);
        return session;
    }
    // One frame of the session as the root gives it; the state it ran.
    int Frame(CGolfShell* session) {
        m_Root->ProcessChild(session);
        return session->GetState();
    }
    static std::unique_ptr<NetworkPacket> Payload(const void* data, DWORD size, int sender = 0) {
        auto packet = std::make_unique<NetworkPacket>(0, 0, size, static_cast<const unsigned char*>(data));
        packet->SetSender(sender);
        return packet;
    }
    static bool Offer(CShell* shell, int code, const NetworkPacket* packet) {
        MessageInput message;
        message.Code = code;
        message.Param = reinterpret_cast<std::intptr_t>(packet);
        return shell->OnMessage(&message);
    }
    // Points a session's connection, as a client, where nobody listens.
    static void PrepareFailingConnection(NetworkSessionShell& session) {
        NetworkCommand& network = session.GetNetwork();
        network.SetHostMode(0);
        network.SetServerAddress("127.0.0.1");
        network.SetServerPort(1);
    }
    int RootQueued(int state) {
        int count = 0;
        while (m_Root->FindState(state, true) >= 0)
            ++count;
        return count;
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const Box& box : m_Boxes)
            texts.push_back(box.Text);
        return texts;
    }
};

std::string Text(DWORD id) {
    return TextOfId(id);
}

// The outgoing rule: which of the round's own packets reach the other machines, on a host and
// on a client.
TEST_F(NetworkSessionTest, OutgoingRuleByPacketTypeAndMachine) {
    struct Case {
        DWORD Type;
        std::int32_t Command; // the payload of a PKT_COMMAND
        bool FromHost;
        bool FromClient;
    };
    const Case cases[] = {
        {PKT_COMMAND, 28216, true, true},   // concede: broadcast
        {PKT_COMMAND, 28203, false, false}, // local commands never leave
        {PKT_COMMAND, 28209, false, false}, {PKT_COMMAND, 28211, false, false},
        {PKT_COMMAND, 28221, false, false}, {PKT_COMMAND, 28225, false, false},
        {PKT_COMMAND, 28254, false, false}, {PKT_COMMAND, 28262, false, false},
        {PKT_COMMAND, 28286, false, false}, {PKT_COMMAND, 28301, false, false},
        {PKT_COMMAND, 28226, true, true},
        {PKT_HOLEOUT, 0, true, true},       {PKT_PLAYER, 0, true, true},
        {PKT_SWING, 0, true, true},         {PKT_SYNCHRONIZE, 0, true, true},
        {PKT_DROP, 0, true, true},          {PKT_TYPE26, 0, true, true},
        {PKT_TYPE27, 0, true, true},        {PKT_FINISHTURN, 0, true, true},
        {PKT_WIND, 0, true, false}, // only the host decides the wind
        {PKT_USER_SITUATION, 0, false, false}, {PKT_TYPE9, 0, false, false},
        {PKT_TYPE19, 0, false, false},         {PKT_TYPE20, 0, false, false},
        {PKT_STARTHOLE, 0, false, false},      {PKT_HOLEOUT_NOTICE, 0, false, false},
        {PKT_TYPE40, 0, false, false},         {PKT_NEWTURN, 0, false, false},
        {99, 0, false, false},
    };
    for (const Case& c : cases) {
        NetworkPacket packet(c.Type, PacketFlags_Event, c.Type == PKT_COMMAND ? 4 : 0,
                             c.Type == PKT_COMMAND ? reinterpret_cast<const unsigned char*>(&c.Command) : nullptr);
        EXPECT_EQ(NetworkSessionShell::IsSentToPeers(packet, true), c.FromHost) << c.Type << " " << c.Command;
        EXPECT_EQ(NetworkSessionShell::IsSentToPeers(packet, false), c.FromClient) << c.Type << " " << c.Command;
    }
    // A command packet without its id is not a command.
    NetworkPacket empty(PKT_COMMAND, PacketFlags_Event, 0, nullptr);
    EXPECT_FALSE(NetworkSessionShell::IsSentToPeers(empty, true));
}

// Chat lines of at most 55 characters, broken after the last space of a full line.
TEST_F(NetworkSessionTest, ChatTextIsCutIntoOnScreenLines) {
    const std::string fiftyFive(55, 'a');
    const std::string sixty(60, 'b');
    const std::string spaced = std::string(39, 'c') + " " + std::string(20, 'd');
    const std::string words = std::string(30, 'e') + " " + std::string(24, 'f') + " " + "tail";
    struct Case {
        std::string In;
        std::vector<std::string> Out;
    };
    const Case cases[] = {
        {"", {}},
        {"hello", {"hello"}},
        {fiftyFive, {fiftyFive}},
        {std::string(20, 'x') + " " + std::string(34, 'y'), {std::string(20, 'x') + " " + std::string(34, 'y')}},
        {sixty, {std::string(55, 'b'), std::string(5, 'b')}},
        {spaced, {std::string(39, 'c') + " ", std::string(20, 'd')}},
        // A full line followed by a space is not broken; the space begins the next line.
        {words, {std::string(30, 'e') + " " + std::string(24, 'f'), " tail"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetworkSessionShell::SplitChatText(c.In), c.Out) << c.In;
}

// A connection that cannot be made: one empty frame, then 411, 402 and the root sent to 103
// once.
TEST_F(NetworkSessionTest, FailedConnectionEndsInRoundFinishedOnce) {
    auto* session = AddSession<DirectIPSessionShell>();
    EXPECT_EQ(session->GetConnectionType(), NetService_DirectIP);
    PrepareFailingConnection(*session);
    std::vector<int> states;
    for (int i = 0; i < 8 && (states.empty() || states.back() != NETSESSION_DISCONNECT); ++i)
        states.push_back(Frame(session));
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states.front(), 0) << "the first frame does nothing";
    EXPECT_EQ(states[states.size() - 2], NETSESSION_ERROR);
    EXPECT_EQ(states.back(), NETSESSION_DISCONNECT);
    for (int i = 0; i < 3; ++i)
        Frame(session);
    EXPECT_EQ(RootQueued(Screen_RoundFinished), 1);

    // A second disconnect while 103 waits on the root does not queue it again.
    m_Root->AddState(Screen_RoundFinished);
    session->AddState(NETSESSION_DISCONNECT);
    Frame(session);
    EXPECT_EQ(RootQueued(Screen_RoundFinished), 1);
}

// An internet session whose secure set-up fails (here the authority of the settings cannot be
// read) shows the reason in a box and never logs in.
TEST_F(NetworkSessionTest, ARefusedSecureConnectionShowsItsReason) {
    const std::string missing = (vxtest::MakeTempDir("tlsauthority") / "missing.pem").string();
    CreateRegEntry(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY).SetValue("HubAuthority", missing.c_str(), static_cast<DWORD>(missing.size() + 1), 1);
    auto* session = AddSession<InternetSessionShell>();
    PrepareFailingConnection(*session);
    std::vector<int> states;
    for (int i = 0; i < 8 && (states.empty() || states.back() != NETSESSION_DISCONNECT); ++i)
        states.push_back(Frame(session));
    RegEntry(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY).DeleteValue("HubAuthority");
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_NE(m_Boxes[0].Text.find("the certificate authority of the settings cannot be read"), std::string::npos)
        << m_Boxes[0].Text;
    EXPECT_EQ(m_Boxes[0].Title, Text(27402));
    EXPECT_EQ(std::count(states.begin(), states.end(), NETSESSION_WAITLOGIN), 0);
    EXPECT_EQ(states.back(), NETSESSION_DISCONNECT);
}

// The connection types of the three network sessions.
TEST_F(NetworkSessionTest, EachSessionKindHasItsConnectionType) {
    EXPECT_EQ(InternetSessionShell().GetConnectionType(), NetService_Internet);
    EXPECT_EQ(LANSessionShell().GetConnectionType(), NetService_LAN);
    EXPECT_EQ(DirectIPSessionShell().GetConnectionType(), NetService_DirectIP);
}

// Login failures by code; each empties the queue and leads to 411. A wrong name (101 from an
// older hub) and a wrong password read alike, so the box does not tell which names exist.
TEST_F(NetworkSessionTest, LoginFailuresNameTheirCause) {
    struct Case {
        std::int32_t Code;
        DWORD Text;
    };
    EXPECT_EQ(Text(27519), "Login failed: the name or the password is not correct.");
    for (const Case& c : {Case{101, 27519}, Case{102, 27519}, Case{7, 27517}}) {
        auto* session = AddSession<LANSessionShell>();
        session->ClearStates();
        session->AddState(NETSESSION_WAITLOGIN);
        m_Boxes.clear();
        auto packet = Payload(&c.Code, sizeof c.Code);
        Offer(session, GM_NET_LOGINFAILED, packet.get());
        ASSERT_EQ(m_Boxes.size(), 1u);
        EXPECT_EQ(m_Boxes[0].Text, Text(c.Text));
        EXPECT_EQ(m_Boxes[0].Title, Text(27402));
        EXPECT_EQ(session->PeekState(), NETSESSION_ERROR);
        EXPECT_EQ(session->FindState(NETSESSION_WAITLOGIN, false), -1);
        m_Root->RemoveChild(session);
    }
    // A code that did not arrive whole is an unknown failure.
    auto* session = AddSession<LANSessionShell>();
    m_Boxes.clear();
    const char two[2] = {101, 0};
    auto packet = Payload(two, sizeof two);
    Offer(session, GM_NET_LOGINFAILED, packet.get());
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_EQ(m_Boxes[0].Text, Text(27517));
}

// A lost connection outside a game shows its box and leads to 411; the internet session says
// nothing once its final result has gone out.
TEST_F(NetworkSessionTest, LostConnectionOutsideAGameAndAfterTheFinal) {
    auto* lan = AddSession<LANSessionShell>();
    lan->ClearStates();
    Offer(lan, GM_NET_CONNECTIONLOST, nullptr);
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_EQ(m_Boxes[0].Text, Text(32000));
    EXPECT_EQ(m_Boxes[0].Title, Text(27458));
    EXPECT_EQ(lan->PeekState(), NETSESSION_ERROR);

    auto* internet = AddSession<InternetSessionShell>();
    internet->ClearStates();
    internet->AddState(NETSESSION_GAMEFINAL);
    Frame(internet);
    EXPECT_TRUE(internet->IsFinalSent());
    m_Boxes.clear();
    internet->ClearStates();
    Offer(internet, GM_NET_CONNECTIONLOST, nullptr);
    EXPECT_TRUE(m_Boxes.empty());
    EXPECT_EQ(internet->PeekState(), 0);
}

// A client takes the host's settings only whole and only from the host; the host takes none.
TEST_F(NetworkSessionTest, SettingsOnlyWholeAndFromTheHost) {
    NetworkCommand::SetSessionIds(3, 5);
    auto* session = AddSession<DirectIPSessionShell>();
    // The host's record: this machine's settings with the round starting on hole 4.
    m_Settings->FirstHoleNumber(4);
    CBaseGameSettings base;
    std::memcpy(static_cast<void*>(&base), static_cast<const CBaseGameSettings*>(m_Settings), sizeof base);
    struct Case {
        DWORD Size;
        int Sender;
        bool Taken;
    };
    for (const Case& c : {Case{sizeof base, 3, true}, Case{sizeof base - 1, 3, false}, Case{sizeof base + 4, 3, false},
                          Case{sizeof base, 5, false}, Case{sizeof base, 9, false}}) {
        m_Settings->FirstHoleNumber(1);
        std::vector<unsigned char> bytes(c.Size, 0);
        std::memcpy(bytes.data(), &base, std::min<std::size_t>(c.Size, sizeof base));
        auto packet = Payload(bytes.data(), c.Size, c.Sender);
        EXPECT_EQ(session->InputHandleGameSettings(nullptr), false);
        MessageInput message;
        message.Code = GM_NET_GAMESETTINGS;
        message.Param = reinterpret_cast<std::intptr_t>(packet.get());
        EXPECT_EQ(session->InputHandleGameSettings(&message), c.Taken) << c.Size << " from " << c.Sender;
        EXPECT_EQ(m_Settings->FirstHoleNumber(), c.Taken ? 4 : 1);
    }
    NetworkCommand::SetSessionIds(3, 3);
    auto packet = Payload(&base, sizeof base, 3);
    MessageInput message;
    message.Code = GM_NET_GAMESETTINGS;
    message.Param = reinterpret_cast<std::intptr_t>(packet.get());
    EXPECT_FALSE(session->InputHandleGameSettings(&message)) << "the host keeps its own";
}

// 4-byte values only from payloads that hold them; a short one is ignored.
TEST_F(NetworkSessionTest, FirstValuesOnlyFromPayloadsThatHoldThem) {
    const std::int32_t value = 0x01020304;
    auto whole = Payload(&value, sizeof value);
    auto part = Payload(&value, 3);
    std::int32_t out = 0;
    EXPECT_TRUE(NetworkSessionShell::ReadFirstValue(whole.get(), out));
    EXPECT_EQ(out, value);
    out = 0;
    EXPECT_FALSE(NetworkSessionShell::ReadFirstValue(part.get(), out));
    EXPECT_FALSE(NetworkSessionShell::ReadFirstValue(nullptr, out));
    EXPECT_EQ(out, 0);
    auto* session = AddSession<LANSessionShell>();
    for (int code : {GM_NET_PLAYERLEFTGAME, GM_NET_MULTIPLAYERSETTINGS, GM_NET_PLAYERLEAVING})
        EXPECT_FALSE(Offer(session, code, part.get())) << code;
}

// A refused player list ends the game, says so and disconnects first.
TEST_F(NetworkSessionTest, RefusedPlayerListDisconnects) {
    NetworkCommand::SetSessionIds(3, 5);
    auto* session = AddSession<LANSessionShell>();
    session->ClearStates();
    const char list[10] = {};
    auto packet = Payload(list, sizeof list, 3);
    Offer(session, GM_NET_PLAYERLIST, packet.get());
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_EQ(m_Boxes[0].Text, Text(27510));
    EXPECT_EQ(session->PeekState(), NETSESSION_DISCONNECT);
    EXPECT_EQ(m_Root->Count(GM_NET_PLAYERLISTREFUSED), 1);
}

// Session messages that only move the state.
TEST_F(NetworkSessionTest, MessagesQueueTheirStates) {
    auto* session = AddSession<LANSessionShell>();
    struct Case {
        int Code;
        int State;
    };
    for (const Case& c : {Case{GM_PLAYERLISTSENT, NETSESSION_JOINGAME}, Case{GM_FIRSTHOLESTARTED, NETSESSION_GAMESTART},
                          Case{GM_GAMESCORED, NETSESSION_GAMEFINAL}, Case{GM_NET_LOGINCANCEL, NETSESSION_DISCONNECT},
                          Case{GM_COURSESETTINGSDONE, NETSESSION_LOBBY}}) {
        session->ClearStates();
        Offer(session, c.Code, nullptr);
        EXPECT_EQ(session->FindState(c.State, false), 0) << c.Code;
    }
    // A game already being created returns to the lobby once.
    Offer(session, GM_COURSESETTINGSDONE, nullptr);
    EXPECT_EQ(session->FindState(NETSESSION_LOBBY, true), 0);
    EXPECT_EQ(session->FindState(NETSESSION_LOBBY, false), -1);
    // Polling switches.
    EXPECT_TRUE(session->IsPolling());
    Offer(session, GM_STOPANIMATING, nullptr);
    EXPECT_FALSE(session->IsPolling());
    Offer(session, GM_STARTANIMATING, nullptr);
    EXPECT_TRUE(session->IsPolling());
    Offer(session, GM_NET_STOPPOLLING, nullptr);
    EXPECT_FALSE(session->IsPolling());
}

// The internet session: the leader board sets the local humans' totals from the entries of this
// machine's account (its login) under their names. Another account's golfer of the same name (two
// new players both have the shipped golfer) is not this machine's, wherever his entry stands.
TEST_F(NetworkSessionTest, InternetLeaderboardSetsTheLocalHumansTotalsFromTheirAccountsEntries) {
    CPlayer* ash = AddGolfer(PlayerType_Human, "Ash");
    CPlayer* birch = AddGolfer(PlayerType_AI, "Birch");
    ash->SetStrokesEntry(1, 5);
    ash->SetStrokesEntry(2, 4);
    birch->SetTotalScore(11);
    m_Settings->Login("Hal");
    auto* session = AddSession<InternetSessionShell>();
    NetworkCommand::SetLeaderboard({{u"Ash", 2, 4, 9, u"Cy"},
                                    {u"Ash", 2, 9, 70, u"hal"},
                                    {u"Birch", 2, 9, 80, u"Hal"},
                                    {u"Nobody", 2, 3, 10, u"Hal"},
                                    {u"Ash", 1, 3, -1, u"Cy"}});
    EXPECT_TRUE(session->InputHandleLeaderboard(nullptr));
    EXPECT_EQ(ash->TotalScore(), 70) << "his account's entry (in any letter case), whose strokes agree: its total";
    EXPECT_EQ(birch->TotalScore(), 11) << "not a local human";

    NetworkCommand::SetLeaderboard({{u"Ash", 2, 7, 70, u"Hal"}, {u"Ash", 2, 9, 3, u"Cy"}});
    Offer(session, GM_NET_LEADERBOARDDATA, nullptr);
    EXPECT_EQ(ash->TotalScore(), 72) << "two strokes more here than on the board";

    // A board of the other account's Ash alone changes nothing here.
    NetworkCommand::SetLeaderboard({{u"Ash", 1, 4, 0, u"Cy"}});
    Offer(session, GM_NET_LEADERBOARDDATA, nullptr);
    EXPECT_EQ(ash->TotalScore(), 72);
}

// One disqualification question at a time; one's own disqualification only marks the clock.
TEST_F(NetworkSessionTest, OneDisqualificationQuestionAtATime) {
    NetworkCommand::SetSessionIds(1, 2);
    auto* session = AddSession<InternetSessionShell>();
    const std::int32_t other = 4;
    const std::int32_t self = 2;
    auto otherPacket = Payload(&other, sizeof other);
    auto selfPacket = Payload(&self, sizeof self);
    int questions = 0;
    m_Answer = [&](const Box& box) {
        if (box.Text == Text(25546) || box.Text == Text(25547)) {
            ++questions;
            EXPECT_TRUE(InternetSessionShell::IsDisqualifyQuestionOpen());
            // A second one arriving meanwhile is dropped.
            Offer(session, GM_NET_INTERNET1141, otherPacket.get());
        }
        return 6;
    };
    Offer(session, GM_NET_INTERNET1141, otherPacket.get());
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(InternetSessionShell::IsDisqualifyQuestionOpen());
    EXPECT_EQ(m_Boxes[0].Title, Text(25535));

    m_Boxes.clear();
    Offer(session, GM_NET_INTERNET1141, selfPacket.get());
    EXPECT_TRUE(m_Boxes.empty());
    EXPECT_EQ(session->GetClock().NumStamps(3), 1);
}

// ---------------------------------------------------------------------------------------
// Against the engine's loopback connection: a host of our own in this process.

class LoopbackSessionTest : public NetworkSessionTest {
protected:
    void TearDown() override {
        m_Peer.DestroyConnection();
        NetworkSessionTest::TearDown();
    }
    // Real time passes for the sockets, virtual time for the session, until done holds (the
    // limit as written for a quiet machine, scaled by WallLimit).
    static bool WaitFor(const std::function<bool()>& done, int milliseconds = 3000) {
        const auto end = std::chrono::steady_clock::now() + vxtest::WallLimit(std::chrono::milliseconds(milliseconds));
        while (std::chrono::steady_clock::now() < end) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // The peer hosts a game on a free port.
    DWORD HostPeer() {
        m_Peer.CreateConnection(static_cast<NETSERVICE>(NetService_DirectIP));
        m_Peer.SetHostMode(1);
        m_Peer.SetServerAddress("127.0.0.1");
        m_Peer.SetServerPort(0);
        EXPECT_EQ(m_Peer.Connect(nullptr, 0), 1);
        m_Peer.Login("Hal", "", 0);
        EXPECT_TRUE(m_Peer.IsAuthenticated());
        EXPECT_EQ(m_Peer.CreateGame("Links", "", 0), 1u);
        return m_Peer.GetListeningPort();
    }
    // The session as a client of the peer, run through 401 to 405.
    template <class T = DirectIPSessionShell>
    T* JoinedSession(std::vector<int>* states = nullptr) {
        return ClientSession<T>(HostPeer(), states);
    }
    // A session of the kind as a client of whoever listens on the port, run through 401 to 405.
    template <class T = DirectIPSessionShell>
    T* ClientSession(DWORD port, std::vector<int>* states = nullptr) {
        auto* session = AddSession<T>();
        session->GetNetwork().SetHostMode(0);
        session->GetNetwork().SetServerAddress("127.0.0.1");
        session->GetNetwork().SetServerPort(port);
        const auto end = std::chrono::steady_clock::now() + vxtest::WallLimit(std::chrono::seconds(1));
        while (session->GetState() != NETSESSION_LOBBY && std::chrono::steady_clock::now() < end) {
            const int state = Frame(session);
            if (states && (states->empty() || states->back() != state || state == NETSESSION_WAITLOGIN))
                states->push_back(state);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return session;
    }
    // The online server asks a game's host before a machine joins it: the host says Yes.
    static bool HostLetsIn(NetworkCommand& host, int client) {
        return WaitFor([&] {
            bool asked = false;
            while (host.HasMsg()) {
                MessageInput message;
                host.GetMsg(&message);
                asked = asked || message.Code == 1069;
                delete reinterpret_cast<NetworkPacket*>(message.Param);
            }
            return asked && host.JoinAccept(client) == 1;
        });
    }
    // Everything the peer received since the last call, by code.
    std::vector<int> PeerCodes() {
        std::vector<int> codes;
        WaitFor([] { return false; }, 80);
        while (m_Peer.HasMsg()) {
            MessageInput message;
            m_Peer.GetMsg(&message);
            codes.push_back(message.Code);
            delete reinterpret_cast<NetworkPacket*>(message.Param);
        }
        return codes;
    }

    NetworkCommand m_Peer;
};

// A client session connects, logs in, waits until authenticated, tells the root it entered the
// lobby and opens it.
TEST_F(LoopbackSessionTest, ConnectLoginWaitAndLobby) {
    std::vector<int> states;
    auto* session = JoinedSession(&states);
    ASSERT_EQ(session->GetState(), NETSESSION_LOBBY);
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(states[0], 0);
    EXPECT_EQ(states[1], NETSESSION_CONNECT);
    EXPECT_EQ(states[2], NETSESSION_LOGIN);
    EXPECT_EQ(states[3], NETSESSION_WAITLOGIN);
    EXPECT_EQ(states.back(), NETSESSION_LOBBY);
    EXPECT_EQ(m_Root->Count(GM_NET_ENTEREDLOBBY), 1);
    EXPECT_TRUE(session->GetNetwork().IsAuthenticated());
    EXPECT_FALSE(session->IsHost());
}

// The outgoing rule against what the host receives from a client session.
TEST_F(LoopbackSessionTest, OutgoingPacketsReachThePeerByTheRule) {
    auto* session = JoinedSession();
    ASSERT_EQ(session->GetState(), NETSESSION_LOBBY);
    ASSERT_EQ(session->GetNetwork().SendGameJoin(), 1u);
    ASSERT_TRUE(WaitFor([&] { return m_Peer.GetNumberOfPlayers() == 2; }));
    m_Peer.SendGameValidate();
    // A game whose golfer the client plays, so that the host takes the client's golfer packets.
    CPlayer* cy = AddGolfer(PlayerType_RemoteHuman, "Cy");
    cy->SetRemoteID(session->GetNetwork().GetClientId(-1));
    StartGameShell(new GameShell(0));
    PeerCodes();
    const std::int32_t concede = 28216;
    const std::int32_t replay = 28221;
    struct Case {
        DWORD Type;
        const std::int32_t* Command;
        bool Arrives;
    };
    for (const Case& c : {Case{PKT_COMMAND, &concede, true}, Case{PKT_COMMAND, &replay, false}, Case{PKT_SWING, nullptr, true},
                          Case{PKT_SYNCHRONIZE, nullptr, true}, Case{PKT_HOLEOUT, nullptr, true},
                          Case{PKT_WIND, nullptr, false}, Case{PKT_STARTHOLE, nullptr, false},
                          Case{PKT_NEWTURN, nullptr, false}, Case{PKT_FINISHTURN, nullptr, true},
                          Case{PKT_HOLEOUT_NOTICE, nullptr, false}}) {
        NetworkPacket packet(c.Type, PacketFlags_Event, c.Command ? 4 : 0, reinterpret_cast<const unsigned char*>(c.Command));
        Offer(session, GM_SENDPACKET, &packet);
        const std::vector<int> codes = PeerCodes();
        const bool arrived = std::count(codes.begin(), codes.end(), static_cast<int>(c.Type)) == 1;
        EXPECT_EQ(arrived, c.Arrives) << "type " << c.Type;
    }
}

// An in-round text shows its sender as his connection is named in the game, whatever name
// the text itself carries; a text from a connection outside the game is not shown.
TEST_F(LoopbackSessionTest, InRoundTextsShowTheirTrueSender) {
    auto* session = JoinedSession();
    ASSERT_EQ(session->GetNetwork().SendGameJoin(), 1u);
    ASSERT_TRUE(WaitFor([&] { return m_Peer.GetNumberOfPlayers() == 2; }));
    m_Peer.SendGameValidate();
    ASSERT_TRUE(WaitFor([&] { return session->GetNetwork().IsGameInProgress(); }));
    const auto notices = [] {
        std::vector<std::string> all;
        for (std::size_t i = 0; i < RemoteMessage::Count(); ++i)
            if (const RemoteMessage* notice = RemoteMessage::Get(i))
                all.push_back(notice->GetText());
        return all;
    };
    const std::size_t before = notices().size();
    char text[] = "Bob: I concede";
    ASSERT_EQ(m_Peer.SendChat(-1, text), 1u);
    ASSERT_TRUE(WaitFor([&] {
        session->DrainNetworkMessages();
        return notices().size() > before;
    }));
    EXPECT_EQ(notices().back(), "Hal:  Bob: I concede");

    // The same text under the id of nobody in the game.
    const std::size_t shown = notices().size();
    std::vector<BYTE> payload(8, 0);
    payload.insert(payload.end(), text, text + sizeof(text));
    NetworkPacket stranger(GM_NET_TEXTMESSAGE, 0, static_cast<DWORD>(payload.size()), payload.data());
    stranger.SetSender(4242);
    Offer(session, GM_NET_TEXTMESSAGE, &stranger);
    EXPECT_EQ(notices().size(), shown);
}

// A machine that stops (its program frozen, or off the network) is noticed on the program's
// clock: the host hears nothing through its keep-alives and reports the player gone, as it does
// a killed one, while a live machine answers them and stays, however the clock jumps.
TEST_F(LoopbackSessionTest, AStoppedPeerIsReportedGoneAndALiveOneStays) {
    auto* session = JoinedSession();
    ASSERT_EQ(session->GetNetwork().SendGameJoin(), 1u);
    ASSERT_TRUE(WaitFor([&] { return m_Peer.GetNumberOfPlayers() == 2; }));
    vxtest::RawPeer frozen([&] { Frame(session); });
    ASSERT_TRUE(frozen.Connect(m_Peer.GetListeningPort()));
    ASSERT_TRUE(frozen.Login("Mo"));
    ASSERT_TRUE(frozen.JoinTheOpenGame());
    ASSERT_TRUE(WaitFor([&] {
        Frame(session);
        return m_Peer.GetNumberOfPlayers() == 3;
    }));
    PeerCodes();
    // From here on Mo neither reads nor writes. Each step moves the clock on and lets the
    // sockets carry what the live machines say.
    std::vector<int> leavers;
    DWORD goneAfter = 0;
    const DWORD start = GetTickCount();
    for (int step = 0; step < 20 && leavers.empty(); ++step) {
        platform::AdvanceClock(5000);
        for (int i = 0; i < 5; ++i) {
            Frame(session);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        while (m_Peer.HasMsg()) {
            MessageInput message;
            m_Peer.GetMsg(&message);
            auto* packet = reinterpret_cast<NetworkPacket*>(message.Param);
            std::int32_t id = -1;
            if (message.Code == GM_NET_PLAYERLEAVING && packet && packet->GetPayload(id))
                leavers.push_back(id);
            delete packet;
        }
        goneAfter = GetTickCount() - start;
    }
    ASSERT_EQ(leavers, std::vector<int>{frozen.Id}) << "Mo alone is reported gone";
    EXPECT_GT(goneAfter, engine::net::PeerTimeoutMs) << "not before the time-out";
    EXPECT_LE(goneAfter, engine::net::PeerTimeoutMs + 15000u) << "soon after it";
    EXPECT_TRUE(frozen.Closed()) << "the host closed Mo's connection";
    EXPECT_TRUE(session->GetNetwork().IsValidConnection()) << "the live machine stays";
    EXPECT_EQ(m_Root->Count(GM_NET_CONNECTIONLOST), 0);
    EXPECT_EQ(m_Peer.GetNumberOfPlayers(), 2);
}

// Waiting messages are delivered once a frame only while polling; a poll-now delivers them at
// once, but only while polling.
TEST_F(LoopbackSessionTest, PollingGatesTheDelivery) {
    auto* session = JoinedSession();
    ASSERT_EQ(session->GetNetwork().SendGameJoin(), 1u);
    ASSERT_TRUE(WaitFor([&] { return m_Peer.GetNumberOfPlayers() == 2; }));
    WaitFor([] { return false; }, 80);
    Frame(session);
    const std::int32_t observers = 3;
    auto send = [&] { m_Peer.Send(-1, GM_NET_MULTIPLAYERSETTINGS, sizeof observers, const_cast<std::int32_t*>(&observers)); };
    Offer(session, GM_STOPANIMATING, nullptr);
    const int before = m_Root->Count(GM_NET_MULTIPLAYERSETTINGS);
    send();
    WaitFor([] { return false; }, 80);
    Frame(session);
    Offer(session, GM_NET_POLLNOW, nullptr);
    EXPECT_EQ(m_Root->Count(GM_NET_MULTIPLAYERSETTINGS), before) << "not while polling is off";
    Offer(session, GM_STARTANIMATING, nullptr);
    Offer(session, GM_NET_POLLNOW, nullptr);
    EXPECT_EQ(m_Root->Count(GM_NET_MULTIPLAYERSETTINGS), before + 1) << "at once";
    send();
    ASSERT_TRUE(WaitFor([&] {
        Frame(session);
        return m_Root->Count(GM_NET_MULTIPLAYERSETTINGS) == before + 2;
    }));
}

// Another machine's round packets that come before this machine's round is loaded wait for it,
// in their order and with only the newest wind, while the other messages go on.
TEST_F(LoopbackSessionTest, RoundPacketsBeforeTheRoundWaitForItInTheirOrder) {
    auto* session = JoinedSession();
    ASSERT_EQ(session->GetNetwork().SendGameJoin(), 1u);
    ASSERT_TRUE(WaitFor([&] { return m_Peer.GetNumberOfPlayers() == 2; }));
    WaitFor([] { return false; }, 80);
    Frame(session);
    const float wind[3] = {1.0f, 2.0f, 3.0f};
    const SWINGINFO_MSG swing{};
    auto send = [&](DWORD type, const void* data, DWORD size) {
        NetworkPacket packet(type, 0, size, static_cast<const unsigned char*>(data));
        EXPECT_EQ(m_Peer.Send(-1, &packet), 1u);
    };
    const int settings = m_Root->Count(GM_NET_MULTIPLAYERSETTINGS);
    send(PKT_WIND, wind, sizeof wind);
    send(PKT_SWING, &swing, sizeof swing);
    const std::int32_t observers = 3;
    m_Peer.Send(-1, GM_NET_MULTIPLAYERSETTINGS, sizeof observers, const_cast<std::int32_t*>(&observers));
    send(PKT_WIND, wind, sizeof wind);
    send(PKT_FINISHTURN, nullptr, 0);
    ASSERT_TRUE(WaitFor([&] {
        Frame(session);
        return session->GetHeldPacketCount() == 3 && m_Root->Count(GM_NET_MULTIPLAYERSETTINGS) == settings + 1;
    })) << session->GetHeldPacketCount() << " held";
    std::vector<int> held;
    for (const MessageInput& message : session->GetHeldPackets())
        held.push_back(message.Code);
    EXPECT_EQ(held, (std::vector<int>{PKT_SWING, PKT_WIND, PKT_FINISHTURN}));
    EXPECT_EQ(m_Root->Count(PKT_SWING) + m_Root->Count(PKT_WIND) + m_Root->Count(PKT_FINISHTURN), 0)
        << "a round packet went into a tree without its round";
}

// A hostile host floods a joiner whose round is not loaded with round packets of the frame's full
// size: what waits for the round stays within its bytes at every frame (64 KiB packets would
// otherwise be kept by the thousand), the oldest are dropped, and a packet of a round's own size
// that comes after them is still kept, in its place.
TEST_F(LoopbackSessionTest, AFloodOfLargePacketsBeforeTheRoundStaysWithinTheBound) {
    auto* session = JoinedSession();
    ASSERT_EQ(session->GetNetwork().SendGameJoin(), 1u);
    ASSERT_TRUE(WaitFor([&] { return m_Peer.GetNumberOfPlayers() == 2; }));
    WaitFor([] { return false; }, 80);
    Frame(session);
    constexpr int Flood = 160; // 10 MiB of swings
    const std::vector<unsigned char> large(PacketCore::MaxDataSize, 0x5A);
    for (int i = 0; i < Flood; ++i) {
        NetworkPacket packet(PKT_SWING, 0, static_cast<DWORD>(large.size()), large.data());
        ASSERT_EQ(m_Peer.Send(-1, &packet), 1u) << i;
    }
    SWINGINFO_MSG swing{};
    NetworkPacket last(PKT_SWING, 0, sizeof swing, reinterpret_cast<const unsigned char*>(&swing));
    ASSERT_EQ(m_Peer.Send(-1, &last), 1u);
    std::size_t most = 0;
    const auto lastCame = [&] {
        const std::deque<MessageInput>& held = session->GetHeldPackets();
        return !held.empty() && reinterpret_cast<const NetworkPacket*>(held.back().Param)->GetDataSize() == sizeof swing;
    };
    ASSERT_TRUE(WaitFor([&] {
        Frame(session);
        most = std::max(most, session->GetHeldPacketBytes());
        return lastCame();
    }, 20000)) << session->GetHeldPacketCount() << " held, " << session->GetHeldPacketBytes() << " bytes";
    EXPECT_LE(most, NetworkSessionShell::MaxHeldPacketBytes);
    EXPECT_LE(session->GetHeldPacketBytes(PKT_SWING), NetworkSessionShell::MaxHeldBytesOfAKind);
    const std::size_t fit = NetworkSessionShell::MaxHeldBytesOfAKind / (sizeof(ComBuf) + PacketCore::MaxDataSize);
    EXPECT_EQ(session->GetHeldPacketCount(), fit + 1) << "as many as fit in the swings' share, then the swing of a round's size";
    std::size_t bytes = 0;
    for (const MessageInput& message : session->GetHeldPackets())
        bytes += sizeof(ComBuf) + reinterpret_cast<const NetworkPacket*>(message.Param)->GetDataSize();
    EXPECT_EQ(session->GetHeldPacketBytes(), bytes);
    EXPECT_EQ(m_Root->Count(PKT_SWING), 0) << "a round packet went into a tree without its round";
}

// Keep-alives only while authenticated and after more than 60,000 ms; the wind clock runs only
// on a host with a game in progress.
TEST_F(LoopbackSessionTest, KeepAliveAndWindTiming) {
    auto* session = JoinedSession();
    ASSERT_TRUE(session->GetNetwork().IsAuthenticated());
    StampClock& clock = session->GetClock();
    platform::AdvanceClock(60001);
    Frame(session);
    const int keepAlives = clock.NumStamps(2);
    ASSERT_GE(keepAlives, 1);
    platform::AdvanceClock(60000);
    Frame(session);
    EXPECT_EQ(clock.NumStamps(2), keepAlives) << "not yet more than 60,000 ms";
    platform::AdvanceClock(1);
    Frame(session);
    EXPECT_EQ(clock.NumStamps(2), keepAlives + 1);
    Frame(session);
    EXPECT_EQ(clock.NumStamps(2), keepAlives + 1);
    platform::AdvanceClock(5000);
    Frame(session);
    EXPECT_EQ(clock.NumStamps(1), 0) << "a client has no wind to send";

    // A host session: the wind's clock starts with the game.
    auto* host = AddSession<LANSessionShell>();
    host->GetNetwork().SetHostMode(1);
    host->GetNetwork().SetServerAddress("127.0.0.1");
    host->GetNetwork().SetServerPort(0);
    for (int i = 0; i < 400 && host->GetState() != NETSESSION_LOBBY; ++i)
        Frame(host);
    ASSERT_TRUE(host->IsHost());
    platform::AdvanceClock(2001);
    Frame(host);
    EXPECT_EQ(host->GetClock().NumStamps(1), 0) << "no game in progress";
    ASSERT_EQ(host->GetNetwork().CreateGame("Links", "", 0), 1u);
    host->GetNetwork().SendGameValidate();
    ASSERT_TRUE(host->GetNetwork().IsGameInProgress());
    Frame(host);
    EXPECT_EQ(host->GetClock().NumStamps(1), 1);
    platform::AdvanceClock(2000);
    Frame(host);
    EXPECT_EQ(host->GetClock().NumStamps(1), 1) << "not yet more than 2,000 ms";
    platform::AdvanceClock(1);
    Frame(host);
    EXPECT_EQ(host->GetClock().NumStamps(1), 2);
}

// The host's list of three golfers does not fit one frame: it comes in pieces and the client's
// session takes it whole.
TEST_F(LoopbackSessionTest, AHostsListLongerThanAFrameIsTaken) {
    auto* session = JoinedSession();
    ASSERT_EQ(session->GetNetwork().SendGameJoin(), 1u);
    ASSERT_TRUE(WaitFor([&] { return m_Peer.GetNumberOfPlayers() == 2; }));
    for (const char* name : {"Hal", "Ida", "Jo"})
        AddGolfer(PlayerType_Human, name);
    ASSERT_GT(3 * sizeof(RemotePlayerInfo), static_cast<std::size_t>(PacketCore::MaxDataSize));
    ASSERT_EQ(m_Peer.SendPlayerList(-1), 1u);
    ASSERT_TRUE(WaitFor([&] {
        Frame(session);
        return m_Root->Count(GM_NET_PLAYERLIST) > 0;
    }));
    EXPECT_TRUE(m_Boxes.empty()) << (m_Boxes.empty() ? "" : m_Boxes[0].Text);
    EXPECT_EQ(m_Root->Count(GM_NET_PLAYERLISTREFUSED), 0);
    EXPECT_NE(session->PeekState(), NETSESSION_DISCONNECT);
}

// A host that takes the connection and never answers it: the session goes on having its frames
// while it waits (the page under it stays drawn), state 401 a frame at a time, until the time the
// engine gives the host runs out; then the box says why and the session ends as after any failed
// connect.
TEST_F(LoopbackSessionTest, AHostThatDoesNotAnswerDoesNotHoldTheFrames) {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor mute(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    const DWORD port = mute.local_endpoint().port();
    auto* session = AddSession<DirectIPSessionShell>();
    session->GetNetwork().SetHostMode(0);
    session->GetNetwork().SetServerAddress("127.0.0.1");
    session->GetNetwork().SetServerPort(port);
    int waitingFrames = 0;
    std::vector<int> states;
    ASSERT_TRUE(WaitFor([&] {
        const int state = Frame(session);
        if (states.empty() || states.back() != state)
            states.push_back(state);
        if (state == NETSESSION_CONNECT && session->IsConnecting())
            ++waitingFrames;
        return state == NETSESSION_DISCONNECT;
    }, 20000));
    EXPECT_GE(waitingFrames, 2) << "the connect held its frame";
    const std::vector<int> expected = {0, NETSESSION_CONNECT, NETSESSION_ERROR, NETSESSION_DISCONNECT};
    EXPECT_EQ(states, expected);
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_EQ(m_Boxes[0].Text, "The network game could not start: the host at \"127.0.0.1\" did not answer.");
    EXPECT_FALSE(session->IsConnecting());
}

// The host's connection lost: during a game the shot clock's box within 300,000 ms of one's own
// disqualification, else the lost-connection box, and the root goes to 103 once; outside a game
// the box of a lost connection and 411; a session says nothing once its final result went out
// (the game is over: the results stay up).
TEST_F(LoopbackSessionTest, LostConnectionByMoment) {
    constexpr DWORD NotStamped = 0xFFFFFFFFu;
    struct Case {
        const char* Name;
        bool Internet;
        bool InGame;
        DWORD DisqualifiedAgo; // NotStamped: never
        bool FinalSent;
        DWORD Text;            // 0: no box
        DWORD Title;
        bool RoundFinished;    // 103 on the root
        bool Error;            // 411 on the session
    };
    const Case cases[] = {
        {"in a game", false, true, NotStamped, false, 32004, 27478, true, false},
        {"just after one's own disqualification", false, true, 1000, false, 25545, 25535, true, false},
        {"shortly before the window closes", false, true, 299999, false, 25545, 25535, true, false},
        {"when the window has closed", false, true, 300000, false, 32004, 27478, true, false},
        // The LAN or direct-IP host leaves the lobby: he says so before his hub closes.
        {"outside a game, the host leaving", false, false, NotStamped, false, 27431, 27458, false, true},
        {"internet, in a game", true, true, NotStamped, false, 32004, 27478, true, false},
        {"internet, after its final", true, true, NotStamped, true, 0, 0, false, false},
        {"direct IP, after its final (the host left for his results)", false, true, NotStamped, true, 0, 0, false, false},
    };
    // The internet rows play against the online server over TLS; its loss is the lost connection.
    const vxtest::TestHubCertificates hub(vxtest::MakeTempDir("losthub"));
    hub.Trust();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<CNetworkServer> server;
        NetworkSessionShell* session = nullptr;
        if (c.Internet) {
            server = std::make_unique<CNetworkServer>();
            ASSERT_TRUE(server->SetCertificate(hub.Certificate.c_str(), hub.Key.c_str()));
            ASSERT_TRUE(server->Start("127.0.0.1", 0));
            server->SetHashIterations(1); // a slow hash per account is not what these tests look at
            for (const char* login : {"Hal", "Cy"})
                server->AddAccount(login, "");
            m_Peer.CreateConnection(static_cast<NETSERVICE>(NetService_Internet));
            m_Peer.SetServerAddress("127.0.0.1");
            m_Peer.SetServerPort(server->GetPort());
            ASSERT_EQ(m_Peer.Connect(nullptr, 0), 1);
            m_Peer.Login("Hal", "", 0);
            ASSERT_TRUE(WaitFor([&] { return m_Peer.IsAuthenticated(); }));
            ASSERT_EQ(m_Peer.CreateGame("Links", "", 0), 1u);
            m_Settings->Login("Cy");
            session = ClientSession<InternetSessionShell>(server->GetPort());
        } else {
            session = JoinedSession();
        }
        ASSERT_EQ(session->GetState(), NETSESSION_LOBBY);
        if (c.InGame) {
            ASSERT_EQ(session->GetNetwork().SendGameJoin(), 1u);
            if (c.Internet) {
                ASSERT_TRUE(HostLetsIn(m_Peer, session->GetNetwork().GetClientId(-1)));
            }
            ASSERT_TRUE(WaitFor([&] { return m_Peer.GetNumberOfPlayers() == 2; }));
            m_Peer.SendGameValidate();
            ASSERT_TRUE(WaitFor([&] { return session->GetNetwork().IsGameInProgress(); }));
        }
        if (c.FinalSent) {
            session->ClearStates();
            session->AddState(NETSESSION_GAMEFINAL);
            Frame(session);
        }
        if (c.DisqualifiedAgo != NotStamped) {
            session->GetClock().Stamp(3);
            platform::AdvanceClock(c.DisqualifiedAgo);
        }
        session->ClearStates();
        m_Boxes.clear();
        const int lost = m_Root->Count(GM_NET_CONNECTIONLOST);
        server.reset();
        m_Peer.DestroyConnection();
        ASSERT_TRUE(WaitFor([&] {
            session->DrainNetworkMessages();
            return m_Root->Count(GM_NET_CONNECTIONLOST) > lost;
        }));
        if (c.Text) {
            ASSERT_EQ(m_Boxes.size(), 1u);
            EXPECT_EQ(m_Boxes[0].Text, Text(c.Text));
            EXPECT_EQ(m_Boxes[0].Title, Text(c.Title));
        } else {
            EXPECT_TRUE(m_Boxes.empty());
        }
        EXPECT_EQ(RootQueued(Screen_RoundFinished), c.RoundFinished ? 1 : 0);
        EXPECT_EQ(session->PeekState(), c.Error ? NETSESSION_ERROR : 0);
        m_Root->RemoveChild(session);
    }
    vxtest::SetHubAuthority("");
}

// A player leaving, against the online server with a real connection for each machine: the
// game's host (Hal), a third machine (Ola) and the session. Each row sets the moment up and lets
// one machine leave.
TEST_F(LoopbackSessionTest, PlayerLeavingByMoment) {
    enum Setup { Plain, NoGolfer, Gone, Suspended, NoGame, DisconnectQueued, AfterTheHost, AfterTheFinal };
    struct Case {
        const char* Name;
        Setup Moment;
        bool HostLeaves; // else Ola
        bool Taken;      // suspended with a box
        bool Required;   // 402 and 1139
    };
    const Case cases[] = {
        {"a player whose presence is not required", Plain, false, true, false},
        {"the host, whose presence is required", Plain, true, true, true},
        {"a machine with no golfer here", NoGolfer, false, false, false},
        {"a golfer already gone", Gone, false, false, false},
        {"a golfer suspended", Suspended, false, false, false},
        {"no game in progress", NoGame, false, false, false},
        {"a disconnect queued", DisconnectQueued, false, false, false},
        {"a second player while the host's presence is required", AfterTheHost, false, false, false},
        {"the host once this machine's game is scored and its final sent", AfterTheFinal, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CNetworkServer server;
        ASSERT_TRUE(server.Start("127.0.0.1", 0));
        server.SetHashIterations(1); // a slow hash per account is not what these tests look at
        for (const char* login : {"Hal", "Ola", "Cy"})
            server.AddAccount(login, "");
        auto connect = [&](NetworkCommand& machine, const char* login) {
            machine.CreateConnection(static_cast<NETSERVICE>(NetService_DirectIP));
            machine.SetHostMode(0);
            machine.SetServerAddress("127.0.0.1");
            machine.SetServerPort(server.GetPort());
            EXPECT_EQ(machine.Connect(nullptr, 0), 1);
            machine.Login(login, "", 0);
            EXPECT_TRUE(WaitFor([&] { return machine.IsAuthenticated(); }));
        };
        NetworkCommand ola;
        connect(m_Peer, "Hal");
        ASSERT_EQ(m_Peer.CreateGame("Links", "", 0), 1u);
        connect(ola, "Ola");
        ASSERT_EQ(ola.SendGameJoin(), 1u);
        ASSERT_TRUE(HostLetsIn(m_Peer, ola.GetClientId(-1)));
        m_Settings->Login("Cy");
        auto* session = ClientSession(server.GetPort());
        ASSERT_EQ(session->GetState(), NETSESSION_LOBBY);
        NetworkCommand& network = session->GetNetwork();
        ASSERT_EQ(network.SendGameJoin(), 1u);
        ASSERT_TRUE(HostLetsIn(m_Peer, network.GetClientId(-1)));
        ASSERT_TRUE(WaitFor([&] { return network.GetNumberOfPlayers() == 3; }));
        const int hostId = network.GetHostId();
        const int olaId = network.GetClientId("Ola");
        ASSERT_EQ(hostId, m_Peer.GetClientId(-1));
        ASSERT_EQ(olaId, ola.GetClientId(-1));

        CPlayer* hal = AddGolfer(PlayerType_RemoteHuman, "Hal");
        hal->SetRemoteID(hostId);
        CPlayer* olaGolfer = nullptr;
        if (c.Moment != NoGolfer) {
            olaGolfer = AddGolfer(PlayerType_RemoteHuman, "Ola");
            olaGolfer->SetRemoteID(olaId);
        }
        if (c.Moment != NoGame) {
            m_Peer.SendGameValidate();
            ASSERT_TRUE(WaitFor([&] { return network.IsGameInProgress(); }));
        }
        if (c.Moment == Gone)
            olaGolfer->SetGoneFromGame(true);
        if (c.Moment == Suspended) {
            ASSERT_TRUE(CSystemCommand().SuspendRemotePlayer(olaId));
            olaGolfer->SetGoneFromGame(false);
        }
        session->ClearStates();
        if (c.Moment == DisconnectQueued)
            session->AddState(NETSESSION_DISCONNECT);
        if (c.Moment == AfterTheFinal) {
            session->AddState(NETSESSION_GAMEFINAL);
            Frame(session);
            ASSERT_TRUE(session->IsFinalSent());
        }

        // The machines leave; the session hears of each as 1039.
        auto leave = [&](NetworkCommand& machine) {
            const int before = m_Root->Count(GM_NET_PLAYERLEAVING);
            machine.Disconnect();
            return WaitFor([&] {
                session->DrainNetworkMessages();
                return m_Root->Count(GM_NET_PLAYERLEAVING) > before;
            });
        };
        if (c.Moment == AfterTheHost) {
            ASSERT_TRUE(leave(m_Peer));
            ASSERT_TRUE(session->IsPresenceRequired());
        }
        const int closings = m_Root->Count(GM_CLOSEWAITBOXES);
        m_Boxes.clear();
        ASSERT_TRUE(leave(c.HostLeaves ? m_Peer : ola));

        // Before the game's start the leaver's golfers go with him, without a word.
        PlayerCommand leaver;
        ASSERT_EQ(leaver.SelectRemotePlayer(c.HostLeaves ? hostId : olaId), c.Moment != NoGolfer && c.Moment != NoGame);
        if (c.Taken) {
            ASSERT_EQ(m_Boxes.size(), 1u);
            const std::string said = std::string(c.HostLeaves ? "Hal" : "Ola") + " " + Text(27430);
            EXPECT_EQ(m_Boxes[0].Text, c.Required ? said + "  " + Text(27536) : said);
            EXPECT_EQ(m_Boxes[0].Title, Text(27402));
            EXPECT_TRUE(leaver.IsSuspended());
            EXPECT_TRUE(leaver.IsGone());
            // He is a quitter from now on: his unplayed holes are not booked, the boards leave
            // him out.
            ASSERT_NE(leaver.GetPlayer(), nullptr);
            EXPECT_TRUE(leaver.GetPlayer()->IsQuitter());
        } else {
            EXPECT_TRUE(m_Boxes.empty());
            if (c.Moment == NoGame || c.Moment == DisconnectQueued || c.Moment == AfterTheHost || c.Moment == AfterTheFinal) {
                EXPECT_FALSE(leaver.IsSuspended()) << "the leaving golfer was suspended";
            }
        }
        EXPECT_EQ(session->IsPresenceRequired(), c.Required || c.Moment == AfterTheHost);
        EXPECT_EQ(session->FindState(NETSESSION_DISCONNECT, false) >= 0,
                  c.Required || c.Moment == DisconnectQueued || c.Moment == AfterTheHost);
        EXPECT_EQ(m_Root->Count(GM_CLOSEWAITBOXES) - closings, c.Required ? 1 : 0);

        ola.DestroyConnection();
        m_Peer.DestroyConnection();
        m_Root->RemoveChild(session);
        m_Settings->FlushSelectedPlayers();
    }
}

} // namespace
