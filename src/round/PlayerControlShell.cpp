/*
 * Runs one golfer as a step machine: Process hands the current state to RunStep, which calls the
 * matching virtual step, and the steps queue the states that follow. Swing, drop, aim and motion
 * requests store a record in a queue and add a state, so the work is done later in the golfer's
 * own frame, while some incoming packets act on the player command at once. Outgoing packets are
 * marked with the game and player, shown to a shared watcher and handed to the session. Enter has
 * to come before the frames, since it selects the golfer and adds the caddie as a child.
 */
#include "round/PlayerControlShell.h"

#include <cstdio>
#include <cstring>

#include "app/AppShell.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Language.h"
#include "interfaces/RemoteMessage.h"
#include "round/CaddieShell.h"

namespace {

// One watcher serves all controls. As a static inside the function it is built on first use, so it
// can be set before any control exists, and the returned reference lets SetPacketWatcher assign to
// it.
boost::function<void(const NetworkPacket&)>& PacketWatcher() {
    static boost::function<void(const NetworkPacket&)> watcher;
    return watcher;
}

void LogControl(const char* format, const char* text) {
    TypedDebugStrings::GetInstance()->Log(10, format, text);
}

} // namespace

// The caddie is only created here; it becomes a child, and gets its frames, when Enter adds it.
PlayerControlShell::PlayerControlShell(int gameId, int playerIndex)
    : m_GameCommand(gameId), m_PlayerIndex(playerIndex), m_GameId(gameId) {
    m_GameCommand.Select(gameId);
    m_PlayerCommand.Select(gameId, playerIndex);
    m_Caddie = new CaddieShell(gameId, playerIndex);
}

PlayerControlShell::~PlayerControlShell() {
    // The caddie is a child: the child list deletes it. Every record still queued is freed
    // with its queue.
    m_Caddie = nullptr;
}

void PlayerControlShell::Enter() {
    CGolfShell::Enter();
    // No case in RunStep matches state 0, so it runs no step.
    AddStateFront(0);
    m_GameCommand.Select(m_GameId);
    m_PlayerCommand.Select(m_GameId, m_PlayerIndex);
    // The scripts are loaded and bound to this golfer only when the game is viewed; otherwise
    // there is nothing on screen for them to drive.
    if (m_GameCommand.IsViewed()) {
        m_PlayerCommand.ViewPlayer(1);
        m_ReplayScript.LoadFromFile("Replay", nullptr);
        m_ReplayScript.SelectGame(m_GameId);
        m_ReplayScript.SelectPlayer(m_PlayerIndex);
        m_MotionScript.SelectGame(m_GameId);
        m_MotionScript.SelectPlayer(m_PlayerIndex);
        m_MotionScript.LoadMotionScript(m_GameId, m_PlayerIndex);
    }
    // The parent test keeps a repeated Enter from adding the same caddie to the child list twice.
    if (m_Caddie && m_Caddie->GetParent() != this)
        AddChild(m_Caddie);
    m_Clock.Stamp(0);
    m_Clock.Stamp(5);
}

// The golfer's step runs before the base class's frame, so states a step queues are already there
// when the base class takes over.
unsigned PlayerControlShell::Process() {
    m_Clock.Stamp(0);
    RunStep(m_State);
    return CGolfShell::Process();
}

bool PlayerControlShell::OnSetCursor(MouseInput*) {
    return false;
}

bool PlayerControlShell::OnKey(KeyboardInput* input) {
    // The kinds read the modifier keys; the common shell passes the key on.
    return CGolfShell::OnKey(input);
}

bool PlayerControlShell::OnMouse(MouseInput* input) {
    return CGolfShell::OnMouse(input);
}

void PlayerControlShell::AddChild(CShell* child) {
    CGolfShell::AddChild(child);
}

// Maps a state number to its step. The steps are virtual, so a derived kind changes behaviour by
// overriding a step, not this table. A new state needs a constant and a case here, or it falls to
// the default and does nothing.
bool PlayerControlShell::RunStep(int state) {
    switch (state) {
    case PCSHELL_SWING: PlayerSwing(); return true;
    case PCSHELL_IDLE: PlayerIdle(); return true;
    case PCSHELL_PRESHOT: PlayerPreshot(); return true;
    case PCSHELL_POSTSHOT: PlayerPostshot(); return true;
    case PCSHELL_NEWTURN: PlayerNewTurn(); return true;
    case PCSHELL_FINISHTURN: PlayerFinishTurn(); return true;
    case PCSHELL_GIMMIE: PlayerTakeGimmie(); return true;
    case PCSHELL_MULLIGAN: PlayerTakeMulligan(); return true;
    case PCSHELL_WAITDROP: PlayerWaitDrop(); return true;
    case PCSHELL_DROPFORWARD: PlayerDropMoveForward(); return true;
    case PCSHELL_DROPBACKWARD: PlayerDropMoveBackward(); return true;
    case PCSHELL_FINISHDROP: PlayerFinishDrop(); return true;
    case PCSHELL_WAITTURN: PlayerWaitTurn(); return true;
    case PCSHELL_WAITBALL: PlayerWaitBall(); return true;
    case PCSHELL_BEGINDROP: PlayerBeginDrop(); return true;
    case PCSHELL_REPLAYSHOT: PlayerReplayShot(); return true;
    case PCSHELL_REPLAYWAIT: PlayerReplayWait(); return true;
    case PCSHELL_DROPBALL: PlayerDropBall(); return true;
    case PCSHELL_STARTDROP: PlayerStartDrop(); return true;
    case PCSHELL_BALLATREST: PlayerBallAtRest(); return true;
    case PCSHELL_WAITSHOTSELECTION: PlayerWaitShotSelection(); return true;
    case PCSHELL_STARTHOLE: PlayerStartHole(); return true;
    case PCSHELL_HOLEDOUT: PlayerHoledOut(); return true;
    case PCSHELL_ADDRESS: PlayerAddressBall(); return true;
    case PCSHELL_UNADDRESS: PlayerUnaddressBall(); return true;
    case PCSHELL_ALLOWMOVETOBALL: PlayerAllowMoveToBall(); return true;
    case PCSHELL_APPLYAIM: PlayerApplyAim(); return true;
    case PCSHELL_MOVETOPOSITION: PlayerMoveToPosition(); return true;
    case PCSHELL_MOVEBALLPOSITION: PlayerMoveBallPosition(); return true;
    case PCSHELL_HOLEOUT: PlayerHoleOut(); return true;
    case PCSHELL_APPLYSYNC: PlayerApplySynchronize(); return true;
    case PCSHELL_MISSEDBALL: PlayerMissedBall(); return true;
    case PCSHELL_CANCELDROP: PlayerCancelDrop(); return true;
    // These states share one step, which is given the state number so that it can tell the shot
    // types apart.
    case PCSHELL_SHOTTYPE0:
    case PCSHELL_SHOTTYPE1:
    case PCSHELL_SHOTTYPE2:
    case PCSHELL_SHOTTYPE3:
    case PCSHELL_SHOTTYPE4:
    case PCSHELL_SHOTTYPE6:
    case PCSHELL_SHOTTYPE7: PlayerSetShotType(state); return true;
    case PCSHELL_SUGGESTSWING: PlayerSuggestSwing(); return true;
    case PCSHELL_REPLAYFINISH: PlayerReplayFinish(); return true;
    case PCSHELL_LEAVEROUND: PlayerLeaveRound(); return true;
    case PCSHELL_GONE: PlayerGone(); return true;
    case PCSHELL_STATE161: PlayerState161(); return true;
    case PCSHELL_REHIT: PlayerReHit(); return true;
    case PCSHELL_DROPHERE: PlayerDropHere(); return true;
    case PCSHELL_CLEARSYNC: PlayerClearSyncQueue(); return true;
    case PCSHELL_CONCEDESHOLE: PlayerConcedesHole(); return true;
    case PCSHELL_SHOTCOMPLETE: PlayerShotComplete(); return true;
    case PCSHELL_CONCEDE: PlayerConcede(); return true;
    case PCSHELL_NEXTTURN: PlayerNextTurn(); return true;
    case PCSHELL_TEEPLACEMENT: PlayerBeginTeePlacement(); return true;
    case PCSHELL_WAITSWING: PlayerWaitSwing(); return true;
    case PCSHELL_TAKECONCESSION: PlayerTakeConcession(); return true;
    case PCSHELL_PRACTICESWING: PlayerTogglePracticeSwing(); return true;
    case PCSHELL_WAITREPLAYEND: PlayerWaitReplayEnd(); return true;
    default: return false;
    }
}

// A new watcher replaces the earlier one. An empty function switches watching off, because
// SendPacket tests it before calling.
void PlayerControlShell::SetPacketWatcher(boost::function<void(const NetworkPacket&)> watcher) {
    PacketWatcher() = std::move(watcher);
}

// The packet is built from size bytes at data, so the two must agree. Ownership leaves this method
// with the packet, except when there is no application shell, where it is deleted here.
void PlayerControlShell::SendPacket(DWORD type, DWORD flags, DWORD subType, DWORD size, const void* data,
                                    bool direct) {
    auto* packet = new NetworkPacket(type, flags, size, static_cast<const unsigned char*>(data));
    packet->SetGameID(static_cast<DWORD>(m_GameId));
    packet->SetPlayerID(static_cast<DWORD>(m_PlayerIndex));
    packet->SetSubType(subType);
    // The watcher runs before the hand-over, since the session deletes the packet and it may be
    // gone afterwards. For the same reason a watcher must not keep the reference.
    if (PacketWatcher())
        PacketWatcher()(*packet);
    CAppShell* app = GetAppShell();
    if (app && direct)
        app->DeliverSessionMessage(GM_SENDPACKET, reinterpret_cast<std::intptr_t>(packet));
    else if (app)
        app->SendSessionMessage(GM_SENDPACKET, packet, false);
    else
        delete packet; // no root to hand it to
}

// Turns a missing alias into an empty string, because the result goes straight into %s in the log
// calls, where a null pointer is not allowed.
const char* PlayerControlShell::Alias() {
    const char* alias = m_PlayerCommand.GetAlias();
    return alias ? alias : "";
}

void PlayerControlShell::ShowNotice(int textId) {
    std::string format, text;
    GetString(static_cast<DWORD>(textId), format);
    // The texts that name the golfer take one string; the others none.
    if (!FormatTextId(text, static_cast<DWORD>(textId), Alias()))
        FormatTextId(text, static_cast<DWORD>(textId));
    new RemoteMessage(text.c_str(), false, 0);
}

// Undoes the DisableAll(2) of PlayerDropBall one script at a time. A missing kernel or script
// manager counts as zero scripts, which leads to the single call at the end.
void PlayerControlShell::EnableDropEvents() {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CScriptManager* manager = kernel ? kernel->ScriptManager() : nullptr;
    const int count = manager ? static_cast<int>(manager->GetLoadedScripts().size()) : 0;
    ScriptCommand script;
    // One command object is pointed at each script in turn; with three loaded the indices are 2,
    // 1, 0.
    for (int i = count - 1; i >= 0; --i) {
        script.Select(i);
        script.EnableEvents(2);
    }
    // With no scripts loaded the switch still goes back on.
    if (count == 0)
        script.EnableEvents(2);
}

// ---------------------------------------------------------------------------------------
// Requests

void PlayerControlShell::RequestSwing(const SWINGINFO_MSG& swing) {
    // The swing is copied into a record of its own, so the caller's message need not outlive the
    // call. The record goes in before its state, so the state cannot run with the request still
    // missing.
    m_SwingQueue.push_back(std::make_unique<SWINGINFO_MSG>(swing));
    AddState(PCSHELL_WAITSWING);
    m_Clock.Stamp(8);
    TypedDebugStrings::GetInstance()->Log(10, "PlayerControlShell::RequestSwing(%s): added request, numSwings=%d\n",
                                          Alias(), static_cast<int>(m_SwingQueue.size()));
}

// Keeps a copy of the position for PlayerDropBall, which takes the oldest request first and
// prefers it to any position recorded earlier.
void PlayerControlShell::RequestDrop(const Position& position) {
    m_DropQueue.push_back(std::make_unique<Position>(position));
    AddState(PCSHELL_DROPBALL);
    TypedDebugStrings::GetInstance()->Log(10, "PlayerControlShell::RequestDrop(%s): added request, numDropss=%d\n",
                                          Alias(), static_cast<int>(m_DropQueue.size()));
}

// Only queues the cancel; PlayerCancelDrop does the work when its state comes up.
void PlayerControlShell::RequestCancelDrop() {
    AddState(PCSHELL_CANCELDROP);
}

void PlayerControlShell::RequestHoleOut(const PlayerInformation& information) {
    LogControl("PlayerControlShell::RequestHoleOut(%s)\n", Alias());
    // A differing hole number is logged, and the record is queued all the same.
    if (information.HoleNumber != m_GameCommand.GetHoleNumber())
        TypedDebugStrings::GetInstance()->Log(
            10, "PlayerControlShell::RequestHoleOut(): received request for a different hole, game=%d, holeInfo=%d\n",
            m_GameCommand.GetHoleNumber(), static_cast<int>(information.HoleNumber));
    m_HoleOutQueue.push_back(std::make_unique<PlayerInformation>(information));
    // For a viewed golfer the record just waits in the queue and no state is added here. For any
    // other golfer the hole-out step goes to the front.
    if (m_PlayerCommand.IsViewed())
        return;
    TypedDebugStrings::GetInstance()->Log(10, "PlayerControlShell::RequestHoleOut(): push state PCSHELL_HOLEOUT\n");
    AddStateFront(PCSHELL_HOLEOUT);
}

void PlayerControlShell::QueueSynchronize(const PlayerInformation&) {}

void PlayerControlShell::SendSynchronize() {}

bool PlayerControlShell::ProcessSynchronize() { return false; }

// repeat counts the extra plays: 0 queues the motion once and 2 queues it three times. A negative
// value queues no motion, yet PCSHELL_IDLE is still added.
void PlayerControlShell::QueueMotion(DWORD motion, int repeat) {
    for (int i = 0; i <= repeat; ++i)
        m_MotionQueue.push_back(motion);
    AddStateFront(PCSHELL_IDLE);
}

// Both the angle and its state go to the back, so aims keep the order in which they arrived.
void PlayerControlShell::QueueAimAngle(float angle) {
    m_AimQueue.push_back(angle);
    AddState(PCSHELL_APPLYAIM);
}

// Drops the pending motions and the states. Queued swings, drops, hole-outs and aims keep their
// records.
void PlayerControlShell::ResetStates() {
    m_MotionQueue.clear();
    ClearStates();
}

// ---------------------------------------------------------------------------------------
// Queries

bool PlayerControlShell::IsViewed() {
    return m_PlayerCommand.IsViewed();
}

bool PlayerControlShell::IsViewedAndVisible() {
    return m_PlayerCommand.IsViewed() && m_PlayerCommand.IsBodyVisible();
}

// A motion step still in the queue counts as busy even while the body stands still. A golfer who
// is not viewed is never busy, so callers do not wait for a body that is not shown.
bool PlayerControlShell::IsBusy() {
    return m_PlayerCommand.IsViewed() && (IsQueued(PCSHELL_IDLE) || m_PlayerCommand.IsBodyMoving());
}

// ---------------------------------------------------------------------------------------
// Messages

bool PlayerControlShell::OnMessage(MessageInput* input) {
    // The cases act on the message but do not consume it: their results are ignored, and the base
    // class sees the message afterwards and decides the return value.
    switch (input->Code) {
    case PKT_PLAYER:
    case PKT_SYNCHRONIZE:
        // For these two codes Param carries a pointer to the packet, which the handler checks
        // before use.
        HandlePlayerPacket(reinterpret_cast<PacketCore*>(input->Param));
        break;
    case GM_DEBUGTOGGLE:
        m_MotionsEnabled = !m_MotionsEnabled;
        break;
    case GM_CAMERAFOCUSED:
        OnCameraViewsPlayer(input);
        break;
    case GM_SWINGCOMMAND:
        m_AddressMark = true;
        m_ControlFlags.SetFlag(PCFLAG_ADDRESSLOCK, true);
        m_Clock.Stamp(3);
        break;
    case GM_PLAYERCONTROL1134:
        OnMessage1134(input);
        break;
    case GM_HOLECONCEDED:
        OnHoleConceded(input);
        break;
    default:
        break;
    }
    return CGolfShell::OnMessage(input);
}

// Returns true when the subtype belongs to the golfer, even if its payload could not be read.
// False means a malformed packet, another game or golfer, or a subtype that is not handled here.
bool PlayerControlShell::HandlePlayerPacket(PacketCore* packet) {
    if (!packet || !packet->GetHeader() || !packet->IsConsistent())
        return false;
    // Both numbers must match: the same player index can occur in another game.
    if (static_cast<int>(packet->GetGameID()) != m_GameId || static_cast<int>(packet->GetPlayerID()) != m_PlayerIndex)
        return false;
    // Shared exit for a payload that does not fit the expected type. It logs the size and returns
    // true without touching the golfer, so the subtype still counts as handled.
    auto ignored = [&](DWORD subType) {
        TypedDebugStrings::GetInstance()->Log(10, "PlayerControlShell::HandlePlayerPacket(%s): subtype %u with %u bytes ignored\n",
                                              Alias(), static_cast<unsigned>(subType),
                                              static_cast<unsigned>(packet->GetDataSize()));
        return true;
    };
    const DWORD subType = packet->GetSubType();
    switch (subType) {
    case SUB_AIM_ANGLE_A:
    case SUB_AIM_ANGLE_B: {
        float angle = 0.0f;
        if (!packet->GetPayload(angle))
            return ignored(subType);
        // The aim waits for its state, unlike the rotation to the flag below, which is carried out
        // during this call.
        QueueAimAngle(angle);
        return true;
    }
    case SUB_ROTATE_TO_FLAG:
        m_PlayerCommand.RotateToFlag();
        return true;
    case SUB_MOTION: {
        std::int32_t motion = 0;
        if (!packet->GetPayload(motion))
            return ignored(subType);
        // A repeat of 0 plays the received motion once.
        QueueMotion(static_cast<DWORD>(motion), 0);
        return true;
    }
    case SUB_MOVE_BODY: {
        Position position;
        if (!packet->GetPayload(position))
            return ignored(subType);
        m_PlayerCommand.MoveBody(&position, true);
        return true;
    }
    case SUB_MOVE_BALL: {
        Position position;
        if (!packet->GetPayload(position))
            return ignored(subType);
        m_PlayerCommand.MoveBall(&position);
        return true;
    }
    case SUB_SYNCHRONIZE: {
        PlayerInformation information;
        if (!packet->GetPayload(information))
            return ignored(subType);
        QueueSynchronize(information);
        return true;
    }
    case SUB_DROP_POSITION: {
        Position position;
        if (!packet->GetPayload(position))
            return ignored(subType);
        // Drops at once, without the drop queue or the drop states. The body is moved first, the
        // same order as in PlayerDropBall.
        m_PlayerCommand.MoveBody(&position, true);
        m_PlayerCommand.DropBall();
        return true;
    }
    case SUB_CHANGE_CLUB: {
        std::int32_t club = 0;
        if (!packet->GetPayload(club))
            return ignored(subType);
        // The club changes before the stance script is told, so the script can act on the new
        // club.
        m_PlayerCommand.ChangeClub(static_cast<DWORD>(club));
        m_MotionScript.GolferStanceChange();
        // The message carries the address of the member, not the number itself, so receivers must
        // read an int through it, and only while this control exists.
        SendRootMessage(GM_REFRESHINDICATORS, reinterpret_cast<std::intptr_t>(&m_PlayerIndex));
        return true;
    }
    default:
        return false;
    }
}

bool PlayerControlShell::OnCameraViewsPlayer(MessageInput* input) {
    // Limits how often the stance restarts: a message less than 500 after the last accepted one is
    // dropped. Dropped messages are not stamped, so after one accepted at 0, one at 300 is dropped
    // and one at 600 passes.
    if (m_Clock.NumStamps(1) > 0 && m_Clock.LastStamp(1) < 500)
        return false;
    m_Clock.Stamp(1);
    m_IdleAllowed = true;
    // With no input or a null Param, showsThis is false, and the golfer's state alone decides.
    const int* viewed = reinterpret_cast<const int*>(input ? input->Param : 0);
    const bool showsThis = viewed && *viewed == m_PlayerIndex;
    // A golfer at or before his shot takes up his stance, and so does the one the camera now
    // shows. This is the only path that returns true.
    if (m_State == PCSHELL_NEWTURN || IsQueued(PCSHELL_PRESHOT) || showsThis) {
        m_MotionScript.GolferStanceChange();
        m_MotionScript.GolferPreshot();
        m_Clock.ClearStamps(3);
        return true;
    }
    // A golfer who is waiting or has holed out gets the waiting motion instead. Clock slot 3 is
    // stamped here, where the stance path clears it.
    if (IsQueued(PCSHELL_WAITTURN) || IsQueued(PCSHELL_HOLEDOUT)) {
        m_MotionScript.GolferWaitTurnMotion();
        m_Clock.Stamp(3);
    }
    return false;
}

// Ends the hole for a golfer who neither conceded nor has his ball in the cup. With a null
// conceder the second test is passed over, so he is treated as not having conceded. The result is
// false on every path.
bool PlayerControlShell::OnHoleConceded(MessageInput* input) {
    const int* conceder = reinterpret_cast<const int*>(input ? input->Param : 0);
    if (!m_GameCommand.IsHoleConceded(-1))
        return false;
    if (conceder && *conceder == m_PlayerIndex)
        return false;
    if (m_PlayerCommand.IsBallInCup())
        return false;
    // The reset has to come first, since clearing the states afterwards would remove the
    // PCSHELL_NEXTTURN just added.
    ResetStates();
    AddStateFront(PCSHELL_NEXTTURN);
    return false;
}
