// The picture set the build draws: every table line gets a PNG of exactly its size, the same
// table gives the same bytes, and the frames are open where the layout puts something beneath.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "artgen/ArtSet.h"
#include "common/TestSupport.h"
#include "resources/Cursors.h"

namespace {

namespace fs = std::filesystem;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path FileOf(const fs::path& folder, const artgen::PictureLine& line) {
    std::string relative = line.Path;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return folder / relative;
}

Surface LoadRgba(const fs::path& path) {
    Surface loaded(IMG_Load(path.string().c_str()));
    if (!loaded)
        return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

Uint8 AlphaAt(SDL_Surface* surface, int x, int y) {
    return static_cast<const Uint8*>(surface->pixels)[y * surface->pitch + x * 4 + 3];
}

// A pixel's brightness, 0 to 255.
int LumaAt(SDL_Surface* surface, int x, int y) {
    const Uint8* px = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    return (px[0] * 3 + px[1] * 6 + px[2]) / 10;
}

class ArtSetTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(artgen::ReadPictureTable(VX_PICTURE_TABLE, Lines, &error)) << error;
        First = vxtest::MakeTempDir("art-a");
        ASSERT_TRUE(artgen::WriteArtSet(Lines, First.string(), &error)) << error;
    }
    // The table's line of a picture; none when the table has no such id.
    static const artgen::PictureLine* LineOf(std::uint32_t id) {
        for (const artgen::PictureLine& line : Lines)
            if (line.Id == id)
                return &line;
        return nullptr;
    }
    static std::vector<artgen::PictureLine> Lines;
    static fs::path First;
};
std::vector<artgen::PictureLine> ArtSetTest::Lines;
fs::path ArtSetTest::First;

TEST_F(ArtSetTest, EveryTableLineGetsAPictureOfItsSizeAndRedrawingGivesTheSameBytes) {
    ASSERT_GT(Lines.size(), 50u);
    const fs::path second = vxtest::MakeTempDir("art-b");
    std::string error;
    ASSERT_TRUE(artgen::WriteArtSet(Lines, second.string(), &error)) << error;
    for (const artgen::PictureLine& line : Lines) {
        SCOPED_TRACE(line.Id);
        const fs::path file = FileOf(First, line);
        Surface picture = LoadRgba(file);
        ASSERT_NE(picture, nullptr) << file;
        EXPECT_EQ(picture->w, line.Width);
        EXPECT_EQ(picture->h, line.Height);
        const std::string bytes = Bytes(file);
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, Bytes(FileOf(second, line)));
    }
}

// The program's cursors: each at its size and the same bytes each time, its hot spot on ink
// (the pointer's tip, the swing cursor's ball) and its corners see-through, so the scene shows
// round it.
TEST_F(ArtSetTest, TheCursorsAreDrawnAtTheirSizeWithTheirHotSpotOnInk) {
    const fs::path first = vxtest::MakeTempDir("cursors-a"), second = vxtest::MakeTempDir("cursors-b");
    std::string error;
    ASSERT_TRUE(artgen::WriteCursorSet(first.string(), &error)) << error;
    ASSERT_TRUE(artgen::WriteCursorSet(second.string(), &error)) << error;
    for (const resources::CursorResource& cursor : resources::kProgramCursors) {
        SCOPED_TRACE(cursor.Id);
        const fs::path file = first / cursor.Path;
        Surface picture = LoadRgba(file);
        ASSERT_NE(picture, nullptr) << file;
        EXPECT_EQ(picture->w, cursor.Width);
        EXPECT_EQ(picture->h, cursor.Height);
        EXPECT_EQ(Bytes(file), Bytes(second / cursor.Path));
        ASSERT_LT(cursor.HotX, cursor.Width);
        ASSERT_LT(cursor.HotY, cursor.Height);
        EXPECT_GE(AlphaAt(picture.get(), cursor.HotX, cursor.HotY), 128) << "mostly ink, an edge pixel at most";
        EXPECT_EQ(AlphaAt(picture.get(), cursor.Width - 1, cursor.Height - 1), 0);
        EXPECT_EQ(AlphaAt(picture.get(), cursor.Width - 1, 0), 0);
    }
}

// Opaque where the frame shows, see-through where the layout puts something under it: the
// bottom band above its help-line strip (the main menu's golfer panel lies there, from x 500),
// the top band below its title strip, the headquarters' team button where the walk-through's
// panel lies.
TEST_F(ArtSetTest, FramesAreOpenWhereSomethingLiesBeneath) {
    struct Point {
        std::uint32_t Id;
        int X, Y;
        bool Open;
    };
    const Point points[] = {
        {1023, 100, 120, false}, {1023, 700, 100, false}, {1023, 520, 10, true},  {1023, 700, 60, true},
        {1023, 1020, 40, true},  {1023, 100, 5, true},    {1022, 900, 20, false}, {1022, 10, 10, false},
        {1022, 500, 100, true},  {1389, 5, 70, false},    {1389, 260, 70, false}, {1364, 120, 21, false},
        // The team photograph of the headquarters (both looks), whole above the walk-through's
        // panel, which begins 244 units down the button.
        {5114, 143, 100, false}, {5114, 143, 185, false}, {5114, 143, 250, true},  {5113, 143, 250, true},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(testing::Message() << p.Id << " at " << p.X << "," << p.Y);
        ASSERT_TRUE(LineOf(p.Id));
        Surface picture = LoadRgba(FileOf(First, *LineOf(p.Id)));
        ASSERT_NE(picture, nullptr);
        const Uint8 alpha = AlphaAt(picture.get(), p.X, p.Y);
        if (p.Open)
            EXPECT_EQ(alpha, 0);
        else
            EXPECT_EQ(alpha, 255);
    }
}

// The team tour's pages read: where a page writes dark words the picture is light, where it
// writes white words dark (points in each picture's own pixels, from the screens' layouts).
TEST_F(ArtSetTest, TheTeamTourPagesAreLightUnderDarkWordsAndDarkUnderWhite) {
    struct Point {
        std::uint32_t Id;
        int X, Y;
        bool Light;
    };
    const Point points[] = {
        {1510, 270, 158, true},  {1510, 200, 400, true},  {1510, 750, 158, true}, {1510, 750, 400, true},
        {5119, 700, 40, true},   {5119, 100, 122, false}, {5119, 400, 300, true}, {5152, 500, 40, true},
        {5152, 400, 100, false}, {5118, 600, 40, true},   {5118, 400, 120, false}, {5125, 600, 40, true},
        {5125, 400, 120, false}, {5120, 140, 105, true},  {5120, 140, 250, false}, {5123, 800, 65, true},
        {5123, 700, 200, false}, {5139, 150, 30, false},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(testing::Message() << p.Id << " at " << p.X << "," << p.Y);
        ASSERT_TRUE(LineOf(p.Id));
        Surface picture = LoadRgba(FileOf(First, *LineOf(p.Id)));
        ASSERT_NE(picture, nullptr);
        EXPECT_GT(AlphaAt(picture.get(), p.X, p.Y), 200);
        const int luma = LumaAt(picture.get(), p.X, p.Y);
        if (p.Light)
            EXPECT_GT(luma, 170);
        else
            EXPECT_LT(luma, 90);
    }
}

// The game set-up's tab buttons: the shown tab's picture is not the others' look, and both stay
// dark enough under their white words.
TEST_F(ArtSetTest, TheShownTabsButtonStandsOutAndStaysDarkUnderItsWords) {
    const std::pair<std::uint32_t, std::uint32_t> pairs[] = {{2070, 2069}, {2067, 2066}, {2072, 2071}};
    auto centre = [&](std::uint32_t id) {
        Surface picture = LoadRgba(FileOf(First, *LineOf(id)));
        EXPECT_NE(picture, nullptr);
        return picture ? LumaAt(picture.get(), picture->w / 2, picture->h / 2) : 0;
    };
    for (const auto& [normal, shown] : pairs) {
        SCOPED_TRACE(testing::Message() << normal << " and " << shown);
        ASSERT_TRUE(LineOf(normal) && LineOf(shown));
        const int a = centre(normal), b = centre(shown);
        EXPECT_GE(b - a, 25) << "the shown tab's button is lighter than the others";
        EXPECT_LT(b, 110) << "white words need a dark face";
    }
}

// The legal notice's badge on top of its card is a picture, not an empty disc: the flag's red,
// the green and the linen of the pin and ball all show inside its rim.
TEST_F(ArtSetTest, TheLegalNoticeBadgeShowsAFlagOnAGreen) {
    const artgen::Canvas notice = artgen::DrawPicture(1004, 1024, 768);
    ASSERT_EQ(notice.Width, 1024);
    const float cx = 512.0f, cy = 768 * 0.23f, r = 768 * 0.04f - 4;
    int red = 0, green = 0, light = 0;
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
        for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
            if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) > r)
                continue;
            const std::uint8_t* p = &notice.Pixels[(static_cast<std::size_t>(y) * notice.Width + x) * 4];
            red += p[0] > 150 && p[1] < 90 ? 1 : 0;
            green += p[1] > 100 && p[0] < 90 && p[2] < 110 ? 1 : 0;
            light += p[0] > 220 && p[1] > 220 && p[2] > 200 ? 1 : 0;
        }
    EXPECT_GT(red, 20) << "a flag";
    EXPECT_GT(green, 300) << "a green";
    EXPECT_GT(light, 15) << "the pin and the ball";
    EXPECT_LT(light, 300) << "not a plain linen disc";
}

// The camera editor's pads show an arrow key at every place the editor takes a click (the pad
// rectangles less the pad picture's place), and nothing between them.
TEST_F(ArtSetTest, TheCameraPadsShowTheirKeysWhereTheEditorTakesClicks) {
    struct Key {
        std::uint32_t Id;
        int Width, Height;
        int X, Y;  // the centre of a key the editor takes clicks on
        bool Drawn;
    };
    const Key keys[] = {
        {12203, 100, 95, 23, 42, true},  {12203, 100, 95, 52, 15, true}, {12203, 100, 95, 78, 42, true},
        {12203, 100, 95, 52, 71, true},
        {12203, 100, 95, 52, 42, false}, {12204, 40, 90, 20, 16, true}, {12204, 40, 90, 20, 65, true},
        {12204, 40, 90, 20, 40, false}, {12205, 95, 95, 16, 51, true}, {12205, 95, 95, 73, 51, true},
        {12205, 95, 95, 47, 18, true}, {12205, 95, 95, 47, 75, true},
    };
    for (const Key& key : keys) {
        SCOPED_TRACE(testing::Message() << key.Id << " at " << key.X << "," << key.Y);
        const artgen::Canvas pad = artgen::DrawPicture(key.Id, key.Width, key.Height);
        ASSERT_EQ(pad.Width, key.Width);
        const std::uint8_t alpha = pad.Pixels[(static_cast<std::size_t>(key.Y) * pad.Width + key.X) * 4 + 3];
        if (key.Drawn)
            EXPECT_EQ(alpha, 255);
        else
            EXPECT_EQ(alpha, 0);
    }
}

// A table line the generator does not know still gets a picture; a bad line is left out, and
// a path that would leave the output folder is refused.
TEST_F(ArtSetTest, UnknownIdsBadLinesAndEscapingPaths) {
    const fs::path dir = vxtest::MakeTempDir("art-lines");
    vxtest::WriteFile(dir / "table.txt", "# comment\n"
                                         "777777\timage\t30\t12\tdata\\bitmaps\\777777.png\tA caption\t14\n"
                                         "5\timage\t0\t12\tdata\\x.png\n"
                                         "6\timage\tten\t12\tdata\\x.png\n"
                                         "7\timage\t8\t8\n");
    std::vector<artgen::PictureLine> lines;
    std::string error;
    ASSERT_TRUE(artgen::ReadPictureTable((dir / "table.txt").string(), lines, &error));
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_TRUE(artgen::WriteArtSet(lines, (dir / "out").string(), &error)) << error;
    Surface picture = LoadRgba(dir / "out" / "data" / "bitmaps" / "777777.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 30);
    EXPECT_EQ(picture->h, 12);

    lines[0].Path = "..\\..\\outside.png";
    EXPECT_FALSE(artgen::WriteArtSet(lines, (dir / "out").string(), &error));
    EXPECT_FALSE(fs::exists(dir / "outside.png"));
    EXPECT_FALSE(artgen::ReadPictureTable((dir / "missing.txt").string(), lines, &error));
}

} // namespace
