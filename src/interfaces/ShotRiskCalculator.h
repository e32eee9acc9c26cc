#pragma once
// The engine's rating of the risk of a golfer's coming shot, each from 0 (safe) to 1:
//   LieRisk from the lie of the ball: in the hole, on the tee or the green 0; fairway 0.1;
//     fringe 0.15; rough 0.4; weed rough 0.65; bunker 0.7; hazard 0.8; water, out of bounds,
//     lost or unplayable 1; a position without a lie 0.2.
//   ClubRisk from the club the golfer holds (his last club; the chipping variants 21 to 32 and
//     33 to 44 count as clubs 8 to 19): the putter (20) 0, club c of 0 to 19 0.7 x (20 - c) / 20
//     (the driver 0.7, a wedge of 19 0.035); any other number 0.
//   ShotRisk both together: 1 - (1 - LieRisk) x (1 - ClubRisk).
// Without a golfer every rating is 0.
#include <vector>

#include "interfaces/Position.h"

class CPlayer;

class ShotRiskCalculator {
public:
    explicit ShotRiskCalculator(CPlayer* player);
    ShotRiskCalculator(const ShotRiskCalculator&) = default;
    ShotRiskCalculator& operator=(const ShotRiskCalculator&) = default;
    ~ShotRiskCalculator();

    float ShotRisk();
    float LieRisk();
    float ClubRisk();

    // The ratings for a lie and a club, as above.
    static float LieRiskOf(const Position& ball);
    static float ClubRiskOf(int club);

private:
    struct Entry {
        float Values[4];
    };
    DWORD m_Valid = 0;           // 1 when a golfer was given
    Position m_Ball;             // the ball's position
    DWORD m_Club = 0;
    DWORD m_Lie = 0;
    DWORD m_Reserved[2] = {};
    std::vector<Entry> m_Entries;
    std::vector<Position> m_Positions;
};
