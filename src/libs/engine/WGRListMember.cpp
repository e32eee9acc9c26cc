/*
 * Keeps a ranking entry's points as whole hundredths beside its number of events and derives the
 * average from both, while a cup entry ranks by the total alone.
 */
#include "interfaces/WGRListMember.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "interfaces/PlayerRecords.h"

WGRListMember::WGRListMember() = default;

WGRListMember::WGRListMember(const char* name, float points, int events) {
    CopyNameToField(m_Name, sizeof(m_Name), name);
    // 12.34 points are stored as 1234. The clamp comes before the cast because a float outside
    // DWORD's range has no defined result.
    float hundredths = std::isfinite(points) ? std::round(points * 100.0f) : 0.0f;
    m_Points = static_cast<DWORD>(std::clamp(hundredths, 0.0f, 4.0e9f));
    m_NumEvents = static_cast<DWORD>(std::max(events, 0));
}

WGRListMember& WGRListMember::operator=(const WGRListMember& other) {
    if (this != &other) {
        std::memcpy(m_Name, other.m_Name, sizeof(m_Name));
        m_Points = other.m_Points;
        m_NumEvents = other.m_NumEvents;
    }
    return *this;
}

WGRListMember::~WGRListMember() {}

float WGRListMember::GetTotalPoints() const {
    return static_cast<float>(m_Points) / 100.0f;
}

float WGRListMember::GetPoints() const {
    // With fewer events than MinDivisor the total is still divided by MinDivisor, which holds down
    // an average built on few events.
    return GetTotalPoints() / static_cast<float>(std::max<DWORD>(m_NumEvents, MinDivisor));
}

int WGRListMember::GetNumEvents() const {
    return static_cast<int>(m_NumEvents);
}

CupListMember::~CupListMember() {}

float CupListMember::GetPoints() const {
    return GetTotalPoints();
}
