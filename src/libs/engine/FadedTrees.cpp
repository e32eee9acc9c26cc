// The fading of trees: the vegetation renderer fades the trees themselves (its fade mode);
// this animation only keeps their place among the engine's animations.
#include "interfaces/FadedTrees.h"

FadedTrees::FadedTrees() {
    // The vegetation renderer owns it.
    AutoDelete(false);
}

bool FadedTrees::NextFrame(float) { return false; }

CRect& FadedTrees::Draw(Animator* animator) { return Animation::Draw(animator); }
