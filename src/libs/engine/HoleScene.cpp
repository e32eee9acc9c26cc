// The hole in three dimensions through camera 0.
#include "libs/engine/HoleScene.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <iterator>
#include <numbers>

#include "interfaces/Animator.h"
#include "interfaces/Camera.h"
#include "interfaces/CameraManager.h"
#include "interfaces/ColoredGrid.h"
#include "interfaces/Position.h"
#include "interfaces/Course.h"
#include "interfaces/GameManager.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/WavingFlag.h"
#include "libs/engine/GolfGame.h"
#include "libs/engine/GolferDraw.h"
#include "libs/engine/SwingModel.h"
#include "platform/Backend.h"
#include "platform/Clock.h"

namespace engine {

namespace {

using platform::DrawItem;
using platform::DrawPoint;
using platform::DrawVertex;

// Lengths in the world are inches here; a number of yards is multiplied by this.
constexpr float kHoleYd = InchesPerYard;
// Grid cells to a block: the unit the ground is culled and coarsened by.
constexpr int kHoleBlock = 8;
// The ball's radius (inches) and the least it shows, in pixels.
constexpr float kHoleBallRadius = 0.84f;
constexpr float kHoleBallPixels = 2.5f;
// The pin and flag sizes are for a flag scale of 1; the drawing multiplies them by the scale of
// the course's flag.
constexpr float kHolePinHeight = 84.0f;
constexpr float kHoleFlagWidth = 20.0f;
constexpr float kHoleFlagHeight = 14.0f;
constexpr COLORREF kHoleCupColour = RGB(0x12, 0x16, 0x10);
constexpr COLORREF kHoleTrunkColour = RGB(0x5A, 0x40, 0x2A);
constexpr COLORREF kHoleOutOfBounds = RGB(0x34, 0x44, 0x2C);

bool HoleFinite(const APosition& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Mixes each channel on its own, from a at t = 0 to b at t = 1; the added half rounds to the
// nearest step, so 100 toward 200 at 0.25 gives 125. Values of t outside 0 to 1 are held at the
// ends, which the sky and ground bands count on, and one that is not a number counts as 0.
COLORREF HoleMix(COLORREF a, COLORREF b, float t) {
    t = std::clamp(std::isfinite(t) ? t : 0.0f, 0.0f, 1.0f);
    const auto mix = [t](BYTE x, BYTE y) { return static_cast<BYTE>(static_cast<float>(x) + (static_cast<float>(y) - x) * t + 0.5f); };
    return RGB(mix(platform::RedOf(a), platform::RedOf(b)), mix(platform::GreenOf(a), platform::GreenOf(b)),
               mix(platform::BlueOf(a), platform::BlueOf(b)));
}

// Gives a vector of length 1. One that is too short or not finite becomes straight up, so callers
// that need a level direction, such as the side of the pin, test for a vertical view themselves.
APosition HoleNormalize(const APosition& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (!std::isfinite(length) || length < 1.0e-9f)
        return APosition(0.0f, 1.0f, 0.0f);
    return APosition(v.x / length, v.y / length, v.z / length);
}

APosition HoleCross(const APosition& a, const APosition& b) {
    return APosition(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

float HoleDot(const APosition& a, const APosition& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The light on a face of the normal, 1 for flat ground in the sky's light.
float HoleLight(const SceneSky& sky, const APosition& normal, float brightness) {
    // Dividing by the light of flat ground makes a level face come out at exactly the given
    // brightness. With ambient 0.45, sunlight 0.65 and a sun height of 0.9, flat ground gets
    // 1.035, so a face turned from the sun keeps 0.45 / 1.035, about 0.43 of it. The normal must
    // have length 1.
    const float flat = sky.Ambient + sky.Sunlight * std::max(sky.Sun.y, 0.0f);
    const float lit = sky.Ambient + sky.Sunlight * std::max(HoleDot(normal, sky.Sun), 0.0f);
    return flat > 0.0f ? brightness * lit / flat : brightness;
}

// How many inches a pixel covers at a point (across the view); 0 when the point is not drawn.
float HoleInchesPerPixel(const CSceneCamera& camera, const APosition& at) {
    // Puts the point and a second one 12 inches to its side on the screen and measures the gap: 6
    // pixels mean 2 inches a pixel. The result of 0 suits the callers, who take the larger of a
    // real size and so many pixels and are then left with the real size.
    const APosition f = camera.Forward();
    APosition right = HoleNormalize(APosition(f.z, 0.0f, -f.x));
    // A view straight up or down has no level direction to its right, so the world's x axis stands
    // in.
    if (std::hypot(f.x, f.z) < 1.0e-4f)
        right = APosition(1.0f, 0.0f, 0.0f);
    DrawPoint a, b;
    if (!camera.ToScreen(at, a) || !camera.ToScreen(APosition(at.x + right.x * 12.0f, at.y, at.z + right.z * 12.0f), b))
        return 0.0f;
    const float pixels = std::hypot(b.X - a.X, b.Y - a.Y);
    return pixels > 1.0e-6f ? 12.0f / pixels : 0.0f;
}

// A small deterministic generator for the trees' places.
class CHoleRandom {
public:
    // The shifts and exclusive ors below can never leave a state of 0, so a zero seed is replaced.
    // The same seed gives the same row of numbers, which is what puts the trees back in their
    // places whenever a ground is made again.
    explicit CHoleRandom(std::uint32_t seed) : m_State(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        // The low 24 bits over 2 to the 24th: from 0 up to but not including 1, and exact in a
        // float. Callers rely on 1 being out of reach when they turn it into a count or an index.
        return static_cast<float>(m_State & 0xFFFFFF) / static_cast<float>(0x1000000);
    }

private:
    std::uint32_t m_State;
};

// The weather's cloud (0 clear to 1 rain) and whether it is hazy.
float HoleCloud(int weather) {
    // Indexed by the weather number; numbers outside the table take its nearest end.
    static constexpr float clouds[] = {0.0f, 0.1f, 0.3f, 0.5f, 0.8f, 0.35f, 0.85f, 1.0f};
    return clouds[std::clamp(weather, 0, 7)];
}

} // namespace

// ---------------------------------------------------------------------------------------
// Detail and sky

SceneDetail SceneDetailFor(int settingsLevel, int inGameLevel) {
    // Settings level 0 is the richest and 54 the plainest. The in-game level can only take away,
    // at most four tenths: at 0 it leaves 0.6 of the richness. The cell size, draw distance,
    // number of trees and shadows then all follow from the one number.
    const float rich = static_cast<float>(54 - std::clamp(settingsLevel, 0, 54)) / 54.0f;
    const float inGame = static_cast<float>(std::clamp(inGameLevel, 0, 8)) / 8.0f;
    SceneDetail detail;
    detail.Richness = std::clamp(rich * (0.6f + 0.4f * inGame), 0.0f, 1.0f);
    const float r = detail.Richness;
    detail.NearCell = (r >= 0.75f ? 2.0f : r >= 0.4f ? 4.0f : 8.0f) * kHoleYd;
    detail.DrawDistance = (250.0f + 450.0f * r) * kHoleYd;
    detail.Trees = static_cast<std::size_t>(30.0f + 370.0f * r);
    detail.Shadows = r >= 0.3f;
    return detail;
}

SceneDetail CurrentSceneDetail() {
    // Without a kernel or its render settings the levels 2 and 8 are used: a richness of 52/54, so
    // cells of 2 yards, a draw distance of about 683 yards, 386 trees, and shadows.
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    const CRenderSettings* render = kernel ? kernel->RenderSettings() : nullptr;
    return render ? SceneDetailFor(render->SettingsLevel(), render->InGameSettingsLevel()) : SceneDetailFor(2, 8);
}

// Turns the time of day and the weather into the colours and light that the whole scene uses. The
// time gives the sun's place, the clear colours and a brightness; the cloud then greys the colours
// and moves light from the sun to the ambient part.
SceneSky SceneSkyFor(int timeOfDay, int weather) {
    struct Time {
        COLORREF Zenith, Horizon;
        float Elevation, Azimuth, Brightness;
    };
    static constexpr Time times[] = {
        {RGB(0x5C, 0x96, 0xDC), RGB(0xE4, 0xD8, 0xC0), 25.0f, 100.0f, 0.95f}, // morning: low in the east
        {RGB(0x46, 0x82, 0xD8), RGB(0xB8, 0xD4, 0xEC), 65.0f, 170.0f, 1.0f},  // midday
        {RGB(0x50, 0x88, 0xD2), RGB(0xC8, 0xD8, 0xE4), 40.0f, 235.0f, 1.0f},  // afternoon
        {RGB(0x46, 0x64, 0xAA), RGB(0xF0, 0xBE, 0x8C), 15.0f, 265.0f, 0.9f},  // evening
        {RGB(0x28, 0x32, 0x64), RGB(0xC8, 0x78, 0x5A), 5.0f, 285.0f, 0.72f},  // dusk
    };
    const Time& time = times[std::clamp(timeOfDay, 0, 4)];
    const float cloud = HoleCloud(weather);
    const COLORREF grey = RGB(0xAC, 0xB0, 0xB6);
    SceneSky sky;
    // The zenith goes all the way to grey under full cloud, the horizon only eight tenths of the
    // way, so some of the hour's colour stays low in the sky.
    sky.Zenith = HoleMix(time.Zenith, ShadeColour(grey, 1.0f - 0.35f * cloud), cloud);
    sky.Horizon = HoleMix(time.Horizon, ShadeColour(grey, 1.05f - 0.3f * cloud), cloud * 0.8f);
    if (std::clamp(weather, 0, 7) == 5) // haze: a pale horizon
        sky.Horizon = HoleMix(sky.Horizon, RGB(0xE8, 0xE8, 0xE0), 0.5f);
    const float elevation = time.Elevation * std::numbers::pi_v<float> / 180.0f;
    const float azimuth = time.Azimuth * std::numbers::pi_v<float> / 180.0f;
    // A vector of length 1 that points toward the sun: azimuth 0 is +z and 90 degrees is +x, the
    // elevation lifts it. At midday, 65 degrees up, its y is about 0.91.
    sky.Sun = APosition(std::sin(azimuth) * std::cos(elevation), std::sin(elevation), std::cos(azimuth) * std::cos(elevation));
    // Cloud takes up to three quarters of the sunlight and raises the ambient light. In full rain,
    // before the brightness, sunlight is 0.16 and ambient 0.70, so lit and shaded sides come close
    // together.
    sky.Sunlight = 0.65f * (1.0f - 0.75f * cloud);
    sky.Ambient = 0.45f + 0.25f * cloud;
    // Dimmer light at dusk and under cloud, on the lit and the shaded side alike.
    const float brightness = time.Brightness * (1.0f - 0.25f * cloud);
    sky.Ambient *= brightness;
    sky.Sunlight *= brightness;
    // Made last, because it mixes in the finished horizon colour; that is what lets the far ground
    // run into the sky.
    sky.FarGround = HoleMix(ShadeColour(kHoleOutOfBounds, brightness), sky.Horizon, 0.35f);
    return sky;
}

namespace {
// The brightness the sky's light gives flat ground (1 in a clear midday).
float HoleBrightness(const SceneSky& sky) {
    // Compares the light on level ground with that of a clear midday. A clear dusk gives 0.365
    // against 1.039, so about 0.35. The limits keep a dark scene readable and a bright one from
    // washing out.
    const SceneSky reference = SceneSkyFor(1, 0);
    const float flat = sky.Ambient + sky.Sunlight * std::max(sky.Sun.y, 0.0f);
    const float referenceFlat = reference.Ambient + reference.Sunlight * reference.Sun.y;
    return referenceFlat > 0.0f ? std::clamp(flat / referenceFlat, 0.3f, 1.2f) : 1.0f;
}
} // namespace

// ---------------------------------------------------------------------------------------
// The ground

CHoleGround::CHoleGround(const CCourseHole& hole, CCourse* course, const SceneSky& sky)
    : m_Hole(hole), m_Sky(sky) {
    // Numbers start at 1, so the caches that remember a ground can use 0 for none. They compare
    // this number and not the address, since a new ground may be put where a deleted one was.
    static std::uint64_t made = 0;
    m_Serial = ++made;
    // The hole's axis, from its back tee to the green, and the extent of what it holds.
    const std::vector<APosition> line = LineOfPlay(hole);
    // With no line of play the green's centre serves as the tee; the length is then 0 and the axis
    // keeps its initial direction.
    const APosition tee = line.empty() ? hole.GreenCentre : line.front();
    float dx = hole.GreenCentre.x - tee.x, dz = hole.GreenCentre.z - tee.z;
    float length = std::hypot(dx, dz);
    if (std::isfinite(length) && length > 1.0f) {
        m_AxisX = dx / length;
        m_AxisZ = dz / length;
    }
    float minAlong = 0.0f, maxAlong = 0.0f, minAcross = 0.0f, maxAcross = 0.0f;
    bool any = false;
    // Measures a point along the axis and across it, both from the tee, and widens the extent by
    // the radius. With the axis along +z, along is the z difference and across the x difference.
    // Points that are not finite, or more than ten million inches off, are left out so that one
    // bad value cannot stretch the grid; the first good point sets the bounds instead of widening
    // them.
    auto include = [&](const APosition& p, float radius) {
        if (!HoleFinite(p) || !HoleFinite(tee) || !std::isfinite(radius))
            return;
        const float px = p.x - tee.x, pz = p.z - tee.z;
        const float along = px * m_AxisX + pz * m_AxisZ, across = px * m_AxisZ - pz * m_AxisX;
        if (!std::isfinite(along) || !std::isfinite(across) || std::fabs(along) > 1.0e7f || std::fabs(across) > 1.0e7f)
            return;
        minAlong = any ? std::min(minAlong, along - radius) : along - radius;
        maxAlong = any ? std::max(maxAlong, along + radius) : along + radius;
        minAcross = any ? std::min(minAcross, across - radius) : across - radius;
        maxAcross = any ? std::max(maxAcross, across + radius) : across + radius;
        any = true;
    };
    for (const APosition& p : line)
        include(p, 0.0f);
    for (const CourseTee& t : hole.Tees)
        include(t.Position, TeeBoxRadius);
    // Radii are held to 200 yards, again to bound the size of the grid.
    include(hole.GreenCentre, std::clamp(hole.GreenRadius, 0.0f, 200.0f * kHoleYd) + FringeWidth);
    for (const CourseHazard& h : hole.Hazards)
        include(h.Centre, std::clamp(h.Radius, 0.0f, 200.0f * kHoleYd));
    // Ground around it: out of bounds and room for the trees.
    const float margin = OutOfBoundsDistance + 50.0f * kHoleYd;
    // The width gets more room than the ends, since trees may stand up to 45 yards beyond the
    // out-of-bounds distance from the line of play and this leaves 50.
    minAlong -= 60.0f * kHoleYd;
    maxAlong += 60.0f * kHoleYd;
    minAcross -= margin;
    maxAcross += margin;
    const float width = maxAcross - minAcross, depth = maxAlong - minAlong;
    // Wider cells where a hole is too large for the bound on nodes.
    m_Spacing = Cell;
    // Doubling the spacing cuts the nodes to about a quarter. The added 2 matches the count made
    // below, so the bound holds for the nodes really allocated.
    while ((width / m_Spacing + 2.0f) * (depth / m_Spacing + 2.0f) > static_cast<float>(MaxNodes))
        m_Spacing *= 2.0f;
    // One node closes the last cell and one covers the part cut off by rounding down: a width of
    // 100 at a spacing of 30 gives 3 + 2 = 5 nodes, which span 120.
    m_Columns = static_cast<int>(width / m_Spacing) + 2;
    m_Rows = static_cast<int>(depth / m_Spacing) + 2;
    // The origin: the corner at the least along and across.
    const float rightX = m_AxisZ, rightZ = -m_AxisX;
    const APosition base = HoleFinite(tee) ? tee : APosition();
    // The grid's corner in the world, its height left at 0. Node and HeightAt both measure from
    // here, one in each direction.
    m_Origin = APosition(base.x + m_AxisX * minAlong + rightX * minAcross, 0.0f, base.z + m_AxisZ * minAlong + rightZ * minAcross);

    const std::size_t count = static_cast<std::size_t>(m_Columns) * static_cast<std::size_t>(m_Rows);
    m_Heights.resize(count);
    m_Colours.resize(count);
    for (int r = 0; r < m_Rows; ++r)
        for (int c = 0; c < m_Columns; ++c) {
            const APosition p = Node(c, r);
            // Heights are sampled once, here, and the course is not asked again. Without a course
            // the ground is flat at 0, and a height that is not finite or beyond a million inches
            // counts as 0 too.
            float h = course ? course->GetTerrainHeight(p.x, p.z, 0, static_cast<FlagOp>(0), 0, nullptr, nullptr) : 0.0f;
            if (!std::isfinite(h) || std::fabs(h) > 1.0e6f)
                h = 0.0f;
            m_Heights[static_cast<std::size_t>(r) * m_Columns + c] = h;
        }
    const float brightness = HoleBrightness(m_Sky);
    const float stripe = 10.0f * kHoleYd;
    // A second pass, because the slope at a node needs the heights of its neighbours on all sides.
    for (int r = 0; r < m_Rows; ++r)
        for (int c = 0; c < m_Columns; ++c) {
            const APosition p = Node(c, r);
            const DWORD lie = LieAt(m_Hole, p.x, p.z);
            COLORREF colour = SceneColourOfLie(lie);
            // Mowing stripes across the fairway.
            if (lie & Lie_InFairway) {
                const float along = (p.x - m_Origin.x) * m_AxisX + (p.z - m_Origin.z) * m_AxisZ;
                // Bands ten yards long, measured from the grid's near end: 25 yards along falls in
                // band 2 and is lighter, 15 yards in band 1 and is darker.
                colour = ShadeColour(colour, static_cast<int>(std::floor(along / stripe)) % 2 == 0 ? 1.04f : 0.96f);
            }
            // The slope from the neighbours' heights.
            const int c0 = std::max(c - 1, 0), c1 = std::min(c + 1, m_Columns - 1);
            // Inside the grid the slope spans two cells, from column 4 to 6 for column 5; at a
            // border it spans the one cell there is. The grid has at least two columns and rows,
            // so the division is never by zero.
            const int r0 = std::max(r - 1, 0), r1 = std::min(r + 1, m_Rows - 1);
            const float dAcross = (NodeHeight(c1, r) - NodeHeight(c0, r)) / (static_cast<float>(c1 - c0) * m_Spacing);
            const float dAlong = (NodeHeight(c, r1) - NodeHeight(c, r0)) / (static_cast<float>(r1 - r0) * m_Spacing);
            // The upward normal of a slope is minus its rise in each direction, with 1 for the
            // height; the across and along parts are turned back to the world's x and z here.
            const APosition normal = HoleNormalize(APosition(-dAcross * rightX - dAlong * m_AxisX, 1.0f,
                                                             -dAcross * rightZ - dAlong * m_AxisZ));
            // Slopes lighter or darker within a narrow band: rough is fairway darkened by a third,
            // so a wider band (with the stripes) would turn one into the other.
            const float light = (lie & Lie_InWater)
                                    ? brightness
                                    : std::clamp(HoleLight(m_Sky, normal, brightness), 0.90f * brightness, 1.02f * brightness);
            m_Colours[static_cast<std::size_t>(r) * m_Columns + c] = ShadeColour(colour, light);
        }
    // The lowest and highest ground of each large square, kept so that Draw can reject a square
    // without reading its nodes. The division rounds up, so a part square at the far edge has an
    // entry as well.
    m_FarColumns = (m_Columns - 1 + FarBlock - 1) / FarBlock;
    const int farRows = (m_Rows - 1 + FarBlock - 1) / FarBlock;
    m_FarRanges.assign(static_cast<std::size_t>(m_FarColumns) * static_cast<std::size_t>(std::max(farRows, 0)),
                       {0.0f, 0.0f});
    for (int sr = 0; sr < farRows; ++sr)
        for (int sc = 0; sc < m_FarColumns; ++sc) {
            float low = NodeHeight(sc * FarBlock, sr * FarBlock), high = low;
            // The end is included: squares share their edge nodes, and a hill on the shared edge
            // counts for both.
            for (int r = sr * FarBlock; r <= std::min((sr + 1) * FarBlock, m_Rows - 1); ++r)
                for (int c = sc * FarBlock; c <= std::min((sc + 1) * FarBlock, m_Columns - 1); ++c) {
                    low = std::min(low, NodeHeight(c, r));
                    high = std::max(high, NodeHeight(c, r));
                }
            m_FarRanges[static_cast<std::size_t>(sr) * m_FarColumns + sc] = {low, high};
        }
    // Comes last, since it needs the finished grid: it asks for heights and for the size of the
    // ground.
    PlaceTrees();
}

namespace {
// Whether a hole and light are those a ground was made for.
bool HoleMatches(const CCourseHole& kept, const SceneSky& keptSky, const CCourseHole& hole, const SceneSky& sky) {
    // A quick test, run for each frame: the number, the green, the last tee and the lengths of the
    // lists stand for the hole, and the colours, sun and ambient light for the sky. A change that
    // leaves all of these alike keeps the ground already made, so anything new that the ground is
    // built from belongs here.
    auto same = [](const APosition& a, const APosition& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    return hole.Number == kept.Number && same(hole.GreenCentre, kept.GreenCentre) &&
           hole.GreenRadius == kept.GreenRadius && hole.Tees.size() == kept.Tees.size() &&
           hole.Hazards.size() == kept.Hazards.size() && hole.Fairway.size() == kept.Fairway.size() &&
           (hole.Tees.empty() || same(hole.Tees.back().Position, kept.Tees.back().Position)) &&
           sky.Zenith == keptSky.Zenith && sky.Horizon == keptSky.Horizon && same(sky.Sun, keptSky.Sun) &&
           sky.Ambient == keptSky.Ambient;
}
} // namespace

bool CHoleGround::Matches(const CCourseHole& hole, const SceneSky& sky) const { return HoleMatches(m_Hole, m_Sky, hole, sky); }

std::size_t CHoleGround::MemoryBytes() const {
    // Counts the room reserved, not just the part in use. Tree shapes are made on first drawing,
    // so the figure grows as trees come into view.
    std::size_t shapes = m_TreeShapes.capacity() * sizeof(std::unique_ptr<TreeShape>);
    for (const auto& shape : m_TreeShapes)
        if (shape)
            shapes += sizeof(TreeShape) + (shape->Faces[0].capacity() + shape->Faces[1].capacity()) * sizeof(TreeFace) +
                      (shape->Shadow[0].capacity() + shape->Shadow[1].capacity()) * sizeof(shape->Shadow[0][0]) +
                      (shape->Points[0].capacity() + shape->Points[1].capacity()) * sizeof(APosition);
    return sizeof(*this) + m_Heights.capacity() * sizeof(float) + m_Colours.capacity() * sizeof(COLORREF) +
           m_Trees.capacity() * sizeof(Tree) + shapes;
}

APosition CHoleGround::Node(int column, int row) const {
    // From grid steps to the world: across runs along (AxisZ, -AxisX), along runs down the axis.
    // The height is left at 0, and callers fill it in from NodeHeight.
    const float across = static_cast<float>(column) * m_Spacing, along = static_cast<float>(row) * m_Spacing;
    return APosition(m_Origin.x + m_AxisZ * across + m_AxisX * along, 0.0f, m_Origin.z - m_AxisX * across + m_AxisZ * along);
}

float CHoleGround::HeightAt(float x, float z) const {
    if (!std::isfinite(x) || !std::isfinite(z) || m_Columns < 2 || m_Rows < 2)
        return 0.0f;
    // The reverse of Node: the offset from the origin measured on the two axes and divided by the
    // spacing.
    const float dx = x - m_Origin.x, dz = z - m_Origin.z;
    // Off the grid, the height at its nearest edge.
    const float across = std::clamp((dx * m_AxisZ - dz * m_AxisX) / m_Spacing, 0.0f, static_cast<float>(m_Columns - 1) - 1.0e-3f);
    const float along = std::clamp((dx * m_AxisX + dz * m_AxisZ) / m_Spacing, 0.0f, static_cast<float>(m_Rows - 1) - 1.0e-3f);
    // The small amount taken off above keeps a point on the far edge in the last cell, so the
    // nodes at c + 1 and r + 1 exist.
    const int c = std::min(static_cast<int>(across), m_Columns - 2), r = std::min(static_cast<int>(along), m_Rows - 2);
    // How far into the cell the point is, 0 to 1 each way. With heights 0 at (c, r), 10 at (c + 1,
    // r) and 20 at (c + 1, r + 1), u = 0.5 and v = 0.25 give 0 + 5 + 2.5 = 7.5. With the other
    // split, balls and lines would float over or sink into the cells as drawn.
    const float u = across - static_cast<float>(c), v = along - static_cast<float>(r);
    // The triangle of the cell the point is in, split as Draw splits it (corner to corner).
    if (u >= v)
        return NodeHeight(c, r) + u * (NodeHeight(c + 1, r) - NodeHeight(c, r)) +
               v * (NodeHeight(c + 1, r + 1) - NodeHeight(c + 1, r));
    return NodeHeight(c, r) + v * (NodeHeight(c, r + 1) - NodeHeight(c, r)) +
           u * (NodeHeight(c + 1, r + 1) - NodeHeight(c, r + 1));
}

bool CHoleGround::GroundUnder(const CSceneCamera& camera, float px, float py, APosition& ground) const {
    APosition origin, direction;
    if (!camera.ScreenRay(px, py, origin, direction))
        return false;
    // March along the ray in steps that grow with the distance, then halve the step that crosses.
    const float reach = 3000.0f * kHoleYd;
    float t0 = 0.0f;
    float above0 = origin.y - HeightAt(origin.x, origin.z);
    if (above0 < 0.0f)
        return false; // the eye is under the ground: no ground in front of it to point at
    // A step is half a yard up to 50 yards and a hundredth of the distance beyond: about 100
    // steps, then some 410 more to the reach of 3000 yards. The count of 4000 is only a backstop.
    for (int i = 0; i < 4000 && t0 < reach; ++i) {
        const float step = std::max(0.5f * kHoleYd, t0 * 0.01f);
        const float t1 = t0 + step;
        const APosition p(origin.x + direction.x * t1, origin.y + direction.y * t1, origin.z + direction.z * t1);
        const float above1 = p.y - HeightAt(p.x, p.z);
        if (above1 <= 0.0f) {
            float lo = t0, hi = t1;
            // The ground is crossed between lo, which stays above it, and hi, which stays on or
            // under it. After 24 halvings a step of one yard is down to a few millionths of an
            // inch.
            for (int k = 0; k < 24; ++k) {
                const float mid = 0.5f * (lo + hi);
                const APosition q(origin.x + direction.x * mid, origin.y + direction.y * mid, origin.z + direction.z * mid);
                (q.y - HeightAt(q.x, q.z) > 0.0f ? lo : hi) = mid;
            }
            const float t = 0.5f * (lo + hi);
            ground = APosition(origin.x + direction.x * t, 0.0f, origin.z + direction.z * t);
            // The height comes from the grid and not from the ray, so the answer lies exactly on
            // the ground that HeightAt describes.
            ground.y = HeightAt(ground.x, ground.z);
            return HoleFinite(ground);
        }
        // Rising away from the ground with nothing above: it will not come down.
        if (direction.y >= 0.0f && above1 > 200.0f * kHoleYd)
            return false;
        t0 = t1;
    }
    return false;
}

// Draws one rectangle of cells at its own steps across and along. It first works out its nodes
// once, in clip space and on the screen, then joins them into two triangles a cell. False means
// that the scene is full and that Draw should stop.
bool CHoleGround::DrawCells(CSceneTriangles& scene, const Patch& patch, const PatchSteps& steps) const {
    constexpr int kMost = FarBlock + 1;
    static_assert(FarBlock % kHoleBlock == 0);
    int columns[kMost], rows[kMost];
    int columnCount = 0, rowCount = 0;
    // The far edge is always the last node, even where the step does not divide the width: 0 to 21
    // at a step of 8 gives 0, 8, 16, 21. Without it a gap would open toward the next patch.
    for (int c = patch.C0; c < patch.C1 && columnCount + 1 < kMost; c += patch.StepAcross)
        columns[columnCount++] = c;
    columns[columnCount++] = patch.C1;
    for (int r = patch.R0; r < patch.R1 && rowCount + 1 < kMost; r += patch.StepAlong)
        rows[rowCount++] = r;
    rows[rowCount++] = patch.R1;
    // The coarsest step of the blocks beside an edge node (across the line at the given place,
    // the neighbours' steps along it).
    const auto stepAt = [&](const std::vector<std::uint8_t>& of, int blockAcross, int blockAlong) -> int {
        // A place off the grid gives 0, and so does a block that is not drawn, so neither ever
        // counts as the coarser neighbour.
        if (blockAcross < 0 || blockAlong < 0 || blockAcross >= steps.Across || blockAlong >= steps.Along)
            return 0;
        return of[static_cast<std::size_t>(blockAlong) * steps.Across + blockAcross];
    };
    // A node's height, on a coarser neighbour's edge where it lies on one.
    const auto heightOf = [&](int c, int r, bool leftOrRight, bool topOrBottom) {
        // Where a finer patch meets a coarser one, its extra edge nodes must lie on the
        // neighbour's straight edge, or cracks show between them. With a neighbour at step 4, row
        // 6 lies between rows 4 and 8 and gets the mean of their heights. Patches start at
        // multiples of their steps, so the neighbour's rows are found from the remainder alone.
        const float own = NodeHeight(c, r);
        if (leftOrRight) {
            // On the near side the neighbour is the block before this column; on the far side the
            // column itself already belongs to the next block. A row on a block boundary touches
            // two blocks beside it, and the coarser of them decides.
            const int beside = (c == patch.C0 ? c - 1 : c) / kHoleBlock;
            const int step = std::max(stepAt(steps.StepAlong, beside, r / kHoleBlock),
                                      r % kHoleBlock == 0 ? stepAt(steps.StepAlong, beside, r / kHoleBlock - 1) : 0);
            if (step > patch.StepAlong && r % step != 0) {
                const int below = r - r % step, above = std::min(below + step, m_Rows - 1);
                const float t = static_cast<float>(r - below) / static_cast<float>(std::max(above - below, 1));
                return NodeHeight(c, below) + (NodeHeight(c, above) - NodeHeight(c, below)) * t;
            }
        }
        if (topOrBottom) {
            // The same for the near and far edges, with the roles of rows and columns exchanged.
            const int beside = (r == patch.R0 ? r - 1 : r) / kHoleBlock;
            const int step = std::max(stepAt(steps.StepAcross, c / kHoleBlock, beside),
                                      c % kHoleBlock == 0 ? stepAt(steps.StepAcross, c / kHoleBlock - 1, beside) : 0);
            if (step > patch.StepAcross && c % step != 0) {
                const int left = c - c % step, right = std::min(left + step, m_Columns - 1);
                const float t = static_cast<float>(c - left) / static_cast<float>(std::max(right - left, 1));
                return NodeHeight(left, r) + (NodeHeight(right, r) - NodeHeight(left, r)) * t;
            }
        }
        return own;
    };
    const CSceneCamera& camera = scene.Camera();
    // One pixel more than the screen, so that cells touching its border are still drawn.
    const float width = static_cast<float>(camera.Screen().cx) + 1.0f, height = static_cast<float>(camera.Screen().cy) + 1.0f;
    // A node inside every clipping plane is put on the screen once for all its triangles (a node
    // is a corner of up to six); a triangle of three such nodes needs no clipping.
    float clip[kMost][kMost][4];
    bool seen[kMost][kMost];
    bool inside[kMost][kMost];
    DrawVertex corner[kMost][kMost];
    for (int i = 0; i < rowCount; ++i)
        for (int j = 0; j < columnCount; ++j) {
            APosition p = Node(columns[j], rows[i]);
            // Only nodes on the patch's border can meet a neighbour of another step; those inside
            // keep their own height.
            const bool edge = i == 0 || j == 0 || i + 1 == rowCount || j + 1 == columnCount;
            p.y = edge ? heightOf(columns[j], rows[i], j == 0 || j + 1 == columnCount, i == 0 || i + 1 == rowCount)
                       : NodeHeight(columns[j], rows[i]);
            seen[i][j] = camera.ToClip(p, clip[i][j]);
            inside[i][j] = seen[i][j] && camera.OutsideOf(clip[i][j]) == 0;
            // The screen corner is filled only for a node inside all the clipping planes; the
            // loops below must look at inside before they read it.
            if (inside[i][j])
                corner[i][j] = camera.ClipToScreen(clip[i][j], NodeColour(columns[j], rows[i]));
        }
    for (int i = 0; i + 1 < rowCount; ++i)
        for (int j = 0; j + 1 < columnCount; ++j) {
            const int c = columns[j], cn = columns[j + 1], r = rows[i], rn = rows[i + 1];
            // The quick way, for cells with all four nodes inside: their corners are on the screen
            // already and go in without clipping.
            if (inside[i][j] && inside[i][j + 1] && inside[i + 1][j + 1] && inside[i + 1][j]) {
                // A cell wholly beside the screen covers none of its pixels.
                const DrawVertex* four[4] = {&corner[i][j], &corner[i][j + 1], &corner[i + 1][j + 1], &corner[i + 1][j]};
                const auto all = [&](auto beside) { return std::all_of(std::begin(four), std::end(four), beside); };
                if (all([](const DrawVertex* v) { return v->X < -1.0f; }) || all([&](const DrawVertex* v) { return v->X > width; }) ||
                    all([](const DrawVertex* v) { return v->Y < -1.0f; }) || all([&](const DrawVertex* v) { return v->Y > height; }))
                    continue;
                scene.AddScreenCorners(corner[i][j], corner[i][j + 1], corner[i + 1][j + 1], SceneLayer::Ground);
                scene.AddScreenCorners(corner[i][j], corner[i + 1][j + 1], corner[i + 1][j], SceneLayer::Ground);
                if (scene.IsFull())
                    return false;
                continue;
            }
            // A cell that reaches past a clipping plane is clipped triangle by triangle. Each
            // triangle needs only its own three nodes, so one may be drawn where the other cannot.
            // The split runs from (c, r) to (cn, rn), as in HeightAt.
            const COLORREF ca = NodeColour(c, r), cb = NodeColour(cn, r), cd = NodeColour(cn, rn), ce = NodeColour(c, rn);
            if (seen[i][j] && seen[i][j + 1] && seen[i + 1][j + 1])
                scene.AddClipTriangle(clip[i][j], clip[i][j + 1], clip[i + 1][j + 1], ca, cb, cd, SceneLayer::Ground);
            if (seen[i][j] && seen[i + 1][j + 1] && seen[i + 1][j])
                scene.AddClipTriangle(clip[i][j], clip[i + 1][j + 1], clip[i + 1][j], ca, cd, ce, SceneLayer::Ground);
            if (scene.IsFull())
                return false;
        }
    return true;
}

// Works in two passes: it first chooses the patches and notes their steps block by block, then
// draws them. Far squares go in as one patch where that is coarse enough; the rest is split into
// small blocks, each with its own steps.
void CHoleGround::Draw(CSceneTriangles& scene, const SceneDetail& detail) const {
    const CSceneCamera& camera = scene.Camera();
    const APosition eye = camera.Eye();
    // The cells cannot be finer than the grid's own nodes.
    const float nearCell = std::max(detail.NearCell, m_Spacing);
    // Coarser cells farther off: the cell grows with the distance beyond 40 yards.
    auto stepFor = [&](float distance, int most) {
        // Doubles the step while the cell stays within the wanted size. With nodes and near cells
        // of 2 yards, a place 160 yards off wants cells of 8 yards and gets a step of 4. Steps are
        // powers of two, so a coarser edge's nodes are always among those of a finer one.
        const float wanted = nearCell * std::max(1.0f, distance / (40.0f * kHoleYd));
        int step = 1;
        while (step < most && static_cast<float>(step * 2) * m_Spacing <= wanted)
            step *= 2;
        return step;
    };
    // Whether a box of the grid, between the heights, lies wholly off one side of the view.
    auto offView = [&](int c0, int r0, int c1, int r1, float low, float high) {
        // Counts, for the near, right, left, top and bottom planes, how many of the box's eight
        // corners lie beyond. Only when all eight are beyond the same plane is the box surely out
        // of sight; corners beyond different planes may have the view between them. A corner that
        // cannot be put in clip space is not counted, so the box is then kept.
        int outside[5] = {0, 0, 0, 0, 0};
        for (int k = 0; k < 8; ++k) {
            APosition p = Node((k & 1) ? c1 : c0, (k & 2) ? r1 : r0);
            p.y = (k & 4) ? high : low;
            float clip[4];
            if (!camera.ToClip(p, clip))
                continue;
            outside[0] += clip[3] < 1.0f;
            outside[1] += clip[0] > clip[3];
            outside[2] += clip[0] < -clip[3];
            outside[3] += clip[1] > clip[3];
            outside[4] += clip[1] < -clip[3];
        }
        return std::any_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
    };
    // The eye and the green in the grid's frame (cells across and along).
    const float rightX = m_AxisZ, rightZ = -m_AxisX;
    // Measured in cells and not held to the grid: an eye behind the tee may have negative places.
    auto gridOf = [&](const APosition& p, float& across, float& along) {
        const float dx = p.x - m_Origin.x, dz = p.z - m_Origin.z;
        across = (dx * rightX + dz * rightZ) / m_Spacing;
        along = (dx * m_AxisX + dz * m_AxisZ) / m_Spacing;
    };
    float eyeAcross = 0.0f, eyeAlong = 0.0f, greenAcross = 0.0f, greenAlong = 0.0f;
    gridOf(eye, eyeAcross, eyeAlong);
    gridOf(m_Hole.GreenCentre, greenAcross, greenAlong);
    // The green's radius and fringe in cells, to compare with the squares' bounds.
    const float greenReach = (std::clamp(m_Hole.GreenRadius, 0.0f, 200.0f * kHoleYd) + FringeWidth) / m_Spacing;
    // Far ground seen nearly edge on is a few rows of pixels deep however fine its cells: a
    // square far off has its cells as long, across and along, as a few pixels of the screen
    // show, never finer than the distance gives.
    constexpr float kFarFrom = 40.0f * kHoleYd;
    constexpr float kCellPixels = 128.0f; // the least area of a far cell, in pixels
    // The coarsest cells (steps across and along, from the least up to the most) with which a
    // box of the grid between the heights still has cells of that many pixels: doubled, the
    // side shorter on the screen first. False when the box's corners are not all on the screen.
    auto coarseSteps = [&](int c0, int r0, int c1, int r1, float lowest, float highest, int least, int most,
                           int& stepAcross, int& stepAlong) {
        // The corners are numbered by bits: 1 for the far side across, 2 for the far side along.
        // So at[1] - at[0] and at[3] - at[2] are the two edges that run across, at[2] - at[0] and
        // at[3] - at[1] the two that run along.
        DrawPoint at[4];
        for (int k = 0; k < 4; ++k) {
            const int c = (k & 1) ? c1 : c0, r = (k & 2) ? r1 : r0;
            APosition p = Node(c, r);
            p.y = NodeHeight(c, r);
            if (!camera.ToScreen(p, at[k]))
                return false;
        }
        // How tall its highest ground stands over its lowest, at its corner nearest the eye.
        APosition low = Node(eyeAcross < static_cast<float>(c0 + c1) * 0.5f ? c0 : c1,
                             eyeAlong < static_cast<float>(r0 + r1) * 0.5f ? r0 : r1);
        APosition high = low;
        low.y = lowest;
        high.y = highest;
        DrawPoint lowAt, highAt;
        if (!camera.ToScreen(low, lowAt) || !camera.ToScreen(high, highAt))
            return false;
        // Its sides on the screen (each the mean of two opposite edges) and the area they span.
        const float acrossX = (at[1].X - at[0].X + at[3].X - at[2].X) * 0.5f;
        const float acrossY = (at[1].Y - at[0].Y + at[3].Y - at[2].Y) * 0.5f;
        const float alongX = (at[2].X - at[0].X + at[3].X - at[1].X) * 0.5f;
        const float alongY = (at[2].Y - at[0].Y + at[3].Y - at[1].Y) * 0.5f;
        const float acrossPixels = std::hypot(acrossX, acrossY), alongPixels = std::hypot(alongX, alongY);
        const float rise = std::hypot(highAt.X - lowAt.X, highAt.Y - lowAt.Y);
        // The area of the leaning four-sided figure, and on top of it the rise of the ground times
        // the longer side. Without the rise, a hill seen edge on would seem to have no area and
        // lose its shape.
        const float area = std::fabs(acrossX * alongY - acrossY * alongX) + rise * std::max(acrossPixels, alongPixels);
        // Rounds up, as a shorter cell at the end is still a cell: a span of 21 at a step of 8 has
        // 3.
        auto cellsOf = [](int span, int step) { return static_cast<float>((span + step - 1) / step); };
        stepAcross = stepAlong = least;
        // Coarsens until a cell has enough pixels or both steps are at their limit. An area of
        // 2048 pixels in 8 by 8 cells leaves 32 a cell, so two doublings bring it to 16 cells of
        // 128 pixels each.
        while (stepAcross < most || stepAlong < most) {
            const float cellsAcross = cellsOf(c1 - c0, stepAcross), cellsAlong = cellsOf(r1 - r0, stepAlong);
            if (area / (cellsAcross * cellsAlong) >= kCellPixels)
                break;
            // Doubling the side that is shorter on the screen keeps the cells from becoming
            // slivers; when that side is at its limit, the other one is doubled.
            const bool alongShorter = alongPixels / cellsAlong <= acrossPixels / cellsAcross;
            if ((alongShorter && stepAlong < most) || stepAcross >= most)
                stepAlong *= 2;
            else
                stepAcross *= 2;
        }
        return true;
    };
    // What is drawn, and each block's steps, before any of it is drawn.
    static std::vector<Patch> patches; // kept for its room
    static PatchSteps steps;
    // Both lists are shared by all grounds and start afresh at each call. They must be complete
    // before the first patch is drawn, since DrawCells looks up the steps of neighbours that come
    // later in the order.
    patches.clear();
    steps.Across = (m_Columns - 1 + kHoleBlock - 1) / kHoleBlock;
    steps.Along = (m_Rows - 1 + kHoleBlock - 1) / kHoleBlock;
    // A step of 0 marks a block of which nothing is drawn.
    steps.StepAcross.assign(static_cast<std::size_t>(steps.Across) * static_cast<std::size_t>(steps.Along), 0);
    steps.StepAlong.assign(steps.StepAcross.size(), 0);
    const auto addPatch = [&](const Patch& patch) {
        patches.push_back(patch);
        // A large patch covers several blocks, and each of them gets its steps, so that any
        // neighbour finds them.
        for (int br = patch.R0 / kHoleBlock; br * kHoleBlock < patch.R1 && br < steps.Along; ++br)
            for (int bc = patch.C0 / kHoleBlock; bc * kHoleBlock < patch.C1 && bc < steps.Across; ++bc) {
                const std::size_t at = static_cast<std::size_t>(br) * steps.Across + bc;
                steps.StepAcross[at] = static_cast<std::uint8_t>(patch.StepAcross);
                steps.StepAlong[at] = static_cast<std::uint8_t>(patch.StepAlong);
            }
    };
    const int squaresAcross = (m_Columns - 1 + FarBlock - 1) / FarBlock;
    const int squaresAlong = (m_Rows - 1 + FarBlock - 1) / FarBlock;
    const float blockSize = static_cast<float>(kHoleBlock) * m_Spacing;
    for (int sr = 0; sr < squaresAlong; ++sr)
        for (int sc = 0; sc < squaresAcross; ++sc) {
            const int c0 = sc * FarBlock, r0 = sr * FarBlock;
            const int c1 = std::min(c0 + FarBlock, m_Columns - 1), r1 = std::min(r0 + FarBlock, m_Rows - 1);
            const auto [squareLow, squareHigh] = m_FarRanges[static_cast<std::size_t>(sr) * m_FarColumns + sc];
            // How near the square comes to the eye, across the ground.
            const float nearAcross = std::clamp(eyeAcross, static_cast<float>(c0), static_cast<float>(c1)) - eyeAcross;
            // The distance along one axis from the eye to the nearest point of the square, 0 when
            // the eye is within its span: an eye at 50 is 14 cells from a square that runs from 64
            // to 96.
            const float nearAlong = std::clamp(eyeAlong, static_cast<float>(r0), static_cast<float>(r1)) - eyeAlong;
            const float nearest = std::hypot(nearAcross, nearAlong) * m_Spacing;
            if (nearest > detail.DrawDistance + blockSize ||
                offView(c0, r0, c1, r1, squareLow - 10.0f * kHoleYd, squareHigh + 10.0f * kHoleYd))
                continue;
            // Whether the green or its fringe may reach into this square. Such a square is never
            // thinned out by its pixels, only by distance, so the slopes of the green keep their
            // shape.
            const bool holdsGreen = greenAcross + greenReach > static_cast<float>(c0) &&
                                    greenAcross - greenReach < static_cast<float>(c1) &&
                                    greenAlong + greenReach > static_cast<float>(r0) &&
                                    greenAlong - greenReach < static_cast<float>(r1);
            // One patch for the whole square needs three things: it is 40 yards off or more, it
            // does not hold the green, and its steps leave at most half of FarBlock's cells each
            // way. A square that needs finer cells goes on to the block loop, where parts of it
            // can still be rejected.
            int stepAcross = 0, stepAlong = 0;
            if (nearest >= kFarFrom && !holdsGreen &&
                coarseSteps(c0, r0, c1, r1, squareLow, squareHigh, stepFor(nearest, FarBlock), FarBlock, stepAcross, stepAlong) &&
                (c1 - c0) / stepAcross <= FarBlock / 2 && (r1 - r0) / stepAlong <= FarBlock / 2) {
                addPatch(Patch{c0, r0, c1, r1, stepAcross, stepAlong});
                continue;
            }
            // Nearer ground block by block, each culled and coarsened by its own distance.
            for (int b0 = r0; b0 < r1; b0 += kHoleBlock)
                for (int a0 = c0; a0 < c1; a0 += kHoleBlock) {
                    const int a1 = std::min(a0 + kHoleBlock, c1), b1 = std::min(b0 + kHoleBlock, r1);
                    // The range comes from the block's four corners only; the ten yards added on
                    // either side in the test below allow for ground between them that is higher
                    // or lower.
                    float low = NodeHeight(a0, b0), high = low;
                    for (int r = b0; r <= b1; r += std::max(1, b1 - b0))
                        for (int c = a0; c <= a1; c += std::max(1, a1 - a0)) {
                            low = std::min(low, NodeHeight(c, r));
                            high = std::max(high, NodeHeight(c, r));
                        }
                    const APosition centre = Node((a0 + a1) / 2, (b0 + b1) / 2);
                    // From the eye to the block's middle, so a block's size is taken off before it
                    // is compared with the draw distance.
                    const float distance = std::hypot(centre.x - eye.x, centre.z - eye.z);
                    if (distance - blockSize > detail.DrawDistance ||
                        offView(a0, b0, a1, b1, low - 10.0f * kHoleYd, high + 10.0f * kHoleYd))
                        continue;
                    // Both steps start from the distance alone. coarseSteps may raise them one by
                    // one, and when it fails it leaves them as they were.
                    int stepAcross = stepFor(distance, kHoleBlock), stepAlong = stepAcross;
                    const float blockNearest = std::hypot(std::clamp(eyeAcross, static_cast<float>(a0), static_cast<float>(a1)) - eyeAcross,
                                                          std::clamp(eyeAlong, static_cast<float>(b0), static_cast<float>(b1)) - eyeAlong) *
                                               m_Spacing;
                    if (blockNearest >= kFarFrom && !holdsGreen &&
                        !coarseSteps(a0, b0, a1, b1, low, high, stepAcross, kHoleBlock, stepAcross, stepAlong))
                        stepAlong = stepAcross;
                    addPatch(Patch{a0, b0, a1, b1, stepAcross, stepAlong});
                }
        }
    for (const Patch& patch : patches)
        if (!DrawCells(scene, patch, steps))
            return;
}

void CHoleGround::PlaceTrees() {
    m_Trees.clear();
    // The seed comes from the hole's number and the green's place, so a hole has the same trees
    // each time its ground is made. A centre that is not finite is left out, since turning it into
    // a whole number would be undefined.
    std::uint32_t seed = static_cast<std::uint32_t>(m_Hole.Number) * 2654435761u;
    if (HoleFinite(m_Hole.GreenCentre))
        seed ^= static_cast<std::uint32_t>(static_cast<std::int64_t>(m_Hole.GreenCentre.x) * 31 + static_cast<std::int64_t>(m_Hole.GreenCentre.z));
    CHoleRandom random(seed);
    // Half the fairway, held between 10 and 40 yards. A fairway 60 yards wide gives 30, and the
    // trees then start 42 yards from the line of play.
    const float halfFairway = std::clamp(m_Hole.FairwayWidth / 2.0f, 10.0f * kHoleYd, 40.0f * kHoleYd);
    const float width = static_cast<float>(m_Columns - 1) * m_Spacing, depth = static_cast<float>(m_Rows - 1) * m_Spacing;
    // Groves: each a centre with trees scattered about it.
    for (int grove = 0; grove < 160 && m_Trees.size() < MaxTrees; ++grove) {
        const float across = random.Next() * width, along = random.Next() * depth;
        // Two to seven trees in a grove: the number below 1 times 6, rounded down, adds 0 to 5.
        const int members = 2 + static_cast<int>(random.Next() * 6.0f);
        for (int k = 0; k < members && m_Trees.size() < MaxTrees; ++k) {
            // Each tree stands within 15 yards of the grove's centre, each way.
            const float a = across + (random.Next() - 0.5f) * 30.0f * kHoleYd;
            const float b = along + (random.Next() - 0.5f) * 30.0f * kHoleYd;
            const float x = m_Origin.x + m_AxisZ * a + m_AxisX * b, z = m_Origin.z - m_AxisX * a + m_AxisZ * b;
            // All of a tree's numbers are drawn before its place is judged, so refusing a place
            // does not shift the numbers for the trees after it.
            const float size = random.Next(), kindPick = random.Next(), shade = random.Next();
            // Off the line of play, clear of the greens, tees and hazards.
            const DWORD lie = LieAt(m_Hole, x, z);
            if (lie & (Lie_InFairway | Lie_OnGreen | Lie_OnFringe | Lie_InBunker | Lie_InWater | Lie_OnTeeBox))
                continue;
            const float fromLine = DistanceFromLineOfPlay(m_Hole, x, z);
            // The first test is written as a negation so that a distance that is not a number is
            // refused as well.
            if (!(fromLine > halfFairway + 12.0f * kHoleYd) || fromLine > OutOfBoundsDistance + 45.0f * kHoleYd)
                continue;
            const APosition at(x, 0.0f, z);
            if (GroundDistance(at, m_Hole.GreenCentre) < m_Hole.GreenRadius + FringeWidth + 15.0f * kHoleYd)
                continue;
            bool clear = true;
            for (const CourseTee& tee : m_Hole.Tees)
                clear = clear && GroundDistance(at, tee.Position) > 18.0f * kHoleYd;
            for (const CourseHazard& hazard : m_Hole.Hazards)
                clear = clear && GroundDistance(at, hazard.Centre) > hazard.Radius + 6.0f * kHoleYd;
            if (!clear)
                continue;
            Tree tree;
            tree.Base = APosition(x, HeightAt(x, z), z);
            // Of the places kept, about 45 in 100 become kind 0, 40 kind 1 and 15 kind 2.
            tree.Kind = kindPick < 0.45f ? 0 : kindPick < 0.85f ? 1 : 2;
            // Kind 2 is 2 to 4 yards high, the others 9 to 17. The radius follows the height: kind
            // 0 at 10 yards is 2.8 yards from its axis to its widest point.
            tree.Height = (tree.Kind == 2 ? 2.0f + 2.0f * size : 9.0f + 8.0f * size) * kHoleYd;
            tree.Radius = tree.Height * (tree.Kind == 0 ? 0.28f : tree.Kind == 1 ? 0.38f : 0.6f);
            static constexpr COLORREF crowns[] = {RGB(0x24, 0x5A, 0x2A), RGB(0x2E, 0x6A, 0x28), RGB(0x3A, 0x72, 0x2C),
                                                  RGB(0x1E, 0x4E, 0x30)};
            tree.Crown = crowns[std::min(static_cast<int>(shade * 4.0f), 3)];
            m_Trees.push_back(tree);
        }
    }
}

// The tree as a simple shape, with heights counted from its base. Kind 2 has no trunk, and its
// crown starts at the ground. ShapeOf builds its faces from the same numbers that the fading
// tests, so what fades is what is drawn.
TreeVolume CHoleGround::Tree::Volume() const {
    TreeVolume volume;
    volume.Base = Base;
    volume.CrownBottom = Kind == 2 ? 0.0f : Height * (Kind == 0 ? 0.25f : 0.4f);
    volume.Top = Height;
    volume.Radius = Radius;
    volume.TrunkRadius = Kind == 2 ? 0.0f : std::max(Height * 0.035f, 4.0f);
    return volume;
}

// One value a tree, in the order of the trees; DrawTrees looks them up by the same index.
void CHoleGround::TreeClearness(const CTreeFade& fade, std::vector<BYTE>& clearness) const {
    clearness.resize(m_Trees.size());
    for (std::size_t i = 0; i < m_Trees.size(); ++i)
        clearness[i] = CTreeFade::ClearnessFor(fade.Opacity(m_Trees[i].Volume()));
}

// The opacities before any easing, with the second value that the fade gives for each tree. The
// round's frames pass both on to the easing, while TreeClearness turns the first straight into a
// clearness.
void CHoleGround::TreeOpacities(const CTreeFade& fade, std::vector<float>& opacity, std::vector<float>& near) const {
    opacity.resize(m_Trees.size());
    near.resize(m_Trees.size());
    for (std::size_t i = 0; i < m_Trees.size(); ++i)
        opacity[i] = fade.Opacity(m_Trees[i].Volume(), &near[i]);
}

// Makes a tree's faces, shared corners and shadow when it is first drawn and keeps them as long as
// the ground, whose light and trees do not change. The shape is held through a pointer, so the
// reference stays good while other trees get theirs.
const CHoleGround::TreeShape& CHoleGround::ShapeOf(std::size_t index) const {
    if (m_TreeShapes.size() != m_Trees.size())
        m_TreeShapes.resize(m_Trees.size());
    std::unique_ptr<TreeShape>& made = m_TreeShapes[index];
    if (made)
        return *made;
    made = std::make_unique<TreeShape>();
    TreeShape& shape = *made;
    const Tree* tree = &m_Trees[index];
    const float brightness = HoleBrightness(m_Sky);
    const APosition sun = m_Sky.Sun;
    const APosition base = tree->Base;
    const TreeVolume volume = tree->Volume();
    const float trunkHeight = volume.CrownBottom;
    const float trunkRadius = std::max(volume.TrunkRadius, 4.0f);
    const float bottom = base.y + trunkHeight, top = base.y + tree->Height;
    // The height of the crown's widest ring: a quarter of the way up for kind 0, which gives a
    // tall cone, and nearly half way for the others.
    const float middle = tree->Kind == 0 ? bottom + (top - bottom) * 0.25f : bottom + (top - bottom) * 0.45f;
    const float radius = tree->Radius;
    const APosition apex(base.x, top, base.z), foot(base.x, bottom, base.z);
    // Two models of the tree: 0 with four sides for the distance, 1 with six sides for trees near
    // the eye.
    for (int kind = 0; kind < 2; ++kind) {
        const int sides = kind == 0 ? 4 : 6;
        std::vector<TreeFace>& faces = shape.Faces[kind];
        // The trunk, then the crown from the bottom ring through the middle to the top.
        if (trunkHeight > 0.0f) {
            for (int i = 0; i < sides; ++i) {
                const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
                const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / static_cast<float>(sides);
                const APosition p0(base.x + std::sin(a0) * trunkRadius, base.y, base.z + std::cos(a0) * trunkRadius);
                const APosition p1(base.x + std::sin(a1) * trunkRadius, base.y, base.z + std::cos(a1) * trunkRadius);
                TreeFace face;
                face.Quad = true;
                face.Normal = APosition(std::sin((a0 + a1) / 2), 0.0f, std::cos((a0 + a1) / 2));
                face.P[0] = p0;
                face.P[1] = p1;
                // The trunk goes a tenth of its length into the crown, so no gap shows between
                // them.
                face.P[2] = APosition(p1.x, p1.y + trunkHeight * 1.1f, p1.z);
                face.P[3] = APosition(p0.x, p0.y + trunkHeight * 1.1f, p0.z);
                face.Colour[0] = ShadeColour(kHoleTrunkColour, HoleLight(m_Sky, face.Normal, brightness));
                faces.push_back(face);
            }
        }
        for (int i = 0; i < sides; ++i) {
            // The crown's ring is turned by half a side against the trunk's, so its corners stand
            // over the middles of the trunk's faces.
            const float a0 = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
            const float a1 = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 1.5f) / static_cast<float>(sides);
            const APosition p0(base.x + std::sin(a0) * radius, middle, base.z + std::cos(a0) * radius);
            const APosition p1(base.x + std::sin(a1) * radius, middle, base.z + std::cos(a1) * radius);
            const APosition upper = HoleNormalize(HoleCross(APosition(p1.x - apex.x, p1.y - apex.y, p1.z - apex.z),
                                                            APosition(p0.x - apex.x, p0.y - apex.y, p0.z - apex.z)));
            const APosition lower = HoleNormalize(HoleCross(APosition(p0.x - foot.x, p0.y - foot.y, p0.z - foot.z),
                                                            APosition(p1.x - foot.x, p1.y - foot.y, p1.z - foot.z)));
            TreeFace up;
            // The upper faces' normals are turned to point up and the lower ones' down. DrawTrees
            // decides by the normal which faces look at the eye, so the order of the corners does
            // not matter.
            up.Normal = upper.y >= 0.0f ? upper : APosition(-upper.x, -upper.y, -upper.z);
            const COLORREF leaf = ShadeColour(tree->Crown, HoleLight(m_Sky, up.Normal, brightness));
            up.P[0] = apex;
            up.P[1] = p0;
            up.P[2] = p1;
            up.Colour[0] = ShadeColour(leaf, 1.12f);
            up.Colour[1] = leaf;
            up.Colour[2] = leaf;
            faces.push_back(up);
            TreeFace down;
            down.Lower = true;
            down.Normal = lower.y <= 0.0f ? lower : APosition(-lower.x, -lower.y, -lower.z);
            down.P[0] = foot;
            down.P[1] = p0;
            down.P[2] = p1;
            // The underside gets no sunlight, only a fixed six tenths of the scene's brightness.
            const COLORREF under = ShadeColour(tree->Crown, 0.6f * brightness);
            down.Colour[0] = down.Colour[1] = down.Colour[2] = under;
            faces.push_back(down);
        }
    }
    // The corners the faces share, so that a frame puts each on the screen once.
    for (int kind = 0; kind < 2; ++kind)
        for (TreeFace& face : shape.Faces[kind])
            for (int k = 0; k < (face.Quad ? 4 : 3); ++k) {
                // Corners are joined only when they are exactly equal. Where rounding keeps the
                // end of a ring from meeting its start, that corner is listed twice; a tree of six
                // sides then has at most 14 for the trunk, 7 for the ring, and the top and foot:
                // 23, within DrawTrees' 32.
                std::vector<APosition>& points = shape.Points[kind];
                const auto same = [&](const APosition& p) {
                    return p.x == face.P[k].x && p.y == face.P[k].y && p.z == face.P[k].z;
                };
                const auto found = std::find_if(points.begin(), points.end(), same);
                // Taken before the corner is added: for a new one the search ends at the list's
                // size, which is the very place it is about to fill.
                face.Corner[k] = static_cast<std::uint8_t>(found - points.begin());
                if (found == points.end())
                    points.push_back(face.P[k]);
            }
    // The shadow on the ground, away from the sun.
    if (sun.y > 0.05f) {
        // The length of the shadow grows as the sun sinks and would run off to infinity, so it
        // stops at 2.5 heights, and a sun lower than 0.05 casts none. At 65 degrees the centre
        // lies about a quarter of the height from the trunk; at 5 degrees it would be over six
        // heights and is cut to 2.5.
        const float reach = std::min(tree->Height * 0.55f * std::hypot(sun.x, sun.z) / sun.y, tree->Height * 2.5f);
        const float flat = std::max(std::hypot(sun.x, sun.z), 1.0e-3f);
        const APosition centre(base.x - sun.x / flat * reach, 0.0f, base.z - sun.z / flat * reach);
        // The colour of the ground at the shadow's centre, darkened. One colour serves the whole
        // shadow, even where it crosses onto another lie.
        shape.ShadowColour = ShadeColour(SceneColourOfLie(LieAt(m_Hole, centre.x, centre.z)), 0.62f * brightness);
        const float r = radius * 0.9f;
        // The shadow is lifted one inch off the ground so that the two surfaces do not coincide.
        const APosition c(centre.x, HeightAt(centre.x, centre.z) + 1.0f, centre.z);
        // Far (a few pixels), a hexagon of four triangles; near, a fan of eight about its centre.
        for (int level = 0; level < 2; ++level) {
            const bool near = level == 1;
            const int sides = near ? 8 : 6;
            std::vector<APosition> ring;
            for (int i = 0; i < sides; ++i) {
                const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
                APosition p(centre.x + std::sin(a) * r, 0.0f, centre.z + std::cos(a) * r * 0.8f);
                p.y = HeightAt(p.x, p.z) + 1.0f;
                ring.push_back(p);
                // Collects the farthest ring point from the centre over both models, so one sphere
                // bounds whichever is drawn.
                shape.ShadowRadius = std::max(shape.ShadowRadius, std::sqrt((p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) +
                                                                            (p.z - c.z) * (p.z - c.z)));
            }
            auto& shadow = shape.Shadow[level];
            for (int i = 0; i < sides; ++i) {
                if (near)
                    shadow.push_back({c, ring[i], ring[(i + 1) % sides]});
                else if (i + 2 < sides)
                    shadow.push_back({ring[0], ring[i + 1], ring[i + 2]});
            }
        }
        shape.ShadowCentre = c;
        // A little larger than measured, so that rounding never hides a shadow with its edge just
        // in view.
        shape.ShadowRadius = shape.ShadowRadius * 1.01f + 1.0f;
    }
    return shape;
}

void CHoleGround::DrawTrees(CSceneTriangles& scene, const SceneDetail& detail, const std::vector<BYTE>* clearness) const {
    // The most corners a tree's shape has (a trunk's two rings, the crown's ring, its top and foot).
    constexpr std::size_t kMostTreePoints = 32;
    const CSceneCamera& camera = scene.Camera();
    const APosition eye = camera.Eye();
    // The trees in front within the draw distance, nearest first.
    static std::vector<std::pair<float, std::size_t>> shown; // kept for its room
    // The list is shared by all calls and keeps only its memory between them.
    shown.clear();
    for (std::size_t i = 0; i < m_Trees.size(); ++i) {
        const Tree& tree = m_Trees[i];
        const float distance = std::hypot(tree.Base.x - eye.x, tree.Base.z - eye.z);
        // A base slightly behind the eye does not rule a tree out, as its crown may still reach
        // into view; only one behind by more than its height is dropped.
        if (distance > detail.DrawDistance || camera.DepthOf(tree.Base) < -tree.Height)
            continue;
        shown.emplace_back(distance, i);
    }
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The list is sorted by distance, so cutting it to the number allowed drops the farthest
    // trees.
    if (shown.size() > detail.Trees)
        shown.resize(detail.Trees);
    for (const auto& [distance, index] : shown) {
        if (scene.IsFull())
            return;
        const Tree& tree = m_Trees[index];
        const TreeShape& shape = ShapeOf(index);
        const APosition base = tree.Base;
        // What lies wholly outside a clipping plane adds nothing: it is passed over whole.
        const bool hidden = camera.Hides(APosition(base.x, base.y + tree.Height * 0.5f, base.z),
                                         (tree.Height * 0.5f + tree.Radius) * 1.01f + 1.0f);
        // The model with six sides within 120 yards, the one with four beyond.
        const int kind = distance < 120.0f * kHoleYd ? 1 : 0;
        // 0 is a solid tree; a tree without an entry, or a call without the list, is drawn solid.
        const BYTE clear = clearness && index < clearness->size() ? (*clearness)[index] : 0;
        // Its corners through the camera once each; a face of corners inside every clipping plane
        // goes on the screen as it is, the rest are clipped.
        const std::vector<APosition>& points = shape.Points[kind];
        if (!hidden && points.size() <= kMostTreePoints) {
            float clip[kMostTreePoints][4];
            bool seen[kMostTreePoints], inside[kMostTreePoints];
            for (std::size_t i = 0; i < points.size(); ++i) {
                seen[i] = camera.ToClip(points[i], clip[i]);
                inside[i] = seen[i] && camera.OutsideOf(clip[i]) == 0;
            }
            // Adds one triangle by its corners' places in the shared list. One with a corner that
            // could not be put in clip space is left out, since its values there cannot be used.
            const auto add = [&](int a, int b, int c, COLORREF ca, COLORREF cb, COLORREF cc) {
                if (!seen[a] || !seen[b] || !seen[c])
                    return;
                if (clear) {
                    ca = platform::SeeThrough(ca, clear);
                    cb = platform::SeeThrough(cb, clear);
                    cc = platform::SeeThrough(cc, clear);
                }
                if (inside[a] && inside[b] && inside[c])
                    scene.AddScreenCorners(camera.ClipToScreen(clip[a], ca), camera.ClipToScreen(clip[b], cb),
                                           camera.ClipToScreen(clip[c], cc), SceneLayer::Standing);
                else
                    scene.AddClipTriangle(clip[a], clip[b], clip[c], ca, cb, cc, SceneLayer::Standing);
            };
            for (const TreeFace& face : shape.Faces[kind]) {
                const std::uint8_t* at = face.Corner;
                if (face.Quad) {
                    // The trunk is upright, so only the level direction from its base to the eye
                    // matters.
                    if (HoleDot(face.Normal, APosition(eye.x - base.x, 0.0f, eye.z - base.z)) < 0.0f)
                        continue; // faces away
                    add(at[0], at[1], at[2], face.Colour[0], face.Colour[0], face.Colour[0]);
                    add(at[0], at[2], at[3], face.Colour[0], face.Colour[0], face.Colour[0]);
                    continue;
                }
                // The crown's faces lean, so the test runs from a corner of the face itself and
                // takes the eye's height into account.
                const APosition toEye(eye.x - face.P[1].x, eye.y - face.P[1].y, eye.z - face.P[1].z);
                if (HoleDot(face.Normal, toEye) > 0.0f)
                    add(at[0], at[1], at[2], face.Colour[0], face.Colour[1], face.Colour[2]);
            }
        }
        // Tested apart from the tree, since a shadow may lie in view while its tree does not. It
        // keeps its colour when the tree is drawn see-through.
        const auto& shadow = shape.Shadow[distance < 120.0f * kHoleYd ? 1 : 0];
        if (detail.Shadows && !shadow.empty() && !camera.Hides(shape.ShadowCentre, shape.ShadowRadius))
            for (const auto& t : shadow)
                scene.AddTriangle(t[0], t[1], t[2], shape.ShadowColour, SceneLayer::OnGround);
    }
}

// ---------------------------------------------------------------------------------------
// The things on the hole

namespace {

// A disc lying on the ground (its points at the ground's height), at least a few pixels across.
void HoleGroundDisc(CSceneTriangles& scene, const CHoleGround* ground, const APosition& centre, float radius,
                    float leastPixels, COLORREF colour) {
    // The caller gives a centre at the ground's height, as only the rim's points are looked up
    // here. At 3 inches a pixel and at least 2 pixels, a ball's shadow is drawn with a radius of 6
    // inches.
    const float perPixel = HoleInchesPerPixel(scene.Camera(), centre);
    radius = std::max(radius, perPixel * leastPixels);
    // The second test is a negation so that it also catches a radius that is not a number.
    if (!std::isfinite(radius) || !(radius > 0.0f))
        return;
    const int sides = 10;
    APosition previous;
    const APosition middle(centre.x, centre.y + 0.5f, centre.z);
    // Runs one past the number of sides: the last point repeats the first and closes the disc.
    for (int i = 0; i <= sides; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
        APosition p(centre.x + std::sin(a) * radius, centre.y, centre.z + std::cos(a) * radius);
        p.y = (ground ? ground->HeightAt(p.x, p.z) : centre.y) + 0.5f;
        if (i > 0)
            scene.AddTriangle(middle, previous, p, colour, SceneLayer::OnGround);
        previous = p;
    }
}

// A disc facing the camera (a ball), at least a few pixels across.
void HoleFacingDisc(CSceneTriangles& scene, const APosition& centre, float radius, float leastPixels, COLORREF colour,
                    COLORREF rim) {
    const CSceneCamera& camera = scene.Camera();
    const float perPixel = HoleInchesPerPixel(camera, centre);
    radius = std::max(radius, perPixel * leastPixels);
    const APosition forward = camera.Forward();
    // Right and up span the plane across the view. Looking nearly straight up or down the cross
    // product has no direction left, so the x axis is used instead.
    APosition right = HoleNormalize(HoleCross(APosition(0.0f, 1.0f, 0.0f), forward));
    if (std::fabs(forward.y) > 0.999f)
        right = APosition(1.0f, 0.0f, 0.0f);
    const APosition up = HoleNormalize(HoleCross(forward, right));
    const int sides = 8;
    APosition previous;
    for (int i = 0; i <= sides; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
        const float s = std::sin(a) * radius, c = std::cos(a) * radius;
        const APosition p(centre.x + right.x * s + up.x * c, centre.y + right.y * s + up.y * c, centre.z + right.z * s + up.z * c);
        // The centre and the rim have their own colours, so the disc shades toward its edge and
        // looks round.
        if (i > 0)
            scene.AddTriangle(centre, previous, p, colour, rim, rim);
        previous = p;
    }
}

// A ribbon through the points, a few pixels wide, facing the camera (flat on the ground when
// flat is set); piece i in pieceColours[i] when given.
void HoleRibbon(CSceneTriangles& scene, const std::vector<APosition>& points, float leastPixels, float width,
                COLORREF colour, bool flat, const std::vector<COLORREF>* pieceColours = nullptr) {
    const CSceneCamera& camera = scene.Camera();
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // A piece joins points i and i + 1, so there is one colour fewer than points; pieces
        // without one take the ribbon's colour.
        const COLORREF pieceColour = pieceColours && i < pieceColours->size() ? (*pieceColours)[i] : colour;
        const APosition& a = points[i];
        const APosition& b = points[i + 1];
        const APosition along(b.x - a.x, b.y - a.y, b.z - a.z);
        APosition side;
        if (flat) {
            side = HoleNormalize(APosition(along.z, 0.0f, -along.x));
        } else {
            const APosition toEye(camera.Eye().x - a.x, camera.Eye().y - a.y, camera.Eye().z - a.z);
            // At right angles both to the line and to the direction of the eye, so the ribbon
            // turns its full width to the view.
            side = HoleNormalize(HoleCross(along, toEye));
        }
        // Each end is measured by itself, so a line running away narrows only until it reaches its
        // least width. At 3 inches a pixel, a line of 1 inch and at least 2 pixels becomes 6
        // inches wide, 3 on either side. An end that is not drawn has 0 inches a pixel and keeps
        // the plain width.
        const float wa = std::max(width, HoleInchesPerPixel(camera, a) * leastPixels) / 2.0f;
        const float wb = std::max(width, HoleInchesPerPixel(camera, b) * leastPixels) / 2.0f;
        scene.AddQuad(APosition(a.x - side.x * wa, a.y - side.y * wa, a.z - side.z * wa),
                      APosition(a.x + side.x * wa, a.y + side.y * wa, a.z + side.z * wa),
                      APosition(b.x + side.x * wb, b.y + side.y * wb, b.z + side.z * wb),
                      APosition(b.x - side.x * wb, b.y - side.y * wb, b.z - side.z * wb), pieceColour,
                      flat ? SceneLayer::OnGround : SceneLayer::Standing);
    }
}

// The sky down to the horizon where the projection puts it, and the far ground below it.
void HoleSky(CSceneTriangles& scene, const SceneSky& sky) {
    const CSceneCamera& camera = scene.Camera();
    const float width = static_cast<float>(camera.Screen().cx), height = static_cast<float>(camera.Screen().cy);
    const APosition f = camera.Forward();
    const float flat = std::hypot(f.x, f.z);
    // Used when no horizon can be worked out: looking down puts it far above the screen, so all is
    // ground, and looking up far below, so all is sky.
    float horizon = f.y < 0.0f ? -1.0e5f : 1.0e5f;
    if (flat > 1.0e-4f) {
        // The horizontal direction ahead, as a point at infinity (w = 0).
        const CMatrix4& m = camera.ViewProjection();
        const float hx = f.x / flat, hz = f.z / flat;
        // Only the x and z rows of the matrix count, as the direction has no height and w is 0.
        // The quotient cy / cw runs from 1 at the top of the screen to -1 at the bottom: 0.5 on a
        // screen 720 high puts the horizon at row 180.
        const float cy = hx * m._12 + hz * m._32, cw = hx * m._14 + hz * m._34;
        if (cw > 1.0e-6f) {
            horizon = (1.0f - cy / cw) * 0.5f * height;
            if (!std::isfinite(horizon))
                horizon = f.y < 0.0f ? -1.0e5f : 1.0e5f;
        }
    }
    horizon = std::clamp(horizon, -1.0e5f, 1.0e5f);
    // Fills the screen's width between two rows with a colour running from the upper to the lower.
    // An empty or reversed band is skipped.
    auto band = [&](float top, float bottom, COLORREF upper, COLORREF lower) {
        if (!(bottom > top))
            return;
        const DrawVertex a{0.0f, top, 1.0e9f, upper}, b{width, top, 1.0e9f, upper};
        const DrawVertex c{width, bottom, 1.0e9f, lower}, d{0.0f, bottom, 1.0e9f, lower};
        scene.AddScreenTriangle(a, b, c);
        scene.AddScreenTriangle(a, c, d);
    };
    // The sky: the horizon's colour at the horizon to the zenith's a screen's height above it.
    const auto skyAt = [&](float y) { return HoleMix(sky.Horizon, sky.Zenith, (horizon - y) / height); };
    // Only the ends' colours are worked out, and the band runs evenly between them. With the
    // horizon at row 200 of 720, the top row is 0.28 of the way to the zenith's colour.
    if (horizon > 0.0f)
        band(0.0f, std::min(horizon, height), skyAt(0.0f), skyAt(std::min(horizon, height)));
    // The ground beyond the hole: hazy at the horizon to the near out-of-bounds colour.
    const COLORREF nearGround = ShadeColour(kHoleOutOfBounds, HoleBrightness(sky));
    // Three times the distance below the horizon, so an edge a third of a screen or more below it
    // has the full near colour; HoleMix holds whatever goes beyond.
    const auto groundAt = [&](float y) { return HoleMix(sky.FarGround, nearGround, (y - horizon) / height * 3.0f); };
    if (horizon < height)
        band(std::max(horizon, 0.0f), height, groundAt(std::max(horizon, 0.0f)), groundAt(height));
}

// How the course's flag stands in a frame.
struct HoleFlagLook {
    float Scale = 1.0f;
    float Wave = 0.0f;
    bool PinIn = true;
    bool operator==(const HoleFlagLook&) const = default;
};

HoleFlagLook HoleFlagOf(CCourse* course) {
    HoleFlagLook look;
    // Without a course flag the phase comes from the clock. The ticks wrap at 7854, and 7854 /
    // 1250 is 6.283, a full turn, so the wave goes on without a jump.
    if (WavingFlag2* flag = course ? course->GetWavingFlag() : nullptr) {
        look.Scale = flag->GetScale();
        look.Wave = flag->GetWavePhase();
        look.PinIn = flag->IsPinInHole();
    } else {
        look.Wave = static_cast<float>(GetTickCount() % 7854u) / 1250.0f;
    }
    return look;
}

bool HoleSameFloats(const float* a, const float* b, std::size_t count) {
    // Compares the bytes and not the values: a value that is not a number then equals itself, and
    // a frame that holds one can still be found unchanged. Plus and minus zero count as different,
    // which costs no more than a redraw.
    return std::memcmp(a, b, count * sizeof(float)) == 0;
}

bool HoleSamePosition(const APosition& a, const APosition& b) {
    const float x[3] = {a.x, a.y, a.z}, y[3] = {b.x, b.y, b.z};
    return HoleSameFloats(x, y, 3);
}

// The sky, the ground and the trees of the last scene drawn: a scene of the same view, ground, sky
// and detail starts from a copy of them instead of drawing them again (they are most of its work,
// and they stand still while the golfers swing and the flag waves).
struct HoleStillPart {
    std::uint64_t Ground = 0; // the ground's serial; 0 while nothing is kept
    std::optional<CSceneCamera> Camera;
    SceneSky Sky;
    SceneDetail Detail;
    std::vector<BYTE> Clearness; // the trees' fading
    std::optional<CSceneTriangles::Held> Held; // from the second frame of the same view on
};

// One kept part for the whole program, made on first use; ForgetHoleScene empties it.
HoleStillPart& HoleStill() {
    static HoleStillPart part;
    return part;
}

// The matrix alone is not enough: the size of the screen, the eye and the forward direction are
// used by the drawing on their own as well.
bool HoleSameCamera(const CSceneCamera& a, const CSceneCamera& b) {
    return std::memcmp(&a.ViewProjection(), &b.ViewProjection(), sizeof(CMatrix4)) == 0 && a.Screen().cx == b.Screen().cx &&
           a.Screen().cy == b.Screen().cy && HoleSamePosition(a.Eye(), b.Eye()) && HoleSamePosition(a.Forward(), b.Forward());
}

// Lists each value of the sky and detail on which the still part depends. A new field must be
// added here, or an old picture would go on being shown after it changes.
bool HoleSameSkyAndDetail(const SceneSky& a, const SceneSky& b, const SceneDetail& c, const SceneDetail& d) {
    return a.Zenith == b.Zenith && a.Horizon == b.Horizon && a.FarGround == b.FarGround && HoleSamePosition(a.Sun, b.Sun) &&
           HoleSameFloats(&a.Ambient, &b.Ambient, 1) && HoleSameFloats(&a.Sunlight, &b.Sunlight, 1) &&
           HoleSameFloats(&c.Richness, &d.Richness, 1) && HoleSameFloats(&c.NearCell, &d.NearCell, 1) &&
           HoleSameFloats(&c.DrawDistance, &d.DrawDistance, 1) && c.Trees == d.Trees && c.Shadows == d.Shadows;
}

// What the player must see through the trees: the golfer to play (the first body placed) and
// the focus golfer, each standing at his ball, every ball in flight, and where the view looks
// (the pin with its flag, when it looks there), near the eye.
std::vector<TreeFadeTarget> HoleFadeTargets(const SceneContent& content, const std::vector<golfer::PlacedBody>* bodies,
                                            const HoleFlagLook& flag) {
    constexpr float kStanding = 76.0f; // a golfer's height, and then some
    std::vector<TreeFadeTarget> targets;
    // The first body placed is taken as the golfer to play, so the order of that list matters
    // here.
    if (bodies && !bodies->empty())
        targets.push_back(TreeFadeTarget{bodies->front().At, kStanding});
    std::size_t golfers = 0;
    for (const SceneGolfer& golfer : content.Golfers) {
        // The same limit as in the drawing of the balls, so no tree fades for a golfer who is not
        // drawn.
        if (++golfers > MaxSceneGolfers)
            break;
        if (golfer.Flying)
            targets.push_back(TreeFadeTarget{golfer.Ball, 0.0f});
        else if (golfer.Focus)
            targets.push_back(TreeFadeTarget{golfer.Ball, kStanding});
    }
    if (content.ViewTarget && HoleFinite(*content.ViewTarget)) {
        const APosition& at = *content.ViewTarget;
        // Looking within a foot of the pin while it stands in the hole, the target is as tall as
        // the pin, so trees that cover only the flag fade too. Elsewhere the view's target is a
        // point on the ground.
        float height = 0.0f;
        if (flag.PinIn && HoleFinite(content.Pin) && std::hypot(at.x - content.Pin.x, at.z - content.Pin.z) < 12.0f)
            height = kHolePinHeight * std::clamp(std::isfinite(flag.Scale) ? flag.Scale : 1.0f, 0.1f, 100.0f);
        targets.push_back(TreeFadeTarget{at, height, CTreeFade::ViewTargetReach});
    }
    return targets;
}

// given: the trees' clearness as the round's frame eased it; without it, the fading of this
// view alone.
void DrawHoleStill(CSceneTriangles& scene, const CHoleGround& ground, const SceneSky& sky, const SceneDetail& detail,
                   const std::vector<TreeFadeTarget>& seen, const std::vector<BYTE>* given) {
    // Takes three frames of one view to pay off. The first draws everything and notes what it was
    // drawn from, the second finds the same and keeps a copy of the triangles, and from the third
    // on the copy is taken instead of drawing. Any difference starts this again.
    HoleStillPart& kept = HoleStill();
    static std::vector<BYTE> clearness; // kept for its room
    // A list made for another number of trees cannot be matched to these and is passed over.
    if (given && given->size() == ground.TreeCount())
        clearness = *given;
    else
        ground.TreeClearness(CTreeFade(scene.Camera().Eye(), seen), clearness);
    // The copy stands for the whole scene up to this point, so it is taken or given only when
    // nothing was drawn before.
    const bool empty = scene.GetTriangleCount() == 0;
    const bool same = empty && kept.Ground == ground.Serial() && kept.Camera && HoleSameCamera(*kept.Camera, scene.Camera()) &&
                      HoleSameSkyAndDetail(kept.Sky, sky, kept.Detail, detail) && kept.Clearness == clearness;
    if (same && kept.Held) {
        scene.Resume(*kept.Held);
        return;
    }
    HoleSky(scene, sky);
    ground.Draw(scene, detail);
    ground.DrawTrees(scene, detail, &clearness);
    if (!empty)
        return;
    if (same) {
        // The second frame of a view that stands still: worth keeping (a moving view is not).
        kept.Held = scene.Hold();
        return;
    }
    // The notes are replaced all together and the old copy is dropped, since it belongs to the
    // view before.
    kept.Ground = ground.Serial();
    kept.Camera = scene.Camera();
    kept.Sky = sky;
    kept.Detail = detail;
    kept.Clearness = clearness;
    kept.Held.reset();
}

// The sky, the ground, the trees and the things on the hole, into the scene.
void DrawHoleThings(CSceneTriangles& scene, const SceneContent& content, const CHoleGround* ground,
                    const HoleFlagLook& flag, const SceneSky& sky, const SceneDetail& detail, float windDirection,
                    const std::vector<golfer::PlacedBody>* bodies = nullptr, const std::vector<BYTE>* clearness = nullptr) {
    // The ground is used without a test, so callers must pass one. A wind direction that is not a
    // number counts as 0, for the flag's corners are worked out from it.
    if (!std::isfinite(windDirection))
        windDirection = 0.0f;
    // With the clearness given, the targets are not needed, and an empty list is passed on.
    DrawHoleStill(scene, *ground, sky, detail, clearness ? std::vector<TreeFadeTarget>{} : HoleFadeTargets(content, bodies, flag),
                  clearness);
    const float brightness = HoleBrightness(sky);
    const APosition sun = sky.Sun;

    // The cup, the pin and its flag, waving and scaled as the course's flag is.
    if (HoleFinite(content.Pin)) {
        // The pin stands at the drawn ground's height, not at the one in the content, so it
        // neither floats nor sinks in.
        const APosition pin(content.Pin.x, ground->HeightAt(content.Pin.x, content.Pin.z), content.Pin.z);
        HoleGroundDisc(scene, ground, pin, CupRadius, 2.0f, kHoleCupColour);
        const float scale = std::clamp(std::isfinite(flag.Scale) ? flag.Scale : 1.0f, 0.1f, 100.0f);
        const float wave = std::isfinite(flag.Wave) ? flag.Wave : 0.0f;
        if (flag.PinIn) {
            const float height = kHolePinHeight * scale;
            const float perPixel = HoleInchesPerPixel(scene.Camera(), pin);
            // Half the pole's width, at least 1.2 pixels, so a far pin still shows some 2.4 pixels
            // wide.
            const float half = std::max(0.5f * scale, perPixel * 1.2f);
            const APosition forward = scene.Camera().Forward();
            APosition side = HoleNormalize(APosition(forward.z, 0.0f, -forward.x));
            if (std::hypot(forward.x, forward.z) < 1.0e-3f)
                side = APosition(1.0f, 0.0f, 0.0f);
            const APosition top(pin.x, pin.y + height, pin.z);
            scene.AddQuad(APosition(pin.x - side.x * half, pin.y, pin.z - side.z * half),
                          APosition(pin.x + side.x * half, pin.y, pin.z + side.z * half),
                          APosition(top.x + side.x * half, top.y, top.z + side.z * half),
                          APosition(top.x - side.x * half, top.y, top.z - side.z * half), ScenePinColour);
            // The flag: a cloth from the pin's top, downwind, in waves.
            const APosition along(std::sin(windDirection), 0.0f, std::cos(windDirection));
            // Level and at right angles to the wind: the direction in which the cloth swings.
            const APosition across(along.z, 0.0f, -along.x);
            const int pieces = 4;
            // The flag stays at least 10 by 7 pixels on the screen, however far off the pin is.
            const float flagWidth = std::max(kHoleFlagWidth * scale, perPixel * 10.0f);
            const float flagHeight = std::max(kHoleFlagHeight * scale, perPixel * 7.0f);
            for (int i = 0; i < pieces; ++i) {
                auto at = [&](int k, float drop) {
                    const float t = static_cast<float>(k) / static_cast<float>(pieces);
                    // The swing grows with the distance from the pole: none where the cloth is
                    // fastened, up to 8 hundredths of its width at the free end.
                    const float ripple = std::sin(wave + t * 5.0f) * flagWidth * 0.08f * t;
                    return APosition(top.x + along.x * flagWidth * t + across.x * ripple, top.y - drop,
                                     top.z + along.z * flagWidth * t + across.z * ripple);
                };
                // Every second piece is darker, which shows the folds.
                const COLORREF cloth = ShadeColour(SceneFlagColour, (i % 2 ? 0.86f : 1.0f) * brightness);
                scene.AddQuad(at(i, 0.0f), at(i + 1, 0.0f), at(i + 1, flagHeight), at(i, flagHeight), cloth);
            }
        }
    }

    // The last shot's flight, as a line in the air.
    if (content.Trace.size() >= 2) {
        std::vector<APosition> points;
        const std::size_t count = content.Trace.size();
        // Rounded up, so the points taken stay within the limit: with a limit of 100, 250 points
        // are taken by threes, which makes 84.
        const std::size_t step = (count + MaxSceneTracePoints - 1) / MaxSceneTracePoints;
        for (std::size_t i = 0; i < count; i += step)
            if (HoleFinite(content.Trace[i]))
                points.push_back(content.Trace[i]);
        // Adds the end of the flight when the steps passed over it, so the line reaches the point
        // where the ball came down or is now.
        if ((count - 1) % step != 0 && HoleFinite(content.Trace.back()))
            points.push_back(content.Trace.back());
        HoleRibbon(scene, points, 2.0f, 1.0f, SceneTraceColour, false);
    }

    // The aim line on the ground, to the club's distance.
    if (content.ShowAim && HoleFinite(content.AimFrom) && std::isfinite(content.AimHeading) &&
        std::isfinite(content.AimDistance) && content.AimDistance > 0.0f) {
        const float distance = std::min(content.AimDistance, 500.0f * kHoleYd);
        // Pieces of about four yards, 50 for 200 yards, so the line bends with the ground; at the
        // 500 yards it is held to there are 125.
        const int pieces = std::clamp(static_cast<int>(distance / (4.0f * kHoleYd)), 1, 128);
        std::vector<APosition> points;
        for (int i = 0; i <= pieces; ++i) {
            const float d = distance * static_cast<float>(i) / static_cast<float>(pieces);
            const float x = content.AimFrom.x + std::sin(content.AimHeading) * d;
            const float z = content.AimFrom.z + std::cos(content.AimHeading) * d;
            // One inch over the ground, so that the line does not lie in the same plane as the
            // cells under it.
            points.emplace_back(x, ground->HeightAt(x, z) + 1.0f, z);
        }
        HoleRibbon(scene, points, 2.5f, 4.0f, SceneAimColour, true);
        HoleGroundDisc(scene, ground, points.back(), 1.0f * kHoleYd, 5.0f, SceneAimColour);
    }

    // The green grid: lines a yard apart across the green, lying on its slopes, each piece
    // shaded by the green's height there (lighter higher, darker lower) so the grid reads the break.
    if (content.ShowGrid && HoleFinite(content.Hole->GreenCentre) && std::isfinite(content.Hole->GreenRadius) &&
        content.Hole->GreenRadius > 0.0f) {
        const APosition& green = content.Hole->GreenCentre;
        std::vector<APosition> line;
        std::vector<COLORREF> shades;
        const float radius = std::min(content.Hole->GreenRadius, 60.0f * kHoleYd);
        // The lines run from -steps to steps through the centre: with a radius of 30 yards and a
        // spacing of one there are 61 each way.
        const int steps = static_cast<int>(radius / SceneGridSpacing);
        for (int i = -steps; i <= steps; ++i) {
            const float offset = static_cast<float>(i) * SceneGridSpacing;
            // Half the length of the line inside the circle: 18 yards from the centre of a green
            // of 30 yards it is 24. Lines shorter than the spacing, at the very edge, are left
            // out.
            const float half = std::sqrt(std::max(radius * radius - offset * offset, 0.0f));
            if (half < SceneGridSpacing / 2.0f)
                continue;
            // First the line along x at this offset, then the one along z.
            for (int direction = 0; direction < 2; ++direction) {
                line.clear();
                shades.clear();
                const int pieces = std::max(2, static_cast<int>(2.0f * half / SceneGridSpacing));
                for (int k = 0; k <= pieces; ++k) {
                    const float t = -half + 2.0f * half * static_cast<float>(k) / static_cast<float>(pieces);
                    const float x = green.x + (direction == 0 ? t : offset), z = green.z + (direction == 0 ? offset : t);
                    line.emplace_back(x, ground->HeightAt(x, z) + 0.5f, z);
                    if (k > 0) {
                        const APosition& from = line[line.size() - 2];
                        // The colour is taken at the middle of the piece, so it stands for the
                        // ground between its two ends.
                        shades.push_back(SceneGridColourAt(*content.Hole, (from.x + x) * 0.5f, (from.z + z) * 0.5f));
                    }
                }
                HoleRibbon(scene, line, 1.0f, 1.0f, SceneGridColour, true, &shades);
            }
        }
    }

    // Each ball with its shadow and a marker over it; the focus golfer's marker lit.
    std::size_t golfers = 0;
    for (const SceneGolfer& golfer : content.Golfers) {
        if (++golfers > MaxSceneGolfers)
            break;
        if (!HoleFinite(golfer.Ball))
            continue;
        const APosition& ball = golfer.Ball;
        const float groundHeight = ground->HeightAt(ball.x, ball.z);
        // The ball is lifted by its radius to rest on the ground, and a height below the drawn
        // ground is raised to it first.
        const APosition centre(ball.x, std::max(ball.y, groundHeight) + kHoleBallRadius, ball.z);
        if (detail.Shadows || golfer.Flying) {
            // The shadow falls on the ground under the ball, away from the sun as it rises.
            const float rise = std::max(centre.y - groundHeight, 0.0f);
            const float flat = std::max(std::hypot(sun.x, sun.z), 1.0e-3f);
            // The shadow slides away as the ball rises: with the sun at 45 degrees, 100 inches up
            // put it 100 inches to the side, held to 60 yards. With the sun nearly down it stays
            // right below the ball. A ball in flight has a shadow even when the detail turns
            // shadows off.
            const float reach = sun.y > 0.05f ? std::min(rise * flat / sun.y, 60.0f * kHoleYd) : 0.0f;
            const float sx = ball.x - sun.x / flat * reach, sz = ball.z - sun.z / flat * reach;
            const APosition shadow(sx, ground->HeightAt(sx, sz), sz);
            const COLORREF under = ShadeColour(SceneColourOfLie(LieAt(*content.Hole, sx, sz)), 0.5f * brightness);
            HoleGroundDisc(scene, ground, shadow, kHoleBallRadius * 1.2f, 2.0f, under);
        }
        HoleFacingDisc(scene, centre, kHoleBallRadius, kHoleBallPixels, SceneBallColour, RGB(0xD8, 0xD8, 0xD8));
        if (!golfer.Flying) {
            // The marker: a triangle pointing down at the ball, a constant size on the screen.
            const float perPixel = HoleInchesPerPixel(scene.Camera(), centre);
            // No inches a pixel means that the ball is not on the screen, so there is no marker.
            // Otherwise sizes in pixels are turned into inches: at 2 inches a pixel the focus
            // marker's half width of 9 pixels is 18 inches.
            if (perPixel > 0.0f) {
                const float size = (golfer.Focus ? 9.0f : 6.0f) * perPixel;
                const float lift = 10.0f * perPixel;
                const APosition forward = scene.Camera().Forward();
                APosition side = HoleNormalize(APosition(forward.z, 0.0f, -forward.x));
                if (std::hypot(forward.x, forward.z) < 1.0e-3f)
                    side = APosition(1.0f, 0.0f, 0.0f);
                const APosition up = HoleNormalize(HoleCross(forward, side));
                const APosition tip(centre.x + up.x * lift, centre.y + up.y * lift, centre.z + up.z * lift);
                const APosition high(tip.x + up.x * size * 1.6f, tip.y + up.y * size * 1.6f, tip.z + up.z * size * 1.6f);
                scene.AddTriangle(tip, APosition(high.x - side.x * size, high.y, high.z - side.z * size),
                                  APosition(high.x + side.x * size, high.y, high.z + side.z * size),
                                  golfer.Focus ? SceneFocusMarkerColour : SceneMarkerColour);
            }
        }
    }

}

// The hole a round's frames are drawn on: a copy of the hole, and its ground made when a frame is
// first drawn (a frame nobody draws makes none). Shared by the frames of one hole.
class CHoleSceneGround {
public:
    CHoleSceneGround(const CCourseHole& hole, CCourse* course, const SceneSky& sky)
        : m_Hole(hole), m_Course(course), m_Sky(sky) {
        // The list holds this object's address so that CourseGoing can find it; that is why the
        // destructor takes it off again and why copying is ruled out.
        Live().push_back(this);
    }
    ~CHoleSceneGround() { Live().erase(std::remove(Live().begin(), Live().end(), this), Live().end()); }
    CHoleSceneGround(const CHoleSceneGround&) = delete;
    CHoleSceneGround& operator=(const CHoleSceneGround&) = delete;

    const CCourseHole& Hole() const { return m_Hole; }
    // The course's address counts too: the same hole on another course, or one whose course has
    // gone, gets a new ground.
    bool Matches(const CCourseHole& hole, CCourse* course, const SceneSky& sky) const {
        return course == m_Course && HoleMatches(m_Hole, m_Sky, hole, sky);
    }
    const CHoleGround& Ground() const {
        // Making the ground samples the whole grid and is put off until a frame needs it. By then
        // the course may have been set to null, which gives flat ground.
        if (!m_Ground)
            m_Ground = std::make_unique<CHoleGround>(m_Hole, m_Course, m_Sky);
        return *m_Ground;
    }
    std::size_t MemoryBytes() const { return sizeof(*this) + (m_Ground ? m_Ground->MemoryBytes() : 0); }
    // A course that goes: the grounds not yet made are made flat, never from a freed course.
    static void CourseGoing(const CCourse* course) {
        // A ground already made has its own heights and is not changed. Frames that still hold it
        // can go on being drawn.
        for (CHoleSceneGround* ground : Live())
            if (ground->m_Course == course)
                ground->m_Course = nullptr;
    }

private:
    static std::vector<CHoleSceneGround*>& Live() {
        // Never freed: frames kept in the drawing list until the process ends still take
        // themselves off it.
        static auto* live = new std::vector<CHoleSceneGround*>;
        return *live;
    }
    CCourseHole m_Hole;
    CCourse* m_Course = nullptr;
    SceneSky m_Sky;
    mutable std::unique_ptr<CHoleGround> m_Ground;
};

struct HoleSceneState {
    // The eager drawing's ground (DrawHoleScene3D).
    std::unique_ptr<CHoleGround> Ground;
    // The hole's address is compared first, then its contents, as another hole may come to lie at
    // the same address. It is never read through.
    const CCourseHole* Source = nullptr;
    // The round's hole.
    std::shared_ptr<CHoleSceneGround> RoundGround;
    const CCourseHole* RoundSource = nullptr;
    std::size_t LastTriangles = 0;
    // The round's last frame, given again while nothing it depends on changed (the scene is
    // asked for more than once a frame: by the drawing and by whoever looks at what is shown).
    bool HasFrame = false;
    // What the last frame was made for: the game, player, frame counter, animator's serial, tick
    // and view must all be the same before it is given out again.
    int FrameGame = 0, FramePlayer = 0;
    std::uint64_t FramePresented = 0, FrameSerial = 0;
    DWORD FrameTick = 0;
    CMatrix4 FrameView;
    std::shared_ptr<const std::vector<DrawItem>> FrameItems;
    // The flag waves while the view moves or a ball flies, and holds still otherwise.
    bool HasWave = false;
    float Wave = 0.0f;
    CMatrix4 WaveView;
    // The trees' fading, eased from frame to frame, on the ground of that serial.
    CTreeFadeFrames Fade;
    std::uint64_t FadeGround = 0;
    std::vector<BYTE> FadeClearness; // the last frame painted
};

HoleSceneState& HoleState() {
    static HoleSceneState state;
    return state;
}

// The ground of the hole, made again when the hole or the light changed.
const CHoleGround* HoleGroundFor(const CCourseHole& hole, CCourse* course, const SceneSky& sky) {
    HoleSceneState& state = HoleState();
    // The kept ground serves while the address, the hole and the light are the same, so drawing
    // the same hole frame after frame does not sample the course again.
    if (!state.Ground || state.Source != &hole || !state.Ground->Matches(hole, sky)) {
        state.Ground.reset(); // the last hole's ground goes first
        state.Ground = std::make_unique<CHoleGround>(hole, course, sky);
        state.Source = &hole;
    }
    return state.Ground.get();
}

// A round's frame, as it was when the frame was made; its triangles are made when first asked for.
class CRoundSceneCorners final : public platform::DrawCornerSource {
public:
    CRoundSceneCorners(std::shared_ptr<CHoleSceneGround> ground, const SceneContent& content, const CSceneCamera& camera,
                       const SceneSky& sky, const SceneDetail& detail, const HoleFlagLook& flag, float windDirection,
                       std::vector<golfer::PlacedBody> bodies)
        : m_Ground(std::move(ground)), m_Content(content), m_Camera(camera), m_Sky(sky), m_Detail(detail), m_Flag(flag),
          m_Wind(windDirection), m_Bodies(std::move(bodies)) {
        // Points the content at the ground's copy of the hole. The frame may be drawn long after
        // it was made, when the caller's hole may be gone, while the shared ground lives as long
        // as the frame does.
        m_Content.Hole = &m_Ground->Hole();
    }

    const std::vector<DrawVertex>& Corners() const override {
        if (m_Made)
            return m_Corners;
        // Set before the drawing starts: the corners are made once, and the trees' fading moves on
        // by one step and no more for this frame, however often they are asked for.
        m_Made = true;
        CSceneTriangles scene(m_Camera);
        const std::vector<BYTE>& clearness = EasedTreeClearness();
        // The hole goes in first, since the still part can only be taken from the copy while the
        // scene is empty. The golfers and the further drawers add to it.
        DrawHoleThings(scene, m_Content, &m_Ground->Ground(), m_Flag, m_Sky, m_Detail, m_Wind, &m_Bodies, &clearness);
        golfer::AddPlacedBodies(m_Bodies, scene);
        RunSceneDrawers(scene);
        HoleState().LastTriangles = scene.GetTriangleCount();
        std::vector<DrawItem> items;
        scene.AppendTo(items);
        // The first item alone is kept; when the scene has nothing to draw, the corners stay
        // empty.
        if (!items.empty())
            m_Corners = std::move(items.front().Vertices);
        return m_Corners;
    }

    bool SameCorners(const platform::DrawCornerSource& other) const override {
        // True means that a picture already painted can stand for this frame. It compares what the
        // two were made from, so neither has to be drawn; only against a source of another kind
        // are the corners themselves made. Anything new that Corners uses must be compared here
        // too, or its changes would not reach the screen.
        const auto* o = dynamic_cast<const CRoundSceneCorners*>(&other);
        if (!o)
            return Corners() == other.Corners();
        const SceneContent& a = m_Content;
        const SceneContent& b = o->m_Content;
        // The same ground object stands for the same hole, course and height grid, so those are
        // not compared further.
        if (m_Ground != o->m_Ground || std::memcmp(&m_Camera.ViewProjection(), &o->m_Camera.ViewProjection(), sizeof(CMatrix4)) != 0 ||
            m_Camera.Screen().cx != o->m_Camera.Screen().cx || m_Camera.Screen().cy != o->m_Camera.Screen().cy ||
            !(m_Flag == o->m_Flag) || std::memcmp(&m_Wind, &o->m_Wind, sizeof(float)) != 0)
            return false;
        // While the trees' fading eases, each frame painted takes it a step on.
        if (!HoleState().Fade.Settled())
            return false;
        if (m_Detail.Richness != o->m_Detail.Richness || m_Detail.NearCell != o->m_Detail.NearCell ||
            m_Detail.DrawDistance != o->m_Detail.DrawDistance || m_Detail.Trees != o->m_Detail.Trees ||
            m_Detail.Shadows != o->m_Detail.Shadows || m_Sky.Zenith != o->m_Sky.Zenith || m_Sky.Horizon != o->m_Sky.Horizon ||
            m_Sky.FarGround != o->m_Sky.FarGround || !HoleSamePosition(m_Sky.Sun, o->m_Sky.Sun) ||
            m_Sky.Ambient != o->m_Sky.Ambient || m_Sky.Sunlight != o->m_Sky.Sunlight)
            return false;
        if (a.ViewTarget.has_value() != b.ViewTarget.has_value() ||
            (a.ViewTarget && !HoleSamePosition(*a.ViewTarget, *b.ViewTarget)))
            return false;
        // The aim's place, heading and distance count only while the aim is shown; otherwise they
        // change nothing in the picture.
        if (!HoleSamePosition(a.Pin, b.Pin) || a.ShowAim != b.ShowAim || a.ShowGrid != b.ShowGrid ||
            (a.ShowAim && (!HoleSamePosition(a.AimFrom, b.AimFrom) || !HoleSameFloats(&a.AimHeading, &b.AimHeading, 1) ||
                           !HoleSameFloats(&a.AimDistance, &b.AimDistance, 1))) ||
            a.Golfers.size() != b.Golfers.size() || a.Trace.size() != b.Trace.size() || m_Bodies.size() != o->m_Bodies.size())
            return false;
        // The sizes were found equal above, so one index serves both lists.
        for (std::size_t i = 0; i < a.Golfers.size(); ++i)
            if (!HoleSamePosition(a.Golfers[i].Ball, b.Golfers[i].Ball) || a.Golfers[i].Focus != b.Golfers[i].Focus ||
                a.Golfers[i].Flying != b.Golfers[i].Flying)
                return false;
        for (std::size_t i = 0; i < a.Trace.size(); ++i)
            if (!HoleSamePosition(a.Trace[i], b.Trace[i]))
                return false;
        for (std::size_t i = 0; i < m_Bodies.size(); ++i)
            if (!golfer::SamePlacedBody(m_Bodies[i], o->m_Bodies[i]))
                return false;
        return true;
    }

    const CSceneCamera& Camera() const { return m_Camera; }

private:
    // The trees' fading for this frame, a step on from the last frame painted.
    const std::vector<BYTE>& EasedTreeClearness() const {
        HoleSceneState& state = HoleState();
        const CHoleGround& ground = m_Ground->Ground();
        // The eased values are kept by the tree's place in the list, so they mean nothing on
        // another ground and start afresh there.
        if (state.FadeGround != ground.Serial()) {
            state.Fade.Reset();
            state.FadeGround = ground.Serial();
        }
        static std::vector<float> wanted, near, shown; // kept for their room
        std::vector<BYTE>& clearness = state.FadeClearness;
        // Three stages: the fading this view asks for, one step toward it from what was last
        // shown, and the result turned into the clearness that DrawTrees takes.
        ground.TreeOpacities(CTreeFade(m_Camera.Eye(), HoleFadeTargets(m_Content, &m_Bodies, m_Flag)), wanted, near);
        state.Fade.Advance(m_Camera.Eye(), wanted, near, shown);
        clearness.resize(shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            clearness[i] = CTreeFade::ClearnessFor(shown[i]);
        return clearness;
    }

    std::shared_ptr<CHoleSceneGround> m_Ground;
    SceneContent m_Content;
    CSceneCamera m_Camera;
    SceneSky m_Sky;
    SceneDetail m_Detail;
    HoleFlagLook m_Flag;
    float m_Wind = 0.0f;
    std::vector<golfer::PlacedBody> m_Bodies;
    mutable bool m_Made = false;
    mutable std::vector<DrawVertex> m_Corners;
};

} // namespace

// Draws a hole at once from a given camera, with its own ground kept apart from the round's. It
// passes no placed bodies and no eased clearness, so the trees fade for this view alone. False,
// without a hole, leaves the items as they were.
bool DrawHoleScene3D(const SceneContent& content, CCourse* course, const SceneSky& sky, const SceneDetail& detail,
                     const CSceneCamera& camera, std::vector<DrawItem>& items, float windDirection) {
    if (!content.Hole)
        return false;
    const CHoleGround* ground = HoleGroundFor(*content.Hole, course, sky);
    CSceneTriangles scene(camera);
    DrawHoleThings(scene, content, ground, HoleFlagOf(course), sky, detail, windDirection);
    RunSceneDrawers(scene);
    HoleState().LastTriangles = scene.GetTriangleCount();
    scene.AppendTo(items);
    return true;
}

// Gathers all that the round's frame depends on and wraps it in a single item whose triangles are
// made later, if anyone asks for them. Null means that there is no camera or nothing to show.
std::shared_ptr<const std::vector<DrawItem>> RoundScene3DItems(int gameId, int focusPlayer, const APosition* target) {
    HoleSceneState& state = HoleState();
    const std::optional<CSceneCamera> camera = CSceneCamera::FromRenderer();
    if (!camera) {
        state.HasFrame = false;
        return nullptr;
    }
    const std::uint64_t presented = platform::GetPresentedFrames(), serial = animator::GetDrawSerial();
    const DWORD tick = GetTickCount();
    if (state.HasFrame && state.FrameGame == gameId && state.FramePlayer == focusPlayer &&
        state.FramePresented == presented && state.FrameSerial == serial && state.FrameTick == tick &&
        std::memcmp(&state.FrameView, &camera->ViewProjection(), sizeof(CMatrix4)) == 0)
        return state.FrameItems;
    // Cleared before anything can fail, so an early return below never leaves an old frame marked
    // as good.
    state.HasFrame = false;
    SceneContent content;
    if (!GetSceneContent(gameId, focusPlayer, content))
        return nullptr;
    if (target)
        content.ViewTarget = *target;
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CGameManager* games = kernel ? kernel->GameManager() : nullptr;
    // A negative number asks for the current game. Without a game or its settings the scene is a
    // clear midday with no wind.
    CGolfGame* game = games ? games->GetGame(gameId >= 0 ? gameId : games->GetCurrentGameId()) : nullptr;
    CCourse* course = game ? game->Course() : nullptr;
    const CGameSettings* settings = game ? game->Settings() : nullptr;
    const SceneSky sky = SceneSkyFor(settings ? static_cast<int>(settings->TimeOfDay()) : 1,
                                     settings ? static_cast<int>(settings->WeatherSelection()) : 0);
    float windDirection = 0.0f, windSpeed = 0.0f;
    if (game)
        game->GetWind(windDirection, windSpeed);
    // Whether the grid is shown depends on where the ball lies, so a position with nothing but
    // that lie is put to the test; the grid is looked at only while there is an aim.
    if (content.ShowAim) {
        Position focusBall;
        focusBall.SetAttributes(content.FocusLie);
        content.ShowGrid = ColoredGrid::IsShown(focusBall);
    }
    // Replacing the shared ground only lets go of it here; frames made earlier keep theirs until
    // they are gone.
    if (!state.RoundGround || state.RoundSource != content.Hole || !state.RoundGround->Matches(*content.Hole, course, sky)) {
        state.RoundGround.reset();
        state.RoundGround = std::make_shared<CHoleSceneGround>(*content.Hole, course, sky);
        state.RoundSource = content.Hole;
    }
    // The flag waves while the view moves or a ball flies; else it holds, so that a turn that
    // waits shows no change.
    HoleFlagLook flag = HoleFlagOf(course);
    const bool flying = std::any_of(content.Golfers.begin(), content.Golfers.end(), [](const SceneGolfer& g) { return g.Flying; });
    // The phase is taken over on the first frame, while a ball flies and when the view has moved;
    // otherwise the last one is used again. SameCorners compares it, so a phase that ran on would
    // have a waiting scene painted again and again.
    if (!state.HasWave || flying || std::memcmp(&state.WaveView, &camera->ViewProjection(), sizeof(CMatrix4)) != 0)
        state.Wave = flag.Wave;
    state.HasWave = true;
    state.WaveView = camera->ViewProjection();
    flag.Wave = state.Wave;
    std::vector<golfer::PlacedBody> bodies;
    golfer::PlaceRoundGolfers(bodies);
    DrawItem item;
    item.Kind = platform::DrawItemKind::Triangles;
    // Nothing is drawn here. The source takes copies of the content, camera, sky and bodies and
    // shares the ground, so later changes in the game do not reach a frame already made.
    item.CornerSource = std::make_shared<CRoundSceneCorners>(state.RoundGround, content, *camera, sky, CurrentSceneDetail(),
                                                             flag, windDirection, std::move(bodies));
    state.HasFrame = true;
    state.FrameGame = gameId;
    state.FramePlayer = focusPlayer;
    state.FramePresented = presented;
    state.FrameSerial = serial;
    state.FrameTick = tick;
    state.FrameView = camera->ViewProjection();
    // The list is shared and cannot be changed, so the same one can be given to all who ask during
    // this frame.
    state.FrameItems = std::make_shared<const std::vector<DrawItem>>(1, std::move(item));
    return state.FrameItems;
}

// Adds the round's frame to the items; when there is none, they are left untouched.
bool DrawRoundScene3D(int gameId, int focusPlayer, std::vector<DrawItem>& items, const APosition* target) {
    const std::shared_ptr<const std::vector<DrawItem>> scene = RoundScene3DItems(gameId, focusPlayer, target);
    if (!scene)
        return false;
    items.insert(items.end(), scene->begin(), scene->end());
    return true;
}

// Finds the ground below a pixel in the renderer's present view. It needs a round scene to have
// been asked for before; if that ground was never drawn, it is made here, and the first call then
// takes longer.
bool RoundGroundUnder(float px, float py, APosition& ground) {
    const HoleSceneState& state = HoleState();
    const std::optional<CSceneCamera> camera = CSceneCamera::FromRenderer();
    if (!state.RoundGround || !camera)
        return false;
    return state.RoundGround->Ground().GroundUnder(*camera, px, py, ground);
}

// The count from whichever scene was drawn last, a round's frame or one drawn at once. A frame
// that is only prepared does not change it.
std::size_t GetLastSceneTriangles() { return HoleState().LastTriangles; }

// Filled when a round's frame is painted. The reference is to the kept list itself, so the next
// painted frame changes what it shows.
const std::vector<BYTE>& GetRoundTreeClearness() { return HoleState().FadeClearness; }

// The round's ground only; 0 while there is none. It does not build a ground just to measure it.
std::size_t GetRoundSceneMemory() {
    const HoleSceneState& state = HoleState();
    return state.RoundGround ? state.RoundGround->MemoryBytes() : 0;
}

// To be called before the course is deleted, since a ground not yet made would otherwise ask it
// for heights later.
void ForgetCourseScene(const CCourse* course) { CHoleSceneGround::CourseGoing(course); }

// Puts all that is kept back to its first state, so the next scene starts from nothing. Frames
// that others still hold share their ground and stay whole.
void ForgetHoleScene() {
    HoleSceneState& state = HoleState();
    state.HasFrame = false;
    state.FrameItems.reset();
    state.Ground.reset();
    state.Source = nullptr;
    state.RoundGround.reset();
    state.RoundSource = nullptr;
    state.LastTriangles = 0;
    state.HasWave = false;
    state.Fade.Reset();
    state.FadeGround = 0;
    state.FadeClearness.clear();
    HoleStill() = HoleStillPart{};
}

} // namespace engine
