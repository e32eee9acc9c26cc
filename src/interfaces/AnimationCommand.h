#pragma once
// The engine's 2D and 3D animation system, as one command object.
#include "interfaces/GolfCommand.h"

class CAnimationCommand : public CGolfCommand {
public:
    CAnimationCommand();
    CAnimationCommand(const CAnimationCommand& other) : CGolfCommand(other) {}
    CAnimationCommand& operator=(const CAnimationCommand& other) {
        CGolfCommand::operator=(other);
        return *this;
    }
    ~CAnimationCommand() override {}

    // Updates and draws every 2D and 3D animation once (one frame).
    void UpdateAnimations();
    bool Play();
    bool Pause();
    bool Stop();
    void AddAnimation(Animate* animation);
    void RemoveAnimation(Animate* animation);
    void SortAnimation(Animate* animation);
    Animator* GetAnimator();
    // false renders without presenting.
    void SetPresent(bool present);
    void SetGridVisible(bool visible, bool immediate);
    bool GetGridVisible();
    void SetRenderTargetTexture(CachableTextureC* texture, bool on, bool clear);
    void SetStatic();
    void SetDynamic();
};
