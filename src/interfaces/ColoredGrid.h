#pragma once
// The coloured grid laid over the green to show its slopes. Round flow and the options switch
// it through its static members; the engine draws it on the animation layer.
#include "interfaces/Position.h"
#include "platform/WinTypes.h"

// When the grid shows (the game options' grid setting).
enum GridShowE : int {
    GridShow_Never = 0,
    GridShow_OnGreen = 1, // while the viewed golfer's ball is on the green
    GridShow_Always = 2,
};

class ColoredGrid {
public:
    ColoredGrid() = default;
    ColoredGrid(const ColoredGrid&) = default;
    ColoredGrid& operator=(const ColoredGrid&) = default;
    virtual ~ColoredGrid();

    // The grid of the game and golfer shown: visible, and visible for the golfer's green.
    static void SetVisible(bool visible, bool forGreen);
    static void SetGameID(int game);
    static void SetPlayerID(int player);
    // The user's switch: turns the grid off when it shows, on when it does not; answers
    // whether it shows now.
    static bool Toggle();
    // Forgets the user's switch.
    static void ResetToggle();
    static void SetShowState(GridShowE state);

    // Engine side: whether the grid shows for a ball at the position.
    static bool IsShown(const Position& ball);
    static GridShowE GetShowState();
    static int GetGameID();
    static int GetPlayerID();

private:
    DWORD m_Word1 = 0;
    Position m_Position;
    DWORD m_Words2[4] = {};
    WORD m_Shorts[4] = {};
    DWORD m_Words3[3] = {};
};
