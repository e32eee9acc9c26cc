#include "libs/engine/SwingModel.h"
#include "interfaces/GolfShot.h"

#include <numbers>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#ifdef __SSE2__
#include <xmmintrin.h>
#endif
#include <unordered_map>

#include "interfaces/Caddy.h"
#include "interfaces/Course.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/UtilFunctions.h"
#include "libs/coursedata/GreenRelief.h"
#include "libs/engine/Clubs.h"

namespace engine {

bool IsCalibrationCourse(const GUID& guid) {
    for (const char* text : {"{0E83584A-91A8-4e5b-9D79-4EB81AD5EB76}", "{A746265B-35FE-4B3A-B382-4D9A5E129EE0}",
                             "{439FAB7F-8287-46C7-BFFA-8760E32E6666}", "{00490633-A798-436C-9585-FEE03ECB4046}"}) {
        GUID calibration{};
        if (CGUIDUtils::GUIDFromString(text, &calibration) == S_OK && calibration == guid)
            return true;
    }
    return false;
}

namespace {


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

// The points of LineOfPlay, walked in place (a plan asks at every shot).
std::size_t LinePoints(const CCourseHole& hole) { return (hole.Tees.empty() ? 0 : 1) + hole.Fairway.size() + 1; }
const APosition& LinePoint(const CCourseHole& hole, std::size_t i) {
    const std::size_t tee = hole.Tees.empty() ? 0 : 1;
    if (i < tee)
        return hole.Tees.back().Position;
    return i - tee < hole.Fairway.size() ? hole.Fairway[i - tee] : hole.GreenCentre;
}

// Where the ball stands along the line of play: the segment nearest to it.
std::size_t NearestLineSegment(const CCourseHole& hole, const APosition& ball) {
    const std::size_t count = LinePoints(hole);
    std::size_t nearest = 0;
    float best = 1e30f;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const float d = SegmentDistance(LinePoint(hole, i), LinePoint(hole, i + 1), ball.x, ball.z);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

// The point of the line of play ahead of the ball at the distance from it, the ball's nearest
// segment given; the pin when the pin is nearer than that.
APosition PointAhead(const CCourseHole& hole, const APosition& ball, const APosition& pin, float distance,
                     std::size_t nearest) {
    if (GroundDistance(ball, pin) <= distance)
        return pin;
    const std::size_t count = LinePoints(hole);
    const auto line = [&](std::size_t i) -> const APosition& { return LinePoint(hole, i); };
    // Walk the points ahead from the ball until one lies the distance away; the point at the
    // distance on that segment is where the circle about the ball crosses it.
    APosition previous = ball;
    for (std::size_t i = nearest + 1; i < count; ++i) {
        const APosition& next = line(i);
        if (GroundDistance(ball, next) >= distance) {
            const float sx = next.x - previous.x, sz = next.z - previous.z;
            const float fx = previous.x - ball.x, fz = previous.z - ball.z;
            const float a = sx * sx + sz * sz, b = 2.0f * (fx * sx + fz * sz), c = fx * fx + fz * fz - distance * distance;
            float t = 1.0f;
            if (a > 0.0f)
                t = std::clamp((-b + std::sqrt(std::max(0.0f, b * b - 4.0f * a * c))) / (2.0f * a), 0.0f, 1.0f);
            return APosition(previous.x + sx * t, next.y, previous.z + sz * t);
        }
        previous = next;
    }
    return pin;
}
APosition PointAhead(const CCourseHole& hole, const APosition& ball, const APosition& pin, float distance) {
    if (GroundDistance(ball, pin) <= distance)
        return pin;
    return PointAhead(hole, ball, pin, distance, NearestLineSegment(hole, ball));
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
    // The line of play walked in place (LieAt asks at every point a plan weighs).
    if (hole.Tees.empty() && hole.Fairway.empty())
        return Horizontal(hole.GreenCentre, x, z);
    const APosition* previous = hole.Tees.empty() ? &hole.Fairway.front() : &hole.Tees.back().Position;
    float best = 1e30f;
    for (std::size_t i = hole.Tees.empty() ? 1 : 0; i <= hole.Fairway.size(); ++i) {
        const APosition& next = i < hole.Fairway.size() ? hole.Fairway[i] : hole.GreenCentre;
        best = std::min(best, SegmentDistance(*previous, next, x, z));
        previous = &next;
    }
    return best;
}

DWORD LieAt(const CCourseHole& hole, float x, float z) {
    if (!std::isfinite(x) || !std::isfinite(z))
        return Lie_OutOfBounds;
    if (const CourseHazard* hazard = hole.FindHazard(x, z))
        return hazard->Kind == CourseHazard_Water ? Lie_InWater : Lie_InBunker;
    // (IsOnGreen's distance, asked once for the green and the fringe.)
    const float fromGreen = Horizontal(hole.GreenCentre, x, z);
    if (fromGreen <= hole.GreenRadius)
        return Lie_OnGreen;
    if (fromGreen <= hole.GreenRadius + FringeWidth)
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

Position LegalDrop(const CCourseHole& hole, CCourse* course, const Position& previous, const Position& wanted) {
    const DWORD illegal = Lie_InWater | Lie_OutOfBounds;
    if (wanted.IsValid() && !(LieAt(hole, wanted.x, wanted.z) & illegal))
        return PlaceOnHole(hole, course, wanted.x, wanted.z);
    // Out of the water on the side the shot came from.
    APosition centre = wanted.GetLocation();
    float radius = 0.0f;
    if (const CourseHazard* hazard = hole.FindHazard(wanted.x, wanted.z)) {
        centre = hazard->Centre;
        radius = hazard->Radius;
    }
    const APosition from = previous.GetLocation();
    float dx = from.x - centre.x, dz = from.z - centre.z;
    float length = std::sqrt(dx * dx + dz * dz);
    if (!(length >= 1.0f)) {
        dx = 0.0f;
        dz = -1.0f;
        length = 1.0f;
    }
    dx /= length;
    dz /= length;
    for (int step = 0; step < 40; ++step) {
        const float reach = radius + (2.0f + 2.0f * step) * InchesPerYard;
        const float x = centre.x + dx * reach, z = centre.z + dz * reach;
        if (!(LieAt(hole, x, z) & (illegal | Lie_InBunker)))
            return PlaceOnHole(hole, course, x, z);
    }
    // Nowhere clear on that side: where the shot was played.
    return previous;
}


// ---------------------------------------------------------------------------------------
// The ground's relief and the roll

namespace {

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// How far the fairway's undulation reaches: the fairway and a few yards either side, never the
// tee boxes nor the green and its surrounds.
constexpr float UndulationBeyondFairway = 8.0f * InchesPerYard;
constexpr float UndulationFade = 8.0f * InchesPerYard;
constexpr float UndulationClearOfGreen = 12.0f * InchesPerYard;
constexpr float UndulationClearOfTee = 10.0f * InchesPerYard;

// The roll: gravity, inches per second squared, and the friction of a green of each speed.
constexpr float Gravity = 386.1f * 5.0f / 7.0f; // a rolling ball feels five sevenths of it
float GreenFriction(int greens) {
    static const float friction[5] = {26.0f, 23.5f, 21.6f, 18.5f, 15.5f};
    return friction[std::clamp(greens, 1, 5) - 1];
}
constexpr float RollStep = 0.08f;       // seconds
constexpr int MaxRollSteps = 300;
constexpr float FringeFriction = 1.6f, RoughFriction = 4.0f;

} // namespace

float FairwayUndulation(const CCourseHole& hole, float x, float z) {
    if (!(hole.Undulation > 0.0f) || hole.Fairway.empty())
        return 0.0f;
    float nearest = 1e30f;
    if (hole.Fairway.size() == 1)
        nearest = Horizontal(hole.Fairway[0], x, z);
    for (std::size_t i = 0; i + 1 < hole.Fairway.size(); ++i)
        nearest = std::min(nearest, SegmentDistance(hole.Fairway[i], hole.Fairway[i + 1], x, z));
    const float reach = hole.FairwayWidth / 2.0f + UndulationBeyondFairway;
    if (nearest >= reach + UndulationFade)
        return 0.0f;
    float mask = 1.0f - Smooth((nearest - reach) / UndulationFade);
    const float fromGreen = Horizontal(hole.GreenCentre, x, z) - hole.GreenRadius - FringeWidth;
    mask *= Smooth((fromGreen - UndulationClearOfGreen) / UndulationFade);
    for (const CourseTee& tee : hole.Tees)
        mask *= Smooth((Horizontal(tee.Position, x, z) - UndulationClearOfTee) / UndulationFade);
    if (mask <= 0.0f)
        return 0.0f;
    // Long low swells across the ground, different on every hole.
    const float phase = static_cast<float>(hole.Number) * 1.7f;
    const float u = x / (19.0f * InchesPerYard), v = z / (23.0f * InchesPerYard);
    const float swell = 0.6f * std::sin(u + phase) * std::sin(v + 0.5f * phase) +
                        0.4f * std::sin((x + z) / (31.0f * InchesPerYard) + 2.0f * phase);
    return hole.Undulation * mask * swell;
}

float GroundRelief(const std::vector<CCourseHole>& holes, float x, float z) {
    float relief = 0.0f, undulation = 0.0f, clear = 1.0f;
    for (const CCourseHole& hole : holes) {
        relief += hole.GreenRelief(x, z);
        undulation += FairwayUndulation(hole, x, z);
    }
    // Most of the ground has no undulation to clear away from greens and tees.
    if (undulation == 0.0f)
        return relief;
    for (const CCourseHole& hole : holes) {
        // No hole's fairway rolls under another's green or tees.
        const float fromGreen = Horizontal(hole.GreenCentre, x, z) - hole.GreenRadius - FringeWidth;
        clear = std::min(clear, Smooth((fromGreen - UndulationClearOfGreen) / UndulationFade));
        for (const CourseTee& tee : hole.Tees)
            clear = std::min(clear, Smooth((Horizontal(tee.Position, x, z) - UndulationClearOfTee) / UndulationFade));
    }
    return relief + undulation * clear;
}

namespace {

// What a roll writes down besides where it ends: the length rolled and the path's points from
// its start to its rest. A roll nobody watches or measures skips them.
struct RollRecord {
    bool Length = true;
    bool Path = true;
};

// A square root of a value that is never negative (a sum of squares), without the library's
// check for a negative one: the same value, in one instruction where the processor has it.
float RollRoot(float value) {
#ifdef __SSE2__
    return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(value)));
#else
    return std::sqrt(value);
#endif
}

// A ground vector (x and z) of the roll: each operation is the two single-precision
// operations on x and z that it stands for, so that the roll comes out the same to the bit; where
// the processor has them, in one instruction for both.
#ifdef __SSE2__
struct RollPair {
    __m128 V; // x, z and two lanes nobody reads
    RollPair() : V(_mm_setzero_ps()) {}
    explicit RollPair(__m128 v) : V(v) {}
    RollPair(float x, float z) : V(_mm_setr_ps(x, z, 0.0f, 0.0f)) {}
    static RollPair Both(float k) { return RollPair(_mm_set1_ps(k)); }
    // The same pair, kept in a register through a loop: the compiler would otherwise build a
    // constant pair again (a load and a shuffle) every time it is used.
    RollPair Held() const {
        __m128 v = V;
#if defined(__GNUC__)
        asm("" : "+x"(v));
#endif
        return RollPair(v);
    }
    float X() const { return _mm_cvtss_f32(V); }
    float Z() const { return _mm_cvtss_f32(_mm_shuffle_ps(V, V, 1)); }
    // x + z.
    float Sum() const { return _mm_cvtss_f32(_mm_add_ss(V, _mm_shuffle_ps(V, V, 1))); }
    RollPair operator+(RollPair o) const { return RollPair(_mm_add_ps(V, o.V)); }
    RollPair operator-(RollPair o) const { return RollPair(_mm_sub_ps(V, o.V)); }
    RollPair operator*(RollPair o) const { return RollPair(_mm_mul_ps(V, o.V)); }
    RollPair operator*(float k) const { return RollPair(_mm_mul_ps(V, _mm_set1_ps(k))); }
    RollPair operator/(float k) const { return RollPair(_mm_div_ps(V, _mm_set1_ps(k))); }
};
inline RollPair operator*(float k, RollPair p) { return RollPair(_mm_mul_ps(_mm_set1_ps(k), p.V)); }
// The lengths of two pairs at once: sqrt(a.x * a.x + a.z * a.z) and the same of b.
void RollLengths(RollPair a, RollPair b, float& lengthA, float& lengthB) {
    const __m128 both = _mm_unpacklo_ps(a.V, b.V); // a.x, b.x, a.z, b.z
    const __m128 squares = _mm_mul_ps(both, both);
    const __m128 roots = _mm_sqrt_ps(_mm_add_ps(squares, _mm_movehl_ps(squares, squares)));
    lengthA = _mm_cvtss_f32(roots);
    lengthB = _mm_cvtss_f32(_mm_shuffle_ps(roots, roots, 1));
}
// The sums of two pairs at once: a.x + a.z and b.x + b.z.
void RollSums(RollPair a, RollPair b, float& sumA, float& sumB) {
    const __m128 both = _mm_unpacklo_ps(a.V, b.V); // a.x, b.x, a.z, b.z
    const __m128 sums = _mm_add_ps(both, _mm_movehl_ps(both, both));
    sumA = _mm_cvtss_f32(sums);
    sumB = _mm_cvtss_f32(_mm_shuffle_ps(sums, sums, 1));
}
#else
struct RollPair {
    float x = 0.0f, z = 0.0f;
    RollPair() = default;
    RollPair(float x_, float z_) : x(x_), z(z_) {}
    static RollPair Both(float k) { return RollPair(k, k); }
    RollPair Held() const { return *this; }
    float X() const { return x; }
    float Z() const { return z; }
    float Sum() const { return x + z; }
    RollPair operator+(RollPair o) const { return RollPair(x + o.x, z + o.z); }
    RollPair operator-(RollPair o) const { return RollPair(x - o.x, z - o.z); }
    RollPair operator*(RollPair o) const { return RollPair(x * o.x, z * o.z); }
    RollPair operator*(float k) const { return RollPair(x * k, z * k); }
    RollPair operator/(float k) const { return RollPair(x / k, z / k); }
};
inline RollPair operator*(float k, RollPair p) { return RollPair(k * p.x, k * p.z); }
void RollLengths(RollPair a, RollPair b, float& lengthA, float& lengthB) {
    lengthA = std::sqrt(a.x * a.x + a.z * a.z);
    lengthB = std::sqrt(b.x * b.x + b.z * b.z);
}
void RollSums(RollPair a, RollPair b, float& sumA, float& sumB) {
    sumA = a.x + a.z;
    sumB = b.x + b.z;
}
#endif

// Where a roll's path goes, point by point: its start, every other step, its rest.
// Into the outcome's path.
struct RollPathInto {
    std::vector<APosition>& Path;
    void Start(const APosition& from) {
        Path.clear();
        Path.reserve(MaxRollSteps / 2 + 2);
        Path.push_back(from);
    }
    void Add(RollPair at) { Path.push_back(APosition(at.X(), 0.0f, at.Z())); }
    void End(const APosition& rest) { Path.push_back(rest); }
};
// Nowhere: nobody looks at it.
struct RollPathNone {
    void Start(const APosition&) {}
    void Add(RollPair) {}
    void End(const APosition&) {}
};
// A putt's read of it as the path goes (ReadPutt): the point nearest the pin and how far along
// the line to the pin the ball gets, the points taken in the path's order.
struct RollPathRead {
    RollPair From, Pin;
    RollPair Line; // the line's direction
    float Best = 1e30f, Reach = 0.0f;
    RollPair Nearest;
    void Start(const APosition& from) {
        Best = 1e30f;
        Reach = 0.0f;
        Nearest = RollPair(from.x, from.z); // the start, unless a point is nearer
        Add(Nearest);
    }
    void Add(RollPair at) {
        // GroundDistance of the point from the pin; how far along the line from the start.
        const RollPair d = at - Pin;
        float squared = 0.0f, along = 0.0f;
        RollSums(d * d, (at - From) * Line, squared, along);
        const float distance = RollRoot(squared);
        if (distance < Best) {
            Best = distance;
            Nearest = at;
        }
        Reach = std::max(Reach, along);
    }
    void End(const APosition& rest) { Add(RollPair(rest.x, rest.z)); }
};

// The roll of RollBall, its path handed on as it goes. Capture: the cup can take the ball;
// Length: the length rolled is added up. What a step reads of the hole is taken once.
template <bool Capture, bool Length, typename PathSink>
void RollWith(const CCourseHole& hole, const coursedata::GreenReliefField& relief, const APosition& from, float dx,
              float dz, float flatLength, const APosition& pin, int greens, PathSink& path, RollOutcome& out) {
    out.Holed = out.TouchedCup = false;
    out.Length = 0.0f;
    const float friction = GreenFriction(greens);
    const float length = std::max(0.0f, Finite(flatLength, 0.0f));
    float speed = std::sqrt(2.0f * friction * length);
    float vx = dx * speed, vz = dz * speed;
    float px = from.x, pz = from.z;
    const float radius = hole.GreenRadius;
    const float fringe = radius + FringeWidth;
    const float centreX = hole.GreenCentre.x, centreZ = hole.GreenCentre.z;
    const float frictions[3] = {friction * 1.0f, friction * FringeFriction, friction * RoughFriction};
    const float pinX = pin.x, pinZ = pin.z;
    // A ball that reaches the cup this slowly drops: it would roll no farther than the capture roll.
    const float dropSpeed2 = 2.0f * friction * MaxCaptureRoll;
    path.Start(APosition(px, from.y, pz));
    // A green of one plane falls the same way everywhere on it and its fringe: its fall is asked
    // for once.
    const bool plane = hole.Slope.Feature == GreenFeature_None;
    float planeX = 0.0f, planeZ = 0.0f;
    if (plane)
        relief.Gradient(centreX, centreZ, relief.Distance(centreX, centreZ), planeX, planeZ);
    float rolled = 0.0f;
    bool holed = false, touched = false;
    // The ball's place and velocity, the green's centre and the pin as pairs; each line below
    // is the scalar formula it was written as, for x and z together.
    RollPair p(px, pz), v(vx, vz);
    const RollPair centre(centreX, centreZ), at(pinX, pinZ);
    const RollPair planeFall(planeX, planeZ), planePull = Gravity * planeFall;
    const RollPair along(relief.AlongX(), relief.AlongZ());
    const RollPair gravity = RollPair::Both(Gravity).Held(), half = RollPair::Both(0.5f).Held(),
                   timeStep = RollPair::Both(RollStep).Held();
    // By the ground: the speed that friction takes within a step, and -f as a pair.
    const float stopSpeeds[3] = {frictions[0] * RollStep, frictions[1] * RollStep, frictions[2] * RollStep};
    const RollPair against[3] = {RollPair::Both(-frictions[0]), RollPair::Both(-frictions[1]),
                                 RollPair::Both(-frictions[2])};
    int step = 0;
    for (; step < MaxRollSteps; ++step) {
        const RollPair e = p - centre;
        float r = 0.0f;
        RollLengths(v, e, speed, r); // r: relief.Distance of the ball
        const int ground = r <= radius ? 0 : r <= fringe ? 1 : 2;
        const float f = frictions[ground];
        // The relief's gradient (relief.Gradient of the ball) and its pull.
        RollPair fall = planeFall, pull = planePull;
        if (!plane || r > fringe) {
            if (relief.RisesAlongFall(r)) {
                fall = along * relief.RiseAlong((e * along).Sum());
            } else {
                float gx = 0.0f, gz = 0.0f;
                relief.Gradient(p.X(), p.Z(), r, gx, gz);
                fall = RollPair(gx, gz);
            }
            pull = gravity * fall;
        }
        if (speed <= stopSpeeds[ground]) { // f * RollStep
            // Friction stops the ball within the step; the slope holds it unless too steep.
            const float gx = fall.X(), gz = fall.Z();
            px = p.X();
            pz = p.Z();
            vx = v.X();
            vz = v.Z();
            if (speed > 0.0f) {
                const float stop = speed * speed / (2.0f * f);
                px += vx / speed * stop;
                pz += vz / speed * stop;
                if (Length)
                    rolled += stop;
            }
            p = RollPair(px, pz);
            if (Gravity * RollRoot(gx * gx + gz * gz) <= f)
                break;
            v = RollPair(-Gravity * gx * RollStep, -Gravity * gz * RollStep);
            continue;
        }
        // a = -f * v / speed - Gravity * g; n = v + a * RollStep; q = p + 0.5 * (v + n) * RollStep
        const RollPair a = against[ground] * v / speed - pull; // -f * v / speed - pull
        const RollPair n = v + a * timeStep;
        const RollPair q = p + half * (v + n) * timeStep;
        const RollPair s = q - p;
        const float s2 = (s * s).Sum();
        if (Capture) {
            // The nearest the step comes to the pin.
            const float t = s2 > 0.0f ? std::clamp(((at - p) * s).Sum() / s2, 0.0f, 1.0f) : 0.0f;
            const RollPair c = p + s * t - at;
            if ((c * c).Sum() <= CaptureRadius * CaptureRadius) {
                if (speed * speed <= dropSpeed2) {
                    if (Length)
                        rolled += RollRoot(s2) * t;
                    holed = true;
                    p = at;
                    break;
                }
                touched = true;
            }
        }
        if (Length)
            rolled += RollRoot(s2);
        p = q;
        v = n;
        if (step % 2 == 1)
            path.Add(p);
    }
    px = p.X();
    pz = p.Z();
    if (Capture && !holed && Horizontal(pin, px, pz) <= CupRadius) {
        holed = true;
        px = pinX;
        pz = pinZ;
    }
    out.Holed = holed;
    out.TouchedCup = touched;
    out.Length = rolled;
    out.Seconds = static_cast<float>(step) * RollStep;
    out.Rest = APosition(px, 0.0f, pz);
    path.End(out.Rest);
}

// The roll of RollBall into out, on the hole's relief; out's path keeps its room from an
// earlier roll, and stays empty when it is not recorded.
template <typename PathSink>
void RollInto(const CCourseHole& hole, const coursedata::GreenReliefField& relief, const APosition& from, float dx,
              float dz, float flatLength, const APosition& pin, int greens, bool capture, bool length, PathSink& path,
              RollOutcome& out) {
    if (capture && length)
        RollWith<true, true>(hole, relief, from, dx, dz, flatLength, pin, greens, path, out);
    else if (capture)
        RollWith<true, false>(hole, relief, from, dx, dz, flatLength, pin, greens, path, out);
    else if (length)
        RollWith<false, true>(hole, relief, from, dx, dz, flatLength, pin, greens, path, out);
    else
        RollWith<false, false>(hole, relief, from, dx, dz, flatLength, pin, greens, path, out);
}
void RollInto(const CCourseHole& hole, const coursedata::GreenReliefField& relief, const APosition& from, float dx,
              float dz, float flatLength, const APosition& pin, int greens, bool capture, RollRecord record,
              RollOutcome& out) {
    if (record.Path) {
        RollPathInto path{out.Path};
        RollInto(hole, relief, from, dx, dz, flatLength, pin, greens, capture, record.Length, path, out);
    } else {
        out.Path.clear();
        RollPathNone path;
        RollInto(hole, relief, from, dx, dz, flatLength, pin, greens, capture, record.Length, path, out);
    }
}

} // namespace

RollOutcome RollBall(const CCourseHole& hole, const APosition& from, float dx, float dz, float flatLength,
                     const APosition& pin, int greens, bool capture) {
    RollOutcome out;
    RollInto(hole, coursedata::GreenReliefField(hole), from, dx, dz, flatLength, pin, greens, capture, RollRecord(),
             out);
    return out;
}

void ReadPutt(const CCourseHole& hole, const APosition& from, const APosition& pin, int greens, float& aim,
              float& flatLength) {
    // Past the cup by about a foot.
    constexpr float Past = 12.0f;
    const float distance = GroundDistance(from, pin);
    const float straight = HeadingTo(from, pin);
    aim = straight;
    flatLength = distance + Past;
    if (distance < 1.0f)
        return;
    // The pace by the secant of how far along the line the ball gets against its flat length;
    // the aim by how far the path's nearest point to the pin turns off the line.
    float lastLength = 0.0f, lastReach = 0.0f;
    const coursedata::GreenReliefField relief(hole);
    RollPathRead read;
    read.From = RollPair(from.x, from.z);
    read.Pin = RollPair(pin.x, pin.z);
    read.Line = RollPair(std::sin(straight), std::cos(straight));
    RollOutcome roll;
    for (int attempt = 0; attempt < 8; ++attempt) {
        // (The read looks at the path alone.)
        RollWith<false, false>(hole, relief, from, std::sin(aim), std::cos(aim), flatLength, pin, greens, read, roll);
        const float reach = read.Reach;
        float turn = HeadingTo(from, APosition(read.Nearest.X(), 0.0f, read.Nearest.Z())) - straight;
        turn = std::atan2(std::sin(turn), std::cos(turn));
        const float miss = distance + Past - reach;
        if (std::fabs(turn) * distance < 1.0f && std::fabs(miss) < 4.0f)
            break;
        aim -= turn;
        float gain = 1.0f;
        if (attempt > 0 && std::fabs(reach - lastReach) > 0.5f)
            gain = std::clamp((flatLength - lastLength) / (reach - lastReach), 0.5f, 4.0f);
        lastLength = flatLength;
        lastReach = reach;
        flatLength = std::clamp(flatLength + miss * gain, 1.0f, MaxPuttInches * 1.2f);
    }
}

// ---------------------------------------------------------------------------------------
// Clubs, lies and the wind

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

float LieDistanceFactor(DWORD lie, int club, int rough) {
    const int base = BaseClub(club);
    if (lie & (Lie_InWater | Lie_OutOfBounds))
        return 0.5f;
    if (lie & Lie_InBunker) {
        if (base == Club_SandWedge)
            return 0.95f;
        return base >= Club_PitchingWedge ? 0.85f : 0.6f;
    }
    if (lie & Lie_InRough) {
        static const float carry[3] = {0.94f, 0.85f, 0.72f};
        return base == Club_Putter ? 0.6f : carry[std::clamp(rough, 1, 3) - 1];
    }
    if (lie & Lie_OnFringe)
        return base == Club_Putter ? 0.85f : 0.97f;
    return 1.0f;
}

float LieErrorFactor(DWORD lie, int rough) {
    if (lie & Lie_InBunker)
        return 1.6f;
    if (lie & Lie_InRough) {
        static const float error[3] = {1.1f, 1.3f, 1.7f};
        return error[std::clamp(rough, 1, 3) - 1];
    }
    if (lie & Lie_OnFringe)
        return 1.05f;
    return 1.0f;
}

float LandingRollFactor(DWORD lie, int greens) {
    if (lie & (Lie_InBunker | Lie_InWater | Lie_OutOfBounds))
        return 0.0f;
    if (lie & Lie_OnGreen) {
        static const float roll[5] = {0.35f, 0.45f, 0.55f, 0.85f, 1.2f};
        return roll[std::clamp(greens, 1, 5) - 1];
    }
    if (lie & Lie_OnFringe)
        return 0.8f;
    if (lie & Lie_InRough)
        return 0.25f;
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

// ---------------------------------------------------------------------------------------
// A shot played: flight, landing and roll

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
        const float length = PuttLength(power) * LieDistanceFactor(in.FromLie, club, in.Rough);
        RollOutcome roll;
        RollInto(hole, coursedata::GreenReliefField(hole), from, dx, dz, length, pin, in.Greens, true,
                 {true, in.KeepFlight}, roll);
        const bool holed = roll.Holed;
        const APosition rest = holed ? pin : roll.Rest;
        result.Holed = holed;
        result.TouchedCup = roll.TouchedCup;
        result.Roll = roll.Length;
        result.Landing = Position(from);
        result.Landing.SetAttributes(in.FromLie & GroundLies);
        result.FlightMilliseconds = 600.0f + std::min(roll.Seconds * 1000.0f, 3400.0f);
        // The path at up to eight even steps of the roll.
        const std::size_t count = roll.Path.size();
        const int points = in.KeepFlight ? static_cast<int>(std::min<std::size_t>(8, count - 1)) : -1;
        for (int i = 0; i <= points; ++i) {
            const float t = points > 0 ? static_cast<float>(i) / points : 1.0f;
            const APosition& at = i == points ? rest : roll.Path[static_cast<std::size_t>(t * static_cast<float>(count - 1))];
            AddPoint(result.Flight, APosition(at.x, GroundHeight(course, at.x, at.z), at.z), result.FlightMilliseconds * t,
                     LieAt(hole, at.x, at.z), result.Roll * (1.0f - t), i == points ? 2 : 1);
        }
        result.Rest = holed ? Position(pin) : PlaceOnHole(hole, course, rest.x, rest.z);
    } else {
        float carry = in.FullCarry * power * LieDistanceFactor(in.FromLie, club, in.Rough);
        float multiplier = 1.0f, drift = 0.0f;
        WindEffect(heading, carry, in.WindDirection, in.WindSpeed, multiplier, drift);
        carry *= multiplier;
        const float rx = std::cos(heading), rz = -std::sin(heading); // the shot's right
        const APosition landing(from.x + dx * carry + rx * drift, 0.0f, from.z + dz * carry + rz * drift);
        const DWORD landingLie = LieAt(hole, landing.x, landing.z);
        result.Carry = GroundDistance(from, landing);
        float roll = result.Carry * RollFraction(BaseClub(club)) * LandingRollFactor(landingLie, in.Greens) *
                     (0.8f + 0.4f * rollRandom) * GolfShotC::Bound(in.RollScale);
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
        APosition rest = landing;
        RollOutcome rolled;
        const std::vector<APosition>& rollPath = rolled.Path;
        if (!holed && roll > 0.0f && Horizontal(hole.GreenCentre, landing.x, landing.z) <= hole.GreenRadius + FringeWidth) {
            // On the green the roll follows its slope.
            // (Its length is not asked for: the roll is measured from the landing to the rest.)
            RollInto(hole, coursedata::GreenReliefField(hole), landing, ux, uz, roll, pin, in.Greens, true,
                     {false, in.KeepFlight}, rolled);
            holed = rolled.Holed;
            touched = rolled.TouchedCup;
            rest = rolled.Rest;
        } else if (!holed) {
            holed = RollsIn(landing, ux, uz, roll, pin, touched);
            rest = APosition(landing.x + ux * roll, 0.0f, landing.z + uz * roll);
        }
        if (holed)
            rest = pin;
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
        const int arcPoints = in.KeepFlight ? 12 : -1;
        for (int i = 0; i <= arcPoints; ++i) {
            const float t = static_cast<float>(i) / arcPoints;
            const float x = from.x + (landing.x - from.x) * t, z = from.z + (landing.z - from.z) * t;
            const float base = from.y + (result.Landing.y - from.y) * t;
            AddPoint(result.Flight, APosition(x, base + 4.0f * apex * t * (1.0f - t), z), flight * t,
                     i == arcPoints ? landingLie : 0u, result.Carry / (flight / 1000.0f), 0);
        }
        const int rollPoints = in.KeepFlight ? 4 : 0;
        for (int i = 1; i <= rollPoints; ++i) {
            const float t = static_cast<float>(i) / rollPoints;
            float x = landing.x + (rest.x - landing.x) * t, z = landing.z + (rest.z - landing.z) * t;
            if (rollPath.size() > 1 && i < rollPoints) {
                const APosition& at = rollPath[static_cast<std::size_t>(t * static_cast<float>(rollPath.size() - 1))];
                x = at.x;
                z = at.z;
            }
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

// ---------------------------------------------------------------------------------------
// A shot planned: the club, the aim and the power, and off the tee the driver weighed against
// laying up

namespace {

// Wild full swings (see the errors below).
constexpr float WildBest = 0.000f, WildRange = 0.26f;                      // chance a full swing
constexpr float WildDriverBest = 0.015f, WildDriver = 1.0f;                 // the driver: more, even among the best
constexpr float WildAngleBest = 0.12f, WildAngleRange = 0.28f;             // radians off line, typically
constexpr float WildAngleSpread = 0.12f;                                    // ... give or take half this
// Trouble off the tee costs a weaker golfer more, as he recovers worse from it: rough and
// bunkers by a weight that grows with the square of the want of skill, water and out of
// bounds less so (their penalty is the same stroke for everyone). So the weaker lay the
// driver up more often.
constexpr float TroubleWeak = 4.0f, HazardWeak = 0.5f;
constexpr float LayUpStep = 9.0f * InchesPerYard; // the least difference of lay-ups weighed
constexpr float LayUpSaferBy = 0.02f; // strokes of trouble a lay-up must avoid to count as safer
constexpr float DriverTieMargin = -0.04f; // strokes a lay-up must save over the driver (negative: may lose)
constexpr float TeeYardValueBest = 0.0033f, TeeYardValueRange = 0.0062f; // strokes a yard nearer

// What a tee shot to the target with the club is likely to cost: the trouble its spread of
// landings finds (water and out of bounds a penalty and more, bunkers and rough less, the
// green's surrounds on a short par 4 as bunkers are), less the length it gains.
float TeeShotCost(const CCourseHole& hole, const APosition& from, const APosition& target, int club, float skill,
                  const PlayConditions& conditions, DWORD lie, float& troubleOut) {
    float direction = 0.0f, power = 0.0f;
    const float distance = GroundDistance(from, target);
    SwingErrorSigmas(false, skill, lie, direction, power, distance, conditions, club);
    const float heading = HeadingTo(from, target);
    const float weakness = 1.0f - std::clamp(Finite(skill, 0.5f), 0.0f, 1.0f);
    const float lieWeight = 1.0f + TroubleWeak * weakness * weakness;
    const float roughCost = (0.20f + 0.05f * static_cast<float>(std::clamp(conditions.Rough, 1, 3) - 1)) * lieWeight;
    const float bunkerCost = 0.45f * lieWeight;
    const float hazardWeight = 1.0f + HazardWeak * weakness * weakness;
    static const float spreads[5] = {-1.6f, -0.8f, 0.0f, 0.8f, 1.6f};
    static const float weights[5] = {0.11f, 0.24f, 0.30f, 0.24f, 0.11f};
    float trouble = 0.0f;
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 3; ++b) {
            const float side = heading + direction * spreads[a];
            const float reach = distance * (1.0f + power * static_cast<float>(b - 1));
            const float x = from.x + std::sin(side) * reach, z = from.z + std::cos(side) * reach;
            const DWORD at = LieAt(hole, x, z);
            float cost = 0.0f;
            if (at & Lie_OutOfBounds)
                cost = 2.0f * hazardWeight;
            else if (at & Lie_InWater)
                cost = 1.5f * hazardWeight;
            else if (at & Lie_InBunker)
                cost = bunkerCost;
            else if (at & Lie_InRough)
                cost = roughCost;
            trouble += cost * weights[a] / 3.0f;
        }
    // Now and then a full swing flies wild, a slice more often than a hook.
    const float wild = WildSwingChance(skill, club);
    float wildTrouble = 0.0f;
    for (const float spread : {-0.4f, 0.0f, 0.4f})
        for (const float side : {1.0f, -1.0f}) {
            const float angle = side * (WildAngle(skill) + spread * WildAngleSpread);
            const float x = from.x + std::sin(heading + angle) * distance, z = from.z + std::cos(heading + angle) * distance;
            const DWORD at = LieAt(hole, x, z);
            const float cost = (at & Lie_OutOfBounds) ? 2.0f * hazardWeight
                               : (at & Lie_InWater)    ? 1.5f * hazardWeight
                               : (at & Lie_InBunker)   ? bunkerCost
                                                       : roughCost;
            wildTrouble += cost * (side > 0.0f ? 0.6f : 0.4f) / 3.0f;
        }
    trouble = (1.0f - wild) * trouble + wild * wildTrouble;
    troubleOut = trouble;
    // Every yard nearer the hole is worth about a third of a hundredth of a stroke to the best
    // golfers (from where they play their seconds), more to the weaker, who are farther out.
    return trouble - (TeeYardValueBest + TeeYardValueRange * weakness) * distance / InchesPerYard;
}

// The weighing is a pure function of what it reads: the hole's layout (tees, fairway, green,
// hazards: every lie LieAt finds), the shot (from, target, club, lie), the golfer's skill and
// the rough. The same weighing asked again (a golfer's next round, a field on the same tees) is
// looked up by all of that, compared bit for bit, so a hole changed or rebuilt at the same
// address is weighed afresh. A layout is known by a number of its own, given the first time it
// is seen (a run of shots is on one hole, so it is mostly the one looked at last); the table
// holds the tee shots of a whole field on a course (a few thousand) and starts again when full.
class CTeeShotMemo {
public:
    // The layout's number: the last one's when the hole still has it, else the number it was
    // given when first seen, else a new one. (Asked once for all the tee shots of a plan.)
    std::uint32_t LayoutNumber(const CCourseHole& hole) {
        LayoutOf(hole, m_Layout);
        if (m_LastNumber != 0 && m_Layout == m_LastLayout)
            return m_LastNumber;
        if (m_Layouts.size() >= MostLayouts) {
            // (Numbers are never given twice: what was weighed under the old ones goes too.)
            m_Layouts.clear();
            m_Remembered.clear();
        }
        auto found = m_Layouts.find(m_Layout);
        if (found == m_Layouts.end())
            found = m_Layouts.emplace(m_Layout, ++m_Numbered).first;
        m_LastLayout = m_Layout;
        m_LastNumber = found->second;
        return m_LastNumber;
    }
    // The weighing of a tee shot on the hole whose layout has the number.
    float Cost(std::uint32_t layout, const CCourseHole& hole, const APosition& from, const APosition& target, int club,
               float skill, const PlayConditions& conditions, DWORD lie, float& troubleOut) {
        Key key;
        key.Layout = layout;
        const float values[5] = {from.x, from.z, target.x, target.z, skill};
        std::memcpy(key.Shot, values, sizeof values);
        key.Shot[5] = static_cast<std::uint32_t>(club);
        key.Shot[6] = static_cast<std::uint32_t>(conditions.Rough);
        key.Shot[7] = lie;
        auto found = m_Remembered.find(key);
        if (found == m_Remembered.end()) {
            if (m_Remembered.size() >= MostRemembered)
                m_Remembered.clear();
            Weighed weighed;
            weighed.Cost = TeeShotCost(hole, from, target, club, skill, conditions, lie, weighed.Trouble);
            found = m_Remembered.emplace(key, weighed).first;
        }
        troubleOut = found->second.Trouble;
        return found->second.Cost;
    }

private:
    struct Weighed {
        float Cost = 0.0f, Trouble = 0.0f;
    };
    struct Key {
        std::uint32_t Layout = 0;
        std::uint32_t Shot[8] = {}; // from's x and z, target's x and z, skill (their bits), club, rough, lie
        bool operator==(const Key& other) const {
            return Layout == other.Layout && std::memcmp(Shot, other.Shot, sizeof Shot) == 0;
        }
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            std::uint64_t h = key.Layout * 0x9E3779B97F4A7C15ull;
            for (const std::uint32_t part : key.Shot)
                h = (h ^ part) * 0x100000001B3ull;
            h ^= h >> 29;
            h *= 0xBF58476D1CE4E5B9ull;
            return static_cast<std::size_t>(h ^ (h >> 32));
        }
    };
    struct LayoutHash {
        std::size_t operator()(const std::vector<std::uint32_t>& words) const {
            std::uint64_t h = 0xCBF29CE484222325ull;
            for (const std::uint32_t part : words)
                h = (h ^ part) * 0x100000001B3ull;
            return static_cast<std::size_t>(h ^ (h >> 29));
        }
    };
    static constexpr std::size_t MostRemembered = 1 << 14;
    static constexpr std::size_t MostLayouts = 1 << 12;

    static void Add(std::vector<std::uint32_t>& words, float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        words.push_back(bits);
    }
    // What LieAt reads of the hole, each list with its length.
    static void LayoutOf(const CCourseHole& hole, std::vector<std::uint32_t>& words) {
        words.clear();
        words.push_back(static_cast<std::uint32_t>(hole.Tees.size()));
        for (const CourseTee& tee : hole.Tees) {
            Add(words, tee.Position.x);
            Add(words, tee.Position.z);
        }
        words.push_back(static_cast<std::uint32_t>(hole.Fairway.size()));
        for (const APosition& point : hole.Fairway) {
            Add(words, point.x);
            Add(words, point.z);
        }
        Add(words, hole.FairwayWidth);
        Add(words, hole.GreenCentre.x);
        Add(words, hole.GreenCentre.z);
        Add(words, hole.GreenRadius);
        words.push_back(static_cast<std::uint32_t>(hole.Hazards.size()));
        for (const CourseHazard& hazard : hole.Hazards) {
            words.push_back(static_cast<std::uint32_t>(hazard.Kind));
            Add(words, hazard.Centre.x);
            Add(words, hazard.Centre.z);
            Add(words, hazard.Radius);
        }
    }

    std::vector<std::uint32_t> m_Layout; // the hole being looked up, its room kept between calls
    std::vector<std::uint32_t> m_LastLayout;
    std::uint32_t m_LastNumber = 0; // 0: none yet
    std::uint32_t m_Numbered = 0;
    std::unordered_map<std::vector<std::uint32_t>, std::uint32_t, LayoutHash> m_Layouts;
    std::unordered_map<Key, Weighed, KeyHash> m_Remembered;
};

CTeeShotMemo& TeeShotMemo() {
    static thread_local CTeeShotMemo memo;
    return memo;
}

} // namespace

ShotPlan PlanShotWith(const CCourseHole& hole, const APosition& pin, const ClubCarries& carries, const Position& ball,
                      float windDirection, float windSpeed, const PlayConditions& conditions, float skill) {
    ShotPlan plan;
    const DWORD lie = ball.m_LieFlags;
    const APosition from = ball.GetLocation();
    const float toPin = GroundDistance(from, pin);
    const int rough = conditions.Rough;

    const bool putt = carries[Club_Putter] > 0.0f &&
                      ((lie & Lie_OnGreen) || ((lie & Lie_OnFringe) && toPin < 20.0f * InchesPerYard));
    if (putt) {
        plan.Club = Club_Putter;
        const float factor = LieDistanceFactor(lie, Club_Putter, rough);
        float aim = 0.0f, length = 0.0f;
        ReadPutt(hole, from, pin, conditions.Greens, aim, length);
        plan.Aim = aim;
        plan.Power = std::clamp(PuttPowerFor(length / factor), 0.01f, 1.0f);
        plan.Target = pin;
        return plan;
    }

    // The clubs the golfer may use for a full shot, longest carry first (equal carries in club
    // order), each put in its place as it is found.
    struct Choice {
        int Club;
        float Carry;
    };
    std::array<Choice, Club_Putter> choices{};
    std::size_t count = 0;
    for (int club = 0; club < Club_Putter; ++club) {
        // The driver only from the tee.
        if (club == Club_Driver && !(lie & (Lie_OnTheTee | Lie_OnTeeBox)))
            continue;
        const float carry = carries[static_cast<std::size_t>(club)] * LieDistanceFactor(lie, club, rough);
        if (!(carry > 0.0f))
            continue;
        std::size_t at = count++;
        for (; at > 0 && choices[at - 1].Carry < carry; --at)
            choices[at] = choices[at - 1];
        choices[at] = {club, carry};
    }
    const std::span<const Choice> clubs(choices.data(), count);
    if (clubs.empty()) {
        // Nothing but a putter (or nothing at all): putt toward the pin.
        plan.Club = Club_Putter;
        plan.Aim = HeadingTo(from, pin);
        plan.Power = std::clamp(PuttPowerFor(toPin + 12.0f), 0.01f, 1.0f);
        plan.Target = pin;
        return plan;
    }

    const float longestReach = clubs.front().Carry * (1.0f + RollFraction(clubs.front().Club));
    APosition target = toPin <= longestReach * 0.98f ? pin : PointAhead(hole, from, pin, longestReach * 0.95f);

    const Choice* chosen = &clubs.front();
    float power = 1.0f;
    float aim = HeadingTo(from, target);
    // A bounded search: each try moves the target back; the last try's swing stands.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const bool toGreen = GroundDistance(target, pin) < 1.0f;
        const float distance = GroundDistance(from, target);
        const float rollGuess = toGreen ? LandingRollFactor(Lie_OnGreen, conditions.Greens) : 0.6f;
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

    // Off the tee of a par 4 or 5 the driver is no must: a wood or an iron laid up short of
    // the trouble the driver's spread brings in may cost less.
    if ((lie & (Lie_OnTheTee | Lie_OnTeeBox)) && hole.Par >= 4 && chosen->Club == Club_Driver) {
        skill = std::clamp(Finite(skill, 0.5f), 0.0f, 1.0f);
        float bestCost = 1e30f;
        float lastReach = 1e30f;
        float driverTrouble = 0.0f;
        const std::size_t nearest = NearestLineSegment(hole, from); // the same for every club
        CTeeShotMemo& memo = TeeShotMemo();
        const std::uint32_t layout = memo.LayoutNumber(hole);
        for (const Choice& choice : clubs) {
            if (choice.Club > 8) // nothing shorter than a 4 iron
                continue;
            const float reach = choice.Carry * (1.0f + RollFraction(choice.Club) * 0.6f);
            // Clubs within a few yards of one weighed already would land in the same places.
            if (choice.Club != Club_Driver && lastReach - reach < LayUpStep)
                continue;
            lastReach = reach;
            const APosition spot = toPin <= reach ? pin : PointAhead(hole, from, pin, reach * 0.98f, nearest);
            float trouble = 0.0f;
            const float cost = memo.Cost(layout, hole, from, spot, choice.Club, skill, conditions, lie, trouble);
            if (choice.Club == Club_Driver)
                driverTrouble = trouble;
            // A lay-up that keeps clearly out of the driver's trouble is taken for position even
            // when it costs a little more; one that does not needs a saving.
            const bool safer = choice.Club != Club_Driver && trouble + LayUpSaferBy < driverTrouble;
            const float weighed = cost + (safer ? DriverTieMargin : 0.0f);
            if (weighed < bestCost) {
                bestCost = weighed;
                const float distance = GroundDistance(from, spot);
                const float neededCarry = std::min(choice.Carry, distance / (1.0f + RollFraction(choice.Club) * 0.6f));
                float multiplier = 1.0f, drift = 0.0f;
                const float heading = HeadingTo(from, spot);
                WindEffect(heading, neededCarry, windDirection, windSpeed, multiplier, drift);
                plan.Club = choice.Club;
                plan.Aim = heading - std::atan2(drift, std::max(neededCarry, 1.0f));
                plan.Power = std::clamp(Finite(neededCarry / (choice.Carry * multiplier), 1.0f), 0.05f, 1.0f);
                plan.Target = spot;
            }
        }
    }
    return plan;
}

ShotPlan PlanShot(const CCourseHole& hole, CCourse*, const APosition& pin, CPlayer* player, const Position& ball,
                  float windDirection, float windSpeed, const PlayConditions& conditions) {
    return PlanShotWith(hole, pin, CarriesOf(player), ball, windDirection, windSpeed, conditions, ShotSkill(player));
}

// ---------------------------------------------------------------------------------------
// Dice, conditions and golfers

float CShotDice::Uniform() {
    if (!m_Own)
        return rn();
    return static_cast<float>(m_Random.Generate() >> 8) * (1.0f / 16777216.0f);
}

float CShotDice::Gaussian(float sigma) {
    const float u1 = 1.0f - Uniform(); // (0, 1]
    const float u2 = Uniform();
    float z = std::sqrt(-2.0f * std::log(u1)) * std::cos(2.0f * std::numbers::pi_v<float> * u2);
    z = std::clamp(z, -3.0f, 3.0f);
    return sigma * z;
}

float Gaussian(float sigma) {
    CShotDice shared;
    return shared.Gaussian(sigma);
}

PlayConditions MakeConditions(int windBand, int greens, int rough, int pins) {
    PlayConditions conditions;
    conditions.WindBand = windBand >= 0 && windBand <= MaxWindBand ? windBand : 0;
    conditions.Greens = greens >= 1 && greens <= 5 ? greens : 3;
    conditions.Rough = rough >= 1 && rough <= 3 ? rough : 2;
    conditions.HardPins = pins == 1;
    return conditions;
}

PlayConditions ConditionsOf(const CGameSettings* settings) {
    if (!settings)
        return PlayConditions();
    return MakeConditions(static_cast<int>(settings->WindSpeed()), static_cast<int>(settings->GreenCond()),
                          static_cast<int>(settings->RoughLength()),
                          static_cast<int>(settings->GetPinPlacementDifficulty()));
}

float WindSpeedForBand(int band, CShotDice& dice) {
    // The least speed of each band and how far above it a round's wind may be.
    static const float least[MaxWindBand + 1] = {0.0f, 2.0f, 6.0f, 11.0f, 16.0f, 22.0f};
    band = std::clamp(band, 0, MaxWindBand);
    if (band == 0)
        return 0.0f;
    return least[band] + (band == MaxWindBand ? 6.0f : least[band + 1] - least[band]) * dice.Uniform();
}

namespace {

// Mean 18-hole score of the model's skill (tee 2, calm, normal greens, medium rough, easy pins,
// on our four courses), measured with tools/golfstats; SkillForScoring inverts it.
struct SkillPoint {
    float Skill;
    float Mean;
};
constexpr SkillPoint SkillMeans[] = {
    {0.0000f, 124.9f}, {0.0025f, 124.5f}, {0.0527f, 118.2f}, {0.1113f, 111.7f}, {0.1713f, 105.0f}, {0.2152f, 100.2f},
    {0.3008f, 92.0f}, {0.3604f, 86.5f}, {0.4064f, 82.8f}, {0.4598f, 79.1f}, {0.4919f, 76.8f}, {0.5638f, 72.6f},
    {0.5951f, 70.7f}, {0.6129f, 69.6f}, {0.6261f, 69.0f}, {0.6457f, 68.0f}, {1.0000f, 53.0f},
};

// The mean a golfer of a scoring ability averages at calibration: the scoring itself in the
// middle of the range, closer together among the best (nobody averages much under 68) and
// wider apart among the weakest (a beginner shoots over 120 from the calibration's tee, 110 to
// 115 from his own). README.md has the table.
struct ScoringPoint {
    float Scoring;
    float Mean;
};
constexpr ScoringPoint ScoringMeans[] = {
    {55.0f, 68.0f}, {64.0f, 69.8f}, {70.0f, 71.2f}, {72.0f, 72.5f}, {78.0f, 79.0f},
    {84.0f, 84.5f}, {88.0f, 89.0f}, {92.0f, 94.0f}, {96.0f, 105.0f}, {99.0f, 123.5f},
};

} // namespace

float MeanForScoring(float scoring) {
    scoring = SanitizedScoring(scoring);
    const std::size_t count = std::size(ScoringMeans);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const ScoringPoint& a = ScoringMeans[i];
        const ScoringPoint& b = ScoringMeans[i + 1];
        if (scoring <= b.Scoring)
            return a.Mean + (b.Mean - a.Mean) * (scoring - a.Scoring) / (b.Scoring - a.Scoring);
    }
    return ScoringMeans[count - 1].Mean;
}

float SanitizedScoring(float scoring) {
    if (!std::isfinite(scoring))
        return DefaultScoringAbility;
    return std::clamp(scoring, MinScoringAbility, MaxScoringAbility);
}

float SkillForScoring(float scoring) {
    scoring = MeanForScoring(scoring);
    const std::size_t count = std::size(SkillMeans);
    if (scoring >= SkillMeans[0].Mean)
        return 0.0f;
    if (scoring <= SkillMeans[count - 1].Mean)
        return 1.0f;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const SkillPoint& a = SkillMeans[i];
        const SkillPoint& b = SkillMeans[i + 1];
        if (scoring <= a.Mean && scoring >= b.Mean)
            return a.Skill + (b.Skill - a.Skill) * (a.Mean - scoring) / (a.Mean - b.Mean);
    }
    return 0.5f;
}

float ScoringForStrength(float strength) {
    if (!std::isfinite(strength))
        strength = 50.0f;
    strength = std::clamp(strength, 0.0f, 100.0f);
    return 95.0f - 0.25f * strength;
}

float CarryFactorFor(float skill, float averageDrive) {
    skill = std::clamp(Finite(skill, 0.5f), 0.0f, 1.0f);
    // A driver that carries about 175 yards for the weakest, 275 for the best (scoring 55).
    float factor = 0.69f + 0.63f * skill;
    if (std::isfinite(averageDrive) && averageDrive > 0.0f) {
        const float drive = std::clamp(averageDrive / InchesPerYard, 150.0f, 350.0f);
        const float expected = static_cast<float>(NominalClubYards(Club_Driver)) * factor;
        factor *= std::clamp(1.0f + 0.5f * (drive / expected - 1.0f), 0.9f, 1.1f);
    }
    return factor;
}

GolferProfile ProfileForScoring(float scoring, float averageDrive, int difficulty) {
    // Each difficulty level a computer golfer plays up makes it a stroke and a half better.
    const float shift = 1.5f * static_cast<float>(std::clamp(difficulty, 0, 2));
    GolferProfile profile;
    profile.Skill = SkillForScoring(SanitizedScoring(scoring) - shift);
    profile.Putting = profile.Skill;
    profile.CarryFactor = CarryFactorFor(profile.Skill, averageDrive);
    profile.ReadsWind = true;
    return profile;
}

// The skill of a golfer whose attributes are the least there are.
constexpr float HumanLeastSkill = 0.25f;

GolferProfile ProfileOf(CPlayer* player) {
    if (!player)
        return ProfileForScoring(DefaultScoringAbility);
    if (auto* ai = dynamic_cast<AIGolfer*>(player)) {
        const AICalcAbility* ability = ai->GetAIAbility();
        const float scoring = ability->m_Values.Ability.Scoring;
        // A record without a scoring (zero) plays as the default golfer.
        const float usable = std::isfinite(scoring) && scoring > 0.0f ? scoring : DefaultScoringAbility;
        return ProfileForScoring(usable, ability->m_Values.Ability.AverageDistance,
                                 static_cast<int>(ability->GetDifficulty()));
    }
    // Others by their attributes: accuracy for full shots, putting for putts; an attribute that
    // is not a number counts as average. Their carries are their own clubs' (FullCarry: the
    // caddie's distances, else the ability factor), so the profile's carry factor stays 1. The least attributes make
    // a high handicapper, not the computer's weakest beginner, whose wild swings and mishits
    // would spoil a new golfer's first rounds.
    // (Average and better attributes are the skill itself.)
    const auto attribute = [](float value) {
        value = std::clamp(Finite(value, 0.5f), 0.0f, 1.0f);
        return value >= 0.5f ? value : HumanLeastSkill + (0.5f - HumanLeastSkill) * value / 0.5f;
    };
    GolferProfile profile;
    profile.Skill = attribute(player->GetAccuracyAttrPcnt());
    profile.Putting = attribute(player->GetPuttingAttrPcnt());
    profile.CarryFactor = 1.0f;
    profile.ReadsWind = true;
    return profile;
}

int TeeForScoring(float scoring) {
    // The calibration's tee for the middle of the range, the back tee for the best, the
    // forward tees for the weakest.
    scoring = SanitizedScoring(scoring);
    if (scoring <= 72.0f)
        return 3;
    if (scoring <= 90.0f)
        return CalibrationTee;
    return scoring <= 96.0f ? 1 : 0;
}

int TeeFor(CPlayer* player) {
    if (!player)
        return CalibrationTee;
    const int named = std::clamp(static_cast<int>(player->GetTee(false)), 0, 4);
    if (named != 0)
        return named;
    if (auto* ai = dynamic_cast<AIGolfer*>(player)) {
        const float scoring = ai->GetAIAbility()->m_Values.Ability.Scoring;
        return TeeForScoring(std::isfinite(scoring) && scoring > 0.0f ? scoring : DefaultScoringAbility);
    }
    return named;
}

float MeterErrorScale(int difficultyLevel) {
    // Level 0 is the meter as it reads; harder levels punish a click off the mark more.
    static const float scale[4] = {1.0f, 1.15f, 1.3f, 1.5f};
    return difficultyLevel >= 0 && difficultyLevel <= 3 ? scale[difficultyLevel] : 1.0f;
}

ClubCarries CarriesFor(float carryFactor) {
    ClubCarries carries{};
    if (!std::isfinite(carryFactor) || carryFactor < 0.3f || carryFactor > 2.0f)
        carryFactor = 1.0f;
    for (int club = 0; club < Club_Count; ++club)
        carries[static_cast<std::size_t>(club)] =
            club == Club_Putter ? MaxPuttInches : static_cast<float>(NominalClubYards(club)) * carryFactor * InchesPerYard;
    return carries;
}

ClubCarries CarriesOf(CPlayer* player) {
    ClubCarries carries{};
    for (int club = 0; club < Club_Count; ++club)
        carries[static_cast<std::size_t>(club)] = FullCarry(player, club);
    return carries;
}

float ShotSkill(CPlayer* player) {
    return ProfileOf(player).Skill;
}

float PuttSkill(CPlayer* player) {
    return ProfileOf(player).Putting;
}

// ---------------------------------------------------------------------------------------
// Errors

namespace {

// The model's spreads; README.md shows what they come to.
// The better golfers lag long putts a little closer and hole more of the short ones.
constexpr float PuttDirectionBest = 0.0227f, PuttDirectionRange = 0.0266f; // radians
constexpr float PuttReadBest = 0.020f, PuttReadRange = 0.044f;            // more radians at 30 feet
constexpr float PuttReadMost = 0.6f;                                        // ... up to 18 feet, no more beyond
constexpr float PuttPowerBest = 0.030f, PuttPowerRange = 0.022f;            // share of the putt
constexpr float PuttPowerLong = 0.08f;                                      // more per 30 feet
constexpr float ShotDirectionBest = 0.002f, ShotDirectionRange = 0.118f;   // radians, irons
constexpr float ShotPowerBest = 0.010f, ShotPowerRange = 0.125f;            // share of the carry
// The least miss of any shot off the green, which decides chips and pitches. It falls off
// steeply with skill (with the cube of the want of it): the best get up and down as often as
// real ones and seldom leave a chip outside a few feet.
constexpr float LeastLengthErrorBest = 0.4f, LeastLengthErrorRange = 7.1f; // yards
constexpr float LeastSideErrorBest = 0.2f, LeastSideErrorRange = 3.5f;     // yards
// ... though never more than this share of a chip's length: a beginner's 13-yard chip misses
// by yards, not by its whole length.
constexpr float LeastErrorShareBest = 0.10f, LeastErrorShareRange = 0.25f;
// A shot shorter than this is a pitch or a chip, whose mishits go either way (fat or thin).
constexpr float ShortSwingLength = 90.0f * InchesPerYard;
constexpr float MishitBest = 0.0f, MishitRange = 0.40f;                    // chance a swing
constexpr float WindGust = 0.25f, WindGustTurn = 0.15f;                    // share of the speed, radians
constexpr float WindReadBest = 0.3f, WindReadRange = 0.3f;                 // share and radians
constexpr float WindSwingSpread = 0.01f, WindPuttSpread = 0.005f;           // wider errors per mph
constexpr float BreakReadBest = 0.06f, BreakReadRange = 0.25f;             // share of the break misread

float GreensPuttFactor(int greens) {
    static const float factor[5] = {1.15f, 1.05f, 1.0f, 1.15f, 1.3f};
    return factor[std::clamp(greens, 1, 5) - 1];
}

} // namespace

float WildAngle(float skill) {
    const float weak = 1.0f - std::clamp(Finite(skill, 0.5f), 0.0f, 1.0f);
    return WildAngleBest + WildAngleRange * weak;
}

float WildSwingChance(float skill, int club) {
    const float weak = 1.0f - std::clamp(Finite(skill, 0.5f), 0.0f, 1.0f);
    // Rare among the better golfers, whose drives then seldom find water or out of bounds.
    const float chance = WildBest + WildRange * weak * weak * std::sqrt(weak);
    return BaseClub(club) == Club_Driver ? WildDriverBest + WildDriver * chance : chance;
}

void SwingErrorSigmas(bool putt, float skill, DWORD lie, float& direction, float& power, float length,
                      const PlayConditions& conditions, int club) {
    const float weak = 1.0f - std::clamp(Finite(skill, 0.5f), 0.0f, 1.0f);
    if (putt) {
        const float factor = GreensPuttFactor(conditions.Greens) * (conditions.HardPins ? 1.12f : 1.0f);
        // The line is read worse the longer the putt.
        const float read = std::clamp(Finite(length, 0.0f) / (30.0f * 12.0f), 0.0f, 2.0f);
        // Past eighteen feet the line is read no worse, and a long putt's miss is more in its
        // pace than in its line: the angle narrows so that the miss sideways grows slower.
        const float lag = std::sqrt(PuttReadMost / std::max(read, PuttReadMost));
        direction = (PuttDirectionBest + PuttDirectionRange * weak +
                     (PuttReadBest + PuttReadRange * weak) * std::min(read, PuttReadMost)) *
                    lag * factor;
        // Pace is harder to judge from afar, which is where three-putts come from.
        power = (PuttPowerBest + PuttPowerRange * weak) * (1.0f + PuttPowerLong * read) * factor;
        return;
    }
    const float factor = LieErrorFactor(lie, conditions.Rough);
    const int base = BaseClub(club);
    const float spray = base < 0 ? 1.0f : base == Club_Driver ? 1.4f : base <= 4 ? 1.25f : base <= 8 ? 1.2f : base <= 12 ? 1.1f : 1.0f;
    direction = (ShotDirectionBest + ShotDirectionRange * weak) * factor * spray;
    power = (ShotPowerBest + ShotPowerRange * weak) * factor;
    length = Finite(length, 0.0f);
    if (length > InchesPerYard) {
        const float share = (LeastErrorShareBest + LeastErrorShareRange * weak) * factor;
        const float leastWeak = weak * weak * weak;
        const float leastLength =
            std::min((LeastLengthErrorBest + LeastLengthErrorRange * leastWeak) * factor * InchesPerYard / length, share);
        const float leastSide =
            std::min((LeastSideErrorBest + LeastSideErrorRange * leastWeak) * factor * InchesPerYard / length, share);
        power = std::sqrt(power * power + leastLength * leastLength);
        direction = std::sqrt(direction * direction + leastSide * leastSide);
    }
}

void DrawSwingErrors(bool putt, const GolferProfile& golfer, DWORD lie, float length, const PlayConditions& conditions,
                     CShotDice& dice, float& powerError, float& directionError, int club, float spread) {
    float sigmaDirection = 0.0f, sigmaPower = 0.0f;
    const float skill = putt ? golfer.Putting : golfer.Skill;
    SwingErrorSigmas(putt, skill, lie, sigmaDirection, sigmaPower, length, conditions, club);
    spread = std::clamp(Finite(spread, 1.0f), 0.0f, 4.0f);
    directionError = dice.Gaussian(sigmaDirection * spread);
    powerError = dice.Gaussian(sigmaPower * spread);
    if (putt)
        return;
    // A mishit: a full swing topped or fat comes up well short and off line; a pitch or chip is
    // as often thinned past the target as hit fat short of it.
    const float weak = 1.0f - std::clamp(Finite(golfer.Skill, 0.5f), 0.0f, 1.0f);
    const float chance = (MishitBest + MishitRange * weak * weak) * ((lie & (Lie_InRough | Lie_InBunker)) ? 1.5f : 1.0f);
    if (dice.Uniform() < chance) {
        const bool thin = length > 0.0f && length < ShortSwingLength && dice.Uniform() < 0.5f;
        powerError = thin ? 0.2f + 0.3f * dice.Uniform() : -0.3f - 0.35f * dice.Uniform();
        directionError += dice.Gaussian(0.12f);
    } else if (length <= 0.0f || length > 120.0f * InchesPerYard) {
        // A full swing now and then flies wild: a slice or a hook, rare among the best.
        if (dice.Uniform() < WildSwingChance(golfer.Skill, club)) {
            const float side = dice.Uniform() < 0.6f ? 1.0f : -1.0f;
            directionError += side * (WildAngle(golfer.Skill) + WildAngleSpread * (dice.Uniform() - 0.5f));
        }
    }
}

ShotInput ComputerShot(const CCourseHole& hole, const APosition& pin, const ClubCarries& carries,
                       const GolferProfile& golfer, const Position& ball, float windDirection, float windSpeed,
                       const PlayConditions& conditions, CShotDice& dice) {
    ShotInput input;
    input.From = ball.GetLocation();
    input.FromLie = ball.m_LieFlags;
    input.Rough = conditions.Rough;
    input.Greens = conditions.Greens;
    windSpeed = std::clamp(Finite(windSpeed, 0.0f), 0.0f, 60.0f);
    windDirection = Finite(windDirection, 0.0f);
    // The wind of the moment gusts about the game's; the golfer reads it with an error that
    // shrinks with its skill.
    float readDirection = windDirection, readSpeed = windSpeed;
    if (windSpeed > 0.0f) {
        windSpeed *= std::max(0.0f, 1.0f + dice.Gaussian(WindGust));
        windDirection += dice.Gaussian(WindGustTurn);
        readSpeed = windSpeed;
        readDirection = windDirection;
        if (golfer.ReadsWind) {
            const float weak = 1.0f - std::clamp(Finite(golfer.Skill, 0.5f), 0.0f, 1.0f);
            readSpeed = windSpeed * std::max(0.0f, 1.0f + dice.Gaussian(WindReadBest + WindReadRange * weak));
            readDirection = windDirection + dice.Gaussian(WindReadBest + WindReadRange * weak);
        }
    }
    input.WindDirection = windDirection;
    input.WindSpeed = windSpeed;
    const ShotPlan plan = PlanShotWith(hole, pin, carries, ball, readDirection, readSpeed, conditions, golfer.Skill);
    const bool putt = IsPutter(plan.Club);
    input.Club = plan.Club;
    input.Aim = plan.Aim;
    input.FullCarry = carries[static_cast<std::size_t>(BaseClub(plan.Club))];
    const float length = putt ? GroundDistance(input.From, pin)
                              : plan.Power * input.FullCarry * LieDistanceFactor(input.FromLie, plan.Club, conditions.Rough);
    float powerError = 0.0f, directionError = 0.0f;
    // Wind makes every swing harder to hold on line and length.
    const float spread = 1.0f + (putt ? WindPuttSpread : WindSwingSpread) * windSpeed;
    DrawSwingErrors(putt, golfer, input.FromLie, length, conditions, dice, powerError, directionError, plan.Club, spread);
    // The golfer reads the break of a putt with an error that shrinks with its skill.
    if (putt) {
        float borrow = plan.Aim - HeadingTo(input.From, pin);
        borrow = std::atan2(std::sin(borrow), std::cos(borrow));
        const float weak = 1.0f - std::clamp(Finite(golfer.Putting, 0.5f), 0.0f, 1.0f);
        directionError += borrow * dice.Gaussian(BreakReadBest + BreakReadRange * weak);
    }
    // A tucked pin is harder to get close to.
    if (!putt && conditions.HardPins && GroundDistance(plan.Target, pin) < 1.0f)
        directionError *= 1.1f;
    // A putt's error is a share of its length, which goes with the power squared.
    const float share = putt ? std::sqrt(std::max(0.0f, 1.0f + powerError)) : 1.0f + powerError;
    input.Power = std::max(0.01f, plan.Power * share);
    input.DirectionError = directionError;
    input.RollRandom = dice.Uniform();
    return input;
}

SwingTraceValues TraceSwing(const ShotInput& in, bool putt) {
    auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    const float error = finite(in.DirectionError);
    const float power = finite(in.Power);
    SwingTraceValues trace;
    // A tenth of a radian off the line is a path at the edge of the diagram, a fifth a face
    // fully open or closed; on the putting scale a twentieth of a radian is the top or bottom.
    trace.PathSideways = std::clamp(error / 0.1f, -1.0f, 1.0f);
    trace.PathForward = std::clamp(power, 0.0f, 1.2f);
    trace.Face = std::clamp(error / 0.2f, -1.0f, 1.0f);
    trace.Height = putt ? std::clamp(-error / 0.05f, -1.0f, 1.0f) : 0.0f;
    trace.Ratio = std::clamp(power, 0.0f, 2.0f);
    trace.Third = std::clamp((power - 1.0f) * 100.0f, -100.0f, 100.0f);
    trace.FaceDirection[0] = APosition(std::sin(error), 0.0f, std::cos(error));
    trace.FaceDirection[1] = APosition(std::sin(error * 0.5f), 0.0f, std::cos(error * 0.5f));
    return trace;
}

bool IsSwingControlMethod(DWORD method) {
    return method == ControlMethod256 || method == ControlMethod512 || method == ControlMethod4096;
}

} // namespace engine
