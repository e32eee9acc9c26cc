/*
 * Lays out the tab's controls and passes values between them and m_Editor, a working copy of the
 * golfer's ability. Enter fills the copy from the golfer and builds the controls. After that,
 * Process takes a command while the tab is active, HandleCommand applies it to the copy, and
 * AfterEdit checks the result, rewrites the fields where needed and updates the golfer's
 * difficulty. The golfer's ability record keeps its old values until CommitAbility copies the
 * edited ones back.
 */
#include "createplayer/tabs/CreatePlayerAbility.h"

#include "createplayer/CreatePlayerShell.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/TextInfo.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/RadioButtonShell.h"

CreatePlayerAbility::CreatePlayerAbility(CreatePlayerShell* owner, const CRect& rect) : BaseTabShell(owner, rect) {}

CreatePlayerAbility::~CreatePlayerAbility() = default;

// Points into the golfer's own record, so a write through it changes the golfer at once. Null when
// there is no golfer or it is not an AIGolfer; both callers test for that.
AIAbilityVal* CreatePlayerAbility::GolferAbility() {
    auto* ai = dynamic_cast<AIGolfer*>(m_Command.GetPlayer());
    return ai ? &ai->GetAIAbility()->m_Values.Ability : nullptr;
}

void CreatePlayerAbility::Enter() {
    BaseTabShell::Enter();
    // Without an AI golfer the editor keeps the values it already holds.
    if (AIAbilityVal* ability = GolferAbility())
        m_Editor.SetAbility(*ability);
    const bool metric = InMetric();
    AddDrawable(capui::Picture(m_Screen, 2880, 139, 133, 35));
    AddDrawable(capui::Text(m_Screen, 31893, nullptr, CRect(139, 155, 794, 167), 12, 37, 0xFFFFFF));
    const int left[4] = {26463, 26402, 26416, 26464};
    const int right[4] = {26465, 26404, 26407, 26405};
    for (int r = 0; r < 4; ++r) {
        const int top = 185 + 66 * r, bottom = 213 + 66 * r;
        AddDrawable(capui::Text(m_Screen, static_cast<DWORD>(left[r]), nullptr, CRect(200, top, 313, bottom), 12, 38,
                                0xFFFFFF));
        // Row 0 has a unit that depends on the metric setting, rows 1 and 3 share one caption, and
        // row 2 gets 0, which adds no caption.
        const int unit = r == 0 ? (metric ? 23009 : 23011) : (r == 1 || r == 3 ? 29017 : 0);
        if (unit)
            AddDrawable(capui::Text(m_Screen, static_cast<DWORD>(unit), nullptr, CRect(378, top, 436, bottom), 12, 36,
                                    0xFFFFFF));
        AddDrawable(capui::Text(m_Screen, static_cast<DWORD>(right[r]), nullptr, CRect(483, top, 639, bottom), 12, 38,
                                0xFFFFFF));
        if (r <= 1)
            AddDrawable(capui::Text(m_Screen, 29017, nullptr, CRect(702, top, 722, bottom), 12, 36, 0xFFFFFF));
    }
    for (int x : {319, 644})
        for (int r = 0; r < 4; ++r)
            AddDrawable(capui::Picture(m_Screen, 2999, x, 185 + 66 * r, 35));
    // The fields in the shared table's order: the left column, then the right one.
    for (int f = 0; f < AbilityField_Count; ++f) {
        const auto field = static_cast<AbilityField>(f);
        // Field 5, for example, falls in column 1, row 1: the rectangle (648, 251, 701, 279), 4
        // units right of the left edge of its box picture at 644.
        const int column = f < 4 ? 0 : 1, row = f % 4;
        const CRect place = column == 0 ? CRect(322, 185 + 66 * row, 375, 213 + 66 * row)
                                        : CRect(648, 185 + 66 * row, 701, 213 + 66 * row);
        auto* info = new TextInfo("", capui::Scaled(m_Screen, place), 12, 36, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
        info->SetMaxLength(AbilityFieldMaxLength(field));
        info->NumbersOnly(true);
        info->SetTextColorOn(0, 0xFFFFFF);
        info->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
        // Each field is created with its own command, which HandleCommand turns back into the
        // field index through AbilityFieldOfCommand, so the two mappings must agree.
        m_Fields[f] = new CEditTextShell(m_Screen, info, AbilityFieldCommand(field), CEditTextShell::NoFrame, 0);
        m_Fields[f]->SetHelpTextId(AbilityFieldHelp(field));
        m_Fields[f]->SetSortOrder(static_cast<SortOrder>(36));
        AddTabControl(m_Fields[f]);
    }
    const CRect boxRect = capui::Scaled(m_Screen, CRect(234, 462, 253, 481));
    auto* label = new TextInfo(static_cast<DWORD>(CapAbilityCmd_Learning), boxRect, 10, 36, 0, 0xFFFFFFFF, false, 0.0f);
    label->SetFont(10, "QVX Sans", false, true, -1);
    label->SetTextColorOn(0, 0xFFFFFFFF);
    label->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    m_Learning = new CheckBoxShell(m_Screen, CapAbilityCmd_Learning, boxRect, ButtonState_Up, nullptr, label, 1033,
                                   1032, 1.0f, 1.0f);
    m_Learning->SetHelpTextId(20539);
    AddTabControl(m_Learning);
    auto* randomLabel = new TextInfo(static_cast<DWORD>(CapAbilityCmd_Randomize), CRect(0, 0, 205, 15), 12, 37,
                                     0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    randomLabel->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    randomLabel->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    auto* randomInfo = new ButtonInfo(GetBmpInstance(), CapAbilityCmd_Randomize,
                                      CPoint(m_Screen->ScaleX(56), m_Screen->ScaleY(643)),
                                      CRect(0, 0, m_Screen->ScaleX(205), m_Screen->ScaleY(15)), 2885, 2884, 0,
                                      ButtonState_Up);
    m_Randomize = new CHighlightBtnShell(m_Screen, randomInfo, nullptr, randomLabel, true, 1.0f, 1.0f, 0);
    m_Randomize->SetHelpTextId(20538);
    m_Randomize->SetSortOrder(static_cast<SortOrder>(35));
    AddTabControl(m_Randomize);
    // Comes last because RefreshFields skips controls that do not exist yet.
    RefreshFields();
}

// Reads the editor's copy, not the golfer's record, so values that are not yet committed stay on
// display. The metric setting is asked for again on each call and decides how the values are
// written out.
void CreatePlayerAbility::RefreshFields() {
    const bool metric = InMetric();
    for (int f = 0; f < AbilityField_Count; ++f)
        if (m_Fields[f])
            m_Fields[f]->SetText(ShowAbilityText(m_Editor.GetAbility(), static_cast<AbilityField>(f), metric).c_str());
    if (m_Learning)
        m_Learning->SetButtonState(m_Editor.ComputerLearning() ? ButtonState_Down : ButtonState_Up);
}

// When CheckBounds returns false the fields are rewritten from the editor, so they show what it
// now holds; otherwise the typed text is left alone. The difficulty goes to the golfer at once, so
// until CommitAbility runs it can be ahead of the golfer's ability record.
void CreatePlayerAbility::AfterEdit() {
    if (!m_Editor.CheckBounds())
        RefreshFields();
    if (CPlayer* golfer = m_Command.GetPlayer())
        golfer->SetDifficultyLevel(m_Editor.EstimateDifficulty());
}

// The difficulty is set for any kind of golfer, but the ability needs an AIGolfer and is copied
// only when it differs from the editor's values.
void CreatePlayerAbility::CommitAbility() {
    CPlayer* golfer = m_Command.GetPlayer();
    if (!golfer)
        return;
    golfer->SetDifficultyLevel(m_Editor.EstimateDifficulty());
    if (AIAbilityVal* ability = GolferAbility())
        if (m_Editor.HasChanged(*ability))
            m_Editor.CopyAbility(*ability);
}

// Changes the editor's copy only. Returning true makes Process run AfterEdit, so a new command
// that edits a value must return true as well.
bool CreatePlayerAbility::HandleCommand(int command) {
    AIAbilityVal& ability = m_Editor.GetAbility();
    const AbilityField field = AbilityFieldOfCommand(command);
    if (field != AbilityField_Count) {
        std::string text;
        if (m_Fields[field])
            m_Fields[field]->GetText(text);
        EnterAbilityText(ability, field, text, InMetric());
        // These two values are checked against each other. The one just typed picks the check and
        // is passed first, then both are stored back and the fields rewritten, since the value
        // that was not typed may have changed too.
        if (field == AbilityField_Birdies || field == AbilityField_Scoring) {
            float birdies = GetAbilityValue(ability, AbilityField_Birdies);
            float scoring = GetAbilityValue(ability, AbilityField_Scoring);
            if (field == AbilityField_Birdies)
                AIAbilityCreator::CheckBirdies(birdies, scoring);
            else
                AIAbilityCreator::CheckScoring(scoring, birdies);
            SetAbilityValue(ability, AbilityField_Birdies, birdies);
            SetAbilityValue(ability, AbilityField_Scoring, scoring);
            RefreshFields();
        }
        return true;
    }
    switch (command) {
    case CapAbilityCmd_Learning: m_Editor.ComputerLearning(!m_Editor.ComputerLearning()); return true;
    case CapAbilityCmd_Randomize:
        m_Editor.RandomizeAbility();
        RefreshFields();
        if (m_Randomize)
            m_Randomize->SetButtonState(ButtonState_Up);
        return true;
    default: return false;
    }
}

// An inactive tab does not act on its state, but the base Process still runs.
unsigned CreatePlayerAbility::Process() {
    if (IsActive() && HandleCommand(GetState()))
        AfterEdit();
    return CGolfShell::Process();
}
