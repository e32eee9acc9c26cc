// Activation, focus and the order of the top-level windows: the program as the foreground
// application, its active window, the window with the keyboard focus.
#include "platform/Window.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Input.h"
#include "platform/QueueInternal.h"
#include "platform/Strings.h"
#include "platform/WindowRecords.h"

namespace platform::windowrec {

// Minimised windows pass this test, so callers must deal with them: ActivateNext skips them and
// InjectActivateApp restores them. IsTopLevel has to run first, because callers hand in the result
// of Find, which is null for a stale handle.
bool CanActivate(const WindowRec* w) {
    return IsTopLevel(w) && !w->destroying && w->visible && w->enabled && !(w->exStyle & WS_EX_NOACTIVATE);
}

// Topmost windows stay in front of the others; a window moved to the top goes to the top of its band.
void PlaceInZOrder(HWND hwnd, HWND insertAfter) {
    // The front window is at the start of zorder and the band is decided by exStyle alone, so
    // WS_EX_TOPMOST must be set or cleared before this call. With T topmost and the order T, A, B,
    // moving B to HWND_TOP first removes it (T, A), then inserts it before the first normal
    // window: T, B, A.
    WindowState& s = W();
    WindowRec* w = Find(hwnd);
    if (!IsTopLevel(w))
        return;
    auto& z = s.zorder;
    z.erase(std::remove(z.begin(), z.end(), hwnd), z.end());
    const bool topmost = (w->exStyle & WS_EX_TOPMOST) != 0;
    auto firstNormal = std::find_if(z.begin(), z.end(), [](HWND h) {
        WindowRec* o = Find(h);
        return !o || !(o->exStyle & WS_EX_TOPMOST);
    });
    // The bottom of the topmost band is just before the first normal window, not the end of the
    // list.
    if (insertAfter == HWND_BOTTOM) {
        z.insert(topmost ? firstNormal : z.end(), hwnd);
    } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST ||
               !Find(insertAfter)) {
        z.insert(topmost ? z.begin() : firstNormal, hwnd);
    } else {
        // The window lands directly behind insertAfter. A valid handle that is not in the list,
        // such as a child's, puts it at the very end.
        auto it = std::find(z.begin(), z.end(), insertAfter);
        z.insert(it == z.end() ? z.end() : it + 1, hwnd);
    }
}

void SendToTopLevels(UINT message, WPARAM wParam, LPARAM lParam) {
    // The loop runs over a copy, because a handler may create, destroy or reorder windows. Those
    // destroyed meanwhile fail Find and are skipped; those created meanwhile do not get this
    // message.
    const std::vector<HWND> tops = W().zorder;
    for (HWND h : tops)
        if (Find(h))
            SendMessage(h, message, wParam, lParam);
}

// WM_ACTIVATE carries the state in the low word and the minimised flag in the high word:
// WA_INACTIVE (0) for a minimised window gives 0x00010000.
WPARAM ActivateParam(WORD state, HWND hwnd) {
    WindowRec* w = Find(hwnd);
    return MAKEWPARAM(state, static_cast<WORD>(w && w->minimized ? 1 : 0));
}

// Makes a top-level window the active one, the program becoming the foreground application.
void Activate(HWND hwnd) {
    // The new state is complete before the first message goes out, so a handler that asks for the
    // active window or activates another one works on current values. The focus is not touched
    // here; it follows from the window's own handling of WM_ACTIVATE.
    WindowState& s = W();
    if (s.appActive && s.active == hwnd)
        return;
    const HWND old = s.appActive ? s.active : nullptr;
    const bool becameActive = !s.appActive;
    s.appActive = true;
    s.foregroundLocked = false;
    s.active = hwnd;
    s.lastActive = hwnd;
    PlaceInZOrder(hwnd, HWND_TOP);
    if (old && old != hwnd && Find(old))
        SendMessage(old, WM_ACTIVATE, ActivateParam(WA_INACTIVE, old), reinterpret_cast<LPARAM>(hwnd));
    if (becameActive)
        SendToTopLevels(WM_ACTIVATEAPP, TRUE, 0);
    // A handler of the earlier messages may have destroyed this window or activated another, and
    // then it must not be told that it is active.
    if (Find(hwnd) && s.active == hwnd)
        SendMessage(hwnd, WM_ACTIVATE, ActivateParam(WA_ACTIVE, hwnd), reinterpret_cast<LPARAM>(old));
}

// The program stops being the foreground application.
void Deactivate(bool lock) {
    WindowState& s = W();
    // The lock is set before the early return, so it also takes hold when the program was already
    // inactive. Activate and InjectActivateApp(true) lift it.
    if (lock)
        s.foregroundLocked = true;
    if (!s.appActive)
        return;
    // A program in the background holds no cursor.
    ClipCursor(nullptr);
    // lastActive keeps its value, which lets InjectActivateApp come back to the same window.
    const HWND old = s.active;
    s.appActive = false;
    s.active = nullptr;
    if (old && Find(old))
        SendMessage(old, WM_ACTIVATE, ActivateParam(WA_INACTIVE, old), 0);
    SendToTopLevels(WM_ACTIVATEAPP, FALSE, 0);
    // The focus is read only now, since the handlers above may have moved or cleared it.
    if (s.focus) {
        const HWND f = s.focus;
        s.focus = nullptr;
        if (Find(f))
            SendMessage(f, WM_KILLFOCUS, 0, 0);
    }
}

// The active window goes away (hidden, minimised, destroyed): the next window in line takes
// over, else the program loses the foreground.
void ActivateNext(HWND leaving, bool lock) {
    // Activate reorders the list being walked, so the loop has to end right after the call.
    for (HWND h : W().zorder) {
        WindowRec* w = Find(h);
        if (h != leaving && CanActivate(w) && !w->minimized) {
            Activate(h);
            return;
        }
    }
    Deactivate(lock);
}

// While the foreground is locked, the window is only noted in lastActive, which makes it the first
// choice when the backend activates the program again.
void TryActivate(HWND hwnd) {
    WindowState& s = W();
    WindowRec* w = Find(hwnd);
    if (!CanActivate(w))
        return;
    if (s.appActive || !s.foregroundLocked)
        Activate(hwnd);
    else
        s.lastActive = hwnd;
}

} // namespace platform::windowrec

namespace {

using namespace platform::windowrec;

} // namespace

namespace platform {

void InjectActivateApp(bool active) {
    internal::InjectionScope scope;
    if (scope.IsOutermost())
        internal::RecordInput("activate %d", active ? 1 : 0);
    WindowState& s = W();
    if (!active) {
        Deactivate(true);
        return;
    }
    if (s.appActive)
        return;
    // The lock goes even when no window can be activated, so that one shown later can bring the
    // program to the foreground by itself.
    s.foregroundLocked = false;
    // The window last active comes first if it still qualifies, otherwise the frontmost one that
    // does.
    HWND target = CanActivate(Find(s.lastActive)) ? s.lastActive : nullptr;
    if (!target)
        for (HWND h : s.zorder)
            if (CanActivate(Find(h))) {
                target = h;
                break;
            }
    if (!target)
        return;
    // Coming back to a minimised window restores it, as a click on its task bar button does.
    if (WindowRec* w = Find(target); w && w->minimized) {
        w->minimized = false;
        SendMessage(target, WM_SIZE, w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, SizeParam(w->rect));
    }
    // The WM_SIZE handler may have destroyed the window.
    if (Find(target))
        Activate(target);
}

bool IsAppActive() { return W().appActive; }

} // namespace platform

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    WindowRec* w = Find(hwnd);
    if (!w)
        return FALSE;
    const BOOL wasDisabled = w->enabled ? FALSE : TRUE;
    if (enable && wasDisabled) {
        w->enabled = true;
        SendMessage(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        // The flag changes before focus and capture are taken away, so a WM_KILLFOCUS handler
        // cannot set the focus back here: SetFocus refuses a disabled window.
        w->enabled = false;
        WindowState& s = W();
        // A disabled window can hold neither the focus nor the mouse.
        if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus)))
            SetFocus(nullptr);
        if (GetCapture() == hwnd)
            ReleaseCapture();
        SendMessage(hwnd, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled;
}

HWND SetFocus(HWND hwnd) {
    WindowState& s = W();
    if (!hwnd) {
        const HWND old = s.focus;
        if (old) {
            s.focus = nullptr;
            if (Find(old))
                SendMessage(old, WM_KILLFOCUS, 0, 0);
        }
        return old;
    }
    WindowRec* w = Find(hwnd);
    if (!w || w->destroying || !EnabledWithAncestors(hwnd))
        return nullptr;
    // The result is the focus before any activation, while WM_SETFOCUS names the holder just
    // before the last step. Moving from child A of one window to child B of window T, where T
    // passes WM_ACTIVATE to DefWindowProc, gives T the focus first: B's WM_SETFOCUS names T, yet A
    // is returned.
    const HWND previous = s.focus;
    const HWND top = platform::internal::TopLevelOf(hwnd);
    if (!s.appActive || s.active != top) {
        if (!s.appActive && s.foregroundLocked)
            return nullptr;
        Activate(top); // its WM_ACTIVATE gives the focus to the top-level window first
        if (!Find(hwnd))
            return nullptr;
    }
    const HWND old = s.focus;
    // Activation has already focused a top-level target, so a second pair of messages is avoided.
    if (old == hwnd)
        return previous;
    s.focus = hwnd;
    if (old && Find(old))
        SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may have moved the focus on or destroyed the window.
    if (Find(hwnd) && s.focus == hwnd)
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return previous;
}

HWND GetFocus() { return W().focus; }

// A child stands for its top-level window. Under the foreground lock the window is only remembered
// for the next activation, and the result is null because no window is active then.
HWND SetActiveWindow(HWND hwnd) {
    WindowState& s = W();
    const HWND previous = GetActiveWindow();
    const HWND top = platform::internal::TopLevelOf(hwnd);
    WindowRec* w = Find(top);
    if (!w || !w->enabled || w->destroying)
        return nullptr;
    if (s.appActive || !s.foregroundLocked)
        Activate(top);
    else
        s.lastActive = top;
    return previous;
}

HWND GetActiveWindow() {
    const WindowState& s = W();
    return s.appActive ? s.active : nullptr;
}

BOOL SetForegroundWindow(HWND hwnd) {
    WindowState& s = W();
    const HWND top = platform::internal::TopLevelOf(hwnd);
    WindowRec* w = Find(top);
    if (!w || w->destroying)
        return FALSE;
    if (!s.appActive && s.foregroundLocked)
        return FALSE;
    Activate(top);
    return TRUE;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }
