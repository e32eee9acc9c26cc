/*
 * Holds plain state for point, volume and screen geometry, without any calculation in the class
 * bodies. Callers reach the rectangles and vertex arrays through accessors that return mutable
 * references or raw pointers, so changes bypass the classes.
 */
#pragma once
// Small geometric classes of the engine: PointUtils, the point-in-volume test PointInCube, the
// world-to-screen transformer TransformGlobalToScreen and the screen extent RenderDXExtents.
#include <cstdint>
#include <vector>

#include "interfaces/Vector.h"
#include "platform/MfcTypes.h"

// Forward declarations suffice because only pointers to these vertices are kept here.
struct _D3DLVERTEX;
struct _D3DTLVERTEX;

class PointUtils {
public:
    PointUtils() = default;
    PointUtils(const PointUtils&) = default;
    // Copies nothing, as there are no fields; one added later would be skipped here but copied by
    // the constructor.
    PointUtils& operator=(const PointUtils&) { return *this; }
};

class PointInCube {
public:
    PointInCube() = default;
    PointInCube(const PointInCube&) = default;
    PointInCube& operator=(const PointInCube&) = default;
    // The rectangles, then the points.
    ~PointInCube() {}

    CRect& Bounding() { return m_Bounding; }

private:
    // Declared before m_Rects because members are destroyed in reverse order.
    std::vector<CVector3> m_Points;
    std::vector<CRect> m_Rects;
    DWORD m_Words[2] = {};
    CRect m_Bounding;
    DWORD m_State = 0;
};

class TransformGlobalToScreen {
public:
    TransformGlobalToScreen();
    // Copies both pointers, not the vertices, so the copies share the arrays.
    TransformGlobalToScreen(const TransformGlobalToScreen&) = default;
    TransformGlobalToScreen& operator=(const TransformGlobalToScreen&) = default;
    ~TransformGlobalToScreen();

    _D3DLVERTEX* GetCurrentPoints() { return m_CurrentPoints; }
    _D3DTLVERTEX* GetScreenPoints() { return m_ScreenPoints; }

private:
    DWORD m_Words[13] = {};
    _D3DLVERTEX* m_CurrentPoints = nullptr;   // the engine's, not owned
    _D3DTLVERTEX* m_ScreenPoints = nullptr;
    DWORD m_State = 0;
};

class RenderDXExtents {
public:
    RenderDXExtents() {}
    RenderDXExtents(const RenderDXExtents&) = default;
    RenderDXExtents& operator=(const RenderDXExtents& other) {
        m_Extent = other.m_Extent;
        return *this;
    }

    CRect& GetExtentRect() { return m_Extent; }

private:
    CRect m_Extent;
};
