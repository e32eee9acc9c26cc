#pragma once
// The utilities library's frame-time profiler: SetNextFrame once per frame records the time
// since the last call; GetMedian and GetHigh report the median and the longest of the last
// frames, in milliseconds. A plain block of 46 words, copied whole.
#include <cstdint>

#include "platform/WinTypes.h"

class Profiler {
public:
    static constexpr int Samples = 40;

    Profiler() = default;
    Profiler(const Profiler&) = default;
    Profiler& operator=(const Profiler& other) = default;

    static Profiler* GetInstance();

    void SetNextFrame();
    float GetMedian();
    float GetHigh();

private:
    float m_Frames[Samples] = {};  // milliseconds, a ring
    DWORD m_Count = 0;             // samples held
    DWORD m_Next = 0;              // the ring's next slot
    DWORD m_LastLow = 0;           // the clock at the last call, in microseconds (two words)
    DWORD m_LastHigh = 0;
    DWORD m_Started = 0;
    DWORD m_Reserved = 0;
};
static_assert(sizeof(Profiler) == 46 * 4);
