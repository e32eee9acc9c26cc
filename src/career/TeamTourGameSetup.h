#pragma once
// Launches a team tour event: the player's team against the event's opponent team, every member
// a golfer file of the team tour. The course, rules and conditions come from the career set-up;
// the field, its check, its groups and the tee are the team tour's own.
#include "career/CareerGameSetup.h"

class TeamTourCommand;

class TeamTourGameSetup : public CareerGameSetup {
public:
    TeamTourGameSetup();
    TeamTourGameSetup(TeamTourCommand* command, CareerPlayer* golfer);
    ~TeamTourGameSetup() override;

    bool LaunchCareerEvent(bool simulate, CareerCommand* event, CareerPlayer* golfer, USERMODE mode,
                           bool excludePlayer) override;
    bool CheckGroupNumberValid() override;
    void SetupPairings() override;
    void SetupPlayerList(bool simulate) override;
    void SetupCupPlayers(bool simulate) override;
    TeeType GetEventTee() override;

    // The tee of a team event by its id.
    static TeeType TeeForEventId(int eventId);
    // Whether n golfers can play the type of play as team tour groups.
    static bool GroupNumberValid(int n, int typeOfPlay);
    // The team tour file of a member: "Players\TeamTour\<name>.plr"; empty for a name that is no
    // plain file name.
    static std::string MemberFilePath(const char* name);

    // One line per selected golfer with its group, for diagnosis.
    void LogSelectedPairings();

    // Golfers each side put into the selection by the last SetupPlayerList (the player's side
    // counts the front-end golfer).
    int PlayerSideCount() const { return m_PlayerSide; }
    int OpponentSideCount() const { return m_OpponentSide; }

protected:
    // Adds the team's active members (but the player) to the selection; the count added.
    int SetupTeamPlayers(int teamId);

    TeamTourCommand* m_TeamCommand = nullptr; // not owned; set while a launch runs
    int m_PlayerSide = 0;
    int m_OpponentSide = 0;
};
