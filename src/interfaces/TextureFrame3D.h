#pragma once
// Textured quads in the 3D scene: TextureFrame3D lies flat at a world position (x and z the
// ground, y the height), turned by an angle about the vertical and scaled along x and z; it is
// drawn where the renderer projects its corners. ArrowFrame is the aiming arrow's shape.
#include "interfaces/AnimFrame.h"

class TextureFrame3D : public AnimFrame {
public:
    // ownsTexture hands the texture to the frame, which deletes it.
    TextureFrame3D(CachableTextureC* texture, bool ownsTexture);
    ~TextureFrame3D() override;
    TextureFrame3D(const TextureFrame3D&) = delete;
    TextureFrame3D& operator=(const TextureFrame3D&) = delete;

    using AnimFrame::Move;
    bool Move(const APosition& position) override;
    CRect& Draw(Animator* animator) override;
    APosition CPos() const override { return m_Position; }
    void DescribeFrame(animator::Drawable& out) override;

    bool HasChanged() const { return m_Changed3D; }
    bool Visible() { return m_Visible; }
    void SetVisible(bool visible) {
        m_Visible = visible;
        m_Changed3D = true;
    }

    void ScaleXZ(float scaleX, float scaleZ);
    // Library side: the turn about the vertical (radians, a heading) and the screen rectangle
    // the last draw covered (empty when it was not on screen).
    void SetAngle(float angle);
    float GetAngle() const { return m_Angle; }
    CachableTextureC* GetTexture() const { return m_Texture; }
    // The four corners in the world (bottom-left, top-left, bottom-right, top-right order of a
    // fast blit), after scale, turn and position.
    void GetWorldCorners(APosition corners[4]) const;

protected:
    bool SelectFrame(DWORD) override { return false; }
    bool LoadFrame(DWORD) override { return false; }
    // Sets the corners of the quad around its position, before scale and turn.
    virtual void SetupPoints() = 0;

    bool m_Changed3D = true;
    bool m_Visible = true;
    CachableTextureC* m_Texture;
    bool m_OwnsTexture;
    float m_Local[8] = {};   // corner (x, z) pairs set by SetupPoints
    float m_ScaleX = 1.0f;
    float m_ScaleZ = 1.0f;
    float m_Angle = 0.0f;
    APosition m_Position;
};

// The aiming arrow: a quad from the position forward (+z before the turn), as wide as the
// texture is high for its width.
class ArrowFrame : public TextureFrame3D {
public:
    explicit ArrowFrame(CachableTextureC* texture) : TextureFrame3D(texture, false) { SetupPoints(); }
    ~ArrowFrame() override {}

    CRect& Draw(Animator* animator) override;

protected:
    void SetupPoints() override;
};
