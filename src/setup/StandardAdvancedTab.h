#pragma once
// The advanced tab of the game set-up page for every game type but skins and the skills
// competition: three check boxes that switch game options at once (play with handicaps,
// tournament audio, tournament ambience).
#include "setup/AdvancedTab.h"

class CGameSettings;
class CheckBoxShell;
class ShowAnimate;

constexpr int AdvancedCmd_Handicap = 29651;
constexpr int AdvancedCmd_Audio = 29648;
constexpr int AdvancedCmd_Ambience = 29647;

class CStandardAdvancedTab : public CAdvancedTab {
public:
    CStandardAdvancedTab(CDialogScreen* page, CGameSettings* settings, const CRect& rect);
    ~CStandardAdvancedTab() override;

    void Enter() override;
    unsigned Process() override;
    bool ActivateTab() override;
    // The audio and ambience boxes shown (true) or hidden.
    void ShowExtraOptions(bool show);

    CheckBoxShell* GetHandicapBox() const { return m_Handicap; }
    CheckBoxShell* GetAudioBox() const { return m_Audio; }
    CheckBoxShell* GetAmbienceBox() const { return m_Ambience; }

private:
    CheckBoxShell* MakeBox(int command, int top, bool on, int help);
    void HidePage() override;

    ShowAnimate* m_Panel = nullptr; // owned
    CheckBoxShell* m_Handicap = nullptr;
    CheckBoxShell* m_Audio = nullptr;
    CheckBoxShell* m_Ambience = nullptr;
    CGameSettings* m_Settings;
};
