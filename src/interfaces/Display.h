#pragma once
// The display wrapper library's display: the one CDisplay (adapter, device, video modes, video
// memory, the display lock), published as gpDisplay, and the scoped lock CDirectDrawLock.
// The display takes its screen size from the backend (1024x768 until told otherwise); the
// video modes set the size of the full-screen rectangle that every layout is scaled to.
#include <mutex>

#include "interfaces/DeviceResource.h"
#include "interfaces/Render3D.h"

// The library's screen modes, by the resolution each stands for.
enum ScreenModeE : int {
    ScreenMode_640x480 = 0,
    ScreenMode_800x600 = 1,
    ScreenMode_960x720 = 2,
    ScreenMode_1024x768 = 3,
    ScreenMode_1152x864 = 4,
    ScreenMode_1280x1024 = 5,
    ScreenMode_1280x768 = 6,
    ScreenMode_1280x800 = 7,
    ScreenMode_1440x900 = 8,
    ScreenMode_1600x1200 = 9,
    ScreenMode_Count = 10,
};

enum BitDepthE : int {
    BitDepth_16 = 0,
    BitDepth_32 = 1,
};

// The adapter record; the program reads only the vendor id.
struct D3DAdapterInfo {
    UINT AdapterOrdinal;
    DWORD VendorId;
    DWORD DeviceId;
    char Description[128];
};

// A combination of adapter format and back-buffer format that the device can run.
struct D3DDeviceCombo {
    UINT AdapterOrdinal;
    D3DDEVTYPE DevType;
    D3DFORMAT AdapterFormat;
    D3DFORMAT BackBufferFormat;
    BOOL IsWindowed;
};

// The current device settings: one set for windowed use, one for full screen.
struct CD3DSettings {
    bool IsWindowed;
    D3DAdapterInfo* pWindowed_AdapterInfo;
    D3DDeviceCombo* pWindowed_DeviceCombo;
    D3DDISPLAYMODE Windowed_DisplayMode;
    D3DAdapterInfo* pFullscreen_AdapterInfo;
    D3DDeviceCombo* pFullscreen_DeviceCombo;
    D3DDISPLAYMODE Fullscreen_DisplayMode;
};

// The device capabilities.
struct CD3DCaps : D3DCAPS9 {};

// The display lock (the game's critical section).
using CDisplayLock = std::recursive_mutex;

class CDisplayLibrary;

class CDisplay {
public:
    static constexpr DWORD _12MB = 12582912;
    static constexpr DWORD _16MB = 16777216;
    static constexpr DWORD _32MB = 33554432;
    static constexpr DWORD _64MB = 67108864;
    static constexpr DWORD _128MB = 134217728;
    static constexpr DWORD _256MB = 268435456;
    static constexpr DWORD _512MB = 536870912;
    static constexpr DWORD kVRAMRequiredFor32BitZBuffer = 24000000;

    // Builds the display with its device and renderer and publishes them as gpDisplay and
    // gpRenderer.
    CDisplay();
    virtual ~CDisplay();
    CDisplay(const CDisplay&) = delete;
    CDisplay& operator=(const CDisplay&) = delete;

    // Releases the renderer and the device (every device resource is told first). SetMode
    // builds them again.
    void Release();

    D3DAdapterInfo* GetAdapterInfo() const {
        return m_Settings.IsWindowed ? m_Settings.pWindowed_AdapterInfo : m_Settings.pFullscreen_AdapterInfo;
    }
    DWORD GetAdapterVendorID() const {
        const D3DAdapterInfo* info = GetAdapterInfo();
        return info ? info->VendorId : 0;
    }
    UINT Width() const {
        return m_Settings.IsWindowed ? m_Settings.Windowed_DisplayMode.Width : m_Settings.Fullscreen_DisplayMode.Width;
    }
    UINT Height() const {
        return m_Settings.IsWindowed ? m_Settings.Windowed_DisplayMode.Height : m_Settings.Fullscreen_DisplayMode.Height;
    }
    D3DFORMAT BackBufferFormat() const {
        const D3DDeviceCombo* combo =
            m_Settings.IsWindowed ? m_Settings.pWindowed_DeviceCombo : m_Settings.pFullscreen_DeviceCombo;
        return combo ? combo->BackBufferFormat : D3DFMT_UNKNOWN;
    }
    bool CanRunHWAccelerated() const { return m_CanRunHWAccelerated; }
    DWORD GetTotalVRAM() const { return m_TotalVRAM; }
    IDirect3DDevice9* GetDXDevice8() const { return m_Device; }
    bool IsFrontEndAATurnedOn() const { return m_FrontEndAA; }
    bool IsInFrontEnd() const { return m_InFrontEnd; }
    CD3DCaps* GetCaps() { return &m_Caps; }
    CDisplayLock* GetLock() { return &m_Lock; }

    // (0, 0, width, height) of the current display mode.
    CRect FullScreenRect() const;
    // Sets a screen mode; the flag chooses the windowed set. Fails (negative) for a mode that
    // is not available at the depth; the device is reset to the new size.
    HRESULT SetMode(ScreenModeE mode, BitDepthE depth, bool windowed, bool frontEnd, D3DSWAPEFFECT swapEffect);
    // Makes the mode available at the bit depth (16 or 32) for the next SetMode.
    void ForceToGameBitDepth(int bitsPerPixel, ScreenModeE mode);
    bool IsModeAvailable(ScreenModeE mode, BitDepthE depth, bool checkMemory) const;
    // Goes back to the screen as it was before the program changed it.
    void RestoreSelectedMode(HWND window);
    CDirect3DDevice8* Get3DDevice8() const;
    // False while the device is lost and cannot be reset; a lost device that can be reset is
    // reset here.
    bool IsDeviceReady();
    bool IsHardware() const;
    bool IsLegacyVramCard() const;
    bool IsWeak20Card() const;
    bool IsWeakDynamicCameraCard() const;
    // Evicts the managed textures from video memory.
    void ResetVideoMemory(bool evict);
    bool IsTextureSupported(D3DFORMAT format, DWORD usage) const;
    // Makes a picture's alpha opaque.
    void RemoveAlpha(CDirect3DTexture& texture);
    // The video memory taken by default-pool textures, surfaces and buffers.
    UINT UsedVideoMem() const;
    // The polygons and the draw calls of the last presented frame.
    void GetStats(int& polygons, int& drawCalls) const;
    // True while a mode change is under way: window size changes then come from the display.
    bool IsChangingMode() const;

    // Library side, for the backend and tests.
    // The screen size the backend reports: the size of both settings sets from now on.
    void SetScreenSize(UINT width, UINT height);
    // The resolution of a screen mode; false for a mode the library does not know.
    static bool GetModeSize(ScreenModeE mode, UINT& width, UINT& height);
    void SetTotalVRAM(DWORD bytes);
    void SetAdapterVendorID(DWORD vendorId);
    void SetPixelShaderVersion(DWORD version);
    void SetVertexShaderVersion(DWORD version);
    void SetHardware(bool hardware);
    void SetLegacyVramCard(bool legacy);
    void SetWeak20Card(bool weak);
    void SetWeakDynamicCameraCard(bool weak);
    void SetFrontEndAA(bool on);
    void SetModeAvailable(ScreenModeE mode, BitDepthE depth, bool available);
    void SetTextureSupported(D3DFORMAT format, DWORD usage, bool supported);
    // The next count SetMode calls fail.
    void FailNextSetModes(int count);
    // After skip more successful creations, the next count creations of device objects fail.
    void FailNextResourceCreations(int count, int skip = 0);
    // The device is lost; with canReset false it stays lost until SetDeviceCanReset(true).
    void LoseDevice(bool canReset = true);
    void SetDeviceCanReset(bool canReset);
    bool IsDeviceLost() const;
    // The reset cycle: every device resource invalidates, the device is reset, every resource
    // restores. Fails while the device cannot be reset or while default-pool objects remain.
    HRESULT ResetDevice();
    int GetResetCount() const;
    ScreenModeE GetScreenMode() const;
    BitDepthE GetBitDepth() const;
    D3DSWAPEFFECT GetSwapEffect() const;
    int GetForcedBitDepth() const;
    bool WasSelectedModeRestored() const;
    int GetVideoMemoryResetCount() const;

protected:
    // Makes the device and the renderer for the current settings; every device resource is
    // told.
    HRESULT CreateDevice();

    CD3DSettings m_Settings;
    IDirect3DDevice9* m_Device;
    CD3DCaps m_Caps;
    CDisplayLock m_Lock;
    bool m_InFrontEnd;
    bool m_CanRunHWAccelerated;
    BYTE m_Reserved;
    bool m_FrontEndAA;
    DWORD m_TotalVRAM;
    CDisplayLibrary* m_Library;
};

// Holds the display lock for one scope.
class CDirectDrawLock {
public:
    explicit CDirectDrawLock(CDisplay* display)
        : m_Lock(display ? std::unique_lock<CDisplayLock>(*display->GetLock()) : std::unique_lock<CDisplayLock>()),
          m_Display(display) {}
    CDirectDrawLock(const CDirectDrawLock&) = delete;
    CDirectDrawLock& operator=(const CDirectDrawLock&) = delete;
    CDisplay* operator->() const { return m_Display; }

private:
    std::unique_lock<CDisplayLock> m_Lock;
    CDisplay* m_Display;
};

// The one display.
extern CDisplay* gpDisplay;
