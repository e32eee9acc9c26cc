// The terrain's grass: drawn by the scene; here it keeps its terrain kind and gives up its
// surfaces with the device.
#include "interfaces/TerrainGrass.h"

namespace {
bool g_GrassRenderTest = false;
bool g_GrassForceRender = false;
} // namespace

void TerrainGrass::RenderTest(bool on) { g_GrassRenderTest = on; }
bool TerrainGrass::IsRenderTest() { return g_GrassRenderTest; }
void TerrainGrass::ForceRender(bool on) { g_GrassForceRender = on; }
bool TerrainGrass::IsForceRender() { return g_GrassForceRender; }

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
