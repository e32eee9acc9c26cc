// The d3dx colour functions on (r, g, b, a) floats; nothing is clamped.
#include "interfaces/D3dxMath.h"

namespace d3dx {

// The braces build a whole new colour before the assignment, so out may be c itself; the same
// holds for the other functions here.
D3DXCOLOR* D3DXColorNegative(D3DXCOLOR* out, const D3DXCOLOR* c) {
    *out = {1.0f - c->r, 1.0f - c->g, 1.0f - c->b, c->a};
    return out;
}

D3DXCOLOR* D3DXColorAdd(D3DXCOLOR* out, const D3DXCOLOR* c1, const D3DXCOLOR* c2) {
    *out = {c1->r + c2->r, c1->g + c2->g, c1->b + c2->b, c1->a + c2->a};
    return out;
}

D3DXCOLOR* D3DXColorSubtract(D3DXCOLOR* out, const D3DXCOLOR* c1, const D3DXCOLOR* c2) {
    *out = {c1->r - c2->r, c1->g - c2->g, c1->b - c2->b, c1->a - c2->a};
    return out;
}

D3DXCOLOR* D3DXColorModulate(D3DXCOLOR* out, const D3DXCOLOR* c1, const D3DXCOLOR* c2) {
    *out = {c1->r * c2->r, c1->g * c2->g, c1->b * c2->b, c1->a * c2->a};
    return out;
}

D3DXCOLOR* D3DXColorScale(D3DXCOLOR* out, const D3DXCOLOR* c, float s) {
    *out = {c->r * s, c->g * s, c->b * s, c->a * s};
    return out;
}

// s = 0 gives pure grey, 1 the colour unchanged, and above 1 pushes it away from grey. The weights
// add up to 1, so a grey input keeps its value.
D3DXCOLOR* D3DXColorAdjustSaturation(D3DXCOLOR* out, const D3DXCOLOR* c, float s) {
    // The grey level by the luminance weights of red, green and blue.
    const float grey = c->r * 0.2125f + c->g * 0.7154f + c->b * 0.0721f;
    *out = {grey + s * (c->r - grey), grey + s * (c->g - grey), grey + s * (c->b - grey), c->a};
    return out;
}

// Stretches each colour channel about 0.5: with s = 2, 0.75 becomes 1.0 and 0.25 becomes 0. Alpha
// is kept.
D3DXCOLOR* D3DXColorAdjustContrast(D3DXCOLOR* out, const D3DXCOLOR* c, float s) {
    *out = {0.5f + s * (c->r - 0.5f), 0.5f + s * (c->g - 0.5f), 0.5f + s * (c->b - 0.5f), c->a};
    return out;
}

// s outside 0 to 1 extrapolates past c1 or c2.
D3DXCOLOR* D3DXColorLerp(D3DXCOLOR* out, const D3DXCOLOR* c1, const D3DXCOLOR* c2, float s) {
    *out = {c1->r + s * (c2->r - c1->r), c1->g + s * (c2->g - c1->g), c1->b + s * (c2->b - c1->b),
            c1->a + s * (c2->a - c1->a)};
    return out;
}

} // namespace d3dx
