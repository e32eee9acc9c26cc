// One pass of the root's tree during a watched round of four groups of four: the hardware
// settings test, the session, the level with its games and their player controls (and the
// camera and interface once the round has them). The goal is under 50 microseconds a frame.
#include <benchmark/benchmark.h>

#include "support/BenchRound.h"

#include <memory>

#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Clock.h"
#include "round/LocalSessionShell.h"
#include "round/RenderSettingsShell.h"
#include "shell/GolfShell.h"
#include "shell/ShellCallScope.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"

namespace {

struct RoundFrameSetup {
    RoundFrameSetup() {
        platform::UseVirtualClock(true, 0);
        randomize(7);
        kernel = std::make_unique<CGolfKernel>();
        settings = CSystemCommand().GetGameSettings();
        SetUpBenchRound(settings, 4, 0);
        root = std::make_unique<CGolfShell>(CRect(0, 0, 1024, 768));
        SetRootShell(root.get());
        root->AddChild(new RenderSettingsShell(0));
        session = new LocalSessionShell;
        root->AddChild(session);
        session->AddState(SESSION_STARTROUND);
        root->Process();
    }
    ~RoundFrameSetup() {
        root.reset();
        SetRootShell(nullptr);
        settings->FlushSelectedPlayers();
        kernel.reset();
        platform::UseVirtualClock(false);
    }
    std::unique_ptr<CGolfKernel> kernel;
    CGameSettings* settings = nullptr;
    std::unique_ptr<CGolfShell> root;
    LocalSessionShell* session = nullptr;
};

void BM_WatchedRoundFrame(benchmark::State& state) {
    RoundFrameSetup setup;
    for (auto _ : state) {
        setup.root->Process();
        platform::AdvanceClock(16);
    }
    if (!setup.session->GetLevelShell())
        state.SkipWithError("the round did not start");
}
BENCHMARK(BM_WatchedRoundFrame)->Unit(benchmark::kMicrosecond);

} // namespace
