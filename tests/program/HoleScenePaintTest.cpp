// The round's tee view painted as the window paints it, frame after frame, matches the renderer's
// own picture of the same triangles pixel for pixel; so does a view behind a faded tree.
#include <gtest/gtest.h>

#include <cmath>

#include "libs/engine/HoleScene.h"
#include "libs/engine/Scene3D.h"
#include "libs/engine/Scene3DFixture.h"
#include "platform/DrawList.h"

#ifdef VERDANIX_HAVE_SDL
#include <SDL.h>

#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlTriangles.h"
#endif

#ifdef VERDANIX_HAVE_SDL
namespace {

// A 1024x768 surface of the screen's pixel format, drawn on by a software renderer.
struct Scene3DSurface {
    Scene3DSurface() {
        Surface = SDL_CreateRGBSurfaceWithFormat(0, kScene3DScreen.cx, kScene3DScreen.cy, 32, SDL_PIXELFORMAT_ARGB8888);
        Renderer = Surface ? SDL_CreateSoftwareRenderer(Surface) : nullptr;
    }
    ~Scene3DSurface() {
        if (Renderer)
            SDL_DestroyRenderer(Renderer);
        if (Surface)
            SDL_FreeSurface(Surface);
    }
    Scene3DSurface(const Scene3DSurface&) = delete;
    Scene3DSurface& operator=(const Scene3DSurface&) = delete;
    Uint32 At(int x, int y) const {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(Surface->pixels) + y * Surface->pitch)[x];
    }
    SDL_Surface* Surface = nullptr;
    SDL_Renderer* Renderer = nullptr;
};

// The renderer's own pixels for the triangles, one triangle a call.
void Scene3DRendererPaint(Scene3DSurface& target, const std::vector<platform::DrawVertex>& corners) {
    SDL_SetRenderDrawBlendMode(target.Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target.Renderer, 1, 2, 3, 255);
    SDL_RenderClear(target.Renderer);
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        if (!platform::IsDrawableTriangle(&corners[i]))
            continue;
        SDL_Vertex v[3];
        for (int k = 0; k < 3; ++k) {
            const platform::DrawVertex& c = corners[i + k];
            v[k] = SDL_Vertex{SDL_FPoint{c.X, c.Y},
                              SDL_Color{platform::RedOf(c.Color), platform::GreenOf(c.Color), platform::BlueOf(c.Color), 255},
                              SDL_FPoint{0, 0}};
        }
        SDL_RenderGeometry(target.Renderer, nullptr, v, 3, nullptr, 0);
    }
    SDL_RenderFlush(target.Renderer);
}

} // namespace

// The tee view of a hole painted as the window paints it (triangles filled straight into the
// surface, nothing cleared under the sky and the ground beyond, and from the second frame only
// where the triangles changed) comes out pixel for pixel as the renderer draws its triangles, frame
// after frame while the aim turns and the ball moves, and when the view itself moves.
TEST(HoleScene, TheTeeViewPaintedFrameAfterFrameIsTheRenderersPicture) {
    const CCourseHole hole = Scene3DHole();
    engine::SceneContent content = Scene3DContent(hole);
    Scene3DSurface ours, theirs;
    ASSERT_TRUE(ours.Renderer && theirs.Renderer) << SDL_GetError();
    // Something else on the surface first: the frame must cover all of it.
    SDL_FillRect(ours.Surface, nullptr, SDL_MapRGB(ours.Surface->format, 200, 0, 200));
    platform::sdl::CFramePainter painter(ours.Renderer, ours.Surface);
    const struct {
        const char* what;
        float aimHeading;
        float ballZ;
        float eyeX;
        bool wholeFrame; // everything painted again
    } frames[] = {
        {"the first frame", 0.0f, 0.0f, 0.0f, true},
        {"the same frame again", 0.0f, 0.0f, 0.0f, false},
        {"the aim turned", 0.05f, 0.0f, 0.0f, false},
        {"the ball moved on", 0.05f, 3.0f * kScene3DYd, 0.0f, false},
        {"the view moved", 0.05f, 3.0f * kScene3DYd, 2.0f * kScene3DYd, true},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.what);
        content.AimHeading = f.aimHeading;
        content.Golfers[0].Ball = Scene3DAt(0, 0, f.ballZ);
        const engine::CSceneCamera camera = engine::CSceneCamera::LookingAlong(
            Scene3DAt(f.eyeX, 96, -5 * kScene3DYd), Scene3DAt(0, -96, 200 * kScene3DYd), kScene3DFov, 1.0f, 1.0e6f, kScene3DScreen);
        platform::DrawList list;
        ASSERT_TRUE(engine::DrawHoleScene3D(content, nullptr, engine::SceneSkyFor(1, 0), engine::SceneDetailFor(2, 8), camera,
                                            list.Items));
        ASSERT_EQ(list.Items.size(), 1u);
        painter.Paint(list);
        SDL_RenderFlush(ours.Renderer);
        Scene3DRendererPaint(theirs, list.Items[0].Corners());
        int area = 0;
        for (const SDL_Rect& painted : painter.GetPaintedRects())
            area += painted.w * painted.h;
        const int whole = kScene3DScreen.cx * kScene3DScreen.cy;
        if (f.wholeFrame)
            EXPECT_EQ(area, whole);
        else
            EXPECT_LT(area, whole / 2) << "only around what changed";
        int differing = 0;
        for (int y = 0; y < kScene3DScreen.cy; ++y)
            for (int x = 0; x < kScene3DScreen.cx; ++x)
                differing += ours.At(x, y) != theirs.At(x, y);
        EXPECT_EQ(differing, 0);
    }
    engine::ForgetHoleScene();
}
#endif

#ifdef VERDANIX_HAVE_SDL
namespace {

// The renderer's own pixels for the triangles, one triangle a call: an opaque one as it is, a
// see-through one blended at its corners' alphas.
void Scene3DRendererBlend(Scene3DSurface& target, const std::vector<platform::DrawVertex>& corners) {
    SDL_SetRenderDrawBlendMode(target.Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target.Renderer, 1, 2, 3, 255);
    SDL_RenderClear(target.Renderer);
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        if (!platform::IsDrawableTriangle(&corners[i]))
            continue;
        SDL_Vertex v[3];
        for (int k = 0; k < 3; ++k) {
            const platform::DrawVertex& c = corners[i + k];
            v[k] = SDL_Vertex{SDL_FPoint{c.X, c.Y},
                              SDL_Color{platform::RedOf(c.Color), platform::GreenOf(c.Color), platform::BlueOf(c.Color),
                                        platform::sdl::CornerAlpha(c.Color, 255)},
                              SDL_FPoint{0, 0}};
        }
        SDL_SetRenderDrawBlendMode(target.Renderer,
                                   platform::IsOpaqueTriangle(&corners[i]) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(target.Renderer, nullptr, v, 3, nullptr, 0);
    }
    SDL_RenderFlush(target.Renderer);
}

} // namespace

// Behind a tree, its trunk and crown faded between the eye and the golfer, the view painted as the
// window paints it (and a screenshot: see-through triangles blended straight into the surface)
// comes out pixel for pixel as the renderer blends them, frame after frame while the ball moves
// and when the view turns.
TEST(HoleScene, AViewBehindAFadedTreeIsTheRenderersPicture) {
    const CCourseHole hole = Scene3DHole();
    engine::SceneContent content = Scene3DContent(hole);
    content.ShowAim = false;
    const engine::SceneSky sky = engine::SceneSkyFor(1, 0);
    // The golfer a yard and a half beyond a tall tree's crown, the eye 240 inches behind him.
    const engine::CHoleGround ground(hole, nullptr, sky);
    const engine::CHoleGround::Tree* tree = nullptr;
    for (const engine::CHoleGround::Tree& each : ground.Trees())
        if (!tree && each.Kind == 0 && each.Radius < 130.0f)
            tree = &each;
    ASSERT_NE(tree, nullptr);
    const float away = std::atan2(hole.GreenCentre.x - tree->Base.x, hole.GreenCentre.z - tree->Base.z);
    const float reach = tree->Radius + 54.0f;
    const float bx = tree->Base.x + std::sin(away) * reach, bz = tree->Base.z + std::cos(away) * reach;
    const APosition ball(bx, ground.HeightAt(bx, bz), bz);
    const APosition eye(ball.x - std::sin(away) * 240.0f, ball.y + 72.0f, ball.z - std::cos(away) * 240.0f);
    Scene3DSurface ours, theirs;
    ASSERT_TRUE(ours.Renderer && theirs.Renderer) << SDL_GetError();
    platform::sdl::CFramePainter painter(ours.Renderer, ours.Surface);
    const struct {
        const char* what;
        float ballStep; // inches along the way from the tree
        float turn;     // radians
    } frames[] = {
        {"the first frame", 0.0f, 0.0f},
        {"the same frame again", 0.0f, 0.0f},
        {"the ball a little farther", 6.0f, 0.0f},
        {"the view turned", 6.0f, 0.05f},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.what);
        const APosition at(ball.x + std::sin(away) * f.ballStep, ball.y, ball.z + std::cos(away) * f.ballStep);
        content.Golfers[0].Ball = at;
        const float x = ball.x - eye.x, z = ball.z - eye.z;
        const engine::CSceneCamera camera = engine::CSceneCamera::LookingAlong(
            eye, APosition(x * std::cos(f.turn) - z * std::sin(f.turn), ball.y + 40.0f - eye.y, x * std::sin(f.turn) + z * std::cos(f.turn)),
            kScene3DFov, 1.0f, 1.0e6f, kScene3DScreen);
        platform::DrawList list;
        ASSERT_TRUE(engine::DrawHoleScene3D(content, nullptr, sky, engine::SceneDetailFor(2, 8), camera, list.Items));
        ASSERT_EQ(list.Items.size(), 1u);
        const std::vector<platform::DrawVertex>& corners = list.Items[0].Corners();
        std::size_t faded = 0;
        for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
            faded += platform::IsOpaqueTriangle(&corners[i]) ? 0 : 1;
        EXPECT_GT(faded, 10u) << "the tree between the eye and the golfer is faded";
        painter.Paint(list);
        SDL_RenderFlush(ours.Renderer);
        Scene3DRendererBlend(theirs, corners);
        int differing = 0;
        for (int y = 0; y < kScene3DScreen.cy; ++y)
            for (int x = 0; x < kScene3DScreen.cx; ++x)
                differing += ours.At(x, y) != theirs.At(x, y);
        EXPECT_EQ(differing, 0);
    }
    engine::ForgetHoleScene();
}
#endif
