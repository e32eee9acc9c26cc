#pragma once
// The multimedia joystick calls. A backend with a game controller feeds the state; without one
// joystick 1 reports itself unplugged, as Windows does with nothing attached.
#include "platform/WinTypes.h"

constexpr UINT JOYSTICKID1 = 0;
constexpr UINT JOYERR_NOERROR = 0;
constexpr UINT JOYERR_PARMS = 165;
constexpr UINT JOYERR_UNPLUGGED = 167;
constexpr DWORD JOY_RETURNX = 0x01;
constexpr DWORD JOY_RETURNY = 0x02;
constexpr DWORD JOY_RETURNZ = 0x04;
constexpr DWORD JOY_RETURNR = 0x08;
constexpr DWORD JOY_RETURNU = 0x10;
constexpr DWORD JOY_RETURNV = 0x20;
constexpr DWORD JOY_RETURNPOV = 0x40;
constexpr DWORD JOY_RETURNBUTTONS = 0x80;
constexpr DWORD JOY_RETURNALL = 0xFF;
constexpr DWORD JOY_POVCENTERED = 0xFFFF;

// The joystick state that joyGetPosEx fills; axes run from 0 to 65535, centre 32767.
struct JOYINFOEX {
    DWORD dwSize = sizeof(JOYINFOEX);
    DWORD dwFlags = 0;
    DWORD dwXpos = 0;
    DWORD dwYpos = 0;
    DWORD dwZpos = 0;
    DWORD dwRpos = 0;
    DWORD dwUpos = 0;
    DWORD dwVpos = 0;
    DWORD dwButtons = 0;
    DWORD dwButtonNumber = 0;
    DWORD dwPOV = 0;
    DWORD dwReserved1 = 0;
    DWORD dwReserved2 = 0;
};

UINT joyGetNumDevs();
UINT joyGetPosEx(UINT joystickId, JOYINFOEX* info);

namespace platform {
// Plugs joystick 1 in with the given state (a backend's controller, or a test). pad says the
// joystick is a console-style game pad (ten buttons, the triggers on the Z axis, the right
// stick on U and R), as a game controller reports itself through these calls.
void SetJoystickState(const JOYINFOEX& state, bool pad = false);
void UnplugJoystick();
// Whether joystick 1 is plugged in and is a console-style game pad.
bool IsJoystickPad();
} // namespace platform
