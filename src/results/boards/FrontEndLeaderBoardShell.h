#pragma once
// The final results of one career event in the front end, with the prize money: the golfers in
// the places the event's format gave them (the winner first, shown as "1"), each with the
// format's score, golfers without a result left out.
#include "results/boards/LeaderBoardShell.h"

class CFrontEndLeaderBoardShell : public CLeaderBoardShell {
public:
    CFrontEndLeaderBoardShell(int careerEventId, bool fromCurrentGame);

    void Enter() override;
    bool OnCancel() override;
    void RefreshEntries() override;
    void FormatEntryScore(const LeaderboardData* row, std::string& out) override;

    // AddEntry in the order of the finishing positions. The places are the format's (most
    // points, most skins, holes up, the order a shootout put its golfers out in), which no one
    // order of the scores gives; a play-off winner, level on score, comes first too.
    void AddFrontEndEntry(LeaderboardData* row, int finishingPosition);
};
