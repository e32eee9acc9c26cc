#pragma once
// The final results of one career event in the front end, with the prize money: the event
// winner first, shown as "1", golfers without a result left out.
#include "results/boards/LeaderBoardShell.h"

class CFrontEndLeaderBoardShell : public CLeaderBoardShell {
public:
    CFrontEndLeaderBoardShell(int careerEventId, bool fromCurrentGame);

    void Enter() override;
    bool OnCancel() override;
    void RefreshEntries() override;
    void FormatEntryScore(const LeaderboardData* row, std::string& out) override;

    // AddEntry with the event winner (finishing position 1) ahead of equal scores.
    void AddFrontEndEntry(LeaderboardData* row, int finishingPosition);
};
