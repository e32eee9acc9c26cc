/*
 * Shows points standings as a list with present and previous places, plus a headline about
 * changes. FillPointsList drives it: ReadStandings supplies the rows for the golfer's current date
 * and for the day before the last completed event, FillStandings compares the two and formats the
 * lines, and StandingsHeadline words the news. Both of these work on their arguments and touch no
 * page state. The tabs for cup and playoff points bring their own row source, kind and column
 * layout. The list is refilled only when the golfer's date has changed.
 */
#include "career/ZORRankTab.h"

#include <cmath>
#include <cstring>

#include "frontend/PageDrawables.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Strings.h"
#include "shell/controls/ListBoxShell.h"

namespace standingspage {

constexpr int Text_TieLabel = 24059;
constexpr int Text_NewNumberOne = 26704;
constexpr int Cmd_StandingsList = 26411;
constexpr DWORD StandingsBrown = RGB(91, 84, 68);
// CleanPoints never returns less than 0, so this value cannot tie with the last row.
constexpr float NoNextPoints = -2147483648.0f;

// A value read from a file may be anything: negative or not a number shows (and ties) as 0.
float CleanPoints(float value) {
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

bool SameGolfer(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Serves as the clamp callback of FillStandings; context must be a TextInfo whose rectangle has
// the column's width. The cut is made in a local copy, so the row keeps its full name for
// comparisons.
std::string ClampToColumn(const std::string& name, void* context) {
    auto* info = static_cast<TextInfo*>(context);
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    info->ClampToPixWidth(buffer.data(), info->GetRect().right - info->GetRect().left);
    return buffer.data();
}

} // namespace standingspage

using namespace standingspage;

// The three flags are on for the first kind alone: it ties on total points, shows six columns and
// can report a new number one. The others tie on points and show four columns.
const StandingsKind StandingsKinds[3] = {
    {10, true, true, true, 26705, 26708},
    {10, false, false, false, 26709, 26710},
    {CareerCommand::PlayoffQualifiers, false, false, false, 26724, 26725},
};

// One day back crosses at most one month: 1/1/2001 becomes 12/31/2000. Month and year have to be
// settled before DaysInMonth is asked, since the length of February depends on both.
CalendarDate StandingsDayBefore(int month, int day, int year) {
    int d = day - 1, m = month, y = year;
    if (d <= 0) {
        m = month - 1;
        if (m < 1) {
            m = 12;
            y = year - 1;
        }
        d = DaysInMonth(m, y);
    }
    CalendarDate date;
    date.Day = static_cast<BYTE>(d);
    date.Month = static_cast<BYTE>(m);
    date.Year = static_cast<WORD>(y);
    return date;
}

// A place is an index plus one, so both lists must arrive in ranking order, with equal values side
// by side. The loop runs through the whole of current although few rows are shown, because the own
// golfer and the former number one may stand far down. A null clamp leaves the names uncut.
StandingsFill FillStandings(const StandingsKind& kind, const std::vector<StandingsRow>& current,
                            const std::vector<StandingsRow>& earlier, const std::string& ownName,
                            std::string (*clamp)(const std::string&, void*), void* clampContext) {
    StandingsFill fill;
    const auto tieValue = [&](const StandingsRow& row) {
        return CleanPoints(kind.TotalForTies ? row.TotalPoints : row.Points);
    };
    // The first place of each golfer's tie group, over the whole list (so that an own line far
    // down is labelled by its own group, not by the last shown one).
    int groupStart = 1;
    float groupValue = 0.0f;
    const int n = static_cast<int>(current.size());
    for (int i = 0; i < n; ++i) {
        const int p = i + 1;
        const StandingsRow& row = current[static_cast<std::size_t>(i)];
        const float t = tieValue(row);
        // Looking one row ahead lets the first of a tied group carry the label as well. Values 50,
        // 40, 40, 30 give 1, the tie label with 2 twice, then 4.
        const float next = i + 1 < n ? tieValue(current[static_cast<std::size_t>(i + 1)]) : NoNextPoints;
        // The test on i keeps a leader with 0 points from matching the starting groupValue.
        const bool tiedBefore = i > 0 && t == groupValue;
        if (!tiedBefore)
            groupStart = p;
        groupValue = t;

        int q = 0;
        std::string previous = "-";
        for (std::size_t k = 0; k < earlier.size(); ++k)
            if (SameGolfer(earlier[k].Name, row.Name)) {
                q = static_cast<int>(k) + 1;
                break;
            }
        // A golfer missing from earlier shows a dash but counts as standing in its last place, so
        // with 200 earlier rows and 10 shown he can be an entrant. An empty earlier list leaves q
        // at 0, and then nobody is counted as one.
        if (q)
            previous = FormatString("%d", q);
        else
            q = static_cast<int>(earlier.size());

        if (!ownName.empty() && SameGolfer(row.Name, ownName))
            fill.OwnPosition = p;
        // Has to run before the skip below, as the former leader may have dropped out of the shown
        // places.
        if (kind.NumberOneHeadline && q == 1 && p != 1) {
            fill.HeadlineKind = 0;
            fill.FormerNumberOne = row.Name;
        }
        // OwnPosition is set just above, so the own row passes: with 10 shown and the golfer in
        // place 57, that line follows the tenth.
        if (p > kind.Shown && p != fill.OwnPosition)
            continue;

        std::string first;
        if (tiedBefore || t == next)
            FormatTextId(first, Text_TieLabel, groupStart);
        else
            first = FormatString("%d", p);
        const std::string name = clamp ? clamp(row.Name, clampContext) : row.Name;
        // The fields must match the tab stops given to the constructor: six fields with five
        // stops, four with three. Whole points are cut, not rounded, and capped at 2147483520, the
        // largest float below 2^31, because a larger value would not fit the int.
        if (kind.RankingColumns)
            fill.Lines.push_back(FormatString("%s\t%s\t%s\t%d\t%.2f\t%.2f", first.c_str(), previous.c_str(),
                                              name.c_str(), std::max(0, row.Events), CleanPoints(row.Points),
                                              CleanPoints(row.TotalPoints)));
        else
            fill.Lines.push_back(FormatString("%s\t%s\t%s\t%d", first.c_str(), previous.c_str(), name.c_str(),
                                              static_cast<int>(std::min(CleanPoints(row.Points), 2147483520.0f))));

        // A new leader is known from the first row and outranks entrants, which are then not
        // counted. Otherwise a golfer up from place 14 to 9 with 10 shown is an entrant. Entrant
        // keeps the last name found, which is used only when there is just one.
        if (kind.NumberOneHeadline && p == 1 && q != 1) {
            fill.HeadlineKind = 0;
            fill.NewNumberOne = row.Name;
        } else if (fill.HeadlineKind != 0 && q > kind.Shown && p <= kind.Shown) {
            ++fill.Entrants;
            fill.HeadlineKind = 1;
            fill.Entrant = row.Name;
        }
    }
    fill.Gap = fill.OwnPosition > kind.Shown;
    return fill;
}

// Several entrants get a text without names. With no news the result is false, and FillPointsList
// leaves the headline text alone.
bool StandingsHeadline(const StandingsKind& kind, const StandingsFill& fill, std::string& out) {
    if (fill.HeadlineKind == 0)
        return FormatTextId(out, Text_NewNumberOne, fill.NewNumberOne, fill.FormerNumberOne);
    if (fill.HeadlineKind == 1) {
        if (fill.Entrants == 1)
            return FormatTextId(out, static_cast<DWORD>(kind.HeadlineOne), fill.Entrant);
        out = TextOfId(static_cast<DWORD>(kind.HeadlineMore));
        return true;
    }
    return false;
}

ZORStandingsTab::ZORStandingsTab(ZORTourShell* owner, const CRect& rect, StandingsKindId kind, int background,
                                 int title, int corner, int headline, const std::vector<int>& headings,
                                 const std::vector<int>& headingX, const std::vector<int>& tabStops)
    : ZORTourTab(owner, rect), m_Tour(owner), m_Kind(kind), m_Command() {
    m_Command.Select(0);
    const auto text = [&](int id, const CRect& r, int size, unsigned format, DWORD color) {
        AnimatedText* made = pagedraw::MakeText(*owner, pagedraw::MakeTextInfo(*owner, static_cast<DWORD>(id),
                                                                               nullptr, r, size, format, color),
                                                32);
        m_Texts.push_back(made);
        return made;
    };
    text(title, CRect(194, 110, 468, 142), 20, 0x20, StandingsBrown);
    text(corner, CRect(784, 122, 921, 136), 10, 0x20, StandingsBrown);
    text(headline, CRect(207, 151, 906, 172), 12, 0x20, 0);
    for (std::size_t i = 0; i < headings.size() && i < headingX.size(); ++i)
        text(headings[i], CRect(headingX[i], 195, headingX[i] + 70, 207), 11, 0, 0);
    for (AnimatedText* t : m_Texts)
        t->FixedFade(0.7f);

    auto* info = new ListBoxInfo("", CRect(owner->ScaleX(230), owner->ScaleY(230), owner->ScaleX(930),
                                           owner->ScaleY(617)),
                                 12, 0x8000, 0, 0xFFFFFFFF, false);
    info->SetFont(12, pagedraw::PageFace, false, true, -1);
    info->SetTextColorOn(0, 0xFFFFFFFF);
    info->SetTextColorOff(0, 0xFFFFFFFF);
    info->SetLineOffset(owner->ScaleY(35));
    // Each stop is the width of its column.
    for (int stop : tabStops)
        info->AddTabStop(static_cast<unsigned>(owner->ScaleX(stop)));
    // The name column: from the third stop to the next one (or the list's end).
    m_NameWidth = tabStops.size() > 2 ? owner->ScaleX(tabStops[2]) - 8 : owner->ScaleX(200);
    m_List = new CListBoxShell(owner, info, Cmd_StandingsList, 1052, nullptr, 1.0f, 1.0f, 0, 1.0f);
    m_List->EnableSelection(false);
    m_List->SetSortOrder(static_cast<SortOrder>(32));
    AddControl(m_List);

    m_Frame = pagedraw::MakePicture(*owner, 2956, 206, 227, 31);
    m_Background = pagedraw::MakePicture(*owner, static_cast<DWORD>(background), 0, 0, 31);
    m_GapMarker = pagedraw::MakeText(
        *owner, pagedraw::MakeTextInfo(*owner, 0, "...", CRect(234, 565, 294, 577), 12, 0, 0), 32);
}

// The list is taken out of the shell before it is deleted, so that the shell does not keep a dead
// pointer.
ZORStandingsTab::~ZORStandingsTab() {
    if (m_List) {
        RemoveControl(m_List);
        delete m_List;
    }
    delete m_Background;
    delete m_Frame;
    for (AnimatedText* t : m_Texts)
        delete t;
    delete m_GapMarker;
}

void ZORStandingsTab::ReadStandings(std::vector<StandingsRow>& rows, int month, int day, int year) {
    WGRList list;
    m_Command.ComputeWGRList(list, month, day, year);
    for (const WGRListMember& member : list)
        rows.push_back({member.GetPlayerName(), member.GetNumEvents(), member.GetPoints(), member.GetTotalPoints()});
}

void ZORStandingsTab::FillPointsList(CListBoxShell* list) {
    CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
    if (!golfer || !list)
        return;
    int month = 0, day = 0, year = 0;
    golfer->GetCurrentDate(month, day, year);
    // The date of the last fill is the key: while the career stays on the same day, a new
    // activation computes nothing again.
    if (day == m_FillDay && month == m_FillMonth && year == m_FillYear)
        return;
    list->SetText("");
    m_FillDay = static_cast<BYTE>(day);
    m_FillMonth = static_cast<BYTE>(month);
    m_FillYear = static_cast<WORD>(year);
    ++m_Fills;

    std::vector<StandingsRow> current, earlier;
    ReadStandings(current, month, day, year);
    // The previous places are those of the day before this event's date. Without a valid event
    // earlier stays empty and each previous place shows as a dash.
    m_Command.SelectLastCompletedEvent();
    if (m_Command.IsValidEvent()) {
        const CalendarDate before =
            StandingsDayBefore(m_Command.EventDateMonth(), m_Command.EventDateDay(), m_Command.EventDateYear());
        ReadStandings(earlier, before.Month, before.Day, before.Year);
    }

    // Names are cut at a whole character to the width of their column.
    TextInfo column("", CRect(0, 0, m_NameWidth, 20), 12, 0, 0, 0xFFFFFFFF, false, 0.0f);
    // The font has to equal the one the constructor gives the list, or the measured width would
    // not match what the list draws.
    column.SetFont(12, pagedraw::PageFace, false, true, -1);
    const StandingsFill fill =
        FillStandings(GetKind(), current, earlier, golfer->GetName(), &ClampToColumn, &column);
    m_Lines = fill.Lines;
    for (const std::string& line : fill.Lines)
        list->AddString(line.c_str());
    m_GapFlag = fill.Gap;
    std::string headline;
    if (StandingsHeadline(GetKind(), fill, headline) && GetHeadline())
        GetHeadline()->SetText(headline.c_str());
    // When the page is not active the marker is left to ActivateTab.
    if (IsActive()) {
        if (m_GapFlag)
            ShowDrawable(m_GapMarker);
        else
            HideDrawable(m_GapMarker);
    }
}

unsigned ZORStandingsTab::Process() {
    return CGolfShell::Process();
}

bool ZORStandingsTab::ActivateTab() {
    if (!TabShell::ActivateTab())
        return false;
    FillPointsList(m_List);
    ShowDrawable(m_Background);
    ShowDrawable(m_Frame);
    AddControl(m_List);
    for (AnimatedText* t : m_Texts) {
        ShowDrawable(t);
        t->FixedFade(0.7f);
    }
    // Needed here too, because FillPointsList returns early when the date is unchanged.
    if (m_GapFlag)
        ShowDrawable(m_GapMarker);
    else
        HideDrawable(m_GapMarker);
    return true;
}

bool ZORStandingsTab::DeactivateTab() {
    if (!TabShell::DeactivateTab())
        return false;
    HideControl(m_List);
    HideDrawable(m_Background);
    HideDrawable(m_Frame);
    for (AnimatedText* t : m_Texts)
        HideDrawable(t);
    HideDrawable(m_GapMarker);
    return true;
}

// The stops are column widths that lead to the heading positions: from 230, adding 70, 70, 205,
// 115 and 100 gives 300, 370, 575, 690 and 790.
ZORRankTab::ZORRankTab(ZORTourShell* owner, const CRect& rect)
    : ZORStandingsTab(owner, rect, Standings_WorldRanking, 2955, 26700, 26701, 26707,
                      {26715, 26716, 26717, 26718, 26720, 26721}, {230, 300, 370, 575, 690, 790},
                      {70, 70, 205, 115, 100}) {
    FillRankList(m_List);
}

ZORCupPointsTab::ZORCupPointsTab(ZORTourShell* owner, const CRect& rect, int background)
    : ZORCupPointsTab(owner, rect, background, Standings_CupPoints, 26699, 26702) {}

// From the same left edge, widths of 70, 70 and 420 put the points heading at 790.
// ZORPlayoffPointsTab reuses this layout with its own kind and texts.
ZORCupPointsTab::ZORCupPointsTab(ZORTourShell* owner, const CRect& rect, int background, StandingsKindId kind,
                                 int title, int corner)
    : ZORStandingsTab(owner, rect, kind, background, title, corner, 26711, {26715, 26716, 26717, 26719},
                      {230, 300, 370, 790}, {70, 70, 420}) {}

// The cup list depends on the golfer's nationality, so without a golfer no rows are added.
void ZORCupPointsTab::ReadStandings(std::vector<StandingsRow>& rows, int month, int day, int year) {
    CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
    if (!golfer)
        return;
    CupPointList list;
    m_Command.ComputeCupPointList(list, month, day, year, golfer->GetNationality());
    for (const CupListMember& member : list)
        rows.push_back({member.GetPlayerName(), member.GetNumEvents(), member.GetPoints(), member.GetTotalPoints()});
}

ZORPlayoffPointsTab::ZORPlayoffPointsTab(ZORTourShell* owner, const CRect& rect, int background)
    : ZORCupPointsTab(owner, rect, background, Standings_PlayoffPoints, 26723, 26703) {}

// The qualifier list takes a date but no nationality, so no golfer is looked up here.
void ZORPlayoffPointsTab::ReadStandings(std::vector<StandingsRow>& rows, int month, int day, int year) {
    CupPointList list;
    m_Command.ComputePlayoffQualifierPointList(list, month, day, year);
    for (const CupListMember& member : list)
        rows.push_back({member.GetPlayerName(), member.GetNumEvents(), member.GetPoints(), member.GetTotalPoints()});
}
