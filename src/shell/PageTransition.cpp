// Page transitions of CFwdBkScreen and the texture shared between consecutive pages.
#include "shell/PageTransition.h"

#include <algorithm>
#include <cstdint>

#include "interfaces/AnimFrame.h"
#include "interfaces/Animate.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/Display.h"
#include "interfaces/Texture.h"
#include "interfaces/UtilFunctions.h"
#include "shell/FwdBkScreen.h"
#include "shell/controls/ButtonShell.h"

namespace {

// Owned here while set. A texture taken out through ExchangeSharedTexture belongs to the caller,
// who must delete it.
CachableTextureC* g_SharedTexture = nullptr;

// Width and height of a page texture. A 1024 x 768 page fills its full width but only the upper
// three quarters of its height, hence the 0.75 in ComputeZoomQuad.
constexpr UINT PageTextureSize = 1024;

struct Timing {
    int Delay;
    int Duration;
};

// Default delay and duration (ms) of each mode.
constexpr Timing DefaultTimings[] = {
    {0, 0},     // none
    {300, 300}, // controls in sequence: per control
    {0, 500},   // zoom in
    {0, 500},   // zoom out
    {0, 200},   // fade in
    {0, 200},   // fade out
    {0, 500},   // fade out, zoom in
    {0, 500},   // zoom out, fade in
    {0, 1000},  // pulse
};

// Guards the index into DefaultTimings, whose rows stand in the order of the enum values. A new
// mode needs a row there and, if it comes last, a new upper bound here.
bool IsKnownMode(int mode) {
    return mode >= PageTransition_None && mode <= PageTransition_Pulse;
}

// Must follow each render into a texture; otherwise later drawing would still go to that texture
// instead of the screen.
void SwitchTargetBack(CAnimationCommand& command) {
    command.SetRenderTargetTexture(nullptr, false, true);
}

} // namespace

// Deletes nothing, so a caller that drops the result leaks the previous texture.
CachableTextureC* ExchangeSharedTexture(CachableTextureC* texture) {
    CachableTextureC* previous = g_SharedTexture;
    g_SharedTexture = texture;
    return previous;
}

void FreeSharedTexture() {
    delete ExchangeSharedTexture(nullptr);
}

CachableTextureC* GetSharedTexture() {
    return g_SharedTexture;
}

void RenderToSharedTexture(bool renderFlag) {
    if (!g_SharedTexture)
        return;
    CAnimationCommand command;
    command.SetRenderTargetTexture(g_SharedTexture, true, renderFlag);
    command.UpdateAnimations();
    SwitchTargetBack(command);
}

// --- Starting and ending ----------------------------------------------------------------------

void CFwdBkScreen::StartTransition(int mode, int param) {
    // A transition still running is simply replaced: its OnTransitionDone does not run, and only
    // its pulse picture is cleaned up.
    m_TransitionMode = mode;
    m_TransitionParam = param;
    delete m_PulsePicture;
    m_PulsePicture = nullptr;

    switch (mode) {
    case PageTransition_None:
        // Nothing to show: it ends at once, so its end still runs and a queued one follows.
        FinishTransition();
        return;
    case PageTransition_ZoomIn:
    case PageTransition_ZoomOut:
        ShowAnimation(m_TransitionPicture);
        break;
    case PageTransition_FadeIn:
    case PageTransition_ZoomOutFadeIn:
    case PageTransition_FadeOut:
    case PageTransition_FadeOutZoomIn:
        // Fades need the page texture and a picture to show it. Without them the transition ends
        // at once, so the end hook and a queued transition still run.
        if (!m_UseTextureTransitions || !m_PageTexture || !m_TransitionPicture) {
            FinishTransition();
            return;
        }
        ShowAnimation(m_TransitionPicture);
        // The starting opacity is set before the UpdateAnimations below, so the first frame does
        // not flash the picture at the wrong strength.
        m_TransitionPicture->FixedFade(mode == PageTransition_FadeIn || mode == PageTransition_ZoomOutFadeIn ? 0.0f
                                                                                                          : 1.0f);
        break;
    case PageTransition_Pulse: {
        // The parameter is a plain index into m_SequenceList, null entries counted, unlike the
        // steps of SequenceControlAtStep.
        CButtonShell* control =
            (m_SequenceList && param >= 0 && param < m_SequenceCount) ? m_SequenceList[param] : nullptr;
        if (!control) {
            FinishTransition();
            return;
        }
        const ButtonInfo* info = control->GetButtonInfo();
        auto* pulse = new ShowAnimate(
            new SurfaceFrame(info->DownPicture, control->CPos(), 1.0f, info->GetInstance(), nullptr),
            static_cast<SortOrder>(36), 1, 0);
        // The page keeps ownership of the pulse picture: FinishTransition or the next
        // StartTransition deletes it.
        pulse->AutoDelete(false);
        pulse->FixedFade(0.0f);
        m_PulsePicture = pulse;
        ShowAnimation(m_PulsePicture);
        break;
    }
    default:
        break;
    }

    m_TransitionBusy = true;
    // One update runs before the clock is read, so the time spent on it does not shorten the
    // transition.
    m_AnimationCommand.UpdateAnimations();
    m_TransitionStart = GetAccurateTickCount();
}

// There is one slot: a second call replaces the first, and PageTransition_None empties it. Nothing
// starts here; the entry waits for FinishTransition or a call to StartQueuedTransition.
void CFwdBkScreen::QueueTransition(int mode, int param) {
    m_QueuedMode = mode;
    m_QueuedParam = param;
}

void CFwdBkScreen::StartQueuedTransition() {
    if (m_QueuedMode == PageTransition_None)
        return;
    // The slot is emptied before the start because StartTransition may finish at once and come
    // back here through FinishTransition. With the entry still in place, that would loop without
    // end.
    const int mode = m_QueuedMode;
    const int param = m_QueuedParam;
    m_QueuedMode = PageTransition_None;
    m_QueuedParam = -1;
    StartTransition(mode, param);
}

void CFwdBkScreen::FinishTransition() {
    // The busy flag is cleared first because the queued transition started on the last line may
    // set it again; clearing it afterwards would stop that one. OnTransitionDone runs in between,
    // while m_TransitionMode still names the mode that ended.
    m_TransitionBusy = false;
    delete m_PulsePicture;
    m_PulsePicture = nullptr;
    OnTransitionDone(m_TransitionMode);
    StartQueuedTransition();
}

void CFwdBkScreen::OnTransitionDone(int) {
    RemoveAnimation(m_TransitionPicture);
    // The overrides last for one transition. They are reset before FinishTransition starts a
    // queued one, which therefore runs with the default timings unless they are set again.
    m_DurationOverride = -1;
    m_DelayOverride = -1;
}

// --- Steps ------------------------------------------------------------------------------------

CButtonShell* CFwdBkScreen::SequenceControlAtStep(int step) const {
    if (!m_SequenceList)
        return nullptr;
    int passed = 0;
    for (int i = 0; i < m_SequenceCount; ++i) {
        if (!m_SequenceList[i])
            continue;
        if (passed == step)
            return m_SequenceList[i];
        ++passed;
    }
    return nullptr;
}

void CFwdBkScreen::UpdateTransition() {
    if (!m_TransitionBusy)
        return;
    // StartTransition accepts an unknown mode and marks it busy; it ends here at the first update,
    // before it can index the table.
    if (!IsKnownMode(m_TransitionMode)) {
        FinishTransition();
        return;
    }
    const Timing& defaults = DefaultTimings[m_TransitionMode];
    // An override of 0 counts as a value; only a negative one selects the default.
    const DWORD delay = static_cast<DWORD>(m_DelayOverride >= 0 ? m_DelayOverride : defaults.Delay);
    const DWORD duration = static_cast<DWORD>(m_DurationOverride >= 0 ? m_DurationOverride : defaults.Duration);
    const DWORD elapsed = GetAccurateTickCount() - m_TransitionStart;
    if (elapsed < delay)
        return;
    const DWORD run = elapsed - delay;
    // A duration of 0 is over at once.
    const bool over = run >= duration;
    const float t = over ? 1.0f : static_cast<float>(run) / static_cast<float>(duration);
    Animate* picture = m_TransitionPicture;

    switch (m_TransitionMode) {
    case PageTransition_None:
        FinishTransition();
        break;
    case PageTransition_ControlsInSequence: {
        const int count = std::max(m_SequenceList ? m_SequenceCount : 0, 0);
        // The duration is per control, so four controls at 300 ms end 1200 ms after the delay. The
        // product is taken in 64 bits so that a long duration cannot wrap it. Null entries count
        // here but not as steps, so a list with gaps idles a little before it ends. A count or
        // duration of 0 ends at once.
        if (static_cast<std::uint64_t>(run) >= static_cast<std::uint64_t>(duration) * count) {
            // Every listed control is reset to the up state, including one whose step was skipped
            // because two updates lay more than a duration apart.
            for (int i = 0; i < count; ++i) {
                if (CButtonShell* control = m_SequenceList[i]) {
                    control->FadeIn(0);
                    control->SetButtonState(ButtonState_Up);
                }
            }
            FinishTransition();
            break;
        }
        // With 300 ms per control, a run of 650 ms is step 2, the third control. The duration
        // cannot be 0 here, since the test above would have ended the sequence.
        CButtonShell* control = SequenceControlAtStep(static_cast<int>(run / duration));
        // The change from up to down makes the fade start once per control, though this step is
        // reached on many updates.
        if (control && control->GetButtonState() == ButtonState_Up) {
            control->SetButtonState(ButtonState_Down);
            control->FadeOut(duration);
        }
        break;
    }
    case PageTransition_ZoomIn:
        // Squaring makes the zoom start slowly and speed up: at half time the progress is 0.25, a
        // scale of 1.375.
        SetZoomProgress(over ? 1.0f : t * t);
        if (over)
            FinishTransition();
        break;
    case PageTransition_ZoomOut:
        // The mirror of the zoom in: it starts fast and slows towards the whole page, with 0.25
        // left at half time.
        SetZoomProgress(over ? 0.0f : (1.0f - t) * (1.0f - t));
        if (over)
            FinishTransition();
        break;
    case PageTransition_FadeIn:
    case PageTransition_ZoomOutFadeIn:
        if (over) {
            if (picture)
                picture->FixedFade(0.0f);
            // The controls are shown before FinishTransition, so they are already there when
            // OnTransitionDone or a queued transition runs.
            ShowSequenceControls();
            RemoveAnimation(picture);
            FinishTransition();
        } else if (m_TransitionMode == PageTransition_FadeIn) {
            if (picture)
                picture->FixedFade(t);
            SetZoomProgress(0.0f);
        } else {
            // One eased value drives both effects: at half time s is 0.25, so the picture is at
            // 0.75 opacity and a scale of 1.375.
            const float s = (1.0f - t) * (1.0f - t);
            if (picture)
                picture->FixedFade(1.0f - s);
            SetZoomProgress(s);
        }
        break;
    case PageTransition_FadeOut:
    case PageTransition_FadeOutZoomIn:
        if (over) {
            RemoveAnimation(picture);
            FinishTransition();
        } else if (m_TransitionMode == PageTransition_FadeOut) {
            if (picture)
                picture->FixedFade(1.0f - t);
            SetZoomProgress(0.0f);
        } else {
            const float s = t * t;
            if (picture)
                picture->FixedFade(1.0f - s);
            SetZoomProgress(s);
        }
        break;
    case PageTransition_Pulse: {
        // Checked on each update because the list may change during the pulse. Time does not end
        // this mode: it repeats until the control or picture is gone or another transition starts.
        const bool named = m_SequenceList && m_TransitionParam >= 0 && m_TransitionParam < m_SequenceCount &&
                           m_SequenceList[m_TransitionParam];
        if (!named || !m_PulsePicture) {
            FinishTransition();
            break;
        }
        if (over) {
            // The next pulse starts from transparent.
            m_TransitionStart = GetAccurateTickCount();
            m_PulsePicture->FixedFade(0.0f);
            break;
        }
        // Opacity rises over the first half and falls over the rest: with 1000 ms, 250 gives 0.5,
        // 500 gives 1 and 750 gives 0.5. The second part uses duration - half, so an odd duration
        // still reaches its end, and a duration of 1 does not divide by 0.
        const DWORD half = duration / 2;
        float alpha;
        if (run < half)
            alpha = static_cast<float>(run) / static_cast<float>(half);
        else
            alpha = 1.0f - static_cast<float>(run - half) / static_cast<float>(duration - half);
        m_PulsePicture->FixedFade(alpha);
        break;
    }
    default:
        break;
    }
}

// --- Zoom -------------------------------------------------------------------------------------

void CFwdBkScreen::SetZoomProgress(float t) {
    ComputeZoomQuad(1.0f + 1.5f * t, 512.0f, 384.0f);
}

// Zooms by shrinking the part of the texture that is shown; the screen quad stays as it is. Each
// corner moves towards the centre by 1 / scale. At scale 2.5 around (512, 384), u runs from 0.3 to
// 0.7 and v from 0.225 to 0.525.
void CFwdBkScreen::ComputeZoomQuad(float scale, float centreX, float centreY) {
    // Written as a negation so that a NaN is turned away along with zero and negative scales.
    if (!(scale > 0.0f))
        return;
    const float cu = centreX / static_cast<float>(PageTextureSize);
    const float cv = centreY / static_cast<float>(PageTextureSize);
    const float f = 1.0f / scale;
    // The whole page in texture coordinates: bottom-left, top-left, bottom-right, top-right.
    const float corners[8] = {0.0f, 0.75f, 0.0f, 0.0f, 1.0f, 0.75f, 1.0f, 0.0f};
    for (int i = 0; i < 8; i += 2) {
        m_TextureQuad[i] = cu + (corners[i] - cu) * f;
        m_TextureQuad[i + 1] = cv + (corners[i + 1] - cv) * f;
    }
    if (m_UseTextureTransitions && m_TransitionPicture)
        m_TransitionPicture->SetFastBltQuads(m_TextureQuad, m_ScreenQuad);
}

// --- Textures ---------------------------------------------------------------------------------

HRESULT CFwdBkScreen::CreatePageTexture(CachableTextureC*& texture) {
    // An existing texture is kept, so callers may ask again freely.
    if (texture)
        return S_OK;
    if (!gpDisplay)
        return E_FAIL;
    D3DFORMAT format = gpDisplay->BackBufferFormat();
    if (gpDisplay->IsTextureSupported(D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET))
        format = D3DFMT_X8R8G8B8;
    else if (gpDisplay->IsTextureSupported(D3DFMT_R5G6B5, D3DUSAGE_RENDERTARGET))
        format = D3DFMT_R5G6B5;
    HRESULT result = D3DXCreateTexture(PageTextureSize, PageTextureSize, texture, 1, D3DUSAGE_RENDERTARGET, format,
                                       D3DPOOL_DEFAULT);
    if (SUCCEEDED(result)) {
        // Only the check that a depth buffer of the size can be had; the surface is not kept.
        CDirectDrawSurface8 depth;
        result = CreateDepthStencilSurface(PageTextureSize, PageTextureSize, D3DFMT_D16, D3DMULTISAMPLE_NONE, depth,
                                           false);
        depth.Release();
    }
    // Also reached when the texture was made but the depth buffer check failed. The caller's
    // pointer is null after a failure.
    if (FAILED(result)) {
        delete texture;
        texture = nullptr;
        return E_FAIL;
    }
    return S_OK;
}

void CFwdBkScreen::ShowPageTexture(CachableTextureC* texture) {
    if (!m_TransitionPicture)
        return;
    m_TransitionPicture->UseFastBlt(true);
    m_TransitionPicture->SetFastBltTexture(texture);
    // With a null texture the quads keep their last values.
    if (texture) {
        float screenQuad[8];
        texture->GetFastBltQuadsFromRect(0.0f, 0.0f, 1024.0f, 768.0f, m_TextureQuad, screenQuad);
        std::copy(screenQuad, screenQuad + 8, m_ScreenQuad);
    }
    m_TransitionPicture->SetFastBltQuads(m_TextureQuad, m_ScreenQuad);
}

HRESULT CFwdBkScreen::PreparePageTexture() {
    if (!m_UseTextureTransitions)
        return S_OK;
    if (!m_PageTexture) {
        const HRESULT result = CreatePageTexture(m_PageTexture);
        if (FAILED(result)) {
            // One failure switches texture transitions off for this page: later calls return S_OK
            // without work, and the fades end as soon as they start.
            m_UseTextureTransitions = false;
            return result;
        }
    }
    ShowPageTexture(m_PageTexture);
    // The picture shows the very texture about to be drawn into, so it must be out of the scene
    // during the render.
    RemoveAnimation(m_TransitionPicture);
    return RenderPageToTexture(m_PageTexture, m_RenderFlag, true);
}

HRESULT CFwdBkScreen::RenderPageToTexture(CachableTextureC* texture, bool renderFlag, bool on) {
    if (!texture)
        return E_FAIL;
    // The decorations are taken out so the texture holds the page without them, then shown again
    // once the target is switched back.
    DetachPageDecorations();
    m_AnimationCommand.SetRenderTargetTexture(texture, on, renderFlag);
    m_AnimationCommand.UpdateAnimations();
    SwitchTargetBack(m_AnimationCommand);
    AttachPageDecorations();
    return S_OK;
}

void CFwdBkScreen::DetachPageDecorations() {
    RemoveAnimation(m_TransitionPicture);
    RemoveAnimation(m_FrameTop);
    RemoveAnimation(m_FrameBottom);
    RemoveAnimation(m_Title);
    RemoveAnimation(m_PulsePicture);
    RemoveAnimation(dynamic_cast<Animate*>(m_BackButton));
    RemoveAnimation(m_HelpLine);
    RemoveAnimation(m_Overlay);
}

// m_TransitionPicture is left out on purpose of the pairing with DetachPageDecorations: it stays
// hidden until StartTransition shows it.
void CFwdBkScreen::AttachPageDecorations() {
    ShowAnimation(m_FrameTop);
    ShowAnimation(m_FrameBottom);
    ShowAnimation(m_Title);
    ShowAnimation(m_PulsePicture);
    ShowAnimation(dynamic_cast<Animate*>(m_BackButton));
    ShowAnimation(m_HelpLine);
    ShowAnimation(m_Overlay);
}

void CFwdBkScreen::CaptureTransitionTexture() {
    DetachPageDecorations();
    // A shared texture already there is drawn over; a new one is made only when there is none.
    // Each way out puts the decorations back.
    if (!g_SharedTexture) {
        CachableTextureC* texture = nullptr;
        if (FAILED(CreatePageTexture(texture))) {
            AttachPageDecorations();
            return;
        }
        delete ExchangeSharedTexture(texture);
    }
    RenderToSharedTexture(m_RenderFlag);
    AttachPageDecorations();
}

// --- Device life ------------------------------------------------------------------------------

void CFwdBkScreen::ReleaseTextures() {
    // The render target and the picture let go of the textures before they are deleted, so neither
    // is left pointing at a dead one.
    m_AnimationCommand.SetRenderTargetTexture(nullptr, false, true);
    if (m_TransitionPicture)
        m_TransitionPicture->SetFastBltTexture(nullptr);
    delete m_PageTexture;
    m_PageTexture = nullptr;
    FreeSharedTexture();
}

// Direct3D requires resources in D3DPOOL_DEFAULT to be released before a device reset. Nothing is
// rebuilt on restore: the next PreparePageTexture or CaptureTransitionTexture creates what it
// needs.
HRESULT CFwdBkScreen::InvalidateDeviceObjects() {
    ReleaseTextures();
    return S_OK;
}

HRESULT CFwdBkScreen::RestoreDeviceObjects() {
    return S_OK;
}

HRESULT CFwdBkScreen::InitDeviceObjects(Render3D*) {
    // A texture still held belongs to the device that went; it is dropped, not kept.
    if (m_PageTexture) {
        if (m_TransitionPicture)
            m_TransitionPicture->SetFastBltTexture(nullptr);
        delete m_PageTexture;
    }
    m_PageTexture = nullptr;
    return S_OK;
}
