// Windows made and destroyed: creation with its messages, destruction of a window and its
// children, the close request from outside, and the reset between runs.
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

// Parents hear WM_DESTROY before their children, while the whole tree still exists; Free later
// takes it apart from the bottom up.
void SendDestroy(HWND hwnd) {
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    WindowRec* w = Find(hwnd);
    if (!w)
        return;
    // A copy is walked because handlers may change the list of children.
    const std::vector<HWND> children = w->children;
    for (HWND c : children)
        if (WindowRec* cw = Find(c)) {
            // With the mark set, a DestroyWindow on this child from a handler returns FALSE and
            // SetFocus refuses it.
            cw->destroying = true;
            SendDestroy(c);
        }
}

void Free(HWND hwnd) {
    WindowState& s = W();
    WindowRec* w = Find(hwnd);
    if (!w)
        return;
    // Freeing a child erases it from this window's own list, so the loop needs a copy.
    const std::vector<HWND> children = w->children;
    for (HWND c : children)
        Free(c);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    // The record is looked up again after the message, as the pointer from before may no longer be
    // valid.
    w = Find(hwnd);
    if (!w)
        return;
    // Timers and queued messages go after WM_NCDESTROY, so that whatever its handler started or
    // posted for this window is removed too.
    platform::internal::KillWindowTimers(hwnd);
    platform::internal::RemoveMessagesFor(hwnd);
    platform::internal::OnWindowGone(hwnd);
    // Only top-level windows have a native window. A child finds its parent's record still there,
    // because parents are freed after their children.
    if (WindowRec* p = Find(w->parent))
        p->children.erase(std::remove(p->children.begin(), p->children.end(), hwnd), p->children.end());
    else
        platform::GetBackend().DestroyNativeWindow(hwnd);
    s.zorder.erase(std::remove(s.zorder.begin(), s.zorder.end(), hwnd), s.zorder.end());
    // None of the three shared handles may go on naming a window whose record is about to be
    // erased.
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
    // No message is sent from here, so a caller that owes the window a WM_NCDESTROY sends it
    // beforehand, as CreateWindowEx does.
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

} // namespace platform::windowrec

namespace {

using namespace platform::windowrec;

} // namespace

namespace platform {

void InjectClose() {
    internal::InjectionScope scope;
    if (scope.IsOutermost())
        internal::RecordInput("close");
    // Handles only grow, so the first top-level window in handle order is the oldest.
    for (const auto& [hwnd, w] : W().windows)
        if (!w->parent && !w->destroying) {
            // The message is posted, not sent, so the program meets it in its own message loop and
            // may decline to close.
            PostMessage(hwnd, WM_CLOSE, 0, 0);
            return;
        }
}

void ResetWindowing() {
    WindowState& s = W();
    for (auto& [hwnd, w] : s.windows)
        if (!w->parent)
            GetBackend().DestroyNativeWindow(hwnd);
    s.windows.clear();
    s.classes.clear();
    s.zorder.clear();
    // The handle and atom counters are not reset, so a handle kept from before cannot name a new
    // window.
    s.focus = s.active = s.lastActive = nullptr;
    s.appActive = false;
    // Inactive but unlocked is the starting state in which the first window shown can activate the
    // program.
    s.foregroundLocked = false;
    internal::ResetTimers();
    ResetMessageQueue();
    ResetInput();
}

} // namespace platform

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    WindowClassRec* cls = FindClass(className);
    if (!cls)
        return nullptr;
    const bool child = (style & WS_CHILD) != 0;
    if (parent && !Find(parent))
        return nullptr;
    // A child must have a parent. For other windows a parent is optional, but a stale handle still
    // makes the call fail.
    if (child && !parent)
        return nullptr;
    // A default x discards y as well, and a default width discards the height. CW_USEDEFAULT for x
    // with a size of 640 by 480 gives the rectangle 0, 0, 640, 480.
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
    const HWND hwnd = reinterpret_cast<HWND>(s.nextHandle);
    s.nextHandle += 0x10;
    rec->hwnd = hwnd;
    rec->cls = cls;
    rec->proc = cls->wc.lpfnWndProc;
    // These states are not kept in the stored style. WS_VISIBLE takes effect at the end through
    // ShowWindow, once the creation messages are done.
    rec->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    rec->exStyle = exStyle;
    rec->rect = RECT{x, y, x + width, y + height};
    rec->restoreRect = rec->rect;
    rec->parent = child ? parent : nullptr; // owners of popups are not kept
    rec->menu = menu;
    rec->instance = instance;
    rec->enabled = (style & WS_DISABLED) == 0;
    rec->extra.assign(static_cast<std::size_t>(cls->wc.cbWndExtra), 0);
    // The record has to be in the table before the steps below, which find the window by its
    // handle.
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
    // The procedure sees the style as requested, WS_VISIBLE included, and the position and size
    // after the defaults were resolved.
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // An answer of 0 refuses the window: it gets WM_NCDESTROY but no WM_DESTROY, since WM_CREATE
    // never reached it.
    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (Find(hwnd))
            SendMessage(hwnd, WM_NCDESTROY, 0, 0);
        Forget(hwnd);
        return nullptr;
    }
    if (!Find(hwnd))
        return nullptr;
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // Any handler may destroy the window, so it is looked up again after each message, and the
    // caller gets null if it is gone.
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
    // The mark comes first: it makes a nested DestroyWindow from a handler return FALSE and keeps
    // CanActivate from choosing this window again.
    w->destroying = true;
    w->visible = false;
    // Activation moves on before WM_DESTROY. Passing false leaves the foreground unlocked, so if
    // no other window can take over, one shown later can still activate the program.
    if (!w->parent && s.active == hwnd)
        ActivateNext(hwnd, false);
    // The focus is tested after the activation change, which may already have moved it out of this
    // window. The test for children needs the tree still intact, so it comes before Free.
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
