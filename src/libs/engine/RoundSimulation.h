#pragma once
// Rounds of computer golfers played with the shot model alone: the swings, penalties and drops
// of a game nobody watches, without balls, bodies or a kernel's game. Career events that
// nobody plays are simulated here, so that their fields score as played fields do.
#include <vector>

#include "libs/engine/SwingModel.h"

class CCourseHole;

namespace engine {

// What a simulated golfer did on the holes it played.
struct SimulatedCard {
    std::vector<int> Strokes; // per hole played, in order
    int Total = 0;
    int Par = 0;
    int Putts = 0;
    int ThreePutts = 0;      // holes of three putts or more
    int Greens = 0;          // greens in regulation
    int Fairways = 0;        // tee shots of par 4 and 5 holes at rest on the fairway
    int FairwayChances = 0;  // tee shots of par 4 and 5 holes
    int Penalties = 0;       // penalty strokes (water, out of bounds)
    int Drives = 0;          // tee shots of par 4 and 5 holes with the driver, not in water or out of bounds
    float DriveInches = 0.0f; // their lengths on the ground, added up
    // Per hole played, as a skills contest measures it: the first shot's length on the ground
    // (0 when it was lost in water or out of bounds), the distance it left to the pin (0 in the
    // cup, LostShotToPin when lost) and the putts.
    std::vector<float> FirstShotInches;
    std::vector<float> FirstShotToPin;
    std::vector<int> HolePutts;
};
constexpr float LostShotToPin = 1.0e6f;

// One hole from the tee type to the pin, as a game plays it out: a ball in water is dropped
// beside it and one out of bounds where it was played, each with a stroke; the hole ends in
// the cup or at the game's most strokes a hole. The card gets the hole.
int SimulateHole(const CCourseHole& hole, const APosition& pin, int tee, const ClubCarries& carries,
                 const GolferProfile& golfer, float windDirection, float windSpeed, const PlayConditions& conditions,
                 CShotDice& dice, SimulatedCard& card);

// The holes in order with the first pin placement (as a game's holes start), in a wind drawn
// for the round from the conditions' band.
SimulatedCard SimulateRound(const std::vector<const CCourseHole*>& holes, int tee, const GolferProfile& golfer,
                            const PlayConditions& conditions, CShotDice& dice);

// A plain par-72 course of straight holes, for a simulation that finds no course installed.
const std::vector<CCourseHole>& PlainCourseHoles();

} // namespace engine
