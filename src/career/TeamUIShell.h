#pragma once
// The team tour's control screen: the tour's raw data in one list (events, ladder, teams, the
// user's finances) and the user's own team, whose members can be made human or computer,
// active or inactive, or released. The selected event can be reset, launched as a team event,
// or simulated with a forced win or loss, and the ladder shuffled. Built for root screen 246;
// nothing in the menus opens it. Its headings are plain English, as a tool screen's are.
#include <set>

#include "interfaces/CareerCommand.h"
#include "shell/FwdBkScreen.h"

class AnimatedText;
class CAnimatedControlShell;
class CareerPlayer;
class CheckBoxShell;
class CHighlightBtnShell;
class CListBoxShell;
class ComboBoxShell;
class ShowAnimate;

class TeamUIShell : public CFwdBkScreen {
public:
    static constexpr int Cmd_Events = 31610;
    static constexpr int Cmd_Ladder = 31608;
    static constexpr int Cmd_Teams = 31609;
    static constexpr int Cmd_Funds = 31612;
    static constexpr int Cmd_MyTeam = 31613;
    static constexpr int Cmd_Shuffle = 31611;
    static constexpr int Cmd_Reset = 31614;
    static constexpr int Cmd_Simulate = 31618;
    static constexpr int Cmd_List = 28888;
    static constexpr int Cmd_RoundLength = 29641;
    static constexpr int Cmd_ForceWin = 9998;
    static constexpr int Cmd_ForceLoss = 9999;
    static constexpr int Cmd_Human = 1024;   // + row
    static constexpr int Cmd_Active = 1028;  // + row
    static constexpr int Cmd_Release = 1032; // + row
    static constexpr int Rows = 4;

    enum View { View_None, View_Events, View_Ladder, View_Teams, View_Funds, View_MyTeam };

    explicit TeamUIShell(CShell* owner);
    ~TeamUIShell() override;
    TeamUIShell(const TeamUIShell&) = delete;
    TeamUIShell& operator=(const TeamUIShell&) = delete;

    void Enter() override;
    unsigned Process() override;
    bool OnMouse(MouseInput* input) override;
    bool OnAccept() override;
    bool OnBack() override;

    void ClearView();
    void ShowEvents();
    void ShowLadderOrder();
    void ShowTeams();
    void ShowFunds();
    void ShowMyTeam();
    bool HasTeam();
    int GetPlayerTeamId();
    void ResetSelectedEvent();
    bool LaunchTeamEvent();

    // A simulated event's verdict: a forced win comes first, then a forced loss, then the place.
    static bool SimulatedWin(int position, bool forceWin, bool forceLoss);
    // The holes of a round-length item (0 to 4) for a random draw.
    static void RoundLengthHoles(int item, int draw, int& first, int& last);

    // For the tests.
    View GetView() const { return m_View; }
    int GetSelectedEvent() const { return m_SelectedEvent; }
    CListBoxShell* GetList() const { return m_List; }
    ComboBoxShell* GetRoundLength() const { return m_RoundLength; }
    AnimatedText* GetViewHeading() const { return m_ViewHeading; }
    AnimatedText* GetRowName(int row) const { return row >= 0 && row < Rows ? m_RowNames[row] : nullptr; }
    CheckBoxShell* GetHumanBox(int row) const { return row >= 0 && row < Rows ? m_HumanBoxes[row] : nullptr; }
    CheckBoxShell* GetActiveBox(int row) const { return row >= 0 && row < Rows ? m_ActiveBoxes[row] : nullptr; }
    CHighlightBtnShell* GetReleaseButton(int row) const {
        return row >= 0 && row < Rows ? m_ReleaseButtons[row] : nullptr;
    }
    int GetRowPlayer(int row) const { return row >= 0 && row < Rows ? m_RowPlayers[row] : -1; }
    TeamTourCommand& GetCommand() { return m_Command; }

private:
    AnimatedText* MakeText(const char* text, const CRect& rect, int size, unsigned format, DWORD colour);
    CheckBoxShell* MakeBox(int command, const CRect& rect);
    // A control on the page again, or taken off it (kept, not deleted).
    void Attach(CAnimatedControlShell* control);
    void Detach(CAnimatedControlShell* control);
    void ShowList();
    void AddLine(const std::string& line);
    void ReleaseRow(int row);
    void SetRowMember(int row, int command);
    CareerPlayer* CareerGolfer();

    TeamTourCommand m_Command;
    CListBoxShell* m_List = nullptr;
    AnimatedText* m_ViewHeading = nullptr;
    ShowAnimate* m_Pictures[2] = {};
    CHighlightBtnShell* m_Buttons[8] = {};
    ComboBoxShell* m_RoundLength = nullptr;
    CheckBoxShell* m_ForceWinBox = nullptr;
    CheckBoxShell* m_ForceLossBox = nullptr;
    AnimatedText* m_RowNames[Rows] = {};
    CheckBoxShell* m_HumanBoxes[Rows] = {};
    CheckBoxShell* m_ActiveBoxes[Rows] = {};
    CHighlightBtnShell* m_ReleaseButtons[Rows] = {};
    // The player id each row shows (-1: none); the row's commands act on it.
    int m_RowPlayers[Rows] = {-1, -1, -1, -1};
    AnimatedText* m_Headings[3] = {};
    std::set<CAnimatedControlShell*> m_Detached; // off the page: owned here
    int m_SelectedEvent = 0;
    View m_View = View_None;
    bool m_EventsShown = false;
    bool m_Simulate = false;
    bool m_ForceWin = false;
    bool m_ForceLoss = false;
};
