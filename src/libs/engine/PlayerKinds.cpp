#include "libs/engine/PlayerKinds.h"

namespace {
bool LessonBit(LESSONTYPE type, DWORD& bit) {
    int value = static_cast<int>(type);
    if (value < 0 || value >= 32)
        return false;
    bit = 1u << value;
    return true;
}
}

HumanPlayer::HumanPlayer() = default;
HumanPlayer::~HumanPlayer() = default;

CareerPlayer::CareerPlayer() = default;
CareerPlayer::~CareerPlayer() = default;

bool CareerPlayer::IsPinchHitter() {
    return m_PinchHitter;
}

TourStatus CareerPlayer::GetTourStatus() {
    return static_cast<TourStatus>(m_CareerRecord.Status);
}

void CareerPlayer::SetTourStatus(TourStatus status) {
    m_CareerRecord.Status = static_cast<DWORD>(status);
}

CareerLevel CareerPlayer::GetLevel() {
    return static_cast<CareerLevel>(m_CareerRecord.Level);
}

void CareerPlayer::SetLevel(CareerLevel level) {
    m_CareerRecord.Level = static_cast<DWORD>(level);
}

bool CareerPlayer::HasShotType(LESSONTYPE type) const {
    DWORD bit = 0;
    return LessonBit(type, bit) && (m_CareerRecord.ShotTypes & bit) != 0;
}

bool CareerPlayer::HasShotType(LESSONTYPE type, bool grant) {
    DWORD bit = 0;
    if (!LessonBit(type, bit))
        return false;
    if (grant)
        m_CareerRecord.ShotTypes |= bit;
    return (m_CareerRecord.ShotTypes & bit) != 0;
}

AIGolfer::AIGolfer() = default;
AIGolfer::~AIGolfer() = default;

void AIGolfer::SetGroup(const char* group) {
    CopyNameToField(m_Group, sizeof(m_Group), group);
}

AIGroup::AIGroup(bool remote) : m_Remote(remote) {}

AIGroup::~AIGroup() {
    for (PlayerReference* member : m_GroupList)
        delete member;
}

CPlayer* CreatePlayerOfType(BYTE type) {
    switch (type) {
    case PlayerType_Human:
        return new HumanPlayer();
    case PlayerType_AI:
        return new AIGolfer();
    case PlayerType_AIGroup:
        return new AIGroup(false);
    case PlayerType_Career:
        return new CareerPlayer();
    case PlayerType_RemoteHuman:
        return new RemoteHumanPlayer();
    case PlayerType_RemoteAI:
        return new RemoteAIGolfer();
    case PlayerType_RemoteAIGroup:
        return new AIGroup(true);
    default:
        return nullptr;
    }
}
