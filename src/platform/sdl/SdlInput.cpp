/*
 * Turns what SDL reports into Windows terms: a key into a virtual-key code, a button event into a
 * mouse message, a controller into a JOYINFOEX. Nothing is kept between calls, so a result depends
 * on the arguments alone. A key goes through a chain of lookups, from the character the layout
 * gives it down to its physical place, and the first answer other than 0 wins. In each lookup 0
 * means "not mine", so a new table must keep 0 for keys it doesn't know.
 */
#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <iterator>

namespace platform::sdl {

namespace {

// The OEM code of a punctuation character, as a US layout places it; 0 for none.
int OemKeyOf(SDL_Keycode key) {
    switch (key) {
    case SDLK_SEMICOLON: return VK_OEM_1;
    // Plus and equals sit on one US key, which has a single Windows code, so both characters lead
    // to it.
    case SDLK_EQUALS:
    case SDLK_PLUS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    default: return 0;
    }
}

// Looks up the keypad keys whose meaning NumLock changes: SDLK_KP_7 gives VK_NUMPAD7 with it on
// and VK_HOME with it off. The keypad's Enter and its four operators mean the same either way and
// are left to NamedKeyOf.
int KeypadKeyOf(SDL_Keycode key, bool numLock) {
    struct Pad {
        SDL_Keycode key;
        int withNumLock;
        int without;
    };
    static constexpr Pad pads[] = {
        {SDLK_KP_0, VK_NUMPAD0, VK_INSERT}, {SDLK_KP_1, VK_NUMPAD1, VK_END},   {SDLK_KP_2, VK_NUMPAD2, VK_DOWN},
        {SDLK_KP_3, VK_NUMPAD3, VK_NEXT},   {SDLK_KP_4, VK_NUMPAD4, VK_LEFT},  {SDLK_KP_5, VK_NUMPAD5, VK_CLEAR},
        {SDLK_KP_6, VK_NUMPAD6, VK_RIGHT},  {SDLK_KP_7, VK_NUMPAD7, VK_HOME},  {SDLK_KP_8, VK_NUMPAD8, VK_UP},
        {SDLK_KP_9, VK_NUMPAD9, VK_PRIOR},  {SDLK_KP_PERIOD, VK_DECIMAL, VK_DELETE},
    };
    for (const Pad& p : pads)
        if (p.key == key)
            return numLock ? p.withNumLock : p.without;
    return 0;
}

int NamedKeyOf(SDL_Keycode key) {
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK_F1 + static_cast<int>(key - SDLK_F1);
    // SDL numbers F13 to F24 in a block apart from F1 to F12, while the Windows codes run on
    // without a gap. SDLK_F15 is 2 past SDLK_F13, so it gives VK_F1 + 14, which is VK_F15.
    if (key >= SDLK_F13 && key <= SDLK_F24)
        return VK_F1 + 12 + static_cast<int>(key - SDLK_F13);
    switch (key) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDLK_SCROLLLOCK: return VK_SCROLL;
    case SDLK_PRINTSCREEN: return VK_SNAPSHOT;
    case SDLK_PAUSE: return VK_PAUSE;
    // Left and right modifiers keep their own codes; the side-neutral VK_SHIFT, VK_CONTROL and
    // VK_MENU are not given here.
    case SDLK_LSHIFT: return VK_LSHIFT;
    case SDLK_RSHIFT: return VK_RSHIFT;
    case SDLK_LCTRL: return VK_LCONTROL;
    case SDLK_RCTRL: return VK_RCONTROL;
    case SDLK_LALT: return VK_LMENU;
    case SDLK_RALT:
    case SDLK_MODE: return VK_RMENU; // AltGr
    case SDLK_LGUI: return VK_LWIN;
    case SDLK_RGUI: return VK_RWIN;
    case SDLK_APPLICATION: return VK_APPS;
    case SDLK_HELP: return VK_HELP;
    case SDLK_CLEAR: return VK_CLEAR;
    case SDLK_SELECT: return VK_SELECT;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PLUS: return VK_ADD;
    default: return 0;
    }
}

// A key by its place on a US keyboard.
int PlaceKeyOf(SDL_Scancode scancode) {
    // Scancodes A to Z follow one another in alphabetical order, not in the order of the
    // keyboard's rows, so the offset from A is the letter.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (scancode - SDL_SCANCODE_A);
    // The scancode of 0 comes after that of 9, not before 1, so 0 needs its own case below.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + (scancode - SDL_SCANCODE_1);
    switch (scancode) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_SEMICOLON: return VK_OEM_1;
    case SDL_SCANCODE_EQUALS: return VK_OEM_PLUS;
    case SDL_SCANCODE_COMMA: return VK_OEM_COMMA;
    case SDL_SCANCODE_MINUS: return VK_OEM_MINUS;
    case SDL_SCANCODE_PERIOD: return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH: return VK_OEM_2;
    case SDL_SCANCODE_GRAVE: return VK_OEM_3;
    case SDL_SCANCODE_LEFTBRACKET: return VK_OEM_4;
    // Keyboards with the ISO layout have the second of these in place of the US backslash key.
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSHASH: return VK_OEM_5;
    case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_6;
    case SDL_SCANCODE_APOSTROPHE: return VK_OEM_7;
    default: return 0;
    }
}

// Moves SDL's range of -32768 to 32767 up by 32767: the centre 0 gives 32767 and a full 32767
// gives 65534. The lowest value, -32768, would come out as -1 and wrap to a huge DWORD, so it is
// clamped to 0.
DWORD Axis(int value) { return static_cast<DWORD>(std::clamp(value + 32767, 0, 65535)); }

} // namespace

// The scancode is asked last on purpose. Asked first, the A key of a French layout would come out
// as 'Q', the letter at that place on a US keyboard.
int VirtualKeyOf(SDL_Keycode key, SDL_Scancode scancode, bool numLock) {
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + static_cast<int>(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + static_cast<int>(key - SDLK_0);
    if (const int vk = KeypadKeyOf(key, numLock))
        return vk;
    if (const int vk = NamedKeyOf(key))
        return vk;
    if (const int vk = OemKeyOf(key))
        return vk;
    // Reached by characters without a code above. The first digit key of a French layout gives an
    // ampersand, so its place decides and it becomes '1'.
    return PlaceKeyOf(scancode);
}

UINT MouseMessageOf(Uint8 button, bool down, int clicks) {
    // Click counts 1, 2, 3, 4 give press, double click, press, double click. A release gives the
    // button-up message whatever its count.
    const bool second = down && clicks >= 2 && clicks % 2 == 0;
    switch (button) {
    case SDL_BUTTON_LEFT: return !down ? WM_LBUTTONUP : second ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    case SDL_BUTTON_RIGHT: return !down ? WM_RBUTTONUP : second ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
    case SDL_BUTTON_MIDDLE: return !down ? WM_MBUTTONUP : second ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
    default: return 0;
    }
}

JOYINFOEX JoystickStateOf(const CPadState& pad) {
    // The place in this table is the bit number: the left shoulder at index 4 is bit 0x10.
    // Reordering it changes which button the program sees.
    static constexpr SDL_GameControllerButton order[] = {
        SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y,         SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
        SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_LEFTSTICK,
        SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    };
    JOYINFOEX info;
    info.dwFlags = JOY_RETURNALL;
    for (std::size_t i = 0; i < std::size(order); ++i)
        if (pad.Buttons[order[i]]) {
            info.dwButtons |= DWORD{1} << i;
            ++info.dwButtonNumber;
        }
    info.dwXpos = Axis(pad.Axes[SDL_CONTROLLER_AXIS_LEFTX]);
    info.dwYpos = Axis(pad.Axes[SDL_CONTROLLER_AXIS_LEFTY]);
    info.dwUpos = Axis(pad.Axes[SDL_CONTROLLER_AXIS_RIGHTX]);
    info.dwRpos = Axis(pad.Axes[SDL_CONTROLLER_AXIS_RIGHTY]);
    // Triggers run from 0 to 32767 and share one axis.
    const int left = std::max<int>(pad.Axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT], 0);
    // Negative readings are raised to 0, so that the difference below stays within -32767 to
    // 32767. The left trigger alone, fully pressed, gives 65534 on Z, the right one alone 0, and
    // both pressed equally cancel out at the centre, 32767.
    const int right = std::max<int>(pad.Axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT], 0);
    info.dwZpos = Axis(left - right);
    info.dwVpos = 0;

    const bool up = pad.Buttons[SDL_CONTROLLER_BUTTON_DPAD_UP];
    const bool down = pad.Buttons[SDL_CONTROLLER_BUTTON_DPAD_DOWN];
    const bool leftPad = pad.Buttons[SDL_CONTROLLER_BUTTON_DPAD_LEFT];
    const bool rightPad = pad.Buttons[SDL_CONTROLLER_BUTTON_DPAD_RIGHT];
    // Opposite directions held together cancel out, so each sum stays within -1 to 1 and the index
    // below within 0 to 8.
    const int dy = (up ? -1 : 0) + (down ? 1 : 0);
    const int dx = (leftPad ? -1 : 0) + (rightPad ? 1 : 0);
    // Directions clockwise from up, indexed by (dy + 1) * 3 + (dx + 1).
    static constexpr DWORD hat[9] = {31500, 0, 4500, 27000, JOY_POVCENTERED, 9000, 22500, 18000, 13500};
    // Up and right give dy = -1 and dx = 1, so index 2 and 4500, which is 45 degrees; nothing held
    // gives index 4, the centred value.
    info.dwPOV = hat[(dy + 1) * 3 + (dx + 1)];
    return info;
}

} // namespace platform::sdl
#endif
