// World triangles through a camera's view and projection into the platform's drawing list.
#include "libs/engine/Scene3D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>
#ifdef __SSE2__
#include <xmmintrin.h>
#endif

#include "interfaces/Render3D.h"
#include "platform/Viewport.h"

namespace engine {

namespace {

using platform::DrawItem;
using platform::DrawItemKind;
using platform::DrawPoint;
using platform::DrawVertex;

// How far beyond the screen's edges (in screen sizes from its centre) triangles reach before
// they are cut: far enough that no cut edge shows, near enough that pixels stay small numbers.
constexpr float kScene3DGuardBand = 4.0f;
// The least w a drawn point has, whatever the projection says of its near plane.
constexpr float kScene3DLeastW = 1.0e-3f;
// Corners a clipped triangle can have: three, and one more for each of the six planes.
constexpr int kScene3DMaxCorners = 9;

bool Scene3DFinite(const APosition& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

bool Scene3DMatrixFinite(const CMatrix4& m) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!std::isfinite(m.m[r][c]))
                return false;
    return true;
}

void Scene3DTransform(const CMatrix4& m, float x, float y, float z, float w, float out[4]) {
    for (int c = 0; c < 4; ++c)
        out[c] = x * m.m[0][c] + y * m.m[1][c] + z * m.m[2][c] + w * m.m[3][c];
}

// The signed distance of a clip-space point from a plane (inside when 0 or more).
float Scene3DPlane(int plane, const float* p) {
    switch (plane) {
    case 0: return p[2];                           // the near plane (D3D's z from 0)
    case 1: return p[3] - kScene3DLeastW;          // never at or behind the eye
    case 2: return kScene3DGuardBand * p[3] - p[0]; // right
    case 3: return kScene3DGuardBand * p[3] + p[0]; // left
    case 4: return kScene3DGuardBand * p[3] - p[1]; // top
    default: return kScene3DGuardBand * p[3] + p[1]; // bottom
    }
}

COLORREF Scene3DMix(COLORREF a, COLORREF b, float t) {
    const auto mix = [t](BYTE x, BYTE y) {
        return static_cast<BYTE>(std::clamp(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t), 0L, 255L));
    };
    return platform::SeeThrough(RGB(mix(platform::RedOf(a), platform::RedOf(b)), mix(platform::GreenOf(a), platform::GreenOf(b)),
                                    mix(platform::BlueOf(a), platform::BlueOf(b))),
                                mix(platform::ClearnessOf(a), platform::ClearnessOf(b)));
}

struct Scene3DDrawers {
    int Next = 1;
    std::vector<std::pair<int, SceneDrawer>> List;
};

Scene3DDrawers& Drawers() {
    static Scene3DDrawers drawers;
    return drawers;
}

} // namespace

COLORREF ShadeColour(COLORREF colour, float light) {
    if (!std::isfinite(light))
        light = 1.0f;
    light = std::clamp(light, 0.0f, 2.0f);
    const auto shade = [light](BYTE x) { return static_cast<BYTE>(std::min(255.0f, static_cast<float>(x) * light + 0.5f)); };
    return RGB(shade(platform::RedOf(colour)), shade(platform::GreenOf(colour)), shade(platform::BlueOf(colour)));
}

// ---------------------------------------------------------------------------------------
// Camera

CSceneCamera::CSceneCamera(const CMatrix4& view, const CMatrix4& projection, SIZE screen)
    : m_ViewProjection(view), m_Inverse(CMatrix4::uninitialized), m_Screen(screen) {
    if (m_Screen.cx <= 0 || m_Screen.cy <= 0)
        m_Screen = platform::kDesignScreenSize;
    m_ViewProjection.MultiplyLeft(&projection);
    if (!Scene3DMatrixFinite(m_ViewProjection))
        m_ViewProjection = CMatrix4();
    float determinant = 0.0f;
    d3dx::D3DXMatrixInverse(&m_Inverse, &determinant, &m_ViewProjection);
    m_Invertible = std::isfinite(determinant) && std::fabs(determinant) > 1.0e-30f && Scene3DMatrixFinite(m_Inverse);
    // The eye and the view's axis from the view matrix: its inverse's last row is the eye.
    CMatrix4 inverseView(CMatrix4::uninitialized);
    float viewDeterminant = 0.0f;
    d3dx::D3DXMatrixInverse(&inverseView, &viewDeterminant, &view);
    if (std::isfinite(viewDeterminant) && std::fabs(viewDeterminant) > 1.0e-30f && Scene3DMatrixFinite(inverseView)) {
        m_Eye = APosition(inverseView._41, inverseView._42, inverseView._43);
        const float length = std::sqrt(view._13 * view._13 + view._23 * view._23 + view._33 * view._33);
        if (std::isfinite(length) && length > 1.0e-6f)
            m_Forward = APosition(view._13 / length, view._23 / length, view._33 / length);
    }
}

CSceneCamera CSceneCamera::LookingAlong(const APosition& eye, const APosition& direction, float fieldOfView,
                                        float nearPlane, float farPlane, SIZE screen) {
    const APosition at = Scene3DFinite(eye) ? eye : APosition();
    APosition d = Scene3DFinite(direction) ? direction : APosition(0.0f, 0.0f, 1.0f);
    float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (!(length > 1.0e-6f)) {
        d = APosition(0.0f, 0.0f, 1.0f);
        length = 1.0f;
    }
    const CVector3 from(at.x, at.y, at.z);
    const CVector3 to(at.x + d.x / length, at.y + d.y / length, at.z + d.z / length);
    const bool vertical = std::fabs(d.y / length) > 0.999f;
    const CVector3 up = vertical ? CVector3(0.0f, 0.0f, 1.0f) : CVector3(0.0f, 1.0f, 0.0f);
    CMatrix4 view;
    d3dx::D3DXMatrixLookAtLH(&view, &from, &to, &up);
    if (screen.cx <= 0 || screen.cy <= 0)
        screen = platform::kDesignScreenSize;
    const float aspect = static_cast<float>(screen.cx) / static_cast<float>(screen.cy);
    const float fov = std::isfinite(fieldOfView) && fieldOfView > 0.01f && fieldOfView < 3.1f
                          ? fieldOfView
                          : std::numbers::pi_v<float> / 4;
    const float zn = std::isfinite(nearPlane) && nearPlane > 0.0f ? nearPlane : 1.0f;
    const float zf = std::isfinite(farPlane) && farPlane > zn ? farPlane : zn + 10000.0f;
    CMatrix4 projection;
    d3dx::D3DXMatrixPerspectiveFovLH(&projection, fov, aspect, zn, zf);
    return CSceneCamera(view, projection, screen);
}

std::optional<CSceneCamera> CSceneCamera::FromRenderer() {
    if (!gpRenderer)
        return std::nullopt;
    // The screen of the display mode the round runs in (its size in the renderer), so that an
    // 800x600 round is framed as a 1024x768 one; the design's size while the renderer has none.
    const SIZE screen = gpRenderer->Width() > 0 && gpRenderer->Height() > 0 ? SIZE{gpRenderer->Width(), gpRenderer->Height()}
                                                                             : platform::kDesignScreenSize;
    return CSceneCamera(gpRenderer->GetViewMatrix(), gpRenderer->GetProjectionMatrix(), screen);
}

bool CSceneCamera::ToClip(const APosition& world, float clip[4]) const {
    if (!Scene3DFinite(world))
        return false;
    Scene3DTransform(m_ViewProjection, world.x, world.y, world.z, 1.0f, clip);
#ifdef __SSE2__
    // All four finite at once: a finite value less itself is 0, an infinite or NaN one gives NaN.
    const __m128 v = _mm_loadu_ps(clip);
    return _mm_movemask_ps(_mm_cmpeq_ps(_mm_sub_ps(v, v), _mm_setzero_ps())) == 0xF;
#else
    return std::isfinite(clip[0]) && std::isfinite(clip[1]) && std::isfinite(clip[2]) && std::isfinite(clip[3]);
#endif
}

bool CSceneCamera::ToScreen(const APosition& world, DrawPoint& out, float* depth) const {
    float clip[4];
    if (!ToClip(world, clip))
        return false;
    for (int plane = 0; plane < 6; ++plane)
        if (Scene3DPlane(plane, clip) < 0.0f)
            return false;
    out.X = (clip[0] / clip[3] + 1.0f) * 0.5f * static_cast<float>(m_Screen.cx);
    out.Y = (1.0f - clip[1] / clip[3]) * 0.5f * static_cast<float>(m_Screen.cy);
    if (depth)
        *depth = clip[3];
    return true;
}

bool CSceneCamera::ScreenRay(float px, float py, APosition& origin, APosition& direction) const {
    if (!m_Invertible || !std::isfinite(px) || !std::isfinite(py))
        return false;
    const float nx = px / static_cast<float>(m_Screen.cx) * 2.0f - 1.0f;
    const float ny = 1.0f - py / static_cast<float>(m_Screen.cy) * 2.0f;
    float nearPoint[4], farPoint[4];
    Scene3DTransform(m_Inverse, nx, ny, 0.0f, 1.0f, nearPoint);
    Scene3DTransform(m_Inverse, nx, ny, 1.0f, 1.0f, farPoint);
    if (!(std::fabs(nearPoint[3]) > 1.0e-12f) || !(std::fabs(farPoint[3]) > 1.0e-12f))
        return false;
    const APosition a(nearPoint[0] / nearPoint[3], nearPoint[1] / nearPoint[3], nearPoint[2] / nearPoint[3]);
    const APosition b(farPoint[0] / farPoint[3], farPoint[1] / farPoint[3], farPoint[2] / farPoint[3]);
    const APosition d(b.x - a.x, b.y - a.y, b.z - a.z);
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (!Scene3DFinite(a) || !std::isfinite(length) || !(length > 1.0e-9f))
        return false;
    origin = a;
    direction = APosition(d.x / length, d.y / length, d.z / length);
    return true;
}

float CSceneCamera::DepthOf(const APosition& world) const {
    return (world.x - m_Eye.x) * m_Forward.x + (world.y - m_Eye.y) * m_Forward.y + (world.z - m_Eye.z) * m_Forward.z;
}

unsigned CSceneCamera::OutsideOf(const float clip[4]) const {
    // Scene3DPlane of each plane, written out (every point of a frame asks).
    const float x = clip[0], y = clip[1], z = clip[2], w = clip[3], band = kScene3DGuardBand * w;
    return (z >= 0.0f ? 0u : 1u) | (w - kScene3DLeastW >= 0.0f ? 0u : 2u) | (band - x >= 0.0f ? 0u : 4u) |
           (band + x >= 0.0f ? 0u : 8u) | (band - y >= 0.0f ? 0u : 16u) | (band + y >= 0.0f ? 0u : 32u);
}

bool CSceneCamera::Hides(const APosition& centre, float radius) const {
    if (!Scene3DFinite(centre) || !std::isfinite(radius) || radius < 0.0f)
        return false;
    // Each plane's distance is linear in the world point: its value at the centre less the
    // radius times its slope is the least it reaches over the ball.
    const CMatrix4& m = m_ViewProjection;
    float value[4];
    Scene3DTransform(m, centre.x, centre.y, centre.z, 1.0f, value);
    const float origin[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int plane = 0; plane < 6; ++plane) {
        // The plane's distance at the centre, and its change along each world axis.
        const float at = Scene3DPlane(plane, value);
        const float base = Scene3DPlane(plane, origin);
        float length = 0.0f;
        for (int axis = 0; axis < 3; ++axis) {
            const float d = Scene3DPlane(plane, m.m[axis]) - base;
            length += d * d;
        }
        const float reach = radius * std::sqrt(length);
        if (std::isfinite(at) && std::isfinite(reach) && at + reach * 1.01f + 1.0e-3f < 0.0f)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Triangles

CSceneTriangles::CSceneTriangles(const CSceneCamera& camera, std::size_t maxTriangles)
    : m_Camera(camera), m_Max(std::min(maxTriangles, platform::kMaxTriangleVertices / 3)) {
    // The last scene's room, so that a frame does not grow its buffer from nothing.
    m_Triangles.swap(Spare());
    m_Triangles.clear();
}

CSceneTriangles::~CSceneTriangles() {
    if (m_Triangles.capacity() > Spare().capacity()) {
        m_Triangles.clear();
        Spare().swap(m_Triangles);
    }
}

std::vector<CSceneTriangles::Triangle>& CSceneTriangles::Spare() {
    static std::vector<Triangle> spare;
    return spare;
}

bool CSceneTriangles::AddTriangle(const APosition& a, const APosition& b, const APosition& c, COLORREF ca, COLORREF cb,
                                  COLORREF cc, SceneLayer layer) {
    if (IsFull())
        return false;
    float clip[3][4];
    if (!m_Camera.ToClip(a, clip[0]) || !m_Camera.ToClip(b, clip[1]) || !m_Camera.ToClip(c, clip[2]))
        return false;
    const COLORREF colours[3] = {ca, cb, cc};
    const std::size_t before = m_Triangles.size();
    AddClipped(clip, colours, 3, layer);
    return m_Triangles.size() > before;
}

bool CSceneTriangles::AddClipTriangle(const float (&a)[4], const float (&b)[4], const float (&c)[4], COLORREF ca,
                                      COLORREF cb, COLORREF cc, SceneLayer layer) {
    if (IsFull())
        return false;
    float clip[3][4];
    std::copy(a, a + 4, clip[0]);
    std::copy(b, b + 4, clip[1]);
    std::copy(c, c + 4, clip[2]);
    const COLORREF colours[3] = {ca, cb, cc};
    const std::size_t before = m_Triangles.size();
    AddClipped(clip, colours, 3, layer);
    return m_Triangles.size() > before;
}

bool CSceneTriangles::AddScreenCorners(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, SceneLayer layer) {
    if (IsFull())
        return false;
    Triangle triangle;
    triangle.Corners[0] = a;
    triangle.Corners[1] = b;
    triangle.Corners[2] = c;
    if (!platform::IsDrawableTriangle(triangle.Corners))
        return false;
    triangle.Depth = (a.Depth + b.Depth + c.Depth) / 3.0f;
    triangle.Layer = layer;
    m_Triangles.push_back(triangle);
    return true;
}

bool CSceneTriangles::AddQuad(const APosition& a, const APosition& b, const APosition& c, const APosition& d,
                              COLORREF ca, COLORREF cb, COLORREF cc, COLORREF cd, SceneLayer layer) {
    const bool first = AddTriangle(a, b, c, ca, cb, cc, layer);
    const bool second = AddTriangle(a, c, d, ca, cc, cd, layer);
    return first || second;
}

bool CSceneTriangles::AddScreenTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    const DrawVertex corners[3] = {a, b, c};
    if (IsFull() || !platform::IsDrawableTriangle(corners))
        return false;
    m_Backdrop.insert(m_Backdrop.end(), corners, corners + 3);
    return true;
}

void CSceneTriangles::AddClipped(const float (*clip)[4], const COLORREF* colours, int count, SceneLayer layer) {
    // Which planes each corner lies outside of, a bit a plane.
    unsigned outsideAll = 0x3F, outsideAny = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned outside = m_Camera.OutsideOf(clip[i]);
        outsideAll &= outside;
        outsideAny |= outside;
    }
    // Wholly outside the first plane that cuts it: clipping would leave nothing.
    if (outsideAll != 0 && (outsideAll & (0u - outsideAll)) == (outsideAny & (0u - outsideAny)))
        return;
    auto toScreen = [&](const float* p, COLORREF colour) { return m_Camera.ClipToScreen(p, colour); };
    // Most triangles lie wholly inside every plane: those skip the clipping.
    if (outsideAny == 0 && count == 3) {
        if (IsFull())
            return;
        Triangle triangle;
        for (int i = 0; i < 3; ++i)
            triangle.Corners[i] = toScreen(clip[i], colours[i]);
        if (!platform::IsDrawableTriangle(triangle.Corners))
            return;
        triangle.Depth = (triangle.Corners[0].Depth + triangle.Corners[1].Depth + triangle.Corners[2].Depth) / 3.0f;
        triangle.Layer = layer;
        m_Triangles.push_back(triangle);
        return;
    }
    // Sutherland-Hodgman against each plane, in clip space, colours carried along.
    float points[2][kScene3DMaxCorners][4];
    COLORREF tints[2][kScene3DMaxCorners];
    int n = count;
    for (int i = 0; i < n; ++i) {
        std::copy(clip[i], clip[i] + 4, points[0][i]);
        tints[0][i] = colours[i];
    }
    const bool inside = outsideAny == 0;
    int from = 0;
    for (int plane = 0; plane < 6 && n > 0 && !inside; ++plane) {
        const int to = 1 - from;
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const float* p = points[from][i];
            const float* q = points[from][(i + 1) % n];
            const float dp = Scene3DPlane(plane, p), dq = Scene3DPlane(plane, q);
            if (dp >= 0.0f && m < kScene3DMaxCorners) {
                std::copy(p, p + 4, points[to][m]);
                tints[to][m++] = tints[from][i];
            }
            if ((dp >= 0.0f) != (dq >= 0.0f) && m < kScene3DMaxCorners) {
                const float t = dp / (dp - dq);
                for (int k = 0; k < 4; ++k)
                    points[to][m][k] = p[k] + (q[k] - p[k]) * t;
                tints[to][m++] = Scene3DMix(tints[from][i], tints[from][(i + 1) % n], t);
            }
        }
        n = m;
        from = to;
    }
    if (n < 3)
        return;
    DrawVertex corners[kScene3DMaxCorners];
    for (int i = 0; i < n; ++i)
        corners[i] = toScreen(points[from][i], tints[from][i]);
    for (int i = 1; i + 1 < n && !IsFull(); ++i) {
        Triangle triangle;
        triangle.Corners[0] = corners[0];
        triangle.Corners[1] = corners[i];
        triangle.Corners[2] = corners[i + 1];
        if (!platform::IsDrawableTriangle(triangle.Corners))
            continue;
        triangle.Depth = (corners[0].Depth + corners[i].Depth + corners[i + 1].Depth) / 3.0f;
        triangle.Layer = layer;
        m_Triangles.push_back(triangle);
    }
}

namespace {

// Sorts the scene's keys (layer and depth above bit 31, the triangle's place below it, which is
// already in order) by their upper bits, eleven at a time from the lowest: each pass keeps the
// order of equal digits, so the result is the keys' own order, at a fraction of a comparison
// sort's cost for a frame's many triangles.
void SortSceneKeys(std::vector<std::uint64_t>& keys) {
    constexpr int kDigitBits = 11, kDigits = 1 << kDigitBits;
    static std::vector<std::uint64_t> spare; // kept between frames for its room
    spare.resize(keys.size());
    std::vector<std::size_t> counts(kDigits);
    for (int shift = 31; shift < 64; shift += kDigitBits) {
        std::fill(counts.begin(), counts.end(), 0);
        for (const std::uint64_t key : keys)
            ++counts[(key >> shift) & (kDigits - 1)];
        if (std::find(counts.begin(), counts.end(), keys.size()) != counts.end())
            continue; // one digit for all: the order stands
        std::size_t at = 0;
        for (std::size_t& count : counts)
            at += std::exchange(count, at);
        for (const std::uint64_t key : keys)
            spare[counts[(key >> shift) & (kDigits - 1)]++] = key;
        keys.swap(spare);
    }
}

} // namespace

void CSceneTriangles::AppendTo(std::vector<DrawItem>& items) const {
    if (m_Triangles.empty() && m_Backdrop.empty())
        return;
    // Sorted by a key of the layer and the depth (far first), kept with the triangle's place so
    // that equal keys keep the order they were added in.
    static std::vector<std::uint64_t> order; // kept between frames for its room
    order.clear();
    order.reserve(m_Triangles.size());
    for (std::size_t i = 0; i < m_Triangles.size(); ++i) {
        const Triangle& t = m_Triangles[i];
        const float depth = std::clamp(t.Depth, 0.0f, 1.0e7f);
        // Far first: the depth's bits turned round (positive floats order as their bits do).
        std::uint32_t bits = 0;
        static_assert(sizeof(bits) == sizeof(depth));
        std::memcpy(&bits, &depth, sizeof(bits));
        const std::uint64_t key = (static_cast<std::uint64_t>(t.Layer) << 62) |
                                  (static_cast<std::uint64_t>(0x7FFFFFFFu - (bits >> 1)) << 31) |
                                  static_cast<std::uint64_t>(i & 0x7FFFFFFFu);
        order.push_back(key);
    }
    SortSceneKeys(order);
    DrawItem item;
    item.Kind = DrawItemKind::Triangles;
    item.Vertices.resize(m_Backdrop.size() + 3 * m_Triangles.size());
    std::copy(m_Backdrop.begin(), m_Backdrop.end(), item.Vertices.begin());
    DrawVertex* out = item.Vertices.data() + m_Backdrop.size();
    for (const std::uint64_t key : order) {
        const Triangle& t = m_Triangles[key & 0x7FFFFFFFu];
        out[0] = t.Corners[0];
        out[1] = t.Corners[1];
        out[2] = t.Corners[2];
        out += 3;
    }
    items.push_back(std::move(item));
}

void CSceneTriangles::Clear() {
    m_Triangles.clear();
    m_Backdrop.clear();
}

// ---------------------------------------------------------------------------------------
// Drawers

int AddSceneDrawer(SceneDrawer drawer) {
    Scene3DDrawers& drawers = Drawers();
    if (!drawer)
        return 0;
    const int id = drawers.Next++;
    drawers.List.emplace_back(id, std::move(drawer));
    return id;
}

void RemoveSceneDrawer(int id) {
    auto& list = Drawers().List;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& entry) { return entry.first == id; }), list.end());
}

void RunSceneDrawers(CSceneTriangles& scene) {
    // A copy: a drawer may add or remove drawers.
    const auto list = Drawers().List;
    for (const auto& entry : list)
        if (entry.second)
            entry.second(scene);
}

} // namespace engine
