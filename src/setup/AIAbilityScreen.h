#pragma once
// The ability editor of a computer golfer, a pop-up over the player selection page: the average
// distance, four rates in percent, three further values and whether the golfer keeps learning.
// It edits a working copy in the engine's ability editor; every change is put within bounds,
// shown again and its difficulty estimate set on the golfer at once. OK copies the working copy
// into the golfer (and clears its ability statistics) when it differs; Cancel drops it.
#include <list>
#include <string>

#include <boost/function.hpp>

#include "interfaces/AIAbility.h"
#include "interfaces/AnimContainer.h"
#include "shell/AbilityFields.h"
#include "shell/PopUpScreen.h"

class Animate;
class CAnimatedControlShell;
class CEditTextShell;
class CheckBoxShell;
class CHighlightBtnShell;
class CPlayer;
class CPlayerSelectShell;
class PlayerReference;

constexpr int AbilityCmd_Learning = 29397;
constexpr int AbilityCmd_Randomize = 29399;
constexpr int AbilityCmd_Ok = 29004;

class AIAbilityScreen : public CPopUpScreen {
public:
    AIAbilityScreen(CPlayerSelectShell* owner, PlayerReference* golfer);
    ~AIAbilityScreen() override;

    void Enter() override;
    unsigned Process() override;
    bool OnAccept() override;
    bool OnCancel() override;

    void ShowAbilityValues();
    void RecheckAbility();

    CEditTextShell* GetField(AbilityField field) const {
        return field >= 0 && field < AbilityField_Count ? m_Fields[field] : nullptr;
    }
    CheckBoxShell* GetLearningBox() const { return m_Learning; }
    const AIAbilityCreator& GetEditor() const { return m_Editor; }

private:
    void AcceptAIAbility();
    void SlideIn();
    void SlideOut(const boost::function<void()>& callback);
    void FinishAccept();
    void FinishCancel();
    AIAbilityVal* GolferAbility() const;
    CPlayer* GolferPlayer() const;

    CPlayerSelectShell* m_Owner;
    PlayerReference* m_Golfer;
    CheckBoxShell* m_Learning = nullptr;
    CEditTextShell* m_Fields[AbilityField_Count] = {};
    CHighlightBtnShell* m_Randomize = nullptr;
    CHighlightBtnShell* m_Cancel = nullptr;
    CHighlightBtnShell* m_Ok = nullptr;
    AIAbilityCreator m_Editor;
    std::list<Animate*> m_Animations;
    std::list<CAnimatedControlShell*> m_Controls;
    AnimContainer m_Container;
};
