#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlBackend.h"

#include <SDL_image.h>

#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlFrame.h"
#include "platform/sdl/SdlTriangles.h"
#include "platform/sdl/SdlWindowShow.h"
#include "platform/sdl/SdlWindowSize.h"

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

// The renderer VERDANIX_RENDERER names ("software", "opengl", "opengles2", ...), or null when it
// names none (or "surface", the default path) or SDL cannot make it.
SDL_Renderer* NamedRenderer(SDL_Window* window) {
    const char* name = std::getenv("VERDANIX_RENDERER");
    if (!name || !*name || std::strcmp(name, "surface") == 0)
        return nullptr;
    const int index = RenderDriverIndex(name);
    if (index < 0) {
        internal::Warn((std::string("no SDL render driver \"") + name + "\"; drawing on the window's surface").c_str());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, index, 0);
    if (!renderer)
        internal::Warn((std::string("SDL render driver \"") + name + "\" failed: " + SDL_GetError()).c_str());
    return renderer;
}

// SDL's video drivers that show nothing to anyone. Without a display SDL may settle on one of
// them, and the game would run unseen until killed.
bool ShowsNothing(const char* driver) {
    return driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

// Whether SDL_VIDEODRIVER (one name, or several separated by commas) names the driver.
bool VideoDriverNamed(const char* driver) {
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!named || !driver)
        return false;
    const std::string list(named);
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        if (SDL_strcasecmp(list.substr(start, end - start).c_str(), driver) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

std::unique_ptr<CSdlBackend> CSdlBackend::Open(std::string* error) {
    // Ctrl+C in the terminal ends the program as usual, and closing the window is a close
    // request for the program to answer, not an SDL quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint("SDL_QUIT_ON_LAST_WINDOW_CLOSE", "0");
    // The window's surface is shown by the video driver itself (on X11 a shared-memory copy).
    // Otherwise SDL may show it through a texture of an OpenGL renderer, which without a GPU
    // is a software OpenGL whose threads cost the process more than the drawing itself.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        *error = SDL_GetError();
        return nullptr;
    }
    // A driver that shows nothing is taken only when asked for by name (tests do).
    if (const char* driver = SDL_GetCurrentVideoDriver(); ShowsNothing(driver) && !VideoDriverNamed(driver)) {
        *error = std::string("no display: SDL has only its \"") + driver + "\" video driver, which shows nothing";
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    std::unique_ptr<CSdlBackend> backend(new CSdlBackend());
    backend->m_Windowed = platform::EnvironmentFlag("VERDANIX_WINDOWED");
    backend->m_ScreenSize = kDesignSize;
    return backend;
}

CSdlBackend::~CSdlBackend() {
    ClosePad();
    SDL_SetCursor(SDL_GetDefaultCursor());
    for (auto& entry : m_Cursors)
        if (entry.second)
            SDL_FreeCursor(entry.second);
    DropFrameSurface();
    DropWindowSurfaceRenderer();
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
    // Made hidden and shown without waiting for good on the window manager (SdlWindowShow.h).
    const Uint32 flags = SDL_WINDOW_HIDDEN | (m_Windowed ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP);
    m_Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_ScreenSize.cx,
                                m_ScreenSize.cy, flags);
    if (!m_Window) {
        internal::Warn((std::string("SDL could not open the window: ") + SDL_GetError()).c_str());
        return false;
    }
    m_ShowPending = !ShowNewWindow(m_Window, WindowShowWaitMs);
    if (m_ShowPending) {
        internal::Warn("the window manager has not shown the window yet; the game goes on and shows it when it does");
        m_ShowAskedAt = std::chrono::steady_clock::now();
    }
    // The frame is drawn in software whatever shows it, so the cheapest way to the screen is the
    // window's own surface (on X11 one shared-memory copy a frame); a render driver, even a
    // software OpenGL, adds a copy into its textures and threads of its own. A named driver is
    // used all the same (VERDANIX_RENDERER).
    m_Renderer = NamedRenderer(m_Window);
    if (!m_Renderer && !SDL_GetWindowSurface(m_Window)) {
        internal::Warn((std::string("SDL could not draw into the window: ") + SDL_GetError()).c_str());
        SDL_DestroyWindow(m_Window);
        m_Window = nullptr;
        return false;
    }
    MakeFrame();
    m_MainHwnd = hwnd;
    if (!m_Windowed && !m_ShowPending)
        CoverDesktop();
    UpdateOutputSize();
    SDL_ShowCursor(IsCursorShown() ? SDL_ENABLE : SDL_DISABLE);
    SetCursorShape(GetCursor());
    // Characters come from the key messages through TranslateMessage, as on Windows.
    SDL_StopTextInput();
    return true;
}

void CSdlBackend::KeepAskingToShow() {
    const auto now = std::chrono::steady_clock::now();
    if (!IsWindowShown(m_Window)) {
        // A request the window manager lost (or one that came before it) is asked for again.
        if (now - m_ShowAskedAt >= std::chrono::milliseconds(WindowShowAgainMs)) {
            AskToShowWindow(m_Window);
            m_ShowAskedAt = now;
        }
        return;
    }
    m_ShowPending = false;
    WindowFirstShown(m_Window);
    if (!m_Windowed)
        CoverDesktop();
    UpdateOutputSize();
    RequestWholeFrame();
}

void CSdlBackend::MakeFrame() {
    DropFrameSurface();
    if (!m_Renderer)
        return; // the surface path makes its frame when a scaled window first needs it
    if (m_Frame)
        SDL_DestroyTexture(m_Frame);
    m_Frame = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_ScreenSize.cx,
                                m_ScreenSize.cy);
    if (m_Frame)
        SDL_SetTextureBlendMode(m_Frame, SDL_BLENDMODE_NONE);
}

void CSdlBackend::CoverDesktop() {
    SDL_Rect desktop{};
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(m_Window), 0), &desktop) != 0)
        return;
    // A window manager carries the full-screen request out soon after the window shows.
    SIZE shown = ShownWindowSize(m_Window);
    for (int wait = 0; wait < 25 && (shown.cx != desktop.w || shown.cy != desktop.h); ++wait) {
        SDL_PumpEvents();
        SDL_Delay(10);
        shown = ShownWindowSize(m_Window);
    }
    if (shown.cx == desktop.w && shown.cy == desktop.h)
        return;
    // No one did (no window manager): SDL takes the request as done while the window keeps
    // its first size. A borderless window over the whole desktop is full screen all the same.
    SDL_SetWindowFullscreen(m_Window, 0);
    SDL_SetWindowBordered(m_Window, SDL_FALSE);
    SDL_SetWindowPosition(m_Window, desktop.x, desktop.y);
    SDL_SetWindowSize(m_Window, desktop.w, desktop.h);
    SDL_PumpEvents();
}

void CSdlBackend::UpdateOutputSize() {
    const SIZE size = ShownWindowSize(m_Window);
    m_OutputCheckTime = std::chrono::steady_clock::now();
    if (size.cx <= 0 || size.cy <= 0 || (size.cx == m_OutputSize.cx && size.cy == m_OutputSize.cy))
        return;
    m_OutputSize = size;
    RequestWholeFrame();
}

void CSdlBackend::SetDisplaySize(SIZE size) {
    if (size.cx <= 0 || size.cy <= 0 || (size.cx == m_ScreenSize.cx && size.cy == m_ScreenSize.cy))
        return;
    m_ScreenSize = size;
    if (!m_Window)
        return;
    // A window of its own size takes the new size. One that the window system holds at its size
    // (maximized, full screen) keeps it, and the picture is scaled into it: a window manager keeps
    // a maximized window as it is when asked to resize it, while SDL takes the new size as done,
    // so the picture would be drawn at that size in the window's corner and the pointer read
    // from the whole window. A maximized window takes the new size once the player restores it.
    m_SizeWhenRestored = m_Windowed;
    TakeScreenSizeIfFree();
    UpdateOutputSize();
    MakeFrame();
    RequestWholeFrame();
}

void CSdlBackend::TakeScreenSizeIfFree() {
    constexpr Uint32 held = SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED;
    if (!m_SizeWhenRestored || !m_Window || (SDL_GetWindowFlags(m_Window) & held))
        return;
    m_SizeWhenRestored = false;
    SDL_SetWindowSize(m_Window, m_ScreenSize.cx, m_ScreenSize.cy);
}

void CSdlBackend::DestroyNativeWindow(HWND hwnd) {
    if (hwnd != m_MainHwnd || !m_Window)
        return;
    if (m_Frame)
        SDL_DestroyTexture(m_Frame);
    m_Frame = nullptr;
    DropFrameSurface();
    DropWindowSurfaceRenderer();
    if (m_Renderer) {
        ForgetRenderer(m_Renderer);
        SDL_DestroyRenderer(m_Renderer);
    }
    SDL_DestroyWindow(m_Window);
    m_Renderer = nullptr;
    m_Window = nullptr;
    m_ShowPending = false;
    m_MainHwnd = nullptr;
}

void CSdlBackend::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
    if (m_ShowPending)
        KeepAskingToShow();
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
    if (!m_Window)
        return;

    // A size change the window system told nobody of (SDL sends no event when its own idea of
    // the size was already the new one) is caught within a second.
    if (std::chrono::steady_clock::now() - m_OutputCheckTime > std::chrono::seconds(1))
        UpdateOutputSize();
    if (!FrameNeedsShowing()) {
        // Nothing new to see: the window keeps the last frame, and the loop keeps its pace.
        PaceFrame();
        return;
    }
    ShowFrame();
    MarkFrameShown();
    PaceFrame();
}

void CSdlBackend::RequestWholeFrame() {
    m_SendWholeFrame = true;
    RequestRedraw();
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

void CSdlBackend::DropFrameSurface() {
    if (m_FrameRenderer) {
        ForgetRenderer(m_FrameRenderer);
        SDL_DestroyRenderer(m_FrameRenderer);
        m_FrameRenderer = nullptr;
    }
    if (m_FrameSurface)
        SDL_FreeSurface(m_FrameSurface);
    m_FrameSurface = nullptr;
}

void CSdlBackend::DropWindowSurfaceRenderer() {
    if (m_SurfaceRenderer) {
        ForgetRenderer(m_SurfaceRenderer);
        SDL_DestroyRenderer(m_SurfaceRenderer);
    }
    m_SurfaceRenderer = nullptr;
    m_RendererSurface = nullptr;
}

void CSdlBackend::ShowFrameOnSurface() {
    SDL_Surface* window = SDL_GetWindowSurface(m_Window);
    if (!window)
        return;
    const int width = std::min<int>(m_OutputSize.cx, window->w), height = std::min<int>(m_OutputSize.cy, window->h);
    if (width == m_ScreenSize.cx && height == m_ScreenSize.cy && CanFillTriangles(window)) {
        // The window is the screen's size: drawn straight on its surface. SDL makes the surface
        // anew when the window's size changes, and its renderer with it (a surface made anew may
        // come at the address of the one before, but not with its size).
        if (window != m_RendererSurface || window->w != m_RendererSurfaceSize.cx ||
            window->h != m_RendererSurfaceSize.cy) {
            DropWindowSurfaceRenderer();
            m_SurfaceRenderer = SDL_CreateSoftwareRenderer(window);
            m_RendererSurface = m_SurfaceRenderer ? window : nullptr;
            m_RendererSurfaceSize = SIZE{window->w, window->h};
        }
        if (!m_SurfaceRenderer)
            return;
        std::vector<SDL_Rect> painted;
        if (m_SendWholeFrame)
            ForgetDrawnFrame(m_SurfaceRenderer); // the surface may have been made anew
        DrawFrame(m_SurfaceRenderer, m_ScreenSize, window, &painted);
        SDL_RenderFlush(m_SurfaceRenderer);
        // Only the boxes that changed go to the window system, unless it asked for all of it.
        if (!m_SendWholeFrame) {
            if (!painted.empty())
                SDL_UpdateWindowSurfaceRects(m_Window, painted.data(), static_cast<int>(painted.size()));
            return;
        }
    } else {
        // Drawn at the screen's size on a surface of its own, then scaled into the window with
        // its aspect kept, the bars black. The window's own renderer is not kept: its surface
        // goes with the next change of the window's size. Its last clip may still stand on the
        // surface (a round drawn straight on it leaves the box it drew last): the bars and the
        // picture are drawn unclipped.
        DropWindowSurfaceRenderer();
        SDL_SetClipRect(window, nullptr);
        if (!m_FrameSurface) {
            m_FrameSurface =
                SDL_CreateRGBSurfaceWithFormat(0, m_ScreenSize.cx, m_ScreenSize.cy, 32, SDL_PIXELFORMAT_ARGB8888);
            if (m_FrameSurface)
                SDL_SetSurfaceBlendMode(m_FrameSurface, SDL_BLENDMODE_NONE); // copied, never blended
            m_FrameRenderer = m_FrameSurface ? SDL_CreateSoftwareRenderer(m_FrameSurface) : nullptr;
            if (!m_FrameRenderer) {
                DropFrameSurface();
                return;
            }
        }
        std::vector<SDL_Rect> painted;
        if (m_SendWholeFrame || window != m_ScaledSurface)
            ForgetDrawnFrame(m_FrameRenderer); // the window's surface was made anew or lost
        DrawFrame(m_FrameRenderer, m_ScreenSize, m_FrameSurface, &painted);
        SDL_RenderFlush(m_FrameRenderer);
        const RECT view = DesignViewport(SIZE{width, height}, m_ScreenSize);
        SDL_Rect target{view.left, view.top, view.right - view.left, view.bottom - view.top};
        if (!m_SendWholeFrame && window == m_ScaledSurface && target.x == m_ScaledTarget.x &&
            target.y == m_ScaledTarget.y && target.w == m_ScaledTarget.w && target.h == m_ScaledTarget.h) {
            // Only the boxes painted again are scaled and sent.
            std::vector<SDL_Rect> sent;
            for (const SDL_Rect& box : painted) {
                const SDL_Rect scaled = ScaledBox(box, m_ScreenSize, target);
                if (scaled.w <= 0 || scaled.h <= 0)
                    continue;
                if (!ScaleFrame(m_FrameRenderer, window, target, scaled)) {
                    SDL_Rect from = box, to = scaled;
                    SDL_BlitScaled(m_FrameSurface, &from, window, &to);
                }
                sent.push_back(scaled);
            }
            if (!sent.empty())
                SDL_UpdateWindowSurfaceRects(m_Window, sent.data(), static_cast<int>(sent.size()));
            return;
        }
        m_ScaledSurface = window;
        m_ScaledTarget = target;
        // Only the bars are cleared: the picture covers the rest.
        const Uint32 black = SDL_MapRGB(window->format, 0, 0, 0);
        const SDL_Rect bars[4] = {{0, 0, width, target.y},
                                  {0, target.y + target.h, width, height - target.y - target.h},
                                  {0, target.y, target.x, target.h},
                                  {target.x + target.w, target.y, width - target.x - target.w, target.h}};
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0)
                SDL_FillRect(window, &bar, black);
        if (target.w == m_ScreenSize.cx && target.h == m_ScreenSize.cy)
            SDL_BlitSurface(m_FrameSurface, nullptr, window, &target);
        else if (!ScaleFrame(m_FrameRenderer, window, target, target))
            SDL_BlitScaled(m_FrameSurface, nullptr, window, &target);
    }
    // Only what the window really shows is sent (SDL's surface can be larger than the window).
    const SDL_Rect shown{0, 0, width, height};
    SDL_UpdateWindowSurfaceRects(m_Window, &shown, 1);
    m_SendWholeFrame = false;
}

void CSdlBackend::ShowFrame() {
    if (GetGammaSerial() != m_GammaSerial) {
        m_GammaSerial = GetGammaSerial();
        ApplyWindowGamma(m_Window);
        m_SendWholeFrame = true; // drawn and sent whole, as after an exposure
    }
    if (!m_Renderer) {
        ShowFrameOnSurface();
        return;
    }
    const int width = m_OutputSize.cx, height = m_OutputSize.cy;
    if (!m_Frame || (width == m_ScreenSize.cx && height == m_ScreenSize.cy)) {
        // The window is the screen's size (or cannot be scaled into): drawn as it is, at its
        // top left (SDL's surface may be larger than the window really is). SDL's software
        // renderer draws on the window's surface, which the painter then fills triangles into too.
        SDL_Surface* surface = nullptr;
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(m_Renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
            surface = SDL_GetWindowSurface(m_Window);
            if (surface && (surface->w < width || surface->h < height))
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
    // Made smaller, the frame is filtered, so that its thin lines do not drop out.
    const bool smaller = target.w < m_ScreenSize.cx || target.h < m_ScreenSize.cy;
    SDL_SetTextureScaleMode(m_Frame, smaller ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_RenderCopy(m_Renderer, m_Frame, nullptr, &target);
    SDL_RenderPresent(m_Renderer);
}

namespace {

// SDL shows a system box from a child process of the program's on X11: the child goes when the
// program does (a close signal during start-up ends the program while its box waits).
std::atomic<bool> g_ShowingBox{false};
std::atomic<pid_t> g_BoxOwner{0};

void BoxFollowsItsProgram() {
    if (!g_ShowingBox.load())
        return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != g_BoxOwner.load())
        _exit(0); // the program went before the child could follow it
}

} // namespace

int CSdlBackend::ShowSystemMessageBox(const std::string& title, const std::string& text, DWORD style) {
    static const bool followed = pthread_atfork(nullptr, nullptr, BoxFollowsItsProgram) == 0;
    (void)followed;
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
    g_BoxOwner.store(getpid());
    g_ShowingBox.store(true);
    const int shown = SDL_ShowMessageBox(&box, &pressed);
    g_ShowingBox.store(false);
    if (shown != 0)
        return 0;
    // Closing the box without a button counts as its escape button.
    return pressed > 0 ? pressed : choices.back().Result;
}

POINT CSdlBackend::ToDesign(int x, int y) const {
    return OutputToDesign(POINT{x, y}, m_OutputSize, m_ScreenSize);
}

void CSdlBackend::MoveCursorTo(POINT point) {
    // SDL answers with a motion to the same point, which the cursor is at already.
    if (!m_Window)
        return;
    const POINT at = DesignToOutput(point, m_OutputSize, m_ScreenSize);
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
    const POINT from = DesignToOutput(POINT{rect->left, rect->top}, m_OutputSize, m_ScreenSize);
    const POINT to = DesignToOutput(POINT{rect->right, rect->bottom}, m_OutputSize, m_ScreenSize);
    const SDL_Rect area{from.x, from.y, std::max<int>(1, to.x - from.x), std::max<int>(1, to.y - from.y)};
    SDL_SetWindowMouseRect(m_Window, &area);
#else
    SDL_SetWindowGrab(m_Window, rect ? SDL_TRUE : SDL_FALSE);
#endif
}

void CSdlBackend::SetCursorShown(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

void CSdlBackend::SetCursorShape(HCURSOR cursor) {
    if (!m_Window)
        return; // shown when the window is made
    SDL_Cursor* shape = CursorFor(cursor);
    SDL_SetCursor(shape ? shape : SDL_GetDefaultCursor());
}

SDL_Cursor* CSdlBackend::CursorFor(HCURSOR cursor) {
    CursorPicture picture;
    const bool hasPicture = GetCursorPicture(cursor, &picture);
    const int system = hasPicture ? 0 : SystemCursorOf(cursor);
    if (!hasPicture && !system)
        return nullptr;
    const std::string key = hasPicture ? picture.Path : "#" + std::to_string(system);
    if (const auto found = m_Cursors.find(key); found != m_Cursors.end())
        return found->second;
    SDL_Cursor* made = nullptr;
    if (hasPicture) {
        if (SDL_Surface* image = IMG_Load(picture.Path.c_str())) {
            const int x = std::clamp<int>(picture.HotSpot.x, 0, image->w - 1);
            const int y = std::clamp<int>(picture.HotSpot.y, 0, image->h - 1);
            made = SDL_CreateColorCursor(image, x, y);
            SDL_FreeSurface(image);
        }
        if (!made) // said once: the failure is kept as the default cursor
            internal::Warn(("no cursor from " + picture.Path + ": " + SDL_GetError()).c_str());
    } else {
        SDL_SystemCursor kind = SDL_SYSTEM_CURSOR_ARROW;
        switch (system) {
        case 32513: kind = SDL_SYSTEM_CURSOR_IBEAM; break;
        case 32514: kind = SDL_SYSTEM_CURSOR_WAIT; break;
        case 32515: kind = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
        case 32642: kind = SDL_SYSTEM_CURSOR_SIZENWSE; break;
        case 32643: kind = SDL_SYSTEM_CURSOR_SIZENESW; break;
        case 32644: kind = SDL_SYSTEM_CURSOR_SIZEWE; break;
        case 32645: kind = SDL_SYSTEM_CURSOR_SIZENS; break;
        case 32646: kind = SDL_SYSTEM_CURSOR_SIZEALL; break;
        case 32648: kind = SDL_SYSTEM_CURSOR_NO; break;
        case 32649: kind = SDL_SYSTEM_CURSOR_HAND; break;
        case 32650: kind = SDL_SYSTEM_CURSOR_WAITARROW; break;
        default: break;
        }
        made = SDL_CreateSystemCursor(kind);
    }
    m_Cursors[key] = made;
    return made;
}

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
    case SDL_WINDOWEVENT_RESTORED:
        TakeScreenSizeIfFree();
        UpdateOutputSize();
        RequestWholeFrame();
        break;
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
constexpr WindowSupport kSdlWindowSupport{"sdl", &OpenSdlWindowBackend, &SaveFramePng, &FindCutTexts,
                                          &MeasureFaceLine};
[[maybe_unused]] const bool gSdlWindowSupportSet = (SetWindowSupport(&kSdlWindowSupport), true);

} // namespace

} // namespace platform::sdl
#endif
