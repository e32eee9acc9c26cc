#pragma once
// The lessons page (193): a career golfer buys a shot lesson. The list shows the eighteen lesson
// shot types with a lock or learned icon; the page shows the purse, the fee and description of
// the chosen line; forward checks the rules, charges the fee and sets up a shot-lesson game for
// the pairings (107). While the newbie guide runs the page shows the guide pop-up and sets up
// the guide's lesson for free.
#include <string>

#include "interfaces/AnimContainer.h"
#include "interfaces/GameSettings.h"
#include "shell/FwdBkScreen.h"

class AnimatedText;
class CareerPlayer;
class CIconListBoxShell;
class ShowAnimate;

constexpr int LessonsCmd_LineChosen = 1187;
constexpr int LessonCount = 18;
// The list's icons: locked and learned.
constexpr unsigned LessonIcon_Locked = 1472;
constexpr unsigned LessonIcon_Learned = 1473;

// A row of the lesson table: the shot type of a list line, its name, fee and description.
struct LessonRow {
    int ShotType;
    unsigned NameText;
    int Fee;
    unsigned DescriptionText;
};
// The row of the line (0 to 17), in the list's order.
const LessonRow& LessonRowAt(int line);
// The fee and description of a shot type (0 and 30299 for a type without a lesson).
int LessonFee(int shotType);
unsigned LessonDescription(int shotType);
// The tee of a lesson: 2, except 1 for shot type 23 and 0 for 12.
TeeType LessonTee(int shotType);

// The course conditions of a lesson in the game settings: green 3 or 4, rough 1 to 3 from the
// seeded generator; wind, weather and time of day 1.
void RandomizeLessonConditions();

// The case-insensitive order of names (the lobby sorts its players by it).
bool NameLessNoCase(const std::string& a, const std::string& b);

class LessonsShell : public CFwdBkScreen {
public:
    explicit LessonsShell(CShell* root);
    ~LessonsShell() override;

    void Enter() override;
    unsigned Process() override;
    bool OnAccept() override;
    bool OnBack() override;
    void AddForwardButton(int unused) override;
    void AddBackButton(int unused) override;

    void RefreshLessonList();
    void FillLessonList();
    void UpdateSelectedLesson();
    void ShowLessonDetails(int line);
    void ShowLearnedBadge(bool learned);
    // The rules of the selected lesson; a refusal shows its box (title 31540).
    bool CheckLessonAllowed();

    CareerPlayer* GetGolfer() const { return m_Golfer; }
    CIconListBoxShell* GetLessonList() const { return m_List; }
    int GetFee() const { return m_Fee; }
    bool IsSelectedLearned() const { return m_Learned; }
    ShowAnimate* GetLearnedBadge() const { return m_Badge; }
    AnimatedText* GetPurseText() const { return m_PurseText; }
    AnimatedText* GetFeeText() const { return m_FeeText; }
    AnimatedText* GetDescriptionText() const { return m_DescriptionText; }

private:
    int SelectedLine();
    // Takes the fee from the purse and saves the golfer; a failed save puts the money back and
    // says so.
    bool ChargeFee(int fee);

    CareerPlayer* m_Golfer = nullptr;
    AnimatedText* m_HeaderText = nullptr;
    AnimatedText* m_PurseText = nullptr;
    AnimatedText* m_FeeText = nullptr;
    AnimatedText* m_DescriptionText = nullptr;
    AnimatedText* m_TitleText = nullptr;
    ShowAnimate* m_Badge = nullptr;
    ShowAnimate* m_LeftPanel = nullptr;
    ShowAnimate* m_RightPanel = nullptr;
    CIconListBoxShell* m_List = nullptr; // a child control
    int m_LineTypes[LessonCount] = {};
    int m_Fee = 0;
    bool m_Learned = false;
    AnimContainer m_LeftGroup;
    AnimContainer m_RightGroup;
};
