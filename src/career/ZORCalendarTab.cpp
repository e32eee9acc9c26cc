/*
 * Builds the calendar page, answers its buttons and fills in the texts about the day the user
 * picks. A press reaches Process as a state number. A cell number goes through SelectDay to
 * ShowEventDetails, which prints either the event's details or the reason it cannot be entered.
 * What is shown is kept in m_ShownEvent, m_ShownRound and m_ResultsAvailable, and the history
 * button later chooses its window from them. m_Command works as a shared cursor: event, round and
 * player are selected first and the reads that follow answer for that selection, so code that
 * moves it for one line of text has to move it back. Nothing here touches the controls until
 * m_Built is set.
 */
#include "career/ZORCalendarTab.h"

#include <algorithm>
#include <string>

#include "career/CupLeaderBoardShell.h"
#include "career/HistoryPopup.h"
#include "frontend/PageDrawables.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/CareerPlayTypes.h"
#include "interfaces/Animate.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/TextInfo.h"
#include "results/boards/FrontEndLeaderBoardShell.h"
#include "results/boards/MatchLeaderBoardShell.h"
#include "shell/TextIdLookup.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/HighlightBtnShell.h"

namespace calendarpage {

constexpr unsigned Title_CareerCal = 24000;
constexpr unsigned Text_NoCareerGolfer = 31541;
constexpr unsigned Text_MatchHalved = 31669;
constexpr unsigned Text_And = 24256;
constexpr DWORD WhiteCal = RGB(255, 255, 255);
constexpr int DayNumberInset = 6; // clear of the selection marker's ring

} // namespace calendarpage

using namespace calendarpage;

// Without a career golfer the constructor reports the error and returns early, leaving m_Built
// false. The tab then still exists, but activation, deactivation and Process do no more than their
// base class versions.
ZORCalendarTab::ZORCalendarTab(ZORTourShell* owner, const CRect& rect)
    : ZORTourTab(owner, rect), m_Tour(owner), m_Command() {
    m_Command.Select(0);
    m_Golfer = PlayerCommand().GetCareerPlayer();
    if (!m_Golfer) {
        CErrorCommand().Show(Text_NoCareerGolfer, Title_CareerCal, 0);
        return;
    }
    m_Command.Select(0);
    m_Background = pagedraw::MakePicture(*owner, 1508, 0, 0, 32);
    m_Built = true;
    Initialise();
}

// Also has to work for a tab that stopped early in the constructor. Deleting a null pointer does
// nothing, so the texts and pictures need no test, but the buttons do because they are passed to
// RemoveControl first.
ZORCalendarTab::~ZORCalendarTab() {
    ClearMonthLists();
    for (AnimatedText* text : GetDetailTexts())
        delete text;
    for (AnimatedText* text : {m_Money, m_MonthName, m_YearText, m_Message})
        delete text;
    for (AnimatedText* text : m_Weekdays)
        delete text;
    for (AnimatedText* text : m_DayNumbers)
        delete text;
    delete m_Marker;
    delete m_Background;
    delete m_LeftPage;
    delete m_Grid;
    for (CHighlightBtnShell* button : m_DayButtons)
        if (button) {
            // Taken out of the shell before the delete, so that the shell is not left holding a
            // pointer to a freed button.
            RemoveControl(button);
            delete button;
        }
    for (CHighlightBtnShell* button : {m_PrevButton, m_NextButton, m_EnterButton, m_HistoryButton})
        if (button) {
            RemoveControl(button);
            delete button;
        }
}

// The destructor, the left slide group, both activation methods and SetDetailsShown all walk this
// list, so a new detail line added here is freed, moved, shown and hidden with the rest. m_Message
// is left out because it takes the place of these lines.
std::vector<AnimatedText*> ZORCalendarTab::GetDetailTexts() const {
    return {m_EventName, m_GameType, m_Course, m_Length, m_EntryFee,
            m_TravelCost, m_Purse, m_Eligibility, m_Cut, m_Description};
}

// Gives an empty name when there is no golfer, because callers print the result with %s, which
// must not be given a null pointer.
const char* ZORCalendarTab::GolferName() const {
    return m_Golfer ? m_Golfer->GetName() : "";
}

// The date is the golfer's own career date, not the computer's clock. Without a golfer it is 1
// January 2000.
CalendarDate ZORCalendarTab::Today() const {
    int month = 1, day = 1, year = 2000;
    if (m_Golfer)
        m_Golfer->GetCurrentDate(month, day, year);
    return MakeDate(month, day, year);
}

void ZORCalendarTab::SaveGolfer() {
    if (m_Golfer)
        PlayerReference::SavePlayer(m_Golfer);
}

// The text starts out empty and its content is set later with SetText. All lines begin at order
// 32; CreateLayout raises the day numbers to 33 so that they lie above their buttons.
AnimatedText* ZORCalendarTab::MakeLine(int left, int top, int right, int bottom, int size, unsigned format,
                                       DWORD color) {
    return pagedraw::MakeText(*m_Tour,
                              pagedraw::MakeTextInfo(*m_Tour, 0, "", CRect(left, top, right, bottom), size, format, color),
                              32);
}

// Creates every fixed drawable of the page once, at design coordinates, and then sorts them into
// the two groups that slide. What changes with the month lives in the four lists and is not made
// here.
void ZORCalendarTab::CreateLayout() {
    ZORTourShell& page = *m_Tour;
    m_LeftPage = pagedraw::MakePicture(page, 1651, 0, 0, 32);
    m_Grid = pagedraw::MakePicture(page, 1650, 2 + 306 - 306, 58, 32);
    m_PrevButton = pagedraw::MakeButton(page, CalendarCmd_PrevMonth, 20, 112, 41, 35, 2807, 2806, nullptr);
    m_NextButton = pagedraw::MakeButton(page, CalendarCmd_NextMonth, 254, 112, 41, 35, 2809, 2808, nullptr);
    // Above the page's pictures, which the tab shows again each time it opens (the pictures of
    // an order are drawn in the order they were last shown).
    m_PrevButton->SetSortOrder(static_cast<SortOrder>(33));
    m_NextButton->SetSortOrder(static_cast<SortOrder>(33));
    m_EnterButton = CreateTextButton(&page, 0, GetBmpInstance(), CalendarCmd_Enter, CalendarCmd_Enter, 880, 742,
                                     page.GetScaleX(), page.GetScaleY());
    m_EnterButton->SetSortOrder(static_cast<SortOrder>(38));
    m_HistoryButton = CreateTextButton(&page, 1, GetBmpInstance(), CalendarCmd_History, CalendarCmd_History, 75, 643,
                                       page.GetScaleX(), page.GetScaleY());
    m_HistoryButton->SetSortOrder(static_cast<SortOrder>(33));
    AddControl(m_PrevButton);
    AddControl(m_NextButton);
    AddControl(m_EnterButton);
    AddControl(m_HistoryButton);

    m_MonthName = MakeLine(68, 116, 241, 139, 20, 0x25, WhiteCal);
    m_YearText = MakeLine(130, 153, 179, 168, 14, 0x25, WhiteCal);
    m_EventName = MakeLine(25, 192, 275, 209, 12, 0x25, WhiteCal);
    // Covers the same area as the event name and the lines below it, down to 409, so the message
    // and the details must not be visible together. SetDetailsShown does the switching.
    m_Message = MakeLine(25, 192, 275, 409, 12, 0x10, WhiteCal);
    m_GameType = MakeLine(25, 225, 275, 242, 12, 0x24, WhiteCal);
    m_Course = MakeLine(25, 247, 275, 286, 12, 0x10, WhiteCal);
    m_Length = MakeLine(25, 291, 275, 308, 12, 0x24, WhiteCal);
    m_EntryFee = MakeLine(25, 313, 275, 330, 12, 0x24, WhiteCal);
    m_TravelCost = MakeLine(25, 335, 275, 352, 12, 0x24, WhiteCal);
    m_Purse = MakeLine(25, 357, 275, 374, 12, 0x24, WhiteCal);
    m_Eligibility = MakeLine(25, 379, 275, 418, 12, 0x10, WhiteCal);
    m_Cut = MakeLine(25, 423, 275, 462, 12, 0x10, WhiteCal);
    m_Description = MakeLine(25, 467, 275, 600, 12, 0x10, WhiteCal);
    m_Money = MakeLine(25, 610, 275, 630, 12, 0x21, WhiteCal);
    UpdateMoney();
    // The headers use the same step of 100 as the grid's columns. The first runs from 335 to 375
    // with its middle at 355, over a cell that runs from 306 to 403. The seven names must have
    // consecutive text ids starting at 31713.
    for (int i = 0; i < 7; ++i) {
        m_Weekdays[i] = MakeLine(335 + 100 * i, 88, 375 + 100 * i, 105, 12, 0x25, 0);
        m_Weekdays[i]->SetText(static_cast<DWORD>(31713 + i));
    }
    // Each button's command is 100 plus its cell, so cell 0 sends 100 and cell 41 sends 141.
    // Process gets the cell back by subtracting.
    for (int cell = 0; cell < Cells; ++cell) {
        const POINT origin = CellOrigin(cell);
        m_DayButtons[cell] =
            pagedraw::MakeButton(page, CalendarCmd_FirstDay + cell, origin.x, origin.y, 97, 93, 1671, 1670, nullptr);
        m_DayButtons[cell]->SetSortOrder(static_cast<SortOrder>(32));
        AddControl(m_DayButtons[cell]);
        // Inside the selection marker's ring (3 pixels wide), so that the marker frames the number
        // instead of covering it.
        m_DayNumbers[cell] = MakeLine(origin.x + DayNumberInset, origin.y + DayNumberInset,
                                      origin.x + DayNumberInset + 20, origin.y + DayNumberInset + 20, 14, 0x24, WhiteCal);
        m_DayNumbers[cell]->SetSortOrder(static_cast<SortOrder>(33));
    }
    const POINT first = CellOrigin(0);
    m_Marker = pagedraw::MakePicture(page, 1677, first.x, first.y, 33);
    // No day is selected yet, so the marker is hidden and the two buttons that act on a selected
    // day are disabled.
    m_Marker->Hide();
    m_EnterButton->DisableInState(ButtonState_Up);
    m_HistoryButton->DisableInState(ButtonState_Up);

    // The background belongs to neither group, so it stays still while the left page and the grid
    // slide over it.
    m_LeftGroup.AddAnimation(m_LeftPage);
    for (CHighlightBtnShell* button : {m_PrevButton, m_NextButton, m_EnterButton, m_HistoryButton})
        m_LeftGroup.AddAnimation(button);
    for (AnimatedText* text : GetDetailTexts())
        m_LeftGroup.AddAnimation(text);
    for (AnimatedText* text : {m_Money, m_MonthName, m_YearText, m_Message})
        m_LeftGroup.AddAnimation(text);
    FillGridGroup();
}

// The grid's drawables in drawing order: the grid, the headers, each cell's button and number,
// then the month's status texts, pictures, crosses and labels, and the marker.
void ZORCalendarTab::FillGridGroup() {
    // Emptied first so that a repeated call does not add the fixed drawables twice. The group
    // takes what the four month lists hold at this moment, so it has to be refilled whenever those
    // lists change.
    m_GridGroup.Clear();
    m_GridGroup.AddAnimation(m_Grid);
    for (AnimatedText* text : m_Weekdays)
        m_GridGroup.AddAnimation(text);
    for (int cell = 0; cell < Cells; ++cell) {
        m_GridGroup.AddAnimation(m_DayButtons[cell]);
        m_GridGroup.AddAnimation(m_DayNumbers[cell]);
    }
    for (const std::vector<Animate*>* list : {&m_StatusTexts, &m_DayPictures, &m_Crosses, &m_Labels})
        for (Animate* drawable : *list)
            m_GridGroup.AddAnimation(drawable);
    m_GridGroup.AddAnimation(m_Marker);
}

// The left page comes in from the top left and the grid from the bottom right, in a second.
// The group points are design points, scaled like the page.
void ZORCalendarTab::SlideIn() {
    const ZORTourShell& page = *m_Tour;
    const CPoint left(page.ScaleX(260), page.ScaleY(466));
    const CPoint grid(page.ScaleX(428), page.ScaleY(143));
    // Each group is anchored at its final point, and the last point given to MoveAnim is where it
    // starts: the origin for the left page, the scaled corner 1024 by 768 for the grid.
    m_LeftGroup.SetPoint(left);
    m_LeftGroup.MoveAnim(left.x, left.y, 0, 1000, CPoint(0, 0), {}, false);
    m_GridGroup.SetPoint(grid);
    m_GridGroup.MoveAnim(grid.x, grid.y, 0, 1000, CPoint(page.ScaleX(1024), page.ScaleY(768)), {}, false);
}

// Does nothing until both the text and the golfer exist, so it can be called at any stage of
// building the page.
void ZORCalendarTab::UpdateMoney() {
    if (!m_Money || !m_Golfer)
        return;
    std::string money, line;
    PrintAmericanMoney(money, static_cast<int>(m_Golfer->GetCurrentPurse()));
    FormatTextId(line, 31459, money);
    m_Money->SetText(line.c_str());
}

// Cells are numbered row by row, seven to a row. Cell 41 is column 6 of row 5, which gives x = 306
// + 600 = 906 and y = 113 + 480 = 593. The buttons are 97 by 93, so a gap of 3 remains between
// neighbours.
POINT ZORCalendarTab::CellOrigin(int cell) {
    return POINT{306 + 100 * (cell % 7), 113 + 96 * (cell / 7)};
}

// Restores the page as it was left, using the selection fields that DeactivateTab does not reset.
// A tab that was never built still counts as activated.
bool ZORCalendarTab::ActivateTab() {
    if (!TabShell::ActivateTab())
        return false;
    if (!m_Built)
        return true;
    // The background has to be shown first, since pictures of equal order are drawn in the order
    // they were shown and it would otherwise cover the page and the grid.
    for (Animate* picture : {static_cast<Animate*>(m_Background), static_cast<Animate*>(m_LeftPage),
                             static_cast<Animate*>(m_Grid)})
        ShowDrawable(picture);
    // January of the year of the first event is the earliest month on offer, so there the back
    // arrow disappears.
    if (m_Month == 1 && m_Year == m_Command.GetYearOfFirstEvent())
        HideControl(m_PrevButton);
    else
        ShowControl(m_PrevButton);
    for (CHighlightBtnShell* button : {m_NextButton, m_EnterButton, m_HistoryButton})
        ShowControl(button);
    UpdateMoney();
    for (AnimatedText* text : {m_MonthName, m_YearText, m_Money})
        ShowDrawable(text);
    for (AnimatedText* text : m_Weekdays)
        ShowDrawable(text);
    for (int cell = 0; cell < Cells; ++cell) {
        ShowControl(m_DayButtons[cell]);
        ShowDrawable(m_DayNumbers[cell]);
    }
    const std::string missed = TextOfId(29638);
    for (const std::vector<Animate*>* list : {&m_StatusTexts, &m_DayPictures, &m_Crosses, &m_Labels})
        for (Animate* drawable : *list)
            ShowDrawable(drawable);
    // The list holds plain Animate pointers, so the cast picks out the texts, and a missed event
    // is recognised only by its wording matching text 29638. Whoever fills the list has to use
    // that same text or the entry will not be dimmed.
    for (Animate* status : m_StatusTexts) {
        std::string text;
        if (auto* animated = dynamic_cast<AnimatedText*>(status); animated && animated->GetText(text) == missed)
            status->FixedFade(0.5f);
    }
    // Shows the details or the message, whichever was on the page before. With no day selected yet
    // neither appears.
    if (m_DetailsShown) {
        for (AnimatedText* text : GetDetailTexts())
            ShowDrawable(text);
    } else if (m_DaySelected) {
        ShowDrawable(m_Message);
    }
    if (m_DaySelected) {
        // Both buttons are enabled before SelectDay runs, because ShowEventDetails then disables
        // those the event does not allow. In the opposite order a finished event would get its
        // enter button back.
        m_EnterButton->EnableInState(ButtonState_Up);
        m_HistoryButton->EnableInState(ButtonState_Up);
        ShowDrawable(m_Marker);
        // Forced, because event and round are the ones already shown and SelectDay would otherwise
        // leave texts, buttons and marker untouched.
        SelectDay(m_SelectedCell, true);
    } else {
        m_EnterButton->DisableInState(ButtonState_Up);
        m_HistoryButton->DisableInState(ButtonState_Up);
    }
    SlideIn();
    return true;
}

// Hides everything but keeps the selected cell, the details flag and the month, which is what lets
// ActivateTab bring back the same view.
bool ZORCalendarTab::DeactivateTab() {
    if (!TabShell::DeactivateTab())
        return false;
    if (!m_Built)
        return true;
    for (Animate* picture : {static_cast<Animate*>(m_Background), static_cast<Animate*>(m_LeftPage),
                             static_cast<Animate*>(m_Grid), static_cast<Animate*>(m_Marker)})
        HideDrawable(picture);
    for (AnimatedText* text : GetDetailTexts())
        HideDrawable(text);
    for (AnimatedText* text : {m_MonthName, m_YearText, m_Money, m_Message})
        HideDrawable(text);
    for (AnimatedText* text : m_Weekdays)
        HideDrawable(text);
    for (AnimatedText* text : m_DayNumbers)
        HideDrawable(text);
    for (const std::vector<Animate*>* list : {&m_StatusTexts, &m_DayPictures, &m_Crosses, &m_Labels})
        for (Animate* drawable : *list)
            HideDrawable(drawable);
    for (CHighlightBtnShell* button : {m_PrevButton, m_NextButton, m_EnterButton, m_HistoryButton})
        HideControl(button);
    for (CHighlightBtnShell* button : m_DayButtons)
        HideControl(button);
    return true;
}

// The state is the number of the pressed button's command. Whatever is handled here, the base
// class still runs afterwards and supplies the return value.
unsigned ZORCalendarTab::Process() {
    const int state = GetState();
    if (m_Built) {
        if (state >= CalendarCmd_FirstDay && state < CalendarCmd_FirstDay + Cells) {
            SelectDay(state - CalendarCmd_FirstDay, false);
        } else if (state == CalendarCmd_PrevMonth) {
            PrevMonth();
        } else if (state == CalendarCmd_NextMonth) {
            NextMonth();
        } else if (state == CalendarCmd_Enter) {
            EnterEvent();
        } else if (state == CalendarCmd_History && m_ShownEvent >= 0) {
            // The cursor may have been moved since the day was shown, so event and round are
            // selected again. A shown round below 1 is raised to 1, so that a real round is asked
            // for.
            m_Command.SelectEvent(m_ShownEvent);
            m_Command.SelectRound(m_Command.EventRoundReference(std::max(1, m_ShownRound)));
            if (!m_ResultsAvailable) {
                _GUID* course = m_Command.RoundCourseGUID();
                // The round may come without a course id, so the pointer is tested before it is
                // read and a default GUID is passed instead.
                m_Tour->AddChild(new HistoryPopup(m_Tour, course ? *course : GUID{}, GolferName()));
            } else if (!m_Command.EventIsMultiRoundMatchFormat()) {
                // An event booked before its format was scored keeps strokes: its board shows them.
                const CareerRoundKind kind = CareerPlayTypeOf(m_Command.RoundRulesTypeOfPlay()).Kind;
                // The short result box needs the rules and the stored score type to agree. If only
                // one of them says match or skins, the ordinary board is opened.
                const CAREERSCORE scored = m_Command.EventScoreType();
                if (kind == CareerRoundKind::Match && scored == CareerScore_Match)
                    ShowMatchResult();
                else if (kind == CareerRoundKind::Skins && scored == CareerScore_Skins)
                    ShowScoresResult();
                else
                    AddChild(new CFrontEndLeaderBoardShell(m_ShownEvent, true));
            } else if (m_Command.EventIsMatchChampFormat()) {
                // This branch and the cup branch below are reached only for events that
                // EventIsMultiRoundMatchFormat accepts; all others with results were dealt with
                // above.
                AddChild(new CMatchLeaderBoardShell(m_ShownEvent));
            } else if (m_Command.EventIsCupPlayFormat()) {
                ShowCupResult();
            } else {
                // A match over several rounds: its board, the holes up over every round.
                AddChild(new CFrontEndLeaderBoardShell(m_ShownEvent, true));
            }
        }
    }
    return CGolfShell::Process();
}

// The cell is stored before the range check, so a call with -1 records that no cell is selected
// and leaves the page as it is.
void ZORCalendarTab::SelectDay(int cell, bool force) {
    m_SelectedCell = cell;
    if (cell < 0 || cell >= Cells)
        return;
    // Each day button carries its event in item value 0 and its round in item value 1, so the grid
    // itself is the table from cell to event.
    const int event = m_DayButtons[cell]->GetItemValue(0);
    const int round = m_DayButtons[cell]->GetItemValue(1);
    if (event != m_ShownEvent || round != m_ShownRound || force) {
        ShowEventDetails(event, round);
        const POINT origin = CellOrigin(cell);
        // The marker is moved in scaled page coordinates, while MakePicture was given the design
        // point in CreateLayout, hence the scaling here.
        m_Marker->MoveAnim(APosition(m_Tour->ScaleX(origin.x), m_Tour->ScaleY(origin.y)));
    }
}

// The flag is recorded even while the tab is inactive, but nothing is drawn then. ActivateTab
// reads the flag and shows the right texts when the tab opens.
void ZORCalendarTab::SetDetailsShown(bool shown) {
    m_DetailsShown = shown;
    for (AnimatedText* text : GetDetailTexts()) {
        if (shown && IsActive())
            ShowDrawable(text);
        else
            HideDrawable(text);
    }
    if (shown || !IsActive())
        HideDrawable(m_Message);
    else
        ShowDrawable(m_Message);
}

// Uses the course of the round selected in m_Command, so event and round must be selected before
// the call. The home course id is copied to a local because the command takes its address.
int ZORCalendarTab::TravelCost() {
    if (!m_Golfer)
        return 0;
    GUID home = m_Golfer->GetHomeCourseGuid();
    return m_Command.GetTravelCost(&home, m_Command.RoundCourseGUID(), m_Golfer->GetTourStatus());
}

// Prints the full details when the round can be entered or already lies in the past, and otherwise
// a single message with the reason. It leaves m_Command on the event and round it was given.
void ZORCalendarTab::ShowEventDetails(int event, int round) {
    m_ShownEvent = event;
    m_ShownRound = round;
    m_Command.SelectEvent(event);
    // The event has to be selected first, because the round number is turned into a reference
    // within the selected event.
    m_Command.SelectRound(m_Command.EventRoundReference(round));
    const CalendarDate today = Today();
    const CalendarDate date =
        MakeDate(m_Command.EventDateMonth(), m_Command.EventDateDay(), m_Command.EventDateYear());
    const bool past = IsDateBefore(date, today);
    // Both flags are true for events of other kinds, so the cup and playoff tests hold back only
    // their own events.
    const bool cupAllowed =
        !m_Command.EventIsCupPlayFormat() || IsCupQualified(today.Month, today.Day, today.Year);
    const bool playoffAllowed =
        !m_Command.EventIsPlayoff() || IsPlayoffQualified(today.Month, today.Day, today.Year);
    const int eligibility = static_cast<int>(m_Command.GetPlayerEligibility(GolferName(), false));
    const int status = m_Golfer ? static_cast<int>(m_Golfer->GetTourStatus()) : 0;
    const int type = static_cast<int>(m_Command.EventType());
    // Level limits apply only to golfers that are neither shipped nor created as pros. Status 4 is
    // kept out of event types 1 and 2, status 5 out of type 2 only, and an EOL event also asks for
    // MeetsLevelRequirements. A golfer of status 5 can therefore enter type 1 unless it is such an
    // event.
    bool levelAllowed = true;
    if (m_Golfer && !m_Golfer->IsShippedPlayer() && !m_Golfer->IsCreatedPro()) {
        if ((status == 4 && (type == 1 || type == 2)) || (status == 5 && type == 2) ||
            (m_Command.IsEventEOLTourney() && !MeetsLevelRequirements()))
            levelAllowed = false;
    }
    m_DaySelected = true;
    const int current = m_Command.EventCurrentRound();
    // A day of an event that is not past gets details only if its round is the event's current
    // one: with current round 2, the day of round 3 gets the message. A past day skips all these
    // tests but still needs a round above 0.
    if (round > 0 && ((eligibility == 4 && levelAllowed && cupAllowed && playoffAllowed && current == round) || past)) {
        std::string text, value;
        m_EventName->SetText(m_Command.EventName());
        FormatTextId(text, 31464,
                     TextOfId(static_cast<DWORD>(GameTypeTextId(m_Command.ConvertCareerPlayType(m_Command.RoundRulesTypeOfPlay())))));
        m_GameType->SetText(text.c_str());
        FormatTextId(text, 31470, TranslateCourseString(m_Command.RoundCourseName()));
        m_Course->SetText(text.c_str());
        // A length of 0 means no text fits, and the line then gets an empty value instead of a
        // lookup of text 0.
        const int length = EventLengthTextId();
        FormatTextId(text, 31461, length ? TextOfId(static_cast<DWORD>(length)) : std::string());
        m_Length->SetText(text.c_str());
        FormatTextId(text, 31465, PrintAmericanMoney(value, m_Command.EventEntranceFee()));
        m_EntryFee->SetText(text.c_str());
        FormatTextId(text, 31476, PrintAmericanMoney(value, TravelCost()));
        m_TravelCost->SetText(text.c_str());
        FormatTextId(text, 31460, PrintAmericanMoney(value, m_Command.EventPrizesPurse()));
        m_Purse->SetText(text.c_str());
        // The eligibility line describes entry to the event, so it is read from round 1 whichever
        // round was clicked. The texts from 30130 on must follow the order of the selection's
        // values.
        m_Command.SelectRound(m_Command.EventRoundReference(1));
        FormatTextId(text, 31474,
                     TextOfId(m_Command.EventIsPlayoff()
                                  ? 31107u
                                  : static_cast<DWORD>(30130 + static_cast<int>(m_Command.RoundUIEligibilitySelection()))));
        m_Eligibility->SetText(text.c_str());
        // The cut is read from the middle round: round 2 of four, round 1 of three. A single round
        // halves to 0 and is raised to 1.
        m_Command.SelectRound(m_Command.EventRoundReference(std::max(1, m_Command.EventNumRounds() / 2)));
        FormatTextId(text, 31475, TextOfId(static_cast<DWORD>(29953 + static_cast<int>(m_Command.RoundUICutSelection()))));
        m_Cut->SetText(text.c_str());
        // Back to the clicked round, because the play type read further down depends on it.
        m_Command.SelectRound(m_Command.EventRoundReference(round));
        m_Description->SetText(m_Command.EventDescription());
        SetDetailsShown(true);
        if (IsActive())
            ShowDrawable(m_Marker);
        // Undoes what a finished event shown earlier may have left, its results flag and its
        // results label. The button's command number also serves as the text id of its normal
        // label.
        m_ResultsAvailable = false;
        m_HistoryButton->SetLabelText(TextOfId(CalendarCmd_History).c_str());
        if (!past) {
            m_EnterButton->EnableInState(ButtonState_Up);
            m_HistoryButton->EnableInState(ButtonState_Up);
        } else {
            m_EnterButton->DisableInState(ButtonState_Up);
            // A shootout's golfers are placed by when they went out: its board lists them so.
            const bool boardType =
                CareerPlayTypeOf(m_Command.RoundRulesTypeOfPlay()).Board || m_Command.EventIsMultiRoundMatchFormat();
            // A past event offers results only if it was completed, has finishers and is of a kind
            // that a board can show. Otherwise the button is disabled, so the course history is
            // not offered for past events either.
            if (m_Command.IsEventCompleted() && m_Command.EventNumFinishers() > 0 && boardType) {
                m_ResultsAvailable = true;
                m_HistoryButton->EnableInState(ButtonState_Up);
                m_HistoryButton->SetLabelText(TextOfId(24050).c_str());
            } else {
                m_HistoryButton->DisableInState(ButtonState_Up);
            }
        }
        return;
    }
    std::string message;
    // Several reasons can hold at once and the first match is the one reported, so the order
    // counts. The wrong round comes first, then the level, then cup and playoff qualification, and
    // the eligibility code last.
    if (current != round) {
        message = TextOfId(29248);
    } else if (!levelAllowed) {
        message = IneligibilityText();
    } else if (!cupAllowed) {
        FormatTextId(message, 31130, m_Command.EventName());
    } else if (!playoffAllowed) {
        FormatTextId(message, 31146, m_Command.EventName());
    } else if (m_Command.EventIsMatchChampFormat() && eligibility == 2) {
        message = TextOfId(31131);
    } else if (eligibility == 1) {
        message = TextOfId(29248);
    } else if (eligibility == 2) {
        // The cut in question came before this round, so its text is taken from the round before:
        // for round 3 from round 2. The shown round is selected again right after.
        m_Command.SelectRound(m_Command.EventRoundReference(round - 1));
        FormatTextId(message, 29247, TextOfId(static_cast<DWORD>(29953 + static_cast<int>(m_Command.RoundUICutSelection()))));
        m_Command.SelectRound(m_Command.EventRoundReference(round));
    } else if (eligibility == 3) {
        FormatTextId(message, 29249,
                     TextOfId(static_cast<DWORD>(30130 + static_cast<int>(m_Command.RoundUIEligibilitySelection()))));
    } else {
        message = TextOfId(29246);
    }
    m_Message->SetText(message.c_str());
    SetDetailsShown(false);
    m_HistoryButton->DisableInState(ButtonState_Up);
}

// Each tour status has its own text, filled with the required figures and mostly with the golfer's
// present ones too. A status without a case gives an empty string.
std::string ZORCalendarTab::IneligibilityText() {
    std::string text;
    char name[33] = {};
    // The fixed buffer keeps at most 32 characters of the name and is always terminated.
    std::snprintf(name, sizeof(name), "%s", GolferName());
    const double average = m_Command.PlayerStats(Stat_ScoringAverage, 0);
    const int events = m_Command.PlayerStatsEvents(true, 0);
    const int eventYear = m_Command.EventDateYear();
    switch (m_Golfer ? static_cast<int>(m_Golfer->GetTourStatus()) : -1) {
    case 0:
        // The 82 and 4 printed here, like the 2, 6 and 78 of the next case, repeat the limits
        // tested in MeetsLevelRequirements. Change them in both places, or the message will state
        // a rule that is not applied.
        FormatTextId(text, 31115, m_Command.EventName(), 82, 4, average, events);
        break;
    case 1:
        FormatTextId(text, 31116, m_Command.EventName(), 2, 6, 78,
                     m_Command.GetNumTopXFinishes(name, 1, 0, static_cast<EVENTTYPE>(6)), average, events);
        break;
    case 2:
        FormatTextId(text, 31117, 74, 7, 3, eventYear, average,
                     m_Command.GetNumTopXFinishes(name, 10, eventYear, static_cast<EVENTTYPE>(6)),
                     m_Command.GetNumTopXFinishes(name, 1, eventYear, static_cast<EVENTTYPE>(6)));
        break;
    case 4:
        // Names the event type of the status one step up: 5 for a golfer at 4, and 6 for a golfer
        // at 5 in the next case.
        FormatTextId(text, 31133, TextOfId(static_cast<DWORD>(EventTypeTextId(static_cast<TourStatus>(5)))));
        break;
    case 5:
        FormatTextId(text, 31132, TextOfId(static_cast<DWORD>(EventTypeTextId(static_cast<TourStatus>(6)))), 3, 6,
                     m_Command.GetNumTopXFinishes(name, 1, 0, static_cast<EVENTTYPE>(6)),
                     m_Command.GetNumTopXFinishes(name, 10, 0, static_cast<EVENTTYPE>(6)));
        break;
    default:
        break;
    }
    return text;
}

// The limits are inclusive: at status 0, four events with an average of exactly 82 pass and three
// events fail. Status 1 needs six events, two first places and an average of 78 or less. Statuses
// 3 to 8 pass untested, and a missing golfer counts as -1 and fails.
bool ZORCalendarTab::MeetsLevelRequirements() {
    char name[33] = {};
    std::snprintf(name, sizeof(name), "%s", GolferName());
    const int events = m_Command.PlayerStatsEvents(true, 0);
    const float average = m_Command.PlayerStats(Stat_ScoringAverage, 0);
    switch (m_Golfer ? static_cast<int>(m_Golfer->GetTourStatus()) : -1) {
    case 0:
        return events >= 4 && average <= 82.0f;
    case 1:
        return events >= 6 && m_Command.GetNumTopXFinishes(name, 1, 0, static_cast<EVENTTYPE>(6)) >= 2 &&
               average <= 78.0f;
    case 3: case 4: case 5: case 6: case 7: case 8:
        return true;
    default:
        return false;
    }
}

int ZORCalendarTab::EventLengthTextId() {
    return EventLengthTextId(static_cast<int>(m_Command.RoundRulesTypeOfPlay()), m_Command.EventNumRounds(),
                             static_cast<int>(m_Command.RoundRulesNumHoles()));
}

// The play type decides first, then the number of rounds, and the holes value only if neither gave
// an answer. Four rounds give 29181 whatever the holes value is, while one round with value 3
// gives 29180. The result 0 means there is no text.
int ZORCalendarTab::EventLengthTextId(int typeOfPlay, int rounds, int holes) {
    if (typeOfPlay == CarTypeOfPlay_Shootout)
        return 29183;
    switch (rounds) {
    case 2: return 29185;
    case 3: return 29186;
    case 4: return 29181;
    case 5: return 29187;
    case 6: return 29188;
    default: break;
    }
    switch (holes) {
    case 1: return 29178;
    case 2: return 29179;
    case 3: return 29180;
    case 5: return 29183;
    case 6: return 29182;
    case 7: return 29184;
    default: return 0;
    }
}

std::string ZORCalendarTab::MatchResultText(CareerCommand& command) {
    // A golfer with holes up won; the others of the match lost. Both golfers of a side carry
    // its score; a halved match leaves every score at 0.
    std::vector<std::string> winners, losers;
    int score = 0;
    const int players = command.NumPlayers();
    for (int k = 0; k < players; ++k) {
        command.SelectPlayer(k);
        // Position 0 marks a golfer without a place, who is listed on neither side.
        if (command.PlayerResultsPosition() == 0)
            continue;
        const char* name = command.PlayerName();
        const int result = command.PlayerResultsScore();
        if (result >= 1) {
            winners.push_back(name ? name : "");
            // Winners of one side carry the same score, so it does not matter that the last one
            // read is kept.
            score = result;
        } else {
            losers.push_back(name ? name : "");
        }
    }
    std::string text;
    // Scores of 0 put every placed golfer among the losers, so losers without any winner mean a
    // halved match.
    if (winners.empty() && !losers.empty())
        return TextOfId(Text_MatchHalved);
    std::string printed;
    command.EventScoreText(printed, score);
    // Only exactly two against two uses the text for pairs. Two golfers at 3 and two at 0 give
    // both pairs and the score text for 3.
    if (winners.size() == 2 && losers.size() == 2) {
        FormatTextId(text, 32806, winners[0], winners[1], losers[0], losers[1], printed);
        return text;
    }
    // One side beat one or more others (a group of four plays each golfer against the rest):
    // "A, B and C".
    const auto names = [](const std::vector<std::string>& list) {
        std::string joined, conjunction;
        GetString(Text_And, conjunction);
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The last name gets the conjunction and those before it a comma. With three names,
            // index 1 adds the comma and index 2 the conjunction.
            if (i > 0)
                joined += i + 1 == list.size() ? " " + conjunction + " " : ", ";
            joined += list[i];
        }
        return joined;
    };
    FormatTextId(text, 32805, names(winners), names(losers), printed);
    return text;
}

void ZORCalendarTab::ShowMatchResult() {
    const std::string text = MatchResultText(m_Command);
    CErrorCommand().Show(text.c_str(), Title_CareerCal, 0);
    // Building the text walked the selection through every player, so it is put back on the career
    // golfer for the reads that follow.
    m_Command.SelectPlayer(GolferName());
}

std::string ZORCalendarTab::ScoresResultText(CareerCommand& command) {
    // The placed golfers by their places, the winner first: the skins list reads as a result.
    struct Line {
        int Position;
        std::string Text;
    };
    std::vector<Line> lines;
    const int players = command.NumPlayers();
    for (int k = 0; k < players; ++k) {
        command.SelectPlayer(k);
        const int position = command.PlayerResultsPosition();
        if (position == 0)
            continue;
        Line line{position, {}};
        FormatTextId(line.Text, 32808, command.PlayerName(), command.PlayerResultsScore());
        lines.push_back(line);
    }
    // The stable sort keeps golfers who share a place in the order in which the command lists
    // them.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.Position < b.Position; });
    std::string text = TextOfId(32807);
    // The lines are joined without anything between them, so any line break has to come from text
    // 32808 itself.
    for (const Line& line : lines)
        text += line.Text;
    return text;
}

void ZORCalendarTab::ShowScoresResult() {
    const std::string text = ScoresResultText(m_Command);
    CErrorCommand().Show(text.c_str(), Title_CareerCal, 0);
    m_Command.SelectPlayer(GolferName());
}

// The command fills both totals by reference, the first for nationality 0 and the second for
// nationality 1. The leading side is named and its total printed first: 12.5 against 15.5 names
// nationality 1 with 15.5, then 12.5. Equal totals use another text that takes the score once.
void ZORCalendarTab::ShowCupResult() {
    float a = 0.0f, b = 0.0f;
    m_Command.ComputeCupTeamScores(a, b, 0);
    std::string first, second, text;
    if (a > b) {
        PrintIntOrFloat(first, "%.1f", a);
        PrintIntOrFloat(second, "%.1f", b);
        FormatTextId(text, 31478, TextOfId(static_cast<DWORD>(NationalityTextId(static_cast<NATIONALITY>(0)))), first,
                     second);
    } else if (b > a) {
        PrintIntOrFloat(first, "%.1f", b);
        PrintIntOrFloat(second, "%.1f", a);
        FormatTextId(text, 31478, TextOfId(static_cast<DWORD>(NationalityTextId(static_cast<NATIONALITY>(1)))), first,
                     second);
    } else {
        PrintIntOrFloat(first, "%.1f", a);
        FormatTextId(text, 31477, first);
    }
    CErrorCommand().Show(text.c_str(), m_Command.EventName(), 0);
}
