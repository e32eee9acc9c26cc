// The renderer: it keeps the device state it is given and records what it is asked to draw.
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "libs/display/DisplayInternal.h"
#include "platform/DrawList.h"

// Stands in for a Direct3D renderer by bookkeeping: setters store values in a CRenderState, and
// draws, clears and copies append a CDrawRecord to its pending list. Render3D holds the view
// mathematics and the scene count, while CDirect3DDevice8 supplies the device calls and works on
// the same m_State. Present moves the pending records to the presented list and starts the next
// frame empty. Bound COM objects are held through Replace, one reference for each binding. Sprites
// and render-to-surface objects keep a plain pointer to the renderer and call back into it, so it
// must outlive their use.
Render3D* gpRenderer = nullptr;

namespace {

// Swaps a held COM pointer for another and keeps exactly one reference for the holder. The new
// object is referenced before the old one is released: rebinding the same object with a count of 1
// goes 1, 2, 1, where the opposite order would destroy it in between. A null object just drops
// what was held.
template <class T>
void Replace(T*& held, T* object) {
    if (object)
        object->AddRef();
    if (held)
        held->Release();
    held = object;
}

// Rendering into a surface through the renderer: the surface is the render target between
// BeginScene and EndScene.
class CMemoryRenderToSurface : public TMemoryObject<ID3DXRenderToSurface> {
public:
    // The renderer is kept as a plain pointer without a reference; the description is copied.
    CMemoryRenderToSurface(Render3D* renderer, const D3DXRTS_DESC& desc) : m_Renderer(renderer), m_Desc(desc) {}
    // A target is still held here only if the object dies between BeginScene and EndScene. Its
    // reference is given back, but the renderer's target is not switched back.
    ~CMemoryRenderToSurface() override {
        if (m_Previous)
            m_Previous->Release();
    }

    HRESULT GetDevice(IDirect3DDevice9** device) override {
        // The COM device belongs to the derived class, so a renderer of another kind, or one
        // without a device, ends in the error below. The caller receives a reference of its own.
        auto* renderer = dynamic_cast<CDirect3DDevice8*>(m_Renderer);
        IDirect3DDevice9* held = renderer ? static_cast<IDirect3DDevice9*>(*renderer) : nullptr;
        if (!device || !held)
            return D3DERR_INVALIDCALL;
        held->AddRef();
        *device = held;
        return D3D_OK;
    }
    HRESULT GetDesc(D3DXRTS_DESC* desc) override {
        if (!desc)
            return D3DERR_INVALIDCALL;
        *desc = m_Desc;
        return D3D_OK;
    }
    HRESULT BeginScene(IDirect3DSurface9* surface, const D3DVIEWPORT9* viewport) override {
        if (!surface || m_InScene || !m_Renderer)
            return D3DERR_INVALIDCALL;
        // This returns an owned reference, and the back buffer when no target is bound. Outside a
        // scene m_Previous is null, since EndScene and the failure path below both clear it, so no
        // earlier reference is overwritten.
        m_Renderer->GetRenderTarget(&m_Previous);
        const HRESULT result = m_Renderer->SetRenderTarget(surface, nullptr);
        if (FAILED(result)) {
            // The target was refused, so the renderer still has its old one. Dropping the saved
            // reference leaves the object ready for another BeginScene.
            Replace<IDirect3DSurface9>(m_Previous, nullptr);
            return result;
        }
        if (viewport)
            m_Renderer->SetViewport(viewport);
        m_InScene = true;
        return D3D_OK;
    }
    HRESULT EndScene(DWORD) override {
        if (!m_InScene)
            return D3DERR_INVALIDCALL;
        m_InScene = false;
        // Back to the target that was set before, the back buffer when that was it.
        auto* memory = dynamic_cast<CMemorySurface*>(m_Previous);
        CMemoryDevice* device = displaylib::CurrentDevice();
        // GetRenderTarget replaced "no target bound" with the back buffer, so that case must be
        // turned back into null. Otherwise the renderer would hold the back buffer as an explicit
        // target, and draw records would carry its serial instead of 0.
        const bool wasBackBuffer = memory && device && memory == device->GetBackBuffer();
        m_Renderer->SetRenderTarget(wasBackBuffer ? nullptr : m_Previous, nullptr);
        // Released only after SetRenderTarget, which has taken its own reference to the target by
        // then.
        Replace<IDirect3DSurface9>(m_Previous, nullptr);
        return D3D_OK;
    }
    HRESULT OnLostDevice() override { return D3D_OK; }
    HRESULT OnResetDevice() override { return D3D_OK; }

private:
    // Not owned; BeginScene and EndScene both go through it.
    Render3D* m_Renderer;
    D3DXRTS_DESC m_Desc;
    // The target to go back to, with one reference held, or null outside a scene.
    IDirect3DSurface9* m_Previous = nullptr;
    bool m_InScene = false;
};

// The sprite: every draw is recorded as a quad of the texture.
class CMemorySprite : public TMemoryObject<ID3DXSprite> {
public:
    explicit CMemorySprite(Render3D* renderer) : m_Renderer(renderer) {}

    HRESULT Draw(IDirect3DTexture9* texture, const RECT* source, const dx81::D3DXVECTOR2* scaling,
                 const dx81::D3DXVECTOR2* rotationCenter, float rotation, const dx81::D3DXVECTOR2* translation,
                 D3DCOLOR color) override {
        CDrawRecord record;
        float corners[8];
        if (!Prepare(texture, source, record, corners))
            return D3DERR_INVALIDCALL;
        // Each null argument means no change: scale 1, rotation centre and translation 0.
        const float sx = scaling ? scaling->x : 1.0f, sy = scaling ? scaling->y : 1.0f;
        const float cx = rotationCenter ? rotationCenter->x : 0.0f, cy = rotationCenter ? rotationCenter->y : 0.0f;
        const float tx = translation ? translation->x : 0.0f, ty = translation ? translation->y : 0.0f;
        const float c = std::cos(rotation), s = std::sin(rotation);
        // Each corner is scaled, turned about the centre and then moved, so the centre is measured
        // in scaled pixels. For a 64 by 32 source with scale 2, no rotation and translation (10,
        // 20), the corners become (10, 84), (10, 20), (138, 84) and (138, 20).
        for (int i = 0; i < 4; ++i) {
            const float x = corners[2 * i] * sx - cx, y = corners[2 * i + 1] * sy - cy;
            record.ScreenQuad[2 * i] = x * c - y * s + cx + tx;
            record.ScreenQuad[2 * i + 1] = x * s + y * c + cy + ty;
        }
        record.Color = color;
        m_Renderer->AddDrawRecord(record);
        return D3D_OK;
    }
    HRESULT DrawTransform(IDirect3DTexture9* texture, const RECT* source, const dx81::D3DXMATRIX* transform,
                          D3DCOLOR color) override {
        CDrawRecord record;
        float corners[8];
        if (!Prepare(texture, source, record, corners))
            return D3DERR_INVALIDCALL;
        for (int i = 0; i < 4; ++i) {
            dx81::D3DXVECTOR2 point = {corners[2 * i], corners[2 * i + 1]};
            // The point is both input and output. Without a matrix the quad stays at the origin in
            // the size of the source rectangle.
            if (transform)
                d3dx::D3DXVec2TransformCoord(&point, &point, transform);
            record.ScreenQuad[2 * i] = point.x;
            record.ScreenQuad[2 * i + 1] = point.y;
        }
        record.Color = color;
        m_Renderer->AddDrawRecord(record);
        return D3D_OK;
    }
    HRESULT OnLostDevice() override { return D3D_OK; }
    HRESULT OnResetDevice() override { return D3D_OK; }

private:
    // The record's texture and texture quad, and the corners of the source rectangle at the
    // origin (bottom-left, top-left, bottom-right, top-right).
    bool Prepare(IDirect3DTexture9* texture, const RECT* source, CDrawRecord& record, float corners[8]) {
        if (!texture || !m_Renderer)
            return false;
        D3DSURFACE_DESC desc;
        // An empty level is refused because the texture coordinates below divide by its size.
        if (FAILED(texture->GetLevelDesc(0, &desc)) || desc.Width == 0 || desc.Height == 0)
            return false;
        const RECT whole = {0, 0, LONG(desc.Width), LONG(desc.Height)};
        // The source rectangle is not clipped to the texture, so one that reaches outside it gives
        // coordinates below 0 or above 1.
        const RECT& r = source ? *source : whole;
        const float w = float(r.right - r.left), h = float(r.bottom - r.top);
        // Pixels become fractions of the top level: in a 256 by 128 texture, the source (64,
        // 32)-(128, 96) gives l 0.25, t 0.25, rr 0.5 and b 0.75, with w and h both 64.
        const float l = float(r.left) / desc.Width, t = float(r.top) / desc.Height;
        const float rr = float(r.right) / desc.Width, b = float(r.bottom) / desc.Height;
        // Both arrays list the corners in the same order, so entry i of one belongs to entry i of
        // the other. Changing one order alone would turn or mirror the picture.
        const float uv[8] = {l, b, l, t, rr, b, rr, t};
        const float xy[8] = {0, h, 0, 0, w, h, w, 0};
        std::memcpy(record.TextureQuad, uv, sizeof(uv));
        std::memcpy(corners, xy, sizeof(xy));
        record.Kind = DrawKind::Sprite;
        record.TextureId = ResourceSerial(texture);
        record.TargetId = m_Renderer->GetRenderTargetId();
        // Only a texture made by this library carries a picture id; for another implementation the
        // record keeps its default.
        if (auto* memory = dynamic_cast<CMemoryResource*>(texture))
            record.PictureId = memory->PictureId;
        return true;
    }

    Render3D* m_Renderer;
};

// Copies the pixels of one surface to another of the same size and format.
HRESULT CopyPixels(IDirect3DSurface9* source, IDirect3DSurface9* destination) {
    // The casts turn away null as well as surfaces of another implementation, which have no
    // CPixelStore to reach.
    auto* from = dynamic_cast<CMemorySurface*>(source);
    auto* to = dynamic_cast<CMemorySurface*>(destination);
    if (!from || !to)
        return D3DERR_INVALIDCALL;
    CPixelStore* a = from->GetPixels();
    CPixelStore* b = to->GetPixels();
    if (a->Width() != b->Width() || a->Height() != b->Height() || a->Format() != b->Format())
        return D3DERR_INVALIDCALL;
    // Equal size and format mean equal pitch and byte count, so one block copy covers the level,
    // block-compressed formats included.
    std::memcpy(b->Bits(), a->Bits(), LevelBytes(a->Format(), a->Width(), a->Height()));
    return D3D_OK;
}

} // namespace

// The renderer's device state.
class CRenderState {
public:
    CDisplay* Display = nullptr;
    // The frame being built. Present empties it; draws append whether or not a scene is open.
    std::vector<CDrawRecord> Records;
    // The records of the last frame handed to Present, replaced as a whole by the next.
    std::vector<CDrawRecord> Presented;
    int PresentCount = 0;
    int PresentedPolygons = 0;
    bool InScene = false;
    // This map and the two below hold just the values that were set; the getters answer 0 for a
    // missing entry.
    std::map<DWORD, DWORD> RenderStates;
    // Keyed by stage and state type; SamplerStates is keyed by sampler and type in the same way.
    std::map<std::pair<DWORD, DWORD>, DWORD> StageStates;
    std::map<std::pair<DWORD, DWORD>, DWORD> SamplerStates;
    // Transforms other than world, view and projection, which live in m_Matrices slots 1, 2 and 3.
    std::map<DWORD, CMatrix4> Transforms;
    // This and the other interface pointers below own one reference each while not null, so they
    // must be changed through Replace.
    IDirect3DBaseTexture9* Stages[8] = {};
    // Null stands for the device's back buffer, which keeps the state free of a pointer that a
    // device reset would make stale.
    IDirect3DSurface9* RenderTarget = nullptr;
    IDirect3DSurface9* DepthStencil = nullptr;
    IDirect3DVertexBuffer9* Streams[16] = {};
    IDirect3DIndexBuffer9* Indices = nullptr;
    IDirect3DVertexShader9* VertexShader = nullptr;
    IDirect3DVertexDeclaration9* Declaration = nullptr;
    // Used in turn with VertexShader: setting an interface zeroes the handle, and setting a handle
    // drops the interface.
    DWORD VertexShaderHandle = 0;
    DWORD PixelShaderHandle = 0;
    DWORD Fvf = 0;
    // A width of 0 means that no viewport is in force, and GetViewport then answers with the whole
    // renderer area.
    D3DVIEWPORT9 Viewport = {};
    D3DMATERIAL9 Material = {};
    std::map<DWORD, D3DLIGHT9> Lights;
    std::set<DWORD> EnabledLights;
    RECT Scissor = {};
    D3DCLIPSTATUS9 ClipStatus = {};
    // One counter serves shaders and state blocks, so their handles don't collide. It starts at 1,
    // which leaves 0 free for "no shader".
    DWORD NextHandle = 1;
    std::set<DWORD> Shaders;
    std::set<DWORD> StateBlocks;
    bool RecordingStateBlock = false;
    float Gamma[4] = {0.5f, 0.5f, 0.5f, 0.5f}; // 0.5 leaves the frame as drawn

    // Gives up every reference the state holds. Replace leaves each pointer null, so calling this
    // again does nothing more. Plain values, shader handles and the recorded frames stay. The
    // template argument is spelled out because nullptr gives no type to deduce from.
    void ReleaseBindings() {
        for (auto& stage : Stages)
            Replace<IDirect3DBaseTexture9>(stage, nullptr);
        for (auto& stream : Streams)
            Replace<IDirect3DVertexBuffer9>(stream, nullptr);
        Replace<IDirect3DSurface9>(RenderTarget, nullptr);
        Replace<IDirect3DSurface9>(DepthStencil, nullptr);
        Replace<IDirect3DIndexBuffer9>(Indices, nullptr);
        Replace<IDirect3DVertexShader9>(VertexShader, nullptr);
        Replace<IDirect3DVertexDeclaration9>(Declaration, nullptr);
    }
};

// The state is allocated here and owned by the renderer, so the derived constructor can already
// write to it. The view starts at the origin looking along +Z with a field of view of 45 degrees
// (pi / 4).
Render3D::Render3D()
    : m_Width(0), m_Height(0), m_Pitch(0.0f), m_Heading(0.0f), m_SunPosition{0.0f, 1.0f, 0.0f}, m_Reserved1{},
      m_BackgroundColor{}, m_Position(0.0f, 0.0f, 0.0f), m_Direction(0.0f, 0.0f, 1.0f), m_NearPlane(1.0f),
      m_FarPlane(10000.0f), m_FieldOfView(std::numbers::pi_v<float> / 4), m_Reserved2(0), m_BeginSceneCount(0),
      m_State(new CRenderState), m_PixelShaderSet(0), m_SpriteVB(nullptr), m_Reserved3(0) {}

Render3D::~Render3D() {
    // CRenderState has no destructor that releases its pointers, so deleting it without this step
    // would leak every bound object.
    m_State->ReleaseBindings();
    delete m_SpriteVB;
    delete m_State;
}

// Not a reference count: the object stays alive and the return value is 0 each time. It drops the
// bindings and closes an open scene, so that BeginScene can succeed again.
ULONG Render3D::Release() {
    m_State->ReleaseBindings();
    m_State->InScene = false;
    m_BeginSceneCount = 0;
    return 0;
}

HRESULT Render3D::BeginScene() {
    // Scenes don't nest, so the count stays between 0 and 1.
    if (m_BeginSceneCount >= 1)
        return D3DERR_INVALIDCALL;
    // A lost device blocks the scene only while it is also not ready; one that is lost but reports
    // ready goes on.
    if (m_State->Display && m_State->Display->IsDeviceLost() && !m_State->Display->IsDeviceReady())
        return D3DERR_DEVICELOST;
    const HRESULT result = BeginSceneBase();
    if (SUCCEEDED(result))
        ++m_BeginSceneCount;
    return result;
}

HRESULT Render3D::EndScene() {
    if (m_BeginSceneCount < 1)
        return D3DERR_INVALIDCALL;
    const HRESULT result = EndSceneBase();
    // The count drops even if EndSceneBase refuses, so a failed end can't block the next
    // BeginScene.
    --m_BeginSceneCount;
    return result;
}

HRESULT Render3D::Clear(const CRect* rect, DWORD flags) {
    // Opaque colour from the three background components: 16, 32 and 48 give 0xFF102030.
    const D3DCOLOR color = 0xFF000000u | (DWORD(m_BackgroundColor[0]) << 16) | (DWORD(m_BackgroundColor[1]) << 8) |
                           m_BackgroundColor[2];
    // A rectangle count of 0 is how the full overload recognises a clear of the whole target.
    if (!rect)
        return Clear(0, nullptr, flags, color, 1.0f, 0);
    const D3DRECT area = {rect->left, rect->top, rect->right, rect->bottom};
    return Clear(1, &area, flags, color, 1.0f, 0);
}

HRESULT Render3D::FastBlt(CachableTextureC& texture, const float* textureQuad, const float* screenQuad, float alpha,
                          float value1, float value2, int count, bool flag, DWORD color, DWORD textureWrap,
                          DWORD destinationBlend) {
    if (!textureQuad || !screenQuad)
        return D3DERR_INVALIDCALL;
    CDrawRecord record;
    record.Kind = DrawKind::FastBlt;
    record.TargetId = GetRenderTargetId();
    // An empty texture handle is allowed; the record then keeps its default texture and picture
    // ids.
    if (CDirect3DTexture* wrapper = texture) {
        record.TextureId = ResourceSerial(wrapper->GetInterface());
        record.PictureId = wrapper->GetPictureId();
    }
    // The size of the record's arrays decides how much is read, so both arguments must point to a
    // complete quad, an x and y pair for each corner.
    std::memcpy(record.TextureQuad, textureQuad, sizeof(record.TextureQuad));
    std::memcpy(record.ScreenQuad, screenQuad, sizeof(record.ScreenQuad));
    record.Alpha = alpha;
    record.Values[0] = value1;
    record.Values[1] = value2;
    record.Count = count;
    record.Flag = flag;
    record.Color = color;
    record.TextureWrap = textureWrap;
    record.DestinationBlend = destinationBlend;
    record.PrimitiveType = D3DPT_TRIANGLESTRIP;
    // The four corners form a strip of two triangles. Present counts them as two polygons,
    // whatever the count argument says.
    record.PrimitiveCount = 2;
    AddDrawRecord(record);
    return D3D_OK;
}

HRESULT Render3D::GetCaps(CD3DDeviceDesc& caps) { return GetDeviceCaps(&caps); }

// Projects a world point to pixels using the stored view (slot 2) and projection (slot 3). The
// world matrix plays no part, so the point must already be in world space.
bool Render3D::GlobalToScreen(float x, float y, float z, float& screenX, float& screenY, bool clip) {
    CMatrix4 viewProjection(m_Matrices[2]);
    viewProjection.MultiplyLeft(m_Matrices[3]);
    const CVector3 point(x, y, z);
    dx81::D3DXVECTOR4 projected;
    d3dx::D3DXVec3Transform(&projected, &point, &viewProjection);
    // At w of 0 or less the point is level with or behind the camera, and the division would be
    // undefined or mirror it. The outputs are left untouched in this case.
    if (projected.w <= 0.0f)
        return false;
    // Maps -1..1 to the window, with y turned because screen rows run downwards. In an 800 by 600
    // window, a projected (0.5, 0.5) lands on (600, 150).
    screenX = (projected.x / projected.w + 1.0f) * 0.5f * float(m_Width);
    screenY = (1.0f - projected.y / projected.w) * 0.5f * float(m_Height);
    // Tested after the outputs are written, so a clipped point still yields its coordinates along
    // with false. Points exactly on the edge are inside.
    if (clip && (screenX < 0.0f || screenY < 0.0f || screenX > float(m_Width) || screenY > float(m_Height)))
        return false;
    return true;
}

HRESULT Render3D::SetTransform(D3DTRANSFORMSTATETYPE state, int matrixIndex) {
    if (matrixIndex < 0 || matrixIndex >= 24)
        return D3DERR_INVALIDCALL;
    // A copy, because the chosen slot may be one of those that the other overload writes while it
    // still reads its argument.
    const CMatrix4 matrix(m_Matrices[matrixIndex]);
    return SetTransform(state, &matrix);
}

HRESULT Render3D::SetTransform(D3DTRANSFORMSTATETYPE state, const CMatrix4* matrix) {
    if (!matrix)
        return D3DERR_INVALIDCALL;
    // Slots 1, 2 and 3 hold world, view and projection. Any other transform goes to the map and
    // returns early, as the combined matrix below does not depend on it.
    switch (state) {
    case D3DTS_WORLD:
        m_Matrices[1] = *matrix;
        break;
    case D3DTS_VIEW:
        m_Matrices[2] = *matrix;
        break;
    case D3DTS_PROJECTION:
        m_Matrices[3] = *matrix;
        break;
    default:
        m_State->Transforms[state] = *matrix;
        return D3D_OK;
    }
    // View, projection and the screen mapping of the viewport, in one matrix.
    const float w = float(m_Width) * 0.5f, h = float(m_Height) * 0.5f;
    // Turns -1..1 into pixels: for 800 by 600, x maps to 400x + 400 and y to -300y + 300, so (-1,
    // 1) becomes (0, 0). The size is the one at the time of this call; a later change shows only
    // after another SetTransform.
    const CMatrix4 screen(w, 0, 0, 0, 0, -h, 0, 0, 0, 0, 1, 0, w, h, 0, 1);
    // Slot 8 is rebuilt from the view each time. Multiplying onto its old contents would pile up
    // the transforms of earlier calls.
    m_Matrices[8] = m_Matrices[2];
    m_Matrices[8].MultiplyLeft(m_Matrices[3]);
    m_Matrices[8].MultiplyLeft(screen);
    return D3D_OK;
}

HRESULT Render3D::GetTransform(D3DTRANSFORMSTATETYPE state, CMatrix4* matrix) {
    if (!matrix)
        return D3DERR_INVALIDCALL;
    switch (state) {
    case D3DTS_WORLD:
        *matrix = m_Matrices[1];
        break;
    case D3DTS_VIEW:
        *matrix = m_Matrices[2];
        break;
    case D3DTS_PROJECTION:
        *matrix = m_Matrices[3];
        break;
    default: {
        // A transform that was never set reads as a default-constructed matrix and is not added to
        // the map.
        const auto it = m_State->Transforms.find(state);
        *matrix = it == m_State->Transforms.end() ? CMatrix4() : it->second;
        break;
    }
    }
    return D3D_OK;
}

HRESULT Render3D::MultiplyTransform(D3DTRANSFORMSTATETYPE state, const CMatrix4* matrix) {
    if (!matrix)
        return D3DERR_INVALIDCALL;
    // May start uninitialized because GetTransform writes the matrix in each of its branches when
    // the pointer is not null.
    CMatrix4 current(CMatrix4::uninitialized);
    GetTransform(state, &current);
    current.MultiplyLeft(matrix);
    // Stored through SetTransform, so the combined matrix in slot 8 follows the change.
    return SetTransform(state, &current);
}

HRESULT Render3D::CreateShaderFromStr(const char* source, DWORD* handle) {
    if (!source || !handle)
        return D3DERR_INVALIDCALL;
    *handle = m_State->NextHandle++;
    m_State->Shaders.insert(*handle);
    return D3D_OK;
}

HRESULT Render3D::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements, IDirect3DVertexDeclaration9** declaration) {
    return CreateVertexDeclarationBase(elements, declaration);
}

HRESULT Render3D::SetVertexShader(IDirect3DVertexShader9* shader) { return SetVertexShaderBase(shader); }

HRESULT Render3D::SetVertexShader(DWORD handle) { return SetVertexShaderBase(handle); }

void Render3D::CopyViewFrom(const Render3D& other) {
    // Copying onto itself is skipped, since memcpy must not be given overlapping ranges.
    if (&other == this)
        return;
    m_Width = other.m_Width;
    m_Height = other.m_Height;
    m_Pitch = other.m_Pitch;
    m_Heading = other.m_Heading;
    std::memcpy(m_SunPosition, other.m_SunPosition, sizeof(m_SunPosition));
    std::memcpy(m_BackgroundColor, other.m_BackgroundColor, sizeof(m_BackgroundColor));
    m_Position = other.m_Position;
    m_Direction = other.m_Direction;
    m_NearPlane = other.m_NearPlane;
    m_FarPlane = other.m_FarPlane;
    m_FieldOfView = other.m_FieldOfView;
    // The matrices come along, so the copy projects like the other renderer without rebuilding its
    // view. The device state in m_State is not copied and stays this renderer's own.
    for (int i = 0; i < 24; ++i)
        m_Matrices[i] = other.m_Matrices[i];
}

// Stores the angles only. The view matrix is built from m_Direction, so this call alone does not
// move what is projected.
void Render3D::SetViewAngles(float pitch, float heading) {
    m_Pitch = pitch;
    m_Heading = heading;
}

void Render3D::SetViewPosition(const CVector3& position, const CVector3& direction) {
    m_Position = position;
    m_Direction = direction;
    UpdateViewTransforms();
}

// The view and projection follow the camera's place and direction, so what is projected to the
// screen (GlobalToScreen, the drawn rectangles) is what the camera sees.
void Render3D::UpdateViewTransforms() {
    const float length = std::sqrt(m_Direction.x * m_Direction.x + m_Direction.y * m_Direction.y +
                                   m_Direction.z * m_Direction.z);
    // A NaN or infinite component makes the length non-finite, and a near-zero direction can't be
    // normalised. Returning here keeps the last usable matrices instead of spreading NaN into
    // everything projected.
    if (!std::isfinite(length) || length < 1e-6f || !std::isfinite(m_Position.x) || !std::isfinite(m_Position.y) ||
        !std::isfinite(m_Position.z))
        return;
    const CVector3 eye(m_Position.x, m_Position.y, m_Position.z);
    // The look-at point lies one unit from the eye along the normalised direction.
    const CVector3 at(m_Position.x + m_Direction.x / length, m_Position.y + m_Direction.y / length,
                               m_Position.z + m_Direction.z / length);
    // Straight up or down the up vector turns with the view.
    const bool vertical = std::fabs(m_Direction.y / length) > 0.999f;
    // An up vector parallel to the view gives the look-at matrix no sideways axis. The limit of
    // 0.999 switches to +Z within about 2.6 degrees of the vertical.
    const CVector3 up = vertical ? CVector3(0.0f, 0.0f, 1.0f) : CVector3(0.0f, 1.0f, 0.0f);
    CMatrix4 view;
    d3dx::D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    // This value and the next three replace unusable settings for this calculation and leave the
    // members as they were: 4:3 without a size, 45 degrees, a near plane of 1, and a far plane
    // 10000 beyond the near one. Near 5 with far 2 gives far 10005, so the projection never
    // divides by a zero depth range.
    const float aspect = m_Width > 0 && m_Height > 0 ? float(m_Width) / float(m_Height) : 4.0f / 3.0f;
    const float fov = std::isfinite(m_FieldOfView) && m_FieldOfView > 0.01f ? m_FieldOfView : std::numbers::pi_v<float> / 4;
    const float nearPlane = std::isfinite(m_NearPlane) && m_NearPlane > 0.0f ? m_NearPlane : 1.0f;
    const float farPlane = std::isfinite(m_FarPlane) && m_FarPlane > nearPlane ? m_FarPlane : nearPlane + 10000.0f;
    CMatrix4 projection;
    d3dx::D3DXMatrixPerspectiveFovLH(&projection, fov, aspect, nearPlane, farPlane);
    // Stored through SetTransform to fill slots 2 and 3 and rebuild slot 8; the second call leaves
    // slot 8 with both new matrices.
    SetTransform(D3DTS_VIEW, &view);
    SetTransform(D3DTS_PROJECTION, &projection);
}

void Render3D::SetSunPosition(const CVector3& position) {
    m_SunPosition[0] = position.x;
    m_SunPosition[1] = position.y;
    m_SunPosition[2] = position.z;
}

// Takes effect when UpdateViewTransforms next runs, as it does from SetViewPosition; the
// projection stays as it was until then.
void Render3D::SetViewPlanes(float nearPlane, float farPlane, float fieldOfView) {
    m_NearPlane = nearPlane;
    m_FarPlane = farPlane;
    m_FieldOfView = fieldOfView;
}

// A reference to the live list: it grows with each draw and is emptied by Present, so a caller
// that needs the records later must copy them.
const std::vector<CDrawRecord>& Render3D::GetDrawRecords() const { return m_State->Records; }
const std::vector<CDrawRecord>& Render3D::GetPresentedRecords() const { return m_State->Presented; }
int Render3D::GetPresentCount() const { return m_State->PresentCount; }
// Counts the last presented frame, not the one being built.
int Render3D::GetPolygonCount() const { return m_State->PresentedPolygons; }
// Gives 0 while no target is bound, which stands for the back buffer in the draw records.
UINT Render3D::GetRenderTargetId() const { return ResourceSerial(m_State->RenderTarget); }
void Render3D::AddDrawRecord(const CDrawRecord& record) { m_State->Records.push_back(record); }

// Holds a reference to the device for its own lifetime. A null device is accepted; creation calls
// and Present then return an error.
CDirect3DDevice8::CDirect3DDevice8(CDisplay* display, IDirect3DDevice9* device) : m_Device(device) {
    m_State->Display = display;
    if (m_Device)
        m_Device->AddRef();
}

CDirect3DDevice8::~CDirect3DDevice8() {
    // The bindings and the back buffer wrapper are released while the device reference is still
    // held. The base destructor frees m_State afterwards.
    Render3D::Release();
    m_Surface.Release();
    if (m_Device)
        m_Device->Release();
}

CDirectDrawSurface8& CDirect3DDevice8::GetSurface() {
    // The device replaces its back buffer when it is reset.
    auto* device = dynamic_cast<CMemoryDevice*>(m_Device);
    IDirect3DSurface9* backBuffer = device ? device->GetBackBuffer() : nullptr;
    // The wrapper is refreshed only when the device's back buffer is another object than the
    // cached one. Callers should ask again after a reset instead of keeping the inner pointer.
    if (static_cast<IDirect3DSurface9*>(m_Surface) != backBuffer) {
        m_Surface.Release();
        if (backBuffer) {
            // The pointer is written straight into the wrapper, which takes no reference that way,
            // so one is added by hand for the wrapper's later Release.
            backBuffer->AddRef();
            *static_cast<IDirect3DSurface9**>(m_Surface) = backBuffer;
        }
    }
    return m_Surface;
}

HRESULT CDirect3DDevice8::SetRenderStateBase(D3DRENDERSTATETYPE state, DWORD value) {
    m_State->RenderStates[state] = value;
    return D3D_OK;
}

HRESULT CDirect3DDevice8::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
    if (!value)
        return D3DERR_INVALIDCALL;
    // A state that was never set reads as 0, not as the default that Direct3D documents for it.
    const auto it = m_State->RenderStates.find(state);
    *value = it == m_State->RenderStates.end() ? 0 : it->second;
    return D3D_OK;
}

HRESULT CDirect3DDevice8::SetTextureStageStateBase(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    if (stage >= 8)
        return D3DERR_INVALIDCALL;
    m_State->StageStates[{stage, type}] = value;
    return D3D_OK;
}

HRESULT CDirect3DDevice8::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) {
    if (!value || stage >= 8)
        return D3DERR_INVALIDCALL;
    const auto it = m_State->StageStates.find({stage, type});
    *value = it == m_State->StageStates.end() ? 0 : it->second;
    return D3D_OK;
}

HRESULT CDirect3DDevice8::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
    // Samplers go up to 16 while texture stages stop at 8, so a sampler state can exist for an
    // index that SetTexture refuses.
    if (sampler >= 16)
        return D3DERR_INVALIDCALL;
    m_State->SamplerStates[{sampler, type}] = value;
    return D3D_OK;
}

HRESULT CDirect3DDevice8::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) {
    if (!value || sampler >= 16)
        return D3DERR_INVALIDCALL;
    const auto it = m_State->SamplerStates.find({sampler, type});
    *value = it == m_State->SamplerStates.end() ? 0 : it->second;
    return D3D_OK;
}

void CDirect3DDevice8::Set(const Render3D& other) { CopyViewFrom(other); }

UINT CDirect3DDevice8::GetAvailableTextureMem() { return m_Device ? m_Device->GetAvailableTextureMem() : 0; }

HRESULT CDirect3DDevice8::BeginSceneBase() {
    if (m_State->InScene)
        return D3DERR_INVALIDCALL;
    m_State->InScene = true;
    return D3D_OK;
}

HRESULT CDirect3DDevice8::EndSceneBase() {
    if (!m_State->InScene)
        return D3DERR_INVALIDCALL;
    m_State->InScene = false;
    return D3D_OK;
}

HRESULT CDirect3DDevice8::Present(const RECT* source, const RECT* destination, HWND window, const void* dirtyRegion) {
    if (!m_Device)
        return D3DERR_INVALIDCALL;
    int polygons = 0;
    // Summed before the swap, while this frame's records are still in the pending list.
    for (const CDrawRecord& record : m_State->Records)
        polygons += static_cast<int>(record.PrimitiveCount);
    // The finished frame becomes the presented one; the frame before it lands in Records and is
    // cleared, which lets its storage be used again.
    m_State->Presented.swap(m_State->Records);
    m_State->Records.clear();
    m_State->PresentedPolygons = polygons;
    // The records have already moved by now, so a Present that the device refuses still ends the
    // frame. Only the present count depends on success.
    const HRESULT result = m_Device->Present(source, destination, window, dirtyRegion);
    if (SUCCEEDED(result))
        ++m_State->PresentCount;
    return result;
}

HRESULT CDirect3DDevice8::CopyRects(IDirect3DSurface9* source, const RECT*, UINT, IDirect3DSurface9* destination,
                                    const POINT*) {
    // The rectangles and points are dropped: this acts on the surfaces as a whole.
    return CopySurface(source, nullptr, destination, nullptr);
}

// Answers with the bound depth-stencil, or the device's own when none is bound, and gives the
// caller a reference to release.
HRESULT CDirect3DDevice8::GetDepthStencilSurface(IDirect3DSurface9** surface) {
    auto* device = dynamic_cast<CMemoryDevice*>(m_Device);
    if (!surface || !device)
        return D3DERR_INVALIDCALL;
    *surface = m_State->DepthStencil ? m_State->DepthStencil : device->GetDepthStencil();
    (*surface)->AddRef();
    return D3D_OK;
}

HRESULT CDirect3DDevice8::GetBackBuffer(UINT backBuffer, D3DBACKBUFFER_TYPE, IDirect3DSurface9** surface) {
    auto* device = dynamic_cast<CMemoryDevice*>(m_Device);
    // There is a single back buffer, so only index 0 is valid.
    if (!surface || !device || backBuffer != 0)
        return D3DERR_INVALIDCALL;
    *surface = device->GetBackBuffer();
    (*surface)->AddRef();
    return D3D_OK;
}

HRESULT CDirect3DDevice8::DrawPrimitive(D3DPRIMITIVETYPE type, UINT, UINT primitiveCount) {
    CDrawRecord record;
    record.Kind = DrawKind::Primitive;
    record.TargetId = GetRenderTargetId();
    // Only the texture of stage 0 is recorded. With nothing bound there the id is 0.
    record.TextureId = ResourceSerial(m_State->Stages[0]);
    record.PrimitiveType = type;
    record.PrimitiveCount = primitiveCount;
    AddDrawRecord(record);
    return D3D_OK;
}

HRESULT CDirect3DDevice8::DrawPrimitive(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride) {
    // The vertices must be given but are not read; the record is the same as for a draw from a
    // vertex buffer.
    if (!vertices || stride == 0)
        return D3DERR_INVALIDCALL;
    return DrawPrimitive(type, 0u, primitiveCount);
}

HRESULT CDirect3DDevice8::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT, UINT, UINT, UINT, UINT primitiveCount) {
    CDrawRecord record;
    record.Kind = DrawKind::IndexedPrimitive;
    record.TargetId = GetRenderTargetId();
    record.TextureId = ResourceSerial(m_State->Stages[0]);
    record.PrimitiveType = type;
    record.PrimitiveCount = primitiveCount;
    AddDrawRecord(record);
    return D3D_OK;
}

HRESULT CDirect3DDevice8::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount,
                                               UINT primitiveCount, const void* indices, D3DFORMAT,
                                               const void* vertices, UINT stride) {
    if (!indices || !vertices || stride == 0)
        return D3DERR_INVALIDCALL;
    return DrawIndexedPrimitive(type, 0, minIndex, vertexCount, 0u, primitiveCount);
}

HRESULT CDirect3DDevice8::SetTexture(CachableTextureC* texture, DWORD stage) {
    if (stage >= 8)
        return D3DERR_INVALIDCALL;
    IDirect3DBaseTexture9* base = nullptr;
    if (texture) {
        // A filled cube texture wins over a flat one. A null or empty handle leaves base null, so
        // the call unbinds the stage.
        if (CDirect3DCubeTexture* cube = texture->GetCubeTexture(); cube && cube->GetInterface())
            base = cube->GetInterface();
        else if (CDirect3DTexture* flat = *texture)
            base = flat->GetInterface();
    }
    Replace(m_State->Stages[stage], base);
    return D3D_OK;
}

HRESULT CDirect3DDevice8::SetMaterial(const D3DMATERIAL9* material) {
    if (!material)
        return D3DERR_INVALIDCALL;
    m_State->Material = *material;
    return D3D_OK;
}

HRESULT CDirect3DDevice8::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float, DWORD) {
    // A clear must name at least one buffer, and a rectangle count needs its rectangles.
    if (flags == 0 || (count > 0 && !rects))
        return D3DERR_INVALIDCALL;
    CDrawRecord record;
    record.Kind = DrawKind::Clear;
    record.TargetId = GetRenderTargetId();
    record.ClearFlags = flags;
    record.Color = color;
    record.WholeTarget = count == 0;
    // Only the first rectangle is recorded, whatever the count. The depth and stencil values are
    // not recorded either.
    if (count > 0)
        record.Rect = {rects[0].x1, rects[0].y1, rects[0].x2, rects[0].y2};
    AddDrawRecord(record);
    return D3D_OK;
}

HRESULT CDirect3DDevice8::SetViewport(const D3DVIEWPORT9* viewport) {
    if (!viewport)
        return D3DERR_INVALIDCALL;
    m_State->Viewport = *viewport;
    return D3D_OK;
}

HRESULT CDirect3DDevice8::GetViewport(D3DVIEWPORT9* viewport) {
    if (!viewport)
        return D3DERR_INVALIDCALL;
    *viewport = m_State->Viewport.Width ? m_State->Viewport
                                        : D3DVIEWPORT9{0, 0, DWORD(m_Width), DWORD(m_Height), 0.0f, 1.0f};
    return D3D_OK;
}

HRESULT CDirect3DDevice8::SetLight(DWORD index, const D3DLIGHT9* light) {
    if (!light)
        return D3DERR_INVALIDCALL;
    m_State->Lights[index] = *light;
    return D3D_OK;
}

HRESULT CDirect3DDevice8::GetLight(DWORD index, D3DLIGHT9* light) {
    const auto it = m_State->Lights.find(index);
    // Unlike the render state getters, asking for a light that was never set is an error.
    if (!light || it == m_State->Lights.end())
        return D3DERR_INVALIDCALL;
    *light = it->second;
    return D3D_OK;
}

// The enabled set is separate from the light data, so a light may be enabled before SetLight
// describes it, and disabling one twice does no harm.
HRESULT CDirect3DDevice8::LightEnable(DWORD index, BOOL enable) {
    if (enable)
        m_State->EnabledLights.insert(index);
    else
        m_State->EnabledLights.erase(index);
    return D3D_OK;
}

HRESULT CDirect3DDevice8::FillSurface(IDirect3DSurface9* surface, const RECT* rect, D3DCOLOR color) {
    auto* memory = dynamic_cast<CMemorySurface*>(surface);
    if (!memory)
        return D3DERR_INVALIDCALL;
    CPixelStore* pixels = memory->GetPixels();
    const UINT bytes = FormatBytesPerPixel(pixels->Format());
    // Only 2 and 4 byte pixels can be filled. Block formats are ruled out by name because their
    // size counts a 4x4 block, not a pixel.
    if ((bytes != 4 && bytes != 2) || IsBlockFormat(pixels->Format()))
        return D3DERR_INVALIDCALL;
    RECT area = {0, 0, LONG(pixels->Width()), LONG(pixels->Height())};
    // The rectangle is clipped to the surface, which keeps the writes below inside the pixel
    // storage. No overlap counts as success with nothing drawn.
    if (rect && !IntersectRect(&area, &area, rect))
        return D3D_OK;
    BYTE* bits = pixels->Bits();
    // 16-bit formats take the colour as R5G6B5.
    const WORD packed16 = WORD(((color >> 8) & 0xF800) | ((color >> 5) & 0x07E0) | ((color >> 3) & 0x001F));
    // Rows are addressed by the pitch. The packed value keeps the top 5, 6 and 5 bits of red,
    // green and blue: 0xFFFF8040 becomes 0xF800 + 0x0400 + 0x0008 = 0xFC08.
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x) {
            BYTE* p = bits + size_t(y) * pixels->Pitch() + size_t(x) * bytes;
            if (bytes == 4)
                std::memcpy(p, &color, 4);
            else
                std::memcpy(p, &packed16, 2);
        }
    return D3D_OK;
}

HRESULT CDirect3DDevice8::CreateImageSurface(UINT width, UINT height, D3DFORMAT format, IDirect3DSurface9** surface) {
    if (!m_Device)
        return D3DERR_INVALIDCALL;
    // Made in system memory, so it does not count against the default pool's video memory.
    return m_Device->CreateOffscreenPlainSurface(width, height, format, D3DPOOL_SYSTEMMEM, surface, nullptr);
}

HRESULT CDirect3DDevice8::CopySurface(IDirect3DSurface9* source, const RECT*, IDirect3DSurface9* destination,
                                      const RECT*) {
    if (!source || !destination)
        return D3DERR_INVALIDCALL;
    CDrawRecord record;
    record.Kind = DrawKind::SurfaceCopy;
    // The destination takes the place of the target and the source that of the texture, whatever
    // target is bound.
    record.TargetId = ResourceSerial(destination);
    record.TextureId = ResourceSerial(source);
    AddDrawRecord(record);
    // Pixels are copied when the two surfaces match; a stretch or a conversion is recorded only.
    CopyPixels(source, destination);
    return D3D_OK;
}

HRESULT CDirect3DDevice8::CopyZSurface(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* destination,
                                       const RECT* destinationRect) {
    return CopySurface(source, sourceRect, destination, destinationRect);
}

HRESULT CDirect3DDevice8::CopyRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* destination,
                                   const POINT*) {
    return CopySurface(source, sourceRect, destination, nullptr);
}

HRESULT CDirect3DDevice8::ValidateDevice(DWORD* passes) {
    if (!passes)
        return D3DERR_INVALIDCALL;
    *passes = 1;
    return D3D_OK;
}

HRESULT CDirect3DDevice8::GetDeviceCaps(D3DCAPS9* caps) {
    return m_Device ? m_Device->GetDeviceCaps(caps) : D3DERR_INVALIDCALL;
}

HRESULT CDirect3DDevice8::CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format,
                                                    D3DMULTISAMPLE_TYPE multiSample, CDirectDrawSurface& surface,
                                                    bool discard) {
    // Only this wrapper class offers the pointer slot that the device writes to.
    auto* wrapper = dynamic_cast<CDirectDrawSurface8*>(&surface);
    if (!wrapper || !m_Device)
        return D3DERR_INVALIDCALL;
    // The old surface is released first, because the device overwrites the pointer and its
    // reference would be lost. If the creation then fails, the old surface is gone all the same.
    wrapper->Release();
    return m_Device->CreateDepthStencilSurface(width, height, format, multiSample, 0, discard,
                                               static_cast<IDirect3DSurface9**>(*wrapper), nullptr);
}

HRESULT CDirect3DDevice8::CreateVertexBuffer(unsigned short fvf, UINT length, DWORD usage, CVertexBuffer& buffer, DWORD,
                                             D3DPOOL pool) {
    if (!m_Device)
        return D3DERR_INVALIDCALL;
    // Released before the device writes a new pointer into the wrapper; the index buffer below
    // follows the same order.
    buffer.Release();
    return m_Device->CreateVertexBuffer(length, usage, fvf, pool, buffer, nullptr);
}

HRESULT CDirect3DDevice8::CreateIndexBuffer(UINT length, CIndexBuffer& buffer, DWORD usage, D3DFORMAT format,
                                            D3DPOOL pool) {
    if (!m_Device)
        return D3DERR_INVALIDCALL;
    buffer.Release();
    return m_Device->CreateIndexBuffer(length, usage, format, pool, buffer, nullptr);
}

HRESULT CDirect3DDevice8::D3DXCreateTexture(UINT width, UINT height, CachableTextureC*& texture, UINT levels,
                                            DWORD usage, D3DFORMAT format, D3DPOOL pool) {
    if (!m_Device)
        return D3DERR_INVALIDCALL;
    // Remembers who owns the handle: one made here is deleted again on failure, while the caller's
    // own handle is kept and merely loses its old texture.
    const bool made = texture == nullptr;
    if (made)
        texture = new CachableTextureC(TextureType_2D);
    // Null when the handle has no flat texture to offer; the result then stays at the error set
    // below.
    CDirect3DTexture* wrapper = *texture;
    HRESULT result = D3DERR_INVALIDCALL;
    if (wrapper) {
        wrapper->Release();
        result = m_Device->CreateTexture(width, height, levels, usage, format, pool, *wrapper, nullptr);
    }
    if (FAILED(result) && made) {
        delete texture;
        texture = nullptr;
    }
    return result;
}

HRESULT CDirect3DDevice8::D3DXCreateCubeTexture(UINT edge, CachableTextureC*& texture, UINT levels, DWORD usage,
                                                D3DFORMAT format, D3DPOOL pool) {
    if (!m_Device)
        return D3DERR_INVALIDCALL;
    const bool made = texture == nullptr;
    if (made)
        texture = new CachableTextureC(TextureType_Cube);
    // Null for a handle that is not a cube texture, which ends in the error below without touching
    // the handle's contents.
    CDirect3DCubeTexture* cube = texture->GetCubeTexture();
    HRESULT result = D3DERR_INVALIDCALL;
    if (cube) {
        cube->Release();
        result = m_Device->CreateCubeTexture(edge, levels, usage, format, pool, *cube, nullptr);
    }
    if (FAILED(result) && made) {
        delete texture;
        texture = nullptr;
    }
    return result;
}

HRESULT CDirect3DDevice8::CreateStateBlock(D3DSTATEBLOCKTYPE, DWORD* token) {
    if (!token)
        return D3DERR_INVALIDCALL;
    *token = m_State->NextHandle++;
    // The block is a registered token and no state is captured with it. Applying and capturing
    // just check that the token is still registered.
    m_State->StateBlocks.insert(*token);
    return D3D_OK;
}

HRESULT CDirect3DDevice8::ApplyStateBlock(DWORD token) {
    return m_State->StateBlocks.count(token) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT CDirect3DDevice8::BeginStateBlock() {
    // Only one recording can be open; EndStateBlock closes it and issues the token.
    if (m_State->RecordingStateBlock)
        return D3DERR_INVALIDCALL;
    m_State->RecordingStateBlock = true;
    return D3D_OK;
}

HRESULT CDirect3DDevice8::EndStateBlock(DWORD* token) {
    if (!token || !m_State->RecordingStateBlock)
        return D3DERR_INVALIDCALL;
    m_State->RecordingStateBlock = false;
    *token = m_State->NextHandle++;
    m_State->StateBlocks.insert(*token);
    return D3D_OK;
}

HRESULT CDirect3DDevice8::DeleteStateBlock(DWORD token) {
    // erase returns how many entries it removed, so deleting a token twice is an error the second
    // time.
    return m_State->StateBlocks.erase(token) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT CDirect3DDevice8::CaptureStateBlock(DWORD token) {
    return m_State->StateBlocks.count(token) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT CDirect3DDevice8::CreateVertexShader(const DWORD*, const DWORD* function, DWORD* handle, DWORD) {
    if (!function || !handle)
        return D3DERR_INVALIDCALL;
    *handle = m_State->NextHandle++;
    m_State->Shaders.insert(*handle);
    return D3D_OK;
}

HRESULT CDirect3DDevice8::CreateVertexShader(const DWORD* function, IDirect3DVertexShader9** shader) {
    if (!function || !shader)
        return D3DERR_INVALIDCALL;
    *shader = new TMemoryObject<IDirect3DVertexShader9>;
    return D3D_OK;
}

HRESULT CDirect3DDevice8::CreatePixelShader(const DWORD* function, DWORD* handle) {
    if (!function || !handle)
        return D3DERR_INVALIDCALL;
    *handle = m_State->NextHandle++;
    m_State->Shaders.insert(*handle);
    return D3D_OK;
}

HRESULT CDirect3DDevice8::CreateRenderToSurface(UINT width, UINT height, D3DFORMAT format, int mipLevels,
                                                D3DFORMAT depthFormat, CRenderToTexture*& target,
                                                CachableTextureC& texture) {
    if (!m_Device)
        return D3DERR_INVALIDCALL;
    // The target texture is made when the handle holds none.
    if (texture.IsNull()) {
        // A local pointer to the caller's handle. It is not null, so D3DXCreateTexture fills that
        // handle in place and does not delete it on failure.
        CachableTextureC* handle = &texture;
        const HRESULT result = D3DXCreateTexture(width, height, handle, mipLevels > 0 ? UINT(mipLevels) : 1,
                                                 D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT);
        // Returns before the target is touched, so a failed texture leaves an existing target
        // usable.
        if (FAILED(result))
            return result;
    }
    const bool made = target == nullptr;
    if (made)
        target = new CRenderToTexture8;
    // A target passed in by the caller may be of another class; it is then refused and left alone,
    // and only one made here would be deleted.
    auto* wrapper = dynamic_cast<CRenderToTexture8*>(target);
    if (!wrapper) {
        if (made) {
            delete target;
            target = nullptr;
        }
        return D3DERR_INVALIDCALL;
    }
    wrapper->Release();
    // The depth flag follows from the format: D3DFMT_UNKNOWN asks for no depth buffer. The new
    // object's initial count of 1 passes to the wrapper, which is why the old one was released
    // first.
    const D3DXRTS_DESC desc = {width, height, format, depthFormat != D3DFMT_UNKNOWN, depthFormat};
    *static_cast<ID3DXRenderToSurface**>(*wrapper) = new CMemoryRenderToSurface(this, desc);
    return D3D_OK;
}

HRESULT CDirect3DDevice8::SetScissorRectBase(const RECT* rect) {
    if (!rect)
        return D3DERR_INVALIDCALL;
    m_State->Scissor = *rect;
    return D3D_OK;
}

HRESULT CDirect3DDevice8::CreateQueryBase(D3DQUERYTYPE, IDirect3DQuery9** query) {
    if (!query)
        return D3DERR_INVALIDCALL;
    *query = new TMemoryObject<IDirect3DQuery9>;
    return D3D_OK;
}

HRESULT CDirect3DDevice8::SetVertexShaderBase(IDirect3DVertexShader9* shader) {
    // The interface and the handle exclude each other, so setting either one clears the other.
    Replace(m_State->VertexShader, shader);
    m_State->VertexShaderHandle = 0;
    return D3D_OK;
}

HRESULT CDirect3DDevice8::SetVertexShaderBase(DWORD handle) {
    Replace<IDirect3DVertexShader9>(m_State->VertexShader, nullptr);
    m_State->VertexShaderHandle = handle;
    return D3D_OK;
}

HRESULT CDirect3DDevice8::GetVertexShader(IDirect3DVertexShader9** shader) {
    if (!shader)
        return D3DERR_INVALIDCALL;
    *shader = m_State->VertexShader;
    // With no interface bound, also after a shader was set by handle, the caller gets null
    // together with success.
    if (*shader)
        (*shader)->AddRef();
    return D3D_OK;
}

HRESULT CDirect3DDevice8::SetFVF(DWORD fvf) {
    m_State->Fvf = fvf;
    return D3D_OK;
}

HRESULT CDirect3DDevice8::DeleteVertexShader(DWORD handle) {
    return m_State->Shaders.erase(handle) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT CDirect3DDevice8::SetVertexShaderConstant(UINT, const float* data, UINT count) {
    // Constants are accepted and not stored. Null data is an error unless the count is 0; the
    // other constant setters keep the same rule.
    return data || count == 0 ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT CDirect3DDevice8::SetVertexShaderConstantB(UINT, const BOOL* data, UINT count) {
    return data || count == 0 ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT CDirect3DDevice8::SetVertexShaderConstantI(UINT, const int* data, UINT count) {
    return data || count == 0 ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT CDirect3DDevice8::SetPixelShaderBase(DWORD handle) {
    m_State->PixelShaderHandle = handle;
    return D3D_OK;
}

HRESULT CDirect3DDevice8::DeletePixelShader(DWORD handle) {
    return m_State->Shaders.erase(handle) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT CDirect3DDevice8::SetPixelShaderConstant(UINT, const float* data, UINT count) {
    return data || count == 0 ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT CDirect3DDevice8::SetPixelShaderConstantB(UINT, const BOOL* data, UINT count) {
    return data || count == 0 ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT CDirect3DDevice8::SetPixelShaderConstantI(UINT, const int* data, UINT count) {
    return data || count == 0 ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT CDirect3DDevice8::CreateSprite(CSprite*& sprite) {
    // Same ownership as in CreateRenderToSurface: only a wrapper made here is deleted when the
    // cast fails.
    const bool made = sprite == nullptr;
    if (made)
        sprite = new CSprite8;
    auto* wrapper = dynamic_cast<CSprite8*>(sprite);
    if (!wrapper) {
        if (made) {
            delete sprite;
            sprite = nullptr;
        }
        return D3DERR_INVALIDCALL;
    }
    // Lets go of an earlier sprite before its pointer is overwritten, so one wrapper can be used
    // for several calls.
    wrapper->Release();
    *static_cast<ID3DXSprite**>(*wrapper) = new CMemorySprite(this);
    return D3D_OK;
}

HRESULT CDirect3DDevice8::SetStreamSource(UINT stream, CVertexBuffer* buffer, UINT) {
    // The limit matches the size of Streams, which the stream number indexes.
    if (stream >= 16)
        return D3DERR_INVALIDCALL;
    // A null buffer unbinds the stream. The stride is not kept.
    Replace(m_State->Streams[stream], buffer ? static_cast<IDirect3DVertexBuffer9*>(*buffer) : nullptr);
    return D3D_OK;
}

HRESULT CDirect3DDevice8::SetIndices(CIndexBuffer* buffer, UINT) {
    Replace(m_State->Indices, buffer ? static_cast<IDirect3DIndexBuffer9*>(*buffer) : nullptr);
    return D3D_OK;
}

HRESULT CDirect3DDevice8::SetRenderTarget(IDirect3DSurface9* target, IDirect3DSurface9* depthStencil) {
    if (target) {
        D3DSURFACE_DESC desc;
        // The check runs before either binding changes, so a refused target leaves both as they
        // were. A null target skips it and selects the back buffer.
        if (FAILED(target->GetDesc(&desc)) || !(desc.Usage & D3DUSAGE_RENDERTARGET))
            return D3DERR_INVALIDCALL;
    }
    Replace(m_State->RenderTarget, target);
    // The depth-stencil is replaced on each successful call; passing null goes back to the
    // device's own.
    Replace(m_State->DepthStencil, depthStencil);
    return D3D_OK;
}

// Here an unbound target is answered with the back buffer itself, while GetRenderTargetId reports
// 0 for it. The caller must release the surface.
HRESULT CDirect3DDevice8::GetRenderTarget(IDirect3DSurface9** target) {
    auto* device = dynamic_cast<CMemoryDevice*>(m_Device);
    if (!target || !device)
        return D3DERR_INVALIDCALL;
    *target = m_State->RenderTarget ? m_State->RenderTarget : device->GetBackBuffer();
    (*target)->AddRef();
    return D3D_OK;
}

HRESULT CDirect3DDevice8::CreateVertexDeclarationBase(const D3DVERTEXELEMENT9* elements,
                                                      IDirect3DVertexDeclaration9** declaration) {
    if (!elements || !declaration)
        return D3DERR_INVALIDCALL;
    *declaration = new TMemoryObject<IDirect3DVertexDeclaration9>;
    return D3D_OK;
}

HRESULT CDirect3DDevice8::SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) {
    Replace(m_State->Declaration, declaration);
    return D3D_OK;
}

HRESULT CDirect3DDevice8::GetClipStatus(D3DCLIPSTATUS9* status) {
    if (!status)
        return D3DERR_INVALIDCALL;
    *status = m_State->ClipStatus;
    return D3D_OK;
}

HRESULT CDirect3DDevice8::SetClipStatus(const D3DCLIPSTATUS9* status) {
    if (!status)
        return D3DERR_INVALIDCALL;
    m_State->ClipStatus = *status;
    return D3D_OK;
}

bool CDirect3DDevice8::IsUsingFrontBuffer() const { return false; }

// The levels are kept for GetGamma and passed on as red, green, blue and overall, in that order;
// no range check is made.
void CDirect3DDevice8::AdjustGamma(float red, float green, float blue, float overall) {
    m_State->Gamma[0] = red;
    m_State->Gamma[1] = green;
    m_State->Gamma[2] = blue;
    m_State->Gamma[3] = overall;
    // The window and the screenshots show the frame through these levels.
    platform::SetGammaLevels(m_State->Gamma);
}

void CDirect3DDevice8::GetGamma(float levels[4]) const {
    for (int i = 0; i < 4; ++i)
        levels[i] = m_State->Gamma[i];
}
