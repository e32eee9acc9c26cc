/*
 * Builds a fixed eighteen-hole game in memory and saves it, setting the shared list of round shots
 * aside during the save.
 */
#include "libs/engine/BenchmarkGame.h"

#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"
#include "libs/engine/SavedGolfers.h"

namespace engine {

bool WriteBenchmarkGame(const std::string& path) {
    CGameSettings game;
    GUID course{};
    CGUIDUtils::GUIDFromString("{439FAB7F-8287-46C7-BFFA-8760E32E6666}", &course);
    game.CourseGuid(course);
    game.FirstHoleNumber(1);
    game.LastHoleNumber(18);
    game.WatchGroup(0);
    auto* golfer = new PlayerReference(static_cast<BYTE>(PlayerType_AI));
    golfer->GetPlayer()->SetName("Benchmark");
    golfer->GetPlayer()->Pairing(0);
    game.GetSelectedPlayers()->push_back(golfer);
    // The benchmark starts its round afresh: no shots of a running round go with it.
    std::vector<RoundShot> running;
    running.swap(RoundShots());
    const bool saved = game.SaveToFile(path.c_str(), true);
    // The running round gets its shots back whether or not the save succeeded; returning before
    // this swap would lose them with the local vector.
    running.swap(RoundShots());
    return saved;
}

} // namespace engine
