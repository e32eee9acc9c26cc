// The library side of the surface, buffer, render-to-texture and sprite wrappers.
#include "libs/display/DisplayInternal.h"

// Wraps Direct3D surfaces, vertex and index buffers, a render-to-surface helper and a sprite so
// that a missing interface gives an error code instead of a null dereference. Operations test the
// held interface first and return D3DERR_INVALIDCALL when there is none, while Release returns 0
// and may be called again. The copying methods borrow a surface from the renderer or a texture,
// pass it on and give its reference back. Render-to-texture instead keeps the borrowed surface
// from BeginScene until EndScene.
CDirectDrawSurface8::~CDirectDrawSurface8() { CDirectDrawSurface8::Release(); }

// Gives up one reference and returns the count the interface reports. A nonzero count means
// another holder keeps the surface alive, but the wrapper forgets it either way.
ULONG CDirectDrawSurface8::Release() {
    if (!m_Surface)
        return 0;
    const ULONG count = m_Surface->Release();
    m_Surface = nullptr;
    m_Desc = {};
    return count;
}

// The held surface is the destination. GetRenderTarget hands out a reference of its own, so target
// must be released after the copy whether or not that succeeded.
HRESULT CDirectDrawSurface8::CopySurface(Render3D* renderer, const RECT* source) {
    if (!m_Surface || !renderer)
        return D3DERR_INVALIDCALL;
    IDirect3DSurface9* target = nullptr;
    HRESULT result = renderer->GetRenderTarget(&target);
    if (FAILED(result))
        return result;
    result = renderer->CopySurface(target, source, m_Surface, nullptr);
    target->Release();
    return result;
}

HRESULT CDirectDrawSurface8::CopyZSurface(Render3D* renderer, const RECT* source) {
    if (!m_Surface || !renderer)
        return D3DERR_INVALIDCALL;
    IDirect3DSurface9* depth = nullptr;
    HRESULT result = renderer->GetDepthStencilSurface(&depth);
    if (FAILED(result))
        return result;
    result = renderer->CopyZSurface(depth, source, m_Surface, nullptr);
    depth->Release();
    return result;
}

// Copies level 0 of the texture into the held surface through the global renderer; the last
// argument is ignored. A wrapper can exist without an interface, hence both tests before
// GetSurfaceLevel.
HRESULT CDirectDrawSurface8::Blt(const RECT* destination, CachableTextureC& source, const RECT* sourceRect, DWORD) {
    CDirect3DTexture* texture = source;
    if (!m_Surface || !texture || !texture->GetInterface() || !gpRenderer)
        return D3DERR_INVALIDCALL;
    IDirect3DSurface9* level = nullptr;
    HRESULT result = texture->GetSurfaceLevel(0, &level);
    if (FAILED(result))
        return result;
    result = gpRenderer->CopySurface(level, sourceRect, m_Surface, destination);
    level->Release();
    return result;
}

HRESULT CDirectDrawSurface8::StretchBlt(const RECT* destination, CachableTextureC& source, const RECT* sourceRect,
                                        DWORD flags) {
    return Blt(destination, source, sourceRect, flags);
}

HRESULT CDirectDrawSurface8::GetDesc(CDDSurfaceDesc& desc) {
    if (!m_Surface)
        return D3DERR_INVALIDCALL;
    const HRESULT result = m_Surface->GetDesc(&desc);
    // A failed query leaves the last good description in place.
    if (SUCCEEDED(result))
        m_Desc = desc;
    return result;
}

CVertexBuffer8::~CVertexBuffer8() { CVertexBuffer8::Release(); }

ULONG CVertexBuffer8::Release() {
    if (!m_Buffer)
        return 0;
    const ULONG count = m_Buffer->Release();
    m_Buffer = nullptr;
    m_Locked = 0;
    return count;
}

HRESULT CVertexBuffer8::Lock(UINT offset, UINT size, BYTE** data, DWORD flags) {
    if (!m_Buffer || !data)
        return D3DERR_INVALIDCALL;
    // The address goes to a local first, so the caller's pointer is untouched on failure. A
    // successful lock at offset 56 of 112 bytes leaves m_Range[0] at 56, m_Range[1] at 112 and
    // m_Range[3] one higher.
    void* bits = nullptr;
    const HRESULT result = m_Buffer->Lock(offset, size, &bits, flags);
    if (SUCCEEDED(result)) {
        *data = static_cast<BYTE*>(bits);
        m_Range[0] = offset;
        m_Range[1] = size;
        ++m_Range[3];
        m_Locked = 1;
    }
    return result;
}

HRESULT CVertexBuffer8::Unlock() {
    if (!m_Buffer)
        return D3DERR_INVALIDCALL;
    const HRESULT result = m_Buffer->Unlock();
    // A failed unlock leaves the buffer marked as locked.
    if (SUCCEEDED(result))
        m_Locked = 0;
    return result;
}

HRESULT CIndexBuffer8::Lock(UINT offset, UINT size, BYTE** data, DWORD flags) {
    if (!m_Buffer || !data)
        return D3DERR_INVALIDCALL;
    void* bits = nullptr;
    const HRESULT result = m_Buffer->Lock(offset, size, &bits, flags);
    if (SUCCEEDED(result))
        *data = static_cast<BYTE*>(bits);
    return result;
}

HRESULT CIndexBuffer8::Unlock() { return m_Buffer ? m_Buffer->Unlock() : D3DERR_INVALIDCALL; }

CRenderToTexture8::~CRenderToTexture8() { CRenderToTexture8::Release(); }

ULONG CRenderToTexture8::Release() {
    // The target level is let go before the test, so it goes even when there is no
    // render-to-surface interface.
    m_Surface.Release();
    if (!m_RenderToSurface)
        return 0;
    const ULONG count = m_RenderToSurface->Release();
    m_RenderToSurface = nullptr;
    return count;
}

HRESULT CRenderToTexture8::GetDesc(D3DXRTS_DESC* desc) {
    return m_RenderToSurface ? m_RenderToSurface->GetDesc(desc) : D3DERR_INVALIDCALL;
}

HRESULT CRenderToTexture8::BeginScene(CachableTextureC& target, CD3DViewport2* viewport) {
    CDirect3DTexture* texture = target;
    if (!m_RenderToSurface || !texture || !texture->GetInterface())
        return D3DERR_INVALIDCALL;
    HRESULT result = texture->GetSurfaceLevel(0, m_Surface);
    if (FAILED(result))
        return result;
    result = m_RenderToSurface->BeginScene(m_Surface, viewport);
    // A scene that did not start gets no EndScene to drop the level, so it is dropped here.
    if (FAILED(result))
        m_Surface.Release();
    return result;
}

HRESULT CRenderToTexture8::EndScene() {
    if (!m_RenderToSurface)
        return D3DERR_INVALIDCALL;
    const HRESULT result = m_RenderToSurface->EndScene(0);
    m_Surface.Release();
    return result;
}

CSprite8::~CSprite8() { CSprite8::Release(); }

ULONG CSprite8::Release() {
    if (!m_Sprite)
        return 0;
    const ULONG count = m_Sprite->Release();
    m_Sprite = nullptr;
    return count;
}

HRESULT CSprite8::Draw(CachableTextureC& texture, const RECT* source, const dx81::D3DXVECTOR2* scaling,
                       const dx81::D3DXVECTOR2* rotationCenter, float rotation, const dx81::D3DXVECTOR2* translation,
                       D3DCOLOR color) {
    // The conversion can give null, so the result is tested before GetInterface is called through
    // it.
    CDirect3DTexture* wrapper = texture;
    if (!m_Sprite || !wrapper)
        return D3DERR_INVALIDCALL;
    return m_Sprite->Draw(wrapper->GetInterface(), source, scaling, rotationCenter, rotation, translation, color);
}

HRESULT CSprite8::DrawTransform(CachableTextureC& texture, const RECT* source, const dx81::D3DXMATRIX* transform,
                                D3DCOLOR color) {
    CDirect3DTexture* wrapper = texture;
    if (!m_Sprite || !wrapper)
        return D3DERR_INVALIDCALL;
    return m_Sprite->DrawTransform(wrapper->GetInterface(), source, transform, color);
}
