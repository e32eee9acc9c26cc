#pragma once
// The platform's one door to the outside: it makes the native side of top-level windows,
// moves outside events into the message queue, presents frames and knows the screen size.
// "headless" (the default) draws nothing and takes its input from injection; "sdl" (when
// the build has SDL2) is a real window. The VERDANIX_BACKEND environment variable names the
// backend to use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

namespace platform {

struct DrawList;

class CBackend {
public:
    virtual ~CBackend() = default;

    virtual const char* GetName() const = 0;
    // Whether the frames are shown in a window of the backend's own, one that a person sees,
    // closes and whose drawing takes its time (false: nothing is drawn and nobody looks).
    virtual bool ShowsWindow() const = 0;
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
    // The program's display mode changed: the screen takes its size (the program draws and
    // reads the mouse at it), and a window of the backend's own takes it too where it can.
    virtual void SetDisplaySize(SIZE) {}
    // The program moved the cursor (SetCursorPos) to a screen point.
    virtual void MoveCursorTo(POINT) {}
    // ClipCursor holds the cursor in a screen rectangle, or frees it (null).
    virtual void ConfineCursor(const RECT*) {}
    // ShowCursor's display count crossed between shown (0 or more) and hidden.
    virtual void SetCursorShown(bool) {}
    // SetCursor chose another cursor (a system cursor or a module's, platform/Input.h).
    virtual void SetCursorShape(HCURSOR) {}
    // A box of the system's own, for what must be said when the program has no window of its
    // own to say it in (start-up failures). The style is a message box style (0 OK, 1 OK and
    // Cancel, 3 Yes, No and Cancel, 4 Yes and No); the button's result, or 0 when no box can
    // be shown (headless shows none).
    virtual int ShowSystemMessageBox(const std::string& /*title*/, const std::string& /*text*/, DWORD /*style*/) {
        return 0;
    }
};

// The backend in use, made on first use from VERDANIX_BACKEND ("headless" when unset, but see
// PreferWindowWhereDisplayed; "sdl" when the build has SDL2 and it starts; anything else falls
// back to headless with a warning on stderr). Making it from the environment also starts input recording and replay
// when VERDANIX_RECORD or VERDANIX_REPLAY ask for them (platform/InputRecord.h).
CBackend& GetBackend();
// True when a window (sdl) was asked for and could not be had, so the backend in use is
// headless in its place; the program then says so and ends.
bool WindowBackendRefused();
// The program's own start: where VERDANIX_BACKEND names no backend, a display is set (DISPLAY
// or WAYLAND_DISPLAY) and the program has window support, the backend made from the
// environment is the window's, refused as a named one is when it cannot open. Only the
// program's entry asks for it, so a test stays headless unless it names a backend.
void PreferWindowWhereDisplayed(bool prefer = true);
// Puts another backend in place (null: back to the choice from the environment); the
// frame count starts again from 0 and the drawing list is emptied.
void SetBackend(std::unique_ptr<CBackend> backend);

// The display mode's size becomes the screen's (CBackend::SetDisplaySize); the next frame is
// shown in full. Sizes that are not positive are ignored.
void SetDisplaySize(SIZE size);

// Presents a frame of a window through the backend. The frame count goes up by one first,
// so the backend and its hooks see the number of the frame being presented.
void PresentFrame(HWND hwnd);
// Frames presented since the backend was put in place; recorded input is numbered by it.
std::uint64_t GetPresentedFrames();

// Saves the current frame, as Present draws it, to a PNG file (native path), with any
// backend: the frame is drawn again by an off-screen software renderer of the screen's size.
// False, with a warning on stderr, when the program has no window support (below) or the file
// cannot be written.
bool SaveScreenshot(const std::string& path);

// What a backend with a window brings to the platform: the maker of that backend (null with
// the reason when it cannot start) and the off-screen painter of screenshots. The sdl backend's
// library (platform/sdl) puts its own in place as the program starts, in the programs that link
// it; without it the headless backend is the only one and there are no screenshots.
struct WindowSupport {
    const char* Name; // the VERDANIX_BACKEND value that asks for it
    std::unique_ptr<CBackend> (*Open)(std::string* error);
    bool (*SaveFramePng)(const std::string& path, SIZE size, std::string* error);
    std::vector<std::size_t> (*FindCutTexts)(const DrawList& list); // runs that do not show whole
    int (*MeasureText)(const std::string& face, int pixelSize, const std::string& line); // drawn width
};
// Puts the window support in place (static storage; null: none).
void SetWindowSupport(const WindowSupport* support);

} // namespace platform
