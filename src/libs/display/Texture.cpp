// Texture wrappers, texture handles and the cache of pictures by id.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "libs/display/DisplayInternal.h"
#include "platform/Files.h"

namespace {

// The source is a function-local static, so it is built on first use and can be set safely before
// this file's other statics are ready. It starts empty, which PictureSize tests for.
TexturePictureSource& PictureSource() {
    static TexturePictureSource source;
    return source;
}

// The module of the picture the cache is loading, for the picture source.
HINSTANCE g_LoadingModule = nullptr;

// Gives the smallest power of two not below the value: 640 becomes 1024, 512 stays, and 0 or 1
// give 1. The second loop test stops at 0x80000000, because one more shift would make result 0 and
// the loop would never end.
UINT NextPowerOfTwo(UINT value) {
    UINT result = 1;
    while (result < value && result < 0x80000000u)
        result <<= 1;
    return result;
}

// A TGA header that stands for a picture of the image library.
std::vector<BYTE> PictureHeader(UINT width, UINT height) {
    std::vector<BYTE> header(18, 0);
    // Type 2 is uncompressed true colour, and the sides are 16-bit values with the low byte first,
    // so callers reject sides above 0xFFFF before coming here. The last byte, 0x28, means 8 alpha
    // bits and rows from the top.
    header[2] = 2;
    header[12] = BYTE(width);
    header[13] = BYTE(width >> 8);
    header[14] = BYTE(height);
    header[15] = BYTE(height >> 8);
    header[16] = 32;
    header[17] = 0x28;
    return header;
}

// Fails only when the file cannot be opened. An empty file succeeds with no bytes, and LoadFromMem
// then turns it down by its size.
bool ReadWholeFile(const std::string& path, std::vector<BYTE>& bytes) {
    std::ifstream file(displaylib::NativePath(path), std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

// Null both for a null texture and for one that is not a CMemoryTexture, so callers need only this
// one check.
CPixelStore* TopLevel(IDirect3DTexture9* texture) {
    auto* memory = dynamic_cast<CMemoryTexture*>(texture);
    return memory ? memory->GetLevel(0) : nullptr;
}

// One texel as an ARGB word, from the formats whose channels are plain bits.
bool ReadTexel(CPixelStore& store, UINT x, UINT y, DWORD& argb) {
    // Block formats have no address for a single texel, so they are refused together with
    // coordinates outside the level.
    if (x >= store.Width() || y >= store.Height() || IsBlockFormat(store.Format()))
        return false;
    const BYTE* p = store.Bits() + size_t(y) * store.Pitch() + size_t(x) * FormatBytesPerPixel(store.Format());
    // Scales a channel of a few bits to 0..255 with rounding. For 5 bits, 16 gives (16 * 255 + 15)
    // / 31 = 132, and the full value 31 gives exactly 255.
    auto expand = [](DWORD value, int bits) { return bits == 0 ? 0u : (value * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1); };
    switch (store.Format()) {
    case D3DFMT_A8R8G8B8:
        std::memcpy(&argb, p, 4);
        return true;
    case D3DFMT_X8R8G8B8:
        std::memcpy(&argb, p, 4);
        // The X byte carries no alpha, so the texel is made opaque whatever the byte holds.
        argb |= 0xFF000000u;
        return true;
    case D3DFMT_R5G6B5: {
        const DWORD v = DWORD(p[0] | (p[1] << 8));
        argb = 0xFF000000u | (expand((v >> 11) & 0x1F, 5) << 16) | (expand((v >> 5) & 0x3F, 6) << 8) | expand(v & 0x1F, 5);
        return true;
    }
    case D3DFMT_A1R5G5B5:
    case D3DFMT_X1R5G5B5: {
        const DWORD v = DWORD(p[0] | (p[1] << 8));
        // The top bit is the alpha only in A1R5G5B5; an X1R5G5B5 texel is opaque with either value
        // of that bit.
        const DWORD alpha = store.Format() == D3DFMT_X1R5G5B5 || (v & 0x8000) ? 0xFF : 0;
        argb = (alpha << 24) | (expand((v >> 10) & 0x1F, 5) << 16) | (expand((v >> 5) & 0x1F, 5) << 8) |
               expand(v & 0x1F, 5);
        return true;
    }
    case D3DFMT_A4R4G4B4: {
        const DWORD v = DWORD(p[0] | (p[1] << 8));
        argb = (expand((v >> 12) & 0xF, 4) << 24) | (expand((v >> 8) & 0xF, 4) << 16) | (expand((v >> 4) & 0xF, 4) << 8) |
               expand(v & 0xF, 4);
        return true;
    }
    case D3DFMT_L8:
        // The multiplication copies the grey into red, green and blue: 0x40 becomes 0x404040.
        argb = 0xFF000000u | (DWORD(p[0]) * 0x010101u);
        return true;
    case D3DFMT_A8:
        argb = DWORD(p[0]) << 24;
        return true;
    default:
        return false;
    }
}

// The reverse of ReadTexel. Channels are cut down by shifting, not rounded, yet a value that
// ReadTexel expanded comes back unchanged: 5-bit 16 expands to 132, and 132 >> 3 is 16 again.
// False means that nothing was written.
bool WriteTexel(CPixelStore& store, UINT x, UINT y, DWORD argb) {
    if (x >= store.Width() || y >= store.Height() || IsBlockFormat(store.Format()))
        return false;
    BYTE* p = store.Bits() + size_t(y) * store.Pitch() + size_t(x) * FormatBytesPerPixel(store.Format());
    const DWORD a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    WORD v = 0;
    switch (store.Format()) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        std::memcpy(p, &argb, 4);
        return true;
    case D3DFMT_R5G6B5:
        v = WORD(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
        break;
    case D3DFMT_A1R5G5B5:
    case D3DFMT_X1R5G5B5:
        // One bit of alpha is left, so 128 and above count as opaque and 127 and below as clear.
        v = WORD(((a >= 128 ? 1u : 0u) << 15) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
        break;
    case D3DFMT_A4R4G4B4:
        v = WORD(((a >> 4) << 12) | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
        break;
    case D3DFMT_L8:
        // The weights add up to 256, so white stays 255 and the result cannot overflow the byte.
        p[0] = BYTE((r * 54 + g * 183 + b * 19) / 256);
        return true;
    case D3DFMT_A8:
        p[0] = BYTE(a);
        return true;
    default:
        return false;
    }
    // Only the 16-bit formats arrive here; the others have returned from their own case. The copy
    // by bytes puts no alignment demand on p.
    std::memcpy(p, &v, 2);
    return true;
}

// Writes the file through a temporary name, so that a failure leaves no half-written picture.
bool WriteFileAtomically(const std::string& path, const std::vector<BYTE>& bytes) {
    const std::string native = displaylib::NativePath(path);
    // An empty native path counts as a failed write. The view carries its length, so zero bytes
    // inside the picture do not cut it short.
    return !native.empty() &&
           platform::WriteNativeFileAtomic(native, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace

namespace displaylib {

bool PictureSize(DWORD pictureId, HINSTANCE module, UINT& width, UINT& height) {
    // A source that is set has the last word, and an answer with a zero side counts as not found.
    // Without a source every id succeeds as a 256 by 256 picture.
    if (PictureSource())
        return PictureSource()(pictureId, module, width, height) && width > 0 && height > 0;
    width = 256;
    height = 256;
    return true;
}

} // namespace displaylib

void SetTexturePictureSource(const TexturePictureSource& source) { PictureSource() = source; }

// The Load overloads of the base only prepare arguments; the 2D and cube classes do the work in
// LoadFromFile and LoadFromMem. D3DFMT_UNKNOWN there means that the picture's own format is taken.
HRESULT CDirect3DTextureBase::Load(unsigned short category, const std::string& path, TextureLoadStyle style) {
    return LoadFromFile(category, path, style, true, D3DFMT_UNKNOWN);
}

// Loads by id without any pixels: the size comes from PictureSize and a bare TGA header stands in
// for the file. The texture thus gets the right sides and format, while the pixel copy in
// LoadFromMem is passed over because no bytes follow the header.
HRESULT CDirect3DTextureBase::Load(unsigned short category, int pictureId, TextureLoadStyle style) {
    UINT width = 0, height = 0;
    if (pictureId <= 0 || !displaylib::PictureSize(DWORD(pictureId), g_LoadingModule, width, height) ||
        width > 0xFFFF || height > 0xFFFF)
        return D3DERR_NOTFOUND;
    const std::vector<BYTE> header = PictureHeader(width, height);
    const HRESULT result = LoadFromMem(category, header.data(), int(header.size()), style == TextureLoad_Screen, true,
                                       D3DFMT_A8R8G8B8);
    if (SUCCEEDED(result)) {
        // The id is set after the load, since LoadFromMem releases the previous texture and that
        // clears m_PictureId. It also goes onto the resource, where it can be found without this
        // wrapper.
        m_PictureId = DWORD(pictureId);
        if (auto* memory = dynamic_cast<CMemoryResource*>(GetBaseTexture()))
            memory->PictureId = DWORD(pictureId);
    }
    return result;
}

HRESULT CDirect3DTextureBase::Load(unsigned short category, const BYTE* data, int size, bool screen) {
    return LoadFromMem(category, data, size, screen, true, D3DFMT_UNKNOWN);
}

// Takes a DDS header that was split from its pixels, puts the magic word, header and data back
// into one block and loads that as a file in memory. A null data pointer is accepted only with a
// size of 0.
HRESULT CDirect3DTextureBase::Load(unsigned short category, const DDS_HEADER& header, const BYTE* data, int size,
                                   bool screen) {
    if (size < 0 || (size > 0 && !data))
        return D3DERR_INVALIDCALL;
    std::vector<BYTE> file(4 + sizeof(DDS_HEADER) + size_t(size));
    const DWORD magic = MAKEFOURCC('D', 'D', 'S', ' ');
    std::memcpy(file.data(), &magic, 4);
    std::memcpy(file.data() + 4, &header, sizeof(DDS_HEADER));
    if (size > 0)
        std::memcpy(file.data() + 4 + sizeof(DDS_HEADER), data, size_t(size));
    return LoadFromMem(category, file.data(), int(file.size()), screen, true, D3DFMT_UNKNOWN);
}

HRESULT CDirect3DTextureBase::GetTrueSize(CSize& size) { return GetSize(size, 0); }

// The header is built from the picture's own size, while level 0 may have been rounded up. For a
// 640 by 480 TGA this gives 640 by 480, whereas GetTrueSize gives 1024 by 512. Without a header
// the two agree.
HRESULT CDirect3DTextureBase::GetOriginalSize(CSize& size) {
    if (m_Header.dwWidth && m_Header.dwHeight) {
        size = CSize(int(m_Header.dwWidth), int(m_Header.dwHeight));
        return D3D_OK;
    }
    return GetSize(size, 0);
}

int CDirect3DTextureBase::GetBPP() {
    const D3DFORMAT format = GetFormat();
    // DXT1 packs a block of 4 by 4 texels into 8 bytes, which is 4 bits a texel; the other DXT
    // formats use 16 bytes, which is 8 bits.
    if (format == D3DFMT_DXT1)
        return 4;
    if (IsBlockFormat(format))
        return 8;
    return int(FormatBytesPerPixel(format) * 8);
}

D3DFORMAT CDirect3DTextureBase::GetFormat() {
    D3DSURFACE_DESC desc;
    return SUCCEEDED(GetLevelDesc(0, &desc)) ? desc.Format : D3DFMT_UNKNOWN;
}

// The call names the class because a virtual call in a destructor would not reach a derived class
// anyway.
CDirect3DTexture::~CDirect3DTexture() { CDirect3DTexture::Release(); }

// Gives up this wrapper's reference and returns how many others remain, or 0 when it held nothing.
// Wrappers that share the texture through Set keep it alive. The picture id and header describe
// the texture and go with it; the category stays.
ULONG CDirect3DTexture::Release() {
    if (!m_Texture)
        return 0;
    const ULONG count = m_Texture->Release();
    m_Texture = nullptr;
    m_PictureId = 0;
    m_Header = {};
    return count;
}

// On failure the caller's size is left untouched.
HRESULT CDirect3DTexture::GetSize(CSize& size, UINT level) {
    D3DSURFACE_DESC desc;
    const HRESULT result = GetLevelDesc(level, &desc);
    if (SUCCEEDED(result))
        size = CSize(int(desc.Width), int(desc.Height));
    return result;
}

// Reads the picture's description, creates a managed texture on the current device, copies what
// pixels it can and only then replaces the old texture. Pixels in a form that is not copied here
// do not make the load fail; the texture still gets its size and format.
HRESULT CDirect3DTexture::LoadFromMem(unsigned short category, const BYTE* data, int size, bool screen, bool keepAlpha,
                                      D3DFORMAT format) {
    displaylib::PictureInfo info;
    if (size <= 0 || !displaylib::ReadPictureInfo(data, size_t(size), info))
        return D3DXERR_INVALIDDATA;
    CMemoryDevice* device = displaylib::CurrentDevice();
    if (!device)
        return D3DERR_INVALIDCALL;
    const bool dds = size >= 4 && std::memcmp(data, "DDS ", 4) == 0;
    // A format asked for by the caller wins. Otherwise the picture's own is used, with its alpha
    // channel dropped when keepAlpha is false.
    if (format == D3DFMT_UNKNOWN)
        format = !keepAlpha && info.Format == D3DFMT_A8R8G8B8 ? D3DFMT_X8R8G8B8 : info.Format;
    // Pictures other than DDS files are placed on a texture of power-of-two sides.
    const UINT width = dds ? info.Width : NextPowerOfTwo(info.Width);
    const UINT height = dds ? info.Height : NextPowerOfTwo(info.Height);
    // A count of 0 asks Direct3D for the full chain of levels down to 1 by 1. Screen pictures are
    // drawn at their own size and get a single level.
    const UINT levels = screen ? 1 : (dds ? info.Levels : 0);
    IDirect3DTexture9* created = nullptr;
    const HRESULT result = device->CreateTexture(width, height, levels, 0, format, D3DPOOL_MANAGED, &created, nullptr);
    if (FAILED(result))
        return result;
    // The static cast relies on CMemoryDevice creating CMemoryTexture objects.
    auto* memory = static_cast<CMemoryTexture*>(created);
    memory->OriginalWidth = info.Width;
    memory->OriginalHeight = info.Height;
    // The levels that a DDS file holds in the texture's own format are copied.
    if (dds && format == info.Format) {
        // In a DDS file the levels follow the magic word and header directly, largest first, so
        // one running offset finds each of them.
        size_t offset = 4 + sizeof(DDS_HEADER);
        for (UINT level = 0; level < created->GetLevelCount(); ++level) {
            CPixelStore* store = memory->GetLevel(level);
            const size_t bytes = LevelBytes(format, store->Width(), store->Height());
            // A level of a format without a pixel size holds no bits to copy.
            if (bytes == 0 || !store->Bits())
                break;
            // A file that ends early stops the copy at the last whole level; the load still
            // succeeds with the levels copied so far.
            if (offset + bytes > size_t(size))
                break;
            // The level is copied in one run, which counts on the store keeping its rows without
            // padding, as the file does.
            std::memcpy(store->Bits(), data + offset, bytes);
            offset += bytes;
        }
    }
    // An uncompressed 32-bit TGA (a rendered golfer's picture) brings its pixels along; every
    // row is checked against the bytes present.
    if (!dds && format == D3DFMT_A8R8G8B8 && size >= 18 && data[1] == 0 && data[2] == 2 && data[16] == 32) {
        // Byte 0 is the length of an optional id field between the header and the pixels, which
        // has to be skipped.
        const size_t start = 18 + size_t(data[0]);
        const size_t row = size_t(info.Width) * 4;
        CPixelStore* store = memory->GetLevel(0);
        // All rows must be present or none is copied. A 2 by 2 picture without an id field needs
        // 18 + 16 = 34 bytes, so the 18-byte header that Load makes for a picture id stops here.
        if (store && store->Bits() && start + row * info.Height <= size_t(size) && store->Width() >= info.Width &&
            store->Height() >= info.Height) {
            const bool topDown = (data[17] & 0x20) != 0;
            for (UINT y = 0; y < info.Height; ++y) {
                // Without the top-down bit the file starts with the bottom row: in a picture 4
                // rows high, row 0 of the texture comes from row 3 of the file.
                const UINT from = topDown ? y : info.Height - 1 - y;
                // The texture's pitch can be larger than the file's row, since its width was
                // rounded up, so rows are copied one by one into the top left corner.
                std::memcpy(store->Bits() + size_t(y) * store->Pitch(), data + start + size_t(from) * row, row);
            }
        }
    }
    // The old texture is let go only now, so a load that fails earlier leaves the wrapper as it
    // was. This must also come before the header is set, because Release clears it.
    Release();
    m_Texture = created;
    m_Category = category;
    m_Header = displaylib::MakeDdsHeader(info.Width, info.Height, format, created->GetLevelCount());
    return D3D_OK;
}

// A file that cannot be opened gives D3DERR_NOTFOUND; other failures are passed on from
// LoadFromMem.
HRESULT CDirect3DTexture::LoadFromFile(unsigned short category, const std::string& path, TextureLoadStyle style,
                                       bool keepAlpha, D3DFORMAT format) {
    std::vector<BYTE> bytes;
    if (!ReadWholeFile(path, bytes))
        return D3DERR_NOTFOUND;
    const HRESULT result =
        LoadFromMem(category, bytes.data(), int(bytes.size()), style == TextureLoad_Screen, keepAlpha, format);
    // The path is kept on the resource and not in the wrapper, so it stays with the texture when
    // other wrappers share it.
    if (SUCCEEDED(result))
        if (auto* memory = dynamic_cast<CMemoryResource*>(m_Texture))
            memory->SourcePath = path;
    return result;
}

HRESULT CDirect3DTexture::GetSurfaceLevel(UINT level, CDirectDrawSurface& surface) {
    auto* wrapper = dynamic_cast<CDirectDrawSurface8*>(&surface);
    if (!wrapper || !m_Texture)
        return D3DERR_INVALIDCALL;
    // The wrapper is emptied first because its interface pointer is about to be overwritten, and a
    // surface still held there would never be released. The reference that GetSurfaceLevel adds
    // then belongs to the wrapper.
    wrapper->Release();
    return m_Texture->GetSurfaceLevel(level, static_cast<IDirect3DSurface9**>(*wrapper));
}

HRESULT CDirect3DTexture::Filter(int, int, int, int, float*, int, int) {
    return m_Texture ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT CDirect3DTexture::LoadEx(unsigned short category, const std::string& path, bool screen) {
    return LoadFromFile(category, path, screen ? TextureLoad_Screen : TextureLoad_MipMapped, true, D3DFMT_UNKNOWN);
}

HRESULT CDirect3DTexture::LoadBump(unsigned short category, const BYTE*) {
    if (!m_Texture)
        return D3DERR_INVALIDCALL;
    m_Category = category;
    return ChangeFormat(D3DFMT_V8U8, nullptr, false, nullptr);
}

HRESULT CDirect3DTexture::Clamp(DWORD addressMode) {
    m_Clamp = addressMode;
    return D3D_OK;
}

// Describes the level first, so a level that does not exist fails before anything is locked.
HRESULT CDirect3DTexture::Lock(D3DLOCKED_RECT& locked, D3DSURFACE_DESC& desc, UINT level) {
    if (!m_Texture)
        return D3DERR_INVALIDCALL;
    HRESULT result = m_Texture->GetLevelDesc(level, &desc);
    if (SUCCEEDED(result))
        result = m_Texture->LockRect(level, &locked, nullptr, 0);
    // Unlock takes no level and uses this one, so a level has to be unlocked before another is
    // locked. A failed lock leaves the remembered level alone.
    if (SUCCEEDED(result))
        m_LockedLevel = level;
    return result;
}

HRESULT CDirect3DTexture::Unlock() { return m_Texture ? m_Texture->UnlockRect(m_LockedLevel) : D3DERR_INVALIDCALL; }

// Converts level 0 texel by texel into a new texture of one level, so smaller levels are not
// carried over. The result goes to the target's 2D wrapper, or replaces this wrapper's own texture
// when there is no target.
HRESULT CDirect3DTexture::ChangeFormat(D3DFORMAT format, DWORD*, bool, CachableTextureC* target) {
    CPixelStore* source = TopLevel(m_Texture);
    CMemoryDevice* device = displaylib::CurrentDevice();
    CDirect3DTexture* destination = target ? static_cast<CDirect3DTexture*>(*target) : this;
    if (!source || !device || !destination)
        return D3DERR_INVALIDCALL;
    IDirect3DTexture9* created = nullptr;
    const HRESULT result =
        device->CreateTexture(source->Width(), source->Height(), 1, 0, format, D3DPOOL_MANAGED, &created, nullptr);
    if (FAILED(result))
        return result;
    CPixelStore* converted = TopLevel(created);
    for (UINT y = 0; y < source->Height(); ++y)
        for (UINT x = 0; x < source->Width(); ++x) {
            DWORD argb = 0;
            if (ReadTexel(*source, x, y, argb))
                WriteTexel(*converted, x, y, argb);
        }
    // These are copied before the Release below, because without a target the destination is this
    // wrapper and Release would clear them. For the same reason the conversion has to be finished
    // by now: the source level belongs to the texture being released.
    const DDS_HEADER header = m_Header;
    const DWORD pictureId = m_PictureId, category = m_Category;
    destination->Release();
    destination->m_Texture = created;
    destination->m_Header = header;
    destination->m_PictureId = pictureId;
    destination->m_Category = category;
    return D3D_OK;
}

// Copies level 0 only, between textures of equal size. Two wrappers sharing one texture are
// refused, as source and destination would be the same memory.
HRESULT CDirect3DTexture::CopyFromTexture(CDirect3DTexture* source, DWORD*) {
    CPixelStore* from = source ? TopLevel(source->m_Texture) : nullptr;
    CPixelStore* to = TopLevel(m_Texture);
    if (!from || !to || from == to || from->Width() != to->Width() || from->Height() != to->Height())
        return D3DERR_INVALIDCALL;
    // With equal formats the bits are copied whole, which is also the only way block formats get
    // through; the texel loop below cannot read them.
    if (from->Format() == to->Format()) {
        std::memcpy(to->Bits(), from->Bits(), LevelBytes(to->Format(), to->Width(), to->Height()));
        return D3D_OK;
    }
    for (UINT y = 0; y < from->Height(); ++y)
        for (UINT x = 0; x < from->Width(); ++x) {
            DWORD argb = 0;
            // Stops at the first texel that cannot be converted; the ones before it have already
            // been written.
            if (!ReadTexel(*from, x, y, argb) || !WriteTexel(*to, x, y, argb))
                return D3DERR_INVALIDCALL;
        }
    return D3D_OK;
}

// The caller's buffer must have room for one texel of the format asked for. Negative coordinates
// are refused before the conversion to unsigned, and ReadTexel checks the upper bounds.
HRESULT CDirect3DTexture::GetPixelAt(D3DFORMAT format, void* value, int x, int y) {
    CPixelStore* store = TopLevel(m_Texture);
    DWORD argb = 0;
    if (!store || !value || x < 0 || y < 0 || !ReadTexel(*store, UINT(x), UINT(y), argb))
        return D3DERR_INVALIDCALL;
    if (FormatBytesPerPixel(format) == 4) {
        std::memcpy(value, &argb, 4);
        return D3D_OK;
    }
    // The texel in another format: through a one-texel store of that format.
    CPixelStore one;
    // Opaque red, 0xFFFF0000, comes out of a R5G6B5 store as 0xF800.
    one.Init(1, 1, format);
    if (!WriteTexel(one, 0, 0, argb))
        return D3DERR_INVALIDCALL;
    std::memcpy(value, one.Bits(), FormatBytesPerPixel(format));
    return D3D_OK;
}

// Saves level 0. DDS keeps the texture's format and stored bits, so block formats work; TGA goes
// through ReadTexel and needs a format it can read. The whole picture is built in memory first, so
// a texel that fails leaves the file on disk untouched.
HRESULT CDirect3DTexture::SaveToFile(const char* fileName, D3DXIMAGE_FILEFORMAT format) {
    CPixelStore* store = TopLevel(m_Texture);
    if (!store || !fileName || !*fileName)
        return D3DERR_INVALIDCALL;
    std::vector<BYTE> bytes;
    if (format == D3DXIFF_DDS) {
        const DWORD magic = MAKEFOURCC('D', 'D', 'S', ' ');
        // The header announces one level because only level 0 follows it.
        const DDS_HEADER header = displaylib::MakeDdsHeader(store->Width(), store->Height(), store->Format(), 1);
        const BYTE* pixels = store->Bits();
        bytes.resize(4 + sizeof(DDS_HEADER));
        std::memcpy(bytes.data(), &magic, 4);
        std::memcpy(bytes.data() + 4, &header, sizeof(header));
        bytes.insert(bytes.end(), pixels, pixels + LevelBytes(store->Format(), store->Width(), store->Height()));
    } else if (format == D3DXIFF_TGA) {
        if (store->Width() > 0xFFFF || store->Height() > 0xFFFF)
            return D3DERR_INVALIDCALL;
        bytes = PictureHeader(store->Width(), store->Height());  // 32-bit, rows from the top
        for (UINT y = 0; y < store->Height(); ++y)
            for (UINT x = 0; x < store->Width(); ++x) {
                DWORD argb = 0;
                if (!ReadTexel(*store, x, y, argb))
                    return D3DERR_INVALIDCALL;
                // TGA stores blue first, then green, red and alpha: 0xFF102030 is written as 30 20
                // 10 FF.
                bytes.push_back(BYTE(argb));
                bytes.push_back(BYTE(argb >> 8));
                bytes.push_back(BYTE(argb >> 16));
                bytes.push_back(BYTE(argb >> 24));
            }
    } else {
        return E_NOTIMPL;
    }
    return WriteFileAtomically(fileName, bytes) ? D3D_OK : E_FAIL;
}

// Shares the other wrapper's texture by adding a reference; no pixels are copied, so a change made
// through one is seen through both. A null or empty other leaves this wrapper empty.
void CDirect3DTexture::Set(CDirect3DTexture* other) {
    // Setting a wrapper to itself must stop here, since Release would drop the very texture that
    // is to be shared.
    if (other == this)
        return;
    Release();
    if (!other || !other->m_Texture)
        return;
    other->m_Texture->AddRef();
    m_Texture = other->m_Texture;
    m_Category = other->m_Category;
    m_PictureId = other->m_PictureId;
    m_Header = other->m_Header;
}

CDirect3DCubeTexture::~CDirect3DCubeTexture() { CDirect3DCubeTexture::Release(); }

ULONG CDirect3DCubeTexture::Release() {
    if (!m_CubeTexture)
        return 0;
    const ULONG count = m_CubeTexture->Release();
    m_CubeTexture = nullptr;
    m_PictureId = 0;
    m_Header = {};
    return count;
}

HRESULT CDirect3DCubeTexture::GetSize(CSize& size, UINT level) {
    D3DSURFACE_DESC desc;
    const HRESULT result = GetLevelDesc(level, &desc);
    if (SUCCEEDED(result))
        size = CSize(int(desc.Width), int(desc.Height));
    return result;
}

HRESULT CDirect3DCubeTexture::LoadFromMem(unsigned short category, const BYTE* data, int size, bool screen,
                                          bool keepAlpha, D3DFORMAT format) {
    displaylib::PictureInfo info;
    if (size <= 0 || !displaylib::ReadPictureInfo(data, size_t(size), info))
        return D3DXERR_INVALIDDATA;
    CMemoryDevice* device = displaylib::CurrentDevice();
    if (!device)
        return D3DERR_INVALIDCALL;
    if (format == D3DFMT_UNKNOWN)
        format = !keepAlpha && info.Format == D3DFMT_A8R8G8B8 ? D3DFMT_X8R8G8B8 : info.Format;
    // Cube faces are square, so the longer side decides: a 300 by 200 picture gets an edge of 512.
    const UINT edge = NextPowerOfTwo(std::max(info.Width, info.Height));
    IDirect3DCubeTexture9* created = nullptr;
    const HRESULT result =
        device->CreateCubeTexture(edge, screen ? 1 : info.Levels, 0, format, D3DPOOL_MANAGED, &created, nullptr);
    if (FAILED(result))
        return result;
    Release();
    m_CubeTexture = created;
    m_Category = category;
    m_Header = displaylib::MakeDdsHeader(info.Width, info.Height, format, created->GetLevelCount());
    return D3D_OK;
}

HRESULT CDirect3DCubeTexture::LoadFromFile(unsigned short category, const std::string& path, TextureLoadStyle style,
                                           bool keepAlpha, D3DFORMAT format) {
    std::vector<BYTE> bytes;
    if (!ReadWholeFile(path, bytes))
        return D3DERR_NOTFOUND;
    const HRESULT result =
        LoadFromMem(category, bytes.data(), int(bytes.size()), style == TextureLoad_Screen, keepAlpha, format);
    if (SUCCEEDED(result))
        if (auto* memory = dynamic_cast<CMemoryResource*>(m_CubeTexture))
            memory->SourcePath = path;
    return result;
}

CachableTextureC::CachableTextureC() : CachableTextureC(TextureType_2D) {}

// Exactly one of the two wrappers is created, and the one left null tells the kind of the handle.
// A cache slot of -1 means that the handle is in no cache.
CachableTextureC::CachableTextureC(TextureType type)
    : m_Texture(type == TextureType_Cube ? nullptr : new CDirect3DTexture),
      m_CubeTexture(type == TextureType_Cube ? new CDirect3DCubeTexture : nullptr), m_CacheSlot(-1),
      m_UserData(nullptr) {}

// The handle owns its wrappers, and their destructors give up the texture references; deleting the
// null one does nothing.
CachableTextureC::~CachableTextureC() {
    delete m_Texture;
    delete m_CubeTexture;
}

// The pointers must be null before the assignment, which tests them to decide whether to create a
// wrapper or delete one.
CachableTextureC::CachableTextureC(const CachableTextureC& other)
    : m_Texture(nullptr), m_CubeTexture(nullptr), m_CacheSlot(-1), m_UserData(nullptr) {
    *this = other;
}

CachableTextureC& CachableTextureC::operator=(const CachableTextureC& other) {
    if (&other == this)
        return *this;
    // Each handle keeps its own wrappers; they hold the same textures.
    if (other.m_Texture) {
        if (!m_Texture)
            m_Texture = new CDirect3DTexture;
        m_Texture->Set(other.m_Texture);
    } else {
        delete m_Texture;
        m_Texture = nullptr;
    }
    if (other.m_CubeTexture) {
        if (!m_CubeTexture)
            m_CubeTexture = new CDirect3DCubeTexture;
        // The conversion operator below hands out the address of the wrapper's pointer, so the old
        // cube must be released before it is overwritten. AddRef gives this handle a reference of
        // its own.
        m_CubeTexture->Release();
        if (IDirect3DCubeTexture9* cube = other.m_CubeTexture->GetInterface()) {
            cube->AddRef();
            *static_cast<IDirect3DCubeTexture9**>(*m_CubeTexture) = cube;
        }
    } else {
        delete m_CubeTexture;
        m_CubeTexture = nullptr;
    }
    // A copy carries the slot number of the original, but the cache still owns only the original.
    m_CacheSlot = other.m_CacheSlot;
    m_UserData = other.m_UserData;
    return *this;
}

// Writes four corners as x, y pairs in the order bottom left, top left, bottom right, top right,
// which suits a triangle strip. Each array needs room for 8 floats, and either may be null. On a
// 256 by 256 texture the rectangle 0, 0, 128, 64 gives texture coordinates from 0 to 0.5 across
// and 0 to 0.25 down.
void CachableTextureC::GetFastBltQuadsFromRect(float left, float top, float right, float bottom, float* textureQuad,
                                               float* screenQuad) const {
    CSize size(0, 0);
    // Without a usable 2D texture the size becomes 1 by 1, so the coordinates pass through
    // unscaled and nothing is divided by zero.
    if (!m_Texture || FAILED(m_Texture->GetSize(size, 0)) || size.cx <= 0 || size.cy <= 0)
        size = CSize(1, 1);
    const float w = float(size.cx), h = float(size.cy);
    if (textureQuad) {
        const float quad[8] = {left / w, bottom / h, left / w, top / h, right / w, bottom / h, right / w, top / h};
        std::memcpy(textureQuad, quad, sizeof(quad));
    }
    if (screenQuad) {
        const float quad[8] = {left, bottom, left, top, right, bottom, right, top};
        std::memcpy(screenQuad, quad, sizeof(quad));
    }
}

TextureCacheC::TextureCacheC() = default;

// The cache owns its handles, so callers must not delete them or use them after it is gone.
TextureCacheC::~TextureCacheC() {
    for (auto& entry : m_Textures)
        delete entry.second;
}

// Each pair of picture id and module has one handle, so the same id in two modules stays apart.
// The result is never null: a picture that fails to load yields an empty handle, and the next
// request tries it again.
CachableTextureC* TextureCacheC::GetTexture(DWORD pictureId, HINSTANCE module, int) {
    // The lookup inserts a null entry when the key is new, and the reference lets the code below
    // fill it in place.
    CachableTextureC*& handle = m_Textures[{pictureId, module}];
    if (!handle) {
        handle = new CachableTextureC(TextureType_2D);
        // The new entry is already counted, hence the - 1: the first handle gets slot 0.
        handle->SetCacheSlot(static_cast<int>(m_Textures.size()) - 1);
    }
    if (handle->IsNull()) {
        // Load has no parameter for the module, so it reaches PictureSize through this global. It
        // is cleared afterwards so that loads outside the cache see no module. Nothing guards it,
        // so two threads must not load at once.
        g_LoadingModule = module;
        (*handle)->Load(0, static_cast<int>(pictureId), TextureLoad_Screen);
        g_LoadingModule = nullptr;
    }
    return handle;
}

int TextureCacheC::GetCount() const { return static_cast<int>(m_Textures.size()); }

namespace {
TextureCacheC* g_TextureCache = nullptr;
} // namespace

// Creates the cache on first use and returns the same one until DeleteTextureCache; a call after
// that starts an empty cache.
TextureCacheC* GetTextureCache() {
    if (!g_TextureCache)
        g_TextureCache = new TextureCacheC;
    return g_TextureCache;
}

// Deletes the handles too, so pointers got from GetTexture earlier are no longer valid. Clearing
// the pointer makes a second call harmless.
void DeleteTextureCache() {
    delete g_TextureCache;
    g_TextureCache = nullptr;
}
