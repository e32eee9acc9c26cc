#pragma once
// The display wrapper library's textures: the texture wrappers (CDirect3DTextureBase,
// CDirect3DTexture, CDirect3DCubeTexture), the texture handle CachableTextureC that screens
// keep, and the texture cache of pictures by id.
#include <map>
#include <string>
#include <utility>

#include <boost/function.hpp>

#include "interfaces/DXObject.h"
#include "platform/MfcTypes.h"

// How a picture is loaded: 0 with a full chain of smaller levels, 1 as one level for drawing
// on screen.
enum TextureLoadStyle {
    TextureLoad_MipMapped = 0,
    TextureLoad_Screen = 1,
};

// The kind of texture a handle holds.
enum TextureType {
    TextureType_2D = 0,
    TextureType_Cube = 1,
};

// A texture wrapper: the first argument of the Load operations is the caller's category
// number (the program passes 7), kept with the texture.
class CDirect3DTextureBase : public CDXObject {
public:
    CDirect3DTextureBase() : m_Category(0), m_PictureId(0), m_Header{} {}
    ~CDirect3DTextureBase() override {}
    ULONG Release() override = 0;
    virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
    // A picture file (DDS, TGA, BMP or PNG); a picture of the image library by id; a picture
    // file held in memory; the data of a DDS file with its header already read.
    virtual HRESULT Load(unsigned short category, const std::string& path, TextureLoadStyle style);
    virtual HRESULT Load(unsigned short category, int pictureId, TextureLoadStyle style);
    virtual HRESULT Load(unsigned short category, const BYTE* data, int size, bool screen);
    virtual HRESULT Load(unsigned short category, const DDS_HEADER& header, const BYTE* data, int size, bool screen);
    virtual HRESULT GetSize(CSize& size, UINT level) = 0;
    // The size of the top level, and the size of the picture it was loaded from.
    virtual HRESULT GetTrueSize(CSize& size);
    virtual HRESULT GetOriginalSize(CSize& size);
    virtual int GetBPP();
    virtual D3DFORMAT GetFormat();
    virtual IDirect3DBaseTexture9* GetBaseTexture() = 0;
    virtual HRESULT LoadFromMem(unsigned short category, const BYTE* data, int size, bool screen, bool keepAlpha,
                                D3DFORMAT format) = 0;
    virtual HRESULT LoadFromFile(unsigned short category, const std::string& path, TextureLoadStyle style,
                                 bool keepAlpha, D3DFORMAT format) = 0;

    // The picture id given to Load, 0 for pictures from files.
    DWORD GetPictureId() const { return m_PictureId; }

protected:
    DWORD m_Category;
    DWORD m_PictureId;
    DDS_HEADER m_Header;  // the size and format of the picture as loaded
};

class CDirect3DTexture : public CDirect3DTextureBase {
public:
    CDirect3DTexture() : m_Texture(nullptr), m_LockedLevel(0), m_Clamp(0) {}
    ~CDirect3DTexture() override;
    CDirect3DTexture(const CDirect3DTexture&) = delete;
    CDirect3DTexture& operator=(const CDirect3DTexture&) = delete;

    // Releases the held texture; the wrapper is empty afterwards and can be loaded again.
    ULONG Release() override;
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override {
        return m_Texture ? m_Texture->GetLevelDesc(level, desc) : D3DERR_INVALIDCALL;
    }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC& desc) { return GetLevelDesc(level, &desc); }
    HRESULT GetSize(CSize& size, UINT level) override;
    IDirect3DBaseTexture9* GetBaseTexture() override { return m_Texture; }
    HRESULT LoadFromMem(unsigned short category, const BYTE* data, int size, bool screen, bool keepAlpha,
                        D3DFORMAT format) override;
    HRESULT LoadFromFile(unsigned short category, const std::string& path, TextureLoadStyle style, bool keepAlpha,
                         D3DFORMAT format) override;

    virtual D3DRESOURCETYPE GetType() { return m_Texture ? m_Texture->GetType() : D3DRESOURCETYPE(0); }
    virtual HRESULT QueryInterface(REFIID iid, void** object) {
        return m_Texture ? m_Texture->QueryInterface(iid, object) : D3DERR_INVALIDCALL;
    }
    virtual ULONG AddRef() { return m_Texture ? m_Texture->AddRef() : 0; }
    virtual HRESULT GetDevice(IDirect3DDevice9** device) {
        return m_Texture ? m_Texture->GetDevice(device) : D3DERR_INVALIDCALL;
    }
    virtual HRESULT SetPrivateData(REFGUID guid, const void* data, DWORD size, DWORD flags) {
        return m_Texture ? m_Texture->SetPrivateData(guid, data, size, flags) : D3DERR_INVALIDCALL;
    }
    virtual HRESULT GetPrivateData(REFGUID guid, void* data, DWORD* size) {
        return m_Texture ? m_Texture->GetPrivateData(guid, data, size) : D3DERR_INVALIDCALL;
    }
    virtual HRESULT FreePrivateData(REFGUID guid) {
        return m_Texture ? m_Texture->FreePrivateData(guid) : D3DERR_INVALIDCALL;
    }
    virtual DWORD SetPriority(DWORD priority) { return m_Texture ? m_Texture->SetPriority(priority) : 0; }
    virtual DWORD GetPriority() { return m_Texture ? m_Texture->GetPriority() : 0; }
    virtual void PreLoad() {
        if (m_Texture)
            m_Texture->PreLoad();
    }
    virtual DWORD SetLOD(DWORD lod) { return m_Texture ? m_Texture->SetLOD(lod) : 0; }
    virtual DWORD GetLOD() { return m_Texture ? m_Texture->GetLOD() : 0; }
    virtual DWORD GetLevelCount() { return m_Texture ? m_Texture->GetLevelCount() : 0; }
    // Puts the level's surface into a surface wrapper (a CDirectDrawSurface8).
    virtual HRESULT GetSurfaceLevel(UINT level, CDirectDrawSurface& surface);
    virtual HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) {
        return m_Texture ? m_Texture->GetSurfaceLevel(level, surface) : D3DERR_INVALIDCALL;
    }
    virtual HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
        return m_Texture ? m_Texture->LockRect(level, locked, rect, flags) : D3DERR_INVALIDCALL;
    }
    virtual HRESULT UnlockRect(UINT level) { return m_Texture ? m_Texture->UnlockRect(level) : D3DERR_INVALIDCALL; }
    virtual HRESULT AddDirtyRect(const RECT* rect) {
        return m_Texture ? m_Texture->AddDirtyRect(rect) : D3DERR_INVALIDCALL;
    }
    // Builds the smaller levels from the top one.
    virtual HRESULT Filter(int firstLevel, int levelCount, int filter, int mipFilter, float* weights, int x, int y);
    virtual HRESULT LoadEx(unsigned short category, const std::string& path, bool screen);
    // Turns the held picture into a bump map (D3DFMT_V8U8).
    virtual HRESULT LoadBump(unsigned short category, const BYTE* data);
    virtual HRESULT Clamp(DWORD addressMode);
    virtual HRESULT Lock(D3DLOCKED_RECT& locked, D3DSURFACE_DESC& desc, UINT level);
    virtual HRESULT Unlock();
    // Converts the top level to another format, into target (or into this texture when null).
    virtual HRESULT ChangeFormat(D3DFORMAT format, DWORD* palette, bool keepAlpha, CachableTextureC* target);
    virtual HRESULT CopyFromTexture(CDirect3DTexture* source, DWORD* rect);
    // Reads one texel of the top level, in the given format (A8R8G8B8 widens 16-bit texels).
    virtual HRESULT GetPixelAt(D3DFORMAT format, void* value, int x, int y);
    // Writes the top level as a DDS file, or as a TGA file for 32-bit formats.
    virtual HRESULT SaveToFile(const char* fileName, D3DXIMAGE_FILEFORMAT format);
    // Makes this wrapper hold the same texture as the other (one more reference).
    virtual void Set(CDirect3DTexture* other);
    virtual IDirect3DTexture9* GetInterface() { return m_Texture; }

    operator int() const { return m_Texture != nullptr; }
    // Also for non-const objects, which would otherwise take the pointer-to-pointer conversion.
    explicit operator bool() const { return m_Texture != nullptr; }
    explicit operator bool() { return m_Texture != nullptr; }
    CDirect3DTexture* operator->() { return this; }
    operator IDirect3DTexture9*() const { return m_Texture; }
    operator IDirect3DTexture9**() { return &m_Texture; }

protected:
    IDirect3DTexture9* m_Texture;
    DWORD m_LockedLevel;
    DWORD m_Clamp;
};

class CDirect3DCubeTexture : public CDirect3DTextureBase {
public:
    CDirect3DCubeTexture() : m_CubeTexture(nullptr) {}
    ~CDirect3DCubeTexture() override;
    CDirect3DCubeTexture(const CDirect3DCubeTexture&) = delete;
    CDirect3DCubeTexture& operator=(const CDirect3DCubeTexture&) = delete;

    ULONG Release() override;
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override {
        return m_CubeTexture ? m_CubeTexture->GetLevelDesc(level, desc) : D3DERR_INVALIDCALL;
    }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC& desc) { return GetLevelDesc(level, &desc); }
    HRESULT GetSize(CSize& size, UINT level) override;
    IDirect3DBaseTexture9* GetBaseTexture() override { return m_CubeTexture; }
    // Cube maps load from DDS files and data only.
    HRESULT LoadFromMem(unsigned short category, const BYTE* data, int size, bool screen, bool keepAlpha,
                        D3DFORMAT format) override;
    HRESULT LoadFromFile(unsigned short category, const std::string& path, TextureLoadStyle style, bool keepAlpha,
                         D3DFORMAT format) override;

    virtual D3DRESOURCETYPE GetType() { return m_CubeTexture ? m_CubeTexture->GetType() : D3DRESOURCETYPE(0); }
    virtual HRESULT QueryInterface(REFIID iid, void** object) {
        return m_CubeTexture ? m_CubeTexture->QueryInterface(iid, object) : D3DERR_INVALIDCALL;
    }
    virtual ULONG AddRef() { return m_CubeTexture ? m_CubeTexture->AddRef() : 0; }
    virtual HRESULT GetDevice(IDirect3DDevice9** device) {
        return m_CubeTexture ? m_CubeTexture->GetDevice(device) : D3DERR_INVALIDCALL;
    }
    virtual HRESULT SetPrivateData(REFGUID guid, const void* data, DWORD size, DWORD flags) {
        return m_CubeTexture ? m_CubeTexture->SetPrivateData(guid, data, size, flags) : D3DERR_INVALIDCALL;
    }
    virtual HRESULT GetPrivateData(REFGUID guid, void* data, DWORD* size) {
        return m_CubeTexture ? m_CubeTexture->GetPrivateData(guid, data, size) : D3DERR_INVALIDCALL;
    }
    virtual HRESULT FreePrivateData(REFGUID guid) {
        return m_CubeTexture ? m_CubeTexture->FreePrivateData(guid) : D3DERR_INVALIDCALL;
    }
    virtual DWORD SetPriority(DWORD priority) { return m_CubeTexture ? m_CubeTexture->SetPriority(priority) : 0; }
    virtual DWORD GetPriority() { return m_CubeTexture ? m_CubeTexture->GetPriority() : 0; }
    virtual void PreLoad() {
        if (m_CubeTexture)
            m_CubeTexture->PreLoad();
    }
    virtual DWORD SetLOD(DWORD lod) { return m_CubeTexture ? m_CubeTexture->SetLOD(lod) : 0; }
    virtual DWORD GetLOD() { return m_CubeTexture ? m_CubeTexture->GetLOD() : 0; }
    virtual DWORD GetLevelCount() { return m_CubeTexture ? m_CubeTexture->GetLevelCount() : 0; }
    virtual HRESULT GetCubeMapSurface(D3DCUBEMAP_FACES face, UINT level, IDirect3DSurface9** surface) {
        return m_CubeTexture ? m_CubeTexture->GetCubeMapSurface(face, level, surface) : D3DERR_INVALIDCALL;
    }
    virtual IDirect3DCubeTexture9* GetInterface() { return m_CubeTexture; }

    operator int() const { return m_CubeTexture != nullptr; }
    // Also for non-const objects, which would otherwise take the pointer-to-pointer conversion.
    explicit operator bool() const { return m_CubeTexture != nullptr; }
    explicit operator bool() { return m_CubeTexture != nullptr; }
    CDirect3DCubeTexture* operator->() { return this; }
    operator IDirect3DCubeTexture9*() const { return m_CubeTexture; }
    operator IDirect3DCubeTexture9**() { return &m_CubeTexture; }

protected:
    IDirect3DCubeTexture9* m_CubeTexture;
};

// The texture handle that screens keep: a 2D texture wrapper (or a cube texture wrapper for
// TextureType_Cube) owned by the handle. A copy holds its own wrapper on the same texture.
class CachableTextureC {
public:
    CachableTextureC();
    explicit CachableTextureC(TextureType type);
    // The texture type as a number, as the program passes it (0).
    explicit CachableTextureC(int type) : CachableTextureC(static_cast<TextureType>(type)) {}
    ~CachableTextureC();
    CachableTextureC(const CachableTextureC& other);
    CachableTextureC& operator=(const CachableTextureC& other);

    CDirect3DTexture* operator->() const { return m_Texture; }
    operator CDirect3DTexture*() const { return m_Texture; }
    CDirect3DCubeTexture* GetCubeTexture() const { return m_CubeTexture; }
    int GetCacheSlot() const { return m_CacheSlot; }
    void SetCacheSlot(int slot) { m_CacheSlot = slot; }
    void* GetUserData() const { return m_UserData; }
    void SetUserData(void* data) { m_UserData = data; }
    // True when there is no 2D texture or it holds no interface; the cube texture is not
    // looked at.
    bool IsNull() const { return !m_Texture || !m_Texture->GetInterface(); }

    // The fast-blit quads of a rectangle of the texture, in pixels of its top level: texture
    // coordinates (u, v) and screen points (x, y), each for the corners bottom-left,
    // top-left, bottom-right, top-right (eight floats each).
    void GetFastBltQuadsFromRect(float left, float top, float right, float bottom, float* textureQuad,
                                 float* screenQuad) const;

private:
    CDirect3DTexture* m_Texture;
    CDirect3DCubeTexture* m_CubeTexture;
    int m_CacheSlot;
    void* m_UserData;
};

// The library's cache of picture textures by picture id.
class TextureCacheC {
public:
    TextureCacheC();
    ~TextureCacheC();
    TextureCacheC(const TextureCacheC&) = delete;
    TextureCacheC& operator=(const TextureCacheC&) = delete;

    // The handle of the picture, loaded on first use; the cache keeps it. A picture that could
    // not be loaded yet (no display) gives a null handle that is loaded again on the next call.
    CachableTextureC* GetTexture(DWORD pictureId, HINSTANCE module, int flags);
    // The number of pictures held.
    int GetCount() const;

private:
    std::map<std::pair<DWORD, HINSTANCE>, CachableTextureC*> m_Textures;
};

TextureCacheC* GetTextureCache();
// Empties the cache and deletes its handles.
void DeleteTextureCache();

// Where pictures by id come from: the size of a picture of the image library, false when it
// has none by that id. Without a source every picture id loads as a 256x256 picture.
using TexturePictureSource = boost::function<bool(DWORD pictureId, HINSTANCE module, UINT& width, UINT& height)>;
void SetTexturePictureSource(const TexturePictureSource& source);
