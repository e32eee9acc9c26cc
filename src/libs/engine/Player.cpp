#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerRecords.h"

namespace {
// Keeps an owned copy of a swing record in slot; null clears it.
void StoreSwing(SWINGINFO_MSG*& slot, const SWINGINFO_MSG* swing) {
    if (!swing) {
        delete slot;
        slot = nullptr;
    } else if (slot) {
        if (slot != swing)
            *slot = *swing;
    } else {
        slot = new SWINGINFO_MSG(*swing);
    }
}
}

CPlayer::CPlayer() : PlayerTraitsInterp(nullptr) {
    m_Traits = static_cast<PlayerTraits*>(this);
}

CPlayer::~CPlayer() {
    delete m_Swing;
    delete m_LastSwing;
    // The golfer this one replaced goes with it unless a handle still holds it.
    if (m_Replaced && --m_Replaced->m_References <= 0)
        delete m_Replaced;
}

void CPlayer::ResetMMState() {
    m_FoundMM = false;
    m_MMPower = 0.0f;
    m_MMAngle = 0.0f;
    m_FoundRG = false;
    m_RGPower = 0.0f;
    m_RGAngle = 0.0f;
    m_MMTriggered = false;
    m_Primed = false;
    m_MMWentInCup = false;
}

bool CPlayer::IsMale() {
    return m_BodyTable.IsMale();
}

bool CPlayer::AllowDribbleShot() {
    return false;
}

bool CPlayer::AllowMouseFiltering() {
    return false;
}

void CPlayer::SetLastClub(char club) {
    m_LastClub = static_cast<BYTE>(club);
}

int CPlayer::GetHandicap() const {
    return static_cast<int>(m_LocalHandicap);
}

const char* CPlayer::GetAlias() const {
    return m_Alias[0] ? m_Alias : m_Name;
}

int CPlayer::TotalScore() const {
    return m_TotalScore;
}

int CPlayer::GetStrokesThisHole() const {
    return m_StrokesThisHole;
}

int CPlayer::GetLastClub() const {
    return static_cast<int>(m_LastClub);
}

int CPlayer::Pairing() const {
    return static_cast<int>(m_Pairing);
}

void CPlayer::Pairing(int pairing) {
    m_Pairing = static_cast<DWORD>(pairing);
}

int CPlayer::GetLocalHandicap() const {
    return static_cast<int>(m_LocalHandicap);
}

void CPlayer::SetLocalHandicap(int handicap) {
    m_LocalHandicap = static_cast<DWORD>(handicap);
}

void CPlayer::SetMulligansLeft(int mulligans) {
    m_MulligansLeft = static_cast<BYTE>(mulligans);
}

float CPlayer::AimAngle() const {
    return m_AimAngle;
}

const Position* CPlayer::GetPosition() const {
    return &m_Position;
}

const Position* CPlayer::GetBallPosition() const {
    return &m_BallPosition;
}

const Position* CPlayer::GetBodyPosition() const {
    return &m_BodyPosition;
}

void CPlayer::SetSwing(const SWINGINFO_MSG* swing) {
    StoreSwing(m_Swing, swing);
}

void CPlayer::SetLastSwing(const SWINGINFO_MSG* swing) {
    StoreSwing(m_LastSwing, swing);
}
