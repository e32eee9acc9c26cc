/*
 * Merges two sources into one table for an internet game: the entries the engine holds for the
 * online event, and the live scores of the golfers in the focus game. The constructor stores those
 * golfers' aliases, and a refresh leaves out network entries that match a local name, so a golfer
 * does not appear twice. A leaderboard message starts the refresh and refills the list before the
 * base class handles it.
 */
#include "results/boards/OnlineLeaderBoardShell.h"

#include "platform/Strings.h"

#include <algorithm>
#include <strings.h>
#include <vector>

#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/PlayerRecords.h"
#include "results/ResultsLevel.h"
#include "shell/ShellInput.h"

namespace {

CGameSettings* OnlineSettings() {
    return CSystemCommand().GetGameSettings();
}


// The golfers of this player's own game that still play.
std::vector<CPlayer*> OwnGolfers() {
    std::vector<CPlayer*> golfers;
    CGameCommand game;
    if (!game.Select(results::FocusGameId()))
        return golfers;
    // Golfers who quit or left get neither a stored alias nor a live row. The list is empty when
    // the focus game cannot be selected.
    for (int i = 0; i < game.GetNumPlayers(); ++i)
        if (CPlayer* golfer = game.GetPlayer(i); golfer && !golfer->IsQuitter() && !golfer->GoneFromGame())
            golfers.push_back(golfer);
    return golfers;
}

} // namespace

COnlineLeaderBoardShell::COnlineLeaderBoardShell(bool fromCurrentGame) : CLeaderBoardShell(fromCurrentGame) {
    // The live golfers are this game's, by alias.
    m_LocalNameCount = 0;
    for (std::string& name : m_LocalNames)
        name.clear();
    // Names past the eighth are dropped. A missing alias is stored as an empty string, because a
    // std::string cannot be built from null.
    for (CPlayer* golfer : OwnGolfers())
        if (m_LocalNameCount < 8)
            m_LocalNames[m_LocalNameCount++] = golfer->GetAlias() ? golfer->GetAlias() : "";
}

std::string COnlineLeaderBoardShell::NetworkName(const std::u16string& name) {
    return Utf16ToUtf8(name, MaxNameBytes);
}

void COnlineLeaderBoardShell::RefreshEntries() {
    CGameSettings* settings = OnlineSettings();
    // Returning before DeleteRows leaves the present rows as they are.
    if (!settings || settings->WatchGroup() == -1 || !m_FromCurrentGame)
        return;
    DeleteRows();
    NetworkCommand network;
    network.Select(0);
    // The announced count is only an upper limit. With 5 announced but 3 names received, at most 3
    // rows are read; a negative count becomes 0 before the cast could turn it into a huge number.
    const int announced = network.GetNumLeaderboardEntries();
    std::vector<std::u16string> names;
    std::vector<int> holes, strokes, totals;
    network.GetLeaderBoardInfo(names, holes, strokes, totals);
    // Only what arrived is read, whatever the count says.
    const std::size_t count = std::min({static_cast<std::size_t>(std::max(announced, 0)), names.size(), holes.size(),
                                        strokes.size(), totals.size()});
    for (std::size_t i = 0; i < count; ++i) {
        // The shortened UTF-8 form is used both for the local-name test and for the row.
        const std::string name = NetworkName(names[i]);
        if (IsLocalName(name))
            continue; // that golfer's live row follows
        auto* row = new LeaderboardData{};
        SetRowName(*row, name.c_str());
        row->holeOrMoney = holes[i];
        row->strokes = strokes[i];
        row->totalScore = totals[i];
        AddEntry(row);
    }
    for (CPlayer* golfer : OwnGolfers()) {
        auto* row = new LeaderboardData{};
        SetRowName(*row, golfer->GetAlias());
        const int hole = golfer->CurrentHoleNumber();
        // Without a stroke on the current hole, the previous one is shown: a golfer waiting on
        // hole 5 shows 4, and 5 after the first stroke. On hole 1 this gives 0.
        row->holeOrMoney = golfer->GetStrokesEntry(hole) == 0 ? hole - 1 : hole;
        row->strokes = golfer->InScore() + golfer->OutScore();
        row->totalScore = golfer->TotalScore();
        AddEntry(row);
    }
}

bool COnlineLeaderBoardShell::OnMessage(MessageInput* input) {
    if (input && input->Code == GM_NET_LEADERBOARDDATA) {
        RefreshEntries();
        FillList();
    }
    return CLeaderBoardShell::OnMessage(input);
}
