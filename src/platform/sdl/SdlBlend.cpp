#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlBlend.h"

#include <algorithm>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace platform::sdl {

Uint32 BlendKeptSize(Uint32 r, Uint32 g, Uint32 b, Uint32 a, Uint32 d, bool abgr) {
    if (a == 0)
        return d;
    if (a == 255)
        return 0xFF000000u | r << 16 | g << 8 | b;
    const Uint32 dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF, da = d >> 24;
    if (!abgr) {
        // Each channel's two weighed parts, each cut down; the sum kept within a byte (the alpha
        // weighs the picture's alpha by 255).
        const auto part = [](Uint32 s, Uint32 weight) { return (s * weight) >> 8; };
        const auto mix = [&](Uint32 s, Uint32 t, Uint32 weight) { return std::min<Uint32>(part(s, weight) + part(t, 255 - a), 255); };
        return mix(a, da, 255) << 24 | mix(r, dr, a) << 16 | mix(g, dg, a) << 8 | mix(b, db, a);
    }
    // The difference weighed and cut down (towards minus infinity) added to the destination.
    const auto mix = [a](Uint32 s, Uint32 t) {
        return static_cast<Uint32>(((static_cast<int>(s) - static_cast<int>(t)) * static_cast<int>(a) >> 8) + static_cast<int>(t));
    };
    const Uint32 alpha = a + ((da * (255 - a)) >> 8);
    return alpha << 24 | mix(r, dr) << 16 | mix(g, dg) << 8 | mix(b, db);
}

namespace {

#if defined(__x86_64__) && defined(__GNUC__)
#define VERDANIX_WIDE_BLEND 1
// A row of a picture at its size blended over the surface eight pixels a step, each as
// BlendKeptSize blends it (its sums in 16-bit lanes: every product and sum there stays below
// 65536); the pixels after the last eight, one at a time.
__attribute__((target("avx2"))) void BlendRowKeptSize8(const Uint32* in, Uint32* out, int count, bool abgr) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi32(255), full16 = _mm256_set1_epi16(255), whole16 = _mm256_set1_epi16(256);
    // ABGR to ARGB: the first and third bytes of each pixel swapped.
    const __m256i swap = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1, 0, 3, 6, 5, 4, 7,
                                          10, 9, 8, 11, 14, 13, 12, 15);
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x));
        if (abgr)
            s = _mm256_shuffle_epi8(s, swap);
        const __m256i a = _mm256_srli_epi32(s, 24);
        const __m256i none = _mm256_cmpeq_epi32(a, zero), opaque = _mm256_cmpeq_epi32(a, full);
        const int noneMask = _mm256_movemask_ps(_mm256_castsi256_ps(none));
        if (noneMask == 0xFF)
            continue; // nothing of these eight shows
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + x));
        __m256i blended[2];
        for (int half = 0; half < 2; ++half) {
            const __m256i s16 = half ? _mm256_unpackhi_epi8(s, zero) : _mm256_unpacklo_epi8(s, zero);
            const __m256i d16 = half ? _mm256_unpackhi_epi8(d, zero) : _mm256_unpacklo_epi8(d, zero);
            // Each pixel's alpha in its four lanes.
            const __m256i a16 = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
            __m256i mixed;
            if (abgr) {
                // (s * a + d * (256 - a)) >> 8 for the colours; a + ((d * (255 - a)) >> 8) for the alpha.
                const __m256i colours = _mm256_srli_epi16(
                    _mm256_add_epi16(_mm256_mullo_epi16(s16, a16), _mm256_mullo_epi16(d16, _mm256_sub_epi16(whole16, a16))), 8);
                const __m256i alphas = _mm256_add_epi16(
                    a16, _mm256_srli_epi16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(full16, a16)), 8));
                mixed = _mm256_blend_epi16(colours, alphas, 0x88);
            } else {
                // ((s * w) >> 8) + ((d * (255 - a)) >> 8), w the alpha (255 for the alpha itself).
                const __m256i weight = _mm256_blend_epi16(a16, full16, 0x88);
                mixed = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s16, weight), 8),
                                         _mm256_srli_epi16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(full16, a16)), 8));
            }
            blended[half] = mixed;
        }
        // Back to bytes (a sum over 255 kept at 255), the opaque pixels the picture's own, the
        // transparent ones the surface's.
        __m256i result = _mm256_packus_epi16(blended[0], blended[1]);
        result = _mm256_blendv_epi8(result, s, opaque);
        result = _mm256_blendv_epi8(result, d, none);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), result);
    }
    const int redShift = abgr ? 0 : 16, blueShift = abgr ? 16 : 0;
    for (; x < count; ++x) {
        const Uint32 p = in[x], alpha = p >> 24;
        if (alpha != 0)
            out[x] = BlendKeptSize((p >> redShift) & 0xFF, (p >> 8) & 0xFF, (p >> blueShift) & 0xFF, alpha, out[x], abgr);
    }
}
bool g_WideBlend = __builtin_cpu_supports("avx2");
#endif

} // namespace

void BlendRowKeptSize(const Uint32* in, Uint32* out, int count, bool abgr) {
#ifdef VERDANIX_WIDE_BLEND
    if (g_WideBlend) {
        BlendRowKeptSize8(in, out, count, abgr);
        return;
    }
#endif
    const int redShift = abgr ? 0 : 16, blueShift = abgr ? 16 : 0;
    for (int x = 0; x < count; ++x) {
        const Uint32 s = in[x], a = s >> 24;
        if (a != 0)
            out[x] = BlendKeptSize((s >> redShift) & 0xFF, (s >> 8) & 0xFF, (s >> blueShift) & 0xFF, a, out[x], abgr);
    }
}

bool UseWideBlend(bool wide) {
#ifdef VERDANIX_WIDE_BLEND
    const bool was = g_WideBlend;
    g_WideBlend = wide && __builtin_cpu_supports("avx2");
    return was;
#else
    (void)wide;
    return false;
#endif
}

} // namespace platform::sdl
#endif
