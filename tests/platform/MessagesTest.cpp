/*
 * Exercises the platform's message queue through Win32 calls: posting and filtering, quit
 * requests, window and multimedia timers, key translation, registered names, hooks and access from
 * another thread. Tests queue work or inject input, move the virtual clock by hand, then drain the
 * queue and compare the message numbers in order. The clock reads 1000 when a test starts, so
 * expected ticks are 1000 plus the time the test has let pass. Callbacks are plain functions that
 * cannot capture, so they record into namespace-level vectors, which the tests clear before use.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/WindowFixture.h"

using vxtest::PlatformTest;

namespace {

// Gives each test three windows: b is a child of a, while other is a separate popup. That relation
// matters for filtering, since a filter on a also takes messages for b but not those for other.
// The recorder is registered before the windows are made, and the log is cleared last, so
// Messages(a) shows only what the test itself caused.
class MessageQueue : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        RegisterRecorder();
        a = MakeWindow();
        b = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, a);
        other = MakeWindow(WS_POPUP, 0, 0, 50, 50);
        ASSERT_TRUE(a && b && other);
        ClearLog();
    }
    HWND a = nullptr;
    HWND b = nullptr;
    HWND other = nullptr;
};

// PeekMessage and GetMessage take the handle value -1 as a request for messages that belong to no
// window, whereas a null handle means no window filter at all.
const HWND kThreadOnly = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1));

} // namespace

// Each case posts the same six messages, takes some through a filter, then drains the rest. Both
// lists must keep the posting order, so taking a message from the middle may not disturb its
// neighbours. A range of 0 to 0 means no range filter, and both ends of a range are included:
// WM_USER to WM_APP takes WM_APP itself but leaves the lower-numbered key and mouse messages.
TEST_F(MessageQueue, PostedMessagesComeOutInOrderThroughTheirFilters) {
    struct Case {
        const char* name;
        int filterWindow; // 0 none, 1 a, 2 b, 3 thread only
        UINT min, max;
        std::vector<UINT> taken;
        std::vector<UINT> left;
    };
    const Case cases[] = {
        {"all", 0, 0, 0, {WM_USER + 1, WM_USER + 2, WM_KEYDOWN, WM_MOUSEMOVE, WM_APP, WM_USER + 3}, {}},
        {"key range", 0, WM_KEYFIRST, WM_KEYLAST, {WM_KEYDOWN},
         {WM_USER + 1, WM_USER + 2, WM_MOUSEMOVE, WM_APP, WM_USER + 3}},
        {"user range", 0, WM_USER, WM_APP, {WM_USER + 1, WM_USER + 2, WM_APP, WM_USER + 3}, {WM_KEYDOWN, WM_MOUSEMOVE}},
        {"single number", 0, WM_USER + 2, WM_USER + 2, {WM_USER + 2},
         {WM_USER + 1, WM_KEYDOWN, WM_MOUSEMOVE, WM_APP, WM_USER + 3}},
        {"window and its child", 1, 0, 0, {WM_USER + 1, WM_KEYDOWN, WM_MOUSEMOVE},
         {WM_USER + 2, WM_APP, WM_USER + 3}},
        {"child only", 2, 0, 0, {WM_KEYDOWN}, {WM_USER + 1, WM_USER + 2, WM_MOUSEMOVE, WM_APP, WM_USER + 3}},
        {"thread messages", 3, 0, 0, {WM_USER + 2, WM_APP}, {WM_USER + 1, WM_KEYDOWN, WM_MOUSEMOVE, WM_USER + 3}},
        {"window and range", 1, WM_MOUSEFIRST, WM_MOUSELAST, {WM_MOUSEMOVE},
         {WM_USER + 1, WM_USER + 2, WM_KEYDOWN, WM_APP, WM_USER + 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(PostMessage(a, WM_USER + 1, 1, 0));
        // Posting to a null window makes a thread message, so this one comes out under kThreadOnly
        // together with the WM_APP sent by PostThreadMessage.
        ASSERT_TRUE(PostMessage(nullptr, WM_USER + 2, 2, 0));
        ASSERT_TRUE(PostMessage(b, WM_KEYDOWN, 'A', 0));
        ASSERT_TRUE(PostMessage(a, WM_MOUSEMOVE, 0, 0));
        ASSERT_TRUE(PostThreadMessage(platform::QueueThreadId(), WM_APP, 5, 0));
        ASSERT_TRUE(PostMessage(other, WM_USER + 3, 6, 0));
        const HWND filter = c.filterWindow == 1 ? a : c.filterWindow == 2 ? b : c.filterWindow == 3 ? kThreadOnly : nullptr;
        EXPECT_EQ(Drain(filter, c.min, c.max), c.taken);
        // The unfiltered drain shows what the filter left behind, and it also empties the queue
        // for the next case.
        EXPECT_EQ(Drain(), c.left);
    }
}

// Two messages with the same number are told apart by wParam. Peeking twice without removal must
// give 1 both times, and only removal brings 2 to the front.
TEST_F(MessageQueue, PeekWithoutRemovalLeavesTheMessageInPlace) {
    PostMessage(a, WM_USER, 1, 0);
    PostMessage(a, WM_USER, 2, 0);
    MSG msg;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
        EXPECT_EQ(msg.wParam, 1u);
    }
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1u);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 2u);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

// The quit request is a pending state and not an entry in the queue, so the message posted after
// PostQuitMessage still comes out before it. GetMessage returns 0 for WM_QUIT, which ends a
// message loop, and wParam carries the exit code, here 7.
TEST_F(MessageQueue, QuitArrivesAfterThePostedMessagesAndEndsGetMessage) {
    PostMessage(a, WM_USER, 1, 0);
    PostQuitMessage(7);
    PostMessage(a, WM_USER, 2, 0);
    MSG msg;
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.wParam, 1u);
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.wParam, 2u);
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "the quit request is used up";
}

// The queued mouse move fails the key filter, so nothing posted qualifies and the quit request is
// reported. Because the peek does not remove it, the later drain still finds it after the mouse
// move.
TEST_F(MessageQueue, QuitPassesAnyFilterAndStaysUntilRemoved) {
    PostMessage(a, WM_MOUSEMOVE, 0, 0);
    PostQuitMessage(3);
    MSG msg;
    // A filter that takes only key messages still sees the quit request, as on Windows.
    ASSERT_TRUE(PeekMessage(&msg, a, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(Drain(), (std::vector<UINT>{WM_MOUSEMOVE, WM_QUIT}));
}

// Timer messages are made on demand when a timer is due and nothing of higher rank is waiting.
// With a period of 100 set at 1000, the due times are 1100, 1200 and so on, whenever the messages
// are actually fetched.
TEST_F(MessageQueue, TimerMessagesWaitUntilNothingElseIsQueued) {
    ASSERT_NE(SetTimer(a, 5, 100, nullptr), 0u);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "not due yet";
    platform::AdvanceClock(100);
    PostMessage(a, WM_USER, 0, 0);
    platform::InjectKey('Q', true);
    // The timer was due before the post and the key press, yet it comes last: rank decides here,
    // not age.
    EXPECT_EQ(Drain(), (std::vector<UINT>{WM_USER, WM_KEYDOWN, WM_TIMER}));
    EXPECT_TRUE(Drain().empty()) << "one WM_TIMER per period";

    // Missed periods give one message, and the timer keeps its phase (due at 1100, 1200, ...).
    platform::AdvanceClock(350);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_EQ(msg.hwnd, a);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    // The clock went to 1450, passing 1200, 1300 and 1400, which gave a single message. This step
    // reaches 1500, the next due time in phase. A timer restarted from the fetch at 1450 would not
    // be due until 1550, and the peek below would fail.
    platform::AdvanceClock(50);
    EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));

    // A pending quit goes before a due timer; a filter that excludes WM_TIMER never sees it.
    platform::AdvanceClock(100);
    // The timer is due at 1600 but the key filter excludes it. The peek must not use it up,
    // because the last drain still expects it.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    PostQuitMessage(0);
    // A drain ends when it takes WM_QUIT, so the timer message that ranks below it needs a second
    // drain.
    EXPECT_EQ(Drain(), (std::vector<UINT>{WM_QUIT}));
    EXPECT_EQ(Drain(), (std::vector<UINT>{WM_TIMER}));
}

// The second KillTimer on the same id returns FALSE because the timer is already gone. The timer
// of b is never killed by hand; destroying its window has to remove it, or the jump of 1000 would
// produce another message.
TEST_F(MessageQueue, KillTimerStopsItAndDestroyingTheWindowKillsItsTimers) {
    SetTimer(a, 1, 100, nullptr);
    SetTimer(b, 2, 100, nullptr);
    platform::AdvanceClock(100);
    EXPECT_EQ(Drain(), (std::vector<UINT>{WM_TIMER, WM_TIMER}));
    EXPECT_TRUE(KillTimer(a, 1));
    EXPECT_FALSE(KillTimer(a, 1));
    DestroyWindow(b);
    platform::AdvanceClock(1000);
    EXPECT_TRUE(Drain().empty());
    MSG msg;
    // With an empty queue and no timer to wait for, GetMessage returns 0 instead of blocking, so a
    // test cannot hang here.
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), 0) << "no timer left: nothing can arrive";
}

// Setting a timer with the same window and id replaces the old one and counts from now. The first
// would be due at 1100, but the reset at 1090 moves that to 1190, so nothing comes at 1180 and one
// message comes 10 ms later.
TEST_F(MessageQueue, SettingATimerAgainRestartsIt) {
    SetTimer(a, 1, 100, nullptr);
    platform::AdvanceClock(90);
    SetTimer(a, 1, 100, nullptr);
    platform::AdvanceClock(90);
    EXPECT_TRUE(Drain().empty());
    platform::AdvanceClock(10);
    EXPECT_EQ(Drain(), (std::vector<UINT>{WM_TIMER}));
}

namespace {
std::vector<std::pair<HWND, UINT_PTR>> g_timerCalls;
void CALLBACK RecordTimer(HWND hwnd, UINT, UINT_PTR id, DWORD) { g_timerCalls.emplace_back(hwnd, id); }
} // namespace

// A timer without a window gets an id chosen by the system, so the returned value must be kept to
// recognise it; the 0 passed in is not that id. Both timers are due at 1050, and draining
// dispatches their messages, which is what runs the callbacks.
TEST_F(MessageQueue, TimerProcsRunThroughDispatchOnlyForLiveTimers) {
    g_timerCalls.clear();
    SetTimer(a, 9, 50, RecordTimer);
    const UINT_PTR threadTimer = SetTimer(nullptr, 0, 50, RecordTimer);
    ASSERT_NE(threadTimer, 0u);
    platform::AdvanceClock(50);
    EXPECT_EQ(Drain(), (std::vector<UINT>{WM_TIMER, WM_TIMER}));
    EXPECT_EQ(g_timerCalls, (std::vector<std::pair<HWND, UINT_PTR>>{{a, 9}, {nullptr, threadTimer}}));
    EXPECT_TRUE(Messages(a).empty()) << "a timer with a TIMERPROC does not reach the window procedure";

    // A posted WM_TIMER cannot make DispatchMessage call an arbitrary address.
    g_timerCalls.clear();
    KillTimer(a, 9);
    // This message carries the callback address in lParam, just as a real timer message does, but
    // timer 9 has been killed. Dispatch has to find a live timer before it calls the procedure.
    PostMessage(a, WM_TIMER, 9, reinterpret_cast<LPARAM>(&RecordTimer));
    Drain(a);
    EXPECT_TRUE(g_timerCalls.empty());
}

// When nothing is queued, GetMessage moves the virtual clock straight to the next due time, from
// 1000 to 1250, instead of sleeping. It moves only for something that could pass the filter, so
// the wait for key messages leaves the clock at 1250.
TEST_F(MessageQueue, GetMessageOnTheVirtualClockJumpsToTheNextTimer) {
    SetTimer(a, 1, 250, nullptr);
    MSG msg;
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(GetTickCount(), 1250u);
    // With a filter that no timer passes, nothing can arrive: the loop is told to end.
    ASSERT_EQ(GetMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST), 0);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(GetTickCount(), 1250u);
    // An error gives -1, distinct from the 0 that ends a loop. Here the causes are a null MSG
    // pointer and a handle that names no window.
    EXPECT_EQ(GetMessage(nullptr, nullptr, 0, 0), -1);
    EXPECT_EQ(GetMessage(&msg, reinterpret_cast<HWND>(0x1234), 0, 0), -1);
}

// GetMessage calls the idle hook when it finds nothing to return, then looks at the queue again.
// The first wait gets the key injected by the hook; the second calls the hook once more, gains
// nothing and returns 0, which makes two calls in all.
TEST_F(MessageQueue, GetMessageTakesWhatTheIdleHookInjects) {
    int calls = 0;
    platform::SetIdleHook([&] {
        if (++calls == 1)
            platform::InjectKey(VK_ESCAPE, true);
    });
    MSG msg;
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(VK_ESCAPE));
    // The hook does nothing more: without timers the wait gives up instead of hanging.
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(calls, 2);
}

namespace {
std::vector<std::pair<UINT, DWORD>> g_events; // (user, tick)
// Holds the id of the timer that NestedEvent kills. Callbacks run only while messages are pumped,
// so the test can store the id before the callback first reads it.
UINT g_selfKilling = 0;
void CALLBACK RecordEvent(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    g_events.emplace_back(static_cast<UINT>(user), GetTickCount());
}
// The user value is as wide as a pointer, so it can carry the window handle to post to.
void CALLBACK PostingEvent(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    PostMessage(reinterpret_cast<HWND>(user), WM_USER + 9, 0, 0);
}
// Records its call before it pumps, so a nested or repeated run would show up as an extra entry in
// g_events.
void CALLBACK NestedEvent(UINT id, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
    g_events.emplace_back(id, GetTickCount());
    MSG msg;
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE); // must not run this callback again
    timeKillEvent(g_selfKilling);
}
} // namespace

// Callbacks run inside PeekMessage or GetMessage, on the pumping thread, and not when the clock
// moves. At 1250 the periodic timer has missed 1100 and 1200 but runs once, and the one-shot due
// at 1150 runs too. Both record 1250, the tick at which they run and not the one at which they
// were due.
TEST_F(MessageQueue, MultimediaTimersRunOnlyWhileMessagesArePumped) {
    g_events.clear();
    const MMRESULT periodic = timeSetEvent(100, 10, RecordEvent, 1, TIME_PERIODIC);
    const MMRESULT once = timeSetEvent(150, 10, RecordEvent, 2, TIME_ONESHOT);
    ASSERT_NE(periodic, 0u);
    ASSERT_NE(once, 0u);
    platform::AdvanceClock(250);
    EXPECT_TRUE(g_events.empty()) << "time passing alone runs nothing";
    MSG msg;
    // The peek returns FALSE although it ran two callbacks, because neither of them queued a
    // message.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(g_events, (std::vector<std::pair<UINT, DWORD>>{{1, 1250}, {2, 1250}})) << "missed periods run once";
    EXPECT_EQ(timeKillEvent(once), MMSYSERR_INVALPARAM) << "a one-shot timer is gone after it ran";

    g_events.clear();
    platform::AdvanceClock(50); // the periodic timer keeps its phase: due at 1300
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(g_events, (std::vector<std::pair<UINT, DWORD>>{{1, 1300}}));
    EXPECT_EQ(timeKillEvent(periodic), TIMERR_NOERROR);
    platform::AdvanceClock(500);
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(g_events.size(), 1u);

    // A zero delay and a null callback are both refused with the id 0.
    EXPECT_EQ(timeSetEvent(0, 0, RecordEvent, 0, TIME_PERIODIC), 0u);
    EXPECT_EQ(timeSetEvent(10, 0, nullptr, 0, TIME_PERIODIC), 0u);
}

// The wait has to count multimedia timers as well as window timers. It moves the clock from 1000
// to 1500, runs the callback, and then returns the message that the callback posted.
TEST_F(MessageQueue, GetMessageWaitsForAMultimediaTimerThatPosts) {
    timeSetEvent(500, 10, PostingEvent, reinterpret_cast<DWORD_PTR>(a), TIME_ONESHOT);
    MSG msg;
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, WM_USER + 9u);
    EXPECT_EQ(GetTickCount(), 1500u);
}

// A periodic callback that never posts would otherwise keep the wait going for ever. At one call
// per 1000 ms, 600 calls are 600,000 ms of virtual time, after which GetMessage gives up and
// reports WM_QUIT.
TEST_F(MessageQueue, GetMessageGivesUpWhenOnlySilentCallbacksRemain) {
    g_events.clear();
    timeSetEvent(1000, 10, RecordEvent, 3, TIME_PERIODIC);
    MSG msg;
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(g_events.size(), 600u) << "ten virtual minutes of callbacks, then the wait ends";
}

// At 1100 the callback pumps messages while it is still running and then kills its own timer. The
// timer must neither run again inside that nested peek nor come back at 1200, so one entry is all
// that may be recorded.
TEST_F(MessageQueue, ACallbackCanPumpAndKillItselfSafely) {
    g_events.clear();
    g_selfKilling = timeSetEvent(100, 10, NestedEvent, 0, TIME_PERIODIC);
    platform::AdvanceClock(100);
    MSG msg;
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    platform::AdvanceClock(100);
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(g_events.size(), 1u);
}

// Injects real key presses, so the modifier and caps lock state comes from the same path as live
// input. Shift and caps lock cancel each other for letters, Control with a letter gives its place
// in the alphabet (C gives 3), and a key pressed with Alt gives WM_SYSCHAR in place of WM_CHAR.
TEST_F(MessageQueue, TranslateMessageTypesTheCharacterOfTheKey) {
    struct Case {
        std::vector<int> held;
        int key;
        bool capsLock;
        UINT charMessage; // 0: no character
        WPARAM ch;
    };
    const Case cases[] = {
        {{}, 'A', false, WM_CHAR, 'a'},
        {{VK_SHIFT}, 'A', false, WM_CHAR, 'A'},
        {{VK_RSHIFT}, 'Z', false, WM_CHAR, 'Z'},
        {{}, 'A', true, WM_CHAR, 'A'},
        {{VK_SHIFT}, 'A', true, WM_CHAR, 'a'},
        {{}, '1', false, WM_CHAR, '1'},
        {{VK_SHIFT}, '1', false, WM_CHAR, '!'},
        {{VK_SHIFT}, VK_OEM_1, false, WM_CHAR, ':'},
        {{}, VK_OEM_COMMA, false, WM_CHAR, ','},
        {{}, VK_SPACE, false, WM_CHAR, ' '},
        {{}, VK_RETURN, false, WM_CHAR, '\r'},
        {{}, VK_BACK, false, WM_CHAR, 8},
        {{}, VK_NUMPAD7, false, WM_CHAR, '7'},
        {{VK_CONTROL}, 'C', false, WM_CHAR, 3},
        {{VK_MENU}, 'X', false, WM_SYSCHAR, 'x'},
        {{}, VK_LEFT, false, 0, 0},
        {{}, VK_F1, false, 0, 0},
        {{VK_CONTROL}, '1', false, 0, 0},
    };
    // Keyboard messages go to the window with the focus, and the character inherits that window,
    // which the check on hwnd relies on.
    SetFocus(a);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " caps " << c.capsLock);
        // Caps lock is a toggle, so a full press and release turns it on, and the same pair at the
        // end of the case turns it off again.
        if (c.capsLock) {
            platform::InjectKey(VK_CAPITAL, true);
            platform::InjectKey(VK_CAPITAL, false);
        }
        for (int vk : c.held)
            platform::InjectKey(vk, true);
        platform::InjectKey(c.key, true);
        std::vector<MSG> chars;
        MSG msg;
        // TranslateMessage queues the character, so it turns up in a later pass of this same loop.
        // Held modifier keys are translated too but must add no character, which is why exactly
        // one is expected.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR)
                chars.push_back(msg);
            TranslateMessage(&msg);
        }
        if (c.charMessage) {
            ASSERT_EQ(chars.size(), 1u);
            EXPECT_EQ(chars[0].message, c.charMessage);
            EXPECT_EQ(chars[0].wParam, c.ch);
            EXPECT_EQ(chars[0].hwnd, a);
        } else {
            EXPECT_TRUE(chars.empty());
        }
        // Key state outlives the case, so each key pressed has to be released, or the next case
        // would start with Shift or Control still down.
        platform::InjectKey(c.key, false);
        for (int vk : c.held)
            platform::InjectKey(vk, false);
        if (c.capsLock) {
            platform::InjectKey(VK_CAPITAL, true);
            platform::InjectKey(VK_CAPITAL, false);
        }
        Drain();
    }
}

// Both key messages are queued before the first is translated, yet the character must come out
// ahead of the key up. Appending it to the end of the queue would give key down, key up,
// character.
TEST_F(MessageQueue, TheCharacterComesRightAfterItsKeyDown) {
    SetFocus(a);
    platform::InjectKey('K', true);
    platform::InjectKey('K', false);
    std::vector<UINT> order;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back(msg.message);
        EXPECT_EQ(TranslateMessage(&msg), msg.message == WM_CHAR ? FALSE : TRUE);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
}

// Names map to numbers from 0xC000 to 0xFFFF. An empty or null name gets 0, which is outside that
// range and so marks failure.
TEST_F(MessageQueue, RegisteredMessageNumbersAreStablePerName) {
    const UINT first = RegisterWindowMessage("VX_TEST_MESSAGE");
    EXPECT_GE(first, 0xC000u);
    EXPECT_LE(first, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessage("VX_TEST_MESSAGE"), first);
    EXPECT_EQ(RegisterWindowMessage("vx_test_message"), first) << "names compare without case";
    EXPECT_EQ(RegisterClipboardFormat("VX_TEST_MESSAGE"), first) << "one table for both";
    const UINT second = RegisterWindowMessage("VX_OTHER_MESSAGE");
    EXPECT_NE(second, first);
    EXPECT_GE(second, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
    platform::ResetWindowing();
    EXPECT_EQ(RegisterWindowMessage("VX_TEST_MESSAGE"), first) << "numbers live as long as the process";
}

// The handler doubles wParam, so the result shows whether the procedure ran: 21 gives 42 directly
// from the send, and 4 gives 8 only once the posted message is dispatched.
TEST_F(MessageQueue, SendCallsTheProcedureAtOnceAndPostChecksTheWindow) {
    SetHandler([&](HWND, UINT m, WPARAM w, LPARAM, LRESULT* r) {
        if (m != WM_USER + 5)
            return false;
        *r = static_cast<LRESULT>(w * 2);
        return true;
    });
    EXPECT_EQ(SendMessage(a, WM_USER + 5, 21, 0), 42);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "nothing queued by a send";
    PostMessage(a, WM_USER + 5, 4, 0);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(DispatchMessage(&msg), 8);

    const HWND gone = MakeWindow();
    DestroyWindow(gone);
    EXPECT_FALSE(PostMessage(gone, WM_USER, 0, 0));
    // The handler would return 2 for this message, so 0 shows that nothing was called for the
    // destroyed window.
    EXPECT_EQ(SendMessage(gone, WM_USER + 5, 1, 0), 0);
    EXPECT_FALSE(PostThreadMessage(platform::QueueThreadId() + 1, WM_USER, 0, 0));
}

TEST_F(MessageQueue, DestroyingAWindowDropsItsQueuedMessages) {
    PostMessage(b, WM_USER, 0, 0);
    PostMessage(other, WM_USER + 1, 0, 0);
    DestroyWindow(b);
    EXPECT_EQ(Drain(), (std::vector<UINT>{WM_USER + 1}));
}

namespace {
std::vector<std::pair<UINT, WPARAM>> g_hooked;
HHOOK g_hook = nullptr;
// Notes the message before changing it, along with wParam, which tells whether the caller is
// removing the message or only peeking.
LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    g_hooked.emplace_back(msg->message, wParam);
    if (msg->message == WM_USER + 1)
        msg->message = WM_USER + 2; // a hook may rewrite the message
    return CallNextHookEx(g_hook, code, wParam, lParam);
}
} // namespace

// The rewrite affects the copy handed to the caller and not the queued message. That is why the
// hook sees WM_USER + 1 a second time when the removing peek follows the one that left the message
// in place.
TEST_F(MessageQueue, AGetMessageHookSeesAndMayRewriteEachMessage) {
    g_hooked.clear();
    g_hook = SetWindowsHookEx(WH_GETMESSAGE, GetMessageHook, nullptr, platform::QueueThreadId());
    ASSERT_NE(g_hook, nullptr);
    EXPECT_EQ(SetWindowsHookEx(WH_GETMESSAGE + 100, GetMessageHook, nullptr, 0), nullptr);
    PostMessage(a, WM_USER + 1, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 2u);
    EXPECT_EQ(g_hooked, (std::vector<std::pair<UINT, WPARAM>>{{WM_USER + 1, PM_NOREMOVE}, {WM_USER + 1, PM_REMOVE}}));
    EXPECT_TRUE(UnhookWindowsHookEx(g_hook));
    EXPECT_FALSE(UnhookWindowsHookEx(g_hook));
    PostMessage(a, WM_USER + 1, 0, 0);
    Drain();
    EXPECT_EQ(g_hooked.size(), 2u);
}

// Time and cursor position are stored when the message is posted, at tick 1000 with the cursor at
// 30, 40. The later moves to 1070 and to 300, 400 must not show. The WM_USER filter picks out the
// posted message whatever the cursor moves may have queued.
TEST_F(MessageQueue, MessageTimeAndPositionAreThoseOfThePost) {
    SetCursorPos(30, 40);
    Drain();
    PostMessage(a, WM_USER, 0, 0);
    platform::AdvanceClock(70);
    SetCursorPos(300, 400);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(msg.time, 1000u);
    EXPECT_EQ(GetMessageTime(), 1000);
    EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(30, 40)));
}

// The window handle is valid, so the failures come from the calling thread alone. Each result
// starts with a value the checks would reject, and the join makes the results ready to read.
TEST_F(MessageQueue, OtherThreadsCannotUseTheQueue) {
    BOOL posted = TRUE;
    BOOL peeked = TRUE;
    BOOL got = 0;
    std::thread worker([&] {
        posted = PostMessage(a, WM_USER, 0, 0);
        MSG msg;
        peeked = PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
        got = GetMessage(&msg, nullptr, 0, 0);
    });
    worker.join();
    EXPECT_FALSE(posted);
    EXPECT_FALSE(peeked);
    EXPECT_EQ(got, -1);
    EXPECT_TRUE(Drain().empty());
}
