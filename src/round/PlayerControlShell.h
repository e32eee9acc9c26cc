#pragma once
// One golfer's side of a game: start of the hole, waiting, the turn, the shot, the ball's
// flight, drops, hole-out, concessions, synchronising and replays, run as a queue of states,
// one step per frame, through the engine's player command. The kinds (human, computer, remote)
// derive from it.
#include <cstdint>
#include <memory>
#include <vector>

#include <boost/function.hpp>

#include "interfaces/Clock.h"
#include "interfaces/FlagHandler.h"
#include "interfaces/GameCommand.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Position.h"
#include "interfaces/ScriptCommand.h"
#include "shell/GolfShell.h"

class CaddieShell;
class PacketCore;

// Player-control states.
constexpr int PCSHELL_SWING = 103;
constexpr int PCSHELL_IDLE = 106;
constexpr int PCSHELL_PRESHOT = 107;
constexpr int PCSHELL_POSTSHOT = 108;
constexpr int PCSHELL_NEWTURN = 109;
constexpr int PCSHELL_FINISHTURN = 110;
constexpr int PCSHELL_GIMMIE = 111;
constexpr int PCSHELL_MULLIGAN = 112;
constexpr int PCSHELL_WAITDROP = 113;
constexpr int PCSHELL_DROPFORWARD = 114;
constexpr int PCSHELL_DROPBACKWARD = 115;
constexpr int PCSHELL_FINISHDROP = 116;
constexpr int PCSHELL_WAITTURN = 117;
constexpr int PCSHELL_WAITBALL = 118;
constexpr int PCSHELL_BEGINDROP = 119;
constexpr int PCSHELL_REPLAYSHOT = 122;
constexpr int PCSHELL_REPLAYWAIT = 123;
constexpr int PCSHELL_DROPBALL = 124;
constexpr int PCSHELL_STARTDROP = 125;
constexpr int PCSHELL_BALLATREST = 126;
constexpr int PCSHELL_WAITSHOTSELECTION = 128;
constexpr int PCSHELL_STARTHOLE = 129;
constexpr int PCSHELL_HOLEDOUT = 131;
constexpr int PCSHELL_ADDRESS = 132;
constexpr int PCSHELL_UNADDRESS = 133;
constexpr int PCSHELL_ALLOWMOVETOBALL = 136;
constexpr int PCSHELL_APPLYAIM = 142;
constexpr int PCSHELL_MOVETOPOSITION = 143;
constexpr int PCSHELL_MOVEBALLPOSITION = 144;
constexpr int PCSHELL_HOLEOUT = 145;
constexpr int PCSHELL_APPLYSYNC = 146;
constexpr int PCSHELL_MISSEDBALL = 147;
constexpr int PCSHELL_CANCELDROP = 148;
constexpr int PCSHELL_SHOTTYPE0 = 149;
constexpr int PCSHELL_SHOTTYPE1 = 150;
constexpr int PCSHELL_SHOTTYPE2 = 151;
constexpr int PCSHELL_SHOTTYPE3 = 152;
constexpr int PCSHELL_SHOTTYPE4 = 153;
constexpr int PCSHELL_SHOTTYPE6 = 154;
constexpr int PCSHELL_SHOTTYPE7 = 155;
constexpr int PCSHELL_SUGGESTSWING = 156;
constexpr int PCSHELL_REPLAYFINISH = 157;
constexpr int PCSHELL_LEAVEROUND = 158;
constexpr int PCSHELL_GONE = 160;
constexpr int PCSHELL_STATE161 = 161;
constexpr int PCSHELL_REHIT = 162;
constexpr int PCSHELL_DROPHERE = 163;
constexpr int PCSHELL_CLEARSYNC = 165;
constexpr int PCSHELL_CONCEDESHOLE = 166;
constexpr int PCSHELL_SHOTCOMPLETE = 167;
constexpr int PCSHELL_CONCEDE = 168;
constexpr int PCSHELL_NEXTTURN = 169;
constexpr int PCSHELL_TEEPLACEMENT = 170;
constexpr int PCSHELL_WAITSWING = 171;
constexpr int PCSHELL_TAKECONCESSION = 172;
constexpr int PCSHELL_PRACTICESWING = 173;
constexpr int PCSHELL_WAITREPLAYEND = 174;

// Control flags.
constexpr DWORD PCFLAG_DRAGGING = 1;
constexpr DWORD PCFLAG_CONCEDEPROMPT = 2;
constexpr DWORD PCFLAG_ADDRESSLOCK = 8;
constexpr DWORD PCFLAG_TEEPLACEMENT = 16;

// Control types.
constexpr int ControlType_Human = 0;
constexpr int ControlType_Computer = 1;
constexpr int ControlType_Kavrel = 2;
constexpr int ControlType_Remote = 3;

class PlayerControlShell : public CGolfShell {
public:
    PlayerControlShell(int gameId, int playerIndex);
    // Frees every record still queued.
    ~PlayerControlShell() override;

    void Enter() override;
    // One frame: the step of the current state, then the caddie's frame.
    unsigned Process() override;
    bool OnSetCursor(MouseInput* input) override;
    bool OnMessage(MessageInput* input) override;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;
    void AddChild(CShell* child) override;

    virtual int GetControlType() = 0;
    virtual void MoveToFairwayRelief();
    virtual void SendSynchronize();
    virtual void QueueSynchronize(const PlayerInformation& information);
    virtual void CalculateIdealPosition(APosition position, bool moveBall, bool allowMove);
    virtual void RequestSwing(const SWINGINFO_MSG& swing);
    virtual void RequestDrop(const Position& position);
    virtual void RequestCancelDrop();
    virtual void ResetStates();
    virtual void RequestHoleOut(const PlayerInformation& information);

    // The step of each state.
    virtual void PlayerStartHole();
    virtual void PlayerTakeGimmie();
    virtual void PlayerTakeConcession();
    virtual void PlayerConcedesHole();
    virtual void PlayerConcede();
    virtual void PlayerHoledOut();
    virtual void PlayerHoleOut();
    virtual void PlayerTakeMulligan();
    virtual void PlayerNextTurn();
    virtual void PlayerNewTurn();
    virtual void PlayerFinishTurn();
    virtual void PlayerPreshot();
    virtual void PlayerPostshot();
    virtual void PlayerSwing();
    virtual void PlayerMissedBall();
    // The miss of a golfer whose body acts it out: taken once the body is idle (a body the engine
    // does not have is not waited for), else tried again next frame.
    void PlayerMissedBallOnceIdle();
    virtual void PlayerWaitBall();
    virtual void PlayerShotComplete();
    virtual void PlayerBallAtRest();
    virtual void PlayerBeginDrop();
    virtual void PlayerCancelDrop();
    virtual void PlayerStartDrop();
    virtual void PlayerWaitDrop();
    virtual void PlayerFinishDrop();
    virtual void PlayerDropBall();
    virtual void PlayerDropMoveForward();
    virtual void PlayerDropMoveBackward();
    virtual void PlayerReHit();
    virtual void PlayerDropHere();
    virtual void PlayerWaitTurn();
    virtual void PlayerWaitReplayEnd();
    virtual void PlayerIdle();
    virtual void PlayerAddressBall();
    virtual void PlayerUnaddressBall();
    virtual void PlayerWaitShotSelection();
    virtual void PlayerReplayShot();
    virtual void PlayerReplayWait();
    virtual void PlayerReplayFinish();
    virtual void PlayerMoveToPosition();
    virtual void PlayerMoveBallPosition();
    virtual void PlayerApplyAim();
    virtual void PlayerClearSyncQueue();
    virtual void PlayerApplySynchronize();
    virtual void PlayerSetShotType(int state);
    virtual void PlayerSuggestSwing();
    virtual void PlayerAllowMoveToBall();
    virtual void PlayerGone();
    virtual void PlayerLeaveRound();
    virtual void PlayerState161() {}
    virtual void PlayerBeginTeePlacement();
    virtual void PlayerWaitSwing();
    virtual void PlayerTogglePracticeSwing();

    // Applies the oldest queued synchronise record; true when one was applied.
    virtual bool ProcessSynchronize();
    // A golfer packet (8 or 37) of this golfer: its effect on the golfer; true when the subtype
    // is one of the golfer's.
    virtual bool HandlePlayerPacket(PacketCore* packet);
    virtual bool OnCameraViewsPlayer(MessageInput* input);
    virtual bool OnHoleConceded(MessageInput* input);
    virtual bool OnMessage1134(MessageInput*) { return false; }

    // Requests the other shells make.
    void QueueMotion(DWORD motion, int repeat);
    void QueueAimAngle(float angle);
    // Starts (true) or ends (false) tee placement, for the golfer with the honours whose ball
    // is on the tee and not in flight.
    void SetTeePlacement(bool begin);

    // Queries.
    bool IsViewed();
    bool IsViewedAndVisible();
    bool IsAddressLocked() const { return m_ControlFlags.GetFlag(PCFLAG_ADDRESSLOCK); }
    bool IsBusy();

    int GetPlayerIndex() const { return m_PlayerIndex; }
    int GetGameId() const { return m_GameId; }
    PlayerCommand& GetPlayerCommand() { return m_PlayerCommand; }
    CGameCommand& GetGameCommand() { return m_GameCommand; }
    const FlagHandler& GetControlFlags() const { return m_ControlFlags; }
    CaddieShell* GetCaddie() const { return m_Caddie; }
    StampClock& GetClock() { return m_Clock; }
    bool IsReady() const { return m_Ready; }
    bool IsIdleAllowed() const { return m_IdleAllowed; }
    void SetIdleAllowed(bool allowed) { m_IdleAllowed = allowed; }
    void SetReady(bool ready) { m_Ready = ready; }
    int GetDropAttempts() const { return m_DropAttempts; }
    int GetDropStep() const { return m_DropStep; }
    int GetPendingReplay() const { return m_PendingReplay; }
    const Position& GetDropPosition() const { return m_DropPosition; }
    std::size_t GetNumQueuedMotions() const { return m_MotionQueue.size(); }
    std::size_t GetNumQueuedSwings() const { return m_SwingQueue.size(); }
    std::size_t GetNumQueuedSynchronize() const { return m_SyncQueue.size(); }
    std::size_t GetNumQueuedHoleOuts() const { return m_HoleOutQueue.size(); }
    std::size_t GetNumQueuedDrops() const { return m_DropQueue.size(); }
    std::size_t GetNumQueuedAims() const { return m_AimQueue.size(); }

    // Sees every packet a control hands to the session, before it goes (null: nobody).
    static void SetPacketWatcher(boost::function<void(const NetworkPacket&)> watcher);

    // The per-shot telemetry lines (each ends with "\n") of the golfer.
    static std::string MakeSwingLine(CPlayer* player);
    static std::string MakeShotLine(CPlayer* player);
    // Idle motions run only while on; GM_DEBUGTOGGLE flips it.
    bool AreMotionsEnabled() const { return m_MotionsEnabled; }

protected:
    // Runs the step of the state; false when the state has none.
    bool RunStep(int state);
    bool IsQueued(int state) { return FindState(state, false) >= 0; }
    // Builds a packet of this golfer and hands it to the session (which deletes it); direct
    // delivers it to the session straight (CAppShell::DeliverSessionMessage).
    void SendPacket(DWORD type, DWORD flags, DWORD subType, DWORD size, const void* data, bool direct = false);
    // An on-screen notice of the text id, formatted with the alias when the text takes one.
    void ShowNotice(int textId);
    // Switches script events of category 2 on again on every script, last to first.
    void EnableDropEvents();
    const char* Alias();

    CGameCommand m_GameCommand;
    PlayerCommand m_PlayerCommand;
    ScriptCommand m_MotionScript;
    ScriptCommand m_ReplayScript;
    FlagHandler m_ControlFlags;
    std::int32_t m_PlayerIndex = 0;
    std::int32_t m_GameId = -1;
    bool m_AddressMark = false;
    bool m_MotionsEnabled = true;
    bool m_IdleAllowed = true;
    std::int32_t m_DropAttempts = 0;
    std::int32_t m_DropStep = 0;
    std::vector<DWORD> m_MotionQueue;
    std::vector<std::unique_ptr<SWINGINFO_MSG>> m_SwingQueue;
    std::vector<std::unique_ptr<PlayerInformation>> m_SyncQueue;
    std::vector<std::unique_ptr<PlayerInformation>> m_HoleOutQueue;
    std::vector<std::unique_ptr<Position>> m_DropQueue;
    Position m_MoveTarget;
    Position m_DropPosition;
    Position m_FirstDropPosition;
    float m_DropZoneDirection = 0.0f;
    bool m_DropPositionSet = false; // a drop position was taken in this control's life
    std::vector<float> m_AimQueue;
    bool m_WasInPostshot = false;
    bool m_WaitMotionStarted = false;
    std::int32_t m_PendingReplay = -1;
    CaddieShell* m_Caddie = nullptr; // a child, owned through the child list
    StampClock m_Clock;
    bool m_Ready = false;
};
