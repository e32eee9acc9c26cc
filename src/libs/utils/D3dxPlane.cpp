// The d3dx plane functions: the plane (a, b, c, d) holds the points where
// a x + b y + c z + d = 0.
#include <cmath>

#include "interfaces/D3dxMath.h"

namespace d3dx {

float D3DXPlaneDot(const D3DXPLANE* p, const D3DXVECTOR4* v) { return p->a * v->x + p->b * v->y + p->c * v->z + p->d * v->w; }
// This is the signed distance from the plane only if (a, b, c) has unit length; otherwise it is
// scaled by that length.
float D3DXPlaneDotCoord(const D3DXPLANE* p, const D3DXVECTOR3* v) { return p->a * v->x + p->b * v->y + p->c * v->z + p->d; }
float D3DXPlaneDotNormal(const D3DXPLANE* p, const D3DXVECTOR3* v) { return p->a * v->x + p->b * v->y + p->c * v->z; }

// d is divided too, so the plane holds the same points as before. A zero normal gives an all-zero
// plane.
D3DXPLANE* D3DXPlaneNormalize(D3DXPLANE* out, const D3DXPLANE* p) {
    const float length = std::sqrt(p->a * p->a + p->b * p->b + p->c * p->c);
    if (length == 0.0f)
        *out = {0.0f, 0.0f, 0.0f, 0.0f};
    else
        *out = {p->a / length, p->b / length, p->c / length, p->d / length};
    return out;
}

// To follow points transformed by a matrix, pass the transposed inverse of that matrix; for a pure
// rotation the two are equal.
D3DXPLANE* D3DXPlaneTransform(D3DXPLANE* out, const D3DXPLANE* p, const D3DXMATRIX* m) {
    const D3DXPLANE r = {
        p->a * m->_11 + p->b * m->_21 + p->c * m->_31 + p->d * m->_41,
        p->a * m->_12 + p->b * m->_22 + p->c * m->_32 + p->d * m->_42,
        p->a * m->_13 + p->b * m->_23 + p->c * m->_33 + p->d * m->_43,
        p->a * m->_14 + p->b * m->_24 + p->c * m->_34 + p->d * m->_44,
    };
    *out = r;
    return out;
}

// Treats v1 and v2 as an endless line: for the plane y = 0 and heights 4 and 2, t is 2, beyond v2.
// A parallel line gives null and leaves out alone, even when it lies in the plane.
D3DXVECTOR3* D3DXPlaneIntersectLine(D3DXVECTOR3* out, const D3DXPLANE* p, const D3DXVECTOR3* v1, const D3DXVECTOR3* v2) {
    D3DXVECTOR3 direction;
    D3DXVec3Subtract(&direction, v2, v1);
    const float along = D3DXPlaneDotNormal(p, &direction);
    if (along == 0.0f)
        return nullptr;
    const float t = -D3DXPlaneDotCoord(p, v1) / along;
    // Copied so that out may be v1.
    const D3DXVECTOR3 start = *v1;
    out->x = start.x + t * direction.x;
    out->y = start.y + t * direction.y;
    out->z = start.z + t * direction.z;
    return out;
}

D3DXPLANE* D3DXPlaneFromPointNormal(D3DXPLANE* out, const D3DXVECTOR3* point, const D3DXVECTOR3* normal) {
    const D3DXPLANE r = {normal->x, normal->y, normal->z, -D3DXVec3Dot(point, normal)};
    *out = r;
    return out;
}

// The order of the points picks the side: (0,0,0), (1,0,0), (0,1,0) give the normal +z, and
// swapping the last two gives -z. Points on one line have no normal.
D3DXPLANE* D3DXPlaneFromPoints(D3DXPLANE* out, const D3DXVECTOR3* v1, const D3DXVECTOR3* v2, const D3DXVECTOR3* v3) {
    D3DXVECTOR3 edge1, edge2, normal;
    D3DXVec3Subtract(&edge1, v2, v1);
    D3DXVec3Subtract(&edge2, v3, v1);
    D3DXVec3Cross(&normal, &edge1, &edge2);
    D3DXVec3Normalize(&normal, &normal);
    return D3DXPlaneFromPointNormal(out, v1, &normal);
}

} // namespace d3dx
