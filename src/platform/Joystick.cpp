#include "platform/Joystick.h"

namespace {
struct JoystickState {
    bool plugged = false;
    JOYINFOEX info;
};
JoystickState& State() {
    static JoystickState state;
    return state;
}
} // namespace

UINT joyGetNumDevs() { return 16; }

UINT joyGetPosEx(UINT joystickId, JOYINFOEX* info) {
    if (!info || info->dwSize != sizeof(JOYINFOEX))
        return JOYERR_PARMS;
    if (joystickId != JOYSTICKID1 || !State().plugged)
        return JOYERR_UNPLUGGED;
    DWORD flags = info->dwFlags;
    *info = State().info;
    info->dwSize = sizeof(JOYINFOEX);
    info->dwFlags = flags;
    return JOYERR_NOERROR;
}

namespace platform {
void SetJoystickState(const JOYINFOEX& state) {
    State().plugged = true;
    State().info = state;
}
void UnplugJoystick() { State().plugged = false; }
} // namespace platform
