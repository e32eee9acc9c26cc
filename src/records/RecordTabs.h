#pragma once
// Two record book tabs of statistics: the overall records (a golfer's lifetime statistics, the
// golfer chosen in a drop-down list) and the course records (an installed course's statistics
// file, the course chosen in a list).
#include <string>
#include <vector>

#include "interfaces/CourseStatsData.h"
#include "interfaces/Stats.h"
#include "shell/TabShell.h"

class AnimatedText;
class CListBoxShell;
class ComboBoxShell;
class PlayerReference;
class ShowAnimate;

constexpr int OverallCmd_Golfer = 26508;
constexpr int CourseCmd_Course = 26531;

// The money line of the statistics: the amount rounded, in thousands (text 26424) above 1000.
std::string RecordMoneyText(float money);

class OverallTab : public TabShell {
public:
    OverallTab(CDialogScreen* ownerScreen, const CRect& rect, const std::string& preferredName);
    ~OverallTab() override;

    unsigned Process() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;

    void FillGolferList();
    // The statistics of the drop-down's line; empty values when the line names no golfer.
    void ShowStats(int line);
    // The drop-down line of a golfer: "alias / name" for a remote golfer with an alias of its own.
    static std::string GolferLine(CPlayer* golfer);

    ComboBoxShell* GetGolferList() const { return m_GolferList; }
    CListBoxShell* GetList(int index) const { return index >= 0 && index < 4 ? m_Lists[index] : nullptr; }
    int GetPreferredLine() const { return m_PreferredLine; }

private:
    AnimatedText* m_Texts[5] = {};       // owned
    CListBoxShell* m_Lists[4] = {};      // left labels, left values, right labels, right values
    ShowAnimate* m_Pictures[3] = {};     // owned: 12188, 12189, 12191
    ComboBoxShell* m_GolferList = nullptr;
    std::vector<PlayerReference*> m_Golfers; // the engine's
    std::string m_PreferredName;
    int m_PreferredLine = 0;
};

class CourseTab : public TabShell {
public:
    CourseTab(CDialogScreen* ownerScreen, const CRect& rect);
    ~CourseTab() override;

    unsigned Process() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;

    void FillCourseList();
    // Loads the statistics of the catalogue index (cleared when none or unreadable).
    bool LoadCourseStats(int index);
    void ShowCourseStats(int index);

    CListBoxShell* GetCourseList() const { return m_Lists[0]; }
    CListBoxShell* GetValueList() const { return m_Lists[2]; }
    CourseStats& GetStats() { return m_Stats; }

private:
    AnimatedText* m_Texts[3] = {};   // owned
    CListBoxShell* m_Lists[3] = {};  // courses, statistic names, values
    ShowAnimate* m_Pictures[2] = {}; // owned
    CourseStatsData m_Data{};
    CourseStats m_Stats;
};
