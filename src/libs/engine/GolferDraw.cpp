// The golfers drawn: posed by their motions, skinned, placed and added to the round's scene;
// the fixed-camera views of a golfer.
#include "libs/engine/GolferDraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "interfaces/Animator.h"
#include "interfaces/CameraManager.h"
#include "interfaces/Camera.h"
#include "interfaces/GameManager.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/PlayerRecords.h"
#include "libs/engine/GolfGame.h"
#include "libs/engine/SwingModel.h"
#include "platform/Clock.h"

namespace engine::golfer {
namespace {

constexpr float GolferDrawPi = std::numbers::pi_v<float>;
// Bytes of the look in the body record.
constexpr int LookHeightByte = 0, LookBuildByte = 1, LookColourByte = 2, LookFlagsByte = 17;
constexpr BYTE LookHasColours = 0x01, LookHasPieces = 0x02;
constexpr Part LookColourParts[] = {PartSkin, PartHair, PartShirt, PartTrousers, PartCap};
// The worn pieces (a 32-bit mask, low byte first) and the accessories' colour, when byte 17 has bit 1.
constexpr int LookPiecesByte = 18, LookAccessoryByte = 22;
// The others of the group keep this far from the golfer who plays (inches), and stand there.
constexpr float AsideRadius = 6.0f * 36.0f;
// When the round's scene last drew the golfers.
DWORD s_GolfersDrawnTick = 0;
bool s_GolfersDrawn = false;

float GolferDrawHeading(const APosition& from, const APosition& to, float otherwise) {
    const float dx = to.x - from.x, dz = to.z - from.z;
    if (!std::isfinite(dx) || !std::isfinite(dz) || dx * dx + dz * dz < 1.0f)
        return otherwise;
    return std::atan2(dx, dz);
}

} // namespace

Look LookOf(const tagGolferBody& record, bool male, bool leftHanded) {
    Look look = DefaultLook(male);
    look.LeftHanded = leftHanded;
    const auto step = [&](int byte) {
        return std::clamp(static_cast<float>(static_cast<signed char>(record.Engine[byte])), -50.0f, 50.0f);
    };
    look.Height *= 1.0f + step(LookHeightByte) / 400.0f;
    look.Build = 1.0f + step(LookBuildByte) / 250.0f;
    if (record.Engine[LookFlagsByte] & LookHasColours) {
        int byte = LookColourByte;
        for (Part part : LookColourParts) {
            look.Colours[part] = RGB(record.Engine[byte], record.Engine[byte + 1], record.Engine[byte + 2]);
            byte += 3;
        }
    }
    if (record.Engine[LookFlagsByte] & LookHasPieces) {
        std::uint32_t pieces = 0;
        for (int i = 0; i < 4; ++i)
            pieces |= static_cast<std::uint32_t>(record.Engine[LookPiecesByte + i]) << (8 * i);
        look.Pieces = pieces & ((1u << PieceCount) - 1u);
        const BYTE* a = record.Engine + LookAccessoryByte;
        look.Colours[PartAccessory] = RGB(a[0], a[1], a[2]);
    }
    return look;
}

Look LookOfBody(const BodyC& body) { return LookOf(body.GetLook(), body.IsMale(), body.IsLeftHanded()); }

void PutLook(const Look& look, tagGolferBody& record) {
    const float standard = DefaultLook(look.Male).Height;
    const auto step = [](float v) { return static_cast<BYTE>(static_cast<signed char>(std::clamp(std::lround(v), -50L, 50L))); };
    record.Engine[LookHeightByte] = step((look.Height / standard - 1.0f) * 400.0f);
    record.Engine[LookBuildByte] = step((look.Build - 1.0f) * 250.0f);
    int byte = LookColourByte;
    for (Part part : LookColourParts) {
        record.Engine[byte] = platform::RedOf(look.Colours[part]);
        record.Engine[byte + 1] = platform::GreenOf(look.Colours[part]);
        record.Engine[byte + 2] = platform::BlueOf(look.Colours[part]);
        byte += 3;
    }
    for (int i = 0; i < 4; ++i)
        record.Engine[LookPiecesByte + i] = static_cast<BYTE>(look.Pieces >> (8 * i));
    record.Engine[LookAccessoryByte] = platform::RedOf(look.Colours[PartAccessory]);
    record.Engine[LookAccessoryByte + 1] = platform::GreenOf(look.Colours[PartAccessory]);
    record.Engine[LookAccessoryByte + 2] = platform::BlueOf(look.Colours[PartAccessory]);
    record.Engine[LookFlagsByte] |= LookHasColours | LookHasPieces;
}

bool PoseOfBody(const CGolferModel& model, const BodyC& body, Pose& pose) {
    const DWORD now = GetTickCount();
    const DWORD since = now - body.GetMotionTick();
    if (!model.Evaluate(body.GetMotion(), since, pose) && !model.Evaluate(MotionStance, since, pose))
        return false;
    Pose before;
    if (since < BlendMilliseconds && body.GetPreviousMotion() >= 0 &&
        model.Evaluate(body.GetPreviousMotion(), now - body.GetPreviousMotionTick(), before)) {
        const float t = static_cast<float>(since) / static_cast<float>(BlendMilliseconds);
        for (std::size_t b = 0; b < pose.Local.size(); ++b)
            pose.Local[b] = Slerp(before.Local[b], pose.Local[b], t);
        pose.Root = Lerp(before.Root, pose.Root, t);
        pose.ClubLength = before.ClubLength + (pose.ClubLength - before.ClubLength) * t;
    }
    return true;
}

namespace {

// What a body's triangles are made of: the frame (the clock and the animator's drawing) and
// the body's place, motion and look.
std::vector<unsigned char> BodyTrianglesKey(const CGolferModel& model, const BodyC& body, const APosition* aside) {
    std::vector<unsigned char> key;
    key.reserve(256);
    const auto put = [&key](const void* bytes, std::size_t size) {
        const auto* from = static_cast<const unsigned char*>(bytes);
        key.insert(key.end(), from, from + size);
    };
    const void* identity[3] = {&model, &body, body.GetUpdatable()};
    const std::uint64_t serial = animator::GetDrawSerial();
    const DWORD ticks[3] = {GetTickCount(), body.GetMotionTick(), body.GetPreviousMotionTick()};
    const int motions[2] = {body.GetMotion(), body.GetPreviousMotion()};
    const APosition at = body.GetPosition()->GetLocation();
    const float place[8] = {at.x, at.y, at.z, body.GetHeading(), aside ? aside->x : 0.0f, aside ? aside->y : 0.0f,
                            aside ? aside->z : 0.0f, aside ? 1.0f : 0.0f};
    const bool flags[3] = {body.IsMale(), body.IsLeftHanded(), body.GetDrawClubFlag()};
    put(identity, sizeof(identity));
    put(&serial, sizeof(serial));
    put(ticks, sizeof(ticks));
    put(motions, sizeof(motions));
    put(place, sizeof(place));
    put(flags, sizeof(flags));
    put(&body.GetLook(), sizeof(tagGolferBody));
    return key;
}

// The bodies posed this frame: the scene's drawing and every look at where a golfer shows
// (his rectangle, the clicks on him) share one posing.
struct PosedBody {
    std::vector<unsigned char> Key;
    std::vector<BodyTriangle> Triangles;
};
std::vector<PosedBody>& PosedBodies() {
    static std::vector<PosedBody> posed;
    return posed;
}

void PoseBodyTriangles(const CGolferModel& model, const BodyC& body, std::vector<BodyTriangle>& out,
                       const APosition* aside);

} // namespace

void BodyTriangles(const CGolferModel& model, const BodyC& body, std::vector<BodyTriangle>& out, const APosition* aside) {
    std::vector<unsigned char> key = BodyTrianglesKey(model, body, aside);
    std::vector<PosedBody>& posed = PosedBodies();
    for (const PosedBody& entry : posed)
        if (entry.Key == key) {
            out = entry.Triangles;
            return;
        }
    out.clear();
    PoseBodyTriangles(model, body, out, aside);
    // Another frame: what was posed before is of no use any more.
    constexpr std::size_t stamp = 3 * sizeof(void*);
    if (!posed.empty() && !std::equal(key.begin() + stamp, key.begin() + stamp + sizeof(std::uint64_t) + sizeof(DWORD),
                                      posed.front().Key.begin() + stamp))
        posed.clear();
    if (posed.size() >= 16)
        posed.erase(posed.begin());
    posed.push_back(PosedBody{std::move(key), out});
}

namespace {

void PoseBodyTriangles(const CGolferModel& model, const BodyC& body, std::vector<BodyTriangle>& out,
                       const APosition* aside) {
    PlacedBody placed;
    if (PlaceBody(model, body, placed, aside))
        BuildBodyTriangles(model, placed.BodyLook, placed.BodyPose, placed.At, placed.Heading, placed.Club, out);
}

} // namespace

bool PlaceBody(const CGolferModel& model, const BodyC& body, PlacedBody& placed, const APosition* aside) {
    Pose& pose = placed.BodyPose;
    Look& look = placed.BodyLook;
    look = LookOfBody(body);
    const APosition at = body.GetPosition()->GetLocation();
    const float heading = body.GetHeading();
    placed.Club = body.GetDrawClubFlag();
    placed.At = at;
    placed.Heading = heading;
    if (aside) {
        // Waiting aside, facing the way the golfer who plays aims: standing still, so that a
        // waiting turn shows no change.
        if (!model.Evaluate(MotionIdleShift, 0, pose))
            return false;
        placed.At = *aside;
        return true;
    }
    if (!PoseOfBody(model, body, pose))
        return false;
    // A left-hander at the ball is the right-hander's mirror across the line of aim: the model's
    // mirror (front to back) turned half round, so he stands on the far side of the ball.
    if (look.LeftHanded)
        placed.Heading = heading + GolferDrawPi;
    const BodyMove* walk = body.GetMotion() == MotionWalk ? dynamic_cast<const BodyMove*>(body.GetUpdatable()) : nullptr;
    if (walk) {
        // Walking to where he will stand at the ball, facing the way he goes.
        const V3 p = ModelToWorld({0, 0, look.LeftHanded ? StandDistance : -StandDistance}, walk->GetTarget(), heading, look);
        placed.At = APosition(p.x - walk->GetTarget().x + at.x, at.y, p.z - walk->GetTarget().z + at.z);
        const float travel = GolferDrawHeading(walk->GetStart(), walk->GetTarget(), heading + GolferDrawPi / 2);
        look.LeftHanded = false;
        placed.Heading = travel - GolferDrawPi / 2;
    }
    return true;
}

bool SamePlacedBody(const PlacedBody& a, const PlacedBody& b) {
    const auto same = [](float x, float y) { return x == y || (x != x && y != y); };
    const auto sameV = [&](const V3& x, const V3& y) { return same(x.x, y.x) && same(x.y, y.y) && same(x.z, y.z); };
    if (a.BodyLook.Male != b.BodyLook.Male || a.BodyLook.LeftHanded != b.BodyLook.LeftHanded ||
        !same(a.BodyLook.Height, b.BodyLook.Height) || !same(a.BodyLook.Build, b.BodyLook.Build) ||
        a.BodyLook.Pieces != b.BodyLook.Pieces || !std::equal(std::begin(a.BodyLook.Colours), std::end(a.BodyLook.Colours),
                                                              std::begin(b.BodyLook.Colours)))
        return false;
    if (a.Club != b.Club || !same(a.Heading, b.Heading) || !same(a.At.x, b.At.x) || !same(a.At.y, b.At.y) ||
        !same(a.At.z, b.At.z) || !sameV(a.BodyPose.Root, b.BodyPose.Root) || !same(a.BodyPose.ClubLength, b.BodyPose.ClubLength))
        return false;
    for (std::size_t i = 0; i < a.BodyPose.Local.size(); ++i) {
        const Quat& p = a.BodyPose.Local[i];
        const Quat& q = b.BodyPose.Local[i];
        if (!same(p.x, q.x) || !same(p.y, q.y) || !same(p.z, q.z) || !same(p.w, q.w))
            return false;
    }
    return true;
}

void AddPlacedBodies(const std::vector<PlacedBody>& bodies, CSceneTriangles& scene) {
    const CGolferModel* model = GetGolferModel();
    if (!model)
        return;
    static std::vector<BodyTriangle> triangles; // kept for its room
    for (const PlacedBody& placed : bodies) {
        // A golfer the view cannot show (behind the ball camera, at the tee the ball left) is
        // not posed: a ball about him, club and all, lies wholly outside a clipping plane.
        const float size = 70.0f * std::max(placed.BodyLook.Height, 1.0f);
        if (std::isfinite(size) &&
            scene.Camera().Hides(APosition(placed.At.x, placed.At.y + size * 0.5f, placed.At.z), 2.0f * size))
            continue;
        triangles.clear();
        BuildBodyTriangles(*model, placed.BodyLook, placed.BodyPose, placed.At, placed.Heading, placed.Club, triangles);
        AddToScene(triangles, scene);
    }
}

CRect ScreenRectOf(const std::vector<BodyTriangle>& triangles, const CSceneCamera& camera) {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    for (const BodyTriangle& t : triangles)
        for (const V3& p : t.P) {
            platform::DrawPoint s;
            if (!camera.ToScreen(APosition(p.x, p.y, p.z), s))
                continue;
            if (!any) {
                left = right = s.X;
                top = bottom = s.Y;
                any = true;
            }
            left = std::min(left, s.X);
            right = std::max(right, s.X);
            top = std::min(top, s.Y);
            bottom = std::max(bottom, s.Y);
        }
    if (!any)
        return CRect(0, 0, 0, 0);
    return CRect(static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)), static_cast<int>(std::ceil(right)),
                 static_cast<int>(std::ceil(bottom)));
}

void AddToScene(const std::vector<BodyTriangle>& triangles, CSceneTriangles& scene) {
    // A point of the body's mesh shared by faces is put through the camera once: kept by its place
    // in the mesh, and taken again only for a corner that is that very point (the same camera, the
    // same place in the world). The triangles come out as AddTriangle of their corners makes them.
    struct Projected {
        V3 At;
        std::uint32_t Call = 0; // the call that projected it
        bool Seen = false;      // ToClip took it
        bool Inside = false;    // inside every clipping plane: its screen corner is good
        float Clip[4] = {};
        platform::DrawVertex Screen{};
    };
    static thread_local std::vector<Projected> projected; // by point, kept for its room
    static thread_local std::uint32_t call = 0;
    if (++call == 0) {
        for (Projected& p : projected)
            p.Call = 0;
        call = 1;
    }
    const CSceneCamera& camera = scene.Camera();
    // (It may grow the table: the corners are looked at once all three are in it.)
    auto project = [&](std::uint16_t vertex, const V3& at) {
        if (vertex >= projected.size())
            projected.resize(vertex + 1u);
        Projected& p = projected[vertex];
        if (p.Call == call && std::memcmp(&p.At, &at, sizeof at) == 0)
            return;
        p.At = at;
        p.Call = call;
        p.Seen = camera.ToClip(APosition(at.x, at.y, at.z), p.Clip);
        p.Inside = p.Seen && camera.OutsideOf(p.Clip) == 0;
        if (p.Inside)
            p.Screen = camera.ClipToScreen(p.Clip, 0);
    };
    for (const BodyTriangle& t : triangles) {
        if (t.Vertex[0] == NoVertex || t.Vertex[1] == NoVertex || t.Vertex[2] == NoVertex) {
            scene.AddTriangle(APosition(t.P[0].x, t.P[0].y, t.P[0].z), APosition(t.P[1].x, t.P[1].y, t.P[1].z),
                              APosition(t.P[2].x, t.P[2].y, t.P[2].z), t.Colour, SceneLayer::Standing);
            continue;
        }
        for (int i = 0; i < 3; ++i)
            project(t.Vertex[i], t.P[i]);
        const Projected& a = projected[t.Vertex[0]];
        const Projected& b = projected[t.Vertex[1]];
        const Projected& c = projected[t.Vertex[2]];
        if (!a.Seen || !b.Seen || !c.Seen)
            continue; // as AddTriangle refuses it
        if (a.Inside && b.Inside && c.Inside) {
            platform::DrawVertex corners[3] = {a.Screen, b.Screen, c.Screen};
            for (platform::DrawVertex& corner : corners)
                corner.Color = t.Colour;
            scene.AddScreenCorners(corners[0], corners[1], corners[2], SceneLayer::Standing);
        } else {
            scene.AddClipTriangle(a.Clip, b.Clip, c.Clip, t.Colour, t.Colour, t.Colour, SceneLayer::Standing);
        }
    }
}

void PlaceRoundGolfers(std::vector<PlacedBody>& bodies) {
    bodies.clear();
    const CGolferModel* model = GetGolferModel();
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CGameManager* games = kernel ? kernel->GameManager() : nullptr;
    CCameraManager* cameras = kernel ? kernel->CameraManager() : nullptr;
    Camera* camera = cameras ? cameras->GetCamera(0) : nullptr;
    if (!model || !games)
        return;
    s_GolfersDrawn = true;
    s_GolfersDrawnTick = GetTickCount();
    const int gameId = camera && camera->GetFollowingGame() >= 0 ? camera->GetFollowingGame() : games->GetCurrentGameId();
    CGolfGame* game = games->GetGame(gameId);
    if (!game || !game->IsStarted())
        return;
    const int playing = game->NextToPlay();
    const CGameGolfer* player = game->GetGolfer(playing);
    const BodyC* playerBody = player && player->Body ? player->Body.get() : nullptr;
    int aside = 0;
    bool playerPlaced = false;
    for (int i = 0; i < game->GetNumPlayers() && bodies.size() < MaxPlacedBodies; ++i) {
        CGameGolfer* golfer = game->GetGolfer(i);
        BodyC* body = golfer && golfer->Body ? golfer->Body.get() : nullptr;
        if (!body || body->IsHidden() || !body->GetDrawBodyFlag() || !body->GetPosition()->IsValid())
            continue;
        if (golfer->Player)
            body->SetLook(golfer->Player->GetBodyTable(), golfer->Player->IsMale(), golfer->Player->IsLefty());
        const APosition at = body->GetPosition()->GetLocation();
        PlacedBody placed;
        bool ok = false;
        if (playerBody && body != playerBody && playerBody->GetPosition()->IsValid() &&
            GroundDistance(at, playerBody->GetPosition()->GetLocation()) < AsideRadius) {
            // Behind the golfer who plays, away from his target, side by side.
            const Look look = LookOfBody(*playerBody);
            const float across = 70.0f + 45.0f * static_cast<float>(aside++);
            const V3 spot = ModelToWorld({across, 0, -StandDistance - 100.0f}, playerBody->GetPosition()->GetLocation(),
                                         playerBody->GetHeading(), look);
            const APosition place(spot.x, playerBody->GetPosition()->GetLocation().y, spot.z);
            ok = PlaceBody(*model, *body, placed, &place);
            placed.Heading = body->GetHeading();
        } else {
            ok = PlaceBody(*model, *body, placed);
        }
        if (ok) {
            // The golfer who plays first: he stays at his ball, the others keep clear of him.
            playerPlaced = playerPlaced || body == playerBody;
            if (body == playerBody)
                bodies.insert(bodies.begin(), placed);
            else
                bodies.push_back(placed);
        }
    }
    // Golfers waiting near each other (their balls close on a green) stand apart: each where he
    // stands (beside his ball spot), moved as a whole.
    std::vector<APosition> standing;
    for (const PlacedBody& placed : bodies) {
        const V3 p = ModelToWorld({0, 0, -StandDistance}, placed.At, placed.Heading, placed.BodyLook);
        standing.emplace_back(p.x, placed.At.y, p.z);
    }
    std::vector<APosition> spread = standing;
    SpreadApart(spread, playerPlaced ? 1 : 0, GolfersApart);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        bodies[i].At.x += spread[i].x - standing[i].x;
        bodies[i].At.z += spread[i].z - standing[i].z;
    }
}

void SpreadApart(std::vector<APosition>& places, std::size_t fixed, float apart) {
    constexpr int kRings = 4, kPerRing = 12;
    const auto clear = [&](const APosition& p, std::size_t before) {
        for (std::size_t j = 0; j < before; ++j)
            if (GroundDistance(p, places[j]) < apart)
                return false;
        return true;
    };
    for (std::size_t i = fixed; i < places.size(); ++i) {
        if (clear(places[i], i))
            continue;
        const APosition own = places[i];
        bool moved = false;
        for (int ring = 1; ring <= kRings && !moved; ++ring)
            for (int k = 0; k < kPerRing && !moved; ++k) {
                const float angle = 2.0f * GolferDrawPi * static_cast<float>(k) / static_cast<float>(kPerRing);
                const float radius = apart * static_cast<float>(ring);
                const APosition p(own.x + radius * std::sin(angle), own.y, own.z + radius * std::cos(angle));
                if (clear(p, i)) {
                    places[i] = p;
                    moved = true;
                }
            }
    }
}

void DrawRoundGolfers(CSceneTriangles& scene) {
    std::vector<PlacedBody> bodies;
    PlaceRoundGolfers(bodies);
    AddPlacedBodies(bodies, scene);
}

bool RoundGolfersDrawn() { return s_GolfersDrawn && GetTickCount() - s_GolfersDrawnTick < 250; }

void RegisterRoundGolfers() {
    // The round's scene places the golfers itself (PlaceRoundGolfers); nothing to register.
}

void DrawGolferView(const Look& look, const Pose& pose, float x, float y, float z, float rotation, const CRect& view,
                    std::vector<platform::DrawItem>& items) {
    const CGolferModel* model = GetGolferModel();
    if (!model || view.Width() <= 0 || view.Height() <= 0 || !std::isfinite(x) || !std::isfinite(y) ||
        !std::isfinite(z) || !std::isfinite(rotation))
        return;
    // The golfer's feet at the point: the pose is moved so that the pelvis stands over it.
    Pose centred = pose;
    centred.Root.x = 0;
    centred.Root.z = 0;
    Look side = look;
    side.LeftHanded = false; // the view turns the golfer itself (a left-hander by half a turn)
    std::vector<BodyTriangle> triangles;
    BuildBodyTriangles(*model, side, centred, APosition(x, y, z), rotation - GolferDrawPi / 2, true, triangles);
    const SIZE size{view.Width(), view.Height()};
    // A lens that shows a standing golfer whole about 150 inches away.
    const CSceneCamera camera = CSceneCamera::LookingAlong(APosition(0, 0, 0), APosition(0, 0, 1), 0.62f, 10.0f, 2000.0f, size);
    CSceneTriangles scene(camera, triangles.size() + 16);
    AddToScene(triangles, scene);
    const std::size_t first = items.size();
    scene.AppendTo(items);
    for (std::size_t i = first; i < items.size(); ++i)
        for (platform::DrawVertex& v : items[i].Vertices) {
            v.X += static_cast<float>(view.left);
            v.Y += static_cast<float>(view.top);
        }
}

} // namespace engine::golfer

void DrawGolferInView(CPlayer* player, const CRect& rect, float x, float y, float z, float rotation,
                      std::vector<platform::DrawItem>& items) {
    using namespace engine::golfer;
    const CGolferModel* model = GetGolferModel();
    if (!player || !model)
        return;
    const Look look = LookOf(player->GetBodyTable(), player->IsMale(), player->IsLefty());
    Pose pose;
    const BodyC* body = player->GetBody();
    if (body ? !PoseOfBody(*model, *body, pose) : !model->Evaluate(MotionIdleShift, GetTickCount() % 2100u, pose))
        return;
    DrawGolferView(look, pose, x, y, z, rotation, rect, items);
}
