#pragma once
// A triangle in a plane: three corners of two 32-bit values each. Construction and destruction
// do nothing; assignment copies the six values.
#include "platform/WinTypes.h"

class CTri2D {
public:
    CTri2D() {}
    CTri2D(const CTri2D&) = default;
    CTri2D& operator=(const CTri2D&) = default;
    ~CTri2D() {}

    float Points[3][2];
};
static_assert(sizeof(CTri2D) == 24);
