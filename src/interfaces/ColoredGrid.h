#pragma once
// The coloured grid laid over the green to show its slopes. Round flow and the options switch
// it through its static members; it is an animation of the engine's: in an animator it follows
// the ball of the game and golfer shown and hides itself whenever the switches say it is off.
#include "interfaces/Animation.h"
#include "interfaces/GridShow.h"
#include "interfaces/Position.h"
#include "platform/WinTypes.h"


class ColoredGrid : public Animation {
public:
    ColoredGrid();
    // An animation owns its drawing state and is never copied.
    ColoredGrid(const ColoredGrid&) = delete;
    ColoredGrid& operator=(const ColoredGrid&) = delete;
    ~ColoredGrid() override;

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

    // Frame part: the grid's square around the green's centre on screen.
    CRect& Draw(Animator* animator) override;

    // Engine side: whether the grid shows for a ball at the position.
    using Animate::IsShown;
    static bool IsShown(const Position& ball);
    static GridShowE GetShowState();
    static int GetGameID();
    static int GetPlayerID();
    // The ball the grid follows when no game has the switches' golfer, and the green's centre.
    void SetBall(const Position& ball) { m_Position = ball; }
    const Position& GetBall() const { return m_Position; }
    void SetGreenCentre(const APosition& centre);

protected:
    // Follows the ball of the switches' game and golfer and shows or hides the grid for it.
    bool NextFrame(float value) override;

private:
    DWORD m_Word1 = 0;
    Position m_Position;        // the ball followed
    float m_Centre[3] = {};     // the green's centre
    DWORD m_HasCentre = 0;
    WORD m_Shorts[4] = {};
    DWORD m_Words3[3] = {};
};
