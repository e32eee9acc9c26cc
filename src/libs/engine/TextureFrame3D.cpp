// Textured quads lying in the 3D scene, drawn where the renderer projects them.
#include "interfaces/TextureFrame3D.h"

#include <algorithm>
#include <cmath>

#include "interfaces/Animator.h"
#include "interfaces/Render3D.h"
#include "interfaces/Texture.h"

TextureFrame3D::TextureFrame3D(CachableTextureC* texture, bool ownsTexture)
    : m_Texture(texture), m_OwnsTexture(ownsTexture) {
    // A unit square around the position until the shape is set.
    const float square[8] = {-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f, 0.5f};
    // Corners come as left-near, left-far, right-near, right-far, a zigzag and not a walk round
    // the edge; a replacement shape must keep this order.
    std::copy(square, square + 8, m_Local);
}

TextureFrame3D::~TextureFrame3D() {
    if (m_OwnsTexture)
        delete m_Texture;
}

bool TextureFrame3D::Move(const APosition& position) {
    m_Position = position;
    m_Changed3D = true;
    m_Changed = 1;
    return true;
}

// Scales act on the local corners before the turn, so they stretch the quad along its own axes,
// whatever its angle.
void TextureFrame3D::ScaleXZ(float scaleX, float scaleZ) {
    m_ScaleX = scaleX;
    m_ScaleZ = scaleZ;
    m_Changed3D = true;
}

void TextureFrame3D::SetAngle(float angle) {
    m_Angle = angle;
    m_Changed3D = true;
}

// Each corner is scaled, turned, then moved to the position, and all four share the position's
// height. At a quarter turn the local point (0, 1) lands at x + 1, z + 0.
void TextureFrame3D::GetWorldCorners(APosition corners[4]) const {
    // A heading turns +z toward +x.
    const float c = std::cos(m_Angle), s = std::sin(m_Angle);
    for (int i = 0; i < 4; ++i) {
        const float x = m_Local[2 * i] * m_ScaleX, z = m_Local[2 * i + 1] * m_ScaleZ;
        corners[i] = APosition(m_Position.x + x * c + z * s, m_Position.y, m_Position.z - x * s + z * c);
    }
}

CRect& TextureFrame3D::Draw(Animator*) {
    // The caller gets a reference to this member, so the next Draw overwrites it; it stays empty
    // when nothing is shown.
    m_DrawnRect = CRect(0, 0, 0, 0);
    if (m_Visible && gpRenderer) {
        APosition corners[4];
        GetWorldCorners(corners);
        float screen[8];
        bool onScreen = true;
        for (int i = 0; i < 4 && onScreen; ++i)
            onScreen = gpRenderer->GlobalToScreen(corners[i].x, corners[i].y, corners[i].z, screen[2 * i],
                                                  screen[2 * i + 1], false);
        // One corner that cannot be projected drops the whole quad, as there is no clipping here.
        if (onScreen) {
            float l = screen[0], r = screen[0], t = screen[1], b = screen[1];
            for (int i = 1; i < 4; ++i) {
                l = std::min(l, screen[2 * i]);
                r = std::max(r, screen[2 * i]);
                t = std::min(t, screen[2 * i + 1]);
                b = std::max(b, screen[2 * i + 1]);
            }
            // The rectangle is the upright box round the projected corners, rounded to whole
            // pixels, and is set even without a texture.
            m_DrawnRect = CRect(std::lround(l), std::lround(t), std::lround(r), std::lround(b));
            if (m_Texture && !m_Texture->IsNull()) {
                CSize size(1, 1);
                (*m_Texture)->GetSize(size, 0);
                float textureQuad[8];
                m_Texture->GetFastBltQuadsFromRect(0.0f, 0.0f, float(size.cx), float(size.cy), textureQuad, nullptr);
                animator::DrawQuads(m_Texture, textureQuad, screen, m_Alpha);
            }
        }
    }
    // The change marks are cleared even if the frame was hidden or off screen.
    m_Changed3D = false;
    m_WasDrawn = true;
    m_Changed = 0;
    return m_DrawnRect;
}

// The rectangle is that of the last Draw, so a later move does not show in it yet. The quad lies
// flat, hence its z scale is given as the y scale.
void TextureFrame3D::DescribeFrame(animator::Drawable& out) {
    out.Rect = m_DrawnRect;
    out.Rotation = m_Angle;
    out.ScaleX = m_ScaleX;
    out.ScaleY = m_ScaleZ;
    out.Texture = m_Texture;
}

// The position is the middle of the tail, so a z scale of 3 moves the tip to three units ahead and
// leaves the tail in place.
void ArrowFrame::SetupPoints() {
    // From the position forward: one unit long, half a unit wide.
    const float arrow[8] = {-0.25f, 0.0f, -0.25f, 1.0f, 0.25f, 0.0f, 0.25f, 1.0f};
    std::copy(arrow, arrow + 8, m_Local);
    m_Changed3D = true;
}

CRect& ArrowFrame::Draw(Animator* animator) { return TextureFrame3D::Draw(animator); }
