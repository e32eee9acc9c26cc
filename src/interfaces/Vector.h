#pragma once
// The utilities library's vectors of two, three and four floats. The arithmetic operators are
// computed here component by component; the named operations forward to the d3dx functions
// with the object itself as output. Operands are passed as pointers, as to the D3DX functions;
// a CVector3 converts to its own pointer, so a CVector3 object may be passed as well.
#include "interfaces/D3dxMath.h"

class CMatrix4;

class CVector2 : public dx81::D3DXVECTOR2 {
public:
    CVector2() = default;
    CVector2(const float* p) { x = p[0]; y = p[1]; }
    CVector2(float vx, float vy) { x = vx; y = vy; }
    CVector2(const CVector2&) = default;
    CVector2& operator=(const CVector2&) = default;
    ~CVector2() = default;

    float Length() const { return d3dx::D3DXVec2Length(this); }
    float LengthSq() const { return d3dx::D3DXVec2LengthSq(this); }
    float Dot(const dx81::D3DXVECTOR2* v) const { return d3dx::D3DXVec2Dot(this, v); }
    float CCW(const dx81::D3DXVECTOR2* v) const { return d3dx::D3DXVec2CCW(this, v); }
    dx81::D3DXVECTOR2* Add(const dx81::D3DXVECTOR2* v) { return d3dx::D3DXVec2Add(this, this, v); }
    dx81::D3DXVECTOR2* Subtract(const dx81::D3DXVECTOR2* v) { return d3dx::D3DXVec2Subtract(this, this, v); }
    dx81::D3DXVECTOR2* Minimize(const dx81::D3DXVECTOR2* v) { return d3dx::D3DXVec2Minimize(this, this, v); }
    dx81::D3DXVECTOR2* Maximize(const dx81::D3DXVECTOR2* v) { return d3dx::D3DXVec2Maximize(this, this, v); }
    dx81::D3DXVECTOR2* Scale(float s) { return d3dx::D3DXVec2Scale(this, this, s); }
    dx81::D3DXVECTOR2* Normalize() { return d3dx::D3DXVec2Normalize(this, this); }
    dx81::D3DXVECTOR2* TransformCoord(const dx81::D3DXMATRIX* m) { return d3dx::D3DXVec2TransformCoord(this, this, m); }
    dx81::D3DXVECTOR2* TransformNormal(const dx81::D3DXMATRIX* m) { return d3dx::D3DXVec2TransformNormal(this, this, m); }
};

class CVector3 : public dx81::D3DXVECTOR3 {
public:
    CVector3() = default;
    CVector3(const float* p) { x = p[0]; y = p[1]; z = p[2]; }
    CVector3(const _D3DVECTOR& v) { x = v.x; y = v.y; z = v.z; }
    CVector3(float vx, float vy, float vz) { x = vx; y = vy; z = vz; }
    CVector3(const CVector3&) = default;
    CVector3& operator=(const CVector3&) = default;
    ~CVector3() = default;

    operator CVector3*() { return this; }
    operator const CVector3*() const { return this; }

    CVector3& operator+=(const CVector3& v) { x += v.x; y += v.y; z += v.z; return *this; }
    CVector3& operator-=(const CVector3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    CVector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Division multiplies by the reciprocal, rounded once to a float.
    CVector3& operator/=(float s) {
        const float inv = static_cast<float>(1.0 / s);
        x *= inv; y *= inv; z *= inv;
        return *this;
    }
    CVector3 operator+() const { return *this; }
    CVector3 operator-() const { return CVector3(-x, -y, -z); }
    CVector3 operator+(const CVector3& v) const { return CVector3(x + v.x, y + v.y, z + v.z); }
    CVector3 operator-(const CVector3& v) const { return CVector3(x - v.x, y - v.y, z - v.z); }
    CVector3 operator*(float s) const { return CVector3(x * s, y * s, z * s); }
    CVector3 operator/(float s) const {
        const float inv = static_cast<float>(1.0 / s);
        return CVector3(x * inv, y * inv, z * inv);
    }

    float Length() const { return d3dx::D3DXVec3Length(this); }
    float LengthSq() const { return d3dx::D3DXVec3LengthSq(this); }
    float Dot(const CVector3* v) const { return d3dx::D3DXVec3Dot(this, v); }
    CVector3* Cross(const CVector3* v) { d3dx::D3DXVec3Cross(this, this, v); return this; }
    CVector3* Add(const CVector3* v) { d3dx::D3DXVec3Add(this, this, v); return this; }
    CVector3* Subtract(const CVector3* v) { d3dx::D3DXVec3Subtract(this, this, v); return this; }
    CVector3* Minimize(const CVector3* v) { d3dx::D3DXVec3Minimize(this, this, v); return this; }
    CVector3* Maximize(const CVector3* v) { d3dx::D3DXVec3Maximize(this, this, v); return this; }
    CVector3* Scale(float s) { d3dx::D3DXVec3Scale(this, this, s); return this; }
    CVector3* Normalize() { d3dx::D3DXVec3Normalize(this, this); return this; }
    // The same as Normalize: a zero vector stays zero.
    CVector3* SafeNormalize() { d3dx::D3DXVec3Normalize(this, this); return this; }
    // (x, y, z, 1) times the matrix; w is dropped, not divided by (see TransformCoord).
    inline CVector3* Transform(const CMatrix4* m);
    CVector3* TransformCoord(const dx81::D3DXMATRIX* m) { d3dx::D3DXVec3TransformCoord(this, this, m); return this; }
    CVector3* TransformNormal(const dx81::D3DXMATRIX* m) { d3dx::D3DXVec3TransformNormal(this, this, m); return this; }

    void Set(float vx, float vy, float vz);
};

// A normalised copy of the vector (zero for the zero vector).
CVector3 SafeNormalize(const CVector3& v);

// Four floats; the rows of a CMatrix4 are CVector4s, so the type may alias the matrix's floats.
class __attribute__((__may_alias__)) CVector4 : public dx81::D3DXVECTOR4 {
public:
    CVector4() = default;
    CVector4(const float* p) { x = p[0]; y = p[1]; z = p[2]; w = p[3]; }
    CVector4(const CVector4&) = default;
    CVector4(float vx, float vy, float vz, float vw) { x = vx; y = vy; z = vz; w = vw; }
    CVector4& operator=(const CVector4&) = default;
    ~CVector4() = default;

    void Set(float vx, float vy, float vz, float vw) { x = vx; y = vy; z = vz; w = vw; }

    CVector4& operator+=(const CVector4& v) { x += v.x; y += v.y; z += v.z; w += v.w; return *this; }
    CVector4& operator-=(const CVector4& v) { x -= v.x; y -= v.y; z -= v.z; w -= v.w; return *this; }
    CVector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    CVector4& operator/=(float s) {
        const float inv = static_cast<float>(1.0 / s);
        x *= inv; y *= inv; z *= inv; w *= inv;
        return *this;
    }
    CVector4 operator+() const { return *this; }
    CVector4 operator-() const { return CVector4(-x, -y, -z, -w); }
    CVector4 operator+(const CVector4& v) const { return CVector4(x + v.x, y + v.y, z + v.z, w + v.w); }
    CVector4 operator-(const CVector4& v) const { return CVector4(x - v.x, y - v.y, z - v.z, w - v.w); }
    CVector4 operator*(float s) const { return CVector4(x * s, y * s, z * s, w * s); }
    CVector4 operator/(float s) const {
        const float inv = static_cast<float>(1.0 / s);
        return CVector4(x * inv, y * inv, z * inv, w * inv);
    }

    float Length() const { return d3dx::D3DXVec4Length(this); }
    float LengthSq() const { return d3dx::D3DXVec4LengthSq(this); }
    float Dot(const dx81::D3DXVECTOR4* v) const { return d3dx::D3DXVec4Dot(this, v); }
    dx81::D3DXVECTOR4* Add(const dx81::D3DXVECTOR4* v) { return d3dx::D3DXVec4Add(this, this, v); }
    dx81::D3DXVECTOR4* Scale(float s) { return d3dx::D3DXVec4Scale(this, this, s); }
    dx81::D3DXVECTOR4* Normalize() { return d3dx::D3DXVec4Normalize(this, this); }
};

// A CMatrix4 starts with its D3DX matrix, so the pointer may be taken as one before the class
// is complete (Matrix.h checks the layout).
inline CVector3* CVector3::Transform(const CMatrix4* m) {
    CVector4 result;
    d3dx::D3DXVec3Transform(&result, this, reinterpret_cast<const dx81::D3DXMATRIX*>(m));
    x = result.x;
    y = result.y;
    z = result.z;
    return this;
}
