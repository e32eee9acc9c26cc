#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"

#include <SDL_image.h>

#include <cstdio>
#include <map>
#include <memory>

#include "platform/sdl/SdlPainter.h"

namespace platform::sdl {

namespace {

constexpr int kMaxSide = 16384;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const {
        ForgetRenderer(r);
        SDL_DestroyRenderer(r);
    }
};

static_assert(RGB(kBackground.r, kBackground.g, kBackground.b) == kDefaultBackground);

// Never destroyed: a backend that outlives it at exit still forgets its renderer here.
std::map<SDL_Renderer*, std::unique_ptr<CFramePainter>>& Painters() {
    static auto* painters = new std::map<SDL_Renderer*, std::unique_ptr<CFramePainter>>();
    return *painters;
}

} // namespace

void DrawFrame(SDL_Renderer* renderer, SIZE) {
    if (!renderer)
        return;
    std::unique_ptr<CFramePainter>& painter = Painters()[renderer];
    if (!painter)
        painter = std::make_unique<CFramePainter>(renderer);
    painter->Paint(GetDrawList());
}

void ForgetRenderer(SDL_Renderer* renderer) { Painters().erase(renderer); }

bool SaveFramePng(const std::string& path, SIZE size, std::string* error) {
    if (size.cx <= 0 || size.cy <= 0 || size.cx > kMaxSide || size.cy > kMaxSide) {
        *error = "bad screen size";
        return false;
    }
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_CreateRGBSurfaceWithFormat(0, size.cx, size.cy, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        *error = SDL_GetError();
        return false;
    }
    {
        std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(SDL_CreateSoftwareRenderer(surface.get()));
        if (!renderer) {
            *error = SDL_GetError();
            return false;
        }
        DrawFrame(renderer.get(), size);
        SDL_RenderFlush(renderer.get());
    }
    const std::string temp = path + ".tmp";
    if (IMG_SavePNG(surface.get(), temp.c_str()) != 0) {
        *error = SDL_GetError();
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        *error = "cannot rename " + temp;
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace platform::sdl
#endif
