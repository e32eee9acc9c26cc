/*
 * Has the engine update its animations on each pass, or leaves them standing, as the state queue
 * says. Process queues the state it found at the front again, so a mode lasts until a start or
 * stop message replaces it. A camera mode message switches the animations between dynamic and
 * static.
 */
#include "shell/AnimationShell.h"

#include "interfaces/AnimationCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/RenderSettings.h"

AnimationShell::AnimationShell() = default;

AnimationShell::~AnimationShell() = default;

void AnimationShell::Enter() {
    // The plain shell entry only: this shell has no children of its own to enter.
    CShell::Enter();
    AddStateFront(AnimationShell_Frozen);
}

int AnimationShell::Exit() {
    ClearStates();
    return CGolfShell::Exit();
}

unsigned AnimationShell::Process() {
    switch (GetState()) {
    case AnimationShell_Frozen:
        AddStateFront(AnimationShell_Frozen);
        break;
    case AnimationShell_Animating: {
        AddStateFront(AnimationShell_Animating);
        CAnimationCommand animation;
        animation.UpdateAnimations();
        break;
    }
    default:
        break;
    }
    return CGolfShell::Process();
}

bool AnimationShell::OnMessage(MessageInput* input) {
    if (input) {
        switch (input->Code) {
        case GM_CAMERAMODECHANGED: {
            CAnimationCommand animation;
            CGolfKernel* kernel = CGolfKernel::GetKernel();
            CRenderSettings* render = kernel ? kernel->RenderSettings() : nullptr;
            // Without a kernel or render settings the animations become static.
            if (render && render->DynamicCameras())
                animation.SetDynamic();
            else
                animation.SetStatic();
            break;
        }
        case GM_STARTANIMATING:
            StartAnimating();
            break;
        case GM_STOPANIMATING:
            StopAnimating();
            break;
        default:
            break;
        }
    }
    // Every message goes on to the base class, the handled ones and a null input included.
    return CGolfShell::OnMessage(input);
}

void AnimationShell::StartAnimating() {
    // Process keeps requeuing the state it finds, so the old one has to be cleared out or it would
    // stay queued behind the new one.
    ClearStates();
    AddStateFront(AnimationShell_Animating);
}

void AnimationShell::StopAnimating() {
    ClearStates();
    AddStateFront(AnimationShell_Frozen);
}
