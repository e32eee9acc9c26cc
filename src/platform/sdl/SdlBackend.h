#pragma once
// The sdl backend: the program's window through SDL2. Full screen at the size of the
// desktop, or a window of the 1024 x 768 design size when VERDANIX_WINDOWED is set (which the
// user may resize). The program always sees the design size: each frame is drawn at that size
// and shown scaled as large as the window allows with its aspect kept, bars filling the rest;
// the mouse's window points map back to design points. SDL's mouse, keyboard, focus, close and game-controller events go through the
// platform's injection calls (platform/Input.h, platform/Window.h, platform/Joystick.h),
// exactly as injected input does, so they are recorded and replayed like it. The first
// top-level window gets the SDL window; other top-level windows live inside it.
#include <SDL.h>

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
    // Draws the frame and shows it.
    void Present(HWND hwnd) override;
    SIZE GetScreenSize() const override { return m_ScreenSize; }
    void MoveCursorTo(POINT point) override;
    // The real pointer is held in the rectangle (as the window shows it) while the clip lasts.
    void ConfineCursor(const RECT* rect) override;
    void SetCursorShown(bool shown) override;
    int ShowSystemMessageBox(const std::string& title, const std::string& text, DWORD style) override;

    // Turns one SDL event into the program's input. While an input replay plays, live input
    // other than a close request is dropped.
    void HandleEvent(const SDL_Event& event);
    SDL_Window* GetWindow() const { return m_Window; }
    HWND GetMainWindow() const { return m_MainHwnd; }

private:
    CSdlBackend() = default;
    void HandleWindowEvent(const SDL_WindowEvent& event);
    // A mouse point in the window as a design point.
    POINT ToDesign(int x, int y) const;
    void HandleKey(const SDL_KeyboardEvent& event);
    void HandleController(const SDL_Event& event);
    // Hands the pad's state to the joystick calls when it changed.
    void UpdateJoystick();
    void ClosePad();

    bool m_Windowed = false;
    SIZE m_ScreenSize{1024, 768};
    SDL_Window* m_Window = nullptr;
    std::uint64_t m_GammaSerial = 0;
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Texture* m_Frame = nullptr;  // the design-size frame, scaled into the window
    HWND m_MainHwnd = nullptr;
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
