#pragma once
// The team tour's team page: the career golfer's team as up to four picture columns with the
// team's money and cohesion, and the attributes of the golfer whose picture is selected. Mode 0
// is the line-up before an event (who plays, who is played by the computer) and starts it;
// mode 1 greets a golfer who joined; mode 2 offers to take the beaten team's first golfer after
// a won event; mode 3 is the page reached from the hub and from create-a-player.
#include <string>
#include <vector>

#include "interfaces/CareerCommand.h"
#include "interfaces/PlayerReference.h"
#include "shell/FwdBkScreen.h"

class AnimatedText;
class CareerPlayer;
class CButtonShell;
class CHighlightBtnShell;
class CheckBoxShell;
class ProgressBar;
class ShowAnimate;

enum TeamFaceMode : int { TeamFace_LineUp = 0, TeamFace_Joined = 1, TeamFace_Won = 2, TeamFace_Team = 3 };

class CTeamFaceShell : public CFwdBkScreen {
public:
    CTeamFaceShell(CShell* owner, int mode, bool charge = true);
    ~CTeamFaceShell() override;

    void Enter() override;
    unsigned Process() override;
    bool OnAccept() override;
    bool OnBack() override;
    void AddForwardButton(int unused) override;
    void AddBackButton(int unused) override;

    // Starts the current event of the team tour with the line-up; false (the page stays) when
    // it cannot start.
    bool LaunchTeamEvent();
    // With the career golfer's team selected: whether as many of team positions 0-3 are active
    // as the event has opponents (else a box with the difference).
    bool CheckActivePlayers();

    // The box of a line-up of the count against the event's number (0: it fits); the difference
    // to show.
    static unsigned LineUpText(int count, int wanted, int& difference);
    // The computer golfers' difficulty from the two ladder places.
    static int DifficultyForGap(int ownPosition, int opponentPosition);
    // Whether a purse pays a cost (a negative purse never does).
    static bool PurseCovers(int purse, int cost);
    // The file of a team golfer's picture: the install's, else the one the build drew, else
    // the tour's default picture.
    static std::string TeamPicture(const std::string& path);

    // Where a mode's page leads and which buttons it has: the screen after accept (after a
    // started event for the line-up) and after back; the forward button (0 none, 1 the page's
    // own, 2 the play button) and the back button (0 none, 1 the page's own, else the text
    // button's number).
    struct ModeRoad {
        int Accept, Back, Forward, BackButton;
    };
    static ModeRoad RoadOfMode(int mode);

    int GetMode() const { return m_Mode; }
    bool IsLaunched() const { return m_Launched; }
    CButtonShell* GetPicture(int column) const { return Column(column) ? m_Pictures[column] : nullptr; }
    CheckBoxShell* GetActiveBox(int column) const { return Column(column) ? m_ActiveBoxes[column] : nullptr; }
    CheckBoxShell* GetControlBox(int column) const { return Column(column) ? m_ControlBoxes[column] : nullptr; }
    CHighlightBtnShell* GetPickButton(int column) const { return Column(column) ? m_PickButtons[column] : nullptr; }
    CHighlightBtnShell* GetTextButton() const { return m_TextButton; }
    ProgressBar* GetAttributeBar(int k) const { return k >= 0 && k < 5 ? m_Bars[k] : nullptr; }
    // The number beside an attribute's bar.
    AnimatedText* GetAttributeValue(int k) const { return k >= 0 && k < 5 ? m_BarValues[k] : nullptr; }
    ProgressBar* GetCohesionBar() const { return m_CohesionBar; }
    AnimatedText* GetNameHeader(int column) const { return Column(column) ? m_Names[column] : nullptr; }
    AnimatedText* GetPurseLine() const { return m_PurseLine; }
    AnimatedText* GetCostLine() const { return m_CostLine; }
    // The golfer of a column; null for a member whose file did not load.
    CPlayer* GetRosterGolfer(int column) const;
    int GetRosterSize() const { return static_cast<int>(m_Roster.size()); }
    TeamTourCommand& GetCommand() { return m_Command; }

private:
    static bool Column(int column) { return column >= 0 && column < 4; }
    void LoadRoster();
    void CreateMemberColumns();
    void CreateFirstColumn();
    void CreateTeamPanel();
    void ShowSpecialAbilities();
    void ShowAttributes(int column);
    void PickMember(int column);
    int GetWonPlayerId();
    // Takes a control off the page, kept for the destructor.
    void Detach(CShell* control);
    CheckBoxShell* MakeBox(int command, const CRect& rect, unsigned label, bool checked);

    TeamTourCommand m_Command;
    AnimatedText* m_Names[4] = {};
    AnimatedText* m_AbilityNames[4] = {};
    AnimatedText* m_AbilityLabels[4] = {};
    CButtonShell* m_Pictures[4] = {};
    CheckBoxShell* m_ActiveBoxes[4] = {};
    CheckBoxShell* m_ControlBoxes[4] = {};
    CHighlightBtnShell* m_PickButtons[4] = {};
    CHighlightBtnShell* m_TextButton = nullptr;
    CShell* m_PictureGroup = nullptr; // the picture buttons' group cell
    ShowAnimate* m_PagePicture = nullptr;
    ShowAnimate* m_Background = nullptr;
    ProgressBar* m_Bars[5] = {};
    AnimatedText* m_BarLabels[5] = {};
    AnimatedText* m_BarValues[5] = {};
    ProgressBar* m_CohesionBar = nullptr;
    // One entry per column; null where a member's file did not load.
    std::vector<PlayerReference*> m_Roster;
    bool m_OwnsFirst = false;
    AnimatedText* m_Caption = nullptr;
    int m_Mode;
    ShowAnimate* m_PanelPictures[2] = {};
    AnimatedText* m_PanelTitle = nullptr;
    AnimatedText* m_PurseLine = nullptr;
    AnimatedText* m_CostLine = nullptr;
    bool m_Launched = false;
    bool m_Charge;
    CareerPlayer* m_Golfer = nullptr;
    bool m_Built = false;
    std::vector<CShell*> m_Detached; // owned: controls taken off the page
};
