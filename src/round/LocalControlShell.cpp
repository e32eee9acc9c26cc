/*
 * Carries out the turn steps of a golfer controlled on this machine and tells the other machines
 * about them. Most steps run the base class first and then send a packet, so that the packet
 * describes the state after the step. SendSynchronize sends the golfer's whole state and is called
 * when a shot is complete, just before the ball-at-rest step is queued.
 */
#include "round/LocalControlShell.h"

#include "interfaces/Body.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfBall.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/ToolBarCommandId.h"

namespace {

TypedDebugStrings* LocalLog() {
    return TypedDebugStrings::GetInstance();
}

// Without settings the answer is no.
bool LocalInLoadedReplay() {
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    return settings && settings->IsLoadedReplay();
}

} // namespace

LocalControlShell::LocalControlShell(int gameId, int playerIndex) : PlayerControlShell(gameId, playerIndex) {}

// A request to swing has no effect here.
void LocalControlShell::RequestSwing(const SWINGINFO_MSG&) {}

void LocalControlShell::SendRemoteSwing(SWINGINFO_MSG*) {
    LocalLog()->Log(10, "LocalControlShell::SendRemoteSwing(%s)\n", Alias());
    CPlayer* player = m_PlayerCommand.GetPlayer();
    const SWINGINFO_MSG* swing = player ? player->GetSwing() : nullptr;
    if (!swing)
        return; // nothing to tell
    SendPacket(PKT_SWING, PacketFlags_Event, 0, sizeof(SWINGINFO_MSG), swing, true);
}

void LocalControlShell::SendSynchronize() {
    LocalLog()->Log(10, "SendSynchronize(): %s\n", Alias());
    if (!m_PlayerCommand.GetPlayer())
        return; // no golfer, no state to tell
    PlayerInformation information;
    m_PlayerCommand.GetCurrentInformation(&information);
    const int state = m_State;
    // These three states are sent as 0, so the receivers do not see this machine's positioning or
    // shot selection; any other state goes out unchanged.
    information.State =
        (state == PCSHELL_MOVETOPOSITION || state == PCSHELL_MOVEBALLPOSITION || state == PCSHELL_WAITSHOTSELECTION)
            ? 0
            : state;
    LocalLog()->Log(10, "\tstate=%d, strokes=%d\n", static_cast<int>(information.State),
                    static_cast<int>(information.Strokes));
    LocalLog()->Log(10, "\tplayerPosition=(%f,%f)\n", static_cast<double>(information.PlayerPosition.x),
                    static_cast<double>(information.PlayerPosition.z));
    LocalLog()->Log(10, "\tbodyPosition=(%f,%f)\n", static_cast<double>(information.BodyPosition.x),
                    static_cast<double>(information.BodyPosition.z));
    LocalLog()->Log(10, "\twaitPosition=(%f,%f)\n", static_cast<double>(information.WaitPosition.x),
                    static_cast<double>(information.WaitPosition.z));
    LocalLog()->Log(10, "\tinHole=%d\n", information.IsInTheHole() ? 1 : 0);
    SendPacket(PKT_SYNCHRONIZE, PacketFlags_Event, SUB_SYNCHRONIZE, sizeof(PlayerInformation), &information);
    m_Clock.Stamp(5);
}

void LocalControlShell::PlayerStartHole() {
    PlayerControlShell::PlayerStartHole();
    // Motions left from the previous hole must not play on the new one.
    m_MotionQueue.clear();
}

void LocalControlShell::PlayerNewTurn() {
    PlayerControlShell::PlayerNewTurn();
    // A loaded replay shows the round as it was: nobody concedes in it.
    if (m_PlayerCommand.IsPickupSuggested() && !m_PlayerCommand.IsDropRequired() && !LocalInLoadedReplay())
        AddStateFront(PCSHELL_CONCEDE);
}

// The flag says that the question may still be asked. A no clears it; a yes concedes and returns
// with the flag still set.
void LocalControlShell::PlayerConcede() {
    // Asked at most once a hole: a "no" keeps the question away until the next hole.
    if (m_ControlFlags.GetFlag(PCFLAG_CONCEDEPROMPT)) {
        CErrorCommand question;
        if (question.Show(23276, Alias(), MessageBoxStyle_YesNo) == MessageBoxResult_Yes) {
            PlayerControlShell::PlayerConcede();
            return;
        }
    }
    m_ControlFlags.SetFlag(PCFLAG_CONCEDEPROMPT, false);
}

void LocalControlShell::PlayerHoleOut() {
    LocalLog()->Log(10, "LocalControlShell (%s): hole=%d\n", Alias(), m_GameCommand.GetHoleNumber());
    PlayerControlShell::PlayerHoleOut();
    SendPacket(PKT_HOLEOUT_NOTICE, PacketFlags_Event, 0, 0, nullptr);
    // Read after the base class has holed the golfer out, so that the second packet carries the
    // resulting state and not the one before it.
    PlayerInformation information;
    m_PlayerCommand.GetCurrentInformation(&information);
    SendPacket(PKT_HOLEOUT, PacketFlags_Event, SUB_HOLEOUT, sizeof(PlayerInformation), &information);
}

void LocalControlShell::PlayerMissedBall() {
    PlayerMissedBallOnceIdle();
}

// Waits for the body first and then for the ball; either may be missing and is then skipped.
void LocalControlShell::WaitForBodyAndBall() {
    CPlayer* player = m_PlayerCommand.GetPlayer();
    if (!player)
        return;
    if (BodyC* body = player->GetBody())
        body->WaitForIdle();
    if (CGolfBall* ball = player->GetGolfBall())
        ball->WaitForBall();
}

void LocalControlShell::PlayerDropBall() {
    LocalLog()->Log(10, "LocalControlShell::PlayerDropBall(%s)\n", Alias());
    PlayerControlShell::PlayerDropBall();
    CPlayer* player = m_PlayerCommand.GetPlayer();
    // The body's position is read after the drop, so it is the new one. Without a golfer nothing
    // is sent.
    if (const Position* body = player ? player->GetBodyPosition() : nullptr)
        SendPacket(PKT_DROP, PacketFlags_Event, SUB_DROP_POSITION, sizeof(Position), body);
    WaitForBodyAndBall();
}

void LocalControlShell::PlayerCancelDrop() {
    PlayerControlShell::PlayerCancelDrop();
    SendPacket(PKT_DROP, PacketFlags_Event, SUB_CANCEL_DROP, 0, nullptr);
}

void LocalControlShell::PlayerBallAtRest() {
    // The gimme is sent as the toolbar's command, before the base class goes on with the turn.
    if (m_PlayerCommand.IsGimmieAvailable()) {
        const std::int32_t command = ToolBarCommand_TakeGimme;
        SendPacket(PKT_COMMAND, PacketFlags_Event, 0, sizeof(command), &command, true);
    }
    PlayerControlShell::PlayerBallAtRest();
}

void LocalControlShell::PlayerShotComplete() {
    // The state is sent while the finished shot is still the current step; the ball-at-rest step
    // is queued only afterwards.
    SendSynchronize();
    AddStateFront(PCSHELL_BALLATREST);
}
