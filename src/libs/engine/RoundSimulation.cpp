/*
 * Plays golf holes stroke by stroke with the shot model and keeps the score on a card.
 * SimulateRound settles one wind and one set of club carries for the whole round, then hands each
 * usable hole to SimulateHole, which adds its figures to that card. Both draw from the caller's
 * dice, so the order of the draws shapes the result. PlainCourseHoles builds a fixed course to
 * pass in.
 */
#include "libs/engine/RoundSimulation.h"

#include <algorithm>
#include <cmath>

#include "interfaces/CourseLayout.h"
#include "libs/engine/Clubs.h"

namespace engine {

// Each pass asks ComputerShot for a swing, lets PlayShot resolve it and moves the ball to where it
// rests or is dropped. The card is added to and not reset, so one card can collect many holes.
int SimulateHole(const CCourseHole& hole, const APosition& pin, int tee, const ClubCarries& carries,
                 const GolferProfile& golfer, float windDirection, float windSpeed, const PlayConditions& conditions,
                 CShotDice& dice, SimulatedCard& card) {
    const APosition teeSpot = hole.GetTee(std::clamp(tee, 0, 4)).Position;
    Position ball = PlaceOnHole(hole, nullptr, teeSpot.x, teeSpot.z);
    ball.y = teeSpot.y;
    ball.SetAttributes(Lie_OnTeeBox | Lie_OnTheTee);
    int strokes = 0, putts = 0;
    bool greenInRegulation = false;
    // Bounded as a game's play-out is: a hole never takes more swings than this.
    for (int guard = 0; guard < 2 * MaxHoleStrokes; ++guard) {
        // Kept because the stroke's length is measured from here and a ball out of bounds comes
        // back to this spot.
        const Position from = ball;
        ShotInput input = ComputerShot(hole, pin, carries, golfer, ball, windDirection, windSpeed, conditions, dice);
        input.KeepFlight = false; // nobody watches it fly
        const ShotResult result = PlayShot(hole, nullptr, pin, input);
        ++strokes;
        if (result.Putt) {
            ++card.Putts;
            ++putts;
        }
        if (guard == 0) {
            const bool lost = result.Rest.InWater() || result.Rest.OutOfBounds();
            card.FirstShotInches.push_back(lost ? 0.0f : GroundDistance(from.GetLocation(), result.Rest.GetLocation()));
            card.FirstShotToPin.push_back(result.Holed ? 0.0f
                                          : lost      ? LostShotToPin
                                                      : GroundDistance(result.Rest.GetLocation(), pin));
        }
        if (guard == 0 && hole.Par >= 4) {
            ++card.FairwayChances;
            if (result.Rest.m_LieFlags & Lie_InFairway)
                ++card.Fairways;
            if (BaseClub(input.Club) == Club_Driver && !result.Rest.InWater() && !result.Rest.OutOfBounds()) {
                ++card.Drives;
                card.DriveInches += GroundDistance(from.GetLocation(), result.Rest.GetLocation());
            }
        }
        if (result.Holed)
            break;
        ball = result.Rest;
        // The penalty is tested first, so a ball in water or out of bounds cannot count as
        // reaching the green. Regulation leaves two strokes for putting: on a par 4 the ball must
        // be on the green after at most 2 strokes.
        if (ball.InWater() || ball.OutOfBounds()) {
            ++strokes;
            ++card.Penalties;
            if (ball.OutOfBounds()) {
                ball = from;
            } else {
                ball = LegalDrop(hole, nullptr, from, ball);
            }
        } else if (ball.OnGreen() && !greenInRegulation && strokes <= hole.Par - 2) {
            greenInRegulation = true;
        }
        if (strokes >= MaxHoleStrokes)
            break;
    }
    // A penalty on the last swing can pass the limit by one: from MaxHoleStrokes - 1, a swing into
    // water makes MaxHoleStrokes + 1. The score is cut back here, the card's Penalties is not.
    strokes = std::min(strokes, MaxHoleStrokes);
    if (greenInRegulation)
        ++card.Greens;
    if (putts >= 3)
        ++card.ThreePutts;
    card.HolePutts.push_back(putts);
    card.Strokes.push_back(strokes);
    card.Total += strokes;
    card.Par += hole.Par;
    return strokes;
}

SimulatedCard SimulateRound(const std::vector<const CCourseHole*>& holes, int tee, const GolferProfile& golfer,
                            const PlayConditions& conditions, CShotDice& dice) {
    SimulatedCard card;
    const float windSpeed = WindSpeedForBand(conditions.WindBand, dice);
    // In a calm no direction is drawn, so the dice are used once less before the first swing.
    const float windDirection = windSpeed > 0.0f ? 6.2831853f * dice.Uniform() : 0.0f;
    const ClubCarries carries = CarriesFor(golfer.CarryFactor);
    for (const CCourseHole* hole : holes) {
        // A skipped hole leaves no entry, so the card's lists follow the holes played and may be
        // shorter than the list passed in.
        if (!hole || hole->Tees.empty() || hole->Pins.empty())
            continue;
        SimulateHole(*hole, hole->GetPin(0), tee, carries, golfer, windDirection, windSpeed, conditions, dice, card);
    }
    return card;
}

const std::vector<CCourseHole>& PlainCourseHoles() {
    static const std::vector<CCourseHole> holes = [] {
        // Pars of a common par-72 card and a length for each par from the back tee.
        static const int pars[18] = {4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 4, 3, 5, 4, 4, 3, 4, 5};
        std::vector<CCourseHole> made;
        float x = 0.0f;
        for (int i = 0; i < 18; ++i) {
            CCourseHole hole;
            hole.Number = i + 1;
            hole.Par = pars[i];
            hole.Handicap = i + 1;
            const float yards = hole.Par == 3 ? 180.0f : hole.Par == 4 ? 410.0f : 540.0f;
            for (int t = 0; t < 4; ++t) {
                CourseTee tee;
                // Index 3 is the back tee at z 0 and each lower index starts 30 yards further
                // forward: a par 4 measures 320, 350, 380 and 410 yards.
                const float length = yards - 30.0f * static_cast<float>(3 - t);
                tee.Position = APosition(x, 0.0f, (yards - length) * COURSE_UNITS_PER_YARD);
                tee.Yards = static_cast<DWORD>(length);
                hole.Tees.push_back(tee);
            }
            hole.GreenCentre = APosition(x, 0.0f, yards * COURSE_UNITS_PER_YARD);
            hole.GreenRadius = 14.0f * COURSE_UNITS_PER_YARD;
            for (int p = 0; p < COURSE_PIN_COUNT; ++p)
                hole.Pins.push_back(APosition(x + (p % 2 ? 4.0f : -4.0f) * COURSE_UNITS_PER_YARD, 0.0f,
                                              (yards + (p < 2 ? -4.0f : 4.0f)) * COURSE_UNITS_PER_YARD));
            if (hole.Par > 3) {
                // On a par 4 the fairway runs from 123 to 390 yards, measured from the back tee.
                hole.Fairway.push_back(APosition(x, 0.0f, yards * 0.3f * COURSE_UNITS_PER_YARD));
                hole.Fairway.push_back(APosition(x, 0.0f, (yards - 20.0f) * COURSE_UNITS_PER_YARD));
                hole.FairwayWidth = 32.0f * COURSE_UNITS_PER_YARD;
            }
            made.push_back(hole);
            x += 400.0f * COURSE_UNITS_PER_YARD;
        }
        return made;
    }();
    return holes;
}

} // namespace engine
