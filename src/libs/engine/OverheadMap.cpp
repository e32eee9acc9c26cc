// The hole drawn top-down into texels, and the overhead renderer's state.
#include "libs/engine/OverheadMap.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// COLORREF and ARGB order the channels differently, so each one is taken out and put back in its
// place under an alpha of 255. Red 0x12, green 0x34 and blue 0x56 give 0xFF123456. The full alpha
// is also what lets Build tell a drawn texel from an empty one.
DWORD OverheadOpaqueArgb(COLORREF colour) {
    return 0xFF000000u | (DWORD(platform::RedOf(colour)) << 16) | (DWORD(platform::GreenOf(colour)) << 8) |
           DWORD(platform::BlueOf(colour));
}

// The distance is left squared, so callers compare it with a squared width and no root is needed.
float OverheadSegmentDistance2(float px, float py, const platform::DrawPoint& a, const platform::DrawPoint& b) {
    const float dx = b.X - a.X, dy = b.Y - a.Y;
    const float length2 = dx * dx + dy * dy;
    // t is how far along a-b the nearest point lies, and the clamp keeps it on the segment. With a
    // (0,0), b (10,0) and the point (13,4), t is 1.3, clamped to 1, and the result is 9 + 16 = 25.
    // A segment of no length uses t = 0, the distance to a.
    float t = length2 > 0.0f ? ((px - a.X) * dx + (py - a.Y) * dy) / length2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = a.X + t * dx - px, ey = a.Y + t * dy - py;
    return ex * ex + ey * ey;
}

// A convex polygon in either winding: the point is on the inner side of every edge.
bool OverheadInsideConvex(float px, float py, const std::vector<platform::DrawPoint>& points) {
    int sign = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const platform::DrawPoint& a = points[i];
        const platform::DrawPoint& b = points[(i + 1) % points.size()];
        const float cross = (b.X - a.X) * (py - a.Y) - (b.Y - a.Y) * (px - a.X);
        // A zero means the point lies on the edge's line or the edge has no length. Neither picks
        // a side, so the other edges decide and the outline counts as inside.
        if (cross == 0.0f)
            continue;
        const int s = cross > 0.0f ? 1 : -1;
        if (sign != 0 && s != sign)
            return false;
        sign = s;
    }
    return true;
}

bool OverheadCovers(const platform::DrawItem& item, float px, float py) {
    switch (item.Kind) {
    case platform::DrawItemKind::Polygon: return OverheadInsideConvex(px, py, item.Points);
    case platform::DrawItemKind::Circle: {
        const float dx = px - item.Points[0].X, dy = py - item.Points[0].Y;
        return dx * dx + dy * dy <= item.Radius * item.Radius;
    }
    case platform::DrawItemKind::Line: {
        const float half = item.Width / 2.0f;
        // A line is a chain of segments. Being within half the width of any one of them covers the
        // texel, which gives round ends and joints.
        for (std::size_t i = 0; i + 1 < item.Points.size(); ++i)
            if (OverheadSegmentDistance2(px, py, item.Points[i], item.Points[i + 1]) <= half * half)
                return true;
        return false;
    }
    default: return false;
    }
}

} // namespace

void RasterizeShapes(const std::vector<platform::DrawItem>& items, int width, int height, std::vector<DWORD>& argb) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    argb.assign(std::size_t(width) * std::size_t(height), 0u);
    for (const platform::DrawItem& item : items) {
        // The negated test also drops an item whose alpha is NaN. Any alpha above 0 paints fully
        // opaque, as nothing is blended here.
        if (item.Fill == platform::kNoColor || !(item.Alpha > 0.0f))
            continue;
        const DWORD colour = OverheadOpaqueArgb(item.Fill);
        int left = 0, top = 0, right = 0, bottom = 0;
        if (item.Kind == platform::DrawItemKind::Rectangle) {
            left = item.Rect.left;
            top = item.Rect.top;
            right = item.Rect.right;
            bottom = item.Rect.bottom;
        } else {
            // The map is drawn of flat shapes only; a scene's triangles are not among them.
            if (item.Kind == platform::DrawItemKind::Triangles || !platform::IsDrawableShape(item))
                continue;
            // The texels the shape can reach.
            const float reach = item.Kind == platform::DrawItemKind::Circle ? item.Radius
                                : item.Kind == platform::DrawItemKind::Line ? item.Width / 2.0f
                                                                           : 0.0f;
            float minX = item.Points[0].X, maxX = minX, minY = item.Points[0].Y, maxY = minY;
            for (const platform::DrawPoint& p : item.Points) {
                minX = std::min(minX, p.X);
                maxX = std::max(maxX, p.X);
                minY = std::min(minY, p.Y);
                maxY = std::max(maxY, p.Y);
            }
            // A circle at x 10 with radius 2.5 gives left 7 and right 13, the right side being
            // exclusive. Holding the bounds at -1 and at one past the size loses nothing, since
            // the picture ends before them, and keeps a shape that spreads far beyond it from
            // giving huge numbers to the casts.
            left = static_cast<int>(std::floor(std::max(minX - reach, -1.0f)));
            top = static_cast<int>(std::floor(std::max(minY - reach, -1.0f)));
            right = static_cast<int>(std::ceil(std::min(maxX + reach, float(width) + 1.0f)));
            bottom = static_cast<int>(std::ceil(std::min(maxY + reach, float(height) + 1.0f)));
        }
        // Rectangles come here with their raw edges, so this clip is what keeps the writes below
        // inside argb. An item wholly outside ends with an empty range and draws nothing.
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, width);
        bottom = std::min(bottom, height);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (item.Kind == platform::DrawItemKind::Rectangle || OverheadCovers(item, float(x) + 0.5f, float(y) + 0.5f))
                    argb[std::size_t(y) * std::size_t(width) + std::size_t(x)] = colour;
    }
}

void COverheadMap::Build(const CCourseHole& hole, const APosition& pin) {
    const RECT view{0, 0, OverheadTexels, OverheadTexels};
    // NaN coordinates name no point to look at, as this view belongs to the hole's middle and not
    // to a ball or golfer.
    const float middle = std::nanf("");
    m_Projection = std::make_unique<CSceneProjection>(hole, view, APosition(middle, middle, middle));
    SceneContent content;
    content.Hole = &hole;
    content.Pin = pin;
    // Texels outside the hole must stay 0, because the column scan below takes every texel with a
    // non-zero alpha as drawn.
    content.FillView = false;
    std::vector<platform::DrawItem> items;
    DrawScene(content, *m_Projection, items);
    RasterizeShapes(items, OverheadTexels, OverheadTexels, m_Pixels);
    // The bounds start crossed over so that the first drawn texel sets both. Drawn columns 40 to
    // 199 end as 40 and 200. A right bound still 0 after the scan means nothing was drawn.
    m_Left = OverheadTexels;
    m_Right = 0;
    for (int y = 0; y < OverheadTexels; ++y)
        for (int x = 0; x < OverheadTexels; ++x)
            if (m_Pixels[std::size_t(y) * OverheadTexels + std::size_t(x)] >> 24) {
                m_Left = std::min(m_Left, x);
                m_Right = std::max(m_Right, x + 1);
            }
    if (m_Right == 0)
        m_Left = 0;
}

// The projection was built for a view of OverheadTexels a side starting at 0, so its screen pixels
// are texels already. On false, tx and ty keep their old values.
bool COverheadMap::ToTexel(float x, float z, float& tx, float& ty) const {
    platform::DrawPoint pixel;
    if (!m_Projection || !m_Projection->ToScreen(x, z, pixel))
        return false;
    tx = pixel.X;
    ty = pixel.Y;
    return true;
}

// Before Build the answer is the point 0, 0, which looks like a real place, so callers should ask
// IsBuilt first.
void COverheadMap::ToWorld(int tx, int ty, float& x, float& z) const {
    x = z = 0.0f;
    if (m_Projection)
        m_Projection->ToWorld(float(tx) + 0.5f, float(ty) + 0.5f, x, z);
}

DWORD COverheadMap::TexelAt(int tx, int ty) const {
    if (tx < 0 || ty < 0 || tx >= OverheadTexels || ty >= OverheadTexels || m_Pixels.empty())
        return 0;
    return m_Pixels[std::size_t(ty) * OverheadTexels + std::size_t(tx)];
}

} // namespace engine
