// One frame of a round's scene: the engine's drawing of the current hole of a game on a
// generated course (areas, pin, four balls with markers, a flight trace and the aim line) as
// drawing items, and those items painted off screen at the design size as a screenshot is; from
// above (the map's drawing) and in 3D through a camera behind the tee (the round's view), the
// latter at the default detail and at the render settings' richest, middle and least levels; and
// a whole round frame (3D items, four golfers, painting) at the default detail: the view still,
// turning, and following a drive in flight as the round's ball camera does; and a round frame
// scaled to a 1280x1024 screen and shown there, as the full-screen window shows each new frame,
// or down into a window maximized on a 1024x768 desktop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "interfaces/CourseManager.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Body.h"
#include "libs/engine/CameraScripts.h"
#include "libs/engine/GolferDraw.h"
#include "libs/engine/GolferModel.h"
#include "libs/engine/HoleScene.h"
#include "libs/engine/Scene3D.h"
#include "libs/engine/SceneDraw.h"
#include "platform/Clock.h"
#include "platform/DrawList.h"
#include "support/FixedIterations.h"

#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"
#include "platform/sdl/SdlPainter.h"
#endif

namespace {

// A computer foursome on the first hole of a generated course, the game started.
struct SceneSetup {
    SceneSetup() {
        platform::UseVirtualClock(true, 0);
        kernel = std::make_unique<CGolfKernel>();
        CSystemCommand system;
        settings = system.GetGameSettings();
        GUID course{};
        CGUIDUtils::GUIDFromString("{2D41E4CD-370D-48CB-87AF-E1B2A784A42E}", &course);
        settings->CourseGuid(course);
        settings->FirstHoleNumber(1);
        settings->LastHoleNumber(18);
        for (const char* name : {"Ash", "Birch", "Cedar", "Douglas"}) {
            auto* ref = new PlayerReference(static_cast<BYTE>(PlayerType_AI));
            ref->GetPlayer()->SetName(name);
            ref->GetPlayer()->Pairing(0);
            settings->GetSelectedPlayers()->push_back(ref);
        }
        // The game lives on in the kernel's game manager; the command is made once the kernel is.
        CGameCommand game;
        game.Create(0);
        started = game.StartGame() && game.StartHole();
    }
    ~SceneSetup() {
        settings->FlushSelectedPlayers();
        kernel.reset();
        platform::UseVirtualClock(false);
    }
    // The hole's content with a drive's flight of 120 points.
    bool Content(engine::SceneContent& content) {
        if (!started || !engine::GetSceneContent(0, -1, content))
            return false;
        const APosition from = content.Hole->GetTee(3).Position;
        for (int i = 0; i < 120; ++i) {
            const float t = static_cast<float>(i) / 119.0f;
            content.Trace.emplace_back(from.x + (content.Hole->GreenCentre.x - from.x) * t * 0.6f,
                                       900.0f * std::sin(t * 3.14159f),
                                       from.z + (content.Hole->GreenCentre.z - from.z) * t * 0.6f);
        }
        return true;
    }
    std::unique_ptr<CGolfKernel> kernel;
    CGameSettings* settings = nullptr;
    bool started = false;
};

void BM_SceneItems(benchmark::State& state) {
    SceneSetup setup;
    engine::CSceneFollower follower;
    std::vector<platform::DrawItem> items;
    for (auto _ : state) {
        platform::AdvanceClock(16);
        items.clear();
        if (!engine::DrawScene(0, -1, nullptr, follower, items)) {
            state.SkipWithError("no hole loaded");
            break;
        }
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_SceneItems)->Unit(benchmark::kMicrosecond);

// The tee view: behind the back tee, eight feet up, looking down the hole at its green (or
// turned from it by the angle, in radians).
engine::CSceneCamera TeeViewCamera(const CCourseHole& hole, float turn = 0.0f) {
    const APosition tee = hole.GetTee(3).Position;
    const float gx = hole.GreenCentre.x - tee.x, gz = hole.GreenCentre.z - tee.z;
    const float dx = gx * std::cos(turn) - gz * std::sin(turn), dz = gx * std::sin(turn) + gz * std::cos(turn);
    const float length = std::max(std::hypot(dx, dz), 1.0f);
    const APosition eye(tee.x - dx / length * 180.0f, tee.y + 96.0f, tee.z - dz / length * 180.0f);
    const APosition at(tee.x + dx / length * 200.0f * 36.0f, tee.y, tee.z + dz / length * 200.0f * 36.0f);
    return engine::CSceneCamera::LookingAlong(eye, APosition(at.x - eye.x, at.y - eye.y, at.z - eye.z), 0.785398f, 1.0f,
                                              1.0e6f, SIZE{1024, 768});
}

// The 3D frame's items; the argument is the hardware settings test level (-1: the default
// detail, the in-game level at its richest).
void BM_Scene3DItems(benchmark::State& state) {
    SceneSetup setup;
    engine::SceneContent content;
    if (!setup.Content(content)) {
        state.SkipWithError("no hole loaded");
        return;
    }
    const int level = static_cast<int>(state.range(0));
    const engine::SceneDetail detail = level < 0 ? engine::SceneDetailFor(2, 8) : engine::SceneDetailFor(level, 8);
    const engine::SceneSky sky = engine::SceneSkyFor(1, 0);
    // Two views a hair apart, taken in turn: every frame is made from nothing (a view that
    // stands still reuses its sky, ground and trees).
    const engine::CSceneCamera cameras[2] = {TeeViewCamera(*content.Hole), TeeViewCamera(*content.Hole, 0.001f)};
    CCourse* course = setup.kernel->CourseManager() ? setup.kernel->CourseManager()->GetCourse(-1) : nullptr;
    std::vector<platform::DrawItem> items;
    std::size_t triangles = 0, frame = 0;
    for (auto _ : state) {
        items.clear();
        engine::DrawHoleScene3D(content, course, sky, detail, cameras[++frame % 2], items);
        triangles = engine::GetLastSceneTriangles();
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
    engine::ForgetHoleScene();
}
BENCHMARK(BM_Scene3DItems)->Arg(-1)->Arg(0)->Arg(27)->Arg(54)->Unit(benchmark::kMicrosecond);

#ifdef VERDANIX_HAVE_SDL

// The 3D frame painted as a screenshot or a window of the screen's size with SDL's software
// renderer is (its triangles filled straight into the surface: direct), or through the software
// renderer alone (as into a scaled window's frame texture); the argument as above.
void PaintScene3DFrame(benchmark::State& state, bool direct) {
    SceneSetup setup;
    engine::SceneContent content;
    if (!setup.Content(content)) {
        state.SkipWithError("no hole loaded");
        return;
    }
    const int level = static_cast<int>(state.range(0));
    const engine::SceneDetail detail = level < 0 ? engine::SceneDetailFor(2, 8) : engine::SceneDetailFor(level, 8);
    CCourse* course = setup.kernel->CourseManager() ? setup.kernel->CourseManager()->GetCourse(-1) : nullptr;
    platform::DrawList list;
    engine::DrawHoleScene3D(content, course, engine::SceneSkyFor(1, 0), detail, TeeViewCamera(*content.Hole), list.Items);
    const std::size_t triangles = engine::GetLastSceneTriangles();
    engine::ForgetHoleScene();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError("no software renderer");
    } else {
        platform::sdl::CFramePainter painter(renderer, direct ? surface : nullptr);
        for (auto _ : state) {
            painter.ForgetPainted(); // the whole frame each time, not just what changed
            painter.Paint(list);
            SDL_RenderFlush(renderer);
        }
        state.counters["triangles"] = static_cast<double>(triangles);
        platform::sdl::ForgetRenderer(renderer);
        SDL_DestroyRenderer(renderer);
    }
    if (surface)
        SDL_FreeSurface(surface);
}
void BM_PaintScene3DFrame(benchmark::State& state) { PaintScene3DFrame(state, true); }
BENCHMARK(BM_PaintScene3DFrame)->Arg(-1)->Arg(0)->Arg(27)->Arg(54)->Unit(benchmark::kMicrosecond);
void BM_PaintScene3DFrameRenderer(benchmark::State& state) { PaintScene3DFrame(state, false); }
BENCHMARK(BM_PaintScene3DFrameRenderer)->Arg(-1)->Arg(54)->Unit(benchmark::kMicrosecond);

// A golfer's ball behind one of the hole's trees (the first tree of the hole's kind not too wide),
// a yard and a half beyond its crown toward the green, and the eye the player shoots from, 240
// inches behind the ball: the trunk and crown between them. False when the hole has no such tree.
struct BehindATree {
    APosition Ball;
    APosition Eye;
    float Away = 0.0f; // the heading from the tree to the ball
};
bool FindBehindATree(const engine::SceneContent& content, const engine::CHoleGround& ground, BehindATree& view) {
    const engine::CHoleGround::Tree* tree = nullptr;
    for (const engine::CHoleGround::Tree& each : ground.Trees())
        if (!tree && each.Kind == 0 && each.Radius < 130.0f)
            tree = &each;
    if (!tree)
        return false;
    view.Away = std::atan2(content.Hole->GreenCentre.x - tree->Base.x, content.Hole->GreenCentre.z - tree->Base.z);
    const float reach = tree->Radius + 54.0f;
    const float bx = tree->Base.x + std::sin(view.Away) * reach, bz = tree->Base.z + std::cos(view.Away) * reach;
    view.Ball = APosition(bx, ground.HeightAt(bx, bz), bz);
    view.Eye = APosition(view.Ball.x - std::sin(view.Away) * 240.0f, view.Ball.y + 72.0f,
                         view.Ball.z - std::cos(view.Away) * 240.0f);
    return true;
}

// The camera behind the tree looking at the ball (turned from it by the angle, in radians).
engine::CSceneCamera BehindATreeCamera(const BehindATree& view, float turn = 0.0f) {
    const float x = view.Ball.x - view.Eye.x, z = view.Ball.z - view.Eye.z;
    const APosition along(x * std::cos(turn) - z * std::sin(turn), view.Ball.y + 40.0f - view.Eye.y,
                          x * std::sin(turn) + z * std::cos(turn));
    return engine::CSceneCamera::LookingAlong(view.Eye, along, 0.785398f, 1.0f, 1.0e6f, SIZE{1024, 768});
}

// A golfer's ball behind one of the hole's trees, the camera the player shoots from behind it,
// the trunk and crown between them faded: the frame painted into a screen-size surface, the
// faded tree blended (0), or the same frame with every corner opaque (1) for its cost beside.
void BM_PaintBehindATreeFrame(benchmark::State& state) {
    SceneSetup setup;
    engine::SceneContent content;
    if (!setup.Content(content)) {
        state.SkipWithError("no hole loaded");
        return;
    }
    CCourse* course = setup.kernel->CourseManager() ? setup.kernel->CourseManager()->GetCourse(-1) : nullptr;
    const engine::SceneSky sky = engine::SceneSkyFor(1, 0);
    const engine::CHoleGround ground(*content.Hole, course, sky);
    BehindATree view;
    if (!FindBehindATree(content, ground, view)) {
        state.SkipWithError("no tree");
        return;
    }
    const APosition ball = view.Ball;
    const engine::CSceneCamera camera = BehindATreeCamera(view);
    content.Golfers = {engine::SceneGolfer{ball, true, false}};
    content.ShowAim = false;
    platform::DrawList list;
    engine::DrawHoleScene3D(content, course, sky, engine::SceneDetailFor(2, 8), camera, list.Items);
    engine::ForgetHoleScene();
    std::size_t clear = 0;
    for (platform::DrawItem& item : list.Items)
        for (platform::DrawVertex& corner : item.Vertices) {
            clear += platform::ClearnessOf(corner.Color) ? 1 : 0;
            if (state.range(0) == 1)
                corner.Color = platform::SeeThrough(corner.Color, 0);
        }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError("no software renderer");
    } else {
        platform::sdl::CFramePainter painter(renderer, surface);
        for (auto _ : state) {
            painter.ForgetPainted();
            painter.Paint(list);
            SDL_RenderFlush(renderer);
        }
        state.counters["faded corners"] = static_cast<double>(clear);
        platform::sdl::ForgetRenderer(renderer);
        SDL_DestroyRenderer(renderer);
    }
    if (surface)
        SDL_FreeSurface(surface);
}
BENCHMARK(BM_PaintBehindATreeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The frame a player watches most: a drive in flight, seen by the round's ball camera (its
// ViewBall move: behind the ball along the aim, looking at it, at the renderer's field of view
// and planes), the trace growing behind the ball, the four golfers standing at the tee, painted
// into a screen-size surface. The view moves every frame, so everything is made and painted anew.
void BallFlightFrames(benchmark::State& state, engine::SceneContent& content, CCourse* course,
                      const engine::golfer::CGolferModel& model, platform::sdl::CFramePainter& painter,
                      SDL_Renderer* renderer) {
    engine::CameraScriptMove view{};
    int response = -1;
    if (!engine::FindCameraScriptView("BallCamera", "ViewBall", view, response)) {
        state.SkipWithError("no ball camera");
        return;
    }
    const APosition tee = content.Hole->GetTee(3).Position;
    const float gx = content.Hole->GreenCentre.x - tee.x, gz = content.Hole->GreenCentre.z - tee.z;
    const float heading = std::atan2(gx, gz);
    const float length = std::max(std::hypot(gx, gz), 1.0f);
    // A drive of 250 yards, 30 yards high at its top, six seconds in the air (a frame a point).
    const float carry = std::min(250.0f * 36.0f, length);
    constexpr int kFlightFrames = 375;
    std::vector<engine::golfer::PlacedBody> standing;
    for (int i = 0; i < 4; ++i) {
        BodyC body;
        const APosition at(tee.x + 45.0f * static_cast<float>(i - 2), tee.y, tee.z - 100.0f);
        body.MoveGolfer(&at, heading, false, false);
        body.ChangeClub(1);
        engine::golfer::PlacedBody placed;
        if (engine::golfer::PlaceBody(model, body, placed, &at))
            standing.push_back(placed);
    }
    const int drawer = engine::AddSceneDrawer(
        [&](engine::CSceneTriangles& scene) { engine::golfer::AddPlacedBodies(standing, scene); });
    content.Trace.clear();
    content.Golfers.resize(1);
    content.Golfers[0].Focus = true;
    content.Golfers[0].Flying = true;
    platform::DrawList list;
    int frame = 0;
    const float s = std::sin(heading), c = std::cos(heading);
    for (auto _ : state) {
        platform::AdvanceClock(16);
        if (++frame > kFlightFrames) {
            frame = 1;
            content.Trace.clear();
        }
        const float t = static_cast<float>(frame) / static_cast<float>(kFlightFrames);
        const APosition ball(tee.x + gx / length * carry * t, tee.y + 30.0f * 36.0f * 4.0f * t * (1.0f - t),
                             tee.z + gz / length * carry * t);
        content.Trace.push_back(ball);
        content.Golfers[0].Ball = ball;
        const APosition eye(ball.x + view.Offset.x * c + view.Offset.z * s, ball.y + view.Offset.y,
                            ball.z - view.Offset.x * s + view.Offset.z * c);
        const engine::CSceneCamera camera = engine::CSceneCamera::LookingAlong(
            eye, APosition(ball.x - eye.x, ball.y - eye.y, ball.z - eye.z), 0.785398f, 1.0f, 10000.0f, SIZE{1024, 768});
        list.Items.clear();
        engine::DrawHoleScene3D(content, course, engine::SceneSkyFor(1, 0), engine::SceneDetailFor(2, 8), camera,
                                list.Items);
        painter.Paint(list);
        SDL_RenderFlush(renderer);
    }
    engine::RemoveSceneDrawer(drawer);
}

// A whole round frame at the default detail, as the window makes and shows it: the hole's 3D
// items through the tee view, four golfers posed by a swing beside the tee in the same scene, and
// the frame painted into a screen-size surface (triangles filled straight in). The argument: 0
// the view holds still while they swing (only what changed is painted again), 1 the view turns a
// little every frame (everything is painted again), 2 a drive in flight under the ball camera
// (BallFlightFrames).
void BM_WholeRoundFrame(benchmark::State& state) {
    const bool turning = state.range(0) == 1, flight = state.range(0) == 2;
    SceneSetup setup;
    engine::SceneContent content;
    const engine::golfer::CGolferModel* model = engine::golfer::GetGolferModel();
    if (!setup.Content(content) || !model) {
        state.SkipWithError(model ? "no hole loaded" : "the golfer's model is missing (build vx_golfer)");
        return;
    }
    CCourse* course = setup.kernel->CourseManager() ? setup.kernel->CourseManager()->GetCourse(-1) : nullptr;
    const APosition tee = content.Hole->GetTee(3).Position;
    std::vector<std::unique_ptr<BodyC>> bodies;
    for (int i = 0; i < 4; ++i) {
        auto body = std::make_unique<BodyC>();
        const APosition at(tee.x + 40.0f * static_cast<float>(i - 2), tee.y, tee.z + 60.0f);
        body->MoveGolfer(&at, 0.0f, false, false);
        body->ChangeClub(1);
        body->SetUpdatable(new GolferSwing, true);
        bodies.push_back(std::move(body));
    }
    std::vector<engine::golfer::BodyTriangle> triangles;
    const int drawer = flight ? 0 : engine::AddSceneDrawer([&](engine::CSceneTriangles& scene) {
        for (const auto& body : bodies) {
            triangles.clear();
            engine::golfer::BodyTriangles(*model, *body, triangles);
            engine::golfer::AddToScene(triangles, scene);
        }
    });
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError("no software renderer");
    } else {
        platform::sdl::CFramePainter painter(renderer, surface);
        platform::DrawList list;
        DWORD frames = 0;
        if (flight) {
            BallFlightFrames(state, content, course, *model, painter, renderer);
        } else {
            for (auto _ : state) {
                platform::AdvanceClock(16);
                if (++frames * 16 > engine::golfer::SwingMilliseconds) {
                    frames = 0;
                    for (const auto& body : bodies)
                        body->SetUpdatable(new GolferSwing, true);
                }
                list.Items.clear();
                const float turn = turning ? 0.002f * static_cast<float>(frames) : 0.0f;
                engine::DrawHoleScene3D(content, course, engine::SceneSkyFor(1, 0), engine::SceneDetailFor(2, 8),
                                        TeeViewCamera(*content.Hole, turn), list.Items);
                painter.Paint(list);
                SDL_RenderFlush(renderer);
            }
        }
        state.counters["triangles"] = static_cast<double>(engine::GetLastSceneTriangles());
        platform::sdl::ForgetRenderer(renderer);
        SDL_DestroyRenderer(renderer);
    }
    engine::RemoveSceneDrawer(drawer);
    engine::ForgetHoleScene();
    if (surface)
        SDL_FreeSurface(surface);
}
BENCHMARK(BM_WholeRoundFrame)->Arg(0)->Arg(1)->Arg(2)->Apply(vxbench::FixedIterations)->Unit(benchmark::kMicrosecond);

// A whole round frame behind a faded tree, as the window makes and shows it: the view of
// BM_PaintBehindATreeFrame turning a little every frame (everything made and painted anew), the
// tree's trunk and crown faded between the eye and the golfer swinging at his ball in the same
// scene. 0: the tree faded, as the round draws it; 1: every corner made opaque before the frame
// is painted, for the cost beside (that pass over the corners counted in it).
void BM_BehindATreeRoundFrame(benchmark::State& state) {
    const bool opaque = state.range(0) == 1;
    SceneSetup setup;
    engine::SceneContent content;
    const engine::golfer::CGolferModel* model = engine::golfer::GetGolferModel();
    if (!setup.Content(content) || !model) {
        state.SkipWithError(model ? "no hole loaded" : "the golfer's model is missing (build vx_golfer)");
        return;
    }
    CCourse* course = setup.kernel->CourseManager() ? setup.kernel->CourseManager()->GetCourse(-1) : nullptr;
    const engine::SceneSky sky = engine::SceneSkyFor(1, 0);
    BehindATree view;
    if (!FindBehindATree(content, engine::CHoleGround(*content.Hole, course, sky), view)) {
        state.SkipWithError("no tree");
        return;
    }
    content.Golfers = {engine::SceneGolfer{view.Ball, true, false}};
    content.ShowAim = false;
    BodyC body;
    body.MoveGolfer(&view.Ball, view.Away, false, false);
    body.ChangeClub(1);
    body.SetUpdatable(new GolferSwing, true);
    std::vector<engine::golfer::BodyTriangle> triangles;
    const int drawer = engine::AddSceneDrawer([&](engine::CSceneTriangles& scene) {
        triangles.clear();
        engine::golfer::BodyTriangles(*model, body, triangles);
        engine::golfer::AddToScene(triangles, scene);
    });
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError("no software renderer");
    } else {
        platform::sdl::CFramePainter painter(renderer, surface);
        platform::DrawList list;
        DWORD frames = 0;
        std::size_t faded = 0;
        for (auto _ : state) {
            platform::AdvanceClock(16);
            if (++frames * 16 > engine::golfer::SwingMilliseconds) {
                frames = 0;
                body.SetUpdatable(new GolferSwing, true);
            }
            list.Items.clear();
            engine::DrawHoleScene3D(content, course, sky, engine::SceneDetailFor(2, 8),
                                    BehindATreeCamera(view, 0.002f * static_cast<float>(frames)), list.Items);
            faded = 0;
            for (platform::DrawItem& item : list.Items) {
                if (item.Kind != platform::DrawItemKind::Triangles)
                    continue;
                if (!opaque) {
                    for (const platform::DrawVertex& corner : item.Corners())
                        faded += platform::ClearnessOf(corner.Color) ? 1 : 0;
                    continue;
                }
                std::vector<platform::DrawVertex> corners = item.Corners();
                for (platform::DrawVertex& corner : corners)
                    corner.Color = platform::SeeThrough(corner.Color, 0);
                item.CornerSource.reset();
                item.SharedVertices.reset();
                item.Vertices = std::move(corners);
            }
            painter.Paint(list);
            SDL_RenderFlush(renderer);
        }
        state.counters["faded corners"] = static_cast<double>(faded);
        state.counters["triangles"] = static_cast<double>(engine::GetLastSceneTriangles());
        platform::sdl::ForgetRenderer(renderer);
        SDL_DestroyRenderer(renderer);
    }
    engine::RemoveSceneDrawer(drawer);
    engine::ForgetHoleScene();
    if (surface)
        SDL_FreeSurface(surface);
}
BENCHMARK(BM_BehindATreeRoundFrame)->Arg(0)->Arg(1)->Apply(vxbench::FixedIterations)->Unit(benchmark::kMicrosecond);

// A round frame shown full screen at 1280x1024: the 1024x768 frame (painted once) scaled into
// the screen's 1280x960 middle, as the window does for a frame painted anew (a watched round's
// moving view). Argument 0: into a surface of the screen's size (no display needed); 1: into a
// real window's surface, sent to the window system whole (needs a display, else skipped); 2: into
// a surface of a window maximized on a 1024x768 desktop (1024x749 under its title bar), the frame
// scaled down to 999x749.
void BM_FullScreenFrame(benchmark::State& state) {
    const bool window = state.range(0) == 1;
    const bool smaller = state.range(0) == 2;
    SceneSetup setup;
    engine::SceneContent content;
    if (!setup.Content(content)) {
        state.SkipWithError("no hole loaded");
        return;
    }
    CCourse* course = setup.kernel->CourseManager() ? setup.kernel->CourseManager()->GetCourse(-1) : nullptr;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    if (!renderer) {
        state.SkipWithError("no software renderer");
        if (frame)
            SDL_FreeSurface(frame);
        return;
    }
    // The painter's frame, scaled with its working memory as the window's is.
    auto painter = std::make_unique<platform::sdl::CFramePainter>(renderer, frame);
    {
        platform::DrawList list;
        engine::DrawHoleScene3D(content, course, engine::SceneSkyFor(1, 0), engine::SceneDetailFor(2, 8),
                                TeeViewCamera(*content.Hole), list.Items);
        painter->Paint(list);
        SDL_RenderFlush(renderer);
    }
    engine::ForgetHoleScene();
    const SDL_Rect target = smaller ? SDL_Rect{12, 0, 999, 749} : SDL_Rect{0, 32, 1280, 960};
    const SDL_Rect shown = smaller ? SDL_Rect{0, 0, 1024, 749} : SDL_Rect{0, 0, 1280, 1024};
    SDL_Window* shownWindow = nullptr;
    SDL_Surface* screen = nullptr;
    if (window) {
        // The window's surface shown by the video driver itself, as the program's window is.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        const char* driver = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? SDL_GetCurrentVideoDriver() : nullptr;
        if (driver && std::string(driver) != "dummy" && std::string(driver) != "offscreen")
            shownWindow = SDL_CreateWindow("bench", 0, 0, shown.w, shown.h, SDL_WINDOW_SHOWN | SDL_WINDOW_BORDERLESS);
        screen = shownWindow ? SDL_GetWindowSurface(shownWindow) : nullptr;
        if (!screen || screen->w < shown.w || screen->h < shown.h)
            state.SkipWithError("no display for a window of 1280x1024");
    } else {
        screen = SDL_CreateRGBSurfaceWithFormat(0, shown.w, shown.h, 32, SDL_PIXELFORMAT_RGB888);
        if (!screen)
            state.SkipWithError("no surface");
    }
    if (screen && (!window || shownWindow)) {
        for (auto _ : state) {
            if (!painter->ScaleFrame(screen, target, target)) {
                state.SkipWithError("the frame could not be scaled");
                break;
            }
            if (shownWindow)
                SDL_UpdateWindowSurfaceRects(shownWindow, &shown, 1);
        }
    }
    if (shownWindow)
        SDL_DestroyWindow(shownWindow);
    else if (screen)
        SDL_FreeSurface(screen);
    if (window)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    painter.reset();
    platform::sdl::ForgetRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
}
BENCHMARK(BM_FullScreenFrame)->Arg(0)->Arg(1)->Arg(2)->Apply(vxbench::FixedIterations)->Unit(benchmark::kMicrosecond);

void BM_PaintSceneFrame(benchmark::State& state) {
    SceneSetup setup;
    engine::SceneContent content;
    if (!setup.Content(content)) {
        state.SkipWithError("no hole loaded");
        return;
    }
    platform::DrawList list;
    const RECT screen{0, 0, 1024, 768};
    engine::DrawScene(content, engine::CSceneProjection(*content.Hole, screen, content.Hole->GetTee(3).Position),
                      list.Items);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError("no software renderer");
    } else {
        platform::sdl::CFramePainter painter(renderer, surface);
        for (auto _ : state) {
            painter.ForgetPainted();
            painter.Paint(list);
            SDL_RenderFlush(renderer);
        }
        state.counters["items"] = static_cast<double>(list.Items.size());
        platform::sdl::ForgetRenderer(renderer);
        SDL_DestroyRenderer(renderer);
    }
    if (surface)
        SDL_FreeSurface(surface);
}
BENCHMARK(BM_PaintSceneFrame)->Unit(benchmark::kMicrosecond);

#endif

} // namespace
