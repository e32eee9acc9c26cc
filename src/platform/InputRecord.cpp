/*
 * Writes input events to a text file and plays such a file back at the recorded frames and clock
 * times. RecordInput stamps each event with the count of presented frames and the clock in
 * microseconds. ReadReplay turns a file into a list of checked events, and PlayDue works through
 * that list from a plain pump, a blocking wait or a present, moving the clock to each event's time
 * before Play injects it. Recording and replay keep separate state, so a replay can itself be
 * recorded. While a replay runs the clock is virtual; when it ends, real time returns if it was in
 * use before.
 */
#include "platform/InputRecord.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Joystick.h"
#include "platform/QueueInternal.h"
#include "platform/Strings.h"
#include "platform/Signals.h"
#include "platform/System.h"

namespace {

// Must be the whole first line of a file; ReadReplay compares it exactly, so a trailing space
// already makes the file no recording.
constexpr const char* kHeader = "verdanix-input 1";
// Bounds on what a replay file may hold before it is refused as damaged.
constexpr std::size_t kMaxLineLength = 256;
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

enum class EventKind { Frame, Key, Char, Mouse, Activate, Close, Joystick, Unplug };

// One line of a recording. Which fields mean something depends on kind; the others keep their
// defaults. Along the list, frame and micros never go back, which ReadReplay checks and PlayDue
// relies on when it stops at the first event not yet due.
struct ReplayEvent {
    std::uint64_t frame = 0;
    std::uint64_t micros = 0;
    EventKind kind = EventKind::Frame;
    int vk = 0;
    bool flag = false; // key down, activation, pad
    WPARAM value = 0;  // character, or mouse keys
    bool waited = false; // came in through a blocking wait
    UINT message = 0;
    int x = 0;
    int y = 0;
    SHORT wheel = 0;
    JOYINFOEX joy;
};

// A recording is under way exactly while file is not null; path is kept for the error message.
struct RecordState {
    std::FILE* file = nullptr;
    std::string path;
};

struct ReplayState {
    bool active = false;
    bool playing = false; // guards against a pump nested in a played event
    // The clock mode found when the replay started, so that ending it returns to real time only if
    // real time was in use.
    bool clockWasReal = false;
    std::string path;
    std::vector<ReplayEvent> events;
    // Index of the first event not yet played; the replay is over when it reaches events.size().
    std::size_t next = 0;
};

// Depth of injections under way; an injection is outside input only at depth 0.
int g_injectionDepth = 0;
// Whether input now comes in through a blocking wait.
bool g_waiting = false;

RecordState& Rec() {
    static RecordState state;
    return state;
}

ReplayState& Rep() {
    static ReplayState state;
    return state;
}

// Tells the user on stderr and the debugger output.
void Report(const std::string& text) {
    std::fprintf(stderr, "verdanix: %s\n", text.c_str());
    OutputDebugString((text + "\n").c_str());
}

// --- Reading a replay file ---

struct MouseName {
    const char* name;
    UINT message;
};
constexpr MouseName kMouseNames[] = {
    {"move", WM_MOUSEMOVE},     {"ldown", WM_LBUTTONDOWN}, {"lup", WM_LBUTTONUP},     {"ldbl", WM_LBUTTONDBLCLK},
    {"rdown", WM_RBUTTONDOWN},  {"rup", WM_RBUTTONUP},     {"rdbl", WM_RBUTTONDBLCLK}, {"mdown", WM_MBUTTONDOWN},
    {"mup", WM_MBUTTONUP},      {"mdbl", WM_MBUTTONDBLCLK}, {"wheel", WM_MOUSEWHEEL},
};

// Cuts a line at runs of spaces and tabs, so no token is empty. The tokens are views into the
// caller's text, which must outlive them.
std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t')
            ++j;
        if (j > i)
            out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// A decimal number within [low, high], nothing else in the token.
template <typename T>
std::optional<T> Number(std::string_view token, T low, T high) {
    T value{};
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, value);
    // ptr != end refuses trailing characters, so "12x" fails although 12 was read. A number too
    // large for T fails through ec, one that fits T but not the range through the comparisons.
    if (ec != std::errc() || ptr != end || value < low || value > high)
        return std::nullopt;
    return value;
}

// Parses one event line; on failure says why.
std::optional<ReplayEvent> ParseEvent(const std::vector<std::string_view>& t, std::string* why) {
    // 2^53 microseconds is about 285 years, so a larger frame or time is taken as damage.
    constexpr std::uint64_t kMaxCount = std::uint64_t{1} << 53;
    ReplayEvent e;
    if (t.size() < 3) {
        *why = "too few fields";
        return std::nullopt;
    }
    const auto frame = Number<std::uint64_t>(t[0], 0, kMaxCount);
    const auto micros = Number<std::uint64_t>(t[1], 0, kMaxCount);
    if (!frame || !micros) {
        *why = "the frame number and the time must be whole numbers";
        return std::nullopt;
    }
    e.frame = *frame;
    e.micros = *micros;
    // A "wait" mark moves the name from token 2 to token 3. The helpers below count from first, so
    // each kind reads its values the same way with or without the mark.
    std::size_t first = 2; // the event's name
    if (t[first] == "wait") {
        e.waited = true;
        if (t.size() < 4) {
            *why = "too few fields";
            return std::nullopt;
        }
        ++first;
    }
    const std::string_view kind = t[first];
    auto expect = [&](std::size_t n) {
        // Tokens before the name, the name itself and n values: "5 80000 key 65 down" has 5
        // tokens, 2 + 2 + 1, and with "wait" it has 6, 3 + 2 + 1. The exact match also lets v(i)
        // index without a check of its own.
        if (t.size() == n + first + 1)
            return true;
        *why = FormatString("\"%.*s\" takes %zu values", static_cast<int>(kind.size()), kind.data(), n);
        return false;
    };
    // The event's values, counted from 0.
    auto v = [&](std::size_t i) { return t[first + 1 + i]; };
    auto bad = [&](const char* text) {
        *why = text;
        return std::nullopt;
    };
    if (kind == "frame") {
        if (!expect(0))
            return std::nullopt;
        // Frame lines come from a present, never from a wait, and PlayDue needs to reach them at a
        // present to know where to stop.
        if (e.waited)
            return bad("a frame does not end a wait");
        e.kind = EventKind::Frame;
    } else if (kind == "key") {
        if (!expect(2))
            return std::nullopt;
        const auto vk = Number<int>(v(0), 1, 255);
        if (!vk)
            return bad("a key code must be 1 to 255");
        if (v(1) != "down" && v(1) != "up")
            return bad("a key is \"down\" or \"up\"");
        e.kind = EventKind::Key;
        e.vk = *vk;
        e.flag = v(1) == "down";
    } else if (kind == "char") {
        if (!expect(1))
            return std::nullopt;
        const auto ch = Number<std::uint32_t>(v(0), 0, 0x10FFFF);
        if (!ch)
            return bad("a character must be 0 to 1114111");
        e.kind = EventKind::Char;
        e.value = *ch;
    } else if (kind == "mouse") {
        if (!expect(5))
            return std::nullopt;
        e.kind = EventKind::Mouse;
        for (const MouseName& m : kMouseNames)
            if (v(0) == m.name)
                e.message = m.message;
        // Every message in kMouseNames is nonzero, so 0 means that no name matched.
        if (!e.message)
            return bad("unknown mouse event");
        const auto x = Number<int>(v(1), -32768, 32767);
        const auto y = Number<int>(v(2), -32768, 32767);
        if (!x || !y)
            return bad("a mouse position must be -32768 to 32767");
        e.x = *x;
        e.y = *y;
        // "auto" is kept as the special value, so InjectMouse works out the button and modifier
        // flags at play time. A number is limited to 32 bits and so cannot collide with it where
        // WPARAM has 64.
        if (v(3) == "auto") {
            e.value = platform::kAutoMouseKeys;
        } else if (const auto keys = Number<std::uint32_t>(v(3), 0, 0xFFFFFFFFu)) {
            e.value = *keys;
        } else {
            return bad("mouse keys must be \"auto\" or a number of 32 bits");
        }
        const auto wheel = Number<int>(v(4), -32768, 32767);
        if (!wheel)
            return bad("a wheel delta must be -32768 to 32767");
        // The range just checked is exactly that of SHORT, so the cast loses nothing.
        e.wheel = static_cast<SHORT>(*wheel);
    } else if (kind == "activate") {
        if (!expect(1))
            return std::nullopt;
        const auto on = Number<int>(v(0), 0, 1);
        if (!on)
            return bad("activation is 1 or 0");
        e.kind = EventKind::Activate;
        e.flag = *on == 1;
    } else if (kind == "close") {
        if (!expect(0))
            return std::nullopt;
        e.kind = EventKind::Close;
    } else if (kind == "unplug") {
        if (!expect(0))
            return std::nullopt;
        e.kind = EventKind::Unplug;
    } else if (kind == "joy") {
        if (!expect(10))
            return std::nullopt;
        // The six axes stand in the line in this order: X, Y, Z, R, U, V.
        DWORD* axes[] = {&e.joy.dwXpos, &e.joy.dwYpos, &e.joy.dwZpos, &e.joy.dwRpos, &e.joy.dwUpos, &e.joy.dwVpos};
        for (std::size_t i = 0; i < 6; ++i) {
            const auto axis = Number<DWORD>(v(i), 0, 65535);
            if (!axis)
                return bad("a joystick axis must be 0 to 65535");
            *axes[i] = *axis;
        }
        const auto buttons = Number<DWORD>(v(6), 0, 0xFFFFFFFFu);
        const auto count = Number<DWORD>(v(7), 0, 32);
        const auto pov = Number<DWORD>(v(8), 0, JOY_POVCENTERED);
        const auto pad = Number<int>(v(9), 0, 1);
        if (!buttons || !count)
            return bad("bad joystick buttons");
        // The hat is an angle in hundredths of a degree, so 9000 is a quarter turn. The range
        // check alone would let 36000 to 65534 through; of those above 35999 only the centred
        // value counts.
        if (!pov || (*pov >= 36000 && *pov != JOY_POVCENTERED))
            return bad("a joystick hat must be 0 to 35999 or 65535");
        if (!pad)
            return bad("the pad flag is 1 or 0");
        e.kind = EventKind::Joystick;
        e.joy.dwButtons = *buttons;
        e.joy.dwButtonNumber = *count;
        e.joy.dwPOV = *pov;
        e.flag = *pad == 1;
    } else {
        return bad("unknown event");
    }
    return e;
}

// Reads the whole file. Events before the first bad line are kept; the bad line is
// reported. False when nothing can be played at all.
bool ReadReplay(const std::string& path, std::vector<ReplayEvent>* events) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        Report("cannot read the replay file " + path);
        return false;
    }
    // Checked before reading, so that an oversized file is never loaded into memory.
    if (size > kMaxFileBytes) {
        Report("the replay file " + path + " is too large to be a recording");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        Report("cannot read the replay file " + path);
        return false;
    }
    int number = 0;
    bool header = false;
    std::uint64_t lastFrame = 0;
    std::uint64_t lastMicros = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        // The last line may lack its newline; start then becomes text.size() + 1, which ends the
        // loop.
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        ++number;
        // Accepts files with Windows line ends; the header comparison would fail on the leftover
        // carriage return.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::string why;
        // The length and null tests come before the header test, so a binary file is refused
        // without its content being quoted or parsed.
        if (line.size() > kMaxLineLength) {
            why = "line too long";
        } else if (line.find('\0') != std::string_view::npos) {
            why = "not text";
        } else if (!header) {
            if (line != kHeader) {
                Report(FormatString("replay file %s, line %d: not a recording (the first line must be \"%s\")",
                                    path.c_str(), number, kHeader));
                return false;
            }
            header = true;
            continue;
        } else if (line.empty() || line[0] == '#') {
            continue;
        } else if (auto e = ParseEvent(Split(line), &why)) {
            // Equal numbers are fine, as many events can share a frame or even a microsecond; only
            // a step back is refused. An event that fails here is not added and falls through to
            // the report below.
            if (e->frame < lastFrame)
                why = "the frame number goes back";
            else if (e->micros < lastMicros)
                why = "the time goes back";
            if (why.empty()) {
                lastFrame = e->frame;
                lastMicros = e->micros;
                events->push_back(*e);
                continue;
            }
        }
        Report(FormatString("replay file %s, line %d: %s; the replay stops before this line", path.c_str(), number,
                            why.c_str()));
        // After a good header this is true, and the events read so far are played. A bad line in
        // the header's place gives false.
        return header;
    }
    if (!header) {
        Report("replay file " + path + ": empty, not a recording");
        return false;
    }
    return true;
}

// --- Playing ---

void Play(const ReplayEvent& e) {
    // The calls are those a backend uses for live input, so a played event changes key state,
    // cursor and queue as a real one does. A Frame line injects nothing; its work is done in
    // PlayDue, by its time and its place in the list.
    switch (e.kind) {
    case EventKind::Frame: break;
    case EventKind::Key: platform::InjectKey(e.vk, e.flag); break;
    case EventKind::Char: platform::InjectChar(e.value); break;
    case EventKind::Mouse: platform::InjectMouse(e.message, e.x, e.y, e.value, e.wheel); break;
    case EventKind::Activate: platform::InjectActivateApp(e.flag); break;
    case EventKind::Close: platform::InjectClose(); break;
    case EventKind::Joystick: platform::SetJoystickState(e.joy, e.flag); break;
    case EventKind::Unplug: platform::UnplugJoystick(); break;
    }
}

// Ends a replay that has run out of events, also one that had none to begin with. The clock goes
// on in real time only if the replay itself made it virtual.
void FinishReplay() {
    ReplayState& r = Rep();
    if (!r.active)
        return;
    r.active = false;
    r.events.clear();
    r.next = 0;
    OutputDebugString(FormatString("input replay of %s ended after frame %llu\n", r.path.c_str(),
                                   static_cast<unsigned long long>(platform::GetPresentedFrames()))
                          .c_str());
    if (r.clockWasReal)
        platform::ContinueInRealTime();
}

// Where PlayDue is called from: a pump that does not block, a blocking wait, or the end of a
// present.
enum class PlayPoint { Peek, Wait, Present };

// Plays the events whose frame has been presented, in order, each at its time:
//  - an event that ended a blocking wait while recording plays only in a blocking
//    GetMessage, and is held back while a timer that passes that wait's filter is due
//    before it, since the timer ended the wait first; the wait then moves the virtual clock
//    on to the timer;
//  - any other event plays at the first pump, as the pump right after a frame took whatever
//    had come in during it, ahead of the timers that came due meanwhile;
//  - after a present, play stops at that frame's own line: what was recorded after it came
//    in through the pumps that followed.
void PlayDue(PlayPoint point, HWND hwndFilter, UINT filterMin, UINT filterMax) {
    ReplayState& r = Rep();
    // Injecting can run program code that pumps again; without the playing test, that nested pump
    // would play later events in the middle of this one.
    if (!r.active || r.playing)
        return;
    r.playing = true;
    const std::uint64_t frames = platform::GetPresentedFrames();
    while (r.active && r.next < r.events.size()) {
        // A copy, since the event's handling may stop the replay, which clears the list while Play
        // still reads the event.
        const ReplayEvent e = r.events[r.next];
        if (e.frame > frames)
            break;
        if (e.waited) {
            // Stops rather than skips: later events wait behind this one, which keeps the recorded
            // order.
            if (point != PlayPoint::Wait)
                break;
            const auto due = platform::internal::NextTimerDue(hwndFilter, filterMin, filterMax);
            // Timer times are in milliseconds, event times in microseconds. With the clock at
            // 30000, an event at 50000 and a timer due at 40, 40000 < 50000 holds the event back;
            // with the timer due at 50 the event plays. An event whose time has already come is
            // not held back.
            if (e.micros > platform::ClockMicros() && due && *due * 1000 < e.micros)
                break;
        }
        // The clock moves before the event is injected, so that code asking the time while
        // handling it sees the recorded moment.
        platform::AdvanceClockTo(e.micros);
        // Advanced before Play, so the event counts as done whatever its handling does to the
        // replay state.
        ++r.next;
        {
            platform::internal::InputEntryScope entry(e.waited); // a recording of the replay keeps the mark
            Play(e);
        }
        // The frame line has set the clock to the time of the present. Later lines with the same
        // frame number stay for the next pumps.
        if (point == PlayPoint::Present && e.kind == EventKind::Frame && e.frame == frames)
            break;
    }
    r.playing = false;
    // Active is tested again because an event may have stopped the replay during the loop.
    if (r.active && r.next >= r.events.size())
        FinishReplay();
}

} // namespace

namespace platform::internal {

// m_Outermost is set before the count goes up, so only the first of nested scopes sees depth 0 and
// counts as outside input.
InjectionScope::InjectionScope() : m_Outermost(g_injectionDepth == 0) { ++g_injectionDepth; }

InjectionScope::~InjectionScope() { --g_injectionDepth; }

// Starts afresh at depth 0, because input can be pumped while an injection is still under way: at
// depth 2, what comes in now would otherwise pass for the program's own. The destructor puts back
// the 2 and the former waiting mark.
InputEntryScope::InputEntryScope(bool waiting) : m_SavedDepth(g_injectionDepth), m_SavedWaiting(g_waiting) {
    g_injectionDepth = 0;
    g_waiting = waiting;
}

InputEntryScope::~InputEntryScope() {
    g_injectionDepth = m_SavedDepth;
    g_waiting = m_SavedWaiting;
}

// Does nothing without a recording, so callers need not ask first. The format gives the event's
// name and values, as ParseEvent expects them; frame, time and the "wait " mark are put in front
// here.
void RecordInput(const char* format, ...) {
    RecordState& rec = Rec();
    if (!rec.file)
        return;
    va_list args;
    va_start(args, format);
    const std::string event = FormatStringV(format, args);
    va_end(args);
    const int written = std::fprintf(rec.file, "%llu %llu %s%s\n", static_cast<unsigned long long>(GetPresentedFrames()),
                                     static_cast<unsigned long long>(ClockMicros()), g_waiting ? "wait " : "",
                                     event.c_str());
    // Flushed line by line, so a session that ends in a crash can still be replayed.
    if (written < 0 || std::fflush(rec.file) != 0) {
        // Reported before stopping, because StopInputRecording clears the path.
        Report("could not write the input recording " + rec.path + "; recording stopped");
        StopInputRecording();
    }
}

void PumpOutsideInput(bool waiting, HWND hwndFilter, UINT filterMin, UINT filterMax) {
    InputEntryScope entry;
    // Recorded events go ahead of whatever the backend has to deliver. The filter matters only for
    // a blocking wait, where PlayDue looks for a timer that would end it.
    PlayDue(waiting ? PlayPoint::Wait : PlayPoint::Peek, hwndFilter, filterMin, filterMax);
    GetBackend().PumpEvents();
    // A close asked by a signal (Ctrl+C, SIGTERM) is handed over here, with a window or without.
    DeliverCloseRequest();
}

bool WaitForOutsideInput(DWORD timeoutMs) {
    // Marks all that comes in during the wait, including a close request, so that a recording
    // writes it with "wait" and a replay holds it for a blocking wait.
    InputEntryScope entry(true);
    const bool waited = GetBackend().WaitForEvents(timeoutMs);
    DeliverCloseRequest();
    return waited;
}

void OnFramePresented() {
    InputEntryScope entry;
    // Played before recording, so that when a replay is itself recorded, the clock already stands
    // at the old frame line's time and the new line gets the same.
    PlayDue(PlayPoint::Present, nullptr, 0, 0);
    RecordInput("frame");
}

void StartInputFromEnvironment() {
    const char* replay = std::getenv("VERDANIX_REPLAY");
    // An empty variable counts as unset, and a replay already running is left alone. The replay
    // starts before the recording, so the recording's times come from the replay's clock from the
    // first event on.
    if (replay && *replay && !IsReplayingInput())
        StartInputReplay(replay);
    const char* record = std::getenv("VERDANIX_RECORD");
    if (record && *record && !IsRecordingInput())
        StartInputRecording(record);
}

} // namespace platform::internal

namespace platform {

bool StartInputRecording(const std::string& nativePath) {
    StopInputRecording();
    RecordState& rec = Rec();
    rec.file = std::fopen(nativePath.c_str(), "w");
    if (!rec.file) {
        Report("could not create the input recording " + nativePath);
        return false;
    }
    rec.path = nativePath;
    // The second line starts with # and is skipped on reading. Flushing at once makes a full disk
    // show here, not at the first event.
    if (std::fprintf(rec.file, "%s\n# frame microseconds event values\n", kHeader) < 0 || std::fflush(rec.file) != 0) {
        Report("could not write the input recording " + nativePath);
        StopInputRecording();
        return false;
    }
    return true;
}

void StopInputRecording() {
    RecordState& rec = Rec();
    if (rec.file)
        std::fclose(rec.file);
    rec.file = nullptr;
    rec.path.clear();
}

bool IsRecordingInput() { return Rec().file != nullptr; }

bool StartInputReplay(const std::string& nativePath) {
    // Comes first, so that a former replay gives back the real clock before the mode is noted
    // below. If the new file cannot be read, no replay is left running.
    StopInputReplay();
    std::vector<ReplayEvent> events;
    if (!ReadReplay(nativePath, &events))
        return false;
    ReplayState& r = Rep();
    r.path = nativePath;
    r.events = std::move(events);
    r.next = 0;
    r.active = true;
    // Must be read before UseVirtualClock, after which it would always say the clock was virtual.
    // The virtual clock takes over from the current time, in milliseconds.
    r.clockWasReal = !IsVirtualClock();
    if (r.clockWasReal)
        UseVirtualClock(true, ClockMicros() / 1000);
    // A file with a good header but no events succeeds, yet IsReplayingInput is false straight
    // away and the clock is back as it was.
    if (r.events.empty())
        FinishReplay();
    return true;
}

// Drops the events not yet played. Without an active replay the clock is left alone, so calling it
// twice does no harm.
void StopInputReplay() {
    ReplayState& r = Rep();
    if (r.active && r.clockWasReal)
        ContinueInRealTime();
    r.active = false;
    r.playing = false;
    r.events.clear();
    r.next = 0;
}

bool IsReplayingInput() { return Rep().active; }

} // namespace platform
