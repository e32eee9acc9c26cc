/*
 * Works out from the clock where a camera stands and which way it looks, and hands the main
 * camera's hole to the drawing code. Calls that move or turn the camera record a start, an end and
 * a duration; Update blends these with the places of the followed and watched objects into
 * m_Position, m_Heading, m_Pan, m_Pitch and m_Orientation. A move therefore calls Update before it
 * takes m_Position as its start. Describe chooses the draw items separately and keeps its own list
 * while its key is unchanged.
 */
#include "platform/Registry.h"
#include "interfaces/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "interfaces/Course.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GameManager.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/PlayerRecords.h"
#include "libs/engine/GolfGame.h"
#include "interfaces/RegEntry.h"
#include "interfaces/Animator.h"
#include "libs/engine/HoleScene.h"
#include "libs/engine/OverheadMap.h"
#include "libs/engine/SceneDraw.h"
#include "interfaces/Render3D.h"
#include "platform/Clock.h"

namespace {

Camera::ObjectResolver s_Resolver = nullptr;

APosition Add(const APosition& a, const APosition& b) {
    return APosition(a.x + b.x, a.y + b.y, a.z + b.z);
}

APosition Scale(const APosition& a, float s) {
    return APosition(a.x * s, a.y * s, a.z * s);
}

APosition Sub(const APosition& a, const APosition& b) {
    return APosition(a.x - b.x, a.y - b.y, a.z - b.z);
}

// An offset in an object's frame (x right, y up, z ahead along the heading) in world axes.
APosition Rotate(const APosition& offset, float heading) {
    // Heading 0 points along z and grows towards x: at a quarter turn s is 1 and c is 0, so the
    // offset (0, 0, 10) becomes (10, 0, 0).
    const float s = std::sin(heading), c = std::cos(heading);
    return APosition(offset.x * c + offset.z * s, offset.y, -offset.x * s + offset.z * c);
}

// The reverse of Rotate.
APosition Unrotate(const APosition& world, float heading) {
    const float s = std::sin(heading), c = std::cos(heading);
    return APosition(world.x * c - world.z * s, world.y, world.x * s + world.z * c);
}

bool Finite(const APosition& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Replaces the path's old points by one move and starts its clock. With no duration, or a point
// that is not finite, the path becomes a finished line from the goal to itself, so no stale move
// stays behind.
void StartPath(TransitionPath& path, const APosition& from, const APosition& to, PathType type, DWORD milliseconds) {
    path.Clear();
    if (milliseconds == 0 || !Finite(from) || !Finite(to)) {
        path.AddLine(to, to);
        path.Start(0);
        return;
    }
    if (type == CameraPath_Curve) {
        // Rises on the way by a quarter of the distance.
        const float lift = std::sqrt((to.x - from.x) * (to.x - from.x) + (to.z - from.z) * (to.z - from.z)) * 0.25f;
        // Both control points get the same lift above the straight line. Ends 400 apart on the
        // ground give a lift of 100; their difference in height does not count.
        const APosition c1(from.x + (to.x - from.x) / 3.0f, from.y + (to.y - from.y) / 3.0f + lift, from.z + (to.z - from.z) / 3.0f);
        const APosition c2(from.x + (to.x - from.x) * 2.0f / 3.0f, from.y + (to.y - from.y) * 2.0f / 3.0f + lift,
                           from.z + (to.z - from.z) * 2.0f / 3.0f);
        path.AddPath(from, c1, c2, to);
    } else {
        path.AddLine(from, to);
    }
    path.Start(milliseconds);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Stored views

namespace {
bool ViewName(int view, char* name) {
    if (view < 0 || view >= ViewSettings::NumStoredViews)
        return false;
    std::snprintf(name, 4, "%d", view);
    return true;
}
} // namespace

// Leaves settings untouched unless it returns true, so a caller can fill the same variable with a
// fallback.
bool ViewSettings::ReadStoredView(int view, ViewSettings& settings) {
    char name[4];
    if (!ViewName(view, name))
        return false;
    RegEntry key(HKEY_CURRENT_USER, CameraViewsKey);
    if (!key.IsOpen())
        return false;
    // A value of any other size is not a view: it is rejected, never half-read.
    unsigned char bytes[Size + 8] = {};
    if (key.GetValue(name, bytes, sizeof(bytes)) != Size)
        return false;
    // The bytes are the stored format: moving or resizing a field of ViewSettings changes what the
    // views already saved mean.
    std::memcpy(static_cast<void*>(&settings), bytes, Size);
    return true;
}

// True only when the key opened, the value was set and the registry was flushed, in that order;
// the first failure skips the rest.
bool ViewSettings::WriteStoredView(int view, const ViewSettings& settings) {
    char name[4];
    if (!ViewName(view, name))
        return false;
    CreateRegEntry key(HKEY_CURRENT_USER, CameraViewsKey);
    // The player's save is on disk at once, or reported as failed.
    return key.IsOpen() && key.SetValue(name, &settings, Size, 3) && platform::FlushRegistry();
}

// ---------------------------------------------------------------------------------------
// Paths

float TransitionPath::TimeDone() const {
    // No duration counts as finished, which also avoids a division by zero below.
    if (m_Duration == 0)
        return 1.0f;
    // Unsigned subtraction stays right when the tick counter wraps: a start at 0xFFFFFF00 and a
    // tick of 0x100 give 0x200, that is 512 ms.
    const DWORD elapsed = GetTickCount() - m_StartTick;
    return elapsed >= m_Duration ? 1.0f : static_cast<float>(elapsed) / static_cast<float>(m_Duration);
}

void TransitionPath::Start(DWORD milliseconds) {
    m_StartTick = GetTickCount();
    m_Duration = milliseconds;
}

APosition TransitionPath::GetCurrentPosition() {
    return GetPoint(TimeDone());
}

APosition ApproachPath::GetCurrentPosition() {
    // Eases out: fast at first, slowing to a stop at the end.
    const float t = TimeDone();
    // At half the time eased is 1 - 0.25 = 0.75, and m_Delta holds the 0.25 of the way still to
    // go.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    m_Delta = 1.0f - eased;
    return GetPoint(eased);
}

// ---------------------------------------------------------------------------------------
// Camera

Camera::Camera(BackgroundFrame* frame) : AnimatedBackground(frame) {
    m_AttachPath.Start(0);
    m_TurnTimer.Start(0);
    m_LetterBoxTimer.Start(0);
    m_FlybyPath.Start(0);
}

Camera::~Camera() = default;

// Only the main camera adds the hole to the base class's description. The point to look at comes
// from the overhead map, else from a fixed target, else from a target object; if there is none,
// null is passed on. DrawScene is used when the overhead look is active or RoundScene3DItems gives
// no list.
void Camera::Describe(animator::Drawable& out) {
    AnimatedBackground::Describe(out);
    if (!m_Main)
        return;
    if (!m_SceneView)
        m_SceneView = std::make_unique<engine::CSceneFollower>();
    // The view follows what the camera looks at; without a target, the followed golfer's ball.
    APosition target;
    float heading = 0.0f;
    bool looks = false;
    if (engine::GetOverheadLook(target)) {
        // The player holds the button on the overhead picture: the view shows that spot.
        looks = true;
    } else if (m_HasTarget && m_TargetType == CameraObject_Absolute) {
        target = m_TargetOffset;
        looks = true;
    } else if (m_HasTarget) {
        looks = Resolve(m_TargetType, target, heading);
    }
    const int player = m_PendingFollowingPlayer >= 0 ? m_PendingFollowingPlayer : m_FollowingPlayer;
    // The hole in 3D through the renderer's view, the golfers in it; the view from above while the
    // player looks at a spot on the overhead map, or where no renderer holds a view.
    APosition overheadSpot;
    if (!engine::GetOverheadLook(overheadSpot)) {
        if (std::shared_ptr<const std::vector<platform::DrawItem>> scene =
                engine::RoundScene3DItems(m_FollowingGame, player, looks ? &target : nullptr)) {
            m_SceneItems.reset();
            out.SharedSceneItems = std::move(scene);
            return;
        }
    }
    // The key gathers what the list is built from. With the tick among it, a list serves again
    // only for calls that fall within the same tick.
    SceneKey key;
    key.Serial = animator::GetDrawSerial();
    key.Tick = GetTickCount();
    key.Game = m_FollowingGame;
    key.Player = player;
    key.Looks = looks;
    if (looks) {
        key.Target[0] = target.x;
        key.Target[1] = target.y;
        key.Target[2] = target.z;
    }
    if (gpRenderer) {
        static_assert(sizeof(CMatrix4) == sizeof(key.View) / 2);
        std::memcpy(key.View, &gpRenderer->GetViewMatrix(), sizeof(CMatrix4));
        std::memcpy(key.View + 16, &gpRenderer->GetProjectionMatrix(), sizeof(CMatrix4));
    }
    if (!m_SceneItems || !(key == m_SceneKey)) {
        // A new vector is made instead of refilling the old one, because a Drawable filled earlier
        // may still share it.
        auto items = std::make_shared<std::vector<platform::DrawItem>>();
        engine::DrawScene(m_FollowingGame, player, looks ? &target : nullptr, *m_SceneView, *items);
        for (platform::DrawItem& item : *items)
            item.ShareCorners();
        m_SceneItems = std::move(items);
        m_SceneKey = key;
    }
    out.SharedSceneItems = m_SceneItems;
}

bool Camera::GetSceneCentre(APosition& centre) const {
    return m_SceneView && m_SceneView->GetCentre(centre);
}

void Camera::SetObjectResolver(ObjectResolver resolver) {
    s_Resolver = resolver;
}

HICON Camera::GetRenderCursor() {
    return nullptr;
}

float Camera::GetLetterBoxAmount() const {
    const float t = m_LetterBoxTimer.TimeDone();
    return m_LetterBoxFrom + (m_LetterBoxTo - m_LetterBoxFrom) * t;
}

// Position and heading may be used only when this returns true, as the resolver can have written
// them before the test for finite values fails. Without a resolver no object is found.
bool Camera::Resolve(ObjectType type, APosition& position, float& heading) const {
    if (type == CameraObject_Absolute || !s_Resolver)
        return false;
    const int player = m_PendingFollowingPlayer >= 0 ? m_PendingFollowingPlayer : m_FollowingPlayer;
    return s_Resolver(type, m_FollowingGame, player, position, heading) && Finite(position) && std::isfinite(heading);
}

// Where the camera would stand now with no move under way. If the object cannot be resolved this
// is the present position, so the camera waits there instead of jumping to the origin.
APosition Camera::Goal(float& heading) const {
    heading = m_Heading;
    if (m_IsAbsolute)
        return m_AbsoluteLocation;
    APosition object;
    float objectHeading = 0.0f;
    if (!Resolve(m_AttachType, object, objectHeading))
        return m_Position;
    heading = objectHeading;
    // A copy, because mirroring m_AttachOffset itself would flip it back at the next call. For a
    // left-hander an x of 260 becomes -260.
    APosition offset = m_AttachOffset;
    // A view from a golfer's side stands on the side he faces: a left-hander's is the mirror.
    if (m_AttachType == CameraObject_Golfer && FollowsLeftHander())
        offset.x = -offset.x;
    return Add(object, Rotate(offset, objectHeading));
}

// A negative game stands for the current one and a negative player for the next to play. If the
// game, golfer or player record is missing, the answer is right-handed.
bool Camera::FollowsLeftHander() const {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CGameManager* games = kernel ? kernel->GameManager() : nullptr;
    CGolfGame* game = games ? games->GetGame(m_FollowingGame >= 0 ? m_FollowingGame : games->GetCurrentGameId()) : nullptr;
    if (!game)
        return false;
    const int player = m_PendingFollowingPlayer >= 0 ? m_PendingFollowingPlayer : m_FollowingPlayer;
    const CGameGolfer* golfer = game->GetGolfer(player >= 0 ? player : game->NextToPlay());
    return golfer && golfer->Player && golfer->Player->IsLefty();
}

// The game changes at once, the player at the next Update. A negative player is stored as pending
// but not taken over, so the camera stays with the one it had.
void Camera::Follow(int game, int player) {
    m_FollowingGame = game;
    if (player != m_FollowingPlayer)
        m_ViewChanged = true;
    m_PendingFollowingPlayer = player;
}

// The order matters: Update and the copy of m_Position fix the start of the move, then the
// attachment fields are set, and only then can Goal compute the end of the path from them.
void Camera::AttachTo(ObjectType type, const APosition& offset, PathType path, DWORD milliseconds) {
    Update();
    const APosition from = m_Position;
    // A view the camera already holds (it follows the same object from the same place, no move
    // under way) is there: asking for it again starts no move.
    if (type == m_AttachType && type != CameraObject_Absolute && !m_IsAbsolute && !IsFlyby() && m_AttachPath.IsDone() &&
        Finite(offset) && offset.x == m_AttachOffset.x && offset.y == m_AttachOffset.y && offset.z == m_AttachOffset.z)
        milliseconds = 0;
    m_IsAbsolute = type == CameraObject_Absolute;
    m_AttachType = type;
    m_AttachOffset = Finite(offset) ? offset : APosition();
    if (m_IsAbsolute)
        m_AbsoluteLocation = m_AttachOffset;
    float heading = 0.0f;
    StartPath(m_AttachPath, from, Goal(heading), path, milliseconds);
    m_PathKind = path;
    m_ViewChanged = true;
}

// A location that is not finite is ignored and leaves a running move alone. Otherwise the camera
// is released from its object and no longer moves with it.
void Camera::PlaceAt(const APosition& location, PathType path, DWORD milliseconds) {
    if (!Finite(location))
        return;
    Update();
    const APosition from = m_Position;
    m_IsAbsolute = true;
    m_AttachType = CameraObject_Absolute;
    m_AbsoluteLocation = location;
    StartPath(m_AttachPath, from, location, path, milliseconds);
    m_PathKind = path;
    m_ViewChanged = true;
}

// Takes effect at the next Update, without a transition. For an absolute type the offset is itself
// a point in the world.
void Camera::LookAt(ObjectType type, const APosition& offset) {
    m_HasTarget = true;
    m_TargetType = type;
    m_TargetOffset = Finite(offset) ? offset : APosition();
}

// Adds to the present angles. The first Update brings a running turn up to now, so the new one
// goes on without a jump; the last one applies a turn of 0 ms at once.
void Camera::Turn(float pan, float pitch, DWORD milliseconds) {
    if (!std::isfinite(pan) || !std::isfinite(pitch))
        return;
    Update();
    m_PanFrom = m_Pan;
    m_PitchFrom = m_Pitch;
    m_PanTo = m_Pan + pan;
    // The limit lies just short of a vertical view, about 1.571, where the heading would be lost:
    // 1.5 plus 0.2 gives 1.55.
    m_PitchTo = std::clamp(m_Pitch + pitch, -1.55f, 1.55f);
    m_TurnTimer.Start(milliseconds);
    Update();
}

void Camera::SetAngles(float pan, float pitch) {
    // Start and end are set too, or the next Update would blend back to the angles of the last
    // turn.
    m_Pan = m_PanFrom = m_PanTo = std::isfinite(pan) ? pan : 0.0f;
    m_Pitch = m_PitchFrom = m_PitchTo = std::isfinite(pitch) ? std::clamp(pitch, -1.55f, 1.55f) : 0.0f;
    m_TurnTimer.Start(0);
}

void Camera::SetLetterBox(float amount, DWORD milliseconds) {
    // Read before the timer restarts: a change from 0 to 1 that is reversed at half time goes back
    // from 0.5.
    m_LetterBoxFrom = GetLetterBoxAmount();
    m_LetterBoxTo = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
    m_LetterBoxTimer.Start(milliseconds);
}

void Camera::MoveBy(float forward, float right, float up, DWORD milliseconds) {
    Update();
    // The pitch is left out, so forward stays level even when the camera looks down.
    const float heading = m_Heading + m_Pan;
    const APosition delta = Rotate(APosition(right, up, forward), heading);
    // The view keeps its direction and its angles: it now looks along them from the new place.
    m_HasTarget = false;
    PlaceAt(Add(m_Position, delta), CameraPath_Straight, milliseconds);
}

void Camera::FlyOver(const BezierPath& path, DWORD milliseconds) {
    static_cast<BezierPath&>(m_FlybyPath) = path;
    m_FlybyPath.Start(milliseconds);
    m_Flyby = path.GetNumPaths() > 0 && milliseconds > 0;
    if (!m_Flyby) {
        // At the end at once.
        PlaceAt(path.GetEnd(), CameraPath_Straight, 0);
    }
}

namespace {
// The golfer's eye height, the centre of an orbit, and the least orbit radius (inches).
constexpr float OrbitEyeHeight = 48.0f;
constexpr float OrbitMinRadius = 60.0f;
// An orbit keeps the camera this far above the golfer's feet at least.
constexpr float OrbitMinHeight = 6.0f;
} // namespace

// Measures the camera's direction from the golfer's eye in his own frame. Yaw 0 is straight behind
// him, a quarter turn is at his right, and pitch is negative above the eye. Both are 0 if the
// golfer cannot be resolved or the camera sits on the eye.
void Camera::GetOrbitAngles(float& pitch, float& yaw) {
    pitch = 0.0f;
    yaw = 0.0f;
    APosition golfer;
    float heading = 0.0f;
    if (!Resolve(CameraObject_Golfer, golfer, heading))
        return;
    Update();
    const APosition d = Unrotate(Sub(m_Position, Add(golfer, APosition(0.0f, OrbitEyeHeight, 0.0f))), heading);
    const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
    if (horizontal < 0.001f && std::fabs(d.y) < 0.001f)
        return;
    yaw = std::atan2(d.x, -d.z);
    pitch = std::atan2(-d.y, horizontal);
}

void Camera::Orbit(float yaw, float pitch, DWORD milliseconds) {
    if (!std::isfinite(yaw) || !std::isfinite(pitch))
        return;
    APosition golfer;
    float heading = 0.0f;
    if (!Resolve(CameraObject_Golfer, golfer, heading))
        return;
    Update();
    const APosition eye = Add(golfer, APosition(0.0f, OrbitEyeHeight, 0.0f));
    const APosition d = Sub(m_Position, eye);
    const float radius = std::max(OrbitMinRadius, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
    m_OrbitYaw = yaw;
    m_OrbitPitch = pitch;
    const float across = radius * std::cos(pitch);
    // The offset counts from the golfer's position, so the eye height is added back. Radius 100
    // and pitch -0.5 give 48 + 47.9 = 95.9; radius 240 and pitch 0.5 give 48 - 115.1, which is
    // raised to 6.
    const float height = std::max(OrbitMinHeight, OrbitEyeHeight - radius * std::sin(pitch));
    AttachTo(CameraObject_Golfer, APosition(across * std::sin(yaw), height, -across * std::cos(yaw)),
             CameraPath_Straight, milliseconds);
    LookAt(CameraObject_Golfer, APosition(0.0f, OrbitEyeHeight, 0.0f));
    SetAngles(0.0f, 0.0f);
    Update();
}

// While just a turn or the letter box is running, this still answers with the path type of the
// last move.
int Camera::GetTransitionKind() {
    if (IsFlyby())
        return TransitionKind_FlyOver;
    return IsTransition() ? static_cast<int>(m_PathKind) : TransitionKind_None;
}

// Jumps to the view without a transition. A nonzero Engine38 makes Location a point in the world;
// otherwise it is relative to the object in Engine10, where 0 means the viewed golfer. An Engine16
// of 0 leaves the camera on its angles.
void Camera::ApplyView(const ViewSettings& view) {
    const ObjectType attach = view.Engine38 ? CameraObject_Absolute
                              : view.Engine10 ? static_cast<ObjectType>(view.Engine10)
                                              : CameraObject_ViewedGolfer;
    const APosition location = view.Location; // by value: the record is packed
    if (attach == CameraObject_Absolute)
        PlaceAt(location, CameraPath_Straight, 0);
    else
        AttachTo(attach, location, CameraPath_Straight, 0);
    if (view.Engine16) {
        LookAt(static_cast<ObjectType>(view.Engine16), APosition());
    } else {
        m_HasTarget = false;
        m_TargetType = CameraObject_Absolute;
    }
    SetAngles(view.Param2, view.Param1);
    m_DefaultView = static_cast<int>(view.Engine0C);
    Update();
}

void Camera::GetRelativeView(APosition& location, float& pitch, float& pan) {
    Update();
    pitch = m_Pitch;
    pan = m_Pan;
    APosition object;
    float heading = 0.0f;
    if (!m_IsAbsolute && Resolve(m_AttachType, object, heading))
        location = Unrotate(Sub(m_Position, object), heading);
    else
        location = m_Position;
}

// More than a query: the first call after the flight's time is up makes the camera an absolute one
// at the path's end.
bool Camera::IsFlyby() {
    if (m_Flyby && m_FlybyPath.IsDone()) {
        // The flight ends where the path ends.
        m_Flyby = false;
        m_IsAbsolute = true;
        m_AttachType = CameraObject_Absolute;
        m_AbsoluteLocation = m_FlybyPath.GetEnd();
        // Emptied so that a move begun before the flight cannot resume after it.
        m_AttachPath.Clear();
        m_AttachPath.Start(0);
    }
    return m_Flyby;
}

bool Camera::IsTransition() {
    return !m_AttachPath.IsDone() || !m_TurnTimer.IsDone() || !m_LetterBoxTimer.IsDone() || IsFlyby();
}

// Computes the view from the clock, so calling it more often does not speed up a move. A frozen or
// locked camera still takes over the pending player, but keeps its place and angles.
void Camera::Update() {
    if (m_PendingFollowingPlayer >= 0 && m_PendingFollowingPlayer != m_FollowingPlayer)
        m_FollowingPlayer = m_PendingFollowingPlayer;
    if (m_Frozen || m_Locked)
        return;

    float baseHeading = m_Heading;
    const APosition goal = Goal(baseHeading);
    APosition position = goal;
    const bool flyby = IsFlyby();
    if (flyby) {
        position = m_FlybyPath.GetCurrentPosition();
    } else if (!m_AttachPath.IsDone() && m_AttachPath.GetNumPaths() > 0) {
        // The path ends where the goal was when the move began; the goal may have moved since.
        const float t = m_AttachPath.TimeDone();
        // Adds the goal's drift in proportion to the time: if the goal has moved by 30, half-way
        // adds 15 and the end adds all 30, so the camera arrives without a jump.
        position = Add(m_AttachPath.GetPoint(t), Scale(Sub(goal, m_AttachPath.GetEnd()), t));
    }
    if (!Finite(position))
        position = m_Position;
    m_Position = position;

    float heading = baseHeading, pitch = 0.0f;
    if (flyby) {
        const APosition ahead = m_FlybyPath.GetPoint(std::min(1.0f, m_FlybyPath.TimeDone() + 0.05f));
        heading = std::atan2(ahead.x - position.x, ahead.z - position.z);
        pitch = 0.3f;
    } else if (m_HasTarget) {
        // The target offset is added along the world's axes; unlike an attach offset, it is not
        // turned by the object's heading.
        APosition target = m_TargetOffset;
        float ignored = 0.0f;
        APosition object;
        if (m_TargetType != CameraObject_Absolute && Resolve(m_TargetType, object, ignored))
            target = Add(object, m_TargetOffset);
        const APosition d = Sub(target, position);
        const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
        // A target straight above or below gives a pitch but no heading, so the base heading
        // stays. Pitch is positive downwards: 100 away and 100 lower gives about 0.785.
        if (horizontal > 0.001f || std::fabs(d.y) > 0.001f) {
            heading = horizontal > 0.001f ? std::atan2(d.x, d.z) : baseHeading;
            pitch = std::atan2(-d.y, horizontal);
            m_FocalDepth = std::sqrt(horizontal * horizontal + d.y * d.y);
        }
    }
    // Stored without the pan: Goal hands m_Heading back for an absolute camera, so a pan included
    // here would be added again at each Update.
    m_Heading = heading;
    const float turn = m_TurnTimer.TimeDone();
    m_Pan = m_PanFrom + (m_PanTo - m_PanFrom) * turn;
    m_Pitch = m_PitchFrom + (m_PitchTo - m_PitchFrom) * turn;
    const float viewHeading = heading + m_Pan;
    // Limited again, because the pitch towards the target and the camera's own can each be in
    // range while their sum is not.
    const float viewPitch = std::clamp(pitch + m_Pitch, -1.55f, 1.55f);
    m_Orientation = APosition(std::sin(viewHeading) * std::cos(viewPitch), -std::sin(viewPitch),
                              std::cos(viewHeading) * std::cos(viewPitch));

    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CCourse* course = kernel && kernel->CourseManager() ? kernel->CourseManager()->GetCourse(-1) : nullptr;
    m_TerrainElevation = course ? course->GetTerrainHeight(position.x, position.z, 0, static_cast<FlagOp>(0), 0,
                                                           nullptr, nullptr)
                                : 0.0f;
    // The renderer holds one view for the whole picture, so other cameras must not overwrite it.
    if (m_Main && gpRenderer) {
        gpRenderer->SetViewPosition(CVector3(position.x, position.y, position.z),
                                    CVector3(m_Orientation.x, m_Orientation.y, m_Orientation.z));
        gpRenderer->SetViewAngles(viewPitch, viewHeading);
    }
}
