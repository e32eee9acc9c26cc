/*
 * Gives callers a handle on one golf game by its id. A command keeps only the id and looks the
 * game up again at each call, so it can outlive the games it names and be pointed at another with
 * Select or Create. Create makes the game, the start, play, resume, finish and end calls drive it,
 * and the remaining methods mostly read or set its state. The settings come from the engine state
 * shared by all games, while single-hole scores and side bets are worked out by the engine's
 * side-game functions, which are handed the command itself.
 */
#include "interfaces/GameCommand.h"
#include "libs/engine/SideGames.h"

#include <string>

#include "interfaces/Course.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GameManager.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Team.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/DebugStrings.h"
#include "libs/engine/ColorMap.h"
#include "libs/engine/EngineState.h"
#include "libs/engine/GolfGame.h"
#include "platform/Files.h"

// The game command forwards to the game of its id in the kernel's game manager. Without such a
// game it answers as a game without golfers or holes would: counts 0, no golfer, ids -1, names
// empty, results 0 or false. Side bets are not played by our engine and always answer so.

namespace {

CGameManager* Games(CGolfKernel* kernel) {
    // Callers have a single pointer to test, whether the kernel or its game manager is absent.
    return kernel ? kernel->GameManager() : nullptr;
}

// Names handed out by pointer live until the next call.
std::string& NameBuffer() {
    // One buffer serves GetMatchWinnerName, GetEliminatedPlayerName and GetSingleSkillWinnerName,
    // so a call to one overwrites the text another returned. Copy a name before asking for the
    // next.
    static std::string name;
    return name;
}

} // namespace

CGameCommand::CGameCommand() : m_GameId(0) {
    // The current game is read once, here: a command built while game 2 is viewed stays on game 2
    // when the view moves to another. With no current game the id stays 0.
    if (CGameManager* games = Games(m_Kernel); games && games->GetCurrentGameId() >= 0)
        m_GameId = games->GetCurrentGameId();
}

CGameCommand::CGameCommand(int game) : m_GameId(game) {}

// The selected game, or null.
static CGolfGame* GameOf(CGolfKernel* kernel, int id) {
    // The pointer must not be kept between calls: the manager owns the games, and CreateGame can
    // destroy all of them at once.
    CGameManager* games = Games(kernel);
    return games ? games->GetGame(id) : nullptr;
}

bool CGameCommand::Select(int game) {
    // The id is kept even when no game has it, so a false answer still changes the selection; a
    // later Create of that id makes the command work.
    m_GameId = game;
    return GameOf(m_Kernel, m_GameId) != nullptr;
}

const CGameSettings* CGameCommand::GetSettings() {
    // The selected id plays no part here, so the settings can be read before any game exists.
    engine::EngineState* state = EngineAccess::State(m_Kernel);
    return state ? &state->GameSettings : nullptr;
}

int CGameCommand::Create(DWORD gameIndex) {
    CGameManager* games = Games(m_Kernel);
    if (!games)
        return -1;
    m_GameId = static_cast<int>(gameIndex);
    // Id 0, or an id already in use, makes the manager drop all existing games first, so a round
    // has to be built from 0 upwards. Creating 0, 1 and 2 leaves three games; creating 1 and then
    // 0 leaves only game 0.
    games->CreateGame(m_GameId);
    return m_GameId;
}

int CGameCommand::StartGame() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->Start() ? 1 : 0;
}

int CGameCommand::StartHole() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->StartHole() ? 1 : 0;
}

int CGameCommand::PlayHole() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    // The game's own number is passed on here, not the plain 1 or 0 of StartHole and ResumeHole.
    return game ? game->PlayHole() : 0;
}

int CGameCommand::ResumeHole() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->ResumeHole() ? 1 : 0;
}

int CGameCommand::FinishHole() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    const bool finished = game && game->FinishHole();
    // Bets are settled only after the game has accepted the end of the hole; when it refuses, they
    // are left alone.
    if (finished)
        engine::SettleSideBets(*this);
    return finished ? 1 : 0;
}

int CGameCommand::EndGame() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->End() ? 1 : 0;
}

int CGameCommand::GetPlayerId() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game ? game->NextToPlay() : -1;
}

int CGameCommand::GetPlayerId(CPlayer* player) {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game ? game->IndexOf(player) : -1;
}

int CGameCommand::GetNumPlayers() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game ? game->GetNumPlayers() : 0;
}

CPlayer* CGameCommand::GetPlayer(int index) {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game ? game->GetPlayer(index) : nullptr;
}

CPlayer* CGameCommand::GetPlayer() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game ? game->GetPlayer(game->NextToPlay()) : nullptr;
}

int CGameCommand::GetNumActivePlayers() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game ? game->NumActive() : 0;
}

int CGameCommand::GetNumLocalHumans() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    int count = 0;
    // The game is tested in the loop condition, so without one the body never runs and the count
    // stays 0. Each index below GetNumPlayers must give a golfer, as the pointer is used at once.
    for (int i = 0; game && i < game->GetNumPlayers(); ++i)
        if (game->GetPlayer(i)->IsLocalHuman())
            ++count;
    return count;
}

int CGameCommand::GetNumMalePlayers() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    int count = 0;
    for (int i = 0; game && i < game->GetNumPlayers(); ++i)
        if (game->GetPlayer(i)->IsMale())
            ++count;
    return count;
}

int CGameCommand::GetTeamSize() {
    const CGameSettings* settings = GetSettings();
    // The size follows from the type of play in the shared settings, 2 for types 10, 11, 12 and 17
    // and 1 for the others, but it is given only while the selected game exists.
    return GameOf(m_Kernel, m_GameId) && settings ? settings->TypeOfPlayTeamSize() : 0;
}

CTeam* CGameCommand::GetTeamWithHonors() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game ? game->GetTeamWithHonors() : nullptr;
}

bool CGameCommand::PlayerHasHonors(int player) {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    // Honors here means being next to play. The range test keeps a negative number from matching
    // should NextToPlay answer with a negative one itself.
    return game && player >= 0 && game->NextToPlay() == player;
}

// The golfer walks to its ball (the camera has reached it).
int CGameCommand::PlayerMovement(int player) {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    // An index without a golfer is turned away before the game is told to move anyone.
    if (!game || !game->GetGolfer(player))
        return 0;
    game->AtBallPosition(player);
    return 1;
}

// The golfer passed over when all is false keeps the state he had: after HidePlayers(true, true),
// a call of HidePlayers(false, false) shows the others but leaves the next to play hidden.
void CGameCommand::HidePlayers(bool hide, bool all) {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    for (int i = 0; game && i < game->GetNumPlayers(); ++i) {
        // Without all, the golfer who plays next stays in sight.
        if (!all && i == game->NextToPlay())
            continue;
        game->GetGolfer(i)->Body->Hide(hide);
    }
}

// Who plays next is worked out afresh whenever it is asked.
void CGameCommand::ClearNextToPlay() {}

int CGameCommand::GetNumTotalGames() {
    // Counts the games of the whole round, whichever id is selected.
    CGameManager* games = Games(m_Kernel);
    return games ? games->GetNumGames() : 0;
}

int CGameCommand::GetHoleNumber() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game ? game->GetHoleNumber() : 0;
}

// The hole is counted from 0 here and from 1 in the game: 0 goes to hole 1 and 17 to hole 18.
// GetHoleNumber hands back the game's number as it stands, with no 1 taken off.
void CGameCommand::SetHoleNumber(int hole, bool reset) {
    if (CGolfGame* game = GameOf(m_Kernel, m_GameId))
        game->SetHoleNumber(hole + 1, reset);
}

bool CGameCommand::HasStartedFirstHole() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->HasStartedFirstHole();
}

CHole* CGameCommand::GetHole(int hole) {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game ? game->GetHole(hole) : nullptr;
}

bool CGameCommand::IsLastHole() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->IsLastHole();
}

// False can also mean that there is no game, as with the other yes/no queries here; the result of
// Select tells the two apart.
bool CGameCommand::IsEndOfRound() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->IsEndOfRound();
}

bool CGameCommand::IsViewed() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->IsViewed();
}

bool CGameCommand::IsCanceled() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->IsCanceled();
}

void CGameCommand::SetSkippedHoles(bool* skipped) {
    if (CGolfGame* game = GameOf(m_Kernel, m_GameId))
        game->SetSkippedHoles(skipped);
}

bool CGameCommand::IsHoleConceded(int player) {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->IsHoleConceded(player);
}

// The 1 says only that there was a game to set, not that the value changed; SetGameExtended
// answers the same way.
int CGameCommand::SetSuddenDeath(bool on) {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    if (!game)
        return 0;
    game->SetSuddenDeath(on);
    return 1;
}

bool CGameCommand::IsGameExtended() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->IsGameExtended();
}

int CGameCommand::SetGameExtended(bool on) {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    if (!game)
        return 0;
    game->SetGameExtended(on);
    return 1;
}

// The golfer's team has its ball to choose, here (a local human on the team) or on another
// machine.
bool CGameCommand::IsShotSelection(int player) {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->IsTeamChoiceHere(player);
}
bool CGameCommand::IsWaitShotSelection(int player) {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->IsTeamChoiceElsewhere(player);
}
DWORD CGameCommand::ClearOutGallery(int) { return 0; }
// Writes the colour map of the current hole of the selected game (the current game when none is
// selected) into the user data folder.
void CGameCommand::GenerateColorMapForCurHole() {
    CGameManager* games = Games(m_Kernel);
    // Only a negative id falls back on the current game. An id of 0 or more that no game has ends
    // in a null game, and nothing is written.
    CGolfGame* game = games ? games->GetGame(m_GameId >= 0 ? m_GameId : games->GetCurrentGameId()) : nullptr;
    CCourse* course = game ? game->Course() : nullptr;
    const int hole = game ? game->GetHoleNumber() : 0;
    const CCourseHole* layout = game ? game->GetLayout(hole) : nullptr;
    if (!course || !layout)
        return;
    const engine::ColorMapPicture picture = engine::MakeColorMap(*layout, hole, CGUIDUtils::StringFromGUID(course->GetGuid()));
    // A failed write goes to the debug log alone, since the caller gets no result.
    if (!engine::WriteColorMap(picture))
        TypedDebugStrings::GetInstance()->Log(6, "CGameCommand::GenerateColorMapForCurHole: hole %d not written\n", hole);
}

// Two checksums of the course file: its CRC-32 and its Adler-32; 0 and 0 (and 0) when the
// course is unknown or its file does not read.
int CGameCommand::GetCourseCRC(const _GUID* course, DWORD* first, DWORD* second) {
    DWORD crc = 0, adler = 0;
    CCourseManager* courses = m_Kernel ? m_Kernel->CourseManager() : nullptr;
    CourseInfoC* info = courses && course ? courses->GetCourseInfo(*course) : nullptr;
    std::string bytes;
    // The name is tried as it stands and then under the install folder, so a relative name still
    // reads when the working folder is another one. An empty name is ruled out first, because the
    // second path would then be the install folder itself.
    const bool read = info && *info->GetFileName() &&
                      (platform::ReadWholeFile(info->GetFileName(), bytes) ||
                       platform::ReadWholeFile(platform::InstallFolder() + "/" + info->GetFileName(), bytes));
    if (read) {
        // The CRC starts with all bits set and is inverted at the end. A file that reads but holds
        // no bytes therefore gives CRC 0 and Adler 1, so the return value, not a zero checksum,
        // tells whether the file was read.
        crc = 0xFFFFFFFFu;
        DWORD a = 1, b = 0;
        for (unsigned char c : bytes) {
            crc ^= c;
            // The byte goes through lowest bit first. 0 minus the low bit is a mask: all ones when
            // the bit is 1, so the polynomial is mixed in, and 0 when it is 0, which leaves just
            // the shift.
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
            // The order matters, as b adds up the value a has just taken. Both stay below 65521
            // and so fit 16 bits each when joined below. A file of the single byte 97 gives a = 98
            // and b = 98, which makes 0x00620062.
            a = (a + c) % 65521u;
            b = (b + a) % 65521u;
        }
        crc = ~crc;
        adler = (b << 16) | a;
    }
    // Either pointer may be null when the caller wants one checksum or none. Both are written on
    // failure too, as 0, so no old value is left behind.
    if (first)
        *first = crc;
    if (second)
        *second = adler;
    return read ? 1 : 0;
}

void CGameCommand::GetWind(float& direction, float& speed) {
    // Set before the lookup, so the caller reads calm air and not leftover values when there is no
    // game.
    direction = 0.0f;
    speed = 0.0f;
    if (CGolfGame* game = GameOf(m_Kernel, m_GameId))
        game->GetWind(direction, speed);
}

void CGameCommand::GetWindSpeed(float& speed) {
    // GetWind needs somewhere to put the direction; it is dropped here.
    float direction = 0.0f;
    GetWind(direction, speed);
}

void CGameCommand::SetWind(float direction, float speed, float gust) {
    if (CGolfGame* game = GameOf(m_Kernel, m_GameId))
        game->SetWind(direction, speed, gust);
}

bool CGameCommand::UpdateWind() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->UpdateWind();
}

// A hole of the card (1 to 72) gives what that hole did to the golfer's standing; any other
// number the standing now.
int CGameCommand::GetMatchScore(CPlayer* player, int hole) {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    if (!game)
        return 0;
    // The upper limit of 72 covers four rounds of 18 holes, so hole 19 is the first hole of the
    // second round.
    return hole >= 1 && hole <= 72 ? engine::CardMatchScore(*this, player, hole) : game->GetMatchScore(player);
}

int CGameCommand::GetMatchWinnerScore() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game ? game->GetMatchWinnerScore() : 0;
}

bool CGameCommand::IsMatchOutcomeDetermined(int hole) {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->IsMatchOutcomeDetermined(hole);
}

bool CGameCommand::IsMatchWinnerTeamHuman() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->IsMatchWinnerTeamHuman();
}

const char* CGameCommand::GetMatchWinnerName() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    // Without a game the buffer is emptied, not left with the last name, and the returned pointer
    // is never null.
    NameBuffer() = game ? game->GetMatchWinnerName() : std::string();
    return NameBuffer().c_str();
}

// A hole of the round (1 to 18) gives the skins the golfer won there; any other number all
// the skins won so far.
int CGameCommand::GetSkinsScore(CPlayer* player, int hole) {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    if (!game)
        return 0;
    // The range ends at 18 here, not at 72 as in GetMatchScore: hole 19 gives the golfer's skins
    // so far, not those of a single hole.
    return hole >= 1 && hole <= 18 ? engine::CardSkinsScore(*this, player, hole) : game->GetSkinsScore(player);
}

int CGameCommand::GetSkinsThisHole() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game ? game->GetSkinsThisHole() : 0;
}

int CGameCommand::GetSkinsValueThisHole() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game ? game->GetSkinsValueThisHole() : 0;
}

bool CGameCommand::IsLastHoleSkinsCarry() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->IsLastHoleSkinsCarry();
}

int CGameCommand::PlayerWinBetAmount(int player, BET_TYPES bet) {
    // SideBetAmount gets this command and not the game, just as SettleSideBets does in FinishHole,
    // so the selected id has to name the right game before the call.
    return GameOf(m_Kernel, m_GameId) ? engine::SideBetAmount(*this, player, bet) : 0;
}
bool CGameCommand::IsChipOffRequired() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->IsChipOffRequired();
}

bool CGameCommand::IsChipOffInProgress() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->IsChipOffInProgress();
}

int CGameCommand::SetupChipOff() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->SetupChipOff() ? 1 : 0;
}

const char* CGameCommand::GetEliminatedPlayerName() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    NameBuffer() = game ? game->GetEliminatedPlayerName() : std::string();
    return NameBuffer().c_str();
}

SKILLTYPE CGameCommand::GetSkillType() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game ? game->GetSkillType() : SkillType_None;
}

SKILLTYPE CGameCommand::GetSkillPlayedOrder(int index) {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game ? game->GetSkillPlayedOrder(index) : SkillType_None;
}

bool CGameCommand::PlayOneSkillOnly() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->PlayOneSkillOnly();
}

bool CGameCommand::IsSkillFinished(SKILLTYPE skill) {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->IsSkillFinished(skill);
}

int CGameCommand::SetSkillsFinishedAll() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    if (!game)
        return 0;
    game->SetSkillsFinishedAll();
    return 1;
}

float CGameCommand::GetSkillStatPlayerDist(SKILLTYPE skill, int player) {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    // The stat may be null with a game as well as without one. Distance and money then come back
    // as 0, which a caller cannot tell from a real 0.
    const SkillStat* stat = game ? game->GetSkillStat(skill, player) : nullptr;
    return stat ? stat->Dist : 0.0f;
}

int CGameCommand::GetskillStatPlayerMoney(SKILLTYPE skill, int player) {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    const SkillStat* stat = game ? game->GetSkillStat(skill, player) : nullptr;
    return stat ? stat->Money : 0;
}

std::string CGameCommand::GetSkillStatPlayerName(SKILLTYPE skill, int player) {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    const SkillStat* stat = game ? game->GetSkillStat(skill, player) : nullptr;
    // Returned by value, unlike the names that share the buffer, so several golfers' names can be
    // held at the same time.
    return stat ? stat->Name : std::string();
}

float CGameCommand::GetBestSkillsShotDistance(CTeam* team) {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game ? game->GetBestSkillsShotDistance(team) : 0.0f;
}

float CGameCommand::DistFromSkillsMeasurePos(APosition position) {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game ? game->DistFromSkillsMeasurePos(position) : 0.0f;
}

const char* CGameCommand::GetSingleSkillWinnerName() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    NameBuffer() = game ? game->GetSingleSkillWinnerName() : std::string();
    return NameBuffer().c_str();
}

bool CGameCommand::IsSingleSkillWinnerHuman() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->IsSingleSkillWinnerHuman();
}

bool CGameCommand::OverallSkillsWinnerExists() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->OverallSkillsWinnerExists();
}

bool CGameCommand::IsOverallSkillsWinnerHuman() {
    CGolfGame* game = GameOf(m_Kernel, m_GameId);
    return game && game->IsOverallSkillsWinnerHuman();
}

// Where a shot lesson starts on a hole (counted from 1); 0, 0 plays from the tee.
void CGameCommand::GetLCStartLocation(float& x, float& z, int hole) {
    // Zeroed before the lookup, so a missing game gives the same answer as a lesson played from
    // the tee.
    x = 0.0f;
    z = 0.0f;
    if (CGolfGame* game = GameOf(m_Kernel, m_GameId))
        game->GetLCStartLocation(x, z, hole);
}

void CGameCommand::SetLCStartLocations(float* x, float* z) {
    if (CGolfGame* game = GameOf(m_Kernel, m_GameId))
        game->SetLCStartLocations(x, z);
}
