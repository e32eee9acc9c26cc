#pragma once
// The headless backend: no native window, nothing drawn. Input comes from injection
// (platform/Input.h), the screen size is set by the caller (1024 x 768 unless set). Tests steer a running program through two hooks: one
// after each presented frame, one when a blocking GetMessage has nothing to return.
#include <cstdint>
#include <functional>

#include "platform/Backend.h"

namespace platform {

class CHeadlessBackend : public CBackend {
public:
    const char* GetName() const override { return "headless"; }
    bool ShowsWindow() const override { return false; }
    bool CreateNativeWindow(HWND hwnd, const RECT& rect, const std::string& title) override;
    void DestroyNativeWindow(HWND hwnd) override;
    void PumpEvents() override;
    // Runs the idle hook once; true when it queued or sent something.
    bool WaitForEvents(DWORD timeoutMs) override;
    // Paces the frames as a window's display does, about 60 a second: on the real clock it
    // sleeps until the next frame's time; on the virtual clock it moves the clock by the frame
    // step, or without one to the next frame's time. Then it runs the frame hook.
    void Present(HWND hwnd) override;
    SIZE GetScreenSize() const override { return m_ScreenSize; }
    void SetDisplaySize(SIZE size) override { SetScreenSize(size.cx, size.cy); }

    void SetScreenSize(int width, int height);
    void SetFrameStep(DWORD milliseconds) { m_FrameStepMs = milliseconds; }
    void SetFrameHook(std::function<void(std::uint64_t frame)> hook) { m_FrameHook = std::move(hook); }
    void SetIdleHook(std::function<void()> hook) { m_IdleHook = std::move(hook); }
    int GetNativeWindowCount() const { return m_NativeWindows; }

private:
    SIZE m_ScreenSize{1024, 768};
    DWORD m_FrameStepMs = 0;
    std::uint64_t m_LastFrameMicros = 0;
    bool m_FramePresented = false;
    int m_NativeWindows = 0;
    std::function<void(std::uint64_t)> m_FrameHook;
    std::function<void()> m_IdleHook;
};

// Helpers on the headless backend in use; without one they do nothing (and answer 0).
// Screen size, settable while running (1024 x 768 by default).
void SetScreenSize(int width, int height);
// The time between two paced frames, in microseconds (about 60 frames a second).
constexpr std::uint64_t HeadlessFrameMicros = 16667;
// Virtual milliseconds that each presented frame adds to the virtual clock (0: the clock goes
// on to the next paced frame's time).
void SetFrameStep(DWORD milliseconds);
// Runs after every presented frame with the frame count; may inject input or quit.
void SetFrameHook(std::function<void(std::uint64_t frame)> hook);
// Runs when a blocking GetMessage finds nothing to return, before it waits on timers or
// gives up; it may inject input, post messages or switch activation.
void SetIdleHook(std::function<void()> hook);

} // namespace platform
