#pragma once
// The shot clock of internet games: each local golfer has, per hole, par x the host's seconds
// per stroke; the clock runs during his turn and stops at his swing. Running out counts a
// violation for the round and opens a warning box; at the host's maximum, and when a golfer
// reaches eight times par strokes on a hole, the session is told. Host settings of 0 or below
// mean no clock at all.
#include <cstdint>
#include <map>

#include "ingame/IndicatorShell.h"
#include "interfaces/Clock.h"
#include "shell/PopUpScreen.h"

class CHighlightBtnShell;
class HoleClockShell;

// The warning box of the clock: a modal box with a title, a message and an OK button.
class HoleClockViolationShell : public CPopUpScreen {
public:
    static constexpr int CommandOk = 29004;

    HoleClockViolationShell(CShell* owner, HoleClockShell* clock);
    ~HoleClockViolationShell() override;

    void Enter() override;
    bool OnMessage(MessageInput* input) override;
    unsigned Process() override;
    void SetMessage(DWORD textId);

    DWORD GetMessageId() const { return m_MessageId; }
    CButtonShell* GetOkButton() const;
    // The clock is going away: the box no longer reports to it.
    void ForgetClock() { m_Clock = nullptr; }

private:
    void Close();

    HoleClockShell* m_Clock;
    ShowAnimate* m_Picture = nullptr;
    AnimatedText* m_Caption = nullptr;
    AnimatedText* m_Message = nullptr;
    CHighlightBtnShell* m_Ok = nullptr;
    DWORD m_MessageId = 0;
};

class HoleClockShell : public IndicatorShell {
public:
    static constexpr int StateArm = 151;
    static constexpr int StateStop = 152;
    static constexpr int StateTimeUp = 153;
    static constexpr int StateStrokeLimit = 154;
    static constexpr int StateTick = 155;
    static constexpr int StrokeLimitFactor = 8;

    static constexpr DWORD Text_Caption = 25534;
    static constexpr DWORD Text_FirstWarning = 25537;
    static constexpr DWORD Text_LaterWarning = 25540;
    static constexpr DWORD Text_LastWarning = 25543;
    static constexpr DWORD Text_MaxReached = 25544;
    static constexpr DWORD Text_StrokeLimit = 25548;

    HoleClockShell(CAnimatedDisplayShell* owner, CPoint position);
    ~HoleClockShell() override;

    void Enter() override;
    void SetPosition(POINT topLeft, SIZE size) override;
    using IndicatorShell::SetPosition;
    bool Show() override;
    bool Hide() override;
    void SelectPlayer(int player) override;
    void FadeIn(DWORD milliseconds) override;
    void FadeOut(DWORD milliseconds) override;
    void Fade(float level) override;
    bool OnMessage(MessageInput* input) override;
    unsigned Process() override;

    // The warning for a golfer's violation count under the maximum (0 when the count has reached
    // it): the first four have their own, the one before the maximum the last warning.
    static DWORD WarningText(int violations, int maximum);
    // The clock text: caption, minutes and two-digit seconds of what is left (never below zero).
    static std::string ClockText(std::int64_t limitSeconds, std::int64_t usedSeconds);
    // Forgets the program-wide hole of the last stroke limit and the golfer of the last score
    // board (a new session).
    static void ResetProgramWide();

    bool IsTicking() const { return m_Ticking; }
    int GetTimeLimit() const { return m_TimeLimit; }
    int GetStrokeLimit() const { return m_StrokeLimit; }
    int GetViolations(int golfer) const;
    std::int64_t GetTimeUsed(int golfer) const;
    std::string GetClockText();
    HoleClockViolationShell* GetViolationBox() const { return m_Box; }
    void OnBoxClosed(HoleClockViolationShell* box);

private:
    void Arm(bool force);
    void Tick();
    void Stop();
    void TimeUp();
    void StrokeLimit();
    void InactiveTick();
    bool StillNeeded();
    bool HostSettingsValid() const { return m_SecondsPerStroke > 0 && m_MaxViolations > 0; }
    int ActiveGolfers();
    // Milliseconds the golfer has used, the running interval included.
    std::int64_t UsedMilliseconds(int golfer) const;
    void OpenBox(DWORD textId);

    AnimatedText* m_Text = nullptr;
    std::map<int, std::int64_t> m_TimeUsed; // ms per golfer on this hole
    std::map<int, int> m_Violations;        // per golfer in the round
    int m_TimeLimit = 0;                    // seconds on this hole
    int m_SecondsPerStroke = 0;
    int m_MaxViolations = 0;
    int m_StrokeLimit = 0;
    HoleClockViolationShell* m_Box = nullptr;
    int m_LocalGolfer = -1;
    int m_PanelGolfer = -1;
    int m_TimedGolfer = -1; // whose running interval stamp 0 marks
    bool m_Ticking = false;
    StampClock m_Clock;
};
