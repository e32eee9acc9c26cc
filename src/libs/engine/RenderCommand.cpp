/*
 * Serves the overhead view: its texture, the conversion between picture and course coordinates,
 * and the spot the overhead camera looks at. Nearly every request first calls OverheadCurrent,
 * which rebuilds the map when the game, hole or pin has changed, and the texture is filled later,
 * when it is asked for. Map, texture and look live in one shared state, so all RenderCommand
 * objects see the same ones; only the picture scale belongs to each object.
 */
#include "interfaces/RenderCommand.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "interfaces/Course.h"
#include "interfaces/GameManager.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Texture.h"
#include "libs/engine/GolfGame.h"
#include "libs/engine/OverheadMap.h"

// The overhead renderer: one picture of the current game's current hole, drawn through the
// engine's one drawing of a hole and kept until the hole (or its pin) changes.

namespace {

// Game, Layout, HoleNumber and Pin record what Map was built for and are compared to decide on a
// rebuild. The raw pointers are borrowed. TextureCurrent is false while Map holds a newer picture
// than Texture, and Look counts only while Looking is true.
struct OverheadState {
    engine::COverheadMap Map;
    const CGolfGame* Game = nullptr;
    const CCourseHole* Layout = nullptr;
    int HoleNumber = -1;
    APosition Pin;
    CCourse* Course = nullptr;
    std::unique_ptr<CachableTextureC> Texture;
    bool TextureCurrent = false;
    bool Looking = false;
    APosition Look;
};

OverheadState& Overhead() {
    static OverheadState state;
    return state;
}

CGolfGame* OverheadGame() {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CGameManager* games = kernel ? kernel->GameManager() : nullptr;
    return games ? games->GetGame(games->GetCurrentGameId()) : nullptr;
}

// Brings the picture up to the current hole; false without one.
bool OverheadCurrent() {
    OverheadState& state = Overhead();
    CGolfGame* game = OverheadGame();
    const CCourseHole* layout = game && game->IsStarted() && game->Course() ? game->GetLayout(game->GetHoleNumber())
                                                                            : nullptr;
    // With no hole in play the look is dropped, but the map and texture stay and are reused if the
    // same hole comes back.
    if (!layout) {
        state.Looking = false;
        return false;
    }
    const APosition pin = game->PinPosition();
    // Refreshed before the early return, so height lookups use the game's present course even when
    // the picture is kept.
    state.Course = game->Course();
    // The pin's height is not compared, so a change in y alone does not cause a redraw.
    if (state.Map.IsBuilt() && state.Game == game && state.Layout == layout && state.HoleNumber == game->GetHoleNumber() &&
        state.Pin.x == pin.x && state.Pin.z == pin.z)
        return true;
    state.Game = game;
    state.Layout = layout;
    state.HoleNumber = game->GetHoleNumber();
    state.Pin = pin;
    // The look was chosen on the former picture, so it ends with it.
    state.Looking = false;
    state.Map.Build(*layout, pin);
    state.TextureCurrent = false;
    return true;
}

// The picture as an A8R8G8B8 texture of the display; the handle stays the same across holes.
CachableTextureC* OverheadTexture() {
    OverheadState& state = Overhead();
    if (!OverheadCurrent())
        return nullptr;
    if (!state.Texture)
        state.Texture = std::make_unique<CachableTextureC>();
    CDirect3DTexture* texture = *state.Texture;
    if (!texture)
        return nullptr;
    // Filled again when the map was rebuilt, and also when the texture has lost its device
    // interface though the picture is the same.
    if (!state.TextureCurrent || !texture->GetInterface()) {
        DDS_HEADER header = {};
        header.dwSize = sizeof(DDS_HEADER);
        header.dwFlags = 0x1 | 0x2 | 0x4 | 0x1000;
        header.dwWidth = header.dwHeight = engine::OverheadTexels;
        header.dwMipMapCount = 1;
        header.dwCaps = 0x1000;
        header.ddspf.dwSize = sizeof(DDS_PIXELFORMAT);
        header.ddspf.dwFlags = 0x40 | 0x1; // RGB with alpha
        header.ddspf.dwRGBBitCount = 32;
        header.ddspf.dwRBitMask = 0x00FF0000;
        header.ddspf.dwGBitMask = 0x0000FF00;
        header.ddspf.dwBBitMask = 0x000000FF;
        header.ddspf.dwABitMask = 0xFF000000;
        const std::vector<DWORD>& pixels = state.Map.Pixels();
        std::vector<BYTE> bytes(pixels.size() * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const DWORD argb = pixels[i];
            // Bytes go out lowest first to fit the masks above: 0xFF102030 is stored as 30 20 10
            // FF. Shifting keeps this independent of the machine's byte order.
            bytes[i * 4] = BYTE(argb);
            bytes[i * 4 + 1] = BYTE(argb >> 8);
            bytes[i * 4 + 2] = BYTE(argb >> 16);
            bytes[i * 4 + 3] = BYTE(argb >> 24);
        }
        // TextureCurrent is raised only after a successful load, so a failure is tried again on
        // the next request.
        if (FAILED(texture->Load(7, header, bytes.data(), int(bytes.size()), true)))
            return nullptr;
        state.TextureCurrent = true;
    }
    return state.Texture.get();
}

int OverheadScaledColumn(int column, float scale) {
    // Tested before the cast, as converting an infinite or NaN float to int is undefined.
    const float value = float(column) * scale;
    return std::isfinite(value) ? static_cast<int>(value) : 0;
}

} // namespace

namespace engine {

bool GetOverheadLook(APosition& target) {
    OverheadState& state = Overhead();
    // Looking is tested again because OverheadCurrent clears it when the hole or pin has changed.
    if (!state.Looking || !OverheadCurrent() || !state.Looking)
        return false;
    target = state.Look;
    return true;
}

} // namespace engine

RenderCommand::RenderCommand() {}
RenderCommand::~RenderCommand() {}

void RenderCommand::SetPictureScale(float scaleX, float scaleY) {
    // Zero, negative and non-finite scales fall back to 1, which keeps the column results usable.
    m_PictureScaleX = std::isfinite(scaleX) && scaleX > 0.0f ? scaleX : 1.0f;
    m_PictureScaleY = std::isfinite(scaleY) && scaleY > 0.0f ? scaleY : 1.0f;
}

void RenderCommand::GetXYCoordinate(APosition world, float scaleX, float scaleY, int& x, int& y) {
    x = 0;
    y = 0;
    float tx = 0.0f, ty = 0.0f;
    if (!OverheadCurrent() || !Overhead().Map.ToTexel(world.x, world.z, tx, ty))
        return;
    const float px = tx * scaleX, py = ty * scaleY;
    // The limit of a million keeps the casts below within int. Floor, not truncation, keeps points
    // left of or above the picture outside it: -0.5 becomes -1, while 15.9 becomes 15.
    if (std::isfinite(px) && std::isfinite(py) && std::fabs(px) < 1.0e6f && std::fabs(py) < 1.0e6f) {
        x = static_cast<int>(std::floor(px));
        y = static_cast<int>(std::floor(py));
    }
}

void RenderCommand::GetWorldCoordinate(int x, int y, APosition& world) {
    world = APosition();
    if (!OverheadCurrent())
        return;
    OverheadState& state = Overhead();
    float wx = 0.0f, wz = 0.0f;
    // The coordinates go to the map as texels, without the picture scale.
    state.Map.ToWorld(x, y, wx, wz);
    float height = state.Course ? state.Course->GetTerrainHeight(wx, wz, 0, static_cast<FlagOp>(0), 0, nullptr, nullptr)
                                : 0.0f;
    // The point is still given when the terrain has no height there, at height 0.
    if (!std::isfinite(height))
        height = 0.0f;
    world = APosition(wx, height, wz);
}

CachableTextureC* RenderCommand::GetTexture() { return OverheadTexture(); }

APosition RenderCommand::SetCamera(int x, int y, int) {
    APosition world;
    GetWorldCoordinate(x, y, world);
    // The look is set after GetWorldCoordinate, whose own update may just have dropped the former
    // look. Without a hole nothing is stored and the default position is returned.
    if (OverheadCurrent()) {
        Overhead().Looking = true;
        Overhead().Look = world;
    }
    return world;
}

void RenderCommand::ResetCamera() { Overhead().Looking = false; }

int RenderCommand::GetOverheadLeftBuffer() {
    return OverheadCurrent() ? OverheadScaledColumn(Overhead().Map.LeftColumn(), m_PictureScaleX) : 0;
}

int RenderCommand::GetOverheadRightBuffer() {
    return OverheadCurrent() ? OverheadScaledColumn(Overhead().Map.RightColumn(), m_PictureScaleX) : 0;
}

// The picture is drawn straight into its texture: there is no separate target to give back.
LONG RenderCommand::ReleaseOverheadRenderTarget() { return 0; }
