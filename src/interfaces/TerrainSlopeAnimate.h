#pragma once
// Animations that lay a TextureFrame3D over the ground: TerrainSlopeAnimate, and the aiming
// arrow drawn at the golfer's ball.
#include "interfaces/Animate.h"
#include "interfaces/TextureFrame3D.h"

class TerrainSlopeAnimate : public Animate {
public:
    // The animation owns the frame from now on.
    explicit TerrainSlopeAnimate(TextureFrame3D* frame);
    ~TerrainSlopeAnimate() override {}

    void SetVisible(bool visible);
    // Turns the frame to the aim (radians, a heading).
    void SetAimAngle(float angle);
    void Describe(animator::Drawable& out) override;
    TextureFrame3D* GetFrame3D() const { return static_cast<TextureFrame3D*>(m_Frame); }

protected:
    bool NextFrame(float value) override;

    BYTE m_Reserved5 = 0;
    float m_AimAngle = 0.0f;
    DWORD m_Reserved6 = 0;
};

class AimingArrow : public TerrainSlopeAnimate {
public:
    // The texture stays the caller's (the texture cache's).
    explicit AimingArrow(CachableTextureC* texture);
    ~AimingArrow() override {}

    // The arrow's rectangle on screen as last drawn (empty when it is not on screen).
    CRect GetBoundingRect() const;
};
