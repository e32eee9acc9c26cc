/*
 * Runs a tab of side bets, each with a label, an amount field and an on/off box, laid out from one
 * table indexed by bet type. Enter builds everything and loads the amounts from the settings, and
 * activating the tab hands the controls to the page and slides the group in. While the tab is in
 * use, a row's command cuts its amount to the cap. The settings change only when ApplySettings
 * writes all amounts and flags back. Deactivating slides the group out and hides it at the end of
 * the move.
 */
#include "setup/SideGamesTab.h"

#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/Language.h"
#include "interfaces/TextInfo.h"
#include "setup/GameSetupShell.h"
#include "setup/SetupDrawables.h"
#include "shell/DialogScreen.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/RadioButtonShell.h"

namespace {

constexpr int SideDepth = 35;
constexpr int SideSlideMs = 500;
// Resting place of the tab in design units, used for its main picture, the group's point and both
// slides.
const CPoint SidePoint(261, 65);

// In BET_TYPES order.
constexpr SideGameRow SideRows[BetType_NumTypes] = {
    {BetType_Front9, 30015, true, false, 532, 20030, 20049},      {BetType_Back9, 30014, true, false, 582, 20031, 20050},
    {BetType_FullRound, 30016, true, false, 632, 20032, 20051},   {BetType_Ace, 30004, false, false, 259, 20022, 20041},
    {BetType_LowBall, 30005, false, false, 159, 20020, 20039},    {BetType_Greenies, 30006, false, false, 309, 20023, 20042},
    {BetType_Sandies, 30007, false, true, 209, 20026, 20045},     {BetType_Birdies, 30008, false, false, 359, 20024, 20043},
    {BetType_LowPutt, 30009, false, false, 209, 20021, 20040},    {BetType_UpAndDowns, 30010, false, true, 159, 20025, 20044},
    {BetType_Splashies, 30011, false, true, 259, 20027, 20046},   {BetType_LongDrive, 30012, false, true, 309, 20028, 20047},
    {BetType_ChipIns, 30013, false, true, 359, 20029, 20048},
};
// The order the rows are made in: the left column top to bottom, then the right one.
constexpr BET_TYPES SideMakeOrder[BetType_NumTypes] = {BetType_LowBall,    BetType_LowPutt,  BetType_Ace,       BetType_Greenies, BetType_Birdies,
                                                   BetType_Front9,     BetType_Back9,    BetType_FullRound, BetType_UpAndDowns,
                                                   BetType_Sandies,    BetType_Splashies, BetType_LongDrive, BetType_ChipIns};

std::string SideMoney(int amount) {
    std::string text;
    PrintAmericanMoney(text, amount);
    return text;
}

std::string SideCapText(int cap) {
    std::string line;
    FormatTextId(line, 30026, SideMoney(cap).c_str());
    return line;
}

} // namespace

// The bet is checked before it is used as an index, so a value outside the table gives null.
const SideGameRow* GetSideGameRow(BET_TYPES bet) {
    return CBaseGameSettings::IsBetSlot(bet) ? &SideRows[static_cast<int>(bet)] : nullptr;
}

// Integer division drops the remainder: a maximum of 1005 gives a cap of 502 for a half row and
// 100 for a tenth row.
int SideGameCap(const SideGameRow& row, int maxWager) { return row.Half ? maxWager / 2 : maxWager / 10; }

int SideGameAmount(const std::string& text, int cap) {
    // Empty text is read as "0". With a cap of 100, an amount of 250 becomes 100 and one of 40
    // stays.
    const int value = ConvertMoneyToInt(text.empty() ? "0" : text.c_str());
    return value > cap ? cap : value;
}

CSideGamesTab::CSideGamesTab(CDialogScreen* page, CGameSettings* settings, const CRect& rect)
    : TabShell(page, rect), m_Page(page), m_Settings(settings) {}

CSideGamesTab::~CSideGamesTab() {
    // The group is emptied before the drawables it refers to are deleted.
    m_Group.Clear();
    // A control the page took is the page's child and goes with it.
    for (int i = 0; i < BetType_NumTypes; ++i) {
        // ActivateTab is what passes the controls to the page. If the tab was never activated they
        // still belong to it and are deleted here; deleting an entered one would free it twice.
        if (m_Amounts[i] && !m_Amounts[i]->IsControlEntered())
            delete m_Amounts[i];
        if (m_Boxes[i] && !m_Boxes[i]->IsControlEntered())
            delete m_Boxes[i];
        delete m_Labels[i];
    }
    for (ShowAnimate* picture : m_Pictures)
        delete picture;
    delete m_TenthText;
    delete m_Heading;
    delete m_HalfText;
}

CEditTextShell* CSideGamesTab::GetAmountBox(BET_TYPES bet) const {
    return CBaseGameSettings::IsBetSlot(bet) ? m_Amounts[static_cast<int>(bet)] : nullptr;
}

CheckBoxShell* CSideGamesTab::GetOnBox(BET_TYPES bet) const {
    return CBaseGameSettings::IsBetSlot(bet) ? m_Boxes[static_cast<int>(bet)] : nullptr;
}

void CSideGamesTab::Enter() {
    TabShell::Enter();
    // The two captions show the caps in money, using the same tenth and half as SideGameCap;
    // change them together.
    const int maxWager = GetMaxWager();
    m_Pictures[0] = setupui::MakePicture(m_Page, 1477, SidePoint.x, SidePoint.y, SideDepth);
    m_Pictures[1] = setupui::MakePicture(m_Page, 2073, 292, 90, SideDepth);
    m_Pictures[2] = setupui::MakePicture(m_Page, 2074, 281, 452, SideDepth);
    m_TenthText = setupui::MakeText(m_Page, 0, SideCapText(maxWager / 10).c_str(), CRect(311, 96, 420, 108), 14, 36, 0xFFFFFF,
                                    SideDepth + 1);
    m_Heading = setupui::MakeText(m_Page, 30003, nullptr, CRect(311, 458, 412, 470), 14, 36, 0xFFFFFF, SideDepth + 1);
    m_HalfText = setupui::MakeText(m_Page, 0, SideCapText(maxWager / 2).c_str(), CRect(417, 458, 540, 470), 14, 36, 0xFFFFFF,
                                   SideDepth + 1);
    for (BET_TYPES bet : SideMakeOrder) {
        // Indexing by bet works only while the table follows the enum's order; SideMakeOrder
        // affects just the order of creation.
        const SideGameRow& row = SideRows[bet];
        const int y = row.Top;
        const int labelLeft = row.RightColumn ? 708 : 427;
        const int labelRight = row.RightColumn ? 830 : 509;
        const int fieldLeft = row.RightColumn ? 837 : 516;
        m_Labels[bet] = setupui::MakeText(m_Page, static_cast<DWORD>(row.Command), nullptr,
                                          CRect(labelLeft, y, labelRight, y + 12), 12, 38, 0xFFFFFF, SideDepth + 1);
        // The field reaches above and below its 12-unit label: a row at 159 has its label from 159
        // to 171 and its field from 148 to 180.
        m_Amounts[bet] = setupui::MakeNumberField(m_Page, "0", CRect(fieldLeft, y - 11, fieldLeft + 72, y + 21), 12, 36,
                                                  5, row.Command, 2086, -213, row.FieldHelp, SideDepth);
        // Sends the row's command to this tab instead of the page, so that Process here can cut
        // the amount.
        m_Amounts[bet]->SetCommandTarget(this);
    }
    // Has to follow the loop above, because LoadAmounts uses each field without a null check.
    LoadAmounts();
    for (BET_TYPES bet : SideMakeOrder) {
        const SideGameRow& row = SideRows[bet];
        const int boxLeft = row.RightColumn ? 916 : 595;
        const CRect rect = setupui::Scaled(m_Page, CRect(boxLeft, row.Top - 5, boxLeft + 22, row.Top + 17));
        auto* label = new TextInfo("", rect, 12, 36, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
        // Without settings each box starts switched off.
        const bool on = m_Settings && m_Settings->SideGameFlags.GetFlag(SideGameFlagOf(bet));
        m_Boxes[bet] = new CheckBoxShell(m_Page, static_cast<WORD>(row.Command), rect,
                                         on ? ButtonState_Down : ButtonState_Up, nullptr, label, 1033, 1032, 1.0f, 1.0f);
        m_Boxes[bet]->SetHelpTextId(row.BoxHelp);
        m_Boxes[bet]->SetSortOrder(static_cast<SortOrder>(SideDepth + 1));
        m_Boxes[bet]->SetCommandTarget(this);
    }
    m_Group.SetPoint(setupui::Scaled(m_Page, SidePoint.x, SidePoint.y));
    for (ShowAnimate* picture : m_Pictures)
        m_Group.AddAnimation(picture);
    for (Animate* text : std::initializer_list<Animate*>{m_TenthText, m_Heading, m_HalfText})
        m_Group.AddAnimation(text);
    // Labels, fields and boxes join the same group as the pictures, so a slide moves the whole tab
    // together.
    for (BET_TYPES bet : SideMakeOrder) {
        m_Group.AddAnimation(m_Labels[bet]);
        m_Group.AddAnimation(m_Amounts[bet]);
        m_Group.AddAnimation(m_Boxes[bet]);
    }
}

int CSideGamesTab::Exit() { return CGolfShell::Exit(); }

void CSideGamesTab::LoadAmounts() {
    const int maxWager = GetMaxWager();
    for (int bet = 0; bet < BetType_NumTypes; ++bet) {
        const int cap = SideGameCap(SideRows[bet], maxWager);
        const int stored = m_Settings ? m_Settings->ActualBetAmount(static_cast<BET_TYPES>(bet)) : 0;
        // Only the shown amount is limited. A stored 300 under a cap of 100 appears as 100, and
        // the settings keep 300 until the tab is applied.
        m_Amounts[bet]->SetText(SideMoney(stored < cap ? stored : cap).c_str());
    }
}

void CSideGamesTab::ClampAmount(CEditTextShell* field, int cap) {
    // Reads the field, limits the number and writes it back as formatted money, so even an amount
    // under the cap is put into the standard form.
    if (field)
        field->SetText(SideMoney(SideGameAmount(setupui::FieldText(field), cap)).c_str());
}

// Every amount is cut to its cap again here: the settings keep 16 bits of it, so an amount that
// never went through the clamp would be stored as something else.
void CSideGamesTab::WriteSideGames() {
    // With no settings there is nothing to write to. Otherwise Enter must have run, since the
    // boxes are used below without a check.
    if (!m_Settings)
        return;
    const int maxWager = GetMaxWager();
    for (int bet = 0; bet < BetType_NumTypes; ++bet)
        m_Settings->BetAmount(static_cast<BET_TYPES>(bet),
                              SideGameAmount(setupui::FieldText(m_Amounts[bet]), SideGameCap(SideRows[bet], maxWager)));
    // The flags are written apart from the amounts, so a game that is switched off still keeps its
    // amount.
    for (int bet = 0; bet < BetType_NumTypes; ++bet)
        m_Settings->SideGameFlags.SetFlag(SideGameFlagOf(static_cast<BET_TYPES>(bet)), m_Boxes[bet]->IsSelected());
}

void CSideGamesTab::ApplySettings() { WriteSideGames(); }

bool CSideGamesTab::ActivateTab() {
    if (!TabShell::ActivateTab())
        return false;
    CAnimationCommand animation;
    // The animation is held while the many parts are added and resumes before the slide starts; an
    // early return in between would leave it paused.
    animation.Pause();
    for (ShowAnimate* picture : m_Pictures)
        ShowDrawable(picture);
    for (BET_TYPES bet : SideMakeOrder) {
        // Once added, the control belongs to the page, which the destructor recognises by
        // IsControlEntered.
        AddControl(m_Amounts[bet]);
        ShowControl(m_Amounts[bet]);
    }
    for (BET_TYPES bet : SideMakeOrder) {
        AddControl(m_Boxes[bet]);
        ShowControl(m_Boxes[bet]);
    }
    for (AnimatedText* label : m_Labels)
        ShowDrawable(label);
    for (Animate* text : std::initializer_list<Animate*>{m_TenthText, m_Heading, m_HalfText})
        ShowDrawable(text);
    animation.Play();
    setupui::SlideTabIn(m_Page, m_Group, SidePoint, SideSlideMs);
    return true;
}

bool CSideGamesTab::DeactivateTab() {
    if (!TabShell::DeactivateTab())
        return false;
    // Hiding waits until the slide has ended, so the parts stay visible on the way out. The
    // callback keeps a pointer to this tab, which therefore has to outlive the slide.
    setupui::SlideTabOut(m_Page, m_Group, SidePoint, SideSlideMs, [this] { HidePage(); });
    return true;
}

void CSideGamesTab::HidePage() {
    // The tab may have been activated again before the slide out finished; hiding it now would
    // blank a tab in use.
    if (IsActive())
        return;
    CAnimationCommand animation;
    animation.Pause();
    for (ShowAnimate* picture : m_Pictures)
        HideDrawable(picture);
    for (int bet = 0; bet < BetType_NumTypes; ++bet) {
        HideControl(m_Amounts[bet]);
        HideControl(m_Boxes[bet]);
        HideDrawable(m_Labels[bet]);
    }
    for (Animate* text : std::initializer_list<Animate*>{m_TenthText, m_Heading, m_HalfText})
        HideDrawable(text);
    animation.Play();
}

unsigned CSideGamesTab::Process() {
    const int state = GetState();
    // Each row has its own command, so the first match is the only one: 30005 cuts the low ball
    // amount. A row's box sends the same command as its field, so switching it also tidies the
    // amount.
    for (int bet = 0; bet < BetType_NumTypes; ++bet)
        if (SideRows[bet].Command == state) {
            ClampAmount(m_Amounts[bet], SideGameCap(SideRows[bet], GetMaxWager()));
            break;
        }
    return CGolfShell::Process();
}
