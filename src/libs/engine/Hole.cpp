/*
 * Keeps the tees, the pin places and the rectangles of ground of one golf hole and answers
 * questions about them. Tees, pins and areas are added first; a pin can only be chosen once it is
 * in the list. The yardage runs from a tee that was set to the chosen pin, while the hazard test
 * and the move to the fairway search the rectangles. A missing tee, pin or position gives null,
 * zero or false.
 */
#include "interfaces/Hole.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr DWORD HazardLies = Lie_InWater | Lie_InBunker | Lie_InHazard | Lie_OutOfBounds;
constexpr DWORD HoleGroundLies = Lie_InFairway | Lie_InRough | Lie_InBunker | Lie_InWater | Lie_InHazard |
                             Lie_OutOfBounds | Lie_OnFringe | Lie_InWeedRough;

bool Inside(const HoleArea& area, float x, float z) {
    return x >= area.MinX && x <= area.MaxX && z >= area.MinZ && z <= area.MaxZ;
}

// Gives -1 for a value outside the tees; callers must test for it before indexing.
int TeeIndex(TeeType tee) {
    int value = static_cast<int>(tee);
    return value >= 0 && value < CHole::NumTees ? value : -1;
}

} // namespace

CHole::CHole() = default;

CHole::CHole(int holeNumber, unsigned par, unsigned handicap)
    : m_Par(par), m_HoleNumber(holeNumber), m_LoadNumber(holeNumber), m_Handicap(handicap) {}

void CHole::SetPin(unsigned pin) {
    if (pin >= m_Pins.size())
        return;
    m_PinNumber = pin;
    m_PinInHole = true;
}

void CHole::PinPlacement() {
    if (m_Pins.empty())
        return;
    // Every place in turn, so that rounds in a row never share a pin.
    DWORD next = m_PinPlan.empty() ? 0 : (m_PinPlan.back() + 1) % static_cast<DWORD>(m_Pins.size());
    // The last entry of the plan alone decides the next: three pins go 0, 1, 2, 0. A direct SetPin
    // is not recorded and does not change the turn.
    m_PinPlan.push_back(next);
    SetPin(next);
}

const APosition* CHole::PinPosition() const {
    return m_PinNumber < m_Pins.size() ? &m_Pins[m_PinNumber] : nullptr;
}

const APosition* CHole::TeePosition(TeeType tee) const {
    int index = TeeIndex(tee);
    return index >= 0 && m_HasTee[index] ? &m_Tees[index] : nullptr;
}

unsigned CHole::TotalYards(TeeType tee) const {
    const APosition* from = TeePosition(tee);
    const APosition* to = PinPosition();
    if (!from || !to)
        return 0;
    float yards = from->DistanceFrom(to->x, to->z) / 36.0f;
    return std::isfinite(yards) ? static_cast<unsigned>(std::lround(yards)) : 0u;
}

bool CHole::CheckHazard(const Position* position) const {
    if (!position)
        return false;
    if (position->IsThis(HazardLies))
        return true;
    return std::any_of(m_Areas.begin(), m_Areas.end(), [&](const HoleArea& area) {
        return (area.Lie & HazardLies) && Inside(area, position->x, position->z);
    });
}

Position CHole::MovePositionToFairway(Position position) const {
    const HoleArea* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    float bestX = position.x;
    float bestZ = position.z;
    for (const HoleArea& area : m_Areas) {
        if (!(area.Lie & Lie_InFairway))
            continue;
        // Clamping gives the rectangle's nearest point: x = 120 against 0 to 100 becomes 100, and
        // a point already inside stays at distance 0. On equal distances the first area wins.
        float x = std::clamp(position.x, area.MinX, area.MaxX);
        float z = std::clamp(position.z, area.MinZ, area.MaxZ);
        float d = (x - position.x) * (x - position.x) + (z - position.z) * (z - position.z);
        if (d < best) {
            best = d;
            nearest = &area;
            bestX = x;
            bestZ = z;
        }
    }
    if (!nearest)
        return position;
    position.x = bestX;
    position.z = bestZ;
    // The old ground lies go first, or the ball would be in the rough and on the fairway at once.
    // Its height is left as it was.
    position.UnsetAttribute(HoleGroundLies);
    position.SetAttribute(Lie_InFairway);
    return position;
}

void CHole::SetTeePosition(TeeType tee, const APosition& position) {
    int index = TeeIndex(tee);
    if (index < 0)
        return;
    m_Tees[index] = position;
    m_HasTee[index] = true;
}

void CHole::AddPinPosition(const APosition& position) {
    m_Pins.push_back(position);
    m_NumPins = static_cast<DWORD>(m_Pins.size());
}

void CHole::AddArea(const HoleArea& area) {
    m_Areas.push_back(area);
}

void CHole::ReadHoleInfo(unsigned) {}
