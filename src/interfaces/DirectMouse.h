#pragma once
// The display wrapper library's input classes: GlobalDirectMouseC, whose construction sets up
// the library's mouse and joystick input, and MouseC, a mouse state.
#include "platform/WinTypes.h"

class GlobalDirectMouseC {
public:
    GlobalDirectMouseC();
    ~GlobalDirectMouseC();
    GlobalDirectMouseC(const GlobalDirectMouseC&) = delete;
    GlobalDirectMouseC& operator=(const GlobalDirectMouseC&) { return *this; }

    static bool IsJoyStickConnected();
    // True when the joystick is a gamepad of the console family.
    static bool IsPadController();

    // Library side: what the input layer reports, and how many input objects are alive.
    static void SetJoystickState(bool connected, bool padController);
    static int GetInstanceCount();
};

class MouseC {
public:
    MouseC() = default;
    MouseC(const MouseC&) = default;
    MouseC& operator=(const MouseC&) = default;

    bool WasMouseButtonPressed() const { return m_ButtonPressed != 0; }

    LONG m_X = 0;
    LONG m_Y = 0;
    LONG m_Wheel = 0;
    DWORD m_ButtonsDown = 0;
    DWORD m_ButtonPressed = 0;
};
