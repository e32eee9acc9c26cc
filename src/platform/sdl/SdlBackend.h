#pragma once
// The sdl backend: the program's window through SDL2, drawn in software on the window's own
// surface (or through a render driver that VERDANIX_RENDERER names). Full screen at the size of the
// desktop, or a window of the screen's size when VERDANIX_WINDOWED is set (which the user may
// resize). The screen is the display mode's size (the 1024 x 768 design size until the
// program sets a mode): each frame is drawn at that size and shown scaled as large as the
// window allows with its aspect kept, bars filling the rest; the mouse's window points map
// back to screen points. SDL's mouse, keyboard, focus, close and game-controller events go through the
// platform's injection calls (platform/Input.h, platform/Window.h, platform/Joystick.h),
// exactly as injected input does, so they are recorded and replayed like it. The first
// top-level window gets the SDL window; other top-level windows live inside it.
#include <SDL.h>

#include <chrono>
#include <map>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/sdl/SdlInput.h"

namespace platform::sdl {

class CSdlBackend : public CBackend {
public:
    // Starts SDL's video and game-controller parts; null with the reason when SDL cannot.
    static std::unique_ptr<CSdlBackend> Open(std::string* error);
    ~CSdlBackend() override;
    CSdlBackend(const CSdlBackend&) = delete;
    CSdlBackend& operator=(const CSdlBackend&) = delete;

    const char* GetName() const override { return "sdl"; }
    bool ShowsWindow() const override { return true; }
    bool CreateNativeWindow(HWND hwnd, const RECT& rect, const std::string& title) override;
    void DestroyNativeWindow(HWND hwnd) override;
    void PumpEvents() override;
    bool WaitForEvents(DWORD timeoutMs) override;
    // Draws the frame and shows it when it differs from the one shown (FrameNeedsShowing),
    // then paces the loop to about 60 frames a second.
    void Present(HWND hwnd) override;
    SIZE GetScreenSize() const override { return m_ScreenSize; }
    // The frame is drawn at the new size; a window (not full screen, not maximized) takes that
    // size, any other is shown the new size scaled into it, and a maximized (or minimized)
    // window takes it once it is restored.
    void SetDisplaySize(SIZE size) override;
    void MoveCursorTo(POINT point) override;
    // The real pointer is held in the rectangle (as the window shows it) while the clip lasts.
    void ConfineCursor(const RECT* rect) override;
    void SetCursorShown(bool shown) override;
    // The program's cursor shown in the window: a module cursor from its picture, a system
    // cursor as SDL's cursor of that kind, anything else as the arrow.
    void SetCursorShape(HCURSOR cursor) override;
    int ShowSystemMessageBox(const std::string& title, const std::string& text, DWORD style) override;

    // Turns one SDL event into the program's input. While an input replay plays, live input
    // other than a close request is dropped.
    void HandleEvent(const SDL_Event& event);
    SDL_Window* GetWindow() const { return m_Window; }
    HWND GetMainWindow() const { return m_MainHwnd; }

private:
    CSdlBackend() = default;
    void ShowFrame();
    // Draws the frame on the window's own surface (the default way to the screen).
    void ShowFrameOnSurface();
    void DropFrameSurface();
    void DropWindowSurfaceRenderer();
    void PaceFrame();
    // The next frame is shown whole: the window system lost or resized what it showed.
    void RequestWholeFrame();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    // Takes the window's size as it really is on the screen (SdlWindowSize.h): the frame is
    // scaled to it and the mouse read from it.
    void UpdateOutputSize();
    // A full-screen window that did not become the desktop's size is made to cover it.
    void CoverDesktop();
    // A window the window system has not shown yet is asked for again now and then, and set up
    // as shown once it is (SdlWindowShow.h).
    void KeepAskingToShow();
    // A window given a new screen size while the window system held it at its own (maximized,
    // minimized) takes that size as soon as it is free again.
    void TakeScreenSizeIfFree();
    // (Re)makes the frame texture at the screen's size.
    void MakeFrame();
    // A mouse point in the window as a screen point.
    POINT ToDesign(int x, int y) const;
    void HandleKey(const SDL_KeyboardEvent& event);
    void HandleController(const SDL_Event& event);
    // Hands the pad's state to the joystick calls when it changed.
    void UpdateJoystick();
    void ClosePad();
    // SDL's cursor for a cursor handle, made on first use (null: SDL's default cursor).
    SDL_Cursor* CursorFor(HCURSOR cursor);

    bool m_Windowed = false;
    std::chrono::steady_clock::time_point m_LastFrameTime{};
    SIZE m_ScreenSize{1024, 768};
    SIZE m_OutputSize{1024, 768};  // the window's real size
    bool m_SizeWhenRestored = false; // the screen's size is still to be given to the window
    std::chrono::steady_clock::time_point m_OutputCheckTime{};
    SDL_Window* m_Window = nullptr;
    bool m_ShowPending = false; // the window was never shown yet
    std::chrono::steady_clock::time_point m_ShowAskedAt{};
    std::uint64_t m_GammaSerial = 0;
    // A render driver named by VERDANIX_RENDERER, with its screen-size frame texture that is
    // scaled into the window; both null on the window-surface path.
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Texture* m_Frame = nullptr;
    // The window-surface path: a software renderer on the window's surface (remade with it),
    // and for a window of another size than the screen a screen-size surface drawn and scaled.
    SDL_Renderer* m_SurfaceRenderer = nullptr;
    SDL_Surface* m_RendererSurface = nullptr;
    SIZE m_RendererSurfaceSize{0, 0};
    bool m_SendWholeFrame = true; // the next frame goes to the window system whole
    // The window surface and box the scaled frame was last shown whole in: while they stand,
    // only the boxes painted again are scaled and sent.
    SDL_Surface* m_ScaledSurface = nullptr;
    SDL_Rect m_ScaledTarget{};
    SDL_Surface* m_FrameSurface = nullptr;
    SDL_Renderer* m_FrameRenderer = nullptr;
    HWND m_MainHwnd = nullptr;
    // SDL's cursors made so far, by picture path or system cursor number.
    std::map<std::string, SDL_Cursor*> m_Cursors;
    // The virtual key each SDL key went down as, so its release matches its press.
    int m_KeyDownVk[SDL_NUM_SCANCODES] = {};
    // The one game controller that plays joystick 1.
    SDL_GameController* m_Pad = nullptr;
    SDL_JoystickID m_PadId = -1;
    CPadState m_PadState;
    JOYINFOEX m_LastJoystick;
    bool m_JoystickSent = false;
};

} // namespace platform::sdl
