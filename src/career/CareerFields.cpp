// The fields of the two-sided events: the cup sides by nationality and the match-play bracket.
#include <algorithm>
#include <cstring>

#include "career/CareerGameSetup.h"
#include "platform/Strings.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/UtilFunctions.h"

namespace careerfields {

// A null name matches nothing, not even another null.
bool SameFieldName(const char* a, const char* b) {
    return a && b && CompareNoCase(a, b) == 0;
}

// Takes the golfer of that name out of the list; null when none.
PlayerReference* TakeByName(PlayerReferenceArray& list, const char* name) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it && (*it)->GetPlayer() && SameFieldName((*it)->GetPlayer()->GetName(), name)) {
            PlayerReference* ref = *it;
            // The erase invalidates the iterator, so the function must leave right after it. From
            // here the caller owns the golfer and has to put it in another list or delete it.
            list.erase(it);
            return ref;
        }
    }
    return nullptr;
}

// Moves a random golfer of the list to the selection; nothing from an empty list.
void MoveRandom(PlayerReferenceArray& from, PlayerReferenceArray& to) {
    if (from.empty())
        return;
    const std::size_t pick = static_cast<std::size_t>(random(static_cast<int>(from.size())));
    to.push_back(from[pick]);
    // The pointer now sits in one list only, so a later DeleteAll on the source cannot free a
    // golfer who was selected.
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(pick));
}

} // namespace careerfields

using namespace careerfields;

void CareerGameSetup::SetupCupPlayers(bool simulate) {
    PlayerReferenceArray pool, a1, a2, b1, b2;
    OpenGroupList(pool, m_Event->EventOpponents(0));
    GetCupTeammates(a1, a2, pool, simulate);
    GetCupOpponents(b1, b2, pool);
    CGameSettings* settings = Settings();
    PlayerReferenceArray* selection = settings->GetSelectedPlayers();
    // Teams count at least one golfer. With 0 the fill loop below would add nobody and never end.
    const int team = std::max(1, settings->TypeOfPlayTeamSize());
    // In a played round LaunchCareerEvent has already put the player in the selection. The
    // player's group then needs team - 1 partners and a full team of opponents, drawn while the
    // lists hold licensed golfers only. With teams of two this gives player, partner, opponent,
    // opponent.
    if (!simulate) {
        for (int i = 0; i < team - 1; ++i)
            MoveRandom(a1, *selection);
        for (int i = 0; i < team; ++i)
            MoveRandom(b1, *selection);
    }
    // The other golfers join only now, for the groups behind the player's. Clearing a2 and b2
    // leaves each pointer in a single list, so it is freed once.
    a1.insert(a1.end(), a2.begin(), a2.end());
    a2.clear();
    b1.insert(b1.end(), b2.begin(), b2.end());
    b2.clear();
    // The number covers both sides. With 24 and teams of two, a simulated round takes six passes
    // of four golfers; a played one starts from four and takes five. An unknown format or round
    // gives 0, and the loop adds nobody.
    const int field = GetNumCupPlayers(static_cast<int>(m_Event->EventFormat()), m_Event->EventCurrentRound());
    while (static_cast<int>(selection->size()) < field && static_cast<int>(a1.size()) >= team &&
           static_cast<int>(b1.size()) >= team) {
        for (int i = 0; i < team; ++i)
            MoveRandom(a1, *selection);
        for (int i = 0; i < team; ++i)
            MoveRandom(b1, *selection);
    }
    DeleteAll(a1);
    DeleteAll(b1);
    DeleteAll(pool);
}

// Walks the cup standings in their order and takes the golfers the pool holds. A name missing from
// the pool uses up no place.
void CareerGameSetup::GetCupTeammates(PlayerReferenceArray& licensed, PlayerReferenceArray& others,
                                      PlayerReferenceArray& pool, bool simulate) {
    const int nationality = m_Golfer ? static_cast<int>(m_Golfer->GetNationality()) : 0;
    CupPointList standings;
    m_Event->ComputeCupPointList(standings, m_Event->EventDateMonth(), m_Event->EventDateDay(),
                                 m_Event->EventDateYear(), static_cast<NATIONALITY>(nationality));
    // A full side has 12 golfers. In a played round the player is one of them, which leaves 11
    // places; the player's name is skipped in both cases.
    const int limit = simulate ? 12 : 11;
    int taken = 0;
    for (const CupListMember& entry : standings) {
        if (taken >= limit)
            break;
        const char* name = entry.GetPlayerName();
        if (SameFieldName(name, GolferName()))
            continue;
        if (PlayerReference* ref = TakeByName(pool, name)) {
            (PlayerReference::IsLicensedProName(name) ? licensed : others).push_back(ref);
            ++taken;
        }
    }
}

void CareerGameSetup::GetCupOpponents(PlayerReferenceArray& licensed, PlayerReferenceArray& others,
                                      PlayerReferenceArray& pool) {
    const int nationality = m_Golfer ? static_cast<int>(m_Golfer->GetNationality()) : 0;
    CupPointList standings;
    // Asks for the other side's standings: nationality 0 faces 1, and every other nationality
    // faces 0.
    m_Event->ComputeCupPointList(standings, m_Event->EventDateMonth(), m_Event->EventDateDay(),
                                 m_Event->EventDateYear(), static_cast<NATIONALITY>(nationality == 0 ? 1 : 0));
    int looked = 0;
    for (const CupListMember& entry : standings) {
        // All three conditions must hold before the search stops early, so at least 50 names are
        // looked at if the standings have that many, and more than 12 golfers can be collected.
        if (licensed.size() >= 6 && others.size() >= 6 && looked >= 50)
            break;
        ++looked;
        const char* name = entry.GetPlayerName();
        if (SameFieldName(name, GolferName()))
            continue;
        if (PlayerReference* ref = TakeByName(pool, name))
            (PlayerReference::IsLicensedProName(name) ? licensed : others).push_back(ref);
    }
    // Cuts the side to 12 from the back of the unlicensed list, where the last ones taken from the
    // standings are. Seven licensed and nine others make 16, so four others are deleted. Licensed
    // golfers stay even if they alone exceed 12.
    while (licensed.size() + others.size() > 12 && !others.empty()) {
        delete others.back();
        others.pop_back();
    }
}

void CareerGameSetup::SetupMatchChampPlayers(bool simulate) {
    if (m_Event->EventCurrentRound() == 1)
        InitMatchChampList(simulate);
    else
        SetupMatchChampAdvancers(simulate);
}

// The order of the calls counts: seeds are first handed out from the top of the ranking, and only
// the slots left empty then go to other golfers of the group.
void CareerGameSetup::InitMatchChampList(bool simulate) {
    MatchBracket bracket;
    PlayerReferenceArray pool;
    OpenGroupList(pool, m_Event->EventOpponents(0));
    WGRList ranking;
    m_Event->ComputeWGRList(ranking, m_Event->EventDateMonth(), m_Event->EventDateDay(), m_Event->EventDateYear());
    const int seed = AddViewableMatchPlayers(bracket, ranking, &pool, simulate);
    (void)seed;
    AddUnviewableMatchPlayers(bracket, ranking, &pool);
    AddMatchPlayersToSelList(bracket, 16, true, &pool, simulate);
}

// Gives seeds 1, 2, 3 and so on in ranking order to golfers of the pool, who must also be licensed
// in a pro group. Anyone passed over uses no seed. Returns the player's seed, or 0 if none was
// given.
int CareerGameSetup::AddViewableMatchPlayers(MatchBracket& bracket, const WGRList& ranking,
                                             PlayerReferenceArray* pool, bool simulate) {
    const bool pro = PlayerReference::IsProGroupList(m_Event->EventOpponents(0));
    const bool playerTakesPart = !(simulate && m_ExcludePlayer);
    int next = 1;
    int playerSeed = 0;
    for (const WGRListMember& entry : ranking) {
        if (next > 16)
            break;
        const char* name = entry.GetPlayerName();
        if (SameFieldName(name, GolferName())) {
            if (playerTakesPart) {
                playerSeed = next;
                bracket.Set(GetIndexFromSeed(next++), name);
            }
            continue;
        }
        if (InGroupList(name, pool) && (!pro || PlayerReference::IsLicensedProName(name)))
            bracket.Set(GetIndexFromSeed(next++), name);
    }
    if (!simulate) {
        // A player without a seed must still take part in a played round, so seed 16 is given up
        // for them, replacing any golfer who held it.
        if (playerSeed == 0) {
            playerSeed = 16;
            bracket.Set(GetIndexFromSeed(16), GolferName());
        }
        ReorderViewableMatchPlayers(bracket, playerSeed);
    }
    return playerSeed;
}

// Moves seeded golfers from the other half into the gaps of the player's half, so that the gaps
// left for AddUnviewableMatchPlayers lie away from the player where possible.
void CareerGameSetup::ReorderViewableMatchPlayers(MatchBracket& bracket, int playerSeed) {
    const int base = GetIndexFromSeed(playerSeed) < 8 ? 0 : 8;
    // Each pass fills one empty slot or stops: a short field cannot move golfers round for ever.
    for (int pass = 0; pass < 16; ++pass) {
        int empty = -1;
        for (int slot = base; slot < base + 8; ++slot)
            if (bracket.Empty(slot)) {
                empty = slot;
                break;
            }
        if (empty <= 0)
            return;
        bool moved = false;
        // Takes the nearest better seed from the other half. With seeds 1 to 10 filled and the
        // player seeded 3, the first gap is slot 9 (seed 11): seed 10 is already in this half, so
        // seed 9 moves over from slot 3. Slots 11 and 15 then get seeds 8 and 5.
        for (int seed = GetSeedFromIndex(empty) - 1; seed >= 1; --seed) {
            const int from = GetIndexFromSeed(seed);
            if (from >= base && from < base + 8)
                continue; // already in the player's half
            if (!bracket.Empty(from)) {
                bracket.Set(empty, bracket.Names[from]);
                bracket.Set(from, "");
                moved = true;
                break;
            }
        }
        if (!moved)
            return;
    }
}

// Works from seed 1 down, so each slot filled can guide the search for the next. Unlike the first
// pass it asks for no licence, which lets the remaining golfers of a pro group in.
void CareerGameSetup::AddUnviewableMatchPlayers(MatchBracket& bracket, const WGRList& ranking,
                                                PlayerReferenceArray* pool) {
    const int size = static_cast<int>(ranking.size());
    if (size == 0)
        return;
    for (int seed = 1; seed <= 16; ++seed) {
        const int slot = GetIndexFromSeed(seed);
        if (!bracket.Empty(slot))
            continue;
        const char* anchor = nullptr;
        for (int better = seed - 1; better >= 1 && !anchor; --better)
            if (!bracket.Empty(GetIndexFromSeed(better)))
                anchor = bracket.Names[GetIndexFromSeed(better)];
        int at = -1;
        for (int i = 0; anchor && i < size; ++i)
            if (SameFieldName(ranking[static_cast<std::size_t>(i)].GetPlayerName(), anchor)) {
                at = i;
                break;
            }
        int index, step;
        // With no anchor in the ranking, or the anchor in last place, the search runs up from the
        // bottom. Otherwise it starts just below: in a ranking of 40 with the anchor at index 11
        // it tries 12 to 39, then 38 down to 0.
        if (at < 0 || at == size - 1) {
            index = size - 1;
            step = -1;
        } else {
            index = at + 1;
            step = 1;
        }
        // Down to the last entry, then up from the one before it to the top: the search turns
        // once and ends above the first entry, so it never circles when nobody is left.
        while (index >= 0 && index < size) {
            const char* name = ranking[static_cast<std::size_t>(index)].GetPlayerName();
            if (!AlreadyInList(name, bracket) && InGroupList(name, pool) && !SameFieldName(name, GolferName())) {
                bracket.Set(slot, name);
                break;
            }
            index += step;
            if (step > 0 && index >= size) {
                step = -1;
                index = size - 2;
            }
        }
    }
}

void CareerGameSetup::SetupMatchChampAdvancers(bool simulate) {
    MatchBracket bracket;
    // Round results are read by round number, from 1: the match just played is the round before.
    const int previous = m_Event->EventCurrentRound() - 1;
    const int players = m_Event->NumPlayers();
    // The loop moves the event's own player selection, so the current id is kept and put back
    // afterwards.
    const int keep = m_Event->GetPlayerId();
    for (int k = 0; k < players; ++k) {
        m_Event->SelectPlayer(k);
        const int seed = m_Event->PlayerResultsSeed();
        // A positive score in the round before counts as advancing. Seed 0 must be skipped,
        // because GetIndexFromSeed would turn it into slot 0.
        if (seed != 0 && m_Event->PlayerResultsRoundScore(previous) > 0)
            bracket.Set(GetIndexFromSeed(seed), m_Event->PlayerName());
    }
    m_Event->SelectPlayer(keep);
    MatchBracket packed;
    int n = 0;
    // Closing the gaps in slot order makes winners of neighbouring matches meet. If seeds 1, 9, 4
    // and 12 advance from slots 0, 3, 4 and 7, they land in 0 to 3: 1 plays 9 and 4 plays 12.
    for (int slot = 0; slot < 16; ++slot)
        if (!bracket.Empty(slot))
            packed.Set(n++, bracket.Names[slot]);
    PlayerReferenceArray pool;
    OpenGroupList(pool, m_Event->EventOpponents(0));
    AddMatchPlayersToSelList(packed, n, false, &pool, simulate);
}

void CareerGameSetup::AddMatchPlayersToSelList(MatchBracket& bracket, int count, bool seeded,
                                               PlayerReferenceArray* pool, bool simulate) {
    PlayerReferenceArray* selection = Settings()->GetSelectedPlayers();
    PlayerReference* first = selection->empty() ? nullptr : selection->front();
    const char* group = m_Event->EventOpponents(0);
    // Stands in for a name the pool cannot supply, so that each match still has two entries and
    // the pairs after it do not shift.
    const auto placeholder = [&](const char* name) {
        auto* ref = new PlayerReference(static_cast<BYTE>(PlayerType_AI));
        if (CPlayer* player = ref->GetPlayer()) {
            player->SetName(name);
            player->MarkQuitter(true);
            if (auto* golfer = dynamic_cast<AIGolfer*>(player))
                golfer->SetGroup(group ? group : "");
        }
        return ref;
    };
    for (int i = 0; i + 1 < count && i + 1 < 16; i += 2) {
        const char* nameA = bracket.Names[i];
        const char* nameB = bracket.Names[i + 1];
        const int seedA = seeded ? GetSeedFromIndex(i) : 0;
        const int seedB = seeded ? GetSeedFromIndex(i + 1) : 0;
        PlayerReference* a = nullptr;
        PlayerReference* b = nullptr;
        // The player's match must use the reference already at the front of the selection, not a
        // second copy from the group.
        if (!simulate && first) {
            if (SameFieldName(nameA, GolferName()))
                a = first;
            else if (SameFieldName(nameB, GolferName()))
                b = first;
        }
        if (pool) {
            // One walk finds both names. As erase already returns the next position, the iterator
            // advances only when nothing was taken.
            for (auto it = pool->begin(); it != pool->end() && (!a || !b);) {
                CPlayer* player = *it ? (*it)->GetPlayer() : nullptr;
                if (player && !a && nameA[0] && SameFieldName(player->GetName(), nameA)) {
                    a = *it;
                    it = pool->erase(it);
                } else if (player && !b && nameB[0] && SameFieldName(player->GetName(), nameB)) {
                    b = *it;
                    it = pool->erase(it);
                } else {
                    ++it;
                }
            }
        }
        if (simulate && m_ExcludePlayer) {
            for (PlayerReference* ref : {a, b})
                if (ref && ref->GetPlayer() && SameFieldName(ref->GetPlayer()->GetName(), GolferName()))
                    ref->GetPlayer()->MarkQuitter(true);
        }
        if (first && a == first) {
            if (!b)
                b = placeholder(nameB);
            // The opponent goes right behind the player, whichever name of the pair the player
            // was. Pairs added earlier move back by one and stay together.
            selection->insert(selection->begin() + 1, b);
        } else if (first && b == first) {
            if (!a)
                a = placeholder(nameA);
            selection->insert(selection->begin() + 1, a);
        } else {
            if (!a)
                a = placeholder(nameA);
            if (!b)
                b = placeholder(nameB);
            selection->push_back(a);
            selection->push_back(b);
        }
        if (seeded) {
            m_Event->PlayerSetMatchSeed(bracket.Names[i], a->GetPlayer() ? a->GetPlayer()->GetNationality()
                                                                         : static_cast<NATIONALITY>(0), seedA);
            m_Event->PlayerSetMatchSeed(bracket.Names[i + 1], b->GetPlayer() ? b->GetPlayer()->GetNationality()
                                                                             : static_cast<NATIONALITY>(0), seedB);
        }
    }
    // Golfers who were selected have been erased from the pool, so this frees only the rest.
    if (pool)
        DeleteAll(*pool);
}
