/*
 * Builds and runs a tab on which the player types a purse and switches tournament audio and
 * ambience. Enter makes the drawables and controls and collects them in the group, so it has to
 * run before ActivateTab shows them. The purse lives in the edit box's text: a purse command
 * reaches Process, UpdatePurse cuts the amount to the largest wager, writes it back and refreshes
 * the two share lines, and ApplySettings later parses that same text. The check boxes skip this
 * path and go straight from Process into the settings.
 */
#include "setup/SkillsAdvancedTab.h"

#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/Language.h"
#include "interfaces/TextInfo.h"
#include "setup/GameSetupShell.h"
#include "setup/SetupDrawables.h"
#include "setup/SkinsAdvancedTab.h"
#include "shell/DialogScreen.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/RadioButtonShell.h"

namespace {

constexpr int SkillsDepth = 35;
constexpr int SkillsCmd_Purse = 29660;

std::string SkillsMoney(int amount) {
    std::string text;
    PrintAmericanMoney(text, amount);
    return text;
}

// The money arrives already formatted, because the text behind the id is filled in with a string
// and not with a number.
std::string SkillsMoneyLine(DWORD id, const std::string& money) {
    std::string line;
    FormatTextId(line, id, money.c_str());
    return line;
}

} // namespace

CSkillsAdvancedTab::CSkillsAdvancedTab(CDialogScreen* page, CGameSettings* settings, const CRect& rect)
    : CAdvancedTab(page, rect), m_Settings(settings) {}

CSkillsAdvancedTab::~CSkillsAdvancedTab() {
    // The group holds plain pointers to the drawables and controls, so it is emptied before they
    // are deleted.
    m_Group.Clear();
    // A control the page took is the page's child and goes with it.
    CAnimatedControlShell* controls[] = {m_PurseBox, m_Audio, m_Ambience};
    for (CAnimatedControlShell* control : controls)
        if (control && !control->IsControlEntered())
            delete control;
    for (Animate* drawable : std::initializer_list<Animate*>{m_Panel, m_PurseLabel, m_Line1, m_Line2})
        delete drawable;
}

void CSkillsAdvancedTab::Enter() {
    TabShell::Enter();
    m_Panel = setupui::MakePicture(m_Page, 1477, GroupPoint.x, GroupPoint.y, SkillsDepth);
    const int purse = m_Settings ? m_Settings->GetTotalSkillsPurse() : 0;
    m_PurseBox = setupui::MakeNumberField(m_Page, SkillsMoney(purse).c_str(), CRect(635, 343, 707, 375), 10, 36, 9,
                                          SkillsCmd_Purse, 2086, -213, 20037, SkillsDepth);
    m_PurseBox->SetCommandTarget(this);
    // The label names the largest wager, the same limit UpdatePurse cuts the purse to.
    m_PurseLabel = setupui::MakeText(m_Page, 0, SkillsMoneyLine(29660, SkillsMoney(GetMaxWager())).c_str(),
                                     // White, as on the skins tab: black does not read on our dark panel.
                                     CRect(282, 350, 630, 367), 10, 6, 0xFFFFFF, SkillsDepth + 1);
    m_Line1 = setupui::MakeText(m_Page, 0, "", CRect(435, 510, 835, 530), 10, 32, 0xFFFFFF, SkillsDepth);
    m_Line2 = setupui::MakeText(m_Page, 0, "", CRect(435, 530, 835, 550), 10, 32, 0xFFFFFF, SkillsDepth);
    for (AnimatedText* line : {m_Line1, m_Line2}) {
        line->GetTextInfo()->SetFormat(37);
        line->GetTextInfo()->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    }
    // Each command number serves twice: as the text id of the box's label and as the state Process
    // switches on. A change here needs the same change there.
    const struct {
        int Command;
        int Top;
        unsigned Format;
        bool On;
        int Help;
        CheckBoxShell** Box;
    } boxes[] = {
        {29648, 200, 36, m_Settings && m_Settings->TournamentAudio(), 20062, &m_Audio},
        {29647, 250, 38, m_Settings && m_Settings->TournamentAmbience(), 20063, &m_Ambience},
    };
    for (const auto& b : boxes) {
        const CRect rect = setupui::Scaled(m_Page, CRect(540, b.Top, 740, b.Top + 22));
        auto* label = new TextInfo(static_cast<DWORD>(b.Command), rect, 10, b.Format, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
        *b.Box = new CheckBoxShell(m_Page, static_cast<WORD>(b.Command), rect, b.On ? ButtonState_Down : ButtonState_Up,
                                   nullptr, label, 2056, 2055, 1.0f, 1.0f);
        (*b.Box)->SetHelpTextId(b.Help);
        (*b.Box)->SetSortOrder(static_cast<SortOrder>(SkillsDepth + 1));
        (*b.Box)->SetCommandTarget(this);
    }
    PlaceGroup();
    for (Animate* drawable : std::initializer_list<Animate*>{m_Panel, m_PurseLabel, m_Line1, m_Line2})
        m_Group.AddAnimation(drawable);
    m_Group.AddAnimation(m_PurseBox);
    m_Group.AddAnimation(m_Audio);
    m_Group.AddAnimation(m_Ambience);
    // The two share lines were made empty. This queued state sends Process through UpdatePurse,
    // which fills them without waiting for the player to edit the purse.
    AddState(SkillsCmd_Purse);
}

int CSkillsAdvancedTab::Exit() { return CGolfShell::Exit(); }

bool CSkillsAdvancedTab::ActivateTab() {
    if (!TabShell::ActivateTab())
        return false;
    CAnimationCommand animation;
    // Pause and Play enclose the whole change, so a return added between them would leave the
    // animations paused.
    animation.Pause();
    ShowDrawable(m_Panel);
    ShowDrawable(m_Line1);
    ShowDrawable(m_Line2);
    AddControl(m_PurseBox);
    ShowControl(m_PurseBox);
    ShowDrawable(m_PurseLabel);
    for (CheckBoxShell* box : {m_Audio, m_Ambience}) {
        AddControl(box);
        ShowControl(box);
    }
    animation.Play();
    SlideIn();
    return true;
}

void CSkillsAdvancedTab::HidePage() {
    // The tab may have been activated again by the time this runs; hiding then would blank a tab
    // in use.
    if (IsActive())
        return;
    CAnimationCommand animation;
    animation.Pause();
    for (Animate* drawable : std::initializer_list<Animate*>{m_Panel, m_PurseLabel, m_Line1, m_Line2})
        HideDrawable(drawable);
    CAnimatedControlShell* controls[] = {m_PurseBox, m_Audio, m_Ambience};
    for (CAnimatedControlShell* control : controls)
        HideControl(control);
    animation.Play();
}

void CSkillsAdvancedTab::ShowExtraOptions(bool show) {
    for (CheckBoxShell* box : {m_Audio, m_Ambience}) {
        if (show) {
            AddControl(box);
            ShowControl(box);
        } else {
            HideControl(box);
        }
    }
}

// Both lines show the same tenth, in whole units: a purse of 1,005 gives 100 in each, since the
// integer division drops the rest.
void CSkillsAdvancedTab::ShowPurseSplit(int purse) {
    const std::string share = SkillsMoney(SkillsShare(purse));
    m_Line1->SetText(SkillsMoneyLine(30082, share).c_str());
    m_Line2->SetText(SkillsMoneyLine(30075, share).c_str());
}

void CSkillsAdvancedTab::UpdatePurse() {
    if (!m_PurseBox)
        return;
    // With a largest wager of 1,000, a typed 2,500 becomes 1,000. Writing the result back keeps
    // the box, the share lines and the later ApplySettings on one amount.
    const int purse = CappedPurse(setupui::FieldText(m_PurseBox), GetMaxWager());
    m_PurseBox->SetText(SkillsMoney(purse).c_str());
    ShowPurseSplit(purse);
}

void CSkillsAdvancedTab::ApplySettings() {
    // Text typed since the last purse command has not been cut yet, so the cap is applied before
    // the box is read.
    UpdatePurse();
    if (m_Settings && m_PurseBox)
        m_Settings->SetTotalSkillsPurse(ConvertMoneyToInt(setupui::FieldText(m_PurseBox).c_str()));
}

unsigned CSkillsAdvancedTab::Process() {
    switch (GetState()) {
    case 29647:
        if (m_Settings)
            m_Settings->TournamentAmbience(m_Ambience->IsSelected());
        break;
    case 29648:
        if (m_Settings)
            m_Settings->TournamentAudio(m_Audio->IsSelected());
        break;
    case SkillsCmd_Purse:
        UpdatePurse();
        break;
    default:
        break;
    }
    return CGolfShell::Process();
}
