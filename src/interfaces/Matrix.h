/*
 * Builds and combines transforms in place, with most operations returning the matrix itself so
 * that calls can be chained. Two families must be kept apart: Translate, Scale and the Multiply
 * methods combine with the present contents, while Translation, Scaling, the rotations, the views
 * and the projections replace them. Because vectors are rows, transforms apply from left to right:
 * RotationY(a)->Translate(0, 0, 5) turns a point first and then moves it.
 */
#pragma once
// The utilities library's 4x4 matrix: row-major, used with row vectors, the translation in the
// fourth row (elements 12, 13 and 14). The default matrix is the identity. Its operations
// forward to the d3dx functions with the object itself as output.
#include <type_traits>

#include "interfaces/Plane.h"
#include "interfaces/Quaternion.h"
#include "interfaces/Vector.h"

// Adds no data to the D3DX matrix, so a pointer to it can be passed wherever a D3DXMATRIX pointer
// is expected.
class CMatrix4 : public dx81::D3DXMATRIX {
public:
    // A tag type whose sole use is to select the constructor that skips the identity fill, for a
    // matrix that is about to be overwritten anyway.
    enum uninitialized_t { uninitialized };

    CMatrix4() { d3dx::D3DXMatrixIdentity(this); }
    // The value is ignored: the identity.
    CMatrix4(int) { d3dx::D3DXMatrixIdentity(this); }
    // The 16 floats stay unset.
    CMatrix4(uninitialized_t) {}
    // Reads 16 floats row by row, so p[12] lands in m[3][0], the x translation (12 / 4 = 3, 12 % 4
    // = 0). The pointer is not checked and must have all 16 floats behind it.
    CMatrix4(const float* p) {
        for (int i = 0; i < 16; ++i)
            m[i / 4][i % 4] = p[i];
    }
    CMatrix4(const dx81::D3DXMATRIX& other) : dx81::D3DXMATRIX(other) {}
    // A null pointer gives the identity.
    CMatrix4(const CMatrix4* other) {
        if (other)
            *this = *other;
        else
            d3dx::D3DXMatrixIdentity(this);
    }
    CMatrix4(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
             float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44) {
        _11 = m11; _12 = m12; _13 = m13; _14 = m14;
        _21 = m21; _22 = m22; _23 = m23; _24 = m24;
        _31 = m31; _32 = m32; _33 = m33; _34 = m34;
        _41 = m41; _42 = m42; _43 = m43; _44 = m44;
    }
    CMatrix4(const CMatrix4&) = default;
    CMatrix4& operator=(const CMatrix4&) = default;
    ~CMatrix4() = default;

    // Lets a matrix be passed without & where a pointer is wanted. The pointer refers to this
    // object, so one taken from a temporary is dead after the full expression.
    operator CMatrix4*() { return this; }
    operator const CMatrix4*() const { return this; }
    // Row i as a vector.
    CVector4& operator[](int i) { return *reinterpret_cast<CVector4*>(m[i]); }
    // The index must be 0 to 3 and is not checked. Row 3 holds the translation in its x, y and z.
    const CVector4& operator[](int i) const { return *reinterpret_cast<const CVector4*>(m[i]); }

    // Stores the vector into the translation row and leaves the rest.
    void CopyTransFromVec3(const CVector3& v) { _41 = v.x; _42 = v.y; _43 = v.z; }
    // Appends a translation or a scaling to the matrix (this = this * T).
    CMatrix4* Translate(float x, float y, float z);
    // Being appended, the scaling also affects a translation already present: with (1, 2, 3) in
    // the fourth row, Scale(2, 2, 2) leaves (2, 4, 6) there. Scale before translating to keep the
    // position.
    CMatrix4* Scale(float x, float y, float z);
    CMatrix4* Translate(const CVector3& v) { return Translate(v.x, v.y, v.z); }
    CMatrix4* Scale(const CVector3& v) { return Scale(v.x, v.y, v.z); }
    CMatrix4* Scale(float s) { return Scale(s, s, s); }

    CMatrix4* Identity() { d3dx::D3DXMatrixIdentity(this); return this; }
    int IsIdentity() const { return d3dx::D3DXMatrixIsIdentity(this); }
    float fDeterminant() const { return d3dx::D3DXMatrixfDeterminant(this); }
    // The matrix is both input and output, as in the multiplications below, which relies on the
    // d3dx functions allowing the two to overlap.
    CMatrix4* Transpose() { d3dx::D3DXMatrixTranspose(this, this); return this; }
    // this = this * mat: mat is applied after this.
    CMatrix4* MultiplyLeft(const dx81::D3DXMATRIX* mat) { d3dx::D3DXMatrixMultiply(this, this, mat); return this; }
    // this = mat * this: mat is applied before this.
    CMatrix4* MultiplyRight(const dx81::D3DXMATRIX* mat) { d3dx::D3DXMatrixMultiply(this, mat, this); return this; }
    // Stores the transpose of this * mat, so the translation ends up in the fourth column. The
    // result no longer suits the row-vector operations here; that form is commonly used for vertex
    // shader constants.
    CMatrix4* MultiplyTransposeLeft(const dx81::D3DXMATRIX* mat) {
        d3dx::D3DXMatrixMultiplyTranspose(this, this, mat);
        return this;
    }
    // Stores the transpose of mat * this, with mat applied first.
    CMatrix4* MultiplyTransposeRight(const dx81::D3DXMATRIX* mat) {
        d3dx::D3DXMatrixMultiplyTranspose(this, mat, this);
        return this;
    }
    // A matrix that cannot be inverted is left as it is.
    CMatrix4* Inverse(float* determinant) { d3dx::D3DXMatrixInverse(this, determinant, this); return this; }

    CMatrix4* Scaling(float x, float y, float z) { d3dx::D3DXMatrixScaling(this, x, y, z); return this; }
    // Discards the old contents, unlike Translate. On a matrix that translates by (1, 2, 3),
    // Translation(4, 0, 0) gives (4, 0, 0), whereas Translate(4, 0, 0) gives (5, 2, 3).
    CMatrix4* Translation(float x, float y, float z) { d3dx::D3DXMatrixTranslation(this, x, y, z); return this; }
    // Angles are in radians here and in the other rotations. A quarter turn, about 1.5708, takes
    // (0, 1, 0) to (0, 0, 1).
    CMatrix4* RotationX(float angle) { d3dx::D3DXMatrixRotationX(this, angle); return this; }
    CMatrix4* RotationY(float angle) { d3dx::D3DXMatrixRotationY(this, angle); return this; }
    CMatrix4* RotationZ(float angle) { d3dx::D3DXMatrixRotationZ(this, angle); return this; }
    CMatrix4* RotationAxis(const CVector3* axis, float angle) {
        d3dx::D3DXMatrixRotationAxis(this, axis, angle);
        return this;
    }
    // Expects a unit quaternion; nothing here normalizes it, and another length would distort the
    // result.
    CMatrix4* RotationQuaternion(const CQuaternion* q) { d3dx::D3DXMatrixRotationQuaternion(this, q); return this; }
    // The turns apply in the reverse of the argument order: roll about z, then pitch about x, then
    // yaw about y.
    CMatrix4* RotationYawPitchRoll(float yaw, float pitch, float roll) {
        d3dx::D3DXMatrixRotationYawPitchRoll(this, yaw, pitch, roll);
        return this;
    }
    // Null arguments stand for no change.
    CMatrix4* Transformation(const CVector3* scalingCenter, const CQuaternion* scalingRotation,
                             const CVector3* scaling, const CVector3* rotationCenter, const CQuaternion* rotation,
                             const CVector3* translation) {
        // The parts combine in a fixed order: scaling about its centre, rotation about its centre,
        // then translation.
        d3dx::D3DXMatrixTransformation(this, scalingCenter, scalingRotation, scaling, rotationCenter, rotation,
                                       translation);
        return this;
    }
    CMatrix4* AffineTransformation(float scaling, const CVector3* rotationCenter, const CQuaternion* rotation,
                                   const CVector3* translation) {
        d3dx::D3DXMatrixAffineTransformation(this, scaling, rotationCenter, rotation, translation);
        return this;
    }
    // In the right-handed view the camera looks along negative z, in the left-handed one along
    // positive z, so pair it with a projection of the same hand. The up vector must not be
    // parallel to the viewing direction.
    CMatrix4* LookAtRH(const CVector3* eye, const CVector3* at, const CVector3* up) {
        d3dx::D3DXMatrixLookAtRH(this, eye, at, up);
        return this;
    }
    CMatrix4* LookAtLH(const CVector3* eye, const CVector3* at, const CVector3* up) {
        d3dx::D3DXMatrixLookAtLH(this, eye, at, up);
        return this;
    }
    // Width and height are those of the view volume at the near plane, not of the screen.
    CMatrix4* PerspectiveRH(float w, float h, float zn, float zf) {
        d3dx::D3DXMatrixPerspectiveRH(this, w, h, zn, zf);
        return this;
    }
    CMatrix4* PerspectiveLH(float w, float h, float zn, float zf) {
        d3dx::D3DXMatrixPerspectiveLH(this, w, h, zn, zf);
        return this;
    }
    CMatrix4* PerspectiveFovRH(float fovy, float aspect, float zn, float zf) {
        d3dx::D3DXMatrixPerspectiveFovRH(this, fovy, aspect, zn, zf);
        return this;
    }
    // The field of view is vertical, in radians, and aspect is width over height. Depth maps to 0
    // to 1: with zn = 1 and zf = 101, z = 1 gives 0, and z = 101 gives 101 / 101 = 1. The planes
    // must differ, since the formula divides by their distance.
    CMatrix4* PerspectiveFovLH(float fovy, float aspect, float zn, float zf) {
        d3dx::D3DXMatrixPerspectiveFovLH(this, fovy, aspect, zn, zf);
        return this;
    }
    CMatrix4* OrthoRH(float w, float h, float zn, float zf) { d3dx::D3DXMatrixOrthoRH(this, w, h, zn, zf); return this; }
    CMatrix4* OrthoLH(float w, float h, float zn, float zf) { d3dx::D3DXMatrixOrthoLH(this, w, h, zn, zf); return this; }
    // The edges are measured at the near plane; l = -w/2, r = w/2, b = -h/2, t = h/2 gives the
    // same matrix as PerspectiveRH(w, h, zn, zf).
    CMatrix4* PerspectiveOffCenterRH(float l, float r, float b, float t, float zn, float zf) {
        d3dx::D3DXMatrixPerspectiveOffCenterRH(this, l, r, b, t, zn, zf);
        return this;
    }
    CMatrix4* PerspectiveOffCenterLH(float l, float r, float b, float t, float zn, float zf) {
        d3dx::D3DXMatrixPerspectiveOffCenterLH(this, l, r, b, t, zn, zf);
        return this;
    }
    // Swapping bottom and top turns y downwards: l = 0, r = 640, b = 480, t = 0 puts (0, 0) in the
    // top left corner.
    CMatrix4* OrthoOffCenterRH(float l, float r, float b, float t, float zn, float zf) {
        d3dx::D3DXMatrixOrthoOffCenterRH(this, l, r, b, t, zn, zf);
        return this;
    }
    CMatrix4* OrthoOffCenterLH(float l, float r, float b, float t, float zn, float zf) {
        d3dx::D3DXMatrixOrthoOffCenterLH(this, l, r, b, t, zn, zf);
        return this;
    }
    // The light's w chooses its kind: 0 for a directional light, 1 for a point light.
    CMatrix4* Shadow(const CVector4* light, const CPlane* plane) { d3dx::D3DXMatrixShadow(this, light, plane); return this; }
    CMatrix4* Reflect(const CPlane* plane) { d3dx::D3DXMatrixReflect(this, plane); return this; }
};

// CVector3::Transform takes a CMatrix4 pointer as the D3DX matrix it starts with.
static_assert(std::is_standard_layout_v<CMatrix4> && sizeof(CMatrix4) == 64);
// The row operator views four floats of the matrix as a CVector4, so that type must have exactly
// their size and alignment.
static_assert(sizeof(CVector4) == 16 && alignof(CVector4) == alignof(float));
