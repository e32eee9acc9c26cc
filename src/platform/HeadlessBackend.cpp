#include "platform/HeadlessBackend.h"

#include "platform/Clock.h"
#include "platform/QueueInternal.h"
#include "platform/Signals.h"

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
    // Injected input goes straight into the queue; the one outside event is a close request
    // from a signal (Ctrl+C, SIGTERM), handed over here on the main thread.
    DeliverCloseRequest();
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
    if (m_FrameStepMs && IsVirtualClock())
        AdvanceClock(m_FrameStepMs);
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
