#pragma once
// The benchmarks' round: stroke play on one of our courses, holes 1 to 18, groups of four
// computer golfers, one group per pairing.
#include <string>

#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"

inline void SetUpBenchRound(CGameSettings* settings, int groups, int watchGroup) {
    GUID course{};
    CGUIDUtils::GUIDFromString("{439FAB7F-8287-46C7-BFFA-8760E32E6666}", &course);
    settings->CourseGuid(course);
    settings->FirstHoleNumber(1);
    settings->LastHoleNumber(18);
    settings->WatchGroup(watchGroup);
    for (int pairing = 0; pairing < groups; ++pairing)
        for (int i = 0; i < 4; ++i) {
            auto* ref = new PlayerReference(static_cast<BYTE>(PlayerType_AI));
            ref->GetPlayer()->SetName(("Golfer " + std::to_string(pairing * 4 + i + 1)).c_str());
            ref->GetPlayer()->Pairing(pairing);
            settings->GetSelectedPlayers()->push_back(ref);
        }
}
