/*
 * Keeps the program's windows as records in one table and builds the Windows calls for creating,
 * showing, moving, activating and destroying them on top of it. CreateWindowEx enters a record,
 * sends the creation messages and shows the window; DestroyWindow moves activation and focus away,
 * then SendDestroy and Free announce the end and remove the records. The table, z-order, focus and
 * active window are shared state, reached through W(). Window procedures run inside SendMessage
 * and may destroy or activate windows, so code that needs a record after a message looks it up
 * again with Find. The backend has native windows for top-level windows only; children exist just
 * as records here.
 */
#include "platform/Window.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Input.h"
#include "platform/QueueInternal.h"
#include "platform/Strings.h"
#include "platform/WindowRecords.h"

namespace platform::windowrec {

// The state is built on the first call, so it is ready even for code that runs during static
// initialisation.
WindowState& W() {
    static WindowState state;
    return state;
}

// The table owns the record, and the pointer is good only until the window is erased. Adding other
// windows does not move it. Null and unknown handles both give null, which callers use as the test
// for a living window.
WindowRec* Find(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    auto& windows = W().windows;
    auto it = windows.find(hwnd);
    return it == windows.end() ? nullptr : it->second.get();
}

// CreateWindowEx stores the returned pointer in the window's record, so a class entry must outlive
// the windows made from it.
WindowClassRec* FindClass(LPCSTR name) {
    if (!name || !*name)
        return nullptr;
    for (auto& c : W().classes)
        if (CompareNoCase(c->name, name) == 0)
            return c.get();
    return nullptr;
}

// Visibility, enabling, minimising and maximising live in flags of the record, so their style bits
// are cleared and rebuilt from those flags. The clearing matters for WS_DISABLED, which
// CreateWindowEx leaves in the stored style: a window created disabled and enabled later must not
// report it any more.
DWORD StyleOf(const WindowRec* w) {
    DWORD s = w->style & ~(WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE);
    if (w->visible)
        s |= WS_VISIBLE;
    if (!w->enabled)
        s |= WS_DISABLED;
    if (w->minimized)
        s |= WS_MINIMIZE;
    if (w->maximized)
        s |= WS_MAXIMIZE;
    return s;
}

} // namespace platform::windowrec

namespace {

using platform::windowrec::Find;
using platform::windowrec::FindClass;
using platform::windowrec::StyleOf;
using platform::windowrec::W;
using platform::windowrec::WindowClassRec;
using platform::windowrec::WindowRec;
using platform::windowrec::WindowState;

// Only WS_CHILD windows store a parent, so a popup created with an owner counts as top-level too.
bool IsTopLevel(const WindowRec* w) { return w && !w->parent; }

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

// Width goes in the low word and height in the high word: 640 by 480 gives 0x01E00280.
LPARAM SizeParam(const RECT& r) {
    return MAKELPARAM(static_cast<WORD>(Width(r)), static_cast<WORD>(Height(r)));
}

// One disabled ancestor is enough for false. An unknown handle gives true because the loop never
// runs, so SetFocus checks the record first.
bool EnabledWithAncestors(HWND hwnd) {
    for (WindowRec* w = Find(hwnd); w; w = Find(w->parent))
        if (!w->enabled)
            return false;
    return true;
}

// A minimised window passes. ActivateNext rules those out itself, while InjectActivateApp accepts
// one and restores it.
bool CanActivate(const WindowRec* w) {
    return IsTopLevel(w) && !w->destroying && w->visible && w->enabled && !(w->exStyle & WS_EX_NOACTIVATE);
}

// Topmost windows stay in front of the others; a window moved to the top goes to the top of its band.
void PlaceInZOrder(HWND hwnd, HWND insertAfter) {
    WindowState& s = W();
    WindowRec* w = Find(hwnd);
    if (!IsTopLevel(w))
        return;
    // The front of the list is the top of the screen. The window is taken out before the band
    // boundary is searched, so it does not count itself and the iterators stay valid for the
    // insert. With a topmost A and normal B and C, moving C to the top first leaves A, B; the
    // boundary is B, and the result is A, C, B.
    auto& z = s.zorder;
    z.erase(std::remove(z.begin(), z.end(), hwnd), z.end());
    const bool topmost = (w->exStyle & WS_EX_TOPMOST) != 0;
    auto firstNormal = std::find_if(z.begin(), z.end(), [](HWND h) {
        WindowRec* o = Find(h);
        return !o || !(o->exStyle & WS_EX_TOPMOST);
    });
    if (insertAfter == HWND_BOTTOM) {
        z.insert(topmost ? firstNormal : z.end(), hwnd);
    } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST ||
               !Find(insertAfter)) {
        z.insert(topmost ? z.begin() : firstNormal, hwnd);
    } else {
        auto it = std::find(z.begin(), z.end(), insertAfter);
        z.insert(it == z.end() ? z.end() : it + 1, hwnd);
    }
}

void SendToTopLevels(UINT message, WPARAM wParam, LPARAM lParam) {
    // Works on a copy, because a handler may reorder the list or destroy windows while it is
    // walked. Find then skips those that are gone.
    const std::vector<HWND> tops = W().zorder;
    for (HWND h : tops)
        if (Find(h))
            SendMessage(h, message, wParam, lParam);
}

WPARAM ActivateParam(WORD state, HWND hwnd) {
    WindowRec* w = Find(hwnd);
    // The high word tells the receiver that the window is minimised; DefWindowProc reads it and
    // then leaves the focus alone.
    return MAKEWPARAM(state, static_cast<WORD>(w && w->minimized ? 1 : 0));
}

// Makes a top-level window the active one, the program becoming the foreground application.
void Activate(HWND hwnd) {
    WindowState& s = W();
    if (s.appActive && s.active == hwnd)
        return;
    const HWND old = s.appActive ? s.active : nullptr;
    const bool becameActive = !s.appActive;
    // All state changes before the first message, so a handler that asks for the active window
    // sees the new one, and activating the same window again from a handler returns at the check
    // above.
    s.appActive = true;
    s.foregroundLocked = false;
    s.active = hwnd;
    s.lastActive = hwnd;
    PlaceInZOrder(hwnd, HWND_TOP);
    if (old && old != hwnd && Find(old))
        SendMessage(old, WM_ACTIVATE, ActivateParam(WA_INACTIVE, old), reinterpret_cast<LPARAM>(hwnd));
    if (becameActive)
        SendToTopLevels(WM_ACTIVATEAPP, TRUE, 0);
    // The messages above may have destroyed this window or made another one active; it is told of
    // its activation only if that still holds.
    if (Find(hwnd) && s.active == hwnd)
        SendMessage(hwnd, WM_ACTIVATE, ActivateParam(WA_ACTIVE, hwnd), reinterpret_cast<LPARAM>(old));
}

// The program stops being the foreground application.
void Deactivate(bool lock) {
    WindowState& s = W();
    // The lock is taken before the early return, so it also takes effect when the program is
    // already inactive.
    if (lock)
        s.foregroundLocked = true;
    if (!s.appActive)
        return;
    // A program in the background holds no cursor.
    ClipCursor(nullptr);
    const HWND old = s.active;
    s.appActive = false;
    s.active = nullptr;
    if (old && Find(old))
        SendMessage(old, WM_ACTIVATE, ActivateParam(WA_INACTIVE, old), 0);
    SendToTopLevels(WM_ACTIVATEAPP, FALSE, 0);
    if (s.focus) {
        const HWND f = s.focus;
        // Cleared before the message, so a handler that calls GetFocus no longer finds the old
        // window.
        s.focus = nullptr;
        if (Find(f))
            SendMessage(f, WM_KILLFOCUS, 0, 0);
    }
}

// The active window goes away (hidden, minimised, destroyed): the next window in line takes
// over, else the program loses the foreground.
void ActivateNext(HWND leaving, bool lock) {
    for (HWND h : W().zorder) {
        WindowRec* w = Find(h);
        if (h != leaving && CanActivate(w) && !w->minimized) {
            // Activate reorders the list this loop walks, so the function must return straight
            // after it.
            Activate(h);
            return;
        }
    }
    // With the lock, as after minimising, TryActivate cannot bring the program back by itself.
    // Without it, as after hiding or destroying, the next window shown may take the foreground.
    Deactivate(lock);
}

void TryActivate(HWND hwnd) {
    WindowState& s = W();
    WindowRec* w = Find(hwnd);
    if (!CanActivate(w))
        return;
    // While the foreground is locked the window is only remembered; InjectActivateApp tries
    // lastActive first when the program comes back.
    if (s.appActive || !s.foregroundLocked)
        Activate(hwnd);
    else
        s.lastActive = hwnd;
}

// The record must exist on entry but may be gone on return, since the message runs the window
// procedure. Callers that go on using it call Find again.
void ShowIfHidden(WindowRec* w) {
    if (w->visible)
        return;
    w->visible = true;
    SendMessage(w->hwnd, WM_SHOWWINDOW, TRUE, 0);
}

void SetRectAndNotify(HWND hwnd, const RECT& r, WPARAM sizeKind) {
    WindowRec* w = Find(hwnd);
    if (!w)
        return;
    const RECT old = w->rect;
    // The new rectangle is stored before the messages, so handlers already read the new geometry.
    // Only real changes are announced: going from {0, 0, 100, 50} to {10, 0, 110, 50} sends
    // WM_MOVE but no WM_SIZE.
    w->rect = r;
    const bool sized = Width(old) != Width(r) || Height(old) != Height(r);
    const bool moved = old.left != r.left || old.top != r.top;
    if (sized)
        SendMessage(hwnd, WM_SIZE, sizeKind, SizeParam(r));
    if (moved && Find(hwnd))
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(r.left), static_cast<WORD>(r.top)));
}

// WM_DESTROY reaches a window before its children, and all records still exist at this stage. The
// destroying flag makes a DestroyWindow call on a child from inside a handler return FALSE instead
// of starting a second teardown.
void SendDestroy(HWND hwnd) {
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    WindowRec* w = Find(hwnd);
    if (!w)
        return;
    const std::vector<HWND> children = w->children;
    for (HWND c : children)
        if (WindowRec* cw = Find(c)) {
            cw->destroying = true;
            SendDestroy(c);
        }
}

void Free(HWND hwnd) {
    WindowState& s = W();
    WindowRec* w = Find(hwnd);
    if (!w)
        return;
    // Children go first, the reverse of SendDestroy. A copy is needed because each child removes
    // itself from this window's list as it is freed.
    const std::vector<HWND> children = w->children;
    for (HWND c : children)
        Free(c);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    w = Find(hwnd);
    if (!w)
        return;
    // Timers and queued messages go while the handle is still known, so nothing is left that would
    // be delivered to a window that no longer exists.
    platform::internal::KillWindowTimers(hwnd);
    platform::internal::RemoveMessagesFor(hwnd);
    platform::internal::OnWindowGone(hwnd);
    // A child only has to leave its parent's list. Without a parent in the table, the window is
    // top-level and owns a native window that must be destroyed.
    if (WindowRec* p = Find(w->parent))
        p->children.erase(std::remove(p->children.begin(), p->children.end(), hwnd), p->children.end());
    else
        platform::GetBackend().DestroyNativeWindow(hwnd);
    s.zorder.erase(std::remove(s.zorder.begin(), s.zorder.end(), hwnd), s.zorder.end());
    // No stored handle may outlive the record, or focus and activation would point at a window
    // that is gone.
    if (s.focus == hwnd)
        s.focus = nullptr;
    if (s.active == hwnd)
        s.active = nullptr;
    if (s.lastActive == hwnd)
        s.lastActive = nullptr;
    s.windows.erase(hwnd);
}

// Leaves no trace of a window that never finished its creation.
void Forget(HWND hwnd) {
    // Unlike Free this sends no message; CreateWindowEx sends WM_NCDESTROY itself when creation
    // got far enough for one.
    WindowState& s = W();
    WindowRec* w = Find(hwnd);
    if (!w)
        return;
    if (WindowRec* p = Find(w->parent))
        p->children.erase(std::remove(p->children.begin(), p->children.end(), hwnd), p->children.end());
    else
        platform::GetBackend().DestroyNativeWindow(hwnd);
    s.zorder.erase(std::remove(s.zorder.begin(), s.zorder.end(), hwnd), s.zorder.end());
    s.windows.erase(hwnd);
}

} // namespace

namespace platform::internal {

WNDPROC WindowProcOf(HWND hwnd) {
    WindowRec* w = Find(hwnd);
    return w ? w->proc : nullptr;
}

UINT ClassStyleOf(HWND hwnd) {
    WindowRec* w = Find(hwnd);
    return w && w->cls ? w->cls->wc.style : 0;
}

HWND TopLevelOf(HWND hwnd) {
    WindowRec* w = Find(hwnd);
    while (w && w->parent && Find(w->parent))
        w = Find(w->parent);
    return w ? w->hwnd : nullptr;
}

bool ClientOrigin(HWND hwnd, POINT* origin) {
    WindowRec* w = Find(hwnd);
    if (!w)
        return false;
    // A child's rectangle is relative to its parent, so the offsets of all ancestors are added. A
    // child at (10, 20) in a top-level window at (100, 50) starts at (110, 70) on the screen.
    POINT p{w->rect.left, w->rect.top};
    for (WindowRec* parent = Find(w->parent); parent; parent = Find(parent->parent)) {
        p.x += parent->rect.left;
        p.y += parent->rect.top;
    }
    *origin = p;
    return true;
}

} // namespace platform::internal

namespace platform {

void InjectActivateApp(bool active) {
    internal::InjectionScope scope;
    // Only the outermost injection is recorded; one that runs inside another is not written a
    // second time.
    if (scope.IsOutermost())
        internal::RecordInput("activate %d", active ? 1 : 0);
    WindowState& s = W();
    if (!active) {
        // The user left the program, so the foreground is locked: SetFocus and SetForegroundWindow
        // then refuse to take it back.
        Deactivate(true);
        return;
    }
    if (s.appActive)
        return;
    s.foregroundLocked = false;
    // The window that was active last is preferred; if it can no longer be activated, the
    // frontmost one that can is taken.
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
        // Cleared before Activate, so WM_ACTIVATE reports a window that is not minimised and the
        // default handling gives it the focus.
        w->minimized = false;
        SendMessage(target, WM_SIZE, w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, SizeParam(w->rect));
    }
    if (Find(target))
        Activate(target);
}

bool IsAppActive() { return W().appActive; }

void InjectClose() {
    internal::InjectionScope scope;
    if (scope.IsOutermost())
        internal::RecordInput("close");
    // Handles only grow, so the first top-level window in handle order is the oldest.
    for (const auto& [hwnd, w] : W().windows)
        if (!w->parent && !w->destroying) {
            // Posted, not sent, so the window closes from the message loop and not in the middle
            // of this injection. The window procedure may still decline.
            PostMessage(hwnd, WM_CLOSE, 0, 0);
            return;
        }
}

void ResetWindowing() {
    WindowState& s = W();
    // The windows go without any message to their procedures. Records are cleared before classes
    // because they point to them, and nextHandle is left as it is, so handles from before the
    // reset do not name later windows.
    for (auto& [hwnd, w] : s.windows)
        if (!w->parent)
            GetBackend().DestroyNativeWindow(hwnd);
    s.windows.clear();
    s.classes.clear();
    s.zorder.clear();
    s.focus = s.active = s.lastActive = nullptr;
    s.appActive = false;
    s.foregroundLocked = false;
    internal::ResetTimers();
    ResetMessageQueue();
    ResetInput();
}

} // namespace platform

// Sends WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE in that order, then shows the window if
// WS_VISIBLE was asked for. Each of these handlers may destroy the window, in which case the
// result is null.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    WindowClassRec* cls = FindClass(className);
    if (!cls)
        return nullptr;
    const bool child = (style & WS_CHILD) != 0;
    if (parent && !Find(parent))
        return nullptr;
    if (child && !parent)
        return nullptr;
    // The default applies to pairs: a default x also sets y to 0, and a default width also
    // replaces the height with that of the screen, whatever was passed for them.
    if (x == CW_USEDEFAULT) {
        x = 0;
        y = 0;
    }
    if (width == CW_USEDEFAULT) {
        const SIZE screen = platform::GetBackend().GetScreenSize();
        width = screen.cx;
        height = screen.cy;
    }
    width = std::max(width, 0);
    height = std::max(height, 0);

    WindowState& s = W();
    auto rec = std::make_unique<WindowRec>();
    // A handle is a running number in pointer form and must never be dereferenced.
    const HWND hwnd = reinterpret_cast<HWND>(s.nextHandle);
    s.nextHandle += 0x10;
    rec->hwnd = hwnd;
    rec->cls = cls;
    rec->proc = cls->wc.lpfnWndProc;
    // The window starts out hidden whatever the style says; ShowWindow at the end sets the flag
    // and sends the messages that go with it.
    rec->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    rec->exStyle = exStyle;
    rec->rect = RECT{x, y, x + width, y + height};
    rec->restoreRect = rec->rect;
    rec->parent = child ? parent : nullptr; // owners of popups are not kept
    rec->menu = menu;
    rec->instance = instance;
    rec->enabled = (style & WS_DISABLED) == 0;
    rec->extra.assign(static_cast<std::size_t>(cls->wc.cbWndExtra), 0);
    // The record must be in the table before anything else happens, since PlaceInZOrder and
    // WindowProcOf find the window through it.
    s.windows[hwnd] = std::move(rec);
    if (child) {
        Find(parent)->children.push_back(hwnd);
    } else {
        PlaceInZOrder(hwnd, HWND_TOP);
        if (!platform::GetBackend().CreateNativeWindow(hwnd, RECT{x, y, x + width, y + height},
                                                      windowName ? windowName : "")) {
            Forget(hwnd);
            return nullptr;
        }
    }

    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cy = height;
    cs.cx = width;
    cs.y = y;
    cs.x = x;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // Zero refuses the window. DefWindowProc answers TRUE and takes the title from the record
    // passed here, so a procedure that handles this message without calling it leaves the title
    // unset.
    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (Find(hwnd))
            SendMessage(hwnd, WM_NCDESTROY, 0, 0);
        Forget(hwnd);
        return nullptr;
    }
    if (!Find(hwnd))
        return nullptr;
    // The handler may already have made children or timers, so a refusal here needs the full
    // DestroyWindow and not just Forget.
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    WindowRec* w = Find(hwnd);
    if (!w)
        return nullptr;
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, SizeParam(w->rect));
    if (Find(hwnd))
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    if ((style & WS_VISIBLE) && Find(hwnd))
        ShowWindow(hwnd, SW_SHOW);
    return Find(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    WindowState& s = W();
    WindowRec* w = Find(hwnd);
    if (!w || w->destroying)
        return FALSE;
    // Set first: it stops a nested DestroyWindow on the same handle and keeps the window from
    // being chosen for activation again.
    w->destroying = true;
    w->visible = false;
    if (!w->parent && s.active == hwnd)
        ActivateNext(hwnd, false);
    // Focus inside a child is lost as well. It goes before WM_DESTROY, so the focused window gets
    // WM_KILLFOCUS while its record still exists.
    if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus))) {
        const HWND f = s.focus;
        s.focus = nullptr;
        if (Find(f))
            SendMessage(f, WM_KILLFOCUS, 0, 0);
    }
    if (Find(hwnd))
        SendDestroy(hwnd);
    Free(hwnd);
    return TRUE;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRec* w = Find(hwnd);
    if (!w)
        return 0;
    switch (message) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (cs && cs->lpszName)
            w->title = cs->lpszName;
        return TRUE;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SETTEXT:
        w->title = lParam ? reinterpret_cast<const char*>(lParam) : "";
        return TRUE;
    case WM_GETTEXT:
        if (!wParam || !lParam)
            return 0;
        return static_cast<LRESULT>(CopyToBuffer(reinterpret_cast<char*>(lParam), wParam, w->title));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->title.size());
    case WM_ACTIVATE:
        // The window takes the focus when it is activated, unless it is minimised (high word not
        // 0).
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0)
            SetFocus(hwnd);
        return 0;
    case WM_SETCURSOR:
        // The parent is asked first and can settle the cursor by returning TRUE. Its handler may
        // also destroy this window, hence the second Find below.
        if (w->parent && SendMessage(w->parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        if (static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))) == HTCLIENT) {
            if (WindowRec* again = Find(hwnd); again && again->cls && again->cls->wc.hCursor)
                SetCursor(again->cls->wc.hCursor);
        } else {
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
        }
        return FALSE;
    case WM_SYSKEYDOWN:
        // Alt+F4 travels as WM_SYSCOMMAND, then WM_CLOSE, then DestroyWindow, so a window
        // procedure can step in at either message.
        if (wParam == static_cast<WPARAM>(VK_F4) && (HIWORD(static_cast<std::uintptr_t>(lParam)) & KF_ALTDOWN))
            SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits are not part of the command: 0xF062 is treated as 0xF060, which is
        // SC_CLOSE.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        default: break;
        }
        return 0;
    default:
        return 0;
    }
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

// The result tells whether the window was visible before, not whether the call worked. Hidden and
// minimised are separate flags, so a minimised window still counts as visible.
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
            // Activation moves on before the focus is dropped; if the new active window has taken
            // the focus by then, the check below leaves it there.
            if (topLevel && s.active == hwnd)
                ActivateNext(hwnd, false);
            if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus)))
                SetFocus(nullptr);
        }
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        ShowIfHidden(w);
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
        // The normal rectangle is saved only when the window is not maximised yet. Saving it again
        // for a window that is both maximised and minimised would overwrite it with the full-size
        // one.
        if (!w->maximized || w->minimized) {
            if (!w->maximized)
                w->restoreRect = w->rect;
            w->maximized = true;
            w->minimized = false;
            const SIZE screen = platform::GetBackend().GetScreenSize();
            RECT full{0, 0, screen.cx, screen.cy};
            // A child fills its parent's client area; a top-level window fills the screen.
            if (!topLevel)
                GetClientRect(w->parent, &full);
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
            // For a window both maximised and minimised, the first SW_RESTORE only clears the
            // minimised flag; a second one finds it maximised and goes back to restoreRect.
            // SW_SHOWNORMAL does both in one step.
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

BOOL UpdateWindow(HWND hwnd) { return Find(hwnd) ? TRUE : FALSE; }

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    WindowRec* w = Find(hwnd);
    if (!w)
        return FALSE;
    // The result is the state before the call, and a call that changes nothing sends no message.
    const BOOL wasDisabled = w->enabled ? FALSE : TRUE;
    if (enable && wasDisabled) {
        w->enabled = true;
        SendMessage(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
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

BOOL IsWindowEnabled(HWND hwnd) {
    WindowRec* w = Find(hwnd);
    return w && w->enabled ? TRUE : FALSE;
}

BOOL IsWindow(HWND hwnd) { return Find(hwnd) ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND hwnd) {
    WindowRec* w = Find(hwnd);
    if (!w)
        return FALSE;
    // A hidden ancestor hides the window, even though its own flag stays set.
    for (; w; w = Find(w->parent))
        if (!w->visible)
            return FALSE;
    return TRUE;
}

BOOL IsIconic(HWND hwnd) {
    WindowRec* w = Find(hwnd);
    return w && w->minimized ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    WindowRec* w = Find(hwnd);
    // The maximised flag survives minimising so that SW_RESTORE can bring it back; meanwhile the
    // window reports only as iconic.
    return w && w->maximized && !w->minimized ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
    WindowRec* w = Find(hwnd);
    return w ? w->parent : nullptr;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    if (!parent)
        return FALSE;
    // Climbs through all ancestors, so a grandchild counts, but a window is not a child of itself.
    for (WindowRec* w = Find(hwnd); w && w->parent; w = Find(w->parent))
        if (w->parent == parent)
            return TRUE;
    return FALSE;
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
    // Read before Activate, which can move the focus through WM_ACTIVATE; the caller wants the
    // window that had it before the call.
    const HWND previous = s.focus;
    const HWND top = platform::internal::TopLevelOf(hwnd);
    if (!s.appActive || s.active != top) {
        if (!s.appActive && s.foregroundLocked)
            return nullptr;
        Activate(top); // its WM_ACTIVATE gives the focus to the top-level window first
        if (!Find(hwnd))
            return nullptr;
    }
    // Read again, since Activate may have changed it. If nothing had the focus and hwnd is a
    // child, the default handling gives it to the top-level window first; that window is then the
    // old one here and gets WM_KILLFOCUS, while the caller still gets null.
    const HWND old = s.focus;
    if (old == hwnd)
        return previous;
    s.focus = hwnd;
    if (old && Find(old))
        SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The handler of WM_KILLFOCUS may move the focus elsewhere or destroy the window; then
    // WM_SETFOCUS is not sent.
    if (Find(hwnd) && s.focus == hwnd)
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return previous;
}

HWND GetFocus() { return W().focus; }

HWND SetActiveWindow(HWND hwnd) {
    WindowState& s = W();
    const HWND previous = GetActiveWindow();
    const HWND top = platform::internal::TopLevelOf(hwnd);
    WindowRec* w = Find(top);
    if (!w || !w->enabled || w->destroying)
        return nullptr;
    // With the foreground locked, the window is only noted for the program's return, whereas
    // SetForegroundWindow fails in that case.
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

// Windows have no frame here, so the client area is as large as the window itself and begins at
// (0, 0).
BOOL GetClientRect(HWND hwnd, RECT* rect) {
    WindowRec* w = Find(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = RECT{0, 0, Width(w->rect), Height(w->rect)};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    WindowRec* w = Find(hwnd);
    POINT origin;
    if (!w || !rect || !platform::internal::ClientOrigin(hwnd, &origin))
        return FALSE;
    *rect = RECT{origin.x, origin.y, origin.x + Width(w->rect), origin.y + Height(w->rect)};
    return TRUE;
}

// The position is relative to the parent for a child, and negative sizes become 0. The repaint
// argument is ignored.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
    WindowRec* w = Find(hwnd);
    if (!w)
        return FALSE;
    SetRectAndNotify(hwnd, RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)}, SIZE_RESTORED);
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    WindowRec* w = Find(hwnd);
    if (!w)
        return FALSE;
    if (!(flags & SWP_NOZORDER) && IsTopLevel(w)) {
        // Only these two values change the topmost flag; others just move the window. The flag
        // must change first because PlaceInZOrder reads it to choose the band.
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
    if (!(flags & SWP_NOSIZE)) {
        // Measured from r, which already holds the new position if the window also moves.
        r.right = r.left + std::max(cx, 0);
        r.bottom = r.top + std::max(cy, 0);
    }
    SetRectAndNotify(hwnd, r, SIZE_RESTORED);
    if (!Find(hwnd))
        return TRUE;
    // Hiding wins over showing when both flags are set, and it returns before the activation step.
    if (flags & SWP_HIDEWINDOW) {
        ShowWindow(hwnd, SW_HIDE);
        return TRUE;
    }
    if (flags & SWP_SHOWWINDOW)
        ShowIfHidden(Find(hwnd));
    // Activation is the default: a visible top-level window is brought to the front unless
    // SWP_NOACTIVATE is given.
    if (!(flags & SWP_NOACTIVATE) && Find(hwnd) && IsWindowVisible(hwnd) && IsTopLevel(Find(hwnd)))
        TryActivate(hwnd);
    return TRUE;
}

// Looks for the frontmost visible top-level window under the point, then goes down into its
// children until none of them holds the point.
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
        for (bool descended = true; descended;) {
            descended = false;
            const WindowRec* cur = Find(found);
            // Later children lie above earlier ones, so the list is read backwards. A disabled or
            // hidden child is passed over, and the point falls to a sibling beneath it or to the
            // parent.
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

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
    // The full-screen and virtual sizes equal the screen size, as there is one monitor and nothing
    // is taken off for a task bar or caption.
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
