// The round's scene through a camera: world points land where the view and projection put them,
// nothing behind the camera is drawn, triangles are cut at the near plane and sorted far to near,
// a pixel maps back to the ground point under it, bad cameras and values draw what they can, and the
// green grid reads the green's slope.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <numbers>

#include "common/TestSupport.h"
#include "libs/engine/HoleScene.h"
#include "libs/engine/Scene3DFixture.h"
#include "libs/engine/Scene3D.h"
#include "platform/Clock.h"
#include "platform/DrawList.h"


namespace {

// A golfer's eye on the tee, six feet up, looking level down +z.
engine::CSceneCamera Scene3DTeeCamera() {
    return engine::CSceneCamera::LookingAlong(Scene3DAt(0.0f, 2.0f * kScene3DYd, 0.0f), Scene3DAt(0.0f, 0.0f, 1.0f), kScene3DFov, 1.0f,
                                              1.0e6f, kScene3DScreen);
}

// Where the ray through a pixel meets the flat ground (y = 0).
bool Scene3DGroundUnder(const engine::CSceneCamera& camera, float px, float py, APosition& ground) {
    APosition origin, direction;
    if (!camera.ScreenRay(px, py, origin, direction) || !(direction.y < 0.0f))
        return false;
    const float t = -origin.y / direction.y;
    ground = Scene3DAt(origin.x + direction.x * t, 0.0f, origin.z + direction.z * t);
    return true;
}

std::vector<platform::DrawItem> Scene3DEmit(const engine::CSceneTriangles& scene) {
    std::vector<platform::DrawItem> items;
    scene.AppendTo(items);
    return items;
}

} // namespace

// Known points of the world land where the camera's view and projection put them: ahead at the
// centre, the horizon across the middle, a point at the field of view's edge on the screen's
// edge; a point behind the camera is never drawn.
TEST(Scene3D, KnownPointsLandWhereTheProjectionPutsThem) {
    const engine::CSceneCamera camera = Scene3DTeeCamera();
    const float halfHeight = std::tan(kScene3DFov / 2), aspect = 1024.0f / 768.0f;
    const struct {
        const char* what;
        APosition world;
        bool drawn;
        float x, y;
    } cases[] = {
        {"ahead at eye height", Scene3DAt(0.0f, 2.0f * kScene3DYd, 100.0f * kScene3DYd), true, 512.0f, 384.0f},
        {"the horizon, far ahead", Scene3DAt(0.0f, 2.0f * kScene3DYd, 1.0e5f * kScene3DYd), true, 512.0f, 384.0f},
        {"the pin, 150 yards down the line", Scene3DAt(0.0f, 0.0f, 150.0f * kScene3DYd), true, 512.0f,
         384.0f + 384.0f * (2.0f / 150.0f) / halfHeight},
        {"the top edge of the view", Scene3DAt(0.0f, 2.0f * kScene3DYd + 100.0f * kScene3DYd * halfHeight, 100.0f * kScene3DYd), true, 512.0f, 0.0f},
        {"the right edge of the view", Scene3DAt(100.0f * kScene3DYd * halfHeight * aspect, 2.0f * kScene3DYd, 100.0f * kScene3DYd), true, 1024.0f,
         384.0f},
        {"behind the camera", Scene3DAt(0.0f, 0.0f, -10.0f * kScene3DYd), false, 0.0f, 0.0f},
        {"beside the eye, on its plane", Scene3DAt(5.0f * kScene3DYd, 2.0f * kScene3DYd, 0.0f), false, 0.0f, 0.0f},
        {"not a number", Scene3DAt(std::numeric_limits<float>::quiet_NaN(), 0.0f, 10.0f), false, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        platform::DrawPoint pixel;
        float depth = 0.0f;
        ASSERT_EQ(camera.ToScreen(c.world, pixel, &depth), c.drawn) << c.what;
        if (!c.drawn)
            continue;
        EXPECT_NEAR(pixel.X, c.x, 0.5f) << c.what;
        EXPECT_NEAR(pixel.Y, c.y, 0.5f) << c.what;
        EXPECT_NEAR(depth, c.world.z, c.world.z * 1e-4f) << c.what;
    }
    // A triangle wholly behind the camera adds nothing.
    engine::CSceneTriangles scene(camera);
    EXPECT_FALSE(scene.AddTriangle(Scene3DAt(0, 0, -100), Scene3DAt(100, 0, -100), Scene3DAt(0, 100, -200), RGB(1, 2, 3)));
    EXPECT_EQ(scene.GetTriangleCount(), 0u);
}

// A pixel maps back through the same projection to the ground point that maps to it: within a
// yard at 100 yards (and a pixel above the horizon meets no ground).
TEST(Scene3D, APixelMapsBackToTheGroundPointUnderIt) {
    const engine::CSceneCamera cameras[] = {
        Scene3DTeeCamera(),
        engine::CSceneCamera::LookingAlong(Scene3DAt(30.0f * kScene3DYd, 40.0f * kScene3DYd, -20.0f * kScene3DYd), Scene3DAt(-0.2f, -0.5f, 1.0f),
                                           kScene3DFov, 1.0f, 1.0e6f, kScene3DScreen),
        // Straight down from above the green.
        engine::CSceneCamera::LookingAlong(Scene3DAt(0.0f, 120.0f * kScene3DYd, 100.0f * kScene3DYd), Scene3DAt(0.0f, -1.0f, 0.0f), kScene3DFov,
                                           1.0f, 1.0e6f, kScene3DScreen),
    };
    for (const engine::CSceneCamera& camera : cameras) {
        for (const APosition& point : {Scene3DAt(0.0f, 0.0f, 100.0f * kScene3DYd), Scene3DAt(12.0f * kScene3DYd, 0.0f, 95.0f * kScene3DYd)}) {
            platform::DrawPoint pixel;
            ASSERT_TRUE(camera.ToScreen(point, pixel));
            APosition ground;
            ASSERT_TRUE(Scene3DGroundUnder(camera, pixel.X, pixel.Y, ground));
            EXPECT_LT(std::hypot(ground.x - point.x, ground.z - point.z), 1.0f * kScene3DYd);
        }
    }
    APosition sky;
    EXPECT_FALSE(Scene3DGroundUnder(Scene3DTeeCamera(), 512.0f, 100.0f, sky));
}

// A triangle reaching behind the camera is cut at the near plane: what is drawn lies ahead of
// it, with corners on the screen's side; each layer is sorted far to near, the ground under
// what stands on it.
TEST(Scene3D, TrianglesAreCutAtTheNearPlaneAndSortedFarToNear) {
    const engine::CSceneCamera camera = Scene3DTeeCamera();
    engine::CSceneTriangles scene(camera);
    const COLORREF near = RGB(200, 0, 0), far = RGB(0, 0, 200);
    // Ground from behind the golfer to 50 yards ahead: red behind, blue ahead.
    ASSERT_TRUE(scene.AddQuad(Scene3DAt(-20 * kScene3DYd, 0, -30 * kScene3DYd), Scene3DAt(20 * kScene3DYd, 0, -30 * kScene3DYd),
                              Scene3DAt(20 * kScene3DYd, 0, 50 * kScene3DYd), Scene3DAt(-20 * kScene3DYd, 0, 50 * kScene3DYd), near, near, far, far,
                              engine::SceneLayer::Ground));
    // Standing things: a near one added before a far one.
    const COLORREF tree = RGB(10, 90, 10), post = RGB(250, 250, 250);
    ASSERT_TRUE(scene.AddTriangle(Scene3DAt(-kScene3DYd, 0, 10 * kScene3DYd), Scene3DAt(kScene3DYd, 0, 10 * kScene3DYd), Scene3DAt(0, 3 * kScene3DYd, 10 * kScene3DYd), post));
    ASSERT_TRUE(scene.AddTriangle(Scene3DAt(-kScene3DYd, 0, 90 * kScene3DYd), Scene3DAt(kScene3DYd, 0, 90 * kScene3DYd), Scene3DAt(0, 9 * kScene3DYd, 90 * kScene3DYd), tree));
    const std::vector<platform::DrawItem> items = Scene3DEmit(scene);
    ASSERT_EQ(items.size(), 1u);
    const platform::DrawItem& item = items[0];
    ASSERT_EQ(item.Kind, platform::DrawItemKind::Triangles);
    ASSERT_TRUE(platform::IsDrawableShape(item));
    const std::vector<platform::DrawVertex>& v = item.Vertices;
    ASSERT_EQ(v.size() % 3, 0u);
    ASSERT_GE(v.size(), 12u);
    for (const platform::DrawVertex& corner : v) {
        EXPECT_GE(corner.Depth, 1.0f - 1e-3f) << "ahead of the near plane";
        if (corner.Color != tree && corner.Color != post) {
            EXPECT_GE(corner.Y, 384.0f) << "the ground shows below the horizon";
        }
    }
    // The last two triangles stand, the far tree before the near post; the ground before them.
    EXPECT_EQ(v[v.size() - 1].Color, post);
    EXPECT_EQ(v[v.size() - 4].Color, tree);
    EXPECT_NE(v[0].Color, tree);
    // The ground's colour was cut where the view's planes cross it: between red and blue.
    bool cutColour = false;
    for (std::size_t i = 0; i + 6 < v.size(); ++i)
        cutColour = cutColour || (v[i].Color != near && v[i].Color != far);
    EXPECT_TRUE(cutColour);
}

// Bad cameras and values: a zero or negative near plane, a camera looking straight down or up,
// an eye that is not a number, a projection that cannot be undone; the scene stays within its
// bound and never gives a value that is not finite.
// A ball the camera hides (wholly behind it or beyond the band triangles are cut at) holds
// nothing that would be drawn, so what is in it may be passed over; one that reaches into the
// view is never hidden.
TEST(Scene3D, ABallIsHiddenOnlyWhenNothingInItWouldBeDrawn) {
    const engine::CSceneCamera camera = Scene3DTeeCamera();
    const float eye = 2.0f * kScene3DYd;
    struct Case {
        const char* Name;
        APosition Centre;
        float Radius;
        bool Hidden;
    };
    const Case cases[] = {
        {"behind the eye", Scene3DAt(0, eye, -200), 150, true},
        {"behind the eye, reaching past it", Scene3DAt(0, eye, -200), 250, false},
        {"ahead", Scene3DAt(0, eye, 500), 10, false},
        {"far off to the side, beyond the band", Scene3DAt(50000, eye, 1000), 100, true},
        {"beside the eye, reaching into the view", Scene3DAt(300, eye, 0), 400, false},
        {"not a number", Scene3DAt(std::numeric_limits<float>::quiet_NaN(), 0, 0), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(camera.Hides(c.Centre, c.Radius), c.Hidden);
        if (!c.Hidden)
            continue;
        // Triangles within the ball draw nothing.
        engine::CSceneTriangles scene(camera);
        for (int i = 0; i < 200; ++i) {
            auto at = [&](int k) {
                const float a = 0.7f * static_cast<float>(i * 3 + k), b = 1.3f * static_cast<float>(i * 5 + k);
                const float r = c.Radius * (0.999f * static_cast<float>((i * 7 + k) % 11) / 10.0f);
                return Scene3DAt(c.Centre.x + r * std::sin(a) * std::cos(b), c.Centre.y + r * std::sin(b),
                                 c.Centre.z + r * std::cos(a) * std::cos(b));
            };
            EXPECT_FALSE(scene.AddTriangle(at(0), at(1), at(2), RGB(200, 0, 0)));
        }
    }
}

TEST(Scene3D, BadCamerasAndValuesDrawWhatTheyCanWithinBounds) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    CMatrix4 zeroNear;
    d3dx::D3DXMatrixPerspectiveFovLH(&zeroNear, kScene3DFov, 4.0f / 3.0f, 0.0f, 1000.0f);
    CMatrix4 view;
    const CVector3 eye(0, 72, 0), at(0, 72, 1), up(0, 1, 0);
    d3dx::D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    CMatrix4 singular;
    std::memset(static_cast<void*>(&singular), 0, sizeof(singular));
    const struct {
        const char* what;
        engine::CSceneCamera camera;
    } cases[] = {
        {"a zero near plane", engine::CSceneCamera::LookingAlong(Scene3DAt(0, 72, 0), Scene3DAt(0, 0, 1), kScene3DFov, 0.0f, 1e6f, kScene3DScreen)},
        {"a negative near plane", engine::CSceneCamera::LookingAlong(Scene3DAt(0, 72, 0), Scene3DAt(0, 0, 1), kScene3DFov, -5.0f, -1.0f, kScene3DScreen)},
        {"a projection of a zero near plane", engine::CSceneCamera(view, zeroNear, kScene3DScreen)},
        {"straight down", engine::CSceneCamera::LookingAlong(Scene3DAt(0, 3000, 0), Scene3DAt(0, -1, 0), kScene3DFov, 1, 1e6f, kScene3DScreen)},
        {"straight up", engine::CSceneCamera::LookingAlong(Scene3DAt(0, 72, 0), Scene3DAt(0, 1, 0), kScene3DFov, 1, 1e6f, kScene3DScreen)},
        {"an eye that is not a number", engine::CSceneCamera::LookingAlong(Scene3DAt(nan, 72, 0), Scene3DAt(0, 0, 1), nan, nan, inf, SIZE{0, 0})},
        {"no direction", engine::CSceneCamera::LookingAlong(Scene3DAt(0, 72, 0), Scene3DAt(0, 0, 0), kScene3DFov, 1, 1e6f, kScene3DScreen)},
        {"a projection that cannot be undone", engine::CSceneCamera(view, singular, kScene3DScreen)},
    };
    for (const auto& c : cases) {
        engine::CSceneTriangles scene(c.camera, 64);
        for (int i = 0; i < 200; ++i) {
            const float a = static_cast<float>(i) * 0.7f;
            scene.AddQuad(Scene3DAt(std::sin(a) * 3000, -50, std::cos(a) * 3000), Scene3DAt(std::sin(a + 1) * 3000, 0, std::cos(a + 1) * 3000),
                          Scene3DAt(0, 10, 1), Scene3DAt(std::sin(a) * 10, 3000, -std::cos(a) * 5), RGB(i, 2 * i, 3 * i));
        }
        scene.AddTriangle(Scene3DAt(nan, 0, 0), Scene3DAt(0, 0, 100), Scene3DAt(10, 0, 100), RGB(0, 0, 0));
        scene.AddTriangle(Scene3DAt(inf, 0, 0), Scene3DAt(0, 0, 100), Scene3DAt(10, 0, 100), RGB(0, 0, 0));
        EXPECT_LE(scene.GetTriangleCount(), 64u) << c.what;
        for (const platform::DrawItem& item : Scene3DEmit(scene)) {
            EXPECT_TRUE(platform::IsDrawableShape(item)) << c.what;
            for (std::size_t i = 0; i < item.Vertices.size(); i += 3)
                EXPECT_TRUE(platform::IsDrawableTriangle(&item.Vertices[i])) << c.what;
        }
        APosition origin, direction;
        if (c.camera.ScreenRay(300.0f, 500.0f, origin, direction)) {
            EXPECT_TRUE(std::isfinite(origin.x + origin.y + origin.z + direction.x + direction.y + direction.z)) << c.what;
        }
        EXPECT_FALSE(c.camera.ScreenRay(nan, 10.0f, origin, direction)) << c.what;
    }
}

// Drawers of the round's scene are asked in the order they were added, until taken away.
TEST(Scene3D, SceneDrawersAreAskedUntilRemoved) {
    std::vector<int> asked;
    const int first = engine::AddSceneDrawer([&](engine::CSceneTriangles&) { asked.push_back(1); });
    const int second = engine::AddSceneDrawer([&](engine::CSceneTriangles& scene) {
        asked.push_back(2);
        scene.AddTriangle(Scene3DAt(0, 0, 100), Scene3DAt(10, 0, 100), Scene3DAt(0, 10, 100), RGB(1, 1, 1));
    });
    engine::CSceneTriangles scene(Scene3DTeeCamera());
    engine::RunSceneDrawers(scene);
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    EXPECT_EQ(scene.GetTriangleCount(), 1u);
    engine::RemoveSceneDrawer(first);
    engine::RunSceneDrawers(scene);
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 2}));
    engine::RemoveSceneDrawer(second);
    engine::RunSceneDrawers(scene);
    EXPECT_EQ(asked.size(), 3u);
}

// The render settings' levels change what a frame draws: the richest level draws more
// triangles than the middle one, and that more than the least.
TEST(HoleScene, TheLevelsChangeTheTriangleCount) {
    const CCourseHole hole = Scene3DHole();
    const engine::SceneContent content = Scene3DContent(hole);
    std::vector<std::size_t> counts;
    for (const auto& [level, inGame] : {std::pair(0, 8), std::pair(27, 4), std::pair(54, 0)}) {
        std::vector<platform::DrawItem> items;
        ASSERT_TRUE(engine::DrawHoleScene3D(content, nullptr, engine::SceneSkyFor(1, 0), engine::SceneDetailFor(level, inGame),
                                            Scene3DTeeView(), items));
        counts.push_back(engine::GetLastSceneTriangles());
    }
    EXPECT_GT(counts[0], counts[1] * 5 / 4);
    EXPECT_GT(counts[1], counts[2] * 5 / 4);
    EXPECT_LE(counts[0], engine::MaxSceneTriangles);
    engine::ForgetHoleScene();
}

// Bad holes and things on them: a hole missing its areas, positions that are not finite, a camera
// under the ground or straight above, a huge number of golfers and trace points. The scene draws
// what it can within its bound, every corner finite; the ground under a pixel is found or refused,
// never made up.
TEST(HoleScene, BadHolesAndPositionsDrawWhatTheyCanWithinBounds) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const CCourseHole good = Scene3DHole();
    CCourseHole bare; // no tees, no fairway, no hazards, no green
    bare.Number = 9;
    CCourseHole broken = good;
    broken.GreenCentre = Scene3DAt(nan, 0, inf);
    broken.GreenRadius = inf;
    broken.Hazards.push_back(CourseHazard{CourseHazard_Water, Scene3DAt(inf, 0, 0), nan});
    const engine::CSceneCamera tee = Scene3DTeeView();
    const struct {
        const char* what;
        const CCourseHole* hole;
        engine::CSceneCamera camera;
        bool badThings;
        std::size_t golfers, trace;
    } cases[] = {
        {"a hole missing its areas", &bare, tee, false, 1, 0},
        {"a hole of values that are not finite", &broken, tee, false, 1, 0},
        {"things at positions that are not finite", &good, tee, true, 4, 50},
        {"a camera under the ground", &good,
         engine::CSceneCamera::LookingAlong(Scene3DAt(0, -200, 0), Scene3DAt(0, 0.2f, 1), kScene3DFov, 1.0f, 1.0e6f, kScene3DScreen), false, 1,
         0},
        {"a camera straight above the green", &good,
         engine::CSceneCamera::LookingAlong(Scene3DAt(20 * kScene3DYd, 60 * kScene3DYd, 400 * kScene3DYd), Scene3DAt(0, -1, 0), kScene3DFov,
                                            0.0f, 1.0e6f, kScene3DScreen),
         false, 1, 0},
        {"a huge number of golfers and trace points", &good, tee, false, 100000, 1000000},
    };
    for (const auto& c : cases) {
        engine::SceneContent content = Scene3DContent(good);
        content.Hole = c.hole;
        content.Golfers.assign(c.golfers, engine::SceneGolfer{Scene3DAt(0, 0, 0), false, true});
        for (std::size_t i = 0; i < c.trace; ++i)
            content.Trace.push_back(Scene3DAt(0, static_cast<float>(i % 1000), static_cast<float>(i) * 0.01f));
        if (c.badThings) {
            content.Pin = Scene3DAt(nan, 0, 0);
            content.Golfers[1].Ball = Scene3DAt(0, inf, 0);
            content.Trace[7] = Scene3DAt(nan, nan, nan);
            content.AimHeading = nan;
            content.AimDistance = inf;
        }
        std::vector<platform::DrawItem> items;
        ASSERT_TRUE(engine::DrawHoleScene3D(content, nullptr, engine::SceneSkyFor(1, 0), engine::SceneDetailFor(2, 8), c.camera, items,
                                            c.badThings ? nan : 0.0f))
            << c.what;
        EXPECT_LE(engine::GetLastSceneTriangles(), engine::MaxSceneTriangles) << c.what;
        for (const platform::DrawItem& item : items) {
            EXPECT_TRUE(platform::IsDrawableShape(item)) << c.what;
            for (std::size_t i = 0; i + 2 < item.Vertices.size(); i += 3)
                ASSERT_TRUE(platform::IsDrawableTriangle(&item.Vertices[i])) << c.what;
        }
        engine::CHoleGround ground(*c.hole, nullptr, engine::SceneSkyFor(1, 0));
        EXPECT_LE(ground.NodeCount(), engine::CHoleGround::MaxNodes) << c.what;
        EXPECT_LE(ground.TreeCount(), engine::CHoleGround::MaxTrees) << c.what;
        for (const auto& [px, py] : {std::pair(512.0f, 700.0f), std::pair(nan, 10.0f), std::pair(100.0f, inf)}) {
            APosition point;
            if (ground.GroundUnder(c.camera, px, py, point)) {
                EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z)) << c.what;
            }
        }
    }
    engine::ForgetHoleScene();
}

// The green grid reads the green's slope: on a level green every piece of it has the grid's
// colour; on a green falling toward +x, every piece on its high half (-x) is drawn lighter than
// the grid's colour and every piece on its low half darker, the farther from the centre the more.
TEST(HoleScene, TheGreenGridIsLighterWhereTheGreenStandsHigher) {
    CCourseHole hole = Scene3DHole();
    engine::SceneContent content = Scene3DContent(hole);
    content.ShowAim = false;
    content.Golfers.clear();
    content.ShowGrid = true;
    const APosition& green = hole.GreenCentre;
    // Above the green's front, looking down at its centre.
    const engine::CSceneCamera camera =
        engine::CSceneCamera::LookingAlong(Scene3DAt(green.x, 14 * kScene3DYd, green.z - 24 * kScene3DYd),
                                           Scene3DAt(0, -14 * kScene3DYd, 24 * kScene3DYd), kScene3DFov, 1.0f, 1.0e6f, kScene3DScreen);
    auto brightness = [](COLORREF c) { return platform::RedOf(c) + platform::GreenOf(c) + platform::BlueOf(c); };
    // The grid's shades: its colour toward white or black.
    auto isGridShade = [](COLORREF c) {
        const int base[3] = {platform::RedOf(engine::SceneGridColour), platform::GreenOf(engine::SceneGridColour),
                             platform::BlueOf(engine::SceneGridColour)};
        const int got[3] = {platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)};
        for (const bool lighter : {true, false}) {
            const float t = lighter ? static_cast<float>(got[1] - base[1]) / static_cast<float>(255 - base[1])
                                    : static_cast<float>(base[1] - got[1]) / static_cast<float>(base[1]);
            if (t < 0.0f)
                continue;
            bool all = true;
            for (int k = 0; k < 3; ++k)
                all = all && std::abs(base[k] + ((lighter ? 255 : 0) - base[k]) * t - static_cast<float>(got[k])) <= 1.5f;
            if (all)
                return true;
        }
        return false;
    };
    struct Corner {
        float X; // the world's x under it, from the green's centre
        COLORREF Colour;
    };
    auto gridCorners = [&](const CCourseHole& drawn) {
        content.Hole = &drawn;
        std::vector<platform::DrawItem> items;
        EXPECT_TRUE(engine::DrawHoleScene3D(content, nullptr, engine::SceneSkyFor(1, 0), engine::SceneDetailFor(0, 8), camera, items));
        const engine::CHoleGround ground(drawn, nullptr, engine::SceneSkyFor(1, 0));
        std::vector<Corner> corners;
        for (const platform::DrawItem& item : items) {
            if (item.Kind != platform::DrawItemKind::Triangles)
                continue;
            for (const platform::DrawVertex& corner : item.Corners()) {
                APosition at;
                if (isGridShade(corner.Color) && ground.GroundUnder(camera, corner.X, corner.Y, at) &&
                    std::hypot(at.x - green.x, at.z - green.z) < drawn.GreenRadius + kScene3DYd)
                    corners.push_back(Corner{at.x - green.x, corner.Color});
            }
        }
        return corners;
    };

    hole.Slope = GreenSlope();
    const std::vector<Corner> level = gridCorners(hole);
    ASSERT_GT(level.size(), 600u) << "the grid lies over the green";
    EXPECT_TRUE(std::all_of(level.begin(), level.end(),
                            [](const Corner& corner) { return (corner.Colour & 0xFFFFFF) == engine::SceneGridColour; }));

    hole.Slope.Heading = std::numbers::pi_v<float> / 2; // falling toward +x
    hole.Slope.Percent = 2.0f;
    const std::vector<Corner> sloped = gridCorners(hole);
    ASSERT_GT(sloped.size(), 600u);
    int high = 0, low = 0, highDark = 0, lowLight = 0;
    COLORREF highest = engine::SceneGridColour, lowest = engine::SceneGridColour;
    for (const Corner& corner : sloped) {
        // Away from the centre's line, where a piece's middle could lie on the other side.
        if (std::fabs(corner.X) < 2 * kScene3DYd)
            continue;
        if (corner.X < 0.0f) {
            ++high;
            highDark += brightness(corner.Colour) <= brightness(engine::SceneGridColour) ? 1 : 0;
            if (corner.X < -hole.GreenRadius * 0.7f)
                highest = brightness(corner.Colour) > brightness(highest) ? corner.Colour : highest;
        } else {
            ++low;
            lowLight += brightness(corner.Colour) >= brightness(engine::SceneGridColour) ? 1 : 0;
            if (corner.X > hole.GreenRadius * 0.7f)
                lowest = brightness(corner.Colour) < brightness(lowest) ? corner.Colour : lowest;
        }
    }
    EXPECT_GT(high, 200);
    EXPECT_GT(low, 200);
    EXPECT_EQ(highDark, 0) << "of " << high << " on the high half";
    EXPECT_EQ(lowLight, 0) << "of " << low << " on the low half";
    // At its edges 2 % over 14 yards stands 10 inches above or below the centre: over half way
    // to the full shade.
    EXPECT_GT(brightness(highest), brightness(engine::SceneGridColour) + 100);
    EXPECT_LT(brightness(lowest), brightness(engine::SceneGridColour) - 80);
    engine::ForgetHoleScene();
}


// A view that stands still starts each frame from the sky, ground and trees its last frame drew;
// every frame holds the very corners a frame drawn from nothing holds, while the ball and the aim
// move, after the view moves, at another detail and under another sky.
TEST(HoleScene, FramesOfAViewThatStandsStillAreTheFramesDrawnFromNothing) {
    const CCourseHole hole = Scene3DHole();
    engine::SceneContent content = Scene3DContent(hole);
    const engine::CSceneCamera moved = engine::CSceneCamera::LookingAlong(
        Scene3DAt(3 * kScene3DYd, 96, -5 * kScene3DYd), Scene3DAt(0, -96, 200 * kScene3DYd), kScene3DFov, 1.0f, 1.0e6f, kScene3DScreen);
    const struct {
        const char* what;
        engine::CSceneCamera camera;
        float ballZ, aim;
        int level, weather;
    } frames[] = {
        {"the first frame", Scene3DTeeView(), 0.0f, 0.0f, 0, 0},
        {"the same view", Scene3DTeeView(), 0.0f, 0.0f, 0, 0},
        {"the ball moved", Scene3DTeeView(), 2.0f * kScene3DYd, 0.0f, 0, 0},
        {"the aim turned", Scene3DTeeView(), 2.0f * kScene3DYd, 0.1f, 0, 0},
        {"the view moved", moved, 2.0f * kScene3DYd, 0.1f, 0, 0},
        {"and stood still", moved, 2.0f * kScene3DYd, 0.2f, 0, 0},
        {"and still", moved, 1.0f * kScene3DYd, 0.2f, 0, 0},
        {"less detail", moved, 1.0f * kScene3DYd, 0.2f, 27, 0},
        {"less detail again", moved, 1.0f * kScene3DYd, 0.2f, 27, 0},
        {"clouds", moved, 1.0f * kScene3DYd, 0.2f, 27, 6},
        {"clouds again", moved, 1.0f * kScene3DYd, 0.3f, 27, 6},
    };
    // The flag waves by the clock: held still, so that a frame drawn again is the same frame.
    const vxtest::VirtualClock virtualTime(0);
    // Each frame drawn from nothing, then all of them one after the other.
    auto draw = [&](const auto& f) {
        content.Golfers[0].Ball = Scene3DAt(0, 0, f.ballZ);
        content.AimHeading = f.aim;
        std::vector<platform::DrawItem> items;
        EXPECT_TRUE(engine::DrawHoleScene3D(content, nullptr, engine::SceneSkyFor(1, f.weather),
                                            engine::SceneDetailFor(f.level, 8), f.camera, items));
        return items.size() == 1 ? items[0].Corners() : std::vector<platform::DrawVertex>{};
    };
    std::vector<std::vector<platform::DrawVertex>> fresh;
    for (const auto& f : frames) {
        engine::ForgetHoleScene();
        fresh.push_back(draw(f));
        ASSERT_FALSE(fresh.back().empty()) << f.what;
    }
    engine::ForgetHoleScene();
    for (std::size_t i = 0; i < std::size(frames); ++i)
        EXPECT_TRUE(draw(frames[i]) == fresh[i]) << frames[i].what;
    engine::ForgetHoleScene();
}
