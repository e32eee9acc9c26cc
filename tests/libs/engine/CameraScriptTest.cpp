// The camera scripts' views moving the main camera, orbiting the golfer, angles set as given,
// and the renderer projecting from where the main camera stands.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/Camera.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/Display.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Render3D.h"
#include "interfaces/ScriptCommand.h"
#include "platform/Clock.h"

namespace {

// A golfer standing at (1000, 0, 2000) facing along z; his ball, pin and the rest near him.
bool StandingGolfer(ObjectType type, int, int, APosition& position, float& heading) {
    // The heading is written before the type is looked at, so it is set even when the resolver
    // reports no object. The pin lies 7000 further along z than the golfer, straight ahead of him.
    // An absolute object has no place of its own and gives false.
    heading = 0.0f;
    switch (type) {
    case CameraObject_Pin: position = APosition(1000.0f, 0.0f, 9000.0f); return true;
    case CameraObject_Absolute: return false;
    default: position = APosition(1000.0f, 0.0f, 2000.0f); return true;
    }
}

// Gives each test a virtual clock, a kernel, known object positions and a selected main camera.
// The clock comes first so that it is already in force when the kernel and camera are made, and it
// is switched back only after the kernel is gone.
class CameraScripts : public ::testing::Test {
protected:
    void SetUp() override {
        platform::UseVirtualClock(true, 100000);
        m_Kernel = std::make_unique<CGolfKernel>();
        Camera::SetObjectResolver(&StandingGolfer);
        // m_Main is a member and was constructed before SetUp ran, when there was no kernel yet,
        // so it is replaced by a new command here.
        m_Main = CCameraCommand(); // on the kernel just made
        ASSERT_TRUE(m_Main.Create(nullptr));
        m_Main.Select(0);
    }
    void TearDown() override {
        m_Kernel.reset();
        platform::UseVirtualClock(false);
    }
    std::unique_ptr<CGolfKernel> m_Kernel;
    CCameraCommand m_Main;
};

TEST_F(CameraScripts, EachScriptAnswersForItsOwnViewsAndMovesTheMainCamera) {
    const std::vector<std::string> views = {"ViewTee", "ViewPreshot", "ViewSwing", "ViewBall",
                                            "ViewLanding", "ViewPostshot", "ViewEndOfHole"};
    struct Case {
        const char* script;
        std::vector<int> responses; // per view above, -1 where the script has none
    };
    // A response is the number of the view within its own script, not within the list above.
    // BallCamera has no tee view, so its ViewPreshot answers 0, while the same view is 1 in
    // AutoCamera.
    const Case cases[] = {
        {"AutoCamera", {0, 1, 2, 3, 4, 5, 6}},
        {"BallCamera", {-1, 0, 1, 2, 3, 4, 5}},
        {"SnapCamera", {-1, -1, 0, 1, 2, 3, 4}},
        {"FixedCamera", {-1, -1, -1, -1, 0, -1, 1}},
        {"", {-1, -1, -1, -1, -1, -1, -1}}, // no camera script loaded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptCommand script;
        // Unloading first means that the row without a name runs with no script at all.
        script.Unload();
        if (*c.script)
            script.LoadFromFile(c.script, nullptr);
        script.SelectGame(0);
        script.SelectPlayer(0);
        for (std::size_t i = 0; i < views.size(); ++i) {
            SCOPED_TRACE(views[i]);
            // Every view starts from the origin, reached at once. Without this, a view close to
            // the previous one could look as if the camera had not moved.
            m_Main.MoveAbsolute(APosition(0.0f, 0.0f, 0.0f), CameraStart_Now, 0);
            const APosition before = *m_Main.GetPosition();
            // The order must match the names in views and the columns of responses, because one
            // index is used for all three.
            void (ScriptCommand::*raise[])() = {&ScriptCommand::ViewTee,     &ScriptCommand::ViewPreshot,
                                                &ScriptCommand::ViewSwing,   &ScriptCommand::ViewBall,
                                                &ScriptCommand::ViewLanding, &ScriptCommand::ViewPostshot,
                                                &ScriptCommand::ViewEndOfHole};
            (script.*raise[i])();
            EXPECT_EQ(script.GetLastResponse(), c.responses[i]);
            // Long enough for a scripted move to end, so the position read next is where the view
            // comes to rest and not a point on the way.
            platform::AdvanceClock(2000);
            const APosition after = *m_Main.GetPosition();
            // The golfer stands 1000 and 2000 from the origin, so a camera sent to him travels far
            // more than 100. Height is left out of the sum.
            const bool moved = std::fabs(after.x - before.x) + std::fabs(after.z - before.z) > 100.0f;
            EXPECT_EQ(moved, c.responses[i] >= 0);
        }
    }
}

TEST_F(CameraScripts, AScriptedMoveIsATransitionUntilItsTimeIsOut) {
    ScriptCommand script;
    script.LoadFromFile("AutoCamera", nullptr);
    script.ViewTee();
    EXPECT_TRUE(m_Main.IsTransition());
    EXPECT_EQ(m_Main.GetCamera()->GetTransitionKind(), CameraPath_Curve);
    // The two steps enclose the end of the move: at 1499 it is still running and at 1501 it is
    // over, which fits a duration of 1500.
    platform::AdvanceClock(1499);
    EXPECT_TRUE(m_Main.IsTransition());
    platform::AdvanceClock(2);
    EXPECT_FALSE(m_Main.IsTransition());
    EXPECT_EQ(m_Main.GetCamera()->GetTransitionKind(), Camera::TransitionKind_None);
    // Asked again for the view it holds, the camera has nowhere to go and starts no move; another
    // view is a move on its own time.
    const APosition atTee = *m_Main.GetPosition();
    script.ViewTee();
    EXPECT_FALSE(m_Main.IsTransition());
    EXPECT_EQ(*m_Main.GetPosition(), atTee);
    script.ViewLanding();
    EXPECT_TRUE(m_Main.IsTransition());
    // The fly-over is started while the move to the landing view is still running, and its kind
    // replaces the earlier one.
    m_Main.FlyOverHole(1.5f);
    EXPECT_EQ(m_Main.GetCamera()->GetTransitionKind(), Camera::TransitionKind_FlyOver);
}

TEST_F(CameraScripts, RotationsOrbitTheGolferAtTheSameDistanceAndComeBackAsOrbitAngles) {
    // The offset is counted from the golfer at (1000, 0, 2000), whose heading is 0, so the camera
    // starts at (1000, 48, 1700).
    m_Main.Attach(CameraObject_Golfer, 0.0f, APosition(0.0f, 48.0f, -300.0f), CameraPath_Straight, CameraStart_Now, 0);
    // The orbit's centre is the golfer's place raised to the height of the offset, which leaves
    // the 300 behind him as the radius.
    const APosition eye(1000.0f, 48.0f, 2000.0f);
    auto distance = [&eye](const APosition& p) {
        return std::sqrt((p.x - eye.x) * (p.x - eye.x) + (p.y - eye.y) * (p.y - eye.y) + (p.z - eye.z) * (p.z - eye.z));
    };
    ASSERT_NEAR(distance(*m_Main.GetPosition()), 300.0f, 0.1f);
    struct Case {
        float yaw, pitch;
    };
    // The camera is not reset between rows, so they also show that the angles are absolute: after
    // 0.5, a yaw of -1.2 must read back as -1.2 and not as the sum, -0.7.
    for (const Case& c : {Case{0.5f, 0.0f}, Case{-1.2f, -0.6f}, Case{2.0f, 0.1f}}) {
        SCOPED_TRACE(c.yaw);
        EXPECT_EQ(m_Main.RotateY(c.yaw, 0.0f, CameraStart_Now), 1);
        EXPECT_EQ(m_Main.RotateX(c.pitch, 0.0f, CameraStart_Now), 1);
        // The distance is measured after both rotations, since turning about one axis must not
        // undo the other or change the radius.
        EXPECT_NEAR(distance(*m_Main.GetPosition()), 300.0f, 0.5f);
        ObjectType attachment, target;
        APosition attachmentPosition, targetPosition;
        float pan = 0, pitch = 0, orbitPitch = 0, orbitYaw = 0;
        m_Main.GetLastCameraData(attachment, target, attachmentPosition, targetPosition, pan, pitch, orbitPitch,
                                 orbitYaw);
        EXPECT_NEAR(orbitYaw, c.yaw, 1e-3f);
        EXPECT_NEAR(orbitPitch, c.pitch, 1e-3f);
    }
    // An angle that is not a number is refused with 0, where the valid rotations above return 1.
    EXPECT_EQ(m_Main.RotateY(std::nanf(""), 0.0f, CameraStart_Now), 0);
}

TEST_F(CameraScripts, PitchAndPanTakeTheAngleGivenAndMovesKeepThem) {
    m_Main.MoveAbsolute(APosition(0.0f, 100.0f, 0.0f), CameraStart_Now, 0);
    // Repeating the calls would reveal angles that add up: three turns would then give a pan of
    // 1.2 and a pitch of 0.6 instead of 0.4 and 0.2.
    for (int i = 0; i < 3; ++i) {
        m_Main.Pan(0.4f, 0.0f, CameraStart_Now);
        m_Main.Pitch(0.2f, 0.0f, CameraStart_Now);
    }
    m_Main.MoveForward(50.0f, 0.0f);
    ObjectType attachment, target;
    APosition attachmentPosition, targetPosition;
    float pan = 0, pitch = 0, orbitPitch = 0, orbitYaw = 0;
    m_Main.GetLastCameraData(attachment, target, attachmentPosition, targetPosition, pan, pitch, orbitPitch, orbitYaw);
    EXPECT_NEAR(pan, 0.4f, 1e-5f);
    EXPECT_NEAR(pitch, 0.2f, 1e-5f);
    const APosition place = *m_Main.GetPosition();
    // The step follows the pan only: 50 x sin 0.4 = 19.47 in x and 50 x cos 0.4 = 46.05 in z. If
    // the pitch of 0.2 shortened it, both would be about 2% smaller, well outside the tolerance.
    EXPECT_NEAR(place.x, 50.0f * std::sin(0.4f), 0.01f);
    EXPECT_NEAR(place.z, 50.0f * std::cos(0.4f), 0.01f);
}

TEST_F(CameraScripts, TheRendererProjectsFromWhereTheMainCameraStands) {
    // The display provides the renderer that gpRenderer points to, so it has to exist before the
    // size is read and for as long as points are projected.
    CDisplay display;
    ASSERT_NE(gpRenderer, nullptr);
    const float w = float(gpRenderer->Width()), h = float(gpRenderer->Height());
    m_Main.MoveAbsolute(APosition(0.0f, 50.0f, 0.0f), CameraStart_Now, 0);
    m_Main.TargetAbsolute(APosition(0.0f, 50.0f, 500.0f), CameraStart_Now);
    // The returned position is not needed. The call is made after aiming and before projecting,
    // here and after the half turn below.
    m_Main.GetPosition();
    float sx = 0.0f, sy = 0.0f;
    ASSERT_TRUE(gpRenderer->GlobalToScreen(0.0f, 50.0f, 500.0f, sx, sy, true));
    // The point is the one the camera aims at, at the same height, so it must fall in the middle
    // of the screen.
    EXPECT_NEAR(sx, w / 2, 1.0f);
    EXPECT_NEAR(sy, h / 2, 1.0f);
    // To the right and above on screen as in the world; behind the camera nothing.
    ASSERT_TRUE(gpRenderer->GlobalToScreen(50.0f, 80.0f, 500.0f, sx, sy, true));
    // The point lies 50 to the right in x and 30 higher. Screen y grows downwards, so higher in
    // the world means a smaller sy.
    EXPECT_GT(sx, w / 2);
    EXPECT_LT(sy, h / 2);
    EXPECT_FALSE(gpRenderer->GlobalToScreen(0.0f, 50.0f, -500.0f, sx, sy, false));
    // The camera turns half round: what was ahead is now behind.
    m_Main.TargetAbsolute(APosition(0.0f, 50.0f, -500.0f), CameraStart_Now);
    m_Main.GetPosition();
    // The same two points are tested again with their roles exchanged, which shows that the
    // projection follows the camera and does not keep its first direction.
    EXPECT_FALSE(gpRenderer->GlobalToScreen(0.0f, 50.0f, 500.0f, sx, sy, false));
    ASSERT_TRUE(gpRenderer->GlobalToScreen(0.0f, 50.0f, -500.0f, sx, sy, true));
    EXPECT_NEAR(sx, w / 2, 1.0f);
}

} // namespace
