// A career year nobody plays: every event of the largest schedule ("ZOR") set up round by round
// with its field from the opponent groups and simulated, as the calendar does with the events a
// golfer jumps over or leaves at the year's end.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <numeric>
#include <vector>

#include "career/CareerGameSetup.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"
#include "libs/engine/CareerKernel.h"
#include "libs/engine/EngineFiles.h"
#include "platform/Clock.h"

namespace {

void BM_SimulateCareerYear(benchmark::State& state) {
    platform::UseVirtualClock(true, 0);
    auto kernel = std::make_unique<CGolfKernel>();
    engine::CareerData schedule;
    // The shipped schedule, in the install folder beside the program (as the engine finds it).
    const std::filesystem::path file = engine::InstallFolder() / "Default Files" / "Career" / "gcfs" / "ZOR.gcf";
    if (!engine::LoadCareerFile(file, schedule) || schedule.Events.empty()) {
        state.SkipWithError(("the ZOR schedule is not at " + file.string()).c_str());
        return;
    }
    PlayerReference golfer(static_cast<BYTE>(PlayerType_Career));
    golfer->SetName("Bench Golfer");
    auto* career = dynamic_cast<CareerPlayer*>(golfer.GetPlayer());
    career->SetTourStatus(static_cast<TourStatus>(4));
    career->SetCurrentDate(1, 1, 2010);
    std::vector<int> events(schedule.Events.size());
    std::iota(events.begin(), events.end(), 0);
    engine::CareerData& data = *kernel->CareerManager()->Career(0);
    std::int64_t rounds = 0;
    for (auto _ : state) {
        data = schedule; // the year unplayed each time
        data.Valid = true;
        CareerCommand command(0);
        CareerGameSetup::SimulateCareerEvents(command, career, events, true);
        for (const engine::CareerEvent& event : data.Events)
            rounds += static_cast<std::int64_t>(event.Rounds.size());
    }
    // Every event finished, with a field: a year that simulated nothing would measure nothing.
    int completed = 0, finishers = 0;
    for (const engine::CareerEvent& event : data.Events) {
        completed += event.Status == TournamentStatus_Completed ? 1 : 0;
        finishers += static_cast<int>(event.Results.size());
    }
    if (completed != static_cast<int>(events.size()) || finishers == 0)
        state.SkipWithError("the year was not simulated");
    state.counters["events"] = static_cast<double>(events.size());
    state.counters["finishers"] = static_cast<double>(finishers);
    state.counters["rounds"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kIsRate);
    CSystemCommand().GetGameSettings()->FlushSelectedPlayers();
    kernel.reset();
    platform::UseVirtualClock(false);
}
BENCHMARK(BM_SimulateCareerYear)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
