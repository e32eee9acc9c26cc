// The vegetation renderer: nothing is drawn here; it keeps its switches and drops its batches
// when a hole is unloaded.
#include "interfaces/RVegetation.h"

CRVegetation::CRVegetation() = default;

CRVegetation::~CRVegetation() = default;

HRESULT CRVegetation::RestoreDeviceObjects() { return m_Effect.RestoreDeviceObjects(); }

HRESULT CRVegetation::InvalidateDeviceObjects() { return m_Effect.InvalidateDeviceObjects(); }

void CRVegetation::NextFrame() { m_State1.ForceUpdate = false; }

LONG CRVegetation::Draw(bool, bool, bool) { return 0; }

LONG CRVegetation::DrawTopview(bool) { return 0; }

LONG CRVegetation::LoadHole() {
    m_State1.ForceUpdate = true;
    return 0;
}

void CRVegetation::SettingsChanged() { m_State1.ForceUpdate = true; }

LONG CRVegetation::UnloadHole() {
    m_Records1.clear();
    m_Records2.clear();
    m_Buffers[0].Free();
    m_Buffers[1].Free();
    m_Textures.RemoveAll();
    return 0;
}
