#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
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

bool ScaleFrame(SDL_Renderer* renderer, SDL_Surface* to, const SDL_Rect& target, const SDL_Rect& clip) {
    const auto found = Painters().find(renderer);
    return found != Painters().end() && found->second && found->second->ScaleFrame(to, target, clip);
}

namespace {

// The mean of pixels by weights in 128ths that add up to 128, each channel rounded: two
// channels a sum, each below 32,768 (255 x 128 and the half for the rounding).
Uint32 MeanOf(const Uint32* const* pixels, const Uint8* weights, int count, std::ptrdiff_t at) {
    Uint32 even = 0x00400040u, odd = 0x00400040u;
    for (int k = 0; k < count; ++k) {
        const Uint32 p = pixels[k][at], w = weights[k];
        even += (p & 0x00FF00FFu) * w;
        odd += ((p >> 8) & 0x00FF00FFu) * w;
    }
    return ((even >> 7) & 0x00FF00FFu) | ((odd << 1) & 0xFF00FF00u);
}
Uint32 MeanAcross(const Uint32* pixels, const Uint8* weights, int count) {
    Uint32 even = 0x00400040u, odd = 0x00400040u;
    for (int k = 0; k < count; ++k) {
        const Uint32 p = pixels[k], w = weights[k];
        even += (p & 0x00FF00FFu) * w;
        odd += ((p >> 8) & 0x00FF00FFu) * w;
    }
    return ((even >> 7) & 0x00FF00FFu) | ((odd << 1) & 0xFF00FF00u);
}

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

// Rows summed down by their weights as MeanOf sums them, eight pixels a step: two rows' bytes
// side by side, each pair weighed and added into a 16-bit lane a channel (the weights below 128,
// as the signed bytes the multiply takes).
__attribute__((target("avx2"))) void SumRows8(const Uint32* const* rows, const Uint8* weights, int taps, Uint32* out,
                                              int count) {
    const __m256i half = _mm256_set1_epi16(64);
    int x = 0;
    if (taps == 2) {
        const __m256i pair = _mm256_set1_epi16(static_cast<short>(weights[0] | weights[1] << 8));
        const Uint32* first = rows[0];
        const Uint32* second = rows[1];
        for (; x + 8 <= count; x += 8) {
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + x));
            const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(second + x));
            const __m256i low = _mm256_add_epi16(half, _mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, b), pair));
            const __m256i high = _mm256_add_epi16(half, _mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, b), pair));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                                _mm256_packus_epi16(_mm256_srli_epi16(low, 7), _mm256_srli_epi16(high, 7)));
        }
    } else {
        for (; x + 8 <= count; x += 8) {
            __m256i low = half, high = half;
            for (int k = 0; k < taps; k += 2) {
                // An odd last row goes with itself, weighed 0 the second time.
                const bool paired = k + 1 < taps;
                const __m256i pair = _mm256_set1_epi16(static_cast<short>(weights[k] | (paired ? weights[k + 1] << 8 : 0)));
                const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[k] + x));
                const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[paired ? k + 1 : k] + x));
                low = _mm256_add_epi16(low, _mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, b), pair));
                high = _mm256_add_epi16(high, _mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, b), pair));
            }
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                                _mm256_packus_epi16(_mm256_srli_epi16(low, 7), _mm256_srli_epi16(high, 7)));
        }
    }
    for (; x < count; ++x)
        out[x] = MeanOf(rows, weights, taps, x);
}

// A row's groups of eight target pixels, each the mean across of its taps as MeanAcross takes
// it (see CFramePainter::ScaleRoom::MeanGroup): the eight source pixels of tap t from the group's
// first source pixel and t on, put in place by the group's lanes; two taps' bytes side by side,
// weighed and added as in SumRows8. A group writes eight pixels, of which the ones after its
// valid ones are written again by the next group (or one at a time).
__attribute__((target("avx2"))) void MeanRow8(const Uint32* in, Uint32* out, const CFramePainter::MeanGroup* groups,
                                              std::size_t count, const std::int32_t* lanes, const Uint8* weights,
                                              Uint32 alpha) {
    const __m256i half = _mm256_set1_epi16(64), opaque = _mm256_set1_epi32(static_cast<std::int32_t>(alpha));
    for (std::size_t g = 0; g < count; ++g) {
        const CFramePainter::MeanGroup& group = groups[g];
        const __m256i order = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes + 8 * g));
        const Uint32* window = in + group.First;
        const Uint8* weight = weights + group.Weights;
        __m256i low = half, high = half;
        for (int p = 0; p < group.Pairs; ++p, window += 2, weight += 64) {
            const __m256i a =
                _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(window)), order);
            const __m256i b =
                _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(window + 1)), order);
            low = _mm256_add_epi16(low, _mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, b),
                                                              _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weight))));
            high = _mm256_add_epi16(high, _mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, b),
                                                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weight + 32))));
        }
        const __m256i mean = _mm256_packus_epi16(_mm256_srli_epi16(low, 7), _mm256_srli_epi16(high, 7));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + group.Start), _mm256_or_si256(mean, opaque));
    }
}

bool g_WideScale = __builtin_cpu_supports("avx2");
#endif

} // namespace

bool UseWideScale(bool wide) {
#ifdef VERDANIX_WIDE_SCALE
    const bool was = g_WideScale;
    g_WideScale = wide && __builtin_cpu_supports("avx2");
    return was;
#else
    (void)wide;
    return false;
#endif
}

// Where the target pixels begin to begin + count of one side come from, the source's side from
// long and the target's to: the nearest pixel as SDL's stretch takes it (16.16 fixed-point steps
// from half a step in) where the target is as long or longer; else every source pixel the target
// pixel covers, weighed by how much of it it covers (the weights rounded as running sums, so that
// they add up to 128 and a plain colour stays exactly that colour).
void CFramePainter::MakeScaleTaps(int from, int to, int begin, int count, ScaleTaps& taps) {
    taps.First.resize(static_cast<std::size_t>(count));
    taps.Count.assign(static_cast<std::size_t>(count), 1);
    if (to >= from) {
        taps.Single = true;
        taps.Stride = 1;
        taps.Weights.assign(static_cast<std::size_t>(count), 128);
        const Uint32 step = (static_cast<Uint32>(from) << 16) / static_cast<Uint32>(to);
        for (int i = 0; i < count; ++i) {
            const Uint32 at = step / 2 + step * static_cast<Uint32>(begin + i);
            taps.First[static_cast<std::size_t>(i)] = std::min(static_cast<int>(at >> 16), from - 1);
        }
        return;
    }
    taps.Single = false;
    // A target pixel is from / to source pixels long: it meets at most one more than that.
    taps.Stride = (from + to - 1) / to + 1;
    taps.Weights.assign(static_cast<std::size_t>(count) * static_cast<std::size_t>(taps.Stride), 0);
    for (int i = 0; i < count; ++i) {
        // In to-ths of a source pixel: the target pixel covers [start, start + from), source pixel
        // j covers [j * to, (j + 1) * to).
        const std::int64_t start = std::int64_t{begin + i} * from, stop = start + from;
        Uint8* weights = &taps.Weights[static_cast<std::size_t>(i) * static_cast<std::size_t>(taps.Stride)];
        int first = -1, n = 0, before = 0;
        for (std::int64_t j = start / to; j <= (stop - 1) / to; ++j) {
            const std::int64_t reach = std::min<std::int64_t>((j + 1) * to, stop) - start;
            const int upTo = static_cast<int>((reach * 128 + from / 2) / from);
            const int weight = upTo - before;
            before = upTo;
            if (weight == 0 && n == 0)
                continue; // a sliver too thin to weigh: not read
            if (first < 0)
                first = static_cast<int>(j);
            weights[n++] = static_cast<Uint8>(weight);
        }
        while (n > 1 && weights[n - 1] == 0)
            --n;
        if (n == 1) {
            // Nearly all of one source pixel: the wide loops weigh by signed bytes, below 128, so
            // a 128th of the weight goes to its neighbour.
            weights[0] = 127;
            weights[1] = 1;
            n = 2;
            if (first + 1 >= from) {
                --first;
                std::swap(weights[0], weights[1]);
            }
        }
        taps.First[static_cast<std::size_t>(i)] = first;
        taps.Count[static_cast<std::size_t>(i)] = n;
    }
}

bool CFramePainter::ScaleFrame(SDL_Surface* to, const SDL_Rect& target, const SDL_Rect& clip) {
    SDL_Surface* from = m_Surface;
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
    if (target.w >= from->w && target.h >= from->h)
        ScaleNearest(from, to, target, box);
    else
        ScaleMeans(from, to, target, box);
    return true;
}

void CFramePainter::ScaleNearest(SDL_Surface* from, SDL_Surface* to, const SDL_Rect& target, const SDL_Rect& box) {
    // Steps of 16.16 fixed point from half a step in, as SDL's nearest stretch takes them.
    const Uint32 stepX = (static_cast<Uint32>(from->w) << 16) / static_cast<Uint32>(target.w);
    const Uint32 stepY = (static_cast<Uint32>(from->h) << 16) / static_cast<Uint32>(target.h);
    std::vector<int>& columns = m_Room.Columns;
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
    std::vector<int>& firsts = m_Room.Firsts;
    std::vector<std::int32_t>& lanes = m_Room.Lanes;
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
}

void CFramePainter::PlanMeans(int fromWidth, int fromHeight, const SDL_Rect& target, const SDL_Rect& box, bool wide) {
    ScaleRoom& room = m_Room;
    MakeScaleTaps(fromWidth, target.w, box.x - target.x, box.w, room.Across);
    MakeScaleTaps(fromHeight, target.h, box.y - target.y, box.h, room.Down);
    const ScaleTaps& across = room.Across;
    const auto at = [](int i, int stride = 1) { return static_cast<std::size_t>(i) * static_cast<std::size_t>(stride); };
    // The source columns the box reads: each row's are summed down first (into Summed), then
    // each target pixel is the mean across of those it covers.
    room.Begin = fromWidth;
    int end = 0;
    for (int x = 0; x < box.w; ++x) {
        room.Begin = std::min(room.Begin, across.First[at(x)]);
        end = std::max(end, across.First[at(x)] + across.Count[at(x)]);
    }
    room.Span = end - room.Begin;
    room.OneByOne = 0;
    room.Groups.clear();
    room.GroupLanes.clear();
    room.GroupWeights.clear();
    if (!wide || across.Single)
        return;
    // Eight target pixels a group, up to the first that takes a source pixel more than seven
    // after the group's first source pixel (or the eighth); its windows of eight source pixels
    // within the columns read, its eight pixels within the box.
    // Where a pixel's weights go among the unpacked bytes: pixels 0, 1, 4, 5, then 2, 3, 6, 7.
    constexpr int kPlace[8] = {0, 8, 32, 40, 16, 24, 48, 56};
    int& start = room.OneByOne;
    while (start + 8 <= box.w) {
        const int first = across.First[at(start)];
        int valid = 0, taps = 0;
        while (valid < 8 && across.First[at(start + valid)] - first <= 7) {
            taps = std::max(taps, across.Count[at(start + valid)]);
            ++valid;
        }
        const int pairs = (taps + 1) / 2;
        if (first - room.Begin + 2 * pairs + 8 > room.Span)
            break;
        room.Groups.push_back(MeanGroup{start, first - room.Begin, pairs, room.GroupWeights.size()});
        room.GroupWeights.resize(room.GroupWeights.size() + at(pairs, 64), 0);
        Uint8* weights = &room.GroupWeights[room.Groups.back().Weights];
        for (int j = 0; j < 8; ++j) {
            // Past the valid ones, pixels of no weight read the first source pixel.
            const int x = start + j;
            room.GroupLanes.push_back(j < valid ? across.First[at(x)] - first : 0);
            const int count = j < valid ? across.Count[at(x)] : 0;
            for (int t = 0; t < count; ++t)
                for (int c = 0; c < 4; ++c)
                    weights[at(t / 2, 64) + static_cast<std::size_t>(kPlace[j] + 2 * c + t % 2)] =
                        across.Weights[at(x, across.Stride) + static_cast<std::size_t>(t)];
        }
        start += valid;
    }
}

void CFramePainter::ScaleMeans(SDL_Surface* from, SDL_Surface* to, const SDL_Rect& target, const SDL_Rect& box) {
    ScaleRoom& room = m_Room;
    bool wide = false;
#ifdef VERDANIX_WIDE_SCALE
    wide = g_WideScale;
#endif
    // The plan is made again only for another shape (a whole frame's is the last one's).
    const std::array<int, 11> shape{from->w, from->h, target.x, target.y, target.w, target.h,
                                    box.x,   box.y,   box.w,    box.h,    wide ? 1 : 0};
    if (shape != room.Shape) {
        room.Shape = shape;
        PlanMeans(from->w, from->h, target, box, wide);
    }
    const ScaleTaps& across = room.Across;
    const ScaleTaps& down = room.Down;
    const auto at = [](int i, int stride = 1) { return static_cast<std::size_t>(i) * static_cast<std::size_t>(stride); };
    const int begin = room.Begin, span = room.Span, oneByOne = room.OneByOne;
    room.Summed.resize(at(span));
    room.RowPointers.resize(at(down.Stride));
    // The alpha (where the target has one) opaque, as a blit without blending leaves it.
    const Uint32 alpha = to->format->Amask;
    const std::ptrdiff_t fromPitch = from->pitch / 4, toPitch = to->pitch / 4;
    const auto* source = static_cast<const Uint32*>(from->pixels);
    auto* pixels = static_cast<Uint32*>(to->pixels);
    int lastFirst = -1;
    const Uint32* lastLine = nullptr;
    for (int y = 0; y < box.h; ++y) {
        const int first = down.First[at(y)], count = down.Count[at(y)];
        const Uint8* weights = &down.Weights[at(y, down.Stride)];
        Uint32* line = pixels + static_cast<std::ptrdiff_t>(box.y + y) * toPitch + box.x;
        if (down.Single && first == lastFirst) {
            // The same source row again (an enlargement down): a copy of the line above.
            std::copy(lastLine, lastLine + box.w, line);
            continue;
        }
        const Uint32* summed = source + first * fromPitch + begin;
        if (!down.Single) {
            for (int k = 0; k < count; ++k)
                room.RowPointers[at(k)] = source + (first + k) * fromPitch + begin;
#ifdef VERDANIX_WIDE_SCALE
            if (wide)
                SumRows8(room.RowPointers.data(), weights, count, room.Summed.data(), span);
            else
#endif
                for (int x = 0; x < span; ++x)
                    room.Summed[at(x)] = MeanOf(room.RowPointers.data(), weights, count, x);
            summed = room.Summed.data();
        }
#ifdef VERDANIX_WIDE_SCALE
        if (!room.Groups.empty())
            MeanRow8(summed, line, room.Groups.data(), room.Groups.size(), room.GroupLanes.data(), room.GroupWeights.data(),
                     alpha);
#endif
        for (int x = oneByOne; x < box.w; ++x)
            line[x] = MeanAcross(summed + (across.First[at(x)] - begin), &across.Weights[at(x, across.Stride)],
                                 across.Count[at(x)]) |
                      alpha;
        lastFirst = first;
        lastLine = line;
    }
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
