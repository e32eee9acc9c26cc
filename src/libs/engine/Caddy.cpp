/*
 * Advises a golfer on club and shot from the clubs he carries, their nominal yards and his ability
 * factor. ChooseClub measures the way from ball to pin and compares it with each club's
 * GetMaxClubDistance; ChooseShotClub falls back on it when the shot type's own club is not
 * carried. ClubCaddie also notes a shot type with each choice, and ChangeClub stores a carried
 * club in the player.
 */
#include "interfaces/Caddy.h"

#include <cmath>

#include "interfaces/Hole.h"
#include "interfaces/PlayerRecords.h"
#include "libs/engine/Clubs.h"
#include "libs/engine/SwingModel.h"

namespace {

// A professional hits this much further than the golfer's ability gives.
constexpr float ProFactor = 1.15f;

// A golfer whose bag names no club carries them all, as the shot model has it.
bool Carries(const CPlayer* player, int club) {
    // A null player carries nothing, so callers may use m_Player freely once this returns true.
    return player && (player->NumClubs() == 0 || player->ClubExists(club)) && engine::NominalClubYards(club) > 0;
}

// The shot types that have a club of their own.
int ClubOfShotType(int type) {
    switch (type) {
    case ShotType_PowerTee:
        return engine::Club_Driver;
    case ShotType_Bump:
        return engine::Club_PitchingWedge;
    case ShotType_Spin:
        return engine::Club_SandWedge;
    case ShotType_Flop:
        return engine::Club_LobWedge;
    default:
        return -1;
    }
}

} // namespace

Caddy::Caddy(CPlayer* player) : m_Player(player) {}

float Caddy::GetMaxClubPower(int) {
    return 1.0f;
}

int Caddy::GetMaxClubDistance(int club) {
    if (!Carries(m_Player, club))
        return 0;
    float factor = m_Player->GetAbilityFactor();
    if (!std::isfinite(factor) || factor <= 0.0f)
        factor = 1.0f;
    // A club of 150 nominal yards and an ability factor of 0.9 give 135.
    return static_cast<int>(std::lround(engine::NominalClubYards(club) * factor * GetMaxClubPower(club)));
}

// Works from nominal yards and leaves the ability factor out: a longest club of 200 yards gives
// 230.
float Caddy::GetMaxProDistance() {
    int longest = 0;
    for (int club = 0; club < engine::Club_Putter; ++club) {
        if (Carries(m_Player, club) && engine::NominalClubYards(club) > longest)
            longest = engine::NominalClubYards(club);
    }
    return longest * ProFactor;
}

int Caddy::ChooseClub() {
    if (!m_Player)
        return -1;
    const Position* ball = m_Player->GetBallPosition();
    if (ball->OnGreen() && Carries(m_Player, engine::Club_Putter))
        return engine::Club_Putter;
    // Without a hole or a pin this stays 0, so every carried club reaches and the shortest is
    // chosen.
    float yards = 0.0f;
    if (CHole* hole = m_Player->GetCurrentHole()) {
        if (const APosition* pin = hole->PinPosition())
            yards = ball->GetLocation().DistanceFrom(*pin) / engine::InchesPerYard;
    }
    int best = -1;
    int longest = -1;
    for (int club = 0; club < engine::Club_Putter; ++club) {
        int reach = GetMaxClubDistance(club);
        if (reach <= 0)
            continue;
        if (longest < 0 || reach > GetMaxClubDistance(longest))
            longest = club;
        // Takes the shortest club that still reaches. With reaches of 200, 150 and 100, a pin at
        // 140 yards gets the 150 club; at 250 none reaches and the longest is used instead. On a
        // tie the lower club number stays.
        if (reach >= yards && (best < 0 || reach < GetMaxClubDistance(best)))
            best = club;
    }
    if (best < 0)
        best = longest;
    // The loop leaves out the putter, so a bag with nothing else ends here; without a putter
    // either, the result is -1.
    if (best < 0 && Carries(m_Player, engine::Club_Putter))
        best = engine::Club_Putter;
    return best;
}

ShotTypeE Caddy::ChooseShotType(int club) {
    return static_cast<ShotTypeE>(Carries(m_Player, club) ? ShotType_Full : ShotType_None);
}

int Caddy::ChooseShotClub(ShotTypeE type) {
    int club = ClubOfShotType(static_cast<int>(type));
    return Carries(m_Player, club) ? club : ChooseClub();
}

void Caddy::ChangeClub(int club) {
    if (Carries(m_Player, club))
        m_Player->SetLastClub(static_cast<char>(club));
}

ClubCaddie::~ClubCaddie() {}

int ClubCaddie::ChooseClub() {
    int club = Caddy::ChooseClub();
    m_SuggestedShotType = ChooseShotType(club);
    return club;
}

float ProCaddie::GetMaxClubPower(int) {
    return 1.0f;
}

int ProCaddie::GetMaxClubDistance(int club) {
    // A professional's caddie still clubs the golfer by the golfer's own carries: the shots fly
    // those, however strong or weak the golfer.
    return Caddy::GetMaxClubDistance(club);
}

float ProCaddie::GetMaxProDistance() {
    return Caddy::GetMaxProDistance();
}
