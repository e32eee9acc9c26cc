// The risk of a golfer's coming shot, from the lie of his ball and the club he holds.
#include "interfaces/ShotRiskCalculator.h"

#include <algorithm>

#include "interfaces/PlayerRecords.h"

namespace {

constexpr int kPutter = 20;

// The base club of a chipping variant (21 to 32 and 33 to 44 stand for clubs 8 to 19).
int BaseClub(int club) {
    if (club >= 21 && club <= 32)
        return club - 13;
    if (club >= 33 && club <= 44)
        return club - 25;
    return club;
}

} // namespace

ShotRiskCalculator::ShotRiskCalculator(CPlayer* player) {
    if (!player)
        return;
    // Valid means only that there is a player; without a ball position m_Ball stays as it was
    // constructed.
    m_Valid = 1;
    if (const Position* ball = player->GetBallPosition())
        m_Ball = *ball;
    m_Club = static_cast<DWORD>(player->GetLastClub());
    m_Lie = m_Ball.GetLieId();
}

ShotRiskCalculator::~ShotRiskCalculator() = default;

float ShotRiskCalculator::LieRiskOf(const Position& ball) {
    // The first match decides, so the order matters for a position that answers to more than one
    // lie. One that matches none gets the 0.2 at the end.
    if (ball.IsThis(Lie_InTheHole))
        return 0.0f;
    if (ball.IsThis(Lie_InWater | Lie_OutOfBounds | Lie_Lost | Lie_Unplayable))
        return 1.0f;
    if (ball.IsThis(Lie_InHazard))
        return 0.8f;
    if (ball.IsThis(Lie_InBunker))
        return 0.7f;
    if (ball.IsThis(Lie_InWeedRough))
        return 0.65f;
    if (ball.IsThis(Lie_InRough))
        return 0.4f;
    if (ball.IsThis(Lie_OnFringe))
        return 0.15f;
    if (ball.IsThis(Lie_InFairway))
        return 0.1f;
    if (ball.IsThis(Lie_OnTheTee | Lie_OnTeeBox | Lie_OnGreen))
        return 0.0f;
    return 0.2f;
}

float ShotRiskCalculator::ClubRiskOf(int club) {
    // A chipping variant takes the risk of its base club: 21 becomes 8 and gives 0.7 * 12 / 20 =
    // 0.42. The risk falls as the number rises, from 0.7 at club 0 to 0 at the putter.
    club = BaseClub(club);
    if (club < 0 || club >= kPutter)
        return 0.0f;
    return 0.7f * static_cast<float>(kPutter - club) / static_cast<float>(kPutter);
}

float ShotRiskCalculator::LieRisk() { return m_Valid ? LieRiskOf(m_Ball) : 0.0f; }

float ShotRiskCalculator::ClubRisk() { return m_Valid ? ClubRiskOf(static_cast<int>(m_Club)) : 0.0f; }

float ShotRiskCalculator::ShotRisk() {
    if (!m_Valid)
        return 0.0f;
    const float lie = LieRisk(), club = ClubRisk();
    // Combines the two like independent chances of failing: a bunker's 0.7 with club 10's 0.35
    // gives 1 - 0.3 * 0.65 = 0.805. A lie of 1 gives 1 whatever the club.
    return std::clamp(1.0f - (1.0f - lie) * (1.0f - club), 0.0f, 1.0f);
}
