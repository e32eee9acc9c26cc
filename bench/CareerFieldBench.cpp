// A career event nobody plays: a whole field simulated for four rounds with the engine's shot
// model, as the career calendar simulates the events the golfer skips.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "interfaces/CareerCommand.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfKernel.h"
#include "libs/engine/CareerKernel.h"
#include "platform/Clock.h"
#include "support/FixedIterations.h"

namespace {

void BM_SimulateCareerEvent(benchmark::State& state) {
    platform::UseVirtualClock(true, 0);
    auto kernel = std::make_unique<CGolfKernel>();
    engine::CareerData& career = *kernel->CareerManager()->Career(0);
    career.Name = "Benchmark Tour";
    career.Valid = true;
    const int field = static_cast<int>(state.range(0));
    for (int i = 0; i < field; ++i) {
        engine::CareerGolfer golfer;
        golfer.Name = "Golfer " + std::to_string(i);
        golfer.Attributes = static_cast<std::uint32_t>(40 + (i * 7) % 61);
        career.Players.push_back(golfer);
    }
    engine::CareerEvent event;
    event.Name = "Benchmark Open";
    event.Year = 2007;
    for (int r = 0; r < 4; ++r) {
        engine::CareerRound round;
        CGUIDUtils::GUIDFromString("{439FAB7F-8287-46C7-BFFA-8760E32E6666}", &round.Course);
        round.NumHoles = NumHoles_18;
        event.Rounds.push_back(round);
    }
    career.Events.push_back(event);
    int rounds = 0;
    for (auto _ : state) {
        career.Events[0] = event; // a fresh, unplayed event each time
        CareerCommand command(0);
        command.SelectEvent(0);
        benchmark::DoNotOptimize(command.EventFinishSimulated());
        rounds += field * 4;
    }
    state.counters["rounds"] = benchmark::Counter(rounds, benchmark::Counter::kIsRate);
    kernel.reset();
    platform::UseVirtualClock(false);
}
// A full field and a field twice that size, four rounds each.
BENCHMARK(BM_SimulateCareerEvent)->Arg(72)->Arg(144)->Apply(vxbench::FixedIterations)->Unit(benchmark::kMillisecond);

} // namespace
