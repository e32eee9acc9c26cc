// The tables that turn SDL's keys, buttons and controllers into Windows input.
#ifdef VERDANIX_HAVE_SDL
#include <gtest/gtest.h>

#include <string>

#include "platform/WindowFixture.h"
#include "platform/sdl/SdlInput.h"

using platform::sdl::CPadState;
using platform::sdl::JoystickStateOf;
using platform::sdl::MouseMessageOf;
using platform::sdl::VirtualKeyOf;

// Each row hands VirtualKeyOf a key, its place on the keyboard and the NumLock state. Where key
// and place disagree, as with SDLK_z at SDL_SCANCODE_Y, the key wins if it has a code of its own;
// otherwise the place decides.
TEST(SdlInput, KeysBecomeTheirVirtualKeyCodes) {
    struct Case {
        const char* what;
        SDL_Keycode key;
        // The fallback when the key has no code: 0xE4 gets VK_OEM_7 from SDL_SCANCODE_APOSTROPHE,
        // and 0x0444 gets 'A' from SDL_SCANCODE_A.
        SDL_Scancode scancode;
        // Matters for the keypad's digits and point: SDLK_KP_7 gives VK_NUMPAD7 with it and
        // VK_HOME without, while keypad minus is VK_SUBTRACT even when it is off.
        bool numLock;
        // Zero means no virtual key, the result when neither key nor place has one.
        int vk;
    };
    const Case cases[] = {
        {"letter", SDLK_a, SDL_SCANCODE_A, true, 'A'},
        {"a letter goes by the layout (German Z)", SDLK_z, SDL_SCANCODE_Y, true, 'Z'},
        {"a French layout's A key", SDLK_a, SDL_SCANCODE_Q, true, 'A'},
        {"digit", SDLK_7, SDL_SCANCODE_7, true, '7'},
        {"F1", SDLK_F1, SDL_SCANCODE_F1, true, VK_F1},
        {"F12", SDLK_F12, SDL_SCANCODE_F12, true, VK_F12},
        {"F13", SDLK_F13, SDL_SCANCODE_F13, true, VK_F12 + 1},
        {"return", SDLK_RETURN, SDL_SCANCODE_RETURN, true, VK_RETURN},
        {"keypad enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, true, VK_RETURN},
        {"backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, true, VK_BACK},
        {"delete", SDLK_DELETE, SDL_SCANCODE_DELETE, true, VK_DELETE},
        {"page up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, true, VK_PRIOR},
        {"page down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, true, VK_NEXT},
        {"arrow", SDLK_LEFT, SDL_SCANCODE_LEFT, true, VK_LEFT},
        {"left shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, true, VK_LSHIFT},
        {"right control", SDLK_RCTRL, SDL_SCANCODE_RCTRL, true, VK_RCONTROL},
        {"AltGr", SDLK_RALT, SDL_SCANCODE_RALT, true, VK_RMENU},
        {"left Windows key", SDLK_LGUI, SDL_SCANCODE_LGUI, true, VK_LWIN},
        {"caps lock", SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, true, VK_CAPITAL},
        {"print screen", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, true, VK_SNAPSHOT},
        {"keypad 7 with NumLock", SDLK_KP_7, SDL_SCANCODE_KP_7, true, VK_NUMPAD7},
        {"keypad 7 without NumLock", SDLK_KP_7, SDL_SCANCODE_KP_7, false, VK_HOME},
        {"keypad 0 without NumLock", SDLK_KP_0, SDL_SCANCODE_KP_0, false, VK_INSERT},
        {"keypad point without NumLock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, false, VK_DELETE},
        {"keypad minus", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, false, VK_SUBTRACT},
        {"semicolon", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, true, VK_OEM_1},
        {"a comma goes by the layout (French M key)", SDLK_COMMA, SDL_SCANCODE_M, true, VK_OEM_COMMA},
        {"a character without a code goes by place (German \xc3\xa4)", 0xE4, SDL_SCANCODE_APOSTROPHE, true, VK_OEM_7},
        {"a Cyrillic letter goes by place", 0x0444, SDL_SCANCODE_A, true, 'A'},
        {"unknown key", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, true, 0},
        {"a media key the program has no code for", SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyOf(c.key, c.scancode, c.numLock), c.vk) << c.what;
}

class SdlInputCharacters : public vxtest::PlatformTest {};

// Takes each key from SDL key code to virtual key to typed character, so the table behind
// VirtualKeyOf and the platform's character translation must agree.
TEST_F(SdlInputCharacters, PunctuationKeysTypeTheirCharacterThroughTranslateMessage) {
    // The key code of each punctuation key of a US keyboard is its unshifted character.
    RegisterRecorder();
    const HWND hwnd = MakeWindow();
    // The two strings run in parallel: index i is the same key without and with Shift, as '[' and
    // '{' at 3. Both must keep the same length and order, since the loop runs over plain's size
    // and indexes shifted too.
    const std::string plain = "`-=[]\\;',./";
    const std::string shifted = "~_+{}|:\"<>?";
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // With no scancode to fall back on, the key code alone has to give the virtual key.
        const int vk = VirtualKeyOf(static_cast<SDL_Keycode>(plain[i]), SDL_SCANCODE_UNKNOWN, true);
        for (bool shift : {false, true}) {
            // Shift goes down before the key and up after it, and nothing is pumped until both are
            // released. The character must therefore follow the Shift state in the order of the
            // input, not the state at the time of pumping.
            if (shift)
                platform::InjectKey(VK_SHIFT, true);
            platform::InjectKey(vk, true);
            platform::InjectKey(vk, false);
            if (shift)
                platform::InjectKey(VK_SHIFT, false);
            // Drops what earlier turns recorded, so typed below holds this key press alone.
            ClearLog();
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // TranslateMessage posts WM_CHAR to the queue, and a later turn of this loop
                // fetches and dispatches it.
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
            std::string typed;
            for (const auto& r : Log())
                if (r.hwnd == hwnd && r.message == WM_CHAR)
                    typed += static_cast<char>(r.wParam);
            EXPECT_EQ(typed, std::string(1, shift ? shifted[i] : plain[i])) << "key " << plain[i];
        }
    }
}

TEST(SdlInput, ButtonsBecomeMouseMessagesAndSecondClicksDoubleClicks) {
    struct Case {
        Uint8 button;
        bool down;
        // SDL goes on counting a run of quick clicks; even presses become double clicks and odd
        // ones plain presses, so 3 gives WM_LBUTTONDOWN and 4 WM_LBUTTONDBLCLK. A release ignores
        // the count.
        int clicks;
        // Zero stands for no message, as for the X1 and X2 buttons.
        UINT message;
    };
    const Case cases[] = {
        {SDL_BUTTON_LEFT, true, 1, WM_LBUTTONDOWN},   {SDL_BUTTON_LEFT, true, 2, WM_LBUTTONDBLCLK},
        {SDL_BUTTON_LEFT, true, 3, WM_LBUTTONDOWN},   {SDL_BUTTON_LEFT, true, 4, WM_LBUTTONDBLCLK},
        {SDL_BUTTON_LEFT, false, 2, WM_LBUTTONUP},    {SDL_BUTTON_RIGHT, true, 1, WM_RBUTTONDOWN},
        {SDL_BUTTON_RIGHT, true, 2, WM_RBUTTONDBLCLK}, {SDL_BUTTON_RIGHT, false, 1, WM_RBUTTONUP},
        {SDL_BUTTON_MIDDLE, true, 1, WM_MBUTTONDOWN}, {SDL_BUTTON_MIDDLE, true, 2, WM_MBUTTONDBLCLK},
        {SDL_BUTTON_MIDDLE, false, 1, WM_MBUTTONUP},  {SDL_BUTTON_X1, true, 1, 0},
        {SDL_BUTTON_X2, false, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MouseMessageOf(c.button, c.down, c.clicks), c.message)
            << "button " << int(c.button) << (c.down ? " down" : " up") << " clicks " << c.clicks;
}

TEST(SdlInput, AControllerReadsAsAConsoleStylePad) {
    struct Case {
        const char* what;
        void (*set)(CPadState&);
        // count is how many reported buttons are down, not a button's number: B and start give
        // bits 0x2 and 0x80, so 0x82 and 2.
        DWORD buttons, count, x, y, z, r, u, pov;
    };
    // The middle of an axis. A stick value is shifted up by 32767 and held at zero from below:
    // 32767 becomes 65534, 10000 becomes 42767, and -32768 would be -1 but reads 0. Z is this
    // middle plus the left trigger minus the right, so equal pulls give 32767 again.
    constexpr DWORD C = 32767;
    // dwPOV is a direction in hundredths of a degree clockwise from up: 4500 is up and right,
    // 22500 down and left. Since 0 means up, a centred pad needs this separate value; up and down
    // together give it too.
    constexpr DWORD kCentred = JOY_POVCENTERED;
    const Case cases[] = {
        {"at rest", [](CPadState&) {}, 0, 0, C, C, C, C, C, kCentred},
        {"A", [](CPadState& p) { p.Buttons[SDL_CONTROLLER_BUTTON_A] = true; }, 0x1, 1, C, C, C, C, C, kCentred},
        {"B and start",
         [](CPadState& p) { p.Buttons[SDL_CONTROLLER_BUTTON_B] = p.Buttons[SDL_CONTROLLER_BUTTON_START] = true; },
         0x82, 2, C, C, C, C, C, kCentred},
        {"shoulders and stick presses",
         [](CPadState& p) {
             p.Buttons[SDL_CONTROLLER_BUTTON_LEFTSHOULDER] = p.Buttons[SDL_CONTROLLER_BUTTON_RIGHTSTICK] = true;
         },
         0x210, 2, C, C, C, C, C, kCentred},
        {"the guide button is not reported", [](CPadState& p) { p.Buttons[SDL_CONTROLLER_BUTTON_GUIDE] = true; }, 0,
         0, C, C, C, C, C, kCentred},
        {"left stick right and up",
         [](CPadState& p) {
             p.Axes[SDL_CONTROLLER_AXIS_LEFTX] = 32767;
             p.Axes[SDL_CONTROLLER_AXIS_LEFTY] = -32768;
         },
         0, 0, 65534, 0, C, C, C, kCentred},
        {"right stick on U and R",
         [](CPadState& p) {
             p.Axes[SDL_CONTROLLER_AXIS_RIGHTX] = -32768;
             p.Axes[SDL_CONTROLLER_AXIS_RIGHTY] = 10000;
         },
         0, 0, C, C, C, 42767, 0, kCentred},
        {"left trigger raises Z", [](CPadState& p) { p.Axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] = 32767; }, 0, 0, C, C,
         65534, C, C, kCentred},
        {"right trigger lowers Z", [](CPadState& p) { p.Axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] = 32767; }, 0, 0, C,
         C, 0, C, C, kCentred},
        {"both triggers cancel",
         [](CPadState& p) {
             p.Axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] = p.Axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] = 20000;
         },
         0, 0, C, C, C, C, C, kCentred},
        {"pad up", [](CPadState& p) { p.Buttons[SDL_CONTROLLER_BUTTON_DPAD_UP] = true; }, 0, 0, C, C, C, C, C, 0},
        {"pad up and right",
         [](CPadState& p) { p.Buttons[SDL_CONTROLLER_BUTTON_DPAD_UP] = p.Buttons[SDL_CONTROLLER_BUTTON_DPAD_RIGHT] = true; },
         0, 0, C, C, C, C, C, 4500},
        {"pad down and left",
         [](CPadState& p) { p.Buttons[SDL_CONTROLLER_BUTTON_DPAD_DOWN] = p.Buttons[SDL_CONTROLLER_BUTTON_DPAD_LEFT] = true; },
         0, 0, C, C, C, C, C, 22500},
        {"pad left", [](CPadState& p) { p.Buttons[SDL_CONTROLLER_BUTTON_DPAD_LEFT] = true; }, 0, 0, C, C, C, C, C,
         27000},
        {"pad up and down cancel",
         [](CPadState& p) { p.Buttons[SDL_CONTROLLER_BUTTON_DPAD_UP] = p.Buttons[SDL_CONTROLLER_BUTTON_DPAD_DOWN] = true; },
         0, 0, C, C, C, C, C, kCentred},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh pad for each row, so no button carries over; the row at rest sets nothing and
        // relies on a new CPadState having its sticks centred and its buttons up.
        CPadState pad;
        c.set(pad);
        const JOYINFOEX j = JoystickStateOf(pad);
        EXPECT_EQ(j.dwButtons, c.buttons);
        EXPECT_EQ(j.dwButtonNumber, c.count);
        EXPECT_EQ(j.dwXpos, c.x);
        EXPECT_EQ(j.dwYpos, c.y);
        EXPECT_EQ(j.dwZpos, c.z);
        EXPECT_EQ(j.dwRpos, c.r);
        EXPECT_EQ(j.dwUpos, c.u);
        EXPECT_EQ(j.dwPOV, c.pov);
    }
}

#endif
