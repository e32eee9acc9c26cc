// See-through triangles blended straight into a surface against SDL's software renderer blending
// the same triangles (SDL_RenderGeometry, SDL_BLENDMODE_BLEND): every bit of every pixel the same.
#ifdef VERDANIX_HAVE_SDL
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/sdl/SdlBlend.h"
#include "platform/sdl/SdlFrame.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlTriangles.h"

namespace blended_triangles {
namespace {

using V = platform::DrawVertex;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A corner of the colour and clearness.
V Corner(float x, float y, COLORREF colour, BYTE clearness) { return V{x, y, 1.0f, platform::SeeThrough(colour, clearness)}; }

struct Surfaces {
    explicit Surfaces(Uint32 format)
        : Theirs(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format)),
          Ours(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format)),
          Renderer(Theirs ? SDL_CreateSoftwareRenderer(Theirs) : nullptr) {}
    ~Surfaces() {
        if (Renderer) {
            platform::sdl::ForgetRenderer(Renderer);
            SDL_DestroyRenderer(Renderer);
        }
        SDL_FreeSurface(Theirs);
        SDL_FreeSurface(Ours);
    }
    // The same background under both: every colour and every value of the fourth byte, so that
    // each way of rounding a blend shows.
    void Background(std::mt19937& random) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Uint32 back = random();
                At(Theirs, x, y) = back;
                At(Ours, x, y) = back;
            }
    }
    static Uint32& At(SDL_Surface* s, int x, int y) {
        return static_cast<Uint32*>(s->pixels)[static_cast<std::size_t>(y) * static_cast<std::size_t>(s->pitch / 4) +
                                               static_cast<std::size_t>(x)];
    }
    // The pixels that differ, and those the renderer changed from the background.
    void Compare(const std::vector<Uint32>& background, int& differing, int& changed, Uint32 bits = 0xFFFFFFFFu) const {
        differing = changed = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Uint32 theirs = At(Theirs, x, y);
                differing += ((theirs ^ At(Ours, x, y)) & bits) != 0;
                changed += theirs != background[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)];
            }
    }
    std::vector<Uint32> Pixels() const {
        std::vector<Uint32> pixels;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels.push_back(At(Theirs, x, y));
        return pixels;
    }
    SDL_Surface* Theirs;
    SDL_Surface* Ours;
    SDL_Renderer* Renderer;
};

// The renderer's blend of the triangles, one a call (two given together that make an upright
// rectangle it draws as a rectangle instead), each corner at its alpha in the item.
void RendererBlend(SDL_Renderer* renderer, const std::vector<V>& corners, Uint8 alpha, const SDL_Rect* clip) {
    SDL_RenderSetClipRect(renderer, clip);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        if (!platform::IsDrawableTriangle(&corners[i]))
            continue;
        SDL_Vertex vertices[3];
        for (int k = 0; k < 3; ++k) {
            const V& v = corners[i + static_cast<std::size_t>(k)];
            vertices[k] = SDL_Vertex{SDL_FPoint{v.X, v.Y},
                                     SDL_Color{platform::RedOf(v.Color), platform::GreenOf(v.Color), platform::BlueOf(v.Color),
                                               platform::sdl::CornerAlpha(v.Color, alpha)},
                                     SDL_FPoint{0, 0}};
        }
        SDL_RenderGeometry(renderer, nullptr, vertices, 3, nullptr, 0);
    }
    SDL_RenderFlush(renderer);
    SDL_RenderSetClipRect(renderer, nullptr);
}

struct Case {
    const char* Name;
    std::vector<V> Corners;
    Uint8 Alpha = 255;
    bool Shows = true; // some pixel changes
};

// The table: edges, clipping and every class of alpha.
std::vector<Case> Cases() {
    const COLORREF red = RGB(250, 10, 20), green = RGB(30, 200, 40), blue = RGB(5, 60, 240), grey = RGB(128, 127, 129);
    std::vector<Case> cases = {
        {"a square cut along both diagonals, four triangles meeting in its middle (edges through pixel middles)",
         {Corner(40, 40, red, 100), Corner(120, 40, green, 100), Corner(80, 80, blue, 100),
          Corner(120, 40, green, 100), Corner(120, 120, red, 100), Corner(80, 80, blue, 100),
          Corner(120, 120, red, 100), Corner(40, 120, grey, 100), Corner(80, 80, blue, 100),
          Corner(40, 120, grey, 100), Corner(40, 40, red, 100), Corner(80, 80, blue, 100)}},
        {"neighbours across a slanted edge, wound both ways, at fractions of a pixel",
         {Corner(10.7f, 15.2f, red, 64), Corner(150.9f, 30.5f, green, 64), Corner(60.3f, 170.8f, blue, 64),
          Corner(60.3f, 170.8f, grey, 64), Corner(150.9f, 30.5f, red, 64), Corner(200.1f, 190.6f, green, 64)}},
        {"flat tops and bottoms, flat left and right sides",
         {Corner(20, 150, red, 30), Corner(90, 150, red, 30), Corner(55, 220, green, 30),
          Corner(100, 220, blue, 200), Corner(170, 220, blue, 200), Corner(135, 150, grey, 200),
          Corner(200, 140, green, 128), Corner(200, 230, green, 128), Corner(300, 185, red, 128)}},
        {"slivers a pixel wide, a line and a point",
         {Corner(30, 10, red, 90), Corner(31.5f, 10.7f, green, 90), Corner(45, 230, blue, 90),
          Corner(250, 20, grey, 90), Corner(251, 200, grey, 90), Corner(250.5f, 220, grey, 90),
          Corner(100, 100, red, 90), Corner(200, 150, red, 90), Corner(150, 125, red, 90),
          Corner(60, 60, green, 90), Corner(60, 60, green, 90), Corner(60, 60, green, 90)}},
        {"partly off every side",
         {Corner(-50, -40, red, 70), Corner(400, 30, green, 70), Corner(160, 300, blue, 70),
          Corner(-30, 100, grey, 150), Corner(60, 280, red, 150), Corner(20, -20, blue, 150)}},
        {"wholly off the surface", {Corner(-90, 10, red, 40), Corner(-5, 50, red, 40), Corner(-40, 200, red, 40),
                                    Corner(330, 10, red, 40), Corner(500, 50, red, 40), Corner(400, 20, red, 40),
                                    Corner(10, 250, red, 40), Corner(300, 260, red, 40), Corner(100, 400, red, 40)},
         255, false},
        {"far larger than the surface", {Corner(-7000, -6000, red, 120), Corner(7500, -500, green, 120), Corner(300, 8000, blue, 120)}},
        {"one colour, one alpha", {Corner(30, 30, green, 128), Corner(290, 60, green, 128), Corner(100, 210, green, 128)}},
        {"opaque corners in a blend", {Corner(30, 30, red, 0), Corner(290, 60, green, 0), Corner(100, 210, blue, 0)}},
        {"wholly clear corners", {Corner(30, 30, red, 255), Corner(290, 60, green, 255), Corner(100, 210, blue, 255)}, 255, false},
        {"nearly clear and nearly opaque", {Corner(30, 30, red, 254), Corner(290, 60, green, 254), Corner(100, 210, blue, 254),
                                            Corner(60, 200, grey, 1), Corner(300, 220, red, 1), Corner(280, 20, blue, 1)}},
        {"corners of different alphas", {Corner(20, 20, red, 0), Corner(300, 40, green, 128), Corner(150, 230, blue, 255),
                                         Corner(-40, 150, grey, 10), Corner(200, -30, red, 240), Corner(250, 260, green, 90)}},
        {"one colour, corners of different alphas", {Corner(20, 20, grey, 0), Corner(300, 40, grey, 200), Corner(150, 230, grey, 60)}},
        {"corners of different alphas far larger than the surface",
         {Corner(-7000, -6000, red, 20), Corner(7500, -500, green, 220), Corner(300, 8000, blue, 120)}},
        {"an item at a fade", {Corner(30, 30, red, 0), Corner(290, 60, green, 50), Corner(100, 210, blue, 0)}, 153},
        {"an item so faded that its corners are clear", {Corner(30, 30, red, 0), Corner(290, 60, green, 0), Corner(100, 210, blue, 0)},
         0, false},
    };
    // And many at random: anywhere, across the edges, each of the classes above.
    std::mt19937 random(109);
    std::uniform_real_distribution<float> across(-60.0f, kWidth + 60.0f), down(-60.0f, kHeight + 60.0f);
    std::uniform_int_distribution<int> channel(0, 255), kind(0, 5), clearness(0, 4);
    auto colour = [&] { return RGB(channel(random), channel(random), channel(random)); };
    auto clear = [&]() -> BYTE {
        const int pick = clearness(random);
        return pick == 0 ? 0 : pick == 1 ? 255 : static_cast<BYTE>(channel(random));
    };
    for (const Uint8 alpha : {Uint8{255}, Uint8{200}}) {
        Case many{alpha == 255 ? "many at random" : "many at random at a fade", {}, alpha};
        for (int i = 0; i < 150; ++i) {
            const int k = kind(random);
            const BYTE one = clear();
            const COLORREF flat = colour();
            V t[3];
            for (V& v : t)
                v = Corner(across(random), down(random), k == 1 ? flat : colour(), k == 2 ? clear() : one);
            if (k == 3)
                t[1].Y = t[0].Y;
            if (k == 4)
                t[1] = V{t[0].X + 1.5f, t[0].Y + 0.7f, 1.0f, t[1].Color};
            many.Corners.insert(many.Corners.end(), t, t + 3);
            if (k == 5) // a neighbour across an edge
                many.Corners.insert(many.Corners.end(), {t[2], t[1], Corner(across(random), down(random), colour(), one)});
        }
        cases.push_back(many);
    }
    return cases;
}

} // namespace

// Blended straight into the surface, a see-through triangle is every bit of every pixel the
// renderer's blend: onto a frame's surface of alpha and a window's of none, over the whole surface
// and under a clip rectangle, its runs and blends eight pixels a step (where the processor can)
// and one by one.
TEST(BlendTriangles, BlendedIntoTheSurfaceTheyAreTheRenderersPixels) {
    const std::vector<Case> cases = Cases();
    const SDL_Rect clip{30, 20, 200, 150};
    const bool wideRuns = platform::sdl::UseWideRuns(true), wideBlend = platform::sdl::UseWideBlend(true);
    std::mt19937 random(7);
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        Surfaces surfaces(format);
        ASSERT_TRUE(surfaces.Renderer) << SDL_GetError();
        ASSERT_TRUE(platform::sdl::CanFillTriangles(surfaces.Ours));
        for (const bool wide : {true, false}) {
            platform::sdl::UseWideRuns(wide);
            platform::sdl::UseWideBlend(wide);
            for (const bool clipped : {false, true}) {
                for (const Case& c : cases) {
                    SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(format) << (wide ? ", wide" : ", narrow")
                                                    << (clipped ? ", clipped: " : ": ") << c.Name);
                    surfaces.Background(random);
                    const std::vector<Uint32> background = surfaces.Pixels();
                    RendererBlend(surfaces.Renderer, c.Corners, c.Alpha, clipped ? &clip : nullptr);
                    const SDL_Rect bounds = clipped ? clip : SDL_Rect{0, 0, kWidth, kHeight};
                    platform::sdl::FillBlendedTriangles(surfaces.Ours, bounds, c.Corners.data(), c.Corners.size(), c.Alpha);
                    int differing = 0, changed = 0;
                    surfaces.Compare(background, differing, changed);
                    EXPECT_EQ(differing, 0);
                    EXPECT_EQ(changed > 0, c.Shows) << changed << " pixels changed";
                }
            }
        }
    }
    platform::sdl::UseWideRuns(wideRuns);
    platform::sdl::UseWideBlend(wideBlend);
}

// The painter of a surface (a window's, a screenshot's) blends an item's see-through triangles
// straight into it, among its opaque ones and at the item's fade, to the very pixels the renderer
// alone gives.
TEST(BlendTriangles, ThePainterBlendsThemAsTheRendererDoes) {
    const COLORREF bark = RGB(90, 60, 30), leaf = RGB(40, 140, 50), ground = RGB(100, 170, 60);
    platform::DrawItem item;
    item.Kind = platform::DrawItemKind::Triangles;
    item.Vertices = {// opaque ground, a faded tree over it, an opaque ball before it
                     Corner(0, 120, ground, 0), Corner(330, 110, ground, 0), Corner(10, 250, RGB(90, 160, 50), 0),
                     Corner(140, 30, bark, 153), Corner(180, 40, bark, 153), Corner(150, 230, bark, 153),
                     Corner(80, 20, leaf, 153), Corner(250, 50, RGB(30, 120, 40), 153), Corner(170, 170, leaf, 153),
                     Corner(200, 180, RGB(250, 250, 250), 0), Corner(212, 181, RGB(240, 240, 240), 0), Corner(205, 193, RGB(250, 250, 250), 0),
                     // a see-through run again, its corners fading differently
                     Corner(20, 200, leaf, 0), Corner(120, 180, leaf, 200), Corner(60, 239, leaf, 100)};
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (const float alpha : {1.0f, 0.7f}) {
            SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(format) << " at " << alpha);
            item.Alpha = alpha;
            platform::DrawList list;
            list.Background = RGB(10, 20, 30);
            list.Items = {item};
            Surfaces surfaces(format);
            ASSERT_TRUE(surfaces.Renderer);
            SDL_Renderer* ours = SDL_CreateSoftwareRenderer(surfaces.Ours);
            ASSERT_TRUE(ours);
            {
                platform::sdl::CFramePainter direct(ours, surfaces.Ours), through(surfaces.Renderer);
                direct.Paint(list);
                through.Paint(list);
                SDL_RenderFlush(ours);
                SDL_RenderFlush(surfaces.Renderer);
            }
            SDL_DestroyRenderer(ours);
            int differing = 0, changed = 0;
            // (A window's surface has no alpha: what its fourth byte holds is never seen.)
            surfaces.Compare(std::vector<Uint32>(kWidth * kHeight, 0), differing, changed,
                             format == SDL_PIXELFORMAT_RGB888 ? 0x00FFFFFFu : 0xFFFFFFFFu);
            EXPECT_EQ(differing, 0);
            // Under the faded bark, beside the crown: the ground and the bark both show.
            SDL_Color under{};
            SDL_GetRGBA(Surfaces::At(surfaces.Ours, 150, 140), surfaces.Ours->format, &under.r, &under.g, &under.b, &under.a);
            EXPECT_GT(under.r, 60);
            EXPECT_GT(under.g, 100);
            EXPECT_LT(under.g, 160);
        }
    }
}

} // namespace blended_triangles
#endif
