// The 2D animation manager and the main animator.
#include "interfaces/AnimationManager.h"

#include "libs/animator/AnimatorInternal.h"

CAnimationManager::CAnimationManager() : m_Animator(new Animator) {}

CAnimationManager::~CAnimationManager() { delete m_Animator; }

CAnimationManager* CAnimationManager::Get() {
    // Made once and kept for the run, so that animations destroyed at exit still find it.
    static CAnimationManager* manager = new CAnimationManager;
    return manager;
}

void CAnimationManager::CleanUp() {
    m_Animator->Clear();
    m_Animator->Play();
    m_Animator->SetRenderTargetTexture(nullptr, false, true);
}

Animator* CAnimationManager::GetAnimator(int index) { return index == 0 ? m_Animator : nullptr; }

namespace animator {

Animator* MainAnimator() { return CAnimationManager::Get()->GetAnimator(0); }

} // namespace animator
