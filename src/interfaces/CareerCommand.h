#pragma once
// The engine's career command objects: one career with its selected event, round and golfer;
// the tourney and team-tour variants. A command is a cursor: select a career (every command
// starts on career 0, the one the career screens load), then an event, round, golfer or team,
// then query or change the selected thing. Commands built alike share the career's data.
//
// Ids: an event id is the event's index in the career (0 to NumEvents - 1); a round id is the
// round's index in its event (EventRoundReference turns a round number from 1 into it); a
// player id is the golfer's index in the career's player list; a team id the team's index.
#include <cstdint>
#include <list>
#include <string>

#include "interfaces/CareerTypes.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/WGRListMember.h"

enum NATIONALITY : int;

namespace engine {
struct CareerData;
struct CareerEvent;
struct CareerGolfer;
struct CareerRound;
struct CareerTeam;
} // namespace engine

class CareerCommand : public CGolfCommand {
public:
    CareerCommand();
    explicit CareerCommand(int career);
    CareerCommand(const CareerCommand& other) = default;
    CareerCommand& operator=(const CareerCommand& other) = default;
    ~CareerCommand() override;

    int GetCareerId() const { return m_CareerId; }
    int GetEventId() const { return m_EventId; }
    int GetRoundId() const { return m_RoundId; }
    int GetPlayerId() const { return m_PlayerId; }

    // The career golfer whose purse, experience and trophies the career books (the profile's
    // golfer). The caller keeps it alive while it is set; null forgets it.
    static void SetCareerPlayerInstance(CareerPlayer* player);
    static CareerPlayer* GetCareerPlayerInstance();

    // Selection. Each returns true when the id names something; the id is kept either way
    // (IsValidEvent and the like tell). Selecting an event also selects its current round.
    bool Select(int career);
    bool SelectPlayer(int index);
    // By name, ignoring case; -1 when the career has no such golfer.
    bool SelectPlayer(const char* name);
    bool SelectEvent(int event);
    bool SelectRound(int round);
    bool SelectCurrentEvent();
    // Makes the event the career's current one (the event being played).
    bool SetNewCurrentEvent(int event);
    // Moves every event by whole years so that the first event falls in the year.
    void SetEventsToStartYear(int year);

    // Career files and life. A career name is a Windows-style path; a relative one is taken in
    // the user data's "Career" folder, and ".gcf" is added to a name without an extension.
    // LoadFromFile replaces the career's contents (1) or leaves them as they were (0); a
    // career without a file takes a missing one as its own, for SaveToFile to create.
    int LoadFromFile(const char* path);
    // Writes the career back to the file it was loaded from; 0 when it has none or the write
    // failed (the old file then stays).
    int SaveToFile();
    // Adds the events of a schedule (a career file; a bare name is taken from "gcfs") dated in
    // the year given, keeping their months and days; without tourneys, the schedule's
    // end-of-level tourneys are left out. Golfers named by the schedule join the career. The
    // number of events added, 0 when the file does not load.
    int AddEventsFromFile(const char* name, bool tourneys, int year);
    // Library extension: the cheapest event open to every golfer still to be played in the year
    // from the date on (not completed; an undated event of the month counts), as the career
    // golfer pays for it: its index, with its entry fee and the travel from his home course in
    // cost. Cups, the playoff and end-of-level tourneys, entered by qualification or a level's
    // requirements, do not count. -1 when there is none (or no career golfer).
    int CheapestOpenEvent(int month, int day, int year, int& cost);
    // Empties the career (no file, no events, golfers or teams).
    int RemoveAll();
    int StartCareer();
    bool CareerStarted();
    // Loaded or built with at least a name.
    bool IsValidCareer();
    bool IsCustomCareer();
    void IsCustomCareer(bool custom);
    const char* Name();
    // Names the career. A career with a file is kept under its name in the file's folder: once
    // renamed, SaveToFile writes the file of the new name there (a created pro's custom career,
    // loaded from its own file, so becomes the golfer's tour career).
    void Name(const char* name);
    // The home courses of the career golfer (the travel cost is free between them).
    void SetHomeCourseGUIDS(_GUID* course);
    std::list<int> GetTourYearList();
    int GetYearOfFirstEvent();
    int GetYearOfLastEvent();
    int NumYearsOnTour();
    int NumEvents();
    int NumPlayers();
    // The user leaves the career game in the middle of a round.
    void UserIsQuitting();
    bool IsUserQuitting();

    // Mid-round saving: a career game left in the middle of a round keeps the game settings'
    // tour name and round so that it can be resumed.
    bool IsSavedMidRound();
    int MidRoundSaveRequest(bool save, bool quitting);
    int SaveMidRound();
    int LoadMidRound();

    // Events (the selected one).
    const char* EventName();
    const char* EventDescription();
    void EventSummary(std::string& summary);
    EVENTTYPE EventType();
    CARTOURNAMENTFORMAT EventFormat();
    TOURNAMENTSTATUS EventStatus();
    TROPHIES EventTrophy();
    short EventSponsor();
    int EventDateYear();
    int EventDateMonth();
    int EventDateDay();
    void EventDateDay(int day);
    int EventNumRounds();
    // The round being played, from 1; past the last round once the event is completed.
    int EventCurrentRound();
    // The round id of round number r (from 1); -1 for a round the event does not have.
    int EventRoundReference(int round);
    int EventEntranceFee();
    int EventPrizesPurse();
    int EventNumOpponents();
    // Opponent slots 0 to 2: a group name or a golfer file.
    const char* EventOpponents(int slot);
    void EventOpponents(const char* name, int slot);
    int EventNumFinishers();
    // The golfer in place p (from 1) and its score (the format's, as PlayerResultsScore); empty
    // and 0 when nobody is there.
    const char* EventPlacePlayerName(int place);
    int EventPlaceScore(int place);
    // Gives the golfers of the game's selection their scores so far in the event (their total
    // score); non-zero when the event plays in teams (cup play), whose golfers stay together.
    int EventSetPlayerScores();
    // Plays out the rest of the current event without the user and finishes it.
    int EventSimulateInProgress();
    int EventFinishSimulated();
    // Decides a tie for first place between the team and the others (the team's first golfer
    // wins when it is the only one tied). 1 when decided.
    int EventSimulateSuddenDeath(CTeam* team);
    // Unlock slot 0 to 2 of the event: the asset (or course) and its kind; with the golfer's
    // win, only when the slot is earned by winning.
    bool EventGetUnlockInfo(int slot, int& asset, int& kind, bool won);
    bool EventIsCupPlayFormat();
    bool EventIsMatchChampFormat();
    bool EventIsMultiRoundMatchFormat();
    // Library extension: a match whose holes add up over the event's several rounds: no round
    // of it is over early.
    bool EventMatchRunsOverRounds();
    bool EventIsPlayoff();
    bool IsEventMajor();
    bool IsEventEOLTourney();
    bool IsEventInProgress();
    bool IsValidEvent();
    bool IsTournamentInSuddenDeath();
    // Library extension: how the selected event's scores read and which way they rank
    // (CAREERSCORE); an event booked before its format was scored (an old career file) reads as
    // strokes.
    CAREERSCORE EventScoreType();
    // Library extension: a score of the selected event as its format prints it.
    void EventScoreText(std::string& text, int score);

    // Rounds (the selected one).
    _GUID* RoundCourseGUID();
    const char* RoundCourseName();
    CARTYPEOFPLAY RoundRulesTypeOfPlay();
    TYPEOFPLAY ConvertCareerPlayType(CARTYPEOFPLAY type);
    NUMBEROFHOLES RoundRulesNumHoles();
    DWORD RoundRulesOfPlay();
    BYTE RoundRulesGimmieDistance();
    bool RoundRulesSideGames();
    int RoundConditionsGreenSpeed();
    int RoundConditionsPinDifficulty();
    int RoundConditionsRoughLength();
    int RoundConditionsTimeOfDay();
    int RoundConditionsWeatherType();
    int RoundConditionsWindFactor();
    bool RoundShouldPlayHole(int hole);
    // Gives every golfer of the game's selection a simulated score for the round and books it.
    void RoundSimulateUnviewed();
    EventCut RoundUICutSelection();
    EventEligibility RoundUIEligibilitySelection();
    bool IsValidRound();

    // Golfers of the career (the selected one).
    const char* PlayerName();
    NATIONALITY PlayerNationality();
    // Takes the golfer out of the career's list (its results stay with the events).
    void PlayerRemove();
    // Adds (or finds) a golfer for a match bracket and gives it the seed.
    void PlayerSetMatchSeed(char* name, NATIONALITY nationality, int seed);
    // Results of the selected golfer in the selected event: place from 1, 0 when none. The
    // scores are the event's format's (EventScoreType): the event's total, or of round r
    // (from 1); the money is the event's prize (a skins event's: the skins' money).
    int PlayerResultsScore();
    int PlayerResultsMoney();
    int PlayerResultsSeed();
    bool PlayerResultsTie();
    int PlayerResultsStrokes(int round);
    int PlayerResultsRoundScore(int round);
    int PlayerResultsTotalStrokes();
    bool PlayerResultsFinishedRound(int round);
    bool PlayerResultsParticipated();
    // Statistics of the selected golfer in a year (0 for every year).
    float PlayerStats(STATTYPE type, int year);
    int PlayerStatsRanking(STATTYPE type, int year);
    // Events played (with completed: only completed ones) in the year (0 for all).
    int PlayerStatsEvents(bool completed, int year);
    int PlayerStatsMoneyEarnings(int year);
    // Place on the cup points list, on the playoff-qualifier list and among the playoff
    // participants, from 1; 0 when not on the list.
    int PlayerStatsCupRank(const char* name, int month, int day, int year);
    int PlayerStatsPlayoffQualifierRank(const char* name, int month, int day, int year);
    int PlayerStatsPlayoffParticipantRank(const char* name);
    // Finishes in the top X of events of the type (EventType_Any or 0 for all) in the year.
    int GetNumTopXFinishes(char* name, int top, int year, EVENTTYPE type);
    ELIGIBILITY GetPlayerEligibility(const char* name, bool currentRound);
    void GetRecord(CAR_RECORDS record, char* name, float& value);
    void SetRecord(CAR_RECORDS record, char* name, float value);
    // The sponsor's bonus for a finish in place p.
    int GetSponsorBonus(int place);
    // The career golfer among the game's golfers, or null.
    CareerPlayer* FindCareerPlayerInGame();

    // Rankings up to a date, best first.
    void ComputeWGRList(WGRList& list, int month, int day, int year);
    void ComputeCupPointList(CupPointList& list, int month, int day, int year, NATIONALITY nationality);
    void ComputePlayoffQualifierPointList(CupPointList& list, int month, int day, int year);
    // Points of the selected cup event's two sides, the golfers of nationality 0 (home) against
    // the rest: round 0 sums the completed rounds; round r (from 1) is that round alone, -1 for
    // both when it was not played.
    void ComputeCupTeamScores(float& home, float& away, int round);
    // Places 1 to PlayoffQualifiers qualify for the playoffs.
    bool IsPlayoffQualifierRanking(int rank);
    static constexpr int PlayoffQualifiers = 30;

    virtual void SelectLastCompletedEvent();
    // Experience the career golfer earned with the selected event.
    virtual int GetExpPointsWon();
    // Starts the selected event: it becomes current and in progress (round 1 when it had not
    // begun), and the career's file keeps it.
    virtual int EventBegin();
    // Ends the selected event: places, money, trophies and experience are booked.
    virtual int EventFinish();
    // Books the game's scores for the selected round and moves on to the next round.
    virtual int RoundFinish();
    // Every event of the career is completed.
    virtual bool IsModeCompleted();
    virtual bool IsRoundCompleted();
    virtual bool IsRoundInProgress();
    virtual bool IsEventCompleted();
    // The date may be played: not before the career golfer's current date.
    virtual bool IsEventDateValid(int month, int day, int year) const;
    virtual int PlayerResultsPosition();
    // Free between home courses, else by tour status.
    virtual int GetTravelCost(_GUID* from, _GUID* to, TourStatus status);

protected:
    int ResultsPosition();
    // EventBegin's change to the selected event, not yet written to the career's file.
    bool BeginSelectedEvent();

    // The selected career, event, round and golfer as the kernel's career manager keeps them;
    // nullptr when there is none (or no kernel). Each looks the career up: a function that
    // needs several of them takes the career once and the rest from it (CareerRecords.h).
    engine::CareerData* SelectedCareer() const;
    engine::CareerEvent* SelectedEvent() const;
    engine::CareerRound* SelectedRound() const;
    engine::CareerGolfer* SelectedGolfer() const;

    std::int32_t m_CareerId = 0;
    std::int32_t m_EventId = -1;
    std::int32_t m_RoundId = -1;
    std::int32_t m_PlayerId = -1;
    DWORD m_Words[3] = {};
    DWORD m_Array[6] = {};
};

class TourneyCommand : public CareerCommand {
public:
    TourneyCommand();
    explicit TourneyCommand(int career);
    TourneyCommand(const TourneyCommand& other) = default;
    TourneyCommand& operator=(const TourneyCommand& other) = default;
    ~TourneyCommand() override;

    // An end-of-level tourney pays a bonus by place on top of the event's experience.
    int GetExpPointsWon() override;
    int EventFinish() override;
};

class TeamTourCommand : public CareerCommand {
public:
    TeamTourCommand();
    explicit TeamTourCommand(int career);
    TeamTourCommand(const TeamTourCommand& other) = default;
    TeamTourCommand& operator=(const TeamTourCommand& other) = default;
    ~TeamTourCommand() override;

    int GetTeamId() const { return m_TeamId; }
    bool SelectTeam(int team);
    // The team one of whose golfers has the name; -1 (false) when none.
    bool SelectTeamWithPlayer(const char* name);
    // The team of the career golfer; its id, -1 when none.
    int SelectTeamWithCareerPlayer();

    // The selected team.
    int TeamGetNumPlayers();
    // The player id of the team's golfer i (0 the captain); -1 beyond the team.
    int TeamGetPlayerId(int index);
    int TeamGetNumActivePlayers();
    int TeamGetNumActiveHumans();
    // Adds a new team (named after the career golfer) and selects it; its id.
    int TeamAdd();
    // Adds the golfer (joining the career when new) to the selected team.
    bool TeamAddPlayer(const char* name);
    // Takes the selected golfer out of the selected team.
    bool TeamRemovePlayer();
    // Puts the selected team at the bottom of the ladder.
    void TeamAddToLadder();
    // Ladder place from 0 (the top); -1 when not on the ladder.
    int TeamGetLadderPos();
    int TeamGetLadderPos(int team);
    int TeamGetPurseBalance();
    bool TeamIsBankrupt();
    int TeamGetCohesion();
    void TeamSetCohesion(int cohesion);
    int TeamMaxCohesion();
    int GetTeamChangeCohesion();
    bool TeamHasScrubPlayer();
    int TeamGetAssociatedEventId();
    bool TeamEligibleForUpperChallenge(int team);
    bool TeamEligibleForLowerChallege(int team);
    // The selected golfer's home team becomes the selected team.
    void TeamPlayerSetHomeTeamId();

    // Finances of the selected team: an entry changes its purse by the cost.
    void TeamFinanceAddEntry(const char* description, int cost);
    int TeamNumFinanceRecords();
    int TeamGetFinanceRecCost(int record);
    const char* TeamGetFinanceRecDescription(int record);
    cf_date TeamGetFinanceRecDate(int record);

    // The ladder.
    int NumTeams();
    int NumTeamsInLadder();
    int GetTeamIdAtLadderPos(int position);
    NATIONALITY GetTeamNationality(int team);
    // Shuffles the ladder below the career golfer's team with the career's fixed seed.
    void LadderFixedRandomization();
    // The nearest team below the selected one on the ladder; -1 when none.
    int FindLowerTeamToChallenge();

    // The selected golfer in the team tour.
    int PlayerGetActiveStatus();
    void PlayerSetActiveStatus(int status);
    int PlayerGetControlType();
    void PlayerSetControlType(int type);
    DWORD PlayerGetAttributes();
    int PlayerGetCost();
    int PlayerGetHomeTeamId();
    void PlayerReturnToHomeTeam();
    void PlayerSetLastTeam(int team);
    void PlayerGetPicPath(std::string& path);
    void PlayerUnlock();
    bool ShouldRemovePlayer();

    // Team events.
    int EventGetTeamOpponent();
    void EventReset(int event);
    void EventAbort();
    void EventTeamSetActivePlayers();
    // The selected team's loss, or win against the beaten golfer's team, in the selected event
    // (a second verdict on the same event replaces the first): consecutive losses and cohesion.
    // Without a selected team a loss goes to the golfer's team.
    void EventTeamHandleLoss(int player);
    void EventTeamPlayerHandleWin(int player);
    // The golfer joins the selected team; his home team stays the team he came from.
    void EventTeamWinTeammate(int player);
    void EventTeamWinTiePurse();
    // True while a trophy is left to show; the trophy then is the golfer's trophy just won.
    bool EventTeamPlayerCheckTrophies(CareerPlayer* player);
    void StorePlayerResultsPosition();
    int RetrieveStoredPlayerResultsPosition();
    void ClearStoredPlayerResultsPosition();
    int GetLastExpPointsWon();
    int GetNumConsecutiveLosses();
    int GetNumEventsPlayed();

    void SelectLastCompletedEvent() override;
    int GetExpPointsWon() override;
    int EventBegin() override;
    int EventFinish() override;
    int RoundFinish() override;
    bool IsModeCompleted() override;
    bool IsRoundInProgress() override;
    bool IsEventCompleted() override;
    bool IsEventDateValid(int month, int day, int year) const override;
    int PlayerResultsPosition() override;
    int GetTravelCost(_GUID* from, _GUID* to, TourStatus status) override;

    static constexpr int MaxCohesion = 100;
    static constexpr int CohesionChange = 10;

private:
    // The selected team; nullptr when there is none.
    engine::CareerTeam* SelectedTeam() const;

    std::int32_t m_TeamId = -1;
};
