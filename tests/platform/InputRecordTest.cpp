/*
 * Plays a scripted session of mouse, keyboard, joystick and window input through a small program,
 * records it, replays the recording and compares what the program saw both times. RunProgram is
 * the shared path: it installs a CScriptedBackend holding the steps, calls start to begin the
 * recording or the replay, then presents frames and takes messages while its handler collects Seen
 * rows. A replay run gets an empty step list, so its outside input comes from the recorded file.
 * Other tests write short input files by hand to check damaged lines, refused files, the return to
 * real time and the start by environment variables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "platform/InputRecord.h"
#include "platform/QueueInternal.h"
#include "platform/WindowFixture.h"

using vxtest::PlatformTest;

namespace {

// Outside input arriving at a given frame and clock time. Pumped steps come in through the
// backend's pump as SDL events do; waiting steps end a blocking GetMessage, unless a timer
// is due before them, which ends the wait first (as a real wait with a timeout does).
struct Step {
    std::uint64_t frame;
    std::uint64_t atMs;
    bool waiting;
    std::function<void()> action;
};

// Takes the steps strictly in list order, with m_Next as the one position both overrides share. A
// waiting step at the head holds back the pumped steps behind it, and the reverse, so a script
// must be ordered the way the program will reach it.
class CScriptedBackend : public platform::CHeadlessBackend {
public:
    explicit CScriptedBackend(std::vector<Step> steps) : m_Steps(std::move(steps)) {}

    void PumpEvents() override {
        // Plays each step that is due, so the three steps of frame 9 arrive in a single pump. The
        // test is <= rather than ==, which lets a step whose frame went by without a pump still
        // play at the next one.
        while (m_Next < m_Steps.size() && !m_Steps[m_Next].waiting &&
               m_Steps[m_Next].frame <= platform::GetPresentedFrames()) {
            // m_Next moves on before the action runs, so an action that led back into the pump
            // would not play the same step twice.
            const Step& s = m_Steps[m_Next++];
            // Steps hold milliseconds and the clock takes microseconds: 1040 becomes 1040000. The
            // clock moves before the action so that the input happens at the step's time.
            platform::AdvanceClockTo(s.atMs * 1000);
            s.action();
        }
    }

    bool WaitForEvents(DWORD) override {
        if (m_Next >= m_Steps.size() || !m_Steps[m_Next].waiting)
            return false;
        // The order alone decides when a waiting step plays. Its frame is not looked at, and the
        // modal loop that waits for it presents no frames anyway.
        const Step& s = m_Steps[m_Next];
        const auto timer = platform::internal::NextTimerDue(nullptr, 0, 0);
        // A timer due strictly between now and the step goes first: the step stays at the head and
        // the clock is left alone, so the next wait considers both again. After F2 at 1410 the 30
        // ms timer can end several waits this way before the step at 1650 plays. A timer that is
        // not in the future does not hold the step back.
        if (timer && *timer < s.atMs && *timer > platform::internal::NowMs())
            return true; // the timer ends this wait
        ++m_Next;
        platform::AdvanceClockTo(s.atMs * 1000);
        s.action();
        return true;
    }

private:
    std::vector<Step> m_Steps;
    std::size_t m_Next = 0;
};

// What the program saw: each message (and each joystick read) with its frame and time.
struct Seen {
    std::uint64_t frame;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    // Tells the main window from its child; joystick rows set it to true.
    bool main;
    // Compares all fields, so a replay has to agree in frame, clock time and window as well as in
    // the message itself.
    bool operator==(const Seen&) const = default;
};

// Marks a row that is no message but a joystick poll: wParam then holds the result of joyGetPosEx,
// lParam the buttons and the X axis, and time the hat.
constexpr UINT kJoystickRead = 0xFFFF;

// Lets GoogleTest print a differing row readably. std::dec undoes std::hex before the time, since
// the base otherwise stays set on the stream.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{frame " << s.frame << ", message 0x" << std::hex << s.message << ", w 0x" << s.wParam << ", l 0x"
               << s.lParam << std::dec << ", time " << s.time << (s.main ? ", main}" : ", child}");
}

class RecordReplay : public PlatformTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and taken down last, so the platform calls of this
        // class run within its lifetime.
        PlatformTest::SetUp();
        platform::UnplugJoystick();
        platform::ClearDebugOutput();
        dir = vxtest::MakeTempDir("replay");
    }
    void TearDown() override {
        // Ends what a test left running, such as the recording and the replay that the environment
        // test starts and does not stop itself.
        platform::StopInputRecording();
        platform::StopInputReplay();
        platform::UnplugJoystick();
        PlatformTest::TearDown();
    }

    // A small program: a main window with a child, two timers (one polls the joystick),
    // a right click that moves the cursor itself, a modal loop on F2 that waits in GetMessage
    // until Escape, and Q to quit. Runs frames while no message waits. start begins the
    // recording or the replay once everything is back to its beginning.
    std::vector<Seen> RunProgram(std::vector<Step> steps, const std::function<void()>& start) {
        // Both runs of a test must begin with the same windows, joystick and clock; anything
        // carried over from the first would show up as a difference in the second.
        platform::ResetWindowing();
        platform::UnplugJoystick();
        platform::UseVirtualClock(true, 1000);
        platform::SetBackend(std::make_unique<CScriptedBackend>(std::move(steps)));
        start();
        platform::SetFrameStep(16);
        RegisterRecorder();
        std::vector<Seen> seen;
        HWND main = MakeWindow();
        MakeWindow(WS_CHILD | WS_VISIBLE, 200, 200, 100, 100, main);
        SetTimer(main, 1, 100, nullptr);
        SetTimer(main, 2, 30, nullptr);
        // Installed after the windows and timers are made, so messages sent while they are created
        // get no row. It returns true for a message it has dealt with, here WM_CLOSE alone.
        SetHandler([&](HWND h, UINT m, WPARAM w, LPARAM l, LRESULT*) {
            if (m == WM_SETCURSOR || m == WM_GETTEXT || m == WM_GETTEXTLENGTH)
                return false;
            seen.push_back(Seen{platform::GetPresentedFrames(), m, w, l, GetTickCount(), h == main});
            // Timer 2 adds a second row right after its own message, so joystick changes are
            // compared as the program polls them and not when they are injected.
            if (m == WM_TIMER && w == 2) {
                JOYINFOEX joy;
                joy.dwFlags = JOY_RETURNALL;
                const UINT result = joyGetPosEx(JOYSTICKID1, &joy);
                // Packs the buttons above the X axis, which needs a 64-bit LPARAM: button 1 with
                // the axis at 65535 gives 0x10000FFFF.
                seen.push_back(Seen{platform::GetPresentedFrames(), kJoystickRead, result,
                                    static_cast<LPARAM>(joy.dwButtons) << 32 | joy.dwXpos, joy.dwPOV, true});
            }
            if (m == WM_RBUTTONDOWN)
                SetCursorPos(300, 200);
            if (m == WM_KEYDOWN && w == 'Q')
                PostQuitMessage(0);
            // The loop runs inside the handling of F2, and its DispatchMessage enters this same
            // handler again, so timers and 'B' still get rows. Escape leaves the loop before it is
            // dispatched and gets none.
            if (m == WM_KEYDOWN && w == VK_F2) {
                MSG inner;
                while (GetMessage(&inner, nullptr, 0, 0) > 0) {
                    if (inner.message == WM_KEYDOWN && inner.wParam == VK_ESCAPE)
                        break;
                    TranslateMessage(&inner);
                    DispatchMessage(&inner);
                }
            }
            return m == WM_CLOSE; // the program asks before it closes; here it stays
        });
        MSG msg;
        // Bounds the messages taken, not the frames, so a session whose 'Q' does not arrive still
        // ends while the timers go on supplying messages.
        for (int guard = 0; guard < 2000; ++guard) {
            // PM_NOREMOVE leaves the message in the queue for the GetMessage below, so this outer
            // loop presents frames instead of blocking.
            while (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
                platform::PresentFrame(main);
            if (GetMessage(&msg, nullptr, 0, 0) <= 0)
                break;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        // The handler refers to main and seen, which end with this function, so it must be gone
        // before a later message could call it.
        SetHandler(nullptr);
        return seen;
    }

    static bool Saw(const std::vector<Seen>& seen, UINT message) {
        return std::any_of(seen.begin(), seen.end(), [&](const Seen& s) { return s.message == message; });
    }

    static bool DebugOutputHas(const std::string& text) {
        for (const std::string& line : platform::RecentDebugOutput())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::filesystem::path dir;
};

// Keeps the axes other than X at 32767, the middle of 0 to 65535. The hat is in hundredths of a
// degree, so 9000 points right.
JOYINFOEX Joystick(DWORD x, DWORD buttons, DWORD pov) {
    JOYINFOEX j;
    j.dwXpos = x;
    j.dwYpos = j.dwZpos = j.dwRpos = j.dwUpos = 32767;
    j.dwButtons = buttons;
    j.dwButtonNumber = buttons ? 1 : 0;
    j.dwPOV = pov;
    return j;
}

std::vector<Step> SessionOfEveryKindOfInput() {
    using namespace platform;
    // Frames and times never decrease, as the backend needs. The first two left presses are 16 ms
    // and one pixel apart, which makes the second a double click. The two waiting steps must
    // follow F2, whose modal loop they feed, and 'Q' comes after Escape has ended that loop.
    return {
        {2, 1040, false, [] { InjectMouse(WM_MOUSEMOVE, 50, 60); }},
        {3, 1055, false, [] { InjectMouse(WM_LBUTTONDOWN, 50, 60); }},
        {3, 1057, false, [] { InjectMouse(WM_LBUTTONUP, 50, 60); }},
        {4, 1071, false, [] { InjectMouse(WM_LBUTTONDOWN, 51, 60); }}, // a double click
        {4, 1072, false, [] { InjectMouse(WM_LBUTTONUP, 51, 60); }},
        {6, 1110, false, [] { InjectMouse(WM_MOUSEMOVE, 220, 230); }}, // over the child
        {6, 1111, false, [] { InjectMouse(WM_RBUTTONDOWN, 220, 230); }}, // the program moves the cursor
        {7, 1125, false, [] { InjectMouse(WM_RBUTTONUP, 300, 200); }},
        {8, 1140, false, [] { InjectKey(VK_SHIFT, true); }},
        {8, 1141, false, [] { InjectKey('A', true); }},
        {9, 1160, false, [] { InjectKey('A', true); }}, // auto-repeat
        {9, 1161, false, [] { InjectKey('A', false); }},
        {9, 1162, false, [] { InjectKey(VK_SHIFT, false); }},
        {10, 1175, false, [] { InjectChar(0xE9); }},
        {11, 1190, false, [] { SetJoystickState(Joystick(65535, 0x1, JOY_POVCENTERED), true); }},
        {14, 1240, false, [] { SetJoystickState(Joystick(32767, 0, 9000), true); }},
        {15, 1255, false, [] { InjectMouse(WM_MOUSEWHEEL, 300, 200, kAutoMouseKeys, -WHEEL_DELTA); }},
        {16, 1270, false, [] { InjectActivateApp(false); }},
        {20, 1330, false, [] { InjectMouse(WM_LBUTTONDOWN, 60, 70); }}, // brings the program back
        {20, 1331, false, [] { InjectMouse(WM_LBUTTONUP, 60, 70); }},
        {22, 1360, false, [] { UnplugJoystick(); }},
        {23, 1380, false, [] { InjectClose(); }},
        // A modal loop that waits in GetMessage: timers end its waits until the keys come.
        {25, 1410, false, [] { InjectKey(VK_F2, true); }},
        {25, 1411, false, [] { InjectKey(VK_F2, false); }},
        {25, 1650, true, [] { InjectKey('B', true); }},
        {25, 1905, true, [] { InjectKey(VK_ESCAPE, true); }},
        {26, 1925, false, [] { InjectKey('Q', true); }},
    };
}

} // namespace

TEST_F(RecordReplay, AReplayedSessionSeesTheSameMessagesAtTheSameFramesAndTimes) {
    const std::string file = (dir / "session.txt").string();
    // A failed ASSERT_TRUE leaves only the lambda, so RunProgram would still run the whole
    // session, just without a recording.
    const std::vector<Seen> recorded =
        RunProgram(SessionOfEveryKindOfInput(), [&] { ASSERT_TRUE(platform::StartInputRecording(file)); });
    platform::StopInputRecording();

    // The session really went through every kind of input.
    for (UINT m : {WM_LBUTTONDBLCLK, WM_CHAR, WM_MOUSEWHEEL, WM_ACTIVATEAPP, WM_CLOSE, WM_TIMER, WM_MOUSEMOVE})
        EXPECT_TRUE(Saw(recorded, m)) << "message 0x" << std::hex << m;
    // What the program did itself (the cursor move, the reactivation by a click) is not input.
    const std::string text = vxtest::ReadFile(file);
    EXPECT_EQ(text.find("mouse move 300 200"), std::string::npos);
    EXPECT_EQ(text.find("activate 1"), std::string::npos);
    // A line holds the frame, the time in microseconds and the event: 'Q' has code 81 and is
    // pressed in frame 26 at 1925 ms.
    EXPECT_NE(text.find("26 1925000 key 81 down"), std::string::npos) << text.substr(0, 400);

    const std::vector<Seen> replayed = RunProgram({}, [&] { ASSERT_TRUE(platform::StartInputReplay(file)); });
    EXPECT_FALSE(platform::IsReplayingInput()) << "the replay ends after its last event";
    // Compares over the shorter length first, so a failure names the first row that differs. The
    // size check afterwards catches a run that merely stopped early or went on longer.
    for (std::size_t i = 0; i < std::min(recorded.size(), replayed.size()); ++i)
        ASSERT_EQ(replayed[i], recorded[i]) << "at message " << i;
    EXPECT_EQ(replayed.size(), recorded.size());
    EXPECT_TRUE(DebugOutputHas("ended after frame"));
}

TEST_F(RecordReplay, ARecordingOfAReplayIsTheSameRecording) {
    const std::string first = (dir / "first.txt").string();
    const std::string second = (dir / "second.txt").string();
    RunProgram(SessionOfEveryKindOfInput(), [&] { ASSERT_TRUE(platform::StartInputRecording(first)); });
    platform::StopInputRecording();
    // Replay and recording run side by side, so events read from the first file must be recorded
    // just as device input is. Comparing whole files then covers header, frames, times and order
    // at once.
    RunProgram({}, [&] {
        ASSERT_TRUE(platform::StartInputReplay(first));
        ASSERT_TRUE(platform::StartInputRecording(second));
    });
    platform::StopInputRecording();
    EXPECT_EQ(vxtest::ReadFile(second), vxtest::ReadFile(first));
}

TEST_F(RecordReplay, ADamagedLineIsReportedByNumberAndTheReplayStopsBeforeIt) {
    struct Case {
        const char* what;
        std::string line;
    };
    // The event before the bad line has frame 1 and time 15000, so "1 20000" is in order and the
    // named defect remains, while frame 0 or time 10 runs backwards. The binary case states its
    // length, 8 characters and 3 bytes, because a plain C string would end at the zero byte.
    const std::vector<Case> cases = {
        {"unknown event", "1 20000 jump 3"},
        {"frame going back", "0 20000 frame"},
        {"time going back", "1 10 frame"},
        {"key code out of range", "1 20000 key 300 down"},
        {"key neither down nor up", "1 20000 key 65 sideways"},
        {"missing values", "1 20000 mouse move 1"},
        {"extra values", "1 20000 close now"},
        {"unknown mouse event", "1 20000 mouse hover 1 2 auto 0"},
        {"mouse position out of range", "1 20000 mouse move 99999 2 auto 0"},
        {"letters for a number", "one 20000 frame"},
        {"negative time", "1 -5 frame"},
        {"number too large", "1 99999999999999999999999 frame"},
        {"joystick hat out of range", "1 20000 joy 1 2 3 4 5 6 0 0 36000 1"},
        {"joystick axis out of range", "1 20000 joy 70000 2 3 4 5 6 0 0 0 1"},
        {"overlong line", "1 20000 frame" + std::string(300, ' ')},
        {"binary", std::string("1 20000 \0\x01\x02", 11)},
        {"only a frame number", "1"},
        {"a waited frame", "1 20000 wait frame"},
        {"wait without an event", "1 20000 wait"},
    };
    RegisterRecorder();
    const HWND hwnd = MakeWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ClearDebugOutput();
        ClearLog();
        const std::string file = (dir / "bad.txt").string();
        vxtest::WriteFile(file, "verdanix-input 1\n# a comment\n1 15000 key 65 down\n" + c.line + "\n2 30000 key 66 down\n");
        ASSERT_TRUE(platform::StartInputReplay(file)) << "the lines before the bad one still play";
        EXPECT_TRUE(DebugOutputHas("line 4")) << (platform::RecentDebugOutput().empty() ? "" : platform::RecentDebugOutput().front());
        // Three frames go past frame 2, where the 'B' line would play had it been kept.
        for (int frame = 0; frame < 3; ++frame) {
            Drain();
            platform::PresentFrame(hwnd);
        }
        Drain();
        EXPECT_FALSE(platform::IsReplayingInput());
        const auto got = Messages(hwnd);
        EXPECT_EQ(std::count(got.begin(), got.end(), WM_KEYDOWN), 1) << "'A' plays, 'B' after the bad line does not";
        // Releases the key that the replay left down, so the next case begins with it up.
        platform::InjectKey('A', false);
        Drain();
    }
}

TEST_F(RecordReplay, AFileThatIsNoRecordingIsRefusedWhole) {
    // A different version number is refused even with a well-formed event after it. The binary
    // entry states its length of 10 to keep its two trailing zero bytes.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"empty", ""},
        {"other header", "verdanix-input 2\n0 0 close\n"},
        {"no header", "0 0 close\n"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        platform::ClearDebugOutput();
        const std::string file = (dir / "not.txt").string();
        vxtest::WriteFile(file, bytes);
        EXPECT_FALSE(platform::StartInputReplay(file));
        EXPECT_FALSE(platform::IsReplayingInput());
        EXPECT_FALSE(platform::RecentDebugOutput().empty());
    }
    EXPECT_FALSE(platform::StartInputReplay((dir / "missing.txt").string()));
}

TEST_F(RecordReplay, AReplayOfARealTimeSessionGoesOnInRealTimeFromItsLastEvent) {
    const std::string file = (dir / "short.txt").string();
    vxtest::WriteFile(file, "verdanix-input 1\n0 5000000 frame\n");
    platform::UseVirtualClock(false);
    ASSERT_TRUE(platform::StartInputReplay(file));
    EXPECT_TRUE(platform::IsVirtualClock()) << "a replay plays on the virtual clock";
    MSG msg;
    // Looking at the queue pumps the backend, which plays the one event, due in frame 0, and so
    // ends the replay.
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_FALSE(platform::IsReplayingInput());
    EXPECT_FALSE(platform::IsVirtualClock());
    // The event lay at 5000000 microseconds, and real time has to carry on from there: a smaller
    // tick count would make unsigned time differences wrap around.
    EXPECT_GE(GetTickCount(), 5000u) << "the clock never runs back";
}

TEST_F(RecordReplay, TheEnvironmentStartsRecordingAndReplayWithTheBackend) {
    const std::string recordTo = (dir / "env-record.txt").string();
    const std::string replayFrom = (dir / "env-replay.txt").string();
    // An event in frame 5 is still ahead while the test stays in frame 0, so the replay cannot end
    // before it is checked.
    vxtest::WriteFile(replayFrom, "verdanix-input 1\n5 0 frame\n");
    vxtest::ScopedEnv record("VERDANIX_RECORD", recordTo);
    vxtest::ScopedEnv replay("VERDANIX_REPLAY", replayFrom);
    // Dropping the backend makes the next GetBackend create one, and the variables take effect
    // then, so both have to be set before this.
    platform::SetBackend(nullptr);
    platform::GetBackend();
    EXPECT_TRUE(platform::IsRecordingInput());
    EXPECT_TRUE(platform::IsReplayingInput());
    platform::InjectKey('Z', true);
    // The recording is still open, so the line must be in the file as soon as the event happens.
    // 'Z' has code 90, and the clock stands at 1000 ms.
    EXPECT_NE(vxtest::ReadFile(recordTo).find("0 1000000 key 90 down"), std::string::npos);
}

TEST_F(RecordReplay, ARecordingThatCannotBeWrittenDoesNotStart) {
    // The first path fails when the file is opened. On Linux /dev/full opens but refuses each
    // write for lack of space, so starting must also notice a failed write.
    for (const std::string& path : {(dir / "no-folder" / "x.txt").string(), std::string("/dev/full")}) {
        SCOPED_TRACE(path);
        platform::ClearDebugOutput();
        EXPECT_FALSE(platform::StartInputRecording(path));
        EXPECT_FALSE(platform::IsRecordingInput());
        EXPECT_TRUE(DebugOutputHas("could not"));
        platform::InjectKey('A', true); // nothing to write to, nothing breaks
    }
}
