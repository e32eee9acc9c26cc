// Window timers (SetTimer, WM_TIMER) and multimedia timers (timeSetEvent), both on the one
// platform clock and both delivered on the main thread while it pumps messages.
#include <algorithm>
#include <vector>

#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/QueueInternal.h"
#include "platform/Window.h"

namespace {

// A timer is known by its window and id together; a null window means a thread timer. Times are
// milliseconds of NowMs.
struct WindowTimer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    std::uint64_t interval = 0;
    std::uint64_t due = 0;
    TIMERPROC proc = nullptr;
    std::uint64_t serial = 0; // creation order, to break ties between timers due together
};

// The delay is also the period of a periodic event. RunDueTimeEvents calls the callback directly;
// no message is made.
struct TimeEvent {
    UINT id = 0;
    std::uint64_t delay = 0;
    std::uint64_t due = 0;
    LPTIMECALLBACK callback = nullptr;
    DWORD_PTR user = 0;
    bool periodic = false;
};

struct TimerState {
    std::vector<WindowTimer> timers;
    UINT_PTR nextThreadTimerId = 1;
    std::uint64_t nextSerial = 0;
    std::vector<TimeEvent> events;
    UINT nextEventId = 1;
    bool inCallback = false;
};

TimerState& T() {
    static TimerState state;
    return state;
}

// Tests a bare WM_TIMER message, so timers pass or fail by the rule PassesFilter applies to
// messages.
bool PassesTimerFilter(HWND timerHwnd, HWND hwndFilter, UINT filterMin, UINT filterMax) {
    MSG m;
    m.hwnd = timerHwnd;
    m.message = WM_TIMER;
    return platform::internal::PassesFilter(m, hwndFilter, filterMin, filterMax);
}

// The first due time after now on the timer's own period.
std::uint64_t NextPeriod(std::uint64_t due, std::uint64_t period, std::uint64_t now) {
    // Also keeps the unsigned subtraction below from wrapping.
    if (due > now)
        return due;
    // Missed ticks are dropped and the rhythm kept: due 100, period 30, now 175 gives 100 + (2 +
    // 1) * 30 = 190. The period must not be zero; SetTimer clamps it and timeSetEvent refuses
    // zero.
    return due + ((now - due) / period + 1) * period;
}

// Clears the flag however the scope is left, by an exception too.
struct CallbackScope {
    explicit CallbackScope(bool& flag) : m_Flag(flag) { m_Flag = true; }
    ~CallbackScope() { m_Flag = false; }
    bool& m_Flag;
};

} // namespace

namespace platform::internal {

std::uint64_t NowMs() { return platform::ClockMicros() / 1000; }

// Makes the WM_TIMER message on demand from the timer longest due. Once taken, that timer moves
// past now, so a short one cannot keep the others from their turn. A peek (remove false) leaves
// the due time, and the next call can find the same timer.
std::optional<MSG> TakeDueTimer(HWND hwndFilter, UINT filterMin, UINT filterMax, bool remove) {
    const std::uint64_t now = NowMs();
    WindowTimer* best = nullptr;
    for (WindowTimer& t : T().timers) {
        if (t.due > now || !PassesTimerFilter(t.hwnd, hwndFilter, filterMin, filterMax))
            continue;
        if (!best || t.due < best->due || (t.due == best->due && t.serial < best->serial))
            best = &t;
    }
    if (!best)
        return std::nullopt;
    MSG m;
    m.hwnd = best->hwnd;
    m.message = WM_TIMER;
    m.wParam = best->id;
    m.lParam = reinterpret_cast<LPARAM>(best->proc);
    m.time = static_cast<DWORD>(now);
    GetCursorPos(&m.pt);
    if (remove)
        best->due = NextPeriod(best->due, best->interval, now);
    return m;
}

// The earliest time at which something will be due, possibly already past; empty when there is
// nothing to wait for.
std::optional<std::uint64_t> NextTimerDue(HWND hwndFilter, UINT filterMin, UINT filterMax) {
    std::optional<std::uint64_t> next;
    const TimerState& s = T();
    for (const WindowTimer& t : s.timers)
        if (PassesTimerFilter(t.hwnd, hwndFilter, filterMin, filterMax) && (!next || t.due < *next))
            next = t.due;
    // Inside a callback RunDueTimeEvents does nothing, so an overdue event counted here would end
    // a wait with no one to run it.
    if (!s.inCallback)
        for (const TimeEvent& e : s.events)
            if (!next || e.due < *next)
                next = e.due;
    return next;
}

// A WM_TIMER message carries its procedure in lParam and may outlive its timer. This confirms that
// the timer still exists with that same procedure.
bool IsLiveTimerProc(HWND hwnd, UINT_PTR id, LPARAM proc) {
    for (const WindowTimer& t : T().timers)
        if (t.hwnd == hwnd && t.id == id && t.proc && reinterpret_cast<LPARAM>(t.proc) == proc)
            return true;
    return false;
}

void RunDueTimeEvents() {
    TimerState& s = T();
    // A callback that pumps messages comes back here; the flag keeps callbacks from nesting.
    if (s.inCallback || s.events.empty())
        return;
    CallbackScope scope(s.inCallback);
    const std::uint64_t now = NowMs();
    std::vector<UINT> fired; // each timer runs at most once per call
    // Searches from the start each round, earliest due first, because a callback may add or kill
    // events and so invalidate any iterator.
    for (;;) {
        auto due = s.events.end();
        for (auto it = s.events.begin(); it != s.events.end(); ++it)
            if (it->due <= now && std::find(fired.begin(), fired.end(), it->id) == fired.end() &&
                (due == s.events.end() || it->due < due->due))
                due = it;
        if (due == s.events.end())
            break;
        // A copy, since the entry may be erased below or moved by the callback's own calls.
        const TimeEvent e = *due;
        // Settled before the callback runs: a periodic event can then kill itself by id and stay
        // dead, and a one-shot is already gone.
        if (e.periodic)
            due->due = NextPeriod(e.due, e.delay, now);
        else
            s.events.erase(due);
        fired.push_back(e.id);
        e.callback(e.id, 0, e.user, 0, 0);
    }
}

// Removes window timers only; multimedia events belong to no window.
void KillWindowTimers(HWND hwnd) {
    auto& timers = T().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [hwnd](const WindowTimer& t) { return t.hwnd == hwnd; }),
                 timers.end());
}

void ResetTimers() {
    TimerState& s = T();
    s.timers.clear();
    s.events.clear();
    s.nextThreadTimerId = 1;
    s.nextEventId = 1;
    s.inCallback = false;
}

} // namespace platform::internal

// Setting an existing timer again replaces its interval and procedure and restarts its countdown,
// while its serial, and so its place among ties, stays.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    if (hwnd && !IsWindow(hwnd))
        return 0;
    TimerState& s = T();
    auto& timers = s.timers;
    auto existing = [&](HWND h, UINT_PTR i) {
        return std::find_if(timers.begin(), timers.end(), [&](const WindowTimer& t) { return t.hwnd == h && t.id == i; });
    };
    // Without a window, the id asked for counts only if a thread timer already has it. Asking for
    // 7 when there is none gives the next free id, 1 at the start.
    if (!hwnd && (id == 0 || existing(nullptr, id) == timers.end())) {
        // A new thread timer gets a fresh id.
        do {
            id = s.nextThreadTimerId++;
        } while (id == 0 || existing(nullptr, id) != timers.end());
    }
    // Raises an interval of 0 to the minimum, which NextPeriod needs to divide by.
    const std::uint64_t interval = std::clamp<UINT>(elapseMs, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    const std::uint64_t now = platform::internal::NowMs();
    auto it = existing(hwnd, id);
    if (it == timers.end()) {
        WindowTimer t;
        t.hwnd = hwnd;
        t.id = id;
        t.serial = s.nextSerial++;
        timers.push_back(t);
        it = timers.end() - 1;
    }
    it->interval = interval;
    it->due = now + interval;
    it->proc = proc;
    // Zero would mean failure, so a window timer with id 0 reports 1. It is still stored as 0, and
    // KillTimer must be given 0.
    return id == 0 ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto& timers = T().timers;
    auto it = std::find_if(timers.begin(), timers.end(), [&](const WindowTimer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers.end())
        return FALSE;
    timers.erase(it);
    return TRUE;
}

// Only direct callbacks are supported, so requests to signal an event object are refused with 0.
MMRESULT timeSetEvent(UINT delayMs, UINT, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags) {
    if (!callback || delayMs == 0 || (flags & (TIME_CALLBACK_EVENT_SET | TIME_CALLBACK_EVENT_PULSE)))
        return 0;
    TimerState& s = T();
    TimeEvent e;
    do {
        // Zero is skipped when the counter wraps, being the failure value.
        e.id = s.nextEventId++;
    } while (e.id == 0);
    e.delay = delayMs;
    e.due = platform::internal::NowMs() + delayMs;
    e.callback = callback;
    e.user = user;
    e.periodic = (flags & TIME_PERIODIC) != 0;
    s.events.push_back(e);
    return e.id;
}

// May be called from a callback, even for the event now running. A one-shot is already erased by
// then and gives MMSYSERR_INVALPARAM.
MMRESULT timeKillEvent(UINT timerId) {
    auto& events = T().events;
    auto it = std::find_if(events.begin(), events.end(), [timerId](const TimeEvent& e) { return e.id == timerId; });
    if (it == events.end())
        return MMSYSERR_INVALPARAM;
    events.erase(it);
    return TIMERR_NOERROR;
}
