#pragma once
// What SDL reports, as the Windows input the program expects: virtual-key codes for SDL
// keys, mouse messages for SDL buttons, and a game controller as the joystick state of a
// console-style pad. Pure functions, the same for every window.
#include <SDL.h>

#include "platform/Joystick.h"
#include "platform/Messages.h"

namespace platform::sdl {

// The virtual-key code of an SDL key, 0 for a key the program has no code for. Letters,
// digits and punctuation go by the character the keyboard layout gives the key (so a
// French layout's A key is 'A', as on Windows); a key whose character has no code goes by
// its place on a US keyboard. With NumLock off the keypad gives the movement keys.
int VirtualKeyOf(SDL_Keycode key, SDL_Scancode scancode, bool numLock);

// The mouse message of an SDL button press or release; a press that SDL counts as the
// second (fourth, ...) click in a row is the double-click message. 0 for buttons other than
// left, right and middle.
UINT MouseMessageOf(Uint8 button, bool down, int clicks);

// A game controller's buttons and axes as SDL reports them.
struct CPadState {
    bool Buttons[SDL_CONTROLLER_BUTTON_MAX] = {};
    Sint16 Axes[SDL_CONTROLLER_AXIS_MAX] = {};
};

// The pad as the multimedia joystick calls report such a controller: buttons A, B, X, Y,
// left and right shoulder, back, start, left and right stick press as bits 0x1 to 0x200
// (the guide button is not reported); the left stick on X and Y, the right stick on U
// (across) and R (up and down); both triggers on Z (the left one up from the centre, the
// right one down); the direction pad on the hat in hundredths of a degree clockwise from
// up. Axes run from 0 to 65535 with the centre at 32767.
JOYINFOEX JoystickStateOf(const CPadState& pad);

} // namespace platform::sdl
