// Drawing one frame of a front-end screen of a few dozen drawables: the animation update with
// its drawing list, the list alone, and the list painted by SDL's software renderer at the
// design size (with its texts and images cached, as every frame after the first; and from
// nothing, as a screenshot draws it).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "interfaces/AnimatedButton.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/AnimationManager.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/ScreenDrawList.h"
#include "platform/Clock.h"
#include "platform/DrawList.h"

#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"
#include "platform/sdl/SdlPainter.h"
#endif

namespace {

// Builds a fixed screen of animations and times the stages that turn it into pixels. Each
// benchmark makes its own CBenchScreen, which registers its animations with the one
// CAnimationManager and runs a first update before the timed loop starts. The update benchmark
// then moves the virtual clock by hand, and the paint benchmarks draw the screen into a
// SoftwareTarget. The manager, the clock and the drawing list are global, so only one CBenchScreen
// may be alive at a time.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A screen like the front end's: a background, a title, a column of labelled buttons, texts
// beside them, a list of ten lines and a few pictures. Its animations, for the screen's life.
class CBenchScreen {
public:
    CBenchScreen() {
        // The clock is made virtual before any animation exists, so that all of them start from
        // the same fixed time on every run.
        platform::UseVirtualClock(true, 100000);
        CAnimationManager::Get()->CleanUp();
        Keep(new ShowAnimate(new SurfaceFrame(11144, CPoint(0, 0), 2.56f, GetBmpInstance(), nullptr),
                             static_cast<SortOrder>(30), 1, 0));
        Keep(new AnimatedText(new TextInfo("Game Setup", CRect(797, 5, 1017, 43), 26, 0x26, 0, 0xFFFFFFFF, false, 0)));
        for (int i = 0; i < 10; ++i) {
            // Rows are 50 apart and 40 high, leaving a gap of 10: button 3 spans y 230 to 270.
            const CRect rect(40, 80 + i * 50, 240, 120 + i * 50);
            auto* info = new ButtonInfo(GetBmpInstance(), 29100 + i, rect.TopLeft(), CRect(0, 0, 200, 40), 5001, 5002,
                                        0, i == 3 ? ButtonState_Down : ButtonState_Up);
            auto* label = new TextInfo(("Button " + std::to_string(i)).c_str(), rect, 12, 0x25, kWhite, 0xFFFFFFFF,
                                       false, 0);
            Keep(new AnimatedButton(info, label, true, 1.0f, 1.0f));
            Keep(new AnimatedText(new TextInfo(("A line of text beside button " + std::to_string(i)).c_str(),
                                               CRect(260, 80 + i * 50, 600, 120 + i * 50), 12, 0x24, kWhite,
                                               0xFFFFFFFF, false, 0)));
        }
        Keep(new AnimatedText(new TextInfo("A longer paragraph of help that wraps over the lines of its box, as the "
                                           "message boxes and tips do on the screens of the game.",
                                           CRect(620, 80, 980, 200), 10, 0x10, kWhite, 0xFFFFFFFF, false, 0)));
        auto* list = new AnimatedList(new ListBoxInfo("", CRect(620, 220, 980, 400), 12, 0, kWhite, 0xFFFFFFFF,
                                                      false));
        for (int i = 0; i < 10; ++i)
            list->AddString(("Player " + std::to_string(i)).c_str());
        list->SetSelection(2, false);
        list->Highlight(4);
        Keep(list);
        for (int i = 0; i < 4; ++i)
            Keep(new ShowAnimate(new SurfaceFrame(11142, CPoint(620 + i * 90, 450), 0.15f, GetTxtInstance(), nullptr),
                                 static_cast<SortOrder>(33), 1, 0));
        // BM_PaintFirstFrame paints platform::GetDrawList() without an update of its own, so the
        // list has to be filled here.
        CAnimationCommand().UpdateAnimations();
    }
    ~CBenchScreen() {
        // The manager lets go of the animations before m_Animations deletes them; in the other
        // order it would be left with dangling pointers.
        CAnimationManager::Get()->CleanUp();
        m_Animations.clear();
        platform::UseVirtualClock(false);
    }
    std::size_t Count() const { return m_Animations.size(); }

private:
    void Keep(Animate* animation) {
        // m_Animations owns the object, so it must not delete itself as well, which would free it
        // twice.
        animation->AutoDelete(false);
        m_Animations.emplace_back(animation);
        CAnimationCommand().AddAnimation(animation);
    }
    std::vector<std::unique_ptr<Animate>> m_Animations;
};

void BM_UpdateAnimations(benchmark::State& state) {
    CBenchScreen screen;
    for (auto _ : state) {
        // With the virtual clock, time stands still unless advanced; 16 ms is about one frame at
        // 60 a second.
        platform::AdvanceClock(16);
        CAnimationCommand().UpdateAnimations();
    }
    // Comes to 28: background, title, ten buttons, ten texts beside them, paragraph, list and four
    // pictures.
    state.counters["drawables"] = static_cast<double>(screen.Count());
    state.counters["items"] = static_cast<double>(platform::GetDrawList().Items.size());
}
BENCHMARK(BM_UpdateAnimations)->Unit(benchmark::kMicrosecond);

void BM_BuildDrawList(benchmark::State& state) {
    CBenchScreen screen;
    for (auto _ : state)
        benchmark::DoNotOptimize(animator::BuildDrawList(animator::GetDrawables(), {}));
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

#ifdef VERDANIX_HAVE_SDL

// A renderer that draws into a 1024 x 768 surface in memory, so no window is needed. If either
// creation fails, renderer stays null, and the benchmarks check it before painting.
struct SoftwareTarget {
    SoftwareTarget() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~SoftwareTarget() {
        // Comes before SDL_DestroyRenderer, which frees the renderer's textures and leaves the
        // pointer invalid. The surface goes last because the renderer draws into its pixels.
        platform::sdl::ForgetRenderer(renderer);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (surface)
            SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

void BM_PaintFrame(benchmark::State& state) {
    CBenchScreen screen;
    SoftwareTarget target;
    if (!target.renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    for (auto _ : state) {
        platform::sdl::DrawFrame(target.renderer, SIZE{1024, 768});
        // SDL may queue draw commands; flushing runs them inside the timed loop, so the painting
        // itself is measured.
        SDL_RenderFlush(target.renderer);
    }
    state.counters["items"] = static_cast<double>(platform::GetDrawList().Items.size());
}
BENCHMARK(BM_PaintFrame)->Unit(benchmark::kMicrosecond);

void BM_PaintFirstFrame(benchmark::State& state) {
    CBenchScreen screen;
    SoftwareTarget target;
    if (!target.renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    for (auto _ : state) {
        // A new painter each time round keeps its caches from carrying over; its construction and
        // destruction count in the measured time.
        platform::sdl::CFramePainter painter(target.renderer);
        painter.Paint(platform::GetDrawList());
        SDL_RenderFlush(target.renderer);
    }
}
BENCHMARK(BM_PaintFirstFrame)->Unit(benchmark::kMicrosecond);

#endif

} // namespace
