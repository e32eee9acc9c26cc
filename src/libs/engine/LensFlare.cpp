// The sun's lens flare: shown while the sun faces the camera and is seen.
#include "interfaces/LensFlare.h"

#include "interfaces/RManager.h"

LensFlare::LensFlare() {
    // The course renderer owns the flare.
    AutoDelete(false);
}

LensFlare::~LensFlare() = default;

HRESULT LensFlare::RestoreDeviceObjects() { return S_OK; }

HRESULT LensFlare::InvalidateDeviceObjects() {
    for (CDirectDrawSurface8& surface : m_Surfaces)
        surface.Release();
    return S_OK;
}

void LensFlare::SetSun(const CVector2& position, int halfSize, CachableTextureC* texture) {
    m_Sun2DPos = position;
    // The casts drop the fraction: x 100.7 with a half size of 16 spans 84 to 116.
    const int x = static_cast<int>(position.x);
    const int y = static_cast<int>(position.y);
    m_SunRect = CRect(x - halfSize, y - halfSize, x + halfSize, y + halfSize);
    m_SunTexture = texture;
    Touch(true);
}

// Returns true only when visibility or occlusion changed; a new direction factor alone does not
// count.
bool LensFlare::NextFrame(float) {
    const bool drawn = m_DrawLensFlare;
    const float occlusion = m_SunOcclusionFactor;
    m_SunDirectionFactor = GetCRDataPtr()->GetSunDirectionFactor();
    m_SunOcclusionFactor = m_ForceOcclusion ? 0.0f : 1.0f;
    // Forced occlusion lasts one frame, so it must be set again before each frame that needs it.
    m_ForceOcclusion = false;
    m_DrawLensFlare = m_SunDirectionFactor > 0.0f && m_SunOcclusionFactor > 0.0f;
    return drawn != m_DrawLensFlare || occlusion != m_SunOcclusionFactor;
}

CRect& LensFlare::Draw(Animator*) {
    // Uses the visibility NextFrame decided, so that must run first; a hidden flare yields an
    // empty rectangle.
    m_DrawnRect = m_DrawLensFlare ? m_SunRect : CRect(0, 0, 0, 0);
    m_WasDrawn = true;
    m_Changed = 0;
    return m_DrawnRect;
}
