/*
 * Gives the wrappers and the display library one set of abstract types to meet at. Textures,
 * surfaces and buffers share a resource base, while the device, the shader handles and the D3DX
 * helpers derive straight from IUnknown. A resource comes out of one of the device's Create
 * methods through a pointer argument, has its contents reached between a lock and the matching
 * unlock, and ends with Release. Default-pool resources must be gone before the device is reset,
 * which ties their lifetime to the device's.
 */
#pragma once
// The Direct3D 9 and D3DX object interfaces of our own, COM-style (reference counted, released
// through Release), with the methods that the display wrapper classes forward to. The display
// library implements them as in-memory objects.
#include "interfaces/D3DTypes.h"
#include "interfaces/D3dxMath.h"
#include "platform/ComObject.h"

// Declared ahead because the resource base names the device, and the textures name the surface,
// before either is defined.
struct IDirect3DDevice9;
struct IDirect3DSurface9;

struct IDirect3DResource9 : IUnknown {
    virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;
    virtual HRESULT SetPrivateData(REFGUID guid, const void* data, DWORD size, DWORD flags) = 0;
    virtual HRESULT GetPrivateData(REFGUID guid, void* data, DWORD* size) = 0;
    virtual HRESULT FreePrivateData(REFGUID guid) = 0;
    virtual DWORD SetPriority(DWORD priority) = 0;
    virtual DWORD GetPriority() = 0;
    virtual void PreLoad() = 0;
    virtual D3DRESOURCETYPE GetType() = 0;
};

// Common to flat and cube textures, so code that only deals with mip levels can take either kind.
struct IDirect3DBaseTexture9 : IDirect3DResource9 {
    virtual DWORD SetLOD(DWORD lod) = 0;
    virtual DWORD GetLOD() = 0;
    virtual DWORD GetLevelCount() = 0;
};

struct IDirect3DTexture9 : IDirect3DBaseTexture9 {
    virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
    // The caller owns a reference to the surface handed out and must release it. A
    // CDirectDrawSurface8 passed here exposes its member directly, so release what it holds first
    // or that reference is lost.
    virtual HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) = 0;
    virtual HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect(UINT level) = 0;
    virtual HRESULT AddDirtyRect(const RECT* rect) = 0;
};

// Not derived from IDirect3DTexture9: each access also needs a face, so a cube texture cannot be
// passed where a flat one is expected.
struct IDirect3DCubeTexture9 : IDirect3DBaseTexture9 {
    virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
    virtual HRESULT GetCubeMapSurface(D3DCUBEMAP_FACES face, UINT level, IDirect3DSurface9** surface) = 0;
    virtual HRESULT LockRect(D3DCUBEMAP_FACES face, UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect(D3DCUBEMAP_FACES face, UINT level) = 0;
    virtual HRESULT AddDirtyRect(D3DCUBEMAP_FACES face, const RECT* rect) = 0;
};

struct IDirect3DSurface9 : IDirect3DResource9 {
    virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
    // No level argument, unlike the texture's LockRect, because a surface is a single image.
    virtual HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect() = 0;
};

struct IDirect3DVertexBuffer9 : IDirect3DResource9 {
    // Offset and size are in bytes; in Direct3D 9, zero for both locks the whole buffer. The data
    // pointer is void** here but BYTE** in the wrappers' Lock.
    virtual HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) = 0;
    virtual HRESULT Unlock() = 0;
    virtual HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) = 0;
};

struct IDirect3DIndexBuffer9 : IDirect3DResource9 {
    virtual HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) = 0;
    virtual HRESULT Unlock() = 0;
    virtual HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) = 0;
};

// Shader, state-block, query and declaration objects: handles without methods of their own.
struct IDirect3DVertexShader9 : IUnknown {};
struct IDirect3DPixelShader9 : IUnknown {};
struct IDirect3DStateBlock9 : IUnknown {};
struct IDirect3DQuery9 : IUnknown {};
struct IDirect3DVertexDeclaration9 : IUnknown {};

// The device: resources are created through it, and it can be lost (D3DERR_DEVICELOST) until
// it may be reset (D3DERR_DEVICENOTRESET); Reset fails while default-pool resources exist.
struct IDirect3DDevice9 : IUnknown {
    virtual HRESULT TestCooperativeLevel() = 0;
    // Release default-pool objects first and create them again afterwards, which is the purpose of
    // InvalidateDeviceObjects and RestoreDeviceObjects in CDeviceResource.
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) = 0;
    virtual UINT GetAvailableTextureMem() = 0;
    // Managed resources keep a system-memory copy, so eviction frees video memory without losing
    // their contents.
    virtual HRESULT EvictManagedResources() = 0;
    virtual HRESULT GetDeviceCaps(D3DCAPS9* caps) = 0;
    // In Direct3D 9, zero levels asks for the full mip chain: a 256x64 texture gets 9 levels, from
    // 256x64 down to 1x1.
    virtual HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                  IDirect3DTexture9** texture, HANDLE* shared) = 0;
    virtual HRESULT CreateCubeTexture(UINT edge, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                      IDirect3DCubeTexture9** texture, HANDLE* shared) = 0;
    virtual HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                       IDirect3DVertexBuffer9** buffer, HANDLE* shared) = 0;
    // The length is in bytes, not indices: 300 indices of 16 bits need 600. The format sets the
    // index size.
    virtual HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                      IDirect3DIndexBuffer9** buffer, HANDLE* shared) = 0;
    // No pool argument: Direct3D 9 puts render targets and depth-stencil surfaces in the default
    // pool, so they too must be released before Reset.
    virtual HRESULT CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                       DWORD quality, BOOL lockable, IDirect3DSurface9** surface, HANDLE* shared) = 0;
    virtual HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                              DWORD quality, BOOL discard, IDirect3DSurface9** surface,
                                              HANDLE* shared) = 0;
    virtual HRESULT CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                                                IDirect3DSurface9** surface, HANDLE* shared) = 0;
    virtual HRESULT Present(const RECT* source, const RECT* destination, HWND window, const void* dirtyRegion) = 0;
};

struct IDirect3D9 : IUnknown {
    virtual UINT GetAdapterCount() = 0;
};

// Rendering into a surface through the D3DX helper.
struct ID3DXRenderToSurface : IUnknown {
    virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;
    virtual HRESULT GetDesc(D3DXRTS_DESC* desc) = 0;
    // Takes a surface, whereas CRenderToTexture::BeginScene takes a texture, so the top level's
    // surface has to be obtained first. Each successful call needs a matching EndScene.
    virtual HRESULT BeginScene(IDirect3DSurface9* surface, const D3DVIEWPORT9* viewport) = 0;
    virtual HRESULT EndScene(DWORD mipFilter) = 0;
    // Call before the device's Reset, and OnResetDevice after it succeeds, so that the helper can
    // drop and rebuild its own device objects.
    virtual HRESULT OnLostDevice() = 0;
    virtual HRESULT OnResetDevice() = 0;
};

// The D3DX sprite, with the drawing arguments of the wrapper's CSprite8.
struct ID3DXSprite : IUnknown {
    virtual HRESULT Draw(IDirect3DTexture9* texture, const RECT* source, const dx81::D3DXVECTOR2* scaling,
                         const dx81::D3DXVECTOR2* rotationCenter, float rotation, const dx81::D3DXVECTOR2* translation,
                         D3DCOLOR color) = 0;
    virtual HRESULT DrawTransform(IDirect3DTexture9* texture, const RECT* source, const dx81::D3DXMATRIX* transform,
                                  D3DCOLOR color) = 0;
    // The sprite needs the same pair of calls around a reset as ID3DXRenderToSurface.
    virtual HRESULT OnLostDevice() = 0;
    virtual HRESULT OnResetDevice() = 0;
};

// A DirectDraw surface of the old interface; the wrappers only ever hand out null for it.
struct IDirectDrawSurface7;
