/*
 * Renders a hole seen from above into a square picture and keeps it on disk, one record file per
 * hole. MakeColorMap draws the hole through a scene projection into a list of drawing items, which
 * RasterizeItems turns into pixels. WriteColorMap and ReadColorMap carry the picture to and from
 * its file; both follow one field order, so a change to one needs the same change in the other and
 * a new version number.
 */
#include "libs/engine/ColorMap.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

#include "libs/engine/EngineFiles.h"
#include "libs/engine/OverheadMap.h"
#include "libs/engine/SceneDraw.h"

namespace engine {

namespace {

constexpr std::uint32_t ColorMapMagic = MakeMagic('V', 'X', 'C', 'M');

} // namespace

void RasterizeItems(const std::vector<platform::DrawItem>& items, COLORREF background, ColorMapPicture& picture) {
    // The overhead picture's rasteriser; what no shape covers takes the background.
    std::vector<DWORD> argb;
    RasterizeShapes(items, picture.Width, picture.Height, argb);
    picture.Pixels.resize(argb.size());
    // A value of 0 marks a pixel no shape covered. ARGB 0xFF204060 gives RGB(0x20, 0x40, 0x60),
    // which a COLORREF holds as 0x00604020, with red in the low byte.
    for (std::size_t i = 0; i < argb.size(); ++i)
        picture.Pixels[i] = argb[i] == 0 ? background
                                         : RGB(static_cast<BYTE>(argb[i] >> 16), static_cast<BYTE>(argb[i] >> 8),
                                               static_cast<BYTE>(argb[i]));
}

CSceneProjection ColorMapProjection(const CCourseHole& hole) {
    const RECT view{0, 0, ColorMapSize, ColorMapSize};
    APosition centre = hole.GreenCentre;
    // A hole without tees centres on its green. Otherwise the midpoint is used: tee x 0 and green
    // x 400 give 200, with the height left at 0.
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

// Hole 7 gives "Hole07.vcm". Dots are replaced as well as separators, so a course text "../x"
// becomes the folder "___x".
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
    // The reader works out the pixel count from the width and height, so a picture whose pixels
    // disagree with them is refused before anything is written.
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
    // Taking an error code keeps a failed folder creation from throwing; the result returned is
    // that of the file write.
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    return WriteRecordFile(path, ColorMapMagic, ColorMapVersion, out.Data());
}

bool ReadColorMap(const std::filesystem::path& path, ColorMapPicture& picture) {
    std::vector<std::uint8_t> payload;
    if (!ReadRecordFile(path, ColorMapMagic, ColorMapVersion, payload))
        return false;
    ByteReader in(payload.data(), payload.size());
    // Filled apart from the caller's picture, which stays as it was when any check below fails.
    ColorMapPicture read;
    if (!in.I32(read.Hole) || !in.Text(read.Course, 64) || !in.I32(read.Width) || !in.I32(read.Height))
        return false;
    // Checked before the sizes are multiplied: at most 4096 x 4096 pixels, so 3 * count is at most
    // 50,331,648 and cannot overflow.
    if (read.Width <= 0 || read.Height <= 0 || read.Width > 4096 || read.Height > 4096)
        return false;
    const std::size_t count = static_cast<std::size_t>(read.Width) * static_cast<std::size_t>(read.Height);
    // The payload must hold every pixel before any room is taken for them: a header alone
    // cannot make the reader reserve a large picture.
    if (in.Remaining() != 3 * count)
        return false;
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
