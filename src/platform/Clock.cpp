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
};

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
    s.isVirtual = on;
    s.virtualMicros = startMs * 1000;
}

bool IsVirtualClock() { return ClockStore().isVirtual; }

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
    if (!s.isVirtual)
        return;
    s.realStart = Steady::now() - std::chrono::microseconds(s.virtualMicros);
    s.isVirtual = false;
}

} // namespace platform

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
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    out->wYear = static_cast<WORD>(tm.tm_year + 1900);
    out->wMonth = static_cast<WORD>(tm.tm_mon + 1);
    out->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    out->wDay = static_cast<WORD>(tm.tm_mday);
    out->wHour = static_cast<WORD>(tm.tm_hour);
    out->wMinute = static_cast<WORD>(tm.tm_min);
    out->wSecond = static_cast<WORD>(tm.tm_sec);
    out->wMilliseconds = static_cast<WORD>(ms);
}
