#pragma once
// The display wrapper library's wrappers of Direct3D objects: the base CDXObject, surfaces,
// vertex and index buffers, render-to-texture targets and sprites (textures are in Texture.h).
// A wrapper holds at most one interface pointer: it converts to int (true when one is held),
// to the interface pointer and to the address of the member that holds it. HRESULT forwards
// answer D3DERR_INVALIDCALL when nothing is held; the other forwards answer 0 or do nothing.
// Copying a wrapper would share its one reference, so wrappers that hold one cannot be copied.
#include "interfaces/Direct3D9.h"

class Render3D;
class CachableTextureC;

// The 32-byte surface description that surfaces report.
using CDDSurfaceDesc = D3DSURFACE_DESC;

// A viewport as the renderer and render targets take it.
struct CD3DViewport2 : D3DVIEWPORT9 {};

class CDXObject {
public:
    CDXObject() = default;
    virtual ~CDXObject() {}
    virtual ULONG Release() { return 0; }
    // Routes a Direct3D result through one place; it is returned unchanged.
    HRESULT DDERR(HRESULT result) { return result; }
};

class CDirectDrawSurface : public CDXObject {
public:
    CDirectDrawSurface() : m_Desc{}, m_Flags(0) {}
    ~CDirectDrawSurface() override {}
    ULONG Release() override = 0;
    // Copies the renderer's current target (the colour or the depth part) into this surface.
    virtual HRESULT CopySurface(Render3D* renderer, const RECT* source) = 0;
    virtual HRESULT CopyZSurface(Render3D* renderer, const RECT* source) = 0;
    virtual HRESULT Blt(const RECT* destination, CachableTextureC& source, const RECT* sourceRect, DWORD flags) = 0;
    virtual HRESULT StretchBlt(const RECT* destination, CachableTextureC& source, const RECT* sourceRect,
                               DWORD flags) = 0;
    virtual HRESULT GetDesc(CDDSurfaceDesc& desc) = 0;
    virtual operator IDirect3DSurface9*() = 0;
    virtual operator IDirect3DSurface9**() = 0;
    virtual operator IDirectDrawSurface7*() = 0;
    virtual operator IDirectDrawSurface7**() = 0;
    virtual operator int() = 0;
    explicit operator bool() { return static_cast<int>(*this) != 0; }

protected:
    CDDSurfaceDesc m_Desc;
    DWORD m_Flags;
};

class CDirectDrawSurface8 : public CDirectDrawSurface {
public:
    CDirectDrawSurface8() : m_Surface(nullptr), m_LockInfo{}, m_LockCount(0) {}
    ~CDirectDrawSurface8() override;
    CDirectDrawSurface8(const CDirectDrawSurface8&) = delete;
    CDirectDrawSurface8& operator=(const CDirectDrawSurface8&) = delete;

    // Releases the held surface and returns the count its Release gave (0 when none was held).
    ULONG Release() override;
    HRESULT CopySurface(Render3D* renderer, const RECT* source) override;
    HRESULT CopyZSurface(Render3D* renderer, const RECT* source) override;
    HRESULT Blt(const RECT* destination, CachableTextureC& source, const RECT* sourceRect, DWORD flags) override;
    HRESULT StretchBlt(const RECT* destination, CachableTextureC& source, const RECT* sourceRect, DWORD flags) override;
    HRESULT GetDesc(CDDSurfaceDesc& desc) override;
    operator IDirect3DSurface9*() override { return m_Surface; }
    operator IDirect3DSurface9**() override { return &m_Surface; }
    operator IDirectDrawSurface7*() override { return nullptr; }
    operator IDirectDrawSurface7**() override { return nullptr; }
    operator int() override { return m_Surface != nullptr; }
    CDirectDrawSurface8* operator->() { return this; }

    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
        return m_Surface ? m_Surface->LockRect(locked, rect, flags) : D3DERR_INVALIDCALL;
    }
    HRESULT UnlockRect() { return m_Surface ? m_Surface->UnlockRect() : D3DERR_INVALIDCALL; }

protected:
    IDirect3DSurface9* m_Surface;
    DWORD m_LockInfo[8];
    DWORD m_LockCount;
};

class CVertexBuffer8 : public CDXObject {
public:
    CVertexBuffer8() : m_Buffer(nullptr), m_Range{}, m_Desc{}, m_Locked(0) {}
    ~CVertexBuffer8() override;
    CVertexBuffer8(const CVertexBuffer8&) = delete;
    CVertexBuffer8& operator=(const CVertexBuffer8&) = delete;

    ULONG Release() override;
    virtual D3DRESOURCETYPE GetType() { return m_Buffer ? m_Buffer->GetType() : D3DRESOURCETYPE(0); }
    virtual HRESULT QueryInterface(REFIID iid, void** object) {
        return m_Buffer ? m_Buffer->QueryInterface(iid, object) : D3DERR_INVALIDCALL;
    }
    virtual ULONG AddRef() { return m_Buffer ? m_Buffer->AddRef() : 0; }
    virtual HRESULT GetDevice(IDirect3DDevice9** device) {
        return m_Buffer ? m_Buffer->GetDevice(device) : D3DERR_INVALIDCALL;
    }
    virtual HRESULT SetPrivateData(REFGUID guid, const void* data, DWORD size, DWORD flags) {
        return m_Buffer ? m_Buffer->SetPrivateData(guid, data, size, flags) : D3DERR_INVALIDCALL;
    }
    virtual HRESULT GetPrivateData(REFGUID guid, void* data, DWORD* size) {
        return m_Buffer ? m_Buffer->GetPrivateData(guid, data, size) : D3DERR_INVALIDCALL;
    }
    virtual HRESULT FreePrivateData(REFGUID guid) { return m_Buffer ? m_Buffer->FreePrivateData(guid) : D3DERR_INVALIDCALL; }
    virtual DWORD SetPriority(DWORD priority) { return m_Buffer ? m_Buffer->SetPriority(priority) : 0; }
    virtual DWORD GetPriority() { return m_Buffer ? m_Buffer->GetPriority() : 0; }
    virtual void PreLoad() {
        if (m_Buffer)
            m_Buffer->PreLoad();
    }
    virtual HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
    virtual HRESULT Unlock();
    virtual HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) { return m_Buffer ? m_Buffer->GetDesc(desc) : D3DERR_INVALIDCALL; }

    operator int() const { return m_Buffer != nullptr; }
    // Also for non-const objects, which would otherwise take the pointer-to-pointer conversion.
    explicit operator bool() const { return m_Buffer != nullptr; }
    explicit operator bool() { return m_Buffer != nullptr; }
    CVertexBuffer8* operator->() { return this; }
    operator IDirect3DVertexBuffer9*() const { return m_Buffer; }
    operator IDirect3DVertexBuffer9**() { return &m_Buffer; }

protected:
    IDirect3DVertexBuffer9* m_Buffer;
    DWORD m_Range[4];  // offset and size of the locked range, the vertex size, the lock count
    D3DVERTEXBUFFER_DESC m_Desc;
    BYTE m_Locked;
};

class CIndexBuffer8 : public CDXObject {
public:
    CIndexBuffer8() : m_Buffer(nullptr) {}
    ~CIndexBuffer8() override { CIndexBuffer8::Release(); }
    CIndexBuffer8(const CIndexBuffer8&) = delete;
    CIndexBuffer8& operator=(const CIndexBuffer8&) = delete;

    // Releases the held buffer once: the count its Release gave, then 0.
    ULONG Release() override {
        if (!m_Buffer)
            return 0;
        const ULONG count = m_Buffer->Release();
        m_Buffer = nullptr;
        return count;
    }
    virtual D3DRESOURCETYPE GetType() { return m_Buffer ? m_Buffer->GetType() : D3DRESOURCETYPE(0); }
    virtual HRESULT QueryInterface(REFIID iid, void** object) {
        return m_Buffer ? m_Buffer->QueryInterface(iid, object) : D3DERR_INVALIDCALL;
    }
    virtual ULONG AddRef() { return m_Buffer ? m_Buffer->AddRef() : 0; }
    virtual HRESULT GetDevice(IDirect3DDevice9** device) {
        return m_Buffer ? m_Buffer->GetDevice(device) : D3DERR_INVALIDCALL;
    }
    virtual HRESULT SetPrivateData(REFGUID guid, const void* data, DWORD size, DWORD flags) {
        return m_Buffer ? m_Buffer->SetPrivateData(guid, data, size, flags) : D3DERR_INVALIDCALL;
    }
    virtual HRESULT GetPrivateData(REFGUID guid, void* data, DWORD* size) {
        return m_Buffer ? m_Buffer->GetPrivateData(guid, data, size) : D3DERR_INVALIDCALL;
    }
    virtual HRESULT FreePrivateData(REFGUID guid) { return m_Buffer ? m_Buffer->FreePrivateData(guid) : D3DERR_INVALIDCALL; }
    virtual DWORD SetPriority(DWORD priority) { return m_Buffer ? m_Buffer->SetPriority(priority) : 0; }
    virtual DWORD GetPriority() { return m_Buffer ? m_Buffer->GetPriority() : 0; }
    virtual void PreLoad() {
        if (m_Buffer)
            m_Buffer->PreLoad();
    }
    virtual HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
    virtual HRESULT Unlock();
    virtual HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) { return m_Buffer ? m_Buffer->GetDesc(desc) : D3DERR_INVALIDCALL; }

    operator int() const { return m_Buffer != nullptr; }
    // Also for non-const objects, which would otherwise take the pointer-to-pointer conversion.
    explicit operator bool() const { return m_Buffer != nullptr; }
    explicit operator bool() { return m_Buffer != nullptr; }
    CIndexBuffer8* operator->() { return this; }
    operator IDirect3DIndexBuffer9*() const { return m_Buffer; }
    operator IDirect3DIndexBuffer9**() { return &m_Buffer; }

protected:
    IDirect3DIndexBuffer9* m_Buffer;
};

// The buffer classes named in the renderer's signatures.
using CVertexBuffer = CVertexBuffer8;
using CIndexBuffer = CIndexBuffer8;

class CRenderToTexture : public CDXObject {
public:
    ~CRenderToTexture() override {}
    ULONG Release() override = 0;
    virtual HRESULT GetDesc(D3DXRTS_DESC* desc) = 0;
    // Makes the texture's top level the render target until EndScene.
    virtual HRESULT BeginScene(CachableTextureC& target, CD3DViewport2* viewport) = 0;
    virtual HRESULT EndScene() = 0;
};

class CRenderToTexture8 : public CRenderToTexture {
public:
    CRenderToTexture8() : m_RenderToSurface(nullptr) {}
    ~CRenderToTexture8() override;
    CRenderToTexture8(const CRenderToTexture8&) = delete;
    CRenderToTexture8& operator=(const CRenderToTexture8&) = delete;

    ULONG Release() override;
    HRESULT GetDesc(D3DXRTS_DESC* desc) override;
    HRESULT BeginScene(CachableTextureC& target, CD3DViewport2* viewport) override;
    HRESULT EndScene() override;
    operator ID3DXRenderToSurface*() const { return m_RenderToSurface; }
    operator ID3DXRenderToSurface**() { return &m_RenderToSurface; }

protected:
    ID3DXRenderToSurface* m_RenderToSurface;
    CDirectDrawSurface8 m_Surface;
};

class CSprite : public CDXObject {
public:
    ~CSprite() override {}
    ULONG Release() override = 0;
    virtual HRESULT Draw(CachableTextureC& texture, const RECT* source, const dx81::D3DXVECTOR2* scaling,
                         const dx81::D3DXVECTOR2* rotationCenter, float rotation, const dx81::D3DXVECTOR2* translation,
                         D3DCOLOR color) = 0;
    virtual HRESULT DrawTransform(CachableTextureC& texture, const RECT* source, const dx81::D3DXMATRIX* transform,
                                  D3DCOLOR color) = 0;
};

class CSprite8 : public CSprite {
public:
    CSprite8() : m_Sprite(nullptr) {}
    ~CSprite8() override;
    CSprite8(const CSprite8&) = delete;
    CSprite8& operator=(const CSprite8&) = delete;

    ULONG Release() override;
    HRESULT Draw(CachableTextureC& texture, const RECT* source, const dx81::D3DXVECTOR2* scaling,
                 const dx81::D3DXVECTOR2* rotationCenter, float rotation, const dx81::D3DXVECTOR2* translation,
                 D3DCOLOR color) override;
    HRESULT DrawTransform(CachableTextureC& texture, const RECT* source, const dx81::D3DXMATRIX* transform,
                          D3DCOLOR color) override;
    operator ID3DXSprite*() const { return m_Sprite; }
    operator ID3DXSprite**() { return &m_Sprite; }

protected:
    ID3DXSprite* m_Sprite;
};
