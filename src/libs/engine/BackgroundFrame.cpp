// Screen backgrounds: the picture of a displayable shell and the animation that draws it.
#include "interfaces/BackgroundFrame.h"

#include <cmath>

#include "interfaces/Animator.h"
#include "interfaces/Image.h"

// Draws a screen background picture at a position and scale. BackgroundFrame holds the picture,
// the instance it is loaded from and its place; AnimatedBackground wraps such a frame so that an
// animator can draw it. Changes only mark the frame or animation as changed, and Draw clears the
// frame's mark. A new frame takes its pictures from the default instance until SetInstance names
// another.
BackgroundFrame::BackgroundFrame() : m_Instance(GetBmpInstance()) {}

bool BackgroundFrame::Move(const APosition& position) {
    m_Position = position;
    m_Changed = 1;
    return true;
}

void BackgroundFrame::Prep(Animator*) {}

CRect BackgroundFrame::GetScreenRect() const {
    int width = 0, height = 0;
    animator::PictureSize(m_Instance, m_CurrentFrame, width, height);
    // Position and size are rounded separately, so the picture keeps the same size wherever it
    // stands. A width of 101 at scale 1.5 gives 152.
    const int left = static_cast<int>(std::lround(m_Position.x)), top = static_cast<int>(std::lround(m_Position.y));
    return CRect(left, top, left + static_cast<int>(std::lround(width * m_Scale)),
                 top + static_cast<int>(std::lround(height * m_Scale)));
}

CRect& BackgroundFrame::Draw(Animator*) {
    m_DrawnRect = GetScreenRect();
    // The fast copy is tried first; if it declines, the whole picture is stretched over the
    // rectangle as a texture, provided its size is known.
    if (!DrawFastBlt()) {
        int width = 0, height = 0;
        if (animator::PictureSize(m_Instance, m_CurrentFrame, width, height))
            animator::DrawTexture(animator::PictureTexture(m_CurrentFrame, m_Instance), CRect(0, 0, width, height),
                                  m_DrawnRect, m_Alpha);
    }
    m_WasDrawn = true;
    m_Changed = 0;
    return m_DrawnRect;
}

void BackgroundFrame::SetFlags(DWORD flags) { m_Flags = flags; }

DWORD BackgroundFrame::GetFlags() { return m_Flags; }

// Null selects the default instance. The result tells whether instance or flags differ from
// before, and only then is a redraw marked.
bool BackgroundFrame::SetInstance(HINSTANCE bitmapInstance, DWORD flags) {
    if (!bitmapInstance)
        bitmapInstance = GetBmpInstance();
    const bool changed = bitmapInstance != m_Instance || flags != m_InstanceFlags;
    m_Instance = bitmapInstance;
    m_InstanceFlags = flags;
    if (changed)
        m_Changed = 1;
    return changed;
}

void BackgroundFrame::DescribeFrame(animator::Drawable& out) {
    AnimFrame::DescribeFrame(out);
    out.Instance = m_Instance;
    out.ScaleX = out.ScaleY = m_Scale;
}

AnimatedBackground::AnimatedBackground(BackgroundFrame* frame) {
    SetFrame(frame, true);
    // Below everything else; the shell deletes it.
    m_SortOrder = static_cast<SortOrder>(0);
    AutoDelete(false);
}

void AnimatedBackground::MoveAnim(const APosition& position) { Animate::MoveAnim(position); }

bool AnimatedBackground::Done() { return Animate::Done(); }

void AnimatedBackground::SetAnimator(Animator* animator) {
    if (m_Animator == animator)
        return;
    // Leaves the old animator before joining the new one, so the background is never in two at
    // once. Passing null just detaches it.
    if (InUse())
        m_Animator->RemoveAnimation(this);
    m_Animator = nullptr;
    if (animator)
        animator->AddAnimation(this);
}

void AnimatedBackground::SwapAnim(int pictureId, HINSTANCE bitmapInstance, DWORD flags) {
    if (BackgroundFrame* frame = GetBackgroundFrame()) {
        // The instance is set before the swap, so that the new picture number is not looked up in
        // the old instance.
        frame->SetInstance(bitmapInstance, flags);
        frame->Swap(static_cast<DWORD>(pictureId));
    }
    Touch(true);
}

void AnimatedBackground::ForceRedraw() { Touch(true); }

// A background does not change with time; SwapAnim and ForceRedraw ask for a redraw by touching
// it.
bool AnimatedBackground::NextFrame(float) { return false; }

void AnimatedBackground::Describe(animator::Drawable& out) {
    Animate::Describe(out);
    out.Kind = animator::DrawableKind::Background;
}
