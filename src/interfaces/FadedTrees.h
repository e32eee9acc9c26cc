#pragma once
// The fading of trees near the camera: an engine animation with nothing of its own to show.
#include "interfaces/Animation.h"

class FadedTrees : public Animation {
public:
    FadedTrees();
    ~FadedTrees() override {}

    CRect& Draw(Animator* animator) override;

protected:
    bool NextFrame(float value) override;
};
