#include "round/CaddieShell.h"

#include "interfaces/Body.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/UtilFunctions.h"

namespace {

// The program-wide caddie switch (nothing turns it on) and the one caddie body.
bool g_CaddieOn = false;
BodyC* g_CaddieBody = nullptr;

} // namespace

bool CaddieShell::IsCaddieOn() {
    return g_CaddieOn;
}

BodyC* CaddieShell::GetCaddieBody() {
    return g_CaddieBody;
}

CaddieShell::CaddieShell(int gameId, int playerIndex) {
    m_PlayerCommand.Select(gameId, playerIndex);
    g_CaddieBody = nullptr;
}

// The body would be made here while the switch is on; it never is.
void CaddieShell::Enter() {
    CGolfShell::Enter();
}

unsigned CaddieShell::Process() {
    switch (m_State) {
    case CADDIE_STARTHOLE:
    case CADDIE_NEWTURN:
        PlaceBesideBall();
        break;
    case CADDIE_STATE103:
        break;
    default:
        Idle();
        break;
    }
    return CGolfShell::Process();
}

void CaddieShell::PlaceBesideBall() {
    if (!g_CaddieBody)
        return;
    APosition ball;
    m_PlayerCommand.GetBallPosition(ball);
    ball.x += 100.0f;
    ball.z += 50.0f;
    CPlayer* player = m_PlayerCommand.GetPlayer();
    g_CaddieBody->MoveGolfer(&ball, player ? player->AimAngle() : 0.0f, true, true);
}

void CaddieShell::Idle() {
    if (!g_CaddieBody || m_Clock.LastStamp(0) <= 3000)
        return;
    m_Clock.Stamp(0);
    g_CaddieBody->SetUpdatable(new BodyMotion(g_CaddieBody, random(100), false), false);
}
