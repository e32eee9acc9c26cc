#pragma once
#include <cmath>
// The engine's golf: a simple deterministic model of a stroke. A shot is a pure function of its
// inputs (where the ball lies, the club, the aim, the power, the error, the wind and one random
// draw for the roll), so that a swing record replays the same shot on every machine. The
// planner chooses club, aim and power as a computer golfer would; the random draws that make a
// golfer miss come from the utilities library's seeded generator.
#include <array>
#include <vector>

#include "interfaces/APosition.h"
#include "interfaces/BallFlight.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/Position.h"
#include "interfaces/Random.h"
#include "platform/WinTypes.h"

class CCourse;
class CGameSettings;
class CPlayer;

namespace engine {

// The four hand-made par-72 courses the model's calibration table was measured on.
bool IsCalibrationCourse(const GUID& guid);

constexpr float InchesPerYard = 36.0f;
constexpr float CupRadius = 2.125f;         // the hole's radius, inches
constexpr float CaptureRadius = 2.6f;       // a ball rolling this close to the pin's centre drops
constexpr float MaxCaptureRoll = 40.0f;     // ... unless it would roll on more than this past it
constexpr float MaxPuttInches = 40.0f * InchesPerYard; // the longest putt
// A putt's roll on a flat green from its power (0 to 1, a little more when forced): the power
// squared of the longest putt, so that the lightest strokes roll inches, not feet. The other
// is its inverse: the power that rolls the length.
inline float PuttLength(float power) { return power * power * MaxPuttInches; }
inline float PuttPowerFor(float inches) { return inches > 0.0f ? std::sqrt(inches / MaxPuttInches) : 0.0f; }
constexpr float TeeBoxRadius = 5.0f * InchesPerYard;
constexpr float FringeWidth = 3.0f * InchesPerYard;
constexpr float OutOfBoundsDistance = 60.0f * InchesPerYard; // from the hole's line of play
constexpr int MaxHoleStrokes = 12;          // a hole ends here, holed or not
constexpr DWORD GroundLies = Lie_InFairway | Lie_InRough | Lie_OnGreen | Lie_InBunker | Lie_OnFringe |
                             Lie_InWater | Lie_OutOfBounds | Lie_InHazard | Lie_OnTeeBox | Lie_OnTheTee |
                             Lie_InTheHole | Lie_TouchedTheHole | Lie_Unplayable;

// Where the model's random draws come from: the utilities library's shared generator (a game),
// or a generator of its own (a simulation, so that it never moves a game's sequence).
class CShotDice {
public:
    CShotDice() = default;
    explicit CShotDice(DWORD seed) : m_Own(true), m_Random(seed) {}
    // 0 to 1.
    float Uniform();
    // Normally distributed, cut at three sigmas.
    float Gaussian(float sigma);

private:
    bool m_Own = false;
    Random m_Random;
};

// The conditions a round is played in, each within its range.
struct PlayConditions {
    int WindBand = 0;      // 0 calm to 5 strong
    int Greens = 3;        // 1 soft and slow, 3 normal, 5 firm and fast
    int Rough = 2;         // 1 short, 2 medium, 3 long
    bool HardPins = false; // pins tucked near the green's edges
};
constexpr int MaxWindBand = 5;
// Conditions from raw values (files, peers): out of range or unset gives the normal value.
PlayConditions MakeConditions(int windBand, int greens, int rough, int pins);
// The conditions of the game settings (normal ones without settings).
PlayConditions ConditionsOf(const CGameSettings* settings);
// A wind speed (mph) for a band, drawn from the dice: calm is 0, band 5 about 22 to 28.
float WindSpeedForBand(int band, CShotDice& dice);

// A golfer as the model plays it.
struct GolferProfile {
    float Skill = 0.5f;       // full swings and the short game: 0 the weakest, 1 the best
    float Putting = 0.5f;     // the same for putts
    float CarryFactor = 1.0f; // the bag carries the nominal distances times this
    bool ReadsWind = true;    // the computer allows for the wind with errors of its own
};
// The scoring ability of the ability record: strokes a round the golfer averages on a par-72
// course of ours at calibration (see README.md). Its range, and the value of a golfer without
// a usable one.
constexpr float MinScoringAbility = 55.0f;
constexpr float MaxScoringAbility = 99.0f;
constexpr float DefaultScoringAbility = 78.0f;
// The tee of that calibration, and the tee simulated career rounds play from.
constexpr int CalibrationTee = 2;
// The scoring clamped into its range; NaN or infinite gives the default.
float SanitizedScoring(float scoring);
// The mean a golfer of the scoring averages at calibration (README.md): the scoring in the
// middle of the range, closer together at the top, wider apart at the bottom.
float MeanForScoring(float scoring);
// The model's skill (0 to 1) that averages that mean.
float SkillForScoring(float scoring);
// The scoring of a career golfer of a strength from 0 to 100 (clamped).
float ScoringForStrength(float strength);
// The carry factor that goes with a skill, nudged by an average drive (inches; 0 or a value
// that is not a number: none) by at most a tenth either way.
float CarryFactorFor(float skill, float averageDrive);
// A computer golfer of the scoring; difficulty 0 to 2 (clamped) makes it stronger.
GolferProfile ProfileForScoring(float scoring, float averageDrive = 0.0f, int difficulty = 0);
// The profile of a golfer of the game: computer golfers by their ability record and
// difficulty, others by their attributes.
GolferProfile ProfileOf(CPlayer* player);
// How much a human's meter errors are widened at a difficulty level 0 (easiest) to 3.
float MeterErrorScale(int difficultyLevel);

// The carries of a bag at full power in inches, by club number (0: the golfer lacks the club).
using ClubCarries = std::array<float, 19>;
ClubCarries CarriesOf(CPlayer* player);
ClubCarries CarriesFor(float carryFactor);

// The ground's relief over the smooth heights at (x, z): the greens' slopes and the fairways'
// undulation (CCourse::GetTerrainHeight adds it, so the ball rolls on the ground drawn).
float GroundRelief(const std::vector<CCourseHole>& holes, float x, float z);
float FairwayUndulation(const CCourseHole& hole, float x, float z);

// A ball rolling on the hole from a point along a unit direction with the speed that rolls the
// flat length on the green: friction by the greens (1 to 5) and the ground (more off the green),
// and the green's slope pulling it downhill, so that it breaks and runs by its speed. With
// capture, a ball that passes over the cup slowly enough drops.
struct RollOutcome {
    APosition Rest;
    bool Holed = false;
    bool TouchedCup = false;
    float Length = 0.0f;          // inches rolled along the path
    float Seconds = 0.0f;
    std::vector<APosition> Path;  // the points of the roll, start and rest included
};
RollOutcome RollBall(const CCourseHole& hole, const APosition& from, float dx, float dz, float flatLength,
                     const APosition& pin, int greens, bool capture);
// The computer's read of a putt: the aim (heading) and flat length that roll the ball over the
// cup with about a foot to spare.
void ReadPutt(const CCourseHole& hole, const APosition& from, const APosition& pin, int greens, float& aim,
              float& flatLength);

// The tee a golfer plays: the one its record names (1 to 4); a computer golfer whose record
// names none (0) plays the tee of its ability, TeeForScoring.
int TeeForScoring(float scoring);
int TeeFor(CPlayer* player);

// The lie of a point of the hole (PositionLieFlags): water, bunker, green, fringe, fairway,
// tee box, out of bounds (far from the hole's line of play) or rough.
DWORD LieAt(const CCourseHole& hole, float x, float z);
// A position on the course at (x, z): the ground's height and the lie there.
Position PlaceOnHole(const CCourseHole& hole, CCourse* course, float x, float z);
// The hole's line of play: the back tee, the fairway's centre line and the green's centre.
std::vector<APosition> LineOfPlay(const CCourseHole& hole);
// The distance in the ground plane from a point to the hole's line of play.
float DistanceFromLineOfPlay(const CCourseHole& hole, float x, float z);

// Where a ball that came to rest at wanted is dropped: there when that is neither water nor out
// of bounds; else out of the water on the side of previous (where the shot was played), on
// the nearest clear ground of a bounded search; else at previous itself.
Position LegalDrop(const CCourseHole& hole, CCourse* course, const Position& previous, const Position& wanted);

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

// How the lie shortens a shot and widens its error; longer rough (1 to 3) does both more.
float LieDistanceFactor(DWORD lie, int club, int rough = 2);
float LieErrorFactor(DWORD lie, int rough = 2);
// How much of a landing on the lie rolls on; firmer greens (1 to 5) roll more.
float LandingRollFactor(DWORD lie, int greens = 3);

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
    float RollScale = 1.0f;      // the shot set-up's multiplier of the roll after the landing (0.1 to 5)
    int Rough = 2;               // the round's rough and greens (PlayConditions)
    int Greens = 3;
    bool KeepFlight = true;      // false: only where the ball comes to rest (a simulation)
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

// What a swing-control golfer's swing looked like, read back from the shot it made: the path and
// face follow the direction error, the ratio the power reached, the tempo how far the power
// missed a full swing; the face directions turn by the error (a spin shot by half of it).
struct SwingTraceValues {
    float PathSideways = 0.0f;
    float PathForward = 0.0f;
    float Face = 0.0f;
    float Height = 0.0f;
    float Ratio = 0.0f;
    float Third = 0.0f;
    APosition FaceDirection[2];
};
SwingTraceValues TraceSwing(const ShotInput& in, bool putt);
// The swing methods traced for the swing feedback (the mouse swings; not the click meters).
bool IsSwingControlMethod(DWORD method);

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
                  const Position& ball, float windDirection, float windSpeed,
                  const PlayConditions& conditions = PlayConditions());
// The same for a bag of the carries.
// From the tee of a par 4 or 5 the club is the one whose likely landings (by the golfer's
// skill, 0 to 1) cost least: the driver's length against the hazards, rough and green-side
// trouble that its spread brings into play.
ShotPlan PlanShotWith(const CCourseHole& hole, const APosition& pin, const ClubCarries& carries, const Position& ball,
                      float windDirection, float windSpeed, const PlayConditions& conditions, float skill = 0.5f);

// The computer's swing for the ball: the wind of the moment (gusting about the game's), the
// plan for the wind as the golfer reads it, and the golfer's errors. Every played and
// simulated computer swing is made here.
ShotInput ComputerShot(const CCourseHole& hole, const APosition& pin, const ClubCarries& carries,
                       const GolferProfile& golfer, const Position& ball, float windDirection, float windSpeed,
                       const PlayConditions& conditions, CShotDice& dice);

// A golfer's skill from 0 to 1 for full shots and for putts (its profile's).
float ShotSkill(CPlayer* player);
float PuttSkill(CPlayer* player);
// A normally distributed draw of the seeded generator.
float Gaussian(float sigma);
// The spread of a golfer's swings (standard deviations): the direction in radians and the
// power as a share, for a putt (by the putting skill) or a full shot from the lie. A shot of
// the length (inches; 0: a full one) has a least spread in yards besides, so that a short
// pitch is no surer than the golfer's hands.
// Woods spray wider than irons, wedges least.
void SwingErrorSigmas(bool putt, float skill, DWORD lie, float& direction, float& power, float length = 0.0f,
                      const PlayConditions& conditions = PlayConditions(), int club = -1);
// The chance that a full swing of the club flies wild (a slice or a hook), by the golfer's skill;
// the driver goes wild more often, even for the best.
float WildSwingChance(float skill, int club);
// How far off line (radians) such a swing typically flies: less far for the better golfers.
float WildAngle(float skill);
// The errors of a swing by a golfer: the power is multiplied by (1 + power error), the
// direction error is in radians. Weaker golfers now and then mishit a full or short shot. The
// spread widens the normal errors (a computer golfer swinging in a strong wind).
void DrawSwingErrors(bool putt, const GolferProfile& golfer, DWORD lie, float length, const PlayConditions& conditions,
                     CShotDice& dice, float& powerError, float& directionError, int club = -1, float spread = 1.0f);

} // namespace engine
