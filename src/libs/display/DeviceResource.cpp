// Device resources: every live one is listed so that the display can tell them of the device's
// life; the sample-framework fonts.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "libs/display/DisplayInternal.h"
#include "platform/Strings.h"

namespace {

// Keeps a process-wide list of the live device resources, which the display walks when it creates,
// resets or releases its device. Constructors add an entry and the destructor removes it, so the
// list needs no upkeep from elsewhere. The Serial beside each pointer tells apart two resources
// that lived at the same address. CD3DFont shows the stages of a resource's life:
// InitDeviceObjects makes the texture, RestoreDeviceObjects the vertex buffer,
// InvalidateDeviceObjects drops the buffer and DeleteDeviceObjects the texture.
struct Listed {
    CDeviceResource* Resource;
    std::uint64_t Serial;
};

// The list is made on first use, so a resource with static storage in another source file can
// register during start-up, whatever the order of initialisation.
std::vector<Listed>& Resources() {
    static std::vector<Listed> resources;
    return resources;
}

std::uint64_t g_NextResourceSerial = 1;

void Add(CDeviceResource* resource) { Resources().push_back({resource, g_NextResourceSerial++}); }

} // namespace

namespace displaylib {

void ForEachDeviceResource(const boost::function<void(CDeviceResource*)>& f) {
    // The callback may create or destroy resources, so the walk runs over a copy. Resources added
    // meanwhile are not visited in this walk.
    const std::vector<Listed> snapshot = Resources();
    for (const Listed& entry : snapshot) {
        const auto& live = Resources();
        // Both fields must match. If the resource with serial 5 is destroyed by an earlier
        // callback and a new one takes its address with serial 9, the address matches but the
        // serial does not, and the entry is skipped.
        const bool alive = std::any_of(live.begin(), live.end(), [&](const Listed& other) {
            return other.Resource == entry.Resource && other.Serial == entry.Serial;
        });
        if (alive)
            f(entry.Resource);
    }
}

} // namespace displaylib

CDeviceResource::CDeviceResource() { Add(this); }

// A copy is a resource in its own right and needs its own entry, under its own address and serial.
CDeviceResource::CDeviceResource(const CDeviceResource&) { Add(this); }

CDeviceResource::~CDeviceResource() {
    auto& resources = Resources();
    resources.erase(std::remove_if(resources.begin(), resources.end(),
                                   [this](const Listed& entry) { return entry.Resource == this; }),
                    resources.end());
}

int CDeviceResource::GetResourceCount() { return static_cast<int>(Resources().size()); }

HRESULT CDeviceResource::D3DXCreateTexture(UINT width, UINT height, CachableTextureC*& texture, UINT levels,
                                           DWORD usage, D3DFORMAT format, D3DPOOL pool) {
    if (!gpRenderer)
        return D3DERR_INVALIDCALL;
    return gpRenderer->D3DXCreateTexture(width, height, texture, levels, usage, format, pool);
}

HRESULT CDeviceResource::CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format,
                                                   D3DMULTISAMPLE_TYPE multiSample, CDirectDrawSurface& surface,
                                                   bool discard) {
    if (!gpRenderer)
        return D3DERR_INVALIDCALL;
    return gpRenderer->CreateDepthStencilSurface(width, height, format, multiSample, surface, discard);
}

namespace {
constexpr DWORD kFontTextureSize = 256;
constexpr UINT kFontVertexBytes = 50 * 6 * 28;
constexpr unsigned short kFontFvf = 0x1C4;  // position with w, colour, one texture coordinate
} // namespace

CD3DFont::CD3DFont(const char* fontName, DWORD height, DWORD flags)
    : m_FontName{}, m_Height(height), m_Flags(flags), m_TextureWidth(kFontTextureSize),
      m_TextureHeight(kFontTextureSize), m_TextScale(1.0f), m_Spacing(0), m_Texture(nullptr), m_VertexBuffer(nullptr),
      m_TexCoords{}, m_Renderer(nullptr), m_Reserved(0) {
    CopyToBuffer(m_FontName, sizeof(m_FontName), fontName ? fontName : "");
    // The glyphs of characters 32 to 255 on a grid of 16 by 14 cells.
    for (int i = 0; i < 224; ++i) {
        // Index 33 is character 65: column 33 % 16 = 1 and row 33 / 16 = 2, so the cell runs from
        // u 0.0625 to 0.125 and from v 2/14 to 3/14. The row must come from an integer division,
        // or the cells of one row would drift downwards.
        const float u = float(i % 16) / 16.0f, v = float(i / 16) / 14.0f;
        m_TexCoords[i][0] = u;
        m_TexCoords[i][1] = v;
        m_TexCoords[i][2] = u + 1.0f / 16.0f;
        m_TexCoords[i][3] = v + 1.0f / 14.0f;
    }
}

CD3DFont::~CD3DFont() {
    CD3DFont::InvalidateDeviceObjects();
    CD3DFont::DeleteDeviceObjects();
}

HRESULT CD3DFont::InitDeviceObjects(Render3D* renderer) {
    // Stored even when null, so that RestoreDeviceObjects then refuses as well.
    m_Renderer = renderer;
    if (!renderer)
        return D3DERR_INVALIDCALL;
    delete m_Texture;
    m_Texture = nullptr;
    return renderer->D3DXCreateTextureManaged(m_TextureWidth, m_TextureHeight, m_Texture, 1, 0, D3DFMT_A4R4G4B4);
}

HRESULT CD3DFont::RestoreDeviceObjects() {
    if (!m_Renderer)
        return D3DERR_INVALIDCALL;
    if (m_VertexBuffer)
        return S_OK;
    m_VertexBuffer = new CVertexBuffer8;
    const HRESULT result = m_Renderer->CreateVertexBuffer(kFontFvf, kFontVertexBytes,
                                                          D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, *m_VertexBuffer, 0,
                                                          D3DPOOL_DEFAULT);
    // The wrapper must not outlive a failed creation: the test above takes a non-null pointer for
    // a working buffer, and a later call would return S_OK without one.
    if (FAILED(result)) {
        delete m_VertexBuffer;
        m_VertexBuffer = nullptr;
    }
    return result;
}

// Only the default-pool buffer has to go before a device reset; the texture stays until
// DeleteDeviceObjects.
HRESULT CD3DFont::InvalidateDeviceObjects() {
    delete m_VertexBuffer;
    m_VertexBuffer = nullptr;
    return S_OK;
}

HRESULT CD3DFont::DeleteDeviceObjects() {
    delete m_Texture;
    m_Texture = nullptr;
    m_Renderer = nullptr;
    return S_OK;
}

CD3DText::CD3DText(const char* fontName, DWORD height, DWORD flags)
    : m_Font(new CD3DFont(fontName, height, flags)), m_VertexBuffer(nullptr), m_Color(0xFFFFFFFF), m_X(0), m_Y(0),
      m_Width(0), m_Height(height), m_Flags(flags), m_Scale(1.0f), m_TextLength(0), m_Reserved1{}, m_Dirty(1),
      m_Reserved2{} {}

CD3DText::~CD3DText() {
    CD3DText::InvalidateDeviceObjects();
    delete m_Font;
}

// Takes the global renderer at each call, where CD3DFont uses the one stored by InitDeviceObjects.
HRESULT CD3DText::RestoreDeviceObjects() {
    if (!gpRenderer)
        return D3DERR_INVALIDCALL;
    if (m_VertexBuffer)
        return S_OK;
    m_VertexBuffer = new CVertexBuffer8;
    const HRESULT result = gpRenderer->CreateVertexBuffer(kFontFvf, kFontVertexBytes,
                                                          D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, *m_VertexBuffer, 0,
                                                          D3DPOOL_DEFAULT);
    if (FAILED(result)) {
        delete m_VertexBuffer;
        m_VertexBuffer = nullptr;
    }
    m_Dirty = 1;
    return result;
}

HRESULT CD3DText::InvalidateDeviceObjects() {
    delete m_VertexBuffer;
    m_VertexBuffer = nullptr;
    return S_OK;
}

HRESULT CD3DText::DeleteDeviceObjects() {
    InvalidateDeviceObjects();
    return S_OK;
}
