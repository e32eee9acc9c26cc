#pragma once
// A career golfer's achievements earned in play: the shot achievements (the long drives and
// putts, the par 4 driven, the first ace, albatross, eagle, birdie and par) and the round's runs
// (12 birdies, 4 eagles, 6 birdies and 2 eagles in a row). Each is earned once, with the figure
// it was earned with, and its trophy ball is given as just won; a shot achievement's replay is
// kept under the golfer's folder as "Replays\<name>.rpl"; the golfer is saved so that all stay.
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

// An achievement with what it was earned with: yards of a drive or a holing shot, feet of a
// putt, the count of a round's birdies or eagles.
struct EarnedWith {
    CareerAchievement Achievement;
    int Figure;
    bool operator==(const EarnedWith&) const = default;
};

// The shot achievements the shot earns, whether or not the golfer holds them already.
std::vector<EarnedWith> ShotAchievementsOf(const ShotFacts& shot);

// The round achievements the round's holes so far earn, the holes' scores against par given in
// the order they were played, the hole just finished last: a birdie counts every hole one or
// more under par, an eagle two or more; the runs are those that end on the last hole.
std::vector<EarnedWith> RoundAchievementsOf(const std::vector<int>& scoresToPar);

// The text naming the achievement's replay; 0 for an achievement that keeps none.
int ShotAchievementReplayText(CareerAchievement achievement);

// "<user data>\Career\Players\<golfer>\Replays\<name>.rpl"; empty for a golfer whose name makes
// no folder or an achievement without a replay.
std::string ShotAchievementReplayPath(const CareerPlayer& golfer, CareerAchievement achievement);

// For a local career golfer's own shot (not a replay, not practice): earns each achievement of
// the shot he does not hold yet, writes the round's replay for it and saves him. Returns what
// was newly earned.
std::vector<CareerAchievement> KeepShotAchievements(CPlayer& player, const ShotFacts& shot, CGameSettings& settings);

// The same for the round's holes so far, as each hole ends (no replays are kept for these).
std::vector<CareerAchievement> KeepRoundAchievements(CPlayer& player, const std::vector<int>& scoresToPar,
                                                     CGameSettings& settings);

// Saves a golfer kept in a file of his own in the user data folder; a golfer made only for the
// game has none and gets none. False only when a save was due and failed (logged with what).
bool SaveKeptGolfer(CPlayer& player, const char* what);

} // namespace engine
