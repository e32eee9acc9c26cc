// A 200-step right-button drag of a HUD panel: each step moves its pictures and texts and
// rewrites the panel's stored place in the registry.
#include <benchmark/benchmark.h>

#include <memory>

#include "ingame/DistanceIndicatorShell.h"
#include "interfaces/Display.h"
#include "platform/Messages.h"
#include "shell/AnimatedDisplayShell.h"

namespace {

MouseInput DragInput(int message, int x, int y, int buttons) {
    MouseInput input;
    input.Message = message;
    input.Buttons = buttons;
    input.Point = POINT{x, y};
    return input;
}

void BM_PanelDrag200Steps(benchmark::State& state) {
    CDisplay display;
    display.SetScreenSize(1024, 768);
    auto root = std::make_unique<CGolfShell>(CRect(0, 0, 1024, 768));
    auto* hud = new CAnimatedDisplayShell(CRect(0, 0, 1024, 768), 0);
    root->AddChild(hud);
    auto* panel = new DistanceIndicatorShell(hud, CPoint(599, 730));
    hud->AddChild(panel);
    for (auto _ : state) {
        MouseInput press = DragInput(WM_RBUTTONDOWN, 610, 740, MK_RBUTTON);
        hud->OnMouse(&press);
        for (int step = 1; step <= 200; ++step) {
            MouseInput move = DragInput(WM_MOUSEMOVE, 610 - step, 740 - step / 2, MK_RBUTTON);
            hud->OnMouse(&move);
        }
        MouseInput release = DragInput(WM_RBUTTONUP, 410, 640, 0);
        hud->OnMouse(&release);
        // Back to the start for the next pass.
        panel->SetPosition(POINT{599, 730});
    }
    state.counters["steps"] = 200;
}
BENCHMARK(BM_PanelDrag200Steps)->Unit(benchmark::kMillisecond);

} // namespace
