// Drawing the platform's drawing list with an SDL software renderer onto a surface: the pixels
// of rectangles, images and texts where the list puts them.
#ifdef VERDANIX_HAVE_SDL
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "platform/DrawList.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlFrame.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlTriangles.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr COLORREF kBack = RGB(10, 20, 30);

struct Box {
    int Left = kWidth, Top = kHeight, Right = -1, Bottom = -1;
    bool Empty() const { return Right < Left; }
};

class DrawFrame : public testing::Test {
protected:
    void SetUp() override {
        m_Surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(m_Surface, nullptr) << SDL_GetError();
        m_Renderer = SDL_CreateSoftwareRenderer(m_Surface);
        ASSERT_NE(m_Renderer, nullptr) << SDL_GetError();
        m_Dir = vxtest::MakeTempDir("draw");
    }
    void TearDown() override {
        platform::sdl::ForgetRenderer(m_Renderer);
        if (m_Renderer)
            SDL_DestroyRenderer(m_Renderer);
        if (m_Surface)
            SDL_FreeSurface(m_Surface);
        platform::ClearDrawList();
    }

    void Draw(std::vector<platform::DrawItem> items) {
        platform::DrawList list;
        list.Background = kBack;
        list.Items = std::move(items);
        platform::SetDrawList(std::move(list));
        platform::sdl::DrawFrame(m_Renderer, SIZE{kWidth, kHeight}, m_Direct ? m_Surface : nullptr);
        SDL_RenderFlush(m_Renderer);
    }
    // Whether the painter is given the surface to fill triangles into (as a screenshot's is), or
    // draws everything through the renderer (as a window's is); the next frame drawn uses it.
    void FillDirectly(bool direct) {
        platform::sdl::ForgetRenderer(m_Renderer);
        m_Direct = direct;
    }

    SDL_Color Pixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(m_Surface->pixels) + y * m_Surface->pitch;
        Uint32 value;
        std::memcpy(&value, row + x * 4, 4);
        SDL_Color c;
        SDL_GetRGBA(value, m_Surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    // The box of the pixels inside the area that differ from the background.
    Box Drawn(int left, int top, int right, int bottom) const {
        Box box;
        for (int y = std::max(0, top); y < std::min(kHeight, bottom); ++y)
            for (int x = std::max(0, left); x < std::min(kWidth, right); ++x) {
                const SDL_Color c = Pixel(x, y);
                if (RGB(c.r, c.g, c.b) == kBack)
                    continue;
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
        return box;
    }

    // A PNG whose left half is one colour and right half another.
    fs::path TwoColourPng(const char* name, int width, int height, SDL_Color left, SDL_Color right) {
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        const SDL_Rect leftHalf{0, 0, width / 2, height}, rightHalf{width / 2, 0, width - width / 2, height};
        SDL_FillRect(image, &leftHalf, SDL_MapRGBA(image->format, left.r, left.g, left.b, 255));
        SDL_FillRect(image, &rightHalf, SDL_MapRGBA(image->format, right.r, right.g, right.b, 255));
        const fs::path path = m_Dir / name;
        EXPECT_EQ(IMG_SavePNG(image, path.string().c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(image);
        return path;
    }

    static platform::DrawItem Rectangle(RECT rect, COLORREF fill, COLORREF border, float alpha = 1.0f) {
        platform::DrawItem item;
        item.Rect = rect;
        item.Fill = fill;
        item.Border = border;
        item.Alpha = alpha;
        return item;
    }
    static platform::DrawItem Image(RECT rect, const fs::path& path) {
        platform::DrawItem item;
        item.Kind = platform::DrawItemKind::Image;
        item.Rect = rect;
        item.ImagePath = path.string();
        item.Fill = RGB(40, 50, 60);
        item.Border = RGB(200, 200, 200);
        return item;
    }
    static platform::DrawItem Text(RECT rect, const char* text, UINT format, COLORREF color = RGB(255, 0, 0)) {
        platform::DrawItem item;
        item.Kind = platform::DrawItemKind::Text;
        item.Rect = rect;
        item.Text = text;
        item.Font = "QVX Sans";
        item.PointSize = 14;
        item.Format = format;
        item.Color = color;
        return item;
    }

    SDL_Surface* m_Surface = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    bool m_Direct = false;
    fs::path m_Dir;
};

void ExpectColour(SDL_Color got, COLORREF want, int tolerance, const char* what) {
    EXPECT_NEAR(got.r, platform::RedOf(want), tolerance) << what;
    EXPECT_NEAR(got.g, platform::GreenOf(want), tolerance) << what;
    EXPECT_NEAR(got.b, platform::BlueOf(want), tolerance) << what;
}

COLORREF Blend(COLORREF over, COLORREF under, float alpha) {
    auto mix = [alpha](BYTE a, BYTE b) { return static_cast<BYTE>(a * alpha + b * (1.0f - alpha) + 0.5f); };
    return RGB(mix(platform::RedOf(over), platform::RedOf(under)), mix(platform::GreenOf(over), platform::GreenOf(under)),
               mix(platform::BlueOf(over), platform::BlueOf(under)));
}

} // namespace

TEST_F(DrawFrame, RectanglesAreFilledAndFramedAtTheirAlphaOverTheBackground) {
    const COLORREF red = RGB(220, 30, 30), white = RGB(255, 255, 255);
    auto framed = Rectangle({10, 10, 60, 40}, red, white);
    framed.BorderWidth = 2;
    Draw({framed, Rectangle({100, 10, 150, 40}, red, white, 0.5f), Rectangle({200, 10, 250, 40}, red, platform::kNoColor),
          Rectangle({0, 100, 50, 100}, red, white), Rectangle({100, 100, 150, 150}, red, white, 0.0f)});
    ExpectColour(Pixel(0, 0), kBack, 0, "background");
    ExpectColour(Pixel(9, 9), kBack, 0, "outside");
    ExpectColour(Pixel(10, 10), white, 0, "border corner");
    ExpectColour(Pixel(11, 25), white, 0, "border, second pixel");
    ExpectColour(Pixel(12, 25), red, 0, "inside");
    ExpectColour(Pixel(59, 39), white, 0, "last border pixel");
    ExpectColour(Pixel(60, 40), kBack, 0, "the right and bottom edges are outside");
    // Faded: each pixel blends once, the border's corners too.
    ExpectColour(Pixel(125, 25), Blend(red, kBack, 0.5f), 2, "faded inside");
    ExpectColour(Pixel(100, 10), Blend(white, kBack, 0.5f), 2, "faded corner");
    ExpectColour(Pixel(200, 10), red, 0, "no border: filled to the edge");
    EXPECT_TRUE(Drawn(0, 90, 160, 160).Empty()) << "empty and transparent rectangles draw nothing";
}

TEST_F(DrawFrame, ImagesAreScaledIntoTheirRectangleCutToTheirSourceAndMirrored) {
    const fs::path png = TwoColourPng("two.png", 20, 10, SDL_Color{0, 0, 255, 255}, SDL_Color{0, 255, 0, 255});
    auto leftHalf = Image({100, 0, 140, 40}, png);
    leftHalf.SourceRight = 0.5f;
    auto mirrored = Image({0, 50, 80, 90}, png);
    mirrored.FlipX = true;
    auto faded = Image({160, 0, 240, 40}, png);
    faded.Alpha = 0.5f;
    Draw({Image({0, 0, 80, 40}, png), leftHalf, mirrored, faded});
    ExpectColour(Pixel(5, 20), RGB(0, 0, 255), 0, "left half");
    ExpectColour(Pixel(75, 20), RGB(0, 255, 0), 0, "right half");
    EXPECT_EQ(Drawn(0, 0, 90, 45).Right, 80) << "scaled to the rectangle";
    ExpectColour(Pixel(138, 35), RGB(0, 0, 255), 0, "the source's half fills the rectangle");
    ExpectColour(Pixel(5, 70), RGB(0, 255, 0), 0, "mirrored");
    ExpectColour(Pixel(165, 20), Blend(RGB(0, 0, 255), kBack, 0.5f), 2, "faded");
}

TEST_F(DrawFrame, AnImageWithoutAReadableFileIsItsPanel) {
    vxtest::WriteFile(m_Dir / "broken.png", "this is not a picture");
    auto noPath = Image({200, 0, 260, 40}, "");
    Draw({Image({0, 0, 60, 40}, m_Dir / "missing.png"), Image({100, 0, 160, 40}, m_Dir / "broken.png"), noPath});
    for (int left : {0, 100, 200}) {
        ExpectColour(Pixel(left, 0), RGB(200, 200, 200), 0, "thin border");
        ExpectColour(Pixel(left + 1, 20), RGB(40, 50, 60), 0, "flat inside");
    }
}

TEST_F(DrawFrame, APanelShowsItsBitmapIdOnlyWhenAsked) {
    auto panel = Image({20, 20, 200, 80}, "");
    panel.ImageId = 4711;
    const auto marks = [&]() {
        // Pixels inside the border that are not the panel's fill.
        int count = 0;
        for (int y = 22; y < 78; ++y)
            for (int x = 22; x < 198; ++x) {
                const SDL_Color c = Pixel(x, y);
                count += RGB(c.r, c.g, c.b) != RGB(40, 50, 60);
            }
        return count;
    };
    Draw({panel});
    EXPECT_EQ(marks(), 0) << "no placeholder text";
    vxtest::ScopedEnv show("VERDANIX_SHOW_BITMAP_IDS", "1");
    Draw({panel});
    EXPECT_GT(marks(), 20);
}

TEST_F(DrawFrame, TextsAreDrawnInTheirColourWhereTheirFormatPlacesThem) {
    ASSERT_FALSE(platform::sdl::FontFileFor("QVX Sans").empty()) << "fonts-dejavu-core is not installed";
    using namespace platform;
    const RECT box{40, 40, 280, 100};  // 240 x 60, centre (160, 70)
    Draw({Text(box, "Centred", kFormatCenter | kFormatSingleLine | kFormatVCenter)});
    Box centred = Drawn(0, 0, kWidth, kHeight);
    ASSERT_FALSE(centred.Empty());
    EXPECT_NEAR((centred.Left + centred.Right) / 2.0, 160.0, 2.0);
    EXPECT_NEAR((centred.Top + centred.Bottom) / 2.0, 70.0, 4.0);
    // Its colour: the fully covered pixels are the text's red.
    bool red = false;
    for (int y = centred.Top; y < centred.Bottom; ++y)
        for (int x = centred.Left; x < centred.Right; ++x) {
            const SDL_Color c = Pixel(x, y);
            red = red || (c.r > 200 && c.g < 40 && c.b < 40);
        }
    EXPECT_TRUE(red);

    Draw({Text(box, "Right", kFormatRight | kFormatSingleLine)});
    const Box right = Drawn(0, 0, kWidth, kHeight);
    EXPECT_NEAR(right.Right, 280, 3);
    EXPECT_NEAR(right.Top, 40, 5) << "a single line without centring sits at the top";

    Draw({Text(box, "Left\nSecond", 0)});
    const Box twoLines = Drawn(0, 0, kWidth, kHeight);
    EXPECT_NEAR(twoLines.Left, 40, 3);
    EXPECT_GT(twoLines.Bottom - twoLines.Top, 25) << "a line break makes two lines";

    Draw({Text(box, "Left\nSecond", kFormatSingleLine)});
    const Box oneLine = Drawn(0, 0, kWidth, kHeight);
    EXPECT_LT(oneLine.Bottom - oneLine.Top, 20) << "one line";

    const RECT narrow{40, 40, 120, 200};
    Draw({Text(narrow, "words that wrap in a narrow box", kFormatWordBreak)});
    const Box wrapped = Drawn(0, 0, kWidth, kHeight);
    EXPECT_LE(wrapped.Right, 122);
    EXPECT_GT(wrapped.Bottom - wrapped.Top, 36) << "three lines or more";

    auto transparent = Text(box, "Faded", kFormatSingleLine);
    transparent.Alpha = 0.0f;
    Draw({transparent});
    const Box faded = Drawn(0, 0, kWidth, kHeight);
    EXPECT_TRUE(faded.Empty()) << "a transparent text draws nothing";
}

// Golfer names in any script: each character is in the text face or the fallback face, so none
// shows as a missing-glyph box; Chinese, Japanese and Korean come from the fallback faces.
TEST_F(DrawFrame, NamesInEveryScriptFindTheirGlyphs) {
    TTF_Font* face = platform::sdl::OpenFont("QVX Sans", 14);
    const std::vector<TTF_Font*> fallbacks = platform::sdl::OpenFallbackFonts(14);
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(fallbacks.size(), 2u) << "fonts-droid-fallback or fonts-nanum is not installed";
    struct Name {
        const char* Text;
        bool NeedsFallback;
    };
    const Name names[] = {
        {"Casey Vance", false},          {"Zoë Ångström-Ñúñez", false}, {"Νίκος Παπαδόπουλος", false},
        {"Дмитрий Волков", false},       {"王小明", true},                {"山田 太郎", true},
        {"김민준", true},                  {"Ana 李 Kowalczyk", true},
    };
    for (const Name& name : names) {
        SCOPED_TRACE(name.Text);
        EXPECT_TRUE(platform::sdl::MissingGlyphs(name.Text, face, fallbacks).empty());
        EXPECT_EQ(!platform::sdl::MissingGlyphs(name.Text, face, {}).empty(), name.NeedsFallback);
        Draw({Text(RECT{10, 10, 310, 40}, name.Text, platform::kFormatSingleLine, RGB(255, 255, 255))});
        EXPECT_FALSE(Drawn(0, 0, kWidth, kHeight).Empty());
    }
    // A character no face has is still reported (a private-use code).
    EXPECT_EQ(platform::sdl::MissingGlyphs("a\xEE\x80\x80", face, fallbacks).size(), 1u);
}

// Texts stay between their rectangle's left and right edges: a long name in a narrow list
// column, one centred wider than its box, an unbreakable word; with end ellipsis the line is cut
// to fit instead. Invalid UTF-8 draws too (as replacement characters).
TEST_F(DrawFrame, TextsStayBetweenTheirRectanglesEdges) {
    using namespace platform;
    struct Case {
        const char* Text;
        UINT Format;
        RECT Box;
    };
    const Case cases[] = {
        {"Bartholomew Featherstonehaugh-Smythe", kFormatSingleLine, RECT{20, 20, 120, 40}},
        {"Bartholomew Featherstonehaugh-Smythe", kFormatSingleLine | kFormatCenter, RECT{100, 20, 180, 40}},
        {"Bartholomew Featherstonehaugh-Smythe", kFormatSingleLine | kFormatRight, RECT{100, 20, 180, 40}},
        {"Unbreakablewordthatgoesonandon", kFormatWordBreak, RECT{40, 20, 100, 120}},
        {"王小明王小明王小明王小明王小明", kFormatSingleLine, RECT{20, 20, 90, 40}},
        {"Bartholomew Featherstonehaugh-Smythe", kFormatSingleLine | kFormatEndEllipsis, RECT{20, 20, 120, 40}},
        {"Bad \xFF\xC3 bytes \xE2\x82 here and more", kFormatSingleLine, RECT{20, 20, 120, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        Draw({Text(c.Box, c.Text, c.Format, RGB(255, 255, 255))});
        const Box ink = Drawn(0, 0, kWidth, kHeight);
        ASSERT_FALSE(ink.Empty());
        EXPECT_GE(ink.Left, c.Box.left);
        EXPECT_LE(ink.Right, c.Box.right);
        // The text fills its box up to the edge it was cut at.
        EXPECT_GE(ink.Right - ink.Left, (c.Box.right - c.Box.left) * 3 / 4);
        // Every one of them is known not to show whole.
        EXPECT_EQ(FindCutTexts(GetDrawList()), std::vector<std::size_t>{0});
    }
}

// Texts that show whole are not reported as cut: a fitting line, lines wrapped at spaces, a text
// without a box's width, a line against the right edge; a hidden cut text is not reported.
TEST_F(DrawFrame, TextsThatShowWholeAreNotCut) {
    using namespace platform;
    DrawList list;
    list.Items = {Text(RECT{20, 20, 300, 40}, "Quick Round", kFormatSingleLine | kFormatEndEllipsis),
                  Text(RECT{20, 40, 120, 140}, "A few short words wrap here", kFormatWordBreak),
                  Text(RECT{160, 50, 160, 70}, "Centred on a point", kFormatSingleLine | kFormatCenter),
                  Text(RECT{20, 150, 300, 170}, "Right", kFormatSingleLine | kFormatRight),
                  Text(RECT{20, 180, 60, 200}, "Bartholomew Featherstonehaugh", kFormatSingleLine)};
    list.Items.back().Alpha = 0.0f;
    EXPECT_TRUE(FindCutTexts(list).empty());
    list.Items.back().Alpha = 1.0f;
    EXPECT_EQ(FindCutTexts(list), std::vector<std::size_t>{4});
}

// The contrast measure: a text's colour against what was drawn under it, at its fade.
TEST_F(DrawFrame, TextContrastIsMeasuredAgainstWhatIsUnderTheText) {
    using namespace platform;
    struct Case {
        COLORREF Under;
        COLORREF TextColor;
        float Alpha;
        double Low, High;
    };
    const Case cases[] = {
        {RGB(0, 0, 0), RGB(255, 255, 255), 1.0f, 20.5, 21.0},
        {RGB(0x2B, 0x34, 0x42), RGB(0x10, 0x10, 0x10), 1.0f, 1.2, 2.0}, // dark on dark
        {RGB(0xF3, 0xEE, 0xDC), RGB(0, 0, 0), 1.0f, 17.0, 19.0},
        {RGB(0, 0, 0), RGB(255, 255, 255), 0.3f, 1.5, 3.5},              // faded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Under << " " << c.TextColor);
        DrawList list;
        list.Background = kBack;
        list.Items = {Rectangle(RECT{0, 0, kWidth, kHeight}, c.Under, kNoColor),
                      Text(RECT{10, 10, 300, 60}, "Measured", kFormatSingleLine, c.TextColor)};
        list.Items[1].Alpha = c.Alpha;
        const auto measured = sdl::MeasureTextContrast(list, SIZE{kWidth, kHeight});
        ASSERT_EQ(measured.size(), 1u);
        EXPECT_EQ(measured[0].Item, 1u);
        EXPECT_GE(measured[0].Ratio, c.Low);
        EXPECT_LE(measured[0].Ratio, c.High);
    }
}

TEST_F(DrawFrame, CachedTextsAndImagesGoWhenTheyAreNoLongerDrawn) {
    ASSERT_FALSE(platform::sdl::FontFileFor("QVX Sans").empty());
    const fs::path png = TwoColourPng("cached.png", 4, 4, SDL_Color{1, 2, 3, 255}, SDL_Color{4, 5, 6, 255});
    platform::sdl::CFramePainter painter(m_Renderer);
    platform::DrawList list;
    // A clock that changes its text every frame keeps only the recent texts.
    for (int frame = 0; frame < 600; ++frame) {
        list.Items = {Text({0, 0, 100, 20}, std::to_string(frame).c_str(), 0), Image({0, 30, 4, 34}, png)};
        painter.Paint(list);
        ASSERT_LE(painter.GetCachedCount(), 200u) << frame;
    }
    EXPECT_GE(painter.GetCachedCount(), 2u);
    // Still drawn right after the sweeps.
    SDL_RenderFlush(m_Renderer);
    ExpectColour(Pixel(0, 31), RGB(1, 2, 3), 0, "image");
}

// Shapes: a convex polygon, a disc and a wide bent line fill what they outline, a faded one is
// blended; a shape with a point that is not a finite number or far off, a size that is not
// positive or too few or too many points draws nothing.
TEST_F(DrawFrame, ShapesFillTheirOutlinesAndBadShapesDrawNothing) {
    auto shape = [](platform::DrawItemKind kind, std::vector<platform::DrawPoint> points, COLORREF fill, float size = 0.0f,
                    float alpha = 1.0f) {
        platform::DrawItem item;
        item.Kind = kind;
        item.Points = std::move(points);
        item.Fill = fill;
        item.Alpha = alpha;
        item.Radius = size;
        item.Width = size;
        return item;
    };
    using K = platform::DrawItemKind;
    const COLORREF red = RGB(220, 30, 30), green = RGB(30, 200, 60), blue = RGB(40, 60, 230);
    Draw({shape(K::Polygon, {{20, 20}, {80, 20}, {80, 80}, {20, 80}}, red),
          shape(K::Polygon, {{100, 20}, {160, 20}, {100, 80}}, red),
          shape(K::Circle, {{220, 50}}, green, 20.0f),
          shape(K::Line, {{20, 150}, {120, 150}, {120, 200}}, blue, 6.0f),
          shape(K::Circle, {{220, 170}}, green, 20.0f, 0.5f)});
    const Box square = Drawn(10, 10, 90, 90);
    EXPECT_EQ(square.Left, 20);
    EXPECT_EQ(square.Top, 20);
    EXPECT_EQ(square.Right, 80);
    EXPECT_EQ(square.Bottom, 80);
    ExpectColour(Pixel(50, 50), red, 0, "square");
    ExpectColour(Pixel(110, 30), red, 0, "triangle");
    ExpectColour(Pixel(150, 70), kBack, 0, "beyond the triangle's long side");
    const Box disc = Drawn(190, 20, 250, 80);
    EXPECT_NEAR(disc.Left, 200, 1);
    EXPECT_NEAR(disc.Right, 240, 1);
    EXPECT_NEAR(disc.Top, 30, 1);
    EXPECT_NEAR(disc.Bottom, 70, 1);
    ExpectColour(Pixel(220, 50), green, 0, "disc");
    ExpectColour(Pixel(203, 33), kBack, 0, "outside the disc's edge");
    const Box line = Drawn(10, 140, 130, 210);
    EXPECT_NEAR(line.Top, 147, 1);
    EXPECT_NEAR(line.Left, 20, 1);
    EXPECT_NEAR(line.Right, 123, 1);
    EXPECT_NEAR(line.Bottom, 200, 1);
    ExpectColour(Pixel(70, 150), blue, 0, "line");
    ExpectColour(Pixel(120, 175), blue, 0, "the line after its bend");
    ExpectColour(Pixel(70, 160), kBack, 0, "beside the line");
    ExpectColour(Pixel(220, 170), Blend(green, kBack, 0.5f), 2, "faded disc");

    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    std::vector<platform::DrawPoint> many(platform::kMaxShapePoints + 1, platform::DrawPoint{50, 50});
    many[0] = {20, 20};
    many[1] = {80, 20};
    const struct {
        const char* what;
        platform::DrawItem item;
    } bad[] = {
        {"a point that is not a number", shape(K::Polygon, {{20, 20}, {nan, 20}, {80, 80}}, red)},
        {"an infinite point", shape(K::Line, {{20, 50}, {inf, 50}}, red, 4.0f)},
        {"a point far off", shape(K::Polygon, {{20, 20}, {80, 20}, {2e7f, 80}}, red)},
        {"a radius that is not a number", shape(K::Circle, {{50, 50}}, red, nan)},
        {"an infinite radius", shape(K::Circle, {{50, 50}}, red, inf)},
        {"no width", shape(K::Line, {{20, 50}, {80, 50}}, red, 0.0f)},
        {"a polygon of two points", shape(K::Polygon, {{20, 20}, {80, 80}}, red)},
        {"a circle without a point", shape(K::Circle, {}, red, 10.0f)},
        {"too many points", shape(K::Polygon, many, red)},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(platform::IsDrawableShape(c.item)) << c.what;
        Draw({c.item});
        EXPECT_TRUE(Drawn(0, 0, kWidth, kHeight).Empty()) << c.what;
    }
}


// Triangles: each corner's colour blends across the triangle, later triangles cover earlier
// ones, a triangle that is not finite or far off is left out while the rest of its item is
// drawn, and an item that is not a whole number of triangles draws nothing; through the
// renderer and filled straight into the surface alike.
TEST_F(DrawFrame, TrianglesBlendTheirCornersInOrderAndLeaveOutBadOnes) {
    for (const bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "filled into the surface" : "through the renderer");
        FillDirectly(direct);
        using V = platform::DrawVertex;
        const COLORREF red = RGB(240, 0, 0), blue = RGB(0, 0, 240), white = RGB(250, 250, 250);
        auto triangles = [](std::vector<V> corners, float alpha = 1.0f) {
            platform::DrawItem item;
            item.Kind = platform::DrawItemKind::Triangles;
            item.Vertices = std::move(corners);
            item.Alpha = alpha;
            return item;
        };
        const float nan = std::numeric_limits<float>::quiet_NaN();
        Draw({triangles({// red on the left blending to blue on the right
                         V{20, 20, 5, red}, V{140, 20, 5, blue}, V{20, 100, 5, red},
                         V{140, 20, 5, blue}, V{140, 100, 5, blue}, V{20, 100, 5, red},
                         // not a number: left out
                         V{200, 20, 1, white}, V{nan, 20, 1, white}, V{260, 100, 1, white},
                         // far off: left out
                         V{200, 120, 1, white}, V{3e7f, 120, 1, white}, V{260, 200, 1, white},
                         // a white triangle over the blend
                         V{60, 40, 1, white}, V{100, 40, 1, white}, V{60, 80, 1, white}}),
              triangles({V{180, 150, 1, white}, V{300, 150, 1, white}, V{180, 230, 1, white}}, 0.5f)});
        ExpectColour(Pixel(22, 90), red, 12, "the red corners");
        ExpectColour(Pixel(138, 30), blue, 12, "the blue corners");
        const SDL_Color middle = Pixel(110, 60);
        EXPECT_GT(middle.r, 40);
        EXPECT_GT(middle.b, 100) << "blended between the corners";
        ExpectColour(Pixel(65, 45), white, 0, "the later triangle over the earlier ones");
        EXPECT_TRUE(Drawn(190, 10, 270, 110).Empty()) << "a corner that is not a number";
        EXPECT_TRUE(Drawn(190, 112, 270, 148).Empty()) << "a corner far off";
        ExpectColour(Pixel(200, 160), Blend(white, kBack, 0.5f), 2, "a faded item");

        const struct {
            const char* what;
            platform::DrawItem item;
        } bad[] = {
            {"no corners", triangles({})},
            {"two corners", triangles({V{20, 20, 1, red}, V{80, 20, 1, red}})},
            {"four corners", triangles({V{20, 20, 1, red}, V{80, 20, 1, red}, V{20, 80, 1, red}, V{80, 80, 1, red}})},
            {"too many corners", triangles(std::vector<V>(platform::kMaxTriangleVertices + 3, V{20, 20, 1, red}))},
        };
        for (const auto& c : bad) {
            EXPECT_FALSE(platform::IsDrawableShape(c.item)) << c.what;
            Draw({c.item});
            EXPECT_TRUE(Drawn(0, 0, kWidth, kHeight).Empty()) << c.what;
        }
    }
}

// Triangles filled straight into the surface land on the very pixels, in the very colours, that
// the renderer gives each one: the edges neighbours share owned by one of them, either winding,
// flat edges, flat triangles, corners off the surface and triangles far larger than it, inside
// the whole surface or a clip rectangle.
TEST_F(DrawFrame, TrianglesFilledIntoTheSurfaceMatchTheRenderersPixels) {
    using V = platform::DrawVertex;
    std::mt19937 random(52);
    std::uniform_real_distribution<float> across(-60.0f, kWidth + 60.0f), down(-60.0f, kHeight + 60.0f);
    std::uniform_real_distribution<float> far(-8000.0f, 8000.0f);
    std::uniform_int_distribution<int> channel(0, 255), kind(0, 6);
    auto colour = [&] { return RGB(channel(random), channel(random), channel(random)); };
    std::vector<V> corners;
    for (int i = 0; i < 160; ++i) {
        const int k = kind(random);
        const COLORREF flat = colour();
        V t[3];
        for (V& v : t)
            v = k == 0 ? V{far(random), far(random), 1, colour()} : V{across(random), down(random), 1, k == 2 ? flat : colour()};
        if (k == 1)
            for (V& v : t)
                v = V{std::round(v.X), std::round(v.Y), 1, v.Color};
        if (k == 3)
            t[1].Y = t[0].Y; // a flat top or bottom
        if (k == 4)
            t[2] = V{(t[0].X + t[1].X) / 2, (t[0].Y + t[1].Y) / 2, 1, t[2].Color}; // no area
        if (k == 6) // a sliver a pixel or two wide down many rows, its edges stepping unevenly
            t[1] = V{t[0].X + 1.5f, t[0].Y + 0.7f, 1, t[1].Color};
        corners.insert(corners.end(), t, t + 3);
        if (k == 5) // a neighbour across the edge from the second corner to the third, wound the other way
            corners.insert(corners.end(), {t[2], t[1], V{across(random), down(random), 1, colour()}});
    }
    SDL_Surface* own = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(platform::sdl::CanFillTriangles(own));
    const SDL_Rect whole{0, 0, kWidth, kHeight}, clip{30, 20, 200, 150};
    const bool wideBefore = platform::sdl::UseWideRuns(true);
    // Runs blended eight pixels a step (where the processor can) and four.
    const struct {
        bool Wide;
        SDL_Rect Bounds;
    } cases[] = {{true, whole}, {true, clip}, {false, whole}, {false, clip}};
    for (const auto& [wide, bounds] : cases) {
        platform::sdl::UseWideRuns(wide);
        const Uint32 back = SDL_MapRGBA(m_Surface->format, 10, 20, 30, 255);
        SDL_FillRect(m_Surface, nullptr, back);
        SDL_FillRect(own, nullptr, back);
        SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
        SDL_RenderSetClipRect(m_Renderer, &bounds);
        // One triangle a call: the renderer draws two that make up an upright rectangle, given
        // together, as a rectangle of rounded corners instead.
        for (std::size_t i = 0; i < corners.size(); i += 3) {
            SDL_Vertex vertices[3];
            for (int k = 0; k < 3; ++k) {
                const V& v = corners[i + k];
                vertices[k] = SDL_Vertex{SDL_FPoint{v.X, v.Y},
                                         SDL_Color{platform::RedOf(v.Color), platform::GreenOf(v.Color), platform::BlueOf(v.Color), 255},
                                         SDL_FPoint{0, 0}};
            }
            SDL_RenderGeometry(m_Renderer, nullptr, vertices, 3, nullptr, 0);
        }
        SDL_RenderFlush(m_Renderer);
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        platform::sdl::FillOpaqueTriangles(own, bounds, corners.data(), corners.size());
        int differing = 0, drawn = 0;
        for (int y = 0; y < kHeight; ++y) {
            const auto* theirs = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(m_Surface->pixels) + y * m_Surface->pitch);
            const auto* ours = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(own->pixels) + y * own->pitch);
            for (int x = 0; x < kWidth; ++x) {
                differing += theirs[x] != ours[x];
                drawn += theirs[x] != back;
            }
        }
        EXPECT_EQ(differing, 0) << "clip " << bounds.w << "x" << bounds.h << (wide ? ", wide runs" : "");
        EXPECT_GT(drawn, bounds.w * bounds.h / 2) << "the triangles cover most of the surface";
    }
    platform::sdl::UseWideRuns(wideBefore);
    SDL_FreeSurface(own);
}

// Pictures of their own alpha (a file's, a list item's own pixels) blended straight into the
// surface come out as the renderer blends them, every bit of every pixel over a background of
// every colour and alpha: at their size, scaled inside the surface and across its right and
// bottom edges, at their size cut by an edge or a clipping rectangle; scaled across the left
// edge, scaled under a clipping rectangle and at a fade (the renderer's own sums).
TEST_F(DrawFrame, PicturesBlendedStraightIntoTheSurfaceMatchTheRenderersPixels) {
    std::mt19937 random(91);
    // Alphas of every kind: none, full, and between; colours at random.
    const auto pixel = [&] {
        const Uint32 pick = random() % 4;
        const Uint32 a = pick == 0 ? 0 : pick == 1 ? 255 : random() % 256;
        return a << 24 | (random() & 0xFFFFFFu);
    };
    SDL_Surface* file = SDL_CreateRGBSurfaceWithFormat(0, 37, 29, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(file, nullptr);
    for (int y = 0; y < file->h; ++y)
        for (int x = 0; x < file->w; ++x) {
            const Uint32 p = pixel();
            static_cast<Uint32*>(file->pixels)[y * (file->pitch / 4) + x] =
                SDL_MapRGBA(file->format, (p >> 16) & 255, (p >> 8) & 255, p & 255, p >> 24);
        }
    const fs::path png = m_Dir / "alpha.png";
    ASSERT_EQ(IMG_SavePNG(file, png.string().c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(file);
    auto own = std::make_shared<std::vector<DWORD>>(41 * 23);
    for (DWORD& p : *own)
        p = pixel();
    struct Case {
        const char* Name;
        bool File;
        RECT Rect;
        float Alpha;
        bool Clip;
    };
    const Case cases[] = {
        {"a file at its size", true, {10, 12, 47, 41}, 1.0f, false},
        {"own pixels at their size", false, {100, 50, 141, 73}, 1.0f, false},
        {"a file scaled up", true, {20, 60, 131, 147}, 1.0f, false},
        {"own pixels scaled down and across", false, {30, 20, 55, 90}, 1.0f, false},
        {"own pixels scaled across the right and bottom edges", false, {290, 200, 372, 269}, 1.0f, false},
        {"a file scaled across the right edge", true, {250, 100, 361, 187}, 1.0f, false},
        {"own pixels scaled across the left and top edges", false, {-30, -10, 52, 59}, 1.0f, false},
        {"a file across the edge", true, {-10, 220, 27, 249}, 1.0f, false},
        {"own pixels cut by a clip", false, {60, 60, 101, 83}, 1.0f, true},
        {"a file scaled, cut by a clip", true, {50, 40, 161, 127}, 1.0f, true},
        {"a file at a fade", true, {10, 12, 47, 41}, 0.6f, false},
    };
    // And more at places and sizes at random, across every edge, some under the clipping.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    std::uniform_int_distribution<int> place(-60, 330), size(1, 120);
    for (int i = 0; i < 80; ++i) {
        const int left = place(random), top = place(random) * 3 / 4;
        all.push_back(Case{"at random", i % 2 == 0, {left, top, left + size(random), top + size(random)}, 1.0f, i % 5 == 0});
    }
    const SDL_Rect clip{70, 55, 60, 40};
    // Onto a frame's surface of alpha and onto a window's of none.
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (const Case& c : all) {
            SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(format) << " " << c.Name << " " << c.Rect.left << ","
                                            << c.Rect.top << " to " << c.Rect.right << "," << c.Rect.bottom);
            SDL_Surface* mine = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
            SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
            SDL_Renderer* mineRenderer = mine ? SDL_CreateSoftwareRenderer(mine) : nullptr;
            SDL_Renderer* renderer = theirs ? SDL_CreateSoftwareRenderer(theirs) : nullptr;
            ASSERT_TRUE(mineRenderer && renderer);
            platform::DrawItem item;
            item.Kind = platform::DrawItemKind::Image;
            item.Rect = c.Rect;
            item.Alpha = c.Alpha;
            if (c.File) {
                item.ImagePath = png.string();
            } else {
                item.Pixels = own;
                item.PixelWidth = 41;
                item.PixelHeight = 23;
            }
            platform::DrawList list;
            list.Items.push_back(item);
            // The same background of every colour (and every value of the fourth byte) under both.
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const Uint32 back = random();
                    static_cast<Uint32*>(mine->pixels)[y * (mine->pitch / 4) + x] = back;
                    static_cast<Uint32*>(theirs->pixels)[y * (theirs->pitch / 4) + x] = back;
                }
            {
                platform::sdl::CFramePainter direct(mineRenderer, mine), through(renderer);
                SDL_RenderSetClipRect(mineRenderer, c.Clip ? &clip : nullptr);
                SDL_RenderSetClipRect(renderer, c.Clip ? &clip : nullptr);
                direct.PaintItems(list, 0, 1, false);
                through.PaintItems(list, 0, 1, false);
                SDL_RenderFlush(mineRenderer);
                SDL_RenderFlush(renderer);
            }
            int differing = 0, changed = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const Uint32 a = static_cast<const Uint32*>(mine->pixels)[y * (mine->pitch / 4) + x];
                    const Uint32 b = static_cast<const Uint32*>(theirs->pixels)[y * (theirs->pitch / 4) + x];
                    differing += a != b;
                    changed += x >= c.Rect.left && x < c.Rect.right && y >= c.Rect.top && y < c.Rect.bottom;
                }
            EXPECT_EQ(differing, 0);
            if (std::string(c.Name) != "at random") {
                EXPECT_GT(changed, 0);
            }
            SDL_DestroyRenderer(mineRenderer);
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(mine);
            SDL_FreeSurface(theirs);
        }
    }
}

// Between two long runs of triangles (a whole scene's), the boxes of what changed are found
// when a few triangles changed, wherever the rest now stand in the run, and given up at once
// when the view moved and nearly every triangle is another.
TEST(ChangedTriangles, ALongRunIsBoxedWhereAFewChangedAndGivenUpWhenAllMoved) {
    using V = platform::DrawVertex;
    std::vector<V> before;
    for (int i = 0; i < 600; ++i) {
        const float x = static_cast<float>(i % 30) * 10.0f, y = static_cast<float>(i / 30) * 10.0f;
        before.insert(before.end(), {V{x, y, 1, RGB(i % 256, 40, 90)}, V{x + 8, y, 1, RGB(20, i % 256, 90)},
                                     V{x, y + 8, 1, RGB(20, 40, i % 256)}});
    }
    std::vector<V> oneMoved = before, oneAhead = before, allMoved = before;
    for (int k = 0; k < 3; ++k)
        oneMoved[3 * 300 + k].X += 3.0f;
    oneAhead.insert(oneAhead.begin(), {V{1, 1, 1, RGB(255, 255, 255)}, V{6, 1, 1, RGB(255, 255, 255)}, V{1, 6, 1, RGB(255, 255, 255)}});
    for (V& v : allMoved)
        v.X += 1.0f;
    const SDL_Rect clip{0, 0, 320, 240};
    const struct {
        const char* what;
        const std::vector<V>& after;
        bool boxed;
    } cases[] = {
        {"one triangle moved", oneMoved, true},
        {"one put ahead of all the others", oneAhead, true},
        {"every triangle moved", allMoved, false},
    };
    for (const auto& c : cases) {
        std::vector<SDL_Rect> boxes;
        ASSERT_EQ(platform::sdl::ChangedTriangleBoxes(before, c.after, clip, boxes), c.boxed) << c.what;
        if (c.boxed) {
            ASSERT_EQ(boxes.size(), 1u) << c.what;
            EXPECT_LE(boxes[0].w * boxes[0].h, 20 * 20) << c.what << ": only around the triangle";
        }
    }
}

// A scene's backdrop, upright rectangles across the whole width made of two triangles each, tells
// whether it covers every pixel of a rectangle (so nothing under it needs clearing): bands that
// meet or overlap do; a gap between them, a band short of an edge, two halves that overlap instead
// of meeting along a diagonal, a slanted corner or a corner that is not a number do not.
TEST(TrianglesCover, OnlyBandsAcrossTheWholeRectangleCoverIt) {
    using V = platform::DrawVertex;
    auto band = [](float left, float top, float right, float bottom) {
        const V a{left, top, 1, RGB(1, 2, 3)}, b{right, top, 1, RGB(1, 2, 3)}, c{right, bottom, 1, RGB(4, 5, 6)},
            d{left, bottom, 1, RGB(4, 5, 6)};
        return std::vector<V>{a, b, c, a, c, d};
    };
    auto join = [](std::vector<V> a, const std::vector<V>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const SDL_Rect rect{0, 0, kWidth, kHeight};
    std::vector<V> overlapping = band(0, 0, kWidth, kHeight);
    overlapping[5] = V{kWidth, 0, 1, 0}; // the second half is the first one again
    std::vector<V> slanted = band(0, 0, kWidth, kHeight);
    slanted[1].X = kWidth - 20;
    std::vector<V> notANumber = band(0, 0, kWidth, kHeight);
    notANumber[4].Y = std::numeric_limits<float>::quiet_NaN();
    std::vector<V> lone = band(0, 0, kWidth, kHeight);
    lone.resize(3);
    const struct {
        const char* what;
        std::vector<V> corners;
        SDL_Rect rect;
        bool covers;
    } cases[] = {
        {"one band over all", band(0, 0, kWidth, kHeight), rect, true},
        {"sky and ground meeting at a broken row", join(band(0, 0, kWidth, 97.6f), band(0, 97.2f, kWidth, kHeight)), rect, true},
        {"ground first, then sky, overlapping", join(band(-5, 90, kWidth + 5, kHeight + 40), band(-5, -30, kWidth + 5, 120)), rect, true},
        {"a clip rectangle inside a band", band(0, 100, kWidth, 140), SDL_Rect{30, 100, 200, 40}, true},
        {"a row between the bands", join(band(0, 0, kWidth, 97), band(0, 98, kWidth, kHeight)), rect, false},
        {"short of the bottom", band(0, 0, kWidth, kHeight - 1), rect, false},
        {"short of the right edge", band(0, 0, kWidth - 1, kHeight), rect, false},
        {"two halves overlapping", overlapping, rect, false},
        {"a slanted corner", slanted, rect, false},
        {"a corner that is not a number", notANumber, rect, false},
        {"a lone triangle", lone, rect, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::sdl::TrianglesCoverRect(c.corners.data(), c.corners.size(), c.rect), c.covers) << c.what;
}

// Frame after frame on the same surface, the painter paints again only the box around the
// triangles that changed, and the picture is the one a whole painting gives: the same list again
// (nothing painted), a triangle moved, added or taken away, under a text and a rectangle that stay;
// a change it cannot box (two triangles swapped, a text, the background) paints everything.
TEST_F(DrawFrame, AFramePaintedWhereItsTrianglesChangedIsTheWholePaintingsPicture) {
    using V = platform::DrawVertex;
    ASSERT_FALSE(platform::sdl::FontFileFor("QVX Sans").empty());
    std::mt19937 random(75);
    std::uniform_real_distribution<float> across(-20.0f, kWidth + 20.0f), down(-20.0f, kHeight + 20.0f), size(6.0f, 40.0f);
    std::uniform_int_distribution<int> channel(0, 255);
    std::vector<V> scene = {V{0, 0, 9, RGB(90, 140, 220)}, V{kWidth, 0, 9, RGB(90, 140, 220)}, V{kWidth, 90, 9, RGB(200, 220, 240)},
                            V{0, 0, 9, RGB(90, 140, 220)}, V{kWidth, 90, 9, RGB(200, 220, 240)}, V{0, 90, 9, RGB(200, 220, 240)},
                            V{0, 90, 9, RGB(40, 120, 40)}, V{kWidth, 90, 9, RGB(40, 120, 40)}, V{kWidth, kHeight, 9, RGB(20, 90, 20)},
                            V{0, 90, 9, RGB(40, 120, 40)}, V{kWidth, kHeight, 9, RGB(20, 90, 20)}, V{0, kHeight, 9, RGB(20, 90, 20)}};
    for (int i = 0; i < 80; ++i) {
        const float x = across(random), y = down(random), s = size(random);
        for (const auto& [dx, dy] : {std::pair(0.0f, 0.0f), std::pair(s, s / 3), std::pair(s / 4, s)})
            scene.push_back(V{x + dx, y + dy, 1, RGB(channel(random), channel(random), channel(random))});
    }
    auto frame = [&](const std::vector<V>& corners, const char* text, COLORREF background) {
        platform::DrawList list;
        list.Background = background;
        platform::DrawItem triangles;
        triangles.Kind = platform::DrawItemKind::Triangles;
        triangles.Vertices = corners;
        list.Items = {triangles, Text(RECT{40, 100, 200, 130}, text, 0, RGB(255, 255, 255)),
                      Rectangle(RECT{250, 20, 300, 60}, RGB(200, 30, 30), platform::kNoColor)};
        return list;
    };
    auto PaintedArea = [](const platform::sdl::CFramePainter& painter) {
        int area = 0;
        for (const SDL_Rect& rect : painter.GetPaintedRects())
            area += rect.w * rect.h;
        return area;
    };
    std::vector<V> moved = scene, added = scene, takenAway = scene, swapped = scene, apart = scene;
    for (int k = 0; k < 3; ++k) {
        moved[3 * 20 + k].X += 15;
        moved[3 * 20 + k].Y += 5;
    }
    added.insert(added.begin() + 3 * 30, {V{100, 100, 1, RGB(250, 250, 0)}, V{130, 110, 1, RGB(0, 250, 250)}, V{110, 140, 1, RGB(250, 0, 250)}});
    takenAway.erase(takenAway.begin() + 3 * 40, takenAway.begin() + 3 * 41);
    // Changes in opposite corners: painted in two small boxes, not the one box around both.
    apart.push_back(V{5, 5, 1, RGB(255, 255, 255)});
    apart.push_back(V{25, 5, 1, RGB(255, 255, 255)});
    apart.push_back(V{5, 25, 1, RGB(255, 255, 255)});
    apart.push_back(V{kWidth - 5, kHeight - 5, 1, RGB(0, 0, 0)});
    apart.push_back(V{kWidth - 25, kHeight - 5, 1, RGB(0, 0, 0)});
    apart.push_back(V{kWidth - 5, kHeight - 25, 1, RGB(0, 0, 0)});
    // Two triangles that overlap, in the other order.
    const std::vector<V> lower = {V{60, 150, 1, RGB(255, 0, 0)}, V{160, 150, 1, RGB(255, 0, 0)}, V{60, 220, 1, RGB(255, 0, 0)}};
    const std::vector<V> upper = {V{80, 140, 1, RGB(0, 0, 255)}, V{180, 170, 1, RGB(0, 0, 255)}, V{90, 230, 1, RGB(0, 0, 255)}};
    std::vector<V> ordered = scene;
    ordered.insert(ordered.end(), lower.begin(), lower.end());
    ordered.insert(ordered.end(), upper.begin(), upper.end());
    swapped = scene;
    swapped.insert(swapped.end(), upper.begin(), upper.end());
    swapped.insert(swapped.end(), lower.begin(), lower.end());
    enum Painted { Nothing, Part, Whole };
    const struct {
        const char* what;
        platform::DrawList list;
        Painted painted;
    } frames[] = {
        {"the first frame", frame(scene, "Hole 1", kBack), Whole},
        {"the same again", frame(scene, "Hole 1", kBack), Nothing},
        {"a triangle moved", frame(moved, "Hole 1", kBack), Part},
        {"a triangle added", frame(added, "Hole 1", kBack), Part},
        {"a triangle taken away", frame(takenAway, "Hole 1", kBack), Part},
        {"two changes far apart", frame(apart, "Hole 1", kBack), Part},
        {"two overlapping triangles", frame(ordered, "Hole 1", kBack), Part},
        {"the two swapped", frame(swapped, "Hole 1", kBack), Whole},
        {"the text changed", frame(swapped, "Hole 2", kBack), Whole},
        {"the background changed", frame(swapped, "Hole 2", RGB(1, 1, 1)), Whole},
    };
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* wholeRenderer = whole ? SDL_CreateSoftwareRenderer(whole) : nullptr;
    ASSERT_NE(wholeRenderer, nullptr) << SDL_GetError();
    {
        platform::sdl::CFramePainter painter(m_Renderer, m_Surface);
        for (const auto& f : frames) {
            SCOPED_TRACE(f.what);
            painter.Paint(f.list);
            SDL_RenderFlush(m_Renderer);
            {
                platform::sdl::CFramePainter fresh(wholeRenderer, whole);
                fresh.Paint(f.list);
                SDL_RenderFlush(wholeRenderer);
            }
            const int area = PaintedArea(painter);
            EXPECT_EQ(area == 0, f.painted == Nothing) << area;
            EXPECT_EQ(area == kWidth * kHeight, f.painted == Whole) << area;
            if (f.painted == Part) {
                EXPECT_LT(area, kWidth * kHeight / 4) << "only around what changed";
            }
            int differing = 0;
            for (int y = 0; y < kHeight; ++y) {
                const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(m_Surface->pixels) + y * m_Surface->pitch);
                const auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(whole->pixels) + y * whole->pitch);
                for (int x = 0; x < kWidth; ++x)
                    differing += a[x] != b[x];
            }
            EXPECT_EQ(differing, 0);
        }
        // Drawn on by someone else: told so, the painter paints everything again.
        SDL_FillRect(m_Surface, nullptr, 0);
        painter.ForgetPainted();
        painter.Paint(frames[0].list);
        SDL_RenderFlush(m_Renderer);
        EXPECT_EQ(PaintedArea(painter), kWidth * kHeight);
        ExpectColour(Pixel(1, 1), RGB(90, 140, 220), 3, "the sky again");
        platform::sdl::ForgetRenderer(m_Renderer);
    }
    SDL_DestroyRenderer(wholeRenderer);
    SDL_FreeSurface(whole);
}

// A window's surface made anew at a smaller size can come at the address of the one before, its
// renderer's viewport still the old size: what the painter fills and blends straight into the
// surface stays inside the surface all the same.
TEST_F(DrawFrame, WhatIsDrawnStraightIntoTheSurfaceStaysInsideItUnderALargerViewport) {
    using V = platform::DrawVertex;
    FillDirectly(true);
    const SDL_Rect larger{0, 0, 2 * kWidth, 2 * kHeight};
    ASSERT_EQ(SDL_RenderSetViewport(m_Renderer, &larger), 0) << SDL_GetError();
    SDL_Surface* file = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(file, nullptr);
    SDL_FillRect(file, nullptr, SDL_MapRGBA(file->format, 250, 200, 0, 128));
    const fs::path png = m_Dir / "half.png";
    ASSERT_EQ(IMG_SavePNG(file, png.string().c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(file);
    platform::DrawItem ground;
    ground.Kind = platform::DrawItemKind::Triangles;
    const COLORREF green = RGB(0, 200, 0);
    const float w = 2.0f * kWidth, h = 2.0f * kHeight;
    ground.Vertices = {V{0, 0, 1, green}, V{w, 0, 1, green}, V{0, h, 1, green},
                       V{w, 0, 1, green}, V{w, h, 1, green}, V{0, h, 1, green}};
    // A picture of its own alpha across the surface's right and bottom edges, at its size and
    // scaled.
    Draw({ground, Image(RECT{kWidth - 20, kHeight - 20, kWidth + 44, kHeight + 44}, png),
          Image(RECT{kWidth - 30, 10, kWidth + 200, 100}, png)});
    ExpectColour(Pixel(kWidth - 1, kHeight - 30), green, 0, "the ground to the surface's edge");
    const SDL_Color corner = Pixel(kWidth - 1, kHeight - 1);
    EXPECT_GT(corner.r, 100) << "the picture over the ground at the surface's corner";
}

// Filled into the surface, triangles come over what was drawn before them and under what comes
// after, and a text's clipping to its columns does not clip them.
TEST_F(DrawFrame, TrianglesFilledIntoTheSurfaceKeepTheirPlaceAmongTheItems) {
    using V = platform::DrawVertex;
    FillDirectly(true);
    platform::DrawItem triangle;
    triangle.Kind = platform::DrawItemKind::Triangles;
    const COLORREF green = RGB(0, 200, 0);
    triangle.Vertices = {V{0, 0, 1, green}, V{320, 0, 1, green}, V{0, 240, 1, green}};
    Draw({Rectangle(RECT{0, 0, 320, 240}, RGB(200, 0, 0), platform::kNoColor), Text(RECT{100, 100, 120, 130}, "Wide text", 0),
          triangle, Rectangle(RECT{10, 10, 30, 30}, RGB(0, 0, 200), platform::kNoColor)});
    ExpectColour(Pixel(5, 200), green, 0, "the triangle over the rectangle before it, left of the text's columns");
    ExpectColour(Pixel(200, 20), green, 0, "right of the text's columns");
    ExpectColour(Pixel(20, 20), RGB(0, 0, 200), 0, "the rectangle after it over the triangle");
    ExpectColour(Pixel(300, 230), RGB(200, 0, 0), 0, "the rectangle where the triangle does not reach");
}

// A see-through triangle (its corners' colours carry their clearness) shows what was drawn before
// it, in its place among the opaque triangles of the same item: over the earlier ones, under the
// later ones; through the renderer and filled straight into the surface alike, and the item's own
// alpha over it.
TEST_F(DrawFrame, SeeThroughTrianglesBlendInTheirPlaceOfTheOrder) {
    using V = platform::DrawVertex;
    const COLORREF red = RGB(240, 0, 0), green = RGB(0, 200, 0), blue = RGB(0, 0, 240);
    const COLORREF clearGreen = platform::SeeThrough(green, 179); // 30 % of it shows
    for (const bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "filled into the surface" : "through the renderer");
        FillDirectly(direct);
        platform::DrawItem item;
        item.Kind = platform::DrawItemKind::Triangles;
        item.Vertices = {// red under everything on the left half
                         V{0, 0, 9, red}, V{160, 0, 9, red}, V{0, 240, 9, red},
                         V{160, 0, 9, red}, V{160, 240, 9, red}, V{0, 240, 9, red},
                         // a see-through green across both halves
                         V{20, 20, 5, clearGreen}, V{300, 20, 5, clearGreen}, V{20, 220, 5, clearGreen},
                         V{300, 20, 5, clearGreen}, V{300, 220, 5, clearGreen}, V{20, 220, 5, clearGreen},
                         // an opaque blue after it
                         V{40, 40, 1, blue}, V{80, 40, 1, blue}, V{40, 80, 1, blue}};
        Draw({item});
        ExpectColour(Pixel(120, 150), Blend(green, red, 0.3f), 3, "the green over the red before it");
        ExpectColour(Pixel(250, 150), Blend(green, kBack, 0.3f), 3, "the green over the background");
        ExpectColour(Pixel(45, 45), blue, 0, "the opaque triangle after it over the green");
        ExpectColour(Pixel(5, 230), red, 0, "the red where the green does not reach");
        item.Alpha = 0.5f;
        Draw({item});
        ExpectColour(Pixel(250, 150), Blend(green, kBack, 0.15f), 3, "the item's alpha too");
    }
    // A band of see-through triangles does not cover what lies under it.
    const std::vector<V> band = {V{0, 0, 1, clearGreen}, V{320, 0, 1, clearGreen}, V{320, 240, 1, clearGreen},
                                 V{0, 0, 1, clearGreen}, V{320, 240, 1, clearGreen}, V{0, 240, 1, clearGreen}};
    EXPECT_FALSE(platform::sdl::TrianglesCoverRect(band.data(), band.size(), SDL_Rect{0, 0, 320, 240}));
}

// A surface of the size with pixels of random colours, opaque.
SDL_Surface* RandomFrame(int width, int height, std::mt19937& random) {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!frame)
        return nullptr;
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    auto* pixels = static_cast<Uint32*>(frame->pixels);
    for (int i = 0; i < frame->pitch / 4 * frame->h; ++i)
        pixels[i] = 0xFF000000u | (random() & 0xFFFFFFu);
    return frame;
}

// A frame and the painter that scales it (with the renderer the painter draws with).
struct ScaledFrame {
    explicit ScaledFrame(SDL_Surface* frame)
        : Frame(frame), Renderer(frame ? SDL_CreateSoftwareRenderer(frame) : nullptr),
          Painter(std::make_unique<platform::sdl::CFramePainter>(Renderer, frame)) {}
    ~ScaledFrame() {
        Painter.reset();
        if (Renderer)
            SDL_DestroyRenderer(Renderer);
        if (Frame)
            SDL_FreeSurface(Frame);
    }
    SDL_Surface* Frame;
    SDL_Renderer* Renderer;
    std::unique_ptr<platform::sdl::CFramePainter> Painter;
};

Uint32 ColourAt(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFFu;
}

// The ways ScaleFrame works: eight pixels a step (where the processor can) and one.
constexpr bool kScaleWays[] = {true, false};

// A frame scaled into a window as large or larger (full screen) is SDL's own nearest stretch
// pixel for pixel, into an ARGB or an XRGB window surface; scaled again only in a box, only the
// box changes and matches the whole scaling there.
TEST(ScaleFrame, LargerIsSdlsStretchAndABoxScaledAgainMatchesTheWhole) {
    struct Case {
        int FromW, FromH, ToW, ToH;
        SDL_Rect Target;
        Uint32 Format;
    };
    const Case cases[] = {
        {1024, 768, 1280, 1024, {0, 32, 1280, 960}, SDL_PIXELFORMAT_ARGB8888}, // 1280x1024 full screen
        {1024, 768, 1920, 1080, {240, 0, 1440, 1080}, SDL_PIXELFORMAT_RGB888}, // bars at the sides
        {320, 240, 333, 250, {1, 2, 331, 247}, SDL_PIXELFORMAT_ARGB8888},     // a ratio that does not divide
        {320, 240, 320, 240, {0, 0, 320, 240}, SDL_PIXELFORMAT_ARGB8888},     // the same size
    };
    const bool wideBefore = platform::sdl::UseWideScale(true);
    std::mt19937 random(84);
    for (const bool wide : kScaleWays)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.ToW) + "x" + std::to_string(c.ToH) + (wide ? ", wide" : ""));
            platform::sdl::UseWideScale(wide);
            ScaledFrame from(RandomFrame(c.FromW, c.FromH, random));
            SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, c.ToW, c.ToH, 32, c.Format);
            SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, c.ToW, c.ToH, 32, c.Format);
            ASSERT_TRUE(from.Renderer && sdl && ours);
            SDL_FillRect(sdl, nullptr, 0);
            SDL_FillRect(ours, nullptr, 0);
            SDL_Rect target = c.Target;
            ASSERT_EQ(SDL_BlitScaled(from.Frame, nullptr, sdl, &target), 0);
            ASSERT_TRUE(from.Painter->ScaleFrame(ours, c.Target, c.Target));
            int differing = 0;
            for (int y = 0; y < c.ToH; ++y)
                for (int x = 0; x < c.ToW; ++x)
                    differing += ColourAt(sdl, x, y) != ColourAt(ours, x, y);
            EXPECT_EQ(differing, 0) << "pixels unlike SDL's stretch";

            // A box of the source painted again: only the box it maps to is written, as the whole.
            auto* pixels = static_cast<Uint32*>(from.Frame->pixels);
            const SDL_Rect painted{c.FromW / 3, c.FromH / 4, c.FromW / 5, c.FromH / 6};
            for (int y = painted.y; y < painted.y + painted.h; ++y)
                for (int x = painted.x; x < painted.x + painted.w; ++x)
                    pixels[y * (from.Frame->pitch / 4) + x] = 0xFF000000u | (random() & 0xFFFFFFu);
            const SDL_Rect box = platform::sdl::ScaledBox(painted, SIZE{c.FromW, c.FromH}, c.Target);
            ASSERT_TRUE(from.Painter->ScaleFrame(ours, c.Target, box));
            target = c.Target;
            ASSERT_EQ(SDL_BlitScaled(from.Frame, nullptr, sdl, &target), 0);
            int outside = 0;
            differing = 0;
            for (int y = 0; y < c.ToH; ++y)
                for (int x = 0; x < c.ToW; ++x) {
                    const bool in = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
                    (in ? differing : outside) += ColourAt(sdl, x, y) != ColourAt(ours, x, y);
                }
            EXPECT_EQ(differing, 0) << "the box scaled again unlike the whole";
            EXPECT_EQ(outside, 0) << "pixels the painted box does not reach still to change";
            SDL_FreeSurface(sdl);
            SDL_FreeSurface(ours);
        }
    platform::sdl::UseWideScale(wideBefore);
}

// Scaled into a smaller window (maximized on a smaller desktop, or made small), each pixel is the
// mean of the pixels of the frame it covers: a plain colour stays exactly itself, a picture comes
// out as the exact means to within the rounding of the weights, both ways of working give the
// same pixels, and a box scaled again gives what the whole gave there. Where one side is enlarged
// and the other made smaller, the enlarged side takes SDL's nearest rows or columns.
TEST(ScaleFrame, SmallerIsTheMeanOfThePixelsEachCovers) {
    struct Case {
        const char* Name;
        int FromW, FromH, ToW, ToH;
        SDL_Rect Target;
        Uint32 Format;
    };
    const Case cases[] = {
        {"maximized on a 1024x768 desktop", 1024, 768, 1024, 749, {12, 0, 999, 749}, SDL_PIXELFORMAT_RGB888},
        {"800x600", 1024, 768, 800, 600, {0, 0, 800, 600}, SDL_PIXELFORMAT_ARGB8888},
        {"a small window", 1024, 768, 310, 240, {3, 4, 301, 226}, SDL_PIXELFORMAT_ARGB8888},
        {"wider and shorter", 320, 240, 400, 200, {10, 0, 347, 200}, SDL_PIXELFORMAT_ARGB8888},
        {"narrower and taller", 320, 240, 300, 300, {0, 10, 300, 281}, SDL_PIXELFORMAT_RGB888},
    };
    const bool wideBefore = platform::sdl::UseWideScale(true);
    std::mt19937 random(97);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ScaledFrame from(RandomFrame(c.FromW, c.FromH, random));
        ASSERT_NE(from.Renderer, nullptr);
        // Where a target pixel's centre falls on a side the target is as long as the source or
        // longer (SDL's nearest), else the part of the source it covers, in source pixels.
        struct Span {
            double Begin, End;
        };
        auto span = [](int i, int from, int to) {
            if (to >= from) {
                const Uint32 step = (static_cast<Uint32>(from) << 16) / static_cast<Uint32>(to);
                const double at = std::min<double>((step / 2 + step * static_cast<Uint32>(i)) >> 16, from - 1);
                return Span{at, at + 1};
            }
            return Span{static_cast<double>(i) * from / to, static_cast<double>(i + 1) * from / to};
        };
        auto exactMean = [&](int x, int y, int channel) {
            const Span across = span(x, c.FromW, c.Target.w), down = span(y, c.FromH, c.Target.h);
            double sum = 0;
            for (int row = static_cast<int>(down.Begin); row < down.End; ++row)
                for (int column = static_cast<int>(across.Begin); column < across.End; ++column) {
                    const double part = (std::min<double>(column + 1, across.End) - std::max<double>(column, across.Begin)) *
                                        (std::min<double>(row + 1, down.End) - std::max<double>(row, down.Begin));
                    sum += part * ((ColourAt(from.Frame, column, row) >> (8 * channel)) & 0xFF);
                }
            return sum / ((across.End - across.Begin) * (down.End - down.Begin));
        };
        std::vector<SDL_Surface*> ways;
        for (const bool wide : kScaleWays) {
            SCOPED_TRACE(wide ? "wide" : "one at a time");
            platform::sdl::UseWideScale(wide);
            SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, c.ToW, c.ToH, 32, c.Format);
            ASSERT_NE(ours, nullptr);
            ways.push_back(ours);
            SDL_FillRect(ours, nullptr, 0);
            ASSERT_TRUE(from.Painter->ScaleFrame(ours, c.Target, c.Target));
            // Each weight is rounded to 128ths (off by at most a 128th, the errors adding up to
            // nothing: a few levels at most between the darkest and the lightest), the sums down
            // and then across each to a whole level.
            double worst = 0;
            for (int y = 0; y < c.Target.h; ++y)
                for (int x = 0; x < c.Target.w; ++x)
                    for (int channel = 0; channel < 3; ++channel) {
                        const int got = static_cast<int>((ColourAt(ours, c.Target.x + x, c.Target.y + y) >> (8 * channel)) & 0xFF);
                        worst = std::max(worst, std::abs(got - exactMean(x, y, channel)));
                    }
            EXPECT_LE(worst, 6.0) << "levels off the exact mean";
            int outside = 0;
            for (int y = 0; y < c.ToH; ++y)
                for (int x = 0; x < c.ToW; ++x)
                    outside += ColourAt(ours, x, y) != 0 && !(x >= c.Target.x && x < c.Target.x + c.Target.w &&
                                                              y >= c.Target.y && y < c.Target.y + c.Target.h);
            EXPECT_EQ(outside, 0) << "pixels written outside the target";

            // A box scaled again over the whole gives the same pixels.
            SDL_Surface* whole = SDL_ConvertSurfaceFormat(ours, c.Format, 0);
            ASSERT_NE(whole, nullptr);
            const SDL_Rect box = platform::sdl::ScaledBox(SDL_Rect{c.FromW / 3, c.FromH / 4, c.FromW / 5, c.FromH / 6},
                                                          SIZE{c.FromW, c.FromH}, c.Target);
            SDL_FillRect(ours, &box, 0);
            ASSERT_TRUE(from.Painter->ScaleFrame(ours, c.Target, box));
            int differing = 0;
            for (int y = 0; y < c.ToH; ++y)
                for (int x = 0; x < c.ToW; ++x)
                    differing += ColourAt(whole, x, y) != ColourAt(ours, x, y);
            EXPECT_EQ(differing, 0) << "the box scaled again unlike the whole";
            SDL_FreeSurface(whole);
        }
        int unlike = 0;
        for (int y = 0; y < c.ToH; ++y)
            for (int x = 0; x < c.ToW; ++x)
                unlike += ColourAt(ways[0], x, y) != ColourAt(ways[1], x, y);
        EXPECT_EQ(unlike, 0) << "the two ways of working give other pixels";
        for (SDL_Surface* way : ways)
            SDL_FreeSurface(way);

        // A plain colour comes out as exactly that colour.
        SDL_FillRect(from.Frame, nullptr, SDL_MapRGB(from.Frame->format, 0x2B, 0x7D, 0xE1));
        SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, c.ToW, c.ToH, 32, c.Format);
        ASSERT_NE(plain, nullptr);
        ASSERT_TRUE(from.Painter->ScaleFrame(plain, c.Target, c.Target));
        int off = 0;
        for (int y = c.Target.y; y < c.Target.y + c.Target.h; ++y)
            for (int x = c.Target.x; x < c.Target.x + c.Target.w; ++x)
                off += ColourAt(plain, x, y) != 0x2B7DE1u;
        EXPECT_EQ(off, 0) << "pixels of a plain colour changed";
        SDL_FreeSurface(plain);
    }
    platform::sdl::UseWideScale(wideBefore);
}

// A picture made a little smaller (a window maximized on a 1024x768 desktop shows the 1024x768
// screen at 999x749) keeps every one-pixel line: each shows at least about half as dark as it is,
// wherever it falls between the target's pixels (forty lines each way, at forty different places
// against the target's pixels).
TEST(ScaleFrame, ALittleSmallerKeepsEveryOnePixelLine) {
    const int fromW = 1024, fromH = 768;
    const SDL_Rect target{12, 0, 999, 749};
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, fromW, fromH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(frame, nullptr);
    SDL_FillRect(frame, nullptr, SDL_MapRGB(frame->format, 255, 255, 255));
    const Uint32 ink = SDL_MapRGB(frame->format, 0, 0, 0);
    std::vector<int> columns, rows;
    for (int k = 0; k < 40; ++k) {
        columns.push_back(10 + 23 * k);
        rows.push_back(10 + 19 * k);
    }
    for (int x : columns) {
        const SDL_Rect line{x, 0, 1, fromH / 2};
        SDL_FillRect(frame, &line, ink);
    }
    for (int y : rows) {
        const SDL_Rect line{fromW / 2, y, fromW / 2, 1};
        SDL_FillRect(frame, &line, ink);
    }
    ScaledFrame from(frame);
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 1024, 749, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(window, nullptr);
    const bool wideBefore = platform::sdl::UseWideScale(true);
    for (const bool wide : kScaleWays) {
        SCOPED_TRACE(wide ? "wide" : "one at a time");
        platform::sdl::UseWideScale(wide);
        SDL_FillRect(window, nullptr, 0);
        ASSERT_TRUE(from.Painter->ScaleFrame(window, target, target));
        // The darkest green level within two pixels of where the line falls.
        auto darkest = [&](int x0, int y0, bool across) {
            int least = 255;
            for (int d = -2; d <= 2; ++d) {
                const int x = across ? x0 + d : x0, y = across ? y0 : y0 + d;
                least = std::min(least, static_cast<int>((ColourAt(window, x, y) >> 8) & 0xFF));
            }
            return least;
        };
        for (int x : columns) {
            const int at = target.x + static_cast<int>((x + 0.5) * target.w / fromW);
            EXPECT_LE(darkest(at, target.h / 4, true), 140) << "the line down column " << x;
        }
        for (int y : rows) {
            const int at = target.y + static_cast<int>((y + 0.5) * target.h / fromH);
            EXPECT_LE(darkest(target.x + target.w * 3 / 4, at, false), 140) << "the line across row " << y;
        }
    }
    platform::sdl::UseWideScale(wideBefore);
    SDL_FreeSurface(window);
}

#endif
