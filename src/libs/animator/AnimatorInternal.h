#pragma once
// What the parts of the animation library share among themselves: the registry of live
// animations, the animation clock's pause, the group moves of containers and the live animators.
#include <cstdint>
#include <string>
#include <vector>

#include <boost/function.hpp>

#include "interfaces/Animator.h"

class Animate;
class AnimContainer;

namespace animator {

// Live animations: every Animate registers when made and leaves when deleted.
struct LiveEntry {
    Animate* Animation;
    std::uint64_t Generation;
};
std::uint64_t RegisterAnimation(Animate* animation);
void UnregisterAnimation(Animate* animation);
// The live animations in the order they were made.
std::vector<LiveEntry> LiveAnimations();
// In builds with checks (no NDEBUG): ends the program with a message when a pointer handed to
// the library is not a live animation (a deleted one, kept after the animator deleted it).
void CheckLive(const Animate* animation, const char* operation);

// The animation clock stands still while paused.
void SetClockPaused(bool paused);

// Group moves of containers: the callback runs in the first update at or after the end time.
void AddGroupMove(const AnimContainer* container, std::uint64_t end, const boost::function<void()>& done);
void CancelGroupMove(const AnimContainer* container);
bool HasGroupMove(const AnimContainer* container);
// Runs the callbacks of the group moves that have ended by now (each taken out first).
void RunEndedGroupMoves(std::uint64_t now);

// Live animators, so that an animation never reaches one that is gone.
void RegisterAnimator(Animator* animator);
void UnregisterAnimator(Animator* animator);
bool IsLiveAnimator(const Animator* animator);

// The clock's raw reading and the fixed font, for the library's parts.
std::uint64_t PlatformMillis();

} // namespace animator

namespace animator {

// A text run a layout drew through TextInfo::DrawTextA while runs are being captured.
struct CapturedTextRun {
    std::string Text;
    CRect Rect;
    unsigned Format = 0;
    DWORD Color = 0;
};
// While a sink is set, every run a text layout draws is appended to it (null: none).
void SetTextRunSink(std::vector<CapturedTextRun>* sink);
std::vector<CapturedTextRun>* GetTextRunSink();

} // namespace animator
