#include "interfaces/PlayerReference.h"

#include <algorithm>
#include <string>
#include <vector>

#include "libs/engine/PlayerKinds.h"
#include "platform/Strings.h"

PlayerReference::PlayerReference(BYTE type) {
    Hold(CreatePlayerOfType(type));
}

PlayerReference::PlayerReference(CPlayer* player) {
    Hold(player);
}

PlayerReference::~PlayerReference() {
    Hold(nullptr);
}

void PlayerReference::Hold(CPlayer* player) {
    // Count the new golfer first, so that holding the golfer already held keeps it alive.
    if (player)
        ++player->m_References;
    CPlayer* old = m_Player;
    m_Player = player;
    if (old && --old->m_References <= 0)
        delete old;
}

bool PlayerReference::operator==(const PlayerReference& other) const {
    return m_Player == other.m_Player;
}

bool PlayerReference::IsRemote() const {
    return m_Player && m_Player->IsRemote();
}

void PlayerReference::ChangeTo(BYTE type) {
    CPlayer* current = m_Player;
    if (!current || current->GetPlayerType() == type)
        return;
    BYTE kind = current->GetPlayerType();
    if (kind != PlayerType_Human && kind != PlayerType_AI && kind != PlayerType_Career)
        return;

    // The golfers this one replaced, one of each kind at most, most recent first.
    std::vector<CPlayer*> chain;
    for (CPlayer* p = current; p; p = p->m_Replaced)
        chain.push_back(p);
    auto found = std::find_if(chain.begin() + 1, chain.end(), [type](CPlayer* p) { return p->GetPlayerType() == type; });
    CPlayer* next = found != chain.end() ? *found : CreatePlayerOfType(type);
    if (!next)
        return;
    if (found != chain.end())
        chain.erase(found);

    // Hold every golfer while the links are remade: the new one first, then the others.
    ++next->m_References;
    for (CPlayer* p : chain)
        ++p->m_References;
    for (CPlayer* p : chain) {
        if (p->m_Replaced) {
            --p->m_Replaced->m_References;
            p->m_Replaced = nullptr;
        }
    }
    if (next->m_Replaced) {
        --next->m_Replaced->m_References;
        next->m_Replaced = nullptr;
    }
    chain.insert(chain.begin(), next);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        chain[i]->m_Replaced = chain[i + 1];
        ++chain[i + 1]->m_References;
    }

    // The golfer keeps its traits, positions and scores across the change.
    *next->GetBase() = *current->GetBase();
    Hold(next);
    for (CPlayer* p : chain) {
        if (--p->m_References <= 0)
            delete p;
    }
}

void PlayerReference::ChangeToComputer() {
    ChangeTo(PlayerType_AI);
}

void PlayerReference::ChangeToHuman() {
    ChangeTo(PlayerType_Human);
}

void PlayerReference::ChangeToCareer() {
    ChangeTo(PlayerType_Career);
}

namespace {
template <class Less>
void SortPlayers(PlayerReferenceArray* players, Less less) {
    if (!players)
        return;
    std::stable_sort(players->begin(), players->end(), [&](const PlayerReference* a, const PlayerReference* b) {
        const CPlayer* pa = a ? a->GetPlayer() : nullptr;
        const CPlayer* pb = b ? b->GetPlayer() : nullptr;
        if (!pa || !pb)
            return pa != nullptr && pb == nullptr;
        return less(*pa, *pb);
    });
}
}

void PlayerReference::SortByName(PlayerReferenceArray* players) {
    SortPlayers(players, [](const CPlayer& a, const CPlayer& b) { return CompareNoCase(a.GetName(), b.GetName()) < 0; });
}

void PlayerReference::SortByAlias(PlayerReferenceArray* players) {
    SortPlayers(players, [](const CPlayer& a, const CPlayer& b) { return CompareNoCase(a.GetAlias(), b.GetAlias()) < 0; });
}

void PlayerReference::SortByScores(PlayerReferenceArray* players) {
    SortPlayers(players, [](const CPlayer& a, const CPlayer& b) { return a.TotalScore() < b.TotalScore(); });
}

void PlayerReference::SortByHandicap(PlayerReferenceArray* players) {
    SortPlayers(players, [](const CPlayer& a, const CPlayer& b) { return a.GetHandicap() < b.GetHandicap(); });
}

void PlayerReference::SortByPairing(PlayerReferenceArray* players) {
    SortPlayers(players, [](const CPlayer& a, const CPlayer& b) { return a.Pairing() < b.Pairing(); });
}
