/*
 * Moves the real mouse cursor in a straight line to a scaled target and confines it there. Start
 * only records the target, Step does one frame's work, and Release, which the destructor also
 * runs, lifts the confinement.
 */
#include "career/CursorGlide.h"

#include <algorithm>

#include "platform/Input.h"
#include "shell/MessageBox.h"

CursorGlide::~CursorGlide() {
    Release();
}

void CursorGlide::Start(POINT designTarget, float scaleX, float scaleY) {
    m_Target = POINT{static_cast<LONG>(static_cast<float>(designTarget.x) * scaleX),
                     static_cast<LONG>(static_cast<float>(designTarget.y) * scaleY)};
    m_Running = true;
    m_Restart = true;
    m_Arrived = false;
}

bool CursorGlide::Step() {
    if (!m_Running)
        return false;
    if (GetTopMessageBox()) {
        // The box needs the mouse: the cursor is free while it is open.
        if (m_Clipped) {
            ClipCursor(nullptr);
            m_Clipped = false;
        }
        return m_Arrived;
    }
    // The start point and the clock are taken here, so time spent between Start and the first free
    // step does not shorten the glide.
    if (m_Restart) {
        GetCursorPos(&m_Start);
        m_Clock.Stamp(0);
        m_Restart = false;
    }
    const float f = std::min(1.0f, static_cast<float>(m_Clock.LastStamp(0)) / static_cast<float>(GlideMilliseconds));
    // At 125 ms f is 0.25, so a glide from x 100 to x 500 stands at 200.
    const POINT at{m_Start.x + static_cast<LONG>(f * static_cast<float>(m_Target.x - m_Start.x)),
                   m_Start.y + static_cast<LONG>(f * static_cast<float>(m_Target.y - m_Start.y))};
    POINT now{};
    GetCursorPos(&now);
    if (now.x != m_Target.x || now.y != m_Target.y) {
        // The one-pixel hold of the last frame would keep the cursor where it was.
        ClipCursor(nullptr);
        SetCursorPos(at.x, at.y);
        const RECT pixel{at.x, at.y, at.x + 1, at.y + 1};
        ClipCursor(&pixel);
        m_Clipped = true;
    } else {
        m_Arrived = true;
        // An arrival with no confinement set, as after a message box closes, pins the cursor
        // again.
        if (!m_Clipped) {
            const RECT pixel{now.x, now.y, now.x + 1, now.y + 1};
            ClipCursor(&pixel);
            m_Clipped = true;
        }
    }
    return m_Arrived;
}

void CursorGlide::Release() {
    if (m_Clipped || m_Running)
        ClipCursor(nullptr);
    m_Clipped = false;
    m_Running = false;
    m_Restart = false;
    m_Arrived = false;
}
