#include "interfaces/PlayerCommand.h"

#include <memory>

#include "interfaces/GameSettings.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Team.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/EngineState.h"
#include "libs/engine/PlayerAccess.h"
#include "libs/engine/PlayerKernel.h"

// The golfer a command works on: with nothing selected, the kernel's front-end golfer; with a
// game and golfer, the golfer-th of the game settings' selected golfers paired in that game;
// with a remote golfer, the selected golfer played elsewhere with that remote id. Turn, swing,
// ball and body operations belong to the round's golf model and answer neutrally here.

namespace {

PlayerKernel* Players(CGolfKernel* kernel) {
    return kernel ? kernel->PlayerManager() : nullptr;
}

CGameSettings* Settings(CGolfKernel* kernel) {
    engine::EngineState* state = EngineAccess::State(kernel);
    return state ? &state->GameSettings : nullptr;
}

} // namespace

PlayerCommand::PlayerCommand() {}
PlayerCommand::~PlayerCommand() {}

bool PlayerCommand::Select(int game, int player) {
    m_GameId = game;
    m_PlayerId = player;
    m_Remote = false;
    return GetPlayer() != nullptr;
}

bool PlayerCommand::SelectRemotePlayer(int player) {
    m_GameId = -1;
    m_PlayerId = player;
    m_Remote = true;
    return GetPlayer() != nullptr;
}

CPlayer* PlayerCommand::GetPlayer() {
    if (!m_Remote && m_GameId < 0 && m_PlayerId < 0) {
        PlayerReference* ref = GetPlayerRefFromKernel(0);
        return ref ? ref->GetPlayer() : nullptr;
    }
    CGameSettings* settings = Settings(m_Kernel);
    if (!settings)
        return nullptr;
    int index = 0;
    for (PlayerReference* ref : *settings->GetSelectedPlayers()) {
        CPlayer* golfer = ref ? ref->GetPlayer() : nullptr;
        if (!golfer)
            continue;
        if (m_Remote) {
            if (golfer->IsRemote() && golfer->GetRemoteID() == m_PlayerId)
                return golfer;
        } else if (golfer->Pairing() == m_GameId && index++ == m_PlayerId) {
            return golfer;
        }
    }
    return nullptr;
}

CareerPlayer* PlayerCommand::GetCareerPlayer() {
    return dynamic_cast<CareerPlayer*>(GetPlayer());
}

PlayerReference* PlayerCommand::GetPlayerRefFromKernel(int index) {
    PlayerKernel* players = Players(m_Kernel);
    PlayerReference* ref = players ? players->GetPlayerRef(index) : nullptr;
    return ref && ref->GetPlayer() ? ref : nullptr;
}

int PlayerCommand::GetPlayerId() { return m_PlayerId; }

const char* PlayerCommand::GetAlias() {
    CPlayer* golfer = GetPlayer();
    return golfer ? golfer->GetAlias() : "";
}

const char* PlayerCommand::GetName() {
    CPlayer* golfer = GetPlayer();
    return golfer ? golfer->GetName() : "";
}

bool PlayerCommand::IsValidPlayer() { return GetPlayer() != nullptr; }

int PlayerCommand::SetName(const char* name) {
    CPlayer* golfer = GetPlayer();
    if (!golfer || !name)
        return 0;
    golfer->SetName(name);
    return 1;
}

bool PlayerCommand::IsHuman() {
    CPlayer* golfer = GetPlayer();
    return golfer && LocalPlayerType(golfer->GetPlayerType()) != PlayerType_AI &&
           LocalPlayerType(golfer->GetPlayerType()) != PlayerType_AIGroup;
}

bool PlayerCommand::IsLocalHuman() {
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->IsLocalHuman();
}

bool PlayerCommand::IsHumanTeam() {
    CPlayer* golfer = GetPlayer();
    if (!golfer)
        return false;
    return golfer->GetTeam() ? golfer->GetTeam()->HasLocalHuman() : golfer->IsLocalHuman();
}

bool PlayerCommand::IsCareerPlayer() {
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->IsCareerPlayer();
}

bool PlayerCommand::IsGenderMale() {
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->IsMale();
}

bool PlayerCommand::IsLeftHanded() {
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->IsLefty();
}

int PlayerCommand::SetLeftHanded(bool left) {
    CPlayer* golfer = GetPlayer();
    if (!golfer)
        return 0;
    golfer->m_TraitFlags = static_cast<BYTE>(left ? (golfer->m_TraitFlags | PlayerTrait_Lefty)
                                                  : (golfer->m_TraitFlags & ~PlayerTrait_Lefty));
    return 1;
}

bool PlayerCommand::IsSwingTracePlayer(bool) { return false; }
int PlayerCommand::LoadModelDefinition() { return 0; }
int PlayerCommand::SetModelTexture(const char*, int, int, int, bool) { return 0; }
int PlayerCommand::NumSponsorItemsUsed() { return 0; }
void PlayerCommand::StartTurn() {}
bool PlayerCommand::IsNextToPlay() { return false; }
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
CPlayer* PlayerCommand::SetupReplayShot() { return nullptr; }
void PlayerCommand::ReplayShot() {}
void PlayerCommand::ReplayFinish() {}

bool PlayerCommand::IsSuspended() { return false; }

bool PlayerCommand::IsGone() {
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->GoneFromGame();
}

void PlayerCommand::LeaveGame() {
    if (CPlayer* golfer = GetPlayer())
        golfer->SetGoneFromGame(true);
}

void PlayerCommand::CreatePlayerInKernel(PLAYERTYPE type, bool local) {
    PlayerKernel* players = Players(m_Kernel);
    if (!players)
        return;
    BYTE kind = static_cast<BYTE>(static_cast<int>(type));
    if (!local && !IsRemotePlayerType(kind))
        kind = static_cast<BYTE>(kind + PlayerType_RemoteOffset);
    PlayerReference fresh(kind);
    if (fresh.GetPlayer())
        players->SetPlayer(0, fresh.GetPlayer());
}

bool PlayerCommand::InitFEGolfer() {
    PlayerKernel* players = Players(m_Kernel);
    char profile[33] = {};
    GetCurrentProfile(profile, sizeof(profile));
    if (!players || !profile[0])
        return false;
    std::unique_ptr<PlayerReference> loaded(players->LoadPlayer(profile));
    if (!loaded)
        return false;
    players->SetPlayer(0, loaded->GetPlayer());
    return true;
}

bool PlayerCommand::CleanupFEGolfer() {
    PlayerKernel* players = Players(m_Kernel);
    if (!players)
        return false;
    players->SetPlayer(0, nullptr);
    return true;
}

bool PlayerCommand::AddFEGolferToSelList(bool select) {
    PlayerReference* golfer = GetPlayerRefFromKernel(0);
    CGameSettings* settings = Settings(m_Kernel);
    if (!golfer || !settings)
        return false;
    PlayerReferenceArray* list = select ? settings->GetSelectedPlayers() : settings->GetAvailablePlayers();
    list->push_back(new PlayerReference(*golfer));
    return true;
}

int PlayerCommand::SetPreshot() {
    CPlayer* golfer = GetPlayer();
    if (!golfer)
        return 0;
    golfer->SetPreshot();
    return 1;
}

int PlayerCommand::SetPostshot() {
    CPlayer* golfer = GetPlayer();
    if (!golfer)
        return 0;
    golfer->SetPostshot();
    return 1;
}

bool PlayerCommand::IsPostshot() {
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->Postshot();
}

int PlayerCommand::EndTurn() {
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->EndTurn() ? 1 : 0;
}

void PlayerCommand::FinishTurn() {
    if (CPlayer* golfer = GetPlayer())
        golfer->SetFinishedTurn(true);
}

bool PlayerCommand::IsTurnFinished() {
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->FinishedTurn();
}

bool PlayerCommand::IsViewed() {
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->IsViewed();
}

void PlayerCommand::GetCurrentInformation(PlayerInformation* information) {
    CPlayer* golfer = GetPlayer();
    if (golfer && information)
        golfer->GetCurrentInformation(information);
}

int PlayerCommand::SetInformation(PlayerInformation* information, int flags) {
    CPlayer* golfer = GetPlayer();
    if (!golfer || !information)
        return 0;
    golfer->SetCurrentInformation(information, static_cast<WORD>(flags));
    return 1;
}
