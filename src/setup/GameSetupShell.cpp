/*
 * Runs the page on which a round's game type and options are picked. Enter reloads the saved
 * defaults, builds the game-type box, the three radio buttons and the option tabs, and queues a
 * game-type state. Process turns each queued state into work: a radio button switches the tab and
 * slides the box in or out, while a new game type updates the selected row, the enabled controls
 * and the shared settings. The selected row links the parts, since the table, the choice of
 * advanced tab and the side-games button all go by it. Accepting gathers the tabs' values, saves
 * them as defaults and only then makes the changes meant for this round alone.
 */
#include "setup/GameSetupShell.h"

#include "app/ScreenIds.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Input.h"
#include "setup/SetupDrawables.h"
#include "setup/SideGamesTab.h"
#include "setup/SkillsAdvancedTab.h"
#include "setup/SkinsAdvancedTab.h"
#include "setup/StandardAdvancedTab.h"
#include "setup/StandardSettingsTab.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/RadioButtonShell.h"
#include "shell/ProgramCursor.h"

namespace {

// The position of a row is its number in the drop-down box, and UpdateTabButtons and
// ShowSideGamesButton test those numbers directly, so moving or inserting a row means changing
// their conditions too. Row number and type code are different things: row 5 holds TypeOfPlay_3,
// for example. Use GameTypeRowOf to get from a code to a row.
constexpr GameTypeRow GameTypeRows[GameTypeRowCount] = {
    // box text, code, description, tour, holes, mulligans, gimme, advanced, side games, pick-up, sudden death
    {30042, TypeOfPlay_1, 29702, true, true, true, true, GameTypeAdvanced_Standard, true, false, true},
    {30043, TypeOfPlay_2, 29703, false, true, true, true, GameTypeAdvanced_Standard, true, true, true},
    {30044, TypeOfPlay_Skins, 29704, false, true, true, true, GameTypeAdvanced_Skins, false, true, true},
    {30045, TypeOfPlay_SkillsCompetition, 29705, false, false, false, false, GameTypeAdvanced_Skills, false, false,
     false},
    {30047, TypeOfPlay_Shootout, 29707, false, false, false, true, GameTypeAdvanced_Standard, true, true, false},
    {30048, TypeOfPlay_3, 29708, true, true, true, true, GameTypeAdvanced_Standard, true, false, true},
    {30049, TypeOfPlay_10, 29709, false, true, false, false, GameTypeAdvanced_Standard, true, true, true},
    {30050, TypeOfPlay_11, 29710, false, true, false, false, GameTypeAdvanced_Standard, true, true, true},
    {30051, TypeOfPlay_12, 29711, false, true, false, false, GameTypeAdvanced_Standard, true, true, true},
    {30052, TypeOfPlay_8, 29712, true, true, false, false, GameTypeAdvanced_Standard, true, false, true},
    {30053, TypeOfPlay_9, 29713, true, true, false, false, GameTypeAdvanced_Standard, true, false, true},
    {30054, TypeOfPlay_4, 29714, true, true, true, true, GameTypeAdvanced_Standard, true, false, true},
    {30055, TypeOfPlay_5, 29715, false, true, true, true, GameTypeAdvanced_Standard, true, true, true},
    {30056, TypeOfPlay_6, 29716, true, true, true, true, GameTypeAdvanced_Standard, true, false, true},
};

constexpr DWORD Picture_RadioPanel = 1491;
constexpr DWORD Text_GameSetupTitle = 30057;
constexpr int GameSetupBackground = 1005;
constexpr int GameSetupDepth = 35;
constexpr int GameSetupControlDepth = 36;
constexpr int SlideMs = 500;
const CPoint RadioPoint(260, 466);
const CPoint GameTypePoint(428, 143);

// The settings object is shared by the whole program and isn't owned here. Callers test the
// pointer before using it.
CGameSettings* GameSetupSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

} // namespace

// The range check lets callers pass m_SelectedRow as it is, including the -1 it holds before the
// first game type has been processed.
const GameTypeRow* GetGameTypeRow(int row) {
    return row >= 0 && row < GameTypeRowCount ? &GameTypeRows[row] : nullptr;
}

int GameTypeRowOf(int typeOfPlay) {
    for (int row = 0; row < GameTypeRowCount; ++row)
        if (GameTypeRows[row].Code == typeOfPlay)
            return row;
    return -1;
}

// The first rule that fits decides: a network game has a fixed limit whatever the golfer, then a
// career golfer's limit grows with his progress, and anyone else, or no golfer at all, gets 40000.
// Each progress limit is exclusive, so 19 gives 4500 while 20 already gives 18000, and 80 or more
// gives 50000.
int GetMaxWager() {
    CGameSettings* settings = GameSetupSettings();
    if (settings && settings->IsRemoteGame())
        return 18000;
    PlayerCommand golfer;
    CPlayer* player = golfer.GetPlayer();
    if (player && player->IsCareerPlayer()) {
        // A golfer who says he is a career player but isn't a CareerPlayer object counts as
        // progress 0 and so gets the lowest limit.
        const auto* career = dynamic_cast<const CareerPlayer*>(player);
        const int progress = career ? career->GetGameProgress() : 0;
        if (progress < 20)
            return 4500;
        if (progress < 40)
            return 18000;
        if (progress < 60)
            return 40000;
        if (progress < 80)
            return 45000;
        return 50000;
    }
    return 40000;
}

GameSetupShell::GameSetupShell(CShell* owner)
    : CFwdBkScreen(owner, GameSetupBackground, Text_GameSetupTitle, CRect(0, 0, 1024, 768), true, true) {
    // The cursor stays hidden while the page is built; the last line of Enter shows it again.
    HideCursorFully();
    m_Settings = GameSetupSettings();
}

// The containers hold pointers to the panel and the label, so they are emptied before those two
// are deleted. Each drawable is also taken out of the animation list before its delete, or the
// list would keep a dead pointer. The null tests cover a page destroyed before Enter ran.
GameSetupShell::~GameSetupShell() {
    m_RadioContainer.Clear();
    m_GameTypeContainer.Clear();
    if (m_RadioPanel) {
        RemoveAnimation(m_RadioPanel);
        delete m_RadioPanel;
    }
    if (m_GameTypeLabel) {
        RemoveAnimation(m_GameTypeLabel);
        delete m_GameTypeLabel;
    }
}

void GameSetupShell::Enter() {
    CFwdBkScreen::Enter();
    const DWORD start = GetAccurateTickCount();

    m_RadioPanel = setupui::MakePicture(this, Picture_RadioPanel, 0, 0, GameSetupDepth);
    ShowAnimation(m_RadioPanel);

    // The options come back from the saved defaults each time; the game kind stays, and in a
    // network game so do the forced difficulty and control method.
    if (m_Settings) {
        // These values are read before the load below overwrites them. The type of play isn't
        // kept, so SelectRowForGameType goes by whatever the settings hold after loading.
        const PLAYGOLFTYPE kind = m_Settings->GameType();
        const bool remote = m_Settings->IsRemoteGame();
        const DifficultyLevel difficulty = m_Settings->DifficultySetting();
        const DWORD method = m_Settings->ControlMethod();
        m_Settings->LoadDefaultGameSettings();
        m_Settings->RandomizePinPlacements();
        m_Settings->GameType(kind);
        if (remote) {
            m_Settings->DifficultySetting(difficulty);
            m_Settings->ControlMethod(method);
        }
        m_Settings->UserMode(static_cast<USERMODE>(1));
    }

    m_GameTypeBox = CreateComboBox(this, 3, 3, GameSetupCmd_GameType, 533, 132, 1.0f, 1.0f, false, true);
    if (m_GameTypeBox) {
        m_GameTypeBox->SetHelpTextId(20010);
        m_GameTypeBox->SetSortOrder(static_cast<SortOrder>(GameSetupControlDepth));
        // One line is added for each table row, in table order, because Process uses the box's
        // selection as an index into the table.
        for (const GameTypeRow& row : GameTypeRows)
            m_GameTypeBox->AnimatedList::AddString(row.BoxText);
        // Row 0 is the fallback. It stays selected when SelectRowForGameType finds no row for the
        // current type of play.
        m_GameTypeBox->SetSelection(0, true);
        AddControl(m_GameTypeBox);
    }

    m_GameTypeLabel = setupui::MakeText(this, GameSetupCmd_GameType, nullptr, CRect(428, 143, 525, 155), 12, 38, 0xFFFFFF,
                                        GameSetupControlDepth);
    ShowAnimation(m_GameTypeLabel);

    // This comes after the defaults are loaded, as the tabs are handed the settings when they are
    // made, and before the containers below are filled with the buttons it creates.
    BuildControls();

    SelectRowForGameType();
    // The first Process call picks this state up, reads the selection into m_SelectedRow and opens
    // the settings tab. Until then the row is -1 and no tab is active.
    AddState(GameSetupCmd_GameType);

    m_RadioContainer.SetPoint(setupui::Scaled(this, RadioPoint.x, RadioPoint.y));
    m_RadioContainer.AddAnimation(m_RadioPanel);
    m_RadioContainer.AddAnimation(m_SettingsButton);
    m_RadioContainer.AddAnimation(m_AdvancedButton);
    m_RadioContainer.AddAnimation(m_SideGamesButton);
    // The slide runs from the point given near the end of the call to the coordinates at its
    // start, here from the top left corner to the panel's place. The game-type box comes in from
    // the opposite corner.
    m_RadioContainer.MoveAnim(ScaleX(RadioPoint.x), ScaleY(RadioPoint.y), 0, SlideMs, CPoint(0, 0), {}, false);
    m_GameTypeContainer.SetPoint(setupui::Scaled(this, GameTypePoint.x, GameTypePoint.y));
    m_GameTypeContainer.AddAnimation(m_GameTypeLabel);
    if (m_GameTypeBox)
        m_GameTypeContainer.AddAnimation(m_GameTypeBox);
    m_GameTypeContainer.MoveAnim(ScaleX(GameTypePoint.x), ScaleY(GameTypePoint.y), 0, SlideMs,
                                 setupui::Scaled(this, 1024, 768), {}, false);

    // A golfer without a handicap cannot play with handicaps.
    PlayerCommand golfer;
    // A negative handicap stands for none. Only the first golfer is looked at, and the test
    // follows the loading of the defaults because those could have switched handicaps on again.
    PlayerReference* first = golfer.GetPlayerRefFromKernel(0);
    if (m_Settings && first && first->GetPlayer() && first->GetPlayer()->GetHandicap() < 0)
        m_Settings->UseHandicap(false);

    TypedDebugStrings::GetInstance()->Log(0, "Game setup load stuff: %d\n",
                                          static_cast<int>(GetAccurateTickCount() - start));
    ShowCursorFully();
}

// Builds one tab button with its caption and adds it to the page. The wider French size is used
// only when the install language is 1 and a size is given: the settings button grows from 114 to
// 144, while the advanced button passes 0 and stays at 120.
CRadioButtonShell* GameSetupShell::MakeRadioButton(int command, CPoint position, int width, int frenchWidth, DWORD up,
                                                   DWORD down, ButtonState state, int help) {
    const int w = GetInstallLanguage() == 1 && frenchWidth ? frenchWidth : width;
    auto* info = new ButtonInfo(GetBmpInstance(), command, setupui::Scaled(this, position.x, position.y),
                                CRect(0, 0, w, 21), up, down, 0, state);
    // The tab's name stands on the button, light on the dark panel.
    const CRect place(info->Position, CSize(w, 21));
    // The command number also serves as the caption's text id, so changing a button's command
    // changes the words on it.
    auto* label = new TextInfo(static_cast<DWORD>(command), place, 12, 0x25, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    // All the tab buttons are given the address of the same m_RadioGroup cell, which is what ties
    // them into one group.
    auto* button = new CRadioButtonShell(this, info, &m_RadioGroup, label, 1.0f, 1.0f, 0);
    button->SetHelpTextId(help);
    AddControl(button);
    return button;
}

// Animations are paused while the buttons and tabs are added and resumed at the end, so an early
// return put in between would leave them paused. UpdateTabButtons uses the buttons without a null
// test and so relies on this having run.
void GameSetupShell::BuildControls() {
    PauseAnimations();
    m_SettingsButton = MakeRadioButton(GameSetupCmd_Settings, CPoint(34, 160), 114, 144, 2070, 2069,
                                       ButtonState_Down, 20011);
    m_AdvancedButton = MakeRadioButton(GameSetupCmd_Advanced, CPoint(34, 239), 120, 0, 2067, 2066, ButtonState_Up,
                                       20012);
    m_SideGamesButton = MakeRadioButton(GameSetupCmd_SideGames, CPoint(34, 319), 139, 209, 2072, 2071,
                                        ButtonState_Up, 20038);

    const CRect page(0, 0, 1024, 768);
    m_NoSettingsTab = new CNoSettingsTab(this, m_Settings, page);
    AddChild(m_NoSettingsTab);
    m_SettingsTab = new CStandardSettingsTab(this, m_Settings, page);
    AddChild(m_SettingsTab);
    m_AdvancedTab = new CStandardAdvancedTab(this, m_Settings, page);
    AddChild(m_AdvancedTab);
    m_SkinsTab = new CSkinsAdvancedTab(this, m_Settings, page);
    AddChild(m_SkinsTab);
    m_SkillsTab = new CSkillsAdvancedTab(this, m_Settings, page);
    AddChild(m_SkillsTab);
    m_SideGamesTab = new CSideGamesTab(this, m_Settings, page);
    AddChild(m_SideGamesTab);
    PlayAnimations();
}

// Skins and skills have tabs of their own. Any other row, and no row at all, falls back to the
// standard advanced tab.
TabShell* GameSetupShell::AdvancedTabForRow() const {
    const GameTypeRow* row = GetGameTypeRow(m_SelectedRow);
    if (row && row->Advanced == GameTypeAdvanced_Skins)
        return m_SkinsTab;
    if (row && row->Advanced == GameTypeAdvanced_Skills)
        return m_SkillsTab;
    return m_AdvancedTab;
}

// Acts on the page's own states first and then always passes on to the base, which handles the
// rest. A state that isn't listed here goes through untouched.
unsigned GameSetupShell::Process() {
    switch (GetState()) {
    case GameSetupCmd_Settings:
        ShowSettingsTab();
        ShowGameTypeBox();
        break;
    case GameSetupCmd_Advanced:
        // The tab is activated before its extra options are shown; both calls pick the tab from
        // the same selected row.
        ShowAdvancedTab();
        ShowAdvancedExtras(true);
        HideGameTypeBox();
        break;
    case GameSetupCmd_SideGames:
        ShowSideGamesTab();
        HideGameTypeBox();
        break;
    case GameSetupCmd_GameType:
        // This is the one place that sets m_SelectedRow, and it must come first because both calls
        // below read it. Without a box the row becomes -1, and ApplyGameTypeSelection then leaves
        // the type of play alone.
        m_SelectedRow = m_GameTypeBox ? m_GameTypeBox->GetSelection(0) : -1;
        UpdateTabButtons();
        ApplyGameTypeSelection();
        break;
    default:
        break;
    }
    return CFwdBkScreen::Process();
}

// The old tab is deactivated before the new one is activated, so two tabs are never up together.
// Passing the tab that is already active closes and reopens it.
void GameSetupShell::SwitchTab(TabShell* tab) {
    if (m_ActiveTab)
        m_ActiveTab->DeactivateTab();
    m_ActiveTab = tab;
    if (m_ActiveTab)
        m_ActiveTab->ActivateTab();
}

void GameSetupShell::ShowSettingsTab() {
    // UpdateTabButtons comes through here on every change of game type, usually with the settings
    // tab already up. Leaving early spares that tab from being closed and opened again.
    if (m_ActiveTab && m_ActiveTab == m_SettingsTab)
        return;
    SwitchTab(m_SettingsTab);
}

void GameSetupShell::ShowAdvancedTab() { SwitchTab(AdvancedTabForRow()); }

void GameSetupShell::ShowSideGamesTab() { SwitchTab(m_SideGamesTab); }

void GameSetupShell::ShowAdvancedExtras(bool show) {
    // The tab comes back as a plain TabShell, so it is compared with each typed member to find the
    // one whose ShowExtraOptions is to be called.
    TabShell* tab = AdvancedTabForRow();
    if (tab && tab == m_SkinsTab)
        m_SkinsTab->ShowExtraOptions(show);
    else if (tab && tab == m_SkillsTab)
        m_SkillsTab->ShowExtraOptions(show);
    else if (tab && tab == m_AdvancedTab)
        m_AdvancedTab->ShowExtraOptions(show);
}

// Slides the label and box from their place to the bottom right corner of the 1024 by 768 page.
// The box is disabled as well, so that it takes no input while another tab is shown.
// ShowGameTypeBox undoes both steps.
void GameSetupShell::HideGameTypeBox() {
    m_GameTypeContainer.MoveAnim(ScaleX(1024), ScaleY(768), 0, SlideMs,
                                 setupui::Scaled(this, GameTypePoint.x, GameTypePoint.y), {}, false);
    if (m_GameTypeBox)
        m_GameTypeBox->Disable();
}

void GameSetupShell::ShowGameTypeBox() {
    if (m_GameTypeBox)
        m_GameTypeBox->Enable();
    m_GameTypeContainer.MoveAnim(ScaleX(GameTypePoint.x), ScaleY(GameTypePoint.y), 0, SlideMs,
                                 setupui::Scaled(this, 1024, 768), {}, false);
}

void GameSetupShell::UpdateTabButtons() {
    const int r = m_SelectedRow;
    const bool remote = m_Settings && m_Settings->IsRemoteGame();
    // A new game type always brings the settings tab back, and the two button states below are set
    // to match it.
    ShowSettingsTab();
    m_SettingsButton->EnableInState(ButtonState_Down);
    m_AdvancedButton->EnableInState(ButtonState_Up);
    AddControl(m_AdvancedButton);
    if (m_SettingsTab) {
        m_SettingsTab->EnableTourList(CStandardSettingsTab::OffersTourChoice(r, remote));
        // These numbers follow the table: row 3 and rows 6 to 10 have neither mulligans nor
        // gimmes, and row 4 has gimmes only. Both lists are set in every branch, so nothing
        // carries over from the row selected before.
        const bool noExtras = r == 3 || (r >= 6 && r <= 10);
        if (noExtras) {
            m_SettingsTab->EnableMulligansList(false);
            m_SettingsTab->EnableGimmeList(false);
        } else if (r == 4) {
            m_SettingsTab->EnableMulligansList(false);
            m_SettingsTab->EnableGimmeList(true);
        } else {
            m_SettingsTab->EnableMulligansList(true);
            m_SettingsTab->EnableGimmeList(true);
        }
    }
    // Skins and skills have no side games. ShowSideGamesButton refuses the same two rows, so a
    // change of the tour choice can't bring the button back for them.
    if (r == 2 || r == 3) {
        m_SideGamesButton->DisableInState(ButtonState_Up);
        HideControl(m_SideGamesButton);
        m_SettingsButton->EnableInState(ButtonState_Down);
        m_AdvancedButton->EnableInState(ButtonState_Up);
    }
    if (m_SettingsTab) {
        m_SettingsTab->EnableHolesList(!(r == 3 || r == 4));
        // This comes after the row rules so that it overrides them: row 0 has just switched the
        // mulligans list on, and a network game switches it off again.
        if (remote)
            m_SettingsTab->EnableMulligansList(false);
    }
}

void GameSetupShell::ApplyGameTypeSelection() {
    if (!m_Settings)
        return;
    const PLAYGOLFTYPE current = m_Settings->GameType();
    // The three network kinds are kept, since the choice of a game type mustn't turn a network
    // game into a local one. Any other kind becomes local.
    const PLAYGOLFTYPE kind =
        current == PlayGolf_Internet || current == PlayGolf_LAN || current == PlayGolf_DirectIP ? current : PlayGolf_Local;
    if (const GameTypeRow* row = GetGameTypeRow(m_SelectedRow)) {
        m_Settings->GameType(kind);
        m_Settings->TypeOfPlay(row->Code);
        if (m_SettingsTab)
            m_SettingsTab->SetDescription(row->Description);
        if (row->Code == TypeOfPlay_SkillsCompetition) {
            // Picking the skills competition starts it with all skills and three attempts;
            // applying the skills tab on accept comes later.
            m_Settings->SingleSkillType(SkillType_All);
            m_Settings->NumSkillAttempts(3);
        }
    }
    // The type is read back from the settings and not from the row, so sudden death still fits the
    // type in force when no valid row is selected.
    const int play = m_Settings->TypeOfPlay();
    m_Settings->SuddenDeath(!(play == TypeOfPlay_Shootout || play == TypeOfPlay_SkillsCompetition));
}

// Moves the box to the row of the type of play already in the settings. A practice game, or a code
// that isn't in the table, leaves the box on row 0.
void GameSetupShell::SelectRowForGameType() {
    if (!m_Settings || m_Settings->GameType() == PlayGolf_Practice || !m_GameTypeBox)
        return;
    const int row = GameTypeRowOf(m_Settings->TypeOfPlay());
    if (row >= 0)
        m_GameTypeBox->SetSelection(row, true);
}

void GameSetupShell::ShowSideGamesButton(bool show) {
    if (m_SelectedRow == 2 || m_SelectedRow == 3 || !m_SideGamesButton)
        return;
    // The button's disabled state is the record of whether side games are on offer, and OnAccept
    // reads it too. Acting only on a real change keeps repeated calls from adding the control
    // twice.
    if (show && m_SideGamesButton->IsDisabled()) {
        m_SideGamesButton->EnableInState(ButtonState_Up);
        AddControl(m_SideGamesButton);
        ShowControl(m_SideGamesButton);
    } else if (!show && !m_SideGamesButton->IsDisabled()) {
        m_SideGamesButton->DisableInState(ButtonState_Up);
        HideControl(m_SideGamesButton);
    }
}

// The order matters here: the tabs write their values first, the defaults are saved next, and the
// changes that belong to this round alone follow the save so that they don't become defaults.
bool GameSetupShell::OnAccept() {
    if (m_SettingsTab)
        m_SettingsTab->ApplySettings();
    if (m_SkinsTab)
        m_SkinsTab->ApplySettings();
    if (m_SkillsTab)
        m_SkillsTab->ApplySettings();
    if (m_SideGamesTab)
        m_SideGamesTab->ApplySettings();
    if (!m_Settings)
        return CFwdBkScreen::OnAccept();
    // This stands before the save, so handicaps are off in the saved defaults as well.
    if (m_Settings->TypeOfPlay() == TypeOfPlay_SkillsCompetition)
        m_Settings->UseHandicap(false);
    m_Settings->SaveDefaultSettings();
    if (m_Settings->IsPracticeGame()) {
        // Practice forces these two values for the round only. The player's own gimme distance and
        // game type have just been saved and come back next time.
        m_Settings->GimmieDistance(0);
        m_Settings->TypeOfPlay(TypeOfPlay_1);
    }
    SetExitCode(m_Settings->IsRemoteGame() ? Screen_CourseSettings : Screen_WhosPlaying);
    m_Settings->AllowSideBets(m_SideGamesButton && !m_SideGamesButton->IsDisabled());
    // Read only now because practice may have replaced the type just above; such a round then
    // counts as TypeOfPlay_1 and gets no pick-up.
    const int play = m_Settings->TypeOfPlay();
    m_Settings->AllowPickup(play == TypeOfPlay_2 || play == TypeOfPlay_5 || play == TypeOfPlay_Skins ||
                            play == TypeOfPlay_10 || play == TypeOfPlay_11 || play == TypeOfPlay_12 ||
                            play == TypeOfPlay_Shootout);
    if (play == TypeOfPlay_Shootout) {
        // Nine holes that end at the 18th at the latest: the first is 2 to 10.
        const int n = random(9);
        m_Settings->FirstHoleNumber(n + 2);
        m_Settings->LastHoleNumber(n + 10);
    } else if (play == TypeOfPlay_SkillsCompetition) {
        m_Settings->FirstHoleNumber(1);
        m_Settings->LastHoleNumber(18);
    }
    return CFwdBkScreen::OnAccept();
}

bool GameSetupShell::OnBack() {
    if (m_SettingsTab)
        m_SettingsTab->RestorePlayers();
    if (m_Settings) {
        // The tabs aren't applied on the way back, but ApplyGameTypeSelection has already written
        // the chosen game type to the settings, so that choice is saved.
        m_Settings->SaveDefaultSettings();
        SetExitCode(m_Settings->IsRemoteGame() ? Screen_CreateGame : Screen_MainMenu);
    } else {
        SetExitCode(Screen_MainMenu);
    }
    return CFwdBkScreen::OnBack();
}

// Cancel leaves as the page base does, with the tour groups back in the golfer lists first.
bool GameSetupShell::OnCancel() {
    if (m_SettingsTab)
        m_SettingsTab->RestorePlayers();
    return CFwdBkScreen::OnCancel();
}
