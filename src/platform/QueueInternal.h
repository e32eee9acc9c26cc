#pragma once
// What the queue, the windows, the timers, the input state and the backends share among
// themselves; not for the program.
#include <cstdint>
#include <optional>

#include "platform/Window.h"

namespace platform::internal {

// --- Messages.cpp ---
// Counts everything posted, injected or sent, so a waiting GetMessage can tell whether
// anything happened.
std::uint64_t ActivityCount();
void NoteActivity();
// Queues a message that came from the input devices. stateVk/stateDown name the key or
// button whose message state changes when the message is taken (0: none); repeat marks an
// auto-repeated key.
void PostInputMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, int stateVk, bool stateDown,
                      bool repeat);
// Drops the queued messages of a window.
void RemoveMessagesFor(HWND hwnd);
// Whether the filter of PeekMessage/GetMessage takes a message.
bool PassesFilter(const MSG& msg, HWND hwndFilter, UINT filterMin, UINT filterMax);
// Warning on stderr for misuse the program cannot see otherwise.
void Warn(const char* text);

// --- Window.cpp ---
WNDPROC WindowProcOf(HWND hwnd);
UINT ClassStyleOf(HWND hwnd);
// Top-level ancestor (the window itself when it has no parent).
HWND TopLevelOf(HWND hwnd);
// Screen position of the window's client origin.
bool ClientOrigin(HWND hwnd, POINT* origin);

// --- WindowTimers.cpp ---
// The WM_TIMER of the earliest due timer that passes the filter; removing it schedules the
// timer's next period.
std::optional<MSG> TakeDueTimer(HWND hwndFilter, UINT filterMin, UINT filterMax, bool remove);
// Earliest due time (ms on the clock) of a timer that passes the filter, or of a
// multimedia timer whose callback may run.
std::optional<std::uint64_t> NextTimerDue(HWND hwndFilter, UINT filterMin, UINT filterMax);
// Whether a WM_TIMER's lParam is the TIMERPROC of a live timer of that window and id.
bool IsLiveTimerProc(HWND hwnd, UINT_PTR id, LPARAM proc);
// Runs the callbacks of due multimedia timers (not from inside one of them).
void RunDueTimeEvents();
void KillWindowTimers(HWND hwnd);
void ResetTimers();
std::uint64_t NowMs();

// --- Input.cpp ---
// A queued input message is being taken: the message key state follows it.
void OnInputTaken(int stateVk, bool stateDown, bool repeat);
void OnWindowGone(HWND hwnd);
// MK_* flags of the current buttons and modifiers.
WPARAM CurrentMouseKeys();

// --- InputRecord.cpp ---
// Marks an input being injected. Only the outermost injection is outside input: what it
// sets off (SetCursorPos moving the mouse, a click bringing the program back) is not
// recorded, since a replay sets it off again.
class InjectionScope {
public:
    InjectionScope();
    ~InjectionScope();
    InjectionScope(const InjectionScope&) = delete;
    InjectionScope& operator=(const InjectionScope&) = delete;
    bool IsOutermost() const { return m_Outermost; }

private:
    bool m_Outermost;
};
// Where outside input enters (a pump, a wait, a present): injections made inside are
// outside input again, even when a window procedure pumps messages in the middle of another
// injection. waiting: input that ends a blocking wait.
class InputEntryScope {
public:
    explicit InputEntryScope(bool waiting = false);
    ~InputEntryScope();
    InputEntryScope(const InputEntryScope&) = delete;
    InputEntryScope& operator=(const InputEntryScope&) = delete;

private:
    int m_SavedDepth;
    bool m_SavedWaiting;
};
// Writes one input event (its kind and values) to the recording, if one is running, after
// the frame number and the clock time.
void RecordInput(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The outside input of a message pump: the replay's due events, then the backend's.
// waiting: the pump of a blocking GetMessage, whose filter is given.
void PumpOutsideInput(bool waiting, HWND hwndFilter, UINT filterMin, UINT filterMax);
// The backend's wait of a blocking GetMessage (CBackend::WaitForEvents).
bool WaitForOutsideInput(DWORD timeoutMs);
// After a frame was presented: the replay's events of that frame, and the frame's time to
// the recording.
void OnFramePresented();
// Starts the recording or replay that VERDANIX_RECORD or VERDANIX_REPLAY ask for, unless one
// is running already.
void StartInputFromEnvironment();

// --- Backend.cpp ---
// F12 was pressed: saves a screenshot into VERDANIX_SCREENSHOT_DIR when it is set.
void SaveScreenshotOnKey();

} // namespace platform::internal
