/*
 * Checks moves, fades, pausing and timed frame steps of animations on a clock that the tests step
 * by hand. A test starts a move or fade, advances the clock through Frame, and reads the place,
 * the alpha and the number of callbacks after each step. A callback belongs to one move: it runs
 * once when that move ends and is dropped if the move is replaced or its animation deleted. The
 * clock drives animations whether or not they are in an animator.
 */
#include "libs/animator/AnimatorTestSupport.h"

#include <boost/bind/bind.hpp>

namespace {

// The bound callbacks keep a pointer to this object, so it must live until the last frame that
// could run them.
struct Calls {
    int Count = 0;
    void Done() { ++Count; }
};

APosition PlaceOf(Animate& animation) { return animation.CPos(); }

} // namespace

TEST_F(AnimationTest, AMoveReachesItsTargetAfterItsDurationAndCallsBackOnce) {
    struct Case {
        const char* Name;
        DWORD Milliseconds;
        int Delay;
        MovingState State;
        // Clock steps and the x expected after each, with the calls made so far.
        std::vector<std::tuple<DWORD, float, int>> Steps;
    };
    const Case cases[] = {
        {"steady 500 ms", 500, 0, MovingState_Moving,
         {{0, 100.0f, 0}, {250, 200.0f, 0}, {249, 299.6f, 0}, {1, 300.0f, 1}, {500, 300.0f, 1}}},
        {"0 ms places at once, calls in the next frame", 0, 0, MovingState_Moving, {{0, 300.0f, 1}, {100, 300.0f, 1}}},
        {"delay holds the start", 200, 100, MovingState_Moving, {{50, 100.0f, 0}, {150, 200.0f, 0}, {100, 300.0f, 1}}},
        {"easing ends on time", 400, 0, MovingState_Easing, {{200, 250.0f, 0}, {200, 300.0f, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<ShowAnimate> picture(ShownPicture(0, 0));
        // The unique_ptr owns the picture, so automatic deletion is turned off to keep it from
        // being deleted twice.
        picture->AutoDelete(false);
        Main()->AddAnimation(picture.get());
        Calls calls;
        // The start point given here overrides the picture's place at (0, 0). In the steady case x
        // after 250 ms is 100 + 200 x 250 / 500 = 200. With a delay of 100 ms, the second step
        // ends at 200 ms, half way through the 200 ms move, so x is again 200.
        picture->MoveAnim2(300, 40, 0, c.Milliseconds, CPoint(100, 40), c.State, c.Delay,
                           boost::bind(&Calls::Done, &calls));
        // The target can be read as soon as the move starts, before any frame has run.
        EXPECT_EQ(picture->GetFinalX(), 300);
        for (const auto& [step, x, count] : c.Steps) {
            Frame(step);
            EXPECT_NEAR(PlaceOf(*picture).x, x, 0.5f);
            EXPECT_FLOAT_EQ(PlaceOf(*picture).y, 40.0f);
            EXPECT_EQ(calls.Count, count);
        }
        EXPECT_EQ(picture->GetMoveState(), MovingState_Stopped);
    }
}

TEST_F(AnimationTest, AMoveRunsWithoutBeingDrawn) {
    // Not in any animator: the clock still carries it, and its callback runs.
    std::unique_ptr<ShowAnimate> picture(ShownPicture(0, 0));
    Calls calls;
    picture->MoveAnim(50, 60, 0, 100, CPoint(0, 0), boost::bind(&Calls::Done, &calls));
    Frame(100);
    EXPECT_EQ(calls.Count, 1);
    // The rectangle moves with its size kept: 400 wide and 200 high from the new corner (50, 60).
    EXPECT_EQ(picture->GetFrame()->GetScreenRect(), CRect(50, 60, 450, 260));
}

TEST_F(AnimationTest, AReplacedOrDeletedMoveNeverCallsBack) {
    Calls first, second, deleted;
    std::unique_ptr<ShowAnimate> picture(ShownPicture(0, 0));
    picture->MoveAnim(100, 0, 0, 500, CPoint(0, 0), boost::bind(&Calls::Done, &first));
    Frame(200);
    // Replaces the first move after 200 of its 500 ms, so its callback must be gone for good.
    picture->MoveAnim(0, 0, 0, 100, CPoint(100, 0), boost::bind(&Calls::Done, &second));
    ShowAnimate* gone = ShownPicture(0, 0);
    gone->MoveAnim(10, 10, 0, 50, CPoint(0, 0), boost::bind(&Calls::Done, &deleted));
    delete gone;
    // This passes the time at which each of the three moves would have ended; the second frame
    // would show a callback that came late or twice.
    Frame(500);
    Frame(500);
    EXPECT_EQ(first.Count, 0);
    EXPECT_EQ(second.Count, 1);
    EXPECT_EQ(deleted.Count, 0);

    // Placing it at once also drops a pending callback.
    picture->MoveAnim(5, 5, 0, 100, CPoint(0, 0), boost::bind(&Calls::Done, &first));
    // This overload has no duration: it sets the place directly and cancels the move in progress.
    picture->MoveAnim(APosition(7, 8));
    Frame(200);
    EXPECT_EQ(first.Count, 0);
    EXPECT_FLOAT_EQ(PlaceOf(*picture).x, 7.0f);
}

TEST_F(AnimationTest, ACallbackMayDeleteOtherAnimationsWhoseMovesEndedToo) {
    // Two moves end in the same frame; the first callback deletes the second animation, whose
    // callback must then not run (it would reach a deleted owner).
    ShowAnimate* a = ShownPicture(0, 0);
    ShowAnimate* b = ShownPicture(0, 0);
    a->AutoDelete(false);
    b->AutoDelete(false);
    Main()->AddAnimation(b);
    int calledB = 0;
    // This move was started first and its callback runs first, so b is deleted while its own
    // finished move is still waiting to be reported.
    a->MoveAnim(1, 1, 0, 100, CPoint(0, 0), [&]() { delete b; });
    b->MoveAnim(2, 2, 0, 100, CPoint(0, 0), [&]() { ++calledB; });
    Frame(100);
    EXPECT_EQ(calledB, 0);
    // Deleting b also took it off the animator's list; a was never added.
    EXPECT_TRUE(Main()->GetAnimations().empty());
    delete a;
}

TEST_F(AnimationTest, FadesRunOnTheClockAndFixedFadeHoldsUntilTheNextFade) {
    std::unique_ptr<ShowAnimate> picture(ShownPicture(0, 0));
    picture->FadeOut(400);
    EXPECT_EQ(picture->GetFadeState(), FadeState_Out);
    // A quarter of the 400 ms has passed, so alpha is 1 - 100 / 400 = 0.75, and the picture's
    // frame gets the same value.
    Frame(100);
    EXPECT_NEAR(picture->GetAlpha(), 0.75f, 1e-6);
    EXPECT_NEAR(picture->GetFrame()->GetAlpha(), 0.75f, 1e-6);
    Frame(300);
    EXPECT_FLOAT_EQ(picture->GetAlpha(), 0.0f);
    EXPECT_EQ(picture->GetFadeState(), FadeState_Steady);
    picture->FadeIn(200);
    Frame(100);
    EXPECT_NEAR(picture->GetAlpha(), 0.5f, 1e-6);
    // A disabled control greys at 0.5; FadeIn (0) brings it back at once.
    picture->FixedFade(0.5f);
    // No fade is running, so even a long frame leaves the fixed value alone.
    Frame(500);
    EXPECT_FLOAT_EQ(picture->GetAlpha(), 0.5f);
    picture->FadeIn(0);
    EXPECT_FLOAT_EQ(picture->GetAlpha(), 1.0f);
    // Values above 1 are limited to 1.
    picture->Fade(3.0f);
    EXPECT_FLOAT_EQ(picture->GetAlpha(), 1.0f);
}

TEST_F(AnimationTest, PausingTheAnimatorHoldsTheClockUntilPlay) {
    std::unique_ptr<ShowAnimate> picture(ShownPicture(0, 0));
    Calls calls;
    picture->MoveAnim(100, 0, 0, 100, CPoint(0, 0), boost::bind(&Calls::Done, &calls));
    Frame(50);
    Main()->Pause();
    // Pausing twice does not nest: the single Play below is enough to resume.
    Main()->Pause();
    EXPECT_TRUE(Main()->IsPaused());
    Frame(1000);
    EXPECT_NEAR(PlaceOf(*picture).x, 50.0f, 0.5f);
    EXPECT_EQ(calls.Count, 0);
    Main()->Play();
    EXPECT_FALSE(Main()->IsPaused());
    // The paused second does not count: 50 + 49 = 99 ms have run, one short of the end.
    Frame(49);
    EXPECT_EQ(calls.Count, 0);
    Frame(1);
    EXPECT_EQ(calls.Count, 1);
}

TEST_F(AnimationTest, TheTimerGivesNextFrameThePartOfItsIntervalThatHasPassed) {
    // A picture whose frame step records what it is given, over a 200 ms interval.
    struct Stepper : ShowAnimate {
        // The test keeps the object on the stack, so the animator must not delete it.
        Stepper() : ShowAnimate(Picture(0, 0), static_cast<SortOrder>(35), 200, 0) { AutoDelete(false); }
        bool NextFrame(float value) override {
            Values.push_back(value);
            return false;
        }
        std::vector<float> Values;
    };
    Stepper stepper;
    Main()->AddAnimation(&stepper);
    Frame(50);
    Frame(150);
    // Starts the interval afresh, so the next 100 ms give 100 / 200 = 0.5 rather than continuing
    // from the finished interval.
    stepper.Restart(0);
    Frame(100);
    ASSERT_EQ(stepper.Values.size(), 3u);
    EXPECT_FLOAT_EQ(stepper.Values[0], 0.25f);
    EXPECT_FLOAT_EQ(stepper.Values[1], 1.0f);
    EXPECT_FLOAT_EQ(stepper.Values[2], 0.5f);
}
