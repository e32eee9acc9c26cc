// The golfer's portrait picture: a plain figure drawn from the body's model, written as an
// uncompressed 32-bit TGA into the career golfer's folder.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "libs/engine/PlayerAccess.h"
#include "interfaces/Body.h"
#include "platform/Files.h"

namespace {

struct PortraitColour {
    BYTE B, G, R, A;
};

// Colours of the figure from the body's model: shirt, trousers, skin.
PortraitColour ModelColour(int model, int part) {
    const unsigned seed = static_cast<unsigned>(model) * 2654435761u + static_cast<unsigned>(part) * 40503u;
    switch (part) {
    case 0: return {static_cast<BYTE>(60 + seed % 160), static_cast<BYTE>(60 + (seed >> 8) % 160),
                    static_cast<BYTE>(60 + (seed >> 16) % 160), 255};
    case 1: return {static_cast<BYTE>(30 + seed % 60), static_cast<BYTE>(30 + (seed >> 8) % 60),
                    static_cast<BYTE>(30 + (seed >> 16) % 60), 255};
    default: return {150, 180, 225, 255};
    }
}

// Inside the career golfers' folder: the resolved path lies below it and names a file.
bool PortraitPathAllowed(const char* path) {
    std::string target, folder;
    if (!path || !platform::ToNativePath(path, target) || !platform::ToNativePath(engine::PlayersFolder().c_str(), folder))
        return false;
    folder += '/';
    return target.size() > folder.size() && target.compare(0, folder.size(), folder) == 0 && target.back() != '/';
}

} // namespace

bool RenderGolferToTexture(BodyC* body, const char* path, int width, int height, float scale, bool transparent, bool,
                           bool, int) {
    if (!body || width < 1 || height < 1 || width > 2048 || height > 2048 || !PortraitPathAllowed(path))
        return false;
    if (!std::isfinite(scale) || scale <= 0.0f)
        scale = 1.0f;
    const PortraitColour clear = transparent ? PortraitColour{0, 0, 0, 0} : PortraitColour{40, 60, 30, 255};
    std::vector<PortraitColour> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), clear);
    auto fill = [&](float left, float top, float right, float bottom, PortraitColour colour) {
        const int x0 = std::max(0, static_cast<int>(left * width)), x1 = std::min(width, static_cast<int>(right * width));
        const int y0 = std::max(0, static_cast<int>(top * height));
        const int y1 = std::min(height, static_cast<int>(bottom * height));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                pixels[static_cast<std::size_t>(y) * width + x] = colour; // row 0 at the top
    };
    const float s = std::min(scale, 1.0f);
    const float cx = 0.5f, half = 0.12f * s;
    const int model = body->GetModelId();
    fill(cx - half * 0.45f, 0.08f, cx + half * 0.45f, 0.22f, ModelColour(model, 2));      // head
    fill(cx - half, 0.22f, cx + half, 0.55f, ModelColour(model, 0));                      // shirt
    fill(cx - half * 1.5f, 0.24f, cx - half, 0.48f, ModelColour(model, 0));               // arms
    fill(cx + half, 0.24f, cx + half * 1.5f, 0.48f, ModelColour(model, 0));
    fill(cx - half * 0.9f, 0.55f, cx - half * 0.1f, 0.92f, ModelColour(model, 1));        // legs
    fill(cx + half * 0.1f, 0.55f, cx + half * 0.9f, 0.92f, ModelColour(model, 1));

    // An 18-byte header, then the rows from the top (descriptor bit 5), 8 bits of alpha.
    std::string file(18, '\0');
    file[2] = 2; // uncompressed true colour
    file[12] = static_cast<char>(width & 0xFF);
    file[13] = static_cast<char>(width >> 8);
    file[14] = static_cast<char>(height & 0xFF);
    file[15] = static_cast<char>(height >> 8);
    file[16] = 32;
    file[17] = 0x28;
    file.append(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(PortraitColour));
    return platform::WriteFileAtomic(path, file);
}
