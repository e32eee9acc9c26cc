#pragma once
// The side-bets tab of the game set-up page: for each of the 13 side games its name, an amount
// box and an on/off box. Ten games are capped at a tenth of the largest wager, the three games
// over a stretch of holes (front nine, back nine, full round) at half of it. Amounts and flags
// are written into the settings when the page is accepted.
#include <string>

#include "interfaces/AnimContainer.h"
#include "interfaces/GameSettings.h"
#include "shell/TabShell.h"

class AnimatedText;
class CEditTextShell;
class CheckBoxShell;
class ShowAnimate;

// A side game's row on the tab.
struct SideGameRow {
    BET_TYPES Bet;
    int Command;        // also the row's label text
    bool Half;          // capped at half the largest wager, else at a tenth
    bool RightColumn;
    int Top;            // the row's top in design units
    int BoxHelp;
    int FieldHelp;
};

// The row of a bet type; null outside the 13.
const SideGameRow* GetSideGameRow(BET_TYPES bet);
// A row's cap for the largest wager.
int SideGameCap(const SideGameRow& row, int maxWager);
// The amount a row's text stores: its money value, 0 for an empty text, cut to the cap.
int SideGameAmount(const std::string& text, int cap);

class CSideGamesTab : public TabShell {
public:
    CSideGamesTab(CDialogScreen* page, CGameSettings* settings, const CRect& rect);
    ~CSideGamesTab() override;

    void Enter() override;
    int Exit() override;
    unsigned Process() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;
    // Amounts and on/off flags into the settings.
    void ApplySettings();

    CEditTextShell* GetAmountBox(BET_TYPES bet) const;
    CheckBoxShell* GetOnBox(BET_TYPES bet) const;
    AnimatedText* GetTenthText() const { return m_TenthText; }
    AnimatedText* GetHalfText() const { return m_HalfText; }

private:
    void WriteSideGames();
    void LoadAmounts();
    void ClampAmount(CEditTextShell* field, int cap);
    void HidePage();

    CDialogScreen* m_Page;
    CGameSettings* m_Settings;
    AnimContainer m_Group;
    ShowAnimate* m_Pictures[3] = {}; // owned
    AnimatedText* m_Labels[BetType_NumTypes] = {}; // owned
    AnimatedText* m_TenthText = nullptr; // owned
    AnimatedText* m_Heading = nullptr; // owned
    AnimatedText* m_HalfText = nullptr; // owned
    CEditTextShell* m_Amounts[BetType_NumTypes] = {};
    CheckBoxShell* m_Boxes[BetType_NumTypes] = {};
};
