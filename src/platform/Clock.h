#pragma once
// The one clock of the program. Real time by default; tests switch to a virtual clock that
// moves only when they advance it (or when the program sleeps).
#include "platform/WinTypes.h"

DWORD GetTickCount();
DWORD timeGetTime();
BOOL QueryPerformanceCounter(LARGE_INTEGER* counter);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
void Sleep(DWORD milliseconds);
void GetLocalTime(SYSTEMTIME* time);

namespace platform {

// Microseconds since the clock's start (the process start, or the switch to virtual time).
std::uint64_t ClockMicros();

// Switches to a virtual clock starting at startMs milliseconds, or back to real time.
void UseVirtualClock(bool on, std::uint64_t startMs = 0);
bool IsVirtualClock();
// Sets the virtual clock's local calendar time now (seconds since 1970 as timegm counts them);
// GetLocalTime then moves on with the virtual clock. Real time is not affected.
void SetVirtualLocalTime(std::int64_t localSeconds);
// Moves the virtual clock forward; no effect on the real clock.
void AdvanceClock(std::uint64_t milliseconds);
// Moves the virtual clock forward to a time in microseconds; never back, no effect on the
// real clock.
void AdvanceClockTo(std::uint64_t micros);
// Leaves the virtual clock for real time that goes on from the virtual clock's time, so the
// clock neither jumps nor runs back.
void ContinueInRealTime();

} // namespace platform
