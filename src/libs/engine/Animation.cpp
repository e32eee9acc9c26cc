// The engine's self-drawing animations: the caret, the progress bars, the rotating picture,
// rain and line strips.
#include "interfaces/Animation.h"

#include <algorithm>
#include <cmath>

#include "interfaces/Animator.h"
#include "interfaces/Image.h"
#include "interfaces/TextInfo.h"

// --- Animation --------------------------------------------------------------------------------

Animation::Animation() { SetFrame(this, false); }

// The constructor made the object its own frame. That link is dropped here, before the base
// destructors run, so they do not meet a pointer to the object being destroyed.
Animation::~Animation() { SetFrame(nullptr, false); }

bool Animation::Done() { return Animate::Done(); }

// The cast cuts toward zero: 10.9 becomes 10 and -0.5 becomes 0.
bool Animation::Move(const APosition& position) {
    m_X = static_cast<int>(position.x);
    m_Y = static_cast<int>(position.y);
    Touch(true);
    return true;
}

// Paints nothing; it only notes the rectangle covered and clears the change mark. The returned
// reference is to a member, so the next Draw overwrites it.
CRect& Animation::Draw(Animator*) {
    m_DrawnRect = GetScreenRect();
    m_WasDrawn = true;
    m_Changed = 0;
    return m_DrawnRect;
}

APosition Animation::CPos() const { return APosition(m_X, m_Y); }

bool Animation::NextFrame(float) { return false; }

void Animation::Describe(animator::Drawable& out) {
    Animate::Describe(out);
    out.Kind = animator::DrawableKind::Shape;
}

// --- TextCursor -------------------------------------------------------------------------------

namespace {
// Length of one phase: half a second shown, half a second hidden.
constexpr std::uint64_t kBlinkMilliseconds = 500;
}

TextCursor::TextCursor(TextInfo* text) : m_Text(text) {
    // The edit field owns its caret.
    AutoDelete(false);
    if (m_Text)
        m_Rect = m_Text->GetCursorRect();
}

// Follows the text field's caret and reports a change only when the rectangle moved or the blink
// flipped, so an idle caret asks for no redraw between flips. Without a text field the last
// rectangle stays.
bool TextCursor::NextFrame(float) {
    const CRect previous = m_Rect;
    const bool shown = m_BlinkShown;
    if (m_Text)
        m_Rect = m_Text->GetCursorRect();
    // The phase comes from the clock alone, so no start time is kept and all carets blink in step.
    // At 1200 ms, 1200 / 500 is 2, even, so shown; at 700 ms it is 1, so hidden.
    m_BlinkShown = (animator::ClockNow() / kBlinkMilliseconds) % 2 == 0;
    return previous != m_Rect || shown != m_BlinkShown;
}

CRect& TextCursor::Draw(Animator*) {
    // A caret that is off covers an empty rectangle at its top left corner, not its full size.
    m_DrawnRect = m_On ? m_Rect : CRect(m_Rect.left, m_Rect.top, m_Rect.left, m_Rect.top);
    m_WasDrawn = true;
    m_Changed = 0;
    return m_DrawnRect;
}

void TextCursor::Describe(animator::Drawable& out) {
    Animate::Describe(out);
    out.Kind = animator::DrawableKind::Caret;
    out.Rect = m_Rect;
    out.CursorRect = m_Rect;
    out.Visible = IsShown() && m_On;
    out.On = m_On;
}

// --- ProgressBar ------------------------------------------------------------------------------

ProgressBar::ProgressBar(DWORD pictureId, int left, int top, int right, int bottom, int minimum, int maximum,
                         int value)
    : ProgressBar(pictureId, left, top, right, bottom, static_cast<float>(minimum), static_cast<float>(maximum),
                  static_cast<float>(value)) {}

// The integer constructor forwards here. The bar starts at its value's fraction, so nothing glides
// until the value changes, and AutoDelete(false) leaves deletion to whoever made the bar.
ProgressBar::ProgressBar(DWORD pictureId, int left, int top, int right, int bottom, float minimum, float maximum,
                         float value)
    : m_Rect(left, top, right, bottom), m_PictureId(pictureId), m_Min(minimum), m_Max(maximum), m_Value(value) {
    m_FirstFrame = m_CurrentFrame = pictureId;
    m_Shown = Fraction(value);
    m_X = left;
    m_Y = top;
    AutoDelete(false);
}

// Maps a value to the filled share, 0 to 1: with a range of 0 to 200, 50 gives 0.25. An empty
// range would divide by zero, so it counts as full once the value reaches the maximum. A reversed
// range works too: from 100 down to 0, 25 gives 0.75.
float ProgressBar::Fraction(float value) const {
    if (m_Max == m_Min)
        return value >= m_Max ? 1.0f : 0.0f;
    return std::clamp((value - m_Min) / (m_Max - m_Min), 0.0f, 1.0f);
}

void ProgressBar::Show(bool show) {
    m_Visible = show;
    Animator* main = animator::MainAnimator();
    if (show) {
        Animate::Show();
        // The done mark is cleared before the bar joins the main animator, so a bar that had
        // finished can be shown again.
        ForceDone(false);
        main->AddAnimation(this);
    } else {
        Animate::Hide();
        // Removal goes through the animator the bar is actually in, and is skipped when it is in
        // none.
        if (InUse())
            GetAnimator()->RemoveAnimation(this);
    }
}

void ProgressBar::Update(int value) { Update(static_cast<float>(value)); }

void ProgressBar::Update(float value) {
    m_Value = value;
    // Restarts the glide's clock. Otherwise the first step would count all the time since the last
    // glide and could jump straight to the target.
    m_LastGlide = animator::ClockNow();
    if (m_OODelta <= 0.0f)
        m_Shown = Fraction(value);
    Touch(true);
}

void ProgressBar::Reposition(int left, int top, int right, int bottom) {
    m_Rect = CRect(left, top, right, bottom);
    m_X = left;
    m_Y = top;
    Touch(true);
}

// The step is a share of the whole bar per millisecond: 0.001 fills an empty bar in one second.
// Zero or less turns gliding off, and the bar jumps to its value.
void ProgressBar::SetOODeltaVal(float step) { m_OODelta = step; }

bool ProgressBar::NextFrame(float) {
    // The glide toward the value, by the step per millisecond since the last frame.
    const float target = Fraction(m_Value);
    // Exact comparison of floats works here because the last step is clamped to the target itself,
    // so the glide does end on an equal value.
    if (m_Shown == target)
        return false;
    if (m_OODelta <= 0.0f) {
        m_Shown = target;
        return true;
    }
    const std::uint64_t now = animator::ClockNow();
    // The times are unsigned, so a clock that stepped back would give a huge difference; taking
    // the smaller of the two makes it 0.
    const float elapsed = static_cast<float>(now - std::min(now, m_LastGlide));
    m_LastGlide = now;
    // Counts at least one millisecond, so the bar still advances when two frames fall within the
    // same one.
    const float step = m_OODelta * std::max(elapsed, 1.0f);
    // Moves either way without overshooting. From 0.2 toward 0.5 with a step of 0.001 and 100 ms
    // gone, the share becomes 0.3.
    m_Shown = m_Shown < target ? std::min(target, m_Shown + step) : std::max(target, m_Shown - step);
    return true;
}

CRect ProgressBar::SetupVerts() {
    const int width = static_cast<int>(std::lround(m_Rect.Width() * m_Shown));
    return CRect(m_Rect.left, m_Rect.top, m_Rect.left + width, m_Rect.bottom);
}

CRect& ProgressBar::Draw(Animator*) {
    m_DrawnRect = SetupVerts();
    if (m_Visible && !m_DrawnRect.IsRectEmpty()) {
        if (CachableTextureC* texture = animator::PictureTexture(m_PictureId, GetBmpInstance())) {
            // The filled part shows the same part of the picture.
            int width = 0, height = 0;
            // When the picture's size is not known, the bar's own size stands in, which makes both
            // scales 1.
            if (!animator::PictureSize(GetBmpInstance(), m_PictureId, width, height)) {
                width = m_Rect.Width();
                height = m_Rect.Height();
            }
            const float sx = m_Rect.Width() > 0 ? float(width) / float(m_Rect.Width()) : 1.0f;
            const float sy = m_Rect.Height() > 0 ? float(height) / float(m_Rect.Height()) : 1.0f;
            // Screen offsets inside the bar become picture offsets, so the picture is uncovered
            // rather than squeezed. With a picture 100 wide on a bar 200 wide, a filled width of
            // 50 takes the first 25 of the picture.
            const CRect source(std::lround((m_DrawnRect.left - m_Rect.left) * sx),
                               std::lround((m_DrawnRect.top - m_Rect.top) * sy),
                               std::lround((m_DrawnRect.right - m_Rect.left) * sx),
                               std::lround((m_DrawnRect.bottom - m_Rect.top) * sy));
            animator::DrawTexture(texture, source, m_DrawnRect, m_Alpha);
        }
    }
    m_WasDrawn = true;
    m_Changed = 0;
    return m_DrawnRect;
}

// Rect is the whole bar, while Source carries the filled part in screen coordinates, not a part of
// the picture.
void ProgressBar::Describe(animator::Drawable& out) {
    Animate::Describe(out);
    out.Kind = animator::DrawableKind::ProgressBar;
    out.Rect = m_Rect;
    out.Source = SetupVerts();
    out.PictureId = m_PictureId;
    out.Instance = GetBmpInstance();
    out.Value = m_Shown;
    out.Visible = IsShown() && m_Visible;
}

ProgressBarVertical::ProgressBarVertical(DWORD pictureId, CRect& rect, float minimum, float maximum, float value,
                                         int designHeight)
    : ProgressBar(pictureId, rect.left, rect.top, rect.right, rect.bottom, minimum, maximum, value),
      m_DesignHeight(designHeight) {}

// Fills from the bottom up: a bar 100 high at 0.3 has its top 30 above the bottom edge.
CRect ProgressBarVertical::SetupVerts() {
    const int height = static_cast<int>(std::lround(m_Rect.Height() * m_Shown));
    return CRect(m_Rect.left, m_Rect.bottom - height, m_Rect.right, m_Rect.bottom);
}

// --- RotateScaleAnimate -----------------------------------------------------------------------

RotateScaleAnimate::RotateScaleAnimate(int pictureId)
    : m_PictureId(static_cast<DWORD>(pictureId)),
      m_Picture(new SurfaceFrame(static_cast<DWORD>(pictureId), CPoint(0, 0), 1.0f, GetBmpInstance(), nullptr)) {
    m_FirstFrame = m_CurrentFrame = m_PictureId;
}

// The picture is created in the constructor and owned here.
RotateScaleAnimate::~RotateScaleAnimate() {
    delete m_Picture;
    m_Picture = nullptr;
}

void RotateScaleAnimate::SetTexture(int pictureId) {
    m_PictureId = static_cast<DWORD>(pictureId);
    m_CurrentFrame = m_PictureId;
    m_Picture->Swap(m_PictureId);
    Touch(true);
}

// Keeps the fractions of the position, so slow movement stays smooth; rounding happens only when
// the bounding rectangle is made.
bool RotateScaleAnimate::Move(const APosition& position) {
    m_PosX = position.x;
    m_PosY = position.y;
    Touch(true);
    return true;
}

void RotateScaleAnimate::Prep(Animator*) {}

// Writes four x, y pairs in the order bottom left, top left, bottom right, top right of the
// unturned picture. A 40 by 20 picture with pivot (20, 10), scale 2 and no turn at position (100,
// 50) puts its first corner, (0, 20), at (60, 70).
void RotateScaleAnimate::GetScreenQuad(float quad[8]) const {
    // The picture is placed with its pivot at the position, scaled, flipped and turned about it.
    const float width = m_Picture->CWidth(), height = m_Picture->CHeight();
    const float corners[8] = {0.0f, height, 0.0f, 0.0f, width, height, width, 0.0f};
    const float c = std::cos(m_Rotation), s = std::sin(m_Rotation);
    for (int i = 0; i < 4; ++i) {
        float x = (corners[2 * i] - static_cast<float>(m_PivotX)) * m_ScaleX;
        const float y = (corners[2 * i + 1] - static_cast<float>(m_PivotY)) * m_ScaleY;
        // Mirrored after the pivot is subtracted and before the turn, so the flip is about the
        // pivot and leaves the position alone.
        if (m_Flip)
            x = -x;
        quad[2 * i] = m_PosX + x * c - y * s;
        quad[2 * i + 1] = m_PosY + x * s + y * c;
    }
}

CRect& RotateScaleAnimate::Draw(Animator*) {
    float quad[8];
    GetScreenQuad(quad);
    float l = quad[0], r = quad[0], t = quad[1], b = quad[1];
    // A turned picture has no fixed leftmost or topmost corner, so the rectangle is taken from the
    // extremes of all four.
    for (int i = 1; i < 4; ++i) {
        l = std::min(l, quad[2 * i]);
        r = std::max(r, quad[2 * i]);
        t = std::min(t, quad[2 * i + 1]);
        b = std::max(b, quad[2 * i + 1]);
    }
    m_DrawnRect = CRect(std::lround(l), std::lround(t), std::lround(r), std::lround(b));
    if (CachableTextureC* texture = m_Picture->GetSurface()) {
        float textureQuad[8];
        // The texture quad covers the whole unturned picture; scale, flip and turn are only in the
        // screen quad. The two must list their corners in the same order, or the picture comes out
        // twisted.
        texture->GetFastBltQuadsFromRect(0.0f, 0.0f, m_Picture->CWidth(), m_Picture->CHeight(), textureQuad, nullptr);
        animator::DrawQuads(texture, textureQuad, quad, m_Alpha);
    }
    m_WasDrawn = true;
    m_Changed = 0;
    return m_DrawnRect;
}

// Nothing here changes with time, so a redraw is due only after a call such as Move or SetTexture
// has touched the object.
bool RotateScaleAnimate::NextFrame(float) { return IsTouched(); }

void RotateScaleAnimate::Describe(animator::Drawable& out) {
    Animate::Describe(out);
    out.Kind = animator::DrawableKind::Picture;
    float quad[8];
    // Worked out afresh instead of taken from m_DrawnRect, so the description is right even before
    // the first Draw or after a move.
    GetScreenQuad(quad);
    float l = quad[0], r = quad[0], t = quad[1], b = quad[1];
    for (int i = 1; i < 4; ++i) {
        l = std::min(l, quad[2 * i]);
        r = std::max(r, quad[2 * i]);
        t = std::min(t, quad[2 * i + 1]);
        b = std::max(b, quad[2 * i + 1]);
    }
    out.Rect = CRect(std::lround(l), std::lround(t), std::lround(r), std::lround(b));
    std::copy(quad, quad + 8, out.ScreenQuad);
    out.PictureId = m_PictureId;
    out.Instance = GetBmpInstance();
    out.ScaleX = m_ScaleX;
    out.ScaleY = m_ScaleY;
    out.Rotation = m_Rotation;
    out.Flip = m_Flip;
}

// --- RainAnimate, LineStrip -------------------------------------------------------------------

bool RainAnimate::NextFrame(float) { return true; }

// Only the base bookkeeping is done; no drops are painted here.
CRect& RainAnimate::Draw(Animator* animator) { return Animation::Draw(animator); }

void RainAnimate::Describe(animator::Drawable& out) {
    Animation::Describe(out);
    out.Kind = animator::DrawableKind::Shape;
}

// Keeps its own copy of the points, so the caller may change or free the list afterwards.
void LineStrip::SetPoints(const std::vector<APosition>& points) {
    m_Points = points;
    Touch(true);
}

bool LineStrip::NextFrame(float) { return false; }

// The smallest rectangle round the points, with no allowance for line width. The empty case
// returns first because the first point seeds the extremes.
CRect LineStrip::Bounds() const {
    if (m_Points.empty())
        return CRect(0, 0, 0, 0);
    float l = m_Points[0].x, r = l, t = m_Points[0].y, b = t;
    for (const APosition& point : m_Points) {
        l = std::min(l, point.x);
        r = std::max(r, point.x);
        t = std::min(t, point.y);
        b = std::max(b, point.y);
    }
    return CRect(std::lround(l), std::lround(t), std::lround(r), std::lround(b));
}

CRect& LineStrip::Draw(Animator*) {
    m_DrawnRect = Bounds();
    m_WasDrawn = true;
    m_Changed = 0;
    return m_DrawnRect;
}

void LineStrip::Describe(animator::Drawable& out) {
    Animation::Describe(out);
    out.Kind = animator::DrawableKind::Shape;
    // Replaces the rectangle set by the base description with one from the current points.
    out.Rect = Bounds();
    out.TextColor = m_Color;
}
