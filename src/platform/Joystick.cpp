#include "platform/Joystick.h"

#include "platform/QueueInternal.h"

namespace {
struct JoystickState {
    bool plugged = false;
    bool pad = false;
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
void SetJoystickState(const JOYINFOEX& state, bool pad) {
    internal::InjectionScope scope;
    if (scope.IsOutermost())
        internal::RecordInput("joy %u %u %u %u %u %u %u %u %u %d", state.dwXpos, state.dwYpos, state.dwZpos,
                              state.dwRpos, state.dwUpos, state.dwVpos, state.dwButtons, state.dwButtonNumber,
                              state.dwPOV, pad ? 1 : 0);
    State().plugged = true;
    State().pad = pad;
    State().info = state;
}
void UnplugJoystick() {
    internal::InjectionScope scope;
    if (scope.IsOutermost())
        internal::RecordInput("unplug");
    State().plugged = false;
    State().pad = false;
}
bool IsJoystickPad() { return State().plugged && State().pad; }
} // namespace platform
