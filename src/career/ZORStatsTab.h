#pragma once
// The statistics page of the career tour screen: ten statistics of the career golfer, three
// lines at a time, paged by an up and a down arrow. When the page opens the two arrows flash
// in turn; until that reveal is over the page (and the tour screen) take no clicks.
#include <string>

#include "career/ZORTourShell.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/Clock.h"

class AnimatedText;
class CHighlightBtnShell;
class ShowAnimate;
struct MouseInput;

enum StatsTabCommand {
    StatsCmd_Up = 2939,
    StatsCmd_Down = 2941,
};

class ZORStatsTab : public ZORTourTab {
public:
    static constexpr int Lines = 3;
    static constexpr int StatCount = 10;

    ZORStatsTab(ZORTourShell* owner, const CRect& rect, int tourStatus);
    ~ZORStatsTab() override;

    unsigned Process() override;
    bool OnMouse(MouseInput* input) override;
    bool ActivateTab() override;
    bool DeactivateTab() override;
    bool RevealFinished() override { return m_RevealStage == 3; }

    // Moves the first shown line by the step (-3, 0 or +3) and reads the three statistics.
    void ShowStatLines(int step);

    // Where a step from the first line leads: -1 when it leads nowhere (past the last page);
    // a page before the first is the first.
    static int NextFirstLine(int first, int step);
    // Where the value of a line comes from: 0 PlayerStats, 1 PlayerStatsRanking, 2 top-ten
    // finishes, -1 none; the statistic type.
    static int LineSource(int line, int& type);
    // The text of a line for the value read (a blank past the last statistic).
    static std::string LineText(int line, float value);

    int GetFirstLine() const { return m_FirstLine; }
    int GetRevealStage() const { return m_RevealStage; }
    AnimatedText* GetLineTextDrawable(int i) const { return i >= 0 && i < Lines ? m_Texts[i] : nullptr; }
    CHighlightBtnShell* GetUpButton() const { return m_Up; }
    CHighlightBtnShell* GetDownButton() const { return m_Down; }

private:
    ZORTourShell* m_Tour;
    int m_FirstLine = 0;
    CHighlightBtnShell* m_Up = nullptr;
    CHighlightBtnShell* m_Down = nullptr;
    AnimatedText* m_Texts[Lines] = {};
    ShowAnimate* m_Background = nullptr;
    TourneyCommand m_Command;
    StampClock m_Clock;
    int m_RevealStage = 3;
};
