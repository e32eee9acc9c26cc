#include "libs/engine/ColorMap.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

#include "libs/engine/EngineFiles.h"
#include "libs/engine/SceneDraw.h"

namespace engine {

namespace {

constexpr std::uint32_t ColorMapMagic = MakeMagic('V', 'X', 'C', 'M');

void FillPixel(ColorMapPicture& picture, int x, int y, COLORREF colour) {
    picture.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width) + static_cast<std::size_t>(x)] = colour;
}

// Pixel rows and columns whose centres a span of coordinates covers, kept on the picture.
bool PixelSpan(float low, float high, int size, int& first, int& last) {
    first = std::max(0, static_cast<int>(std::ceil(low - 0.5f)));
    last = std::min(size - 1, static_cast<int>(std::floor(high - 0.5f)));
    return first <= last;
}

void FillPolygon(ColorMapPicture& picture, const std::vector<platform::DrawPoint>& points, COLORREF colour) {
    float minX = points[0].X, maxX = minX, minY = points[0].Y, maxY = minY;
    for (const platform::DrawPoint& p : points) {
        minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
    }
    int x0, x1, y0, y1;
    if (!PixelSpan(minX, maxX, picture.Width, x0, x1) || !PixelSpan(minY, maxY, picture.Height, y0, y1))
        return;
    const std::size_t n = points.size();
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            bool positive = false, negative = false;
            for (std::size_t i = 0; i < n; ++i) {
                const platform::DrawPoint& a = points[i];
                const platform::DrawPoint& b = points[(i + 1) % n];
                const float cross = (b.X - a.X) * (py - a.Y) - (b.Y - a.Y) * (px - a.X);
                positive = positive || cross > 0.0f;
                negative = negative || cross < 0.0f;
            }
            if (!(positive && negative))
                FillPixel(picture, x, y, colour);
        }
}

void FillDisc(ColorMapPicture& picture, const platform::DrawPoint& centre, float radius, COLORREF colour) {
    int x0, x1, y0, y1;
    if (!PixelSpan(centre.X - radius, centre.X + radius, picture.Width, x0, x1) ||
        !PixelSpan(centre.Y - radius, centre.Y + radius, picture.Height, y0, y1))
        return;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre.X, dy = static_cast<float>(y) + 0.5f - centre.Y;
            if (dx * dx + dy * dy <= radius * radius)
                FillPixel(picture, x, y, colour);
        }
}

// A line of the width through the points: every pixel within half the width of a segment.
void FillLine(ColorMapPicture& picture, const std::vector<platform::DrawPoint>& points, float width, COLORREF colour) {
    const float half = width / 2;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const platform::DrawPoint& a = points[i];
        const platform::DrawPoint& b = points[i + 1];
        int x0, x1, y0, y1;
        if (!PixelSpan(std::min(a.X, b.X) - half, std::max(a.X, b.X) + half, picture.Width, x0, x1) ||
            !PixelSpan(std::min(a.Y, b.Y) - half, std::max(a.Y, b.Y) + half, picture.Height, y0, y1))
            continue;
        const float dx = b.X - a.X, dy = b.Y - a.Y;
        const float length2 = dx * dx + dy * dy;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f - a.X, py = static_cast<float>(y) + 0.5f - a.Y;
                const float t = length2 > 0.0f ? std::clamp((px * dx + py * dy) / length2, 0.0f, 1.0f) : 0.0f;
                const float ex = px - t * dx, ey = py - t * dy;
                if (ex * ex + ey * ey <= half * half)
                    FillPixel(picture, x, y, colour);
            }
    }
}

} // namespace

void RasterizeItems(const std::vector<platform::DrawItem>& items, COLORREF background, ColorMapPicture& picture) {
    picture.Pixels.assign(static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height), background);
    for (const platform::DrawItem& item : items) {
        switch (item.Kind) {
        case platform::DrawItemKind::Rectangle: {
            if (item.Fill == platform::kNoColor)
                break;
            int x0, x1, y0, y1;
            if (PixelSpan(static_cast<float>(item.Rect.left), static_cast<float>(item.Rect.right), picture.Width, x0, x1) &&
                PixelSpan(static_cast<float>(item.Rect.top), static_cast<float>(item.Rect.bottom), picture.Height, y0, y1))
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x)
                        FillPixel(picture, x, y, item.Fill);
            break;
        }
        case platform::DrawItemKind::Polygon:
            if (platform::IsDrawableShape(item))
                FillPolygon(picture, item.Points, item.Fill);
            break;
        case platform::DrawItemKind::Circle:
            if (platform::IsDrawableShape(item))
                FillDisc(picture, item.Points[0], item.Radius, item.Fill);
            break;
        case platform::DrawItemKind::Line:
            if (platform::IsDrawableShape(item))
                FillLine(picture, item.Points, item.Width, item.Fill);
            break;
        default: break; // the map has areas only
        }
    }
}

CSceneProjection ColorMapProjection(const CCourseHole& hole) {
    const RECT view{0, 0, ColorMapSize, ColorMapSize};
    APosition centre = hole.GreenCentre;
    if (!hole.Tees.empty()) {
        const APosition& tee = hole.Tees.front().Position;
        centre = APosition((tee.x + hole.GreenCentre.x) / 2, 0.0f, (tee.z + hole.GreenCentre.z) / 2);
    }
    return CSceneProjection(hole, view, centre);
}

ColorMapPicture MakeColorMap(const CCourseHole& hole, int holeNumber, const std::string& course) {
    ColorMapPicture picture;
    picture.Hole = holeNumber;
    picture.Width = picture.Height = ColorMapSize;
    picture.Course = course;
    const CSceneProjection projection = ColorMapProjection(hole);
    SceneContent content;
    content.Hole = &hole;
    const float none = std::numeric_limits<float>::quiet_NaN();
    content.Pin = APosition(none, none, none); // areas only: no pin, balls or lines
    std::vector<platform::DrawItem> items;
    DrawScene(content, projection, items);
    RasterizeItems(items, platform::kDefaultBackground, picture);
    return picture;
}

std::filesystem::path ColorMapPath(const std::string& course, int holeNumber) {
    char name[32];
    std::snprintf(name, sizeof name, "Hole%02d.vcm", holeNumber);
    std::string folder = course.empty() ? std::string("course") : course;
    // A GUID's braces and dashes are kept; anything else that could leave the folder is not.
    for (char& c : folder)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '{' || c == '}'))
            c = '_';
    return UserDataFolder() / "ColorMaps" / folder / name;
}

bool WriteColorMap(const ColorMapPicture& picture) {
    if (picture.Width <= 0 || picture.Height <= 0 ||
        picture.Pixels.size() != static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height))
        return false;
    ByteWriter out;
    out.I32(picture.Hole);
    out.Text(picture.Course);
    out.I32(picture.Width);
    out.I32(picture.Height);
    for (COLORREF pixel : picture.Pixels) {
        out.U8(platform::RedOf(pixel));
        out.U8(platform::GreenOf(pixel));
        out.U8(platform::BlueOf(pixel));
    }
    const std::filesystem::path path = ColorMapPath(picture.Course, picture.Hole);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    return WriteRecordFile(path, ColorMapMagic, ColorMapVersion, out.Data());
}

bool ReadColorMap(const std::filesystem::path& path, ColorMapPicture& picture) {
    std::vector<std::uint8_t> payload;
    if (!ReadRecordFile(path, ColorMapMagic, ColorMapVersion, payload))
        return false;
    ByteReader in(payload.data(), payload.size());
    ColorMapPicture read;
    if (!in.I32(read.Hole) || !in.Text(read.Course, 64) || !in.I32(read.Width) || !in.I32(read.Height))
        return false;
    if (read.Width <= 0 || read.Height <= 0 || read.Width > 4096 || read.Height > 4096)
        return false;
    const std::size_t count = static_cast<std::size_t>(read.Width) * static_cast<std::size_t>(read.Height);
    read.Pixels.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t rgb[3];
        if (!in.Bytes(rgb, 3))
            return false;
        read.Pixels.push_back(RGB(rgb[0], rgb[1], rgb[2]));
    }
    if (!in.AtEnd())
        return false;
    picture = std::move(read);
    return true;
}

} // namespace engine
