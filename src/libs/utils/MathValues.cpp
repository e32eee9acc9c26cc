// Out-of-line members of the math value types.
#include "interfaces/Matrix.h"

void CVector3::Set(float vx, float vy, float vz) {
    x = vx;
    y = vy;
    z = vz;
}

// Normalizes a copy through the member of the same name, so v stays as it was.
CVector3 SafeNormalize(const CVector3& v) {
    CVector3 result(v);
    result.SafeNormalize();
    return result;
}

CMatrix4* CMatrix4::Translate(float x, float y, float z) {
    // Left unset because D3DXMatrixTranslation fills the whole matrix; it must run before
    // MultiplyLeft reads it.
    CMatrix4 translation(uninitialized);
    d3dx::D3DXMatrixTranslation(&translation, x, y, z);
    return MultiplyLeft(&translation);
}

CMatrix4* CMatrix4::Scale(float x, float y, float z) {
    CMatrix4 scaling(uninitialized);
    d3dx::D3DXMatrixScaling(&scaling, x, y, z);
    return MultiplyLeft(&scaling);
}
