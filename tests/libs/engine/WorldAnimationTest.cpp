// The round's world objects as animations: cameras moving with each frame of the animations,
// the click meter, flag, green grid, particles and golf balls run by an animator; and the
// golfer's own round operations (aim and stance, distances, what the last swing came to).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "interfaces/AnimationCommand.h"
#include "interfaces/AnimationManager.h"
#include "interfaces/Animator.h"
#include "interfaces/BallAnimate.h"
#include "interfaces/Body.h"
#include "interfaces/Camera.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/CameraManager.h"
#include "interfaces/ColoredGrid.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfBall.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Hole.h"
#include "interfaces/ParticleManager.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/TriClickMeter.h"
#include "platform/DrawList.h"
#include "interfaces/WavingFlag.h"
#include "libs/engine/Clubs.h"
#include "libs/engine/SwingModel.h"
#include "platform/Clock.h"
#include "common/CourseTestSupport.h"

namespace {


// Time stands still here unless a test advances it, so each expected position or progress is exact
// arithmetic on the steps taken. The tests drive m_Animator by hand: advance the clock, call
// Update, then look at the result. Locals of a test body are destroyed before TearDown runs.
class AnimatedWorld : public ::testing::Test {
protected:
    void SetUp() override { platform::UseVirtualClock(true, 1000); }
    void TearDown() override {
        // Emptied while the clock is still virtual, so clearing what a test left registered does
        // not run against real time.
        m_Animator.Clear();
        platform::UseVirtualClock(false);
    }
    // Fills a fresh Drawable on each call, so nothing from an earlier description can make a later
    // check pass.
    animator::Drawable Describe(Animate& animation) {
        animator::Drawable out;
        animation.Describe(out);
        return out;
    }
    Animator m_Animator;
};

} // namespace

TEST_F(AnimatedWorld, RunningCamerasMoveWithEachFrameOfTheAnimations) {
    // Held by pointer because the test destroys the kernel part way through, to see its cameras
    // leave the animator.
    auto kernel = std::make_unique<CGolfKernel>();
    CCameraCommand command;
    ASSERT_TRUE(command.Create(nullptr));
    ASSERT_TRUE(command.Select(0));
    Camera* camera = command.GetCamera();
    ASSERT_NE(camera, nullptr);
    command.MoveAbsolute(APosition(0, 100, 0), static_cast<TransitionStartType>(0), 0);
    // The move before it has a duration of 0 and so fixes the start at once; this one then takes
    // 2000 ms from x = 0 to 400. After 1000 ms the camera is at 400 * 1000 / 2000 = 200.
    command.MoveAbsolute(APosition(400, 100, 0), static_cast<TransitionStartType>(0), 2000);

    // Nobody asks the camera where it is: the frames of the animations move it all the same.
    CAnimationCommand animations;
    platform::AdvanceClock(1000);
    animations.UpdateAnimations();
    EXPECT_NEAR(camera->GetPosition()->x, 200.0f, 0.01f);
    // Makes 2500 ms of a 2000 ms move. Carried on at the same rate the camera would reach x = 500;
    // it has to stop at its target, 400.
    platform::AdvanceClock(1500);
    animations.UpdateAnimations();
    EXPECT_NEAR(camera->GetPosition()->x, 400.0f, 0.01f);

    // As the animated background of a shell's animator it stays there frame after frame (the
    // animator never deletes it); when the manager deletes it, it leaves the animator.
    camera->SetAnimator(&m_Animator);
    EXPECT_TRUE(m_Animator.IsRegistered(camera));
    EXPECT_TRUE(camera->ForceNextFrame());
    m_Animator.Update();
    m_Animator.Update();
    EXPECT_TRUE(m_Animator.IsRegistered(camera));
    EXPECT_EQ(Describe(*camera).Kind, animator::DrawableKind::Background);
    // The camera goes with the kernel, so the camera pointer dangles from here on; what follows
    // may ask the animator but not the camera.
    kernel.reset();
    EXPECT_TRUE(m_Animator.GetAnimations().empty());
}

TEST_F(AnimatedWorld, TheClickMeterRunsInAnAnimatorThatNeverDeletesIt) {
    TriClickMeter meter(nullptr, 100.0f, CPoint(20, 30));
    // The meter is a local variable, so the animator must not delete it, even once it is finished;
    // the last check of this test depends on that.
    m_Animator.AddAnimation(&meter);
    // The click starts the meter, and its value then follows the clock: 500 ms later it reads 0.5.
    ASSERT_TRUE(meter.Click());
    platform::AdvanceClock(500);
    m_Animator.Update();
    animator::Drawable shown = Describe(meter);
    EXPECT_EQ(shown.Rect, CRect(20, 30, 120, 130));
    EXPECT_NEAR(shown.Value, 0.5f, 1e-3f);
    EXPECT_GT(shown.Rotation, 0.0f);
    // Drawn over its square: the panel, the ring and the bar, every point inside the square.
    ASSERT_FALSE(shown.SceneItems.empty());
    EXPECT_EQ(CRect(shown.SceneItems.front().Rect), CRect(20, 30, 120, 130));
    // A meter of the same size and place that was never clicked gives the count to compare with.
    // The test thus needs no fixed number of items and still holds if the panel's own drawing
    // changes.
    const std::size_t idleItems = [] {
        TriClickMeter idle(nullptr, 100.0f, CPoint(20, 30));
        animator::Drawable drawn;
        idle.Describe(drawn);
        return drawn.SceneItems.size();
    }();
    EXPECT_GT(shown.SceneItems.size(), idleItems) << "the bar and the needle while it runs";
    for (const platform::DrawItem& item : shown.SceneItems)
        for (const platform::DrawPoint& point : item.Points) {
            EXPECT_GE(point.X, 20.0f);
            EXPECT_LE(point.X, 120.0f);
            EXPECT_GE(point.Y, 30.0f);
            EXPECT_LE(point.Y, 130.0f);
        }

    // Forcing it done ends the swing as it stands: the power click was missed.
    EXPECT_FALSE(meter.ForceDone(true));
    EXPECT_TRUE(meter.IsFinished());
    EXPECT_TRUE(meter.MissedPower());
    // ForceDone answers whether the meter had already ended: the first call returned false because
    // it did the ending itself, this one finds nothing left to end.
    EXPECT_TRUE(meter.ForceDone(true)) << "it had ended before";
    m_Animator.Update();
    EXPECT_TRUE(m_Animator.IsRegistered(&meter)) << "the panel owns the meter";
}

TEST_F(AnimatedWorld, ASplashLastsItsTimeAndIsThenDeletedByTheAnimator) {
    auto* waiting = new Particle1Manager;
    // The reference turns false when its animation is deleted. The raw pointer cannot tell, so the
    // checks after a possible deletion go through the reference.
    animator::AnimationRef waitingRef(waiting);
    auto* splash = new Particle1Manager;
    animator::AnimationRef splashRef(splash);
    // Runs for 500 ms from the present clock time. The steps below add up to 250 (progress 0.5),
    // then 499 (still alive), then exactly 500, when the next Update deletes it.
    splash->Start(APosition(100, 0, 200), 500, 2 * Yard);
    m_Animator.AddAnimation(waiting);
    m_Animator.AddAnimation(splash);
    m_Animator.Update();
    platform::AdvanceClock(250);
    m_Animator.Update();
    EXPECT_NEAR(splash->GetProgress(), 0.5f, 1e-3f);
    platform::AdvanceClock(249);
    m_Animator.Update();
    // Fatal on purpose: it pins the end to the last millisecond, since a splash deleted early
    // would make the check after the next step meaningless.
    ASSERT_TRUE(splashRef);
    platform::AdvanceClock(1);
    m_Animator.Update();
    EXPECT_FALSE(splashRef) << "a splash that has run its time is deleted";
    EXPECT_TRUE(waitingRef) << "a manager that was never started waits";
    EXPECT_TRUE(m_Animator.IsRegistered(waiting));
}

TEST_F(AnimatedWorld, TheFlagWavesAndTheGridFollowsItsSwitches) {
    WavingFlag2 flag;
    ColoredGrid grid;
    m_Animator.AddAnimation(&flag);
    m_Animator.AddAnimation(&grid);
    // Called through the base class AnimFrame, as code that moves frames without knowing their
    // kind would do.
    static_cast<AnimFrame&>(flag).Move(APosition(10, 0, 20));
    platform::AdvanceClock(100);
    m_Animator.Update();
    // Sampled after one update so that the comparison is between two running frames, not between a
    // frame and the flag's initial state.
    const float wave = flag.GetWavePhase();
    platform::AdvanceClock(100);
    m_Animator.Update();
    EXPECT_NE(flag.GetWavePhase(), wave) << "the cloth moves every frame";
    EXPECT_TRUE(flag.ForceNextFrame());
    // The pin it was moved to is the one balls hit.
    CollisionInfoS info;
    // The path runs along x from 0 to 20 at z = 20, straight through the flag's new place at x =
    // 10. Had the move not reached the collision test, the ball would pass freely.
    info.From = APosition(0, 0, 20);
    info.To = APosition(20, 0, 20);
    info.Radius = 0.84f;
    EXPECT_TRUE(flag.DetectObjectCollision(info));

    // No game has the switches' golfer: the grid follows the ball it was given.
    Position green;
    green.SetAttributes(Lie_OnGreen);
    grid.SetBall(green);
    // The switches are static, shared by all grids and by other tests in the same process, so they
    // are put into a known state before the first check.
    ColoredGrid::ResetToggle();
    ColoredGrid::SetVisible(true, true);
    ColoredGrid::SetShowState(GridShow_Never);
    m_Animator.Update();
    // The ball lies on the green here, so this shows that the Never state outranks the lie.
    EXPECT_FALSE(grid.IsShown());
    ColoredGrid::SetShowState(GridShow_OnGreen);
    m_Animator.Update();
    EXPECT_TRUE(grid.IsShown());
    Position fairway;
    fairway.SetAttributes(Lie_InFairway);
    grid.SetBall(fairway);
    m_Animator.Update();
    EXPECT_FALSE(grid.IsShown());
    ColoredGrid::Toggle();
    m_Animator.Update();
    EXPECT_TRUE(grid.IsShown()) << "the user's switch turns it on off the green";
    // Puts the static switches back, since they outlive this grid and would otherwise carry over
    // into later tests.
    ColoredGrid::ResetToggle();
    ColoredGrid::SetVisible(false, false);
    EXPECT_TRUE(m_Animator.IsRegistered(&flag));
    EXPECT_TRUE(m_Animator.IsRegistered(&grid));
}

TEST_F(AnimatedWorld, AGolfBallFliesOnScreenWithItsShadow) {
    GolfBallShadowAnimate shadow(nullptr);
    animator::Drawable drawn = Describe(shadow);
    EXPECT_EQ(drawn.SortOrder, 36);
    EXPECT_FLOAT_EQ(drawn.ScaleX, 1.2f);
    EXPECT_FLOAT_EQ(drawn.ScaleY, 1.2f);

    auto ball = std::make_unique<CGolfBall>(nullptr, true, true);
    BallAnimate* animate = ball->GetBallAnimate();
    ASSERT_NE(animate, nullptr);
    GolfBallShadowAnimate* ballShadow = animate->GetShadow();
    ASSERT_NE(ballShadow, nullptr);
    // The second constructor argument decides whether the ball has an animation at all, the third
    // whether that animation has a shadow. Without an animation, asking for a shadow changes
    // nothing, as the next line shows.
    EXPECT_EQ(CGolfBall(nullptr, true, false).GetBallAnimate()->GetShadow(), nullptr);
    EXPECT_EQ(CGolfBall(nullptr, false, true).GetBallAnimate(), nullptr);
    ball->ShowInAnimator(&m_Animator);
    EXPECT_TRUE(m_Animator.IsRegistered(animate));
    EXPECT_TRUE(m_Animator.IsRegistered(ballShadow));

    // A flight up to 50 inches and down again, 200 inches long, in one second.
    CBallFlight flight;
    // The points are 500 ms apart, at 0, 500 and 1000 ms. At 250 ms the ball is halfway along the
    // first leg, at x = 50 and y = 25.
    const float points[3][3] = {{0, 0, 0}, {100, 50, 0}, {200, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        BallFIFOEntry point;
        point.X = points[i][0];
        point.Y = points[i][1];
        point.Z = points[i][2];
        point.Time = 500.0f * static_cast<float>(i);
        flight.AddPoint(point);
    }
    Position end(200, 0, 0);
    end.SetAttributes(Lie_InFairway);
    ball->Launch(flight, end);
    platform::AdvanceClock(250);
    m_Animator.Update();
    EXPECT_TRUE(animate->BallInFlight());
    EXPECT_TRUE(ballShadow->GetShadowFrame()->IsBallInFlight());
    EXPECT_NEAR(animate->GetBallPosition().x, 50.0f, 0.01f);
    EXPECT_NEAR(animate->GetBallPosition().y, 25.0f, 0.01f);
    EXPECT_NEAR(ballShadow->GetFrame3D()->CPos().y, 0.0f, 0.01f) << "the shadow lies on the ground";
    // Updates at 500, 750, 1000 and 1250 ms, the last one past the end of the flight. With the one
    // at 250 ms, three frames catch the ball in the air, which gives the trail count of 3 and a
    // first trail point at x = 50.
    for (int step = 0; step < 4; ++step) {
        platform::AdvanceClock(250);
        m_Animator.Update();
    }
    EXPECT_FALSE(animate->BallInFlight());
    EXPECT_FALSE(ballShadow->GetShadowFrame()->IsBallInFlight());
    // Compared exactly, not within a tolerance: the ball must end on the position given to Launch,
    // not on an interpolated point near it.
    EXPECT_EQ(animate->GetBallPosition().GetLocation(), end.GetLocation());
    EXPECT_TRUE(animate->BallInPlay());
    EXPECT_EQ(animate->GetTrailCount(), 3) << "the points seen in the air";
    EXPECT_NEAR(animate->GetTrailPoint(0).x, 50.0f, 0.01f);

    // The team's ball preview picks it up, puts it back and marks it.
    animate->PickupBall();
    EXPECT_TRUE(animate->BallIsHidden());
    EXPECT_FALSE(animate->IsShown());
    EXPECT_FALSE(ballShadow->IsShown());
    EXPECT_FALSE(Describe(*animate).Visible);
    animate->PlaceBall();
    EXPECT_TRUE(animate->IsShown());
    EXPECT_TRUE(ballShadow->IsShown());
    animate->MarkBall(true);
    EXPECT_TRUE(Describe(*animate).On);

    // Forced done, it leaves the animator without being deleted; the ball takes both out.
    animate->ForceDone(true);
    m_Animator.Update();
    EXPECT_FALSE(m_Animator.IsRegistered(animate));
    // Showing the ball again both registers the animation and clears its done state; if that state
    // stayed set, the next Update would drop it once more.
    ball->ShowInAnimator(&m_Animator);
    EXPECT_TRUE(m_Animator.IsRegistered(animate));
    EXPECT_FALSE(animate->Done());
    // The ball owns its animation and shadow, so both pointers dangle after this and the check
    // goes through the animator.
    ball.reset();
    EXPECT_TRUE(m_Animator.GetAnimations().empty());
}

TEST(BodyFrames, TheFrameStandsTheBodyAndCoversIt) {
    Golfer body;
    BodyFrame frame(&body);
    EXPECT_TRUE(frame.IsGolfer());
    ASSERT_TRUE(static_cast<AnimFrame&>(frame).Move(APosition(10, 2, 20)));
    EXPECT_EQ(body.GetPosition()->GetLocation(), APosition(10, 2, 20));
    EXPECT_EQ(frame.CPos(), APosition(10, 2, 20));
    // Without a renderer it covers nothing on screen, and the body knows it.
    body.SetMainDirtyRect(CRect(1, 1, 5, 5));
    // The rectangle set before was not empty, so finding it empty afterwards proves that Draw
    // itself cleared it.
    EXPECT_TRUE(frame.Draw(nullptr).IsRectEmpty());
    EXPECT_TRUE(body.GetMainDirtyRect().IsRectEmpty());
    // A frame with no body has nothing to place, and Move reports that by returning false.
    BodyFrame none;
    EXPECT_FALSE(static_cast<AnimFrame&>(none).Move(APosition(1, 1, 1)));
}

namespace {

// Sets up a round with one human golfer, on a virtual clock, ready for a test to start the game.
// The golfer's swings come from m_Meter, which is a fixture member and so is still alive when
// TearDown destroys the kernel.
class GolferRound : public ::testing::Test {
protected:
    void SetUp() override {
        platform::UseVirtualClock(true, 5000);
        m_Kernel = std::make_unique<CGolfKernel>();
        CSystemCommand system;
        // Set before the assertion below: if that fails, the test body is skipped but TearDown
        // still runs and uses this pointer.
        m_Settings = system.GetGameSettings();
        GUID course{};
        ASSERT_EQ(CGUIDUtils::GUIDFromString("{439FAB7F-8287-46C7-BFFA-8760E32E6666}", &course), S_OK);
        m_Settings->CourseGuid(course);
        m_Settings->FirstHoleNumber(1);
        m_Settings->LastHoleNumber(18);
        m_Settings->WindSpeed(static_cast<WINDSPEED>(0));
        m_Settings->WatchGroup(0);
        // The reference goes into the settings' list of selected players and is not deleted here;
        // the fixture keeps just the golfer, and TearDown flushes the list before the kernel goes.
        auto* ref = new PlayerReference(PlayerType_Human);
        m_Golfer = ref->GetPlayer();
        m_Golfer->SetName("Casey");
        m_Golfer->Pairing(0);
        m_Golfer->ClickMeter(&m_Meter);
        m_Settings->GetSelectedPlayers()->push_back(ref);
    }
    void TearDown() override {
        m_Settings->FlushSelectedPlayers();
        m_Kernel.reset();
        platform::UseVirtualClock(false);
    }

    std::unique_ptr<CGolfKernel> m_Kernel;
    CGameSettings* m_Settings = nullptr;
    CPlayer* m_Golfer = nullptr;
    TriClickMeter m_Meter{nullptr, 100.0f, CPoint(0, 0)};
};

} // namespace

TEST_F(GolferRound, AimStanceDistancesAndTheLastSwing) {
    CGameCommand game;
    game.Create(0);
    ASSERT_EQ(game.StartGame(), 1);
    game.SetHoleNumber(2, false); // hole 3 and its pond
    ASSERT_EQ(game.StartHole(), 1);
    const APosition pond(-738.0f * Yard, 0.0f, 474.0f * Yard);
    const float pondRadius = 20.5f * Yard;
    const APosition pin = *game.GetHole(0)->PinPosition();
    EXPECT_TRUE(m_Golfer->IsBallOnTee());
    EXPECT_EQ(m_Golfer->LastSwingResult(), LastSwingResult_None);
    // With false the distance is measured from the ball; further down, with true, it is measured
    // from the golfer's body.
    EXPECT_NEAR(m_Golfer->GetDistanceFromHole(false),
                engine::GroundDistance(m_Golfer->GetBallPosition()->GetLocation(), pin), 0.01f);
    EXPECT_EQ(m_Golfer->CurrentCourse(), m_Kernel->CourseManager()->GetCourse(-1));
    EXPECT_FALSE(m_Golfer->UseReHit());

    // Ball and golfer put just east of the pond: the golfer addresses it from the side.
    Position spot(pond.x + pondRadius + 20.0f, 0.0f, pond.z);
    m_Golfer->MovePlayerAndBallToPosition(&spot);
    // A copy, not the pointer: the stance, the aim and the carry below are all worked out from
    // this spot.
    const Position ball = *m_Golfer->GetBallPosition();
    EXPECT_EQ(ball.GetLocation().x, spot.x);
    EXPECT_FALSE(ball.InWater());
    EXPECT_FALSE(m_Golfer->IsBallOnTee());
    ASSERT_TRUE(m_Golfer->AimAngle(3.14159265f, 0)); // facing west, the pond on the right
    Position stance = ball;
    m_Golfer->CalculateIdealPosition(&stance);
    // With the aim at half a turn the feet are on the +x side of the ball, away from the pond. An
    // aim of 0 puts them on the other side, toward the water, whose edge is 20 inches from the
    // ball.
    EXPECT_NEAR(stance.x, ball.x + CPlayer::StanceDistance, 0.01f) << "a right-hander stands left of the aim";
    EXPECT_NEAR(stance.z, ball.z, 0.01f);
    EXPECT_TRUE(m_Golfer->IsPlayableStance(stance));
    // Aiming north would put the golfer's feet in the pond: refused, the aim unchanged.
    EXPECT_FALSE(m_Golfer->AimAngle(0.0f, 0));
    // A refused aim must leave the old angle in place, so a caller may try an angle without saving
    // the present one first.
    EXPECT_FLOAT_EQ(m_Golfer->AimAngle(), 3.14159265f);
    EXPECT_FALSE(m_Golfer->AimAngle(NAN, 0));
    Position wet(pond.x, 0.0f, pond.z);
    EXPECT_FALSE(m_Golfer->IsPlayableStance(wet));
    EXPECT_FALSE(m_Golfer->IsPlayableStance(Position()));

    m_Golfer->MovePlayerAndBallToPosition(&spot);
    // The body may still be moving after the call above; its position is compared with the stance
    // only once it is idle.
    m_Golfer->GetBody()->WaitForIdle();
    EXPECT_NEAR(m_Golfer->GetDistanceFromHole(true),
                engine::GroundDistance(m_Golfer->GetBody()->GetPosition()->GetLocation(), pin), 0.01f);
    EXPECT_NEAR(engine::GroundDistance(m_Golfer->GetBody()->GetPosition()->GetLocation(), stance.GetLocation()), 0.0f,
                0.01f);

    // A wedge into the pond: a penalty; the distance the shot went is the golfer's.
    PlayerCommand golfer;
    ASSERT_TRUE(golfer.Select(0, 0));
    golfer.StartTurn();
    m_Golfer->SetLastClub(engine::Club_PitchingWedge);
    m_Golfer->SetAimAngleDontRotateBody(engine::HeadingTo(ball.GetLocation(), pond));
    const float carry = engine::FullCarry(m_Golfer, engine::Club_PitchingWedge) *
                        engine::LieDistanceFactor(ball.m_LieFlags, engine::Club_PitchingWedge);
    // The pond's centre is pondRadius + 20 from the ball. Dividing by the carry, already reduced
    // for the lie, gives the share of full power that lands there, with about a pond's radius to
    // spare either way.
    m_Meter.SetSwingOverride((pondRadius + 20.0f) / carry, 0.0f);
    EXPECT_FALSE(m_Golfer->IsPracticeSwing());
    ASSERT_TRUE(golfer.Swing(nullptr));
    // The result and the distance are read after the ball has come to rest; before that they would
    // not yet describe this shot.
    golfer.WaitForBall();
    ASSERT_TRUE(m_Golfer->GetBallPosition()->InWater());
    EXPECT_EQ(m_Golfer->LastSwingResult(), LastSwingResult_Penalty);
    EXPECT_NEAR(m_Golfer->GetDistanceHit(), golfer.GetDistanceHit(), 0.01f);
    // Without this the comparison above would also pass if both distances were 0.
    EXPECT_GT(m_Golfer->GetDistanceHit(), 0.0f);
}
