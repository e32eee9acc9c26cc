#include "interfaces/Team.h"

#include <algorithm>
#include <climits>

#include "interfaces/GameSettings.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/PlayerRecords.h"
#include "libs/engine/EngineState.h"
#include "libs/engine/PlayerAccess.h"

namespace {
DWORD s_LastTeamNumber = 0;
}

CTeam::CTeam() : m_TeamNumber(++s_LastTeamNumber) {}

CTeam::~CTeam() {
    for (CPlayer* player : m_Players)
        PlayerAccess::SetTeam(*player, nullptr);
}

void CTeam::AddPlayer(CPlayer* player) {
    if (!player || std::find(m_Players.begin(), m_Players.end(), player) != m_Players.end())
        return;
    if (CTeam* old = player->GetTeam())
        old->RemovePlayer(player);
    m_Players.push_back(player);
    m_Size = static_cast<int>(m_Players.size());
    PlayerAccess::SetTeam(*player, this);
}

void CTeam::RemovePlayer(CPlayer* player) {
    auto found = std::find(m_Players.begin(), m_Players.end(), player);
    if (found == m_Players.end())
        return;
    m_Players.erase(found);
    m_Size = static_cast<int>(m_Players.size());
    PlayerAccess::SetTeam(*player, nullptr);
}

int CTeam::TotalScore() const {
    if (m_Players.empty())
        return 0;
    int best = INT_MAX;
    for (const CPlayer* player : m_Players)
        best = std::min(best, player->TotalScore());
    return best;
}

float CTeam::GetHandicap() const {
    if (m_Players.empty())
        return 0.0f;
    long long sum = 0;
    for (const CPlayer* player : m_Players)
        sum += player->GetHandicap();
    return static_cast<float>(sum) / static_cast<float>(m_Players.size());
}

int CTeam::GetLowestStrokes(int hole, bool current) const {
    int lowest = 0;
    for (const CPlayer* player : m_Players) {
        int strokes = static_cast<int>(player->GetAdjustedStrokes(hole, current));
        if (strokes > 0 && (lowest == 0 || strokes < lowest))
            lowest = strokes;
    }
    return lowest;
}

int CTeam::GetWinnings() const {
    long long sum = 0;
    for (const CPlayer* player : m_Players)
        sum += player->GetWinnings();
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

bool CTeam::HasLocalHuman() const {
    return std::any_of(m_Players.begin(), m_Players.end(), [](const CPlayer* p) { return p->IsLocalHuman(); });
}

// By the current type of play: match play is played in matches of two golfers (type 2) or of
// two sides of two (type 5), as many matches as the field makes; the pairs of the team formats
// need their sides, skins needs two golfers. With whole teams asked for, the golfers of an
// unfinished team are left out; golfers over the last whole match are too many.
int CTeam::PlayerNumbersValid(int singles, int members, bool teams) {
    long long total = static_cast<long long>(std::max(singles, 0)) + std::max(members, 0);
    if (total == 0)
        return 0;
    int teamSize = 2;
    int least = 1;
    int most = MaxGolfers;
    int match = 1;
    const engine::EngineState* state = EngineAccess::State(CGolfKernel::GetKernel());
    if (state) {
        const CGameSettings& settings = state->GameSettings;
        teamSize = settings.TypeOfPlayTeamSize();
        switch (settings.TypeOfPlay()) {
        case TypeOfPlay_2:
            least = match = 2;
            break;
        case TypeOfPlay_5:
            least = match = 4;
            break;
        case TypeOfPlay_Skins:
            least = 2;
            break;
        default:
            if (teamSize > 1)
                least = 2 * teamSize;
            break;
        }
    }
    if (total > most)
        return most == MaxGolfers ? MaxGolfers : -10 - most;
    if (teams && teamSize > 1)
        total -= total % teamSize;
    if (total < least)
        return -least;
    // The golfers must fill whole matches: those over the last whole match are too many.
    if (match > 1 && total % match != 0)
        return -10 - static_cast<int>(total - total % match);
    return static_cast<int>(total);
}

void CTeam::ResetTeamNumbers() {
    s_LastTeamNumber = 0;
}

void CTeam::SetBallPosition(const Position* position) {
    m_HasBallPosition = position != nullptr;
    m_BallPosition = position ? *position : Position();
}
