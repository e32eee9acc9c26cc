#pragma once
// A virtual clock and an empty main animator for each test, frames stepped by milliseconds,
// and small pictures and counters for the tests of the animation library.
#include <gtest/gtest.h>

#include <memory>

#include "interfaces/AnimFrame.h"
#include "interfaces/Animate.h"
#include "interfaces/AnimationManager.h"
#include "interfaces/Animator.h"
#include "interfaces/Image.h"
#include "platform/Clock.h"

class AnimationTest : public testing::Test {
protected:
    void SetUp() override {
        platform::UseVirtualClock(true, 100000);
        CAnimationManager::Get()->CleanUp();
    }
    void TearDown() override {
        CAnimationManager::Get()->CleanUp();
        platform::UseVirtualClock(false);
    }

    // Moves the clock on, then runs one frame of the animations.
    void Frame(DWORD milliseconds = 0) {
        platform::AdvanceClock(milliseconds);
        Main()->Update();
    }

    Animator* Main() { return CAnimationManager::Get()->GetAnimator(0); }
};

// Picture 11144 of the image library: 400 x 200.
inline SurfaceFrame* Picture(int x, int y) {
    return new SurfaceFrame(11144, CPoint(x, y), 1.0f, GetBmpInstance(), nullptr);
}

inline ShowAnimate* ShownPicture(int x, int y, int order = 35) {
    return new ShowAnimate(Picture(x, y), static_cast<SortOrder>(order), 1, 0);
}

// A picture that counts its deletion.
class CountedFrame : public SurfaceFrame {
public:
    explicit CountedFrame(int* deleted)
        : SurfaceFrame(11144, CPoint(0, 0), 1.0f, GetBmpInstance(), nullptr), m_Deleted(deleted) {}
    ~CountedFrame() override { ++*m_Deleted; }

private:
    int* m_Deleted;
};
