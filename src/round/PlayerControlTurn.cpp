// The steps of a golfer's hole and turn: start of the hole, waiting, the new turn, pre-shot,
// the swing's common part, the ball's flight, ball at rest, post-shot, the end of the turn,
// hole-out, gimmes, mulligans, concessions, synchronising, aiming, the practice swing and
// replays.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/AppShell.h"
#include "ingame/InterfaceControlShell.h"
#include "interfaces/AIAbility.h"
#include "interfaces/Body.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfBall.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/Team.h"
#include "interfaces/ToolBarCommandId.h"
#include "platform/Input.h"
#include "platform/Messages.h"
#include "round/CaddieShell.h"
#include "round/GameLevelShell.h"
#include "round/HoleLoadTestsRunning.h"
#include "round/PlayerControlShell.h"
#include "shell/ProgramCursor.h"

// While this is 1 or more, PlayerIdle returns at once, so golfers start neither queued nor ambient
// motions.
std::int32_t HoleLoadTestsRunning = 0;

namespace {

// May give null, so callers test the result before using it.
CGameSettings* TurnSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

TypedDebugStrings* TurnLog() {
    return TypedDebugStrings::GetInstance();
}

// The camera default view at the first pre-shot of a loaded game: once per program run.
bool g_LoadedGameViewTaken = false;

// The separator goes before each field, so a line begins with its bare tag, as in
// SWING:::name:::3. The field text isn't escaped; a name that contains ::: would read as two
// fields.
void AddTelemetryField(std::string& line, const std::string& field) {
    line += ":::";
    line += field;
}

// The largest float prints as 39 digits; with a sign, the point and three decimals that makes 44
// characters, so 64 bytes hold any finite value and its terminator.
std::string Fixed3(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.3f", static_cast<double>(value));
    return buffer;
}

// A field of the swing record by byte offset (little-endian).
template <class T>
T SwingField(const SWINGINFO_MSG& swing, std::size_t offset) {
    // Copying the bytes avoids a misaligned or wrongly typed read. Nothing checks the range: the
    // caller must keep offset + sizeof(T) inside the record, and T must be trivially copyable.
    T value{};
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(&swing) + offset, sizeof(T));
    return value;
}
} // namespace

// ---------------------------------------------------------------------------------------
// Telemetry

std::string PlayerControlShell::MakeSwingLine(CPlayer* player) {
    // The line always ends in a newline and is cut short where data is missing: the bare tag
    // without a player, tag and name without a recorded swing.
    std::string line = "SWING";
    if (!player)
        return line + "\n";
    AddTelemetryField(line, player->GetName());
    if (const SWINGINFO_MSG* swing = player->GetLastSwing()) {
        // Fields are told apart only by their place in the line, and that order isn't the order of
        // the offsets. Moving an entry here or in the list below changes what a reader of the log
        // gets in that column.
        AddTelemetryField(line, std::to_string(SwingField<std::int32_t>(*swing, 0x6C)));
        AddTelemetryField(line, Fixed3(SwingField<float>(*swing, 0x58)));
        AddTelemetryField(line, std::to_string(SwingField<std::int32_t>(*swing, 0x5C)));
        for (std::size_t offset : {0x68, 0x3C, 0x40, 0x44, 0x48, 0x4C, 0x50, 0x54, 0x60, 0x64, 0x70, 0x74})
            AddTelemetryField(line, Fixed3(SwingField<float>(*swing, offset)));
    }
    return line + "\n";
}

std::string PlayerControlShell::MakeShotLine(CPlayer* player) {
    std::string line = "SHOT";
    if (!player)
        return line + "\n";
    AddTelemetryField(line, player->GetName());
    AddTelemetryField(line, std::to_string(player->RunningHoleNumber(-1)));
    AddTelemetryField(line, std::to_string(player->GetStrokesThisHole()));
    AddTelemetryField(line, std::to_string(player->GetLastClub()));
    AddTelemetryField(line, std::to_string(static_cast<int>(player->GetShotType())));
    AddTelemetryField(line, Fixed3(player->AimAngle()));
    // These six floats are logged as whole numbers with the fraction cut toward zero: 12.9 becomes
    // 12 and -12.9 becomes -12. Without a recorded swing the line ends after the aim angle.
    if (const SWINGINFO_MSG* swing = player->GetLastSwing())
        for (std::size_t offset : {0x24, 0x28, 0x2C, 0x30, 0x34, 0x38})
            AddTelemetryField(line, std::to_string(static_cast<long long>(std::trunc(SwingField<float>(*swing, offset)))));
    return line + "\n";
}

// ---------------------------------------------------------------------------------------
// Hole

void PlayerControlShell::PlayerStartHole() {
    m_ControlFlags.SetFlag(PCFLAG_CONCEDEPROMPT, true);
    TurnLog()->Log(10, "PlayerStartHole (%s): hole=%d\n", Alias(), m_GameCommand.GetHoleNumber());
    // Entries left from the previous hole would otherwise run on the new one, putting the golfer
    // into pre-shot or holed-out before the first turn.
    RemoveQueued(PCSHELL_PRESHOT);
    RemoveQueued(PCSHELL_HOLEDOUT);
    // Passing true also takes the found entry out of the queue, which is what lets this loop end;
    // a negative result means none is left.
    while (FindState(PCSHELL_HOLEOUT, true) >= 0)
        TurnLog()->Log(10, "PlayerControlShell::PlayerStartHole(), removed PCSHELL_HOLEOUT\n");
    m_PlayerCommand.CaddyConsultation();
    m_MotionScript.GolferStanceChange();
    AddStateFront(PCSHELL_WAITTURN);
    if (m_Caddie)
        m_Caddie->AddState(CADDIE_STARTHOLE);
}

// A polling state: each run puts itself back at the front, so the wait lasts until another step
// takes the entry out, as PlayerNextTurn does. A ball in the cup ends it through PlayerHoleOut,
// and a queued replay shot keeps it from being added again.
void PlayerControlShell::PlayerWaitTurn() {
    RemoveQueued(PCSHELL_WAITTURN);
    if (m_PlayerCommand.IsBallInCup()) {
        TurnLog()->Log(10, "PlayerControlShell::PlayerWaitTurn(%s): in the hole\n", Alias());
        PlayerHoleOut();
    } else if (!IsQueued(PCSHELL_REPLAYSHOT)) {
        AddStateFront(PCSHELL_WAITTURN);
    }
    PlayerIdle();
}

void PlayerControlShell::PlayerHoledOut() {
    RemoveQueued(PCSHELL_PRESHOT);
    RemoveQueued(PCSHELL_WAITTURN);
    RemoveQueued(PCSHELL_STARTDROP);
    RemoveQueued(PCSHELL_BEGINDROP);
    // With a swing still queued, the holed-out state goes ahead of it; otherwise it is added in
    // the ordinary way and leaves room for what already waits.
    if (IsQueued(PCSHELL_SWING) || IsQueued(PCSHELL_WAITSWING))
        AddStateFront(PCSHELL_HOLEDOUT);
    else
        AddState(PCSHELL_HOLEDOUT);
    PlayerIdle();
}

// Called again and again from the waiting states. Each call starts at most one queued motion and
// then decides whether an ambient or waiting motion is due, using clock 3 as the time since the
// golfer last moved.
void PlayerControlShell::PlayerIdle() {
    if (!m_MotionsEnabled || !m_IdleAllowed || HoleLoadTestsRunning >= 1)
        return;
    CSystemCommand system;
    CRenderSettings* render = system.GetRenderSettings();
    // On the lowest render setting, only a golfer whose ball is in the hole gets past this point;
    // a missing player or ball position also stops here.
    if (render && render->HSTLowest()) {
        CPlayer* player = m_PlayerCommand.GetPlayer();
        if (!player || !player->GetBallPosition() || !player->GetBallPosition()->IsThis(Lie_InTheHole))
            return;
    }
    const bool moving = m_PlayerCommand.IsBodyMoving();
    // A queued motion starts only once the body is still, so motions play one after another in the
    // order of the queue.
    if (!moving && !m_MotionQueue.empty()) {
        m_PlayerCommand.DoMotion(m_MotionQueue.front());
        m_MotionQueue.erase(m_MotionQueue.begin());
    }
    // A negative key state means the key is down. While Escape is held no ambient motion starts,
    // and the emptied clock counts as stale once it is released.
    if (GetKeyState(VK_ESCAPE) < 0) {
        m_Clock.ClearStamps(3);
        return;
    }
    // Stamping on each pass while the body moves makes the 2000 below count from the end of the
    // movement, not from its start.
    if (moving)
        m_Clock.Stamp(3);
    const bool waiting = IsQueued(PCSHELL_WAITTURN) || IsQueued(PCSHELL_HOLEDOUT) || m_State == PCSHELL_WAITTURN ||
                         m_State == PCSHELL_HOLEDOUT;
    CPlayer* player = m_PlayerCommand.GetPlayer();
    BodyC* body = player ? player->GetBody() : nullptr;
    const bool idle = body && body->IsIdle();
    const bool stale = m_Clock.NumStamps(3) == 0 || m_Clock.LastStamp(3) > 2000;
    // There are two ways through. The first waiting motion of a turn starts without an idle body
    // or a delay; after that the body must be idle and clock 3 stale. A golfer who is idle with a
    // stamp 1500 old stops here, one with a stamp 2001 old goes on.
    if (!((waiting && !m_WaitMotionStarted) || (idle && stale)))
        return;
    m_Clock.ClearStamps(3);
    // Only queued entries choose the motion. If waiting is merely the current m_State, neither
    // branch runs, m_WaitMotionStarted stays false and the next call tries again.
    if (IsQueued(PCSHELL_PRESHOT)) {
        m_MotionScript.GolferAmbientMotion(m_AddressMark);
        m_Clock.Stamp(3);
    } else if (IsQueued(PCSHELL_WAITTURN) || IsQueued(PCSHELL_HOLEDOUT)) {
        m_MotionScript.GolferWaitTurnMotion();
        m_WaitMotionStarted = true;
        m_Clock.Stamp(3);
    }
}

// Does nothing while an aim is queued. If the body is still moving, the request is queued once and
// tried again later; a pending unaddress is cancelled in either case.
void PlayerControlShell::PlayerAddressBall() {
    if (IsQueued(PCSHELL_APPLYAIM))
        return;
    m_ControlFlags.SetFlag(PCFLAG_ADDRESSLOCK, true);
    RemoveQueued(PCSHELL_UNADDRESS);
    if (!m_PlayerCommand.IsBodyMoving()) {
        // Stamped even when the golfer already stands at the ball, so a repeated request restarts
        // the 2000 that PlayerUnaddressBall waits for.
        m_Clock.Stamp(2);
        if (!m_AddressMark) {
            m_MotionScript.GolferAddressBall();
            m_AddressMark = true;
        }
    } else if (!IsQueued(PCSHELL_ADDRESS)) {
        AddState(PCSHELL_ADDRESS);
    }
}

void PlayerControlShell::PlayerUnaddressBall() {
    if (!m_AddressMark || IsQueued(PCSHELL_APPLYAIM))
        return;
    // Stepping away is put off until the body is still and 2000 have passed since the last address
    // request: at 1500 the state is queued again, at 2000 it goes through. Until then the address
    // lock stays set.
    if (m_PlayerCommand.IsBodyMoving() || m_Clock.LastStamp(2) < 2000) {
        AddState(PCSHELL_UNADDRESS);
        return;
    }
    m_ControlFlags.SetFlag(PCFLAG_ADDRESSLOCK, false);
    RemoveQueued(PCSHELL_ADDRESS);
    m_MotionScript.GolferUnaddressBall();
    m_AddressMark = false;
}

// ---------------------------------------------------------------------------------------
// Turn

void PlayerControlShell::PlayerNextTurn() {
    RemoveQueued(PCSHELL_WAITTURN);
    // A conceded hole goes straight to the concession, so StartTurn isn't called and no
    // PKT_NEWTURN is sent for it.
    AddStateFront(m_GameCommand.IsHoleConceded(-1) ? PCSHELL_TAKECONCESSION : PCSHELL_NEWTURN);
}

void PlayerControlShell::PlayerNewTurn() {
    TurnLog()->Log(10, "PlayerControlShell::PlayerNewTurn(%s)\n", Alias());
    m_DropStep = 0;
    m_PlayerCommand.StartTurn();
    // Set without playing the address motion: PlayerAddressBall will therefore skip that motion,
    // and PlayerUnaddressBall is able to act from the start of the turn.
    m_AddressMark = true;
    // Lets PlayerIdle start the waiting motion without a delay the next time this golfer waits.
    m_WaitMotionStarted = false;
    // A required drop comes before pre-shot, so PlayerPreshot isn't called on this path. The
    // packet and the caddie state below follow in both cases.
    if (m_PlayerCommand.IsDropRequired()) {
        TurnLog()->Log(10, "\tdrop is required for %s\n", Alias());
        AddStateFront(PCSHELL_STARTDROP);
    } else {
        m_Clock.Stamp(3);
        PlayerPreshot();
    }
    SendPacket(PKT_NEWTURN, PacketFlags_Turn, 0, 0, nullptr);
    if (m_Caddie)
        m_Caddie->AddState(CADDIE_NEWTURN);
}

void PlayerControlShell::PlayerPreshot() {
    CGameSettings* settings = TurnSettings();
    if (!g_LoadedGameViewTaken && settings && (settings->IsGameJustLoaded() || settings->IsLoadedReplay())) {
        g_LoadedGameViewTaken = true;
        CCameraCommand camera;
        camera.Select(0);
        camera.SelectPlayer(m_PlayerCommand.GetPlayerId());
        camera.DefaultView(1);
    }
    RemoveQueued(PCSHELL_POSTSHOT);
    m_PlayerCommand.SetPreshot();
    // Must be queued before PlayerIdle runs, because PlayerIdle looks for this entry to choose the
    // ambient motion of a golfer about to play.
    AddState(PCSHELL_PRESHOT);
    PlayerIdle();
}

void PlayerControlShell::PlayerSwing() {
    // Only a human's swing changes the replay player; a computer golfer's swing leaves the earlier
    // choice in place.
    if (m_PlayerCommand.IsHuman())
        if (CGameSettings* settings = TurnSettings())
            settings->SetReplayPlayerID(m_PlayerIndex);
    m_AddressMark = false;
    // Leftover address, wait or pre-shot entries would run during the ball's flight and pull the
    // golfer back out of the swing.
    for (int state : {PCSHELL_ADDRESS, PCSHELL_UNADDRESS, PCSHELL_WAITTURN, PCSHELL_PRESHOT, PCSHELL_IDLE})
        RemoveQueued(state);
    SendRootMessage(GM_SWINGSTARTED, 0);
    // An empty clock 4 makes PlayerPostshot start its delay afresh for this shot instead of
    // measuring from the previous one.
    m_Clock.ClearStamps(4);
    AddStateFront(PCSHELL_WAITBALL);
}

void PlayerControlShell::PlayerMissedBall() {
    m_PlayerCommand.MissedBall();
    AddStateFront(PCSHELL_PRESHOT);
}

// Waits by queueing PCSHELL_MISSEDBALL at the front until the body is idle. A golfer without a
// body doesn't wait, and the qualified call runs this class's version even where a derived class
// overrides it.
void PlayerControlShell::PlayerMissedBallOnceIdle() {
    CPlayer* player = m_PlayerCommand.GetPlayer();
    BodyC* body = player ? player->GetBody() : nullptr;
    if (!body || body->IsIdle())
        PlayerControlShell::PlayerMissedBall();
    else
        AddStateFront(PCSHELL_MISSEDBALL);
}

void PlayerControlShell::PlayerWaitBall() {
    // A golfer who isn't being viewed skips the wait, EndTurn and the ball-at-rest step, so no
    // telemetry lines are logged for that shot on this path.
    if (!m_PlayerCommand.IsViewed()) {
        AddStateFront(PCSHELL_POSTSHOT);
        return;
    }
    m_MotionScript.BallInFlight();
    CGameSettings* settings = TurnSettings();
    CPlayer* player = m_PlayerCommand.GetPlayer();
    // The replay is only noted here, on any pass of the wait; PlayerFinishTurn acts on it. The
    // value -1 stands for no pending replay.
    if (settings && player && settings->IsAutoReplayAllowed() && player->MMIsTriggered())
        m_PendingReplay = 1;
    // Both the golfer's motion and the ball must have ended before the turn may; until then the
    // state puts itself back at the front.
    if (m_PlayerCommand.IsBodyMoving() || m_PlayerCommand.IsBallInFlight()) {
        AddStateFront(PCSHELL_WAITBALL);
        return;
    }
    m_PlayerCommand.WaitForBall();
    m_PlayerCommand.EndTurn();
    RemoveQueued(PCSHELL_WAITBALL);
    AddStateFront(PCSHELL_SHOTCOMPLETE);
    m_Clock.Stamp(9);
}

void PlayerControlShell::PlayerShotComplete() {
    AddStateFront(PCSHELL_BALLATREST);
}

void PlayerControlShell::PlayerBallAtRest() {
    m_MotionScript.BallAtRest();
    RemoveQueued(PCSHELL_IDLE);
    RemoveQueued(PCSHELL_UNADDRESS);
    RemoveQueued(PCSHELL_ADDRESS);
    PlayerPostshot();
    CPlayer* player = m_PlayerCommand.GetPlayer();
    // Logged here because this step doesn't queue itself again, whereas PlayerPostshot may run
    // many times for one shot.
    TurnLog()->Log(23, "%s", MakeSwingLine(player).c_str());
    TurnLog()->Log(23, "%s", MakeShotLine(player).c_str());
}

// Polls until the shot has settled, then hands over to PlayerFinishTurn. Gimmes and concessions
// call it directly as well, to enter the post-shot phase without a swing.
void PlayerControlShell::PlayerPostshot() {
    RemoveQueued(PCSHELL_IDLE);
    // The guard makes this part run once per shot. Without it, each polling pass would reset the
    // drop attempts and restart clock 7.
    if (!m_PlayerCommand.IsPostshot()) {
        m_PlayerCommand.SetPostshot();
        m_DropAttempts = 0;
        m_Clock.Stamp(7);
    }
    CGameSettings* settings = TurnSettings();
    // The just-loaded mark ends with the first shot, except while a loaded replay is still
    // running.
    if (settings && !(settings->IsLoadedReplay() && settings->IsReplayRunning()))
        settings->SetGameJustLoaded(false);
    if (m_Clock.NumStamps(4) == 0)
        m_Clock.Stamp(4);
    // With clock 4 at 250 or exactly 300 the state is queued again; at 301 with a still body the
    // turn finishes. Accelerated play skips both conditions. Stamping clock 3 meanwhile holds back
    // ambient motions.
    if ((!m_PlayerCommand.IsBodyMoving() && m_Clock.LastStamp(4) > 300) || AIValues::AcceleratePlay()) {
        AddStateFront(PCSHELL_FINISHTURN);
    } else {
        m_Clock.Stamp(3);
        AddStateFront(PCSHELL_POSTSHOT);
    }
}

// May run twice for one shot. With a replay pending, the first pass only starts the replay and
// queues itself again; the second pass ends the turn, chooses the next state and sends the packet.
void PlayerControlShell::PlayerFinishTurn() {
    CPlayer* player = m_PlayerCommand.GetPlayer();
    TurnLog()->Log(10, "PlayerControlShell::PlayerFinishTurn (%s): strokes=%d\n", Alias(),
                   player ? player->GetStrokesThisHole() : 0);
    // From here on PlayerIdle returns at once, so no ambient motion disturbs the end of the turn.
    m_IdleAllowed = false;
    RemoveQueued(PCSHELL_POSTSHOT);
    RemoveQueued(PCSHELL_IDLE);
    RemoveQueued(PCSHELL_UNADDRESS);
    if (m_PendingReplay != -1) {
        CSystemCommand system;
        CMachineSettings* machine = system.GetMachineSettings();
        if (machine && machine->ShowAutoReplay()) {
            NetworkPacket packet(PKT_SYNCHRONIZE, PacketFlags_None, 0, nullptr);
            packet.SetSubType(static_cast<DWORD>(m_PendingReplay));
            packet.SetGameID(static_cast<DWORD>(m_GameId));
            packet.SetPlayerID(static_cast<DWORD>(m_PlayerIndex));
            // Cleared after its value is in the packet and before this state is queued again;
            // otherwise the second pass would start the same replay once more, without end.
            m_PendingReplay = -1;
            // The level reads the packet while the message is handled and keeps nothing of it.
            if (CShell* root = GetRootShell()) {
                MessageInput message;
                message.Code = GM_AUTOREPLAYPENDING;
                message.Param = reinterpret_cast<std::intptr_t>(&packet);
                root->OnMessage(&message);
            }
            // The order matters: the later entry lands in front, so the replay plays first and the
            // turn finishes afterwards. PlayerReplayFinish also looks for this finish entry and
            // then leaves out its own wait state.
            AddStateFront(PCSHELL_FINISHTURN);
            AddStateFront(PCSHELL_REPLAYSHOT);
            return;
        }
        m_PendingReplay = -1;
    }
    m_PlayerCommand.FinishTurn();
    // The first match wins: an open shot selection comes before the cup, the cup before a
    // concession, and plain waiting is last.
    if (!m_PlayerCommand.IsShotSelected()) {
        AddStateFront(PCSHELL_WAITSHOTSELECTION);
    } else if (m_PlayerCommand.IsBallInCup()) {
        TurnLog()->Log(10, "PlayerControlShell::PlayerFinishTurn: %s is in the hole\n", Alias());
        PlayerHoleOut();
    } else if (m_GameCommand.IsHoleConceded(-1)) {
        AddStateFront(PCSHELL_TAKECONCESSION);
    } else {
        AddStateFront(PCSHELL_WAITTURN);
        m_Clock.Stamp(7);
    }
    SendPacket(PKT_FINISHTURN, PacketFlags_Turn, 0, 0, nullptr);
}

void PlayerControlShell::PlayerWaitShotSelection() {
    CPlayer* player = m_PlayerCommand.GetPlayer();
    CTeam* team = player ? player->GetTeam() : nullptr;
    // Goes on waiting only while this golfer has finished and the team's choice is both unmade and
    // pending. A golfer without a team goes to the ordinary wait.
    if (player && player->FinishedTurn() && team && !team->IsShotChoiceMade() && team->IsShotChoicePending())
        AddState(PCSHELL_WAITSHOTSELECTION);
    else
        AddStateFront(PCSHELL_WAITTURN);
}

void PlayerControlShell::PlayerHoleOut() {
    // A finish entry still queued would run the end of the turn again after the ball has been
    // picked up.
    RemoveQueued(PCSHELL_FINISHTURN);
    m_PlayerCommand.PickupBall();
    AddStateFront(PCSHELL_HOLEDOUT);
}

void PlayerControlShell::PlayerTakeGimmie() {
    // Called for its one-time post-shot setup. It also queues either the post-shot or the finish
    // state, so both are removed and one finish is queued again after the gimme is recorded.
    PlayerPostshot();
    RemoveQueued(PCSHELL_POSTSHOT);
    RemoveQueued(PCSHELL_FINISHTURN);
    m_PlayerCommand.TakeGimmie();
    ShowNotice(24279);
    AddStateFront(PCSHELL_FINISHTURN);
}

void PlayerControlShell::PlayerTakeMulligan() {
    m_PlayerCommand.TakeMulligan();
    AddState(PCSHELL_WAITTURN);
}

void PlayerControlShell::PlayerTakeConcession() {
    TurnLog()->Log(10, "PlayerControlShell::PlayerTakeConcession()\n");
    m_PlayerCommand.TakeConcession();
    // Unlike a gimme, this keeps whichever state PlayerPostshot queued, so its usual delay still
    // applies.
    PlayerPostshot();
}

void PlayerControlShell::PlayerConcedesHole() {
    // Uses the same sequence as PlayerTakeGimmie: the setup runs, its queued state is dropped, and
    // one finish is added at the end.
    PlayerPostshot();
    RemoveQueued(PCSHELL_POSTSHOT);
    RemoveQueued(PCSHELL_FINISHTURN);
    m_Clock.Stamp(3);
    m_PlayerCommand.ConcedesHole();
    ShowNotice(24278);
    // The message carries the address of the member, not the index itself, so the receiver must
    // read through the pointer.
    SendRootMessage(GM_HOLECONCEDED, reinterpret_cast<std::intptr_t>(&m_PlayerIndex));
    AddStateFront(PCSHELL_FINISHTURN);
}

// Only sends the command; no state of the golfer changes here.
void PlayerControlShell::PlayerConcede() {
    TurnLog()->Log(10, "PlayerControlShell::PlayerConcede()\n");
    const std::int32_t command = ToolBarCommand_ConcedeHole;
    SendPacket(PKT_COMMAND, PacketFlags_Event, 0, sizeof(command), &command);
}

void PlayerControlShell::PlayerGone() {
    // Remembered before SetPreshot below can overwrite the phase. Without it, a golfer who left
    // between the shot and the end of the turn would come back to waiting and never finish that
    // turn.
    if (!m_WasInPostshot && m_PlayerCommand.IsPostshot() && !m_PlayerCommand.IsTurnFinished())
        m_WasInPostshot = true;
    if (m_GameCommand.PlayerHasHonors(m_PlayerIndex))
        m_PlayerCommand.SetPreshot();
    if (m_PlayerCommand.IsGone()) {
        AddStateFront(PCSHELL_GONE);
        return;
    }
    // The mark is used up on return, so a later absence is judged afresh.
    if (m_WasInPostshot) {
        AddStateFront(PCSHELL_POSTSHOT);
        m_WasInPostshot = false;
    } else {
        AddStateFront(PCSHELL_WAITTURN);
    }
}

// ---------------------------------------------------------------------------------------
// Synchronise, aim, shot type

void PlayerControlShell::PlayerApplySynchronize() {
    m_ControlFlags.SetFlag(PCFLAG_CONCEDEPROMPT, true);
    // Records are applied from front to back, so where two set the same thing the later one
    // stands. The queue owns them: the raw pointer is good only until the clear below.
    for (std::unique_ptr<PlayerInformation>& record : m_SyncQueue) {
        m_PlayerCommand.SetInformation(record.get(), 95);
        m_PlayerCommand.SetShotZone();
    }
    m_SyncQueue.clear();
    if (CPlayer* player = m_PlayerCommand.GetPlayer())
        player->SetLastClub(static_cast<char>(player->GetLastClub()));
    AddStateFront(PCSHELL_WAITTURN);
}

void PlayerControlShell::PlayerClearSyncQueue() {
    // Drops the pending records without applying them; the owning pointers free them.
    m_SyncQueue.clear();
    AddState(PCSHELL_REPLAYWAIT);
    AddStateFront(PCSHELL_WAITTURN);
}

// Applies one aim per call and doesn't queue itself again, so several queued aims need as many
// runs. The entry is used up even when there is no player.
void PlayerControlShell::PlayerApplyAim() {
    if (m_AimQueue.empty())
        return;
    const float angle = m_AimQueue.front();
    m_AimQueue.erase(m_AimQueue.begin());
    CPlayer* player = m_PlayerCommand.GetPlayer();
    if (player) {
        if (BodyC* body = player->GetBody()) {
            // The stance check is open only around this change of aim. It ends up off whatever it
            // was before, so the closing call must stay paired with this one.
            body->GetSkeleton()->AllowCheckStance(true);
            player->AimAngle(angle, 0);
            body->GetSkeleton()->AllowCheckStance(false);
        } else {
            player->AimAngle(angle, 0);
        }
    }
    // The aim button of the interface follows the new aim at once.
    GameLevelShell* level = GetParent() ? dynamic_cast<GameLevelShell*>(GetParent()->GetParent()) : nullptr;
    if (InterfaceControlShell* hud = level ? level->GetInterfaceControl() : nullptr)
        hud->RunState(InterfaceControlShell::State_UpdateAim);
    SendRootMessage(GM_REFRESHINDICATORS, reinterpret_cast<std::intptr_t>(&m_PlayerIndex));
}

void PlayerControlShell::PlayerSetShotType(int state) {
    static const int types[] = {0, 1, 2, 3, 4, 6, 7};
    // Relies on the shot-type states being consecutive. The table skips type 5: offset 4 gives 4,
    // offset 5 gives 6 and offset 6 gives 7. A state outside the seven is ignored.
    const int index = state - PCSHELL_SHOTTYPE0;
    if (index >= 0 && index < 7)
        m_PlayerCommand.SetShotType(static_cast<ShotType>(types[index]));
}

void PlayerControlShell::PlayerSuggestSwing() {}

void PlayerControlShell::PlayerWaitSwing() {}

void PlayerControlShell::PlayerAllowMoveToBall() {
    m_PlayerCommand.AllowMoveToBall();
}

void PlayerControlShell::PlayerMoveToPosition() {
    APosition target = m_MoveTarget.GetLocation();
    m_PlayerCommand.MoveToPosition(&target);
}

void PlayerControlShell::PlayerMoveBallPosition() {
    APosition target = m_MoveTarget.GetLocation();
    // The ball moves first and the golfer follows, both to m_MoveTarget.
    m_PlayerCommand.MoveBallPosition(&target);
    PlayerMoveToPosition();
}

void PlayerControlShell::PlayerTogglePracticeSwing() {
    CPlayer* player = m_PlayerCommand.GetPlayer();
    // Refused unless a local human is in pre-shot, so the mode can't change during a swing or on
    // another player's golfer.
    if (!m_PlayerCommand.IsLocalHuman() || !player || !player->Preshot())
        return;
    const bool on = m_PlayerCommand.TogglePracticeSwing();
    ShowNotice(on ? 24280 : 24281);
    if (!on)
        SendRootMessage(GM_PRACTICESWINGOFF, 0);
}

// ---------------------------------------------------------------------------------------
// Replays and leaving

void PlayerControlShell::PlayerReplayShot() {
    SendRootMessage(GM_FADEOUT, 600);
    m_PlayerCommand.ReplayShot();
    // A post-shot entry left in the queue could finish the turn while the replay is still playing.
    RemoveQueued(PCSHELL_POSTSHOT);
    AddStateFront(PCSHELL_REPLAYWAIT);
    if (CGameSettings* settings = TurnSettings())
        settings->SetReplayStarted(true);
}

void PlayerControlShell::PlayerReplayWait() {
    CGameSettings* settings = TurnSettings();
    // Polls while the replay runs and its swing is in progress. Missing settings count as no
    // replay, so the step then moves on.
    if (settings && settings->IsReplayRunning() && m_PlayerCommand.IsSwingInProgress()) {
        AddStateFront(PCSHELL_REPLAYWAIT);
        return;
    }
    // Body and ball are waited for before PCSHELL_REPLAYFINISH is queued, so ReplayFinish doesn't
    // run in the middle of a motion.
    if (CPlayer* player = m_PlayerCommand.GetPlayer()) {
        if (BodyC* body = player->GetBody())
            body->WaitForIdle();
        if (CGolfBall* ball = player->GetGolfBall())
            ball->WaitForBall();
    }
    RemoveQueued(PCSHELL_UNADDRESS);
    RemoveQueued(PCSHELL_ADDRESS);
    AddStateFront(PCSHELL_REPLAYFINISH);
}

void PlayerControlShell::PlayerReplayFinish() {
    m_PlayerCommand.ReplayFinish();
    CGameSettings* settings = TurnSettings();
    // Must be read before the running flag is cleared below, or a loaded replay would never be
    // recognised and would always get the wait state.
    const bool loadedReplay = settings && settings->IsLoadedReplay() && settings->IsReplayRunning();
    if (!loadedReplay && !IsQueued(PCSHELL_FINISHTURN))
        AddStateFront(PCSHELL_WAITTURN);
    if (settings) {
        settings->SetReplayStarted(false);
        settings->SetReplayRunning(false);
    }
    CCameraCommand camera;
    camera.Select(0);
    camera.LetterBox(0, 0, static_cast<TransitionStartType>(0));
    // Undoes the fade-out of the same length that PlayerReplayShot began.
    SendRootMessage(GM_FADEIN, 600);
    ShowCursorFully();
}

void PlayerControlShell::PlayerWaitReplayEnd() {
    RemoveQueued(PCSHELL_WAITREPLAYEND);
    CGameSettings* settings = TurnSettings();
    // Polls until the replay stops; without settings it goes straight to waiting.
    AddStateFront(settings && settings->IsReplayRunning() ? PCSHELL_WAITREPLAYEND : PCSHELL_WAITTURN);
}

void PlayerControlShell::PlayerLeaveRound() {
    if (CShell* root = GetRootShell())
        root->AddState(120);
    if (CGameSettings* settings = TurnSettings())
        settings->RemoveBackup();
}
