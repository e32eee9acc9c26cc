#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlTriangles.h"

#include <algorithm>
#include <cstdint>

namespace platform::sdl {

namespace {

// SDL's renderer takes a corner's coordinates as whole pixels (cut towards zero) and works in
// half pixels, so that the middle of a pixel is a whole number too.
constexpr std::int64_t kHalves = 2;

struct Corner {
    std::int64_t X;
    std::int64_t Y;
};

std::int64_t Cross(const Corner& a, const Corner& b, std::int64_t x, std::int64_t y) {
    return (b.X - a.X) * (y - a.Y) - (b.Y - a.Y) * (x - a.X);
}

// An edge on the triangle's top or left side owns the pixels whose middles lie on it.
bool IsTopLeft(const Corner& a, const Corner& b, bool clockwise) {
    if (clockwise)
        return (a.Y == b.Y && a.X < b.X) || b.Y < a.Y;
    return (a.Y == b.Y && b.X < a.X) || a.Y < b.Y;
}

// Rounded down and up, for a positive divisor.
std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
    const std::int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}
std::int64_t CeilDiv(std::int64_t n, std::int64_t d) { return -FloorDiv(-n, d); }

// One colour channel along a row: the weighted sum of the corners' values over the area, cut
// down to a whole number, kept as quotient and remainder and stepped a pixel at a time.
struct Channel {
    std::int64_t Step = 0;      // the sum's change from one pixel to the next
    std::int64_t StepWhole = 0; // Step over the area, rounded down, and what is left
    std::int64_t StepLeft = 0;
};

// A pixel of red, green and blue at bits 16, 8 and 0, with the surface's alpha bits set.
Uint32 Pack(std::int64_t r, std::int64_t g, std::int64_t b, Uint32 alpha) {
    return static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | static_cast<Uint32>(b) | alpha;
}

// A run of pixels whose colours step along the row: each channel's quotient and remainder
// advance by the step's, the remainder carrying into the quotient as it reaches the area. The
// remainders fit 32 bits for all but the largest triangles, which keeps the loop in registers.
template <typename Int>
void FillBlendedRun(Uint32* out, Uint32* end, const std::int64_t (&whole)[3], const std::int64_t (&rest)[3],
                    const Channel (&channels)[3], std::int64_t area, Uint32 alpha) {
    Uint32 r = static_cast<Uint32>(whole[0]), g = static_cast<Uint32>(whole[1]), b = static_cast<Uint32>(whole[2]);
    Int rr = static_cast<Int>(rest[0]), rg = static_cast<Int>(rest[1]), rb = static_cast<Int>(rest[2]);
    const Uint32 dr = static_cast<Uint32>(channels[0].StepWhole), dg = static_cast<Uint32>(channels[1].StepWhole),
                 db = static_cast<Uint32>(channels[2].StepWhole);
    const Int er = static_cast<Int>(channels[0].StepLeft), eg = static_cast<Int>(channels[1].StepLeft),
              eb = static_cast<Int>(channels[2].StepLeft), n = static_cast<Int>(area);
    for (; out != end; ++out) {
        *out = r << 16 | g << 8 | b | alpha;
        r += dr;
        g += dg;
        b += db;
        rr += er;
        rg += eg;
        rb += eb;
        if (rr >= n) {
            rr -= n;
            ++r;
        }
        if (rg >= n) {
            rg -= n;
            ++g;
        }
        if (rb >= n) {
            rb -= n;
            ++b;
        }
    }
}

void FillTriangle(Uint32* pixels, int pitch, const SDL_Rect& clip, Uint32 alpha, const Corner (&d)[3],
                  const SDL_Color (&c)[3]) {
    std::int64_t area = Cross(d[0], d[1], d[2].X, d[2].Y);
    if (area == 0)
        return;
    // The pixels the corners span, within the clip rectangle.
    const std::int64_t minX = std::min({d[0].X, d[1].X, d[2].X}), maxX = std::max({d[0].X, d[1].X, d[2].X});
    const std::int64_t minY = std::min({d[0].Y, d[1].Y, d[2].Y}), maxY = std::max({d[0].Y, d[1].Y, d[2].Y});
    const std::int64_t left = std::max<std::int64_t>(minX / kHalves, clip.x);
    const std::int64_t top = std::max<std::int64_t>(minY / kHalves, clip.y);
    const std::int64_t right = std::min<std::int64_t>(minX / kHalves + (maxX - minX) / kHalves, clip.x + clip.w);
    const std::int64_t bottom = std::min<std::int64_t>(minY / kHalves + (maxY - minY) / kHalves, clip.y + clip.h);
    if (left >= right || top >= bottom)
        return;
    const bool clockwise = area > 0;
    const std::int64_t sign = clockwise ? 1 : -1;
    area *= sign;
    // Edge k faces corner k: its value is the corner's weight, positive inside.
    const Corner* from[3] = {&d[1], &d[2], &d[0]};
    const Corner* to[3] = {&d[2], &d[0], &d[1]};
    std::int64_t stepX[3], stepY[3], rowStart[3], least[3];
    const std::int64_t startX = left * kHalves + 1, startY = top * kHalves + 1;
    for (int k = 0; k < 3; ++k) {
        stepX[k] = sign * (from[k]->Y - to[k]->Y) * kHalves;
        stepY[k] = sign * (to[k]->X - from[k]->X) * kHalves;
        rowStart[k] = sign * Cross(*from[k], *to[k], startX, startY);
        least[k] = IsTopLeft(*from[k], *to[k], clockwise) ? 0 : 1;
    }
    const bool uniform = c[0].r == c[1].r && c[1].r == c[2].r && c[0].g == c[1].g && c[1].g == c[2].g &&
                         c[0].b == c[1].b && c[1].b == c[2].b;
    Channel channels[3];
    const std::int64_t values[3][3] = {{c[0].r, c[1].r, c[2].r}, {c[0].g, c[1].g, c[2].g}, {c[0].b, c[1].b, c[2].b}};
    bool flatRows = true;
    for (int ch = 0; ch < 3; ++ch) {
        Channel& channel = channels[ch];
        for (int k = 0; k < 3; ++k)
            channel.Step += stepX[k] * values[ch][k];
        channel.StepWhole = FloorDiv(channel.Step, area);
        channel.StepLeft = channel.Step - channel.StepWhole * area;
        flatRows = flatRows && channel.Step == 0;
    }
    const Uint32 flat = Pack(c[0].r, c[0].g, c[0].b, alpha);
    // Remainders stay below the area; a step's remainder added to one stays below twice it.
    const bool narrow = area < (std::int64_t{1} << 30);
    const std::int64_t width = right - left;
    Uint32* row = pixels + top * pitch + left;
    for (std::int64_t y = top; y < bottom; ++y, row += pitch) {
        // The run of the row inside all three edges.
        std::int64_t first = 0, last = width - 1;
        for (int k = 0; k < 3; ++k) {
            const std::int64_t need = least[k] - rowStart[k]; // stepX[k] * x must reach this
            if (stepX[k] > 0)
                first = std::max(first, CeilDiv(need, stepX[k]));
            else if (stepX[k] < 0)
                last = std::min(last, FloorDiv(-need, -stepX[k]));
            else if (need > 0)
                last = -1;
        }
        if (first <= last) {
            Uint32* out = row + first;
            Uint32* const end = row + last + 1;
            if (uniform) {
                std::fill(out, end, flat);
            } else {
                std::int64_t whole[3], rest[3];
                for (int ch = 0; ch < 3; ++ch) {
                    std::int64_t sum = 0;
                    for (int k = 0; k < 3; ++k)
                        sum += (rowStart[k] + stepX[k] * first) * values[ch][k];
                    whole[ch] = sum / area;
                    rest[ch] = sum - whole[ch] * area;
                }
                if (flatRows)
                    std::fill(out, end, Pack(whole[0], whole[1], whole[2], alpha));
                else if (narrow)
                    FillBlendedRun<std::int32_t>(out, end, whole, rest, channels, area, alpha);
                else
                    FillBlendedRun<std::int64_t>(out, end, whole, rest, channels, area, alpha);
            }
        }
        for (int k = 0; k < 3; ++k)
            rowStart[k] += stepY[k];
    }
}

} // namespace

bool CanFillTriangles(const SDL_Surface* surface) {
    if (!surface || !surface->pixels || SDL_MUSTLOCK(surface) || !surface->format || surface->pitch % 4 != 0)
        return false;
    // Red, green and blue in the low three bytes, as in ARGB8888 and XRGB8888.
    const SDL_PixelFormat* f = surface->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u && f->Bmask == 0x000000FFu &&
           (f->Amask == 0 || f->Amask == 0xFF000000u);
}

void FillOpaqueTriangles(SDL_Surface* surface, const SDL_Rect& bounds, const DrawVertex* corners, std::size_t count) {
    if (!CanFillTriangles(surface))
        return;
    const Uint32 alpha = surface->format->Amask;
    SDL_Rect clip{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&clip, &bounds, &clip))
        return;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    for (std::size_t i = 0; i + 2 < count; i += 3) {
        const DrawVertex* v = corners + i;
        if (!IsDrawableTriangle(v))
            continue;
        Corner d[3];
        SDL_Color c[3];
        for (int k = 0; k < 3; ++k) {
            d[k] = Corner{static_cast<std::int64_t>(static_cast<int>(v[k].X)) * kHalves,
                          static_cast<std::int64_t>(static_cast<int>(v[k].Y)) * kHalves};
            c[k] = SDL_Color{RedOf(v[k].Color), GreenOf(v[k].Color), BlueOf(v[k].Color), 0xFF};
        }
        FillTriangle(pixels, pitch, clip, alpha, d, c);
    }
}

} // namespace platform::sdl
#endif
