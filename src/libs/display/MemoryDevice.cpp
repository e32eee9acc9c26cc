// The in-memory Direct3D 9 device and its resources.
#include "libs/display/MemoryDevice.h"

#include <algorithm>
#include <cstring>

// For the DXT formats the result is the size of a 4x4 block, not of a pixel, so callers must go
// through LevelPitch and LevelBytes to size a picture. Zero marks a format without a known size,
// and IsFormatSupported relies on that to refuse it.
UINT FormatBytesPerPixel(D3DFORMAT format) {
    switch (format) {
    case D3DFMT_R3G3B2:
    case D3DFMT_A8:
    case D3DFMT_P8:
    case D3DFMT_L8:
    case D3DFMT_A4L4:
        return 1;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_A8R3G3B2:
    case D3DFMT_X4R4G4B4:
    case D3DFMT_A8P8:
    case D3DFMT_A8L8:
    case D3DFMT_V8U8:
    case D3DFMT_L6V5U5:
    case D3DFMT_D16_LOCKABLE:
    case D3DFMT_D15S1:
    case D3DFMT_D16:
    case D3DFMT_L16:
    case D3DFMT_R16F:
    case D3DFMT_INDEX16:
        return 2;
    case D3DFMT_R8G8B8:
        return 3;
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A2B10G10R10:
    case D3DFMT_A8B8G8R8:
    case D3DFMT_X8B8G8R8:
    case D3DFMT_G16R16:
    case D3DFMT_A2R10G10B10:
    case D3DFMT_X8L8V8U8:
    case D3DFMT_Q8W8V8U8:
    case D3DFMT_V16U16:
    case D3DFMT_A2W10V10U10:
    case D3DFMT_D32:
    case D3DFMT_D24S8:
    case D3DFMT_D24X8:
    case D3DFMT_D24X4S4:
    case D3DFMT_D32F_LOCKABLE:
    case D3DFMT_G16R16F:
    case D3DFMT_R32F:
    case D3DFMT_INDEX32:
        return 4;
    case D3DFMT_A16B16G16R16:
    case D3DFMT_Q16W16V16U16:
    case D3DFMT_A16B16G16R16F:
    case D3DFMT_G32R32F:
        return 8;
    case D3DFMT_A32B32G32R32F:
        return 16;
    case D3DFMT_DXT1:
        return 8;
    case D3DFMT_DXT2:
    case D3DFMT_DXT3:
    case D3DFMT_DXT4:
    case D3DFMT_DXT5:
        return 16;
    default:
        return 0;
    }
}

bool IsBlockFormat(D3DFORMAT format) {
    return format == D3DFMT_DXT1 || format == D3DFMT_DXT2 || format == D3DFMT_DXT3 || format == D3DFMT_DXT4 ||
           format == D3DFMT_DXT5;
}

bool IsDepthFormat(D3DFORMAT format) {
    return format == D3DFMT_D16_LOCKABLE || format == D3DFMT_D32 || format == D3DFMT_D15S1 || format == D3DFMT_D24S8 ||
           format == D3DFMT_D24X8 || format == D3DFMT_D24X4S4 || format == D3DFMT_D16 || format == D3DFMT_D32F_LOCKABLE;
}

// Block formats count whole blocks, rounded up: a DXT1 level 10 pixels wide has (10 + 3) / 4 = 3
// blocks of 8 bytes, a pitch of 24.
UINT LevelPitch(D3DFORMAT format, UINT width) {
    if (IsBlockFormat(format))
        return std::max(1u, (width + 3) / 4) * FormatBytesPerPixel(format);
    return width * FormatBytesPerPixel(format);
}

UINT LevelBytes(D3DFORMAT format, UINT width, UINT height) {
    // A row of a block format covers four pixel lines, so a 10x10 DXT1 level has 3 rows of 24
    // bytes, 72 in all.
    const UINT rows = IsBlockFormat(format) ? std::max(1u, (height + 3) / 4) : height;
    return LevelPitch(format, width) * rows;
}

// Only the shape is recorded here. The old bytes are dropped and the new ones are not allocated
// until Bits is first called, so a level that nobody touches costs no pixel memory.
void CPixelStore::Init(UINT width, UINT height, D3DFORMAT format) {
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_Locked = false;
    m_Bytes.clear();
}

BYTE* CPixelStore::Bits() {
    // The first access allocates the whole level, filled with zeros; later calls return the same
    // buffer, so pointers stay valid until the next Init.
    if (m_Bytes.empty())
        m_Bytes.assign(LevelBytes(m_Format, m_Width, m_Height), 0);
    return m_Bytes.data();
}

// One lock at a time: a second Lock fails until Unlock is called. The flags are ignored.
HRESULT CPixelStore::Lock(D3DLOCKED_RECT* locked, const RECT* rect, DWORD) {
    if (!locked || m_Locked)
        return D3DERR_INVALIDCALL;
    size_t offset = 0;
    if (rect) {
        // The right and bottom edges are exclusive, so a rectangle may end at the width or height
        // but must not be empty or inverted.
        if (rect->left < 0 || rect->top < 0 || rect->right > static_cast<LONG>(m_Width) ||
            rect->bottom > static_cast<LONG>(m_Height) || rect->left >= rect->right || rect->top >= rect->bottom)
            return D3DERR_INVALIDCALL;
        if (IsBlockFormat(m_Format))
            offset = size_t(rect->top / 4) * Pitch() + size_t(rect->left / 4) * FormatBytesPerPixel(m_Format);
        else
            offset = size_t(rect->top) * Pitch() + size_t(rect->left) * FormatBytesPerPixel(m_Format);
    }
    // The pitch is that of the whole level even when only a part is locked, since the caller
    // writes straight into the level's bytes.
    locked->Pitch = static_cast<INT>(Pitch());
    locked->pBits = Bits() + offset;
    m_Locked = true;
    return D3D_OK;
}

HRESULT CPixelStore::Unlock() {
    if (!m_Locked)
        return D3DERR_INVALIDCALL;
    m_Locked = false;
    return D3D_OK;
}

namespace {
// Numbering starts at 1 because ResourceSerial returns 0 for "no resource". Every CMemoryResource
// takes a number, including surfaces that are not registered with a device.
UINT g_NextMemorySerial = 1;

// Counts the levels down to 1x1 by halving the longer side: 256x64 gives 9 levels, and 5 gives 3
// (5, 2, 1).
UINT FullLevelCount(UINT width, UINT height) {
    UINT levels = 1;
    for (UINT size = std::max(width, height); size > 1; size /= 2)
        ++levels;
    return levels;
}
} // namespace

// A null device makes an unregistered resource, which the device neither counts, finds nor charges
// to video memory. The device's own surfaces and the level surfaces of textures are made this way.
CMemoryResource::CMemoryResource(CMemoryDevice* device, D3DPOOL pool, UINT bytes)
    : m_Serial(g_NextMemorySerial++), m_Device(device), m_Pool(pool), m_Bytes(bytes) {
    if (m_Device)
        m_Device->Register(this);
}

CMemoryResource::~CMemoryResource() {
    if (m_Device)
        m_Device->Unregister(this);
}

// On success the caller owns a reference to the device and must release it. Without a device the
// output is set to null and the call fails.
HRESULT CMemoryResource::GetDeviceOf(IDirect3DDevice9** device) {
    if (!device)
        return D3DERR_INVALIDCALL;
    *device = m_Device;
    if (!m_Device)
        return D3DERR_INVALIDCALL;
    m_Device->AddRef();
    return D3D_OK;
}

HRESULT CMemoryResource::StorePrivateData(REFGUID guid, const void* data, DWORD size) {
    if (!data && size)
        return D3DERR_INVALIDCALL;
    // Removing any earlier entry first keeps at most one entry for each guid. The result is
    // ignored because having nothing to remove is normal here.
    DropPrivateData(guid);
    const BYTE* bytes = static_cast<const BYTE*>(data);
    // The bytes are copied, so the caller's buffer need not outlive the call. A null pointer with
    // size 0 stores an empty entry.
    m_PrivateData.emplace_back(guid, std::vector<BYTE>(bytes, bytes + size));
    return D3D_OK;
}

HRESULT CMemoryResource::ReadPrivateData(REFGUID guid, void* data, DWORD* size) {
    if (!size)
        return D3DERR_INVALIDCALL;
    for (const auto& entry : m_PrivateData) {
        if (entry.first != guid)
            continue;
        const DWORD needed = static_cast<DWORD>(entry.second.size());
        // A null buffer is a question about the size and succeeds; a buffer that is too small
        // fails. Both report the size needed: for a 16-byte entry and a *size of 8, *size becomes
        // 16 and the result is D3DERR_MOREDATA.
        if (!data || *size < needed) {
            *size = needed;
            return data ? D3DERR_MOREDATA : D3D_OK;
        }
        // An empty entry has no bytes to copy, and its data pointer may be null.
        if (needed)
            std::memcpy(data, entry.second.data(), needed);
        *size = needed;
        return D3D_OK;
    }
    return D3DERR_NOTFOUND;
}

HRESULT CMemoryResource::DropPrivateData(REFGUID guid) {
    const auto it = std::find_if(m_PrivateData.begin(), m_PrivateData.end(),
                                 [&](const auto& entry) { return entry.first == guid; });
    if (it == m_PrivateData.end())
        return D3DERR_NOTFOUND;
    m_PrivateData.erase(it);
    return D3D_OK;
}

CMemoryTexture::CMemoryTexture(CMemoryDevice* device, UINT width, UINT height, UINT levels, DWORD usage,
                               D3DFORMAT format, D3DPOOL pool, UINT bytes)
    : TMemoryResource(device, pool, bytes, D3DRTYPE_TEXTURE), m_Usage(usage), m_Format(format) {
    // The level surfaces will hold pointers to these elements, so m_Levels must not be resized
    // after construction.
    m_Levels.resize(levels);
    // Each side is halved separately and stops at 1: an 8x2 texture with four levels has 8x2, 4x1,
    // 2x1 and 1x1.
    for (UINT i = 0; i < levels; ++i)
        m_Levels[i].Init(std::max(1u, width >> i), std::max(1u, height >> i), format);
    m_Surfaces.assign(levels, nullptr);
    OriginalWidth = width;
    OriginalHeight = height;
}

CMemoryTexture::~CMemoryTexture() {
    // Level surfaces are deleted directly, not released: their Release is forwarded to this
    // texture, which is already being destroyed.
    for (CMemorySurface* surface : m_Surfaces)
        delete surface;
}

// Only managed textures take a new value, limited to the last level. For other pools the call
// changes nothing and returns the current value.
DWORD CMemoryTexture::SetLOD(DWORD lod) {
    const DWORD old = m_Lod;
    if (m_Pool == D3DPOOL_MANAGED)
        m_Lod = std::min<DWORD>(lod, GetLevelCount() - 1);
    return old;
}

HRESULT CMemoryTexture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
    if (!desc || level >= m_Levels.size())
        return D3DERR_INVALIDCALL;
    *desc = {m_Format, D3DRTYPE_SURFACE, m_Usage, m_Pool, D3DMULTISAMPLE_NONE, 0, m_Levels[level].Width(),
             m_Levels[level].Height()};
    return D3D_OK;
}

HRESULT CMemoryTexture::GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) {
    if (!surface || level >= m_Levels.size())
        return D3DERR_INVALIDCALL;
    // The surface is made on first request and kept, so asking again for the same level returns
    // the same object.
    if (!m_Surfaces[level])
        m_Surfaces[level] = new CMemorySurface(this, this, &m_Levels[level], m_Usage, m_Pool);
    *surface = m_Surfaces[level];
    // The reference goes to the texture because the surface forwards its own counting there. The
    // caller's Release on the surface balances it, and a held surface keeps the whole texture
    // alive.
    AddRef();
    return D3D_OK;
}

// Default-pool textures can be locked only when made with D3DUSAGE_DYNAMIC. Each level has its own
// lock, so different levels may be locked at the same time.
HRESULT CMemoryTexture::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    if (level >= m_Levels.size())
        return D3DERR_INVALIDCALL;
    // Render targets in the default pool cannot be locked.
    if (m_Pool == D3DPOOL_DEFAULT && !(m_Usage & D3DUSAGE_DYNAMIC))
        return D3DERR_INVALIDCALL;
    return m_Levels[level].Lock(locked, rect, flags);
}

HRESULT CMemoryTexture::UnlockRect(UINT level) {
    if (level >= m_Levels.size())
        return D3DERR_INVALIDCALL;
    return m_Levels[level].Unlock();
}

CMemoryCubeTexture::CMemoryCubeTexture(CMemoryDevice* device, UINT edge, UINT levels, DWORD usage, D3DFORMAT format,
                                       D3DPOOL pool, UINT bytes)
    : TMemoryResource(device, pool, bytes, D3DRTYPE_CUBETEXTURE), m_Usage(usage), m_Format(format),
      m_LevelCount(levels) {
    // The levels lie face after face in one vector: with three levels, level 1 of face 2 is at 2 *
    // 3 + 1 = 7. Store and GetCubeMapSurface use the same formula and must change with it.
    m_Faces.resize(size_t(6) * levels);
    for (UINT face = 0; face < 6; ++face)
        for (UINT i = 0; i < levels; ++i)
            m_Faces[face * levels + i].Init(std::max(1u, edge >> i), std::max(1u, edge >> i), format);
    m_Surfaces.assign(m_Faces.size(), nullptr);
}

CMemoryCubeTexture::~CMemoryCubeTexture() {
    for (CMemorySurface* surface : m_Surfaces)
        delete surface;
}

DWORD CMemoryCubeTexture::SetLOD(DWORD lod) {
    const DWORD old = m_Lod;
    if (m_Pool == D3DPOOL_MANAGED)
        m_Lod = std::min<DWORD>(lod, m_LevelCount - 1);
    return old;
}

// Maps a face and level to its pixels, or null when either is out of range. The callers turn that
// null into D3DERR_INVALIDCALL.
CPixelStore* CMemoryCubeTexture::Store(D3DCUBEMAP_FACES face, UINT level) {
    // The cast makes a negative face value a huge one, so a single comparison covers both ends.
    if (static_cast<DWORD>(face) >= 6 || level >= m_LevelCount)
        return nullptr;
    return &m_Faces[face * m_LevelCount + level];
}

HRESULT CMemoryCubeTexture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
    // The faces of a level have the same size, so the first one can answer for the others.
    const CPixelStore* store = Store(D3DCUBEMAP_FACE_POSITIVE_X, level);
    if (!desc || !store)
        return D3DERR_INVALIDCALL;
    *desc = {m_Format, D3DRTYPE_SURFACE, m_Usage, m_Pool, D3DMULTISAMPLE_NONE, 0, store->Width(), store->Height()};
    return D3D_OK;
}

HRESULT CMemoryCubeTexture::GetCubeMapSurface(D3DCUBEMAP_FACES face, UINT level, IDirect3DSurface9** surface) {
    CPixelStore* store = Store(face, level);
    if (!surface || !store)
        return D3DERR_INVALIDCALL;
    const size_t index = size_t(face) * m_LevelCount + level;
    // m_Surfaces runs parallel to m_Faces. As with plain textures, the surface is kept for later
    // calls and the reference is taken on the cube texture.
    if (!m_Surfaces[index])
        m_Surfaces[index] = new CMemorySurface(this, this, store, m_Usage, m_Pool);
    *surface = m_Surfaces[index];
    AddRef();
    return D3D_OK;
}

HRESULT CMemoryCubeTexture::LockRect(D3DCUBEMAP_FACES face, UINT level, D3DLOCKED_RECT* locked, const RECT* rect,
                                     DWORD flags) {
    CPixelStore* store = Store(face, level);
    if (!store || (m_Pool == D3DPOOL_DEFAULT && !(m_Usage & D3DUSAGE_DYNAMIC)))
        return D3DERR_INVALIDCALL;
    return store->Lock(locked, rect, flags);
}

HRESULT CMemoryCubeTexture::UnlockRect(D3DCUBEMAP_FACES face, UINT level) {
    CPixelStore* store = Store(face, level);
    return store ? store->Unlock() : D3DERR_INVALIDCALL;
}

// A surface that stands alone: it owns its pixels in m_Own, has its own reference count and is
// registered when a device is given.
CMemorySurface::CMemorySurface(CMemoryDevice* device, UINT width, UINT height, DWORD usage, D3DFORMAT format,
                               D3DPOOL pool, UINT bytes)
    : TMemoryResource(device, pool, bytes, D3DRTYPE_SURFACE), m_Pixels(&m_Own), m_Usage(usage) {
    m_Own.Init(width, height, format);
}

// A view of one texture level. It borrows the pixels of its container and passes no device and 0
// bytes, so the memory already charged to the texture is not counted twice.
CMemorySurface::CMemorySurface(IUnknown* container, CMemoryResource* owner, CPixelStore* pixels, DWORD usage,
                               D3DPOOL pool)
    : TMemoryResource(nullptr, pool, 0, D3DRTYPE_SURFACE), m_Container(container), m_Owner(owner), m_Pixels(pixels),
      m_Usage(usage) {}

// A level surface has no life of its own: counting on the container keeps the texture, and with it
// the borrowed pixels, alive as long as the surface is held.
ULONG CMemorySurface::AddRef() { return m_Container ? m_Container->AddRef() : TMemoryResource::AddRef(); }

ULONG CMemorySurface::Release() { return m_Container ? m_Container->Release() : TMemoryResource::Release(); }

HRESULT CMemorySurface::GetDevice(IDirect3DDevice9** device) {
    // A level surface was built without a device, so the base method would fail; the texture that
    // owns it is asked instead. The caller receives a reference to release.
    if (m_Owner) {
        if (!device)
            return D3DERR_INVALIDCALL;
        *device = m_Owner->GetOwnerDevice();
        if (!*device)
            return D3DERR_INVALIDCALL;
        (*device)->AddRef();
        return D3D_OK;
    }
    return TMemoryResource::GetDevice(device);
}

HRESULT CMemorySurface::GetDesc(D3DSURFACE_DESC* desc) {
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = {m_Pixels->Format(), D3DRTYPE_SURFACE, m_Usage, m_Pool, D3DMULTISAMPLE_NONE, 0, m_Pixels->Width(),
             m_Pixels->Height()};
    return D3D_OK;
}

HRESULT CMemorySurface::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    // A level surface shares its CPixelStore, and so its lock, with the texture: a level locked
    // through the texture cannot be locked again through the surface until it is unlocked.
    return m_Pixels->Lock(locked, rect, flags);
}

HRESULT CMemorySurface::UnlockRect() { return m_Pixels->Unlock(); }

CMemoryVertexBuffer::CMemoryVertexBuffer(CMemoryDevice* device, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                         UINT bytes)
    : TMemoryResource(device, pool, bytes, D3DRTYPE_VERTEXBUFFER),
      m_Desc{D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER, usage, pool, length, fvf}, m_Data(length) {}

HRESULT CMemoryVertexBuffer::Lock(UINT offset, UINT size, void** data, DWORD) {
    // The offset is checked first so that the unsigned subtraction cannot wrap. With 100 bytes and
    // offset 60, size 50 fails since 50 > 40. Size 0 skips the range test, and the pointer then
    // reaches to the end of the buffer.
    if (!data || m_Locked || offset > m_Data.size() || (size && size > m_Data.size() - offset))
        return D3DERR_INVALIDCALL;
    *data = m_Data.data() + offset;
    m_Locked = true;
    return D3D_OK;
}

HRESULT CMemoryVertexBuffer::Unlock() {
    if (!m_Locked)
        return D3DERR_INVALIDCALL;
    m_Locked = false;
    return D3D_OK;
}

HRESULT CMemoryVertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC* desc) {
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = m_Desc;
    return D3D_OK;
}

CMemoryIndexBuffer::CMemoryIndexBuffer(CMemoryDevice* device, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                       UINT bytes)
    : TMemoryResource(device, pool, bytes, D3DRTYPE_INDEXBUFFER),
      m_Desc{format, D3DRTYPE_INDEXBUFFER, usage, pool, length}, m_Data(length) {}

HRESULT CMemoryIndexBuffer::Lock(UINT offset, UINT size, void** data, DWORD) {
    // Same rules as for vertex buffers: one lock at a time, a range inside the buffer, and size 0
    // for no stated length. Offset and size are in bytes, not indices.
    if (!data || m_Locked || offset > m_Data.size() || (size && size > m_Data.size() - offset))
        return D3DERR_INVALIDCALL;
    *data = m_Data.data() + offset;
    m_Locked = true;
    return D3D_OK;
}

HRESULT CMemoryIndexBuffer::Unlock() {
    if (!m_Locked)
        return D3DERR_INVALIDCALL;
    m_Locked = false;
    return D3D_OK;
}

HRESULT CMemoryIndexBuffer::GetDesc(D3DINDEXBUFFER_DESC* desc) {
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = m_Desc;
    return D3D_OK;
}

CMemoryDevice::CMemoryDevice(UINT width, UINT height, D3DFORMAT backBufferFormat)
    : m_Width(width), m_Height(height), m_BackBufferFormat(backBufferFormat) {
    // The texture size limits here are enforced by CheckCreation for textures and surfaces alike.
    m_Caps.DeviceType = D3DDEVTYPE_HAL;
    m_Caps.MaxTextureWidth = 4096;
    m_Caps.MaxTextureHeight = 4096;
    m_Caps.MaxAnisotropy = 16;
    m_Caps.MaxTextureBlendStages = 8;
    m_Caps.MaxSimultaneousTextures = 8;
    m_Caps.MaxActiveLights = 8;
    m_Caps.MaxPrimitiveCount = 0xFFFFF;
    m_Caps.MaxVertexIndex = 0xFFFFFF;
    m_Caps.MaxStreams = 16;
    m_Caps.VertexShaderVersion = D3DVS_VERSION(2, 0);
    m_Caps.MaxVertexShaderConst = 256;
    m_Caps.PixelShaderVersion = D3DPS_VERSION(2, 0);
    m_Caps.NumSimultaneousRTs = 1;
    MakeImplicitSurfaces();
}

CMemoryDevice::~CMemoryDevice() {
    // Resources can outlive the device when someone still holds them. They are detached first so
    // that their destructors do not call Unregister on a device that is gone.
    for (CMemoryResource* resource : m_Resources)
        resource->Detach();
    m_Resources.clear();
    if (m_BackBuffer)
        m_BackBuffer->Release();
    if (m_DepthStencil)
        m_DepthStencil->Release();
}

// Builds the back buffer and depth buffer from the current size and format, so Reset must update
// those first. Release drops just the device's reference; a caller that still holds an old surface
// keeps it.
void CMemoryDevice::MakeImplicitSurfaces() {
    if (m_BackBuffer)
        m_BackBuffer->Release();
    if (m_DepthStencil)
        m_DepthStencil->Release();
    // The device's own surfaces are not counted as resources: a reset replaces them.
    m_BackBuffer = new CMemorySurface(nullptr, m_Width, m_Height, D3DUSAGE_RENDERTARGET, m_BackBufferFormat,
                                      D3DPOOL_DEFAULT, 0);
    // The depth format is fixed at D24S8, whatever the back buffer uses.
    m_DepthStencil = new CMemorySurface(nullptr, m_Width, m_Height, D3DUSAGE_DEPTHSTENCIL, D3DFMT_D24S8,
                                        D3DPOOL_DEFAULT, 0);
}

void CMemoryDevice::Register(CMemoryResource* resource) { m_Resources.push_back(resource); }

// Erasing keeps the rest in creation order. A resource that is not in the list is ignored.
void CMemoryDevice::Unregister(CMemoryResource* resource) {
    const auto it = std::find(m_Resources.begin(), m_Resources.end(), resource);
    if (it != m_Resources.end())
        m_Resources.erase(it);
}

HRESULT CMemoryDevice::TestCooperativeLevel() {
    switch (m_State) {
    case State::Ready:
        return D3D_OK;
    case State::Lost:
        return D3DERR_DEVICELOST;
    case State::NotReset:
        return D3DERR_DEVICENOTRESET;
    }
    return D3D_OK;
}

// With canReset the device goes straight to NotReset, where Reset may be tried; otherwise it stays
// Lost until SetCanReset(true).
void CMemoryDevice::Lose(bool canReset) {
    m_CanReset = canReset;
    m_State = canReset ? State::NotReset : State::Lost;
}

// Moves a device that is already lost between Lost and NotReset. A ready device keeps its state.
void CMemoryDevice::SetCanReset(bool canReset) {
    m_CanReset = canReset;
    if (m_State == State::Lost && canReset)
        m_State = State::NotReset;
    else if (m_State == State::NotReset && !canReset)
        m_State = State::Lost;
}

HRESULT CMemoryDevice::Reset(D3DPRESENT_PARAMETERS* parameters) {
    // A Lost device is refused before anything is touched. Ready and NotReset devices both go on.
    if (m_State == State::Lost)
        return D3DERR_DEVICELOST;
    // Every default-pool object must have been released first.
    if (CountResources(true) > 0) {
        // Even a device that was Ready ends up needing a successful reset after this failure.
        // Managed and system resources do not block a reset, nor do the device's own surfaces,
        // which are not registered.
        m_State = State::NotReset;
        return D3DERR_INVALIDCALL;
    }
    if (parameters) {
        // Zero sizes and an unknown format keep the present value: resetting an 800x600 device
        // with width 1024 and height 0 gives 1024x600.
        if (parameters->BackBufferWidth)
            m_Width = parameters->BackBufferWidth;
        if (parameters->BackBufferHeight)
            m_Height = parameters->BackBufferHeight;
        if (parameters->BackBufferFormat != D3DFMT_UNKNOWN)
            m_BackBufferFormat = parameters->BackBufferFormat;
    }
    MakeImplicitSurfaces();
    m_State = State::Ready;
    ++m_ResetCount;
    return D3D_OK;
}

// Only default-pool resources are charged, each with the byte count it was created with, whether
// or not its pixels have been allocated yet.
UINT CMemoryDevice::UsedVideoMemory() const {
    UINT used = 0;
    for (const CMemoryResource* resource : m_Resources)
        if (resource->GetPool() == D3DPOOL_DEFAULT)
            used += resource->GetBytes();
    return used;
}

UINT CMemoryDevice::GetAvailableTextureMem() {
    const UINT used = UsedVideoMemory();
    // The comparison comes first because the unsigned subtraction would wrap to a huge value once
    // usage exceeds the total.
    return used >= m_TotalVideoMemory ? 0 : m_TotalVideoMemory - used;
}

// Nothing is evicted; the call is only counted.
HRESULT CMemoryDevice::EvictManagedResources() {
    ++m_EvictCount;
    return D3D_OK;
}

HRESULT CMemoryDevice::GetDeviceCaps(D3DCAPS9* caps) {
    if (!caps)
        return D3DERR_INVALIDCALL;
    *caps = m_Caps;
    return D3D_OK;
}

// The skipped creations come first: FailNextCreations(2, 1) lets one pass and makes the next two
// return E_OUTOFMEMORY. A new call replaces the old counts, and negative values become 0.
void CMemoryDevice::FailNextCreations(int count, int skip) {
    m_FailCount = std::max(0, count);
    m_FailSkip = std::max(0, skip);
}

void CMemoryDevice::SetFormatSupported(D3DFORMAT format, DWORD usage, bool supported) {
    // The pair must match exactly on lookup. CheckCreation asks with only the render-target and
    // depth-stencil bits, so an entry with other usage bits has no effect on creations.
    m_FormatOverrides[{format, usage}] = supported;
}

bool CMemoryDevice::IsFormatSupported(D3DFORMAT format, DWORD usage) const {
    // An override wins over the built-in rules below, in either direction.
    const auto it = m_FormatOverrides.find({format, usage});
    if (it != m_FormatOverrides.end())
        return it->second;
    if (FormatBytesPerPixel(format) == 0 || format == D3DFMT_INDEX16 || format == D3DFMT_INDEX32)
        return false;
    // Depth formats and depth usage go together: each is refused without the other. This test
    // precedes the render-target one, so it decides when both bits are set.
    if (usage & D3DUSAGE_DEPTHSTENCIL)
        return IsDepthFormat(format);
    if (IsDepthFormat(format))
        return false;
    if (usage & D3DUSAGE_RENDERTARGET)
        return format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5 ||
               format == D3DFMT_X1R5G5B5 || format == D3DFMT_A1R5G5B5 || format == D3DFMT_A16B16G16R16F ||
               format == D3DFMT_R32F;
    return true;
}

int CMemoryDevice::CountResources(bool defaultPoolOnly) const {
    int count = 0;
    for (const CMemoryResource* resource : m_Resources)
        if (!defaultPoolOnly || resource->GetPool() == D3DPOOL_DEFAULT)
            ++count;
    return count;
}

// Finds registered resources only; the back buffer, the depth buffer and texture level surfaces
// give null, as does a resource already destroyed.
CMemoryResource* CMemoryDevice::FindResource(UINT serial) const {
    for (CMemoryResource* resource : m_Resources)
        if (resource->GetSerial() == serial)
            return resource;
    return nullptr;
}

// The common gate for the Create methods. The order of the tests decides which error a caller sees
// when several apply.
HRESULT CMemoryDevice::CheckCreation(UINT width, UINT height, DWORD usage, D3DFORMAT format, D3DPOOL pool, UINT bytes) {
    // This countdown runs before the other checks, so a call that would fail anyway still uses up
    // a skip or a failure. Calls turned away before reaching this method do not count.
    if (m_FailSkip > 0) {
        --m_FailSkip;
    } else if (m_FailCount > 0) {
        --m_FailCount;
        return E_OUTOFMEMORY;
    }
    if (width == 0 || height == 0)
        return D3DERR_INVALIDCALL;
    // Buffers pass their length as the width and D3DFMT_VERTEXDATA as the format.
    if (format != D3DFMT_VERTEXDATA) {
        if (width > m_Caps.MaxTextureWidth || height > m_Caps.MaxTextureHeight)
            return D3DERR_INVALIDCALL;
        // Render targets and depth surfaces may live only in the default pool.
        if ((usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) && pool != D3DPOOL_DEFAULT)
            return D3DERR_INVALIDCALL;
        if (!IsFormatSupported(format, usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)))
            return D3DERR_NOTAVAILABLE;
    }
    // Only the default pool depends on the device state and on free video memory; resources in
    // other pools can be created while the device is lost.
    if (pool == D3DPOOL_DEFAULT) {
        if (m_State != State::Ready)
            return D3DERR_DEVICELOST;
        if (bytes > GetAvailableTextureMem())
            return D3DERR_OUTOFVIDEOMEMORY;
    }
    return D3D_OK;
}

HRESULT CMemoryDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                     IDirect3DTexture9** texture, HANDLE*) {
    if (!texture)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    // Zero levels, or more than exist, mean the full chain down to 1x1. A render target gets one
    // level whatever was asked.
    const UINT full = FullLevelCount(width, height);
    if (levels == 0 || levels > full)
        levels = full;
    if (usage & D3DUSAGE_RENDERTARGET)
        levels = 1;
    // A full 4x4 chain takes 64 + 16 + 4 = 84 bytes in A8R8G8B8, but 8 + 8 + 8 = 24 in DXT1, where
    // even the 1x1 level fills a block. The sum may wrap for huge sizes, but CheckCreation rejects
    // those before it looks at the bytes.
    UINT bytes = 0;
    for (UINT i = 0; i < levels; ++i)
        bytes += LevelBytes(format, std::max(1u, width >> i), std::max(1u, height >> i));
    const HRESULT result = CheckCreation(width, height, usage, format, pool, bytes);
    if (FAILED(result))
        return result;
    *texture = new CMemoryTexture(this, width, height, levels, usage, format, pool, bytes);
    return D3D_OK;
}

HRESULT CMemoryDevice::CreateCubeTexture(UINT edge, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                         IDirect3DCubeTexture9** texture, HANDLE*) {
    if (!texture)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    const UINT full = FullLevelCount(edge, edge);
    if (levels == 0 || levels > full)
        levels = full;
    UINT bytes = 0;
    // Six faces for each level: a full chain with edge 4 in A8R8G8B8 takes 6 * 84 = 504 bytes.
    for (UINT i = 0; i < levels; ++i)
        bytes += 6 * LevelBytes(format, std::max(1u, edge >> i), std::max(1u, edge >> i));
    const HRESULT result = CheckCreation(edge, edge, usage, format, pool, bytes);
    if (FAILED(result))
        return result;
    *texture = new CMemoryCubeTexture(this, edge, levels, usage, format, pool, bytes);
    return D3D_OK;
}

HRESULT CMemoryDevice::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                          IDirect3DVertexBuffer9** buffer, HANDLE*) {
    if (!buffer)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    // The height of 1 lets a zero length fail the same size test as a texture, while
    // D3DFMT_VERTEXDATA keeps the texture limits and format rules away from buffers.
    const HRESULT result = CheckCreation(length, 1, usage, D3DFMT_VERTEXDATA, pool, length);
    if (FAILED(result))
        return result;
    *buffer = new CMemoryVertexBuffer(this, length, usage, fvf, pool, length);
    return D3D_OK;
}

HRESULT CMemoryDevice::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                         IDirect3DIndexBuffer9** buffer, HANDLE*) {
    if (!buffer)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    // The real format has to be checked here, because CheckCreation is given D3DFMT_VERTEXDATA in
    // its place.
    if (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32)
        return D3DERR_INVALIDCALL;
    const HRESULT result = CheckCreation(length, 1, usage, D3DFMT_VERTEXDATA, pool, length);
    if (FAILED(result))
        return result;
    *buffer = new CMemoryIndexBuffer(this, length, usage, format, pool, length);
    return D3D_OK;
}

HRESULT CMemoryDevice::CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE, DWORD, BOOL,
                                          IDirect3DSurface9** surface, HANDLE*) {
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    const UINT bytes = LevelBytes(format, width, height);
    // The pool is always the default one, so a render target blocks Reset until it is released.
    // The multisample and lockable arguments are ignored.
    const HRESULT result = CheckCreation(width, height, D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT, bytes);
    if (FAILED(result))
        return result;
    *surface = new CMemorySurface(this, width, height, D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT, bytes);
    return D3D_OK;
}

HRESULT CMemoryDevice::CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE, DWORD,
                                                 BOOL, IDirect3DSurface9** surface, HANDLE*) {
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    const UINT bytes = LevelBytes(format, width, height);
    // The depth-stencil usage makes CheckCreation accept depth formats only, unless an override
    // says otherwise.
    const HRESULT result = CheckCreation(width, height, D3DUSAGE_DEPTHSTENCIL, format, D3DPOOL_DEFAULT, bytes);
    if (FAILED(result))
        return result;
    *surface = new CMemorySurface(this, width, height, D3DUSAGE_DEPTHSTENCIL, format, D3DPOOL_DEFAULT, bytes);
    return D3D_OK;
}

HRESULT CMemoryDevice::CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                                                   IDirect3DSurface9** surface, HANDLE*) {
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    const UINT bytes = LevelBytes(format, width, height);
    // With usage 0 depth formats are refused by the built-in rules, and the caller is free to
    // choose the pool.
    const HRESULT result = CheckCreation(width, height, 0, format, pool, bytes);
    if (FAILED(result))
        return result;
    *surface = new CMemorySurface(this, width, height, 0, format, pool, bytes);
    return D3D_OK;
}

// Nothing is shown. A device waiting for a reset also reports D3DERR_DEVICELOST here;
// TestCooperativeLevel tells the two states apart.
HRESULT CMemoryDevice::Present(const RECT*, const RECT*, HWND, const void*) {
    return m_State == State::Ready ? D3D_OK : D3DERR_DEVICELOST;
}

UINT ResourceSerial(IUnknown* object) {
    if (!object)
        return 0;
    // Surfaces must be tested first: a CMemorySurface is a CMemoryResource too, and the second
    // test would return its own serial instead of GetTargetId.
    if (auto* surface = dynamic_cast<CMemorySurface*>(object))
        return surface->GetTargetId();
    if (auto* resource = dynamic_cast<CMemoryResource*>(object))
        return resource->GetSerial();
    return 0;
}
