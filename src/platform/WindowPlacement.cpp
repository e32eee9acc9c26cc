// Where a window is and how it shows: shown, hidden, minimised and maximised, its rectangles,
// moves and sizes, the window under a point, and the screen's metrics.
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

// The flag is set before the message goes out, so a handler that asks sees the window as shown,
// and a nested show sends nothing. The handler may destroy the window, so callers look the record
// up again before they use it.
void ShowIfHidden(WindowRec* w) {
    if (w->visible)
        return;
    w->visible = true;
    SendMessage(w->hwnd, WM_SHOWWINDOW, TRUE, 0);
}

// Stores the rectangle first, then sends WM_SIZE and WM_MOVE, each only for a real change. From
// (10,10,110,60) to (20,10,120,60) the width stays 100 and the height 50, so only WM_MOVE goes
// out.
void SetRectAndNotify(HWND hwnd, const RECT& r, WPARAM sizeKind) {
    WindowRec* w = Find(hwnd);
    if (!w)
        return;
    const RECT old = w->rect;
    w->rect = r;
    const bool sized = Width(old) != Width(r) || Height(old) != Height(r);
    const bool moved = old.left != r.left || old.top != r.top;
    if (sized)
        SendMessage(hwnd, WM_SIZE, sizeKind, SizeParam(r));
    // The WM_SIZE handler may have destroyed the window, hence the second look. The casts keep the
    // low 16 bits: a left of -5 travels as 0xFFFB, and the receiver has to sign-extend it.
    if (moved && Find(hwnd))
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(r.left), static_cast<WORD>(r.top)));
}

} // namespace platform::windowrec

namespace {

using namespace platform::windowrec;

} // namespace

// Returns whether the window was visible before the call, not whether the command worked. That and
// the top-level test are read up front, because the record may be gone once a message has been
// handled.
BOOL ShowWindow(HWND hwnd, int command) {
    WindowState& s = W();
    WindowRec* w = Find(hwnd);
    if (!w)
        return FALSE;
    const BOOL wasVisible = w->visible ? TRUE : FALSE;
    const bool topLevel = IsTopLevel(w);
    switch (command) {
    case SW_HIDE:
        if (w->visible) {
            w->visible = false;
            SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
            if (topLevel && s.active == hwnd)
                ActivateNext(hwnd, false);
            // Runs after activation has moved on, so focus is cleared only if it is still on the
            // hidden window or on something inside it.
            if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus)))
                SetFocus(nullptr);
        }
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        ShowIfHidden(w);
        // The rectangle is left as it is: a window that is only minimised needs no saved one to
        // come back. Minimising it again sends no second WM_SIZE.
        if ((w = Find(hwnd)) && !w->minimized) {
            w->minimized = true;
            SendMessage(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
        }
        // Minimising the active window hands the foreground to whatever comes next: another
        // window of the program, else another application.
        if (topLevel && command != SW_SHOWMINIMIZED && s.active == hwnd && Find(hwnd))
            ActivateNext(hwnd, true);
        break;
    case SW_MAXIMIZE: {
        ShowIfHidden(w);
        if (!(w = Find(hwnd)))
            break;
        if (!w->maximized || w->minimized) {
            // A window maximised and then minimised still holds the full rectangle in rect. Saving
            // it here would lose the normal one, so it is saved only on the way from normal to
            // maximised.
            if (!w->maximized)
                w->restoreRect = w->rect;
            w->maximized = true;
            w->minimized = false;
            const SIZE screen = platform::GetBackend().GetScreenSize();
            // A child fills its parent's client area instead; the screen's size stands if the
            // parent gives no rectangle.
            RECT full{0, 0, screen.cx, screen.cy};
            if (!topLevel)
                GetClientRect(w->parent, &full);
            // Set directly, not through SetRectAndNotify: WM_SIZE must go out with SIZE_MAXIMIZED
            // even when a minimised window comes back at the same size.
            w->rect = full;
            SendMessage(hwnd, WM_SIZE, SIZE_MAXIMIZED, SizeParam(full));
        }
        if (topLevel)
            TryActivate(hwnd);
        break;
    }
    case SW_SHOWNA:
        ShowIfHidden(w);
        break;
    case SW_SHOW:
        ShowIfHidden(w);
        if (topLevel)
            TryActivate(hwnd);
        break;
    default: // SW_SHOWNORMAL, SW_RESTORE, SW_SHOWDEFAULT, SW_SHOWNOACTIVATE and unknown commands
        ShowIfHidden(w);
        if (!(w = Find(hwnd)))
            break;
        // SW_RESTORE brings a minimised window back to what it was, maximised included;
        // the other commands show it normally.
        if (w->minimized || w->maximized) {
            // Read before minimized is cleared. For a maximised window that was minimised, the
            // first SW_RESTORE gives the maximised window back; a second finds minimized false and
            // goes to restoreRect.
            const bool keepMaximized = w->minimized && command == SW_RESTORE;
            w->minimized = false;
            if (w->maximized && !keepMaximized) {
                w->maximized = false;
                w->rect = w->restoreRect;
            }
            SendMessage(hwnd, WM_SIZE, w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, SizeParam(w->rect));
        }
        if (topLevel && command != SW_SHOWNOACTIVATE)
            TryActivate(hwnd);
        break;
    }
    return wasVisible;
}

// The window has no frame here: its client area is as large as its whole rectangle, moved to 0,0.
BOOL GetClientRect(HWND hwnd, RECT* rect) {
    WindowRec* w = Find(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = RECT{0, 0, Width(w->rect), Height(w->rect)};
    return TRUE;
}

// A child's stored rectangle is relative to its parent, so the corner comes from ClientOrigin and
// only the size from the record.
BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    WindowRec* w = Find(hwnd);
    POINT origin;
    if (!w || !rect || !platform::internal::ClientOrigin(hwnd, &origin))
        return FALSE;
    *rect = RECT{origin.x, origin.y, origin.x + Width(w->rect), origin.y + Height(w->rect)};
    return TRUE;
}

// Negative sizes count as zero: x 10 with width -5 gives left and right both 10.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
    WindowRec* w = Find(hwnd);
    if (!w)
        return FALSE;
    SetRectAndNotify(hwnd, RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)}, SIZE_RESTORED);
    return TRUE;
}

// Works in a fixed order: z-order, rectangle, visibility, activation. Messages go out between the
// steps, so the window is looked up again after them; one destroyed on the way still returns TRUE.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    WindowRec* w = Find(hwnd);
    if (!w)
        return FALSE;
    if (!(flags & SWP_NOZORDER) && IsTopLevel(w)) {
        // The style bit changes before PlaceInZOrder, which keeps topmost windows in front of the
        // others.
        if (insertAfter == HWND_TOPMOST)
            w->exStyle |= WS_EX_TOPMOST;
        else if (insertAfter == HWND_NOTOPMOST)
            w->exStyle &= ~WS_EX_TOPMOST;
        PlaceInZOrder(hwnd, insertAfter);
    }
    RECT r = w->rect;
    if (!(flags & SWP_NOMOVE)) {
        r = RECT{x, y, x + Width(r), y + Height(r)};
    }
    // The size is measured from the corner settled above. (10,10,110,60) moved to 50,50 is
    // (50,50,150,100), and a cx of 200 then makes right 250.
    if (!(flags & SWP_NOSIZE)) {
        r.right = r.left + std::max(cx, 0);
        r.bottom = r.top + std::max(cy, 0);
    }
    SetRectAndNotify(hwnd, r, SIZE_RESTORED);
    if (!Find(hwnd))
        return TRUE;
    if (flags & SWP_HIDEWINDOW) {
        ShowWindow(hwnd, SW_HIDE);
        return TRUE;
    }
    if (flags & SWP_SHOWWINDOW)
        ShowIfHidden(Find(hwnd));
    if (!(flags & SWP_NOACTIVATE) && Find(hwnd) && IsWindowVisible(hwnd) && IsTopLevel(Find(hwnd)))
        TryActivate(hwnd);
    return TRUE;
}

// Takes the frontmost shown window under the point, then goes down through its children. A
// disabled child is passed over, so the point falls to what lies behind it or to its parent; a
// disabled top-level window is still returned.
HWND WindowFromPoint(POINT point) {
    auto contains = [&point](HWND h) {
        RECT r;
        return GetWindowRect(h, &r) && PtInRect(&r, point);
    };
    for (HWND top : W().zorder) {
        WindowRec* w = Find(top);
        if (!w || !w->visible || w->minimized || !contains(top))
            continue;
        HWND found = top;
        // Each round goes one level deeper and the search ends at a window with no matching child.
        // Children are tried from the back of the list, where the top one is.
        for (bool descended = true; descended;) {
            descended = false;
            const WindowRec* cur = Find(found);
            for (auto it = cur->children.rbegin(); it != cur->children.rend(); ++it) {
                WindowRec* c = Find(*it);
                if (c && c->visible && c->enabled && contains(*it)) {
                    found = *it;
                    descended = true;
                    break;
                }
            }
        }
        return found;
    }
    return nullptr;
}

// The screen's size is asked of the backend on each call, so a change of display size shows at
// once. Unknown indexes give 0.
int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN:
        return platform::GetBackend().GetScreenSize().cx;
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
    case SM_CYVIRTUALSCREEN:
        return platform::GetBackend().GetScreenSize().cy;
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS:
        return 1;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CMOUSEBUTTONS:
        return 3;
    default:
        return 0;
    }
}
