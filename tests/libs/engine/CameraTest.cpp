// Cameras: the stored views in the registry, the camera records, timed paths on the virtual
// clock, and the camera command driving a camera through its default views.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "interfaces/BezierPath.h"
#include "interfaces/Camera.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/CameraManager.h"
#include "interfaces/Display.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/RegEntry.h"
#include "interfaces/Render3D.h"
#include "platform/Clock.h"
#include "platform/Registry.h"

namespace {

// Each axis is checked on its own, so the tolerance bounds x, y and z separately and not the
// distance between the points. EXPECT carries on after a failure, so one call can report more than
// one axis.
void ExpectNear(const APosition& actual, const APosition& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The tests count on time standing still between AdvanceClock calls, which lets them state
// positions for exact milliseconds. TearDown must switch the virtual clock off again, or it would
// stay on for tests that run later.
class CameraClock : public ::testing::Test {
protected:
    void SetUp() override { platform::UseVirtualClock(true, 100000); }
    void TearDown() override { platform::UseVirtualClock(false); }
};

// A view with every byte set to something recognisable.
ViewSettings SampleView(int seed) {
    ViewSettings view;
    unsigned char bytes[ViewSettings::Size];
    // The sum wraps at 256: seed 9 starts with 279 - 256 = 23, then 30, 37 and so on. Seeds 0 to 9
    // differ in every byte, so a view stored under the wrong number is noticed.
    for (std::size_t i = 0; i < sizeof(bytes); ++i)
        bytes[i] = static_cast<unsigned char>(seed * 31 + i * 7);
    // The raw bytes may form floats that do not compare equal to themselves, so sample views are
    // compared with memcmp and not field by field.
    std::memcpy(static_cast<void*>(&view), bytes, sizeof(bytes));
    return view;
}

} // namespace

// The key is deleted beforehand because an aborted run may have left views behind, and afterwards
// because DefaultView prefers stored views and would pick them up in other tests.
class StoredViews : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteTree(HKEY_CURRENT_USER, CameraViewsKey); }
    void TearDown() override { RegDeleteTree(HKEY_CURRENT_USER, CameraViewsKey); }
};

TEST_F(StoredViews, TenViewsRoundTripByteForByte) {
    for (int view = 0; view < ViewSettings::NumStoredViews; ++view)
        ASSERT_TRUE(ViewSettings::WriteStoredView(view, SampleView(view)));
    // Reading starts only after the last write, so a write that landed on another view's value
    // shows up here.
    for (int view = 0; view < ViewSettings::NumStoredViews; ++view) {
        ViewSettings read;
        ASSERT_TRUE(ViewSettings::ReadStoredView(view, read));
        const ViewSettings expected = SampleView(view);
        EXPECT_EQ(std::memcmp(&read, &expected, ViewSettings::Size), 0) << "view " << view;
    }
    // Each is one binary value of 58 bytes named by its number.
    RegEntry key(HKEY_CURRENT_USER, CameraViewsKey);
    unsigned char raw[100];
    // The buffer is larger than a view, so a value that is too long could not be cut down to the
    // expected size.
    EXPECT_EQ(key.GetValue("7", raw, sizeof(raw)), ViewSettings::Size);
}

TEST_F(StoredViews, OnlyAFiftyEightByteValueIsAView) {
    CreateRegEntry key(HKEY_CURRENT_USER, CameraViewsKey);
    const unsigned char shortValue[57] = {1};
    const unsigned char longValue[59] = {2};
    ASSERT_TRUE(key.SetValue("3", shortValue, sizeof(shortValue), 3));
    ASSERT_TRUE(key.SetValue("4", longValue, sizeof(longValue), 3));

    // The output is filled beforehand, so a refused read that had already copied part of a value
    // would be caught: on failure the caller's view must stay as it was.
    const ViewSettings untouched = SampleView(9);
    for (int view : {3, 4, 5}) { // too short, too long, missing
        ViewSettings read = untouched;
        EXPECT_FALSE(ViewSettings::ReadStoredView(view, read)) << view;
        EXPECT_EQ(std::memcmp(&read, &untouched, ViewSettings::Size), 0) << view;
    }
    // Valid numbers run from 0 to 9, so these are the nearest ones outside at either end. Reading
    // and writing both refuse them.
    for (int view : {-1, 10}) {
        ViewSettings read;
        EXPECT_FALSE(ViewSettings::WriteStoredView(view, untouched));
        EXPECT_FALSE(ViewSettings::ReadStoredView(view, read));
    }
}

TEST(CameraRecords, DefaultsAndCopies) {
    // Packed fields are read by value.
    const CameraTransition transition;
    // The braces make a temporary copy. EXPECT_EQ takes its arguments by reference, and a
    // reference must not bind to a packed, possibly misaligned field.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(DWORD{transition.Words[i]}, 0u);
    // Kind and Byte10 do not default to zero, so clearing the record with zero bytes is no
    // substitute for constructing it.
    EXPECT_EQ(DWORD{transition.Kind}, 7u);
    EXPECT_EQ(BYTE{transition.Byte8}, 0);
    EXPECT_EQ(DWORD{transition.Word9}, 0u);
    EXPECT_EQ(BYTE{transition.Byte10}, 1);
    const CameraTransitionBase base;
    EXPECT_EQ(DWORD{base.Kind}, 7u);
    EXPECT_EQ(BYTE{base.Byte10}, 1);

    const ApproachPath approach;
    EXPECT_EQ(approach.GetDelta(), 0.0f);

    // A copied view equals its source byte for byte, the positions included.
    const ViewSettings source = SampleView(4);
    const ViewSettings copy(source);
    EXPECT_EQ(std::memcmp(&copy, &source, ViewSettings::Size), 0);
    ViewSettings assigned;
    assigned = source;
    EXPECT_EQ(std::memcmp(&assigned, &source, ViewSettings::Size), 0);
}

TEST(BezierPaths, PointsAlongCurvesAndSegments) {
    // With no segment to evaluate, GetPoint answers with a default position.
    BezierPath path;
    EXPECT_EQ(path.GetNumPaths(), 0);
    ExpectNear(path.GetPoint(0.5f), APosition());

    // These points put the middle at x = (0 + 0 + 90 + 30) / 8 = 15 and y = (0 + 90 + 90 + 0) / 8
    // = 22.5.
    const APosition p0(0, 0, 0), p1(0, 30, 0), p2(30, 30, 0), p3(30, 0, 0);
    ASSERT_TRUE(path.AddPath(p0, p1, p2, p3));
    ExpectNear(path.GetStart(), p0);
    ExpectNear(path.GetEnd(), p3);
    // A cubic at its middle: (p0 + 3 p1 + 3 p2 + p3) / 8.
    ExpectNear(path.GetPoint(0.5f), APosition(15.0f, 22.5f, 0.0f));
    // The parameter is clamped to the range 0 to 1, so -3 gives the start and 7 the end, with no
    // extrapolation.
    ExpectNear(path.GetPoint(-3.0f), p0);
    ExpectNear(path.GetPoint(7.0f), p3);

    // A second segment takes the second half of the parameter.
    ASSERT_TRUE(path.AddLine(p3, APosition(30, 0, 90)));
    // Segments share the parameter equally whatever their length. With two of them 0.5 is the
    // joint, and 0.75 is the middle of the second, at z = 45.
    ExpectNear(path.GetPoint(0.5f), p3);
    ExpectNear(path.GetPoint(0.75f), APosition(30, 0, 45));
    ExpectNear(path.GetEnd(), APosition(30, 0, 90));

    // Full paths and points that are not numbers are refused.
    while (path.GetNumPaths() < BezierPath::MaxPaths)
        ASSERT_TRUE(path.AddLine(p0, p3));
    // The lines added by the loop do not begin where the path ended, so AddLine does not require
    // segments to join up. Only the full count makes it refuse here.
    EXPECT_FALSE(path.AddLine(p0, p3));
    BezierPath other;
    EXPECT_FALSE(other.AddLine(p0, APosition(NAN, 0.0f, 0.0f)));
    EXPECT_EQ(other.GetNumPaths(), 0);
}

TEST_F(CameraClock, TransitionsFollowTheClock) {
    TransitionPath path;
    path.AddLine(APosition(0, 0, 0), APosition(100, 0, 0));
    // The duration is in the clock's milliseconds and counts from this call: 250 of 1000 is a
    // quarter of the way, x = 25.
    path.Start(1000);
    ExpectNear(path.GetCurrentPosition(), APosition(0, 0, 0));
    platform::AdvanceClock(250);
    ExpectNear(path.GetCurrentPosition(), APosition(25, 0, 0));
    platform::AdvanceClock(250);
    ExpectNear(path.GetCurrentPosition(), APosition(50, 0, 0));
    EXPECT_FALSE(path.IsDone());
    // This makes 1100 in total, past the end. The position must stay at the last point and not run
    // on to 110.
    platform::AdvanceClock(600);
    ExpectNear(path.GetCurrentPosition(), APosition(100, 0, 0));
    EXPECT_TRUE(path.IsDone());

    // A copy walks the same path on the same time.
    path.Start(1000);
    // Starting a finished path again runs it from the beginning. At 400 of 1000 the path is at x =
    // 40, while a copy that restarted its own time would be at 0.
    platform::AdvanceClock(400);
    TransitionPath copy(path);
    ExpectNear(copy.GetCurrentPosition(), path.GetCurrentPosition());

    // An approach slows down: it covers three quarters of the way in half the time.
    ApproachPath approach;
    approach.AddLine(APosition(0, 0, 0), APosition(100, 0, 0));
    approach.Start(1000);
    platform::AdvanceClock(500);
    ExpectNear(approach.GetCurrentPosition(), APosition(75, 0, 0));
    // The delta is the share of the way still to go: 0.25 when 75 of 100 is covered. At the end it
    // must be exactly zero, hence the plain equality below.
    EXPECT_NEAR(approach.GetDelta(), 0.25f, 1e-4f);
    platform::AdvanceClock(500);
    ExpectNear(approach.GetCurrentPosition(), APosition(100, 0, 0));
    EXPECT_EQ(approach.GetDelta(), 0.0f);
}

class CameraCommands : public CameraClock {
protected:
    void SetUp() override {
        CameraClock::SetUp();
        RegDeleteTree(HKEY_CURRENT_USER, CameraViewsKey);
        // The kernel comes last, so it starts on the virtual clock and with no stored views.
        // TearDown undoes the steps in reverse, destroying the kernel while that clock is still in
        // force.
        m_Kernel = std::make_unique<CGolfKernel>();
    }
    void TearDown() override {
        m_Kernel.reset();
        RegDeleteTree(HKEY_CURRENT_USER, CameraViewsKey);
        CameraClock::TearDown();
    }
    // Commands are not handed this kernel, yet their cameras appear in its manager. It must
    // outlive them, which holds because a test's local commands are destroyed before TearDown.
    std::unique_ptr<CGolfKernel> m_Kernel;
};

TEST_F(CameraCommands, MovesTakeTheirTimeAndTheAttachPathIsACopy) {
    CCameraCommand camera;
    ASSERT_TRUE(camera.Create(nullptr));
    ASSERT_TRUE(camera.Select(0));
    EXPECT_EQ(m_Kernel->CameraManager()->GetNumCameras(), 1);
    ASSERT_NE(camera.GetCamera(), nullptr);

    // A time of 0 is a jump: the new position is there without the clock moving. The next move
    // takes 2000, so at 1000 it is halfway, at x = 200.
    camera.MoveAbsolute(APosition(0, 100, 0), static_cast<TransitionStartType>(0), 0);
    ExpectNear(*camera.GetPosition(), APosition(0, 100, 0));
    camera.MoveAbsolute(APosition(400, 100, 0), static_cast<TransitionStartType>(0), 2000);
    EXPECT_TRUE(camera.IsTransition());
    platform::AdvanceClock(1000);
    ExpectNear(*camera.GetPosition(), APosition(200, 100, 0), 0.01f);

    // The attach path handed out is the camera's path at that moment, not the path itself.
    TransitionPath path = camera.GetCamera()->GetAttachPath();
    path.Clear();
    path.AddLine(APosition(-5000, 0, 0), APosition(-5000, 0, 0));
    ExpectNear(*camera.GetPosition(), APosition(200, 100, 0), 0.01f);
    // Together with the first 1000 this is 2500, past the move's 2000, so the camera rests at its
    // target and the transition is over.
    platform::AdvanceClock(1500);
    ExpectNear(*camera.GetPosition(), APosition(400, 100, 0));
    EXPECT_FALSE(camera.IsTransition());

    // Looking at a point below turns the view down toward it.
    camera.TargetAbsolute(APosition(400, 0, 100), static_cast<TransitionStartType>(0));
    // The orientation is a unit direction. From (400, 100, 0) to (400, 0, 100) the difference is
    // (0, -100, 100), which divided by its length of about 141.4 gives (0, -0.707, 0.707).
    const APosition look = *camera.GetOrientation();
    EXPECT_NEAR(look.x, 0.0f, 1e-4f);
    EXPECT_NEAR(look.y, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(look.z, std::sqrt(0.5f), 1e-4f);

    // The letterbox closes over its time.
    camera.LetterBox(0.2f, 1000, static_cast<TransitionStartType>(0));
    platform::AdvanceClock(500);
    EXPECT_NEAR(camera.GetCamera()->GetLetterBoxAmount(), 0.1f, 1e-4f);
    // At 1100 the time has run out, and the amount holds at 0.2 instead of growing further.
    platform::AdvanceClock(600);
    EXPECT_NEAR(camera.GetCamera()->GetLetterBoxAmount(), 0.2f, 1e-4f);
}

TEST_F(CameraCommands, DefaultViewsPreferTheStoredOnes) {
    CCameraCommand camera;
    EXPECT_EQ(camera.DefaultView(1), 0); // no camera yet
    ASSERT_TRUE(camera.Create(nullptr));

    ViewSettings engine;
    camera.GetDefaultViewSettings(2, &engine);
    EXPECT_EQ(DWORD{engine.Engine0C}, 2u);
    const APosition location0 = engine.Location, second = engine.SecondPosition;
    EXPECT_GT(location0.y, 0.0f);
    EXPECT_EQ(second, APosition());

    // A stored view of a fixed place replaces the engine's view 2.
    ViewSettings stored = engine;
    stored.Engine38 = 1;
    stored.Location = APosition(12, 34, 56);
    stored.Engine16 = 0;
    stored.Param1 = 0.0f;
    stored.Param2 = 0.0f;
    // The view is written after the camera was created, so DefaultView has to consult the registry
    // when it is called.
    ASSERT_TRUE(ViewSettings::WriteStoredView(2, stored));
    EXPECT_EQ(camera.DefaultView(2), 1);
    EXPECT_EQ(camera.GetCurrentDefaultView(), 2);
    ExpectNear(*camera.GetPosition(), APosition(12, 34, 56));
    EXPECT_EQ(camera.DefaultView(10), 0);

    // The view of the current place comes back as the camera stands.
    APosition location;
    // Both start at a value that is not expected back, so an output left unwritten fails the
    // checks.
    float pitch = 1.0f, pan = 1.0f;
    camera.Pitch(0.25f, 0, static_cast<TransitionStartType>(0));
    camera.CalculateCameraParamsFromCurrent(location, pitch, pan);
    ExpectNear(location, APosition(12, 34, 56));
    EXPECT_NEAR(pitch, 0.25f, 1e-5f);
    EXPECT_NEAR(pan, 0.0f, 1e-5f);
}

TEST_F(CameraCommands, TheMainCameraHandsItsViewToTheRenderer) {
    CDisplay display;
    // An ASSERT is needed here because the rest of the test dereferences the pointer.
    ASSERT_NE(gpRenderer, nullptr);
    CCameraCommand main, second;
    // Neither camera is told to be the main one. The one created first takes that role, so the
    // order of these two calls matters.
    ASSERT_TRUE(main.Create(nullptr));
    ASSERT_TRUE(second.Create(nullptr));
    main.MoveAbsolute(APosition(10, 20, 30), static_cast<TransitionStartType>(0), 0);
    // The target lies straight ahead along z at the same height, so heading and pitch are 0 and
    // the pan of 0.5 becomes the whole heading.
    main.TargetAbsolute(APosition(10, 20, 130), static_cast<TransitionStartType>(0));
    main.Pan(0.5f, 0, static_cast<TransitionStartType>(0));
    // The result is dropped on purpose: the call brings the camera up to date and passes its view
    // on before the renderer is read.
    main.GetPosition();
    const CVector3 position = gpRenderer->GetPosition();
    EXPECT_EQ(position.x, 10.0f);
    EXPECT_EQ(position.y, 20.0f);
    EXPECT_EQ(position.z, 30.0f);
    EXPECT_NEAR(gpRenderer->GetHeading(), 0.5f, 1e-5f);
    EXPECT_NEAR(gpRenderer->GetPitch(), 0.0f, 1e-5f);
    const CVector3 direction = gpRenderer->GetDirection();
    // Heading 0 looks along z and a positive one turns toward x: 0.5 gives about 0.479 in x and
    // 0.878 in z.
    EXPECT_NEAR(direction.x, std::sin(0.5f), 1e-5f);
    EXPECT_NEAR(direction.z, std::cos(0.5f), 1e-5f);

    // Only the main camera's view is drawn.
    second.MoveAbsolute(APosition(-500, 0, 0), static_cast<TransitionStartType>(0), 0);
    // The second camera is brought up to date the same way, giving it the chance to overwrite the
    // view. Without this call the check below would prove little.
    second.GetPosition();
    EXPECT_EQ(gpRenderer->GetPosition().x, 10.0f);
}
