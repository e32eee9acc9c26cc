// Draws the item thumbnails of create-a-player from the item catalogue and packs them into the
// two thumbnail archives (male and female golfers):
//   verdanix-thumbgen <catalogue.txt> <folder>
// writes <folder>/thumbnails.tbf and <folder>/fthumbnails.tbf. Each item is a small picture of
// its kind in its colour on a light tile, "<asset>.dds"; each tattoo design "<name>(<entry>).dds".
// Uncompressed 32-bit DDS, so the list can show them without a decoder of compressed formats.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "libs/engine/EngineFiles.h"

namespace {

// Turns the "I|" lines of a text catalogue into items, paints each on a Canvas from flat polygons,
// and packs the pictures twice, once for each sex. main reads the list, WriteArchive picks file
// names and drops repeats, Picture chooses the drawing function by category, and Dds wraps the
// averaged pixels. Nothing is blended while drawing: a later shape replaces what is under it, so
// the order of calls decides what shows, and holes are painted in the background's colour.
// Coordinates run from 0 to 1, so the shapes don't depend on the picture's size.
constexpr int Size = 40;      // the picture's side in pixels
constexpr int Sub = 4;        // samples a pixel side
constexpr int Fine = Size * Sub;

struct Pt {
    float X, Y; // 0 to 1 across the picture, y down
};

// A picture drawn at four samples a pixel side, then averaged: smooth edges without a library.
class Canvas {
public:
    // The samples start as 0, alpha included, so an untouched sample counts as transparent until
    // Set makes it opaque.
    Canvas() : m_Px(static_cast<std::size_t>(Fine) * Fine, 0u) {}

    // Fills by the even-odd rule, one row of samples at a time. The outline closes itself from the
    // last point back to the first, may be concave, and may reach outside the picture, since rows
    // and columns are both clipped.
    void Polygon(const std::vector<Pt>& points, std::uint32_t rgb) {
        float top = 1, bottom = 0;
        for (const Pt& p : points) {
            top = std::min(top, p.Y);
            bottom = std::max(bottom, p.Y);
        }
        // The + 1 takes in the row that the lowest point falls in; the crossing test below leaves
        // that row empty if its centre lies under the shape.
        for (int y = std::max(0, int(top * Fine)); y < std::min(Fine, int(bottom * Fine) + 1); ++y) {
            // Rows are tested at their centre: row 0 of 160 is at 0.5 / 160 = 0.003125.
            const float fy = (y + 0.5f) / Fine;
            std::vector<float> xs;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const Pt& a = points[i];
                const Pt& b = points[(i + 1) % points.size()];
                // Counting one end with <= and the other as beyond makes a corner exactly on the
                // row count once for a passing edge, so crossings come in pairs. A level edge
                // never passes the test, which also keeps the division below from a zero height.
                if ((a.Y <= fy) != (b.Y <= fy))
                    xs.push_back(a.X + (fy - a.Y) * (b.X - a.X) / (b.Y - a.Y));
            }
            // Sorted crossings pair up as enter and leave, so the gap between two trouser legs,
            // lying between the second and third crossing, stays unpainted.
            std::sort(xs.begin(), xs.end());
            // Rounding picks the samples whose centres lie inside the span: a left edge at 10.3
            // samples starts at 10, one at 10.6 starts at 11. The right end is exclusive, so two
            // shapes sharing an edge neither overlap nor leave a gap.
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
                for (int x = std::max(0, int(xs[i] * Fine + 0.5f)); x < std::min(Fine, int(xs[i + 1] * Fine + 0.5f)); ++x)
                    Set(x, y, rgb);
        }
    }
    void Rect(float l, float t, float r, float b, std::uint32_t rgb) { Polygon({{l, t}, {r, t}, {r, b}, {l, b}}, rgb); }
    void Ellipse(float cx, float cy, float rx, float ry, std::uint32_t rgb) {
        std::vector<Pt> points;
        // A polygon of 48 sides, one corner every 7.5 degrees, is round enough at this size and
        // lets Polygon do all the filling.
        for (int i = 0; i < 48; ++i) {
            const float a = 6.2831853f * i / 48;
            points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
        }
        Polygon(points, rgb);
    }
    void Circle(float cx, float cy, float r, std::uint32_t rgb) { Ellipse(cx, cy, r, r, rgb); }
    // The middle is painted with the colour given as inside, not left open, so the caller must
    // pass the colour that lies behind the ring.
    void Ring(float cx, float cy, float r, float w, std::uint32_t rgb, std::uint32_t inside) {
        Circle(cx, cy, r, rgb);
        Circle(cx, cy, r - w, inside);
    }
    void Line(Pt a, Pt b, float w, std::uint32_t rgb) {
        // The floor on the length avoids dividing by zero when both ends coincide; the rectangle
        // then has no area and nothing is drawn.
        const float dx = b.X - a.X, dy = b.Y - a.Y, len = std::max(1e-6f, std::hypot(dx, dy));
        // This is the line's normal, scaled to half the width for each side. A level line at y 0.5
        // with width 0.1 gives nx 0 and ny 0.05, so it covers y 0.45 to 0.55. The ends are cut
        // square at a and b.
        const float nx = -dy / len * w / 2, ny = dx / len * w / 2;
        Polygon({{a.X + nx, a.Y + ny}, {b.X + nx, b.Y + ny}, {b.X - nx, b.Y - ny}, {a.X - nx, a.Y - ny}}, rgb);
    }
    // A star of n points about the centre.
    void Star(float cx, float cy, float r, float inner, int n, std::uint32_t rgb) {
        std::vector<Pt> points;
        for (int i = 0; i < 2 * n; ++i) {
            // Starts at minus 90 degrees, which is straight up as y runs down, and steps by 180 /
            // n degrees: 36 for five points. Even steps lie on the outer radius and odd ones on
            // the inner.
            const float a = -1.5707963f + 3.1415927f * i / n;
            const float rr = i % 2 ? inner : r;
            points.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
        }
        Polygon(points, rgb);
    }

    // The averaged picture: ARGB words, rows from the top.
    std::vector<std::uint32_t> Pixels() const {
        std::vector<std::uint32_t> out(static_cast<std::size_t>(Size) * Size);
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                // Colours are weighted by alpha so that empty samples don't darken an edge. With 4
                // of 16 samples painted in red 160, a is 1020, the alpha becomes 1020 / 16 = 63
                // and the red stays 160. The largest sum, 16 * 255 * 255, fits easily in 32 bits,
                // and a pixel with no painted sample skips the division by a.
                unsigned a = 0, r = 0, g = 0, b = 0;
                for (int j = 0; j < Sub; ++j)
                    for (int i = 0; i < Sub; ++i) {
                        const std::uint32_t p = m_Px[static_cast<std::size_t>(y * Sub + j) * Fine + x * Sub + i];
                        const unsigned pa = p >> 24;
                        a += pa;
                        r += ((p >> 16) & 0xFF) * pa;
                        g += ((p >> 8) & 0xFF) * pa;
                        b += (p & 0xFF) * pa;
                    }
                const unsigned n = Sub * Sub;
                out[static_cast<std::size_t>(y) * Size + x] =
                    a == 0 ? 0u : ((a / n) << 24) | ((r / a) << 16) | ((g / a) << 8) | (b / a);
            }
        return out;
    }

private:
    // Does no range check of its own: Polygon clips x and y before calling. The sample becomes
    // fully opaque and loses its former colour.
    void Set(int x, int y, std::uint32_t rgb) { m_Px[static_cast<std::size_t>(y) * Fine + x] = 0xFF000000u | rgb; }
    std::vector<std::uint32_t> m_Px;
};

// Below 1 the factor scales each channel towards black; above 1 it moves the channel towards white
// by f - 1. For a channel of 128, 0.6 gives 76 and 1.5 gives 128 + 127 * 0.5, cut to 191. The byte
// above red is dropped, as Set supplies the alpha.
std::uint32_t Shade(std::uint32_t rgb, float f) {
    auto c = [&](int shift) {
        const float v = static_cast<float>((rgb >> shift) & 0xFF);
        const float out = f < 1 ? v * f : v + (255 - v) * (f - 1);
        return static_cast<std::uint32_t>(std::clamp(out, 0.0f, 255.0f)) << shift;
    };
    return c(16) | c(8) | c(0);
}

// The item drawn with an outline: the shape in the outline's colour, then again a little inside.
constexpr std::uint32_t Tile = 0xDCE2E8, TileEdge = 0x8C98A4, Skin = 0xE0B090, Steel = 0xB4BCC4, Dark = 0x303438;

// Must come before the item, because it covers the whole canvas. It leaves a border of 0.05, which
// is two of the 40 pixels, and its inner colour is the one the shapes below use to paint their
// holes.
void DrawTile(Canvas& c) {
    c.Rect(0.0f, 0.0f, 1.0f, 1.0f, TileEdge);
    c.Rect(0.05f, 0.05f, 0.95f, 0.95f, Tile);
}

// A shirt: body and sleeves (long for a sweater, none for a vest); a collar for a polo.
void Shirt(Canvas& c, std::uint32_t col, int shape, bool female) {
    // The hem's inset from each side; the larger value gives the female shirt a narrower waist.
    // This is the one place where the two archives' pictures differ.
    const float waist = female ? 0.33f : 0.3f;
    const std::uint32_t edge = Shade(col, 0.6f);
    // Draws the whole silhouette pushed outwards by grow, so the same code serves for the outline
    // and the fill.
    auto body = [&](float grow, std::uint32_t colour) {
        c.Polygon({{0.3f - grow, 0.2f - grow}, {0.7f + grow, 0.2f - grow}, {1 - waist + grow, 0.88f + grow},
                   {waist - grow, 0.88f + grow}},
                  colour);
        // A vest has no sleeves and ends with the body.
        if (shape == 3)
            return;
        // The height where the cuff ends: far down the picture for a sweater, about the middle for
        // short sleeves.
        const float reach = shape == 2 ? 0.78f : 0.45f;
        c.Polygon({{0.3f - grow, 0.2f - grow}, {0.12f - grow, reach}, {0.25f + grow, reach + 0.04f}, {0.34f + grow, 0.4f}}, colour);
        c.Polygon({{0.7f + grow, 0.2f - grow}, {0.88f + grow, reach}, {0.75f - grow, reach + 0.04f}, {0.66f - grow, 0.4f}}, colour);
    };
    // The outline goes first, one pixel larger (0.025 of 40), and the true colour then covers all
    // but its rim. Swapped, the darker shape would hide the fill.
    body(0.025f, edge);
    body(0.0f, col);
    // The collar and the neck opening lie on top of the body, so they follow both passes.
    if (shape == 1) {
        c.Polygon({{0.38f, 0.18f}, {0.5f, 0.32f}, {0.62f, 0.18f}, {0.56f, 0.16f}, {0.5f, 0.24f}, {0.44f, 0.16f}}, Shade(col, 1.5f));
        c.Rect(0.485f, 0.3f, 0.515f, 0.42f, edge);
    } else {
        c.Ellipse(0.5f, 0.2f, 0.09f, 0.05f, edge);
    }
}

void Trousers(Canvas& c, std::uint32_t col, int shape) {
    // Shape 2 ends the legs at 0.55, which makes shorts; all other shapes reach 0.9.
    const float hem = shape == 2 ? 0.55f : 0.9f;
    const std::uint32_t edge = Shade(col, 0.6f);
    for (const auto& [grow, colour] : {std::pair{0.025f, edge}, std::pair{0.0f, col}}) {
        // One concave outline holds both legs. The point at 0.5, 0.36 is the crotch and stays put
        // in both passes, while the hems move with grow.
        c.Polygon({{0.3f - grow, 0.12f - grow}, {0.7f + grow, 0.12f - grow}, {0.74f + grow, hem + grow}, {0.53f - grow, hem + grow},
                   {0.5f, 0.36f}, {0.47f + grow, hem + grow}, {0.26f - grow, hem + grow}},
                  colour);
    }
    // The waistband is painted over the finished fill, otherwise the second pass would cover it.
    c.Rect(0.3f, 0.12f, 0.7f, 0.18f, edge);
}

// Serves both the clothing category, where the shape decides about spikes, and the equipment
// drawing, which asks for them every time. Spikes also turn the sole dark.
void ShoeShape(Canvas& c, std::uint32_t col, bool spikes) {
    const std::uint32_t edge = Shade(col, 0.55f);
    for (const auto& [grow, colour] : {std::pair{0.025f, edge}, std::pair{0.0f, col}})
        c.Polygon({{0.15f - grow, 0.35f - grow}, {0.42f + grow, 0.35f - grow}, {0.5f, 0.5f}, {0.82f + grow, 0.58f},
                   {0.88f + grow, 0.7f + grow}, {0.15f - grow, 0.7f + grow}},
                  colour);
    c.Rect(0.12f, 0.7f, 0.9f, 0.76f, spikes ? Dark : 0xF0F0F0);
    if (spikes)
        for (float x : {0.22f, 0.38f, 0.58f, 0.76f})
            c.Polygon({{x - 0.03f, 0.76f}, {x + 0.03f, 0.76f}, {x, 0.84f}}, Dark);
    // The lace is white whatever the shoe's colour, and is drawn last to lie on top of the upper.
    c.Line({0.3f, 0.42f}, {0.42f, 0.5f}, 0.03f, 0xFFFFFF);
}

void Hat(Canvas& c, std::uint32_t col, int shape) {
    const std::uint32_t edge = Shade(col, 0.6f);
    if (shape == 2) { // visor: a band round the head and a long bill
        c.Ellipse(0.42f, 0.42f, 0.32f, 0.16f, edge);
        c.Ellipse(0.42f, 0.42f, 0.28f, 0.12f, col);
        // The open top of the visor is a patch in the tile's colour, so it must follow the band
        // and precede the bill.
        c.Ellipse(0.42f, 0.4f, 0.22f, 0.07f, Tile);
        c.Polygon({{0.5f, 0.5f}, {0.95f, 0.62f}, {0.92f, 0.76f}, {0.46f, 0.6f}}, edge);
        c.Polygon({{0.52f, 0.53f}, {0.91f, 0.64f}, {0.89f, 0.72f}, {0.5f, 0.58f}}, col);
    } else if (shape == 3) { // bucket hat: crown and a wide brim all round
        // The brim comes first so that the crown, drawn later, stands in front of it.
        c.Ellipse(0.5f, 0.66f, 0.42f, 0.1f, edge);
        c.Ellipse(0.5f, 0.65f, 0.39f, 0.08f, col);
        c.Polygon({{0.3f, 0.64f}, {0.34f, 0.3f}, {0.66f, 0.3f}, {0.7f, 0.64f}}, edge);
        c.Polygon({{0.32f, 0.62f}, {0.36f, 0.33f}, {0.64f, 0.33f}, {0.68f, 0.62f}}, col);
    } else { // cap: a dome and a bill to the front
        c.Ellipse(0.45f, 0.58f, 0.28f, 0.26f, edge);
        c.Ellipse(0.45f, 0.58f, 0.25f, 0.23f, col);
        // The dome is a full ellipse; this patch in the tile's colour wipes out everything below y
        // 0.58 and leaves the upper half. The bill reaches down to 0.68, so it has to be drawn
        // after the patch.
        c.Rect(0.1f, 0.58f, 0.9f, 0.9f, Tile);
        c.Polygon({{0.6f, 0.56f}, {0.92f, 0.62f}, {0.9f, 0.68f}, {0.6f, 0.62f}}, edge);
        c.Circle(0.45f, 0.35f, 0.03f, edge);
    }
}

void Glasses(Canvas& c, std::uint32_t col, int shape) {
    // Only the shield has lenses tinted from its own colour; ordinary glasses get dark lenses in a
    // coloured frame.
    const std::uint32_t lens = shape == 2 ? Shade(col, 0.8f) : Dark;
    if (shape == 2) { // a wrap-around shield
        c.Polygon({{0.1f, 0.4f}, {0.9f, 0.4f}, {0.86f, 0.62f}, {0.56f, 0.64f}, {0.5f, 0.56f}, {0.44f, 0.64f}, {0.14f, 0.62f}}, col);
        c.Polygon({{0.15f, 0.44f}, {0.85f, 0.44f}, {0.82f, 0.59f}, {0.56f, 0.6f}, {0.5f, 0.53f}, {0.44f, 0.6f}, {0.18f, 0.59f}}, lens);
    } else {
        // The rims span 0.09 to 0.49 and 0.51 to 0.91, leaving a small gap at the nose that the
        // bridge below closes.
        for (float x : {0.29f, 0.71f}) {
            c.Ellipse(x, 0.52f, 0.2f, 0.17f, col);
            c.Ellipse(x, 0.52f, 0.16f, 0.13f, lens);
        }
        c.Line({0.45f, 0.46f}, {0.55f, 0.46f}, 0.06f, col);
        c.Line({0.1f, 0.46f}, {0.03f, 0.38f}, 0.06f, col);
        c.Line({0.9f, 0.46f}, {0.97f, 0.38f}, 0.06f, col);
    }
}

// The meaning of shape depends on the category, so the same number is a sock, an ear ring or a
// plain bracelet. Categories 23 and 19 return from their own branches; whatever is left is drawn
// by the last switch.
void Accessory(Canvas& c, int category, std::uint32_t col, int shape) {
    const std::uint32_t edge = Shade(col, 0.6f);
    if (category == 23) {
        if (shape == 2) { // socks
            c.Polygon({{0.35f, 0.12f}, {0.58f, 0.12f}, {0.58f, 0.62f}, {0.82f, 0.72f}, {0.8f, 0.88f}, {0.35f, 0.88f}}, edge);
            c.Polygon({{0.38f, 0.15f}, {0.55f, 0.15f}, {0.55f, 0.65f}, {0.78f, 0.75f}, {0.77f, 0.85f}, {0.38f, 0.85f}}, col);
            c.Rect(0.38f, 0.15f, 0.55f, 0.24f, 0xF0F0F0);
        } else { // belt and buckle
            c.Rect(0.06f, 0.42f, 0.94f, 0.58f, edge);
            c.Rect(0.06f, 0.45f, 0.94f, 0.55f, col);
            c.Rect(0.4f, 0.36f, 0.6f, 0.64f, 0xC8A040);
            // Repainting the buckle's middle in the tile's colour also hides the belt behind it,
            // which leaves a frame.
            c.Rect(0.44f, 0.41f, 0.56f, 0.59f, Tile);
        }
        return;
    }
    if (category == 19) {
        switch (shape) {
        case 2: // ear ring: an ear and a ring at its lobe
            c.Ellipse(0.45f, 0.42f, 0.18f, 0.28f, Skin);
            c.Ellipse(0.48f, 0.42f, 0.09f, 0.18f, Shade(Skin, 0.85f));
            // The ring's middle is filled with the tile's colour. Its top is at 0.78 - 0.065 =
            // 0.715, just below the ear's end at 0.70, so only the ring itself overlaps the skin.
            c.Ring(0.45f, 0.78f, 0.1f, 0.035f, col, Tile);
            return;
        case 3: // towel, folded
            c.Rect(0.2f, 0.18f, 0.8f, 0.84f, edge);
            c.Rect(0.23f, 0.21f, 0.77f, 0.81f, col);
            for (float y : {0.3f, 0.7f})
                c.Rect(0.23f, y, 0.77f, y + 0.04f, Shade(col, 1.5f));
            return;
        case 4: // headband about a head
            c.Circle(0.5f, 0.55f, 0.32f, Skin);
            c.Rect(0.16f, 0.36f, 0.84f, 0.5f, col);
            c.Rect(0.16f, 0.36f, 0.84f, 0.38f, edge);
            return;
        default: // watch
            // The strap runs the full height and the case and dial are laid over it, so the strap
            // shows only above and below them.
            c.Rect(0.38f, 0.06f, 0.62f, 0.94f, Dark);
            c.Circle(0.5f, 0.5f, 0.22f, edge);
            c.Circle(0.5f, 0.5f, 0.18f, Shade(col, 1.6f));
            c.Line({0.5f, 0.5f}, {0.5f, 0.36f}, 0.035f, Dark);
            c.Line({0.5f, 0.5f}, {0.6f, 0.54f}, 0.035f, Dark);
            return;
        }
    }
    // 20: bracelets, bands, rings, necklaces
    switch (shape) {
    case 3: // ring with a stone
        c.Ring(0.5f, 0.6f, 0.25f, 0.07f, 0xD8B040, Tile);
        c.Polygon({{0.5f, 0.2f}, {0.64f, 0.32f}, {0.5f, 0.44f}, {0.36f, 0.32f}}, col);
        return;
    case 4: // necklace with a pendant
        // The inner ellipse is smaller and sits slightly higher, so the chain is 0.01 thick at the
        // top and 0.05 at the bottom, where the pendant hangs over it.
        c.Ellipse(0.5f, 0.4f, 0.36f, 0.3f, 0xD8B040);
        c.Ellipse(0.5f, 0.38f, 0.32f, 0.27f, Tile);
        c.Polygon({{0.5f, 0.66f}, {0.6f, 0.76f}, {0.5f, 0.9f}, {0.4f, 0.76f}}, col);
        return;
    default: // bracelet or band, seen at a slant
        // The opening is centred higher than the band, 0.46 against 0.5, which leaves 0.12 of
        // colour at the front and 0.04 at the back and gives the slant.
        c.Ellipse(0.5f, 0.5f, 0.38f, 0.24f, edge);
        c.Ellipse(0.5f, 0.5f, 0.36f, 0.21f, col);
        c.Ellipse(0.5f, 0.46f, 0.27f, 0.13f, Tile);
        return;
    }
}

void Equipment(Canvas& c, std::uint32_t col, int shape) {
    const std::uint32_t edge = Shade(col, 0.6f);
    // The shaft ends inside the head's area, so each case calls this first and lets the head cover
    // the end.
    auto shaft = [&] { c.Line({0.72f, 0.06f}, {0.42f, 0.72f}, 0.04f, Steel); };
    switch (shape) {
    case 1: case 2: // driver and wood: a round head
        shaft();
        c.Ellipse(0.36f, 0.78f, shape == 1 ? 0.24f : 0.18f, shape == 1 ? 0.14f : 0.11f, edge);
        c.Ellipse(0.36f, 0.77f, shape == 1 ? 0.21f : 0.15f, shape == 1 ? 0.11f : 0.08f, col);
        return;
    case 3: case 4: // iron and wedge: a blade, more open for a wedge
        shaft();
        // Only the last corner differs: at 0.70 rather than 0.76 it makes the wedge's blade taller
        // at the far end.
        c.Polygon({{0.42f, 0.68f}, {0.47f, 0.72f}, {0.38f, 0.9f}, {0.1f, 0.9f}, {0.12f, shape == 4 ? 0.7f : 0.76f}}, edge);
        c.Polygon({{0.41f, 0.71f}, {0.44f, 0.73f}, {0.37f, 0.87f}, {0.13f, 0.87f}, {0.15f, shape == 4 ? 0.73f : 0.78f}}, col);
        return;
    case 5: // putter: a flat head
        c.Line({0.6f, 0.06f}, {0.5f, 0.74f}, 0.04f, Steel);
        c.Rect(0.18f, 0.72f, 0.78f, 0.86f, edge);
        c.Rect(0.2f, 0.74f, 0.76f, 0.84f, col);
        return;
    case 6: // ball with dimples and the brand's colour
        c.Circle(0.5f, 0.5f, 0.34f, 0x9AA0A6);
        c.Circle(0.5f, 0.5f, 0.31f, 0xFFFFFF);
        for (float dx : {-0.15f, 0.0f, 0.15f})
            for (float dy : {-0.12f, 0.12f})
                c.Circle(0.5f + dx, 0.5f + dy, 0.035f, 0xD8DCE0);
        c.Rect(0.3f, 0.47f, 0.7f, 0.53f, col);
        return;
    case 7: // bag with club heads
        // The club shafts run down to 0.3 but the bag starts at 0.2, so its front must be drawn
        // after them.
        for (float x : {0.38f, 0.5f, 0.62f})
            c.Line({x, 0.08f}, {x, 0.3f}, 0.05f, Steel);
        c.Rect(0.3f, 0.2f, 0.7f, 0.9f, edge);
        c.Rect(0.33f, 0.23f, 0.67f, 0.87f, col);
        c.Rect(0.33f, 0.5f, 0.67f, 0.56f, Shade(col, 1.5f));
        return;
    case 8: ShoeShape(c, col, true); return;
    case 9: { // glove: palm, fingers and thumb
        for (const auto& [grow, colour] : {std::pair{0.025f, edge}, std::pair{0.0f, col}}) {
            c.Rect(0.3f - grow, 0.45f - grow, 0.7f + grow, 0.9f + grow, colour);
            // The two outer fingers start 0.08 lower than the middle ones. Fingers are 0.07 wide
            // at steps of 0.1; in the outline pass the growth on both sides closes the 0.03 gap,
            // which leaves a dark line between them. They end at 0.5, inside the palm that begins
            // at 0.45.
            for (int f = 0; f < 4; ++f)
                c.Rect(0.3f + f * 0.1f + 0.01f - grow, 0.12f + (f == 0 || f == 3 ? 0.08f : 0.0f) - grow,
                       0.38f + f * 0.1f + grow, 0.5f, colour);
            c.Polygon({{0.3f - grow, 0.55f}, {0.12f - grow, 0.4f - grow}, {0.18f + grow, 0.34f - grow}, {0.34f, 0.5f}}, colour);
        }
        return;
    }
    // Also catches shape 0, which is what a field without a number is read as.
    default: // a club set
        for (float x : {0.3f, 0.5f, 0.7f})
            c.Line({x + 0.1f, 0.06f}, {x, 0.78f}, 0.04f, Steel);
        for (float x : {0.3f, 0.5f, 0.7f})
            c.Ellipse(x - 0.05f, 0.82f, 0.09f, 0.06f, col);
        return;
    }
}

// A tattoo design in ink on skin.
void Tattoo(Canvas& c, const std::string& design) {
    // Skin covers the tile but leaves its border, so shapes that fake a hole in a tattoo use Skin,
    // not the tile's colour.
    c.Rect(0.05f, 0.05f, 0.95f, 0.95f, Skin);
    const std::uint32_t ink = 0x203050, red = 0xA02828, green = 0x287838;
    // Designs are matched by exact name, capitals included; a name that matches none gets the
    // round mark at the end instead of an error.
    if (design == "Anchor") {
        c.Line({0.5f, 0.18f}, {0.5f, 0.8f}, 0.07f, ink);
        // Drawn after the shank, because the ring's skin-coloured middle has to cover the shank's
        // upper end.
        c.Ring(0.5f, 0.18f, 0.08f, 0.035f, ink, Skin);
        c.Line({0.32f, 0.34f}, {0.68f, 0.34f}, 0.06f, ink);
        c.Polygon({{0.2f, 0.6f}, {0.5f, 0.86f}, {0.8f, 0.6f}, {0.72f, 0.6f}, {0.5f, 0.78f}, {0.28f, 0.6f}}, ink);
    } else if (design == "Star") {
        c.Star(0.5f, 0.52f, 0.38f, 0.16f, 5, ink);
        c.Star(0.5f, 0.52f, 0.26f, 0.1f, 5, red);
    } else if (design == "Rose") {
        c.Line({0.5f, 0.5f}, {0.46f, 0.9f}, 0.05f, green);
        c.Ellipse(0.62f, 0.7f, 0.1f, 0.05f, green);
        c.Circle(0.5f, 0.38f, 0.22f, red);
        // Here the ring's inside is the bloom's own red, so only a dark circle is added to the
        // flower.
        c.Ring(0.5f, 0.38f, 0.13f, 0.03f, 0x601818, red);
    } else if (design == "Eagle") {
        c.Polygon({{0.05f, 0.3f}, {0.5f, 0.5f}, {0.95f, 0.3f}, {0.75f, 0.6f}, {0.55f, 0.62f}, {0.5f, 0.85f}, {0.45f, 0.62f},
                   {0.25f, 0.6f}},
                  ink);
        c.Circle(0.5f, 0.42f, 0.08f, ink);
    } else if (design == "Flag") {
        c.Line({0.22f, 0.12f}, {0.22f, 0.9f}, 0.05f, ink);
        c.Polygon({{0.24f, 0.14f}, {0.82f, 0.3f}, {0.24f, 0.46f}}, red);
    } else if (design == "Heart") {
        c.Circle(0.36f, 0.4f, 0.17f, red);
        c.Circle(0.64f, 0.4f, 0.17f, red);
        c.Polygon({{0.2f, 0.46f}, {0.8f, 0.46f}, {0.5f, 0.86f}}, red);
    } else if (design == "Dragon") {
        // Six discs from x 0.2 to 0.8, alternately at y 0.38 and 0.62, suggest the winding body.
        for (int i = 0; i < 6; ++i)
            c.Circle(0.2f + i * 0.12f, 0.5f + (i % 2 ? 0.12f : -0.12f), 0.11f, green);
        c.Polygon({{0.8f, 0.3f}, {0.96f, 0.4f}, {0.82f, 0.5f}}, green);
        c.Circle(0.84f, 0.38f, 0.03f, red);
    } else if (design == "Swallow") {
        c.Polygon({{0.1f, 0.3f}, {0.5f, 0.5f}, {0.9f, 0.28f}, {0.62f, 0.58f}, {0.72f, 0.88f}, {0.5f, 0.66f}, {0.28f, 0.88f},
                   {0.38f, 0.58f}},
                  ink);
        c.Circle(0.5f, 0.5f, 0.06f, red);
    } else if (design == "Clover") {
        for (const auto& [x, y] : {std::pair{0.5f, 0.3f}, std::pair{0.32f, 0.5f}, std::pair{0.68f, 0.5f}})
            c.Circle(x, y, 0.15f, green);
        c.Line({0.5f, 0.5f}, {0.56f, 0.9f}, 0.05f, green);
    } else if (design == "Compass") {
        c.Ring(0.5f, 0.5f, 0.36f, 0.05f, ink, Skin);
        c.Star(0.5f, 0.5f, 0.3f, 0.07f, 4, ink);
        // The red needle lies over the star's upward point, so north stands out from the other
        // three.
        c.Polygon({{0.5f, 0.2f}, {0.56f, 0.5f}, {0.44f, 0.5f}}, red);
    } else { // a plain mark
        c.Circle(0.5f, 0.5f, 0.2f, ink);
    }
}

// Writes the fixed DDS layout: the 4-byte mark, 31 header words (124 bytes) and the pixels. For a
// 40 by 40 picture the pixels take 6400 bytes, 6528 in all. The order of the words is the format,
// so none can be dropped or moved, even those that are 0.
std::vector<std::uint8_t> Dds(const std::vector<std::uint32_t>& pixels) {
    engine::ByteWriter w;
    w.Bytes("DDS ", 4);
    w.U32(124);                       // header size
    w.U32(0x1 | 0x2 | 0x4 | 0x8 | 0x1000); // caps, height, width, pitch, pixel format
    w.U32(Size);
    w.U32(Size);
    // The pitch, the bytes in one row: 40 * 4 = 160. It matches the pitch bit among the flags
    // above.
    w.U32(Size * 4);
    // Depth and mipmap count; they stay 0, as the flags don't announce them.
    w.U32(0);
    w.U32(0);
    for (int i = 0; i < 11; ++i)
        w.U32(0);
    w.U32(32);          // pixel format size
    w.U32(0x40 | 0x1);  // RGB with alpha
    w.U32(0);
    w.U32(32);
    // The masks for red, green, blue and alpha match the words that Canvas::Pixels returns, so the
    // pixels are written below without any conversion. Change both together.
    w.U32(0x00FF0000);
    w.U32(0x0000FF00);
    w.U32(0x000000FF);
    w.U32(0xFF000000);
    w.U32(0x1000);      // a texture
    for (int i = 0; i < 4; ++i)
        w.U32(0);
    for (std::uint32_t p : pixels)
        w.U32(p);
    return w.Data();
}

// One catalogue line. Entry isn't read but counted by main, and Colour holds red, green and blue
// without alpha. Inside this struct, Sub is the catalogue's field and hides the sampling constant
// of that name.
struct Item {
    int Category = 0, Sub = 0, Entry = 0, Asset = 0, Shape = 0;
    std::uint32_t Colour = 0;
    std::string Name;
};

// Only tattoos are chosen by Name; the other categories use Colour and Shape. An unknown category
// still gets a picture, a disc in the item's colour, so no item is left without a thumbnail.
std::vector<std::uint8_t> Picture(const Item& item, bool female) {
    Canvas c;
    DrawTile(c);
    switch (item.Category) {
    case 0: Hat(c, item.Colour, item.Shape); break;
    case 1: Shirt(c, item.Colour, item.Shape, female); break;
    case 2: Trousers(c, item.Colour, item.Shape); break;
    // Street shoes are shape 2; every other shape gets spikes.
    case 7: ShoeShape(c, item.Colour, item.Shape != 2); break;
    case 8: Glasses(c, item.Colour, item.Shape); break;
    case 12: Equipment(c, item.Colour, item.Shape); break;
    case 17: Tattoo(c, item.Name); break;
    case 19: case 20: case 23: Accessory(c, item.Category, item.Colour, item.Shape); break;
    default: c.Circle(0.5f, 0.5f, 0.3f, item.Colour); break;
    }
    return Dds(c.Pixels());
}

bool WriteArchive(const std::filesystem::path& path, const std::vector<Item>& items, bool female) {
    engine::PackedFiles files;
    std::set<std::string> names;
    for (const Item& item : items) {
        // Tattoo designs by name and entry (the same design in every region), the rest by asset.
        const std::string name = item.Category == 17 ? item.Name + "(" + std::to_string(item.Entry) + ").dds"
                                                     : std::to_string(item.Asset) + ".dds";
        // The first item with a name wins, and later ones aren't even drawn. Two items with asset
        // 120 share one 120.dds in the first one's colour. For tattoos nothing is lost, because
        // equal names mean the same design: Rose as entry 3 is Rose(3).dds in whichever region it
        // appears.
        if (names.insert(name).second)
            files.emplace_back(name, Picture(item, female));
    }
    return engine::WritePackedFile(path, files, "thumbnails");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: verdanix-thumbgen <catalogue.txt> <folder>\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "verdanix-thumbgen: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<Item> items;
    std::map<std::pair<int, int>, int> entries;
    std::string line;
    while (std::getline(in, line)) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; other kinds of line are passed over.
        if (line.rfind("I|", 0) != 0)
            continue;
        std::vector<std::string> f;
        std::stringstream fields(line);
        // Empty fields between bars are kept, so the indexes below stay right. An empty field
        // after the last bar is not produced, so a line ending there counts one field fewer.
        for (std::string part; std::getline(fields, part, '|');)
            f.push_back(part);
        // The name is field 14, so 15 fields are the least that can be read without running past
        // the end.
        if (f.size() < 15)
            continue;
        Item item;
        item.Category = std::atoi(f[1].c_str());
        item.Sub = std::atoi(f[2].c_str());
        item.Asset = std::atoi(f[3].c_str());
        // Colours are hexadecimal without a prefix: FF8000 becomes red 255, green 128, blue 0.
        item.Colour = static_cast<std::uint32_t>(std::strtoul(f[7].c_str(), nullptr, 16));
        item.Shape = std::atoi(f[8].c_str());
        item.Name = f[14];
        // Numbers the items from 0 within each category and subcategory, in catalogue order; a new
        // pair starts at 0 in the map. Tattoo file names contain this number, so reordering lines,
        // or one skipped above, shifts the names that follow.
        item.Entry = entries[{item.Category, item.Sub}]++;
        items.push_back(item);
    }
    const std::filesystem::path folder(argv[2]);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Both archives are drawn from the same list. A failure on the first stops the run before the
    // second is begun.
    for (const auto& [file, female] : {std::pair{"thumbnails.tbf", false}, std::pair{"fthumbnails.tbf", true}})
        if (!WriteArchive(folder / file, items, female)) {
            std::fprintf(stderr, "verdanix-thumbgen: could not write %s\n", (folder / file).string().c_str());
            return 1;
        }
    return 0;
}
