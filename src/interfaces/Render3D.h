#pragma once
// The display wrapper library's renderer: Render3D, filled in by its Direct3D 9 device class
// CDirect3DDevice8, and published as gpRenderer. Nothing is drawn here: the renderer keeps what
// it is asked to draw as records of the current frame, which a backend can read.
#include <vector>

#include "interfaces/Matrix.h"
#include "platform/MfcTypes.h"
#include "interfaces/Texture.h"

class CDisplay;
class CRenderState;

// The device capabilities as the renderer reports them.
using CD3DDeviceDesc = D3DCAPS9;

// One drawing request, as the renderer recorded it.
enum class DrawKind {
    Clear,
    FastBlt,
    Primitive,
    IndexedPrimitive,
    Sprite,
    SurfaceCopy,
};

struct CDrawRecord {
    DrawKind Kind = DrawKind::Clear;
    // The render target: 0 for the back buffer, else the id of the texture or surface drawn into.
    UINT TargetId = 0;
    // The texture drawn (0 for none) and the picture id it was loaded from (0 for a file).
    UINT TextureId = 0;
    DWORD PictureId = 0;
    // Clear: the flags, the colour and the rectangle (the whole target when WholeTarget).
    DWORD ClearFlags = 0;
    bool WholeTarget = true;
    RECT Rect = {};
    // Fast blits and sprites: the quads in the order of CachableTextureC::GetFastBltQuadsFromRect.
    float TextureQuad[8] = {};
    float ScreenQuad[8] = {};
    float Alpha = 1.0f;
    float Values[2] = {};
    int Count = 0;
    bool Flag = false;
    D3DCOLOR Color = 0;
    DWORD TextureWrap = 0;
    DWORD DestinationBlend = 0;
    // Primitives: what was drawn and how many.
    D3DPRIMITIVETYPE PrimitiveType = D3DPT_TRIANGLELIST;
    UINT PrimitiveCount = 0;
};

class Render3D : public CDXObject {
public:
    Render3D();
    ~Render3D() override;
    Render3D(const Render3D&) = delete;
    Render3D& operator=(const Render3D&) = delete;

    // Drops every device object the renderer holds (bound textures, targets, buffers).
    ULONG Release() override;
    virtual HRESULT SetRenderStateBase(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual HRESULT SetTextureStageStateBase(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) = 0;
    // Takes over the other renderer's view, matrices and states.
    virtual void Set(const Render3D& other) = 0;
    virtual UINT GetAvailableTextureMem() = 0;
    virtual HRESULT BeginSceneBase() = 0;
    virtual HRESULT EndSceneBase() = 0;
    virtual HRESULT Present(const RECT* source, const RECT* destination, HWND window, const void* dirtyRegion) = 0;
    virtual HRESULT CopyRects(IDirect3DSurface9* source, const RECT* sourceRects, UINT count,
                              IDirect3DSurface9* destination, const POINT* destinationPoints) = 0;
    virtual HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface) = 0;
    virtual HRESULT GetBackBuffer(UINT backBuffer, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface) = 0;
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) = 0;
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride) = 0;
    virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex, UINT vertexCount,
                                         UINT startIndex, UINT primitiveCount) = 0;
    virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT primitiveCount,
                                         const void* indices, D3DFORMAT indexFormat, const void* vertices,
                                         UINT stride) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) = 0;
    virtual HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) = 0;
    // Binds the handle's texture (its cube texture when it holds one) to a stage; null unbinds.
    virtual HRESULT SetTexture(CachableTextureC* texture, DWORD stage) = 0;
    virtual HRESULT SetMaterial(const D3DMATERIAL9* material) = 0;
    virtual HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT9* viewport) = 0;
    virtual HRESULT GetViewport(D3DVIEWPORT9* viewport) = 0;
    virtual HRESULT SetLight(DWORD index, const D3DLIGHT9* light) = 0;
    virtual HRESULT GetLight(DWORD index, D3DLIGHT9* light) = 0;
    virtual HRESULT LightEnable(DWORD index, BOOL enable) = 0;
    // Sets a device transform from one of the renderer's matrices, or from a matrix.
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, int matrixIndex);
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const CMatrix4* matrix);
    virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, CMatrix4* matrix);
    // The device transform times the matrix.
    virtual HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE state, const CMatrix4* matrix);
    virtual HRESULT FillSurface(IDirect3DSurface9* surface, const RECT* rect, D3DCOLOR color) = 0;
    virtual HRESULT CreateImageSurface(UINT width, UINT height, D3DFORMAT format, IDirect3DSurface9** surface) = 0;
    virtual HRESULT CopySurface(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* destination,
                                const RECT* destinationRect) = 0;
    virtual HRESULT CopyZSurface(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* destination,
                                 const RECT* destinationRect) = 0;
    virtual HRESULT CopyRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* destination,
                             const POINT* destinationPoint) = 0;
    virtual HRESULT ValidateDevice(DWORD* passes) = 0;
    virtual HRESULT GetDeviceCaps(D3DCAPS9* caps) = 0;
    virtual HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format,
                                              D3DMULTISAMPLE_TYPE multiSample, CDirectDrawSurface& surface,
                                              bool discard) = 0;
    virtual HRESULT CreateVertexBuffer(unsigned short fvf, UINT length, DWORD usage, CVertexBuffer& buffer, DWORD flags,
                                       D3DPOOL pool) = 0;
    virtual HRESULT CreateIndexBuffer(UINT length, CIndexBuffer& buffer, DWORD usage, D3DFORMAT format,
                                      D3DPOOL pool) = 0;
    // Creates a texture into the handle; a null handle pointer gets a new handle, which the
    // caller owns. On failure a handle made here is deleted and the pointer cleared.
    virtual HRESULT D3DXCreateTexture(UINT width, UINT height, CachableTextureC*& texture, UINT levels, DWORD usage,
                                      D3DFORMAT format, D3DPOOL pool) = 0;
    virtual HRESULT D3DXCreateCubeTexture(UINT edge, CachableTextureC*& texture, UINT levels, DWORD usage,
                                          D3DFORMAT format, D3DPOOL pool) = 0;
    virtual HRESULT CreateStateBlock(D3DSTATEBLOCKTYPE type, DWORD* token) = 0;
    virtual HRESULT CreateVertexShader(const DWORD* declaration, const DWORD* function, DWORD* handle,
                                       DWORD usage) = 0;
    virtual HRESULT CreateVertexShader(const DWORD* function, IDirect3DVertexShader9** shader) = 0;
    virtual HRESULT CreateShaderFromStr(const char* source, DWORD* handle);
    virtual HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements, IDirect3DVertexDeclaration9** declaration);
    virtual HRESULT CreatePixelShader(const DWORD* function, DWORD* handle) = 0;
    virtual HRESULT CreateRenderToSurface(UINT width, UINT height, D3DFORMAT format, int mipLevels,
                                          D3DFORMAT depthFormat, CRenderToTexture*& target,
                                          CachableTextureC& texture) = 0;
    virtual HRESULT CreateVertexBufferManaged(unsigned short fvf, UINT length, DWORD usage, CVertexBuffer& buffer,
                                              DWORD flags) {
        return CreateVertexBuffer(fvf, length, usage, buffer, flags, D3DPOOL_MANAGED);
    }
    virtual HRESULT CreateIndexBufferManaged(UINT length, CIndexBuffer& buffer, DWORD usage, D3DFORMAT format) {
        return CreateIndexBuffer(length, buffer, usage, format, D3DPOOL_MANAGED);
    }
    virtual HRESULT D3DXCreateTextureManaged(UINT width, UINT height, CachableTextureC*& texture, UINT levels,
                                             DWORD usage, D3DFORMAT format) {
        return D3DXCreateTexture(width, height, texture, levels, usage, format, D3DPOOL_MANAGED);
    }
    virtual HRESULT SetScissorRectBase(const RECT* rect) = 0;
    virtual HRESULT CreateQueryBase(D3DQUERYTYPE type, IDirect3DQuery9** query) = 0;
    virtual HRESULT SetVertexShader(IDirect3DVertexShader9* shader);
    virtual HRESULT SetVertexShader(DWORD handle);
    virtual HRESULT SetVertexShaderBase(IDirect3DVertexShader9* shader) = 0;
    virtual HRESULT SetVertexShaderBase(DWORD handle) = 0;
    virtual HRESULT SetFVF(DWORD fvf) = 0;
    virtual HRESULT DeleteVertexShader(DWORD handle) = 0;
    virtual HRESULT SetVertexShaderConstant(UINT reg, const float* data, UINT count) = 0;
    virtual HRESULT SetVertexShaderConstantB(UINT reg, const BOOL* data, UINT count) = 0;
    virtual HRESULT SetVertexShaderConstantI(UINT reg, const int* data, UINT count) = 0;
    virtual HRESULT SetPixelShader(DWORD handle) {
        m_PixelShaderSet = 1;
        return SetPixelShaderBase(handle);
    }
    virtual HRESULT SetPixelShaderBase(DWORD handle) = 0;
    virtual HRESULT DeletePixelShader(DWORD handle) = 0;
    virtual HRESULT SetPixelShaderConstant(UINT reg, const float* data, UINT count) = 0;
    virtual HRESULT SetPixelShaderConstantB(UINT reg, const BOOL* data, UINT count) = 0;
    virtual HRESULT SetPixelShaderConstantI(UINT reg, const int* data, UINT count) = 0;
    virtual HRESULT CreateSprite(CSprite*& sprite) = 0;
    virtual HRESULT SetStreamSource(UINT stream, CVertexBuffer* buffer, UINT stride) = 0;
    virtual HRESULT SetIndices(CIndexBuffer* buffer, UINT baseVertex) = 0;
    // Draws into the surface from now on; null goes back to the back buffer.
    virtual HRESULT SetRenderTarget(IDirect3DSurface9* target, IDirect3DSurface9* depthStencil) = 0;
    virtual HRESULT GetRenderTarget(IDirect3DSurface9** target) = 0;
    virtual HRESULT ApplyStateBlock(DWORD token) = 0;
    virtual HRESULT BeginStateBlock() = 0;
    virtual HRESULT EndStateBlock(DWORD* token) = 0;
    virtual HRESULT DeleteStateBlock(DWORD token) = 0;
    virtual HRESULT CaptureStateBlock(DWORD token) = 0;
    virtual HRESULT CreateVertexDeclarationBase(const D3DVERTEXELEMENT9* elements,
                                                IDirect3DVertexDeclaration9** declaration) = 0;
    virtual HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) = 0;
    virtual HRESULT SetSoftwareVertexProcessing(BOOL) { return E_FAIL; }
    virtual HRESULT GetClipStatus(D3DCLIPSTATUS9* status) = 0;
    virtual HRESULT SetClipStatus(const D3DCLIPSTATUS9* status) = 0;
    virtual operator int() = 0;
    virtual CDirectDrawSurface8& GetSurface() = 0;
    virtual void SetViewer(const CVector3&, const CVector3&, float) {}
    virtual HRESULT SetSamplerState(DWORD, D3DSAMPLERSTATETYPE, DWORD) { return 0; }
    virtual HRESULT GetSamplerState(DWORD, D3DSAMPLERSTATETYPE, DWORD*) { return 0; }

    // A scene is open while the begin-scene count is 1 or more. BeginScene first resets a lost
    // device that can be reset, and fails while the device stays lost or a scene is open.
    HRESULT BeginScene();
    HRESULT EndScene();
    // Clears the render target (null: all of it) with the background colour.
    HRESULT Clear(const CRect* rect, DWORD flags);
    // Draws a quad of the texture: the quads of GetFastBltQuadsFromRect, the alpha and two
    // further values, a count, a flag, the colour, the texture addressing and the blend.
    HRESULT FastBlt(CachableTextureC& texture, const float* textureQuad, const float* screenQuad, float alpha,
                    float value1, float value2, int count, bool flag, DWORD color, DWORD textureWrap,
                    DWORD destinationBlend);
    HRESULT GetCaps(CD3DDeviceDesc& caps);
    // Projects a world point through the view and projection matrices to pixels of the
    // renderer; false for a point behind the viewer, and with clip for a point off the screen.
    bool GlobalToScreen(float x, float y, float z, float& screenX, float& screenY, bool clip);
    bool CreateFromDD(CDisplay*, int, int) { return true; }

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    void SetWidth(int width) { m_Width = width; }
    void SetHeight(int height) { m_Height = height; }
    float GetPitch() const { return m_Pitch; }
    float GetHeading() const { return m_Heading; }
    CVector3 GetSunPosition() const { return CVector3(m_SunPosition); }
    void SetBackgroundColor(BYTE r, BYTE g, BYTE b) {
        m_BackgroundColor[0] = r;
        m_BackgroundColor[1] = g;
        m_BackgroundColor[2] = b;
    }
    const CVector3& GetPosition() const { return m_Position; }
    const CVector3& GetDirection() const { return m_Direction; }
    float GetNearPlane() const { return m_NearPlane; }
    float GetFarPlane() const { return m_FarPlane; }
    float GetFieldOfView() const { return m_FieldOfView; }
    int getBeginSceneCalledValue() const { return m_BeginSceneCount; }
    CMatrix4& GetIdentityMatrix() { return m_Matrices[0]; }
    CMatrix4& GetWorldMatrix() { return m_Matrices[1]; }
    CMatrix4& GetViewMatrix() { return m_Matrices[2]; }
    CMatrix4& GetProjectionMatrix() { return m_Matrices[3]; }
    CMatrix4& GetViewProjScreenMatrix() { return m_Matrices[8]; }
    CVertexBuffer* GetSpriteVB() const { return m_SpriteVB; }

    // Library side, for the engine, the backend and tests: the view the matrices are built
    // from, and what was drawn.
    void SetViewAngles(float pitch, float heading);
    // Also builds the view and projection transforms from the place and direction.
    void SetViewPosition(const CVector3& position, const CVector3& direction);
    void UpdateViewTransforms();
    void SetSunPosition(const CVector3& position);
    void SetViewPlanes(float nearPlane, float farPlane, float fieldOfView);
    // The records since the last Present, and those of the last presented frame.
    const std::vector<CDrawRecord>& GetDrawRecords() const;
    const std::vector<CDrawRecord>& GetPresentedRecords() const;
    int GetPresentCount() const;
    // The polygons of the last presented frame.
    int GetPolygonCount() const;
    // The render target drawn into now: 0 for the back buffer.
    UINT GetRenderTargetId() const;
    // Adds a record to the current frame (for the library's sprites and targets).
    void AddDrawRecord(const CDrawRecord& record);

protected:
    // Takes over the other renderer's view, matrices and background.
    void CopyViewFrom(const Render3D& other);

    int m_Width;
    int m_Height;
    float m_Pitch;
    float m_Heading;
    float m_SunPosition[3];
    DWORD m_Reserved1[2];
    BYTE m_BackgroundColor[3];
    CVector3 m_Position;
    CVector3 m_Direction;
    float m_NearPlane;
    float m_FarPlane;
    float m_FieldOfView;
    DWORD m_Reserved2;
    int m_BeginSceneCount;
    CMatrix4 m_Matrices[24];
    CRenderState* m_State;
    BYTE m_PixelShaderSet;
    CVertexBuffer* m_SpriteVB;
    DWORD m_Reserved3;
};

// The renderer on the Direct3D 9 device.
class CDirect3DDevice8 : public Render3D {
public:
    CDirect3DDevice8(CDisplay* display, IDirect3DDevice9* device);
    ~CDirect3DDevice8() override;

    using Render3D::Clear;
    using Render3D::SetTransform;

    HRESULT SetRenderStateBase(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT SetTextureStageStateBase(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
    void Set(const Render3D& other) override;
    UINT GetAvailableTextureMem() override;
    HRESULT BeginSceneBase() override;
    HRESULT EndSceneBase() override;
    HRESULT Present(const RECT* source, const RECT* destination, HWND window, const void* dirtyRegion) override;
    HRESULT CopyRects(IDirect3DSurface9* source, const RECT* sourceRects, UINT count, IDirect3DSurface9* destination,
                      const POINT* destinationPoints) override;
    HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface) override;
    HRESULT GetBackBuffer(UINT backBuffer, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface) override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex, UINT vertexCount,
                                 UINT startIndex, UINT primitiveCount) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT primitiveCount,
                                 const void* indices, D3DFORMAT indexFormat, const void* vertices,
                                 UINT stride) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) override;
    HRESULT SetTexture(CachableTextureC* texture, DWORD stage) override;
    HRESULT SetMaterial(const D3DMATERIAL9* material) override;
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;
    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT9* viewport) override;
    HRESULT SetLight(DWORD index, const D3DLIGHT9* light) override;
    HRESULT GetLight(DWORD index, D3DLIGHT9* light) override;
    HRESULT LightEnable(DWORD index, BOOL enable) override;
    HRESULT FillSurface(IDirect3DSurface9* surface, const RECT* rect, D3DCOLOR color) override;
    HRESULT CreateImageSurface(UINT width, UINT height, D3DFORMAT format, IDirect3DSurface9** surface) override;
    HRESULT CopySurface(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* destination,
                        const RECT* destinationRect) override;
    HRESULT CopyZSurface(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* destination,
                         const RECT* destinationRect) override;
    HRESULT CopyRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* destination,
                     const POINT* destinationPoint) override;
    HRESULT ValidateDevice(DWORD* passes) override;
    HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
    HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                      CDirectDrawSurface& surface, bool discard) override;
    HRESULT CreateVertexBuffer(unsigned short fvf, UINT length, DWORD usage, CVertexBuffer& buffer, DWORD flags,
                               D3DPOOL pool) override;
    HRESULT CreateIndexBuffer(UINT length, CIndexBuffer& buffer, DWORD usage, D3DFORMAT format, D3DPOOL pool) override;
    HRESULT D3DXCreateTexture(UINT width, UINT height, CachableTextureC*& texture, UINT levels, DWORD usage,
                              D3DFORMAT format, D3DPOOL pool) override;
    HRESULT D3DXCreateCubeTexture(UINT edge, CachableTextureC*& texture, UINT levels, DWORD usage, D3DFORMAT format,
                                  D3DPOOL pool) override;
    HRESULT CreateStateBlock(D3DSTATEBLOCKTYPE type, DWORD* token) override;
    HRESULT CreateVertexShader(const DWORD* declaration, const DWORD* function, DWORD* handle, DWORD usage) override;
    HRESULT CreateVertexShader(const DWORD* function, IDirect3DVertexShader9** shader) override;
    HRESULT CreatePixelShader(const DWORD* function, DWORD* handle) override;
    HRESULT CreateRenderToSurface(UINT width, UINT height, D3DFORMAT format, int mipLevels, D3DFORMAT depthFormat,
                                  CRenderToTexture*& target, CachableTextureC& texture) override;
    HRESULT SetScissorRectBase(const RECT* rect) override;
    HRESULT CreateQueryBase(D3DQUERYTYPE type, IDirect3DQuery9** query) override;
    HRESULT SetVertexShaderBase(IDirect3DVertexShader9* shader) override;
    HRESULT SetVertexShaderBase(DWORD handle) override;
    HRESULT SetFVF(DWORD fvf) override;
    HRESULT DeleteVertexShader(DWORD handle) override;
    HRESULT SetVertexShaderConstant(UINT reg, const float* data, UINT count) override;
    HRESULT SetVertexShaderConstantB(UINT reg, const BOOL* data, UINT count) override;
    HRESULT SetVertexShaderConstantI(UINT reg, const int* data, UINT count) override;
    HRESULT SetPixelShaderBase(DWORD handle) override;
    HRESULT DeletePixelShader(DWORD handle) override;
    HRESULT SetPixelShaderConstant(UINT reg, const float* data, UINT count) override;
    HRESULT SetPixelShaderConstantB(UINT reg, const BOOL* data, UINT count) override;
    HRESULT SetPixelShaderConstantI(UINT reg, const int* data, UINT count) override;
    HRESULT CreateSprite(CSprite*& sprite) override;
    HRESULT SetStreamSource(UINT stream, CVertexBuffer* buffer, UINT stride) override;
    HRESULT SetIndices(CIndexBuffer* buffer, UINT baseVertex) override;
    HRESULT SetRenderTarget(IDirect3DSurface9* target, IDirect3DSurface9* depthStencil) override;
    HRESULT GetRenderTarget(IDirect3DSurface9** target) override;
    HRESULT ApplyStateBlock(DWORD token) override;
    HRESULT BeginStateBlock() override;
    HRESULT EndStateBlock(DWORD* token) override;
    HRESULT DeleteStateBlock(DWORD token) override;
    HRESULT CaptureStateBlock(DWORD token) override;
    HRESULT CreateVertexDeclarationBase(const D3DVERTEXELEMENT9* elements,
                                        IDirect3DVertexDeclaration9** declaration) override;
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) override;
    HRESULT GetClipStatus(D3DCLIPSTATUS9* status) override;
    HRESULT SetClipStatus(const D3DCLIPSTATUS9* status) override;
    operator int() override { return m_Device != nullptr; }
    // The device's back buffer.
    CDirectDrawSurface8& GetSurface() override;
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override;
    HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) override;
    virtual HRESULT GetVertexShader(IDirect3DVertexShader9** shader);

    operator IDirect3DDevice9*() const { return m_Device; }
    // Also for non-const objects, for which the conversion to int would be as good a match.
    explicit operator bool() const { return m_Device != nullptr; }
    explicit operator bool() { return m_Device != nullptr; }
    // True when the renderer draws straight to the screen (never here: it uses a back buffer).
    bool IsUsingFrontBuffer() const;
    // The gamma of the red, green and blue channels and of the whole picture.
    void AdjustGamma(float red, float green, float blue, float overall);
    void GetGamma(float levels[4]) const;

protected:
    IDirect3DDevice9* m_Device;
    CDirectDrawSurface8 m_Surface;
};

// The one renderer, set by the display.
extern Render3D* gpRenderer;
