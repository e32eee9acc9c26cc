/*
 * Plays a computer golfer's swing through KavrelSwing, after addressing the ball and waiting for
 * the body to be idle; a golfer not in view is holed out without a swing.
 */
#include "round/KavrelPlayerControl.h"

#include "interfaces/Body.h"

KavrelPlayerControl::KavrelPlayerControl(int gameId, int playerIndex) : ComputerPlayerControl(gameId, playerIndex) {}

void KavrelPlayerControl::PlayerSwing() {
    if (HoldForQuitQuestion(PCSHELL_SWING, true))
        return;
    RemoveQueued(PCSHELL_IDLE);
    if (!m_PlayerCommand.IsViewed()) {
        PlayerHoleOut();
        return;
    }
    CPlayer* player = m_PlayerCommand.GetPlayer();
    const Position* ball = player ? player->GetBallPosition() : nullptr;
    // A ball already in the hole skips the swing but still goes through the base step below.
    if (!ball || !ball->IsThis(Lie_InTheHole)) {
        PlayerAddressBall();
        if (BodyC* body = player ? player->GetBody() : nullptr)
            body->WaitForIdle();
        if (!m_PlayerCommand.KavrelSwing(this)) {
            // A failed swing puts the pre-shot step first and ends here, without the base step.
            AddStateFront(PCSHELL_PRESHOT);
            return;
        }
    }
    PlayerControlShell::PlayerSwing();
}
