/*
 * Fills in, randomizes and bounds the skill figures of AI golfers, and counts their rounds and
 * strokes. AIAbilityCreator works on its own copy of a packed record: SetAbility puts one in, the
 * other methods change or judge it, and CopyAbility hands it back. Scoring and birdies are tied by
 * a straight line with some slack, and of the two the one a method starts from pulls the other
 * into range. The round counters are separate, kept as raw words in a byte area of AICalcAbility.
 */
#include "interfaces/AIAbility.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "interfaces/UtilFunctions.h"
#include "libs/engine/SwingModel.h"

namespace {

bool s_AcceleratePlay = false;

// Clamps a value into [low, high]; anything not a number becomes low. True when it changed.
bool Bound(float& value, float low, float high) {
    // NaN is tested by itself because clamp would pass it through. It never compares equal below,
    // so replacing it is reported as a change.
    float bounded = std::isnan(value) ? low : std::clamp(value, low, high);
    if (bounded == value)
        return false;
    value = bounded;
    return true;
}

// The scoring that goes with a number of birdies, and how far a pair may stray from it.
float ExpectedScoring(float birdies) {
    // With 4 birdies the expected scoring is 70, and the slack allows 66 to 74.
    return 76.0f - 1.5f * birdies;
}
constexpr float ScoringSlack = 4.0f;

float Between(float low, float high) {
    return low + (high - low) * rn();
}

DWORD ReadWord(const BYTE* bytes) {
    DWORD value;
    // Copied by bytes because the counters sit in a byte array with no promise of alignment.
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

void WriteWord(BYTE* bytes, DWORD value) {
    std::memcpy(bytes, &value, sizeof(value));
}

} // namespace

bool AIValues::AcceleratePlay() {
    return s_AcceleratePlay;
}

void AIValues::SetAcceleratePlay(bool on) {
    s_AcceleratePlay = on;
}

void AICalcAbility::InitNewRound() {
    // Only the swing search and the two shot records start afresh; the round counters and the
    // difficulty carry over.
    m_SwingFinder = BinarySwingFinder();
    m_Shots[0] = AIShotRecord();
    m_Shots[1] = AIShotRecord();
}

void AICalcAbility::SetDifficulty(AIDIFFICULTY difficulty) {
    m_Word5 = static_cast<DWORD>(difficulty);
}

void AICalcAbility::ClearStats() {
    std::memset(m_Values.Engine, 0, sizeof(m_Values.Engine));
}

void AICalcAbility::AddRoundStats(DWORD strokes) {
    // The first word of the area counts rounds and the second strokes.
    WriteWord(m_Values.Engine, RoundsPlayed() + 1);
    WriteWord(m_Values.Engine + 4, StrokesPlayed() + strokes);
}

DWORD AICalcAbility::RoundsPlayed() const {
    return ReadWord(m_Values.Engine);
}

DWORD AICalcAbility::StrokesPlayed() const {
    return ReadWord(m_Values.Engine + 4);
}

void AIAbilityCreator::SetAbility(const AIAbilityVal& ability) {
    m_Ability = ability;
}

void AIAbilityCreator::CopyAbility(AIAbilityVal& ability) const {
    ability = m_Ability;
}

bool AIAbilityCreator::HasChanged(const AIAbilityVal& ability) const {
    // Compares bytes, not numbers, so a NaN equals an identical NaN while 0 and -0 count as a
    // change.
    return std::memcmp(&m_Ability, &ability, sizeof(AIAbilityVal)) != 0;
}

void AIAbilityCreator::RandomizeAbility() {
    // The record is packed: its floats are worked on as locals, never through references.
    AIAbilityVal& a = m_Ability;
    // Drawn in whole yards and stored in inches: 250 yards become 9000.
    a.AverageDistance = std::floor(Between(200.0f, 300.0f)) * 36.0f;
    a.Rate26402 = Between(0.4f, 0.9f);
    a.Rate26404 = Between(0.4f, 0.9f);
    a.Rate26464 = Between(0.4f, 0.9f);
    a.Rate26465 = Between(0.4f, 0.9f);
    a.Value26416 = Between(1.6f, 2.1f); // putts per hole
    float birdies = Between(0.5f, 5.0f);
    // The spread of 2 strokes lies within the slack of 4, so CheckBirdies changes the pair only
    // where the overall limits cut in.
    float scoring = ExpectedScoring(birdies) + Between(-2.0f, 2.0f);
    CheckBirdies(birdies, scoring);
    a.Birdies = birdies;
    a.Scoring = scoring;
}

namespace {
// What a golfer of a scoring averages at calibration (the engine's README): drive in yards,
// fairways hit, greens in regulation and putts, a round.
struct ScoringFigures {
    float Scoring, Drive, Fairways, Greens, Putts, Birdies;
};
// The rows must stay in ascending order of scoring, since FiguresOf stops at the first row that is
// not below the value.
constexpr ScoringFigures Calibrated[] = {
    {55.0f, 277.0f, 0.62f, 14.3f, 29.7f, 5.3f}, {64.0f, 271.0f, 0.62f, 13.2f, 29.7f, 4.5f},
    {72.0f, 261.0f, 0.58f, 11.7f, 30.5f, 3.3f}, {78.0f, 232.0f, 0.48f, 7.8f, 31.1f, 1.4f},
    {84.0f, 221.0f, 0.47f, 5.6f, 31.9f, 1.0f},  {92.0f, 185.0f, 0.46f, 2.4f, 32.9f, 0.3f},
    {99.0f, 160.0f, 0.24f, 0.2f, 34.9f, 0.0f},
};

ScoringFigures FiguresOf(float scoring) {
    const ScoringFigures* a = std::begin(Calibrated);
    if (scoring <= a->Scoring)
        return *a;
    for (const ScoringFigures* b = a + 1; b != std::end(Calibrated); a = b++) {
        if (scoring > b->Scoring)
            continue;
        // Mixes the two neighbouring rows: a scoring of 75 lies halfway between 72 and 78, so the
        // drive is 246.5 yards. Values outside the table take its first or last row.
        const float t = (scoring - a->Scoring) / (b->Scoring - a->Scoring);
        const auto mix = [t](float x, float y) { return x + (y - x) * t; };
        return {scoring,          mix(a->Drive, b->Drive),   mix(a->Fairways, b->Fairways),
                mix(a->Greens, b->Greens), mix(a->Putts, b->Putts), mix(a->Birdies, b->Birdies)};
    }
    return *a;
}

// Fills a figure still 0 (or not a number); true when it did.
bool Fill(float& value, float figure) {
    if (std::isfinite(value) && value != 0.0f)
        return false;
    value = figure;
    return true;
}
} // namespace

bool AIAbilityCreator::CompleteFigures() {
    // The record is packed: its floats are worked on as locals.
    AIAbilityVal& a = m_Ability;
    float scoring = a.Scoring;
    // A positive scoring marks the record as complete, and then other figures that are 0 stay as
    // they are.
    if (std::isfinite(scoring) && scoring > 0.0f)
        return false;
    scoring = engine::DefaultScoringAbility;
    const ScoringFigures figures = FiguresOf(scoring);
    // The best sink most of their bunker shots and scrambles, the weakest few.
    const float skill = (MaxScoring - scoring) / (MaxScoring - MinScoring);
    float value = a.AverageDistance;
    Fill(value, figures.Drive * 36.0f);
    a.AverageDistance = value;
    value = a.Rate26402;
    Fill(value, figures.Fairways);
    a.Rate26402 = value;
    value = a.Rate26404;
    // The table counts greens for a round, the record holds a share of 18 holes: 11.7 greens
    // become 0.65. Putts are likewise turned into putts per hole.
    Fill(value, figures.Greens / 18.0f);
    a.Rate26404 = value;
    value = a.Value26416;
    Fill(value, figures.Putts / 18.0f);
    a.Value26416 = value;
    value = a.Rate26464;
    Fill(value, 0.1f + 0.5f * skill);
    a.Rate26464 = value;
    value = a.Rate26465;
    Fill(value, 0.15f + 0.5f * skill);
    a.Rate26465 = value;
    float birdies = a.Birdies;
    Fill(birdies, figures.Birdies);
    // Scoring leads here, so the birdies are moved if the two do not fit.
    CheckScoring(scoring, birdies);
    a.Birdies = birdies;
    a.Scoring = scoring;
    return true;
}

DifficultyLevel AIAbilityCreator::EstimateDifficulty() const {
    float scoring = m_Ability.Scoring;
    int level = 3;
    // NaN is tested here because it would fail every comparison and end up as level 3, the one for
    // the lowest scoring.
    if (std::isnan(scoring) || scoring >= 80.0f)
        level = 0;
    else if (scoring >= 75.0f)
        level = 1;
    else if (scoring >= 71.0f)
        level = 2;
    return static_cast<DifficultyLevel>(level);
}

// True means that nothing had to be changed, the reverse of what Bound returns. The lambda takes
// and returns values because a packed float cannot be bound to a reference.
bool AIAbilityCreator::CheckBounds() {
    AIAbilityVal& a = m_Ability;
    bool changed = false;
    auto bound = [&changed](float value, float low, float high) {
        changed |= Bound(value, low, high);
        return value;
    };
    a.AverageDistance = bound(a.AverageDistance, MinAverageDistance, MaxAverageDistance);
    a.Rate26402 = bound(a.Rate26402, 0.0f, 1.0f);
    a.Rate26404 = bound(a.Rate26404, 0.0f, 1.0f);
    a.Rate26464 = bound(a.Rate26464, 0.0f, 1.0f);
    a.Rate26465 = bound(a.Rate26465, 0.0f, 1.0f);
    a.Value26416 = bound(a.Value26416, MinValue26416, MaxValue26416);
    a.Birdies = bound(a.Birdies, MinBirdies, MaxBirdies);
    a.Scoring = bound(a.Scoring, MinScoring, MaxScoring);
    if (a.Learning > 1) {
        a.Learning = 1;
        changed = true;
    }
    return !changed;
}

// Birdies lead and scoring follows: with 4 birdies a scoring of 80 is pulled down to 74, provided
// the overall limits allow it.
void AIAbilityCreator::CheckBirdies(float& birdies, float& scoring) {
    Bound(birdies, MinBirdies, MaxBirdies);
    float expected = ExpectedScoring(birdies);
    Bound(scoring, std::max(MinScoring, expected - ScoringSlack), std::min(MaxScoring, expected + ScoringSlack));
}

void AIAbilityCreator::CheckScoring(float& scoring, float& birdies) {
    Bound(scoring, MinScoring, MaxScoring);
    // scoring within the slack of 76 - 1.5 b: b from (72 - scoring) / 1.5 to (80 - scoring) / 1.5.
    float low = (76.0f - ScoringSlack - scoring) / 1.5f;
    float high = (76.0f + ScoringSlack - scoring) / 1.5f;
    // The inner min and max keep the low bound from passing the high one, as clamp requires, when
    // the whole range falls outside the birdie limits. For a scoring of 90 the range is -12 to
    // about -6.7, and both ends become MinBirdies if that is 0 or more.
    Bound(birdies, std::max(MinBirdies, std::min(low, MaxBirdies)), std::min(MaxBirdies, std::max(high, MinBirdies)));
}
