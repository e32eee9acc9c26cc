/*
 * Builds and drives the record book page that shows a golfer's tour history as a summary, event
 * results, field rankings and records, one view at a time. The constructor makes the pictures,
 * texts, lists and drop-downs, and activation or a choice of tour then reads that tour's file into
 * m_History and refills the lists. m_History keeps a selected player, event and round, and its
 * queries answer for that selection, so each fill selects what it needs before it asks. The tour,
 * year and golfer drop-downs act as the filters the fills read back. Process turns command ids
 * into reloads, refills or a change of view, and a change hides the old view before the new one is
 * shown.
 */
#include "records/TourneyTab.h"
#include "records/FittedListBoxShell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/TextInfo.h"
#include "platform/Strings.h"
#include "records/RecordTabs.h"
#include "shell/DialogScreen.h"
#include "shell/TextIdLookup.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/ListBoxShell.h"
#include "shell/controls/RadioButtonShell.h"

namespace {

// The record book reads tour histories into a career of its own, so the career being played
// (career 0) is never emptied or replaced by looking at the records.
constexpr int RecordBookCareer = 6;
constexpr int TourneyOrder = 32;
constexpr int TourneyControlOrder = 36;
constexpr DWORD TourneyWhite = 16777215;
constexpr DWORD TourneyNone = 0xFFFFFFFF;
constexpr DWORD Text_Tie = 24059;
constexpr DWORD Text_AllYears = 24099;
constexpr DWORD Text_NoPlayers = 24431;
constexpr DWORD Text_NoPosition = 24430;
constexpr DWORD Text_TiePosition = 24419;
constexpr DWORD Text_MatchWin = 24432;
constexpr DWORD Text_MatchLoss = 24433;
constexpr DWORD Text_MatchRecord = 24434;
constexpr DWORD Text_NoRecords = 26459;
constexpr DWORD Text_Thousands2 = 26424;
// Help text ids indexed by view number, so their order must follow the views and not the ids. A
// missing entry would still compile and leave a help id of 0.
constexpr int TourneyViewHelps[TourneyViewCount] = {20158, 20160, 20162, 20159, 20161, 20163, 20164};

// One text of the page in unscaled layout coordinates; the constructor scales the rectangle and
// the size. An Id of 0 marks a text with no fixed string: it gets a round number or starts empty.
struct TourneyTextRow {
    DWORD Id;
    int L, T, R, B;
    int Size;
    unsigned Format;
    DWORD Colour;
};

// How far the columns and their headers stand in from their frame's left edge.
constexpr int TourneyColumnInset = 8;
// The constructor knows a column header by this top value alone and shifts it by the inset. Moving
// the headers in the table without changing this constant would leave them out of line with their
// columns.
constexpr int TourneyHeaderTop = 322;

// The labels of the three drop-downs stand on the page's dark panel: white, as the headers.
constexpr TourneyTextRow TourneyTexts[24] = {
    {26506, 400, 126, 482, 138, 12, 38, TourneyWhite}, {26499, 400, 174, 482, 186, 12, 38, TourneyWhite},
    {26517, 400, 222, 482, 234, 12, 38, TourneyWhite}, {26411, 305, 322, 432, 334, 12, 36, TourneyWhite},
    {26470, 511, 322, 638, 334, 12, 36, TourneyWhite}, {26411, 631, 322, 758, 334, 12, 36, TourneyWhite},
    {26470, 837, 322, 964, 334, 12, 36, TourneyWhite}, {26507, 305, 322, 455, 334, 12, 36, TourneyWhite},
    {26508, 391, 322, 491, 334, 12, 36, TourneyWhite}, {26509, 639, 322, 739, 334, 12, 36, TourneyWhite},
    {0, 805, 322, 935, 334, 12, 36, TourneyWhite},     {26516, 305, 322, 405, 334, 10, 36, TourneyWhite},
    {26514, 525, 322, 625, 334, 10, 36, TourneyWhite}, {0, 573, 322, 673, 334, 10, 36, TourneyWhite},
    {0, 605, 322, 705, 334, 10, 36, TourneyWhite},     {0, 637, 322, 737, 334, 10, 36, TourneyWhite},
    {0, 669, 322, 769, 334, 10, 36, TourneyWhite},     {0, 701, 322, 801, 334, 10, 36, TourneyWhite},
    {0, 733, 322, 833, 334, 10, 36, TourneyWhite},     {26493, 770, 322, 870, 334, 10, 36, TourneyWhite},
    {26515, 850, 322, 950, 334, 10, 36, TourneyWhite}, {26537, 305, 322, 455, 334, 10, 36, TourneyWhite},
    {26508, 635, 322, 785, 334, 10, 36, TourneyWhite}, {26470, 825, 322, 975, 334, 10, 36, TourneyWhite},
};

std::string TourneyFormat(DWORD id, int value) {
    std::string out;
    FormatTextId(out, id, value);
    return out;
}

// Sixteen characters hold any 32-bit int: the longest, -2147483648, takes 11 and the terminator.
std::string TourneyNumber(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::string TourneyFloat(const char* format, float value) {
    std::string out;
    PrintFloat(out, format, value);
    return out;
}

// Puts a tab between fields and none after the last. An empty field keeps its tab, so {"a", "",
// "b"} leaves the second column blank and "b" still stands in the third.
std::string TourneyJoin(std::initializer_list<std::string> fields) {
    std::string line;
    bool first = true;
    for (const std::string& field : fields) {
        if (!first)
            line += '\t';
        line += field;
        first = false;
    }
    return line;
}

} // namespace

// Gives each key its printed position. Only neighbouring equal keys count as a tie, so the caller
// must pass the keys in ranking order. Keys "10", "10", "8" give the tie text with 1 twice, then a
// plain 3. An empty list gives an empty result.
std::vector<std::string> TourneyRankPositions(const std::vector<std::string>& keys) {
    std::vector<std::string> positions(keys.size());
    std::size_t start = 0;
    while (start < keys.size()) {
        std::size_t end = start + 1;
        while (end < keys.size() && keys[end] == keys[start])
            ++end;
        const int first = static_cast<int>(start) + 1;
        for (std::size_t i = start; i < end; ++i)
            positions[i] = end - start > 1 ? TourneyFormat(Text_Tie, first) : TourneyNumber(static_cast<int>(i) + 1);
        // Jumping over the whole tied group is what makes the next position count every line above
        // it.
        start = end;
    }
    return positions;
}

// Sets up every drawable and control but reads no tour file; that waits for ActivateTab. The
// golfer is not deleted here and may be null, in which case no tour is offered. The order of the
// arrays matters, since ShowView and HideView address pictures, texts and lists by index.
TourneyTab::TourneyTab(CDialogScreen* ownerScreen, const CRect& rect, CareerPlayer* golfer)
    : TabShell(ownerScreen, rect), m_History(RecordBookCareer), m_Golfer(golfer) {
    CDialogScreen& screen = *ownerScreen;
    // The tables hold layout coordinates, and this scales left and right by the horizontal factor,
    // top and bottom by the vertical one.
    auto scaled = [&](int l, int t, int r, int b) {
        return CRect(screen.ScaleX(l), screen.ScaleY(t), screen.ScaleX(r), screen.ScaleY(b));
    };
    // Pictures 0 and 1 stay up as long as the tab is active. Picture 2 belongs to the results view
    // and picture 3 to the others; they share one position, so a view shows just one of them.
    const struct {
        DWORD Id;
        int X, Y;
    } pictures[4] = {{12174, 303, 338}, {12192, 301, 283}, {12170, 303, 338}, {12169, 303, 338}};
    for (int i = 0; i < 4; ++i) {
        m_Pictures[i] = new ShowAnimate(new SurfaceFrame(pictures[i].Id,
                                                         CPoint(screen.ScaleX(pictures[i].X), screen.ScaleY(pictures[i].Y)),
                                                         screen.GetScaleX(), screen.GetScaleY(), GetBmpInstance(), nullptr),
                                        static_cast<SortOrder>(TourneyOrder), 1, 0);
        // The destructor deletes the pictures, and the texts below are handled the same way.
        m_Pictures[i]->AutoDelete(false);
    }
    for (int i = 0; i < TourneyViewCount; ++i) {
        // View commands lie two apart, and the id just below each is handed to the button as well.
        // Process divides the offset by two to get the view back: view 3 has offset 6, and 6 / 2
        // is 3.
        const int command = TourneyCmd_FirstView + 2 * i;
        auto* info = new ButtonInfo(GetBmpInstance(), command, CPoint(screen.ScaleX(32), screen.ScaleY(200 + 30 * i)),
                                    CRect(0, 0, screen.ScaleX(214), screen.ScaleY(16)), static_cast<DWORD>(command),
                                    static_cast<DWORD>(command - 1), 0, ButtonState_Up);
        m_ViewButtons[i] = new CRadioButtonShell(ownerScreen, info, &m_ViewGroup, nullptr, 1.0f, 1.0f, 0);
        m_ViewButtons[i]->SetSortOrder(static_cast<SortOrder>(TourneyControlOrder));
        m_ViewButtons[i]->SetHelpTextId(TourneyViewHelps[i]);
    }
    m_ViewButtons[0]->SetButtonState(ButtonState_Down);

    for (int i = 0; i < 24; ++i) {
        // A copy, because the table is constant and header rows are shifted before use.
        TourneyTextRow row = TourneyTexts[i];
        if (row.T == TourneyHeaderTop) {
            // The column headers keep to their columns, which stand in from the frame's edge.
            row.L += TourneyColumnInset;
            // The right edge moves with the left, so the header keeps its width: 305 to 432
            // becomes 313 to 440.
            row.R += TourneyColumnInset;
        }
        const int size = screen.ScaleY(row.Size);
        TextInfo* info;
        // Rows 13 to 18 head the six round columns, so i - 12 gives 1 to 6. Row 10 is the other
        // one with Id 0; it starts empty and ShowView sets its text.
        if (i >= 13 && i <= 18)
            info = new TextInfo(TourneyNumber(i - 12).c_str(), scaled(row.L, row.T, row.R, row.B), size, row.Format,
                                row.Colour, TourneyNone, false, 0.0f);
        else if (row.Id == 0)
            info = new TextInfo("", scaled(row.L, row.T, row.R, row.B), size, row.Format, row.Colour, TourneyNone, false,
                                0.0f);
        else
            info = new TextInfo(row.Id, scaled(row.L, row.T, row.R, row.B), size, row.Format, row.Colour, TourneyNone,
                                false, 0.0f);
        info->SetTextColorOn(row.Colour, TourneyNone);
        info->SetTextColorOff(row.Colour, TourneyNone);
        info->SetFont(size, "QVX Sans", false, true, -1);
        m_Texts[i] = new AnimatedText(info);
        m_Texts[i]->AutoDelete(false);
        m_Texts[i]->SetSortOrder(static_cast<SortOrder>(TourneyControlOrder));
    }

    // In order: event results, rankings, golfer summary, records. Each has one stop fewer than its
    // lines have fields, as the last field needs no width. The widths must agree with the header
    // table: the first seven result stops plus the 40 after them make 465, and 313 + 465 is 778,
    // where the shifted header from 770 stands. A Help of -1 sets no help text.
    const struct {
        int Size;
        unsigned Format;
        std::vector<int> Stops;
        int Help;
    } lists[4] = {{10, 32768, {225, 40, 32, 32, 32, 32, 32, 40, 80}, -1},
                  {12, 0, {86, 248, 166}, -1},
                  {12, 0, {206, 120, 206}, 20154},
                  {12, 0, {330, 190}, 20155}};
    for (int i = 0; i < 4; ++i) {
        // The first line stands clear of its frame's top edge (the frames start at 338), the
        // columns clear of its left edge (303).
        auto* info = new ListBoxInfo("", scaled(305 + TourneyColumnInset, 346, 940, 681), screen.ScaleY(lists[i].Size), lists[i].Format,
                                     TourneyWhite, TourneyNone, false);
        info->SetTextColorOn(TourneyWhite, TourneyNone);
        info->SetTextColorOff(TourneyWhite, TourneyNone);
        info->SetFont(screen.ScaleY(lists[i].Size), "QVX Sans", false, true, -1);
        info->SetLineOffset(screen.ScaleY(35));
        // The stops are the columns' widths, as the list draws them: each column starts where
        // the one before it ends.
        for (int width : lists[i].Stops)
            info->AddTabStop(static_cast<unsigned>(screen.ScaleX(width)));
        m_Lists[i] = new CFittedListBoxShell(ownerScreen, info, 26411, 1052, nullptr, 1.0f, 1.0f, 0, 1.0f);
        m_Lists[i]->SetSortOrder(static_cast<SortOrder>(TourneyControlOrder));
        // The lists are for reading only; golfer, year and tour are chosen in the drop-downs.
        m_Lists[i]->EnableSelection(false);
        if (lists[i].Help > 0)
            m_Lists[i]->SetHelpTextId(lists[i].Help);
    }

    const struct {
        int Command, Y, Help;
        ComboBoxShell** List;
    } combos[3] = {{TourneyCmd_Tour, 114, 20156, &m_TourList},
                   {TourneyCmd_Year, 162, 20165, &m_YearList},
                   {TourneyCmd_Golfer, 210, 20157, &m_GolferList}};
    // The table holds the addresses of the members, so the loop stores each new drop-down straight
    // into its field. A null result skips the help text, and the fill methods test for it too.
    for (const auto& combo : combos) {
        *combo.List = CreateComboBox(ownerScreen, 5, 0, combo.Command, 508, combo.Y, 1.0f, 1.0f, false, true);
        if (*combo.List)
            (*combo.List)->SetHelpTextId(combo.Help);
    }
    // Has to come last, since it writes into the tour drop-down created just above.
    FillTourList();
}

TourneyTab::~TourneyTab() {
    for (ShowAnimate* picture : m_Pictures)
        delete picture;
    for (AnimatedText* text : m_Texts)
        delete text;
    // A control the page took is the page's child and goes with it.
    std::vector<CAnimatedControlShell*> controls(std::begin(m_Lists), std::end(m_Lists));
    // Buttons and drop-downs follow the same ownership rule as the lists, so one vector serves
    // them all. A drop-down that was not created is null and is skipped.
    controls.insert(controls.end(), std::begin(m_ViewButtons), std::end(m_ViewButtons));
    controls.insert(controls.end(), {m_GolferList, m_TourList, m_YearList});
    for (CAnimatedControlShell* control : controls)
        if (control && !control->IsControlEntered())
            delete control;
    // At shutdown the engine may have gone before the page.
    if (CGolfKernel::GetKernel())
        m_History.RemoveAll();
}

void TourneyTab::FillTourList() {
    if (!m_TourList)
        return;
    m_TourList->SetText("");
    m_TourList->SetSelection(0, false);
    const int status = m_Golfer ? static_cast<int>(m_Golfer->GetTourStatus()) : -1;
    // Value is the tour status used to find the file, From the lowest status that unlocks the
    // line. They differ in the last row: status 4 is enough to offer the tour with value 5.
    const struct {
        DWORD Text;
        int Value, From;
    } tours[4] = {{26555, 0, 0}, {26556, 1, 1}, {26557, 2, 2}, {26558, 5, 4}};
    int lines = 0;
    for (const auto& tour : tours)
        if (status >= tour.From) {
            m_TourList->AddString(tour.Text);
            m_TourList->SetItemValue(lines++, tour.Value);
        }
    if (lines > 0)
        m_TourList->SetSelection(lines - 1, true);
}

// Replaces the history with one tour's file and refills the drop-downs and the two golfer lists.
// Returns false without a golfer, a path or a readable file; the old history has been dropped by
// then.
bool TourneyTab::LoadTour(int tourStatus) {
    m_History.RemoveAll();
    if (!m_Golfer)
        return false;
    std::string path;
    m_Golfer->GetCareerTourneyFilePath(path, static_cast<TourStatus>(tourStatus));
    if (path.empty() || m_History.LoadFromFile(path.c_str()) == 0)
        return false;

    if (m_YearList) {
        m_YearList->SetText("");
        m_YearList->SetSelection(0, false);
        int lines = 0;
        for (int year : m_History.GetTourYearList()) {
            m_YearList->AddString(TourneyNumber(year).c_str());
            m_YearList->SetItemValue(lines++, year);
        }
        if (lines > 1) {
            m_YearList->AddString(Text_AllYears);
            m_YearList->SetItemValue(lines, 0);
            m_YearList->SetSelection(lines, true);
        } else {
            m_YearList->SetSelection(0, true);
        }
    }
    std::vector<std::string> names;
    const int players = m_History.NumPlayers();
    for (int i = 0; i < players; ++i)
        if (m_History.SelectPlayer(i))
            names.push_back(m_History.PlayerName());
    // Plain string order, so capitals sort before small letters. The index kept as chosen below
    // relies on the lines being added in this order.
    std::sort(names.begin(), names.end());
    if (m_GolferList) {
        m_GolferList->SetText("");
        m_GolferList->SetSelection(0, false);
        int chosen = -1;
        for (std::size_t i = 0; i < names.size(); ++i) {
            m_GolferList->AddString(names[i].c_str());
            // The page opens on its own golfer, matched without regard to case. If several names
            // match, the last one is taken; if none does, chosen stays -1 and nothing is selected
            // here.
            if (CompareNoCase(names[i], m_Golfer->GetName()) == 0)
                chosen = static_cast<int>(i);
        }
        if (chosen >= 0)
            m_GolferList->SetSelection(chosen, true);
    }
    // Both fills read the year and golfer back from the drop-downs, so they must follow the
    // filling of those lists.
    FillSummary();
    FillResults();
    // The placeholder lines go in after the fills, so the fills above do not take the placeholder
    // for a golfer's name or a year.
    if (names.empty()) {
        if (m_GolferList)
            m_GolferList->AddString(Text_NoPlayers);
        if (m_YearList) {
            m_YearList->SetText("");
            m_YearList->AddString(Text_NoPlayers);
            m_YearList->SetSelection(0, true);
        }
    }
    return true;
}

// Takes a line number and looks up its tour value, as the two can differ. The view is shown again
// whether or not the load succeeded; for rankings and records that also rebuilds the list from the
// new history.
void TourneyTab::OnTourChosen(int line) {
    if (m_TourList)
        LoadTour(m_TourList->GetItemValue(line));
    ShowCurrentView();
}

// 0 means all years. A missing list or a negative value gives 0 as well, so callers need only test
// for 0.
int TourneyTab::SelectedYear() {
    const int year = m_YearList ? m_YearList->GetSelectedValue() : 0;
    return year > 0 ? year : 0;
}

// Points the history at the golfer in the drop-down. Collecting names and building rankings both
// walk the selection through other players, so each golfer fill must call this first.
void TourneyTab::SelectChosenGolfer() {
    std::string name;
    if (m_GolferList)
        m_GolferList->GetSelectedText(name, 0);
    m_History.SelectPlayer(name.c_str());
}

// Fills the summary list for the chosen golfer and year: six lines, each with two pairs of label
// and value. The selected golfer must stay selected throughout, because every statistic is asked
// of the current player.
void TourneyTab::FillSummary() {
    CListBoxShell* list = m_Lists[2];
    if (!list)
        return;
    SelectChosenGolfer();
    list->SetText("");
    const int year = SelectedYear();
    auto stat = [&](int type) { return m_History.PlayerStats(static_cast<STATTYPE>(type), year); };
    int topTens = 0;
    for (int i = 0; i < m_History.NumEvents(); ++i) {
        if (!m_History.SelectEvent(i))
            continue;
        // The event's first round, counted from 1, is selected before the questions on position
        // and type of play.
        m_History.SelectRound(m_History.EventRoundReference(1));
        if (year != 0 && m_History.EventDateYear() != year)
            continue;
        const int position = m_History.PlayerResultsPosition();
        const int play = static_cast<int>(m_History.RoundRulesTypeOfPlay());
        // Position 0 stands for no position and must not count, hence the lower bound. Position 10
        // counts and 11 does not, and only play types 1 and 3 are taken.
        if (position >= 1 && position <= 10 && (play == 1 || play == 3))
            ++topTens;
    }
    // Top tens, wins and cuts made are counts and the money an amount: whole numbers and money,
    // not decimals.
    auto count = [&](int type) { return TourneyNumber(static_cast<int>(stat(type) + 0.5f)); };
    // The count helper adds 0.5 before the cast, so a stored 2.9999 prints as 3 and not 2. The
    // last line turns a fraction into a percentage, 0.256 becoming 25.6, and pads with two empty
    // fields.
    const std::string lines[6] = {
        TourneyJoin({TextOfId(24405), TourneyFloat("%.1f", stat(5)), TextOfId(24412), TourneyNumber(topTens)}),
        TourneyJoin({TextOfId(24406), count(Stat_TopTens), TextOfId(24413), RecordMoneyText(stat(7))}),
        TourneyJoin({TextOfId(24407), count(Stat_Wins), TextOfId(24414), TourneyNumber(static_cast<int>(stat(9)))}),
        TourneyJoin({TextOfId(24408), count(Stat_CutsMade), TextOfId(24417),
                     TourneyNumber(m_History.PlayerStatsRanking(static_cast<STATTYPE>(7), year))}),
        TourneyJoin({TextOfId(24409), RecordMoneyText(stat(Stat_Money)), TextOfId(24416),
                     TourneyNumber(m_History.PlayerStatsRanking(static_cast<STATTYPE>(6), year))}),
        TourneyJoin({TextOfId(24410), TourneyFloat("%.1f", stat(8) * 100.0f), "", ""}),
    };
    for (const std::string& line : lines)
        list->AddString(line.c_str());
}

// Adds a line for each event the chosen golfer took part in that is no longer in progress and
// falls in the chosen year. Every line has ten fields: name, position, six rounds, total and
// money.
void TourneyTab::FillResults() {
    CListBoxShell* list = m_Lists[0];
    if (!list)
        return;
    SelectChosenGolfer();
    list->SetText("");
    const int year = SelectedYear();
    // Event names are cut to the width of their column, at a whole character.
    TextInfo clamp("", CRect(list->GetRect()->left, list->GetRect()->top, list->GetRect()->left + 220,
                             list->GetRect()->top + 20),
                   10, 36, TourneyWhite, TourneyNone, false, 0.0f);
    // Read while the golfer is selected; it decides below which side of a cup event is the
    // golfer's own.
    const NATIONALITY nationality = m_History.PlayerNationality();
    for (int i = 0; i < m_History.NumEvents(); ++i) {
        if (!m_History.SelectEvent(i))
            continue;
        m_History.SelectRound(m_History.EventRoundReference(1));
        if (!m_History.PlayerResultsParticipated() || m_History.IsEventInProgress() ||
            (year != 0 && m_History.EventDateYear() != year))
            continue;
        // Position 0 prints the no-position text. A tie puts its text before the number, and any
        // other position is the bare number.
        const int position = m_History.PlayerResultsPosition();
        std::string place;
        if (position == 0)
            place = TextOfId(Text_NoPosition);
        else if (m_History.PlayerResultsTie())
            place = TextOfId(Text_TiePosition) + TourneyNumber(position);
        else
            place = TourneyNumber(position);
        const std::string eventName = m_History.EventName() ? m_History.EventName() : "";
        // The clamp works on the characters in place, so the name goes into a writable, terminated
        // copy. An empty name still has its terminator. The limit of 220 leaves 5 units free in
        // the 225 wide column.
        std::vector<char> name(eventName.begin(), eventName.end());
        name.push_back('\0');
        clamp.ClampToPixWidth(name.data(), 220);
        std::string line = std::string(name.data()) + "\t" + place + "\t";
        const bool cup = m_History.EventIsCupPlayFormat();
        const bool match = m_History.EventIsMatchChampFormat();
        int wins = 0, losses = 0;
        // Six columns are written whatever the event's length. A round without a result still adds
        // its tab, so after two rounds four blanks follow and the total stays in its column.
        for (int round = 1; round <= 6; ++round) {
            if (cup) {
                float home = 0.0f, away = 0.0f;
                m_History.ComputeCupTeamScores(home, away, round);
                const float own = static_cast<int>(nationality) == 0 ? home : away;
                // A negative team score leaves the round blank, while 0 is a real score and is
                // printed.
                if (own >= 0.0f) {
                    std::string value;
                    PrintIntOrFloat(value, "%.1f", own);
                    line += value;
                }
            } else if (match) {
                if (m_History.PlayerResultsFinishedRound(round)) {
                    // A round score of 1 or more is a win and anything lower a loss. Unfinished
                    // rounds are not asked and count as neither.
                    const bool lost = m_History.PlayerResultsRoundScore(round) < 1;
                    line += TextOfId(lost ? Text_MatchLoss : Text_MatchWin);
                    // The conditional picks the variable itself, so exactly one of the two
                    // counters goes up; the total column prints both.
                    ++(lost ? losses : wins);
                }
            } else {
                // The engine counts an event's rounds from 1.
                const int strokes = m_History.PlayerResultsStrokes(round);
                if (strokes > 0)
                    line += TourneyNumber(strokes);
            }
            line += "\t";
        }
        std::string total;
        if (cup) {
            float home = 0.0f, away = 0.0f;
            // Round 0 asks for the score of the whole event, where the loop above asked for rounds
            // 1 to 6.
            m_History.ComputeCupTeamScores(home, away, 0);
            PrintCupPlayScore(total, static_cast<int>(nationality) == 0 ? home : away);
        } else if (match) {
            FormatTextId(total, Text_MatchRecord, wins, losses);
        } else {
            m_History.EventScoreText(total, m_History.PlayerResultsScore());
        }
        std::string money;
        PrintAmericanMoney(money, m_History.PlayerResultsMoney());
        line += total + "\t" + money;
        list->AddString(line.c_str());
    }
}

// Rebuilds the ranking list for views 1 to 4. The first pass gathers the players with a ranking
// and sorts them; the second reads the values to print and drops empty ones. Positions are then
// counted from the lines that remain, so a dropped player leaves no gap. The history ends up on
// some other player, which is why the golfer fills select theirs again.
void TourneyTab::ShowRanking(int view) {
    CListBoxShell* list = m_Lists[1];
    if (!list)
        return;
    list->SetText("");
    const int year = SelectedYear();
    // Views 1, 2, 3 and 4 read statistic types 6, 1, 7 and 5.
    const int type = view == 1 ? 6 : view == 2 ? 1 : view == 3 ? 7 : 5;
    // The field ordered by ranking; equal rankings keep the tour's order.
    std::vector<std::pair<int, int>> field; // ranking, player
    for (int i = 0; i < m_History.NumPlayers(); ++i) {
        if (!m_History.SelectPlayer(i))
            continue;
        const int ranking = m_History.PlayerStatsRanking(static_cast<STATTYPE>(type), year);
        // A ranking of 0 is no ranking, and sorting it in would put the player on top.
        if (view == 3 && ranking == 0)
            continue;
        if (view == 2 || view == 4) {
            const float value = m_History.PlayerStats(static_cast<STATTYPE>(type), year);
            // Both views drop a value of 0. View 2 also drops negative rankings, while view 4
            // keeps them and drops only 0.
            if (value == 0.0f || (view == 2 ? ranking <= 0 : ranking == 0))
                continue;
        }
        field.emplace_back(ranking, i);
    }
    std::stable_sort(field.begin(), field.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // These four run in step, one entry per printed line. Each branch must skip a player before
    // its first push and then push to all four, or the lines below would mix players.
    std::vector<std::string> keys, names, middle, values;
    for (const auto& entry : field) {
        m_History.SelectPlayer(entry.second);
        const std::string name = m_History.PlayerName() ? m_History.PlayerName() : "";
        if (view == 1) {
            // The value is cut to a whole number before the test, so 0.9 becomes 0 and the player
            // is left out.
            const int v = static_cast<int>(m_History.PlayerStats(static_cast<STATTYPE>(type), year));
            if (v == 0)
                continue;
            keys.push_back(TourneyNumber(v));
            names.push_back(name);
            middle.push_back(TourneyNumber(v));
            values.push_back("");
        } else if (view == 3) {
            const int money = m_History.PlayerStatsMoneyEarnings(year);
            if (money == 0)
                continue;
            std::string amount;
            PrintAmericanMoney(amount, money);
            // The plain number is the key for ties; the formatted amount is only for display. The
            // middle column holds the number of events.
            keys.push_back(TourneyNumber(money));
            names.push_back(name);
            middle.push_back(TourneyNumber(m_History.PlayerStatsEvents(true, year)));
            values.push_back(amount);
        } else {
            const float value = m_History.PlayerStats(static_cast<STATTYPE>(type), year);
            if (view == 2 && std::fabs(value) < 0.001f)
                continue;
            const std::string text = TourneyFloat("%.1f", value);
            // The printed text is the key, so players tie when the list shows them as equal: 70.04
            // and 70.01 both read 70.0 and share a position.
            keys.push_back(text);
            names.push_back(name);
            middle.push_back(text);
            values.push_back("");
        }
    }
    const std::vector<std::string> positions = TourneyRankPositions(keys);
    for (std::size_t i = 0; i < keys.size(); ++i)
        list->AddString(TourneyJoin({positions[i], names[i], middle[i], values[i]}).c_str());
}

// Rebuilds the records list for the tour in the drop-down. Tour 0, or no drop-down, gives the
// single no-records line.
void TourneyTab::ShowRecords() {
    CListBoxShell* list = m_Lists[3];
    if (!list)
        return;
    list->SetText("");
    const int tour = m_TourList ? m_TourList->GetSelectedValue() : 0;
    if (tour <= 0) {
        list->AddString(Text_NoRecords);
        return;
    }
    // Record 0 is listed only for tour values from 4 up. Tour 2 therefore shows records 1 to 11,
    // and tour 5 shows twelve lines, 0 to 11.
    for (int record = tour < 4 ? 1 : 0; record <= 11; ++record) {
        std::vector<char> holder(72, '\0');
        float value = 0.0f;
        m_History.GetRecord(static_cast<CAR_RECORDS>(record), holder.data(), value);
        // Forces an end within the 72 characters however much of the buffer was filled, since the
        // name is read as a terminated string below.
        holder.back() = '\0';
        char formatted[72] = {};
        FormatCareerRecordValue(record, value, formatted);
        list->AddString(
            TourneyJoin({TextOfId(static_cast<DWORD>(CareerRecordTextId(record))), holder.data(), formatted}).c_str());
    }
}

// Puts up one view's picture, headers and list. Rankings and records are rebuilt on each call; the
// summary and results lists are shown as the last fill left them. What is shown here must be
// matched in HideView, or it stays on screen under the next view.
void TourneyTab::ShowView(int view) {
    auto show = [&](std::initializer_list<int> texts) {
        for (int index : texts)
            ShowDrawable(m_Texts[index]);
    };
    // The records do not depend on a year, so their view takes the year drop-down and its label
    // away and every other view brings them back.
    if (view == 6) {
        HideControl(m_YearList);
        HideDrawable(m_Texts[1]);
    } else {
        AddControl(m_YearList);
        ShowControl(m_YearList);
        ShowDrawable(m_Texts[1]);
    }
    CListBoxShell* list = nullptr;
    switch (view) {
    case 0:
        ShowDrawable(m_Pictures[3]);
        show({3, 4, 5, 6, 2});
        AddControl(m_GolferList);
        ShowControl(m_GolferList);
        list = m_Lists[2];
        break;
    case 1:
    case 2:
    case 3:
    case 4: {
        // Indexed by view, so slot 0 is only a filler for views 1 to 4.
        const DWORD heading[5] = {0, 26513, 26511, 26509, 26512};
        m_Texts[9]->SetText(heading[view]);
        // Only view 3 has a third column, so the header is emptied for the others. The temporary
        // string lives until the call returns, which keeps its pointer valid during SetText.
        m_Texts[10]->SetText(view == 3 ? TextOfId(26510).c_str() : "");
        ShowDrawable(m_Pictures[3]);
        show({7, 8, 9});
        if (view == 3)
            show({10});
        ShowRanking(view);
        list = m_Lists[1];
        break;
    }
    case 5:
        ShowDrawable(m_Pictures[2]);
        show({11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 2});
        AddControl(m_GolferList);
        ShowControl(m_GolferList);
        list = m_Lists[0];
        break;
    default:
        ShowDrawable(m_Pictures[3]);
        show({21, 22, 23});
        ShowRecords();
        list = m_Lists[3];
        break;
    }
    if (list) {
        AddControl(list);
        ShowControl(list);
    }
}

// Takes down what ShowView put up for the same view. Animations are paused during the removal and
// started again at the end. The year drop-down is left alone, as the next view decides on it.
void TourneyTab::HideView(int view) {
    if (m_OwnerScreen)
        m_OwnerScreen->PauseAnimations();
    auto hide = [&](std::initializer_list<int> texts) {
        for (int index : texts)
            HideDrawable(m_Texts[index]);
    };
    switch (view) {
    case 0:
        HideDrawable(m_Pictures[3]);
        hide({2, 3, 4, 5, 6});
        HideControl(m_Lists[2]);
        HideControl(m_GolferList);
        break;
    case 5:
        HideDrawable(m_Pictures[2]);
        hide({2, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
        HideControl(m_Lists[0]);
        HideControl(m_GolferList);
        break;
    case 6:
        HideDrawable(m_Pictures[3]);
        hide({21, 22, 23});
        HideControl(m_Lists[3]);
        break;
    default:
        HideDrawable(m_Pictures[3]);
        hide({7, 8, 9, 10});
        if (view == 1)
            hide({1});
        HideControl(m_Lists[1]);
        break;
    }
    if (m_OwnerScreen) {
        m_OwnerScreen->EmptyHook();
        m_OwnerScreen->PlayAnimationsOk();
    }
}

void TourneyTab::ShowCurrentView() { ShowView(m_CurrentView); }
void TourneyTab::HideCurrentView() { HideView(m_CurrentView); }

// Ignores the current view and numbers out of range. Hiding must come before m_CurrentView changes
// and showing after it, because both helpers read that field.
void TourneyTab::SetView(int view) {
    if (view == m_CurrentView || view < 0 || view >= TourneyViewCount)
        return;
    HideCurrentView();
    m_CurrentView = view;
    ShowCurrentView();
}

// Stops if the base class refuses. Otherwise it puts up the parts common to all views, then loads
// the chosen tour, which also shows the current view.
bool TourneyTab::ActivateTab() {
    if (!TabShell::ActivateTab())
        return false;
    ShowDrawable(m_Pictures[0]);
    ShowDrawable(m_Pictures[1]);
    for (int i = 0; i < TourneyViewCount; ++i) {
        CRadioButtonShell* button = m_ViewButtons[i];
        AddControl(button);
        ShowControl(button);
        button->Fade(0.0f);
        button->FadeOut(0);
        // Repeats the constructor's row formula, 200 + 30 * i, so view 2 stands at 260 before
        // scaling. The two must change together.
        button->MoveAnim2(m_OwnerScreen->ScaleX(32), m_OwnerScreen->ScaleY(200 + 30 * i), 0, 256,
                          CPoint(m_OwnerScreen->ScaleX(32), m_OwnerScreen->ScaleY(166)), MovingState_Easing, 0, {});
        button->FadeIn(200);
    }
    // The golfer drop-down is left out here because only the summary and results views use it, and
    // ShowView adds it for them.
    for (ComboBoxShell* combo : {m_TourList, m_YearList})
        if (combo) {
            AddControl(combo);
            ShowControl(combo);
        }
    ShowDrawable(m_Texts[0]);
    ShowDrawable(m_Texts[1]);
    // The tour is read afresh at every activation.
    OnTourChosen(m_TourList ? m_TourList->GetSelection(0) : -1);
    m_OwnerScreen->PlayAnimationsOk();
    return true;
}

// Hides everything but keeps m_CurrentView, so the next activation comes back to the same view.
bool TourneyTab::DeactivateTab() {
    if (!TabShell::DeactivateTab())
        return false;
    HideDrawable(m_Pictures[0]);
    HideDrawable(m_Pictures[1]);
    HideDrawable(m_Texts[0]);
    HideDrawable(m_Texts[1]);
    HideCurrentView();
    m_OwnerScreen->PlayAnimationsOk();
    for (CRadioButtonShell* button : m_ViewButtons)
        HideControl(button);
    HideControl(m_TourList);
    HideControl(m_YearList);
    return true;
}

// Reads the state as a command id, acts on it, and then lets the base processing run whatever the
// command was.
unsigned TourneyTab::Process() {
    const int state = GetState();
    switch (state) {
    case TourneyCmd_Tour:
        OnTourChosen(m_TourList ? m_TourList->GetSelection(0) : -1);
        break;
    // The year filters the golfer lists and the rankings alike. The fills renew the first, and
    // showing the view again rebuilds a ranking that is on screen.
    case TourneyCmd_Year:
        FillSummary();
        FillResults();
        ShowCurrentView();
        break;
    // Only the summary and results depend on the golfer, and they are refilled in place, so the
    // view need not be shown again.
    case TourneyCmd_Golfer:
        FillSummary();
        FillResults();
        break;
    default:
        // Accepts even offsets within the range of the view buttons: offset 4 opens view 2, while
        // offset 3 is passed over.
        if (state >= TourneyCmd_FirstView && state < TourneyCmd_FirstView + 2 * TourneyViewCount &&
            (state - TourneyCmd_FirstView) % 2 == 0)
            SetView((state - TourneyCmd_FirstView) / 2);
        break;
    }
    return CGolfShell::Process();
}
