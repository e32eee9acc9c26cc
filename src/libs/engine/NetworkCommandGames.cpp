#include "libs/engine/NetworkEndpoint.h"

namespace net = engine::net;

// NetworkCommand's games and their traffic: creating, joining and leaving games, the lists of
// golfers, and the messages handed to the session.

using namespace engine::netcmd;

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
DWORD NetJoinAnswer(int connection, int client, bool yes) {
    NetEndpoint* endpoint = NetFind(connection);
    // Only a player of this session can be answered, and only while he still asks.
    if (!endpoint || !endpoint->LobbyPlayer(client) || client == endpoint->ClientId)
        return 0;
    if (endpoint->WithdrawnJoins.count(client)) {
        net::Log("network: the answer to %d not sent: the request was withdrawn\n", client);
        return 0;
    }
    const LONG answer[2] = {client, yes ? 1 : 0};
    const DWORD sent = NetSendControl(connection, net::Ctl_JoinAnswer, answer, sizeof(answer));
    net::PollAll();
    return sent;
}
} // namespace

bool NetworkCommand::IsJoinWithdrawn(int client) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    return endpoint && endpoint->WithdrawnJoins.count(client) != 0;
}

DWORD NetworkCommand::JoinAccept(int client) { return NetJoinAnswer(m_ConnectionId, client, true); }
DWORD NetworkCommand::JoinRefuse(int client) { return NetJoinAnswer(m_ConnectionId, client, false); }

DWORD NetworkCommand::LeaveGame() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return 0;
    bool sent = endpoint->GameNumber >= 0 && endpoint->SendFrame(net::Ctl_LeaveGame, -1, nullptr, 0);
    // A join request the host has not answered is withdrawn: the hub drops it (or takes the
    // player out again when the host's Yes crossed it), and what it sent before it took the
    // withdrawal is not heard.
    if (endpoint->AskedToJoin && endpoint->GameNumber < 0) {
        net::NameField request;
        CopyNameToField(request.Name, sizeof(request.Name), endpoint->JoinName.c_str());
        if (endpoint->SendFrame(net::Ctl_JoinWithdraw, -1, &request, sizeof(request))) {
            ++endpoint->WithdrawalsPending;
            sent = true;
        }
        endpoint->AskedToJoin = false;
        net::PollAll();
    }
    endpoint->GameNumber = -1;
    // Out of the game, the session's host is the host again (a game of this machine's own made
    // it the host while it lasted).
    endpoint->HostId = endpoint->SessionHostId;
    // The lobby's lists say so at once: until the hub's next word they would still show this
    // player in the game he left.
    for (net::LobbyPlayerRecord& player : endpoint->LobbyPlayers)
        if (player.Id == endpoint->ClientId && player.Game >= 0) {
            player.Game = -1;
            endpoint->LobbyChanged = true;
        }
    endpoint->InProgress = false;
    endpoint->Roster.clear();
    endpoint->Departed.clear();
    // The board was the left game's: the next game does not start from its strokes.
    endpoint->PendingBoard.clear();
    SetLeaderboard({});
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

namespace {
// The player's name in this game by his network id (empty for nobody of it).
std::string NetRosterAlias(const NetEndpoint& endpoint, int id) {
    for (const net::RosterRecord& entry : endpoint.Roster)
        if (entry.Id == id)
            return net::FieldText(entry.Alias, sizeof(entry.Alias));
    if (const net::LobbyPlayerRecord* player = endpoint.LobbyPlayer(id))
        return net::FieldText(player->Alias, sizeof(player->Alias));
    return {};
}

// Golfers of different machines may share a name (two fresh installs play the same default
// golfer): another machine's golfer whose alias another golfer of the game has too is shown with
// his player's name after it, so the boards and the winner's line tell them apart.
void NetTellSameNamesApart(PlayerReferenceArray& selected, const NetEndpoint& endpoint) {
    for (PlayerReference* ref : selected) {
        CPlayer* golfer = ref ? ref->GetPlayer() : nullptr;
        if (!golfer || !golfer->IsRemote())
            continue;
        const std::string alias = golfer->GetAlias();
        const bool shared = std::any_of(selected.begin(), selected.end(), [&](PlayerReference* other) {
            CPlayer* player = other ? other->GetPlayer() : nullptr;
            return player && player != golfer && alias == player->GetAlias();
        });
        const std::string owner = NetRosterAlias(endpoint, golfer->GetRemoteID());
        if (!shared || owner.empty())
            continue;
        // "Name (player)" in the 32 characters the alias holds: the golfer's name gives way.
        const std::string tail = " (" + owner + ")";
        const std::size_t room = sizeof(golfer->m_Alias) - 1;
        std::string marked = alias.substr(0, tail.size() < room ? room - tail.size() : 0) + tail;
        marked.resize(std::min(marked.size(), room));
        CopyNameToField(golfer->m_Alias, sizeof(golfer->m_Alias), marked.c_str());
    }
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
        NetTellSameNamesApart(*selected, *endpoint);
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
    NetTellSameNamesApart(*selected, *endpoint);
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
