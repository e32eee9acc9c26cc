#pragma once
// The team tour's opponent picker of the results screens: a pop-up that lists the teams of the
// career golfer's team tour in ladder order (his own team left out) to choose an opponent from;
// OK takes the chosen team, Cancel none. On opening it shows the team tour's help page about
// choosing an opponent; the team tour screens stand above the results screens and hand in the
// maker of that page.
#include <vector>

#include <boost/function.hpp>

#include "shell/DialogScreen.h"

class AnimatedText;
class CHighlightBtnShell;
class CListBoxShell;
class ShowAnimate;

class CInvitePlayerShell : public CDialogScreen {
public:
    // Makes the team tour's help page (a dialog of the owner, not yet added).
    using HelpMaker = boost::function<CShell*(CShell* owner, int page)>;
    static void SetHelpMaker(const HelpMaker& maker);
    // The help page the picker shows.
    static constexpr int HelpPage = 5;
    // The command of its Cancel button (OK runs the dialog's accept).
    static constexpr int CancelCommand = 29496;

    explicit CInvitePlayerShell(CShell* owner);
    ~CInvitePlayerShell() override;

    void Enter() override;
    unsigned Process() override;
    bool OnAccept() override;

    // The team chosen by OK; -1 before, or when the picker was cancelled.
    int GetChosenTeam() const { return m_Chosen; }
    // The teams of the list, line by line.
    const std::vector<int>& GetTeams() const { return m_Teams; }
    CListBoxShell* GetList() const { return m_List; }
    CShell* GetHelp() const { return m_Help; }

private:
    void FillTeams();

    std::vector<int> m_Teams;
    int m_Chosen = -1;
    CListBoxShell* m_List = nullptr;      // a child
    CHighlightBtnShell* m_Ok = nullptr;   // a child
    CHighlightBtnShell* m_Cancel = nullptr;
    CShell* m_Help = nullptr;             // a child while it is open
    ShowAnimate* m_Panel = nullptr;       // owned
    AnimatedText* m_Title = nullptr;      // owned
};
