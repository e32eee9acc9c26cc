#include "interfaces/NetworkCommand.h"

#include <algorithm>

// Network sessions: not simulated yet. Every operation answers as a machine without a
// connection: ids -1 (this machine counts as its own host), counts 0, names empty, no
// messages, results 0. The session's host and own ids are kept for the session to set.

NetworkCommand::NetworkCommand() {}
NetworkCommand::~NetworkCommand() {}

void NetworkCommand::Select(int connection) { m_ConnectionId = connection; }
namespace {
int g_SessionHostId = -1;
int g_SessionClientId = -1;
} // namespace

void NetworkCommand::SetSessionIds(int hostId, int clientId) {
    g_SessionHostId = hostId;
    g_SessionClientId = clientId;
}
int NetworkCommand::GetClientId(int index) { return index == -1 ? g_SessionClientId : -1; }
int NetworkCommand::GetClientId(const char*) { return -1; }
int NetworkCommand::GetHostId() { return g_SessionHostId; }
int NetworkCommand::GetHostId(const char*) { return -1; }
int NetworkCommand::GetRoomClientId(const char*) { return -1; }
int NetworkCommand::GetLocalGameId() { return -1; }
int NetworkCommand::GetGameHoleNumber(const char*) { return 0; }

namespace {
// The name queries fill a caller's buffer; with nothing to report it becomes empty.
DWORD EmptyName(char* buffer) {
    if (buffer)
        buffer[0] = '\0';
    return 0;
}
} // namespace

DWORD NetworkCommand::GetPlayerAlias(char* buffer, int size) { return size > 0 ? EmptyName(buffer) : 0; }
DWORD NetworkCommand::GetRoomName(char* buffer, int) { return EmptyName(buffer); }
DWORD NetworkCommand::GetRoomPlayerName(char* buffer, int) { return EmptyName(buffer); }
DWORD NetworkCommand::GetGameName(char* buffer, int) { return EmptyName(buffer); }
DWORD NetworkCommand::GetPlayerNameInGame(char* buffer, const char*, int) { return EmptyName(buffer); }
DWORD NetworkCommand::GetCurrentRoomName(std::string& name) {
    name.clear();
    return 0;
}
DWORD NetworkCommand::GetCurrentGameName(std::string& name) {
    name.clear();
    return 0;
}
namespace {
std::vector<NetworkCommand::LeaderboardEntry>& LeaderboardTable() {
    static std::vector<NetworkCommand::LeaderboardEntry> table;
    return table;
}
} // namespace

void NetworkCommand::SetLeaderboard(const std::vector<LeaderboardEntry>& entries) {
    const std::size_t count = std::min(entries.size(), MaxLeaderboardEntries);
    LeaderboardTable().assign(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(count));
}

void NetworkCommand::GetLeaderBoardInfo(std::vector<std::u16string>& names, std::vector<int>& holes,
                                        std::vector<int>& strokes, std::vector<int>& totals) {
    names.clear();
    holes.clear();
    strokes.clear();
    totals.clear();
    for (const LeaderboardEntry& entry : LeaderboardTable()) {
        names.push_back(entry.Name);
        holes.push_back(entry.Hole);
        strokes.push_back(entry.Strokes);
        totals.push_back(entry.Total);
    }
}

int NetworkCommand::CreateConnection(NETSERVICE) { return 0; }
int NetworkCommand::DestroyConnection() { return 0; }
int NetworkCommand::SetServerAddress(const char*) { return 0; }
int NetworkCommand::SetServerPort(DWORD) { return 0; }
int NetworkCommand::Connect(const char*, DWORD) { return 0; }
int NetworkCommand::Login(const char*, const char*, DWORD) { return 0; }
bool NetworkCommand::IsAuthenticated() { return false; }
int NetworkCommand::Disconnect() { return 0; }
bool NetworkCommand::IsValidConnection() { return false; }
DWORD NetworkCommand::KeepAlive() { return 0; }
int NetworkCommand::GetNumberOfRooms() { return 0; }
int NetworkCommand::GetNumberOfPlayersInRoom(const char*) { return 0; }
DWORD NetworkCommand::JoinRoom(const char*, const char*, bool) { return 0; }
DWORD NetworkCommand::LeaveRoom() { return 0; }
bool NetworkCommand::IsPasswordRequired(const char*) { return false; }
bool NetworkCommand::IsPresenceRequired(int) { return false; }
int NetworkCommand::GetNumberOfGames() { return 0; }
int NetworkCommand::GetNumberOfPlayers() { return 0; }
int NetworkCommand::GetNumberOfPlayersInGame(const char*) { return 0; }
bool NetworkCommand::IsPlayerInGame(const char*, const char*) { return false; }
bool NetworkCommand::IsGameInProgress() { return false; }
bool NetworkCommand::IsGameInProgress(const char*) { return false; }
DWORD NetworkCommand::CreateGame(const char*, const char*, int) { return 0; }
DWORD NetworkCommand::JoinGame(const char*, const char*, bool) { return 0; }
bool NetworkCommand::IsJoinAllowed() { return false; }
DWORD NetworkCommand::JoinAccept(int) { return 0; }
DWORD NetworkCommand::JoinRefuse(int) { return 0; }
DWORD NetworkCommand::LeaveGame() { return 0; }
DWORD NetworkCommand::SetGameSettings() { return 0; }
DWORD NetworkCommand::SetPlayerList(const char*, int) { return 0; }
DWORD NetworkCommand::SetMultiplayerObservers(DWORD) { return 0; }
DWORD NetworkCommand::SendGameSettings(int) { return 0; }
DWORD NetworkCommand::SendPlayerList(int) { return 0; }
DWORD NetworkCommand::SendGameUpdate(int) { return 0; }
DWORD NetworkCommand::SendGameValidate() { return 0; }
DWORD NetworkCommand::SendGameJoin() { return 0; }
DWORD NetworkCommand::SendGameResume() { return 0; }
DWORD NetworkCommand::SendGameFinal() { return 0; }
DWORD NetworkCommand::SendPlayerStroke(int) { return 0; }
namespace {
std::vector<int>& ShotClockReportList() {
    static std::vector<int> reports;
    return reports;
}
} // namespace

// Without a connection the report is only noted, so the caller's side can be seen.
DWORD NetworkCommand::SendPlayerShotClockStart(int player) {
    ShotClockReportList().push_back(player);
    return 0;
}
const std::vector<int>& NetworkCommand::ShotClockReports() { return ShotClockReportList(); }
void NetworkCommand::ClearShotClockReports() { ShotClockReportList().clear(); }
DWORD NetworkCommand::SendPlayerShotClockDisqualify(int, bool) { return 0; }
DWORD NetworkCommand::Send(int, NetworkPacket*) { return 0; }
DWORD NetworkCommand::Send(int, DWORD, DWORD, void*) { return 0; }
bool NetworkCommand::HasMsg() { return false; }
DWORD NetworkCommand::GetMsg(MessageInput*) { return 0; }
namespace {
std::vector<NetworkCommand::SentChat>& SentChatList() {
    static std::vector<NetworkCommand::SentChat> chats;
    return chats;
}
} // namespace

// Without a connection a chat line is only noted; a null text sends nothing.
DWORD NetworkCommand::SendChat(int target, char* text) {
    if (text)
        SentChatList().push_back({target, text});
    return 0;
}
const std::vector<NetworkCommand::SentChat>& NetworkCommand::SentChats() { return SentChatList(); }
void NetworkCommand::ClearSentChats() { SentChatList().clear(); }
DWORD NetworkCommand::InvitePlayer(const char*) { return 0; }
DWORD NetworkCommand::InviteDecline(const char*) { return 0; }
DWORD NetworkCommand::SearchUser(const char*) { return 0; }
DWORD NetworkCommand::ModeratorCommand(const char*, const char*) { return 0; }
int NetworkCommand::GetNumLeaderboardEntries() { return static_cast<int>(LeaderboardTable().size()); }
