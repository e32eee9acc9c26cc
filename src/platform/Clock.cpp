/*
 * Serves the Windows timing calls from one shared state, which is either the process's steady
 * clock or a microsecond counter moved by hand. The tick count, timeGetTime and the performance
 * counter read ClockMicros, so they agree in both modes. Sleep and GetLocalTime choose by mode
 * themselves: a virtual Sleep advances the counter and returns at once, and virtual calendar time
 * is a stored epoch plus that counter.
 */
#include "platform/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {

using Steady = std::chrono::steady_clock;

struct ClockState {
    Steady::time_point realStart = Steady::now();
    bool isVirtual = false;
    std::uint64_t virtualMicros = 0;
    // The virtual machine's local calendar time (seconds as for timegm) at virtual time 0.
    std::int64_t virtualEpoch = 1262304000; // 1 January 2010, 00:00:00
};

// Built on first use, so realStart is the moment of the first clock call and real time counts from
// there.
ClockState& ClockStore() {
    static ClockState state;
    return state;
}

} // namespace

namespace platform {

std::uint64_t ClockMicros() {
    ClockState& s = ClockStore();
    if (s.isVirtual)
        return s.virtualMicros;
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - s.realStart).count());
}

void UseVirtualClock(bool on, std::uint64_t startMs) {
    ClockState& s = ClockStore();
    // Going back to real time here leaves realStart alone, so ClockMicros returns to the steady
    // count and may jump; ContinueInRealTime is the way without a jump. virtualEpoch is kept too.
    s.isVirtual = on;
    s.virtualMicros = startMs * 1000;
}

bool IsVirtualClock() { return ClockStore().isVirtual; }

void SetVirtualLocalTime(std::int64_t localSeconds) {
    ClockState& s = ClockStore();
    // The epoch belongs to virtual time 0, so the whole seconds already elapsed come off. With
    // virtualMicros at 5000000 and localSeconds 1000 it becomes 995, and GetLocalTime adds the 5
    // back.
    s.virtualEpoch = localSeconds - static_cast<std::int64_t>(s.virtualMicros / 1000000);
}

void AdvanceClock(std::uint64_t milliseconds) {
    ClockState& s = ClockStore();
    if (s.isVirtual)
        s.virtualMicros += milliseconds * 1000;
}

void AdvanceClockTo(std::uint64_t micros) {
    ClockState& s = ClockStore();
    if (s.isVirtual && micros > s.virtualMicros)
        s.virtualMicros = micros;
}

void ContinueInRealTime() {
    ClockState& s = ClockStore();
    // In real mode virtualMicros may be left over from earlier use, and rebasing on it would shift
    // the running clock.
    if (!s.isVirtual)
        return;
    // Puts the start in the past by the virtual time: at 3000000 microseconds it lies 3 s before
    // now, so the next real reading is 3000000 or slightly more.
    s.realStart = Steady::now() - std::chrono::microseconds(s.virtualMicros);
    s.isVirtual = false;
}

} // namespace platform

// The cast keeps the low 32 bits, so the count wraps after about 49.7 days; take intervals by
// unsigned subtraction.
DWORD GetTickCount() { return static_cast<DWORD>(platform::ClockMicros() / 1000); }

DWORD timeGetTime() { return GetTickCount(); }

BOOL QueryPerformanceCounter(LARGE_INTEGER* counter) {
    if (!counter)
        return FALSE;
    counter->QuadPart = static_cast<LONGLONG>(platform::ClockMicros());
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    if (!frequency)
        return FALSE;
    // Counter units are microseconds, so this must change together with ClockMicros.
    frequency->QuadPart = 1000000;
    return TRUE;
}

void Sleep(DWORD milliseconds) {
    if (platform::IsVirtualClock())
        platform::AdvanceClock(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void GetLocalTime(SYSTEMTIME* out) {
    if (!out)
        return;
    std::tm tm{};
    long long ms = 0;
    if (platform::IsVirtualClock()) {
        // The virtual clock's own calendar: its local time moves with the virtual clock.
        const ClockState& s = ClockStore();
        const std::time_t t = static_cast<std::time_t>(s.virtualEpoch + static_cast<std::int64_t>(s.virtualMicros / 1000000));
        // The epoch already holds local time, so it is split as UTC; localtime_r would apply the
        // time zone a second time.
        gmtime_r(&t, &tm);
        // The part below a second: 12345678 microseconds give 12 s above and 345 ms here.
        ms = static_cast<long long>((s.virtualMicros / 1000) % 1000);
    } else {
        auto now = std::chrono::system_clock::now();
        std::time_t t = std::chrono::system_clock::to_time_t(now);
        localtime_r(&t, &tm);
        ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    }
    // tm counts years from 1900 and months from 0, SYSTEMTIME from year 0 and month 1: January
    // 2010 is 110 and 0 in tm.
    out->wYear = static_cast<WORD>(tm.tm_year + 1900);
    out->wMonth = static_cast<WORD>(tm.tm_mon + 1);
    out->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    out->wDay = static_cast<WORD>(tm.tm_mday);
    out->wHour = static_cast<WORD>(tm.tm_hour);
    out->wMinute = static_cast<WORD>(tm.tm_min);
    out->wSecond = static_cast<WORD>(tm.tm_sec);
    out->wMilliseconds = static_cast<WORD>(ms);
}
