// Animation objects: moves, fades, visibility, the animator's list and the picture animations.
#include "interfaces/Animate.h"

#include <algorithm>
#include <cmath>

#include "interfaces/Animator.h"
#include "libs/animator/AnimatorInternal.h"

namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

} // namespace

// Registers the object on construction and keeps the returned generation number. The frame time
// starts at the current clock, so a first RunFrame measures from creation rather than from zero.
Animate::Animate() {
    m_Generation = animator::RegisterAnimation(this);
    m_LastFrameTime = animator::ClockNow();
}

Animate::~Animate() {
    // The animator may have been destroyed before this object, so the stored pointer is checked
    // for liveness before it is dereferenced.
    if (m_Animator && animator::IsLiveAnimator(m_Animator))
        m_Animator->RemoveAnimation(this);
    animator::UnregisterAnimation(this);
    if (m_Flags.GetFlag(Flag_OwnsFrame))
        delete m_Frame;
    m_Frame = nullptr;
}

// Replaces the frame. The old one is deleted only if it was owned and differs from the new one, so
// passing the same frame again just updates the ownership flag. A null frame is never marked as
// owned. The current fade level is applied at the end, so a new frame doesn't appear at a
// different opacity.
void Animate::SetFrame(AnimFrame* frame, bool owned) {
    if (m_Frame != frame && m_Flags.GetFlag(Flag_OwnsFrame))
        delete m_Frame;
    m_Frame = frame;
    m_Flags.SetFlag(Flag_OwnsFrame, owned && frame != nullptr);
    ApplyAlpha();
}

// Places the object at once and cancels any timed move. The pending callback is discarded without
// being called.
void Animate::MoveAnim(const APosition& position) {
    m_MoveState = MovingState_Stopped;
    m_MoveDone.clear();
    m_FinalX = static_cast<int>(position.x);
    m_FinalY = static_cast<int>(position.y);
    m_FinalZ = static_cast<int>(position.z);
    PlaceAt(position);
    Touch(true);
}

void Animate::MoveAnim(int x, int y, int z, DWORD milliseconds, const CPoint& start,
                       const boost::function<void()>& done) {
    MoveAnim2(x, y, z, milliseconds, start, MovingState_Moving, 0, done);
}

// Sets up a timed move from start to (x, y), which StepMotion then carries out. Only x and y are
// interpolated; z takes its final value immediately. With neither duration nor delay the object
// goes straight to the target, otherwise it is put at start and waits there until the delay has
// passed.
void Animate::MoveAnim2(int x, int y, int z, DWORD milliseconds, const CPoint& start, MovingState state, int delay,
                        const boost::function<void()>& done) {
    // A running move is replaced: its callback is dropped.
    m_MoveDone = done;
    m_FinalX = x;
    m_FinalY = y;
    m_FinalZ = z;
    m_MoveFromX = static_cast<float>(start.x);
    m_MoveFromY = static_cast<float>(start.y);
    m_MoveStart = animator::ClockNow();
    m_MoveDelay = delay > 0 ? static_cast<DWORD>(delay) : 0;
    // A Stopped request means no travel time. With a delay of 200 the object stays at start for
    // 200 ms and then jumps to the target.
    m_MoveDuration = state == MovingState_Stopped ? 0 : milliseconds;
    if (m_MoveDuration == 0 && m_MoveDelay == 0) {
        PlaceAt(APosition(x, y, z));
        // The callback still waits for the next update.
        m_MoveState = done ? MovingState_Moving : MovingState_Stopped;
    } else {
        PlaceAt(APosition(start.x, start.y, z));
        // Stopped is turned into Moving here, because StepMotion ignores stopped moves and would
        // never finish the delay or hand over the callback.
        m_MoveState = state == MovingState_Easing ? MovingState_Easing : MovingState_Moving;
    }
    Touch(true);
}

// The fade starts from the current level, not from zero, so reversing a running fade causes no
// jump. If a fade-out has reached 0.6, this one runs from 0.6 to 1.0 over the full new duration.
void Animate::FadeIn(DWORD milliseconds) {
    m_FadeFrom = m_FadeLevel;
    m_FadeTo = 1.0f;
    m_FadeStart = animator::ClockNow();
    m_FadeDuration = milliseconds;
    if (milliseconds == 0) {
        m_FadeLevel = 1.0f;
        m_FadeState = FadeState_Steady;
    } else {
        m_FadeState = FadeState_In;
    }
    ApplyAlpha();
    Touch(true);
}

// Mirrors FadeIn towards zero. Reaching zero does not set the hidden flag; Hide and Show control
// that separately.
void Animate::FadeOut(DWORD milliseconds) {
    m_FadeFrom = m_FadeLevel;
    m_FadeTo = 0.0f;
    m_FadeStart = animator::ClockNow();
    m_FadeDuration = milliseconds;
    if (milliseconds == 0) {
        m_FadeLevel = 0.0f;
        m_FadeState = FadeState_Steady;
    } else {
        m_FadeState = FadeState_Out;
    }
    ApplyAlpha();
    Touch(true);
}

// Sets the level directly and ends a running fade, which would otherwise overwrite it on the next
// step. Values outside the range are clamped, so 1.5 becomes 1.0.
void Animate::Fade(float level) {
    m_FadeLevel = Clamp01(level);
    m_FadeState = FadeState_Steady;
    ApplyAlpha();
    Touch(true);
}

// The qualified call runs the base version even where a derived class overrides Fade.
void Animate::FixedFade(float level) { Animate::Fade(level); }

bool Animate::UseElapsedTime() { return false; }

void Animate::Hide() {
    m_Flags.SetFlag(Flag_Hidden, true);
    Touch(true);
}

void Animate::Show() {
    m_Flags.SetFlag(Flag_Hidden, false);
    Touch(true);
}

// Records the owner and restarts timing, so the time spent waiting before being added is not
// counted as elapsed in the next RunFrame. It does not insert the object into the animator's list.
void Animate::AddTo(Animator* animator) {
    m_Animator = animator;
    m_LastFrameTime = animator::ClockNow();
    StartAnim();
}

// Ignores an animator that is not the current one, so a late removal from a previous owner can't
// clear the link to the new one.
void Animate::RemoveFrom(Animator* animator) {
    if (m_Animator == animator)
        m_Animator = nullptr;
}

bool Animate::InUse() { return m_Animator && animator::IsLiveAnimator(m_Animator) && m_Animator->IsRegistered(this); }

// The argument is unused at this level; MultiFrameAnimate reads it as the frame to start from.
void Animate::Restart(DWORD) {
    m_Timer.Start();
    m_LastFrameTime = animator::ClockNow();
    Touch(true);
}

APosition Animate::CPos() { return m_Frame ? m_Frame->CPos() : APosition(); }

bool Animate::Done() { return m_Flags.GetFlag(Flag_ForcedDone); }

bool Animate::ForceDone(bool done) {
    const bool previous = m_Flags.GetFlag(Flag_ForcedDone);
    m_Flags.SetFlag(Flag_ForcedDone, done);
    return previous;
}

// The flag is stored inverted: a clear flag means automatic deletion is on.
bool Animate::AutoDelete() { return !m_Flags.GetFlag(Flag_NoAutoDelete); }

void Animate::AutoDelete(bool on) { m_Flags.SetFlag(Flag_NoAutoDelete, !on); }

void Animate::ForceAutoDelete() {
    AutoDelete(true);
    ForceDone(true);
}

void Animate::StartAnim() { m_Timer.Start(); }

void Animate::Pause(bool pause) {
    m_Timer.Pause(pause);
    m_Flags.SetFlag(Flag_Paused, pause);
}

// Marks the object as changed since it was last drawn. Methods that alter its look or place set
// the mark, and DrawAnimation clears it.
void Animate::Touch(bool on) { m_Flags.SetFlag(Flag_Touched, on); }

void Animate::PlaceAt(const APosition& position) {
    if (!m_Frame)
        return;
    // The fractional position is tried first. If the frame refuses it, the move is repeated with
    // rounded coordinates, so 10.6 becomes 11.
    if (!m_Frame->Move(position))
        m_Frame->Move(static_cast<int>(std::lround(position.x)), static_cast<int>(std::lround(position.y)),
                      static_cast<int>(std::lround(position.z)));
}

void Animate::ApplyAlpha() {
    if (!m_Frame)
        return;
    // An animation that is its own frame takes the frame's plain fade, so that an override of
    // Fade shared by both of its bases is not run again from here.
    if (m_Frame == dynamic_cast<AnimFrame*>(this))
        m_Frame->AnimFrame::Fade(m_FadeLevel);
    else
        m_Frame->Fade(m_FadeLevel);
}

bool Animate::SwapAnim(DWORD pictureId) {
    if (!m_Frame || !m_Frame->Swap(pictureId))
        return false;
    Touch(true);
    return true;
}

void Animate::ScaleAnim(float scale) {
    if (m_Frame && m_Frame->Scale(scale))
        Touch(true);
}

void Animate::ScaleAnim(float scaleX, float scaleY) {
    if (m_Frame && m_Frame->Scale(scaleX, scaleY))
        Touch(true);
}

// Takes ownership of the frame. A picture id of 0 leaves the frame's own picture in place.
void Animate::SetFirstFrame(AnimFrame* frame, DWORD pictureId) {
    SetFrame(frame, true);
    if (frame && pictureId)
        frame->Swap(pictureId);
    Touch(true);
}

void Animate::ChangeInterval(DWORD milliseconds) { m_Timer.ChangeInterval(milliseconds); }

DWORD Animate::SFrame() { return m_Frame ? m_Frame->SFrame() : 0; }

DWORD Animate::CFrame() { return m_Frame ? m_Frame->CFrame() : 0; }

bool Animate::UseFastBlt(bool on) {
    if (!m_Frame)
        return false;
    m_Frame->UseFastBlt(on);
    Touch(true);
    return true;
}

bool Animate::SetFastBltTexture(CachableTextureC* texture) {
    if (!m_Frame)
        return false;
    Touch(true);
    return m_Frame->SetFastBltTexture(texture);
}

bool Animate::SetFastBltQuads(float* textureQuad, float* screenQuad) {
    if (!m_Frame)
        return false;
    Touch(true);
    return m_Frame->SetFastBltQuads(textureQuad, screenQuad);
}

// Advances the move and the fade to the given time. Returns true only when a move ends on this
// step; the end of a fade is not reported. The finished move's callback is passed out through done
// instead of being called here, so the caller can run it once the state is settled.
bool Animate::StepMotion(std::uint64_t now, boost::function<void()>& done) {
    bool ended = false;
    // Comparing before subtracting keeps the unsigned elapsed time from wrapping while the delay
    // is still running.
    if (m_MoveState != MovingState_Stopped && now >= m_MoveStart + m_MoveDelay) {
        const std::uint64_t elapsed = now - m_MoveStart - m_MoveDelay;
        // This branch also catches a zero duration, so the division below never divides by zero.
        if (elapsed >= m_MoveDuration) {
            PlaceAt(APosition(m_FinalX, m_FinalY, m_FinalZ));
            m_MoveState = MovingState_Stopped;
            done.swap(m_MoveDone);
            m_MoveDone.clear();
            ended = true;
        } else {
            float t = static_cast<float>(elapsed) / static_cast<float>(m_MoveDuration);
            // Easing starts fast and slows towards the end. Halfway through, t goes from 0.5 to
            // 0.75, so a move from 100 to 200 is already at 175.
            if (m_MoveState == MovingState_Easing)
                t = 1.0f - (1.0f - t) * (1.0f - t);
            PlaceAt(APosition(m_MoveFromX + (static_cast<float>(m_FinalX) - m_MoveFromX) * t,
                              m_MoveFromY + (static_cast<float>(m_FinalY) - m_MoveFromY) * t,
                              static_cast<float>(m_FinalZ)));
        }
        Touch(true);
    }
    if (m_FadeState != FadeState_Steady) {
        const std::uint64_t elapsed = now > m_FadeStart ? now - m_FadeStart : 0;
        if (elapsed >= m_FadeDuration) {
            m_FadeLevel = m_FadeTo;
            m_FadeState = FadeState_Steady;
        } else {
            // Linear blend between the two levels: a fade from 1.0 to 0.0 over 400 ms stands at
            // 0.75 after 100 ms.
            m_FadeLevel = m_FadeFrom + (m_FadeTo - m_FadeFrom) * static_cast<float>(elapsed) /
                                           static_cast<float>(m_FadeDuration);
        }
        ApplyAlpha();
        Touch(true);
    }
    return ended;
}

// Runs one NextFrame step. UseElapsedTime decides whether it receives the milliseconds since the
// last call or the timer's own count. A clock that has not advanced gives zero elapsed time, not a
// wrapped value.
bool Animate::RunFrame(std::uint64_t now) {
    const float elapsed = now > m_LastFrameTime ? static_cast<float>(now - m_LastFrameTime) : 0.0f;
    m_LastFrameTime = now;
    const bool changed = NextFrame(UseElapsedTime() ? elapsed : m_Timer.TimeDone());
    if (changed)
        Touch(true);
    return changed;
}

void Animate::DrawAnimation(Animator* animator) {
    if (!m_Frame)
        return;
    m_Frame->Prep(animator);
    m_Frame->Draw(animator);
    // Cleared last, so a change mark set during Prep or Draw is dropped as well. Without a frame
    // the method returns earlier and the mark stays.
    Touch(false);
}

void Animate::SetDrawLayer(DrawLayer layer) {
    if (layer == m_DrawLayer)
        return;
    // Stored before sorting, so the animator can see the new layer when it repositions this
    // object.
    m_DrawLayer = layer;
    if (m_Animator && animator::IsLiveAnimator(m_Animator))
        m_Animator->SortAnimation(this);
}

// Fills in the fields shared by all kinds of animation. Derived versions call this first and then
// add their own kind and details.
void Animate::Describe(animator::Drawable& out) {
    out.Animation = this;
    out.SortOrder = m_SortOrder;
    out.Layer = m_DrawLayer;
    out.Visible = IsShown();
    out.Fade = GetAlpha();
    if (m_Frame)
        m_Frame->DescribeFrame(out);
}

// --- ShowAnimate ------------------------------------------------------------------------------

ShowAnimate::ShowAnimate(PassedSurfaceFrame* frame, SortOrder order, DWORD interval, DWORD flags) {
    SetFrame(frame, true);
    m_SortOrder = order;
    m_Timer.ChangeInterval(interval);
    m_ShowFlags.Set(flags);
}

bool ShowAnimate::Done() { return Animate::Done(); }

bool ShowAnimate::ForceDone(bool done) { return Animate::ForceDone(done); }

void ShowAnimate::SetFlags(DWORD flags) { m_ShowFlags.Set(flags); }

// A still picture has no frames to advance; its moves and fades are handled by StepMotion.
bool ShowAnimate::NextFrame(float) { return false; }

void ShowAnimate::Describe(animator::Drawable& out) {
    Animate::Describe(out);
    out.Kind = animator::DrawableKind::Picture;
}

// --- MultiFrameAnimate ------------------------------------------------------------------------

MultiFrameAnimate::MultiFrameAnimate(PassedSurfaceFrame* firstFrame, SortOrder order, DWORD interval, DWORD loop,
                                     DWORD pictureId, float cellWidth, float cellHeight, int frameCount, CRect rect,
                                     float framesPerSecond)
    : ShowAnimate(firstFrame, order, interval, 0), m_Loop(loop), m_PictureId(pictureId),
      m_FrameCount(std::max(1, frameCount)), m_FramesPerSecond(framesPerSecond > 0.0f ? framesPerSecond : 1.0f),
      m_CellWidth(cellWidth > 0.0f ? cellWidth : 1.0f), m_CellHeight(cellHeight > 0.0f ? cellHeight : 1.0f),
      m_Rect(rect), m_Texture(0) {}

MultiFrameAnimate::~MultiFrameAnimate() = default;

// The value 0xFFFFFFFF keeps the current frame and its time. Other values wrap around the frame
// count, and the elapsed time is set to match: with 10 frames at 5 per second, frame 12 becomes
// frame 2 at 400 ms.
void MultiFrameAnimate::Restart(DWORD frame) {
    Animate::Restart(frame);
    if (frame != 0xFFFFFFFFu) {
        m_FrameIndex = static_cast<int>(frame % static_cast<DWORD>(m_FrameCount));
        m_Elapsed = static_cast<float>(m_FrameIndex) * 1000.0f / m_FramesPerSecond;
    }
    m_Finished = false;
}

bool MultiFrameAnimate::ForceDone(bool done) { return Animate::ForceDone(done); }

bool MultiFrameAnimate::Done() { return Animate::Done() || m_Finished; }

// The frame is derived from the total time, so a slow update skips frames instead of falling
// behind. At 10 frames per second, 250 ms gives frame 2. Returns true only if the index changed.
bool MultiFrameAnimate::NextFrame(float elapsedMilliseconds) {
    if (m_Finished)
        return false;
    m_Elapsed += elapsedMilliseconds;
    int frame = static_cast<int>(m_Elapsed * m_FramesPerSecond / 1000.0f);
    if (frame >= m_FrameCount) {
        if (m_Loop) {
            frame %= m_FrameCount;
            // Keeps the remainder past the loop point so the rhythm holds: with 8 frames at 10 per
            // second, 850 ms becomes 50 ms.
            m_Elapsed = std::fmod(m_Elapsed, static_cast<float>(m_FrameCount) * 1000.0f / m_FramesPerSecond);
        } else {
            // Without looping, the last frame stays on show and Done becomes true.
            frame = m_FrameCount - 1;
            m_Finished = true;
        }
    }
    const bool changed = frame != m_FrameIndex;
    m_FrameIndex = frame;
    return changed;
}

void MultiFrameAnimate::Describe(animator::Drawable& out) {
    ShowAnimate::Describe(out);
    out.PictureId = m_PictureId;
    out.FrameIndex = m_FrameIndex;
    out.Rect = m_Rect;
    // The cell of the frame, in picture pixels when the picture's size is known.
    int width = 0, height = 0;
    animator::PictureSize(out.Instance, m_PictureId, width, height);
    // Cell sizes are fractions of the picture, and rounding absorbs inexact ones such as 0.333.
    // With a width of 0.25 there are 4 columns, so frame 6 is column 2 of row 1. In a 256 by 128
    // picture with a cell height of 0.5, its source rectangle is (128, 64, 192, 128).
    const int columns = std::max(1, static_cast<int>(std::lround(1.0f / m_CellWidth)));
    const int column = m_FrameIndex % columns, row = m_FrameIndex / columns;
    const int cellW = static_cast<int>(width * m_CellWidth), cellH = static_cast<int>(height * m_CellHeight);
    out.Source = CRect(column * cellW, row * cellH, (column + 1) * cellW, (row + 1) * cellH);
}

// --- TextureAnimate3D -------------------------------------------------------------------------

TextureAnimate3D::TextureAnimate3D(PassedSurfaceFrame* frame, SortOrder order, float zFraction)
    : ShowAnimate(frame, order, 1, 0), m_ZFrac(zFraction) {}

bool TextureAnimate3D::NextFrame(float) { return false; }
