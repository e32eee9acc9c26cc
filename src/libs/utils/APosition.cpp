/*
 * Holds the vector helpers of APosition: distances, headings in radians, normalising and copying.
 * The overloads that take a pointer treat null as no difference, giving 0 or leaving the position
 * alone.
 */
#include "interfaces/APosition.h"

#include <cmath>

float APosition::DistanceFrom(const APosition* other) const { return other ? DistanceFrom(*other) : 0.0f; }

float APosition::DistanceFrom(const APosition& other) const {
    float dx = x - other.x, dy = y - other.y, dz = z - other.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float APosition::DistanceFrom(float groundX, float groundZ) const {
    float dx = x - groundX, dz = z - groundZ;
    return std::sqrt(dx * dx + dz * dz);
}

float APosition::DistanceAbove(const APosition* other) const { return other ? y - other->y : 0.0f; }

// The heading is measured from +z towards +x: a target straight along +z gives 0, one along +x
// gives pi/2. Height is ignored.
float APosition::Angle180(const APosition* other) const {
    if (!other)
        return 0.0f;
    return std::atan2(other->x - x, other->z - z);
}

float APosition::Rotate() const { return std::atan2(x, z); }

void APosition::SafeNormalize() {
    float length = std::sqrt(x * x + y * y + z * z);
    // The negated test also catches a NaN length, which a plain length <= 0 would let through.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        x = y = z = 0.0f;
        return;
    }
    x /= length;
    y /= length;
    z /= length;
}

void APosition::UpdatePosition(const APosition* other) {
    if (other)
        *this = *other;
}

void APosition::UpdatePosition(const APosition& other) { *this = other; }

void APosition::UpdatePosition(int nx, int ny, int nz) {
    x = static_cast<float>(nx);
    y = static_cast<float>(ny);
    z = static_cast<float>(nz);
}
