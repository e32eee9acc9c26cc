// The sample-framework application base and device enumeration.
#include "interfaces/D3DApplication.h"

CD3DEnumeration::CD3DEnumeration() : m_D3D(nullptr), m_AdapterCount(0), m_Words{} {}

CD3DEnumeration::~CD3DEnumeration() { m_D3D = nullptr; }

// Without a Direct3D object, as after construction, the count is 0.
UINT CD3DEnumeration::Enumerate() {
    m_AdapterCount = m_D3D ? m_D3D->GetAdapterCount() : 0;
    return m_AdapterCount;
}

CD3DApplication::CD3DApplication() : m_CreationFlags(0), m_Instance(nullptr), m_PauseCount(0), m_FrameCount(0) {}

CD3DApplication::~CD3DApplication() = default;

HRESULT CD3DApplication::AdjustWindowForChange() { return S_OK; }

void CD3DApplication::UpdateStats() { ++m_FrameCount; }

// The three set-up steps run in this order and stop at the first failure, whose code is returned.
// The instance is stored first, so the steps can use it.
HRESULT CD3DApplication::Create(HINSTANCE instance) {
    m_Instance = instance;
    HRESULT result = OneTimeSceneInit();
    if (SUCCEEDED(result))
        result = InitDeviceObjects();
    if (SUCCEEDED(result))
        result = RestoreDeviceObjects();
    return result;
}

// Runs one frame. While paused it does nothing and still reports success; a frame is counted once
// both the move and the render succeed.
HRESULT CD3DApplication::Run() {
    if (m_PauseCount > 0)
        return S_OK;
    HRESULT result = FrameMove();
    if (SUCCEEDED(result))
        result = Render();
    if (SUCCEEDED(result))
        UpdateStats();
    return result;
}

LRESULT CD3DApplication::MsgProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

// Pauses nest: two calls with true need two with false before frames run again. Surplus calls with
// false are ignored.
void CD3DApplication::Pause(bool pause) {
    if (pause)
        ++m_PauseCount;
    else if (m_PauseCount > 0)
        --m_PauseCount;
}
