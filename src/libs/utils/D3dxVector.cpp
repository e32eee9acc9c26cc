// The d3dx vector functions: row vectors of two, three and four floats.
#include <cmath>

#include "interfaces/D3dxMath.h"

namespace d3dx {

// The plain length. The two-, three- and four-float Normalize functions below divide by the length
// of their own size.
float D3DXVec2Length(const D3DXVECTOR2* v) { return std::sqrt(v->x * v->x + v->y * v->y); }
float D3DXVec2LengthSq(const D3DXVECTOR2* v) { return v->x * v->x + v->y * v->y; }
float D3DXVec2Dot(const D3DXVECTOR2* v1, const D3DXVECTOR2* v2) { return v1->x * v2->x + v1->y * v2->y; }
// The z part of the cross product of the two vectors laid in the xy plane. (1,0) with (0,1) gives
// 1, the swapped pair gives -1, and parallel vectors give 0.
float D3DXVec2CCW(const D3DXVECTOR2* v1, const D3DXVECTOR2* v2) { return v1->x * v2->y - v1->y * v2->x; }

// The braces build the whole result before anything is assigned, so out may point to v1 or v2. The
// other two-float functions keep this too.
D3DXVECTOR2* D3DXVec2Add(D3DXVECTOR2* out, const D3DXVECTOR2* v1, const D3DXVECTOR2* v2) {
    *out = {v1->x + v2->x, v1->y + v2->y};
    return out;
}

D3DXVECTOR2* D3DXVec2Subtract(D3DXVECTOR2* out, const D3DXVECTOR2* v1, const D3DXVECTOR2* v2) {
    *out = {v1->x - v2->x, v1->y - v2->y};
    return out;
}

// Works on each component by itself, so the result may equal neither input: (1,5) and (3,2) give
// (1,2). Where one component is NaN, fmin returns the other number.
D3DXVECTOR2* D3DXVec2Minimize(D3DXVECTOR2* out, const D3DXVECTOR2* v1, const D3DXVECTOR2* v2) {
    *out = {std::fmin(v1->x, v2->x), std::fmin(v1->y, v2->y)};
    return out;
}

D3DXVECTOR2* D3DXVec2Maximize(D3DXVECTOR2* out, const D3DXVECTOR2* v1, const D3DXVECTOR2* v2) {
    *out = {std::fmax(v1->x, v2->x), std::fmax(v1->y, v2->y)};
    return out;
}

D3DXVECTOR2* D3DXVec2Scale(D3DXVECTOR2* out, const D3DXVECTOR2* v, float s) {
    *out = {v->x * s, v->y * s};
    return out;
}

D3DXVECTOR2* D3DXVec2Normalize(D3DXVECTOR2* out, const D3DXVECTOR2* v) {
    const float length = D3DXVec2Length(v);
    // The zero vector has no direction and dividing by its length would give NaN, so it comes back
    // as zero. Components so small that their squares underflow to 0 end here too.
    if (length == 0.0f)
        *out = {0.0f, 0.0f};
    else
        *out = {v->x / length, v->y / length};
    return out;
}

// Treats v as the row (x, y, 0, 1): the third matrix row adds nothing and the fourth, the
// translation, is added whole.
D3DXVECTOR2* D3DXVec2TransformCoord(D3DXVECTOR2* out, const D3DXVECTOR2* v, const D3DXMATRIX* m) {
    // x, y and w are held in locals because each needs the original v, which out may overwrite.
    const float x = v->x * m->_11 + v->y * m->_21 + m->_41;
    const float y = v->x * m->_12 + v->y * m->_22 + m->_42;
    // With a fourth column of 0, 0, 0, 1 this is 1 and the division changes nothing; a projection
    // makes it vary with the point.
    const float w = v->x * m->_14 + v->y * m->_24 + m->_44;
    *out = {x / w, y / w};
    return out;
}

// Treats v as a direction, the row (x, y, 0, 0), so translation has no effect and there is no
// divide by w. The result is not normalized: a scaling matrix changes its length.
D3DXVECTOR2* D3DXVec2TransformNormal(D3DXVECTOR2* out, const D3DXVECTOR2* v, const D3DXMATRIX* m) {
    const float x = v->x * m->_11 + v->y * m->_21;
    const float y = v->x * m->_12 + v->y * m->_22;
    *out = {x, y};
    return out;
}

namespace {
// The three values arrive by value, so they are computed before the first write. That lets callers
// pass an input vector as out.
void Store(D3DXVECTOR3* out, float x, float y, float z) {
    out->x = x;
    out->y = y;
    out->z = z;
}
} // namespace

float D3DXVec3Length(const D3DXVECTOR3* v) { return std::sqrt(D3DXVec3LengthSq(v)); }
float D3DXVec3LengthSq(const D3DXVECTOR3* v) { return v->x * v->x + v->y * v->y + v->z * v->z; }
float D3DXVec3Dot(const D3DXVECTOR3* v1, const D3DXVECTOR3* v2) {
    return v1->x * v2->x + v1->y * v2->y + v1->z * v2->z;
}

// Here out may be v1 or v2 only because Store takes finished values; writing x directly would
// spoil the y and z terms. (1,0,0) with (0,1,0) gives (0,0,1), and swapping the inputs flips the
// sign.
D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* v1, const D3DXVECTOR3* v2) {
    Store(out, v1->y * v2->z - v1->z * v2->y, v1->z * v2->x - v1->x * v2->z, v1->x * v2->y - v1->y * v2->x);
    return out;
}

D3DXVECTOR3* D3DXVec3Add(D3DXVECTOR3* out, const D3DXVECTOR3* v1, const D3DXVECTOR3* v2) {
    Store(out, v1->x + v2->x, v1->y + v2->y, v1->z + v2->z);
    return out;
}

D3DXVECTOR3* D3DXVec3Subtract(D3DXVECTOR3* out, const D3DXVECTOR3* v1, const D3DXVECTOR3* v2) {
    Store(out, v1->x - v2->x, v1->y - v2->y, v1->z - v2->z);
    return out;
}

D3DXVECTOR3* D3DXVec3Minimize(D3DXVECTOR3* out, const D3DXVECTOR3* v1, const D3DXVECTOR3* v2) {
    Store(out, std::fmin(v1->x, v2->x), std::fmin(v1->y, v2->y), std::fmin(v1->z, v2->z));
    return out;
}

D3DXVECTOR3* D3DXVec3Maximize(D3DXVECTOR3* out, const D3DXVECTOR3* v1, const D3DXVECTOR3* v2) {
    Store(out, std::fmax(v1->x, v2->x), std::fmax(v1->y, v2->y), std::fmax(v1->z, v2->z));
    return out;
}

D3DXVECTOR3* D3DXVec3Scale(D3DXVECTOR3* out, const D3DXVECTOR3* v, float s) {
    Store(out, v->x * s, v->y * s, v->z * s);
    return out;
}

D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v) {
    const float length = D3DXVec3Length(v);
    // Same rule as for two floats: a zero length gives the zero vector instead of NaN.
    if (length == 0.0f)
        Store(out, 0.0f, 0.0f, 0.0f);
    else
        Store(out, v->x / length, v->y / length, v->z / length);
    return out;
}

// Takes v as the row (x, y, z, 1) and keeps the resulting w undivided, for callers that need it.
D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
    const D3DXVECTOR4 r = {
        v->x * m->_11 + v->y * m->_21 + v->z * m->_31 + m->_41,
        v->x * m->_12 + v->y * m->_22 + v->z * m->_32 + m->_42,
        v->x * m->_13 + v->y * m->_23 + v->z * m->_33 + m->_43,
        v->x * m->_14 + v->y * m->_24 + v->z * m->_34 + m->_44,
    };
    *out = r;
    return out;
}

// Runs D3DXVec3Transform and then divides by w, so a result of (2,4,6,2) comes out as (1,2,3).
D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
    D3DXVECTOR4 r;
    D3DXVec3Transform(&r, v, m);
    Store(out, r.x / r.w, r.y / r.w, r.z / r.w);
    return out;
}

// Uses only the upper 3x3 part, so translation is ignored. For surface normals under uneven
// scaling, the caller has to pass the inverse transpose of the matrix to keep them perpendicular.
D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
    Store(out, v->x * m->_11 + v->y * m->_21 + v->z * m->_31, v->x * m->_12 + v->y * m->_22 + v->z * m->_32,
          v->x * m->_13 + v->y * m->_23 + v->z * m->_33);
    return out;
}

float D3DXVec4Length(const D3DXVECTOR4* v) { return std::sqrt(D3DXVec4LengthSq(v)); }
float D3DXVec4LengthSq(const D3DXVECTOR4* v) { return v->x * v->x + v->y * v->y + v->z * v->z + v->w * v->w; }
float D3DXVec4Dot(const D3DXVECTOR4* v1, const D3DXVECTOR4* v2) {
    return v1->x * v2->x + v1->y * v2->y + v1->z * v2->z + v1->w * v2->w;
}

D3DXVECTOR4* D3DXVec4Add(D3DXVECTOR4* out, const D3DXVECTOR4* v1, const D3DXVECTOR4* v2) {
    *out = {v1->x + v2->x, v1->y + v2->y, v1->z + v2->z, v1->w + v2->w};
    return out;
}

D3DXVECTOR4* D3DXVec4Scale(D3DXVECTOR4* out, const D3DXVECTOR4* v, float s) {
    *out = {v->x * s, v->y * s, v->z * s, v->w * s};
    return out;
}

// w counts in the length like the other components: (0,0,3,4) becomes (0,0,0.6,0.8).
D3DXVECTOR4* D3DXVec4Normalize(D3DXVECTOR4* out, const D3DXVECTOR4* v) {
    const float length = D3DXVec4Length(v);
    if (length == 0.0f)
        *out = {0.0f, 0.0f, 0.0f, 0.0f};
    else
        *out = {v->x / length, v->y / length, v->z / length, v->w / length};
    return out;
}

} // namespace d3dx
