// The round's camera in a level loaded on our course: the scripted views and their fallbacks,
// the messages that turn the camera on and focus a golfer, steering with keys, the mouse and
// the joystick, the idle fly-over and the swing start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/Body.h"
#include "interfaces/Camera.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/Display.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/RegEntry.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/ScriptCommand.h"
#include "interfaces/TriClickMeter.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "round/DynamicSwingCameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/RecreationalLevelShell.h"
#include "round/RoundTestFixture.h"
#include "round/StaticSwingCameraShell.h"
#include "shell/DialogScreen.h"
#include "shell/ShellCallScope.h"

namespace roundtest {
namespace {

// Runs the swing cameras in a loaded level with one golfer and checks the states they queue, the
// messages that reach the root, the cursor and where the main camera stands. StartLevel builds the
// level and keeps its camera; a test then feeds it input or runs a state directly.
// RunState(PopState()) plays one frame of the queue, and time passes when the test moves the
// clock. Whether a swing may start also depends on the golfer's control, which Control finds and
// AtPreshot prepares. The plain TEST cases call static helpers and need no level.
class CameraShellTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        m_Display = std::make_unique<CDisplay>();
        // The multiplier is static and outlives a camera, so each test starts from 2.0. The
        // held-key test counts on that value for its step length.
        CameraShell::SetSpeedMultiplier(2.0f);
    }
    void TearDown() override {
        // ShowCursor changes a counter and returns the new count, and the cursor shows from 0
        // upwards. The loop undoes any hiding that a swing or mouse look left behind.
        while (ShowCursor(TRUE) < 0) {
        }
        RoundTest::TearDown();
        m_Display.reset();
    }

    // A level with one golfer of the kind, watched; its camera.
    DynamicSwingCameraShell* StartLevel(BYTE kind = PlayerType_Human, DWORD method = ControlMethod256) {
        // A test that calls StartLevel again in a loop flushes the selected players first and
        // removes the old level at the end of each pass, so that game 0 and player 0 mean the new
        // golfer.
        m_Settings->WatchGroup(0);
        m_Golfer = AddGolfer(kind, "Ash");
        m_Golfer->SetControlMethod(method);
        m_Level = new RecreationalLevelShell(nullptr);
        m_Level->SetRect(gpDisplay->FullScreenRect());
        m_Parent->AddChild(m_Level);
        // The checks here are EXPECT because ASSERT needs a function that returns void. After a
        // failure the caller may therefore get a null camera.
        EXPECT_EQ(m_Level->LoadLevel(false), 0);
        m_Camera = dynamic_cast<DynamicSwingCameraShell*>(m_Level->GetCamera());
        EXPECT_NE(m_Camera, nullptr);
        return m_Camera;
    }

    // Looks the control up afresh on each call, so no pointer is carried from one level to the
    // next. It returns null when the level has no game with index 0.
    PlayerControlShell* Control() {
        for (GameShell* game : m_Level->GetGameList())
            if (game->GetGameIndex() == 0)
                return game->GetPlayerControl(0);
        return nullptr;
    }

    // The golfer waits before his shot: his control has only the pre-shot state queued.
    void AtPreshot() {
        PlayerControlShell* control = Control();
        ASSERT_NE(control, nullptr);
        control->ClearStates();
        control->AddState(PCSHELL_PRESHOT);
    }

    static CScriptManager* Scripts() { return CGolfKernel::GetKernel()->ScriptManager(); }

    // The camera views raised since the events were last cleared.
    static std::vector<std::string> ViewsRaised() {
        std::vector<std::string> views;
        // rfind with position 0 can match only at the start of the string, so this keeps the
        // situations that begin with "View" and drops other script events.
        for (const ScriptEvent& event : Scripts()->GetEvents())
            if (event.Situation.rfind("View", 0) == 0)
                views.push_back(event.Situation);
        return views;
    }

    // Returns a copy, so a position taken before a move can be compared with one taken after it.
    static APosition MainCameraPosition() {
        CCameraCommand camera;
        camera.Select(0);
        return *camera.GetPosition();
    }

    // Calls the camera's OnKey directly, so the result is the camera's own answer and does not
    // depend on which shell has the focus.
    bool Key(int message, int key) {
        KeyboardInput input;
        input.Message = message;
        input.Key = key;
        return m_Camera->OnKey(&input);
    }

    bool Mouse(int message, POINT point) {
        MouseInput input;
        input.Message = message;
        input.Point = point;
        return m_Camera->OnMouse(&input);
    }

    // Cursor choice goes through OnSetCursor, apart from the OnMouse path that Mouse uses. A test
    // that needs both the swing cursor and a press has to make both calls.
    bool SetCursorAt(POINT point) {
        MouseInput input;
        input.Message = WM_MOUSEMOVE;
        input.Point = point;
        return m_Camera->OnSetCursor(&input);
    }

    // The screen point of the golfer's body centre (from the main camera now).
    POINT GolferPoint() {
        const CRect drawn = m_Golfer->GetBody()->GetMainDirtyRect();
        return POINT{(drawn.left + drawn.right) / 2, (drawn.top + drawn.bottom) / 2};
    }

    std::unique_ptr<CDisplay> m_Display;
    // StartLevel sets these plain pointers and the tests never delete them. Once the level has
    // been removed they must not be used until StartLevel runs again.
    CPlayer* m_Golfer = nullptr;
    GameLevelShell* m_Level = nullptr;
    DynamicSwingCameraShell* m_Camera = nullptr;
};

// Loading the level gives the camera its pending focus, game 0 and player 0, but leaves it off.
// Turning on is left to a later state such as the tee view.
TEST_F(CameraShellTest, TheLevelMakesTheSwingCameraAsAChildFocusedOnTheHuman) {
    StartLevel();
    ASSERT_NE(m_Camera, nullptr);
    EXPECT_EQ(m_Camera->GetParent(), m_Level);
    EXPECT_EQ(m_Camera->GetPendingGame(), 0);
    EXPECT_EQ(m_Camera->GetPendingPlayer(), 0);
    // Entering loads the camera script of the render settings.
    EXPECT_EQ(Scripts()->GetCameraScript(), "AutoCamera");
    EXPECT_FALSE(m_Camera->IsCameraOn());
}

TEST_F(CameraShellTest, TheTeeViewTurnsTheCameraOnFocusesAndFallsBackThroughTheScript) {
    struct Case {
        int type;
        const char* script;
        std::vector<std::string> views; // raised by the tee view at once
        bool swingQueued;                // the pre-shot view handed on to the swing view state
        bool defaultView;                // the swing view fell back to default view 1
    };
    // Each row goes one step further down the fallback. The first script answers ViewTee itself,
    // the second answers at ViewPreshot and so queues the swing view, the third answers only at
    // ViewSwing, and the last answers none of them and ends at default view 1.
    const Case cases[] = {
        {0, "AutoCamera", {"ViewTee"}, false, false},
        {1, "BallCamera", {"ViewTee", "ViewPreshot"}, true, false},
        {2, "SnapCamera", {"ViewTee", "ViewPreshot", "ViewSwing"}, false, false},
        {3, "FixedCamera", {"ViewTee", "ViewPreshot", "ViewSwing"}, false, true},
    };
    StartLevel();
    CRenderSettings* render = CSystemCommand().GetRenderSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The type goes into the render settings first, and the message then makes the camera
        // choose the script that fits it.
        render->CameraScriptType(static_cast<CAMERASCRIPTTYPE>(c.type));
        MessageInput change;
        change.Code = GM_CAMERAMODECHANGED;
        EXPECT_TRUE(m_Camera->OnMessage(&change));
        EXPECT_EQ(Scripts()->GetCameraScript(), c.script);
        // Switching the camera off makes the tee view send GM_CAMERAON again in each case, and the
        // emptied queue means that a swing view found later was put there by the tee view.
        m_Camera->RunState(CAMERA_OFF);
        m_Camera->ClearStates();
        // A view the player took before: the fallback must replace it.
        m_Camera->GetCameraCommand().DefaultView(7);
        // Cleared after the script change and the switch-off, so that the lists hold only what the
        // tee view itself causes.
        Scripts()->ClearEvents();
        m_Root->Codes.clear();
        m_Root->Params.clear();

        m_Camera->RunState(CAMERA_VIEWTEE);
        EXPECT_TRUE(m_Camera->IsCameraOn());
        EXPECT_EQ(ViewsRaised(), c.views);
        EXPECT_EQ(m_Camera->PeekState() == CAMERA_VIEWSWING, c.swingQueued);
        // The view was set to 7 above, so a 1 here can come only from the fallback.
        EXPECT_EQ(m_Camera->GetCameraCommand().GetCurrentDefaultView() == 1, c.defaultView);
        // On, animating, then the focus with a reference to the golfer's index.
        ASSERT_GE(m_Root->Codes.size(), 3u);
        EXPECT_EQ(m_Root->Codes[0], GM_CAMERAON);
        EXPECT_EQ(m_Root->Codes[1], GM_STARTANIMATING);
        // The focus message is searched for, because only the first two places are fixed. Codes
        // and Params run in parallel, so the index found in one picks the parameter in the other.
        const auto focused = std::find(m_Root->Codes.begin(), m_Root->Codes.end(), GM_CAMERAFOCUSED);
        ASSERT_NE(focused, m_Root->Codes.end());
        const std::intptr_t param = m_Root->Params[static_cast<std::size_t>(focused - m_Root->Codes.begin())];
        ASSERT_NE(param, 0);
        // The parameter is the address of an int, not the index itself. It is read after the state
        // has returned, so the int must outlive the call that sent the message.
        EXPECT_EQ(*reinterpret_cast<const int*>(param), m_Camera->GetPlayer());
    }
}

TEST_F(CameraShellTest, ScriptedViewsMoveTheMainCameraAndTheTransitionHoldsUntilTheMoveEnds) {
    StartLevel();
    const APosition before = MainCameraPosition();
    m_Camera->RunState(CAMERA_VIEWTEE);
    m_Camera->AddStateFront(CAMERA_VIEWTRANSITION);
    EXPECT_TRUE(m_Camera->GetCameraCommand().IsTransition());
    // Popping takes the transition out of the queue, so finding it in front again shows that it
    // queued itself because the move was still running.
    m_Camera->RunState(m_Camera->PopState());
    EXPECT_EQ(m_Camera->PeekState(), CAMERA_VIEWTRANSITION) << "held while the camera moves";
    platform::AdvanceClock(1600);
    m_Camera->RunState(m_Camera->PopState());
    EXPECT_NE(m_Camera->PeekState(), CAMERA_VIEWTRANSITION);
    EXPECT_FALSE(m_Camera->GetCameraCommand().IsTransition());
    const APosition after = MainCameraPosition();
    // The sum of the distances along the three axes is enough here: it proves a real move without
    // fixing where the tee view stands.
    EXPECT_GT(std::fabs(after.x - before.x) + std::fabs(after.y - before.y) + std::fabs(after.z - before.z), 100.0f);

    // The pre-shot view runs the swing view next; the swing view waits out a running move.
    m_Camera->RunState(CAMERA_VIEWPRESHOT);
    ASSERT_EQ(m_Camera->PeekState(), CAMERA_VIEWSWING);
    Scripts()->ClearEvents();
    // The swing view finds the camera still moving, so it raises nothing and queues itself again.
    // Once the clock is 1100 further on, the next run raises ViewSwing a single time.
    m_Camera->RunState(m_Camera->PopState());
    EXPECT_TRUE(ViewsRaised().empty());
    EXPECT_EQ(m_Camera->PeekState(), CAMERA_VIEWSWING);
    platform::AdvanceClock(1100);
    m_Camera->RunState(m_Camera->PopState());
    EXPECT_EQ(ViewsRaised(), std::vector<std::string>{"ViewSwing"});
}

// The first two cases steer by hand, through a default view or a movement key, and the third does
// not. After steering, the ball, landing and post-shot views must raise nothing until a swing view
// has cleared the manual flags.
TEST_F(CameraShellTest, ManualSteeringKeepsTheAutomaticViewsAwayUntilTheNextSwingView) {
    StartLevel();
    m_Camera->RunState(CAMERA_ON);
    struct Case {
        const char* name;
        std::vector<int> keys; // pressed (and released for the movement keys)
    };
    const Case cases[] = {
        {"default view 5", {'5'}},
        {"moved with W", {'W'}},
        {"none", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int key : c.keys)
            Key(WM_KEYDOWN, key);
        const bool manual = !c.keys.empty();
        Scripts()->ClearEvents();
        // The ball view runs once per shot, so its mark is cleared first. Otherwise an empty list
        // could come from the mark and not from the manual steering.
        m_Camera->GetFlags().SetFlag(CameraFlag_BallViewDone, false);
        for (int state : {CAMERA_VIEWBALL, CAMERA_VIEWLANDING, CAMERA_VIEWPOSTSHOT}) {
            m_Camera->ClearStates();
            m_Camera->RunState(state);
        }
        EXPECT_EQ(ViewsRaised().empty(), manual);
        for (int key : c.keys)
            Key(WM_KEYUP, key);
        // The swing view gives the camera back to the script.
        m_Camera->ClearStates();
        // The swing view waits while the camera moves, so the clock is taken well past any running
        // move. Without this it would only queue itself again and the manual flags could stay set.
        platform::AdvanceClock(5000);
        m_Camera->RunState(CAMERA_VIEWSWING);
        EXPECT_EQ(m_Camera->GetFlags().GetMask(CameraMask_Manual), 0u);
        Scripts()->ClearEvents();
        m_Camera->ClearStates();
        // Run twice on purpose, and only the first may raise the event. In the case without keys
        // the ball view has already run above, so an event here also shows that the swing view
        // made it available again.
        m_Camera->RunState(CAMERA_VIEWBALL);
        m_Camera->ClearStates();
        m_Camera->RunState(CAMERA_VIEWBALL);
        EXPECT_EQ(ViewsRaised(), std::vector<std::string>{"ViewBall"}) << "once per shot";
        platform::AdvanceClock(5000);
    }
}

// A key press sets its flag and queues CAMERA_MOVE, which queues itself again on each frame while
// the key is down. After the release the waiting move runs once more and then leaves the queue.
TEST_F(CameraShellTest, HeldMovementKeysMoveTheCameraEveryFrameAndStopOnRelease) {
    StartLevel();
    m_Camera->RunState(CAMERA_ON);
    struct Case {
        int key;
        DWORD bit;
    };
    const Case cases[] = {
        {'W', CameraFlag_Forward}, {'S', CameraFlag_Backward}, {'A', CameraFlag_Left},
        {'D', CameraFlag_Right},   {'F', CameraFlag_Up},       {'V', CameraFlag_Down},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.key)));
        m_Camera->ClearStates();
        EXPECT_TRUE(Key(WM_KEYDOWN, c.key));
        EXPECT_TRUE(m_Camera->GetFlags().GetFlag(c.bit));
        for (int frame = 0; frame < 3; ++frame) {
            const APosition before = MainCameraPosition();
            ASSERT_EQ(m_Camera->PeekState(), CAMERA_MOVE);
            m_Camera->RunState(m_Camera->PopState());
            const APosition after = MainCameraPosition();
            // The direction depends on where the camera looks, so only the length of the step is
            // checked: MoveStep times the multiplier of 2.0 from SetUp.
            const float moved = std::sqrt((after.x - before.x) * (after.x - before.x) +
                                          (after.y - before.y) * (after.y - before.y) +
                                          (after.z - before.z) * (after.z - before.z));
            EXPECT_NEAR(moved, CameraShell::MoveStep * 2.0f, 0.01f);
        }
        EXPECT_TRUE(Key(WM_KEYUP, c.key));
        m_Camera->RunState(m_Camera->PopState());
        EXPECT_EQ(m_Camera->FindState(CAMERA_MOVE, false), -1);
    }
}

TEST_F(CameraShellTest, TheSpeedMultiplierStaysWithinItsRange) {
    StartLevel();
    // A full step is 0.2, so 100 presses would add 20 to the starting 2.0 and must stop at 12.1.
    // The same number of presses with 189 must stop at 0.1, never reaching zero or turning
    // negative.
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(Key(WM_KEYDOWN, 187));
    EXPECT_FLOAT_EQ(CameraShell::GetSpeedMultiplier(), 12.1f);
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(Key(WM_KEYDOWN, 189));
    EXPECT_FLOAT_EQ(CameraShell::GetSpeedMultiplier(), 0.1f);
    // Shift halves the step.
    platform::InjectKey(VK_SHIFT, true);
    // With Shift down the step is 0.1, from 0.1 to 0.2. Shift is released again before the next
    // press, which then gives the full step to 0.4.
    Key(WM_KEYDOWN, 187);
    platform::InjectKey(VK_SHIFT, false);
    EXPECT_NEAR(CameraShell::GetSpeedMultiplier(), 0.2f, 1e-5f);
    Key(WM_KEYDOWN, 187);
    EXPECT_NEAR(CameraShell::GetSpeedMultiplier(), 0.4f, 1e-5f);
}

// Only a turn further towards the vertical is refused, and the answer is then the current pitch,
// not a value in between. At -0.96 a change from 0.5 to 0.475 stays at 0.5, while 0.525 leads away
// from the limit and passes.
TEST(CameraPitch, APitchPastTheVerticalLimitIsRefusedButOthersPass) {
    struct Case {
        float current, proposed, orientationY, expected;
    };
    const Case cases[] = {
        {0.5f, 0.475f, -0.96f, 0.5f},  // lower while nearly straight down: refused
        {0.5f, 0.525f, -0.96f, 0.525f},
        {0.5f, 0.525f, 0.96f, 0.5f},   // higher while nearly straight up: refused
        {0.5f, 0.475f, 0.96f, 0.475f},
        {0.5f, 0.475f, -0.95f, 0.475f}, // at the limit itself it still turns
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CameraShell::ClampPitch(c.current, c.proposed, c.orientationY), c.expected)
            << c.current << " to " << c.proposed << " at " << c.orientationY;
}

TEST(CameraGolferHitRect, TheGolferAreaReachesTheCentreAndIsAtLeastThirtyPixels) {
    struct Case {
        const char* name;
        CRect drawn;
        int margin;
        CRect expected;
    };
    // With the centre at 512, an area left of it grows to 512 + margin, giving 522 or 612, and one
    // to the right grows back to 512 - 100 = 412. One already across the centre keeps its sides. A
    // 10 by 10 drawing is widened to 30 by 30, and even an empty one gets an area.
    const Case cases[] = {
        {"left of the centre, narrow margin", CRect(300, 300, 360, 500), 10, CRect(300, 300, 522, 500)},
        {"left of the centre, swing margin", CRect(300, 300, 360, 500), 100, CRect(300, 300, 612, 500)},
        {"right of the centre", CRect(700, 300, 760, 500), 100, CRect(412, 300, 760, 500)},
        {"across the centre", CRect(500, 300, 530, 500), 10, CRect(500, 300, 530, 500)},
        {"thin and low", CRect(510, 300, 520, 310), 10, CRect(501, 290, 531, 320)},
        {"empty", CRect(0, 0, 0, 0), 10, CRect(-170, -256, 522, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRect hit = CameraShell::GolferHitRect(c.drawn, 512, c.margin, 1024, 768);
        EXPECT_EQ(hit, c.expected);
        EXPECT_GE(hit.Width(), 30);
        EXPECT_GE(hit.Height(), 30);
    }
}

TEST(SwingCameraMeter, TheMeterSitsInTheBottomRightCornerScaledByTheScreenHeight) {
    struct Case {
        int width, height;
        float size;
        CPoint topLeft;
    };
    // Size and margins scale with the height: 185 x 600 / 768 = 144.53125. At 1024 by 768 the left
    // edge is 1024 - 185 - 20 = 819 and the top is 768 - 185 - 40 = 543. At 800 by 600 the margins
    // become 15.625 and 31.25, and the results are cut down to 639 and 424.
    const Case cases[] = {
        {1024, 768, 185.0f, CPoint(819, 543)},
        {800, 600, 144.53125f, CPoint(639, 424)},
    };
    for (const Case& c : cases) {
        float size = 0.0f;
        CPoint topLeft;
        CSwingCameraMeter::Place(c.width, c.height, size, topLeft);
        EXPECT_FLOAT_EQ(size, c.size);
        EXPECT_EQ(topLeft, c.topLeft);
    }
}

TEST_F(CameraShellTest, TheStoredScreenSizeCountsOnlyAsFourByteValues) {
    struct Case {
        const char* name;
        std::vector<unsigned char> width;
        int expected;
    };
    // The bytes are little-endian, so 00 04 00 00 is 0x0400 = 1024. The eight-byte value begins
    // with the same four bytes and must still count as 0, so the length decides.
    const Case cases[] = {
        {"four bytes", {0x00, 0x04, 0x00, 0x00}, 1024},
        {"two bytes", {0x00, 0x04}, 0},
        {"eight bytes", {0x00, 0x04, 0, 0, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreateRegEntry key(HKEY_CURRENT_USER, DialogInterfaceKey);
        ASSERT_TRUE(key.SetValue("ScreenWidth", c.width.data(), static_cast<DWORD>(c.width.size()), 3));
        // Starting at -1 shows that the reader itself writes the 0 for a value it rejects.
        int width = -1, height = -1;
        CSwingCameraMeter::ReadStoredScreenSize(width, height);
        EXPECT_EQ(width, c.expected);
    }
}

// A click meter panel as the interface makes one: it notes where it was put.
class NotedMeterPanel : public CShell {
public:
    NotedMeterPanel(float size, CPoint topLeft)
        : CShell(CRect(topLeft.x, topLeft.y, topLeft.x + int(size), topLeft.y + int(size))),
          Meter(nullptr, size, topLeft) {}
    // Counts calls made after construction only, so Moves stays 0 when the camera leaves the panel
    // where it was made.
    void SetPosition(POINT topLeft, SIZE size) override {
        ++Moves;
        CShell::SetPosition(topLeft, size);
    }
    TriClickMeter Meter;
    int Moves = 0;
};

TEST_F(CameraShellTest, AMeterThePlayerDraggedStaysWhenTheScreenSizeIsUnchanged) {
    // The links are a shared object reached by reference. The test swaps two of its functions, so
    // the old set is copied first and put back at the end for the tests that follow.
    CameraInterfaceLinks& links = GetCameraInterfaceLinks();
    const CameraInterfaceLinks saved = links;
    // Static, so that the lambda below can read it without a capture.
    static CPoint s_Dragged(40, 50);
    links.MakeClickMeter = [](CShell*, float size, CPoint) -> CShell* {
        // The panel comes back where the player left it.
        return new NotedMeterPanel(size, s_Dragged);
    };
    // The cast holds because the function above makes every meter panel in this test.
    links.GetClickMeter = [](CShell* panel) { return &static_cast<NotedMeterPanel*>(panel)->Meter; };
    const CRect screen = gpDisplay->FullScreenRect();
    struct Case {
        const char* name;
        int width, height;
        bool moved;
    };
    // The meter goes back to the corner when the stored size differs from the present screen or is
    // missing, which reads as 0 by 0. With the same size the dragged place (40, 50) is kept.
    const Case cases[] = {
        {"same screen", screen.Width(), screen.Height(), false},
        {"other width", screen.Width() + 10, screen.Height(), true},
        {"no stored size", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreateRegEntry key(HKEY_CURRENT_USER, DialogInterfaceKey);
        const std::int32_t width = c.width, height = c.height;
        // Written as four bytes, the only length the camera accepts for a stored screen size.
        key.SetValue("ScreenWidth", &width, 4, 4);
        key.SetValue("ScreenHeight", &height, 4, 4);
        const CRect rect(screen);
        auto camera = std::make_unique<DynamicSwingCameraShell>(&rect);
        auto* panel = static_cast<NotedMeterPanel*>(camera->GetClickMeterPanel());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetParent(), camera.get());
        EXPECT_EQ(panel->Moves, c.moved ? 1 : 0);
        float size = 0.0f;
        CPoint corner;
        // The expected corner is worked out from the real screen, not from the stored size.
        CSwingCameraMeter::Place(screen.Width(), screen.Height(), size, corner);
        const CPoint expected = c.moved ? corner : s_Dragged;
        EXPECT_EQ(CRect(*panel->GetRect()).TopLeft(), expected);
    }
    links = saved;
}

TEST_F(CameraShellTest, ASwingStartsOnlyForTheHumanAtHisBallWithTheCameraOn) {
    StartLevel();
    struct Case {
        const char* name;
        bool cameraOn;
        bool replay;
        int queued; // the state the control has queued
        bool extraReplayWait;
        bool expected;
    };
    // Each refused case differs from "ready" in a single condition. In the last one the pre-shot
    // state is still queued, but a replay wait beside it is enough to refuse the swing.
    const Case cases[] = {
        {"ready", true, false, PCSHELL_PRESHOT, false, true},
        {"camera off", false, false, PCSHELL_PRESHOT, false, false},
        {"loaded replay", true, true, PCSHELL_PRESHOT, false, false},
        {"not in pre-shot", true, false, PCSHELL_WAITTURN, false, false},
        {"waiting for a replay", true, false, PCSHELL_PRESHOT, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Camera->RunState(c.cameraOn ? CAMERA_ON : CAMERA_OFF);
        m_Settings->SetIsLoadedReplay(c.replay);
        PlayerControlShell* control = Control();
        ASSERT_NE(control, nullptr);
        control->ClearStates();
        control->AddState(c.queued);
        if (c.extraReplayWait)
            control->AddState(PCSHELL_REPLAYWAIT);
        EXPECT_EQ(m_Camera->CanStartSwing(), c.expected);
    }
    // The settings belong to the fixture, not to the level, so the replay mark is taken off again
    // here.
    m_Settings->SetIsLoadedReplay(false);
}

TEST_F(CameraShellTest, TheCursorOnTheGolferAddressesTheBallAndAClickStartsTheSwingAtOnce) {
    StartLevel();
    m_Camera->RunState(CAMERA_ON);
    m_Camera->RunState(CAMERA_FOCUS);
    // Default view 1 brings the golfer into the picture. His screen point is taken after this,
    // since moving the camera changes where he is drawn.
    m_Camera->GetCameraCommand().DefaultView(1);
    AtPreshot();
    PlayerControlShell* control = Control();
    const POINT golfer = GolferPoint();
    ASSERT_FALSE(m_Golfer->GetBody()->GetMainDirtyRect().IsRectEmpty()) << "the golfer is on screen";

    // Off the golfer: no swing cursor, and the golfer stops addressing.
    EXPECT_FALSE(SetCursorAt(POINT{5, 5}));
    // FindState gives the place in the queue, or -1 when the state is not there, so 0 or more
    // means queued.
    EXPECT_GE(control->FindState(PCSHELL_UNADDRESS, false), 0);
    EXPECT_FALSE(Mouse(WM_LBUTTONDOWN, POINT{5, 5}) && m_Camera->IsSwingInProgress());

    ASSERT_TRUE(SetCursorAt(golfer));
    EXPECT_EQ(GetCursor(), CameraShell::GetSwingCursor());
    EXPECT_GE(control->FindState(PCSHELL_ADDRESS, false), 0);
    EXPECT_EQ(m_Root->Count(GM_SWINGCAMERACURSOR), 1);

    m_Root->Codes.clear();
    // Hovering queued an address state. The control is put back to pre-shot alone so that the
    // click starts from a known queue.
    control->ClearStates();
    control->AddState(PCSHELL_PRESHOT);
    // Windows sends the second press of a quick pair as a double-click message in place of a
    // button-down, so this message has to start a swing as well.
    EXPECT_TRUE(Mouse(WM_LBUTTONDBLCLK, golfer));
    EXPECT_TRUE(m_Camera->IsSwingInProgress());
    EXPECT_EQ(m_Camera->PeekState(), SWINGCAM_WAITSWING);
    // The control took its swing state in the click's own frame.
    EXPECT_EQ(control->GetState(), PCSHELL_SWING);
    EXPECT_EQ(m_Root->Count(GM_FADEOUTSWING), 1);
    EXPECT_FALSE(platform::IsCursorShown());

    // The interface stays faded until the golfer is back before his shot.
    control->ClearStates();
    control->AddState(PCSHELL_WAITBALL);
    // The ball is still on its way, so the wait state queues itself again at the front and no
    // fade-in is sent. Only a control back in pre-shot ends the swing.
    m_Camera->RunState(m_Camera->PopState());
    EXPECT_EQ(m_Camera->FindState(SWINGCAM_WAITSWING, false), 0);
    EXPECT_EQ(m_Root->Count(GM_FADEIN), 0);
    control->ClearStates();
    control->AddState(PCSHELL_PRESHOT);
    m_Camera->RunState(m_Camera->PopState());
    EXPECT_FALSE(m_Camera->IsSwingInProgress());
    EXPECT_EQ(m_Root->Count(GM_FADEIN), 1);
    EXPECT_TRUE(platform::IsCursorShown());
}

TEST_F(CameraShellTest, EachSwingMethodStartsTheSwingOnlyItsOwnWay) {
    struct Case {
        const char* name;
        DWORD method;
        bool meterBusy;
        bool byClick, bySpace, byJoystick;
    };
    // Only the joystick method refuses the click, and only an idle click meter accepts the space
    // bar. A meter that is already running turns the space bar down but not the click.
    const Case cases[] = {
        {"mouse", ControlMethod256, false, true, false, false},
        {"click meter", ControlMethod1024, false, true, true, false},
        {"click meter running", ControlMethod2048, true, true, false, false},
        {"joystick", ControlMethod4096, false, false, false, true},
    };
    // Each method is tried in all three ways on a level of its own, so a swing started in one run
    // cannot affect the next.
    for (const Case& c : cases) {
        for (int way = 0; way < 3; ++way) {
            SCOPED_TRACE(std::string(c.name) + (way == 0 ? " by click" : way == 1 ? " by space" : " by joystick"));
            m_Settings->FlushSelectedPlayers();
            StartLevel(PlayerType_Human, c.method);
            m_Camera->RunState(CAMERA_ON);
            m_Camera->RunState(CAMERA_FOCUS);
            m_Camera->GetCameraCommand().DefaultView(1);
            m_Camera->RunState(CAMERA_STATE111); // a frame: the meter shows for meter methods
            AtPreshot();
            if (c.meterBusy)
                m_Camera->GetClickMeter()->Click();
            if (way == 0) {
                // The golfer's point is asked for again for the press, so both calls use the place
                // where he is drawn at that moment.
                SetCursorAt(GolferPoint());
                Mouse(WM_LBUTTONDOWN, GolferPoint());
            } else if (way == 1) {
                Key(WM_KEYDOWN, VK_SPACE);
            } else {
                JoystickInput input;
                // The button is reported as released, with its bit in dwButtons, and that report
                // is what starts the swing.
                input.Kind = JoystickInput_ButtonsUp;
                input.State.dwButtons = 0x2;
                m_Camera->OnJoystick(&input);
            }
            const bool expected = way == 0 ? c.byClick : way == 1 ? c.bySpace : c.byJoystick;
            EXPECT_EQ(m_Camera->IsSwingInProgress(), expected);
            EXPECT_EQ(Control()->GetState() == PCSHELL_SWING, expected);
            // A started swing hides the cursor, so the counter is raised before the next run and
            // does not sink further with each one.
            while (ShowCursor(TRUE) < 0) {
            }
            CShellCallScope scope;
            m_Parent->RemoveChild(m_Level);
        }
    }
}

// A practice swing hides the cursor and brings it back like a real one, but the interface must not
// fade. The swing state is run directly, without a click, and ends once the control is back in
// pre-shot.
TEST_F(CameraShellTest, APracticeSwingSendsNoFadeMessagesButHidesTheCursor) {
    StartLevel();
    m_Camera->RunState(CAMERA_ON);
    m_Camera->RunState(CAMERA_FOCUS);
    AtPreshot();
    PlayerCommand golfer;
    golfer.Select(0, 0);
    ASSERT_TRUE(golfer.TogglePracticeSwing());
    ASSERT_TRUE(m_Golfer->IsPracticeSwing());
    m_Root->Codes.clear();
    m_Camera->RunState(SWINGCAM_STARTSWING);
    EXPECT_FALSE(platform::IsCursorShown());
    Control()->ClearStates();
    Control()->AddState(PCSHELL_PRESHOT);
    m_Camera->RunState(m_Camera->PopState());
    EXPECT_TRUE(platform::IsCursorShown());
    EXPECT_EQ(m_Root->Count(GM_FADEOUTSWING), 0);
    EXPECT_EQ(m_Root->Count(GM_FADEIN), 0);
}

TEST_F(CameraShellTest, RightButtonOrbitsTheGolferWithTheCursorHiddenAndPutBack) {
    StartLevel();
    m_Camera->RunState(CAMERA_ON);
    m_Camera->RunState(CAMERA_FOCUS);
    m_Camera->GetCameraCommand().DefaultView(1);
    // The cursor starts away from the centre, so that putting it back on release can be told apart
    // from the recentring during the drag.
    SetCursorPos(300, 200);
    m_Root->Codes.clear();
    EXPECT_TRUE(Mouse(WM_RBUTTONDOWN, POINT{300, 200}));
    EXPECT_TRUE(m_Camera->GetFlags().GetFlag(CameraFlag_MouseLook));
    EXPECT_EQ(m_Root->Count(GM_FADEOUT), 1);
    EXPECT_FALSE(platform::IsCursorShown());
    const CRect rect(*m_Camera->GetRect());
    const POINT centre{rect.Width() / 2, rect.Height() / 2};
    const APosition before = MainCameraPosition();
    // Far moves down and up: the orbit pitch stays in its range; the cursor goes back to the centre.
    for (int dy : {5000, -5000, 40}) {
        // The cursor returns to the centre after each move, so each point counts as an offset from
        // there: 30 across, and 5000, -5000 or 40 up or down. The large ones push the orbit pitch
        // against both ends of its range.
        Mouse(WM_MOUSEMOVE, POINT{centre.x + 30, centre.y + dy});
        EXPECT_GE(m_Camera->GetOrbitPitch(), DynamicCameraShell::OrbitPitchMin);
        EXPECT_LE(m_Camera->GetOrbitPitch(), DynamicCameraShell::OrbitPitchMax);
        POINT cursor{};
        GetCursorPos(&cursor);
        EXPECT_EQ(cursor.x, centre.x);
        EXPECT_EQ(cursor.y, centre.y);
    }
    const APosition after = MainCameraPosition();
    EXPECT_GT(std::fabs(after.x - before.x) + std::fabs(after.z - before.z), 1.0f) << "the camera went round";
    // The release is passed on with false even though it ended the mouse look. During tee
    // placement, tested further down, the camera keeps it and returns true.
    EXPECT_FALSE(Mouse(WM_RBUTTONUP, centre));
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 300);
    EXPECT_EQ(cursor.y, 200);
    EXPECT_TRUE(platform::IsCursorShown());
    EXPECT_EQ(m_Root->Count(GM_FADEIN), 1);

    // During a swing the interface is left alone.
    m_Camera->RunState(SWINGCAM_STARTSWING);
    // Cleared after the swing has begun, so that only messages from the right button are counted.
    m_Root->Codes.clear();
    Mouse(WM_RBUTTONDOWN, POINT{300, 200});
    Mouse(WM_RBUTTONUP, POINT{300, 200});
    EXPECT_EQ(m_Root->Count(GM_FADEOUT) + m_Root->Count(GM_FADEIN), 0);
}

TEST_F(CameraShellTest, FiveUntouchedMinutesStartTheFlyOverForALocalHumanOnly) {
    struct Case {
        const char* name;
        BYTE kind;
        bool box;
        bool expected;
    };
    const Case cases[] = {
        {"local human", PlayerType_Human, false, true},
        {"computer golfer", PlayerType_AI, false, false},
        {"open message box", PlayerType_Human, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Settings->FlushSelectedPlayers();
        StartLevel(c.kind);
        m_Camera->RunState(CAMERA_ON);
        m_Camera->RunState(CAMERA_FOCUS);
        // The box lives on the stack of this pass, so it has to leave the focus list below before
        // the pass ends.
        CShell box;
        if (c.box)
            PushFocusShell(&box);
        m_Root->Codes.clear();
        // Five steps of 60000 make exactly five minutes, and the extra 10 afterwards takes the
        // time past the limit. A frame runs after each step, so idle frames alone must not restart
        // the count.
        for (int minute = 0; minute < 5; ++minute) {
            platform::AdvanceClock(60000);
            m_Camera->RunState(CAMERA_STATE111);
        }
        platform::AdvanceClock(10);
        m_Camera->RunState(CAMERA_STATE111);
        EXPECT_EQ(m_Camera->PeekState() == CAMERA_IDLEFLYOVER, c.expected);
        if (c.expected) {
            // The fly-over fades the interface out, sets its flag and hands over to a wait state,
            // which repeats itself while the flight lasts. When the time is up it takes two more
            // runs before the flag is gone, the interface is back and the swing view is next.
            m_Camera->RunState(m_Camera->PopState());
            EXPECT_EQ(m_Root->Count(GM_FADEOUT), 1);
            EXPECT_TRUE(m_Camera->GetFlags().GetFlag(CameraFlag_FlyOver));
            EXPECT_EQ(m_Camera->PeekState(), CAMERA_IDLEFLYOVERWAIT);
            m_Camera->RunState(m_Camera->PopState());
            EXPECT_EQ(m_Camera->PeekState(), CAMERA_IDLEFLYOVERWAIT) << "while the flight lasts";
            platform::AdvanceClock(10000);
            m_Camera->RunState(m_Camera->PopState());
            m_Camera->RunState(m_Camera->PopState());
            EXPECT_FALSE(m_Camera->GetFlags().GetFlag(CameraFlag_FlyOver));
            EXPECT_EQ(m_Camera->PeekState(), CAMERA_VIEWSWING);
            EXPECT_EQ(m_Root->Count(GM_FADEIN), 1);
        }
        if (c.box)
            RemoveFocusShell(&box);
        CShellCallScope scope;
        m_Parent->RemoveChild(m_Level);
    }
}

TEST_F(CameraShellTest, JoystickButtonsStepTheDefaultViewsAndStickSteers) {
    StartLevel(PlayerType_Human, ControlMethod4096);
    m_Camera->RunState(CAMERA_ON);
    m_Camera->RunState(CAMERA_FOCUS);
    m_Camera->GetCameraCommand().DefaultView(9);
    JoystickInput up;
    up.Kind = JoystickInput_ButtonsUp;
    // Releasing this button steps to the next default view, wrapping from 9 to 0 and then going on
    // to 1.
    up.State.dwButtons = 0x8;
    EXPECT_TRUE(m_Camera->OnJoystick(&up));
    EXPECT_EQ(m_Camera->GetCameraCommand().GetCurrentDefaultView(), 0);
    EXPECT_TRUE(m_Camera->OnJoystick(&up));
    EXPECT_EQ(m_Camera->GetCameraCommand().GetCurrentDefaultView(), 1);

    JoystickInput stick;
    stick.Kind = JoystickInput_Buttons;
    stick.State.dwButtons = 0x10 | 0x400;
    // An axis runs from 0 to 65535. Here x is well above the middle and y well below it, while z
    // and r at 35000 are close enough to the middle to add no movement flag.
    stick.State.dwXpos = 50000;
    stick.State.dwYpos = 10000;
    stick.State.dwZpos = 35000;
    stick.State.dwRpos = 35000;
    m_Camera->ClearStates();
    m_Camera->OnJoystick(&stick);
    EXPECT_EQ(m_Camera->GetFlags().GetMask(CameraMask_Movement), CameraFlag_Forward | CameraFlag_Right | CameraFlag_Up);
    EXPECT_EQ(m_Camera->PeekState(), CAMERA_MOVE);
    // The axes are still pushed over in this report, yet the release must clear all three movement
    // flags.
    stick.Kind = JoystickInput_ButtonsUp;
    EXPECT_TRUE(m_Camera->OnJoystick(&stick));
    EXPECT_EQ(m_Camera->GetFlags().GetMask(CameraMask_Movement), 0u);
}

// A click, the space bar and joystick buttons must do nothing while the camera is off, even with
// the golfer in pre-shot. The second half turns the camera on but aims it at a golfer who does not
// exist, so each input path has to cope with finding none.
TEST_F(CameraShellTest, InputWhileTheCameraIsOffStartsNothing) {
    StartLevel(PlayerType_Human, ControlMethod1024);
    AtPreshot();
    SetCursorAt(POINT{512, 384});
    Mouse(WM_LBUTTONDOWN, POINT{512, 384});
    Key(WM_KEYDOWN, VK_SPACE);
    JoystickInput input;
    input.Kind = JoystickInput_ButtonsUp;
    input.State.dwButtons = 0x2 | 0x4 | 0x8;
    m_Camera->OnJoystick(&input);
    EXPECT_FALSE(m_Camera->IsSwingInProgress());
    EXPECT_EQ(Control()->PeekState(), PCSHELL_PRESHOT);
    // And with no golfer in view at all.
    m_Camera->SetFocusTarget(5, 7);
    m_Camera->RunState(CAMERA_ON);
    m_Camera->RunState(CAMERA_FOCUS);
    SetCursorAt(POINT{512, 384});
    Mouse(WM_LBUTTONDOWN, POINT{512, 384});
    Key(WM_KEYDOWN, VK_SPACE);
    m_Camera->OnJoystick(&input);
    EXPECT_FALSE(m_Camera->IsSwingInProgress());
    EXPECT_FALSE(m_Camera->CanStartSwing());
}

// Param 1 begins tee placement and 0 ends it. In between the camera reports the right button as
// handled but starts no mouse look, and afterwards the same press works again.
TEST_F(CameraShellTest, TeePlacementSwallowsTheRightButton) {
    StartLevel();
    MessageInput begin;
    begin.Code = GM_CAMERADEFAULTVIEW;
    begin.Param = 1;
    m_Camera->OnMessage(&begin);
    EXPECT_TRUE(Mouse(WM_RBUTTONDOWN, POINT{100, 100}));
    EXPECT_FALSE(m_Camera->GetFlags().GetFlag(CameraFlag_MouseLook));
    EXPECT_TRUE(Mouse(WM_RBUTTONUP, POINT{100, 100}));
    MessageInput end = begin;
    end.Param = 0;
    m_Camera->OnMessage(&end);
    EXPECT_TRUE(Mouse(WM_RBUTTONDOWN, POINT{100, 100}));
    EXPECT_TRUE(m_Camera->GetFlags().GetFlag(CameraFlag_MouseLook));
    // Ends the mouse look, so the cursor it hid is given back.
    Mouse(WM_RBUTTONUP, POINT{100, 100});
}

TEST_F(CameraShellTest, TheStaticPairCutsOnFixedScriptsAndEndsItsSwingAtRest) {
    StartLevel(PlayerType_Human, ControlMethod1024);
    CRenderSettings* render = CSystemCommand().GetRenderSettings();
    struct Case {
        int type;
        const char* script;
    };
    // The static camera uses FixedCamera for type 3 and SnapCamera for the other two types tried
    // here. Type 1 shows the difference, since the dynamic camera answers it with BallCamera.
    for (const Case& c : {Case{3, "FixedCamera"}, Case{0, "SnapCamera"}, Case{1, "SnapCamera"}}) {
        SCOPED_TRACE(c.type);
        render->CameraScriptType(static_cast<CAMERASCRIPTTYPE>(c.type));
        const CRect rect(*m_Level->GetRect());
        // Added to the level beside its own camera and never deleted by the test; removing it at
        // the end of the pass leaves room for the next one.
        auto* still = new StaticSwingCameraShell(&rect);
        m_Level->AddChild(still);
        EXPECT_EQ(Scripts()->GetCameraScript(), c.script);
        // The pre-shot view hands straight on to the swing view; the default view is view 2.
        still->RunState(CAMERA_VIEWPRESHOT);
        EXPECT_EQ(still->PeekState(), CAMERA_VIEWSWING);
        still->ClearStates();
        still->RunState(CAMERA_DEFAULTVIEW);
        EXPECT_EQ(still->GetCameraCommand().GetCurrentDefaultView(), 2);

        // A meter swing by the space bar, without fading, ends when the ball is at rest.
        still->RunState(CAMERA_ON);
        still->RunState(CAMERA_FOCUS);
        // One frame lets the click meter appear, which the space bar needs in order to start the
        // swing.
        still->RunState(CAMERA_STATE111);
        AtPreshot();
        m_Root->Codes.clear();
        KeyboardInput space;
        space.Message = WM_KEYDOWN;
        space.Key = VK_SPACE;
        EXPECT_TRUE(still->OnKey(&space));
        EXPECT_TRUE(still->IsSwingInProgress());
        EXPECT_EQ(Control()->GetState(), PCSHELL_SWING);
        EXPECT_TRUE(platform::IsCursorShown()) << "the cursor is back at once";
        Control()->ClearStates();
        Control()->AddState(PCSHELL_WAITBALL);
        still->RunState(still->PopState());
        EXPECT_TRUE(still->IsSwingInProgress());
        Control()->ClearStates();
        // A ball at rest is enough to end the swing here, while the dynamic camera waits until the
        // golfer is back in pre-shot.
        Control()->AddState(PCSHELL_BALLATREST);
        still->RunState(still->PopState());
        EXPECT_FALSE(still->IsSwingInProgress());
        EXPECT_EQ(m_Root->Count(GM_FADEOUTSWING) + m_Root->Count(GM_FADEIN), 0);
        CShellCallScope scope;
        m_Level->RemoveChild(still);
    }
}

} // namespace
} // namespace roundtest
