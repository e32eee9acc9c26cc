#include "platform/HeadlessBackend.h"

#include <chrono>
#include <thread>

#include "platform/Clock.h"
#include "platform/DrawList.h"
#include "platform/QueueInternal.h"

namespace platform {

bool CHeadlessBackend::CreateNativeWindow(HWND, const RECT&, const std::string&) {
    ++m_NativeWindows;
    return true;
}

void CHeadlessBackend::DestroyNativeWindow(HWND) {
    if (m_NativeWindows > 0)
        --m_NativeWindows;
}

void CHeadlessBackend::PumpEvents() {
    // Injected input goes straight into the queue; a close request from a signal (Ctrl+C,
    // SIGTERM) is handed over by the platform's pump, as for any backend.
}

bool CHeadlessBackend::WaitForEvents(DWORD) {
    if (!m_IdleHook)
        return false;
    const std::uint64_t before = internal::ActivityCount();
    const auto hook = m_IdleHook; // the hook may replace itself
    hook();
    return internal::ActivityCount() != before;
}

void CHeadlessBackend::Present(HWND) {
    if (m_FrameStepMs && IsVirtualClock()) {
        AdvanceClock(m_FrameStepMs);
    } else if (m_FramePresented) {
        // Nothing is drawn, so nothing else would hold the loop back: without this wait an
        // idle program runs thousands of frames a second and keeps a core busy.
        const std::uint64_t due = m_LastFrameMicros + HeadlessFrameMicros;
        const std::uint64_t now = ClockMicros();
        // A clock set back since the last frame (a new virtual clock) waits for nothing.
        if (now < due && due - now <= HeadlessFrameMicros) {
            if (IsVirtualClock())
                AdvanceClockTo(due);
            else
                std::this_thread::sleep_for(std::chrono::microseconds(due - now));
        }
    }
    m_LastFrameMicros = ClockMicros();
    m_FramePresented = true;
    // Nothing is drawn; the frames that a window would show are counted (GetShownFrames).
    if (FrameNeedsShowing())
        MarkFrameShown();
    if (m_FrameHook) {
        const auto hook = m_FrameHook;
        hook(GetPresentedFrames());
    }
}

void CHeadlessBackend::SetScreenSize(int width, int height) {
    if (width > 0 && height > 0)
        m_ScreenSize = SIZE{width, height};
}

namespace {

CHeadlessBackend* Headless() { return dynamic_cast<CHeadlessBackend*>(&GetBackend()); }

} // namespace

void SetScreenSize(int width, int height) {
    if (CHeadlessBackend* b = Headless())
        b->SetScreenSize(width, height);
}

void SetFrameStep(DWORD milliseconds) {
    if (CHeadlessBackend* b = Headless())
        b->SetFrameStep(milliseconds);
}

void SetFrameHook(std::function<void(std::uint64_t frame)> hook) {
    if (CHeadlessBackend* b = Headless())
        b->SetFrameHook(std::move(hook));
}

void SetIdleHook(std::function<void()> hook) {
    if (CHeadlessBackend* b = Headless())
        b->SetIdleHook(std::move(hook));
}

} // namespace platform
