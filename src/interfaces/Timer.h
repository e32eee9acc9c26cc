#pragma once
// Interval timers of the animation library. A Timer runs on the animation clock, which stands
// still while the animator is paused; a ConstantTimer runs on the platform clock and never
// pauses with the animations.
#include <cstdint>

#include "platform/WinTypes.h"

class Timer {
public:
    Timer() : Timer(0) {}
    // The interval is the length that TimeDone measures against (0: always done).
    explicit Timer(DWORD interval);
    Timer(const Timer&) = default;
    Timer& operator=(const Timer&) = default;

    // The part of the interval that has passed since the start (1.0 and more once it has
    // passed; 1.0 for an interval of 0).
    virtual float TimeDone() const;
    // Milliseconds since the start, without the time spent paused.
    virtual std::int64_t Time() const;

    bool IsPaused() const { return m_Paused; }

    // Library side, for the animations that own a timer.
    void Start();
    void Pause(bool pause);
    DWORD GetInterval() const { return m_Interval; }
    void ChangeInterval(DWORD interval) { m_Interval = interval; }

protected:
    // The clock the timer reads, in milliseconds.
    virtual std::uint64_t Now() const;

    bool m_Paused = false;
    std::uint64_t m_Start = 0;   // clock time of the start
    DWORD m_Interval = 0;
    DWORD m_PausedTime = 0;      // the elapsed time held while paused
};

class ConstantTimer : public Timer {
public:
    // Timer (0), then started again on the platform clock.
    ConstantTimer() : Timer(0) { Start(); }
    ConstantTimer(const ConstantTimer&) = default;
    ConstantTimer& operator=(const ConstantTimer&) = default;

    float TimeDone() const override;
    std::int64_t Time() const override;

protected:
    std::uint64_t Now() const override;
};
