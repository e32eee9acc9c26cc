#pragma once
// The root's first child: once per frame it has the engine update and draw every 2D and 3D
// animation. It runs before the root's other children (layer -1, tail of the list) and never
// ends by itself. State 102 animates, state 101 freezes the drawing.
#include "shell/GolfShell.h"

constexpr int AnimationShell_Frozen = 101;
constexpr int AnimationShell_Animating = 102;

class AnimationShell : public CGolfShell {
public:
    AnimationShell();
    ~AnimationShell() override;

    // Queues 101 at the front; the root then queues 102 in front of it.
    void Enter() override;
    int Exit() override;
    unsigned Process() override;
    bool OnMessage(MessageInput* input) override;

    // Clears the queue and animates (102) or freezes (101) from the next frame on.
    void StartAnimating();
    void StopAnimating();
};
