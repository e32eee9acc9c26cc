#pragma once
// The engine's career command objects: one career with its selected event, round and golfer;
// the tourney and team-tour variants. The engine operations on careers, events, rounds,
// results and teams belong to the career family and join these declarations with it.
#include <cstdint>

#include "interfaces/GolfCommand.h"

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

    // Selection.
    bool Select(int career);
    bool SelectEvent(int event);
    bool SelectRound(int round);
    bool SelectPlayer(int index);
    bool SelectPlayer(const char* name);

    static void SetCareerPlayerInstance(CareerPlayer* player);

    virtual void SelectLastCompletedEvent();
    virtual int GetExpPointsWon();
    virtual int EventBegin();
    virtual int EventFinish();
    virtual int RoundFinish();
    virtual bool IsModeCompleted();
    virtual bool IsRoundCompleted();
    virtual bool IsRoundInProgress();
    virtual bool IsEventCompleted();
    virtual bool IsEventDateValid(int month, int day, int year) const;
    virtual int PlayerResultsPosition();
    virtual int GetTravelCost(_GUID* from, _GUID* to, TourStatus status);

protected:
    std::int32_t m_CareerId = -1;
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
    bool SelectTeamWithPlayer(const char* name);
    int SelectTeamWithCareerPlayer();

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

private:
    std::int32_t m_TeamId = -1;
};
