#pragma once
// The end-of-round screen of team-tour events: the running tally of a team match still being
// played, or the outcome of the finished event (won, tied or lost) with the prize, the golfers
// of the beaten team that the user's team unlocks, the ladder place and the experience won.
// Entering it saves the team tour's career, and saves it again once golfers were unlocked or
// the tie purse paid.
#include <string>

#include "results/endgame/EndGameShell.h"

// The six result lines, in the screen's order.
enum TeamTourEndLine : int {
    TeamTourLine_Title = 0,
    TeamTourLine_Second,
    TeamTourLine_Third,
    TeamTourLine_Prize,
    TeamTourLine_Ladder,
    TeamTourLine_Experience,
    TeamTourLine_Count
};

// The three texts of a match in progress.
enum TeamTourTallyText : int {
    TeamTourTally_Score = 0,
    TeamTourTally_User,
    TeamTourTally_Opponent,
    TeamTourTally_Count
};

class TeamTourEndGameShell : public EndGameShell {
public:
    explicit TeamTourEndGameShell(CShell* root);
    ~TeamTourEndGameShell() override;

    void Enter() override;
    unsigned Process() override;
    // Takes no message: neither the boards opened from it nor the dialog see shell messages.
    bool OnMessage(MessageInput* input) override;
    void ShowResults() override;
    void HideResults() override;

    void BuildTeamTourResults();

    AnimatedText* GetLine(int index) const {
        return index >= 0 && index < TeamTourLine_Count ? m_Lines[index] : nullptr;
    }
    AnimatedText* GetTallyText(int index) const {
        return index >= 0 && index < TeamTourTally_Count ? m_Tally[index] : nullptr;
    }
    ShowAnimate* GetPicture(int index) const { return index == 0 || index == 1 ? m_Pictures[index] : nullptr; }
    // The match-in-progress view was built (else the finished event's).
    bool IsMatchInProgressView() const { return m_InProgressView; }

private:
    AnimatedText* MakeLineText(const std::string& text, int left, int top, int right, int bottom, unsigned format,
                               int size);

    ShowAnimate* m_Pictures[2] = {};
    AnimatedText* m_Lines[TeamTourLine_Count] = {};
    AnimatedText* m_Tally[TeamTourTally_Count] = {};
    bool m_InProgressView = false;
};
