#pragma once
// The vitals tab (key 1), opened first: the golfer's name, hand, difficulty, swing control and
// mug shot, and a career golfer's purse. Every choice goes to the golfer at once; the tab has
// nothing in "sp.dat". Randomize here randomizes every other tab.
#include <string>
#include <vector>

#include "createplayer/tabs/BaseTabShell.h"
#include "interfaces/Texture.h"

class CEditTextShell;
class CycleTextShell;

constexpr int VitalsCmd_NameDone = 2835;
constexpr int VitalsCmd_PrevMug = 2807;
constexpr int VitalsCmd_NextMug = 2809;
constexpr int VitalsCmd_Difficulty = 29265;
constexpr int VitalsCmd_Control = 29266;
constexpr int VitalsCmd_Hand = 29323;
constexpr int VitalsCmd_Shirt = 31793;

class CreatePlayerVitals : public CharacterViewTabShell {
public:
    CreatePlayerVitals(CreatePlayerShell* owner, const CRect& rect, int mode);
    ~CreatePlayerVitals() override;

    void Enter() override;
    unsigned Process() override;
    bool ActivateTab() override;
    void SaveUiState(int mode, BYTE* slice) override;
    void Randomize() override;
    virtual void OnHandednessChanged();

    // The mug shots of the install folder's "data\players", in the order found.
    void BuildMugShotList();
    // Shows the picture (the generic one when it is missing); the current entry follows it.
    void ShowMugShot(const std::string& name);
    void StepMugShot(int direction);

    CEditTextShell* GetNameField() const { return m_NameField; }
    CycleTextShell* GetHandChoice() const { return m_Hand; }
    CycleTextShell* GetDifficultyChoice() const { return m_Difficulty; }
    CycleTextShell* GetControlChoice() const { return m_Control; }
    const std::vector<std::string>& GetMugShots() const { return m_MugShots; }
    // The current entry, or the list's size when the picture shown is none of them.
    std::size_t GetCurrentMugShot() const { return m_CurrentMug; }
    AnimatedText* GetPurseText() const { return m_PurseValue; }

private:
    void UpdatePurse();
    void NameDone();

    int m_Mode;
    CEditTextShell* m_NameField = nullptr;
    CycleTextShell* m_Hand = nullptr;
    CycleTextShell* m_Difficulty = nullptr;
    CycleTextShell* m_Control = nullptr;
    Animate* m_RowLabels[4] = {};
    AnimatedText* m_PurseValue = nullptr;
    std::vector<std::string> m_MugShots;
    std::size_t m_CurrentMug = 0;
    Animate* m_MugPicture = nullptr; // in the drawable list
    CachableTextureC m_MugTexture{0};
    CHighlightBtnShell* m_PrevMug = nullptr;
    CHighlightBtnShell* m_NextMug = nullptr;
};
