/*
 * Turns injected keys, characters and mouse events into window messages and answers the
 * Windows-style calls for keys, cursor, capture and clipping from one shared state. An injection
 * first updates the asynchronous key table or the cursor, then picks a target window and posts a
 * message with the key change attached. The second key table, which GetKeyState reads, changes
 * only through OnInputTaken, so it can lag behind the first. Cursor visibility, shape, position
 * and confinement are kept here, and the backend is told when they change.
 */
#include "platform/Input.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/QueueInternal.h"

namespace {

// These two bits are the layout of a byte in GetKeyboardState: the high bit for held, the low bit
// for toggled.
constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;
constexpr UINT kDoubleClickMs = 500;
// Equals the handle LoadCursor gives for this number without an instance, so the starting cursor
// compares equal to a loaded one.
constexpr std::uintptr_t kArrowCursor = 32512;

// The press that a following one may complete to a double click. InjectMouse clears valid once a
// pair is complete, and OnWindowGone when the window goes.
struct LastClick {
    bool valid = false;
    int button = 0;
    HWND hwnd = nullptr;
    std::uint64_t time = 0;
    POINT pt;
};

struct InputState {
    // State as of the latest injection, changed even while the program is inactive and no message
    // is posted.
    BYTE async[256] = {};
    // Set when a key goes from up to down and cleared by GetAsyncKeyState for the code that was
    // asked, so the generic and the sided code of a modifier are consumed separately.
    bool pressedSince[256] = {};
    // State as of the input messages taken so far; OnInputTaken is its only writer apart from
    // ResetInput.
    BYTE message[256] = {};
    POINT cursor;
    // The cursor is visible while this is zero or more, so hides and shows nest.
    int showCount = 0;
    HCURSOR cursorHandle = reinterpret_cast<HCURSOR>(kArrowCursor);
    HWND capture = nullptr;
    bool clipped = false;
    RECT clip;
    LastClick lastClick;
    // Keyed by module handle and CursorKey; cursorPictures uses the same key, which is how a
    // handle leads to its picture.
    std::map<std::pair<std::uintptr_t, std::string>, HCURSOR> moduleCursors;
    std::map<std::pair<std::uintptr_t, std::string>, platform::CursorPicture> cursorPictures;
    // Module cursor handles count up from here, above the system cursor numbers (at most 32650),
    // so the two kinds can't collide.
    std::uintptr_t nextCursor = 0x70000;
    DWORD lastInputTick = 0; // GetLastInputInfo
};

// Built on first use, so it is ready even for a call made during static initialisation.
InputState& I() {
    static InputState state;
    return state;
}

// Guards the 256-entry tables. Code 0 is refused as well, since it means "no key" in posted input.
bool ValidVk(int vk) { return vk > 0 && vk < 256; }

// A module cursor's name as a key: "#N" for a numbered resource.
std::string CursorKey(LPCSTR name) {
    // For a numbered resource the pointer itself is the number and must not be read as text.
    // Number 7 becomes "#7", the same key as the string "#7".
    const auto value = reinterpret_cast<std::uintptr_t>(name);
    return IS_INTRESOURCE(name) ? "#" + std::to_string(value) : std::string(name);
}

// The generic modifier codes stand for their left key when injected.
int SideOf(int vk) {
    switch (vk) {
    case VK_SHIFT: return VK_LSHIFT;
    case VK_CONTROL: return VK_LCONTROL;
    case VK_MENU: return VK_LMENU;
    default: return vk;
    }
}

// Maps a sided modifier to its generic code and leaves other codes alone, so a result that differs
// from the argument marks a sided modifier.
int GenericOf(int vk) {
    switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    default: return vk;
    }
}

bool IsExtendedKey(int side) {
    switch (side) {
    case VK_RCONTROL: case VK_RMENU: case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END:
    case VK_PRIOR: case VK_NEXT: case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_DIVIDE:
        return true;
    default:
        return false;
    }
}

// Sets a key in one of the state tables, keeping the generic modifier in step with its sides.
void SetKey(BYTE* table, int side, bool down, bool flipToggle) {
    // The toggle bit survives both press and release; only flipToggle changes it.
    table[side] = static_cast<BYTE>((table[side] & kToggled) | (down ? kDown : 0));
    if (flipToggle)
        table[side] ^= kToggled;
    const int generic = GenericOf(side);
    if (generic != side) {
        const int left = generic == VK_SHIFT ? VK_LSHIFT : generic == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
        // Relies on each right-hand code following its left-hand one. With both Shift keys held,
        // releasing the left one clears its own entry but leaves VK_SHIFT down because the right
        // one still is.
        const bool anyDown = (table[left] & kDown) || (table[left + 1] & kDown);
        table[generic] = static_cast<BYTE>((table[generic] & kToggled) | (anyDown ? kDown : 0));
        if (flipToggle)
            table[generic] ^= kToggled;
    }
}

bool AsyncDown(int vk) { return (I().async[vk] & kDown) != 0; }

// Limits a point to the screen and, when set, the clip rectangle. Right and bottom edges are
// exclusive: on a 1024-wide screen with a clip from 100 to 200, x = 250 becomes 199.
POINT Clamp(int x, int y) {
    const InputState& s = I();
    const SIZE screen = platform::GetBackend().GetScreenSize();
    LONG left = 0, top = 0, right = screen.cx - 1, bottom = screen.cy - 1;
    if (s.clipped) {
        // RECT is packed: copy its fields before handing them to the algorithms by reference.
        const LONG clipLeft = s.clip.left, clipTop = s.clip.top;
        const LONG clipRight = s.clip.right - 1, clipBottom = s.clip.bottom - 1;
        left = std::max(left, clipLeft);
        top = std::max(top, clipTop);
        right = std::min(right, clipRight);
        bottom = std::min(bottom, clipBottom);
    }
    LONG px = x, py = y;
    // A clip wholly off the screen leaves left greater than right, for which std::clamp is
    // undefined; that axis then keeps its value.
    if (right >= left)
        px = std::clamp(px, left, right);
    if (bottom >= top)
        py = std::clamp(py, top, bottom);
    return POINT{px, py};
}

// A vk of 0 means the message is no button event. doubleClick is set only for a plain press, so it
// also tells such a press from a double click the device reported.
struct ButtonInfo {
    int vk = 0;
    bool down = false;
    UINT doubleClick = 0;
};

ButtonInfo ButtonOf(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN: return {VK_LBUTTON, true, WM_LBUTTONDBLCLK};
    case WM_LBUTTONDBLCLK: return {VK_LBUTTON, true, 0};
    case WM_LBUTTONUP: return {VK_LBUTTON, false, 0};
    case WM_RBUTTONDOWN: return {VK_RBUTTON, true, WM_RBUTTONDBLCLK};
    case WM_RBUTTONDBLCLK: return {VK_RBUTTON, true, 0};
    case WM_RBUTTONUP: return {VK_RBUTTON, false, 0};
    case WM_MBUTTONDOWN: return {VK_MBUTTON, true, WM_MBUTTONDBLCLK};
    case WM_MBUTTONDBLCLK: return {VK_MBUTTON, true, 0};
    case WM_MBUTTONUP: return {VK_MBUTTON, false, 0};
    default: return {};
    }
}

// The press message of a button's double-click message (any other message as it is).
UINT ButtonDownOf(UINT message) {
    switch (message) {
    case WM_LBUTTONDBLCLK: return WM_LBUTTONDOWN;
    case WM_RBUTTONDBLCLK: return WM_RBUTTONDOWN;
    case WM_MBUTTONDBLCLK: return WM_MBUTTONDOWN;
    default: return message;
    }
}

// The name of a mouse message in an input recording; null for a message that is no mouse event.
const char* MouseEventName(UINT message) {
    switch (message) {
    case WM_MOUSEMOVE: return "move";
    case WM_LBUTTONDOWN: return "ldown";
    case WM_LBUTTONUP: return "lup";
    case WM_LBUTTONDBLCLK: return "ldbl";
    case WM_RBUTTONDOWN: return "rdown";
    case WM_RBUTTONUP: return "rup";
    case WM_RBUTTONDBLCLK: return "rdbl";
    case WM_MBUTTONDOWN: return "mdown";
    case WM_MBUTTONUP: return "mup";
    case WM_MBUTTONDBLCLK: return "mdbl";
    case WM_MOUSEWHEEL: return "wheel";
    default: return nullptr;
    }
}

// Without a focus window the active window gets the keys, and noFocus tells InjectKey to send them
// as system keys. The result may still be null.
HWND KeyboardTarget(bool* noFocus) {
    HWND target = GetFocus();
    *noFocus = target == nullptr;
    return target ? target : GetActiveWindow();
}

} // namespace

namespace platform::internal {

void OnInputTaken(int stateVk, bool stateDown, bool repeat) {
    // Characters, the wheel and plain moves are posted with key code 0, which stops here.
    if (!ValidVk(stateVk))
        return;
    // The toggle flips on a first press only; auto-repeat and release leave it, so holding Caps
    // Lock changes it once.
    SetKey(I().message, stateVk, stateDown, stateDown && !repeat);
}

void OnWindowGone(HWND hwnd) {
    InputState& s = I();
    // Capture held by a child is dropped along with its parent. No WM_CAPTURECHANGED is sent here,
    // unlike in ReleaseCapture.
    if (s.capture && (s.capture == hwnd || IsChild(hwnd, s.capture)))
        s.capture = nullptr;
    // Otherwise a new window given the same handle value could receive a double click begun on the
    // old one.
    if (s.lastClick.hwnd == hwnd)
        s.lastClick.valid = false;
}

// Reads the asynchronous table, which InjectMouse updates first: a button's flag is present in its
// own press message and absent from its release.
WPARAM CurrentMouseKeys() {
    WPARAM keys = 0;
    if (AsyncDown(VK_LBUTTON))
        keys |= MK_LBUTTON;
    if (AsyncDown(VK_RBUTTON))
        keys |= MK_RBUTTON;
    if (AsyncDown(VK_MBUTTON))
        keys |= MK_MBUTTON;
    if (AsyncDown(VK_SHIFT))
        keys |= MK_SHIFT;
    if (AsyncDown(VK_CONTROL))
        keys |= MK_CONTROL;
    return keys;
}

} // namespace platform::internal

namespace platform {

bool IsCursorShown() { return I().showCount >= 0; }

void InjectKey(int vk, bool down) {
    if (!ValidVk(vk))
        return;
    // Only the outermost injection is recorded and counts as user input; one made inside another
    // scope, as SetCursorPos does, is neither.
    internal::InjectionScope scope;
    if (scope.IsOutermost()) {
        internal::RecordInput("key %d %s", vk, down ? "down" : "up");
        I().lastInputTick = GetTickCount();
    }
    InputState& s = I();
    const int side = SideOf(vk);
    const int generic = GenericOf(side);
    // Must be read before SetKey overwrites it: it separates a first press from auto-repeat and
    // sets KF_REPEAT below.
    const bool wasDown = (s.async[side] & kDown) != 0;
    SetKey(s.async, side, down, false);
    if (down && !wasDown)
        s.pressedSince[side] = s.pressedSince[generic] = true;
    // Comes before the activity check, so it works while the program is inactive; holding the key
    // triggers it once.
    if (down && !wasDown && side == VK_F12)
        internal::SaveScreenshotOnKey();
    if (!IsAppActive())
        return;
    bool noFocus = false;
    const HWND target = KeyboardTarget(&noFocus);
    if (!target)
        return;
    // Taken after SetKey, so the key being injected counts: pressing Alt sets KF_ALTDOWN in its
    // own message, and releasing the last Alt doesn't.
    const bool alt = AsyncDown(VK_MENU);
    const bool ctrl = AsyncDown(VK_CONTROL);
    bool sys;
    // Alt+X is a system key, but Ctrl+Alt+X is an ordinary one, as AltGr combinations need. F10
    // and keys without a focus window are system keys whatever the modifiers.
    if (noFocus || generic == VK_F10)
        sys = true;
    else if (generic == VK_MENU)
        sys = !ctrl;
    else
        sys = alt && !ctrl;
    const UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    WORD flags = 0;
    if (alt)
        flags |= KF_ALTDOWN;
    if (wasDown)
        flags |= KF_REPEAT;
    if (!down)
        flags |= KF_UP;
    if (IsExtendedKey(side))
        flags |= KF_EXTENDED;
    // The message carries the generic code, while the sided one travels along for the state table.
    // The low word of lParam is a repeat count of 1.
    internal::PostInputMessage(target, message, static_cast<WPARAM>(generic), MAKELPARAM(1, flags), side, down,
                               down && wasDown);
}

void InjectChar(WPARAM ch) {
    internal::InjectionScope scope;
    if (scope.IsOutermost()) {
        internal::RecordInput("char %lu", static_cast<unsigned long>(ch));
        I().lastInputTick = GetTickCount();
    }
    if (!IsAppActive())
        return;
    // A character goes to the same window as a key but changes no key state; it is not derived
    // from InjectKey, so the caller injects both if both are wanted.
    bool noFocus = false;
    const HWND target = KeyboardTarget(&noFocus);
    if (target)
        internal::PostInputMessage(target, WM_CHAR, ch, 1, 0, false, false);
}

void InjectMouse(UINT message, int x, int y, WPARAM keys, SHORT wheelDelta) {
    internal::InjectionScope scope;
    if (scope.IsOutermost()) {
        I().lastInputTick = GetTickCount();
        // Points that far off the screen land on its edge either way.
        const int rx = std::clamp(x, -32768, 32767);
        const int ry = std::clamp(y, -32768, 32767);
        const char* kind = MouseEventName(message);
        if (kind && keys == kAutoMouseKeys)
            internal::RecordInput("mouse %s %d %d auto %d", kind, rx, ry, wheelDelta);
        else if (kind)
            internal::RecordInput("mouse %s %d %d %lu %d", kind, rx, ry, static_cast<unsigned long>(keys & 0xFFFFFFFFu),
                                  wheelDelta);
    }
    InputState& s = I();
    // The cursor and button state are updated before a target is sought, so they stay right even
    // when no window takes the message.
    const POINT p = Clamp(x, y);
    s.cursor = p;
    const ButtonInfo button = ButtonOf(message);
    if (button.vk) {
        const bool wasDown = AsyncDown(button.vk);
        SetKey(s.async, button.vk, button.down, false);
        if (button.down && !wasDown)
            s.pressedSince[button.vk] = true;
        // A click on the program while another application is in front brings it back.
        if (button.down && !IsAppActive())
            InjectActivateApp(true);
    }
    // kAutoMouseKeys asks for the flags as they are now; other values are passed on unchanged.
    const WPARAM flags = keys == kAutoMouseKeys ? internal::CurrentMouseKeys() : keys;
    // The wheel goes to the keyboard's target, not the window under the cursor, only while the
    // program is active, and with screen coordinates. A delta of -120 travels as 0xFF88 in the
    // high word.
    if (message == WM_MOUSEWHEEL) {
        bool noFocus = false;
        const HWND target = KeyboardTarget(&noFocus);
        if (target && IsAppActive())
            internal::PostInputMessage(target, WM_MOUSEWHEEL,
                                       MAKEWPARAM(static_cast<WORD>(flags), static_cast<WORD>(wheelDelta)),
                                       MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)), 0, false, false);
        return;
    }
    // Capture outranks the window under the cursor. A disabled or absent target drops the message.
    HWND target = s.capture ? s.capture : WindowFromPoint(p);
    if (!target || !IsWindowEnabled(target))
        return;
    UINT delivered = message;
    if (button.down) {
        const std::uint64_t now = internal::NowMs();
        LastClick& last = s.lastClick;
        // A pair needs a class with CS_DBLCLKS and the same button, window and near position.
        // Presses at 1000 and 1500 ms still pair, at 1501 they don't. If the clock went back, the
        // unsigned difference becomes huge and no pair forms.
        const bool isDouble = button.doubleClick && (internal::ClassStyleOf(target) & CS_DBLCLKS) && last.valid &&
                              last.button == button.vk && last.hwnd == target && now - last.time <= kDoubleClickMs &&
                              std::abs(p.x - last.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                              std::abs(p.y - last.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        if (isDouble) {
            delivered = button.doubleClick;
            last.valid = false; // a third press starts a new pair
        } else {
            // A double click reported by the device is stored as invalid, so the press after it
            // can't pair with it.
            last = LastClick{button.doubleClick != 0, button.vk, target, now, p};
        }
        // A double click the device reported itself reaches only a class that asks for them.
        if (!button.doubleClick && message != ButtonDownOf(message) && !(internal::ClassStyleOf(target) & CS_DBLCLKS))
            delivered = ButtonDownOf(message);
    }
    // With capture the point may lie left of or above the window: x = -5 is packed as 0xFFFB, and
    // the receiver has to read it back as a signed 16-bit value.
    POINT client = p;
    ScreenToClient(target, &client);
    internal::PostInputMessage(target, delivered, flags,
                               MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)), button.vk,
                               button.down, false);
}

void ResetInput() {
    InputState& s = I();
    // Saved before the state is replaced, since the backend is told only where its cursor differs
    // from the defaults.
    const bool wasShown = s.showCount >= 0;
    const HCURSOR wasCursor = s.cursorHandle;
    // The modules' cursors stay, handles and pictures, as their resources would: a handle loaded
    // once (and kept by its caller) names the same cursor for the whole run.
    auto pictures = std::move(s.cursorPictures);
    auto loaded = std::move(s.moduleCursors);
    // The counter goes on from its old value, or new cursors would get handles that the kept ones
    // already use.
    const std::uintptr_t next = s.nextCursor;
    s = InputState{};
    s.cursorPictures = std::move(pictures);
    s.moduleCursors = std::move(loaded);
    s.nextCursor = next;
    if (!wasShown)
        GetBackend().SetCursorShown(true);
    if (wasCursor != s.cursorHandle)
        GetBackend().SetCursorShape(s.cursorHandle);
}

} // namespace platform

SHORT GetAsyncKeyState(int vk) {
    if (!ValidVk(vk))
        return 0;
    InputState& s = I();
    // A key pressed and released between two calls gives 1 on the next call and 0 on the one
    // after. While held, the high bit makes the result negative.
    unsigned value = (s.async[vk] & kDown) ? 0x8000u : 0u;
    if (s.pressedSince[vk]) {
        value |= 1u;
        s.pressedSince[vk] = false;
    }
    return static_cast<SHORT>(value);
}

SHORT GetKeyState(int vk) {
    if (!ValidVk(vk))
        return 0;
    // Uses the message table, so the answer fits the input message being handled even if the key
    // has changed since.
    const BYTE v = I().message[vk];
    return static_cast<SHORT>(((v & kDown) ? 0x8000u : 0u) | ((v & kToggled) ? 1u : 0u));
}

BOOL GetKeyboardState(BYTE* state) {
    if (!state)
        return FALSE;
    // The caller's buffer must hold 256 bytes.
    std::memcpy(state, I().message, 256);
    return TRUE;
}

BOOL GetCursorPos(POINT* point) {
    if (!point)
        return FALSE;
    *point = I().cursor;
    return TRUE;
}

BOOL GetLastInputInfo(PLASTINPUTINFO info) {
    // The caller must fill in cbSize beforehand; another size is refused and leaves dwTime
    // untouched.
    if (!info || info->cbSize != sizeof(LASTINPUTINFO))
        return FALSE;
    info->dwTime = I().lastInputTick;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    const POINT p = Clamp(x, y);
    // Compares the clamped point, so asking for a spot beyond the edge where the cursor already
    // sits makes no mouse message.
    if (p == I().cursor)
        return TRUE;
    // The program's own move: the mouse message it makes is no outside input.
    platform::internal::InjectionScope scope;
    platform::InjectMouse(WM_MOUSEMOVE, p.x, p.y);
    platform::GetBackend().MoveCursorTo(p);
    return TRUE;
}

BOOL ClipCursor(const RECT* rect) {
    InputState& s = I();
    if (!rect) {
        if (s.clipped)
            platform::GetBackend().ConfineCursor(nullptr);
        s.clipped = false;
        return TRUE;
    }
    // Clamp reads both fields, so they are set before the cursor is pulled inside. That move posts
    // no mouse message.
    s.clipped = true;
    s.clip = *rect;
    s.cursor = Clamp(s.cursor.x, s.cursor.y);
    platform::GetBackend().ConfineCursor(&s.clip);
    return TRUE;
}

BOOL GetClipCursor(RECT* rect) {
    if (!rect)
        return FALSE;
    const InputState& s = I();
    if (s.clipped) {
        *rect = s.clip;
    } else {
        // Without a clip the whole screen is the answer, as on Windows.
        const SIZE screen = platform::GetBackend().GetScreenSize();
        *rect = RECT{0, 0, screen.cx, screen.cy};
    }
    return TRUE;
}

int ShowCursor(BOOL show) {
    InputState& s = I();
    const bool wasShown = s.showCount >= 0;
    // Two hides from 0 lead to -2 and need two shows to undo; the backend hears only of the first
    // hide and the last show, where the count crosses zero.
    s.showCount += show ? 1 : -1;
    if ((s.showCount >= 0) != wasShown)
        platform::GetBackend().SetCursorShown(s.showCount >= 0);
    return s.showCount;
}

HCURSOR SetCursor(HCURSOR cursor) {
    InputState& s = I();
    const HCURSOR previous = s.cursorHandle;
    s.cursorHandle = cursor;
    if (cursor != previous)
        platform::GetBackend().SetCursorShape(cursor);
    return previous;
}

HCURSOR GetCursor() { return I().cursorHandle; }

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    if (!name)
        return nullptr;
    const auto value = reinterpret_cast<std::uintptr_t>(name);
    // Without an instance only the listed system numbers are known, and the handle is the number
    // itself, which SystemCursorOf relies on.
    if (!instance) {
        if (!IS_INTRESOURCE(name))
            return nullptr;
        switch (value) {
        case 32512: case 32513: case 32514: case 32515: case 32516: case 32642: case 32643:
        case 32644: case 32645: case 32646: case 32648: case 32649: case 32650:
            return reinterpret_cast<HCURSOR>(value);
        default:
            return nullptr;
        }
    }
    InputState& s = I();
    const std::string key = CursorKey(name);
    // The first request for a module and name allots a handle (0x70000, then 0x70010 and so on);
    // later ones return the same. Having a picture is not a condition.
    auto [it, added] = s.moduleCursors.try_emplace({reinterpret_cast<std::uintptr_t>(instance), key}, nullptr);
    if (added) {
        it->second = reinterpret_cast<HCURSOR>(s.nextCursor);
        s.nextCursor += 0x10;
    }
    return it->second;
}

namespace platform {

void SetCursorPicture(HINSTANCE module, int id, CursorPicture picture) {
    // Builds the key as LoadCursor does for a numbered name, so the picture may be set before or
    // after the cursor is loaded. A second picture for the same id replaces the first.
    const auto key = std::make_pair(reinterpret_cast<std::uintptr_t>(module), CursorKey(MAKEINTRESOURCE(id)));
    I().cursorPictures[key] = std::move(picture);
}

bool GetCursorPicture(HCURSOR cursor, CursorPicture* picture) {
    const InputState& s = I();
    if (!cursor)
        return false;
    // Searches backwards from handle to key. Each key has its own handle, so the first match
    // settles the answer. A null picture pointer just asks whether there is one.
    for (const auto& [key, handle] : s.moduleCursors) {
        if (handle != cursor)
            continue;
        const auto found = s.cursorPictures.find(key);
        if (found == s.cursorPictures.end())
            return false;
        if (picture)
            *picture = found->second;
        return true;
    }
    return false;
}

int SystemCursorOf(HCURSOR cursor) {
    const auto value = reinterpret_cast<std::uintptr_t>(cursor);
    // The range has gaps: 32600 lies inside it, but LoadCursor returns null for it, so the result
    // is 0.
    return value >= 32512 && value <= 32650 && LoadCursor(nullptr, MAKEINTRESOURCE(value)) == cursor
               ? static_cast<int>(value)
               : 0;
}

} // namespace platform

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    POINT origin;
    // On failure the point keeps its value; ScreenToClient behaves alike.
    if (!point || !platform::internal::ClientOrigin(hwnd, &origin))
        return FALSE;
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    POINT origin;
    if (!point || !platform::internal::ClientOrigin(hwnd, &origin))
        return FALSE;
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

HWND SetCapture(HWND hwnd) {
    InputState& s = I();
    const HWND previous = s.capture;
    // A handle that is no window leaves the capture as it is and returns the present holder.
    if (!IsWindow(hwnd))
        return previous;
    // Set before the message goes out, so a WM_CAPTURECHANGED handler that calls GetCapture
    // already sees the new holder. Capturing again for the same window sends nothing.
    s.capture = hwnd;
    if (previous && previous != hwnd && IsWindow(previous))
        SendMessage(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return previous;
}

BOOL ReleaseCapture() {
    InputState& s = I();
    const HWND previous = s.capture;
    // Cleared before sending, so a handler that calls ReleaseCapture again finds no holder and the
    // messages don't recurse.
    s.capture = nullptr;
    if (previous && IsWindow(previous))
        SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return I().capture; }

UINT GetDoubleClickTime() { return kDoubleClickMs; }
