#pragma once
// The career's rules for booking an event's results: the purse shares by place, and the career
// golfer's winnings, trophies, level advance and experience, with a play-off still to decide the
// winner.
#include "libs/engine/CareerKernel.h"

class CareerPlayer;

namespace engine::careercmd {

// The share of the purse of a finishing place, in tenths of a percent; 0 past the table.
int PurseShare(int place);

// Experience for a finish: 100 for taking part, 20 more per place above 11th.
int ExpForFinish(int position);
// An end-of-level tourney's bonus: 400 for the winner, 200 for second, 100 for third; nothing at
// any other event.
int TourneyBonus(const CareerEvent& event, int position);

// While one lives, events are finished by simulation: no play-off follows them.
class SimulatedFinish {
public:
    SimulatedFinish();
    ~SimulatedFinish();
    SimulatedFinish(const SimulatedFinish&) = delete;
    SimulatedFinish& operator=(const SimulatedFinish&) = delete;
};

// A tie for the lead that the last round plays off: the play-off names the winner later.
bool PlayOffPending(const CareerEvent& event);
// The place a result is booked by: a share of the lead that a play-off is still to decide
// counts as second, the place the golfer holds whatever the play-off gives.
int BookedPlace(const CareerEvent& event, int position);

// The career golfer, when the result is his.
CareerPlayer* CareerPlayerOf(CareerData& c, const CareerResult& result);
// The career golfer's place in the event; 0 when he has none.
int CareerPlayerResultPosition(CareerData& c, CareerEvent& event);

// The event's trophy and an end-of-level tourney's advance go to its winner.
void GrantWin(CareerPlayer& player, const CareerEvent& event);
// Experience won by the golfer with the event.
void AwardExperience(CareerPlayer& player, CareerEvent& event, int points);
// The career golfer's result booked: his money, a win not held back for a play-off, and the
// event's experience (which starts here).
void BookResultForCareerPlayer(CareerData& c, CareerEvent& event, const CareerResult& result, int expWon);

} // namespace engine::careercmd
