#include "interfaces/CameraCommand.h"

// The cameras: not simulated yet. Every operation answers as a camera standing still at the
// origin: no transition, no view applied, positions and angles zero.

namespace {
const APosition s_Origin;
}

CCameraCommand::CCameraCommand() {}

bool CCameraCommand::Select(int camera) {
    m_Selection = camera;
    return false;
}
void CCameraCommand::SelectGame(int game) { m_Target = (m_Target & 0xFFFF) | (game << 16); }
void CCameraCommand::SelectPlayer(int player) { m_Target = (m_Target & ~0xFFFF) | (player & 0xFFFF); }
int CCameraCommand::GetFollowingPlayerId() { return -1; }
const APosition* CCameraCommand::GetPosition() { return &s_Origin; }
const APosition* CCameraCommand::GetOrientation() { return &s_Origin; }

void CCameraCommand::CalculateCameraParamsFromCurrent(APosition& position, float& pitch, float& pan) {
    position = APosition();
    pitch = 0.0f;
    pan = 0.0f;
}

void CCameraCommand::GetLastCameraData(ObjectType& attachment, ObjectType& target, APosition& attachmentPosition,
                                       APosition& targetPosition, float& pan, float& pitch, float& orbitPitch,
                                       float& orbitYaw) {
    attachment = static_cast<ObjectType>(0);
    target = static_cast<ObjectType>(0);
    attachmentPosition = APosition();
    targetPosition = APosition();
    pan = pitch = orbitPitch = orbitYaw = 0.0f;
}

bool CCameraCommand::Create(BackgroundFrame*) { return false; }
Camera* CCameraCommand::GetCamera() { return nullptr; }
bool CCameraCommand::IsTransition() { return false; }
bool CCameraCommand::HasHoleFlybyTransition() { return false; }
int CCameraCommand::DefaultView(int) { return 0; }
int CCameraCommand::GetCurrentDefaultView() { return 0; }
void CCameraCommand::GetDefaultViewSettings(int, ViewSettings*) {}
void CCameraCommand::MoveToView(ViewSettings*) {}
void CCameraCommand::ViewFlagDynamic(int) {}
void CCameraCommand::ViewFlagSoftware() {}
void CCameraCommand::AdjustGolfers(int) {}
int CCameraCommand::Attach(ObjectType, float, APosition, PathType, TransitionStartType, DWORD) { return 0; }
int CCameraCommand::Target(ObjectType, float, PathType, TransitionStartType) { return 0; }
int CCameraCommand::Target(ObjectType, float, APosition, PathType, TransitionStartType) { return 0; }
int CCameraCommand::TargetAbsolute(APosition, TransitionStartType) { return 0; }
int CCameraCommand::MoveAbsolute(APosition, TransitionStartType, DWORD) { return 0; }
void CCameraCommand::ShotTarget(float, TransitionStartType) {}
int CCameraCommand::Pitch(float, float, TransitionStartType) { return 0; }
int CCameraCommand::Pan(float, float, TransitionStartType) { return 0; }
int CCameraCommand::RotateX(float, float, TransitionStartType) { return 0; }
int CCameraCommand::RotateY(float, float, TransitionStartType) { return 0; }
int CCameraCommand::LetterBox(float, float, TransitionStartType) { return 0; }
int CCameraCommand::MoveForward(float, float) { return 0; }
int CCameraCommand::MoveBackward(float, float) { return 0; }
int CCameraCommand::MoveLeft(float, float) { return 0; }
int CCameraCommand::MoveRight(float, float) { return 0; }
int CCameraCommand::MoveUp(float, float) { return 0; }
int CCameraCommand::MoveDown(float, float) { return 0; }
void CCameraCommand::FlyOverHole(float) {}
