#pragma once
// The colour map of a hole: the hole's areas by lie seen from above, drawn through the engine's
// one drawing of a hole (DrawScene) into a picture of its own and kept in a file of our format
// in the user data folder ("ColorMaps\<course GUID>\HoleNN.vcm").
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "interfaces/CourseLayout.h"
#include "platform/DrawList.h"
#include "platform/WinTypes.h"

namespace engine {

constexpr int ColorMapSize = 256; // pixels on each side
constexpr std::uint32_t ColorMapVersion = 1;

struct ColorMapPicture {
    int Hole = 0;
    int Width = 0;
    int Height = 0;
    std::string Course;          // the course GUID as text
    std::vector<COLORREF> Pixels; // rows from the top, Width x Height
};

// Fills a picture from drawing items: filled rectangles, convex polygons, discs and wide lines,
// in order (texts and images are not areas and are left out).
void RasterizeItems(const std::vector<platform::DrawItem>& items, COLORREF background, ColorMapPicture& picture);
// How a hole lies on its map: the whole hole in view, centred between its first tee and green.
class CSceneProjection;
CSceneProjection ColorMapProjection(const CCourseHole& hole);
// The picture of a hole's areas.
ColorMapPicture MakeColorMap(const CCourseHole& hole, int holeNumber, const std::string& course);
// Where the map of a hole of a course is kept (native path).
std::filesystem::path ColorMapPath(const std::string& course, int holeNumber);
bool WriteColorMap(const ColorMapPicture& picture);
// False for a missing or damaged file.
bool ReadColorMap(const std::filesystem::path& path, ColorMapPicture& picture);

} // namespace engine
