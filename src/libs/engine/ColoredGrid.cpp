#include "interfaces/ColoredGrid.h"

#include <cmath>

#include "interfaces/GameManager.h"
#include "interfaces/GolfBall.h"
#include "interfaces/GolfKernel.h"
#include "libs/engine/GolfGame.h"
#include "libs/engine/SceneDraw.h"
#include "libs/engine/WorldDraw.h"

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

constexpr float GridHalfWidth = 15.0f * 36.0f; // inches: a green's size

ColoredGrid::ColoredGrid() {
    // Drawn on the ground, under the golfers and the ball, in the round's view.
    m_SortOrder = static_cast<SortOrder>(32);
    m_DrawLayer = DrawLayer_Round;
}

ColoredGrid::~ColoredGrid() = default;

void ColoredGrid::SetGreenCentre(const APosition& centre) {
    m_Centre[0] = centre.x;
    m_Centre[1] = centre.y;
    m_Centre[2] = centre.z;
    m_HasCentre = 1;
    Touch(true);
}

bool ColoredGrid::NextFrame(float) {
    // The ball of the game and golfer the switches name, when a game of the round has them.
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CGameManager* games = kernel ? kernel->GameManager() : nullptr;
    CGolfGame* game = games ? games->GetGame(GetGameID()) : nullptr;
    if (CGameGolfer* golfer = game ? game->GetGolfer(GetPlayerID()) : nullptr) {
        m_Position = *golfer->Player->GetBallPosition();
        if (!m_HasCentre || !golfer->Player->GetBallPosition()->OnGreen())
            SetGreenCentre(game->PinPosition());
    }
    const bool show = IsShown(m_Position);
    if (show == Animate::IsShown())
        return false;
    if (show)
        Show();
    else
        Hide();
    return true;
}

CRect& ColoredGrid::Draw(Animator*) {
    // The grid itself is drawn with the round's scene (engine::DrawGreenGrid); its square here is
    // where that scene shows the green, else where the renderer projects it.
    const APosition centre(m_Centre[0], m_Centre[1], m_Centre[2]);
    m_DrawnRect = CRect(0, 0, 0, 0);
    if (!m_HasCentre) {
    } else if (const std::optional<engine::CSceneProjection> view = engine::GetRoundViewProjection()) {
        platform::DrawPoint at;
        const float half = GridHalfWidth * view->Scale();
        if (view->ToScreen(centre, at))
            m_DrawnRect = CRect(static_cast<int>(std::floor(at.X - half)), static_cast<int>(std::floor(at.Y - half)),
                                static_cast<int>(std::ceil(at.X + half)), static_cast<int>(std::ceil(at.Y + half)));
    } else {
        m_DrawnRect = engine::ProjectBox(centre, GridHalfWidth, 0.0f);
    }
    m_WasDrawn = true;
    m_Changed = 0;
    return m_DrawnRect;
}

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
    case GridShow_Auto:
        shown = s.Visible && (!s.ForGreen || ball.OnGreen());
        break;
    default:
        shown = false;
        break;
    }
    return s.Toggled ? !shown : shown;
}
