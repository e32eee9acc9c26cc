// The display: adapter, device and renderer, the video modes and the device's life.
#include <cstring>

#include "libs/display/DisplayInternal.h"
#include "platform/Strings.h"

// Owns the device and the renderer built on it, and takes the registered resources through the
// device's life. SetMode and SetScreenSize write the wanted size into m_Settings, and CreateDevice
// or ResetDevice then applies it. Around a reset the resources are invalidated first and restored
// afterwards, while Release also deletes their objects. Other setters plant capabilities, failures
// or a device loss, which later calls then meet.
CDisplay* gpDisplay = nullptr;

namespace {

struct ModeSize {
    UINT Width;
    UINT Height;
};

// GetModeSize indexes this table with the ScreenModeE value, so the rows must keep the enum's
// order. An enumerator added without a row would be 0 by 0.
const ModeSize kModes[ScreenMode_Count] = {
    {640, 480}, {800, 600}, {960, 720}, {1024, 768}, {1152, 864},
    {1280, 1024}, {1280, 768}, {1280, 800}, {1440, 900}, {1600, 1200},
};

D3DFORMAT DepthFormat(BitDepthE depth) { return depth == BitDepth_16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8; }

} // namespace

// The display's own state beyond what the inline accessors read.
class CDisplayLibrary {
public:
    D3DAdapterInfo Adapter = {};
    D3DDeviceCombo WindowedCombo = {};
    D3DDeviceCombo FullscreenCombo = {};
    CMemoryDevice* Device = nullptr;
    CDirect3DDevice8* Renderer = nullptr;
    // The second index is the BitDepthE value itself, so BitDepth_16 and BitDepth_32 must be 0 and
    // 1 in some order.
    bool Available[ScreenMode_Count][2] = {};
    ScreenModeE Mode = ScreenMode_1024x768;
    BitDepthE Depth = BitDepth_32;
    D3DSWAPEFFECT SwapEffect = D3DSWAPEFFECT_DISCARD;
    int ForcedBitDepth = 0;
    bool Hardware = true;
    bool LegacyVram = false;
    bool Weak20 = false;
    bool WeakDynamicCamera = false;
    int FailSetModes = 0;
    int ResetCount = 0;
    int VideoMemoryResets = 0;
    bool SelectedModeRestored = false;
    bool ChangingMode = false;
};

namespace displaylib {

CMemoryDevice* CurrentDevice() {
    // The library state is private to the display; reach it through the published display.
    return gpDisplay ? dynamic_cast<CMemoryDevice*>(gpDisplay->GetDXDevice8()) : nullptr;
}

} // namespace displaylib

CDisplay::CDisplay()
    : m_Settings{}, m_Device(nullptr), m_Caps{}, m_InFrontEnd(false), m_CanRunHWAccelerated(true), m_Reserved(0),
      m_FrontEndAA(false), m_TotalVRAM(_128MB), m_Library(new CDisplayLibrary) {
    CDisplayLibrary& lib = *m_Library;
    CopyToBuffer(lib.Adapter.Description, sizeof(lib.Adapter.Description), "Verdanix display");
    lib.WindowedCombo = {0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, TRUE};
    lib.FullscreenCombo = {0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, FALSE};
    for (auto& depths : lib.Available)
        depths[0] = depths[1] = true;

    m_Settings.IsWindowed = false;
    m_Settings.pWindowed_AdapterInfo = &lib.Adapter;
    m_Settings.pFullscreen_AdapterInfo = &lib.Adapter;
    m_Settings.Windowed_DisplayMode = {1024, 768, 60, D3DFMT_X8R8G8B8};
    m_Settings.Fullscreen_DisplayMode = {1024, 768, 60, D3DFMT_X8R8G8B8};
    // Published before CreateDevice so that CurrentDevice, which goes through gpDisplay, can find
    // the device while the resources are initialised.
    gpDisplay = this;
    CreateDevice();
}

CDisplay::~CDisplay() {
    // Release reads m_Library, so it must run before the delete. The resources get
    // DestroyDeviceObjects only after the device has gone.
    Release();
    displaylib::ForEachDeviceResource([](CDeviceResource* resource) { resource->DestroyDeviceObjects(); });
    delete m_Library;
    // A display made later has published itself here and must stay published.
    if (gpDisplay == this)
        gpDisplay = nullptr;
}

// Expects no live device, as lib.Device and lib.Renderer are overwritten without being released.
// The constructor and SetMode call it only when there is none.
HRESULT CDisplay::CreateDevice() {
    CDisplayLibrary& lib = *m_Library;
    const D3DDISPLAYMODE& mode = m_Settings.IsWindowed ? m_Settings.Windowed_DisplayMode : m_Settings.Fullscreen_DisplayMode;
    lib.Device = new CMemoryDevice(mode.Width, mode.Height, mode.Format);
    lib.Device->SetTotalVideoMemory(m_TotalVRAM);
    m_Device = lib.Device;
    // Capabilities chosen for the display before the device was made carry over.
    if (m_Caps.PixelShaderVersion)
        lib.Device->Caps().PixelShaderVersion = m_Caps.PixelShaderVersion;
    if (m_Caps.VertexShaderVersion)
        lib.Device->Caps().VertexShaderVersion = m_Caps.VertexShaderVersion;
    // Reading back comes last because it overwrites m_Caps, including the two versions just handed
    // over. A version of zero counts as not chosen and leaves the device's own value.
    lib.Device->GetDeviceCaps(&m_Caps);
    m_Settings.pWindowed_DeviceCombo = &lib.WindowedCombo;
    m_Settings.pFullscreen_DeviceCombo = &lib.FullscreenCombo;

    lib.Renderer = new CDirect3DDevice8(this, lib.Device);
    lib.Renderer->SetWidth(static_cast<int>(mode.Width));
    lib.Renderer->SetHeight(static_cast<int>(mode.Height));
    // Must be set before the walk below, as CD3DText::RestoreDeviceObjects creates its buffer
    // through gpRenderer.
    gpRenderer = lib.Renderer;
    Render3D* renderer = lib.Renderer;
    displaylib::ForEachDeviceResource([renderer](CDeviceResource* resource) {
        // Init comes first because it hands over the renderer; CD3DFont, for one, refuses to
        // restore without it.
        resource->InitDeviceObjects(renderer);
        resource->RestoreDeviceObjects();
    });
    return S_OK;
}

// Takes things down in the reverse order of CreateDevice: the resources let go of their objects
// while the renderer still exists, then the renderer goes, then the device under it. With no
// device it does nothing, so the destructor may follow an explicit call.
void CDisplay::Release() {
    CDisplayLibrary& lib = *m_Library;
    if (!lib.Device)
        return;
    displaylib::ForEachDeviceResource([](CDeviceResource* resource) {
        resource->InvalidateDeviceObjects();
        resource->DeleteDeviceObjects();
    });
    if (gpRenderer == lib.Renderer)
        gpRenderer = nullptr;
    delete lib.Renderer;
    lib.Renderer = nullptr;
    lib.Device->Release();
    lib.Device = nullptr;
    m_Device = nullptr;
    m_Settings.pWindowed_DeviceCombo = nullptr;
    m_Settings.pFullscreen_DeviceCombo = nullptr;
}

CRect CDisplay::FullScreenRect() const { return CRect(0, 0, static_cast<int>(Width()), static_cast<int>(Height())); }

bool CDisplay::GetModeSize(ScreenModeE mode, UINT& width, UINT& height) {
    if (mode < 0 || mode >= ScreenMode_Count)
        return false;
    width = kModes[mode].Width;
    height = kModes[mode].Height;
    return true;
}

bool CDisplay::IsModeAvailable(ScreenModeE mode, BitDepthE depth, bool) const {
    if (mode < 0 || mode >= ScreenMode_Count || (depth != BitDepth_16 && depth != BitDepth_32))
        return false;
    return m_Library->Available[mode][depth];
}

void CDisplay::SetModeAvailable(ScreenModeE mode, BitDepthE depth, bool available) {
    if (mode >= 0 && mode < ScreenMode_Count && (depth == BitDepth_16 || depth == BitDepth_32))
        m_Library->Available[mode][depth] = available;
}

HRESULT CDisplay::SetMode(ScreenModeE mode, BitDepthE depth, bool windowed, bool frontEnd, D3DSWAPEFFECT swapEffect) {
    CDisplayLibrary& lib = *m_Library;
    // The destructor clears the flag, so each return path below resets it, and it stays set while
    // the resources are told of the reset.
    struct ChangingMode {
        bool& Flag;
        explicit ChangingMode(bool& flag) : Flag(flag) { Flag = true; }
        ~ChangingMode() { Flag = false; }
    } changing(lib.ChangingMode);

    // After FailNextSetModes(2) two calls return here and the third goes on. The settings are
    // untouched, and even an invalid mode uses up one failure.
    if (lib.FailSetModes > 0) {
        --lib.FailSetModes;
        return D3DERR_NOTAVAILABLE;
    }
    UINT width = 0, height = 0;
    if (!GetModeSize(mode, width, height) || !IsModeAvailable(mode, depth, false))
        return D3DERR_NOTAVAILABLE;

    const D3DFORMAT format = DepthFormat(depth);
    // Only the windowed or the fullscreen entry is written; the other keeps its own size. This
    // comes before the reset because ResetDevice reads the settings. They stay if it fails, so a
    // later reset from IsDeviceReady applies them.
    m_Settings.IsWindowed = windowed;
    D3DDISPLAYMODE& current = windowed ? m_Settings.Windowed_DisplayMode : m_Settings.Fullscreen_DisplayMode;
    current = {width, height, 60, format};
    (windowed ? lib.WindowedCombo : lib.FullscreenCombo).BackBufferFormat = format;
    lib.Mode = mode;
    lib.Depth = depth;
    lib.SwapEffect = swapEffect;
    m_InFrontEnd = frontEnd;

    if (!lib.Device)
        return CreateDevice();
    return ResetDevice();
}

void CDisplay::ForceToGameBitDepth(int bitsPerPixel, ScreenModeE mode) {
    m_Library->ForcedBitDepth = bitsPerPixel;
    // Values of 32 and above open the 32-bit variant, others the 16-bit one, so 24 gives
    // BitDepth_16. The mode is only made available, not switched to.
    SetModeAvailable(mode, bitsPerPixel >= 32 ? BitDepth_32 : BitDepth_16, true);
}

void CDisplay::RestoreSelectedMode(HWND) { m_Library->SelectedModeRestored = true; }

CDirect3DDevice8* CDisplay::Get3DDevice8() const { return m_Library->Renderer; }

// More than a query: a device that can be reset is reset here, with the resources invalidated and
// restored on the way. A device still lost gives false, and the caller can ask again later.
bool CDisplay::IsDeviceReady() {
    if (!m_Library->Device)
        return false;
    const HRESULT state = m_Library->Device->TestCooperativeLevel();
    if (state == D3D_OK)
        return true;
    if (state == D3DERR_DEVICENOTRESET)
        return SUCCEEDED(ResetDevice());
    return false;
}

HRESULT CDisplay::ResetDevice() {
    CDisplayLibrary& lib = *m_Library;
    if (!lib.Device)
        return D3DERR_INVALIDCALL;
    // A lost device cannot be reset yet, so this leaves before any resource has been invalidated.
    if (lib.Device->TestCooperativeLevel() == D3DERR_DEVICELOST)
        return D3DERR_DEVICELOST;
    // Direct3D refuses a reset while default-pool resources exist, so this must come before Reset.
    displaylib::ForEachDeviceResource([](CDeviceResource* resource) { resource->InvalidateDeviceObjects(); });
    // The renderer lets go of the targets and textures it has bound.
    lib.Renderer->Release();

    const D3DDISPLAYMODE& mode = m_Settings.IsWindowed ? m_Settings.Windowed_DisplayMode : m_Settings.Fullscreen_DisplayMode;
    D3DPRESENT_PARAMETERS parameters = {};
    parameters.BackBufferWidth = mode.Width;
    parameters.BackBufferHeight = mode.Height;
    parameters.BackBufferFormat = mode.Format;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = lib.SwapEffect;
    parameters.Windowed = m_Settings.IsWindowed;
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    const HRESULT result = lib.Device->Reset(&parameters);
    // After a failure the resources stay invalidated until a later reset succeeds and reaches the
    // restore below. ResetCount counts successes only.
    if (FAILED(result))
        return result;
    ++lib.ResetCount;
    lib.Renderer->SetWidth(static_cast<int>(mode.Width));
    lib.Renderer->SetHeight(static_cast<int>(mode.Height));
    // InitDeviceObjects is not called again, so what it made has to last through the reset.
    displaylib::ForEachDeviceResource([](CDeviceResource* resource) { resource->RestoreDeviceObjects(); });
    return D3D_OK;
}

void CDisplay::SetScreenSize(UINT width, UINT height) {
    if (width == 0 || height == 0)
        return;
    // Worked out before the settings change, so that setting the current size again causes no
    // reset.
    const bool changed = Width() != width || Height() != height;
    m_Settings.Windowed_DisplayMode.Width = width;
    m_Settings.Windowed_DisplayMode.Height = height;
    m_Settings.Fullscreen_DisplayMode.Width = width;
    m_Settings.Fullscreen_DisplayMode.Height = height;
    if (changed && m_Library->Device)
        ResetDevice();
}

bool CDisplay::IsHardware() const { return m_Library->Hardware; }
bool CDisplay::IsLegacyVramCard() const { return m_Library->LegacyVram; }
bool CDisplay::IsWeak20Card() const { return m_Library->Weak20; }
bool CDisplay::IsWeakDynamicCameraCard() const { return m_Library->WeakDynamicCamera; }

void CDisplay::ResetVideoMemory(bool evict) {
    ++m_Library->VideoMemoryResets;
    if (evict && m_Library->Device)
        m_Library->Device->EvictManagedResources();
}

bool CDisplay::IsTextureSupported(D3DFORMAT format, DWORD usage) const {
    return m_Library->Device && m_Library->Device->IsFormatSupported(format, usage);
}

void CDisplay::RemoveAlpha(CDirect3DTexture& texture) {
    auto* memory = dynamic_cast<CMemoryTexture*>(texture.GetInterface());
    if (!memory)
        return;
    memory->AlphaRemoved = true;
    // Opaque alpha in the pixels already written.
    CPixelStore* level = memory->GetLevel(0);
    if (level && level->Format() == D3DFMT_A8R8G8B8) {
        BYTE* bits = level->Bits();
        // In A8R8G8B8 a pixel is four bytes with alpha last in memory, hence the start at 3. A
        // pitch of 16 and a height of 2 give 32 bytes, with writes at 3, 7 and so on up to 31.
        // Only level 0 is changed.
        for (size_t i = 3; i < size_t(level->Pitch()) * level->Height(); i += 4)
            bits[i] = 0xFF;
    }
}

UINT CDisplay::UsedVideoMem() const { return m_Library->Device ? m_Library->Device->UsedVideoMemory() : 0; }

void CDisplay::GetStats(int& polygons, int& drawCalls) const {
    polygons = 0;
    drawCalls = 0;
    if (!m_Library->Renderer)
        return;
    polygons = m_Library->Renderer->GetPolygonCount();
    drawCalls = static_cast<int>(m_Library->Renderer->GetPresentedRecords().size());
}

bool CDisplay::IsChangingMode() const { return m_Library->ChangingMode; }

// The value is kept in m_TotalVRAM, which CreateDevice hands to the next device, so a call made
// without a device still counts.
void CDisplay::SetTotalVRAM(DWORD bytes) {
    m_TotalVRAM = bytes;
    if (m_Library->Device)
        m_Library->Device->SetTotalVideoMemory(bytes);
}

void CDisplay::SetAdapterVendorID(DWORD vendorId) { m_Library->Adapter.VendorId = vendorId; }

void CDisplay::SetPixelShaderVersion(DWORD version) {
    m_Caps.PixelShaderVersion = version;
    if (m_Library->Device)
        m_Library->Device->Caps().PixelShaderVersion = version;
}

void CDisplay::SetVertexShaderVersion(DWORD version) {
    m_Caps.VertexShaderVersion = version;
    if (m_Library->Device)
        m_Library->Device->Caps().VertexShaderVersion = version;
}

void CDisplay::SetHardware(bool hardware) {
    m_Library->Hardware = hardware;
    m_CanRunHWAccelerated = hardware;
}
void CDisplay::SetLegacyVramCard(bool legacy) { m_Library->LegacyVram = legacy; }
void CDisplay::SetWeak20Card(bool weak) { m_Library->Weak20 = weak; }
void CDisplay::SetWeakDynamicCameraCard(bool weak) { m_Library->WeakDynamicCamera = weak; }
void CDisplay::SetFrontEndAA(bool on) { m_FrontEndAA = on; }

// The display keeps no copy of this, so a call made without a device has no effect.
void CDisplay::SetTextureSupported(D3DFORMAT format, DWORD usage, bool supported) {
    if (m_Library->Device)
        m_Library->Device->SetFormatSupported(format, usage, supported);
}

void CDisplay::FailNextSetModes(int count) { m_Library->FailSetModes = count; }

void CDisplay::FailNextResourceCreations(int count, int skip) {
    if (m_Library->Device)
        m_Library->Device->FailNextCreations(count, skip);
}

// The display does not tell the resources here; ResetDevice invalidates them once the device can
// be reset.
void CDisplay::LoseDevice(bool canReset) {
    if (m_Library->Device)
        m_Library->Device->Lose(canReset);
}

void CDisplay::SetDeviceCanReset(bool canReset) {
    if (m_Library->Device)
        m_Library->Device->SetCanReset(canReset);
}

// False also when there is no device at all, so it is not the opposite of IsDeviceReady.
bool CDisplay::IsDeviceLost() const { return m_Library->Device && m_Library->Device->IsLost(); }
int CDisplay::GetResetCount() const { return m_Library->ResetCount; }
ScreenModeE CDisplay::GetScreenMode() const { return m_Library->Mode; }
BitDepthE CDisplay::GetBitDepth() const { return m_Library->Depth; }
D3DSWAPEFFECT CDisplay::GetSwapEffect() const { return m_Library->SwapEffect; }
int CDisplay::GetForcedBitDepth() const { return m_Library->ForcedBitDepth; }
bool CDisplay::WasSelectedModeRestored() const { return m_Library->SelectedModeRestored; }
int CDisplay::GetVideoMemoryResetCount() const { return m_Library->VideoMemoryResets; }
