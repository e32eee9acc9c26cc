#pragma once
// The platform's one door to the outside: it makes the native side of top-level windows,
// moves outside events into the message queue, presents frames and knows the screen size.
// "headless" (the default) draws nothing and takes its input from injection; the
// VERDANIX_BACKEND environment variable names the backend to use.
#include <memory>
#include <string>

#include "platform/WinTypes.h"

namespace platform {

class CBackend {
public:
    virtual ~CBackend() = default;

    virtual const char* GetName() const = 0;
    // The native side of a top-level window; false makes CreateWindowEx fail.
    virtual bool CreateNativeWindow(HWND hwnd, const RECT& rect, const std::string& title) = 0;
    virtual void DestroyNativeWindow(HWND hwnd) = 0;
    // Moves pending outside events (input, activation) into the queue; never blocks.
    virtual void PumpEvents() = 0;
    // Waits up to timeoutMs (INFINITE: no limit) for outside events and pumps them. Returns
    // false at once when no outside event can come (GetMessage then stops waiting on it).
    virtual bool WaitForEvents(DWORD timeoutMs) = 0;
    // Shows the frame drawn for the window.
    virtual void Present(HWND hwnd) = 0;
    virtual SIZE GetScreenSize() const = 0;
};

// The backend in use, made on first use from VERDANIX_BACKEND ("headless" when unset or
// unknown, the latter with a warning on stderr).
CBackend& GetBackend();
// Puts another backend in place (null: back to the choice from the environment).
void SetBackend(std::unique_ptr<CBackend> backend);

// Presents a frame of a window through the backend.
void PresentFrame(HWND hwnd);

} // namespace platform
