#pragma once
// The calendar page of the career tour screen: on the left the shown month and year, the
// details of the selected event and the golfer's money; on the right a six-week grid in which
// every event day is a picture. A day shows its event's details; the enter button starts the
// event (jumped-over events are simulated), the second button opens the course history or a
// finished event's results; the arrows page through the months and past December into the
// next year.
#include <string>
#include <vector>

#include "career/ZORTourShell.h"
#include "interfaces/AnimContainer.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/CareerTypes.h"

class Animate;
class AnimatedText;
class CareerPlayer;
class CHighlightBtnShell;
class ShowAnimate;

enum CalendarCommand {
    CalendarCmd_FirstDay = 100, // 100 to 141, one per grid cell
    CalendarCmd_PrevMonth = 1648,
    CalendarCmd_NextMonth = 1652,
    CalendarCmd_Enter = 32067,
    CalendarCmd_History = 32082,
};

class ZORCalendarTab : public ZORTourTab {
public:
    static constexpr int Cells = 42;

    ZORCalendarTab(ZORTourShell* owner, const CRect& rect);
    ~ZORCalendarTab() override;

    unsigned Process() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;

    // The calendar's arithmetic (1 Sunday to 7 Saturday).
    static int DayOfWeek(int month, int day, int year);
    static bool IsDateBefore(const CalendarDate& a, const CalendarDate& b);
    static bool SameDate(const CalendarDate& a, const CalendarDate& b);
    static CalendarDate MakeDate(int month, int day, int year);
    static int DayToRound(int format, int day, bool first);
    static int RoundToDay(int format, int round);
    static POINT CellOrigin(int cell);
    // The picture of an event's day (-1 none), its label and whether it is drawn wide.
    static int EventDayPicture(std::string& label, bool& wide, int typeOfPlay, int format, bool major, int firstRound,
                               int lastRound, bool lastDay);
    // Length text of the selected event and round.
    int EventLengthTextId();
    static int EventLengthTextId(int typeOfPlay, int rounds, int numberOfHoles);
    // The first day from `from` up to `lastStart` on the weekday, or 0.
    static int FirstWeekday(int month, int year, int from, int lastStart, int weekday);
    // The weekday an undated event of n days starts on.
    static int StartWeekday(int days);
    // The skip question's text for n skipped events at a tour status, 0 for none.
    static int SkipQuestionTextId(int skipped, int tourStatus);

    // Left page.
    void SelectDay(int cell, bool force);
    void ShowEventDetails(int event, int round);
    std::string IneligibilityText();
    bool MeetsLevelRequirements();
    int TravelCost();
    void ShowMatchResult();
    void ShowScoresResult();
    void ShowCupResult();
    // The texts of the two result boxes for the event selected in the command (its golfer
    // selection is left on the last golfer): the match's winner(s), loser(s) and the winner's
    // holes up (two a side as pairs, one golfer over several as a list), or that it was halved;
    // each placed golfer's skins.
    static std::string MatchResultText(CareerCommand& command);
    static std::string ScoresResultText(CareerCommand& command);

    // Grid.
    void ShowMonth(int month, int year);
    void PrevMonth();

    // Entering and simulating.
    bool EnterEvent();
    int EventIntroScreen(CareerCommand& command);
    void CollectEventsToSimulate(const CalendarDate& from, const CalendarDate& to, std::vector<int>& list);
    void SimulateEvents(const std::vector<int>& list, int textId, bool excludePlayer);
    bool IsCupQualified(int month, int day, int year);
    bool IsPlayoffQualified(int month, int day, int year);

    // Years.
    void Initialise();
    void NextMonth();
    bool IsYearFinished();
    void YearEndReview();
    void AddYearSchedule(int year);
    void AnnounceScoringRecord();
    static const char* ScheduleName(int tourStatus, bool custom);

    // What the page shows, for the screen's checks and the tests.
    int GetShownMonth() const { return m_Month; }
    int GetShownYear() const { return m_Year; }
    int GetShownEvent() const { return m_ShownEvent; }
    int GetShownRound() const { return m_ShownRound; }
    int GetEventInProgress() const { return m_EventInProgress; }
    bool IsDaySelected() const { return m_DaySelected; }
    bool AreDetailsShown() const { return m_DetailsShown; }
    bool AreResultsAvailable() const { return m_ResultsAvailable; }
    CHighlightBtnShell* GetDayButton(int cell) const { return cell >= 0 && cell < Cells ? m_DayButtons[cell] : nullptr; }
    CHighlightBtnShell* GetEnterButton() const { return m_EnterButton; }
    CHighlightBtnShell* GetHistoryButton() const { return m_HistoryButton; }
    CHighlightBtnShell* GetPrevButton() const { return m_PrevButton; }
    CHighlightBtnShell* GetNextButton() const { return m_NextButton; }
    AnimatedText* GetDayNumber(int cell) const { return cell >= 0 && cell < Cells ? m_DayNumbers[cell] : nullptr; }
    AnimatedText* GetMessageText() const { return m_Message; }
    AnimatedText* GetMoneyText() const { return m_Money; }
    // The ten detail lines in their order: name, game type, course, length, fee, travel, purse,
    // eligibility, cut, description.
    std::vector<AnimatedText*> GetDetailTexts() const;
    const std::vector<Animate*>& GetDayPictures() const { return m_DayPictures; }
    const std::vector<Animate*>& GetStatusTexts() const { return m_StatusTexts; }
    const std::vector<Animate*>& GetCrosses() const { return m_Crosses; }
    const std::vector<Animate*>& GetLabels() const { return m_Labels; }
    CareerCommand& GetCommand() { return m_Command; }
    ZORTourShell* GetTourScreen() const { return m_Tour; }
    // True while the left page or the grid is still sliding in.
    bool IsSliding() { return m_LeftGroup.IsMoving() || m_GridGroup.IsMoving(); }
    const AnimContainer& GetLeftGroup() const { return m_LeftGroup; }
    const AnimContainer& GetGridGroup() const { return m_GridGroup; }

private:
    void CreateLayout();
    AnimatedText* MakeLine(int left, int top, int right, int bottom, int size, unsigned format, DWORD color);
    void ClearMonthLists();
    void FillGridGroup();
    void SlideIn();
    void SetDetailsShown(bool shown);
    void UpdateMoney();
    void SaveGolfer();
    void ReloadTour();
    CalendarDate Today() const;
    const char* GolferName() const;

    ZORTourShell* m_Tour;
    CareerPlayer* m_Golfer = nullptr;
    AnimatedText* m_EventName = nullptr;
    AnimatedText* m_GameType = nullptr;
    AnimatedText* m_Course = nullptr;
    AnimatedText* m_Length = nullptr;
    AnimatedText* m_EntryFee = nullptr;
    AnimatedText* m_Money = nullptr;
    AnimatedText* m_TravelCost = nullptr;
    AnimatedText* m_Purse = nullptr;
    AnimatedText* m_Description = nullptr;
    AnimatedText* m_MonthName = nullptr;
    AnimatedText* m_YearText = nullptr;
    AnimatedText* m_Message = nullptr;
    AnimatedText* m_Eligibility = nullptr;
    AnimatedText* m_Cut = nullptr;
    AnimatedText* m_Weekdays[7] = {};
    AnimatedText* m_DayNumbers[Cells] = {};
    CHighlightBtnShell* m_DayButtons[Cells] = {};
    CHighlightBtnShell* m_PrevButton = nullptr;
    CHighlightBtnShell* m_NextButton = nullptr;
    CHighlightBtnShell* m_EnterButton = nullptr;
    CHighlightBtnShell* m_HistoryButton = nullptr;
    ShowAnimate* m_LeftPage = nullptr;
    ShowAnimate* m_Grid = nullptr;
    int m_Month = 1;
    int m_Today = 1;
    int m_Year = 2000;
    int m_ShownEvent = -1;
    int m_ShownRound = -1;
    TourneyCommand m_Command;
    std::vector<Animate*> m_StatusTexts;
    std::vector<Animate*> m_DayPictures;
    std::vector<Animate*> m_Crosses;
    std::vector<Animate*> m_Labels;
    ShowAnimate* m_Marker = nullptr;
    ShowAnimate* m_Background = nullptr;
    bool m_InProgressFlag = false;
    bool m_DetailsShown = false;
    int m_EventInProgress = -1;
    bool m_DaySelected = false;
    bool m_ResultsAvailable = false;
    int m_SelectedCell = -1;
    // The grid and the left page, each slid in as one when the tab opens.
    AnimContainer m_GridGroup;
    AnimContainer m_LeftGroup;
    bool m_Built = false;
};
