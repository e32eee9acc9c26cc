#pragma once
// The options tab of the skills competition on the game set-up page: the competition's purse,
// what a tenth of it is worth, and the tournament sound options. The purse is written into the
// settings when the page is accepted; the check boxes write their flags at once.
#include "setup/AdvancedTab.h"

class AnimatedText;
class CEditTextShell;
class CGameSettings;
class CheckBoxShell;
class ShowAnimate;

// The share a purse shows per tenth.
constexpr int SkillsShare(int purse) { return purse / 10; }

class CSkillsAdvancedTab : public CAdvancedTab {
public:
    CSkillsAdvancedTab(CDialogScreen* page, CGameSettings* settings, const CRect& rect);
    ~CSkillsAdvancedTab() override;

    void Enter() override;
    int Exit() override;
    unsigned Process() override;
    bool ActivateTab() override;
    void ShowExtraOptions(bool show);
    // The purse into the settings.
    void ApplySettings();

    CEditTextShell* GetPurseBox() const { return m_PurseBox; }
    AnimatedText* GetLine(int i) const { return i == 0 ? m_Line1 : i == 1 ? m_Line2 : nullptr; }

private:
    void UpdatePurse();
    void ShowPurseSplit(int purse);
    void HidePage() override;

    CGameSettings* m_Settings;
    ShowAnimate* m_Panel = nullptr;       // owned
    AnimatedText* m_PurseLabel = nullptr; // owned
    AnimatedText* m_Line1 = nullptr;      // owned
    AnimatedText* m_Line2 = nullptr;      // owned
    CEditTextShell* m_PurseBox = nullptr;
    CheckBoxShell* m_Audio = nullptr;
    CheckBoxShell* m_Ambience = nullptr;
};
