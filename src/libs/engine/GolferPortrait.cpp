// The golfer's portrait picture: the body as it stands, drawn from the fixed camera of the golfer
// views, written as an uncompressed 32-bit TGA into the career golfer's folder.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "interfaces/Body.h"
#include "libs/engine/GolferDraw.h"
#include "libs/engine/PlayerAccess.h"
#include "platform/DrawList.h"
#include "platform/Files.h"

namespace {

// The fields stand in the order in which a 32-bit TGA stores a pixel, blue first and alpha last,
// so the array of pixels can be appended to the file byte for byte. Reordering them would swap
// colours in the picture.
struct PortraitColour {
    BYTE B, G, R, A;
};

// Fills the triangles of the items into the pixels in their order (they come far to near).
void FillPortraitTriangles(const std::vector<platform::DrawItem>& items, int width, int height,
                           std::vector<PortraitColour>& pixels) {
    // No depth is kept: a later triangle simply overwrites the pixels of an earlier one, so
    // neither the items nor their triangles may be reordered.
    for (const platform::DrawItem& item : items) {
        if (item.Kind != platform::DrawItemKind::Triangles)
            continue;
        // Corners come in threes; a remainder is dropped, so of seven corners the first six are
        // used.
        for (std::size_t t = 0; t + 2 < item.Vertices.size(); t += 3) {
            const platform::DrawVertex* v = &item.Vertices[t];
            if (!platform::IsDrawableTriangle(v))
                continue;
            // Twice the signed area, which is also the sum of the three weights below. A triangle
            // with next to none has no inside and is skipped.
            const float area = (v[1].X - v[0].X) * (v[2].Y - v[0].Y) - (v[2].X - v[0].X) * (v[1].Y - v[0].Y);
            if (std::fabs(area) < 1e-6f)
                continue;
            // The box around the triangle is cut to the picture, which keeps the pixel index below
            // in range. A triangle right of a 64-pixel picture, from 70 to 90, gives x0 = 70 and
            // x1 = 63, and the loop never runs.
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min({v[0].X, v[1].X, v[2].X}))));
            const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({v[0].X, v[1].X, v[2].X}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min({v[0].Y, v[1].Y, v[2].Y}))));
            const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({v[0].Y, v[1].Y, v[2].Y}))));
            const COLORREF c = v[0].Color;
            const PortraitColour colour{platform::BlueOf(c), platform::GreenOf(c), platform::RedOf(c), 255};
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    // A pixel is tested at its centre, half a pixel in from its corner.
                    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                    const float w0 = (v[1].X - px) * (v[2].Y - py) - (v[2].X - px) * (v[1].Y - py);
                    const float w1 = (v[2].X - px) * (v[0].Y - py) - (v[0].X - px) * (v[2].Y - py);
                    const float w2 = (v[0].X - px) * (v[1].Y - py) - (v[1].X - px) * (v[0].Y - py);
                    // Both signs are accepted because the corners may run either way round. Edges
                    // count as inside, so neighbouring triangles leave no gap between them.
                    if ((w0 >= 0 && w1 >= 0 && w2 >= 0) || (w0 <= 0 && w1 <= 0 && w2 <= 0))
                        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = colour;
                }
        }
    }
}

// Inside the career golfers' folder: the resolved path lies below it and names a file.
bool PortraitPathAllowed(const char* path) {
    // The slash added to the folder makes the match end at a whole name: for a folder a/b, the
    // path a/bc/x begins with a/b but not with a/b/.
    std::string target, folder;
    if (!path || !platform::ToNativePath(path, target) || !platform::ToNativePath(engine::PlayersFolder().c_str(), folder))
        return false;
    folder += '/';
    return target.size() > folder.size() && target.compare(0, folder.size(), folder) == 0 && target.back() != '/';
}

} // namespace

namespace engine::golfer {

bool DrawPortrait(const Look& look, const Pose& pose, int width, int height, float scale, bool transparent,
                  std::vector<std::uint32_t>& argb, float rotation) {
    if (width < 1 || height < 1 || width > 2048 || height > 2048)
        return false;
    // The scale is then held between 0.25 and 4 and divides the distance of 160: a scale of 2
    // draws from 80, a scale of 10 from 40.
    if (!std::isfinite(scale) || scale <= 0.0f)
        scale = 1.0f;
    const PortraitColour clear = transparent ? PortraitColour{0, 0, 0, 0} : PortraitColour{40, 60, 30, 255};
    std::vector<PortraitColour> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), clear);
    // The same drawing as the character viewer's: the golfer facing the camera, whole, larger
    // (nearer) with the scale.
    const float distance = 160.0f / std::clamp(scale, 0.25f, 4.0f);
    std::vector<platform::DrawItem> items;
    DrawGolferView(look, pose, 0.0f, -38.0f * look.Height, distance, rotation, CRect(0, 0, width, height), items);
    FillPortraitTriangles(items, width, height, pixels);
    argb.resize(pixels.size());
    // Packed as 0xAARRGGBB; the opaque background of blue 40, green 60, red 30 becomes 0xFF1E3C28.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        argb[i] = (std::uint32_t(pixels[i].A) << 24) | (std::uint32_t(pixels[i].R) << 16) | (std::uint32_t(pixels[i].G) << 8) |
                  pixels[i].B;
    return true;
}

} // namespace engine::golfer

bool RenderGolferToTexture(BodyC* body, const char* path, int width, int height, float scale, bool transparent, bool,
                           bool, int) {
    if (!body || width < 1 || height < 1 || width > 2048 || height > 2048 || !PortraitPathAllowed(path))
        return false;
    const PortraitColour clear = transparent ? PortraitColour{0, 0, 0, 0} : PortraitColour{40, 60, 30, 255};
    std::vector<PortraitColour> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), clear);
    using namespace engine::golfer;
    // When the model or the pose is not to be had, the pixels keep the background, and the picture
    // is still written.
    if (const CGolferModel* model = GetGolferModel()) {
        Pose pose;
        std::vector<std::uint32_t> drawn;
        if (PoseOfBody(*model, *body, pose) && DrawPortrait(LookOfBody(*body), pose, width, height, scale, transparent, drawn))
            for (std::size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = PortraitColour{BYTE(drawn[i]), BYTE(drawn[i] >> 8), BYTE(drawn[i] >> 16), BYTE(drawn[i] >> 24)};
    }

    // An 18-byte header, then the rows from the top (descriptor bit 5), 8 bits of alpha.
    std::string file(18, '\0');
    file[2] = 2; // uncompressed true colour
    // Sizes are stored low byte first: a width of 600 (0x258) is written as 0x58, 0x02.
    file[12] = static_cast<char>(width & 0xFF);
    file[13] = static_cast<char>(width >> 8);
    file[14] = static_cast<char>(height & 0xFF);
    file[15] = static_cast<char>(height >> 8);
    file[16] = 32;
    file[17] = 0x28;
    file.append(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(PortraitColour));
    return platform::WriteFileAtomic(path, file);
}
