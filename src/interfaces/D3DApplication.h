#pragma once
// The Direct3D sample-framework classes that the display wrapper library carries: the device
// enumeration, the frequency record and the application base whose hooks a derived
// application overrides. The program derives nothing from them.
#include "interfaces/Direct3D9.h"

class CD3DEnumeration {
public:
    CD3DEnumeration();
    ~CD3DEnumeration();
    CD3DEnumeration(const CD3DEnumeration&) = delete;
    CD3DEnumeration& operator=(const CD3DEnumeration&) = delete;

    // The Direct3D object to enumerate; the enumeration does not take a reference.
    void SetD3D(IDirect3D9* d3d) { m_D3D = d3d; }
    IDirect3D9* GetD3D() const { return m_D3D; }
    // Counts the adapters of the Direct3D object; 0 without one.
    UINT Enumerate();

protected:
    IDirect3D9* m_D3D;
    DWORD m_AdapterCount;
    DWORD m_Words[9];
};

struct FREQ_INFO {
    DWORD Width;
    DWORD Height;
    DWORD Format;
    DWORD RefreshRate;
};

class CD3DApplication {
public:
    CD3DApplication();

    virtual HRESULT AdjustWindowForChange();
    // Counts one more frame.
    virtual void UpdateStats();
    virtual HRESULT ConfirmDevice(D3DCAPS9*, DWORD, D3DFORMAT, D3DFORMAT) { return S_OK; }
    virtual HRESULT OneTimeSceneInit() { return S_OK; }
    virtual HRESULT InitDeviceObjects() { return S_OK; }
    virtual HRESULT RestoreDeviceObjects() { return S_OK; }
    virtual HRESULT FrameMove() { return S_OK; }
    virtual HRESULT Render() { return S_OK; }
    virtual HRESULT InvalidateDeviceObjects() { return S_OK; }
    virtual HRESULT DeleteDeviceObjects() { return S_OK; }
    virtual HRESULT FinalCleanup() { return S_OK; }
    // Keeps the instance and runs the set-up hooks (scene, then device objects).
    virtual HRESULT Create(HINSTANCE instance);
    // Runs one frame (FrameMove, Render) unless paused; the message loop is the platform's.
    virtual HRESULT Run();
    virtual LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Pauses are counted: each true needs a false.
    virtual void Pause(bool pause);
    virtual ~CD3DApplication();

    CD3DApplication(const CD3DApplication&) = delete;
    CD3DApplication& operator=(const CD3DApplication&) = delete;

    DWORD GetCreationFlags() const { return m_CreationFlags; }
    HINSTANCE GetInstance() const { return m_Instance; }
    DWORD GetFrameCount() const { return m_FrameCount; }

protected:
    CD3DEnumeration m_Enumeration;
    DWORD m_CreationFlags;
    HINSTANCE m_Instance;
    int m_PauseCount;
    DWORD m_FrameCount;
};
