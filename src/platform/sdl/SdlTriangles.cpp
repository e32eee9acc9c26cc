#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlTriangles.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/sdl/SdlBlend.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VERDANIX_WIDE_RUNS 1
#endif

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

// A positive divisor used for many rows: quotients rounded down and up. One division gives
// the quotient (cut towards zero) and the remainder, whose sign puts it right: measured, no
// slower than an estimate in floating point put right by steps, and a fraction of its instructions.
class CDivisor {
public:
    CDivisor() = default;
    explicit CDivisor(std::int64_t d) : m_D(d) {}
    std::int64_t Floor(std::int64_t n) const {
        const std::int64_t q = n / m_D, r = n % m_D;
        return q - (r < 0 ? 1 : 0);
    }
    std::int64_t Ceil(std::int64_t n) const { return -Floor(-n); }

private:
    std::int64_t m_D = 1;
};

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

#ifdef __SSE2__
// The same run four pixels at a time: lane j holds pixel j's quotients and remainders, and
// every lane steps by four pixels' worth, so each pixel gets the very value the loop above
// gives it. Remainders and areas below 2^30 keep the lanes' sums inside 32 bits. What does not
// change along a triangle's rows is worked out once for it.
class CBlendedRun4 {
public:
    // Left unset until Set, not cleared first: a triangle of one colour never needs it.
    CBlendedRun4() = default;
    void Set(const Channel (&channels)[3], std::int64_t area, Uint32 alpha) {
        for (int ch = 0; ch < 3; ++ch) {
            // Pixel j's offset from the run's first: j steps, the remainders carried.
            std::int32_t laneWhole[4], laneLeft[4];
            std::int64_t w = 0, r = 0;
            for (int j = 0; j < 4; ++j) {
                laneWhole[j] = static_cast<std::int32_t>(w);
                laneLeft[j] = static_cast<std::int32_t>(r);
                w += channels[ch].StepWhole;
                r += channels[ch].StepLeft;
                if (r >= area) {
                    r -= area;
                    ++w;
                }
            }
            m_LaneWhole[ch] = _mm_setr_epi32(laneWhole[0], laneWhole[1], laneWhole[2], laneWhole[3]);
            m_LaneLeft[ch] = _mm_setr_epi32(laneLeft[0], laneLeft[1], laneLeft[2], laneLeft[3]);
            // Four pixels' step: the four steps above.
            m_StepWhole[ch] = _mm_set1_epi32(static_cast<std::int32_t>(w));
            m_StepLeft[ch] = _mm_set1_epi32(static_cast<std::int32_t>(r));
        }
        m_Area = _mm_set1_epi32(static_cast<std::int32_t>(area));
        m_Below = _mm_set1_epi32(static_cast<std::int32_t>(area - 1));
        m_Opaque = _mm_set1_epi32(static_cast<std::int32_t>(alpha));
    }

    void Fill(Uint32* out, Uint32* end, const std::int64_t (&whole)[3], const std::int64_t (&rest)[3]) const {
        __m128i value[3], left[3];
        for (int ch = 0; ch < 3; ++ch) {
            value[ch] = _mm_add_epi32(_mm_set1_epi32(static_cast<std::int32_t>(whole[ch])), m_LaneWhole[ch]);
            left[ch] = _mm_add_epi32(_mm_set1_epi32(static_cast<std::int32_t>(rest[ch])), m_LaneLeft[ch]);
            Carry(value[ch], left[ch]);
        }
        auto pack = [&] {
            return _mm_or_si128(_mm_or_si128(_mm_slli_epi32(value[0], 16), _mm_slli_epi32(value[1], 8)),
                                _mm_or_si128(value[2], m_Opaque));
        };
        for (; end - out >= 4; out += 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), pack());
            for (int ch = 0; ch < 3; ++ch) {
                value[ch] = _mm_add_epi32(value[ch], m_StepWhole[ch]);
                left[ch] = _mm_add_epi32(left[ch], m_StepLeft[ch]);
                Carry(value[ch], left[ch]);
            }
        }
        if (out != end) {
            alignas(16) Uint32 tail[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(tail), pack());
            std::copy(tail, tail + (end - out), out);
        }
    }

private:
    // A remainder that reached the area goes into its quotient.
    void Carry(__m128i& value, __m128i& left) const {
        const __m128i carry = _mm_cmpgt_epi32(left, m_Below); // all ones where the area is reached
        left = _mm_sub_epi32(left, _mm_and_si128(carry, m_Area));
        value = _mm_sub_epi32(value, carry);
    }

    __m128i m_LaneWhole[3], m_LaneLeft[3], m_StepWhole[3], m_StepLeft[3];
    __m128i m_Area, m_Below, m_Opaque;
};
#endif

#ifdef VERDANIX_WIDE_RUNS
// The same run eight pixels at a time, on processors that have the wide registers: what does not
// change along a triangle's rows, lane j at pixel j's offset from the run's first.
// The pixels are stepped whole: red, green and blue stay within a byte inside the triangle, so the
// pixel is their weighted sum and moves by theirs (a channel's carry adds its unit).
struct BlendedRun8 {
    alignas(32) Uint32 LanePixels[8]; // the channels' offsets together, as a pixel's sum
    alignas(32) std::int32_t LaneLeft[3][8];
    Uint32 StepPixels; // eight pixels' step, the channels together
    std::int32_t StepLeft[3];
    std::int32_t Area;
    Uint32 Alpha;

    // Left unset until Set, not cleared first: a triangle of one colour never needs it.
    void Set(const Channel (&channels)[3], std::int64_t area, Uint32 alpha) {
        Area = static_cast<std::int32_t>(area);
        Alpha = alpha;
        constexpr Uint32 kUnits[3] = {1u << 16, 1u << 8, 1u};
        StepPixels = 0;
        std::fill(LanePixels, LanePixels + 8, 0u);
        for (int ch = 0; ch < 3; ++ch) {
            std::int64_t w = 0, r = 0;
            for (int j = 0; j < 8; ++j) {
                LanePixels[j] += static_cast<Uint32>(w) * kUnits[ch]; // as the pixel wraps, so does this
                LaneLeft[ch][j] = static_cast<std::int32_t>(r);
                w += channels[ch].StepWhole;
                r += channels[ch].StepLeft;
                if (r >= area) {
                    r -= area;
                    ++w;
                }
            }
            StepPixels += static_cast<Uint32>(w) * kUnits[ch];
            StepLeft[ch] = static_cast<std::int32_t>(r);
        }
    }
};

__attribute__((target("avx2"))) void FillBlendedRun8(const BlendedRun8& run, Uint32* out, Uint32* end,
                                                     const std::int64_t (&whole)[3], const std::int64_t (&rest)[3]) {
    // (No lambdas here: they would not have the wide registers.)
    const __m256i area = _mm256_set1_epi32(run.Area), below = _mm256_set1_epi32(run.Area - 1);
    const __m256i units[3] = {_mm256_set1_epi32(1 << 16), _mm256_set1_epi32(1 << 8), _mm256_set1_epi32(1)};
    const Uint32 first = run.Alpha + (static_cast<Uint32>(whole[0]) << 16) + (static_cast<Uint32>(whole[1]) << 8) +
                         static_cast<Uint32>(whole[2]);
    __m256i pixels = _mm256_add_epi32(_mm256_set1_epi32(static_cast<std::int32_t>(first)),
                                      _mm256_load_si256(reinterpret_cast<const __m256i*>(run.LanePixels)));
    const __m256i step = _mm256_set1_epi32(static_cast<std::int32_t>(run.StepPixels));
    __m256i left[3], stepLeft[3];
    for (int ch = 0; ch < 3; ++ch) {
        left[ch] = _mm256_add_epi32(_mm256_set1_epi32(static_cast<std::int32_t>(rest[ch])),
                                    _mm256_load_si256(reinterpret_cast<const __m256i*>(run.LaneLeft[ch])));
        stepLeft[ch] = _mm256_set1_epi32(run.StepLeft[ch]);
    }
    for (;;) {
        // A remainder that reached the area goes into its channel.
        __m256i carries = _mm256_setzero_si256();
        for (int ch = 0; ch < 3; ++ch) {
            const __m256i reached = _mm256_cmpgt_epi32(left[ch], below);
            left[ch] = _mm256_sub_epi32(left[ch], _mm256_and_si256(reached, area));
            carries = _mm256_or_si256(carries, _mm256_and_si256(reached, units[ch]));
        }
        pixels = _mm256_add_epi32(pixels, carries);
        if (end - out < 8) {
            // The last pixels by one store of the lanes that fall inside the run.
            const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
            const __m256i inside = _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<std::int32_t>(end - out)), lanes);
            _mm256_maskstore_epi32(reinterpret_cast<int*>(out), inside, pixels);
            return;
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), pixels);
        out += 8;
        pixels = _mm256_add_epi32(pixels, step);
        for (int ch = 0; ch < 3; ++ch)
            left[ch] = _mm256_add_epi32(left[ch], stepLeft[ch]);
    }
}

bool g_WideRuns = __builtin_cpu_supports("avx2");
#endif

// A run of one colour, four pixels a store where it can; the last pixels of a run of four or
// more by one more store of four that ends with the run (over pixels of the same colour), and
// a short run's by two stores of two that meet or overlap.
void FillRun(Uint32* out, Uint32* end, Uint32 colour) {
#ifdef __SSE2__
    const std::ptrdiff_t count = end - out;
    const __m128i four = _mm_set1_epi32(static_cast<std::int32_t>(colour));
    if (count >= 4) {
        for (; end - out >= 16; out += 16) { // a sky's long rows: four stores a turn of the loop
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), four);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), four);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), four);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 12), four);
        }
        for (; end - out >= 4; out += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), four);
        if (out != end)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(end - 4), four);
        return;
    }
    if (count >= 2) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), four);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(end - 2), four);
        return;
    }
#endif
    for (; out != end; ++out)
        *out = colour;
}

// What FillTriangle does with a triangle's runs: fills them (Opaque for FillOpaqueTriangles, the
// frame's bulk; Fill for FillBlendedTriangles' own uses) or blends them over the pixels. Opaque and
// Fill are the same; they are made apart so that the opaque fill is compiled for its one caller
// alone (which measurably saves it instructions), and the blend is a way of its own so that the
// fill's rows pay nothing for it.
enum class FillWay { Opaque, Fill, Blend };

// Fills the triangle of the corners (in half pixels) in their colours, the alpha bits set, inside
// the clip rectangle. Blending, each run is filled into room for a row (scratch) and blended over
// the pixels there instead, the alpha bits its alpha.
template <FillWay Way>
void FillTriangle(Uint32* pixels, int pitch, const SDL_Rect& clip, Uint32 alpha, const Corner (&d)[3],
                  const SDL_Color (&c)[3], Uint32* scratch = nullptr) {
    constexpr bool Blended = Way == FillWay::Blend;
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
    // (A triangle of one colour divides nothing by its area.)
    const CDivisor byArea = uniform ? CDivisor() : CDivisor(area);
    Channel channels[3];
    std::int64_t values[3][3]; // set unless the triangle is of one colour
    if (!uniform)
        for (int k = 0; k < 3; ++k) {
            values[0][k] = c[k].r;
            values[1][k] = c[k].g;
            values[2][k] = c[k].b;
        }
    bool flatRows = true;
    for (int ch = 0; ch < 3 && !uniform; ++ch) {
        Channel& channel = channels[ch];
        for (int k = 0; k < 3; ++k)
            channel.Step += stepX[k] * values[ch][k];
        channel.StepWhole = byArea.Floor(channel.Step);
        channel.StepLeft = channel.Step - channel.StepWhole * area;
        flatRows = flatRows && channel.Step == 0;
    }
    const Uint32 flat = Pack(c[0].r, c[0].g, c[0].b, alpha);
    // Remainders stay below the area; a step's remainder added to one stays below twice it.
    const bool narrow = area < (std::int64_t{1} << 30);
    const std::int64_t width = right - left;
    // Each edge's end of the run, stepped from row to row: for an edge that bounds the run on the
    // left, the least x with stepX * x reaching the need (need = q * s - r), on the right the most
    // (-need = q * s + r), 0 <= r < s; the row's step moves the need by whole and partial s.
    struct EdgeWalk {
        std::int64_t Q, R, S, StepQ, StepR;
        int Side; // 1 bounds the run's start, -1 its end, 0 neither (a level edge)
        CDivisor Across; // by S
    };
    EdgeWalk walks[3];
    // The walk's end and remainder at a row.
    auto startWalk = [&](int k, std::int64_t y) {
        EdgeWalk& w = walks[k];
        const std::int64_t need = least[k] - (rowStart[k] + stepY[k] * (y - top));
        if (w.Side > 0) {
            w.Q = w.Across.Ceil(need);
            w.R = w.Q * w.S - need;
        } else {
            w.Q = w.Across.Floor(-need);
            w.R = -need - w.Q * w.S;
        }
    };
    // A walk's steps, made for the edges whose rows are filled.
    auto setWalk = [&](int k) {
        EdgeWalk& w = walks[k];
        w.Q = w.R = w.StepQ = w.StepR = 0;
        w.S = 1;
        w.Side = 0;
        if (stepX[k] == 0)
            return;
        w.S = std::abs(stepX[k]);
        // The need falls by stepY a row: on the left q * s - r falls by it, on the right q * s + r
        // (of -need) rises by it.
        w.Across = CDivisor(w.S);
        w.StepQ = w.Across.Floor(stepY[k]);
        w.StepR = stepY[k] - w.StepQ * w.S;
        w.Side = stepX[k] > 0 ? 1 : -1;
    };
    // Corners are on whole pixels and the rows' middles between them, so no row passes through a
    // corner: the rows above the middle corner lie between the two edges from the top corner, those
    // below it between the two edges to the bottom corner, and the third edge holds for them all.
    int high = 0, low = 0;
    for (int k = 1; k < 3; ++k) {
        high = d[k].Y < d[high].Y ? k : high;
        low = d[k].Y >= d[low].Y ? k : low;
    }
    if (high == low)
        return; // no area
    const int middle = 3 - high - low;
    // Edge k faces corner k: the long edge faces the middle corner, the upper the bottom one.
    const int longEdge = middle, upperEdge = low, lowerEdge = high;
    const std::int64_t middleRow = std::clamp<std::int64_t>(d[middle].Y / kHalves, top, bottom);
    // Each channel's weighted sum at the row's left edge, and its change from row to row.
    std::int64_t rowSums[3] = {0, 0, 0}, rowSteps[3] = {0, 0, 0};
    for (int ch = 0; ch < 3 && !uniform; ++ch)
        for (int k = 0; k < 3; ++k) {
            rowSums[ch] += rowStart[k] * values[ch][k];
            rowSteps[ch] += stepY[k] * values[ch][k];
        }
    // Blended runs eight pixels a step where the processor has the wide registers.
#ifdef VERDANIX_WIDE_RUNS
    BlendedRun8 run8;
    const bool wide = narrow && !uniform && !flatRows && g_WideRuns;
    if (wide)
        run8.Set(channels, area, alpha);
#else
    [[maybe_unused]] constexpr bool wide = false;
#endif
#ifdef __SSE2__
    CBlendedRun4 run4;
    if (narrow && !uniform && !flatRows && !wide)
        run4.Set(channels, area, alpha);
#endif
    // The rows from y0 to y1 between two edges, one bounding their runs' starts and one their ends.
    auto fillRows = [&](std::int64_t y0, std::int64_t y1, int e0, int e1) {
        if (y0 >= y1)
            return;
        EdgeWalk& startWalked = walks[walks[e0].Side > 0 ? e0 : e1];
        EdgeWalk& stopWalked = walks[walks[e0].Side > 0 ? e1 : e0];
        // The walks and what every row reads, in locals of the rows' own: the pixels are written
        // through a pointer that could reach anything captured here, which would then be read
        // again from memory at every row. The walks are handed back at the end.
        EdgeWalk start = startWalked, stop = stopWalked;
        const std::int64_t lastColumn = width - 1;
        const std::ptrdiff_t rowPitch = pitch;
        Uint32* row = pixels + y0 * rowPitch + left;
        // A row's ends from the walks, which step on to the next row; the carries without
        // branches, as such remainders would keep mispredicting them.
        auto nextRow = [&](std::int64_t& first, std::int64_t& last, std::int64_t& edge) {
            start.R += start.StepR;
            const std::int64_t startCarry = start.R >= start.S ? 1 : 0;
            start.R -= start.S & -startCarry;
            stop.R += stop.StepR;
            const std::int64_t stopCarry = stop.R >= stop.S ? 1 : 0;
            stop.R -= stop.S & -stopCarry;
            edge = start.Q;
            first = std::max<std::int64_t>(0, edge);
            last = std::min(lastColumn, stop.Q);
            start.Q -= start.StepQ + startCarry;
            stop.Q += stop.StepQ + stopCarry;
            return startCarry;
        };
        if (uniform) {
            const Uint32 colour = flat;
            for (std::int64_t y = y0; y < y1; ++y, row += rowPitch) {
                std::int64_t first = 0, last = 0, edge = 0;
                nextRow(first, last, edge);
                if (first > last)
                    continue;
                if constexpr (Blended) {
                    const int count = static_cast<int>(last - first + 1);
                    FillRun(scratch, scratch + count, colour);
                    BlendRowKeptSize(scratch, row + first, count, false);
                } else {
                    FillRun(row + first, row + last + 1, colour);
                }
            }
        } else {
            // Each channel's sum at the start edge's end, as quotient and remainder by the area,
            // stepped as the edge moves by its whole step, or one more.
            std::int64_t whole[3], rest[3], stepWhole[2][3], stepRest[2][3];
            for (int ch = 0; ch < 3; ++ch) {
                const std::int64_t sum = rowSums[ch] + rowSteps[ch] * (y0 - top) + channels[ch].Step * start.Q;
                whole[ch] = byArea.Floor(sum);
                rest[ch] = sum - whole[ch] * area;
                const std::int64_t step = rowSteps[ch] - channels[ch].Step * start.StepQ;
                stepWhole[0][ch] = byArea.Floor(step);
                stepRest[0][ch] = step - stepWhole[0][ch] * area;
                // One more pixel along: less one pixel's step.
                stepWhole[1][ch] = stepWhole[0][ch] - channels[ch].StepWhole;
                stepRest[1][ch] = stepRest[0][ch] - channels[ch].StepLeft;
                if (stepRest[1][ch] < 0) {
                    stepRest[1][ch] += area;
                    --stepWhole[1][ch];
                }
            }
            const std::int64_t rowArea = area;
            for (std::int64_t y = y0; y < y1; ++y, row += rowPitch) {
                std::int64_t first = 0, last = 0, edge = 0;
                const std::int64_t startCarry = nextRow(first, last, edge);
                if (first <= last) {
                    Uint32* const into = row + first;
                    Uint32* const out = Blended ? scratch : into;
                    Uint32* const end = out + (last - first + 1);
                    std::int64_t runWhole[3] = {whole[0], whole[1], whole[2]}, runRest[3] = {rest[0], rest[1], rest[2]};
                    if (first != edge) // the run starts at the clip rectangle's left side
                        for (int ch = 0; ch < 3; ++ch) {
                            const std::int64_t sum = rowSums[ch] + rowSteps[ch] * (y - top) + channels[ch].Step * first;
                            runWhole[ch] = byArea.Floor(sum);
                            runRest[ch] = sum - runWhole[ch] * rowArea;
                        }
                    if (flatRows)
                        FillRun(out, end, Pack(runWhole[0], runWhole[1], runWhole[2], alpha));
#ifdef VERDANIX_WIDE_RUNS
                    else if (wide)
                        FillBlendedRun8(run8, out, end, runWhole, runRest);
#endif
                    else if (narrow)
#ifdef __SSE2__
                        run4.Fill(out, end, runWhole, runRest);
#else
                        FillBlendedRun<std::int32_t>(out, end, runWhole, runRest, channels, rowArea, alpha);
#endif
                    else
                        FillBlendedRun<std::int64_t>(out, end, runWhole, runRest, channels, rowArea, alpha);
                    if constexpr (Blended)
                        BlendRowKeptSize(scratch, into, static_cast<int>(end - out), false);
                }
                for (int ch = 0; ch < 3; ++ch) {
                    whole[ch] += stepWhole[startCarry][ch];
                    rest[ch] += stepRest[startCarry][ch];
                    const std::int64_t over = rest[ch] >= rowArea ? 1 : 0;
                    whole[ch] += over;
                    rest[ch] -= rowArea & -over;
                }
            }
        }
        startWalked.Q = start.Q;
        startWalked.R = start.R;
        stopWalked.Q = stop.Q;
        stopWalked.R = stop.R;
    };
    setWalk(longEdge);
    startWalk(longEdge, top);
    if (top < middleRow) {
        setWalk(upperEdge);
        startWalk(upperEdge, top);
        fillRows(top, middleRow, longEdge, upperEdge);
    }
    if (middleRow < bottom) {
        setWalk(lowerEdge);
        startWalk(lowerEdge, middleRow);
        fillRows(middleRow, bottom, longEdge, lowerEdge);
    }
}

} // namespace

bool UseWideRuns(bool wide) {
#ifdef VERDANIX_WIDE_RUNS
    const bool was = g_WideRuns;
    g_WideRuns = wide && __builtin_cpu_supports("avx2");
    return was;
#else
    (void)wide;
    return false;
#endif
}

bool CanFillTriangles(const SDL_Surface* surface) {
    if (!surface || !surface->pixels || SDL_MUSTLOCK(surface) || !surface->format || surface->pitch % 4 != 0)
        return false;
    // Red, green and blue in the low three bytes, as in ARGB8888 and XRGB8888.
    const SDL_PixelFormat* f = surface->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u && f->Bmask == 0x000000FFu &&
           (f->Amask == 0 || f->Amask == 0xFF000000u);
}

namespace {

// Calls fill(d, c, v) for each triangle of the corners that may show inside the clip rectangle:
// its corners in half pixels, their colours (the alpha left to the caller) and the corners.
template <typename Fill>
void ForEachTriangle(const SDL_Rect& clip, const DrawVertex* corners, std::size_t count, Fill&& fill) {
    // Triangles wholly beside the clip rectangle are passed over before anything else (a value
    // that is not a number fails every comparison and goes on to the full check).
    const float clipLeft = static_cast<float>(clip.x) - 1.0f, clipRight = static_cast<float>(clip.x + clip.w) + 1.0f;
    const float clipTop = static_cast<float>(clip.y) - 1.0f, clipBottom = static_cast<float>(clip.y + clip.h) + 1.0f;
    for (std::size_t i = 0; i + 2 < count; i += 3) {
        const DrawVertex* v = corners + i;
        if ((v[0].X < clipLeft && v[1].X < clipLeft && v[2].X < clipLeft) ||
            (v[0].X > clipRight && v[1].X > clipRight && v[2].X > clipRight) ||
            (v[0].Y < clipTop && v[1].Y < clipTop && v[2].Y < clipTop) ||
            (v[0].Y > clipBottom && v[1].Y > clipBottom && v[2].Y > clipBottom))
            continue;
        if (!IsDrawableTriangle(v))
            continue;
        Corner d[3];
        SDL_Color c[3];
        for (int k = 0; k < 3; ++k) {
            d[k] = Corner{static_cast<std::int64_t>(static_cast<int>(v[k].X)) * kHalves,
                          static_cast<std::int64_t>(static_cast<int>(v[k].Y)) * kHalves};
            c[k] = SDL_Color{RedOf(v[k].Color), GreenOf(v[k].Color), BlueOf(v[k].Color), 0xFF};
        }
        fill(d, c, v);
    }
}

// The surface's pixels inside the bounds, as a clip rectangle; false when none are.
bool SurfaceClip(SDL_Surface* surface, const SDL_Rect& bounds, SDL_Rect& clip) {
    if (!CanFillTriangles(surface))
        return false;
    clip = SDL_Rect{0, 0, surface->w, surface->h};
    return SDL_IntersectRect(&clip, &bounds, &clip) == SDL_TRUE;
}

// A triangle whose corners' alphas differ blended over the pixels inside the clip rectangle, as the
// renderer does it: the triangle's colours and alphas drawn in a picture of its box (the pixels
// it leaves out clear), then the picture blended over the surface. The colours and the alphas are
// each filled as the colours of an opaque triangle are (the alpha in the blue channel of its own).
void BlendShadedTriangle(Uint32* pixels, int pitch, const SDL_Rect& clip, const Corner (&d)[3], const SDL_Color (&c)[3],
                         const Uint8 (&alphas)[3], std::vector<Uint32>& room) {
    // The box as FillTriangle takes it.
    const std::int64_t minX = std::min({d[0].X, d[1].X, d[2].X}), maxX = std::max({d[0].X, d[1].X, d[2].X});
    const std::int64_t minY = std::min({d[0].Y, d[1].Y, d[2].Y}), maxY = std::max({d[0].Y, d[1].Y, d[2].Y});
    const std::int64_t left = std::max<std::int64_t>(minX / kHalves, clip.x);
    const std::int64_t top = std::max<std::int64_t>(minY / kHalves, clip.y);
    const std::int64_t right = std::min<std::int64_t>(minX / kHalves + (maxX - minX) / kHalves, clip.x + clip.w);
    const std::int64_t bottom = std::min<std::int64_t>(minY / kHalves + (maxY - minY) / kHalves, clip.y + clip.h);
    if (left >= right || top >= bottom)
        return;
    const int width = static_cast<int>(right - left), height = static_cast<int>(bottom - top);
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    room.assign(2 * size, 0);
    Uint32* colours = room.data();
    Uint32* shares = colours + size;
    // Moved by whole pixels to the box's corner: the same pixels, the same sums.
    Corner moved[3];
    SDL_Color shade[3];
    for (int k = 0; k < 3; ++k) {
        moved[k] = Corner{d[k].X - left * kHalves, d[k].Y - top * kHalves};
        shade[k] = SDL_Color{0, 0, alphas[k], 0xFF};
    }
    const SDL_Rect box{0, 0, width, height};
    FillTriangle<FillWay::Fill>(colours, width, box, 0, moved, c);
    FillTriangle<FillWay::Fill>(shares, width, box, 0, moved, shade);
    for (int y = 0; y < height; ++y) {
        Uint32* row = colours + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        const Uint32* share = shares + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x)
            row[x] |= share[x] << 24;
        BlendRowKeptSize(row, pixels + (top + y) * pitch + left, width, false);
    }
}

} // namespace

void FillOpaqueTriangles(SDL_Surface* surface, const SDL_Rect& bounds, const DrawVertex* corners, std::size_t count) {
    SDL_Rect clip{};
    if (!SurfaceClip(surface, bounds, clip))
        return;
    const Uint32 alpha = surface->format->Amask;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    ForEachTriangle(clip, corners, count, [&](const Corner (&d)[3], const SDL_Color (&c)[3], const DrawVertex*) {
        FillTriangle<FillWay::Opaque>(pixels, pitch, clip, alpha, d, c);
    });
}

void FillBlendedTriangles(SDL_Surface* surface, const SDL_Rect& bounds, const DrawVertex* corners, std::size_t count,
                          Uint8 alpha) {
    SDL_Rect clip{};
    if (!SurfaceClip(surface, bounds, clip))
        return;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    std::vector<Uint32> scratch(static_cast<std::size_t>(clip.w)), room;
    ForEachTriangle(clip, corners, count, [&](const Corner (&d)[3], const SDL_Color (&c)[3], const DrawVertex* v) {
        const Uint8 alphas[3] = {CornerAlpha(v[0].Color, alpha), CornerAlpha(v[1].Color, alpha), CornerAlpha(v[2].Color, alpha)};
        if (alphas[0] != alphas[1] || alphas[1] != alphas[2])
            BlendShadedTriangle(pixels, pitch, clip, d, c, alphas, room);
        else if (alphas[0] == 0xFF) // the blend leaves the colour, its alpha opaque
            FillTriangle<FillWay::Fill>(pixels, pitch, clip, 0xFF000000u, d, c);
        else if (alphas[0] != 0) // (nothing of it shows at 0)
            FillTriangle<FillWay::Blend>(pixels, pitch, clip, Uint32{alphas[0]} << 24, d, c, scratch.data());
    });
}

namespace {

// The corners' whole pixels, as FillOpaqueTriangles takes them.
void TrianglePixels(const DrawVertex* t, int (&xs)[3], int (&ys)[3]) {
    for (int k = 0; k < 3; ++k) {
        xs[k] = static_cast<int>(t[k].X);
        ys[k] = static_cast<int>(t[k].Y);
    }
}

// Which corner of the rectangle [x0, x1] x [y0, y1] each of the triangle's corners is (bit 0 the
// right side, bit 1 the bottom), and so the one corner it leaves out; -1 when its corners are not
// three different corners of the rectangle.
int LeftOutCorner(const int (&xs)[3], const int (&ys)[3], int x0, int x1, int y0, int y1) {
    int seen = 0;
    for (int k = 0; k < 3; ++k) {
        if ((xs[k] != x0 && xs[k] != x1) || (ys[k] != y0 && ys[k] != y1))
            return -1;
        seen |= 1 << ((xs[k] == x1 ? 1 : 0) | (ys[k] == y1 ? 2 : 0));
    }
    switch (seen) {
    case 0xE: return 0;
    case 0xD: return 1;
    case 0xB: return 2;
    case 0x7: return 3;
    default: return -1;
    }
}

bool SameTriangle(const DrawVertex* a, const DrawVertex* b) { return std::memcmp(a, b, 3 * sizeof(DrawVertex)) == 0; }

std::uint64_t TriangleHash(const DrawVertex* t) {
    static_assert(sizeof(DrawVertex) * 3 == 6 * sizeof(std::uint64_t));
    std::uint64_t words[6];
    std::memcpy(words, t, sizeof(words));
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (const std::uint64_t w : words) {
        h ^= w;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    return h | 1; // never 0, which marks an empty slot
}

// The triangles of a run by their hashes: whether a triangle is among them, give or take the
// rare other triangle of the same hash.
class CTriangleSet {
public:
    explicit CTriangleSet(const std::vector<DrawVertex>& corners) {
        std::size_t size = 16;
        while (size < corners.size())
            size <<= 1; // about two slots a triangle
        m_Slots.assign(size, 0);
        m_Mask = size - 1;
        for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
            const std::uint64_t h = TriangleHash(&corners[i]);
            std::size_t at = h & m_Mask;
            while (m_Slots[at] != 0 && m_Slots[at] != h)
                at = (at + 1) & m_Mask;
            m_Slots[at] = h;
        }
    }
    bool Has(const DrawVertex* t) const {
        const std::uint64_t h = TriangleHash(t);
        for (std::size_t at = h & m_Mask; m_Slots[at] != 0; at = (at + 1) & m_Mask)
            if (m_Slots[at] == h)
                return true;
        return false;
    }

private:
    std::vector<std::uint64_t> m_Slots;
    std::size_t m_Mask = 0;
};

} // namespace

bool TrianglesCoverRect(const DrawVertex* corners, std::size_t count, const SDL_Rect& rect) {
    if (rect.w <= 0 || rect.h <= 0)
        return true;
    constexpr std::size_t kMostBands = 8;
    std::pair<int, int> bands[kMostBands];
    std::size_t found = 0;
    for (std::size_t i = 0; i + 5 < count && found < kMostBands; i += 6) {
        const DrawVertex* t = corners + i;
        if (!IsDrawableTriangle(t) || !IsDrawableTriangle(t + 3) || !IsOpaqueTriangle(t) || !IsOpaqueTriangle(t + 3))
            break;
        int xs[2][3], ys[2][3];
        TrianglePixels(t, xs[0], ys[0]);
        TrianglePixels(t + 3, xs[1], ys[1]);
        const int x0 = std::min({xs[0][0], xs[0][1], xs[0][2], xs[1][0], xs[1][1], xs[1][2]});
        const int x1 = std::max({xs[0][0], xs[0][1], xs[0][2], xs[1][0], xs[1][1], xs[1][2]});
        const int y0 = std::min({ys[0][0], ys[0][1], ys[0][2], ys[1][0], ys[1][1], ys[1][2]});
        const int y1 = std::max({ys[0][0], ys[0][1], ys[0][2], ys[1][0], ys[1][1], ys[1][2]});
        // Two halves of the rectangle cut along a diagonal: each leaves out one corner, and the
        // two left out are opposite (the pixels on the diagonal belong to one of them).
        const int first = LeftOutCorner(xs[0], ys[0], x0, x1, y0, y1);
        const int second = LeftOutCorner(xs[1], ys[1], x0, x1, y0, y1);
        if (x0 == x1 || y0 == y1 || first < 0 || second < 0 || (first ^ second) != 3 || x0 > rect.x || x1 < rect.x + rect.w)
            break;
        bands[found++] = {y0, y1};
    }
    std::sort(bands, bands + found);
    int reached = rect.y;
    for (std::size_t i = 0; i < found && bands[i].first <= reached; ++i)
        reached = std::max(reached, bands[i].second);
    return reached >= rect.y + rect.h;
}

void AddChangedBox(std::vector<SDL_Rect>& boxes, SDL_Rect box) {
    if (box.w <= 0 || box.h <= 0)
        return;
    // A box near one kept joins it (and what it then reaches); a few apart stay apart, since each
    // costs a pass over the triangles; past that the two whose join grows least are joined.
    constexpr int kNear = 16;
    constexpr std::size_t kMostBoxes = 6;
    auto near = [](const SDL_Rect& a, const SDL_Rect& b) {
        return a.x - kNear < b.x + b.w && b.x - kNear < a.x + a.w && a.y - kNear < b.y + b.h && b.y - kNear < a.y + a.h;
    };
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (near(boxes[i], box)) {
                SDL_UnionRect(&boxes[i], &box, &box);
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
                joined = true;
                break;
            }
    }
    boxes.push_back(box);
    while (boxes.size() > kMostBoxes) {
        std::size_t bestA = 0, bestB = 1;
        std::int64_t bestGrowth = -1;
        for (std::size_t a = 0; a < boxes.size(); ++a)
            for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                SDL_Rect both;
                SDL_UnionRect(&boxes[a], &boxes[b], &both);
                const std::int64_t growth = std::int64_t{both.w} * both.h - std::int64_t{boxes[a].w} * boxes[a].h -
                                            std::int64_t{boxes[b].w} * boxes[b].h;
                if (bestGrowth < 0 || growth < bestGrowth) {
                    bestGrowth = growth;
                    bestA = a;
                    bestB = b;
                }
            }
        SDL_Rect both;
        SDL_UnionRect(&boxes[bestA], &boxes[bestB], &both);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestB));
        boxes[bestA] = both;
    }
}

std::int64_t BoxesArea(const std::vector<SDL_Rect>& boxes) {
    std::int64_t area = 0;
    for (const SDL_Rect& box : boxes)
        area += std::int64_t{box.w} * box.h;
    return area;
}

bool ChangedTriangleBoxes(const std::vector<DrawVertex>& before, const std::vector<DrawVertex>& after,
                          const SDL_Rect& clip, std::vector<SDL_Rect>& boxes) {
    const std::int64_t most = std::int64_t{clip.w} * clip.h * 3 / 4;
    // Adds a triangle's pixels to the boxes; false once they are too large to be worth it.
    auto add = [&](const DrawVertex* t) {
        if (!IsDrawableTriangle(t))
            return true;
        int xs[3], ys[3];
        TrianglePixels(t, xs, ys);
        const int left = std::max(std::min({xs[0], xs[1], xs[2]}) - 1, clip.x);
        const int top = std::max(std::min({ys[0], ys[1], ys[2]}) - 1, clip.y);
        const int right = std::min(std::max({xs[0], xs[1], xs[2]}) + 1, clip.x + clip.w);
        const int bottom = std::min(std::max({ys[0], ys[1], ys[2]}) + 1, clip.y + clip.h);
        if (right <= left || bottom <= top)
            return true;
        for (const SDL_Rect& box : boxes)
            if (left >= box.x && top >= box.y && right <= box.x + box.w && bottom <= box.y + box.h)
                return true; // inside one already
        AddChangedBox(boxes, SDL_Rect{left, top, right - left, bottom - top});
        return BoxesArea(boxes) <= most;
    };
    const std::size_t total[2] = {before.size() / 3, after.size() / 3};
    std::size_t i = 0, j = 0;
    std::optional<CTriangleSet> beforeSet, afterSet;
    // A view that moved changes nearly every triangle: a few looked up across the run tell so
    // before the walk spends its time finding it out.
    constexpr std::size_t kSamples = 32;
    if (total[1] >= 8 * kSamples) {
        // The samples in a small table by their first corner's place, looked for among the
        // triangles before until half are found: a multiply a triangle, where the hash of all of
        // its corners would be a long chain of them.
        constexpr std::size_t kSlots = 2 * kSamples;
        auto placeOf = [](const DrawVertex* t) {
            std::uint64_t place;
            static_assert(offsetof(DrawVertex, X) == 0 && offsetof(DrawVertex, Y) == sizeof(float) &&
                          2 * sizeof(float) == sizeof(place));
            std::memcpy(&place, t, sizeof(place)); // the first corner's X and Y
            return place;
        };
        auto slotOf = [](std::uint64_t place) { return static_cast<std::size_t>((place * 0x9E3779B97F4A7C15ull) >> 58); };
        static_assert(kSlots == 64);
        const DrawVertex* sampled[kSlots] = {};
        std::size_t weights[kSlots] = {}; // how many samples are the slot's triangle
        for (std::size_t k = 0; k < kSamples; ++k) {
            const DrawVertex* t = &after[3 * (k * total[1] / kSamples)];
            std::size_t at = slotOf(placeOf(t));
            while (sampled[at] && !SameTriangle(sampled[at], t))
                at = (at + 1) & (kSlots - 1);
            sampled[at] = t;
            ++weights[at];
        }
        std::size_t found = 0;
        for (std::size_t i = 0; i < total[0] && found < kSamples - kSamples / 2; ++i) {
            const DrawVertex* t = &before[3 * i];
            const std::uint64_t place = placeOf(t);
            for (std::size_t at = slotOf(place); sampled[at]; at = (at + 1) & (kSlots - 1))
                if (placeOf(sampled[at]) == place && SameTriangle(sampled[at], t)) {
                    found += weights[at];
                    weights[at] = 0;
                    break;
                }
        }
        if (found < kSamples - kSamples / 2)
            return false;
    }
    while (i < total[0] && j < total[1]) {
        const DrawVertex* a = &before[3 * i];
        const DrawVertex* b = &after[3 * j];
        if (SameTriangle(a, b)) {
            ++i;
            ++j;
        } else if (!IsDrawableTriangle(a)) {
            ++i; // never drawn, so never seen
        } else if (!IsDrawableTriangle(b)) {
            ++j;
        } else {
            if (!beforeSet)
                beforeSet.emplace(before);
            if (!beforeSet->Has(b)) {
                if (!add(b))
                    return false;
                ++j;
                continue;
            }
            if (!afterSet)
                afterSet.emplace(after);
            if (afterSet->Has(a)) // both still to come on the other side: the order changed
                return false;
            if (!add(a))
                return false;
            ++i;
        }
    }
    for (; i < total[0]; ++i)
        if (!add(&before[3 * i]))
            return false;
    for (; j < total[1]; ++j)
        if (!add(&after[3 * j]))
            return false;
    return true;
}

} // namespace platform::sdl
#endif
