#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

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

void DrawFrame(SDL_Renderer* renderer, SIZE, SDL_Surface* surface, std::vector<SDL_Rect>* painted) {
    if (!renderer)
        return;
    std::unique_ptr<CFramePainter>& painter = Painters()[renderer];
    if (!painter)
        painter = std::make_unique<CFramePainter>(renderer, surface);
    painter->SetSurface(surface);
    painter->Paint(GetDrawList());
    if (painted)
        *painted = painter->GetPaintedRects();
}

void ForgetRenderer(SDL_Renderer* renderer) { Painters().erase(renderer); }

void ForgetDrawnFrame(SDL_Renderer* renderer) {
    const auto found = Painters().find(renderer);
    if (found != Painters().end() && found->second)
        found->second->ForgetPainted();
}

namespace {

#if defined(__x86_64__) && defined(__GNUC__)
#define VERDANIX_WIDE_SCALE 1
// A row scaled eight pixels a store: group g of the row's pixels is the source's eight pixels
// from first[g] put in place by lanes[g] (each within those eight, as in an enlargement, where
// neighbouring pixels come from the same or the next source pixel); the pixels after the last
// whole group, one at a time.
__attribute__((target("avx2"))) void ScaleRow8(const Uint32* in, Uint32* out, const int* columns, int count,
                                               const int* first, const std::int32_t* lanes, int groups, Uint32 alpha) {
    const __m256i opaque = _mm256_set1_epi32(static_cast<std::int32_t>(alpha));
    for (int g = 0; g < groups; ++g) {
        const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + first[g]));
        const __m256i order = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes + 8 * g));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8 * g),
                            _mm256_or_si256(_mm256_permutevar8x32_epi32(source, order), opaque));
    }
    for (int x = 8 * groups; x < count; ++x)
        out[x] = in[columns[x]] | alpha;
}

// A row copied eight pixels a store (the line above again).
__attribute__((target("avx2"))) void CopyRow8(const Uint32* in, Uint32* out, int count) {
    int x = 0;
    for (; x + 8 <= count; x += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x)));
    for (; x < count; ++x)
        out[x] = in[x];
}

const bool g_WideScale = __builtin_cpu_supports("avx2");
#endif

} // namespace

bool ScaleFrame(SDL_Surface* from, SDL_Surface* to, const SDL_Rect& target, const SDL_Rect& clip) {
    const auto sameColours = [](const SDL_Surface* s) {
        const SDL_PixelFormat* f = s->format;
        return f && f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u &&
               f->Bmask == 0x000000FFu && !SDL_MUSTLOCK(s) && s->pixels && s->pitch % 4 == 0;
    };
    if (!from || !to || !sameColours(from) || !sameColours(to) || from->w <= 0 || from->h <= 0 || target.w <= 0 ||
        target.h <= 0 || target.w > kMaxSide || target.h > kMaxSide)
        return false;
    SDL_Rect box{0, 0, to->w, to->h};
    if (!SDL_IntersectRect(&box, &target, &box) || !SDL_IntersectRect(&box, &clip, &box))
        return true; // nothing of it shows
    // Steps of 16.16 fixed point from half a step in, as SDL's nearest stretch takes them.
    const Uint32 stepX = (static_cast<Uint32>(from->w) << 16) / static_cast<Uint32>(target.w);
    const Uint32 stepY = (static_cast<Uint32>(from->h) << 16) / static_cast<Uint32>(target.h);
    static std::vector<int> columns; // kept for its room
    columns.resize(static_cast<std::size_t>(box.w));
    for (int x = 0; x < box.w; ++x) {
        const Uint32 at = stepX / 2 + stepX * static_cast<Uint32>(box.x + x - target.x);
        columns[static_cast<std::size_t>(x)] = std::min(static_cast<int>(at >> 16), from->w - 1);
    }
    // The alpha (where the target has one) opaque, as a blit without blending leaves it.
    const Uint32 alpha = to->format->Amask;
    const int fromPitch = from->pitch / 4, toPitch = to->pitch / 4;
    const auto* source = static_cast<const Uint32*>(from->pixels);
    auto* pixels = static_cast<Uint32*>(to->pixels);
#ifdef VERDANIX_WIDE_SCALE
    // Where each group of eight pixels takes its eight source pixels from, and their order; the
    // groups go as far as every one of theirs lies within eight source pixels inside the row.
    static std::vector<int> firsts;           // kept for their room
    static std::vector<std::int32_t> lanes;
    int groups = 0;
    if (g_WideScale) {
        firsts.resize(static_cast<std::size_t>(box.w / 8));
        lanes.resize(static_cast<std::size_t>(box.w / 8) * 8);
        for (; groups < box.w / 8; ++groups) {
            const int* group = &columns[static_cast<std::size_t>(8 * groups)];
            const int first = *std::min_element(group, group + 8);
            if (*std::max_element(group, group + 8) - first > 7 || first + 8 > from->w)
                break;
            firsts[static_cast<std::size_t>(groups)] = first;
            for (int j = 0; j < 8; ++j)
                lanes[static_cast<std::size_t>(8 * groups + j)] = group[j] - first;
        }
    }
#endif
    int lastRow = -1;
    const Uint32* lastLine = nullptr;
    for (int y = 0; y < box.h; ++y) {
        const Uint32 at = stepY / 2 + stepY * static_cast<Uint32>(box.y + y - target.y);
        const int row = std::min(static_cast<int>(at >> 16), from->h - 1);
        Uint32* line = pixels + static_cast<std::ptrdiff_t>(box.y + y) * toPitch + box.x;
        const Uint32* in = source + static_cast<std::ptrdiff_t>(row) * fromPitch;
#ifdef VERDANIX_WIDE_SCALE
        if (g_WideScale) {
            if (row == lastRow) // the same source row again: a copy of the line above
                CopyRow8(lastLine, line, box.w);
            else if (groups > 0)
                ScaleRow8(in, line, columns.data(), box.w, firsts.data(), lanes.data(), groups, alpha);
            else
                for (int x = 0; x < box.w; ++x)
                    line[x] = in[columns[static_cast<std::size_t>(x)]] | alpha;
            lastRow = row;
            lastLine = line;
            continue;
        }
#endif
        if (row == lastRow) {
            // The same source row again: a copy of the line above.
            std::copy(lastLine, lastLine + box.w, line);
            continue;
        }
        for (int x = 0; x < box.w; ++x)
            line[x] = in[columns[static_cast<std::size_t>(x)]] | alpha;
        lastRow = row;
        lastLine = line;
    }
    return true;
}

SDL_Rect ScaledBox(const SDL_Rect& box, SIZE from, const SDL_Rect& target) {
    if (from.cx <= 0 || from.cy <= 0)
        return target;
    const auto scale = [](int v, int size, int to) { return static_cast<int>(static_cast<std::int64_t>(v) * to / size); };
    const int left = target.x + scale(box.x, from.cx, target.w) - 1;
    const int top = target.y + scale(box.y, from.cy, target.h) - 1;
    const int right = target.x + scale(box.x + box.w, from.cx, target.w) + 2;
    const int bottom = target.y + scale(box.y + box.h, from.cy, target.h) + 2;
    SDL_Rect scaled{left, top, right - left, bottom - top};
    if (!SDL_IntersectRect(&scaled, &target, &scaled))
        return SDL_Rect{target.x, target.y, 0, 0};
    return scaled;
}

void ApplyGammaRamp(SDL_Surface* surface) {
    if (!surface || IsGammaNeutral() || surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        return;
    BYTE ramp[3][256];
    for (int channel = 0; channel < 3; ++channel)
        for (int value = 0; value < 256; ++value)
            ramp[channel][value] = GammaCorrect(channel, static_cast<BYTE>(value));
    if (SDL_LockSurface(surface) != 0)
        return;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 p = row[x];
            const Uint32 r = ramp[0][(p >> 16) & 0xFF], g = ramp[1][(p >> 8) & 0xFF], b = ramp[2][p & 0xFF];
            row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
        }
    }
    SDL_UnlockSurface(surface);
}

void ApplyWindowGamma(SDL_Window* window) {
    if (!window)
        return;
    Uint16 ramp[3][256];
    for (int channel = 0; channel < 3; ++channel)
        for (int value = 0; value < 256; ++value)
            ramp[channel][value] = static_cast<Uint16>(GammaCorrect(channel, static_cast<BYTE>(value)) * 257);
    SDL_SetWindowGammaRamp(window, ramp[0], ramp[1], ramp[2]); // not every video driver has one
}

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
        DrawFrame(renderer.get(), size, surface.get());
        SDL_RenderFlush(renderer.get());
    }
    ApplyGammaRamp(surface.get());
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

namespace {

double ChannelLight(double value) {
    value /= 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(double r, double g, double b) {
    return 0.2126 * ChannelLight(r) + 0.7152 * ChannelLight(g) + 0.0722 * ChannelLight(b);
}

} // namespace

std::vector<TextContrast> MeasureTextContrast(const DrawList& list, SIZE size) {
    std::vector<TextContrast> results;
    if (size.cx <= 0 || size.cy <= 0 || size.cx > kMaxSide || size.cy > kMaxSide)
        return results;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_CreateRGBSurfaceWithFormat(0, size.cx, size.cy, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface)
        return results;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer)
        return results;
    CFramePainter painter(renderer.get(), surface.get());
    std::size_t drawn = 0;
    bool cleared = false;
    for (std::size_t i = 0; i < list.Items.size(); ++i) {
        const DrawItem& item = list.Items[i];
        if (item.Kind != DrawItemKind::Text || item.Text.empty() || !(item.Alpha > 0.0f))
            continue;
        painter.PaintItems(list, drawn, i, !cleared);
        cleared = true;
        drawn = i;
        SDL_RenderFlush(renderer.get());
        const double alpha = std::min(item.Alpha, 1.0f);
        std::vector<double> ratios;
        for (const RECT& line : painter.TextLineRects(item)) {
            for (LONG y = std::max<LONG>(line.top, 0); y < std::min<LONG>(line.bottom, size.cy); ++y) {
                const auto* row = static_cast<const Uint32*>(surface->pixels) + y * (surface->pitch / 4);
                for (LONG x = std::max<LONG>(line.left, 0); x < std::min<LONG>(line.right, size.cx); ++x) {
                    Uint8 r = 0, g = 0, b = 0;
                    SDL_GetRGB(row[x], surface->format, &r, &g, &b);
                    // The text as it shows at its fade over this pixel.
                    const double tr = RedOf(item.Color) * alpha + r * (1.0 - alpha);
                    const double tg = GreenOf(item.Color) * alpha + g * (1.0 - alpha);
                    const double tb = BlueOf(item.Color) * alpha + b * (1.0 - alpha);
                    const double a = Luminance(tr, tg, tb), c = Luminance(r, g, b);
                    ratios.push_back((std::max(a, c) + 0.05) / (std::min(a, c) + 0.05));
                }
            }
        }
        if (ratios.empty())
            continue;
        const std::size_t at = ratios.size() * 5 / 100;
        std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(at), ratios.end());
        results.push_back(TextContrast{i, ratios[at]});
    }
    return results;
}

std::vector<std::size_t> FindCutTexts(const DrawList& list) {
    std::vector<std::size_t> cut;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface)
        return cut;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer)
        return cut;
    CFramePainter painter(renderer.get());
    for (std::size_t i = 0; i < list.Items.size(); ++i) {
        const DrawItem& item = list.Items[i];
        if (item.Kind == DrawItemKind::Text && item.Alpha > 0.0f && painter.IsTextCut(item))
            cut.push_back(i);
    }
    return cut;
}

} // namespace platform::sdl
#endif
