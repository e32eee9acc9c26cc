// Input translation and routing: mouse, key and joystick records to the focus shell or the
// root, what a paused root still takes, the Alt+Tab hook, the hover tooltip, the joystick poll
// and the flush of queued input.
#include "interfaces/DirectMouse.h"
#include "program/ProgramFixture.h"
#include "shell/ShellStatics.h"

namespace vxtest {
namespace {

// Shared ground for the input tests: the program runs past its intro with a probe shell in the
// tree that records what reaches it. A test injects input, lets frames or a span of the virtual
// clock pass, then reads the probe's lists. These only grow, so a test that compares phases clears
// them in between or reckons with the running total.
class InputTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Straight to the menu: the intro screens are modal and would take the input.
        ASSERT_TRUE(Start("/NOINTRO"));
        probe = AddProbe();
        ASSERT_TRUE(RunFrames(2));
    }
    // Runs the loop for about the given virtual time.
    void RunFor(DWORD ms) {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it gives 32 ms. The loop stops at the first check at or past the span, so it may run
        // slightly longer than asked.
        const DWORD start = GetTickCount();
        RunUntil([&] { return static_cast<DWORD>(GetTickCount() - start) >= ms; });
    }
    // Counts the probe's key records with exactly this message since the list was last cleared;
    // records sent to another shell are not seen here.
    int KeysOf(int message) const {
        int count = 0;
        for (const KeyboardInput& k : probe->Keys)
            count += k.Message == message ? 1 : 0;
        return count;
    }
    int JoysticksOf(int kind) const {
        int count = 0;
        for (const JoystickInput& j : probe->Joysticks)
            count += j.Kind == kind ? 1 : 0;
        return count;
    }

    // Set in SetUp once the program has started, so it is null before that. This class never
    // deletes it.
    CProbeShell* probe = nullptr;
};

TEST_F(InputTest, MouseAndKeysReachTheTreeAsRecords) {
    platform::InjectMouse(WM_LBUTTONDOWN, 120, 130);
    platform::InjectMouse(WM_LBUTTONUP, 120, 130);
    // -240 is two wheel notches of 120 each, turned towards the user; the sign has to survive the
    // trip into the record.
    platform::InjectMouse(WM_MOUSEWHEEL, 120, 130, 0, -240);
    platform::InjectKey('A', true);
    platform::InjectKey('A', false);
    ASSERT_TRUE(RunFrames(3));

    // Press, release and wheel arrive in the order injected, which is why index 2 is the wheel.
    ASSERT_EQ(probe->Mice.size(), 3u);
    EXPECT_EQ(probe->Mice[0].Message, static_cast<int>(WM_LBUTTONDOWN));
    EXPECT_EQ(probe->Mice[0].Buttons, static_cast<int>(MK_LBUTTON));
    // The coordinates are copied into plain ints first because EXPECT_EQ takes its arguments by
    // reference, and a reference cannot safely bind to a member of a packed record.
    const int x = probe->Mice[0].Point.x, y = probe->Mice[0].Point.y; // a packed record
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 130);
    EXPECT_EQ(probe->Mice[2].Message, static_cast<int>(WM_MOUSEWHEEL));
    const int delta = probe->Mice[2].WheelDelta;
    EXPECT_EQ(delta, -240);
    EXPECT_EQ(KeysOf(WM_KEYDOWN), 1);
    // No character was injected: this record comes from translating the key press, so one press
    // yields both a key-down and a character.
    EXPECT_EQ(KeysOf(WM_CHAR), 1);
    EXPECT_EQ(KeysOf(WM_KEYUP), 1);
    // The cursor moved: the root heard of it.
    EXPECT_GE(probe->Count(GM_MOUSEMOVED), 1);
}

TEST_F(InputTest, PausedRootDropsMouseCursorAndJoystickButTakesKeys) {
    Root()->Pause(true);
    platform::InjectMouse(WM_LBUTTONDOWN, 10, 10);
    platform::InjectKey('B', true);
    RunFor(100);
    EXPECT_TRUE(probe->Mice.empty());
    // The key went in after the click, so its arrival shows that the loop did run and the empty
    // mouse list means the click was dropped.
    EXPECT_EQ(KeysOf(WM_KEYDOWN), 1);

    JoystickInput joystick;
    joystick.Kind = JoystickInput_Buttons;
    // Routed by hand, as this fixture sets up no stick of its own; false tells the caller that
    // nobody took the record.
    EXPECT_FALSE(Frame()->RouteJoystickEvent(&joystick));
    EXPECT_TRUE(probe->Joysticks.empty());
    EXPECT_EQ(Frame()->OnSetCursor(HTCLIENT, WM_MOUSEMOVE), 0);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));

    Root()->Pause(false);
    platform::InjectMouse(WM_LBUTTONUP, 10, 10);
    ASSERT_TRUE(RunFrames(2));
    // Only the release is there: the press made during the pause was discarded, not held back for
    // later.
    EXPECT_EQ(probe->Mice.size(), 1u);
}

// Which key messages the window passes on, with and without a focus shell.
TEST_F(InputTest, KeyMessagesFollowTheTranslationTable) {
    // A child of the root throughout, but it has the focus only in the rows that ask for it.
    auto* focus = new CProbeShell;
    Root()->AddChild(focus);
    struct Case {
        const char* Name;
        UINT Message;
        WPARAM Key;
        LPARAM LParam;
        bool Focus;
        int Delivered; // the record's message, 0 when nothing is delivered
    };
    // The low word of a key message's LParam is the repeat count and the high word holds the
    // flags. So 1 is a first press, 2 a repeated one, and menu mode is a flag beside a count of 1.
    const LPARAM once = 1;
    const LPARAM repeated = 2;
    const LPARAM menuMode = MAKELPARAM(1, KF_MENUMODE);
    // Without a focus shell, the only system message passed on is the first press of Alt. With
    // one, system messages arrive as their plain counterparts, for example WM_SYSCHAR as WM_CHAR,
    // while F10 is held back in both cases.
    const Case cases[] = {
        {"key down", WM_KEYDOWN, 'X', once, false, WM_KEYDOWN},
        {"F10 down", WM_KEYDOWN, VK_F10, once, false, 0},
        {"F12 down", WM_KEYDOWN, VK_F12, once, false, 0},
        {"F12 up", WM_KEYUP, VK_F12, once, false, WM_KEYUP},
        {"character", WM_CHAR, 'x', once, false, WM_CHAR},
        {"menu mode", WM_KEYDOWN, 'X', menuMode, false, 0},
        {"Alt down", WM_SYSKEYDOWN, VK_MENU, once, false, WM_KEYDOWN},
        {"Alt repeat", WM_SYSKEYDOWN, VK_MENU, repeated, false, 0},
        {"system key", WM_SYSKEYDOWN, 'X', once, false, 0},
        {"system key, focus", WM_SYSKEYDOWN, 'X', once, true, WM_KEYDOWN},
        {"system F10, focus", WM_SYSKEYDOWN, VK_F10, once, true, 0},
        {"system key up", WM_SYSKEYUP, 'X', once, false, 0},
        {"system key up, focus", WM_SYSKEYUP, 'X', once, true, WM_KEYUP},
        {"system character", WM_SYSCHAR, 'x', once, false, 0},
        {"system character, focus", WM_SYSCHAR, 'x', once, true, WM_CHAR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        probe->Keys.clear();
        focus->Keys.clear();
        if (c.Focus)
            PushFocusShell(focus);
        // SendMessage goes straight to the window procedure, past the queue and its key
        // translation. A key-down row therefore yields no extra character record, and no frame has
        // to run.
        SendMessage(Window(), c.Message, c.Key, c.LParam);
        // Done before any check, because a failing ASSERT leaves the test at once and would
        // otherwise leave the focus shell in place.
        RemoveFocusShell(focus);
        const std::vector<KeyboardInput>& got = c.Focus ? focus->Keys : probe->Keys;
        if (c.Delivered == 0) {
            EXPECT_TRUE(probe->Keys.empty() && focus->Keys.empty());
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].Message, c.Delivered);
        EXPECT_EQ(got[0].Key, static_cast<int>(c.Key));
        // KeyData carries only the flags of the high word, without the repeat count: 0 for a plain
        // first press.
        EXPECT_EQ(got[0].KeyData, static_cast<int>(HIWORD(c.LParam)));
        if (c.Focus) {
            EXPECT_TRUE(probe->Keys.empty());
        }
    }
}

TEST_F(InputTest, FocusShellGetsTheMouseInItsParentsCoordinates) {
    auto* panel = new CProbeShell;
    Root()->AddChild(panel);
    panel->SetPosition(POINT{100, 100}, SIZE{300, 300});
    auto* focus = new CProbeShell;
    panel->AddChild(focus);
    focus->SetPosition(POINT{10, 10}, SIZE{100, 100});
    PushFocusShell(focus);
    platform::InjectMouse(WM_LBUTTONDOWN, 150, 160);
    ASSERT_TRUE(RunFrames(2));
    RemoveFocusShell(focus);
    ASSERT_EQ(focus->Mice.size(), 1u);
    const int x = focus->Mice[0].Point.x, y = focus->Mice[0].Point.y;
    // The panel starts at 100, 100, so 150, 160 becomes 50, 60. In the focus shell's own
    // coordinates it would have been 40, 50.
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
    EXPECT_TRUE(probe->Mice.empty());
}

TEST_F(InputTest, AltSpaceNeverOpensTheSystemMenu) {
    MSG altSpace;
    altSpace.hwnd = Window();
    altSpace.message = WM_SYSCHAR;
    altSpace.wParam = VK_SPACE;
    // True means the message is used up here and goes no further; the same space as a plain
    // WM_CHAR must pass, or no space could be typed.
    EXPECT_TRUE(Frame()->PreTranslateMessage(&altSpace));
    altSpace.message = WM_CHAR;
    EXPECT_FALSE(Frame()->PreTranslateMessage(&altSpace));
}

// The hook reacts to the Tab key while Alt is down, once per message taken from the queue.
TEST_F(InputTest, AltTabHookSendsOnePerTabMessage) {
    platform::InjectKey(VK_MENU, true);
    platform::InjectKey(VK_TAB, true);
    platform::InjectKey(VK_TAB, false);
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(probe->Count(GM_ALTTAB), 2); // down and up

    // Not a mouse message whose wParam happens to be 9, and not Tab without Alt.
    PostMessage(Window(), WM_MOUSEMOVE, VK_TAB, 0);
    // Alt is still down for both of these messages, so only their type can keep the hook from
    // counting them. For a mouse move, 9 is simply the left button plus Ctrl.
    PostMessage(Window(), WM_USER + 7, VK_TAB, 0);
    ASSERT_TRUE(RunFrames(3));
    platform::InjectKey(VK_MENU, false);
    platform::InjectKey(VK_TAB, true);
    platform::InjectKey(VK_TAB, false);
    ASSERT_TRUE(RunFrames(3));
    // The count was not cleared, so 2 is still the pair from the first part.
    EXPECT_EQ(probe->Count(GM_ALTTAB), 2);
}

TEST_F(InputTest, HoverToolTipComesOncePerPauseOfTheCursor) {
    // Longer than the record's text can hold: of the 300 letters 255 must arrive, cut off cleanly.
    probe->ToolTip = std::string(300, 't');
    platform::InjectMouse(WM_MOUSEMOVE, 200, 210);
    RunFor(400);
    EXPECT_EQ(probe->Count(GM_TOOLTIPTEXT), 0);
    // 400 ms of rest was too short and 700 ms in all is enough, so the hover delay lies between
    // the two.
    RunFor(300);
    ASSERT_EQ(probe->Count(GM_TOOLTIPTEXT), 1);
    EXPECT_EQ(std::string(probe->LastToolTip.Text), std::string(255, 't'));
    EXPECT_EQ(probe->LastToolTip.X, 200);
    EXPECT_EQ(probe->LastToolTip.Y, 210);
    RunFor(2000);
    EXPECT_EQ(probe->Count(GM_TOOLTIPTEXT), 1);

    // The next movement arms it again.
    platform::InjectMouse(WM_MOUSEMOVE, 260, 210);
    RunFor(700);
    EXPECT_EQ(probe->Count(GM_TOOLTIPTEXT), 2);
    EXPECT_EQ(probe->LastToolTip.X, 260);
}

TEST_F(InputTest, FlushInputMessagesDropsKeysAndMouseAndKeepsTheRest) {
    struct Case {
        const char* Name;
        std::vector<UINT> Queued;
        bool Result;
    };
    // The result tells whether a key, a click or the wheel was among the dropped messages. Mouse
    // moves are removed as well but do not count.
    const Case cases[] = {
        {"moves only", {WM_MOUSEMOVE, WM_MOUSEMOVE}, false},
        {"one key", {WM_KEYDOWN}, true},
        {"right click", {WM_MOUSEMOVE, WM_RBUTTONDOWN}, true},
        {"wheel", {WM_MOUSEWHEEL}, true},
        {"nothing", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (UINT message : c.Queued)
            PostMessage(Window(), message, 0, 0);
        // A marker that is neither key nor mouse. The quit is delivered only once the posted
        // messages are gone, so the marker must come out first; an input message left behind would
        // come out before it and fail the check. Taking both out also leaves the queue empty for
        // the next row.
        PostMessage(Window(), WM_USER + 9, 0, 0);
        PostQuitMessage(0);
        EXPECT_EQ(App().FlushInputMessages(), c.Result);
        MSG msg;
        ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, WM_USER + 9);
        ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, WM_QUIT); // a waiting quit survives the flush
    }
}

class JoystickTest : public InputTest {
protected:
    void SetUp() override {
        // The stick is in place before the program starts, since a state set later does not revive
        // polling that has stopped (see FailedReadStopsPolling). 32767 is the middle of an axis
        // that runs from 0 to 65535.
        JOYINFOEX state;
        state.dwXpos = state.dwYpos = state.dwZpos = state.dwRpos = 32767;
        state.dwPOV = JOY_POVCENTERED;
        platform::SetJoystickState(state);
        InputTest::SetUp();
    }
    // A stick at rest with only the given buttons down, so that axes and hat add no records of
    // their own.
    static JOYINFOEX Held(DWORD buttons, DWORD number) {
        JOYINFOEX state;
        state.dwXpos = state.dwYpos = state.dwZpos = state.dwRpos = 32767;
        state.dwPOV = JOY_POVCENTERED;
        state.dwButtons = buttons;
        state.dwButtonNumber = number;
        return state;
    }
};

TEST_F(JoystickTest, HeldButtonRepeatsEveryPollAndReleasesAreReported) {
    ASSERT_TRUE(Frame()->IsJoystickPolling());
    platform::SetJoystickState(Held(0x1, 1));
    RunFor(300);
    const int held = JoysticksOf(JoystickInput_Buttons);
    // 300 ms holds about ten polls; asking for 8 leaves room for where the span starts and ends.
    EXPECT_GE(held, 8); // one per 30 ms poll
    EXPECT_EQ(JoysticksOf(JoystickInput_ButtonsUp), 1); // the word changed: an empty release

    // A second button: one more release record, with nothing released.
    probe->Joysticks.clear();
    platform::SetJoystickState(Held(0x3, 2));
    RunFor(100);
    // A release record comes with each change of the button word and carries the bits that were
    // set before and no longer are. From 0x1 to 0x3 that is none; from 0x3 to 0, further down, it
    // is 0x3.
    ASSERT_EQ(JoysticksOf(JoystickInput_ButtonsUp), 1);
    for (const JoystickInput& j : probe->Joysticks) {
        if (j.Kind == JoystickInput_ButtonsUp) {
            EXPECT_EQ(j.State.dwButtons, 0u);
        }
    }

    // Letting go reports exactly the released buttons, once.
    probe->Joysticks.clear();
    platform::SetJoystickState(Held(0, 0));
    RunFor(100);
    ASSERT_EQ(JoysticksOf(JoystickInput_ButtonsUp), 1);
    EXPECT_EQ(JoysticksOf(JoystickInput_Buttons), 0);
    for (const JoystickInput& j : probe->Joysticks) {
        if (j.Kind == JoystickInput_ButtonsUp) {
            EXPECT_EQ(j.State.dwButtons, 0x3u);
        }
    }
}

TEST_F(JoystickTest, SticksAndHatOutsideTheDeadZone) {
    JOYINFOEX state = Held(0, 0);
    // One axis of each pair is enough for its record: X is 12233 above the centre for XY, R 12767
    // below it for ZR. The hat counts in hundredths of a degree, so 9000 points right.
    state.dwXpos = 45000;
    state.dwRpos = 20000;
    state.dwPOV = 9000;
    platform::SetJoystickState(state);
    RunFor(40);
    EXPECT_GE(JoysticksOf(JoystickInput_StickXY), 1);
    EXPECT_GE(JoysticksOf(JoystickInput_StickZR), 1);
    EXPECT_GE(JoysticksOf(JoystickInput_Pov), 1);
}

TEST_F(JoystickTest, FailedReadStopsPolling) {
    platform::UnplugJoystick();
    RunFor(100);
    EXPECT_FALSE(Frame()->IsJoystickPolling());
    // The stick can be read again, yet no record follows: one failed read ends the polling for
    // good as far as the loop is concerned.
    platform::SetJoystickState(Held(0x1, 1));
    RunFor(100);
    EXPECT_TRUE(probe->Joysticks.empty());
}

TEST_F(JoystickTest, PadControllerIsMappedOntoTheStandardButtons) {
    GlobalDirectMouseC::SetJoystickState(true, true);
    // Traced through: 0x4 becomes 0x1 and the pulled trigger adds 0x40, giving 0x41. The trigger
    // also decides the button number, 7, although button 1 is held.
    JOYINFOEX state = Held(0x4, 1); // the pad's third button is the standard first
    state.dwZpos = 40000;          // trigger pulled
    state.dwUpos = 32767;
    platform::SetJoystickState(state);
    RunFor(40);
    ASSERT_GE(JoysticksOf(JoystickInput_Buttons), 1);
    for (const JoystickInput& j : probe->Joysticks) {
        if (j.Kind != JoystickInput_Buttons)
            continue;
        EXPECT_EQ(j.State.dwButtons, 0x41u);
        EXPECT_EQ(j.State.dwButtonNumber, 7u);
        EXPECT_EQ(j.State.dwZpos, 32767u); // the right stick's axis took Z's place
    }
}

TEST(RemapPadControllerTest, EveryControllerBitHasItsStandardButton) {
    struct Case {
        DWORD Controller;
        DWORD Z;
        DWORD Standard;
        DWORD Number;
    };
    const DWORD centre = 32767;
    // The trigger axis counts as a button only outside 32640 to 32896: 32897 gives 0x40 and 32639
    // gives 0x80. With several buttons the number follows the highest controller bit, so 0x5
    // reports 1 (from 0x4) and not 2, and a trigger overrides that. 0x400 has no counterpart and
    // vanishes.
    const Case cases[] = {
        {0x1, centre, 0x2, 2},      {0x2, centre, 0x4, 3},     {0x4, centre, 0x1, 1},
        {0x8, centre, 0x8, 4},      {0x10, centre, 0x10, 5},   {0x20, centre, 0x20, 6},
        {0x40, centre, 0x100, 9},   {0x80, centre, 0x200, 10}, {0x100, centre, 0x400, 11},
        {0x200, centre, 0x800, 12}, {0x400, centre, 0, 0},     {0, 32897, 0x40, 7},
        {0, 32896, 0, 0},           {0, 32639, 0x80, 8},       {0, 32640, 0, 0},
        {0x5, centre, 0x3, 1},      {0x1, 40000, 0x42, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Controller << " z " << std::dec << c.Z);
        JOYINFOEX state;
        state.dwButtons = c.Controller;
        state.dwZpos = c.Z;
        // A value unlike any Z in the table, so finding it in Z proves that U was moved there,
        // even in rows where no button results.
        state.dwUpos = 1234;
        RemapPadController(&state);
        EXPECT_EQ(state.dwButtons, c.Standard);
        EXPECT_EQ(state.dwButtonNumber, c.Number);
        EXPECT_EQ(state.dwZpos, 1234u);
    }
}

} // namespace
} // namespace vxtest
