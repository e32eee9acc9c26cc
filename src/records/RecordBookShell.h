#pragma once
// The record book: a front-end page with six tabs chosen by a column of tab buttons at its left
// edge (overall, tourney and course records, trophy balls, saved games, replays). The page owns
// the tab buttons and the switching; each tab is its own shell.
#include "shell/FwdBkScreen.h"
#include "shell/controls/AnimatedControlShell.h"

class CareerPlayer;
class CRadioButtonShell;
class ShowAnimate;
class TabShell;

// The tab buttons' commands (also their first pictures), tabs 0 to 5.
constexpr int RecordBookCmd_Overall = 2903;
constexpr int RecordBookCmd_Tourney = 2909;
constexpr int RecordBookCmd_Course = 2901;
constexpr int RecordBookCmd_TrophyBalls = 2911;
constexpr int RecordBookCmd_SavedGames = 2907;
constexpr int RecordBookCmd_Replays = 2905;
constexpr int RecordBookTabCount = 6;
constexpr int RecordBookNoTab = 6;

// Where ArrangeTabButtons puts the tab button of the index in a mode (0 opening, 1 plain, 2 the
// tourney tab's views open below its button).
CPoint RecordBookTabTarget(int mode, int index);

class CRecordBookShell : public CFwdBkScreen {
public:
    // The decorations: 0 the page's panel (1477), 1 the tab column's backdrop (1500).
    ShowAnimate* GetDecoration(int index) const { return index == 0 || index == 1 ? m_Decorations[index] : nullptr; }
    // backScreen: the root screen the back button leads to (102 main menu, 106 who's playing).
    CRecordBookShell(CShell* owner, int backScreen, int firstTab);
    ~CRecordBookShell() override;

    void Enter() override;
    unsigned Process() override;
    void AddForwardButton(int) override {}
    void AddBackButton(int unused) override;

    // Shows the tab of the index; the shown tab again changes nothing.
    void SelectTab(int index);
    void ArrangeTabButtons(int mode);

    int GetCurrentIndex() const { return m_CurrentIndex; }
    bool OffersSavedGames() const { return m_SavedGamesOffered; }
    TabShell* GetTab(int index) const { return index >= 0 && index < RecordBookTabCount ? m_Tabs[index] : nullptr; }
    TabShell* GetCurrentTab() const { return m_CurrentTab; }
    CRadioButtonShell* GetTabButton(int index) const {
        return index >= 0 && index < RecordBookTabCount ? m_TabButtons[index] : nullptr;
    }
    // The career golfer of the record book (null without one).
    static CareerPlayer* FindCareerGolfer();

private:
    void CreateTabButtons();

    int m_FirstTab;
    int m_CurrentIndex = RecordBookNoTab;
    bool m_SavedGamesOffered;
    CRadioButtonShell* m_TabButtons[RecordBookTabCount] = {}; // children
    ControlGroupCell m_TabGroup = nullptr;
    TabShell* m_Tabs[RecordBookTabCount] = {}; // children
    TabShell* m_CurrentTab = nullptr;
    ShowAnimate* m_Decorations[2] = {}; // owned: 1477 and 1500
};
