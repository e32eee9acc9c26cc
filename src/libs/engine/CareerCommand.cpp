#include "interfaces/CareerCommand.h"

// Careers: not simulated yet (the career family fills these in). Selections are kept; every
// query answers as for a career without events: counts and positions 0, nothing completed.

namespace {
CareerPlayer* s_CareerPlayer = nullptr;
}

CareerCommand::CareerCommand() {}
CareerCommand::CareerCommand(int career) : m_CareerId(career) {}
CareerCommand::~CareerCommand() {}

bool CareerCommand::Select(int career) {
    m_CareerId = career;
    return false;
}
bool CareerCommand::SelectEvent(int event) {
    m_EventId = event;
    return false;
}
bool CareerCommand::SelectRound(int round) {
    m_RoundId = round;
    return false;
}
bool CareerCommand::SelectPlayer(int index) {
    m_PlayerId = index;
    return false;
}
bool CareerCommand::SelectPlayer(const char*) {
    m_PlayerId = -1;
    return false;
}
void CareerCommand::SetCareerPlayerInstance(CareerPlayer* player) { s_CareerPlayer = player; }

void CareerCommand::SelectLastCompletedEvent() {}
int CareerCommand::GetExpPointsWon() { return 0; }
int CareerCommand::EventBegin() { return 0; }
int CareerCommand::EventFinish() { return 0; }
int CareerCommand::RoundFinish() { return 0; }
bool CareerCommand::IsModeCompleted() { return false; }
bool CareerCommand::IsRoundCompleted() { return false; }
bool CareerCommand::IsRoundInProgress() { return false; }
bool CareerCommand::IsEventCompleted() { return false; }
bool CareerCommand::IsEventDateValid(int, int, int) const { return false; }
int CareerCommand::PlayerResultsPosition() { return 0; }
int CareerCommand::GetTravelCost(_GUID*, _GUID*, TourStatus) { return 0; }

TourneyCommand::TourneyCommand() {}
TourneyCommand::TourneyCommand(int career) : CareerCommand(career) {}
TourneyCommand::~TourneyCommand() {}
int TourneyCommand::GetExpPointsWon() { return 0; }
int TourneyCommand::EventFinish() { return 0; }

TeamTourCommand::TeamTourCommand() {}
TeamTourCommand::TeamTourCommand(int career) : CareerCommand(career) {}
TeamTourCommand::~TeamTourCommand() {}

bool TeamTourCommand::SelectTeam(int team) {
    m_TeamId = team;
    return false;
}
bool TeamTourCommand::SelectTeamWithPlayer(const char*) {
    m_TeamId = -1;
    return false;
}
int TeamTourCommand::SelectTeamWithCareerPlayer() {
    m_TeamId = -1;
    return 0;
}
void TeamTourCommand::SelectLastCompletedEvent() {}
int TeamTourCommand::GetExpPointsWon() { return 0; }
int TeamTourCommand::EventBegin() { return 0; }
int TeamTourCommand::EventFinish() { return 0; }
int TeamTourCommand::RoundFinish() { return 0; }
bool TeamTourCommand::IsModeCompleted() { return false; }
bool TeamTourCommand::IsRoundInProgress() { return false; }
bool TeamTourCommand::IsEventCompleted() { return false; }
bool TeamTourCommand::IsEventDateValid(int, int, int) const { return false; }
int TeamTourCommand::PlayerResultsPosition() { return 0; }
int TeamTourCommand::GetTravelCost(_GUID*, _GUID*, TourStatus) { return 0; }
