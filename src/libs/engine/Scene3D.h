#pragma once
// The round's scene in three dimensions: world triangles seen through camera 0's view and
// projection (the renderer's matrices), clipped at the near plane and at a band around the
// screen, sorted far to near and handed to the platform's drawing list as one triangles item.
// Whoever draws into the round's scene (the hole, the golfers) adds triangles to a
// CSceneTriangles; the drawers registered with AddSceneDrawer are asked every frame the main
// camera draws.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "interfaces/APosition.h"
#include "interfaces/Matrix.h"
#include "platform/DrawList.h"
#include "platform/WinTypes.h"

namespace engine {

// The most triangles one scene holds; what comes after is left out.
constexpr std::size_t MaxSceneTriangles = 120000;

// A view and projection: world points (inches, y up) to screen pixels.
class CSceneCamera {
public:
    // From a view and a projection matrix (row vectors, as the renderer keeps them) and the
    // screen's size in pixels.
    CSceneCamera(const CMatrix4& view, const CMatrix4& projection, SIZE screen);
    // A camera at the eye looking along the direction, with a vertical field of view (radians)
    // and near and far planes; bad values are replaced as the renderer replaces them.
    static CSceneCamera LookingAlong(const APosition& eye, const APosition& direction, float fieldOfView, float nearPlane,
                                     float farPlane, SIZE screen);
    // Camera 0's view, as the renderer holds it now, in pixels of the screen it draws to; none
    // without a renderer.
    static std::optional<CSceneCamera> FromRenderer();

    // The point in clip space (x, y, z, w); false for a value that is not a finite number.
    bool ToClip(const APosition& world, float clip[4]) const;
    // The pixel of a world point and its depth (how far ahead); false for a point behind the
    // near plane, a value that is not a finite number or a point far off the screen.
    bool ToScreen(const APosition& world, platform::DrawPoint& out, float* depth = nullptr) const;
    // The ray through a pixel: from the eye (on the near plane) along a unit direction; false
    // when the projection cannot be undone.
    bool ScreenRay(float px, float py, APosition& origin, APosition& direction) const;
    // How far ahead of the eye a point lies (along the view's axis).
    float DepthOf(const APosition& world) const;
    // Whether a ball of the radius about the centre lies wholly outside one of the planes that
    // triangles are clipped at (behind the near plane, say): nothing inside it would be drawn.
    bool Hides(const APosition& centre, float radius) const;
    // Which of those planes a clip-space point lies outside of, a bit a plane (0 inside all).
    unsigned OutsideOf(const float clip[4]) const;
    // The screen corner of a clip-space point inside every plane, in the colour.
    platform::DrawVertex ClipToScreen(const float clip[4], COLORREF colour) const {
        platform::DrawVertex corner;
        corner.X = (clip[0] / clip[3] + 1.0f) * 0.5f * static_cast<float>(m_Screen.cx);
        corner.Y = (1.0f - clip[1] / clip[3]) * 0.5f * static_cast<float>(m_Screen.cy);
        corner.Depth = clip[3];
        corner.Color = colour;
        return corner;
    }

    const APosition& Eye() const { return m_Eye; }
    const APosition& Forward() const { return m_Forward; }
    SIZE Screen() const { return m_Screen; }
    const CMatrix4& ViewProjection() const { return m_ViewProjection; }

private:
    CMatrix4 m_ViewProjection;
    CMatrix4 m_Inverse;
    bool m_Invertible = false;
    SIZE m_Screen{};
    APosition m_Eye;
    APosition m_Forward{0.0f, 0.0f, 1.0f};
};

// What a triangle is drawn with: the ground first, then what lies flat on it (lines, shadows,
// markers), then the things that stand (trees, the pin, balls, golfers). Each layer is sorted
// far to near within itself.
enum class SceneLayer : std::uint8_t { Ground = 0, OnGround = 1, Standing = 2 };

// The triangles of one frame's scene.
class CSceneTriangles {
public:
    explicit CSceneTriangles(const CSceneCamera& camera, std::size_t maxTriangles = MaxSceneTriangles);
    ~CSceneTriangles();
    CSceneTriangles(const CSceneTriangles&) = delete;
    CSceneTriangles& operator=(const CSceneTriangles&) = delete;

    const CSceneCamera& Camera() const { return m_Camera; }

    // A world triangle with a colour per corner, on a layer: clipped at the near plane (nothing
    // behind the camera is drawn) and at a band around the screen. False when nothing of it is
    // drawn (behind the camera, off the screen, not finite, or the scene is full).
    bool AddTriangle(const APosition& a, const APosition& b, const APosition& c, COLORREF ca, COLORREF cb, COLORREF cc,
                     SceneLayer layer = SceneLayer::Standing);
    bool AddTriangle(const APosition& a, const APosition& b, const APosition& c, COLORREF colour,
                     SceneLayer layer = SceneLayer::Standing) {
        return AddTriangle(a, b, c, colour, colour, colour, layer);
    }
    // A flat four-cornered piece a, b, c, d (in order around it) as two triangles.
    bool AddQuad(const APosition& a, const APosition& b, const APosition& c, const APosition& d, COLORREF ca,
                 COLORREF cb, COLORREF cc, COLORREF cd, SceneLayer layer = SceneLayer::Standing);
    bool AddQuad(const APosition& a, const APosition& b, const APosition& c, const APosition& d, COLORREF colour,
                 SceneLayer layer = SceneLayer::Standing) {
        return AddQuad(a, b, c, d, colour, colour, colour, colour, layer);
    }
    // A triangle whose corners are already in clip space (the camera's ToClip), for a mesh whose
    // triangles share corners: the same as AddTriangle of the world corners.
    bool AddClipTriangle(const float (&a)[4], const float (&b)[4], const float (&c)[4], COLORREF ca, COLORREF cb,
                         COLORREF cc, SceneLayer layer);
    // A triangle whose corners are already on the screen (ClipToScreen of corners inside every
    // plane, shared by a mesh's triangles): the same as AddClipTriangle of those corners.
    bool AddScreenCorners(const platform::DrawVertex& a, const platform::DrawVertex& b, const platform::DrawVertex& c,
                          SceneLayer layer);
    // A triangle already in screen pixels (a sky, a backdrop), drawn before everything.
    bool AddScreenTriangle(const platform::DrawVertex& a, const platform::DrawVertex& b, const platform::DrawVertex& c);

    std::size_t GetTriangleCount() const { return m_Triangles.size() + m_Backdrop.size() / 3; }
    bool IsFull() const { return GetTriangleCount() >= m_Max; }

    // Appends the scene as one triangles item: the backdrop, then each layer far to near.
    // Nothing when the scene is empty.
    void AppendTo(std::vector<platform::DrawItem>& items) const;
    void Clear();

    struct Triangle {
        platform::DrawVertex Corners[3];
        float Depth = 0.0f;
        SceneLayer Layer = SceneLayer::Standing;
    };
    // What the scene holds, kept to start a later scene of the same camera where this one stands.
    struct Held {
        std::vector<platform::DrawVertex> Backdrop;
        std::vector<Triangle> Triangles;
    };
    Held Hold() const { return Held{m_Backdrop, m_Triangles}; }
    void Resume(const Held& held) {
        m_Backdrop = held.Backdrop;
        m_Triangles = held.Triangles;
    }

private:
    void AddClipped(const float (*clip)[4], const COLORREF* colours, int count, SceneLayer layer);
    // The room of the last scene's triangles, taken by the next one.
    static std::vector<Triangle>& Spare();

    CSceneCamera m_Camera;
    std::size_t m_Max;
    std::vector<platform::DrawVertex> m_Backdrop;
    std::vector<Triangle> m_Triangles;
};

// Something that draws into the round's scene every frame the main camera draws it (the
// golfers, for instance). The scene asks them after the hole, in the order they were added.
using SceneDrawer = std::function<void(CSceneTriangles& scene)>;
// Adds a drawer; the number given back takes it away again.
int AddSceneDrawer(SceneDrawer drawer);
void RemoveSceneDrawer(int id);
// Asks every drawer to draw into the scene.
void RunSceneDrawers(CSceneTriangles& scene);

// The colour scaled by a light level (0 black, 1 as it is, up to 2 brighter).
COLORREF ShadeColour(COLORREF colour, float light);

} // namespace engine
