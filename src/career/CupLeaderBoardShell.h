#pragma once
// The full-screen board of a two-sided match event: the golfers of the two sides in two
// columns, the state of each match between them in the middle, each side's points and a close
// button. Cup events of the career (the two nationality sides), team-tour events (the player's
// team against the opponent team) and, in the front end, the field just set up for such an
// event before its round starts.
#include <string>

#include "interfaces/AnimContainer.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/Clock.h"
#include "shell/PopUpScreen.h"

class AnimatedText;
class CHighlightBtnShell;
class ShowAnimate;

class CCupLeaderBoardShell : public CPopUpScreen {
public:
    static constexpr int Rows = 12;

    CCupLeaderBoardShell();
    ~CCupLeaderBoardShell() override;

    void SetAutoCloseTime(int seconds) { m_AutoCloseMs = seconds < 0 ? -1 : seconds * 1000; }
    void SetNoSlideAnimation(bool on) { m_NoSlide = on; }
    void SetNoHudRestore() { m_NoHudRestore = true; }

    void Enter() override;
    unsigned Process() override;
    bool OnMessage(MessageInput* input) override;
    bool OnCancel() override;

    // A finished match's middle text, and its points for the side that leads (0.5 halved).
    static std::string FinishedMatchText(int score, int holesLeft);
    static std::string RunningMatchText(int score, int hole);

    AnimatedText* GetLeftName(int row) const { return row >= 0 && row < Rows ? m_Left[row] : nullptr; }
    AnimatedText* GetRightName(int row) const { return row >= 0 && row < Rows ? m_Right[row] : nullptr; }
    AnimatedText* GetMiddle(int row) const { return row >= 0 && row < Rows ? m_Middle[row] : nullptr; }
    AnimatedText* GetScore() const { return m_Score; }
    ShowAnimate* GetBar() const { return m_Bar; }
    CHighlightBtnShell* GetCloseButton() const { return m_Close; }
    bool IsBuilt() const { return m_Built; }
    bool IsSingles() const { return m_Singles; }
    bool IsSeparateSingles() const { return m_SeparateSingles; }
    int GetAutoCloseMs() const { return m_AutoCloseMs; }
    float GetLeftPoints() const { return m_LeftPoints; }
    float GetRightPoints() const { return m_RightPoints; }
    int GetCloseCount() const { return m_CloseCount; }

private:
    AnimatedText* CreateRowText(const CRect& design, int size, unsigned format, DWORD color, bool offset = true);
    void FillStandings();
    void FillFromSelection();
    void FillCupMatches();
    void FillTeamTourMatches();
    // Several person-played singles, each a game of its own: the games under way, then the
    // team's other active golfers with their booked results, then the opponents' others.
    void FillTeamTourSingles(TeamTourCommand& tour, int own);
    bool IsNameListed(const char* name) const;
    // The games of the round: each golfer to its side (0 left, 1 right, -1 stop). The rows
    // used in each column and the next middle row are left in rows and middle.
    template <typename SideOf>
    bool FillMatches(SideOf sideOf, int (&rows)[2], int& middle);
    template <typename SideOf>
    bool FillMatches(SideOf sideOf) {
        int rows[2] = {0, 0};
        int middle = 0;
        return FillMatches(sideOf, rows, middle);
    }
    void MarkPlayerRow();
    void SetScoreText(float left, float right);
    void CloseNow();
    int SX(int x) const;
    int SY(int y) const;

    int m_OffsetX = 96;
    int m_OffsetY = 119;
    ShowAnimate* m_Background = nullptr;
    ShowAnimate* m_Bar = nullptr;
    ShowAnimate* m_Corner = nullptr;
    AnimatedText* m_Left[Rows] = {};
    AnimatedText* m_Middle[Rows] = {};
    AnimatedText* m_Right[Rows] = {};
    AnimatedText* m_Score = nullptr;
    AnimatedText* m_EventName = nullptr;
    AnimatedText* m_GameType = nullptr;
    AnimatedText* m_LeftTeam = nullptr;
    AnimatedText* m_RightTeam = nullptr;
    ShowAnimate* m_LeftFlags[Rows] = {};
    ShowAnimate* m_RightFlags[Rows] = {};
    ShowAnimate* m_Feet[2] = {};
    CHighlightBtnShell* m_Close = nullptr;
    int m_AutoCloseMs = -1;
    StampClock m_Clock;
    bool m_NoHudRestore = false;
    TourneyCommand m_Event;
    bool m_FrontEnd = false;
    bool m_Singles = false;
    bool m_SeparateSingles = false; // a team-tour round of several person-played singles
    bool m_NoSlide = false;
    bool m_Closing = false;
    bool m_Built = false;
    int m_CloseCount = 0;
    float m_LeftPoints = 0.0f;
    float m_RightPoints = 0.0f;
    AnimContainer m_Slide;
};
