#pragma once
// A position of three floats: screen positions of 2D frames and world positions of balls,
// golfers and cameras. In the world y is the height and (x, z) the ground plane; angles are
// in radians, measured in the ground plane from +z toward +x (a heading). Member arithmetic
// is the utilities library's (libs/utils).

class APosition {
public:
    APosition() = default;
    APosition(int x, int y, int z) : x(static_cast<float>(x)), y(static_cast<float>(y)), z(static_cast<float>(z)) {}
    APosition(int x, int y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}
    APosition(float x, float y) : x(x), y(y) {}
    APosition(float x, float y, float z) : x(x), y(y), z(z) {}
    explicit APosition(const APosition* other) {
        if (other)
            *this = *other;
    }
    APosition(const APosition&) = default;
    APosition& operator=(const APosition&) = default;

    // Straight-line distance (0 for a null position).
    float DistanceFrom(const APosition* other) const;
    float DistanceFrom(const APosition& other) const;
    // Distance in the ground plane from the point (groundX, groundZ).
    float DistanceFrom(float groundX, float groundZ) const;
    // Signed height of this position above the other (negative when below).
    float DistanceAbove(const APosition* other) const;
    // The heading (-pi to pi) of the direction from this position toward the other.
    float Angle180(const APosition* other) const;
    // The heading (-pi to pi) of this position taken as a direction.
    float Rotate() const;
    // Scales to length 1; the zero vector stays zero.
    void SafeNormalize();
    void UpdatePosition(const APosition* other);
    void UpdatePosition(const APosition& other);
    void UpdatePosition(int nx, int ny, int nz);
    bool operator==(const APosition& other) const { return x == other.x && y == other.y && z == other.z; }
    bool operator!=(const APosition& other) const { return !(*this == other); }

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
static_assert(sizeof(APosition) == 12);
