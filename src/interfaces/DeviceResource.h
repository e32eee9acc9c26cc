#pragma once
// CDeviceResource: the interface through which objects that hold device-dependent Direct3D
// objects are told of the device's life. Every live device resource is known to the display
// library, which calls it around a device reset and when the device is made or destroyed:
//   reset:            InvalidateDeviceObjects, the device is reset, RestoreDeviceObjects;
//   device destroyed: InvalidateDeviceObjects, DeleteDeviceObjects;
//   device made:      InitDeviceObjects (the new renderer), RestoreDeviceObjects;
//   display gone:     DestroyDeviceObjects.
// Also the sample-framework font classes CD3DFont and CD3DText, which are device resources.
#include <string>

#include "interfaces/Render3D.h"

class CDeviceResource {
public:
    CDeviceResource();
    virtual ~CDeviceResource();
    CDeviceResource(const CDeviceResource&);
    CDeviceResource& operator=(const CDeviceResource&) { return *this; }

    // Re-create the device objects after the device was reset.
    virtual HRESULT RestoreDeviceObjects() = 0;
    // Release the objects that do not survive a reset (default-pool textures and targets).
    virtual HRESULT InvalidateDeviceObjects() = 0;
    virtual HRESULT InitDeviceObjects(Render3D*) { return S_OK; }
    virtual HRESULT DeleteDeviceObjects() { return S_OK; }
    virtual HRESULT DestroyDeviceObjects() { return S_OK; }

    // Creates a texture through the renderer (see Render3D::D3DXCreateTexture); fails with
    // D3DERR_INVALIDCALL when there is no renderer.
    HRESULT D3DXCreateTexture(UINT width, UINT height, CachableTextureC*& texture, UINT levels, DWORD usage,
                              D3DFORMAT format, D3DPOOL pool);
    // Creates a depth-stencil surface into a surface wrapper (a CDirectDrawSurface8).
    HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                      CDirectDrawSurface& surface, bool discard);

    // Library side: how many device resources are alive.
    static int GetResourceCount();
};

// A bitmap font drawn from a texture of its glyphs.
class CD3DFont : public CDeviceResource {
public:
    CD3DFont(const char* fontName, DWORD height, DWORD flags = 0);
    ~CD3DFont() override;
    CD3DFont(const CD3DFont&) = delete;
    CD3DFont& operator=(const CD3DFont&) = delete;

    HRESULT RestoreDeviceObjects() override;
    HRESULT InvalidateDeviceObjects() override;
    HRESULT InitDeviceObjects(Render3D* renderer) override;
    HRESULT DeleteDeviceObjects() override;

    const char* GetFontName() const { return m_FontName; }
    // The glyph texture, null while the font has no device objects.
    CachableTextureC* GetTexture() const { return m_Texture; }

protected:
    char m_FontName[80];
    DWORD m_Height;
    DWORD m_Flags;
    DWORD m_TextureWidth;
    DWORD m_TextureHeight;
    float m_TextScale;
    DWORD m_Spacing;
    CachableTextureC* m_Texture;
    CVertexBuffer8* m_VertexBuffer;
    float m_TexCoords[224][4];
    Render3D* m_Renderer;
    DWORD m_Reserved;
};

// A line of text drawn with its own font.
class CD3DText : public CDeviceResource {
public:
    CD3DText(const char* fontName, DWORD height, DWORD flags = 0);
    ~CD3DText() override;
    CD3DText(const CD3DText&) = delete;
    CD3DText& operator=(const CD3DText&) = delete;

    HRESULT RestoreDeviceObjects() override;
    HRESULT InvalidateDeviceObjects() override;
    HRESULT DeleteDeviceObjects() override;

    void SetText(const std::string& text) { m_Text = text; }
    const std::string& GetText() const { return m_Text; }

protected:
    CD3DFont* m_Font;
    CVertexBuffer8* m_VertexBuffer;
    DWORD m_Color;
    DWORD m_X;
    DWORD m_Y;
    DWORD m_Width;
    DWORD m_Height;
    DWORD m_Flags;
    float m_Scale;
    std::string m_Text;
    DWORD m_TextLength;
    DWORD m_Reserved1[2];
    BYTE m_Dirty;
    DWORD m_Reserved2[2];
};
