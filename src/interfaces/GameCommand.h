#pragma once
// The engine's facade on one game of the round: its golfers, holes, wind, match, skins and
// skills. A default-built object works on the engine's current game; Select picks another.
#include <cstdint>
#include <string>

#include "interfaces/APosition.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"

class CGameCommand : public CGolfCommand {
public:
    CGameCommand();
    explicit CGameCommand(int game);
    CGameCommand(const CGameCommand& other) : CGolfCommand(other), m_GameId(other.m_GameId) {}
    CGameCommand& operator=(const CGameCommand& other) {
        CGolfCommand::operator=(other);
        m_GameId = other.m_GameId;
        return *this;
    }
    ~CGameCommand() override {}

    int GetGameID() const { return m_GameId; }
    bool Select(int game);

    // Golfers.
    int GetNumPlayers();
    CPlayer* GetPlayer(int index);
    CPlayer* GetPlayer();
    int GetPlayerId();
    int GetPlayerId(CPlayer* player);
    int GetNumActivePlayers();
    int GetNumLocalHumans();
    int GetNumMalePlayers();
    int GetTeamSize();
    CTeam* GetTeamWithHonors();
    bool PlayerHasHonors(int player);
    int PlayerMovement(int player);
    void HidePlayers(bool hide, bool all);
    void ClearNextToPlay();

    // The game and its holes.
    const CGameSettings* GetSettings();
    int GetNumTotalGames();
    int GetHoleNumber();
    void SetHoleNumber(int hole, bool reset);
    // False until the game has started (or resumed, or been moved to) a hole: its hole number
    // is then the first hole, though nobody has teed off.
    bool HasStartedFirstHole();
    CHole* GetHole(int hole);
    bool IsLastHole();
    bool IsEndOfRound();
    bool IsViewed();
    bool IsCanceled();
    int Create(DWORD gameIndex);
    int StartGame();
    int StartHole();
    int PlayHole();
    int ResumeHole();
    int FinishHole();
    int EndGame();
    void SetSkippedHoles(bool* skipped);
    bool IsHoleConceded(int player);
    int SetSuddenDeath(bool on);
    bool IsGameExtended();
    int SetGameExtended(bool on);
    bool IsShotSelection(int player);
    bool IsWaitShotSelection(int player);
    DWORD ClearOutGallery(int player);
    void GenerateColorMapForCurHole();
    int GetCourseCRC(const _GUID* course, DWORD* first, DWORD* second);

    // Wind.
    void GetWind(float& direction, float& speed);
    void GetWindSpeed(float& speed);
    void SetWind(float direction, float speed, float gust);
    bool UpdateWind();

    // Match play and skins.
    int GetMatchScore(CPlayer* player, int hole);
    int GetMatchWinnerScore();
    // The leading side's names ("A & B" for a team); empty while nobody leads.
    const char* GetMatchWinnerName();
    bool IsMatchOutcomeDetermined(int hole);
    bool IsMatchWinnerTeamHuman();
    int GetSkinsScore(CPlayer* player, int hole);
    int GetSkinsThisHole();
    int GetSkinsValueThisHole();
    bool IsLastHoleSkinsCarry();
    int PlayerWinBetAmount(int player, BET_TYPES bet);
    bool IsChipOffRequired();
    bool IsChipOffInProgress();
    int SetupChipOff();
    const char* GetEliminatedPlayerName();

    // Skills competition.
    SKILLTYPE GetSkillType();
    SKILLTYPE GetSkillPlayedOrder(int index);
    bool PlayOneSkillOnly();
    bool IsSkillFinished(SKILLTYPE skill);
    int SetSkillsFinishedAll();
    float GetSkillStatPlayerDist(SKILLTYPE skill, int player);
    int GetskillStatPlayerMoney(SKILLTYPE skill, int player);
    // The golfer's name as the skill's results keep it ("" without a result).
    std::string GetSkillStatPlayerName(SKILLTYPE skill, int player);
    float GetBestSkillsShotDistance(CTeam* team);
    float DistFromSkillsMeasurePos(APosition position);
    const char* GetSingleSkillWinnerName();
    bool IsSingleSkillWinnerHuman();
    bool OverallSkillsWinnerExists();
    bool IsOverallSkillsWinnerHuman();

    // Shot-lesson start locations, one per hole.
    void GetLCStartLocation(float& x, float& z, int hole);
    void SetLCStartLocations(float* x, float* z);

private:
    std::int32_t m_GameId = -1;
};
