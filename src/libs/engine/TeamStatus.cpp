// The team status query of the results: a side whose golfers have all quit or left.
#include "interfaces/PlayerRecords.h"
#include "interfaces/Team.h"

bool CTeam::IsOutOfGame() const {
    if (m_Players.empty())
        return false;
    for (const CPlayer* golfer : m_Players)
        if (golfer && !golfer->IsQuitter() && !golfer->GoneFromGame())
            return false;
    return true;
}
