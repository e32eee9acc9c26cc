#pragma once
// Library extension: the career's types of play in one table. Each type of play a career round
// names (CARTYPEOFPLAY) has one row: the game's type of play it is played as, how a round of it
// is won, the golfers a side of its matches and, for a contest of one skill, the skill and what
// it measures. Every reader of a round's type of play (the engine's formats, scores and
// rankings, the career screens) asks this table.
#include "interfaces/CareerTypes.h"
#include "interfaces/GameSettings.h"

// How a round is won: by strokes, points, skins, the holes of a match between two sides, the
// order a shootout's golfers go out in, or a skill's measure.
enum class CareerRoundKind { Strokes, Points, Skins, Match, Shootout, Skill };

// What a contest of one skill measures: the drive's length (the longest wins), what is left to
// the pin or the putts taken (the fewest win).
enum class CareerSkillMeasure { None, Drive, ToPin, Putts };

struct CareerPlayType {
    CARTYPEOFPLAY Type;
    TYPEOFPLAY Game;          // the game's type of play it is played as
    CareerRoundKind Kind;     // how a round of it is won in an event that plays no matches
    int SideSize;             // golfers a side of its matches
    int Skill;                // the skill of a contest of one skill (0 to 8), else -1
    CareerSkillMeasure Measure;
    bool Board;               // a finished event of it shows its board from the calendar
};

namespace careerplay {
using K = CareerRoundKind;
using M = CareerSkillMeasure;
constexpr CARTYPEOFPLAY Skill(int n) { return static_cast<CARTYPEOFPLAY>(CarTypeOfPlay_FirstSkill + n); }
// A contest of skill n measures as the game's skills do, by n mod 3: the drive, what is left to
// the pin, the putts.
inline constexpr CareerPlayType Table[] = {
    {CarTypeOfPlay_StrokePlay, TypeOfPlay_1, K::Strokes, 1, -1, M::None, true},
    {CarTypeOfPlay_MatchPlay, TypeOfPlay_2, K::Match, 1, -1, M::None, true},
    {CarTypeOfPlay_PointsPlay, TypeOfPlay_3, K::Points, 1, -1, M::None, true},
    {CarTypeOfPlay_HandicapStrokePlay, TypeOfPlay_4, K::Strokes, 1, -1, M::None, false},
    {CarTypeOfPlay_HandicapMatchPlay, TypeOfPlay_5, K::Match, 1, -1, M::None, true},
    {CarTypeOfPlay_PointsHandicap, TypeOfPlay_6, K::Points, 1, -1, M::None, false},
    {CarTypeOfPlay_Skins, TypeOfPlay_Skins, K::Skins, 1, -1, M::None, true},
    {CarTypeOfPlay_MedalPlay, TypeOfPlay_8, K::Strokes, 1, -1, M::None, false},
    {CarTypeOfPlay_BogeyPlay, TypeOfPlay_9, K::Strokes, 1, -1, M::None, false},
    {CarTypeOfPlay_BestBallPairs, TypeOfPlay_10, K::Match, 2, -1, M::None, true},
    {CarTypeOfPlay_AlternateShotPairs, TypeOfPlay_11, K::Match, 2, -1, M::None, true},
    {CarTypeOfPlay_ScramblePairs, TypeOfPlay_12, K::Match, 2, -1, M::None, true},
    {CarTypeOfPlay_Shootout, TypeOfPlay_Shootout, K::Shootout, 1, -1, M::None, true},
    {Skill(0), TypeOfPlay_SkillsCompetition, K::Skill, 1, 0, M::Drive, false},
    {Skill(1), TypeOfPlay_SkillsCompetition, K::Skill, 1, 1, M::ToPin, false},
    {Skill(2), TypeOfPlay_SkillsCompetition, K::Skill, 1, 2, M::Putts, false},
    {Skill(3), TypeOfPlay_SkillsCompetition, K::Skill, 1, 3, M::Drive, false},
    {Skill(4), TypeOfPlay_SkillsCompetition, K::Skill, 1, 4, M::ToPin, false},
    {Skill(5), TypeOfPlay_SkillsCompetition, K::Skill, 1, 5, M::Putts, false},
    {Skill(6), TypeOfPlay_SkillsCompetition, K::Skill, 1, 6, M::Drive, false},
    {Skill(7), TypeOfPlay_SkillsCompetition, K::Skill, 1, 7, M::ToPin, false},
    {Skill(8), TypeOfPlay_SkillsCompetition, K::Skill, 1, 8, M::Putts, false},
};
// The challenges (14 to 18, 28, 29) and any value the table lacks are played as stroke play.
inline constexpr CareerPlayType Unlisted = {static_cast<CARTYPEOFPLAY>(0), TypeOfPlay_1, K::Strokes, 1, -1, M::None, false};
} // namespace careerplay

// The row of a career type of play.
constexpr const CareerPlayType& CareerPlayTypeOf(int type) {
    for (const CareerPlayType& row : careerplay::Table)
        if (static_cast<int>(row.Type) == type)
            return row;
    return careerplay::Unlisted;
}
