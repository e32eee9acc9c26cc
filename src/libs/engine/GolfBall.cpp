#include "interfaces/GolfBall.h"

#include <cmath>

#include "interfaces/PlayerRecords.h"
#include "libs/engine/SwingModel.h"
#include "platform/Clock.h"

CGolfBall::CGolfBall(CPlayer* player, bool, bool) : m_Player(player) {
    if (player)
        m_EndPosition = *player->GetBallPosition();
}

CGolfBall::~CGolfBall() = default;

Position CGolfBall::GetPosition() {
    if (!IsInFlight())
        return m_EndPosition;
    Position position(m_Flight.PointAt(static_cast<float>(GetTickCount() - m_LaunchTick)));
    position.SetAttributes(0);
    return position;
}

void CGolfBall::BallMove(const Position* position, bool) {
    if (!position)
        return;
    m_Flying = false;
    m_EndPosition = *position;
    ++m_LastRequestedPosition;
}

void CGolfBall::WaitForBall() {
    // The flight is over at once: the ball lies at its end.
    m_Flying = false;
}

float CGolfBall::ClubDistanceTest(int club, int, bool) {
    return m_Player ? engine::FullCarry(m_Player, club) : 0.0f;
}

void CGolfBall::Launch(const CBallFlight& flight, const Position& end) {
    m_Flight = flight;
    m_EndPosition = end;
    m_LaunchTick = GetTickCount();
    m_Flying = flight.GetLastValidIndex() >= 0 && flight.Duration() > 0.0f;
}

bool CGolfBall::IsInFlight() {
    if (m_Flying && static_cast<float>(GetTickCount() - m_LaunchTick) >= m_Flight.Duration())
        m_Flying = false;
    return m_Flying;
}
