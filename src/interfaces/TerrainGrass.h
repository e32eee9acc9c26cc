#pragma once
// The grass of the terrain, one engine animation per terrain kind that grows grass, and a
// device resource whose two surfaces do not survive a device reset.
#include "interfaces/Animation.h"
#include "interfaces/DXObject.h"
#include "interfaces/DeviceResource.h"

class TerrainGrass : public Animation, public CDeviceResource {
public:
    explicit TerrainGrass(int terrainId = 0);
    ~TerrainGrass() override;
    // Its surfaces hold device objects, which a copy would release twice.
    TerrainGrass(const TerrainGrass&) = delete;
    TerrainGrass& operator=(const TerrainGrass&) = delete;

    int GetTerrainID() const { return m_TerrainID; }

    // The hardware settings test's grass: drawn at its test detail while on, and drawn in full
    // every frame (no fade-in) while forced.
    static void RenderTest(bool on);
    static bool IsRenderTest();
    static void ForceRender(bool on);
    static bool IsForceRender();

    HRESULT RestoreDeviceObjects() override;
    HRESULT InvalidateDeviceObjects() override;
    CRect& Draw(Animator* animator) override;

protected:
    bool NextFrame(float value) override;

    DWORD m_Words1[2] = {};
    DWORD m_Array[3] = {};
    DWORD m_Words2[30] = {};
    int m_TerrainID;
    BYTE m_Bytes3[2] = {};
    WORD m_Word4 = 0;
    DWORD m_Words5[10] = {};
    BYTE m_Byte6 = 0;
    DWORD m_Words7[7] = {};
    CDirectDrawSurface8 m_Surfaces[2];
    DWORD m_Words8[7] = {};
    BYTE m_Byte9 = 0;
    DWORD m_Word10 = 0;
    BYTE m_Bytes11[2] = {};
};
