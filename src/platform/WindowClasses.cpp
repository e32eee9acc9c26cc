// Window classes and what a window keeps: class registration, the window's long values (its
// procedure, styles, user data, extra bytes) and its text. The windows themselves, their
// activation and geometry are in Window.cpp.
#include "platform/Window.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/Messages.h"
#include "platform/WindowRecords.h"

namespace {

using platform::windowrec::Find;
using platform::windowrec::FindClass;
using platform::windowrec::StyleOf;
using platform::windowrec::W;
using platform::windowrec::WindowClassRec;
using platform::windowrec::WindowRec;
using platform::windowrec::WindowState;

// The sign is tested before the cast, which would turn a negative index into a huge offset. With 8
// extra bytes, a 4-byte value fits at index 4 (4 + 4 = 8) but not at index 5.
bool HasExtraBytes(const WindowRec* w, int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) + size <= w->extra.size();
}

// The size tells the LONG calls from the LONG_PTR calls and matters only for the extra bytes. A
// result of 0 can mean a stored zero, an invalid window or an index out of range.
LONG_PTR GetLongValue(HWND hwnd, int index, std::size_t size) {
    WindowRec* w = Find(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent);
    case GWLP_ID: return reinterpret_cast<LONG_PTR>(w->menu);
    // The style comes from StyleOf, not straight from w->style, because visibility and the enabled
    // state live in fields of their own.
    case GWL_STYLE: return static_cast<LONG_PTR>(StyleOf(w));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    default: break;
    }
    if (!HasExtraBytes(w, index, size))
        return 0;
    // The bytes are copied with memcpy since an index need not be aligned for the type. A LONG is
    // widened with its sign.
    if (size == sizeof(LONG)) {
        LONG v;
        std::memcpy(&v, w->extra.data() + index, sizeof v);
        return v;
    }
    LONG_PTR v;
    std::memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
}

LONG_PTR SetLongValue(HWND hwnd, int index, LONG_PTR value, std::size_t size) {
    WindowRec* w = Find(hwnd);
    if (!w)
        return 0;
    // The old value is read before anything is written, as it is the result of nearly all the
    // branches below.
    const LONG_PTR old = GetLongValue(hwnd, index, size);
    switch (index) {
    case GWLP_WNDPROC:
        // A null procedure is ignored and the current one stays.
        if (value)
            w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return old;
    case GWLP_ID: w->menu = reinterpret_cast<HMENU>(value); return old;
    // The visible and enabled fields must follow the new bits, or they would disagree with the
    // stored style. No message is sent for the change, in contrast to EnableWindow.
    case GWL_STYLE: {
        const DWORD s = static_cast<DWORD>(value);
        w->style = s;
        w->visible = (s & WS_VISIBLE) != 0;
        w->enabled = (s & WS_DISABLED) == 0;
        return old;
    }
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); return old;
    case GWLP_USERDATA: w->userData = value; return old;
    case GWLP_HWNDPARENT: return old; // owners are not kept
    default: break;
    }
    if (!HasExtraBytes(w, index, size))
        return 0;
    if (size == sizeof(LONG)) {
        // Narrowing first means that exactly sizeof(LONG) bytes are written and the neighbouring
        // extra bytes stay untouched.
        const LONG v = static_cast<LONG>(value);
        std::memcpy(w->extra.data() + index, &v, sizeof v);
    } else {
        std::memcpy(w->extra.data() + index, &value, sizeof value);
    }
    return old;
}

// Both registration functions end here. A missing procedure, an empty name, negative sizes, more
// than 4096 extra window bytes or a name already taken give 0.
ATOM AddClass(const WNDCLASSEX& wc) {
    if (!wc.lpfnWndProc || !wc.lpszClassName || !*wc.lpszClassName || wc.cbWndExtra < 0 ||
        wc.cbWndExtra > 4096 || wc.cbClsExtra < 0)
        return 0;
    if (FindClass(wc.lpszClassName))
        return 0;
    WindowState& s = W();
    // Stopping here keeps the counter from wrapping round to 0, which means failure; the last atom
    // handed out is 0xFFFE.
    if (s.nextAtom == 0xFFFF)
        return 0;
    auto rec = std::make_unique<WindowClassRec>();
    rec->name = wc.lpszClassName;
    rec->wc = wc;
    // The copied structure still holds the caller's string pointers, which may not outlive the
    // call, so they are cleared.
    rec->wc.lpszClassName = nullptr; // the name lives in rec->name
    rec->wc.lpszMenuName = nullptr;
    rec->atom = s.nextAtom++;
    const ATOM atom = rec->atom;
    // Windows keep plain pointers to their class record. Holding it through a unique_ptr keeps its
    // address fixed while the vector grows.
    s.classes.push_back(std::move(rec));
    return atom;
}

} // namespace

ATOM RegisterClass(const WNDCLASS* wc) {
    if (!wc)
        return 0;
    // The defaults of WNDCLASSEX supply what the older structure lacks: a matching cbSize and no
    // small icon.
    WNDCLASSEX ex;
    ex.style = wc->style;
    ex.lpfnWndProc = wc->lpfnWndProc;
    ex.cbClsExtra = wc->cbClsExtra;
    ex.cbWndExtra = wc->cbWndExtra;
    ex.hInstance = wc->hInstance;
    ex.hIcon = wc->hIcon;
    ex.hCursor = wc->hCursor;
    ex.hbrBackground = wc->hbrBackground;
    ex.lpszMenuName = wc->lpszMenuName;
    ex.lpszClassName = wc->lpszClassName;
    return AddClass(ex);
}

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
    if (!wc || wc->cbSize != sizeof(WNDCLASSEX))
        return 0;
    return AddClass(*wc);
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
    WindowClassRec* cls = FindClass(className);
    if (!cls)
        return FALSE;
    // Removing a class in use would leave its windows with a dangling cls pointer. A window being
    // destroyed still counts until Free erases its record.
    for (auto& [hwnd, w] : W().windows)
        if (w->cls == cls)
            return FALSE;
    auto& classes = W().classes;
    classes.erase(std::remove_if(classes.begin(), classes.end(), [cls](const auto& c) { return c.get() == cls; }),
                  classes.end());
    return TRUE;
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
    if (!Find(hwnd))
        return FALSE;
    // The text goes through the window procedure, so a window can handle WM_SETTEXT itself;
    // GetWindowText and GetWindowTextLength work the same way.
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int maxCount) {
    if (!buffer || maxCount <= 0)
        return 0;
    // The buffer is terminated before anything can fail, so the caller gets an empty string for an
    // invalid window.
    buffer[0] = '\0';
    if (!Find(hwnd))
        return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    if (!Find(hwnd))
        return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    return SetLongValue(hwnd, index, value, sizeof(LONG_PTR));
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) { return GetLongValue(hwnd, index, sizeof(LONG_PTR)); }

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(SetLongValue(hwnd, index, value, sizeof(LONG)));
}

LONG GetWindowLong(HWND hwnd, int index) { return static_cast<LONG>(GetLongValue(hwnd, index, sizeof(LONG))); }
