// The frame-time profiler.
#include "interfaces/Profiler.h"

#include <algorithm>

#include "platform/Clock.h"

Profiler* Profiler::GetInstance() {
    static Profiler instance;
    return &instance;
}

// Call once per frame; the time since the previous call becomes one sample. The last time is kept
// as two 32-bit halves.
void Profiler::SetNextFrame() {
    const std::uint64_t now = platform::ClockMicros();
    const std::uint64_t last = (static_cast<std::uint64_t>(m_LastHigh) << 32) | m_LastLow;
    // The first call has no earlier time to compare with, and a clock that went backwards would
    // wrap to a huge value; both only set the new starting time.
    if (m_Started && now >= last) {
        // Microseconds to milliseconds: 16667 is stored as 16.667.
        m_Frames[m_Next] = static_cast<float>(now - last) / 1000.0f;
        // Once the array is full, the oldest sample is overwritten.
        m_Next = (m_Next + 1) % Samples;
        if (m_Count < static_cast<DWORD>(Samples))
            ++m_Count;
    }
    m_Started = 1;
    m_LastLow = static_cast<DWORD>(now);
    m_LastHigh = static_cast<DWORD>(now >> 32);
}

float Profiler::GetMedian() {
    if (m_Count == 0)
        return 0.0f;
    float sorted[Samples];
    // Sorts a copy, because m_Frames must keep its ring order for SetNextFrame. The samples fill
    // from index 0, so the first m_Count are valid.
    std::copy(m_Frames, m_Frames + m_Count, sorted);
    std::sort(sorted, sorted + m_Count);
    // An even count has two middle samples and takes their mean: with four, those at 1 and 2.
    return m_Count % 2 ? sorted[m_Count / 2] : (sorted[m_Count / 2 - 1] + sorted[m_Count / 2]) / 2.0f;
}

float Profiler::GetHigh() {
    if (m_Count == 0)
        return 0.0f;
    return *std::max_element(m_Frames, m_Frames + m_Count);
}
