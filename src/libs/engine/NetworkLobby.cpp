// The lobby's side of the network command: rooms, invitations, user search and the online leader
// board. A LAN or direct-IP session has no rooms and the online server keeps none; the leader
// board is what the session last set.
#include <algorithm>
#include <vector>

#include "interfaces/NetworkCommand.h"

// ---------------------------------------------------------------------------------------
// Rooms: a LAN or direct-IP session has none, and the online server keeps none.

int NetworkCommand::GetNumberOfRooms() { return 0; }
int NetworkCommand::GetNumberOfPlayersInRoom(const char*) { return 0; }
DWORD NetworkCommand::JoinRoom(const char*, const char*, bool) { return 0; }
DWORD NetworkCommand::LeaveRoom() { return 0; }
bool NetworkCommand::IsPasswordRequired(const char*) { return false; }

// ---------------------------------------------------------------------------------------
// Invitations, user search and moderation: none without a lobby service.

DWORD NetworkCommand::InvitePlayer(const char*) { return 0; }
DWORD NetworkCommand::InviteDecline(const char*) { return 0; }
DWORD NetworkCommand::SearchUser(const char*) { return 0; }
DWORD NetworkCommand::ModeratorCommand(const char*, const char*) { return 0; }

// ---------------------------------------------------------------------------------------
// Leader boards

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

int NetworkCommand::GetNumLeaderboardEntries() { return static_cast<int>(LeaderboardTable().size()); }
