#include "interfaces/PlayerCommand.h"

// The golfers: not simulated yet. Every operation answers as for a golfer who is not there:
// no player, names empty, positions untouched, results 0 or false.

PlayerCommand::PlayerCommand() {}
PlayerCommand::~PlayerCommand() {}

bool PlayerCommand::Select(int game, int player) {
    m_GameId = game;
    m_PlayerId = player;
    m_Remote = false;
    return false;
}

bool PlayerCommand::SelectRemotePlayer(int player) {
    m_GameId = -1;
    m_PlayerId = player;
    m_Remote = true;
    return false;
}

int PlayerCommand::GetPlayerId() { return m_PlayerId; }
const char* PlayerCommand::GetAlias() { return ""; }
const char* PlayerCommand::GetName() { return ""; }

bool PlayerCommand::IsValidPlayer() { return false; }
CPlayer* PlayerCommand::GetPlayer() { return nullptr; }
CareerPlayer* PlayerCommand::GetCareerPlayer() { return nullptr; }
PlayerReference* PlayerCommand::GetPlayerRefFromKernel(int) { return nullptr; }
int PlayerCommand::SetName(const char*) { return 0; }
bool PlayerCommand::IsHuman() { return false; }
bool PlayerCommand::IsLocalHuman() { return false; }
bool PlayerCommand::IsHumanTeam() { return false; }
bool PlayerCommand::IsCareerPlayer() { return false; }
bool PlayerCommand::IsGenderMale() { return false; }
bool PlayerCommand::IsLeftHanded() { return false; }
int PlayerCommand::SetLeftHanded(bool) { return 0; }
bool PlayerCommand::IsSwingTracePlayer(bool) { return false; }
bool PlayerCommand::IsSuspended() { return false; }
bool PlayerCommand::IsGone() { return false; }
void PlayerCommand::LeaveGame() {}
void PlayerCommand::CreatePlayerInKernel(PLAYERTYPE, bool) {}
int PlayerCommand::LoadModelDefinition() { return 0; }
int PlayerCommand::SetModelTexture(const char*, int, int, int, bool) { return 0; }
int PlayerCommand::NumSponsorItemsUsed() { return 0; }
bool PlayerCommand::InitFEGolfer() { return false; }
bool PlayerCommand::CleanupFEGolfer() { return false; }
bool PlayerCommand::AddFEGolferToSelList(bool) { return false; }
void PlayerCommand::StartTurn() {}
int PlayerCommand::SetPreshot() { return 0; }
int PlayerCommand::SetPostshot() { return 0; }
bool PlayerCommand::IsPostshot() { return false; }
int PlayerCommand::EndTurn() { return 0; }
void PlayerCommand::FinishTurn() {}
bool PlayerCommand::IsTurnFinished() { return false; }
bool PlayerCommand::IsNextToPlay() { return false; }
bool PlayerCommand::IsViewed() { return false; }
void PlayerCommand::ViewPlayer(DWORD) {}
bool PlayerCommand::IsOverallLeader() { return false; }
bool PlayerCommand::IsLastHole() { return false; }
bool PlayerCommand::Swing(SwingMessageCallBackC*) { return false; }
bool PlayerCommand::SuggestSwing(SwingMessageCallBackC*) { return false; }
bool PlayerCommand::KavrelSwing(SwingMessageCallBackC*) { return false; }
bool PlayerCommand::IsSwingInProgress() { return false; }
bool PlayerCommand::TogglePracticeSwing() { return false; }
void PlayerCommand::ChangeClub(DWORD) {}
bool PlayerCommand::IsUsingWood() { return false; }
bool PlayerCommand::IsUsingIronTypeClub() { return false; }
int PlayerCommand::SetShotType(ShotType) { return 0; }
int PlayerCommand::SetShotZone() { return 0; }
void PlayerCommand::SelectShot(int) {}
bool PlayerCommand::IsShotSelected() { return false; }
void PlayerCommand::SetIgnoreSetShotTypeForCommentary(bool) {}
float PlayerCommand::GetShotRisk() { return 0; }
int PlayerCommand::CalculateShotRisk() { return 0; }
void PlayerCommand::CaddyConsultation() {}
void PlayerCommand::MissedBall() {}
SwingTraceInfo* PlayerCommand::GetSwingTraceInfo() { return nullptr; }
void PlayerCommand::DoMotion(DWORD) {}
bool PlayerCommand::IsBallInFlight() { return false; }
bool PlayerCommand::IsBallInCup() { return false; }
bool PlayerCommand::IsBallOnTee() { return false; }
bool PlayerCommand::IsBallUnplayable() { return false; }
bool PlayerCommand::IsHoledOut() { return false; }
int PlayerCommand::GetBallPosition(APosition&) { return 0; }
void PlayerCommand::MoveBall(Position*) {}
int PlayerCommand::MoveBallPosition(APosition*) { return 0; }
int PlayerCommand::WaitForBall() { return 0; }
float PlayerCommand::GetDistanceHit() { return 0; }
void PlayerCommand::FollowLastShot(Position&) {}
int PlayerCommand::PickupBall() { return 0; }
bool PlayerCommand::IsPickupSuggested() { return false; }
bool PlayerCommand::TakeAnotherShot() { return false; }
void PlayerCommand::PlacePin() {}
bool PlayerCommand::AtBallPosition() { return false; }
bool PlayerCommand::IsBodyMoving() { return false; }
bool PlayerCommand::IsBodyVisible() { return false; }
int PlayerCommand::GetBodyPosition(APosition&) { return 0; }
void PlayerCommand::MoveBody(Position*, bool) {}
void PlayerCommand::MoveBodyDirect(Position*) {}
int PlayerCommand::AllowMoveToBall() { return 0; }
int PlayerCommand::AllowMoveToPosition(bool) { return 0; }
int PlayerCommand::MoveToPosition(APosition*) { return 0; }
int PlayerCommand::CalculateIdealPosition(APosition*) { return 0; }
bool PlayerCommand::MoveForward(float, float) { return false; }
bool PlayerCommand::MoveBackward(float, float) { return false; }
bool PlayerCommand::MoveLeft(float, float) { return false; }
bool PlayerCommand::MoveRight(float, float) { return false; }
void PlayerCommand::RotateToFlag() {}
bool PlayerCommand::IsStanceOnTerrain(Position&, DWORD, float) { return false; }
bool PlayerCommand::IsDropRequired() { return false; }
int PlayerCommand::BeginDrop() { return 0; }
void PlayerCommand::DropBall() {}
int PlayerCommand::PlaceDrop() { return 0; }
int PlayerCommand::FinishDrop() { return 0; }
int PlayerCommand::CancelDrop() { return 0; }
int PlayerCommand::Redrop(APosition*) { return 0; }
float PlayerCommand::GetDropZoneDir() { return 0; }
bool PlayerCommand::AllowsBackDrop(float) { return false; }
bool PlayerCommand::IsFreeRelief() { return false; }
int PlayerCommand::MoveToFairwayRelief() { return 0; }
bool PlayerCommand::IsGimmieAvailable() { return false; }
bool PlayerCommand::TakeGimmie() { return false; }
bool PlayerCommand::IsMulliganAvailable() { return false; }
bool PlayerCommand::TakeMulligan() { return false; }
bool PlayerCommand::ConcedesHole() { return false; }
bool PlayerCommand::TakeConcession() { return false; }
void PlayerCommand::GetCurrentInformation(PlayerInformation*) {}
int PlayerCommand::SetInformation(PlayerInformation*, int) { return 0; }
CPlayer* PlayerCommand::SetupReplayShot() { return nullptr; }
void PlayerCommand::ReplayShot() {}
void PlayerCommand::ReplayFinish() {}
