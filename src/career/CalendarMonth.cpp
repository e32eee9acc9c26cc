// The calendar's month grid and date arithmetic.
#include <algorithm>
#include <string>

#include "career/ZORCalendarTab.h"
#include "frontend/PageDrawables.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "shell/controls/HighlightBtnShell.h"

namespace calendarmonth {

// Works out calendar dates and fills the month grid with the events of the career. ShowMonth is
// the centre: it resets the cells, gives a day to events that have none, then draws a picture, a
// label and a status for each event day and ties the cell's button to its event and round. The
// date and round helpers above it supply the weekday, the event's length in days and the rounds of
// a day. The drawables it makes are kept in four lists that ClearMonthLists empties before the
// next month. It leaves m_Command on whatever it selected last, so callers select again.
constexpr int MonthKeys[12] = {1, 4, 4, 0, 2, 5, 0, 3, 6, 1, 4, 6};

// The century offset of the key-value method: 2000-2099 6, 1900-1999 0, 1800s 2, 1700s 4, and
// so on every 400 years.
int CenturyOffset(int year) {
    // The second modulo keeps the index within 0 to 3 for negative years too. For 1999, 19 % 4 is
    // 3 and the offset 0; for 2000 it is index 0 and offset 6.
    const int century = ((year / 100) % 4 + 4) % 4;
    static const int offsets[4] = {6, 4, 2, 0};
    return offsets[century];
}

} // namespace calendarmonth

using namespace calendarmonth;

// Weekdays run from 1 for Sunday to 7 for Saturday. For 15 March 2001: 1 / 4 + 15 + 4 is 19, plus
// 1 for the year and 6 for the century is 26, and 26 % 7 gives 5, a Thursday.
int ZORCalendarTab::DayOfWeek(int month, int day, int year) {
    const int yy = ((year % 100) + 100) % 100;
    int v = yy / 4 + day + (month >= 1 && month <= 12 ? MonthKeys[month - 1] : 0);
    // The sum already counts the leap day of the year itself, which has not come yet in January
    // and February.
    if ((month == 1 || month == 2) && IsLeapYear(year))
        v -= 1;
    const int w = (((yy + v + CenturyOffset(year)) % 7) + 7) % 7;
    // A remainder of 0 is Saturday. It becomes 7 so that the grid, which subtracts 1 for its first
    // column, starts on Sunday.
    return w == 0 ? 7 : w;
}

bool ZORCalendarTab::IsDateBefore(const CalendarDate& a, const CalendarDate& b) {
    if (a.Year != b.Year)
        return a.Year < b.Year;
    if (a.Month != b.Month)
        return a.Month < b.Month;
    // Strictly before: two equal dates give false, which the ranges of the simulation rely on.
    return a.Day < b.Day;
}

bool ZORCalendarTab::SameDate(const CalendarDate& a, const CalendarDate& b) {
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
}

CalendarDate ZORCalendarTab::MakeDate(int month, int day, int year) {
    CalendarDate date;
    // Clamped before the narrowing, which would otherwise wrap: a day of 300 becomes 255 and not
    // 44. Whether the date exists is not tested.
    date.Day = static_cast<BYTE>(std::clamp(day, 0, 255));
    date.Month = static_cast<BYTE>(std::clamp(month, 0, 255));
    date.Year = static_cast<WORD>(std::clamp(year, 0, 65535));
    return date;
}

// The day of the event on which a round is played. Format 3 has rounds 2 and 3 on its second day,
// format 4 has rounds 1 and 2, then 3 and 4, together. Given the number of rounds it yields the
// event's length: 5 rounds of format 3 take 4 days, of format 4 take 3.
int ZORCalendarTab::RoundToDay(int format, int round) {
    if (format == 3) {
        static const int days[5] = {1, 2, 2, 3, 4};
        return round >= 1 && round <= 5 ? days[round - 1] : 1;
    }
    if (format == 4) {
        static const int days[5] = {1, 1, 2, 2, 3};
        return round >= 1 && round <= 5 ? days[round - 1] : 1;
    }
    return round;
}

// The reverse of RoundToDay. As a day can hold two rounds, the flag picks the earlier or the
// later: day 2 of format 4 gives 3 or 4.
int ZORCalendarTab::DayToRound(int format, int day, bool first) {
    if (format == 3) {
        static const int firsts[4] = {1, 2, 4, 5};
        static const int lasts[4] = {1, 3, 4, 5};
        return day >= 1 && day <= 4 ? (first ? firsts : lasts)[day - 1] : 1;
    }
    if (format == 4) {
        static const int firsts[3] = {1, 3, 5};
        static const int lasts[3] = {2, 4, 5};
        return day >= 1 && day <= 3 ? (first ? firsts : lasts)[day - 1] : 1;
    }
    return day;
}

int ZORCalendarTab::EventDayPicture(std::string& label, bool& wide, int type, int format, bool major, int firstRound,
                                    int lastRound, bool lastDay) {
    label.clear();
    wide = false;
    // The day with round 1 carries the picture of the event's kind and no label. The order
    // matters: the format decides first, then the major, and the type of play last.
    if (firstRound == 1) {
        wide = true;
        if (format == 2)
            return 1672;
        if (format == 3 || format == 4)
            return 1679;
        if (format == 5) {
            wide = false;
            return 1659;
        }
        if (major)
            return 1678;
        wide = false;
        switch (type) {
        case 1: case 14: case 15: case 16: case 17: case 18: return 1667;
        case 2: return 1659;
        case 3: return 1666;
        case 4: return 1655;
        case 5: return 1660;
        case 6: return 1654;
        case 7: return 1665;
        case 8: return 1661;
        case 9: return 1662;
        case 10: return 1656;
        case 11: return 1658;
        case 12: return 1657;
        case 13: return 1663;
        case 19: case 20: case 21: case 22: case 23: case 24: case 25: case 26: case 27: case 29: return 1664;
        default: return -1;
        }
    }
    // Later days are labelled with their round, or with both when the day has two, such as 3 and 4
    // on the second day of format 4.
    if (firstRound == lastRound)
        FormatTextId(label, 31492, firstRound);
    else
        FormatTextId(label, 31493, firstRound, lastRound);
    if (format == 2 || format == 3 || format == 4 || major)
        return lastDay ? 1711 : 1712;
    if (type == CarTypeOfPlay_PointsPlay)
        return lastDay ? 1707 : 1708;
    if (type == CarTypeOfPlay_StrokePlay || format == 5)
        return lastDay ? 1709 : 1710;
    return 1672;
}

int ZORCalendarTab::StartWeekday(int days) {
    // Events of 2 to 6 days start so that they end on a Sunday: 4 days from Thursday (5), 3 from
    // Friday (6). A single day falls on Saturday.
    switch (days) {
    case 1: case 2: return 7;
    case 3: return 6;
    case 5: return 4;
    case 6: return 3;
    default: return 5;
    }
}

int ZORCalendarTab::FirstWeekday(int month, int year, int from, int lastStart, int weekday) {
    // The last start is included. 0 means that the weekday does not occur in the range.
    for (int day = std::max(1, from); day <= lastStart; ++day)
        if (DayOfWeek(month, day, year) == weekday)
            return day;
    return 0;
}

void ZORCalendarTab::ClearMonthLists() {
    for (std::vector<Animate*>* list : {&m_StatusTexts, &m_DayPictures, &m_Crosses, &m_Labels}) {
        for (Animate* drawable : *list) {
            // Taken off the tour before it is deleted, so the tour keeps no pointer to a freed
            // drawable. Clearing the list then prevents a second delete.
            m_Tour->RemoveAnimation(drawable);
            delete drawable;
        }
        list->clear();
    }
}

void ZORCalendarTab::ShowMonth(int month, int year) {
    m_Month = month;
    m_Year = year;
    const int first = DayOfWeek(month, 1, year);
    const int days = DaysInMonth(month, year);
    for (int cell = 0; cell < Cells; ++cell) {
        // Cells count from 0. In a month that starts on Thursday, first is 5 and cell 4 holds day
        // 1; cells outside the month get an empty text and a disabled button.
        const int day = cell - (first - 1) + 1;
        m_DayNumbers[cell]->SetText(day >= 1 && day <= days ? std::to_string(day).c_str() : "");
        m_DayButtons[cell]->DisableInState(ButtonState_Up);
        m_DayButtons[cell]->SetItemValue(0, -1);
        m_DayButtons[cell]->SetItemValue(1, -1);
    }
    m_MonthName->SetText(static_cast<DWORD>(31699 + month));
    m_YearText->SetText(std::to_string(year).c_str());
    ClearMonthLists();

    const int events = m_Command.NumEvents();
    int count = 0;
    for (int i = 0; i < events; ++i) {
        m_Command.SelectEvent(i);
        if (m_Command.EventDateMonth() == month && m_Command.EventDateYear() == year)
            ++count;
    }
    // A month with few events has weeks to spare: one event leaves 2, three or more leave none.
    int spare = std::max(0, 3 - count);
    m_Command.SelectPlayer(GolferName());
    int nextStart = 1;
    bool dated = false;
    const CalendarDate today = Today();
    for (int i = 0; i < events; ++i) {
        m_Command.SelectEvent(i);
        const int format = static_cast<int>(m_Command.EventFormat());
        const int length = RoundToDay(format, m_Command.EventNumRounds());
        if (m_Command.EventDateMonth() != month || m_Command.EventDateYear() != year)
            continue;
        if ((format == 4 && year % 2 != 0) || (format == 3 && year % 2 == 0))
            continue;
        // An event without a day is given one the first time its month is shown. The save at the
        // end keeps it, so the draw is not repeated.
        if (m_Command.EventDateDay() == 0) {
            dated = true;
            // The last start allowed lets the event end within the month: 4 days in a month of 31
            // start by the 28th. If no day fits, the event stays undated and is not drawn.
            int day = FirstWeekday(month, year, nextStart, days - length + 1, StartWeekday(length));
            if (day == 0)
                continue;
            // Half the time the event moves back by the spare weeks. Whole weeks keep its weekday,
            // and the event after it has one week less to move.
            if (spare > 0 && random(2) != 0) {
                day += 7 * spare;
                --spare;
            }
            m_Command.EventDateDay(day);
            nextStart = day + length;
        }
        const int eventDay = m_Command.EventDateDay();
        const CalendarDate eventDate = MakeDate(month, eventDay, year);
        const int type = static_cast<int>(m_Command.RoundRulesTypeOfPlay());
        const bool major = m_Command.IsEventMajor();
        for (int l = 1; l <= length; ++l) {
            const int firstRound = DayToRound(format, l, true);
            const int lastRound = DayToRound(format, l, false);
            m_Command.SelectRound(m_Command.EventRoundReference(firstRound));
            int shown = firstRound;
            // When a day holds two rounds and he has finished the first, the cell stands for the
            // second.
            if (firstRound != lastRound && m_Command.PlayerResultsFinishedRound(firstRound)) {
                m_Command.SelectRound(m_Command.EventRoundReference(lastRound));
                shown = lastRound;
            }
            // The inverse of the day numbers above. With first 5, an event of the 8th has its
            // second day in cell 12, which shows the 9th.
            const int cell = eventDay + first - 3 + l;
            if (cell < 0 || cell >= Cells)
                continue;
            const POINT origin = CellOrigin(cell);
            std::string label;
            bool wide = false;
            const int picture = EventDayPicture(label, wide, static_cast<int>(m_Command.RoundRulesTypeOfPlay()), format,
                                                major, firstRound, lastRound, l == length);
            (void)type;
            const int px = origin.x + (wide ? 22 : 1);
            const int py = origin.y + (wide ? 0 : 24);
            ShowAnimate* dayPicture = pagedraw::MakePicture(*m_Tour, static_cast<DWORD>(picture), px, py, 32);
            m_DayPictures.push_back(dayPicture);
            if (IsActive())
                ShowDrawable(dayPicture);
            if (!label.empty()) {
                AnimatedText* text = pagedraw::MakeText(
                    *m_Tour,
                    pagedraw::MakeTextInfo(*m_Tour, 0, label.c_str(), CRect(px + 5, py + 15, px + 95, py + 31), 12, 0x20, 0),
                    32);
                m_Labels.push_back(text);
                if (IsActive())
                    ShowDrawable(text);
            }
            const bool past = IsDateBefore(eventDate, today);
            const bool finished = m_Command.PlayerResultsFinishedRound(shown);
            AnimatedText* status = nullptr;
            // A round he did not finish is marked once the event is completed or its first day has
            // passed, whichever day of the event this cell is.
            if (!finished && (m_Command.IsEventCompleted() || past)) {
                status = pagedraw::MakeText(
                    *m_Tour,
                    pagedraw::MakeTextInfo(*m_Tour, 29638, nullptr,
                                           CRect(origin.x + 15, origin.y + 71, origin.x + 95, origin.y + 89), 10, 0x20,
                                           RGB(255, 255, 255)),
                    32);
                status->FixedFade(0.5f);
            } else if (finished) {
                status = pagedraw::MakeText(
                    *m_Tour,
                    pagedraw::MakeTextInfo(*m_Tour, 29628, nullptr,
                                           CRect(origin.x + 3, origin.y + 71, origin.x + 95, origin.y + 89), 10, 0x20,
                                           RGB(255, 255, 255)),
                    32);
            }
            if (status) {
                m_StatusTexts.push_back(status);
                if (IsActive())
                    ShowDrawable(status);
            }
            // Rounds already behind him in the event under way are crossed out and keep their
            // disabled button. Other cells are enabled and carry the event index and the round for
            // the selection.
            if (i == m_EventInProgress && shown < m_Command.EventCurrentRound()) {
                ShowAnimate* cross = pagedraw::MakePicture(*m_Tour, 1673, origin.x, origin.y, 33);
                m_Crosses.push_back(cross);
                if (IsActive())
                    ShowDrawable(cross);
            } else {
                m_DayButtons[cell]->EnableInState(ButtonState_Up);
                m_DayButtons[cell]->SetItemValue(0, i);
                m_DayButtons[cell]->SetItemValue(1, shown);
            }
        }
    }
    // The calendar does not go back beyond January of the first event's year. PrevMonth has no
    // limit of its own, so hiding the button sets it.
    if (month == 1 && year == m_Command.GetYearOfFirstEvent())
        HideControl(m_PrevButton);
    else if (IsActive())
        ShowControl(m_PrevButton);
    HideDrawable(m_Marker);
    m_DaySelected = false;
    m_HistoryButton->SetLabelText(TextOfId(32082).c_str());
    m_EnterButton->DisableInState(ButtonState_Up);
    m_HistoryButton->DisableInState(ButtonState_Up);
    for (AnimatedText* text : GetDetailTexts())
        text->SetText("");
    m_Message->SetText("");
    SetDetailsShown(false);
    HideDrawable(m_Message);
    // No event is chosen in a newly shown month; -1 stands for none, as in the cells' item values.
    m_ShownEvent = -1;
    m_ShownRound = -1;
    if (dated)
        m_Command.SaveToFile();
    FillGridGroup();
}

void ZORCalendarTab::PrevMonth() {
    int month = m_Month - 1;
    int year = m_Year;
    // January steps back to December of the year before.
    if (month == 0) {
        month = 12;
        --year;
    }
    ShowMonth(month, year);
}
