// Animations laid over the ground: the ball's shadow kind and the aiming arrow.
#include "interfaces/TerrainSlopeAnimate.h"

#include "interfaces/Animator.h"

TerrainSlopeAnimate::TerrainSlopeAnimate(TextureFrame3D* frame) { SetFrame(frame, true); }

void TerrainSlopeAnimate::SetVisible(bool visible) {
    if (TextureFrame3D* frame = GetFrame3D())
        frame->SetVisible(visible);
    Touch(true);
}

void TerrainSlopeAnimate::SetAimAngle(float angle) {
    m_AimAngle = angle;
    if (TextureFrame3D* frame = GetFrame3D())
        frame->SetAngle(angle);
    Touch(true);
}

bool TerrainSlopeAnimate::NextFrame(float) {
    // The ground here is flat at the frame's height; a change of the frame is a change to draw.
    TextureFrame3D* frame = GetFrame3D();
    return frame && frame->HasChanged();
}

void TerrainSlopeAnimate::Describe(animator::Drawable& out) {
    Animate::Describe(out);
    out.Kind = animator::DrawableKind::Shape;
    if (TextureFrame3D* frame = GetFrame3D())
        out.Visible = out.Visible && frame->Visible();
}

AimingArrow::AimingArrow(CachableTextureC* texture) : TerrainSlopeAnimate(new ArrowFrame(texture)) {}

CRect AimingArrow::GetBoundingRect() const {
    const TextureFrame3D* frame = GetFrame3D();
    return frame ? frame->GetScreenRect() : CRect(0, 0, 0, 0);
}
