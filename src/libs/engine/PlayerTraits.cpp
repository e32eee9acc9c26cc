/*
 * Gives typed access to one player record through m_Traits: each getter reads a field and each
 * setter writes straight into it, with no second copy, so a change is there for the next read.
 * Checks sit where the value is used: club numbers are tested on every access, the tee on writing
 * and the control method on reading.
 */
#include "interfaces/PlayerRecords.h"

#include <bit>

namespace {
// Clubs are kept as 64 bits in two words.
bool ClubInRange(int club) {
    return club >= 0 && club < 64;
}
}

DifficultyLevel PlayerTraitsInterp::GetDifficultyLevel(bool) {
    return static_cast<DifficultyLevel>(m_Traits->m_DifficultyLevel);
}

void PlayerTraitsInterp::SetDifficultyLevel(DifficultyLevel level) {
    m_Traits->m_DifficultyLevel = static_cast<BYTE>(level);
}

DWORD PlayerTraitsInterp::GetSpecialAbility() const {
    return m_Traits->m_SpecialAbility;
}

NATIONALITY PlayerTraitsInterp::GetNationality() const {
    return m_Traits->m_Nationality;
}

tagGolferBody& PlayerTraitsInterp::GetBodyTable() {
    return m_Traits->m_BodyTable;
}

DWORD PlayerTraitsInterp::GetControlMethod(bool) const {
    // A new record, or a file with a value that is no method, swings the default way.
    const DWORD method = m_Traits->m_ControlMethod;
    // SetControlMethod stores whatever it is given, so the choice is made here on reading; the
    // record itself keeps the odd value.
    switch (method) {
    case ControlMethod256:
    case ControlMethod512:
    case ControlMethod1024:
    case ControlMethod2048:
    case ControlMethod4096:
        return method;
    default:
        return DefaultControlMethod;
    }
}

void PlayerTraitsInterp::SetControlMethod(DWORD method) {
    m_Traits->m_ControlMethod = method;
}

bool PlayerTraitsInterp::ClubExists(int club) const {
    if (!ClubInRange(club))
        return false;
    // Club 40 is bit 8 of word 1, as 40 / 32 is 1 and 40 % 32 is 8. The range check has to come
    // first, or the index would leave the two words.
    return (m_Traits->m_Clubs[club / 32] & (1u << (club % 32))) != 0;
}

void PlayerTraitsInterp::MarkClubExists(int club, bool exists) {
    if (!ClubInRange(club))
        return;
    DWORD bit = 1u << (club % 32);
    DWORD word = m_Traits->m_Clubs[club / 32];
    // Only the one bit differs in the word written back, so marking a club twice changes nothing.
    m_Traits->m_Clubs[club / 32] = exists ? (word | bit) : (word & ~bit);
}

int PlayerTraitsInterp::NumClubs() const {
    return std::popcount(m_Traits->m_Clubs[0]) + std::popcount(m_Traits->m_Clubs[1]);
}

int PlayerTraitsInterp::GetChipClub() const {
    return m_Traits->m_ChipClub;
}

void PlayerTraitsInterp::SetChipClub(int club) {
    m_Traits->m_ChipClub = static_cast<BYTE>(club);
}

const char* PlayerTraitsInterp::GetMugShot() const {
    return m_Traits->m_MugShot;
}

void PlayerTraitsInterp::SetMugShot(const char* path) {
    CopyNameToField(m_Traits->m_MugShot, sizeof(m_Traits->m_MugShot), path);
}

void PlayerTraitsInterp::SetName(const char* name) {
    CopyNameToField(m_Traits->m_Name, sizeof(m_Traits->m_Name), name);
}

TeeType PlayerTraitsInterp::GetTee(bool) const {
    return static_cast<TeeType>(m_Traits->m_Tee);
}

void PlayerTraitsInterp::SetRemoteTee(TeeType tee) {
    int value = static_cast<int>(tee);
    // Tested as an int before the narrowing, since 256 would turn into 0 as a byte and pass. A
    // refused tee leaves the former one.
    if (value >= 0 && value <= 4)
        m_Traits->m_Tee = static_cast<BYTE>(value);
}
