#include "results/boards/FrontEndLeaderBoardShell.h"

#include <cstring>

#include "interfaces/AnimatedText.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "shell/controls/ListBoxShell.h"

namespace {
constexpr int FrontEndTitleBandBottom = 54;
}

CFrontEndLeaderBoardShell::CFrontEndLeaderBoardShell(int careerEventId, bool fromCurrentGame)
    : CLeaderBoardShell(fromCurrentGame) {
    m_Career.Select(0);
    m_Career.SelectEvent(careerEventId);
    for (std::string& name : m_LocalNames)
        name.clear();
    PlayerCommand user;
    const char* name = user.GetName();
    m_LocalNames[0] = name ? name : "";
    m_LocalNameCount = 1;
    m_ShowMoney = true;
    // Listed by place, the first place first, whatever the game last played put first.
    m_SortAscending = true;
    // The tour page's own title band ends at 54: the board's band starts under it.
    m_TitleBandDrop = FrontEndTitleBandBottom - 18;
}

void CFrontEndLeaderBoardShell::Enter() {
    const char* event = m_Career.EventName();
    m_CourseName = event ? event : "";
    CreateControls(true);
    // No round and no strokes in the front end.
    if (AnimatedText* round = GetText(2))
        round->SetText("");
    if (AnimatedText* strokes = GetText(6))
        strokes->SetText("");
    RefreshEntries();
    // The list is filled only for a watched round; the front end watches none, so the event's
    // results are listed as the watched group's and the settings are left as they were.
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    const int watched = settings ? settings->WatchGroup() : 0;
    if (settings && watched == -1)
        settings->WatchGroup(0);
    FillList();
    if (settings)
        settings->WatchGroup(watched);
    PlayAnimations();
    if (m_List)
        AddControl(m_List);
    m_Clock.Stamp(0);
}

bool CFrontEndLeaderBoardShell::OnCancel() { return CDialogScreen::OnCancel(); }

void CFrontEndLeaderBoardShell::RefreshEntries() {
    if (!m_FromCurrentGame)
        return;
    DeleteRows();
    const int golfers = m_Career.NumPlayers();
    for (int index = 0; index < golfers; ++index) {
        m_Career.SelectPlayer(index);
        const int position = m_Career.PlayerResultsPosition();
        if (position == 0)
            continue;
        auto* row = new LeaderboardData{};
        SetRowName(*row, m_Career.PlayerName());
        row->holeOrMoney = m_Career.PlayerResultsMoney();
        row->strokes = 0;
        row->totalScore = m_Career.PlayerResultsScore();
        AddFrontEndEntry(row, position);
    }
}

void CFrontEndLeaderBoardShell::AddFrontEndEntry(LeaderboardData* row, int finishingPosition) {
    if (!row)
        return;
    AddEntryWithKey(row, finishingPosition);
}

void CFrontEndLeaderBoardShell::FormatEntryScore(const LeaderboardData* row, std::string& out) {
    std::string money, score;
    PrintAmericanMoney(money, row->holeOrMoney);
    m_Career.EventScoreText(score, row->totalScore);
    char name[33] = {};
    std::memcpy(name, row->name, sizeof name - 1);
    out = std::string("\t") + name + "\t" + money + "\t\t" + score;
}
