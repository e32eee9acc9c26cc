// The sdl backend on SDL's off-screen video driver: SDL events pushed into its queue come out
// as the program's Windows messages, cursor and joystick state.
#ifdef VERDANIX_HAVE_SDL
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "common/TestSupport.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "platform/InputRecord.h"
#include "platform/WindowFixture.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlFrame.h"
#include "platform/sdl/SdlPainter.h"

namespace {

class SdlBackend : public vxtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        platform::UnplugJoystick();
        std::string error;
        auto backend = platform::sdl::CSdlBackend::Open(&error);
        ASSERT_TRUE(backend) << error;
        sdl = backend.get();
        platform::SetBackend(std::move(backend));
        RegisterRecorder();
        hwnd = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_NE(sdl->GetWindow(), nullptr);
        Pump();
    }
    void TearDown() override {
        platform::StopInputReplay();
        platform::UnplugJoystick();
        PlatformTest::TearDown(); // drops the backend, which closes SDL
    }

    // Takes every waiting message as the program's loop does (with translation into
    // characters) and returns what the window procedures received.
    std::vector<vxtest::Received> Pump() {
        ClearLog();
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        std::vector<vxtest::Received> got;
        for (const auto& r : Log())
            if (r.message != WM_SETCURSOR)
                got.push_back(r);
        return got;
    }

    void PushKey(bool down, SDL_Keycode key, SDL_Scancode scancode, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(sdl->GetWindow());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = scancode;
        e.key.keysym.mod = KMOD_NUM;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void PushMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(sdl->GetWindow());
        e.motion.x = x;
        e.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void PushButton(bool down, Uint8 button, int x, int y, int clicks) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(sdl->GetWindow());
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = static_cast<Uint8>(clicks);
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void PushWheel(int y, bool flipped) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = SDL_GetWindowID(sdl->GetWindow());
        e.wheel.y = y;
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void PushWindow(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(sdl->GetWindow());
        e.window.event = what;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void PushPadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = static_cast<Uint8>(button);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void PushPadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    static JOYINFOEX ReadJoystick(UINT* result) {
        JOYINFOEX joy;
        joy.dwFlags = JOY_RETURNALL;
        *result = joyGetPosEx(JOYSTICKID1, &joy);
        return joy;
    }

    // The off-screen driver needs no display; the software renderer, presenting without a
    // GPU either, needs no graphics library.
    vxtest::ScopedEnv m_Driver{"SDL_VIDEODRIVER", "offscreen"};
    vxtest::ScopedEnv m_Renderer{"SDL_RENDER_DRIVER", "software"};
    vxtest::ScopedEnv m_Framebuffer{"SDL_FRAMEBUFFER_ACCELERATION", "0"};
    vxtest::ScopedEnv m_Windowed{"VERDANIX_WINDOWED", "1"};
    platform::sdl::CSdlBackend* sdl = nullptr;
    HWND hwnd = nullptr;
};

WORD KeyFlags(LPARAM lParam) { return HIWORD(static_cast<std::uintptr_t>(lParam)); }

} // namespace

TEST_F(SdlBackend, TheWindowIsTheDesignSizedScreenWhenWindowed) {
    EXPECT_STREQ(platform::GetBackend().GetName(), "sdl");
    EXPECT_TRUE(platform::GetBackend().ShowsWindow());
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl->GetWindow(), &w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_EQ(sdl->GetMainWindow(), hwnd);
    // A second top-level window lives inside the same SDL window.
    const HWND second = MakeWindow();
    EXPECT_EQ(sdl->GetMainWindow(), hwnd);
    DestroyWindow(second);
    EXPECT_NE(sdl->GetWindow(), nullptr);
    platform::PresentFrame(hwnd);
    EXPECT_EQ(platform::GetPresentedFrames(), 1u);
    DestroyWindow(hwnd);
    EXPECT_EQ(sdl->GetWindow(), nullptr) << "the SDL window goes with the main window";
}

TEST_F(SdlBackend, KeysBecomeKeyMessagesWithRepeatAndTypedCharacters) {
    PushKey(true, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
    PushKey(true, SDLK_a, SDL_SCANCODE_A);
    PushKey(true, SDLK_a, SDL_SCANCODE_A, true);
    PushKey(false, SDLK_a, SDL_SCANCODE_A);
    PushKey(false, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
    PushKey(true, SDLK_1, SDL_SCANCODE_1);
    PushKey(true, SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY); // no code: nothing
    const auto got = Pump();
    struct Want {
        UINT message;
        WPARAM wParam;
    };
    const std::vector<Want> want = {{WM_KEYDOWN, VK_SHIFT}, {WM_KEYDOWN, 'A'}, {WM_CHAR, 'A'}, {WM_KEYDOWN, 'A'},
                                    {WM_CHAR, 'A'},         {WM_KEYUP, 'A'},   {WM_KEYUP, VK_SHIFT}, {WM_KEYDOWN, '1'},
                                    {WM_CHAR, '1'}};
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].message, want[i].message) << i;
        EXPECT_EQ(got[i].wParam, want[i].wParam) << i;
    }
    EXPECT_FALSE(KeyFlags(got[1].lParam) & KF_REPEAT);
    EXPECT_TRUE(KeyFlags(got[3].lParam) & KF_REPEAT) << "SDL's repeat is Windows' auto-repeat";
}

TEST_F(SdlBackend, AKeyIsReleasedAsTheCodeItWentDownAs) {
    // The keypad's 7 goes down as Home without NumLock; NumLock changes before it comes up.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_KP_7;
    e.key.keysym.scancode = SDL_SCANCODE_KP_7;
    e.key.keysym.mod = KMOD_NONE;
    sdl->HandleEvent(e);
    e.type = SDL_KEYUP;
    e.key.keysym.mod = KMOD_NUM;
    sdl->HandleEvent(e);
    const auto got = Pump();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(VK_HOME));
    EXPECT_EQ(got[1].message, WM_KEYUP);
    EXPECT_EQ(got[1].wParam, static_cast<WPARAM>(VK_HOME));
}

TEST_F(SdlBackend, MouseEventsBecomeMouseMessagesWithSDLsDoubleClicks) {
    PushMotion(100, 120);
    PushMotion(100, 120); // no move at all: no message
    PushButton(true, SDL_BUTTON_LEFT, 100, 120, 1);
    PushButton(false, SDL_BUTTON_LEFT, 100, 120, 1);
    PushButton(true, SDL_BUTTON_LEFT, 110, 120, 2); // SDL's box is wider than Windows' 4 x 4
    PushButton(false, SDL_BUTTON_LEFT, 110, 120, 2);
    PushButton(true, SDL_BUTTON_RIGHT, 110, 120, 1);
    PushButton(true, SDL_BUTTON_X1, 110, 120, 1); // no message for extra buttons
    PushWheel(1, false);
    PushWheel(2, true);
    const auto got = Pump();
    const std::vector<UINT> want = {WM_MOUSEMOVE,   WM_LBUTTONDOWN, WM_LBUTTONUP,  WM_LBUTTONDBLCLK,
                                    WM_LBUTTONUP,   WM_RBUTTONDOWN, WM_MOUSEWHEEL, WM_MOUSEWHEEL};
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(got[i].message, want[i]) << i;
    EXPECT_EQ(got[0].lParam, MAKELPARAM(100, 120));
    EXPECT_EQ(got[3].lParam, MAKELPARAM(110, 120));
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(got[6].wParam), WHEEL_DELTA);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(got[7].wParam), -2 * WHEEL_DELTA) << "a flipped wheel turns the other way";
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor, (POINT{110, 120}));
}

// A window larger than the design (as full screen on a 1280 x 1024 screen makes it): the
// program still sees 1024 x 768, the frame is shown scaled with bars above and below, and the
// mouse's window points come back as design points.
TEST_F(SdlBackend, TheDesignIsScaledIntoALargerWindowAndTheMouseMapsBack) {
    SDL_SetWindowSize(sdl->GetWindow(), 1280, 1024);
    Pump();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    struct Move {
        int X, Y;
        POINT Design;
    };
    // The view is 1280 x 960 from y 32: a design pixel is 1.25 window pixels.
    for (const Move& m : {Move{640, 512, {512, 384}}, Move{0, 32, {0, 0}}, Move{1279, 991, {1023, 767}},
                          Move{258, 303, {206, 217}}, Move{640, 5, {512, 0}}}) {
        PushMotion(m.X, m.Y);
        Pump();
        POINT cursor;
        GetCursorPos(&cursor);
        EXPECT_EQ(cursor, m.Design) << m.X << "," << m.Y;
    }
    PushButton(true, SDL_BUTTON_LEFT, 1279, 991, 1);
    const auto got = Pump();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].lParam, MAKELPARAM(1023, 767));

    // The whole frame is one colour: it fills the view, the bars stay black.
    platform::DrawList list;
    list.Background = RGB(0x20, 0x80, 0x40);
    platform::SetDrawList(list);
    platform::PresentFrame(hwnd);
    SDL_Surface* shown = SDL_GetWindowSurface(sdl->GetWindow());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->w, 1280);
    auto at = [&](int x, int y) {
        Uint32 value = 0;
        std::memcpy(&value, static_cast<const Uint8*>(shown->pixels) + y * shown->pitch + x * 4, 4);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(value, shown->format, &r, &g, &b);
        return RGB(r, g, b);
    };
    EXPECT_EQ(at(640, 10), RGB(0, 0, 0)) << "the bar above";
    EXPECT_EQ(at(640, 1015), RGB(0, 0, 0)) << "the bar below";
    EXPECT_EQ(at(640, 512), RGB(0x20, 0x80, 0x40));
    EXPECT_EQ(at(2, 40), RGB(0x20, 0x80, 0x40)) << "the view reaches the window's sides";
    platform::ClearDrawList();
}

// The window is drawn only when there is something new to show: a list that differs in any
// item, a gamma change, or the window exposed again. Frames are presented (and paced) all the
// same.
TEST_F(SdlBackend, AFrameIsDrawnOnlyWhenItsListChangedOrTheWindowWasExposed) {
    auto centre = [&] {
        SDL_Surface* shown = SDL_GetWindowSurface(sdl->GetWindow());
        Uint32 value = 0;
        std::memcpy(&value, static_cast<const Uint8*>(shown->pixels) + 384 * shown->pitch + 512 * 4, 4);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(value, shown->format, &r, &g, &b);
        return RGB(r, g, b);
    };
    // Something other than a frame covers the window; a frame drawn covers it again.
    auto scribble = [&] {
        SDL_Surface* shown = SDL_GetWindowSurface(sdl->GetWindow());
        SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0xFF, 0, 0xFF));
    };
    const COLORREF scribbled = RGB(0xFF, 0, 0xFF);

    platform::DrawList list;
    list.Background = RGB(0x10, 0x20, 0x30);
    platform::DrawItem text;
    text.Kind = platform::DrawItemKind::Text;
    text.Rect = RECT{10, 10, 300, 40};
    text.Text = "Hole 1";
    list.Items.push_back(text);
    platform::DrawItem shape;
    shape.Kind = platform::DrawItemKind::Polygon;
    shape.Points = {{600, 600}, {700, 600}, {650, 700}};
    shape.Fill = RGB(1, 2, 3);
    list.Items.push_back(shape);
    platform::SetDrawList(list);
    platform::PresentFrame(hwnd);
    EXPECT_EQ(centre(), RGB(0x10, 0x20, 0x30));

    struct Step {
        const char* Name;
        std::function<void(platform::DrawList&)> Change; // null: the same list set again
        bool Drawn;
    };
    const Step steps[] = {
        {"the same list again", nullptr, false},
        {"a text changed", [](platform::DrawList& l) { l.Items[0].Text = "Hole 2"; }, true},
        {"a shape's point moved", [](platform::DrawList& l) { l.Items[1].Points[2].Y += 1.0f; }, true},
        {"a fade changed", [](platform::DrawList& l) { l.Items[1].Alpha = 0.5f; }, true},
        {"an item more",
         [](platform::DrawList& l) {
             platform::DrawItem box;
             box.Rect = RECT{0, 0, 4, 4};
             box.Fill = RGB(9, 9, 9);
             l.Items.push_back(box);
         },
         true},
        {"a box of nothing more", [](platform::DrawList& l) { l.Items.push_back(platform::DrawItem{}); }, false},
        {"the background", [](platform::DrawList& l) { l.Background = RGB(0x11, 0x20, 0x30); }, true},
        {"the same again", nullptr, false},
        // Items that leave no mark do not count: a box of nothing moving, a transparent change.
        {"an empty box moved", [](platform::DrawList& l) { l.Items.back().Rect = RECT{50, 50, 50, 60}; }, false},
        {"it moved again", [](platform::DrawList& l) { l.Items.back().Rect = RECT{52, 50, 52, 60}; }, false},
        {"a transparent shape changed",
         [](platform::DrawList& l) {
             l.Items[1].Alpha = 0.0f;
             l.Items.push_back(l.Items[1]);
             l.Items.back().Points[0].X = 10.0f;
         },
         true},
        {"it changed again", [](platform::DrawList& l) { l.Items.back().Points[0].X = 20.0f; }, false},
        // A line centred on a point (a rectangle without width) is drawn unclipped: its words count.
        {"a centred line's words changed",
         [](platform::DrawList& l) {
             platform::DrawItem line;
             line.Kind = platform::DrawItemKind::Text;
             line.Rect = RECT{512, 500, 512, 520};
             line.Text = "Over the LAN box";
             l.Items.push_back(line);
         },
         true},
        {"its words changed", [](platform::DrawList& l) { l.Items.back().Text = "Over the alias field"; }, true},
        {"its words gone", [](platform::DrawList& l) { l.Items.back().Text.clear(); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        if (step.Change)
            step.Change(list);
        platform::SetDrawList(list);
        scribble();
        const std::uint64_t before = platform::GetShownFrames(), presented = platform::GetPresentedFrames();
        platform::PresentFrame(hwnd);
        EXPECT_EQ(platform::GetPresentedFrames(), presented + 1);
        EXPECT_EQ(platform::GetShownFrames() - before, step.Drawn ? 1u : 0u);
        EXPECT_EQ(centre() == scribbled, !step.Drawn);
    }

    // Exposed (uncovered, resized) or a new gamma: drawn again though the list is the same.
    for (const char* cause : {"exposed", "gamma"}) {
        SCOPED_TRACE(cause);
        scribble();
        if (std::string(cause) == "exposed") {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.windowID = SDL_GetWindowID(sdl->GetWindow());
            e.window.event = SDL_WINDOWEVENT_EXPOSED;
            ASSERT_EQ(SDL_PushEvent(&e), 1);
            Pump();
        } else {
            const float levels[4] = {0.5f, 0.5f, 0.5f, 0.4f};
            platform::SetGammaLevels(levels);
        }
        platform::PresentFrame(hwnd);
        EXPECT_NE(centre(), scribbled);
        scribble();
        platform::PresentFrame(hwnd);
        EXPECT_EQ(centre(), scribbled) << "once";
    }
    const float neutral[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    platform::SetGammaLevels(neutral);
    platform::ClearDrawList();
}

// A text run laid out about a point (a rectangle of no width, as a page's help line is) is drawn,
// so its first words reach the window as surely as a change of them does, and its going clears
// them from the window.
TEST_F(SdlBackend, ATextWithoutABoxReachesTheWindowWhenItAppearsChangesAndGoes) {
    const COLORREF background = RGB(0x10, 0x20, 0x30);
    const RECT line{314, 716, 614, 736}; // where the words show about the point (464, 726)
    // The pixels of the line in the window that are not the background.
    auto inked = [&] {
        SDL_Surface* shown = SDL_GetWindowSurface(sdl->GetWindow());
        int count = 0;
        for (LONG y = line.top; y < line.bottom; ++y)
            for (LONG x = line.left; x < line.right; ++x) {
                Uint32 value = 0;
                std::memcpy(&value, static_cast<const Uint8*>(shown->pixels) + y * shown->pitch + x * 4, 4);
                Uint8 r = 0, g = 0, b = 0;
                SDL_GetRGB(value, shown->format, &r, &g, &b);
                count += RGB(r, g, b) != background;
            }
        return count;
    };
    platform::DrawList list;
    list.Background = background;
    platform::DrawItem panel; // something else on the page, unchanged throughout
    panel.Rect = RECT{100, 100, 200, 200};
    panel.Fill = RGB(0x80, 0x80, 0x80);
    list.Items.push_back(panel);
    platform::SetDrawList(list);
    platform::PresentFrame(hwnd);
    ASSERT_EQ(inked(), 0);

    platform::DrawItem help;
    help.Kind = platform::DrawItemKind::Text;
    help.Rect = RECT{464, 716, 464, 736};
    help.Format = platform::kFormatCenter | platform::kFormatVCenter | platform::kFormatSingleLine;
    help.PointSize = 12;
    help.Color = RGB(0xFF, 0xFF, 0xFF);
    struct Step {
        const char* Name;
        const char* Words; // null: the line is gone from the list
    };
    const Step steps[] = {
        {"the first words", "This trailer is not installed."},
        {"other words", "Play the trailer."},
        {"gone", nullptr},
        {"back", "This trailer is not installed."},
    };
    int last = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        list.Items.resize(1);
        if (step.Words) {
            help.Text = step.Words;
            list.Items.push_back(help);
        }
        platform::SetDrawList(list);
        platform::PresentFrame(hwnd);
        const int now = inked();
        if (step.Words) {
            EXPECT_GT(now, 20) << "the words show in the window";
            EXPECT_NE(now, last) << "and they are the new ones";
        } else {
            EXPECT_EQ(now, 0);
        }
        last = now;
    }
    platform::ClearDrawList();
}

// A swing meter over a round's scene, drawn as the meter draws itself (a faded panel, a ring track,
// and a bar and a needle of lines that move every frame) over triangles of which one moves now and
// then. Every frame shows in the window as the frame drawn from nothing would: in a window of the
// screen's size (painted only where something changed) and in a larger one it is scaled into.
TEST_F(SdlBackend, AMetersMovingLinesShowInTheWindowFrameByFrame) {
    constexpr COLORREF barColour = RGB(0xFF, 0xB0, 0x20);
    const RECT meter{819, 543, 1004, 728};
    const float cx = 911.5f, cy = 635.5f, radius = 66.0f;
    auto ring = [&](float value, float r) {
        const float angle = value / 100.0f * 1.5f * 3.14159265f;
        return platform::DrawPoint{cx - r * std::cos(angle), cy - r * std::sin(angle)};
    };
    auto arc = [&](float from, float to, float width, COLORREF colour) {
        platform::DrawItem item;
        item.Kind = platform::DrawItemKind::Line;
        item.Fill = colour;
        item.Width = width;
        for (int i = 0; i <= 40; ++i)
            item.Points.push_back(ring(from + (to - from) * static_cast<float>(i) / 40.0f, radius));
        return item;
    };
    // The scene: ground and sky over the whole screen, and a small triangle moved by the shift.
    auto frame = [&](float bar, int shift) {
        using V = platform::DrawVertex;
        platform::DrawList list;
        platform::DrawItem scene;
        scene.Kind = platform::DrawItemKind::Triangles;
        const float x = 200.0f + 7.0f * static_cast<float>(shift);
        scene.Vertices = {V{0, 0, 9, RGB(90, 140, 220)},    V{1024, 0, 9, RGB(90, 140, 220)}, V{1024, 768, 9, RGB(40, 120, 40)},
                          V{0, 0, 9, RGB(90, 140, 220)},    V{1024, 768, 9, RGB(40, 120, 40)}, V{0, 768, 9, RGB(40, 120, 40)},
                          V{x, 300, 1, RGB(230, 230, 30)}, V{x + 40, 310, 1, RGB(230, 230, 30)}, V{x + 10, 350, 1, RGB(230, 230, 30)}};
        list.Items.push_back(scene);
        platform::DrawItem panel;
        panel.Rect = meter;
        panel.Fill = RGB(0x10, 0x16, 0x1C);
        panel.Border = RGB(0xC8, 0xC8, 0xC8);
        panel.BorderWidth = 2;
        panel.Alpha = 0.85f;
        list.Items.push_back(panel);
        list.Items.push_back(arc(-15.0f, 110.0f, 13.0f, RGB(0x50, 0x58, 0x60)));
        if (bar > 0.0f) {
            list.Items.push_back(arc(0.0f, bar, 8.0f, barColour));
            platform::DrawItem needle;
            needle.Kind = platform::DrawItemKind::Line;
            needle.Fill = RGB(0xFF, 0xFF, 0xFF);
            needle.Width = 3.0f;
            needle.Points = {platform::DrawPoint{cx, cy}, ring(bar, radius + 13.0f)};
            list.Items.push_back(needle);
        }
        return list;
    };
    // The list drawn from nothing at the screen's size, then scaled as the window shows it.
    auto fromNothing = [&](const platform::DrawList& list, SDL_Surface* window, const SDL_Rect& view) {
        SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* shown = SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = drawn ? SDL_CreateSoftwareRenderer(drawn) : nullptr;
        if (shown)
            SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
        bool scaled = false;
        if (renderer) {
            {
                platform::sdl::CFramePainter painter(renderer, drawn);
                painter.Paint(list);
                SDL_RenderFlush(renderer);
                scaled = shown && painter.ScaleFrame(shown, view, view);
            }
            SDL_DestroyRenderer(renderer);
        }
        SDL_FreeSurface(drawn);
        if (!scaled && shown) {
            SDL_FreeSurface(shown);
            shown = nullptr;
        }
        return shown;
    };
    auto colourAt = [](SDL_Surface* surface, int x, int y) {
        Uint32 value = 0;
        std::memcpy(&value, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        return RGB(r, g, b);
    };
    struct Step {
        const char* Name;
        float Bar;  // 0: the meter at rest
        int Shift;  // where the scene's small triangle is
    };
    const Step steps[] = {
        {"at rest", 0.0f, 0},          {"the bar starts", 20.0f, 0}, {"it rises", 45.0f, 0},
        {"only the scene moves", 45.0f, 1}, {"both move", 70.0f, 2},  {"it comes back", 30.0f, 2},
        {"only the scene again", 30.0f, 3}, {"back at rest", 0.0f, 3},
    };
    struct Size {
        const char* Name;
        int Width, Height;
        SDL_Rect View; // where the screen shows in the window
    };
    for (const Size& size : {Size{"the screen's size", 1024, 768, {0, 0, 1024, 768}},
                             Size{"scaled", 1280, 1024, {0, 32, 1280, 960}}}) {
        SCOPED_TRACE(size.Name);
        SDL_SetWindowSize(sdl->GetWindow(), size.Width, size.Height);
        Pump();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.Name);
            const platform::DrawList list = frame(step.Bar, step.Shift);
            platform::SetDrawList(list);
            platform::PresentFrame(hwnd);
            SDL_Surface* window = SDL_GetWindowSurface(sdl->GetWindow());
            ASSERT_NE(window, nullptr);
            ASSERT_GE(window->w, size.Width);
            ASSERT_GE(window->h, size.Height);
            SDL_Surface* want = fromNothing(list, window, size.View);
            ASSERT_NE(want, nullptr) << SDL_GetError();
            int differing = 0, barInk = 0;
            for (int y = 0; y < size.Height; ++y)
                for (int x = 0; x < size.Width; ++x) {
                    const COLORREF got = colourAt(window, x, y);
                    differing += got != colourAt(want, x, y);
                    barInk += got == barColour;
                }
            SDL_FreeSurface(want);
            EXPECT_EQ(differing, 0) << "the window does not show the frame";
            EXPECT_EQ(barInk > 0, step.Bar > 0.0f) << barInk << " points of the bar's colour";
        }
    }
    platform::ClearDrawList();
}

// The display mode's size becomes the screen's: the window takes it, the frame is drawn at it
// and the mouse maps to it.
TEST_F(SdlBackend, TheWindowAndTheScreenTakeTheDisplayModesSize) {
    platform::SetDisplaySize(SIZE{800, 600});
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl->GetWindow(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    Pump();
    PushMotion(799, 599);
    Pump();
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor, (POINT{799, 599}));
    platform::DrawList list;
    list.Background = RGB(0x20, 0x80, 0x40);
    platform::DrawItem corner;
    corner.Rect = RECT{790, 590, 800, 600};
    corner.Fill = RGB(0xF0, 0x10, 0x10);
    list.Items.push_back(corner);
    // Triangles, which the painter fills into the window's surface, land on the new one.
    platform::DrawItem triangle;
    triangle.Kind = platform::DrawItemKind::Triangles;
    const COLORREF blue = RGB(0x10, 0x20, 0xE0);
    triangle.Vertices = {{700, 100, 1, blue}, {790, 100, 1, blue}, {700, 190, 1, blue}};
    list.Items.push_back(triangle);
    platform::SetDrawList(list);
    platform::PresentFrame(hwnd);
    SDL_Surface* shown = SDL_GetWindowSurface(sdl->GetWindow());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->w, 800);
    auto pixel = [&](int x, int y) {
        Uint32 value = 0;
        std::memcpy(&value, static_cast<const Uint8*>(shown->pixels) + y * shown->pitch + x * 4, 4);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(value, shown->format, &r, &g, &b);
        return RGB(r, g, b);
    };
    EXPECT_EQ(pixel(795, 595), RGB(0xF0, 0x10, 0x10)) << "the item in the screen's corner shows";
    EXPECT_EQ(pixel(710, 110), blue) << "the triangle shows";
    EXPECT_EQ(pixel(780, 180), RGB(0x20, 0x80, 0x40)) << "beside the triangle, the background";
    platform::ClearDrawList();
}

TEST_F(SdlBackend, FocusAndCloseGoThroughActivationAndWM_CLOSE) {
    ASSERT_TRUE(platform::IsAppActive());
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    Pump();
    EXPECT_FALSE(platform::IsAppActive());
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    auto got = Pump();
    EXPECT_TRUE(platform::IsAppActive());
    EXPECT_EQ(GetActiveWindow(), hwnd);
    bool activated = false;
    for (const auto& r : got)
        activated = activated || (r.message == WM_ACTIVATEAPP && r.wParam == TRUE);
    EXPECT_TRUE(activated);
    PushWindow(SDL_WINDOWEVENT_CLOSE);
    got = Pump();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].message, WM_CLOSE);
    EXPECT_EQ(got[0].hwnd, hwnd);
    EXPECT_FALSE(IsWindow(hwnd)) << "the default answer to WM_CLOSE destroys the window";
}

TEST_F(SdlBackend, AGameControllerIsJoystickOneWhileItIsThere) {
    UINT result = 0;
    ReadJoystick(&result);
    EXPECT_EQ(result, JOYERR_UNPLUGGED);
    PushPadButton(7, SDL_CONTROLLER_BUTTON_A, true);
    PushPadAxis(7, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    PushPadButton(8, SDL_CONTROLLER_BUTTON_B, true); // a second controller is not joystick 1
    PushPadButton(7, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    Pump();
    JOYINFOEX joy = ReadJoystick(&result);
    EXPECT_EQ(result, JOYERR_NOERROR);
    EXPECT_TRUE(platform::IsJoystickPad());
    EXPECT_EQ(joy.dwButtons, 0x1u);
    EXPECT_EQ(joy.dwZpos, 65534u);
    EXPECT_EQ(joy.dwPOV, 9000u);
    PushPadButton(7, SDL_CONTROLLER_BUTTON_A, false);
    Pump();
    joy = ReadJoystick(&result);
    EXPECT_EQ(joy.dwButtons, 0u);

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 7;
    ASSERT_EQ(SDL_PushEvent(&removed), 1);
    Pump();
    ReadJoystick(&result);
    EXPECT_EQ(result, JOYERR_UNPLUGGED);
    EXPECT_FALSE(platform::IsJoystickPad());
}

TEST_F(SdlBackend, TheCursorFollowsShowCursorAndSetCursorPos) {
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE) << "hidden while the count is negative";
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

    SetCursorPos(300, 200);
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);
    const auto got = Pump();
    ASSERT_EQ(got.size(), 1u) << "one move, SetCursorPos's own; SDL's answer to the warp adds none";
    EXPECT_EQ(got[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(got[0].lParam, MAKELPARAM(300, 200));
}

TEST_F(SdlBackend, LiveInputWaitsWhileAReplayPlaysButCloseStillComes) {
    const auto dir = vxtest::MakeTempDir("sdl-replay");
    const std::string file = (dir / "later.txt").string();
    vxtest::WriteFile(file, "verdanix-input 1\n1000 0 frame\n");
    ASSERT_TRUE(platform::StartInputReplay(file));
    PushKey(true, SDLK_a, SDL_SCANCODE_A);
    PushMotion(5, 5);
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(Pump().empty());
    EXPECT_TRUE(platform::IsAppActive());
    PushWindow(SDL_WINDOWEVENT_CLOSE);
    const auto got = Pump();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].message, WM_CLOSE);
}

TEST_F(SdlBackend, ABlockingGetMessageWakesForAnSDLEvent) {
    platform::UseVirtualClock(false);
    // The wait would otherwise last until this timer (far beyond the event, however busy the machine).
    const DWORD timer = static_cast<DWORD>(vxtest::WallLimit(std::chrono::seconds(5)).count());
    SetTimer(hwnd, 1, timer, nullptr);
    const DWORD start = GetTickCount();
    std::thread late([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_q;
        e.key.keysym.scancode = SDL_SCANCODE_Q;
        SDL_PushEvent(&e); // SDL's queue takes events from any thread
    });
    MSG msg;
    const BOOL result = GetMessage(&msg, nullptr, 0, 0);
    late.join();
    ASSERT_EQ(result, TRUE);
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>('Q'));
    EXPECT_LT(GetTickCount() - start, timer) << "woke for the timer, not for the event";
}

// Without a display SDL finds no video driver, or settles on one that shows nothing (offscreen,
// dummy) and the game would run unseen: no window is had then. Such a driver named in
// SDL_VIDEODRIVER is taken, as the tests here take it.
TEST(SdlBackendOpen, ADriverThatShowsNothingIsTakenOnlyWhenNamed) {
    vxtest::ScopedEnv display("DISPLAY", "");
    vxtest::ScopedEnv wayland("WAYLAND_DISPLAY", "");
    vxtest::ScopedEnv driver("SDL_VIDEODRIVER", "");
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        unsetenv(name); // the scopes put back what was there
    std::string error;
    EXPECT_EQ(platform::sdl::CSdlBackend::Open(&error), nullptr) << "no display, no driver named";
    EXPECT_FALSE(error.empty());

    for (const char* named : {"offscreen", "dummy"}) {
        SCOPED_TRACE(named);
        vxtest::ScopedEnv chosen("SDL_VIDEODRIVER", named);
        error.clear();
        std::unique_ptr<platform::sdl::CSdlBackend> backend = platform::sdl::CSdlBackend::Open(&error);
        ASSERT_NE(backend, nullptr) << error;
        EXPECT_STREQ(SDL_GetCurrentVideoDriver(), named);
    }
}

#endif
