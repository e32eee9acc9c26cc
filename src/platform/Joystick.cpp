/*
 * Holds the state of joystick 1 in one static record, which a backend or a test fills through
 * SetJoystickState and the program reads through joyGetPosEx. Both setters also write a line for
 * the input recording.
 */
#include "platform/Joystick.h"

#include "platform/QueueInternal.h"

namespace {
struct JoystickState {
    bool plugged = false;
    bool pad = false;
    JOYINFOEX info;
};
JoystickState& JoystickStore() {
    static JoystickState state;
    return state;
}
} // namespace

UINT joyGetNumDevs() { return 16; }

UINT joyGetPosEx(UINT joystickId, JOYINFOEX* info) {
    if (!info || info->dwSize != sizeof(JOYINFOEX))
        return JOYERR_PARMS;
    if (joystickId != JOYSTICKID1 || !JoystickStore().plugged)
        return JOYERR_UNPLUGGED;
    // The whole-struct copy overwrites the caller's flags, so they are kept aside and put back;
    // they do not select fields, and all positions are filled.
    DWORD flags = info->dwFlags;
    *info = JoystickStore().info;
    info->dwSize = sizeof(JOYINFOEX);
    info->dwFlags = flags;
    return JOYERR_NOERROR;
}

namespace platform {
void SetJoystickState(const JOYINFOEX& state, bool pad) {
    internal::InjectionScope scope;
    // Only the outermost injection records, so a nested call adds no second line.
    if (scope.IsOutermost())
        internal::RecordInput("joy %u %u %u %u %u %u %u %u %u %d", state.dwXpos, state.dwYpos, state.dwZpos,
                              state.dwRpos, state.dwUpos, state.dwVpos, state.dwButtons, state.dwButtonNumber,
                              state.dwPOV, pad ? 1 : 0);
    JoystickStore().plugged = true;
    JoystickStore().pad = pad;
    JoystickStore().info = state;
}
void UnplugJoystick() {
    internal::InjectionScope scope;
    if (scope.IsOutermost())
        internal::RecordInput("unplug");
    JoystickStore().plugged = false;
    JoystickStore().pad = false;
}
bool IsJoystickPad() { return JoystickStore().plugged && JoystickStore().pad; }
} // namespace platform
