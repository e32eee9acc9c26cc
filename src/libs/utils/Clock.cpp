/*
 * Measures time in two ways: ClockC gives scaled milliseconds since Start, and StampClock keeps a
 * last tick and a count for each id. An id out of range is ignored by the writers and gets a fixed
 * answer from the readers.
 */
#include "interfaces/Clock.h"

#include <algorithm>
#include <limits>

#include "platform/Clock.h"

namespace {

std::int64_t NowMs() { return static_cast<std::int64_t>(platform::ClockMicros() / 1000); }

} // namespace

ClockC::ClockC(float speed) : m_Speed(speed) {}

// A clock reading of 0 is stored as 1; GetAbsoluteTime adds the same 1, so it cancels out of the
// elapsed time.
void ClockC::Start() { m_StartTime = NowMs() + 1; }

int ClockC::GetAbsoluteTime() const {
    if (!HasStarted())
        return 0;
    double scaled = static_cast<double>(NowMs() + 1 - m_StartTime) * m_Speed;
    scaled = std::clamp(scaled, static_cast<double>(std::numeric_limits<int>::min()),
                        static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(scaled);
}

StampClock::StampClock() {
    DWORD now = GetTickCount();
    for (Slot& slot : m_Slots)
        slot.last = now;
}

void StampClock::Stamp(short id) {
    if (id < 0 || id >= MaxIds)
        return;
    m_Slots[id].last = GetTickCount();
    ++m_Slots[id].count;
}

// Gives the age in ticks, not the time of the stamp: last 0xFFFFFFF0 and now 0x10 give 32.
DWORD StampClock::LastStamp(short id) const {
    if (id < 0 || id >= MaxIds)
        return 0xFFFFFFFFu;
    return GetTickCount() - m_Slots[id].last; // unsigned: right across the tick count's wrap
}

int StampClock::NumStamps(short id) const { return (id < 0 || id >= MaxIds) ? 0 : m_Slots[id].count; }

void StampClock::ClearStamps(short id) {
    if (id < 0 || id >= MaxIds)
        return;
    m_Slots[id].count = 0;
    m_Slots[id].last = GetTickCount();
}
