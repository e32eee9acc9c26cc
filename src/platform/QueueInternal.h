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

} // namespace platform::internal
