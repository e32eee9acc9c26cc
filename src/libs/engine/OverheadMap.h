#pragma once
// The overhead picture of a hole: the engine's one drawing of the hole (DrawScene) without the
// things on it, drawn top-down into a square of texels and transparent outside the hole, with
// the projection that put it there, so that world points and texels convert both ways.
#include <memory>
#include <vector>

#include "libs/engine/SceneDraw.h"

namespace engine {

// The side of the overhead picture in texels.
constexpr int OverheadTexels = 256;

// Draws the shapes and filled rectangles into ARGB texels, later ones over earlier ones; a texel
// is covered when its centre lies in the shape. Texels nothing covers are 0 (transparent).
void RasterizeShapes(const std::vector<platform::DrawItem>& items, int width, int height, std::vector<DWORD>& argb);

class COverheadMap {
public:
    // Draws the hole with its pin; the view is the whole picture, centred on the hole's middle.
    void Build(const CCourseHole& hole, const APosition& pin);
    bool IsBuilt() const { return m_Projection != nullptr; }

    // The texel (as a real number, its centre at +0.5) of a ground point; false for a point
    // that cannot be placed.
    bool ToTexel(float x, float z, float& tx, float& ty) const;
    // The ground point under the centre of a texel.
    void ToWorld(int tx, int ty, float& x, float& z) const;
    // The first column with a drawn texel and the one after the last (0 and 0 when none is).
    int LeftColumn() const { return m_Left; }
    int RightColumn() const { return m_Right; }
    // The texel's ARGB value, 0 outside the picture.
    DWORD TexelAt(int tx, int ty) const;
    const std::vector<DWORD>& Pixels() const { return m_Pixels; }

private:
    std::unique_ptr<CSceneProjection> m_Projection;
    std::vector<DWORD> m_Pixels;
    int m_Left = 0;
    int m_Right = 0;
};

// Where the overhead camera looks, from RenderCommand::SetCamera until ResetCamera; false
// while it does not look. The round's main camera centres its view there meanwhile.
bool GetOverheadLook(APosition& target);

} // namespace engine
