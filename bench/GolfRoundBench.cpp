// A computer-only foursome plays an 18-hole round through the engine alone: games, holes,
// swings, flights and scores, without any shell.
#include <benchmark/benchmark.h>

#include "support/BenchRound.h"

#include <memory>

#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Clock.h"

namespace {

// The kernel, the course and the four golfers, made once.
struct RoundSetup {
    RoundSetup() {
        platform::UseVirtualClock(true, 0);
        kernel = std::make_unique<CGolfKernel>();
        CSystemCommand system;
        settings = system.GetGameSettings();
        SetUpBenchRound(settings, 1, -1);
    }
    ~RoundSetup() {
        settings->FlushSelectedPlayers();
        kernel.reset();
        platform::UseVirtualClock(false);
    }
    std::unique_ptr<CGolfKernel> kernel;
    CGameSettings* settings = nullptr;
};

void BM_ComputerRound(benchmark::State& state) {
    RoundSetup setup;
    unsigned seed = 1;
    for (auto _ : state) {
        randomize(seed++);
        CGameCommand game;
        game.Create(0);
        if (!game.StartGame()) {
            state.SkipWithError("the course did not load");
            break;
        }
        int strokes = 0;
        while (!game.IsEndOfRound()) {
            game.StartHole();
            for (int i = 0; i < game.GetNumPlayers(); ++i) {
                PlayerCommand golfer;
                golfer.Select(0, i);
                golfer.PickupBall();
            }
            game.FinishHole();
        }
        game.EndGame();
        for (int i = 0; i < game.GetNumPlayers(); ++i)
            strokes += game.GetPlayer(i)->GetAdjustedRoundTotal(1);
        benchmark::DoNotOptimize(strokes);
    }
}
BENCHMARK(BM_ComputerRound)->Unit(benchmark::kMillisecond);

} // namespace
