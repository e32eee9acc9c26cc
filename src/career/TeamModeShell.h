#pragma once
// The hub page of the team tour: five large picture buttons lead to the world map, the ladder,
// the team's finances, the lounge and the team face screen; the team's won trophies show as
// pictures. On the first visit a walk-through glides the cursor over the page; after an event a
// golfer may leave the team.
#include <vector>

#include "career/CursorGlide.h"
#include "interfaces/CareerCommand.h"
#include "shell/FwdBkScreen.h"

class AnimatedText;
class CareerPlayer;
class CHighlightBtnShell;
class ShowAnimate;
class TabShell;
class TeamFinanceTab;
class TeamLadderTab;

class TeamModeShell : public CFwdBkScreen {
public:
    TeamModeShell(CShell* owner, int value);
    ~TeamModeShell() override;

    void Enter() override;
    unsigned Process() override;
    bool OnMouse(MouseInput* input) override;
    bool OnBack() override;
    int Exit() override;
    void AddForwardButton(int unused) override;
    void AddBackButton(int unused) override;
    void OnTransitionDone(int mode) override;

    void ShowTab(TabShell* tab);
    // The walk-through's next step (a left click while it runs).
    void AdvanceTour();

    struct TourStep {
        int Headline;
        int Body;
        POINT Target;
    };
    // Steps 2 to 6; null otherwise.
    static const TourStep* GetTourStep(int step);
    static POINT TrophyPosition(int index);
    // Who leaves the team after an event: the team position and the box text (0: nobody). The
    // last member (positions 1 up) whose home team is the last opponent leaves; else, after
    // exactly three losses in a row with exactly four golfers, the member at 1 + pick.
    static int DepartingMember(const std::vector<int>& homeTeams, int opponent, int consecutiveLosses, int pick,
                               unsigned& text);
    // Whether the departure check is due on this visit: the golfer's lost-a-player flag, taken
    // (cleared) so that the check runs once per lost event.
    static bool TakeDepartureCheck(CareerPlayer* golfer);

    TeamLadderTab* GetLadderTab() const { return m_Ladder; }
    TeamFinanceTab* GetFinanceTab() const { return m_Finance; }
    TabShell* GetOpenTab() const { return m_OpenTab; }
    CHighlightBtnShell* GetPageButton(int index) const { return index >= 0 && index < 5 ? m_Buttons[index] : nullptr; }
    ShowAnimate* GetTrophy(int index) const { return index >= 0 && index < 6 ? m_Trophies[index] : nullptr; }
    int GetTourStepNumber() const { return m_TourStep; }
    const CursorGlide& GetGlide() const { return m_Glide; }
    AnimatedText* GetTourBody() const { return m_TourBody; }
    AnimatedText* GetTourHeadline() const { return m_TourHeadline; }
    TeamTourCommand& GetCommand() { return m_Command; }

private:
    void CreateTabsAndButtons();
    void ShowWonTrophies(bool show);
    void CheckTeamDeparture();
    void EndTour();
    void DeleteTour();

    TeamTourCommand m_Command;
    TabShell* m_OpenTab = nullptr;
    TabShell* m_PendingTab = nullptr;
    TeamLadderTab* m_Ladder = nullptr;
    TeamFinanceTab* m_Finance = nullptr;
    CHighlightBtnShell* m_Buttons[5] = {};
    CButtonShell* m_Sequence[5] = {};
    CHighlightBtnShell* m_Back = nullptr;
    BYTE m_Value;
    int m_TourStep = 0;
    CursorGlide m_Glide;
    ShowAnimate* m_TourPicture = nullptr;    // owned
    AnimatedText* m_TourBody = nullptr;      // owned
    AnimatedText* m_TourHeadline = nullptr;  // owned
    ShowAnimate* m_Trophies[6] = {};         // owned
    CareerPlayer* m_Golfer = nullptr;
};
