// The calendar's years: a new career, a change of tour level, the year end and the schedules.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "career/ZORCalendarTab.h"
#include "platform/Strings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerReference.h"
#include "shell/TextIdLookup.h"

namespace calendaryear {

// Carries a career from year to year: it starts one, handles a rise in tour level, closes a year
// and adds the events of the next. Initialise brings the schedule and the golfer's date up to
// date, then picks the month to open on. NextMonth, stepping past December of his current year,
// simulates what is left, reviews his standing and moves his date to 1 January. Both use
// AddYearSchedule, which extends the event list by the schedule for his tour status. The order
// counts, since the status, the date and m_Year decide what the later steps read.
constexpr unsigned Title_CareerYear = 24000;
// A new year's schedule raised the purse: raised by, the purse now, the event it pays for.
constexpr DWORD Text_PurseRaisedForYear = 34013;
constexpr int AnswerNo_Year = 7;
constexpr int Record_ScoringAverage = 1;

bool IsOwnGolfer(CareerPlayer* golfer) {
    // A missing golfer gives false as well, so callers need no test of their own.
    return golfer && !golfer->IsShippedPlayer() && !golfer->IsCreatedPro();
}

} // namespace calendaryear

using namespace calendaryear;

const char* ZORCalendarTab::ScheduleName(int status, bool custom) {
    // A custom career overrides the status. Otherwise statuses 2 and 3 share a schedule, 4 to 8
    // share another, and whatever is not named here, 0 included, gets the last one.
    if (custom)
        return "ZORUser";
    if (status == 1)
        return "Amateur";
    if (status == 2 || status == 3)
        return "Quorvane";
    if (status >= 4 && status <= 8)
        return "ZOR";
    return "Hack";
}

void ZORCalendarTab::ReloadTour() {
    // The old events go before the file is read, so a failed load leaves the list empty after the
    // message.
    m_Command.RemoveAll();
    std::string path;
    m_Golfer->GetCareerTourneyFilePath(path, static_cast<TourStatus>(9));
    if (m_Command.LoadFromFile(path.c_str()) == 0)
        CErrorCommand().Show(31458, Title_CareerYear, 0);
}

void ZORCalendarTab::Initialise() {
    CareerPlayer* golfer = m_Golfer;
    int status = static_cast<int>(golfer->GetTourStatus());
    if (golfer->JustAdvancedLevel()) {
        // Status 4 is left out here, which is why the switch has no case for it. Such a golfer, or
        // one who is not his own, can get the message of the other branch.
        if (IsOwnGolfer(golfer) && status != 4) {
            std::string text;
            switch (status) {
            case 0: FormatTextId(text, 31120, 82, 4); break;
            case 1: FormatTextId(text, 31121, 78, 6, 2); break;
            case 2: FormatTextId(text, 31122, 3, 7, 74); break;
            case 3: text = TextOfId(31123); break;
            case 5: FormatTextId(text, 31125, 2, 6); break;
            case 6: text = TextOfId(31126); break;
            case 7: text = TextOfId(31127); break;
            case 8: text = TextOfId(31128); break;
            default: break;
            }
            if (!text.empty())
                CErrorCommand().ShowBig(text.c_str(), Title_CareerYear, 0);
        } else if (golfer->DefeatedTourneys()) {
            CErrorCommand().Show(31129, Title_CareerYear, 0);
        }
        if (status == 4 && m_Command.CareerStarted()) {
            int month = 1, day = 1, year = 2000;
            golfer->GetCurrentDate(month, day, year);
            // Read before schedules are added, because adding them moves the last year. With a
            // last event in 2001 and a date in 2003, the schedules of 2002, 2003 and 2004 are
            // added and the events of 2002 and 2003 simulated. He then starts on 1 January 2004.
            const int last = m_Command.GetYearOfLastEvent();
            const int newYear = year + 1;
            golfer->SetCurrentDate(1, 1, newYear);
            // The years go upwards because AddYearSchedule does nothing for a year that the list
            // already reaches.
            for (int y = last + 1; y <= newYear; ++y)
                AddYearSchedule(y);
            std::vector<int> list;
            CollectEventsToSimulate(MakeDate(1, 1, last + 1), MakeDate(1, 1, newYear), list);
            if (!list.empty())
                SimulateEvents(list, 31110, true);
        }
        golfer->NewLevelStarted();
        SaveGolfer();
        m_Command.SaveToFile();
    }
    if (!m_Command.CareerStarted()) {
        int month = 1, day = 1, year = 2000;
        // A golfer dated 2000 starts in 2001. The floor of 1 keeps the year positive when the
        // events give none.
        golfer->GetCurrentDate(month, day, year);
        // A golfer who was never dated (a new one) starts in the year of the schedule's events.
        const int y = year > 0 ? year + 1 : std::max(1, m_Command.GetYearOfFirstEvent());
        golfer->SetCurrentDate(1, 1, y);
        m_Command.StartCareer();
        GUID home = golfer->GetHomeCourseGuid();
        m_Command.SetHomeCourseGUIDS(&home);
        if (status < 4 || m_Command.IsCustomCareer()) {
            m_Command.SetEventsToStartYear(y);
        } else {
            m_Command.SetEventsToStartYear(y - 2);
            if (!golfer->IsShippedPlayer() && m_Command.SelectPlayer(GolferName()))
                m_Command.PlayerRemove();
            // The tour's schedule dated two years back ends before his own year (it holds one
            // year): that year gets its schedule, as a year change would give it, so that the
            // calendar opens on events he can enter.
            if (m_Command.NumEvents() > 0)
                AddYearSchedule(y);
        }
        SaveGolfer();
        m_Command.SaveToFile();
    }
    {
        // Read again, since both blocks above can have moved his date. The layout and the search
        // for a month depend on these three values.
        int month = 1, day = 1, year = 2000;
        golfer->GetCurrentDate(month, day, year);
        m_Month = month;
        m_Today = day;
        m_Year = year;
    }
    CreateLayout();
    m_Command.SelectCurrentEvent();
    // Set before ShowMonth runs, which uses m_EventInProgress to cross out the rounds already
    // played.
    if (m_Command.IsValidEvent() && m_Command.EventNumRounds() > 1 && m_Command.IsEventInProgress() &&
        static_cast<int>(m_Command.GetPlayerEligibility(GolferName(), false)) == 4) {
        m_EventInProgress = m_Command.GetEventId();
        m_InProgressFlag = true;
    }
    // An event counts if it is still open, in his month, and today or later; one without a day yet
    // counts too.
    bool found = false;
    const int events = m_Command.NumEvents();
    for (int i = 0; i < events && !found; ++i) {
        m_Command.SelectEvent(i);
        const int day = m_Command.EventDateDay();
        if (m_Command.EventDateYear() == m_Year && m_Command.EventDateMonth() == m_Month &&
            (day >= m_Today || day == 0) && !m_Command.IsEventCompleted())
            found = true;
    }
    // Without an event left this month the calendar opens on the month of the next one this
    // year that the golfer can still enter, else one month on.
    int next = 0;
    for (int i = 0; i < events && !found; ++i) {
        m_Command.SelectEvent(i);
        const int month = m_Command.EventDateMonth();
        const int day = m_Command.EventDateDay();
        // Keeps the smallest later month: with open events in June and April, April wins whatever
        // their order in the list.
        if (m_Command.EventDateYear() == m_Year && month > m_Month && (next == 0 || month < next) &&
            !m_Command.IsEventCompleted() && m_Command.IsEventDateValid(month, day, m_Year))
            next = month;
    }
    if (found)
        ShowMonth(m_Month, m_Year);
    else if (next > 0)
        ShowMonth(next, m_Year);
    else
        NextMonth();
    m_Command.SelectCurrentEvent();
    m_DaySelected = false;
    if (m_EventInProgress >= 0) {
        m_Command.SelectEvent(m_EventInProgress);
        const int round = m_Command.EventCurrentRound();
        ShowEventDetails(m_EventInProgress, round);
        // The same cell as in ShowMonth, with the round turned into its day first, because two
        // rounds may share one.
        const int cell = m_Command.EventDateDay() + DayOfWeek(m_Month, 1, m_Year) - 3 +
                         RoundToDay(static_cast<int>(m_Command.EventFormat()), round);
        if (cell >= 0 && cell < Cells) {
            SelectDay(cell, true);
            m_DaySelected = true;
        }
    } else if (golfer->IsBankruptZOR()) {
        CErrorCommand().Show(31726, Title_CareerYear, 0);
    }
}

void ZORCalendarTab::NextMonth() {
    // Raised before the tests, so each refusal below has to put 12 back for the month still on
    // display.
    ++m_Month;
    if (m_Month <= 12) {
        ShowMonth(m_Month, m_Year);
        return;
    }
    // The calendar stops after December of the last scheduled year once he has more than nine
    // years on tour.
    if (m_Command.NumYearsOnTour() > 9 && m_Year == m_Command.GetYearOfLastEvent()) {
        CErrorCommand().Show(31141, Title_CareerYear, 0);
        m_Month = 12;
        return;
    }
    int month = 1, day = 1, year = 2000;
    m_Golfer->GetCurrentDate(month, day, year);
    // The year is closed only when it is the one he lives in. Paging on from another year just
    // shows the next January.
    if (m_Year == year) {
        const int status = static_cast<int>(m_Golfer->GetTourStatus());
        if (!IsYearFinished()) {
            std::string text;
            if (!IsOwnGolfer(m_Golfer)) {
                FormatTextId(text, 31136, m_Year);
            } else if (status == 2 || status == 3) {
                FormatTextId(text, 31134, m_Year + 1);
            } else if (status >= 4 && status <= 6) {
                m_Command.SelectPlayer(GolferName());
                FormatTextId(text, 31135, 50, 50, m_Command.PlayerStatsRanking(Stat_MoneyWon, m_Year), m_Year);
            } else {
                FormatTextId(text, 31136, m_Year);
            }
            if (CErrorCommand().Show(text.c_str(), Title_CareerYear, 4) == AnswerNo_Year) {
                m_Month = 12;
                return;
            }
            std::vector<int> list;
            // Collected while m_EventInProgress is still set, so the event under way is not in the
            // list. Its mark is cleared afterwards.
            CollectEventsToSimulate(Today(), MakeDate(1, 1, m_Year + 1), list);
            if (!list.empty())
                SimulateEvents(list, 31112, true);
            m_InProgressFlag = false;
            m_EventInProgress = -1;
        }
        if (m_Command.NumYearsOnTour() == 9)
            CErrorCommand().Show(status >= 4 ? 31142u : 31143u, Title_CareerYear, 0);
        if (status != 0) {
            m_Command.SelectPlayer(GolferName());
            char holder[33] = {};
            float value = 0.0f;
            m_Command.GetRecord(static_cast<CAR_RECORDS>(Record_ScoringAverage), holder, value);
            const float average = m_Command.PlayerStats(Stat_ScoringAverage, m_Year);
            const int eventYear = m_Command.EventDateYear();
            // A lower average is the better one. He needs at least ten events and must not hold
            // the record already. The flag is only set here; AnnounceScoringRecord does the
            // writing.
            if (average < value && m_Command.PlayerStatsEvents(true, eventYear) > 9 &&
                CompareNoCase(holder, GolferName()) != 0)
                m_Tour->SetScoringRecordFlag();
        }
        // Runs while m_Year is still the year that ended, since it ranks him by that year's money.
        // It can lower his status, and AddYearSchedule below then chooses the schedule by the new
        // one.
        YearEndReview();
        m_Golfer->SetCurrentDate(1, 1, m_Year + 1);
        SaveGolfer();
    }
    m_Month = 1;
    ++m_Year;
    // The events must be in the list before ShowMonth draws the month and gives them their days.
    AddYearSchedule(m_Year);
    ShowMonth(1, m_Year);
}

bool ZORCalendarTab::IsYearFinished() {
    const int events = m_Command.NumEvents();
    int last = -1, lastMonth = 0, lastDay = 0;
    for (int i = 0; i < events; ++i) {
        m_Command.SelectEvent(i);
        if (m_Command.EventDateYear() != m_Year)
            continue;
        const int month = m_Command.EventDateMonth();
        const int day = m_Command.EventDateDay();
        // Finds the latest event of the year by month and day. Of two on the same date, the one
        // earlier in the list is kept.
        if (last < 0 || month > lastMonth || (month == lastMonth && day > lastDay)) {
            last = i;
            lastMonth = month;
            lastDay = day;
        }
    }
    // The last event alone decides. A year without events counts as finished, so NextMonth asks
    // nothing.
    bool finished = true;
    if (last >= 0) {
        m_Command.SelectEvent(last);
        finished = m_Command.IsEventCompleted();
    }
    // The search moved the selection, so the current event is selected again for the caller.
    m_Command.SelectCurrentEvent();
    return finished;
}

void ZORCalendarTab::YearEndReview() {
    if (!IsOwnGolfer(m_Golfer))
        return;
    const int status = static_cast<int>(m_Golfer->GetTourStatus());
    // Status 3 lasts one year: at its end he goes back to 2 whatever his results.
    if (status == 3) {
        CErrorCommand().Show(31138, Title_CareerYear, 0);
        m_Golfer->SetTourStatus(static_cast<TourStatus>(2));
        m_Tour->RefreshGoals(2);
    } else if (status >= 4 && status <= 6) {
        m_Command.SelectPlayer(GolferName());
        const int rank = m_Command.PlayerStatsRanking(Stat_MoneyWon, m_Year);
        // Rank 50 keeps his place and 51 loses it. He then falls to status 2, the tour is loaded
        // anew and the screen restarted.
        if (rank > 50) {
            std::string text;
            FormatTextId(text, 31137, rank, 50);
            CErrorCommand().Show(text.c_str(), Title_CareerYear, 0);
            m_Golfer->SetTourStatus(static_cast<TourStatus>(2));
            ReloadTour();
            m_Tour->RestartScreen();
        }
    }
    SaveGolfer();
}

void ZORCalendarTab::AddYearSchedule(int year) {
    // A year already covered is not added twice, so callers may ask for it without looking first.
    if (m_Command.GetYearOfLastEvent() >= year)
        return;
    const char* name = ScheduleName(static_cast<int>(m_Golfer->GetTourStatus()), m_Command.IsCustomCareer());
    // The purse is read before and after the events are added, because the increase is known only
    // from the difference: from 300 to 1000 he is told of 700 raised and 1000 in hand.
    const long long before = m_Golfer->GetCurrentPurse();
    m_Command.AddEventsFromFile(name, !m_Golfer->DefeatedTourneys(), year);
    GUID home = m_Golfer->GetHomeCourseGuid();
    m_Command.SetHomeCourseGUIDS(&home);
    m_Command.SaveToFile();
    // The schedule of his own year brings the year's minimum purse with it (the engine's): he
    // is told what he was given and for which event.
    UpdateMoney();
    const long long after = m_Golfer->GetCurrentPurse();
    if (after > before) {
        int cost = 0;
        const int event = m_Command.CheapestOpenEvent(1, 1, year, cost);
        std::string eventName;
        // The name stays empty when no open event is found or the event has none; the message is
        // shown all the same.
        if (event >= 0 && m_Command.SelectEvent(event) && m_Command.EventName())
            eventName = m_Command.EventName();
        m_Command.SelectCurrentEvent();
        std::string raised, purse, text;
        PrintAmericanMoney(raised, static_cast<int>(after - before));
        PrintAmericanMoney(purse, static_cast<int>(after));
        FormatTextId(text, Text_PurseRaisedForYear, raised, purse, eventName);
        CErrorCommand().Show(text.c_str(), Title_CareerYear, 0);
    }
}

void ZORCalendarTab::AnnounceScoringRecord() {
    // Does not compare the two averages: the caller must know that the record is beaten, as
    // NextMonth does before it sets the flag.
    m_Command.SelectPlayer(GolferName());
    char holder[33] = {};
    float old = 0.0f;
    m_Command.GetRecord(static_cast<CAR_RECORDS>(Record_ScoringAverage), holder, old);
    // The calendar already stands in the new year when this runs, so the average is that of the
    // year before: 2003 when m_Year is 2004.
    const float value = m_Command.PlayerStats(Stat_ScoringAverage, m_Year - 1);
    char printed[64] = {};
    // The old value and its holder go into the message, so they are read before SetRecord replaces
    // them.
    FormatCareerRecordValue(Record_ScoringAverage, old, printed);
    std::string text;
    FormatTextId(text, 25696, TextOfId(static_cast<DWORD>(CareerRecordTextId(Record_ScoringAverage))), printed, holder);
    CErrorCommand().Show(text.c_str(), 25695u, 0);
    char name[33] = {};
    std::snprintf(name, sizeof(name), "%s", GolferName());
    m_Command.SetRecord(static_cast<CAR_RECORDS>(Record_ScoringAverage), name, value);
}
