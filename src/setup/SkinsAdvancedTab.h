#pragma once
// The options tab of a skins game on the game set-up page: the round's purse, how it is spread
// over the 18 holes (tiered, even, by thirds), and the handicap and tournament sound options.
// The purse and the hole values are written into the settings when the page is accepted; the
// check boxes write their flags at once.
#include <array>
#include <string>

#include "interfaces/AnimContainer.h"
#include "shell/TabShell.h"

class AnimatedText;
class CEditTextShell;
class CGameSettings;
class CheckBoxShell;
class ComboBoxShell;
class ShowAnimate;

constexpr int SkinsCmd_Purse = 29660;
constexpr int SkinsCmd_Distribution = 29661;

enum SkinsDistribution : int { SkinsDist_Tiered = 0, SkinsDist_Even = 1, SkinsDist_Thirds = 2 };

// The 18 hole values (hole 1 first) of a purse under a distribution; hole 18 takes what the
// others leave, so they add up to the purse.
std::array<int, 18> SkinsHoleValues(int purse, SkinsDistribution distribution);

// The purse of a money edit box: its text as money, cut to the largest wager.
int CappedPurse(const std::string& text, int maxWager);

class CSkinsAdvancedTab : public TabShell {
public:
    CSkinsAdvancedTab(CDialogScreen* page, CGameSettings* settings, const CRect& rect);
    ~CSkinsAdvancedTab() override;

    void Enter() override;
    int Exit() override;
    unsigned Process() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;
    void ShowExtraOptions(bool show);
    // The purse and the 18 hole values into the settings.
    void ApplySettings();

    CEditTextShell* GetPurseBox() const { return m_PurseBox; }
    ComboBoxShell* GetDistributionBox() const { return m_DistributionBox; }
    CheckBoxShell* GetHandicapBox() const { return m_Handicap; }
    const std::array<int, 18>& GetHoleValues() const { return m_HoleValues; }
    AnimatedText* GetLine(int i) const { return i >= 0 && i < 4 ? m_Lines[i] : nullptr; }

private:
    void UpdatePurse();
    // The purse spread over the holes by the distribution box's row, and its four lines.
    void DistributeTiered(int purse);
    void DistributeEvenly(int purse);
    void DistributeByThirds(int purse);
    void ShowDistribution(SkinsDistribution distribution, int purse);
    void HidePage();
    CheckBoxShell* MakeBox(int command, int top, unsigned format, bool on, int help);

    CDialogScreen* m_Page;
    CGameSettings* m_Settings;
    AnimContainer m_Group;
    ShowAnimate* m_Panel = nullptr; // owned
    CheckBoxShell* m_Handicap = nullptr;
    CheckBoxShell* m_Audio = nullptr;
    CheckBoxShell* m_Ambience = nullptr;
    AnimatedText* m_PurseLabel = nullptr; // owned
    AnimatedText* m_DistributionLabel = nullptr; // owned
    AnimatedText* m_Lines[4] = {}; // owned
    CEditTextShell* m_PurseBox = nullptr;
    ComboBoxShell* m_DistributionBox = nullptr;
    std::array<int, 18> m_HoleValues{};
};
