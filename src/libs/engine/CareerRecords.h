#pragma once
// The records of a career the career commands share (CareerCommand.cpp and TeamTourCommand.cpp):
// its events, rounds, golfers and results by index or name.
#include "libs/engine/CareerKernel.h"

namespace engine::careerrec {

constexpr int NoTrophy = 18;

// The event, round or golfer at the index; nullptr when there is none.
CareerEvent* EventAt(CareerData* c, int id);
CareerRound* RoundAt(CareerEvent* event, int id);
CareerGolfer* GolferAt(CareerData* c, int id);
// The golfer of the name (not removed); -1 for none.
int FindGolfer(const CareerData* c, const char* name);
// The golfer of the name, added to the career when missing (the name cut to 32 bytes).
int AddGolfer(CareerData* c, const char* name);
// The player's result in the event; nullptr when there is none.
CareerResult* ResultOf(CareerEvent* event, int player);
const CareerResult* ResultOf(const CareerEvent* event, int player);

} // namespace engine::careerrec
