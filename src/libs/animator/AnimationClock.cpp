// The animation clock, the frame tick and the load-status reports.
#include "interfaces/Animator.h"
#include "interfaces/LoadStatus.h"
#include "interfaces/UtilFunctions.h"
#include "libs/animator/AnimatorInternal.h"
#include "platform/Clock.h"

namespace {

// The clock advances by the platform clock's forward steps while not paused; a platform clock
// that goes back (a test switching to virtual time) does not take it back.
struct AnimationClock {
    std::uint64_t LastRaw = 0;
    bool Started = false;
    bool Paused = false;
    std::uint64_t Now = 0;

    std::uint64_t Read() {
        const std::uint64_t raw = animator::PlatformMillis();
        if (!Started) {
            Started = true;
            LastRaw = raw;
        }
        if (raw > LastRaw && !Paused)
            Now += raw - LastRaw;
        LastRaw = raw;
        return Now;
    }
};

AnimationClock& Clock() {
    static AnimationClock clock;
    return clock;
}

LoadStatus* g_LoadStatus = nullptr;

} // namespace

namespace animator {

std::uint64_t PlatformMillis() { return platform::ClockMicros() / 1000; }

std::uint64_t ClockNow() { return Clock().Read(); }

void SetClockPaused(bool paused) {
    AnimationClock& clock = Clock();
    clock.Read();  // the time up to now counts (or not) under the old state
    clock.Paused = paused;
}

} // namespace animator

void UpdateGlobalClock() {
    animator::ClockNow();
    SetGlobalFrameTickCount(GetTickCount());
}

void BeginLoadStatus(LoadStatus* status) { g_LoadStatus = status; }

bool UpdateStatus(float fraction, const char* sourceFile, int line) {
    if (!g_LoadStatus)
        return false;
    return g_LoadStatus->Update(fraction, sourceFile ? sourceFile : "", line);
}

void EndLoadStatus() { g_LoadStatus = nullptr; }
