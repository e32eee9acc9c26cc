// The program in a real X window: an X server of its own (Xvfb) with no screen behind it,
// the sdl backend on SDL's x11 driver, the program's window, a frame shown and the
// screenshot key.
#ifdef VERDANIX_HAVE_SDL
#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/TestSupport.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/Viewport.h"
#include "platform/sdl/SdlWindowSize.h"
#include "app/ScreenIds.h"
#include "app/UserData.h"
#include "interfaces/Body.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/TriClickMeter.h"
#include "platform/Clock.h"
#include "program/ProgramFixture.h"
#include "program/ProgramProcess.h"
#include "program/XDesktop.h"
#include "round/DynamicSwingCameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && ::access((fs::path(dir) / program).c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

// An X server on a free display for the length of a test.
class CXServer {
public:
    ~CXServer() { Stop(SIGTERM); }
    // Ends the server (a signal of the test's choice: SIGKILL, as when it dies) and waits for it.
    void Stop(int signal) {
        if (m_Pid > 0) {
            ::kill(m_Pid, signal);
            ::waitpid(m_Pid, nullptr, 0);
            m_Pid = -1;
        }
    }
    // The display name (":N"), or empty when the server did not come up in time. With a folder
    // given, the server keeps its screen in a file there (ScreenFileIn), as a player sees it.
    std::string Start(const fs::path& screenFolder = {}) {
        int fds[2];
        if (::pipe(fds) != 0)
            return {};
        m_Pid = ::fork();
        if (m_Pid == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const std::string folder = screenFolder.string();
            if (folder.empty())
                ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                         static_cast<char*>(nullptr));
            else
                ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                         "-fbdir", folder.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        // The server writes its display number once it accepts connections.
        while (::poll(&p, 1, static_cast<int>(WallLimit(std::chrono::seconds(20)).count())) > 0) {
            char c;
            if (::read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        ::close(fds[0]);
        return number.empty() ? std::string() : ":" + number;
    }

private:
    pid_t m_Pid = -1;
};

// The file in which a server started with a screen folder keeps its first screen.
fs::path ScreenFileIn(const fs::path& folder) { return folder / "Xvfb_screen0"; }

// The X server's screen as it stands, read from its screen file (a window dump: a header of
// big-endian words, then the pixels, 32 bits each on our 24-bit screen).
class CXScreenPicture {
public:
    // False when the file is not a 32-bit screen of the server's.
    bool Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        m_Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (m_Bytes.size() < 100)
            return false;
        auto word = [&](std::size_t i) {
            const auto* b = reinterpret_cast<const unsigned char*>(m_Bytes.data()) + i * 4;
            return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
        };
        const std::uint32_t headerSize = word(0), width = word(4), height = word(5), byteOrder = word(7);
        const std::uint32_t bitsPerPixel = word(11), bytesPerLine = word(12), colours = word(19);
        m_Offset = std::size_t{headerSize} + std::size_t{colours} * 12;
        if (bitsPerPixel != 32 || byteOrder != 0 || width == 0 || height == 0 || bytesPerLine < width * 4 ||
            m_Offset + std::size_t{bytesPerLine} * height > m_Bytes.size())
            return false;
        m_Width = static_cast<int>(width);
        m_Height = static_cast<int>(height);
        m_Pitch = bytesPerLine;
        return true;
    }
    COLORREF At(int x, int y) const {
        const auto* p = reinterpret_cast<const unsigned char*>(m_Bytes.data()) + m_Offset + std::size_t(y) * m_Pitch +
                        std::size_t(x) * 4;
        return RGB(p[2], p[1], p[0]); // blue, green, red, pad
    }
    // The points of the box (within the screen) whose colour is within the tolerance of the colour
    // in each of red, green and blue.
    int CountNear(const RECT& box, COLORREF colour, int tolerance = 24) const {
        int count = 0;
        for (LONG y = std::max<LONG>(box.top, 0); y < std::min<LONG>(box.bottom, m_Height); ++y)
            for (LONG x = std::max<LONG>(box.left, 0); x < std::min<LONG>(box.right, m_Width); ++x) {
                const COLORREF c = At(x, y);
                count += std::abs(RedOf(c) - RedOf(colour)) <= tolerance &&
                         std::abs(GreenOf(c) - GreenOf(colour)) <= tolerance &&
                         std::abs(BlueOf(c) - BlueOf(colour)) <= tolerance;
            }
        return count;
    }

private:
    static int RedOf(COLORREF c) { return static_cast<int>(c & 0xFF); }
    static int GreenOf(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
    static int BlueOf(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }
    std::string m_Bytes;
    std::size_t m_Offset = 0;
    std::size_t m_Pitch = 0;
    int m_Width = 0;
    int m_Height = 0;
};

// A window manager on the server, as a desktop has one: it holds a maximized window at the size
// it gave it.
class CWindowManager {
public:
    ~CWindowManager() {
        if (m_Pid > 0) {
            ::kill(m_Pid, SIGTERM);
            ::waitpid(m_Pid, nullptr, 0);
        }
    }
    static bool Installed() { return OnPath("openbox"); }
    bool Start(const std::string& display) {
        m_Pid = ::fork();
        if (m_Pid == 0) {
            ::setenv("DISPLAY", display.c_str(), 1);
            ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return m_Pid > 0;
    }

private:
    pid_t m_Pid = -1;
};

// SDL loads the system's GL driver to pick the window's visual and drops it again when the
// window draws through another renderer. A driver unloaded that way leaves what it keeps in
// its own globals unreachable, and the leak check at exit reports it from an unknown module.
// Keeping the drivers loaded until exit leaves their memory reachable and the check about
// our own code.
void KeepGraphicsDriversLoaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("/dri/") != std::string::npos || name.find("libGLX_") != std::string::npos)
                static_cast<std::vector<std::string>*>(out)->push_back(name);
            return 0;
        },
        &drivers);
    for (const std::string& driver : drivers)
        ::dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// The sdl backend as the program sees it, with a hook after each frame it presents: the program's
// own nested loops (the swing meter's) present frames the test cannot step one by one.
class CHookedSdlBackend : public platform::CBackend {
public:
    explicit CHookedSdlBackend(std::unique_ptr<platform::sdl::CSdlBackend> sdl) : m_Sdl(std::move(sdl)) {}
    // Runs after every frame presented (null: none).
    std::function<void()> AfterPresent;

    const char* GetName() const override { return m_Sdl->GetName(); }
    bool ShowsWindow() const override { return m_Sdl->ShowsWindow(); }
    bool CreateNativeWindow(HWND hwnd, const RECT& rect, const std::string& title) override {
        return m_Sdl->CreateNativeWindow(hwnd, rect, title);
    }
    void DestroyNativeWindow(HWND hwnd) override { m_Sdl->DestroyNativeWindow(hwnd); }
    void PumpEvents() override { m_Sdl->PumpEvents(); }
    bool WaitForEvents(DWORD timeoutMs) override { return m_Sdl->WaitForEvents(timeoutMs); }
    void Present(HWND hwnd) override {
        m_Sdl->Present(hwnd);
        if (AfterPresent) {
            const auto hook = AfterPresent; // it may drop itself
            hook();
        }
    }
    SIZE GetScreenSize() const override { return m_Sdl->GetScreenSize(); }
    void SetDisplaySize(SIZE size) override { m_Sdl->SetDisplaySize(size); }
    void MoveCursorTo(POINT point) override { m_Sdl->MoveCursorTo(point); }
    void ConfineCursor(const RECT* rect) override { m_Sdl->ConfineCursor(rect); }
    void SetCursorShown(bool shown) override { m_Sdl->SetCursorShown(shown); }
    void SetCursorShape(HCURSOR cursor) override { m_Sdl->SetCursorShape(cursor); }
    int ShowSystemMessageBox(const std::string& title, const std::string& text, DWORD style) override {
        return m_Sdl->ShowSystemMessageBox(title, text, style);
    }

private:
    std::unique_ptr<platform::sdl::CSdlBackend> m_Sdl;
};

class XvfbWindowTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (!OnPath("Xvfb"))
            GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
        if (WantsWindowManager() && !CWindowManager::Installed())
            GTEST_SKIP() << "openbox is not installed (scripts/setup installs it)";
        ScreenFolder = Scratch / "x-screen";
        fs::create_directories(ScreenFolder);
        const std::string display = m_Server.Start(ScreenFolder);
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        if (WantsWindowManager()) {
            ASSERT_TRUE(m_WindowManager.Start(display));
        }
        m_Env.push_back(std::make_unique<ScopedEnv>("DISPLAY", display));
        m_Env.push_back(std::make_unique<ScopedEnv>("SDL_VIDEODRIVER", "x11"));
        if (Windowed())
            m_Env.push_back(std::make_unique<ScopedEnv>("VERDANIX_WINDOWED", "1"));
        if (const char* renderer = Renderer())
            m_Env.push_back(std::make_unique<ScopedEnv>("VERDANIX_RENDERER", renderer));
        Shots = Scratch / "shots";
        fs::create_directories(Shots);
        m_Env.push_back(std::make_unique<ScopedEnv>("VERDANIX_SCREENSHOT_DIR", Shots.string()));
        std::string error;
        auto backend = platform::sdl::CSdlBackend::Open(&error);
        ASSERT_TRUE(backend) << error;
        Sdl = backend.get();
        auto hooked = std::make_unique<CHookedSdlBackend>(std::move(backend));
        Hooked = hooked.get();
        platform::SetBackend(std::move(hooked));
    }
    void TearDown() override {
        KeepGraphicsDriversLoaded();
        ProgramTest::TearDown(); // drops the backend (SDL closes) before the server goes
        m_Env.clear();
    }

    // A window of the design's size (else full screen on the server's 1280 x 1024 desktop).
    virtual bool Windowed() const { return true; }
    // A window manager runs on the server.
    virtual bool WantsWindowManager() const { return false; }
    // The render driver the window draws through (null: the window's own surface).
    virtual const char* Renderer() const { return nullptr; }

    // What the X server shows now (not what SDL drew): false when its screen cannot be read.
    bool ReadXScreen(CXScreenPicture& picture) const { return picture.Read(ScreenFileIn(ScreenFolder)); }
    // A box of the design (the program's screen) where the X screen shows it: scaled into the
    // window and placed where the window is.
    RECT OnXScreen(const RECT& design) const {
        SDL_Window* window = Sdl->GetWindow();
        int x = 0, y = 0;
        SDL_GetWindowPosition(window, &x, &y);
        const SIZE shown = platform::sdl::ShownWindowSize(window), screen = platform::GetBackend().GetScreenSize();
        const POINT from = platform::DesignToOutput(POINT{design.left, design.top}, shown, screen);
        const POINT to = platform::DesignToOutput(POINT{design.right, design.bottom}, shown, screen);
        return RECT{x + from.x, y + from.y, x + to.x, y + to.y};
    }

    // A Power Swing played with the pointer off the golfer, the X screen looked at as the bar
    // runs: the bar rising, the power mark after the first click, the swing made by the second.
    void PlayAPowerSwingWatchingTheXScreen();

    platform::sdl::CSdlBackend* Sdl = nullptr;
    CHookedSdlBackend* Hooked = nullptr; // the backend in use, Sdl inside it
    fs::path Shots;
    fs::path ScreenFolder; // where the X server keeps its screen

private:
    CXServer m_Server;
    CWindowManager m_WindowManager; // goes before the server
    std::vector<std::unique_ptr<ScopedEnv>> m_Env;
};

// --- The window on an X server -------------------------------------------------------------------

TEST_F(XvfbWindowTest, TheProgramOpensItsWindowAndTheScreenshotKeySavesTheFrame) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    SDL_Window* window = Sdl->GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Verdanix");
    EXPECT_EQ(Sdl->GetMainWindow(), Window());

    // F12 through X's event path, as a player presses it.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = SDL_GetWindowID(window);
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = SDLK_F12;
    key.key.keysym.scancode = SDL_SCANCODE_F12;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    key.type = SDL_KEYUP;
    key.key.state = SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    ASSERT_TRUE(RunFrames(3));

    fs::path png;
    for (const auto& entry : fs::directory_iterator(Shots))
        if (entry.path().extension() == ".png")
            png = entry.path();
    ASSERT_FALSE(png.empty()) << "no screenshot in " << Shots;
    SDL_Surface* picture = IMG_Load(png.string().c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 1024);
    EXPECT_EQ(picture->h, 768);
    SDL_FreeSurface(picture);
}

// The round's swing camera sets the swing cursor with the pointer on a golfer who may swing,
// and the window shows that cursor (the art set's picture), not the system's arrow.
TEST_F(XvfbWindowTest, TheSwingCursorShowsInTheWindowOverTheGolfer) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SDL_Window* window = Sdl->GetWindow();
    ASSERT_NE(window, nullptr);
    SDL_Cursor* const menuCursor = SDL_GetCursor();
    EXPECT_NE(menuCursor, SDL_GetDefaultCursor()) << "the program's own pointer over the menu";

    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash", 0, ControlMethod256}});
    ASSERT_TRUE(StartRoundFromRoot());
    auto camera = [&]() -> DynamicSwingCameraShell* {
        auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
        GameLevelShell* level = session ? session->GetLevelShell() : nullptr;
        return level ? dynamic_cast<DynamicSwingCameraShell*>(level->GetCamera()) : nullptr;
    };
    auto golferRect = [&]() -> CRect {
        auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
        GameLevelShell* level = session ? session->GetLevelShell() : nullptr;
        if (!level || level->GetGameList().empty())
            return CRect();
        PlayerControlShell* control = level->GetGameList().front()->GetPlayerControl(0);
        CPlayer* golfer = control ? control->GetPlayerCommand().GetPlayer() : nullptr;
        return golfer && golfer->GetBody() ? golfer->GetBody()->GetMainDirtyRect() : CRect();
    };
    // Over the golfer once he may swing and stands drawn at his ball.
    bool swingCursor = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            DynamicSwingCameraShell* swingCamera = camera();
            const CRect drawn = golferRect();
            if (!swingCamera || !swingCamera->CanStartSwing() || drawn.IsRectEmpty())
                return false;
            platform::InjectMouse(WM_MOUSEMOVE, drawn.CenterPoint().x, drawn.CenterPoint().y);
            swingCursor = GetCursor() == CameraShell::GetSwingCursor();
            return swingCursor;
        },
        3000));
    SDL_Cursor* const overGolfer = SDL_GetCursor();
    EXPECT_NE(overGolfer, nullptr);
    EXPECT_NE(overGolfer, SDL_GetDefaultCursor());
    EXPECT_NE(overGolfer, menuCursor) << "the swing cursor is a picture of its own";

    // Off the golfer (on the sky) the camera takes the cursor back.
    platform::InjectMouse(WM_MOUSEMOVE, 5, 5);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_NE(GetCursor(), CameraShell::GetSwingCursor());
    EXPECT_NE(SDL_GetCursor(), overGolfer);
}

void XvfbWindowTest::PlayAPowerSwingWatchingTheXScreen() {
    constexpr COLORREF bar = RGB(0xFF, 0xB0, 0x20), powerMark = RGB(0xE0, 0x30, 0x30);
    // The program's clock is the tests' virtual one: each frame presented is 16 ms of it, the
    // meter's own frames too.
    Hooked->AfterPresent = [] { platform::AdvanceClock(16); };
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash", 0, ControlMethod1024}});
    ASSERT_TRUE(StartRoundFromRoot());
    PlayerControlShell* human = nullptr;
    CPlayer* ash = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
            GameLevelShell* level = session ? session->GetLevelShell() : nullptr;
            if (!level || !level->GetCamera() || level->GetGameList().empty())
                return false;
            human = level->GetGameList().front()->GetPlayerControl(0);
            ash = human ? human->GetPlayerCommand().GetPlayer() : nullptr;
            return ash && ash->GetBody() && ash->ClickMeter() && human->GetState() == PCSHELL_PRESHOT &&
                   level->GetCamera()->CanStartSwing() && !ash->GetBody()->GetMainDirtyRect().IsRectEmpty();
        },
        5000))
        << "the golfer never stood ready to swing";
    const CRect body = ash->GetBody()->GetMainDirtyRect();
    const POINT off{std::max<LONG>(5, body.left - 150), body.CenterPoint().y};
    platform::InjectMouse(WM_MOUSEMOVE, off.x, off.y);
    ASSERT_TRUE(RunFrames(3));
    TriClickMeter* meter = ash->ClickMeter();
    const CRect box = meter->GetRect();
    const RECT shown = OnXScreen(RECT{box.left, box.top, box.right, box.bottom});
    CXScreenPicture screen;
    ASSERT_TRUE(ReadXScreen(screen));
    ASSERT_EQ(screen.CountNear(shown, bar), 0) << "the meter at rest shows no bar";

    // The X screen after the meter's frames as the bar rises past these values, and once the
    // first click set the power mark; the clicks come off the golfer, from the meter's frames.
    const float looks[] = {20.0f, 45.0f, 70.0f};
    std::vector<int> barSeen;
    int markSeen = -1;
    bool screenRead = true, powerClicked = false, directionClicked = false;
    Hooked->AfterPresent = [&] {
        platform::AdvanceClock(16);
        if (meter->IsIdle())
            return;
        const float value = meter->CurrentValue();
        if (!meter->IsPowerSet() && barSeen.size() < std::size(looks) && value >= looks[barSeen.size()]) {
            screenRead = screenRead && ReadXScreen(screen);
            barSeen.push_back(screen.CountNear(shown, bar));
            if (barSeen.size() == std::size(looks)) {
                powerClicked = true;
                platform::InjectMouse(WM_LBUTTONDOWN, off.x, off.y);
                platform::InjectMouse(WM_LBUTTONUP, off.x, off.y);
            }
        } else if (meter->IsPowerSet() && markSeen < 0 && value < meter->GetPowerPercent() - 10.0f) {
            screenRead = screenRead && ReadXScreen(screen);
            markSeen = screen.CountNear(shown, powerMark);
            directionClicked = true;
            platform::InjectMouse(WM_LBUTTONDOWN, off.x, off.y);
            platform::InjectMouse(WM_LBUTTONUP, off.x, off.y);
        }
    };
    platform::InjectKey(VK_SPACE, true);
    platform::InjectKey(VK_SPACE, false);
    const bool swung = RunUntil([&] { return ash->GetStrokesThisHole() > 0; }, 2000);
    Hooked->AfterPresent = [] { platform::AdvanceClock(16); };
    ASSERT_TRUE(screenRead) << "the X screen could not be read";
    ASSERT_EQ(barSeen.size(), std::size(looks)) << "the bar never ran";
    EXPECT_GT(barSeen[0], 0) << "the rising bar is not on the X screen";
    EXPECT_GT(barSeen[1], barSeen[0]) << "the bar on the X screen does not grow as it rises";
    EXPECT_GT(barSeen[2], barSeen[1]) << "the bar on the X screen does not grow as it rises";
    EXPECT_TRUE(powerClicked);
    EXPECT_GT(markSeen, 0) << "the power mark is not on the X screen";
    EXPECT_TRUE(directionClicked);
    EXPECT_TRUE(swung) << "the clicks off the golfer made no swing";
}

// The Power Swing's bar, its power mark and the swing as the X screen shows them: in a window of
// the screen's size (drawn straight on the window's surface), and full screen on a larger desktop
// (drawn at the screen's size and scaled) below.
TEST_F(XvfbWindowTest, APowerSwingsRunningBarAndPowerMarkShowOnTheXScreen) { PlayAPowerSwingWatchingTheXScreen(); }

// --- Under a window manager: maximized and restored ----------------------------------------------

// A window maximized under a window manager when a round starts at another screen size than the
// front end's: the window manager keeps the window at its size, the round's picture fills it
// (scaled, its aspect kept) and the pointer reads the point under it, so the swing cursor shows
// with the pointer on the golfer drawn.
class XvfbWindowManagerTest : public XvfbWindowTest {
protected:
    bool WantsWindowManager() const override { return true; }
    void SetUp() override {
        XvfbWindowTest::SetUp();
        // The window manager may take the focus from the window for a moment while it carries a
        // request out (more often on a busy machine); the program would then wait in its inactive
        // loop for the player to come back, which nobody does here. These tests are about the
        // window's size, so the window keeps the focus.
        SDL_SetEventFilter(
            [](void*, SDL_Event* event) {
                return event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_FOCUS_LOST ? 0 : 1;
            },
            nullptr);
    }
    void TearDown() override {
        SDL_SetEventFilter(nullptr, nullptr);
        XvfbWindowTest::TearDown();
    }

    // Runs frames until the window manager has carried out what the player asked of it (asked
    // again every ten frames, until it runs and has); false when it never did.
    bool UntilTheWindowManagerHas(const std::function<void()>& ask, const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + WallLimit(std::chrono::seconds(10));
        while (!done() && std::chrono::steady_clock::now() < until) {
            ask();
            if (!RunFrames(10))
                return false;
        }
        return done();
    }
    // Maximized as a player does it, larger than the 1024 x 768 screen.
    bool Maximize() {
        SDL_Window* window = Sdl->GetWindow();
        return UntilTheWindowManagerHas([&] { SDL_MaximizeWindow(window); },
                                        [&] {
                                            const SIZE shown = platform::sdl::ShownWindowSize(window);
                                            return (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) &&
                                                   shown.cx > 1024 && shown.cy > 768;
                                        });
    }
};

TEST_F(XvfbWindowManagerTest, AMaximizedWindowKeepsItsSizeAndThePictureFillsItAtAnotherScreenSize) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SDL_Window* window = Sdl->GetWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Maximize()) << "the window manager did not maximize the window";
    const SIZE before = platform::sdl::ShownWindowSize(window);

    CSystemCommand().GetRenderSettings()->SetVideoMode(ScreenMode_800x600);
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash", 0, ControlMethod256}});
    ASSERT_TRUE(StartRoundFromRoot());
    ASSERT_TRUE(RunFrames(10));
    const SIZE screen = platform::GetBackend().GetScreenSize();
    ASSERT_EQ(screen.cx, 800);
    ASSERT_EQ(screen.cy, 600);
    // The window stays as the window manager holds it, and SDL knows its size: the picture is drawn
    // over the whole of it, not in an 800 x 600 corner.
    const SIZE shown = platform::sdl::ShownWindowSize(window);
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED);
    EXPECT_EQ(shown.cx, before.cx);
    EXPECT_EQ(shown.cy, before.cy);
    int sdlWidth = 0, sdlHeight = 0;
    SDL_GetWindowSize(window, &sdlWidth, &sdlHeight);
    EXPECT_EQ(sdlWidth, shown.cx);
    EXPECT_EQ(sdlHeight, shown.cy);

    auto golferRect = [&]() -> CRect {
        auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
        GameLevelShell* level = session ? session->GetLevelShell() : nullptr;
        if (!level || level->GetGameList().empty() || !level->GetCamera() || !level->GetCamera()->CanStartSwing())
            return CRect();
        PlayerControlShell* control = level->GetGameList().front()->GetPlayerControl(0);
        CPlayer* golfer = control ? control->GetPlayerCommand().GetPlayer() : nullptr;
        return golfer && golfer->GetBody() ? golfer->GetBody()->GetMainDirtyRect() : CRect();
    };
    // The pointer put on the golfer where the window shows him, through X's event path.
    bool swingCursor = false;
    POINT design{};
    ASSERT_TRUE(RunUntil(
        [&] {
            const CRect drawn = golferRect();
            if (drawn.IsRectEmpty())
                return false;
            design = drawn.CenterPoint();
            const POINT at = platform::DesignToOutput(design, shown, screen);
            SDL_Event motion{};
            motion.type = SDL_MOUSEMOTION;
            motion.motion.windowID = SDL_GetWindowID(window);
            motion.motion.x = at.x;
            motion.motion.y = at.y;
            Sdl->HandleEvent(motion);
            swingCursor = GetCursor() == CameraShell::GetSwingCursor();
            return swingCursor;
        },
        3000))
        << "no swing cursor with the pointer on the golfer at " << design.x << "," << design.y;
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_LE(std::abs(cursor.x - design.x), 1);
    EXPECT_LE(std::abs(cursor.y - design.y), 1);

    // What the window shows is the round's frame scaled into it: its points carry the colours of
    // the frame's points under them.
    ASSERT_TRUE(RunFrames(2));
    const fs::path frame = Scratch / "round-frame.png";
    ASSERT_TRUE(platform::SaveScreenshot(frame.string()));
    SDL_Surface* picture = IMG_Load(frame.string().c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    SDL_Surface* designFrame = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(picture);
    ASSERT_NE(designFrame, nullptr);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    auto colourAt = [](SDL_Surface* from, int x, int y) {
        const auto* row = static_cast<const Uint8*>(from->pixels) + y * from->pitch;
        Uint32 value = 0;
        std::memcpy(&value, row + x * 4, 4);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(value, from->format, &r, &g, &b);
        return std::array<int, 3>{r, g, b};
    };
    for (const POINT p : {POINT{400, 40}, POINT{60, 300}, POINT{740, 300}, POINT{400, 560}}) {
        const POINT at = platform::DesignToOutput(p, shown, screen);
        ASSERT_LT(at.x, surface->w);
        ASSERT_LT(at.y, surface->h);
        const auto want = colourAt(designFrame, p.x, p.y), got = colourAt(surface, at.x, at.y);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], want[c], 48) << "design point " << p.x << "," << p.y << " shown at " << at.x << "," << at.y;
    }
    SDL_FreeSurface(designFrame);
}

// A screen size the round takes while the window is maximized is the window's once the player
// restores it (not the size it had before it was maximized), and the frame is shown at its own
// size again.
TEST_F(XvfbWindowManagerTest, ARestoredWindowTakesTheScreenSizeChosenWhileItWasMaximized) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SDL_Window* window = Sdl->GetWindow();
    ASSERT_NE(window, nullptr);
    auto shownAs = [&](LONG width, LONG height) {
        const SIZE shown = platform::sdl::ShownWindowSize(window);
        return !(SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) && shown.cx == width && shown.cy == height;
    };
    ASSERT_TRUE(UntilTheWindowManagerHas([] {}, [&] { return shownAs(1024, 768); })) << "the front end's window";
    ASSERT_TRUE(Maximize()) << "the window manager did not maximize the window";

    // The options' screen size for rounds, then a round: the screen takes it, the window stays.
    CSystemCommand().GetRenderSettings()->SetVideoMode(ScreenMode_800x600);
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash", 0, ControlMethod256}});
    ASSERT_TRUE(StartRoundFromRoot());
    ASSERT_TRUE(RunFrames(10));
    const SIZE screen = platform::GetBackend().GetScreenSize();
    ASSERT_EQ(screen.cx, 800);
    ASSERT_EQ(screen.cy, 600);
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED);

    ASSERT_TRUE(UntilTheWindowManagerHas([&] { SDL_RestoreWindow(window); }, [&] { return shownAs(800, 600); }))
        << "restored at " << platform::sdl::ShownWindowSize(window).cx << "x"
        << platform::sdl::ShownWindowSize(window).cy;
    int sdlWidth = 0, sdlHeight = 0;
    SDL_GetWindowSize(window, &sdlWidth, &sdlHeight);
    EXPECT_EQ(sdlWidth, 800);
    EXPECT_EQ(sdlHeight, 600);
    // The pointer reads the screen point under it, one for one.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(window);
    motion.motion.x = 700;
    motion.motion.y = 500;
    Sdl->HandleEvent(motion);
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 700);
    EXPECT_EQ(cursor.y, 500);
}

// --- Full screen ---------------------------------------------------------------------------------

// Full screen with no window manager on the server: nobody carries SDL's full-screen request
// out, so the window must cover the desktop itself, and the picture and the mouse follow the
// size it really has.
class XvfbFullScreenTest : public XvfbWindowTest {
protected:
    bool Windowed() const override { return false; }
};

TEST_F(XvfbFullScreenTest, TheWindowCoversTheDesktopAndTheMouseMapsFromItsRealSize) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    SDL_Window* window = Sdl->GetWindow();
    ASSERT_NE(window, nullptr);
    const SIZE shown = platform::sdl::ShownWindowSize(window);
    EXPECT_EQ(shown.cx, 1280);
    EXPECT_EQ(shown.cy, 1024);

    // The 1024 x 768 design scaled by 1.25 to 1280 x 960, a bar of 32 rows above and below.
    platform::DrawList list;
    list.Background = RGB(0x30, 0x60, 0x90);
    platform::DrawItem corner;
    corner.Kind = platform::DrawItemKind::Rectangle;
    corner.Rect = RECT{0, 0, 8, 8};
    corner.Fill = RGB(0xE0, 0x20, 0x10);
    list.Items.push_back(corner);
    platform::SetDrawList(list);
    Sdl->Present(Window());
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    ASSERT_GE(surface->h, 1024);
    auto pixel = [&](int x, int y) {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        Uint32 value = 0;
        std::memcpy(&value, row + x * 4, 4);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        return RGB(r, g, b);
    };
    EXPECT_EQ(pixel(640, 31), RGB(0, 0, 0)) << "the bar above the picture";
    EXPECT_EQ(pixel(640, 992), RGB(0, 0, 0)) << "the bar below the picture";
    EXPECT_EQ(pixel(0, 32), RGB(0xE0, 0x20, 0x10)) << "the design's top left corner";
    EXPECT_EQ(pixel(9, 41), RGB(0xE0, 0x20, 0x10)) << "the design's (7, 7)";
    EXPECT_EQ(pixel(11, 43), RGB(0x30, 0x60, 0x90)) << "the design's (9, 9)";
    EXPECT_EQ(pixel(1279, 991), RGB(0x30, 0x60, 0x90)) << "the design's bottom right corner";

    // A point of the window, as X reports it, lands on the design point under it.
    struct Case {
        int WindowX, WindowY;
        LONG DesignX, DesignY;
    };
    for (const Case& c : {Case{312, 288, 250, 205}, Case{0, 32, 0, 0}, Case{1279, 991, 1023, 767}, Case{640, 5, 512, 0}}) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = SDL_GetWindowID(window);
        motion.motion.x = c.WindowX;
        motion.motion.y = c.WindowY;
        Sdl->HandleEvent(motion);
        POINT cursor{};
        GetCursorPos(&cursor);
        EXPECT_EQ(cursor.x, c.DesignX) << c.WindowX << "," << c.WindowY;
        EXPECT_EQ(cursor.y, c.DesignY) << c.WindowX << "," << c.WindowY;
    }
}

TEST_F(XvfbFullScreenTest, APowerSwingsRunningBarAndPowerMarkShowOnTheXScreen) { PlayAPowerSwingWatchingTheXScreen(); }

// A round at the desktop's size is drawn straight on the window, over the rows where the bars of
// the front end's scaled picture stand; back at the front end's size, the bars are black again.
TEST_F(XvfbFullScreenTest, TheBarsAreBlackAgainAfterARoundAtTheDesktopsSize) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    SDL_Window* window = Sdl->GetWindow();
    ASSERT_NE(window, nullptr);
    auto show = [&](COLORREF background) {
        platform::DrawList list;
        list.Background = background;
        platform::SetDrawList(list);
        Sdl->Present(Window());
    };
    auto pixel = [&](int x, int y) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        Uint32 value = 0;
        std::memcpy(&value, row + x * 4, 4);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        return RGB(r, g, b);
    };
    const COLORREF front = RGB(0x30, 0x60, 0x90), round = RGB(0xF0, 0xE8, 0xD0);
    show(front);
    ASSERT_EQ(pixel(100, 5), RGB(0, 0, 0)) << "the bar above the front end";
    platform::SetDisplaySize(SIZE{1280, 1024});
    show(round);
    ASSERT_EQ(pixel(100, 5), round) << "the round covers the window";
    // Then only a small box of the round changes: the window's surface is drawn on inside it.
    platform::DrawList list;
    list.Background = round;
    platform::DrawItem mark;
    mark.Kind = platform::DrawItemKind::Rectangle;
    mark.Rect = RECT{600, 500, 640, 540};
    mark.Fill = RGB(0xE0, 0x20, 0x10);
    list.Items.push_back(mark);
    platform::SetDrawList(list);
    Sdl->Present(Window());
    ASSERT_EQ(pixel(620, 520), mark.Fill);
    // SDL's software renderer sets the surface's clip when it runs its drawing and may leave the
    // last box's clip on it (as the program's round leaves it): so it stands here.
    const SDL_Rect lastBox{600, 500, 40, 40};
    SDL_SetClipRect(SDL_GetWindowSurface(window), &lastBox);
    platform::SetDisplaySize(SIZE{1024, 768});
    show(front);
    for (const POINT p : {POINT{100, 5}, POINT{640, 31}, POINT{1200, 992}, POINT{640, 1023}})
        EXPECT_EQ(pixel(p.x, p.y), RGB(0, 0, 0)) << "bar point " << p.x << "," << p.y;
    EXPECT_EQ(pixel(640, 500), front);
    platform::ClearDrawList();
}

// Full screen through SDL's software render driver (as VERDANIX_RENDERER names it): the frame is
// drawn into the renderer's texture at the screen's size and scaled into the window.
class XvfbFullScreenRendererTest : public XvfbFullScreenTest {
protected:
    const char* Renderer() const override { return "software"; }
};

TEST_F(XvfbFullScreenRendererTest, APowerSwingsRunningBarAndPowerMarkShowOnTheXScreen) {
    PlayAPowerSwingWatchingTheXScreen();
    EXPECT_NE(SDL_GetRenderer(Sdl->GetWindow()), nullptr) << "the window drew on its surface, not through the driver";
}

// --- The built program on an X server: start, signals and a lost server --------------------------

#ifdef VX_PROGRAM_FILE
// The built program started as a player starts it from a terminal on his desktop: a display
// set and no backend named. It opens its window there; a headless run would say on stderr that
// there is no window to look at, and a refused window ends the program.
TEST(XvfbProgramTest, TheProgramStartedWhereADisplayIsSetOpensItsWindow) {
    if (!OnPath("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    CXServer server;
    const std::string display = server.Start();
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    const fs::path scratch = MakeTempDir("xvfb-program");
    ProgramProcess::Options options;
    options.Arguments = {"/NOINTRO"};
    options.Environment = {{"VERDANIX_BACKEND", std::nullopt}, {"DISPLAY", display},
                           {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt},
                           {"VERDANIX_WINDOWED", "1"}};
    ProgramProcess run(VX_PROGRAM_FILE, scratch / "home", scratch, options);
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForFile(scratch / "home" / UserDataReadyFile, WallLimit(std::chrono::milliseconds(30000))))
        << "waited for the first start's set-up\n" << run.Output();
    EXPECT_TRUE(run.Running()) << run.Output();
    EXPECT_EQ(run.Output().find("running headless"), std::string::npos) << run.Output();
    EXPECT_EQ(run.Output().find("no window"), std::string::npos) << run.Output();
}

// SIGTERM (a desktop's log-out) and Ctrl+C in the terminal that started the game close a
// windowed program in order during a round, as they close a headless one: exit code 0 and the
// round's backup kept for the next start's offer.
TEST(XvfbProgramTest, ASignalClosesTheWindowedProgramInOrderAndKeepsTheRound) {
    if (!OnPath("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    CXServer server;
    const std::string display = server.Start();
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    const fs::path scratch = MakeTempDir("xvfb-signal");
    // The exit code is read, the leak check on: what the system's display and bus libraries keep
    // until the process ends is theirs, and the program's sanitizer build passes over it itself.
    ProgramProcess::Options options;
    options.Environment = {{"VERDANIX_BACKEND", std::nullopt}, {"DISPLAY", display},
                           {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt},
                           {"VERDANIX_WINDOWED", "1"}, {"LSAN_OPTIONS", std::nullopt}};
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        const fs::path run = scratch / (signal == SIGTERM ? "term" : "int");
        fs::create_directories(run);
        const SignalledRound round = CloseARoundBySignal(VX_PROGRAM_FILE, run, options, signal);
        ASSERT_TRUE(round.BackupWritten) << "the round never began:\n" << round.Output;
        EXPECT_EQ(round.Output.find("running headless"), std::string::npos) << round.Output;
        ASSERT_TRUE(round.Status.has_value()) << "still running after the signal:\n" << round.Output;
        ASSERT_TRUE(WIFEXITED(*round.Status)) << *round.Status << "\n" << round.Output;
        EXPECT_EQ(WEXITSTATUS(*round.Status), 0) << round.Output;
        EXPECT_TRUE(round.BackupKept);
    }
}

// The last activation the program recorded of its window ("activate 1" or "activate 0"); empty
// before the first.
std::string LastActivation(const fs::path& recording) {
    const std::string text = ReadFile(recording);
    const std::size_t at = text.rfind(" activate ");
    if (at == std::string::npos)
        return {};
    const std::size_t end = text.find('\n', at);
    return text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
}

// On a desktop (a window manager on the X server) the round's window loses the focus to another
// program, or is minimized: SIGTERM closes the program all the same, in order and without waiting
// for the window to come back.
TEST(XvfbProgramTest, ASignalClosesAWindowWithoutTheFocusOrMinimizedInOrder) {
    if (!OnPath("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    if (!CWindowManager::Installed())
        GTEST_SKIP() << "openbox is not installed (scripts/setup installs it)";
    CXServer server;
    const std::string display = server.Start();
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    CWindowManager windowManager;
    ASSERT_TRUE(windowManager.Start(display));
    const fs::path scratch = MakeTempDir("xvfb-signal-inactive");
    struct Case {
        const char* What;
        std::function<bool(CXDesktop&, unsigned long window)> Act;
    };
    const Case cases[] = {
        {"another program takes the focus", [](CXDesktop& desktop, unsigned long) { return desktop.FocusAnotherWindow(); }},
        {"minimized", [](CXDesktop& desktop, unsigned long window) { return desktop.Minimize(window); }},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const fs::path run = scratch / ("case-" + std::to_string(index++));
        fs::create_directories(run);
        // The program records what its window hears (VERDANIX_RECORD): the test acts once it has
        // the focus and signals once it has lost it.
        const fs::path recording = run / "input.txt";
        ProgramProcess::Options options;
        options.Environment = {{"VERDANIX_BACKEND", std::nullopt}, {"DISPLAY", display},
                               {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt},
                               {"VERDANIX_WINDOWED", "1"}, {"VERDANIX_RECORD", recording.string()},
                               {"LSAN_OPTIONS", std::nullopt}};
        CXDesktop desktop(display);
        ASSERT_TRUE(desktop.Opened()) << "no connection to the X server (or no X library in the build)";
        std::string failed;
        const SignalledRound round =
            CloseARoundBySignal(VX_PROGRAM_FILE, run, options, SIGTERM, [&](ProgramProcess& program) {
                const auto limit = WallLimit(std::chrono::seconds(10));
                unsigned long window = 0;
                if (!program.WaitUntil([&] { return (window = desktop.FindWindow("Verdanix")) != 0; }, limit)) {
                    failed = "the program's window was not found";
                    return false;
                }
                if (!program.WaitUntil([&] { return LastActivation(recording) == "activate 1"; }, limit)) {
                    failed = "the program's window never had the focus";
                    return false;
                }
                if (!c.Act(desktop, window)) {
                    failed = "the desktop could not do it";
                    return false;
                }
                if (!program.WaitUntil([&] { return LastActivation(recording) == "activate 0"; }, limit)) {
                    failed = "the program never heard that its window lost the focus";
                    return false;
                }
                return true;
            });
        ASSERT_TRUE(round.BackupWritten) << "the round never began:\n" << round.Output;
        ASSERT_TRUE(round.Arranged) << failed << "\n" << round.Output;
        ASSERT_TRUE(round.Status.has_value()) << "still running after the signal:\n" << round.Output;
        ASSERT_TRUE(WIFEXITED(*round.Status)) << *round.Status << "\n" << round.Output;
        EXPECT_EQ(WEXITSTATUS(*round.Status), 0) << round.Output;
        EXPECT_TRUE(round.BackupKept);
    }
}

// A window manager that loses the request to map the program's window (one still starting can):
// the program does not wait on it for good. It goes on with its start and its round, asking for
// the map now and then, and the window shows once it comes through (here: that window manager
// gone); SIGTERM closes it in order, the round kept. Full screen, as a player starts it.
TEST(XvfbProgramTest, AWindowManagerThatNeverShowsTheWindowHoldsNothingUp) {
    if (!OnPath("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    CXServer server;
    const std::string display = server.Start();
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    auto holder = std::make_unique<CXDesktop>(display);
    ASSERT_TRUE(holder->Opened()) << "no connection to the X server (or no X library in the build)";
    ASSERT_TRUE(holder->HoldWindowsUnmapped());
    CXDesktop desktop(display);
    const fs::path scratch = MakeTempDir("xvfb-unmapped");
    ProgramProcess::Options options;
    options.Environment = {{"VERDANIX_BACKEND", std::nullopt}, {"DISPLAY", display},
                           {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt},
                           {"VERDANIX_WINDOWED", std::nullopt}};
    bool hiddenInTheRound = false;
    const SignalledRound round =
        CloseARoundBySignal(VX_PROGRAM_FILE, scratch, options, SIGTERM, [&](ProgramProcess& program) {
            const unsigned long window = desktop.FindWindow("Verdanix");
            hiddenInTheRound = window != 0 && !desktop.IsShownOnScreen(window);
            holder.reset(); // the window manager goes: the next request maps the window
            return program.WaitUntil(
                [&] { return desktop.IsShownOnScreen(desktop.FindWindow("Verdanix")); }, WallLimit(std::chrono::seconds(10)));
        });
    ASSERT_TRUE(round.BackupWritten) << "the round never began:\n" << round.Output;
    EXPECT_TRUE(hiddenInTheRound) << "the window was shown all the same";
    EXPECT_TRUE(round.Arranged) << "the window never showed:\n" << round.Output;
    EXPECT_NE(round.Output.find("the window manager has not shown the window yet"), std::string::npos) << round.Output;
    ASSERT_TRUE(round.Status.has_value()) << "still running after the signal:\n" << round.Output;
    ASSERT_TRUE(WIFEXITED(*round.Status)) << *round.Status << "\n" << round.Output;
    EXPECT_EQ(WEXITSTATUS(*round.Status), 0) << round.Output;
    EXPECT_TRUE(round.BackupKept);
}

// A close signal during start-up, before the window is up, ends the program at once, the first
// signal, as a close (exit code 0): nothing is in play yet, and the start may be waiting on
// something that does not pump, a system box of the start (here: no install folder, the box going
// with the program) or a window manager that does not show the window.
TEST(XvfbProgramTest, ASignalDuringStartUpEndsTheProgramAtOnce) {
    if (!OnPath("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    struct Case {
        const char* What;
        bool NoInstallFolder;
        bool WindowsUnmapped;
    };
    const Case cases[] = {{"a box of the start open", true, false}, {"the window being shown", false, true}};
    const fs::path scratch = MakeTempDir("xvfb-start-signal");
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CXServer server;
        const std::string display = server.Start();
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        CXDesktop desktop(display);
        ASSERT_TRUE(desktop.Opened()) << "no connection to the X server (or no X library in the build)";
        if (c.WindowsUnmapped) {
            ASSERT_TRUE(desktop.HoldWindowsUnmapped());
        }
        const fs::path run = scratch / ("case-" + std::to_string(index++));
        fs::create_directories(run);
        ProgramProcess::Options options;
        options.Arguments = {"/NOINTRO"};
        options.Environment = {{"VERDANIX_BACKEND", std::nullopt}, {"DISPLAY", display},
                               {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt},
                               {"VERDANIX_WINDOWED", "1"}};
        if (c.NoInstallFolder)
            options.Environment.emplace_back("VERDANIX_INSTALL_DIR", (run / "no-install").string());
        ProgramProcess program(VX_PROGRAM_FILE, run / "home", run, options);
        ASSERT_TRUE(program.Started());
        const auto limit = WallLimit(std::chrono::seconds(30));
        if (c.NoInstallFolder) {
            ASSERT_TRUE(program.WaitUntil([&] { return desktop.FindWindow("Verdanix") != 0; }, limit))
                << "the box never came\n" << program.Output();
        } else {
            ASSERT_TRUE(program.WaitForFile(run / "home" / UserDataReadyFile, limit)) << program.Output();
        }
        ::kill(program.Pid(), SIGTERM);
        const std::optional<int> status = program.WaitForExit(WallLimit(std::chrono::seconds(5)));
        ASSERT_TRUE(status.has_value()) << "the first signal was not acted on:\n" << program.Output();
        ASSERT_TRUE(WIFEXITED(*status)) << *status << "\n" << program.Output();
        EXPECT_EQ(WEXITSTATUS(*status), 0) << program.Output();
        if (c.NoInstallFolder) {
            // The box goes with the program.
            const auto until = std::chrono::steady_clock::now() + WallLimit(std::chrono::seconds(5));
            while (desktop.FindWindow("Verdanix") != 0 && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_EQ(desktop.FindWindow("Verdanix"), 0u) << "the box stayed";
        }
    }
}

// A second start while a copy runs says so on the terminal and ends at once: a box would wait for
// an answer under the running copy's full-screen window, where nobody sees it.
TEST(XvfbProgramTest, ASecondStartSaysSoOnTheTerminalAndEndsWithoutWaiting) {
    if (!OnPath("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    CXServer server;
    const std::string display = server.Start();
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    const fs::path scratch = MakeTempDir("xvfb-second-start");
    fs::create_directories(scratch / "first");
    fs::create_directories(scratch / "second");
    ProgramProcess first(VX_PROGRAM_FILE, scratch / "first" / "home", scratch / "first",
                         ProgramProcess::Options{{"/NOINTRO"}, {}, false});
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(first.WaitForFile(scratch / "first" / "home" / UserDataReadyFile, WallLimit(std::chrono::seconds(30))))
        << first.Output();
    // The same user's runtime folder: the running copy's.
    ProgramProcess::Options options;
    options.Arguments = {"/NOINTRO"};
    options.Environment = {{"VERDANIX_BACKEND", std::nullopt}, {"DISPLAY", display},
                           {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt},
                           {"XDG_RUNTIME_DIR", (scratch / "first").string()}};
    ProgramProcess second(VX_PROGRAM_FILE, scratch / "second" / "home", scratch / "second", options);
    ASSERT_TRUE(second.Started());
    const std::optional<int> status = second.WaitForExit(WallLimit(std::chrono::seconds(20)));
    ASSERT_TRUE(status.has_value()) << "the second start waits:\n" << second.Output();
    ASSERT_TRUE(WIFEXITED(*status)) << *status << "\n" << second.Output();
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    EXPECT_NE(second.Output().find("verdanix: Verdanix is already running."), std::string::npos) << second.Output();
    EXPECT_FALSE(fs::exists(scratch / "second" / "home")) << "the second start wrote nothing";
    EXPECT_TRUE(first.Running()) << first.Output();
}

// The X server goes away under a round (it died, or the connection to it broke), or the window is
// destroyed from outside the program (a window manager or the X server can): the X library ends
// the program, on the lost connection or on the error of the next request on the window, and the
// crash report says so, with the call stack of that end. The report goes beside the program file:
// a copy of the program of the test's own.
TEST(XvfbProgramTest, AnXServerGoneOrTheWindowTakenUnderARoundLeavesACrashReport) {
    if (!OnPath("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    struct Case {
        const char* What;
        const char* Ended; // the X library's function in the report's call stack
        std::function<bool(CXServer&, const std::string& display)> Act;
    };
    const Case cases[] = {
        {"the X server killed", "_XIOError",
         [](CXServer& server, const std::string&) {
             server.Stop(SIGKILL);
             return true;
         }},
        {"the window destroyed by another program", "_XError",
         [](CXServer&, const std::string& display) {
             CXDesktop desktop(display);
             return desktop.DestroyWindow(desktop.FindWindow("Verdanix"));
         }},
    };
    const fs::path scratch = MakeTempDir("xvfb-gone");
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CXServer server;
        const std::string display = server.Start();
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        const fs::path folder = scratch / ("case-" + std::to_string(index++));
        const fs::path program = folder / "bin" / "verdanix";
        fs::create_directories(program.parent_path());
        std::error_code linked;
        fs::create_hard_link(VX_PROGRAM_FILE, program, linked);
        if (linked)
            fs::copy_file(VX_PROGRAM_FILE, program);
        ProgramProcess::Options options;
        options.Arguments = {"/QUICKSTART"};
        // What the display libraries keep until the end is not the program's to answer for here.
        options.Environment = {{"VERDANIX_BACKEND", std::nullopt}, {"DISPLAY", display},
                               {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt},
                               {"VERDANIX_WINDOWED", "1"}, {"ASAN_OPTIONS", "detect_leaks=0"}};
        const fs::path home = folder / "home";
        ProgramProcess run(program.string(), home, folder, options);
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.WaitForFile(home / "Settings" / "GameBackup.dat", WallLimit(std::chrono::seconds(60))))
            << "the round never began:\n" << run.Output();
        ASSERT_TRUE(c.Act(server, display)) << "could not be done";
        const std::optional<int> status = run.WaitForExit(WallLimit(std::chrono::seconds(20)));
        ASSERT_TRUE(status.has_value()) << "still running:\n" << run.Output();
        ASSERT_TRUE(WIFEXITED(*status)) << *status << "\n" << run.Output();
        EXPECT_NE(WEXITSTATUS(*status), 0) << run.Output();
        const std::string report = ReadFile(program.parent_path() / "errorlog.txt");
        // The first line says what ended it: the X library's exit.
        EXPECT_EQ(report.rfind("\r\n\r\n\r\n\r\nverdanix was ended by exit(1), in module libX11.so", 0), 0u)
            << report << "\n" << run.Output();
        EXPECT_NE(report.find("Exception handler called in main thread, exit before the program's orderly end."),
                  std::string::npos)
            << report << "\n" << run.Output();
        EXPECT_NE(report.find("Callstack:"), std::string::npos) << report;
        EXPECT_NE(report.find(c.Ended), std::string::npos) << "the X library's end in the call stack\n" << report;
    }
}
#endif // VX_PROGRAM_FILE

} // namespace
} // namespace vxtest
#endif
