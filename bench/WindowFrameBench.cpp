// One pass of the whole program's main loop with its frame shown as the window shows it (SDL's
// software renderer, off screen, at the design size), on the virtual clock: at the idle main
// menu, and in a round waiting for the player's shot. Arg 1 shows only the frames whose drawing
// list changed, as the window does; arg 0 shows every frame, as the window did before, for the
// figures side by side. Each program starts in a fresh user folder of its own and each
// measurement is a fixed number of frames, so a run measures what the run before it did.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ScreenSources.h"
#include "app/AppShell.h"
#include "app/GolfApp.h"
#include "app/ScreenFactory.h"
#include "app/ScreenIds.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"
#include "platform/Clock.h"
#include "platform/DrawList.h"
#include "platform/HeadlessBackend.h"
#include "platform/Registry.h"
#include "platform/Window.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"

#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"
#endif

namespace {

#ifdef VERDANIX_HAVE_SDL

// The headless backend's pace and counts, with each shown frame painted as the window paints it.
class CPaintingBackend : public platform::CHeadlessBackend {
public:
    explicit CPaintingBackend(bool everyFrame) : m_EveryFrame(everyFrame) {
        m_Surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
        m_Renderer = m_Surface ? SDL_CreateSoftwareRenderer(m_Surface) : nullptr;
    }
    ~CPaintingBackend() override {
        platform::sdl::ForgetRenderer(m_Renderer);
        if (m_Renderer)
            SDL_DestroyRenderer(m_Renderer);
        if (m_Surface)
            SDL_FreeSurface(m_Surface);
    }
    void Present(HWND hwnd) override {
        const bool show = m_EveryFrame || platform::FrameNeedsShowing();
        CHeadlessBackend::Present(hwnd);
        if (show && m_Renderer) {
            platform::sdl::DrawFrame(m_Renderer, SIZE{1024, 768});
            SDL_RenderFlush(m_Renderer);
            ++Painted;
        }
    }
    long long Painted = 0;

private:
    bool m_EveryFrame;
    SDL_Surface* m_Surface = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
};

// The frames each measurement runs: ten seconds of the program's time.
constexpr int MeasuredFrames = 600;

// A new empty user folder inside the process's scratch one (the bench entry's), as a first
// start of the program finds it; the scratch folder is put back when the program ends.
class CFreshUserFolder {
public:
    CFreshUserFolder() {
        static const std::string scratch = std::getenv("VERDANIX_HOME") ? std::getenv("VERDANIX_HOME") : "";
        static int made = 0;
        m_Scratch = scratch;
        const std::filesystem::path folder = std::filesystem::path(scratch) / ("program-" + std::to_string(++made));
        std::filesystem::create_directories(folder);
        Use(folder.string());
    }
    ~CFreshUserFolder() { Use(m_Scratch); }
    bool Made() const { return !m_Scratch.empty(); }

private:
    static void Use(const std::string& folder) {
        setenv("VERDANIX_HOME", folder.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        platform::ReloadRegistry();
    }
    std::string m_Scratch;
};

// The program started headless on the virtual clock, as the program tests start it.
class CBenchProgram {
public:
    explicit CBenchProgram(bool everyFrame) {
        platform::ResetWindowing();
        auto backend = std::make_unique<CPaintingBackend>(everyFrame);
        m_Backend = backend.get();
        platform::SetBackend(std::move(backend));
        platform::UseVirtualClock(true, 1000);
        platform::SetFrameStep(16);
        AddProgramScreens(GetScreenFactory());
        m_App = std::make_unique<CGolfApp>();
        m_App->SetCommandLine("/NOINTRO");
        m_Started = m_Folder.Made() && m_App->Initialise();
    }
    ~CBenchProgram() {
        m_App.reset();
        platform::ResetWindowing();
        platform::SetBackend(nullptr);
        platform::UseVirtualClock(false);
    }
    // Runs the loop until a frame has been presented.
    bool Frame() {
        const std::uint64_t before = platform::GetPresentedFrames();
        for (int step = 0; step < 1000; ++step) {
            int result = 0;
            if (m_App->StepMessageLoop(result))
                return false;
            if (platform::GetPresentedFrames() != before)
                return true;
        }
        return false;
    }
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            if (!Frame())
                return false;
        }
        return done();
    }
    CAppShell* Root() const { return m_App->GetRoot(); }
    bool Started() const { return m_Started; }
    CPaintingBackend* Backend() const { return m_Backend; }

private:
    CFreshUserFolder m_Folder;
    std::unique_ptr<CGolfApp> m_App;
    CPaintingBackend* m_Backend = nullptr;
    bool m_Started = false;
};

void MeasureFrames(benchmark::State& state, CBenchProgram& program) {
    const long long paintedBefore = program.Backend()->Painted;
    long long frames = 0;
    for (auto _ : state) {
        if (!program.Frame()) {
            state.SkipWithError("the program ended");
            break;
        }
        ++frames;
    }
    state.counters["painted/frame"] =
        frames ? static_cast<double>(program.Backend()->Painted - paintedBefore) / static_cast<double>(frames) : 0.0;
}

void BM_IdleMainMenuFrame(benchmark::State& state) {
    CBenchProgram program(state.range(0) == 0);
    if (!program.Started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    // The menu is up and its golfer has played his idle motion and holds still.
    program.RunUntil([] { return false; }, 12 * 60);
    MeasureFrames(state, program);
}
BENCHMARK(BM_IdleMainMenuFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("changed_only")
    ->Iterations(MeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

void BM_WaitingRoundFrame(benchmark::State& state) {
    CBenchProgram program(state.range(0) == 0);
    if (!program.Started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    program.RunUntil([] { return false; }, 30);
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    GUID course{};
    CGUIDUtils::GUIDFromString("{439FAB7F-8287-46C7-BFFA-8760E32E6666}", &course);
    settings->GameType(PlayGolf_Local);
    settings->TypeOfPlay(TypeOfPlay_1);
    settings->CourseGuid(course);
    settings->FirstHoleNumber(1);
    settings->LastHoleNumber(1);
    settings->WatchGroup(0);
    settings->FlushSelectedPlayers();
    auto* golfer = new PlayerReference(static_cast<BYTE>(PlayerType_Human));
    golfer->GetPlayer()->SetName("Ash");
    settings->GetSelectedPlayers()->push_back(golfer);
    program.Root()->AddState(Screen_StartRound);
    PlayerControlShell* ash = nullptr;
    const bool waiting = program.RunUntil(
        [&] {
            auto* session = dynamic_cast<SessionShell*>(program.Root()->GetSessionShell());
            GameLevelShell* level = session ? session->GetLevelShell() : nullptr;
            if (level && !level->GetGameList().empty())
                ash = level->GetGameList().front()->GetPlayerControl(0);
            // The golfer's turn comes at once, as the round's own tests give it.
            if (ash && ash->GetState() == PCSHELL_WAITTURN && ash->FindState(PCSHELL_NEXTTURN, true) < 0)
                ash->AddStateFront(PCSHELL_NEXTTURN);
            return ash && ash->GetState() == PCSHELL_PRESHOT;
        },
        3000);
    if (!waiting) {
        state.SkipWithError("the round did not reach the player's shot");
        return;
    }
    program.RunUntil([] { return false; }, 120); // the camera settles
    MeasureFrames(state, program);
}
BENCHMARK(BM_WaitingRoundFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("changed_only")
    ->Iterations(MeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

#endif

} // namespace
