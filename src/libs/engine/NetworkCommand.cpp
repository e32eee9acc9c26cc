#include "interfaces/NetworkCommand.h"

// The engine's network: TCP on the main thread, polled without blocking whenever a command asks
// (HasMsg, GetMsg, Send, KeepAlive, IsAuthenticated). One connection per CreateConnection; a
// command without a Select works on the latest one, so the session and the screens share it.
//
// On loopback (as the tests do):
//   host:   NetworkCommand host; host.CreateConnection(NETSERVICE(3)); host.SetHostMode(1);
//           host.SetServerAddress("127.0.0.1"); host.SetServerPort(0); host.Connect(nullptr, 0);
//           host.Login("Hal", "", 0); port = host.GetListeningPort(); host.CreateGame("g", "", 0);
//   client: NetworkCommand peer; peer.CreateConnection(NETSERVICE(3)); peer.SetHostMode(0);
//           peer.SetServerAddress("127.0.0.1"); peer.SetServerPort(port); peer.Connect(nullptr, 0);
//           peer.Login("Cy", "", 0); peer.SendGameJoin();
//   then each frame: while (cmd.HasMsg()) { MessageInput m{}; cmd.GetMsg(&m); ...; delete packet }.
// Two connections in one process work too (Select the connection id each CreateConnection
// returned), but both share the one engine and its golfers.
// Internet (connection type 4): start a CNetworkServer (NetworkServer.h) with SetCertificate and
// AddAccount, name the authority that signed its certificate in the registry's "Network"
// "HubAuthority" and point SetServerAddress/SetServerPort at it; the password goes to that
// server only, over TLS.
// Without SetHostMode: a LAN connection hosts unless FindLanHub found a hub (LanDiscovery.h: the
// probe goes to the registry's "Network" "LANBroadcastAddress", 255.255.255.255 by default, on
// the UDP port "LANPort", 28901 by default); a direct-IP game hosts when the registry's
// "HostIPAddress" is empty; the address and port default to that value and "HostPort" (28900).

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <thread>

#include "interfaces/GameCommand.h"
#include "interfaces/GameManager.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/MessageInput.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/RegEntry.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"
#include "libs/engine/GolfGame.h"
#include "libs/engine/LanDiscovery.h"
#include "libs/engine/NetworkLink.h"
#include "libs/engine/TlsLink.h"
#include "libs/engine/NetworkServer.h"

namespace net = engine::net;

namespace {
constexpr DWORD NetDefaultPort = 28900;
constexpr const char* NetRegistryKey = "Software\\Quorvane\\Verdanix\\Network";
constexpr int NetConnectMilliseconds = 3000;
constexpr NETSERVICE NetServiceInternet = static_cast<NETSERVICE>(4);
constexpr int NetServiceLAN = 1;
// Golfers on one player list.
constexpr DWORD NetMaxListRecords = 32;

struct NetMessage {
    int Code = 0;
    std::unique_ptr<NetworkPacket> Packet;
};

int g_SessionHostId = -1;
int g_SessionClientId = -1;

CGameSettings* NetSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

std::string NetRegistryText(const char* name, DWORD size) {
    RegEntry key(HKEY_CURRENT_USER, NetRegistryKey);
    if (!key.IsOpen())
        return {};
    std::vector<char> buffer(size + 1, '\0');
    const DWORD read = key.GetValue(name, buffer.data(), size);
    if (read == 0 || read > size)
        return {};
    return std::string(buffer.data(), strnlen(buffer.data(), read));
}

DWORD NetRegistryPort() {
    RegEntry key(HKEY_CURRENT_USER, NetRegistryKey);
    DWORD port = 0;
    if (!key.IsOpen() || key.GetValue("HostPort", &port, sizeof(port)) != sizeof(port) || port == 0 || port > 65535)
        return NetDefaultPort;
    return port;
}

// The UDP port LAN machines find their hub on.
DWORD NetLanDiscoveryPort() {
    RegEntry key(HKEY_CURRENT_USER, NetRegistryKey);
    DWORD port = 0;
    if (!key.IsOpen() || key.GetValue("LANPort", &port, sizeof(port)) != sizeof(port) || port == 0 || port > 65535)
        return net::LanDefaultDiscoveryPort;
    return port;
}

std::u16string NetWide(const std::string& text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        char32_t code = c;
        std::size_t n = 1;
        if (c >= 0xF0 && i + 3 < text.size()) {
            code = ((c & 0x07u) << 18) | ((text[i + 1] & 0x3Fu) << 12) | ((text[i + 2] & 0x3Fu) << 6) | (text[i + 3] & 0x3Fu);
            n = 4;
        } else if (c >= 0xE0 && i + 2 < text.size()) {
            code = ((c & 0x0Fu) << 12) | ((text[i + 1] & 0x3Fu) << 6) | (text[i + 2] & 0x3Fu);
            n = 3;
        } else if (c >= 0xC0 && i + 1 < text.size()) {
            code = ((c & 0x1Fu) << 6) | (text[i + 1] & 0x3Fu);
            n = 2;
        } else if (c >= 0x80) {
            code = u'?';
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += n;
    }
    return out;
}
} // namespace

// One machine's end of a network session: a client link to the hub, or (hosting) the hub itself
// with this machine as its local member.
class NetEndpoint {
public:
    explicit NetEndpoint(int id, int service) : Id(id), Service(service) {
        net::RegisterPoller(this, [this] { Poll(); });
    }
    NetEndpoint(const NetEndpoint&) = delete;
    NetEndpoint& operator=(const NetEndpoint&) = delete;
    ~NetEndpoint() {
        net::UnregisterPoller(this);
        Close();
    }

    int Id;
    int Service;
    std::string Address;
    bool HasAddress = false;
    DWORD Port = 0;
    bool HasPort = false;
    int HostMode = -1;

    std::unique_ptr<net::Hub> HubPtr;
    std::unique_ptr<net::LanHubSearch> Search; // a LAN machine looking for its hub
    std::unique_ptr<net::LanHubBeacon> Beacon;  // a LAN hub's answers to the searching machines
    std::unique_ptr<net::Link> Up;
    std::string SecureFailure; // why the last Connect's TLS set-up failed
    int ClientId = -1;
    int HostId = -1;
    bool Connected = false;
    bool Welcomed = false;
    bool Authenticated = false;
    bool InProgress = false;
    int GameNumber = -1;
    std::string JoinName;
    std::vector<net::RosterRecord> Roster;
    // Members who dropped off the roster: a departure is announced before or with the roster
    // that no longer has them, and the session still names them when it reads the message.
    std::vector<net::RosterRecord> Departed;
    std::deque<NetMessage> Inbox;
    int ListSender = -1;
    std::map<int, std::vector<BYTE>> PendingLists; // pieces of player lists, by sender
    std::vector<BYTE> PendingBoard;                 // pieces of the leader board so far
    // The lobby as the hub last told it: every player with his room and game, every game.
    std::vector<net::LobbyPlayerRecord> LobbyPlayers;
    std::vector<net::LobbyGameRecord> LobbyGames;
    bool AskedToJoin = false;
    bool LobbyChanged = false; // a lobby list came since the last TakeLobbyChange
    // An internet machine given its part (SetHostMode) takes it once logged in: the host makes
    // a game under its login, a joiner joins an open game, asking again when one is listed.
    std::string LoginName;
    bool PartPending = false;
    bool PartJoinSent = false;
    bool PartJoinRefused = false;

    bool Hosting() const { return HubPtr != nullptr; }

    void Close() {
        if (Up) {
            Up->Flush(200);
            Up->Close();
        }
        Up.reset();
        Beacon.reset();
        if (HubPtr)
            HubPtr->Close();
        HubPtr.reset();
        Connected = Welcomed = Authenticated = InProgress = false;
        GameNumber = -1;
        Roster.clear();
        Departed.clear();
        PendingBoard.clear();
        LobbyPlayers.clear();
        LobbyGames.clear();
    }

    const net::LobbyPlayerRecord* LobbyPlayer(int id) const {
        for (const net::LobbyPlayerRecord& player : LobbyPlayers)
            if (player.Id == id)
                return &player;
        return nullptr;
    }
    const net::LobbyGameRecord* LobbyGame(const char* name) const {
        if (!name)
            return nullptr;
        for (const net::LobbyGameRecord& game : LobbyGames)
            if (std::strncmp(game.Name, name, sizeof(game.Name)) == 0)
                return &game;
        return nullptr;
    }
    const net::LobbyGameRecord* LobbyGameByNumber(int number) const {
        for (const net::LobbyGameRecord& game : LobbyGames)
            if (game.Number == number)
                return &game;
        return nullptr;
    }
    // The room this machine's player is in.
    std::string CurrentRoom() const {
        const net::LobbyPlayerRecord* self = LobbyPlayer(ClientId);
        return self ? net::FieldText(self->Room, sizeof(self->Room)) : std::string();
    }
    // The lobby's players of this machine's room, in the hub's order.
    std::vector<const net::LobbyPlayerRecord*> RoomPlayers() const {
        std::vector<const net::LobbyPlayerRecord*> out;
        const std::string room = CurrentRoom();
        for (const net::LobbyPlayerRecord& player : LobbyPlayers)
            if (net::FieldText(player.Room, sizeof(player.Room)) == room)
                out.push_back(&player);
        return out;
    }
    void TakeLobbyState(const BYTE* data, DWORD size);
    void TakeLobbyChange(const BYTE* data, DWORD size);

    void Poll() {
        if (HubPtr) {
            HubPtr->Poll();
            return;
        }
        if (!Up)
            return;
        const bool open = Up->Pump();
        bool outOfStep = false;
        for (;;) {
            std::unique_ptr<NetworkPacket> packet;
            std::string why;
            const net::Link::Result result = Up->Next(packet, why);
            if (result == net::Link::Result::NeedMore)
                break;
            if (result == net::Link::Result::Dropped) {
                net::Log("network: dropped a frame from the hub: %s\n", why.c_str());
                continue;
            }
            if (result == net::Link::Result::OutOfStep) {
                net::Log("network: closing the connection to the hub: %s\n", why.c_str());
                outOfStep = true;
                break;
            }
            Receive(std::move(packet));
            if (!Up)
                return;
        }
        if (open && !outOfStep)
            TakePart();
        if (!open || outOfStep) {
            if (!Up->TlsFailure().empty())
                SecureFailure = Up->TlsFailure();
            Up->Close();
            Up.reset();
            const bool wasConnected = Connected;
            Connected = Welcomed = Authenticated = false;
            if (wasConnected) {
                net::Log("network: connection to the hub lost\n");
                Inbox.push_back(NetMessage{net::Wire_ConnectionLost, nullptr});
            }
        }
    }

    // Sends one packet to the target (-1 everybody) with this machine as its sender.
    bool SendPacket(const NetworkPacket& packet, int target) {
        if (!Connected)
            return false;
        const std::vector<BYTE> bytes = net::PacketFrame(packet, ClientId, static_cast<DWORD>(target));
        if (bytes.empty())
            return false;
        if (HubPtr) {
            auto copy = NetworkPacket::FromBytes(bytes.data(), bytes.size());
            if (!copy)
                return false;
            HubPtr->FromLocal(std::move(copy));
            return true;
        }
        if (!Up)
            return false;
        Up->Queue(bytes);
        Up->Pump();
        return true;
    }
    bool SendFrame(DWORD type, int target, const void* data, DWORD size) {
        if (size > PacketCore::MaxDataSize)
            return false;
        NetworkPacket packet(type, 0, size, static_cast<const unsigned char*>(data));
        return SendPacket(packet, target);
    }

    void Receive(std::unique_ptr<NetworkPacket> packet);
    bool TakesFrom(int sender) const { return sender == HostId && HostId >= 0; }

    void TakePart() {
        if (!PartPending || !Authenticated)
            return;
        char field[64] = {};
        if (HostMode == 1) {
            PartPending = false;
            CopyNameToField(field, sizeof(field), LoginName.c_str());
            SendFrame(net::Ctl_CreateGame, -1, field, sizeof(field));
            return;
        }
        if (GameNumber >= 0) {
            PartPending = false;
            return;
        }
        const bool open = std::any_of(LobbyGames.begin(), LobbyGames.end(),
                                      [](const net::LobbyGameRecord& game) { return game.InProgress == 0; });
        if (PartJoinSent && !(PartJoinRefused && open))
            return;
        PartJoinSent = true;
        PartJoinRefused = false;
        SendFrame(net::Ctl_JoinGame, -1, field, sizeof(field));
    }
};

namespace {
std::map<int, std::unique_ptr<NetEndpoint>>& NetEndpoints() {
    static std::map<int, std::unique_ptr<NetEndpoint>> endpoints;
    return endpoints;
}
int g_NetCurrent = -1;
int g_NetNextId = 1;

// The server and part given before any connection exists (the online pages set them before
// the internet session starts): the next internet connection takes them.
struct NetNextInternet {
    std::string Address;
    bool HasAddress = false;
    DWORD Port = 0;
    bool HasPort = false;
    int HostMode = -1;
};
NetNextInternet& NetNext() {
    static NetNextInternet next;
    return next;
}

std::unique_ptr<NetworkPacket> NetCopyWithPayload(const NetworkPacket& packet, const BYTE* data, DWORD size) {
    auto copy = std::make_unique<NetworkPacket>(packet.GetType(), packet.GetFlags(), size, data);
    ComBuf header = *packet.GetHeader();
    header.PacketSize = static_cast<DWORD>(sizeof(ComBuf)) + size;
    header.DataSize = size;
    *copy->GetHeader() = header;
    return copy;
}

bool NetHasWord(const NetworkPacket& packet) {
    return packet.GetDataSize() >= 4 && packet.GetData();
}
} // namespace

void NetEndpoint::Receive(std::unique_ptr<NetworkPacket> packet) {
    const DWORD type = packet->GetType();
    const DWORD size = packet->GetDataSize();
    const int sender = packet->GetSender();
    const BYTE* data = packet->GetData();
    switch (type) {
    case net::Ctl_Welcome: {
        LONG ids[2] = {};
        if (!packet->GetPayload(ids))
            return;
        ClientId = ids[0];
        HostId = ids[1];
        Welcomed = true;
        return;
    }
    case net::Ctl_LoginOk:
        Authenticated = true;
        PartPending = Service == static_cast<int>(NetServiceInternet) && HostMode >= 0;
        PartJoinSent = PartJoinRefused = false;
        return;
    case net::Ctl_GameRefused:
        net::Log("network: the game could not be joined\n");
        PartJoinRefused = true;
        if (AskedToJoin) {
            AskedToJoin = false;
            const LONG notice[2] = {0, HostId};
            Inbox.push_back(NetMessage{net::Wire_PlayerNotice, std::make_unique<NetworkPacket>(
                                                                   net::Wire_PlayerNotice, 0, sizeof(notice),
                                                                   reinterpret_cast<const unsigned char*>(notice))});
        }
        return;
    case net::Ctl_LobbyState:
        TakeLobbyState(data, size);
        return;
    case net::Ctl_LobbyChange:
        TakeLobbyChange(data, size);
        return;
    case net::Ctl_GameState: {
        net::GameStateRecord state;
        if (size < sizeof(state))
            return;
        std::memcpy(&state, data, sizeof(state));
        const std::size_t count = (size - sizeof(state)) / sizeof(net::RosterRecord);
        if (state.Count < 0 || static_cast<std::size_t>(state.Count) != count ||
            sizeof(state) + count * sizeof(net::RosterRecord) != size)
            return;
        GameNumber = state.Game;
        HostId = state.Host;
        InProgress = state.InProgress != 0;
        std::vector<net::RosterRecord> fresh(count);
        if (count)
            std::memcpy(static_cast<void*>(fresh.data()), data + sizeof(state), count * sizeof(net::RosterRecord));
        for (const net::RosterRecord& entry : Roster) {
            const auto sameId = [&](const net::RosterRecord& other) { return other.Id == entry.Id; };
            if (std::any_of(fresh.begin(), fresh.end(), sameId))
                continue;
            Departed.erase(std::remove_if(Departed.begin(), Departed.end(), sameId), Departed.end());
            Departed.push_back(entry);
        }
        Roster = std::move(fresh);
        for (net::RosterRecord& entry : Roster)
            entry.Alias[sizeof(entry.Alias) - 1] = '\0';
        return;
    }
    case net::Ctl_Leaderboard: {
        const std::size_t recordSize = sizeof(net::StrokeRecord);
        if (size % recordSize != 0)
            return;
        // A board longer than one frame comes in pieces: the subtype says how many records the
        // whole board has, the sort id where this piece begins. Only a whole board is shown.
        const DWORD total = packet->GetSubType();
        const DWORD first = packet->GetSortID();
        const DWORD here = size / static_cast<DWORD>(recordSize);
        const BYTE* board = data;
        std::size_t boardSize = size;
        if (total != 0 && !(first == 0 && here == total)) {
            if (total > NetworkCommand::MaxLeaderboardEntries || first > total || here > total - first) {
                PendingBoard.clear();
                net::Log("network: dropped a piece of the leader board that does not fit\n");
                return;
            }
            if (first != PendingBoard.size() / recordSize) {
                PendingBoard.clear();
                if (first != 0) {
                    net::Log("network: dropped a piece of the leader board out of order\n");
                    return;
                }
            }
            PendingBoard.insert(PendingBoard.end(), data, data + size);
            if (PendingBoard.size() / recordSize < total)
                return;
            board = PendingBoard.data();
            boardSize = PendingBoard.size();
        }
        std::vector<NetworkCommand::LeaderboardEntry> entries;
        for (std::size_t at = 0; at < boardSize; at += recordSize) {
            net::StrokeRecord stroke;
            std::memcpy(&stroke, board + at, sizeof(stroke));
            NetworkCommand::LeaderboardEntry entry;
            entry.Name = NetWide(net::FieldText(stroke.Name, sizeof(stroke.Name)));
            entry.Hole = stroke.Hole;
            entry.Strokes = stroke.Strokes;
            entry.Total = stroke.Total;
            entries.push_back(std::move(entry));
        }
        PendingBoard.clear();
        NetworkCommand::SetLeaderboard(entries);
        Inbox.push_back(NetMessage{net::Wire_Leaderboard, nullptr});
        return;
    }
    default:
        break;
    }

    const char* refusal = nullptr;
    switch (type) {
    case net::Wire_GameSettings:
        if (size != sizeof(CBaseGameSettings))
            refusal = "settings of the wrong size";
        else if (!TakesFrom(sender) || Hosting())
            refusal = "settings not from the host";
        break;
    case net::Wire_PlayerList: {
        const std::size_t recordSize = sizeof(RemotePlayerInfo);
        if (size == 0 || size % recordSize != 0) {
            refusal = "a player list of partial records";
            break;
        }
        // A list longer than one frame comes in pieces: the subtype says how many records the
        // whole list has, the sort id where this piece begins.
        const DWORD total = packet->GetSubType();
        const DWORD first = packet->GetSortID();
        const DWORD here = size / static_cast<DWORD>(recordSize);
        if (total == 0 || (first == 0 && here == total))
            break;
        std::vector<BYTE>& pending = PendingLists[sender];
        if (total > NetMaxListRecords || first > total || here > total - first) {
            pending.clear();
            refusal = "a player list whose pieces do not fit";
            break;
        }
        if (first != pending.size() / recordSize) {
            pending.clear();
            if (first != 0) {
                refusal = "a piece of a player list out of order";
                break;
            }
        }
        pending.insert(pending.end(), data, data + size);
        if (pending.size() / recordSize < total)
            return;
        packet = NetCopyWithPayload(*packet, pending.data(), static_cast<DWORD>(pending.size()));
        PendingLists.erase(sender);
        break;
    }
    case net::Wire_Chat: {
        if (size < 8) {
            refusal = "a chat shorter than its header";
            break;
        }
        // The text ends at the payload's end at the latest.
        if (!std::memchr(data + 8, '\0', size - 8)) {
            if (size >= PacketCore::MaxDataSize) {
                refusal = "a chat without an end";
                break;
            }
            std::vector<BYTE> text(data, data + size);
            text.push_back('\0');
            packet = NetCopyWithPayload(*packet, text.data(), static_cast<DWORD>(text.size()));
        }
        break;
    }
    case net::Wire_MultiplayerSettings:
        if (!NetHasWord(*packet))
            refusal = "a payload shorter than 4 bytes";
        else if (!TakesFrom(sender))
            refusal = "settings not from the host";
        break;
    case net::Wire_DropRemotePlayers:
        if (!TakesFrom(sender))
            refusal = "a request not from the host";
        break;
    case net::Wire_PlayerLeftGame:
    case net::Wire_PlayerLeaving:
    case net::Wire_LoginFailed:
    case net::Wire_ShotClockDisqualify:
        if (!NetHasWord(*packet))
            refusal = "a payload shorter than 4 bytes";
        break;
    case net::Wire_GameEnded:
    case net::Wire_RequestPlayerList:
    case net::Wire_GameAborted:
        break;
    case net::Wire_GameJoined:
        AskedToJoin = false;
        break;
    case net::Wire_LobbyChat:
    case net::Wire_JoinRequest:
    case net::Wire_Invitation:
        // The text must end within the payload.
        if (size < 9 || !std::memchr(data + 8, '\0', size - 8))
            refusal = "a lobby text without its header or its end";
        break;
    case net::Wire_PlayerNotice:
    case net::Wire_InviteDeclined:
        if (size < 8)
            refusal = "a notice shorter than 8 bytes";
        else if (type == net::Wire_PlayerNotice)
            AskedToJoin = false;
        break;
    case net::Wire_RoomJoinFailed:
        if (!NetHasWord(*packet))
            refusal = "a payload shorter than 4 bytes";
        break;
    case net::Wire_SearchResult:
        if (size != sizeof(net::LobbySearchRecord))
            refusal = "a search result of the wrong size";
        break;
    case PKT_WIND:
        if (!TakesFrom(sender))
            refusal = "wind not from the host";
        break;
    case PKT_COMMAND: {
        DWORD command = 0;
        if (!packet->GetPayload(command))
            refusal = "a command of the wrong size";
        else if (net::IsLocalOnlyCommand(command))
            refusal = "a command for the sender's machine only";
        break;
    }
    default:
        if (!net::IsGamePacketType(type))
            refusal = "an unknown type";
        break;
    }
    if (refusal) {
        net::Log("network: dropped a frame of type %u from %d: %s\n", static_cast<unsigned>(type), sender, refusal);
        return;
    }
    Inbox.push_back(NetMessage{static_cast<int>(type), std::move(packet)});
}

void NetEndpoint::TakeLobbyState(const BYTE* data, DWORD size) {
    net::LobbyHeader header;
    if (!data || size < sizeof(header)) {
        net::Log("network: dropped a lobby list shorter than its header\n");
        return;
    }
    std::memcpy(&header, data, sizeof(header));
    if (header.Players < 0 || header.Games < 0 || static_cast<std::size_t>(header.Players) > net::MaxLobbyPlayers ||
        static_cast<std::size_t>(header.Games) > net::MaxLobbyGames ||
        sizeof(header) + static_cast<std::size_t>(header.Players) * sizeof(net::LobbyPlayerRecord) +
                static_cast<std::size_t>(header.Games) * sizeof(net::LobbyGameRecord) != size) {
        net::Log("network: dropped a lobby list whose counts disagree with its size\n");
        return;
    }
    std::vector<net::LobbyPlayerRecord> players(static_cast<std::size_t>(header.Players));
    std::vector<net::LobbyGameRecord> games(static_cast<std::size_t>(header.Games));
    const BYTE* at = data + sizeof(header);
    if (!players.empty())
        std::memcpy(static_cast<void*>(players.data()), at, players.size() * sizeof(net::LobbyPlayerRecord));
    at += players.size() * sizeof(net::LobbyPlayerRecord);
    if (!games.empty())
        std::memcpy(static_cast<void*>(games.data()), at, games.size() * sizeof(net::LobbyGameRecord));
    for (net::LobbyPlayerRecord& player : players) {
        player.Alias[sizeof(player.Alias) - 1] = '\0';
        player.Room[sizeof(player.Room) - 1] = '\0';
    }
    for (net::LobbyGameRecord& game : games)
        game.Name[sizeof(game.Name) - 1] = '\0';
    LobbyPlayers = std::move(players);
    LobbyGames = std::move(games);
    LobbyChanged = true;
}

// What changed in the lobby since the whole lists: each record comes or replaces the one of its
// id; a player whose game is LobbyGone, or a game whose host is, went. The hub tells of the
// players of this machine's room and of every game.
void NetEndpoint::TakeLobbyChange(const BYTE* data, DWORD size) {
    net::LobbyHeader header;
    if (!data || size < sizeof(header)) {
        net::Log("network: dropped a lobby change shorter than its header\n");
        return;
    }
    std::memcpy(&header, data, sizeof(header));
    if (header.Players < 0 || header.Games < 0 ||
        sizeof(header) + static_cast<std::size_t>(header.Players) * sizeof(net::LobbyPlayerRecord) +
                static_cast<std::size_t>(header.Games) * sizeof(net::LobbyGameRecord) != size) {
        net::Log("network: dropped a lobby change whose counts disagree with its size\n");
        return;
    }
    const BYTE* at = data + sizeof(header);
    for (LONG i = 0; i < header.Players; ++i, at += sizeof(net::LobbyPlayerRecord)) {
        net::LobbyPlayerRecord player;
        std::memcpy(static_cast<void*>(&player), at, sizeof(player));
        player.Alias[sizeof(player.Alias) - 1] = '\0';
        player.Room[sizeof(player.Room) - 1] = '\0';
        const LONG id = player.Id;
        auto held = std::find_if(LobbyPlayers.begin(), LobbyPlayers.end(),
                                 [&](const net::LobbyPlayerRecord& p) { return p.Id == id; });
        // This machine went to another room: the hub tells it of that room's players only, so
        // those of the others are dropped (the hub's next words name who is there).
        if (id == ClientId && held != LobbyPlayers.end() && player.Game != net::LobbyGone &&
            std::strncmp(held->Room, player.Room, sizeof(player.Room)) != 0) {
            const std::string room = player.Room;
            LobbyPlayers.erase(std::remove_if(LobbyPlayers.begin(), LobbyPlayers.end(),
                                              [&](const net::LobbyPlayerRecord& p) {
                                                  return p.Id != ClientId && room != p.Room;
                                              }),
                               LobbyPlayers.end());
            held = std::find_if(LobbyPlayers.begin(), LobbyPlayers.end(),
                                [&](const net::LobbyPlayerRecord& p) { return p.Id == id; });
        }
        if (player.Game == net::LobbyGone) {
            if (held != LobbyPlayers.end())
                LobbyPlayers.erase(held);
        } else if (held != LobbyPlayers.end()) {
            *held = player;
        } else if (LobbyPlayers.size() < net::MaxLobbyKnownPlayers) {
            LobbyPlayers.push_back(player);
        }
    }
    for (LONG i = 0; i < header.Games; ++i, at += sizeof(net::LobbyGameRecord)) {
        net::LobbyGameRecord game;
        std::memcpy(static_cast<void*>(&game), at, sizeof(game));
        game.Name[sizeof(game.Name) - 1] = '\0';
        const LONG number = game.Number;
        auto held = std::find_if(LobbyGames.begin(), LobbyGames.end(),
                                 [&](const net::LobbyGameRecord& g) { return g.Number == number; });
        if (game.Host == net::LobbyGone) {
            if (held != LobbyGames.end())
                LobbyGames.erase(held);
        } else if (held != LobbyGames.end()) {
            *held = game;
        } else if (LobbyGames.size() < net::MaxLobbyGames) {
            LobbyGames.push_back(game);
        }
    }
    LobbyChanged = true;
}

namespace {
NetEndpoint* NetFind(int connection) {
    auto& endpoints = NetEndpoints();
    auto it = endpoints.find(connection >= 0 ? connection : g_NetCurrent);
    return it == endpoints.end() ? nullptr : it->second.get();
}

// A game packet about a golfer goes into the round only when that golfer is played on the
// machine that sent it.
bool NetNamesSendersGolfer(const NetworkPacket& packet) {
    switch (packet.GetType()) {
    case PKT_COMMAND:
    case PKT_HOLEOUT:
    case PKT_PLAYER:
    case PKT_SWING:
    case PKT_SYNCHRONIZE:
    case PKT_DROP:
        break;
    default:
        return true;
    }
    CGameCommand game(static_cast<int>(packet.GetGameID()));
    CPlayer* golfer = packet.GetPlayerID() <= 0xFFFF ? game.GetPlayer(static_cast<int>(packet.GetPlayerID())) : nullptr;
    return golfer && golfer->IsRemote() && golfer->GetRemoteID() == packet.GetSender();
}

// Drops the waiting messages that may not reach the round.
void NetSkipRefused(NetEndpoint& endpoint) {
    while (!endpoint.Inbox.empty()) {
        const NetMessage& front = endpoint.Inbox.front();
        if (!front.Packet || NetNamesSendersGolfer(*front.Packet))
            return;
        net::Log("network: dropped a packet of type %u from %d about golfer %u of game %u, not the sender's\n",
                 static_cast<unsigned>(front.Packet->GetType()), front.Packet->GetSender(),
                 static_cast<unsigned>(front.Packet->GetPlayerID()), static_cast<unsigned>(front.Packet->GetGameID()));
        endpoint.Inbox.pop_front();
    }
}

// The golfers a machine puts on the list: on the host every golfer of the game, in order; on a
// client its own.
void NetListGolfers(std::vector<CPlayer*>& out, bool everyone) {
    CGameSettings* settings = NetSettings();
    if (!settings)
        return;
    for (PlayerReference* ref : *settings->GetSelectedPlayers()) {
        CPlayer* golfer = ref ? ref->GetPlayer() : nullptr;
        if (!golfer || (!everyone && golfer->IsRemote()))
            continue;
        out.push_back(golfer);
    }
}

// Takes a golfer's record from another machine: strings ended, no picture path from outside.
void NetSanitize(BasePlayer& player) {
    player.m_Name[sizeof(player.m_Name) - 1] = '\0';
    player.m_Alias[sizeof(player.m_Alias) - 1] = '\0';
    std::memset(player.m_MugShot, 0, sizeof(player.m_MugShot));
}

constexpr int NetMaxPairing = 63;
} // namespace

NetworkCommand::NetworkCommand() {}
NetworkCommand::~NetworkCommand() {}

void NetworkCommand::Select(int connection) { m_ConnectionId = connection; }

void NetworkCommand::SetSessionIds(int hostId, int clientId) {
    g_SessionHostId = hostId;
    g_SessionClientId = clientId;
}

// ---------------------------------------------------------------------------------------
// Connection

int NetworkCommand::CreateConnection(NETSERVICE service) {
    const int id = g_NetNextId++;
    net::ClearSuspendedRemotes();
    auto endpoint = std::make_unique<NetEndpoint>(id, static_cast<int>(service));
    if (service == NetServiceInternet) {
        NetNextInternet& next = NetNext();
        endpoint->Address = next.Address;
        endpoint->HasAddress = next.HasAddress;
        endpoint->Port = next.Port;
        endpoint->HasPort = next.HasPort;
        endpoint->HostMode = next.HostMode;
        next = NetNextInternet{};
    }
    NetEndpoints()[id] = std::move(endpoint);
    g_NetCurrent = id;
    m_ConnectionId = id;
    return 1;
}

int NetworkCommand::DestroyConnection() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return 0;
    const int id = endpoint->Id;
    NetEndpoints().erase(id);
    if (g_NetCurrent == id)
        g_NetCurrent = NetEndpoints().empty() ? -1 : NetEndpoints().rbegin()->first;
    m_ConnectionId = -1;
    return 1;
}

int NetworkCommand::SetServerAddress(const char* address) {
    const std::string text = address ? std::string(address, strnlen(address, 255)) : std::string();
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint) {
        NetNext().Address = text;
        NetNext().HasAddress = true;
        return 1;
    }
    endpoint->Address = text;
    endpoint->HasAddress = true;
    return 1;
}

int NetworkCommand::SetServerPort(DWORD port) {
    if (port > 65535)
        return 0;
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint) {
        NetNext().Port = port;
        NetNext().HasPort = true;
        return 1;
    }
    endpoint->Port = port;
    endpoint->HasPort = true;
    return 1;
}

void NetworkCommand::SetHostMode(int mode) {
    const int value = mode < 0 ? -1 : (mode ? 1 : 0);
    if (NetEndpoint* endpoint = NetFind(m_ConnectionId))
        endpoint->HostMode = value;
    else
        NetNext().HostMode = value;
}

int NetworkCommand::FindLanHub() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint || endpoint->Service != NetServiceLAN || endpoint->HostMode >= 0) {
        if (endpoint)
            endpoint->Search.reset();
        return 1;
    }
    std::string broadcast = NetRegistryText("LANBroadcastAddress", 50);
    if (broadcast.empty())
        broadcast = net::LanDefaultBroadcast;
    if (!endpoint->Search)
        endpoint->Search = std::make_unique<net::LanHubSearch>(broadcast, NetLanDiscoveryPort());
    const net::LanHubSearch::State state = endpoint->Search->Poll();
    if (state == net::LanHubSearch::State::Waiting)
        return 0;
    if (state == net::LanHubSearch::State::Found) {
        endpoint->Address = endpoint->Search->HubAddress();
        endpoint->Port = endpoint->Search->HubPort();
        endpoint->HasAddress = endpoint->HasPort = true;
        endpoint->HostMode = 0;
    } else {
        endpoint->HostMode = 1;
        // A LAN that is this machine alone (its probes go to loopback) is served on loopback only.
        boost::system::error_code ec;
        const auto address = boost::asio::ip::make_address(broadcast, ec);
        if (!ec && address.is_loopback() && !endpoint->HasAddress) {
            endpoint->Address = "127.0.0.1";
            endpoint->HasAddress = true;
        }
    }
    endpoint->Search.reset();
    return 1;
}

DWORD NetworkCommand::GetListeningPort() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    return endpoint && endpoint->HubPtr ? endpoint->HubPtr->Port() : 0;
}

int NetworkCommand::Connect(const char* address, DWORD port) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return 0;
    endpoint->Close();
    const std::string registryHost = NetRegistryText("HostIPAddress", 50);
    std::string where = address && *address ? std::string(address) : endpoint->HasAddress ? endpoint->Address : registryHost;
    const DWORD portNumber = port ? port : endpoint->HasPort ? endpoint->Port : NetRegistryPort();
    if (portNumber > 65535)
        return 0;
    bool host = false;
    if (endpoint->Service == static_cast<int>(NetServiceInternet)) {
        host = false;
    } else if (endpoint->HostMode >= 0) {
        host = endpoint->HostMode == 1;
    } else if (endpoint->Service == NetServiceLAN) {
        // No hub was found (FindLanHub would have set the mode): this machine is the hub.
        host = true;
    } else {
        CGameSettings* settings = NetSettings();
        const int type = settings ? settings->GameType() : 0;
        host = type == PlayGolf_DirectIP ? registryHost.empty() : where.empty();
    }

    if (host) {
        net::Hub::Options options;
        auto hub = std::make_unique<net::Hub>(options);
        if (!hub->Listen(where, portNumber))
            return 0;
        // The hub's rooms and moderators, from its settings file in the user's folder.
        char folder[MAX_PATH] = {};
        std::string settingsPath;
        if (GetUserDataPath(folder) && platform::ToNativePath((std::string(folder) + "\\HubSettings.txt").c_str(), settingsPath))
            net::LoadHubSettings(*hub, settingsPath);
        NetEndpoint* self = endpoint;
        endpoint->ClientId = hub->AddLocalMember("", [self](std::unique_ptr<NetworkPacket> packet) {
            self->Receive(std::move(packet));
        });
        endpoint->HostId = endpoint->ClientId;
        endpoint->HubPtr = std::move(hub);
        endpoint->Connected = endpoint->Welcomed = true;
        if (endpoint->Service == NetServiceLAN)
            endpoint->Beacon = std::make_unique<net::LanHubBeacon>(where, NetLanDiscoveryPort(), endpoint->HubPtr->Port());
        net::Log("network: hosting on port %u\n", static_cast<unsigned>(endpoint->HubPtr->Port()));
        return 1;
    }

    if (where.empty()) {
        net::Log("network: no host address to connect to\n");
        return 0;
    }
    boost::system::error_code ec;
    net::tcp::resolver resolver(net::Io());
    const auto found = resolver.resolve(where, std::to_string(portNumber), ec);
    if (ec || found.empty()) {
        net::Log("network: cannot find the host \"%s\"\n", where.c_str());
        return 0;
    }
    // The internet connection always runs over TLS (the account's password crosses it): the
    // hub's certificate must come from the authority the settings name, else from one the
    // system trusts. There is no plain fallback.
    endpoint->SecureFailure.clear();
    std::shared_ptr<net::TlsContext> tls;
    if (endpoint->Service == static_cast<int>(NetServiceInternet)) {
        const std::string authority = NetRegistryText("HubAuthority", MAX_PATH);
        std::string authorityPath;
        std::string why;
        if (authority.empty())
            tls = net::TlsContext::ForClient("", why);
        else if (platform::ToNativePath(authority.c_str(), authorityPath))
            tls = net::TlsContext::ForClient(authorityPath, why);
        if (!tls) {
            endpoint->SecureFailure = why.empty() ? "the certificate authority of the settings cannot be read" : why;
            net::Log("network: %s\n", endpoint->SecureFailure.c_str());
            return 0;
        }
    }
    net::tcp::socket socket(net::Io());
    bool done = false;
    boost::system::error_code result;
    socket.async_connect(*found.begin(), [&](const boost::system::error_code& e) {
        result = e;
        done = true;
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(NetConnectMilliseconds);
    while (!done && std::chrono::steady_clock::now() < end) {
        net::Io().restart();
        net::Io().run_for(std::chrono::milliseconds(5));
        net::PollAll();
    }
    if (!done) {
        socket.close(ec);
        while (!done) {
            net::Io().restart();
            net::Io().run_for(std::chrono::milliseconds(5));
        }
        net::Log("network: connecting to \"%s\" timed out\n", where.c_str());
        return 0;
    }
    if (result) {
        net::Log("network: cannot connect to \"%s\" port %u: %s\n", where.c_str(), static_cast<unsigned>(portNumber),
                 result.message().c_str());
        return 0;
    }
    endpoint->Up = tls ? std::make_unique<net::Link>(std::move(socket), tls, where)
                       : std::make_unique<net::Link>(std::move(socket));
    endpoint->Connected = true;
    // The hub answers with this machine's id.
    const auto welcomeEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(NetConnectMilliseconds);
    while (endpoint->Up && !endpoint->Welcomed && std::chrono::steady_clock::now() < welcomeEnd) {
        net::PollAll();
        if (!endpoint->Welcomed)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!endpoint->Welcomed) {
        if (endpoint->Up && !endpoint->Up->TlsFailure().empty())
            endpoint->SecureFailure = endpoint->Up->TlsFailure();
        if (tls && endpoint->SecureFailure.empty())
            endpoint->SecureFailure = "the hub did not set up a secure connection";
        endpoint->Close();
        endpoint->Inbox.clear();
        net::Log("network: the host at \"%s\" did not answer\n", where.c_str());
        return 0;
    }
    return 1;
}

int NetworkCommand::Login(const char* login, const char* password, DWORD) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint || !endpoint->Connected)
        return 0;
    net::LoginRecord record;
    CopyNameToField(record.Login, sizeof(record.Login), login);
    endpoint->LoginName = net::FieldText(record.Login, sizeof(record.Login));
    if (endpoint->Hosting()) {
        // The host of a LAN game logs in to itself.
        endpoint->Authenticated = true;
        endpoint->HubPtr->RenameMember(endpoint->ClientId, net::FieldText(record.Login, sizeof(record.Login)));
        return 1;
    }
    // The password goes only to the online server, which checks it.
    if (endpoint->Service == static_cast<int>(NetServiceInternet))
        CopyNameToField(record.Password, sizeof(record.Password), password);
    const bool sent = endpoint->SendFrame(net::Ctl_Login, -1, &record, sizeof(record));
    std::memset(record.Password, 0, sizeof(record.Password));
    return sent ? 1 : 0;
}

const char* NetworkCommand::GetSecureFailure() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    return endpoint ? endpoint->SecureFailure.c_str() : "";
}

bool NetworkCommand::IsAuthenticated() {
    net::PollAll();
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    return endpoint && endpoint->Authenticated;
}

int NetworkCommand::Disconnect() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return 0;
    endpoint->Close();
    return 1;
}

bool NetworkCommand::IsValidConnection() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    return endpoint && endpoint->Connected;
}

DWORD NetworkCommand::KeepAlive() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return 0;
    const bool sent = endpoint->Hosting() || endpoint->SendFrame(net::Ctl_KeepAlive, -1, nullptr, 0);
    net::PollAll();
    return sent ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// Identities

int NetworkCommand::GetClientId(int index) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (index == -1)
        return endpoint && endpoint->ClientId >= 0 ? endpoint->ClientId : g_SessionClientId;
    if (!endpoint || index < 0 || index >= static_cast<int>(endpoint->Roster.size()))
        return -1;
    return endpoint->Roster[static_cast<std::size_t>(index)].Id;
}

// An unknown or empty name answers NoClient, which names nobody (-1 would be everybody).
int NetworkCommand::GetClientId(const char* name) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint || !name || !*name)
        return NoClient;
    for (const net::RosterRecord& entry : endpoint->Roster)
        if (std::strcmp(entry.Alias, name) == 0)
            return entry.Id;
    for (const net::LobbyPlayerRecord& entry : endpoint->LobbyPlayers)
        if (std::strcmp(entry.Alias, name) == 0)
            return entry.Id;
    return NoClient;
}

int NetworkCommand::GetHostId() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    return endpoint && endpoint->ClientId >= 0 ? endpoint->HostId : g_SessionHostId;
}

// The host of the named game (the creator), NoClient for no such game.
int NetworkCommand::GetHostId(const char* game) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return NoClient;
    const net::LobbyGameRecord* found = endpoint->LobbyGame(game);
    return found ? found->Host : NoClient;
}

int NetworkCommand::GetRoomClientId(const char* name) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint || !name || !*name)
        return NoClient;
    for (const net::LobbyPlayerRecord* entry : endpoint->RoomPlayers())
        if (std::strcmp(entry->Alias, name) == 0)
            return entry->Id;
    return NoClient;
}

// The game of this machine's golfers.
int NetworkCommand::GetLocalGameId() {
    CGameSettings* settings = NetSettings();
    if (!settings)
        return -1;
    for (PlayerReference* ref : *settings->GetSelectedPlayers()) {
        CPlayer* golfer = ref ? ref->GetPlayer() : nullptr;
        if (golfer && !golfer->IsRemote())
            return golfer->Pairing();
    }
    return -1;
}

int NetworkCommand::GetGameHoleNumber(const char* game) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    const net::LobbyGameRecord* found = endpoint ? endpoint->LobbyGame(game) : nullptr;
    return found ? found->Hole : 0;
}

namespace {
// The name queries fill a caller's buffer; with nothing to report it becomes empty.
DWORD EmptyName(char* buffer) {
    if (buffer)
        buffer[0] = '\0';
    return 0;
}
} // namespace

// The alias of a player by his network id; the buffer takes up to 33 bytes.
DWORD NetworkCommand::GetPlayerAlias(char* buffer, int id) {
    if (!buffer)
        return 0;
    buffer[0] = '\0';
    if (NetEndpoint* lobby = NetFind(m_ConnectionId))
        if (const net::LobbyPlayerRecord* player = lobby->LobbyPlayer(id)) {
            CopyNameToField(buffer, sizeof(player->Alias), player->Alias);
            return 1;
        }
    if (!buffer)
        return 0;
    buffer[0] = '\0';
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return 0;
    for (const std::vector<net::RosterRecord>* list : {&endpoint->Roster, &endpoint->Departed})
        for (const net::RosterRecord& entry : *list)
            if (entry.Id == id) {
                CopyNameToField(buffer, sizeof(entry.Alias), entry.Alias);
                return 1;
            }
    return 0;
}

// The name queries fill a buffer of at least 33 bytes (40 for a room).
DWORD NetworkCommand::GetRoomName(char* buffer, int index) {
    if (!buffer)
        return 0;
    if (index == 0) {
        CopyNameToField(buffer, 40, net::MainLobbyRoom);
        return 1;
    }
    return EmptyName(buffer);
}

DWORD NetworkCommand::GetRoomPlayerName(char* buffer, int index) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint || !buffer)
        return EmptyName(buffer);
    const auto players = endpoint->RoomPlayers();
    if (index < 0 || static_cast<std::size_t>(index) >= players.size())
        return EmptyName(buffer);
    CopyNameToField(buffer, sizeof(net::LobbyPlayerRecord::Alias), players[static_cast<std::size_t>(index)]->Alias);
    return 1;
}

DWORD NetworkCommand::GetGameName(char* buffer, int index) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint || !buffer || index < 0 || static_cast<std::size_t>(index) >= endpoint->LobbyGames.size())
        return EmptyName(buffer);
    CopyNameToField(buffer, sizeof(net::LobbyGameRecord::Name), endpoint->LobbyGames[static_cast<std::size_t>(index)].Name);
    return 1;
}

DWORD NetworkCommand::GetPlayerNameInGame(char* buffer, const char* game, int index) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    const net::LobbyGameRecord* found = endpoint ? endpoint->LobbyGame(game) : nullptr;
    if (!found || !buffer || index < 0)
        return EmptyName(buffer);
    int at = 0;
    for (const net::LobbyPlayerRecord& player : endpoint->LobbyPlayers)
        if (player.Game == found->Number && at++ == index) {
            CopyNameToField(buffer, sizeof(player.Alias), player.Alias);
            return 1;
        }
    return EmptyName(buffer);
}

DWORD NetworkCommand::GetCurrentRoomName(std::string& name) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    name = endpoint ? endpoint->CurrentRoom() : std::string();
    return name.empty() ? 0 : 1;
}

DWORD NetworkCommand::GetCurrentGameName(std::string& name) {
    name.clear();
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    const net::LobbyPlayerRecord* self = endpoint ? endpoint->LobbyPlayer(endpoint->ClientId) : nullptr;
    const net::LobbyGameRecord* game = self ? endpoint->LobbyGameByNumber(self->Game) : nullptr;
    if (game)
        name = net::FieldText(game->Name, sizeof(game->Name));
    return name.empty() ? 0 : 1;
}

// ---------------------------------------------------------------------------------------
// Games

// The game cannot go on without its host.
bool NetworkCommand::IsPresenceRequired(int id) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    return endpoint && endpoint->HostId >= 0 && id == endpoint->HostId && id != endpoint->ClientId;
}

// Every game of the lobby; before the hub's first lobby list, this machine's own game.
int NetworkCommand::GetNumberOfGames() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return 0;
    if (!endpoint->LobbyGames.empty())
        return static_cast<int>(endpoint->LobbyGames.size());
    return endpoint->GameNumber >= 0 ? 1 : 0;
}

int NetworkCommand::GetNumberOfPlayers() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    return endpoint ? static_cast<int>(endpoint->Roster.size()) : 0;
}

// Null: this machine's game; a name: that game of the lobby.
int NetworkCommand::GetNumberOfPlayersInGame(const char* game) {
    if (!game)
        return GetNumberOfPlayers();
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    const net::LobbyGameRecord* found = endpoint ? endpoint->LobbyGame(game) : nullptr;
    if (!found)
        return 0;
    return static_cast<int>(std::count_if(endpoint->LobbyPlayers.begin(), endpoint->LobbyPlayers.end(),
                                          [&](const net::LobbyPlayerRecord& p) { return p.Game == found->Number; }));
}

// Whether the player is in a game (null: any game) of the lobby, or on this machine's roster.
bool NetworkCommand::IsPlayerInGame(const char* player, const char* game) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint || !player || !*player)
        return false;
    const net::LobbyGameRecord* wanted = game ? endpoint->LobbyGame(game) : nullptr;
    for (const net::LobbyPlayerRecord& entry : endpoint->LobbyPlayers)
        if (std::strcmp(entry.Alias, player) == 0)
            return game ? wanted && entry.Game == wanted->Number : entry.Game >= 0;
    if (game)
        return false;
    return std::any_of(endpoint->Roster.begin(), endpoint->Roster.end(),
                       [&](const net::RosterRecord& entry) { return std::strcmp(entry.Alias, player) == 0; });
}

bool NetworkCommand::IsGameInProgress() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    return endpoint && endpoint->InProgress;
}

bool NetworkCommand::IsGameInProgress(const char* game) {
    if (!game)
        return IsGameInProgress();
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    const net::LobbyGameRecord* found = endpoint ? endpoint->LobbyGame(game) : nullptr;
    return found && found->InProgress != 0;
}

DWORD NetworkCommand::CreateGame(const char* name, const char*, int) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint || !endpoint->Authenticated)
        return 0;
    char field[64] = {};
    CopyNameToField(field, sizeof(field), name);
    if (!endpoint->SendFrame(net::Ctl_CreateGame, -1, field, sizeof(field)))
        return 0;
    net::PollAll();
    return 1;
}

// Notes the game the session joins; a game the lobby lists is asked for at once (its host
// answers, or an invitation lets the player in).
DWORD NetworkCommand::JoinGame(const char* name, const char*, bool) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return 0;
    char field[64] = {};
    CopyNameToField(field, sizeof(field), name);
    endpoint->JoinName = field;
    if (!field[0] || !endpoint->LobbyGame(field))
        return 1;
    net::NameField request;
    CopyNameToField(request.Name, sizeof(request.Name), field);
    if (!endpoint->SendFrame(net::Ctl_JoinRequest, -1, &request, sizeof(request)))
        return 0;
    endpoint->AskedToJoin = true;
    net::PollAll();
    return 1;
}

bool NetworkCommand::IsJoinAllowed() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    return endpoint && endpoint->Authenticated && !endpoint->InProgress;
}

namespace {
DWORD NetJoinAnswer(int connection, int client, bool yes);
}
DWORD NetworkCommand::JoinAccept(int client) { return NetJoinAnswer(m_ConnectionId, client, true); }
DWORD NetworkCommand::JoinRefuse(int client) { return NetJoinAnswer(m_ConnectionId, client, false); }

DWORD NetworkCommand::LeaveGame() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return 0;
    const bool sent = endpoint->GameNumber >= 0 && endpoint->SendFrame(net::Ctl_LeaveGame, -1, nullptr, 0);
    endpoint->GameNumber = -1;
    endpoint->InProgress = false;
    endpoint->Roster.clear();
    endpoint->Departed.clear();
    if (!endpoint->Hosting() && endpoint->Up)
        endpoint->Up->Flush(100);
    return sent ? 1 : 0;
}

// The settings that came from the host are already the game's.
DWORD NetworkCommand::SetGameSettings() { return 1; }

namespace {
bool NetRoundUnderWay() {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CGameManager* games = kernel ? kernel->GameManager() : nullptr;
    if (!games)
        return false;
    for (int i = 0; i < games->GetNumGames(); ++i)
        if (CGolfGame* game = games->GetGameAt(i); game && game->IsStarted())
            return true;
    return false;
}
} // namespace

// Takes a list of golfers from another machine. A client's list names its own golfers only;
// the host's list may name everybody's and sets the order and the pairings of the game.
DWORD NetworkCommand::SetPlayerList(const char* list, int count) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    CGameSettings* settings = NetSettings();
    const std::size_t recordSize = sizeof(RemotePlayerInfo);
    if (!endpoint || !settings || !list || count <= 0 || static_cast<std::size_t>(count) % recordSize != 0)
        return 0;
    const int sender = endpoint->ListSender;
    if (sender < 0 || sender == endpoint->ClientId)
        return 0;
    // The round's golfers are fixed once its games have started: a list then would take golfers
    // from under the games that play them. (After the lobby's start and before the round, the
    // set-up pages still exchange lists.)
    if (NetRoundUnderWay()) {
        net::Log("network: refused the player list of %d: the game is in progress\n", sender);
        return 0;
    }
    const bool fromHost = sender == endpoint->HostId;
    const std::size_t records = static_cast<std::size_t>(count) / recordSize;
    std::vector<RemotePlayerInfo> entries(records);
    std::memcpy(static_cast<void*>(entries.data()), list, records * recordSize);
    for (const RemotePlayerInfo& entry : entries) {
        const BYTE kind = LocalPlayerType(entry.m_Byte0);
        const bool knownKind = kind == PlayerType_Human || kind == PlayerType_AI || kind == PlayerType_Career;
        if (!knownKind || (!fromHost && entry.m_Player.m_RemoteID != sender) || entry.m_Word7 > NetMaxPairing) {
            net::Log("network: refused the player list of %d\n", sender);
            return 0;
        }
    }

    PlayerReferenceArray* selected = settings->GetSelectedPlayers();
    auto makeRemote = [](const RemotePlayerInfo& entry, int owner) {
        const BYTE kind = LocalPlayerType(entry.m_Byte0) == PlayerType_AI ? PlayerType_RemoteAI : PlayerType_RemoteHuman;
        auto* ref = new PlayerReference(kind);
        CPlayer* golfer = ref->GetPlayer();
        static_cast<BasePlayer&>(*golfer) = entry.m_Player;
        NetSanitize(*golfer);
        golfer->SetRemoteID(owner);
        golfer->Pairing(static_cast<int>(entry.m_Word7));
        return ref;
    };

    if (!fromHost) {
        // Another machine's golfers join ours; a list sent again replaces its golfers.
        for (auto it = selected->begin(); it != selected->end();) {
            CPlayer* golfer = *it ? (*it)->GetPlayer() : nullptr;
            if (golfer && golfer->IsRemote() && golfer->GetRemoteID() == sender) {
                delete *it;
                it = selected->erase(it);
            } else {
                ++it;
            }
        }
        for (const RemotePlayerInfo& entry : entries)
            selected->push_back(makeRemote(entry, sender));
        return 1;
    }

    // The host's list: everybody in the host's order; our own golfers keep their objects.
    PlayerReferenceArray ordered;
    PlayerReferenceArray rest = *selected;
    for (const RemotePlayerInfo& entry : entries) {
        const int owner = entry.m_Player.m_RemoteID;
        if (owner == endpoint->ClientId) {
            auto own = std::find_if(rest.begin(), rest.end(), [&](PlayerReference* ref) {
                CPlayer* golfer = ref ? ref->GetPlayer() : nullptr;
                return golfer && !golfer->IsRemote() &&
                       std::strncmp(golfer->GetName(), entry.m_Player.m_Name, sizeof(entry.m_Player.m_Name)) == 0;
            });
            if (own == rest.end())
                continue;
            (*own)->GetPlayer()->Pairing(static_cast<int>(entry.m_Word7));
            ordered.push_back(*own);
            rest.erase(own);
        } else {
            ordered.push_back(makeRemote(entry, owner));
        }
    }
    // Remote golfers of the old list go; our golfers the host did not list yet stay at the end.
    for (PlayerReference* ref : rest) {
        if (ref && ref->GetPlayer() && !ref->GetPlayer()->IsRemote())
            ordered.push_back(ref);
        else
            delete ref;
    }
    *selected = std::move(ordered);
    return 1;
}

DWORD NetworkCommand::SetMultiplayerObservers(DWORD) { return 1; }

// ---------------------------------------------------------------------------------------
// Game traffic

DWORD NetworkCommand::SendGameSettings(int target) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    CGameSettings* settings = NetSettings();
    if (!endpoint || !settings || endpoint->ClientId != endpoint->HostId)
        return 0;
    const CBaseGameSettings& base = *settings;
    return endpoint->SendFrame(net::Wire_GameSettings, target, &base, sizeof(CBaseGameSettings)) ? 1 : 0;
}

DWORD NetworkCommand::SendPlayerList(int target) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint || !endpoint->Connected)
        return 0;
    const bool host = endpoint->ClientId == endpoint->HostId;
    std::vector<CPlayer*> golfers;
    NetListGolfers(golfers, host);
    std::vector<RemotePlayerInfo> records;
    for (CPlayer* golfer : golfers) {
        if (records.size() >= NetMaxListRecords)
            break;
        if (golfer->IsAIGroup())
            continue;
        RemotePlayerInfo record;
        record.m_Byte0 = LocalPlayerType(golfer->GetPlayerType());
        record.m_Player = static_cast<const BasePlayer&>(*golfer);
        record.m_Player.m_RemoteID = golfer->IsRemote() ? golfer->GetRemoteID() : endpoint->ClientId;
        std::memset(record.m_Player.m_MugShot, 0, sizeof(record.m_Player.m_MugShot));
        golfer->GetCurrentInformation(&record.m_Information);
        record.m_Word3 = static_cast<DWORD>(record.m_Player.m_RemoteID);
        record.m_Word7 = static_cast<DWORD>(std::clamp(golfer->Pairing(), 0, NetMaxPairing));
        CopyNameToField(record.m_Text5, sizeof(record.m_Text5), golfer->GetName());
        records.push_back(record);
    }
    if (records.empty())
        return 0;
    // A frame carries at most 64 KiB: longer lists go in pieces.
    const std::size_t perFrame = PacketCore::MaxDataSize / sizeof(RemotePlayerInfo);
    for (std::size_t first = 0; first < records.size(); first += perFrame) {
        const std::size_t count = std::min(perFrame, records.size() - first);
        NetworkPacket piece(net::Wire_PlayerList, 0, static_cast<DWORD>(count * sizeof(RemotePlayerInfo)),
                            reinterpret_cast<const unsigned char*>(records.data() + first));
        piece.SetSubType(static_cast<DWORD>(records.size()));
        piece.SetSortID(static_cast<DWORD>(first));
        if (!endpoint->SendPacket(piece, target))
            return 0;
    }
    return 1;
}

namespace {
DWORD NetSendControl(int connection, DWORD type, const void* data = nullptr, DWORD size = 0) {
    NetEndpoint* endpoint = NetFind(connection);
    return endpoint && endpoint->SendFrame(type, -1, data, size) ? 1 : 0;
}
DWORD NetJoinAnswer(int connection, int client, bool yes) {
    NetEndpoint* endpoint = NetFind(connection);
    // Only a player of this session can be answered.
    if (!endpoint || !endpoint->LobbyPlayer(client) || client == endpoint->ClientId)
        return 0;
    const LONG answer[2] = {client, yes ? 1 : 0};
    const DWORD sent = NetSendControl(connection, net::Ctl_JoinAnswer, answer, sizeof(answer));
    net::PollAll();
    return sent;
}
} // namespace

DWORD NetworkCommand::SendGameUpdate(int target) {
    const LONG who = target;
    return NetSendControl(m_ConnectionId, net::Ctl_Update, &who, sizeof(who));
}

DWORD NetworkCommand::SendGameValidate() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint || endpoint->GameNumber < 0 || endpoint->ClientId != endpoint->HostId)
        return 0;
    const DWORD sent = NetSendControl(m_ConnectionId, net::Ctl_Validate);
    net::PollAll();
    return sent;
}

DWORD NetworkCommand::SendGameJoin() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return 0;
    char field[64] = {};
    CopyNameToField(field, sizeof(field), endpoint->JoinName.c_str());
    const DWORD sent = NetSendControl(m_ConnectionId, net::Ctl_JoinGame, field, sizeof(field));
    net::PollAll();
    return sent;
}

DWORD NetworkCommand::SendGameResume() { return 0; }
DWORD NetworkCommand::SendGameFinal() { return NetSendControl(m_ConnectionId, net::Ctl_Final); }

// Reports a golfer of this machine's game (by his index in it) to the online leader board.
DWORD NetworkCommand::SendPlayerStroke(int player) {
    CGameCommand game(GetLocalGameId());
    CPlayer* golfer = game.GetPlayer(player);
    if (!golfer || golfer->IsRemote())
        return 0;
    net::StrokeRecord stroke;
    CopyNameToField(stroke.Name, sizeof(stroke.Name), golfer->GetName());
    stroke.Hole = golfer->CurrentHoleNumber();
    stroke.Strokes = golfer->InScore() + golfer->OutScore();
    stroke.Total = golfer->TotalScore();
    return NetSendControl(m_ConnectionId, net::Ctl_Stroke, &stroke, sizeof(stroke));
}

namespace {
std::vector<int>& ShotClockReportList() {
    static std::vector<int> reports;
    return reports;
}
} // namespace

// The golfer ran out of time: the report is noted and, on a connection, reaches every player
// of the game as 1141.
DWORD NetworkCommand::SendPlayerShotClockStart(int player) {
    ShotClockReportList().push_back(player);
    const LONG index = player;
    return NetSendControl(m_ConnectionId, net::Ctl_ShotClockStart, &index, sizeof(index));
}
const std::vector<int>& NetworkCommand::ShotClockReports() { return ShotClockReportList(); }
void NetworkCommand::ClearShotClockReports() { ShotClockReportList().clear(); }

DWORD NetworkCommand::SendPlayerShotClockDisqualify(int player, bool disqualify) {
    const LONG vote[2] = {player, disqualify ? 1 : 0};
    return NetSendControl(m_ConnectionId, net::Ctl_ShotClockVote, vote, sizeof(vote));
}

DWORD NetworkCommand::Send(int target, NetworkPacket* packet) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint || !packet || !packet->IsConsistent())
        return 0;
    return endpoint->SendPacket(*packet, target) ? 1 : 0;
}

DWORD NetworkCommand::Send(int target, DWORD type, DWORD size, void* data) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint || (size && !data))
        return 0;
    return endpoint->SendFrame(type, target, data, size) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// Messages

bool NetworkCommand::HasMsg() {
    net::PollAll();
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return false;
    NetSkipRefused(*endpoint);
    return !endpoint->Inbox.empty();
}

// A frame's code is the code of the message that hands it over.
static_assert(net::Wire_GameSettings == GM_NET_GAMESETTINGS && net::Wire_PlayerList == GM_NET_PLAYERLIST &&
              net::Wire_Chat == GM_NET_TEXTMESSAGE && net::Wire_GameEnded == GM_NET_GAMEENDED &&
              net::Wire_PlayerLeftGame == GM_NET_PLAYERLEFTGAME &&
              net::Wire_MultiplayerSettings == GM_NET_MULTIPLAYERSETTINGS &&
              net::Wire_DropRemotePlayers == GM_DROPREMOTEPLAYERS && net::Wire_PlayerLeaving == GM_NET_PLAYERLEAVING &&
              net::Wire_ConnectionLost == GM_NET_CONNECTIONLOST && net::Wire_LoginFailed == GM_NET_LOGINFAILED &&
              net::Wire_RequestPlayerList == GM_NET_REQUESTPLAYERLIST &&
              net::Wire_Leaderboard == GM_NET_LEADERBOARDDATA && net::Wire_ShotClockDisqualify == GM_NET_INTERNET1141);

// Fills the message; its param is the packet (owned by the caller now) or null.
DWORD NetworkCommand::GetMsg(MessageInput* message) {
    if (!message)
        return 0;
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return 0;
    NetSkipRefused(*endpoint);
    if (endpoint->Inbox.empty())
        return 0;
    NetMessage next = std::move(endpoint->Inbox.front());
    endpoint->Inbox.pop_front();
    if (next.Code == net::Wire_PlayerList && next.Packet)
        endpoint->ListSender = next.Packet->GetSender();
    message->Window = 0;
    message->Code = next.Code;
    message->WParam = 0;
    if (next.Code == net::Wire_RoomJoinFailed) {
        // The cause itself is the parameter; the packet goes here.
        std::int32_t cause = 0;
        if (next.Packet && next.Packet->GetDataSize() >= sizeof(cause) && next.Packet->GetData())
            std::memcpy(&cause, next.Packet->GetData(), sizeof(cause));
        message->Param = cause;
        return 1;
    }
    message->Param = reinterpret_cast<std::intptr_t>(next.Packet.release());
    return 1;
}

// ---------------------------------------------------------------------------------------
// Chat

namespace {
std::vector<NetworkCommand::SentChat>& SentChatList() {
    static std::vector<NetworkCommand::SentChat> chats;
    return chats;
}
} // namespace

const std::vector<NetworkCommand::SentChat>& NetworkCommand::SentChats() { return SentChatList(); }
void NetworkCommand::ClearSentChats() { SentChatList().clear(); }

// A chat line: the sender's id, the target, then the text and its terminator. Every line is
// also noted, connected or not, so the caller's side can be seen.
DWORD NetworkCommand::SendChat(int target, char* text) {
    if (!text)
        return 0;
    // A client id that names nobody sends nothing.
    if (target < -1)
        return 0;
    SentChatList().push_back({target, text});
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return 0;
    // Outside a running round the line is the lobby's: the hub adds the sender's name.
    if (!endpoint->InProgress && !endpoint->LobbyPlayers.empty()) {
        const std::size_t length = strnlen(text, net::MaxLobbyChat);
        std::vector<BYTE> payload(8 + length + 1, 0);
        const LONG head[2] = {0, target};
        std::memcpy(payload.data(), head, sizeof(head));
        std::memcpy(payload.data() + 8, text, length);
        return endpoint->SendFrame(net::Wire_LobbyChat, target, payload.data(), static_cast<DWORD>(payload.size())) ? 1 : 0;
    }
    const std::size_t length = strnlen(text, PacketCore::MaxDataSize - 9);
    std::vector<BYTE> payload(8 + length + 1, 0);
    const LONG head[2] = {endpoint->ClientId, target};
    std::memcpy(payload.data(), head, sizeof(head));
    std::memcpy(payload.data() + 8, text, length);
    return endpoint->SendFrame(net::Wire_Chat, target, payload.data(), static_cast<DWORD>(payload.size())) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// Rooms, invitations, user search and moderation, through the hub

int NetworkCommand::GetNumberOfRooms() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    return endpoint && endpoint->Connected ? 1 : 0;
}

// The players of the room (null: this machine's room).
int NetworkCommand::GetNumberOfPlayersInRoom(const char* room) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return 0;
    if (!room)
        return static_cast<int>(endpoint->RoomPlayers().size());
    return static_cast<int>(std::count_if(endpoint->LobbyPlayers.begin(), endpoint->LobbyPlayers.end(),
                                          [&](const net::LobbyPlayerRecord& p) { return std::strncmp(p.Room, room, sizeof(p.Room)) == 0; }));
}

// The hub answers a refusal with 1080; the lists follow an entry. The password travels once,
// to the hub, and the copy here is wiped.
DWORD NetworkCommand::JoinRoom(const char* room, const char* password, bool) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint || !room || !*room || !endpoint->Authenticated)
        return 0;
    net::RoomRequestRecord request;
    if (std::strlen(room) >= sizeof(request.Room))
        return 0;
    CopyNameToField(request.Room, sizeof(request.Room), room);
    CopyNameToField(request.Password, sizeof(request.Password), password ? password : "");
    const bool sent = endpoint->SendFrame(net::Ctl_JoinRoom, -1, &request, sizeof(request));
    volatile char* wipe = request.Password;
    for (std::size_t i = 0; i < sizeof(request.Password); ++i)
        wipe[i] = 0;
    net::PollAll();
    return sent ? 1 : 0;
}

DWORD NetworkCommand::LeaveRoom() { return 1; }

// The hub does not say which rooms have a password: every room but the main one asks.
bool NetworkCommand::IsPasswordRequired(const char* room) {
    return room && *room && std::strcmp(room, net::MainLobbyRoom) != 0;
}

namespace {
DWORD NetSendName(int connection, DWORD type, const char* name) {
    net::NameField field;
    CopyNameToField(field.Name, sizeof(field.Name), name ? name : "");
    const DWORD sent = NetSendControl(connection, type, &field, sizeof(field));
    net::PollAll();
    return sent;
}
} // namespace

DWORD NetworkCommand::InvitePlayer(const char* name) { return NetSendName(m_ConnectionId, net::Ctl_Invite, name); }
DWORD NetworkCommand::InviteDecline(const char* game) { return NetSendName(m_ConnectionId, net::Ctl_InviteDecline, game); }
DWORD NetworkCommand::SearchUser(const char* name) { return NetSendName(m_ConnectionId, net::Ctl_Search, name); }

DWORD NetworkCommand::ModeratorCommand(const char* command, const char* argument) {
    net::ModeratorRecord record;
    CopyNameToField(record.Command, sizeof(record.Command), command ? command : "");
    CopyNameToField(record.Argument, sizeof(record.Argument), argument ? argument : "");
    const DWORD sent = NetSendControl(m_ConnectionId, net::Ctl_Moderator, &record, sizeof(record));
    net::PollAll();
    return sent;
}

bool NetworkCommand::TakeLobbyChange() {
    net::PollAll();
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint || !endpoint->LobbyChanged)
        return false;
    endpoint->LobbyChanged = false;
    return true;
}
