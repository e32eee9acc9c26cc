/*
 * Translates commands with plain numbers into calls on the selected Camera. The camera is looked
 * up again for each command, so the selection may name one that does not exist; commands that
 * return an int then answer 0, or -1 for the followed player. Times pass through Milliseconds or
 * go to the camera as they are. The composed shots use the camera as a probe: they attach it
 * without a transition, call Update, and read the position it reached.
 */
#include "interfaces/CameraCommand.h"

#include <algorithm>
#include <cmath>

#include "interfaces/Camera.h"
#include "interfaces/CameraManager.h"
#include "interfaces/GolfKernel.h"
#include "libs/engine/SwingModel.h"

// The camera command drives the camera of its selection in the kernel's camera manager.
// Without such a camera it answers as a camera standing still at the origin: no transition, no
// view applied, positions and angles zero.

namespace {

// Lives as long as the program, so GetPosition and GetOrientation can return its address when
// there is no camera.
const APosition s_Origin;


// The engine's default views: where the camera stands relative to the object it follows (x to
// the right, y up, z ahead along the object's heading), its pitch (down) and pan, what it
// follows and what it looks at (0: along its angles).
struct DefaultViewRecord {
    float X, Y, Z;
    float Pitch, Pan;
    ObjectType Attach;
    ObjectType Target;
};

// The index is the view number, which also names a stored view in the registry, so the order must
// stay. Rows with a target have pitch and pan 0, because Camera::Update adds those angles to the
// direction of the target and would push it off centre.
const DefaultViewRecord s_DefaultViews[ViewSettings::NumStoredViews] = {
    {0.0f, 60.0f, -150.0f, 0.05f, 0.0f, CameraObject_ViewedGolfer, CameraObject_Absolute},   // close behind
    {0.0f, 84.0f, -260.0f, 0.08f, 0.0f, CameraObject_ViewedGolfer, CameraObject_Absolute},   // behind the golfer
    {0.0f, 300.0f, -560.0f, 0.35f, 0.0f, CameraObject_ViewedGolfer, CameraObject_Absolute},  // high behind
    {260.0f, 72.0f, 0.0f, 0.0f, 0.0f, CameraObject_Golfer, CameraObject_Golfer},             // from the side
    {0.0f, 72.0f, 320.0f, 0.0f, 0.0f, CameraObject_Golfer, CameraObject_Golfer},             // facing the golfer
    {0.0f, 1400.0f, -1.0f, 1.45f, 0.0f, CameraObject_Ball, CameraObject_Absolute},           // above the ball
    {0.0f, 96.0f, 360.0f, 0.0f, 0.0f, CameraObject_Pin, CameraObject_Ball},                  // beyond the pin
    {0.0f, 200.0f, -300.0f, 0.0f, 0.0f, CameraObject_Landing, CameraObject_Landing},         // the landing
    {0.0f, 480.0f, -1400.0f, 0.2f, 0.0f, CameraObject_ViewedGolfer, CameraObject_Absolute},  // far behind
    {-600.0f, 900.0f, 600.0f, 0.0f, 0.0f, CameraObject_Ball, CameraObject_Ball},             // the blimp
};

// NaN, infinity, zero and negative times become 0, an immediate change. The cap of ten minutes
// keeps the conversion to DWORD in range, and fractions are cut: 0.9 gives 0.
DWORD Milliseconds(float time) {
    return std::isfinite(time) && time > 0.0f ? static_cast<DWORD>(std::min(time, 600000.0f)) : 0u;
}

} // namespace

CCameraCommand::CCameraCommand() {}

// The camera manager of the command's kernel.
static CCameraManager* Cameras(CGolfKernel* kernel) {
    return kernel ? kernel->CameraManager() : nullptr;
}

// The selection changes only when there is a camera manager to create the camera.
bool CCameraCommand::Create(BackgroundFrame* frame) {
    CCameraManager* cameras = Cameras(m_Kernel);
    if (!cameras)
        return false;
    m_Selection = cameras->CreateCamera(frame);
    return true;
}

// The number is kept even when no camera has it; the result tells whether one does.
bool CCameraCommand::Select(int camera) {
    m_Selection = camera;
    return GetCamera() != nullptr;
}

// m_Target holds the game in its upper 16 bits and the player in the lower: game 2 and player 3
// give 0x00020003. The pending player is passed on, so a player selected since the last Update is
// not lost.
void CCameraCommand::SelectGame(int game) {
    m_Target = (m_Target & 0xFFFF) | (game << 16);
    if (Camera* camera = GetCamera())
        camera->Follow(game, camera->GetPendingFollowingPlayer());
}

void CCameraCommand::SelectPlayer(int player) {
    // Masked to 16 bits for m_Target, where -1 becomes 0xFFFF; Follow receives the full number.
    m_Target = (m_Target & ~0xFFFF) | (player & 0xFFFF);
    if (Camera* camera = GetCamera())
        camera->Follow(camera->GetFollowingGame(), player);
}

Camera* CCameraCommand::GetCamera() {
    CCameraManager* cameras = Cameras(m_Kernel);
    return cameras ? cameras->GetCamera(m_Selection) : nullptr;
}

// Update comes first because it is what turns the pending player into the followed one.
int CCameraCommand::GetFollowingPlayerId() {
    Camera* camera = GetCamera();
    if (!camera)
        return -1;
    camera->Update();
    return camera->GetFollowingPlayer();
}

const APosition* CCameraCommand::GetPosition() {
    Camera* camera = GetCamera();
    if (!camera)
        return &s_Origin;
    camera->Update();
    return camera->GetPosition();
}

const APosition* CCameraCommand::GetOrientation() {
    Camera* camera = GetCamera();
    if (!camera)
        return &s_Origin;
    camera->Update();
    return camera->GetOrientation();
}

bool CCameraCommand::IsTransition() {
    Camera* camera = GetCamera();
    return camera && camera->IsTransition();
}

bool CCameraCommand::HasHoleFlybyTransition() {
    Camera* camera = GetCamera();
    return camera && camera->IsFlyby();
}

// A number out of range is refused here, whereas GetDefaultViewSettings replaces it by view 1.
int CCameraCommand::DefaultView(int view) {
    Camera* camera = GetCamera();
    if (!camera || view < 0 || view >= ViewSettings::NumStoredViews)
        return 0;
    ViewSettings settings;
    // A stored view of the camera editor replaces the engine's own.
    if (!ViewSettings::ReadStoredView(view, settings))
        GetDefaultViewSettings(view, &settings);
    // Set after either source, so GetCurrentDefaultView reports the number asked for, whatever a
    // stored record contains.
    settings.Engine0C = static_cast<DWORD>(view);
    camera->ApplyView(settings);
    return 1;
}

int CCameraCommand::GetCurrentDefaultView() {
    Camera* camera = GetCamera();
    return camera ? camera->GetDefaultView() : 0;
}

void CCameraCommand::GetDefaultViewSettings(int view, ViewSettings* settings) {
    if (!settings)
        return;
    if (view < 0 || view >= ViewSettings::NumStoredViews)
        view = 1;
    const DefaultViewRecord& record = s_DefaultViews[view];
    *settings = ViewSettings();
    settings->ViewValue = 1.0f;
    // Param1 carries the pitch and Param2 the pan, as Camera::ApplyView reads them.
    settings->Param1 = record.Pitch;
    settings->Param2 = record.Pan;
    settings->Engine0C = static_cast<DWORD>(view);
    settings->Engine10 = static_cast<DWORD>(record.Attach);
    settings->ListChoice = 6;
    settings->Engine16 = static_cast<WORD>(record.Target);
    settings->SliderValue = 300;
    settings->Location = APosition(record.X, record.Y, record.Z);
    settings->SecondPosition = APosition();
    settings->Engine39 = 1;
}

void CCameraCommand::MoveToView(ViewSettings* settings) {
    Camera* camera = GetCamera();
    if (camera && settings)
        camera->ApplyView(*settings);
}

// The outputs are cleared first, so they hold zeros when there is no camera.
void CCameraCommand::CalculateCameraParamsFromCurrent(APosition& position, float& pitch, float& pan) {
    position = APosition();
    pitch = 0.0f;
    pan = 0.0f;
    if (Camera* camera = GetCamera())
        camera->GetRelativeView(position, pitch, pan);
}

void CCameraCommand::GetLastCameraData(ObjectType& attachment, ObjectType& target, APosition& attachmentPosition,
                                       APosition& targetPosition, float& pan, float& pitch, float& orbitPitch,
                                       float& orbitYaw) {
    attachment = CameraObject_Absolute;
    target = CameraObject_Absolute;
    attachmentPosition = APosition();
    targetPosition = APosition();
    pan = pitch = orbitPitch = orbitYaw = 0.0f;
    Camera* camera = GetCamera();
    if (!camera)
        return;
    camera->Update();
    attachment = camera->GetAttachType();
    target = camera->GetTargetType();
    // The meaning follows the attachment: a point in the world for an absolute camera, otherwise
    // an offset in the object's frame.
    attachmentPosition = camera->IsAbsoluteLocation() ? camera->GetAbsoluteLocation() : camera->GetAttachOffset();
    targetPosition = camera->GetTargetOffset();
    pan = camera->GetPan();
    pitch = camera->GetPitch();
    camera->GetOrbitAngles(orbitPitch, orbitYaw);
}

void CCameraCommand::ViewFlagDynamic(int player) {
    Camera* camera = GetCamera();
    if (!camera)
        return;
    // Must precede AttachTo, whose Update takes over the new player before the end of the path is
    // computed; otherwise the curve would lead to the previous golfer.
    camera->Follow(camera->GetFollowingGame(), player);
    camera->AttachTo(CameraObject_Golfer, APosition(0.0f, 96.0f, -240.0f), CameraPath_Curve, 1000);
    camera->LookAt(CameraObject_Pin, APosition());
    camera->SetAngles(0.0f, 0.0f);
}

void CCameraCommand::ViewFlagSoftware() {
    Camera* camera = GetCamera();
    if (!camera)
        return;
    camera->AttachTo(CameraObject_Golfer, APosition(0.0f, 96.0f, -240.0f), CameraPath_Straight, 0);
    camera->LookAt(CameraObject_Pin, APosition());
    camera->SetAngles(0.0f, 0.0f);
}

// The golfers are drawn as the engine places them.
void CCameraCommand::AdjustGolfers(int) {}

// An offset z of -100 with a distance of 50 gives -150. A distance that is not positive or not
// finite is ignored. For an absolute attachment the offset is a world point, so the shift runs
// along the world's z axis.
int CCameraCommand::Attach(ObjectType object, float distance, APosition offset, PathType path, TransitionStartType,
                           DWORD time) {
    Camera* camera = GetCamera();
    if (!camera)
        return 0;
    // The distance moves the camera further back along the object's heading.
    if (std::isfinite(distance) && distance > 0.0f)
        offset.z -= distance;
    camera->AttachTo(object, offset, path, time);
    return 1;
}

// Looks at the object's own position. The unnamed parameters have no effect: the camera aims at
// its new target from the next Update on.
int CCameraCommand::Target(ObjectType object, float, PathType, TransitionStartType) {
    Camera* camera = GetCamera();
    if (!camera)
        return 0;
    camera->LookAt(object, APosition());
    return 1;
}

int CCameraCommand::Target(ObjectType object, float, APosition offset, PathType, TransitionStartType) {
    Camera* camera = GetCamera();
    if (!camera)
        return 0;
    camera->LookAt(object, offset);
    return 1;
}

int CCameraCommand::TargetAbsolute(APosition position, TransitionStartType) {
    Camera* camera = GetCamera();
    if (!camera)
        return 0;
    camera->LookAt(CameraObject_Absolute, position);
    return 1;
}

// The result tells that a camera was there, not that it moved: PlaceAt ignores a position that is
// not finite.
int CCameraCommand::MoveAbsolute(APosition position, TransitionStartType, DWORD time) {
    Camera* camera = GetCamera();
    if (!camera)
        return 0;
    camera->PlaceAt(position, CameraPath_Straight, time);
    return 1;
}

// Places the camera on the ball and aims it at the pin, so that Update yields the direction and,
// as focal depth, the distance between them. An amount that is not finite counts as 0.5.
void CCameraCommand::ShotTarget(float amount, TransitionStartType) {
    Camera* camera = GetCamera();
    if (!camera)
        return;
    // High above the way from the ball to the pin (amount of the way along), looking at the pin.
    camera->AttachTo(CameraObject_Ball, APosition(), CameraPath_Straight, 0);
    camera->Update();
    // Copied by value, because the camera is moved again below.
    const APosition ball = *camera->GetPosition();
    camera->LookAt(CameraObject_Pin, APosition());
    camera->SetAngles(0.0f, 0.0f);
    camera->Update();
    const APosition direction = *camera->GetOrientation();
    const float share = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.5f;
    // With the pin 200 yards away an amount of 0.25 gives 50 yards; an amount of 0 still gives the
    // least reach of 10 yards.
    const float reach = std::max(camera->GetFocalDepth() * share, 10.0f * engine::InchesPerYard);
    const APosition above(ball.x + direction.x * reach, ball.y + 40.0f * engine::InchesPerYard, ball.z + direction.z * reach);
    // The camera was put on the ball above, so the curve starts there.
    camera->PlaceAt(above, CameraPath_Curve, 600);
}

int CCameraCommand::Pitch(float radians, float time, TransitionStartType) {
    Camera* camera = GetCamera();
    if (!camera || !std::isfinite(radians))
        return 0;
    // The pitch becomes the one given, the pan stays.
    camera->Update();
    // Turn adds to the present pitch, so the difference is passed: from 0.2 to 0.5 it is 0.3. Turn
    // also keeps the result within its limit.
    camera->Turn(0.0f, radians - camera->GetPitch(), Milliseconds(time));
    return 1;
}

int CCameraCommand::Pan(float radians, float time, TransitionStartType) {
    Camera* camera = GetCamera();
    if (!camera || !std::isfinite(radians))
        return 0;
    // The pan becomes the one given, the pitch stays.
    camera->Update();
    // The pan does not wrap, so going from 3 to -3 turns by 6 radians through 0 and not the short
    // way round.
    camera->Turn(radians - camera->GetPan(), 0.0f, Milliseconds(time));
    return 1;
}

// The rotations orbit the followed golfer: RotateX sets the orbit's pitch, RotateY its yaw.
int CCameraCommand::RotateX(float radians, float time, TransitionStartType) {
    // Reads both orbit angles and replaces one, so the other is kept. The result is 1 even when
    // the golfer cannot be resolved and Orbit does nothing.
    Camera* camera = GetCamera();
    if (!camera || !std::isfinite(radians))
        return 0;
    float pitch = 0.0f, yaw = 0.0f;
    camera->GetOrbitAngles(pitch, yaw);
    // Orbit takes the yaw first, GetOrbitAngles gives the pitch first.
    camera->Orbit(yaw, radians, Milliseconds(time));
    return 1;
}

int CCameraCommand::RotateY(float radians, float time, TransitionStartType) {
    Camera* camera = GetCamera();
    if (!camera || !std::isfinite(radians))
        return 0;
    float pitch = 0.0f, yaw = 0.0f;
    camera->GetOrbitAngles(pitch, yaw);
    // A yaw of 0 is behind the golfer.
    camera->Orbit(radians, pitch, Milliseconds(time));
    return 1;
}

int CCameraCommand::LetterBox(float amount, float time, TransitionStartType) {
    Camera* camera = GetCamera();
    if (!camera)
        return 0;
    // No check of the amount is needed here: SetLetterBox limits it to 0 to 1 and turns a value
    // that is not finite into 0.
    camera->SetLetterBox(amount, Milliseconds(time));
    return 1;
}

int CCameraCommand::MoveForward(float amount, float time) {
    Camera* camera = GetCamera();
    if (!camera || !std::isfinite(amount))
        return 0;
    // MoveBy drops the target and releases the camera from its object, so a step ends any
    // following.
    camera->MoveBy(amount, 0.0f, 0.0f, Milliseconds(time));
    return 1;
}

int CCameraCommand::MoveBackward(float amount, float time) {
    return std::isfinite(amount) ? MoveForward(-amount, time) : 0;
}

int CCameraCommand::MoveRight(float amount, float time) {
    Camera* camera = GetCamera();
    if (!camera || !std::isfinite(amount))
        return 0;
    camera->MoveBy(0.0f, amount, 0.0f, Milliseconds(time));
    return 1;
}

int CCameraCommand::MoveLeft(float amount, float time) {
    return std::isfinite(amount) ? MoveRight(-amount, time) : 0;
}

int CCameraCommand::MoveUp(float amount, float time) {
    Camera* camera = GetCamera();
    if (!camera || !std::isfinite(amount))
        return 0;
    // Up is the world's vertical, whatever the camera's pitch.
    camera->MoveBy(0.0f, 0.0f, amount, Milliseconds(time));
    return 1;
}

int CCameraCommand::MoveDown(float amount, float time) {
    return std::isfinite(amount) ? MoveUp(-amount, time) : 0;
}

void CCameraCommand::FlyOverHole(float factor) {
    Camera* camera = GetCamera();
    if (!camera)
        return;
    // From high behind the tee over the hole to high behind the pin.
    camera->AttachTo(CameraObject_Tee, APosition(0.0f, 30.0f * engine::InchesPerYard, -20.0f * engine::InchesPerYard),
                     CameraPath_Straight, 0);
    // AttachTo only records the move; the position read next is the new one only after Update.
    camera->Update();
    const APosition start = *camera->GetPosition();
    camera->AttachTo(CameraObject_Pin, APosition(0.0f, 20.0f * engine::InchesPerYard, -30.0f * engine::InchesPerYard),
                     CameraPath_Straight, 0);
    camera->Update();
    const APosition end = *camera->GetPosition();
    BezierPath path;
    // Each control point stands 20 yards above the end nearest to it, so the flight climbs first
    // and sinks towards the pin.
    const APosition c1(start.x + (end.x - start.x) / 3.0f, start.y + 20.0f * engine::InchesPerYard,
                       start.z + (end.z - start.z) / 3.0f);
    const APosition c2(start.x + (end.x - start.x) * 2.0f / 3.0f, end.y + 20.0f * engine::InchesPerYard,
                       start.z + (end.z - start.z) * 2.0f / 3.0f);
    path.AddPath(start, c1, c2, end);
    const float scale = std::isfinite(factor) && factor > 0.0f ? std::min(factor, 10.0f) : 1.0f;
    // The target has no effect during the flight, when the camera faces along the path; it turns
    // the camera to the pin once the flight is over.
    camera->LookAt(CameraObject_Pin, APosition());
    // A factor of 2 gives 8 seconds and the cap of 10 gives 40; a factor that is not positive or
    // not finite gives 4.
    camera->FlyOver(path, static_cast<DWORD>(4000.0f * scale));
}
