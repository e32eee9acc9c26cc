#pragma once
// Turns one round of one career event into a configured game: course, rules, tees, holes, type
// of play, side games, conditions and the field of computer opponents in the engine's game
// settings. The calendar plays an event with it and simulates the rounds of skipped events; the
// team tour's set-up derives from it.
#include <string>
#include <vector>

#include "interfaces/CareerTypes.h"
#include "interfaces/GameSettings.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/WGRListMember.h"

class CareerCommand;
class CareerPlayer;
class CGameSettings;

// The match-play bracket: 16 names of up to 32 characters, in draw order.
struct MatchBracket {
    char Names[16][33] = {};
    void Clear();
    bool Empty(int slot) const { return Names[slot][0] == '\0'; }
    void Set(int slot, const char* name);
};

class CareerGameSetup {
public:
    CareerGameSetup();
    virtual ~CareerGameSetup();
    CareerGameSetup(const CareerGameSetup&) = delete;
    CareerGameSetup& operator=(const CareerGameSetup&) = delete;

    // Configures the game for the event's selected round. False (after a box) when it cannot be
    // played; a simulated launch plays the round out unseen and empties the selection again.
    virtual bool LaunchCareerEvent(bool simulate, CareerCommand* event, CareerPlayer* golfer, USERMODE mode,
                                   bool excludePlayer);
    virtual bool CheckGroupNumberValid();
    // Plays out unseen every round left of each listed event and finishes the event; the
    // command's event and round are selected again afterwards. Nothing is saved.
    static void SimulateCareerEvents(CareerCommand& command, CareerPlayer* golfer, const std::vector<int>& events,
                                     bool excludePlayer);
    virtual void SetupPairings() {}
    virtual void SetupPlayerList(bool simulate);
    virtual void SetupCupPlayers(bool simulate);
    virtual TeeType GetEventTee();

    // Tables of the set-up, open to the screens and tests.
    static void HoleRange(int numberOfHoles, int& first, int& last);
    static int SideGameAmount(int purse, int betIndex);
    static void DefaultOpponentsList(int tourStatus, char* group, int size);
    static int GetNumCupPlayers(int format, int round);
    static int GetSeedFromIndex(int slot);
    static int GetIndexFromSeed(int seed);
    static bool AlreadyInList(const char* name, const MatchBracket& bracket);
    static bool InGroupList(const char* name, const PlayerReferenceArray* list);
    // A group or "group\file.plr" under "Players": plain names only; anything else is empty.
    static std::string CheckedGroupName(const char* slot);
    // Opponent counts by the career type of play: count (-1 for an invalid type) and whether the
    // whole group of slot 0 joins.
    static int OpponentCount(int careerTypeOfPlay, int numOpponents, bool slotNamesFile, bool simulate,
                             bool& wholeGroup);

    // Working steps, public for the tests of the fields.
    void SetupSideGames(int purse);
    void GetCustomHoleNumbers(int& first, int& last);
    void SelectDefaultOpponentsList(char* group, int size);
    void AddOpponents(int count);
    void OpenGroupList(PlayerReferenceArray& list, const char* group);
    void AddSimulatedList(const char* group);
    void GetCupTeammates(PlayerReferenceArray& licensed, PlayerReferenceArray& others, PlayerReferenceArray& pool,
                         bool simulate);
    void GetCupOpponents(PlayerReferenceArray& licensed, PlayerReferenceArray& others, PlayerReferenceArray& pool);
    void SetupMatchChampPlayers(bool simulate);
    void InitMatchChampList(bool simulate);
    int AddViewableMatchPlayers(MatchBracket& bracket, const WGRList& ranking, PlayerReferenceArray* pool,
                                bool simulate);
    void ReorderViewableMatchPlayers(MatchBracket& bracket, int playerSeed);
    void AddUnviewableMatchPlayers(MatchBracket& bracket, const WGRList& ranking, PlayerReferenceArray* pool);
    void SetupMatchChampAdvancers(bool simulate);
    void AddMatchPlayersToSelList(MatchBracket& bracket, int count, bool seeded, PlayerReferenceArray* pool,
                                  bool simulate);

    void SetEvent(CareerCommand* event) { m_Event = event; }
    void SetGolfer(CareerPlayer* golfer) { m_Golfer = golfer; }
    void SetExcludePlayer(bool exclude) { m_ExcludePlayer = exclude; }
    bool IsSelectionOwned() const { return m_SelectionOwned; }
    const std::vector<PlayerReferenceArray*>& GetGroupCache() const { return m_GroupCache; }

protected:
    CGameSettings* Settings() const;
    const char* GolferName() const;
    static void DeleteAll(PlayerReferenceArray& list);

    CareerCommand* m_Event = nullptr; // not owned
    CareerPlayer* m_Golfer = nullptr; // not owned
    bool m_SelectionOwned = false;
    std::vector<PlayerReferenceArray*> m_GroupCache; // owned lists of owned golfers
    bool m_ExcludePlayer = false;
};
