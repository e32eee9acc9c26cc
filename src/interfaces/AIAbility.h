#pragma once
// Ability records of a computer golfer: the packed ability record AIAbilityVal, the per-round
// calculator AICalcAbility that begins with it, and the editor AIAbilityCreator.
#include <cstddef>
#include <type_traits>

#include "interfaces/FlagHandler.h"
#include "interfaces/Position.h"
#include "platform/WinTypes.h"

enum AIDIFFICULTY : int;
enum DifficultyLevel : int;

#pragma pack(push, 1)
struct BinarySwingFinder {
    BYTE Data[12] = {};
};

struct AIAbilityBase {
    BYTE Data[107] = {};
};

// A computer golfer's abilities, as the ability files and the ability editor hold them.
struct AIAbilityVal {
    BYTE Engine[46] = {};
    float AverageDistance = 0.0f; // inches
    float Rate26402 = 0.0f;
    float Value26416 = 0.0f;      // putts per hole
    float Birdies = 0.0f;
    float Scoring = 0.0f;
    float Rate26404 = 0.0f;
    float Rate26464 = 0.0f;
    float Rate26465 = 0.0f;
    BYTE Learning = 0;            // 1 = the golfer learns
};

struct AIValues {
    // True while computer golfers play without waiting for their motions.
    static bool AcceleratePlay();
    static void SetAcceleratePlay(bool on);

    AIAbilityVal Ability;
    BYTE Engine[52] = {}; // the ability statistics: rounds (u32) and strokes (u32) played first
};

struct AIShotRecord {
    AIShotRecord() = default;
    BYTE Value[16] = {};
    FlagHandler Flags;
    Position First;
    Position Second;
    DWORD Words[12] = {};
    Position Third;
};

// The per-round ability calculator of a computer golfer.
struct AICalcAbility {
    AICalcAbility() = default;

    // A new round: the shot records and the swing finder start empty.
    void InitNewRound();
    // The difficulty the golfer plays at this round.
    void SetDifficulty(AIDIFFICULTY difficulty);
    AIDIFFICULTY GetDifficulty() const { return static_cast<AIDIFFICULTY>(m_Word5); }
    // Forgets the ability statistics (rounds and strokes played).
    void ClearStats();
    // Counts a finished round in the ability statistics.
    void AddRoundStats(DWORD strokes);
    DWORD RoundsPlayed() const;
    DWORD StrokesPlayed() const;

    AIValues m_Values;
    BinarySwingFinder m_SwingFinder;
    AIShotRecord m_Shots[2];
    DWORD m_Word5 = 0;
};

// The ability editor: nothing but its working record.
class AIAbilityCreator {
public:
    AIAbilityCreator() = default;
    AIAbilityVal& GetAbility() { return m_Ability; }
    const AIAbilityVal& GetAbility() const { return m_Ability; }

    // The working record becomes a copy of the ability.
    void SetAbility(const AIAbilityVal& ability);
    // The ability becomes a copy of the working record.
    void CopyAbility(AIAbilityVal& ability) const;
    // True when the working record differs from the ability in any byte.
    bool HasChanged(const AIAbilityVal& ability) const;

    // New values within the bounds, birdies and scoring consistent; the learning flag and the
    // engine's bytes stay. Drawn from the utilities library's seeded generator.
    void RandomizeAbility();
    // Library extension: a record without figures (no scoring, as the shipped golfers have)
    // gets those the golfer plays to: the scoring the engine plays such a record at, and for
    // each figure still 0 the one of that scoring (drive, fairways, greens and putts as the
    // calibration measures them, birdies consistent with the scoring, sand saves and
    // scrambling estimated from it). A record with a scoring is left as it is; true when
    // anything was filled.
    bool CompleteFigures();
    bool ComputerLearning() const { return m_Ability.Learning != 0; }
    void ComputerLearning(bool on) { m_Ability.Learning = on ? 1 : 0; }
    // 0 (easiest) to 3 from the scoring value: 80 and above, 75, 71, below 71.
    DifficultyLevel EstimateDifficulty() const;
    // Puts every value into its bounds (see the Min and Max constants); true when nothing had
    // to change.
    bool CheckBounds();
    // A pair is consistent when scoring lies within 4 strokes of 76 - 1.5 x birdies. After
    // birdies was typed: birdies into its bounds, then scoring moved as little as needed.
    static void CheckBirdies(float& birdies, float& scoring);
    // After scoring was typed: scoring into its bounds, then birdies moved as little as needed.
    static void CheckScoring(float& scoring, float& birdies);

    static constexpr float MinAverageDistance = 150.0f * 36.0f;
    static constexpr float MaxAverageDistance = 350.0f * 36.0f;
    // Putts per hole: one putt at best, three at worst.
    static constexpr float MinValue26416 = 1.0f;
    static constexpr float MaxValue26416 = 3.0f;
    static constexpr float MinBirdies = 0.0f;
    static constexpr float MaxBirdies = 10.0f;
    static constexpr float MinScoring = 55.0f;
    static constexpr float MaxScoring = 99.0f;

private:
    AIAbilityVal m_Ability;
};
#pragma pack(pop)

static_assert(sizeof(BinarySwingFinder) == 12);
static_assert(sizeof(AIAbilityBase) == 107);
static_assert(sizeof(AIAbilityVal) == 79);
static_assert(offsetof(AIAbilityVal, AverageDistance) == 46 && offsetof(AIAbilityVal, Rate26402) == 50);
static_assert(offsetof(AIAbilityVal, Value26416) == 54 && offsetof(AIAbilityVal, Birdies) == 58);
static_assert(offsetof(AIAbilityVal, Scoring) == 62 && offsetof(AIAbilityVal, Rate26404) == 66);
static_assert(offsetof(AIAbilityVal, Rate26464) == 70 && offsetof(AIAbilityVal, Rate26465) == 74);
static_assert(offsetof(AIAbilityVal, Learning) == 78);
static_assert(sizeof(AIValues) == 131 && offsetof(AIValues, Ability) == 0);
static_assert(sizeof(AIShotRecord) == 16 + 8 + 3 * 178 + 48);
static_assert(sizeof(AIAbilityCreator) == 79);
static_assert(std::is_trivially_copyable_v<AIAbilityVal> && std::is_trivially_copyable_v<AICalcAbility>);
