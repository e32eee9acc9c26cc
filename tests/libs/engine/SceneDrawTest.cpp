// The engine's drawing of a hole: the areas drawn are the lies the engine computes, the things
// on the hole land where their positions project, the tee is at the bottom and the green at the
// top, bad positions are left out and what one scene draws is bounded.
#include <gtest/gtest.h>

#include <cstddef>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocation hooks (its header is not always installed).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

#include <atomic>
#include <cmath>
#include <filesystem>
#include <limits>

#include "common/TestSupport.h"
#include "libs/engine/ColorMap.h"
#include "libs/engine/EngineFiles.h"
#include "interfaces/RenderCommand.h"
#include "libs/engine/OverheadMap.h"
#include "libs/engine/SceneDraw.h"
#include "libs/engine/SwingModel.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/DrawList.h"
#include "platform/Files.h"

#ifdef VERDANIX_HAVE_SDL
#include <SDL_image.h>
#endif

namespace {

// The largest single allocation while watched, from the sanitizer's allocation hook (not
// available without AddressSanitizer: the size checks are then left out).
class SceneDrawAllocationWatch {
public:
    SceneDrawAllocationWatch() {
#if defined(__SANITIZE_ADDRESS__)
        m_Available = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
#endif
    }
    bool Available() const { return m_Available; }
    void Watch() {
        s_Largest = 0;
        s_Watching = true;
    }
    std::size_t Stop() {
        s_Watching = false;
        return s_Largest;
    }

private:
    static void OnMalloc(const volatile void*, std::size_t size) {
        if (s_Watching && size > s_Largest)
            s_Largest = size;
    }
    static void OnFree(const volatile void*) {}
    static inline std::atomic<bool> s_Watching{false};
    static inline std::atomic<std::size_t> s_Largest{0};
    bool m_Available = false;
};

SceneDrawAllocationWatch& SceneDrawLargestAllocation() {
    static SceneDrawAllocationWatch watch;
    return watch;
}

constexpr float Yd = 36.0f;
constexpr RECT kScreen{0, 0, 1024, 768};

APosition At(float x, float z) { return APosition(x * Yd, 0.0f, z * Yd); }

// A dogleg par 4 along +z with a fairway, a bunker beside it, a pond and a greenside bunker.
CCourseHole Par4() {
    CCourseHole hole;
    hole.Number = 1;
    hole.Par = 4;
    hole.Handicap = 1;
    for (float z : {60.0f, 40.0f, 20.0f, 0.0f}) {
        CourseTee tee;
        tee.Position = At(0.0f, z);
        hole.Tees.push_back(tee);
    }
    hole.GreenCentre = At(40.0f, 400.0f);
    hole.GreenRadius = 14.0f * Yd;
    for (float dx : {-5.0f, 5.0f, 0.0f, 3.0f})
        hole.Pins.push_back(At(40.0f + dx, 400.0f + dx / 2));
    hole.Fairway = {At(0.0f, 80.0f), At(5.0f, 250.0f), At(38.0f, 375.0f)};
    hole.FairwayWidth = 32.0f * Yd;
    hole.Hazards = {CourseHazard{CourseHazard_Bunker, At(30.0f, 200.0f), 8.0f * Yd},
                    CourseHazard{CourseHazard_Water, At(-45.0f, 300.0f), 15.0f * Yd},
                    CourseHazard{CourseHazard_Bunker, At(62.0f, 404.0f), 6.0f * Yd}};
    return hole;
}

// A par 3 without a fairway or hazards.
CCourseHole Par3() {
    CCourseHole hole = Par4();
    hole.Par = 3;
    hole.Fairway.clear();
    hole.Hazards.clear();
    hole.GreenCentre = At(0.0f, 180.0f);
    for (APosition& pin : hole.Pins)
        pin = At(2.0f, 181.0f);
    return hole;
}

#ifdef VERDANIX_HAVE_SDL
// The scene drawn off screen by the platform's screenshot renderer, read back as pixels.
class CRenderedScene {
public:
    explicit CRenderedScene(const std::vector<platform::DrawItem>& items) {
        platform::DrawList list;
        list.Items = items;
        platform::SetDrawList(list);
        const std::filesystem::path png = vxtest::MakeTempDir("scene") / "scene.png";
        EXPECT_TRUE(platform::SaveScreenshot(png.string()));
        SDL_Surface* loaded = IMG_Load(png.string().c_str());
        if (loaded) {
            m_Surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
        platform::ClearDrawList();
    }
    ~CRenderedScene() {
        if (m_Surface)
            SDL_FreeSurface(m_Surface);
    }
    bool Ok() const { return m_Surface != nullptr; }
    COLORREF At(float x, float y) const {
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        if (!m_Surface || px < 0 || py < 0 || px >= m_Surface->w || py >= m_Surface->h)
            return platform::kNoColor;
        const auto* row = static_cast<const Uint8*>(m_Surface->pixels) + py * m_Surface->pitch;
        return RGB(row[px * 4], row[px * 4 + 1], row[px * 4 + 2]);
    }

private:
    SDL_Surface* m_Surface = nullptr;
};
#endif

} // namespace

// The tee at the bottom, the green at the top, the hole's length within the screen's height;
// and a pixel maps back to the ground point that maps to it.
TEST(SceneDraw, TheHoleRunsUpTheScreenAndFitsItsHeight) {
    const CCourseHole hole = Par4();
    const engine::CSceneProjection projection(hole, kScreen, At(20.0f, 200.0f));
    platform::DrawPoint tee, green;
    ASSERT_TRUE(projection.ToScreen(hole.Tees.back().Position, tee));
    ASSERT_TRUE(projection.ToScreen(hole.GreenCentre, green));
    EXPECT_NEAR(tee.X, green.X, 0.5f) << "the tee-to-green line is upright";
    EXPECT_GT(tee.Y, green.Y);
    EXPECT_GE(green.Y - hole.GreenRadius * projection.Scale(), 0.0f);
    EXPECT_LE(tee.Y, 768.0f);
    EXPECT_GT(tee.Y - green.Y, 768.0f * 0.75f) << "the hole fills most of the height";

    // The water lies left of the line of play (toward -x while the hole runs toward +z).
    platform::DrawPoint water;
    ASSERT_TRUE(projection.ToScreen(hole.Hazards[1].Centre, water));
    EXPECT_LT(water.X, tee.X);

    float x = 0.0f, z = 0.0f;
    projection.ToWorld(300.0f, 200.0f, x, z);
    platform::DrawPoint back;
    ASSERT_TRUE(projection.ToScreen(x, z, back));
    EXPECT_NEAR(back.X, 300.0f, 0.01f);
    EXPECT_NEAR(back.Y, 200.0f, 0.01f);

    // A centre off the hole is brought back within it: beside the tee, no farther off the
    // tee-to-green line than out of bounds begins.
    const engine::CSceneProjection far(hole, kScreen, At(5000.0f, -9000.0f));
    EXPECT_NEAR(engine::GroundDistance(far.Centre(), hole.Tees.back().Position), engine::OutOfBoundsDistance, 1.0f);
    const engine::CSceneProjection bad(hole, kScreen, APosition(std::nanf(""), 0.0f, 0.0f));
    EXPECT_TRUE(std::isfinite(bad.Centre().x) && std::isfinite(bad.Centre().z));
}

// The green grid shows the slope: on a flat green every piece has the grid's colour; on a
// green falling toward +x the pieces on the high side (-x) are lighter than those on the low.
TEST(SceneDraw, TheGreenGridIsShadedByTheGreensSlope) {
    CCourseHole hole = Par4();
    const engine::CSceneProjection projection(hole, kScreen, hole.GreenCentre);
    auto brightness = [](COLORREF c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF); };
    std::vector<platform::DrawItem> flat;
    hole.Slope = GreenSlope();
    engine::DrawGreenGrid(hole, projection, flat);
    ASSERT_FALSE(flat.empty());
    for (const platform::DrawItem& item : flat)
        EXPECT_EQ(item.Fill, engine::SceneGridColour);

    hole.Slope.Heading = 1.5707963f;
    hole.Slope.Percent = 2.0f;
    std::vector<platform::DrawItem> sloped;
    engine::DrawGreenGrid(hole, projection, sloped);
    platform::DrawPoint high, low;
    ASSERT_TRUE(projection.ToScreen(hole.GreenCentre.x - hole.GreenRadius * 0.8f, hole.GreenCentre.z, high));
    ASSERT_TRUE(projection.ToScreen(hole.GreenCentre.x + hole.GreenRadius * 0.8f, hole.GreenCentre.z, low));
    auto nearest = [&](const platform::DrawPoint& at) {
        const platform::DrawItem* best = nullptr;
        float distance = 1e9f;
        for (const platform::DrawItem& item : sloped) {
            const float d = std::hypot(item.Points[0].X - at.X, item.Points[0].Y - at.Y);
            if (d < distance) {
                distance = d;
                best = &item;
            }
        }
        return best;
    };
    ASSERT_NE(nearest(high), nullptr);
    EXPECT_GT(brightness(nearest(high)->Fill), brightness(engine::SceneGridColour));
    EXPECT_LT(brightness(nearest(low)->Fill), brightness(engine::SceneGridColour));
}

#ifdef VERDANIX_HAVE_SDL
// Every sample of a grid over the screen that is not at an area's edge shows the colour of the
// lie the engine computes under it, on a hole with every area and on a par 3 with few.
TEST(SceneDraw, TheAreaUnderEachPixelIsTheEnginesLie) {
    for (const CCourseHole& hole : {Par4(), Par3()}) {
        SCOPED_TRACE(hole.Par);
        for (const APosition& centre : {hole.Tees.back().Position, hole.GreenCentre}) {
            engine::SceneContent content;
            content.Hole = &hole;
            content.Pin = APosition(std::nanf(""), 0.0f, 0.0f); // only the areas
            const engine::CSceneProjection projection(hole, kScreen, centre);
            std::vector<platform::DrawItem> items;
            engine::DrawScene(content, projection, items);
            const CRenderedScene scene(items);
            ASSERT_TRUE(scene.Ok());
            int checked = 0;
            DWORD lies = 0;
            for (float py = 6.0f; py < 768.0f; py += 23.0f) {
                for (float px = 6.0f; px < 1024.0f; px += 23.0f) {
                    float x = 0.0f, z = 0.0f;
                    projection.ToWorld(px + 0.5f, py + 0.5f, x, z);
                    const DWORD lie = engine::LieAt(hole, x, z);
                    // Away from edges: the same lie three pixels around.
                    bool inside = true;
                    for (const auto& [ox, oy] : {std::pair(-3.0f, 0.0f), std::pair(3.0f, 0.0f), std::pair(0.0f, -3.0f),
                                                 std::pair(0.0f, 3.0f)}) {
                        float nx = 0.0f, nz = 0.0f;
                        projection.ToWorld(px + 0.5f + ox, py + 0.5f + oy, nx, nz);
                        inside = inside && engine::LieAt(hole, nx, nz) == lie;
                    }
                    if (!inside)
                        continue;
                    ++checked;
                    lies |= lie;
                    ASSERT_EQ(scene.At(px, py), engine::SceneColourOfLie(lie))
                        << "pixel " << px << "," << py << " lie 0x" << std::hex << lie;
                }
            }
            EXPECT_GT(checked, 1000);
            EXPECT_TRUE(lies & Lie_OutOfBounds);
            EXPECT_TRUE(lies & Lie_InRough);
        }
    }
}

// The pin with its flag, each ball with its marker (the focus golfer's in its own colour), the
// flight trace and the aim line are drawn where the positions project.
TEST(SceneDraw, ThingsOnTheHoleAreWhereTheirPositionsProject) {
    const CCourseHole hole = Par4();
    engine::SceneContent content;
    content.Hole = &hole;
    content.Pin = hole.Pins[0];
    content.Golfers = {engine::SceneGolfer{At(-8.0f, 150.0f), true, false}, engine::SceneGolfer{At(12.0f, 230.0f), false, false}};
    for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i) / 40.0f;
        content.Trace.push_back(APosition(At(0.0f, 0.0f).x + (At(-8.0f, 150.0f).x - At(0.0f, 0.0f).x) * t,
                                          30.0f * Yd * std::sin(t * 3.14159f),
                                          At(-8.0f, 150.0f).z * t));
    }
    content.ShowAim = true;
    content.AimFrom = content.Golfers[0].Ball;
    content.AimHeading = engine::HeadingTo(content.AimFrom, hole.GreenCentre);
    content.AimDistance = 150.0f * Yd;
    const engine::CSceneProjection projection(hole, kScreen, At(10.0f, 200.0f));
    std::vector<platform::DrawItem> items;
    engine::DrawScene(content, projection, items);
    const CRenderedScene scene(items);
    ASSERT_TRUE(scene.Ok());

    platform::DrawPoint pin, focus, other, traceMiddle, aimMiddle;
    ASSERT_TRUE(projection.ToScreen(content.Pin, pin));
    ASSERT_TRUE(projection.ToScreen(content.Golfers[0].Ball, focus));
    ASSERT_TRUE(projection.ToScreen(content.Golfers[1].Ball, other));
    ASSERT_TRUE(projection.ToScreen(content.Trace[20], traceMiddle));
    const APosition aimAt(content.AimFrom.x + std::sin(content.AimHeading) * 100.0f * Yd, 0.0f,
                          content.AimFrom.z + std::cos(content.AimHeading) * 100.0f * Yd);
    ASSERT_TRUE(projection.ToScreen(aimAt, aimMiddle));

    EXPECT_EQ(scene.At(pin.X + 0.5f, pin.Y - 14.0f), engine::ScenePinColour) << "the flagstick";
    EXPECT_EQ(scene.At(pin.X + 4.0f, pin.Y - 23.0f), engine::SceneFlagColour) << "the flag";
    EXPECT_EQ(scene.At(focus.X, focus.Y), engine::SceneBallColour);
    EXPECT_EQ(scene.At(other.X, other.Y), engine::SceneBallColour);
    EXPECT_EQ(scene.At(focus.X, focus.Y - 16.0f), engine::SceneFocusMarkerColour);
    EXPECT_EQ(scene.At(other.X, other.Y - 12.0f), engine::SceneMarkerColour);
    EXPECT_EQ(scene.At(traceMiddle.X, traceMiddle.Y), engine::SceneTraceColour);
    EXPECT_EQ(scene.At(aimMiddle.X, aimMiddle.Y), engine::SceneAimColour);
}
#endif

// Positions that are not numbers, infinite or far off are never drawn, and however much the
// content holds, the items of one scene and the points of its trace are bounded.
TEST(SceneDraw, BadPositionsAreLeftOutAndTheSceneIsBounded) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const CCourseHole hole = Par4();
    engine::SceneContent content;
    content.Hole = &hole;
    content.Pin = APosition(inf, 0.0f, 0.0f);
    for (const APosition& bad : {APosition(nan, 0.0f, 0.0f), APosition(0.0f, 0.0f, -inf), At(1e7f, 0.0f)})
        content.Golfers.push_back(engine::SceneGolfer{bad, false, false});
    for (int i = 0; i < 5000; ++i)
        content.Golfers.push_back(engine::SceneGolfer{At(static_cast<float>(i % 50), 100.0f), i == 0, false});
    for (int i = 0; i < 100000; ++i)
        content.Trace.push_back(i % 7 == 3 ? APosition(nan, nan, nan) : At(static_cast<float>(i % 90), 100.0f + i * 0.003f));
    content.ShowAim = true;
    content.AimFrom = At(0.0f, 0.0f);
    content.AimHeading = nan;
    content.AimDistance = 100.0f * Yd;

    std::vector<platform::DrawItem> items(3); // what was in the list before stays
    engine::DrawScene(content, engine::CSceneProjection(hole, kScreen, hole.GreenCentre), items);
    EXPECT_LE(items.size(), 3 + engine::MaxSceneItems);
    bool trace = false;
    for (std::size_t i = 3; i < items.size(); ++i) {
        const platform::DrawItem& item = items[i];
        if (item.Kind == platform::DrawItemKind::Rectangle)
            continue;
        EXPECT_TRUE(platform::IsDrawableShape(item)) << "item " << i;
        EXPECT_NE(item.Fill, engine::SceneAimColour) << "an aim without a heading";
        if (item.Kind == platform::DrawItemKind::Line && item.Fill == engine::SceneTraceColour) {
            trace = true;
            EXPECT_LE(item.Points.size(), engine::MaxSceneTracePoints + 1);
        }
        for (const platform::DrawPoint& p : item.Points)
            EXPECT_TRUE(std::fabs(p.X) < 1e5f && std::fabs(p.Y) < 1e5f);
    }
    EXPECT_TRUE(trace);

    // Nothing without a hole; a hole without a fairway or hazards draws what it has.
    std::vector<platform::DrawItem> none;
    engine::DrawScene(engine::SceneContent(), engine::CSceneProjection(hole, kScreen, hole.GreenCentre), none);
    EXPECT_TRUE(none.empty());
    const CCourseHole par3 = Par3();
    engine::SceneContent short3;
    short3.Hole = &par3;
    short3.Pin = par3.Pins[0];
    engine::DrawScene(short3, engine::CSceneProjection(par3, kScreen, par3.GreenCentre), none);
    EXPECT_GE(none.size(), 5u);

    // Without a game whose course loaded there is no scene.
    engine::CSceneFollower follower;
    std::vector<platform::DrawItem> noGame;
    EXPECT_FALSE(engine::DrawScene(0, -1, nullptr, follower, noGame));
    EXPECT_TRUE(noGame.empty());
}

// The view's centre eases toward its target on the platform clock: the same clock times give
// the same centres, it stays within the hole, and a new hole starts at the target.
TEST(SceneDraw, TheViewFollowsItsTargetOnTheClock) {
    const vxtest::VirtualClock virtualTime(1000);
    const CCourseHole hole = Par4();
    const CCourseHole other = Par3();
    auto run = [&]() {
        engine::CSceneFollower follower;
        std::vector<APosition> centres;
        centres.push_back(follower.Follow(hole, hole.Tees.back().Position));
        for (int frame = 0; frame < 30; ++frame) {
            platform::AdvanceClock(16);
            centres.push_back(follower.Follow(hole, hole.GreenCentre));
        }
        platform::AdvanceClock(16);
        centres.push_back(follower.Follow(hole, At(9000.0f, 9000.0f)));
        centres.push_back(follower.Follow(other, other.GreenCentre));
        return centres;
    };
    const std::vector<APosition> first = run();
    const std::vector<APosition> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, second[i].x);
        EXPECT_EQ(first[i].z, second[i].z);
    }
    EXPECT_NEAR(first[0].z, hole.Tees.back().Position.z, 1.0f);
    EXPECT_GT(first[1].z, first[0].z) << "moving toward the green";
    EXPECT_LT(first[1].z, hole.GreenCentre.z);
    EXPECT_LT(hole.GreenCentre.z - first[30].z, 0.2f * (hole.GreenCentre.z - first[0].z))
        << "most of the way after half a second";
    const APosition kept = first[31];
    EXPECT_LE(kept.z, hole.GreenCentre.z + 1.0f) << "kept within the hole";
    EXPECT_NEAR(first.back().z, other.GreenCentre.z, 1.0f) << "a new hole starts at its target";
}

// A hole's colour map is the drawing of its areas: each pixel well inside an area has the
// colour of the engine's lie there; the file reads back the same and a damaged one is refused.
TEST(SceneDraw, TheColourMapOfAHoleIsItsAreasByLieAndReadsBack) {
    namespace fs = std::filesystem;
    const fs::path home = vxtest::MakeTempDir("colormap");
    vxtest::ScopedEnv env("VERDANIX_HOME", home.string());
    const CCourseHole hole = Par4();
    const engine::ColorMapPicture picture = engine::MakeColorMap(hole, 7, "{ABC}");
    ASSERT_EQ(picture.Pixels.size(), static_cast<std::size_t>(engine::ColorMapSize * engine::ColorMapSize));
    const engine::CSceneProjection projection = engine::ColorMapProjection(hole);
    int checked = 0;
    DWORD lies = 0;
    for (int py = 2; py < engine::ColorMapSize; py += 5)
        for (int px = 2; px < engine::ColorMapSize; px += 5) {
            bool inside = true;
            DWORD lie = 0;
            for (const auto& [ox, oy] : {std::pair(0.0f, 0.0f), std::pair(-2.0f, 0.0f), std::pair(2.0f, 0.0f),
                                         std::pair(0.0f, -2.0f), std::pair(0.0f, 2.0f)}) {
                float x = 0.0f, z = 0.0f;
                projection.ToWorld(px + 0.5f + ox, py + 0.5f + oy, x, z);
                const DWORD here = engine::LieAt(hole, x, z);
                inside = inside && (ox == 0.0f && oy == 0.0f ? (lie = here, true) : here == lie);
            }
            if (!inside)
                continue;
            ++checked;
            lies |= lie;
            ASSERT_EQ(picture.Pixels[static_cast<std::size_t>(py * engine::ColorMapSize + px)], engine::SceneColourOfLie(lie))
                << px << "," << py;
        }
    EXPECT_GT(checked, 1000);
    EXPECT_TRUE(lies & Lie_OnGreen);
    EXPECT_TRUE(lies & Lie_InWater);
    EXPECT_TRUE(lies & Lie_InFairway);

    ASSERT_TRUE(engine::WriteColorMap(picture));
    const fs::path path = engine::ColorMapPath("{ABC}", 7);
    EXPECT_EQ(path.filename().string(), "Hole07.vcm");
    engine::ColorMapPicture read;
    ASSERT_TRUE(engine::ReadColorMap(path, read));
    EXPECT_EQ(read.Hole, 7);
    EXPECT_EQ(read.Course, "{ABC}");
    EXPECT_EQ(read.Pixels, picture.Pixels);
    // A course name cannot lead the file out of the maps' folder.
    EXPECT_EQ(engine::ColorMapPath("../x", 1).parent_path().filename().string(), "___x");
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(path.string(), bytes));
    bytes[bytes.size() / 2] ^= 0x5A;
    vxtest::WriteFile(path, bytes);
    EXPECT_FALSE(engine::ReadColorMap(path, read));
}

// A colour map's header names a size its payload must hold: a file whose pixels are missing or
// too many is refused before any room is taken for them (a 32-byte file once cost 64 MiB).
TEST(SceneDraw, AColourMapWhosePayloadDoesNotHoldItsPixelsIsRefusedWithoutReservingThem) {
    namespace fs = std::filesystem;
    const fs::path home = vxtest::MakeTempDir("colormap-bad");
    vxtest::ScopedEnv env("VERDANIX_HOME", home.string());
    struct Case {
        const char* Name;
        std::int32_t Width, Height;
        std::size_t PixelBytes;
    };
    const Case cases[] = {
        {"the largest size, no pixels", 4096, 4096, 0},
        {"the largest size, one row", 4096, 4096, 3 * 4096},
        {"a pixel short", 2, 2, 9},
        {"a byte over", 2, 2, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::ByteWriter payload;
        payload.I32(1);
        payload.Text("{ABC}");
        payload.I32(c.Width);
        payload.I32(c.Height);
        const std::vector<std::uint8_t> pixels(c.PixelBytes, 0x40);
        payload.Bytes(pixels.data(), pixels.size());
        const fs::path path = home / "bad.vcm";
        ASSERT_TRUE(engine::WriteRecordFile(path, engine::MakeMagic('V', 'X', 'C', 'M'), engine::ColorMapVersion,
                                            payload.Data()));
        engine::ColorMapPicture read;
        SceneDrawLargestAllocation().Watch();
        EXPECT_FALSE(engine::ReadColorMap(path, read));
        const std::size_t largest = SceneDrawLargestAllocation().Stop();
        if (SceneDrawLargestAllocation().Available()) {
            EXPECT_LT(largest, std::size_t{1} << 20) << "the reader reserved room for pixels that are not there";
        }
        EXPECT_TRUE(read.Pixels.empty());
    }
}

// The rasterizer behind the overhead picture: a texel is covered when its centre is in the shape,
// later shapes over earlier ones, and what nothing covers stays transparent.
TEST(OverheadMap, ShapesCoverTheTexelsWhoseCentresTheyHold) {
    using platform::DrawItemKind;
    auto shape = [](DrawItemKind kind, std::vector<platform::DrawPoint> points, COLORREF colour, float size) {
        platform::DrawItem item;
        item.Kind = kind;
        item.Points = std::move(points);
        item.Fill = colour;
        item.Radius = size;
        item.Width = size;
        return item;
    };
    std::vector<platform::DrawItem> items;
    items.push_back(shape(DrawItemKind::Circle, {{8.0f, 8.0f}}, RGB(0xFF, 0, 0), 3.0f));
    items.push_back(shape(DrawItemKind::Polygon, {{20.0f, 2.0f}, {30.0f, 2.0f}, {30.0f, 12.0f}}, RGB(0, 0xFF, 0), 0.0f));
    items.push_back(shape(DrawItemKind::Line, {{2.0f, 20.0f}, {30.0f, 20.0f}}, RGB(0, 0, 0xFF), 4.0f));
    items.push_back(shape(DrawItemKind::Circle, {{9.0f, 8.0f}}, RGB(0x10, 0x20, 0x30), 1.0f)); // over the red
    platform::DrawItem bad = shape(DrawItemKind::Circle, {{std::nanf(""), 4.0f}}, RGB(0xFF, 0xFF, 0xFF), 3.0f);
    items.push_back(bad);
    std::vector<DWORD> argb;
    engine::RasterizeShapes(items, 32, 32, argb);
    ASSERT_EQ(argb.size(), 32u * 32u);
    struct Case {
        int X, Y;
        DWORD Argb;
    };
    const Case cases[] = {
        {7, 7, 0xFFFF0000u},  {10, 7, 0xFFFF0000u},  {4, 4, 0u},          // the disc and past its edge
        {9, 7, 0xFF102030u}, {8, 8, 0xFF102030u},                         // the later disc on top
        {28, 4, 0xFF00FF00u}, {22, 9, 0u},                                // inside and outside the triangle
        {15, 19, 0xFF0000FFu}, {15, 21, 0xFF0000FFu}, {15, 22, 0u},       // the line's width
        {0, 31, 0u},          {31, 31, 0u},                               // corners stay transparent
    };
    for (const Case& c : cases)
        EXPECT_EQ(argb[std::size_t(c.Y) * 32 + std::size_t(c.X)], c.Argb) << c.X << "," << c.Y;
}

// The overhead picture of a hole: transparent around the hole, the areas in their colours, the
// margins where the drawn hole begins and ends, and texels and ground points that convert both
// ways within a texel.
TEST(OverheadMap, TheHoleIsDrawnTopDownAndConvertsBothWays) {
    for (const CCourseHole& hole : {Par4(), Par3()}) {
        engine::COverheadMap map;
        map.Build(hole, hole.Pins[0]);
        ASSERT_TRUE(map.IsBuilt());
        const int last = engine::OverheadTexels - 1;
        for (const auto& corner : {std::pair{0, 0}, std::pair{last, 0}, std::pair{0, last}, std::pair{last, last}})
            EXPECT_EQ(map.TexelAt(corner.first, corner.second) >> 24, 0u) << "corner " << corner.first << "," << corner.second;
        EXPECT_EQ(map.TexelAt(-1, 5), 0u);
        EXPECT_EQ(map.TexelAt(5, engine::OverheadTexels), 0u);

        // The green and the back tee where they project, in the drawing's colours.
        float tx = 0.0f, ty = 0.0f;
        ASSERT_TRUE(map.ToTexel(hole.GreenCentre.x, hole.GreenCentre.z - 8.0f * Yd, tx, ty)); // below the pin and flag
        EXPECT_EQ(map.TexelAt(int(tx), int(ty)) & 0xFFFFFFu, 0xA2EA82u) << "green";
        float teeX = 0.0f, teeY = 0.0f;
        ASSERT_TRUE(map.ToTexel(hole.Tees.back().Position.x, hole.Tees.back().Position.z, teeX, teeY));
        EXPECT_EQ(map.TexelAt(int(teeX), int(teeY)) >> 24, 0xFFu);
        EXPECT_GT(teeY, ty) << "the tee below the green";

        // The margins: every drawn texel lies between them, and each edge column has one.
        const int left = map.LeftColumn(), right = map.RightColumn();
        ASSERT_LT(left, right);
        EXPECT_GT(left, 0);
        EXPECT_LT(right, engine::OverheadTexels);
        bool atLeft = false, atRight = false;
        for (int y = 0; y < engine::OverheadTexels; ++y) {
            for (int x = 0; x < engine::OverheadTexels; ++x)
                if (x < left || x >= right) {
                    ASSERT_EQ(map.TexelAt(x, y), 0u) << x << "," << y;
                }
            atLeft = atLeft || map.TexelAt(left, y) != 0;
            atRight = atRight || map.TexelAt(right - 1, y) != 0;
        }
        EXPECT_TRUE(atLeft);
        EXPECT_TRUE(atRight);

        // Texel to ground and back lands on the same texel; ground to texel and back within one.
        for (int y = 3; y < engine::OverheadTexels; y += 37)
            for (int x = 5; x < engine::OverheadTexels; x += 41) {
                float wx = 0.0f, wz = 0.0f, bx = 0.0f, by = 0.0f;
                map.ToWorld(x, y, wx, wz);
                ASSERT_TRUE(map.ToTexel(wx, wz, bx, by));
                EXPECT_EQ(int(std::floor(bx)), x);
                EXPECT_EQ(int(std::floor(by)), y);
            }
        for (const APosition& p : {hole.GreenCentre, hole.Tees[0].Position, hole.Pins[2], At(3.0f, 150.0f)}) {
            float px = 0.0f, py = 0.0f, wx = 0.0f, wz = 0.0f;
            ASSERT_TRUE(map.ToTexel(p.x, p.z, px, py));
            map.ToWorld(int(px), int(py), wx, wz);
            float back = 0.0f, backY = 0.0f;
            ASSERT_TRUE(map.ToTexel(wx, wz, back, backY));
            EXPECT_LE(std::fabs(back - px), 1.0f);
            EXPECT_LE(std::fabs(backY - py), 1.0f);
        }
    }
}

// Without a game there is no picture; the renderer's answers stay neutral and nothing fails.
TEST(OverheadMap, TheRendererWithoutAHoleAnswersNeutrally) {
    RenderCommand render;
    render.SetPictureScale(std::nanf(""), -2.0f);
    EXPECT_EQ(render.GetTexture(), nullptr);
    int x = 7, y = 7;
    render.GetXYCoordinate(APosition(1.0f, 2.0f, 3.0f), 1.5f, 1.5f, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    APosition world(5.0f, 5.0f, 5.0f);
    render.GetWorldCoordinate(10, 10, world);
    EXPECT_EQ(world.x, 0.0f);
    EXPECT_EQ(render.GetOverheadLeftBuffer(), 0);
    EXPECT_EQ(render.GetOverheadRightBuffer(), 0);
    render.SetCamera(10, 10, 1);
    render.ResetCamera();
    APosition look;
    EXPECT_FALSE(engine::GetOverheadLook(look));
    EXPECT_EQ(render.ReleaseOverheadRenderTarget(), 0);
}
