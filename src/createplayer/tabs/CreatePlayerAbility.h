#pragma once
// The ability tab (key 8, computer golfers): the eight values of the golfer's ability typed into
// number fields, whether it keeps learning, and new values at random, edited in the engine's
// ability editor. Each edit is put within bounds and the golfer's difficulty estimated at once;
// the golfer's own ability record changes only when the screen accepts (CommitAbility).
#include "createplayer/tabs/BaseTabShell.h"
#include "interfaces/AIAbility.h"
#include "shell/AbilityFields.h"

class CEditTextShell;
class CheckBoxShell;

constexpr int CapAbilityCmd_Learning = 29397;
constexpr int CapAbilityCmd_Randomize = 29399;

class CreatePlayerAbility : public BaseTabShell {
public:
    CreatePlayerAbility(CreatePlayerShell* owner, const CRect& rect);
    ~CreatePlayerAbility() override;

    void Enter() override;
    unsigned Process() override;
    void RefreshFields();
    void AfterEdit();
    void CommitAbility();

    CEditTextShell* GetField(AbilityField field) const {
        return field >= 0 && field < AbilityField_Count ? m_Fields[field] : nullptr;
    }
    CheckBoxShell* GetLearningBox() const { return m_Learning; }
    CHighlightBtnShell* GetRandomize() const { return m_Randomize; }
    const AIAbilityCreator& GetEditor() const { return m_Editor; }

private:
    // Handles a command; false for one that is not the tab's.
    bool HandleCommand(int command);
    AIAbilityVal* GolferAbility();

    PlayerCommand m_Command;
    CheckBoxShell* m_Learning = nullptr;
    CEditTextShell* m_Fields[AbilityField_Count] = {};
    CHighlightBtnShell* m_Randomize = nullptr;
    AIAbilityCreator m_Editor;
};
