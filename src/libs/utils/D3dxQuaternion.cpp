// The d3dx quaternion functions. A quaternion (x, y, z, w) with the unit axis n and the angle a
// is (sin(a/2) n, cos(a/2)); products follow D3DX: the first rotation, then the second.
#include <algorithm>
#include <cmath>

#include "interfaces/D3dxMath.h"

namespace d3dx {

float D3DXQuaternionLength(const D3DXQUATERNION* q) { return std::sqrt(D3DXQuaternionLengthSq(q)); }
float D3DXQuaternionLengthSq(const D3DXQUATERNION* q) { return q->x * q->x + q->y * q->y + q->z * q->z + q->w * q->w; }
float D3DXQuaternionDot(const D3DXQUATERNION* q1, const D3DXQUATERNION* q2) {
    return q1->x * q2->x + q1->y * q2->y + q1->z * q2->z + q1->w * q2->w;
}

D3DXQUATERNION* D3DXQuaternionIdentity(D3DXQUATERNION* out) {
    *out = {0.0f, 0.0f, 0.0f, 1.0f};
    return out;
}

// Exact, and the negated identity (0, 0, 0, -1) does not count, though it is the same rotation.
int D3DXQuaternionIsIdentity(const D3DXQUATERNION* q) {
    return q->x == 0.0f && q->y == 0.0f && q->z == 0.0f && q->w == 1.0f;
}

D3DXQUATERNION* D3DXQuaternionConjugate(D3DXQUATERNION* out, const D3DXQUATERNION* q) {
    *out = {-q->x, -q->y, -q->z, q->w};
    return out;
}

D3DXQUATERNION* D3DXQuaternionNormalize(D3DXQUATERNION* out, const D3DXQUATERNION* q) {
    const float length = D3DXQuaternionLength(q);
    if (length == 0.0f)
        *out = {0.0f, 0.0f, 0.0f, 0.0f};
    else
        *out = {q->x / length, q->y / length, q->z / length, q->w / length};
    return out;
}

// Dividing the conjugate by the squared length makes the product with q the identity for any
// non-zero length; for a unit quaternion it equals the conjugate. Zero has no inverse and gives
// zero.
D3DXQUATERNION* D3DXQuaternionInverse(D3DXQUATERNION* out, const D3DXQUATERNION* q) {
    const float lengthSq = D3DXQuaternionLengthSq(q);
    if (lengthSq == 0.0f) {
        *out = {0.0f, 0.0f, 0.0f, 0.0f};
        return out;
    }
    *out = {-q->x / lengthSq, -q->y / lengthSq, -q->z / lengthSq, q->w / lengthSq};
    return out;
}

// Yields the unit axis times half the rotation angle, with w = 0: a quarter turn about z gives z =
// 0.7854. Only the direction of q counts, as atan2 depends on the ratio of norm and w. For a tiny
// vector part, k = 1 avoids dividing zero by zero.
D3DXQUATERNION* D3DXQuaternionLn(D3DXQUATERNION* out, const D3DXQUATERNION* q) {
    const double norm = std::sqrt(double(q->x) * q->x + double(q->y) * q->y + double(q->z) * q->z);
    // For a unit quaternion the vector part has length sin(a) and w = cos(a).
    const double k = norm > 1e-12 ? std::atan2(norm, double(q->w)) / norm : 1.0;
    *out = {float(q->x * k), float(q->y * k), float(q->z * k), 0.0f};
    return out;
}

// Undoes D3DXQuaternionLn for unit quaternions; q->w is ignored. With k = 1 near zero, the limit
// of sin(angle) / angle, a zero input gives the identity.
D3DXQUATERNION* D3DXQuaternionExp(D3DXQUATERNION* out, const D3DXQUATERNION* q) {
    const double angle = std::sqrt(double(q->x) * q->x + double(q->y) * q->y + double(q->z) * q->z);
    const double k = angle > 1e-12 ? std::sin(angle) / angle : 1.0;
    *out = {float(q->x * k), float(q->y * k), float(q->z * k), float(std::cos(angle))};
    return out;
}

// Either output may be null. The axis is copied without normalising, so for a unit q its length is
// sin(a/2): a quarter turn about z gives (0, 0, 0.7071) and the angle 1.5708.
void D3DXQuaternionToAxisAngle(const D3DXQUATERNION* q, D3DXVECTOR3* axis, float* angle) {
    if (axis) {
        axis->x = q->x;
        axis->y = q->y;
        axis->z = q->z;
    }
    // The clamp keeps acos from returning NaN when rounding leaves w just above 1.
    if (angle)
        *angle = 2.0f * std::acos(std::clamp(q->w, -1.0f, 1.0f));
}

// Expects a pure rotation. Each branch first finds a component that is not near zero and divides
// by it to get the others, which keeps the result accurate at every angle.
D3DXQUATERNION* D3DXQuaternionRotationMatrix(D3DXQUATERNION* out, const D3DXMATRIX* m) {
    // The rotation part of a row-vector matrix is the transpose of the column-vector one.
    const double trace = double(m->_11) + m->_22 + m->_33;
    double x, y, z, w;
    if (trace > 0.0) {
        // The trace is 4w^2 - 1, so s is 1 / (4w). A quarter turn about z has trace 1, hence s =
        // 0.3536, w = 0.7071 and z = 2 * s = 0.7071.
        const double s = 0.5 / std::sqrt(trace + 1.0);
        w = 0.25 / s;
        x = (double(m->_23) - m->_32) * s;
        y = (double(m->_31) - m->_13) * s;
        z = (double(m->_12) - m->_21) * s;
    } else if (m->_11 >= m->_22 && m->_11 >= m->_33) {
        // With w small, the largest diagonal element tells which of x, y and z is largest, and s
        // is four times that one. A half turn about z, with the diagonal (-1, -1, 1), takes the
        // last branch: s = 4, z = 1 and the rest 0. The maximum with 0 guards the root against
        // rounding.
        const double s = 2.0 * std::sqrt(std::max(0.0, 1.0 + m->_11 - m->_22 - m->_33));
        w = (double(m->_23) - m->_32) / s;
        x = 0.25 * s;
        y = (double(m->_12) + m->_21) / s;
        z = (double(m->_13) + m->_31) / s;
    } else if (m->_22 >= m->_33) {
        const double s = 2.0 * std::sqrt(std::max(0.0, 1.0 + m->_22 - m->_11 - m->_33));
        w = (double(m->_31) - m->_13) / s;
        x = (double(m->_12) + m->_21) / s;
        y = 0.25 * s;
        z = (double(m->_23) + m->_32) / s;
    } else {
        const double s = 2.0 * std::sqrt(std::max(0.0, 1.0 + m->_33 - m->_11 - m->_22));
        w = (double(m->_12) - m->_21) / s;
        x = (double(m->_13) + m->_31) / s;
        y = (double(m->_23) + m->_32) / s;
        z = 0.25 * s;
    }
    *out = {float(x), float(y), float(z), float(w)};
    return out;
}

D3DXQUATERNION* D3DXQuaternionRotationAxis(D3DXQUATERNION* out, const D3DXVECTOR3* axis, float angle) {
    D3DXVECTOR3 n;
    D3DXVec3Normalize(&n, axis);
    const float s = std::sin(angle * 0.5f);
    *out = {n.x * s, n.y * s, n.z * s, std::cos(angle * 0.5f)};
    return out;
}

// Multiplies in the order roll, pitch, yaw, so it describes the same rotation as
// D3DXMatrixRotationYawPitchRoll.
D3DXQUATERNION* D3DXQuaternionRotationYawPitchRoll(D3DXQUATERNION* out, float yaw, float pitch, float roll) {
    const D3DXQUATERNION qRoll = {0.0f, 0.0f, std::sin(roll * 0.5f), std::cos(roll * 0.5f)};
    const D3DXQUATERNION qPitch = {std::sin(pitch * 0.5f), 0.0f, 0.0f, std::cos(pitch * 0.5f)};
    const D3DXQUATERNION qYaw = {0.0f, std::sin(yaw * 0.5f), 0.0f, std::cos(yaw * 0.5f)};
    D3DXQUATERNION rollPitch;
    D3DXQuaternionMultiply(&rollPitch, &qRoll, &qPitch);
    return D3DXQuaternionMultiply(out, &rollPitch, &qYaw);
}

D3DXQUATERNION* D3DXQuaternionMultiply(D3DXQUATERNION* out, const D3DXQUATERNION* q1, const D3DXQUATERNION* q2) {
    // The Hamilton product q2 q1.
    const D3DXQUATERNION r = {
        q2->w * q1->x + q2->x * q1->w + q2->y * q1->z - q2->z * q1->y,
        q2->w * q1->y - q2->x * q1->z + q2->y * q1->w + q2->z * q1->x,
        q2->w * q1->z + q2->x * q1->y - q2->y * q1->x + q2->z * q1->w,
        q2->w * q1->w - q2->x * q1->x - q2->y * q1->y - q2->z * q1->z,
    };
    *out = r;
    return out;
}

// Moves along the arc at constant angular speed and expects unit quaternions. For a right angle
// between them, t = 0.5 gives both weights 0.7071. The result is not normalised again.
D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* out, const D3DXQUATERNION* q1, const D3DXQUATERNION* q2, float t) {
    double cosine = D3DXQuaternionDot(q1, q2);
    // q and -q are the same rotation: take the end that lies on the shorter arc.
    double sign = 1.0;
    if (cosine < 0.0) {
        cosine = -cosine;
        sign = -1.0;
    }
    double k1 = 1.0 - t;
    double k2 = t;
    // For nearly equal ends sin(angle) goes to 0, so the plain linear weights stay in use. This
    // also keeps a cosine that rounding pushed above 1 away from acos.
    if (cosine < 0.9999) {
        const double angle = std::acos(cosine);
        const double s = std::sin(angle);
        k1 = std::sin((1.0 - t) * angle) / s;
        k2 = std::sin(t * angle) / s;
    }
    // Flips q2 only, so at t = 1 the result may be -q2, which is the same rotation.
    k2 *= sign;
    const D3DXQUATERNION r = {
        float(k1 * q1->x + k2 * q2->x),
        float(k1 * q1->y + k2 * q2->y),
        float(k1 * q1->z + k2 * q2->z),
        float(k1 * q1->w + k2 * q2->w),
    };
    *out = r;
    return out;
}

} // namespace d3dx

// A global-namespace entry that forwards to the function above, with the same order of rotations
// and the same freedom to pass an input as out.
D3DXQUATERNION* D3DXQuaternionMultiply(D3DXQUATERNION* out, const D3DXQUATERNION* q1, const D3DXQUATERNION* q2) {
    return d3dx::D3DXQuaternionMultiply(out, q1, q2);
}
