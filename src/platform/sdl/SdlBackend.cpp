#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlBackend.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/DrawList.h"
#include "platform/System.h"
#include "platform/Input.h"
#include "platform/InputRecord.h"
#include "platform/Joystick.h"
#include "platform/QueueInternal.h"
#include "platform/Viewport.h"
#include "platform/Window.h"
#include "platform/sdl/SdlFrame.h"

namespace platform::sdl {

namespace {

constexpr SIZE kDesignSize = kDesignScreenSize;
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

bool SameJoystick(const JOYINFOEX& a, const JOYINFOEX& b) {
    return a.dwXpos == b.dwXpos && a.dwYpos == b.dwYpos && a.dwZpos == b.dwZpos && a.dwRpos == b.dwRpos &&
           a.dwUpos == b.dwUpos && a.dwVpos == b.dwVpos && a.dwButtons == b.dwButtons &&
           a.dwButtonNumber == b.dwButtonNumber && a.dwPOV == b.dwPOV;
}

// SDL's index of the render driver of the name, or -1.
int RenderDriverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::strcmp(info.name, name) == 0)
            return i;
    }
    return -1;
}

// The processor time of the whole process so far (every thread: a renderer's own threads too).
std::uint64_t ProcessCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<std::uint64_t>(t.tv_sec) * 1000000u + static_cast<std::uint64_t>(t.tv_nsec) / 1000u;
}

// What showing a frame costs the process on the renderer: a few full frames of the window's
// size drawn through a target texture and shown, as Present shows them.
std::uint64_t MeasureFrameCost(SDL_Renderer* renderer, SIZE screen) {
    SDL_Texture* frame =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, screen.cx, screen.cy);
    if (!frame)
        return UINT64_MAX;
    constexpr int kFrames = 3;
    std::uint64_t cost = 0;
    for (int i = 0; i <= kFrames; ++i) {
        const std::uint64_t start = ProcessCpuMicros();
        SDL_SetRenderTarget(renderer, frame);
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(20 + i), 24, 32, 0xFF);
        SDL_RenderClear(renderer);
        const SDL_Rect box{i * 8, i * 8, screen.cx / 2, screen.cy / 2};
        SDL_SetRenderDrawColor(renderer, 0x80, 0x90, 0xA0, 0xFF);
        SDL_RenderFillRect(renderer, &box);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, frame, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        if (i > 0) // the first frame warms up
            cost += ProcessCpuMicros() - start;
    }
    SDL_DestroyTexture(frame);
    return cost / kFrames;
}

// The window's renderer. VERDANIX_RENDERER names SDL's render driver to use ("software",
// "opengl", "opengles2", ...). Otherwise SDL's accelerated renderer, unless drawing frames
// through it costs the process more than through SDL's software renderer, as it does where
// "accelerated" means a software OpenGL with threads of its own and no GPU behind it: both
// are measured on a few frames and the cheaper one is kept.
SDL_Renderer* ChooseRenderer(SDL_Window* window) {
    if (const char* name = std::getenv("VERDANIX_RENDERER"); name && *name) {
        const int index = RenderDriverIndex(name);
        if (index < 0)
            internal::Warn((std::string("no SDL render driver \"") + name + "\"; choosing one").c_str());
        else if (SDL_Renderer* renderer = SDL_CreateRenderer(window, index, 0))
            return renderer;
        else
            internal::Warn((std::string("SDL render driver \"") + name + "\" failed: " + SDL_GetError()).c_str());
    }
    SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!accelerated)
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(accelerated, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))
        return accelerated;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const SIZE size{std::max(width, 1), std::max(height, 1)};
    const std::uint64_t acceleratedCost = MeasureFrameCost(accelerated, size);
    SDL_DestroyRenderer(accelerated);
    SDL_Renderer* software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    const std::uint64_t softwareCost = software ? MeasureFrameCost(software, size) : UINT64_MAX;
    if (software && softwareCost <= acceleratedCost)
        return software;
    if (software)
        SDL_DestroyRenderer(software);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
}

} // namespace

std::unique_ptr<CSdlBackend> CSdlBackend::Open(std::string* error) {
    // Ctrl+C in the terminal ends the program as usual, and closing the window is a close
    // request for the program to answer, not an SDL quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint("SDL_QUIT_ON_LAST_WINDOW_CLOSE", "0");
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        *error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<CSdlBackend> backend(new CSdlBackend());
    backend->m_Windowed = platform::EnvironmentFlag("VERDANIX_WINDOWED");
    backend->m_ScreenSize = kDesignSize;
    return backend;
}

CSdlBackend::~CSdlBackend() {
    ClosePad();
    if (m_Frame)
        SDL_DestroyTexture(m_Frame);
    if (m_Renderer) {
        ForgetRenderer(m_Renderer);
        SDL_DestroyRenderer(m_Renderer);
    }
    if (m_Window)
        SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(kSubsystems);
    SDL_Quit();
}

bool CSdlBackend::CreateNativeWindow(HWND hwnd, const RECT&, const std::string& title) {
    if (m_Window)
        return true;
    const Uint32 flags = SDL_WINDOW_SHOWN | (m_Windowed ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP);
    m_Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_ScreenSize.cx,
                                m_ScreenSize.cy, flags);
    if (!m_Window) {
        internal::Warn((std::string("SDL could not open the window: ") + SDL_GetError()).c_str());
        return false;
    }
    m_Renderer = ChooseRenderer(m_Window);
    if (!m_Renderer) {
        internal::Warn((std::string("SDL could not draw into the window: ") + SDL_GetError()).c_str());
        SDL_DestroyWindow(m_Window);
        m_Window = nullptr;
        return false;
    }
    MakeFrame();
    m_MainHwnd = hwnd;
    SDL_ShowCursor(IsCursorShown() ? SDL_ENABLE : SDL_DISABLE);
    // Characters come from the key messages through TranslateMessage, as on Windows.
    SDL_StopTextInput();
    return true;
}

void CSdlBackend::MakeFrame() {
    if (m_Frame)
        SDL_DestroyTexture(m_Frame);
    m_Frame = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_ScreenSize.cx,
                                m_ScreenSize.cy);
    if (m_Frame)
        SDL_SetTextureBlendMode(m_Frame, SDL_BLENDMODE_NONE);
}

void CSdlBackend::SetDisplaySize(SIZE size) {
    if (size.cx <= 0 || size.cy <= 0 || (size.cx == m_ScreenSize.cx && size.cy == m_ScreenSize.cy))
        return;
    m_ScreenSize = size;
    if (!m_Window)
        return;
    if (m_Windowed)
        SDL_SetWindowSize(m_Window, size.cx, size.cy);
    if (m_Renderer)
        MakeFrame();
    RequestRedraw();
}

void CSdlBackend::DestroyNativeWindow(HWND hwnd) {
    if (hwnd != m_MainHwnd || !m_Window)
        return;
    if (m_Frame)
        SDL_DestroyTexture(m_Frame);
    m_Frame = nullptr;
    ForgetRenderer(m_Renderer);
    SDL_DestroyRenderer(m_Renderer);
    SDL_DestroyWindow(m_Window);
    m_Renderer = nullptr;
    m_Window = nullptr;
    m_MainHwnd = nullptr;
}

void CSdlBackend::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
}

bool CSdlBackend::WaitForEvents(DWORD timeoutMs) {
    if (!m_Window && !m_Pad)
        return false;
    SDL_Event event;
    const int got = timeoutMs == INFINITE
                        ? SDL_WaitEvent(&event)
                        : SDL_WaitEventTimeout(&event, static_cast<int>(std::min<DWORD>(timeoutMs, INT_MAX)));
    if (got) {
        HandleEvent(event);
        PumpEvents();
    }
    return true;
}

void CSdlBackend::Present(HWND) {
    if (!m_Renderer)
        return;
    if (!FrameNeedsShowing()) {
        // Nothing new to see: the window keeps the last frame, and the loop keeps its pace.
        PaceFrame();
        return;
    }
    ShowFrame();
    MarkFrameShown();
    PaceFrame();
}

void CSdlBackend::PaceFrame() {
    // A frame every 1/60 s: a present that waited for the display's refresh has used its time
    // already; a frame not shown, or shown without that wait, sleeps out the rest.
    const auto now = std::chrono::steady_clock::now();
    const auto due = m_LastFrameTime + std::chrono::microseconds(16667);
    if (now < due && due - now <= std::chrono::microseconds(16667)) {
        std::this_thread::sleep_until(due);
        m_LastFrameTime = due;
    } else {
        m_LastFrameTime = now;
    }
}

void CSdlBackend::ShowFrame() {
    if (GetGammaSerial() != m_GammaSerial) {
        m_GammaSerial = GetGammaSerial();
        ApplyWindowGamma(m_Window);
    }
    int width = 0, height = 0;
    if (!m_Frame || SDL_GetRendererOutputSize(m_Renderer, &width, &height) != 0 ||
        (width == m_ScreenSize.cx && height == m_ScreenSize.cy)) {
        // The window is the screen's size (or cannot be scaled into): drawn as it is. SDL's
        // software renderer draws on the window's surface, which the painter then fills
        // triangles into too.
        SDL_Surface* surface = nullptr;
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(m_Renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
            surface = SDL_GetWindowSurface(m_Window);
            if (surface && (surface->w != width || surface->h != height))
                surface = nullptr;
        }
        DrawFrame(m_Renderer, m_ScreenSize, surface);
        SDL_RenderPresent(m_Renderer);
        return;
    }
    SDL_SetRenderTarget(m_Renderer, m_Frame);
    DrawFrame(m_Renderer, m_ScreenSize);
    SDL_SetRenderTarget(m_Renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 0xFF);
    SDL_RenderClear(m_Renderer);
    const RECT view = DesignViewport(SIZE{width, height}, m_ScreenSize);
    const SDL_Rect target{view.left, view.top, view.right - view.left, view.bottom - view.top};
    SDL_RenderCopy(m_Renderer, m_Frame, nullptr, &target);
    SDL_RenderPresent(m_Renderer);
}

int CSdlBackend::ShowSystemMessageBox(const std::string& title, const std::string& text, DWORD style) {
    struct Choice {
        int Result;
        const char* Label;
    };
    std::vector<Choice> choices;
    switch (style & 0xF) {
    case 1: choices = {{1, "OK"}, {2, "Cancel"}}; break;
    case 3: choices = {{6, "Yes"}, {7, "No"}, {2, "Cancel"}}; break;
    case 4: choices = {{6, "Yes"}, {7, "No"}}; break;
    default: choices = {{1, "OK"}}; break;
    }
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (const Choice& c : choices)
        buttons.push_back(SDL_MessageBoxButtonData{0, c.Result, c.Label});
    buttons.front().flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    buttons.back().flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_ERROR;
    box.window = m_Window;
    box.title = title.c_str();
    box.message = text.c_str();
    box.numbuttons = static_cast<int>(buttons.size());
    box.buttons = buttons.data();
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0)
        return 0;
    // Closing the box without a button counts as its escape button.
    return pressed > 0 ? pressed : choices.back().Result;
}

POINT CSdlBackend::ToDesign(int x, int y) const {
    int width = m_ScreenSize.cx, height = m_ScreenSize.cy;
    if (m_Window)
        SDL_GetWindowSize(m_Window, &width, &height);
    return OutputToDesign(POINT{x, y}, SIZE{width, height}, m_ScreenSize);
}

void CSdlBackend::MoveCursorTo(POINT point) {
    // SDL answers with a motion to the same point, which the cursor is at already.
    if (!m_Window)
        return;
    int width = m_ScreenSize.cx, height = m_ScreenSize.cy;
    SDL_GetWindowSize(m_Window, &width, &height);
    const POINT at = DesignToOutput(point, SIZE{width, height}, m_ScreenSize);
    SDL_WarpMouseInWindow(m_Window, at.x, at.y);
}

void CSdlBackend::ConfineCursor(const RECT* rect) {
    if (!m_Window)
        return;
#if SDL_VERSION_ATLEAST(2, 0, 18)
    if (!rect) {
        SDL_SetWindowMouseRect(m_Window, nullptr);
        return;
    }
    int width = kDesignSize.cx, height = kDesignSize.cy;
    SDL_GetWindowSize(m_Window, &width, &height);
    const POINT from = DesignToOutput(POINT{rect->left, rect->top}, SIZE{width, height}, kDesignSize);
    const POINT to = DesignToOutput(POINT{rect->right, rect->bottom}, SIZE{width, height}, kDesignSize);
    const SDL_Rect area{from.x, from.y, std::max<int>(1, to.x - from.x), std::max<int>(1, to.y - from.y)};
    SDL_SetWindowMouseRect(m_Window, &area);
#else
    SDL_SetWindowGrab(m_Window, rect ? SDL_TRUE : SDL_FALSE);
#endif
}

void CSdlBackend::SetCursorShown(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

void CSdlBackend::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        InjectClose();
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        HandleWindowEvent(event.window);
        return;
    }
    if (IsReplayingInput())
        return;
    switch (event.type) {
    case SDL_MOUSEMOTION: {
        POINT cursor;
        GetCursorPos(&cursor);
        const POINT at = ToDesign(event.motion.x, event.motion.y);
        if (cursor.x != at.x || cursor.y != at.y)
            InjectMouse(WM_MOUSEMOVE, at.x, at.y);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        const POINT at = ToDesign(event.button.x, event.button.y);
        if (const UINT message = MouseMessageOf(event.button.button, down, event.button.clicks))
            InjectMouse(message, at.x, at.y);
        break;
    }
    case SDL_MOUSEWHEEL: {
        int steps = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            steps = -steps;
        if (steps == 0)
            break;
        POINT cursor;
        GetCursorPos(&cursor);
        const int delta = std::clamp(steps * WHEEL_DELTA, -32768, 32767);
        InjectMouse(WM_MOUSEWHEEL, cursor.x, cursor.y, kAutoMouseKeys, static_cast<SHORT>(delta));
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(event.key); break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: HandleController(event); break;
    default: break;
    }
}

void CSdlBackend::HandleWindowEvent(const SDL_WindowEvent& event) {
    if (!m_Window || event.windowID != SDL_GetWindowID(m_Window))
        return;
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: InjectClose(); break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED: RequestRedraw(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (!IsReplayingInput())
            InjectActivateApp(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (!IsReplayingInput())
            InjectActivateApp(false);
        break;
    default: break;
    }
}

void CSdlBackend::HandleKey(const SDL_KeyboardEvent& event) {
    const SDL_Scancode scancode = event.keysym.scancode;
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
        return;
    if (event.type == SDL_KEYDOWN) {
        // A held key keeps the code it went down as; SDL's repeats become Windows' auto-repeat.
        int vk = m_KeyDownVk[scancode];
        if (!vk)
            vk = VirtualKeyOf(event.keysym.sym, scancode, (event.keysym.mod & KMOD_NUM) != 0);
        if (!vk)
            return;
        m_KeyDownVk[scancode] = vk;
        InjectKey(vk, true);
        return;
    }
    int vk = m_KeyDownVk[scancode];
    m_KeyDownVk[scancode] = 0;
    if (!vk)
        vk = VirtualKeyOf(event.keysym.sym, scancode, (event.keysym.mod & KMOD_NUM) != 0);
    if (vk)
        InjectKey(vk, false);
}

void CSdlBackend::HandleController(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        if (m_PadId < 0) {
            m_Pad = SDL_GameControllerOpen(event.cdevice.which);
            if (m_Pad) {
                m_PadId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_Pad));
                m_PadState = CPadState{};
                m_JoystickSent = false;
                UpdateJoystick();
            }
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (event.cdevice.which == m_PadId) {
            ClosePad();
            UnplugJoystick();
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // A controller's first event makes it joystick 1 when none is yet.
        if (m_PadId < 0)
            m_PadId = event.cbutton.which;
        if (event.cbutton.which != m_PadId || event.cbutton.button >= SDL_CONTROLLER_BUTTON_MAX)
            break;
        m_PadState.Buttons[event.cbutton.button] = event.type == SDL_CONTROLLERBUTTONDOWN;
        UpdateJoystick();
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (m_PadId < 0)
            m_PadId = event.caxis.which;
        if (event.caxis.which != m_PadId || event.caxis.axis >= SDL_CONTROLLER_AXIS_MAX)
            break;
        m_PadState.Axes[event.caxis.axis] = event.caxis.value;
        UpdateJoystick();
        break;
    default: break;
    }
}

void CSdlBackend::UpdateJoystick() {
    const JOYINFOEX state = JoystickStateOf(m_PadState);
    if (m_JoystickSent && SameJoystick(state, m_LastJoystick))
        return;
    m_LastJoystick = state;
    m_JoystickSent = true;
    SetJoystickState(state, true);
}

void CSdlBackend::ClosePad() {
    if (m_Pad)
        SDL_GameControllerClose(m_Pad);
    m_Pad = nullptr;
    m_PadId = -1;
    m_PadState = CPadState{};
    m_JoystickSent = false;
}

namespace {

std::unique_ptr<CBackend> OpenSdlWindowBackend(std::string* error) { return CSdlBackend::Open(error); }

// The platform learns of the window and the screenshots before main, in every program that
// links this library (an object library, so this unit always comes along).
constexpr WindowSupport kSdlWindowSupport{"sdl", &OpenSdlWindowBackend, &SaveFramePng, &FindCutTexts};
[[maybe_unused]] const bool gSdlWindowSupportSet = (SetWindowSupport(&kSdlWindowSupport), true);

} // namespace

} // namespace platform::sdl
#endif
