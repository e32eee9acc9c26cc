#pragma once
// Drives the screens of the real program from a test: the program is started headless, a screen
// is hung under the root, its buttons are found by command id through the animation query
// interface and clicked, and keys are typed, all as real input messages that take the main
// window's road into the shell tree.
#include <optional>
#include <string>
#include <vector>

#include "program/ProgramFixture.h"

class GameLevelShell;
class PlayerControlShell;

namespace vxtest {

class ScreenTest : public ProgramTest {
protected:
    // Starts the program and lets it settle for two frames.
    void SetUp() override;

    // Hangs the screen under the root, which owns it from then on (and enters it).
    template <class T>
    T* Open(T* screen) {
        Root()->AddChild(screen);
        return screen;
    }

    // The control's golfer can be swung at with the mouse: at his ball, the level's HUD lets him
    // aim, its camera allows a swing and his body is drawn.
    static bool IsReadyToSwingOnScreen(GameLevelShell* level, PlayerControlShell* control);
    // The on-screen rectangle of the topmost button with the command id; none when absent.
    std::optional<CRect> ButtonRect(DWORD commandId) const;
    // Moves to the button's centre and clicks it (press, release); false when there is none.
    bool ClickButton(DWORD commandId);
    void MoveMouse(POINT point);
    void Click(POINT point);
    // A right-button drag: press at from, moves in steps to to (the button held), release there.
    void RightDrag(POINT from, POINT to, int steps);
    // The mouse wheel turned by delta at the point.
    void Wheel(POINT point, SHORT delta);
    // A key pressed and released.
    void PressKey(int virtualKey);
    // The characters, one WM_CHAR each.
    void TypeText(const std::string& text);
    // The interface sounds the program played so far.
    std::vector<int> InterfaceSoundsPlayed() const;
    void ClearSounds();
};

} // namespace vxtest
