#pragma once
// The record book's tourney records: a tour the career golfer has reached, a year (or all years)
// and a golfer of the tour, shown in one of seven views: the golfer's yearly summary, four
// rankings of the tour's field, the golfer's results event by event, and the tour's records.
// The tour's history is read from its career file; nothing is written.
#include <string>
#include <vector>

#include "interfaces/CareerCommand.h"
#include "shell/TabShell.h"
#include "shell/controls/AnimatedControlShell.h"

class AnimatedText;
class CareerPlayer;
class CListBoxShell;
class CRadioButtonShell;
class ComboBoxShell;
class ShowAnimate;

constexpr int TourneyCmd_Tour = 101;
constexpr int TourneyCmd_Year = 102;
constexpr int TourneyCmd_Golfer = 103;
// View buttons: 2915 + 2 x view.
constexpr int TourneyCmd_FirstView = 2915;
constexpr int TourneyViewCount = 7;

// The position fields of ranked lines, best first: the line's number, or text 24059 of the
// first number of a run of lines with equal keys.
std::vector<std::string> TourneyRankPositions(const std::vector<std::string>& keys);

class TourneyTab : public TabShell {
public:
    TourneyTab(CDialogScreen* ownerScreen, const CRect& rect, CareerPlayer* golfer);
    ~TourneyTab() override;

    unsigned Process() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;

    void FillTourList();
    // Loads the tour of the status; false (the drop-downs as they were) when its file does not load.
    bool LoadTour(int tourStatus);
    void OnTourChosen(int line);
    void SetView(int view);
    void ShowCurrentView();
    void HideCurrentView();
    void FillSummary();
    void FillResults();

    int GetCurrentView() const { return m_CurrentView; }
    ComboBoxShell* GetTourList() const { return m_TourList; }
    ComboBoxShell* GetYearList() const { return m_YearList; }
    ComboBoxShell* GetGolferList() const { return m_GolferList; }
    // 0 results, 1 rankings, 2 summary, 3 records.
    CListBoxShell* GetLineList(int index) const { return index >= 0 && index < 4 ? m_Lists[index] : nullptr; }

private:
    int SelectedYear();
    // Selects the golfer of the golfer list's chosen line in the tour history.
    void SelectChosenGolfer();
    void ShowView(int view);
    void HideView(int view);
    void ShowRanking(int view);
    void ShowRecords();

    ShowAnimate* m_Pictures[4] = {};  // owned: 12174, 12192, 12170, 12169
    AnimatedText* m_Texts[24] = {};   // owned
    CRadioButtonShell* m_ViewButtons[TourneyViewCount] = {};
    ControlGroupCell m_ViewGroup = nullptr;
    ComboBoxShell* m_GolferList = nullptr;
    CListBoxShell* m_Lists[4] = {}; // results, rankings, summary, records
    ComboBoxShell* m_TourList = nullptr;
    ComboBoxShell* m_YearList = nullptr;
    int m_CurrentView = 0;
    TourneyCommand m_History;
    CareerPlayer* m_Golfer; // may be null
};
