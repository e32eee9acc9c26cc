#include "interfaces/Team.h"

#include <algorithm>
#include <climits>

#include "interfaces/PlayerRecords.h"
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

int CTeam::PlayerNumbersValid(int singles, int members, bool teams) {
    long long total = static_cast<long long>(std::max(singles, 0)) + std::max(members, 0);
    total = std::min<long long>(total, MaxGolfers);
    if (teams)
        total -= total % 2;
    return static_cast<int>(total);
}

void CTeam::ResetTeamNumbers() {
    s_LastTeamNumber = 0;
}

void CTeam::SetBallPosition(const Position* position) {
    m_HasBallPosition = position != nullptr;
    m_BallPosition = position ? *position : Position();
}
