#pragma once
// The sun's lens flare: an engine animation drawn over the scene and a device resource. Each
// frame it takes the sun's direction factor from the render data; the flare is drawn while
// the sun faces the camera and is not hidden. Without occlusion queries the sun counts as
// seen, except in the frame after ForceOcclusion, which counts it as hidden.
#include "interfaces/Animation.h"
#include "interfaces/DXObject.h"
#include "interfaces/DeviceResource.h"
#include "interfaces/EffectGroup.h"
#include "interfaces/PointUtils.h"
#include "interfaces/Vector.h"

class LensFlare : public Animation, public CDeviceResource {
public:
    LensFlare();
    ~LensFlare() override;
    // Its surfaces hold device objects of their own, which a copy would release twice.
    LensFlare(const LensFlare&) = delete;
    LensFlare& operator=(const LensFlare&) = delete;

    // CDeviceResource part: the surfaces do not survive a reset; they are made again on use.
    HRESULT RestoreDeviceObjects() override;
    HRESULT InvalidateDeviceObjects() override;
    // AnimFrame part: covers the sun's rectangle while the flare shows, nothing otherwise.
    CRect& Draw(Animator* animator) override;

    const CRect& GetSunRect() const { return m_SunRect; }
    bool DoDrawLensFlare() const { return m_DrawLensFlare; }
    CachableTextureC* GetSunTexture() const { return m_SunTexture; }
    const CVector2& GetSun2DPos() const { return m_Sun2DPos; }
    float GetSunOcclusionFactor() const { return m_SunOcclusionFactor; }
    float GetSunDirectionFactor() const { return m_SunDirectionFactor; }
    bool UsesOcclusionQueryMethod() const { return m_OcclusionQuery != 0; }
    void ForceOcclusion() { m_ForceOcclusion = true; }

    // Library side: where the sun is on screen (its centre and the square the flare covers)
    // and the sun picture; the engine sets them from the camera and the sky.
    void SetSun(const CVector2& position, int halfSize, CachableTextureC* texture);

protected:
    bool NextFrame(float value) override;

    CRect m_SunRect{};
    CVector3 m_Vector = CVector3(0.0f, 0.0f, 0.0f);
    CVector2 m_Sun2DPos = CVector2(0.0f, 0.0f);
    bool m_DrawLensFlare = false;
    bool m_ForceOcclusion = false;
    BYTE m_Byte = 0;
    float m_SunOcclusionFactor = 1.0f;
    float m_SunDirectionFactor = 0.0f;
    DWORD m_Words1[6] = {};
    APosition m_Positions[2];
    BYTE m_Bytes2[3] = {};
    CachableTextureC* m_SunTexture = nullptr;   // the sky's, not owned
    DWORD m_Words3[2] = {};
    CDirectDrawSurface8 m_Surfaces[3];
    DWORD m_Words4[2] = {};
    TransformGlobalToScreen m_Transform;
    DWORD m_OcclusionQuery = 0;
    DWORD m_Words5[7] = {};
    EffectGroup m_Effect;
    DWORD m_Word6 = 0;
};
