// An unwatched computer-only foursome plays an 18-hole round through the shells: a root, the
// round session, its course level and the game shell, as the program starts a round nobody
// watches (the level plays the games out when the session starts).
#include <benchmark/benchmark.h>

#include "support/BenchRound.h"

#include <memory>

#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Clock.h"
#include "round/LocalSessionShell.h"
#include "shell/GolfShell.h"
#include "shell/ShellCallScope.h"
#include "shell/ShellStatics.h"

namespace {

struct ShellRoundSetup {
    ShellRoundSetup() {
        platform::UseVirtualClock(true, 0);
        kernel = std::make_unique<CGolfKernel>();
        settings = CSystemCommand().GetGameSettings();
        SetUpBenchRound(settings, 1, -1);
        root = std::make_unique<CGolfShell>(CRect(0, 0, 1024, 768));
        SetRootShell(root.get());
    }
    ~ShellRoundSetup() {
        root.reset();
        SetRootShell(nullptr);
        settings->FlushSelectedPlayers();
        kernel.reset();
        platform::UseVirtualClock(false);
    }
    std::unique_ptr<CGolfKernel> kernel;
    CGameSettings* settings = nullptr;
    std::unique_ptr<CGolfShell> root;
};

void BM_UnwatchedShellRound(benchmark::State& state) {
    ShellRoundSetup setup;
    unsigned seed = 1;
    for (auto _ : state) {
        randomize(seed++);
        auto* session = new LocalSessionShell;
        setup.root->AddChild(session);
        session->AddState(SESSION_STARTROUND);
        setup.root->Process();
        if (setup.root->FindState(132, true) == -1) // Screen_EndOfGame
            state.SkipWithError("the round did not reach the end of the game");
        setup.root->ClearStates();
        CShellCallScope scope;
        setup.root->RemoveChild(session);
        if (CGolfKernel* kernel = CGolfKernel::GetKernel())
            kernel->CleanUpSession(nullptr);
    }
}
BENCHMARK(BM_UnwatchedShellRound)->Unit(benchmark::kMillisecond);

} // namespace
