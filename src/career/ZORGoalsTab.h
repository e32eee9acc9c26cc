#pragma once
// The goals page of the career tour screen: for the golfer's goal level a title, the level's
// name and up to four goals, each with a check box picture that says whether it is met.
#include <string>

#include "career/ZORTourShell.h"
#include "interfaces/CareerCommand.h"

class AnimatedText;
class ShowAnimate;

enum GoalState {
    Goal_NotMet = 0,
    Goal_Met = 1,
    Goal_None = 2,
};

// What the goals are measured on.
struct GoalCounts {
    int Events = 0;           // events played
    float Scoring = 0.0f;     // the scoring statistic; below 0.01 the golfer has no score yet
    int WinsAllYears = 0;
    int WinsThisYear = 0;
    int TopTensAllYears = 0;
    int TopTensThisYear = 0;
    int MajorWinsEventYear = 0; // wins in events of type 2 in the year of the career's event
    std::string TourneyName;    // the end-of-level tourney's name
};

class ZORGoalsTab : public ZORTourTab {
public:
    static constexpr int Goals = 4;

    ZORGoalsTab(ZORTourShell* owner, const CRect& rect, int level);
    ~ZORGoalsTab() override;

    unsigned Process() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;
    void ShowGoals(int level) override;

    int GetGoalState(int level, int goal);
    // The name of the career's end-of-level tourney; false (and a text of its own) when the
    // career has none.
    bool GetEOLTourneyName(std::string& name);

    // The goal table: the state of goal 0 to 3 of a level and the text of its line (empty for
    // no goal).
    static int GoalStateOf(int level, int goal, const GoalCounts& counts);
    static std::string GoalLineText(int level, int goal, const GoalCounts& counts);
    // The level's name text, 0 above the last level.
    static int LevelNameTextId(int level);
    // The check box picture of a state in a look.
    static int CheckPicture(bool tourLook, int state);

    AnimatedText* GetTitle() const { return m_Texts[0]; }
    AnimatedText* GetLevelName() const { return m_Texts[1]; }
    AnimatedText* GetGoalLine(int goal) const { return goal >= 0 && goal < Goals ? m_Texts[2 + goal] : nullptr; }
    ShowAnimate* GetCheckBox(int goal) const { return goal >= 0 && goal < Goals ? m_Checks[goal] : nullptr; }
    int GetCheckPicture(int goal) const { return goal >= 0 && goal < Goals ? m_CheckPictures[goal] : -1; }
    bool IsTourLook() const { return m_TourLook; }

private:
    GoalCounts ReadCounts();

    ZORTourShell* m_Tour;
    AnimatedText* m_Texts[6] = {};
    ShowAnimate* m_Checks[Goals] = {};
    int m_CheckPictures[Goals] = {-1, -1, -1, -1};
    ShowAnimate* m_Background = nullptr;
    TourneyCommand m_Command;
    bool m_TourLook = false;
};
