#pragma once
// The engine's facade on one golfer: identity, turn, swing, ball, body, drops and rules,
// network state and replay. Select (game, golfer) first; then call.
#include <cstdint>

#include "interfaces/APosition.h"
#include "interfaces/GolfCommand.h"

class CGolfGame;

class PlayerCommand : public CGolfCommand {
public:
    PlayerCommand();
    PlayerCommand(const PlayerCommand& other) = default;
    PlayerCommand& operator=(const PlayerCommand& other) = default;
    ~PlayerCommand() override;

    // Selection.
    bool Select(int game, int player);
    bool SelectRemotePlayer(int player);
    bool IsValidPlayer();

    // Identity.
    CPlayer* GetPlayer();
    CareerPlayer* GetCareerPlayer();
    PlayerReference* GetPlayerRefFromKernel(int index);
    int GetPlayerId();
    const char* GetAlias();
    const char* GetName();
    int SetName(const char* name);
    bool IsHuman();
    bool IsLocalHuman();
    bool IsHumanTeam();
    bool IsCareerPlayer();
    bool IsGenderMale();
    bool IsLeftHanded();
    int SetLeftHanded(bool left);
    bool IsSwingTracePlayer(bool any);
    bool IsSuspended();
    bool IsGone();
    void LeaveGame();
    // A new local golfer of the kind (13: a career golfer) in the kernel's slot 0, male or
    // female; nothing for a remote kind.
    void CreatePlayerInKernel(PLAYERTYPE type, bool male);
    int LoadModelDefinition();
    int SetModelTexture(const char* path, int part, int width, int height, bool reload);
    int NumSponsorItemsUsed();

    // The golfer shown in the front end.
    bool InitFEGolfer();
    bool CleanupFEGolfer();
    bool AddFEGolferToSelList(bool select);

    // Turn.
    void StartTurn();
    int SetPreshot();
    int SetPostshot();
    bool IsPostshot();
    int EndTurn();
    void FinishTurn();
    bool IsTurnFinished();
    bool IsNextToPlay();
    bool IsViewed();
    void ViewPlayer(DWORD view);
    bool IsOverallLeader();
    bool IsLastHole();

    // Swing and shot.
    bool Swing(SwingMessageCallBackC* callback);
    bool SuggestSwing(SwingMessageCallBackC* callback);
    bool KavrelSwing(SwingMessageCallBackC* callback);
    bool IsSwingInProgress();
    bool TogglePracticeSwing();
    void ChangeClub(DWORD club);
    bool IsUsingWood();
    bool IsUsingIronTypeClub();
    int SetShotType(ShotType type);
    int SetShotZone();
    void SelectShot(int shot);
    bool IsShotSelected();
    void SetIgnoreSetShotTypeForCommentary(bool ignore);
    float GetShotRisk();
    int CalculateShotRisk();
    void CaddyConsultation();
    void MissedBall();
    SwingTraceInfo* GetSwingTraceInfo();
    void DoMotion(DWORD motion);

    // Ball.
    bool IsBallInFlight();
    bool IsBallInCup();
    bool IsBallOnTee();
    bool IsBallUnplayable();
    bool IsHoledOut();
    int GetBallPosition(APosition& position);
    void MoveBall(Position* position);
    int MoveBallPosition(APosition* position);
    int WaitForBall();
    float GetDistanceHit();
    void FollowLastShot(Position& position);
    int PickupBall();
    bool IsPickupSuggested();
    bool TakeAnotherShot();
    void PlacePin();

    // Body.
    bool AtBallPosition();
    bool IsBodyMoving();
    bool IsBodyVisible();
    int GetBodyPosition(APosition& position);
    void MoveBody(Position* position, bool walk);
    void MoveBodyDirect(Position* position);
    int AllowMoveToBall();
    int AllowMoveToPosition(bool allow);
    int MoveToPosition(APosition* position);
    int CalculateIdealPosition(APosition* position);
    bool MoveForward(float amount, float time);
    bool MoveBackward(float amount, float time);
    bool MoveLeft(float amount, float time);
    bool MoveRight(float amount, float time);
    void RotateToFlag();
    bool IsStanceOnTerrain(Position& position, DWORD flags, float tolerance);

    // Drops and rules.
    bool IsDropRequired();
    // A drop the golfer chose to take (or a required one) is under way: no swing until it ends.
    bool IsDropBegun();
    int BeginDrop();
    void DropBall();
    int PlaceDrop();
    int FinishDrop();
    int CancelDrop();
    int Redrop(APosition* position);
    float GetDropZoneDir();
    // While a drop is due, the spot the next shot will be played from (the drop's, which the
    // caddie chose the club for); false otherwise, the shot being played from the ball.
    bool GetDropSpot(Position& spot);
    bool AllowsBackDrop(float distance);
    bool IsFreeRelief();
    int MoveToFairwayRelief();
    bool IsGimmieAvailable();
    bool TakeGimmie();
    bool IsMulliganAvailable();
    bool TakeMulligan();
    bool ConcedesHole();
    bool TakeConcession();

    // Network state.
    void GetCurrentInformation(PlayerInformation* information);
    int SetInformation(PlayerInformation* information, int flags);

    // Replay.
    CPlayer* SetupReplayShot();
    void ReplayShot();
    void ReplayFinish();

private:
    // The engine's game of the selected golfer and its place there; null when it has none.
    CGolfGame* FindGame(int& index);

    std::int32_t m_GameId = -1;
    std::int32_t m_PlayerId = -1;
    bool m_Remote = false;
};
