// Interval timers on the animation clock (Timer) and on the platform clock (ConstantTimer).
#include "interfaces/Timer.h"

#include "interfaces/Animator.h"
#include "libs/animator/AnimatorInternal.h"

Timer::Timer(DWORD interval) : m_Interval(interval) { Start(); }

std::uint64_t Timer::Now() const { return animator::ClockNow(); }

// Leaves m_Paused alone: a paused timer restarted here reads 0 until Pause(false), then counts
// from there.
void Timer::Start() {
    m_Start = Now();
    m_PausedTime = 0;
}

void Timer::Pause(bool pause) {
    // Without this, resuming a running timer would throw it back to the stale m_PausedTime.
    if (pause == m_Paused)
        return;
    if (pause) {
        // Must be read before m_Paused is set, since Time() then returns m_PausedTime itself.
        m_PausedTime = static_cast<DWORD>(Time());
        m_Paused = true;
    } else {
        m_Paused = false;
        // Paused at 300 and resumed at clock 5000, the start becomes 4700, so Time() goes on from
        // 300.
        m_Start = Now() - m_PausedTime;
    }
}

std::int64_t Timer::Time() const {
    if (m_Paused)
        return m_PausedTime;
    const std::uint64_t now = Now();
    // The subtraction is unsigned and would wrap if the clock stood behind the start.
    return now > m_Start ? static_cast<std::int64_t>(now - m_Start) : 0;
}

float Timer::TimeDone() const {
    if (m_Interval == 0)
        return 1.0f;
    // Not capped: the result goes past 1 once the interval is over.
    return static_cast<float>(Time()) / static_cast<float>(m_Interval);
}

std::uint64_t ConstantTimer::Now() const { return animator::PlatformMillis(); }

std::int64_t ConstantTimer::Time() const { return Timer::Time(); }

float ConstantTimer::TimeDone() const { return Timer::TimeDone(); }
