#include "libs/engine/SwingModel.h"

#include <algorithm>
#include <cmath>

#include "interfaces/Caddy.h"
#include "interfaces/Course.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/Clubs.h"

namespace engine {

namespace {

constexpr float Pi = 3.14159265358979f;

float Horizontal(const APosition& p, float x, float z) {
    const float dx = p.x - x, dz = p.z - z;
    return std::sqrt(dx * dx + dz * dz);
}

float SegmentDistance(const APosition& a, const APosition& b, float x, float z) {
    const float abx = b.x - a.x, abz = b.z - a.z;
    const float length2 = abx * abx + abz * abz;
    float t = length2 > 0.0f ? ((x - a.x) * abx + (z - a.z) * abz) / length2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float px = a.x + abx * t, pz = a.z + abz * t;
    return std::sqrt((x - px) * (x - px) + (z - pz) * (z - pz));
}

float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

// Share of the carry a club rolls on a fairway.
float RollFraction(int club) {
    if (club <= 4)
        return 0.08f;
    if (club <= 8)
        return 0.06f;
    if (club <= 11)
        return 0.05f;
    if (club <= 13)
        return 0.035f;
    return 0.02f;
}

// How much a landing lie lets the ball roll.
float LandingRoll(DWORD lie) {
    if (lie & (Lie_InBunker | Lie_InWater | Lie_OutOfBounds))
        return 0.0f;
    if (lie & Lie_OnGreen)
        return 0.55f;
    if (lie & Lie_OnFringe)
        return 0.8f;
    if (lie & Lie_InRough)
        return 0.25f;
    return 1.0f;
}

// Height of the arc over the carry.
float ApexFactor(int club) {
    if (club <= 4)
        return 0.10f;
    if (club <= 13)
        return 0.13f;
    return 0.22f;
}

float GroundHeight(CCourse* course, float x, float z) {
    if (!course)
        return 0.0f;
    return Finite(course->GetTerrainHeight(x, z, 0, static_cast<FlagOp>(0), 0, nullptr, nullptr), 0.0f);
}

void AddPoint(CBallFlight& flight, const APosition& p, float time, DWORD lie, float speed, BYTE phase) {
    BallFIFOEntry entry;
    entry.X = p.x;
    entry.Y = p.y;
    entry.Z = p.z;
    entry.Time = time;
    entry.Lie = lie;
    entry.Speed = speed;
    entry.Phase = phase;
    flight.AddPoint(entry);
}

// Whether a ball rolling from start along the unit direction for the length drops into the cup
// at the pin; touched is set when it passes over the cup too fast.
bool RollsIn(const APosition& start, float dx, float dz, float length, const APosition& pin, bool& touched) {
    const float rx = pin.x - start.x, rz = pin.z - start.z;
    const float along = rx * dx + rz * dz;
    const float lateral = std::fabs(rx * dz - rz * dx);
    if (along >= 0.0f && along <= length && lateral <= CaptureRadius) {
        if (length - along <= MaxCaptureRoll)
            return true;
        touched = true;
    }
    return false;
}

// The point of the line of play ahead of the ball at the distance from it; the pin when the
// pin is nearer than that.
APosition PointAhead(const CCourseHole& hole, const APosition& ball, const APosition& pin, float distance) {
    if (GroundDistance(ball, pin) <= distance)
        return pin;
    std::vector<APosition> line = LineOfPlay(hole);
    if (line.empty())
        return pin;
    // Where the ball stands along the line: the segment nearest to it.
    std::size_t nearest = 0;
    float best = 1e30f;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const float d = SegmentDistance(line[i], line[i + 1], ball.x, ball.z);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    // Walk the points ahead from the ball until one lies the distance away.
    APosition previous = ball;
    for (std::size_t i = nearest + 1; i < line.size(); ++i) {
        const APosition& next = line[i];
        if (GroundDistance(ball, next) >= distance) {
            // Bisect the segment for the point at the distance.
            float lo = 0.0f, hi = 1.0f;
            for (int step = 0; step < 24; ++step) {
                const float mid = (lo + hi) * 0.5f;
                const APosition p(previous.x + (next.x - previous.x) * mid, 0.0f,
                                  previous.z + (next.z - previous.z) * mid);
                if (GroundDistance(ball, p) < distance)
                    lo = mid;
                else
                    hi = mid;
            }
            return APosition(previous.x + (next.x - previous.x) * hi, next.y, previous.z + (next.z - previous.z) * hi);
        }
        previous = next;
    }
    return pin;
}

} // namespace

float HeadingTo(const APosition& a, const APosition& b) {
    return std::atan2(b.x - a.x, b.z - a.z);
}

float GroundDistance(const APosition& a, const APosition& b) {
    return Horizontal(a, b.x, b.z);
}

std::vector<APosition> LineOfPlay(const CCourseHole& hole) {
    std::vector<APosition> line;
    if (!hole.Tees.empty())
        line.push_back(hole.Tees.back().Position);
    line.insert(line.end(), hole.Fairway.begin(), hole.Fairway.end());
    line.push_back(hole.GreenCentre);
    return line;
}

float DistanceFromLineOfPlay(const CCourseHole& hole, float x, float z) {
    const std::vector<APosition> line = LineOfPlay(hole);
    if (line.size() == 1)
        return Horizontal(line[0], x, z);
    float best = 1e30f;
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        best = std::min(best, SegmentDistance(line[i], line[i + 1], x, z));
    return best;
}

DWORD LieAt(const CCourseHole& hole, float x, float z) {
    if (!std::isfinite(x) || !std::isfinite(z))
        return Lie_OutOfBounds;
    if (const CourseHazard* hazard = hole.FindHazard(x, z))
        return hazard->Kind == CourseHazard_Water ? Lie_InWater : Lie_InBunker;
    if (hole.IsOnGreen(x, z))
        return Lie_OnGreen;
    if (Horizontal(hole.GreenCentre, x, z) <= hole.GreenRadius + FringeWidth)
        return Lie_OnFringe;
    if (hole.IsOnFairway(x, z))
        return Lie_InFairway;
    for (const CourseTee& tee : hole.Tees)
        if (Horizontal(tee.Position, x, z) <= TeeBoxRadius)
            return Lie_OnTeeBox;
    if (DistanceFromLineOfPlay(hole, x, z) > OutOfBoundsDistance)
        return Lie_OutOfBounds;
    return Lie_InRough;
}

Position PlaceOnHole(const CCourseHole& hole, CCourse* course, float x, float z) {
    Position position(x, GroundHeight(course, x, z), z);
    position.SetAttributes(LieAt(hole, x, z));
    return position;
}

int BaseClub(int club) {
    if (club >= 0 && club < Club_Count)
        return club;
    if (club >= 21 && club <= 31)
        return club - 13;
    return -1;
}

bool IsPutter(int club) {
    return BaseClub(club) == Club_Putter;
}

bool IsWood(int club) {
    const int base = BaseClub(club);
    return base >= 0 && base <= 4;
}

bool CarriesClub(CPlayer* player, int club) {
    const int base = BaseClub(club);
    if (base < 0)
        return false;
    if (!player || player->NumClubs() == 0)
        return true;
    return player->ClubExists(base);
}

float FullCarry(CPlayer* player, int club) {
    const int base = BaseClub(club);
    if (base < 0 || !CarriesClub(player, club))
        return 0.0f;
    if (base == Club_Putter)
        return MaxPuttInches;
    float yards = 0.0f;
    if (player && player->NumClubs() > 0 && player->GetCaddie())
        yards = static_cast<float>(player->GetCaddie()->GetMaxClubDistance(base));
    if (yards <= 0.0f) {
        float factor = player ? player->GetAbilityFactor() : 1.0f;
        if (!std::isfinite(factor) || factor < 0.3f || factor > 2.0f)
            factor = 1.0f;
        yards = static_cast<float>(NominalClubYards(base)) * factor;
    }
    if (club != base)
        yards *= 0.4f; // a chip with the club
    return yards * InchesPerYard;
}

float LieDistanceFactor(DWORD lie, int club) {
    const int base = BaseClub(club);
    if (lie & (Lie_InWater | Lie_OutOfBounds))
        return 0.5f;
    if (lie & Lie_InBunker) {
        if (base == Club_SandWedge)
            return 0.95f;
        return base >= Club_PitchingWedge ? 0.85f : 0.6f;
    }
    if (lie & Lie_InRough)
        return base == Club_Putter ? 0.6f : 0.85f;
    if (lie & Lie_OnFringe)
        return base == Club_Putter ? 0.85f : 0.97f;
    return 1.0f;
}

float LieErrorFactor(DWORD lie) {
    if (lie & Lie_InBunker)
        return 1.6f;
    if (lie & Lie_InRough)
        return 1.3f;
    if (lie & Lie_OnFringe)
        return 1.05f;
    return 1.0f;
}

void WindEffect(float shotHeading, float carry, float windDirection, float windSpeed, float& multiplier,
                float& drift) {
    windSpeed = std::clamp(Finite(windSpeed, 0.0f), 0.0f, 60.0f);
    windDirection = Finite(windDirection, 0.0f);
    const float wx = std::sin(windDirection) * windSpeed, wz = std::cos(windDirection) * windSpeed;
    const float dx = std::sin(shotHeading), dz = std::cos(shotHeading);
    const float along = wx * dx + wz * dz;   // tailwind positive
    const float cross = wx * dz - wz * dx;   // toward the shot's right positive
    multiplier = std::clamp(1.0f + (along >= 0.0f ? 0.006f : 0.009f) * along, 0.6f, 1.4f);
    drift = cross * 0.0035f * carry;
}

ShotResult PlayShot(const CCourseHole& hole, CCourse* course, const APosition& pin, const ShotInput& in) {
    ShotResult result;
    const int club = BaseClub(in.Club) < 0 ? Club_PitchingWedge : in.Club;
    const float heading = Finite(in.Aim, 0.0f) + Finite(in.DirectionError, 0.0f);
    const float dx = std::sin(heading), dz = std::cos(heading);
    const float power = std::clamp(Finite(in.Power, 0.0f), 0.0f, 1.15f);
    const float rollRandom = std::clamp(Finite(in.RollRandom, 0.5f), 0.0f, 1.0f);
    const APosition from = in.From;
    result.Flight.ClearPath();

    if (IsPutter(club)) {
        result.Putt = true;
        const float length = power * MaxPuttInches * LieDistanceFactor(in.FromLie, club);
        APosition end(from.x + dx * length, 0.0f, from.z + dz * length);
        bool touched = false;
        bool holed = RollsIn(from, dx, dz, length, pin, touched);
        if (!holed && GroundDistance(end, pin) <= CupRadius)
            holed = true;
        const APosition rest = holed ? pin : end;
        result.Holed = holed;
        result.TouchedCup = touched;
        result.Roll = GroundDistance(from, rest);
        result.Landing = Position(from);
        result.Landing.SetAttributes(in.FromLie & GroundLies);
        result.FlightMilliseconds = 600.0f + std::min(result.Roll / 12.0f * 60.0f, 3400.0f);
        const int points = 8;
        for (int i = 0; i <= points; ++i) {
            const float t = static_cast<float>(i) / points;
            const float x = from.x + (rest.x - from.x) * t, z = from.z + (rest.z - from.z) * t;
            AddPoint(result.Flight, APosition(x, GroundHeight(course, x, z), z), result.FlightMilliseconds * t,
                     LieAt(hole, x, z), result.Roll * (1.0f - t), i == points ? 2 : 1);
        }
        result.Rest = holed ? Position(pin) : PlaceOnHole(hole, course, rest.x, rest.z);
    } else {
        float carry = in.FullCarry * power * LieDistanceFactor(in.FromLie, club);
        float multiplier = 1.0f, drift = 0.0f;
        WindEffect(heading, carry, in.WindDirection, in.WindSpeed, multiplier, drift);
        carry *= multiplier;
        const float rx = std::cos(heading), rz = -std::sin(heading); // the shot's right
        const APosition landing(from.x + dx * carry + rx * drift, 0.0f, from.z + dz * carry + rz * drift);
        const DWORD landingLie = LieAt(hole, landing.x, landing.z);
        result.Carry = GroundDistance(from, landing);
        float roll = result.Carry * RollFraction(BaseClub(club)) * LandingRoll(landingLie) * (0.8f + 0.4f * rollRandom);
        float ux = landing.x - from.x, uz = landing.z - from.z;
        const float length = std::sqrt(ux * ux + uz * uz);
        if (length > 0.0f) {
            ux /= length;
            uz /= length;
        } else {
            ux = dx;
            uz = dz;
            roll = 0.0f;
        }
        bool touched = false;
        bool holed = GroundDistance(landing, pin) <= CupRadius;
        if (!holed)
            holed = RollsIn(landing, ux, uz, roll, pin, touched);
        const APosition rest = holed ? pin : APosition(landing.x + ux * roll, 0.0f, landing.z + uz * roll);
        result.Holed = holed;
        result.TouchedCup = touched;
        result.Roll = GroundDistance(landing, rest);
        result.Landing = PlaceOnHole(hole, course, landing.x, landing.z);
        result.Rest = holed ? Position(pin) : PlaceOnHole(hole, course, rest.x, rest.z);

        const float carryYards = result.Carry / InchesPerYard;
        const float flight = 1200.0f + carryYards * 10.0f;
        const float rolling = std::min(200.0f + result.Roll / InchesPerYard * 40.0f, 1500.0f);
        result.FlightMilliseconds = flight + rolling;
        const float apex = result.Carry * ApexFactor(BaseClub(club));
        const int arcPoints = 12;
        for (int i = 0; i <= arcPoints; ++i) {
            const float t = static_cast<float>(i) / arcPoints;
            const float x = from.x + (landing.x - from.x) * t, z = from.z + (landing.z - from.z) * t;
            const float base = from.y + (result.Landing.y - from.y) * t;
            AddPoint(result.Flight, APosition(x, base + 4.0f * apex * t * (1.0f - t), z), flight * t,
                     i == arcPoints ? landingLie : 0u, result.Carry / (flight / 1000.0f), 0);
        }
        const int rollPoints = 4;
        for (int i = 1; i <= rollPoints; ++i) {
            const float t = static_cast<float>(i) / rollPoints;
            const float x = landing.x + (rest.x - landing.x) * t, z = landing.z + (rest.z - landing.z) * t;
            AddPoint(result.Flight, APosition(x, GroundHeight(course, x, z), z), flight + rolling * t,
                     LieAt(hole, x, z), result.Roll * (1.0f - t), i == rollPoints ? 2 : 1);
        }
    }
    if (result.Holed) {
        result.Rest.SetAttributes(Lie_OnGreen | Lie_InTheHole);
    } else if (result.TouchedCup) {
        result.Rest.SetAttribute(Lie_TouchedTheHole);
    }
    if (result.TouchedCup || result.Holed)
        result.Flight.MarkCollision(true);
    return result;
}

ShotPlan PlanShot(const CCourseHole& hole, CCourse*, const APosition& pin, CPlayer* player,
                  const Position& ball, float windDirection, float windSpeed) {
    ShotPlan plan;
    const DWORD lie = ball.m_LieFlags;
    const APosition from = ball.GetLocation();
    const float toPin = GroundDistance(from, pin);

    const bool putt = CarriesClub(player, Club_Putter) &&
                      ((lie & Lie_OnGreen) || ((lie & Lie_OnFringe) && toPin < 20.0f * InchesPerYard));
    if (putt) {
        plan.Club = Club_Putter;
        plan.Aim = HeadingTo(from, pin);
        const float factor = LieDistanceFactor(lie, Club_Putter);
        plan.Power = std::clamp((toPin + 12.0f) / (MaxPuttInches * factor), 0.01f, 1.0f);
        plan.Target = pin;
        return plan;
    }

    // The clubs the golfer may use for a full shot, longest carry first.
    struct Choice {
        int Club;
        float Carry;
    };
    std::vector<Choice> clubs;
    for (int club = 0; club < Club_Putter; ++club) {
        // The driver only from the tee.
        if (club == Club_Driver && !(lie & (Lie_OnTheTee | Lie_OnTeeBox)))
            continue;
        const float carry = FullCarry(player, club) * LieDistanceFactor(lie, club);
        if (carry > 0.0f)
            clubs.push_back({club, carry});
    }
    if (clubs.empty()) {
        // Nothing but a putter (or nothing at all): putt toward the pin.
        plan.Club = Club_Putter;
        plan.Aim = HeadingTo(from, pin);
        plan.Power = std::clamp((toPin + 12.0f) / MaxPuttInches, 0.01f, 1.0f);
        plan.Target = pin;
        return plan;
    }
    std::stable_sort(clubs.begin(), clubs.end(), [](const Choice& a, const Choice& b) { return a.Carry > b.Carry; });

    const float longestReach = clubs.front().Carry * (1.0f + RollFraction(clubs.front().Club));
    APosition target = toPin <= longestReach * 0.98f ? pin : PointAhead(hole, from, pin, longestReach * 0.95f);

    const Choice* chosen = &clubs.front();
    float power = 1.0f;
    float aim = HeadingTo(from, target);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const bool toGreen = GroundDistance(target, pin) < 1.0f;
        const float distance = GroundDistance(from, target);
        const float rollGuess = toGreen ? LandingRoll(Lie_OnGreen) : 0.6f;
        // The shortest club that reaches, else the longest.
        chosen = &clubs.front();
        for (const Choice& choice : clubs)
            if (choice.Carry * (1.0f + RollFraction(choice.Club) * rollGuess) >= distance)
                chosen = &choice;
        const float neededCarry = distance / (1.0f + RollFraction(chosen->Club) * rollGuess);
        const float heading = HeadingTo(from, target);
        float multiplier = 1.0f, drift = 0.0f;
        WindEffect(heading, neededCarry, windDirection, windSpeed, multiplier, drift);
        power = neededCarry / (chosen->Carry * multiplier);
        aim = heading - std::atan2(drift, std::max(neededCarry, 1.0f));
        // Lay up short of water (and of bunkers and out of bounds when not going for the pin).
        const float landX = from.x + std::sin(heading) * neededCarry, landZ = from.z + std::cos(heading) * neededCarry;
        const DWORD avoid = toGreen ? DWORD(Lie_InWater) : DWORD(Lie_InWater | Lie_InBunker | Lie_OutOfBounds);
        const bool trouble = (LieAt(hole, landX, landZ) & avoid) || (!toGreen && (LieAt(hole, target.x, target.z) & avoid));
        if (!trouble || distance <= 40.0f * InchesPerYard)
            break;
        const float shorter = distance - 15.0f * InchesPerYard;
        target = APosition(from.x + (target.x - from.x) * shorter / distance, target.y,
                           from.z + (target.z - from.z) * shorter / distance);
    }
    plan.Club = chosen->Club;
    plan.Aim = aim;
    plan.Power = std::clamp(Finite(power, 1.0f), 0.05f, 1.0f);
    plan.Target = target;
    return plan;
}

float ShotSkill(CPlayer* player) {
    if (!player)
        return 0.5f;
    if (auto* ai = dynamic_cast<AIGolfer*>(player)) {
        const float scoring = ai->GetAIAbility()->m_Values.Ability.Scoring;
        if (std::isfinite(scoring) && scoring >= 55.0f && scoring <= 99.0f)
            return (99.0f - scoring) / 44.0f;
        return 0.7f;
    }
    return std::clamp(Finite(player->GetAccuracyAttrPcnt(), 0.5f), 0.0f, 1.0f);
}

float PuttSkill(CPlayer* player) {
    if (!player)
        return 0.5f;
    if (dynamic_cast<AIGolfer*>(player))
        return ShotSkill(player);
    return std::clamp(Finite(player->GetPuttingAttrPcnt(), 0.5f), 0.0f, 1.0f);
}

float Gaussian(float sigma) {
    const float u1 = 1.0f - rn(); // (0, 1]
    const float u2 = rn();
    float z = std::sqrt(-2.0f * std::log(u1)) * std::cos(2.0f * Pi * u2);
    z = std::clamp(z, -3.0f, 3.0f);
    return sigma * z;
}

void SwingErrorSigmas(bool putt, float skill, DWORD lie, float& direction, float& power) {
    skill = std::clamp(Finite(skill, 0.5f), 0.0f, 1.0f);
    if (putt) {
        direction = 0.03f + 0.04f * (1.0f - skill);
        power = 0.08f + 0.08f * (1.0f - skill);
        return;
    }
    const float factor = LieErrorFactor(lie);
    direction = (0.03f + 0.06f * (1.0f - skill)) * factor;
    power = (0.03f + 0.07f * (1.0f - skill)) * factor;
}

void DrawSwingErrors(bool putt, float shotSkill, float puttSkill, DWORD lie, float& powerError,
                     float& directionError) {
    float sigmaDirection = 0.0f, sigmaPower = 0.0f;
    SwingErrorSigmas(putt, putt ? puttSkill : shotSkill, lie, sigmaDirection, sigmaPower);
    directionError = Gaussian(sigmaDirection);
    powerError = Gaussian(sigmaPower);
}

} // namespace engine
