// A computer-only foursome plays an 18-hole round through the engine alone: games, holes,
// swings, flights and scores, without any shell.
#include <benchmark/benchmark.h>

#include <memory>

#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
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
        GUID course{};
        CGUIDUtils::GUIDFromString("{439FAB7F-8287-46C7-BFFA-8760E32E6666}", &course);
        settings->CourseGuid(course);
        settings->FirstHoleNumber(1);
        settings->LastHoleNumber(18);
        settings->WatchGroup(-1);
        for (const char* name : {"Ash", "Birch", "Cedar", "Douglas"}) {
            auto* ref = new PlayerReference(static_cast<BYTE>(PlayerType_AI));
            ref->GetPlayer()->SetName(name);
            ref->GetPlayer()->Pairing(0);
            settings->GetSelectedPlayers()->push_back(ref);
        }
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
