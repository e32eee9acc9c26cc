#pragma once
// What the screen shows, as a list of plain drawing items in the order they are drawn (later
// items over earlier ones): filled and framed rectangles, images from files, text runs laid
// out in a box by DrawText format flags, and the shapes of a scene (filled polygons and circles,
// lines with a width). The libraries above fill it once per drawn frame
// (SetDrawList); the sdl backend draws it when it presents, and every backend draws it off screen
// for a screenshot. The list stays until the next one replaces it, as a back buffer would.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/WinTypes.h"

namespace platform {

// No colour (a rectangle without fill or without border).
constexpr COLORREF kNoColor = 0xFFFFFFFFu;
// What is behind everything when nothing covers it.
constexpr COLORREF kDefaultBackground = RGB(0x14, 0x18, 0x20);

// The DrawText format bits a text run honours (their Windows values).
constexpr UINT kFormatCenter = 0x0001;       // centred across the box
constexpr UINT kFormatRight = 0x0002;        // against the box's right edge
constexpr UINT kFormatVCenter = 0x0004;      // centred down the box (single line only)
constexpr UINT kFormatBottom = 0x0008;       // against the box's bottom edge (single line only)
constexpr UINT kFormatWordBreak = 0x0010;    // lines wrap at spaces to the box's width
constexpr UINT kFormatSingleLine = 0x0020;   // one line: line breaks do not break it
constexpr UINT kFormatEndEllipsis = 0x8000;  // a line too wide for the box ends in an ellipsis

enum class DrawItemKind {
    Rectangle,  // Fill, then a border of BorderWidth pixels inside Rect
    Image,      // the image file over Rect; the rectangle stands in when there is no file
    Text,       // Text laid out in Rect
    Polygon,    // a convex polygon through Points, filled with Fill
    Circle,     // a disc of Radius about Points[0], filled with Fill
    Line,       // a line of Width pixels through Points in order, in Fill
    Triangles,  // Vertices taken three at a time, each corner with its colour blended across
};

// A point of a shape, in screen pixels.
struct DrawPoint {
    float X = 0.0f;
    float Y = 0.0f;
    bool operator==(const DrawPoint&) const = default;
};

// A corner of a triangle: screen pixels, its depth (how far ahead of the viewer it lies, the
// order the scene sorted it by) and its colour. The colour's top byte says how much of what lies
// behind shows through the corner (SeeThrough): 0, as RGB gives it, hides it wholly. A plain
// record (DrawVertex{} is all zero), so that a scene's many corners copy as one block.
struct DrawVertex {
    float X;
    float Y;
    float Depth;
    COLORREF Color;
    friend bool operator==(const DrawVertex&, const DrawVertex&) = default;
};
static_assert(std::is_trivial_v<DrawVertex>);

// Corners worked out only when someone looks at them (a painter, a test): a scene keeps what it
// needs to make them, so that a frame nobody draws costs no projecting, and it tells whether two
// of its frames give the same corners without making them.
class DrawCornerSource {
public:
    virtual ~DrawCornerSource() = default;
    // The corners, made on the first call and kept.
    virtual const std::vector<DrawVertex>& Corners() const = 0;
    // Whether the other source gives the same corners as this one.
    virtual bool SameCorners(const DrawCornerSource& other) const = 0;
};

struct DrawItem {
    DrawItemKind Kind = DrawItemKind::Rectangle;
    RECT Rect{};          // screen pixels; empty rectangles and pictures draw nothing (texts: below)
    float Alpha = 1.0f;   // 0 transparent to 1 opaque

    // Rectangles, and the panel an image falls back to.
    COLORREF Fill = kNoColor;
    COLORREF Border = kNoColor;
    int BorderWidth = 1;

    // Images. The path is native; empty when there is no file, and then the panel is drawn.
    std::string ImagePath;
    DWORD ImageId = 0;     // the bitmap id shown for it, for a debug label on the panel
    // The part of the image drawn, as fractions of its width and height.
    float SourceLeft = 0.0f;
    float SourceTop = 0.0f;
    float SourceRight = 1.0f;
    float SourceBottom = 1.0f;
    float Rotation = 0.0f; // degrees clockwise about the centre of Rect
    bool FlipX = false;    // mirrored left to right before turning
    // An image of pixels of its own (a texture's), drawn instead of a file when set: ARGB words,
    // PixelWidth x PixelHeight, rows from the top.
    std::shared_ptr<const std::vector<DWORD>> Pixels;
    int PixelWidth = 0;
    int PixelHeight = 0;

    // Text runs: UTF-8 text, the font face and its size in pixels, the format, the colour.
    // The text is aligned in Rect and clipped to its left and right edges (not to its top and
    // bottom); FindCutTexts tells which runs do not show whole. A Rect of no width is a point to
    // lay the text out about, unclipped.
    std::string Text;
    std::string Font;
    int PointSize = 12;
    UINT Format = 0;
    COLORREF Color = 0;

    // Shapes (Rect is not used). A shape with a point that is not a finite number draws nothing.
    std::vector<DrawPoint> Points;
    float Radius = 0.0f; // circles
    float Width = 1.0f;  // lines

    // Triangles (Rect is not used): drawn in the order given, later ones over earlier ones (a
    // scene puts them far to near). A triangle with a value that is not a finite number, or
    // beyond kMaxShapeCoordinate, is left out; the others are drawn.
    std::vector<DrawVertex> Vertices;
    // Or corners shared with whoever keeps them (a scene built once a frame), used instead of
    // Vertices when set: copying the item then copies no corners.
    std::shared_ptr<const std::vector<DrawVertex>> SharedVertices;
    // Or corners made when first asked for, used before the other two when set.
    std::shared_ptr<const DrawCornerSource> CornerSource;

    const std::vector<DrawVertex>& Corners() const {
        return CornerSource ? CornerSource->Corners() : SharedVertices ? *SharedVertices : Vertices;
    }
    // Moves the corners into a shared block.
    void ShareCorners() {
        if (CornerSource || SharedVertices || Vertices.empty())
            return;
        SharedVertices = std::make_shared<const std::vector<DrawVertex>>(std::move(Vertices));
        Vertices = {};
    }

    // Member by member (a triangles item corner by corner, whether its corners are its own or
    // shared): a frame is shown again only when some item differs. (Pixels compare by the image
    // they share; such an image never changes once made.)
    bool operator==(const DrawItem& o) const {
        if (CornerSource && o.CornerSource) {
            // Two made-when-asked sources compare by what they are made from.
            if (CornerSource != o.CornerSource && !CornerSource->SameCorners(*o.CornerSource))
                return false;
        } else {
            const std::vector<DrawVertex>& corners = Corners();
            const std::vector<DrawVertex>& others = o.Corners();
            if (&corners != &others && corners != others)
                return false;
        }
        return Kind == o.Kind && Rect == o.Rect && Alpha == o.Alpha && Fill == o.Fill && Border == o.Border &&
               BorderWidth == o.BorderWidth && ImagePath == o.ImagePath && ImageId == o.ImageId &&
               SourceLeft == o.SourceLeft && SourceTop == o.SourceTop && SourceRight == o.SourceRight &&
               SourceBottom == o.SourceBottom && Rotation == o.Rotation && FlipX == o.FlipX && Pixels == o.Pixels &&
               PixelWidth == o.PixelWidth && PixelHeight == o.PixelHeight && Text == o.Text && Font == o.Font &&
               PointSize == o.PointSize && Format == o.Format && Color == o.Color && Points == o.Points &&
               Radius == o.Radius && Width == o.Width;
    }
};

// The most points of a shape that is drawn; a shape with more draws nothing.
constexpr std::size_t kMaxShapePoints = 4096;
// How far from the screen's origin a shape's point may lie (pixels).
constexpr float kMaxShapeCoordinate = 1048576.0f;
// The most corners of one triangles item (three to a triangle); an item with more draws nothing.
constexpr std::size_t kMaxTriangleVertices = 3 * 131072;
// Whether a shape can be drawn: enough points (a polygon 3, a circle 1, a line 2), none more than
// kMaxShapePoints, every value finite and within kMaxShapeCoordinate, and a positive size.
// Triangles: a whole number of triangles, at least one and at most kMaxTriangleVertices corners.
bool IsDrawableShape(const DrawItem& item);
// Whether the triangle of the three corners can be drawn: every value finite and within
// kMaxShapeCoordinate.
bool IsDrawableTriangle(const DrawVertex* corners);

struct DrawList {
    COLORREF Background = kDefaultBackground;
    std::vector<DrawItem> Items;
    bool operator==(const DrawList&) const = default;
};

// Replaces what the screen shows.
void SetDrawList(DrawList list);
// What the screen shows now.
const DrawList& GetDrawList();
// Back to an empty screen of the default background.
void ClearDrawList();
// Counts the lists set or cleared so far: a pass that left it unchanged drew nothing.
std::uint64_t GetDrawListSerial();

// Showing a frame costs, so a backend shows one only when there is something new to see: the
// list differs from the one last shown (any item, of any kind), the gamma changed, or a redraw
// was asked for (the window was exposed or resized, a new backend). The frame is paced and
// counted as presented all the same (GetPresentedFrames).
bool FrameNeedsShowing();
// The backend showed the current list.
void MarkFrameShown();
// The next frame is shown even when its list is the one last shown.
void RequestRedraw();
// Frames shown (drawn) so far.
std::uint64_t GetShownFrames();

// The places in the list of the shown text runs that do not show whole as they are drawn: a
// line ended in an ellipsis to fit its rectangle, or wider than the rectangle and so clipped at
// its left or right edge. Empty in a build without SDL2 (no fonts to measure with).
std::vector<std::size_t> FindCutTexts(const DrawList& list);
// The width in pixels of one line of text as a text run of the face at the size draws it; -1 in
// a build without SDL2 (no fonts to measure with).
int MeasureTextWidth(const std::string& face, int pixelSize, const std::string& line);

// The display's gamma: red, green and blue levels and an overall one, each from 0 to 1; 0.5
// leaves the frame as drawn, lower darkens it, higher brightens it. The window and the
// screenshot show the frame through it.
void SetGammaLevels(const float levels[4]);
void GetGammaLevels(float levels[4]);
bool IsGammaNeutral();
// Counts the changes of the levels.
std::uint64_t GetGammaSerial();
// What a drawn channel value (channel 0 red, 1 green, 2 blue) shows under the levels.
BYTE GammaCorrect(int channel, BYTE value);

// The red, green and blue parts of a colour (0x00BBGGRR).
constexpr BYTE RedOf(COLORREF color) { return static_cast<BYTE>(color & 0xFF); }
constexpr BYTE GreenOf(COLORREF color) { return static_cast<BYTE>((color >> 8) & 0xFF); }
constexpr BYTE BlueOf(COLORREF color) { return static_cast<BYTE>((color >> 16) & 0xFF); }
// A triangle corner's colour through which what lies behind shows: clearness 0 hides it (the
// colour as it is), 255 shows it wholly (nothing of the colour).
constexpr COLORREF SeeThrough(COLORREF color, BYTE clearness) {
    return (color & 0x00FFFFFFu) | static_cast<COLORREF>(clearness) << 24;
}
constexpr BYTE ClearnessOf(COLORREF color) { return static_cast<BYTE>(color >> 24); }
// Whether the triangle of the three corners hides what lies behind it.
inline bool IsOpaqueTriangle(const DrawVertex* corners) {
    return ((corners[0].Color | corners[1].Color | corners[2].Color) >> 24) == 0;
}

} // namespace platform
