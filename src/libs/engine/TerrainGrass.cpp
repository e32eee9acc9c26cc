// The terrain's grass: drawn by the scene; here it keeps its terrain kind and gives up its
// surfaces with the device.
#include "interfaces/TerrainGrass.h"

TerrainGrass::TerrainGrass(int terrainId) : m_TerrainID(terrainId) {
    // The course owns its grass.
    AutoDelete(false);
}

TerrainGrass::~TerrainGrass() = default;

HRESULT TerrainGrass::RestoreDeviceObjects() { return S_OK; }

HRESULT TerrainGrass::InvalidateDeviceObjects() {
    for (CDirectDrawSurface8& surface : m_Surfaces)
        surface.Release();
    return S_OK;
}

bool TerrainGrass::NextFrame(float) { return false; }

CRect& TerrainGrass::Draw(Animator* animator) { return Animation::Draw(animator); }
