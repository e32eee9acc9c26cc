/*
 * Replays a golfer from packets instead of from local input. OnMessage checks each swing, drop and
 * hole-out packet and files its record for later; the Player steps then work from the front of the
 * record queues. A step whose record or condition is not there yet puts its own state back at the
 * front and is tried again, so play simply waits. m_Ready links the camera to this:
 * OnCameraViewsPlayer sets it, the pre-shot and wait steps hold until it is set, and PlayerSwing
 * clears it once a record has been played.
 */
#include "round/RemotePlayerControl.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "interfaces/Body.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfBall.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Team.h"
#include "interfaces/UtilFunctions.h"

namespace {

constexpr int RemoteLogChannel = 10;
// A swing position this close to the ball is where the ball lies.
constexpr float SwingPositionTolerance = 0.1f;
// The pre-shot step asks the engine to walk the golfer to his ball after this long.
constexpr DWORD AtBallDelay = 3000;
constexpr short Stamp_Preshot = 10;
constexpr int HighestClub = 63;
constexpr int HighestHole = 72;
constexpr int HighestStrokes = 255;

// Each wait for a swing is logged once, whichever remote golfer waits.
bool g_RemoteWaitLogMark = true;

TypedDebugStrings* RemoteLog() {
    return TypedDebugStrings::GetInstance();
}

Position SwingPosition(const SWINGINFO_MSG& swing) {
    return Position(swing.SwingX, swing.SwingY, swing.SwingZ);
}

// Header and consistency are tested before the two ids are read, and the short circuit keeps that
// order. Both ids must match, because a packet for another golfer or another game has to leave
// this control's queues alone.
bool MatchesGolfer(const PacketCore* packet, int gameId, int playerIndex) {
    return packet && packet->GetHeader() && packet->IsConsistent() && static_cast<int>(packet->GetGameID()) == gameId &&
           static_cast<int>(packet->GetPlayerID()) == playerIndex;
}

// A NaN distance compares false with any tolerance, so a bad position let through here would not
// even get the golfer moved in OnCameraViewsPlayer.
bool IsFinitePosition(const Position& position) {
    const APosition location = position.GetLocation();
    return std::isfinite(location.x) && std::isfinite(location.y) && std::isfinite(location.z);
}

} // namespace

RemotePlayerControl::RemotePlayerControl(int gameId, int playerIndex) : PlayerControlShell(gameId, playerIndex) {}

bool RemotePlayerControl::IsUsableSwing(const SWINGINFO_MSG& swing) {
    return std::isfinite(swing.AimAngle) && std::isfinite(swing.SwingX) && std::isfinite(swing.SwingY) &&
           std::isfinite(swing.SwingZ) && swing.Club >= 0 && swing.Club <= HighestClub;
}

// Hole 0 passes here, so a synchronise record may carry it; OnHoleOutPacket adds its own test for
// at least 1.
bool RemotePlayerControl::IsUsableInformation(const PlayerInformation& information) {
    return information.HoleNumber >= 0 && information.HoleNumber <= HighestHole && information.Strokes >= 0 &&
           information.Strokes <= HighestStrokes && IsFinitePosition(information.PlayerPosition) &&
           IsFinitePosition(information.BodyPosition) && IsFinitePosition(information.WaitPosition) &&
           IsFinitePosition(information.FourthPosition);
}

// ---------------------------------------------------------------------------------------
// Packets

bool RemotePlayerControl::OnMessage(MessageInput* input) {
    if (input) {
        PacketCore* packet = reinterpret_cast<PacketCore*>(input->Param);
        // The three packet cases return at once, so the common handler does not see them even when
        // the record is refused. A leaving peer breaks out of the switch instead and goes on to
        // the common handler, as does every other code.
        switch (input->Code) {
        case PKT_HOLEOUT: return OnHoleOutPacket(packet);
        case PKT_SWING: return OnSwingPacket(packet);
        case PKT_DROP: return OnDropPacket(packet);
        case GM_NET_PLAYERLEAVING: OnPlayerLeaving(input); break;
        default: break;
        }
    }
    return PlayerControlShell::OnMessage(input);
}

bool RemotePlayerControl::OnSwingPacket(PacketCore* packet) {
    if (!MatchesGolfer(packet, m_GameId, m_PlayerIndex))
        return false;
    SWINGINFO_MSG swing;
    if (!packet->GetPayload(swing) || !IsUsableSwing(swing)) {
        RemoteLog()->Log(RemoteLogChannel, "RemotePlayerControl::OnSwingPacket(%s): swing record refused\n", Alias());
        return false;
    }
    RequestSwing(swing);
    return true;
}

bool RemotePlayerControl::OnHoleOutPacket(PacketCore* packet) {
    if (!MatchesGolfer(packet, m_GameId, m_PlayerIndex) || packet->GetSubType() != SUB_HOLEOUT)
        return false;
    PlayerInformation information;
    if (!packet->GetPayload(information) || !IsUsableInformation(information) || information.HoleNumber < 1) {
        RemoteLog()->Log(RemoteLogChannel, "RemotePlayerControl::OnHoleOutPacket(%s): hole-out record refused\n", Alias());
        return false;
    }
    RequestHoleOut(information);
    return true;
}

bool RemotePlayerControl::OnDropPacket(PacketCore* packet) {
    if (!MatchesGolfer(packet, m_GameId, m_PlayerIndex))
        return false;
    if (packet->GetSubType() == SUB_DROP_POSITION) {
        Position position;
        if (!packet->GetPayload(position) || !IsFinitePosition(position))
            return false;
        RequestDrop(position);
        return true;
    }
    if (packet->GetSubType() == SUB_CANCEL_DROP) {
        RequestCancelDrop();
        return true;
    }
    return false;
}

bool RemotePlayerControl::OnPlayerLeaving(MessageInput* input) {
    const PacketCore* packet = reinterpret_cast<const PacketCore*>(input ? input->Param : 0);
    std::int32_t id = 0;
    // The size test must come before the copy, which reads four bytes: a packet with only 2 bytes
    // of data is turned away here.
    if (!packet || !packet->GetHeader() || !packet->IsConsistent() || packet->GetDataSize() < sizeof id)
        return false;
    std::memcpy(&id, packet->GetData(), sizeof id);
    PlayerCommand leaving;
    if (!leaving.SelectRemotePlayer(id))
        return false;
    // The reset is skipped for another golfer, and also while a hole-out record is queued, so that
    // PlayerPreshot or PlayerHoleOut can still finish the hole from it.
    if (leaving.GetPlayerId() == m_PlayerIndex && m_HoleOutQueue.empty())
        ResetStates();
    return false;
}

bool RemotePlayerControl::OnCameraViewsPlayer(MessageInput* input) {
    const int* viewed = reinterpret_cast<const int*>(input ? input->Param : 0);
    if (!viewed)
        return false;
    CPlayer* player = m_PlayerCommand.GetPlayer();
    if (*viewed == m_PlayerIndex) {
        // Being viewed is enough for m_Ready, even with no swing queued: a swing that arrives
        // later is then positioned by PlayerSwing itself.
        m_Ready = true;
        // The front swing is only read here, not removed, because PlayerSwing still has to play
        // it. While MustDrop holds, nothing is prepared.
        if (player && !player->MustDrop() && !m_SwingQueue.empty()) {
            const SWINGINFO_MSG& swing = *m_SwingQueue.front();
            const Position position = SwingPosition(swing);
            m_PlayerCommand.ChangeClub(static_cast<DWORD>(swing.Club));
            player->SetShotType(static_cast<ShotTypeE>(swing.ShotType));
            const Position* ball = player->GetBallPosition();
            // A swing 0.05 from the ball leaves golfer and ball where they are; one 0.3 away moves
            // both. With no ball position to compare, they are moved as well.
            if (!ball || position.GetLocation().DistanceFrom(ball->GetLocation()) > SwingPositionTolerance)
                player->MovePlayerAndBallToPosition(&position);
            player->AimAngle(swing.AimAngle, 0);
        }
    }
    PlayerControlShell::OnCameraViewsPlayer(input);
    return false;
}

// ---------------------------------------------------------------------------------------
// Records

void RemotePlayerControl::QueueSynchronize(const PlayerInformation& information) {
    if (!IsUsableInformation(information)) {
        RemoteLog()->Log(RemoteLogChannel, "RemotePlayerControl::QueueSynchronize(%s): record refused\n", Alias());
        return;
    }
    m_SyncQueue.push_back(std::make_unique<PlayerInformation>(information));
}

// Applies the oldest record and reports true, or false on an empty queue, which PlayerShotComplete
// takes as the sign to go on waiting. With no player the record is still consumed.
bool RemotePlayerControl::ProcessSynchronize() {
    if (m_SyncQueue.empty())
        return false;
    const PlayerInformation& record = *m_SyncQueue.front();
    const APosition where = record.PlayerPosition.GetLocation();
    const APosition body = record.BodyPosition.GetLocation();
    const APosition wait = record.WaitPosition.GetLocation();
    RemoteLog()->Log(RemoteLogChannel, "ProcessSynchronize(): %s\n", Alias());
    RemoteLog()->Log(RemoteLogChannel, "\tstate=%d, strokes=%d\n", static_cast<int>(record.State),
                     static_cast<int>(record.Strokes));
    RemoteLog()->Log(RemoteLogChannel, "\tplayerPosition=(%f,%f)\n", static_cast<double>(where.x), static_cast<double>(where.z));
    RemoteLog()->Log(RemoteLogChannel, "\tbodyPosition=(%f,%f)\n", static_cast<double>(body.x), static_cast<double>(body.z));
    RemoteLog()->Log(RemoteLogChannel, "\twaitPosition=(%f,%f)\n", static_cast<double>(wait.x), static_cast<double>(wait.z));
    RemoteLog()->Log(RemoteLogChannel, "\tinHole=%d\n", record.IsInTheHole() ? 1 : 0);
    if (CPlayer* player = m_PlayerCommand.GetPlayer())
        player->SetCurrentInformation(&record, PlayerInfo_Position);
    m_SyncQueue.erase(m_SyncQueue.begin());
    return true;
}

void RemotePlayerControl::ResetStates() {
    m_SwingQueue.clear();
    m_DropQueue.clear();
    if (!m_SyncQueue.empty()) {
        // Records are appended, so the back is the newest. It is moved out first because clear
        // would destroy it. With records A, B and C queued, A and B are dropped and only C is
        // applied.
        std::unique_ptr<PlayerInformation> newest = std::move(m_SyncQueue.back());
        m_SyncQueue.clear();
        if (CPlayer* player = m_PlayerCommand.GetPlayer()) {
            player->SetBaseFlags(newest->BaseFlags);
            player->SetCurrentInformation(newest.get(), 0xFFFF);
        }
    }
    PlayerControlShell::ResetStates();
}

void RemotePlayerControl::CalculateIdealPosition(APosition, bool, bool) {}

// ---------------------------------------------------------------------------------------
// Steps

void RemotePlayerControl::PlayerWaitSwing() {
    if (!m_PlayerCommand.IsViewed())
        return;
    const bool moving = m_PlayerCommand.IsBodyMoving();
    if (g_RemoteWaitLogMark) {
        RemoteLog()->Log(RemoteLogChannel, "RemotePlayerControl::PlayerWaitSwing(%s)\n", Alias());
        RemoteLog()->Log(RemoteLogChannel, "\tbodyMoving=%d, readyToSwing=%d\n", moving ? 1 : 0, m_Ready ? 1 : 0);
        g_RemoteWaitLogMark = false;
    }
    if (moving || !m_Ready) {
        AddStateFront(PCSHELL_WAITSWING);
        return;
    }
    g_RemoteWaitLogMark = true;
    AddStateFront(PCSHELL_SWING);
}

void RemotePlayerControl::PlayerSwing() {
    RemoteLog()->Log(RemoteLogChannel, "RemotePlayerControl::PlayerSwing(%s)\n", Alias());
    // Without the peer's record there is nothing to play yet.
    if (m_SwingQueue.empty()) {
        AddStateFront(PCSHELL_SWING);
        return;
    }
    // Taking the record out of the queue leaves this local as its owner. The player gets only a
    // raw pointer, so the record must live until SetSwing(nullptr) below has withdrawn it.
    std::unique_ptr<SWINGINFO_MSG> swing = std::move(m_SwingQueue.front());
    m_SwingQueue.erase(m_SwingQueue.begin());
    CPlayer* player = m_PlayerCommand.GetPlayer();
    if (player) {
        player->SetSwing(swing.get());
        const Position position = SwingPosition(*swing);
        const Position* current = player->GetPosition();
        // This test is exact, unlike the tolerance in OnCameraViewsPlayer: a swing 0.05 away, left
        // alone there, is corrected here. The aim is set, and body, golfer and ball go to the
        // peer's spot before the swing is made.
        if (!current || current->GetLocation() != position.GetLocation()) {
            player->AimAngle(swing->AimAngle, 0);
            player->UpdateBodyPosition(&position, false, false, true);
            player->UpdatePosition(&position);
            if (CGolfBall* ball = player->GetGolfBall())
                ball->BallMove(&position, true);
        }
    }
    const bool made = m_PlayerCommand.Swing(nullptr);
    // The record is played once: a later swing waits for the peer's next one.
    if (player)
        player->SetSwing(nullptr);
    if (made)
        PlayerControlShell::PlayerSwing();
    else
        AddStateFront(PCSHELL_MISSEDBALL);
    m_Ready = false;
}

void RemotePlayerControl::PlayerPreshot() {
    // Stamped only once per wait, as this step runs again and again while it re-queues itself; a
    // fresh stamp each time would keep the delay from ever passing 3000.
    if (m_Clock.NumStamps(Stamp_Preshot) == 0)
        m_Clock.Stamp(Stamp_Preshot);
    if (m_Clock.LastStamp(Stamp_Preshot) > AtBallDelay)
        m_PlayerCommand.AtBallPosition();
    CPlayer* player = m_PlayerCommand.GetPlayer();
    if (player && !m_HoleOutQueue.empty()) {
        const PlayerInformation& record = *m_HoleOutQueue.front();
        const int hole = player->RunningHoleNumber(-1);
        const int strokes = player->GetStrokesThisHole();
        // The record may arrive before the strokes it counts have been replayed. With a record for
        // hole 4 and 3 strokes, a golfer on 2 strokes stays in pre-shot for his next swing; at 3
        // he goes to the hole-out step.
        if (hole == record.HoleNumber && strokes >= record.Strokes) {
            RemoteLog()->Log(RemoteLogChannel, "RemotePlayerControl::PlayerPreshot(): handle hole out packet\n");
            RemoteLog()->Log(RemoteLogChannel, "\t\thole=%d, requestedHole=%d, strokes=%d, requestedStrokes=%d\n", hole,
                             static_cast<int>(record.HoleNumber), strokes, static_cast<int>(record.Strokes));
            AddStateFront(PCSHELL_HOLEOUT);
            return;
        }
    }
    if (m_Ready) {
        m_Clock.ClearStamps(Stamp_Preshot);
        PlayerControlShell::PlayerPreshot();
    } else {
        AddStateFront(PCSHELL_PRESHOT);
    }
}

void RemotePlayerControl::PlayerShotComplete() {
    CSystemCommand system;
    if (system.IsReadyPlayAllowed() && m_GameCommand.GetNumLocalHumans() == 1) {
        // Under ready play the local human does not wait for the peer's record.
        m_SyncQueue.clear();
        AddStateFront(PCSHELL_BALLATREST);
        return;
    }
    AddStateFront(ProcessSynchronize() ? PCSHELL_BALLATREST : PCSHELL_SHOTCOMPLETE);
}

void RemotePlayerControl::PlayerHoleOut() {
    CPlayer* player = m_PlayerCommand.GetPlayer();
    CSystemCommand system;
    CGameSettings* settings = system.GetGameSettings();
    const bool skills = settings && settings->TypeOfPlay() == TypeOfPlay_SkillsCompetition;
    // A quitter goes straight to the common step, before any record is asked for, since otherwise
    // an empty queue would hold the hole open.
    if (player && player->IsQuitter()) {
        RemoteLog()->Log(RemoteLogChannel, "\t%s is quitter\n", Alias());
        PlayerControlShell::PlayerHoleOut();
        return;
    }
    if (!m_HoleOutQueue.empty()) {
        RemoteLog()->Log(RemoteLogChannel, "RemotePlayerControl::PlayerHoleOut (%s): hole=%d", Alias(),
                         m_GameCommand.GetHoleNumber());
        if (IsQueued(PCSHELL_FINISHTURN)) {
            RemoteLog()->Log(RemoteLogChannel, "\tremove extra finish turn !!!!!!!!!!!!\n");
            RemoveQueued(PCSHELL_FINISHTURN);
        }
        std::size_t pass = 0;
        while (pass < m_HoleOutQueue.size()) {
            const PlayerInformation& record = *m_HoleOutQueue.front();
            // Without a player the hole counts as 0, below the 1 that OnHoleOutPacket demands, so
            // the record is neither applied nor removed outside a skills competition.
            const int hole = player ? player->RunningHoleNumber(-1) : 0;
            if (player && hole == record.HoleNumber) {
                RemoteLog()->Log(RemoteLogChannel, "\t%s requestedHoleOut=%d", Alias(), static_cast<int>(record.HoleNumber));
                player->SetBaseFlags(record.BaseFlags);
                player->SetCurrentInformation(&record, 95);
                if (CTeam* team = player->GetTeam())
                    team->NoteHoleOut();
            }
            // On hole 5 a record for hole 5 has just been applied and goes, one for hole 4 goes
            // unapplied, and one for hole 6 stays queued. A skills competition removes them
            // whatever the hole. Each round either shortens the queue or raises pass, which ends
            // the loop.
            if (hole >= record.HoleNumber || skills) {
                RemoteLog()->Log(RemoteLogChannel, "\tremove sync for hole=%d\n", static_cast<int>(record.HoleNumber));
                m_HoleOutQueue.erase(m_HoleOutQueue.begin());
            } else {
                ++pass;
            }
        }
        PlayerControlShell::PlayerHoleOut();
        return;
    }
    if (player && !skills)
        player->SetFinishedTurn(false);
    AddStateFront(PCSHELL_HOLEOUT);
}

void RemotePlayerControl::PlayerDropBall() {
    RemoteLog()->Log(RemoteLogChannel, "RemotePlayerControl::PlayerDropBall(%s)\n", Alias());
    // The peer's drop position comes with its packet; until then the drop waits.
    if (m_DropQueue.empty()) {
        AddStateFront(PCSHELL_DROPBALL);
        return;
    }
    // The body moves while the queued position can still be read; the common step uses it up.
    Position position(*m_DropQueue.front());
    m_PlayerCommand.MoveBody(&position, false);
    // The common step takes the queued position as the drop position and frees it.
    PlayerControlShell::PlayerDropBall();
}

void RemotePlayerControl::PlayerIdle() {
    // With a pre-shot step queued, a draw below 80 skips the common idle step. Without one the
    // first test fails and no random number is drawn.
    if (IsQueued(PCSHELL_PRESHOT) && random(100) < 80)
        return;
    PlayerControlShell::PlayerIdle();
}

void RemotePlayerControl::PlayerConcedesHole() {
    // Reset first, so that no swing or drop still queued is replayed after the hole is given up.
    // The qualified call runs this class's version even if a derived class overrides it.
    RemotePlayerControl::ResetStates();
    PlayerControlShell::PlayerConcedesHole();
}

void RemotePlayerControl::PlayerTakeMulligan() {
    RemoveQueued(PCSHELL_WAITDROP);
    PlayerControlShell::PlayerTakeMulligan();
}

void RemotePlayerControl::PlayerMissedBall() {
    PlayerMissedBallOnceIdle();
}

void RemotePlayerControl::PlayerFinishTurn() {
    CPlayer* player = m_PlayerCommand.GetPlayer();
    RemoteLog()->Log(RemoteLogChannel, "RemotePlayerControl::PlayerFinishTurn (%s) strokes=%d\n", Alias(),
                     player ? player->GetStrokesThisHole() : 0);
    PlayerControlShell::PlayerFinishTurn();
}
