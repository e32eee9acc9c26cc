#pragma once
// The two tab pages of the team mode screen: the ladder of every team with its captain and
// country, and the team's cheque register with a running balance. Both only show.
#include <string>
#include <vector>

#include "interfaces/CareerCommand.h"
#include "shell/TabShell.h"

class AnimatedText;
class CListBoxShell;
class ShowAnimate;

class TeamLadderTab : public TabShell {
public:
    TeamLadderTab(CDialogScreen* owner, const CRect& rect, TeamTourCommand* command);
    ~TeamLadderTab() override;

    unsigned Process() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;

    void FillLadder();
    // The lines of the left (0) and right (1) lists.
    const std::vector<std::string>& GetLines(int side) const { return m_Lines[side == 0 ? 0 : 1]; }
    CListBoxShell* GetList(int side) const { return m_Lists[side == 0 ? 0 : 1]; }

private:
    AnimatedText* m_Headers[6] = {};
    AnimatedText* m_Titles[2] = {};
    ShowAnimate* m_Background = nullptr;
    CListBoxShell* m_Lists[2] = {};
    TeamTourCommand* m_Command; // the owner's
    std::vector<std::string> m_Lines[2];
};

class TeamFinanceTab : public TabShell {
public:
    TeamFinanceTab(CDialogScreen* owner, const CRect& rect);
    ~TeamFinanceTab() override;

    unsigned Process() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;

    void FillFinanceList();
    const std::vector<std::string>& GetLines() const { return m_Lines; }
    CListBoxShell* GetList() const { return m_List; }

private:
    ShowAnimate* m_Background = nullptr;
    ShowAnimate* m_Frame = nullptr;
    AnimatedText* m_Title = nullptr;
    AnimatedText* m_Headers[6] = {};
    CListBoxShell* m_List = nullptr;
    TeamTourCommand m_Command;
    std::vector<std::string> m_Lines;
};
