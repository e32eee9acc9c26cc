// The golfers' share of a round's frame, beside the scene frame: one golfer (and a group of
// four) posed by a swing, skinned and added to a 3D scene at 1024 x 768 through a camera behind
// them, and the scene's triangles handed to the drawing list.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "interfaces/Body.h"
#include "libs/engine/GolferDraw.h"
#include "libs/engine/GolferModel.h"
#include "platform/Clock.h"

namespace {

using namespace engine::golfer;

void DrawGolfers(benchmark::State& state) {
    const CGolferModel* model = GetGolferModel();
    if (!model) {
        state.SkipWithError("the golfer's model is missing (build the vx_golfer target)");
        return;
    }
    platform::UseVirtualClock(true, 1000);
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<BodyC>> bodies;
    for (int i = 0; i < count; ++i) {
        auto body = std::make_unique<BodyC>();
        const APosition at(static_cast<float>(i) * 120.0f, 0.0f, 0.0f);
        body->MoveGolfer(&at, 0.0f, false, false);
        body->ChangeClub(5);
        body->SetUpdatable(new GolferSwing, true);
        bodies.push_back(std::move(body));
    }
    const engine::CSceneCamera camera = engine::CSceneCamera::LookingAlong(
        APosition(-300.0f, 80.0f, -200.0f), APosition(1.0f, -0.1f, 0.6f), 0.8f, 10.0f, 40000.0f, SIZE{1024, 768});
    std::vector<BodyTriangle> triangles;
    std::vector<platform::DrawItem> items;
    DWORD frames = 0;
    for (auto _ : state) {
        // A frame later each time: the swing moves on, and starts again once it is over.
        platform::AdvanceClock(16);
        if (++frames * 16 > SwingMilliseconds) {
            frames = 0;
            for (const auto& body : bodies)
                body->SetUpdatable(new GolferSwing, true);
        }
        engine::CSceneTriangles scene(camera);
        for (const auto& body : bodies) {
            triangles.clear();
            BodyTriangles(*model, *body, triangles);
            AddToScene(triangles, scene);
            body->SetMainDirtyRect(ScreenRectOf(triangles, camera));
        }
        items.clear();
        scene.AppendTo(items);
        benchmark::DoNotOptimize(items.data());
    }
    platform::UseVirtualClock(false);
}
BENCHMARK(DrawGolfers)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace
