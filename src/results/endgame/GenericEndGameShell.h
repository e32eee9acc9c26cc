#pragma once
// The end-of-round screen of every game that is neither a career nor a team-tour event: the
// watched group's golfers in a list, the selected golfer's round (score, experience, eagles,
// birdies, pars and, in skins, winnings), the single winner and the side-bet results.
#include <string>
#include <vector>

#include "results/endgame/EndGameShell.h"

class CListBoxShell;
class CPlayer;

constexpr int EndGameCmd_GolferChosen = 25473;
constexpr int EndGameCmd_SideBets = 25474;

class GenericEndGameShell : public EndGameShell {
public:
    explicit GenericEndGameShell(CShell* root);
    ~GenericEndGameShell() override;

    void Enter() override;
    unsigned Process() override;
    void ShowResults() override;
    void HideResults() override;

    void BuildGenericResults();
    void FillGolferList();
    void ShowSelectedGolfer();
    std::string GetGolferScoreText(CPlayer* golfer);
    // The one winner the winner line names; null when there is none.
    CPlayer* FindWinner();
    void OpenSideBets();

    // The rows' value texts: 0 score, 1 experience, 2 eagles, 3 birdies, 4 pars, 5 winnings.
    AnimatedText* GetRowValue(int row) const { return row >= 0 && row < 6 ? m_RowValues[row] : nullptr; }
    AnimatedText* GetRowLabel(int row) const { return row >= 0 && row < 6 ? m_RowLabels[row] : nullptr; }
    AnimatedText* GetGolferName() const { return m_GolferName; }
    AnimatedText* GetWinnerText() const { return m_WinnerLine; }
    CListBoxShell* GetGolferList() const { return m_GolferList; }
    CHighlightBtnShell* GetSideBetButton() const { return m_SideBetButton; }
    bool IsSideBetButtonAdded() const { return m_SideBetButtonAdded; }
    const std::vector<CPlayer*>& GetGroup() const { return m_Group; }

private:
    std::vector<AnimatedText*> OwnedTexts() const;
    // The winner line with his name fitted to the line's box, uppercase as the line is.
    std::string FormatWinnerLine(CPlayer* winner, int width, int pointSize);

    CHighlightBtnShell* m_SideBetButton = nullptr;
    bool m_SideBetButtonAdded = false;
    AnimatedText* m_GolferName = nullptr;
    AnimatedText* m_Caption = nullptr;
    AnimatedText* m_RowLabels[6] = {};
    AnimatedText* m_RowValues[6] = {};
    AnimatedText* m_ListHeading = nullptr;
    AnimatedText* m_WinnerLine = nullptr;
    ShowAnimate* m_Background = nullptr;
    CListBoxShell* m_GolferList = nullptr;
    std::vector<CPlayer*> m_Group;
};
