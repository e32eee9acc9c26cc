// The hole from above as flat shapes, with the same geometry as the engine's lie.
#include "libs/engine/SceneDraw.h"

#include <algorithm>
#include <cmath>

#include "interfaces/Camera.h"
#include "interfaces/ColoredGrid.h"
#include "interfaces/CameraManager.h"
#include "interfaces/GameManager.h"
#include "interfaces/GolfBall.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Position.h"
#include "libs/engine/Clubs.h"
#include "libs/engine/GolfGame.h"
#include "libs/engine/SwingModel.h"
#include "platform/Clock.h"
#include "platform/Viewport.h"

namespace engine {

namespace {

using platform::DrawItem;
using platform::DrawItemKind;
using platform::DrawPoint;

// The area colours.
constexpr COLORREF kOutOfBoundsColour = RGB(0x34, 0x44, 0x2C);
constexpr COLORREF kRoughColour = RGB(0x3E, 0x7A, 0x34);
constexpr COLORREF kFairwayColour = RGB(0x62, 0xB0, 0x48);
constexpr COLORREF kTeeBoxColour = RGB(0x78, 0xC8, 0x5A);
constexpr COLORREF kFringeColour = RGB(0x84, 0xD2, 0x66);
constexpr COLORREF kGreenColour = RGB(0xA2, 0xEA, 0x82);
constexpr COLORREF kBunkerColour = RGB(0xE8, 0xD8, 0xA0);
constexpr COLORREF kWaterColour = RGB(0x32, 0x72, 0xC4);
constexpr COLORREF kOutlineColour = RGB(0x10, 0x14, 0x10);

// Screen points this far (in view sizes) from the view's centre are far off and left out.
constexpr float kFarOffViews = 16.0f;
// How fast the view catches up with its target: the share left after this many milliseconds
// is 1/e.
constexpr float kFollowRestDistance = 1.0f; // inches
constexpr float kFollowMilliseconds = 250.0f;
// The least pixel size of the things on the hole.
constexpr float kBallPixels = 4.0f;
constexpr float kFlagPoleHeight = 28.0f;

bool Finite(const APosition& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Adds items up to the scene's bound.
class CSceneItems {
public:
    explicit CSceneItems(std::vector<DrawItem>& items) : m_Items(items), m_Start(items.size()) {}

    bool Full() const { return m_Items.size() - m_Start >= MaxSceneItems; }

    void Shape(DrawItemKind kind, std::vector<DrawPoint> points, COLORREF colour, float size = 0.0f) {
        if (Full())
            return;
        DrawItem item;
        item.Kind = kind;
        item.Fill = colour;
        item.Points = std::move(points);
        if (kind == DrawItemKind::Circle)
            item.Radius = size;
        else if (kind == DrawItemKind::Line)
            item.Width = size;
        if (platform::IsDrawableShape(item))
            m_Items.push_back(std::move(item));
    }
    void Circle(const DrawPoint& centre, float radius, COLORREF colour) {
        Shape(DrawItemKind::Circle, {centre}, colour, radius);
    }
    void Fill(const RECT& rect, COLORREF colour) {
        if (Full())
            return;
        DrawItem item;
        item.Kind = DrawItemKind::Rectangle;
        item.Rect = rect;
        item.Fill = colour;
        m_Items.push_back(std::move(item));
    }

private:
    std::vector<DrawItem>& m_Items;
    std::size_t m_Start;
};

// A band about a chain of ground points, as the lie measures it (the distance to the nearest
// segment): a wide line with round ends. Nothing when a point cannot be drawn.
void Band(CSceneItems& out, const CSceneProjection& projection, const std::vector<APosition>& chain, float halfWidth,
          COLORREF colour) {
    std::vector<DrawPoint> points;
    for (const APosition& p : chain) {
        DrawPoint pixel;
        if (!projection.ToScreen(p, pixel))
            return;
        points.push_back(pixel);
    }
    if (points.empty())
        return;
    const float radius = halfWidth * projection.Scale();
    if (points.size() > 1)
        out.Shape(DrawItemKind::Line, points, colour, 2.0f * radius);
    out.Circle(points.front(), radius, colour);
    if (points.size() > 1)
        out.Circle(points.back(), radius, colour);
}

void Disc(CSceneItems& out, const CSceneProjection& projection, const APosition& centre, float radius, COLORREF colour) {
    DrawPoint pixel;
    if (projection.ToScreen(centre, pixel))
        out.Circle(pixel, radius * projection.Scale(), colour);
}

} // namespace

COLORREF SceneColourOfLie(DWORD lie) {
    if (lie & Lie_InWater)
        return kWaterColour;
    if (lie & Lie_InBunker)
        return kBunkerColour;
    if (lie & Lie_OnGreen)
        return kGreenColour;
    if (lie & Lie_OnFringe)
        return kFringeColour;
    if (lie & Lie_InFairway)
        return kFairwayColour;
    if (lie & Lie_OnTeeBox)
        return kTeeBoxColour;
    if (lie & Lie_OutOfBounds)
        return kOutOfBoundsColour;
    return kRoughColour;
}

// ---------------------------------------------------------------------------------------
// Projection

namespace {

// The hole's axis: from its back tee (the start of the line of play) to the green's centre.
void HoleAxis(const CCourseHole& hole, APosition& tee, float& axisX, float& axisZ, float& length) {
    const std::vector<APosition> line = LineOfPlay(hole);
    tee = line.empty() ? hole.GreenCentre : line.front();
    const float dx = hole.GreenCentre.x - tee.x, dz = hole.GreenCentre.z - tee.z;
    length = std::hypot(dx, dz);
    if (std::isfinite(length) && length > 1.0f) {
        axisX = dx / length;
        axisZ = dz / length;
    } else {
        axisX = 0.0f;
        axisZ = 1.0f;
        length = 0.0f;
    }
}

} // namespace

APosition CSceneProjection::KeepWithinHole(const CCourseHole& hole, const APosition& point) {
    APosition tee;
    float ax = 0.0f, az = 1.0f, length = 0.0f;
    HoleAxis(hole, tee, ax, az, length);
    if (!std::isfinite(point.x) || !std::isfinite(point.z))
        return APosition(tee.x + ax * length / 2, hole.GreenCentre.y, tee.z + az * length / 2);
    const float dx = point.x - tee.x, dz = point.z - tee.z;
    const float along = std::clamp(dx * ax + dz * az, 0.0f, length);
    const float across = std::clamp(dx * az - dz * ax, -OutOfBoundsDistance, OutOfBoundsDistance);
    return APosition(tee.x + ax * along + az * across, point.y, tee.z + az * along - ax * across);
}

CSceneProjection::CSceneProjection(const CCourseHole& hole, const RECT& view, const APosition& centre) : m_View(view) {
    APosition tee;
    float length = 0.0f;
    HoleAxis(hole, tee, m_AxisX, m_AxisZ, length);
    m_RightX = m_AxisZ;
    m_RightZ = -m_AxisX;
    // The length from tee to green and the green beyond it fit the height, with a little room.
    const float height = static_cast<float>(std::max<LONG>(view.bottom - view.top, 1));
    const float span = std::max(length + 2.0f * (hole.GreenRadius + FringeWidth), 50.0f * InchesPerYard);
    m_Scale = height * 0.9f / span;
    m_Centre = KeepWithinHole(hole, centre);
}

bool CSceneProjection::ToScreen(float x, float z, DrawPoint& out) const {
    if (!std::isfinite(x) || !std::isfinite(z))
        return false;
    const float dx = x - m_Centre.x, dz = z - m_Centre.z;
    const float along = dx * m_AxisX + dz * m_AxisZ;
    const float across = dx * m_RightX + dz * m_RightZ;
    const float width = static_cast<float>(m_View.right - m_View.left);
    const float height = static_cast<float>(m_View.bottom - m_View.top);
    const float px = across * m_Scale, py = -along * m_Scale;
    const float limit = kFarOffViews * std::max(width, height);
    if (!(std::fabs(px) <= limit) || !(std::fabs(py) <= limit))
        return false;
    out.X = static_cast<float>(m_View.left) + width / 2.0f + px;
    out.Y = static_cast<float>(m_View.top) + height / 2.0f + py;
    return true;
}

void CSceneProjection::ToWorld(float px, float py, float& x, float& z) const {
    const float width = static_cast<float>(m_View.right - m_View.left);
    const float height = static_cast<float>(m_View.bottom - m_View.top);
    const float across = (px - static_cast<float>(m_View.left) - width / 2.0f) / m_Scale;
    const float along = -(py - static_cast<float>(m_View.top) - height / 2.0f) / m_Scale;
    x = m_Centre.x + across * m_RightX + along * m_AxisX;
    z = m_Centre.z + across * m_RightZ + along * m_AxisZ;
}

// ---------------------------------------------------------------------------------------
// Drawing

namespace {
void GreenGridLines(CSceneItems& out, const CCourseHole& hole, const CSceneProjection& projection);
} // namespace

void DrawScene(const SceneContent& content, const CSceneProjection& projection, std::vector<DrawItem>& items) {
    if (!content.Hole)
        return;
    const CCourseHole& hole = *content.Hole;
    CSceneItems out(items);

    // Areas, each over the ones the lie tests after it: out of bounds under everything, then
    // rough along the line of play, tee boxes, fairway, fringe, green and the hazards (the first
    // hazard the lie finds on top).
    if (content.FillView)
        out.Fill(projection.View(), kOutOfBoundsColour);
    Band(out, projection, LineOfPlay(hole), OutOfBoundsDistance, kRoughColour);
    for (const CourseTee& tee : hole.Tees)
        Disc(out, projection, tee.Position, TeeBoxRadius, kTeeBoxColour);
    if (!hole.Fairway.empty())
        Band(out, projection, hole.Fairway, hole.FairwayWidth / 2, kFairwayColour);
    Disc(out, projection, hole.GreenCentre, hole.GreenRadius + FringeWidth, kFringeColour);
    Disc(out, projection, hole.GreenCentre, hole.GreenRadius, kGreenColour);
    for (auto it = hole.Hazards.rbegin(); it != hole.Hazards.rend(); ++it)
        Disc(out, projection, it->Centre, it->Radius, it->Kind == CourseHazard_Water ? kWaterColour : kBunkerColour);

    if (content.ShowGrid)
        GreenGridLines(out, hole, projection);

    // The last shot's flight, cut to its bound by taking evenly spaced points.
    if (content.Trace.size() >= 2) {
        std::vector<DrawPoint> points;
        const std::size_t count = content.Trace.size();
        const std::size_t step = (count + MaxSceneTracePoints - 1) / MaxSceneTracePoints;
        for (std::size_t i = 0; i < count; i += step) {
            DrawPoint pixel;
            if (projection.ToScreen(content.Trace[i], pixel))
                points.push_back(pixel);
        }
        DrawPoint last;
        if ((count - 1) % step != 0 && projection.ToScreen(content.Trace.back(), last))
            points.push_back(last);
        if (points.size() >= 2)
            out.Shape(DrawItemKind::Line, std::move(points), SceneTraceColour, 2.0f);
    }

    // The aim line: from the ball along the aim, the chosen club's distance.
    if (content.ShowAim && std::isfinite(content.AimHeading) && std::isfinite(content.AimDistance) &&
        content.AimDistance > 0.0f) {
        const APosition end(content.AimFrom.x + std::sin(content.AimHeading) * content.AimDistance, content.AimFrom.y,
                            content.AimFrom.z + std::cos(content.AimHeading) * content.AimDistance);
        DrawPoint a, b;
        if (projection.ToScreen(content.AimFrom, a) && projection.ToScreen(end, b))
            out.Shape(DrawItemKind::Line, {a, b}, SceneAimColour, 2.0f);
    }

    // The pin: the cup, the flagstick and its flag.
    DrawPoint pin;
    if (projection.ToScreen(content.Pin, pin)) {
        out.Circle(pin, std::max(CupRadius * projection.Scale(), 2.5f), kOutlineColour);
        const DrawPoint top{pin.X, pin.Y - kFlagPoleHeight};
        out.Shape(DrawItemKind::Line, {pin, top}, ScenePinColour, 2.0f);
        out.Shape(DrawItemKind::Polygon, {top, DrawPoint{top.X + 14.0f, top.Y + 5.0f}, DrawPoint{top.X, top.Y + 10.0f}},
                  SceneFlagColour);
    }

    // Each golfer's ball with a marker over it; the focus golfer's marker is larger and lit.
    std::size_t golfers = 0;
    for (const SceneGolfer& golfer : content.Golfers) {
        if (++golfers > MaxSceneGolfers)
            break;
        DrawPoint ball;
        if (!projection.ToScreen(golfer.Ball, ball))
            continue;
        const float size = golfer.Focus ? 9.0f : 6.0f;
        const float lift = kBallPixels + 4.0f;
        out.Shape(DrawItemKind::Polygon,
                  {DrawPoint{ball.X - size, ball.Y - lift - 1.6f * size}, DrawPoint{ball.X + size, ball.Y - lift - 1.6f * size},
                   DrawPoint{ball.X, ball.Y - lift}},
                  golfer.Focus ? SceneFocusMarkerColour : SceneMarkerColour);
        out.Circle(ball, kBallPixels + 1.0f, kOutlineColour);
        out.Circle(ball, kBallPixels, SceneBallColour);
    }
}

COLORREF SceneGridColourAt(const CCourseHole& hole, float x, float z) {
    const float relief = hole.GreenRelief(x, z);
    const float shade = std::isfinite(relief) ? std::clamp(relief / SceneGridReliefRange, -1.0f, 1.0f) : 0.0f;
    auto channel = [shade](COLORREF value) {
        const float target = shade >= 0.0f ? 255.0f : 0.0f;
        const float v = static_cast<float>(value);
        return static_cast<BYTE>(std::lround(v + (target - v) * std::fabs(shade) * 0.6f));
    };
    return RGB(channel(SceneGridColour & 0xFF), channel((SceneGridColour >> 8) & 0xFF), channel((SceneGridColour >> 16) & 0xFF));
}

namespace {
// The grid's lines, within the scene's bound.
void GreenGridLines(CSceneItems& out, const CCourseHole& hole, const CSceneProjection& projection) {
    DrawPoint centre;
    const float scale = projection.Scale();
    if (!projection.ToScreen(hole.GreenCentre, centre) || !std::isfinite(hole.GreenRadius) || hole.GreenRadius <= 0.0f ||
        !(scale > 0.0f))
        return;
    const float radius = hole.GreenRadius * scale;
    const float spacing = std::max(SceneGridSpacing * scale, SceneGridMinPixels);
    // Only a green that shows on the view.
    const RECT& view = projection.View();
    if (centre.X + radius < view.left || centre.X - radius > view.right || centre.Y + radius < view.top ||
        centre.Y - radius > view.bottom)
        return;
    // Each line in pieces a grid square long, shaded by the green's slope under it.
    auto piece = [&](DrawPoint a, DrawPoint b) {
        float x = 0.0f, z = 0.0f;
        projection.ToWorld((a.X + b.X) * 0.5f, (a.Y + b.Y) * 0.5f, x, z);
        out.Shape(DrawItemKind::Line, {a, b}, SceneGridColourAt(hole, x, z), 1.0f);
    };
    auto line = [&](DrawPoint from, DrawPoint to) {
        const float length = std::hypot(to.X - from.X, to.Y - from.Y);
        const int pieces = std::max(1, static_cast<int>(std::ceil(length / spacing)));
        for (int p = 0; p < pieces; ++p) {
            const float t0 = static_cast<float>(p) / pieces, t1 = static_cast<float>(p + 1) / pieces;
            piece(DrawPoint{from.X + (to.X - from.X) * t0, from.Y + (to.Y - from.Y) * t0},
                  DrawPoint{from.X + (to.X - from.X) * t1, from.Y + (to.Y - from.Y) * t1});
        }
    };
    const int steps = static_cast<int>(radius / spacing);
    for (int i = -steps; i <= steps; ++i) {
        const float offset = static_cast<float>(i) * spacing;
        const float half = std::sqrt(std::max(radius * radius - offset * offset, 0.0f));
        if (half < 1.0f)
            continue;
        // Across the view, then along it.
        line(DrawPoint{centre.X - half, centre.Y + offset}, DrawPoint{centre.X + half, centre.Y + offset});
        line(DrawPoint{centre.X + offset, centre.Y - half}, DrawPoint{centre.X + offset, centre.Y + half});
    }
}
} // namespace

void DrawGreenGrid(const CCourseHole& hole, const CSceneProjection& projection, std::vector<DrawItem>& items) {
    CSceneItems out(items);
    GreenGridLines(out, hole, projection);
}

// ---------------------------------------------------------------------------------------
// The engine's game

bool CSceneFollower::BallJumped(const APosition& ball) {
    const bool jumped = m_HasBall && GroundDistance(m_Ball, ball) > JumpDistance;
    m_Ball = ball;
    m_HasBall = true;
    return jumped;
}

bool GetSceneContent(int gameId, int focusPlayer, SceneContent& content) {
    content = SceneContent();
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CGameManager* games = kernel ? kernel->GameManager() : nullptr;
    CGolfGame* game = games ? games->GetGame(gameId >= 0 ? gameId : games->GetCurrentGameId()) : nullptr;
    if (!game || !game->IsStarted() || !game->Course())
        return false;
    const CCourseHole* hole = game->GetLayout(game->GetHoleNumber());
    if (!hole)
        return false;
    content.Hole = hole;
    content.Pin = game->PinPosition();
    const int focus = focusPlayer >= 0 && focusPlayer < game->GetNumPlayers() ? focusPlayer : game->NextToPlay();

    // The last shot: the ball launched last, while it flies or where its flight left it.
    CGolfBall* lastShot = nullptr;
    for (int i = 0; i < game->GetNumPlayers(); ++i) {
        CGameGolfer* golfer = game->GetGolfer(i);
        if (!golfer || !golfer->Ball || golfer->PickedUp)
            continue;
        CGolfBall* ball = golfer->Ball.get();
        const Position at = ball->GetPosition();
        content.Golfers.push_back(SceneGolfer{at.GetLocation(), i == focus, ball->IsInFlight()});
        if (!ball->GetFlight()->BallFlightPath()->empty() &&
            (!lastShot || static_cast<int>(ball->GetLaunchTick() - lastShot->GetLaunchTick()) > 0))
            lastShot = ball;
        if (i == focus && !ball->IsInFlight() && golfer->State != CGameGolfer::Hole_Done && golfer->Player) {
            CPlayer* player = golfer->Player;
            int club = player->GetLastClub();
            if (!CarriesClub(player, club)) {
                float windDirection = 0.0f, windSpeed = 0.0f;
                game->GetWind(windDirection, windSpeed);
                club = PlanShot(*hole, game->Course(), content.Pin, player, at, windDirection, windSpeed).Club;
            }
            content.ShowAim = true;
            content.FocusLie = at.m_LieFlags;
            content.AimFrom = at.GetLocation();
            content.AimHeading = player->AimAngle();
            content.AimDistance = FullCarry(player, club);
        }
    }
    if (lastShot) {
        const std::vector<BallFIFOEntry>& path = *lastShot->GetFlight()->BallFlightPath();
        const bool flying = lastShot->IsInFlight();
        const float elapsed = lastShot->FlightElapsed();
        const APosition rest = lastShot->GetPosition().GetLocation();
        // A ball moved since (to the next tee, or dropped) no longer shows its flight.
        const float endX = path.back().X, endZ = path.back().Z;
        if (flying || GroundDistance(rest, APosition(endX, 0.0f, endZ)) <= InchesPerYard) {
            for (const BallFIFOEntry& point : path) {
                // Copies: the path's records are packed.
                const float time = point.Time, x = point.X, y = point.Y, z = point.Z;
                if (flying && time > elapsed)
                    break;
                content.Trace.push_back(APosition(x, y, z));
            }
            if (flying)
                content.Trace.push_back(rest);
        }
    }
    return true;
}

APosition CSceneFollower::Follow(const CCourseHole& hole, const APosition& target, bool jump) {
    const DWORD now = GetTickCount();
    const APosition goal = CSceneProjection::KeepWithinHole(hole, target);
    if (jump || m_Hole != &hole || !Finite(m_Centre)) {
        m_Hole = &hole;
        m_Centre = goal;
        m_Tick = now;
        return m_Centre;
    }
    const float elapsed = static_cast<float>(now - m_Tick);
    m_Tick = now;
    const float share = 1.0f - std::exp(-elapsed / kFollowMilliseconds);
    m_Centre = APosition(m_Centre.x + (goal.x - m_Centre.x) * share, goal.y, m_Centre.z + (goal.z - m_Centre.z) * share);
    // Within an inch (a small part of a pixel) the view is there: it comes to rest rather than
    // creep on, so a still scene draws the same frame.
    if (std::fabs(goal.x - m_Centre.x) < kFollowRestDistance && std::fabs(goal.z - m_Centre.z) < kFollowRestDistance)
        m_Centre = goal;
    return m_Centre;
}

bool DrawScene(int gameId, int focusPlayer, const APosition* target, CSceneFollower& follower,
               std::vector<DrawItem>& items) {
    SceneContent content;
    if (!GetSceneContent(gameId, focusPlayer, content)) {
        follower.Reset();
        return false;
    }
    // Without a target: the focus golfer's ball while it flies, else the middle of the ball and
    // the pin (the hole's length fits the screen, so both are in view).
    // With a target (what the camera looks at) the view stands between it and the pin, so the
    // pin stays in view, and on the target itself while the ball flies.
    APosition goal = content.Hole->GreenCentre;
    bool jump = false, flying = false;
    for (const SceneGolfer& golfer : content.Golfers) {
        if (!golfer.Focus || !Finite(golfer.Ball))
            continue;
        jump = follower.BallJumped(golfer.Ball);
        flying = golfer.Flying;
        goal = golfer.Flying || !Finite(content.Pin)
                   ? golfer.Ball
                   : APosition((golfer.Ball.x + content.Pin.x) / 2, golfer.Ball.y, (golfer.Ball.z + content.Pin.z) / 2);
    }
    if (target && Finite(*target))
        goal = flying || !Finite(content.Pin)
                   ? *target
                   : APosition((target->x + content.Pin.x) / 2, target->y, (target->z + content.Pin.z) / 2);
    const APosition centre = follower.Follow(*content.Hole, goal, jump);
    const RECT view{0, 0, platform::kDesignScreenSize.cx, platform::kDesignScreenSize.cy};
    if (content.ShowAim) {
        Position focusBall;
        focusBall.SetAttributes(content.FocusLie);
        content.ShowGrid = ColoredGrid::IsShown(focusBall);
    }
    DrawScene(content, CSceneProjection(*content.Hole, view, centre), items);
    return true;
}

std::optional<CSceneProjection> GetRoundViewProjection() {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CCameraManager* cameras = kernel ? kernel->CameraManager() : nullptr;
    Camera* camera = cameras ? cameras->GetCamera(0) : nullptr;
    CGameManager* games = kernel ? kernel->GameManager() : nullptr;
    APosition centre;
    if (!camera || !games || !camera->GetSceneCentre(centre))
        return std::nullopt;
    const int gameId = camera->GetFollowingGame();
    CGolfGame* game = games->GetGame(gameId >= 0 ? gameId : games->GetCurrentGameId());
    const CCourseHole* hole = game && game->IsStarted() && game->Course() ? game->GetLayout(game->GetHoleNumber()) : nullptr;
    if (!hole)
        return std::nullopt;
    const RECT view{0, 0, platform::kDesignScreenSize.cx, platform::kDesignScreenSize.cy};
    return CSceneProjection(*hole, view, centre);
}

} // namespace engine
