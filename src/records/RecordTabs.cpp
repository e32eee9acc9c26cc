/*
 * Turns the stored statistics of a golfer or a course into columns of text. Both tabs work alike:
 * the constructor builds the pictures, texts and lists and fills in the fixed labels, ActivateTab
 * shows them and prints the values of the current choice, and Process prints them again when the
 * state is the selection list's command. Labels and values stand in separate lists that are
 * matched by row alone, so a statistic must be added, moved or removed at the same place in both.
 * The tabs own their pictures and texts, while a list or drop-down passes to the page once it has
 * been entered.
 */
#include "records/RecordTabs.h"
#include "records/FittedListBoxShell.h"

#include <cstdio>

#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/CourseDataManager.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseManager.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Strings.h"
#include "records/RecordBookShell.h"
#include "shell/AppServices.h"
#include "shell/DialogScreen.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/ListBoxShell.h"

namespace {

constexpr int RecordTabOrder = 32;
constexpr int RecordTabControlOrder = 36;
constexpr DWORD RecordTabWhite = 16777215;
// 658140 is 0x0A0ADC: with red in the low byte, 220 of red and 10 each of green and blue.
constexpr DWORD RecordTabRed = 658140;
constexpr DWORD RecordTabNone = 0xFFFFFFFF;
constexpr DWORD Text_Thousands = 26424;

// Layout coordinates go in and screen coordinates come out. The helpers below scale for
// themselves, so their callers must pass unscaled numbers.
CRect RecordTabRect(const CDialogScreen& screen, int l, int t, int r, int b) {
    return CRect(screen.ScaleX(l), screen.ScaleY(t), screen.ScaleX(r), screen.ScaleY(b));
}

// The caller owns the result: AutoDelete is off, and the tab's destructor deletes it. The font
// size follows the vertical scale, as the lists' does, so headers and rows keep the same height.
AnimatedText* RecordTabText(const CDialogScreen& screen, DWORD textId, const CRect& rect, unsigned format, DWORD colour) {
    const int size = screen.ScaleY(12);
    auto* info = new TextInfo(textId, RecordTabRect(screen, rect.left, rect.top, rect.right, rect.bottom), size, format,
                              colour, RecordTabNone, false, 0.0f);
    // Both states get the same colour, so the text looks the same whether on or off.
    info->SetTextColorOn(colour, RecordTabNone);
    info->SetTextColorOff(colour, RecordTabNone);
    info->SetFont(size, "QVX Sans", false, true, -1);
    auto* text = new AnimatedText(info);
    text->AutoDelete(false);
    text->SetSortOrder(static_cast<SortOrder>(RecordTabControlOrder));
    return text;
}

// The caller owns the picture, as with RecordTabText. The position is given unscaled.
ShowAnimate* RecordTabPicture(const CDialogScreen& screen, DWORD id, int x, int y) {
    auto* picture = new ShowAnimate(new SurfaceFrame(id, CPoint(screen.ScaleX(x), screen.ScaleY(y)), screen.GetScaleX(),
                                                     screen.GetScaleY(), GetBmpInstance(), nullptr),
                                    static_cast<SortOrder>(RecordTabOrder), 1, 0);
    picture->AutoDelete(false);
    return picture;
}

// A list of lines whose selection is off unless asked (the statistics columns).
CListBoxShell* RecordTabList(CDialogScreen& screen, const CRect& rect, int command, int lineOffset, bool selectable) {
    auto* list = new ListBoxInfo("", RecordTabRect(screen, rect.left, rect.top, rect.right, rect.bottom),
                                 screen.ScaleY(12), 0, RecordTabWhite, RecordTabNone, false);
    // Only a selectable list marks its chosen line in red; in the others both states are white, so
    // no line stands out.
    list->SetTextColorOn(selectable ? RecordTabRed : RecordTabWhite, RecordTabNone);
    list->SetTextColorOff(RecordTabWhite, RecordTabNone);
    list->SetFont(screen.ScaleY(12), "QVX Sans", false, true, -1);
    list->SetLineOffset(screen.ScaleY(lineOffset));
    list->MultiSelect(false);
    auto* shell = new CFittedListBoxShell(&screen, list, command, 1052, nullptr, 1.0f, 1.0f, 0, 1.0f);
    shell->SetSortOrder(static_cast<SortOrder>(RecordTabControlOrder));
    shell->EnableSelection(selectable);
    return shell;
}

// The tabs call AddControl in ActivateTab, so lists of a tab that was never shown may still be
// unentered and have to be freed here. Deleting an entered one as well would free it twice.
void RecordTabDeleteControl(CAnimatedControlShell* control) {
    // A control the page took is the page's child and goes with it.
    if (control && !control->IsControlEntered())
        delete control;
}

std::string RecordFloat(const char* format, float value) {
    std::string out;
    PrintFloat(out, format, value);
    return out;
}

std::string RecordInt(int value) {
    // Sixteen characters hold any 32-bit value: "-2147483648" takes eleven and the terminator one.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

} // namespace

std::string RecordMoneyText(float money) {
    // The test is strict and comes before the rounding: 1000 is printed in full, and 999.6 rounds
    // to a plain 1000.
    const bool thousands = money > 1000.0f;
    if (thousands)
        money /= 1000.0f;
    std::string amount;
    // Adding a half before the cast rounds positive amounts to the nearest whole: 1500 becomes 1.5
    // and prints as 2 thousands, 1499 prints as 1.
    PrintAmericanMoney(amount, static_cast<int>(money + 0.5f));
    if (!thousands)
        return amount;
    std::string text;
    FormatTextId(text, Text_Thousands, amount);
    return text;
}

// --- OverallTab ------------------------------------------------------------------------------

namespace {

// Each label belongs to the entry at the same position in the array "left" of ShowStats, and the
// next table to the entries of "right".
constexpr DWORD OverallLeftLabels[12] = {26466, 26503, 26504, 26402, 26404, 26403,
                                         26464, 26462, 26465, 26510, 26471, 26460};
constexpr DWORD OverallRightLabels[12] = {26412, 26413, 26415, 26406, 26407, 26408,
                                          26409, 26414, 26410, 26467, 26468, 26469};

} // namespace

// The order of steps matters around the drop-down: it must exist before FillGolferList adds its
// lines, and FillGolferList must run before the selection, because it works out m_PreferredLine.
// With no matching name that stays 0, the first line.
OverallTab::OverallTab(CDialogScreen* ownerScreen, const CRect& rect, const std::string& preferredName)
    : TabShell(ownerScreen, rect), m_PreferredName(preferredName) {
    CDialogScreen& screen = *ownerScreen;
    m_Pictures[0] = RecordTabPicture(screen, 12188, 305, 247);
    m_Pictures[1] = RecordTabPicture(screen, 12189, 305, 246);
    m_Pictures[2] = RecordTabPicture(screen, 12191, 301, 192);
    // The golfer label stands on the page's dark panel: white, as the column headers.
    m_Texts[0] = RecordTabText(screen, 26517, CRect(415, 143, 479, 155), 38, RecordTabWhite);
    // The columns and their headers stand in from the frame's left edge (305).
    constexpr int inset = 8;
    m_Texts[1] = RecordTabText(screen, 26411, CRect(305 + inset, 230, 421 + inset, 239), 36, RecordTabWhite);
    m_Texts[2] = RecordTabText(screen, 26470, CRect(554 + inset, 230, 602 + inset, 242), 36, RecordTabWhite);
    m_Texts[3] = RecordTabText(screen, 26411, CRect(649 + inset, 230, 765 + inset, 242), 36, RecordTabWhite);
    m_Texts[4] = RecordTabText(screen, 26470, CRect(906 + inset, 230, 954 + inset, 242), 36, RecordTabWhite);
    m_GolferList = CreateComboBox(ownerScreen, 5, 0, OverallCmd_Golfer, 508, 131, 1.0f, 1.0f, false, true);
    if (m_GolferList)
        m_GolferList->SetHelpTextId(20148);
    FillGolferList();
    if (m_GolferList)
        m_GolferList->SetSelection(m_PreferredLine, true);
    // The first line stands clear of its frame's top edge (the frame starts at 247).
    const CRect columns[4] = {CRect(305 + inset, 256, 475 + inset, 698), CRect(554 + inset, 256, 604 + inset, 698),
                              CRect(649 + inset, 256, 819 + inset, 698), CRect(906 + inset, 256, 956 + inset, 698)};
    for (int i = 0; i < 4; ++i)
        m_Lists[i] = RecordTabList(screen, columns[i], 26411, 35, false);
    // Labels do not depend on the golfer, so they are added once here; ShowStats rewrites only
    // lists 1 and 3.
    for (int row = 0; row < 12; ++row) {
        m_Lists[0]->AddString(OverallLeftLabels[row]);
        m_Lists[2]->AddString(OverallRightLabels[row]);
    }
}

OverallTab::~OverallTab() {
    for (AnimatedText* text : m_Texts)
        delete text;
    // Lists and the drop-down go through the helper instead of a plain delete, since the page may
    // already own them.
    for (CListBoxShell* list : m_Lists)
        RecordTabDeleteControl(list);
    RecordTabDeleteControl(m_GolferList);
    for (ShowAnimate* picture : m_Pictures)
        delete picture;
}

std::string OverallTab::GolferLine(CPlayer* golfer) {
    if (!golfer)
        return "";
    const char* alias = golfer->GetAlias();
    if (golfer->IsRemote() && alias && alias != golfer->GetName())
        return std::string(alias) + " / " + golfer->GetName();
    return golfer->GetName();
}

void OverallTab::FillGolferList() {
    // The golfers are gathered once. A later call finds the vector filled and only rebuilds the
    // drop-down, so golfers who join afterwards do not appear.
    if (m_Golfers.empty()) {
        if (CGameSettings* settings = CSystemCommand().GetGameSettings()) {
            PlayerReferenceArray chosen;
            // Of the selected players, those with base flag 4 set and AI groups are left out. The
            // available players, added only in the front end, are tested for AI groups but not for
            // the flag.
            for (PlayerReference* golfer : *settings->GetSelectedPlayers())
                if (golfer && golfer->GetPlayer() && !golfer->GetPlayer()->GetBaseFlags().GetFlag(4) &&
                    !golfer->GetPlayer()->IsAIGroup())
                    chosen.push_back(golfer);
            if (GetAppServices().IsInFrontEnd())
                for (PlayerReference* golfer : *settings->GetAvailablePlayers())
                    if (golfer && golfer->GetPlayer() && !golfer->GetPlayer()->IsAIGroup())
                        chosen.push_back(golfer);
            // Sorting happens after both sources are joined, so the golfers form one alphabetical
            // run by alias and not two.
            PlayerReference::SortByAlias(&chosen);
            m_Golfers.assign(chosen.begin(), chosen.end());
        }
    }
    if (!m_GolferList)
        return;
    // The old lines are cleared first, because AddString appends.
    m_GolferList->SetText("");
    m_GolferList->SetSelection(0, false);
    // Lines are added in the order of m_Golfers, one for each entry, so that ShowStats can use the
    // selected line directly as an index into it.
    for (std::size_t j = 0; j < m_Golfers.size(); ++j) {
        const std::string line = GolferLine(m_Golfers[j]->GetPlayer());
        m_GolferList->AddString(line.c_str());
        // The whole line is compared, ignoring case, so a remote golfer shown as "alias / name" is
        // not found by name alone. The loop does not stop at a match: of two equal lines the later
        // one is preferred.
        if (CompareNoCase(line, m_PreferredName) == 0)
            m_PreferredLine = static_cast<int>(j);
    }
}

void OverallTab::ShowStats(int line) {
    if (!m_Lists[1] || !m_Lists[3])
        return;
    // The values are cleared before the golfer is looked up, so a line without statistics leaves
    // empty columns and not the previous golfer's numbers.
    m_Lists[1]->SetText("");
    m_Lists[3]->SetText("");
    // A line of -1, which ActivateTab passes when there is no drop-down, fails the range test and
    // ends as no golfer.
    CPlayer* golfer = line >= 0 && line < static_cast<int>(m_Golfers.size()) ? m_Golfers[line]->GetPlayer() : nullptr;
    PlayerStats* stats = golfer ? golfer->GetStats() : nullptr;
    // No golfer in the list: empty values.
    if (!stats)
        return;
    std::string handicap, distance, holes;
    PrintHandicap(handicap, static_cast<float>(stats->CalHandicap()), false);
    // No drive measured yet: no distance, rather than "0 in".
    if (stats->AverageDistance() > 0.0f)
        PrintDistance(distance, stats->AverageDistance() * 36.0f, false); // yards, printed from inches
    else
        distance = "-";
    PrintPositiveNumber(holes, stats->NumHoles());
    float money;
    // A career golfer shows total career winnings; the others show skills and skins winnings added
    // together. Both the flag and the cast must agree before the career figure is read.
    if (golfer->IsCareerPlayer() && dynamic_cast<CareerPlayer*>(golfer))
        money = static_cast<float>(dynamic_cast<CareerPlayer*>(golfer)->GetTotalCareerWinnings());
    else
        money = static_cast<float>(stats->SkillsWinnings() + stats->SkinsWinnings());
    // The engine's shares are percents already.
    const std::string left[12] = {handicap,
                                  RecordFloat("%.1f", stats->AverageScore()),
                                  distance,
                                  RecordFloat("%.1f%%", stats->DriveAccuracy()),
                                  RecordFloat("%.1f%%", stats->GreensInReg()),
                                  RecordFloat("%.2f", stats->PuttsPerHole()),
                                  RecordFloat("%.1f%%", stats->SandSaves()),
                                  RecordInt(stats->NumChipIns()),
                                  RecordFloat("%.1f%%", stats->Scramble()),
                                  RecordMoneyText(money),
                                  RecordInt(stats->NumSidePoints()),
                                  holes};
    // The doubled percent sign in a format prints one: 62.5 comes out as "62.5%". Entries without
    // it are counts or averages.
    const std::string right[12] = {RecordFloat("%.1f%%", stats->ParBreakers()),
                                   RecordInt(stats->NumHolesInOne()),
                                   RecordInt(stats->NumDoubleEagles()),
                                   RecordInt(stats->NumEagles()),
                                   RecordInt(stats->NumBirdies()),
                                   RecordInt(stats->NumPars()),
                                   RecordInt(stats->NumberBogeys()),
                                   RecordInt(stats->NumberDoubleBogeys()),
                                   RecordInt(stats->NumberOther()),
                                   RecordFloat("%.2f", stats->Par3()),
                                   RecordFloat("%.2f", stats->Par4()),
                                   RecordFloat("%.2f", stats->Par5())};
    // One pass fills both columns, so the two arrays and the two label tables must all keep twelve
    // entries.
    for (int row = 0; row < 12; ++row) {
        m_Lists[1]->AddString(left[row].c_str());
        m_Lists[3]->AddString(right[row].c_str());
    }
}

// Nothing is shown when the base class refuses the activation, and the caller gets false.
bool OverallTab::ActivateTab() {
    if (!TabShell::ActivateTab())
        return false;
    ShowDrawable(m_Pictures[0]);
    ShowDrawable(m_Pictures[2]);
    for (CListBoxShell* list : m_Lists)
        if (list) {
            AddControl(list);
            ShowControl(list);
        }
    if (m_GolferList) {
        AddControl(m_GolferList);
        ShowControl(m_GolferList);
    }
    for (AnimatedText* text : m_Texts)
        ShowDrawable(text);
    // The values are printed on each activation, so statistics that changed while another tab was
    // open are up to date.
    ShowStats(m_GolferList ? m_GolferList->GetSelection(0) : -1);
    // This picture is shown last, after the lists and texts, apart from the other two.
    ShowDrawable(m_Pictures[1]);
    return true;
}

// Everything is hidden and nothing deleted, so the next ActivateTab can show the same objects
// again.
bool OverallTab::DeactivateTab() {
    if (!TabShell::DeactivateTab())
        return false;
    for (ShowAnimate* picture : m_Pictures)
        HideDrawable(picture);
    for (AnimatedText* text : m_Texts)
        HideDrawable(text);
    for (CListBoxShell* list : m_Lists)
        if (list)
            HideControl(list);
    if (m_GolferList)
        HideControl(m_GolferList);
    return true;
}

unsigned OverallTab::Process() {
    if (GetState() == OverallCmd_Golfer && m_GolferList)
        ShowStats(m_GolferList->GetSelection(0));
    // The call names CGolfShell directly, so a Process in TabShell would be passed over. CourseTab
    // does the same.
    return CGolfShell::Process();
}

// --- CourseTab -------------------------------------------------------------------------------

namespace {

// Thirteen labels, matched by position with the array "lines" in ShowCourseStats.
constexpr DWORD CourseStatNames[13] = {26430, 26431, 26423, 26405, 26402, 26416, 26404,
                                       26413, 26417, 26418, 26419, 26420, 26421};

// Null when there is no kernel, so each caller tests the result before using it.
CCourseManager* CourseTabCatalogue() {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    return kernel ? kernel->CourseManager() : nullptr;
}

} // namespace

// m_Stats keeps working on m_Data through this pointer. m_Data must stay declared before m_Stats
// in the class, since members are initialised in that order and its zeroing would otherwise run
// after m_Stats was constructed on it.
CourseTab::CourseTab(CDialogScreen* ownerScreen, const CRect& rect) : TabShell(ownerScreen, rect), m_Stats(&m_Data) {
    CDialogScreen& screen = *ownerScreen;
    m_Pictures[0] = RecordTabPicture(screen, 12184, 309, 162);
    m_Pictures[1] = RecordTabPicture(screen, 12185, 636, 162);
    const DWORD headers[3] = {26529, 26411, 26470};
    const CRect headerRects[3] = {CRect(321, 140, 392, 152), CRect(649, 140, 776, 152), CRect(900, 140, 949, 152)};
    for (int i = 0; i < 3; ++i)
        m_Texts[i] = RecordTabText(screen, headers[i], headerRects[i], 36, RecordTabWhite);
    // Only the course list can be selected from and carries a command that Process reacts to.
    m_Lists[0] = RecordTabList(screen, CRect(318, 165, 561, 615), CourseCmd_Course, 25, true);
    m_Lists[1] = RecordTabList(screen, CRect(649, 165, 835, 665), 26411, 35, false);
    m_Lists[2] = RecordTabList(screen, CRect(900, 165, 949, 665), 26411, 35, false);
    FillCourseList();
    for (DWORD name : CourseStatNames)
        m_Lists[1]->AddString(name);
}

CourseTab::~CourseTab() {
    for (AnimatedText* text : m_Texts)
        delete text;
    for (CListBoxShell* list : m_Lists)
        RecordTabDeleteControl(list);
    for (ShowAnimate* picture : m_Pictures)
        delete picture;
}

void CourseTab::FillCourseList() {
    CListBoxShell* list = m_Lists[0];
    if (!list)
        return;
    list->SetHelpTextId(20150);
    list->SetText("");
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    CareerPlayer* golfer = CRecordBookShell::FindCareerGolfer();
    CCourseManager* catalogue = CourseTabCatalogue();
    if (!catalogue)
        return;
    int index = -1, line = 0, current = 0;
    for (CourseInfoC* course : catalogue->GetCourseInfoList()) {
        // Counting comes before the skips below; moved after them, the stored values would point
        // at the wrong courses.
        ++index;
        if (!course)
            continue;
        // A composite course is listed only when the career golfer has unlocked it; without a
        // career golfer none is.
        if (course->IsCompositeCourse() && !(golfer && golfer->HasUnlockedCourse(&course->GetGuid())))
            continue;
        list->AddString(TranslateCourseString(course->GetName()));
        list->SetItemValue(line, index);
        if (settings && IsEqualGuid(&course->GetGuid(), &settings->CourseGuid()))
            current = line;
        ++line;
    }
    if (line > 0)
        list->SetSelection(current, true);
}

// A negative index, an unknown course and a file that cannot be read all end with cleared
// statistics and false, so numbers from the course shown before cannot remain. Only a known course
// without readable statistics is logged.
bool CourseTab::LoadCourseStats(int index) {
    CCourseManager* catalogue = CourseTabCatalogue();
    CourseInfoC* course = catalogue && index >= 0 ? catalogue->GetCourseInfo(index) : nullptr;
    if (course) {
        char path[MAX_PATH] = {};
        if (CourseInfoC::GetStatsFile(path, &course->GetGuid()) && m_Stats.Load(path))
            return true;
        TypedDebugStrings::GetInstance()->Log(0, "Course records: no statistics read for \"%s\"\n", course->GetName());
    }
    m_Stats.Clear();
    return false;
}

namespace {

// The course's own length (from the tees that the statistics book, 3) and par, read from its
// layout: known before the course is first played.
bool CourseLayoutLengthAndPar(int index, int& yards, int& par) {
    CCourseManager* catalogue = CourseTabCatalogue();
    CourseInfoC* course = catalogue && index >= 0 ? catalogue->GetCourseInfo(index) : nullptr;
    if (!course)
        return false;
    CourseDataManager data;
    // A layout that loads but has no holes counts as a failure too, as it has neither length nor
    // par.
    if (data.LoadCourse(*course) != CourseLoad_Ok || data.GetLayout().Holes.empty())
        return false;
    yards = static_cast<int>(data.GetLayout().GetTotalYards(3));
    par = data.GetLayout().GetPar();
    // Both outputs are already written when this returns false, so a caller must not use them
    // without checking the result.
    return yards > 0 && par > 0;
}

} // namespace

void CourseTab::ShowCourseStats(int index) {
    // The result can be ignored, because after a failure the statistics are cleared and the code
    // below prints from those.
    LoadCourseStats(index);
    CListBoxShell* values = m_Lists[2];
    if (!values)
        return;
    values->SetText("");
    // A course not yet played has no length or par in its statistics: its layout gives them.
    int yards = m_Stats.TotalYards(), coursePar = m_Stats.TotalPar();
    // If either figure is missing, both are replaced, so length and par come from the same source.
    if (yards <= 0 || coursePar <= 0) {
        // Separate variables keep the statistics' own figures intact when the layout cannot supply
        // both.
        int layoutYards = 0, layoutPar = 0;
        if (CourseLayoutLengthAndPar(index, layoutYards, layoutPar)) {
            yards = layoutYards;
            coursePar = layoutPar;
        }
    }
    std::string length, par;
    if (yards > 0)
        PrintPositiveNumber(length, static_cast<int>(StandardizeDistance(static_cast<float>(yards) * 36.0f,
                                                                         InMetric()) + 0.5f));
    else
        length = "-";
    if (coursePar > 0)
        PrintPositiveNumber(par, coursePar);
    else
        par = "-";
    // The order follows CourseStatNames. Two rows are sums: the ninth joins eagles and double
    // eagles, and the last joins double bogeys with all worse scores counted as other.
    const std::string lines[13] = {length,
                                   par,
                                   RecordInt(m_Stats.BestRound()),
                                   RecordFloat("%.1f", m_Stats.TotalAverageScore()),
                                   // percents already
                                   RecordFloat("%.1f%%", m_Stats.TotalDriveAccuracy()),
                                   RecordFloat("%.1f", m_Stats.TotalPuttsPerHole()),
                                   RecordFloat("%.1f%%", m_Stats.TotalGreensInReg()),
                                   RecordInt(m_Stats.TotalNumHolesInOne()),
                                   RecordInt(m_Stats.TotalEagles() + m_Stats.TotalDoubleEagles()),
                                   RecordInt(m_Stats.TotalBirdies()),
                                   RecordInt(m_Stats.TotalPars()),
                                   RecordInt(m_Stats.TotalBogeys()),
                                   RecordInt(m_Stats.TotalDoubleBogeys() + m_Stats.TotalOther())};
    for (const std::string& line : lines)
        values->AddString(line.c_str());
}

bool CourseTab::ActivateTab() {
    if (!TabShell::ActivateTab())
        return false;
    for (ShowAnimate* picture : m_Pictures)
        ShowDrawable(picture);
    // Lists and texts share this loop because there are three of each; a change to either count
    // needs separate loops.
    for (int i = 0; i < 3; ++i) {
        if (m_Lists[i]) {
            AddControl(m_Lists[i]);
            ShowControl(m_Lists[i]);
        }
        ShowDrawable(m_Texts[i]);
    }
    // The selected line's value is the catalogue index, not the line number. Without a list, -1
    // leads to cleared statistics.
    ShowCourseStats(m_Lists[0] ? m_Lists[0]->GetSelectedValue() : -1);
    return true;
}

// As in OverallTab, the objects are hidden and kept for the next activation.
bool CourseTab::DeactivateTab() {
    if (!TabShell::DeactivateTab())
        return false;
    for (ShowAnimate* picture : m_Pictures)
        HideDrawable(picture);
    for (int i = 0; i < 3; ++i) {
        HideDrawable(m_Texts[i]);
        if (m_Lists[i])
            HideControl(m_Lists[i]);
    }
    return true;
}

unsigned CourseTab::Process() {
    // Choosing a course reads its statistics file again, and its layout too when length or par is
    // missing.
    if (GetState() == CourseCmd_Course && m_Lists[0])
        ShowCourseStats(m_Lists[0]->GetSelectedValue());
    return CGolfShell::Process();
}
