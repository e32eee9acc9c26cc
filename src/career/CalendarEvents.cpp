// Entering a career event from the calendar, and simulating the events the golfer jumps over.
#include <string>
#include <vector>

#include "app/ScreenIds.h"
#include "career/CareerGameSetup.h"
#include "career/CupLeaderBoardShell.h"
#include "career/ZORCalendarTab.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerReference.h"
#include "results/boards/MatchLeaderBoardShell.h"
#include "shell/AppServices.h"
#include "shell/PleaseWaitShell.h"
#include "shell/controls/HighlightBtnShell.h"

namespace calendarevents {

// Takes the golfer from the event shown in the calendar into its round, and plays out in
// simulation the events he jumps over. EnterEvent checks the choice, an unfinished event and his
// purse, then collects the events between today and the chosen date. If there are some he is asked
// or not by their number, they are simulated, and his cup or playoff rank is tested again on the
// new results. Then the round is launched, paid for and the next screen set. The steps share
// m_Command, whose selected event and round each search moves, so the selection has to be put
// back.
constexpr unsigned Title_CareerEvents = 24000;
// Too little money for an event: the cheapest one still to come that the purse pays, its cost.
constexpr DWORD Text_AffordableEvent = 34014;
constexpr int AnswerNo_Events = 7;

} // namespace calendarevents

using namespace calendarevents;

// Jumping over a few events goes without a question: from four at tour status 0 and 1, three at
// status 2 and two on the tour; never at status 3.
int ZORCalendarTab::SkipQuestionTextId(int skipped, int status) {
    if (skipped >= 4 && (status == 0 || status == 1))
        return 31108;
    if (skipped >= 3 && status == 2)
        return 31114;
    if (skipped >= 2 && status >= 4)
        return 31113;
    return 0;
}

bool ZORCalendarTab::EnterEvent() {
    // The checks, costs and dates below are read from the selected event, so the shown one is
    // selected first.
    m_Command.SelectEvent(m_ShownEvent);
    if (!m_Command.IsValidEvent()) {
        CErrorCommand().Show(31471, Title_CareerEvents, 0);
        return false;
    }
    if (!m_DetailsShown) {
        CErrorCommand().Show(31473, Title_CareerEvents, 0);
        return false;
    }
    if (m_EventInProgress >= 0 && m_EventInProgress != m_ShownEvent) {
        if (CErrorCommand().Show(31469, Title_CareerEvents, 4) == AnswerNo_Events)
            return false;
        m_Command.SaveToFile();
        m_InProgressFlag = false;
        m_EventInProgress = -1;
    }
    // Read after the question above, which clears m_EventInProgress when he gives up another
    // event. What is still set here can only be the shown event, and going on with it costs
    // nothing more.
    const bool continuing = m_EventInProgress >= 0;
    int cost = 0;
    if (!continuing) {
        cost = m_Command.EventEntranceFee() + TravelCost();
        const int purse = static_cast<int>(m_Golfer->GetCurrentPurse());
        if (purse < cost || purse < 0) {
            // The refusal names the cheapest event still to come when his purse pays for it.
            const CalendarDate today = Today();
            int cheapestCost = 0;
            const int cheapest = m_Command.CheapestOpenEvent(today.Month, today.Day, today.Year, cheapestCost);
            std::string text = TextOfId(31486);
            // With a purse of 500, an event of 800 and a cheapest one of 300, the text names the
            // latter. Selecting it is the last condition, since the name is read from the
            // selection.
            if (cheapest >= 0 && cheapestCost <= purse && m_Command.SelectEvent(cheapest)) {
                std::string money;
                PrintAmericanMoney(money, cheapestCost);
                FormatTextId(text, Text_AffordableEvent, m_Command.EventName() ? m_Command.EventName() : "", money);
            }
            // The search may have left the cheapest event selected; the shown one is put back
            // before leaving.
            m_Command.SelectEvent(m_ShownEvent);
            CErrorCommand().Show(text.c_str(), Title_CareerEvents, 0);
            return false;
        }
    }
    const CalendarDate today = Today();
    const CalendarDate date = MakeDate(m_Command.EventDateMonth(), m_Command.EventDateDay(), m_Command.EventDateYear());
    std::vector<int> skipped;
    // An event of today jumps over nothing. Collecting would also take events dated on the
    // starting day, the chosen one among them.
    if (!SameDate(today, date))
        CollectEventsToSimulate(today, date, skipped);
    const int n = static_cast<int>(skipped.size());
    const int question = SkipQuestionTextId(n, static_cast<int>(m_Golfer->GetTourStatus()));
    if (question) {
        std::string text;
        FormatTextId(text, static_cast<DWORD>(question), n);
        if (CErrorCommand().Show(text.c_str(), Title_CareerEvents, 4) == AnswerNo_Events)
            return false;
    }
    if (n != 0) {
        SimulateEvents(skipped, 31112, true);
        const int day = m_Command.EventDateDay();
        std::string text;
        // The rank is tested again because the events just simulated can have moved it. With
        // nothing skipped this test is not made.
        if (m_Command.EventIsCupPlayFormat() && !IsCupQualified(m_Month, day, m_Year)) {
            FormatTextId(text, 31140, m_Command.PlayerStatsCupRank(GolferName(), m_Month, day, m_Year));
        } else if (m_Command.EventIsPlayoff() && !IsPlayoffQualified(m_Month, day, m_Year)) {
            FormatTextId(text, 31145, m_Command.PlayerStatsPlayoffQualifierRank(GolferName(), m_Month, day, m_Year));
        }
        if (!text.empty()) {
            CErrorCommand().Show(text.c_str(), Title_CareerEvents, 0);
            // He has failed to qualify, but the simulated time has passed: his date moves to the
            // event's day and is saved. Nothing is withdrawn from his purse.
            m_Golfer->SetCurrentDate(m_Month, day, m_Year);
            SaveGolfer();
            ShowMonth(m_Month, m_Year);
            return false;
        }
    }
    bool launched = false;
    {
        CareerGameSetup setup;
        launched = setup.LaunchCareerEvent(false, &m_Command, m_Golfer, UserMode_Career, true);
    }
    // The fee and the travel are paid only for a round that starts.
    if (launched && !continuing)
        m_Golfer->WithdrawMoney(cost);
    // Saved after the withdrawal, so that the stored purse is the one already charged.
    SaveGolfer();
    UpdateMoney();
    if (!launched)
        return false;
    if (m_Command.EventIsMatchChampFormat()) {
        m_EnterButton->DisableInState(ButtonState_Up);
        m_Tour->DisableBackButton();
        AddChild(new CMatchLeaderBoardShell(m_Command.GetEventId()));
    } else if (m_Command.EventIsCupPlayFormat()) {
        AddChild(new CCupLeaderBoardShell());
    }
    const int intro = EventIntroScreen(m_Command);
    m_Tour->SetExitCode(intro ? intro : Screen_Pairings);
    m_Tour->AddState(29005);
    return true;
}

// The movie shown before the pairings, or 0 for none. It needs a golfer who is neither shipped nor
// a created pro, and the first round of the event.
int ZORCalendarTab::EventIntroScreen(CareerCommand& command) {
    if (!m_Golfer || m_Golfer->IsShippedPlayer() || m_Golfer->IsCreatedPro() || command.EventCurrentRound() != 1)
        return 0;
    char name[33] = {};
    std::snprintf(name, sizeof(name), "%s", GolferName());
    // The first match wins. A major for which the count of finishes is not 0 falls through to the
    // cup and tour tests below.
    if (command.IsEventMajor() && command.GetNumTopXFinishes(name, 1000, 0, static_cast<EVENTTYPE>(2)) == 0)
        return Screen_Movie1299;
    if (command.EventIsCupPlayFormat())
        return Screen_Movie1291;
    if (command.IsEventEOLTourney() && static_cast<int>(m_Golfer->GetTourStatus()) == 3)
        return Screen_Movie1293;
    return 0;
}

void ZORCalendarTab::CollectEventsToSimulate(const CalendarDate& from, const CalendarDate& to, std::vector<int>& list) {
    // The loop moves the selection, and EnterEvent goes on reading its event after the call, so
    // event and round are kept and restored.
    const int keepEvent = m_Command.GetEventId();
    const int keepRound = m_Command.GetRoundId();
    const int events = m_Command.NumEvents();
    for (int i = 0; i < events; ++i) {
        m_Command.SelectEvent(i);
        // The type of play belongs to a round; the first round decides for the event.
        m_Command.SelectRound(m_Command.EventRoundReference(1));
        if (m_Command.IsEventCompleted() || i == m_EventInProgress)
            continue;
        const int type = static_cast<int>(m_Command.RoundRulesTypeOfPlay());
        if (!(type == CarTypeOfPlay_StrokePlay || type == CarTypeOfPlay_MatchPlay || type == CarTypeOfPlay_PointsPlay ||
              m_Command.EventIsMultiRoundMatchFormat()))
            continue;
        const int format = static_cast<int>(m_Command.EventFormat());
        const int year = m_Command.EventDateYear();
        // Format 4 is held in even years and format 3 in odd ones: in 2001 format 3 stays and
        // format 4 is passed over.
        if ((format == 4 && year % 2 != 0) || (format == 3 && year % 2 == 0))
            continue;
        const int day = m_Command.EventDateDay();
        // Day 0 marks an event that has no day yet; it counts as the first of its month.
        const CalendarDate date = MakeDate(m_Command.EventDateMonth(), day == 0 ? 1 : day, year);
        // The starting day is included and the end day is not. From 1 January 2001 to 1 January
        // 2002 takes in the whole of 2001. The list follows the event index, not the date.
        if (SameDate(date, from) || (IsDateBefore(from, date) && IsDateBefore(date, to)))
            list.push_back(i);
    }
    m_Command.SelectEvent(keepEvent);
    m_Command.SelectRound(keepRound);
}

void ZORCalendarTab::SimulateEvents(const std::vector<int>& list, int textId, bool excludePlayer) {
    auto* wait = new PleaseWaitShell(m_Tour, textId);
    m_Tour->AddChild(wait);
    // The simulation holds the loop: the box is drawn and shown before it starts.
    CAnimationCommand().UpdateAnimations();
    GetAppServices().PresentFrame();
    CareerGameSetup::SimulateCareerEvents(m_Command, m_Golfer, list, excludePlayer);
    m_Command.SaveToFile();
    wait->OnCancel();
}

bool ZORCalendarTab::IsCupQualified(int month, int day, int year) {
    const int rank = m_Command.PlayerStatsCupRank(GolferName(), month, day, year);
    // A rank below 1 does not qualify, so both ends are tested.
    return rank >= 1 && rank <= 10;
}

bool ZORCalendarTab::IsPlayoffQualified(int month, int day, int year) {
    return m_Command.IsPlayoffQualifierRanking(m_Command.PlayerStatsPlayoffQualifierRank(GolferName(), month, day, year));
}
