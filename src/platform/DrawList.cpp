#include "platform/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {

namespace {

DrawList& Current() {
    static DrawList list;
    return list;
}

std::uint64_t& Serial() {
    static std::uint64_t serial = 0;
    return serial;
}

} // namespace

void SetDrawList(DrawList list) {
    Current() = std::move(list);
    ++Serial();
}

const DrawList& GetDrawList() { return Current(); }

void ClearDrawList() {
    Current() = DrawList();
    ++Serial();
}

std::uint64_t GetDrawListSerial() { return Serial(); }

namespace {

struct ShownFrameState {
    DrawList Shown;                      // the list last shown
    std::uint64_t ListSerial = 0;        // the list serial last found equal to it
    std::uint64_t GammaSerial = 0;
    bool Redraw = true;
    std::uint64_t ShownFrames = 0;
};

ShownFrameState& ShownFrame() {
    static ShownFrameState state;
    return state;
}

// An item that leaves no mark: transparent, a box of nothing (a rectangle or picture whose
// rectangle is empty) or a text run without text. A text run with an empty rectangle is drawn
// all the same (laid out about its rectangle, unclipped), so it counts, as every other item does.
bool LeavesNoMark(const DrawItem& item) {
    if (!(item.Alpha > 0.0f))
        return true;
    if (item.Kind == DrawItemKind::Text)
        return item.Text.empty();
    const bool boxed = item.Kind == DrawItemKind::Rectangle || item.Kind == DrawItemKind::Image;
    return boxed && (item.Rect.right <= item.Rect.left || item.Rect.bottom <= item.Rect.top);
}

// Whether two lists show the same: the same background and, leaving aside the items that leave
// no mark, the same items in the same order, every member of each equal.
bool SameToSee(const DrawList& a, const DrawList& b) {
    if (a.Background != b.Background)
        return false;
    auto i = a.Items.begin(), j = b.Items.begin();
    for (;;) {
        while (i != a.Items.end() && LeavesNoMark(*i))
            ++i;
        while (j != b.Items.end() && LeavesNoMark(*j))
            ++j;
        if (i == a.Items.end() || j == b.Items.end())
            return i == a.Items.end() && j == b.Items.end();
        if (!(*i == *j))
            return false;
        ++i;
        ++j;
    }
}

} // namespace

bool FrameNeedsShowing() {
    ShownFrameState& state = ShownFrame();
    if (state.Redraw || state.GammaSerial != GetGammaSerial())
        return true;
    if (state.ListSerial == Serial())
        return false;
    if (!SameToSee(Current(), state.Shown))
        return true;
    state.ListSerial = Serial(); // set again, the same: no need to compare it again
    return false;
}

void MarkFrameShown() {
    ShownFrameState& state = ShownFrame();
    if (state.ListSerial != Serial()) {
        state.Shown = Current();
        state.ListSerial = Serial();
    }
    state.GammaSerial = GetGammaSerial();
    state.Redraw = false;
    ++state.ShownFrames;
}

void RequestRedraw() { ShownFrame().Redraw = true; }

std::uint64_t GetShownFrames() { return ShownFrame().ShownFrames; }

namespace {

struct GammaState {
    float Levels[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    std::uint64_t Serial = 0;
};

GammaState& Gamma() {
    static GammaState state;
    return state;
}

float GammaLevelOf(float level) { return level >= 0.0f && level <= 1.0f ? level : 0.5f; }

} // namespace

void SetGammaLevels(const float levels[4]) {
    GammaState& state = Gamma();
    for (int i = 0; i < 4; ++i)
        state.Levels[i] = GammaLevelOf(levels[i]);
    ++state.Serial;
}

void GetGammaLevels(float levels[4]) {
    for (int i = 0; i < 4; ++i)
        levels[i] = Gamma().Levels[i];
}

bool IsGammaNeutral() {
    for (float level : Gamma().Levels)
        if (level != 0.5f)
            return false;
    return true;
}

std::uint64_t GetGammaSerial() { return Gamma().Serial; }

// Each level moves the curve's exponent by a factor of 4 across its range (0.5: 1).
BYTE GammaCorrect(int channel, BYTE value) {
    const GammaState& state = Gamma();
    const float channelLevel = channel >= 0 && channel < 3 ? state.Levels[channel] : 0.5f;
    const double factor = std::pow(4.0, channelLevel - 0.5) * std::pow(4.0, state.Levels[3] - 0.5);
    const double shown = 255.0 * std::pow(value / 255.0, 1.0 / factor);
    return static_cast<BYTE>(std::clamp(shown + 0.5, 0.0, 255.0));
}

bool IsDrawableTriangle(const DrawVertex* corners) {
    // Each corner's X and Y within kMaxShapeCoordinate of 0 (a NaN is not) and its depth finite;
    // all three corners asked at once where the processor can (a scene has thousands of them).
#ifdef __SSE2__
    static_assert(sizeof(DrawVertex) == 4 * sizeof(float) && offsetof(DrawVertex, X) == 0 &&
                  offsetof(DrawVertex, Y) == sizeof(float) && offsetof(DrawVertex, Depth) == 2 * sizeof(float));
    const __m128 sign = _mm_set1_ps(-0.0f), most = _mm_set1_ps(kMaxShapeCoordinate), zero = _mm_setzero_ps();
    const __m128 keep = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
    int good = 0xF;
    for (int i = 0; i < 3; ++i) {
        // X, Y and Depth (the colour's bits cleared, not taken for a number): |X| and |Y| within
        // the most, the depth less itself 0.
        const __m128 v = _mm_and_ps(_mm_loadu_ps(&corners[i].X), keep);
        const __m128 within = _mm_cmple_ps(_mm_andnot_ps(sign, v), most);
        const __m128 finite = _mm_cmpeq_ps(_mm_sub_ps(v, v), zero);
        good &= _mm_movemask_ps(_mm_shuffle_ps(within, finite, _MM_SHUFFLE(2, 2, 1, 0)));
    }
    return (good & 0x7) == 0x7;
#else
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(corners[i].X) <= kMaxShapeCoordinate) || !(std::fabs(corners[i].Y) <= kMaxShapeCoordinate) ||
            !std::isfinite(corners[i].Depth))
            return false;
    return true;
#endif
}

bool IsDrawableShape(const DrawItem& item) {
    std::size_t least = 0;
    switch (item.Kind) {
    case DrawItemKind::Triangles:
        return !item.Corners().empty() && item.Corners().size() % 3 == 0 &&
               item.Corners().size() <= kMaxTriangleVertices;
    case DrawItemKind::Polygon: least = 3; break;
    case DrawItemKind::Circle:
        least = 1;
        if (!(item.Radius > 0.0f) || !(item.Radius <= kMaxShapeCoordinate))
            return false;
        break;
    case DrawItemKind::Line:
        least = 2;
        if (!(item.Width > 0.0f) || !(item.Width <= kMaxShapeCoordinate))
            return false;
        break;
    default: return false;
    }
    if (item.Points.size() < least || item.Points.size() > kMaxShapePoints)
        return false;
    for (const DrawPoint& point : item.Points)
        if (!(std::fabs(point.X) <= kMaxShapeCoordinate) || !(std::fabs(point.Y) <= kMaxShapeCoordinate))
            return false;
    return true;
}

} // namespace platform
