#include "interfaces/AnimationCommand.h"

#include "interfaces/AnimationManager.h"
#include "interfaces/Animate.h"
#include "interfaces/CameraManager.h"
#include "interfaces/GolfKernel.h"

// The 2D and 3D animation system: every command reaches the one animation manager and its main
// animator (the same one the kernel hands out).
namespace {
Animator* Main() { return CAnimationManager::Get()->GetAnimator(0); }
} // namespace

CAnimationCommand::CAnimationCommand() {}

// The cameras move first, so that the frame is drawn from where they stand now.
void CAnimationCommand::UpdateAnimations() {
    CGolfKernel* kernel = CGolfKernel::GetKernel(); // the live kernel, never a stale one
    if (CCameraManager* cameras = kernel ? kernel->CameraManager() : nullptr)
        cameras->UpdateCameras();
    Main()->Update();
}

// Each succeeds (true) whatever state the clock was in.
bool CAnimationCommand::Play() {
    Main()->Play();
    return true;
}

bool CAnimationCommand::Pause() {
    Main()->Pause();
    return true;
}

bool CAnimationCommand::Stop() {
    Main()->Stop();
    return true;
}

void CAnimationCommand::AddAnimation(Animate* animation) { Main()->AddAnimation(animation); }

void CAnimationCommand::RemoveAnimation(Animate* animation) { Main()->RemoveAnimation(animation); }

void CAnimationCommand::SortAnimation(Animate* animation) { Main()->SortAnimation(animation); }

Animator* CAnimationCommand::GetAnimator() { return Main(); }

void CAnimationCommand::SetPresent(bool present) { Main()->SetPresent(present); }

void CAnimationCommand::SetGridVisible(bool visible, bool) { CAnimationManager::Get()->SetGridVisible(visible); }

bool CAnimationCommand::GetGridVisible() { return CAnimationManager::Get()->GetGridVisible(); }

void CAnimationCommand::SetRenderTargetTexture(CachableTextureC* texture, bool on, bool linearInterp) {
    Main()->SetRenderTargetTexture(texture, on, linearInterp);
}

void CAnimationCommand::SetStatic() { CAnimationManager::Get()->SetDynamicCameras(false); }

void CAnimationCommand::SetDynamic() { CAnimationManager::Get()->SetDynamicCameras(true); }
