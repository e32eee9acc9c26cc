#include "artgen/ArtSet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "libs/image/PictureTable.h"
#include "resources/Cursors.h"

namespace artgen {

namespace {

struct Rgb {
    int R, G, B;
};

// The palette: night greens for what light text sits on, linen for what dark text sits on.
constexpr Rgb kNight{0x0B, 0x1E, 0x15};
constexpr Rgb kPine{0x13, 0x36, 0x24};
constexpr Rgb kRough{0x1C, 0x4A, 0x2F};
constexpr Rgb kFairway{0x2B, 0x66, 0x3D};
constexpr Rgb kGreen{0x3A, 0x80, 0x4C};
constexpr Rgb kLinen{0xF3, 0xEE, 0xDC};
constexpr Rgb kSand{0xE2, 0xD3, 0xA4};
constexpr Rgb kGold{0xC9, 0xA1, 0x3B};
constexpr Rgb kLitGold{0xE8, 0xC8, 0x62};
constexpr Rgb kSkyHigh{0x0A, 0x1A, 0x2A};
constexpr Rgb kSkyLow{0x24, 0x4C, 0x5A};
constexpr Rgb kFlagRed{0xB8, 0x32, 0x2C};
constexpr Rgb kSlate{0x2A, 0x33, 0x2E};

Rgb Mix(Rgb a, Rgb b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return Rgb{static_cast<int>(std::lround(a.R + (b.R - a.R) * t)), static_cast<int>(std::lround(a.G + (b.G - a.G) * t)),
               static_cast<int>(std::lround(a.B + (b.B - a.B) * t))};
}

// Drawing on a canvas: every shape is blended over what is there with a coverage of 0 to 1.
class CPainter {
public:
    explicit CPainter(Canvas& canvas) : m_Canvas(canvas) {}

    void Blend(int x, int y, Rgb color, float coverage) {
        if (x < 0 || y < 0 || x >= m_Canvas.Width || y >= m_Canvas.Height || !(coverage > 0.0f))
            return;
        coverage = std::min(coverage, 1.0f);
        std::uint8_t* p = &m_Canvas.Pixels[(static_cast<std::size_t>(y) * m_Canvas.Width + x) * 4];
        const float below = p[3] / 255.0f;
        const float out = coverage + below * (1.0f - coverage);
        if (out <= 0.0f)
            return;
        const int channel[3] = {color.R, color.G, color.B};
        for (int i = 0; i < 3; ++i) {
            const float value = (channel[i] * coverage + p[i] * below * (1.0f - coverage)) / out;
            p[i] = static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
        }
        p[3] = static_cast<std::uint8_t>(std::lround(out * 255.0f));
    }

    // Makes pixels transparent (coverage 1: fully).
    void Erase(int x, int y, float coverage) {
        if (x < 0 || y < 0 || x >= m_Canvas.Width || y >= m_Canvas.Height || !(coverage > 0.0f))
            return;
        std::uint8_t* p = &m_Canvas.Pixels[(static_cast<std::size_t>(y) * m_Canvas.Width + x) * 4];
        p[3] = static_cast<std::uint8_t>(std::lround(p[3] * (1.0f - std::min(coverage, 1.0f))));
    }

    void Fill(int left, int top, int right, int bottom, Rgb color, float alpha = 1.0f) {
        for (int y = std::max(top, 0); y < std::min(bottom, m_Canvas.Height); ++y)
            for (int x = std::max(left, 0); x < std::min(right, m_Canvas.Width); ++x)
                Blend(x, y, color, alpha);
    }

    // Top to bottom from one colour to the other.
    void Gradient(int left, int top, int right, int bottom, Rgb from, Rgb to) {
        const int span = std::max(bottom - top - 1, 1);
        for (int y = std::max(top, 0); y < std::min(bottom, m_Canvas.Height); ++y) {
            const Rgb c = Mix(from, to, static_cast<float>(y - top) / static_cast<float>(span));
            for (int x = std::max(left, 0); x < std::min(right, m_Canvas.Width); ++x)
                Blend(x, y, c, 1.0f);
        }
    }

    // A rounded rectangle (edges smoothed over a pixel), filled, with an optional ring inside its edge.
    void RoundRect(float left, float top, float right, float bottom, float radius, Rgb fill, float alpha = 1.0f) {
        ForRoundRect(left, top, right, bottom, radius, [&](int x, int y, float d) {
            Blend(x, y, fill, alpha * std::clamp(0.5f - d, 0.0f, 1.0f));
        });
    }
    void RoundRing(float left, float top, float right, float bottom, float radius, float width, Rgb color) {
        ForRoundRect(left, top, right, bottom, radius, [&](int x, int y, float d) {
            const float outside = std::clamp(0.5f - d, 0.0f, 1.0f);
            const float inside = std::clamp(0.5f - (d + width), 0.0f, 1.0f);
            Blend(x, y, color, outside - inside);
        });
    }
    void EraseRoundRect(float left, float top, float right, float bottom, float radius) {
        ForRoundRect(left, top, right, bottom, radius,
                     [&](int x, int y, float d) { Erase(x, y, std::clamp(0.5f - d, 0.0f, 1.0f)); });
    }

    void Disc(float cx, float cy, float r, Rgb color, float alpha = 1.0f) {
        for (int y = static_cast<int>(cy - r - 2); y <= static_cast<int>(cy + r + 2); ++y)
            for (int x = static_cast<int>(cx - r - 2); x <= static_cast<int>(cx + r + 2); ++x) {
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r;
                Blend(x, y, color, alpha * std::clamp(0.5f - d, 0.0f, 1.0f));
            }
    }

    // A filled triangle, sampled four times a pixel.
    void Triangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgb color) {
        const int left = static_cast<int>(std::floor(std::min({x0, x1, x2})));
        const int right = static_cast<int>(std::ceil(std::max({x0, x1, x2})));
        const int top = static_cast<int>(std::floor(std::min({y0, y1, y2})));
        const int bottom = static_cast<int>(std::ceil(std::max({y0, y1, y2})));
        auto edge = [](float ax, float ay, float bx, float by, float px, float py) {
            return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
        };
        const float area = edge(x0, y0, x1, y1, x2, y2);
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                int hits = 0;
                for (int s = 0; s < 4; ++s) {
                    const float px = x + 0.25f + 0.5f * (s % 2), py = y + 0.25f + 0.5f * (s / 2);
                    float w0 = edge(x1, y1, x2, y2, px, py), w1 = edge(x2, y2, x0, y0, px, py),
                          w2 = edge(x0, y0, x1, y1, px, py);
                    if (area < 0) {
                        w0 = -w0;
                        w1 = -w1;
                        w2 = -w2;
                    }
                    if (w0 >= 0 && w1 >= 0 && w2 >= 0)
                        ++hits;
                }
                Blend(x, y, color, hits / 4.0f);
            }
    }

    // Ground under a wavy top edge: y = base + amplitude * sin(...) across the width.
    void Hill(int left, int right, int bottom, float base, float amplitude, float waves, float phase, Rgb color) {
        for (int x = std::max(left, 0); x < std::min(right, m_Canvas.Width); ++x) {
            const float t = static_cast<float>(x) / static_cast<float>(std::max(m_Canvas.Width, 1));
            const float edge = base + amplitude * std::sin(t * waves * 6.2831853f + phase) +
                               amplitude * 0.35f * std::sin(t * waves * 2.3f * 6.2831853f + phase * 1.7f);
            for (int y = std::max(static_cast<int>(std::floor(edge)), 0); y < std::min(bottom, m_Canvas.Height); ++y)
                Blend(x, y, color, std::clamp(y + 1.0f - edge, 0.0f, 1.0f));
        }
    }

    int Width() const { return m_Canvas.Width; }
    int Height() const { return m_Canvas.Height; }

private:
    template <class Visit>
    void ForRoundRect(float left, float top, float right, float bottom, float radius, Visit visit) {
        radius = std::min({radius, (right - left) / 2.0f, (bottom - top) / 2.0f});
        for (int y = static_cast<int>(std::floor(top)); y < static_cast<int>(std::ceil(bottom)); ++y)
            for (int x = static_cast<int>(std::floor(left)); x < static_cast<int>(std::ceil(right)); ++x) {
                // Signed distance from the pixel's centre to the rounded edge (negative inside).
                const float px = x + 0.5f, py = y + 0.5f;
                const float qx = std::max(std::max(left + radius - px, px - (right - radius)), 0.0f);
                const float qy = std::max(std::max(top + radius - py, py - (bottom - radius)), 0.0f);
                float d;
                if (qx > 0.0f && qy > 0.0f)
                    d = std::hypot(qx, qy) - radius;
                else
                    d = std::max(std::max(left - px, px - right), std::max(top - py, py - bottom));
                visit(x, y, d);
            }
    }

    Canvas& m_Canvas;
};

// --- The team tour's pictures ---------------------------------------------------------------

// The team tour's pages and their parts: the hub's room and its five buttons (normal, lit), the
// tour panel, the ladder and finance pages, the world map, the map's panels and pins, the
// line-up's strip of picture columns, its lower page, team panel, bars and picture frame.
bool IsTeamTourPicture(std::uint32_t id) {
    return (id >= 5104 && id <= 5140 && id != 5138) || id == 1510 || id == 1511 || id == 5150 || id == 5151 ||
           id == 5152;
}

// A dark panel framed in gold with a light strip across it for a heading in dark words (rows
// stripTop to stripBottom), white words on the rest.
void DrawTeamPanel(CPainter& p, float stripTop, float stripBottom) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    const float r = std::min(w, h) * 0.08f;
    p.RoundRect(0, 0, w, h, r, kPine);
    p.RoundRect(3, 3, w - 3, h - 3, r - 2, kSlate, 0.96f);
    p.RoundRing(6, 6, w - 6, h - 6, r - 4, 1.5f, kGold);
    if (stripBottom > stripTop)
        p.Fill(3, static_cast<int>(stripTop), static_cast<int>(w) - 3, static_cast<int>(stripBottom), kSand);
}

// A linen card framed in green and gold where dark words stand.
void DrawTeamCard(CPainter& p, float left, float top, float right, float bottom) {
    p.RoundRect(left, top, right, bottom, 14, kPine, 0.97f);
    p.RoundRect(left + 3, top + 3, right - 3, bottom - 3, 11, kLinen, 0.97f);
    p.RoundRing(left + 7, top + 7, right - 7, bottom - 7, 8, 1.5f, kGold);
}

// The headquarters: a panelled room with a window on the course; the buttons stand on it.
void DrawTeamRoom(CPainter& p) {
    const int w = p.Width(), h = p.Height();
    p.Gradient(0, 0, w, h, kNight, kPine);
    // Panels on the wall, a rail, the floor.
    for (int x = 20; x < w; x += 128)
        p.RoundRing(static_cast<float>(x), h * 0.16f, static_cast<float>(x + 108), h * 0.70f, 6, 2.0f, kRough);
    p.Fill(0, static_cast<int>(h * 0.72f), w, static_cast<int>(h * 0.72f) + 4, kGold);
    p.Gradient(0, static_cast<int>(h * 0.72f) + 4, w, h, kRough, kNight);
    // The window over the desk, the course at dusk in it.
    const float l = w * 0.36f, t = h * 0.14f, r = w * 0.64f, b = h * 0.31f;
    p.Gradient(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b), kSkyHigh, kSkyLow);
    p.Hill(static_cast<int>(l), static_cast<int>(r), static_cast<int>(b), b - (b - t) * 0.35f, 4, 1.5f, 0.7f, kRough);
    p.RoundRing(l - 4, t - 4, r + 4, b + 4, 4, 4.0f, kGold);
    p.Fill(static_cast<int>((l + r) / 2) - 2, static_cast<int>(t), static_cast<int>((l + r) / 2) + 2, static_cast<int>(b),
           kGold);
}

// Land on the world map: rough ellipses per part of the world, laid out on the map's own
// coordinates (the map's pins stand on them; the map fills 0..1024 by 60..560).
struct LandBlob {
    float X, Y, Rx, Ry;
};
constexpr LandBlob kLand[] = {
    // North America, Greenland, Central America.
    {110, 185, 105, 55}, {60, 140, 60, 30}, {200, 150, 50, 30}, {150, 240, 55, 40}, {145, 290, 28, 22}, {300, 105, 40, 25},
    // South America.
    {280, 360, 55, 60}, {255, 430, 25, 45}, {245, 470, 14, 25},
    // Europe and the British Isles.
    {500, 150, 45, 30}, {540, 120, 35, 22}, {460, 150, 18, 22}, {430, 134, 10, 12}, {520, 180, 25, 12}, {580, 185, 22, 12},
    // Africa.
    {540, 260, 60, 55}, {560, 340, 45, 55}, {530, 390, 25, 20},
    // Asia, India, Japan.
    {700, 130, 130, 45}, {760, 200, 90, 40}, {748, 255, 25, 30}, {860, 220, 30, 25}, {970, 195, 12, 22},
    // Australia and New Zealand; the Pacific islands.
    {920, 390, 50, 35}, {1005, 360, 14, 22}, {16, 495, 10, 25}, {11, 468, 8, 8},
};

void DrawWorldMap(CPainter& p) {
    const int w = p.Width(), h = p.Height();
    p.Gradient(0, 0, w, h, Mix(kSkyHigh, kNight, 0.3f), kSkyHigh);
    // Lines of latitude and longitude on the sea.
    for (int x = 64; x < w; x += 128)
        p.Fill(x, 60, x + 1, 560, kSkyLow, 0.5f);
    for (int y = 110; y < 560; y += 100)
        p.Fill(0, y, w, y + 1, kSkyLow, 0.5f);
    for (const LandBlob& blob : kLand)
        for (int y = static_cast<int>(blob.Y - blob.Ry - 2); y <= static_cast<int>(blob.Y + blob.Ry + 2); ++y)
            for (int x = static_cast<int>(blob.X - blob.Rx - 2); x <= static_cast<int>(blob.X + blob.Rx + 2); ++x) {
                const float dx = (x + 0.5f - blob.X) / blob.Rx, dy = (y + 0.5f - blob.Y) / blob.Ry;
                const float d = (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(blob.Rx, blob.Ry);
                p.Blend(x, y, kFairway, std::clamp(0.5f - d, 0.0f, 1.0f));
            }
}

// A hub button: its picture on a dark plate, ringed in gold when lit.
void DrawHubButton(CPainter& p, std::uint32_t up, bool lit) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    // The team's plate ends above the line where the headquarters' walk-through panel begins,
    // so that the panel leaves the photograph whole.
    const float bottom = up == 5114 ? h * 0.75f : h - 2;
    // The finances stand at the room's left edge and the lounge at its right, which are the
    // screen's: their plates keep clear of it.
    const float left = up == 5110 ? 8.0f : 2.0f, right = up == 5112 ? w - 8 : w - 2;
    p.RoundRect(left, 2, right, bottom, 14, kNight, 0.55f);
    p.RoundRing(left, 2, right, bottom, 14, lit ? 4.0f : 1.5f, lit ? kLitGold : kGold);
    const float cx = w / 2, cy = h / 2;
    switch (up) {
    case 5106: { // the map: a globe on its stand
        const float r = std::min(w, h) * 0.34f;
        p.Fill(static_cast<int>(cx - 3), static_cast<int>(cy + r), static_cast<int>(cx + 3), static_cast<int>(cy + r + h * 0.1f),
               kGold);
        p.RoundRect(cx - r * 0.6f, cy + r + h * 0.1f, cx + r * 0.6f, cy + r + h * 0.14f, 3, kGold);
        p.Disc(cx, cy, r + 3, kGold);
        p.Disc(cx, cy, r, kSkyLow);
        p.Disc(cx - r * 0.35f, cy - r * 0.2f, r * 0.35f, kFairway);
        p.Disc(cx + r * 0.3f, cy + r * 0.3f, r * 0.3f, kFairway);
        p.Disc(cx + r * 0.45f, cy - r * 0.45f, r * 0.2f, kFairway);
        break;
    }
    case 5108: // the ladder: a board of places
        p.RoundRect(w * 0.15f, h * 0.12f, w * 0.85f, h * 0.88f, 6, kLinen);
        for (int i = 0; i < 6; ++i) {
            const float y = h * (0.2f + 0.11f * i);
            p.Fill(static_cast<int>(w * 0.22f), static_cast<int>(y), static_cast<int>(w * 0.3f), static_cast<int>(y + h * 0.06f),
                   i == 0 ? kGold : kPine);
            p.Fill(static_cast<int>(w * 0.34f), static_cast<int>(y + h * 0.02f), static_cast<int>(w * (0.78f - 0.05f * (i % 3))),
                   static_cast<int>(y + h * 0.04f), kSlate);
        }
        break;
    case 5110: // the finances: a cheque book open on the desk
        p.RoundRect(w * 0.1f, h * 0.2f, w * 0.9f, h * 0.8f, 8, kSand);
        p.RoundRect(w * 0.13f, h * 0.25f, w * 0.87f, h * 0.75f, 6, kLinen);
        p.Fill(static_cast<int>(w * 0.18f), static_cast<int>(h * 0.38f), static_cast<int>(w * 0.6f), static_cast<int>(h * 0.39f) + 1,
               kSlate);
        p.Fill(static_cast<int>(w * 0.18f), static_cast<int>(h * 0.52f), static_cast<int>(w * 0.82f), static_cast<int>(h * 0.53f) + 1,
               kSlate);
        p.RoundRect(w * 0.64f, h * 0.32f, w * 0.82f, h * 0.44f, 4, kGreen);
        p.Fill(static_cast<int>(w * 0.5f), static_cast<int>(h * 0.64f), static_cast<int>(w * 0.82f), static_cast<int>(h * 0.65f) + 1,
               kSlate);
        break;
    case 5112: { // the lounge: a glass cabinet with two shelves where the trophies stand
        p.RoundRect(w * 0.06f, h * 0.04f, w * 0.9f, h * 0.96f, 8, Mix(kNight, kRough, 0.4f));
        p.RoundRing(w * 0.06f, h * 0.04f, w * 0.9f, h * 0.96f, 8, 3.0f, kGold);
        for (const float y : {0.48f, 0.93f})
            p.Fill(static_cast<int>(w * 0.08f), static_cast<int>(h * y), static_cast<int>(w * 0.88f), static_cast<int>(h * y) + 4,
                   kGold);
        p.Triangle(w * 0.2f, h * 0.1f, w * 0.32f, h * 0.1f, w * 0.12f, h * 0.4f, kLinen);
        break;
    }
    case 5114: { // the team: a framed photograph of four golfers
        p.RoundRect(w * 0.08f, h * 0.06f, w * 0.92f, h * 0.6f, 6, kGold);
        p.Gradient(static_cast<int>(w * 0.11f), static_cast<int>(h * 0.085f), static_cast<int>(w * 0.89f),
                   static_cast<int>(h * 0.575f), kSkyLow, kFairway);
        for (int i = 0; i < 4; ++i) {
            const float gx = w * (0.22f + 0.185f * i), gy = h * 0.3f;
            p.Disc(gx, gy, w * 0.045f, kLinen);
            p.RoundRect(gx - w * 0.07f, gy + w * 0.05f, gx + w * 0.07f, h * 0.575f, w * 0.05f, i == 0 ? kFlagRed : kPine);
        }
        p.RoundRect(w * 0.3f, h * 0.63f, w * 0.7f, h * 0.7f, 4, kSand);
        break;
    }
    default: break;
    }
}

// The pins' colours by look (5126/5127 the first): three, two and one places above, up to three
// below, further below, out of reach.
constexpr Rgb kPinColours[] = {{0xE0, 0x80, 0x30}, {0xE8, 0xC8, 0x62}, {0x40, 0xC0, 0x50},
                               {0x60, 0xB0, 0xF0}, {0x50, 0x60, 0xC0}, {0x90, 0x90, 0x90}};

// A pin on the map, coloured by the team's distance on the ladder; the second picture lit.
void DrawTeamPin(CPainter& p, std::uint32_t id) {
    // 5126/5127 the first look, then 5128/5129 and on; the even id is the lit one.
    const std::size_t look = static_cast<std::size_t>((id - 5126) / 2) % 6;
    const bool lit = id % 2 == 0;
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    const float r = std::min(w, h) * 0.5f;
    p.Disc(w / 2, h / 2, r, lit ? kLinen : kNight);
    p.Disc(w / 2, h / 2, r - (lit ? 2.0f : 1.5f), kPinColours[look]);
}

void DrawTeamTourPicture(CPainter& p, std::uint32_t id) {
    const int w = p.Width(), h = p.Height();
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    if (id >= 5105 && id <= 5114) {
        // Odd ids the lit buttons, the even ones (the commands) the normal.
        DrawHubButton(p, id % 2 == 0 ? id : id + 1, id % 2 == 1);
        return;
    }
    if (id >= 5126 && id <= 5137) {
        DrawTeamPin(p, id);
        return;
    }
    switch (id) {
    case 5104: DrawTeamRoom(p); break;
    case 1511: DrawWorldMap(p); break;
    case 1510:
        // The ladder: two cards of 25 places, their titles and headings in dark words.
        DrawTeamRoom(p);
        DrawTeamCard(p, 66, 128, 478, 632);
        DrawTeamCard(p, 544, 128, 956, 632);
        break;
    case 5119:
        // The register: the title strip at the top right, the white headings on a dark band,
        // the lines below in dark words.
        DrawTeamCard(p, 0, 0, fw, fh);
        p.Fill(30, 106, w - 30, 141, kPine);
        p.RoundRect(480, 18, fw - 12, 62, 8, kSand);
        break;
    case 5118:
    case 5125:
    case 5152: {
        // The map's legend and details and the hub's tour: a heading in dark words on the strip
        // (rows 29 to 50), the rest in white.
        DrawTeamPanel(p, 27, 52);
        if (id == 5125) {
            // The pin colours beside the legend's lines, in the legend's order.
            static constexpr float kRows[3] = {85, 118, 151};
            static constexpr int kLegendLook[6] = {3, 4, 2, 1, 0, 5};
            for (int k = 0; k < 6; ++k) {
                const float x = (k % 2 == 0 ? 389.0f : 709.0f) - 116.0f - 16.0f;
                const float y = kRows[k / 2] + 13.0f;
                p.Disc(x, y, 7, kNight);
                p.Disc(x, y, 5.5f, kPinColours[kLegendLook[k]]);
            }
        }
        break;
    }
    case 5120:
        // The strip of four picture columns: names in dark words on their plates (the map's
        // columns stand 236 apart, the line-up's 246: the plates take both), the white ability
        // lines below the pictures.
        for (int k = 0; k < 4; ++k) {
            const float l = 22.0f + 241.0f * k, r = 252.0f + 245.0f * k;
            p.RoundRect(l, 72, r, 372, 12, kPine, 0.95f);
            p.RoundRect(l + 3, 75, r - 3, 369, 10, kSlate, 0.95f);
            p.RoundRing(l + 6, 78, r - 6, 366, 8, 1.5f, kGold);
            p.RoundRect(l + 3, 86, r - 3, 124, 6, kSand);
        }
        break;
    case 5121:
    case 5122:
        // A picture column's frame: gold when chosen.
        p.RoundRing(0, 0, fw, fh, 10, id == 5121 ? 5.0f : 2.0f, id == 5121 ? kLitGold : kGold);
        break;
    case 5123:
        // The line-up's lower page: the bars' caption on a light strip, the bars on the dark.
        DrawTeamPanel(p, 0, 0);
        p.RoundRect(640, 50, 980, 80, 6, kSand);
        break;
    case 5139: DrawTeamPanel(p, 0, 0); break;
    case 5140:
        p.RoundRect(0, 0, fw, fh, 6, kNight);
        p.RoundRing(0, 0, fw, fh, 6, 1.5f, kGold);
        break;
    case 5124:
    case 5150: p.Gradient(0, 0, w, h, kGreen, kFairway); break;
    case 5151:
        // The rule under a golfer's picture.
        p.Fill(0, 0, w, 3, kGold);
        p.Gradient(0, 3, w, h, kNight, kSlate);
        for (int y = 3; y < h; ++y)
            for (int x = 0; x < w; ++x)
                p.Erase(x, y, static_cast<float>(y - 3) / static_cast<float>(std::max(h - 3, 1)));
        break;
    default:
        p.RoundRect(0, 0, fw, fh, std::min(fw, fh) * 0.12f, kSlate);
        p.RoundRing(0, 0, fw, fh, std::min(fw, fh) * 0.12f, 1.5f, kGold);
        break;
    }
}

enum class Role {
    Landscape,     // a full-screen course at dusk
    CoursePicture, // a course on the loading screen, in its own light
    Legal,         // the notice card
    TitleSky,      // the upper title card: where the name stands
    TitleGround,   // the lower title card
    BandTop,       // the page frame's top band
    BandBottom,    // the page frame's bottom band, open where the info panel lies
    MenuButton,    // a big menu button; Lit: highlighted
    SubButton,     // a smaller menu button
    TextButton,    // a button whose label the program writes
    InfoPanel,     // the golfer's panel at the menu's bottom right
    Panel,         // pop-ups and boxes
    ProfilePanel,  // the profile pop-up: a panel with a dark well for its list of golfers
    LessonPanel,   // the lessons page's panels: dark words at the top, a dark well for the list and the description
    LobbyDialog,   // the lobby's dialogs: dark labels on linen, a dark well for the white field or list
    FieldWell,     // an edit field's backdrop: a dark well for the white name typed in it
    LobbyPanel,    // the lobby page's boards: dark wells for the lists, the chat and its line, linen under the labels
    LobbyMark,     // a player list's mark: in the lobby (normal) or in a game (lit)
    ArrowUp,
    ArrowDown,
    ArrowLeft,
    ArrowRight,
    Thumb,
    Track,
    Bar,           // a progress bar's fill
    LoadingTitle,
    HudPanel,      // the in-round panels: dark glass framed in gold, for white words
    ListWell,      // the record book's and save panel's dark lists and pages: small corners
    PagePanel,     // the big slate panel of the set-up and record pages: small corners, so the tables and frames laid over it stay inside
    MessagePanel,  // the boxes' panel: a light caption strip over a dark body, for white words
    LargePanel,    // the large pop-up panel: the same, its strip where its callers put the caption
    CaptionBar,    // a bar that carries a screen's title in dark words
    TitlePlate,    // the results boards' top plate: a light band at its lower right for a small dark title
    ScorePanel,    // the mini scorecard: dark glass with a light band where the hole and par stand in dark words
    TrophyBall,    // a trophy ball of the career: a white ball on a gold stand
    Trophy,        // a trophy of the career: a gold cup on a dark plinth
    LockedBall,    // a trophy ball still to earn: a grey ball on a grey stand with a lock (lit: ringed)
    LessonMark,    // a lesson list's mark: a padlock for a locked lesson, a tick (lit) for a learned one
    WindArrow,     // the wind panel's arrow, one picture per sixteenth of a turn
    CheckBox,      // a check or radio box; Lit: chosen
    Club,          // a club standing in the bag: shaft and head (lit: gold)
    Bag,           // the golf bag's body and its rows of pockets
    BookPage,      // the caddie book's open pages: parchment with the fold, for dark words
    BallMarker,    // a round marker of a ball on the overhead view, in the colour of its golfer
    CameraTurnPad, // the camera editor's pads: arrow keys where the editor takes its clicks
    CameraRaisePad,
    CameraMovePad,
    Newspaper,     // the newspaper's page: paper with a masthead rule and column rules, for dark words
    Clear,         // nothing: a button drawn only by its words
    TourTabPage,   // a career tour tab's page: a card over the tour's picture where the tab writes
    TeamTour,      // the team tour's pages and their parts (DrawTeamTourPicture)
    AttributePage, // create-a-golfer's attributes: the dark page behind the bars, the troughs and the fills
    TabButton,     // a page's tab button, the shown tab's standing out
    Generic,
};

struct RoleOf {
    Role Kind = Role::Generic;
    bool Lit = false;
};

// What each id is, from where the screens place it.
RoleOf FindRole(std::uint32_t id) {
    if (IsTeamTourPicture(id))
        return {Role::TeamTour};
    switch (id) {
    case 1002: case 1005: case 1506: case 1508: case 1509: case 11131: case 1011: return {Role::Landscape};
    case 11160: return {Role::CoursePicture};
    case 1004: return {Role::Legal};
    case 1003: return {Role::TitleSky};
    case 1001: return {Role::TitleGround};
    case 1022: case 11135: return {Role::BandTop};
    case 1023: return {Role::BandBottom};
    case 1364: case 1362: case 1386: case 1373: case 1366: case 1380: return {Role::MenuButton, false};
    case 1363: case 1361: case 1385: case 1372: case 1365: case 1379: return {Role::MenuButton, true};
    case 1391: case 1382: case 1358: case 1370: case 1388: case 1368: case 1375: case 1393: case 1395:
        return {Role::SubButton, false};
    case 1390: case 1381: case 1357: case 1369: case 1387: case 1367: case 1374: case 1392: case 1394:
        return {Role::SubButton, true};
    // Who's playing: the Add and Remove buttons between the two golfer lists.
    case 1584: case 1586: return {Role::SubButton, false};
    case 1583: case 1585: return {Role::SubButton, true};
    // Who's playing: the buttons that browse the golfer's pictures.
    case 2807: return {Role::ArrowLeft, false};
    case 2806: return {Role::ArrowLeft, true};
    case 2809: return {Role::ArrowRight, false};
    case 2808: return {Role::ArrowRight, true};
    case 1360: case 1433: case 1437: case 1430: return {Role::TextButton, false};
    case 1359: case 1432: case 1436: case 1429: return {Role::TextButton, true};
    case 1389: return {Role::InfoPanel};
    case 1419: return {Role::ProfilePanel};
    case 11144: return {Role::MessagePanel};
    // The walk-through, lesson and log-in panels put a dark heading where the large panel has its strip.
    case 11142: case 11132: return {Role::LargePanel};
    case 11168: return {Role::Panel};
    case 1034: return {Role::ArrowUp, false};
    case 1035: return {Role::ArrowUp, true};
    case 1036: return {Role::ArrowDown, false};
    case 1037: return {Role::ArrowDown, true};
    case 1042: case 1028: return {Role::Thumb, false};
    case 1043: case 1029: return {Role::Thumb, true};
    case 1052: return {Role::Track};
    case 11169: case 11166: case 11167: case 11164: return {Role::Bar};
    case 11165: return {Role::LoadingTitle};
    default: break;
    }
    if (id >= 11180 && id <= 11199)
        return {Role::CoursePicture};
    if (id >= 1688 && id <= 1706)
        return {Role::TrophyBall};
    if (id == 4121 || id == 4124 || id == 22017 || (id >= 4126 && id <= 4152 && id % 2 == 0))
        return {Role::Trophy};
    // The front-end pages: the trophy lounge's lit trophy buttons, the newspaper, the story
    // button, the backgrounds, the lesson panels, the extras buttons.
    if (id == 4120 || id == 4123 || (id >= 4125 && id <= 4151 && id % 2 == 1))
        return {Role::Trophy, true};
    switch (id) {
    case 4057: return {Role::Newspaper};
    case 2962: return {Role::Clear};
    // The career tour's tabs: their pages, the statistics arrows and the goals' check boxes.
    case 2943: case 2953: case 2944: case 2952: case 2955: case 2954: case 5102: case 2969:
        return {Role::TourTabPage};
    case 2939: case 2964: return {Role::ArrowUp, false};
    case 2938: case 2963: return {Role::ArrowUp, true};
    case 2941: case 2966: return {Role::ArrowDown, false};
    case 2940: case 2965: return {Role::ArrowDown, true};
    case 2957: case 2959: return {Role::CheckBox, true};
    case 2958: case 2960: return {Role::CheckBox, false};
    case 2945: case 4153: case 2790: case 5300: return {Role::Landscape};
    case 2793: case 2794: return {Role::LessonPanel};
    // The lobby's dialogs and their buttons (odd normal, even lit), whose words are white.
    case 2742: case 2743: return {Role::LobbyDialog};
    case 2744: case 2745: case 2746: return {Role::LobbyPanel};
    case 2769: return {Role::LobbyMark, false};
    case 2770: return {Role::LobbyMark, true};
    // The game set-up's tab buttons: the shown tab's (its second picture) stands out, its white
    // words still readable.
    case 2070: case 2067: case 2072: return {Role::TabButton, false};
    case 2069: case 2066: case 2071: return {Role::TabButton, true};
    case 2761: case 2757: return {Role::SubButton, false};
    case 2760: case 2756: return {Role::SubButton, true};
    case 1418: return {Role::TextButton, false};
    case 1417: return {Role::TextButton, true};
    case 21052: return {Role::TextButton, false};
    case 21051: return {Role::TextButton, true};
    case 12573: return {Role::HudPanel};
    default: break;
    }
    // The in-round HUD.
    switch (id) {
    case 11999: case 12970: case 12974: case 12993: return {Role::HudPanel};
    case 12010: return {Role::ArrowUp, false};
    case 12011: return {Role::ArrowDown, false};
    case 1790: return {Role::ArrowLeft, true};
    case 1791: return {Role::ArrowLeft, false};
    case 1792: return {Role::ArrowRight, true};
    case 1793: return {Role::ArrowRight, false};
    case 12036: return {Role::HudPanel};
    case 12002: return {Role::ScorePanel};
    case 21050: return {Role::CaptionBar};
    case 13300: return {Role::TitlePlate};
    case 12021: case 12033: return {Role::SubButton, false};
    case 12020: case 12032: return {Role::SubButton, true};
    default: break;
    }
    if (id >= 12975 && id <= 12990)
        return {Role::WindArrow};
    if (id >= 12904 && id <= 12945)
        return {Role::Club, (id - 12904) % 2 == 1};
    if (id >= 12900 && id <= 12903)
        return {Role::Bag};
    if (id == 12992)
        return {Role::HudPanel};
    if (id >= 12994 && id <= 13002)
        return {Role::BallMarker};
    switch (id) {
    case 2056: case 1033: case 1031: return {Role::CheckBox, false};
    case 2055: case 1032: case 1030: return {Role::CheckBox, true};
    case 12001: case 12029: case 12031: case 12310: return {Role::HudPanel};
    case 12311: return {Role::TextButton, false};
    case 12312: return {Role::TextButton, true};
    case 12313: return {Role::Bar};
    case 12000: case 12030: return {Role::SubButton, true};
    case 12026: return {Role::Thumb, true};
    case 12027: return {Role::Thumb, false};
    default: break;
    }
    // The caddie book: its pages, the hole pictures, the map and its ball markers, the chat box.
    if (id == 12350 || id == 12353)
        return {Role::BookPage};
    if (id >= 12331 && id <= 12348)
        return {Role::CoursePicture};
    if (id == 2961 || id == 11149)
        return {Role::HudPanel};
    switch (id) {
    // Create-a-golfer: the attribute page and bars; the arrows that take back (left) and buy
    // (right) a point, which the sliders share.
    case 2844: case 2845: case 2847: case 2848: return {Role::AttributePage};
    case 2879: return {Role::HudPanel}; // the plate under an item's price and the purse

    case 2818: return {Role::ArrowLeft, false};
    case 2817: return {Role::ArrowLeft, true};
    case 2820: return {Role::ArrowRight, false};
    case 2819: return {Role::ArrowRight, true};
    case 12203: return {Role::CameraTurnPad};
    case 12204: return {Role::CameraRaisePad};
    case 12205: return {Role::CameraMovePad};
    // The options screen: its pages and boxes (dark words on them), the tab buttons, the
    // slider tracks.
    case 2039: case 2040: case 2050: case 2037: return {Role::Panel};
    case 2043: case 2045: case 2047: case 2049: return {Role::SubButton, false};
    case 2042: case 2044: case 2046: case 2048: return {Role::SubButton, true};
    case 2130: case 2057: case 2058: case 2059: case 2060: return {Role::Bar};
    default: break;
    }
    // The save panel and the record book: backdrops, tab buttons (odd ids normal, even lit), the
    // earned trophy balls, the separator and rules, the career-passed dialog and its button.
    switch (id) {
    // The lists and pages that carry white words are dark; the rest light.
    case 2005: case 12184: case 12185: case 12188: case 1719: case 12174: case 12170: case 12169:
        return {Role::ListWell};
    case 1500: case 12191: case 1769:
        return {Role::Panel};
    case 1477: return {Role::PagePanel};
    // The entry fields typed in white: the save panel's name, the login's alias and address,
    // create-a-player's name, the name of a network game being created.
    case 2006: case 2835: case 2836: case 2711: return {Role::FieldWell};
    // The create-game page's panel under its white labels and choices.
    case 2712: return {Role::ListWell};
    // The plate that the panels' dark titles stand on: a light strip from its left edge to the
    // end of the right-aligned title.
    case 13302: return {Role::CaptionBar};
    case 12180: case 12189: case 12192: return {Role::Bar};
    case 1766: return {Role::TextButton, false};
    case 1765: return {Role::TextButton, true};
    default: break;
    }
    if (id >= 2900 && id <= 2911)
        return {Role::SubButton, id % 2 == 0};
    if (id >= 2914 && id <= 2927)
        return {Role::SubButton, id % 2 == 0};
    if (id >= 1720 && id <= 1757)
        return {Role::TrophyBall, id % 2 == 0};
    if (id == 1758 || id == 1759)
        return {Role::LockedBall, id == 1759};
    if (id == 1472 || id == 1473)
        return {Role::LessonMark, id == 1473};
    return {Role::Generic};
}

// Create-a-golfer's attributes tab. 2848 (at the page's (1, 1)) darkens the area of the bars so
// their white names read; 2844 (at (64, 171)) holds the five troughs, split at every 20 points
// where the price of a point changes; 2845 fills the points the golfer had, 2847 those bought now.
void DrawAttributePicture(CPainter& p, std::uint32_t id) {
    const int w = p.Width(), h = p.Height();
    switch (id) {
    case 2848:
        p.RoundRect(50, 160, 961, 690, 12, kNight, 0.88f);
        p.RoundRing(50, 160, 961, 690, 12, 1.5f, kGold);
        break;
    case 2844:
        for (int k = 0; k < 5; ++k) {
            const int top = 106 + 83 * k, left = 78, right = 873;
            p.Fill(left - 2, top - 2, right + 2, top + 34, kGold);
            p.Fill(left, top, right, top + 32, Mix(kNight, kPine, 0.5f));
            for (int segment = 1; segment < 5; ++segment) {
                const int x = left + (right - left) * segment / 5;
                p.Fill(x, top, x + 1, top + 32, kSlate);
            }
        }
        break;
    case 2845: p.Gradient(0, 0, w, h, kGreen, kFairway); break;
    default:
        p.Gradient(0, 0, w, h, kLitGold, kGold);
        p.Fill(0, 0, w, 2, kLinen, 0.5f);
        break;
    }
}

// A course under a dusk sky: hills, a fairway, a green with its flag. The seed moves the hills.
void DrawLandscape(CPainter& p, std::uint32_t seed, Rgb skyLow) {
    const int w = p.Width(), h = p.Height();
    const float phase = static_cast<float>(seed % 97) * 0.37f;
    p.Gradient(0, 0, w, h, kSkyHigh, skyLow);
    p.Hill(0, w, h, h * 0.50f, h * 0.035f, 1.3f, phase, Mix(kNight, kPine, 0.6f));
    p.Hill(0, w, h, h * 0.60f, h * 0.030f, 2.1f, phase + 1.1f, kPine);
    p.Hill(0, w, h, h * 0.72f, h * 0.025f, 1.7f, phase + 2.3f, kRough);
    // A green with a pin, on the right third.
    const float gx = w * (0.62f + 0.1f * std::sin(phase)), gy = h * 0.70f;
    for (int y = static_cast<int>(gy - h * 0.03f); y < static_cast<int>(gy + h * 0.03f); ++y)
        for (int x = static_cast<int>(gx - w * 0.09f); x < static_cast<int>(gx + w * 0.09f); ++x) {
            const float dx = (x + 0.5f - gx) / (w * 0.09f), dy = (y + 0.5f - gy) / (h * 0.03f);
            const float d = std::sqrt(dx * dx + dy * dy);
            p.Blend(x, y, kFairway, std::clamp((1.0f - d) * w * 0.05f, 0.0f, 1.0f));
        }
    const float pole = std::max(2.0f, w / 400.0f);
    p.Fill(static_cast<int>(gx), static_cast<int>(gy - h * 0.16f), static_cast<int>(gx + pole), static_cast<int>(gy),
           kLinen);
    p.Triangle(gx + pole, gy - h * 0.16f, gx + pole + w * 0.045f, gy - h * 0.135f, gx + pole, gy - h * 0.11f, kFlagRed);
    p.Hill(0, w, h, h * 0.86f, h * 0.02f, 0.8f, phase + 3.0f, Mix(kNight, kPine, 0.3f));
}

void DrawBandTop(CPainter& p) {
    const int w = p.Width(), h = p.Height();
    // Linen across the top, where the screen's title stands, then green and gold rules; below
    // them the band is open so the page shows through.
    const int linen = std::max(h * 3 / 8, 1);
    p.Gradient(0, 0, w, linen, kLinen, Mix(kLinen, kSand, 0.5f));
    p.Fill(0, linen, w, linen + 4, kPine);
    p.Fill(0, linen + 4, w, linen + 6, kGold);
}

void DrawBandBottom(CPainter& p) {
    const int w = p.Width(), h = p.Height();
    // Open above, so what the page puts at the screen's bottom (the menu's golfer panel, from
    // x 500) shows through; rules, then linen along the bottom, where the help line and the
    // page buttons stand.
    const int linenTop = h - std::max(h * 45 / 100, 1);
    p.Fill(0, linenTop - 6, w, linenTop - 4, kGold);
    p.Fill(0, linenTop - 4, w, linenTop, kPine);
    p.Gradient(0, linenTop, w, h, Mix(kLinen, kSand, 0.5f), kLinen);
}

// A button whose words are light (its caption): dark green, lit in gold.
void DrawButton(CPainter& p, bool lit, float radiusShare) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    const float r = h * radiusShare;
    p.RoundRect(0, 0, w, h, r, kGold);
    if (lit) {
        p.RoundRect(2, 2, w - 2, h - 2, r - 2, kLitGold);
        return;
    }
    p.RoundRect(1.5f, 1.5f, w - 1.5f, h - 1.5f, r - 1.5f, kPine);
    // A soft sheen on the upper half.
    for (int y = 2; y < static_cast<int>(h / 2); ++y) {
        const float t = static_cast<float>(y) / h;
        p.Fill(static_cast<int>(r * 0.6f), y, static_cast<int>(w - r * 0.6f), y + 1, kRough, 0.7f * (1.0f - 2 * t));
    }
}

// A tab's button: the shown tab's is a lighter green in a thick lit ring, under the same white words.
void DrawTabButton(CPainter& p, bool shown) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    const float r = h * 0.3f;
    if (!shown) {
        DrawButton(p, false, 0.3f);
        return;
    }
    p.RoundRect(0, 0, w, h, r, kLitGold);
    p.RoundRect(2.5f, 2.5f, w - 2.5f, h - 2.5f, r - 2.5f, kGreen);
}

// A button whose words the program writes in black: linen, lit in gold, framed in green.
void DrawTextButton(CPainter& p, bool lit) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    const float r = h * 0.3f;
    p.RoundRect(0, 0, w, h, r, kPine);
    p.RoundRect(1.5f, 1.5f, w - 1.5f, h - 1.5f, r - 1.5f, lit ? kLitGold : kSand);
    if (!lit)
        p.RoundRect(3, 2, w - 3, h / 2, r - 2, kLinen, 0.6f);
}

// Pop-ups and boxes: linen framed in green and gold, for the dark words written on them.
void DrawPanel(CPainter& p) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    const float r = std::min(w, h) * 0.06f;
    p.RoundRect(0, 0, w, h, r, kPine);
    p.RoundRect(4, 4, w - 4, h - 4, r - 3, kLinen);
    p.RoundRing(8, 8, w - 8, h - 8, r - 5, 1.5f, kGold);
}

// The lobby page's boards, in the page's coordinates less each picture's place: the players' and
// games' lists with their scroll bars on one board (2744 at 0,15), linen plates under the two
// dark labels; the chat list on the next (2746 at 0,416); the chat line below it (2745 at 15,598).
// The lists, the chat and the line carry white words, so their wells are dark.
void DrawLobbyPanel(CPainter& p, std::uint32_t id) {
    auto well = [&](float l, float t, float r, float b) {
        p.RoundRect(l, t, r, b, 8, kPine);
        p.RoundRect(l + 2, t + 2, r - 2, b - 2, 6, kNight);
    };
    auto board = [&](float l, float t, float r, float b) {
        p.RoundRect(l, t, r, b, 14, kNight, 0.72f);
        p.RoundRing(l, t, r, b, 14, 2.0f, kGold);
    };
    switch (id) {
    case 2744: {
        // The board goes on below the picture into the chat's (2746), as one.
        board(20, 56, 1004, 440);
        well(34, 90, 376, 366);  // players: 46,115 - 343,377 and the bar
        well(625, 90, 972, 366); // games: 637,115 - 934,377 and the bar
        // The labels' plates (298,92 - 362,104 and 905,92 - 959,104 on the page).
        for (const float x : {286.0f, 893.0f}) {
            const float r = x == 286.0f ? 374.0f : 971.0f;
            p.RoundRect(x, 68, r, 94, 6, kPine);
            p.RoundRect(x + 2, 70, r - 2, 92, 5, kLinen);
        }
        break;
    }
    case 2746:
        board(20, -40, 1004, 198);
        well(66, 40, 972, 190); // the chat: 78,465 - 942,600 and its bar
        break;
    case 2745:
        board(25, 34, 969, 88);
        well(69, 46, 949, 77); // the line: 92,652 - 956,667
        break;
    default: DrawPanel(p); break;
    }
}

void DrawArrow(CPainter& p, bool up, bool lit) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    p.RoundRect(0, 0, w, h, 4, lit ? kGold : kRough);
    const Rgb mark = lit ? kNight : kLinen;
    const float cx = w / 2, m = std::min(w, h) * 0.28f;
    if (up)
        p.Triangle(cx - m, h / 2 + m * 0.6f, cx + m, h / 2 + m * 0.6f, cx, h / 2 - m * 0.7f, mark);
    else
        p.Triangle(cx - m, h / 2 - m * 0.6f, cx + m, h / 2 - m * 0.6f, cx, h / 2 + m * 0.7f, mark);
}

void DrawSideArrow(CPainter& p, bool left, bool lit) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    p.RoundRect(0, 0, w, h, 4, lit ? kGold : kRough);
    const Rgb mark = lit ? kNight : kLinen;
    const float cy = h / 2, m = std::min(w, h) * 0.28f;
    if (left)
        p.Triangle(w / 2 + m * 0.6f, cy - m, w / 2 + m * 0.6f, cy + m, w / 2 - m * 0.7f, cy, mark);
    else
        p.Triangle(w / 2 - m * 0.6f, cy - m, w / 2 - m * 0.6f, cy + m, w / 2 + m * 0.7f, cy, mark);
}

// An arrow key of a pad over the rectangle, pointing up, down, left or right.
enum class KeyArrow { Up, Down, Left, Right };
void DrawArrowKey(CPainter& p, float l, float t, float r, float b, KeyArrow arrow) {
    p.RoundRect(l, t, r, b, 5, kGold);
    p.RoundRect(l + 2, t + 2, r - 2, b - 2, 4, kRough);
    const float cx = (l + r) / 2, cy = (t + b) / 2, m = std::min(r - l, b - t) * 0.28f;
    switch (arrow) {
    case KeyArrow::Up: p.Triangle(cx - m, cy + m * 0.6f, cx + m, cy + m * 0.6f, cx, cy - m * 0.7f, kLinen); break;
    case KeyArrow::Down: p.Triangle(cx - m, cy - m * 0.6f, cx + m, cy - m * 0.6f, cx, cy + m * 0.7f, kLinen); break;
    case KeyArrow::Left: p.Triangle(cx + m * 0.6f, cy - m, cx + m * 0.6f, cy + m, cx - m * 0.7f, cy, kLinen); break;
    case KeyArrow::Right: p.Triangle(cx - m * 0.6f, cy - m, cx - m * 0.6f, cy + m, cx + m * 0.7f, cy, kLinen); break;
    }
}

// The camera editor's pads, drawn at their size: the arrow keys stand where the editor takes the
// clicks on them (its pad rectangles, less the pad picture's place).
void DrawCameraPad(CPainter& p, Role role) {
    const float sx = p.Width() / (role == Role::CameraTurnPad ? 100.0f : role == Role::CameraRaisePad ? 40.0f : 95.0f);
    const float sy = p.Height() / (role == Role::CameraRaisePad ? 90.0f : 95.0f);
    auto key = [&](float l, float t, float r, float b, KeyArrow arrow) {
        DrawArrowKey(p, l * sx, t * sy, r * sx, b * sy, arrow);
    };
    switch (role) {
    case Role::CameraTurnPad:
        key(8, 30, 38, 55, KeyArrow::Left);
        key(38, 0, 66, 31, KeyArrow::Up);
        key(63, 30, 94, 55, KeyArrow::Right);
        key(38, 55, 66, 88, KeyArrow::Down);
        break;
    case Role::CameraRaisePad:
        key(5, 2, 36, 31, KeyArrow::Up);
        key(5, 47, 36, 84, KeyArrow::Down);
        break;
    default:
        key(1, 37, 32, 66, KeyArrow::Left);
        key(58, 37, 89, 66, KeyArrow::Right);
        key(34, 3, 61, 34, KeyArrow::Up);
        key(34, 59, 61, 92, KeyArrow::Down);
        break;
    }
}

// A round gold-rimmed badge: a green under a night sky, the pin with its red flag in the cup and
// a ball beside it.
void DrawBadge(CPainter& p, float cx, float cy, float r) {
    p.Disc(cx, cy, r, kGold);
    p.Disc(cx, cy, r - 3, kSkyLow);
    const float inner = r - 3;
    // The green fills the lower part of the disc: a disc's part under a chord.
    for (int y = static_cast<int>(cy + inner * 0.2f); y <= static_cast<int>(cy + inner + 1); ++y)
        for (int x = static_cast<int>(cx - inner - 1); x <= static_cast<int>(cx + inner + 1); ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - inner;
            const float below = std::clamp(y + 0.5f - (cy + inner * 0.2f), 0.0f, 1.0f);
            p.Blend(x, y, kGreen, below * std::clamp(0.5f - d, 0.0f, 1.0f));
        }
    const float cupX = cx + inner * 0.1f, cupY = cy + inner * 0.5f;
    p.Disc(cupX, cupY, inner * 0.12f, kNight);
    const int pin = static_cast<int>(cupX);
    p.Fill(pin, static_cast<int>(cy - inner * 0.7f), pin + 2, static_cast<int>(cupY), kLinen);
    p.Triangle(pin + 2.0f, cy - inner * 0.7f, pin + 2.0f + inner * 0.55f, cy - inner * 0.52f, pin + 2.0f,
               cy - inner * 0.34f, kFlagRed);
    p.Disc(cx - inner * 0.45f, cy + inner * 0.45f, inner * 0.14f, kLinen);
}

// A career tour tab's page: a card where the tab's words stand, light for dark words and dark
// for the white words of the tour's goals; the tour card has a dark box for its white year.
void DrawTourTabPage(CPainter& p, std::uint32_t id) {
    struct Card {
        std::uint32_t Id;
        float Left, Top, Right, Bottom;
        bool Dark;
    };
    static constexpr Card kCards[] = {
        {2955, 185, 100, 955, 640, false}, {2954, 185, 100, 955, 640, false}, {5102, 185, 100, 955, 640, false},
        {2943, 250, 200, 790, 560, false}, {2953, 250, 200, 790, 560, false}, {2944, 190, 290, 930, 620, false},
        {2952, 325, 135, 670, 470, true},  {2969, 175, 160, 885, 620, false},
    };
    for (const Card& c : kCards) {
        if (c.Id != id)
            continue;
        p.RoundRect(c.Left, c.Top, c.Right, c.Bottom, 14, c.Dark ? kSlate : kLinen, 0.95f);
        p.RoundRing(c.Left, c.Top, c.Right, c.Bottom, 14, 2.0f, kGold);
    }
    if (id == 2969) {
        p.RoundRect(195, 184, 317, 221, 6, kPine);
        p.RoundRing(626, 180, 831, 419, 4, 2.0f, kGold);
    }
}

void PaintPicture(CPainter& p, std::uint32_t id, RoleOf role) {
    const int w = p.Width(), h = p.Height();
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    switch (role.Kind) {
    case Role::Landscape: DrawLandscape(p, id, kSkyLow); break;
    case Role::CoursePicture: DrawLandscape(p, id * 7 + 3, Mix(kSkyLow, kFlagRed, 0.12f * (id % 5))); break;
    case Role::Legal:
        p.Gradient(0, 0, w, h, kNight, kPine);
        // A card around the words (drawn over it from 30% of the height down), a badge on its top.
        p.RoundRect(fw * 0.1f, fh * 0.23f, fw * 0.9f, fh * 0.6f, 18, kGold);
        p.RoundRect(fw * 0.1f + 3, fh * 0.23f + 3, fw * 0.9f - 3, fh * 0.6f - 3, 15, kNight);
        DrawBadge(p, fw * 0.5f, fh * 0.23f, fh * 0.04f);
        break;
    case Role::TitleSky:
        p.Gradient(0, 0, w, h, kSkyHigh, kSkyLow);
        // A low sun behind the name.
        for (int ring = 0; ring < 6; ++ring)
            p.Disc(fw * 0.5f, fh * 0.95f, fh * (0.55f - ring * 0.06f), kGold, 0.05f);
        p.Hill(0, w, h, fh * 0.88f, fh * 0.03f, 1.1f, 0.8f, kPine);
        break;
    case Role::TitleGround:
        p.Gradient(0, 0, w, h, kPine, kNight);
        p.Hill(0, w, h, fh * 0.18f, fh * 0.05f, 1.4f, 2.0f, kRough);
        p.Hill(0, w, h, fh * 0.42f, fh * 0.04f, 0.9f, 0.3f, kFairway);
        p.Hill(0, w, h, fh * 0.62f, fh * 0.03f, 1.6f, 1.4f, kPine);
        p.Disc(fw * 0.3f, fh * 0.45f, 6, kLinen);
        break;
    case Role::BandTop: DrawBandTop(p); break;
    case Role::BandBottom: DrawBandBottom(p); break;
    case Role::MenuButton: DrawButton(p, role.Lit, 0.5f); break;
    case Role::SubButton: DrawButton(p, role.Lit, 0.3f); break;
    case Role::TabButton: DrawTabButton(p, role.Lit); break;
    case Role::TextButton: DrawTextButton(p, role.Lit); break;
    case Role::InfoPanel:
        // Open at the right and bottom edges: it sits in the screen's corner.
        p.RoundRect(0, 0, fw + 20, fh + 20, 16, kGold);
        p.RoundRect(3, 3, fw + 20, fh + 20, 13, kNight);
        p.Fill(16, 12, w - 16, 14, Mix(kGold, kNight, 0.5f));
        break;
    case Role::Panel: DrawPanel(p); break;
    case Role::CameraTurnPad:
    case Role::CameraRaisePad:
    case Role::CameraMovePad: DrawCameraPad(p, role.Kind); break;
    case Role::ProfilePanel:
        DrawPanel(p);
        // The list of golfers (light names) and its scroll bar lie here.
        p.RoundRect(fw * 36 / 558, fh * 50 / 348, fw * 246 / 558, fh * 326 / 348, 8, kPine);
        p.RoundRect(fw * 36 / 558 + 2, fh * 50 / 348 + 2, fw * 246 / 558 - 2, fh * 326 / 348 - 2, 6, kNight);
        break;
    case Role::LessonPanel: {
        // The left panel stands at the screen's left edge and the right one at its right: each
        // keeps clear of it, the right one's frame thin, its purse and fee reaching near it.
        if (id == 2793) {
            const float r = std::min(fw, fh) * 0.06f;
            p.RoundRect(6, 0, fw, fh, r, kPine);
            p.RoundRect(10, 4, fw - 4, fh - 4, r - 3, kLinen);
            p.RoundRing(14, 8, fw - 8, fh - 8, r - 5, 1.5f, kGold);
        } else {
            const float r = std::min(fw, fh) * 0.06f;
            p.RoundRect(0, 0, fw - 6, fh, r, kPine);
            p.RoundRect(3, 3, fw - 9, fh - 3, r - 2, kLinen);
            p.RoundRing(6, 6, fw - 11, fh - 6, r - 4, 1.5f, kGold);
        }
        // The left panel's lesson list with its scroll bar, the right panel's description and
        // badge: white words on the dark; the titles and the purse above stay on the light.
        const bool left = id == 2793;
        const float x0 = left ? 64.0f : 94.0f, y0 = left ? 144.0f : 122.0f;
        const float x1 = left ? 346.0f : 538.0f, y1 = left ? 542.0f : 546.0f;
        p.RoundRect(x0, y0, x1, y1, 8, kPine);
        p.RoundRect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, 6, kNight);
        break;
    }
    case Role::LobbyDialog: {
        DrawPanel(p);
        // The field (password or searched name) or the result list with its scroll bar, in the
        // panel's own coordinates: white words on the dark; the labels and header stay on the light.
        const bool list = id == 2743;
        const float x0 = list ? 24.0f : 78.0f, y0 = list ? 34.0f : 12.0f;
        const float x1 = list ? 538.0f : 240.0f, y1 = list ? 206.0f : 37.0f;
        p.RoundRect(x0, y0, x1, y1, 6, kPine);
        p.RoundRect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, 4, kNight);
        break;
    }
    case Role::FieldWell: {
        // The label before the field ends at the picture's left edge: the well starts a little in.
        const float x0 = 5.0f, r = std::min(fw, fh) * 0.25f;
        p.RoundRect(x0, 0, fw, fh, r, kPine);
        p.RoundRect(x0 + 2, 2, fw - 2, fh - 2, r - 2, kNight);
        p.RoundRing(x0, 0, fw, fh, r, 1.0f, kGold);
        break;
    }
    case Role::ArrowUp: DrawArrow(p, true, role.Lit); break;
    case Role::ArrowDown: DrawArrow(p, false, role.Lit); break;
    case Role::ArrowLeft: DrawSideArrow(p, true, role.Lit); break;
    case Role::ArrowRight: DrawSideArrow(p, false, role.Lit); break;
    case Role::Thumb: p.RoundRect(1, 1, fw - 1, fh - 1, std::min(fw, fh) * 0.3f, role.Lit ? kLitGold : kGold); break;
    case Role::Track:
        p.Fill(0, 0, w, h, kNight);
        p.Fill(w / 2 - 1, 0, w / 2 + 1, h, kRough);
        break;
    case Role::Bar: p.Gradient(0, 0, w, h, kGreen, kFairway); break;
    case Role::LoadingTitle:
        p.RoundRect(0, 0, fw, fh, fh * 0.3f, kNight, 0.85f);
        p.RoundRing(0, 0, fw, fh, fh * 0.3f, 2.0f, kGold);
        break;
    case Role::MessagePanel:
    case Role::LargePanel: {
        // Caption in dark words on the strip (rows 24 to 48 of 200 in a message box, the heading's
        // rows 34 to 57 of 348 in the large panel), the body in white below it.
        const bool large = role.Kind == Role::LargePanel;
        const float r = std::min(fw, fh) * 0.06f;
        // The large panel stands out past the screen's right edge on the career tour (558 wide
        // at x 470): it is drawn 10 in from either side of its picture, so that it ends inside.
        const float in = large ? 10.0f : 0.0f;
        p.RoundRect(in, 0, fw - in, fh, r, kPine);
        p.RoundRect(in + 4, 4, fw - in - 4, fh - 4, r - 3, kSlate);
        p.RoundRing(in + 8, 8, fw - in - 8, fh - 8, r - 5, 1.5f, kGold);
        // The strip lies inside the frame's gold ring; the right-aligned caption ends within it.
        p.Fill(static_cast<int>(in) + 10, static_cast<int>(fh * (large ? 0.08f : 0.11f)), static_cast<int>(fw - in) - 10,
                   static_cast<int>(fh * (large ? 0.181f : 0.25f)), kSand);
        break;
    }
    case Role::CaptionBar: {
        const float r = std::min(fw, fh) * 0.25f;
        p.RoundRect(0, 0, fw, fh, r, kSand);
        p.RoundRing(0, 0, fw, fh, r, 1.5f, kGold);
        break;
    }
    case Role::TitlePlate: {
        // The title's box is right-aligned and ends at the plate's right edge: the band runs to it.
        const float r = std::min(fw, fh) * 0.12f;
        p.RoundRect(0, 0, fw, fh, r, kSlate);
        p.RoundRing(0, 0, fw, fh, r, 1.5f, kGold);
        p.Fill(static_cast<int>(fw * 0.78f), static_cast<int>(fh * 0.5f), static_cast<int>(fw) - 3,
               static_cast<int>(fh * 0.75f), kSand);
        break;
    }
    case Role::ScorePanel: {
        // The band spans rows 116 to 142 and columns 150 to 300 of the 454 x 168 design.
        const float r = std::min(fw, fh) * 0.12f;
        p.RoundRect(0, 0, fw, fh, r, kSlate);
        p.RoundRing(0, 0, fw, fh, r, 1.5f, kGold);
        p.RoundRect(fw * 150.0f / 454.0f, fh * 116.0f / 168.0f, fw * 300.0f / 454.0f, fh * 142.0f / 168.0f,
                    fh * 0.04f, kSand);
        break;
    }
    case Role::TrophyBall: {
        // The ball on a gold cup, a few dimples shaded on it.
        const float cx = fw * 0.5f, r = std::min(fw, fh) * 0.32f, cy = fh * 0.40f;
        p.Triangle(cx - r * 0.9f, fh * 0.95f, cx + r * 0.9f, fh * 0.95f, cx, cy + r * 0.6f, kGold);
        p.Fill(static_cast<int>(cx - r), static_cast<int>(fh * 0.88f), static_cast<int>(cx + r), static_cast<int>(fh * 0.96f),
               kLitGold);
        p.Disc(cx, cy, r + 2.0f, kGold);
        p.Disc(cx, cy, r, kLinen);
        for (int i = 0; i < 7; ++i) {
            const float a = static_cast<float>(i) * 0.8976f;
            p.Disc(cx + std::cos(a) * r * 0.55f, cy + std::sin(a) * r * 0.55f, r * 0.08f, kSand);
        }
        p.Disc(cx, cy, r * 0.08f, kSand);
        break;
    }
    case Role::LockedBall: {
        // The earned ball's shape in grey, a padlock on its front; lit, a pale ring round it.
        const Rgb stand = Mix(kSlate, kSand, 0.25f), ball = Mix(kSlate, kLinen, 0.45f);
        const float cx = fw * 0.5f, r = std::min(fw, fh) * 0.32f, cy = fh * 0.40f;
        p.Triangle(cx - r * 0.9f, fh * 0.95f, cx + r * 0.9f, fh * 0.95f, cx, cy + r * 0.6f, stand);
        p.Fill(static_cast<int>(cx - r), static_cast<int>(fh * 0.88f), static_cast<int>(cx + r), static_cast<int>(fh * 0.96f),
               stand);
        if (role.Lit)
            p.Disc(cx, cy, r + 4.0f, kLinen);
        p.Disc(cx, cy, r + 2.0f, stand);
        p.Disc(cx, cy, r, ball);
        p.RoundRing(cx - r * 0.28f, cy - r * 0.55f, cx + r * 0.28f, cy + r * 0.05f, r * 0.25f, r * 0.09f, kSlate);
        p.RoundRect(cx - r * 0.4f, cy - r * 0.15f, cx + r * 0.4f, cy + r * 0.45f, r * 0.08f, kSlate);
        p.Disc(cx, cy + r * 0.12f, r * 0.08f, ball);
        break;
    }
    case Role::LessonMark: {
        // On the list's dark well: a pale padlock, or a bright green tick.
        if (!role.Lit) {
            const Rgb metal = Mix(kSand, kLinen, 0.5f);
            p.RoundRing(fw * 0.28f, fh * 0.06f, fw * 0.72f, fh * 0.6f, fw * 0.2f, std::max(1.5f, fw * 0.1f), metal);
            p.RoundRect(fw * 0.16f, fh * 0.42f, fw * 0.84f, fh * 0.94f, fw * 0.08f, metal);
            p.Disc(fw * 0.5f, fh * 0.64f, std::max(1.0f, fw * 0.08f), kNight);
            p.Fill(static_cast<int>(fw * 0.46f), static_cast<int>(fh * 0.66f), static_cast<int>(fw * 0.54f) + 1,
                   static_cast<int>(fh * 0.82f), kNight);
            break;
        }
        const Rgb tick = Mix(kGreen, kLinen, 0.35f);
        const auto stroke = [&](float x0, float y0, float x1, float y1, float width) {
            const float dx = x1 - x0, dy = y1 - y0, length = std::max(0.001f, std::hypot(dx, dy));
            const float nx = -dy / length * width * 0.5f, ny = dx / length * width * 0.5f;
            p.Triangle(x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, tick);
            p.Triangle(x0 + nx, y0 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny, tick);
        };
        const float width = std::max(2.0f, fw * 0.16f);
        stroke(fw * 0.12f, fh * 0.52f, fw * 0.42f, fh * 0.82f, width);
        stroke(fw * 0.38f, fh * 0.84f, fw * 0.9f, fh * 0.16f, width);
        break;
    }
    case Role::Trophy: {
        // A cup with its handles on a stem, the plinth below; the picture id shades the gold.
        const float cx = fw * 0.5f, cup = fw * 0.34f;
        const Rgb gold = Mix(kGold, kLitGold, static_cast<float>(id % 7) / 6.0f);
        p.RoundRect(fw * 0.18f, fh * 0.84f, fw * 0.82f, fh * 0.98f, fh * 0.03f, kNight);
        p.Fill(static_cast<int>(cx - fw * 0.05f), static_cast<int>(fh * 0.52f), static_cast<int>(cx + fw * 0.05f),
               static_cast<int>(fh * 0.80f), gold);
        p.Triangle(cx - fw * 0.22f, fh * 0.85f, cx + fw * 0.22f, fh * 0.85f, cx, fh * 0.72f, gold);
        p.RoundRing(cx - cup - fw * 0.12f, fh * 0.12f, cx - cup + fw * 0.14f, fh * 0.40f, fw * 0.1f, fw * 0.04f, gold);
        p.RoundRing(cx + cup - fw * 0.14f, fh * 0.12f, cx + cup + fw * 0.12f, fh * 0.40f, fw * 0.1f, fw * 0.04f, gold);
        p.RoundRect(cx - cup, fh * 0.06f, cx + cup, fh * 0.56f, cup * 0.8f, gold);
        p.Fill(static_cast<int>(cx - cup), static_cast<int>(fh * 0.06f), static_cast<int>(cx + cup),
               static_cast<int>(fh * 0.10f), kLitGold);
        break;
    }
    case Role::LobbyPanel: DrawLobbyPanel(p, id); break;
    case Role::LobbyMark:
        if (role.Lit) {
            // In a game: a gold ball with a red pennant.
            p.Disc(fw * 0.42f, fh * 0.62f, fh * 0.32f, kGold);
            p.Fill(static_cast<int>(fw * 0.62f), 1, static_cast<int>(fw * 0.62f) + 1, static_cast<int>(fh * 0.62f), kLinen);
            p.Triangle(fw * 0.62f + 1, 1, fw - 0.5f, fh * 0.2f, fw * 0.62f + 1, fh * 0.4f, kFlagRed);
        } else {
            // In the lobby: a light ring.
            p.Disc(fw / 2, fh / 2, std::min(fw, fh) * 0.36f, kLinen);
            p.Disc(fw / 2, fh / 2, std::min(fw, fh) * 0.36f - 2.0f, kRough);
        }
        break;
    case Role::HudPanel:
        p.RoundRect(0, 0, fw, fh, std::min(fw, fh) * 0.3f, kNight, 0.8f);
        p.RoundRing(0, 0, fw, fh, std::min(fw, fh) * 0.3f, 1.5f, kGold);
        break;
    case Role::PagePanel:
        p.RoundRect(0, 0, fw, fh, 16.0f, kSlate);
        p.RoundRing(0, 0, fw, fh, 16.0f, 1.5f, kGold);
        break;
    case Role::ListWell:
        // Corners small enough to leave the lines and the trophy balls inside it clear.
        p.RoundRect(0, 0, fw, fh, 12.0f, kNight, 0.8f);
        p.RoundRing(0, 0, fw, fh, 12.0f, 1.5f, kGold);
        break;
    case Role::WindArrow: {
        // An arrow from the centre toward the sector's heading (0 points up, turning clockwise).
        const float turn = static_cast<float>(id - 12975) * 0.39269908f;
        const float cx = fw * 0.5f, cy = fh * 0.5f, r = std::min(fw, fh) * 0.45f;
        const float dx = std::sin(turn), dy = -std::cos(turn);
        const float tipX = cx + dx * r, tipY = cy + dy * r;
        const float baseX = cx - dx * r * 0.6f, baseY = cy - dy * r * 0.6f;
        p.Triangle(tipX, tipY, baseX - dy * r * 0.45f, baseY + dx * r * 0.45f, baseX + dy * r * 0.45f,
                   baseY - dx * r * 0.45f, kGold);
        break;
    }
    case Role::CheckBox:
        p.RoundRect(0, 0, fw, fh, std::min(fw, fh) * 0.12f, kSlate);
        p.RoundRing(0, 0, fw, fh, std::min(fw, fh) * 0.12f, 1.5f, kGold);
        if (role.Lit)
            p.RoundRect(fw * 0.25f, fh * 0.25f, fw * 0.75f, fh * 0.75f, std::min(fw, fh) * 0.08f, kLitGold);
        break;
    case Role::Club: {
        // The head at the top, the shaft down to the bag (putters and irons: a blade; woods: a
        // round head).
        const Rgb head = role.Lit ? kLitGold : kLinen;
        const float shaftX = fw * 0.5f;
        p.Fill(static_cast<int>(shaftX - 1), static_cast<int>(fh * 0.2f), static_cast<int>(shaftX + 2), h,
               role.Lit ? kGold : kSand);
        if (fw >= 60)
            p.Disc(fw * 0.45f, fh * 0.12f, fw * 0.28f, head);
        else
            p.RoundRect(fw * 0.15f, fh * 0.04f, fw * 0.85f, fh * 0.2f, 3, head);
        // A grip band where the hands would hold the club.
        p.Fill(static_cast<int>(shaftX - 3), static_cast<int>(fh * 0.8f), static_cast<int>(shaftX + 4),
               static_cast<int>(fh * 0.86f), kNight);
        break;
    }
    case Role::Bag:
        p.RoundRect(0, 0, fw, fh, std::min(fw, fh) * 0.25f, kFlagRed);
        p.RoundRing(0, 0, fw, fh, std::min(fw, fh) * 0.25f, 2.0f, kGold);
        p.Fill(0, static_cast<int>(fh * 0.45f), w, static_cast<int>(fh * 0.55f), kNight, 0.5f);
        break;
    case Role::BookPage:
        p.RoundRect(0, 0, fw, fh, std::min(fw, fh) * 0.03f, kLinen);
        p.Fill(static_cast<int>(fw * 0.5f) - 1, 0, static_cast<int>(fw * 0.5f) + 1, h, kSand);
        p.RoundRing(0, 0, fw, fh, std::min(fw, fh) * 0.03f, 1.5f, kGold);
        break;
    case Role::BallMarker: {
        // White for the golfer in focus (12994), then eight colours, one per golfer.
        static constexpr Rgb kMarkerColours[] = {{0xFF, 0x40, 0x40}, {0x40, 0x90, 0xFF}, {0xFF, 0xD0, 0x20},
                                                 {0xC0, 0x50, 0xFF}, {0xFF, 0x90, 0x20}, {0x20, 0xE0, 0xE0},
                                                 {0xFF, 0x60, 0xC0}, {0x90, 0xFF, 0x50}};
        const Rgb colour = id == 12994 ? kLinen : kMarkerColours[(id - 12995) % 8];
        const float r = std::min(fw, fh) * 0.5f;
        p.Disc(fw * 0.5f, fh * 0.5f, r, kNight);
        p.Disc(fw * 0.5f, fh * 0.5f, std::max(r - 1.0f, r * 0.6f), colour);
        break;
    }
    case Role::Newspaper:
        p.Fill(0, 0, w, h, kLinen);
        p.Fill(static_cast<int>(fw * 0.08f), static_cast<int>(fh * 0.27f), static_cast<int>(fw * 0.92f),
               static_cast<int>(fh * 0.27f) + 3, kNight);
        for (const float x : {0.41f, 0.66f})
            p.Fill(static_cast<int>(fw * x), static_cast<int>(fh * 0.31f), static_cast<int>(fw * x) + 1,
                   static_cast<int>(fh * 0.97f), kSlate);
        break;
    case Role::Clear: break;
    case Role::TourTabPage: DrawTourTabPage(p, id); break;
    case Role::TeamTour: DrawTeamTourPicture(p, id); break;
    case Role::AttributePage: DrawAttributePicture(p, id); break;
    case Role::Generic:
        p.RoundRect(0, 0, fw, fh, std::min(fw, fh) * 0.12f, kSlate);
        p.RoundRing(0, 0, fw, fh, std::min(fw, fh) * 0.12f, 1.5f, kGold);
        break;
    }
}

// The career tour screen, its calendar and the history pop-up. The picture buttons of the tour
// screen are cards whose caption (from the picture table) names the page they open, with a small
// emblem below it; the calendar's cells are dark for their white day numbers, the pictures of the
// event days light where their dark labels stand.
enum class TourEmblem { Calendar, Chart, Checklist, Ladder, Cup, Card, Flag, Lounge };

void DrawTourEmblem(CPainter& p, TourEmblem emblem, float cx, float cy, float size, Rgb ink, Rgb paper) {
    const float s = size;
    switch (emblem) {
    case TourEmblem::Calendar:
        p.RoundRect(cx - s, cy - s * 0.8f, cx + s, cy + s * 0.9f, s * 0.12f, paper);
        p.Fill(static_cast<int>(cx - s), static_cast<int>(cy - s * 0.8f), static_cast<int>(cx + s),
               static_cast<int>(cy - s * 0.4f), kFlagRed);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                p.Fill(static_cast<int>(cx - s * 0.8f + col * s * 0.42f), static_cast<int>(cy - s * 0.25f + row * s * 0.36f),
                       static_cast<int>(cx - s * 0.8f + col * s * 0.42f + s * 0.26f),
                       static_cast<int>(cy - s * 0.25f + row * s * 0.36f + s * 0.22f), ink);
        break;
    case TourEmblem::Chart:
        p.Fill(static_cast<int>(cx - s), static_cast<int>(cy + s * 0.8f), static_cast<int>(cx + s),
               static_cast<int>(cy + s * 0.8f) + 2, paper);
        for (int bar = 0; bar < 4; ++bar) {
            const float top = cy + s * 0.8f - s * (0.5f + 0.35f * bar);
            p.Fill(static_cast<int>(cx - s * 0.9f + bar * s * 0.48f), static_cast<int>(top),
                   static_cast<int>(cx - s * 0.9f + bar * s * 0.48f + s * 0.34f), static_cast<int>(cy + s * 0.8f),
                   bar == 3 ? kLitGold : paper);
        }
        break;
    case TourEmblem::Checklist:
        p.RoundRect(cx - s * 0.8f, cy - s, cx + s * 0.8f, cy + s, s * 0.1f, paper);
        for (int row = 0; row < 3; ++row) {
            const float y = cy - s * 0.6f + row * s * 0.6f;
            p.RoundRect(cx - s * 0.6f, y - s * 0.15f, cx - s * 0.3f, y + s * 0.15f, 2, kGreen);
            p.Fill(static_cast<int>(cx - s * 0.15f), static_cast<int>(y - 1), static_cast<int>(cx + s * 0.6f),
                   static_cast<int>(y + 2), ink);
        }
        break;
    case TourEmblem::Ladder:
        for (int step = 0; step < 3; ++step) {
            const float h = s * (0.6f + 0.6f * (step == 1 ? 2 : step == 0 ? 1 : 0));
            const float left = cx - s * 1.05f + step * s * 0.72f;
            p.Fill(static_cast<int>(left), static_cast<int>(cy + s * 0.9f - h), static_cast<int>(left + s * 0.66f),
                   static_cast<int>(cy + s * 0.9f), step == 1 ? kLitGold : paper);
        }
        break;
    case TourEmblem::Cup:
        p.RoundRect(cx - s * 0.6f, cy - s * 0.9f, cx + s * 0.6f, cy + s * 0.2f, s * 0.5f, kLitGold);
        p.Fill(static_cast<int>(cx - s * 0.1f), static_cast<int>(cy + s * 0.1f), static_cast<int>(cx + s * 0.1f),
               static_cast<int>(cy + s * 0.7f), kGold);
        p.Fill(static_cast<int>(cx - s * 0.5f), static_cast<int>(cy + s * 0.7f), static_cast<int>(cx + s * 0.5f),
               static_cast<int>(cy + s * 0.9f), kGold);
        break;
    case TourEmblem::Card:
        p.RoundRect(cx - s * 1.2f, cy - s * 0.75f, cx + s * 1.2f, cy + s * 0.75f, s * 0.15f, paper);
        p.Disc(cx - s * 0.6f, cy - s * 0.1f, s * 0.35f, kGreen);
        for (int row = 0; row < 3; ++row)
            p.Fill(static_cast<int>(cx - s * 0.1f), static_cast<int>(cy - s * 0.4f + row * s * 0.35f),
                   static_cast<int>(cx + s * 0.95f), static_cast<int>(cy - s * 0.4f + row * s * 0.35f) + 2, ink);
        break;
    case TourEmblem::Flag:
        p.Fill(static_cast<int>(cx - s * 0.4f), static_cast<int>(cy - s), static_cast<int>(cx - s * 0.4f) + 3,
               static_cast<int>(cy + s), paper);
        p.Triangle(cx - s * 0.4f + 3, cy - s, cx + s * 0.8f, cy - s * 0.6f, cx - s * 0.4f + 3, cy - s * 0.2f, kFlagRed);
        p.RoundRect(cx - s, cy + s * 0.8f, cx + s, cy + s * 1.0f, 3, kGreen);
        break;
    case TourEmblem::Lounge:
        p.RoundRect(cx - s, cy - s * 0.2f, cx + s, cy + s * 0.5f, s * 0.2f, paper);
        p.RoundRect(cx - s, cy - s * 0.8f, cx - s * 0.6f, cy + s * 0.5f, s * 0.15f, paper);
        p.RoundRect(cx + s * 0.6f, cy - s * 0.8f, cx + s, cy + s * 0.5f, s * 0.15f, paper);
        p.Fill(static_cast<int>(cx - s * 0.9f), static_cast<int>(cy + s * 0.5f), static_cast<int>(cx - s * 0.75f),
               static_cast<int>(cy + s * 0.9f), ink);
        p.Fill(static_cast<int>(cx + s * 0.75f), static_cast<int>(cy + s * 0.5f), static_cast<int>(cx + s * 0.9f),
               static_cast<int>(cy + s * 0.9f), ink);
        break;
    }
}

// A tour screen picture button: a dark card framed in gold (lit: gold) over the card's part of
// the picture, its caption (drawn by the program from the picture table) in the upper part of a
// tall picture or across the middle of a short one, an emblem below a tall caption. The pictures
// overlap on the page: where a neighbour's caption lies under a picture, the picture is clear.
void DrawTourButton(CPainter& p, TourEmblem emblem, bool lit, float left, float top, float right, float bottom) {
    const float w = right - left, h = bottom - top;
    const float r = std::min(w, h) * 0.12f;
    p.RoundRect(left, top, right, bottom, r, kGold);
    p.RoundRect(left + 2.5f, top + 2.5f, right - 2.5f, bottom - 2.5f, r - 2.0f, lit ? kLitGold : kPine, lit ? 1.0f : 0.92f);
    if (p.Height() < 120)
        return;
    const Rgb ink = lit ? kLitGold : kPine;
    const float size = std::min(p.Width() * 0.18f, p.Height() * 0.2f);
    DrawTourEmblem(p, emblem, (left + right) * 0.5f, p.Height() * 0.72f, size, ink, lit ? kNight : kLinen);
}

// A calendar day's picture: light for the dark label of a later day, a coloured band and a flag
// for an event's first day; wide pictures (a tournament, a cup, a major) are ribbons.
void DrawCalendarDay(CPainter& p, std::uint32_t id) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    static constexpr Rgb kTypeColours[] = {{0x3A, 0x80, 0x4C}, {0x40, 0x70, 0xC0}, {0xC9, 0xA1, 0x3B},
                                           {0xB8, 0x32, 0x2C}, {0x80, 0x50, 0xA0}, {0x2A, 0x90, 0x90},
                                           {0xD0, 0x70, 0x20}};
    const Rgb band = kTypeColours[id % 7];
    if (id == 1672 || id == 1678 || id == 1679) {
        const Rgb ribbon = id == 1678 ? kFlagRed : id == 1679 ? Rgb{0x40, 0x70, 0xC0} : kGold;
        p.RoundRect(0, 2, w, h - 2, 6, ribbon);
        p.RoundRect(3, h * 0.3f, w - 3, h * 0.75f, 4, kLinen);
        return;
    }
    if (id >= 1707 && id <= 1712) {
        // Later days: linen with the event's band; the last day (odd ids) ends in a flag.
        p.RoundRect(0, 4, w, h - 2, 6, kLinen);
        p.Fill(0, static_cast<int>(h) - 10, static_cast<int>(w), static_cast<int>(h) - 6, band);
        if (id % 2 == 1)
            p.Triangle(w - 16, 6, w - 4, 11, w - 16, 16, kFlagRed);
        return;
    }
    p.RoundRect(0, 2, w, h - 2, 6, kLinen);
    p.RoundRect(0, 2, w * 0.3f, h - 2, 6, band);
    DrawTourEmblem(p, TourEmblem::Flag, w * 0.62f, h * 0.45f, h * 0.28f, kNight, kNight);
}

// The cup board: a dark board framed in gold over the page (12134, the frame, clear where the
// board's panel 12110/12111 lies under it) with a light ribbon for the event's dark name and a
// cup in its corner; the panel has a band for the game's name, a line between matches (two rows
// a match, or one in singles), a darker middle column for the match states and a light foot for
// the dark points. Each side has its colour: blue on the left, red on the right, in the side
// stripes, the flags of a leading side and the feet, which name the sides.
constexpr Rgb kLeftSide{0x2F, 0x5F, 0xB0};
constexpr Rgb kRightSide{0xB8, 0x32, 0x2C};

// A side's flag on its pole: a pennant for a cup side, a square banner for a team.
void DrawCupPennant(CPainter& p, Rgb colour, bool banner) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    p.Fill(static_cast<int>(w * 0.2f), static_cast<int>(h * 0.08f), static_cast<int>(w * 0.2f) + 2,
           static_cast<int>(h * 0.95f), kLinen);
    const float x0 = w * 0.2f + 2, top = h * 0.1f, bottom = h * 0.62f;
    if (banner) {
        p.Fill(static_cast<int>(x0), static_cast<int>(top), static_cast<int>(w * 0.92f), static_cast<int>(bottom), kLinen);
        p.Fill(static_cast<int>(x0), static_cast<int>(top) + 1, static_cast<int>(w * 0.92f) - 1,
               static_cast<int>(bottom) - 1, colour);
        return;
    }
    p.Triangle(x0, top, w * 0.95f, (top + bottom) * 0.5f, x0, bottom, kLinen);
    p.Triangle(x0, top + 1.5f, w * 0.95f - 3.0f, (top + bottom) * 0.5f, x0, bottom - 1.5f, colour);
}

bool DrawCupBoardArt(CPainter& p, std::uint32_t id) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    switch (id) {
    case 12134: {
        // The frame at (74, 63); the panel lies at (128, 107) to (888, 667) under it.
        p.RoundRect(0, 0, 830, h, 18, kGold);
        p.RoundRect(3, 3, 827, h - 3, 15, kPine);
        p.RoundRing(7, 7, 823, h - 7, 12, 1.0f, Mix(kGold, kPine, 0.4f));
        p.EraseRoundRect(54, 44, 814, 604, 0);
        // The left side's stripe, left of its names.
        p.Fill(30, 114, 34, 540, kLeftSide);
        // The ribbon for the event's name, running off the screen's right edge.
        p.Fill(306, 19, static_cast<int>(w), 51, kGold);
        p.Fill(306, 21, static_cast<int>(w), 49, kSand);
        p.Triangle(290, 19, 306, 19, 306, 51, kGold);
        // A cup in its medallion: the bowl, its handles, the stem and the foot.
        p.Disc(40, 38, 31, kGold);
        p.Disc(40, 38, 28, kNight);
        p.RoundRing(19, 19, 33, 37, 6, 2.5f, kLitGold);
        p.RoundRing(47, 19, 61, 37, 6, 2.5f, kLitGold);
        p.RoundRect(26, 16, 54, 42, 12, kLitGold);
        p.Fill(26, 16, 54, 24, kLitGold);
        p.Fill(37, 41, 43, 52, kGold);
        p.RoundRect(29, 51, 51, 57, 2, kLitGold);
        return true;
    }
    case 12110:
    case 12111: {
        const bool singles = id == 12111;
        p.Fill(0, 0, static_cast<int>(w), static_cast<int>(h), kPine);
        // The game's name over the columns.
        p.Fill(0, 36, static_cast<int>(w), 68, kNight);
        p.Fill(0, 36, static_cast<int>(w), 37, kGold);
        p.Fill(0, 67, static_cast<int>(w), 68, kGold);
        // The middle column, where each match's state stands between its golfers.
        p.Fill(217, 70, 503, 496, kNight, 0.55f);
        // The right side's stripe, right of its names (the left one is on the frame).
        p.Fill(static_cast<int>(w) - 8, 70, static_cast<int>(w) - 4, 496, kRightSide);
        // A line between matches: rows of 35 from 73.5, a match of two rows or one.
        const int step = singles ? 35 : 70;
        for (int y = 73 + step; y < 494; y += step)
            p.Fill(8, y, static_cast<int>(w) - 8, y + 1, Mix(kGold, kPine, 0.55f));
        // The foot: light for the points and the team names in dark words.
        p.RoundRect(70, 499, 650, 545, 10, kGold);
        p.RoundRect(72, 501, 648, 543, 8, kSand);
        return true;
    }
    case 12116:
    case 12117: {
        // The golfer's own row, rows 34 to 58 of the picture: a light veil framed in gold over
        // the two name columns, the middle column clear for the match's state.
        const Rgb veil = id == 12116 ? kLitGold : kGold;
        const auto part = [&](float left, float right) {
            p.RoundRect(left, 34, right, 58, 5, veil, 0.3f);
            p.RoundRing(left, 34, right, 58, 5, 1.5f, kLitGold);
        };
        part(0, 216);
        part(504, w);
        return true;
    }
    case 12114: DrawCupPennant(p, kLeftSide, false); return true;
    case 12115: DrawCupPennant(p, kRightSide, false); return true;
    case 12118: DrawCupPennant(p, kLeftSide, true); return true;
    case 12119: DrawCupPennant(p, kRightSide, true); return true;
    case 12112:
    case 12113:
        // The sides' badges, for their names in light words.
        p.RoundRect(0, 0, w, h, h * 0.3f, kGold);
        p.RoundRect(2, 2, w - 2, h - 2, h * 0.3f - 2, id == 12112 ? kLeftSide : kRightSide);
        return true;
    default: return false;
    }
}

// True when the id is one of these pictures, drawn.
bool DrawCareerTourArt(CPainter& p, std::uint32_t id) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    // The card's part of each picture (0 to 1 of its width and height): the amateur's goals stay
    // clear of the statistics' caption, the playoff points of the world rank's and the cup points';
    // the amateur's goals and the lounge stand a little in from the screen's right and left edges.
    struct Button {
        std::uint32_t Normal, Lit;
        TourEmblem Emblem;
        float Left, Top, Right, Bottom;
    };
    static constexpr Button kButtons[] = {
        {2929, 2928, TourEmblem::Calendar, 0, 0, 1, 1},  {2947, 2946, TourEmblem::Calendar, 0, 0, 1, 1},
        {2931, 2930, TourEmblem::Chart, 0, 0, 1, 1},     {2951, 2950, TourEmblem::Chart, 0, 0, 1, 1},
        {2933, 2932, TourEmblem::Checklist, 0.14f, 0, 0.98f, 1}, {2949, 2948, TourEmblem::Checklist, 0, 0, 1, 1},
        {2935, 2934, TourEmblem::Ladder, 0, 0, 1, 1},    {2937, 2936, TourEmblem::Cup, 0, 0, 1, 1},
        {2968, 2967, TourEmblem::Card, 0, 0, 1, 1},      {5101, 5100, TourEmblem::Flag, 0.27f, 0.25f, 0.93f, 1},
        {3601, 3600, TourEmblem::Lounge, 0.045f, 0, 1, 1},
    };
    for (const Button& b : kButtons)
        if (id == b.Normal || id == b.Lit) {
            DrawTourButton(p, b.Emblem, id == b.Lit, b.Left * w, b.Top * h, b.Right * w, b.Bottom * h);
            return true;
        }
    if (DrawCupBoardArt(p, id))
        return true;
    switch (id) {
    case 2942: DrawLandscape(p, id, kSkyLow); return true;
    case 3627: case 3626: PaintPicture(p, id, RoleOf{Role::Trophy, id == 3626}); return true;
    case 1651:
        // The calendar's left page: a dark panel for its white lines below the page's top band.
        p.RoundRect(8, 100, w - 4, h - 6, 14, kGold);
        p.RoundRect(10.5f, 102.5f, w - 6.5f, h - 8.5f, 12, kSlate, 0.95f);
        return true;
    case 1650:
        // The month grid: a light strip for the dark weekday names, dark behind the cells.
        p.RoundRect(300, 24, w - 8, 52, 6, kSand);
        p.RoundRect(300, 53, w - 8, h - 4, 8, kNight, 0.9f);
        return true;
    case 1671:
    case 1670:
        // A day: dark for its white number and status, lighter when lit.
        p.RoundRect(1, 1, w - 1, h - 1, 4, id == 1670 ? kFairway : kPine);
        p.RoundRing(1, 1, w - 1, h - 1, 4, 1.0f, Mix(kGold, kPine, 0.4f));
        return true;
    case 1677: p.RoundRing(0, 0, w, h, 5, 3.0f, kLitGold); return true;
    case 1673:
        // A day of the event already played: a cross over the day.
        for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
            p.Disc(w * (0.15f + 0.7f * t), h * (0.15f + 0.7f * t), 3.0f, kFlagRed, 0.8f);
            p.Disc(w * (0.85f - 0.7f * t), h * (0.15f + 0.7f * t), 3.0f, kFlagRed, 0.8f);
        }
        return true;
    case 12190: {
        // The history pop-up: dark for its white list, a light strip at the top for the dark title.
        const float r = std::min(w, h) * 0.05f;
        p.RoundRect(0, 0, w, h, r, kPine);
        p.RoundRect(4, 4, w - 4, h - 4, r - 3, kSlate);
        p.RoundRing(8, 8, w - 8, h - 8, r - 5, 1.5f, kGold);
        p.Fill(3, 10, static_cast<int>(w) - 3, 33, kSand);
        return true;
    }
    default: break;
    }
    if ((id >= 1654 && id <= 1667) || id == 1672 || id == 1678 || id == 1679 || (id >= 1707 && id <= 1712)) {
        DrawCalendarDay(p, id);
        return true;
    }
    return false;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

} // namespace

bool ReadPictureTable(const std::string& path, std::vector<PictureLine>& lines, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::string line;
    image::PictureTableLine entry;
    while (std::getline(in, line)) {
        // Pictures this tool draws are at most 16384 pixels a side.
        if (!image::ParsePictureTableLine(line, entry) || entry.Width == 0 || entry.Height == 0 ||
            entry.Width > 16384 || entry.Height > 16384)
            continue;
        lines.push_back(PictureLine{entry.Id, static_cast<int>(entry.Width), static_cast<int>(entry.Height), entry.Path});
    }
    return true;
}

Canvas DrawPicture(std::uint32_t id, int width, int height) {
    Canvas canvas;
    canvas.Width = std::max(width, 0);
    canvas.Height = std::max(height, 0);
    canvas.Pixels.assign(static_cast<std::size_t>(canvas.Width) * canvas.Height * 4, 0);
    CPainter painter(canvas);
    if (!DrawCareerTourArt(painter, id))
        PaintPicture(painter, id, FindRole(id));
    return canvas;
}

namespace {

// Writes the canvas as a PNG file at the path, whole or not at all.
bool WriteCanvas(const Canvas& canvas, const std::filesystem::path& target, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(canvas.Pixels.data()), canvas.Width, canvas.Height, 32, canvas.Width * 4,
        SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        *error = SDL_GetError();
        return false;
    }
    const std::string temp = target.string() + ".tmp";
    if (IMG_SavePNG(surface.get(), temp.c_str()) != 0) {
        *error = "cannot write " + temp + ": " + SDL_GetError();
        std::remove(temp.c_str());
        return false;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        *error = "cannot write " + target.string() + ": " + ec.message();
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

// A disc's edge coverage of a pixel at distance d from its centre.
float DiscCoverage(float d, float radius) { return std::clamp(radius - d + 0.5f, 0.0f, 1.0f); }

} // namespace

Canvas DrawCursor(int id, int width, int height) {
    Canvas canvas;
    canvas.Width = std::max(width, 0);
    canvas.Height = std::max(height, 0);
    canvas.Pixels.assign(static_cast<std::size_t>(canvas.Width) * canvas.Height * 4, 0);
    CPainter painter(canvas);
    const float scale = std::min(canvas.Width, canvas.Height) / 32.0f;
    if (id == 11008) {
        // The swing cursor: a gold ring round a ball, its middle open so the golfer shows through.
        const float c = 15.5f * scale;
        for (int y = 0; y < canvas.Height; ++y)
            for (int x = 0; x < canvas.Width; ++x) {
                const float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
                const float outer = DiscCoverage(d, 14.5f * scale) - DiscCoverage(d, 9.0f * scale);
                painter.Blend(x, y, kNight, 0.9f * outer);
                painter.Blend(x, y, kLitGold, DiscCoverage(d, 13.0f * scale) - DiscCoverage(d, 10.5f * scale));
            }
        painter.Disc(c, c, 4.5f * scale, kNight, 0.9f);
        painter.Disc(c, c, 3.5f * scale, kLinen);
        // Four ticks across the ring, the aim of a click.
        for (int i = 0; i < 4; ++i) {
            const int dx = i == 0 ? 1 : i == 1 ? -1 : 0, dy = i == 2 ? 1 : i == 3 ? -1 : 0;
            for (float t = 8.0f * scale; t < 15.0f * scale; t += 0.5f)
                painter.Blend(static_cast<int>(c + dx * t), static_cast<int>(c + dy * t), kLinen, 0.8f);
        }
    } else if (id == 11006) {
        // The drop cursor: four linen arrows out of a ball, edged in night green: the golfer can
        // be walked to where the ball is dropped.
        const float c = 15.5f * scale;
        for (int pass = 0; pass < 2; ++pass) {
            const Rgb color = pass == 0 ? kNight : kLinen;
            const float grow = pass == 0 ? 1.5f * scale : 0.0f;
            for (int i = 0; i < 4; ++i) {
                const float dx = i == 0 ? 1.0f : i == 1 ? -1.0f : 0.0f, dy = i == 2 ? 1.0f : i == 3 ? -1.0f : 0.0f;
                // The shaft, then the head at its end.
                const float w = 1.5f * scale + grow;
                const float x0 = c + dx * 3.0f * scale, y0 = c + dy * 3.0f * scale;
                const float x1 = c + dx * 10.0f * scale, y1 = c + dy * 10.0f * scale;
                painter.Fill(static_cast<int>(std::min(x0, x1) - (dy != 0.0f ? w : grow)),
                             static_cast<int>(std::min(y0, y1) - (dx != 0.0f ? w : grow)),
                             static_cast<int>(std::max(x0, x1) + (dy != 0.0f ? w : grow) + 1.0f),
                             static_cast<int>(std::max(y0, y1) + (dx != 0.0f ? w : grow) + 1.0f), color);
                const float tip = 14.0f * scale + grow, base = 8.5f * scale - grow * 0.5f, half = 4.5f * scale + grow;
                painter.Triangle(c + dx * tip, c + dy * tip, c + dx * base + dy * half, c + dy * base + dx * half,
                                 c + dx * base - dy * half, c + dy * base - dx * half, color);
            }
            painter.Disc(c, c, pass == 0 ? 4.5f * scale : 3.5f * scale, color, pass == 0 ? 0.9f : 1.0f);
        }
    } else {
        // The program's pointer: a linen arrow edged in night green, its tip at the top left.
        painter.Triangle(1 * scale, 1 * scale, 1 * scale, 24 * scale, 17 * scale, 17 * scale, kNight);
        painter.Triangle(2.5f * scale, 4.5f * scale, 2.5f * scale, 20.5f * scale, 13.5f * scale, 15.5f * scale, kLinen);
    }
    return canvas;
}

bool WriteCursorSet(const std::string& outFolder, std::string* error) {
    for (const resources::CursorResource& cursor : resources::kProgramCursors)
        if (!WriteCanvas(DrawCursor(cursor.Id, cursor.Width, cursor.Height),
                         std::filesystem::path(outFolder) / cursor.Path, error))
            return false;
    return true;
}

bool WriteArtSet(const std::vector<PictureLine>& lines, const std::string& outFolder, std::string* error) {
    namespace fs = std::filesystem;
    std::set<std::string> written;
    for (const PictureLine& line : lines) {
        std::string relative = line.Path;
        std::replace(relative.begin(), relative.end(), '\\', '/');
        const fs::path target = fs::path(outFolder) / relative;
        // A path that would leave the output folder is not written.
        if (fs::path(relative).is_absolute() || relative.find("..") != std::string::npos) {
            *error = "picture " + std::to_string(line.Id) + ": path outside the art folder: " + line.Path;
            return false;
        }
        if (!written.insert(target.string()).second)
            continue;
        if (!WriteCanvas(DrawPicture(line.Id, line.Width, line.Height), target, error))
            return false;
    }
    return true;
}

} // namespace artgen
