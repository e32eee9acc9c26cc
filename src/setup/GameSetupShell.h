#pragma once
// The game set-up page (screen 156): a drop-down box of the fourteen game types with the chosen
// type's description, three radio buttons that pick the option tab shown (settings, advanced,
// side games) and the option tabs. Forward leads to who's playing (to the course page in a
// network game), back to the main menu (to the create-game page in a network game).
//
// The option tabs are children of the page. Each builds its drawables and controls once when
// the page adds it and shows them only while it is the page's active tab; its controls report
// to the tab. Accept applies the settings, skins, skills and side-games tabs whatever the row.
#include "interfaces/AnimContainer.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/GameSettings.h"
#include "shell/FwdBkScreen.h"
#include "shell/controls/AnimatedControlShell.h"

class AnimatedText;
class CNoSettingsTab;
class ComboBoxShell;
class CRadioButtonShell;
class CStandardAdvancedTab;
class CStandardSettingsTab;
class CSideGamesTab;
class CSkillsAdvancedTab;
class CSkinsAdvancedTab;
class ShowAnimate;
class TabShell;

constexpr int GameSetupCmd_Settings = 2070;
constexpr int GameSetupCmd_Advanced = 2067;
constexpr int GameSetupCmd_SideGames = 2072;
constexpr int GameSetupCmd_GameType = 29601;

// What the advanced button shows for a game type.
enum GameTypeAdvanced : int { GameTypeAdvanced_Standard, GameTypeAdvanced_Skins, GameTypeAdvanced_Skills };

// One row of the game-type box.
struct GameTypeRow {
    DWORD BoxText;
    TYPEOFPLAY Code;
    DWORD Description;
    bool Tour;
    bool Holes;
    bool Mulligans;
    bool Gimme;
    GameTypeAdvanced Advanced;
    bool SideGames;
    bool PickUp;
    bool SuddenDeath;
};

constexpr int GameTypeRowCount = 14;
// The row (0 to 13); null outside.
const GameTypeRow* GetGameTypeRow(int row);
// The row whose type of play is the code; -1 for a code no row offers.
int GameTypeRowOf(int typeOfPlay);
// The largest wager the money boxes of the option tabs take.
int GetMaxWager();

class GameSetupShell : public CFwdBkScreen {
public:
    explicit GameSetupShell(CShell* owner);
    ~GameSetupShell() override;

    void Enter() override;
    unsigned Process() override;
    // Applies the tabs, saves the defaults, then sets what a round of the type needs.
    bool OnAccept() override;
    // Puts the tour groups back and saves the defaults.
    bool OnBack() override;
    // Puts the tour groups back; to the main menu.
    bool OnCancel() override;

    // The standard settings tab's tour choice: a tour takes the side games away.
    void ShowSideGamesButton(bool show);

    int GetSelectedRow() const { return m_SelectedRow; }
    TabShell* GetActiveTab() const { return m_ActiveTab; }
    ComboBoxShell* GetGameTypeBox() const { return m_GameTypeBox; }
    CRadioButtonShell* GetSettingsButton() const { return m_SettingsButton; }
    CRadioButtonShell* GetAdvancedButton() const { return m_AdvancedButton; }
    CRadioButtonShell* GetSideGamesButton() const { return m_SideGamesButton; }
    CStandardSettingsTab* GetSettingsTab() const { return m_SettingsTab; }
    CStandardAdvancedTab* GetAdvancedTab() const { return m_AdvancedTab; }
    CNoSettingsTab* GetNoSettingsTab() const { return m_NoSettingsTab; }
    CSkinsAdvancedTab* GetSkinsTab() const { return m_SkinsTab; }
    CSkillsAdvancedTab* GetSkillsTab() const { return m_SkillsTab; }
    CSideGamesTab* GetSideGamesTab() const { return m_SideGamesTab; }

    // The enabling of buttons and lists that the selected row asks for.
    void UpdateTabButtons();
    void ApplyGameTypeSelection();

private:
    void BuildControls();
    CRadioButtonShell* MakeRadioButton(int command, CPoint position, int width, int frenchWidth, DWORD up, DWORD down,
                                       ButtonState state, int help);
    void SelectRowForGameType();
    // Deactivates the active tab and activates the tab (none: no tab is shown).
    void SwitchTab(TabShell* tab);
    void ShowSettingsTab();
    void ShowAdvancedTab();
    void ShowSideGamesTab();
    void ShowAdvancedExtras(bool show);
    void HideGameTypeBox();
    void ShowGameTypeBox();
    // The tab the advanced button shows for the selected row.
    TabShell* AdvancedTabForRow() const;

    CGameSettings* m_Settings = nullptr;
    CStandardSettingsTab* m_SettingsTab = nullptr;
    ShowAnimate* m_RadioPanel = nullptr; // owned
    AnimatedText* m_GameTypeLabel = nullptr; // owned
    ComboBoxShell* m_GameTypeBox = nullptr;
    CRadioButtonShell* m_SettingsButton = nullptr;
    CRadioButtonShell* m_AdvancedButton = nullptr;
    CRadioButtonShell* m_SideGamesButton = nullptr;
    ControlGroupCell m_RadioGroup = nullptr;
    CNoSettingsTab* m_NoSettingsTab = nullptr;
    CStandardAdvancedTab* m_AdvancedTab = nullptr;
    CSkinsAdvancedTab* m_SkinsTab = nullptr;
    CSkillsAdvancedTab* m_SkillsTab = nullptr;
    CSideGamesTab* m_SideGamesTab = nullptr;
    int m_SelectedRow = -1;
    TabShell* m_ActiveTab = nullptr;
    AnimContainer m_RadioContainer;
    AnimContainer m_GameTypeContainer;
};
