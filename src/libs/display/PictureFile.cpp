// Reading the size and format of picture files from their headers, and file paths.
#include <cstring>

#include "libs/display/DisplayInternal.h"
#include "platform/Files.h"

namespace displaylib {

namespace {

// Tells what picture a block of bytes holds from its header alone, without decoding pixels.
// ReadPictureInfo clears the result, then offers the same bytes to the DDS, PNG, BMP and TGA
// readers in that order and stops at the first that accepts. A reader checks the byte count before
// it touches a field, but may have written part of the result when it refuses, so the result
// counts only on true. DdsFormat and MakeDdsHeader map between DDS pixel descriptions and Direct3D
// formats in the two directions.
constexpr DWORD kDdsMagic = MAKEFOURCC('D', 'D', 'S', ' ');
constexpr DWORD kDdpfAlphaPixels = 0x1;
constexpr DWORD kDdpfAlpha = 0x2;
constexpr DWORD kDdpfFourCC = 0x4;
constexpr DWORD kDdpfRgb = 0x40;
constexpr DWORD kDdpfLuminance = 0x20000;
constexpr DWORD kDdsdMipMapCount = 0x20000;

// Assembled byte by byte, so the pointer needs no alignment and the host's byte order does not
// matter; bytes 0x01 0x02 0x00 0x00 give 513.
DWORD Read32(const BYTE* p) { return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24); }
WORD Read16(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }
DWORD Read32BigEndian(const BYTE* p) { return (DWORD(p[0]) << 24) | (DWORD(p[1]) << 16) | (DWORD(p[2]) << 8) | p[3]; }

bool ReadDds(const BYTE* data, size_t size, PictureInfo& info) {
    if (size < 4 + sizeof(DDS_HEADER) || Read32(data) != kDdsMagic)
        return false;
    DDS_HEADER header;
    // Copied out because nothing promises that data + 4 is aligned for a DDS_HEADER.
    std::memcpy(&header, data + 4, sizeof(header));
    if (header.dwSize != sizeof(DDS_HEADER) || header.dwWidth == 0 || header.dwHeight == 0)
        return false;
    info.Width = header.dwWidth;
    info.Height = header.dwHeight;
    info.Format = DdsFormat(header);
    // A level count is taken only when its flag is set and it is not zero; otherwise the picture
    // counts as having one level.
    info.Levels = (header.dwFlags & kDdsdMipMapCount) && header.dwMipMapCount ? header.dwMipMapCount : 1;
    return info.Format != D3DFMT_UNKNOWN;
}

bool ReadPng(const BYTE* data, size_t size, PictureInfo& info) {
    static const BYTE kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 24 bytes cover the signature (8), the first chunk's length and name (4 + 4), and the
    // width and height (4 + 4).
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    info.Width = Read32BigEndian(data + 16);
    info.Height = Read32BigEndian(data + 20);
    info.Format = D3DFMT_A8R8G8B8;
    return info.Width > 0 && info.Height > 0;
}

bool ReadBmp(const BYTE* data, size_t size, PictureInfo& info) {
    if (size < 30 || data[0] != 'B' || data[1] != 'M')
        return false;
    const LONG width = static_cast<LONG>(Read32(data + 18));
    const LONG height = static_cast<LONG>(Read32(data + 22));
    const WORD bits = Read16(data + 28);
    // A negative height marks rows stored top to bottom, so -480 is reported as 480. The lowest
    // LONG is refused because it has no positive counterpart to negate to.
    if (width <= 0 || height == 0 || height == LONG(0x80000000u))
        return false;
    info.Width = static_cast<UINT>(width);
    info.Height = static_cast<UINT>(height < 0 ? -height : height);
    info.Format = bits == 32 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    return true;
}

// TGA files have no magic word: the header must be plausible throughout.
bool ReadTga(const BYTE* data, size_t size, PictureInfo& info) {
    if (size < 18)
        return false;
    const BYTE colorMapType = data[1], imageType = data[2], bits = data[16];
    const bool knownType = imageType == 1 || imageType == 2 || imageType == 3 || imageType == 9 || imageType == 10 ||
                           imageType == 11;
    if (colorMapType > 1 || !knownType || (bits != 8 && bits != 15 && bits != 16 && bits != 24 && bits != 32))
        return false;
    info.Width = Read16(data + 12);
    info.Height = Read16(data + 14);
    // 15 and 16 bits share A1R5G5B5; the depth check above lets no other value reach that last
    // case.
    info.Format = bits == 32 ? D3DFMT_A8R8G8B8 : bits == 8 ? D3DFMT_L8 : bits == 24 ? D3DFMT_X8R8G8B8 : D3DFMT_A1R5G5B5;
    return info.Width > 0 && info.Height > 0;
}

} // namespace

std::string NativePath(const std::string& path) {
    std::string native;
    if (!platform::ToNativePath(path.c_str(), native))
        return {};
    return native;
}

D3DFORMAT DdsFormat(const DDS_HEADER& header) {
    const DDS_PIXELFORMAT& pf = header.ddspf;
    if (pf.dwFlags & kDdpfFourCC) {
        switch (pf.dwFourCC) {
        case D3DFMT_DXT1:
        case D3DFMT_DXT2:
        case D3DFMT_DXT3:
        case D3DFMT_DXT4:
        case D3DFMT_DXT5:
            return static_cast<D3DFORMAT>(pf.dwFourCC);
        // A code with a non-zero byte after the first is 256 or more, so it can't be taken for a
        // small number. Small numbers pass without a check that they name a format.
        default:
            // Newer headers store the Direct3D format number itself.
            return pf.dwFourCC < 256 ? static_cast<D3DFORMAT>(pf.dwFourCC) : D3DFMT_UNKNOWN;
        }
    }
    const bool alpha = (pf.dwFlags & kDdpfAlphaPixels) != 0;
    if (pf.dwFlags & kDdpfRgb) {
        switch (pf.dwRGBBitCount) {
        case 32:
            return alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
        case 24:
            return D3DFMT_R8G8B8;
        case 16:
            // At 16 bits the red mask alone tells the layouts apart: 0xF800 is five bits at the
            // top, 0x0F00 is four bits below the top nibble, and anything else is taken as 5-5-5.
            if (pf.dwRBitMask == 0xF800)
                return D3DFMT_R5G6B5;
            if (pf.dwRBitMask == 0x0F00)
                return alpha ? D3DFMT_A4R4G4B4 : D3DFMT_X4R4G4B4;
            return alpha ? D3DFMT_A1R5G5B5 : D3DFMT_X1R5G5B5;
        default:
            return D3DFMT_UNKNOWN;
        }
    }
    if (pf.dwFlags & kDdpfLuminance)
        return pf.dwRGBBitCount == 16 ? (alpha ? D3DFMT_A8L8 : D3DFMT_L16) : D3DFMT_L8;
    if (pf.dwFlags & kDdpfAlpha)
        return D3DFMT_A8;
    return D3DFMT_UNKNOWN;
}

DDS_HEADER MakeDdsHeader(UINT width, UINT height, D3DFORMAT format, UINT levels) {
    DDS_HEADER header = {};
    header.dwSize = sizeof(DDS_HEADER);
    header.dwFlags = 0x1 | 0x2 | 0x4 | 0x1000 | (levels > 1 ? kDdsdMipMapCount : 0);
    header.dwWidth = width;
    header.dwHeight = height;
    header.dwMipMapCount = levels;
    header.dwCaps = 0x1000;
    DDS_PIXELFORMAT& pf = header.ddspf;
    pf.dwSize = sizeof(DDS_PIXELFORMAT);
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        pf.dwFlags = kDdpfRgb | (format == D3DFMT_A8R8G8B8 ? kDdpfAlphaPixels : 0);
        pf.dwRGBBitCount = 32;
        pf.dwRBitMask = 0x00FF0000;
        pf.dwGBitMask = 0x0000FF00;
        pf.dwBBitMask = 0x000000FF;
        pf.dwABitMask = format == D3DFMT_A8R8G8B8 ? 0xFF000000 : 0;
        break;
    case D3DFMT_R5G6B5:
        pf.dwFlags = kDdpfRgb;
        pf.dwRGBBitCount = 16;
        pf.dwRBitMask = 0xF800;
        pf.dwGBitMask = 0x07E0;
        pf.dwBBitMask = 0x001F;
        break;
    default:
        // Every other format is named by its number, as newer headers do.
        pf.dwFlags = kDdpfFourCC;
        // DXT formats equal their four-character codes and match DdsFormat's first cases; a format
        // numbered below 256 comes back through its default case.
        pf.dwFourCC = format;
        break;
    }
    return header;
}

bool ReadPictureInfo(const BYTE* data, size_t size, PictureInfo& info) {
    if (!data)
        return false;
    info = PictureInfo();
    return ReadDds(data, size, info) || ReadPng(data, size, info) || ReadBmp(data, size, info) ||
           ReadTga(data, size, info);
}

} // namespace displaylib
