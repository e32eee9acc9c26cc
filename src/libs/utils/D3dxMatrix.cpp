// The d3dx matrix functions: row-major 4x4 matrices for row vectors (v' = v M), so that
// M1 * M2 applies M1 first, with the translation in the fourth row.
#include <cmath>

#include "interfaces/D3dxMath.h"

namespace d3dx {

namespace {

// Takes the sixteen elements row by row, so a call reads like the matrix on paper and the last
// four arguments start with the translation.
void Set(D3DXMATRIX* out, float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
         float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44) {
    out->_11 = m11; out->_12 = m12; out->_13 = m13; out->_14 = m14;
    out->_21 = m21; out->_22 = m22; out->_23 = m23; out->_24 = m24;
    out->_31 = m31; out->_32 = m32; out->_33 = m33; out->_34 = m34;
    out->_41 = m41; out->_42 = m42; out->_43 = m43; out->_44 = m44;
}

D3DXVECTOR3 Vec3(float x, float y, float z) {
    D3DXVECTOR3 v;
    v.x = x;
    v.y = y;
    v.z = z;
    return v;
}

// The view matrix whose rows hold the camera axes, shared by both look-at functions.
D3DXMATRIX* LookAt(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3& zAxisUnnormalised,
                   const D3DXVECTOR3* up) {
    D3DXVECTOR3 zAxis, xAxis, yAxis;
    D3DXVec3Normalize(&zAxis, &zAxisUnnormalised);
    // up only has to lean to the right side: it need be neither a unit vector nor perpendicular to
    // the view. If it is parallel to zAxis the cross product is zero and no side axis can be
    // found.
    D3DXVec3Cross(&xAxis, up, &zAxis);
    D3DXVec3Normalize(&xAxis, &xAxis);
    // Needs no normalising, because zAxis and xAxis are already perpendicular unit vectors. This
    // replaces the caller's up by the true one.
    D3DXVec3Cross(&yAxis, &zAxis, &xAxis);
    // The axes stand in the columns, which inverts the camera's rotation. The fourth row is minus
    // the eye measured along each axis, so that the eye itself maps to the origin.
    Set(out, xAxis.x, yAxis.x, zAxis.x, 0.0f, xAxis.y, yAxis.y, zAxis.y, 0.0f, xAxis.z, yAxis.z, zAxis.z, 0.0f,
        -D3DXVec3Dot(&xAxis, eye), -D3DXVec3Dot(&yAxis, eye), -D3DXVec3Dot(&zAxis, eye), 1.0f);
    return out;
}

} // namespace

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
    Set(out, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return out;
}

// The comparison is exact: a product that should be the identity but holds 0.9999999 after
// rounding gives 0, and so does a NaN.
int D3DXMatrixIsIdentity(const D3DXMATRIX* m) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m->m[r][c] != (r == c ? 1.0f : 0.0f))
                return 0;
    return 1;
}

// Each minor of the upper rows is paired with the lower one over the other two columns, so s0
// (columns 0 and 1) goes with c5 (columns 2 and 3). For a scaling by 2, 3 and 4, s0 = 6 and c5 = 4
// give 24. The sums run in double because the terms can nearly cancel.
float D3DXMatrixfDeterminant(const D3DXMATRIX* m) {
    const auto& a = m->m;
    // Expansion by the 2x2 minors of the first two and the last two rows.
    const double s0 = double(a[0][0]) * a[1][1] - double(a[1][0]) * a[0][1];
    const double s1 = double(a[0][0]) * a[1][2] - double(a[1][0]) * a[0][2];
    const double s2 = double(a[0][0]) * a[1][3] - double(a[1][0]) * a[0][3];
    const double s3 = double(a[0][1]) * a[1][2] - double(a[1][1]) * a[0][2];
    const double s4 = double(a[0][1]) * a[1][3] - double(a[1][1]) * a[0][3];
    const double s5 = double(a[0][2]) * a[1][3] - double(a[1][2]) * a[0][3];
    const double c5 = double(a[2][2]) * a[3][3] - double(a[3][2]) * a[2][3];
    const double c4 = double(a[2][1]) * a[3][3] - double(a[3][1]) * a[2][3];
    const double c3 = double(a[2][1]) * a[3][2] - double(a[3][1]) * a[2][2];
    const double c2 = double(a[2][0]) * a[3][3] - double(a[3][0]) * a[2][3];
    const double c1 = double(a[2][0]) * a[3][2] - double(a[3][0]) * a[2][2];
    const double c0 = double(a[2][0]) * a[3][1] - double(a[3][0]) * a[2][1];
    return float(s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0);
}

D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m) {
    // Built in a local, since writing straight to out would overwrite elements still to be read
    // when out is m.
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m->m[j][i];
    *out = r;
    return out;
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* m1, const D3DXMATRIX* m2) {
    // The local result lets out be m1 or m2. D3DXMatrixRotationYawPitchRoll and the transformation
    // functions below rely on this when they multiply in place.
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m1->m[i][0] * m2->m[0][j] + m1->m[i][1] * m2->m[1][j] + m1->m[i][2] * m2->m[2][j] +
                        m1->m[i][3] * m2->m[3][j];
    *out = r;
    return out;
}

D3DXMATRIX* D3DXMatrixMultiplyTranspose(D3DXMATRIX* out, const D3DXMATRIX* m1, const D3DXMATRIX* m2) {
    D3DXMATRIX product;
    D3DXMatrixMultiply(&product, m1, m2);
    return D3DXMatrixTranspose(out, &product);
}

// Divides the adjugate by the determinant, using the same minors as D3DXMatrixfDeterminant: the c
// minors fill the first two columns, the s minors the last two. For a scaling by 2, 3 and 4, the
// first element is 3 * 4 / 24 = 0.5. out may be m.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* m) {
    const auto& a = m->m;
    const double s0 = double(a[0][0]) * a[1][1] - double(a[1][0]) * a[0][1];
    const double s1 = double(a[0][0]) * a[1][2] - double(a[1][0]) * a[0][2];
    const double s2 = double(a[0][0]) * a[1][3] - double(a[1][0]) * a[0][3];
    const double s3 = double(a[0][1]) * a[1][2] - double(a[1][1]) * a[0][2];
    const double s4 = double(a[0][1]) * a[1][3] - double(a[1][1]) * a[0][3];
    const double s5 = double(a[0][2]) * a[1][3] - double(a[1][2]) * a[0][3];
    const double c5 = double(a[2][2]) * a[3][3] - double(a[3][2]) * a[2][3];
    const double c4 = double(a[2][1]) * a[3][3] - double(a[3][1]) * a[2][3];
    const double c3 = double(a[2][1]) * a[3][2] - double(a[3][1]) * a[2][2];
    const double c2 = double(a[2][0]) * a[3][3] - double(a[3][0]) * a[2][3];
    const double c1 = double(a[2][0]) * a[3][2] - double(a[3][0]) * a[2][2];
    const double c0 = double(a[2][0]) * a[3][1] - double(a[3][0]) * a[2][1];
    const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Written before the test, so the caller gets the value even when there is no inverse. Judge
    // success by the returned pointer: a uniform scaling by 1e-20 has an inverse, yet its
    // determinant rounds to 0 as a float.
    if (determinant)
        *determinant = float(det);
    // On failure out keeps its old contents. Only an exact zero or a non-finite value is refused;
    // a tiny determinant still yields an inverse, with very large elements.
    if (det == 0.0 || !std::isfinite(det))
        return nullptr;
    const double k = 1.0 / det;
    D3DXMATRIX r;
    r.m[0][0] = float((a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3) * k);
    r.m[0][1] = float((-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3) * k);
    r.m[0][2] = float((a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3) * k);
    r.m[0][3] = float((-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3) * k);
    r.m[1][0] = float((-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1) * k);
    r.m[1][1] = float((a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1) * k);
    r.m[1][2] = float((-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1) * k);
    r.m[1][3] = float((a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1) * k);
    r.m[2][0] = float((a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0) * k);
    r.m[2][1] = float((-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0) * k);
    r.m[2][2] = float((a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0) * k);
    r.m[2][3] = float((-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0) * k);
    r.m[3][0] = float((-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0) * k);
    r.m[3][1] = float((a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0) * k);
    r.m[3][2] = float((-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0) * k);
    r.m[3][3] = float((a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0) * k);
    *out = r;
    return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz) {
    Set(out, sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1);
    return out;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
    Set(out, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
    return out;
}

// A positive angle turns +y towards +z: the second row, (0, c, s), is where the y axis ends up.
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Set(out, 1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
    return out;
}

// A positive angle turns +z towards +x, which is why the minus sign sits in the first row here and
// not in the third.
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Set(out, c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
    return out;
}

// A positive angle turns +x towards +y.
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Set(out, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return out;
}

// The axis may have any non-zero length, as it is normalised first. With the axis (0, 0, 1) the
// terms in t vanish except in the last diagonal element, t + c = 1, which leaves the matrix of
// D3DXMatrixRotationZ.
D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle) {
    D3DXVECTOR3 n;
    D3DXVec3Normalize(&n, axis);
    const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    Set(out, t * n.x * n.x + c, t * n.x * n.y + s * n.z, t * n.x * n.z - s * n.y, 0,
        t * n.x * n.y - s * n.z, t * n.y * n.y + c, t * n.y * n.z + s * n.x, 0,
        t * n.x * n.z + s * n.y, t * n.y * n.z - s * n.x, t * n.z * n.z + c, 0,
        0, 0, 0, 1);
    return out;
}

// Expects a unit quaternion and does not normalise; another length gives a matrix that is no pure
// rotation. A quarter turn about z has z = w = 0.7071, so the first row becomes (0, 1, 0), as in
// D3DXMatrixRotationZ.
D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* out, const D3DXQUATERNION* q) {
    const float x = q->x, y = q->y, z = q->z, w = q->w;
    Set(out, 1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0,
        2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0,
        2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0,
        0, 0, 0, 1);
    return out;
}

// The turns are applied as roll, then pitch, then yaw, the reverse of the argument order. Swapping
// the multiplications changes the result, since rotations about different axes do not commute.
D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* out, float yaw, float pitch, float roll) {
    D3DXMATRIX rz, rx, ry;
    D3DXMatrixRotationZ(&rz, roll);
    D3DXMatrixRotationX(&rx, pitch);
    D3DXMatrixRotationY(&ry, yaw);
    D3DXMatrixMultiply(out, &rz, &rx);
    return D3DXMatrixMultiply(out, out, &ry);
}

// Every pointer but out may be null, which drops that step or puts the centre or offset at the
// origin. With only scalingCenter (1, 0, 0) and a scaling of 2 along x, x = 3 moves to 2, doubles
// to 4 and returns as 5, while the centre stays put.
D3DXMATRIX* D3DXMatrixTransformation(D3DXMATRIX* out, const D3DXVECTOR3* scalingCenter,
                                     const D3DXQUATERNION* scalingRotation, const D3DXVECTOR3* scaling,
                                     const D3DXVECTOR3* rotationCenter, const D3DXQUATERNION* rotation,
                                     const D3DXVECTOR3* translation) {
    // Msc^-1 * Msr^-1 * Ms * Msr * Msc * Mrc^-1 * Mr * Mrc * Mt
    D3DXMATRIX r, t;
    D3DXMatrixIdentity(&r);
    const D3DXVECTOR3 sc = scalingCenter ? *scalingCenter : Vec3(0, 0, 0);
    D3DXMatrixTranslation(&t, -sc.x, -sc.y, -sc.z);
    D3DXMatrixMultiply(&r, &r, &t);
    // Turns the wanted scaling axes onto x, y and z; the matching block after the scaling turns
    // them back. Both must stay around the scaling, and without one they cancel for a unit
    // quaternion.
    if (scalingRotation) {
        D3DXQUATERNION inverse;
        D3DXQuaternionInverse(&inverse, scalingRotation);
        D3DXMatrixRotationQuaternion(&t, &inverse);
        D3DXMatrixMultiply(&r, &r, &t);
    }
    if (scaling) {
        D3DXMatrixScaling(&t, scaling->x, scaling->y, scaling->z);
        D3DXMatrixMultiply(&r, &r, &t);
    }
    if (scalingRotation) {
        D3DXMatrixRotationQuaternion(&t, scalingRotation);
        D3DXMatrixMultiply(&r, &r, &t);
    }
    const D3DXVECTOR3 rc = rotationCenter ? *rotationCenter : Vec3(0, 0, 0);
    // Two steps in one translation: back from the scaling centre and on to the rotation centre.
    D3DXMatrixTranslation(&t, sc.x - rc.x, sc.y - rc.y, sc.z - rc.z);
    D3DXMatrixMultiply(&r, &r, &t);
    if (rotation) {
        D3DXMatrixRotationQuaternion(&t, rotation);
        D3DXMatrixMultiply(&r, &r, &t);
    }
    const D3DXVECTOR3 tr = translation ? *translation : Vec3(0, 0, 0);
    // Likewise joins the return from the rotation centre with the final translation.
    D3DXMatrixTranslation(&t, rc.x + tr.x, rc.y + tr.y, rc.z + tr.z);
    D3DXMatrixMultiply(&r, &r, &t);
    *out = r;
    return out;
}

D3DXMATRIX* D3DXMatrixAffineTransformation(D3DXMATRIX* out, float scaling, const D3DXVECTOR3* rotationCenter,
                                           const D3DXQUATERNION* rotation, const D3DXVECTOR3* translation) {
    // Ms * Mrc^-1 * Mr * Mrc * Mt
    D3DXMATRIX r, t;
    // The scaling is uniform and about the origin, not about rotationCenter: with a scaling of 2
    // and no rotation, x = 3 goes to 6 whatever the centre is.
    D3DXMatrixScaling(&r, scaling, scaling, scaling);
    const D3DXVECTOR3 rc = rotationCenter ? *rotationCenter : Vec3(0, 0, 0);
    // The centre matters only together with a rotation; without one the two translations would
    // cancel, so they are left out.
    if (rotation) {
        D3DXMatrixTranslation(&t, -rc.x, -rc.y, -rc.z);
        D3DXMatrixMultiply(&r, &r, &t);
        D3DXMatrixRotationQuaternion(&t, rotation);
        D3DXMatrixMultiply(&r, &r, &t);
        D3DXMatrixTranslation(&t, rc.x, rc.y, rc.z);
        D3DXMatrixMultiply(&r, &r, &t);
    }
    if (translation) {
        D3DXMatrixTranslation(&t, translation->x, translation->y, translation->z);
        D3DXMatrixMultiply(&r, &r, &t);
    }
    *out = r;
    return out;
}

// With the eye at (0, 0, 5) and the target at the origin, the target comes out at z = -5;
// D3DXMatrixLookAtLH gives +5 for the same input.
D3DXMATRIX* D3DXMatrixLookAtRH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at, const D3DXVECTOR3* up) {
    // The camera looks down its negative z axis.
    return LookAt(out, eye, Vec3(eye->x - at->x, eye->y - at->y, eye->z - at->z), up);
}

D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at, const D3DXVECTOR3* up) {
    // The camera looks down its positive z axis.
    return LookAt(out, eye, Vec3(at->x - eye->x, at->y - eye->y, at->z - eye->z), up);
}

// w and h are the size of the view at the near plane. After the division by w' = -z, z = -zn has
// depth 0 and z = -zf has depth 1. With zn = 1 and zf = 101 both depth elements are -1.01, so z =
// -101 gives (102.01 - 1.01) / 101 = 1. Equal zn and zf divide by zero.
D3DXMATRIX* D3DXMatrixPerspectiveRH(D3DXMATRIX* out, float w, float h, float zn, float zf) {
    Set(out, 2 * zn / w, 0, 0, 0, 0, 2 * zn / h, 0, 0, 0, 0, zf / (zn - zf), -1, 0, 0, zn * zf / (zn - zf), 0);
    return out;
}

// Here w' = +z, so visible points have positive z and the depth factor changes its sign; the
// fourth-row term stays the same.
D3DXMATRIX* D3DXMatrixPerspectiveLH(D3DXMATRIX* out, float w, float h, float zn, float zf) {
    Set(out, 2 * zn / w, 0, 0, 0, 0, 2 * zn / h, 0, 0, 0, 0, zf / (zf - zn), 1, 0, 0, zn * zf / (zn - zf), 0);
    return out;
}

// fovy is the full vertical angle in radians and aspect is width over height. A right angle gives
// yScale 1, and an aspect of 2 then gives xScale 0.5.
D3DXMATRIX* D3DXMatrixPerspectiveFovRH(D3DXMATRIX* out, float fovy, float aspect, float zn, float zf) {
    const float yScale = 1.0f / std::tan(fovy * 0.5f);
    const float xScale = yScale / aspect;
    Set(out, xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, zf / (zn - zf), -1, 0, 0, zn * zf / (zn - zf), 0);
    return out;
}

D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovy, float aspect, float zn, float zf) {
    const float yScale = 1.0f / std::tan(fovy * 0.5f);
    const float xScale = yScale / aspect;
    Set(out, xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, zf / (zf - zn), 1, 0, 0, -zn * zf / (zf - zn), 0);
    return out;
}

// The edges l, r, b and t are measured at the near plane. The third-row terms shift the view in
// proportion to z, so the shift survives the division by w'; with l = -r and b = -t they vanish
// and D3DXMatrixPerspectiveRH remains.
D3DXMATRIX* D3DXMatrixPerspectiveOffCenterRH(D3DXMATRIX* out, float l, float r, float b, float t, float zn, float zf) {
    Set(out, 2 * zn / (r - l), 0, 0, 0, 0, 2 * zn / (t - b), 0, 0, (l + r) / (r - l), (t + b) / (t - b),
        zf / (zn - zf), -1, 0, 0, zn * zf / (zn - zf), 0);
    return out;
}

// The shift terms have the opposite sign from the RH form because w' is +z here.
D3DXMATRIX* D3DXMatrixPerspectiveOffCenterLH(D3DXMATRIX* out, float l, float r, float b, float t, float zn, float zf) {
    Set(out, 2 * zn / (r - l), 0, 0, 0, 0, 2 * zn / (t - b), 0, 0, (l + r) / (l - r), (t + b) / (b - t),
        zf / (zf - zn), 1, 0, 0, zn * zf / (zn - zf), 0);
    return out;
}

// w' stays 1, so depth is linear: with zn = 0 and zf = 10, z = -5 gives 0.5.
D3DXMATRIX* D3DXMatrixOrthoRH(D3DXMATRIX* out, float w, float h, float zn, float zf) {
    Set(out, 2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, 1 / (zn - zf), 0, 0, 0, zn / (zn - zf), 1);
    return out;
}

D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* out, float w, float h, float zn, float zf) {
    Set(out, 2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, 1 / (zf - zn), 0, 0, 0, zn / (zn - zf), 1);
    return out;
}

D3DXMATRIX* D3DXMatrixOrthoOffCenterRH(D3DXMATRIX* out, float l, float r, float b, float t, float zn, float zf) {
    Set(out, 2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, 1 / (zn - zf), 0, (l + r) / (l - r), (t + b) / (b - t),
        zn / (zn - zf), 1);
    return out;
}

// The fourth row moves the centre of the box to the origin. With l = 0, r = 800, b = 600 and t =
// 0, x = 0 maps to -1 and x = 800 to 1, while y = 0 maps to 1 and y = 600 to -1, which suits
// coordinates that grow downwards.
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float l, float r, float b, float t, float zn, float zf) {
    Set(out, 2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, 1 / (zf - zn), 0, (l + r) / (l - r), (t + b) / (b - t),
        zn / (zn - zf), 1);
    return out;
}

// Flattens points onto the plane along the light; light->w is 0 for a direction and 1 for a
// position. The result needs the division by w': with the plane y = 0 and the light (0, 1, 0, 0),
// the point (2, 3, 4) becomes (-2, 0, -4, -1), which is (2, 0, 4). If d is 0, the light lies in
// the plane and there is no usable projection.
D3DXMATRIX* D3DXMatrixShadow(D3DXMATRIX* out, const D3DXVECTOR4* light, const D3DXPLANE* plane) {
    D3DXPLANE p;
    D3DXPlaneNormalize(&p, plane);
    const float d = -(p.a * light->x + p.b * light->y + p.c * light->z + p.d * light->w);
    const float pl[4] = {p.a, p.b, p.c, p.d};
    const float l[4] = {light->x, light->y, light->z, light->w};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out->m[i][j] = pl[i] * l[j] + (i == j ? d : 0.0f);
    return out;
}

// Moves a point by twice its signed distance against the normal, which is why the plane is
// normalised first. For the plane y = 1, that is (0, 1, 0, -1), y = 3 becomes -3 + 2 = -1.
D3DXMATRIX* D3DXMatrixReflect(D3DXMATRIX* out, const D3DXPLANE* plane) {
    D3DXPLANE p;
    D3DXPlaneNormalize(&p, plane);
    Set(out, 1 - 2 * p.a * p.a, -2 * p.b * p.a, -2 * p.c * p.a, 0,
        -2 * p.a * p.b, 1 - 2 * p.b * p.b, -2 * p.c * p.b, 0,
        -2 * p.a * p.c, -2 * p.b * p.c, 1 - 2 * p.c * p.c, 0,
        -2 * p.a * p.d, -2 * p.b * p.d, -2 * p.c * p.d, 1);
    return out;
}

} // namespace d3dx
