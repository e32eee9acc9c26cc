// The human golfer's control: the click-meter swing from real presses (marks early, late, left,
// right, missing, a quit meanwhile), walking the golfer with the mouse during a drop, the drop
// cursors, the tee-placement key, the concede question, the round's best shot and putt and the
// practice swing's result.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "interfaces/Body.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Hole.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/TriClickMeter.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/HeadlessBackend.h"
#include "platform/Input.h"
#include "platform/Messages.h"
#include "round/GameShell.h"
#include "round/HumanPlayerControl.h"
#include "round/RoundTestFixture.h"
#include "platform/Window.h"
#include "shell/ProgramCursor.h"
#include "shell/ShellStatics.h"

using namespace roundtest;

namespace {

// Stands in for the main window: its mouse and key messages go to the top of the focus stack,
// else to the root, as the main frame routes them.
LRESULT HumanControlFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CShell* target = GetFocusShell() ? GetFocusShell() : GetRootShell();
    if (target && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
        MouseInput input;
        input.Message = static_cast<int>(message);
        // The casts to SHORT keep the sign. A point one pixel left of the window arrives as 0xFFFF
        // in the low word and must read as -1, not 65535.
        input.Point = POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        input.Buttons = static_cast<int>(wParam);
        target->OnMouse(&input);
        return 0;
    }
    if (target && message >= WM_KEYFIRST && message <= WM_KEYLAST) {
        KeyboardInput input;
        input.Message = static_cast<int>(message);
        // The high word of a key message's lParam holds the scan code and the key flags, among
        // them the previous-state bit that tells a held key's repeat from a fresh press.
        input.KeyData = HIWORD(lParam);
        input.Key = static_cast<int>(wParam);
        target->OnKey(&input);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// One packet seen by the watcher, kept in sending order. Command stays 0 for packets that are not
// PKT_COMMAND.
struct SentCommand {
    DWORD Type;
    std::int32_t Command;
};

// Runs human golfers on a headless backend with a fixed frame step and records the packets their
// controls send. Tests queue states on a control, run it by Step or StartSwing, then look at its
// state list, the root's message counts and m_Sent. Several tests call TearDown and SetUp
// themselves to give each case a new game, so both must work more than once within a test.
class HumanControlTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        platform::SetBackend(std::make_unique<platform::CHeadlessBackend>());
        // 16 ms a frame is what ties the frame numbers in the click-meter cases to the power they
        // expect.
        platform::SetFrameStep(16);
        // Each case starts with the cursor shown once, whatever an earlier case left.
        while (CursorCount() < 0)
            ShowCursor(TRUE);
        // The loop above lifts a negative count to 0 and this one lowers a positive count to 0, so
        // tests can take a count below 0 to mean hidden.
        while (CursorCount() > 0)
            ShowCursor(FALSE);
        m_Sent.clear();
        // The watcher is static and captures this fixture, so TearDown has to take it out before
        // the fixture goes away.
        PlayerControlShell::SetPacketWatcher([this](const NetworkPacket& packet) {
            std::int32_t command = 0;
            if (packet.GetType() == PKT_COMMAND)
                packet.GetPayload(command);
            m_Sent.push_back(SentCommand{packet.GetType(), command});
        });
    }
    void TearDown() override {
        // A test's meter is a local variable. When an ASSERT leaves the test early, the golfer
        // still points to a meter that is gone, so it is detached before the base fixture tears
        // down. Without a game, as when a test calls TearDown before its first StartHumans, the
        // list is empty.
        for (PlayerControlShell* control : m_Game ? m_Game->GetControls() : std::vector<PlayerControlShell*>{})
            if (CPlayer* player = control->GetPlayerCommand().GetPlayer())
                player->ClickMeter(nullptr);
        m_Game = nullptr;
        PlayerControlShell::SetPacketWatcher({});
        // A frame hook captures a test's locals by reference and must not run after that test.
        platform::SetFrameHook({});
        MSG msg;
        // Empties the queue, a WM_QUIT included, so that one case's leftover input cannot act in
        // the next.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        RoundTest::TearDown();
        platform::SetBackend(nullptr);
    }
    // Starts a local hole with count human golfers. There are two names, so count may be 1 or 2.
    void StartHumans(int count) {
        m_Settings->WatchGroup(0);
        const char* names[] = {"Ash", "Birch"};
        for (int i = 0; i < count; ++i)
            AddGolfer(PlayerType_Human, names[i]);
        m_Game = StartGameShell(new GameShell(0));
        ASSERT_EQ(m_Game->GetGameCommand().StartHole(), 1);
        // Drops what the hole's start queued, so a test begins with empty state lists and knows
        // the index of what it adds.
        for (PlayerControlShell* control : m_Game->GetControls())
            control->ClearStates();
    }
    // Gives null when the control at that index is not a human one.
    HumanPlayerControl* Human(int index) { return dynamic_cast<HumanPlayerControl*>(m_Game->GetPlayerControl(index)); }
    // Runs one pass of the control, moves the clock one frame on and returns the state that pass
    // ran. PeekState, by contrast, tells the state still waiting.
    int Step(PlayerControlShell* control) {
        m_Game->ProcessChild(control);
        platform::AdvanceClock(16);
        return control->GetState();
    }
    // The golfer's turn up to his pre-shot.
    void StartTurn(PlayerControlShell* control) {
        control->AddState(PCSHELL_NEXTTURN);
        // Four passes are the limit, so a control that never reaches its pre-shot fails the test
        // instead of hanging it.
        for (int i = 0; i < 4 && control->GetState() != PCSHELL_PRESHOT; ++i)
            Step(control);
        ASSERT_EQ(control->GetState(), PCSHELL_PRESHOT);
    }
    // The swing camera's click: 103 at the front, the control's frame at once.
    void StartSwing(PlayerControlShell* control) {
        // The swing goes ahead of what is already queued. With a meter attached, the whole meter
        // runs inside the ProcessChild call, so its input has to come from a frame hook set
        // beforehand.
        control->AddStateFront(PCSHELL_SWING);
        m_Game->ProcessChild(control);
    }
    // Counts recorded packets of a type. The command number is compared for PKT_COMMAND alone; for
    // other types it is ignored.
    int Count(DWORD type, std::int32_t command = 0) const {
        int n = 0;
        for (const SentCommand& sent : m_Sent)
            n += sent.Type == type && (type != PKT_COMMAND || sent.Command == command) ? 1 : 0;
        return n;
    }
    // ShowCursor is used to read the count, as it returns the count after its change: from 0 the
    // first call gives 1, less 1 is 0, and the second call undoes the change.
    static int CursorCount() {
        const int count = ShowCursor(TRUE) - 1;
        ShowCursor(FALSE);
        return count;
    }
    static MouseInput Mouse(int message, int x, int y) {
        MouseInput input;
        input.Message = message;
        input.Point = POINT{x, y};
        return input;
    }

    GameShell* m_Game = nullptr;
    std::vector<SentCommand> m_Sent;
};

} // namespace

// Each case starts a new game, attaches a meter, and lets a frame hook inject presses at chosen
// frames while StartSwing is running the meter. A made swing is then checked by its telemetry,
// stroke and packet; a missed one by its way back to the pre-shot.
TEST_F(HumanControlTest, ClickMeterTimingMakesTheShot) {
    // Presses come at meter frames (16 ms each from the press that started the swing): the bar
    // rises 1.6 percent a frame, and after the power mark falls as fast back through the mark.
    // They are the player's: the mouse and the keyboard, through the window to the control.
    enum Press { Click, Space, SpaceHeld, Quit };
    struct Mark {
        // Counted from the frame number taken just before the swing starts.
        int frame;
        Press press;
    };
    struct Case {
        const char* name;
        DWORD method;
        std::vector<Mark> marks;
        bool made;
        float power;     // the shot's power, of a full swing
        int direction;   // sign of the direction error: 1 early (left), 0 on the mark, -1 late
    };
    // The power is the first mark's frame times 0.016: 62 gives 0.992, 40 gives 0.64 and 66 gives
    // 1.056. The bar needs as many frames to come back, so the exact direction mark lies at twice
    // that frame. For 62 it is 124, which makes 119 five frames early and 129 five frames late.
    const Case cases[] = {
        {"full power on the mark", ControlMethod1024, {{62, Click}, {124, Click}}, true, 0.992f, 0},
        {"early power mark", ControlMethod1024, {{40, Click}, {80, Click}}, true, 0.64f, 0},
        {"late power mark, past full", ControlMethod1024, {{66, Space}, {132, Space}}, true, 1.056f, 0},
        {"direction mark early", ControlMethod1024, {{62, Click}, {119, Click}}, true, 0.992f, 1},
        {"direction mark late", ControlMethod1024, {{62, Click}, {129, Click}}, true, 0.992f, -1},
        {"two-click meter", ControlMethod2048, {{50, Click}}, true, 0.8f, 0},
        {"no power mark", ControlMethod1024, {}, false, 0, 0},
        {"no direction mark", ControlMethod1024, {{62, Click}}, false, 0, 0},
        {"a held key's repeat is no mark", ControlMethod1024, {{62, SpaceHeld}, {124, SpaceHeld}}, false, 0, 0},
        {"a quit during the meter", ControlMethod1024, {{30, Quit}}, false, 0, 0},
    };
    WNDCLASS frameClass;
    frameClass.lpfnWndProc = HumanControlFrameProc;
    frameClass.lpszClassName = "HumanControlFrame";
    RegisterClass(&frameClass);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const HWND frame = CreateWindowEx(0, "HumanControlFrame", "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr,
                                          nullptr, nullptr, nullptr);
        ASSERT_NE(frame, nullptr);
        // Injected keys go to the window with the focus, so without this the Space cases would not
        // reach the control.
        SetFocus(frame);
        StartHumans(1);
        HumanPlayerControl* control = Human(0);
        ASSERT_NE(control, nullptr);
        CPlayer* golfer = control->GetPlayerCommand().GetPlayer();
        TriClickMeter meter(nullptr, 185.0f, CPoint(819, 543));
        golfer->ClickMeter(&meter);
        golfer->SetControlMethod(c.method);
        StartTurn(control);
        // Forgets the packets of the turn's start, so the counts below cover the swing alone.
        m_Sent.clear();
        const std::uint64_t first = platform::GetPresentedFrames();
        platform::SetFrameHook([&](std::uint64_t frame) {
            for (const Mark& mark : c.marks) {
                // Testing for the exact frame makes each mark fire once.
                if (frame - first != static_cast<std::uint64_t>(mark.frame))
                    continue;
                switch (mark.press) {
                case Click:
                    platform::InjectMouse(WM_LBUTTONDOWN, 500, 400);
                    platform::InjectMouse(WM_LBUTTONUP, 500, 400);
                    break;
                case Space:
                    platform::InjectKey(VK_SPACE, true);
                    platform::InjectKey(VK_SPACE, false);
                    break;
                // No release follows, so the second down at frame 124 is a repeat of a key still
                // held. It gives no direction mark, and the shot is missed.
                case SpaceHeld: platform::InjectKey(VK_SPACE, true); break;
                case Quit: PostQuitMessage(3); break;
                }
            }
            // Mouse moves of the swing's time do nothing.
            platform::InjectMouse(WM_MOUSEMOVE, 500 + static_cast<int>((frame - first) % 7), 400);
        });
        StartSwing(control);
        // The hook holds references to this case's locals, so it goes as soon as the swing
        // returns.
        platform::SetFrameHook({});
        // A swing made keeps its marks on the meter; one missed puts the meter back at rest.
        EXPECT_EQ(meter.IsFinished(), c.made);
        EXPECT_TRUE(meter.IsIdle());
        // The latest mark is at frame 132. The bound also covers the cases without a mark, where
        // the meter has to end by itself.
        EXPECT_LT(platform::GetPresentedFrames() - first, 400u) << "the meter ends on the clock";
        MSG msg;
        // PeekMessage can return WM_QUIT whatever the filter, so a waiting quit must not count as
        // a mouse message. PM_NOREMOVE leaves it in the queue for the next check.
        const bool mouseLeft = PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE) != FALSE &&
                               msg.message != WM_QUIT;
        EXPECT_FALSE(mouseLeft) << "the swing's mouse strokes are gone";
        const bool quit = PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
        // The test for an empty list comes first because the case with no marks has no element 0.
        EXPECT_EQ(quit, !c.marks.empty() && c.marks[0].press == Quit) << "a quit goes on to the main loop";
        if (c.made) {
            EXPECT_EQ(golfer->GetStrokesThisHole(), 1);
            EXPECT_EQ(control->PeekState(), PCSHELL_WAITBALL);
            EXPECT_EQ(Count(PKT_SWING), 1) << "the swing went to the others during the swing";
            const SWINGINFO_MSG* swing = golfer->GetLastSwing();
            ASSERT_NE(swing, nullptr);
            // One frame is worth 0.016 of power, so this tolerance fails a mark taken even one
            // frame off.
            EXPECT_NEAR(swing->Telemetry[3], c.power, 0.001f);
            const float error = swing->Telemetry[4];
            if (c.direction == 0)
                EXPECT_NEAR(error, 0.0f, 1e-4f);
            else
                EXPECT_EQ(error > 0.0f ? 1 : -1, c.direction);
        } else {
            EXPECT_EQ(golfer->GetStrokesThisHole(), 0) << "a missed shot counts no stroke";
            EXPECT_EQ(Count(PKT_SWING), 0);
            EXPECT_EQ(control->PeekState(), PCSHELL_MISSEDBALL);
            // The pre-shot is not queued yet. It is the missed-ball state that queues it when it
            // runs, as the next Step shows.
            EXPECT_EQ(control->FindState(PCSHELL_PRESHOT, false), -1);
            EXPECT_EQ(Step(control), PCSHELL_MISSEDBALL);
            EXPECT_EQ(control->PeekState(), PCSHELL_PRESHOT) << "back to pre-shot";
        }
        EXPECT_EQ(GetFocusShell(), nullptr) << "the control gives the input back after the meter";
        // Lets go of the key the held case left down; otherwise a later case's Space would be a
        // repeat.
        platform::InjectKey(VK_SPACE, false);
        // The meter dies at the end of this loop pass, so the golfer must let go of it first.
        golfer->ClickMeter(nullptr);
        DestroyWindow(frame);
    }
}

// Goes through a drop in order: the mouse before the drop, the cursor shapes, the press that
// starts the drag, the moves, and the release. The walk offsets carry over from one move to the
// next, so the order of the moves matters.
TEST_F(HumanControlTest, WalkingTheGolferDuringADrop) {
    StartHumans(1);
    HumanPlayerControl* control = Human(0);
    CPlayer* golfer = control->GetPlayerCommand().GetPlayer();
    BodyC* body = golfer->GetBody();
    ASSERT_NE(body, nullptr);
    // This rectangle decides what counts as on the golfer: (500, 400) lies inside it and (100,
    // 100) outside.
    body->SetMainDirtyRect(CRect(480, 300, 560, 460));
    const int cursor = CursorCount();

    // Outside a drop the mouse is left to others.
    MouseInput early = Mouse(WM_LBUTTONDOWN, 500, 400);
    EXPECT_FALSE(control->OnMouseDown(&early));
    MouseInput over = Mouse(WM_MOUSEMOVE, 500, 400);
    EXPECT_FALSE(control->OnSetCursor(&over));

    // In the drop wait the cursor tells the golfer from elsewhere.
    control->AddState(PCSHELL_WAITDROP);
    Step(control);
    ASSERT_EQ(control->GetState(), PCSHELL_WAITDROP);
    // Loading the same cursor resource again gives the same handle, so the handles can be compared
    // with GetCursor.
    const HCURSOR onGolfer = LoadCursor(GetProgramInstance(), MAKEINTRESOURCE(11006));
    const HCURSOR offGolfer = LoadCursor(GetProgramInstance(), MAKEINTRESOURCE(11007));
    EXPECT_TRUE(control->OnSetCursor(&over));
    EXPECT_EQ(GetCursor(), onGolfer);
    MouseInput away = Mouse(WM_MOUSEMOVE, 100, 100);
    EXPECT_TRUE(control->OnSetCursor(&away));
    EXPECT_EQ(GetCursor(), offGolfer);

    // A press off the golfer is taken but starts nothing; on him the drag starts.
    MouseInput press = Mouse(WM_LBUTTONDOWN, 100, 100);
    EXPECT_TRUE(control->OnMouseDown(&press));
    EXPECT_FALSE(control->GetControlFlags().GetFlag(PCFLAG_DRAGGING));
    press = Mouse(WM_LBUTTONDOWN, 500, 400);
    EXPECT_TRUE(control->OnMouseDown(&press));
    EXPECT_TRUE(control->GetControlFlags().GetFlag(PCFLAG_DRAGGING));
    EXPECT_LT(CursorCount(), 0) << "hidden during the drag";
    POINT at{};
    GetCursorPos(&at);
    // The drag puts the cursor at (512, 384), the centre of a 1024 by 768 screen, and the moves
    // below are measured from there.
    EXPECT_EQ(at.x, 512);
    EXPECT_EQ(at.y, 384);

    struct Move {
        const char* name;
        int dx, dy;
        float sideways, forward; // walked, along the aim
        int offsetX, offsetY;    // the walk offsets afterwards
    };
    // A pixel walks 0.45, with the mouse's distance held to 15 pixels: 40 left counts as 15 and
    // gives -6.75, 10 down gives 4.5, 3 up gives -1.35. The offsets are whole numbers cut toward
    // zero, so -6.75 shows as -6 and 4.5 as 4.
    const Move moves[] = {
        {"40 left", -40, 0, -6.75f, 0.0f, -6, 0},
        {"10 down the screen walks forward", 0, 10, 0.0f, 4.5f, -6, 4},
        {"100 right clamps at 15", 100, 0, 6.75f, 0.0f, 0, 4},
        {"3 up", 0, -3, 0.0f, -1.35f, 0, 3},
        {"none at the centre", 0, 0, 0.0f, 0.0f, 0, 3},
    };
    const float aim = golfer->AimAngle();
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        // A walk still in progress would spoil the starting position, so the body is waited for
        // before and after the move.
        body->WaitForIdle();
        APosition before, after;
        ASSERT_NE(control->GetPlayerCommand().GetBodyPosition(before), 0);
        const int walked = m_Root->Count(GM_GOLFERWALKED);
        MouseInput move = Mouse(WM_MOUSEMOVE, 512 + m.dx, 384 + m.dy);
        EXPECT_TRUE(control->OnMouseMove(&move));
        body->WaitForIdle();
        ASSERT_NE(control->GetPlayerCommand().GetBodyPosition(after), 0);
        // A quarter turn from the aim, in radians.
        const float right = aim + 1.5707963f;
        // Angles run from the z axis toward x. With an aim of 0, forward is +z and right is +x, so
        // 40 left changes x by -6.75 and leaves z alone.
        EXPECT_NEAR(after.x - before.x, std::sin(right) * m.sideways + std::sin(aim) * m.forward, 0.01f);
        EXPECT_NEAR(after.z - before.z, std::cos(right) * m.sideways + std::cos(aim) * m.forward, 0.01f);
        EXPECT_EQ(control->GetWalkSideways(), m.offsetX);
        EXPECT_EQ(control->GetWalkForward(), m.offsetY);
        // A move that stays at the centre sends no walked message.
        EXPECT_EQ(m_Root->Count(GM_GOLFERWALKED), walked + (m.dx || m.dy ? 1 : 0));
    }

    // The drag ends: the cursor back where it began and shown; 164 then 113 at the front.
    control->ClearStates();
    EXPECT_TRUE(control->OnMouseUp(&press));
    EXPECT_FALSE(control->GetControlFlags().GetFlag(PCFLAG_DRAGGING));
    EXPECT_GE(CursorCount(), 0);
    GetCursorPos(&at);
    EXPECT_EQ(at.x, 500);
    EXPECT_EQ(at.y, 400);
    EXPECT_EQ(control->FindState(164, false), 0);
    EXPECT_EQ(control->FindState(PCSHELL_WAITDROP, false), 1);
    EXPECT_FALSE(control->OnMouseUp(&press)) << "no drag, nothing to end";

    // A drag begun at x = 0 still gives the cursor back.
    body->SetMainDirtyRect(CRect(0, 300, 560, 460));
    control->ClearStates();
    // This time the drop wait is already queued, and the release is expected to leave it at the
    // front, unlike the release above on an empty list.
    control->AddState(PCSHELL_WAITDROP);
    press = Mouse(WM_LBUTTONDOWN, 0, 400);
    EXPECT_TRUE(control->OnMouseDown(&press));
    EXPECT_TRUE(control->OnMouseUp(&press));
    EXPECT_GE(CursorCount(), 0);
    EXPECT_EQ(control->PeekState(), PCSHELL_WAITDROP) << "nothing more queued";
    // Puts the cursor count back to what it was when the test began.
    while (CursorCount() > cursor)
        ShowCursor(FALSE);
    while (CursorCount() < cursor)
        ShowCursor(TRUE);
}

// Golfer 0 has the honours at the start of the hole, so the key acts for him and not for golfer 1.
// Both the start and the end of placing ask for the default camera view, hence counts of 1 and
// then 2.
TEST_F(HumanControlTest, TheXKeyPlacesTheHonourGolfersBallOnTheTee) {
    StartHumans(2);
    const int cursor = CursorCount();
    KeyboardInput x;
    x.Message = WM_KEYDOWN;
    x.Key = 'X';
    // Not the honours: nothing.
    Human(1)->OnKey(&x);
    EXPECT_FALSE(Human(1)->GetControlFlags().GetFlag(PCFLAG_TEEPLACEMENT));
    // A key release is no press.
    x.Message = WM_KEYUP;
    Human(0)->OnKey(&x);
    EXPECT_FALSE(Human(0)->GetControlFlags().GetFlag(PCFLAG_TEEPLACEMENT));
    x.Message = WM_KEYDOWN;
    Human(0)->OnKey(&x);
    EXPECT_TRUE(Human(0)->GetControlFlags().GetFlag(PCFLAG_TEEPLACEMENT));
    EXPECT_EQ(m_Root->Count(GM_CAMERADEFAULTVIEW), 1);
    Human(0)->OnKey(&x);
    EXPECT_EQ(m_Root->Count(GM_CAMERADEFAULTVIEW), 1) << "a second press acts no more";
    // No idle motion while placing.
    Human(0)->QueueMotion(4, 0);
    Human(0)->RunState(PCSHELL_IDLE);
    // The idle state would have taken the motion from the queue; while placing it stays there.
    EXPECT_EQ(Human(0)->GetNumQueuedMotions(), 1u);
    // A click ends it.
    MouseInput click = Mouse(WM_LBUTTONDOWN, 10, 10);
    EXPECT_TRUE(Human(0)->OnMouseDown(&click));
    EXPECT_FALSE(Human(0)->GetControlFlags().GetFlag(PCFLAG_TEEPLACEMENT));
    EXPECT_EQ(m_Root->Count(GM_CAMERADEFAULTVIEW), 2);
    // Whatever placing did to the cursor count is undone by the click.
    EXPECT_EQ(CursorCount(), cursor);
}

TEST_F(HumanControlTest, TheConcedeQuestionIsAskedOnceAHole) {
    struct Case {
        const char* name;
        // The Win32 message box results, 6 for IDYES and 7 for IDNO, matching the yes/no box style
        // 4 checked below.
        int answer;
        int concedes; // commands 28216 sent
    };
    for (const Case& c : {Case{"yes", 6, 1}, Case{"no", 7, 0}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StartHumans(1);
        HumanPlayerControl* control = Human(0);
        m_Answer = [&](const Box&) { return c.answer; };
        // Starting the hole makes the question askable again and also sends PKT_STARTHOLE. The
        // "no" case runs this state twice, which gives the 2 counted at the end.
        control->RunState(PCSHELL_STARTHOLE);
        control->ClearStates();
        control->RunState(PCSHELL_CONCEDE);
        ASSERT_EQ(m_Boxes.size(), 1u);
        EXPECT_EQ(m_Boxes[0].Text, "Pick up your ball and concede the hole?");
        EXPECT_EQ(m_Boxes[0].Title, "Ash");
        EXPECT_EQ(m_Boxes[0].Style, 4u);
        EXPECT_EQ(Count(PKT_COMMAND, 28216), c.concedes);
        if (c.answer == 7) {
            // Not asked again on this hole; asked again on the next.
            control->RunState(PCSHELL_CONCEDE);
            EXPECT_EQ(m_Boxes.size(), 1u);
            control->RunState(PCSHELL_STARTHOLE);
            control->RunState(PCSHELL_CONCEDE);
            EXPECT_EQ(m_Boxes.size(), 2u);
        }
        EXPECT_EQ(Count(PKT_STARTHOLE), c.answer == 7 ? 2 : 1) << "each hole's start goes to the others";
    }
}

// Plays one stroke, then sets the round's best value and the game type just before the
// ball-at-rest state, which does the comparing. A best of 0 is beaten by any real distance and 1e9
// by none, so the cases do not depend on how far the ball went.
TEST_F(HumanControlTest, BestShotAndPuttOnlyWhenBeaten) {
    struct Case {
        const char* name;
        PLAYGOLFTYPE type;
        bool putt;
        float best;  // the round's best value so far
        int screen;  // root screen queued, 0 for none
    };
    const Case cases[] = {
        {"first shot of the round", PlayGolf_Local, false, 0.0f, 162},
        {"a shot that is not better", PlayGolf_Local, false, 1e9f, 0},
        {"a holed putt, the longest", PlayGolf_Local, true, 0.0f, 163},
        {"a holed putt, not the longest", PlayGolf_Local, true, 1e9f, 0},
        {"a remote game", PlayGolf_LAN, false, 0.0f, 0},
        {"a practice game", PlayGolf_Practice, false, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StartHumans(1);
        HumanPlayerControl* control = Human(0);
        CPlayer* golfer = control->GetPlayerCommand().GetPlayer();
        StartTurn(control);
        if (c.putt) {
            const APosition* pin = golfer->GetCurrentHole()->PinPosition();
            // The ball lies 6 units from the pin and is marked as on the green, so the stroke can
            // be played as a putt.
            Position near(pin->x + 6.0f, pin->y, pin->z);
            near.SetAttributes(Lie_OnGreen);
            control->GetPlayerCommand().MoveBall(&near);
        }
        if (c.putt)
            control->GetPlayerCommand().SetShotType(static_cast<ShotType>(6));
        ASSERT_TRUE(control->GetPlayerCommand().Swing(nullptr));
        control->GetPlayerCommand().WaitForBall();
        // Where the putt stops is not what is tested. If it missed, the ball is marked as holed at
        // the place where it lies.
        if (c.putt && !control->GetPlayerCommand().IsBallInCup()) {
            // The putt drops.
            Position holed(*golfer->GetBallPosition());
            holed.SetAttribute(Lie_InTheHole);
            control->GetPlayerCommand().MoveBall(&holed);
        }
        if (c.putt) {
            ASSERT_EQ(static_cast<int>(golfer->GetLastShotType()), 6) << "a putt";
        }
        m_Settings->SetBestShotVal(c.best);
        m_Settings->SetBestPuttVal(c.best);
        // Set after the turn and the stroke, so the ball-at-rest state alone runs under this type.
        m_Settings->GameType(c.type);
        control->RunState(PCSHELL_BALLATREST);
        EXPECT_EQ(m_Root->FindState(162, false) >= 0, c.screen == 162);
        EXPECT_EQ(m_Root->FindState(163, false) >= 0, c.screen == 163);
        if (c.screen == 162) {
            // The shot's length is not fixed here, so the test asks only that the 0 was replaced.
            EXPECT_GT(m_Settings->GetBestShotVal(), 0.0f);
        }
        if (c.screen == 163) {
            EXPECT_FLOAT_EQ(m_Settings->GetBestPuttVal(), golfer->GetDistanceHit());
        }
        m_Settings->GameType(PlayGolf_Local);
    }
}

// Swings three times: a practice swing before any stroke, a real shot, and a practice swing after
// it. Both practice swings are refused and lead to the missed-ball state, but the last one has a
// stroke's result to show.
TEST_F(HumanControlTest, RefusedPracticeSwingWithAResultShowsIt) {
    StartHumans(1);
    HumanPlayerControl* control = Human(0);
    PlayerCommand& golfer = control->GetPlayerCommand();
    StartTurn(control);
    // No swing yet: the refused practice swing has no result to show.
    ASSERT_TRUE(golfer.TogglePracticeSwing());
    StartSwing(control);
    EXPECT_EQ(control->PeekState(), PCSHELL_MISSEDBALL);
    EXPECT_EQ(m_Root->Count(GM_PRACTICESWINGRESULT), 0);
    ASSERT_FALSE(golfer.TogglePracticeSwing());
    // After a real shot it does.
    control->ClearStates();
    control->AddState(PCSHELL_PRESHOT);
    StartSwing(control);
    ASSERT_EQ(golfer.GetPlayer()->GetStrokesThisHole(), 1);
    // The ball has to come to rest before the next swing is tried.
    golfer.WaitForBall();
    control->ClearStates();
    control->AddState(PCSHELL_PRESHOT);
    ASSERT_TRUE(golfer.TogglePracticeSwing());
    StartSwing(control);
    EXPECT_EQ(control->PeekState(), PCSHELL_MISSEDBALL);
    // The pre-shot queued above has been removed; the golfer gets back to it through the
    // missed-ball state.
    EXPECT_EQ(control->FindState(PCSHELL_PRESHOT, false), -1);
    EXPECT_EQ(m_Root->Count(GM_PRACTICESWINGRESULT), 1);
    EXPECT_EQ(golfer.GetPlayer()->GetStrokesThisHole(), 1) << "a practice swing counts nothing";
}

// The suggested swing runs at the front of the list in a single pass. Where it is allowed, it
// counts a stroke and leaves the wait for the ball first in the list; elsewhere there is no
// stroke.
TEST_F(HumanControlTest, SuggestedSwingOnlyOnAPracticeGamesFirstHole) {
    struct Case {
        const char* name;
        PLAYGOLFTYPE type;
        bool swings;
    };
    const Case cases[] = {
        {"practice game", PlayGolf_Practice, true},
        {"plain game", PlayGolf_Local, false},
        {"remote game", PlayGolf_LAN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StartHumans(1);
        HumanPlayerControl* control = Human(0);
        StartTurn(control);
        m_Settings->GameType(c.type);
        control->AddStateFront(PCSHELL_SUGGESTSWING);
        m_Game->ProcessChild(control);
        EXPECT_EQ(control->GetPlayerCommand().GetPlayer()->GetStrokesThisHole(), c.swings ? 1 : 0);
        // FindState returns the index in the list, or -1 if the state is absent, so 0 means it is
        // next to run.
        EXPECT_EQ(control->FindState(PCSHELL_WAITBALL, false) == 0, c.swings);
        m_Settings->GameType(PlayGolf_Local);
    }
}

TEST_F(HumanControlTest, NothingToSendWithoutASwingRecord) {
    StartHumans(1);
    HumanPlayerControl* control = Human(0);
    CPlayer* golfer = control->GetPlayerCommand().GetPlayer();
    golfer->SetSwing(nullptr);
    // With a null argument the control sends the golfer's own swing record. There is none here, so
    // no packet goes out; once a record is set, the same call sends one.
    control->SendRemoteSwing(nullptr);
    EXPECT_EQ(Count(PKT_SWING), 0);
    SWINGINFO_MSG swing;
    golfer->SetSwing(&swing);
    control->SendRemoteSwing(nullptr);
    EXPECT_EQ(Count(PKT_SWING), 1);
}
