#pragma once
// The common base of the end-of-round screens: the tie test at the top of the field, the
// sudden-death draw or play-off, the move to the next round of a multi-round game, the common
// frame (panel, title, Continue, Scorecard and Leaderboard) and the boards it opens.
#include <string>

#include "shell/GameScreen.h"

class AnimatedText;
class CareerPlayer;
class CGameSettings;
class CHighlightBtnShell;
class ShowAnimate;
class TextInfo;

constexpr int EndGameCmd_Continue = 25467;
constexpr int EndGameCmd_Scorecard = 25471;
constexpr int EndGameCmd_Leaderboard = 25472;

class EndGameShell : public CGameScreen {
public:
    explicit EndGameShell(CShell* root);
    ~EndGameShell() override;

    void Enter() override;
    unsigned Process() override;
    // Only the cancelled flag: the screen stays.
    bool OnAccept() override;
    // Continue.
    bool OnBack() override;

    virtual void ShowResults();
    virtual void HideResults();

    // The common part of every Enter; false when the screen ended at once.
    bool InitResultsScreen();
    bool IsTiedForLead();
    void SelectLeaderForSuddenDeath();
    void StartSuddenDeath();
    void SetUpPlayoffHole();
    void OpenLeaderBoard();
    void OpenScoreCard();

    bool IsTied() const { return m_TiedForLead; }
    int GetLeadingScore() const { return m_LeadingScore; }
    bool HasRandomWinner() const { return m_RandomWinner; }
    const std::string& GetWinnerName() const { return m_WinnerName; }
    CareerPlayer* GetCareerPlayer() const { return m_CareerPlayer; }
    CHighlightBtnShell* GetContinueButton() const { return m_ContinueButton; }
    CHighlightBtnShell* GetScorecardButton() const { return m_ScorecardButton; }
    CHighlightBtnShell* GetLeaderboardButton() const { return m_LeaderboardButton; }
    AnimatedText* GetTitle() const { return m_Title; }

protected:
    // A picture of the screen at a design point (sort order 35, kept by the screen).
    ShowAnimate* MakePicture(unsigned bitmapId, int x, int y);
    // A text of the screen over its layout (sort order 35, kept by the screen, not yet shown).
    AnimatedText* MakeText(TextInfo* info);
    CHighlightBtnShell* MakeButton(int command, int x, int y, int labelWidth, unsigned upBitmap, unsigned downBitmap);
    // The screen ends (or ended) before anything was built.
    bool m_EndedUnseen = false;

    bool m_TiedForLead = false;
    CHighlightBtnShell* m_ScorecardButton = nullptr;
    CGameSettings* m_Settings = nullptr;
    CareerPlayer* m_CareerPlayer = nullptr;
    CPoint m_PanelOrigin;
    ShowAnimate* m_Header = nullptr;
    ShowAnimate* m_Panel = nullptr;
    CHighlightBtnShell* m_ContinueButton = nullptr;
    CHighlightBtnShell* m_LeaderboardButton = nullptr;
    AnimatedText* m_Title = nullptr;
    int m_LeadingScore = 0;
    bool m_RandomWinner = false;
    std::string m_WinnerName;
};
