#include "interfaces/Position.h"

#include <cmath>

#include "interfaces/Course.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GolfKernel.h"

Position::Position() = default;

Position::Position(const Position* other) {
    if (other)
        *this = *other;
}

Position::Position(const APosition& location) : x(location.x), y(location.y), z(location.z), m_Placed(1) {}

Position::Position(float px, float py, float pz) : x(px), y(py), z(pz), m_Placed(1) {}

bool Position::IsValid() const {
    return m_Placed != 0 && std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

bool Position::IsThis(DWORD mask) const {
    return (m_LieFlags & mask) != 0;
}

void Position::SetAttribute(DWORD mask) {
    m_LieFlags |= mask;
}

void Position::UnsetAttribute(DWORD mask) {
    m_LieFlags &= ~mask;
}

void Position::SetAttributes(DWORD flags) {
    m_LieFlags = flags;
}

DWORD Position::GetLieId() const {
    return m_LieId;
}

float Position::SetElevation() {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CCourseManager* courses = kernel ? kernel->CourseManager() : nullptr;
    CCourse* course = courses ? courses->GetCourse(-1) : nullptr;
    if (course && std::isfinite(x) && std::isfinite(z)) {
        const float height = course->GetTerrainHeight(x, z, 0, static_cast<FlagOp>(0), 0, nullptr, nullptr);
        if (std::isfinite(height))
            y = height;
    }
    return y;
}
