#pragma once
// The engine's golf: a simple deterministic model of a stroke. A shot is a pure function of its
// inputs (where the ball lies, the club, the aim, the power, the error, the wind and one random
// draw for the roll), so that a swing record replays the same shot on every machine. The
// planner chooses club, aim and power as a computer golfer would; the random draws that make a
// golfer miss come from the utilities library's seeded generator.
#include <vector>

#include "interfaces/APosition.h"
#include "interfaces/BallFlight.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/Position.h"
#include "platform/WinTypes.h"

class CCourse;
class CPlayer;

namespace engine {

constexpr float InchesPerYard = 36.0f;
constexpr float CupRadius = 2.125f;         // the hole's radius, inches
constexpr float CaptureRadius = 2.6f;       // a ball rolling this close to the pin's centre drops
constexpr float MaxCaptureRoll = 40.0f;     // ... unless it would roll on more than this past it
constexpr float MaxPuttInches = 40.0f * InchesPerYard; // the longest putt
constexpr float TeeBoxRadius = 5.0f * InchesPerYard;
constexpr float FringeWidth = 3.0f * InchesPerYard;
constexpr float OutOfBoundsDistance = 80.0f * InchesPerYard; // from the hole's line of play
constexpr int MaxHoleStrokes = 12;          // a hole ends here, holed or not
constexpr DWORD GroundLies = Lie_InFairway | Lie_InRough | Lie_OnGreen | Lie_InBunker | Lie_OnFringe |
                             Lie_InWater | Lie_OutOfBounds | Lie_InHazard | Lie_OnTeeBox | Lie_OnTheTee |
                             Lie_InTheHole | Lie_TouchedTheHole | Lie_Unplayable;

// The lie of a point of the hole (PositionLieFlags): water, bunker, green, fringe, fairway,
// tee box, out of bounds (far from the hole's line of play) or rough.
DWORD LieAt(const CCourseHole& hole, float x, float z);
// A position on the course at (x, z): the ground's height and the lie there.
Position PlaceOnHole(const CCourseHole& hole, CCourse* course, float x, float z);
// The hole's line of play: the back tee, the fairway's centre line and the green's centre.
std::vector<APosition> LineOfPlay(const CCourseHole& hole);
// The distance in the ground plane from a point to the hole's line of play.
float DistanceFromLineOfPlay(const CCourseHole& hole, float x, float z);

// The heading (radians, from +z toward +x) of the way from a to b in the ground plane.
float HeadingTo(const APosition& a, const APosition& b);
// The distance in the ground plane.
float GroundDistance(const APosition& a, const APosition& b);

// The golfer's clubs: whether the golfer may use the club (every club of the standard set for a
// golfer whose bag is empty), and the club's carry at full power in inches (putter: the longest
// putt).
bool CarriesClub(CPlayer* player, int club);
float FullCarry(CPlayer* player, int club);
// The club a club number stands for (the program's chip variants 21 to 31 are clubs 8 to 18);
// -1 for a number that is none.
int BaseClub(int club);
bool IsPutter(int club);
bool IsWood(int club);

// How the lie shortens a shot and widens its error.
float LieDistanceFactor(DWORD lie, int club);
float LieErrorFactor(DWORD lie);

struct ShotInput {
    APosition From;
    DWORD FromLie = 0;
    int Club = 0;
    float Aim = 0.0f;            // heading, radians
    float Power = 1.0f;          // share of a full swing (putts: of the longest putt)
    float DirectionError = 0.0f; // radians added to the aim (positive: to the right)
    float WindDirection = 0.0f;  // heading the wind blows toward
    float WindSpeed = 0.0f;      // mph
    float FullCarry = 0.0f;      // inches at full power
    float RollRandom = 0.5f;     // 0 to 1
};

struct ShotResult {
    Position Landing;
    Position Rest;
    float Carry = 0.0f;          // inches in the air (0 for a putt)
    float Roll = 0.0f;           // inches on the ground
    bool Holed = false;
    bool TouchedCup = false;
    bool Putt = false;
    float FlightMilliseconds = 0.0f;
    CBallFlight Flight;          // the path, point by point
};

// Plays the shot on the hole to the pin. Pure: the same input gives the same result.
ShotResult PlayShot(const CCourseHole& hole, CCourse* course, const APosition& pin, const ShotInput& in);

// The wind's push on a carry: the carry's multiplier and the sideways drift in inches
// (positive: to the right of the shot).
void WindEffect(float shotHeading, float carry, float windDirection, float windSpeed, float& multiplier,
                float& drift);

// A swing the planner chooses: club, aim and power, without error.
struct ShotPlan {
    int Club = 0;
    float Aim = 0.0f;
    float Power = 1.0f;
    APosition Target; // where the shot is meant to come to rest
};

// The computer's choice for a ball at the position: putt on (or next to) the green, else the
// club and power that reach the pin, else the longest club along the line of play, laying up
// short of water and bunkers; the aim and power allow for the wind.
ShotPlan PlanShot(const CCourseHole& hole, CCourse* course, const APosition& pin, CPlayer* player,
                  const Position& ball, float windDirection, float windSpeed);

// A golfer's skill from 0 to 1 for full shots and for putts (computer golfers by their scoring,
// others by their attributes).
float ShotSkill(CPlayer* player);
float PuttSkill(CPlayer* player);
// A normally distributed draw of the seeded generator.
float Gaussian(float sigma);
// The spread of a golfer's swings (standard deviations): the direction in radians and the
// power as a share, for a putt (by the putting skill) or a full shot from the lie.
void SwingErrorSigmas(bool putt, float skill, DWORD lie, float& direction, float& power);
// The errors of a swing by a golfer of the skills: the power is multiplied by (1 + power
// error), the direction error is in radians.
void DrawSwingErrors(bool putt, float shotSkill, float puttSkill, DWORD lie, float& powerError,
                     float& directionError);

} // namespace engine
