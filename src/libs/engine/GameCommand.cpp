#include "interfaces/GameCommand.h"

#include "interfaces/GolfKernel.h"
#include "libs/engine/EngineState.h"

// The golf simulation: not simulated yet. Every operation answers as a game without golfers
// or holes would: counts 0, no golfer, ids -1, names empty, results 0 or false.

CGameCommand::CGameCommand() : m_GameId(0) {}
CGameCommand::CGameCommand(int game) : m_GameId(game) {}

bool CGameCommand::Select(int game) {
    m_GameId = game;
    return false;
}

const CGameSettings* CGameCommand::GetSettings() {
    engine::EngineState* state = EngineAccess::State(m_Kernel);
    return state ? &state->GameSettings : nullptr;
}

int CGameCommand::GetPlayerId() { return -1; }
int CGameCommand::GetPlayerId(CPlayer*) { return -1; }
const char* CGameCommand::GetEliminatedPlayerName() { return ""; }
const char* CGameCommand::GetSingleSkillWinnerName() { return ""; }
SKILLTYPE CGameCommand::GetSkillType() { return SkillType_None; }
SKILLTYPE CGameCommand::GetSkillPlayedOrder(int) { return SkillType_None; }

void CGameCommand::GetWind(float& direction, float& speed) {
    direction = 0.0f;
    speed = 0.0f;
}
void CGameCommand::GetWindSpeed(float& speed) { speed = 0.0f; }
void CGameCommand::GetLCStartLocation(float& x, float& z, int) {
    x = 0.0f;
    z = 0.0f;
}
int CGameCommand::GetCourseCRC(const _GUID*, DWORD* first, DWORD* second) {
    if (first)
        *first = 0;
    if (second)
        *second = 0;
    return 0;
}

int CGameCommand::GetNumPlayers() { return 0; }
CPlayer* CGameCommand::GetPlayer(int) { return nullptr; }
CPlayer* CGameCommand::GetPlayer() { return nullptr; }
int CGameCommand::GetNumActivePlayers() { return 0; }
int CGameCommand::GetNumLocalHumans() { return 0; }
int CGameCommand::GetNumMalePlayers() { return 0; }
int CGameCommand::GetTeamSize() { return 0; }
CTeam* CGameCommand::GetTeamWithHonors() { return nullptr; }
bool CGameCommand::PlayerHasHonors(int) { return false; }
int CGameCommand::PlayerMovement(int) { return 0; }
void CGameCommand::HidePlayers(bool, bool) {}
void CGameCommand::ClearNextToPlay() {}
int CGameCommand::GetNumTotalGames() { return 0; }
int CGameCommand::GetHoleNumber() { return 0; }
void CGameCommand::SetHoleNumber(int, bool) {}
CHole* CGameCommand::GetHole(int) { return nullptr; }
bool CGameCommand::IsLastHole() { return false; }
bool CGameCommand::IsEndOfRound() { return false; }
bool CGameCommand::IsViewed() { return false; }
bool CGameCommand::IsCanceled() { return false; }
int CGameCommand::Create(DWORD) { return 0; }
int CGameCommand::StartGame() { return 0; }
int CGameCommand::StartHole() { return 0; }
int CGameCommand::PlayHole() { return 0; }
int CGameCommand::ResumeHole() { return 0; }
int CGameCommand::FinishHole() { return 0; }
int CGameCommand::EndGame() { return 0; }
void CGameCommand::SetSkippedHoles(bool*) {}
bool CGameCommand::IsHoleConceded(int) { return false; }
int CGameCommand::SetSuddenDeath(bool) { return 0; }
bool CGameCommand::IsGameExtended() { return false; }
int CGameCommand::SetGameExtended(bool) { return 0; }
bool CGameCommand::IsShotSelection(int) { return false; }
bool CGameCommand::IsWaitShotSelection(int) { return false; }
DWORD CGameCommand::ClearOutGallery(int) { return 0; }
void CGameCommand::GenerateColorMapForCurHole() {}
void CGameCommand::SetWind(float, float, float) {}
bool CGameCommand::UpdateWind() { return false; }
int CGameCommand::GetMatchScore(CPlayer*, int) { return 0; }
int CGameCommand::GetMatchWinnerScore() { return 0; }
bool CGameCommand::IsMatchOutcomeDetermined(int) { return false; }
bool CGameCommand::IsMatchWinnerTeamHuman() { return false; }
int CGameCommand::GetSkinsScore(CPlayer*, int) { return 0; }
int CGameCommand::GetSkinsThisHole() { return 0; }
int CGameCommand::GetSkinsValueThisHole() { return 0; }
bool CGameCommand::IsLastHoleSkinsCarry() { return false; }
int CGameCommand::PlayerWinBetAmount(int, BET_TYPES) { return 0; }
bool CGameCommand::IsChipOffRequired() { return false; }
bool CGameCommand::IsChipOffInProgress() { return false; }
int CGameCommand::SetupChipOff() { return 0; }
bool CGameCommand::PlayOneSkillOnly() { return false; }
bool CGameCommand::IsSkillFinished(SKILLTYPE) { return false; }
int CGameCommand::SetSkillsFinishedAll() { return 0; }
float CGameCommand::GetSkillStatPlayerDist(SKILLTYPE, int) { return 0; }
int CGameCommand::GetskillStatPlayerMoney(SKILLTYPE, int) { return 0; }
float CGameCommand::GetBestSkillsShotDistance(CTeam*) { return 0; }
float CGameCommand::DistFromSkillsMeasurePos(APosition) { return 0; }
bool CGameCommand::IsSingleSkillWinnerHuman() { return false; }
bool CGameCommand::OverallSkillsWinnerExists() { return false; }
bool CGameCommand::IsOverallSkillsWinnerHuman() { return false; }
void CGameCommand::SetLCStartLocations(float*, float*) {}
