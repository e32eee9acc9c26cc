// The window records and what a window is asked about: its procedure, its text, its state.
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

WindowState& W() {
    static WindowState state;
    return state;
}

WindowRec* Find(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    auto& windows = W().windows;
    auto it = windows.find(hwnd);
    return it == windows.end() ? nullptr : it->second.get();
}

WindowClassRec* FindClass(LPCSTR name) {
    if (!name || !*name)
        return nullptr;
    for (auto& c : W().classes)
        if (CompareNoCase(c->name, name) == 0)
            return c.get();
    return nullptr;
}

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


bool IsTopLevel(const WindowRec* w) { return w && !w->parent; }

LONG Width(const RECT& r) { return r.right - r.left; }

LONG Height(const RECT& r) { return r.bottom - r.top; }

LPARAM SizeParam(const RECT& r) {
    return MAKELPARAM(static_cast<WORD>(Width(r)), static_cast<WORD>(Height(r)));
}

bool EnabledWithAncestors(HWND hwnd) {
    for (WindowRec* w = Find(hwnd); w; w = Find(w->parent))
        if (!w->enabled)
            return false;
    return true;
}

} // namespace platform::windowrec

namespace {

using namespace platform::windowrec;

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
    POINT p{w->rect.left, w->rect.top};
    for (WindowRec* parent = Find(w->parent); parent; parent = Find(parent->parent)) {
        p.x += parent->rect.left;
        p.y += parent->rect.top;
    }
    *origin = p;
    return true;
}

} // namespace platform::internal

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
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0)
            SetFocus(hwnd);
        return 0;
    case WM_SETCURSOR:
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
        if (wParam == static_cast<WPARAM>(VK_F4) && (HIWORD(static_cast<std::uintptr_t>(lParam)) & KF_ALTDOWN))
            SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SYSCOMMAND:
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

BOOL UpdateWindow(HWND hwnd) { return Find(hwnd) ? TRUE : FALSE; }

BOOL IsWindowEnabled(HWND hwnd) {
    WindowRec* w = Find(hwnd);
    return w && w->enabled ? TRUE : FALSE;
}

BOOL IsWindow(HWND hwnd) { return Find(hwnd) ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND hwnd) {
    WindowRec* w = Find(hwnd);
    if (!w)
        return FALSE;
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
    return w && w->maximized && !w->minimized ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
    WindowRec* w = Find(hwnd);
    return w ? w->parent : nullptr;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    if (!parent)
        return FALSE;
    for (WindowRec* w = Find(hwnd); w && w->parent; w = Find(w->parent))
        if (w->parent == parent)
            return TRUE;
    return FALSE;
}
