// The fading of trees near the camera, or between it and the golfer or his ball, is done as the
// hole's scene draws its trees (TreeFade.h); this animation only keeps its place among the
// engine's animations.
#include "interfaces/FadedTrees.h"

FadedTrees::FadedTrees() {
    // The vegetation renderer owns it.
    AutoDelete(false);
}

bool FadedTrees::NextFrame(float) { return false; }

CRect& FadedTrees::Draw(Animator* animator) { return Animation::Draw(animator); }
