// A computer-only field plays an 18-hole round through the engine alone: games, holes,
// swings, flights and scores, without any shell. Run at 4 and at 144 golfers; the cost per
// golfer-hole (the "golfer_hole" counter, in seconds) should not grow with the field.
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

// The kernel, the course and the field's golfers, made once.
struct RoundSetup {
    explicit RoundSetup(int groups) {
        platform::UseVirtualClock(true, 0);
        kernel = std::make_unique<CGolfKernel>();
        CSystemCommand system;
        settings = system.GetGameSettings();
        SetUpBenchRound(settings, groups, -1);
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
    const int golfers = static_cast<int>(state.range(0));
    RoundSetup setup(golfers / 4);
    unsigned seed = 1;
    for (auto _ : state) {
        randomize(seed++);
        int strokes = 0;
        // One game a group, each played out in turn, as a round of the field plays them.
        for (int group = 0; group < golfers / 4; ++group) {
            CGameCommand game;
            game.Create(static_cast<DWORD>(group));
            if (!game.StartGame()) {
                state.SkipWithError("the course did not load");
                return;
            }
            while (!game.IsEndOfRound()) {
                game.StartHole();
                for (int i = 0; i < game.GetNumPlayers(); ++i) {
                    PlayerCommand golfer;
                    golfer.Select(group, i);
                    golfer.PickupBall();
                }
                game.FinishHole();
            }
            game.EndGame();
            for (int i = 0; i < game.GetNumPlayers(); ++i)
                strokes += game.GetPlayer(i)->GetAdjustedRoundTotal(1);
        }
        benchmark::DoNotOptimize(strokes);
    }
    // Seconds of processor time per golfer and hole.
    state.counters["golfer_hole"] = benchmark::Counter(static_cast<double>(golfers) * 18.0,
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComputerRound)->Arg(4)->Arg(144)->Unit(benchmark::kMillisecond);

} // namespace
