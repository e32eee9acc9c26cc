// One frame pass, and one mouse move, over a tree shaped like a busy screen: the root with a
// few screens, each holding panels of controls.
#include <benchmark/benchmark.h>

#include <memory>

#include "shell/GolfShell.h"

namespace {

// A control that keeps a state queued, as animated controls do.
class CBenchControl : public CShell {
public:
    explicit CBenchControl(const CRect& rect) : CShell(rect) {}
    unsigned GetLayer() override { return 5; }
    unsigned Process() override {
        AddState(1);
        return CShell::Process();
    }
    bool OnMouse(MouseInput*) override { return false; }
};

class CBenchScreen : public CGolfShell {
public:
    CBenchScreen(const CRect& rect, unsigned layer) : CGolfShell(rect), m_Layer(layer) {}
    unsigned GetLayer() override { return m_Layer; }

private:
    unsigned m_Layer;
};

// screens x panels x controls: 4 x 5 x 15 gives 405 shells under the root.
std::unique_ptr<CGolfShell> BuildTree(int screens, int panels, int controls) {
    auto root = std::make_unique<CGolfShell>(CRect(0, 0, 1024, 768));
    for (int s = 0; s < screens; ++s) {
        auto* screen = new CBenchScreen(CRect(0, 0, 1024, 768), s == 0 ? 100 : 10);
        root->AddChild(screen);
        for (int p = 0; p < panels; ++p) {
            auto* panel = new CBenchScreen(CRect(p * 200, 0, p * 200 + 200, 768), 5);
            screen->AddChild(panel);
            for (int c = 0; c < controls; ++c)
                panel->AddChild(new CBenchControl(CRect(10, c * 40, 190, c * 40 + 30)));
        }
    }
    return root;
}

void BM_FramePass(benchmark::State& state) {
    auto root = BuildTree(4, 5, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        root->PopState();
        benchmark::DoNotOptimize(root->Process());
    }
    state.counters["shells"] = 4 + 4 * 5 + 4 * 5 * static_cast<double>(state.range(0));
}
BENCHMARK(BM_FramePass)->Arg(5)->Arg(15)->Arg(30);

void BM_MouseMove(benchmark::State& state) {
    auto root = BuildTree(4, 5, static_cast<int>(state.range(0)));
    MouseInput move;
    move.Message = WM_MOUSEMOVE;
    move.Point = {500, 300};
    for (auto _ : state)
        benchmark::DoNotOptimize(root->OnMouse(&move));
}
BENCHMARK(BM_MouseMove)->Arg(15);

} // namespace
