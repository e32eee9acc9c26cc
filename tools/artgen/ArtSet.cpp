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
    ArrowUp,
    ArrowDown,
    ArrowLeft,
    ArrowRight,
    Thumb,
    Track,
    Bar,           // a progress bar's fill
    LoadingTitle,
    HudPanel,      // the in-round panels: dark glass framed in gold, for white words
    MessagePanel,  // the boxes' panel: a light caption strip over a dark body, for white words
    LargePanel,    // the large pop-up panel: the same, its strip where its callers put the caption
    DarkPanel,     // a waiting box without a heading: the dark body alone, for white words
    CaptionBar,    // a bar that carries a screen's title in dark words
    TitlePlate,    // the results boards' top plate: a light band at its lower right for a small dark title
    ScorePanel,    // the mini scorecard: dark glass with a light band where the hole and par stand in dark words
    TrophyBall,    // a trophy ball of the career: a white ball on a gold stand
    Trophy,        // a trophy of the career: a gold cup on a dark plinth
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
    Generic,
};

struct RoleOf {
    Role Kind = Role::Generic;
    bool Lit = false;
};

// What each id is, from where the screens place it.
RoleOf FindRole(std::uint32_t id) {
    switch (id) {
    case 1002: case 1005: case 1506: case 1508: case 1509: case 11131: case 1011: return {Role::Landscape};
    case 11160: return {Role::CoursePicture};
    case 1004: return {Role::Legal};
    case 1003: return {Role::TitleSky};
    case 1001: return {Role::TitleGround};
    case 1022: return {Role::BandTop};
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
    case 11142: return {Role::LargePanel};
    case 11132: return {Role::DarkPanel};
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
    case 2761: case 2757: return {Role::SubButton, false};
    case 2760: case 2756: return {Role::SubButton, true};
    case 1418: return {Role::TextButton, false};
    case 1417: return {Role::TextButton, true};
    case 21052: return {Role::TextButton, false};
    case 21051: return {Role::TextButton, true};
    case 12573: return {Role::HudPanel};
    case 1511: return {Role::Landscape};
    default: break;
    }
    // The in-round HUD.
    switch (id) {
    case 11999: case 12970: case 12974: return {Role::HudPanel};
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
        return {Role::HudPanel};
    case 2006: case 1500: case 12191: case 1769:
        return {Role::Panel};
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
    return {Role::Generic};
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
        DrawPanel(p);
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
    case Role::LargePanel:
    case Role::DarkPanel: {
        // Caption in dark words on the strip (rows 24 to 48 of 200 in a message box, the heading's
        // rows 34 to 57 of 348 in the large panel), the body in white below it.
        const bool large = role.Kind == Role::LargePanel;
        const float r = std::min(fw, fh) * 0.06f;
        p.RoundRect(0, 0, fw, fh, r, kPine);
        p.RoundRect(4, 4, fw - 4, fh - 4, r - 3, kSlate);
        p.RoundRing(8, 8, fw - 8, fh - 8, r - 5, 1.5f, kGold);
        // A right-aligned caption's box ends 5 pixels from the panel's right edge: the strip runs across
        // the frame from edge to edge.
        if (role.Kind != Role::DarkPanel)
            p.Fill(3, static_cast<int>(fh * (large ? 0.08f : 0.11f)), static_cast<int>(fw) - 3,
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
    case Role::HudPanel:
        p.RoundRect(0, 0, fw, fh, std::min(fw, fh) * 0.3f, kNight, 0.8f);
        p.RoundRing(0, 0, fw, fh, std::min(fw, fh) * 0.3f, 1.5f, kGold);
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
    case Role::Generic:
        p.RoundRect(0, 0, fw, fh, std::min(fw, fh) * 0.12f, kSlate);
        p.RoundRing(0, 0, fw, fh, std::min(fw, fh) * 0.12f, 1.5f, kGold);
        break;
    }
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
    PaintPicture(painter, id, FindRole(id));
    return canvas;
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
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        Canvas canvas = DrawPicture(line.Id, line.Width, line.Height);
        std::unique_ptr<SDL_Surface, SurfaceFree> surface(SDL_CreateRGBSurfaceWithFormatFrom(
            canvas.Pixels.data(), canvas.Width, canvas.Height, 32, canvas.Width * 4, SDL_PIXELFORMAT_RGBA32));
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
    }
    return true;
}

} // namespace artgen
