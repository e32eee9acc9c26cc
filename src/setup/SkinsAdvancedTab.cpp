/*
 * Runs a tab that splits a purse over 18 holes and shows the split in up to four lines. Enter
 * builds the controls and queues a distribution command; from then on a purse or distribution
 * command makes Process call UpdatePurse, which caps the typed amount and hands it to
 * ShowDistribution for the chosen row. That call fills m_HoleValues, the array ApplySettings
 * copies into the settings, so the lines and the stored values come from one calculation. Showing
 * and hiding go through ActivateTab and DeactivateTab, with HidePage run by the slide-out's
 * callback.
 */
#include "setup/SkinsAdvancedTab.h"

#include <cmath>

#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/TextInfo.h"
#include "setup/GameSetupShell.h"
#include "setup/SetupDrawables.h"
#include "shell/DialogScreen.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/RadioButtonShell.h"

namespace {

constexpr int SkinsDepth = 35;
constexpr int SkinsSlideMs = 500;
const CPoint SkinsPoint(261, 65);

ButtonState SkinsBoxState(bool on) { return on ? ButtonState_Down : ButtonState_Up; }

std::string SkinsMoney(int amount) {
    std::string text;
    PrintAmericanMoney(text, amount);
    return text;
}

// The text of the id used as a format with one money string.
std::string SkinsMoneyLine(DWORD id, int amount) {
    std::string line;
    FormatTextId(line, id, SkinsMoney(amount).c_str());
    return line;
}

int SkinsTrunc(double value) { return static_cast<int>(std::trunc(value)); }

} // namespace

// Three amounts cover holes 1 to 6, 7 to 12 and 13 to 17, and hole 18 gets the remainder. A tiered
// purse of 1,000 gives 25, 50 and 70, leaving 1,000 - 150 - 300 - 350 = 200. A distribution
// outside the enum leaves the three amounts at 0, so the whole purse lands on hole 18.
std::array<int, 18> SkinsHoleValues(int purse, SkinsDistribution distribution) {
    std::array<int, 18> holes{};
    const double p = purse;
    int a = 0;
    int b = 0;
    int c = 0;
    switch (distribution) {
    case SkinsDist_Tiered:
        a = SkinsTrunc(p * 0.025);
        b = SkinsTrunc(p * 0.05);
        c = SkinsTrunc(p * 0.07);
        break;
    case SkinsDist_Even:
        // 1,000 / 18 is 55 in integers; 17 holes take 935 and hole 18 gets 65.
        a = b = c = purse / 18;
        break;
    case SkinsDist_Thirds:
        // The float constants lie just above one sixth and one third, so a purse of 1,800
        // truncates to 50 and 100 per hole; constants just below would give 49 and 99. The last
        // group's half gives 150 a hole.
        a = SkinsTrunc(p * static_cast<double>(0.16666667f) / 6.0);
        b = SkinsTrunc(p * static_cast<double>(0.33333334f) / 6.0);
        c = SkinsTrunc(p * 0.5 / 6.0);
        break;
    }
    for (int hole = 0; hole < 17; ++hole)
        holes[hole] = hole < 6 ? a : hole < 12 ? b : c;
    // Only five holes take the third amount, because hole 18 belongs to that group but absorbs all
    // the rounding.
    holes[17] = purse - 6 * a - 6 * b - 5 * c;
    return holes;
}

// The skills tab uses this cap too, so a change here moves both purses.
int CappedPurse(const std::string& text, int maxWager) {
    const int value = ConvertMoneyToInt(text.c_str());
    return value > maxWager ? maxWager : value;
}

CSkinsAdvancedTab::CSkinsAdvancedTab(CDialogScreen* page, CGameSettings* settings, const CRect& rect)
    : TabShell(page, rect), m_Page(page), m_Settings(settings) {}

CSkinsAdvancedTab::~CSkinsAdvancedTab() {
    m_Group.Clear();
    // A control the page took is the page's child and goes with it.
    CAnimatedControlShell* controls[] = {m_PurseBox, m_DistributionBox, m_Handicap, m_Audio, m_Ambience};
    for (CAnimatedControlShell* control : controls)
        if (control && !control->IsControlEntered())
            delete control;
    for (Animate* drawable : std::initializer_list<Animate*>{m_Panel, m_PurseLabel, m_DistributionLabel, m_Lines[0],
                                                              m_Lines[1], m_Lines[2], m_Lines[3]})
        delete drawable;
}

// The command is also the label's text id, and Process switches on it when the box is clicked. The
// top is scaled to the page here, so callers pass design units.
CheckBoxShell* CSkinsAdvancedTab::MakeBox(int command, int top, unsigned format, bool on, int help) {
    const CRect rect = setupui::Scaled(m_Page, CRect(540, top, 740, top + 22));
    auto* label = new TextInfo(static_cast<DWORD>(command), rect, 10, format, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    auto* box = new CheckBoxShell(m_Page, static_cast<WORD>(command), rect, SkinsBoxState(on), nullptr, label, 2056,
                                  2055, 1.0f, 1.0f);
    box->SetHelpTextId(help);
    box->SetSortOrder(static_cast<SortOrder>(SkinsDepth + 1));
    box->SetCommandTarget(this);
    return box;
}

void CSkinsAdvancedTab::Enter() {
    TabShell::Enter();
    m_Panel = setupui::MakePicture(m_Page, 1477, SkinsPoint.x, SkinsPoint.y, SkinsDepth);
    for (int i = 0; i < 4; ++i) {
        m_Lines[i] = setupui::MakeText(m_Page, 0, "", CRect(435, 460 + 20 * i, 835, 480 + 20 * i), 10, 32, 0xFFFFFF,
                                       SkinsDepth);
        m_Lines[i]->GetTextInfo()->SetFormat(37);
    }
    m_PurseLabel = setupui::MakeText(m_Page, 0, SkinsMoneyLine(29660, GetMaxWager()).c_str(),
                                     CRect(282, 350, 630, 367), 10, 6, 0xFFFFFF, SkinsDepth);
    m_DistributionLabel = setupui::MakeText(m_Page, 29661, nullptr, CRect(282, 400, 630, 417), 10, 32, 0xFFFFFF, SkinsDepth);
    m_DistributionLabel->GetTextInfo()->SetFormat(38);

    const int purse = m_Settings ? m_Settings->GetTotalSkinPurse() : 0;
    m_PurseBox = setupui::MakeNumberField(m_Page, SkinsMoney(purse).c_str(), CRect(635, 343, 707, 375), 10, 36, 9,
                                          SkinsCmd_Purse, 2086, -213, 20037, SkinsDepth);
    m_PurseBox->SetCommandTarget(this);
    m_DistributionBox = CreateComboBox(m_Page, 3, 3, SkinsCmd_Distribution, 635, 393, 1.0f, 1.0f, false, true);
    // The box can be null here, so each later use in this class checks it as well.
    if (m_DistributionBox) {
        // The rows go in by the enum's order, because UpdatePurse reads the selected row number as
        // a SkinsDistribution.
        for (DWORD row : {30065u, 30066u, 30067u})
            m_DistributionBox->AnimatedList::AddString(row);
        m_DistributionBox->SetSelection(SkinsDist_Tiered, true);
        m_DistributionBox->SetHelpTextId(20036);
        m_DistributionBox->SetCommandTarget(this);
    }
    m_Handicap = MakeBox(29651, 150, 36, m_Settings && m_Settings->UseHandicap(), 20018);
    m_Audio = MakeBox(29648, 200, 36, m_Settings && m_Settings->TournamentAudio(), 20062);
    m_Ambience = MakeBox(29647, 250, 38, m_Settings && m_Settings->TournamentAmbience(), 20063);

    m_Group.SetPoint(setupui::Scaled(m_Page, SkinsPoint.x, SkinsPoint.y));
    for (Animate* drawable : std::initializer_list<Animate*>{m_Panel, m_PurseLabel, m_DistributionLabel, m_Lines[0],
                                                              m_Lines[1], m_Lines[2], m_Lines[3]})
        m_Group.AddAnimation(drawable);
    m_Group.AddAnimation(m_PurseBox);
    if (m_DistributionBox)
        m_Group.AddAnimation(m_DistributionBox);
    for (CheckBoxShell* box : {m_Handicap, m_Audio, m_Ambience})
        m_Group.AddAnimation(box);
    // Until Process handles this state the four lines are blank and the hole values are all 0.
    AddState(SkinsCmd_Distribution);
}

int CSkinsAdvancedTab::Exit() { return CGolfShell::Exit(); }

bool CSkinsAdvancedTab::ActivateTab() {
    if (!TabShell::ActivateTab())
        return false;
    CAnimationCommand animation;
    animation.Pause();
    ShowDrawable(m_Panel);
    for (AnimatedText* line : m_Lines)
        ShowDrawable(line);
    CAnimatedControlShell* controls[] = {m_PurseBox, m_DistributionBox, m_Handicap, m_Audio, m_Ambience};
    for (CAnimatedControlShell* control : controls)
        if (control) {
            AddControl(control);
            ShowControl(control);
        }
    ShowDrawable(m_PurseLabel);
    ShowDrawable(m_DistributionLabel);
    // The box is enabled first and disabled again only for a golfer whose handicap is below 0. A
    // box switched off for an earlier golfer thus becomes usable on the next activation.
    m_Handicap->EnableInState(SkinsBoxState(m_Settings && m_Settings->UseHandicap()));
    PlayerCommand golfer;
    CPlayer* player = golfer.GetPlayer();
    if (player && player->GetHandicap() < 0) {
        // The flag goes off along with the box, so a handicap setting the player can no longer
        // reach does not stay on.
        if (m_Settings)
            m_Settings->UseHandicap(false);
        m_Handicap->DisableInState(ButtonState_Up);
    }
    animation.Play();
    setupui::SlideTabIn(m_Page, m_Group, SkinsPoint, SkinsSlideMs);
    return true;
}

bool CSkinsAdvancedTab::DeactivateTab() {
    if (!TabShell::DeactivateTab())
        return false;
    // HidePage has to wait for the slide-out, or the contents would vanish before they moved. The
    // callback holds this tab's pointer, so the tab must live until the slide ends.
    setupui::SlideTabOut(m_Page, m_Group, SkinsPoint, SkinsSlideMs, [this] { HidePage(); });
    return true;
}

void CSkinsAdvancedTab::HidePage() {
    // The tab can be active again when the callback comes, and its drawables must then stay.
    if (IsActive())
        return;
    CAnimationCommand animation;
    animation.Pause();
    for (Animate* drawable : std::initializer_list<Animate*>{m_Panel, m_PurseLabel, m_DistributionLabel, m_Lines[0],
                                                              m_Lines[1], m_Lines[2], m_Lines[3]})
        HideDrawable(drawable);
    CAnimatedControlShell* controls[] = {m_PurseBox, m_DistributionBox, m_Handicap, m_Audio, m_Ambience};
    for (CAnimatedControlShell* control : controls)
        if (control)
            HideControl(control);
    animation.Play();
}

void CSkinsAdvancedTab::ShowExtraOptions(bool show) {
    for (CheckBoxShell* box : {m_Audio, m_Ambience}) {
        if (show) {
            AddControl(box);
            ShowControl(box);
        } else {
            HideControl(box);
        }
    }
}

void CSkinsAdvancedTab::DistributeTiered(int purse) {
    ShowDistribution(SkinsDist_Tiered, purse);
}

void CSkinsAdvancedTab::DistributeEvenly(int purse) {
    ShowDistribution(SkinsDist_Even, purse);
}

void CSkinsAdvancedTab::DistributeByThirds(int purse) {
    ShowDistribution(SkinsDist_Thirds, purse);
}

void CSkinsAdvancedTab::ShowDistribution(SkinsDistribution distribution, int purse) {
    // ApplySettings relies on the values stored here, so each change of purse or distribution has
    // to pass through this method.
    m_HoleValues = SkinsHoleValues(purse, distribution);
    if (distribution == SkinsDist_Even) {
        m_Lines[0]->SetText(SkinsMoneyLine(30073, purse / 18).c_str());
        m_Lines[1]->SetText(SkinsMoneyLine(30072, m_HoleValues[17]).c_str());
        // An even split needs two lines; the others are emptied because they may still show a
        // tiered or thirds split.
        m_Lines[2]->SetText("");
        m_Lines[3]->SetText("");
        return;
    }
    // The first hole of each group stands for its group. The tiered purse of 1,000 shows 25, 50,
    // 70 and 200.
    const int amounts[4] = {m_HoleValues[0], m_HoleValues[6], m_HoleValues[12], m_HoleValues[17]};
    const DWORD ids[4] = {30069, 30070, 30071, 30072};
    for (int i = 0; i < 4; ++i)
        m_Lines[i]->SetText(SkinsMoneyLine(ids[i], amounts[i]).c_str());
}

void CSkinsAdvancedTab::UpdatePurse() {
    if (!m_PurseBox)
        return;
    const int purse = CappedPurse(setupui::FieldText(m_PurseBox), GetMaxWager());
    m_PurseBox->SetText(SkinsMoney(purse).c_str());
    const int row = m_DistributionBox ? m_DistributionBox->GetSelection(0) : -1;
    switch (row) {
    case SkinsDist_Tiered: DistributeTiered(purse); break;
    case SkinsDist_Even: DistributeEvenly(purse); break;
    case SkinsDist_Thirds: DistributeByThirds(purse); break;
    default: break;
    }
}

void CSkinsAdvancedTab::ApplySettings() {
    // Run first so that the text is capped and the hole values belong to the purse stored below,
    // even if the last edit sent no command.
    UpdatePurse();
    if (!m_Settings || !m_PurseBox)
        return;
    m_Settings->SetTotalSkinPurse(ConvertMoneyToInt(setupui::FieldText(m_PurseBox).c_str()));
    // The settings count holes from 1, the array from 0.
    for (int hole = 1; hole <= 18; ++hole)
        m_Settings->SkinValue(hole, m_HoleValues[hole - 1]);
}

unsigned CSkinsAdvancedTab::Process() {
    switch (GetState()) {
    case 29647:
        if (m_Settings)
            m_Settings->TournamentAmbience(m_Ambience->IsSelected());
        break;
    case 29648:
        if (m_Settings)
            m_Settings->TournamentAudio(m_Audio->IsSelected());
        break;
    case 29651:
        if (m_Settings)
            m_Settings->UseHandicap(m_Handicap->IsSelected());
        break;
    case SkinsCmd_Purse:
    case SkinsCmd_Distribution:
        UpdatePurse();
        break;
    default:
        break;
    }
    return CGolfShell::Process();
}
