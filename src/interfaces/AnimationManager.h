#pragma once
// The 2D animation manager: it holds the main animator, which every screen's animation command
// draws through, and the few switches the engine's animation command keeps. There is one for
// the run; the kernel hands it out (CGolfKernel::AnimationManager).
#include "interfaces/Animator.h"

class CAnimationManager {
public:
    CAnimationManager();
    ~CAnimationManager();
    CAnimationManager(const CAnimationManager&) = delete;
    CAnimationManager& operator=(const CAnimationManager&) = delete;

    // The one manager, made on first use.
    static CAnimationManager* Get();

    // Ends a session's animations: every animation leaves the main animator (those that are
    // done and delete themselves are deleted), the clock runs and the render target is the screen.
    void CleanUp();
    // Animator 0 is the main animator; there is no other (null).
    Animator* GetAnimator(int index);

    // The course grid and the camera mode, as the animation command sets them.
    void SetGridVisible(bool visible) { m_GridVisible = visible; }
    bool GetGridVisible() const { return m_GridVisible; }
    void SetDynamicCameras(bool dynamic) { m_DynamicCameras = dynamic; }
    bool GetDynamicCameras() const { return m_DynamicCameras; }

private:
    Animator* m_Animator;
    bool m_GridVisible = false;
    bool m_DynamicCameras = true;
};
