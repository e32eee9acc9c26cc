#include "libs/engine/NetworkEndpoint.h"

#include "interfaces/ToolBarCommandId.h"

namespace net = engine::net;

// The connection's side of the network: the settings it reads, what it takes from the hub,
// and the checks on what reaches the round.

namespace engine::netcmd {

int g_SessionHostId = -1;
int g_SessionClientId = -1;

CGameSettings* NetSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

std::string NetRegistryText(const char* name, DWORD size) {
    RegEntry key(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
    if (!key.IsOpen())
        return {};
    std::vector<char> buffer(size + 1, '\0');
    const DWORD read = key.GetValue(name, buffer.data(), size);
    if (read == 0 || read > size)
        return {};
    return std::string(buffer.data(), strnlen(buffer.data(), read));
}

DWORD NetRegistryPort(const char* name) {
    RegEntry key(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
    DWORD port = 0;
    if (!key.IsOpen() || key.GetValue(name, &port, sizeof(port)) != sizeof(port) || port > 65535)
        return 0;
    return port;
}

NetRegistryPlace NetRegistryPlaceOf(int service) {
    NetRegistryPlace place;
    const char* portName = "HostPort";
    if (service == static_cast<int>(NetServiceInternet)) {
        // A host name may be long; the direct-IP address is at most 50 bytes.
        place.Address = NetRegistryText("HubAddress", 255);
        if (!place.Address.empty()) {
            portName = "HubPort";
        } else {
            place.Address = NetRegistryText("HostIPAddress", 50);
            place.FromHostValues = !place.Address.empty();
        }
    } else if (service != NetServiceLAN) {
        place.Address = NetRegistryText("HostIPAddress", 50);
    }
    place.Port = NetRegistryPort(portName);
    if (place.Port == 0)
        place.Port = NetDefaultPort;
    return place;
}

void NetKeepHubPlace(const std::string& address, DWORD port) {
    if (address.empty() || !NetRegistryText("HubAddress", 255).empty())
        return;
    CreateRegEntry key(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
    if (!key.IsOpen() || !key.SetValue("HubAddress", address.c_str(), static_cast<DWORD>(address.size() + 1), REG_SZ) ||
        !key.SetValue("HubPort", &port, sizeof(port), REG_DWORD)) {
        net::Log("network: the hub's address could not be kept as its own\n");
        return;
    }
    net::Log("network: the hub's address, %s port %u, is kept as its own (\"HubAddress\", \"HubPort\")\n",
             address.c_str(), static_cast<unsigned>(port));
}

// The UDP port LAN machines find their hub on.
DWORD NetLanDiscoveryPort() {
    RegEntry key(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
    DWORD port = 0;
    if (!key.IsOpen() || key.GetValue("LANPort", &port, sizeof(port)) != sizeof(port) || port == 0 || port > 65535)
        return net::LanDefaultDiscoveryPort;
    return port;
}

std::u16string NetWide(const std::string& text) {
    // The shortest code point each length may carry: a longer form of a smaller one (a NUL
    // written in two bytes) is not text.
    static constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t n = c < 0x80 ? 1 : c >= 0xC0 && c < 0xE0 ? 2 : c >= 0xE0 && c < 0xF0 ? 3 : c >= 0xF0 && c < 0xF8 ? 4 : 0;
        char32_t code = n == 1 ? c : n == 2 ? (c & 0x1Fu) : n == 3 ? (c & 0x0Fu) : (c & 0x07u);
        bool good = n != 0 && n <= text.size() - i;
        for (std::size_t k = 1; good && k < n; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            good = (next & 0xC0u) == 0x80u;
            code = (code << 6) | (next & 0x3Fu);
        }
        // A byte that starts no whole character, an overlong form, a surrogate or a code point
        // past Unicode's reads as one '?', and the reading goes on at the next byte.
        if (!good || code < Least[n] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            out.push_back(u'?');
            ++i;
            continue;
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

std::map<int, std::unique_ptr<NetEndpoint>>& NetEndpoints() {
    static std::map<int, std::unique_ptr<NetEndpoint>> endpoints;
    return endpoints;
}
int g_NetCurrent = -1;
int g_NetNextId = 1;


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

namespace {
// What a frame of a list in pieces (the leader board, a player list) makes of the list so far.
enum class NetPiece {
    Alone,      // the frame holds the whole list: nothing kept
    Complete,   // the pieces kept now make the whole list
    Waiting,    // kept; more pieces are to come
    DoesNotFit, // its place or count lies outside the list (the pieces kept are dropped)
    OutOfOrder, // not the piece that comes next (the pieces kept are dropped)
};

// A list longer than one frame comes in pieces of whole records: the subtype says how many
// records the whole list has, the sort id where this piece begins. The payload holds whole
// records of recordSize bytes.
NetPiece NetTakePiece(const NetworkPacket& packet, std::size_t recordSize, std::size_t maxRecords,
                      std::vector<BYTE>& pending) {
    const DWORD size = packet.GetDataSize();
    const DWORD total = packet.GetSubType();
    const DWORD first = packet.GetSortID();
    const DWORD here = size / static_cast<DWORD>(recordSize);
    if (total == 0 || (first == 0 && here == total))
        return NetPiece::Alone;
    if (total > maxRecords || first > total || here > total - first) {
        pending.clear();
        return NetPiece::DoesNotFit;
    }
    if (first != pending.size() / recordSize) {
        pending.clear();
        if (first != 0)
            return NetPiece::OutOfOrder;
    }
    pending.insert(pending.end(), packet.GetData(), packet.GetData() + size);
    return pending.size() / recordSize < total ? NetPiece::Waiting : NetPiece::Complete;
}
} // namespace

namespace {
// What the hub says about a game this machine is in or was let into: after a withdrawn join
// request, until the hub has taken the withdrawal, it is the answer that crossed it.
bool NetIsGameWord(DWORD type) {
    switch (type) {
    case net::Ctl_GameState:
    case net::Ctl_Leaderboard:
    case net::Wire_GameJoined:
    case net::Wire_PlayerNotice:
    case net::Wire_RequestPlayerList:
    case net::Wire_GameSettings:
    case net::Wire_PlayerList:
    case net::Wire_DropRemotePlayers:
    case net::Wire_MultiplayerSettings:
    case net::Wire_GameEnded:
    case net::Wire_GameAborted:
    case net::Wire_PlayerLeaving:
    case net::Wire_PlayerLeftGame:
        return true;
    default:
        return net::IsGamePacketType(type);
    }
}
} // namespace

void NetEndpoint::Receive(std::unique_ptr<NetworkPacket> packet) {
    const DWORD type = packet->GetType();
    const DWORD size = packet->GetDataSize();
    const int sender = packet->GetSender();
    const BYTE* data = packet->GetData();
    if (WithdrawalsPending > 0 && NetIsGameWord(type)) {
        net::Log("network: dropped a frame of type %u: the join request it answers was withdrawn\n", static_cast<unsigned>(type));
        return;
    }
    switch (type) {
    case net::Ctl_Welcome: {
        LONG ids[2] = {};
        if (!packet->GetPayload(ids))
            return;
        // A hub of another link (a subtype of 0: of the link before versions) is left before
        // the login: nothing more of it is read, and the connect says why (it ends the rest).
        if (packet->GetSubType() != net::LinkVersion) {
            OtherLink = packet->GetSubType() ? packet->GetSubType() : net::LinkBeforeVersions;
            net::Log("network: the hub speaks network link %u and this game link %u (another version of the game): "
                     "closing the connection before the login\n",
                     static_cast<unsigned>(OtherLink), static_cast<unsigned>(net::LinkVersion));
            if (Up)
                Up->Close();
            Up.reset();
            return;
        }
        ClientId = ids[0];
        HostId = SessionHostId = ids[1];
        Welcomed = true;
        HostLeaving = false;
        return;
    }
    case net::Ctl_JoinWithdraw: {
        LONG id = -1;
        if (!packet->GetPayload(id))
            return;
        if (id == ClientId) {
            if (WithdrawalsPending > 0)
                --WithdrawalsPending;
        } else {
            WithdrawnJoins.insert(id);
        }
        return;
    }
    case net::Ctl_HostLeaving:
        if (!Hosting() && sender == SessionHostId && SessionHostId >= 0)
            HostLeaving = true;
        return;
    case net::Ctl_LoginOk:
        Authenticated = true;
        NetKeepHubPlace(HubToKeep, HubPortToKeep);
        HubToKeep.clear();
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
    case net::Ctl_LobbyChange:
        if (type == net::Ctl_LobbyState)
            TakeLobbyState(data, size);
        else
            TakeLobbyChange(data, size);
        // Lists made before the hub took a withdrawal may show the player in the game whose Yes
        // crossed it: he is not.
        if (WithdrawalsPending > 0)
            for (net::LobbyPlayerRecord& player : LobbyPlayers)
                if (player.Id == ClientId && player.Game >= 0)
                    player.Game = -1;
        return;
    case net::Ctl_LobbyRooms:
        TakeLobbyRooms(data, size);
        return;
    case net::Ctl_KeepAlive:
        if (packet->GetSubType() == net::KeepAliveAsks)
            SendFrame(net::Ctl_KeepAlive, -1, nullptr, 0);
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
        const std::size_t recordSize = sizeof(net::BoardRecord);
        if (size % recordSize != 0)
            return;
        // Only a whole board is shown, and only in a game: one still on its way when this
        // machine left its game is that game's.
        if (GameNumber < 0) {
            PendingBoard.clear();
            return;
        }
        const BYTE* board = data;
        std::size_t boardSize = size;
        switch (NetTakePiece(*packet, recordSize, NetworkCommand::MaxLeaderboardEntries, PendingBoard)) {
        case NetPiece::Alone:
            break;
        case NetPiece::Complete:
            board = PendingBoard.data();
            boardSize = PendingBoard.size();
            break;
        case NetPiece::Waiting:
            return;
        case NetPiece::DoesNotFit:
            net::Log("network: dropped a piece of the leader board that does not fit\n");
            return;
        case NetPiece::OutOfOrder:
            net::Log("network: dropped a piece of the leader board out of order\n");
            return;
        }
        std::vector<NetworkCommand::LeaderboardEntry> entries;
        for (std::size_t at = 0; at < boardSize; at += recordSize) {
            net::BoardRecord record;
            std::memcpy(&record, board + at, sizeof(record));
            const net::StrokeRecord& stroke = record.Stroke;
            NetworkCommand::LeaderboardEntry entry;
            entry.Name = NetWide(net::FieldText(stroke.Name, sizeof(stroke.Name)));
            entry.Hole = stroke.Hole;
            entry.Strokes = stroke.Strokes;
            entry.Total = stroke.Total;
            entry.Account = NetWide(net::FieldText(record.Account, sizeof(record.Account)));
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
        std::vector<BYTE>& pending = PendingLists[sender];
        switch (NetTakePiece(*packet, recordSize, NetMaxListRecords, pending)) {
        case NetPiece::Alone:
            if (pending.empty())
                PendingLists.erase(sender);
            break;
        case NetPiece::Complete:
            packet = NetCopyWithPayload(*packet, pending.data(), static_cast<DWORD>(pending.size()));
            PendingLists.erase(sender);
            break;
        case NetPiece::Waiting:
            return;
        case NetPiece::DoesNotFit:
            refusal = "a player list whose pieces do not fit";
            break;
        case NetPiece::OutOfOrder:
            refusal = "a piece of a player list out of order";
            break;
        }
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
        if (size < 9 || !std::memchr(data + 8, '\0', size - 8)) {
            refusal = "a lobby text without its header or its end";
        } else if (type == net::Wire_JoinRequest) {
            // A request asked again is open again.
            LONG asker = -1;
            std::memcpy(&asker, data + 4, sizeof(asker));
            WithdrawnJoins.erase(asker);
        }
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
        else if (IsLocalOnlyCommand(command))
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
    // A connection logs in once: after a refusal it is of no use, and a hub drops a connection
    // left without a login a while later. It is closed here, so that nothing comes of it after
    // the refusal (the refusal itself stays to be read).
    if (type == net::Wire_LoginFailed && Up && !Authenticated) {
        net::Log("network: the login was refused; closing the connection to the hub\n");
        Close();
    }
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
    LobbyRooms.clear(); // the rooms' counts follow the whole lists
    LobbyChanged = true;
}

// How many players rooms hold: each record sets its room's count; 0 leaves the room empty.
void NetEndpoint::TakeLobbyRooms(const BYTE* data, DWORD size) {
    LONG count = 0;
    if (!data || size < sizeof(count)) {
        net::Log("network: dropped a room count list shorter than its header\n");
        return;
    }
    std::memcpy(&count, data, sizeof(count));
    if (count < 0 || sizeof(count) + static_cast<std::size_t>(count) * sizeof(net::LobbyRoomRecord) != size) {
        net::Log("network: dropped a room count list whose count disagrees with its size\n");
        return;
    }
    const BYTE* at = data + sizeof(count);
    for (LONG i = 0; i < count; ++i, at += sizeof(net::LobbyRoomRecord)) {
        net::LobbyRoomRecord room;
        std::memcpy(static_cast<void*>(&room), at, sizeof(room));
        const std::string name = net::FieldText(room.Room, sizeof(room.Room));
        if (name.empty() || room.Players < 0)
            continue;
        if (room.Players == 0)
            LobbyRooms.erase(name);
        else if (LobbyRooms.count(name) || LobbyRooms.size() < net::MaxLobbyRooms)
            LobbyRooms[name] = room.Players;
    }
    LobbyChanged = true;
}

// What changed in the lobby since the whole lists: each record comes or replaces the one of its
// id; a player whose game is LobbyGone, or a game whose host is, went. The hub tells of the
// players of this machine's room its lists show (and of those who leave it) and of every game.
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
        // Another player gone, or gone out of this machine's room, leaves its lists: the hub
        // tells it no more of him.
        const std::string room = id == ClientId ? std::string() : CurrentRoom();
        if (player.Game == net::LobbyGone || (!room.empty() && room != player.Room)) {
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
    if (golfer)
        return golfer->IsRemote() && golfer->GetRemoteID() == packet.GetSender();
    // Before this machine's round has its games (its level still to be loaded: the player's
    // window was away when the others began, or it is loading) nobody can say: the packet goes
    // to the session, which keeps it for the round and checks it there.
    return !NetRoundHasGames();
}

// Whether this machine's round has its games.
bool NetRoundHasGames() {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CGameManager* games = kernel ? kernel->GameManager() : nullptr;
    return games && games->GetNumGames() > 0;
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

bool NetAnyLiveConnection() {
    for (const auto& [id, endpoint] : NetEndpoints())
        if (endpoint && (endpoint->Connected || endpoint->Pending || endpoint->Hosting()))
            return true;
    return false;
}

void NetDropRemoteGolfers() {
    CGameSettings* settings = NetSettings();
    if (!settings)
        return;
    PlayerReferenceArray* selected = settings->GetSelectedPlayers();
    std::size_t dropped = 0;
    for (auto it = selected->begin(); it != selected->end();) {
        if (*it && (*it)->IsRemote()) {
            delete *it;
            it = selected->erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    if (dropped)
        net::Log("network: %u golfers of other machines left the game's golfers\n", static_cast<unsigned>(dropped));
}

DWORD NetSendControl(int connection, DWORD type, const void* data, DWORD size) {
    NetEndpoint* endpoint = NetFind(connection);
    return endpoint && endpoint->SendFrame(type, -1, data, size) ? 1 : 0;
}
} // namespace engine::netcmd
