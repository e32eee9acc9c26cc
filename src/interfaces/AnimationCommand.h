#pragma once
// The engine's 2D and 3D animation system, as one command object.
#include <cstdint>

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

    // Updates and draws every 2D and 3D animation once (one frame). On the virtual clock the
    // frame takes the time the frame cost model gives it.
    void UpdateAnimations();
    // The modeled machine's speed: 1.0 is the reference machine, 2.0 draws twice as fast; 0 or
    // less (the default, unless VERDANIX_MACHINE_SPEED gives one) turns the model off.
    static void SetMachineSpeed(double speed);
    static double GetMachineSpeed();
    // The modeled time of one frame, in microseconds, for the current settings and the bodies
    // drawn.
    static std::uint64_t ModeledFrameMicros();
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
