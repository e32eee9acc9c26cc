#pragma once
// The cursor glide of the first-visit walk-throughs: from where the cursor is, the cursor moves
// to a target over 500 ms on the clock and is held on that one pixel until released. Targets
// are design points of a 1024x768 page, scaled by the page's factors.
#include "interfaces/Clock.h"
#include "platform/WinTypes.h"

class CursorGlide {
public:
    CursorGlide() = default;
    CursorGlide(const CursorGlide&) = delete;
    CursorGlide& operator=(const CursorGlide&) = delete;
    ~CursorGlide();

    static constexpr DWORD GlideMilliseconds = 500;

    // A new glide toward the design point; the start is taken at the next step.
    void Start(POINT designTarget, float scaleX, float scaleY);
    // One frame of the glide; true once the cursor is at the target (it stays confined there).
    // A message box open over the page frees the cursor and pauses the glide.
    bool Step();
    // Frees the cursor and ends the glide.
    void Release();

    bool IsRunning() const { return m_Running; }
    bool HasArrived() const { return m_Arrived; }
    POINT GetTarget() const { return m_Target; }

private:
    POINT m_Start{};
    POINT m_Target{};
    bool m_Running = false;
    bool m_Restart = false;
    bool m_Arrived = false;
    bool m_Clipped = false;
    StampClock m_Clock;
};
