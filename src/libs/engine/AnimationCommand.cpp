#include "interfaces/AnimationCommand.h"

// The 2D and 3D animation system: not built yet (it joins with the animation library);
// every operation is a safe no-op with a neutral answer.
CAnimationCommand::CAnimationCommand() {}
void CAnimationCommand::UpdateAnimations() {}
bool CAnimationCommand::Play() { return false; }
bool CAnimationCommand::Pause() { return false; }
bool CAnimationCommand::Stop() { return false; }
void CAnimationCommand::AddAnimation(Animate*) {}
void CAnimationCommand::RemoveAnimation(Animate*) {}
void CAnimationCommand::SortAnimation(Animate*) {}
Animator* CAnimationCommand::GetAnimator() { return nullptr; }
void CAnimationCommand::SetPresent(bool) {}
void CAnimationCommand::SetGridVisible(bool, bool) {}
bool CAnimationCommand::GetGridVisible() { return false; }
void CAnimationCommand::SetRenderTargetTexture(CachableTextureC*, bool, bool) {}
void CAnimationCommand::SetStatic() {}
void CAnimationCommand::SetDynamic() {}
