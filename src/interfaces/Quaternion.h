#pragma once
// The utilities library's quaternion (x, y, z, w; w the scalar part). Arithmetic operators are
// computed here; the product of two quaternions is the D3DX one, the rotation of this followed
// by the rotation of the other.
#include "interfaces/Vector.h"

class CQuaternion : public dx81::D3DXQUATERNION {
public:
    CQuaternion() = default;
    CQuaternion(const float* p) { x = p[0]; y = p[1]; z = p[2]; w = p[3]; }
    CQuaternion(float qx, float qy, float qz, float qw) { x = qx; y = qy; z = qz; w = qw; }
    CQuaternion(const CQuaternion&) = default;
    CQuaternion& operator=(const CQuaternion&) = default;
    ~CQuaternion() = default;

    CQuaternion& operator+=(const CQuaternion& q) { x += q.x; y += q.y; z += q.z; w += q.w; return *this; }
    CQuaternion& operator-=(const CQuaternion& q) { x -= q.x; y -= q.y; z -= q.z; w -= q.w; return *this; }
    CQuaternion& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    CQuaternion& operator/=(float s) {
        const float inv = static_cast<float>(1.0 / s);
        x *= inv; y *= inv; z *= inv; w *= inv;
        return *this;
    }
    CQuaternion operator+() const { return *this; }
    CQuaternion operator-() const { return CQuaternion(-x, -y, -z, -w); }
    CQuaternion operator+(const CQuaternion& q) const { return CQuaternion(x + q.x, y + q.y, z + q.z, w + q.w); }
    CQuaternion operator-(const CQuaternion& q) const { return CQuaternion(x - q.x, y - q.y, z - q.z, w - q.w); }
    CQuaternion operator*(float s) const { return CQuaternion(x * s, y * s, z * s, w * s); }
    CQuaternion operator/(float s) const {
        const float inv = static_cast<float>(1.0 / s);
        return CQuaternion(x * inv, y * inv, z * inv, w * inv);
    }
    // This rotation followed by q's; both operands are left as they are.
    CQuaternion operator*(const CQuaternion& q) const {
        CQuaternion result;
        ::D3DXQuaternionMultiply(&result, this, &q);
        return result;
    }

    float Length() const { return d3dx::D3DXQuaternionLength(this); }
    float LengthSq() const { return d3dx::D3DXQuaternionLengthSq(this); }
    float Dot(const CQuaternion* q) const { return d3dx::D3DXQuaternionDot(this, q); }
    CQuaternion* Identity() { d3dx::D3DXQuaternionIdentity(this); return this; }
    int IsIdentity() const { return d3dx::D3DXQuaternionIsIdentity(this); }
    CQuaternion* Conjugate() { d3dx::D3DXQuaternionConjugate(this, this); return this; }
    CQuaternion* Normalize() { d3dx::D3DXQuaternionNormalize(this, this); return this; }
    CQuaternion* Inverse() { d3dx::D3DXQuaternionInverse(this, this); return this; }
    CQuaternion* Ln() { d3dx::D3DXQuaternionLn(this, this); return this; }
    CQuaternion* Exp() { d3dx::D3DXQuaternionExp(this, this); return this; }
    void ToAxisAngle(CVector3* axis, float* angle) const { d3dx::D3DXQuaternionToAxisAngle(this, axis, angle); }
    CQuaternion* RotationMatrix(const dx81::D3DXMATRIX* m) { d3dx::D3DXQuaternionRotationMatrix(this, m); return this; }
    CQuaternion* RotationAxis(const CVector3* axis, float angle) {
        d3dx::D3DXQuaternionRotationAxis(this, axis, angle);
        return this;
    }
    CQuaternion* RotationYawPitchRoll(float yaw, float pitch, float roll) {
        d3dx::D3DXQuaternionRotationYawPitchRoll(this, yaw, pitch, roll);
        return this;
    }
    // this = this followed by q.
    CQuaternion* MultiplyLeft(const CQuaternion* q) { d3dx::D3DXQuaternionMultiply(this, this, q); return this; }
    // this = q followed by this.
    CQuaternion* MultiplyRight(const CQuaternion* q) { d3dx::D3DXQuaternionMultiply(this, q, this); return this; }
    // From this (t = 0) toward q (t = 1).
    CQuaternion* SlerpTo(const CQuaternion* q, float t) { d3dx::D3DXQuaternionSlerp(this, this, q, t); return this; }
    // From q (t = 0) toward this (t = 1).
    CQuaternion* SlerpFrom(const CQuaternion* q, float t) { d3dx::D3DXQuaternionSlerp(this, q, this, t); return this; }
};
