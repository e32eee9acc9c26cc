// The engine's network on loopback: a host and its clients in one process, raw sockets playing
// a hostile peer, and the online server.
#include <algorithm>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "common/TestCertificates.h"
#include "common/TestSupport.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/MessageInput.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "libs/engine/ConnectionsLeft.h"
#include "libs/engine/HubProgram.h"
#include "libs/engine/Hub.h"
#include "libs/engine/NetworkServer.h"
#include "libs/engine/TlsLink.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Clock.h"
#include "platform/Files.h"

namespace {

using engine::net::tcp;

template <class F>
bool WaitUntil(F condition, int milliseconds = 3000) {
    const auto end = std::chrono::steady_clock::now() + vxtest::WallLimit(std::chrono::milliseconds(milliseconds));
    while (std::chrono::steady_clock::now() < end) {
        engine::net::PollAll();
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

struct Received {
    int Code = 0;
    std::unique_ptr<NetworkPacket> Packet;
};

std::vector<Received> Drain(NetworkCommand& command) {
    std::vector<Received> out;
    while (command.HasMsg()) {
        MessageInput message{};
        command.GetMsg(&message);
        out.push_back(Received{message.Code, std::unique_ptr<NetworkPacket>(reinterpret_cast<NetworkPacket*>(message.Param))});
    }
    return out;
}

// Adds what has come to the command to got.
void DrainInto(NetworkCommand& command, std::vector<Received>& got) {
    for (auto& r : Drain(command))
        got.push_back(std::move(r));
}

// Drains the command into got until something has come; false when nothing came in time.
bool DrainUntilAny(NetworkCommand& command, std::vector<Received>& got) {
    return WaitUntil([&] {
        DrainInto(command, got);
        return !got.empty();
    });
}

// For checks that nothing (more) comes: drains the command into got for the span, ending as soon
// as something arrives; true when something did.
bool SessionArrivesWithin(NetworkCommand& command, std::vector<Received>& got, int milliseconds = 60) {
    const std::size_t before = got.size();
    return WaitUntil([&] {
        DrainInto(command, got);
        return got.size() > before;
    }, milliseconds);
}
bool SessionArrivesWithin(NetworkCommand& command, int milliseconds = 60) {
    std::vector<Received> got;
    return SessionArrivesWithin(command, got, milliseconds);
}

// Drains and drops what comes to the command until nothing has come for the span (the hub and
// every link have settled); false when it did not go quiet in time.
bool SessionGoesQuiet(NetworkCommand& command, int milliseconds = 60) {
    auto last = std::chrono::steady_clock::now();
    return WaitUntil([&] {
        if (!Drain(command).empty())
            last = std::chrono::steady_clock::now();
        return std::chrono::steady_clock::now() - last >= std::chrono::milliseconds(milliseconds);
    });
}

// Waits until the hub has logged that it refused a stroke reported for this golfer.
bool RefusalLogged(const char* golfer) {
    const std::string named = std::string("(\"") + golfer + "\")";
    return WaitUntil([&] {
        const std::string line = TypedDebugStrings::GetInstance()->LastLine(engine::net::NetworkChannel);
        return line.find("refused a stroke") != std::string::npos && line.find(named) != std::string::npos;
    });
}

std::vector<BYTE> Frame(DWORD type, int sender, const std::vector<BYTE>& payload) {
    ComBuf header;
    header.PacketSize = static_cast<DWORD>(sizeof(ComBuf) + payload.size());
    header.Sender = sender;
    header.Type = type;
    header.DataSize = static_cast<DWORD>(payload.size());
    header.MasterID = 0xFFFFFFFFu;
    std::vector<BYTE> bytes(sizeof(ComBuf));
    std::memcpy(bytes.data(), &header, sizeof(header));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

std::vector<BYTE> ChatPayload(const std::string& text, bool terminated = true) {
    std::vector<BYTE> payload(8, 0);
    payload.insert(payload.end(), text.begin(), text.end());
    if (terminated)
        payload.push_back(0);
    return payload;
}

template <class T>
std::vector<BYTE> Bytes(const T& record) {
    std::vector<BYTE> bytes(sizeof(T));
    std::memcpy(bytes.data(), &record, sizeof(T));
    return bytes;
}

int FirstWord(const NetworkPacket& packet) {
    LONG value = -1;
    if (packet.GetDataSize() >= 4)
        std::memcpy(&value, packet.GetData(), 4);
    return value;
}

// A player list's record of one golfer played on the owner's machine.
std::vector<BYTE> GolferRecordBytes(int owner, const char* name) {
    auto record = std::make_unique<RemotePlayerInfo>();
    record->m_Byte0 = PlayerType_Human;
    record->m_Player.m_RemoteID = owner;
    std::strncpy(record->m_Player.m_Name, name, 32);
    return Bytes(*record);
}

std::vector<BYTE> StrokeBytes(const char* name, int hole, int strokes, int total) {
    engine::net::StrokeRecord record;
    std::strncpy(record.Name, name, 32);
    record.Hole = hole;
    record.Strokes = strokes;
    record.Total = total;
    return Bytes(record);
}

// A peer on a socket of its own that writes whatever bytes a test gives it: plain, or, to the
// online server, inside TLS checked against the authority given.
class RawPeer {
public:
    bool Connect(DWORD port, const std::string& authority = "") { return Begin(port, authority) && Welcomed(); }
    // The connection made and, to the online server, the secure set-up begun: the hello sent.
    bool Begin(DWORD port, const std::string& authority = "") {
        boost::system::error_code ec;
        if (ReceiveBuffer) {
            m_Socket.open(tcp::v4(), ec);
            m_Socket.set_option(boost::asio::socket_base::receive_buffer_size(ReceiveBuffer), ec);
        }
        m_Socket.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)), ec);
        if (ec)
            return false;
        if (!authority.empty()) {
            std::string why;
            auto context = engine::net::TlsContext::ForClient(authority, why);
            if (!context)
                return false;
            if (HelloLateMs)
                engine::net::PollAll(); // the hub takes the connection before the hello comes
            m_Tls = std::make_unique<engine::net::TlsChannel>(context, "127.0.0.1");
            WriteWire();
            // The hub gets to the hello only this much later on the program's clock (busy
            // with others' set-ups).
            if (HelloLateMs)
                platform::AdvanceClock(HelloLateMs);
        }
        return true;
    }
    // Whether the hub's welcome came (in time), which gives the peer its id.
    bool Welcomed() {
        return WaitUntil([&] {
            for (auto& packet : Read())
                if (packet->GetType() == engine::net::Ctl_Welcome)
                    Id = FirstWord(*packet);
            return Id >= 0;
        });
    }
    void Write(const std::vector<BYTE>& bytes) {
        if (m_Tls) {
            std::size_t taken = 0;
            m_Tls->Send(bytes.data(), bytes.size(), taken);
            WriteWire();
            return;
        }
        boost::system::error_code ec;
        boost::asio::write(m_Socket, boost::asio::buffer(bytes), ec);
    }
    void Send(DWORD type, const std::vector<BYTE>& payload) { Write(Frame(type, Id, payload)); }
    void SendLogin(const char* name, const char* password = "") {
        engine::net::LoginRecord login;
        std::strncpy(login.Login, name, sizeof(login.Login) - 1);
        std::strncpy(login.Password, password, sizeof(login.Password) - 1);
        Send(engine::net::Ctl_Login, Bytes(login));
    }
    bool Login(const char* name, const char* password = "") {
        SendLogin(name, password);
        return WaitFor(engine::net::Ctl_LoginOk);
    }
    // The code of the login's answer once it came: 0 when in, else the refusal's; -1 when none came.
    int LoginAnswer() {
        int code = -1;
        WaitUntil([&] {
            for (auto& packet : Read())
                m_Kept.push_back(std::move(packet));
            for (auto& packet : m_Kept)
                if (packet && packet->GetType() == engine::net::Ctl_LoginOk)
                    code = 0;
                else if (packet && packet->GetType() == engine::net::Wire_LoginFailed)
                    code = FirstWord(*packet);
            return code >= 0;
        });
        return code;
    }
    bool Join(const char* game = "") {
        std::vector<BYTE> name(64, 0);
        std::memcpy(name.data(), game, std::strlen(game));
        Send(engine::net::Ctl_JoinGame, name);
        return WaitFor(engine::net::Ctl_GameState);
    }
    // Reads whatever frames arrived; notes the end of the connection.
    std::vector<std::unique_ptr<NetworkPacket>> Read() {
        std::vector<std::unique_ptr<NetworkPacket>> out;
        boost::system::error_code ec;
        const std::size_t plainBefore = m_In.size();
        while (!m_Closed) {
            const std::size_t available = m_Socket.available(ec);
            if (ec) {
                m_Closed = true;
                break;
            }
            if (available == 0) {
                // A closed connection reads as available with an end of file.
                m_Socket.non_blocking(true, ec);
                BYTE probe[1];
                boost::system::error_code readError;
                const std::size_t n = m_Socket.read_some(boost::asio::buffer(probe), readError);
                m_Socket.non_blocking(false, ec);
                if (readError == boost::asio::error::would_block || readError == boost::asio::error::try_again)
                    break;
                if (readError || n == 0) {
                    m_Closed = true;
                    break;
                }
                m_In.push_back(probe[0]);
                continue;
            }
            std::vector<BYTE> chunk(available);
            const std::size_t n = m_Socket.read_some(boost::asio::buffer(chunk), ec);
            m_In.insert(m_In.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
        }
        if (m_Tls) {
            // What arrived is the encrypted stream: the channel turns it into frames' bytes.
            const std::vector<BYTE> wire(m_In.begin() + static_cast<std::ptrdiff_t>(plainBefore), m_In.end());
            m_In.resize(plainBefore);
            if (!m_Tls->FeedWire(wire.data(), wire.size()) || !m_Tls->Receive(m_In))
                m_Closed = true;
            WriteWire();
        }
        while (m_In.size() >= sizeof(ComBuf)) {
            ComBuf header;
            std::memcpy(&header, m_In.data(), sizeof(header));
            const std::size_t total = sizeof(ComBuf) + header.DataSize;
            if (m_In.size() < total)
                break;
            out.push_back(NetworkPacket::FromBytes(m_In.data(), total));
            m_In.erase(m_In.begin(), m_In.begin() + static_cast<std::ptrdiff_t>(total));
            m_Seen.push_back(header.Type);
        }
        return out;
    }
    bool WaitFor(DWORD type) {
        return WaitUntil([&] {
            for (auto& packet : Read())
                m_Kept.push_back(std::move(packet));
            for (auto& packet : m_Kept)
                if (packet && packet->GetType() == type)
                    return true;
            return false;
        });
    }
    std::vector<std::unique_ptr<NetworkPacket>>& Kept() { return m_Kept; }
    // Whether the hub's end has taken every byte written so far (its system acknowledged them).
    bool Delivered() {
        int unacknowledged = 0;
        return ::ioctl(m_Socket.native_handle(), SIOCOUTQ, &unacknowledged) == 0 && unacknowledged == 0;
    }
    bool Closed() {
        Read();
        return m_Closed;
    }

    int Id = -1;
    DWORD HelloLateMs = 0;
    int ReceiveBuffer = 0; // the socket's receive buffer, set before Connect when not 0

private:
    void WriteWire() {
        std::vector<BYTE> wire;
        m_Tls->TakeWire(wire);
        boost::system::error_code ec;
        if (!wire.empty())
            boost::asio::write(m_Socket, boost::asio::buffer(wire), ec);
    }

    tcp::socket m_Socket{engine::net::Io()};
    std::unique_ptr<engine::net::TlsChannel> m_Tls;
    std::vector<BYTE> m_In;
    std::vector<DWORD> m_Seen;
    std::vector<std::unique_ptr<NetworkPacket>> m_Kept;
    bool m_Closed = false;
};

class NetworkSession : public ::testing::Test {
protected:
    void TearDown() override {
        m_Client.DestroyConnection();
        m_Host.DestroyConnection();
        ExpectNoConnectionLeft();
    }

    // A LAN host on a free loopback port with a game open.
    DWORD StartHost() {
        m_Host.CreateConnection(static_cast<NETSERVICE>(3));
        m_Host.SetHostMode(1);
        m_Host.SetServerAddress("127.0.0.1");
        m_Host.SetServerPort(0);
        EXPECT_EQ(m_Host.Connect(nullptr, 0), 1);
        m_Host.Login("Hal", "", 0);
        EXPECT_TRUE(m_Host.IsAuthenticated());
        EXPECT_EQ(m_Host.CreateGame("Links", "", 0), 1u);
        return m_Host.GetListeningPort();
    }
    bool StartClient(DWORD port, int service = 3) {
        m_Client.CreateConnection(static_cast<NETSERVICE>(service));
        m_Client.SetHostMode(0);
        m_Client.SetServerAddress("127.0.0.1");
        m_Client.SetServerPort(port);
        return m_Client.Connect(nullptr, 0) == 1;
    }

    CGolfKernel m_Kernel;
    NetworkCommand m_Host;
    NetworkCommand m_Client;
};

TEST_F(NetworkSession, AClientJoinsTheHostsGameAndTheHostIsTheHub) {
    const DWORD port = StartHost();
    ASSERT_NE(port, 0u);
    // The host is its own host from the start, before anybody joins.
    EXPECT_EQ(m_Host.GetClientId(-1), m_Host.GetHostId());
    EXPECT_TRUE(m_Host.IsGameHost());

    ASSERT_TRUE(StartClient(port));
    m_Client.Login("Cy", "", 0);
    ASSERT_TRUE(WaitUntil([&] { return m_Client.IsAuthenticated(); }));
    EXPECT_EQ(m_Client.GetHostId(), m_Host.GetClientId(-1));
    EXPECT_NE(m_Client.GetClientId(-1), m_Client.GetHostId());
    EXPECT_FALSE(m_Client.IsGameHost());

    ASSERT_EQ(m_Client.SendGameJoin(), 1u);
    ASSERT_TRUE(WaitUntil([&] { return m_Client.GetNumberOfPlayers() == 2 && m_Host.GetNumberOfPlayers() == 2; }));
    char alias[33] = "stale";
    m_Client.GetPlayerAlias(alias, m_Host.GetClientId(-1));
    EXPECT_STREQ(alias, "Hal");
    m_Host.GetPlayerAlias(alias, m_Client.GetClientId(-1));
    EXPECT_STREQ(alias, "Cy");
    // The host asks the newcomer for his golfers.
    std::vector<Received> got = Drain(m_Client);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Code, 1115);
    EXPECT_EQ(got[0].Packet->GetSender(), m_Host.GetClientId(-1));

    // Before the game starts, the client's three golfers reach the host whole, though no frame
    // holds three records; the host adds them as the client's remote golfers. (Both ends share
    // this process's golfers, so the host sees its new remote golfers beside the client's own.)
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    settings->FlushSelectedPlayers();
    for (const char* name : {"Cy", "Dee", "Eli"}) {
        auto* ref = new PlayerReference(PlayerType_AI);
        ref->GetPlayer()->SetName(name);
        settings->GetSelectedPlayers()->push_back(ref);
    }
    ASSERT_EQ(m_Client.SendPlayerList(m_Client.GetHostId()), 1u);
    std::vector<Received> lists;
    ASSERT_TRUE(DrainUntilAny(m_Host, lists));
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].Code, 3);
    ASSERT_EQ(lists[0].Packet->GetDataSize(), 3 * sizeof(RemotePlayerInfo));
    ASSERT_EQ(m_Host.SetPlayerList(reinterpret_cast<const char*>(lists[0].Packet->GetData()),
                                   static_cast<int>(lists[0].Packet->GetDataSize())),
              1u);
    std::vector<std::string> remote;
    for (PlayerReference* ref : *settings->GetSelectedPlayers())
        if (ref->GetPlayer()->IsRemote() && ref->GetPlayer()->GetRemoteID() == m_Client.GetClientId(-1))
            remote.push_back(ref->GetPlayer()->GetName());
    EXPECT_EQ(remote, (std::vector<std::string>{"Cy", "Dee", "Eli"}));
    EXPECT_TRUE(settings->GetSelectedPlayers()->back()->GetPlayer()->IsRemoteAIGolfer());
    const std::size_t golfers = settings->GetSelectedPlayers()->size();

    // Only the host's presence is required; the game is in progress once the host validates it.
    EXPECT_TRUE(m_Client.IsPresenceRequired(m_Host.GetClientId(-1)));
    EXPECT_FALSE(m_Host.IsPresenceRequired(m_Client.GetClientId(-1)));
    EXPECT_FALSE(m_Client.IsGameInProgress());
    EXPECT_EQ(m_Client.SendGameValidate(), 0u);
    EXPECT_EQ(m_Host.SendGameValidate(), 1u);
    EXPECT_TRUE(m_Host.IsGameInProgress());
    ASSERT_TRUE(WaitUntil([&] { return m_Client.IsGameInProgress(); }));

    // Chat and packets cross both ways with the sender the hub knows them by.
    char text[] = "Nice shot";
    ASSERT_EQ(m_Client.SendChat(-1, text), 1u);
    NetworkPacket wind(PKT_WIND, 0, 12, nullptr);
    ASSERT_EQ(m_Host.Send(-1, &wind), 1u);
    std::vector<Received> atHost, atClient;
    ASSERT_TRUE(WaitUntil([&] {
        DrainInto(m_Host, atHost);
        DrainInto(m_Client, atClient);
        return !atHost.empty() && !atClient.empty();
    }));
    ASSERT_EQ(atHost.size(), 1u);
    EXPECT_EQ(atHost[0].Code, 4);
    EXPECT_EQ(atHost[0].Packet->GetSender(), m_Client.GetClientId(-1));
    EXPECT_STREQ(reinterpret_cast<const char*>(atHost[0].Packet->GetData() + 8), "Cy:  Nice shot") << "the hub writes the sender";
    ASSERT_EQ(atClient.size(), 1u);
    EXPECT_EQ(atClient[0].Code, static_cast<int>(PKT_WIND));
    // A client's wind is nobody's business.
    ASSERT_EQ(m_Client.Send(-1, &wind), 1u);
    EXPECT_FALSE(SessionArrivesWithin(m_Host)) << "the client's wind reached the host";

    // Between the lobby's start and the round the set-up pages still exchange lists; once the
    // round's games have started their golfers stay: a list then is refused and changes nobody.
    auto exchangeList = [&]() -> DWORD {
        if (m_Client.SendPlayerList(m_Client.GetHostId()) != 1u)
            return 99u;
        lists.clear();
        if (!DrainUntilAny(m_Host, lists) || lists[0].Code != 3)
            return 98u;
        return m_Host.SetPlayerList(reinterpret_cast<const char*>(lists[0].Packet->GetData()),
                                    static_cast<int>(lists[0].Packet->GetDataSize()));
    };
    EXPECT_EQ(exchangeList(), 1u);
    EXPECT_EQ(settings->GetSelectedPlayers()->size(), golfers);
    GUID course{};
    ASSERT_EQ(CGUIDUtils::GUIDFromString("{439FAB7F-8287-46C7-BFFA-8760E32E6666}", &course), S_OK);
    settings->CourseGuid(course);
    CGameCommand game;
    ASSERT_EQ(game.Create(0), 0);
    ASSERT_EQ(game.StartGame(), 1);
    std::vector<CPlayer*> playing;
    for (PlayerReference* ref : *settings->GetSelectedPlayers())
        playing.push_back(ref->GetPlayer());
    EXPECT_EQ(exchangeList(), 0u);
    std::vector<CPlayer*> after;
    for (PlayerReference* ref : *settings->GetSelectedPlayers())
        after.push_back(ref->GetPlayer());
    EXPECT_EQ(after, playing);
    settings->FlushSelectedPlayers();
}

TEST_F(NetworkSession, LeavingEndsTheConnectionOnBothSides) {
    const DWORD port = StartHost();
    ASSERT_TRUE(StartClient(port));
    m_Client.Login("Cy", "", 0);
    ASSERT_TRUE(WaitUntil([&] { return m_Client.IsAuthenticated(); }));
    m_Client.SendGameJoin();
    ASSERT_TRUE(WaitUntil([&] { return m_Host.GetNumberOfPlayers() == 2; }));
    m_Host.SendGameValidate();
    Drain(m_Client);
    const int clientId = m_Client.GetClientId(-1);

    // The client leaves: the host hears of it as 1039 with the client's id.
    m_Client.Disconnect();
    EXPECT_FALSE(m_Client.IsValidConnection());
    std::vector<Received> got;
    ASSERT_TRUE(DrainUntilAny(m_Host, got));
    EXPECT_EQ(got[0].Code, 1039);
    EXPECT_EQ(FirstWord(*got[0].Packet), clientId);
    EXPECT_EQ(m_Host.GetNumberOfPlayers(), 1);
    // The roster no longer has him, but his leaving can still name him.
    char alias[33] = "stale";
    EXPECT_EQ(m_Host.GetPlayerAlias(alias, clientId), 1u);
    EXPECT_STREQ(alias, "Cy");

    // The host goes: a connected client sees its connection lost (1051), its word saying that
    // the host left (1).
    ASSERT_EQ(m_Client.Connect(nullptr, 0), 1);
    m_Client.Login("Cy", "", 0);
    ASSERT_TRUE(WaitUntil([&] { return m_Client.IsAuthenticated(); }));
    m_Host.DestroyConnection();
    got.clear();
    ASSERT_TRUE(DrainUntilAny(m_Client, got));
    EXPECT_EQ(got[0].Code, 1051);
    ASSERT_NE(got[0].Packet, nullptr);
    EXPECT_EQ(FirstWord(*got[0].Packet), 1);
    EXPECT_FALSE(m_Client.IsValidConnection());
    EXPECT_FALSE(m_Client.IsAuthenticated());
}

TEST_F(NetworkSession, AHostilePeersBadFramesAreDroppedAndOnlyItsOwnStreamIsClosed) {
    const DWORD port = StartHost();
    RawPeer peer, other;
    ASSERT_TRUE(peer.Connect(port));
    ASSERT_TRUE(other.Connect(port));
    ASSERT_TRUE(peer.Login("Mal"));
    ASSERT_TRUE(other.Login("Olo"));
    ASSERT_TRUE(peer.Join());
    ASSERT_TRUE(other.Join());
    ASSERT_TRUE(SessionGoesQuiet(m_Host));

    auto header = [&](DWORD type, DWORD packetSize, DWORD dataSize, int sender) {
        ComBuf h;
        h.Type = type;
        h.PacketSize = packetSize;
        h.DataSize = dataSize;
        h.Sender = sender;
        h.MasterID = 0xFFFFFFFFu;
        std::vector<BYTE> bytes(sizeof(ComBuf));
        std::memcpy(bytes.data(), &h, sizeof(h));
        return bytes;
    };
    auto withPayload = [](std::vector<BYTE> bytes, std::size_t size) {
        bytes.resize(bytes.size() + size, 'x');
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {"shorter than its header", header(4, 20, 0, peer.Id)},
        {"sizes that disagree", withPayload(header(4, 45 + 12, 10, peer.Id), 10)},
        {"payload over 64 KiB", withPayload(header(4, 45 + 0x10001, 0x10001, peer.Id), 0x10001)},
        {"unknown type", Frame(777, peer.Id, ChatPayload("bad"))},
        {"a message only the hub sends", Frame(1039, peer.Id, {1, 0, 0, 0})},
        {"settings from a client", Frame(2, peer.Id, std::vector<BYTE>(sizeof(CBaseGameSettings)))},
        {"a sender that lies", Frame(4, m_Host.GetClientId(-1), ChatPayload("lie"))},
        {"a chat without its header", Frame(4, peer.Id, {'h', 'i'})},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.Write(c.bytes);
        // The stream stays in step: the next good frame arrives whole, and only it.
        const std::string good = "good " + std::to_string(round++);
        peer.Send(4, ChatPayload(good));
        std::vector<Received> got;
        ASSERT_TRUE(DrainUntilAny(m_Host, got));
        EXPECT_FALSE(SessionArrivesWithin(m_Host, got, 20)) << "more than the good frame arrived";
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].Code, 4);
        EXPECT_STREQ(reinterpret_cast<const char*>(got[0].Packet->GetData() + 8), ("Mal:  " + good).c_str());
        EXPECT_FALSE(peer.Closed());
    }

    // A swing before this machine's round has its games cannot be judged here: it goes on, in
    // its place, to the session, which keeps it for the round (the round refuses another
    // machine's golfer; HostilePeerRoundTest).
    {
        peer.Write(Frame(PKT_SWING, peer.Id, std::vector<BYTE>(sizeof(SWINGINFO_MSG))));
        peer.Send(4, ChatPayload("after the swing"));
        std::vector<Received> got;
        ASSERT_TRUE(WaitUntil([&] {
            DrainInto(m_Host, got);
            return got.size() >= 2;
        }));
        EXPECT_EQ(got[0].Code, PKT_SWING);
        EXPECT_EQ(got[1].Code, 4);
    }

    // A stream that cannot be framed closes that peer only; the others hear that it left.
    peer.Write(header(4, 45, 0x7FFFFFF0u, peer.Id));
    ASSERT_TRUE(WaitUntil([&] { return peer.Closed(); }));
    std::vector<Received> got;
    ASSERT_TRUE(DrainUntilAny(m_Host, got));
    EXPECT_EQ(got[0].Code, 1039);
    EXPECT_EQ(FirstWord(*got[0].Packet), peer.Id);
    ASSERT_TRUE(other.WaitFor(1039));
    EXPECT_FALSE(other.Closed());
    EXPECT_EQ(m_Host.GetNumberOfPlayers(), 2);
}

// A peer that stops reading while the others talk is dropped once it has taken nothing for the
// hub's time limit on the program's clock, and not before; a peer that reads gets every frame
// meanwhile. (A connection that never logs in and one whose stream is garbage are the tests
// above and in HubAccountsTest.)
TEST_F(NetworkSession, APeerThatNeverReadsIsDroppedInBoundedTimeWhileTheOthersGoOn) {
    const vxtest::VirtualClock virtualTime(1000);
    const DWORD port = StartHost();
    RawPeer deaf, talker, listener;
    deaf.ReceiveBuffer = 4096;
    ASSERT_TRUE(deaf.Connect(port));
    ASSERT_TRUE(talker.Connect(port));
    ASSERT_TRUE(listener.Connect(port));
    ASSERT_TRUE(deaf.Login("Def"));
    ASSERT_TRUE(talker.Login("Tal"));
    ASSERT_TRUE(listener.Login("Lis"));
    ASSERT_TRUE(listener.WaitFor(engine::net::Ctl_LobbyState));
    for (RawPeer* peer : {&deaf, &talker, &listener})
        ASSERT_TRUE(peer->Join());

    // Game packets of 60 KB, relayed to the game's members: far more than the deaf peer's
    // buffers hold, and well under the hub's byte limit.
    constexpr int Frames = 120;
    const std::vector<BYTE> bulk(60000, 1);
    int heard = 0;
    for (int i = 0; i < Frames; ++i) {
        // One at a time, each heard by the listener before the next (the talker's writes block).
        talker.Send(PKT_TYPE40, bulk);
        ASSERT_TRUE(WaitUntil([&] {
            for (auto& packet : listener.Read())
                heard += packet && packet->GetType() == PKT_TYPE40 ? 1 : 0;
            return heard == i + 1;
        })) << heard;
    }
    // The hub settles with the deaf peer's bytes waiting; it is still there until the limit.
    WaitUntil([] { return false; }, 50);
    EXPECT_TRUE(SessionGoesQuiet(m_Host));
    platform::AdvanceClock(engine::net::UnreadTimeoutMs);
    WaitUntil([] { return false; }, 20);
    EXPECT_EQ(m_Host.GetNumberOfPlayersInRoom(nullptr), 4);
    // Then it goes at once. The system may still let the hub hand a few more bytes to the deaf
    // peer's connection after it settled (its buffers answer the system's probes later on a busy
    // machine), and each such hand-over starts the stall again. Then, after real time for the
    // sockets with the clock standing, a whole limit more of the clock sees it go; the others
    // answer the hub's keep-alives meanwhile, so that only the deaf peer falls silent.
    const auto dropped = [&] { return m_Host.GetNumberOfPlayersInRoom(nullptr) == 3; };
    platform::AdvanceClock(2);
    for (int again = 0; again < 3 && !WaitUntil(dropped, 10); ++again) {
        for (RawPeer* live : {&talker, &listener}) {
            EXPECT_TRUE(live->WaitFor(engine::net::Ctl_KeepAlive)) << "the hub's keep-alive";
            live->Send(engine::net::Ctl_KeepAlive, {});
        }
        WaitUntil([] { return false; }, 300);
        platform::AdvanceClock(engine::net::UnreadTimeoutMs + 1);
    }
    ASSERT_TRUE(dropped())
        << "the deaf peer was still there a whole limit of the clock after it last took bytes";
    EXPECT_TRUE(WaitUntil([&] { return deaf.Closed(); }));
    EXPECT_FALSE(talker.Closed());
    EXPECT_FALSE(listener.Closed());
}

// A stopped peer (it neither reads nor sends) is asked for a word once it has said nothing for
// the keep-alive time, and closed at the peer time-out, also while the others' lines flow to
// it every second (the kernel's buffers take them, so nothing ever waits at the hub).
TEST_F(NetworkSession, AStoppedPeerIsClosedAtItsTimeOutWhateverItIsSent) {
    const vxtest::VirtualClock virtualTime(1000);
    const DWORD port = StartHost();
    RawPeer stopped, talker;
    ASSERT_TRUE(stopped.Connect(port));
    ASSERT_TRUE(talker.Connect(port));
    ASSERT_TRUE(stopped.Login("Ice"));
    ASSERT_TRUE(talker.Login("Tal"));
    ASSERT_TRUE(WaitUntil([&] { return m_Host.GetNumberOfPlayersInRoom(nullptr) == 3; }));
    int goneAtSecond = 0;
    for (int second = 1; second <= 60 && !goneAtSecond; ++second) {
        platform::AdvanceClock(1000);
        // A line to the room each second, the stopped peer among its hearers; the talker hears
        // his own, so the hub has passed it on.
        talker.Send(engine::net::Wire_LobbyChat, ChatPayload("still here " + std::to_string(second)));
        ASSERT_TRUE(WaitUntil([&] {
            for (auto& packet : talker.Read())
                if (packet && packet->GetType() == engine::net::Wire_LobbyChat)
                    return true;
            return false;
        })) << "the talker's line " << second << " did not come back";
        if (m_Host.GetNumberOfPlayersInRoom(nullptr) == 2)
            goneAtSecond = second;
    }
    EXPECT_GT(goneAtSecond * 1000, static_cast<int>(engine::net::PeerTimeoutMs)) << "not before the time-out";
    EXPECT_LE(goneAtSecond * 1000, static_cast<int>(engine::net::PeerTimeoutMs) + 2000) << "(0: never closed)";
    EXPECT_NE(TypedDebugStrings::GetInstance()->LastLine(engine::net::NetworkChannel).find("nothing heard from it"),
              std::string::npos);
    EXPECT_FALSE(talker.Closed());
}

// A player list from a member in no game goes to his whole room: at most a burst of TextBurst,
// then TextsPerSecond a second, each of at most MaxLobbyListGolfers golfers; the lines of his
// texts keep their own budget.
TEST_F(NetworkSession, PlayerListsToTheRoomAreLimitedLikeTexts) {
    const vxtest::VirtualClock virtualTime(1000);
    const DWORD port = StartHost();
    RawPeer flooder, listener;
    ASSERT_TRUE(flooder.Connect(port));
    ASSERT_TRUE(listener.Connect(port));
    ASSERT_TRUE(flooder.Login("Flo"));
    ASSERT_TRUE(listener.Login("Lis"));
    const std::vector<BYTE> one = GolferRecordBytes(flooder.Id, "Flo");
    std::vector<BYTE> tooMany;
    for (std::size_t i = 0; i <= engine::net::MaxLobbyListGolfers; ++i)
        tooMany.insert(tooMany.end(), one.begin(), one.end());
    // Sends the lists, then a line: once the listener has the line, the hub has passed on (or
    // dropped) every list before it. The count of lists the listener heard.
    int line = 0;
    auto listsHeard = [&](int lists, const std::vector<BYTE>& list) {
        for (int i = 0; i < lists; ++i)
            flooder.Send(engine::net::Wire_PlayerList, list);
        const std::string text = "sent " + std::to_string(++line);
        flooder.Send(engine::net::Wire_LobbyChat, ChatPayload(text));
        int heard = 0;
        bool lineCame = false;
        EXPECT_TRUE(WaitUntil([&] {
            for (auto& packet : listener.Read()) {
                heard += packet && packet->GetType() == engine::net::Wire_PlayerList ? 1 : 0;
                lineCame = lineCame || (packet && packet->GetType() == engine::net::Wire_LobbyChat &&
                                        std::string(reinterpret_cast<const char*>(packet->GetData()) + 8).find(text) !=
                                            std::string::npos);
            }
            return lineCame;
        })) << "the flooder's line " << line;
        return heard;
    };
    EXPECT_EQ(listsHeard(1, tooMany), 0) << "a list of more golfers than a machine plays";
    EXPECT_EQ(listsHeard(3 * engine::net::TextBurst, one), engine::net::TextBurst);
    platform::AdvanceClock(1000);
    EXPECT_EQ(listsHeard(3 * engine::net::TextBurst, one), engine::net::TextsPerSecond);
    EXPECT_FALSE(flooder.Closed());
}

// A crowded hub (more members than LobbyCrowdMembers) gathers a burst of logins into few sets of
// lists, and every member still ends with the newest: every player there.
TEST_F(NetworkSession, ACrowdedHubPacesTheLobbyListsAndEverybodyGetsTheNewest) {
    const DWORD port = StartHost();
    constexpr int Peers = engine::net::LobbyCrowdMembers + 2;
    std::vector<RawPeer> peers(Peers);
    for (RawPeer& peer : peers)
        ASSERT_TRUE(peer.Connect(port));
    for (int i = 0; i < Peers; ++i) {
        engine::net::LoginRecord login;
        std::snprintf(login.Login, sizeof(login.Login), "Golfer %d", i);
        peers[i].Send(engine::net::Ctl_Login, Bytes(login));
    }
    std::vector<int> lists(Peers, 0), listed(Peers, 0);
    const bool everybody = WaitUntil(
        [&] {
            for (int i = 0; i < Peers; ++i)
                for (auto& packet : peers[i].Read())
                    if (packet && packet->GetType() == engine::net::Ctl_LobbyState && packet->GetDataSize() >= 8) {
                        ++lists[i];
                        listed[i] = FirstWord(*packet);
                    }
            return std::all_of(listed.begin(), listed.end(), [&](int n) { return n == Peers + 1; });
        },
        10000);
    EXPECT_TRUE(everybody);
    EXPECT_LT(*std::max_element(lists.begin(), lists.end()), Peers / 2) << "a set of lists for each login";
    EXPECT_EQ(m_Host.GetNumberOfPlayersInRoom(nullptr), Peers + 1);
}

TEST_F(NetworkSession, PayloadsAreCheckedBeforeTheSessionSeesThem) {
    const DWORD port = StartHost();
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(port));
    ASSERT_TRUE(peer.Login("Mal"));
    ASSERT_TRUE(peer.Join());
    ASSERT_TRUE(SessionGoesQuiet(m_Host));

    // A chat text without its end is cut at the payload's end.
    peer.Send(4, ChatPayload("no end here", false));
    // A 4-byte read from a shorter payload never happens: such messages do not arrive.
    peer.Send(53, {7, 0});
    std::vector<Received> got;
    ASSERT_TRUE(DrainUntilAny(m_Host, got));
    EXPECT_FALSE(SessionArrivesWithin(m_Host, got, 20)) << "a short payload arrived";
    ASSERT_EQ(got.size(), 1u);
    const NetworkPacket& chat = *got[0].Packet;
    ASSERT_GE(chat.GetDataSize(), 9u);
    EXPECT_EQ(chat.GetData()[chat.GetDataSize() - 1], 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(chat.GetData() + 8), "Mal:  no end here");

    // A player list naming another machine's golfer is refused; the sender's own are added as
    // remote golfers of that machine.
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    ASSERT_NE(settings, nullptr);
    settings->FlushSelectedPlayers();
    auto list = [&](int owner, const char* name) {
        RemotePlayerInfo record;
        record.m_Byte0 = PlayerType_Human;
        record.m_Player.m_RemoteID = owner;
        std::strncpy(record.m_Player.m_Name, name, 32);
        std::strncpy(record.m_Player.m_MugShot, "C:\\secret.dds", 32);
        return Bytes(record);
    };
    for (int owner : {peer.Id + 50, peer.Id}) {
        peer.Send(3, list(owner, owner == peer.Id ? "Mal" : "Eve"));
        std::vector<Received> lists;
        ASSERT_TRUE(DrainUntilAny(m_Host, lists));
        ASSERT_EQ(lists[0].Code, 3);
        const NetworkPacket& packet = *lists[0].Packet;
        const DWORD taken = m_Host.SetPlayerList(reinterpret_cast<const char*>(packet.GetData()),
                                                 static_cast<int>(packet.GetDataSize()));
        EXPECT_EQ(taken, owner == peer.Id ? 1u : 0u) << owner;
    }
    ASSERT_EQ(settings->GetSelectedPlayers()->size(), 1u);
    CPlayer* golfer = settings->GetSelectedPlayers()->front()->GetPlayer();
    EXPECT_TRUE(golfer->IsRemote());
    EXPECT_EQ(golfer->GetRemoteID(), peer.Id);
    EXPECT_STREQ(golfer->GetName(), "Mal");
    EXPECT_STREQ(golfer->m_MugShot, "");

    // A partial record never reaches the session.
    std::vector<BYTE> partial = list(peer.Id, "Mal");
    partial.pop_back();
    peer.Send(3, partial);
    EXPECT_FALSE(SessionArrivesWithin(m_Host)) << "the partial record arrived";

    // The golfer's machine left: the golfer is suspended and gone.
    EXPECT_TRUE(CSystemCommand().SuspendRemotePlayer(peer.Id));
    PlayerCommand remote;
    ASSERT_TRUE(remote.SelectRemotePlayer(peer.Id));
    EXPECT_TRUE(remote.IsSuspended());
    EXPECT_TRUE(remote.IsGone());
    EXPECT_FALSE(CSystemCommand().SuspendRemotePlayer(peer.Id + 50));
    settings->FlushSelectedPlayers();
}

// The online server with a hub certificate of a test authority that the game's settings name.
class NetworkServer : public ::testing::Test {
protected:
    void SetUp() override { m_Hub.Trust(); }
    void TearDown() override {
        ExpectNoConnectionLeft();
        vxtest::SetHubAuthority("");
    }
    bool StartHub(CNetworkServer& server) {
        return server.SetCertificate(m_Hub.Certificate.c_str(), m_Hub.Key.c_str()) && server.Start("127.0.0.1", 0);
    }
    // A crowd comes, moves and goes over a hub that delivers its lists turns at this pace (0: its
    // own); every member's lists stay true.
    void CrowdListsStayTrue(std::size_t deliveries, std::size_t wholes);
    vxtest::TestHubCertificates m_Hub{vxtest::MakeTempDir("hubcerts")};
};

TEST_F(NetworkServer, AClientTakesTheHostsSettingsAndGolferOrder) {
    CGolfKernel kernel;
    CNetworkServer server;
    ASSERT_TRUE(StartHub(server));
    server.SetHashIterations(1); // a slow hash per account is not what these tests look at
    server.AddAccount("Hal", "h");
    server.AddAccount("Cy", "c");
    RawPeer host;
    ASSERT_TRUE(host.Connect(server.GetPort(), m_Hub.AuthorityPath));
    ASSERT_TRUE(host.Login("Hal", "h"));
    std::vector<BYTE> name(64, 0);
    std::memcpy(name.data(), "Open", 4);
    host.Send(engine::net::Ctl_CreateGame, name);
    ASSERT_TRUE(host.WaitFor(engine::net::Ctl_GameState));

    // This machine plays Cy and Dee; Cy's golfer object must survive the host's list.
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    settings->FlushSelectedPlayers();
    for (const char* golferName : {"Cy", "Dee"}) {
        auto* ref = new PlayerReference(PlayerType_Human);
        ref->GetPlayer()->SetName(golferName);
        settings->GetSelectedPlayers()->push_back(ref);
    }
    CPlayer* cy = settings->GetSelectedPlayers()->front()->GetPlayer();

    NetworkCommand client;
    client.CreateConnection(static_cast<NETSERVICE>(4));
    client.SetServerAddress("127.0.0.1");
    client.SetServerPort(server.GetPort());
    ASSERT_EQ(client.Connect(nullptr, 0), 1);
    client.Login("Cy", "c", 0);
    ASSERT_TRUE(WaitUntil([&] { return client.IsAuthenticated(); }));
    client.JoinGame("Open", "", false);
    ASSERT_TRUE(host.WaitFor(engine::net::Wire_JoinRequest));
    const LONG yes[2] = {client.GetClientId(-1), 1};
    host.Send(engine::net::Ctl_JoinAnswer, Bytes(yes));
    client.SendGameJoin();
    ASSERT_TRUE(WaitUntil([&] { return client.GetNumberOfPlayers() == 2; }));
    EXPECT_EQ(client.GetHostId(), host.Id);
    Drain(client);

    // Settings count only from the host and only whole.
    host.Send(2, std::vector<BYTE>(sizeof(CBaseGameSettings) - 1));
    host.Send(2, std::vector<BYTE>(sizeof(CBaseGameSettings)));
    std::vector<Received> got;
    ASSERT_TRUE(DrainUntilAny(client, got));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Code, 2);
    EXPECT_EQ(got[0].Packet->GetDataSize(), sizeof(CBaseGameSettings));

    // The host's list: its own golfer, Cy of this machine in the second game, a third
    // machine's golfer. Dee, whom the host has not listed yet, stays at the end.
    auto record = [](int owner, const char* golferName, DWORD pairing) {
        RemotePlayerInfo info;
        info.m_Byte0 = PlayerType_Human;
        info.m_Player.m_RemoteID = owner;
        info.m_Word7 = pairing;
        std::strncpy(info.m_Player.m_Name, golferName, 32);
        return info;
    };
    const RemotePlayerInfo list[] = {record(host.Id, "Hal", 0), record(client.GetClientId(-1), "Cy", 1),
                                     record(host.Id + 40, "Ivo", 1)};
    // Three records are more than one frame carries: the list comes in two pieces.
    auto piece = [&](std::size_t first, std::size_t count) {
        std::vector<BYTE> bytes = Frame(3, host.Id, std::vector<BYTE>(count * sizeof(RemotePlayerInfo)));
        std::memcpy(bytes.data() + sizeof(ComBuf), &list[first], count * sizeof(RemotePlayerInfo));
        ComBuf header;
        std::memcpy(&header, bytes.data(), sizeof(header));
        header.SubType = 3;
        header.SortID = static_cast<DWORD>(first);
        std::memcpy(bytes.data(), &header, sizeof(header));
        return bytes;
    };
    // A piece out of order is dropped and the list starts again.
    host.Write(piece(2, 1));
    host.Write(piece(0, 2));
    EXPECT_FALSE(SessionArrivesWithin(client)) << "a list out of order arrived";
    host.Write(piece(2, 1));
    got.clear();
    ASSERT_TRUE(DrainUntilAny(client, got));
    ASSERT_EQ(got[0].Code, 3);
    ASSERT_EQ(got[0].Packet->GetDataSize(), sizeof(list));
    EXPECT_TRUE(got[0].Packet->IsConsistent()) << "the joined list passes the session's packet check";
    ASSERT_EQ(client.SetPlayerList(reinterpret_cast<const char*>(got[0].Packet->GetData()),
                                   static_cast<int>(got[0].Packet->GetDataSize())),
              1u);
    PlayerReferenceArray& selected = *settings->GetSelectedPlayers();
    ASSERT_EQ(selected.size(), 4u);
    struct Expect {
        const char* name;
        bool remote;
        int remoteId, pairing;
    };
    const Expect expected[] = {
        {"Hal", true, host.Id, 0}, {"Cy", false, -1, 1}, {"Ivo", true, host.Id + 40, 1}, {"Dee", false, -1, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        CPlayer* golfer = selected[i]->GetPlayer();
        EXPECT_STREQ(golfer->GetName(), expected[i].name) << i;
        EXPECT_EQ(golfer->IsRemote(), expected[i].remote) << i;
        if (expected[i].remote) {
            EXPECT_EQ(golfer->GetRemoteID(), expected[i].remoteId) << i;
        }
        EXPECT_EQ(golfer->Pairing(), expected[i].pairing) << i;
    }
    EXPECT_EQ(selected[1]->GetPlayer(), cy);
    EXPECT_EQ(client.GetLocalGameId(), 1);
    client.DestroyConnection();
    settings->FlushSelectedPlayers();
}

// The online pages give the server and the part before the internet session's connection
// exists; that connection takes them. Given its part, a logged-in machine makes a game under its
// login (the host) or joins an open one, asking again once the lobby lists one.
TEST_F(NetworkServer, APartGivenBeforeTheConnectionMakesOrJoinsTheGame) {
    CGolfKernel kernel;
    CNetworkServer server;
    ASSERT_TRUE(StartHub(server));
    server.SetHashIterations(1);
    server.AddAccount("Hal", "h");
    server.AddAccount("Cy", "c");

    // Cy first, before any game exists: his join is refused and waits.
    NetworkCommand cy;
    EXPECT_EQ(cy.SetServerAddress("127.0.0.1"), 1);
    EXPECT_EQ(cy.SetServerPort(server.GetPort()), 1);
    cy.SetHostMode(0);
    cy.CreateConnection(static_cast<NETSERVICE>(4));
    ASSERT_EQ(cy.Connect(nullptr, 0), 1) << "the connection took the address and port given before it";
    cy.Login("Cy", "c", 0);
    ASSERT_TRUE(WaitUntil([&] { return cy.IsAuthenticated(); }));
    EXPECT_FALSE(WaitUntil([&] { return cy.GetNumberOfPlayers() > 0; }, 300)) << "no game to join yet";

    // The next internet connection has nothing left over: it logs in and stays in the lobby.
    NetworkCommand hal;
    hal.CreateConnection(static_cast<NETSERVICE>(4));
    hal.SetServerAddress("127.0.0.1");
    hal.SetServerPort(server.GetPort());
    ASSERT_EQ(hal.Connect(nullptr, 0), 1);
    hal.Login("Hal", "h", 0);
    ASSERT_TRUE(WaitUntil([&] { return hal.IsAuthenticated(); }));
    EXPECT_FALSE(WaitUntil([&] { return hal.GetNumberOfPlayers() > 0; }, 300));
    hal.DestroyConnection();

    // Hal, given the host's part, makes the game; Cy joins it once it is listed.
    NetworkCommand host;
    host.CreateConnection(static_cast<NETSERVICE>(4));
    host.SetServerAddress("127.0.0.1");
    host.SetServerPort(server.GetPort());
    host.SetHostMode(1);
    ASSERT_EQ(host.Connect(nullptr, 0), 1);
    host.Login("Hal", "h", 0);
    // Cy asks the game's host, who lets him in.
    std::vector<Received> atHost;
    ASSERT_TRUE(WaitUntil([&] {
        DrainInto(host, atHost);
        return std::any_of(atHost.begin(), atHost.end(), [](const Received& r) { return r.Code == 1069; });
    }));
    EXPECT_EQ(host.JoinAccept(cy.GetClientId(-1)), 1u);
    ASSERT_TRUE(WaitUntil([&] { return host.GetNumberOfPlayers() == 2 && cy.GetNumberOfPlayers() == 2; }));
    EXPECT_EQ(host.GetHostId(), host.GetClientId(-1));
    EXPECT_EQ(cy.GetHostId(), host.GetClientId(-1));
    EXPECT_TRUE(host.IsPlayerInGame("Cy", "Hal")) << "the game bears the host's login";
    cy.DestroyConnection();
    host.DestroyConnection();
}

TEST_F(NetworkServer, LoginsAreCheckedAndStrokesFillTheLeaderBoard) {
    CGolfKernel kernel;
    CNetworkServer server;
    ASSERT_TRUE(StartHub(server));
    server.SetHashIterations(1); // a slow hash per account is not what these tests look at
    server.AddAccount("Ann", "birdie");
    server.AddAccount("Bo", "eagle");

    struct Case {
        const char* login;
        const char* password;
        int failure; // 0: logged in
    };
    // A name without an account and a wrong password get the same answer.
    const Case cases[] = {{"Zed", "birdie", engine::net::LoginRefused}, {"Ann", "bogey", engine::net::LoginRefused}, {"Ann", "birdie", 0}};
    NetworkCommand client;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        client.CreateConnection(static_cast<NETSERVICE>(4));
        client.SetServerAddress("127.0.0.1");
        client.SetServerPort(server.GetPort());
        ASSERT_EQ(client.Connect(nullptr, 0), 1);
        client.Login(c.login, c.password, 0);
        if (c.failure) {
            std::vector<Received> got;
            ASSERT_TRUE(DrainUntilAny(client, got));
            EXPECT_EQ(got[0].Code, 1104);
            EXPECT_EQ(FirstWord(*got[0].Packet), c.failure);
            EXPECT_FALSE(client.IsAuthenticated());
            client.DestroyConnection();
        } else {
            ASSERT_TRUE(WaitUntil([&] { return client.IsAuthenticated(); }));
        }
    }
    // The client is no host on the internet until it creates a game.
    EXPECT_FALSE(client.IsGameHost());
    ASSERT_EQ(client.CreateGame("Open", "", 0), 1u);
    ASSERT_TRUE(WaitUntil([&] { return client.GetNumberOfPlayers() == 1; }));
    EXPECT_TRUE(client.IsGameHost());

    // Another player reports strokes; the board keeps one entry per golfer, newest report. His
    // machine's golfers are his login and the golfers its player list names as its own: a
    // stroke under another machine's golfer is refused and logged.
    RawPeer bo;
    ASSERT_TRUE(bo.Connect(server.GetPort(), m_Hub.AuthorityPath));
    ASSERT_TRUE(bo.Login("Bo", "eagle"));
    bo.Send(engine::net::Ctl_JoinGame, std::vector<BYTE>{'O', 'p', 'e', 'n', 0});
    std::vector<Received> asked;
    ASSERT_TRUE(WaitUntil([&] {
        DrainInto(client, asked);
        return std::any_of(asked.begin(), asked.end(), [](const Received& r) { return r.Code == 1069; });
    }));
    ASSERT_EQ(client.JoinAccept(bo.Id), 1u);
    ASSERT_TRUE(bo.WaitFor(engine::net::Ctl_GameState));
    std::vector<BYTE> list = GolferRecordBytes(bo.Id, "Cy");
    const std::vector<BYTE> annsGolfer = GolferRecordBytes(client.GetClientId(-1), "Ann");
    list.insert(list.end(), annsGolfer.begin(), annsGolfer.end());
    bo.Send(engine::net::Wire_PlayerList, list);
    auto stroke = [&](const char* name, int hole, int strokes, int total) {
        bo.Send(engine::net::Ctl_Stroke, StrokeBytes(name, hole, strokes, total));
    };
    stroke("Bo", 1, 4, 0);
    stroke("Cy", 1, 5, 1);
    stroke("Bo", 2, 7, -1);
    ASSERT_TRUE(WaitUntil([&] { return server.GetNumLeaderboardEntries() == 2 && client.GetNumLeaderboardEntries() == 2; }));
    for (const char* other : {"Ann", "Dee"}) {
        SCOPED_TRACE(other);
        stroke(other, 18, 60, -12);
        ASSERT_TRUE(RefusalLogged(other));
        EXPECT_EQ(server.GetNumLeaderboardEntries(), 2);
        EXPECT_NE(TypedDebugStrings::GetInstance()->LastLine(engine::net::NetworkChannel).find("refused a stroke"),
                  std::string::npos);
    }
    ASSERT_TRUE(WaitUntil([&] {
        std::vector<std::u16string> names;
        std::vector<int> holes, strokes, totals;
        client.GetLeaderBoardInfo(names, holes, strokes, totals);
        return holes.size() == 2 && holes[0] == 2;
    }));
    std::vector<std::u16string> names;
    std::vector<int> holes, strokes, totals;
    client.GetLeaderBoardInfo(names, holes, strokes, totals);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Bo", u"Cy"}));
    EXPECT_EQ(holes, (std::vector<int>{2, 1}));
    EXPECT_EQ(strokes, (std::vector<int>{7, 5}));
    EXPECT_EQ(totals, (std::vector<int>{-1, 1}));
    // Each table that arrives tells the session (1137).
    bool told = false;
    for (auto& r : Drain(client))
        told = told || r.Code == 1137;
    EXPECT_TRUE(told);

    // Nobody is voted out whose own machine has not reported his clock out.
    client.SendPlayerShotClockDisqualify(bo.Id, true);
    EXPECT_FALSE(WaitUntil([&] { return bo.Closed(); }, 60)) << "a vote closed a machine that reported no clock";
    for (auto& r : Drain(client))
        EXPECT_NE(r.Code, 53);

    // A golfer out of time reaches every player as 1141 with his machine's id.
    bo.Send(engine::net::Ctl_ShotClockStart, {0, 0, 0, 0});
    std::vector<Received> got;
    ASSERT_TRUE(DrainUntilAny(client, got));
    EXPECT_EQ(got[0].Code, 1141);
    EXPECT_EQ(FirstWord(*got[0].Packet), bo.Id);

    // The other players answer: a vote to keep him, or one about oneself, changes nothing; a
    // vote to disqualify tells every player he left (53) and closes his machine's connection,
    // which his machine reads as the end of its game.
    client.SendPlayerShotClockDisqualify(bo.Id, false);
    client.SendPlayerShotClockDisqualify(client.GetClientId(-1), true);
    EXPECT_FALSE(SessionArrivesWithin(client)) << "a vote to keep him or about oneself told somebody";
    EXPECT_FALSE(bo.Closed());
    client.SendPlayerShotClockDisqualify(bo.Id, true);
    ASSERT_TRUE(WaitUntil([&] { return bo.Closed(); }));
    got.clear();
    ASSERT_TRUE(DrainUntilAny(client, got));
    EXPECT_EQ(got[0].Code, 53);
    EXPECT_EQ(FirstWord(*got[0].Packet), bo.Id);
    EXPECT_TRUE(client.IsValidConnection()) << "only his connection closes";
    client.DestroyConnection();
    NetworkCommand::SetLeaderboard({});
}

// The password checks run on the hub's workers: while one login's slow check runs, the lobby's
// chat goes on. Guesses sent in a burst count against the limit while their checks are in flight
// (also the guess of a peer that leaves before its answer); one alias logging in twice at once
// gets in once; the hub stops cleanly while a check runs.
TEST_F(NetworkServer, PasswordChecksRunBesideTheHubsLoopAndKeepTheirLimits) {
    CNetworkServer server;
    ASSERT_TRUE(StartHub(server));
    server.SetHashIterations(1);
    server.AddAccount("Ann", "a");
    server.AddAccount("Bo", "b");
    server.AddAccount("Cy", "c");
    server.SetHashIterations(120000); // a check of this account (and of an unknown alias) takes a while
    server.AddAccount("Slow", "s");
    auto connect = [&](RawPeer& peer) { return peer.Connect(server.GetPort(), m_Hub.AuthorityPath); };
    auto pollFor = [](int milliseconds) { WaitUntil([] { return false; }, milliseconds); };

    // Slow's check is taken by the hub first; Ann's line reaches Bo before its answer.
    RawPeer slow, ann, bo;
    ASSERT_TRUE(connect(slow) && connect(ann) && connect(bo));
    ASSERT_TRUE(ann.Login("Ann", "a"));
    ASSERT_TRUE(bo.Login("Bo", "b"));
    slow.SendLogin("Slow", "s");
    pollFor(20);
    std::vector<BYTE> line(8, 0);
    for (char c : std::string("fore!"))
        line.push_back(static_cast<BYTE>(c));
    line.push_back(0);
    ann.Send(engine::net::Wire_LobbyChat, line);
    ASSERT_TRUE(bo.WaitFor(engine::net::Wire_LobbyChat));
    for (auto& packet : slow.Read())
        EXPECT_NE(packet->GetType(), static_cast<DWORD>(engine::net::Ctl_LoginOk)) << "answered before the chat";
    EXPECT_EQ(slow.LoginAnswer(), 0);

    // The same alias twice at once: one gets in, the other hears it is taken.
    RawPeer twin1, twin2;
    ASSERT_TRUE(connect(twin1) && connect(twin2));
    twin1.SendLogin("Cy", "c");
    twin2.SendLogin("Cy", "c");
    const int twins[2] = {twin1.LoginAnswer(), twin2.LoginAnswer()};
    EXPECT_EQ(std::count(twins, twins + 2, 0), 1);
    EXPECT_EQ(std::count(twins, twins + 2, engine::net::LoginAliasTaken), 1);

    // Five wrong guesses at once, and the right password right behind them: it waits for the
    // guesses' checks and is refused for the limit. The first guesser leaves at once.
    std::vector<std::unique_ptr<RawPeer>> guessers;
    for (int i = 0; i < 6; ++i) {
        guessers.push_back(std::make_unique<RawPeer>());
        ASSERT_TRUE(connect(*guessers.back()));
    }
    for (int i = 0; i < 5; ++i)
        guessers[i]->SendLogin("Slow", "guess");
    guessers[5]->SendLogin("Slow", "s");
    guessers[0].reset();
    EXPECT_EQ(guessers[5]->LoginAnswer(), engine::net::LoginLimited);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(guessers[i]->LoginAnswer(), engine::net::LoginRefused) << i;
    RawPeer late;
    ASSERT_TRUE(connect(late));
    late.SendLogin("Slow", "s");
    EXPECT_EQ(late.LoginAnswer(), engine::net::LoginLimited) << "the departed guesser's try counts too";

    // An unknown alias costs a check as long as a known one's; the hub stops while it runs.
    RawPeer stranger;
    ASSERT_TRUE(connect(stranger));
    stranger.SendLogin("Nobody", "x");
    pollFor(20);
    server.Stop();
    EXPECT_EQ(server.GetNumConnections(), 0);
    EXPECT_TRUE(WaitUntil([&] { return stranger.Closed(); }));
}

// The online board of more golfers than one frame holds (1,456 records of 45 bytes) still reaches
// every player of a game: it travels in pieces and the client shows it once whole. Each golfer
// here reports from a machine of his own, in a game of his own, as a long-running server sees
// them come and go; the last one joins the watched game.
TEST_F(NetworkServer, ABoardOfFifteenHundredGolfersReachesThePlayersInPieces) {
    CGolfKernel kernel;
    CNetworkServer server;
    ASSERT_TRUE(StartHub(server));
    constexpr int Golfers = 1500;
    auto loginOf = [](int i) {
        char name[16];
        std::snprintf(name, sizeof name, "G%04d", i);
        return std::string(name);
    };
    server.SetHashIterations(1); // a slow hash per account is not what these tests look at
    server.SetLoginsPerAddress(Golfers + 10); // every golfer comes from this machine
    for (int i = 0; i < Golfers; ++i)
        server.AddAccount(loginOf(i).c_str(), "");
    server.AddAccount("Ann", "");
    server.AddAccount("Bo", "");

    NetworkCommand client;
    client.CreateConnection(static_cast<NETSERVICE>(4));
    client.SetServerAddress("127.0.0.1");
    client.SetServerPort(server.GetPort());
    ASSERT_EQ(client.Connect(nullptr, 0), 1);
    client.Login("Ann", "", 0);
    ASSERT_TRUE(WaitUntil([&] { return client.IsAuthenticated(); }));
    ASSERT_EQ(client.CreateGame("Open", "", 0), 1u);
    ASSERT_TRUE(WaitUntil([&] { return client.GetNumberOfPlayers() == 1; }));

    for (int i = 0; i < Golfers; ++i) {
        RawPeer golfer;
        const std::string login = loginOf(i);
        ASSERT_TRUE(golfer.Connect(server.GetPort(), m_Hub.AuthorityPath)) << login;
        ASSERT_TRUE(golfer.Login(login.c_str())) << login;
        std::vector<BYTE> game(64, 0);
        std::memcpy(game.data(), login.data(), login.size());
        golfer.Send(engine::net::Ctl_CreateGame, game);
        golfer.Send(engine::net::Ctl_Stroke, StrokeBytes(login.c_str(), 1, 4, i % 5 - 2));
        ASSERT_TRUE(WaitUntil([&] { return server.GetNumLeaderboardEntries() == i + 1; })) << login;
    }

    // A stroke in the watched game sends the whole board: two pieces, each within a frame.
    RawPeer bo;
    ASSERT_TRUE(bo.Connect(server.GetPort(), m_Hub.AuthorityPath));
    ASSERT_TRUE(bo.Login("Bo"));
    bo.Send(engine::net::Ctl_JoinGame, std::vector<BYTE>{'O', 'p', 'e', 'n', 0});
    std::vector<Received> asked;
    ASSERT_TRUE(WaitUntil([&] {
        DrainInto(client, asked);
        return std::any_of(asked.begin(), asked.end(), [](const Received& r) { return r.Code == 1069; });
    }));
    ASSERT_EQ(client.JoinAccept(bo.Id), 1u);
    ASSERT_TRUE(bo.WaitFor(engine::net::Ctl_GameState));
    bo.Send(engine::net::Ctl_Stroke, StrokeBytes("Bo", 3, 11, 1));
    ASSERT_TRUE(WaitUntil([&] { return client.GetNumLeaderboardEntries() == Golfers + 1; }, 10000))
        << client.GetNumLeaderboardEntries();
    std::vector<std::u16string> names;
    std::vector<int> holes, strokes, totals;
    client.GetLeaderBoardInfo(names, holes, strokes, totals);
    EXPECT_EQ(names.front(), u"G0000");
    EXPECT_EQ(names[Golfers - 1], u"G1499");
    EXPECT_EQ(names.back(), u"Bo");
    EXPECT_EQ(totals.back(), 1);
    std::vector<std::u16string> accounts;
    client.GetLeaderBoardAccounts(accounts);
    ASSERT_EQ(accounts.size(), names.size()) << "an account for every entry";
    EXPECT_EQ(accounts.front(), u"G0000");
    EXPECT_EQ(accounts.back(), u"Bo");
    ASSERT_TRUE(bo.WaitFor(engine::net::Ctl_Leaderboard));
    // Both pieces of the board reach the member.
    ASSERT_TRUE(WaitUntil([&] {
        for (auto& packet : bo.Read())
            bo.Kept().push_back(std::move(packet));
        return std::count_if(bo.Kept().begin(), bo.Kept().end(), [](const auto& packet) {
                   return packet && packet->GetType() == engine::net::Ctl_Leaderboard;
               }) >= 2;
    }));
    std::vector<DWORD> firsts;
    for (const auto& packet : bo.Kept()) {
        if (!packet || packet->GetType() != engine::net::Ctl_Leaderboard)
            continue;
        EXPECT_LE(packet->GetDataSize(), PacketCore::MaxDataSize);
        EXPECT_EQ(packet->GetSubType(), DWORD(Golfers + 1));
        firsts.push_back(packet->GetSortID());
    }
    EXPECT_EQ(firsts, (std::vector<DWORD>{0, 840})) << "as many 78-byte entries as fill a frame";

    // A member reporting under another player's name changes nothing and is logged.
    for (const char* other : {"Ann", "G0007"}) {
        SCOPED_TRACE(other);
        bo.Send(engine::net::Ctl_Stroke, StrokeBytes(other, 9, 1, -30));
        ASSERT_TRUE(RefusalLogged(other));
        EXPECT_EQ(server.GetNumLeaderboardEntries(), Golfers + 1);
        EXPECT_NE(TypedDebugStrings::GetInstance()->LastLine(engine::net::NetworkChannel).find("refused a stroke"),
                  std::string::npos);
    }
    client.GetLeaderBoardInfo(names, holes, strokes, totals);
    EXPECT_EQ(totals[7], 7 % 5 - 2);
    client.DestroyConnection();
    NetworkCommand::SetLeaderboard({});
}

// ---------------------------------------------------------------------------------------
// The lobby the hub keeps

// Drains the command into got until a message of the code came; that message, or null.
const Received* LobbyWaitFor(NetworkCommand& command, std::vector<Received>& got, int code) {
    const auto find = [&]() -> const Received* {
        for (const Received& r : got)
            if (r.Code == code)
                return &r;
        return nullptr;
    };
    WaitUntil([&] {
        DrainInto(command, got);
        return find() != nullptr;
    });
    return find();
}

std::string LobbyText(const Received& r) {
    if (!r.Packet || r.Packet->GetDataSize() < 9)
        return {};
    return std::string(reinterpret_cast<const char*>(r.Packet->GetData()) + 8,
                       strnlen(reinterpret_cast<const char*>(r.Packet->GetData()) + 8, r.Packet->GetDataSize() - 8));
}

TEST_F(NetworkSession, TheLobbyListsEveryGameAndPlayerAndCarriesChatAndJoinRequests) {
    const DWORD port = StartHost();
    ASSERT_TRUE(StartClient(port));
    m_Client.Login("Cy", "", 0);
    ASSERT_TRUE(WaitUntil([&] { return m_Client.GetNumberOfGames() == 1 && m_Client.GetNumberOfPlayersInRoom(nullptr) == 2; }));
    char name[64] = {};
    ASSERT_EQ(m_Client.GetGameName(name, 0), 1u);
    EXPECT_STREQ(name, "Links");
    ASSERT_EQ(m_Client.GetPlayerNameInGame(name, "Links", 0), 1u);
    EXPECT_STREQ(name, "Hal");
    EXPECT_EQ(m_Client.GetPlayerNameInGame(name, "Links", 1), 0u) << "the client is in no game yet";
    EXPECT_EQ(m_Client.GetHostId("Links"), m_Host.GetClientId(-1)) << "the game's creator hosts it";
    EXPECT_EQ(m_Client.GetHostId("nothing"), NetworkCommand::NoClient);
    EXPECT_TRUE(m_Client.IsPlayerInGame("Hal", nullptr));
    EXPECT_FALSE(m_Client.IsPlayerInGame("Cy", nullptr));
    std::string room, game;
    m_Client.GetCurrentRoomName(room);
    EXPECT_EQ(room, "Main Lobby");
    m_Client.GetCurrentGameName(game);
    EXPECT_EQ(game, "");
    m_Host.GetCurrentGameName(game);
    EXPECT_EQ(game, "Links");
    EXPECT_TRUE(m_Client.TakeLobbyChange());
    // A name nobody has names nobody, and a chat to it goes nowhere (not to everybody).
    for (const char* nobody : {"", "Zed"}) {
        SCOPED_TRACE(nobody);
        EXPECT_EQ(m_Client.GetClientId(nobody), NetworkCommand::NoClient);
        char text[] = "psst";
        EXPECT_EQ(m_Client.SendChat(m_Client.GetClientId(nobody), text), 0u);
    }
    EXPECT_FALSE(SessionArrivesWithin(m_Host));

    // A chat line reaches the host with the sender's name as the hub knows it.
    char hello[] = "Hal:  I am the host";
    ASSERT_EQ(m_Client.SendChat(-1, hello), 1u);
    std::vector<Received> atHost;
    const Received* chat = LobbyWaitFor(m_Host, atHost, 1065);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(FirstWord(*chat->Packet), 0) << "not a system line";
    EXPECT_EQ(LobbyText(*chat), "Cy:  Hal:  I am the host");

    // Joining asks the game's host; only the one who asked can be let in.
    ASSERT_EQ(m_Client.JoinGame("Links", "", false), 1u);
    const Received* request = LobbyWaitFor(m_Host, atHost, 1069);
    ASSERT_NE(request, nullptr);
    LONG asker = -1;
    std::memcpy(&asker, request->Packet->GetData() + 4, 4);
    EXPECT_EQ(asker, m_Client.GetClientId(-1));
    EXPECT_NE(LobbyText(*request).find("Cy"), std::string::npos);
    EXPECT_EQ(m_Host.JoinAccept(m_Host.GetClientId(-1)), 0u) << "the host cannot let itself in";
    EXPECT_EQ(m_Host.JoinAccept(4242), 0u) << "nobody of the session";
    ASSERT_EQ(m_Host.JoinAccept(asker), 1u);
    std::vector<Received> atClient;
    ASSERT_NE(LobbyWaitFor(m_Client, atClient, 1070), nullptr);
    ASSERT_TRUE(WaitUntil([&] {
        m_Client.GetCurrentGameName(game);
        return game == "Links" && m_Client.GetNumberOfPlayersInGame("Links") == 2;
    }));
    EXPECT_TRUE(m_Client.IsPlayerInGame("Cy", "Links"));
    // A second yes for a request already answered lets nobody in twice.
    ASSERT_EQ(m_Host.JoinAccept(asker), 1u);
    atClient.clear();
    SessionArrivesWithin(m_Client, atClient, 100);
    EXPECT_TRUE(std::none_of(atClient.begin(), atClient.end(), [](const Received& r) { return r.Code == 1070; }));

    // Leaving the game: at once in no game by this machine's lists, before the hub's next word;
    // the host's game stays, alone.
    ASSERT_EQ(m_Client.LeaveGame(), 1u);
    m_Client.GetCurrentGameName(game);
    EXPECT_EQ(game, "") << "out of the game at once";
    EXPECT_FALSE(m_Client.IsPlayerInGame("Cy", "Links"));
    ASSERT_TRUE(WaitUntil([&] { return m_Host.GetNumberOfPlayersInGame("Links") == 1; }));
    m_Client.GetCurrentGameName(game);
    EXPECT_EQ(game, "");
    EXPECT_EQ(m_Client.GetNumberOfGames(), 1);
}

TEST_F(NetworkSession, TheHubRefusesTakenAliasesWrongRoomsAndModeratorsItDoesNotKnow) {
    char folder[MAX_PATH] = {};
    GetUserDataPath(folder);
    std::string path;
    ASSERT_TRUE(platform::ToNativePath((std::string(folder) + "\\HubSettings.txt").c_str(), path));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("# rooms\nroom=Back Nine|fore!\nroom=Open Range\nroom=\nbogus line with secret\nmoderator=Mo\n", file);
    std::fclose(file);
    const DWORD port = StartHost();
    std::remove(path.c_str());
    ASSERT_TRUE(StartClient(port));
    m_Client.Login("Cy", "", 0);
    ASSERT_TRUE(WaitUntil([&] { return m_Client.IsAuthenticated(); }));

    // The same alias, whatever its letter case, cannot log in twice.
    RawPeer twin;
    ASSERT_TRUE(twin.Connect(port));
    engine::net::LoginRecord login;
    std::strncpy(login.Login, "cY", sizeof(login.Login) - 1);
    twin.Send(engine::net::Ctl_Login, Bytes(login));
    ASSERT_TRUE(twin.WaitFor(engine::net::Wire_LoginFailed));

    struct RoomCase {
        const char* Room;
        const char* Password;
        int Cause; // 0: entered
    };
    const RoomCase cases[] = {
        {"No Such Room", "", 202},
        {"Back Nine", "FORE!", 200},
        {"Back Nine", "", 200},
        {"Back Nine", "fore!", 0},
        {"Open Range", "", 0},
    };
    for (const RoomCase& c : cases) {
        SCOPED_TRACE(std::string(c.Room) + "/" + c.Password);
        ASSERT_EQ(m_Client.JoinRoom(c.Room, c.Password, true), 1u);
        std::vector<Received> got;
        if (c.Cause) {
            WaitUntil([&] {
                while (m_Client.HasMsg()) {
                    MessageInput message{};
                    m_Client.GetMsg(&message);
                    EXPECT_EQ(message.Code, 1080);
                    EXPECT_EQ(message.Param, c.Cause) << "the cause is the parameter, not a packet";
                    got.emplace_back();
                }
                return !got.empty();
            });
            EXPECT_EQ(got.size(), 1u);
        } else {
            std::string room;
            EXPECT_TRUE(WaitUntil([&] {
                m_Client.GetCurrentRoomName(room);
                return room == c.Room;
            }));
        }
    }
    EXPECT_EQ(TypedDebugStrings::GetInstance()->LastLine(engine::net::NetworkChannel).find("fore"), std::string::npos);

    // Moderator commands from anybody the settings do not name come back as a system line.
    ASSERT_EQ(m_Client.ModeratorCommand("kick", "Hal"), 1u);
    std::vector<Received> got;
    const Received* refusal = LobbyWaitFor(m_Client, got, 1065);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(FirstWord(*refusal->Packet), 1) << "a system line";

    // The search finds a player by name without letter case, with his room and game.
    ASSERT_EQ(m_Client.SearchUser("HAL"), 1u);
    const Received* found = LobbyWaitFor(m_Client, got, 1082);
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->Packet->GetDataSize(), sizeof(engine::net::LobbySearchRecord));
    engine::net::LobbySearchRecord record;
    std::memcpy(&record, found->Packet->GetData(), sizeof(record));
    EXPECT_STREQ(record.Name, "Hal");
    EXPECT_STREQ(record.Room, "Main Lobby");
    EXPECT_STREQ(record.Game, "Links");
    EXPECT_EQ(record.Status, 2);
    // A name nobody has: one record without a name says so.
    got.clear();
    ASSERT_EQ(m_Client.SearchUser("Nobody Here"), 1u);
    const Received* nobody = LobbyWaitFor(m_Client, got, 1082);
    ASSERT_NE(nobody, nullptr) << "the search that finds nobody is answered";
    ASSERT_EQ(nobody->Packet->GetDataSize(), sizeof(engine::net::LobbySearchRecord));
    std::memcpy(&record, nobody->Packet->GetData(), sizeof(record));
    EXPECT_STREQ(record.Name, "");
    EXPECT_STREQ(record.Room, "");
}

TEST(HubSettings, BadLinesAreSkippedWithoutShowingThem) {
    engine::net::Hub hub(engine::net::Hub::Options{});
    const std::string text = std::string("room=A|pw\r\nroom=\x01secret|x\nroom=") + std::string(60, 'r') +
                             "\nroom=Main Lobby|x\nmoderator=\nnonsense\nroom=B\n";
    EXPECT_EQ(engine::net::ParseHubSettings(hub, text), 2);
    ASSERT_EQ(hub.Rooms().size(), 2u);
    EXPECT_EQ(hub.Rooms()[0].Name, "A");
    EXPECT_EQ(hub.Rooms()[0].Password, "pw");
    EXPECT_EQ(hub.Rooms()[1].Password, "");
    EXPECT_EQ(TypedDebugStrings::GetInstance()->LastLine(engine::net::NetworkChannel).find("secret"), std::string::npos);
}

} // namespace

// ---------------------------------------------------------------------------------------
// The online server keeps its players where they belong

namespace {

// The frames of the type that came to the peer (and were kept) within the span.
std::vector<const NetworkPacket*> HubFramesOf(RawPeer& peer, DWORD type, int milliseconds = 300) {
    std::vector<const NetworkPacket*> found;
    WaitUntil([&] {
        for (auto& packet : peer.Read())
            peer.Kept().push_back(std::move(packet));
        found.clear();
        for (auto& packet : peer.Kept())
            if (packet && packet->GetType() == type)
                found.push_back(packet.get());
        return !found.empty();
    }, milliseconds);
    return found;
}

std::string HubChatText(const NetworkPacket& packet) {
    return packet.GetDataSize() > 8
               ? engine::net::FieldText(reinterpret_cast<const char*>(packet.GetData()) + 8, packet.GetDataSize() - 8)
               : std::string();
}

// The entries of a leader board's frame: account, golfer, strokes, total.
using HubBoardEntries = std::vector<std::tuple<std::string, std::string, int, int>>;
HubBoardEntries HubBoardOf(const NetworkPacket& frame) {
    HubBoardEntries entries;
    for (DWORD at = 0; at + sizeof(engine::net::BoardRecord) <= frame.GetDataSize(); at += sizeof(engine::net::BoardRecord)) {
        engine::net::BoardRecord record;
        std::memcpy(&record, frame.GetData() + at, sizeof(record));
        entries.emplace_back(engine::net::FieldText(record.Account, sizeof(record.Account)),
                             engine::net::FieldText(record.Stroke.Name, sizeof(record.Stroke.Name)), record.Stroke.Strokes,
                             record.Stroke.Total);
    }
    return entries;
}

std::vector<BYTE> HubNameField(const char* name) {
    std::vector<BYTE> field(sizeof(engine::net::NameField), 0);
    std::memcpy(field.data(), name, std::strlen(name));
    return field;
}

std::vector<BYTE> HubRoomRequest(const char* room, const char* password) {
    engine::net::RoomRequestRecord request;
    std::strncpy(request.Room, room, sizeof(request.Room) - 1);
    std::strncpy(request.Password, password, sizeof(request.Password) - 1);
    return Bytes(request);
}

} // namespace

// An online server with the room "Quiet" (password "pw") and a few accounts; peers log in over TLS.
class HubService : public NetworkServer {
protected:
    void SetUp() override {
        NetworkServer::SetUp();
        const auto folder = vxtest::MakeTempDir("hubservice");
        const std::string settings = (folder / "hub.txt").string();
        vxtest::WriteFile(settings, "room=Quiet|pw\n");
        ASSERT_TRUE(StartHub(m_Server));
        ASSERT_TRUE(m_Server.LoadSettings(settings.c_str()));
        m_Server.SetHashIterations(1);
        for (const char* alias : {"Hal", "Cy", "Dee", "Eve"})
            m_Server.AddAccount(alias, "pw");
    }
    bool In(RawPeer& peer, const char* alias) {
        return peer.Connect(m_Server.GetPort(), m_Hub.AuthorityPath) && peer.Login(alias, "pw");
    }
    void EnterQuiet(RawPeer& peer) {
        peer.Send(engine::net::Ctl_JoinRoom, HubRoomRequest("Quiet", "pw"));
        peer.WaitFor(engine::net::Ctl_LobbyState);
    }
    // The members of the game as the last game state the peer heard tells them.
    static int Members(RawPeer& peer) {
        int count = 0;
        for (auto& packet : peer.Read())
            peer.Kept().push_back(std::move(packet));
        for (auto& packet : peer.Kept())
            if (packet && packet->GetType() == engine::net::Ctl_GameState && packet->GetDataSize() >= 16)
                std::memcpy(&count, packet->GetData() + 12, 4);
        return count;
    }
    CNetworkServer m_Server;
};

// Each invitation is kept until it is answered, however often the host repeats himself: every
// decline of the invited player reaches the host, one more (or one for a game that never invited
// him) reaches nobody, and once all are declined he is no longer invited (a join is a request).
TEST_F(HubService, EveryDeclinedInvitationReachesTheHost) {
    RawPeer hal, cy;
    ASSERT_TRUE(In(hal, "Hal"));
    ASSERT_TRUE(In(cy, "Cy"));
    hal.Send(engine::net::Ctl_CreateGame, HubNameField("Links"));
    ASSERT_TRUE(hal.WaitFor(engine::net::Ctl_GameState));
    constexpr std::size_t Invitations = 6;
    for (std::size_t i = 0; i < Invitations; ++i)
        hal.Send(engine::net::Ctl_Invite, HubNameField("Cy"));
    ASSERT_TRUE(WaitUntil([&] { return HubFramesOf(cy, engine::net::Wire_Invitation, 1).size() == Invitations; }));
    for (std::size_t i = 0; i <= Invitations; ++i)
        cy.Send(engine::net::Ctl_InviteDecline, HubNameField("Links"));
    cy.Send(engine::net::Ctl_InviteDecline, HubNameField("Nowhere"));
    // The hub takes Cy's frames in order: the host hears the request after every decline.
    cy.Send(engine::net::Ctl_JoinRequest, HubNameField("Links"));
    ASSERT_FALSE(HubFramesOf(hal, engine::net::Wire_JoinRequest).empty()) << "Cy, no longer invited, asks the host";
    EXPECT_EQ(HubFramesOf(hal, engine::net::Wire_InviteDeclined).size(), Invitations);
    EXPECT_TRUE(HubFramesOf(cy, engine::net::Wire_GameJoined, 1).empty());
}

// A joiner enters a game only by the host's Yes to his request or by the host's invitation, and
// only a game of his own room; a plain join of a game is a request like any other.
TEST_F(HubService, AJoinerEntersOnlyByTheHostsYesOrInvitationAndOnlyInHisRoom) {
    enum How { JoinByName, JoinTheOpenOne, Request };
    struct Case {
        const char* Name;
        How Way;
        bool InQuiet;  // the joiner is in the password room, the game in the main lobby
        bool Invited;
        int Answer;    // the host's answer to a request: 1 yes, 0 no, -1 none
        bool Asked;    // the host hears a request
        int Members;   // the game's members at the end
    };
    const Case cases[] = {
        {"a join by name asks the host, who says yes", JoinByName, false, false, 1, true, 2},
        {"a join of the open game asks the host, who says yes", JoinTheOpenOne, false, false, 1, true, 2},
        {"a join the host does not answer lets nobody in", JoinByName, false, false, -1, true, 1},
        {"a request the host refuses", Request, false, false, 0, true, 1},
        {"a request the host accepts", Request, false, false, 1, true, 2},
        {"a join from another room is refused", JoinByName, true, false, -1, false, 1},
        {"a request from another room is refused", Request, true, false, -1, false, 1},
        {"the invited player comes in at once", JoinByName, false, true, -1, false, 2},
        {"an invited player of another room comes in too", Request, true, true, -1, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RawPeer host, joiner;
        ASSERT_TRUE(In(host, "Hal"));
        ASSERT_TRUE(In(joiner, "Cy"));
        if (c.InQuiet)
            EnterQuiet(joiner);
        host.Send(engine::net::Ctl_CreateGame, HubNameField("Links"));
        ASSERT_TRUE(host.WaitFor(engine::net::Ctl_GameState));
        if (c.Invited) {
            host.Send(engine::net::Ctl_Invite, HubNameField("Cy"));
            ASSERT_FALSE(HubFramesOf(joiner, engine::net::Wire_Invitation).empty());
        }
        const char* game = c.Way == JoinTheOpenOne ? "" : "Links";
        joiner.Send(c.Way == Request ? engine::net::Ctl_JoinRequest : engine::net::Ctl_JoinGame, HubNameField(game));
        const auto requests = HubFramesOf(host, engine::net::Wire_JoinRequest, c.Asked ? 1000 : 200);
        EXPECT_EQ(!requests.empty(), c.Asked);
        if (!requests.empty() && c.Answer >= 0) {
            LONG asker = -1;
            std::memcpy(&asker, requests[0]->GetData() + 4, 4);
            EXPECT_EQ(asker, joiner.Id);
            const LONG answer[2] = {asker, c.Answer};
            host.Send(engine::net::Ctl_JoinAnswer, std::vector<BYTE>(reinterpret_cast<const BYTE*>(answer),
                                                                      reinterpret_cast<const BYTE*>(answer) + sizeof(answer)));
            const DWORD told = c.Answer ? engine::net::Wire_GameJoined : engine::net::Wire_PlayerNotice;
            EXPECT_TRUE(joiner.WaitFor(told));
        }
        if (c.Members == 2) {
            EXPECT_TRUE(WaitUntil([&] { return Members(host) == 2; }));
        } else {
            EXPECT_FALSE(WaitUntil([&] { return Members(host) == 2; }, 200)) << "let in without the host";
        }
        if (!c.Asked && !c.Invited) {
            EXPECT_TRUE(joiner.WaitFor(engine::net::Ctl_GameRefused));
        }
    }
}

// Texts stay in the sender's room or game, and the hub writes the sender: his id first and his
// alias before the text, whatever the text claims.
TEST_F(HubService, TextsStayInTheSendersRoomOrGameUnderTheHubsStamp) {
    RawPeer ann, quiet, cy, dee;
    ASSERT_TRUE(In(ann, "Hal"));
    ASSERT_TRUE(In(cy, "Cy"));
    ASSERT_TRUE(In(quiet, "Eve"));
    EnterQuiet(quiet);
    ASSERT_TRUE(In(dee, "Dee"));
    // Dee waits in a game of his own in the main lobby: he hears the room's lobby lines, not the
    // text messages of those outside his game.
    dee.Send(engine::net::Ctl_CreateGame, HubNameField("Solo"));
    ASSERT_TRUE(dee.WaitFor(engine::net::Ctl_GameState));

    auto send = [&](DWORD type, DWORD target, const std::string& text, int claimedSender) {
        std::vector<BYTE> payload = ChatPayload(text);
        const LONG head[2] = {claimedSender, static_cast<LONG>(target)};
        std::memcpy(payload.data(), head, sizeof(head));
        std::vector<BYTE> bytes = Frame(type, ann.Id, payload);
        ComBuf header;
        std::memcpy(&header, bytes.data(), sizeof(header));
        header.MasterID = target;
        std::memcpy(bytes.data(), &header, sizeof(header));
        ann.Write(bytes);
    };
    struct Case {
        const char* Name;
        DWORD Type;
        bool ToQuiet; // aimed at the player of the password room, else at everybody
        const char* Text;
        int Claimed;
        bool CyHears;
        const char* Shown;
    };
    const Case cases[] = {
        {"a lobby line to everybody", engine::net::Wire_LobbyChat, false, "hello", 0, true, "Hal:  hello"},
        {"a lobby line aimed into the password room", engine::net::Wire_LobbyChat, true, "psst", 0, false, ""},
        {"a text message to everybody", engine::net::Wire_Chat, false, "Bob:  I concede", -7, true,
         "Hal:  Bob:  I concede"},
        {"a text message aimed into the password room", engine::net::Wire_Chat, true, "psst", 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (RawPeer* peer : {&cy, &quiet, &dee})
            peer->Kept().clear();
        send(c.Type, c.ToQuiet ? static_cast<DWORD>(quiet.Id) : engine::net::TargetAll, c.Text, c.Claimed);
        const auto atCy = HubFramesOf(cy, c.Type, c.CyHears ? 1000 : 150);
        ASSERT_EQ(atCy.size(), c.CyHears ? 1u : 0u);
        if (c.CyHears) {
            EXPECT_EQ(HubChatText(*atCy[0]), c.Shown);
            EXPECT_EQ(atCy[0]->GetSender(), ann.Id);
            if (c.Type == engine::net::Wire_Chat) {
                EXPECT_EQ(FirstWord(*atCy[0]), ann.Id) << "the sender's id, not the one claimed";
            }
        }
        EXPECT_TRUE(HubFramesOf(quiet, c.Type, 100).empty()) << "a text reached another room";
        EXPECT_EQ(HubFramesOf(dee, c.Type, 100).size(), c.CyHears && c.Type == engine::net::Wire_LobbyChat ? 1u : 0u);
    }
    // In a game, a text message reaches its members only, stamped alike; a huge one is cut.
    cy.Send(engine::net::Ctl_CreateGame, HubNameField("Pair"));
    ASSERT_TRUE(cy.WaitFor(engine::net::Ctl_GameState));
    cy.Send(engine::net::Ctl_Invite, HubNameField("Hal"));
    ASSERT_FALSE(HubFramesOf(ann, engine::net::Wire_Invitation).empty());
    ann.Send(engine::net::Ctl_JoinGame, HubNameField("Pair"));
    ASSERT_TRUE(WaitUntil([&] { return Members(cy) == 2; }));
    cy.Kept().clear();
    dee.Kept().clear();
    send(engine::net::Wire_Chat, engine::net::TargetAll, std::string(60000, 'x'), 0);
    const auto inGame = HubFramesOf(cy, engine::net::Wire_Chat, 1000);
    ASSERT_EQ(inGame.size(), 1u);
    EXPECT_EQ(HubChatText(*inGame[0]), "Hal:  " + std::string(engine::net::MaxChatText, 'x'));
    EXPECT_TRUE(HubFramesOf(dee, engine::net::Wire_Chat, 100).empty());
}

// A logged-in connection cannot log in again, as itself or as another.
TEST_F(HubService, OneLoginPerConnection) {
    RawPeer peer;
    ASSERT_TRUE(In(peer, "Cy"));
    for (const char* alias : {"Cy", "Dee"}) {
        SCOPED_TRACE(alias);
        peer.Kept().clear();
        peer.SendLogin(alias, "pw");
        EXPECT_TRUE(HubFramesOf(peer, engine::net::Ctl_LoginOk, 200).empty());
        EXPECT_TRUE(HubFramesOf(peer, engine::net::Wire_LoginFailed, 50).empty());
    }
    // Dee is still free to log in on a connection of his own.
    RawPeer dee;
    EXPECT_TRUE(In(dee, "Dee"));
}

// Two accounts whose machines both play a golfer named Sam keep an entry each: neither's strokes
// replace the other's.
TEST_F(HubService, LeaderBoardEntriesBelongToTheAccountThatReportedThem) {
    RawPeer hal, cy;
    ASSERT_TRUE(In(hal, "Hal"));
    ASSERT_TRUE(In(cy, "Cy"));
    hal.Send(engine::net::Ctl_CreateGame, HubNameField("Links"));
    ASSERT_TRUE(hal.WaitFor(engine::net::Ctl_GameState));
    hal.Send(engine::net::Ctl_Invite, HubNameField("Cy"));
    ASSERT_TRUE(cy.WaitFor(engine::net::Wire_Invitation));
    cy.Send(engine::net::Ctl_JoinGame, HubNameField("Links"));
    ASSERT_TRUE(cy.WaitFor(engine::net::Ctl_GameState));
    for (RawPeer* peer : {&hal, &cy})
        peer->Send(engine::net::Wire_PlayerList, GolferRecordBytes(peer->Id, "Sam"));
    hal.Send(engine::net::Ctl_Stroke, StrokeBytes("Sam", 1, 4, 0));
    ASSERT_TRUE(WaitUntil([&] { return m_Server.GetNumLeaderboardEntries() == 1; }));
    cy.Send(engine::net::Ctl_Stroke, StrokeBytes("Sam", 2, 9, 1));
    ASSERT_TRUE(WaitUntil([&] { return m_Server.GetNumLeaderboardEntries() == 2; })) << "Cy's Sam replaced Hal's";
    hal.Send(engine::net::Ctl_Stroke, StrokeBytes("Sam", 2, 8, 0));
    EXPECT_FALSE(WaitUntil([&] { return m_Server.GetNumLeaderboardEntries() != 2; }, 200));
    // Each player hears both entries with the account each belongs to, so that his machine takes
    // only its own Sam's.
    const HubBoardEntries board{{"Hal", "Sam", 8, 0}, {"Cy", "Sam", 9, 1}};
    for (RawPeer* peer : {&hal, &cy}) {
        EXPECT_TRUE(WaitUntil([&] {
            const std::vector<const NetworkPacket*> frames = HubFramesOf(*peer, engine::net::Ctl_Leaderboard, 1);
            return !frames.empty() && HubBoardOf(*frames.back()) == board;
        })) << (peer == &hal ? "Hal" : "Cy");
    }
}

// The internet connection finds the online hub by values of its own ("HubAddress", "HubPort"),
// which the direct-IP game never writes: with the direct-IP game's address emptied (as hosting
// leaves it) and its port elsewhere, it logs in. A registration made before those values (the
// hub in "HostIPAddress" and "HostPort") still logs in, and its first login keeps the hub's
// place as the hub's own, so that a direct-IP game hosted after it leaves Play online as it was.
TEST_F(NetworkServer, TheInternetConnectionFindsTheHubByItsOwnValuesAndKeepsAnOlderRegistrationsAsThem) {
    CGolfKernel kernel;
    CNetworkServer server;
    ASSERT_TRUE(StartHub(server));
    server.SetHashIterations(1); // a slow hash per account is not what this test looks at
    server.AddAccount("Ann", "a");
    const DWORD hubPort = server.GetPort();
    const DWORD elsewhere = hubPort == 28900 ? 28901 : 28900;
    struct Values {
        const char* HubAddress; // null: absent
        DWORD HubPort;          // 0: absent
        const char* HostAddress;
        DWORD HostPort;
    };
    const auto set = [](const Values& v) {
        CreateRegEntry network(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
        for (const char* name : {"HubAddress", "HubPort", "HostIPAddress", "HostPort"})
            network.DeleteValue(name);
        if (v.HubAddress)
            network.SetValue("HubAddress", v.HubAddress, static_cast<DWORD>(std::strlen(v.HubAddress) + 1), REG_SZ);
        if (v.HubPort)
            network.SetValue("HubPort", &v.HubPort, sizeof v.HubPort, REG_DWORD);
        if (v.HostAddress)
            network.SetValue("HostIPAddress", v.HostAddress, static_cast<DWORD>(std::strlen(v.HostAddress) + 1), REG_SZ);
        if (v.HostPort)
            network.SetValue("HostPort", &v.HostPort, sizeof v.HostPort, REG_DWORD);
    };
    const auto text = [](const char* name) {
        RegEntry network(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
        char value[64] = {};
        return network.IsOpen() && network.GetValue(name, value, sizeof value - 1) > 0 ? std::string(value) : std::string("(none)");
    };
    const auto port = [](const char* name) {
        RegEntry network(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
        DWORD value = 0;
        return network.IsOpen() && network.GetValue(name, &value, sizeof value) == sizeof value ? value : 0u;
    };
    // Play online as the online pages leave it when they name no hub.
    const auto logsIn = [&] {
        NetworkCommand ann;
        ann.CreateConnection(static_cast<NETSERVICE>(4));
        const bool in = ann.Connect(nullptr, 0) == 1 && ann.Login("Ann", "a", 0) == 1 &&
                        WaitUntil([&] { return ann.IsAuthenticated(); });
        ann.DestroyConnection();
        return in;
    };

    set({"127.0.0.1", hubPort, "", elsewhere});
    EXPECT_TRUE(logsIn()) << "the hub's own values, the direct-IP game's emptied";
    EXPECT_EQ(text("HostIPAddress"), "") << "Play online wrote the direct-IP game's address";

    set({nullptr, 0, "127.0.0.1", hubPort});
    EXPECT_TRUE(logsIn()) << "a registration made before the hub's own values";
    EXPECT_EQ(text("HubAddress"), "127.0.0.1") << "kept as the hub's own";
    EXPECT_EQ(port("HubPort"), hubPort);
    // A direct-IP game hosted since.
    {
        CreateRegEntry network(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
        network.SetValue("HostIPAddress", "", 1, REG_SZ);
        network.SetValue("HostPort", &elsewhere, sizeof elsewhere, REG_DWORD);
    }
    EXPECT_TRUE(logsIn()) << "after a direct-IP game hosted";
    set({nullptr, 0, nullptr, 0});
}

// Two games of a sitting on the hub: when the second starts, neither machine has the first game's
// board entries of its golfers (an entry of 5 strokes at +1 would make a golfer who has played
// nothing -5 to par). The host's copy of the board goes when it leaves the game; the hub drops the
// game's golfers' entries when the game starts, not when it is started again, and every board it
// sends after that, to either machine, is of this game only.
TEST_F(NetworkServer, ASecondGameOfTheSittingHasNoneOfTheFirstGamesBoard) {
    CGolfKernel kernel;
    CNetworkServer server;
    ASSERT_TRUE(StartHub(server));
    server.SetHashIterations(1); // a slow hash per account is not what this test looks at
    server.AddAccount("Ann", "a");
    server.AddAccount("Bo", "b");
    NetworkCommand ann;
    ann.CreateConnection(static_cast<NETSERVICE>(4));
    ann.SetServerAddress("127.0.0.1");
    ann.SetServerPort(server.GetPort());
    ASSERT_EQ(ann.Connect(nullptr, 0), 1);
    ann.Login("Ann", "a", 0);
    ASSERT_TRUE(WaitUntil([&] { return ann.IsAuthenticated(); }));
    RawPeer bo;
    ASSERT_TRUE(bo.Connect(server.GetPort(), m_Hub.AuthorityPath));
    ASSERT_TRUE(bo.Login("Bo", "b"));

    // Ann hosts, Bo joins with his golfer Cy; the game starts. A machine may name its golfers
    // only after the start (a new connection for each game names none before its list): Bo's
    // list before it then names no golfer of his.
    auto startGame = [&](const char* name, bool namedAfterStart) {
        ASSERT_EQ(ann.CreateGame(name, "", 0), 1u);
        ASSERT_TRUE(WaitUntil([&] { return ann.GetNumberOfPlayers() == 1; }));
        std::vector<BYTE> field(64, 0);
        std::memcpy(field.data(), name, std::strlen(name));
        bo.Send(engine::net::Ctl_JoinGame, field);
        std::vector<Received> asked;
        ASSERT_TRUE(WaitUntil([&] {
            DrainInto(ann, asked);
            return std::any_of(asked.begin(), asked.end(), [](const Received& r) { return r.Code == 1069; });
        }));
        ASSERT_EQ(ann.JoinAccept(bo.Id), 1u);
        ASSERT_TRUE(WaitUntil([&] { return ann.GetNumberOfPlayers() == 2; }));
        const std::vector<BYTE> cy = GolferRecordBytes(bo.Id, "Cy");
        bo.Send(engine::net::Wire_PlayerList, namedAfterStart ? GolferRecordBytes(ann.GetClientId(-1), "Ann") : cy);
        // The hub has taken the list once it has passed it on.
        std::vector<Received> lists;
        ASSERT_TRUE(WaitUntil([&] {
            DrainInto(ann, lists);
            return std::any_of(lists.begin(), lists.end(), [](const Received& r) { return r.Code == 3; });
        }));
        ASSERT_EQ(ann.SendGameValidate(), 1u);
        // The hub tells the game it is in progress once it has taken the start.
        ASSERT_TRUE(WaitUntil([&] { return ann.IsGameInProgress(); }));
        if (namedAfterStart)
            bo.Send(engine::net::Wire_PlayerList, cy);
    };
    // The names, strokes and totals of the last whole board each machine has.
    using Board = std::vector<std::tuple<std::string, int, int>>;
    auto annsBoard = [&] {
        std::vector<std::u16string> names;
        std::vector<int> holes, strokes, totals;
        ann.GetLeaderBoardInfo(names, holes, strokes, totals);
        Board board;
        for (std::size_t i = 0; i < names.size(); ++i) {
            std::string name;
            for (char16_t c : names[i])
                name += static_cast<char>(c);
            board.emplace_back(name, strokes[i], totals[i]);
        }
        return board;
    };
    auto bosBoard = [&] {
        const std::vector<const NetworkPacket*> boards = HubFramesOf(bo, engine::net::Ctl_Leaderboard);
        Board board;
        if (boards.empty())
            return board;
        for (const auto& [account, name, strokes, total] : HubBoardOf(*boards.back()))
            board.emplace_back(name, strokes, total);
        return board;
    };
    auto report = [&](const char* name, int hole, int strokes, int total) {
        bo.Kept().clear();
        bo.Send(engine::net::Ctl_Stroke, StrokeBytes(name, hole, strokes, total));
    };

    ASSERT_NO_FATAL_FAILURE(startGame("First", false));
    report("Cy", 2, 5, 1);
    const Board first{{"Cy", 5, 1}};
    ASSERT_TRUE(WaitUntil([&] { return annsBoard() == first; }));
    EXPECT_EQ(bosBoard(), first);

    // Both leave the first game: the host keeps nothing of its board.
    ann.LeaveGame();
    bo.Send(engine::net::Ctl_LeaveGame, {});
    EXPECT_EQ(ann.GetNumLeaderboardEntries(), 0);
    Drain(ann);

    // The second game starts: nothing of the first before a report; the board Bo's first report
    // brings, to both machines, has none of Cy's first game.
    ASSERT_NO_FATAL_FAILURE(startGame("Second", true));
    EXPECT_EQ(ann.GetNumLeaderboardEntries(), 0);
    report("Bo", 1, 0, 0);
    const Board second{{"Bo", 0, 0}};
    ASSERT_TRUE(WaitUntil([&] { return !annsBoard().empty(); }));
    EXPECT_EQ(annsBoard(), second);
    EXPECT_EQ(bosBoard(), second);

    // Once the game is going, Cy's entries are this game's: the host saying again that it starts
    // drops none of them.
    report("Cy", 1, 0, 0);
    const Board going{{"Bo", 0, 0}, {"Cy", 0, 0}};
    ASSERT_TRUE(WaitUntil([&] { return annsBoard() == going; }));
    ASSERT_EQ(ann.SendGameValidate(), 1u);
    report("Bo", 1, 2, 0);
    const Board later{{"Bo", 2, 0}, {"Cy", 0, 0}};
    ASSERT_TRUE(WaitUntil([&] { return annsBoard() == later; }));
    EXPECT_EQ(bosBoard(), later);

    ann.DestroyConnection();
    EXPECT_EQ(ann.GetNumLeaderboardEntries(), 0) << "the board went with the connection";
}

// A connection that never finishes the TLS set-up costs the hub next to nothing: its sleep
// between polls is not cut short by the welcome that waits for the set-up.
TEST_F(HubService, AConnectionThatNeverFinishesTheTlsSetUpDoesNotKeepTheHubBusy) {
    tcp::socket silent(engine::net::Io());
    boost::system::error_code ec;
    silent.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(m_Server.GetPort())), ec);
    ASSERT_FALSE(ec);
    ASSERT_TRUE(WaitUntil([&] { return m_Server.GetNumConnections() == 1; }));
    const std::clock_t cpuBefore = std::clock();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    int polls = 0;
    while (std::chrono::steady_clock::now() < end) {
        m_Server.Poll();
        m_Server.Wait(20);
        ++polls;
    }
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    EXPECT_LT(polls, 60) << "the hub did not sleep between its polls";
    EXPECT_LT(cpuMs, 200.0);
    EXPECT_EQ(m_Server.GetNumConnections(), 1) << "dropped only once its login time is over";
}

// At its cap the hub keeps its players: idle connections that never log in give way to a
// newcomer who does, and when only players are left a newcomer is closed at once. One address
// cannot hold more than its share of connections waiting for their login.
TEST_F(NetworkServer, AtItsCapTheHubKeepsItsPlayersAndIdleConnectionsGiveWay) {
    CNetworkServer server;
    server.SetConnectionLimits(6, 4);
    ASSERT_TRUE(StartHub(server));
    server.SetHashIterations(1);
    for (const char* alias : {"Ann", "Bo", "Cy", "Dee", "Eve", "Flo", "Gus"})
        server.AddAccount(alias, "pw");
    const DWORD port = server.GetPort();
    // The idle connections come from an address of their own (the players from 127.0.0.1).
    auto idle = [&] {
        auto socket = std::make_unique<tcp::socket>(engine::net::Io());
        boost::system::error_code ec;
        socket->open(tcp::v4(), ec);
        socket->bind(tcp::endpoint(boost::asio::ip::make_address("127.0.0.2"), 0), ec);
        socket->connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)), ec);
        return socket;
    };
    std::vector<std::unique_ptr<tcp::socket>> idlers;
    for (int i = 0; i < 4; ++i)
        idlers.push_back(idle());
    ASSERT_TRUE(WaitUntil([&] { return server.GetNumConnections() == 4; }));
    // A fifth idle connection of the same address is refused; the others stay.
    idlers.push_back(idle());
    EXPECT_FALSE(WaitUntil([&] { return server.GetNumConnections() == 5; }, 200));
    EXPECT_EQ(server.GetNumConnections(), 4);

    // Players come in while the hub is at its cap: each takes an idle connection's place.
    std::vector<std::unique_ptr<RawPeer>> players;
    for (const char* alias : {"Ann", "Bo", "Cy", "Dee", "Eve", "Flo"}) {
        SCOPED_TRACE(alias);
        players.push_back(std::make_unique<RawPeer>());
        ASSERT_TRUE(players.back()->Connect(port, m_Hub.AuthorityPath));
        ASSERT_TRUE(players.back()->Login(alias, "pw"));
    }
    EXPECT_EQ(server.GetNumConnections(), 6);
    // Full of players: a newcomer is closed at once and nobody is dropped for him.
    RawPeer late;
    EXPECT_FALSE(late.Connect(port, m_Hub.AuthorityPath));
    EXPECT_TRUE(late.Closed());
    EXPECT_EQ(server.GetNumConnections(), 6);
    for (auto& player : players)
        EXPECT_FALSE(player->Closed());
}

// At its start the hub takes every file the system lets it open, and keeps its connections
// below that.
TEST(HubProgramSettings, TheFileLimitIsRaisedToTheHardLimitAndTheCapStaysBelowIt) {
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    const std::size_t files = engine::net::RaiseFileLimit();
    rlimit after{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &after), 0);
    EXPECT_EQ(after.rlim_cur, before.rlim_max);
    if (after.rlim_cur != RLIM_INFINITY) {
        EXPECT_EQ(files, static_cast<std::size_t>(after.rlim_cur));
    }
    for (std::size_t limit : {std::size_t{1024}, std::size_t{200}, std::size_t{65536}}) {
        SCOPED_TRACE(limit);
        EXPECT_LT(static_cast<std::size_t>(engine::net::HubConnectionCap(limit)), limit);
        EXPECT_GT(engine::net::HubConnectionCap(limit), 0);
    }
    EXPECT_EQ(engine::net::HubConnectionCap(1024), 960);
}

// A sender's texts are limited in rate (a burst, then a few a second) and in size; what a flood
// leaves waiting for readers who do not read stays within the hub's bound, the slowest readers
// dropped first with a log line, while the players who read go on.
TEST_F(NetworkServer, TextsAreLimitedPerSenderAndWhatWaitsForSlowReadersStaysBounded) {
    constexpr std::size_t Bound = 3u << 20;
    CNetworkServer server;
    server.SetQueuedBytesLimit(Bound);
    ASSERT_TRUE(StartHub(server));
    server.SetHashIterations(1);
    std::vector<std::string> aliases = {"Flood", "Reader"};
    for (int i = 0; i < 6; ++i)
        aliases.push_back("Deaf" + std::to_string(i));
    for (const std::string& alias : aliases)
        server.AddAccount(alias.c_str(), "pw");
    RawPeer flooder, reader;
    std::vector<std::unique_ptr<RawPeer>> deaf;
    ASSERT_TRUE(flooder.Connect(server.GetPort(), m_Hub.AuthorityPath) && flooder.Login("Flood", "pw"));
    ASSERT_TRUE(reader.Connect(server.GetPort(), m_Hub.AuthorityPath) && reader.Login("Reader", "pw"));
    for (int i = 0; i < 6; ++i) {
        deaf.push_back(std::make_unique<RawPeer>());
        deaf.back()->ReceiveBuffer = 4096;
        ASSERT_TRUE(deaf.back()->Connect(server.GetPort(), m_Hub.AuthorityPath));
        ASSERT_TRUE(deaf.back()->Login(aliases[2 + i].c_str(), "pw"));
    }

    // Fifty texts at once: the burst goes through, the rest are dropped (and said so, once).
    // Heard until nothing more has come for 300 ms; a loaded machine that hands the texts to the
    // hub over a longer span earns the rate's share of that span, and no more.
    int heard = 0;
    const auto sent = std::chrono::steady_clock::now();
    auto lastHeard = sent;
    for (int i = 0; i < 50; ++i)
        flooder.Send(engine::net::Wire_LobbyChat, ChatPayload("spam " + std::to_string(i)));
    WaitUntil([&] {
        const auto now = std::chrono::steady_clock::now();
        for (auto& packet : reader.Read())
            if (packet && packet->GetType() == engine::net::Wire_LobbyChat) {
                ++heard;
                lastHeard = now;
            }
        return heard >= engine::net::TextBurst && now - lastHeard >= std::chrono::milliseconds(300);
    });
    const auto spanMs = std::chrono::duration_cast<std::chrono::milliseconds>(lastHeard - sent).count();
    EXPECT_GE(heard, engine::net::TextBurst);
    EXPECT_LE(heard, engine::net::TextBurst + 2 + spanMs / (1000 / engine::net::TextsPerSecond))
        << "a flood of texts went through in " << spanMs << " ms";
    // After a pause the sender speaks again.
    WaitUntil([] { return false; }, 600);
    flooder.Send(engine::net::Wire_LobbyChat, ChatPayload("again"));
    EXPECT_TRUE(WaitUntil([&] {
        for (auto& packet : reader.Read())
            if (packet && packet->GetType() == engine::net::Wire_LobbyChat && HubChatText(*packet) == "Flood:  again")
                return true;
        return false;
    }));

    // Everybody joins the flooder's game, by his invitation.
    flooder.Send(engine::net::Ctl_CreateGame, HubNameField("Flood"));
    ASSERT_TRUE(flooder.WaitFor(engine::net::Ctl_GameState));
    std::vector<RawPeer*> members{&reader};
    for (auto& peer : deaf)
        members.push_back(peer.get());
    for (std::size_t i = 0; i < members.size(); ++i) {
        flooder.Send(engine::net::Ctl_Invite, HubNameField(aliases[1 + i].c_str()));
        ASSERT_TRUE(members[i]->WaitFor(engine::net::Wire_Invitation));
        members[i]->Send(engine::net::Ctl_JoinGame, HubNameField("Flood"));
        ASSERT_TRUE(members[i]->WaitFor(engine::net::Ctl_GameState)) << aliases[1 + i];
    }
    // Game packets of 60 KB relayed to the game, in bursts that reach the hub in one poll: the
    // deaf players' backlogs pass the bound and the largest go, one by one; the total is never
    // over it, not even for a moment within a poll.
    const std::vector<BYTE> bulk(60000, 1);
    std::size_t worst = 0;
    for (int i = 0; i < 80; ++i) {
        flooder.Send(PKT_TYPE40, bulk);
        if (i % 10 != 9)
            continue;
        WaitUntil([&] {
            reader.Read();
            return false;
        }, 50);
        worst = std::max(worst, server.GetQueuedBytes());
    }
    EXPECT_LE(worst, Bound);
    EXPECT_LE(server.GetMostQueuedBytes(), Bound);
    EXPECT_TRUE(WaitUntil([&] {
        return std::any_of(deaf.begin(), deaf.end(), [](auto& peer) { return peer->Closed(); });
    })) << "no deaf player was closed over the bound";
    EXPECT_FALSE(reader.Closed());
    EXPECT_FALSE(flooder.Closed());
}

namespace {
std::string ReadAllOf(const std::string& path) {
    std::string text;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
            text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}
} // namespace

// A player chatting two lines a second is not cut because the hub was busy: the lines it reads
// late and together are judged by when they may have been sent. A burst sent at once is still
// cut at the burst's size.
TEST_F(NetworkServer, LinesTheHubReadsLateAreJudgedByWhenTheyMayHaveBeenSent) {
    const vxtest::VirtualClock virtualTime(1000);
    CNetworkServer server;
    ASSERT_TRUE(StartHub(server));
    server.SetHashIterations(1);
    server.AddAccount("Ann", "a");
    server.AddAccount("Bo", "b");
    RawPeer ann, bo;
    ASSERT_TRUE(ann.Connect(server.GetPort(), m_Hub.AuthorityPath) && ann.Login("Ann", "a"));
    ASSERT_TRUE(bo.Connect(server.GetPort(), m_Hub.AuthorityPath) && bo.Login("Bo", "b"));
    WaitUntil([] { return false; }, 50);
    // The lines of Ann's whose text begins so that Bo hears, once they stop coming.
    const auto heard = [&](const std::string& start, int expected) {
        int count = 0;
        const auto listen = [&] {
            for (auto& packet : bo.Read())
                if (packet && packet->GetType() == engine::net::Wire_LobbyChat &&
                    HubChatText(*packet).rfind("Ann:  " + start, 0) == 0)
                    ++count;
            return count >= expected;
        };
        WaitUntil(listen);
        WaitUntil([&] { return listen() && count > expected; }, 200);
        return count;
    };
    // The hub looks at the sockets only once all that was sent is there (not polled meanwhile).
    const auto delivered = [&] {
        const auto end = std::chrono::steady_clock::now() + vxtest::WallLimit(std::chrono::milliseconds(3000));
        while (!ann.Delivered() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ann.Delivered();
    };
    // Two lines a second for six seconds while the hub serves nobody: it reads them together.
    for (int i = 0; i < 12; ++i) {
        ann.Send(engine::net::Wire_LobbyChat, ChatPayload("line " + std::to_string(i)));
        platform::AdvanceClock(500);
    }
    ASSERT_TRUE(delivered());
    EXPECT_EQ(heard("line", 12), 12) << "lines read late were cut";
    // Thirty at once: the burst goes through, the rest are dropped.
    for (int i = 0; i < 30; ++i)
        ann.Send(engine::net::Wire_LobbyChat, ChatPayload("burst " + std::to_string(i)));
    ASSERT_TRUE(delivered());
    EXPECT_EQ(heard("burst", engine::net::TextBurst), engine::net::TextBurst);
}

// A connection's secure set-up is worked out beside the hub's loop: while a worker holds its
// step, the players already in chat on; the set-up ends once the worker goes on.
TEST_F(NetworkServer, SecureSetUpsAreWorkedOutBesideTheHubsLoop) {
    std::string why;
    auto tls = engine::net::TlsContext::ForHub(m_Hub.Certificate, m_Hub.Key, why);
    ASSERT_TRUE(tls) << why;
    std::mutex lock;
    std::condition_variable changed;
    bool hold = false;
    int held = 0;
    engine::net::Hub::Options options;
    options.CheckLogins = true;
    options.Tls = tls;
    options.BeforeSetUpStep = [&] {
        std::unique_lock<std::mutex> guard(lock);
        if (!hold)
            return;
        ++held;
        changed.notify_all();
        changed.wait(guard, [&] { return !hold; });
    };
    const auto release = [&] {
        {
            std::lock_guard<std::mutex> guard(lock);
            hold = false;
        }
        changed.notify_all();
    };
    engine::net::Hub hub(options);
    hub.Accounts().SetIterations(1);
    hub.AddAccount("Ann", "a");
    hub.AddAccount("Bo", "b");
    ASSERT_TRUE(hub.Listen("127.0.0.1", 0));
    engine::net::RegisterPoller(&hub, [&] { hub.Poll(); });
    // Before the hub goes: its workers are let go on, then it is polled no more.
    struct Done {
        std::function<void()> Release;
        void* Owner;
        ~Done() {
            Release();
            engine::net::UnregisterPoller(Owner);
        }
    } done{release, &hub};
    RawPeer ann, bo, late;
    ASSERT_TRUE(ann.Connect(hub.Port(), m_Hub.AuthorityPath) && ann.Login("Ann", "a"));
    ASSERT_TRUE(bo.Connect(hub.Port(), m_Hub.AuthorityPath) && bo.Login("Bo", "b"));
    {
        std::lock_guard<std::mutex> guard(lock);
        hold = true;
    }
    ASSERT_TRUE(late.Begin(hub.Port(), m_Hub.AuthorityPath));
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard<std::mutex> guard(lock);
        return held == 1;
    })) << "the set-up's step did not reach a worker";
    ann.Send(engine::net::Wire_LobbyChat, ChatPayload("meanwhile"));
    EXPECT_TRUE(WaitUntil([&] {
        for (auto& packet : bo.Read())
            if (packet && packet->GetType() == engine::net::Wire_LobbyChat && HubChatText(*packet) == "Ann:  meanwhile")
                return true;
        return false;
    })) << "the hub's loop waited for the set-up";
    release();
    EXPECT_TRUE(late.Welcomed());
}

// A line to a room of many is written by the loop and its writer threads together: while the
// machine leaves the writer unrun, the loop writes to everybody itself and goes on.
TEST_F(NetworkServer, ALineToManyGoesOutWhileTheWriterWaitsToRun) {
    namespace net = engine::net;
    std::string why;
    auto tls = net::TlsContext::ForHub(m_Hub.Certificate, m_Hub.Key, why);
    ASSERT_TRUE(tls) << why;
    std::mutex lock;
    std::condition_variable changed;
    bool hold = false;
    bool letGo = false; // the hold ran out: whatever was heard since may have been the writer's
    int held = 0;
    net::Hub::Options options;
    options.CheckLogins = true;
    options.Tls = tls;
    options.WriteWorkers = 2; // the loop and one writer
    options.BeforeWriterTakes = [&] {
        std::unique_lock<std::mutex> guard(lock);
        if (!hold)
            return;
        ++held;
        changed.notify_all();
        if (!changed.wait_for(guard, vxtest::WallLimit(std::chrono::milliseconds(3000)), [&] { return !hold; }))
            letGo = true;
    };
    const auto release = [&] {
        {
            std::lock_guard<std::mutex> guard(lock);
            hold = false;
        }
        changed.notify_all();
    };
    net::Hub hub(options);
    hub.Accounts().SetIterations(1);
    hub.Accounts().SetLoginsPerAddress(1000);
    constexpr int Crowd = 70; // more than a flush writes without its writers
    for (int i = 0; i < Crowd; ++i)
        hub.AddAccount("P" + std::to_string(i), "pw");
    ASSERT_TRUE(hub.Listen("127.0.0.1", 0));
    net::RegisterPoller(&hub, [&] { hub.Poll(); });
    struct Done {
        std::function<void()> Release;
        void* Owner;
        ~Done() {
            Release();
            net::UnregisterPoller(Owner);
        }
    } done{release, &hub};
    std::vector<std::unique_ptr<RawPeer>> peers;
    std::vector<bool> heard(Crowd, false);
    // Every machine takes what came and answers the hub's asking for a word, as the game does.
    const auto tend = [&] {
        for (std::size_t i = 0; i < peers.size(); ++i)
            for (auto& packet : peers[i]->Read()) {
                if (!packet)
                    continue;
                if (packet->GetType() == net::Ctl_KeepAlive && packet->GetSubType() == net::KeepAliveAsks)
                    peers[i]->Send(net::Ctl_KeepAlive, {});
                if (packet->GetType() == net::Wire_LobbyChat && HubChatText(*packet) == "P0:  to all")
                    heard[i] = true;
            }
    };
    for (int i = 0; i < Crowd; ++i) {
        peers.push_back(std::make_unique<RawPeer>());
        const std::string alias = "P" + std::to_string(i);
        ASSERT_TRUE(peers.back()->Connect(hub.Port(), m_Hub.AuthorityPath) && peers.back()->Login(alias.c_str(), "pw"))
            << alias;
        tend();
    }
    // Once the crowd's lists have gone out, the writer is held at its next share.
    ASSERT_TRUE(WaitUntil([&] {
        tend();
        return hub.QueuedBytes() == 0;
    }));
    {
        std::lock_guard<std::mutex> guard(lock);
        hold = true;
    }
    peers[0]->Send(net::Wire_LobbyChat, ChatPayload("to all"));
    EXPECT_TRUE(WaitUntil([&] {
        tend();
        std::lock_guard<std::mutex> guard(lock);
        return held == 1 && !letGo && std::count(heard.begin() + 1, heard.end(), true) == Crowd - 1;
    })) << "heard by " << std::count(heard.begin() + 1, heard.end(), true) << " of " << Crowd - 1
        << (held ? "" : "; the writer was not asked") << (letGo ? "; the loop waited for the held writer" : "");
}

// An idle hub sleeps until one of its timers needs it: a player's keep-alive, a newcomer's login
// time, the accounts file's look; not a fixed few milliseconds.
TEST_F(NetworkServer, AnIdleHubSleepsUntilItsNextTimer) {
    const vxtest::VirtualClock virtualTime(1000);
    CNetworkServer server;
    ASSERT_TRUE(StartHub(server));
    server.SetHashIterations(1);
    server.AddAccount("Ann", "pw");
    constexpr DWORD Limit = 600000;
    EXPECT_EQ(server.NextCheckMs(Limit), Limit) << "nobody there";
    RawPeer ann;
    ASSERT_TRUE(ann.Connect(server.GetPort(), m_Hub.AuthorityPath));
    // A quiet newcomer is asked for a word after the keep-alive time, and must log in in time.
    EXPECT_EQ(server.NextCheckMs(Limit), engine::net::KeepAliveMs + 1);
    platform::AdvanceClock(engine::net::KeepAliveMs + 1);
    EXPECT_EQ(server.NextCheckMs(Limit), 0u);
    server.Poll();
    EXPECT_EQ(server.NextCheckMs(Limit), engine::net::LoginTimeoutMs - engine::net::KeepAliveMs);
    ASSERT_TRUE(ann.Login("Ann", "pw"));
    WaitUntil([] { return false; }, 50);
    // In, and quiet: the next thing is the keep-alive, on the program's clock.
    EXPECT_EQ(server.NextCheckMs(Limit), engine::net::KeepAliveMs + 1);
    platform::AdvanceClock(engine::net::KeepAliveMs + 1);
    EXPECT_EQ(server.NextCheckMs(Limit), 0u) << "the keep-alive is due";
    server.Poll();
    EXPECT_GT(server.NextCheckMs(Limit), 1000u) << "asked for a word, the hub waits for the answer";
    // The accounts file is looked at every two seconds of the world's time.
    const auto folder = vxtest::MakeTempDir("hubsleep");
    const std::string accounts = (folder / "accounts.txt").string();
    std::string why;
    ASSERT_TRUE(engine::net::HubAccounts::AddToFile(accounts, "Bo", "pw", 1, why)) << why;
    ASSERT_TRUE(server.LoadAccounts(accounts.c_str()));
    server.Poll();
    EXPECT_LE(server.NextCheckMs(Limit), 2001u);
    EXPECT_GT(server.NextCheckMs(Limit), 0u);
}

// A crowd's set-ups keep the hub busy: a connection whose secure set-up waited for its turn
// longer than the login time is not closed for it, and its login time starts when the set-up
// ends. One that sends nothing is still closed at the login time.
TEST_F(NetworkServer, TheLoginTimeStartsWhenTheSecureSetUpEnds) {
    const vxtest::VirtualClock virtualTime(1000);
    CNetworkServer server;
    ASSERT_TRUE(StartHub(server));
    server.SetHashIterations(1);
    server.AddAccount("Ann", "pw");
    RawPeer silent;
    ASSERT_FALSE(silent.Connect(server.GetPort())) << "a plain peer gets no welcome";
    RawPeer late;
    late.HelloLateMs = engine::net::LoginTimeoutMs + 5000;
    ASSERT_TRUE(late.Connect(server.GetPort(), m_Hub.AuthorityPath)) << "closed while its set-up waited for the hub";
    // Nearly the whole login time after the set-up, the login still comes in time.
    platform::AdvanceClock(engine::net::LoginTimeoutMs - 1000);
    WaitUntil([] { return false; }, 50);
    EXPECT_FALSE(late.Closed());
    EXPECT_TRUE(late.Login("Ann", "pw"));
    // The silent one (it never began a set-up) is gone by now.
    EXPECT_TRUE(WaitUntil([&] { return silent.Closed(); })) << "the silent connection was not closed";
}

// The hub's own time over a login (its hash rounds, its turn behind other checks) is not the
// connection's: a login that came in time is answered, refused or not, however long its check
// took, and the connection is not closed with the answer unsent.
TEST_F(NetworkServer, ALoginWhoseCheckOutlastsTheLoginTimeIsStillAnswered) {
    const vxtest::VirtualClock virtualTime(1000);
    CNetworkServer server;
    ASSERT_TRUE(StartHub(server));
    server.SetHashIterations(100000); // a check that lasts a while, well within the answer's wait
    server.AddAccount("Ann", "pw");
    for (const char* password : {"not pw", "pw"}) {
        SCOPED_TRACE(password);
        RawPeer peer;
        ASSERT_TRUE(peer.Connect(server.GetPort(), m_Hub.AuthorityPath));
        peer.SendLogin("Ann", password);
        ASSERT_TRUE(WaitUntil([&] { return server.GetNumLoginsInCheck() == 1; })) << "the login's check did not begin";
        platform::AdvanceClock(engine::net::LoginTimeoutMs + 1000);
        EXPECT_EQ(peer.LoginAnswer(), std::string(password) == "pw" ? 0 : engine::net::LoginRefused);
        EXPECT_FALSE(peer.Closed());
    }
}

// An account added to the file while the hub runs can log in without a restart; the leader
// board lives on in its file over a restart of the hub.
TEST_F(NetworkServer, NewAccountsNeedNoRestartAndTheLeaderBoardOutlivesTheHub) {
    const auto folder = vxtest::MakeTempDir("hubfiles");
    const std::string accounts = (folder / "accounts.txt").string();
    const std::string board = (folder / "board.txt").string();
    std::string why;
    ASSERT_TRUE(engine::net::HubAccounts::AddToFile(accounts, "Ann", "pw", 1, why)) << why;
    {
        CNetworkServer server;
        ASSERT_TRUE(StartHub(server));
        // The file's accounts carry one hash round; an alias the hub does not know costs the
        // rounds of a new account, which must be as few here (the default's 600,000 take
        // seconds on a busy machine, past the late login's wait).
        server.SetHashIterations(1);
        ASSERT_TRUE(server.LoadAccounts(accounts.c_str()));
        ASSERT_TRUE(server.SetLeaderboardFile(board.c_str()));
        ASSERT_TRUE(engine::net::HubAccounts::AddToFile(accounts, "Bo", "pw", 1, why)) << why;
        RawPeer bo;
        ASSERT_TRUE(bo.Connect(server.GetPort(), m_Hub.AuthorityPath));
        EXPECT_TRUE(bo.Login("Bo", "pw")) << "the new account was not read";
        bo.Send(engine::net::Ctl_CreateGame, HubNameField("Links"));
        ASSERT_TRUE(bo.WaitFor(engine::net::Ctl_GameState));
        bo.Send(engine::net::Ctl_Stroke, StrokeBytes("Bo", 4, 15, -1));
        ASSERT_TRUE(WaitUntil([&] { return server.GetNumLeaderboardEntries() == 1; }));
        // A removed account is gone at the next reading (here forced, as SIGHUP does).
        const std::string text = ReadAllOf(accounts);
        vxtest::WriteFile(accounts, text.substr(0, text.find("\nBo:") + 1));
        EXPECT_TRUE(server.ReloadAccounts(true));
        RawPeer late;
        ASSERT_TRUE(late.Connect(server.GetPort(), m_Hub.AuthorityPath));
        late.SendLogin("Bo", "pw");
        EXPECT_EQ(late.LoginAnswer(), engine::net::LoginRefused) << "refused as a wrong password is";
    }
    CNetworkServer again;
    ASSERT_TRUE(StartHub(again));
    ASSERT_TRUE(again.SetLeaderboardFile(board.c_str()));
    EXPECT_EQ(again.GetNumLeaderboardEntries(), 1);
}

// The lobby's lists go whole to a member once, at his login; after that he hears only what
// changed, which the game's side applies to the lists it keeps.
TEST_F(NetworkSession, AfterTheWholeListsOnlyTheLobbysChangesAreSent) {
    const DWORD port = StartHost();
    RawPeer watcher;
    ASSERT_TRUE(watcher.Connect(port));
    ASSERT_TRUE(watcher.Login("Wat"));
    ASSERT_TRUE(watcher.WaitFor(engine::net::Ctl_LobbyState));
    auto changes = [&](int milliseconds) {
        std::vector<std::vector<BYTE>> found;
        WaitUntil([&] {
            for (auto& packet : watcher.Read())
                if (packet && packet->GetType() == engine::net::Ctl_LobbyChange)
                    found.emplace_back(packet->GetData(), packet->GetData() + packet->GetDataSize());
                else if (packet && packet->GetType() == engine::net::Ctl_LobbyState)
                    ADD_FAILURE() << "the whole lists again";
            return false;
        }, milliseconds);
        return found;
    };
    struct Counts {
        LONG Players, Games, PlayerGame, GameHost;
    };
    auto counts = [](const std::vector<BYTE>& change) {
        Counts c{-1, -1, 0, 0};
        engine::net::LobbyHeader header;
        std::memcpy(&header, change.data(), sizeof(header));
        c.Players = header.Players;
        c.Games = header.Games;
        if (header.Players > 0)
            std::memcpy(&c.PlayerGame, change.data() + sizeof(header) + offsetof(engine::net::LobbyPlayerRecord, Game), 4);
        if (header.Games > 0)
            std::memcpy(&c.GameHost,
                        change.data() + sizeof(header) + header.Players * sizeof(engine::net::LobbyPlayerRecord) +
                            offsetof(engine::net::LobbyGameRecord, Host),
                        4);
        return c;
    };

    struct Step {
        const char* What;
        int Action; // 0 Cy logs in, 1 Cy makes a game, 2 Cy leaves
        LONG Players, Games, PlayerGame, GameHost;
        int RoomPlayers, AllGames; // as the host's game side counts them afterwards
    };
    const Step steps[] = {
        {"a player comes", 0, 1, 0, -1, 0, 3, 1},
        {"he makes a game", 1, 1, 1, 2, -1, 3, 2},
        {"he goes, and his game with him", 2, 1, 1, engine::net::LobbyGone, engine::net::LobbyGone, 2, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        if (step.Action == 0) {
            ASSERT_TRUE(StartClient(port));
            m_Client.Login("Cy", "", 0);
        } else if (step.Action == 1) {
            ASSERT_EQ(m_Client.CreateGame("Cys", "", 0), 1u);
        } else {
            m_Client.DestroyConnection();
        }
        const auto found = changes(300);
        ASSERT_EQ(found.size(), 1u);
        const Counts c = counts(found[0]);
        EXPECT_EQ(c.Players, step.Players);
        EXPECT_EQ(c.Games, step.Games);
        if (step.Players) {
            EXPECT_EQ(c.PlayerGame == engine::net::LobbyGone, step.PlayerGame == engine::net::LobbyGone);
        }
        if (step.Games) {
            EXPECT_EQ(c.GameHost == engine::net::LobbyGone, step.GameHost == engine::net::LobbyGone);
        }
        EXPECT_TRUE(WaitUntil([&] {
            return m_Host.GetNumberOfPlayersInRoom(nullptr) == step.RoomPlayers && m_Host.GetNumberOfGames() == step.AllGames;
        })) << m_Host.GetNumberOfPlayersInRoom(nullptr) << " " << m_Host.GetNumberOfGames();
    }
}

// When players move, a member hears of those his lists show (and of newcomers to his room while
// they have room), nothing of the others; lists half emptied by players leaving are filled from
// the room. Every member, whatever room he is in, keeps every room's count right by the hub's
// small count records.
TEST(HubLobby, AMemberHearsOnlyOfThePlayersHisListsShowAndEveryRoomsCount) {
    namespace net = engine::net;
    net::Hub::Options options;
    options.ShownPlayers = 3;
    net::Hub hub(options);
    hub.AddRoom({"Quiet", "", 64});
    hub.AddRoom({"Far", "", 64});
    ASSERT_TRUE(hub.Listen("127.0.0.1", 0));
    net::RegisterPoller(&hub, [&] { hub.Poll(); });
    struct Unregister {
        void* Owner;
        ~Unregister() { net::UnregisterPoller(Owner); }
    } unregister{&hub};
    // What a peer heard: the ids of the player records since the last step, the rooms' counts.
    struct Heard {
        std::vector<LONG> Players;
        std::map<std::string, LONG> Rooms;
    };
    const char* names[] = {"Ann", "Bo", "Cy", "Dee", "Eve", "Fay"};
    std::vector<RawPeer> peers(6);
    std::vector<Heard> heard(6);
    auto listen = [&](int i) {
        for (auto& packet : peers[i].Read()) {
            if (!packet)
                continue;
            const BYTE* data = packet->GetData();
            if (packet->GetType() == net::Ctl_LobbyChange) {
                net::LobbyHeader header;
                std::memcpy(&header, data, sizeof(header));
                for (LONG p = 0; p < header.Players; ++p) {
                    net::LobbyPlayerRecord record;
                    std::memcpy(&record, data + sizeof(header) + p * sizeof(record), sizeof(record));
                    heard[i].Players.push_back(record.Id);
                }
            } else if (packet->GetType() == net::Ctl_LobbyRooms) {
                LONG count = 0;
                std::memcpy(&count, data, sizeof(count));
                for (LONG r = 0; r < count; ++r) {
                    net::LobbyRoomRecord room;
                    std::memcpy(&room, data + sizeof(count) + r * sizeof(room), sizeof(room));
                    if (room.Players)
                        heard[i].Rooms[room.Room] = room.Players;
                    else
                        heard[i].Rooms.erase(room.Room);
                }
            }
        }
    };
    // Every peer's counts become these (they come last in what a change sends a member).
    auto everybodyCounts = [&](const std::map<std::string, LONG>& rooms) {
        return WaitUntil([&] {
            bool all = true;
            for (int i = 0; i < 6; ++i) {
                listen(i);
                all = all && heard[i].Rooms == rooms;
            }
            return all;
        }, 10000);
    };
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(peers[i].Connect(hub.Port()));
        ASSERT_TRUE(peers[i].Login(names[i]));
    }
    RawPeer &bo = peers[1], &cy = peers[2], &dee = peers[3], &fay = peers[5];
    fay.Send(net::Ctl_JoinRoom, HubRoomRequest("Far", ""));
    ASSERT_TRUE(everybodyCounts({{"Main Lobby", 5}, {"Far", 1}})) << "the counts after the logins";
    for (Heard& h : heard)
        h.Players.clear();
    struct Step {
        const char* What;
        RawPeer* Mover;
        std::map<std::string, LONG> Rooms;
        std::vector<LONG> AtAnn, AtDee;
    };
    const Step steps[] = {
        {"Dee, whom Ann's full lists do not show, goes to Quiet: Ann hears nothing, Dee himself", &dee,
         {{"Main Lobby", 4}, {"Quiet", 1}, {"Far", 1}}, {}, {dee.Id}},
        {"Bo, whom they show, follows: Ann hears him leave, Dee him come", &bo,
         {{"Main Lobby", 3}, {"Quiet", 2}, {"Far", 1}}, {bo.Id}, {bo.Id}},
        {"Cy leaves too: Ann's lists, half empty, are filled with Eve", &cy,
         {{"Main Lobby", 2}, {"Quiet", 3}, {"Far", 1}}, {cy.Id, peers[4].Id}, {cy.Id}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        step.Mover->Send(net::Ctl_JoinRoom, HubRoomRequest("Quiet", ""));
        EXPECT_TRUE(everybodyCounts(step.Rooms)) << "every member's count of every room";
        EXPECT_EQ(heard[0].Players, step.AtAnn);
        EXPECT_EQ(heard[3].Players, step.AtDee);
        EXPECT_EQ(heard[5].Players, std::vector<LONG>{}) << "Far hears of no player passing by";
        for (Heard& h : heard)
            h.Players.clear();
    }
}

namespace {
// A member's lobby as his machine keeps it from what the hub tells it, as the game's endpoint
// applies the lists, their changes and the rooms' counts.
struct LobbyView {
    LONG Me = -1;
    std::map<LONG, engine::net::LobbyPlayerRecord> Players;
    std::map<LONG, engine::net::LobbyGameRecord> Games;
    std::map<std::string, LONG> Rooms;

    std::string RoomOf(LONG id) const {
        auto found = Players.find(id);
        return found == Players.end() ? std::string() : engine::net::FieldText(found->second.Room, sizeof(found->second.Room));
    }
    void Take(const NetworkPacket& packet) {
        namespace net = engine::net;
        const BYTE* data = packet.GetData();
        const DWORD size = packet.GetDataSize();
        net::LobbyHeader header;
        if (packet.GetType() == net::Ctl_LobbyRooms) {
            LONG count = 0;
            std::memcpy(&count, data, sizeof(count));
            for (LONG r = 0; r < count; ++r) {
                net::LobbyRoomRecord room;
                std::memcpy(&room, data + sizeof(count) + r * sizeof(room), sizeof(room));
                if (room.Players)
                    Rooms[net::FieldText(room.Room, sizeof(room.Room))] = room.Players;
                else
                    Rooms.erase(net::FieldText(room.Room, sizeof(room.Room)));
            }
            return;
        }
        if ((packet.GetType() != net::Ctl_LobbyState && packet.GetType() != net::Ctl_LobbyChange) || size < sizeof(header))
            return;
        std::memcpy(&header, data, sizeof(header));
        if (packet.GetType() == net::Ctl_LobbyState) {
            Players.clear();
            Games.clear();
            Rooms.clear();
        }
        const BYTE* at = data + sizeof(header);
        for (LONG p = 0; p < header.Players; ++p, at += sizeof(net::LobbyPlayerRecord)) {
            net::LobbyPlayerRecord player;
            std::memcpy(&player, at, sizeof(player));
            const std::string room = net::FieldText(player.Room, sizeof(player.Room));
            // His own move: the players of the room he left are let go.
            if (player.Id == Me && player.Game != net::LobbyGone && Players.count(Me) && RoomOf(Me) != room)
                for (auto it = Players.begin(); it != Players.end();)
                    it = it->first != Me && RoomOf(it->first) != room ? Players.erase(it) : std::next(it);
            const std::string mine = player.Id == Me ? std::string() : RoomOf(Me);
            if (player.Game == net::LobbyGone || (!mine.empty() && mine != room))
                Players.erase(player.Id);
            else
                Players[player.Id] = player;
        }
        for (LONG g = 0; g < header.Games; ++g, at += sizeof(net::LobbyGameRecord)) {
            net::LobbyGameRecord game;
            std::memcpy(&game, at, sizeof(game));
            if (game.Host == net::LobbyGone)
                Games.erase(game.Number);
            else
                Games[game.Number] = game;
        }
    }
};
} // namespace

// A crowd comes, moves between rooms, makes and leaves games and goes, many of them within one
// of the hub's paced turns: every member's lists stay true to the lobby. He holds his own
// record; every player his lists show is in his room, with his room and game as they are; his
// lists show half as many as they can at least (all of his room when it holds fewer); every
// room's count and every game are right; so too when a turn goes out over several polls (a few
// members a poll) and the newcomers get their whole lists one a turn.
TEST_F(NetworkServer, EveryMembersListsStayTrueAsACrowdComesMovesAndGoes) {
    const struct {
        const char* What;
        std::size_t Deliveries, Wholes;
    } paces[] = {
        {"the hub's own pace", 0, 0},
        {"three members a poll, one newcomer's whole lists a turn", 3, 1},
    };
    for (const auto& pace : paces) {
        SCOPED_TRACE(pace.What);
        CrowdListsStayTrue(pace.Deliveries, pace.Wholes);
        if (HasFatalFailure())
            return;
    }
}

void NetworkServer::CrowdListsStayTrue(std::size_t deliveries, std::size_t wholes) {
    namespace net = engine::net;
    std::string why;
    auto tls = net::TlsContext::ForHub(m_Hub.Certificate, m_Hub.Key, why);
    ASSERT_TRUE(tls) << why;
    net::Hub::Options options;
    options.CheckLogins = true;
    options.Tls = tls;
    options.ShownPlayers = 4;
    options.TurnDeliveries = deliveries;
    options.TurnWholeLists = wholes;
    net::Hub hub(options);
    hub.AddRoom({"Quiet", "", 100});
    hub.AddRoom({"Far", "", 100});
    hub.Accounts().SetIterations(1);
    hub.Accounts().SetLoginsPerAddress(1000);
    constexpr int Pool = 90;
    for (int i = 0; i < Pool; ++i)
        hub.AddAccount("P" + std::to_string(i), "pw");
    ASSERT_TRUE(hub.Listen("127.0.0.1", 0));
    net::RegisterPoller(&hub, [&] { hub.Poll(); });
    struct Unregister {
        void* Owner;
        ~Unregister() { net::UnregisterPoller(Owner); }
    } unregister{&hub};

    struct Player {
        std::unique_ptr<RawPeer> Peer;
        std::string Room = net::MainLobbyRoom;
        std::string Game; // the game he made and hosts
        LobbyView View;
    };
    std::vector<Player> players(Pool);
    const char* const rooms[] = {net::MainLobbyRoom, "Quiet", "Far"};
    int next = 0;
    int games = 0;
    const auto in = [&](const Player& p) { return p.Peer && p.Peer->Id >= 0; };
    // Every member's machine takes what came and, as the game does, answers the hub's asking for
    // a word (a slow run must not leave anybody silent long enough to be dropped).
    const auto tend = [&] {
        for (Player& p : players)
            if (in(p))
                for (auto& packet : p.Peer->Read()) {
                    if (!packet)
                        continue;
                    p.View.Take(*packet);
                    if (packet->GetType() == net::Ctl_KeepAlive && packet->GetSubType() == net::KeepAliveAsks)
                        p.Peer->Send(net::Ctl_KeepAlive, {});
                }
    };
    const auto come = [&] {
        Player& p = players[static_cast<std::size_t>(next)];
        p.Peer = std::make_unique<RawPeer>();
        const std::string alias = "P" + std::to_string(next++);
        if (!p.Peer->Connect(hub.Port(), m_Hub.AuthorityPath) || !p.Peer->Login(alias.c_str(), "pw"))
            return false;
        // What came with the login is his lists' first news.
        p.View.Me = p.Peer->Id;
        for (auto& packet : p.Peer->Kept())
            if (packet)
                p.View.Take(*packet);
        p.Peer->Kept().clear();
        tend();
        return true;
    };
    // What is wrong with the member's lists now (empty: nothing).
    const auto fault = [&](const Player& w) -> std::string {
        std::map<std::string, LONG> counts;
        std::map<std::string, LONG> hosts;
        std::map<LONG, const Player*> byId;
        for (const Player& p : players)
            if (in(p)) {
                ++counts[p.Room];
                byId[p.Peer->Id] = &p;
                if (!p.Game.empty())
                    hosts[p.Game] = p.Peer->Id;
            }
        if (w.View.RoomOf(w.Peer->Id) != w.Room)
            return "his own record (" + w.View.RoomOf(w.Peer->Id) + " for " + w.Room + ")";
        for (const auto& [id, record] : w.View.Players) {
            auto found = byId.find(id);
            if (found == byId.end())
                return "a player gone is shown";
            const Player& p = *found->second;
            if (net::FieldText(record.Room, sizeof(record.Room)) != p.Room || p.Room != w.Room)
                return "a player out of his room is shown";
            if ((record.Game >= 0) != !p.Game.empty())
                return "a player's game is not his";
        }
        if (static_cast<LONG>(w.View.Players.size()) < std::min<LONG>(counts[w.Room], (4 + 1) / 2))
            return "his lists show too few";
        if (w.View.Rooms != counts)
            return "the rooms' counts";
        std::map<std::string, LONG> shown;
        for (const auto& [number, game] : w.View.Games)
            shown[net::FieldText(game.Name, sizeof(game.Name))] = game.Host;
        if (shown != hosts)
            return "the games";
        return std::string();
    };
    std::string last;
    const auto settled = [&] {
        return WaitUntil([&] {
            tend();
            last.clear();
            for (const Player& p : players)
                if (in(p) && last.empty() && !(last = fault(p)).empty())
                    last = "P" + std::to_string(&p - players.data()) + ": " + last;
            return last.empty();
        }, 10000);
    };

    // More than a crowd's worth, so that the lists go in paced turns.
    while (next < net::LobbyCrowdMembers + 2)
        ASSERT_TRUE(come()) << next;
    ASSERT_TRUE(settled()) << last;
    // A few more one after the other, often within one turn.
    for (int more = 0; more < 4; ++more)
        ASSERT_TRUE(come()) << next;
    ASSERT_TRUE(settled()) << last;
    std::mt19937 random(98);
    for (int batch = 0; batch < 8; ++batch) {
        SCOPED_TRACE(batch);
        for (int step = 0; step < 12; ++step) {
            const int action = static_cast<int>(random() % 10);
            Player& p = players[random() % static_cast<unsigned>(next)];
            if (action == 0 && next < Pool) {
                ASSERT_TRUE(come());
            } else if (action <= 5 && in(p)) {
                p.Room = rooms[random() % 3];
                p.Peer->Send(net::Ctl_JoinRoom, HubRoomRequest(p.Room.c_str(), ""));
            } else if (action <= 7 && in(p)) {
                if (p.Game.empty()) {
                    p.Game = "G" + std::to_string(++games);
                    p.Peer->Send(net::Ctl_CreateGame, HubNameField(p.Game.c_str()));
                } else {
                    p.Game.clear();
                    p.Peer->Send(net::Ctl_LeaveGame, {});
                }
            } else if (in(p)) {
                p.Peer.reset();
            }
        }
        ASSERT_TRUE(settled()) << last;
    }
}

// The lobby's changes reach the rooms they concern: a player's to his room and the one he left,
// a game's to everybody; one who moves hears who is in his new room.
TEST_F(HubService, TheLobbysChangesReachTheRoomsTheyConcern) {
    RawPeer hal, cy, dee;
    ASSERT_TRUE(In(hal, "Hal"));
    ASSERT_TRUE(In(cy, "Cy"));
    ASSERT_TRUE(In(dee, "Dee"));
    auto heard = [&](RawPeer& peer) {
        // The player and game records of the changes that came within a moment.
        std::pair<int, int> counts{0, 0};
        WaitUntil([&] {
            for (auto& packet : peer.Read())
                if (packet && packet->GetType() == engine::net::Ctl_LobbyChange) {
                    engine::net::LobbyHeader header;
                    std::memcpy(&header, packet->GetData(), sizeof(header));
                    counts.first += header.Players;
                    counts.second += header.Games;
                }
            return false;
        }, 300);
        return counts;
    };
    for (RawPeer* peer : {&hal, &cy, &dee})
        heard(*peer);
    struct Step {
        const char* What;
        int Action; // 0 Cy to Quiet, 1 Dee to Quiet, 2 Dee makes a game
        std::pair<int, int> AtHal, AtCy;
    };
    const Step steps[] = {
        {"Cy leaves the main lobby: Hal hears it, Cy hears who is in Quiet", 0, {1, 0}, {1, 0}},
        {"Dee follows: both rooms hear it", 1, {1, 0}, {1, 0}},
        {"Dee's game: everybody hears of the game, only Quiet of Dee", 2, {0, 1}, {1, 1}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        if (step.Action == 0)
            cy.Send(engine::net::Ctl_JoinRoom, HubRoomRequest("Quiet", "pw"));
        else if (step.Action == 1)
            dee.Send(engine::net::Ctl_JoinRoom, HubRoomRequest("Quiet", "pw"));
        else
            dee.Send(engine::net::Ctl_CreateGame, HubNameField("Quiet Game"));
        EXPECT_EQ(heard(hal), step.AtHal);
        EXPECT_EQ(heard(cy), step.AtCy);
    }
}

namespace {
// The players of the connection's room as its lobby page lists them.
std::vector<std::string> RoomNames(NetworkCommand& command) {
    std::vector<std::string> names;
    char name[64] = {};
    for (int i = 0; command.GetRoomPlayerName(name, i); ++i)
        names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

// A player who leaves the lobby and logs in again, by the same connection or a new one: both
// machines list both players again, whether the other machine hosts the hub (a LAN host) or both
// are members of the online server.
TEST_F(NetworkSession, APlayerWhoSignsInAgainIsListedOnBothMachines) {
    for (const bool server : {false, true}) {
        SCOPED_TRACE(server ? "the online server" : "a LAN host");
        std::unique_ptr<CNetworkServer> hub;
        DWORD port = 0;
        if (server) {
            hub = std::make_unique<CNetworkServer>();
            ASSERT_TRUE(hub->Start("127.0.0.1", 0));
            hub->SetHashIterations(1);
            for (const char* login : {"Hal", "Cy"})
                hub->AddAccount(login, "");
            port = static_cast<DWORD>(hub->GetPort());
            m_Host.CreateConnection(static_cast<NETSERVICE>(3));
            m_Host.SetHostMode(0);
            m_Host.SetServerAddress("127.0.0.1");
            m_Host.SetServerPort(port);
            ASSERT_EQ(m_Host.Connect(nullptr, 0), 1);
            m_Host.Login("Hal", "", 0);
            ASSERT_TRUE(WaitUntil([&] { return m_Host.IsAuthenticated(); }));
        } else {
            port = StartHost();
        }
        const std::vector<std::string> both = {"Cy", "Hal"};
        for (const bool newConnection : {false, true}) {
            SCOPED_TRACE(newConnection ? "a new connection" : "the same connection");
            ASSERT_TRUE(StartClient(port));
            m_Client.Login("Cy", "", 0);
            ASSERT_TRUE(WaitUntil([&] { return RoomNames(m_Host) == both && RoomNames(m_Client) == both; }))
                << "the first sign-in";
            // Leaving the lobby: the connection ends.
            if (newConnection)
                m_Client.DestroyConnection();
            else
                m_Client.Disconnect();
            ASSERT_TRUE(WaitUntil([&] { return RoomNames(m_Host) == std::vector<std::string>{"Hal"}; }));
            if (newConnection) {
                ASSERT_TRUE(StartClient(port));
            } else {
                ASSERT_EQ(m_Client.Connect(nullptr, 0), 1);
            }
            m_Client.Login("Cy", "", 0);
            EXPECT_TRUE(WaitUntil([&] { return RoomNames(m_Host) == both && RoomNames(m_Client) == both; }))
                << "host lists " << RoomNames(m_Host).size() << ", the client " << RoomNames(m_Client).size();
            m_Client.DestroyConnection();
            ASSERT_TRUE(WaitUntil([&] { return RoomNames(m_Host) == std::vector<std::string>{"Hal"}; }));
        }
        m_Host.DestroyConnection();
    }
}

// A host that cannot listen says why: a port another program holds, an address this machine does
// not have (a documentation address, never assigned here).
TEST_F(NetworkSession, AHostThatCannotListenSaysWhy) {
    boost::asio::io_context io;
    tcp::acceptor taken(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    const DWORD takenPort = taken.local_endpoint().port();
    struct Case {
        const char* Address;
        DWORD Port;
        const char* Said;
        const char* NotSaid;
    };
    const Case cases[] = {
        {"127.0.0.1", takenPort, "another program", "cannot be used"},
        {"198.51.100.7", 0, "the address \"198.51.100.7\" cannot be used to host on this computer", "another program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Address);
        NetworkCommand host;
        host.CreateConnection(static_cast<NETSERVICE>(3));
        host.SetHostMode(1);
        host.SetServerAddress(c.Address);
        host.SetServerPort(c.Port);
        EXPECT_EQ(host.Connect(nullptr, 0), 0);
        const std::string said = host.GetConnectFailure();
        EXPECT_NE(said.find(c.Said), std::string::npos) << said;
        EXPECT_EQ(said.find(c.NotSaid), std::string::npos) << said;
        host.DestroyConnection();
    }
}

// ---------------------------------------------------------------------------------------
// A game and a hub of different builds

// This game against a hub of another build: a hub before versions (its welcome's subtype 0) or
// a newer one is left at its welcome, before any login is sent, and the connect says why in words
// (the session's box shows them); the game closes the connection.
TEST_F(NetworkSession, AHubOfAnotherLinkIsLeftAtItsWelcomeWithTheReasonInWords) {
    struct Case {
        DWORD Subtype;
        const char* Said;
    };
    const Case cases[] = {
        {0, "runs an older version of the game (network link 1, this game's 2); both computers need the same version"},
        {engine::net::LinkVersion + 1, "runs a newer version of the game (network link 3, this game's 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Subtype);
        boost::asio::io_context io;
        tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
        NetworkCommand game;
        game.CreateConnection(static_cast<NETSERVICE>(3));
        game.SetHostMode(0);
        game.SetServerAddress("127.0.0.1");
        game.SetServerPort(acceptor.local_endpoint().port());
        ASSERT_EQ(game.BeginConnect(nullptr, 0), 1);
        tcp::socket hub(io);
        acceptor.accept(hub);
        const LONG ids[2] = {7, -1};
        NetworkPacket welcome(engine::net::Ctl_Welcome, 0, sizeof ids, reinterpret_cast<const unsigned char*>(ids));
        welcome.SetSubType(c.Subtype);
        boost::asio::write(hub, boost::asio::buffer(engine::net::PacketFrame(welcome, -1, engine::net::TargetAll)));
        int result = NetworkCommand::ConnectWaiting;
        ASSERT_TRUE(WaitUntil([&] { return (result = game.PollConnect()) != NetworkCommand::ConnectWaiting; }));
        EXPECT_EQ(result, 0);
        const std::string said = game.GetConnectFailure();
        EXPECT_NE(said.find(std::string("the host at \"127.0.0.1\" ") + c.Said), std::string::npos) << said;
        EXPECT_EQ(game.Login("Cy", "", 0), 0) << "no login to a hub of another link";
        // What the hub hears: nothing, then the end of the connection.
        std::vector<BYTE> heard;
        bool ended = false;
        hub.non_blocking(true);
        ASSERT_TRUE(WaitUntil([&] {
            BYTE chunk[512];
            boost::system::error_code ec;
            const std::size_t n = hub.read_some(boost::asio::buffer(chunk), ec);
            heard.insert(heard.end(), chunk, chunk + n);
            ended = ec && ec != boost::asio::error::would_block && ec != boost::asio::error::try_again;
            return ended;
        }));
        EXPECT_TRUE(heard.empty()) << heard.size() << " bytes came, no login among them";
        game.DestroyConnection();
    }
}

// A game of another build against this hub (a LAN host's): the welcome names this hub's link; a
// login record of the link before versions (98 bytes, without its link's word) or of another
// link is refused with LoginOtherLink and a log line that says why, and the machine is given
// neither a game nor anybody's records. This build's own login is in.
TEST_F(NetworkSession, AGameOfAnotherLinkIsRefusedAtItsLoginAndGivenNoRecords) {
    const DWORD port = StartHost();
    ASSERT_NE(port, 0u);
    struct Case {
        const char* Name;
        std::size_t Size;
        DWORD Link;
        int Answer;
    };
    const Case cases[] = {
        {"before versions", engine::net::LoginRecordBeforeVersions, 0, engine::net::LoginOtherLink},
        {"link 1", sizeof(engine::net::LoginRecord), 1, engine::net::LoginOtherLink},
        {"newer", sizeof(engine::net::LoginRecord), engine::net::LinkVersion + 1, engine::net::LoginOtherLink},
        {"this build's", sizeof(engine::net::LoginRecord), engine::net::LinkVersion, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RawPeer peer;
        ASSERT_TRUE(peer.Begin(port));
        ASSERT_TRUE(peer.WaitFor(engine::net::Ctl_Welcome));
        for (auto& packet : peer.Kept())
            if (packet && packet->GetType() == engine::net::Ctl_Welcome) {
                EXPECT_EQ(packet->GetSubType(), engine::net::LinkVersion) << "the welcome names the hub's link";
                peer.Id = FirstWord(*packet);
            }
        peer.Kept().clear();
        engine::net::LoginRecord login;
        std::strncpy(login.Login, "Cy", sizeof(login.Login) - 1);
        login.Link = c.Link;
        std::vector<BYTE> record = Bytes(login);
        record.resize(c.Size);
        peer.Send(engine::net::Ctl_Login, record);
        ASSERT_EQ(peer.LoginAnswer(), c.Answer);
        const std::string logged = TypedDebugStrings::GetInstance()->LastLine(engine::net::NetworkChannel);
        if (c.Answer != 0) {
            const std::string said = "its game speaks network link " + std::to_string(c.Link ? c.Link : 1) + " and this hub link 2";
            EXPECT_NE(logged.find(said), std::string::npos) << logged;
        }
        if (c.Answer != 0) {
            for (auto& packet : peer.Kept())
                EXPECT_EQ(packet->GetType(), static_cast<DWORD>(engine::net::Wire_LoginFailed)) << "nothing but the refusal";
        }
        // Joining the host's game: only this build's login is let in.
        std::vector<BYTE> name(64, 0);
        std::memcpy(name.data(), "Links", 5);
        peer.Send(engine::net::Ctl_JoinGame, name);
        EXPECT_EQ(!HubFramesOf(peer, engine::net::Ctl_GameState, c.Answer == 0 ? 3000 : 150).empty(), c.Answer == 0);
        EXPECT_EQ(m_Host.GetNumberOfPlayers(), c.Answer == 0 ? 2 : 1);
        if (c.Answer == 0) {
            peer.Send(engine::net::Ctl_LeaveGame, {});
            ASSERT_TRUE(WaitUntil([&] { return m_Host.GetNumberOfPlayers() == 1; }));
        }
    }
}

// A join request withdrawn before the host's answer is gone: the host hears it is withdrawn, the
// player hears the withdrawal taken, and the answer lets nobody in and tells him nothing. A Yes
// that the hub took before the withdrawal came takes him out again.
TEST_F(HubService, AWithdrawnJoinRequestLetsNobodyInWhateverTheHostAnswers) {
    struct Case {
        const char* Name;
        int Answer;         // the host's answer: 1 yes, 0 no
        bool AnswerFirst;   // the hub takes the answer before the withdrawal
    };
    const Case cases[] = {
        {"a Yes after the withdrawal", 1, false},
        {"a No after the withdrawal", 0, false},
        {"a Yes the hub took before the withdrawal", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RawPeer host, joiner;
        ASSERT_TRUE(In(host, "Hal"));
        ASSERT_TRUE(In(joiner, "Cy"));
        host.Send(engine::net::Ctl_CreateGame, HubNameField("Links"));
        ASSERT_TRUE(host.WaitFor(engine::net::Ctl_GameState));
        joiner.Send(engine::net::Ctl_JoinRequest, HubNameField("Links"));
        ASSERT_FALSE(HubFramesOf(host, engine::net::Wire_JoinRequest, 2000).empty());
        const LONG answer[2] = {joiner.Id, c.Answer};
        const std::vector<BYTE> answerBytes(reinterpret_cast<const BYTE*>(answer), reinterpret_cast<const BYTE*>(answer) + sizeof(answer));
        if (c.AnswerFirst) {
            host.Send(engine::net::Ctl_JoinAnswer, answerBytes);
            ASSERT_TRUE(joiner.WaitFor(engine::net::Wire_GameJoined));
            ASSERT_TRUE(WaitUntil([&] { return Members(host) == 2; }));
        }
        joiner.Send(engine::net::Ctl_JoinWithdraw, HubNameField("Links"));
        const auto taken = HubFramesOf(joiner, engine::net::Ctl_JoinWithdraw, 2000);
        ASSERT_EQ(taken.size(), 1u) << "the withdrawal taken";
        LONG id = -1;
        ASSERT_EQ(taken[0]->GetDataSize(), sizeof(id));
        std::memcpy(&id, taken[0]->GetData(), sizeof(id));
        EXPECT_EQ(id, joiner.Id);
        const auto told = HubFramesOf(host, engine::net::Ctl_JoinWithdraw, 2000);
        ASSERT_EQ(told.size(), 1u) << "the host hears the request withdrawn";
        std::memcpy(&id, told[0]->GetData(), sizeof(id));
        EXPECT_EQ(id, joiner.Id);
        if (!c.AnswerFirst)
            host.Send(engine::net::Ctl_JoinAnswer, answerBytes);
        EXPECT_TRUE(WaitUntil([&] { return Members(host) == 1; })) << "nobody let in";
        EXPECT_FALSE(WaitUntil([&] { return Members(host) == 2; }, 300));
        const std::size_t joined = HubFramesOf(joiner, engine::net::Wire_GameJoined, 100).size();
        EXPECT_EQ(joined, c.AnswerFirst ? 1u : 0u) << "only the Yes taken before the withdrawal reached him";
        EXPECT_TRUE(HubFramesOf(joiner, engine::net::Wire_PlayerNotice, 100).empty()) << "told nothing of the answer";
        // The game is still his host's, open to the next request.
        joiner.Send(engine::net::Ctl_JoinRequest, HubNameField("Links"));
        EXPECT_TRUE(WaitUntil([&] { return HubFramesOf(host, engine::net::Wire_JoinRequest, 50).size() == 2; }));
    }
}

// On a LAN host's hub: a request withdrawn by Leave game (the engine's LeaveGame while it waits)
// is withdrawn on the host's side too, an answer finds nobody, and the player may ask again.
TEST_F(NetworkSession, ALeaveGameWhileTheRequestWaitsWithdrawsItAndTheNextRequestIsAsked) {
    const DWORD port = StartHost();
    ASSERT_TRUE(StartClient(port));
    m_Client.Login("Cy", "", 0);
    ASSERT_TRUE(WaitUntil([&] { return m_Client.IsAuthenticated() && m_Client.GetNumberOfGames() == 1; }));
    const int cy = m_Client.GetClientId(-1);
    const auto asked = [&] {
        std::vector<Received> got;
        return WaitUntil([&] {
            DrainInto(m_Host, got);
            return std::any_of(got.begin(), got.end(), [](const Received& r) { return r.Code == static_cast<int>(engine::net::Wire_JoinRequest); });
        });
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(m_Client.JoinGame("Links", "", false), 1u);
        ASSERT_TRUE(asked()) << "the host is asked";
        EXPECT_FALSE(m_Host.IsJoinWithdrawn(cy));
        m_Client.LeaveGame();
        ASSERT_TRUE(WaitUntil([&] { return (Drain(m_Client), m_Host.IsJoinWithdrawn(cy)); })) << "the host hears it withdrawn";
        EXPECT_EQ(m_Host.JoinAccept(cy), 0u) << "a Yes finds nobody";
        std::vector<Received> got;
        EXPECT_FALSE(SessionArrivesWithin(m_Client, got, 200)) << "the player hears nothing of it";
        EXPECT_EQ(m_Host.GetNumberOfPlayers(), 1);
    }
}
