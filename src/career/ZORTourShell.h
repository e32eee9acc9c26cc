#pragma once
// The career's hub page: a picture of the golfer's world in which each tab of the career is a
// large picture button (calendar, statistics and goals; for tour members also the world
// ranking, cup points, tour card, playoff points and the lounge). A click opens that tab inside
// the page; back closes it, and back on the bare hub leaves to the main menu. On a golfer's
// first visit, and again on the first visit after reaching the tour, a walk-through glides the
// cursor from picture to picture.
#include "career/CursorGlide.h"
#include "shell/FwdBkScreen.h"
#include "shell/TabShell.h"

class AnimatedText;
class CareerPlayer;
class CHighlightBtnShell;
class ShowAnimate;
class ZORCalendarTab;
class ZORTourShell;

// A tab of the tour screen. The tabs of other parts of the career derive from it and answer
// the screen's two questions.
class ZORTourTab : public TabShell {
public:
    ZORTourTab(CDialogScreen* owner, const CRect& rect) : TabShell(owner, rect) {}
    // False while the tab plays a reveal during which the page takes no clicks.
    virtual bool RevealFinished() { return true; }
    // The goals of a tour status (the goals tab).
    virtual void ShowGoals(int) {}
};

// Tab entries in the screen's fixed order.
enum ZORTourTabEntry {
    ZORTab_Calendar = 0,
    ZORTab_Stats = 1,
    ZORTab_Goals = 2,
    ZORTab_Rank = 3,
    ZORTab_CupPoints = 4,
    ZORTab_Card = 5,
    ZORTab_PlayoffPoints = 6,
    ZORTab_Count = 8,
};

class ZORTourShell : public CFwdBkScreen {
public:
    // Makes the tab of an entry for a golfer of a tour status (the status the entry is given:
    // goals 7 for a created pro or shipped golfer, cup points 2954, playoff points 5102).
    using TabMaker = ZORTourTab* (*)(ZORTourShell& screen, int value);
    // The maker of an entry (1 to 6); the calendar is the screen's own. Null forgets it.
    static void SetTabMaker(int entry, TabMaker maker);

    ZORTourShell(CShell* owner, int startValue);
    ~ZORTourShell() override;

    void Enter() override;
    unsigned Process() override;
    bool OnMouse(MouseInput* input) override;
    bool OnBack() override;
    int Exit() override;
    void AddForwardButton(int unused) override;
    void AddBackButton(int unused) override;
    void OnTransitionDone(int mode) override;

    // The calendar's requests.
    void RestartScreen();
    void DisableBackButton();
    void RefreshGoals(int tourStatus);
    void SetScoringRecordFlag() { m_ScoringRecord = true; }
    bool GetScoringRecordFlag() const { return m_ScoringRecord; }

    void ShowTab(TabShell* tab);
    // The walk-through's next step (a left click while it runs).
    void AdvanceWalkThrough();

    int GetTourStatus() const { return m_TourStatus; }
    CareerPlayer* GetGolfer() const { return m_Golfer; }
    TabShell* GetTab(int entry) const { return entry >= 0 && entry < ZORTab_Count ? m_Tabs[entry] : nullptr; }
    TabShell* GetOpenTab() const { return m_OpenTab; }
    ZORCalendarTab* GetCalendar() const;
    CHighlightBtnShell* GetPageButton(int entry) const { return entry >= 0 && entry < 8 ? m_Buttons[entry] : nullptr; }
    CHighlightBtnShell* GetTrophyButton() const { return m_TrophyButton; }
    CHighlightBtnShell* GetBackButton() const { return m_Back; }
    int GetAmateurStep() const { return m_AmateurStep; }
    int GetTourStep() const { return m_TourStep; }
    const CursorGlide& GetGlide() const { return m_Glide; }
    AnimatedText* GetWalkBody() const { return m_WalkBody; }
    AnimatedText* GetWalkHeadline() const { return m_WalkHeadline; }
    ShowAnimate* GetWalkPicture() const { return m_WalkPicture; }

    // The walk-through's step table: headline, body and glide target of a step (2 up).
    struct WalkStep {
        int Headline;
        int Body;
        POINT Target;
    };
    static const WalkStep* AmateurStep(int step);
    static const WalkStep* TourStep(int step);

private:
    void CreateTabsAndButtons();
    void EndWalkThrough();
    void DeleteWalkThrough();

    CHighlightBtnShell* m_Buttons[8] = {};
    CButtonShell* m_Sequence[8] = {};
    CHighlightBtnShell* m_TrophyButton = nullptr;
    TabShell* m_OpenTab = nullptr;
    TabShell* m_PendingTab = nullptr;
    TabShell* m_Tabs[ZORTab_Count] = {};
    int m_StartValue;
    int m_TourStatus = 9;
    CareerPlayer* m_Golfer = nullptr;
    int m_AmateurStep = 0;
    int m_TourStep = 0;
    CursorGlide m_Glide;
    ShowAnimate* m_WalkPicture = nullptr;   // owned
    AnimatedText* m_WalkBody = nullptr;     // owned
    AnimatedText* m_WalkHeadline = nullptr; // owned
    CHighlightBtnShell* m_Back = nullptr;   // a child
    bool m_ScoringRecord = false;
};
