#pragma once
// The display library's Direct3D 9 device: every texture, surface and buffer is an object in
// memory that records what was asked of it. The device keeps the live resources, counts the
// video memory of the default pool, can be lost and reset, and can be told to refuse formats
// or to fail the next creations.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "interfaces/Direct3D9.h"

class CMemoryDevice;

// Sizes of pixel formats: bytes per pixel, or per 4x4 block for the block-compressed formats.
UINT FormatBytesPerPixel(D3DFORMAT format);
bool IsBlockFormat(D3DFORMAT format);
UINT LevelPitch(D3DFORMAT format, UINT width);
UINT LevelBytes(D3DFORMAT format, UINT width, UINT height);
bool IsDepthFormat(D3DFORMAT format);

// The pixels of one surface level, allocated on first use.
class CPixelStore {
public:
    void Init(UINT width, UINT height, D3DFORMAT format);
    HRESULT Lock(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT Unlock();
    BYTE* Bits();
    UINT Pitch() const { return LevelPitch(m_Format, m_Width); }
    UINT Width() const { return m_Width; }
    UINT Height() const { return m_Height; }
    D3DFORMAT Format() const { return m_Format; }
    bool IsLocked() const { return m_Locked; }

private:
    UINT m_Width = 0;
    UINT m_Height = 0;
    D3DFORMAT m_Format = D3DFMT_UNKNOWN;
    bool m_Locked = false;
    std::vector<BYTE> m_Bytes;
};

// What every resource of the device shares: a serial number unique in the process, the pool
// and the video memory it takes. A resource outlives its device as a detached object.
class CMemoryResource {
public:
    CMemoryResource(CMemoryDevice* device, D3DPOOL pool, UINT bytes);
    virtual ~CMemoryResource();
    CMemoryResource(const CMemoryResource&) = delete;
    CMemoryResource& operator=(const CMemoryResource&) = delete;

    UINT GetSerial() const { return m_Serial; }
    CMemoryDevice* GetOwnerDevice() const { return m_Device; }
    D3DPOOL GetPool() const { return m_Pool; }
    UINT GetBytes() const { return m_Bytes; }
    void Detach() { m_Device = nullptr; }

    // Where a picture texture came from, for the backend.
    DWORD PictureId = 0;
    std::string SourcePath;

protected:
    HRESULT GetDeviceOf(IDirect3DDevice9** device);
    HRESULT StorePrivateData(REFGUID guid, const void* data, DWORD size);
    HRESULT ReadPrivateData(REFGUID guid, void* data, DWORD* size);
    HRESULT DropPrivateData(REFGUID guid);

    UINT m_Serial;
    CMemoryDevice* m_Device;
    D3DPOOL m_Pool;
    UINT m_Bytes;
    DWORD m_Priority = 0;
    std::vector<std::pair<GUID, std::vector<BYTE>>> m_PrivateData;
};

// The COM side shared by the resources: a reference count and the resource methods.
template <class Interface>
class TMemoryResource : public Interface, public CMemoryResource {
public:
    TMemoryResource(CMemoryDevice* device, D3DPOOL pool, UINT bytes, D3DRESOURCETYPE type)
        : CMemoryResource(device, pool, bytes), m_Type(type) {}

    HRESULT QueryInterface(REFIID, void** object) override {
        if (object)
            *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_RefCount; }
    ULONG Release() override {
        const ULONG count = --m_RefCount;
        if (count == 0)
            delete this;
        return count;
    }
    HRESULT GetDevice(IDirect3DDevice9** device) override { return GetDeviceOf(device); }
    HRESULT SetPrivateData(REFGUID guid, const void* data, DWORD size, DWORD) override {
        return StorePrivateData(guid, data, size);
    }
    HRESULT GetPrivateData(REFGUID guid, void* data, DWORD* size) override { return ReadPrivateData(guid, data, size); }
    HRESULT FreePrivateData(REFGUID guid) override { return DropPrivateData(guid); }
    DWORD SetPriority(DWORD priority) override {
        const DWORD old = m_Priority;
        m_Priority = priority;
        return old;
    }
    DWORD GetPriority() override { return m_Priority; }
    void PreLoad() override {}
    D3DRESOURCETYPE GetType() override { return m_Type; }

protected:
    ULONG m_RefCount = 1;
    D3DRESOURCETYPE m_Type;
};

// A plain reference-counted object (shaders, state blocks, queries, declarations).
template <class Interface>
class TMemoryObject : public Interface {
public:
    HRESULT QueryInterface(REFIID, void** object) override {
        if (object)
            *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_RefCount; }
    ULONG Release() override {
        const ULONG count = --m_RefCount;
        if (count == 0)
            delete this;
        return count;
    }

protected:
    ULONG m_RefCount = 1;
};

class CMemorySurface;

class CMemoryTexture : public TMemoryResource<IDirect3DTexture9> {
public:
    CMemoryTexture(CMemoryDevice* device, UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                   D3DPOOL pool, UINT bytes);
    ~CMemoryTexture() override;

    DWORD SetLOD(DWORD lod) override;
    DWORD GetLOD() override { return m_Lod; }
    DWORD GetLevelCount() override { return static_cast<DWORD>(m_Levels.size()); }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) override;
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;
    HRESULT AddDirtyRect(const RECT*) override { return D3D_OK; }

    DWORD GetUsage() const { return m_Usage; }
    D3DFORMAT GetFormat() const { return m_Format; }
    CPixelStore* GetLevel(UINT level) { return level < m_Levels.size() ? &m_Levels[level] : nullptr; }

    // Set by the loaders: the picture's own size and whether its alpha was made opaque.
    UINT OriginalWidth = 0;
    UINT OriginalHeight = 0;
    bool AlphaRemoved = false;

private:
    DWORD m_Usage;
    D3DFORMAT m_Format;
    DWORD m_Lod = 0;
    std::vector<CPixelStore> m_Levels;
    std::vector<CMemorySurface*> m_Surfaces;
};

class CMemoryCubeTexture : public TMemoryResource<IDirect3DCubeTexture9> {
public:
    CMemoryCubeTexture(CMemoryDevice* device, UINT edge, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                       UINT bytes);
    ~CMemoryCubeTexture() override;

    DWORD SetLOD(DWORD lod) override;
    DWORD GetLOD() override { return m_Lod; }
    DWORD GetLevelCount() override { return m_LevelCount; }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT GetCubeMapSurface(D3DCUBEMAP_FACES face, UINT level, IDirect3DSurface9** surface) override;
    HRESULT LockRect(D3DCUBEMAP_FACES face, UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(D3DCUBEMAP_FACES face, UINT level) override;
    HRESULT AddDirtyRect(D3DCUBEMAP_FACES, const RECT*) override { return D3D_OK; }

private:
    CPixelStore* Store(D3DCUBEMAP_FACES face, UINT level);

    DWORD m_Usage;
    D3DFORMAT m_Format;
    DWORD m_Lod = 0;
    UINT m_LevelCount;
    std::vector<CPixelStore> m_Faces;  // face-major: face * levels + level
    std::vector<CMemorySurface*> m_Surfaces;
};

// A surface: a level of a texture (whose references it shares), or a surface of its own
// (render target, depth-stencil, off-screen or the device's back buffer).
class CMemorySurface : public TMemoryResource<IDirect3DSurface9> {
public:
    // A surface of its own.
    CMemorySurface(CMemoryDevice* device, UINT width, UINT height, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                   UINT bytes);
    // A level of a texture.
    CMemorySurface(IUnknown* container, CMemoryResource* owner, CPixelStore* pixels, DWORD usage, D3DPOOL pool);

    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetDevice(IDirect3DDevice9** device) override;
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect() override;

    // The id that draw records name this surface by: the texture's serial for a level.
    UINT GetTargetId() const { return m_Owner ? m_Owner->GetSerial() : GetSerial(); }
    CPixelStore* GetPixels() { return m_Pixels; }
    DWORD GetUsage() const { return m_Usage; }

private:
    IUnknown* m_Container = nullptr;
    CMemoryResource* m_Owner = nullptr;
    CPixelStore m_Own;
    CPixelStore* m_Pixels;
    DWORD m_Usage;
};

class CMemoryVertexBuffer : public TMemoryResource<IDirect3DVertexBuffer9> {
public:
    CMemoryVertexBuffer(CMemoryDevice* device, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, UINT bytes);
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override;
    HRESULT Unlock() override;
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;

private:
    D3DVERTEXBUFFER_DESC m_Desc;
    std::vector<BYTE> m_Data;
    bool m_Locked = false;
};

class CMemoryIndexBuffer : public TMemoryResource<IDirect3DIndexBuffer9> {
public:
    CMemoryIndexBuffer(CMemoryDevice* device, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool, UINT bytes);
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override;
    HRESULT Unlock() override;
    HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) override;

private:
    D3DINDEXBUFFER_DESC m_Desc;
    std::vector<BYTE> m_Data;
    bool m_Locked = false;
};

class CMemoryDevice : public TMemoryObject<IDirect3DDevice9> {
public:
    CMemoryDevice(UINT width, UINT height, D3DFORMAT backBufferFormat);
    ~CMemoryDevice() override;

    HRESULT TestCooperativeLevel() override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
    UINT GetAvailableTextureMem() override;
    HRESULT EvictManagedResources() override;
    HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture, HANDLE* shared) override;
    HRESULT CreateCubeTexture(UINT edge, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DCubeTexture9** texture, HANDLE* shared) override;
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
                               HANDLE* shared) override;
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool, IDirect3DIndexBuffer9** buffer,
                              HANDLE* shared) override;
    HRESULT CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample, DWORD quality,
                               BOOL lockable, IDirect3DSurface9** surface, HANDLE* shared) override;
    HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                      DWORD quality, BOOL discard, IDirect3DSurface9** surface, HANDLE* shared) override;
    HRESULT CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                                        IDirect3DSurface9** surface, HANDLE* shared) override;
    HRESULT Present(const RECT* source, const RECT* destination, HWND window, const void* dirtyRegion) override;

    // Library side.
    void Lose(bool canReset);
    void SetCanReset(bool canReset);
    bool IsLost() const { return m_State != State::Ready; }
    void SetTotalVideoMemory(DWORD bytes) { m_TotalVideoMemory = bytes; }
    UINT UsedVideoMemory() const;
    void FailNextCreations(int count, int skip);
    void SetFormatSupported(D3DFORMAT format, DWORD usage, bool supported);
    bool IsFormatSupported(D3DFORMAT format, DWORD usage) const;
    D3DCAPS9& Caps() { return m_Caps; }
    int GetResetCount() const { return m_ResetCount; }
    int GetEvictCount() const { return m_EvictCount; }
    // Live resources of the device (default pool only when asked).
    int CountResources(bool defaultPoolOnly) const;
    CMemoryResource* FindResource(UINT serial) const;
    CMemorySurface* GetBackBuffer() const { return m_BackBuffer; }
    CMemorySurface* GetDepthStencil() const { return m_DepthStencil; }

    void Register(CMemoryResource* resource);
    void Unregister(CMemoryResource* resource);

private:
    enum class State { Ready, Lost, NotReset };
    // The checks every creation passes: failures asked for, a lost device, sizes, formats and
    // the video memory left.
    HRESULT CheckCreation(UINT width, UINT height, DWORD usage, D3DFORMAT format, D3DPOOL pool, UINT bytes);
    void MakeImplicitSurfaces();

    State m_State = State::Ready;
    bool m_CanReset = true;
    UINT m_Width;
    UINT m_Height;
    D3DFORMAT m_BackBufferFormat;
    DWORD m_TotalVideoMemory = 134217728;
    int m_FailSkip = 0;
    int m_FailCount = 0;
    int m_ResetCount = 0;
    int m_EvictCount = 0;
    D3DCAPS9 m_Caps = {};
    std::map<std::pair<DWORD, DWORD>, bool> m_FormatOverrides;
    std::vector<CMemoryResource*> m_Resources;
    CMemorySurface* m_BackBuffer = nullptr;
    CMemorySurface* m_DepthStencil = nullptr;
};

// The serial of a texture or surface interface of this library, 0 for null or a foreign one.
UINT ResourceSerial(IUnknown* object);
