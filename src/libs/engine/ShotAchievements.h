#pragma once
// A career golfer's shot achievements (the long drives and putts, the par 4 driven, the first
// ace, albatross, eagle, birdie and par), earned in play: each is marked on the golfer once,
// the round's replay is kept under the golfer's folder as "Replays\<name>.rpl", and the golfer
// is saved so that both stay.
#include <string>
#include <vector>

#include "interfaces/GolferKinds.h"

class CGameSettings;
class CPlayer;

namespace engine {

// What a shot did, as the achievements read it.
struct ShotFacts {
    int Par = 0;                 // of the hole
    int Strokes = 0;             // on the hole, this shot included (penalties not)
    bool TeeShot = false;        // the hole's first stroke
    bool Putt = false;
    bool Holed = false;
    bool OnGreen = false;        // came to rest on the green
    bool Lost = false;           // in water or out of bounds
    float DistanceInches = 0.0f; // from where it was played to where it stopped
};

// The shot achievements the shot earns, whether or not the golfer holds them already.
std::vector<CareerAchievement> ShotAchievementsOf(const ShotFacts& shot);

// The text naming the achievement's replay; 0 for an achievement that keeps none.
int ShotAchievementReplayText(CareerAchievement achievement);

// "<user data>\Career\Players\<golfer>\Replays\<name>.rpl"; empty for a golfer whose name makes
// no folder or an achievement without a replay.
std::string ShotAchievementReplayPath(const CareerPlayer& golfer, CareerAchievement achievement);

// For a local career golfer's own shot (not a replay, not practice): marks each achievement of
// the shot he does not hold yet, writes the round's replay for it and saves him. Returns what
// was newly earned.
std::vector<CareerAchievement> KeepShotAchievements(CPlayer& player, const ShotFacts& shot, CGameSettings& settings);

// Saves a golfer kept in a file of his own in the user data folder; a golfer made only for the
// game has none and gets none. False only when a save was due and failed (logged with what).
bool SaveKeptGolfer(CPlayer& player, const char* what);

} // namespace engine
