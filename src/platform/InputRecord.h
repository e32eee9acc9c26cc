#pragma once
// Recording and replay of the outside input, with any backend, so that a session can be run
// again exactly as it ran.
//
// A recording is a text file: the line "verdanix-input 1", then one line per event:
//   <frame> <microseconds> [wait] <event> <values...>
// where frame is the number of frames presented so far, microseconds the platform clock,
// and "wait" marks input that ended a blocking wait of GetMessage.
// Events: "key <vk> down|up", "char <code>", "mouse <kind> <x> <y> <keys|auto> <wheel>" (kind
// move, ldown, lup, ldbl, rdown, rup, rdbl, mdown, mup, mdbl or wheel; x, y screen
// coordinates), "activate 1|0", "close", "joy <x> <y> <z> <r> <u> <v> <buttons> <button
// number> <pov> <pad 1|0>", "unplug", and "frame" after each presented frame. Blank lines and
// lines starting with '#' are skipped.
//
// A replay puts the platform on the virtual clock and plays each event once its frame has
// been presented, moving the clock to its time first: at the next message pump, or, for
// input that ended a wait, in a blocking GetMessage after the timers due before it, as in
// the recording. Each frame line moves the clock to the recorded time of that frame. The file is checked as it is read: the first bad line is
// reported with its number (stderr and OutputDebugString) and the replay stops before it.
// While a replay runs, backends drop live input other than a window close. When it ends, a
// program that ran on the real clock goes on in real time from the replay's last time.
#include <string>

namespace platform {

// Starts writing the outside input to a file (native path, replaced); false, with a warning
// on stderr, when the file cannot be created. A recording running already is stopped first.
bool StartInputRecording(const std::string& nativePath);
void StopInputRecording();
bool IsRecordingInput();

// Reads a recording (native path) and starts playing it. False, with the problem reported,
// when the file cannot be read or does not start with the header line; a bad line further
// on ends the replay there and still plays what comes before it.
bool StartInputReplay(const std::string& nativePath);
void StopInputReplay();
// Whether a replay is playing (it stops after its last event).
bool IsReplayingInput();

} // namespace platform
