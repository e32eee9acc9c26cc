// The steps that move the ball or the golfer outside a normal shot: drops (free relief or
// penalty), the drop camera, re-drops, cancelling, re-hitting, fairway relief and placing the
// ball on the tee.
#include "app/AppShell.h"
#include "interfaces/Body.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GolfBall.h"
#include "interfaces/Team.h"
#include "platform/Input.h"
#include "round/PlayerControlShell.h"
#include "shell/ProgramCursor.h"

namespace {

TypedDebugStrings* DropLog() {
    return TypedDebugStrings::GetInstance();
}

} // namespace

// Opens a drop while the golfer may still stand over the ball, so he is taken out of address
// first. Preshot and unaddress steps still queued are then removed, since they would run in the
// middle of the drop.
void PlayerControlShell::PlayerBeginDrop() {
    PlayerUnaddressBall();
    m_PlayerCommand.BeginDrop();
    RemoveQueued(PCSHELL_PRESHOT);
    RemoveQueued(PCSHELL_UNADDRESS);
    APosition ball;
    m_PlayerCommand.GetBallPosition(ball);
    if (m_PlayerCommand.IsViewed()) {
        // The place is read before PickupBall, while the ball still lies there. Only a first
        // attempt records it: with m_DropAttempts at 1, after a re-drop, both positions keep their
        // earlier values.
        if (m_DropAttempts <= 0) {
            m_DropPosition = Position(ball);
            m_FirstDropPosition = m_DropPosition;
            m_DropPositionSet = true;
        }
        m_PlayerCommand.PickupBall();
    }
    m_DropZoneDirection = m_PlayerCommand.GetDropZoneDir();
    AddStateFront(PCSHELL_WAITDROP);
}

void PlayerControlShell::PlayerStartDrop() {
    DropLog()->Log(10, "PlayerControlShell::PlayerStartDrop(%s)\n", Alias());
    APosition ball;
    m_PlayerCommand.GetBallPosition(ball);
    if (m_PlayerCommand.IsFreeRelief() && m_PlayerCommand.IsHuman()) {
        DropLog()->Log(10, "\tis free relief\n");
        ShowNotice(24277);
    }
    if (m_PlayerCommand.IsViewed()) {
        if (m_DropAttempts < 1) {
            m_DropPosition = Position(ball);
            m_FirstDropPosition = m_DropPosition;
            m_DropPositionSet = true;
        }
        m_PlayerCommand.PickupBall();
    }
    m_DropZoneDirection = m_PlayerCommand.GetDropZoneDir();
    AddStateFront(PCSHELL_WAITDROP);
}

// Polls rather than blocks: each pass queues the same state again until the drop is neither
// required nor begun. AddState, not AddStateFront, lets steps already queued, such as a cancel, go
// ahead of the next wait.
void PlayerControlShell::PlayerWaitDrop() {
    DropLog()->Log(10, "PlayerControlShell::PlayerWaitDrop(%s)\n", Alias());
    if (m_PlayerCommand.IsViewed())
        m_PlayerCommand.PickupBall();
    // A drop the golfer chose waits for him as a required one does: until he drops or cancels.
    if (m_PlayerCommand.IsDropRequired() || m_PlayerCommand.IsDropBegun()) {
        AddState(PCSHELL_WAITDROP);
    } else {
        DropLog()->Log(10, "\tdrop not required\n");
        AddState(PCSHELL_WAITTURN);
    }
}

// Moves the camera, not the golfer or the ball. m_DropStep keeps the net count, backward positive:
// two moves back and one forward from 0 leave 1.
void PlayerControlShell::PlayerDropMoveForward() {
    CCameraCommand camera;
    camera.Select(0);
    camera.MoveForward(384.0f, 0.0f);
    --m_DropStep;
    AddStateFront(PCSHELL_WAITDROP);
}

void PlayerControlShell::PlayerDropMoveBackward() {
    CCameraCommand camera;
    camera.Select(0);
    camera.MoveBackward(384.0f, 0.0f);
    ++m_DropStep;
    AddStateFront(PCSHELL_WAITDROP);
}

// Takes the place from the golfer's body, because a viewed golfer's ball has been picked up by
// now. Setting m_DropPositionSet keeps PlayerDropBall from falling back to the ball's position.
void PlayerControlShell::PlayerDropHere() {
    APosition body;
    m_PlayerCommand.GetBodyPosition(body);
    m_DropPosition = Position(body);
    m_DropPositionSet = true;
    AddState(PCSHELL_DROPBALL);
}

// Settles the place in order of preference: the oldest queued request, then the position already
// recorded, then the ball's own lie.
void PlayerControlShell::PlayerDropBall() {
    // A wait step left in the queue could pick the ball up again after it was dropped.
    RemoveQueued(PCSHELL_WAITDROP);
    // Script events of category 2 go off for the drop; PlayerFinishDrop and PlayerReHit turn them
    // back on through EnableDropEvents.
    ScriptCommand scripts;
    scripts.DisableAll(2);
    // A drop requested from the network brings its own place.
    if (!m_DropQueue.empty()) {
        m_DropPosition = *m_DropQueue.front();
        m_DropQueue.erase(m_DropQueue.begin());
        m_DropPositionSet = true;
    }
    // A golfer who is not viewed picked nothing up: without an earlier drop position he drops
    // where his ball lies.
    if (!m_DropPositionSet) {
        APosition ball;
        m_PlayerCommand.GetBallPosition(ball);
        m_DropPosition = Position(ball);
        m_DropPositionSet = true;
    }
    // The body goes to the place first, as DropBall is given no position of its own.
    m_PlayerCommand.MoveBodyDirect(&m_DropPosition);
    m_PlayerCommand.DropBall();
    AddStateFront(PCSHELL_FINISHDROP);
}

void PlayerControlShell::PlayerFinishDrop() {
    CPlayer* player = m_PlayerCommand.GetPlayer();
    if (m_PlayerCommand.IsViewed()) {
        if (m_PlayerCommand.IsBodyMoving() || m_PlayerCommand.IsBallInFlight()) {
            AddStateFront(PCSHELL_FINISHDROP);
            return;
        }
        m_PlayerCommand.FinishDrop();
        if (player) {
            if (BodyC* body = player->GetBody())
                body->WaitForIdle();
            if (CGolfBall* ball = player->GetGolfBall())
                ball->WaitForBall();
        }
        if (m_PlayerCommand.IsBallUnplayable()) {
            // A first unplayable result leads to a re-drop from the same place, a second to a
            // placed ball. The count goes from 0 to 1 on the way back through PCSHELL_STARTDROP,
            // then PlaceDrop runs and it returns to 0.
            if (m_DropAttempts < 1) {
                APosition at = m_DropPosition.GetLocation();
                m_PlayerCommand.Redrop(&at);
                ++m_DropAttempts;
                AddStateFront(PCSHELL_STARTDROP);
                return;
            }
            m_PlayerCommand.PlaceDrop();
            m_DropAttempts = 0;
        }
        if (player)
            if (CTeam* team = player->GetTeam())
                team->SetBallPosition(player->GetBallPosition());
    }
    // A golfer who is not viewed arrives here directly, with no wait, no unplayable test and no
    // team update.
    EnableDropEvents();
    if (player)
        player->SetFinishedTurn(true);
    m_PlayerCommand.SetShotZone();
    AddStateFront(PCSHELL_WAITTURN);
}

void PlayerControlShell::PlayerCancelDrop() {
    RemoveQueued(PCSHELL_WAITDROP);
    RemoveQueued(PCSHELL_FINISHDROP);
    m_PlayerCommand.CancelDrop();
    AddStateFront(PCSHELL_WAITTURN);
}

// The queued finish step is removed, so its work of enabling script events and setting the shot
// zone is done here. The golfer goes on to PCSHELL_NEXTTURN, not to PCSHELL_WAITTURN as after a
// drop.
void PlayerControlShell::PlayerReHit() {
    RemoveQueued(PCSHELL_WAITDROP);
    RemoveQueued(PCSHELL_FINISHDROP);
    if (CPlayer* player = m_PlayerCommand.GetPlayer())
        player->UseReHit();
    EnableDropEvents();
    m_PlayerCommand.SetShotZone();
    AddStateFront(PCSHELL_NEXTTURN);
}

void PlayerControlShell::MoveToFairwayRelief() {
    APosition ball;
    m_PlayerCommand.GetBallPosition(ball);
    if (ball.DistanceFrom(m_DropPosition.GetLocation()) < 180.0f && m_DropAttempts > 2) {
        m_PlayerCommand.MoveToFairwayRelief();
        m_DropAttempts = 0;
    }
}

void PlayerControlShell::PlayerBeginTeePlacement() {
    SetTeePlacement(true);
}

void PlayerControlShell::SetTeePlacement(bool begin) {
    // These conditions guard ending as well as starting; if one fails, the call changes nothing.
    if (!m_GameCommand.PlayerHasHonors(m_PlayerIndex) || !m_PlayerCommand.IsBallOnTee() ||
        m_PlayerCommand.IsBallInFlight())
        return;
    if (begin) {
        SendRootMessage(GM_CAMERADEFAULTVIEW, 1);
        RemoveQueued(PCSHELL_ADDRESS);
        RemoveQueued(PCSHELL_UNADDRESS);
        RemoveQueued(PCSHELL_PRESHOT);
        m_ControlFlags.SetFlag(PCFLAG_TEEPLACEMENT, true);
        HideCursorFully();
        return;
    }
    SendRootMessage(GM_CAMERADEFAULTVIEW, 0);
    CPlayer* player = m_PlayerCommand.GetPlayer();
    APosition at = player && player->GetPosition() ? player->GetPosition()->GetLocation() : APosition();
    // This queues the ball move at the front, while the preshot below is added behind it, so the
    // ball is moved before the golfer prepares.
    CalculateIdealPosition(at, true, true);
    m_ControlFlags.SetFlag(PCFLAG_TEEPLACEMENT, false);
    ShowCursorFully();
    AddState(PCSHELL_PRESHOT);
}

// Picks a starting point, lets the player command adjust it through the pointer and keeps the
// result in m_MoveTarget. allowMove has no effect when moveBall is true.
void PlayerControlShell::CalculateIdealPosition(APosition position, bool moveBall, bool allowMove) {
    if (moveBall) {
        AddStateFront(PCSHELL_MOVEBALLPOSITION);
        m_MoveTarget = Position(position);
    } else {
        AddStateFront(PCSHELL_MOVETOPOSITION);
        m_PlayerCommand.AllowMoveToPosition(allowMove);
        // With allowMove the ball's position replaces the position argument, which is then
        // ignored.
        if (allowMove) {
            APosition ball;
            m_PlayerCommand.GetBallPosition(ball);
            m_MoveTarget = Position(ball);
        } else {
            m_MoveTarget = Position(position);
        }
    }
    APosition target = m_MoveTarget.GetLocation();
    m_PlayerCommand.CalculateIdealPosition(&target);
    m_MoveTarget = Position(target);
}
