// The online leader board of the network command: what the session last set. (Rooms,
// invitations and search go through the hub, NetworkCommand.cpp.)
#include <algorithm>
#include <vector>

#include "interfaces/NetworkCommand.h"

// ---------------------------------------------------------------------------------------
// Leader boards

namespace {
// The table is built on the first call and lives until the program ends. It comes back by
// reference, so what SetLeaderboard stores is what the getters below read.
std::vector<NetworkCommand::LeaderboardEntry>& LeaderboardTable() {
    static std::vector<NetworkCommand::LeaderboardEntry> table;
    return table;
}
} // namespace

void NetworkCommand::SetLeaderboard(const std::vector<LeaderboardEntry>& entries) {
    // The cut keeps the end iterator inside entries when the list is short. A longer list loses
    // its tail, and an empty one empties the board.
    const std::size_t count = std::min(entries.size(), MaxLeaderboardEntries);
    LeaderboardTable().assign(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(count));
}

// The four lists run in parallel: index i is the same entry in each. Clearing them first keeps a
// caller's old rows out.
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

// Same order as GetLeaderBoardInfo, so the indexes match unless SetLeaderboard ran in between.
void NetworkCommand::GetLeaderBoardAccounts(std::vector<std::u16string>& accounts) {
    accounts.clear();
    for (const LeaderboardEntry& entry : LeaderboardTable())
        accounts.push_back(entry.Account);
}

int NetworkCommand::GetNumLeaderboardEntries() { return static_cast<int>(LeaderboardTable().size()); }
