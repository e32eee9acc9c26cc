#pragma once
// The hole in three dimensions, as the round's main camera shows it: the ground as a mesh in the
// course's heights (the engine's terrain height) coloured by the engine's lie (LieAt), shaded by
// the sun; the sky by time of day and weather down to the horizon; trees and shrubs off the line
// of play; the pin with its waving flag and the cup; each ball with its shadow and marker; the
// flight trace and the aim line. Detail follows the render settings' levels.
#include <array>
#include <cstdint>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "interfaces/APosition.h"
#include "interfaces/CourseLayout.h"
#include "libs/engine/Scene3D.h"
#include "libs/engine/SceneDraw.h"
#include "libs/engine/TreeFade.h"
#include "platform/DrawList.h"

class CCourse;

namespace engine {

// How much of the hole a frame draws.
struct SceneDetail {
    float Richness = 1.0f;      // 0 (least) to 1 (most)
    float NearCell = 2.0f * 36; // the ground's cell size near the eye, inches
    float DrawDistance = 0.0f;  // inches; beyond it only the far ground and sky
    std::size_t Trees = 0;      // the most trees drawn
    bool Shadows = true;        // shadows of trees and balls
};
// The detail of a hardware settings test level (0 richest to 54) and an in-game level (0 to 8,
// 8 richest); values out of range are clamped.
SceneDetail SceneDetailFor(int settingsLevel, int inGameLevel);
// The detail of the render settings now (the default detail without them).
SceneDetail CurrentSceneDetail();

// What the sky looks like for a time of day (0 morning to 4 dusk) and a weather (0 clear to 7
// rain); values out of range are clamped.
struct SceneSky {
    COLORREF Zenith = 0;
    COLORREF Horizon = 0;
    COLORREF FarGround = 0;
    APosition Sun;        // unit vector toward the sun
    float Ambient = 0.5f; // light on faces turned from the sun
    float Sunlight = 0.6f;
};
SceneSky SceneSkyFor(int timeOfDay, int weather);

// The ground of one hole, kept between frames (freed when the hole changes): heights and
// colours at the nodes of a grid along the hole, and where its trees stand.
class CHoleGround {
public:
    // The node spacing of the grid.
    static constexpr float Cell = 2.0f * 36;
    // The most nodes one hole keeps, whatever its size.
    static constexpr std::size_t MaxNodes = 200000;
    static constexpr std::size_t MaxTrees = 600;
    // Grid cells to a square of far ground, drawn with cells as coarse as a whole square.
    static constexpr int FarBlock = 32;

    struct Tree {
        APosition Base;
        float Height = 0.0f;
        float Radius = 0.0f;
        int Kind = 0; // 0 a tall tree, 1 a round tree, 2 a shrub
        COLORREF Crown = 0;
        // Its trunk and crown, as they are drawn.
        TreeVolume Volume() const;
    };

    CHoleGround(const CCourseHole& hole, CCourse* course, const SceneSky& sky);

    const CCourseHole& Hole() const { return m_Hole; }
    bool Matches(const CCourseHole& hole, const SceneSky& sky) const;
    // The ground's height at a point, as the mesh is drawn (the engine's terrain height at the
    // nodes; off the grid, the height at its nearest edge).
    float HeightAt(float x, float z) const;
    // The ground point under a pixel of the camera: the ray against the mesh; false when the ray
    // meets no ground within reach.
    bool GroundUnder(const CSceneCamera& camera, float px, float py, APosition& ground) const;
    // Adds the ground, nearer cells finer, within the detail's draw distance.
    void Draw(CSceneTriangles& scene, const SceneDetail& detail) const;
    // Adds the trees (and their shadows), nearest first up to the detail's count; each tree as
    // see-through as its clearness says (none given: all as they are).
    void DrawTrees(CSceneTriangles& scene, const SceneDetail& detail, const std::vector<BYTE>* clearness = nullptr) const;
    // Each tree's clearness (platform::SeeThrough) under the fading, in the order of the trees.
    void TreeClearness(const CTreeFade& fade, std::vector<BYTE>& clearness) const;
    // Each tree's opacity under the fading and the part of it the eye's nearness gives
    // (CTreeFade::Opacity), in the order of the trees.
    void TreeOpacities(const CTreeFade& fade, std::vector<float>& opacity, std::vector<float>& near) const;
    const std::vector<Tree>& Trees() const { return m_Trees; }

    std::size_t NodeCount() const { return m_Heights.size(); }
    std::size_t TreeCount() const { return m_Trees.size(); }
    std::size_t MemoryBytes() const;
    // Different for every ground made (two grounds made one after the other may share an address).
    std::uint64_t Serial() const { return m_Serial; }

private:
    APosition Node(int column, int row) const;
    float NodeHeight(int column, int row) const { return m_Heights[static_cast<std::size_t>(row) * m_Columns + column]; }
    COLORREF NodeColour(int column, int row) const { return m_Colours[static_cast<std::size_t>(row) * m_Columns + column]; }
    void PlaceTrees();
    // A piece of ground drawn with one size of cells: the grid's box and the cells' steps.
    struct Patch {
        int C0 = 0, R0 = 0, C1 = 0, R1 = 0;
        int StepAcross = 1, StepAlong = 1;
    };
    // Each block's steps in this frame (0 where nothing is drawn), blocks of kBlock cells row by
    // row: a finer patch puts the nodes of its edge on a coarser neighbour's, so that no gap
    // opens between them.
    struct PatchSteps {
        int Across = 0, Along = 0; // blocks
        std::vector<std::uint8_t> StepAcross, StepAlong;
    };
    // Adds a patch's cells: their nodes through the camera once each, then two triangles a cell.
    // False once the scene is full.
    bool DrawCells(CSceneTriangles& scene, const Patch& patch, const PatchSteps& steps) const;
    // A tree's faces in the world with their colours, for one count of sides: what a frame
    // draws of it but for the faces turned from the eye (made once, when first drawn).
    struct TreeFace {
        APosition P[4]; // a quad, or a triangle in the first three
        APosition Normal;
        COLORREF Colour[3] = {};
        bool Quad = false;
        bool Lower = false; // the crown's underside (its normal's test differs)
        std::uint8_t Corner[4] = {}; // P's places among the shape's points
    };
    struct TreeShape {
        std::vector<TreeFace> Faces[2];                   // four sides, six sides
        std::vector<APosition> Points[2];                 // each side count's corners, once each
        std::vector<std::array<APosition, 3>> Shadow[2];  // its shadow's triangles on the ground: far, near
        COLORREF ShadowColour = 0;
        APosition ShadowCentre;                           // a ball about the shadow
        float ShadowRadius = 0.0f;
    };
    const TreeShape& ShapeOf(std::size_t tree) const;

    CCourseHole m_Hole;
    SceneSky m_Sky;
    // The grid's frame: its origin, the hole's axis (tee to green) and its right.
    APosition m_Origin;
    float m_AxisX = 0.0f, m_AxisZ = 1.0f;
    int m_Columns = 0, m_Rows = 0; // across, along
    float m_Spacing = Cell;
    std::vector<float> m_Heights;
    std::vector<COLORREF> m_Colours;
    // The lowest and highest node of each square of FarBlock cells (row by row), for the far
    // ground's coarser cells.
    std::vector<std::pair<float, float>> m_FarRanges;
    int m_FarColumns = 0;
    std::vector<Tree> m_Trees;
    mutable std::vector<std::unique_ptr<TreeShape>> m_TreeShapes;
    std::uint64_t m_Serial = 0;
};

// The hole's scene of the content through a camera, appended to the items; the flag blows toward
// the wind's direction (radians, from +z toward +x). False, with nothing added, without a hole.
// The hole's ground is kept until another hole is drawn.
bool DrawHoleScene3D(const SceneContent& content, CCourse* course, const SceneSky& sky, const SceneDetail& detail,
                     const CSceneCamera& camera, std::vector<platform::DrawItem>& items, float windDirection = 0.0f);
// Drops the kept ground (its memory is freed).
void ForgetHoleScene();

// The round's scene of a game's current hole through camera 0 (the round's main camera draws it
// every frame), the golfers in it; the drawers of AddSceneDrawer add theirs. The frame keeps what
// it is made of and makes its triangles only when a painter or a test looks at them. False
// without a loaded hole.
bool DrawRoundScene3D(int gameId, int focusPlayer, std::vector<platform::DrawItem>& items, const APosition* target = nullptr);
// The same scene, built once a frame and shared (its triangles' corners too); null without a
// loaded hole or a renderer. target: where the camera looks, if it looks at something. The
// trees' fading is eased over the frames painted (CTreeFadeFrames).
std::shared_ptr<const std::vector<platform::DrawItem>> RoundScene3DItems(int gameId, int focusPlayer,
                                                                        const APosition* target = nullptr);

// The trees' clearness (platform::SeeThrough) in the round's last frame painted, in the order of
// the hole's trees; empty before one.
const std::vector<BYTE>& GetRoundTreeClearness();

// The ground point of the hole last drawn under a pixel of the round's view (camera 0); false
// off the ground or without a hole.
bool RoundGroundUnder(float px, float py, APosition& ground);

// The triangles of the last round scene drawn (for the speed model and tests).
std::size_t GetLastSceneTriangles();
// The memory the round's hole keeps (its copy and its ground once made), in bytes.
std::size_t GetRoundSceneMemory();
// A course goes: no frame makes its ground from it afterwards.
void ForgetCourseScene(const CCourse* course);

} // namespace engine
