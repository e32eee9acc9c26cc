/*
 * Turns a box in the scene into whole-pixel screen bounds by projecting its eight corners through
 * the global renderer and keeping the extremes. One corner that can't be projected gives up the
 * whole box, and an all-zero rectangle then stands for no result.
 */
#include "libs/engine/WorldDraw.h"

#include <algorithm>
#include <cmath>

#include "interfaces/Render3D.h"

namespace engine {

CRect ProjectBox(const APosition& base, float halfWidth, float height) {
    if (!gpRenderer || !std::isfinite(base.x) || !std::isfinite(base.y) || !std::isfinite(base.z) ||
        !std::isfinite(halfWidth) || !std::isfinite(height))
        return CRect(0, 0, 0, 0);
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    // The bits of corner pick the sides: 5 is binary 101, so it takes +halfWidth in x, the base
    // height in y and +halfWidth in z.
    for (int corner = 0; corner < 8; ++corner) {
        const float x = base.x + ((corner & 1) ? halfWidth : -halfWidth);
        const float y = base.y + ((corner & 2) ? height : 0.0f);
        const float z = base.z + ((corner & 4) ? halfWidth : -halfWidth);
        float sx = 0.0f, sy = 0.0f;
        if (!gpRenderer->GlobalToScreen(x, y, z, sx, sy, false))
            return CRect(0, 0, 0, 0);
        // The first corner seeds all four sides; starting from the zeros would stretch the
        // rectangle to the screen origin.
        if (corner == 0) {
            left = right = sx;
            top = bottom = sy;
        } else {
            left = std::min(left, sx);
            right = std::max(right, sx);
            top = std::min(top, sy);
            bottom = std::max(bottom, sy);
        }
    }
    // Rounding outwards keeps the projection inside: 10.2 to 20.1 becomes 10 to 21.
    return CRect(static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                 static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(bottom)));
}

} // namespace engine
