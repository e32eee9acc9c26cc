#pragma once
// The utilities library's plane a x + b y + c z + d = 0; its operations forward to the d3dx
// functions.
#include "interfaces/Vector.h"

class CPlane : public dx81::D3DXPLANE {
public:
    CPlane() = default;
    CPlane(const float* p) { a = p[0]; b = p[1]; c = p[2]; d = p[3]; }
    CPlane(float pa, float pb, float pc, float pd) { a = pa; b = pb; c = pc; d = pd; }
    CPlane(const CPlane&) = default;
    CPlane& operator=(const CPlane&) = default;
    ~CPlane() = default;

    float Dot(const CVector4* v) const { return d3dx::D3DXPlaneDot(this, v); }
    // The signed distance of a point from a normalised plane.
    float DotCoord(const CVector3* v) const { return d3dx::D3DXPlaneDotCoord(this, v); }
    float DotNormal(const CVector3* v) const { return d3dx::D3DXPlaneDotNormal(this, v); }
    CPlane* Normalize() { d3dx::D3DXPlaneNormalize(this, this); return this; }
    CPlane* Transform(const dx81::D3DXMATRIX* m) { d3dx::D3DXPlaneTransform(this, this, m); return this; }
    // Null when the line through p1 and p2 is parallel to the plane.
    CVector3* IntersectLine(CVector3* out, const CVector3* p1, const CVector3* p2) const {
        return static_cast<CVector3*>(d3dx::D3DXPlaneIntersectLine(out, this, p1, p2));
    }
    CPlane* FromPointNormal(const CVector3* point, const CVector3* normal) {
        d3dx::D3DXPlaneFromPointNormal(this, point, normal);
        return this;
    }
    CPlane* FromPoints(const CVector3* p1, const CVector3* p2, const CVector3* p3) {
        d3dx::D3DXPlaneFromPoints(this, p1, p2, p3);
        return this;
    }
};
