#pragma once
// Clocks of the utilities library: a started clock with a speed factor, and numbered
// millisecond time stamps per shell.
#include <array>
#include <cstdint>

#include "platform/WinTypes.h"

class ClockC {
public:
    explicit ClockC(float speed = 1.0f);
    ClockC(const ClockC&) = default;
    ClockC& operator=(const ClockC&) = default;

    bool HasStarted() const { return m_StartTime != 0; }
    void Speedup(float x) { m_Speed *= x; }
    void Start();
    // Milliseconds since Start, scaled by the speed factor; 0 before Start.
    int GetAbsoluteTime() const;

private:
    std::int64_t m_StartTime = 0; // platform milliseconds (+1 so that a start at 0 still counts)
    float m_Speed = 1.0f;
};

class StampClock {
public:
    static constexpr int MaxIds = 32;
    // Every id starts cleared at the time of construction.
    StampClock();
    StampClock(const StampClock&) = default;
    StampClock& operator=(const StampClock&) = default;

    // Records the current time for id.
    void Stamp(short id);
    // Milliseconds since the id's last stamp; for an id without stamps, since it was cleared
    // (or since construction), so a gate on "more than 500" opens half a second after a clear.
    // 0xFFFFFFFF for an id outside 0 to MaxIds - 1.
    DWORD LastStamp(short id) const;
    // How many stamps the id holds (0 before the first).
    int NumStamps(short id) const;
    // Forgets the id's stamps; LastStamp then counts from now.
    void ClearStamps(short id);

private:
    struct Slot {
        DWORD last = 0; // tick count of the last stamp or clear
        int count = 0;
    };
    std::array<Slot, MaxIds> m_Slots{};
};
