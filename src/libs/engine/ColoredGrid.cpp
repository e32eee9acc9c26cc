#include "interfaces/ColoredGrid.h"

namespace {

struct GridSwitches {
    bool Visible = false;
    bool ForGreen = false;
    int Game = 0;
    int Player = 0;
    bool Toggled = false; // the user turned the grid the other way
    GridShowE State = GridShow_OnGreen;
};

GridSwitches& Switches() {
    static GridSwitches switches;
    return switches;
}

} // namespace

ColoredGrid::~ColoredGrid() = default;

void ColoredGrid::SetVisible(bool visible, bool forGreen) {
    Switches().Visible = visible;
    Switches().ForGreen = forGreen;
}

void ColoredGrid::SetGameID(int game) { Switches().Game = game; }
void ColoredGrid::SetPlayerID(int player) { Switches().Player = player; }

bool ColoredGrid::Toggle() {
    Switches().Toggled = !Switches().Toggled;
    // Shown now when it was not shown before the switch (on a green, where it matters).
    Position green;
    green.SetAttributes(Lie_OnGreen);
    return IsShown(green);
}

void ColoredGrid::ResetToggle() { Switches().Toggled = false; }
void ColoredGrid::SetShowState(GridShowE state) { Switches().State = state; }
GridShowE ColoredGrid::GetShowState() { return Switches().State; }
int ColoredGrid::GetGameID() { return Switches().Game; }
int ColoredGrid::GetPlayerID() { return Switches().Player; }

bool ColoredGrid::IsShown(const Position& ball) {
    const GridSwitches& s = Switches();
    bool shown = false;
    switch (s.State) {
    case GridShow_Always:
        shown = s.Visible;
        break;
    case GridShow_OnGreen:
        shown = s.Visible && (!s.ForGreen || ball.OnGreen());
        break;
    default:
        shown = false;
        break;
    }
    return s.Toggled ? !shown : shown;
}
