// Helpers the parts of CGolfGame share (GolfGame*.cpp): the swing record's roll scale, a golfer
// restored from a saved game, headings and the watched game.
#pragma once

#include <numbers>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include "interfaces/Caddy.h"
#include "interfaces/AnimationManager.h"
#include "interfaces/Camera.h"
#include "interfaces/Course.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GameManager.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Stats.h"
#include "interfaces/Team.h"
#include "interfaces/TriClickMeter.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/Clubs.h"
#include "libs/engine/EngineState.h"
#include "libs/engine/PlayerAccess.h"
#include "interfaces/AnimationCommand.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "libs/engine/GolfGame.h"
#include "libs/engine/SavedGolfers.h"

namespace engine::golfgame {

// The shot set-up's roll multiplier rides in the engine's own bytes of the swing record, so a
// peer or a replay rolls the ball as the swing did; 0 there (an older record) is no change.
inline void PutSwingRollScale(SWINGINFO_MSG& swing, float scale) {
    std::memcpy(swing.Engine78, &scale, sizeof scale);
}

// Money added up without overflow: a golfer's winnings come from his file and a prize from the
// settings, and neither may make the sum wrap.
inline int AddMoney(int total, int amount) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(total) + amount, INT_MIN, INT_MAX));
}

inline float SwingRollScale(const SWINGINFO_MSG& swing) {
    float scale = 0.0f;
    std::memcpy(&scale, swing.Engine78, sizeof scale);
    return scale == 0.0f ? 1.0f : GolfShotC::Bound(scale);
}



// What a loaded golfer brings to its game, kept across the preparation of the golfer.
struct RestoredGolfer {
    std::unique_ptr<BasePlayer> Base;
    int Running = 1;
    DWORD Flags = 0;
    int Conceded = 0;
    int ConcessionWins = 0;
    std::unique_ptr<StatsRecord> Stats;
    // The last stroke of the hole as the file kept it (From unset: it could not say).
    Position StrokeFrom;
    Position DropPoint;
    int StrokesBefore = 0;

    static RestoredGolfer Take(CPlayer& player) {
        RestoredGolfer saved;
        saved.StrokeFrom = PlayerAccess::SavedStrokeFrom(player);
        saved.DropPoint = PlayerAccess::SavedDropPoint(player);
        saved.StrokesBefore = PlayerAccess::SavedStrokesBefore(player);
        saved.Base = std::make_unique<BasePlayer>(*player.GetBase());
        saved.Running = player.RunningHoleNumber(-1);
        saved.Flags = player.GetBaseFlags().GetMask(0xFFFFFFFFu);
        saved.Conceded = player.GetConcededValues();
        saved.ConcessionWins = player.GetHolesWonWithConcession();
        if (const PlayerStats* stats = player.GetRoundStats(); stats && stats->GetRecord())
            saved.Stats = std::make_unique<StatsRecord>(*stats->GetRecord());
        return saved;
    }
    void Give(CPlayer& player, int mulligansAllowed) const {
        *player.GetBase() = *Base;
        // Never more mulligans than the game allows.
        player.SetMulligansLeft(std::min<int>(Base->m_MulligansLeft, mulligansAllowed));
        player.RunningHoleNumber(Running);
        player.GetBaseFlags().Set(Flags);
        player.SetConcededValues(Conceded);
        player.SetHolesWonWithConcession(ConcessionWins);
        if (Stats && player.GetRoundStats() && player.GetRoundStats()->GetRecord())
            *player.GetRoundStats()->GetRecord() = *Stats;
    }
    // The card's entry of a hole of the round the settings play.
    static int Entry(int hole, int holes72) { return hole <= 18 ? hole + 18 * (std::clamp(holes72, 1, 4) - 1) : hole; }
    // The hole the golfer plays next: his running hole, or the one after once it is on his card.
    int ResumeHole(int holes72) const {
        const int entry = Entry(Running, holes72);
        const bool recorded = entry >= 0 && entry < 73 && Base->m_StrokesEntries[entry] > 0;
        return recorded ? Running + 1 : Running;
    }
};
inline constexpr float MeterDirectionScale = 0.002f; // radians per percent of the meter's direction
inline constexpr DWORD WindChangeMilliseconds = 15000;
inline constexpr int MaxExtraHoles = 18;

inline float NormalizeHeading(float heading) {
    if (!std::isfinite(heading))
        return 0.0f;
    heading = std::fmod(heading, (2.0f * std::numbers::pi_v<float>));
    return heading < 0.0f ? heading + (2.0f * std::numbers::pi_v<float>) : heading;
}

inline HoleStats* HoleStatsOf(CPlayer* player, int hole) {
    return hole >= 1 && hole <= 18 ? static_cast<HoleStats*>(player->GetHoleStats(hole)) : nullptr;
}

// The game the user watches: the pairing of the selected local human with the lowest index,
// else the watch group (negative: nobody watches).
inline int ViewedGameId(CGameSettings* settings) {
    if (!settings)
        return -1;
    int game = settings->WatchGroup();
    PlayerReferenceArray* selected = settings->GetSelectedPlayers();
    for (auto it = selected->rbegin(); it != selected->rend(); ++it) {
        CPlayer* player = *it ? (*it)->GetPlayer() : nullptr;
        if (player && player->IsLocalHuman())
            game = player->Pairing();
    }
    return game;
}

// Whether the golfer plays its own shots on this machine with the computer's choices.
inline bool PlaysByComputer(CPlayer* player) {
    return player->IsAIGolfer() || player->IsAIGroup() || !player->IsLocalHuman();
}


} // namespace engine::golfgame
